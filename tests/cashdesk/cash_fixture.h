#pragma once
// A company with the journal, the cash desk's tables and the cash level of
// the logged-in user.
#include "../finance/finance_fixture.h"
#include "common/core/value.h"

namespace cash_test {

class CashTest : public finance_test::FinanceTest {
 protected:
  void SetUp() override {
    FinanceTest::SetUp();
    setCashLevel(4);
  }
  static void setCashLevel(int level) {
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex("dozBlagajna")] = level;
  }
  // One stored cash document as another writer would leave it.
  static void document(int desk, int kind, const QString& broj, const QDate& datum = QDate(2013, 3, 5),
                       double denari = 100, const QString& konto = "2400") {
    sql("INSERT INTO dBlagajna (blaVidBlagajna, blaVidDokument, blaBrojDokument, blaDnevnik, blaDatum, blaPartner, "
        "blaPatnik, blaProfCentar, blaOpis, blaOsnov, blaDenari, blaCekovi, blaDeviza, blaKurs, blaDevIznos, blaKonto, "
        "blaZatvVid, blaZatvDok) VALUES (?, ?, ?, ?, ?, 1, 1, ' ', 'opis', 'osnov', ?, 0, 'MKD', 1, 0, ?, 1, ' ')",
        {desk, kind, broj, datum.month(), dx::value::dateToDb(datum), dx::Money::fromDouble(denari).toDb(), konto});
  }
  static qint64 countOf(const QString& table, const QString& where = "1 = 1") {
    return scalar(QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toLongLong();
  }
};

}  // namespace cash_test
