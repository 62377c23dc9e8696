#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "common/core/doc/document.h"
#include "common/core/doc/lines_model.h"
#include "common/core/key_sets.h"
#include "common/core/money.h"
#include "common/core/numbering.h"
#include "common/core/result.h"
#include "common/ui/widgets/datebox.h"
#include "common/ui/windows.h"
#include "materials/core/article_names.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/doc_head.h"

class QBoxLayout;
class QCloseEvent;
class QGridLayout;
class QVBoxLayout;

namespace dx::doc {
class ChangeNotice;
}

namespace dx::materials {

struct DocKey;

// The checks of a stock document's entry that windows not standing on the
// ground below (frmUgoProdazba) share with it.
//
// The date `d` in a month closed for posting: told, `date` emptied and the
// focus to `next`; false for an open month.
bool dateLocked(const QDate& d, QLineEdit* date, QWidget* next);
// Without the article's name in `name` it says so and the focus goes back to
// `article`; false then.
bool articleNamed(const QWidget* name, QWidget* article);
// An empty article box becomes "0".
void articleBlankToZero(QLineEdit* article);

// The ground every entry window of a stock document stands on: the
// receipts (materials/ui/receipt_window.h), the warehouse receipt
// (frmPriemMag), the shop's levelling (frmNivelacija) and the invoices
// (materials/ui/invoice_window.h).  It holds the controls made from the
// window's tables by name, the key rules of its boxes, the buttons that ask
// a list, the caller code those questions carry (let go of when the window
// closes, unless the window keeps its own rule for it), the grid of the
// document's lines, the four line buttons, the delete of a line and the
// message of a document emptied.
class EntryWindow : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  ~EntryWindow() override;

 protected:
  // What becomes of the window's caller code when it closes.
  enum class CallerOnClose {
    Reset,         // back to 0: no list answers it any more
    WindowsOwn,    // left as the window's own steps set it
  };
  EntryWindow(head::Ask ask, QWidget* parent, CallerOnClose callerOnClose = CallerOnClose::Reset);

  void closeEvent(QCloseEvent* e) override;
  // The window's caller code back to 0: no list answers it any more.
  void resetCaller();

  // The controls of `table` in a grid of their own, under those before it
  // in `v`.
  QGridLayout* placeRow(QBoxLayout* v, std::span<const controls::Control> table, controls::Controls& made);
  // Takes the controls made from the window's tables.
  void takeControls(controls::Controls& made);
  QLineEdit* box(const char* name) const;
  DateBox* dateBox(const char* name) const;
  // A box's text as stored (7-bit for the boxes in the display font).
  QString val(const char* name) const;
  void put(const char* name, const QString& v);
  // The number in a box; one that is none is told, the focus kept on it.
  std::optional<double> number(const char* name);
  std::optional<Money> amount(const char* name);
  // A box of digits, or of an amount (a comma typed is its point), from
  // which Enter moves to `next`.
  void digitsThen(const char* name, QWidget* next);
  void amountThen(const char* name, QWidget* next, const char* allowed = kSetAmount);
  // The key's test (head::keyComplete) on the store, kind and number boxes.
  bool keyBoxesComplete(const head::KeyCheck& c);
  // The Enter order of a stock document's key: store and kind, boxes of
  // digits, to the number.
  void wireKeyKeys();
  // The Enter order of a stock document's head: the key's (wireKeyKeys),
  // the number to the date, the partner to his document and on to its date.
  void wireHeadKeys();
  // A question to `list` under the window's caller code.
  void askList(const char* list);
  // A new document's number (none of its store's lines carry it) that
  // another store's document of the kind carries (numberOfAnotherStore of
  // `book`): told, and the next number of the kind (`next`) put in the
  // number box; true when the number was replaced.
  bool giveWayToNextOfKind(const DocKey& key, const std::function<ResultOf<QString>()>& next,
                           numbering::Book book = numbering::Book::Stock);
  // A button that asks `list` for the box beside it.
  void asksList(const char* button, const char* list);
  // Shows the named window as opened by this one: the caller code set.
  void showAsCaller(const char* window);
  // The review of the documents, the focus in its store box.
  static void showReview(const char* review);
  // A button that opens the named window so.
  void opensAsCaller(const char* button, const char* window);
  // The grid of `doc`'s lines in `columns`, placed under what `v` holds;
  // `picked` gets the line a double click picks.
  void placeLines(QBoxLayout* v, doc::Document& doc, std::vector<doc::GridColumn> columns,
                  std::function<void(int line)> picked = {});
  // The names of the articles in `column` of `doc`'s lines read and shown
  // in the grid's third column, the columns as wide as what they now show.
  void showArticleNames(const doc::Document& doc, const char* column);

  // The four buttons every such window has: a line's save "cmdZapisi",
  // change "cmdSnimi" and delete "cmdBrisi", and the exit "cmdIzlez".
  void wireLineButtons();
  virtual void saveLine() = 0;
  virtual void changeLine() = 0;
  virtual void deleteLine() = 0;
  virtual void exitPressed() = 0;

  // The document's date `d` in a month closed for posting: told, the date
  // box emptied and the focus to the store; false for an open month.
  bool dateLocked(const QDate& d);

  // The article box's entry rules, run by the box's entry.
  virtual void enterArticle() = 0;
  // An empty article box becomes "0"; when left empty too
  // (articleZeroWhenLeftEmpty).
  void articleBlankToZero();
  void articleZeroWhenLeftEmpty();
  // The focus enters the unit box: without the article's name it says so
  // and goes back to the article box; false then.
  bool articleNamed();
  // The article box gets the focus; its entry rules run also when it has
  // the focus already (a button pressed from the keyboard).
  void focusArticle();
  // Saves `doc`; a save refused or failed is told and its change dropped.
  // One refused over another station's change of the document or of the
  // line it writes has read the document again, and the window's notice
  // has shown it (the line being changed as stored, still picked): the
  // caller shows nothing more of it (refusedOverChange()).
  Result saveLines(doc::Document& doc);
  static bool refusedOverChange(const Result& r) { return r.refusedBecause(doc::DocRefusal::DocumentChanged); }
  // The delete of the line `stavka` of `doc` once the user agrees: the line
  // removed and the document saved by `save`, a save that succeeds told.
  enum class LineDelete { Declined, Missing, Saved, Failed };
  LineDelete deleteLineOf(doc::Document& doc, qint64 stavka, const std::function<bool()>& save);
  // A document whose last line went: told under `title`, the focus to the
  // box `focus`.  False while lines remain.
  bool emptiedTold(const doc::Document& doc, const char* title = kTitleEmptied, const char* focus = "txtSifMag");
  static constexpr const char* kTitleEmptied = "CELOSNO IZBRISAN DOKUMENT !!!";
  // The exit button closes the window unless its caption finishes a
  // document; true when it closed.
  bool closedOnExit(const QString& caption);
  // The highest line number of `doc`; 0 without lines.
  static qint64 highestLine(const doc::Document& doc);
  // The number the save gave the new line, else `otherwise`.
  static int savedLine(const doc::Document& doc, int otherwise);
  // The window's change notice over its document `doc`, made here for
  // every stock document window: `shown` runs after each read again (it
  // follows the picked line with followPickedLine).  While a line is picked
  // for change (`changing`, and linePicked) and its boxes hold a change
  // typed into it, the document is not read again under it (as the window
  // comes to the front, or on a server's notice): the change is not read
  // over; its save meets the other station's change, is refused, and the
  // document is read again with the line shown as stored, still picked.  A
  // new line being typed (nothing picked) does not hold it: the lines are
  // read again under it, and it stays.
  doc::ChangeNotice* watchDocument(doc::Document& doc, std::function<bool()> changing, std::function<void()> shown);
  // The line `stavka` picked for change: what its boxes show as picked.  A
  // pick by the user (pickByUser) hides the status line of the window's
  // notice; the window's own pick again after a read again leaves it.
  void linePicked(qint64 stavka);
  // `pick` run as the user's pick of a line from the grid (placeLines'
  // `picked` runs so).
  void pickByUser(const std::function<void()>& pick);
  // After a read again of `doc` (a notice's `shown`): the line that was
  // being changed (`changing`) shows as it is stored now, found by its
  // number, through `reshow` (its index; false when the state takes no
  // pick); a change typed into it is set aside, so that the status line
  // says it was not written.  Gone meanwhile, nothing of it is shown: the
  // line boxes are emptied (`clear`).  True when it still shows.
  bool followPickedLine(const doc::Document& doc, bool changing, const std::function<bool(int)>& reshow,
                        const std::function<void()>& clear);

  head::Ask ask_;
  CallerOnClose callerOnClose_;
  doc::LinesModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  std::map<QString, QLineEdit*> boxes_;
  std::map<QString, QPushButton*> buttons_;
  std::map<QString, QLabel*> labels_;
  ArticleNames articleNames_;  // of the lines shown (showArticleNames)

 private:
  // The texts of every box, as a line's pick left them.
  QStringList boxTexts() const;
  // A box the user can type into holds other than the pick left in it.
  bool typedIntoPicked() const;
  // After a refused save has read the document again: the boxes the typing
  // changed and the read left alone back as the pick left them.
  void backToPick();
  qint64 pickedStavka_ = 0;
  QStringList pickedTexts_;
  QStringList savingTexts_;  // the boxes' texts while a save runs
  bool pickingByUser_ = false;
};

}  // namespace dx::materials
