#include "hospitality/core/purchase_document.h"

#include "materials/core/costs.h"
#include "common/core/numbering.h"

namespace dx::hospitality {

using materials::MaterLine;

MaterLine purchaseRow(const PurchaseDocHead& h, int stavka, const PurchaseLineInput& in) {
  MaterLine m;
  m.matMagacin = h.head.magacin;
  m.matVidDok = h.head.vidDok;
  m.matBrojDok = h.head.brojDok;
  m.matStavka = stavka;
  m.matDatum = h.head.datum;
  m.matDospeva = h.head.dospeva;
  m.matPartner = h.head.partner;
  m.matPatnik = 0;
  m.matVidNalog = h.head.vidNalog;
  m.matBrojNalog = outletJournalNumber(h.head.magacin, h.head.brojDok);
  m.matOrgDatum = h.orgDatum;
  m.matOrgDokum = h.head.orgDokum;
  m.matZabeleska = h.zabeleska;
  m.matArtikal = in.artikal;
  m.matEdm = in.edm;
  m.matKolicina = in.kolicina;
  m.matPaketi = 0;
  m.matGrupa = in.grupa;
  m.matFaktCena = in.faktCena;
  m.matZavTros = Money();
  m.matProdazna = Money();
  m.matDanok = in.ddv;
  m.matTarifa = in.tarifa;
  m.matProcent = in.procent;
  m.matRabatIzn = in.rabatIzn;
  m.matRabatProc = in.rabatProc;
  m.matRabatIzn1 = m.matRabatIzn2 = Money();
  m.matRabatProc1 = m.matRabatProc2 = 0;
  m.matDeviza = h.deviza.trimmed().isEmpty() ? QStringLiteral("MKD") : h.deviza.trimmed();
  m.matDevCena = in.devCena;
  m.matDevKurs = h.kurs;
  m.matProfCentar = QStringLiteral("  ");
  return m;
}

doc::Line toPurchaseDocLine(const MaterLine& row) {
  doc::Line l = materials::toDocLine(row);
  l.set("matBrojNalog", row.matBrojNalog);
  return l;
}

std::shared_ptr<materials::ReceiptRules> purchaseRules(const RightsRow& rights, const QString& vidNalog,
                                                       const QDate& today) {
  auto r = std::make_shared<materials::ReceiptRules>();
  r->rights = rights;
  r->profil = QString();
  r->today = today;
  r->vidNalog = vidNalog;
  r->area = kPurchaseRights;
  // The rules' own date, as the window keeps it current (the function
  // lives in the rules it reads).
  r->proposeNext = [self = r.get()](const QSqlDatabase& db, int store, int kind) {
    return numbering::takeOutletNumber(db, store, kind, self->today);
  };
  r->stockRule = materials::AverageRule::outletPurchase();
  r->stockRefused = true;
  r->journalNumberOf = [](const materials::DocKey& k) { return outletJournalNumber(k.magacin, k.broj); };
  return r;
}

doc::DocumentDef purchaseDocumentDef(std::shared_ptr<materials::ReceiptRules> rules) {
  doc::DocumentDef def = materials::receiptDocumentDef(rules);
  // A changed line has the costs spread again by the receipts' own rule; a
  // deleted one too, over the lines that are left.
  auto changed = def.afterWrite;
  def.afterWrite = [changed](const doc::SaveContext& ctx) -> Result {
    const doc::Document& d = ctx.document();
    bool anyChanged = false;
    for (int i : d.unsavedLines())
      if (d.lineState(i) == doc::LineState::Changed) anyChanged = true;
    if (anyChanged) return changed ? changed(ctx) : Result::ok();
    if (d.removedLines().empty()) return Result::ok();
    const materials::DocKey key{d.head("matMagacin").toInt(), d.head("matVidDok").toInt(),
                                d.head("matBrojDok").toString()};
    const ResultOf<materials::CostTotals> costs = materials::costTotals(ctx.db(), key);
    if (!costs) return costs;
    return materials::spreadCostsUnchecked(ctx.db(), key, costs.value.iznos);
  };
  def.afterWriteSkips = [](const doc::Document& d) {
    if (!d.removedLines().empty()) return false;
    for (int i : d.unsavedLines())
      if (d.lineState(i) == doc::LineState::Changed) return false;
    return true;
  };
  return def;
}

}  // namespace dx::hospitality
