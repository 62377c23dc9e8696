#include "materials/core/stock_left.h"

#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <set>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/kept.h"
#include "common/core/doc/document.h"
#include "common/core/money.h"
#include "common/core/value.h"
#include "materials/core/receipt.h"
#include "materials/core/stock_price.h"

namespace dx::materials {

namespace {

// An article as codes compare: without regard to case or trailing blanks.
QString articleKey(const QString& article) { return value::withoutTrailingBlanks(article).toUpper(); }

// A row from the value of each stock column (`get` of the column's name
// and its place in the order of StockTable).
template <class Get>
StockRow rowOf(const StockTable& t, Get get) {
  StockRow r;
  r.store = get(t.store, 0).toInt();
  r.kind = get(t.kind, 1).toInt();
  r.article = get(t.article, 2).toString();
  r.date = value::dateFromDb(get(t.date, 3));
  r.quantity = get(t.quantity, 4).toDouble();
  r.group = get(t.group, 5).toLongLong();
  return r;
}

}  // namespace

void StockLeft::taken(const StockRow& row) { changes_.push_back({row, true}); }

void StockLeft::put(const StockRow& row) { changes_.push_back({row, false}); }

Result StockLeft::read(const QSqlDatabase& db, const QString& where, const QVariantList& values,
                       std::vector<StockRow>* rows) {
  const StockTable& t = table_;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     QString("SELECT %1, %2, %3, %4, %5, %6 FROM %7 WHERE (%8)")
                         .arg(t.store, t.kind, t.article, t.date, t.quantity, t.group, t.table, where),
                     values, kTitleGreskaCitanje);
      !r)
    return r;
  while (q.next()) rows->push_back(rowOf(t, [&](const char*, int i) { return q.value(i); }));
  return Result::ok();
}

Result StockLeft::deleting(const QSqlDatabase& db, const QString& where, const QVariantList& values) {
  std::vector<StockRow> rows;
  if (Result r = read(db, where, values, &rows); !r) return r;
  for (const StockRow& row : rows) taken(row);
  return Result::ok();
}

Result StockLeft::redating(const QSqlDatabase& db, const QString& where, const QVariantList& values,
                           const QDate& date) {
  std::vector<StockRow> rows;
  if (Result r = read(db, where, values, &rows); !r) return r;
  for (StockRow row : rows) {
    taken(row);
    row.date = date;
    put(row);
  }
  return Result::ok();
}

void StockLeft::noteSave(const doc::SaveContext& ctx) {
  const doc::Document& d = ctx.document();
  const doc::DocumentDef& def = d.def();
  const StockTable& t = table_;
  auto inHead = [&](const char* c) {
    return def.keyColumns.contains(QString::fromLatin1(c), Qt::CaseInsensitive) ||
           def.headColumns.contains(QString::fromLatin1(c), Qt::CaseInsensitive);
  };
  // A line as stored (every column as read; the head as read where the line
  // lacks one), and as the save writes it (the head as it will be written).
  auto stored = [&](const doc::Line& l) {
    return rowOf(t, [&](const char* c, int) { return l.has(QString::fromLatin1(c)) ? l.value(c) : d.storedHead(c); });
  };
  auto written = [&](const doc::Line& l) {
    return rowOf(t, [&](const char* c, int) { return inHead(c) ? ctx.head(c) : l.value(c); });
  };
  for (const doc::Line& l : d.removedLines()) taken(stored(l));
  for (int i : d.unsavedLines()) {
    if (d.lineState(i) == doc::LineState::Changed) taken(stored(d.storedLine(i)));
    put(written(d.line(i)));
  }
  if (!d.isStored()) return;
  // A head the test reads that moves rewrites every line.
  const StockRow was = rowOf(t, [&](const char* c, int) { return inHead(c) ? d.storedHead(c) : QVariant(); });
  const StockRow now = rowOf(t, [&](const char* c, int) { return inHead(c) ? ctx.head(c) : QVariant(); });
  if (was.store == now.store && was.kind == now.kind && articleKey(was.article) == articleKey(now.article) &&
      was.date == now.date && was.quantity == now.quantity && was.group == now.group)
    return;
  for (int i = 0; i < d.lineCount(); ++i) {
    if (d.lineState(i) != doc::LineState::Stored) continue;
    taken(stored(d.storedLine(i)));
    put(written(d.line(i)));
  }
}

Result StockLeft::check(const QSqlDatabase& db) const {
  const StockTable& t = table_;
  // Nothing taken back: nothing to test (a save that only adds lines).
  if (std::none_of(changes_.begin(), changes_.end(), [](const Change& c) { return c.taken; })) return Result::ok();
  // What the write does to each store and article: the quantity it adds
  // (or takes away, below 0) to the stock as of each date on.
  struct Pair {
    int store = 0;
    QString key;
    QString article;
    bool tested = false;
    bool exempt = false;
    std::map<QDate, double> change;
  };
  std::vector<Pair> pairs;
  for (const Change& c : changes_) {
    const StockRow& r = c.row;
    if (!isInKind(r.kind) && !isOutKind(r.kind)) continue;  // moves no goods
    const QString key = articleKey(r.article);
    auto it =
        std::find_if(pairs.begin(), pairs.end(), [&](const Pair& p) { return p.store == r.store && p.key == key; });
    if (it == pairs.end()) {
      pairs.push_back({r.store, key, r.article});
      it = pairs.end() - 1;
    }
    if (t.nonStockGroup && r.group == kNonStockGroup) it->exempt = true;
    if (!r.date.isValid()) continue;  // counts as of no date
    const bool in = isInKind(r.kind);
    if (c.taken && in) it->tested = true;
    it->change[r.date] += (in != c.taken ? 1 : -1) * r.quantity;
  }
  const Dialect& d = Dialect::of(db);
  const QString article =
      t.foldedArticle ? d.foldedKey(t.article) + " = " + d.foldedKey("?") : QString(t.article) + " = ?";
  const QString sql =
      QString("SELECT CASE WHEN %1 < ? THEN NULL ELSE %1 END, SUM(CASE WHEN %2 < 40 THEN %3 ELSE -%3 END) FROM %4 "
              "WHERE %5 = ? AND %6 AND %2 < 80 AND %1 IS NOT NULL GROUP BY 1")
          .arg(t.date, t.kind, t.quantity, t.table, t.store, article);
  for (const Pair& p : pairs) {
    if (!p.tested || p.exempt || p.change.empty()) continue;
    // A write that lowers the stock as of no date cannot make it fall.
    double sum = 0;
    bool lowers = false;
    for (const auto& [date, q] : p.change) {
      sum += q;
      if (roundTenThousandth(sum) < 0) lowers = true;
    }
    if (!lowers) continue;
    QSqlError e;
    KeptQuery q = runKept(db, sql, {value::dateToDb(p.change.begin()->first), p.store, p.article}, &e);
    if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
    // Every line before the first date the write touches in one sum; then
    // each date on.
    double earlier = 0;
    std::map<QDate, double> stored;
    while (q->next()) {
      if (q->value(0).isNull())
        earlier += q->value(1).toDouble();
      else
        stored[value::dateFromDb(q->value(0))] += q->value(1).toDouble();
    }
    std::set<QDate> dates;
    for (const auto& s : stored) dates.insert(s.first);
    for (const auto& c : p.change) dates.insert(c.first);
    double before = earlier, after = earlier;
    bool falls = false;
    double lowestAfter = 0, beforeThen = 0;
    for (const QDate& date : dates) {
      const auto s = stored.find(date);
      const auto c = p.change.find(date);
      const double onDate = s == stored.end() ? 0 : s->second;
      before += onDate;
      after += onDate + (c == p.change.end() ? 0 : c->second);
      const double b = roundTenThousandth(before), a = roundTenThousandth(after);
      if (a < 0 && a < b && (!falls || a < lowestAfter)) {
        falls = true;
        lowestAfter = a;
        beforeThen = b;
      }
    }
    if (falls)
      return Result::refused(QString(kMsgNoStock).arg(stockNumber(beforeThen)))
          .shownAs(MsgIcon::Critical, kTitleNoStockLeft)
          .because(WriteRefusal::NoStock);
  }
  return Result::ok();
}

Result checkStockAfterDelete(const QSqlDatabase& db, const QString& where, const QVariantList& values,
                             const StockTable& table) {
  StockLeft left(table);
  if (Result r = left.deleting(db, where, values); !r) return r;
  return left.check(db);
}

}  // namespace dx::materials
