#include "common/core/db/row_reader.h"

#include <QDate>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <libpq-fe.h>
#include <sqlite3.h>

#include "common/core/db/bound_values.h"
#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/db/file_values.h"
#include "common/core/db/flight.h"
#include "common/core/db/kept.h"

namespace dx {

class RowReader::Source {
 public:
  virtual ~Source() = default;
  virtual bool next(QSqlError* error) = 0;
  virtual QVariant value(int column) const = 0;
  virtual void values(int from, int count, QVariant* out) {
    for (int c = 0; c < count; ++c) out[c] = value(from + c);
  }
  virtual void values(int from, int count, StoredValue* out) {
    for (int c = 0; c < count; ++c) out[c] = StoredValue::of(value(from + c));
  }
  virtual qint64 longValue(int column) {
    StoredValue v;
    values(column, 1, &v);
    return v.longValue();
  }
  virtual qint64 rowInto(int idColumn, int from, int count, StoredValue* out) {
    const qint64 id = longValue(idColumn);
    values(from, count, out);
    return id;
  }
  virtual int columnCount() const = 0;
  // Texts as the engine's bytes (RowReader::Texts::AsRead).
  bool textsAsRead = false;
};

namespace row_reader_detail {

using bound_values::boundNull;
using bound_values::numbered;
using bound_values::plainValue;
using bound_values::serverText;

// Whether the `n` bytes at `a` and at `b` are the same; a short text (a
// date, a code) compared a word at a time, in place: its first and its last
// word, which overlap when it is shorter than two.
template <typename Word>
inline bool sameEnds(const char* a, const char* b, int n) {
  Word a0, b0, a1, b1;
  std::memcpy(&a0, a, sizeof(Word));
  std::memcpy(&b0, b, sizeof(Word));
  std::memcpy(&a1, a + n - sizeof(Word), sizeof(Word));
  std::memcpy(&b1, b + n - sizeof(Word), sizeof(Word));
  return a0 == b0 && a1 == b1;
}
inline bool sameBytes(const char* a, const char* b, int n) {
  if (n > 16) return std::memcmp(a, b, static_cast<size_t>(n)) == 0;
  if (n >= 8) return sameEnds<std::uint64_t>(a, b, n);
  if (n >= 4) return sameEnds<std::uint32_t>(a, b, n);
  for (int i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The values a column made of its recent texts, by the texts' bytes: a text
// met again is the value made the first time (shared, not made anew).  Two
// places for each hash of the bytes, the one met less lately given to a new
// text: a column that takes turns among a few values (the accounts of a
// journal) keeps them all.  A column whose texts have not come again for
// a while (a document number on every line) makes its new texts without
// keeping them, and looks among the kept ones again now and then.
template <typename Value>
class RecentTexts {
 public:
  // The value of `bytes`; `make` makes it when none of the recent ones is it.
  template <typename Make>
  const Value& of(const char* bytes, int size, Make make) {
    if (const Value* kept = keptOf(bytes, size, make)) return *kept;
    fresh_ = make();
    return fresh_;
  }
  // The same, or nullptr for a text this column does not keep now (its
  // texts have not come again for a while): the caller then makes its value
  // where it goes, no copy of it kept or shared.
  template <typename Make>
  const Value* keptOf(const char* bytes, int size, Make make) {
    // The text of the row before, most often (a journal's kind, dates,
    // description and currency): found without hashing.
    if (last_ >= 0) {
      const Slot& l = slots_[last_];
      if (static_cast<int>(l.bytes.size()) == size && sameBytes(l.bytes.data(), bytes, size)) {
        misses_ = 0;
        return &l.value;
      }
    }
    if (misses_ >= kMissesToSkip && ++skipped_ % kLookAgain != 0) return nullptr;
    return &other(bytes, size, make);
  }

 private:
  template <typename Make>
  [[gnu::noinline]] const Value& other(const char* bytes, int size, Make make) {
    const unsigned set = hashOf(bytes, size) & (kSets - 1);
    Slot* ways = &slots_[set * 2];
    for (int w = 0; w < 2; ++w) {
      Slot& s = ways[w];
      if (s.used && static_cast<int>(s.bytes.size()) == size && sameBytes(s.bytes.data(), bytes, size)) {
        older_[set] = static_cast<quint8>(1 - w);
        last_ = static_cast<int>(set * 2 + w);
        misses_ = 0;
        return s.value;
      }
    }
    if (misses_ < kMissesToSkip) ++misses_;
    const int w = older_[set];
    Slot& s = ways[w];
    s.bytes.assign(bytes, static_cast<size_t>(size));
    s.value = make();
    s.used = true;
    older_[set] = static_cast<quint8>(1 - w);
    last_ = static_cast<int>(set * 2 + w);
    return s.value;
  }

  static constexpr unsigned kSets = 16;
  // New texts in a row before the column's texts go unkept; of those, every
  // kLookAgain-th is looked for and kept as before.
  static constexpr int kMissesToSkip = 32;
  static constexpr unsigned kLookAgain = 16;
  // FNV-1a over the bytes (a long text over its first and last sixteen).
  static unsigned hashOf(const char* b, int n) {
    unsigned h = 2166136261u ^ static_cast<unsigned>(n);
    const auto mix = [&h, b](int from, int to) {
      for (int i = from; i < to; ++i) {
        h ^= static_cast<unsigned char>(b[i]);
        h *= 16777619u;
      }
    };
    if (n <= 32) {
      mix(0, n);
    } else {
      mix(0, 16);
      mix(n - 16, n);
    }
    return h ^ (h >> 16);
  }
  struct Slot {
    std::string bytes;
    Value value;
    bool used = false;
  };
  Slot slots_[kSets * 2];
  quint8 older_[kSets] = {};
  // The slot of the text met last, -1 before the first.
  int last_ = -1;
  // New texts met in a row (up to kMissesToSkip), and those made unkept since.
  int misses_ = 0;
  unsigned skipped_ = 0;
  Value fresh_;  // the text made last without being kept
};

template <typename T>
T* handleOf(const QSqlDatabase& db, const char* name, const char* alias) {
  const QSqlDriver* driver = db.driver();
  if (!driver || !db.isOpen()) return nullptr;
  const QVariant h = driver->handle();
  if (!h.isValid() || (qstrcmp(h.typeName(), name) != 0 && qstrcmp(h.typeName(), alias) != 0)) return nullptr;
  return *static_cast<T* const*>(h.constData());
}

// ---- a file: the statement stepped through SQLite ---------------------------------

class FileSource : public RowReader::Source {
 public:
  FileSource(sqlite3* file, sqlite3_stmt* stmt, QVariantList params)
      : file_(file), stmt_(stmt), columns_(sqlite3_column_count(stmt)), params_(std::move(params)) {}
  ~FileSource() override {
    if (!kept_) {
      sqlite3_finalize(stmt_);
      return;
    }
    // The kept statement ends its read and lets go of the values bound in
    // place; one that failed is prepared anew next time.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    if (failed_) dropKeptFileStatement(db_, sql_, kept_);
  }

  static std::unique_ptr<Source> open(sqlite3* file, const QString& sql, const QVariantList& params, QSqlError* error) {
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(file, text.constData(), static_cast<int>(text.size()), &stmt, nullptr) != SQLITE_OK) {
      *error = fileError(file, "Unable to execute statement", QSqlError::StatementError);
      sqlite3_finalize(stmt);
      return nullptr;
    }
    // The texts are bound in place: the source keeps the values while the
    // statement runs.
    auto source = std::make_unique<FileSource>(file, stmt, params);
    if (file_values::bind(stmt, source->params_) != SQLITE_OK) {
      *error = fileError(file, "Unable to bind parameters", QSqlError::StatementError);
      return nullptr;
    }
    return source;
  }
  // The same through the connection's kept statement of `sql`.
  static std::unique_ptr<Source> openKept(const QSqlDatabase& db, sqlite3* file, const QString& sql,
                                          const QVariantList& params, QSqlError* error) {
    std::shared_ptr<QSqlQuery> kept = keptFileStatement(db, sql, error);
    if (error->isValid()) return nullptr;
    if (!kept) return open(file, sql, params, error);
    sqlite3_stmt* stmt = file_values::statementOf(*kept);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    auto source = std::make_unique<FileSource>(file, stmt, params);
    source->kept_ = std::move(kept);
    source->db_ = db;
    source->sql_ = sql;
    if (file_values::bind(stmt, source->params_) != SQLITE_OK) {
      *error = fileError(file, "Unable to bind parameters", QSqlError::StatementError);
      source->failed_ = true;
      return nullptr;
    }
    return source;
  }

  bool next(QSqlError* error) override {
    if (done_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return onRow_ = true;
    done_ = true;
    onRow_ = false;
    if (rc != SQLITE_DONE) {
      *error = fileError(file_, "Unable to fetch row", QSqlError::ConnectionError);
      failed_ = true;
    }
    return false;
  }
  QVariant value(int column) const override {
    return onRow_ && column >= 0 && column < columns_ ? read(column) : QVariant();
  }
  // Each value is taken from the statement once and read through its own
  // accessors: every sqlite3_column_* call takes the connection's lock, the
  // value's do not (the row is read while it is current, on the one thread
  // that uses the connection).
  void values(int from, int count, QVariant* out) override {
    if (recent_.size() < static_cast<size_t>(columns_)) recent_.resize(columns_);
    for (int k = 0; k < count; ++k) {
      const int c = from + k;
      if (!onRow_ || c < 0 || c >= columns_) {
        out[k] = QVariant();
        continue;
      }
      sqlite3_value* v = sqlite3_column_value(stmt_, c);
      switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
          out[k] = QVariant(static_cast<qint64>(sqlite3_value_int64(v)));
          break;
        case SQLITE_TEXT: {
          const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
          const int size = sqlite3_value_bytes(v);
          out[k] = recent_[c].of(text, size, [&] { return QVariant(QString::fromUtf8(text, size)); });
          break;
        }
        case SQLITE_FLOAT:
          out[k] = QVariant(sqlite3_value_double(v));
          break;
        case SQLITE_NULL:
          out[k] = QVariant(QMetaType::fromType<QString>());
          break;
        default:
          out[k] = read(c);
      }
    }
  }
  void values(int from, int count, StoredValue* out) override { fill<false>(from, count, out); }
  qint64 rowInto(int idColumn, int from, int count, StoredValue* out) override {
    const qint64 id = FileSource::longValue(idColumn);
    fill<true>(from, count, out);
    return id;
  }
  qint64 longValue(int c) override {
    if (onRow_ && c >= 0 && c < columns_) {
      sqlite3_value* v = sqlite3_column_value(stmt_, c);
      if (sqlite3_value_type(v) == SQLITE_INTEGER) return sqlite3_value_int64(v);
    }
    return Source::longValue(c);
  }
  int columnCount() const override { return columns_; }

 private:
  // The values of the current row into `out`; `Fresh`: `out` holds nothing
  // yet, each value written without a look at what it held.
  template <bool Fresh>
  void fill(int from, int count, StoredValue* out) {
    if (recentStored_.size() < static_cast<size_t>(columns_)) recentStored_.resize(columns_);
    // The places outside the row (or every place, off a row) hold nothing.
    const int lo = onRow_ ? std::clamp(-from, 0, count) : count;
    const int hi = onRow_ ? std::clamp(columns_ - from, lo, count) : count;
    for (int k = 0; k < lo; ++k) out[k] = StoredValue();
    for (int k = hi; k < count; ++k) out[k] = StoredValue();
    for (int k = lo; k < hi; ++k) {
      const int c = from + k;
      StoredValue& o = out[k];
      sqlite3_value* v = sqlite3_column_value(stmt_, c);
      switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
          Fresh ? o.putLongLong(sqlite3_value_int64(v)) : o.setLongLong(sqlite3_value_int64(v));
          break;
        case SQLITE_TEXT: {
          const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
          const int size = sqlite3_value_bytes(v);
          if (textsAsRead) {
            Fresh ? o.putUtf8Text(text, size) : o.setUtf8Text(text, size);
            break;
          }
          if (const StoredValue* kept = recentStored_[c].keptOf(
                  text, size, [&] { return StoredValue::text(QString::fromUtf8(text, size)); }))
            Fresh ? o.putText(kept->textValue()) : o.setText(kept->textValue());
          else
            Fresh ? o.putText(QString::fromUtf8(text, size)) : o.setText(QString::fromUtf8(text, size));
          break;
        }
        case SQLITE_FLOAT:
          Fresh ? o.putReal(sqlite3_value_double(v)) : o.setReal(sqlite3_value_double(v));
          break;
        case SQLITE_NULL:
          Fresh ? o.putNull(QMetaType::fromType<QString>()) : o.setNull(QMetaType::fromType<QString>());
          break;
        default:
          o = StoredValue::of(read(c));
      }
    }
  }
  // As Qt's driver reads a column.
  QVariant read(int c) const { return file_values::read(stmt_, c); }
  static QSqlError fileError(sqlite3* file, const char* what, QSqlError::ErrorType type) {
    return file_values::error(file, what, type);
  }

  sqlite3* file_;
  sqlite3_stmt* stmt_;
  std::shared_ptr<QSqlQuery> kept_;  // the connection's kept statement, when it is one
  QSqlDatabase db_;
  QString sql_;
  bool failed_ = false;
  int columns_;
  QVariantList params_;
  bool done_ = false;
  bool onRow_ = false;
  std::vector<RecentTexts<QVariant>> recent_;
  std::vector<RecentTexts<StoredValue>> recentStored_;
};

// ---- a server: the whole result in one request -----------------------------------

// The kinds of value Qt's driver makes of a server column's type.
enum class Kind { Text, Bool, Int, LongLong, Double, Date, Other };

Kind kindOf(Oid type) {
  switch (type) {
    case 16: return Kind::Bool;                                        // bool
    case 20: return Kind::LongLong;                                    // int8
    case 21: case 23: case 26: case 24: case 28: case 29: return Kind::Int;  // int2, int4, oid, regproc, xid, cid
    case 700: case 701: case 1700: return Kind::Double;                // float4, float8, numeric
    case 1082: return Kind::Date;                                      // date
    case 702: case 703: case 1083: case 1266: case 1114: case 1184: case 17:
      return Kind::Other;                                              // times, timestamps, bytea
    default: return Kind::Text;
  }
}

QMetaType metaOf(Kind k) {
  switch (k) {
    case Kind::Bool: return QMetaType::fromType<bool>();
    case Kind::Int: return QMetaType::fromType<int>();
    case Kind::LongLong: return QMetaType::fromType<qlonglong>();
    case Kind::Double: return QMetaType::fromType<double>();
    case Kind::Date: return QMetaType::fromType<QDate>();
    default: return QMetaType::fromType<QString>();
  }
}

class ServerSource : public RowReader::Source {
 public:
  explicit ServerSource(PGresult* r) : r_(r), rows_(PQntuples(r)), columns_(PQnfields(r)) {
    for (int c = 0; c < columns_; ++c) kinds_.push_back(kindOf(PQftype(r, c)));
  }
  // Rows arriving one by one: `first` the first of them, `more` the next
  // one each time (null after the last).
  using More = std::function<PGresult*(QSqlError*)>;
  ServerSource(PGresult* first, More more) : ServerSource(first) { more_ = std::move(more); }
  ~ServerSource() override {
    if (r_) PQclear(r_);
    // The rows not read are let go: the connection is free again.
    if (more_) {
      QSqlError e;
      while (PGresult* r = more_(&e)) PQclear(r);
    }
  }

  // Nullptr when the result holds a type this reader does not make.  A
  // `kept` statement is prepared once for the opening of the connection
  // and run by its name after that.
  static std::unique_ptr<Source> open(const QSqlDatabase& db, PGconn* conn, const QString& sql,
                                      const QVariantList& params, bool kept, QSqlError* error) {
    std::vector<QByteArray> texts;
    std::vector<const char*> values;
    texts.reserve(params.size());
    for (const QVariant& v : params) {
      if (boundNull(v)) {
        texts.emplace_back();
        values.push_back(nullptr);
      } else {
        texts.push_back(serverText(v));
        values.push_back(texts.back().constData());
      }
    }
    const int n = static_cast<int>(values.size());
    QByteArray name = kept ? keptServerName(db, sql) : QByteArray();
    PGresult* r = nullptr;
    bool prepared = true;
    if (kept && name.isEmpty() && !(name = freshServerName(db)).isEmpty()) {
      // Prepared in a round trip of its own, once; one that cannot be
      // fails as the read.
      r = PQprepare(conn, name.constData(), numbered(sql).constData(), n, nullptr);
      prepared = r && PQresultStatus(r) == PGRES_COMMAND_OK;
      if (prepared) {
        keepServerName(db, sql, name);
        PQclear(r);
        r = nullptr;
      } else {
        name.clear();
      }
    }
    if (prepared)
      r = name.isEmpty() ? PQexecParams(conn, numbered(sql).constData(), n, nullptr, values.data(), nullptr, nullptr, 0)
                         : PQexecPrepared(conn, name.constData(), n, values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    // A kept statement that failed is prepared anew next time.
    if (status != PGRES_TUPLES_OK && !name.isEmpty()) forgetServerName(db, sql);
    if (status != PGRES_TUPLES_OK) {
      const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
      const QString text = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn));
      *error = PQstatus(conn) == CONNECTION_BAD
                   ? QSqlError(QStringLiteral("QPSQL: connection lost"), text.trimmed(), QSqlError::ConnectionError,
                               QStringLiteral("08006"))
                   : QSqlError(QStringLiteral("QPSQL: Unable to create query"), text, QSqlError::StatementError,
                               state ? QString::fromLatin1(state) : QString());
      if (r) PQclear(r);
      return nullptr;
    }
    return std::make_unique<ServerSource>(r);
  }

  bool next(QSqlError* error) override {
    if (!more_) return ++at_ < rows_;
    if (at_ < 0) {
      at_ = 0;
      return true;
    }
    PQclear(r_);
    r_ = more_(error);
    if (r_) return true;
    more_ = nullptr;
    rows_ = 0;
    return false;
  }
  QVariant value(int c) const override {
    if (c < 0 || c >= columns_ || at_ < 0 || at_ >= rows_) return {};
    const Kind k = kinds_[c];
    if (PQgetisnull(r_, at_, c)) return QVariant(metaOf(k));
    return make(k, PQgetvalue(r_, at_, c), PQgetlength(r_, at_, c));
  }
  void values(int from, int count, QVariant* out) override {
    if (recent_.size() < static_cast<size_t>(columns_)) recent_.resize(columns_);
    for (int i = 0; i < count; ++i) {
      const int c = from + i;
      if (c < 0 || c >= columns_ || at_ < 0 || at_ >= rows_) {
        out[i] = QVariant();
        continue;
      }
      const Kind k = kinds_[c];
      if (PQgetisnull(r_, at_, c)) {
        out[i] = QVariant(metaOf(k));
        continue;
      }
      const char* v = PQgetvalue(r_, at_, c);
      const int n = PQgetlength(r_, at_, c);
      if (k == Kind::Text)
        out[i] = recent_[c].of(v, n, [&] { return make(k, v, n); });
      else
        out[i] = make(k, v, n);
    }
  }
  void values(int from, int count, StoredValue* out) override {
    if (recentStored_.size() < static_cast<size_t>(columns_)) recentStored_.resize(columns_);
    if (lastDates_.size() < static_cast<size_t>(columns_)) lastDates_.resize(columns_);
    // The places outside the row (or every place, off a row) hold nothing.
    const bool onRow = at_ >= 0 && at_ < rows_;
    const int lo = onRow ? std::clamp(-from, 0, count) : count;
    const int hi = onRow ? std::clamp(columns_ - from, lo, count) : count;
    for (int i = 0; i < lo; ++i) out[i] = StoredValue();
    for (int i = hi; i < count; ++i) out[i] = StoredValue();
    for (int i = lo; i < hi; ++i) {
      const int c = from + i;
      const Kind k = kinds_[c];
      const char* v = PQgetvalue(r_, at_, c);
      const int n = PQgetlength(r_, at_, c);
      // A null comes as an empty text: only an empty one can be one.
      if (n == 0 && PQgetisnull(r_, at_, c)) {
        out[i].setNull(metaOf(k));
        continue;
      }
      switch (k) {
        case Kind::Text:
          if (textsAsRead) {
            out[i].setUtf8Text(v, n);
            break;
          }
          if (const StoredValue* kept = recentStored_[c].keptOf(v, n, [&] { return makeStored(k, v, n); }))
            out[i].setText(kept->textValue());
          else
            out[i].setText(QString::fromUtf8(v, n));
          break;
        case Kind::Date: {
          // The lines of a document most often share their dates: the
          // date of the row before is not worked out again.
          LastDate& last = lastDates_[c];
          if (n != LastDate::kSize || !last.known || !sameBytes(last.text, v, LastDate::kSize)) {
            last.date = dateOf(v, n);
            last.known = n == LastDate::kSize;
            if (last.known) std::memcpy(last.text, v, LastDate::kSize);
          }
          out[i].setDate(last.date);
          break;
        }
        case Kind::LongLong:
          setWhole(v, n, out[i]);
          break;
        default:
          out[i] = makeStored(k, v, n);
      }
    }
  }
  // A whole number (a row's identity) read in place, without a value made.
  qint64 longValue(int c) override {
    if (c >= 0 && c < columns_ && at_ >= 0 && at_ < rows_ && kinds_[c] == Kind::LongLong) {
      quint64 x = 0;
      bool negative = false;
      if (shortWhole(PQgetvalue(r_, at_, c), PQgetlength(r_, at_, c), &x, &negative))
        return negative ? -static_cast<qint64>(x) : static_cast<qint64>(x);
    }
    return Source::longValue(c);
  }
  int columnCount() const override { return columns_; }
  bool makesEveryColumn() const {
    for (Kind k : kinds_)
      if (k == Kind::Other) return false;
    return true;
  }

 private:
  // A value as Qt's driver makes it of the text `v` of `n` bytes.
  static QVariant make(Kind k, const char* v, int n) {
    switch (k) {
      case Kind::Bool:
        return QVariant(v[0] == 't');
      case Kind::Int:
        return QVariant(atoi(v));
      case Kind::LongLong: {
        // As Qt's driver gives it: unsigned when not negative.
        if (v[0] == '-') {
          qint64 x = 0;
          if (const auto r = std::from_chars(v, v + n, x); r.ec == std::errc() && r.ptr == v + n)
            return QVariant(static_cast<qlonglong>(x));
          return QVariant(QByteArray::fromRawData(v, n).toLongLong());
        }
        quint64 x = 0;
        if (const auto r = std::from_chars(v, v + n, x); r.ec == std::errc() && r.ptr == v + n)
          return QVariant(static_cast<qulonglong>(x));
        return QVariant(QByteArray::fromRawData(v, n).toULongLong());
      }
      case Kind::Double: {
        double d = 0;
        if (const auto r = std::from_chars(v, v + n, d); r.ec == std::errc() && r.ptr == v + n) return QVariant(d);
        bool ok = false;
        d = QByteArray::fromRawData(v, n).toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
      }
      case Kind::Date:
        return QVariant(dateOf(v, n));
      default:
        return QVariant(QString::fromUtf8(v, n));
    }
  }

  // A whole number of up to 18 digits after a minus (it fits whatever they
  // are), read by hand: its size and sign; false for any other text.
  static bool shortWhole(const char* v, int n, quint64* size, bool* negative) {
    const int from = n > 0 && v[0] == '-' ? 1 : 0;
    if (n <= from || n - from > 18) return false;
    quint64 x = 0;
    for (int i = from; i < n; ++i) {
      const auto d = static_cast<unsigned>(v[i] - '0');
      if (d > 9) return false;
      x = x * 10 + d;
    }
    *size = x;
    *negative = from == 1;
    return true;
  }

  // A whole number (int8) in place, as makeStored() makes it.
  static void setWhole(const char* v, int n, StoredValue& out) {
    quint64 x = 0;
    bool negative = false;
    if (shortWhole(v, n, &x, &negative)) {
      if (negative)
        out.setLongLong(-static_cast<qint64>(x));
      else
        out.setULongLong(x);
      return;
    }
    if (v[0] != '-') {
      quint64 x = 0;
      if (const auto r = std::from_chars(v, v + n, x); r.ec == std::errc() && r.ptr == v + n) {
        out.setULongLong(x);
        return;
      }
    }
    out = makeStored(Kind::LongLong, v, n);
  }

  // The same in its own form.
  static StoredValue makeStored(Kind k, const char* v, int n) {
    switch (k) {
      case Kind::Bool:
        return StoredValue::boolean(v[0] == 't');
      case Kind::Int:
        return StoredValue::integer(atoi(v));
      case Kind::LongLong: {
        if (v[0] == '-') {
          qint64 x = 0;
          if (const auto r = std::from_chars(v, v + n, x); r.ec == std::errc() && r.ptr == v + n)
            return StoredValue::longLong(x);
          return StoredValue::longLong(QByteArray::fromRawData(v, n).toLongLong());
        }
        quint64 x = 0;
        if (const auto r = std::from_chars(v, v + n, x); r.ec == std::errc() && r.ptr == v + n)
          return StoredValue::uLongLong(x);
        return StoredValue::uLongLong(QByteArray::fromRawData(v, n).toULongLong());
      }
      case Kind::Double: {
        double d = 0;
        if (const auto r = std::from_chars(v, v + n, d); r.ec == std::errc() && r.ptr == v + n)
          return StoredValue::real(d);
        bool ok = false;
        d = QByteArray::fromRawData(v, n).toDouble(&ok);
        return ok ? StoredValue::real(d) : StoredValue();
      }
      case Kind::Date:
        return StoredValue::date(dateOf(v, n));
      default:
        return StoredValue::text(QString::fromUtf8(v, n));
    }
  }

  // A date column's text as Qt's driver reads it (QDate::fromString, ISO):
  // the server's yyyy-mm-dd worked out digit by digit, any other text
  // (a year beyond four digits, "infinity", BC) by Qt.
  static QDate dateOf(const char* v, int n) {
    const auto digit = [v](int i) { return v[i] >= '0' && v[i] <= '9'; };
    if (n == 10 && v[4] == '-' && v[7] == '-' && digit(0) && digit(1) && digit(2) && digit(3) && digit(5) &&
        digit(6) && digit(8) && digit(9)) {
      const auto d = [v](int i) { return v[i] - '0'; };
      const int year = d(0) * 1000 + d(1) * 100 + d(2) * 10 + d(3), month = d(5) * 10 + d(6), day = d(8) * 10 + d(9);
      // A day of the calendar: its day number worked out here, as Qt
      // does; anything else (year 0, the 30th of February) as Qt makes it.
      static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
      const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
      if (year > 0 && month >= 1 && month <= 12 && day >= 1 &&
          day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0)) {
        const int a = (14 - month) / 12;
        const qint64 y = year + 4800 - a, m = month + 12 * a - 3;
        return QDate::fromJulianDay(day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045);
      }
      return QDate(year, month, day);
    }
    return QDate::fromString(QString::fromLatin1(v, n), Qt::ISODate);
  }

  PGresult* r_;
  More more_;
  int rows_;
  int columns_;
  int at_ = -1;
  std::vector<Kind> kinds_;
  std::vector<RecentTexts<QVariant>> recent_;
  std::vector<RecentTexts<StoredValue>> recentStored_;
  // Each date column's last text (yyyy-mm-dd) and its date.
  struct LastDate {
    static constexpr int kSize = 10;
    char text[kSize];
    bool known = false;
    QDate date;
  };
  std::vector<LastDate> lastDates_;
};

// ---- elsewhere: QSqlQuery ------------------------------------------------------

class QuerySource : public RowReader::Source {
 public:
  QuerySource(const QSqlDatabase& db, const QString& sql, const QVariantList& params, QSqlError* error) : q_(db) {
    q_.setForwardOnly(true);
    bool ok = q_.prepare(sql);
    for (int i = 0; ok && i < params.size(); ++i) q_.bindValue(i, params[i]);
    if (!ok || !q_.exec()) *error = statementError(q_);
  }
  bool next(QSqlError* error) override {
    if (q_.next()) return true;
    if (q_.lastError().isValid()) *error = q_.lastError();
    return false;
  }
  QVariant value(int c) const override { return q_.value(c); }
  int columnCount() const override { return q_.record().count(); }

 private:
  QSqlQuery q_;
};

}  // namespace row_reader_detail

using namespace row_reader_detail;

RowReader::RowReader(const QSqlDatabase& db, const QString& sql, const QVariantList& params, Statement statement) {
  open(db, sql, params, statement);
}

RowReader::RowReader(Flight& first, const QString& sql, const QVariantList& params, Statement statement,
                     Arrival arrival) {
  const QSqlDatabase& db = first.database();
  bool plain = true;
  for (const QVariant& v : params) plain = plain && plainValue(v);
  const size_t answered = first.answers_.size();
  if (plain && Flight::inOneRequest(db)) {
    Flight::Rows rows{sql, params, statement == Statement::KeptWithPlan, nullptr, {}};
    // The rows are worked on as they come, while the server sends the
    // next ones, rather than after the last of them (unless told to take
    // them whole).
    rows.oneByOne = arrival == Arrival::OneByOne;
    QSqlError lead;
    if (first.runInOneRequest({}, &lead, &rows)) {
      std::unique_ptr<ServerSource> source(
          !rows.result     ? nullptr
          : rows.arriving ? new ServerSource(rows.result, [&first](QSqlError* e) { return first.nextRow(e); })
                          : new ServerSource(rows.result));
      QSqlError failed;
      const QSqlError e = first.finish(&failed) ? rows.error : failed;
      if (!e.isValid()) {
        if (source && source->makesEveryColumn()) {
          source_ = std::move(source);
          return;
        }
        // A type this reader does not make: read again through QSqlQuery.
        source.reset();
        open(db, sql, params, statement);
        return;
      }
      if (!connectionLost(db) && dbErrorKind(e) != DbErrorKind::ConnectionLost) {
        error_ = e;
        return;
      }
      // The server had ended the connection: nothing ran.  The statements
      // go again one by one, the first of them opening it anew.
      first.forgetAnswers(answered);
    }
  }
  if (!first.run(&error_)) return;
  open(db, sql, params, statement);
}

void RowReader::open(const QSqlDatabase& db, const QString& sql, const QVariantList& params, Statement statement) {
  bool plain = true;
  for (const QVariant& v : params) plain = plain && plainValue(v);
  // Through runStatement: a server connection the server ended is opened
  // anew as for any other statement.
  runStatement(
      db,
      [&](QSqlError* error) {
        source_.reset();
        *error = QSqlError();
        if (plain) {
          if (sqlite3* file = handleOf<sqlite3>(db, "sqlite3*", "sqlite3*")) {
            source_ = statement != Statement::OneOff ? FileSource::openKept(db, file, sql, params, error)
                                                     : FileSource::open(file, sql, params, error);
            return !error->isValid();
          }
          // A server connection free for a request of its own (no statement
          // of it still being read).
          if (PGconn* conn = handleOf<PGconn>(db, "PGconn*", "pg_conn*");
              conn && PQstatus(conn) == CONNECTION_OK && PQtransactionStatus(conn) != PQTRANS_ACTIVE) {
            std::unique_ptr<Source> s = ServerSource::open(db, conn, sql, params, statement == Statement::KeptWithPlan, error);
            if (error->isValid()) return false;
            if (static_cast<ServerSource*>(s.get())->makesEveryColumn()) {
              source_ = std::move(s);
              return true;
            }
          }
        }
        source_ = std::make_unique<QuerySource>(db, sql, params, error);
        return !error->isValid();
      },
      &error_);
}

RowReader::~RowReader() = default;

bool RowReader::next() {
  if (!source_ || error_.isValid()) return false;
  return source_->next(&error_);
}

QVariant RowReader::value(int column) const { return source_ ? source_->value(column) : QVariant(); }

void RowReader::values(int from, int count, QVariant* out) {
  if (source_) {
    source_->values(from, count, out);
  } else {
    for (int c = 0; c < count; ++c) out[c] = QVariant();
  }
}

void RowReader::values(int from, int count, StoredValue* out) {
  if (source_) {
    source_->values(from, count, out);
  } else {
    for (int c = 0; c < count; ++c) out[c] = StoredValue();
  }
}

void RowReader::holdTexts(Texts texts) {
  if (source_) source_->textsAsRead = texts == Texts::AsRead;
}

qint64 RowReader::longValue(int column) { return source_ ? source_->longValue(column) : 0; }

qint64 RowReader::rowInto(int idColumn, int from, int count, StoredValue* out) {
  if (source_) return source_->rowInto(idColumn, from, count, out);
  for (int c = 0; c < count; ++c) out[c] = StoredValue();
  return 0;
}

int RowReader::columnCount() const { return source_ ? source_->columnCount() : 0; }

}  // namespace dx
