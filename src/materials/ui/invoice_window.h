#pragma once
// The frame of the invoice windows that issue a document line by line, each
// line stored the moment it is confirmed: the goods invoice (frmFaktMat), the
// warehouse issue (frmFakturaMag) and the service document (frmUslugi).  It
// stands on the ground of the stock documents' entry windows
// (materials/ui/entry_window.h: the rows of controls by name, the grid of
// the document's lines, the questions to the lists under the window's caller
// code, the four line buttons, the article box's "0" and its named check, a
// date in a locked month, a line's delete, the document emptied and the
// review) and holds what the invoices do alike beyond it: the pick of a
// line, the state table, the date left (a date, not in a locked month), the
// checks of a line's boxes with their closing warning, the save of the
// document under the rules as they stand, the delete of the picked line with
// its messages and the window's closing.  The outlet sale
// (frmUgoProdazba), whose writer writes its rows itself, takes the stock's
// frame below the class and the texts of the line's checks
// (materials/core/doc_texts.h).
//
// A window is an InvoiceWindowDef (its caller code and where a document
// whose lines are all deleted sends the focus), its tables of controls, and
// the steps only its document takes: its state machine, the head's
// look-ups, the line's arithmetic, the totals, the prints and the posting.
//
//   class FrmUslugi : public materials::InvoiceWindow {
//    public:
//     explicit FrmUslugi(QWidget* parent = nullptr) : FrmUslugi(std::make_shared<ServiceRules>(), parent) {}
//    private:
//     FrmUslugi(std::shared_ptr<ServiceRules> r, QWidget* parent)
//         : InvoiceWindow(kDef, serviceDocumentDef(r), parent), rules_(std::move(r)) { ... }
//     void takeRules() override { rules_->rights = firma().DozvoliKorisnik; }
//     void lineDeleted() override { state_.deleted(highestLine()); }
//     ...
//   };
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <map>
#include <span>
#include <vector>

#include "common/core/doc/document.h"
#include "common/core/doc/lines_model.h"
#include "common/core/messages.h"
#include "common/core/result.h"
#include "common/core/window_states.h"
#include "common/ui/windows.h"
#include "materials/core/doc_texts.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/doc_head.h"
#include "materials/ui/entry_window.h"

class QBoxLayout;
class QCloseEvent;
class QGridLayout;
class QGroupBox;
class QRadioButton;

namespace dx::doc {
class ChangeNotice;
}

namespace dx::materials {

struct InvoiceWindowDef {
  head::Ask ask;  // the caller code its questions to the lists carry
  // Where the delete of the document's last line sends the focus.
  const char* firstBox = "txtSifMag";
};

class InvoiceWindow : public EntryWindow {
  Q_OBJECT
 public:
  // The document as the window holds it.
  const doc::Document& document() const { return doc_; }

 protected:
  InvoiceWindow(const InvoiceWindowDef& def, doc::DocumentDef documentDef, QWidget* parent);

  void closeEvent(QCloseEvent* e) override;

  // ---- the controls
  // The grid "DbGrid1" of the document's lines in `columns`, under what `v`
  // holds; a double click picks a line.
  void placeLinesGrid(QBoxLayout* v, std::vector<doc::GridColumn> columns);
  // A line picked in the grid for change or deletion: when the state takes
  // the pick (mayPick), the line in the boxes (showPicked), the state shown,
  // the focus to the article box.
  void pickLine(int line);
  virtual bool mayPick() = 0;
  virtual void showPicked(int line) = 0;
  // After a read again (the notice's `shown`): the line that was being
  // changed (`changing`) picked again as it is stored now, or the line
  // boxes emptied when it is gone (followPickedLine).
  void followPicked(bool changing);
  // A box's text as stored (7-bit for the boxes in the display font).
  QString txt(const char* name) const;

  // ---- the state table (of the windows whose state machine keeps none)
  // `control` enabled while `on` holds.
  static void enableIf(StateDef& d, const char* control, std::function<bool()> on);
  // The table's one state, bound to the window's controls.
  void defineStates(StateDef d);
  // The table applied, the exit's caption, and the number of the next line
  // in its box unless a line is being changed.
  void showState(const QString& exitCaption, bool changing, qint64 nextStavka);

  // ---- the head
  // The date is left: a date, and not in a month closed for posting (the
  // box emptied, the focus to the store).
  void leaveDate();

  // ---- the line
  // The checks of a line's boxes before it is written: each failed one is
  // said at once under its title (failLine), the line then invalid; at
  // their end (lineFailed) a line found invalid gets the closing warning
  // and the focus goes to the box of the last failed check that names one,
  // else to `focusElse`.
  void startLineChecks();
  void failLine(const QString& text, const char* title, const char* focus = nullptr,
                MsgIcon icon = MsgIcon::Critical);
  bool lineFailed(const char* focusElse = nullptr);
  // The highest line number of the document; 0 without lines.
  qint64 highestLine() const { return EntryWindow::highestLine(doc_); }

  // ---- the buttons
  // The model's save under the rules as they stand now (takeRules); a
  // failure leaves the document as stored.
  Result saveDocument();
  virtual void takeRules() = 0;
  // "izbri{i": the question, the picked line deleted and the success told;
  // then the window's state (lineDeleted), totals and line boxes, and the
  // document's end told with the focus to its first box, or the window's
  // next line (toNextLine).
  void deleteLine() override;
  // Whether the delete may start (its refusal said); true by default.
  virtual bool mayDelete() { return true; }
  virtual void lineDeleted() = 0;
  virtual void toNextLine() = 0;
  virtual void showTotals() = 0;
  virtual void clearForm1() = 0;
  virtual void applyState() = 0;

  const InvoiceWindowDef& def_;
  doc::Document doc_;
  doc::ChangeNotice* changes_ = nullptr;
  WindowStates states_{"cmdIzlez"};
  qint64 pickedStavka_ = 0;  // the line picked in the grid
  bool lineValid_ = false;   // the line's boxes as checked last

 private:
  const char* lineFocus_ = nullptr;
};

// The frame "koli~ina na zaliha:" of the stock a line is tested against: up
// to the document's date ("optDatum", checked) or all of it ("optDenes").
struct StockDateFrame {
  QGroupBox* frame;
  QRadioButton* upToDate;
  QRadioButton* unlimited;
};
StockDateFrame stockDateFrame(QWidget* parent, const char* name);

}  // namespace dx::materials
