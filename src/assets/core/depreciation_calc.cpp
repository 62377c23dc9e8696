// The pure parts of the depreciation: one asset's monthly rows and the
// journal of a period's sums.
#include <algorithm>
#include <array>
#include <map>

#include "assets/core/depreciation.h"
#include "common/core/value.h"

namespace dx::assets {

QString sixWide(const QString& text) { return text.left(6).leftJustified(6, QLatin1Char(' ')); }

Money monthlyDepreciation(Money base, Percent annualRate) {
  const Money product = base.times(annualRate.toDouble());
  if (product.isOverflow()) return product;
  return product.dividedBy(1200).value_or(Money());
}

namespace {

bool isActive(const QString& status) {
  bool ok = false;
  const int s = status.trimmed().toInt(&ok);
  return ok && s == 1;
}

QDate firstOfMonth(const QDate& d) { return QDate(d.year(), d.month(), 1); }

}  // namespace

std::vector<DepreciationRow> depreciationOf(const CalcAsset& a, const CalcDates& dates) {
  std::vector<DepreciationRow> out;
  if (!dates.start.isValid() || !dates.end.isValid() || !dates.appliedEnd.isValid()) return out;
  const int year = dates.end.year();
  // An asset written off or sold is depreciated for every month before the
  // month of its status, whatever period is calculated (the whole year at
  // once, or its months one by one); from that month on it gets none.
  QDate statusMonth;
  if (!isActive(a.status)) {
    if (!a.datumStatus.isValid()) return out;
    statusMonth = firstOfMonth(a.datumStatus);
  }
  std::array<Money, 13> base{}, written{};
  const bool activatedThisYear = a.aktiviranje.isValid() && a.aktiviranje.year() == year;
  for (const Movement& m : a.movements) {
    int first = 13;
    if (activatedThisYear && m.vid != kKindInvestment) first = a.aktiviranje.month();
    else if (m.mesec.year() < year) first = 1;
    else if (m.mesec.year() == year) first = m.mesec.month() + 1;
    const ValueSide side = sideOf(m.vid, ValueMode::Card);
    if (side == ValueSide::Neither) continue;
    const bool isBase = side == ValueSide::Base;
    for (int month = first; month <= 12; ++month) (isBase ? base : written)[month] += m.iznos;
  }
  const Percent group = Percent::fromDouble(a.nomProcent);
  const Percent own = Percent::fromDouble(a.nadPropis);
  const Percent rate = Percent::fromRaw(group.raw() + own.raw());
  const QDate activation = a.aktiviranje.isValid() ? firstOfMonth(a.aktiviranje) : QDate();
  Money done;
  for (int month = dates.start.month(); month <= 12; ++month) {
    Money amount = monthlyDepreciation(base[month], rate);
    Money remaining = base[month] - written[month] - done;
    if (remaining < Money()) remaining = Money();
    if (amount > remaining) amount = remaining;
    const QDate d(year, month, 1);
    if (!(amount > Money()) || d > dates.appliedEnd || (activation.isValid() && d < activation)) continue;
    if (statusMonth.isValid() && !(d < statusMonth)) continue;
    if (std::find(a.heldMonths.begin(), a.heldMonths.end(), month) != a.heldMonths.end()) continue;
    DepreciationRow r;
    r.sifra = a.sifra;
    r.mesec = d;
    r.datumPresmetka = dates.appliedEnd;
    r.konto = sixWide(a.konto);
    r.nomen = sixWide(a.nomen);
    r.delEdinica = a.delEdinica;
    r.procentAmort = group;
    r.procentNadPropis = own;
    r.iznos = amount;
    out.push_back(r);
    done += amount;
  }
  return out;
}

// ---- the journal ------------------------------------------------------------------

namespace {

struct Slot {
  QString konto;
  Money iznos;
};

struct UnitSlots {
  std::vector<Slot> expense, writeOff;
};

QString slotKey(const QString& account) { return sixWide(account.trimmed()); }

// The account a line names: the first six characters, without trailing
// blanks, as every account is stored.
QString lineAccount(const QString& account) { return value::withoutTrailingBlanks(account.left(6)); }

}  // namespace

finance::Journal depreciationJournal(const std::vector<PostingSum>& sums, const QDate& end) {
  finance::Journal j;
  j.vid = QString::fromLatin1(kJournalKind);
  j.broj = end.month();
  j.datum = end;
  std::map<int, UnitSlots> units;
  const PostingSum* previous = nullptr;
  for (const PostingSum& s : sums) {
    UnitSlots& u = units[s.delEdinica];
    const bool newUnit = previous == nullptr || previous->delEdinica != s.delEdinica;
    if (newUnit || slotKey(previous->polisa) != slotKey(s.polisa)) u.expense.push_back({});
    if (newUnit || slotKey(previous->kontoOtpis) != slotKey(s.kontoOtpis)) u.writeOff.push_back({});
    const Money amount = s.amort.roundHalfEven(2);
    u.expense.back().iznos += amount;
    u.expense.back().konto = lineAccount(s.polisa);
    u.writeOff.back().iznos += amount;
    u.writeOff.back().konto = lineAccount(s.kontoOtpis);
    previous = &s;
  }
  const QString dokument = QStringLiteral("Amort. %1/%2").arg(end.month()).arg(end.year() % 100, 2, 10, QLatin1Char('0'));
  auto line = [&](int unit, const Slot& slot, bool debit) {
    finance::JournalLine l;
    l.datum = end;
    l.konto = slot.konto;
    l.opis = debit ? QStringLiteral("Amortizacija - tro{ok") : QStringLiteral("Amortizacija - otpis");
    l.partner = 1;
    l.patnik = unit;
    l.dokument = dokument;
    l.datIzd = end;
    l.datDos = end;
    (debit ? l.dolzi : l.pobaruva) = slot.iznos.zaokruzi();
    l.deviza = QStringLiteral("MKD");
    j.lines.push_back(l);
  };
  for (const auto& [unit, u] : units) {
    for (const Slot& s : u.expense)
      if (s.iznos > Money()) line(unit, s, true);
    for (const Slot& s : u.writeOff)
      if (s.iznos > Money()) line(unit, s, false);
  }
  qint64 n = 0;
  for (finance::JournalLine& l : j.lines) l.stavka = ++n;
  return j;
}

}  // namespace dx::assets
