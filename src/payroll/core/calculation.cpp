#include "payroll/core/calculation.h"
#include "payroll/core/pay_codes.h"

#include <QSqlQuery>
#include <algorithm>
#include <optional>

#include "common/core/closing_text.h"
#include "common/core/db/db.h"
#include "common/core/db/bulk_update.h"
#include "common/core/db/dialect.h"
#include "common/core/db/bulk_insert.h"
#include "common/core/db/row_reader.h"
#include "common/core/db/stored_value.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"
#include "payroll/core/employee.h"
#include "payroll/core/pay_store.h"

namespace dx::payroll {

namespace {

constexpr std::int64_t kHundred = 100 * 10000;  // 100 % as Percent::raw()

// A share or product that left the range of amounts.
struct OutOfRange {};

Money ratio(Money x, double factor, std::int64_t num, std::int64_t den, int decimals) {
  const std::optional<Money> m = x.timesRatio(factor, num, den, decimals);
  if (!m || m->isOverflow()) throw OutOfRange{};
  return *m;
}
// x * a / b to `decimals` places, a half to the even one.
Money share(Money x, std::int64_t a, std::int64_t b, int decimals) { return ratio(x, 1, a, b, decimals); }
// x * p / 100 to `decimals` places.
Money ofRate(Money x, Percent p, int decimals) { return ratio(x, 1, p.raw(), kHundred, decimals); }
Money checked(Money m) {
  if (m.isOverflow()) throw OutOfRange{};
  return m;
}

}  // namespace

ResultOf<CalcParams> calcParamsFor(const QSqlDatabase& db, const PayKey& key) {
  ResultOf<std::optional<MonthParams>> m = readMonth(db, key);
  if (!m) return Result(m);
  if (!m.value) return Result::refused(kMsgNotPrepared).shownAs(MsgIcon::Information);
  CalcParams p;
  p.key = key;
  p.M = minimumBase(m.value->minPIO, m.value->procent);
  if (p.M.isZero()) return Result::refused(kMsgNotPrepared).shownAs(MsgIcon::Information);
  p.X = m.value->maksimalec;
  p.O = m.value->osloboduvanje;
  p.F = m.value->hrana;
  p.T = m.value->prevoz;
  p.H = m.value->casovi;
  p.konecna = m.value->konecna;
  ResultOf<int> opstina = firstUnitMunicipality(db);
  if (!opstina) return Result(opstina);
  ResultOf<RateSums> rates = rateSums(db, opstina.value);
  if (!rates) return Result(rates);
  p.rates = rates.value;
  return ResultOf<CalcParams>::okWith(p);
}

ResultOf<CalcOutput> calculate(const CalcInput& in) {
  const CalcParams& p = in.params;
  const int H = p.H;
  if (H <= 0) return Result::refused(kMsgNoHours).shownAs(MsgIcon::Information);
  const Percent R = p.rates.below30, P = p.rates.above90;
  if (R.raw() >= kHundred) return Result::refused(kMsgRatesTooHigh).shownAs(MsgIcon::Information);
  if (P.raw() >= kHundred) return Result::refused(kMsgTaxTooHigh).shownAs(MsgIcon::Information);

  // Each employee's work lines, in the order of the kind.
  std::map<qint64, std::vector<const CalcWorkLine*>> lines;
  for (const CalcWorkLine& l : in.workLines) lines[l.vraboten].push_back(&l);
  for (auto& [v, ls] : lines)
    std::stable_sort(ls.begin(), ls.end(), [](const CalcWorkLine* a, const CalcWorkLine* b) { return a->rabota < b->rabota; });
  std::map<qint64, Money> deductions;
  for (const CalcDeduction& d : in.deductions) deductions[d.vraboten] += d.iznos;

  const QString mesecText = p.mesecText.isEmpty() ? QString::number(p.key.mesec) : p.mesecText;
  const QString godinaText = p.godinaText.isEmpty() ? QString::number(p.key.godina) : p.godinaText;

  CalcOutput out;
  qint64 current = 0;
  try {
    // The minimum net pay of a full month.
    const Money c0 = checked(p.M.timesPercent(R));
    const Money n0 = checked(p.M - c0);
    const Money t0 = checked((n0 - p.O).timesPercent(P));
    const Money N0 = checked(n0 - t0).roundHalfEven(0);

    for (const CalcPayRow& row : in.payRows) {
      current = row.vraboten;
      CalcEmployee emp;
      if (auto e = in.employees.find(row.vraboten); e != in.employees.end()) emp = e->second;
      const double points = row.bodoviRZ + row.bodoviMT;

      // The hourly rate.
      Money w;
      if (!emp.grossSystem) {
        w = ratio(row.vrednostBod, points, 1, H, 4);
      } else {
        const Money g = checked(row.vrednostBod.times(points));
        const Money b = g > p.X ? p.X : g;
        const Money c = ofRate(b, R, 0);
        const Money t = ofRate(checked(g - c - p.O), P, 0);
        const Money f = row.kakoHrana > 0 ? p.F : Money();
        const Money pr = row.kakoPrevoz > 0 ? p.T : Money();
        w = share(checked(g - c - t - f - pr), 1, H, 4);
      }

      // Hours and amounts.
      bool hasHourRows = false;
      std::int64_t allowHours = 0, regHours = 0, exHours = 0, sickHours = 0, fundHours = 0;
      Money sick, e;
      if (auto it = lines.find(row.vraboten); it != lines.end())
        for (const CalcWorkLine* l : it->second) {
          const auto k = in.kinds.find(l->rabota);
          if (k == in.kinds.end())
            return Result::refused(QString::fromLatin1(kMsgUnknownKind).arg(l->rabota).arg(row.vraboten))
                .shownAs(MsgIcon::Information);
          const int kind = l->rabota;
          Money own;
          if (k->second.inHours) {
            hasHourRows = true;
            if ((kind < 30 || kind > 60) && kind != 6) {
              own = ratio(w, k->second.koeficient, l->casovi, 1, 0);
              out.pricedLines[l->id] = own;
            }
          } else {
            own = l->iznos;
          }
          if (kind != 6) {
            if (kind < 20) allowHours += l->casovi;
            if (kind < 30) regHours += l->casovi;
            if (kind < 40) exHours += l->casovi;
          }
          if (kind > 30 && kind < 40) sickHours += l->casovi;
          if (kind > 39 && kind < 50) fundHours += l->casovi;
          if (kind > 30 && kind < 40) {
            sick = checked(sick + l->iznos);
            e = checked(e + l->iznos);
          } else {
            e = checked(e + own);
          }
        }

      // Allowances: by hours, then the gross system's full amounts, then a
      // full month for an employee without hour rows.
      Money A, B;
      if (row.kakoHrana == 1) A = share(p.F, allowHours, H, 0);
      else if (row.kakoHrana == 2) A = share(p.F, allowHours, 2 * std::int64_t(H), 0);
      if (row.kakoPrevoz == 1) B = share(p.T, allowHours, H, 0);
      if (emp.grossSystem) {
        if (row.kakoHrana > 0) A = p.F;
        if (row.kakoPrevoz > 0) B = p.T;
      }
      if (!hasHourRows) {
        A = row.kakoHrana == 1 ? p.F.roundHalfEven(0) : row.kakoHrana == 2 ? share(p.F, 1, 2, 0) : Money();
        B = row.kakoPrevoz == 1 ? p.T.roundHalfEven(0) : Money();
        const Money a1 = share(w, H, 1, 0);
        e = checked(e + a1);
        regHours = exHours = H;
        out.newLines.push_back({row.vraboten, kKindRegular, H, a1, row.delEdinica, row.rbrSpisok});
      }

      // Exemption and total.
      if (exHours > H) exHours = H;
      const Money Z = share(p.O, exHours, H, 0);
      Money S = checked(e + A + B);
      const Money Nm = share(N0, exHours, H, 0);

      // Personal income tax, grossed up.
      Money base = checked(S - Z);
      if (p.konecna && S <= Z && Z > Money()) base = Money();
      Money Q = share(base, P.raw(), kHundred - P.raw(), 0);

      // Gross and contributions.
      const Money G = share(checked(S + Q), kHundred, kHundred - R.raw(), 4);
      const Money Xm = share(p.X, exHours, H, 4);
      const Money Y = G > Xm ? Xm : G;
      Money C[4], D[4];
      for (int i = 0; i < 4; ++i) C[i] = ofRate(Y, p.rates.r[i], 0);

      // The top-up to the minimum base.
      if (S < Nm) {
        const Money Mm = share(p.M, exHours, H, 4);
        for (int i = 0; i < 4; ++i) D[i] = ofRate(Mm, p.rates.r[i], 0);
        const Money Cm = ofRate(Mm, R, 0);
        const Money S2 = checked(S + Q + Cm);
        for (int i = 0; i < 4; ++i) {
          C[i] = ofRate(S2, p.rates.r[i], 0);
          D[i] = checked(D[i] - C[i]);
        }
        if (sickHours > 0) {
          const Money Gr = share(S2, regHours, exHours, 4);
          const Money Dd = checked(share(Mm, regHours, exHours, 4) - Gr);
          for (int i = 0; i < 4; ++i) D[i] = ofRate(Dd, p.rates.r[i], 0);
          const Money Ds = ofRate(Dd, R, 0);
          const Money Cs = ofRate(S2, R, 0);
          const Money V = checked(S2 - Cs - Ds);
          // The tax of this step, at a tenth, never below 0: a negative tax
          // would raise the net.
          Q = share(checked(V - Z), 1, 10, 0);
          if (Q < Money()) Q = Money();
          out.newLines.push_back({row.vraboten, kKindMinimumBase, H, checked(checked(V - Q) - S), row.delEdinica,
                                  row.rbrSpisok});
          S = checked(V - Q);
        }
      }

      // Contribution and tax rows.
      CalcPayResult r;
      r.vraboten = row.vraboten;
      if (auto codes = in.contributionCodes.find(row.vraboten); codes != in.contributionCodes.end())
        for (int code : codes->second) {
          Money amount;
          if (code >= 1 && code <= 4) amount = C[code - 1];
          else if (code >= 31 && code <= 34) amount = D[code - 31];
          else if (code == 91) amount = Q;
          out.contributions[{row.vraboten, code}] = amount;
          if (code < 30) r.pridBruto1 = checked(r.pridBruto1 + amount);
          else if (code < 50) r.pridDoplata = checked(r.pridDoplata + amount);
          else if (code < 90) r.pridNadBruto = checked(r.pridNadBruto + amount);
        }

      // Deductions and the union fee, in a final calculation.
      if (p.konecna) {
        r.zadrski = deductions[row.vraboten];
        if (emp.unionMember) {
          const Money fee = share(S, 1, 100, 0);
          out.unionFees.push_back({row.vraboten, "Sindikat " + mesecText + "/" + godinaText, fee});
          r.zadrski = checked(r.zadrski + fee);
        }
      }

      r.casNeto = static_cast<int>(regHours);
      r.netoPlata = checked(S - sick - A - B);
      r.casBoled = static_cast<int>(sickHours);
      r.boleduvanje = sick;
      r.mleko = static_cast<int>(fundHours);
      r.osloboduvanje = Z;
      r.persDanok15 = Q;
      r.hrana = A;
      r.prevoz = B;
      out.rows.push_back(r);
    }
  } catch (const OutOfRange&) {
    return Result::refused(QString::fromLatin1(kMsgOutOfRange).arg(current)).shownAs(MsgIcon::Information);
  }
  return ResultOf<CalcOutput>::okWith(std::move(out));
}

namespace {

// Whether the row of `key` among `stored` (sorted by key) holds `amount`
// already.
template <class Key>
bool holds(const std::vector<std::pair<Key, std::optional<Money>>>& stored, const Key& key, Money amount) {
  const auto it = std::lower_bound(stored.begin(), stored.end(), key,
                                   [](const auto& row, const Key& k) { return row.first < k; });
  return it != stored.end() && it->first == key && it->second && *it->second == amount;
}

}  // namespace

namespace {
// The run found no row with a net pay: rolled back, told as what it did.
enum class CalcEnd { NoNetPay = 1 };
}  // namespace

ResultOf<CalcRun> calculatePay(const QSqlDatabase& db, const RightsRow& rights, const CalcParams& params) {
  if (rights.level(kRightsField) < kPayLevelPrepare) return Result::refused(kMsgNoRightPay).shownAs(MsgIcon::Information);
  if (std::optional<Result> r = payClosedRefusal(db, params.key)) return *r;
  const PayKey& k = params.key;
  CalcRun done;
  const Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    ResultOf<PayState> state = payState(db, k);
    if (!state) return state;
    if (state.value == PayState::NotPrepared) return Result::refused(kMsgNotPrepared).shownAs(MsgIcon::Information);
    if (state.value == PayState::Calculated)
      return Result::refused(kMsgAlreadyCalculated).shownAs(MsgIcon::Information);

    CalcInput in;
    in.params = params;
    // The month's rows read straight from the engine, each value in its own form.
    StoredValue v[8];
    {
      RowReader rows(db,
                     "SELECT plaVraboten, plaBodoviRZ, plaBodoviMT, plaVrednostBod, plaKakoHrana, plaKakoPrevoz, "
                     "plaDelEdinica, plaRbrSpisok FROM dPlata WHERE plaGodina = ? AND plaMesec = ? AND "
                     "plaPlataBroj = ? ORDER BY plaVraboten",
                     {k.godina, k.mesec, k.broj});
      while (rows.next()) {
        rows.values(0, 8, v);
        in.payRows.push_back({v[0].longValue(), v[1].doubleValue(), v[2].doubleValue(), v[3].money(),
                              static_cast<int>(v[4].longValue()), static_cast<int>(v[5].longValue()),
                              static_cast<int>(v[6].longValue()), static_cast<int>(v[7].longValue())});
      }
      if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString rowId = Dialect::rowId();
    // The amounts the rows hold now (none: NULL), by row identity and by
    // employee and code: a row that holds its amount already is left alone.
    std::vector<std::pair<qint64, std::optional<Money>>> storedLines;
    std::vector<std::pair<std::pair<qint64, int>, std::optional<Money>>> storedContributions;
    {
      RowReader lines(db,
                      "SELECT " + rowId +
                          ", vidVraboten, vidRabota, vidCasovi, vidIznos FROM dVidRabota WHERE vidGodina = ? AND "
                          "vidMesec = ?",
                      {k.godina, k.mesec});
      while (lines.next()) {
        lines.values(0, 5, v);
        in.workLines.push_back({v[0].longValue(), v[1].longValue(), static_cast<int>(v[2].longValue()),
                                static_cast<int>(v[3].longValue()), v[4].money()});
        storedLines.push_back({v[0].longValue(), v[4].isNull() ? std::nullopt : std::optional<Money>(v[4].money())});
      }
      if (lines.error().isValid()) return Result::dbError(lines.error(), kTitleGreskaCitanje);
    }
    if (Result e = run(q, "SELECT nacKluc, nacNacin, nacKoeficient FROM dNacin", {}, kTitleGreskaCitanje); !e) return e;
    while (q.next()) in.kinds[q.value(0).toInt()] = {value::yesNoFromDb(q.value(1)), q.value(2).toDouble()};
    q.finish();
    if (Result e = run(q, "SELECT kadKluc, kadSindikat, kadMleko FROM dKadrova", {}, kTitleGreskaCitanje); !e) return e;
    while (q.next())
      in.employees[q.value(0).toLongLong()] = {value::yesNoFromDb(q.value(1)), q.value(2).toLongLong() > 0};
    q.finish();
    if (Result e = run(q, "SELECT zadVraboten, zadIznos FROM dZadrska WHERE zadGodina = ? AND zadMesec = ?",
                       {k.godina, k.mesec}, kTitleGreskaCitanje);
        !e)
      return e;
    while (q.next()) in.deductions.push_back({q.value(0).toLongLong(), Money::fromDb(q.value(1))});
    q.finish();
    {
      RowReader codes(db,
                      "SELECT priVraboten, priPridones, priIznos FROM dPridones WHERE priGodina = ? AND "
                      "priMesec = ? AND priPlataBroj = ? ORDER BY priVraboten, priPridones",
                      {k.godina, k.mesec, k.broj});
      std::vector<int>* codesOf = nullptr;
      qint64 last = 0;
      while (codes.next()) {
        codes.values(0, 3, v);
        storedContributions.push_back({{v[0].longValue(), static_cast<int>(v[1].longValue())},
                                       v[2].isNull() ? std::nullopt : std::optional<Money>(v[2].money())});
        // The rows come by employee: each employee's list found once.
        if (!codesOf || v[0].longValue() != last) {
          last = v[0].longValue();
          codesOf = &in.contributionCodes[last];
        }
        codesOf->push_back(static_cast<int>(v[1].longValue()));
      }
      if (codes.error().isValid()) return Result::dbError(codes.error(), kTitleGreskaCitanje);
    }

    ResultOf<CalcOutput> out = calculate(in);
    if (!out) return out;
    done.rows = int(out.value.rows.size());
    done.paid = int(std::count_if(out.value.rows.begin(), out.value.rows.end(),
                                  [](const CalcPayResult& r) { return r.netoPlata > Money() || r.boleduvanje > Money(); }));
    if (done.paid == 0) return Result::refused(QString::fromLatin1(kMsgCalcNoNet)).because(CalcEnd::NoNetPay);

    const QVariantList payKey{k.godina, k.mesec, k.broj};
    // The priced work lines, by their row identity.
    std::vector<QVariantList> values;
    std::sort(storedLines.begin(), storedLines.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [id, amount] : out.value.pricedLines)
      if (!holds(storedLines, id, amount)) values.push_back({id, amount.toDb()});
    if (ResultOf<qint64> e = updateRows(db, {"dVidRabota", {rowId}, {"vidIznos"}}, values); !e) return e;
    // The calculated columns of the pay rows.
    values.clear();
    for (const CalcPayResult& r : out.value.rows)
      values.push_back({r.vraboten, r.casNeto, r.netoPlata.toDb(), r.casBoled, r.boleduvanje.toDb(), r.zadrski.toDb(),
                        r.osloboduvanje.toDb(), r.persDanok15.toDb(), r.persDanok18.toDb(), r.persDanok24.toDb(),
                        r.pridBruto1.toDb(), r.pridDoplata.toDb(), r.pridNadBruto.toDb(), r.hrana.toDb(),
                        r.prevoz.toDb(), r.mleko});
    if (ResultOf<qint64> e = updateRows(
            db,
            {"dPlata",
             {"plaVraboten"},
             {"plaCasNeto", "plaNetoPlata", "plaCasBoled", "plaBoleduvanje", "plaZadrski", "plaOsloboduvanje",
              "plaPersDanok15", "plaPersDanok18", "plaPersDanok24", "plaPridBruto1", "plaPridDoplata",
              "plaPridNadBruto", "plaHrana", "plaPrevoz", "plaMleko"},
             "plaGodina = ? AND plaMesec = ? AND plaPlataBroj = ?",
             payKey},
            values);
        !e)
      return e;
    // The contribution rows: every row of a calculated employee gets its
    // amount, 0 for a code without one.
    values.clear();
    std::sort(storedContributions.begin(), storedContributions.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, amount] : out.value.contributions)
      if (!holds(storedContributions, key, amount)) values.push_back({key.first, key.second, amount.toDb()});
    if (ResultOf<qint64> e = updateRows(db,
                                        {"dPridones", {"priVraboten", "priPridones"}, {"priIznos"},
                                         "priGodina = ? AND priMesec = ? AND priPlataBroj = ?", payKey},
                                        values);
        !e)
      return e;

    // The new work lines and the union fees through the bulk writer.
    {
      BulkInsert lines(db, "dVidRabota",
                       {"vidGodina", "vidMesec", "vidVraboten", "vidRabota", "vidCasovi", "vidIznos", "vidDelEdinica",
                        "vidRbrSpisok"});
      for (const CalcNewWorkLine& l : out.value.newLines)
        if (!lines.add({k.godina, k.mesec, l.vraboten, l.rabota, l.casovi, l.iznos.toDb(), l.delEdinica, l.rbrSpisok}))
          break;
      if (!lines.flush()) return Result::dbError(lines.error());
    }
    BulkInsert fees(db, "dZadrska",
                    {"zadGodina", "zadMesec", "zadVraboten", "zadKreditor", "zadDokument", "zadIznos"});
    for (const CalcUnionFee& f : out.value.unionFees)
      if (!fees.add({k.godina, k.mesec, f.vraboten, kUnionCreditor, f.dokument, f.iznos.toDb()})) break;
    if (!fees.flush()) return Result::dbError(fees.error());
    return Result::ok();
  });
  if (r.refusedBecause(CalcEnd::NoNetPay)) return ResultOf<CalcRun>::okWith(done);
  if (!r) return r;
  return ResultOf<CalcRun>::okWith(done);
}

QString calculationText(const CalcRun& run) {
  static const ClosingTexts kTexts{BulkRun::PayCalculation,
                                   kMsgCalculated,
                                   "Presmetani vraboteni: %1 od %2",
                                   "Platata ne e presmetana.",
                                   kMsgCalcNoNet,
                                   "Ne se presmetani:"};
  return closingText(kTexts, run.paid, {});
}

}  // namespace dx::payroll
