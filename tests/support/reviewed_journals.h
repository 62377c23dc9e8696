#pragma once
// The journal review of a year asked for a kind as the user types it in the
// review's kind box, read to its end.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

#include "finance/core/journal_review.h"

namespace dxtest {

inline std::vector<dx::finance::ReviewRow> reviewedJournals(const QSqlDatabase& db, const QString& kind, int year) {
  dx::finance::ReviewFilter f;
  f.vid = kind;
  f.od = QDate(year, 1, 1);
  f.doo = QDate(year, 12, 31);
  dx::finance::ReviewList l;
  EXPECT_TRUE(l.open(db, f).isOk());
  while (!l.atEnd()) EXPECT_TRUE(l.fetchMore());
  return l.rows();
}

// The same as "kind/number", one a journal.
inline QStringList reviewedKindsAndNumbers(const QSqlDatabase& db, const QString& kind, int year) {
  QStringList out;
  for (const dx::finance::ReviewRow& r : reviewedJournals(db, kind, year)) out << QString("%1/%2").arg(r.vid).arg(r.broj);
  return out;
}

}  // namespace dxtest
