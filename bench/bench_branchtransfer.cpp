// The branch transfer at volume: a branch of 300,000 stock lines, 20,000
// partners, 20,000 articles and 50,000 cash documents taken into a company
// of two million stock lines of the year.
//   - the replacement of one month (the branch has locked the other eleven):
//     that month's lines of the company deleted, the branch's lines added
//     where missing, under 10 s;
//   - the whole run with no month locked (every code list, the stock lines of
//     the year replaced, the cash documents), under 60 s;
//   - the same run again, where everything is found, under 60 s.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <cstdio>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/db/schema.h"
#include "common/core/db/transaction.h"
#include "common/core/money.h"
#include "common/core/value.h"
#include "transfer/core/branch_transfer.h"
#include "transfer/core/stock_replace.h"

namespace {

constexpr int kYear = 2013;
constexpr int kCompanyLines = 2000000;
constexpr int kBranchLines = 300000;
constexpr int kPartners = 20000;
constexpr int kArticles = 20000;
constexpr int kCashDocuments = 50000;
constexpr qint64 kMonthLimitMs = 10000;
constexpr qint64 kRunLimitMs = 60000;

QString article(int a) { return QString("A%1").arg(a, 5, 10, QChar('0')); }

// Lines of a store's documents spread over the year, ten lines a document;
// the numbers begin with `prefix`, so that the branch's are new.
bool fillLines(const QSqlDatabase& db, int count, int stores, const QString& prefix) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  dxbench::RowInserter ins(db, "dMater",
                           {"matMagacin", "matVidDok", "matBrojDok", "matStavka", "matDatum", "matPartner",
                            "matArtikal", "matEdm", "matKolicina", "matFaktCena", "matProdazna", "matTarifa"});
  const QDate first(kYear, 1, 1);
  for (int i = 0; i < count; ++i) {
    const int doc = i / 10;
    const bool issue = doc % 3 == 0;
    if (!ins.add({1 + doc % stores, issue ? 41 : 1, QString("%1%2/13").arg(prefix).arg(doc, 6, 10, QChar('0')),
                  i % 10 + 1, dx::value::dateToDb(first.addDays((i * 365LL / count) % 365)), 2 + doc % 500,
                  article(i % kArticles), "kom", double(1 + i % 5), dx::Money::fromDenars(50 + i % 100).toDb(),
                  dx::Money::fromDenars(80 + i % 100).toDb(), 1}))
      return false;
  }
  return ins.finish() && tx.commit();
}

bool fillCodes(const QSqlDatabase& db, int partners, int articles, const QString& name) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  dxbench::RowInserter p(db, "dDobkup", {"dobKluc", "dobIme1", "dobIme2", "dobAdresa"});
  for (int i = 2; i < partners + 2; ++i)
    if (!p.add({i, QString("Partner %1").arg(i), name, QString("Ulica %1").arg(i)})) return false;
  dxbench::RowInserter a(db, "dArtikal", {"artKluc", "artOpis", "artEdm", "artTarifa", "artGrupa", "artProdCena1"});
  for (int i = 0; i < articles; ++i)
    if (!a.add({article(i), QString("Artikal %1").arg(i), "kom", 1, 1 + i % 100, dx::Money::fromDenars(90).toDb()}))
      return false;
  return p.finish() && a.finish() && tx.commit();
}

bool fillCash(const QSqlDatabase& db) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  dxbench::RowInserter ins(db, "dBlagajna",
                           {"blaVidBlagajna", "blaVidDokument", "blaBrojDokument", "blaDnevnik", "blaDatum",
                            "blaPartner", "blaOpis", "blaDenari", "blaKonto"});
  const QDate first(kYear, 1, 1);
  for (int i = 0; i < kCashDocuments; ++i) {
    const bool receipt = i % 2 == 0;
    const QDate d = first.addDays(i % 365);
    if (!ins.add({1 + i % 3, receipt ? 1 : 50, QString("%1/%2").arg(i / 3 + 1, 5, 10, QChar('0')).arg(receipt ? "KP" : "KI"),
                  d.month(), dx::value::dateToDb(d), 2 + i % 500, QString("Dokument %1").arg(i),
                  dx::Money::fromDenars(100 + i % 5000).toDb(), "1000"}))
      return false;
  }
  return ins.finish() && tx.commit();
}

bool run(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery q = dx::exec(db, sql);
  if (!q.lastError().isValid()) return true;
  std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
  return false;
}

qint64 count(const QSqlDatabase& db, const QString& table) {
  return dx::scalar(db, "SELECT COUNT(*) FROM " + table).toLongLong();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const dxbench::BenchRoot root(dxbench::Options(argc, argv));
  if (!root.ok()) return 1;
  dxbench::openSession(root.company());
  dx::Firma& f = dx::firma();
  f.AktivnaGodina = kYear;
  f.ProfilFirma = dx::kProfilOsnoven;
  QSqlDatabase db = dx::bazaFirma();

  QElapsedTimer t;
  t.start();
  const QString branchPath = dx::transfer::exchangeFolder() + "/BENCH_podruznica.db";
  QDir().mkpath(dx::transfer::exchangeFolder());
  QString err;
  if (!dx::schema::createDatabase(dx::schema::DbKind::Company, branchPath, &err)) {
    std::fprintf(stderr, "%s\n", qPrintable(err));
    return 1;
  }
  if (!fillLines(db, kCompanyLines, 10, "C") || !fillCodes(db, kPartners / 2, kArticles / 2, "firma")) return 1;
  {
    if (!dx::openDatabase("bench_branch", branchPath).ok) return 1;
    bool ok = false;
    {
      QSqlDatabase b = QSqlDatabase::database("bench_branch", false);
      ok = fillLines(b, kBranchLines, 3, "P") && fillCodes(b, kPartners, kArticles, "podruznica") && fillCash(b);
      // The branch has locked every month but January.
      for (int m = 2; ok && m <= 12; ++m)
        ok = run(b, QString("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (%1, %2)").arg(kYear).arg(m));
      if (ok) dxbench::settleAfterLoad(b);
    }
    dx::closeDatabase("bench_branch");
    if (!ok) return 1;
  }
  std::printf("filled %d company lines and a branch of %d lines, %d partners, %d articles, %d cash documents in %.1f s\n",
              kCompanyLines, kBranchLines, kPartners, kArticles, kCashDocuments, t.elapsed() / 1000.0);
  dxbench::settleAfterLoad(db);

  QTextStream out(stdout);
  dxbench::StepTimer timer(out, 1);
  const qint64 before = count(db, "dMater");
  dx::ResultOf<dx::transfer::StockOutcome> month;
  timer.measure("replacement of one month (11 locked), 300,000 branch lines", kMonthLimitMs, {}, [&] {
    dx::transfer::SourceConnection branch(branchPath);
    dx::ResultOf<dx::transfer::BranchStock> pre = dx::transfer::readBranchStock(branch.db());
    if (!pre) return;
    month = dx::transfer::replaceStock(db, f.DozvoliKorisnik, branch.db(), pre.value,
                                       {.deleteLines = true, .deleteJournals = true, .year = kYear});
  });
  bool ok = month.isOk();
  if (ok)
    out << "  months replaced " << month.value.months.size() << ", lines deleted " << month.value.linesDeleted
        << ", added " << month.value.linesAdded << " (" << before << " before, " << count(db, "dMater") << " after)\n";
  else
    out << "  FAILED: " << month.message() << month.errorText() << "\n";

  {
    if (!dx::openDatabase("bench_branch", branchPath).ok) return 1;
    ok = run(QSqlDatabase::database("bench_branch", false), "DELETE FROM dZabrana") && ok;
    dx::closeDatabase("bench_branch");
  }
  dx::transfer::BranchRun whole{.path = branchPath,
                                .companyPath = root.company(),
                                .year = kYear,
                                .profil = f.ProfilFirma,
                                .deleteLines = true,
                                .deleteJournals = true};
  for (const char* label : {"the whole run, no month locked", "the whole run again, everything found"}) {
    dx::ResultOf<dx::transfer::BranchOutcome> r;
    timer.measure(label, kRunLimitMs, {}, [&] { r = dx::transfer::runBranchTransfer(db, f.DozvoliKorisnik, whole); });
    if (!r) {
      out << "  FAILED: " << r.message() << r.errorText() << "\n";
      ok = false;
      continue;
    }
    qint64 added = 0;
    for (const dx::transfer::TableCount& c : r.value.counts) added += c.added;
    out << "  rows added " << added << ", stock lines deleted " << r.value.stock.linesDeleted << "; company now "
        << count(db, "dMater") << " lines, " << count(db, "dDobkup") << " partners, " << count(db, "dArtikal")
        << " articles, " << count(db, "dBlagajna") << " cash documents; left out " << r.value.leftOut.size() << "\n";
  }
  ok = ok && timer.missed().isEmpty();
  out << (ok ? "every limit was met\n" : "a limit was MISSED\n");
  out.flush();
  return ok ? 0 : 2;
}
