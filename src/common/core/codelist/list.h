#pragma once
// What a list window of a code list does, apart from its widgets: the query
// for the chosen order and filter (typed text only as bound values), the
// starting letters it keeps, and the settings of its printout (sort field and
// selection formula, with typed text only as a quoted literal).
#include <QString>
#include <QVariantList>
#include <map>
#include <optional>

#include "common/core/codelist/definition.h"
#include "common/core/report/launch.h"

namespace dx::codelist {

// A listing: the rows of `table` that `where` selects (a condition with ?
// marks for `params`; empty: every row), in the order of `orderBy` (a
// column, ties in stored order; empty: stored order).
struct ListQuery {
  QString table;
  QString where;
  QVariantList params;
  QString orderBy;
  QString thenBy = {};  // the rows of one value of orderBy by this column (then by identity)
};

// The report launch of a list's printout.
struct PrintRequest {
  QString templatePath;  // as the window names it ("j:\sifrarnici\crKplan.rpt")
  QString windowTitle;   // the company database's file name
  QString dataFile0;     // the company database
  QString sortField;     // empty: the template's own order
  QStringList moreSortFields;  // after sortField, in their order
  QString formula;       // empty: every row
};

// A text as a quoted literal of the report's formulas: in single quotes,
// each single quote doubled.
QString formulaLiteral(const QString& text);
// "{T.c} like '<pattern>'" (or without the blank); typed text goes into the
// pattern through report::likeLiteral.
QString likeFormula(const QString& field, const QString& pattern, bool blank);
// The SQL condition "the first n characters of `column` equal `letters`, as
// the database compares text", n the length of the letters.  The letters are
// bound values, never read as a pattern.  It also bounds the column from
// below and above, so that an index of the column finds the rows; a number
// column (`textColumn` false) is compared as its text alone.  Only `where`
// and `params` of the result are set.
ListQuery startsWithCondition(const QString& column, const QString& letters, bool textColumn = true);
// The same in a report's formula: the first `length` characters of `field`
// equal those of the parameter column (which holds the letters).
QString startsWithFormula(const QString& field, int length, const QString& parameterField);
// A text matched literally by SQL LIKE with '\' as the escape character.
QString escapeLike(const QString& text);

class ListLogic {
 public:
  explicit ListLogic(const ListDef& def);

  const ListDef& def() const { return def_; }
  int order() const { return order_; }
  int filter() const { return filter_; }
  const ListOrder& currentOrder() const { return def_.orders.at(order_); }
  // A list without filters lists every row.
  const ListFilter& currentFilter() const {
    static const ListFilter all{.option = {}, .caption = {}, .kind = FilterKind::All};
    return def_.filters.empty() ? all : def_.filters.at(filter_);
  }
  void select(int order, int filter);

  // The first listing of the window (asking first where the list asks on
  // opening).
  ListQuery openingQuery();
  // The listing for the selected options; a letters filter asks for its
  // letters first (an empty answer or Cancel lists every row), a number
  // filter for its number.
  ListQuery PrikaziRedosled();
  // The listing for the selected options and the letters kept, without asking.
  ListQuery query() const;
  // The listing shown last.
  const ListQuery& shown() const { return shown_; }
  // The letters kept for the selected filter (and order); nullopt before
  // the filter was used.
  std::optional<QString> letters() const;
  void setLetters(const QString& letters);

  PrintRequest printRequest() const;
 private:
  PrintRequest printRequestOfFilter() const;

 public:
  // The printout as a report launch: the request, on the company database,
  // with the parameter row written (only its company).  `report` chooses one
  // of the list's several reports (its template, data files and title).
  report::Launch printLaunch(int report = -1) const;

 private:
  bool likeBlank() const;
  EmptyLetters emptyLetters() const;
  // A number filter's kept text as its code; nullopt when it is no number.
  std::optional<qint64> numberKept() const;
  bool numberInRange(qint64 n) const;
  int lettersKey() const;
  QString filterColumn() const;
  QString filterFormulaField() const;
  QString lettersPrompt() const;
  // The column the listing is ordered by, and the print's sort fields,
  // under the chosen order and filter.
  QString orderColumn() const;
  QString thenColumn() const;
  QStringList sortFields() const;

  const ListDef& def_;
  int order_ = 0;
  int filter_ = 0;
  std::map<int, QString> letters_;
  QString lastTyped_;  // the starting letters asked last, for lettersInTekst1
  ListQuery shown_;
};

}  // namespace dx::codelist
