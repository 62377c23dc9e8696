#include "transfer/core/workbook_cells.h"

#include "common/core/workbook/workbook.h"

namespace dx::transfer {

namespace {

// One sheet of a workbook the shared reader holds.
class ReaderSheet : public Cells {
 public:
  ReaderSheet(std::shared_ptr<const workbook::Workbook> book, int sheet) : book_(std::move(book)), sheet_(sheet) {}
  QString raw(int row, int column) const override {
    const workbook::Cell& c = book_->cell(sheet_, row, column - 1);
    switch (c.kind) {
      case workbook::CellKind::Text: return c.text;
      case workbook::CellKind::Number: return workbook::numberText(c.number);
      default: return {};
    }
  }
  QString problem(int row, int column) const override {
    return book_->problem(sheet_, row, workbook::columnLetters(column - 1));
  }
  QString dateText(int row, int column) const override {
    const workbook::Cell& c = book_->cell(sheet_, row, column - 1);
    if (c.kind == workbook::CellKind::Number) return book_->dateText(sheet_, row, workbook::columnLetters(column - 1));
    return text(row, column);
  }

 private:
  std::shared_ptr<const workbook::Workbook> book_;
  int sheet_;
};

class ReaderWorkbook : public Workbook {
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

ResultOf<std::shared_ptr<const Workbook>> Workbook::open(const QString& path) {
  ResultOf<workbook::Workbook> r = workbook::Workbook::open(path);
  if (!r) return static_cast<const Result&>(r);
  auto book = std::make_shared<const workbook::Workbook>(std::move(r.value));
  return ResultOf<std::shared_ptr<const Workbook>>::okWith(std::make_shared<ReaderWorkbook>(std::move(book)));
}

}  // namespace dx::transfer
