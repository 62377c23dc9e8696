#pragma once
// Writing many rows of a pay at once: inserts of many rows per statement,
// and a list of statements sent together (one request on a server).  Only
// inside a transaction of the caller.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "common/core/result.h"

namespace dx::payroll::store {

// Inserts `rows` (each one value per column) into `table`, many rows per
// statement.
Result insertRows(const QSqlDatabase& db, const QString& table, const QStringList& columns,
                  const std::vector<QVariantList>& rows, const QString& title = kTitleGreskaZapisuvanje);

// Statements queued and run together, a few thousand per request.
class Batch {
 public:
  explicit Batch(QSqlDatabase db, QString title = kTitleGreskaZapisuvanje);
  Result add(const QString& sql, const QVariantList& params);
  Result flush();

 private:
  struct Item {
    QString sql;
    QVariantList params;
  };
  QSqlDatabase db_;
  QString title_;
  std::vector<Item> items_;
};

}  // namespace dx::payroll::store
