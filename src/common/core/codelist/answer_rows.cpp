#include "common/core/codelist/answer_rows.h"

namespace dx::codelist {

AnswerTable answerRows(std::initializer_list<AnswerRow> rows, const AnswerColumns& columns) {
  AnswerTable t;
  t.entries.reserve(rows.size());
  for (const AnswerRow& r : rows) {
    PickAnswer a{.caller = r.caller, .value = r.value, .window = r.window};
    a.writes.push_back(into(r.keyBox, columns.key));
    if (*r.nameControl) a.writes.push_back(into(r.nameControl, columns.name));
    if (*r.extraBox) a.writes.push_back(into(r.extraBox, columns.extra));
    a.focus = r.focus;
    a.askerOnly = columns.askerOnly;
    t.entries.push_back(std::move(a));
  }
  return t;
}

}  // namespace dx::codelist
