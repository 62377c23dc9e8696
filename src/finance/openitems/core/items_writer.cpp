#include "finance/openitems/core/items_writer.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <sqlite3.h>

#include "common/core/db/db.h"
#include "common/core/db/file_values.h"
#include "common/core/db/kept.h"
#include "common/core/messages.h"
#include "common/core/value.h"

namespace dx::openitems {

namespace {

// Items handed over at a time, once the thread writes (each hand-over may
// wake the thread, dearer to the computation than a longer tail at commit).
constexpr size_t kHandOver = 512;
// Items a computation forms before a thread of its own writes them: fewer
// are written at commit on the session's connection, in less time than a
// thread and a connection of its own take to start (one partner's items).
constexpr size_t kOwnThreadFrom = 2048;
// Rows to an INSERT: a file steps one statement for each batch, the rest
// one by one.
constexpr int kRows = 32;
constexpr int kValues = 14;

constexpr const char* kInsertHead =
    "INSERT INTO datIOS (RedenBroj, Partner, ImePartner, Patnik, ImePatnik, ProfCentar, ImeProfCentar, BrojDok, "
    "Datum, Dospeva, VidNalog, BrojNalog, Stavka, Deviza, Dolzi, Pobaruva) VALUES ";
constexpr const char* kInsertRow = "(?, ?, ?, ?, ?, ' ', ' ', ?, ?, ?, ?, ?, ?, ?, ?, ?)";

QString insertSql(int rows) { return kInsertHead + QStringList(rows, kInsertRow).join(", "); }

// The `count` items `at(0)`, `at(1)`, ..., `per` to a step of the insert
// `stmt` of `per` rows, their values bound straight through SQLite as the
// session's connection stores them (texts in UTF-8, the file's own
// encoding; NULL for no date); the failure of the step that failed, none
// when all went in.
template <class At>
QSqlError stepItems(sqlite3_stmt* stmt, const At& at, size_t count, int per, bool writeDeviza) {
  // The texts, kept while their statement runs.
  QByteArray texts[kRows][7];
  QSqlError failed;
  for (size_t from = 0; from + per <= count && !failed.isValid(); from += per) {
    sqlite3_reset(stmt);
    for (int r = 0; r < per; ++r) {
      const Item& i = at(from + r);
      const int o = r * kValues;
      int slot = 0;
      auto text = [&](int mark, const QString& s) {
        if (s.isNull()) {
          sqlite3_bind_null(stmt, o + mark);
          return;
        }
        QByteArray& t = texts[r][slot++];
        t = s.toUtf8();
        sqlite3_bind_text(stmt, o + mark, t.isEmpty() ? "" : t.constData(), static_cast<int>(t.size()), SQLITE_STATIC);
      };
      auto date = [&](int mark, const QDate& d) { text(mark, d.isValid() ? value::dateToDb(d).toString() : QString()); };
      sqlite3_bind_int(stmt, o + 1, i.redenBroj);
      sqlite3_bind_int64(stmt, o + 2, i.partner);
      text(3, i.imePartner);
      sqlite3_bind_int64(stmt, o + 4, i.patnik);
      text(5, i.imePatnik);
      text(6, i.brojDok);
      date(7, i.datum);
      date(8, i.dospeva);
      text(9, i.vidNalog);
      sqlite3_bind_int64(stmt, o + 10, i.brojNalog);
      sqlite3_bind_int64(stmt, o + 11, i.stavka);
      if (writeDeviza) text(12, i.deviza);
      else sqlite3_bind_null(stmt, o + 12);
      sqlite3_bind_int64(stmt, o + 13, i.dolzi.raw());
      sqlite3_bind_int64(stmt, o + 14, i.pobaruva.raw());
    }
    if (sqlite3_step(stmt) != SQLITE_DONE)
      failed = file_values::error(sqlite3_db_handle(stmt), "Unable to fetch row", QSqlError::ConnectionError);
  }
  // The texts bound in place go with this frame.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return failed;
}

// Items stepped between two looks at the progress on the session's connection.
constexpr size_t kBetweenLooks = 1024;

// The rows on the session's connection, in one transaction of their own
// there (few items, or where no connection of its own can be had).
Result writeOnSession(const QSqlDatabase& naslov, const std::vector<Item>& items, bool writeDeviza,
                      Progress& progress) {
  // Rebuilt at every computation: the commit need not wait for the disk.
  file_values::ScratchCommits scratch(naslov);
  return inTransaction(naslov, TxMode::Immediate, [&]() -> Result {
    QSqlQuery del(naslov);
    if (Result r = run(del, "DELETE FROM datIOS"); !r) return r;
    KeptRows batch(naslov, insertSql(kRows));
    KeptRows one(naslov, insertSql(1));
    if (file_values::handleOf(naslov) && batch.fileStatement() && one.fileStatement()) {
      // A file: the kept statements stepped with the values bound as they are.
      const size_t full = items.size() - items.size() % kRows;
      for (size_t k = 0; k < items.size();) {
        // Stopped while writing: the transaction rolls back, datIOS as it was.
        if (!progress.at(qint64(k))) return stoppedNothingWritten();
        const bool many = k < full;
        const size_t n = many ? std::min(full - k, kBetweenLooks) : items.size() - k;
        const Item* rows = items.data() + k;
        if (const QSqlError e = stepItems(many ? batch.fileStatement() : one.fileStatement(),
                                          [rows](size_t r) -> const Item& { return rows[r]; }, n, many ? kRows : 1,
                                          writeDeviza);
            e.isValid())
          return Result::dbError(e, kTitleGreskaZapisuvanje);
        k += n;
      }
      if (items.empty() && !progress.at(0)) return stoppedNothingWritten();
      return Result::ok();
    }
    QVariantList v;
    v.reserve(kRows * kValues);
    const size_t full = items.size() - items.size() % kRows;
    for (size_t k = 0; k < items.size(); ++k) {
      // Stopped while writing: the transaction rolls back, datIOS as it was.
      if ((k & 1023) == 0 && !progress.at(qint64(k))) return stoppedNothingWritten();
      const Item& i = items[k];
      v << i.redenBroj << i.partner << i.imePartner << i.patnik << i.imePatnik << i.brojDok
        << value::dateToDb(i.datum) << value::dateToDb(i.dospeva) << i.vidNalog << i.brojNalog << i.stavka
        << (writeDeviza ? QVariant(i.deviza) : QVariant(QMetaType(QMetaType::QString))) << i.dolzi.toDb()
        << i.pobaruva.toDb();
      KeptRows& ins = k < full ? batch : one;
      if (k >= full || v.size() == kRows * kValues) {
        if (!ins.run(v)) return Result::dbError(ins.error(), kTitleGreskaZapisuvanje);
        v.clear();
      }
    }
    if (items.empty() && !progress.at(0)) return stoppedNothingWritten();
    return Result::ok();
  });
}

// A file of the session that a connection of its own may write beside it:
// a file there, its connection open for writing, outside a transaction and
// reading nothing.
QString ownPathOf(const QSqlDatabase& naslov) {
  sqlite3* session = file_values::handleOf(naslov);
  if (!session || !sqlite3_get_autocommit(session) || sqlite3_db_readonly(session, "main") != 0) return {};
  // A statement of the session still reading holds its view of the file:
  // rows committed beside it would make the session's next write fail.
  for (sqlite3_stmt* st = sqlite3_next_stmt(session, nullptr); st; st = sqlite3_next_stmt(session, st))
    if (sqlite3_stmt_busy(st)) return {};
  const char* file = sqlite3_db_filename(session, "main");
  if (!file || !*file) return {};
  const QString path = QString::fromUtf8(file);
  return QFileInfo(path).isFile() ? path : QString();
}

// The thread of the last writer, still copying its log into the file.
struct Lingering {
  std::mutex m;
  std::thread t;
  void hold(std::thread&& next) {
    std::lock_guard l(m);
    if (t.joinable()) t.join();
    t = std::move(next);
  }
  ~Lingering() {
    if (t.joinable()) t.join();
  }
};

}  // namespace

// The thread that writes, and what it shares with the computation.
class ItemsWriter::Worker {
 public:
  // Opens its connection on `path`; nullptr when it cannot.
  static std::unique_ptr<Worker> start(const QString& path, bool writeDeviza) {
    sqlite3* file = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &file,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      sqlite3_close_v2(file);
      return nullptr;
    }
    sqlite3_busy_timeout(file, kBusyTimeoutMs);
    auto w = std::make_unique<Worker>(file, writeDeviza);
    w->thread_ = std::thread([p = w.get()] { p->run(); });
    return w;
  }

  Worker(sqlite3* file, bool writeDeviza) : file_(file), writeDeviza_(writeDeviza) {}
  ~Worker() {
    decide(false);
    // What remains of the thread (the log copied into the file) ends on
    // its own; the last one is waited for before the next is let go, and
    // at the program's end.
    static Lingering lingering;
    lingering.hold(std::move(thread_));
  }

  void hand(std::vector<const Item*>&& batch) {
    bool wake;
    {
      std::lock_guard l(m_);
      // The thread waits only on an empty queue: one it still has batches
      // in takes this one without being woken (a wake-up a batch cost the
      // computation more than the batch's handing over).
      wake = queue_.empty();
      queue_.push_back(std::move(batch));
    }
    if (wake) cv_.notify_all();
  }
  // No more batches.
  void end() {
    {
      std::lock_guard l(m_);
      ended_ = true;
    }
    cv_.notify_all();
  }
  // Waits up to `ms` for every batch to be written; true once they are.
  bool drained(int ms) {
    std::unique_lock l(m_);
    return cv_.wait_for(l, std::chrono::milliseconds(ms), [this] { return drained_; });
  }
  qint64 written() const { return written_.load(std::memory_order_relaxed); }
  // The failure of a statement so far (read once drained).
  QSqlError error() {
    std::lock_guard l(m_);
    return error_;
  }
  // Commits (or rolls back) and waits for it; the failure of the commit.
  QSqlError decide(bool commit) {
    {
      std::lock_guard l(m_);
      if (decision_ == Decision::None) decision_ = commit ? Decision::Commit : Decision::Abandon;
    }
    cv_.notify_all();
    std::unique_lock l(m_);
    cv_.wait(l, [this] { return finished_; });
    return error_;
  }

 private:
  enum class Decision { None, Commit, Abandon };

  bool exec(const char* sql) {
    if (sqlite3_exec(file_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    fail();
    return false;
  }
  void fail() {
    const QSqlError e = file_values::error(file_, "Unable to fetch row", QSqlError::ConnectionError);
    std::lock_guard l(m_);
    if (!error_.isValid()) error_ = e;
  }

  void run() {
    bool ok = true, begun = false;
    sqlite3_stmt *many = nullptr, *one = nullptr;
    // In WAL mode the commit need not wait for the disk (the rows are
    // rebuilt at every computation); else the file's own setting holds.
    sqlite3_stmt* mode = nullptr;
    if (sqlite3_prepare_v2(file_, "PRAGMA journal_mode", -1, &mode, nullptr) == SQLITE_OK &&
        sqlite3_step(mode) == SQLITE_ROW &&
        qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal") == 0)
      sqlite3_exec(file_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    sqlite3_finalize(mode);
    // Its commit copies nothing back into the file: that follows it, off
    // the computation's way (below).
    sqlite3_wal_autocheckpoint(file_, 0);
    ok = begun = exec("BEGIN IMMEDIATE");
    ok = ok && exec("DELETE FROM datIOS");
    if (ok) {
      const QByteArray m = insertSql(kRows).toUtf8(), o = insertSql(1).toUtf8();
      ok = sqlite3_prepare_v2(file_, m.constData(), -1, &many, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(file_, o.constData(), -1, &one, nullptr) == SQLITE_OK;
      if (!ok) fail();
    }
    std::vector<const Item*> pending;  // fewer than a statement's rows, carried to the next batch
    for (;;) {
      std::vector<const Item*> batch;
      {
        std::unique_lock l(m_);
        cv_.wait(l, [this] { return !queue_.empty() || ended_ || decision_ != Decision::None; });
        if (decision_ == Decision::Abandon) break;
        if (!queue_.empty()) {
          batch = std::move(queue_.front());
          queue_.pop_front();
        } else if (ended_ && !drained_) {
          // The last rows, fewer than a statement's.
          l.unlock();
          if (ok) ok = writeRows(one, pending, 1);
          pending.clear();
          l.lock();
          drained_ = true;
          cv_.notify_all();
          cv_.wait(l, [this] { return decision_ != Decision::None; });
          break;
        } else {
          break;
        }
      }
      if (!ok) continue;
      if (pending.empty()) {
        pending = std::move(batch);
      } else {
        pending.insert(pending.end(), batch.begin(), batch.end());
      }
      const size_t full = pending.size() - pending.size() % kRows;
      if (full > 0) {
        ok = writeRows(many, pending, kRows, full);
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(full));
      }
    }
    sqlite3_finalize(many);
    sqlite3_finalize(one);
    bool commit;
    {
      std::lock_guard l(m_);
      commit = decision_ == Decision::Commit && ok && !error_.isValid();
    }
    bool committed = false;
    if (commit) {
      committed = exec("COMMIT");
      if (!committed) sqlite3_exec(file_, "ROLLBACK", nullptr, nullptr, nullptr);
    } else if (begun) {
      sqlite3_exec(file_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3* file = file_;
    {
      // The computation goes on from here: nothing of this object is
      // touched after the lock is let go.
      std::lock_guard l(m_);
      finished_ = true;
      cv_.notify_all();
    }
    // The rows committed go from the write-ahead log into the file while
    // the window shows them (the commit left it to this connection).
    if (committed) sqlite3_wal_checkpoint_v2(file, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    sqlite3_close_v2(file);
  }

  // The first `count` rows of `rows` (all when -1), `per` to a step of `stmt`.
  bool writeRows(sqlite3_stmt* stmt, const std::vector<const Item*>& rows, int per, size_t count = size_t(-1)) {
    const size_t n = std::min(count, rows.size());
    const Item* const* at = rows.data();
    if (const QSqlError e = stepItems(stmt, [at](size_t r) -> const Item& { return *at[r]; }, n, per, writeDeviza_);
        e.isValid()) {
      std::lock_guard l(m_);
      if (!error_.isValid()) error_ = e;
      return false;
    }
    written_.fetch_add(static_cast<qint64>(n), std::memory_order_relaxed);
    return true;
  }

  sqlite3* file_;
  bool writeDeviza_;
  std::thread thread_;
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::vector<const Item*>> queue_;
  bool ended_ = false, drained_ = false, finished_ = false;
  Decision decision_ = Decision::None;
  std::atomic<qint64> written_{0};
  QSqlError error_;
};

ItemsWriter::ItemsWriter(const QSqlDatabase& naslov, bool writeDeviza, bool many)
    : naslov_(naslov), writeDeviza_(writeDeviza) {
  if (!many) return;
  ownTried_ = true;
  if (const QString path = ownPathOf(naslov); !path.isEmpty()) worker_ = Worker::start(path, writeDeviza);
  if (worker_) batch_.reserve(kHandOver);
}

ItemsWriter::~ItemsWriter() = default;

void ItemsWriter::add(const Item& item) {
  if (!worker_ && ownTried_) return;  // written at commit on the session's connection
  batch_.push_back(&item);
  if (!worker_) {
    // The thread starts once the items are many, and takes those formed
    // before it first.
    if (batch_.size() < kOwnThreadFrom) return;
    ownTried_ = true;
    if (const QString path = ownPathOf(naslov_); !path.isEmpty()) worker_ = Worker::start(path, writeDeviza_);
    if (!worker_) {
      batch_ = {};
      return;
    }
  } else if (batch_.size() < kHandOver) {
    return;
  }
  worker_->hand(std::move(batch_));
  batch_ = {};
  batch_.reserve(kHandOver);
}

Result ItemsWriter::commit(const std::vector<Item>& all, Progress& progress) {
  if (!worker_) return writeOnSession(naslov_, all, writeDeviza_, progress);
  if (!batch_.empty()) worker_->hand(std::move(batch_));
  batch_ = {};
  worker_->end();
  // The bar follows the rows written; stopped, nothing is committed.
  bool drained = false;
  do {
    if (!progress.at(worker_->written())) {
      worker_->decide(false);
      return stoppedNothingWritten();
    }
    drained = worker_->drained(25);
  } while (!drained);
  if (const QSqlError e = worker_->error(); e.isValid()) {
    worker_->decide(false);
    return Result::dbError(e, kTitleGreskaZapisuvanje);
  }
  if (const QSqlError e = worker_->decide(true); e.isValid()) return Result::dbError(e, kTitleGreskaZapisuvanje);
  return Result::ok();
}

std::vector<Item> ItemBlocks::take() {
  std::vector<Item> all;
  if (blocks_.size() == 1) {
    all = std::move(blocks_.front());
  } else {
    all.reserve(size_);
    for (std::vector<Item>& b : blocks_) all.insert(all.end(), std::make_move_iterator(b.begin()), std::make_move_iterator(b.end()));
  }
  blocks_.clear();
  size_ = 0;
  return all;
}

}  // namespace dx::openitems
