#include "sales/core/summary.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"

namespace dx::sales {

bool isSaleKind(qint64 vidDok) { return vidDok > 40 && vidDok < 80; }

double saleKilograms(double kolicina, double gramaza) {
  return roundTenThousandth(kolicina * (gramaza == 0 ? 1000 : gramaza) / 1000);
}

void Measures::add(const SalesRow& r) {
  const double k = saleKilograms(r.kolicina, r.gramaza);
  if (r.vidDok > 39) {
    kgr = roundTenThousandth(kgr + k);
    kol = roundTenThousandth(kol + r.kolicina);
    prihod += r.prihod;
    razlika += r.razlika;
  } else {
    kgr = roundTenThousandth(kgr - k);
    kol = roundTenThousandth(kol - r.kolicina);
    prihod -= r.prihod;
    razlika -= r.razlika;
  }
}

double share(double part, double base) { return base == 0 ? 0 : roundTenThousandth(part / base * 100); }

double share(Money part, Money base) { return share(part.toDouble(), base.toDouble()); }

bool ArticleSales::printable() const { return total.kol != 0 || !total.razlika.isZero(); }

bool GroupSales::printable() const { return total.kol != 0 || !total.prihod.isZero(); }

namespace {

QString salesKey(const QString& artikal) { return artikal.left(kSalesKeyWidth).leftJustified(kSalesKeyWidth, ' '); }

bool sameSalesKey(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

ArticleSales summariseArticles(const std::vector<SalesRow>& rows) {
  ArticleSales s;
  for (const SalesRow& r : rows) {
    s.total.add(r);
    s.groups[r.grupa].add(r);
  }
  ArticleSalesLine cur;
  auto close = [&] {
    const Measures& g = s.groups[cur.grupa];
    cur.kgrGr = share(cur.m.kgr, g.kgr);
    cur.kgrVk = share(cur.m.kgr, s.total.kgr);
    cur.prihGr = share(cur.m.prihod, g.prihod);
    cur.prihVk = share(cur.m.prihod, s.total.prihod);
    cur.razlGr = share(cur.m.razlika, g.razlika);
    cur.razlVk = share(cur.m.razlika, s.total.razlika);
    s.lines.push_back(cur);
    cur = ArticleSalesLine{};
  };
  bool any = false;
  for (const SalesRow& r : rows) {
    const QString key = salesKey(r.artikal);
    if (any && !sameSalesKey(key, cur.kluc)) close();
    any = true;
    cur.kluc = key;
    cur.grupa = r.grupa;
    cur.opis = r.opis;
    cur.m.add(r);
  }
  if (any) close();
  return s;
}

GroupSales summariseGroups(const std::vector<SalesRow>& rows) {
  GroupSales s;
  for (const SalesRow& r : rows) s.total.add(r);
  GroupSalesLine cur;
  auto positiveShare = [](Money part, Money base) { return base > Money{} ? share(part, base) : 0.0; };
  auto close = [&] {
    cur.kgrVk = share(cur.m.kgr, s.total.kgr);
    cur.prihVk = positiveShare(cur.m.prihod, s.total.prihod);
    cur.razlVk = positiveShare(cur.m.razlika, s.total.razlika);
    s.lines.push_back(cur);
    cur = GroupSalesLine{};
  };
  bool any = false;
  for (const SalesRow& r : rows) {
    if (any && r.grupa != cur.grupa) close();
    any = true;
    cur.grupa = r.grupa;
    cur.opis = r.opis;
    cur.m.add(r);
  }
  if (any) close();
  return s;
}

namespace {

// The condition of a filter on the lines `m` and its values.
QString salesWhere(const SalesFilter& f, QVariantList* params) {
  QString where = "m.matMagacin = ? AND m.matDatum >= ? AND m.matDatum <= ? AND m.matGrupa >= ? AND m.matGrupa <= ?";
  *params = {f.magacin, value::dateToDb(f.od), value::dateToDb(f.doo), f.grupaOd, f.grupaDo};
  if (f.vidDok == 0) {
    where += " AND m.matVidDok IN (3, 41, 44)";
  } else {
    where += " AND m.matVidDok = ?";
    *params << f.vidDok;
  }
  if (f.partner != 0) {
    where += " AND m.matPartner = ?";
    *params << f.partner;
  }
  return where;
}

ResultOf<std::vector<SalesRow>> readSalesRows(const QSqlDatabase& db, const QString& sql, const QVariantList& params,
                                         bool articles) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;
  std::vector<SalesRow> rows;
  while (q.next()) {
    SalesRow r;
    if (articles) r.artikal = q.value(0).toString();
    r.grupa = q.value(1).toLongLong();
    r.vidDok = q.value(2).toInt();
    r.opis = q.value(3).toString();
    r.gramaza = q.value(4).toDouble();
    r.kolicina = q.value(5).toDouble();
    r.prihod = Money::fromDb(q.value(6));
    r.razlika = Money::fromDb(q.value(7));
    rows.push_back(std::move(r));
  }
  if (q.lastError().isValid()) return Result::dbError(q.lastError(), kTitleGreskaCitanje);
  return ResultOf<std::vector<SalesRow>>::okWith(std::move(rows));
}

}  // namespace

ResultOf<std::vector<SalesRow>> readArticleRows(const QSqlDatabase& db, const SalesFilter& f, SalesOrder order) {
  const Dialect& d = Dialect::of(db);
  QVariantList params;
  const QString where = salesWhere(f, &params);
  // The lines summed per article (its catalogue row, which the key finds
  // without regard to case), group and kind; the name, weight and key of
  // the article join the sums.
  const QString id = Dialect::rowId();
  QString by;
  switch (order) {
    case SalesOrder::Sifra: by = d.orderKey("artKluc") + ", g.matGrupa"; break;
    case SalesOrder::Naziv: by = "g.matGrupa, " + d.orderKey("artOpis") + ", " + d.orderKey("artKluc"); break;
    case SalesOrder::Grupa: by = "g.matGrupa, " + d.orderKey("artKluc"); break;
  }
  const QString sql = "SELECT a.artKluc, g.matGrupa, g.matVidDok, a.artOpis, a.artGramaza, g.kol, " +
                      d.moneyResult("g.prih") + ", " + d.moneyResult("g.prih - g.fakt") + " FROM (SELECT k." + id +
                      " AS art, m.matGrupa, m.matVidDok, SUM(m.matKolicina) AS kol, " +
                      d.sumTimes("m.matProdazna", "m.matKolicina") + " AS prih, " +
                      d.sumTimes("m.matFaktCena", "m.matKolicina") +
                      " AS fakt FROM dMater m INNER JOIN dArtikal k ON k.artKluc = m.matArtikal WHERE " + where +
                      " GROUP BY k." + id + ", m.matGrupa, m.matVidDok) g INNER JOIN dArtikal a ON a." + id +
                      " = g.art ORDER BY " + by + ", g.matVidDok";
  return readSalesRows(db, sql, params, true);
}

ResultOf<std::vector<SalesRow>> readGroupRows(const QSqlDatabase& db, const SalesFilter& f) {
  const Dialect& d = Dialect::of(db);
  QVariantList params;
  const QString where = salesWhere(f, &params);
  // Only lines whose article and group are in their registers count.
  const QString sql = "SELECT '' AS art, g.matGrupa, g.matVidDok, r.gruOpis, g.gram, g.kol, " +
                      d.moneyResult("g.prih") + ", " + d.moneyResult("g.prih - g.fakt") +
                      " FROM (SELECT m.matGrupa, m.matVidDok, k.artGramaza AS gram, SUM(m.matKolicina) AS kol, " +
                      d.sumTimes("m.matProdazna", "m.matKolicina") + " AS prih, " +
                      d.sumTimes("m.matFaktCena", "m.matKolicina") +
                      " AS fakt FROM dMater m INNER JOIN dArtikal k ON k.artKluc = m.matArtikal WHERE " + where +
                      " GROUP BY m.matGrupa, m.matVidDok, k.artGramaza) g INNER JOIN dGrupa r ON r.gruKluc = "
                      "g.matGrupa ORDER BY g.matGrupa, g.matVidDok, g.gram";
  return readSalesRows(db, sql, params, false);
}

ResultOf<ArticleSales> readArticleSales(const QSqlDatabase& db, const SalesFilter& f, SalesOrder order) {
  ResultOf<std::vector<SalesRow>> rows = readArticleRows(db, f, order);
  if (!rows) return Result(rows);
  return ResultOf<ArticleSales>::okWith(summariseArticles(rows.value));
}

ResultOf<GroupSales> readGroupSales(const QSqlDatabase& db, const SalesFilter& f) {
  ResultOf<std::vector<SalesRow>> rows = readGroupRows(db, f);
  if (!rows) return Result(rows);
  return ResultOf<GroupSales>::okWith(summariseGroups(rows.value));
}

// ---- the prints ---------------------------------------------------------------

QString salesFormula(SalesPrint p, const SalesFilter& f) {
  const bool grupi = p == SalesPrint::Grupi;
  const QString head =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= "
      "{Naslov.Datum2}";
  const QString partner = " and {Dmater.matPartner} = {Naslov.Broj4}";
  const QString groups = " and {Dmater.matGrupa} >= {Naslov.Broj2} and {Dmater.matGrupa} <= {Naslov.Broj3}";
  if (f.vidDok == 0) {
    const QString kinds = grupi ? " and ({Dmater.matViddok} = 3 or {Dmater.matViddok} = 41 or {Dmater.matViddok} = 44 )"
                                : " and ({Dmater.matViddok} = 3 or {Dmater.matViddok} = 41 or {Dmater.matVidDok} = 44 )";
    return head + (f.partner >= 1 ? partner : QString()) + groups + kinds;
  }
  const QString kind = " and {Dmater.matVidDok} = {Naslov.Broj5}";
  if (f.partner >= 1) return head + partner + kind + groups + " ";
  return head + kind + (grupi ? " " : "") + groups;
}

report::Params salesNaslov(SalesPrint p, const SalesFilter& f, const SalesPrintState& s) {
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
                        {"Broj2", f.grupaOd},
                        {"Broj3", f.grupaDo},
                        {"Broj4", f.partner},
                        {"Broj5", f.vidDok},
                        {"Broj6", p == SalesPrint::Artikli ? 1 : 0},
                        {"Broj7", 2}};
}

}  // namespace dx::sales
