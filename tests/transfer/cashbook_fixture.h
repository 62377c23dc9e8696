#pragma once
// A company of 2013 for the take-over of a client's workbooks: the user's
// level of dozFakturiMat, the accounts, units and partners the postings
// name, and small helpers to read rows back.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "testenv.h"
#include "transfer/core/cashbook_import.h"

namespace cashbook_test {

class CashbookTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "qelvan"));
    setLevel(4);
  }
  static void setLevel(int level) {
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex(dx::transfer::kImportRights)] = level;
  }
  static dx::transfer::ImportContext cx() {
    return dx::transfer::ImportContext{.db = dx::bazaFirma(), .rights = dx::firma().DozvoliKorisnik, .shown = {}};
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
      for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
      out << cells.join("|");
    }
    return out;
  }
  static qint64 count(const QString& table, const QString& where = QStringLiteral("1 = 1"),
                      const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), "SELECT COUNT(*) FROM " + table + " WHERE " + where, values);
    return q.next() ? q.value(0).toLongLong() : -1;
  }
  // Accounts, business units and partners the postings write.
  static void chart() {
    for (const char* k : {"10200", "10201", "10202", "10095", "10096", "740011", "740021", "740001", "740012",
                          "740022", "740002", "99018", "99518", "13001", "99005", "99505", "13002", "1000", "12000",
                          "12100", "74001", "74002", "74000", "74600", "74900", "74200", "23001", "23002", "76904",
                          "46903", "4600"})
      sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, -1)", {k, QString("Konto ") + k});
    for (int u : {1, 2, 3, 4, 5, 7, 2003, 2005, 2007})
      sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (?, ?)", {u, QString("Edinica %1").arg(u)});
    for (int p : {25, 26})
      sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (?, ?)", {p, QString("Kupuvac %1").arg(p)});
  }
  static void lockMonth(int year, int month) {
    sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (?, ?)", {year, month});
  }
};

}  // namespace cashbook_test
