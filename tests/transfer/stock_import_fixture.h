#pragma once
// A company of 2013 for the take-over of stock workbooks, for every layout's
// tests: the user's level of dozFakturiMat, partners and articles, the
// run's context over a sheet held in memory, and small helpers to read rows
// back.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <optional>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "testenv.h"
#include "transfer/core/cashbook_import.h"
#include "transfer/core/stock_import.h"

namespace stockimport_test {

// The one company set-up of the stock-workbook tests: a company of 2013
// (named as the layout's tests like it, "zumrak" unless told) and the user's
// level of dozFakturiMat, set by a fixture's constructor.
class StockImportTest : public dxtest::DxTest {
 protected:
  explicit StockImportTest(const char* company = "zumrak", int level = 3) : company_(company), level_(level) {}
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, company_));
    setLevel(level_);
  }
  void TearDown() override {
    run_ = {};
    DxTest::TearDown();
  }
  static void setLevel(int level) {
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex(dx::transfer::kImportRights)] = level;
  }
  // The run over `sheet`: what it shows and asks is kept in `shown` and
  // `asked`, each question answered with `answer`; its rows left out, notes
  // and stop stay for the test to read.
  dx::transfer::StockImport& cx(const dx::workbook::Cells& sheet) {
    run_ = dx::transfer::StockImport{.db = dx::bazaFirma(),
                                     .rights = dx::firma().DozvoliKorisnik,
                                     .sheet = &sheet,
                                     .year = 2013,
                                     .shown = [this](const QString& t) { shown.push_back(t); },
                                     .ask = [this](const QString& q) {
                                       asked.push_back(q);
                                       return answer;
                                     }};
    return run_;
  }
  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString() << " " << text.toStdString();
  }
  // The rows of a read, each as its cells joined by "|"; a cell as
  // `cellText` gives it (trimmed unless told).
  using CellText = std::function<QString(const QSqlRecord&, int, const QVariant&)>;
  static QStringList rows(const QString& text, const QVariantList& values = {}, const CellText& cellText = {}) {
    QStringList out;
    QSqlQuery q = dx::exec(dx::bazaFirma(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
    while (q.next()) {
      QStringList cells;
      for (int i = 0; i < q.record().count(); ++i)
        cells << (cellText ? cellText(q.record(), i, q.value(i)) : q.value(i).toString().trimmed());
      out << cells.join("|");
    }
    return out;
  }
  static qint64 count(const QString& table, const QString& where = QStringLiteral("1 = 1"),
                      const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), "SELECT COUNT(*) FROM " + table + " WHERE " + where, values);
    return q.next() ? q.value(0).toLongLong() : -1;
  }
  // A partner, named "Partner <code>" unless told.
  static void partner(qint64 code, const QString& name = {}) {
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (?, ?)",
        {code, name.isEmpty() ? QString("Partner %1").arg(code) : name});
  }
  // An article, named "Artikal <code>" unless told; without a tariff the
  // column keeps its default.
  static void article(const QString& code, const QString& edm = "kg", int grupa = 7,
                      std::optional<int> tarifa = 1, const QString& name = {}) {
    const QString opis = name.isEmpty() ? "Artikal " + code : name;
    if (tarifa)
      sql("INSERT INTO dArtikal (artKluc, artOpis, artEdm, artGrupa, artTarifa) VALUES (?, ?, ?, ?, ?)",
          {code, opis, edm, grupa, *tarifa});
    else
      sql("INSERT INTO dArtikal (artKluc, artOpis, artEdm, artGrupa) VALUES (?, ?, ?, ?)", {code, opis, edm, grupa});
  }
  static void lockMonth(int year, int month) {
    sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (?, ?)", {year, month});
  }
  // The stored lines of a kind, in key order: store, number, line, article.
  static QStringList lines(int kind, const QString& more = {}) {
    return rows("SELECT matMagacin, matBrojDok, matStavka, matArtikal" + (more.isEmpty() ? "" : ", " + more) +
                    " FROM dMater WHERE matVidDok = ? ORDER BY matBrojDok, matMagacin, matStavka",
                {kind});
  }

  std::vector<QString> shown, asked;
  bool answer = true;
  dx::transfer::StockImport run_;

 private:
  const char* company_;
  int level_;
};

}  // namespace stockimport_test
