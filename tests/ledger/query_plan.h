#pragma once
// The plan the database makes for a read of the ledger, its steps joined by
// " | ".  A server is asked with the values written into the statement and
// with whole-table scans discouraged: a tiny test table is read whole
// otherwise, whatever index would serve it.  SQLite gives the details of its
// query plan.
#include <gtest/gtest.h>

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include "common/core/db/db.h"
#include "testenv.h"

namespace ledger_test {

inline QString queryPlan(const QSqlDatabase& db, const QString& sql, const QVariantList& params) {
  const auto run = [&db](const QString& text) {
    QSqlQuery q = dx::exec(db, text);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  };
  QStringList steps;
  if (dxtest::onServer()) {
    run("SET enable_seqscan = off");
    QString plain = sql;
    for (const QVariant& v : params) {
      QString lit = v.toString();
      if (v.typeId() == QMetaType::QDate) lit = "DATE '" + v.toDate().toString(Qt::ISODate) + "'";
      else if (v.typeId() == QMetaType::QString) lit = "'" + lit + "'";
      plain.replace(plain.indexOf('?'), 1, lit);
    }
    QSqlQuery q = dx::exec(db, "EXPLAIN " + plain);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
    while (q.next()) steps << q.value(0).toString();
    run("RESET enable_seqscan");
  } else {
    QSqlQuery q = dx::exec(db, "EXPLAIN QUERY PLAN " + sql, params);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
    while (q.next()) steps << q.value(3).toString();
  }
  return steps.join(" | ");
}

}  // namespace ledger_test
