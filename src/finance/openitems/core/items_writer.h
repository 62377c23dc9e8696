#pragma once
// The items of a computation written into datIOS while the computation
// still reads the journal: a connection of its own to the report database,
// in a thread of its own, one transaction that empties datIOS and writes
// the items in the order handed over.  It commits only when the
// computation says so: stopped or failed, datIOS stays as it was.
//
//   ItemsWriter w(bazaNaslov(), rules.writeDeviza);
//   for (...) w.add(item);               // handed over a batch at a time
//   Result r = w.commit(items, progress);  // the rest written, then committed
//
// The thread starts at once where many items are to be expected (every
// partner's), else once they are many: fewer (one partner's) are written
// at commit on the session's connection, in one transaction there, in less
// time than a thread and a connection of its own take to start.  So are
// the items where a connection of its own cannot be had (another driver, a
// file that is not there, the session's connection inside a transaction of
// its own): the same rows either way.
#include <QSqlDatabase>
#include <memory>
#include <vector>

#include "common/core/progress.h"
#include "common/core/result.h"
#include "finance/openitems/core/open_items.h"

namespace dx::openitems {

class ItemsWriter {
 public:
  // `many`: many items are to be expected (every partner's), the thread
  // starts at once.
  ItemsWriter(const QSqlDatabase& naslov, bool writeDeviza, bool many = false);
  // Uncommitted, the writing stops and rolls back.
  ~ItemsWriter();
  ItemsWriter(const ItemsWriter&) = delete;
  ItemsWriter& operator=(const ItemsWriter&) = delete;

  // The next item (a copy is handed over).
  void add(const Item& item);
  // Waits for the items handed over to be written (`all`: every item added,
  // in order, for the fallback's own write) and commits them; `progress`
  // learns of the items written (its step begun by the caller).  Stopped
  // through `progress`, or failed, nothing is committed.
  Result commit(const std::vector<Item>& all, Progress& progress);

  class Worker;

 private:
  QSqlDatabase naslov_;
  bool writeDeviza_;
  std::unique_ptr<Worker> worker_;  // none: the write at commit on the session's connection
  bool ownTried_ = false;           // the thread was started, or could not be
  std::vector<Item> batch_;
};

}  // namespace dx::openitems
