#pragma once
// The items of a computation written into datIOS while the computation
// still reads the journal: a connection of its own to the report database,
// in a thread of its own, one transaction that empties datIOS and writes
// the items in the order handed over.  It commits only when the
// computation says so: stopped or failed, datIOS stays as it was.
//
//   ItemsWriter w(bazaNaslov(), rules.writeDeviza);
//   for (...) w.add(blocks.push(item));  // handed over a batch at a time
//   Result r = w.commit(all, progress);  // the rest written, then committed
//
// The writer keeps where each item stands, not a copy of it: the items
// stay where they were added, unchanged, until commit returns or the writer
// is gone (ItemBlocks keeps them so while more are added).
// The thread starts at once where many items are to be expected (every
// partner's), else once they are many: fewer (one partner's) are written
// at commit on the session's connection, in one transaction there, in less
// time than a thread and a connection of its own take to start.  So are
// the items where a connection of its own cannot be had (another driver, a
// file that is not there, the session's connection inside a transaction of
// its own): the same rows either way.
#include <QSqlDatabase>
#include <algorithm>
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

  // The next item, which stays where it is until commit returns.
  void add(const Item& item);
  // Whether commit writes the items itself, from `all` (no thread of its own
  // writes them): the caller then hands it every item added.
  bool writesAtCommit() const { return !worker_; }
  // Waits for the items handed over to be written (`all`: every item added,
  // in order, for the write at commit; unread when a thread wrote them) and
  // commits them; `progress` learns of the items written (its step begun by
  // the caller).  Stopped through `progress`, or failed, nothing is committed.
  Result commit(const std::vector<Item>& all, Progress& progress);

  class Worker;

 private:
  QSqlDatabase naslov_;
  bool writeDeviza_;
  std::unique_ptr<Worker> worker_;  // none: the write at commit on the session's connection
  bool ownTried_ = false;           // the thread was started, or could not be
  std::vector<const Item*> batch_;
};

// Items added one at a time that never move while more are added (blocks,
// each reserved at once: a few items' first, twice the last one's after,
// up to kBlock), for a writer that reads them where they stand; taken out
// at the end as one vector (one block taken whole, without a move of its
// items).
class ItemBlocks {
 public:
  static constexpr size_t kFirstBlock = 64;
  static constexpr size_t kBlock = 512;
  Item& push(Item&& item) {
    if (blocks_.empty() || blocks_.back().size() == blocks_.back().capacity()) {
      const size_t next = blocks_.empty() ? kFirstBlock : std::min(kBlock, 2 * blocks_.back().capacity());
      blocks_.emplace_back();
      blocks_.back().reserve(next);
    }
    blocks_.back().push_back(std::move(item));
    ++size_;
    return blocks_.back().back();
  }
  size_t size() const { return size_; }
  template <class F>
  void forEach(F&& f) {
    for (std::vector<Item>& b : blocks_)
      for (Item& i : b) f(i);
  }
  // Every item, in order; the blocks are empty after.
  std::vector<Item> take();

 private:
  std::vector<std::vector<Item>> blocks_;
  size_t size_ = 0;
};

}  // namespace dx::openitems
