#include "production/core/finished_goods.h"

#include <QSqlQuery>
#include <algorithm>

#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/kept.h"
#include "common/core/db/row_reader.h"
#include "common/core/numbering.h"
#include "common/core/value.h"
#include "finance/core/journal_writer.h"
#include "materials/core/doc_texts.h"
#include "materials/core/journal_number.h"
#include "materials/core/move_rows.h"
#include "materials/core/stock_left.h"

namespace dx::production {

namespace {

Result gRefused(const QString& text, ProductionRefusal why, MsgIcon icon = MsgIcon::Critical,
               const QString& title = {}) {
  return Result::refused(text).shownAs(icon, title).because(why);
}

QString gYearDigits(const QDate& today) { return QString::number(today.year() % 100).rightJustified(2, '0'); }

Result gCheckRight(const RightsRow& rights, int level) {
  if (Result r = materials::checkDocRight(rights, kGoodsRights, level); !r)
    return Result::refused(r.message()).shownAs(MsgIcon::Critical).because(ProductionRefusal::NoRight);
  return Result::ok();
}

constexpr materials::MoveRefusals kGoodsRefusals{int(ProductionRefusal::Locked), MsgIcon::Critical,
                                                int(ProductionRefusal::NoStock), int(ProductionRefusal::NotFound),
                                                int(ProductionRefusal::Posted)};

Result gCheckPosted(const QSqlDatabase& db, const QString& broj, const QString& profil) {
  const ResultOf<bool> p = isProductionPosted(db, broj, profil);
  if (!p) return p;
  if (p.value) return gRefused(materials::postedMessage(), ProductionRefusal::Posted, MsgIcon::Information);
  return Result::ok();
}

bool gIsProductionKind(int kind) { return kind == kGoodsReceiptKind || kind == kGoodsIssueKind; }

}  // namespace

// ---- the cost of a component ----------------------------------------------------------

materials::AverageRule componentCostRule() { return materials::AverageRule::productionComponent(); }

ResultOf<ComponentCost> componentCost(const QSqlDatabase& db, int store, const QString& article, const QDate& date) {
  // The lines of nabavnaCena under the rule, read straight from the
  // engine: an explosion walks up to 50 components of thousands of lines.
  const Dialect& d = Dialect::of(db);
  RowReader rows(db,
                 "SELECT matVidDok, matKolicina, matFaktCena, matZavTros, matRabatIzn FROM dMater WHERE " +
                     d.foldedKey("matArtikal") + " = " + d.foldedKey("?") +
                     " AND matMagacin = ? AND matDatum IS NOT NULL AND matDatum <= ? ORDER BY matDatum, matVidDok, "
                     "matBrojDok, matStavka",
                 {article, store, value::dateToDb(date)});
  materials::StockWalk walk{componentCostRule()};
  while (rows.next())
    walk.add(rows.value(0).toInt(), rows.value(1).toDouble(), Money::fromDb(rows.value(2)),
             Money::fromDb(rows.value(3)), Money::fromDb(rows.value(4)));
  if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  return ResultOf<ComponentCost>::okWith(costOfComponent(walk.result()));
}

ComponentCost costOfComponent(const materials::StockPrice& sp) {
  ComponentCost c;
  c.stock = sp.kolicina;
  // An average that rounds to 0 gives way to the last price as well.
  c.cena = sp.cena.isZero() ? sp.posledna : sp.cena;
  return c;
}

// ---- the explosion ---------------------------------------------------------------------

ResultOf<Explosion> explode(const std::vector<BillRow>& bill, double quantity, const QString& storeText,
                            const CostOf& cost, const char* checkStore) {
  Explosion e;
  if (bill.empty()) {
    e.stop = ExplosionStop::NoBill;
    e.message = kMsgNoBill;
    e.icon = MsgIcon::Information;
  }
  for (std::size_t i = 0; i < bill.size(); ++i) {
    if (int(i) == kMaxComponents) {
      e.stop = ExplosionStop::TooMany;
      e.message = kMsgTooMany;
      e.title = kTitleTooMany;
      e.icon = MsgIcon::Information;
      return ResultOf<Explosion>::okWith(e);
    }
    Component c;
    c.code = bill[i].surovina;
    c.need = roundTenThousandth(bill[i].kolicina * quantity);
    const ResultOf<ComponentCost> k = cost(c.code);
    if (!k) return k;
    c.stock = k.value.stock;
    e.components.push_back(c);
    if (roundTenThousandth(k.value.stock) < c.need) {
      e.stop = ExplosionStop::Shortage;
      e.title = kTitleShortage;
      e.icon = MsgIcon::Critical;
      e.message = "Od komponentata/surovina: " + c.code + "\n" + "na zaliha vo magacin: " + storeText + "\n" +
                  " imate uste samo: " + materials::stockNumber(k.value.stock) + "\n" + "a potrebni se: " +
                  materials::stockNumber(c.need);
      return ResultOf<Explosion>::okWith(e);
    }
    if (k.value.cena.isZero()) {
      e.stop = ExplosionStop::ZeroCost;
      e.title = kTitleZeroCost;
      e.icon = MsgIcon::Critical;
      e.message = QString("Greska pri presmetka na nabavnata cena") + "\n" +
                  QString::fromLatin1(checkStore) + storeText;
      return ResultOf<Explosion>::okWith(e);
    }
    e.components.back().cost = k.value.cena;
    e.total += k.value.cena.times(c.need);
  }
  if (e.total.isOverflow()) return gRefused(QString(kMsgStopped), ProductionRefusal::Stopped);
  if (quantity > 0) e.unitPrice = e.total.dividedBy(quantity).value_or(Money());
  return ResultOf<Explosion>::okWith(e);
}

ResultOf<std::vector<BillRow>> readBill(const QSqlDatabase& db, const QString& product, int variant) {
  QSqlError e;
  KeptQuery q = runKept(db,
                        "SELECT norSurovina, norKolicina FROM dNormativi WHERE norGotovProizvod = ? AND "
                        "norVarijanta = ? ORDER BY norStavka",
                        {product, variant}, &e);
  if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
  std::vector<BillRow> rows;
  while (q->next()) rows.push_back({q->value(0).toString(), q->value(1).toDouble()});
  return ResultOf<std::vector<BillRow>>::okWith(rows);
}

ResultOf<Explosion> explodeBill(const QSqlDatabase& db, const QString& product, int variant, double quantity,
                                int issuing, const QDate& date) {
  const ResultOf<std::vector<BillRow>> bill = readBill(db, product, variant);
  if (!bill) return bill;
  // The stock and cost of every component in one read.
  QStringList codes;
  for (const BillRow& b : bill.value) codes << b.surovina;
  const ResultOf<QHash<QString, materials::StockPrice>> stock =
      materials::stockPrices(db, issuing, codes, date, componentCostRule());
  if (!stock) return stock;
  return explode(bill.value, quantity, QString::number(issuing), [&](const QString& code) {
    return ResultOf<ComponentCost>::okWith(costOfComponent(stock.value.value(value::codeKey(code))));
  });
}

// ---- the rows of a line ----------------------------------------------------------------

Money productionVat(Money nabavna, double procent) {
  return nabavna.timesPercent(Percent::fromDouble(procent)).roundHalfAwayFromZero(2);
}

Money productionAmount(const ProductionLine& line) {
  return line.nabavna.times(line.kolicina).roundHalfAwayFromZero(2);
}

ProductionRows productionRows(const ProductionLine& in, const std::vector<Component>& components, int stavka,
                              int componentBase) {
  materials::MaterLine p = materials::movedRow(
      {.store = in.receiving, .kind = kGoodsReceiptKind, .stavka = stavka, .partner = in.issuing,
       .paketi = kGoodsIssueKind, .broj = in.broj, .artikal = in.artikal, .edm = in.edm, .datum = in.datum,
       .brojNalog = materials::journalNumberValue(in.broj), .grupa = in.grupa, .tarifa = in.tarifa,
       .kolicina = in.kolicina, .procent = in.procent, .cena = in.nabavna});
  p.matDanok = productionVat(in.nabavna, in.procent);
  p.matRabatProc = in.variant;
  return {p, componentRows(p, components, in.issuing, kGoodsIssueKind, componentBase)};
}

std::vector<materials::MaterLine> componentRows(const materials::MaterLine& product,
                                                const std::vector<Component>& components, int issuing,
                                                int issueKind, int componentBase) {
  std::vector<materials::MaterLine> rows;
  int slot = 0;
  for (const Component& c : components) {
    ++slot;
    if (c.code == kEmptySlot) continue;
    materials::MaterLine k = product;
    k.matMagacin = issuing;
    k.matVidDok = issueKind;
    k.matStavka = componentBase + slot;
    k.matPartner = product.matMagacin;
    k.matArtikal = c.code;
    k.matKolicina = c.need;
    k.matPaketi = product.matVidDok;
    k.matFaktCena = c.cost;
    k.matDevCena = Money::fromDouble(product.matStavka);
    rows.push_back(k);
  }
  return rows;
}

// ---- numbering ---------------------------------------------------------------------------

QString nextProductionNumber(int receiving, std::optional<qint64> highest, const QDate& today) {
  if (!highest) return "10001/" + gYearDigits(today);
  return QString::number(receiving).right(1) + ("00000" + QString::number(std::max<qint64>(*highest, 0) + 1)).right(4) +
         "/" + gYearDigits(today);
}

ResultOf<QString> proposeProductionNumber(const QSqlDatabase& db, int receiving, const QDate& today) {
  // After the counter wrapped, the numbers from x0000 up may be in use.
  const ResultOf<QVariant> p = numbering::propose(
      db, numbering::documentScope(receiving, kGoodsReceiptKind), numbering::Read::LeadingDigits,
      [&](std::optional<qint64> last) { return QVariant(nextProductionNumber(receiving, last, today)); }, 10000);
  if (p.isRefused()) return gRefused(numbering::kMsgNoFreeNumber, ProductionRefusal::NumberTaken);
  if (!p) return p;
  return ResultOf<QString>::okWith(p.value.toString());
}

ResultOf<QString> takeProductionNumber(const QSqlDatabase& db, int receiving, const QDate& today) {
  const ResultOf<QVariant> taken = numbering::take(
      db, numbering::documentScope(receiving, kGoodsReceiptKind), numbering::Read::LeadingDigits,
      [&](std::optional<qint64> last) { return QVariant(nextProductionNumber(receiving, last, today)); }, true);
  if (!taken) return taken;
  return ResultOf<QString>::okWith(taken.value.toString());
}

// ---- posted guard ---------------------------------------------------------------------------

qint64 productionJournalNumber(const QString& broj, const QString& profil) {
  return materials::journalNumber(broj, profil);
}

ResultOf<bool> isProductionPosted(const QSqlDatabase& db, const QString& broj, const QString& profil) {
  return finance::isPosted(db, kJournalKindProiz, productionJournalNumber(broj, profil));
}

// ---- the document -----------------------------------------------------------------------------

std::vector<doc::LinesPlace> productionPlaces(int receiving, int issuing, const QString& broj) {
  return materials::sidePlaces({{receiving, kGoodsReceiptKind}, {issuing, kGoodsIssueKind}}, broj);
}

ResultOf<doc::AsRead> readProduction(const QSqlDatabase& db, int receiving, int issuing, const QString& broj) {
  return doc::readAsRead(db, productionPlaces(receiving, issuing, broj));
}

ResultOf<SavedProductionLine> saveProductionLine(const QSqlDatabase& db, ProductionRules& rules,
                                                 const ProductionLine& line, const Explosion& explosion,
                                                 bool newDocument, const doc::AsRead& read) {
  SavedProductionLine saved;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    // The document the window holds, as it read it: not deleted or
    // re-headed by another station since.
    if (Result c = doc::stillAsRead(db, read); !c) return c;
    if (Result c = gCheckRight(rules.rights, 2); !c) return c;
    const QString broj = line.broj.trimmed();
    if (broj.isEmpty() || broj == "0")
      return gRefused(materials::kMsgNoNumber, ProductionRefusal::BadNumber, MsgIcon::Critical,
                     materials::kTitleNoNumber);
    if (!line.datum.isValid())
      return gRefused(materials::kMsgBadDate, ProductionRefusal::BadDate, MsgIcon::Question);
    if (!value::isQuantity(line.kolicina))
      return gRefused(materials::kMsgNoQuantity, ProductionRefusal::BadQuantity, MsgIcon::Information,
                     materials::kTitleBadQuantity);
    if (line.variant < 1) return gRefused(kMsgBadVariant, ProductionRefusal::BadVariant, MsgIcon::Information);
    if (explosion.stopped() || explosion.components.size() > std::size_t(kMaxComponents))
      return gRefused(kMsgStopped, ProductionRefusal::Stopped, MsgIcon::Warning);
    if (Result c = materials::checkLockedAs(db, {line.datum}, kGoodsRefusals); !c) return c;
    if (Result c = gCheckPosted(db, line.broj, rules.profil); !c) return c;
    CodeCheck codes;
    codes.need(codelists::kArticles, line.artikal);
    codes.need(codelists::kStores, line.receiving);
    codes.need(codelists::kStores, line.issuing);
    for (const Component& c : explosion.components) codes.need(codelists::kArticles, c.code);
    if (Result c = codes.run(db); !c) {
      if (c.isRefused()) return Result::refused(c.messages()).because(ProductionRefusal::Missing);
      return c;
    }
    if (newDocument) {
      // Opened as a new document: another station may have written under
      // its number since, on either half.
      const ResultOf<bool> p = materials::sideHasRows(db, line.receiving, kGoodsReceiptKind, line.broj);
      if (!p) return p;
      const ResultOf<bool> k = materials::sideHasRows(db, line.issuing, kGoodsIssueKind, line.broj);
      if (!k) return k;
      if (p.value || k.value) {
        const ResultOf<QString> next = takeProductionNumber(db, line.receiving, rules.today);
        if (!next) return next;
        saved.nextNumber = next.value;
        return gRefused(QString(materials::kMsgNumberTaken).arg(line.broj, next.value),
                       ProductionRefusal::NumberTaken, MsgIcon::Information);
      }
    }
    const ResultOf<int> top = materials::highestLine(db, line.receiving, kGoodsReceiptKind, line.broj);
    if (!top) return top;
    const ResultOf<int> base = materials::highestLine(db, line.issuing, kGoodsIssueKind, line.broj);
    if (!base) return base;
    saved.stavka = top.value + 1;
    const ProductionRows rows = productionRows(line, explosion.components, saved.stavka, base.value);
    if (rows.product.matFaktCena.isOverflow() || productionAmount(line).isOverflow())
      return gRefused(kMsgStopped, ProductionRefusal::Stopped);
    if (Result w = materials::insertLines(db, rows.product, rows.components); !w) return w;
    saved.components = int(rows.components.size());
    saved.iznos = productionAmount(line);
    // The document as this save leaves it: as read, or (a half) begun now.
    ResultOf<doc::AsRead> now =
        materials::afterLineSave(db, read, productionPlaces(line.receiving, line.issuing, line.broj));
    if (!now) return now;
    saved.read = std::move(now.value);
    return Result::ok();
  });
  if (!r) return ResultOf<SavedProductionLine>(r, saved);
  return ResultOf<SavedProductionLine>::okWith(saved);
}

ResultOf<int> deleteProductionLine(const QSqlDatabase& db, const ProductionRules& rules, int receiving,
                                   int issuing, const QString& broj, int stavka) {
  int left = 0;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result c = gCheckRight(rules.rights, 4); !c) return c;
    if (Result c = gCheckPosted(db, broj, rules.profil); !c) return c;
    const materials::RowsWhere product{"matMagacin = ? AND matVidDok = ? AND matBrojDok = ? AND matStavka = ?",
                                       {receiving, kGoodsReceiptKind, broj, stavka}};
    const materials::RowsWhere components{
        "matMagacin = ? AND matVidDok = ? AND matBrojDok = ? AND matDevCena = ?",
        {issuing, kGoodsIssueKind, broj, Money::fromDouble(stavka).toDb()}};
    if (Result c = materials::deleteLineRows(db, product, components, kGoodsRefusals); !c) return c;
    const ResultOf<int> top = materials::highestLine(db, receiving, kGoodsReceiptKind, broj);
    if (!top) return top;
    left = top.value;
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<int>::okWith(left);
}

ResultOf<ProductionDocInfo> productionDocInfo(const QSqlDatabase& db, int receiving, const QString& broj) {
  const ResultOf<materials::SideSums> s = materials::sideSums(db, receiving, kGoodsReceiptKind, broj);
  if (!s) return s;
  return ResultOf<ProductionDocInfo>::okWith({s.value.lines, s.value.highestLine, s.value.datum, s.value.total});
}

ResultOf<int> deleteProductionDocument(const QSqlDatabase& db, const ProductionRules& rules, int store, int kind,
                                       const QString& broj) {
  int deleted = 0;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result c = gCheckRight(rules.rights, 4); !c) return c;
    materials::ListedDelete listed;
    listed.how = kGoodsRefusals;
    // Only a production half has another half; a receipt's matPartner is a
    // supplier and its matPaketi a count of packages.
    listed.isOtherSide = [&](int otherKind) {
      return gIsProductionKind(kind) && gIsProductionKind(otherKind) && otherKind != kind;
    };
    listed.checkPosted = [&]() -> Result {
      if (gIsProductionKind(kind)) return gCheckPosted(db, broj, rules.profil);
      return materials::checkKindPosted(db, broj, kind, rules.profil, kGoodsRefusals);
    };
    const ResultOf<int> gone = materials::deleteWithOtherSides(db, store, kind, broj, listed);
    if (!gone) return gone;
    deleted = gone.value;
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<int>::okWith(deleted);
}

}  // namespace dx::production
