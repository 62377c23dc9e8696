#include "common/core/code_check.h"

#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"

namespace dx {

namespace code_check_detail {

QString textCode(const QVariant& v) { return value::withoutTrailingBlanks(v.toString()); }

QString keyText(const QVariant& v, bool text) {
  return text ? value::codeKey(v.toString()) : QString::number(v.toLongLong());
}

// At most this many values to a statement.
constexpr int kChunk = 500;

// The count expressions of foundCounts() as made for a list, a number of
// codes and an engine: a save of like lines asks the same each time, and
// its read stays the one statement the connection keeps prepared.
struct MadeCount {
  CodeList list;  // as it stood (its table, key and kind of key)
  size_t codes;
  const Dialect* dialect;
  QString expression;
};
constexpr size_t kMadeCounts = 64;
constexpr size_t kMadeCodes = 8;  // lists of more codes are made each time

std::vector<MadeCount>& madeCounts() {
  thread_local std::vector<MadeCount> made;
  return made;
}

}  // namespace code_check_detail

using namespace code_check_detail;

void CodeCheck::need(const CodeList& list, const QVariant& code, const char* box) {
  auto it = std::find_if(wanted_.begin(), wanted_.end(), [&](const Wanted& w) { return w.list == &list; });
  if (it == wanted_.end()) {
    wanted_.push_back({&list, {}});
    it = wanted_.end() - 1;
  }
  // Each distinct code once, found by its key text (a journal of thousands
  // of partners asks as many times).
  if (!it->keys.insert(keyText(code, list.textKey)).second) return;
  it->codes.push_back(code);
  it->boxes.push_back(box);
}

void CodeCheck::needUnlessZero(const CodeList& list, const QVariant& code, const char* box) {
  if (!code.isValid() || code.isNull()) return;
  if (list.textKey ? code.toString().trimmed().isEmpty() : code.toLongLong() == 0) return;
  need(list, code, box);
}

// The condition that finds codes [from, to) of `w`, its values appended to
// `values`: numbers by value, texts as the lists compare them (without
// regard to case or to trailing blanks an earlier build stored).
QString CodeCheck::codesCondition(const QSqlDatabase& db, const Wanted& w, size_t from, size_t to,
                                  QVariantList* values) {
  if (!w.list->textKey) {
    for (size_t i = from; i < to; ++i) *values << w.codes[i].toLongLong();
    return QString("%1 IN (%2)").arg(w.list->keyColumn, QStringList(static_cast<int>(to - from), "?").join(", "));
  }
  const Dialect& d = Dialect::of(db);
  QStringList any;
  for (size_t i = from; i < to; ++i) {
    auto [sql, params] = d.textKeyEquals(w.list->keyColumn, w.codes[i].toString());
    any << sql;
    *values << params;
  }
  return "(" + any.join(" OR ") + ")";
}

Result CodeCheck::run(const QSqlDatabase& db, const QString& title) const {
  for (const Wanted& w : wanted_)
    if (Result r = lookUp(db, w, title); !r) return r;
  return Result::ok();
}

Result CodeCheck::lookUp(const QSqlDatabase& db, const Wanted& w, const QString& title) {
  QSet<QString> found;
  for (size_t from = 0; from < w.codes.size(); from += kChunk) {
    const size_t to = std::min(w.codes.size(), from + kChunk);
    QVariantList values;
    const QString where = codesCondition(db, w, from, to, &values);
    QSqlQuery q(db);
    if (Result r = dx::run(q, QString("SELECT %1 FROM %2 WHERE %3").arg(w.list->keyColumn, w.list->table, where),
                           values, title);
        !r)
      return r;
    while (q.next()) found.insert(keyText(q.value(0), w.list->textKey));
  }
  for (size_t i = 0; i < w.codes.size(); ++i) {
    const QVariant& c = w.codes[i];
    if (!found.contains(keyText(c, w.list->textKey)))
      return Result::refused(QString(w.list->missing).arg(w.list->textKey ? textCode(c) : QString::number(c.toLongLong())),
                             w.boxes[i] ? QString::fromLatin1(w.boxes[i]) : QString())
          .shownAs(MsgIcon::Critical)
          .because(CodeRefusal::Missing);
  }
  return Result::ok();
}

void CodeCheck::codesValues(const Wanted& w, size_t from, size_t to, QVariantList* values) {
  if (!w.list->textKey) {
    for (size_t i = from; i < to; ++i) *values << w.codes[i].toLongLong();
    return;
  }
  for (size_t i = from; i < to; ++i) *values << Dialect::textKeyValues(w.codes[i].toString());
}

QStringList CodeCheck::foundCounts(const QSqlDatabase& db, QVariantList* params) const {
  QStringList out;
  const Dialect* dialect = &Dialect::of(db);
  std::vector<MadeCount>& made = madeCounts();
  for (const Wanted& w : wanted_) {
    // A list of more codes than a statement of the lookup takes stays out of
    // the read: its values would pass what an engine binds to one statement
    // (a file's driver, besides, prepares a statement in a time that grows
    // with the square of its marks).  Its count reads -1, and found() looks
    // its codes up in statements of their own.
    if (w.codes.size() > static_cast<size_t>(kChunk)) {
      out << QStringLiteral("-1");
      continue;
    }
    const size_t n = w.codes.size();
    const auto it = std::find_if(made.begin(), made.end(), [&](const MadeCount& m) {
      return m.list.table == w.list->table && m.list.keyColumn == w.list->keyColumn &&
             m.list.textKey == w.list->textKey && m.codes == n && m.dialect == dialect;
    });
    if (it != made.end()) {
      codesValues(w, 0, n, params);
      out << it->expression;
      continue;
    }
    const QString where = codesCondition(db, w, 0, n, params);
    QString expression;
    if (n == 1) {
      // One code: whether it has a row, without counting the rows that
      // hold it.
      expression = QString("(CASE WHEN EXISTS (SELECT 1 FROM %1 WHERE %2) THEN 1 ELSE 0 END)").arg(w.list->table, where);
    } else {
      const QString key =
          w.list->textKey ? QString("UPPER(RTRIM(%1))").arg(w.list->keyColumn) : QString(w.list->keyColumn);
      expression = QString("(SELECT COUNT(DISTINCT %1) FROM %2 WHERE %3)").arg(key, w.list->table, where);
    }
    if (n <= kMadeCodes && made.size() < kMadeCounts) made.push_back({*w.list, n, dialect, expression});
    out << expression;
  }
  return out;
}

Result CodeCheck::found(const QSqlDatabase& db, const std::vector<qint64>& counts, const QString& title) const {
  for (size_t k = 0; k < wanted_.size(); ++k)
    if (k >= counts.size() || counts[k] < static_cast<qint64>(wanted_[k].codes.size()))
      if (Result r = lookUp(db, wanted_[k], title); !r) return r;
  return Result::ok();
}

}  // namespace dx
