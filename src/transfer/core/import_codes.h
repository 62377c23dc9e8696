#pragma once
// What the code-list sections of the take-overs do alike (partners,
// objects and articles of the stock workbooks, the registers of a cash
// book): the codes a table holds when a section reads it, a row's first
// unreadable cell named as left out, and the question whether the rows
// already stored are overwritten.
//
//   ResultOf<QSet<qint64>> known = storedCodes(cx.db, "SELECT dobKluc FROM dDobkup");
//   if (leftOutUnreadable(cx, row, {'B', 'C'})) continue;
//   const bool overwrite = mayOverwrite(cx, existing, kAskOverwritePartners, "partnerot");
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <vector>

#include "common/core/messages.h"
#include "common/core/result.h"
#include "transfer/core/cashbook_import.h"
#include "transfer/core/stock_import.h"

namespace dx::transfer {

// The whole-number codes of the first column of the rows `sql` reads; a
// failure under `title`.
ResultOf<QSet<qint64>> storedCodes(const QSqlDatabase& db, const char* sql,
                                   const QString& title = QString::fromLatin1(kTitleGreskaCitanje));
// The texts of the first column of the rows `sql` reads with `values`, as
// codes compare (value::codeKey).
ResultOf<QSet<QString>> storedKeys(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                                   const QString& title);
// The stored values of `columns` of each row of `table`, by the row's
// whole-number `key`; and whether such a row holds `values` already, as the
// columns store them (value::sameStored): a rewrite of it is no change and
// is not counted as one.
ResultOf<QHash<qint64, QVariantList>> storedRows(const QSqlDatabase& db, const QString& table, const QString& key,
                                                 const QStringList& columns, const QString& title);
bool holdsAlready(const QString& table, const QStringList& columns, const QVariantList& held,
                  const QVariantList& values);
// A stored row as a rewrite compares it: its code as stored (the spelling
// a rewrite names it by) and the stored values of the columns it writes.
struct HeldRow {
  QVariant code;
  QVariantList values;
};
// The rows of `table` under their whole-number `key`, each as a rewrite of
// `columns` compares it.
ResultOf<QHash<qint64, HeldRow>> storedRowsByCode(const QSqlDatabase& db, const QString& table, const QString& key,
                                                  const QStringList& columns, const QString& title);
// The rows of `table` under their text `key` as codes compare
// (value::codeKey), each as a rewrite of `columns` compares it.
ResultOf<QHash<QString, HeldRow>> storedRowsByKey(const QSqlDatabase& db, const QString& table, const QString& key,
                                                  const QStringList& columns, const QString& title);

// A row's code as a new row stores it: a text without its trailing blanks
// (value::storedCode; a sheet's "40000 " is the code "40000"), a number as
// it is.
QVariant storedCodeValue(const QVariant& code);

// What column A makes of a row of a code list: its heading ("SIFRA"), the
// end of the list (empty), or a row of it.
enum class ListRow { Data, Heading, End };
ListRow listRowKind(const QString& a);
// A row of a code list as its section starts on it: shown in the progress
// text with the code as `shownCode` and column B cut to `nameWidth`.
ListRow listRowStart(StockImport& cx, int row, const QString& shownCode, int nameWidth);

// The first cell of `columns` in `row` the reader could not read, named in
// cx.leftOut with the reader's reason; true when there is one.
bool leftOutUnreadable(StockImport& cx, int row, std::initializer_list<char> columns);

// A row of a list whose code is stored already: its sheet row and its code
// as the report names it.
struct StoredRow {
  int row = 0;
  QString shownKey;
};
// Whether the `existing` rows may be overwritten: level 3 and a yes to
// `question` (%1 how many); otherwise each is named in cx.leftOut, `what`
// ("partnerot") saying that it stays.  False without existing rows.
bool mayOverwrite(StockImport& cx, const std::vector<StoredRow>& existing, const char* question, const char* what);

// How a list's rows are written into `table`: the rows it holds under their
// keys (read again inside the writing transaction), a row's key, its code as
// shown and as a new row stores it, the values of `columns` it writes (a new
// row and a rewrite alike), what goes before a row's write (a group it
// names), and the question whether stored rows are overwritten, naming
// `what` they are.
template <class Row, class Key>
struct ListWrites {
  std::function<ResultOf<QHash<Key, HeldRow>>()> stored;
  std::function<Key(const Row&)> key;
  std::function<QString(const Row&)> shownKey;
  std::function<QVariant(const Row&)> code;
  QString table;
  QString keyColumn;
  QStringList columns;
  std::function<QVariantList(const Row&)> values;
  std::function<Result(const Row&)> beforeWrite;  // may be unset
  const char* question;
  const char* what;
};

// The rows of a list written in one transaction, after the question.  The
// last row of a code the sheet repeats stands.  A code not stored is added
// (a later row of it rewrites what the first added); a stored one that
// holds its row's values already is neither asked about nor written, and is
// counted in cx.stored; the others are asked about (mayOverwrite) and
// rewritten with a yes.  cx.written counts the codes added or changed.
template <class Row, class Key>
Result writeListRows(StockImport& cx, const std::vector<Row>& rows, const ListWrites<Row, Key>& w) {
  QHash<Key, size_t> last;
  for (size_t i = 0; i < rows.size(); ++i) last.insert(w.key(rows[i]), i);
  ResultOf<QHash<Key, HeldRow>> known = w.stored();
  if (!known) return known;
  std::vector<StoredRow> existing;
  QSet<Key> asked;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Key k = w.key(rows[i]);
    const auto h = known.value.constFind(k);
    if (last.value(k) != i || h == known.value.constEnd()) continue;
    if (holdsAlready(w.table, w.columns, h->values, w.values(rows[i]))) continue;
    existing.push_back({rows[i].row, w.shownKey(rows[i])});
    asked.insert(k);
  }
  const bool overwrite = mayOverwrite(cx, existing, w.question, w.what);
  QStringList sets, marks{QStringLiteral("?")};
  for (const QString& c : w.columns) {
    sets << c + QStringLiteral(" = ?");
    marks << QStringLiteral("?");
  }
  const QString insert = QString("INSERT INTO %1 (%2, %3) VALUES (%4)")
                             .arg(w.table, w.keyColumn, w.columns.join(", "), marks.join(", "));
  const QString update = QString("UPDATE %1 SET %2 WHERE %3 = ?").arg(w.table, sets.join(", "), w.keyColumn);
  int written = 0;
  int stored = 0;
  std::vector<LeftOutRow> changedMeanwhile;
  const Result done = inTransaction(cx.db, TxMode::Immediate, [&]() -> Result {
    ResultOf<QHash<Key, HeldRow>> now = w.stored();
    if (!now) return now;
    QHash<Key, HeldRow>& held = now.value;
    QSet<Key> added;
    for (size_t i = 0; i < rows.size(); ++i) {
      const Row& r = rows[i];
      const Key k = w.key(r);
      const auto h = held.find(k);
      QVariantList values = w.values(r);
      if (h == held.end()) {
        if (w.beforeWrite)
          if (Result x = w.beforeWrite(r); !x) return x;
        const QVariant code = storedCodeValue(w.code(r));
        QVariantList v{code};
        v << values;
        if (Result x = runWrite(cx.db, insert, v, kTitleStockImport); !x) return x;
        held.insert(k, HeldRow{code, values});
        added.insert(k);
        ++written;
        continue;
      }
      if (last.value(k) != i) continue;
      if (holdsAlready(w.table, w.columns, h->values, values)) {
        if (!added.contains(k)) ++stored;
        continue;
      }
      if (!added.contains(k)) {
        // Asked about and refused, named by the question already; changed by
        // another station since the question, left as it now stands.
        if (asked.contains(k) && !overwrite) continue;
        if (!asked.contains(k)) {
          changedMeanwhile.push_back(
              {r.row, QStringLiteral("A"), w.shownKey(r), QString("%1 postoi i ne e prezapisan").arg(w.what), {}});
          continue;
        }
        ++written;
      }
      if (w.beforeWrite)
        if (Result x = w.beforeWrite(r); !x) return x;
      QVariantList v = values;
      v << h->code;
      if (Result x = runWrite(cx.db, update, v, kTitleStockImport); !x) return x;
      h->values = std::move(values);
    }
    return Result::ok();
  });
  if (!done) return done;
  cx.written += written;
  cx.stored += stored;
  cx.leftOut.insert(cx.leftOut.end(), changedMeanwhile.begin(), changedMeanwhile.end());
  return done;
}

}  // namespace dx::transfer
