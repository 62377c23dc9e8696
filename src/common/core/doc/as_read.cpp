#include "common/core/doc/as_read.h"

#include "common/core/codelist/rowset.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/flight.h"
#include "common/core/doc/document.h"

namespace dx::doc {

namespace {

// "k1 = ? AND k2 = ?" with the key's values.
QString asReadKey(const LinesPlace& p, QVariantList* params) {
  QStringList parts;
  for (int i = 0; i < p.keyColumns.size(); ++i) {
    parts << QString("%1 = ?").arg(quoteIdent(p.keyColumns[i]));
    *params << p.key.value(i);
  }
  return parts.join(" AND ");
}

// The lowest line first: lines are added above it, so it stands while the
// document does, and a change of the head rewrites it with every other.
QString asReadLowest(const LinesPlace& p, const QString& select, const QString& where) {
  return QString("SELECT %1 FROM %2 WHERE %3 ORDER BY %4, %5 LIMIT 1")
      .arg(select, quoteIdent(p.table), where, quoteIdent(p.lineColumn), codelist::storageColumn());
}

// "(SELECT COUNT(*) FROM t WHERE k1 = ? ...)" with the key's values.
QString asReadCount(const LinesPlace& p, QVariantList* params) {
  return QString("(SELECT COUNT(*) FROM %1 WHERE %2)").arg(quoteIdent(p.table), asReadKey(p, params));
}

}  // namespace

bool AsRead::stored() const {
  for (const Part& p : parts)
    if (p.stored) return true;
  return false;
}

bool AsRead::whole() const {
  for (const Part& p : parts)
    if (!p.stored) return false;
  return true;
}

ResultOf<AsRead> readAsRead(const QSqlDatabase& db, const std::vector<LinesPlace>& places) {
  Flight f(db);
  for (const LinesPlace& p : places) {
    QStringList cols;
    for (const QString& c : p.sharedColumns) cols << quoteIdent(c);
    QVariantList params;
    if (p.counted) cols << asReadCount(p, &params);
    const QString where = asReadKey(p, &params);
    f.add(asReadLowest(p, cols.isEmpty() ? QStringLiteral("1") : cols.join(", "), where), params);
  }
  f.run();
  AsRead out;
  for (size_t i = 0; i < places.size(); ++i) {
    const Flight::Answer& a = f.answer(static_cast<int>(i));
    if (a.error.isValid()) return Result::dbError(a.error, kTitleGreskaCitanje);
    AsRead::Part part{places[i], a.hasRow(), {}};
    if (part.stored) {
      const int n = static_cast<int>(places[i].sharedColumns.size());
      for (int c = 0; c < n; ++c) part.shared << a.value(c);
      if (places[i].counted) part.lines = a.value(n).toLongLong();
    }
    out.parts.push_back(std::move(part));
  }
  return ResultOf<AsRead>::okWith(std::move(out));
}

SaveRead stillAsReadQuery(const QSqlDatabase& db, const AsRead::Part& p) {
  const Dialect& d = Dialect::of(db);
  QVariantList params;
  QStringList same;
  for (int c = 0; c < p.place.sharedColumns.size(); ++c) {
    const QVariant v = p.shared.value(c);
    const QString col = quoteIdent(p.place.sharedColumns[c]);
    if (v.isNull()) {
      same << col + " IS NULL";
    } else {
      same << d.exactEquals(col, v);
      params << v;
    }
  }
  if (p.place.counted) {
    same << asReadCount(p.place, &params) + " = ?";
    params << p.lines;
  }
  const QString match = same.isEmpty() ? "1" : QString("CASE WHEN %1 THEN 1 ELSE 0 END").arg(same.join(" AND "));
  const QString where = asReadKey(p.place, &params);
  return {asReadLowest(p.place, match, where), params};
}

Result stillAsReadAnswer(const Flight::Answer& a, const QString& title) {
  if (a.error.isValid()) return Result::dbError(a.error, title);
  if (a.hasRow() && a.value(0).toInt() == 1) return Result::ok();
  return documentChanged();
}

Result documentChanged() {
  return Result::refused(QString(kMsgDocumentChanged)).shownAs(MsgIcon::Critical).because(DocRefusal::DocumentChanged);
}

Result stillAsRead(const QSqlDatabase& db, const AsRead& read, const QString& title) {
  Flight f(db);
  for (const AsRead::Part& p : read.parts) {
    if (!p.stored) continue;
    const SaveRead q = stillAsReadQuery(db, p);
    f.add(q.sql, q.params);
  }
  if (f.size() == 0) return Result::ok();
  f.run();
  for (int i = 0; i < f.size(); ++i)
    if (Result r = stillAsReadAnswer(f.answer(i), title); !r) return r;
  return Result::ok();
}

AsRead asReadOf(const Document& doc) { return doc.lowestAsRead(); }

}  // namespace dx::doc
