#pragma once
// A company with the accounts, partners and units the postings of the
// posting window name, a posting context on store 1 for the year, stock
// lines written straight into dMater and the journals read back one line a
// text: "account side amount p<partner> u<unit> <document> /<due day> <text>".
#include <QSqlError>
#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "posting/core/posting_run.h"
#include "testenv.h"

namespace posting_test {

// A stock line; the defaults: store 1, kind 41, 00001/13 of 1 March, due
// 31 March, customer 25, unit 3, tariff 1, group 12.
struct Row {
  int mag = 1;
  int vid = 41;
  QString broj = "00001/13";
  int stavka = 1;
  QDate datum{2013, 3, 1};
  QDate dospeva{2013, 3, 31};
  qint64 partner = 25;
  qint64 patnik = 3;
  QString org = "ORG-7";
  QString art = "A1";
  double kol = 1;
  qint64 grupa = 12;
  double fakt = 0, prod = 0, danok = 0, dev = 0;
  qint64 tarifa = 1;
  double procent = 18;
};

class PostingTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    setLevel(2);
    QStringList accounts = {"12000", "12100", "10201", "10095", "10096", "70100", "70101", "70102",
                            "70000", "31000", "31001", "31002", "60000", "66000", "35100", "63000", "66300",
                            "66900", "76904", "46903", "22000", "13000", "13001", "13002", "13003", "99005",
                            "99505", "99018", "99518", "40000", "49000", "44998", "31004", "230010"};
    for (int t = 0; t <= 9; ++t)
      for (const char* stem : {"7400", "7420", "2300", "6640"}) accounts << QString(stem) + QString::number(t);
    for (int t = 10; t <= 30; ++t) accounts << "6640" + QString::number(t);
    for (const QString& k : accounts)
      sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, -1)", {k, "Konto " + k});
    sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobRabat2) VALUES (25, 'Kupuvac 25', 0), (26, 'Kupuvac 26', 7), "
        "(7, 'Centrala 7', 0), (57, 'Centrala 57', 0), (58, 'Kupuvac 58', 57)");
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (3, 'Edinica 3'), (50, 'Edinica 50')");
    // Stores and the own-use partner as business units.
    for (int u : {1, 2, 4, 5, 6, 9, 10, 25}) sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (?, 'Edinica')", {u});
    ctx.magacin = 1;
    ctx.vidDok = 41;
    ctx.DatumOd = QDate(2013, 1, 1);
    ctx.DatumDo = QDate(2013, 12, 31);
  }

  static void setLevel(int level) {
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex("dozFakturiMat")] = level;
  }
  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << text.toStdString() << ": " << q.lastError().text().toStdString();
  }
  static qint64 count(const QString& where = "1 = 1") {
    return dx::scalar(dx::bazaFirma(), "SELECT COUNT(*) FROM dNalog WHERE " + where).toLongLong();
  }

  using Row = posting_test::Row;
  static void put(const Row& r) {
    using dx::Money;
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, matPartner, "
        "matPatnik, matOrgDokum, matArtikal, matKolicina, matGrupa, matFaktCena, matProdazna, matDanok, matDevCena, "
        "matTarifa, matProcent) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {r.mag, r.vid, r.broj, r.stavka, dx::value::dateToDb(r.datum), dx::value::dateToDb(r.dospeva), r.partner,
         r.patnik, r.org, r.art, r.kol, r.grupa, Money::fromDouble(r.fakt).toDb(), Money::fromDouble(r.prod).toDb(),
         Money::fromDouble(r.danok).toDb(), Money::fromDouble(r.dev).toDb(), r.tarifa, r.procent});
  }
  // Writes the rows, numbering the lines of each document from 1.
  static void putAll(std::vector<Row> rows) {
    std::map<QString, int> next;
    for (Row& r : rows) {
      r.stavka = ++next[QString::number(r.mag) + "/" + QString::number(r.vid) + "/" + r.broj];
      put(r);
    }
  }

  // Runs the posting over the documents, each listed without a journal.
  dx::ResultOf<dx::posting::RunOutcome> post(const QStringList& numbers) {
    std::vector<dx::posting::ListedDoc> listed;
    for (const QString& n : numbers) listed.push_back({n, {}});
    return dx::posting::postListed(dx::bazaFirma(), dx::firma().DozvoliKorisnik, ctx, listed);
  }

  // The lines of a journal in their order.
  static QStringList journal(const QString& vid, qint64 broj) {
    QSqlQuery q = dx::exec(dx::bazaFirma(),
                           "SELECT nalKonto, nalDolzi, nalPobaruva, nalPartner, nalPatnik, nalDokument, nalDatDos, "
                           "nalOpis, nalStavka FROM dNalog WHERE nalVid = ? AND nalBroj = ? ORDER BY nalStavka",
                           {vid, broj});
    QStringList out;
    while (q.next()) {
      const dx::Money d = dx::Money::fromDb(q.value(1)), c = dx::Money::fromDb(q.value(2));
      const bool debit = !d.isZero() || c.isZero();
      const dx::Money a = debit ? d : c;
      const QString amount = a.raw() % dx::Money::kScale == 0 ? QString::number(a.wholeDenars())
                                                                : QString::number(a.toDouble(), 'f', 4);
      out << QString("%1 %2%3 p%4 u%5 %6 /%7 %8")
                 .arg(q.value(0).toString(), debit ? "D" : "C", amount, q.value(3).toString(), q.value(4).toString(),
                      q.value(5).toString())
                 .arg(dx::value::dateFromDb(q.value(6)).day())
                 .arg(q.value(7).toString());
    }
    return out;
  }

  dx::posting::PostingContext ctx;
};

}  // namespace posting_test
