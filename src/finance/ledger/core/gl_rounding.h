#pragma once
// The rounding-off of account balances: the journal of kind "ZAV" that
// brings the balance of every account over a period to whole denars, away
// from zero (100.30 gets a debit of 0.70 and becomes 101.00; -100.30 a credit
// of 0.70), balanced by a credit on "76904" for the debit roundings and a
// debit on "46903" for the credit roundings.
//
//   ResultOf<RoundingDone> r = writeRounding(bazaFirma(), finance::Access::session(kSintetikaField),
//                                            od, doo);
//   if (r.refusedBecause(RoundingRefusal::NothingToRound)) ...;   // nothing written, no number
//   else if (reportResult(r)) ... r.value.broj ...;
//
// The balances are read, the number taken and the lines written in one
// transaction through the journal writer, which tests the rights, the
// period locks and the accounts.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "finance/core/journal_writer.h"

namespace dx::ledger {

inline constexpr const char* kVidZav = "ZAV";
inline constexpr const char* kKontoPrihod = "76904";   // takes the debit roundings as a credit
inline constexpr const char* kKontoRashod = "46903";   // takes the credit roundings as a debit
inline constexpr const char* kZavDokument = "Zatv.fin.slada";
inline constexpr const char* kZavOpis = "Zatvarawe finansiski salda";
inline constexpr qint64 kMaxZavBroj = 32767;

inline constexpr const char* kMsgNothingToRound =
    "Site salda na kontata vo periodot se celi denari: nema sto da se zaokruzi. Nalog ne e zapisan.";
inline constexpr const char* kMsgZavFull = "Nalozite od vidot ZAV go dostignaa brojot 32767: nov nalog ne moze da se zapise.";

enum class RoundingRefusal { NothingToRound = 100, NumbersUsedUp };

// What the rounding amount of a balance is: 1 - the fractional part of its
// magnitude, 0 for a whole balance.
Money roundingAmount(Money saldo);

struct AccountBalance {
  QString konto;
  Money saldo;
};

// The lines of the journal for the balances (in the order of their
// accounts): one per account whose balance is not whole, then the credit
// on 76904 and the debit on 46903 when they are above 0.  Every line dated
// `datum`, partner 1, unit 1, numbered from 1.  Empty: nothing to round.
std::vector<finance::JournalLine> roundingLines(const std::vector<AccountBalance>& balances, const QDate& datum);

struct RoundingDone {
  qint64 broj = 0;
  int lines = 0;
};

// Reads the balances of every account over the journal dates od..doo (every
// unit, every kind), and writes their rounding journal dated doo under the
// next number of "ZAV", all in one transaction.
ResultOf<RoundingDone> writeRounding(const QSqlDatabase& db, const finance::Access& access, const QDate& od,
                                     const QDate& doo);

}  // namespace dx::ledger
