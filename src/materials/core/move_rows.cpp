#include "materials/core/move_rows.h"

#include <QSqlQuery>
#include <algorithm>
#include <utility>

#include "common/core/db/db.h"
#include "common/core/db/kept.h"
#include "common/core/value.h"
#include "materials/core/journal_number.h"
#include "materials/core/stock_left.h"

namespace dx::materials {

ResultOf<int> highestLine(const QSqlDatabase& db, int store, int kind, const QString& broj) {
  QSqlError e;
  KeptQuery q = runKept(db, QStringLiteral("SELECT MAX(matStavka) FROM dMater WHERE ") + kSideWhere,
                        {store, kind, broj}, &e);
  if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
  return ResultOf<int>::okWith(q->next() ? q->value(0).toInt() : 0);
}

ResultOf<bool> sideHasRows(const QSqlDatabase& db, int store, int kind, const QString& broj) {
  QSqlError e;
  KeptQuery q = runKept(db, QStringLiteral("SELECT 1 FROM dMater WHERE ") + kSideWhere + " LIMIT 1",
                        {store, kind, broj}, &e);
  if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
  return ResultOf<bool>::okWith(q->next());
}

ResultOf<SideSums> sideSums(const QSqlDatabase& db, int store, int kind, const QString& broj) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     QStringLiteral("SELECT matStavka, matDatum, matKolicina, matFaktCena FROM dMater WHERE ") +
                         kSideWhere + " ORDER BY matStavka DESC",
                     {store, kind, broj}, kTitleGreskaCitanje);
      !r)
    return r;
  SideSums sums;
  while (q.next()) {
    if (sums.lines++ == 0) {
      sums.highestLine = q.value(0).toInt();
      sums.datum = value::dateFromDb(q.value(1));
    }
    sums.total += Money::fromDb(q.value(3)).times(q.value(2).toDouble());
  }
  return ResultOf<SideSums>::okWith(sums);
}

void addDate(std::vector<QDate>& dates, const QDate& d) {
  if (d.isValid() && std::find(dates.begin(), dates.end(), d) == dates.end()) dates.push_back(d);
}

ResultOf<std::vector<QDate>> rowDates(const QSqlDatabase& db, const QString& where, const QVariantList& values) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT DISTINCT matDatum FROM dMater WHERE " + where, values, kTitleGreskaCitanje); !r)
    return r;
  std::vector<QDate> dates;
  while (q.next()) addDate(dates, value::dateFromDb(q.value(0)));
  return ResultOf<std::vector<QDate>>::okWith(std::move(dates));
}

std::vector<doc::LinesPlace> sidePlaces(const std::vector<Side>& sides, const QString& broj,
                                        const QStringList& shared) {
  const QStringList key{"matMagacin", "matVidDok", "matBrojDok"};
  std::vector<doc::LinesPlace> places;
  for (const Side& s : sides) places.push_back({"dMater", key, {s.store, s.kind, broj}, "matStavka", shared});
  return places;
}

ResultOf<doc::AsRead> afterLineSave(const QSqlDatabase& db, const doc::AsRead& read,
                                    const std::vector<doc::LinesPlace>& places) {
  if (!read.parts.empty() && read.whole()) return ResultOf<doc::AsRead>::okWith(read);
  return doc::readAsRead(db, places);
}

bool namesStore(qint64 kind, qint64 paketi) {
  // The giving and the receiving kind of each move.
  static constexpr std::pair<qint64, qint64> kMoves[] = {{45, 5}, {55, 15}, {56, 16}, {44, 4}, {46, 6}, {48, 8}};
  for (const auto& [giving, receiving] : kMoves)
    if ((kind == giving || kind == receiving) && (paketi == giving || paketi == receiving)) return true;
  return false;
}

MaterLine movedRow(const MovedRow& r) {
  MaterLine m;
  m.matMagacin = r.store;
  m.matVidDok = r.kind;
  m.matBrojDok = r.broj;
  m.matStavka = r.stavka;
  m.matDatum = m.matDospeva = m.matOrgDatum = r.datum;
  m.matPartner = r.partner;
  m.matPatnik = 0;
  m.matVidNalog = " ";
  m.matBrojNalog = r.brojNalog;
  m.matOrgDokum = " ";
  m.matZabeleska = " ";
  m.matArtikal = r.artikal;
  m.matEdm = r.edm;
  m.matKolicina = r.kolicina;
  m.matPaketi = r.paketi;
  m.matGrupa = r.grupa;
  m.matFaktCena = r.cena;
  m.matTarifa = r.tarifa;
  m.matProcent = r.procent;
  m.matDeviza = "MKD";
  m.matProfCentar = " ";
  return m;
}

Result checkLockedAs(const QSqlDatabase& db, const std::vector<QDate>& dates, const MoveRefusals& how) {
  Result r = checkLocks(db, dates);
  if (r.isRefused()) return Result::refused(r.message()).shownAs(how.lockedIcon).because(how.locked);
  return r;
}

Result checkStockLeftAs(const StockLeft& left, const QSqlDatabase& db, const MoveRefusals& how) {
  Result r = left.check(db);
  if (r.isRefused()) r.because(how.noStock);
  return r;
}

Result checkKindPosted(const QSqlDatabase& db, const QString& broj, int kind, const QString& profil,
                       const MoveRefusals& how) {
  const ResultOf<QString> vid = journalKindOf(db, kind);
  if (!vid) return vid;
  const ResultOf<bool> posted = isPosted(db, broj, vid.value, kind, profil);
  if (!posted) return posted;
  if (posted.value)
    return Result::refused(postedMessage()).shownAs(MsgIcon::Information).because(how.posted);
  return Result::ok();
}

Result deleteLineRows(const QSqlDatabase& db, const RowsWhere& line, const RowsWhere& withIt,
                      const MoveRefusals& how) {
  const ResultOf<std::vector<QDate>> lineDates = rowDates(db, line.where, line.values);
  if (!lineDates) return lineDates;
  if (how.notFound && lineDates.value.empty())
    return Result::refused(kMsgLineNotFound).shownAs(MsgIcon::Information).because(how.notFound);
  const ResultOf<std::vector<QDate>> withDates = rowDates(db, withIt.where, withIt.values);
  if (!withDates) return withDates;
  std::vector<QDate> dates = lineDates.value;
  for (const QDate& d : withDates.value) addDate(dates, d);
  if (Result c = checkLockedAs(db, dates, how); !c) return c;
  StockLeft goods;
  if (Result c = goods.deleting(db, line.where, line.values); !c) return c.underTitle(kTitleGreskaBrisenje);
  if (Result c = goods.deleting(db, withIt.where, withIt.values); !c) return c.underTitle(kTitleGreskaBrisenje);
  if (Result c = checkStockLeftAs(goods, db, how); !c) return c;
  QSqlQuery q(db);
  if (Result c = run(q, "DELETE FROM dMater WHERE " + line.where, line.values, kTitleGreskaBrisenje); !c) return c;
  if (Result c = run(q, "DELETE FROM dMater WHERE " + withIt.where, withIt.values, kTitleGreskaBrisenje); !c)
    return c;
  return Result::ok();
}

ResultOf<int> deleteWithOtherSides(const QSqlDatabase& db, int store, int kind, const QString& broj,
                                   const ListedDelete& d) {
  const QString listed = QStringLiteral("SELECT DISTINCT matDatum, matPartner, matPaketi FROM dMater WHERE ") + kSideWhere;
  QSqlQuery q(db);
  if (Result c = run(q, listed, {store, kind, broj}, kTitleGreskaCitanje); !c) return c;
  std::vector<QDate> dates;
  std::vector<std::pair<qint64, int>> others;
  bool any = false;
  while (q.next()) {
    any = true;
    addDate(dates, value::dateFromDb(q.value(0)));
    const std::pair<qint64, int> o{q.value(1).toLongLong(), q.value(2).toInt()};
    if (d.isOtherSide(o.second) && std::find(others.begin(), others.end(), o) == others.end()) others.push_back(o);
  }
  if (!any) return Result::refused(d.missingText).because(d.how.notFound);
  if (Result c = d.checkPosted(); !c) return c;
  const QString otherWhere =
      "matMagacin = ? AND matVidDok = ? AND matBrojDok = ? AND matPartner = ? AND matPaketi = ?";
  for (const auto& [otherStore, otherKind] : others) {
    const ResultOf<std::vector<QDate>> od = rowDates(db, otherWhere, {otherStore, otherKind, broj, store, kind});
    if (!od) return od;
    for (const QDate& day : od.value) addDate(dates, day);
  }
  if (Result c = checkLockedAs(db, dates, d.how); !c) return c;
  // Every side goes: the goods a receiving side took may have gone on since.
  const auto titled = [&](Result c) { return d.deleteTitle.isEmpty() ? c : std::move(c).underTitle(d.deleteTitle); };
  const QString writeTitle = d.deleteTitle.isEmpty() ? QString(kTitleGreskaZapisuvanje) : d.deleteTitle;
  StockLeft goods;
  if (Result c = goods.deleting(db, kSideWhere, {store, kind, broj}); !c) return titled(c);
  for (const auto& [otherStore, otherKind] : others)
    if (Result c = goods.deleting(db, otherWhere, {otherStore, otherKind, broj, store, kind}); !c) return titled(c);
  if (Result c = checkStockLeftAs(goods, db, d.how); !c) return c;
  int deleted = 0;
  QSqlQuery del(db);
  if (Result c = run(del, QStringLiteral("DELETE FROM dMater WHERE ") + kSideWhere, {store, kind, broj}, writeTitle);
      !c)
    return c;
  deleted += del.numRowsAffected();
  for (const auto& [otherStore, otherKind] : others) {
    QSqlQuery o(db);
    if (Result c = run(o, "DELETE FROM dMater WHERE " + otherWhere, {otherStore, otherKind, broj, store, kind},
                       writeTitle);
        !c)
      return c;
    deleted += o.numRowsAffected();
  }
  return ResultOf<int>::okWith(deleted);
}

}  // namespace dx::materials
