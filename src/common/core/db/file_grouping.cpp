#include "common/core/db/file_grouping.h"

#include <sqlite3.h>

#include <QThread>
#include <algorithm>
#include <memory>
#include <functional>
#include <future>
#include <latch>
#include <thread>
#include <cmath>
#include <cstring>
#include <string>

#include "common/core/db/db.h"
#include "common/core/db/file_values.h"
#include "common/core/db/sql_functions.h"

namespace dx::file_grouping {

namespace {

// A statement finalized when it goes out of scope.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
  bool prepare(sqlite3* file, const QString& sql) {
    const QByteArray text = sql.toUtf8();
    return sqlite3_prepare_v2(file, text.constData(), static_cast<int>(text.size()), &stmt, nullptr) == SQLITE_OK;
  }
};

// A value kept from a row (the key of a group, its least or greatest value).
struct KeptValue {
  sqlite3_value* v = nullptr;
  KeptValue() = default;
  KeptValue(const KeptValue&) = delete;
  KeptValue& operator=(const KeptValue&) = delete;
  KeptValue(KeptValue&& o) noexcept : v(o.v) { o.v = nullptr; }
  KeptValue& operator=(KeptValue&& o) noexcept {
    std::swap(v, o.v);
    return *this;
  }
  ~KeptValue() { sqlite3_value_free(v); }
  void take(sqlite3_value* from) {
    sqlite3_value_free(v);
    v = sqlite3_value_dup(from);
  }
};

// How SQLite orders two values of the binary collation: nulls, numbers
// (integers and reals by value), texts, blobs.
int classOf(int type) {
  switch (type) {
    case SQLITE_NULL: return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return 1;
    case SQLITE_TEXT: return 2;
    default: return 3;
  }
}

// A number: whole, or a real.
struct Number {
  bool whole;
  sqlite3_int64 i;
  double d;
};

// An integer against a real exactly, as SQLite compares them.
int compareWholeReal(sqlite3_int64 i, double r) {
  if (std::isnan(r) || r < -9223372036854775808.0) return 1;
  if (r >= 9223372036854775808.0) return -1;
  const sqlite3_int64 ri = static_cast<sqlite3_int64>(r);
  if (i != ri) return i < ri ? -1 : 1;
  const double ir = static_cast<double>(i);
  return ir < r ? -1 : (ir > r ? 1 : 0);
}

int compareNumbers(const Number& a, const Number& b) {
  if (a.whole && b.whole) return a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
  if (a.whole) return compareWholeReal(a.i, b.d);
  if (b.whole) return -compareWholeReal(b.i, a.d);
  return a.d < b.d ? -1 : (a.d > b.d ? 1 : 0);
}

int compareBytes(const void* x, int nx, const void* y, int ny) {
  const int c = std::memcmp(x, y, static_cast<size_t>(std::min(nx, ny)));
  if (c != 0) return c < 0 ? -1 : 1;
  return nx < ny ? -1 : (nx > ny ? 1 : 0);
}

Number numberOf(sqlite3_value* v) {
  const bool whole = sqlite3_value_type(v) == SQLITE_INTEGER;
  return {whole, whole ? sqlite3_value_int64(v) : 0, whole ? 0 : sqlite3_value_double(v)};
}

const void* bytesOf(sqlite3_value* v) {
  return sqlite3_value_type(v) == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v))
                                              : sqlite3_value_blob(v);
}

int compareValues(sqlite3_value* a, sqlite3_value* b) {
  const int ca = classOf(sqlite3_value_type(a)), cb = classOf(sqlite3_value_type(b));
  if (ca != cb) return ca < cb ? -1 : 1;
  if (ca == 0) return 0;
  if (ca == 1) return compareNumbers(numberOf(a), numberOf(b));
  return compareBytes(bytesOf(a), sqlite3_value_bytes(a), bytesOf(b), sqlite3_value_bytes(b));
}

// A key's value in bytes: equal bytes for the values GROUP BY takes as one.
void appendKey(std::string& key, sqlite3_value* v) {
  auto append = [&key](char kind, const void* data, size_t size) {
    key.push_back(kind);
    key.append(static_cast<const char*>(data), size);
  };
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: key.push_back('N'); return;
    case SQLITE_INTEGER: {
      const sqlite3_int64 i = sqlite3_value_int64(v);
      append('I', &i, sizeof i);
      return;
    }
    case SQLITE_FLOAT: {
      const double d = sqlite3_value_double(v);
      // A real of a whole value is the integer's key (0.0 and -0.0 alike).
      if (d >= -9223372036854775808.0 && d < 9223372036854775808.0 && std::trunc(d) == d) {
        const sqlite3_int64 i = static_cast<sqlite3_int64>(d);
        append('I', &i, sizeof i);
      } else {
        append('F', &d, sizeof d);
      }
      return;
    }
    default: {
      const quint32 size = static_cast<quint32>(sqlite3_value_bytes(v));
      append(sqlite3_value_type(v) == SQLITE_TEXT ? 'T' : 'B', &size, sizeof size);
      key.append(static_cast<const char*>(bytesOf(v)), size);
    }
  }
}

// The running values of the folds, each in 32 bytes after its group's key
// (one group's key and sums lie together: a year's lines find their group
// at random, and each place apart would cost a wait for memory).
struct SumState {
  double real;           // the real sum of every value
  sqlite3_int64 whole;   // the whole sum while every value is whole
  bool any, approx, overflow;
};
// The least or greatest value: a number or a short text in place, a long
// one kept apart.
struct BestState {
  static constexpr quint8 kKept = 255;
  static constexpr int kShort = 22;
  union {
    sqlite3_int64 i;
    double d;
    quint32 kept;  // its place among the kept values
  } n;
  quint8 type;  // 0 while none
  quint8 size;  // of a text or blob in place; kKept
  char bytes[kShort];
};
constexpr size_t kStateSize = 32;
static_assert(sizeof(SumState) <= kStateSize && sizeof(BestState) <= kStateSize &&
              sizeof(MoneySumOfValues) <= kStateSize);

int compareToBest(sqlite3_value* v, const BestState& b, const std::vector<KeptValue>& kept) {
  if (b.size == BestState::kKept) return compareValues(v, kept[b.n.kept].v);
  const int cv = classOf(sqlite3_value_type(v)), cb = classOf(b.type);
  if (cv != cb) return cv < cb ? -1 : 1;
  if (cv == 1) return compareNumbers(numberOf(v), {b.type == SQLITE_INTEGER, b.n.i, b.n.d});
  return compareBytes(bytesOf(v), sqlite3_value_bytes(v), b.bytes, b.size);
}

// Two least or greatest values of two parts.
int compareBests(const BestState& a, const std::vector<KeptValue>& keptA, const BestState& b,
                 const std::vector<KeptValue>& keptB) {
  if (a.size == BestState::kKept) return compareToBest(keptA[a.n.kept].v, b, keptB);
  if (b.size == BestState::kKept) return -compareToBest(keptB[b.n.kept].v, a, keptA);
  const int ca = classOf(a.type), cb = classOf(b.type);
  if (ca != cb) return ca < cb ? -1 : 1;
  if (ca == 1) return compareNumbers({a.type == SQLITE_INTEGER, a.n.i, a.n.d}, {b.type == SQLITE_INTEGER, b.n.i, b.n.d});
  return compareBytes(a.bytes, a.size, b.bytes, b.size);
}

void takeBest(BestState& b, sqlite3_value* v, std::vector<KeptValue>& kept);

// `b` of another part taken as the least or greatest value of `a`.
void takeBestOf(BestState& a, std::vector<KeptValue>& keptA, const BestState& b, const std::vector<KeptValue>& keptB) {
  if (b.size == BestState::kKept) takeBest(a, keptB[b.n.kept].v, keptA);
  else a = b;
}

void takeBest(BestState& b, sqlite3_value* v, std::vector<KeptValue>& kept) {
  const int type = sqlite3_value_type(v);
  const int size = type == SQLITE_TEXT || type == SQLITE_BLOB ? sqlite3_value_bytes(v) : 0;
  if (size > BestState::kShort) {
    if (b.size != BestState::kKept) {
      b.n.kept = static_cast<quint32>(kept.size());
      kept.emplace_back();
      b.size = BestState::kKept;
    }
    kept[b.n.kept].take(v);
    b.type = static_cast<quint8>(type);
    return;
  }
  b.type = static_cast<quint8>(type);
  b.size = static_cast<quint8>(size);
  if (type == SQLITE_INTEGER) b.n.i = sqlite3_value_int64(v);
  else if (type == SQLITE_FLOAT) b.n.d = sqlite3_value_double(v);
  else std::memcpy(b.bytes, bytesOf(v), static_cast<size_t>(size));
}

void addTo(std::byte* state, Fold fold, sqlite3_value* v, std::vector<KeptValue>& kept) {
  const int type = sqlite3_value_type(v);
  if (type == SQLITE_NULL) return;
  switch (fold) {
    case Fold::Sum: {
      auto& s = *reinterpret_cast<SumState*>(state);
      s.any = true;
      if (type == SQLITE_INTEGER) {
        const sqlite3_int64 i = sqlite3_value_int64(v);
        s.real += static_cast<double>(i);
        if (!s.approx && !s.overflow && __builtin_add_overflow(s.whole, i, &s.whole)) s.overflow = true;
      } else {
        s.real += sqlite3_value_double(v);
        s.approx = true;
      }
      return;
    }
    case Fold::MoneySum: {
      auto& s = *reinterpret_cast<MoneySumOfValues*>(state);
      if (type == SQLITE_INTEGER) s.addWhole(sqlite3_value_int64(v));
      else s.addReal(sqlite3_value_double(v));
      return;
    }
    case Fold::Min:
    case Fold::Max: {
      auto& b = *reinterpret_cast<BestState*>(state);
      if (b.type == 0) {
        takeBest(b, v, kept);
        return;
      }
      const int c = compareToBest(v, b, kept);
      if (fold == Fold::Min ? c < 0 : c > 0) takeBest(b, v, kept);
      return;
    }
  }
}

// The states of another part's group added to this part's.
void addPart(std::byte* state, std::vector<KeptValue>& kept, Fold fold, const std::byte* other,
             const std::vector<KeptValue>& otherKept) {
  switch (fold) {
    case Fold::Sum: {
      auto& a = *reinterpret_cast<SumState*>(state);
      const auto& b = *reinterpret_cast<const SumState*>(other);
      if (!b.any) return;
      a.any = true;
      a.real += b.real;
      if (!a.approx && !a.overflow && !b.approx && !b.overflow &&
          __builtin_add_overflow(a.whole, b.whole, &a.whole))
        a.overflow = true;
      a.approx = a.approx || b.approx;
      a.overflow = a.overflow || b.overflow;
      return;
    }
    case Fold::MoneySum: {
      reinterpret_cast<MoneySumOfValues*>(state)->addSum(*reinterpret_cast<const MoneySumOfValues*>(other));
      return;
    }
    case Fold::Min:
    case Fold::Max: {
      auto& a = *reinterpret_cast<BestState*>(state);
      const auto& b = *reinterpret_cast<const BestState*>(other);
      if (b.type == 0) return;
      if (a.type == 0) {
        takeBestOf(a, kept, b, otherKept);
        return;
      }
      const int c = compareBests(b, otherKept, a, kept);
      if (fold == Fold::Min ? c < 0 : c > 0) takeBestOf(a, kept, b, otherKept);
      return;
    }
  }
}

// Binds the fold's result; SQLITE_OK, or SQLITE_TOOBIG for a whole sum
// beyond 64 bits (the statement fails as SQLite's SUM fails).
int bindResult(sqlite3_stmt* insert, int place, const std::byte* state, Fold fold,
               const std::vector<KeptValue>& kept) {
  switch (fold) {
    case Fold::Sum: {
      const auto& s = *reinterpret_cast<const SumState*>(state);
      if (!s.any) return sqlite3_bind_null(insert, place);
      if (s.approx) return sqlite3_bind_double(insert, place, s.real);
      if (s.overflow) return SQLITE_TOOBIG;
      return sqlite3_bind_int64(insert, place, s.whole);
    }
    case Fold::MoneySum: {
      const auto& s = *reinterpret_cast<const MoneySumOfValues*>(state);
      if (!s.any) return sqlite3_bind_null(insert, place);
      qint64 whole = 0;
      double real = 0;
      if (s.result(&whole, &real)) return sqlite3_bind_int64(insert, place, whole);
      return sqlite3_bind_double(insert, place, real);
    }
    case Fold::Min:
    case Fold::Max: {
      const auto& b = *reinterpret_cast<const BestState*>(state);
      if (b.type == 0) return sqlite3_bind_null(insert, place);
      if (b.size == BestState::kKept) return sqlite3_bind_value(insert, place, kept[b.n.kept].v);
      switch (b.type) {
        case SQLITE_INTEGER: return sqlite3_bind_int64(insert, place, b.n.i);
        case SQLITE_FLOAT: return sqlite3_bind_double(insert, place, b.n.d);
        case SQLITE_TEXT: return sqlite3_bind_text(insert, place, b.bytes, b.size, SQLITE_TRANSIENT);
        default: return sqlite3_bind_blob(insert, place, b.bytes, b.size, SQLITE_TRANSIENT);
      }
    }
  }
  return SQLITE_MISUSE;
}

// The groups: each its key's bytes and its folds' states one after the
// other in one block, found by an open table of the keys' hashes.
class Groups {
 public:
  explicit Groups(int folds) : folds_(static_cast<size_t>(folds)) { slots_.assign(1 << 12, Slot{0, kEmpty, 0}); }
  // The states of the folds of the group of `key`; *added when it is new.
  std::byte* find(const std::string& key, bool* added) {
    const quint64 h = hashOf(key);
    const size_t mask = slots_.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (s.at == kEmpty) {
        *added = true;
        s = {h, static_cast<quint32>(block_.size()), static_cast<quint32>(key.size())};
        const size_t keyRoom = roomOf(key.size());
        block_.resize(block_.size() + keyRoom + folds_ * kStateSize);  // zeros: no sum yet
        std::memcpy(block_.data() + s.at, key.data(), key.size());
        order_.push_back(s.at + static_cast<quint32>(keyRoom));
        keyAt_.push_back(s.at);
        keySize_.push_back(s.size);
        std::byte* states = block_.data() + order_.back();
        if (order_.size() * 2 > slots_.size()) grow();
        return states;
      }
      if (s.hash == h && s.size == key.size() && std::memcmp(block_.data() + s.at, key.data(), key.size()) == 0) {
        *added = false;
        return block_.data() + s.at + roomOf(s.size);
      }
    }
  }
  size_t size() const { return order_.size(); }
  // The states of the folds of the n-th group found, and its key.
  const std::byte* states(size_t n) const { return block_.data() + order_[n]; }
  std::byte* states(size_t n) { return block_.data() + order_[n]; }
  std::string key(size_t n) const {
    const quint32 at = keyAt_[n];
    return std::string(reinterpret_cast<const char*>(block_.data() + at), keySize_[n]);
  }

 private:
  struct Slot {
    quint64 hash;
    quint32 at;    // where its key begins in block_; kEmpty
    quint32 size;  // of its key
  };
  static constexpr quint32 kEmpty = 0xffffffffu;
  static size_t roomOf(size_t keySize) { return (keySize + 15) & ~size_t(15); }
  static quint64 hashOf(const std::string& key) {
    quint64 h = 0xcbf29ce484222325ull;  // FNV-1a, then mixed
    for (unsigned char c : key) h = (h ^ c) * 0x100000001b3ull;
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ull;
    return h ^ (h >> 32);
  }
  void grow() {
    std::vector<Slot> grown(slots_.size() * 2, Slot{0, kEmpty, 0});
    const size_t mask = grown.size() - 1;
    for (const Slot& s : slots_) {
      if (s.at == kEmpty) continue;
      size_t i = s.hash & mask;
      while (grown[i].at != kEmpty) i = (i + 1) & mask;
      grown[i] = s;
    }
    slots_ = std::move(grown);
  }
  size_t folds_;
  std::vector<Slot> slots_;
  std::vector<std::byte> block_;
  std::vector<quint32> order_;  // by group: where its states begin
  std::vector<quint32> keyAt_, keySize_;  // by group
};

// The groups of one part of the rows.
struct Part {
  explicit Part(int folds) : groups(folds) {}
  Groups groups;
  std::vector<KeptValue> keys;  // the keys' values, one after the other for each group
  std::vector<KeptValue> kept;  // the long least or greatest values
  QSqlError error;
};

// Reads the rows of `stmt` into `part`.
bool readPart(sqlite3* file, sqlite3_stmt* stmt, const Grouping& g, Part& part) {
  const int nKeys = static_cast<int>(g.keys.size());
  const int nFolds = static_cast<int>(g.folds.size());
  std::string key;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    key.clear();
    for (int k = 0; k < nKeys; ++k) appendKey(key, sqlite3_column_value(stmt, k));
    bool added = false;
    std::byte* states = part.groups.find(key, &added);
    if (added)
      for (int k = 0; k < nKeys; ++k) {
        part.keys.emplace_back();
        part.keys.back().take(sqlite3_column_value(stmt, k));
      }
    for (int f = 0; f < nFolds; ++f)
      addTo(states + f * kStateSize, g.folds[f].fold, sqlite3_column_value(stmt, nKeys + f), part.kept);
  }
  if (rc == SQLITE_DONE) return true;
  part.error = file_values::error(file, "Unable to fetch row", QSqlError::StatementError);
  return false;
}

// The file's data version as the connection sees it: it moves when another
// connection has committed since the connection last read the file.
bool dataVersion(sqlite3* file, qint64* version) {
  Statement s;
  if (!s.prepare(file, "PRAGMA data_version") || sqlite3_step(s.stmt) != SQLITE_ROW) return false;
  *version = sqlite3_column_int64(s.stmt, 0);
  return true;
}

// The groups of `other` added to those of `into`.
void addGroups(Part& into, Part& other, const Grouping& g) {
  const size_t nKeys = g.keys.size();
  for (size_t n = 0; n < other.groups.size(); ++n) {
    bool added = false;
    std::byte* states = into.groups.find(other.groups.key(n), &added);
    if (added)
      for (size_t k = 0; k < nKeys; ++k) into.keys.push_back(std::move(other.keys[n * nKeys + k]));
    for (size_t f = 0; f < g.folds.size(); ++f)
      addPart(states + f * kStateSize, into.kept, g.folds[f].fold, other.groups.states(n) + f * kStateSize,
              other.kept);
  }
}

}  // namespace

bool declaredColumn(const QSqlDatabase& db, const QString& schema, const QString& table, const QString& column,
                    QString* declared, QSqlError* error) {
  sqlite3* file = file_values::handleOf(db);
  if (!file) {
    *error = QSqlError("No file connection", {}, QSqlError::ConnectionError);
    return false;
  }
  const char* type = nullptr;
  const char* collation = nullptr;
  if (sqlite3_table_column_metadata(file, schema.toUtf8().constData(), table.toUtf8().constData(),
                                    column.toUtf8().constData(), &type, &collation, nullptr, nullptr,
                                    nullptr) != SQLITE_OK) {
    *error = file_values::error(file, "Unable to read the column", QSqlError::StatementError);
    return false;
  }
  *declared = QString::fromUtf8(type ? type : "");
  if (collation && qstricmp(collation, "BINARY") != 0) *declared += " COLLATE " + QString::fromUtf8(collation);
  return true;
}

std::function<void()> partsBegunHook;

bool groupInto(const QSqlDatabase& db, const Grouping& g, QSqlError* error) {
  sqlite3* file = file_values::handleOf(db);
  if (!file) {
    *error = QSqlError("No file connection", {}, QSqlError::ConnectionError);
    return false;
  }
  auto failed = [&](const char* what) {
    *error = file_values::error(file, what, QSqlError::StatementError);
    return false;
  };
  const int nKeys = static_cast<int>(g.keys.size());
  const int nFolds = static_cast<int>(g.folds.size());

  // The rows read in parts side by side, each on a connection of its own
  // (the statement's rows whose row number leaves that remainder), then
  // their groups added up.  Each part's connection begins its reading
  // transaction before any reads a row; the connection's version of the
  // file shows whether another station committed while they began.  If
  // one did, the parts may see the file at two moments: they are read
  // again, and if the file changes again the rows are read whole on the
  // connection.  The parts cannot see the changes of the connection's own
  // open transaction, so with such changes the rows are read whole too.
  const bool inParts =
      !g.file.isEmpty() && !g.rowNumber.isEmpty() && sqlite3_txn_state(file, nullptr) != SQLITE_TXN_WRITE;
  int parts = inParts ? std::clamp(QThread::idealThreadCount(), 1, 4) : 1;
  std::vector<std::unique_ptr<Part>> read;
  auto statementOf = [&](int p) {
    QStringList where;
    if (!g.where.isEmpty()) where << "(" + g.where + ")";
    if (parts > 1) where << QString("%1 % %2 = %3").arg(g.rowNumber).arg(parts).arg(p);
    return where.isEmpty() ? g.select : g.select + " WHERE " + where.join(" AND ");
  };
  auto readOn = [&](sqlite3* on, int p) {
    Part& part = *read[static_cast<size_t>(p)];
    Statement stmt;
    if (!stmt.prepare(on, statementOf(p))) {
      part.error = file_values::error(on, "Unable to execute statement", QSqlError::StatementError);
      return;
    }
    if (sqlite3_column_count(stmt.stmt) != nKeys + nFolds) {
      part.error = QSqlError("The grouping's statement gives another count of values", {}, QSqlError::StatementError);
      return;
    }
    const QVariantList params = g.params;  // bound in place while the statement runs
    if (file_values::bind(stmt.stmt, params) != SQLITE_OK) {
      part.error = file_values::error(on, "Unable to bind parameters", QSqlError::StatementError);
      return;
    }
    readPart(on, stmt.stmt, g, part);
  };
  auto fresh = [&] {
    read.clear();
    for (int p = 0; p < parts; ++p) read.push_back(std::make_unique<Part>(nFolds));
  };
  // Reads the parts on connections of their own; false when another
  // station's commit fell between their beginnings.
  // Opens part p's own connection to the file; its handle, or null with
  // the part's error.
  auto openPart = [&](QSqlDatabase& other, int p) -> sqlite3* {
    other.setDatabaseName(g.file);
    other.setConnectOptions(QString("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!other.open() || !addSqlFunctions(other)) {
      read[static_cast<size_t>(p)]->error =
          other.lastError().isValid() ? other.lastError()
                                      : QSqlError("Unable to open the file", {}, QSqlError::ConnectionError);
      return nullptr;
    }
    return file_values::handleOf(other);
  };
  // Begins part p's reading transaction: any read of the file fixes what
  // the transaction sees.
  auto begin = [&](sqlite3* on, int p) {
    if (sqlite3_exec(on, "BEGIN; SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) == SQLITE_OK)
      return true;
    read[static_cast<size_t>(p)]->error = file_values::error(on, "Unable to read the file", QSqlError::StatementError);
    return false;
  };
  const QString prefix = QString("dx_grouping_%1_").arg(reinterpret_cast<quintptr>(&g));
  // Reads the parts on connections of their own; false when another
  // station's commit fell between their beginnings.  The first part's
  // connection sees the file's version before the others begin and again
  // as its own transaction begins, after theirs: the same version, and
  // nothing was committed between the first beginning and the last.
  auto readInParts = [&] {
    fresh();
    bool same = false;
    {
      QSqlDatabase first = QSqlDatabase::addDatabase("QSQLITE", prefix + "0");
      sqlite3* on = openPart(first, 0);
      qint64 before = -1, after = -2;
      if (on && dataVersion(on, &before)) {
        std::latch begun(parts - 1);
        std::promise<bool> go;
        const std::shared_future<bool> going = go.get_future().share();
        std::vector<std::thread> helpers;
        for (int p = 1; p < parts; ++p)
          helpers.emplace_back([&, p] {
            {
              QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", prefix + QString::number(p));
              sqlite3* mine = openPart(other, p);
              const bool begun_ = mine && begin(mine, p);
              begun.count_down();
              if (begun_ && going.get()) readOn(mine, p);
              if (begun_) sqlite3_exec(mine, "ROLLBACK", nullptr, nullptr, nullptr);
              other.close();
            }
            QSqlDatabase::removeDatabase(prefix + QString::number(p));
          });
        begun.wait();
        if (partsBegunHook) partsBegunHook();
        const bool begun0 = begin(on, 0);
        same = begun0 && dataVersion(on, &after) && after == before;
        go.set_value(same);
        if (same) readOn(on, 0);
        for (std::thread& h : helpers) h.join();
        if (begun0) sqlite3_exec(on, "ROLLBACK", nullptr, nullptr, nullptr);
      } else if (on) {
        read.front()->error = file_values::error(on, "Unable to read the file", QSqlError::StatementError);
      }
      first.close();
    }
    QSqlDatabase::removeDatabase(prefix + "0");
    for (const auto& part : read)
      if (part->error.isValid()) return true;  // reported below
    return same;
  };
  bool done = false;
  for (int attempt = 0; parts > 1 && attempt < 2 && !done; ++attempt) done = readInParts();
  if (!done) {
    parts = 1;
    fresh();
    readOn(file, 0);
  }
  for (const auto& part : read)
    if (part->error.isValid()) {
      *error = part->error;
      return false;
    }
  Part& all = *read.front();
  for (int p = 1; p < parts; ++p) addGroups(all, *read[static_cast<size_t>(p)], g);
  Groups& groups = all.groups;
  const std::vector<KeptValue>& keys = all.keys;
  const std::vector<KeptValue>& kept = all.kept;

  QStringList columns, marks;
  for (const Grouping::Key& k : g.keys) columns << quoteIdent(k.name) + " " + k.declared;
  for (const Grouping::Folded& f : g.folds) columns << quoteIdent(f.name);
  for (int i = 0; i < nKeys + nFolds; ++i) marks << "?";
  const QString table = "temp." + quoteIdent(g.table);
  Statement drop, create, insert;
  if (!drop.prepare(file, "DROP TABLE IF EXISTS " + table) || sqlite3_step(drop.stmt) != SQLITE_DONE ||
      !create.prepare(file, "CREATE TEMP TABLE " + quoteIdent(g.table) + " (" + columns.join(", ") + ")") ||
      sqlite3_step(create.stmt) != SQLITE_DONE)
    return failed("Unable to make the table of the groups");
  if (!insert.prepare(file, "INSERT INTO " + table + " VALUES (" + marks.join(", ") + ")"))
    return failed("Unable to execute statement");
  for (size_t group = 0; group < groups.size(); ++group) {
    for (int k = 0; k < nKeys; ++k)
      if (sqlite3_bind_value(insert.stmt, k + 1, keys[group * static_cast<size_t>(nKeys) + k].v) != SQLITE_OK)
        return failed("Unable to bind parameters");
    for (int f = 0; f < nFolds; ++f) {
      const int r =
          bindResult(insert.stmt, nKeys + f + 1, groups.states(group) + f * kStateSize, g.folds[f].fold, kept);
      if (r == SQLITE_TOOBIG) {
        *error = QSqlError("integer overflow", {}, QSqlError::StatementError);
        return false;
      }
      if (r != SQLITE_OK) return failed("Unable to bind parameters");
    }
    if (sqlite3_step(insert.stmt) != SQLITE_DONE) return failed("Unable to write the groups");
    sqlite3_reset(insert.stmt);
  }
  return true;
}

}  // namespace dx::file_grouping
