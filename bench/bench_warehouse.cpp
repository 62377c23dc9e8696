// The storekeeper's documents at volume: two million lines of dMagac over
// 50,000 articles (warehouse_volume.h).  An issue line's stock look-up and
// its save (rights, lock, posted guard, stock test, the line written and
// the document read back) must take under 50 ms, on files and on the server.
#include <QElapsedTimer>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/numbering.h"
#include "common/core/session.h"
#include "warehouse/core/document_lines.h"
#include "warehouse/core/issue_document.h"
#include "warehouse/core/warehouse_review.h"
#include "warehouse/core/whole_document.h"
#include "warehouse_volume.h"

namespace {

constexpr int kRuns = 25;
constexpr qint64 kLineLimitMs = 50;
constexpr qint64 kReviewLimitMs = 500;
constexpr qint64 kCopyLimitMs = 1000;
constexpr double kServerRatio = 0;  // no ratio limit: each engine meets the limit itself

// The review of store 1's issues of a year (10,000 documents) listed with
// their totals, and a copy of store 2's 300-line issue with its stock test.
bool reviewAndCopy(const dxbench::EngineRun& r, const QSqlDatabase& db, dxbench::StepTimer& timer) {
  using namespace dx::warehouse;
  QTextStream& out = r.out;
  bool ok = true;
  // The business units the issues name, so that the review lists them all.
  for (int u = 1; u <= 20; ++u)
    if (dx::scalar(db, "SELECT COUNT(*) FROM dPatnik WHERE patKluc = ?", {u}).toInt() == 0)
      dx::exec(db, "INSERT INTO dPatnik (patKluc, patIme) VALUES (?, ?)", {u, QString("Patnik %1").arg(u)});
  ReviewFilter f;
  f.magacin = 1;
  f.vidDok = 41;
  f.od = QDate(2013, 1, 1);
  f.doDatum = QDate(2013, 12, 31);
  int listed = 0;
  ReviewTotals totals;
  timer.measure("review: a year's kind 41 of one store listed with totals", kReviewLimitMs, {}, [&] {
    const dx::ResultOf<ReviewTotals> t = reviewTotals(db, f);
    ok = ok && t;
    totals = t.value;
    const SqlQuery q = reviewQuery(f);
    QSqlQuery rows = dx::exec(db, q.sql, q.values);
    listed = 0;
    while (rows.next()) ++listed;
  });
  out << "  documents listed " << listed << ", counted " << totals.count << ", total with VAT "
      << dx::value::amount(totals.soDdv) << "\n";
  const QString target = "K0001/13";
  // Each copy is made afresh: the one before is taken away untimed.
  const auto clear = [&] { dx::exec(db, "DELETE FROM dMagac WHERE magMagacin = 2 AND magBrojDok = ?", {target}); };
  timer.measure("copy of a 300-line issue with its stock test", kCopyLimitMs, clear, [&] {
    CopyTarget t;
    t.magacin = 2;
    t.vidDok = 41;
    t.broj = target;
    t.datum = t.dospeva = QDate(2013, 1, 10);
    t.partner = 7;
    t.prevoznik = "Prevoznik";
    t.vozilo = "SK-1234-AB";
    const dx::Result c = copyDocument(db, dx::firma().DozvoliKorisnik, {2, 41, dxbench::kCopyNumber}, t);
    if (!c) out << "  copy refused: " << c.messages().join(" | ") << "\n";
    ok = ok && c;
  });
  out << "  copied lines " << dx::scalar(db, "SELECT COUNT(*) FROM dMagac WHERE magBrojDok = ?", {target}).toInt() << "\n";
  return ok;
}

bool run(const dxbench::EngineRun& r) {
  QTextStream& out = r.out;
  dx::ScopedRecordingMessages msgs;
  dxbench::openSession(r.root.company());
  const QSqlDatabase db = dx::bazaFirma();
  QElapsedTimer fill;
  fill.start();
  if (!dxbench::fillWarehouseVolume(db)) return false;
  out << "filled " << dx::scalar(db, "SELECT COUNT(*) FROM dMagac").toInt() << " warehouse lines in "
      << fill.elapsed() / 1000.0 << " s\n";
  dxbench::settleAfterLoad(db);

  using namespace dx::warehouse;
  auto rules = std::make_shared<DocRules>(DocRules{dx::firma().DozvoliKorisnik, "IF", true});
  dx::doc::Document doc(warehouseDocumentDef(rules));
  Head h;
  h.magacin = 1;
  h.vidDok = 41;
  h.brojDok = dx::numbering::proposeWarehouseNumber(db, 41, QDate(2013, 12, 30)).value;
  h.datum = h.dospeva = h.orgDatum = QDate(2013, 12, 30);
  h.partner = 3;
  h.prodavnica = "Prodavnica 3";
  h.vozilo = "SK-1234-AB";
  h.orgDokum = "Original";
  doc.startNew(headValues(h, true));
  out << "new issue " << h.brojDok << "\n";

  dxbench::StepTimer timer(out, kRuns, &r.figures);
  int k = 0;
  bool ok = true;
  double shown = 0;
  timer.measure("issue line: stock look-up and save", kLineLimitMs, {}, [&] {
    const QString art = dxbench::warehouseArticle((k++ * 7) % 50000);
    const dx::ResultOf<double> z = stockOn(db, art, 1, h.datum);
    ok = ok && z;
    shown = z.value;
    dx::doc::Line l = doc.blankLine();
    IssueLine in;
    in.artikal = art;
    in.edm = "kom";
    in.kolicina = 1;
    in.values = issueLineValues({118, 18, 0, 1, 41});
    setIssueLine(l, in);
    doc.addLine(l);
    ok = ok && doc.save(db);
  });
  out << "  last stock shown " << shown << ", lines saved " << doc.lineCount() << (ok ? "" : "  a save FAILED") << "\n";
  ok = reviewAndCopy(r, db, timer) && ok;
  const QStringList missed = timer.missed();
  if (!missed.isEmpty()) out << "MISSED: " << missed.join(", ") << "\n";
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, kServerRatio, run); }
