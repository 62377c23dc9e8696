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

Result gCheckLocked(const QSqlDatabase& db, const std::vector<QDate>& dates) {
  Result r = materials::checkLocks(db, dates);
  if (r.isRefused()) return Result::refused(r.message()).shownAs(MsgIcon::Critical).because(ProductionRefusal::Locked);
  return r;
}

// What a delete leaves in stock: the product may have been issued since.
Result gCheckStockLeft(const materials::StockLeft& left, const QSqlDatabase& db) {
  Result r = left.check(db);
  if (r.isRefused()) r.because(ProductionRefusal::NoStock);
  return r;
}

Result gCheckPosted(const QSqlDatabase& db, const QString& broj, const QString& profil) {
  const ResultOf<bool> p = isProductionPosted(db, broj, profil);
  if (!p) return p;
  if (p.value) return gRefused(materials::postedMessage(), ProductionRefusal::Posted, MsgIcon::Information);
  return Result::ok();
}

ResultOf<int> gHighestLine(const QSqlDatabase& db, int store, int kind, const QString& broj) {
  QSqlError e;
  KeptQuery q = runKept(db, "SELECT MAX(matStavka) FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ?",
                        {store, kind, broj}, &e);
  if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
  return ResultOf<int>::okWith(q->next() ? q->value(0).toInt() : 0);
}

ResultOf<bool> gSideExists(const QSqlDatabase& db, int store, int kind, const QString& broj) {
  QSqlError e;
  KeptQuery q = runKept(db, "SELECT 1 FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ? LIMIT 1",
                        {store, kind, broj}, &e);
  if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
  return ResultOf<bool>::okWith(q->next());
}

void gAddDate(std::vector<QDate>& dates, const QDate& d) {
  if (d.isValid() && std::find(dates.begin(), dates.end(), d) == dates.end()) dates.push_back(d);
}

ResultOf<std::vector<QDate>> gDatesOf(const QSqlDatabase& db, const QString& where, const QVariantList& values) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT DISTINCT matDatum FROM dMater WHERE " + where, values, kTitleGreskaCitanje); !r)
    return r;
  std::vector<QDate> dates;
  while (q.next()) gAddDate(dates, value::dateFromDb(q.value(0)));
  return ResultOf<std::vector<QDate>>::okWith(dates);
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
  materials::MaterLine p;
  p.matMagacin = in.receiving;
  p.matVidDok = kGoodsReceiptKind;
  p.matBrojDok = in.broj;
  p.matStavka = stavka;
  p.matDatum = p.matDospeva = p.matOrgDatum = in.datum;
  p.matPartner = in.issuing;
  p.matPatnik = 0;
  p.matVidNalog = " ";
  p.matBrojNalog = materials::journalNumberValue(in.broj);
  p.matOrgDokum = " ";
  p.matZabeleska = " ";
  p.matArtikal = in.artikal;
  p.matEdm = in.edm;
  p.matKolicina = in.kolicina;
  p.matPaketi = kGoodsIssueKind;
  p.matGrupa = in.grupa;
  p.matFaktCena = in.nabavna;
  p.matDanok = productionVat(in.nabavna, in.procent);
  p.matTarifa = in.tarifa;
  p.matProcent = in.procent;
  p.matRabatProc = in.variant;
  p.matDeviza = "MKD";
  p.matProfCentar = " ";
  ProductionRows rows{p, {}};
  int slot = 0;
  for (const Component& c : components) {
    ++slot;
    if (c.code == kEmptySlot) continue;
    materials::MaterLine k = p;
    k.matMagacin = in.issuing;
    k.matVidDok = kGoodsIssueKind;
    k.matStavka = componentBase + slot;
    k.matPartner = in.receiving;
    k.matArtikal = c.code;
    k.matKolicina = c.need;
    k.matPaketi = kGoodsReceiptKind;
    k.matFaktCena = c.cost;
    k.matDevCena = Money::fromDouble(stavka);
    rows.components.push_back(k);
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
  const numbering::Scope scope = numbering::documentScope(receiving, kGoodsReceiptKind);
  const ResultOf<std::optional<qint64>> last = numbering::highest(db, scope, numbering::Read::LeadingDigits);
  if (!last) return last;
  QString candidate = nextProductionNumber(receiving, last.value, today);
  // After the counter wrapped, the numbers from x0000 up may be in use.
  for (int tries = 0; tries < 10001; ++tries) {
    const ResultOf<bool> used = numbering::inUse(db, scope, candidate);
    if (!used) return used;
    if (!used.value) return ResultOf<QString>::okWith(candidate);
    candidate = nextProductionNumber(receiving, materials::journalNumberValue(candidate), today);
  }
  return gRefused(numbering::kMsgNoFreeNumber, ProductionRefusal::NumberTaken);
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
  const QStringList key{"matMagacin", "matVidDok", "matBrojDok"};
  const QStringList shared{"matPartner", "matDatum"};
  return {{"dMater", key, {receiving, kGoodsReceiptKind, broj}, "matStavka", shared},
          {"dMater", key, {issuing, kGoodsIssueKind, broj}, "matStavka", shared}};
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
    if (Result c = gCheckLocked(db, {line.datum}); !c) return c;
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
      const ResultOf<bool> p = gSideExists(db, line.receiving, kGoodsReceiptKind, line.broj);
      if (!p) return p;
      const ResultOf<bool> k = gSideExists(db, line.issuing, kGoodsIssueKind, line.broj);
      if (!k) return k;
      if (p.value || k.value) {
        const ResultOf<QString> next = takeProductionNumber(db, line.receiving, rules.today);
        if (!next) return next;
        saved.nextNumber = next.value;
        return gRefused(QString(materials::kMsgNumberTaken).arg(line.broj, next.value),
                       ProductionRefusal::NumberTaken, MsgIcon::Information);
      }
    }
    const ResultOf<int> top = gHighestLine(db, line.receiving, kGoodsReceiptKind, line.broj);
    if (!top) return top;
    const ResultOf<int> base = gHighestLine(db, line.issuing, kGoodsIssueKind, line.broj);
    if (!base) return base;
    saved.stavka = top.value + 1;
    const ProductionRows rows = productionRows(line, explosion.components, saved.stavka, base.value);
    if (rows.product.matFaktCena.isOverflow() || productionAmount(line).isOverflow())
      return gRefused(kMsgStopped, ProductionRefusal::Stopped);
    if (Result w = materials::insertLines(db, rows.product, rows.components); !w) return w;
    saved.components = int(rows.components.size());
    saved.iznos = productionAmount(line);
    // The document as this save leaves it: as read, or (a half) begun now.
    if (!read.parts.empty() && read.whole()) {
      saved.read = read;
      return Result::ok();
    }
    ResultOf<doc::AsRead> now = readProduction(db, line.receiving, line.issuing, line.broj);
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
    const QVariant devCena = Money::fromDouble(stavka).toDb();
    const ResultOf<std::vector<QDate>> pd = gDatesOf(
        db, "matMagacin = ? AND matVidDok = ? AND matBrojDok = ? AND matStavka = ?",
        {receiving, kGoodsReceiptKind, broj, stavka});
    if (!pd) return pd;
    if (pd.value.empty()) return gRefused(materials::kMsgLineNotFound, ProductionRefusal::NotFound, MsgIcon::Information);
    const ResultOf<std::vector<QDate>> kd = gDatesOf(
        db, "matMagacin = ? AND matVidDok = ? AND matBrojDok = ? AND matDevCena = ?",
        {issuing, kGoodsIssueKind, broj, devCena});
    if (!kd) return kd;
    std::vector<QDate> dates = pd.value;
    for (const QDate& d : kd.value) gAddDate(dates, d);
    if (Result c = gCheckLocked(db, dates); !c) return c;
    const QString productWhere = "matMagacin = ? AND matVidDok = ? AND matBrojDok = ? AND matStavka = ?";
    const QVariantList productValues{receiving, kGoodsReceiptKind, broj, stavka};
    const QString componentsWhere = "matMagacin = ? AND matVidDok = ? AND matBrojDok = ? AND matDevCena = ?";
    const QVariantList componentsValues{issuing, kGoodsIssueKind, broj, devCena};
    materials::StockLeft goods;
    if (Result c = goods.deleting(db, productWhere, productValues); !c) return c.underTitle(kTitleGreskaBrisenje);
    if (Result c = goods.deleting(db, componentsWhere, componentsValues); !c) return c.underTitle(kTitleGreskaBrisenje);
    if (Result c = gCheckStockLeft(goods, db); !c) return c;
    QSqlQuery q(db);
    if (Result c = run(q, "DELETE FROM dMater WHERE " + productWhere, productValues, kTitleGreskaBrisenje); !c)
      return c;
    if (Result c = run(q, "DELETE FROM dMater WHERE " + componentsWhere, componentsValues, kTitleGreskaBrisenje); !c)
      return c;
    const ResultOf<int> top = gHighestLine(db, receiving, kGoodsReceiptKind, broj);
    if (!top) return top;
    left = top.value;
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<int>::okWith(left);
}

ResultOf<ProductionDocInfo> productionDocInfo(const QSqlDatabase& db, int receiving, const QString& broj) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT matStavka, matDatum, matKolicina, matFaktCena FROM dMater WHERE matMagacin = ? AND "
                     "matVidDok = ? AND matBrojDok = ? ORDER BY matStavka DESC",
                     {receiving, kGoodsReceiptKind, broj}, kTitleGreskaCitanje);
      !r)
    return r;
  ProductionDocInfo info;
  while (q.next()) {
    if (info.lines++ == 0) {
      info.highestLine = q.value(0).toInt();
      info.datum = value::dateFromDb(q.value(1));
    }
    info.total += Money::fromDb(q.value(3)).times(q.value(2).toDouble());
  }
  return ResultOf<ProductionDocInfo>::okWith(info);
}

ResultOf<int> deleteProductionDocument(const QSqlDatabase& db, const ProductionRules& rules, int store, int kind,
                                       const QString& broj) {
  int deleted = 0;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result c = gCheckRight(rules.rights, 4); !c) return c;
    QSqlQuery q(db);
    if (Result c = run(q,
                       "SELECT DISTINCT matDatum, matPartner, matPaketi FROM dMater WHERE matMagacin = ? AND "
                       "matVidDok = ? AND matBrojDok = ?",
                       {store, kind, broj}, kTitleGreskaCitanje);
        !c)
      return c;
    std::vector<QDate> dates;
    std::vector<std::pair<qint64, int>> others;
    bool any = false;
    while (q.next()) {
      any = true;
      gAddDate(dates, value::dateFromDb(q.value(0)));
      const std::pair<qint64, int> o{q.value(1).toLongLong(), q.value(2).toInt()};
      // Only a production half has another half; a receipt's matPartner is
      // a supplier and its matPaketi a count of packages.
      if (gIsProductionKind(kind) && gIsProductionKind(o.second) && o.second != kind &&
          std::find(others.begin(), others.end(), o) == others.end())
        others.push_back(o);
    }
    if (!any) return gRefused(materials::kMsgLineNotFound, ProductionRefusal::NotFound, MsgIcon::Information);
    if (gIsProductionKind(kind)) {
      if (Result c = gCheckPosted(db, broj, rules.profil); !c) return c;
    } else {
      const ResultOf<QString> vid = materials::journalKindOf(db, kind);
      if (!vid) return vid;
      const ResultOf<bool> posted = materials::isPosted(db, broj, vid.value, kind, rules.profil);
      if (!posted) return posted;
      if (posted.value) return gRefused(materials::postedMessage(), ProductionRefusal::Posted, MsgIcon::Information);
    }
    const QString otherWhere = "matMagacin = ? AND matVidDok = ? AND matBrojDok = ? AND matPartner = ? AND matPaketi = ?";
    for (const auto& [otherStore, otherKind] : others) {
      const ResultOf<std::vector<QDate>> od = gDatesOf(db, otherWhere, {otherStore, otherKind, broj, store, kind});
      if (!od) return od;
      for (const QDate& d : od.value) gAddDate(dates, d);
    }
    if (Result c = gCheckLocked(db, dates); !c) return c;
    materials::StockLeft goods;
    if (Result c = goods.deleting(db, "matMagacin = ? AND matVidDok = ? AND matBrojDok = ?", {store, kind, broj}); !c)
      return c.underTitle(kTitleGreskaBrisenje);
    for (const auto& [otherStore, otherKind] : others)
      if (Result c = goods.deleting(db, otherWhere, {otherStore, otherKind, broj, store, kind}); !c)
        return c.underTitle(kTitleGreskaBrisenje);
    if (Result c = gCheckStockLeft(goods, db); !c) return c;
    QSqlQuery d(db);
    if (Result c = run(d, "DELETE FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ?",
                       {store, kind, broj}, kTitleGreskaBrisenje);
        !c)
      return c;
    deleted += d.numRowsAffected();
    for (const auto& [otherStore, otherKind] : others) {
      QSqlQuery o(db);
      if (Result c = run(o, "DELETE FROM dMater WHERE " + otherWhere, {otherStore, otherKind, broj, store, kind},
                         kTitleGreskaBrisenje);
          !c)
        return c;
      deleted += o.numRowsAffected();
    }
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<int>::okWith(deleted);
}

}  // namespace dx::production
