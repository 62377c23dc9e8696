// A company of an earlier build at volume brought up to this build: 1.5
// million journal lines in a journal table without its currency column and
// one of its indexes; the login's step that adds both must stay under 10 s.
// Also the check of a company already up to date (one read).
//   bench_evolve [--engine files|pg ...]   (files unless told otherwise)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "common/core/db/transaction.h"
#include "finance/core/journal_table.h"
#include "finance/core/journal_writer.h"

namespace {

constexpr int kLines = 1'500'000;
constexpr qint64 kLimitMs = 10'000;
const char *const kAccounts[] = {"10000", "12000", "22000", "40000",
                                 "74000", "10200", "23000", "46903"};

bool run(const QSqlDatabase &db, const QString &sql) {
  QSqlQuery q(db);
  if (q.exec(sql))
    return true;
  std::fprintf(stderr, "%s: %s\n", qPrintable(sql),
               qPrintable(q.lastError().text()));
  return false;
}

// The journal as the earlier build kept it, filled with `lines` lines.
bool makeEarlier(const QSqlDatabase &db, int lines) {
  const dx::Dialect &d = dx::Dialect::of(db);
  if (!run(db, QString("DROP INDEX %1").arg(d.definedName("ix_dNalog_2"))) ||
      !run(db, QString("ALTER TABLE dNalog DROP COLUMN %1")
                   .arg(d.definedName(dx::nalog::kDeviza))))
    return false;
  QStringList columns = dx::finance::columnList().split(",");
  for (QString &c : columns)
    c = c.trimmed();
  const qsizetype deviza = columns.indexOf(dx::nalog::kDeviza);
  columns.removeAt(deviza);
  dx::Transaction tx(db, dx::TxMode::Immediate);
  dxbench::RowInserter ins(db, "dNalog", columns);
  for (int i = 0; i < lines; ++i) {
    dx::finance::JournalLine l;
    l.stavka = 1 + i % 50;
    l.datum = l.datIzd = l.datDos = QDate(2013, 1, 1).addDays((i / 50) % 364);
    l.konto = kAccounts[i % 8];
    l.partner = 1 + i % 500;
    l.dokument = QString("F-%1").arg(i % 100000, 5, 10, QChar('0'));
    l.opis = "stavka na nalog";
    (i % 2 ? l.pobaruva : l.dolzi) =
        dx::Money::fromRaw(1000000 + (i % 977) * 10000);
    QVariantList row = dx::finance::rowValues("10", 1 + i / 50, l);
    row.removeAt(deviza);
    if (!ins.add(row))
      return false;
  }
  if (!ins.finish() || !tx.commit())
    return false;
  return d.isServer() ? run(db, "DROP TABLE dx_schema")
                      : run(db, "PRAGMA user_version = 0");
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const dxbench::Options options(argc, argv);
  const dxbench::BenchRoot root(options);
  if (!root.ok())
    return 1;
  QTextStream out(stdout);
  {
    if (!dx::openDatabase("evolve", root.company()).ok)
      return 1;
    const QSqlDatabase db = QSqlDatabase::database("evolve", false);
    QElapsedTimer fill;
    fill.start();
    if (!makeEarlier(db, kLines))
      return 1;
    dxbench::settleAfterLoad(db);
    out << "journal lines: " << kLines << " (filled in "
        << fill.elapsed() / 1000 << " s) on "
        << dxbench::engineName(root.engine()) << "\n";
    out.flush();
    dx::closeDatabase("evolve");
  }
  if (!dx::openDatabase("evolve", root.company()).ok)
    return 1;
  qint64 ms = 0;
  {
    const QSqlDatabase db = QSqlDatabase::database("evolve", false);
    QElapsedTimer t;
    t.start();
    const dx::Result r =
        dx::schema::bringUpToDate(db, dx::schema::DbKind::Company);
    ms = t.elapsed();
    if (!r) {
      out << "the evolution failed: " << r.message() << r.errorText() << "\n";
      return 1;
    }
    if (!dx::Dialect::hasColumn(db, "dNalog", dx::nalog::kDeviza)) {
      out << "the evolution left the journal without its currency column\n";
      return 1;
    }
    out << "evolution (one column, one index): " << ms << " ms, limit "
        << kLimitMs << " ms" << (ms <= kLimitMs ? "" : " -- MISSED") << "\n";
    QElapsedTimer again;
    again.start();
    const dx::Result up =
        dx::schema::bringUpToDate(db, dx::schema::DbKind::Company);
    out << "check of an up-to-date company: "
        << QString::number(again.nsecsElapsed() / 1e6, 'f', 2) << " ms"
        << (up ? "" : " (failed)") << "\n";
  }
  dx::closeDatabase("evolve");
  return ms <= kLimitMs ? 0 : 2;
}
