#pragma once
// The outlets' sales at volume, beside the stock lines of the purchases'
// volume (purchase_volume.h): 20,000 recipes, one of them of 50
// ingredients received into outlet 22, its 10,000 sales of a year (each a
// sale, a produced and two consumption rows), and a sale of 300 lines to
// post.  The figures, each with its limit (saleFigures): a line of the
// 50-ingredient recipe saved (stock and averages of its ingredients, 52
// rows in one transaction) beside its bare SQL (the same reads and rows,
// at most 1.5x on files and 2x on the server), the posting of a 300-line sale, the year's
// review of the outlet with its totals, and a semi-product line of the same
// recipe (51 rows).
//
//   if (!dxbench::fillSaleVolume(db)) return false;
//   ok = dxbench::saleFigures(db, timer, out, figures) && ok;
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include "bare_sql.h"
#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/money.h"
#include "common/core/value.h"
#include "hospitality/core/purchase.h"
#include "hospitality/core/sale.h"
#include "hospitality/core/sale_posting.h"
#include "hospitality/core/sale_review.h"
#include "hospitality/core/semi_product.h"

namespace dxbench {

struct SaleVolume {
  int recipes = 20'000;     // products of 5 lines each, the first of 50
  int documents = 10'000;   // sales of the year in outlet 22
  int postedLines = 300;    // of the sale posted
};

inline const QString kDish = "J00000";  // the recipe of 50 ingredients
inline QString saleIngredient(int i) { return QString("S%1").arg(i, 4, 10, QChar('0')); }
// The sale posted is outlet 21's, apart from outlet 22's year of sales.
inline const QString kPostedSale = "10001/47";
inline constexpr int kPostedStore = 21;
inline QString saleNumber(int d) { return QString("2%1/47").arg(d, 4, 10, QChar('0')); }

inline bool fillSaleVolume(const QSqlDatabase& db, const SaleVolume& v = {}) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  // (A failed statement would end the transaction on a server: only what is missing is added.)
  if (dx::scalar(db, "SELECT COUNT(*) FROM dDelObj WHERE delKluc = 22").toInt() == 0)
    dx::exec(db, "INSERT INTO dDelObj (delKluc, delIme) VALUES (22, 'Kafule')");
  if (dx::scalar(db, "SELECT COUNT(*) FROM dDokum WHERE dokKluc = 47").toInt() == 0)
    dx::exec(db, "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (47, 'Smetki', 'SM')");
  for (const char* k : {"10096", "74001", "23001", "71000", "31001", "31002", "46903", "76904"})
    if (dx::scalar(db, "SELECT COUNT(*) FROM dKplan WHERE kplKonto = ?", {k}).toInt() == 0)
      dx::exec(db, "INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, ?, -1)", {k, QString("konto ") + k});
  for (int u : {21, 22})
    if (dx::scalar(db, "SELECT COUNT(*) FROM dPatnik WHERE patKluc = ?", {u}).toInt() == 0)
      dx::exec(db, "INSERT INTO dPatnik (patKluc, patIme) VALUES (?, 'Kafule')", {u});
  // The dishes and the ingredients as articles.
  RowInserter art(db, "dArtikal", {"artKluc", "artOpis", "artEdm", "artGrupa", "artTarifa"});
  for (int i = 0; i < 50; ++i)
    if (!art.add({saleIngredient(i), QString("Surovina %1").arg(i), "kg", 1, 1})) return false;
  for (int r = 0; r < v.recipes; ++r)
    if (!art.add({QString("J%1").arg(r, 5, 10, QChar('0')), QString("Jadenje %1").arg(r), "por", 5, 1})) return false;
  if (!art.finish()) return false;
  RowInserter nor(db, "dNormativi",
                  {"norGotovProizvod", "norVarijanta", "norStavka", "norOpis", "norSurovina", "norKolicina"});
  for (int r = 0; r < v.recipes; ++r) {
    const int lines = r == 0 ? 50 : 5;
    for (int l = 1; l <= lines; ++l)
      if (!nor.add({QString("J%1").arg(r, 5, 10, QChar('0')), 1, l, "standard", saleIngredient((r + l) % 50),
                    0.1 * (1 + l % 4)}))
        return false;
  }
  if (!nor.finish()) return false;
  RowInserter ins(db, "dMater",
                  {"matMagacin", "matVidDok", "matBrojDok", "matStavka", "matDatum", "matDospeva", "matPartner",
                   "matVidNalog", "matBrojNalog", "matArtikal", "matEdm", "matKolicina", "matGrupa", "matFaktCena",
                   "matProdazna", "matDanok", "matTarifa", "matProcent", "matDeviza"});
  const QDate first(2013, 1, 1);
  auto putIn = [&](int store, int kind, const QString& broj, int stavka, const QDate& d, int partner, const QString& a,
                   double kol, double fakt, double prod) {
    const dx::Money p = dx::Money::fromDouble(prod);
    return ins.add({store, kind, broj, stavka, dx::value::dateToDb(d), dx::value::dateToDb(d), partner,
                    kind == 5 ? "UGO" : "SM", dx::hospitality::outletJournalNumber(store, broj), a,
                    kind == 47 || kind == 35 ? "por" : "kg", kol, 5, dx::Money::fromDouble(fakt).toDb(), p.toDb(),
                    dx::hospitality::vatWithin(p, 18).toDb(), 1, 18.0, "MKD"});
  };
  auto put = [&](int kind, const QString& broj, int stavka, const QDate& d, int partner, const QString& a, double kol,
                 double fakt, double prod) { return putIn(22, kind, broj, stavka, d, partner, a, kol, fakt, prod); };
  // The ingredients received at the start of the year, a plenty of each.
  for (int i = 0; i < 50; ++i)
    if (!put(5, "20001/13", i + 1, first, 200, saleIngredient(i), 1'000'000, 10 + i, 0)) return false;
  // The year's sales: one line each of a dish of 5 lines, of which two
  // consumption rows are kept (what the review reads of them is their count).
  for (int d = 1; d <= v.documents; ++d) {  // 20001/47 to 29999/47, then 210000/47
    const QString broj = saleNumber(d);
    const QDate day = first.addDays((d - 1) * 364 / v.documents);
    const QString dish = QString("J%1").arg(1 + d % (v.recipes - 1), 5, 10, QChar('0'));
    if (!put(35, broj, 1, day, 500, dish, 2, 20, 0) || !put(47, broj, 1, day, 500, dish, 2, 20, 118) ||
        !put(65, broj, 51, day, 1, saleIngredient(d % 50), 0.2, 10, 0) ||
        !put(65, broj, 52, day, 1, saleIngredient((d + 1) % 50), 0.4, 12, 0))
      return false;
  }
  // The sale to post: 300 lines of food and drinks at the year's end.
  for (int l = 1; l <= v.postedLines; ++l)
    if (!putIn(kPostedStore, 47, kPostedSale, l, QDate(2013, 12, 30), 500, QString("%1%2").arg(l % 3 == 0 ? "2" : "1").arg(l, 4, 10, QChar('0')),
             1 + l % 3, 20 + l % 7, 59 + l % 11))
      return false;
  return ins.finish() && tx.commit();
}

inline dx::hospitality::SaleHead volumeSale(const QString& broj, const QDate& datum, int store = 22) {
  dx::hospitality::SaleHead h;
  h.magacin = store;
  h.vidDok = 47;
  h.brojDok = broj;
  h.vidNalog = "SM";
  h.datum = h.dospeva = h.orgDatum = datum;
  h.partner = 500;
  h.imePartner = "Gost";
  return h;
}

// The bare SQL of a sale line: inside one transaction the recipe, the
// ingredients' stock lines and the articles read, the highest line number
// of the sale, and the line's rows (as a save left them) inserted the
// plainest way of the engine.
class BareSaleLine {
 public:
  BareSaleLine(const QSqlDatabase& db, const QString& broj) : db_(db), bare_(db), broj_(broj) {}
  // The rows of the sale as they stand, kept for run().
  int keepRows() {
    rows_.clear();
    QSqlQuery q(db_);
    q.prepare("SELECT * FROM dMater WHERE matMagacin = 22 AND matBrojDok = ? ORDER BY rowid");
    q.addBindValue(broj_);
    q.exec();
    columns_.clear();
    const QSqlRecord rec = q.record();
    for (int c = 0; c < rec.count(); ++c)
      if (rec.fieldName(c).toLower() != "rowid") columns_ << rec.fieldName(c);
    while (q.next()) {
      QVariantList row;
      for (const QString& c : columns_) row << q.value(c);
      rows_.push_back(row);
    }
    return static_cast<int>(rows_.size());
  }
  double run() {
    QElapsedTimer t;
    t.start();
    const bool server = bare_.isServer();
    if (!bare_.run(server ? "BEGIN" : "BEGIN IMMEDIATE")) return -1;
    QStringList codes;
    for (int i = 0; i < 50; ++i) codes << (server ? saleIngredient(i).toLower() : saleIngredient(i));
    QStringList quoted;
    for (const QString& c : codes) quoted << "\"" + c + "\"";
    const QString list = server ? "{" + quoted.join(",") + "}" : "[" + quoted.join(",") + "]";
    QStringList articles = quoted;
    articles << "\"" + kDish + "\"";
    const QString articleList = server ? "{" + articles.join(",") + "}" : "[" + articles.join(",") + "]";
    const QString codeTest = server ? "(lower(CAST(matArtikal AS text)) COLLATE \"C\") = ANY(CAST(? AS text[]))"
                                    : "matArtikal IN (SELECT value FROM json_each(?))";
    const QString articleTest = server ? "a.artKluc = ANY(CAST(? AS citext[]))" : "a.artKluc IN (SELECT value FROM json_each(?))";
    const std::pair<QString, QVariantList> reads[] = {
        {"SELECT norSurovina, norKolicina FROM dNormativi WHERE norGotovProizvod = ? AND norVarijanta = 1 ORDER BY "
         "norStavka",
         {kDish}},
        {"SELECT matVidDok, matKolicina, matFaktCena, matZavTros, matRabatIzn, matArtikal FROM dMater WHERE " +
             codeTest + " AND matMagacin = ? AND matVidDok < 80 AND matDatum IS NOT NULL AND matDatum <= ?",
         {list, 22, QString("2013-06-15")}},
        {"SELECT a.artKluc, a.artEdm, a.artGrupa, a.artTarifa, d.danProcent FROM dArtikal a LEFT JOIN dDanok d ON "
         "d.danKluc = a.artTarifa WHERE " +
             articleTest,
         {articleList}},
        {"SELECT MAX(matStavka), COUNT(*) FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ?",
         {22, 47, broj_}}};
    bool ok = true;
    for (const auto& [sql, params] : reads) {
      int n = 0;
      ok = ok && bare_.readTyped(sql, params, &n) >= 0;
    }
    ok = ok && bare_.insertRows("dMater", columns_, rows_);
    if (!bare_.run(ok ? "COMMIT" : "ROLLBACK") || !ok) return -1;
    return t.nsecsElapsed() / 1e6;
  }

 private:
  QSqlDatabase db_;
  Bare bare_;
  QString broj_;
  QStringList columns_;
  std::vector<QVariantList> rows_;
};

// The three figures of the outlets' sales; false when one failed.
inline bool saleFigures(QSqlDatabase db, StepTimer& timer, QTextStream& out, Figures& figures) {
  using namespace dx;
  using namespace dx::hospitality;
  RightsRow rights;
  rights.open = rights.hasRow = true;
  rights.levels[rightsFieldIndex(kSaleRightsField)] = 4;
  bool failed = false;
  auto fail = [&](const Result& r, const char* what) {
    if (r.isOk()) return;
    failed = true;
    out << "  " << what << " FAILED: " << (r.message().isEmpty() ? r.errorText() : r.message()) << "\n";
  };
  if (scalar(db, "SELECT COUNT(*) FROM dDobkup WHERE dobKluc = 500").toInt() == 0)
    exec(db, "INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (500, 'Gost')");

  // A line of the 50-ingredient dish into a new sale: the recipe, each
  // ingredient's stock and average up to the date, 52 rows, one transaction.
  const SaleHead line = volumeSale("299999/47", QDate(2013, 6, 15));  // beside the year's numbers
  int rows = 0;
  auto removeLine = [&] { exec(db, "DELETE FROM dMater WHERE matMagacin = 22 AND matBrojDok = ?", {line.brojDok}); };
  auto saveLine = [&] {
    const ResultOf<SavedSaleLine> r =
        saveSaleLine(db, rights, line, {kDish, 2, Money::fromDenars(590)}, {.newDocument = true});
    fail(r, "sale line");
    rows = r.isOk() ? int(r.value.check.ingredients.size()) + 2 : 0;
  };
  // One save first, to know the rows it leaves.
  removeLine();
  saveLine();
  BareSaleLine bare(db, line.brojDok);
  const int kept = bare.keepRows();
  const Pair p = timedBeside(
      [&] {
        removeLine();
        return bare.run();
      },
      removeLine, saveLine, 15);
  BesideReport beside(out, figures, Dialect::of(db).engine());
  beside.add("a sale line of a 50-ingredient recipe (stock, averages, 52 rows in one transaction)", p,
             Dialect::of(db).isServer() ? 2.0 : 1.5);
  removeLine();
  if (kept != rows) out << "  FAULT: the bare rows are " << kept << "\n";
  out << "  rows of the line: " << rows << "\n";

  // The posting of a 300-line sale; its journal taken away again between runs.
  const SaleHead posted = volumeSale(kPostedSale, QDate(2013, 12, 30), kPostedStore);
  int written = 0;
  timer.measure("posting a 300-line sale", 300,
                [&] { exec(db, "DELETE FROM dNalog WHERE nalVid = 'SM' AND nalBroj = ?",
                           {outletJournalNumber(kPostedStore, kPostedSale)}); },
                [&] {
                  const ResultOf<finance::Posted> r = postSale(db, rights, posted);
                  fail(r, "posting");
                  written = r.isOk() ? int(r.value.lines) : written;
                });
  out << "  journal lines written: " << written << "\n";

  // The year's review of outlet 22: the list with its sums read once and the
  // five totals from it.
  SaleReviewFilter f;
  f.magacin = 22;
  f.vid = 47;
  f.od = QDate(2013, 1, 1);
  f.doDatum = QDate(2013, 12, 31);
  SaleReviewTotals totals;
  timer.measure("a year's sale review of outlet 22 with its totals", 500, {}, [&] {
    const ResultOf<SaleReviewTotals> t = saleReviewTotals(db, f);
    fail(t, "review");
    if (t) totals = t.value;
  });
  out << "  documents: " << totals.count << ", with VAT " << value::amount(totals.prodazna) << ", cost "
      << value::amount(totals.nabavna) << "\n";

  // A semi-product line of the 50-ingredient recipe: the expansion (each
  // component's stock and average), then the product and its 50 component
  // rows in one transaction with the expansion made again inside it.
  const QString semi = "20001/14";
  const QDate semiDay(2013, 6, 15);
  int components = 0;
  timer.measure("a semi-product line of 50 components (expansion, costs, 51 rows in one transaction)", 200,
                [&] { exec(db, "DELETE FROM dMater WHERE matMagacin = 22 AND matBrojDok = ?", {semi}); },
                [&] {
                  const AskPrice ask = [](const QString&) { return std::optional<QString>("10"); };
                  const ResultOf<production::Explosion> ex = expandSemiRecipe(db, 22, kDish, 1, 2, semiDay, ask);
                  fail(ex, "expansion");
                  if (!ex) return;
                  SemiHead h;
                  h.magacin = 22;
                  h.brojDok = semi;
                  h.datum = semiDay;
                  SemiLine l;
                  l.artikal = kDish;
                  l.edm = "por";
                  l.kolicina = 2;
                  l.grupa = 5;
                  l.tarifa = 1;
                  l.procent = 18;
                  l.nabavna = ex.value.unitPrice.value_or(Money());
                  const ResultOf<doc::AsRead> read = readSemiProduct(db, 22, semi);
                  fail(read, "read");
                  if (!read) return;
                  const ResultOf<SavedSemiLine> r = saveSemiProductLine(db, rights, h, l, ex.value, true, read.value, semiDay);
                  fail(r, "semi-product line");
                  components = r.isOk() ? r.value.components : 0;
                });
  exec(db, "DELETE FROM dMater WHERE matMagacin = 22 AND matBrojDok = ?", {semi});
  out << "  component rows of the line: " << components << "\n";
  return !failed && totals.count > 0;
}

}  // namespace dxbench
