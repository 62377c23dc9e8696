#include "common/core/workbook/workbook_cells.h"

#include "common/core/workbook/workbook.h"

namespace dx::workbook {

namespace {

// One sheet of a workbook the shared reader holds, kept alive with it.
class ReaderSheet : public SheetOfWorkbook {
 public:
  ReaderSheet(std::shared_ptr<const workbook::Workbook> book, int sheet)
      : SheetOfWorkbook(*book, sheet), book_(std::move(book)) {}

 private:
  std::shared_ptr<const workbook::Workbook> book_;
};

class ReaderWorkbook : public SheetBook {
 public:
  explicit ReaderWorkbook(std::shared_ptr<const workbook::Workbook> book) : book_(std::move(book)) {}
  QStringList sheetNames() const override { return book_->sheetNames(); }
  std::shared_ptr<const Cells> sheet(const QString& name) const override {
    const int i = book_->sheetIndex(name);
    if (i < 0) return nullptr;
    return std::make_shared<ReaderSheet>(book_, i);
  }

 private:
  std::shared_ptr<const workbook::Workbook> book_;
};

}  // namespace

QString SheetOfWorkbook::raw(int row, int column) const {
  const workbook::Cell& c = book_.cell(sheet_, row, column - 1);
  switch (c.kind) {
    case workbook::CellKind::Text: return c.text;
    case workbook::CellKind::Number: return workbook::numberText(c.number);
    default: return {};
  }
}

QString SheetOfWorkbook::problem(int row, int column) const {
  return book_.problem(sheet_, row, workbook::columnLetters(column - 1));
}

QString SheetOfWorkbook::dateText(int row, int column) const {
  const workbook::Cell& c = book_.cell(sheet_, row, column - 1);
  if (c.kind == workbook::CellKind::Number) return book_.dateText(sheet_, row, workbook::columnLetters(column - 1));
  return text(row, column);
}

bool SheetOfWorkbook::isNumber(int row, int column) const {
  return book_.cell(sheet_, row, column - 1).kind == workbook::CellKind::Number;
}

QString SheetOfWorkbook::name() const { return book_.sheetNames().value(sheet_); }

ResultOf<std::shared_ptr<const SheetBook>> SheetBook::open(const QString& path) {
  ResultOf<workbook::Workbook> r = workbook::Workbook::open(path);
  if (!r) return static_cast<const Result&>(r);
  auto book = std::make_shared<const workbook::Workbook>(std::move(r.value));
  return ResultOf<std::shared_ptr<const SheetBook>>::okWith(std::make_shared<ReaderWorkbook>(std::move(book)));
}

}  // namespace dx::workbook
