#pragma once
// The grid of a document's lines: one row per line in the document's order,
// the columns a window names, each value shown by its column type's codec
// ("##,##0.00" for money, "dd-mm-yyyy" for dates; another format or a
// pattern where the window gives one).  Texts stay as stored (7-bit); the view's delegate shows them
// in the display font.  The shown texts of the stored columns are made once
// while the lines stand (any change of the document's lines or head makes
// them anew).
//
//   LinesModel grid(doc, {{" #", "nalStavka"},
//                         {"konto", "nalKonto"},
//                         {"        dol`i", "nalDolzi"},
//                         {"del.partner ime", {}, {}, {}, [&](const Line& l) { return partnerName(l); }}});
//   view->setModel(&grid);
//   int line = grid.lineAt(view->currentIndex());   // index into doc
#include <QAbstractTableModel>
#include <optional>
#include <vector>

#include "common/core/doc/document.h"
#include "common/core/db/schema.h"
#include "common/core/shown_texts.h"
#include "common/core/value.h"

namespace dx::doc {

struct GridColumn {
  QString caption;  // 7-bit, shown in the display font
  QString column;   // a column of the line or of the head
  // The number pattern ("0", "##,##0.000"); empty: by the column's type.
  QString pattern;
  // The stored type of the value; none: the table's declared type.
  std::optional<schema::ColType> type;
  // A computed cell (a name looked up, an amount times a quantity), in
  // stored form.
  std::function<QVariant(const Line&)> value;
  int widthTw = 0;  // the column's width in twips; 0: the view's default
  value::Format format = value::Format::Default;  // used when no pattern is given
  // A code shown as its box shows it, never in the display font (an
  // article's code typed in Latin letters; common/core/cyrillic.h asTyped).
  bool asTyped = false;
};

class LinesModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  LinesModel(Document& doc, std::vector<GridColumn> columns, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  // Display: the shown text; Edit: the stored value; alignment: numbers right.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // The roles a view asks for together, the cell found once.
  void multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The document line of a grid row; -1 for none.
  int lineAt(const QModelIndex& index) const;
  const std::vector<GridColumn>& columns() const { return columns_; }
  // The shown text of a stored value of `type` (see GridColumn).
  static QString shown(const QVariant& stored, schema::ColType type, const QString& pattern = {},
                       value::Format format = value::Format::Default);

 private:
  schema::ColType typeOf(const GridColumn& c) const;

  Document& doc_;
  std::vector<GridColumn> columns_;
  // Each column's type, place in the lines and head name, resolved once.
  struct Resolved {
    schema::ColType type;
    int slot = -1;
    QString headName;
  };
  std::vector<Resolved> resolved_;
  // The shown texts of the stored columns, made once while the lines stand
  // (the grid's fitter and its painting ask for the same cells); a computed
  // cell is made each time, its sources being the window's.
  mutable ShownTexts texts_;
  // The head values a line without its own shows, as they stood when the
  // texts were made.
  std::vector<QVariant> heads_;
  std::vector<QVariant> headsNow() const;
  void forgetTexts();
};

}  // namespace dx::doc
