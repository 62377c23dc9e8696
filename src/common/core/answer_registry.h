#pragma once
// Every answer table of the program, under the window that answers with it:
// a list window's pick, an entry window's hand-back when it is left.  The
// areas register their tables when they register their windows, so that the
// tables can be walked as a whole (every window and control they name must
// exist, or be a window still to come).
#include <QString>
#include <functional>
#include <vector>

#include "common/core/answer_table.h"

namespace dx {

struct RegisteredAnswerTable {
  QString window;  // the window that answers with the table ("frmKplan1")
  QString use;     // what it answers ("pick", "exit", ...)
  std::function<AnswerTable()> table;
};

// A second registration of the same window and use replaces the first.
void registerAnswerTable(const QString& window, const QString& use, std::function<AnswerTable()> table);
std::vector<RegisteredAnswerTable> registeredAnswerTables();

}  // namespace dx
