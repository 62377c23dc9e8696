#pragma once
// A list's answer table written as rows: one row per asking window and box,
// the key into one box, the name into a control, a third column into a
// further box and the control that gets the focus after.  The columns are
// the list's, named once for all its rows.
//
//   return answerRows({{Caller::Opsto, 2, "frmDelEdinici", "txtMesto", "lblImeOpstina"},
//                      {Caller::Opsto, 4, "frmKadrova", "txtPtt", "lblOpstina", "txtTelefon"}},
//                     {.key = "opsKluc", .name = "opsNaziv", .askerOnly = true});
#include <cstdint>
#include <initializer_list>

#include "common/core/answer_table.h"

namespace dx::codelist {

struct AnswerRow {
  Caller caller;
  std::uint8_t value;
  const char* window;
  const char* keyBox;
  const char* nameControl = "";  // "": the name goes nowhere
  const char* focus = "";        // "": the focus stays
  const char* extraBox = "";     // "": no third column
};

// What the rows write: the key column, the name column and the third
// column; and whether each entry answers only the window that asked
// (PickAnswer::askerOnly).
struct AnswerColumns {
  const char* key;
  const char* name = "";
  const char* extra = "";
  bool askerOnly = false;
};

AnswerTable answerRows(std::initializer_list<AnswerRow> rows, const AnswerColumns& columns);

}  // namespace dx::codelist
