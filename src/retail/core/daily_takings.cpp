#include "retail/core/daily_takings.h"

#include <QSqlQuery>

#include "access/core/locks.h"
#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"

namespace dx::retail {

namespace {
using materials::WriteRefusal;

Result refusedBox(const char* text, const QString& typed, const char* box) {
  return Result::refused(QString(text).arg(typed), box).shownAs(MsgIcon::Question).because(WriteRefusal::BadValue);
}
}  // namespace

bool isTakingsKind(qint64 vid) { return vid == kTakingsCash || vid == kTakingsCards; }

QString reportNumber(const QString& typed) { return typed.trimmed().toUpper(); }

materials::MaterLine takingsRow(const TakingsEntry& e) {
  materials::MaterLine l;
  l.matMagacin = e.magacin;
  l.matVidDok = e.vid;
  l.matBrojDok = reportNumber(e.broj);
  l.matStavka = e.stavka;
  l.matDatum = l.matDospeva = l.matOrgDatum = e.datum;
  l.matPartner = 1;
  l.matVidNalog = " ";
  l.matBrojNalog = 1;
  l.matOrgDokum = l.matBrojDok;
  l.matZabeleska = " ";
  l.matArtikal = kTakingsArticle;
  l.matEdm = " ";
  l.matKolicina = 1;
  l.matPaketi = 0;
  l.matGrupa = 1;
  l.matProdazna = e.iznos;
  l.matDanok = e.ddv;
  l.matTarifa = e.tarifa;
  l.matProcent = e.procent;
  l.matDeviza = "MKD";
  l.matDevKurs = 0;
  l.matPatnik = 0;
  l.matProfCentar = "  ";
  return l;
}

Money shownVat(qint64 tarifa, Money iznos) {
  // The report's own figures, cut: not 18/118 and 5/105 of the amount.
  if (tarifa == 1) return iznos.times(0.15254);
  if (tarifa == 2) return iznos.times(0.047619);
  return Money();
}

ResultOf<TakingsEntry> readTakings(const TakingsTexts& t) {
  TakingsEntry e;
  auto whole = [](const QString& s) { return value::readWhole(s.trimmed().isEmpty() ? "0" : s); };
  const auto mag = whole(t.magacin), vid = whole(t.vid), stavka = whole(t.stavka), tarifa = whole(t.tarifa);
  if (!mag || *mag <= 0) return refusedBox(kMsgBadStore, t.magacin, "txtSifMag");
  if (!vid || !isTakingsKind(*vid))
    return Result::refused(kMsgTakingsKinds, "txtVidDok")
        .shownAs(MsgIcon::Information, kTitleTakingsKinds)
        .because(WriteRefusal::BadValue);
  if (!stavka || *stavka < 1) return refusedBox(kMsgBadLine, t.stavka, "txtStavka");
  if (!tarifa) return refusedBox(kMsgBadTariff, t.tarifa, "txtTarifa");
  e.datum = value::readDate(t.datum);
  if (!e.datum.isValid()) return refusedBox(kMsgBadDate, t.datum, "txtDatum");
  const auto iznos = Money::parse(t.iznos.trimmed().isEmpty() ? "0" : t.iznos);
  if (!iznos || iznos->isOverflow()) return refusedBox(kMsgBadAmount, t.iznos, "txtIznos");
  const auto ddv = Money::parse(t.ddv.trimmed().isEmpty() ? "0" : t.ddv);
  if (!ddv || ddv->isOverflow()) return refusedBox(kMsgBadVat, t.ddv, "txtDDVmkd");
  const auto procent = value::readNumber(t.procent.trimmed().isEmpty() ? "0" : t.procent);
  e.magacin = int(*mag);
  e.vid = int(*vid);
  e.stavka = int(*stavka);
  e.tarifa = *tarifa;
  e.procent = procent.value_or(0);
  e.broj = reportNumber(t.broj);
  e.iznos = *iznos;
  e.ddv = *ddv;
  return ResultOf<TakingsEntry>::okWith(e);
}

ResultOf<int> saveTakings(const QSqlDatabase& db, const RightsRow& rights, const TakingsEntry& e) {
  if (Result r = materials::checkDocRight(rights, kTakingsRights, 2); !r) return r;
  if (!isTakingsKind(e.vid))
    return Result::refused(kMsgTakingsKinds, "txtVidDok")
        .shownAs(MsgIcon::Information, kTitleTakingsKinds)
        .because(WriteRefusal::BadValue);
  if (reportNumber(e.broj).isEmpty())
    return Result::refused(kMsgNoReportNumber, "txtOrgDokum").because(WriteRefusal::BadValue);
  if (e.iznos.isZero() || e.iznos.isOverflow() || e.ddv.isOverflow())
    return Result::refused("Molam vnesete dneven pazar", "txtIznos")
        .shownAs(MsgIcon::Critical, "POGRESEN  IZNOS")
        .because(WriteRefusal::BadValue);
  if (!value::dateInRange(e.datum)) return refusedBox(kMsgBadDate, value::date(e.datum), "txtDatum");
  int stavka = e.stavka;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result c = materials::checkLocks(db, {e.datum}); !c) return c;
    // The shop as stored now (another station may have deleted it since the
    // window looked it up), and the article every report line names.
    CodeCheck codes;
    codes.need(codelists::kStores, e.magacin, "txtSifMag");
    codes.need(codelists::kArticles, QString::fromLatin1(kTakingsArticle));
    if (Result c = codes.run(db); !c) return c;
    materials::MaterLine row = takingsRow(e);
    QSqlQuery q(db);
    if (Result c = run(q,
                       "SELECT COUNT(*) FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ? "
                       "AND matStavka = ?",
                       {row.matMagacin, row.matVidDok, row.matBrojDok, row.matStavka}, kTitleGreskaCitanje);
        !c)
      return c;
    if (q.next() && q.value(0).toLongLong() > 0) {
      // Taken meanwhile: the next line of the store and kind.
      if (Result c = run(q, "SELECT MAX(matStavka) FROM dMater WHERE matMagacin = ? AND matVidDok = ?",
                         {row.matMagacin, row.matVidDok}, kTitleGreskaCitanje);
          !c)
        return c;
      row.matStavka = (q.next() ? q.value(0).toInt() : 0) + 1;
    }
    stavka = row.matStavka;
    return materials::insertLine(db, row);
  });
  return ResultOf<int>(std::move(r), stavka);
}

ResultOf<EarlierReports> earlierReports(const QSqlDatabase& db, int magacin, int vid) {
  EarlierReports out;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  // The latest date first; among one date's rows the highest line.
  if (Result r = run(q,
                     "SELECT matDatum, matStavka, matOrgDokum FROM dMater WHERE matMagacin = ? AND matVidDok = ? "
                     "ORDER BY matDatum DESC, matStavka DESC LIMIT 1",
                     {magacin, vid}, kTitleGreskaCitanje);
      !r)
    return r;
  if (!q.next()) return ResultOf<EarlierReports>::okWith(out);
  out.any = true;
  out.datum = value::dateFromDb(q.value(0));
  out.stavka = q.value(1).toInt();
  out.broj = q.value(2).toString();
  const Dialect& d = Dialect::company();
  if (Result r = run(q,
                     "SELECT " + d.sumMoney("COALESCE(matProdazna, 0)") + ", " + d.sumMoney("COALESCE(matDanok, 0)") +
                         " FROM dMater WHERE matMagacin = ? AND matVidDok = ?",
                     {magacin, vid}, kTitleGreskaCitanje);
      !r)
    return r;
  if (q.next()) {
    out.iznos = Money::fromDb(q.value(0));
    out.ddv = Money::fromDb(q.value(1));
  }
  return ResultOf<EarlierReports>::okWith(out);
}

doc::DocumentDef takingsDocumentDef() {
  doc::DocumentDef def;
  def.table = "dMater";
  def.keyColumns = {"matMagacin", "matVidDok"};
  def.noticeKeyColumns = {"matMagacin", "matVidDok", "matBrojDok"};
  def.lineColumn = "matStavka";
  def.lineColumns = {"matBrojDok", "matDatum", "matOrgDatum", "matTarifa", "matProcent", "matOrgDokum",
                     "matProdazna", "matDanok"};
  def.totals = {{"iznos", "matProdazna", {}}, {"ddv", "matDanok", {}}};
  def.order = doc::LineOrder::NewestFirst;
  return def;
}

QVariantMap takingsKey(int magacin, int vid) { return {{"matMagacin", magacin}, {"matVidDok", vid}}; }

materials::SqlQuery takingsListQuery(int magacin, int vid, TakingsOrder order, const QString* onlyNumber) {
  materials::SqlQuery q;
  q.sql =
      "SELECT matStavka, matOrgDatum, matTarifa, matProcent, matOrgDokum, matProdazna, matDanok FROM dMater "
      "WHERE matMagacin = ? AND matVidDok = ?";
  q.values << magacin << vid;
  if (onlyNumber) {
    q.sql += " AND matBrojDok = ?";
    q.values << *onlyNumber;
  }
  q.sql += order == TakingsOrder::NewestFirst ? " ORDER BY matDatum DESC, matStavka DESC" : " ORDER BY matStavka DESC";
  return q;
}

}  // namespace dx::retail
