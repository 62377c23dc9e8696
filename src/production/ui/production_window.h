#pragma once
// The frame of production's windows over its own tables (bills of
// materials, work orders) and of their reviews.
//
// ProductionWindow: the window's controls laid out from tables of controls
// (materials/ui/doc_controls.h) and found by name, their texts, and the
// lists it asks let go of as it closes (PovikuvacProizvodstvo back to 0).
//
// LinesWindow: the entry window of a document whose every line is written
// as it is saved, changed ("promeni") or deleted ("izbri{i") from the grid:
// its mode, the picked line, the switches of its buttons in one state of
// the window's table, the exit caption ("zavr{i" while lines are entered),
// the write of a line undone when it fails, the delete of the picked line.
//
// ListReview: a review of such documents: the list the filter shows, the
// lines of the row picked in it under their caption, the buttons below.
//
//   class FrmNormativi : public LinesWindow {
//    public:
//     FrmNormativi(QWidget* parent) : LinesWindow("frmNormativi", "Normativi", parent) {
//       Controls made;
//       QVBoxLayout* v = layOut(kBomHead, kBomLine, bill_, columns, 1, made);
//       addControls(v, kBomButtons, made);
//       take(std::move(made));
//       setStates(d);  // its controls' conditions over mode_, headOpen_, saveOn_, changeOn_
//     }
//     void pickLine(int line) override;  // pickIn(bill_, line), then the line's boxes
//    protected:
//     void clearLine() override;
//     void startOver() override;         // LinesWindow::startOver(), then its boxes
//   };
#include <QString>
#include <QWidget>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "common/core/result.h"
#include "common/core/window_states.h"
#include "common/ui/windows.h"
#include "materials/ui/doc_controls.h"
#include "production/core/articles.h"
#include "production/core/sql_grid.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace dx::doc {
class Document;
class LinesModel;
struct GridColumn;
}  // namespace dx::doc

namespace dx::production {

class ProductionWindow : public QWidget {
  Q_OBJECT
 public:
  ~ProductionWindow() override;

 protected:
  ProductionWindow(const char* name, const char* title, QWidget* parent);

  // The controls of `table` in a grid of their own, added to `v`.
  void addControls(QVBoxLayout* v, std::span<const materials::controls::Control> table,
                   materials::controls::Controls& made);
  // The controls made, kept by name.
  void take(materials::controls::Controls&& made);

  QLineEdit* box(const char* n) const { return boxes_.at(n); }
  QString txt(const char* n) const;
  void put(const char* n, const QString& t);
  // The names of the article in `codeBox`; nullopt for an article not in
  // the list, which is asked under `pick` (0: asks nothing), or for a
  // failed read (reported).
  std::optional<ArticleNames> articleIn(const char* codeBox, std::uint8_t pick);

  std::map<QString, QLineEdit*> boxes_;
  std::map<QString, QLabel*> labels_;
  std::map<QString, QPushButton*> buttons_;
};

class LinesWindow : public ProductionWindow, public SessionWindow {
  Q_OBJECT
 public:
  // No document open yet; lines added; a picked line shown for "promeni".
  enum class Mode { Empty, Adding, Changing };

  bool hasUnsavedEntry() const override { return false; }  // every line is written when saved
  Mode mode() const { return mode_; }
  QTableView* grid() const { return grid_; }

  // A double click on line `line` of the grid.
  virtual void pickLine(int line) = 0;
  // "zavr{i" while lines are entered starts over for the next document;
  // "izlezi" closes the window.
  void exitPressed();

 protected:
  using ProductionWindow::ProductionWindow;

  // The line's boxes emptied for a new line.
  virtual void clearLine() = 0;
  // The window as it opens, for the next document: here no document, the
  // head open, nothing entered; the window empties its boxes.
  virtual void startOver();
  // The first box of a line entered while lines are added: the line's boxes
  // emptied, the head closed, "promeni" closed, the exit "zavr{i", the
  // number of the next line of `d` shown.
  void startLine(const doc::Document& d);
  // The article of `codeBox` looked up: its name into `nameBox`, its second
  // name under the line (lblImeArtikal), its unit into txtEdm.  An article
  // not in the list asks the list under `pick` (0: asks nothing) and gives
  // false, as does a failed read (reported).
  bool lookUpArticle(const char* codeBox, const char* nameBox, std::uint8_t pick);

  // The window's layout from the top: the head's controls, the line's, the
  // grid of the lines of `d` over `columns`; what follows is added to it.
  QVBoxLayout* layOut(std::span<const materials::controls::Control> head,
                      std::span<const materials::controls::Control> line, doc::Document& d,
                      std::vector<doc::GridColumn> columns, int stretch, materials::controls::Controls& made);
  void addLinesGrid(QVBoxLayout* v, doc::Document& d, std::vector<doc::GridColumn> columns, int stretch);
  // Line `line` of `d` picked for "promeni" (its number in the line box);
  // false while no document is open or for a line it does not hold.
  bool pickIn(const doc::Document& d, int line);

  // The window's one state: each control enabled while its condition holds.
  void setStates(StateDef d);
  // The state applied, the exit caption with it.
  void applyState();
  // The document written as it stands: a failed write is reported and the
  // document goes back to what is stored.
  Result write(doc::Document& d);
  // "izbri{i" of the picked line (`mode_` back to adding): asked, the line
  // deleted and the document written ("Uspesno izbrisana stavka"); false
  // when the answer was no.
  bool deletePicked(doc::Document& d);
  // After a delete ("promeni" closed): true while `d` has lines; else the
  // user reads `allDeleted` under `title` and the head opens on line 1.
  bool linesLeft(const doc::Document& d, const char* allDeleted, const char* title);

  doc::LinesModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  WindowStates states_{"cmdIzlez"};
  Mode mode_ = Mode::Empty;
  bool headOpen_ = true;  // the head's boxes open
  bool entering_ = false;  // the exit button reads "zavr{i"
  bool saveOn_ = false;
  bool changeOn_ = false;
  qint64 picked_ = 0;
};

class ListReview : public ProductionWindow {
  Q_OBJECT
 public:
  int listed() const { return listed_; }

 protected:
  using ProductionWindow::ProductionWindow;

  // The list over `list` (under its caption lblDbGrid1 when `captioned`),
  // then the lines over `lines` under their caption, added to `v`.
  void addGrids(QVBoxLayout* v, std::vector<SqlGridColumn> list, std::vector<SqlGridColumn> lines, bool captioned);
  // The list's current row, its first when none.
  int currentRow() const;

  QTableView* list_ = nullptr;
  QTableView* lines_ = nullptr;
  QLabel* listCaption_ = nullptr;
  QLabel* linesCaption_ = nullptr;
  SqlGridModel* listModel_ = nullptr;
  SqlGridModel* linesModel_ = nullptr;
  int listed_ = 0;
};

}  // namespace dx::production
