#include "materials/core/inventory_count.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"
#include "materials/core/stock_price.h"

namespace dx::materials {

namespace {

// What one article gathers while its rows are read.
struct CountSums {
  double smetk = 0, popis = 0;
  Money nabavna, prodazna, cenovnik;
};

}  // namespace

ResultOf<CountList> readCountList(const QSqlDatabase& db, const CountFilter& f) {
  const Dialect& d = Dialect::of(db);
  const QString sql =
      "SELECT m.matArtikal, m.matVidDok, m.matDatum, a.artEdm, a.artOpis, SUM(m.matKolicina), " +
      d.moneyResult(d.sumTimes("m.matFaktCena", "m.matKolicina")) + ", " +
      d.moneyResult(d.sumTimes("m.matZavTros", "m.matKolicina")) + ", " +
      d.moneyResult(d.sumTimes("m.matRabatIzn", "m.matKolicina")) + ", " +
      d.moneyResult(d.sumTimes("m.matProdazna", "m.matKolicina")) + ", " +
      d.moneyResult(d.sumTimes("a.artProdCena1", "m.matKolicina")) +
      " FROM dMater m INNER JOIN dArtikal a ON " + d.foldedKey("a.artKluc") + " = " + d.foldedKey("m.matArtikal") +
      " WHERE m.matMagacin = ? AND m.matVidDok < 91 AND a.artGrupa >= ? AND a.artGrupa <= ?"
      " AND m.matDatum >= ? AND m.matDatum <= ?"
      " GROUP BY m.matArtikal, m.matVidDok, m.matDatum, a.artEdm, a.artOpis ORDER BY " +
      d.orderKey("matArtikal");
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, {f.magacin, f.grupaOd, f.grupaDo, value::dateToDb(f.od), value::dateToDb(f.doo)},
                     kTitleGreskaCitanje);
      !r)
    return r;

  CountList list;
  CountLine cur;
  CountSums sums;
  bool any = false;
  auto close = [&] {
    cur.smetk = sums.smetk;
    cur.popis = sums.popis;
    const double razlika = roundTenThousandth(sums.smetk - sums.popis);
    cur.kusok = razlika > 0 ? razlika : 0;
    cur.visok = razlika > 0 ? 0 : -razlika;
    if (cur.visok == 0) cur.visok = 0;  // no "-0"
    Money value = sums.nabavna;
    if (f.cena == CountPrice::Prodazna) value = sums.prodazna;
    if (f.cena == CountPrice::Cenovnik) value = sums.cenovnik;
    cur.cena = Money();
    if (!value.isZero() && sums.smetk != 0) cur.cena = Money::fromDouble(value.toDouble() / sums.smetk);
    cur.finKusok = cur.cena.times(cur.kusok);
    cur.finVisok = cur.cena.times(cur.visok);
    if (!f.samoRazliki || cur.kusok != 0 || cur.visok != 0) {
      list.smetk = roundTenThousandth(list.smetk + cur.smetk);
      list.popis = roundTenThousandth(list.popis + cur.popis);
      list.kusok = roundTenThousandth(list.kusok + cur.kusok);
      list.visok = roundTenThousandth(list.visok + cur.visok);
      list.finKusok += cur.finKusok;
      list.finVisok += cur.finVisok;
      list.lines.push_back(cur);
    }
    cur = CountLine{};
    sums = CountSums{};
  };
  while (q.next()) {
    const QString kluc = q.value(0).toString().left(kCountKeyWidth).toUpper();
    if (any && kluc != cur.kluc) close();
    any = true;
    cur.kluc = kluc;
    cur.edm = q.value(3).toString();
    cur.opis = q.value(4).toString();
    const int kind = q.value(1).toInt();
    const double kol = q.value(5).toDouble();
    if (isInKind(kind)) {
      sums.smetk = roundTenThousandth(sums.smetk + kol);
      sums.nabavna += Money::fromDb(q.value(6)) + Money::fromDb(q.value(7)) + Money::fromDb(q.value(8));
      sums.prodazna += Money::fromDb(q.value(9));
      sums.cenovnik += Money::fromDb(q.value(10));
    } else if (isOutKind(kind)) {
      sums.smetk = roundTenThousandth(sums.smetk - kol);
      sums.nabavna -= Money::fromDb(q.value(6));
      sums.prodazna -= Money::fromDb(q.value(9));
      sums.cenovnik -= Money::fromDb(q.value(10));
    } else if (kind == kCountKind && value::dateFromDb(q.value(2)) == f.doo) {
      sums.popis = roundTenThousandth(sums.popis + kol);
    }
  }
  if (q.lastError().isValid()) return Result::dbError(q.lastError(), kTitleGreskaCitanje);
  if (any) close();
  return ResultOf<CountList>::okWith(std::move(list));
}

const char* countPriceCaption(CountPrice p) {
  switch (p) {
    case CountPrice::Prodazna: return "Prod.cena";
    case CountPrice::Cenovnik: return "Cenovnik";
    case CountPrice::Nabavna: break;
  }
  return "Nab.cena";
}

const char* countPriceText(CountPrice p) {
  switch (p) {
    case CountPrice::Prodazna: return "proda`na cena";
    case CountPrice::Cenovnik: return "po cenovnik";
    case CountPrice::Nabavna: break;
  }
  return "nabavna cena";
}

report::Params countNaslov(const CountFilter& f, const CountPrintState& s) {
  return report::Params{{"Datum1", s.datPoc},    {"Datum2", s.datZav},   {"Tekst1", s.imeMagacin},
                        {"Tekst2", s.imeGrupa1}, {"Tekst3", s.imeGrupa2}, {"Tekst4", countPriceText(f.cena)},
                        {"Tekst5", " "},         {"Tekst6", " "},         {"Tekst7", " "},
                        {"Broj1", f.magacin},    {"Broj2", f.grupaOd},    {"Broj3", f.grupaDo},
                        {"Broj4", 0},            {"Broj5", 0},            {"Broj6", 0},
                        {"Broj7", 0}};
}

}  // namespace dx::materials
