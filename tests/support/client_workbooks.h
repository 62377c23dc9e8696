#pragma once
// The client workbooks the tests take over as the bookkeepers' programs
// write them: the source of their sheets and typed cells
// (tests/transfer/workbooks/primeri.txt), the workbooks LibreOffice Calc
// and gnumeric saved of it there (scripts/client_workbooks.py made them;
// they are committed), and a twin written here of the same source with
// libxlsxwriter.
//
//   const ClientSource& src = clientSource();
//   for (const QString& path : clientWorkbooks()) ...      //
//   ".../gnumeric/primeri.xls" const QString twin =
//   clientTwin(dir.filePath("primeri.xlsx"));
#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

namespace dxtest {

struct SourceCell {
  enum class Kind { Empty, Text, Number, Date };
  Kind kind = Kind::Empty;
  QString text;       // Text
  double number = 0;  // Number
  QDate date;         // Date
  QString formula;    // the formula that gives the value, without its "="; empty
                      // for a value typed
};

struct SourceSheet {
  QString name;
  std::map<int, std::vector<SourceCell>> rows;        // by row from 1, the cells from column A
  const SourceCell &cell(int row, int column) const;  // column from 0; an empty cell where none
  int lastRow() const { return rows.empty() ? 0 : rows.rbegin()->first; }
};

struct ClientSource {
  std::vector<SourceSheet> sheets;
  std::vector<std::pair<QString, QString>> names;  // the text constants the user named
  const SourceSheet *sheet(const QString &name) const;
};

// The source, read once (a test failure when it does not read).
const ClientSource &clientSource();
// The workbooks the programs saved of it: each program's .xlsx, .xls, .ods.
QStringList clientWorkbooks();
// The twin written at `path` (an .xlsx); empty (and a test failure) when
// it cannot be written.
QString clientTwin(const QString &path);

}  // namespace dxtest
