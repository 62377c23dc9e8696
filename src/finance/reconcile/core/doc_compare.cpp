#include "finance/reconcile/core/doc_compare.h"

#include <QSqlQuery>
#include <unordered_map>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/value.h"

namespace dx::reconcile {

namespace {

struct BasisDef {
  Basis b;
  const char* option;
  const char* caption;
};
const BasisDef kBases[] = {
    {Basis::ProdSo, "optProdSo", "prod + ddv"},
    {Basis::ProdBez, "optProdBez", "prod - ddv"},
    {Basis::Nabavna, "optNabavna", "nabavna"},
    {Basis::Kolicina, "optBezCena", "bez cena"},
};

// The columns of a document table under their common names.
struct TableCols {
  const char *table, *magacin, *vid, *broj, *datum, *kolicina, *prodazna, *danok, *faktCena;
};
const TableCols kMater{"dMater", "matMagacin", "matVidDok", "matBrojDok", "matDatum",
                       "matKolicina", "matProdazna", "matDanok", "matFaktCena"};
const TableCols kMagac{"dMagac", "magMagacin", "magVidDok", "magBrojDok", "magDatum",
                       "magKolicina", "magProdazna", "magDanok", "magFaktCena"};

}  // namespace

const char* basisOption(Basis b) { return kBases[static_cast<int>(b)].option; }
const char* basisCaption(Basis b) { return kBases[static_cast<int>(b)].caption; }

Money DocSums::on(Basis b) const {
  switch (b) {
    case Basis::ProdSo: return prodSo;
    case Basis::ProdBez: return prodBez;
    case Basis::Nabavna: return nabavna;
    case Basis::Kolicina: return kolicina;
  }
  return Money();
}

ResultOf<std::vector<DocSums>> readDocSums(const QSqlDatabase& db, const DocSelection& s, const QDate& od,
                                           const QDate& doo, Basis b) {
  const Dialect& d = Dialect::of(db);
  const TableCols& t = s.table == DocTable::Mater ? kMater : kMagac;
  // The one sum of the basis.
  QString sum;
  switch (b) {
    case Basis::ProdSo: sum = d.sumTimes(QString("(%1 + %2)").arg(t.prodazna, t.danok), t.kolicina); break;
    case Basis::ProdBez: sum = d.sumTimes(t.prodazna, t.kolicina); break;
    case Basis::Nabavna: sum = d.sumTimes(t.faktCena, t.kolicina); break;
    case Basis::Kolicina: sum = QString("SUM(%1)").arg(t.kolicina); break;
  }
  const QString read = b == Basis::Kolicina ? QString("s.v") : d.moneyResult("s.v");
  const QString sql = QString("SELECT s.broj, %1 FROM (SELECT %2 AS broj, %3 AS v FROM %4 WHERE %5 = ? AND %6 = ? "
                              "AND %7 >= ? AND %7 <= ? GROUP BY %2) s ORDER BY %8")
                          .arg(read, t.broj, sum, t.table, t.magacin, t.vid, t.datum, d.exactOrderKey("broj"));
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, {s.magacin, s.vidDok, value::dateToDb(od), value::dateToDb(doo)}, kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<DocSums> out;
  while (q.next()) {
    DocSums ds;
    ds.broj = q.value(0).toString();
    const Money v = b == Basis::Kolicina ? Money::fromDouble(q.value(1).toDouble()) : Money::fromDb(q.value(1));
    switch (b) {
      case Basis::ProdSo: ds.prodSo = v; break;
      case Basis::ProdBez: ds.prodBez = v; break;
      case Basis::Nabavna: ds.nabavna = v; break;
      case Basis::Kolicina: ds.kolicina = v; break;
    }
    out.push_back(std::move(ds));
  }
  return ResultOf<std::vector<DocSums>>::okWith(std::move(out));
}

CompareResult compare(const std::vector<DocSums>& left, const std::vector<DocSums>& right, Basis b,
                      const Money& threshold) {
  std::unordered_map<QString, const DocSums*> byNumber;
  for (const DocSums& r : right) byNumber.try_emplace(r.broj, &r);
  CompareResult out;
  for (const DocSums& l : left) {
    CompareRow row;
    row.leftBroj = l.broj;
    row.left = l.on(b);
    out.left += row.left;
    const auto it = byNumber.find(l.broj);
    if (it == byNumber.end()) {
      // Missing on the right: listed whatever the threshold.
      out.rows.push_back(row);
      continue;
    }
    row.found = true;
    row.rightBroj = it->second->broj;
    row.right = it->second->on(b);
    out.right += row.right;
    if ((row.right > row.left && row.right - row.left > threshold) ||
        (row.left > row.right && row.left - row.right > threshold))
      out.rows.push_back(row);
  }
  return out;
}

ResultOf<CompareResult> compareDocuments(const QSqlDatabase& db, const DocSelection& left, const DocSelection& right,
                                         const QDate& od, const QDate& doo, Basis b, const Money& threshold) {
  ResultOf<std::vector<DocSums>> l = readDocSums(db, left, od, doo, b);
  if (!l) return l;
  ResultOf<std::vector<DocSums>> r = readDocSums(db, right, od, doo, b);
  if (!r) return r;
  return ResultOf<CompareResult>::okWith(compare(l.value, r.value, b, threshold));
}

const std::vector<CompareWindowDef>& compareWindows() {
  static const std::vector<CompareWindowDef> defs = {
      {"frmKontrolaMatMat",
       "Kontrola Materijalno <-> Materijalno",
       2,
       {CompareColumnDef{DocTable::Mater, "materijalno 2", "MATERIJALNO  2", "3", "Gotovi proizvodi", "4",
                         "Priem proizvodstvo", "3", "Molam odberete magacin 1!!",
                         "Molam odberete vid dokument magacin 1 !!!"},
        CompareColumnDef{DocTable::Mater, "materijalno  1", "MATERIJALNO  1", "2", "Proizvodstvo", "46",
                         "Izlez proizvodstvo", "2", "Molam odberete magacin 2 !!!",
                         "Molam odberete vid dokument magacin 2 !!!"}},
       Basis::Nabavna,
       {28, 29},
       false},
      {"frmMagMat",
       "Kontrola Magacinsko -> Materijalno",
       1,
       {CompareColumnDef{DocTable::Magac, "magacinsko", "MAGACINSKO", "1", "Gotovi proizvodi", "41", "Fakturi", "1",
                         "Molam odberete magacin magacinsko !!!", "Molam odberete vid dokument magacinsko !!!"},
        CompareColumnDef{DocTable::Mater, "materijalno", "MATERIJALNO", "1", "Gotovi proizvodi", "41", "Fakturi", "1",
                         "Molam odberete magacin materijalno !!!", "Molam odberete vid dokument materijalno !!!"}},
       Basis::ProdSo,
       {22, 23},
       true},
      {"frmMatMag",
       "Kontrola na Materijalno vo Magacinsko",
       2,
       {CompareColumnDef{DocTable::Magac, "magacinsko", "MAGACINSKO", "3", "Gotovi proizvodi", "41", "Fakturi", "3",
                         "Molam odberete magacin magacinsko !!!", "Molam odberete vid dokument magacinsko !!!"},
        CompareColumnDef{DocTable::Mater, "materijalno", "MATERIJALNO", "3", "Gotovi proizvodi", "41", "Fakturi", "3",
                         "Molam odberete magacin materijalno !!!", "Molam odberete vid dokument materijalno !!!"}},
       Basis::ProdSo,
       {25, 24},
       true},
  };
  return defs;
}

const CompareWindowDef* compareWindow(const QString& name) {
  for (const CompareWindowDef& d : compareWindows())
    if (name == QLatin1String(d.name)) return &d;
  return nullptr;
}

}  // namespace dx::reconcile
