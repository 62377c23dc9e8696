#pragma once
// A document with lines, held for a window: its head (the key and the values
// every line carries), its lines, a blank new line with the next line
// number, totals and balance, and whether anything is unsaved.  A document
// lives in one table, one row per line (the journal `dNalog`, the stock
// documents `dMater`); the head is written on each line.
//
// load() reads the document's lines; save() writes every change (lines
// added, changed and removed, a changed head) and reads the document back,
// all in one transaction: a failure writes nothing and leaves the model as it
// was, unsaved.  Rows are written only while they still hold what was read.
// Line numbers proposed to new lines that another station has taken in the
// meantime are moved past the highest stored number inside the transaction.
//
// Using it in a document window (the journal, the receipts, ...):
//
//   DocumentDef def;
//   def.table = "dNalog";
//   def.keyColumns = {"nalVid", "nalBroj"};      // written on every line
//   def.lineColumn = "nalStavka";                // the line number
//   def.headColumns = {"nalDatum"};              // further head values on every line
//   def.lineColumns = {"nalKonto", "nalOpis", "nalDolzi", "nalPobaruva"};
//   def.blankLine = {{"nalDolzi", 0}, {"nalPobaruva", 0}};
//   def.totals = {{"dolzi", "nalDolzi", {}}, {"pobaruva", "nalPobaruva", {}}};
//   def.balance = {"dolzi", "pobaruva"};          // dolzi - pobaruva
//   def.order = LineOrder::NewestFirst;           // the grid's order
//   // Inside the saving transaction, before anything is written: rights,
//   // the period lock, the posted guard, the document's number.  What the
//   // save changes: ctx.document().storedHead(), lineState(i), storedLine(i),
//   // removedLines().
//   def.beforeWrite = [](SaveContext& ctx) -> Result {
//     if (ctx.head("nalBroj").isValid()) return Result::ok();
//     ResultOf<qint64> n = numbering::takeJournalNumber(ctx.db(), ctx.head("nalVid").toString());
//     if (!n) return n;
//     ctx.setHead("nalBroj", n.value);
//     return Result::ok();
//   };
//   // Inside the same transaction, after the lines are written: what goes
//   // with the document (its posting, stock, paired rows).  A failure here
//   // undoes the whole save, the number taken included.
//   def.afterWrite = [](const SaveContext& ctx) { return postJournal(ctx.db(), ctx.key()); };
//
//   Document doc(def);
//   doc.startNew({{"nalVid", "NA"}, {"nalDatum", value::dateToDb(datum)}});   // a new document
//   // or: doc.load(bazaFirma(), {{"nalVid", "NA"}, {"nalBroj", 12}});       // a stored one
//   Line l = doc.blankLine();            // blank values, the next line number
//   l.set("nalKonto", "10200");          // stored forms: Money::toDb(), value::dateToDb()
//   doc.addLine(l);                      // or setLine(i, l), setValue(i, col, v), removeLine(i)
//   doc.total("dolzi"); doc.balance(); doc.isDirty();
//   if (!reportResult(doc.save(bazaFirma()))) return;   // the model stays unsaved
//   // doc.head("nalBroj") now holds the number taken; the lines are as stored.
//
// The grid over it is a LinesModel (lines_model.h), set into a QTableView
// with setUpLinesGrid() (common/ui/doc/lines_grid.h).  Which controls are
// enabled in which state is a window state table (window_states.h); focus
// checks go through the focus helpers (common/ui/focus.h).
//
// Deleting a whole document: removeLine() every line, then save(); its
// errors are reported as a failed delete.
//
// Another station may delete the document, or change its head, while this
// model holds it.  A save that adds lines to a document that had lines when
// it was read first makes sure, inside its transaction, that the document
// is still there and that its first line still holds the head values and
// those of DocumentDef::sharedColumns as read; else nothing is written, the
// save is refused with kMsgDocumentChanged (DocRefusal::DocumentChanged) and the
// model reads the document again (the window shows what is there now).
// So is a save that rewrites the head on the lines read, or removes every
// line read, when another station has added a line since: the line would
// keep the old head, or be left of a deleted document.
// Lines changed or removed are written only while they hold what was read:
// a line another station changed or removed since is refused alike
// (kMsgDocumentChanged, DocRefusal::DocumentChanged), nothing is written,
// and the model reads the document again (readAgainOnRefusal()).
//
// Before anything is written the save refuses values the books cannot
// hold: a total of the document beyond the range of money
// (DocRefusal::Overflow), and a date column (by the table's description)
// outside the years value::kMinDateYear..kMaxDateYear or a money column
// beyond the range (DocRefusal::BadValue).  A window that writes each line as
// soon as it is entered calls save() after each change: only what changed
// is written, and the lines other stations added meanwhile are read back.
//
// This interface is shared by the document windows; extend it with new
// switches rather than changing what exists.
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QHash>
#include <QVariantMap>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/core/db/db.h"
#include "common/core/db/flight.h"
#include "common/core/db/schema.h"
#include "common/core/db/stored_value.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/doc/change_watch.h"

namespace dx::doc {

// The columns of a document's lines and their places, resolved once for
// each document definition: every line of a document holds its values in
// one row by place, and a column named as the definition names it is found
// without folding its case (another spelling of it still is found).
class LineLayout {
 public:
  int size() const { return static_cast<int>(names_.size()); }
  const QString& name(int slot) const { return names_[slot]; }
  // The place of `column`; -1 when the layout lacks it.
  int slot(const QString& column) const {
    if (const auto it = exact_.constFind(column); it != exact_.constEnd()) return *it;
    return foldedSlot(column);
  }
  // Adds `column` at the end; returns its place.
  int add(const QString& column);

 private:
  // Another spelling of a column: compared letter by letter without regard
  // to case (no folded copy made of either name).
  int foldedSlot(const QString& column) const;

  QStringList names_;
  QHash<QString, int> exact_;
};

// The places of a layout a line holds: bits in the line itself, the first
// 64 in a word of its own (a line is copied without shared data to count,
// nothing allocated for it up to 64 places).
class Places {
 public:
  Places() = default;
  // `size` places, all held or none.
  Places(int size, bool held) {
    resize(size);
    if (held) fill(true, 0, size);
  }
  Places(const Places& o) : first_(o.first_), size_(o.size_) { copyMore(o); }
  Places(Places&& o) noexcept : first_(o.first_), more_(std::move(o.more_)), size_(o.size_) { o.size_ = 0; }
  Places& operator=(const Places& o) {
    if (this != &o) {
      first_ = o.first_;
      size_ = o.size_;
      copyMore(o);
    }
    return *this;
  }
  Places& operator=(Places&& o) noexcept {
    if (this != &o) {
      first_ = o.first_;
      more_ = std::move(o.more_);
      size_ = o.size_;
      o.size_ = 0;
    }
    return *this;
  }

  int size() const { return size_; }
  bool testBit(int i) const { return (word(i) >> (i & 63)) & 1u; }
  void setBit(int i) { word(i) |= quint64(1) << (i & 63); }
  void clearBit(int i) { word(i) &= ~(quint64(1) << (i & 63)); }
  // Places `from` up to `to` (not included) held or not.
  void fill(bool held, int from, int to) {
    for (int i = from; i < to; ++i) held ? setBit(i) : clearBit(i);
  }
  // `size` places: the first ones kept, the new ones not held.
  void resize(int size);

 private:
  static int moreWords(int size) { return size > 64 ? (size - 1) / 64 : 0; }
  quint64& word(int i) { return i < 64 ? first_ : more_[static_cast<size_t>(i / 64 - 1)]; }
  quint64 word(int i) const { return i < 64 ? first_ : more_[static_cast<size_t>(i / 64 - 1)]; }
  void copyMore(const Places& o);

  quint64 first_ = 0;
  std::unique_ptr<quint64[]> more_;  // the places from 64 on, a word for each 64
  int size_ = 0;
};

// One line: its columns in their stored form (money as ten-thousandths,
// dates as "yyyy-mm-dd"), by place in its document's layout.  Column names
// compare without regard to case.
class Line {
 public:
  // A line of `values`, one for each of `columns` in order.  Lines made of
  // the same list of columns share one layout (no names looked up or kept
  // for each line).
  static Line of(const QStringList& columns, const QVariantList& values);

  QVariant value(const QString& column) const { return at(slot(column)); }
  bool has(const QString& column) const { return hasAt(slot(column)); }
  void set(const QString& column, const QVariant& v);
  Money money(const QString& column) const { return Money::fromDb(value(column)); }
  // Keyed by lower-case column name.
  QVariantMap values() const;
  // The row's storage identity; 0 for a line not stored yet.
  qint64 id() const { return id_; }

  // By place (Document::slot()): the value, invalid when the line lacks it.
  QVariant at(int slot) const { return hasAt(slot) && slot < width_ ? (*block_)[offset_ + slot].variant() : QVariant(); }
  bool hasAt(int slot) const { return slot >= 0 && slot < present_.size() && present_.testBit(slot); }
  // The value by place in the form asked, read where it is held (no copy
  // of it made first); as at() converted, 0 when the line lacks it.
  Money moneyAt(int slot) const {
    const StoredValue* v = cellAt(slot);
    return v ? v->money() : Money();
  }
  qint64 longAt(int slot) const {
    const StoredValue* v = cellAt(slot);
    return v ? v->longValue() : 0;
  }
  double doubleAt(int slot) const {
    const StoredValue* v = cellAt(slot);
    return v ? v->doubleValue() : 0.0;
  }
  // The value by place as it is held, in its stored form; nullptr when the
  // line lacks it.
  const StoredValue* cellAt(int slot) const {
    return hasAt(slot) && slot < width_ ? &(*block_)[offset_ + slot] : nullptr;
  }

 private:
  friend class Document;
  int slot(const QString& column) const { return layout_ ? layout_->slot(column) : -1; }
  void setAt(int slot, const QVariant& v);
  // Room for the layout's every place.
  void fit();
  // The line's values in a block of its own of at least `width` places.
  void detach(int width);
  // The value at `slot` to be written (the line has room for it and its own block).
  StoredValue& cell(int slot);

  std::shared_ptr<LineLayout> layout_;
  // The values by place: width_ places from offset_ in a block that the
  // lines read together share (one allocation for many lines), or the
  // line's own; a line copies its values before it changes one.
  std::shared_ptr<std::vector<StoredValue>> block_;
  int offset_ = 0;
  int width_ = 0;
  Places present_;
  qint64 id_ = 0;
};

// A total over the lines: a money column summed, or each line's share as
// the document's rule computes it (quantity times price, rounded its way).
struct Total {
  QString name;
  QString column;
  std::function<Money(const Line&)> of;
  // The same share read by place (in place of `of`): the places of
  // `columns` in the document's lines, in that order, found once (-1 for
  // a column the lines lack), handed to `byPlace` with each line, so that
  // no column is looked up by its name for each line summed.
  QStringList columns;
  std::function<Money(const Line&, const std::vector<int>& places)> byPlace;
};

enum class LineOrder { Ascending, NewestFirst };

// A line against what is stored: as read, added since, or changed since.
enum class LineState { Stored, Added, Changed };

class Document;
struct AsRead;

// What a save sees inside its transaction.
class SaveContext {
 public:
  const QSqlDatabase& db() const { return db_; }
  // The model being saved (its lines as they were before the save).
  const Document& document() const { return doc_; }
  // The head as it will be written.
  QVariant head(const QString& column) const;
  // The document's key as it will be written (a value per key column).
  QVariantMap key() const;
  // Sets a head value for this save (a number taken now) in beforeWrite; the
  // document keeps it only when the save commits.
  void setHead(const QString& column, const QVariant& v);
  // Runs the read `sql` with `params` (its rows, or its error).  The save's
  // first read (DocumentDef::firstRead), asked with the same statement and
  // values, is answered from what came with the BEGIN.
  Flight::Answer read(const QString& sql, const QVariantList& params) const;

 private:
  friend class Document;
  SaveContext(const QSqlDatabase& db, const Document& doc, QVariantMap head)
      : db_(db), doc_(doc), head_(std::move(head)) {}
  const QSqlDatabase& db_;
  const Document& doc_;
  QVariantMap head_;
  // The first read, sent with the BEGIN, and its answer.
  QString firstSql_;
  QVariantList firstParams_;
  const Flight* first_ = nullptr;
  int firstAt_ = -1;
};

// A read a save makes: its statement and values.
struct SaveRead {
  QString sql;
  QVariantList params;
};

// The refusals of a save of the kit itself (Result::code), apart from the
// codes of the callers' own checks.
enum class DocRefusal { DocumentChanged = 900, Overflow, BadValue };

inline constexpr const char* kMsgDocumentChanged =
    "Dokumentot e izbrisan ili promenet od drug korisnik. Dokumentot e procitan povtorno.";
// %1 the largest amount.
inline constexpr const char* kMsgAmountOverflow =
    "Iznosot e nadvor od dozvolenite granici (najmnogu %1 denari) !!!";
// %1 the date as stored.
inline constexpr const char* kMsgDateOutOfRange = "Pogresen datum: %1";
// kMsgAmountOverflow with the largest amount.
QString amountOverflowText();
// The refusal of a write that would hold an amount beyond the range of
// money: that text, the critical icon, DocRefusal::Overflow (a writer with
// codes of its own names its code with because()).
Result amountOverflow();

struct DocumentDef {
  QString table;
  QStringList keyColumns;   // the document's key, written on every line
  QString lineColumn;       // the line number
  // Further head values written on every line: a save that adds lines to
  // a stored document refuses when its first line no longer holds them as
  // read (another station changed the head).
  QStringList headColumns;
  QStringList lineColumns;  // the other columns of a line
  // Line columns every line of a document holds alike, the head a window
  // writes on each line (a stock document's partner and dates): refused
  // alike when the first line no longer holds them as read.
  QStringList sharedColumns;
  // A line added to a stored document is written with the sharedColumns
  // as the document's lines hold them, whatever the line the caller gave
  // holds (an invoice's partner and dates): no line carries a head of its
  // own.  Off for a document whose lines may differ in them (a work
  // order's head follows its highest line).
  bool addedLinesTakeSharedHead = false;
  // For a model of several documents of its table (a shop's daily takings
  // of one kind, a document per report number): the key the table's
  // notices name a document by (common/core/db/notices.h), which begins
  // with keyColumns; a write of any document under the model's key tells
  // it.  Empty: keyColumns, one document.
  QStringList noticeKeyColumns;
  QVariantMap blankLine;    // values of a new line
  // Columns whose distinct values load() gathers as the lines come (the
  // codes a window shows the names of beside the lines): distinctValues().
  QStringList distinctColumns;
  std::vector<Total> totals;
  // The balance: the first total less the second (empty: no balance).
  std::pair<QString, QString> balance;
  LineOrder order = LineOrder::Ascending;
  // Runs in the saving transaction before anything is written: numbering,
  // the period lock, the posted guard.  A refusal or an error stops the save.
  std::function<Result(SaveContext&)> beforeWrite;
  // Runs in the saving transaction after the lines are written and before
  // they are read back: the writes that go with the document (its posting,
  // stock, paired rows).  A refusal or an error undoes the whole save.
  std::function<Result(const SaveContext&)> afterWrite;
  // The saves for which afterWrite writes nothing to the document's table
  // (none when not set): a server then counts the save's writes in the
  // request of its inserts rather than in one after afterWrite.
  std::function<bool(const Document&)> afterWriteSkips;
  // The read of the stored data beforeWrite makes first through
  // SaveContext::read(), when its checks are one read (nothing: it makes
  // none, or refuses before it): on a server the save sends it with its
  // BEGIN, one request for both.
  std::function<std::optional<SaveRead>(const SaveContext&)> firstRead;
  // For a save that only adds lines to a stored document: beforeWrite reads
  // nothing but its first read and leaves the head as it is (none: not
  // known).  A server then sends the new lines in the request of the BEGIN
  // and the checks, after them; a refusal undoes them with the rest.
  std::function<bool(const Document&)> checksAreFirstRead;
};

class Document : public QObject, public Watched {
  Q_OBJECT
  friend class SaveContext;

 public:
  explicit Document(DocumentDef def, QObject* parent = nullptr);

  const DocumentDef& def() const { return def_; }
  // The place of `column` in the lines (Line::at()); -1 when they have none.
  // The key, head, line number and line columns come first, in that order.
  int slot(const QString& column) const { return layout_->slot(column); }

  // ----------------------------------------------------------- head
  QVariant head(const QString& column) const { return head_.value(lowerName(column)); }
  void setHead(const QString& column, const QVariant& v);
  // The head as read or last saved (a check of a moved date or key sees
  // where the document stood).
  QVariant storedHead(const QString& column) const { return storedHead_.value(lowerName(column)); }
  // The key columns and their values.
  QVariantMap key() const;
  // Read from the database (or saved) since the last clear().
  bool isOpen() const { return open_; }
  // The document has lines in the database.
  bool isStored() const { return storedLines_ > 0; }

  // ----------------------------------------------------------- lines
  int lineCount() const { return static_cast<int>(lines_.size()); }
  // Lines in the document's order (the grid's rows).
  const Line& line(int i) const { return lines_[i].line; }
  // The index of the line with number `number`; -1 when none.
  int findLine(qint64 number) const;
  qint64 lineNumber(int i) const { return lines_[i].line.longAt(lineSlot_); }
  // The highest line number plus one; 1 for a document without lines.
  qint64 proposedLineNumber() const;
  // A new line: the blank values, the proposed number.
  Line blankLine() const;
  // Adds a line (its number as given; none: the proposed one); returns its index.
  int addLine(Line line);
  // Whether line `i` is stored, added or changed, and its values as read
  // (empty for an added line).
  LineState lineState(int i) const { return lines_[i].state; }
  const Line& storedLine(int i) const { return storedOf(lines_[i]); }
  // The indices of the lines added or changed since the last load or save,
  // in the grid's order; found without a walk over every line.
  std::vector<int> unsavedLines() const;
  // The stored lines removed since the last load or save, as read.
  std::vector<Line> removedLines() const;
  // Replaces the values of line `i` (its storage identity stays); returns
  // its index, which moves when the line number changed.
  int setLine(int i, const Line& line);
  void setValue(int i, const QString& column, const QVariant& v);
  void removeLine(int i);

  // The distinct values (nulls left out) of one of DocumentDef::distinctColumns
  // on the lines as the document was last read whole (load(), or a save
  // refused because another station changed the document), in the order
  // met; empty for another column.
  QVariantList distinctValues(const QString& column) const;

  // ----------------------------------------------------------- totals
  Money total(const QString& name) const;
  Money balance() const;

  // ----------------------------------------------------------- state
  bool isDirty() const;
  // Nothing open: no head, no lines.
  void clear();
  // Starts a document that is not stored: the head as given, no lines.
  void startNew(const QVariantMap& head);
  // Reads the document with `key` (a value per key column) in one read.  Its
  // head values come from its first line; without lines they are left empty.
  // On failure the model is as it was.
  Result load(const QSqlDatabase& db, const QVariantMap& key);
  // The same, and `alongside(db)` once the lines are read, in the same read
  // and before the model shows them (distinctValues() already theirs): what
  // a window shows beside the lines (the names of the codes they name) is
  // there when the grid first shows them.  It reports its own failures.
  Result load(const QSqlDatabase& db, const QVariantMap& key, const std::function<void(const QSqlDatabase&)>& alongside);
  // Writes every change and reads the document back, in one transaction
  // (BEGIN IMMEDIATE: a second station waits).  On failure nothing is written
  // and the model stays as it was.  Nothing unsaved: nothing happens.  Run
  // inside an outer transaction (a posting) the save becomes part of it; when
  // the outer one rolls back, load the document again.  Errors are reported
  // under "Greska pri zapisuvanje !!!", or, when the save only deletes lines,
  // "Greska pri brisenje !!!" with "Status broj: "; a line changed or deleted
  // by another station meanwhile is a refusal with the critical icon.
  Result save(const QSqlDatabase& db);
  // Drops the changes since the last load or save.
  void revert();
  // Reads a stored document again when it no longer stands as the model
  // read it (another station or window changed or deleted it since), in
  // one read; *changed tells whether it did, the model then shows it as it
  // stands.  Nothing for a model with unsaved changes (its save refuses a
  // stale change and reads again), one of no stored lines or no key, and
  // one whose table nobody wrote since it read it (on a file its data
  // version and this connection's changes).  On failure the model is as it
  // was.  `alongside`, as load()'s, runs in the same read once the lines
  // read differ, before the model shows them.
  Result readAgainIfChanged(const QSqlDatabase& db, bool* changed,
                            const std::function<void(const QSqlDatabase&)>& alongside = {}) override;
  // No writer of this program began on the model's connection since the
  // model read the document or found it unchanged (Transaction::
  // writersBegun): another window's save, a posting, a review's delete
  // wrote nothing through it meanwhile.  A server's notices tell only other
  // sessions' writes.
  bool noWriterSinceRead(const QSqlDatabase& db) const override;
  // The document's key as the notices of its writes name it
  // (common/core/db/notices.h).
  QString noticeKey() const;
  // As a change watch keeps it (change_watch.h): its table, the key its
  // notices name (DocumentDef::noticeKeyColumns, else the key), a notice of
  // it or of one of the documents it holds under a shorter key, unsaved
  // changes.
  QString watchedTable() const override { return def_.table; }
  QStringList noticeColumns() const override {
    return def_.noticeKeyColumns.isEmpty() ? def_.keyColumns : def_.noticeKeyColumns;
  }
  bool namedBy(const QString& payload) const override;
  const void* writer() const override { return this; }
  // Unsaved changes, or what the window's predicate (setUnsaved) says it
  // holds typed and not yet in the model (a change typed into the boxes of
  // a line picked): a check does not read the document again under it; its
  // save meets the other station's change and is refused.
  bool holdsUnsaved() const override { return isDirty() || (typedUnsaved_ && typedUnsaved_()); }
  void setUnsaved(std::function<bool()> typed) { typedUnsaved_ = std::move(typed); }
  // The document as read or last saved, for a writer that writes beside it
  // (as_read.h, asReadOf): its key, the head and shared columns of its
  // lowest stored line; nothing stored, nothing to test.  The same test a
  // save that adds lines makes.
  AsRead lowestAsRead() const;
  // The head columns, then DocumentDef::sharedColumns: what that test
  // finds on the lowest line as read.
  QStringList stillColumns() const;
  // The numbers the last save gave its added lines, in the order added.
  const std::vector<qint64>& savedLineNumbers() const { return savedNumbers_; }

 signals:
  void aboutToReset();
  void reset();
  void aboutToInsertLine(int i);
  void lineInserted(int i);
  void aboutToRemoveLine(int i);
  void lineRemoved(int i);
  void lineChanged(int i);
  void headChanged();
  // Lines or head changed: totals, balance, dirty state.
  void changed();
  // A save refused because another station changed or deleted the document
  // or one of the lines it writes (DocRefusal::DocumentChanged) read the
  // document again: the model shows it as it stands now, before the save
  // returns its refusal.  The window's change notice shows it.
  void readAgainOnRefusal();

 private:
  struct Entry {
    Line line;
    // As read, every column, for the optimistic test (storedOf()).  None
    // for a line read and not changed since: its line holds those values in
    // the block of the read, and the copy is made when first asked for.
    // None for an added line: nothing as read.
    mutable std::shared_ptr<const Line> stored;
    LineState state = LineState::Stored;
    int order = 0;  // the order lines were added in, for savedLineNumbers
  };
  // The lines in order: a line added at either end (the newest first, or
  // last) moves no other.
  using Entries = std::deque<Entry>;
  struct Sums {
    std::vector<Money> totals;
    qint64 highest = 0;
  };
  struct Snapshot {
    QVariantMap head, storedHead;
    QVariantMap firstShared;  // the shared columns of the lowest line read
    Entries lines;
    std::vector<Entry> removed;
    int storedLines = 0;
    bool open = false;
    // The lines' sums when worked out with them; none: when first asked.
    std::optional<Sums> sums;
    // The distinct values of each of DocumentDef::distinctColumns.
    std::vector<QVariantList> distinct;
  };

  bool before(const Line& a, const Line& b) const;
  // save() without telling the program's other windows.
  Result writeAndReadBack(const QSqlDatabase& db);
  // With DocumentDef::addedLinesTakeSharedHead, the lines added to a
  // stored document take the head its lines carry in sharedColumns, as the
  // save leaves it on them (a line it rewrites, else the lowest line as
  // read): a caller's line never writes a partner or date of its own into
  // the document.  Nothing when no stored line stays.
  void headOnAddedLines();
  // The lines of `s` (read now) are the lines as the model read them.
  bool sameAsRead(const Snapshot& s) const;
  // The line of `e` as read, every column (an empty line for an added one).
  const Line& storedOf(const Entry& e) const;
  // `line` on this document's layout (a line built apart gets its places).
  Line adopt(const Line& line);
  // The line columns of `stored` (a line as read) as a line of the model.
  Line lineOf(const Line& stored) const;
  // The lines' totals and highest number, worked out again when asked next.
  void forgetSums() {
    sums_.reset();
  }
  const Sums& sums() const;
  void addToSums(Sums& s, const Line& line) const;
  // Line `line`'s share of total `k` by the total's rule (a line of the
  // document's layout).
  Money shareOf(size_t k, const Line& line) const;
  // The lower-case name of `column` as the head keeps it: the one made
  // once for a column of the document, else made now.
  QString lowerName(const QString& column) const {
    const int s = layout_->slot(column);
    return s >= 0 && s < lowerColumns_.size() ? lowerColumns_[s] : column.toLower();
  }
  // The stored type of each column allColumns() names, in its order.
  const std::vector<schema::ColType>& columnTypes() const;
  // Nothing was written to the document's table since the model read it or
  // last saved: on a file its data version and this connection's changes,
  // on a server the table's count of writing statements (the two halves of
  // a FileVersion: 0 and the count).
  bool unchangedSince(const QSqlDatabase& db, const FileVersion& now) const;
  FileVersion storeVersion(const QSqlDatabase& db) const;
  void noteVersion(const QSqlDatabase& db, const FileVersion& now);
  int insertSorted(Entry e);
  void takeLine(int i);
  QStringList allColumns() const;
  QString keyCondition(const QVariantMap& key, QVariantList* params) const;
  // With `first`, its statements go out before the lines' (on a server in
  // the same request).
  Result readLines(const QSqlDatabase& db, const QVariantMap& key, Snapshot* into, Flight* first = nullptr) const;
  // The document as a save that alone changed it leaves it: `added` the
  // identities and numbers of its new lines, in the order added.
  // The model's own lines are moved into it: only after the save committed.
  // `sums`, when set, are the model's sums: they gain the lines as written
  // in place of the lines as added.
  // A line as written under `id` and `number` (nullopt: its own), with the
  // head's values on it.
  Entry writtenEntry(const Entry& e, const QVariantMap& head, qint64 id, std::optional<qint64> number) const;
  // After a save that only added lines: they become the lines as written.
  void settleAdded(const QVariantMap& head, const std::vector<std::pair<qint64, qint64>>& added);
  Snapshot takeSavedSnapshot(const QVariantMap& head, const std::vector<std::pair<qint64, qint64>>& added,
                             std::optional<Sums>* sums);
  void replaceWith(Snapshot s);
  // The values the save would write that the books cannot hold.
  Result checkValues() const;
  // Inside the saving transaction: the document is still there, its head
  // as read.
  Result checkStillStored(const QSqlDatabase& db, const QString& title) const;
  // Inside the saving transaction: the document holds no line but the ones
  // read (for a save that rewrites the head on them, or removes them all).
  Result checkNoLinesAdded(const QSqlDatabase& db, const QString& title) const;
  // That check's read, and what its answer says.
  SaveRead stillStoredRead(const QSqlDatabase& db) const;
  static Result stillStored(const Flight::Answer& a, const QString& title);

  DocumentDef def_;
  // allColumns(), and each of its names in lower case (as the head keeps them).
  QStringList columns_, lowerColumns_;
  std::shared_ptr<LineLayout> layout_;
  int writeColumns_ = 0;  // the places written: key, head, line number, line columns
  int lineSlot_ = 0;
  Places lineMask_;       // the places a line of the model holds
  mutable std::optional<Sums> sums_;
  mutable std::vector<int> totalPlaces_;             // the place each plain total adds up
  // The places of each total's columns read by place, found in this layout.
  mutable std::vector<std::vector<int>> totalColumnPlaces_;
  mutable std::shared_ptr<LineLayout> totalsLayout_;
  mutable std::vector<schema::ColType> types_;       // columnTypes()
  mutable std::vector<int> checkedPlaces_;           // checkValues(): the dates and amounts, then -1
  mutable QString insertSql_;                        // the insert of a new line
  // adopt(): the places in layout_ of the columns of the layout lines came
  // in last (-1: not in it).
  std::shared_ptr<LineLayout> adoptedFrom_, adoptedInto_;
  std::vector<int> adoptPlaces_;
  bool adoptSame_ = false;  // every one of those places the same as in that layout
  // Where the file stood when the model last matched it: the connection's
  // name and opening, its data version and its own changes.
  struct Version {
    QString connection;
    quint64 opening = 0;
    qint64 dataVersion = -1;
    qint64 changes = -1;
    quint64 writers = 0;  // the connection's writers begun then
  };
  Version version_;
  QVariantMap head_, storedHead_;
  QVariantMap firstShared_;
  Entries lines_;
  std::vector<Entry> removed_;
  std::vector<QVariantList> distinct_;  // distinctValues(), as load() read them
  int storedLines_ = 0;
  bool open_ = false;
  int addedCount_ = 0;
  int unsaved_ = 0;  // lines added or changed since the last load or save
  std::vector<qint64> savedNumbers_;
  std::function<bool()> typedUnsaved_;  // setUnsaved()
};

}  // namespace dx::doc
