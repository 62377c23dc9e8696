#include "materials/core/stock_list.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"

namespace dx::materials {

namespace {

const std::vector<int> kLagerWidths{400, 1500, 2400, 450, 1305, 1305, 1405, 1405, 1305, 800};
const std::vector<int> kKonsWidths{400, 1400, 2000, 450, 1405, 1405, 1405, 1405, 1505, 800};
const std::vector<int> kProdWidths{400, 1700, 1700, 450, 1405, 1405, 1405, 1405, 1505, 800};
const std::vector<int> kUgoWidths{400, 1900, 1500, 450, 1405, 1405, 1405, 1405, 1505, 800};

}  // namespace

const StockListDef& StockListDef::lager() {
  static const StockListDef d{
      "frmLagerLista",
      "Lager lista",
      "frmMatKartica",
      "j:\\Materijalno\\crLagerLista.rpt",
      {{1, 1, KindRule::In, true, false},
       {2, 2, KindRule::In, true, true},
       {3, 39, KindRule::In, false, false},
       {40, 79, KindRule::Out, false, false}},
      "matVidDok < 80",
      "matVidDok < 40",
      "matVidDok >= 40 AND matVidDok < 80",
      " and {Dmater.matViddok} < 80",
      " and {Dmater.matViddok} < 40",
      " and {Dmater.matViddok} < 80 and {Dmater.matViddok} > 39",
      false,
      "priemi",
      "izlezi",
      "vlez",
      "izlez",
      "vlez kgr",
      "izlez kgr",
      kLagerWidths,
      true,
      "999",
      "702",
      1, 1, 1, 1, 2};
  return d;
}

const StockListDef& StockListDef::konsignacija() {
  static const StockListDef d{
      "frmLagerKons",
      "Lager lista za Konsignacija",
      "frmMatKarticaKons",
      "j:\\Materijalno\\crlagerkonsListaKons.rpt",
      {{50, 50, KindRule::In, true, true}, {30, 30, KindRule::Out, false, false}},
      "matVidDok IN (30, 50)",
      "matVidDok = 30",
      "matVidDok = 50",
      " and ({Dmater.matViddok} = 30 or {Dmater.matVidDok} = 50)",
      " and {Dmater.matViddok} = 30",
      " and {Dmater.matViddok} = 50",
      true,
      "odjavi",
      "zadol`uv",
      "zadol`uv.",
      "odjava",
      "zadol`.kgr",
      "odjava kgr",
      kKonsWidths,
      false,
      "9999",
      "",
      3, 2, 2, 5, 6};
  return d;
}

// The shop's list: every kind below 80, its own price options, no partner.
const StockListDef& StockListDef::prodavnica() {
  static const StockListDef d = [] {
    // The lager list's kinds, their conditions and captions.
    StockListDef x = lager();
    x.window = "frmLagerListaProd";
    x.caption = "Lager Lista ( Popis ) vo Prodavnica";
    x.card = "frmMatKarticaProd";
    x.templateFile = "j:\\Prodavnica\\crLagerListaProd.rpt";
    x.widthsTw = kProdWidths;
    x.hasOdjava = false;
    x.grupaDo = "9999";
    x.grupaDoPelmora = "";
    x.codeMagacin = 6;
    x.codePartner = 0;
    x.codeVidDok = 4;
    x.codeGrupaOd = 11;
    x.codeGrupaDo = 12;
    x.prices = StockPriceLists::Shop;
    x.levellings = true;
    x.cenaAtLoad = StockValuation::Cenovnik;
    x.naslovPriceOption = true;
    x.hasPartner = false;
    x.maskedDates = true;
    x.magacinAtLoad = "10";
    x.rightsField = "dozSostojbaProd";
    x.rightsMessage = "Nemate dozvola za pristap do Sostojbata vo Prodavnica";
    return x;
  }();
  return d;
}

// The outlet's list: the shop's, with the outlets' purchase receipt (kind
// 5) at its dependent costs, the outlet's own price list, codes ordered by
// their value, plain date boxes.
const StockListDef& StockListDef::ugostitelstvo() {
  static const StockListDef d = [] {
    StockListDef x = prodavnica();
    x.window = "frmUgoLagerLista";
    x.caption = "Lager Lista vo Ugostitelstvo";
    x.card = "frmUgoKartica";
    x.templateFile = "j:\\Ugostitelstvo\\crLagerLista.rpt";
    x.rules = {{1, 1, KindRule::In, true, false},
               {2, 2, KindRule::In, true, true},
               {3, 4, KindRule::In, false, false},
               {5, 5, KindRule::In, true, false},
               {6, 39, KindRule::In, false, false},
               {40, 79, KindRule::Out, false, false}};
    x.widthsTw = kUgoWidths;
    x.codeMagacin = 4;
    x.codeVidDok = 3;
    x.codeGrupaOd = x.codeGrupaDo = 0;
    x.prices = StockPriceLists::Outlet;
    x.levellings = false;
    x.cenaAtLoad = StockValuation::Nabavna;
    x.priceDecimals = 2;
    x.numericOrder = true;
    x.siteFormulaGroups = false;
    x.naslovGroupTexts = true;
    x.hasGroupPickers = false;
    x.plainDates = true;
    x.maskedDates = false;
    x.dataSlot3 = false;
    x.magacinAtLoad = "20";
    x.grupaOdAtLoad = "1000";
    x.labelMagacin = "del.objekt";
    x.labelGrupaOd = "prika`i gi samo artiklite {to po~nuvaat so {ifra";
    x.rightsMessage = "Nemate dozvola za pristap do Sostojbata vo Prodavnica/Kafule";
    return x;
  }();
  return d;
}

int outletPriceList(qint64 magacin) {
  switch (magacin) {
    case 21: return 1;
    case 22: return 2;
    case 20: return 3;
  }
  return 0;
}

double StockListLine::saldo() const { return roundTenThousandth(vlez - izlez); }

Money StockListLine::cena() const {
  const double s = saldo();
  return vrednost.dividedBy(s == 0 ? 1.0 : s).value_or(Money::overflow());
}

double StockList::saldo() const { return roundTenThousandth(vlez - izlez); }

bool StockList::printable() const { return vlez != 0 || izlez != 0 || !vrednost.isZero(); }

QString shownQuantity(const StockListDef& def, double q) {
  return def.wholeQuantities ? value::whole(q) : value::quantity(q);
}

namespace {

const char* kindCondition(const StockListDef& def, KindOption o) {
  switch (o) {
    case KindOption::Priem: return def.kindsPriem;
    case KindOption::Izlez: return def.kindsIzlez;
    case KindOption::Site: break;
  }
  return def.kindsSite;
}

const KindRule* ruleOf(const StockListDef& def, int kind) {
  for (const KindRule& r : def.rules)
    if (kind >= r.from && kind <= r.to) return &r;
  return nullptr;
}

// The break key: the first 15 characters, as the database compares them.
bool sameKey(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool listed(BalanceOption o, double saldo) {
  switch (o) {
    case BalanceOption::SoRazl: return saldo != 0;
    case BalanceOption::So0: return saldo == 0;
    case BalanceOption::Se: break;
  }
  return true;
}

}  // namespace

bool takesLevellings(bool levelledStore, bool salePrices, qint64 vid, bool everyKind) {
  if (!levelledStore || !salePrices) return false;
  return vid == 0 ? everyKind : vid == kLevellingKind;
}

QString withLevellings(const QString& condition) {
  return QString("(%1 OR m.matVidDok = %2)").arg(condition).arg(kLevellingKind);
}

QString withLevellingsFormula(const QString& selection) {
  // " and <condition>": the levellings join the kinds read.
  return QString(" and (%1 or {Dmater.matViddok} = %2)").arg(selection.mid(5)).arg(kLevellingKind);
}

bool countsLevellings(const StockListDef& def, const StockListFilter& f) {
  return takesLevellings(def.levellings && def.prices != StockPriceLists::None, f.cena == StockValuation::Prodazna,
                         f.vidDok, f.kinds == KindOption::Site);
}

QString priceListCaption(const StockListDef& def, qint64 magacin) {
  const int list = def.prices == StockPriceLists::Shop     ? 1
                   : def.prices == StockPriceLists::Outlet ? outletPriceList(magacin)
                                                           : 0;
  return list == 0 ? QString("cenovnik") : QString("cenovnik %1").arg(list);
}

QString stockListSql(const Dialect& d, const StockListDef& def, const StockListFilter& f, QVariantList* out) {
  // The groups bound the articles by their own group: a row that carries
  // another (a component issued under its product's group) still counts for
  // its article.
  QString where =
      "m.matMagacin = ? AND m.matDatum >= ? AND m.matDatum <= ? AND k.artGrupa >= ? AND k.artGrupa <= ?";
  QVariantList& params = *out;
  params = QVariantList{f.magacin, value::dateToDb(f.od), value::dateToDb(f.doo), f.grupaOd, f.grupaDo};
  if (f.vidDok != 0) {
    where += " AND m.matVidDok = ?";
    params << f.vidDok;
  } else if (countsLevellings(def, f)) {
    where += " AND " + withLevellings(QString::fromLatin1(kindCondition(def, f.kinds)));
  } else {
    where += QString(" AND (%1)").arg(QString::fromLatin1(kindCondition(def, f.kinds)));
  }
  if (f.partner != 0) {
    where += " AND m.matPartner = ?";
    params << f.partner;
  }
  QString order;
  // An outlet orders its codes by their numeric value; codes of one value
  // are not kept apart by it.
  const QString kluc = def.numericOrder ? d.leadingDigits("a.artKluc") : d.orderKey("artKluc");
  switch (f.order) {
    case StockOrder::Sifra:
      order = kluc + ", matVidDok";
      break;
    case StockOrder::Naziv:
      order = d.orderKey("artOpis") + ", " + d.orderKey("artKluc") + ", matVidDok";
      break;
    case StockOrder::Grupa:
      order = d.orderKey("artGrupa") + ", " + kluc + ", matVidDok";
      break;
  }
  // The sums of the price chosen: a list with price options sums only the
  // columns its option values at (the others read 0); one without them
  // always values at purchase cost.
  const bool options = def.prices != StockPriceLists::None;
  const bool cost = !options || f.cena == StockValuation::Nabavna;
  auto sum = [&](bool needed, const char* money, const char* name) {
    return (needed ? d.sumTimes(money, "m.matKolicina") : QString("0")) + " AS " + name;
  };
  // A levelling's value is its new prices less its old ones (matFaktCena).
  QString sums = sum(cost || countsLevellings(def, f), "m.matFaktCena", "fakt") + ", " + sum(cost, "m.matZavTros", "tros") + ", " +
                 sum(cost, "m.matRabatIzn", "car");
  QString cols = d.moneyResult("g.fakt") + ", " + d.moneyResult("g.tros") + ", " + d.moneyResult("g.car");
  if (options) {
    const bool lists = f.cena == StockValuation::Cenovnik;
    const int outlet = def.prices == StockPriceLists::Outlet ? outletPriceList(f.magacin) : 1;
    sums += ", " + sum(f.cena == StockValuation::Prodazna, "m.matProdazna", "prod");
    cols += ", " + d.moneyResult("g.prod");
    // The price list is the article's one present price: the quantity's sum
    // times it, worked out once per row of the sums.
    for (int list = 1; list <= 3; ++list)
      cols += ", " + (lists && outlet == list
                          ? d.moneyResult(d.moneyTimes(QString("a.artProdCena%1").arg(list), "g.kol"))
                          : QString("0"));
  }
  // The lines are summed per article (its catalogue row, which the key finds
  // without regard to case) and kind, whatever unit and group each row
  // carries: an article is one line, in its own unit and group from the
  // catalogue.  The name, weight, unit, group and key of the article join
  // the sums.  A narrow range of groups reads its articles' lines by the
  // index of the article, through its folded key.
  const QString id = Dialect::rowId();
  return "SELECT a.artKluc, a.artOpis, a.artGramaza, a.artEdm, g.matVidDok, a.artGrupa, g.kol, " + cols +
         " FROM (SELECT k." + id + " AS art, m.matVidDok, SUM(m.matKolicina) AS kol, " + sums +
         " FROM dMater m INNER JOIN dArtikal k ON " + d.foldedKey("k.artKluc") + " = " + d.foldedKey("m.matArtikal") +
         " WHERE " + where + " GROUP BY k." + id +
         ", m.matVidDok) g INNER JOIN dArtikal a ON a." + id + " = g.art ORDER BY " + order;
}

ResultOf<StockList> readStockList(const QSqlDatabase& db, const StockListDef& def, const StockListFilter& f) {
  QVariantList params;
  const QString sql = stockListSql(Dialect::of(db), def, f, &params);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;

  StockList list;
  StockListLine cur;
  auto close = [&] {
    const double s = cur.saldo();
    list.lastBalance = s;
    if (listed(f.saldo, s)) {
      list.vlez = roundTenThousandth(list.vlez + cur.vlez);
      list.izlez = roundTenThousandth(list.izlez + cur.izlez);
      list.vrednost += cur.vrednost;
      list.lines.push_back(cur);
    }
    cur = StockListLine{};
  };
  while (q.next()) {
    const QString kluc = q.value(0).toString().left(kStockKeyWidth);
    if (list.anyRows && !sameKey(kluc, cur.kluc)) close();
    list.anyRows = true;
    cur.kluc = kluc;
    cur.opis = q.value(1).toString();
    cur.edm = q.value(3).toString();
    cur.grupa = q.value(5).toLongLong();
    const int kind = q.value(4).toInt();
    if (f.bezKonsignacija && def.hasOdjava && (kind == 30 || kind == 50)) continue;
    if (kind == kLevellingKind && countsLevellings(def, f)) {
      cur.vrednost += levellingChange(Money::fromDb(q.value(7)), Money::fromDb(q.value(10)));
      continue;
    }
    const KindRule* rule = ruleOf(def, kind);
    if (!rule) continue;
    double kol = q.value(6).toDouble();
    if (f.kgr) {
      double w = q.value(2).toDouble();
      if (w == 0) w = 1000;
      kol = roundTenThousandth(kol * w / 1000);
    }
    const Money fakt = Money::fromDb(q.value(7));
    // The row's amount at the chosen price: the purchase cost (an in-kind
    // with its costs by its rule), the sale prices of the lines, or the
    // price list (none for an outlet without a list of its own).
    Money v = fakt;
    if (def.prices != StockPriceLists::None && f.cena == StockValuation::Prodazna) {
      v = Money::fromDb(q.value(10));
    } else if (def.prices != StockPriceLists::None && f.cena == StockValuation::Cenovnik) {
      const int list = def.prices == StockPriceLists::Shop ? 1 : outletPriceList(f.magacin);
      v = list == 0 ? Money{} : Money::fromDb(q.value(10 + list));
    } else if (rule->side == KindRule::In) {
      if (rule->trosoci) v += Money::fromDb(q.value(8));
      if (rule->carina) v += Money::fromDb(q.value(9));
    }
    if (rule->side == KindRule::In) {
      cur.vlez = roundTenThousandth(cur.vlez + kol);
      cur.vrednost += v;
    } else {
      cur.izlez = roundTenThousandth(cur.izlez + kol);
      cur.vrednost -= v;
    }
  }
  if (q.lastError().isValid()) return Result::dbError(q.lastError(), kTitleGreskaCitanje);
  if (list.anyRows) close();
  return ResultOf<StockList>::okWith(std::move(list));
}

namespace {

ResultOf<finance::CodeLookup> lookUpName(const QSqlDatabase& db, const char* sql, const char* any, qint64 key) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, QString::fromLatin1(sql), {key}, kTitleGreskaCitanje); !r) return r;
  finance::CodeLookup l;
  if (q.next()) {
    l.name = q.value(0).toString();
    return ResultOf<finance::CodeLookup>::okWith(l);
  }
  QSqlQuery a(db);
  a.setForwardOnly(true);
  if (Result r = run(a, QString::fromLatin1(any), {}, kTitleGreskaCitanje); !r) return r;
  l.listEmpty = !a.next();
  return ResultOf<finance::CodeLookup>::okWith(l);
}

}  // namespace

ResultOf<finance::CodeLookup> lookUpDocKind(const QSqlDatabase& db, qint64 key) {
  return lookUpName(db, "SELECT dokOpis FROM dDokum WHERE dokKluc = ?", "SELECT 1 FROM dDokum LIMIT 1", key);
}

ResultOf<finance::CodeLookup> lookUpGroup(const QSqlDatabase& db, qint64 key) {
  return lookUpName(db, "SELECT gruOpis FROM dGrupa WHERE gruKluc = ?", "SELECT 1 FROM dGrupa LIMIT 1", key);
}

// ---- the print -----------------------------------------------------------------

QString stockListFormula(const StockListDef& def, const StockListFilter& f) {
  QString s =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= "
      "{Naslov.Datum2}";
  if (f.partner != 0) s += " and {Dmater.matPartner} = {Naslov.Broj2}";
  const QString grupa = " and {dArtikal.artGrupa} >= {Naslov.Broj4} and {dArtikal.artGrupa} <= {Naslov.Broj5}";
  if (f.vidDok != 0) {
    s += " and {Dmater.matVidDok} = {Naslov.Broj3}" + grupa;
    if (f.partner != 0) s += " ";
    return s;
  }
  // An outlet's print of every kind bounds neither groups nor kinds.
  if (!def.siteFormulaGroups && f.kinds == KindOption::Site) return s;
  s += grupa;
  switch (f.kinds) {
    case KindOption::Site:
      s += countsLevellings(def, f) ? withLevellingsFormula(QString::fromLatin1(def.formulaSite))
                                    : QString::fromLatin1(def.formulaSite);
      break;
    case KindOption::Priem: s += QString::fromLatin1(def.formulaPriem); break;
    case KindOption::Izlez: s += QString::fromLatin1(def.formulaIzlez); break;
  }
  if (def.hasOdjava && f.bezKonsignacija) s += " and {Dmater.matVidDok} <> 30 and {Dmater.matVidDok} <> 50";
  return s;
}

report::Params stockListNaslov(const StockListDef& def, const StockListFilter& f, const StockListPrintState& s) {
  int cena = 1;
  if (f.cena == StockValuation::Prodazna) cena = 2;
  if (f.cena == StockValuation::Cenovnik) cena = 3;
  int saldo = 1;
  if (f.saldo == BalanceOption::SoRazl) saldo = 2;
  if (f.saldo == BalanceOption::So0) saldo = 3;
  return report::Params{{"Datum1", s.datPoc},
                        {"Datum2", s.datZav},
                        {"Tekst1", s.imeMagacin},
                        {"Tekst2", def.naslovPriceOption ? QString(" ") : s.imeDob},
                        {"Tekst3", s.imeDok},
                        {"Tekst4", def.naslovGroupTexts ? s.grupaOd : QString(" ")},
                        {"Tekst5", def.naslovGroupTexts ? s.grupaDo : QString(" ")},
                        {"Tekst6", " "},
                        {"Tekst7", " "},
                        {"Broj1", f.magacin},
                        {"Broj2", def.naslovPriceOption ? qint64(cena) : f.partner},
                        {"Broj3", f.vidDok},
                        {"Broj4", f.grupaOd},
                        {"Broj5", f.grupaDo},
                        {"Broj6", f.kgr ? 1 : 2},
                        {"Broj7", f.order == StockOrder::Sifra ? 1 : 2},
                        {"Iznos1", Money::fromDouble(s.lastBalance)},
                        {"Iznos2", Money::fromDouble(saldo)}};
}

}  // namespace dx::materials
