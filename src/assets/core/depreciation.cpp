// The depreciation's reads and writes: the calculation of all assets, the
// delete of a period and the posting.
#include "assets/core/depreciation.h"

#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <unordered_map>

#include "access/core/locks.h"
#include "assets/core/movement_sums.h"
#include "common/core/closing_text.h"
#include "common/core/db/bulk_insert.h"
#include "common/core/db/dialect.h"
#include "common/core/db/row_reader.h"
#include "common/core/db/sql_functions.h"
#include "common/core/value.h"

namespace dx::assets {

namespace {

QDate firstOf(const QDate& d) { return QDate(d.year(), d.month(), 1); }

Result refuseRight(const RightsRow& rights, int needed, const char* text) {
  if (rights.level(QString::fromLatin1(kRightsField)) >= needed) return Result::ok();
  return Result::refused(QString::fromLatin1(text)).because(DepreciationRefusal::NoRight);
}

Result checkDates(const QDate& start, const QDate& end) {
  if (!start.isValid())
    return Result::refused(QString::fromLatin1(kMsgBadStart), "txtDatPoc")
        .shownAs(MsgIcon::Question)
        .because(DepreciationRefusal::BadDate);
  if (!end.isValid())
    return Result::refused(QString::fromLatin1(kMsgBadEnd), "txtDatZav")
        .shownAs(MsgIcon::Question)
        .because(DepreciationRefusal::BadDate);
  if (start > end)
    return Result::refused(QString::fromLatin1(kMsgBadStart) + value::date(start), "txtDatPoc")
        .shownAs(MsgIcon::Question)
        .because(DepreciationRefusal::BadDate);
  return Result::ok();
}

// The rows written the way the engine takes many rows fastest (a server's
// copy: its trigger of the kept sums runs once per copy).
Result insertRows(const QSqlDatabase& db, const std::vector<DepreciationRow>& rows) {
  static const QStringList columns{"amoSifra",   "amoMesec",       "amoVidPromena",   "amoDatumPresmetka",
                                   "amoKonto",   "amoNomen",       "amoDelEdinica",   "amoProcentAmort",
                                   "amoProcentNadPropis", "amoOpis", "amoIznos"};
  const QVariant kind = kKindDepreciation, opis = QString::fromLatin1(kDepreciationDescription);
  BulkInsert ins(db, QStringLiteral("dAmort"), columns, BulkInsert::Between::Nothing);
  QVariantList v(columns.size());
  for (const DepreciationRow& r : rows) {
    v[0] = r.sifra;
    v[1] = r.mesec;
    v[2] = kind;
    v[3] = r.datumPresmetka;
    v[4] = r.konto;
    v[5] = r.nomen;
    v[6] = r.delEdinica;
    v[7] = r.procentAmort.toDouble();
    v[8] = r.procentNadPropis.toDouble();
    v[9] = opis;
    v[10] = r.iznos.toDb();
    if (!ins.add(v)) break;
  }
  if (!ins.flush()) return Result::dbError(ins.error(), kTitleGreskaZapisuvanje);
  return Result::ok();
}

// What the rows add to the kept sums: an asset's rows lie together and
// carry one account, group, unit and year.
std::vector<KeyedAddition> keptAdditions(const std::vector<DepreciationRow>& rows) {
  std::vector<KeyedAddition> out;
  for (const DepreciationRow& r : rows) {
    if (out.empty() || out.back().sifra != r.sifra)
      out.push_back({r.sifra, r.mesec.year(), r.konto, r.nomen, r.delEdinica, {}});
    out.back().sums.addMovement(kKindDepreciation, r.iznos, 1);
  }
  return out;
}

// The rows of a year go into every asset's part of the movements' indexes:
// pages far more than the few a file's connection keeps in memory otherwise.
constexpr int kCalcPageCacheMegabytes = 128;
// A server's trigger of the kept sums groups each copy's rows (some tens of
// thousands): in memory rather than through files.
constexpr int kCalcServerSortMegabytes = 64;

}  // namespace

ResultOf<CalcDone> calculateDepreciation(const QSqlDatabase& db, const RightsRow& rights, const CalcDates& dates) {
  if (Result r = refuseRight(rights, 2, kMsgNoRightCalc); !r) return r;
  if (Result r = checkDates(dates.start, dates.end); !r) return r;
  const QDate appliedEnd = dates.appliedEnd.isValid() ? dates.appliedEnd : dates.end;
  const CalcDates used{dates.start, dates.end, appliedEnd};
  const int year = dates.end.year();
  CalcDone done;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    // The assets activated by the applied end, of a group in dNomen.
    std::map<qint64, CalcAsset> assets;
    {
      RowReader rows(db,
                     "SELECT o.osnKluc, o.osnKonto, o.osnNomen, o.osnDelEdinica, o.osnNadPropis, "
                     "o.osnDatumAktiviranje, o.osnStatus, o.osnDatumStatus, n.nomProcent, n.nomKluc "
                     "FROM dOsnSr o JOIN dNomen n ON n.nomKluc = o.osnNomen WHERE o.osnDatumAktiviranje <= ?",
                     {appliedEnd});
      while (rows.next()) {
        CalcAsset a;
        a.sifra = rows.value(0).toLongLong();
        a.konto = rows.value(1).toString();
        a.nomen = rows.value(2).toString();
        a.delEdinica = rows.value(3).toInt();
        a.nadPropis = rows.value(4).toDouble();
        a.aktiviranje = rows.value(5).toDate();
        a.status = rows.value(6).toString();
        a.datumStatus = rows.value(7).toDate();
        a.nomProcent = rows.value(8).toDouble();
        if (a.nomProcent < 0)
          return Result::refused(QString::fromLatin1(kMsgNegativeRate).arg(rows.value(9).toString()))
              .because(DepreciationRefusal::NegativeRate);
        assets.emplace(a.sifra, std::move(a));
      }
      if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
    }
    // Their movements before the 28th of the end month, summed by month of
    // the year (0: before it), investment or not, and side: the years
    // before from the kept sums (movement_sums.h), one row per asset summed
    // by the engine, the year's own movements read, which also give the
    // months of the year that hold depreciation already.
    {
      const Dialect& d = Dialect::of(db);
      RowReader kept(db,
                     "SELECT agSifra, " + d.sumMoney("agOsnova") + ", " + d.sumMoney("agInvest") + ", " +
                         d.sumMoney("agOtpis") + " FROM " + QString::fromLatin1(kMovementSumsTable) +
                         " WHERE agGodina < ? GROUP BY agSifra",
                     {year});
      const QDate earlier(year - 1, 12, 1);
      StoredValue v[4];
      while (kept.next()) {
        kept.values(0, 4, v);
        auto it = assets.find(v[0].longValue());
        if (it == assets.end()) continue;
        const Money base = v[1].money(), investment = v[2].money(), writtenOff = v[3].money();
        std::vector<Movement>& own = it->second.movements;
        if (base != investment) own.push_back({earlier, kKindPurchase, base - investment});
        if (!investment.isZero()) own.push_back({earlier, kKindInvestment, investment});
        if (!writtenOff.isZero()) own.push_back({earlier, kKindDepreciation, writtenOff});
      }
      if (kept.error().isValid()) return Result::dbError(kept.error(), kTitleGreskaCitanje);
    }
    {
      struct Buckets {
        Money sum[13][2][2];
        bool any[13][2][2] = {};
      };
      std::unordered_map<qint64, Buckets> buckets;
      const QDate before(dates.end.year(), dates.end.month(), 28);
      RowReader rows(db,
                     "SELECT amoSifra, amoMesec, amoVidPromena, amoIznos FROM dAmort WHERE amoMesec >= ? AND "
                     "amoMesec < ?",
                     {QDate(year, 1, 1), QDate(year + 1, 1, 1)});
      StoredValue v[4];
      while (rows.next()) {
        rows.values(0, 4, v);
        auto it = assets.find(v[0].longValue());
        if (it == assets.end()) continue;
        const QDate day = v[1].dateValue();
        const int vid = static_cast<int>(v[2].longValue());
        if (vid == kKindDepreciation) {
          std::vector<int>& held = it->second.heldMonths;
          if (std::find(held.begin(), held.end(), day.month()) == held.end()) held.push_back(day.month());
        }
        if (!(day < before)) continue;
        const ValueSide side = sideOf(vid, ValueMode::Card);
        if (side == ValueSide::Neither) continue;
        Buckets& k = buckets[it->first];
        const int inv = vid == kKindInvestment ? 1 : 0, base = side == ValueSide::Base ? 1 : 0;
        k.sum[day.month()][inv][base] += v[3].money();
        k.any[day.month()][inv][base] = true;
      }
      if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
      for (auto& [sifra, k] : buckets) {
        CalcAsset& a = assets.at(sifra);
        for (int b = 1; b <= 12; ++b)
          for (int inv = 0; inv < 2; ++inv)
            for (int base = 0; base < 2; ++base)
              if (k.any[b][inv][base])
                a.movements.push_back(
                    {QDate(year, b, 1), inv ? kKindInvestment : base ? kKindPurchase : kKindDepreciation,
                     k.sum[b][inv][base]});
      }
    }
    std::vector<DepreciationRow> rows;
    for (const auto& [sifra, a] : assets) {
      if (a.movements.empty()) continue;
      std::vector<DepreciationRow> own = depreciationOf(a, used);
      if (!own.empty()) {
        ++done.assets;
      } else if (!a.heldMonths.empty()) {
        // Nothing written: left out when the months it would get hold its
        // depreciation already.
        CalcAsset unheld = a;
        unheld.heldMonths.clear();
        if (!depreciationOf(unheld, used).empty()) done.alreadyCalculated.push_back(sifra);
      }
      for (const DepreciationRow& row : own) done.amount += row.iznos;
      rows.insert(rows.end(), own.begin(), own.end());
    }
    done.rows = static_cast<int>(rows.size());
    // On a file the row triggers of the kept sums are paused and the rows'
    // sums, one key per asset, added in one upsert after them, instead of
    // row by row; a server's trigger runs once for each copy.
    KeptSumsPause paused(db);
    const LargerPageCache cache(db, kCalcPageCacheMegabytes, kCalcServerSortMegabytes);
    if (Result w = insertRows(db, rows); !w) return w;
    if (!paused.paused()) return Result::ok();
    return addMovementSums(db, keptAdditions(rows));
  });
  if (!r) return r;
  return ResultOf<CalcDone>::okWith(done);
}

QString depreciationCalcText(const CalcDone& done) {
  static const ClosingTexts kTexts{BulkRun::DepreciationCalculation,
                                   "Uspesno presmetana amortizacija",
                                   "Presmetana amortizacija na osnovni sredstva: %1 od %2",
                                   "Amortizacijata ne e presmetana: nitu eden red ne e zapisan.",
                                   "Vo izbraniot period nema amortizacija za presmetka: nitu eden red ne e zapisan.",
                                   "Ne e presmetana amortizacijata na osnovnite sredstva (veke ja imaat za periodot):"};
  // The first of many left out are named, with how many there are.
  constexpr int kNamed = 20;
  QStringList notes;
  for (size_t i = 0; i < done.alreadyCalculated.size() && i < kNamed; ++i)
    notes << QString::number(done.alreadyCalculated[i]);
  const int left = static_cast<int>(done.alreadyCalculated.size());
  if (left > kNamed) notes << QString("... i uste %1 osnovni sredstva").arg(left - kNamed);
  const QString what = done.rows > 0 ? QString("Osnovni sredstva: %1, redovi: %2, iznos: %3")
                                           .arg(done.assets)
                                           .arg(done.rows)
                                           .arg(value::amount(done.amount))
                                     : QString();
  return closingText(kTexts, done.assets, notes, what, left);
}

ResultOf<int> deleteDepreciation(const QSqlDatabase& db, const RightsRow& rights, const QDate& start,
                                 const QDate& end) {
  if (Result r = refuseRight(rights, 4, kMsgNoRightDeleteDepreciation); !r) return r;
  if (Result r = checkDates(start, end); !r) return r;
  const QDate from = firstOf(start), to = firstOf(end);
  int deleted = 0;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db);
    if (!locks) return locks;
    for (QDate m = from; m <= to; m = m.addMonths(1))
      if (locks.value.isLocked(m))
        return Result::refused(QString::fromLatin1(access::kMsgPeriodLocked), "txtDatPoc")
            .because(DepreciationRefusal::PeriodLocked);
    // A journal of a month from the first on may hold these months.
    QSqlQuery q(db);
    if (Result e = run(q, "SELECT MIN(nalBroj) FROM dNalog WHERE nalVid = ? AND nalBroj >= ? AND nalBroj <= 12",
                       {QString::fromLatin1(kJournalKind), from.month()}, kTitleGreskaCitanje);
        !e)
      return e;
    if (q.next() && !q.value(0).isNull())
      return Result::refused(QString::fromLatin1(kMsgDeletePosted), "txtDatPoc").because(DepreciationRefusal::Posted);
    // On a file the rows' sums are taken from the kept ones in one
    // statement before they go, instead of row by row.
    const QString which = QStringLiteral("amoVidPromena = 41 AND amoMesec >= ? AND amoMesec <= ?");
    KeptSumsPause paused(db);
    if (Result e = keepSumsOf(db, which, {from, to}, true); !e) return e;
    QSqlQuery del(db);
    if (Result e = run(del, "DELETE FROM dAmort WHERE " + which, {from, to}, kTitleGreskaBrisenje); !e) return e;
    deleted = del.numRowsAffected();
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<int>::okWith(deleted);
}

ResultOf<finance::Posted> postDepreciation(const QSqlDatabase& db, const RightsRow& rights,
                                           const PostingPeriod& p) {
  if (Result r = refuseRight(rights, 2, kMsgNoRightPost); !r) return r;
  if (p.shownStart != p.boxStart || p.shownEnd != p.boxEnd)
    return Result::refused(QString::fromLatin1(kMsgPeriodChanged), "txtDatPoc")
        .because(DepreciationRefusal::PeriodChanged);
  if (Result r = checkDates(p.shownStart, p.shownEnd); !r) return r;
  const QString vid = QString::fromLatin1(kJournalKind);
  const qint64 broj = p.shownEnd.month();
  finance::Posted posted;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    ResultOf<bool> already = finance::isPosted(db, vid, broj);
    if (!already) return already;
    if (already.value)
      return Result::refused(QString::fromLatin1(kMsgPosted), "txtDatPoc").because(DepreciationRefusal::Posted);
    std::vector<PostingSum> sums;
    RowReader rows(db,
                   "SELECT o.osnDelEdinica, o.osnPolisa, o.osnKontoOtpis, " + Dialect::of(db).sumMoney("a.amoIznos") +
                       " FROM dAmort a JOIN dOsnSr o ON o.osnKluc = a.amoSifra WHERE a.amoVidPromena = 41 AND "
                       "a.amoMesec >= ? AND a.amoMesec <= ? GROUP BY o.osnDelEdinica, o.osnPolisa, o.osnKontoOtpis "
                       "ORDER BY o.osnDelEdinica, o.osnPolisa, o.osnKontoOtpis",
                   {p.shownStart, p.shownEnd});
    while (rows.next())
      sums.push_back({rows.value(0).toInt(), rows.value(1).toString(), rows.value(2).toString(),
                      Money::fromDb(rows.value(3))});
    if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
    const finance::Journal j = depreciationJournal(sums, p.shownEnd);
    if (j.lines.empty()) return Result::ok();
    finance::Balancing b;
    b.creditDocument = b.debitDocument = j.lines.front().dokument;
    finance::Access access{rights, QString::fromLatin1(kRightsField)};
    ResultOf<finance::Posted> w = finance::postJournal(db, access, j, {.rounding = finance::Rounding::None, .balancing = b});
    if (w.refusedBecause(finance::JournalRefusal::Posted))
      return Result::refused(QString::fromLatin1(kMsgPosted), "txtDatPoc").because(DepreciationRefusal::Posted);
    if (!w) return w;
    posted = w.value;
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<finance::Posted>::okWith(posted);
}

QString depreciationPostingText(const finance::Posted& posted) {
  static const ClosingTexts kTexts{BulkRun::DepreciationPosting,
                                   kMsgPostedDone,
                                   "Iskontirani nalozi na amortizacija: %1 od %2",
                                   "Amortizacijata ne e iskontirana.",
                                   QString(kMsgNothingToPost) + ": nalogot ne e zapisan.",
                                   "Ne e iskontirana amortizacijata:"};
  return closingText(kTexts, posted.lines > 0 ? 1 : 0, {});
}

}  // namespace dx::assets
