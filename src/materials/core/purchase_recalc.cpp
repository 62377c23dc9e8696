#include "materials/core/purchase_recalc.h"

#include <QSqlQuery>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "access/core/locks.h"
#include "common/core/db/db.h"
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

QString docName(const DocId& d) { return QString::number(d.vid) + " " + d.broj; }

// One line of an article's history.
struct HistoryRow {
  QDate datum;
  int vid = 0;
  QString broj;
  qint64 stavka = 0;
  double kolicina = 0;
  Money faktCena, zavTros, rabatIzn;
};

}  // namespace

QString RecalcOutcome::message() const {
  if (leftOut.isEmpty()) return QString::fromLatin1(kMsgRecalcDone);
  return QString::fromLatin1(kMsgRecalcDone) + "\n" + QString::fromLatin1(kMsgRecalcLeftOut) + "\n" +
         leftOut.join(", ");
}

ResultOf<RecalcOutcome> recalculatePurchasePrices(const QSqlDatabase& db, const RecalcFilter& f,
                                                  const RightsRow& rights, const QString& profil,
                                                  const RecalcProgress& progress) {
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

    // The articles with lines to rewrite, each with its last such day.
    std::vector<std::pair<QString, QDate>> articles;
    {
      QSqlQuery q(db);
      q.setForwardOnly(true);
      if (Result rr = run(q,
                          "SELECT matArtikal, MAX(matDatum) FROM dMater WHERE matMagacin = ? AND matVidDok IN "
                          "(41, 47) AND matDatum >= ? AND matDatum <= ? GROUP BY matArtikal ORDER BY matArtikal",
                          {f.magacin, value::dateToDb(f.od), value::dateToDb(f.doo)});
          !rr)
        return rr;
      while (q.next()) articles.emplace_back(q.value(0).toString(), value::dateFromDb(q.value(1)));
    }

    std::set<DocId> named;
    const QString history =
        "SELECT matDatum, matVidDok, matBrojDok, matStavka, matKolicina, matFaktCena, matZavTros, matRabatIzn "
        "FROM dMater WHERE matArtikal = ? AND matMagacin = ? AND matDatum IS NOT NULL AND matDatum <= ? "
        "ORDER BY matDatum, matVidDok, matBrojDok, matStavka";
    const QString update =
        "UPDATE dMater SET matFaktCena = ?, matZavTros = ? WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ? "
        "AND matStavka = ?";
    for (const auto& [artikal, lastDay] : articles) {
      std::vector<HistoryRow> rows;
      {
        QSqlError e;
        KeptQuery q = runKept(db, history, {artikal, f.magacin, value::dateToDb(lastDay)}, &e);
        if (e.isValid()) return Result::dbError(e);
        while (q->next())
          rows.push_back({value::dateFromDb(q->value(0)), q->value(1).toInt(), q->value(2).toString(),
                          q->value(3).toLongLong(), q->value(4).toDouble(), Money::fromDb(q->value(5)),
                          Money::fromDb(q->value(6)), Money::fromDb(q->value(7))});
        if (q->lastError().isValid()) return Result::dbError(q->lastError());
      }
      StockWalk walk{AverageRule::recalculation()};
      // Day by day: the incoming lines of the day count first (the order
      // puts kinds below 40 first), then the day's price is taken, then
      // the day's issues count, the rewritten ones at their new price.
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
          if (rewrittenKind(row.vid) && day >= f.od && day <= f.doo) {
            const DocId doc{row.vid, row.broj};
            const bool leave = kept[doc] || locks.value.isLocked(day);
            if (leave) {
              if (named.insert(doc).second) out.leftOut << docName(doc);
            } else {
              if (!dayPrice) dayPrice = walk.result().cena;
              row.faktCena = *dayPrice;
              QSqlError e;
              runKept(db, update,
                      {row.faktCena.toDb(), Money().toDb(), f.magacin, row.vid, row.broj, row.stavka}, &e);
              if (e.isValid()) return Result::dbError(e);
              ++out.rewritten;
              out.artikal = artikal;
              out.cena = *dayPrice;
              if (progress) progress(artikal, *dayPrice);
            }
          }
        }
        for (k = i; k < end; ++k)
          if (!isInKind(rows[k].vid))
            walk.add(rows[k].vid, rows[k].kolicina, rows[k].faktCena, rows[k].zavTros, rows[k].rabatIzn);
        i = end;
      }
    }
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<RecalcOutcome>::okWith(std::move(out));
}

}  // namespace dx::materials
