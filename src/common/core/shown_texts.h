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
#include <QHash>
#include <QList>
#include <QString>

namespace dx {

class ShownTexts {
 public:
  explicit ShownTexts(int columns) : columns_(columns) {}

  // The text of the cell, made by `make` the first time it is asked for.
  template <class Make>
  QString text(int row, int column, Make make) {
    if (column < 0 || column >= columns_) return make();
    if (rows_.size() >= kRows) rows_.clear();
    auto it = rows_.find(row);
    if (it == rows_.end()) it = rows_.insert(row, QList<QString>(columns_));
    QString& t = (*it)[column];
    if (t.isNull()) t = make();
    return t;
  }
  void clear() { rows_.clear(); }

 private:
  // Rows whose texts are kept; past these they are made anew.
  static constexpr qsizetype kRows = 1024;
  int columns_;
  QHash<int, QList<QString>> rows_;
};

}  // namespace dx
