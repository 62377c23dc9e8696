#pragma once
// The bare SQL of a bench step: the same statement through the engine's own
// client library on the session's connection (libpq, sqlite3), no Qt, and
// the timing of a step beside it in the same rounds.
//
//   dxbench::Bare bare(dx::bazaFirma());
//   const std::vector<QStringList> want = bare.rows(sql, params);   // compare before timing
//   const dxbench::Pair p = dxbench::timedBeside([&] { int n; return bare.read(sql, params, &n); }, {}, step, 7);
//   // p.ms against p.bareMs
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringList>
#include <QVariantList>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <libpq-fe.h>
#include <sqlite3.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(label)
#define CALLGRIND_ZERO_STATS
#endif

#include "bench_root.h"
#include "common/core/db/dialect.h"

namespace dxbench {

// Runs `sql` with `params` (text) and touches every value of every row; or,
// with `write`, runs it in a transaction of its own.  Milliseconds; -1 on
// failure (printed).
class Bare {
 public:
  explicit Bare(const QSqlDatabase& db) : db_(db), server_(dx::Dialect::of(db).isServer()) {}

  // The same with the statement's own values: on a file whole numbers and
  // reals are bound as such (a text compares above every number there),
  // the rest as texts; a server gets each as its text.
  double readTyped(const QString& sql, const QVariantList& params, int* rows) {
    typed_ = params;
    const double ms = read(sql, texts(params), rows);
    typed_.clear();
    return ms;
  }
  std::vector<QStringList> rowsTyped(const QString& sql, const QVariantList& params) {
    typed_ = params;
    std::vector<QStringList> out = rows(sql, texts(params));
    typed_.clear();
    return out;
  }

  double read(const QString& sql, const QStringList& params, int* rows) {
    QElapsedTimer t;
    t.start();
    *rows = server_ ? readServer(sql, params) : readFile(sql, params);
    return *rows < 0 ? -1 : t.nsecsElapsed() / 1e6;
  }
  // Every row of `sql` as texts, each value as the client library gives it
  // (NULL as an empty text), to compare a step's rows with; empty on failure.
  std::vector<QStringList> rows(const QString& sql, const QStringList& params) {
    std::vector<QStringList> out;
    if (server_) {
      PGresult* r = runServer(numbered(sql), params);
      if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        fail(PQresultErrorMessage(r), r);
        return out;
      }
      for (int i = 0; i < PQntuples(r); ++i) {
        QStringList row;
        for (int c = 0; c < PQnfields(r); ++c) row << QString::fromUtf8(PQgetvalue(r, i, c), PQgetlength(r, i, c));
        out.push_back(row);
      }
      PQclear(r);
      return out;
    }
    sqlite3_stmt* s = prepareFile(sql, params);
    if (!s) return out;
    const int cols = sqlite3_column_count(s);
    while (sqlite3_step(s) == SQLITE_ROW) {
      QStringList row;
      for (int c = 0; c < cols; ++c)
        row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
      out.push_back(row);
    }
    sqlite3_finalize(s);
    return out;
  }
  // A statement that writes, run as it is (its own transaction when none is
  // open); false on failure (printed).
  bool run(const QString& sql) { return command(sql.toUtf8().constData()); }

  // A statement that writes, with `params` (text), inside the transaction
  // the caller opened with run("BEGIN ..."); false on failure (printed).
  bool write(const QString& sql, const QStringList& params) {
    if (server_) {
      PGresult* r = runServer(numbered(sql), params);
      const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
      if (!ok) fail(PQresultErrorMessage(r), nullptr);
      PQclear(r);
      return ok;
    }
    sqlite3_stmt* s = prepareFile(sql, params);
    const bool ok = s && sqlite3_step(s) == SQLITE_DONE;
    if (s && !ok) fail(sqlite3_errmsg(file()), nullptr);
    sqlite3_finalize(s);
    return ok;
  }

  double insert(const QString& sql, const QStringList& params) {
    QElapsedTimer t;
    t.start();
    const bool ok = server_ ? insertServer(sql, params) : insertFile(sql, params);
    return ok ? t.nsecsElapsed() / 1e6 : -1;
  }

  // `count` rows written into `table` in one transaction of their own, the
  // plainest way each engine takes many rows: on a file one INSERT of a row,
  // prepared once and bound and stepped for every row; on a server one COPY
  // of their text.  `fill` gives row i's values (one per column) into the
  // list it is handed; whole numbers and reals are bound as such on a file,
  // other values as texts, a null or invalid one as NULL.  Milliseconds; -1
  // on failure (printed).
  // `beforeCommit`, when given, runs in the same transaction after the rows
  // (a statement that goes with them); false from it rolls back.
  double insertMany(const QString& table, const QStringList& columns, qint64 count,
                    const std::function<void(qint64 i, QVariantList* row)>& fill,
                    const std::function<bool()>& beforeCommit = {}) {
    QElapsedTimer t;
    t.start();
    beforeCommit_ = beforeCommit;
    const bool ok = server_ ? copyServer(table, columns, count, fill) : stepFile(table, columns, count, fill);
    beforeCommit_ = {};
    return ok ? t.nsecsElapsed() / 1e6 : -1;
  }

  // Inside the transaction the caller opened with run("BEGIN ..."), on a
  // file: `sql`, a statement of one row, prepared once, then bound (as
  // insertMany binds) and stepped for each of `rows`.  False on failure
  // (printed).
  bool stepRows(const QString& sql, const std::vector<QVariantList>& rows) {
    sqlite3_stmt* s = prepareFile(sql, {});
    bool ok = s != nullptr;
    for (size_t i = 0; ok && i < rows.size(); ++i) {
      bindFileRow(s, rows[i]);
      ok = sqlite3_step(s) == SQLITE_DONE;
      if (!ok) fail(sqlite3_errmsg(file()), nullptr);
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    return ok;
  }
  // Inside the transaction the caller opened, on a server: `rows` copied
  // into `table` with one COPY.  False on failure (printed).
  bool copyRows(const QString& table, const QStringList& columns, const std::vector<QVariantList>& rows) {
    return copyBody(table, columns, static_cast<qint64>(rows.size()),
                    [&](qint64 i, QVariantList* row) { *row = rows[static_cast<size_t>(i)]; });
  }
  // Rows into `table` inside the caller's transaction, the plainest way of
  // the engine: stepRows of one INSERT on a file, copyRows on a server.
  bool insertRows(const QString& table, const QStringList& columns, const std::vector<QVariantList>& rows) {
    if (rows.empty()) return true;
    if (server_) return copyRows(table, columns, rows);
    return stepRows(QString("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(table, columns.join(", "), QStringList(columns.size(), "?").join(", ")),
                    rows);
  }
  bool isServer() const { return server_; }

 private:
  // The statement with $1, $2, ... for a server.
  static QByteArray numbered(const QString& sql) {
    QString out;
    int n = 0;
    for (QChar c : sql) out += c == '?' ? QString("$%1").arg(++n) : QString(c);
    return out.toUtf8();
  }
  PGconn* conn() const { return *static_cast<PGconn* const*>(db_.driver()->handle().constData()); }
  sqlite3* file() const { return *static_cast<sqlite3* const*>(db_.driver()->handle().constData()); }

  PGresult* runServer(const QByteArray& sql, const QStringList& params) {
    std::vector<QByteArray> values;
    std::vector<const char*> ptrs;
    for (const QString& p : params) values.push_back(p.toUtf8());
    for (const QByteArray& v : values) ptrs.push_back(v.constData());
    return PQexecParams(conn(), sql.constData(), static_cast<int>(ptrs.size()), nullptr, ptrs.data(), nullptr,
                        nullptr, 0);
  }
  int readServer(const QString& sql, const QStringList& params) {
    PGresult* r = runServer(numbered(sql), params);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) return fail(PQresultErrorMessage(r), r);
    const int rows = PQntuples(r), cols = PQnfields(r);
    qint64 sum = 0;
    for (int i = 0; i < rows; ++i)
      for (int c = 0; c < cols; ++c) sum += PQgetlength(r, i, c) + *PQgetvalue(r, i, c);
    PQclear(r);
    sink_ += sum;
    return rows;
  }
  bool command(const char* sql) {
    if (server_) {
      PGresult* r = PQexec(conn(), sql);
      const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
      if (!ok) fail(PQresultErrorMessage(r), nullptr);
      PQclear(r);
      return ok;
    }
    char* err = nullptr;
    if (sqlite3_exec(file(), sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
    fail(err, nullptr);
    sqlite3_free(err);
    return false;
  }
  bool insertServer(const QString& sql, const QStringList& params) {
    if (!command("BEGIN")) return false;
    PGresult* r = runServer(numbered(sql), params);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok) fail(PQresultErrorMessage(r), nullptr);
    PQclear(r);
    return command(ok ? "COMMIT" : "ROLLBACK") && ok;
  }
  sqlite3_stmt* prepareFile(const QString& sql, const QStringList& params) {
    sqlite3_stmt* s = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(file(), text.constData(), -1, &s, nullptr) != SQLITE_OK) {
      fail(sqlite3_errmsg(file()), nullptr);
      return nullptr;
    }
    for (int i = 0; i < params.size(); ++i) {
      const int type = i < typed_.size() ? typed_[i].typeId() : QMetaType::QString;
      if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
          type == QMetaType::ULongLong) {
        sqlite3_bind_int64(s, i + 1, typed_[i].toLongLong());
      } else if (type == QMetaType::Double) {
        sqlite3_bind_double(s, i + 1, typed_[i].toDouble());
      } else {
        const QByteArray v = params[i].toUtf8();
        sqlite3_bind_text(s, i + 1, v.constData(), v.size(), SQLITE_TRANSIENT);
      }
    }
    return s;
  }
  int readFile(const QString& sql, const QStringList& params) {
    sqlite3_stmt* s = prepareFile(sql, params);
    if (!s) return -1;
    int rows = 0;
    qint64 sum = 0;
    const int cols = sqlite3_column_count(s);
    while (sqlite3_step(s) == SQLITE_ROW) {
      ++rows;
      for (int c = 0; c < cols; ++c) {
        if (sqlite3_column_type(s, c) == SQLITE_TEXT) sum += sqlite3_column_bytes(s, c) + *sqlite3_column_text(s, c);
        else sum += sqlite3_column_int64(s, c);
      }
    }
    sqlite3_finalize(s);
    sink_ += sum;
    return rows;
  }
  bool insertFile(const QString& sql, const QStringList& params) {
    if (!command("BEGIN IMMEDIATE")) return false;
    sqlite3_stmt* s = prepareFile(sql, params);
    const bool ok = s && sqlite3_step(s) == SQLITE_DONE;
    if (s && !ok) fail(sqlite3_errmsg(file()), nullptr);
    sqlite3_finalize(s);
    return command(ok ? "COMMIT" : "ROLLBACK") && ok;
  }
  // Binds a row's values to a file's statement: whole numbers and reals as
  // such, texts as texts, a null or invalid value as NULL.
  void bindFileRow(sqlite3_stmt* s, const QVariantList& row) {
    for (int c = 0; c < row.size(); ++c) {
      const QVariant& v = row.at(c);
      switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
        case QMetaType::UnknownType: sqlite3_bind_null(s, c + 1); break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool: sqlite3_bind_int64(s, c + 1, v.toLongLong()); break;
        case QMetaType::Double: sqlite3_bind_double(s, c + 1, v.toDouble()); break;
        case QMetaType::QString: {
          const QString& text = *static_cast<const QString*>(v.constData());
          sqlite3_bind_text16(s, c + 1, text.utf16(), static_cast<int>(text.size() * 2), SQLITE_STATIC);
          break;
        }
        default: {
          const QByteArray text = v.toString().toUtf8();
          sqlite3_bind_text(s, c + 1, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
      }
    }
  }
  bool stepFile(const QString& table, const QStringList& columns, qint64 count,
                const std::function<void(qint64, QVariantList*)>& fill) {
    const QString sql = QString("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, columns.join(", "), QStringList(columns.size(), "?").join(", "));
    if (!command("BEGIN IMMEDIATE")) return false;
    sqlite3_stmt* s = prepareFile(sql, {});
    bool ok = s != nullptr;
    QVariantList row;
    for (qint64 i = 0; ok && i < count; ++i) {
      row.clear();
      fill(i, &row);
      bindFileRow(s, row);
      ok = sqlite3_step(s) == SQLITE_DONE;
      if (!ok) fail(sqlite3_errmsg(file()), nullptr);
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    if (ok && beforeCommit_) ok = beforeCommit_();
    return command(ok ? "COMMIT" : "ROLLBACK") && ok;
  }
  bool copyServer(const QString& table, const QStringList& columns, qint64 count,
                  const std::function<void(qint64, QVariantList*)>& fill) {
    if (!command("BEGIN")) return false;
    bool ok = copyBody(table, columns, count, fill);
    if (ok && beforeCommit_) ok = beforeCommit_();
    return command(ok ? "COMMIT" : "ROLLBACK") && ok;
  }
  bool copyBody(const QString& table, const QStringList& columns, qint64 count,
                const std::function<void(qint64, QVariantList*)>& fill) {
    const QByteArray copy = QString("COPY %1 (%2) FROM STDIN").arg(table, columns.join(", ")).toUtf8();
    PGresult* r = PQexec(conn(), copy.constData());
    bool ok = PQresultStatus(r) == PGRES_COPY_IN;
    if (!ok) fail(PQresultErrorMessage(r), nullptr);
    PQclear(r);
    QByteArray data;
    QVariantList row;
    for (qint64 i = 0; ok && i < count; ++i) {
      row.clear();
      fill(i, &row);
      for (int c = 0; c < row.size(); ++c) {
        if (c) data += '\t';
        const QVariant& v = row.at(c);
        if (v.isNull()) {
          data += "\\N";
          continue;
        }
        for (char ch : v.toString().toUtf8()) {
          if (ch == '\\' || ch == '\t' || ch == '\n' || ch == '\r') data += '\\';
          data += ch == '\t' ? 't' : ch == '\n' ? 'n' : ch == '\r' ? 'r' : ch;
        }
      }
      data += '\n';
      if (data.size() >= (4 << 20) || i + 1 == count) {
        ok = PQputCopyData(conn(), data.constData(), static_cast<int>(data.size())) == 1;
        data.clear();
      }
    }
    const bool ended = PQputCopyEnd(conn(), ok ? nullptr : "failed") == 1;
    r = PQgetResult(conn());
    if (ok && (!ended || PQresultStatus(r) != PGRES_COMMAND_OK)) {
      fail(PQresultErrorMessage(r), nullptr);
      ok = false;
    }
    PQclear(r);
    while (PGresult* rest = PQgetResult(conn())) PQclear(rest);
    return ok;
  }
  int fail(const char* why, PGresult* r) {
    std::fprintf(stderr, "bare SQL failed: %s\n", why);
    if (r) PQclear(r);
    return -1;
  }

  static QStringList texts(const QVariantList& params) {
    QStringList out;
    for (const QVariant& v : params) out << v.toString();
    return out;
  }

  QSqlDatabase db_;
  bool server_;
  qint64 sink_ = 0;
  QVariantList typed_;  // the values of the statement being run, when given so
  std::function<bool()> beforeCommit_;  // of the insertMany being run
};

// A step against its bare SQL, both timed in the same rounds: in each round
// `bare` once (its milliseconds, or -1 on failure), then `prepare` untimed,
// then `step` with the events it posts.  The medians of both: a machine whose
// speed drifts during the run weighs on the two figures alike.  Under
// callgrind (--collect-atstart=no) only the steps are counted, each figure's
// runs in a dump of their own (instructionsOf).
struct Pair {
  double ms = 0;
  double bareMs = 0;
};
inline Pair timedBeside(const std::function<double()>& bare, const std::function<void()>& prepare,
                 const std::function<void()>& step, int runs) {
  std::vector<double> ms, bareMs;
  for (int r = 0; r < runs; ++r) {
    if (bare) bareMs.push_back(bare());
    if (prepare) prepare();
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    CALLGRIND_TOGGLE_COLLECT;
    step();
    QApplication::processEvents();
    CALLGRIND_TOGGLE_COLLECT;
    ms.push_back(t.nsecsElapsed() / 1e6);
  }
  const bool failed = std::any_of(bareMs.begin(), bareMs.end(), [](double b) { return b < 0; });
  return {dxbench::median(ms), bareMs.empty() ? 0 : failed ? -1 : dxbench::median(bareMs)};
}


// Steps beside their bare SQL against a limit on one engine: each printed as
//   <step>: <ms> ms, bare SQL <ms> ms, <ratio>x  (limit 1.5x)
// with MISSED when the ratio is over the limit (or the bare SQL failed),
// and kept, with its bare figure, for the engines' table.
class BesideReport : public LimitReport {
 public:
  using LimitReport::LimitReport;
  using LimitReport::add;
  void add(const QString& label, const Pair& p, double limit) {
    const double ratio = p.bareMs > 0 ? p.ms / p.bareMs : 0;
    const bool over = p.bareMs <= 0 || ratio > limit;
    if (over) missed_ << label;
    out_ << label << ": " << QString::number(p.ms, 'f', 2) << " ms, bare SQL " << QString::number(p.bareMs, 'f', 2)
         << " ms, " << QString::number(ratio, 'f', 2) << "x"
         << (over ? QString("  MISSED (limit %1x)").arg(limit) : QString("  (limit %1x)").arg(limit)) << "\n";
    out_.flush();
    figures_.emplace_back(label, p.ms);
    figures_.emplace_back(label + ", bare SQL", p.bareMs);
  }
};

// The median of `runs` timings of a bare statement.  A save's bare insert
// is timed apart from the save: written into the document's table between
// two saves, it would be another station's write, which makes the next save
// read the document back.
inline double bareMedian(const std::function<double()>& once, int runs = 7) {
  std::vector<double> ms;
  for (int r = 0; r < runs; ++r) ms.push_back(once());
  return dxbench::median(ms);
}

}  // namespace dxbench
