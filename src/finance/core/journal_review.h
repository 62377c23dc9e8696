#pragma once
// The journal review: the journals whose lines are dated within a period
// (optionally of one kind), one row per kind, number and date with its
// totals, read a page at a time by key; and the report parameters of its
// five prints.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/report/naslov.h"
#include "common/core/value.h"
#include "common/core/db/paged_read.h"

namespace dx::finance {

struct ReviewFilter {
  QString vid = QStringLiteral(" ");  // a single blank (or empty): every kind
  QDate od;
  QDate doo;
  bool byDate = false;  // order by date (else by kind)
  // The kind asked for as kinds are stored: without its trailing blanks
  // ("ZAV  " typed is the kind "ZAV"), its leading ones kept (" PS").
  QString kind() const { return value::withoutTrailingBlanks(vid); }
  bool allKinds() const { return kind().isEmpty(); }
};

struct ReviewRow {
  QString vid;
  qint64 broj = 0;
  QDate datum;
  Money vkDolzi;
  Money vkPobaruva;
  Money saldo() const { return vkDolzi - vkPobaruva; }
};

// The journal list, read in pages.  A journal whose lines carry two dates
// is two rows.  Rows come in the order of (kind, number, date), or (date,
// kind, number) when ordered by date, each page read after the last row of
// the one before through the journal table's covering indexes.
class ReviewList : public PagedRead<ReviewRow, ReviewFilter, 100> {
 public:
  bool fetchMore(Result* error = nullptr) override;
  // Counts every row of the listing (one read of the period).
  ResultOf<int> countAll() const;

 private:
  QString selectSql(bool after, QVariantList* params) const;
};

// Prints of the review.
enum class ReviewPrint { Pregled, Otvoreni, JedenNalog, Grupirani, Zbiren };

struct OpenedJournal {
  QString vid;
  qint64 broj = 0;
  QDate datum;
};

// What a print writes into the parameter row: the period, the kind and
// number, the summary business unit.  The list prints carry the kind box
// (not the kind of the journal opened last); the one-journal print the
// opened journal.
report::Params reviewNaslov(ReviewPrint print, const ReviewFilter& filter, const std::optional<OpenedJournal>& opened,
                            int summaryUnit);
// The selection formula of a print; a typed kind is written as a quoted
// literal that its content cannot end.
QString reviewFormula(ReviewPrint print, const ReviewFilter& filter, int summaryUnit);
// A text as a string literal of the report formula.
QString formulaLiteral(const QString& text);

}  // namespace dx::finance
