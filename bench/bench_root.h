#pragma once
// The start of every bench: the engine it runs on, taken from its options,
// and a root folder of its own that goes away at the end, with the local
// databases and one new company database of 2013 named "bench".
//
//   --engine files|pg|both   files: SQLite files under the root; pg: the
//                            office's server (the root names it in its
//                            settings); both: runs on each (--rounds)
//   --pg-host HOST           the server's host or socket folder
//   --pg-port PORT           (default 5432)
//   --pg-user USER
//   --rounds N               with both engines: N runs on each, the engines
//                            taken in turn, each round starting with the
//                            engine the last one ended with (default 5);
//                            each figure is the median of its rounds, so
//                            that a machine that grows busier or quieter
//                            weighs on both alike
//
// The server options default from DUMARIX_TEST_PGHOST, DUMARIX_TEST_PGPORT
// and DUMARIX_TEST_PGUSER, as for the tests.  Benches that compare the
// engines run both when a server is named and no engine is chosen; the
// others run on files unless told otherwise.  On the server every root has
// a database prefix of its own and drops its databases at the end.
#include <QCoreApplication>
#include <algorithm>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QApplication>
#include <QTemporaryDir>
#include <QThread>
#include <QTextStream>
#include <QVariantList>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/paths.h"
#include "common/core/db/schema.h"
#include "common/core/db/server.h"
#include "common/core/session.h"
#include "common/core/db/transaction.h"
#include "common/ui/app_style.h"

namespace dxbench {

inline QString engineName(dx::Engine e) { return e == dx::Engine::Postgres ? "server" : "files"; }

class Options {
 public:
  enum class Default { Files, BothWhenServerNamed };

  // Reads the options out of the arguments; what is no option stays in
  // arguments().  ok() false after the reason was printed.
  Options(int argc, char** argv, Default byDefault = Default::Files) {
    server_.host = qEnvironmentVariable("DUMARIX_TEST_PGHOST");
    bool portOk = false;
    const int envPort = qEnvironmentVariable("DUMARIX_TEST_PGPORT").toInt(&portOk);
    if (portOk) server_.port = envPort;
    server_.user = qEnvironmentVariable("DUMARIX_TEST_PGUSER");
    QString engine;
    for (int i = 1; i < argc; ++i) {
      const QString a = QString::fromLocal8Bit(argv[i]);
      auto next = [&](QString* into) {
        if (i + 1 >= argc) return fail(a + " needs a value");
        *into = QString::fromLocal8Bit(argv[++i]);
        return true;
      };
      QString port;
      if (a == "--engine") {
        if (!next(&engine)) return;
      } else if (a == "--pg-host") {
        if (!next(&server_.host)) return;
      } else if (a == "--pg-user") {
        if (!next(&server_.user)) return;
      } else if (a == "--rounds") {
        QString rounds;
        if (!next(&rounds)) return;
        bool roundsOk = false;
        rounds_ = rounds.toInt(&roundsOk);
        if (!roundsOk || rounds_ < 1) {
          fail("--rounds needs a number above 0");
          return;
        }
      } else if (a == "--pg-port") {
        if (!next(&port)) return;
        server_.port = port.toInt(&portOk);
        if (!portOk) {
          fail("--pg-port needs a number");
          return;
        }
      } else if (a.startsWith("--")) {
        fail("unknown option " + a);
        return;
      } else {
        arguments_ << a;
      }
    }
    if (engine.isEmpty())
      engine = byDefault == Default::BothWhenServerNamed && !server_.host.isEmpty() ? "both" : "files";
    if (engine == "files" || engine == "both") engines_.push_back(dx::Engine::Sqlite);
    if (engine == "pg" || engine == "both") engines_.push_back(dx::Engine::Postgres);
    if (engines_.empty()) {
      fail("--engine is files, pg or both, not " + engine);
      return;
    }
    if (usesServer() && server_.host.isEmpty()) {
      fail("the server engine needs --pg-host (or DUMARIX_TEST_PGHOST)");
      return;
    }
    ok_ = true;
  }

  bool ok() const { return ok_; }
  const std::vector<dx::Engine>& engines() const { return engines_; }
  bool usesServer() const {
    for (dx::Engine e : engines_)
      if (e == dx::Engine::Postgres) return true;
    return false;
  }
  const dx::server::Setting& server() const { return server_; }
  const QStringList& arguments() const { return arguments_; }
  // The runs on each engine when both run; one otherwise.
  int rounds() const { return engines_.size() < 2 ? 1 : rounds_ > 0 ? rounds_ : 5; }

 private:
  bool fail(const QString& why) {
    std::fprintf(stderr, "%s\nusage: [--engine files|pg|both] [--pg-host HOST] [--pg-port PORT] [--pg-user USER] [--rounds N]\n",
                 qPrintable(why));
    engines_.clear();
    return false;
  }

  bool ok_ = false;
  std::vector<dx::Engine> engines_;
  dx::server::Setting server_;
  QStringList arguments_;
  int rounds_ = 0;
};

class BenchRoot {
 public:
  // A root on the single engine the options choose (a bench that runs on one
  // engine at a time refuses "both").
  explicit BenchRoot(const Options& options) {
    if (!options.ok()) return;
    if (options.engines().size() != 1) {
      std::fprintf(stderr, "this bench runs on one engine at a time: --engine files or --engine pg\n");
      return;
    }
    start(options, options.engines().front());
  }
  BenchRoot(const Options& options, dx::Engine engine) {
    if (options.ok()) start(options, engine);
  }
  ~BenchRoot() {
    for (const char* c : {dx::kBazaFirma, dx::kBazaPristap, dx::kBazaNaslov}) dx::closeDatabase(c);
    dx::resetSession();
    if (!prefix_.isEmpty()) {
      QStringList names;
      QString error;
      const dx::server::Setting s = dx::server::setting();
      if (dx::server::listDatabases(prefix_, &names, &error, s))
        for (const QString& n : names)
          if (!dx::server::dropDatabase(n, &error, s)) std::fprintf(stderr, "%s\n", qPrintable(error));
    }
    qunsetenv("DUMARIX_ROOT");
  }
  BenchRoot(const BenchRoot&) = delete;
  BenchRoot& operator=(const BenchRoot&) = delete;

  // False after the reason was printed.
  bool ok() const { return ok_; }
  dx::Engine engine() const { return engine_; }
  const QString& company() const { return company_; }
  QString filePath(const QString& name) const { return dir_.filePath(name); }

 private:
  void start(const Options& options, dx::Engine engine) {
    engine_ = engine;
    qputenv("DUMARIX_ROOT", dir_.path().toLocal8Bit());
    if (engine == dx::Engine::Postgres) {
      static int roots = 0;
      dx::server::Setting s = options.server();
      s.prefix = QString("bench%1_%2_").arg(QCoreApplication::applicationPid()).arg(++roots);
      const QString problem = dx::server::settingProblem(s);
      if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return;
      }
      dx::server::writeSetting(s);
      prefix_ = s.prefix;
    }
    QString err;
    if (!dx::schema::ensureLocalDatabases(&err) ||
        dx::schema::setUpRightsDatabase(&err) != dx::schema::RightsSetUp::Created) {
      std::fprintf(stderr, "%s\n", qPrintable(err));
      return;
    }
    company_ = dx::companyDbPath(2013, "bench");
    if (!dx::schema::createDatabase(dx::schema::DbKind::Company, company_, &err)) {
      std::fprintf(stderr, "%s\n", qPrintable(err));
      return;
    }
    ok_ = true;
  }

  QTemporaryDir dir_;
  dx::Engine engine_ = dx::Engine::Sqlite;
  QString company_;
  QString prefix_;  // the server's database prefix of this root
  bool ok_ = false;
};

// Opens the company and the local report database as the session's, for a
// user who holds every right.
inline void openSession(const QString& company) {
  dx::openDatabase(dx::kBazaFirma, company);
  dx::openDatabase(dx::kBazaNaslov, dx::naslovDbPath());
  dx::Firma& f = dx::firma();
  f.PatekaFirma = company;
  f.DozvoliKorisnik.open = f.DozvoliKorisnik.hasRow = true;
  f.DozvoliKorisnik.levels.fill(4);
}

// Rows inserted into a table many to a statement (a statement per row would
// measure the network to a server, not the volume): add() keeps the values
// of a row and writes them with the rows before it every 500 rows, finish()
// writes the rest.  The caller holds the transaction.  A failure is printed
// and every later call returns false.
class RowInserter {
 public:
  static constexpr int kRowsPerStatement = 500;

  RowInserter(const QSqlDatabase& db, QString table, QStringList columns)
      : db_(db), table_(std::move(table)), columns_(std::move(columns)), full_(db) {
    full_.prepare(statement(kRowsPerStatement));
  }
  bool add(const QVariantList& row) {
    if (failed_) return false;
    if (row.size() != columns_.size()) return fail(QString("%1 values for %2 columns").arg(row.size()).arg(columns_.size()));
    values_ += row;
    return values_.size() < kRowsPerStatement * columns_.size() || flush();
  }
  bool finish() { return !failed_ && (values_.isEmpty() || flush()); }

 private:
  QString statement(int rows) const {
    const QString marks = "(" + QStringList(columns_.size(), "?").join(", ") + ")";
    return QString("INSERT INTO %1 (%2) VALUES %3").arg(table_, columns_.join(", "), QStringList(rows, marks).join(", "));
  }
  bool flush() {
    const int rows = static_cast<int>(values_.size() / columns_.size());
    QSqlQuery partial(db_);
    QSqlQuery& q = rows == kRowsPerStatement ? full_ : partial;
    if (&q == &partial) partial.prepare(statement(rows));
    for (int i = 0; i < values_.size(); ++i) q.bindValue(i, values_[i]);
    values_.clear();
    return q.exec() || fail(q.lastError().text());
  }
  bool fail(const QString& why) {
    std::fprintf(stderr, "insert into %s: %s\n", qPrintable(table_), qPrintable(why));
    failed_ = true;
    return false;
  }

  QSqlDatabase db_;
  QString table_;
  QStringList columns_;
  QSqlQuery full_;
  QVariantList values_;
  bool failed_ = false;
};

// Inserts `count` rows into `table` in one transaction, row i with the
// values `row(i)` gives for `columns`.  False after the reason was printed.
inline bool insertRows(const QSqlDatabase& db, const QString& table, const QStringList& columns, int count,
                       const std::function<QVariantList(int)>& row) {
  dx::Transaction tx(db, dx::TxMode::Immediate);
  RowInserter ins(db, table, columns);
  for (int i = 0; i < count; ++i)
    if (!ins.add(row(i))) return false;
  return ins.finish() && tx.commit();
}

// After a bulk load: the state the database reaches on its own before a user
// reads it.  A server's background maintenance gathers the tables'
// statistics and marks the loaded pages as seen by every transaction (which
// lets a count read the index alone) within a minute of the load; measured
// at once, the steps would show a table the server knows nothing of.  Files
// get their statistics.
//
// A server that commits without waiting for its log (as the tests' server
// does) cannot mark a page before the commits of its rows reached the log,
// and gathering statistics commits too; so the pages are marked by a second
// VACUUM once the log has caught up.
inline void settleAfterLoad(const QSqlDatabase& db) {
  if (!dx::Dialect::of(db).isServer()) {
    QSqlQuery analyze(db);
    if (!analyze.exec("ANALYZE")) std::printf("ANALYZE failed: %s\n", qPrintable(analyze.lastError().text()));
    return;
  }
  QString error;
  if (!dx::server::vacuumAnalyze(db, &error)) std::printf("VACUUM ANALYZE failed: %s\n", qPrintable(error));
  const QVariant written = dx::scalar(db, "SELECT CAST(pg_current_wal_lsn() AS text)");
  for (int i = 0; i < 300; ++i) {
    if (dx::scalar(db, "SELECT pg_current_wal_flush_lsn() >= CAST(? AS pg_lsn)", {written}).toBool()) break;
    QThread::msleep(10);
  }
  QSqlQuery vacuum(db);
  if (!vacuum.exec("VACUUM")) std::printf("VACUUM failed: %s\n", qPrintable(vacuum.lastError().text()));
  // The load's pages written out now: a checkpoint the load's WAL started
  // would otherwise go on writing them under the first timed steps.
  QSqlQuery checkpoint(db);
  if (!checkpoint.exec("CHECKPOINT"))
    std::printf("CHECKPOINT failed (timed steps may meet the load's checkpoint): %s\n",
                qPrintable(checkpoint.lastError().text()));
}

// The middle value of `v` (the upper one of an even count).
template <class T>
T median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The figures of one run of a bench, by label, in milliseconds.
using Figures = std::vector<std::pair<QString, double>>;

// Each figure of `rounds` (runs of one bench on one engine, alike in their
// labels) as the median of its values over the rounds.
inline Figures medianOfRounds(const std::vector<Figures>& rounds) {
  Figures out = rounds.front();
  for (size_t k = 0; k < out.size(); ++k) {
    std::vector<double> values;
    for (const Figures& r : rounds)
      if (k < r.size()) values.push_back(r[k].second);
    out[k].second = median(values);
  }
  return out;
}

// Runs `body` on each engine the options choose, each run on a root of its
// own, and then, when both ran, prints every figure of the server beside the
// same figure on files with their ratio, against `limitRatio` when it is
// above 0.  With both engines the runs take turns for the options' rounds
// (files, server, server, files, files, ...), and the figures compared are
// each the median of its rounds.  Returns the exit code: 1 when a run failed.
inline int runOnEngines(const Options& options, QTextStream& out,
                        const std::function<bool(BenchRoot&, Figures&)>& body, double limitRatio = 0) {
  if (!options.ok()) return 2;
  const int rounds = options.rounds();
  std::vector<std::vector<Figures>> runs(options.engines().size());
  for (int round = 1; round <= rounds; ++round) {
    for (size_t turn = 0; turn < options.engines().size(); ++turn) {
      // Every other round the other engine first.
      const size_t k = round % 2 ? turn : options.engines().size() - 1 - turn;
      const dx::Engine e = options.engines()[k];
      out << "== " << engineName(e)
          << (rounds > 1 ? QString(" (round %1 of %2)").arg(round).arg(rounds) : QString()) << " ==\n";
      out.flush();
      Figures figures;
      {
        BenchRoot root(options, e);
        if (!root.ok() || !body(root, figures)) {
          out << "the run on " << engineName(e) << " FAILED\n";
          return 1;
        }
      }
      runs[k].push_back(std::move(figures));
    }
  }
  if (runs.size() < 2) return 0;
  const Figures files = medianOfRounds(runs[0]);
  const Figures server = medianOfRounds(runs[1]);
  out << "== server / files"
      << (rounds > 1 ? QString(", medians of %1 rounds").arg(rounds) : QString())
      << (limitRatio > 0 ? QString(" (limit %1x)").arg(limitRatio) : QString()) << " ==\n";
  QStringList missed;
  // The same body gives the same figures in the same order on both engines.
  for (size_t k = 0; k < server.size() && k < files.size(); ++k) {
    const auto& [label, ms] = server[k];
    const double onFiles = files[k].second;
    if (files[k].first != label) continue;
    const double ratio = onFiles > 0 ? ms / onFiles : 0;
    const bool over = limitRatio > 0 && ratio > limitRatio;
    if (over) missed << label;
    out << label << ": files " << QString::number(onFiles, 'f', 2) << " ms, server " << QString::number(ms, 'f', 2)
        << " ms, " << QString::number(ratio, 'f', 2) << "x" << (over ? "  MISSED" : "") << "\n";
  }
  if (limitRatio > 0) {
    if (missed.isEmpty()) out << "every figure on the server within " << limitRatio << "x of files\n";
    else out << "MISSED THE " << limitRatio << "x LIMIT ON THE SERVER: " << missed.join(", ") << "\n";
  }
  out.flush();
  return 0;
}

// One run of a bench on one engine: the arguments the options leave, the
// root, the figures it gives and where it prints.
struct EngineRun {
  const QStringList& args;
  BenchRoot& root;
  Figures& figures;
  QTextStream& out;
};

// The whole main of a bench that compares the engines: an offscreen display
// unless one is named, the engine options (both engines when a server is
// named), and `body` on each engine.
inline int mainOnEngines(int argc, char** argv, double limitRatio, const std::function<bool(const EngineRun&)>& body) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  dx::installAppStyle();  // the program's look
  const Options options(argc, argv, Options::Default::BothWhenServerNamed);
  QTextStream out(stdout);
  return runOnEngines(
      options, out,
      [&](BenchRoot& root, Figures& figures) { return body({options.arguments(), root, figures, out}); }, limitRatio);
}

// Figures against their limits on one engine: each printed with its limit
// (MISSED when it is not under it) and kept for the engines' comparison.
class LimitReport {
 public:
  LimitReport(QTextStream& out, Figures& figures, dx::Engine engine)
      : out_(out), figures_(figures), engine_(engine) {}
  void add(const QString& label, qint64 ms, qint64 limit) {
    const bool ok = ms < limit;
    if (!ok) missed_ << label;
    out_ << label << ": " << ms << " ms"
         << (ok ? QString("  (limit %1 ms)").arg(limit) : QString("  MISSED (limit %1 ms)").arg(limit)) << "\n";
    out_.flush();
    figures_.emplace_back(label, static_cast<double>(ms));
  }
  // Something that is not as it should be (rows that differ): MISSED too.
  void fault(const QString& what) {
    missed_ << what;
    out_ << "  FAULT: " << what << "\n";
    out_.flush();
  }
  bool allMet() const { return missed_.isEmpty(); }
  // The closing line of the engine's run.
  void finish() {
    out_ << (missed_.isEmpty() ? QString("all limits met on %1\n").arg(engineName(engine_))
                               : QString("MISSED on %1: %2\n").arg(engineName(engine_), missed_.join(", ")));
    out_.flush();
  }

 protected:
  QTextStream& out_;
  Figures& figures_;
  dx::Engine engine_;
  QStringList missed_;
};

}  // namespace dxbench
