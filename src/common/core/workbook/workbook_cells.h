#pragma once
// A client's workbook opened for the imports: its sheet names and each
// sheet's cells, read through the shared workbook reader.
//
//   ResultOf<std::shared_ptr<const SheetBook>> w = SheetBook::open(path);
//   if (!reportResult(w)) return;
//   std::shared_ptr<const Cells> s = w.value->sheet("List1");   // nullptr: no such sheet
#include <QString>
#include <QStringList>
#include <memory>

#include "common/core/result.h"
#include "common/core/workbook/cells.h"

namespace dx::workbook {

class Workbook;

// A sheet of a workbook the shared reader holds, as cells; the workbook
// must outlive it.
class SheetOfWorkbook : public Cells {
 public:
  SheetOfWorkbook(const Workbook& book, int sheet) : book_(book), sheet_(sheet) {}
  QString raw(int row, int column) const override;
  QString problem(int row, int column) const override;
  QString dateText(int row, int column) const override;
  bool isNumber(int row, int column) const override;
  QString name() const override;

 private:
  const Workbook& book_;
  int sheet_;
};

class SheetBook {
 public:
  virtual ~SheetBook() = default;
  // Opens the workbook at `path` (.xls, .xlsx, .ods); refused with a
  // message when it is missing or no workbook.
  static ResultOf<std::shared_ptr<const SheetBook>> open(const QString& path);
  virtual QStringList sheetNames() const = 0;
  virtual std::shared_ptr<const Cells> sheet(const QString& name) const = 0;
};

}  // namespace dx::workbook
