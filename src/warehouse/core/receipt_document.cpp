#include "warehouse/core/receipt_document.h"

#include <QSqlQuery>
#include <algorithm>
#include <vector>

#include "access/core/locks.h"
#include "common/core/db/db.h"
#include "common/core/value.h"

namespace dx::warehouse {

namespace {

const char* actionWords(DocAction a) {
  switch (a) {
    case DocAction::Review: return "pregled na";
    case DocAction::Add: return "vnesuvanje";
    case DocAction::Change: return "promena na";
    case DocAction::Delete: return "brisenje na";
  }
  return "";
}

QDate dateOf(const doc::Line& l) { return value::dateFromDb(l.value("magDatum")); }

Result beforeWrite(doc::SaveContext& ctx, const WarehouseRules& rules) {
  const doc::Document& d = ctx.document();
  const int vid = ctx.head("magVidDok").toInt();
  const QString broj = ctx.head("magBrojDok").toString();
  std::vector<QDate> dates;
  std::vector<const doc::Line*> written;
  DocAction need = DocAction::Review;
  const std::vector<doc::Line> removed = d.removedLines();
  if (!removed.empty()) need = DocAction::Delete;
  bool adds = false;
  for (int i = 0; i < d.lineCount(); ++i) {
    switch (d.lineState(i)) {
      case doc::LineState::Added:
        need = std::max(need, DocAction::Add);
        adds = true;
        dates.push_back(dateOf(d.line(i)));
        written.push_back(&d.line(i));
        break;
      case doc::LineState::Changed:
        need = std::max(need, DocAction::Change);
        dates.push_back(dateOf(d.storedLine(i)));
        dates.push_back(dateOf(d.line(i)));
        written.push_back(&d.line(i));
        break;
      case doc::LineState::Stored:
        break;
    }
  }
  for (const doc::Line& l : removed) dates.push_back(dateOf(l));
  if (need == DocAction::Review) return Result::ok();
  if (Result r = checkRight(rules.rights, vid, need); !r) return r.because(WriteRefusal::NoRight);
  if (broj.trimmed().isEmpty())
    return Result::refused(kMsgNoNumber).shownAs(MsgIcon::Critical, kTitleNoNumber).because(WriteRefusal::BadNumber);
  for (const doc::Line* l : written) {
    const double q = l->value("magKolicina").toDouble();
    if (!(q > 0) || q > 1e12)
      return Result::refused(kMsgNoQuantity).shownAs(MsgIcon::Critical, kTitleNoQuantity).because(WriteRefusal::BadValue);
    if (!dateOf(*l).isValid())
      return Result::refused("Molam vnesete datum na dokumentot !").because(WriteRefusal::BadValue);
  }
  ResultOf<access::LockedMonths> locks = access::LockedMonths::read(ctx.db());
  if (!locks) return locks;
  for (const QDate& date : dates)
    if (locks.value.isLocked(date))
      return Result::refused(kMsgPeriodLocked).shownAs(MsgIcon::Information).because(WriteRefusal::Locked);
  if (adds && !d.isStored()) {
    // Opened as a new document: another station may have written under its
    // number meanwhile.
    QSqlQuery q(ctx.db());
    if (Result r = run(q, "SELECT 1 FROM dMagac WHERE magMagacin = ? AND magVidDok = ? AND magBrojDok = ? LIMIT 1",
                       {ctx.head("magMagacin"), vid, broj});
        !r)
      return r;
    if (q.next())
      return Result::refused(QString(kMsgNumberTaken).arg(broj))
          .shownAs(MsgIcon::Information)
          .because(WriteRefusal::NumberTaken);
  }
  return Result::ok();
}

}  // namespace

QString rightsFieldOf(int vidDok) { return vidDok >= 40 ? QStringLiteral("dozFakturiMag") : QStringLiteral("dozPriemMag"); }

QString rightsRefusal(int vidDok, DocAction a) {
  return QString("So taa lozinka nemate pravo na %1 %2!")
      .arg(QString::fromLatin1(actionWords(a)), vidDok >= 40 ? "Izlez od Magacin" : "Priem vo Magacin");
}

Result checkRight(const RightsRow& rights, int vidDok, DocAction a) {
  if (rights.level(rightsFieldOf(vidDok)) >= static_cast<int>(a)) return Result::ok();
  return Result::refused(rightsRefusal(vidDok, a)).shownAs(MsgIcon::Information);
}

doc::DocumentDef warehouseDocumentDef(std::shared_ptr<WarehouseRules> rules) {
  doc::DocumentDef def;
  def.table = "dMagac";
  def.keyColumns = {"magMagacin", "magVidDok", "magBrojDok"};
  def.lineColumn = "magStavka";
  def.lineColumns = {"magDatum",   "magDospeva",  "magPartner",  "magOrgDatum",   "magOrgDokum",
                     "magZabeleska", "magArtikal", "magEdm",     "magKolicina",   "magPaketi",
                     "magGrupa",   "magFaktCena", "magProdazna", "magDanok",      "magTarifa",
                     "magProcent", "magRabatIzn", "magRabatProc", "magPatnik",    "magProfCentar"};
  def.order = doc::LineOrder::NewestFirst;
  def.sharedColumns = {"magPartner", "magDatum", "magDospeva", "magOrgDokum"};
  def.beforeWrite = [rules](doc::SaveContext& ctx) { return beforeWrite(ctx, *rules); };
  return def;
}

QVariantMap warehouseKey(int magacin, int vidDok, const QString& broj) {
  return {{"magMagacin", magacin}, {"magVidDok", vidDok}, {"magBrojDok", broj}};
}

void fillReceiptRow(doc::Line& l, const ReceiptLine& r) {
  l.set("magStavka", r.stavka);
  l.set("magDatum", value::dateToDb(r.datum));
  l.set("magDospeva", value::dateToDb(r.dospeva));
  l.set("magPartner", r.partner);
  l.set("magOrgDatum", value::dateToDb(r.orgDatum));
  l.set("magOrgDokum", r.orgDokum);
  l.set("magZabeleska", r.zabeleska);
  l.set("magArtikal", r.artikal);
  l.set("magEdm", r.edm);
  l.set("magKolicina", r.kolicina);
  l.set("magPaketi", 0);
  l.set("magGrupa", r.grupa);
  l.set("magFaktCena", r.faktCena.toDb());
  l.set("magProdazna", Money().toDb());
  l.set("magDanok", r.danok.toDb());
  l.set("magTarifa", r.tarifa);
  l.set("magProcent", r.procent);
  l.set("magRabatIzn", Money().toDb());
  l.set("magRabatProc", 0.0);
  l.set("magPatnik", 0);
  l.set("magProfCentar", QStringLiteral(" "));
}

ReceiptTotals receiptTotals(const doc::Document& d) {
  ReceiptTotals t;
  for (int i = 0; i < d.lineCount(); ++i) {
    const doc::Line& l = d.line(i);
    const double q = l.value("magKolicina").toDouble();
    t.bezDdv += l.money("magFaktCena").times(q);
    t.ddv += l.money("magDanok").times(q);
  }
  t.soDdv = t.bezDdv + t.ddv;
  return t;
}

}  // namespace dx::warehouse
