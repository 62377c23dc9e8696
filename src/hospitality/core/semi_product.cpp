#include "hospitality/core/semi_product.h"

#include <QSqlQuery>
#include <algorithm>

#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/db/db.h"
#include "common/core/db/kept.h"
#include "common/core/value.h"
#include "finance/core/journal_writer.h"
#include "hospitality/core/purchase.h"
#include "materials/core/doc_texts.h"
#include "materials/core/move_rows.h"
#include "materials/core/stock_left.h"

namespace dx::hospitality {

namespace {

using production::Component;
using production::Explosion;

Result semiRefused(const QString& text, SemiRefusal why, MsgIcon icon = MsgIcon::Critical, const QString& title = {}) {
  return Result::refused(text).shownAs(icon, title).because(why);
}

Result semiCheckRight(const RightsRow& rights, int level) {
  if (Result r = materials::checkDocRight(rights, kSemiRights, level); !r)
    return semiRefused(r.message(), SemiRefusal::NoRight);
  return Result::ok();
}

constexpr materials::MoveRefusals kSemiRefusals{int(SemiRefusal::Locked), MsgIcon::Information,
                                               int(SemiRefusal::NoStock), int(SemiRefusal::NotFound)};

ResultOf<bool> semiAnyRow(const QSqlDatabase& db, int store, const QString& broj) {
  QSqlError e;
  KeptQuery q = runKept(db, "SELECT 1 FROM dMater WHERE matMagacin = ? AND matVidDok IN (?, ?) AND matBrojDok = ?",
                        {store, kKindSemiProduct, kKindSemiComponent, broj}, &e);
  if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
  return ResultOf<bool>::okWith(q->next());
}

QString semiStoreText(int store) { return QString::number(store); }

}  // namespace

// ---- the cost of a component --------------------------------------------------------

ResultOf<materials::StockPrice> componentAverage(const QSqlDatabase& db, int store, const QString& code,
                                                 const QDate& date) {
  return materials::nabavnaCena(db, store, code, date, materials::AverageRule::outletComponent());
}

bool hasAverage(const materials::StockPrice& p) { return p.vrednost > Money() && p.kolicina > 0; }

AskedPrice askedComponentPrice(const std::optional<QString>& typed) {
  if (!typed) return {PriceAnswer::Refused, Money()};
  QString t = typed->trimmed();
  // The comma is the decimal sign, as the number boxes take it.
  if (t.contains(',') && !t.contains('.')) t.replace(',', '.');
  const std::optional<double> v = t.isEmpty() ? std::nullopt : value::readNumber(t);
  if (!v || *v < 0) return {PriceAnswer::AskAgain, Money()};
  const Money price = Money::fromDouble(*v);
  if (price.isOverflow()) return {PriceAnswer::AskAgain, Money()};
  return {PriceAnswer::Taken, price};
}

namespace {

// The averages of the components of a recipe, in one read.
ResultOf<QHash<QString, materials::StockPrice>> componentAverages(const QSqlDatabase& db, int store,
                                                                  const std::vector<production::BillRow>& bill,
                                                                  const QDate& date) {
  QStringList codes;
  for (const production::BillRow& b : bill) codes << b.surovina;
  return materials::stockPrices(db, store, codes, date, materials::AverageRule::outletComponent());
}

// The cost of a component from its average, or the price the user gives.
ResultOf<production::ComponentCost> costFromAverage(const ResultOf<materials::StockPrice>& p, const QString& code,
                                                    const AskPrice& ask) {
  if (!p) return p;
  production::ComponentCost c;
  c.stock = p.value.kolicina;
  if (hasAverage(p.value)) {
    c.cena = p.value.cena;
    return ResultOf<production::ComponentCost>::okWith(c);
  }
  for (;;) {
    const AskedPrice a = askedComponentPrice(ask ? ask(code) : std::nullopt);
    if (a.answer == PriceAnswer::Taken) {
      c.cena = a.price;
      return ResultOf<production::ComponentCost>::okWith(c);
    }
    if (a.answer == PriceAnswer::Refused)
      return semiRefused(QString::fromLatin1(kMsgPriceNotGiven) + code, SemiRefusal::PriceNotGiven,
                       MsgIcon::Information);
  }
}

// ---- the expansion ----------------------------------------------------------------------

}  // namespace

ResultOf<production::ComponentCost> semiComponentCost(const QSqlDatabase& db, int store, const QString& code,
                                                      const QDate& date, const AskPrice& ask) {
  return costFromAverage(componentAverage(db, store, code, date), code, ask);
}

ResultOf<Explosion> expandSemiRecipe(const QSqlDatabase& db, int store, const QString& product, int variant,
                                     double quantity, const QDate& date, const AskPrice& ask) {
  const ResultOf<std::vector<production::BillRow>> bill =
      production::readBill(db, value::withoutTrailingBlanks(product), variant);
  if (!bill) return bill;
  const ResultOf<QHash<QString, materials::StockPrice>> averages = componentAverages(db, store, bill.value, date);
  if (!averages) return averages;
  return production::explode(
      bill.value, quantity, semiStoreText(store),
      [&](const QString& code) {
        return costFromAverage(ResultOf<materials::StockPrice>::okWith(averages.value.value(value::codeKey(code))),
                               code, ask);
      },
      kMsgCheckOutlet);
}

// ---- the rows of a line ------------------------------------------------------------------

Money semiLineAmount(const SemiLine& line) { return line.nabavna.times(line.kolicina).roundHalfAwayFromZero(2); }

Money semiLineVat(const SemiLine& line) { return production::productionVat(line.nabavna, line.procent); }

SemiRows semiProductRows(const SemiHead& head, const SemiLine& line, const std::vector<Component>& components,
                         int stavka, int componentBase) {
  materials::MaterLine p = materials::movedRow(
      {.store = head.magacin, .kind = kKindSemiProduct, .stavka = stavka, .partner = head.magacin,
       .paketi = kKindSemiComponent, .broj = head.brojDok,
       .artikal = value::withoutTrailingBlanks(line.artikal), .edm = line.edm, .datum = head.datum,
       .brojNalog = outletJournalNumber(head.magacin, head.brojDok), .grupa = line.grupa, .tarifa = line.tarifa,
       .kolicina = line.kolicina, .procent = line.procent, .cena = line.nabavna});
  p.matDanok = semiLineVat(line);
  p.matRabatProc = line.variant;
  return {p, production::componentRows(p, components, head.magacin, kKindSemiComponent, componentBase)};
}

// ---- the document -------------------------------------------------------------------------

std::vector<doc::LinesPlace> semiProductPlaces(int store, const QString& broj) {
  return materials::sidePlaces({{store, kKindSemiProduct}, {store, kKindSemiComponent}}, broj, {"matDatum"});
}

ResultOf<doc::AsRead> readSemiProduct(const QSqlDatabase& db, int store, const QString& broj) {
  return doc::readAsRead(db, semiProductPlaces(store, broj));
}

ResultOf<SavedSemiLine> saveSemiProductLine(const QSqlDatabase& db, const RightsRow& rights, const SemiHead& head,
                                            const SemiLine& line, const Explosion& expansion, bool newDocument,
                                            const doc::AsRead& read, const QDate& today) {
  SavedSemiLine saved;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result c = doc::stillAsRead(db, read); !c) return c;
    if (Result c = semiCheckRight(rights, finance::kLevelAdd); !c) return c;
    if (head.brojDok.trimmed().isEmpty() || outletJournalNumber(head.magacin, head.brojDok) <= 0)
      return semiRefused(materials::kMsgNoNumber, SemiRefusal::BadNumber, MsgIcon::Critical, materials::kTitleNoNumber);
    if (!head.datum.isValid() || !value::dateInRange(head.datum))
      return semiRefused(materials::kMsgBadDate + value::date(head.datum), SemiRefusal::BadDate, MsgIcon::Question);
    if (!value::isQuantity(line.kolicina))
      return semiRefused(materials::kMsgNoQuantity, SemiRefusal::BadQuantity, MsgIcon::Information,
                       materials::kTitleBadQuantity);
    if (line.variant < 1) return semiRefused(production::kMsgBadVariant, SemiRefusal::BadVariant, MsgIcon::Information);
    if (expansion.stopped()) return semiRefused(production::kMsgStopped, SemiRefusal::Stopped, MsgIcon::Warning);
    if (Result c = materials::checkLockedAs(db, {head.datum}, kSemiRefusals); !c) return c;
    CodeCheck codes;
    codes.need(codelists::kArticles, value::withoutTrailingBlanks(line.artikal));
    codes.need(codelists::kStores, head.magacin);
    for (const Component& c : expansion.components) codes.need(codelists::kArticles, c.code);
    if (Result c = codes.run(db); !c) {
      if (c.isRefused()) return Result::refused(c.messages()).because(SemiRefusal::Missing);
      return c;
    }
    if (newDocument) {
      // Opened as a new document: another station may have written under
      // its number since.
      const ResultOf<bool> used = semiAnyRow(db, head.magacin, head.brojDok);
      if (!used) return used;
      if (used.value) {
        const ResultOf<QString> next = numbering::takeOutletSemiProductNumber(db, head.magacin, today);
        if (next) saved.nextNumber = next.value;
        return semiRefused(QString::fromLatin1(materials::kMsgNumberTaken).arg(head.brojDok, saved.nextNumber),
                         SemiRefusal::NumberTaken, MsgIcon::Information);
      }
    }
    // The recipe again on the rows as stored now: the same components in
    // the same order, each at the cost the expansion gave it, its stock
    // read afresh.
    const ResultOf<std::vector<production::BillRow>> bill =
        production::readBill(db, value::withoutTrailingBlanks(line.artikal), line.variant);
    if (!bill) return bill;
    const bool sameRecipe =
        bill.value.size() == expansion.components.size() &&
        std::equal(bill.value.begin(), bill.value.end(), expansion.components.begin(),
                   [&](const production::BillRow& b, const Component& c) {
                     return b.surovina == c.code && roundTenThousandth(b.kolicina * line.kolicina) == c.need;
                   });
    if (!sameRecipe) return semiRefused(kMsgRecipeChanged, SemiRefusal::Stopped, MsgIcon::Warning);
    std::size_t slot = 0;
    const ResultOf<QHash<QString, materials::StockPrice>> averages =
        componentAverages(db, head.magacin, bill.value, head.datum);
    if (!averages) return averages;
    const ResultOf<Explosion> again = production::explode(
        bill.value, line.kolicina, semiStoreText(head.magacin),
        [&](const QString& code) -> ResultOf<production::ComponentCost> {
          const materials::StockPrice p = averages.value.value(value::codeKey(code));
          return ResultOf<production::ComponentCost>::okWith({p.kolicina, expansion.components[slot++].cost});
        },
        kMsgCheckOutlet);
    if (!again) return again;
    if (again.value.stopped())
      return semiRefused(again.value.message, SemiRefusal::Stopped, again.value.icon, again.value.title);
    const ResultOf<int> top = materials::highestLine(db, head.magacin, kKindSemiProduct, head.brojDok);
    if (!top) return top;
    const ResultOf<int> base = materials::highestLine(db, head.magacin, kKindSemiComponent, head.brojDok);
    if (!base) return base;
    saved.stavka = top.value + 1;
    saved.iznos = semiLineAmount(line);
    if (line.nabavna.isOverflow() || saved.iznos.isOverflow())
      return semiRefused(production::kMsgStopped, SemiRefusal::Stopped);
    const SemiRows rows = semiProductRows(head, line, again.value.components, saved.stavka, base.value);
    if (Result w = materials::insertLines(db, rows.product, rows.components); !w) return w;
    saved.components = int(rows.components.size());
    ResultOf<doc::AsRead> now = materials::afterLineSave(db, read, semiProductPlaces(head.magacin, head.brojDok));
    if (!now) return now;
    saved.read = std::move(now.value);
    return Result::ok();
  });
  if (!r) return ResultOf<SavedSemiLine>(r, saved);
  return ResultOf<SavedSemiLine>::okWith(saved);
}

ResultOf<int> deleteSemiProductLine(const QSqlDatabase& db, const RightsRow& rights, const SemiHead& head,
                                    int stavka) {
  int left = 0;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result c = semiCheckRight(rights, finance::kLevelDelete); !c) return c;
    const materials::RowsWhere product{QString(materials::kSideWhere) + " AND matStavka = ?",
                                       {head.magacin, kKindSemiProduct, head.brojDok, stavka}};
    const materials::RowsWhere components{
        QString(materials::kSideWhere) + " AND matDevCena = ?",
        {head.magacin, kKindSemiComponent, head.brojDok, Money::fromDouble(stavka).toDb()}};
    if (Result c = materials::deleteLineRows(db, product, components, kSemiRefusals); !c) return c;
    const ResultOf<int> top = materials::highestLine(db, head.magacin, kKindSemiProduct, head.brojDok);
    if (!top) return top;
    left = top.value;
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<int>::okWith(left);
}

ResultOf<SemiDocInfo> semiProductInfo(const QSqlDatabase& db, int store, const QString& broj) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT matStavka, matDatum, matOrgDokum, matKolicina, matFaktCena FROM dMater WHERE " +
                         QString(materials::kSideWhere) + " ORDER BY matStavka DESC",
                     {store, kKindSemiProduct, broj}, kTitleGreskaCitanje);
      !r)
    return r;
  SemiDocInfo info;
  while (q.next()) {
    if (info.lines++ == 0) {
      info.highestLine = q.value(0).toInt();
      info.datum = value::dateFromDb(q.value(1));
      info.orgDokum = q.value(2).toString();
    }
    SemiLine l;
    l.kolicina = q.value(3).toDouble();
    l.nabavna = Money::fromDb(q.value(4));
    info.total += semiLineAmount(l);
  }
  return ResultOf<SemiDocInfo>::okWith(info);
}

}  // namespace dx::hospitality
