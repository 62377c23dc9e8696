// The depreciation's reads and writes: the calculation of all assets, the
// delete of a period and the posting.
#include "assets/core/depreciation.h"

#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <unordered_map>

#include "access/core/locks.h"
#include "assets/core/movement_scan.h"
#include "common/core/db/dialect.h"
#include "common/core/db/row_reader.h"
#include "common/core/value.h"

namespace dx::assets {

namespace {

constexpr int kValuesPerInsert = 880;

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

// The month bucket of a movement's date for the calculation's year: 0 before
// the year, else its month.
QString bucketSql(int year, QVariantList* params) {
  QString s = QStringLiteral("CASE WHEN a.amoMesec < ? THEN 0");
  *params << QDate(year, 1, 1);
  for (int m = 1; m < 12; ++m) {
    s += QStringLiteral(" WHEN a.amoMesec < ? THEN %1").arg(m);
    *params << QDate(year, m + 1, 1);
  }
  return s + QStringLiteral(" ELSE 12 END");
}

Result insertRows(const QSqlDatabase& db, const std::vector<DepreciationRow>& rows) {
  static const QStringList columns{"amoSifra",   "amoMesec",       "amoVidPromena",   "amoDatumPresmetka",
                                   "amoKonto",   "amoNomen",       "amoDelEdinica",   "amoProcentAmort",
                                   "amoProcentNadPropis", "amoOpis", "amoIznos"};
  const int perStatement = kValuesPerInsert / static_cast<int>(columns.size());
  const QString one = "(" + QStringList(columns.size(), "?").join(", ") + ")";
  const QString head = "INSERT INTO dAmort (" + columns.join(", ") + ") VALUES ";
  QSqlQuery q(db);
  QString lastSql;
  for (size_t start = 0; start < rows.size(); start += static_cast<size_t>(perStatement)) {
    const size_t end = std::min(rows.size(), start + static_cast<size_t>(perStatement));
    const QString sql = head + QStringList(static_cast<int>(end - start), one).join(", ");
    if (sql != lastSql) {
      if (!q.prepare(sql)) return Result::dbError(q.lastError());
      lastSql = sql;
    }
    int p = 0;
    for (size_t i = start; i < end; ++i) {
      const DepreciationRow& r = rows[i];
      q.bindValue(p++, r.sifra);
      q.bindValue(p++, r.mesec);
      q.bindValue(p++, kKindDepreciation);
      q.bindValue(p++, r.datumPresmetka);
      q.bindValue(p++, r.konto);
      q.bindValue(p++, r.nomen);
      q.bindValue(p++, r.delEdinica);
      q.bindValue(p++, r.procentAmort.toDouble());
      q.bindValue(p++, r.procentNadPropis.toDouble());
      q.bindValue(p++, QString::fromLatin1(kDepreciationDescription));
      q.bindValue(p++, r.iznos.toDb());
    }
    if (!q.exec()) return Result::dbError(q.lastError());
  }
  return Result::ok();
}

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
    if (Dialect::of(db).isServer()) {
      // On a server the engine sums the movements itself.
    // Their movements before the 28th of the end month, summed by month of
      // the year (0: before it), investment or not, and side.
      {
        QVariantList params;
        const QString bucket = bucketSql(year, &params);
        params << QDate(dates.end.year(), dates.end.month(), 28);
        RowReader rows(db,
                       "SELECT a.amoSifra, " + bucket +
                           ", CASE WHEN a.amoVidPromena = 4 THEN 1 ELSE 0 END, CASE WHEN " +
                           kindCondition("a.amoVidPromena", ValueSide::Base, ValueMode::Card) + " THEN 1 ELSE 0 END, " +
                           Dialect::of(db).sumMoney("a.amoIznos") +
                           " FROM dAmort a WHERE a.amoMesec < ? AND NOT " +
                           kindCondition("a.amoVidPromena", ValueSide::Neither, ValueMode::Card) +
                           " GROUP BY a.amoSifra, 2, 3, 4",
                       params);
        while (rows.next()) {
          auto it = assets.find(rows.value(0).toLongLong());
          if (it == assets.end()) continue;
          const int b = rows.value(1).toInt();
          const bool investment = rows.value(2).toInt() == 1;
          const bool isBase = rows.value(3).toInt() == 1;
          Movement m;
          m.mesec = b == 0 ? QDate(year - 1, 12, 1) : QDate(year, b, 1);
          m.vid = investment ? kKindInvestment : isBase ? 1 : kKindDepreciation;
          m.iznos = Money::fromDb(rows.value(4));
          it->second.movements.push_back(m);
        }
        if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
      }
      // The months of the year that hold depreciation already.
      {
        QVariantList params;
        const QString bucket = bucketSql(year, &params);
        params << QDate(year, 1, 1) << QDate(year + 1, 1, 1);
        RowReader rows(db,
                       "SELECT a.amoSifra, " + bucket +
                           " FROM dAmort a WHERE a.amoVidPromena = 41 AND a.amoMesec >= ? AND a.amoMesec < ? "
                           "GROUP BY a.amoSifra, 2",
                       params);
        while (rows.next()) {
          auto it = assets.find(rows.value(0).toLongLong());
          if (it != assets.end()) it->second.heldMonths.push_back(rows.value(1).toInt());
        }
        if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
      }
    } else {
      // Their movements before the 28th of the end month, summed by month of
      // the year (0: before it), investment or not, and side; and the months
      // of the year that hold depreciation already.  One pass over dAmort.
      struct Buckets {
        Money sum[13][2][2];
        bool any[13][2][2] = {};
      };
      std::unordered_map<qint64, Buckets> buckets;
      buckets.reserve(assets.size() * 2);
      const qint64 before = QDate(dates.end.year(), dates.end.month(), 28).toJulianDay();
      const qint64 yearFrom = QDate(year, 1, 1).toJulianDay(), yearTo = QDate(year + 1, 1, 1).toJulianDay();
      Result scanned = scanMovements(db, [&](const ScannedMovement& m) {
        if (m.day == 0) return;
        auto it = assets.find(m.sifra);
        if (it == assets.end()) return;
        if (m.vid == kKindDepreciation && m.day >= yearFrom && m.day < yearTo) {
          const int month = QDate::fromJulianDay(m.day).month();
          std::vector<int>& held = it->second.heldMonths;
          if (std::find(held.begin(), held.end(), month) == held.end()) held.push_back(month);
        }
        if (m.day >= before) return;
        const ValueSide side = sideOf(m.vid, ValueMode::Card);
        if (side == ValueSide::Neither) return;
        const int b = m.day < yearFrom ? 0 : QDate::fromJulianDay(m.day).month();
        Buckets& k = buckets[m.sifra];
        const int inv = m.vid == kKindInvestment ? 1 : 0, base = side == ValueSide::Base ? 1 : 0;
        k.sum[b][inv][base] += m.iznos;
        k.any[b][inv][base] = true;
      });
      if (!scanned) return scanned;
      for (auto& [sifra, k] : buckets) {
        CalcAsset& a = assets.at(sifra);
        for (int b = 0; b <= 12; ++b)
          for (int inv = 0; inv < 2; ++inv)
            for (int base = 0; base < 2; ++base)
              if (k.any[b][inv][base])
                a.movements.push_back({b == 0 ? QDate(year - 1, 12, 1) : QDate(year, b, 1),
                                       inv ? kKindInvestment : base ? kKindPurchase : kKindDepreciation,
                                       k.sum[b][inv][base]});
      }
    }
    std::vector<DepreciationRow> rows;
    for (const auto& [sifra, a] : assets) {
      if (a.movements.empty()) continue;
      std::vector<DepreciationRow> own = depreciationOf(a, used);
      if (!own.empty()) ++done.assets;
      rows.insert(rows.end(), own.begin(), own.end());
    }
    done.rows = static_cast<int>(rows.size());
    return insertRows(db, rows);
  });
  if (!r) return r;
  return ResultOf<CalcDone>::okWith(done);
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
    QSqlQuery del(db);
    if (Result e = run(del, "DELETE FROM dAmort WHERE amoVidPromena = 41 AND amoMesec >= ? AND amoMesec <= ?",
                       {from, to}, kTitleGreskaBrisenje);
        !e)
      return e;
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
    if (j.lines.empty())
      return Result::refused(QString::fromLatin1(kMsgNothingToPost)).because(DepreciationRefusal::NothingToPost);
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

}  // namespace dx::assets
