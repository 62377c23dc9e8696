#pragma once
// A code list's table cursor as a navigator's cursor.
#include "common/core/codelist/table_cursor.h"
#include "common/core/navigator.h"

namespace dx::codelist {

class CursorRecords : public RecordCursor {
 public:
  explicit CursorRecords(TableCursor& rows) : rows_(rows) {}

  bool isEmpty() const override { return rows_.isEmpty(); }
  Place place() const override {
    switch (rows_.place()) {
      case TableCursor::Place::BeforeFirst: return Place::BeforeFirst;
      case TableCursor::Place::OnRow: return Place::OnRow;
      case TableCursor::Place::PastLast: return Place::PastLast;
    }
    return Place::BeforeFirst;
  }
  bool onFirstRow() const override { return rows_.onFirstRow(); }
  bool onLastRow() const override { return rows_.onLastRow(); }
  void toFirst() override { rows_.toFirst(); }
  void toLast() override { rows_.toLast(); }
  void toBeforeFirst() override { rows_.toBeforeFirst(); }
  void toPastLast() override { rows_.toPastLast(); }
  void toNext() override { rows_.toNext(); }
  void toPrevious() override { rows_.toPrevious(); }
  // One read each (the table's emptiness is not asked first).
  bool toFirstRow() override { return rows_.toFirst(); }
  bool toLastRow() override { return rows_.toLast(); }
  bool toFollowingRow() override { return step(rows_.peekNext()); }
  bool toPrecedingRow() override { return step(rows_.peekPrevious()); }

 private:
  bool step(const std::optional<Row>& row) {
    if (!row) return false;
    rows_.moveTo(*row);
    return true;
  }

  TableCursor& rows_;
};

}  // namespace dx::codelist
