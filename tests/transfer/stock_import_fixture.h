#pragma once
// A company of 2013 for the take-over of stock workbooks: the user's level
// of dozFakturiMat, a partner and a few articles, the run's context over a
// sheet held in memory, and small helpers to read rows back.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "testenv.h"
#include "transfer/core/cashbook_import.h"
#include "transfer/core/stock_import.h"

namespace stockimport_test {

class StockImportTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "zumrak"));
    setLevel(3);
  }
  static void setLevel(int level) {
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex(dx::transfer::kImportRights)] = level;
  }
  dx::transfer::StockImport& cx(const dx::transfer::Cells& sheet) {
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
  static QStringList rows(const QString& text, const QVariantList& values = {}) {
    QStringList out;
    QSqlQuery q = dx::exec(dx::bazaFirma(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
    while (q.next()) {
      QStringList cells;
      for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString().trimmed();
      out << cells.join("|");
    }
    return out;
  }
  static qint64 count(const QString& table, const QString& where = QStringLiteral("1 = 1"),
                      const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), "SELECT COUNT(*) FROM " + table + " WHERE " + where, values);
    return q.next() ? q.value(0).toLongLong() : -1;
  }
  static void partner(qint64 code) {
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (?, ?)", {code, QString("Partner %1").arg(code)});
  }
  static void article(const QString& code, const QString& edm = "kg", int grupa = 7) {
    sql("INSERT INTO dArtikal (artKluc, artOpis, artEdm, artGrupa, artTarifa) VALUES (?, ?, ?, ?, 1)",
        {code, "Artikal " + code, edm, grupa});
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

 private:
  dx::transfer::StockImport run_;
};

}  // namespace stockimport_test
