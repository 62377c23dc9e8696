#include "finance/ledger/core/gl_rounding.h"

#include "common/core/db/transaction.h"
#include "common/core/numbering.h"
#include "finance/ledger/core/gl_balances.h"

namespace dx::ledger {

Money roundingAmount(Money saldo) {
  const std::int64_t frac = (saldo.raw() < 0 ? -saldo.raw() : saldo.raw()) % Money::kScale;
  return frac == 0 ? Money() : Money::fromRaw(Money::kScale - frac);
}

std::vector<finance::JournalLine> roundingLines(const std::vector<AccountBalance>& balances, const QDate& datum) {
  std::vector<finance::JournalLine> out;
  Money d, c;
  auto line = [&](const QString& konto, Money dolzi, Money pobaruva) {
    finance::JournalLine l;
    l.stavka = static_cast<qint64>(out.size()) + 1;
    l.datum = l.datIzd = l.datDos = datum;
    l.konto = konto;
    l.partner = 1;
    l.patnik = 1;
    l.dokument = kZavDokument;
    l.opis = kZavOpis;
    l.dolzi = dolzi;
    l.pobaruva = pobaruva;
    out.push_back(std::move(l));
  };
  for (const AccountBalance& b : balances) {
    const Money a = roundingAmount(b.saldo);
    if (a.isZero()) continue;
    if (b.saldo.raw() > 0) {
      line(b.konto, a, Money());
      d += a;
    } else {
      line(b.konto, Money(), a);
      c += a;
    }
  }
  if (d.raw() > 0) line(kKontoPrihod, Money(), d);
  if (c.raw() > 0) line(kKontoRashod, c, Money());
  return out;
}

ResultOf<RoundingDone> writeRounding(const QSqlDatabase& db, const finance::Access& access, const QDate& od,
                                     const QDate& doo) {
  if (Result r = finance::refuseLevel(access, finance::kLevelAdd, finance::kMsgNoRightWrite); !r) return r;
  RoundingDone done;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    BalanceFilter f;
    f.od = od;
    f.doo = doo;
    f.units.reset();
    f.inChart = false;
    ResultOf<Balances> b = readBalances(db, f);
    if (!b) return b;
    std::vector<AccountBalance> balances;
    balances.reserve(b.value.rows.size());
    for (const BalanceRow& row : b.value.rows) balances.push_back({row.konto, row.saldo()});
    finance::Journal j{.vid = kVidZav, .broj = 0, .datum = doo, .lines = roundingLines(balances, doo)};
    if (j.lines.empty())
      return Result::refused(QString::fromLatin1(kMsgNothingToRound)).because(RoundingRefusal::NothingToRound);
    ResultOf<qint64> broj = numbering::takeJournalNumber(db, kVidZav, kMaxZavBroj);
    if (!broj) {
      if (broj.isRefused())
        return Result::refused(QString::fromLatin1(kMsgZavFull)).because(RoundingRefusal::NumbersUsedUp);
      return broj;
    }
    j.broj = broj.value;
    ResultOf<finance::Posted> p = finance::postJournal(db, access, j);
    if (!p) return p;
    done = {p.value.broj, p.value.lines};
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<RoundingDone>::okWith(done);
}

}  // namespace dx::ledger
