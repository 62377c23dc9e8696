// The cost of one commit on a company file: a journal line saved in a
// write transaction of its own, as a station saves a document, with full
// synchronous commits, first in the rollback journal of older files and then
// in WAL mode, which company files use.  WAL should cost a fraction of the
// rollback journal: one sync of the log instead of syncs of the journal and
// the file.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/result.h"
#include "common/core/db/transaction.h"

namespace {

constexpr int kCommits = 200;

// Median milliseconds of one commit on the named connection.
double commitCost(const QString& connection, int offset) {
  const QSqlDatabase db = QSqlDatabase::database(connection);
  std::vector<qint64> ns;
  for (int i = 0; i < kCommits; ++i) {
    QElapsedTimer t;
    t.start();
    dx::inTransaction(db, dx::TxMode::Immediate, [&] {
      QSqlQuery q(db);
      return dx::run(q, "INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto, nalOpis) VALUES ('FIN', ?, 1, '100', 'bench')",
                     {offset + i});
    });
    ns.push_back(t.nsecsElapsed());
  }
  return dxbench::median(ns) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Commits to a file: this bench runs on files whatever the options say.
  const dxbench::Options options(argc, argv);
  const dxbench::BenchRoot root(options, dx::Engine::Sqlite);
  if (!root.ok()) return 1;
  QTextStream out(stdout);

  // The same file, first kept in the rollback journal.
  if (!dx::openFileDatabase("c", root.company(), dx::kBusyTimeoutMs, dx::FileJournal::Keep).ok) return 1;
  QSqlQuery(QSqlDatabase::database("c")).exec("PRAGMA journal_mode=DELETE");
  const double rollback = commitCost("c", 0);
  dx::closeDatabase("c");

  if (!dx::openFileDatabase("c", root.company()).ok) return 1;
  const bool wal = dx::isWal(QSqlDatabase::database("c"));
  const double inWal = commitCost("c", kCommits);
  dx::closeDatabase("c");

  const double ratio = inWal > 0 ? rollback / inWal : 0;
  out << QString("commit, rollback journal: %1 ms\n").arg(rollback, 0, 'f', 2);
  out << QString("commit, WAL: %1 ms%2\n").arg(inWal, 0, 'f', 2).arg(wal ? "" : "  (the file did not switch to WAL)");
  out << QString("rollback journal / WAL: %1x").arg(ratio, 0, 'f', 1);
  // WAL is expected at a fraction of the rollback journal's cost; at least
  // half of it is the limit.
  const bool met = wal && ratio >= 2.0;
  out << (met ? "\n" : "  MISSED (WAL should cost at most half of a rollback-journal commit)\n");
  return 0;
}
