#pragma once
// What a write leaves in stock.  The stock test of the outgoing kinds
// (stock_price.h) guards the lines that take goods out; this test guards the
// writes that take back goods that came in: a line of an incoming kind
// (below 40) deleted, its quantity lowered, its article or store changed or
// its date moved later.  Goods that have left since (issued, sold,
// transferred, consumed) must not leave their store's stock below zero.
// Every writer that deletes or rewrites stock lines runs it inside its
// transaction, before it writes, on the data as stored at that moment (under
// the write lock, so that a station that issues the goods meanwhile is seen).
//
// The rule.  The stores and articles tested are those of which the write
// takes away an incoming line (a stored line deleted, or rewritten: a line
// rewritten counts as its stored values taken away and its new values put).
// For each, the stock as of a date is that of the outgoing test: every line
// of kinds below 80 dated up to it, incoming kinds added and outgoing kinds
// taken away, to four decimals; lines without a date count nowhere.  The
// stock as it will stand after the write, as of every date from the
// earliest date the write touches on, must not be below zero; a date whose
// stock was below zero already and that the write does not lower further
// does not stop it (old books that went below zero block no write that does
// not make them worse).  The stock as of every date, not only the final one:
// goods issued in March from a receipt of March are gone even when a
// receipt of June follows.  Kept from the outgoing test: articles of the
// group that keeps no stock (kNonStockGroup) are not tested (in dMater,
// where the goods invoice keeps that rule; the storekeeper's documents have
// none).
//
// Refused with the stock message (kMsgNoStock, "Na zaliha imate samo: %1",
// critical, under kTitleNoStockLeft, WriteRefusal::NoStock): the stock before
// the write as of the date that would fall lowest, that is, what may still be
// taken back.  A caller with refusal codes of its own sets its own code.
//
//   // A delete of whole rows:
//   if (Result c = checkStockAfterDelete(db, "matMagacin = ? AND matVidDok = ? AND matBrojDok = ?", key); !c)
//     return c;
//   // Several writes in one transaction, tested together:
//   StockLeft left;
//   if (Result c = left.deleting(db, givingWhere, givingValues); !c) return c;
//   if (Result c = left.deleting(db, receivingWhere, receivingValues); !c) return c;
//   if (Result c = left.check(db); !c) return c;
//   // A save of the document model, in beforeWrite:
//   StockLeft left; left.noteSave(ctx); if (Result c = left.check(ctx.db()); !c) return c;
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <vector>

#include "common/core/result.h"

namespace dx::doc {
class SaveContext;
}

namespace dx::materials {

// The stock columns of a table of stock lines.
struct StockTable {
  const char* table;
  const char* store;
  const char* kind;
  const char* article;
  const char* date;
  const char* quantity;
  const char* group;
  // Articles of kNonStockGroup are not tested.
  bool nonStockGroup;
  // The article's index begins with its folded key (Dialect::foldedKey).
  bool foldedArticle;
};
inline constexpr StockTable kMaterStock{"dMater",   "matMagacin",  "matVidDok", "matArtikal",
                                        "matDatum", "matKolicina", "matGrupa",  true, true};
// The storekeeper's documents (warehouse/core).
inline constexpr StockTable kMagacStock{"dMagac",   "magMagacin",  "magVidDok", "magArtikal",
                                        "magDatum", "magKolicina", "magGrupa",  false, false};

// One line as the test sees it.
struct StockRow {
  int store = 0;
  int kind = 0;
  QString article;
  QDate date;
  double quantity = 0;
  qint64 group = 0;
};

class StockLeft {
 public:
  explicit StockLeft(const StockTable& table = kMaterStock) : table_(table) {}

  // A stored line the write deletes, or a line it rewrites, as stored.
  void taken(const StockRow& row);
  // A line the write adds, or a line it rewrites, as written.
  void put(const StockRow& row);
  // The lines `where` selects (a condition over the table's own columns,
  // its values bound), as stored now: the write deletes them.
  Result deleting(const QSqlDatabase& db, const QString& where, const QVariantList& values);
  // The same lines, which the write moves to `date`.
  Result redating(const QSqlDatabase& db, const QString& where, const QVariantList& values, const QDate& date);
  // What a save of the document model over the table writes (in its
  // beforeWrite): every line it removes, every line it adds or changes, and
  // every line when it moves the head (a key or head column the test reads).
  void noteSave(const doc::SaveContext& ctx);

  // The test, on the data as stored now: ok, or the stock refusal.
  Result check(const QSqlDatabase& db) const;

 private:
  Result read(const QSqlDatabase& db, const QString& where, const QVariantList& values, std::vector<StockRow>* rows);
  struct Change {
    StockRow row;
    bool taken = false;
  };
  StockTable table_;
  std::vector<Change> changes_;
};

// The rows `where` selects may be deleted: StockLeft::deleting, then check.
Result checkStockAfterDelete(const QSqlDatabase& db, const QString& where, const QVariantList& values,
                             const StockTable& table = kMaterStock);

}  // namespace dx::materials
