#include "hospitality/core/sale.h"

#include <QSqlQuery>
#include <cmath>

#include "access/core/locks.h"
#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/row_reader.h"
#include "common/core/db/kept.h"
#include "common/core/db/transaction.h"
#include "common/core/numbering.h"
#include "common/core/value.h"
#include "finance/core/journal_writer.h"
#include "hospitality/core/purchase.h"
#include "materials/core/stock_price.h"

namespace dx::hospitality {

namespace {

Result dbRefusal(const QSqlError& e, const char* title = kTitleGreskaCitanje) { return Result::dbError(e, title); }

QString keyWhere() { return QStringLiteral("matMagacin = ? AND matVidDok = ? AND matBrojDok = ?"); }

// The rows of line n: the sale row and the produced row by their number,
// the consumption rows by theirs.
QString lineRowsWhere() {
  return QStringLiteral(
      "matMagacin = ? AND matBrojDok = ? AND ((matVidDok IN (?, ?) AND matStavka = ?) OR "
      "(matVidDok = ? AND matStavka BETWEEN ? AND ?))");
}
QVariantList lineRowsValues(const SaleHead& h, int n) {
  return {h.magacin, h.brojDok, h.vidDok, kKindProduced, n, kKindConsumed, n * kMaxIngredients + 1,
          n * kMaxIngredients + kMaxIngredients};
}

// Every row of the sale: its own, its produced and its consumption rows.
QString saleRowsWhere() { return QStringLiteral("matMagacin = ? AND matBrojDok = ? AND matVidDok IN (?, ?, ?)"); }
QVariantList saleRowsValues(const SaleHead& h) {
  return {h.magacin, h.brojDok, h.vidDok, kKindProduced, kKindConsumed};
}

double consumptionRate(qint64 tarifa) { return tarifa == 1 ? 18 : tarifa == 2 ? 5 : 0; }

Result refusedAsPosted() {
  return Result::refused(postedMessage()).shownAs(MsgIcon::Information).because(SaleRefusal::Posted);
}

// The tests every write of the sale makes inside its transaction.
Result writeGuards(const QSqlDatabase& db, const RightsRow& rights, const SaleHead& head, int level,
                   const char* noRight) {
  if (rights.level(kSaleRightsField) < level) return Result::refused(noRight).because(SaleRefusal::NoRight);
  const ResultOf<bool> posted = isSalePosted(db, head);
  if (!posted) return posted;
  if (posted.value) return refusedAsPosted();
  return Result::ok();
}

// The distinct dates of the rows selected.
ResultOf<std::vector<QDate>> datesOf(const QSqlDatabase& db, const QString& where, const QVariantList& values) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT DISTINCT matDatum FROM dMater WHERE " + where, values, kTitleGreskaCitanje); !r)
    return r;
  std::vector<QDate> dates;
  while (q.next()) dates.push_back(value::dateFromDb(q.value(0)));
  return ResultOf<std::vector<QDate>>::okWith(std::move(dates));
}

Result deleteRows(const QSqlDatabase& db, const RightsRow& rights, const SaleHead& head, const QString& where,
                  const QVariantList& values) {
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result g = writeGuards(db, rights, head, finance::kLevelDelete, kMsgNoSaleRightDelete); !g) return g;
    const ResultOf<std::vector<QDate>> dates = datesOf(db, where, values);
    if (!dates) return dates;
    if (Result l = materials::checkLocks(db, dates.value); !l) return l;
    QSqlQuery q(db);
    return run(q, "DELETE FROM dMater WHERE " + where, values, kTitleGreskaBrisenje);
  });
}

}  // namespace

QString ingredientCode(const QString& code) { return value::withoutTrailingBlanks(code.left(kIngredientCodeWidth)); }

std::optional<Money> outletListPrice(int store, Money cena1, Money cena2, Money cena3) {
  switch (store) {
    case 21: return cena1;
    case 22: return cena2;
    case 20: return cena3;
    default: return std::nullopt;
  }
}

bool isDrink(const QString& artikal) {
  return artikal.startsWith('2') || artikal.startsWith("600") || artikal.startsWith("601") ||
         artikal.startsWith("6025") || artikal.startsWith("6026") || artikal.startsWith("6028");
}

Money vatWithin(Money price, double rate) { return price.percentWithin(Percent::fromDouble(rate)); }

RecipeCheck checkRecipe(const std::vector<RecipeLine>& recipe, double sold,
                        const std::function<IngredientStock(const QString&)>& stockOf) {
  RecipeCheck c;
  if (!(sold > 0)) return c;
  if (recipe.empty()) {
    c.outcome = RecipeOutcome::NoRecipe;
    c.message = QString::fromLatin1(kMsgNoRecipe);
    return c;
  }
  Money total;
  c.outcome = RecipeOutcome::Covered;
  const std::size_t n = std::min<std::size_t>(recipe.size(), kMaxIngredients);
  for (std::size_t i = 0; i < n; ++i) {
    const RecipeLine& r = recipe[i];
    Ingredient ing;
    ing.code = ingredientCode(r.surovina);
    const IngredientStock s = stockOf(ing.code);
    const double q = r.kolicina == 0 ? 1 : r.kolicina;
    c.potrebna = Money::fromDouble(q * sold).toDouble();
    c.zaliha = s.kolicina;
    c.pokriva = roundHalfEven(s.kolicina / q, 3);
    const bool enough = !(s.kolicina < c.potrebna) && s.kolicina > 0 && s.vrednost > Money();
    if (!enough) {
      c.ingredients.push_back(ing);
      c.outcome = RecipeOutcome::Stopped;
      c.message = QString::fromLatin1(kMsgShortIngredient)
                      .arg(r.surovina, materials::stockNumber(s.kolicina), materials::stockNumber(c.potrebna));
      break;
    }
    ing.kolicina = c.potrebna;
    ing.cena = s.vrednost.dividedBy(s.kolicina).value_or(Money());
    total += ing.cena.times(c.potrebna);
    c.ingredients.push_back(ing);
  }
  if (c.covered()) c.cena = total.dividedBy(sold).value_or(Money());
  return c;
}

ResultOf<std::vector<RecipeLine>> readRecipe(const QSqlDatabase& db, const QString& article) {
  QSqlError e;
  KeptQuery q = runKept(db,
                        "SELECT norSurovina, norKolicina FROM dNormativi WHERE norGotovProizvod = ? AND "
                        "norVarijanta = 1 ORDER BY norStavka",
                        {ingredientCode(article)}, &e);
  if (e.isValid()) return dbRefusal(e);
  std::vector<RecipeLine> lines;
  while (q->next() && lines.size() < static_cast<std::size_t>(kMaxIngredients))
    lines.push_back({q->value(0).toString(), q->value(1).toDouble()});
  return ResultOf<std::vector<RecipeLine>>::okWith(std::move(lines));
}

ResultOf<IngredientStock> ingredientStock(const QSqlDatabase& db, int store, const QString& code, const QDate& date,
                                          bool upToDate) {
  materials::AverageRule rule;
  rule.upToDate = upToDate;
  const ResultOf<materials::StockPrice> p = materials::nabavnaCena(db, store, ingredientCode(code), date, rule);
  if (!p) return p;
  return ResultOf<IngredientStock>::okWith({p.value.kolicina, p.value.vrednost});
}

ResultOf<RecipeCheck> checkSaleRecipe(const QSqlDatabase& db, int store, const QString& article, double sold,
                                      const QDate& date, bool upToDate) {
  if (!(sold > 0)) return ResultOf<RecipeCheck>::okWith({});
  const ResultOf<std::vector<RecipeLine>> recipe = readRecipe(db, article);
  if (!recipe) return recipe;
  // The stock and average of every ingredient in one read.
  QStringList codes;
  for (const RecipeLine& l : recipe.value) codes << ingredientCode(l.surovina);
  materials::AverageRule rule;
  rule.upToDate = upToDate;
  const ResultOf<QHash<QString, materials::StockPrice>> stock = materials::stockPrices(db, store, codes, date, rule);
  if (!stock) return stock;
  RecipeCheck c = checkRecipe(recipe.value, sold, [&](const QString& code) {
    const materials::StockPrice p = stock.value.value(value::codeKey(code));
    return IngredientStock{p.kolicina, p.vrednost};
  });
  return ResultOf<RecipeCheck>::okWith(std::move(c));
}

namespace {

// An article's data from the seven values of a row from place `from` on
// (unit, group, tariff, rate, three prices).
template <class Value>
ArticleData articleOf(const Value& value, int from) {
  ArticleData a;
  a.edm = value(from).toString();
  a.grupa = value(from + 1).toLongLong();
  a.tarifa = value(from + 2).toLongLong();
  a.procent = value(from + 3).toDouble();
  a.cena1 = Money::fromDb(value(from + 4));
  a.cena2 = Money::fromDb(value(from + 5));
  a.cena3 = Money::fromDb(value(from + 6));
  return a;
}

}  // namespace

ResultOf<std::optional<ArticleData>> readArticle(const QSqlDatabase& db, const QString& code) {
  QSqlError e;
  KeptQuery q = runKept(db,
                        "SELECT a.artEdm, a.artGrupa, a.artTarifa, d.danProcent, a.artProdCena1, a.artProdCena2, "
                        "a.artProdCena3 FROM dArtikal a LEFT JOIN dDanok d ON d.danKluc = a.artTarifa "
                        "WHERE a.artKluc = ?",
                        {ingredientCode(code)}, &e);
  if (e.isValid()) return dbRefusal(e);
  if (!q->next()) return ResultOf<std::optional<ArticleData>>::okWith(std::nullopt);
  return ResultOf<std::optional<ArticleData>>::okWith(articleOf([&](int c) { return q->value(c); }, 0));
}

ResultOf<QHash<QString, ArticleData>> readArticles(const QSqlDatabase& db, const QStringList& codes) {
  QHash<QString, ArticleData> out;
  if (codes.isEmpty()) return ResultOf<QHash<QString, ArticleData>>::okWith(std::move(out));
  const Dialect& d = Dialect::of(db);
  QStringList keys;
  for (const QString& c : codes) keys << ingredientCode(c);
  RowReader q(db,
              "SELECT a.artKluc, a.artEdm, a.artGrupa, a.artTarifa, d.danProcent, a.artProdCena1, a.artProdCena2, "
              "a.artProdCena3 FROM dArtikal a LEFT JOIN dDanok d ON d.danKluc = a.artTarifa WHERE " +
                  d.oneOfTexts("a.artKluc"),
              {d.textsValue(keys)});
  while (q.next()) out.insert(value::codeKey(q.value(0).toString()), articleOf([&](int c) { return q.value(c); }, 1));
  if (q.error().isValid()) return dbRefusal(q.error());
  return ResultOf<QHash<QString, ArticleData>>::okWith(std::move(out));
}

std::vector<materials::MaterLine> saleLineRows(const SaleHead& head, int stavka, const SaleLine& line,
                                               const ArticleData& article, const RecipeCheck& check,
                                               const std::function<ArticleData(const QString&)>& ingredientOf) {
  materials::MaterLine base;
  base.matMagacin = head.magacin;
  base.matBrojDok = head.brojDok;
  base.matDatum = head.datum;
  base.matDospeva = head.dospeva;
  base.matPartner = head.partner;
  base.matPatnik = 0;
  base.matVidNalog = head.vidNalog;
  base.matBrojNalog = outletJournalNumber(head.magacin, head.brojDok);
  base.matOrgDatum = head.orgDatum;
  base.matOrgDokum = head.orgDokum;
  base.matZabeleska = head.zabeleska.isEmpty() ? QStringLiteral(" ") : head.zabeleska;
  base.matDeviza = QStringLiteral("MKD");
  base.matProfCentar = QStringLiteral(" ");

  std::vector<materials::MaterLine> rows;
  materials::MaterLine produced = base;
  produced.matVidDok = kKindProduced;
  produced.matStavka = stavka;
  produced.matArtikal = value::withoutTrailingBlanks(line.artikal);
  produced.matEdm = article.edm;
  produced.matKolicina = line.kolicina;
  produced.matGrupa = article.grupa;
  produced.matFaktCena = check.cena;
  produced.matTarifa = article.tarifa;
  produced.matProcent = article.procent;
  rows.push_back(produced);

  materials::MaterLine sale = produced;
  sale.matVidDok = head.vidDok;
  sale.matProdazna = line.prodazna;
  sale.matDanok = vatWithin(line.prodazna, article.procent);
  rows.push_back(sale);

  int i = 0;
  for (const Ingredient& ing : check.ingredients) {
    ++i;
    const ArticleData a = ingredientOf(ing.code);
    materials::MaterLine c = base;
    c.matVidDok = kKindConsumed;
    c.matStavka = stavka * kMaxIngredients + i;
    c.matPartner = 1;
    c.matArtikal = ing.code;
    c.matEdm = a.edm;
    c.matKolicina = ing.kolicina;
    c.matGrupa = a.grupa;
    c.matFaktCena = ing.cena;
    c.matTarifa = a.tarifa;
    c.matProcent = consumptionRate(a.tarifa);
    rows.push_back(c);
  }
  return rows;
}

ResultOf<bool> isSalePosted(const QSqlDatabase& db, const SaleHead& head) {
  return finance::isPosted(db, head.vidNalog, outletJournalNumber(head.magacin, head.brojDok));
}

ResultOf<bool> isSaleDocPosted(const QSqlDatabase& db, const materials::DocKey& key, const QString& vidNalog) {
  SaleHead h;
  h.magacin = key.magacin;
  h.vidDok = key.vid;
  h.brojDok = key.broj;
  h.vidNalog = vidNalog;
  return isSalePosted(db, h);
}

ResultOf<doc::AsRead> readSaleAsRead(const QSqlDatabase& db, const SaleHead& head) {
  return doc::readAsRead(db, {{"dMater",
                               {"matMagacin", "matVidDok", "matBrojDok"},
                               {head.magacin, head.vidDok, head.brojDok},
                               "matStavka",
                               {"matPartner", "matDatum"}}});
}

ResultOf<SavedSaleLine> saveSaleLine(const QSqlDatabase& db, const RightsRow& rights, const SaleHead& head,
                                     const SaleLine& line, const SaleLineOptions& opts) {
  // The values first: nothing of the database is needed to refuse them.
  if (head.brojDok.trimmed().isEmpty() || outletJournalNumber(head.magacin, head.brojDok) <= 0)
    return Result::refused("Molam vnesete BROJ NA DOKUMENTOT STO GO ZAPISUVATE !!!").because(SaleRefusal::BadValue);
  if (head.partner <= 0) return Result::refused(kMsgNoBuyer).because(SaleRefusal::BadValue);
  if (!head.datum.isValid() || !value::dateInRange(head.datum))
    return Result::refused("Pogresen datum: " + value::date(head.datum)).because(SaleRefusal::BadValue);
  if (line.kolicina == 0) return Result::refused(kMsgNoSaleQuantity).because(SaleRefusal::BadValue);
  if (line.kolicina < 0.01)
    return Result::refused(kMsgSmallQuantity).shownAs(MsgIcon::Information, kTitleSmallQuantity).because(SaleRefusal::BadValue);
  if (line.prodazna.isZero()) return Result::refused(kMsgNoSalePrice).because(SaleRefusal::BadValue);

  SavedSaleLine saved;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result c = doc::stillAsRead(db, opts.read); !c) return c;
    if (Result g = writeGuards(db, rights, head, finance::kLevelAdd, kMsgNoSaleRightAdd); !g) return g;
    if (access::ProveriZabrana(db, head.datum))
      return Result::refused(access::kMsgPeriodLocked).shownAs(MsgIcon::Information).because(SaleRefusal::Locked);
    // The buyer the rows name exists (the article is read below).
    CodeCheck codes;
    codes.need(codelists::kPartners, head.partner);
    if (Result c = codes.run(db); !c) return c;
    const QString article = value::withoutTrailingBlanks(line.artikal);
    const ResultOf<std::optional<ArticleData>> a = readArticle(db, article);
    if (!a) return a;
    if (!a.value) return Result::refused(QString::fromLatin1(kMsgUnknownArticle).arg(article)).because(SaleRefusal::BadValue);
    // The line number after the highest of the sale's rows (a new document:
    // none may be there yet).
    QSqlError e;
    KeptQuery top = runKept(db, "SELECT MAX(matStavka), COUNT(*) FROM dMater WHERE " + keyWhere(),
                            {head.magacin, head.vidDok, head.brojDok}, &e);
    if (e.isValid()) return dbRefusal(e);
    top->next();
    const int highest = top->value(0).toInt();
    const qint64 count = top->value(1).toLongLong();
    top.release();
    if (opts.newDocument && count > 0) {
      const ResultOf<QString> next = numbering::proposeOutletSaleNumber(db, head.magacin, head.vidDok);
      return Result::refused(QString::fromLatin1(materials::kMsgNumberTaken).arg(head.brojDok, next ? next.value : QString()))
          .because(SaleRefusal::NumberTaken);
    }
    saved.stavka = highest + 1;
    // The recipe checked again on the rows as they stand now.
    const ResultOf<RecipeCheck> c = checkSaleRecipe(db, head.magacin, article, line.kolicina, head.datum, opts.upToDate);
    if (!c) return c;
    saved.check = c.value;
    if (c.value.outcome == RecipeOutcome::NoRecipe)
      return Result::refused(kMsgNoRecipe).shownAs(MsgIcon::Information).because(SaleRefusal::NoRecipe);
    if (c.value.shortOfStock())
      return Result::refused(QString::fromLatin1(kMsgShortStock).arg(materials::stockNumber(c.value.zaliha)))
          .shownAs(MsgIcon::Critical, kTitleShortStock)
          .because(SaleRefusal::ShortStock);
    if (!c.value.covered())
      return Result::refused(c.value.message).shownAs(MsgIcon::Information).because(SaleRefusal::ShortStock);
    // The ingredients' data in one read.
    QStringList ingredientCodes;
    for (const Ingredient& ing : c.value.ingredients) ingredientCodes << ing.code;
    const ResultOf<QHash<QString, ArticleData>> ingredients = readArticles(db, ingredientCodes);
    if (!ingredients) return ingredients;
    const std::vector<materials::MaterLine> rows =
        saleLineRows(head, saved.stavka, {article, line.kolicina, line.prodazna}, *a.value, c.value,
                     [&](const QString& code) { return ingredients.value.value(value::codeKey(code)); });
    if (Result w = materials::insertLines(db, rows); !w) return w;
    saved.iznos = line.prodazna.times(line.kolicina).roundHalfEven(2);
    if (opts.read.stored()) {
      saved.read = opts.read;
      return Result::ok();
    }
    ResultOf<doc::AsRead> now = readSaleAsRead(db, head);
    if (!now) return now;
    saved.read = std::move(now.value);
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<SavedSaleLine>::okWith(std::move(saved));
}

Result deleteSaleLine(const QSqlDatabase& db, const RightsRow& rights, const SaleHead& head, int stavka) {
  return deleteRows(db, rights, head, lineRowsWhere(), lineRowsValues(head, stavka));
}

Result deleteSale(const QSqlDatabase& db, const RightsRow& rights, const SaleHead& head) {
  return deleteRows(db, rights, head, saleRowsWhere(), saleRowsValues(head));
}

ResultOf<Money> saleTotal(const QSqlDatabase& db, const SaleHead& head) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT matKolicina, matProdazna FROM dMater WHERE " + keyWhere(),
                     {head.magacin, head.vidDok, head.brojDok}, kTitleGreskaCitanje);
      !r)
    return r;
  Money total;
  while (q.next()) total += Money::fromDb(q.value(1)).times(q.value(0).toDouble());
  return ResultOf<Money>::okWith(total);
}

}  // namespace dx::hospitality
