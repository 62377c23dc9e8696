#include "common/core/doc/document.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "common/core/codelist/rowset.h"
#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"

namespace dx::doc {

namespace document_detail {

constexpr const char* kIdColumn = "dx_id";

// The condition that a row still holds what was read: its identity and every
// column as stored.
QString matchCondition(const QSqlDatabase& db, qint64 id, const QVariantMap& stored, const QStringList& columns,
                       QVariantList* params) {
  QString cond = codelist::storageColumn() + " = ?";
  *params << id;
  for (const QString& c : columns) {
    const QVariant v = stored.value(c.toLower());
    if (v.isNull()) {
      cond += QString(" AND %1 IS NULL").arg(quoteIdent(c));
    } else {
      cond += " AND " + Dialect::of(db).exactEquals(quoteIdent(c), v);
      *params << v;
    }
  }
  return cond;
}

// Runs a write that must meet exactly one row read earlier.
Result writeOne(const QSqlDatabase& db, const QString& sql, const QVariantList& params, const QString& title,
                const QString& label) {
  QSqlQuery q = exec(db, sql, params);
  if (q.lastError().isValid()) return Result::dbError(q.lastError(), title, label);
  if (q.numRowsAffected() != 1)
    return Result::refused(QString(codelist::kChangedElsewhere)).shownAs(MsgIcon::Critical, title);
  return Result::ok();
}

}  // namespace document_detail

using namespace document_detail;

QVariantMap SaveContext::key() const {
  QVariantMap k;
  for (const QString& c : doc_.def().keyColumns) k.insert(c, head(c));
  return k;
}

Document::Document(DocumentDef def, QObject* parent) : QObject(parent), def_(std::move(def)) {}

// ------------------------------------------------------------- head

void Document::setHead(const QString& column, const QVariant& v) {
  head_.insert(column.toLower(), v);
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

qint64 Document::proposedLineNumber() const {
  qint64 highest = 0;
  for (int i = 0; i < lineCount(); ++i) highest = std::max(highest, lineNumber(i));
  return highest + 1;
}

Line Document::blankLine() const {
  Line l;
  for (auto it = def_.blankLine.cbegin(); it != def_.blankLine.cend(); ++it) l.set(it.key(), it.value());
  l.set(def_.lineColumn, proposedLineNumber());
  return l;
}

bool Document::before(const Line& a, const Line& b) const {
  const qint64 x = a.value(def_.lineColumn).toLongLong();
  const qint64 y = b.value(def_.lineColumn).toLongLong();
  return def_.order == LineOrder::NewestFirst ? x > y : x < y;
}

int Document::insertSorted(Entry e) {
  // After the lines of an equal number, so that equal numbers keep the order
  // they came in.
  const auto at = std::upper_bound(lines_.begin(), lines_.end(), e,
                                   [this](const Entry& x, const Entry& y) { return before(x.line, y.line); });
  const int i = static_cast<int>(at - lines_.begin());
  emit aboutToInsertLine(i);
  lines_.insert(lines_.begin() + i, std::move(e));
  emit lineInserted(i);
  return i;
}

void Document::takeLine(int i) {
  emit aboutToRemoveLine(i);
  lines_.erase(lines_.begin() + i);
  emit lineRemoved(i);
}

int Document::addLine(Line line) {
  if (!line.value(def_.lineColumn).isValid()) line.set(def_.lineColumn, proposedLineNumber());
  line.id_ = 0;
  Entry e;
  e.line = std::move(line);
  e.state = LineState::Added;
  e.order = ++addedCount_;
  const int i = insertSorted(std::move(e));
  emit changed();
  return i;
}

int Document::setLine(int i, const Line& line) {
  Entry e = lines_[i];
  const qint64 oldNumber = lineNumber(i);
  e.line.values_ = line.values_;
  if (!e.line.value(def_.lineColumn).isValid()) e.line.set(def_.lineColumn, oldNumber);
  if (e.state == LineState::Stored) e.state = LineState::Changed;
  int at = i;
  if (e.line.value(def_.lineColumn).toLongLong() != oldNumber) {
    takeLine(i);
    at = insertSorted(std::move(e));
  } else {
    lines_[i] = std::move(e);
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

std::vector<Line> Document::removedLines() const {
  std::vector<Line> out;
  for (const Entry& e : removed_) out.push_back(e.stored);
  return out;
}

void Document::removeLine(int i) {
  if (i < 0 || i >= lineCount()) return;
  if (lines_[i].state != LineState::Added) removed_.push_back(lines_[i]);
  takeLine(i);
  emit changed();
}

// ------------------------------------------------------------- totals

Money Document::total(const QString& name) const {
  for (const Total& t : def_.totals) {
    if (t.name.compare(name, Qt::CaseInsensitive) != 0) continue;
    Money sum;
    for (const Entry& e : lines_) sum += t.of ? t.of(e.line) : e.line.money(t.column);
    return sum;
  }
  return {};
}

Money Document::balance() const {
  if (def_.balance.first.isEmpty()) return {};
  return total(def_.balance.first) - total(def_.balance.second);
}

// ------------------------------------------------------------- state

bool Document::isDirty() const {
  if (!removed_.empty()) return true;
  for (const Entry& e : lines_)
    if (e.state != LineState::Stored) return true;
  return storedLines_ > 0 && head_ != storedHead_;
}

void Document::replaceWith(Snapshot s) {
  emit aboutToReset();
  head_ = std::move(s.head);
  storedHead_ = std::move(s.storedHead);
  firstShared_ = std::move(s.firstShared);
  lines_ = std::move(s.lines);
  removed_ = std::move(s.removed);
  storedLines_ = s.storedLines;
  open_ = s.open;
  emit reset();
  emit headChanged();
  emit changed();
}

void Document::clear() {
  savedNumbers_.clear();
  replaceWith({});
}

void Document::startNew(const QVariantMap& head) {
  Snapshot s;
  for (auto it = head.cbegin(); it != head.cend(); ++it) s.head.insert(it.key().toLower(), it.value());
  s.storedHead = s.head;
  s.open = true;
  savedNumbers_.clear();
  replaceWith(std::move(s));
}

QStringList Document::allColumns() const {
  QStringList cols = def_.keyColumns;
  cols << def_.headColumns << def_.lineColumn << def_.lineColumns;
  return cols;
}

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

Result Document::readLines(const QSqlDatabase& db, const QVariantMap& key, Snapshot* into) const {
  const QStringList cols = allColumns();
  QStringList select{codelist::storageColumn() + " AS " + kIdColumn};
  for (const QString& c : cols) select << quoteIdent(c);
  QVariantList params;
  const QString where = keyCondition(key, &params);
  const QString dir = def_.order == LineOrder::NewestFirst ? " DESC" : "";
  const QString sql = QString("SELECT %1 FROM %2 WHERE %3 ORDER BY %4%5, %6")
                          .arg(select.join(", "), quoteIdent(def_.table), where, quoteIdent(def_.lineColumn), dir,
                               codelist::storageColumn());
  QSqlQuery q(db);
  if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;

  Snapshot s;
  for (auto it = key.cbegin(); it != key.cend(); ++it) s.head.insert(it.key().toLower(), it.value());
  QStringList lineCols{def_.lineColumn};
  lineCols << def_.lineColumns;
  bool first = true;
  qint64 lowest = 0;
  while (q.next()) {
    Entry e;
    e.stored.id_ = e.line.id_ = q.value(0).toLongLong();
    for (int c = 0; c < cols.size(); ++c) e.stored.set(cols[c], q.value(c + 1));
    for (const QString& c : lineCols) e.line.set(c, e.stored.value(c));
    const qint64 number = e.stored.value(def_.lineColumn).toLongLong();
    if (first) {
      // The head as the first line holds it.
      for (const QString& c : def_.keyColumns) s.head.insert(c.toLower(), e.stored.value(c));
      for (const QString& c : def_.headColumns) s.head.insert(c.toLower(), e.stored.value(c));
    }
    if (first || number < lowest) {
      lowest = number;
      s.firstShared.clear();
      for (const QString& c : def_.sharedColumns) s.firstShared.insert(c.toLower(), e.stored.value(c));
    }
    first = false;
    s.lines.push_back(std::move(e));
  }
  if (q.lastError().isValid()) return Result::dbError(q.lastError(), kTitleGreskaCitanje);
  s.storedHead = s.head;
  s.storedLines = static_cast<int>(s.lines.size());
  s.open = true;
  *into = std::move(s);
  return Result::ok();
}

Result Document::load(const QSqlDatabase& db, const QVariantMap& key) {
  Snapshot s;
  Result r = inTransaction(
      db, TxMode::Deferred, [&] { return readLines(db, key, &s); }, kTitleGreskaCitanje);
  if (!r) return r;
  savedNumbers_.clear();
  replaceWith(std::move(s));
  return r;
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
    QStringList lineCols{def_.lineColumn};
    lineCols << def_.lineColumns;
    back.line.values_.clear();
    for (const QString& c : lineCols) back.line.set(c, e.stored.value(c));
    s.lines.push_back(std::move(back));
  };
  for (const Entry& e : lines_)
    if (e.state != LineState::Added) put(e);
  for (const Entry& e : removed_) put(e);
  std::stable_sort(s.lines.begin(), s.lines.end(), [this](const Entry& a, const Entry& b) {
    if (a.line.value(def_.lineColumn).toLongLong() != b.line.value(def_.lineColumn).toLongLong())
      return before(a.line, b.line);
    return a.line.id() < b.line.id();
  });
  replaceWith(std::move(s));
}

Result Document::checkValues() const {
  for (const Total& t : def_.totals)
    if (total(t.name).isOverflow())
      return Result::refused(QString(kMsgAmountOverflow).arg(value::amount(Money::fromRaw(Money::kMaxRaw))))
          .shownAs(MsgIcon::Critical)
          .because(DocRefusal::Overflow);
  const QStringList cols = allColumns();
  std::vector<schema::ColType> types;
  std::vector<bool> fromHead;
  for (const QString& c : cols) {
    types.push_back(schema::columnType(def_.table, c));
    fromHead.push_back(def_.keyColumns.contains(c) || def_.headColumns.contains(c));
  }
  auto check = [](schema::ColType type, const QVariant& v) -> Result {
    if (!v.isValid() || v.isNull()) return Result::ok();
    if (type == schema::ColType::Date && !value::dateInRange(value::dateFromDb(v)))
      return Result::refused(QString(kMsgDateOutOfRange).arg(value::codec(schema::ColType::Date).show(v)))
          .shownAs(MsgIcon::Critical)
          .because(DocRefusal::BadValue);
    if (type == schema::ColType::Money && Money::fromDb(v).isOverflow())
      return Result::refused(QString(kMsgAmountOverflow).arg(value::amount(Money::fromRaw(Money::kMaxRaw))))
          .shownAs(MsgIcon::Critical)
          .because(DocRefusal::BadValue);
    return Result::ok();
  };
  const bool headMoved = storedLines_ > 0 && head_ != storedHead_;
  for (const Entry& e : lines_) {
    if (e.state == LineState::Stored && !headMoved) continue;
    for (int i = 0; i < cols.size(); ++i)
      if (Result r = check(types[i], fromHead[i] ? head(cols[i]) : e.line.value(cols[i])); !r) return r;
  }
  return Result::ok();
}

Result Document::checkStillStored(const QSqlDatabase& db, const QString& title) const {
  // The lowest line: lines are added above it, so it stands while the
  // document does, and a change of the head rewrites it with every other.
  QVariantList params;
  QStringList same;
  for (const QString& c : def_.sharedColumns) {
    const QVariant v = firstShared_.value(c.toLower());
    if (v.isNull()) {
      same << QString("%1 IS NULL").arg(quoteIdent(c));
    } else {
      same << Dialect::of(db).exactEquals(quoteIdent(c), v);
      params << v;
    }
  }
  const QString match = same.isEmpty() ? "1" : QString("CASE WHEN %1 THEN 1 ELSE 0 END").arg(same.join(" AND "));
  const QString where = keyCondition(storedHead_, &params);
  QSqlQuery q(db);
  if (Result r = run(q,
                     QString("SELECT %1 FROM %2 WHERE %3 ORDER BY %4, %5 LIMIT 1")
                         .arg(match, quoteIdent(def_.table), where, quoteIdent(def_.lineColumn),
                              codelist::storageColumn()),
                     params, title);
      !r)
    return r;
  if (q.next() && q.value(0).toInt() == 1) return Result::ok();
  return Result::refused(QString(kMsgDocumentChanged)).shownAs(MsgIcon::Critical).because(DocRefusal::DocumentChanged);
}

Result Document::save(const QSqlDatabase& db) {
  if (!isDirty()) return Result::ok();  // nothing to write, no number to take
  if (Result v = checkValues(); !v) return v;
  const QStringList cols = allColumns();
  const bool onlyRemovals =
      !removed_.empty() && head_ == storedHead_ &&
      std::all_of(lines_.begin(), lines_.end(), [](const Entry& e) { return e.state == LineState::Stored; });
  const QString title = onlyRemovals ? kTitleGreskaBrisenje : kTitleGreskaZapisuvanje;
  const QString label = onlyRemovals ? kLabelStatusBroj : kLabelGreskaBroj;

  Snapshot after;
  std::vector<qint64> numbers;
  Result r = inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        const bool adds = std::any_of(lines_.begin(), lines_.end(),
                                      [](const Entry& e) { return e.state == LineState::Added; });
        if (adds && storedLines_ > 0)
          if (Result c = checkStillStored(db, title); !c) return c;
        SaveContext ctx(db, *this, head_);
        if (def_.beforeWrite) {
          if (Result b = def_.beforeWrite(ctx); !b) return b;
        }
        const QVariantMap& head = ctx.head_;
        const bool headMoved = storedLines_ > 0 && head != storedHead_;
        QVariantMap writeKey;
        for (const QString& c : def_.keyColumns) writeKey.insert(c, head.value(c.toLower()));

        // The value of each column for a line, the head first.
        auto rowValues = [&](const Line& l) {
          QVariantList v;
          for (const QString& c : def_.keyColumns) v << head.value(c.toLower());
          for (const QString& c : def_.headColumns) v << head.value(c.toLower());
          v << l.value(def_.lineColumn);
          for (const QString& c : def_.lineColumns) v << l.value(c);
          return v;
        };

        for (const Entry& e : removed_) {
          QVariantList params;
          const QString cond = matchCondition(db, e.stored.id(), e.stored.values(), cols, &params);
          if (Result w = writeOne(db, QString("DELETE FROM %1 WHERE %2").arg(quoteIdent(def_.table), cond), params,
                                  title, label);
              !w)
            return w;
        }

        QStringList sets;
        for (const QString& c : cols) sets << QString("%1 = ?").arg(quoteIdent(c));
        for (const Entry& e : lines_) {
          if (e.state == LineState::Added) continue;
          if (e.state == LineState::Stored && !headMoved) continue;
          QVariantList params = rowValues(e.line);
          const QString cond = matchCondition(db, e.stored.id(), e.stored.values(), cols, &params);
          if (Result w = writeOne(db,
                                  QString("UPDATE %1 SET %2 WHERE %3").arg(quoteIdent(def_.table), sets.join(", "), cond),
                                  params, title, label);
              !w)
            return w;
        }

        // New lines in the order they were added.  A number another station
        // has stored meanwhile moves past the highest stored one.
        std::vector<const Entry*> added;
        for (const Entry& e : lines_)
          if (e.state == LineState::Added) added.push_back(&e);
        std::sort(added.begin(), added.end(), [](const Entry* a, const Entry* b) { return a->order < b->order; });
        QStringList quoted, marks;
        for (const QString& c : cols) {
          quoted << quoteIdent(c);
          marks << "?";
        }
        const QString insert =
            QString("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteIdent(def_.table), quoted.join(", "), marks.join(", "));
        for (const Entry* e : added) {
          Line l = e->line;
          QVariantList keyParams;
          const QString where = keyCondition(writeKey, &keyParams);
          QVariantList takenParams = keyParams;
          takenParams << l.value(def_.lineColumn);
          QSqlQuery q(db);
          if (Result w = run(q,
                             QString("SELECT 1 FROM %1 WHERE %2 AND %3 = ?")
                                 .arg(quoteIdent(def_.table), where, quoteIdent(def_.lineColumn)),
                             takenParams, title);
              !w)
            return w;
          if (q.next()) {
            QSqlQuery m(db);
            if (Result w = run(m,
                               QString("SELECT MAX(%1) FROM %2 WHERE %3")
                                   .arg(quoteIdent(def_.lineColumn), quoteIdent(def_.table), where),
                               keyParams, title);
                !w)
              return w;
            m.next();
            l.set(def_.lineColumn, m.value(0).toLongLong() + 1);
          }
          QSqlQuery ins = exec(db, insert, rowValues(l));
          if (ins.lastError().isValid()) return Result::dbError(ins.lastError(), title, label);
          numbers.push_back(l.value(def_.lineColumn).toLongLong());
        }

        if (def_.afterWrite) {
          if (Result a = def_.afterWrite(ctx); !a) return a;
        }

        // The document as it now stands, other stations' lines included.
        if (Result rd = readLines(db, writeKey, &after); !rd) return rd.underTitle(title);
        after.head = after.storedHead = head;
        return Result::ok();
      },
      title);
  if (r.refusedBecause(DocRefusal::DocumentChanged)) {
    // What another station left of the document, in place of what was read.
    Snapshot now;
    if (readLines(db, storedHead_, &now)) {
      savedNumbers_.clear();
      replaceWith(std::move(now));
    }
  }
  if (!r) return r;
  savedNumbers_ = std::move(numbers);
  replaceWith(std::move(after));
  return r;
}

}  // namespace dx::doc
