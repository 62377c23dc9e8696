#include "common/core/db/write_note.h"
#include "common/core/doc/document.h"

#include "common/core/doc/as_read.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <numeric>
#include <mutex>

#include "common/core/codelist/rowset.h"
#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/db/dialect.h"
#include "common/core/db/flight.h"
#include "common/core/db/kept.h"
#include "common/core/db/notices.h"
#include "common/core/db/row_reader.h"
#include "common/core/db/schema.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"

namespace dx::doc {

namespace document_detail {

constexpr const char* kIdColumn = "dx_id";

// The condition that a row still holds what was read: its identity and every
// written column (the first `columns` places) as stored.
QString matchCondition(const QSqlDatabase& db, const Line& stored, const QStringList& columns, QVariantList* params) {
  QString cond = codelist::storageColumn() + " = ?";
  *params << stored.id();
  for (int i = 0; i < columns.size(); ++i) {
    const QVariant v = stored.at(i);
    if (v.isNull()) {
      cond += QString(" AND %1 IS NULL").arg(quoteIdent(columns[i]));
    } else {
      cond += " AND " + Dialect::of(db).exactEquals(quoteIdent(columns[i]), v);
      *params << v;
    }
  }
  return cond;
}

// `v` in the form the engine reads back a value of a column of `type`.
QVariant asRead(const QVariant& v, schema::ColType type) {
  // A value the driver binds as NULL reads back as a null.
  const bool null = !v.isValid() || v.isNull() ||
                    (v.typeId() == QMetaType::QString && v.toString().isNull()) ||
                    (v.typeId() == QMetaType::QByteArray && v.toByteArray().isNull()) ||
                    (v.typeId() == QMetaType::QDate && !v.toDate().isValid()) ||
                    (v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid());
  if (null) return QVariant(QMetaType::fromType<QString>());
  bool ok = false;
  switch (type) {
    case schema::ColType::Long:
    case schema::ColType::Money:
    case schema::ColType::YesNo: {
      const qint64 n = v.toLongLong(&ok);
      return ok ? QVariant(n) : v;
    }
    case schema::ColType::Double: {
      const double d = v.toDouble(&ok);
      return ok ? QVariant(d) : v;
    }
    case schema::ColType::Text:
      return v.typeId() == QMetaType::QString ? v : QVariant(v.toString());
    default:
      return v;
  }
}

// asRead() of a value as held, when it needs no QVariant made: a whole
// number as a number column reads it back, a real as a real column does, a
// text that is not empty as a text column does; nullopt for the others.
std::optional<StoredValue> readBackAsHeld(const StoredValue& v, schema::ColType type) {
  using Kind = StoredValue::Kind;
  switch (type) {
    case schema::ColType::Long:
    case schema::ColType::Money:
    case schema::ColType::YesNo:
      if (v.kind() == Kind::LongLong || v.kind() == Kind::Int) return StoredValue::longLong(v.longValue());
      return std::nullopt;
    case schema::ColType::Double:
      if (v.kind() == Kind::Double || v.kind() == Kind::LongLong || v.kind() == Kind::Int)
        return StoredValue::real(v.doubleValue());
      return std::nullopt;
    case schema::ColType::Text:
      if (v.kind() == Kind::Text && !v.textValue().isEmpty()) return v;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// A server's count of writes as read in a flight (unknown when it failed).
FileVersion countOf(const Flight::Answer& a) {
  if (a.error.isValid() || !a.hasRow()) return {};
  return {0, a.value(0).toLongLong()};
}

// The distinct values of a column as the lines come: numbers by value,
// texts by their letters, in the order met.
class Distinct {
 public:
  // Numbers and texts read where they are held; other values as QVariants.
  // A whole number met on the line before, or met already among the small
  // ones, is told without a call.
  void add(const StoredValue& v) {
    if (v.kind() == StoredValue::Kind::LongLong) {
      const qint64 n = v.longValue();
      if (n == lastNumber_ && !values_.isEmpty()) return;
      if (n >= 0 && n < static_cast<qint64>(small_.size()) && small_[static_cast<size_t>(n)]) {
        lastNumber_ = n;
        return;
      }
    }
    addHeld(v);
  }

 private:
  [[gnu::noinline]] void addHeld(const StoredValue& v) {
    switch (v.kind()) {
      case StoredValue::Kind::LongLong:
      case StoredValue::Kind::ULongLong:
      case StoredValue::Kind::Int: {
        const qint64 n = v.longValue();
        if (!values_.isEmpty() && n == lastNumber_) return;
        lastNumber_ = n;
        if (firstSeen(n)) values_ << v.variant();
        return;
      }
      case StoredValue::Kind::Text: {
        const QString& t = v.textValue();
        if (!values_.isEmpty() && t.constData() == last_.constData() && t.size() == last_.size()) return;
        last_ = t;
        if (!texts_.contains(t)) {
          texts_.insert(t);
          values_ << v.variant();
        }
        return;
      }
      default:
        add(v.variant());
    }
  }

 public:
  void add(const QVariant& v) {
    if (v.isNull()) return;
    switch (v.typeId()) {
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong: {
        const qint64 n = v.toLongLong();
        if (!values_.isEmpty() && n == lastNumber_) return;
        lastNumber_ = n;
        if (firstSeen(n)) values_ << v;
        return;
      }
      case QMetaType::QString: {
        const QString& t = *static_cast<const QString*>(v.constData());
        // Equal texts of neighbouring lines are most often the same string.
        if (!values_.isEmpty() && t.constData() == last_.constData() && t.size() == last_.size()) return;
        last_ = t;
        if (!texts_.contains(t)) {
          texts_.insert(t);
          values_ << v;
        }
        return;
      }
      default: {
        const QString t = v.toString();
        if (!texts_.contains(t)) {
          texts_.insert(t);
          values_ << v;
        }
      }
    }
  }
  QVariantList take() { return std::move(values_); }

 private:
  // Whether `n` is met for the first time (now marked as met).  The codes
  // lines name are mostly small: those are marked by place.
  bool firstSeen(qint64 n) {
    if (n >= 0 && n < kSmallNumbers) {
      const auto at = static_cast<size_t>(n);
      if (at >= small_.size()) small_.resize(std::max(at + 1, 2 * small_.size()), 0);
      if (small_[at]) return false;
      small_[at] = 1;
      return true;
    }
    if (numbers_.contains(n)) return false;
    numbers_.insert(n);
    return true;
  }
  static constexpr qint64 kSmallNumbers = 1 << 16;
  std::vector<quint8> small_;  // by number: 1 once met
  QSet<qint64> numbers_;
  QSet<QString> texts_;
  qint64 lastNumber_ = 0;
  QString last_;
  QVariantList values_;
};

// The blocks of values of lines read, kept for the next read when their
// lines are let go (up to kKeptBytes): a document read again, or another
// one, fills memory the program already holds rather than pages new to it
// (each of those costs the system a fault on its first touch).  A block
// taken holds nothing: each of its values is empty.
class BlockPool {
 public:
  using Block = std::vector<StoredValue>;
  static std::shared_ptr<Block> take(size_t size) {
    std::unique_ptr<Block> b;
    {
      const std::lock_guard<std::mutex> lock(mutex());
      auto& kept = blocks();
      for (auto it = kept.begin(); it != kept.end(); ++it)
        if ((*it)->size() == size) {
          b = std::move(*it);
          kept.erase(it);
          bytes() -= size * sizeof(StoredValue);
          break;
        }
    }
    if (!b) b = std::make_unique<Block>(size);
    return std::shared_ptr<Block>(b.release(), [](Block* done) { giveBack(done); });
  }

 private:
  static constexpr size_t kKeptBytes = 16u << 20;
  static void giveBack(Block* b) {
    for (StoredValue& v : *b) v = StoredValue();
    const size_t size = b->size() * sizeof(StoredValue);
    {
      const std::lock_guard<std::mutex> lock(mutex());
      if (bytes() + size <= kKeptBytes) {
        blocks().emplace_back(b);
        bytes() += size;
        return;
      }
    }
    delete b;
  }
  // Never destroyed: a block may come back while the program ends.
  static std::mutex& mutex() {
    static auto* m = new std::mutex;
    return *m;
  }
  static std::vector<std::unique_ptr<Block>>& blocks() {
    static auto* kept = new std::vector<std::unique_ptr<Block>>;
    return *kept;
  }
  static size_t& bytes() {
    static size_t n = 0;
    return n;
  }
};

// Runs a write that must meet exactly one row read earlier.  A row another
// station changed or removed since refuses the save as a document changed
// elsewhere: the save then reads the document again.
Result writeOne(const QSqlDatabase& db, const QString& sql, const QVariantList& params, const QString& title,
                const QString& label) {
  QSqlError e;
  const KeptQuery q = runKept(db, sql, params, &e);
  if (e.isValid()) return Result::dbError(e, title, label);
  if (q->numRowsAffected() != 1)
    return Result::refused(QString(kMsgDocumentChanged)).shownAs(MsgIcon::Critical).because(DocRefusal::DocumentChanged);
  return Result::ok();
}

}  // namespace document_detail

using namespace document_detail;

Flight::Answer SaveContext::read(const QString& sql, const QVariantList& params) const {
  if (first_ && sql == firstSql_ && params == firstParams_) return first_->answer(firstAt_);
  Flight f(db_);
  f.add(sql, params);
  f.run();
  return f.answer(0);
}

QVariant SaveContext::head(const QString& column) const { return head_.value(doc_.lowerName(column)); }

void SaveContext::setHead(const QString& column, const QVariant& v) { head_.insert(doc_.lowerName(column), v); }

QVariantMap SaveContext::key() const {
  QVariantMap k;
  for (const QString& c : doc_.def().keyColumns) k.insert(c, head(c));
  return k;
}

// ------------------------------------------------------------- lines by place

void Places::resize(int size) {
  size = std::max(size, 0);
  const int words = moreWords(size);
  if (words != moreWords(size_)) {
    std::unique_ptr<quint64[]> more(words > 0 ? new quint64[static_cast<size_t>(words)]() : nullptr);
    for (int w = 0; w < std::min(words, moreWords(size_)); ++w) more[w] = more_[w];
    more_ = std::move(more);
  }
  // The places beyond the new end are let go: held again only when set.
  const int old = size_;
  size_ = size;
  if (size < old) {
    if (size < 64) first_ &= size == 0 ? 0 : ~quint64(0) >> (64 - size);
    for (int i = std::max(size, 64); i < std::min(old, 64 * (words + 1)); ++i) clearBit(i);
  }
}

void Places::copyMore(const Places& o) {
  const int words = moreWords(o.size_);
  if (words == 0) {
    more_.reset();
    return;
  }
  more_.reset(new quint64[static_cast<size_t>(words)]);
  for (int w = 0; w < words; ++w) more_[w] = o.more_[w];
}

int LineLayout::add(const QString& column) {
  const int at = size();
  names_ << column;
  exact_.insert(column, at);
  return at;
}

int LineLayout::foldedSlot(const QString& column) const {
  for (int i = 0; i < names_.size(); ++i)
    if (names_[i].size() == column.size() && names_[i].compare(column, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void Line::detach(int width) {
  auto own = std::make_shared<std::vector<StoredValue>>(std::max(width, width_));
  for (int i = 0; i < width_; ++i) (*own)[i] = (*block_)[offset_ + i];
  block_ = std::move(own);
  offset_ = 0;
  width_ = static_cast<int>(block_->size());
}

void Line::fit() {
  const int n = layout_ ? layout_->size() : 0;
  // A line built column by column grows its block by half again.
  if (width_ < n) detach(std::max(n, width_ + width_ / 2));
  if (present_.size() < n) present_.resize(n);
}

StoredValue& Line::cell(int slot) {
  fit();
  if (block_.use_count() > 1) detach(width_);
  return (*block_)[offset_ + slot];
}

void Line::setAt(int slot, const QVariant& v) {
  cell(slot) = StoredValue::of(v);
  present_.setBit(slot);
}

Line Line::of(const QStringList& columns, const QVariantList& values) {
  thread_local QStringList lastColumns;
  thread_local std::shared_ptr<LineLayout> lastLayout;
  if (!lastLayout || columns.constData() != lastColumns.constData() || columns != lastColumns) {
    auto layout = std::make_shared<LineLayout>();
    for (const QString& c : columns) layout->add(c);
    lastColumns = columns;
    lastLayout = std::move(layout);
  }
  Line out;
  out.layout_ = lastLayout;
  out.fit();
  const int n = std::min<int>(static_cast<int>(columns.size()), static_cast<int>(values.size()));
  for (int i = 0; i < n; ++i) out.setAt(i, values[i]);
  return out;
}

void Line::set(const QString& column, const QVariant& v) {
  int s = slot(column);
  if (s < 0) {
    // A column the line's layout lacks: a layout of its own, with it (the
    // one it has when no other line shares it: a line built column by
    // column grows one layout).
    if (!layout_ || layout_.use_count() > 1)
      layout_ = layout_ ? std::make_shared<LineLayout>(*layout_) : std::make_shared<LineLayout>();
    s = layout_->add(column);
  }
  setAt(s, v);
}

QVariantMap Line::values() const {
  QVariantMap out;
  for (int i = 0; i < present_.size(); ++i)
    if (present_.testBit(i)) out.insert(layout_->name(i).toLower(), at(i));
  return out;
}

Document::Document(DocumentDef def, QObject* parent)
    : QObject(parent), def_(std::move(def)), layout_(std::make_shared<LineLayout>()) {
  columns_ = def_.keyColumns;
  columns_ << def_.headColumns << def_.lineColumn << def_.lineColumns;
  for (const QString& c : columns_) lowerColumns_ << c.toLower();
  // Place i is column i of allColumns().
  for (const QString& c : columns_) layout_->add(c);
  writeColumns_ = layout_->size();
  lineSlot_ = layout_->slot(def_.lineColumn);
  lineMask_.resize(writeColumns_);
  lineMask_.setBit(lineSlot_);
  for (const QString& c : def_.lineColumns) lineMask_.setBit(layout_->slot(c));
}

Line Document::adopt(const Line& line) {
  if (line.layout_ == layout_) return line;
  Line out;
  out.id_ = line.id_;
  out.layout_ = layout_;
  // Lines of one layout (Line::of) come one after another: their places are
  // looked up once.
  if (!line.layout_ || line.layout_ != adoptedFrom_ || layout_ != adoptedInto_) {
    adoptPlaces_.clear();
    adoptSame_ = line.layout_ != nullptr;
    if (line.layout_)
      for (int i = 0; i < line.layout_->size(); ++i) {
        adoptPlaces_.push_back(layout_->slot(line.layout_->name(i)));
        adoptSame_ = adoptSame_ && adoptPlaces_.back() == i;
      }
    adoptedFrom_ = line.layout_;
    adoptedInto_ = layout_;
  }
  if (adoptSame_) {
    // Each column at the place it has in the document: the line's values
    // as they are (shared until one of them changes).
    out.block_ = line.block_;
    out.offset_ = line.offset_;
    out.width_ = line.width_;
    out.present_ = line.present_;
    return out;
  }
  out.fit();
  for (int i = 0; i < line.present_.size(); ++i) {
    if (!line.present_.testBit(i)) continue;
    int s = i < static_cast<int>(adoptPlaces_.size()) ? adoptPlaces_[static_cast<size_t>(i)] : -1;
    if (s < 0) {
      const QString& name = line.layout_->name(i);
      // A column the document does not write: the document's layout grows
      // (its lines keep their places).
      auto grown = std::make_shared<LineLayout>(*layout_);
      s = grown->add(name);
      layout_ = std::move(grown);
      out.layout_ = layout_;
    }
    if (const StoredValue* v = line.cellAt(i)) {
      out.cell(s) = *v;
      out.present_.setBit(s);
    } else {
      out.setAt(s, QVariant());
    }
  }
  return out;
}

const Line& Document::storedOf(const Entry& e) const {
  if (e.stored) return *e.stored;
  static const Line none;
  if (e.state == LineState::Added) return none;
  // A line as read and not changed since: its values are the ones read,
  // every written column of them held.
  Line l = e.line;
  l.present_ = Places(l.present_.size(), false);
  l.present_.fill(true, 0, std::min(writeColumns_, l.present_.size()));
  e.stored = std::make_shared<const Line>(std::move(l));
  return *e.stored;
}

Line Document::lineOf(const Line& stored) const {
  Line l = stored;
  l.present_ = lineMask_;
  l.present_.resize(l.width_);
  return l;
}

Money Document::shareOf(size_t k, const Line& line) const {
  if (totalPlaces_.size() != def_.totals.size() || totalsLayout_ != layout_) {
    // A layout grown by a line of a column it lacked keeps its places.
    totalPlaces_.clear();
    totalColumnPlaces_.clear();
    for (const Total& t : def_.totals) {
      totalPlaces_.push_back(t.of || t.byPlace ? -1 : slot(t.column));
      std::vector<int> places;
      if (t.byPlace)
        for (const QString& c : t.columns) places.push_back(slot(c));
      totalColumnPlaces_.push_back(std::move(places));
    }
    totalsLayout_ = layout_;
  }
  const Total& t = def_.totals[k];
  if (t.byPlace) return t.byPlace(line, totalColumnPlaces_[k]);
  return t.of ? t.of(line) : line.moneyAt(totalPlaces_[k]);
}

void Document::addToSums(Sums& s, const Line& line) const {
  s.highest = std::max(s.highest, line.longAt(lineSlot_));
  for (size_t k = 0; k < def_.totals.size(); ++k) s.totals[k] += shareOf(k, line);
}

const Document::Sums& Document::sums() const {
  if (sums_) return *sums_;
  Sums s;
  s.totals.assign(def_.totals.size(), Money());
  for (const Entry& e : lines_) addToSums(s, e.line);
  sums_ = std::move(s);
  return *sums_;
}

const std::vector<schema::ColType>& Document::columnTypes() const {
  if (types_.empty())
    for (const QString& c : allColumns()) types_.push_back(schema::columnType(def_.table, c));
  return types_;
}

FileVersion Document::storeVersion(const QSqlDatabase& db) const {
  if (!Dialect::of(db).isServer()) return fileVersion(db);
  QSqlError error;
  const KeptQuery q = runKept(db, Dialect::changeCountSql(), {Dialect::changeCountKey(def_.table)}, &error);
  if (error.isValid() || !q->next()) return {};
  return {0, q->value(0).toLongLong()};
}

bool Document::unchangedSince(const QSqlDatabase& db, const FileVersion& now) const {
  if (version_.connection != db.connectionName() || version_.opening != connectionOpening(db.connectionName()))
    return false;
  return now.known() && now.dataVersion == version_.dataVersion && now.changes == version_.changes;
}

void Document::noteVersion(const QSqlDatabase& db, const FileVersion& now) {
  version_ = {db.connectionName(), connectionOpening(db.connectionName()), now.dataVersion, now.changes,
              Transaction::writersBegun(db.connectionName())};
}

bool Document::noWriterSinceRead(const QSqlDatabase& db) const {
  return version_.connection == db.connectionName() && version_.writers == Transaction::writersBegun(db.connectionName());
}

// ------------------------------------------------------------- head

void Document::setHead(const QString& column, const QVariant& v) {
  head_.insert(lowerName(column), v);
  emit headChanged();
  emit changed();
}

QVariantMap Document::key() const {
  QVariantMap k;
  for (const QString& c : def_.keyColumns) k.insert(c, head(c));
  return k;
}

// ------------------------------------------------------------- lines

int Document::findLine(qint64 number) const {
  for (int i = 0; i < lineCount(); ++i)
    if (lineNumber(i) == number) return i;
  return -1;
}

qint64 Document::proposedLineNumber() const { return sums().highest + 1; }

Line Document::blankLine() const {
  Line l;
  l.layout_ = layout_;
  l.fit();
  for (auto it = def_.blankLine.cbegin(); it != def_.blankLine.cend(); ++it) l.set(it.key(), it.value());
  l.setAt(lineSlot_, proposedLineNumber());
  return l;
}

bool Document::before(const Line& a, const Line& b) const {
  const qint64 x = a.longAt(lineSlot_);
  const qint64 y = b.longAt(lineSlot_);
  return def_.order == LineOrder::NewestFirst ? x > y : x < y;
}

int Document::insertSorted(Entry e) {
  // After the lines of an equal number, so that equal numbers keep the order
  // they came in.
  const auto at = std::upper_bound(lines_.begin(), lines_.end(), e,
                                   [this](const Entry& x, const Entry& y) { return before(x.line, y.line); });
  const int i = static_cast<int>(at - lines_.begin());
  // A line added: the sums gain it, not a walk over every line.
  if (sums_) addToSums(*sums_, e.line);
  emit aboutToInsertLine(i);
  lines_.insert(lines_.begin() + i, std::move(e));
  emit lineInserted(i);
  return i;
}

void Document::takeLine(int i) {
  forgetSums();
  emit aboutToRemoveLine(i);
  lines_.erase(lines_.begin() + i);
  emit lineRemoved(i);
}

int Document::addLine(Line added) {
  Line line = adopt(added);
  if (!line.at(lineSlot_).isValid()) line.setAt(lineSlot_, proposedLineNumber());
  line.id_ = 0;
  Entry e;
  e.line = std::move(line);
  e.state = LineState::Added;
  e.order = ++addedCount_;
  ++unsaved_;
  const int i = insertSorted(std::move(e));
  emit changed();
  return i;
}

int Document::setLine(int i, const Line& line) {
  Entry e = lines_[i];
  // The line as read is kept before its values are replaced.
  storedOf(e);
  const qint64 oldNumber = lineNumber(i);
  const qint64 id = e.line.id_;
  e.line = adopt(line);
  e.line.id_ = id;
  if (!e.line.at(lineSlot_).isValid()) e.line.setAt(lineSlot_, oldNumber);
  if (e.state == LineState::Stored) {
    e.state = LineState::Changed;
    ++unsaved_;
  }
  int at = i;
  if (e.line.at(lineSlot_).toLongLong() != oldNumber) {
    takeLine(i);
    at = insertSorted(std::move(e));
  } else {
    lines_[i] = std::move(e);
    forgetSums();
    emit lineChanged(i);
  }
  emit changed();
  return at;
}

void Document::setValue(int i, const QString& column, const QVariant& v) {
  Line l = line(i);
  l.set(column, v);
  setLine(i, l);
}

std::vector<int> Document::unsavedLines() const {
  // Lines are added at the newest end: the walk starts there and ends with
  // the last of them.
  std::vector<int> out;
  const int n = lineCount();
  if (def_.order == LineOrder::NewestFirst) {
    for (int i = 0; i < n && static_cast<int>(out.size()) < unsaved_; ++i)
      if (lines_[i].state != LineState::Stored) out.push_back(i);
  } else {
    for (int i = n - 1; i >= 0 && static_cast<int>(out.size()) < unsaved_; --i)
      if (lines_[i].state != LineState::Stored) out.push_back(i);
    std::reverse(out.begin(), out.end());
  }
  return out;
}

std::vector<Line> Document::removedLines() const {
  std::vector<Line> out;
  for (const Entry& e : removed_) out.push_back(storedOf(e));
  return out;
}

void Document::removeLine(int i) {
  if (i < 0 || i >= lineCount()) return;
  if (lines_[i].state != LineState::Added) removed_.push_back(lines_[i]);
  if (lines_[i].state != LineState::Stored) --unsaved_;
  takeLine(i);
  emit changed();
}

// ------------------------------------------------------------- totals

Money Document::total(const QString& name) const {
  for (size_t k = 0; k < def_.totals.size(); ++k)
    if (def_.totals[k].name.compare(name, Qt::CaseInsensitive) == 0) return sums().totals[k];
  return {};
}

Money Document::balance() const {
  if (def_.balance.first.isEmpty()) return {};
  return total(def_.balance.first) - total(def_.balance.second);
}

// ------------------------------------------------------------- state

bool Document::isDirty() const {
  if (!removed_.empty() || unsaved_ > 0) return true;
  return storedLines_ > 0 && head_ != storedHead_;
}

void Document::replaceWith(Snapshot s) {
  emit aboutToReset();
  head_ = std::move(s.head);
  storedHead_ = std::move(s.storedHead);
  firstShared_ = std::move(s.firstShared);
  lines_ = std::move(s.lines);
  removed_ = std::move(s.removed);
  unsaved_ = static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [](const Entry& e) { return e.state != LineState::Stored; }));
  storedLines_ = s.storedLines;
  open_ = s.open;
  sums_ = std::move(s.sums);
  emit reset();
  emit headChanged();
  emit changed();
}

void Document::clear() {
  savedNumbers_.clear();
  distinct_.clear();
  replaceWith({});
}

void Document::startNew(const QVariantMap& head) {
  Snapshot s;
  for (auto it = head.cbegin(); it != head.cend(); ++it) s.head.insert(it.key().toLower(), it.value());
  s.storedHead = s.head;
  s.open = true;
  savedNumbers_.clear();
  distinct_.clear();
  replaceWith(std::move(s));
}

QStringList Document::allColumns() const { return columns_; }

QString Document::keyCondition(const QVariantMap& key, QVariantList* params) const {
  QStringList parts;
  for (const QString& c : def_.keyColumns) {
    QVariant v;
    for (auto it = key.cbegin(); it != key.cend(); ++it)
      if (it.key().compare(c, Qt::CaseInsensitive) == 0) v = it.value();
    parts << QString("%1 = ?").arg(quoteIdent(c));
    *params << v;
  }
  return parts.join(" AND ");
}

namespace {

// Whether the table keeps a document's line numbers unique (its key or a
// unique set of columns is the document's key with the line number): the
// line number alone then orders the lines, and a server reads them along
// that index without sorting them again by the row's identity.
bool lineNumbersAreUnique(const DocumentDef& def) {
  const schema::Table* t = schema::findTable(schema::DbKind::Company, def.table);
  if (!t) return false;
  QSet<QString> wanted{def.lineColumn.toLower()};
  for (const QString& c : def.keyColumns) wanted.insert(c.toLower());
  auto same = [&](const QStringList& set) {
    QSet<QString> have;
    for (const QString& c : set) have.insert(c.toLower());
    return have == wanted;
  };
  return same(t->primaryKey) || std::any_of(t->unique.begin(), t->unique.end(), same);
}

}  // namespace

Result Document::readLines(const QSqlDatabase& db, const QVariantMap& key, Snapshot* into, Flight* before) const {
  const QStringList cols = allColumns();
  QStringList select{codelist::storageColumn() + " AS " + kIdColumn};
  for (const QString& c : cols) select << quoteIdent(c);
  QVariantList params;
  const QString where = keyCondition(key, &params);
  const QString dir = def_.order == LineOrder::NewestFirst ? " DESC" : "";
  QString order = quoteIdent(def_.lineColumn) + dir;
  if (!lineNumbersAreUnique(def_)) order += ", " + codelist::storageColumn();
  const QString sql = QString("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                          .arg(select.join(", "), quoteIdent(def_.table), where, order);
  // The same statement each time a document of the kind opens, along the
  // index of the document's key whatever the key.
  const auto statement = RowReader::Statement::KeptWithPlan;
  std::optional<RowReader> reader;
  if (before)
    reader.emplace(*before, sql, params, statement);
  else
    reader.emplace(db, sql, params, statement);
  RowReader& q = *reader;
  if (q.error().isValid()) return Result::dbError(q.error(), kTitleGreskaCitanje);
  // Most of the lines' texts are never shown nor written back: each made
  // into a string when it is asked for.
  q.holdTexts(RowReader::Texts::AsRead);

  Snapshot s;
  for (auto it = key.cbegin(); it != key.cend(); ++it) s.head.insert(it.key().toLower(), it.value());
  const int n = static_cast<int>(cols.size());
  Places lineMask = lineMask_;
  lineMask.resize(layout_->size());
  // The distinct values asked for, as the lines come.
  std::vector<int> distinctPlaces;
  for (const QString& c : def_.distinctColumns) distinctPlaces.push_back(slot(c));
  std::vector<Distinct> distinct(distinctPlaces.size());
  // The totals and the highest number are worked out as the lines come:
  // a plain total straight from its cell.
  Sums sums;
  sums.totals.assign(def_.totals.size(), Money());
  std::vector<int> plainTotals;  // the cell each total adds up; -1: its rule, -2: none
  for (const Total& t : def_.totals) {
    const bool rule = t.of || t.byPlace;
    const int p = rule ? -1 : slot(t.column);
    plainTotals.push_back(rule ? -1 : (p >= 0 && p < n && lineMask.testBit(p)) ? p : -2);
  }
  bool first = true;
  qint64 lowest = 0;
  size_t lowestAt = 0;  // the line of the lowest number: its shared columns
  size_t count = 0;     // the lines read so far
  // The lines' values in blocks of many lines each: one allocation for
  // each block rather than one for each line.
  constexpr int kBlockLines = 256;
  const int width = layout_->size();
  std::shared_ptr<std::vector<StoredValue>> block;
  int used = kBlockLines;
  while (q.next()) {
    if (used == kBlockLines) {
      block = BlockPool::take(static_cast<size_t>(kBlockLines) * width);
      used = 0;
    }
    Entry& e = s.lines.emplace_back();
    // The line, its line columns held; the line as read (every column of
    // the same values) is made of it when asked for.
    const int offset = used * width;
    Line& l = e.line;
    l.layout_ = layout_;
    l.block_ = block;
    l.offset_ = offset;
    l.width_ = width;
    l.present_ = lineMask;
    ++used;
    // The block's values hold nothing yet (BlockPool::take): the row goes
    // into them with its identity, in one call.
    StoredValue* cells = block->data() + offset;
    l.id_ = q.rowInto(0, 1, n, cells);
    const qint64 number = cells[lineSlot_].longValue();
    sums.highest = std::max(sums.highest, number);
    for (size_t k = 0; k < plainTotals.size(); ++k) {
      const int p = plainTotals[k];
      if (p >= 0)
        sums.totals[k] += cells[p].money();
      else if (p == -1)
        sums.totals[k] += shareOf(k, e.line);
    }
    for (size_t d = 0; d < distinctPlaces.size(); ++d)
      if (distinctPlaces[d] >= 0) distinct[d].add(cells[distinctPlaces[d]]);
    if (first) {
      // The head as the first line holds it.
      for (const QString& c : def_.keyColumns) s.head.insert(c.toLower(), cells[slot(c)].variant());
      for (const QString& c : def_.headColumns) s.head.insert(c.toLower(), cells[slot(c)].variant());
    }
    if (first || number < lowest) {
      lowest = number;
      lowestAt = count;
    }
    first = false;
    ++count;
  }
  if (!s.lines.empty())
    for (const QString& c : stillColumns()) s.firstShared.insert(c.toLower(), storedOf(s.lines[lowestAt]).value(c));
  s.sums = std::move(sums);
  for (Distinct& d : distinct) s.distinct.push_back(d.take());
  if (q.error().isValid()) return Result::dbError(q.error(), kTitleGreskaCitanje);
  s.storedHead = s.head;
  s.storedLines = static_cast<int>(s.lines.size());
  s.open = true;
  *into = std::move(s);
  return Result::ok();
}

Result Document::load(const QSqlDatabase& db, const QVariantMap& key) { return load(db, key, {}); }

Result Document::load(const QSqlDatabase& db, const QVariantMap& key,
                      const std::function<void(const QSqlDatabase&)>& alongside) {
  Snapshot s;
  std::vector<QVariantList> distinctBefore = distinct_;
  const bool server = Dialect::of(db).isServer();
  const auto read = [&] {
    // A server's count is taken before the lines, in the same request: a
    // write in between makes the count older than the lines, and the next
    // save reads the document back rather than trusting it.
    Flight first(db);
    const int count = server ? first.add(Dialect::changeCountSql(), {Dialect::changeCountKey(def_.table)}) : -1;
    Result lines = readLines(db, key, &s, server ? &first : nullptr);
    if (!lines) return lines;
    noteVersion(db, server ? countOf(first.answer(count)) : storeVersion(db));
    distinct_ = std::move(s.distinct);
    if (alongside) alongside(db);
    return lines;
  };
  // A file's lines, count and what goes alongside are read in one
  // transaction, as the file stands at its start.  A server reads each
  // statement as the data stand when it runs, in a transaction or not: with
  // none open, they go without a BEGIN and a COMMIT of their own (two round
  // trips fewer), as the read after a refused save does.
  Result r = server && Transaction::depth(db.connectionName()) == 0
                 ? read()
                 : inTransaction(db, TxMode::Deferred, read, kTitleGreskaCitanje);
  if (!r) {
    distinct_ = std::move(distinctBefore);
    return r;
  }
  savedNumbers_.clear();
  replaceWith(std::move(s));
  return r;
}

bool Document::namedBy(const QString& payload) const {
  const QString key = noticeKey();
  if (payload == key) return true;
  return !def_.noticeKeyColumns.isEmpty() && payload.startsWith(key + QLatin1Char('|'));
}

QString Document::noticeKey() const {
  QVariantList values;
  for (const QString& c : def_.keyColumns) values << head(c);
  return notices::payloadOf(def_.table, values);
}

namespace {

// Two stored values alike: both empty (null or missing), or the same value
// whatever the form it is held in (a whole number read back as another
// width, a text against its trailing blanks).
bool sameStored(const QVariant& a, const QVariant& b) {
  const bool aEmpty = !a.isValid() || a.isNull(), bEmpty = !b.isValid() || b.isNull();
  if (aEmpty || bEmpty) return aEmpty == bEmpty;
  if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) {
    QString x = a.toString(), y = b.toString();
    while (x.endsWith(' ')) x.chop(1);
    while (y.endsWith(' ')) y.chop(1);
    return x == y;
  }
  if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double) return a.toDouble() == b.toDouble();
  // Whole numbers of any width alike; a date or time (a server's) only as
  // itself, which no whole number stands for.
  const auto whole = [](const QVariant& v) {
    switch (v.typeId()) {
      case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
      case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
      case QMetaType::Bool:
        return true;
      default:
        return false;
    }
  };
  if (whole(a) && whole(b)) return a.toLongLong() == b.toLongLong();
  return a == b;
}

}  // namespace

bool Document::sameAsRead(const Snapshot& s) const {
  if (s.storedLines != storedLines_ || s.lines.size() != lines_.size()) return false;
  QHash<qint64, const Entry*> byId;
  for (const Entry& e : lines_) byId.insert(e.line.id(), &e);
  const int width = writeColumns_;
  for (const Entry& n : s.lines) {
    const Entry* e = byId.value(n.line.id());
    if (!e) return false;
    const Line& was = storedOf(*e);
    const Line& now = storedOf(n);
    for (int slot = 0; slot < width; ++slot)
      if (was.hasAt(slot) && now.hasAt(slot) && !sameStored(was.at(slot), now.at(slot))) return false;
  }
  return true;
}

Result Document::readAgainIfChanged(const QSqlDatabase& db, bool* changed,
                                    const std::function<void(const QSqlDatabase&)>& alongside) {
  *changed = false;
  if (!open_ || isDirty() || storedLines_ == 0) return Result::ok();
  const QVariantMap k = key();
  for (const QVariant& v : k)
    if (!v.isValid() || v.isNull()) return Result::ok();
  // Nothing written to the table since the model read it: the document
  // stands as read.
  if (const FileVersion now = storeVersion(db); unchangedSince(db, now)) {
    noteVersion(db, now);
    return Result::ok();
  }
  Snapshot s;
  const bool server = Dialect::of(db).isServer();
  FileVersion seen;
  bool same = true;
  std::vector<QVariantList> distinctBefore = distinct_;
  const auto read = [&] {
    Flight first(db);
    const int count = server ? first.add(Dialect::changeCountSql(), {Dialect::changeCountKey(def_.table)}) : -1;
    Result lines = readLines(db, k, &s, server ? &first : nullptr);
    if (!lines) return lines;
    seen = server ? countOf(first.answer(count)) : storeVersion(db);
    same = sameAsRead(s);
    if (!same) {
      distinct_ = std::move(s.distinct);
      if (alongside) alongside(db);
    }
    return lines;
  };
  const Result r = server && Transaction::depth(db.connectionName()) == 0
                       ? read()
                       : inTransaction(db, TxMode::Deferred, read, kTitleGreskaCitanje);
  if (!r) {
    distinct_ = std::move(distinctBefore);
    return r;
  }
  noteVersion(db, seen);
  if (same) return Result::ok();
  savedNumbers_.clear();
  replaceWith(std::move(s));
  *changed = true;
  return Result::ok();
}

QVariantList Document::distinctValues(const QString& column) const {
  for (int i = 0; i < def_.distinctColumns.size() && i < static_cast<int>(distinct_.size()); ++i)
    if (def_.distinctColumns[i].compare(column, Qt::CaseInsensitive) == 0) return distinct_[i];
  return {};
}

void Document::revert() {
  // The lines as stored, the removed ones back, the added ones gone.
  Snapshot s;
  s.head = s.storedHead = storedHead_;
  s.firstShared = firstShared_;
  s.storedLines = storedLines_;
  s.open = open_;
  auto put = [this, &s](const Entry& e) {
    Entry back = e;
    back.state = LineState::Stored;
    // A line read and not changed since is its line as read already.
    if (e.stored || e.state != LineState::Stored) back.line = lineOf(storedOf(e));
    s.lines.push_back(std::move(back));
  };
  for (const Entry& e : lines_)
    if (e.state != LineState::Added) put(e);
  for (const Entry& e : removed_) put(e);
  std::stable_sort(s.lines.begin(), s.lines.end(), [this](const Entry& a, const Entry& b) {
    if (a.line.at(lineSlot_).toLongLong() != b.line.at(lineSlot_).toLongLong())
      return before(a.line, b.line);
    return a.line.id() < b.line.id();
  });
  replaceWith(std::move(s));
}

QString amountOverflowText() {
  return QString(kMsgAmountOverflow).arg(value::amount(Money::fromRaw(Money::kMaxRaw)));
}

Result amountOverflow() {
  return Result::refused(amountOverflowText()).shownAs(MsgIcon::Critical).because(DocRefusal::Overflow);
}

Result Document::checkValues() const {
  for (const Money& t : sums().totals)
    if (t.isOverflow()) return amountOverflow();
  const std::vector<schema::ColType>& types = columnTypes();
  // The places of the dates and amounts, the only values tested; the head
  // columns come first.
  if (checkedPlaces_.empty() && !types.empty()) {
    for (int i = 0; i < static_cast<int>(types.size()); ++i)
      if (types[i] == schema::ColType::Date || types[i] == schema::ColType::Money) checkedPlaces_.push_back(i);
    checkedPlaces_.push_back(-1);  // worked out
  }
  const int heads = static_cast<int>(def_.keyColumns.size() + def_.headColumns.size());
  auto check = [](schema::ColType type, const QVariant& v) -> Result {
    if (!v.isValid() || v.isNull()) return Result::ok();
    if (type == schema::ColType::Date && !value::dateInRange(value::dateFromDb(v)))
      return Result::refused(QString(kMsgDateOutOfRange).arg(value::codec(schema::ColType::Date).show(v)))
          .shownAs(MsgIcon::Critical)
          .because(DocRefusal::BadValue);
    if (type == schema::ColType::Money && Money::fromDb(v).isOverflow())
      return amountOverflow().because(DocRefusal::BadValue);
    return Result::ok();
  };
  const bool headMoved = storedLines_ > 0 && head_ != storedHead_;
  auto checkLine = [&](const Entry& e) -> Result {
    for (const int i : checkedPlaces_)
      if (i >= 0)
        if (Result r = check(types[i], i < heads ? head_.value(lowerColumns_[i]) : e.line.at(i)); !r) return r;
    return Result::ok();
  };
  if (headMoved) {
    for (const Entry& e : lines_)
      if (Result r = checkLine(e); !r) return r;
  } else {
    for (int i : unsavedLines())
      if (Result r = checkLine(lines_[i]); !r) return r;
  }
  return Result::ok();
}

QStringList Document::stillColumns() const {
  QStringList cols = def_.headColumns;
  for (const QString& c : def_.sharedColumns)
    if (!cols.contains(c, Qt::CaseInsensitive)) cols << c;
  return cols;
}

AsRead Document::lowestAsRead() const {
  AsRead::Part part;
  part.place = {def_.table, def_.keyColumns, {}, def_.lineColumn, stillColumns()};
  for (const QString& c : def_.keyColumns) part.place.key << storedHead_.value(c.toLower());
  part.stored = storedLines_ > 0;
  for (const QString& c : part.place.sharedColumns) part.shared << firstShared_.value(c.toLower());
  AsRead out;
  out.parts.push_back(std::move(part));
  return out;
}

SaveRead Document::stillStoredRead(const QSqlDatabase& db) const {
  return stillAsReadQuery(db, lowestAsRead().parts.front());
}

Result Document::stillStored(const Flight::Answer& a, const QString& title) { return stillAsReadAnswer(a, title); }

Result Document::checkStillStored(const QSqlDatabase& db, const QString& title) const {
  Flight f(db);
  const SaveRead r = stillStoredRead(db);
  f.add(r.sql, r.params);
  f.run();
  return stillStored(f.answer(0), title);
}

Result Document::checkNoLinesAdded(const QSqlDatabase& db, const QString& title) const {
  QVariantList params;
  const QString where = keyCondition(storedHead_, &params);
  QSqlError e;
  KeptQuery q = runKept(db, QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(quoteIdent(def_.table), where), params, &e);
  if (e.isValid()) return Result::dbError(e, title);
  if (q->next() && q->value(0).toLongLong() == storedLines_) return Result::ok();
  return Result::refused(QString(kMsgDocumentChanged)).shownAs(MsgIcon::Critical).because(DocRefusal::DocumentChanged);
}

void Document::headOnAddedLines() {
  if (!def_.addedLinesTakeSharedHead || def_.sharedColumns.isEmpty() || storedLines_ == 0) return;
  const std::vector<int> unsaved = unsavedLines();
  // A stored line the save rewrites carries the head as it will stand.
  const Line* from = nullptr;
  for (int i : unsaved)
    if (lines_[i].state == LineState::Changed) {
      from = &lines_[i].line;
      break;
    }
  if (!from && removed_.size() >= static_cast<size_t>(storedLines_)) return;
  const std::vector<schema::ColType>& types = columnTypes();
  std::vector<std::pair<int, QVariant>> head;
  for (const QString& c : def_.sharedColumns) {
    const int s = slot(c);
    if (s >= 0) head.emplace_back(s, from ? from->at(s) : firstShared_.value(c.toLower()));
  }
  const auto same = [&types](int s, const QVariant& a, const QVariant& b) {
    const schema::ColType t = s < static_cast<int>(types.size()) ? types[s] : schema::ColType::Text;
    if (t == schema::ColType::Date) return value::dateFromDb(a) == value::dateFromDb(b);
    return asRead(a, t) == asRead(b, t);
  };
  for (int i : unsaved) {
    Entry& e = lines_[i];
    if (e.state != LineState::Added) continue;
    bool taken = false;
    for (const auto& [s, v] : head)
      if (!same(s, e.line.at(s), v)) {
        e.line.setAt(s, v);
        taken = true;
      }
    if (taken) {
      forgetSums();
      emit lineChanged(i);
    }
  }
}

Result Document::save(const QSqlDatabase& db) {
  if (!isDirty()) return Result::ok();  // nothing to write, no number to take
  headOnAddedLines();
  const QString before = noticeKey();
  // The frame's own write: tested as read in its transaction
  // (common/core/db/write_note.h).
  const writenote::Framed framed;
  Result r = writeAndReadBack(db);
  if (!r) return r;
  // The program's other windows that show the document learn of it.
  notices::tellLocal(db.connectionName(), noticeKey(), this);
  if (before != noticeKey() && storedLines_ > 0) notices::tellLocal(db.connectionName(), before, this);
  return r;
}

Result Document::writeAndReadBack(const QSqlDatabase& db) {
  if (Result v = checkValues(); !v) return v;
  const QStringList cols = allColumns();
  const bool onlyRemovals =
      !removed_.empty() && head_ == storedHead_ && unsaved_ == 0;
  const QString title = onlyRemovals ? kTitleGreskaBrisenje : kTitleGreskaZapisuvanje;
  const QString label = onlyRemovals ? kLabelStatusBroj : kLabelGreskaBroj;

  Snapshot after;
  std::vector<qint64> numbers;
  // The lines the save writes (the model does not change while it runs).
  const std::vector<int> unsaved = unsavedLines();
  // The save alone changed the document: the model's lines, as saved, are
  // the document (taken once the save has committed).
  bool fromModel = false;
  QVariantMap savedHead;
  std::vector<std::pair<qint64, qint64>> savedIds;
  // A server's count of writes goes with the BEGIN.
  const bool server = Dialect::of(db).isServer();
  Flight first(db);
  const int startCount = server ? first.add(Dialect::changeCountSql(), {Dialect::changeCountKey(def_.table)}) : -1;
  // And the first read of the save's checks.
  std::optional<SaveRead> firstRead;
  if (def_.firstRead && server) firstRead = def_.firstRead(SaveContext(db, *this, head_));
  const int firstReadAt = firstRead ? first.add(firstRead->sql, firstRead->params) : -1;
  // New lines in the order they were added.
  std::vector<const Entry*> added;
  for (int i : unsaved)
    if (lines_[i].state == LineState::Added) added.push_back(&lines_[i]);
  std::sort(added.begin(), added.end(), [](const Entry* a, const Entry* b) { return a->order < b->order; });
  const int heads = static_cast<int>(def_.keyColumns.size() + def_.headColumns.size());
  // The value of each column for a line, the head first.
  auto rowValues = [&](const QVariantMap& head, const Line& l) {
    QVariantList v;
    v.reserve(cols.size());
    for (int i = 0; i < cols.size(); ++i) v << (i < heads ? head.value(lowerColumns_[i]) : l.at(i));
    return v;
  };
  // The inserts of the new lines, the count of writes after them when
  // nothing after them writes; the new row's identity and number come back
  // with the insert (a server would ask for them in a round trip of its
  // own); a number another station has stored meanwhile moves past the
  // highest.
  const bool countsWithInserts =
      server && !added.empty() && (!def_.afterWrite || (def_.afterWriteSkips && def_.afterWriteSkips(*this)));
  auto queueInserts = [&](Flight& f, const QVariantMap& head, int* firstInsert, int* endCount) {
    // The key as written, a value per key column (the first columns).
    QVariantList keyParams;
    for (int i = 0; i < def_.keyColumns.size(); ++i) keyParams << head.value(lowerColumns_[i]);
    // The statement is the same for every save of the document's kind.
    if (insertSql_.isEmpty()) {
      QVariantMap writeKey;
      for (const QString& c : def_.keyColumns) writeKey.insert(c, head.value(c.toLower()));
      QVariantList unused;
      const QString where = keyCondition(writeKey, &unused);
      const QString line = quoteIdent(def_.lineColumn);
      QStringList quoted, marks;
      for (int i = 0; i < cols.size(); ++i) {
        quoted << quoteIdent(cols[i]);
        marks << (i != lineSlot_ ? QString("?")
                                 : QString("CASE WHEN EXISTS (SELECT 1 FROM %1 WHERE %2 AND %3 = ?) THEN "
                                           "COALESCE((SELECT MAX(%3) FROM %1 WHERE %2), 0) + 1 ELSE ? END")
                                       .arg(quoteIdent(def_.table), where, line));
      }
      insertSql_ = Dialect::insertReturning(
          QString("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteIdent(def_.table), quoted.join(", "), marks.join(", ")),
          QStringList{codelist::storageColumn(), def_.lineColumn});
    }
    const QString& insert = insertSql_;
    *firstInsert = f.size();
    for (const Entry* e : added) {
      // The line's values, the head first, and at the line number's place
      // the key and the number twice over for its test.
      const qint64 number = e->line.longAt(lineSlot_);
      QVariantList values;
      values.reserve(cols.size() + 2 * keyParams.size() + 1);
      for (int i = 0; i < cols.size(); ++i) {
        if (i == lineSlot_)
          values << keyParams << number << keyParams << number;
        else
          values << (i < heads ? head.value(lowerColumns_[i]) : e->line.at(i));
      }
      f.add(insert, values);
    }
    *endCount = countsWithInserts ? f.add(Dialect::changeCountSql(), {Dialect::changeCountKey(def_.table)}) : -1;
  };
  // A save that only adds lines to a stored document, whose checks are its
  // first read: on a server its lines go with the checks (and the test
  // that the document still stands before them), behind a savepoint.
  const bool onlyAdds = !added.empty() && added.size() == unsaved.size() && removed_.empty() &&
                        head_ == storedHead_ && storedLines_ > 0;
  const bool early = server && onlyAdds && countsWithInserts && def_.checksAreFirstRead &&
                     def_.checksAreFirstRead(*this);
  int stillAt = -1, earlyInsert = -1, earlyEnd = -1;
  if (early) {
    const SaveRead still = stillStoredRead(db);
    stillAt = first.add(still.sql, still.params);
    first.add(QStringLiteral("SAVEPOINT dx_lines"));
    queueInserts(first, head_, &earlyInsert, &earlyEnd);
  }
  Result r = [&]() -> Result {
    Transaction tx(db, TxMode::Immediate, &first);
    if (!tx.ok()) return Result::dbError(tx.error(), title);
    Result body = [&]() -> Result {
        // The file as the model last saw it: what the save writes is all
        // that changes, and the document need not be read back.
        const FileVersion start = server ? countOf(first.answer(startCount)) : storeVersion(db);
        // The file's version further on in the transaction: its changes alone.
        auto fileNow = [&] { return fileVersionWithin(db, start); };
        const bool unchanged = unchangedSince(db, start);
        qint64 written = 0;
        const bool adds = !added.empty();
        if (adds && storedLines_ > 0 && !unchanged)
          if (Result c = stillAt >= 0 ? stillStored(first.answer(stillAt), title) : checkStillStored(db, title); !c)
            return c;
        SaveContext ctx(db, *this, head_);
        if (firstRead) {
          ctx.firstSql_ = firstRead->sql;
          ctx.firstParams_ = firstRead->params;
          ctx.first_ = &first;
          ctx.firstAt_ = firstReadAt;
        }
        if (def_.beforeWrite) {
          if (Result b = def_.beforeWrite(ctx); !b) return b;
        }
        const QVariantMap& head = ctx.head_;
        // The lines sent early were written with the head as it stood: one
        // that beforeWrite changed writes them again.
        bool sentEarly = early;
        if (early && head != head_) {
          QSqlError e;
          runKept(db, QStringLiteral("ROLLBACK TO SAVEPOINT dx_lines"), {}, &e);
          if (e.isValid()) return Result::dbError(e, title, label);
          sentEarly = false;
        }
        const bool headMoved = storedLines_ > 0 && head != storedHead_;
        // A head rewritten on the lines read, or every line read removed,
        // while another station has added a line since: that line would keep
        // the old head, or outlive its document.
        const bool leavesNoLine = !removed_.empty() && lines_.empty();
        if ((headMoved || leavesNoLine) && storedLines_ > 0 && !unchanged)
          if (Result c = checkNoLinesAdded(db, title); !c) return c;
        QVariantMap writeKey;
        for (const QString& c : def_.keyColumns) writeKey.insert(c, head.value(c.toLower()));

        for (const Entry& e : removed_) {
          QVariantList params;
          const QString cond = matchCondition(db, storedOf(e), cols, &params);
          if (Result w = writeOne(db, QString("DELETE FROM %1 WHERE %2").arg(quoteIdent(def_.table), cond), params,
                                  title, label);
              !w)
            return w;
          ++written;
        }

        QStringList sets;  // made for the first line rewritten
        // Every line when the head moved, else the lines changed.
        std::vector<int> rewritten = unsaved;
        if (headMoved) {
          rewritten.resize(lines_.size());
          std::iota(rewritten.begin(), rewritten.end(), 0);
        }
        for (int i : rewritten) {
          const Entry& e = lines_[i];
          if (e.state == LineState::Added) continue;
          if (sets.isEmpty())
            for (const QString& c : cols) sets << QString("%1 = ?").arg(quoteIdent(c));
          QVariantList params = rowValues(head, e.line);
          const QString cond = matchCondition(db, storedOf(e), cols, &params);
          if (Result w = writeOne(db,
                                  QString("UPDATE %1 SET %2 WHERE %3").arg(quoteIdent(def_.table), sets.join(", "), cond),
                                  params, title, label);
              !w)
            return w;
          ++written;
        }

        // The inserts go together (unless they went with the BEGIN).
        Flight writes(db);
        const Flight* inserts = &first;
        int firstInsert = earlyInsert, endCount = earlyEnd;
        if (!sentEarly) {
          queueInserts(writes, head, &firstInsert, &endCount);
          writes.run();
          inserts = &writes;
        }
        std::vector<std::pair<qint64, qint64>> ids;  // the new rows' identities and numbers, in the order added
        for (size_t k = 0; k < added.size(); ++k) {
          const Flight::Answer& a = inserts->answer(firstInsert + static_cast<int>(k));
          if (a.error.isValid()) return Result::dbError(a.error, title, label);
          const qint64 number = a.value(1).toLongLong();
          ids.emplace_back(a.value(0).toLongLong(), number);
          numbers.push_back(number);
          ++written;
        }
        // A server counts a statement of each write; another station's
        // write shows as a count that does not add up.
        const FileVersion beforeAfterWrite =
            server ? (start.known() ? FileVersion{0, start.changes + written} : FileVersion{}) : fileNow();

        if (def_.afterWrite) {
          if (Result a = def_.afterWrite(ctx); !a) return a;
        }

        // Nothing but this save's own rows changed since the model matched
        // the file: the document as it now stands is the model's, saved.
        const FileVersion end =
            endCount >= 0 ? countOf(inserts->answer(endCount)) : server ? storeVersion(db) : fileNow();
        const bool onlyOurs = unchanged && start.known() && end == beforeAfterWrite &&
                              end.changes == start.changes + written &&
                              std::all_of(ids.begin(), ids.end(), [](const auto& p) { return p.first > 0; });
        if (onlyOurs) {
          fromModel = true;
          savedHead = head;
          savedIds = std::move(ids);
        } else {
          // The document as it now stands, other stations' lines included.
          if (Result rd = readLines(db, writeKey, &after); !rd) return rd.underTitle(title);
        }
        after.head = after.storedHead = head;
        // Under the writer lock nothing else wrote since the count was read.
        noteVersion(db, end);
        return Result::ok();
    }();
    if (!body) return body;  // rolls back as tx goes out of scope
    return commit(tx, title);
  }();
  bool readAgain = false;
  if (r.refusedBecause(DocRefusal::DocumentChanged)) {
    // What another station left of the document, in place of what was read.
    Snapshot now;
    const bool server = Dialect::of(db).isServer();
    const FileVersion before = server ? storeVersion(db) : FileVersion{};
    if (readLines(db, storedHead_, &now)) {
      noteVersion(db, server ? before : storeVersion(db));
      savedNumbers_.clear();
      distinct_ = std::move(now.distinct);
      replaceWith(std::move(now));
      readAgain = true;
    }
  }
  if (!r) {
    version_ = {};
    if (readAgain) emit readAgainOnRefusal();
    return r;
  }
  // The sums stand as they were when the save changed no line's amounts:
  // only the highest number may have moved.
  std::optional<Sums> sums;
  const bool linesKept = fromModel && head_ == storedHead_ &&
                         std::none_of(unsaved.begin(), unsaved.end(),
                                      [this](int i) { return lines_[i].state == LineState::Changed; });
  if (linesKept && removed_.empty() && savedHead == head_) {
    // Only lines were added: they settle where they stand, the others
    // untouched (no reset of the grid).
    savedNumbers_ = std::move(numbers);
    settleAdded(savedHead, savedIds);
    return r;
  }
  if (linesKept && removed_.empty() && sums_) sums = sums_;
  if (fromModel) {
    after = takeSavedSnapshot(savedHead, savedIds, &sums);
    after.head = after.storedHead = savedHead;
  }
  savedNumbers_ = std::move(numbers);
  replaceWith(std::move(after));
  if (sums) sums_ = std::move(sums);
  return r;
}

Document::Entry Document::writtenEntry(const Entry& e, const QVariantMap& head, qint64 id,
                                       std::optional<qint64> number) const {
  // The line as the engine would read it back: the head on it, its values
  // in the form of its column's type, the identity and number it was
  // written under.
  const int n = writeColumns_;
  const int heads = static_cast<int>(def_.keyColumns.size() + def_.headColumns.size());
  const std::vector<schema::ColType>& types = columnTypes();
  Places all(layout_->size(), false);
  all.fill(true, 0, n);
  Line stored;
  stored.layout_ = layout_;
  stored.id_ = id;
  stored.detach(layout_->size());
  for (int i = 0; i < n; ++i) {
    // A line's number, amount or real already in the form the engine
    // reads back, and a text that is not empty, as it is held.
    if (i >= heads)
      if (const StoredValue* c = e.line.cellAt(i)) {
        if (const std::optional<StoredValue> same = readBackAsHeld(*c, types[i])) {
          stored.cell(i) = *same;
          continue;
        }
      }
    const QVariant v = i < heads ? head.value(lowerColumns_[i]) : e.line.at(i);
    stored.cell(i) = StoredValue::of(asRead(v, types[i]));
  }
  if (number) stored.cell(lineSlot_) = StoredValue::longLong(*number);
  stored.present_ = all;
  Entry out;
  out.line = lineOf(stored);
  out.stored = std::make_shared<const Line>(std::move(stored));
  return out;
}

void Document::settleAdded(const QVariantMap& head, const std::vector<std::pair<qint64, qint64>>& added) {
  // The added lines, in the order added, become the lines as written; a
  // line whose number moved takes its place among the others.
  std::vector<int> order;
  for (int i : unsavedLines())
    if (lines_[i].state == LineState::Added) order.push_back(i);
  std::sort(order.begin(), order.end(), [this](int a, int b) { return lines_[a].order < lines_[b].order; });
  std::vector<Entry> moved;
  std::vector<std::pair<int, Entry>> kept;
  for (size_t k = 0; k < order.size(); ++k) {
    Entry& e = lines_[order[k]];
    Entry w = writtenEntry(e, head, added[k].first, added[k].second);
    if (sums_) {
      Sums before;
      before.totals.assign(def_.totals.size(), Money());
      addToSums(before, e.line);
      for (size_t t = 0; t < before.totals.size(); ++t) sums_->totals[t] -= before.totals[t];
      addToSums(*sums_, w.line);
    }
    if (w.line.at(lineSlot_).toLongLong() == e.line.at(lineSlot_).toLongLong())
      kept.emplace_back(order[k], std::move(w));
    else
      moved.push_back(std::move(w));
  }
  for (auto& [i, w] : kept) {
    lines_[i] = std::move(w);
    --unsaved_;
    emit lineChanged(i);
  }
  if (!moved.empty()) {
    // Out of their places (from the last), then in at their numbers.
    std::vector<int> gone;
    for (int i : unsavedLines())
      if (lines_[i].state == LineState::Added) gone.push_back(i);
    std::optional<Sums> sums = sums_;
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
      takeLine(*it);
      --unsaved_;
    }
    sums_.reset();
    for (Entry& w : moved) insertSorted(std::move(w));
    sums_ = std::move(sums);
  }
  head_ = storedHead_ = head;
  const bool wasStored = storedLines_ > 0;
  storedLines_ = static_cast<int>(lines_.size());
  if (!lines_.empty()) {
    auto number = [this](const Entry& e) { return e.line.longAt(lineSlot_); };
    auto lowest = lines_.begin();
    if (def_.order == LineOrder::NewestFirst) {
      lowest = std::prev(lines_.end());
      while (lowest != lines_.begin() && number(*std::prev(lowest)) == number(*lowest)) --lowest;
    }
    // The lowest line one stored before: the shared columns as they were.
    const qint64 id = lowest->line.id();
    if (!wasStored || std::any_of(added.begin(), added.end(), [id](const auto& a) { return a.first == id; })) {
      firstShared_.clear();
      for (const QString& c : stillColumns()) firstShared_.insert(c.toLower(), storedOf(*lowest).value(c));
    }
  }
  emit changed();
}

Document::Snapshot Document::takeSavedSnapshot(const QVariantMap& head,
                                               const std::vector<std::pair<qint64, qint64>>& added,
                                               std::optional<Sums>* sums) {
  // Each line as the engine would read it back (writtenEntry).
  Snapshot s;
  std::vector<const Entry*> newest;
  bool changed = false;
  for (const Entry& e : lines_) {
    if (e.state == LineState::Added) newest.push_back(&e);
    changed = changed || e.state == LineState::Changed;
  }
  std::sort(newest.begin(), newest.end(), [](const Entry* a, const Entry* b) { return a->order < b->order; });
  auto stored = [&](const Entry& e, qint64 id, std::optional<qint64> number) {
    return writtenEntry(e, head, id, number);
  };
  const bool headMoved = storedLines_ > 0 && head != storedHead_;
  // The lines as stored keep their places; the others are written anew.
  for (Entry& e : lines_) {
    if (e.state == LineState::Added) continue;
    if (e.state == LineState::Stored && !headMoved) {
      s.lines.push_back(std::move(e));
    } else {
      s.lines.push_back(stored(e, e.line.id(), std::nullopt));
    }
  }
  auto earlier = [this](const Entry& a, const Entry& b) {
    const qint64 x = a.line.at(lineSlot_).toLongLong(), y = b.line.at(lineSlot_).toLongLong();
    if (x != y) return def_.order == LineOrder::NewestFirst ? x > y : x < y;
    return a.line.id() < b.line.id();
  };
  // Lines read in order stay in order unless a number changed.
  if ((changed || headMoved) && !std::is_sorted(s.lines.begin(), s.lines.end(), earlier))
    std::stable_sort(s.lines.begin(), s.lines.end(), earlier);
  for (size_t k = 0; k < newest.size(); ++k) {
    Entry e = stored(*newest[k], added[k].first, added[k].second);
    if (sums && *sums) {
      // The line as the model added it out of the sums, as written in.
      Sums before;
      before.totals.assign(def_.totals.size(), Money());
      addToSums(before, newest[k]->line);
      for (size_t t = 0; t < before.totals.size(); ++t) (*sums)->totals[t] -= before.totals[t];
      addToSums(**sums, e.line);
    }
    s.lines.insert(std::upper_bound(s.lines.begin(), s.lines.end(), e, earlier), std::move(e));
  }
  if (!s.lines.empty()) {
    // The shared columns of the lowest line: the first of the lowest
    // number, at the front in rising order, in the last run of equal
    // numbers in falling order.
    auto number = [this](const Entry& e) { return e.line.at(lineSlot_).toLongLong(); };
    auto lowest = s.lines.begin();
    if (def_.order == LineOrder::NewestFirst) {
      lowest = std::prev(s.lines.end());
      while (lowest != s.lines.begin() && number(*std::prev(lowest)) == number(*lowest)) --lowest;
    }
    for (const QString& c : stillColumns()) s.firstShared.insert(c.toLower(), storedOf(*lowest).value(c));
  }
  s.storedLines = static_cast<int>(s.lines.size());
  s.open = true;
  return s;
}

}  // namespace dx::doc
