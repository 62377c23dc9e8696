#pragma once
// A company with the journal and a few code-list rows, and rights rows of
// each journal level.
#include <QSqlError>
#include <ostream>
#include <QSqlQuery>

#include "common/core/db/db.h"
#include "access/core/locks.h"
#include "common/core/session.h"
#include "finance/core/journal_writer.h"
#include "testenv.h"

namespace finance_test {

class FinanceTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    setLevel(4);
  }
  static QSqlDatabase db() { return dx::bazaFirma(); }
  static void setLevel(int level) {
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex("dozNalozi")] = level;
  }
  static dx::finance::Access access(int level) {
    dx::finance::Access a;
    a.rights.open = a.rights.hasRow = true;
    a.rights.levels[dx::rightsFieldIndex("dozNalozi")] = level;
    return a;
  }
  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(db(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  }
  static QVariant scalar(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(db(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
    return q.next() ? q.value(0) : QVariant();
  }
  // The values of the first column, joined with ",".
  static QString joined(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(db(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out.join(",");
  }
  static qint64 count(const QString& where = "1 = 1", const QVariantList& values = {}) {
    return scalar("SELECT COUNT(*) FROM dNalog WHERE " + where, values).toLongLong();
  }
  static void lock(int godina, int mesec) {
    sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (?, ?)", {godina, mesec});
  }
  // A line of `denars` on the debit (positive) or credit (negative) side.
  static dx::finance::JournalLine line(const QString& konto, qint64 denars, const QDate& datum = QDate(2013, 3, 5)) {
    dx::finance::JournalLine l;
    l.konto = konto;
    l.datum = datum;
    if (denars >= 0)
      l.dolzi = dx::Money::fromDenars(denars);
    else
      l.pobaruva = dx::Money::fromDenars(-denars);
    return l;
  }
};

}  // namespace finance_test

