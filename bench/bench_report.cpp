// Times the chart-of-accounts report for a company with 10,000 accounts:
// the launch (template, query, bands) and the PDF it writes.  With a server
// named, the same report on the server within 2x of the files.
//   bench_report [rows] [copy of the PDF] [engine options of bench_root.h]
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/paths.h"
#include "common/core/report/launch.h"
#include "common/core/report/naslov.h"
#include "common/core/report/templates.h"
#include "common/core/session.h"
#include "common/ui/report/report_output.h"
#include "common/ui/report/report_render.h"

namespace {

constexpr int kRuns = 3;
constexpr double kServerRatio = 2;

bool run(const dxbench::EngineRun& r) {
  const int rows = r.args.size() > 0 ? std::max(1, r.args[0].toInt()) : 10000;
  const QString pdfCopy = r.args.size() > 1 ? r.args[1] : QString();
  QTextStream& out = r.out;
  dx::report::installTemplates();
  const QString company = r.root.company();
  if (!dx::openDatabase(dx::kBazaFirma, company).ok || !dx::openDatabase(dx::kBazaNaslov, dx::naslovDbPath()).ok)
    return false;
  dx::firma().PatekaFirma = company;
  if (!dxbench::insertRows(dx::bazaFirma(), "dKplan", {"kplKonto", "kplOpis", "kplNaziv", "kplKnizi", "kplPartner"},
                           rows, [](int i) {
                             return QVariantList{QString::number(100000 + i),
                                                 QString("Opis na kontoto broj %1 so podolg tekst").arg(i),
                                                 QString("Konto %1").arg(i), i % 2 ? -1 : 0, i % 3 ? 0 : -1};
                           }))
    return false;
  dx::report::polniNaslov({});

  const QString pdf = r.root.filePath("crKplan.pdf");
  std::vector<double> prepareMs, renderMs, totalMs;
  int pages = 0;
  for (int i = 0; i < kRuns; ++i) {
    QFile::remove(pdf);
    QElapsedTimer total;
    total.start();
    dx::report::CaptureOutput capture([&](const dx::report::ReportRun& run) {
      prepareMs.push_back(total.nsecsElapsed() / 1e6);
      QElapsedTimer t;
      t.start();
      dx::report::renderToPdf(*run.report, pdf);
      renderMs.push_back(t.nsecsElapsed() / 1e6);
      pages = run.pageCount;
    });
    dx::report::Launch launch = dx::report::Launch::forSession("j:\\sifrarnici\\crKplan.rpt");
    launch.dataFiles[0] = dx::report::companyData();
    if (!dx::report::runReport(launch, capture) || prepareMs.size() != totalMs.size() + 1) {
      out << "crKplan, " << rows << " rows: FAILED\n";
      return false;
    }
    totalMs.push_back(total.nsecsElapsed() / 1e6);
  }
  if (!pdfCopy.isEmpty()) {
    QFile::remove(pdfCopy);
    QFile::copy(pdf, pdfCopy);
  }
  const double prep = dxbench::median(prepareMs), render = dxbench::median(renderMs), all = dxbench::median(totalMs);
  out << "crKplan, " << rows << " rows (median of " << kRuns << " runs): launch and data "
      << QString::number(prep, 'f', 1) << " ms, PDF " << QString::number(render, 'f', 1) << " ms, total "
      << QString::number(all, 'f', 1) << " ms; " << pages << " pages, " << QFileInfo(pdf).size() << " bytes\n";
  r.figures.emplace_back("launch and data", prep);
  r.figures.emplace_back("PDF", render);
  r.figures.emplace_back("total", all);
  dx::closeDatabase(dx::kBazaFirma);
  dx::closeDatabase(dx::kBazaNaslov);
  return true;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, kServerRatio, run); }
