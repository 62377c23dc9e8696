#include "retail/core/shop_receipt.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"
#include "materials/core/costs.h"
#include "materials/core/stock_price.h"
#include "retail/core/shop_numbering.h"

namespace dx::retail {

using materials::DocKey;
using materials::MaterLine;

// ---- pricing ------------------------------------------------------------------------

ShopPrice shopLinePrice(const ShopPriceInput& in) {
  if (isAmountKind(in.kind)) return {};
  materials::LineInput li;
  li.typedPrice = in.typed;
  li.rabatProc = in.rabatProc;
  li.procent = in.procent;
  li.priceWithVat = in.nabCenaSoDdv;
  li.vatPayer = in.ddvObvrznik;
  li.import = in.kind == 2;
  li.kurs = in.kurs;
  const materials::LineAmounts a = materials::computeLine(li);
  return {a.faktCena, a.ddv, a.devCena};
}

Money shopMargin(Money prodazna, double procent, Money faktCena) {
  // The price without VAT, x / ((100 + r) / 100), exact; none at a rate of -100.
  const Money bez = prodazna.percentWithout(Percent::fromDouble(procent));
  return (bez - faktCena).roundHalfEven(2);
}

// ---- last receipt cost and stock -------------------------------------------------

ResultOf<LastReceipt> lastReceipt(const QSqlDatabase& db, int shop, const QString& article, const QDate& date) {
  const ResultOf<materials::StockPrice> sp =
      materials::nabavnaCena(db, shop, article, date, materials::AverageRule::shopLastReceipt());
  if (!sp) return sp;
  return ResultOf<LastReceipt>::okWith(LastReceipt{sp.value.kolicina, sp.value.posledna});
}

// ---- the row ------------------------------------------------------------------------

namespace {

using H = const ShopHead&;
using I = const ShopLineInput&;
bool amounts(H h) { return isAmountKind(h.vidDok); }
// A price of the supplier's side: none on the amount kinds.
QVariant supplierSide(H h, Money m) { return (amounts(h) ? Money() : m).toDb(); }

constexpr ShopRowColumn kShopRow[] = {
    {"matMagacin", [](H h, int, I) -> QVariant { return h.magacin; }},
    {"matVidDok", [](H h, int, I) -> QVariant { return h.vidDok; }},
    {"matBrojDok", [](H h, int, I) -> QVariant { return h.brojDok; }},
    {"matStavka", [](H, int s, I) -> QVariant { return s; }},
    {"matDatum", [](H h, int, I) { return value::dateToDb(h.datum); }},
    {"matDospeva", [](H h, int, I) { return value::dateToDb(h.dospeva); }},
    {"matPartner", [](H h, int, I) -> QVariant { return amounts(h) ? qint64(1) : h.partner; }},
    {"matVidNalog", [](H, int, I) -> QVariant { return QStringLiteral("I"); }},
    {"matBrojNalog", [](H, int, I) -> QVariant { return 1; }},
    {"matOrgDatum", [](H, int, I in) { return value::dateToDb(in.orgDatum); }},
    {"matOrgDokum", [](H h, int, I) -> QVariant { return h.orgDokum; }},
    {"matZabeleska", [](H, int, I in) -> QVariant { return in.zabeleska; }},
    {"matArtikal", [](H, int, I in) -> QVariant { return in.artikal; }},
    {"matEdm", [](H, int, I in) -> QVariant { return in.edm; }},
    {"matKolicina", [](H, int, I in) -> QVariant { return in.kolicina; }},
    {"matPaketi", [](H, int, I) -> QVariant { return 0; }},
    {"matGrupa", [](H, int, I in) -> QVariant { return in.grupa; }},
    {"matFaktCena", [](H h, int, I in) { return supplierSide(h, in.faktCena); }},
    {"matZavTros", [](H, int, I) { return Money().toDb(); }},
    {"matProdazna", [](H, int, I in) { return in.prodazna.toDb(); }},
    {"matDanok", [](H h, int, I in) { return supplierSide(h, in.ddv); }},
    {"matTarifa", [](H, int, I in) -> QVariant { return in.tarifa; }},
    {"matProcent", [](H, int, I in) -> QVariant { return in.procent; }},
    {"matRabatIzn", [](H h, int, I in) { return supplierSide(h, in.rabatIzn); }},
    {"matRabatProc", [](H h, int, I in) -> QVariant { return amounts(h) ? 0.0 : in.rabatProc; }},
    {"matDeviza", [](H h, int, I) -> QVariant { return h.deviza.trimmed().isEmpty() ? QString("MKD") : h.deviza; }},
    {"matDevCena", [](H, int, I in) { return in.devCena.toDb(); }},
    {"matDevKurs", [](H h, int, I) -> QVariant { return h.kurs; }},
    {"matPatnik", [](H, int, I) -> QVariant { return 0; }},
    {"matProfCentar", [](H, int, I) -> QVariant { return QStringLiteral(" "); }},
};

}  // namespace

std::span<const ShopRowColumn> shopRowColumns() { return kShopRow; }

MaterLine shopRow(const ShopHead& head, int stavka, const ShopLineInput& in) {
  // The columns the table leaves out keep a new row's values.
  const QStringList columns = materials::materColumns();
  QVariantList values = materials::materValues(MaterLine{});
  for (const ShopRowColumn& c : kShopRow) values[columns.indexOf(QString::fromLatin1(c.column))] = c.value(head, stavka, in);
  return materials::materLineFromValues(values);
}

doc::Line toShopDocLine(const MaterLine& row) {
  doc::Line l = materials::toDocLine(row);
  // A shop row carries the journal "I" 1; its journal is found by its kind
  // and number (shop_document.h).
  l.set("matVidNalog", row.matVidNalog);
  l.set("matBrojNalog", row.matBrojNalog);
  return l;
}

// ---- the document model -------------------------------------------------------------

std::shared_ptr<materials::ReceiptRules> shopRules(const RightsRow& rights, const QString& vidNalog) {
  auto r = std::make_shared<materials::ReceiptRules>();
  r->rights = rights;
  r->profil = kShopProfile;
  r->vidNalog = vidNalog;
  r->area = kShopRights;
  r->proposeNext = [](const QSqlDatabase& db, int shop, int kind) { return proposeShopNumber(db, shop, kind); };
  r->stockRule = materials::AverageRule::shopLastReceipt();
  r->stockRefused = false;
  return r;
}

doc::DocumentDef shopDocumentDef(std::shared_ptr<materials::ReceiptRules> rules) {
  doc::DocumentDef def = materials::receiptDocumentDef(rules);
  // The sale value too (shopTotals): a save that would leave it beyond the
  // range of money is refused like the receipt's own totals.
  def.totals.push_back({"prodazna", {}, [](const doc::Line& l) {
                          return l.money("matProdazna").times(l.value("matKolicina").toDouble()).asPrinted();
                        }});
  auto spread = def.afterWrite;  // a changed line has the stored costs spread again
  def.afterWrite = [spread](const doc::SaveContext& ctx) -> Result {
    const doc::Document& d = ctx.document();
    QSqlQuery q(ctx.db());
    for (int i : d.unsavedLines()) {
      if (d.lineState(i) == doc::LineState::Stored) continue;
      const doc::Line& l = d.line(i);
      if (Result r = run(q, "UPDATE dArtikal SET artProdCena1 = ? WHERE artKluc = ?",
                         {l.money("matProdazna").toDb(), l.value("matArtikal")});
          !r)
        return r;
    }
    return spread ? spread(ctx) : Result::ok();
  };
  return def;
}

namespace {

struct ShopModel {
  std::shared_ptr<materials::ReceiptRules> rules;
  std::unique_ptr<doc::Document> doc;
};

ResultOf<ShopModel> loadShopModel(const QSqlDatabase& db, const RightsRow& rights, const DocKey& key, const QString& vidNalog,
                      bool asNew) {
  ShopModel l;
  l.rules = shopRules(rights, vidNalog);
  l.doc = std::make_unique<doc::Document>(shopDocumentDef(l.rules));
  if (asNew)
    l.doc->startNew(materials::documentKey(key));
  else if (Result r = l.doc->load(db, materials::documentKey(key)); !r)
    return r;
  return ResultOf<ShopModel>::okWith(std::move(l));
}

Result shopLineNotFound() {
  return Result::refused(QString(materials::kMsgLineNotFound)).because(materials::WriteRefusal::NotFound);
}

}  // namespace

ResultOf<QString> addShopLine(const QSqlDatabase& db, const RightsRow& rights, const MaterLine& row, bool asNew,
                              const QString& vidNalog) {
  ResultOf<ShopModel> l = loadShopModel(db, rights, row.key(), vidNalog, asNew);
  if (!l) return l;
  l.value.doc->addLine(toShopDocLine(row));
  Result r = l.value.doc->save(db);
  return ResultOf<QString>(std::move(r), l.value.rules->nextNumber);
}

Result changeShopLine(const QSqlDatabase& db, const RightsRow& rights, const MaterLine& row,
                      const QString& vidNalog) {
  ResultOf<ShopModel> l = loadShopModel(db, rights, row.key(), vidNalog, false);
  if (!l) return l;
  const int i = l.value.doc->findLine(row.matStavka);
  if (i < 0) return shopLineNotFound();
  l.value.doc->setLine(i, toShopDocLine(row));
  return l.value.doc->save(db);
}

Result deleteShopLine(const QSqlDatabase& db, const RightsRow& rights, const DocKey& key, int stavka,
                      const QString& vidNalog) {
  ResultOf<ShopModel> l = loadShopModel(db, rights, key, vidNalog, false);
  if (!l) return l;
  const int i = l.value.doc->findLine(stavka);
  if (i < 0) return shopLineNotFound();
  l.value.doc->removeLine(i);
  return l.value.doc->save(db);
}

// ---- totals and costs ----------------------------------------------------------------

ShopTotals shopTotals(const doc::Document& doc) {
  const int kol = doc.slot("matKolicina"), fakt = doc.slot("matFaktCena"), danok = doc.slot("matDanok"),
            prod = doc.slot("matProdazna"), zav = doc.slot("matZavTros"), rab = doc.slot("matRabatIzn");
  ShopTotals t;
  for (int i = 0; i < doc.lineCount(); ++i) {
    const doc::Line& l = doc.line(i);
    const double q = l.doubleAt(kol);
    // Each line amount as the shop's receipt prints it.
    t.bezDdv += l.moneyAt(fakt).times(q).asPrinted();
    t.ddv += l.moneyAt(danok).times(q).asPrinted();
    t.prodazna += l.moneyAt(prod).times(q).asPrinted();
    t.trosoci += l.moneyAt(zav).times(q).asPrinted();
    t.carina += l.moneyAt(rab).times(q).asPrinted();
  }
  return t;
}

Result spreadShopCosts(const QSqlDatabase& db, const RightsRow& rights, const DocKey& key, const QString& vidNalog) {
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
    const ResultOf<materials::CostTotals> c = materials::costTotals(db, key);
    if (!c) return c;
    return materials::rasporediTrosoci(db, rights, key, c.value.iznos, vidNalog, kShopProfile, kShopRights);
  });
}

}  // namespace dx::retail
