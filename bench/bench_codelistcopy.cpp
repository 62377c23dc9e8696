// The code-list copy of a company with 50,000 partners, 30,000 articles and
// 5,000 accounts: the opening boxes into an empty company under 10 s and
// into a company that holds every key under 10 s; the distribution of the
// chart of accounts and the tariffs from a template to 50 companies under
// 30 s.  On files and, with a server named, on the server.
//   bench_codelistcopy [engine options of bench_root.h]
#include <QElapsedTimer>
#include <QTextStream>

#include "bench_root.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "transfer/core/codelist_copy.h"
#include "transfer/core/distribution.h"

namespace {

using namespace dx;
using namespace dx::transfer;

constexpr int kPartners = 50000;
constexpr int kArticles = 30000;
constexpr int kAccounts = 5000;
constexpr int kTariffs = 10;
constexpr int kCompanies = 50;
constexpr qint64 kCopyLimitMs = 10000;
constexpr qint64 kDistributionLimitMs = 30000;

bool fill(const QSqlDatabase& db) {
  return dxbench::insertRows(db, "dDobkup", {"dobKluc", "dobIme1", "dobIme2", "dobAdresa", "dobMesto", "dobZiro",
                                             "dobDanBroj", "dobCena"},
                             kPartners,
                             [](int i) {
                               return QVariantList{i + 2, QString("Partner %1").arg(i), "DOOEL",
                                                   QString("Ulica %1").arg(i % 700), "Skopje",
                                                   QString("300%1").arg(i, 12, 10, QChar('0')),
                                                   QString("40%1").arg(i, 11, 10, QChar('0')), 1};
                             }) &&
         dxbench::insertRows(db, "dArtikal", {"artKluc", "artOpis", "artTarifa", "artGrupa", "artEdm", "artNabavna",
                                              "artProdCena1", "artBarKod"},
                             kArticles,
                             [](int i) {
                               return QVariantList{QString("A%1").arg(i, 6, 10, QChar('0')),
                                                   QString("Artikal broj %1").arg(i), 1 + i % 3, 1 + i % 40, "kom",
                                                   qint64(1000 + i) * 10000, qint64(1500 + i) * 10000,
                                                   QString("531%1").arg(i, 10, 10, QChar('0'))};
                             }) &&
         dxbench::insertRows(db, "dKplan", {"kplKonto", "kplNaziv", "kplOpis", "kplKnizi", "kplPartner"}, kAccounts,
                             [](int i) {
                               return QVariantList{QString::number(10000 + i), QString("K%1").arg(i),
                                                   QString("Konto %1").arg(i), i % 5 != 0 ? 1 : 0, i % 7 == 0 ? 1 : 0};
                             }) &&
         dxbench::insertRows(db, "dDanok", {"danKluc", "danOpis", "danProcent"}, kTariffs, [](int i) {
           return QVariantList{100 + i, QString("Tarifa %1").arg(i), 18.0 - i};
         });
}

QSet<QString> openingBoxes() {
  QSet<QString> t;
  for (const CopyBox& b : copyBoxes())
    if (b.ticked) t.insert(b.name);
  return t;
}

bool runBench(const dxbench::EngineRun& r) {
  ScopedRecordingMessages msgs;
  const QString source = companyDbPath(2013, "izvor");
  QString err;
  if (!schema::createDatabase(schema::DbKind::Company, source, &err)) {
    r.out << err << "\n";
    return false;
  }
  {
    openDatabase("bench_src", source);
    QElapsedTimer t;
    t.start();
    if (!fill(QSqlDatabase::database("bench_src", false))) return false;
    dxbench::settleAfterLoad(QSqlDatabase::database("bench_src", false));
    r.out << "source: " << kPartners << " partners, " << kArticles << " articles, " << kAccounts
          << " accounts (stored in " << t.elapsed() << " ms)\n";
    closeDatabase("bench_src");
  }
  dxbench::LimitReport report(r.out, r.figures, r.root.engine());
  auto copyInto = [&](const QString& target, const QString& label, bool wantAdded) {
    openDatabase("bench_dst", target);
    {
    const QSqlDatabase db = QSqlDatabase::database("bench_dst", false);
    CodeListCopy c;
    c.sourcePath = source;
    c.ticked = openingBoxes();
    QElapsedTimer t;
    t.start();
    const ResultOf<CopyReport> out = copyCodeLists(db, firma().DozvoliKorisnik, c, target);
    const qint64 ms = t.elapsed();
    report.add(label, ms, kCopyLimitMs);
    if (!out.isOk() || !out.value.complete()) {
      report.fault(label + ": " + (out.isOk() ? reportLines(out.value).join("; ") : out.message()));
    } else {
      const TableOutcome* p = out.value.outcome("dDobkup");
      const int added = p ? p->added : -1;
      if (wantAdded ? added != kPartners : added != 0)
        report.fault(QString("%1: %2 partners added").arg(label).arg(added));
    }
    }
    closeDatabase("bench_dst");
  };
  for (int i = 1; i <= 3; ++i) {
    const QString empty = companyDbPath(2014, QString("prazna%1").arg(i));
    if (!schema::createDatabase(schema::DbKind::Company, empty, &err)) {
      r.out << err << "\n";
      return false;
    }
    copyInto(empty, QString("opening boxes into an empty company (run %1)").arg(i), true);
    if (i == 1) copyInto(empty, "opening boxes into a company that holds every key", false);
  }

  // The distribution: a template and 50 companies of its kind in a year of
  // their own, apart from the companies above.
  for (int i = 1; i <= kCompanies; ++i)
    if (!schema::createDatabase(schema::DbKind::Company, companyDbPath(2016, QString("firma%1").arg(i, 2, 10, QChar('0'))),
                                &err)) {
      r.out << err << "\n";
      return false;
    }
  const QString tpl16 = companyDbPath(2016, "_T");
  if (!schema::createDatabase(schema::DbKind::Company, tpl16, &err)) return false;
  openDatabase("bench_tpl", tpl16);
  dxbench::insertRows(QSqlDatabase::database("bench_tpl", false), "dKplan", {"kplKonto", "kplNaziv", "kplOpis", "kplKnizi"},
                      kAccounts, [](int i) {
                        return QVariantList{QString::number(10000 + i), QString("K%1").arg(i), QString("Konto %1").arg(i), 1};
                      });
  dxbench::insertRows(QSqlDatabase::database("bench_tpl", false), "dDanok", {"danKluc", "danOpis", "danProcent"},
                      kTariffs, [](int i) { return QVariantList{100 + i, QString("Tarifa %1").arg(i), 18.0}; });
  closeDatabase("bench_tpl");
  for (int round = 1; round <= 2; ++round) {
    Distribution d;
    d.templatePath = tpl16;
    d.ticked = {"chkKplan", "chkTarifi"};
    d.yearFolder = yearFolder(2016);
    QElapsedTimer t;
    t.start();
    const ResultOf<QString> list = prepareDistribution(firma().DozvoliKorisnik, d, r.root.company());
    const ResultOf<DistributionReport> out =
        list ? distribute(firma().DozvoliKorisnik, d, list.value, r.root.company()) : ResultOf<DistributionReport>(list);
    const QString label = round == 1 ? "chart and tariffs to 50 new companies" : "chart and tariffs to 50 companies again";
    report.add(label, t.elapsed(), kDistributionLimitMs);
    if (!out.isOk() || !out.value.complete() || out.value.changed.size() != kCompanies)
      report.fault(label + ": " + (out.isOk() ? distributionClosing(out.value) : out.message()));
  }
  report.finish();
  return report.allMet();
}

}  // namespace

int main(int argc, char** argv) {
  return dxbench::mainOnEngines(argc, argv, 0, [](const dxbench::EngineRun& r) {
    dxbench::openSession(r.root.company());
    return runBench(r);
  });
}
