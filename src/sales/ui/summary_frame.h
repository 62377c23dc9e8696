#pragma once
// The frame of the sales summaries and the procurement lists (per article,
// per group, per customer and place, what to procure): the head of boxes on
// the left with the window's option frames beside it and the buttons
// "prika`i", "pe~ati" and "izlezi" in a column on the right; the grid of the
// listing under them, a foot of totals below.  Each option and "prika`i"
// lists anew with the grid closed meanwhile; "pe~ati" and the grid open
// after a listing.  A window gives its head, its frames, its columns and
// its listing and print.
//
//   FrmProdPoMesto::FrmProdPoMesto(QWidget* parent) : SummaryFrame(parent, "frmProdPoMesto", "...") {
//     addButtons();
//     addGrid({"mesto", ...}, {L, R, ...}, {1900, 1050, ...});
//     layOut(head, {frame1, frame3}, foot);
//     wire({cmdPregled_, optVkPromet_, ...}, Caller::Promeni, kWidthTw, kHeightTw);
//   }
#include <QStringList>
#include <QWidget>
#include <initializer_list>
#include <optional>
#include <vector>

#include "common/core/answer_table.h"

class QAbstractButton;
class QLayout;
class QPushButton;
class QTableView;

namespace dx::sales {

class CellsModel;

class SummaryFrame : public QWidget {
 public:
  QTableView* grid() const { return grid_; }
  // Lists with the boxes as they stand.
  virtual void Prikazi() = 0;

 protected:
  SummaryFrame(QWidget* parent, const QString& name, const QString& title);

  // "pe~ati" and "izlezi" after `show` ("prika`i"), which the frame makes
  // when the window's head has none.
  void addButtons(QPushButton* show = nullptr);
  // The grid of the listing: its titles (as typed), alignments and column
  // widths in twips.
  void addGrid(QStringList titles7, std::vector<Qt::Alignment> aligns, std::vector<int> widthsTw);
  // The head, the option frames at the top beside it, the buttons; the
  // grid; the foot when there is one.
  void layOut(QLayout* head, std::initializer_list<QWidget*> frames, QLayout* foot = nullptr);
  // Each of `triggers` lists anew; "pe~ati" prints; "izlezi" clears the
  // caller code `exitClears` (when given) and closes; the print and the
  // grid closed until a listing; the window centred at its size.
  void wire(std::initializer_list<QAbstractButton*> triggers, std::optional<Caller> exitClears, int widthTw,
            int heightTw);
  // A listing begins: a grid that has the focus gives it to "prika`i".
  void beginListing();
  // A listing to print: "pe~ati" and the grid open.
  void openListing();
  virtual void print() = 0;

  CellsModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  QPushButton *cmdPregled_ = nullptr, *cmdPecati_ = nullptr, *cmdIzlez_ = nullptr;
};

}  // namespace dx::sales
