#pragma once
// A company of 2013 with the code lists, a user at every level of the
// year-end work, the year-end windows registered, the reports captured, and
// journals written straight into a company database.
#include <QTest>

#include "codelists_fixture.h"
#include "common/core/value.h"
#include "finance/yearend/core/rules.h"
#include "finance/yearend/ui/yearend_windows.h"

namespace yearend_test {

// An amount without the zeros after its last digit ("1,000.5", "3").
inline QString amt(dx::Money m) {
  QString t = dx::value::exact(m, 4);
  if (t.contains('.')) {
    while (t.endsWith('0')) t.chop(1);
    if (t.endsWith('.')) t.chop(1);
  }
  return t;
}

class YearEndTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::yearend::registerYearEndWindows();
    setRight(4);
  }
  static void setRight(int level) {
    dx::firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(dx::yearend::kRightsField)] = level;
  }
  static dx::RightsRow rights(int level) {
    dx::RightsRow r;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex(dx::yearend::kRightsField)] = level;
    return r;
  }
  static void settle() {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
  }
  static QLineEdit* txt(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
  static void enter(QWidget* w, const char* name) {
    txt(w, name)->setFocus(Qt::TabFocusReason);
    settle();
  }
  // Closes a list the window opened and returns to the window.
  static void backTo(QWidget* w, const char* list) {
    dx::closeWindow(list);
    settle();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    settle();
  }
  // A journal line written as stored, on `on` (the session's company by
  // default).
  static void journalLine(const QString& vid, qint64 broj, qint64 stavka, const QDate& d, const QString& konto,
                          qint64 partner, qint64 patnik, const char* dolzi, const char* pobaruva,
                          const QSqlDatabase& on = dx::bazaFirma(), const QString& dokument = {},
                          const QDate& datIzd = {}, const QDate& datDos = {}) {
    QSqlQuery q = dx::exec(on,
                           "INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, "
                           "nalDolzi, nalPobaruva, nalDokument, nalDatIzd, nalDatDos) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           {vid, broj, stavka, dx::value::dateToDb(d), konto, partner, patnik,
                            dx::Money::parse(dolzi)->toDb(), dx::Money::parse(pobaruva)->toDb(), dokument,
                            dx::value::dateToDb(datIzd.isValid() ? datIzd : d),
                            dx::value::dateToDb(datDos.isValid() ? datDos : d)});
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  }
  static void rule(int bilans, int aop, const QString& opis, const QString& konto, int strana = 3, int sobira = 1,
                   int ps = 1, double procent = 100, int kolona = 2) {
    sql("INSERT INTO dBilansi (bilBilans, bilAOP, bilAOPopis, bilKonto, bilProcent, bilKolona, bilSobira, bilStrana, "
        "bilPS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {bilans, aop, opis, konto, procent, kolona, sobira, strana, ps});
  }
};

}  // namespace yearend_test
