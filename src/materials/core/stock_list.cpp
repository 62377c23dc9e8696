#include "materials/core/stock_list.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"

namespace dx::materials {

namespace {

const std::vector<int> kLagerWidths{400, 1500, 2400, 450, 1305, 1305, 1405, 1405, 1305, 800};
const std::vector<int> kKonsWidths{400, 1400, 2000, 450, 1405, 1405, 1405, 1405, 1505, 800};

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

QString stockListSql(const Dialect& d, const StockListDef& def, const StockListFilter& f, QVariantList* out) {
  QString where =
      "m.matMagacin = ? AND m.matDatum >= ? AND m.matDatum <= ? AND m.matGrupa >= ? AND m.matGrupa <= ?";
  QVariantList& params = *out;
  params = QVariantList{f.magacin, value::dateToDb(f.od), value::dateToDb(f.doo), f.grupaOd, f.grupaDo};
  if (f.vidDok != 0) {
    where += " AND m.matVidDok = ?";
    params << f.vidDok;
  } else {
    where += QString(" AND (%1)").arg(QString::fromLatin1(kindCondition(def, f.kinds)));
  }
  if (f.partner != 0) {
    where += " AND m.matPartner = ?";
    params << f.partner;
  }
  QString order;
  switch (f.order) {
    case StockOrder::Sifra:
      order = d.orderKey("artKluc") + ", " + d.orderKey("matGrupa") + ", matVidDok";
      break;
    case StockOrder::Naziv:
      order = d.orderKey("artOpis") + ", " + d.orderKey("artKluc") + ", " + d.orderKey("matGrupa") + ", matVidDok";
      break;
    case StockOrder::Grupa:
      order = d.orderKey("matGrupa") + ", " + d.orderKey("artKluc") + ", matVidDok";
      break;
  }
  // The lines are summed per article (its catalogue row, which the key finds
  // without regard to case), kind and group; the unit shown is one of the
  // article's units.  The name, weight and key of the article join the sums.
  const QString id = Dialect::rowId();
  return "SELECT a.artKluc, a.artOpis, a.artGramaza, g.edm, g.matVidDok, g.matGrupa, g.kol, " +
         d.moneyResult("g.fakt") + ", " + d.moneyResult("g.tros") + ", " + d.moneyResult("g.car") +
         " FROM (SELECT k." + id +
         " AS art, m.matVidDok, m.matGrupa, MAX(CAST(m.matEdm AS TEXT)) AS edm, SUM(m.matKolicina) AS kol, " +
         d.sumTimes("m.matFaktCena", "m.matKolicina") + " AS fakt, " + d.sumTimes("m.matZavTros", "m.matKolicina") +
         " AS tros, " + d.sumTimes("m.matRabatIzn", "m.matKolicina") +
         " AS car FROM dMater m INNER JOIN dArtikal k ON k.artKluc = m.matArtikal WHERE " + where + " GROUP BY k." +
         id + ", m.matVidDok, m.matGrupa) g INNER JOIN dArtikal a ON a." + id + " = g.art ORDER BY " + order;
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
    const KindRule* rule = ruleOf(def, kind);
    if (!rule) continue;
    double kol = q.value(6).toDouble();
    if (f.kgr) {
      double w = q.value(2).toDouble();
      if (w == 0) w = 1000;
      kol = roundTenThousandth(kol * w / 1000);
    }
    const Money fakt = Money::fromDb(q.value(7));
    if (rule->side == KindRule::In) {
      cur.vlez = roundTenThousandth(cur.vlez + kol);
      Money v = fakt;
      if (rule->trosoci) v += Money::fromDb(q.value(8));
      if (rule->carina) v += Money::fromDb(q.value(9));
      cur.vrednost += v;
    } else {
      cur.izlez = roundTenThousandth(cur.izlez + kol);
      cur.vrednost -= fakt;
    }
  }
  if (q.lastError().isValid()) return Result::dbError(q.lastError(), kTitleGreskaCitanje);
  if (list.anyRows) close();
  return ResultOf<StockList>::okWith(std::move(list));
}

namespace {

ResultOf<ledger::CodeLookup> lookUpName(const QSqlDatabase& db, const char* sql, const char* any, qint64 key) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, QString::fromLatin1(sql), {key}, kTitleGreskaCitanje); !r) return r;
  ledger::CodeLookup l;
  if (q.next()) {
    l.name = q.value(0).toString();
    return ResultOf<ledger::CodeLookup>::okWith(l);
  }
  QSqlQuery a(db);
  a.setForwardOnly(true);
  if (Result r = run(a, QString::fromLatin1(any), {}, kTitleGreskaCitanje); !r) return r;
  l.listEmpty = !a.next();
  return ResultOf<ledger::CodeLookup>::okWith(l);
}

}  // namespace

ResultOf<ledger::CodeLookup> lookUpDocKind(const QSqlDatabase& db, qint64 key) {
  return lookUpName(db, "SELECT dokOpis FROM dDokum WHERE dokKluc = ?", "SELECT 1 FROM dDokum LIMIT 1", key);
}

ResultOf<ledger::CodeLookup> lookUpGroup(const QSqlDatabase& db, qint64 key) {
  return lookUpName(db, "SELECT gruOpis FROM dGrupa WHERE gruKluc = ?", "SELECT 1 FROM dGrupa LIMIT 1", key);
}

// ---- the print -----------------------------------------------------------------

QString stockListFormula(const StockListDef& def, const StockListFilter& f) {
  QString s =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= "
      "{Naslov.Datum2}";
  if (f.partner != 0) s += " and {Dmater.matPartner} = {Naslov.Broj2}";
  const QString grupa = " and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5}";
  if (f.vidDok != 0) {
    s += " and {Dmater.matVidDok} = {Naslov.Broj3}" + grupa;
    if (f.partner != 0) s += " ";
    return s;
  }
  s += grupa;
  switch (f.kinds) {
    case KindOption::Site: s += QString::fromLatin1(def.formulaSite); break;
    case KindOption::Priem: s += QString::fromLatin1(def.formulaPriem); break;
    case KindOption::Izlez: s += QString::fromLatin1(def.formulaIzlez); break;
  }
  if (def.hasOdjava && f.bezKonsignacija) s += " and {Dmater.matVidDok} <> 30 and {Dmater.matVidDok} <> 50";
  return s;
}

report::Params stockListNaslov(const StockListFilter& f, const StockListPrintState& s) {
  int saldo = 1;
  if (f.saldo == BalanceOption::SoRazl) saldo = 2;
  if (f.saldo == BalanceOption::So0) saldo = 3;
  return report::Params{{"Datum1", s.datPoc},
                        {"Datum2", s.datZav},
                        {"Tekst1", s.imeMagacin},
                        {"Tekst2", s.imeDob},
                        {"Tekst3", s.imeDok},
                        {"Tekst4", " "},
                        {"Tekst5", " "},
                        {"Tekst6", " "},
                        {"Tekst7", " "},
                        {"Broj1", f.magacin},
                        {"Broj2", f.partner},
                        {"Broj3", f.vidDok},
                        {"Broj4", f.grupaOd},
                        {"Broj5", f.grupaDo},
                        {"Broj6", f.kgr ? 1 : 2},
                        {"Broj7", f.order == StockOrder::Sifra ? 1 : 2},
                        {"Iznos1", Money::fromDouble(s.lastBalance)},
                        {"Iznos2", Money::fromDouble(saldo)}};
}

}  // namespace dx::materials
