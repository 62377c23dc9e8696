#include "materials/core/purchase_recalc.h"

#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "access/core/locks.h"
#include "common/core/closing_text.h"
#include "common/core/db/bulk_update.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/kept.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"
#include "materials/core/journal_number.h"
#include "materials/core/receipt.h"
#include "materials/core/stock_price.h"

namespace dx::materials {

namespace {

constexpr int kVidFakt = 41;
constexpr int kVidSmetka = 47;

bool rewrittenKind(int kind) { return kind == kVidFakt || kind == kVidSmetka; }

struct DocId {
  int vid = 0;
  QString broj;
  bool operator<(const DocId& o) const { return vid != o.vid ? vid < o.vid : broj < o.broj; }
};

// The new prices by row identity: (row, price); the lines' dependent
// costs go to 0 with them.
Result writePrices(const QSqlDatabase& db, const std::vector<std::pair<qint64, Money>>& updates) {
  std::vector<QVariantList> rows;
  rows.reserve(updates.size());
  for (const auto& [id, price] : updates) rows.push_back({id, price.toDb(), 0});
  return updateRows(db, {"dMater", {Dialect::rowId()}, {"matFaktCena", "matZavTros"}}, rows);
}

QString docName(const DocId& d) { return QString::number(d.vid) + " " + d.broj; }

// One line of an article's history.
struct HistoryRow {
  qint64 rowid = 0;
  QDate datum;
  int vid = 0;
  QString broj;
  qint64 stavka = 0;
  double kolicina = 0;
  Money faktCena, zavTros, rabatIzn;
  QVariant storedCena, storedZavTros;  // as the columns hold them
};

}  // namespace

QString RecalcOutcome::message() const {
  const bool allHeld = rewritten == 0 && linesLeft == 0 && unchanged > 0;
  const ClosingTexts texts{BulkRun::PurchasePriceRecalc, kMsgRecalcDone, kMsgRecalcSome, kMsgRecalcNone,
                           allHeld ? kMsgRecalcUnchanged : kMsgRecalcNothing, kMsgRecalcLeftOut};
  const QString held = unchanged > 0 && !allHeld ? QString::fromLatin1(kMsgRecalcHeld).arg(unchanged) : QString();
  return closingText(texts, rewritten, leftOut, held, linesLeft);
}

ResultOf<RecalcOutcome> recalculatePurchasePrices(const QSqlDatabase& db, const RecalcFilter& f,
                                                  const RightsRow& rights, const QString& profil,
                                                  const RecalcProgress& progress, Progress& bar) {
  if (rights.level("dozSostojbaMat") < kRecalcLevel)
    return Result::refused(QString::fromLatin1(kMsgRecalcNoRight)).shownAs(MsgIcon::Critical);
  if (!f.od.isValid()) return Result::refused(QString::fromLatin1(kMsgPogresenPocetenDatum));
  if (!f.doo.isValid()) return Result::refused(QString::fromLatin1(kMsgPogresenKraenDatum));

  RecalcOutcome out;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    const ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db, kTitleGreskaZapisuvanje);
    if (!locks) return locks;

    // The documents of the period, and whether each may be changed.
    std::map<DocId, bool> kept;  // true: left as stored
    {
      QSqlQuery q(db);
      q.setForwardOnly(true);
      if (Result rr = run(q,
                          "SELECT DISTINCT matVidDok, matBrojDok FROM dMater WHERE matMagacin = ? AND matVidDok IN "
                          "(41, 47) AND matDatum >= ? AND matDatum <= ?",
                          {f.magacin, value::dateToDb(f.od), value::dateToDb(f.doo)});
          !rr)
        return rr;
      std::vector<DocId> docs;
      while (q.next()) docs.push_back({q.value(0).toInt(), q.value(1).toString()});
      std::map<int, QString> journalKinds;
      for (const DocId& d : docs) {
        if (!journalKinds.count(d.vid)) {
          const ResultOf<QString> k = journalKindOf(db, d.vid);
          if (!k) return k;
          journalKinds[d.vid] = k.value;
        }
        const ResultOf<bool> posted = isPosted(db, d.broj, journalKinds[d.vid], d.vid, profil);
        if (!posted) return posted;
        kept[d] = posted.value;
      }
    }

    // The articles with lines to rewrite, counted for the bar.
    {
      QSqlQuery q(db);
      q.setForwardOnly(true);
      if (Result rr = run(q,
                          "SELECT COUNT(DISTINCT matArtikal) FROM dMater WHERE matMagacin = ? AND matVidDok IN "
                          "(41, 47) AND matDatum >= ? AND matDatum <= ?",
                          {f.magacin, value::dateToDb(f.od), value::dateToDb(f.doo)});
          !rr)
        return rr;
      bar.begin(QString::fromLatin1(kStepRecalc), q.next() ? q.value(0).toLongLong() : 0);
    }
    qint64 articlesDone = 0;

    // One read of the history of every article with lines to rewrite, in
    // article, date, kind and number order; each article is walked when its
    // last row was read.  The new prices are written after the read, many
    // lines to a statement.
    const Dialect& d = Dialect::of(db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (Result rr = run(q,
                        "SELECT " + Dialect::rowId() +
                            ", matArtikal, matDatum, matVidDok, matBrojDok, matKolicina, matFaktCena, matZavTros, "
                            "matRabatIzn "
                            "FROM dMater WHERE matMagacin = ? AND matDatum IS NOT NULL AND matDatum <= ? AND " +
                            d.foldedKey("matArtikal") + " IN (SELECT " + d.foldedKey("matArtikal") +
                            " FROM dMater WHERE matMagacin = ? AND matVidDok IN (41, 47) AND matDatum >= ? AND "
                            "matDatum <= ?) ORDER BY " +
                            d.orderKey("matArtikal") + ", matDatum, matVidDok, matBrojDok, matStavka",
                        {f.magacin, value::dateToDb(f.doo), f.magacin, value::dateToDb(f.od), value::dateToDb(f.doo)});
        !rr)
      return rr;
    const schema::ColType priceType = schema::columnType("dMater", "matFaktCena");
    const schema::ColType costType = schema::columnType("dMater", "matZavTros");
    std::set<DocId> named;
    std::vector<std::pair<qint64, Money>> updates;
    std::vector<HistoryRow> rows;
    QString artikal;
    // The walk of one article's history, day by day: the incoming lines of
    // the day count first (the order puts kinds below 40 first), then the
    // day's price is taken, then the day's issues count, the rewritten ones
    // at their new price.
    auto walkArticle = [&] {
      StockWalk walk{AverageRule::recalculation()};
      size_t i = 0;
      while (i < rows.size()) {
        const QDate day = rows[i].datum;
        size_t end = i;
        while (end < rows.size() && rows[end].datum == day) ++end;
        size_t k = i;
        for (; k < end && isInKind(rows[k].vid); ++k)
          walk.add(rows[k].vid, rows[k].kolicina, rows[k].faktCena, rows[k].zavTros, rows[k].rabatIzn);
        std::optional<Money> dayPrice;
        for (; k < end; ++k) {
          HistoryRow& row = rows[k];
          if (!rewrittenKind(row.vid) || day < f.od || day > f.doo) continue;
          const auto doc = kept.find(DocId{row.vid, row.broj});
          if ((doc != kept.end() && doc->second) || locks.value.isLocked(day)) {
            if (named.insert(DocId{row.vid, row.broj}).second) out.leftOut << docName(DocId{row.vid, row.broj});
            ++out.linesLeft;
            continue;
          }
          if (!dayPrice) dayPrice = walk.result().cena;
          // A line that holds the price and no dependent cost is no change.
          const bool held = value::sameStored(priceType, row.storedCena, dayPrice->toDb()) &&
                            value::sameStored(costType, row.storedZavTros, Money().toDb());
          row.faktCena = *dayPrice;
          if (held) {
            ++out.unchanged;
          } else {
            updates.emplace_back(row.rowid, *dayPrice);
            ++out.rewritten;
          }
          out.artikal = artikal;
          out.cena = *dayPrice;
          if (progress) progress(artikal, *dayPrice);
        }
        for (k = i; k < end; ++k)
          if (!isInKind(rows[k].vid))
            walk.add(rows[k].vid, rows[k].kolicina, rows[k].faktCena, rows[k].zavTros, rows[k].rabatIzn);
        i = end;
      }
      rows.clear();
    };
    while (q.next()) {
      const QString art = q.value(1).toString();
      if (!rows.empty() && art.compare(artikal, Qt::CaseInsensitive) != 0) {
        walkArticle();
        // Stopped: the one transaction rolls back, nothing is rewritten.
        if (!bar.at(++articlesDone)) return stoppedNothingWritten();
      }
      artikal = art;
      rows.push_back({q.value(0).toLongLong(), value::dateFromDb(q.value(2)), q.value(3).toInt(),
                      q.value(4).toString(), 0, q.value(5).toDouble(), Money::fromDb(q.value(6)),
                      Money::fromDb(q.value(7)), Money::fromDb(q.value(8)), q.value(6), q.value(7)});
    }
    if (q.lastError().isValid()) return Result::dbError(q.lastError());
    walkArticle();
    if (!bar.at(++articlesDone)) return stoppedNothingWritten();
    return writePrices(db, updates);
  });
  if (!r) return r;
  return ResultOf<RecalcOutcome>::okWith(std::move(out));
}

}  // namespace dx::materials
