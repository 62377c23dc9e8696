#include "transfer/core/import_codes.h"

#include <functional>

#include <QSqlError>
#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/schema.h"
#include "common/core/value.h"

namespace dx::transfer {

ResultOf<QSet<qint64>> storedCodes(const QSqlDatabase& db, const char* sql, const QString& title) {
  QSqlQuery q = dx::exec(db, sql);
  if (q.lastError().isValid()) return Result::dbError(q.lastError(), title);
  QSet<qint64> codes;
  while (q.next()) codes.insert(q.value(0).toLongLong());
  return ResultOf<QSet<qint64>>::okWith(std::move(codes));
}

ResultOf<QSet<QString>> storedKeys(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                                   const QString& title) {
  QSqlQuery q = dx::exec(db, sql, values);
  if (q.lastError().isValid()) return Result::dbError(q.lastError(), title);
  QSet<QString> keys;
  while (q.next()) keys.insert(value::codeKey(q.value(0).toString()));
  return ResultOf<QSet<QString>>::okWith(std::move(keys));
}

namespace {

// Every row of `table`: its `key` and the values of `columns`, each row
// given to `take`.
Result readStoredRows(const QSqlDatabase& db, const QString& table, const QString& key, const QStringList& columns,
                      const QString& title, const std::function<void(const QVariant&, QVariantList&&)>& take) {
  QStringList read{quoteIdent(key)};
  for (const QString& c : columns) read << quoteIdent(c);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, QString("SELECT %1 FROM %2").arg(read.join(", "), quoteIdent(table)), {}, title); !r) return r;
  while (q.next()) {
    QVariantList values;
    values.reserve(columns.size());
    for (int i = 1; i <= columns.size(); ++i) values << q.value(i);
    take(q.value(0), std::move(values));
  }
  return Result::ok();
}

}  // namespace

ResultOf<QHash<qint64, QVariantList>> storedRows(const QSqlDatabase& db, const QString& table, const QString& key,
                                                 const QStringList& columns, const QString& title) {
  QHash<qint64, QVariantList> rows;
  if (Result r = readStoredRows(db, table, key, columns, title,
                                [&](const QVariant& k, QVariantList&& values) { rows.insert(k.toLongLong(), std::move(values)); });
      !r)
    return r;
  return ResultOf<QHash<qint64, QVariantList>>::okWith(std::move(rows));
}

ResultOf<QHash<qint64, HeldRow>> storedRowsByCode(const QSqlDatabase& db, const QString& table, const QString& key,
                                                  const QStringList& columns, const QString& title) {
  QHash<qint64, HeldRow> rows;
  if (Result r = readStoredRows(db, table, key, columns, title,
                                [&](const QVariant& k, QVariantList&& values) {
                                  const qint64 code = k.toLongLong();
                                  rows.insert(code, HeldRow{code, std::move(values)});
                                });
      !r)
    return r;
  return ResultOf<QHash<qint64, HeldRow>>::okWith(std::move(rows));
}

ResultOf<QHash<QString, HeldRow>> storedRowsByKey(const QSqlDatabase& db, const QString& table, const QString& key,
                                                  const QStringList& columns, const QString& title) {
  QHash<QString, HeldRow> rows;
  if (Result r = readStoredRows(db, table, key, columns, title,
                                [&](const QVariant& k, QVariantList&& values) {
                                  rows.insert(value::codeKey(k.toString()), HeldRow{k, std::move(values)});
                                });
      !r)
    return r;
  return ResultOf<QHash<QString, HeldRow>>::okWith(std::move(rows));
}

bool holdsAlready(const QString& table, const QStringList& columns, const QVariantList& held,
                  const QVariantList& values) {
  if (held.size() != columns.size() || values.size() != columns.size()) return false;
  for (int i = 0; i < columns.size(); ++i)
    if (!value::sameStored(schema::columnType(table, columns[i]), held[i], values[i])) return false;
  return true;
}

QVariant storedCodeValue(const QVariant& code) {
  if (code.typeId() != QMetaType::QString) return code;
  return value::storedCode(code.toString());
}

ListRow listRowKind(const QString& a) {
  if (a.toUpper() == QLatin1String("SIFRA")) return ListRow::Heading;
  if (a.isEmpty()) return ListRow::End;
  return ListRow::Data;
}

ListRow listRowStart(StockImport& cx, int row, const QString& shownCode, int nameWidth) {
  const workbook::Cells& s = *cx.sheet;
  cx.show(QString("%1 / %2 - %3").arg(row).arg(shownCode, s.text(row, workbook::col('B')).left(nameWidth)));
  return listRowKind(s.text(row, workbook::col('A')));
}

bool leftOutUnreadable(StockImport& cx, int row, std::initializer_list<char> columns) {
  for (char c : columns)
    if (const QString p = cx.sheet->problem(row, workbook::col(c)); !p.isEmpty()) {
      cx.leftOut.push_back({row, QString(QLatin1Char(c)), cx.sheet->text(row, workbook::col(c)), p, {}});
      return true;
    }
  return false;
}

bool mayOverwrite(StockImport& cx, const std::vector<StoredRow>& existing, const char* question, const char* what) {
  if (existing.empty()) return false;
  const bool allowed = cx.rights.level(QString::fromLatin1(kImportRights)) >= kLevelRewrite;
  if (allowed && cx.question(QString::fromLatin1(question).arg(existing.size()))) return true;
  const QString why = allowed ? QString("%1 postoi i ne e prezapisan").arg(what)
                              : QString("%1 postoi; za prezapisuvanje e potrebna dozvola za promena").arg(what);
  for (const StoredRow& r : existing) cx.leftOut.push_back({r.row, QStringLiteral("A"), r.shownKey, why, {}});
  return false;
}

}  // namespace dx::transfer
