#include "production/core/work_order_requisition.h"

#include <QSqlQuery>

#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/db/db.h"
#include "common/core/db/kept.h"
#include "common/core/db/transaction.h"
#include "materials/core/doc_texts.h"
#include "materials/core/journal_number.h"
#include "materials/core/receipt.h"
#include "materials/core/stock_price.h"
#include "production/core/requisition.h"

namespace dx::production {

namespace {

Result refusedTrebuvaj(const QString& text, TrebuvajRefusal why, MsgIcon icon = MsgIcon::Critical,
                       const QString& title = {}) {
  return Result::refused(text).shownAs(icon, title).because(why);
}

// The raw-material rows: those before the first blank row.
int rawRows(const std::vector<NeedRow>& rows) {
  int n = 0;
  while (n < static_cast<int>(rows.size()) && !rows[n].blank && !rows[n].sifra.trimmed().isEmpty()) ++n;
  return n;
}

double procentOf(qint64 tarifa) { return tarifa == 1 ? 18 : tarifa == 2 ? 5 : 0; }

}  // namespace

std::vector<NeedRow> needRowsOf(const std::vector<NeedsRow>& rows, const Needs* needs) {
  std::vector<NeedRow> out;
  out.reserve(rows.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    const NeedsRow& g = rows[r];
    NeedRow n;
    n.blank = g.blank;
    n.sifra = g.blank ? QString(" ") : g.code;
    if (g.blank && needs && r < needs->items.size()) n.sifra = needs->items[r].code;
    n.opis = g.blank ? QString(" ") : g.name;
    n.edm = g.blank ? QString(" ") : g.edm;
    n.need = g.quantity.toDouble();
    n.needShown = g.text(4);
    out.push_back(n);
  }
  return out;
}

QString plainCost(Money m) { return materials::stockNumber(m.toDouble()); }

ResultOf<TrebuvajOutcome> checkNeedsStock(const QSqlDatabase& db, const QDate& datum,
                                          const std::vector<NeedRow>& rows) {
  TrebuvajOutcome out;
  const int n = rawRows(rows);
  const materials::AverageRule rule = materials::AverageRule::workOrderRequisition();
  for (int r = 0; r < n; ++r) {
    const NeedRow& row = rows[r];
    const ResultOf<materials::StockPrice> sp = materials::nabavnaCena(db, kRawStore, row.sifra, datum, rule);
    if (!sp) return sp;
    Money cost = sp.value.cena;
    if (roundTenThousandth(row.need) > roundTenThousandth(sp.value.kolicina)) {
      out.shortages.push_back({QString(kMsgShortage) + row.sifra + " " + row.opis,
                               "Imate: " + materials::stockNumber(sp.value.kolicina) + " , a potrebni se: " +
                                   row.needShown});
      cost = Money();
    }
    out.costs.push_back(cost);
  }
  return ResultOf<TrebuvajOutcome>::okWith(std::move(out));
}

ResultOf<TrebuvajOutcome> trebuvaj(const QSqlDatabase& db, const RightsRow& rights, const QString& broj,
                                   const QDate& datum, const std::vector<NeedRow>& rows, const doc::AsRead& order) {
  const int n = rawRows(rows);
  if (n == 0) return refusedTrebuvaj(kMsgTrebuvajIncomplete, TrebuvajRefusal::Incomplete, MsgIcon::None);
  TrebuvajOutcome out;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    // The order the window shows, as it read it: not deleted or re-headed
    // by another station since.
    if (Result c = doc::stillAsRead(db, order); !c) return c;
    if (Result c = materials::checkDocRight(rights, kWorkOrderTrebuvajRights, 2); !c)
      return Result::refused(c.message()).because(TrebuvajRefusal::NoRight);
    if (broj.trimmed().isEmpty())
      return refusedTrebuvaj(materials::kMsgNoNumber, TrebuvajRefusal::BadNumber, MsgIcon::Critical,
                             materials::kTitleNoNumber);
    if (!datum.isValid())
      return refusedTrebuvaj(materials::kMsgBadDate, TrebuvajRefusal::BadNumber, MsgIcon::Question);
    if (Result c = materials::checkLocks(db, {datum}); !c) {
      if (c.isRefused())
        return Result::refused(c.message()).shownAs(MsgIcon::Critical).because(TrebuvajRefusal::Locked);
      return c;
    }
    const ResultOf<bool> posted = isOrderRequisitionPosted(db, broj);
    if (!posted) return posted;
    if (posted.value)
      return refusedTrebuvaj(materials::postedMessage(), TrebuvajRefusal::Posted, MsgIcon::Information);
    {
      QSqlQuery q(db);
      if (Result c = run(q,
                         "SELECT 1 FROM dMater WHERE matBrojDok = ? AND ((matMagacin = ? AND matVidDok = ?) OR "
                         "(matMagacin = ? AND matVidDok = ?)) LIMIT 1",
                         {broj, kRawStore, kIssueKind, kProductionStore, kReceiptKind}, kTitleGreskaCitanje);
          !c)
        return c;
      if (q.next())
        return refusedTrebuvaj(QString(kMsgAlreadyRequisitioned).arg(broj), TrebuvajRefusal::AlreadyMade,
                               MsgIcon::Information, kTitleTrebuvaj);
    }
    for (int i = n; i < static_cast<int>(rows.size()); ++i) {
      if (rows[i].blank || rows[i].sifra.trimmed().isEmpty()) continue;
      const QString missing =
          rows[n].sifra.trimmed().isEmpty() ? "vo red " + QString::number(n + 1) : rows[n].sifra.trimmed();
      return refusedTrebuvaj(QString(kMsgAfterBlank).arg(missing, rows[i].sifra), TrebuvajRefusal::AfterBlank,
                             MsgIcon::Critical, kTitleTrebuvaj);
    }
    CodeCheck codes;
    codes.need(codelists::kStores, kRawStore);
    codes.need(codelists::kStores, kProductionStore);
    codes.need(codelists::kDocumentKinds, kIssueKind);
    codes.need(codelists::kDocumentKinds, kReceiptKind);
    for (int i = 0; i < n; ++i) codes.need(codelists::kArticles, rows[i].sifra);
    if (Result c = codes.run(db); !c) return c;

    ResultOf<TrebuvajOutcome> stock = checkNeedsStock(db, datum, rows);
    if (!stock) return stock;
    out = std::move(stock.value);
    if (!out.shortages.empty())
      return Result::refused(out.shortages.front().text).because(TrebuvajRefusal::Shortage);

    for (int i = 0; i < n; ++i) {
      const NeedRow& row = rows[i];
      QSqlError e;
      KeptQuery art = runKept(db, "SELECT artGrupa, artTarifa FROM dArtikal WHERE artKluc = ?", {row.sifra}, &e);
      if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
      materials::MaterLine a;
      if (art->next()) {
        a.matGrupa = art->value(0).toLongLong();
        a.matTarifa = art->value(1).toLongLong();
      }
      a.matMagacin = kRawStore;
      a.matVidDok = kIssueKind;
      a.matBrojDok = broj;
      a.matStavka = i + 1;
      a.matDatum = a.matDospeva = a.matOrgDatum = datum;
      a.matPartner = kProductionStore;
      a.matPatnik = 1;
      a.matVidNalog = kVidNalogTreb;
      a.matBrojNalog = materials::journalNumberValue(broj);
      a.matOrgDokum = " ";
      a.matZabeleska = " ";
      a.matArtikal = row.sifra;
      a.matEdm = row.edm;
      a.matKolicina = roundTenThousandth(row.need);
      a.matPaketi = kReceiptKind;
      a.matFaktCena = out.costs[i];
      a.matProcent = procentOf(a.matTarifa);
      a.matDeviza = "MKD";
      a.matProfCentar = " ";
      materials::MaterLine b = a;
      b.matMagacin = kProductionStore;
      b.matVidDok = kReceiptKind;
      b.matPartner = kRawStore;
      b.matPatnik = 2;
      b.matPaketi = kIssueKind;
      if (Result w = materials::insertLine(db, a); !w) return w;
      if (Result w = materials::insertLine(db, b); !w) return w;
      out.rowsWritten += 2;
    }
    return Result::ok();
  });
  if (!r) return r.refusedBecause(TrebuvajRefusal::Shortage) ? ResultOf<TrebuvajOutcome>(r, out)
                                                             : ResultOf<TrebuvajOutcome>(r);
  return ResultOf<TrebuvajOutcome>::okWith(std::move(out));
}

}  // namespace dx::production
