#pragma once
// The twin of an .xlsx file that keeps its texts in the cells themselves
// (t="inlineStr"), as several spreadsheet exporters write them, where the
// file keeps them in its shared strings: the same sheets and cells, the
// shared strings part and its references left out.
//
//   const QString twin = dxtest::inlineStringTwin(path);   // "<name>-inline.xlsx" beside it
#include <QString>

namespace dxtest {

// The twin's path; empty (and a test failure) when the file cannot be made.
QString inlineStringTwin(const QString& path);

}  // namespace dxtest
