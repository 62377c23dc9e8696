#pragma once
// One company of a year's sales in warehouse store 1: two business units,
// customers in three places, a retail chain of three shops (its own row
// among them), four groups and articles with and without a weight, and the
// invoices, bills, returns and other lines around them.
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "sales/core/breakdown_listing.h"
#include "testenv.h"

namespace sales_fixture {

struct SaleLine {
  int store, kind, unit, partner;
  const char* article;
  int group;
  double quantity;
  const char* price;     // matProdazna
  const char* vat;       // matDanok per unit
  const char* discount;  // matRabatIzn per unit
  const char* date;      // yyyy-mm-dd
};

// The lines of the fixture.  Prices of store 1 are without VAT.
inline const SaleLine kLines[] = {
    {1, 41, 1, 10, "2", 1, 30, "50", "9", "5", "2024-02-01"},
    {1, 3, 1, 10, "2", 1, 10, "50", "9", "5", "2024-02-03"},     // a return of 10
    {1, 44, 1, 100, "10", 1, 4, "20", "1", "0", "2024-03-01"},   // a bill to the chain's own row
    {1, 41, 1, 12, "A7", 5, 2.4, "100", "18", "10", "2024-03-02"},
    {1, 41, 2, 20, "2", 1, 8, "55", "10", "0", "2024-04-01"},
    {1, 41, 2, 2, "7", 7, 1, "10", "0", "0", "2024-04-02"},
    {1, 41, 2, 2, "007", 7, 1, "10", "0", "0", "2024-04-02"},
    {1, 1, 2, 2, "10", 1, 5, "20", "0", "0", "2024-04-03"},      // a receipt: no sale
    {1, 41, 0, 10, "2", 1, 100, "50", "9", "5", "2024-05-01"},   // no business unit
    {1, 41, 1, 10, "X", 1000, 1, "7", "0", "0", "2024-05-02"},   // group 1000
    {2, 41, 1, 10, "2", 1, 1000, "50", "9", "5", "2024-05-03"},  // another store
    {1, 41, 1, 10, "2", 1, 500, "50", "9", "5", "2023-12-31"},   // before the period
    {1, 41, 2, 11, "2", 1, 6, "50", "9", "0", "2024-06-01"},
    {1, 41, 1, 10, "10", 1, 3, "20", "1", "0", "2024-06-02"},
    {1, 41, 0, 12, "A7", 7, 1, "100", "18", "10", "2024-07-01"},  // the article under another group
};

inline void sql(const QString& text, const QVariantList& values = {}) {
  QSqlQuery q = dx::exec(dx::bazaFirma(), text, values);
  ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString() << "\n" << text.toStdString();
}
inline dx::Money m(const char* t) { return *dx::Money::parse(t); }
inline void addLine(const SaleLine& l, int number) {
  sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matPatnik, "
      "matArtikal, matGrupa, matKolicina, matProdazna, matDanok, matRabatIzn) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {l.store, l.kind, QString::number(number), 1, dx::value::dateToDb(QDate::fromString(l.date, Qt::ISODate)),
       l.partner, l.unit, QString(l.article), l.group, l.quantity, m(l.price).toDb(), m(l.vat).toDb(),
       m(l.discount).toDb()});
}
inline void partner(int key, const char* name, const char* place, int chain) {
  sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobMesto, dobRabat2) VALUES (?, ?, ?, ?)",
      {key, QString(name), QString(place), chain});
}
inline void seed() {
  sql("DELETE FROM dDobkup");
  sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin Centar'), (2, 'Magacin Jug'), (3, 'Magacin Sever')");
  sql("INSERT INTO dDokum (dokKluc, dokOpis) VALUES (1, 'Priemnica'), (3, 'Povratnica'), (41, 'Faktura'), "
      "(44, 'Smetka')");
  sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (1, 'Petre'), (2, 'Marko')");
  sql("INSERT INTO dGrupa (gruKluc, gruOpis) VALUES (1, 'Pijalaci'), (5, 'Slatki'), (7, 'Sitno'), (1000, 'Ostanato')");
  sql("INSERT INTO dArtikal (artKluc, artOpis, artGramaza) VALUES ('2', 'Sok 250', 250), ('10', 'Voda', 0), "
      "('A7', 'Cokolado', 100), ('7', 'Gumi', 0), ('007', 'Gumi mali', 0), ('X', 'Razno', 0)");
  partner(2, "Dvojka", "Ohrid", 2);
  partner(10, "Market Centar", "Skopje", 100);
  partner(11, "Market Bit", "skopje", 100);
  partner(12, "Kiosk", "", 12);
  partner(20, "Bitola Trade", "Bitola", 20);
  partner(100, "Lanec Vero", "Skopje", 100);
  int n = 1;
  for (const SaleLine& l : kLines) addLine(l, n++);
}

class SalesFixture : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2024, "proba"));
    seed();
  }
  static void sql(const QString& text, const QVariantList& values = {}) { sales_fixture::sql(text, values); }
  // A listing of `kind` from `boxes`.
  struct Listed {
    dx::sales::BreakdownOutcome outcome;
    dx::sales::BreakdownBoxes boxes;
    dx::sales::BreakdownLabels labels;
    QStringList rows;  // each row's cells trimmed, joined by "|"
  };
  static dx::sales::BreakdownBoxes defaults(dx::sales::BreakdownKind kind) {
    const dx::sales::BreakdownConfig& c = dx::sales::configOf(kind);
    dx::sales::BreakdownBoxes b;
    b.store = c.defaultStore;
    b.group2 = c.defaultGroupTo;
    if (kind == dx::sales::BreakdownKind::Chain) b.store = "1";
    b.dateFrom = "01-01-2024";
    b.dateTo = "31-12-2024";
    return b;
  }
  static Listed list(dx::sales::BreakdownKind kind, const dx::sales::BreakdownBoxes& boxes,
                     dx::sales::BreakdownLabels labels = {}) {
    const dx::sales::BreakdownConfig& c = dx::sales::configOf(kind);
    dx::sales::BreakdownLookups lookups;
    EXPECT_TRUE(dx::sales::BreakdownLookups::load(dx::bazaFirma(), c, &lookups));
    Listed l;
    l.boxes = boxes;
    l.labels = labels;
    l.outcome = dx::sales::runBreakdown(dx::bazaFirma(), c, lookups, &l.boxes, &l.labels);
    dx::sales::BreakdownModel model(c);
    model.setRows(l.outcome.rows);
    for (int r = 0; r < model.rowCount(); ++r) {
      QStringList cells;
      for (int col = 0; col < 10; ++col) cells << model.cell(r, col).trimmed();
      l.rows << cells.join('|');
    }
    return l;
  }
};

}  // namespace sales_fixture
