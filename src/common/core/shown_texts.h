#pragma once
// The texts a grid's model shows, each made once while its rows stand: the
// grid's fitter and its painting ask for the same cells in turn, and a
// formatted amount or date is dearer than a look-up.
//
//   mutable ShownTexts shown_{kColumns};
//   data(i, Qt::DisplayRole): return shown_.text(i.row(), i.column(), [&] { return format(i); });
//   at every reset of the rows (and whatever changes a shown row): shown_.clear();
//
// Rows added after the last ones keep the texts of those before them.
#include <QString>
#include <memory>
#include <vector>

namespace dx {

class ShownTexts {
 public:
  explicit ShownTexts(int columns) : columns_(columns) {}

  // The text of the cell, made by `make` the first time it is asked for
  // (the reference stands until the next call).
  template <class Make>
  const QString& text(int row, int column, Make make) {
    if (column < 0 || column >= columns_ || row < 0) {
      spare_ = make();
      return spare_;
    }
    const size_t r = static_cast<size_t>(row);
    if (r >= rows_.size() || !rows_[r]) {
      if (kept_ >= kRows) clear();
      if (r >= rows_.size()) rows_.resize(r + 1);
      rows_[r] = std::make_unique<QString[]>(static_cast<size_t>(columns_));
      ++kept_;
    }
    QString& t = rows_[r][static_cast<size_t>(column)];
    if (t.isNull()) t = make();
    return t;
  }
  void clear() {
    rows_.clear();
    kept_ = 0;
  }

 private:
  // Rows whose texts are kept; past these they are made anew.
  static constexpr qsizetype kRows = 1024;
  int columns_;
  // By row: its texts by column, once one of them has been asked for.
  std::vector<std::unique_ptr<QString[]>> rows_;
  qsizetype kept_ = 0;
  QString spare_;
};

}  // namespace dx
