// Times the chart-of-accounts report for a company with 10,000 accounts:
// the launch (template, query, bands) and the PDF it writes.
//   bench_report [rows] [copy of the PDF]
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <cstdio>

#include "bench_root.h"
#include "common/core/db.h"
#include "common/core/paths.h"
#include "common/core/report/naslov.h"
#include "common/core/report/launch.h"
#include "common/ui/report/report_output.h"
#include "common/ui/report/report_render.h"
#include "common/core/report/templates.h"
#include "common/core/schema.h"
#include "common/core/session.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;

  const dxbench::BenchRoot root;
  if (!root.ok()) return 1;
  dx::report::installTemplates();
  const QString company = root.company();
  if (!dx::openDatabase(dx::kBazaFirma, company).ok || !dx::openDatabase(dx::kBazaNaslov, dx::naslovDbPath()).ok)
    return 1;
  dx::firma().PatekaFirma = company;

  {
    QSqlDatabase db = dx::bazaFirma();
    dx::Transaction tx(db);
    QSqlQuery q(db);
    q.prepare("INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv, kplKnizi, kplPartner) VALUES (?, ?, ?, ?, ?)");
    for (int i = 0; i < rows; ++i) {
      q.addBindValue(QString::number(100000 + i));
      q.addBindValue(QString("Opis na kontoto broj %1 so podolg tekst").arg(i));
      q.addBindValue(QString("Konto %1").arg(i));
      q.addBindValue(i % 2 ? -1 : 0);
      q.addBindValue(i % 3 ? 0 : -1);
      q.exec();
    }
    tx.commit();
  }
  dx::report::polniNaslov({});

  const QString pdf = argc > 2 ? QString::fromLocal8Bit(argv[2]) : root.filePath("crKplan.pdf");
  qint64 prepareMs = 0, renderMs = 0;
  int pages = 0;
  QElapsedTimer total;
  total.start();
  dx::report::CaptureOutput capture([&](const dx::report::ReportRun& run) {
    prepareMs = total.elapsed();
    QElapsedTimer t;
    t.start();
    dx::report::renderToPdf(*run.report, pdf);
    renderMs = t.elapsed();
    pages = run.pageCount;
  });
  dx::report::Launch launch = dx::report::Launch::forSession("j:\\sifrarnici\\crKplan.rpt");
  launch.dataFiles[0] = dx::report::companyData();
  const bool ok = dx::report::runReport(launch, capture);
  const qint64 totalMs = total.elapsed();

  std::printf("crKplan, %d rows: %s; launch and data %lld ms, PDF %lld ms, total %lld ms; %d pages, %lld bytes\n",
              rows, ok ? "ok" : "FAILED", static_cast<long long>(prepareMs), static_cast<long long>(renderMs),
              static_cast<long long>(totalMs), pages, static_cast<long long>(QFileInfo(pdf).size()));
  dx::closeDatabase(dx::kBazaFirma);
  dx::closeDatabase(dx::kBazaNaslov);
  return ok ? 0 : 1;
}
