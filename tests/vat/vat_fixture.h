#pragma once
// A company with partners and a journal written line by line for the VAT
// lists; reports captured.
#include <QSqlQuery>

#include "../finance/journal_window_fixture.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"

namespace vat_test {

class VatTest : public finance_test::JournalWindowTest {
 protected:
  // One journal line: amounts in denars, nullopt for an empty amount.
  static void add(const QString& vid, const QString& dokument, const QDate& datum, const QString& konto,
                  qint64 partner, std::optional<double> dolzi, std::optional<double> pobaruva) {
    static int stavka = 0;
    auto amount = [](std::optional<double> a) { return a ? dx::Money::fromDouble(*a).toDb() : QVariant(); };
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDokument, "
        "nalDatIzd, nalDolzi, nalPobaruva) VALUES (?, 1, ?, ?, ?, ?, 0, ?, ?, ?, ?)",
        {vid, ++stavka, dx::value::dateToDb(datum), konto, partner, dokument, dx::value::dateToDb(datum),
         amount(dolzi), amount(pobaruva)});
  }
  // `n` lines of one document in one transaction.
  static void addMany(int n, const QString& konto, double dolzi, int firstStavka) {
    dx::Transaction tx(db(), dx::TxMode::Immediate);
    QSqlQuery q(db());
    q.prepare("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, nalDokument, "
              "nalDatIzd, nalDolzi, nalPobaruva) VALUES ('F', 2, ?, ?, ?, 17, 0, 'M1', ?, ?, 0)");
    for (int i = 0; i < n; ++i) {
      q.bindValue(0, firstStavka + i);
      q.bindValue(1, dx::value::dateToDb(QDate(2013, 5, 1)));
      q.bindValue(2, konto);
      q.bindValue(3, dx::value::dateToDb(QDate(2013, 5, 1)));
      q.bindValue(4, dx::Money::fromDouble(dolzi).toDb());
      ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    ASSERT_TRUE(tx.commit());
  }
};

}  // namespace vat_test
