#pragma once
// The frame of the entry windows of the documents that move goods from one
// store to another, line by line: transfers, requisitions into production,
// production and cuttings, an outlet's transfers and semi-products.  It
// holds what they do alike: the header of stores, number, basis and date
// with its checks, look-ups and picks and its Enter chain; the line of an
// article with its quantity (and, for production, the variant of a bill);
// the state of the entry (materials/core/transfer_state.h) and the table of
// the controls it enables (common/core/window_states.h); the grids of the
// lines, the total, the delete of a line, the prints and the exit.
//
// A window is a MoveWindowDef (its boxes, grids, keys and switches, each
// named after what it means) and the steps only its document takes: its
// number, its reading, its save and delete, its prints.
//
//   class FrmTrebuvanje : public materials::MoveWindow {
//    public:
//     FrmTrebuvanje() { build(kRequisition); }
//     bool saveLine() override;
//    protected:
//     ResultOf<QString> proposeNumber(int store) override;
//     std::optional<Opened> openDocument(int store, const QString& broj) override;
//     ResultOf<int> removeLine(int stavka) override;
//     report::Launch printLaunch(NoteButton b) override;
//     int gridKind(int) const override { return kIssueKind; }
//   };
//
// A new window of the family starts from here: a description, and the
// steps its document takes differently.  Its writes (a line's save, a
// posting) go through writeThroughFrame(), as the frame's delete of a line
// does: never beside the window's notice.
#include <QDate>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "common/core/doc/as_read.h"
#include "common/core/money.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "common/core/value.h"
#include "common/core/window_states.h"
#include "finance/cards/core/card_opener.h"
#include "materials/core/transfer_state.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/grid_model.h"

class QGridLayout;
class QSqlRecord;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dx::doc {
class ChangeNotice;
class Document;
}  // namespace dx::doc

namespace dx::materials {

// A store box of the header, in the order Enter goes through them: a row
// of its label, its number's box, its name's box.
struct MoveStore {
  const char* label;    // the label's name
  const char* caption;  // and caption
  const char* code;     // the box of its number
  const char* name;     // the box of its name
  int start;            // the store the window opens on
  std::uint8_t pick;    // the store list's answer code for the box
  const char* startName = nullptr;  // shown when the start store is not in the list
  // Its name is looked up as the focus enters the box after it (the next
  // store box, the date after the last).
  bool namedWhenPassed = true;
  bool addButton = false;  // a "+" beside its name opens the list of stores to add one
};

// The labels of the header's number row: the number's (name and caption),
// the basis', the date's and the line number's (nullptr: none).
struct NumberLabels {
  const char* number = "lblBroj";
  const char* caption = "broj ";
  const char* basis = "lblOrgDok";
  const char* date = "lblDatum";
  const char* stavka = "lblStavka";
};

// The buttons' row: the two prints in their order (name and caption), the
// posting, the exit; under them the total.
struct MoveButtons {
  const char* firstPrint;
  const char* firstCaption;
  const char* secondPrint;
  const char* secondCaption;
  bool posting = true;       // "avtomat. kontirawe"
  bool postingOpen = false;  // open when the window opens
  const char* totalLabel = "lblVk";
  int totalCol = 0;
};

// How a store box's text is read.
enum class StoreCode {
  LeadingDigits,  // the digits it begins with, 0 for none
  WholeStore,     // a whole number from 0 to 99999, else no store
};

// What the basis box ("vrz baza na:") does as the focus enters it.
enum class BasisEntry {
  Free,            // nothing
  AsksNumber,      // a document without a number has it asked for first
  AsksThenCopies,  // and otherwise the basis takes the document's number
  Copies,          // the basis takes the document's number
};

// How the typed date is read when it is accepted.
enum class DateEntry {
  Checked,          // as typed
  CompletedMasked,  // completed over the box's mask, the company's default date for a day alone
  Completed,        // completed as typed, the working date for a day alone
};

// The date a new document starts on.
enum class StartDate { WorkingDate, Today, WorkingDateOrToday, SystemDate };

// A box's keys beyond the header's chain.
enum class KeyKind {
  Free,      // any key; Enter moves on
  Digits,    // digits only; Enter moves on
  Quantity,  // digits, sign and decimal point (a comma becomes a point); Enter moves on
};
struct MoveKey {
  const char* box;
  KeyKind kind;
  const char* next;  // where Enter moves the focus; nullptr: nowhere
};

// A grid of the document's lines of one side.
struct MoveGrid {
  const char* name;
  bool wholeRows;
  std::span<const std::pair<const char*, CellFormat>> columns;
  // The columns read, over dMater m and dArtikal a; %1 is the line's amount.
  const char* sql;
  const char* store;  // the box of the store whose lines it shows
  int hiddenFrom = -1;  // the columns from here on are read, not shown
  int stretch = 0;
  std::span<const int> widthsTw = {};
};

// What a box of a picked line shows of the grid's row.
enum class PickedAs { Text, Name, Quantity, Price, Number, StockNumber, Whole };
struct PickedBox {
  const char* box;
  const char* column;
  PickedAs as;
};

// A box's text at opening: `text` as it stands, or, for a number format,
// zero shown in that format (the text unused).
struct BoxText {
  const char* box;
  const char* text;
  value::Format zero = value::Format::Text;
};

struct HeldColumn {
  const char* box;
  const char* table;
  const char* column;
  value::Format format = value::Format::Default;
};

// What the line boxes are once a line is saved.
enum class SavedLine {
  ArticleCleared,  // the article box emptied, the rest kept
  LineCleared,     // the whole line emptied
  LineKept,        // the boxes kept, only the line's own state cleared
};

// The bill of a product shown from its variant ("prikaz na normativ").
struct BillDisplay {
  cards::Road road;
  std::uint8_t askCode;  // the caller code while the display opens
};

struct MoveWindowDef {
  const char* name = nullptr;
  const char* title = nullptr;
  // The controls: the header (its rows and columns in the window; its
  // store rows are the stores' below), the line's table and, for a variant
  // of a window, more of it, the grids, the buttons.
  int headRows = 0;
  int headCols = 0;
  NumberLabels numberLabels;
  bool storeNamesReadOnly = false;
  std::span<const controls::Control> line;
  std::span<const controls::Control> lineMore;
  std::span<const MoveGrid> grids;
  MoveButtons buttons;
  std::span<const controls::Control> buttonsMore;
  // The header.
  std::span<const MoveStore> stores;
  int numberStore = 0;  // the store box whose numbers the document takes
  StoreCode storeCode = StoreCode::WholeStore;
  // Leaving a store box names it for the store list, and "..." asks the
  // list for the box left last (`storeListStart` when none was left yet,
  // 0: nothing); otherwise "..." only opens the list.
  bool storeListAnswers = false;
  std::uint8_t storeListStart = 0;
  BasisEntry basisEntry = BasisEntry::Free;
  int basisKind = 0;  // the storekeeper's kind whose date the basis takes; 0: none
  DateEntry dateEntry = DateEntry::Checked;
  bool newDateTypedAfresh = false;  // a new document's date is emptied as its box is entered
  bool linesAfterNumberOnly = false;  // the lines open only under a number accepted (the number box left)
  StartDate startDate = StartDate::WorkingDate;
  const char* vidNalog = nullptr;  // the journal kind shown for the number; nullptr: none
  // The line.
  std::span<const char* const> lineBoxes;
  std::span<const char* const> entryBoxes;  // closed while a variant is typed; empty: none
  std::span<const MoveKey> keys;
  std::uint8_t articlePick = 0;
  bool quantityTypedAfresh = false;  // the quantity of a new line is emptied as its box is entered
  bool emptyQuantityIsZero = false;  // a quantity box left empty shows 0
  bool quantityGateOnSave = false;   // the quantity is checked as the focus enters the save button
  bool quantityAtLeastHundredth = false;  // the smallest quantity 0.01 (otherwise above 0)
  std::span<const char* const> cleared;  // emptied for a new line
  std::span<const char* const> zeroed;   // 0 for a new line
  std::span<const char* const> blanked;  // labels blank for a new line
  bool newLineClearedOnArticle = false;  // entering the article box of a new line empties the line
  bool saveClosedOnArticle = false;      // entering the article box closes the save
  SavedLine savedLine = SavedLine::ArticleCleared;
  std::span<const PickedBox> picked;
  std::optional<BillDisplay> bill;  // the variant box and its bill; nullopt: none
  // The buttons and the states.
  std::span<const char* const> zeroedOnFinish;
  bool focusLeavesLineOnFinish = false;  // "zavr{i" takes the focus out of the line before its boxes close
  bool printsOnArticle = false;       // entering an article opens the prints and the posting of a note with lines
  bool printsFollowLines = false;     // the prints are open while the document has lines
  bool postingFollowsLines = false;   // the posting is open while the document has lines and is not posted
  bool changeFollowsLines = false;    // "promeni" is open while lines are entered
  bool pickedLineKeepsNumber = false; // a picked line keeps its own number in the line box
  bool totalOfStoredOnly = false;     // the total is read only for a document with lines
  bool declinedDeleteKeepsPick = false;  // a delete answered "no" leaves the line picked
  bool refusedDeleteKeepsPick = false;   // so does a refused one
  bool allDeletedClosesLines = false;    // the last line deleted closes the line boxes
  const char* focusAfterDelete = nullptr;  // where the focus goes after a line is deleted; nullptr: nowhere
  const char* review = nullptr;            // the window "pregled" opens
  std::span<const BoxText> startTexts;
  std::span<const HeldColumn> held;
  bool centered = false;  // placed at the centre, else at the top left
  int widthTw = 0, heightTw = 0;
};

// The line of a transfer: an article, its quantity beside its stock, its
// cost and amount; the requisition's entry shares it.
inline constexpr controls::Control kTransferLine[] = {
    {controls::Kind::Label, "lblArt", "artikal", 0, 0},
    {controls::Kind::Label, "lblNaziv", "naziv", 0, 2},
    {controls::Kind::Label, "lblEdm", "edm", 0, 4},
    {controls::Kind::Label, "lblKol", "  koli~ina     na zaliha", 0, 5, 1, 2},
    {controls::Kind::Label, "lblNab", "nabavna cena", 0, 7},
    {controls::Kind::Label, "lblIzn", "iznos", 0, 9},
    {controls::Kind::Box, "txtArtikal", "", 1, 0},
    {controls::Kind::Button, "cmdArtikal", "...", 1, 1},
    {controls::Kind::NameBox, "txtImeArtikal", "", 1, 2, 1, 2, controls::ReadOnly},
    {controls::Kind::NameBox, "txtEdm", "", 1, 4, 1, 1, controls::ReadOnly},
    {controls::Kind::Box, "txtKolicina", "", 1, 5},
    {controls::Kind::Label, "lblZaliha", " ", 1, 6},
    {controls::Kind::Box, "txtNabavna", "", 1, 7, 1, 1, controls::ReadOnly},
    {controls::Kind::Box, "txtIznos", "", 1, 9, 1, 1, controls::ReadOnly},
    {controls::Kind::Label, "lblImeArtikal", " ", 2, 2, 1, 4},
    {controls::Kind::Box, "txtGrupa", "", 3, 6, 1, 1, controls::Hidden},
    {controls::Kind::Box, "txtTarifa", "", 3, 7, 1, 1, controls::Hidden},
    {controls::Kind::Box, "txtProcent", "", 3, 8, 1, 1, controls::Hidden},
    {controls::Kind::Box, "txtDanok", "", 3, 9, 1, 1, controls::Hidden},
};
inline constexpr const char* kTransferLineBoxes[] = {"txtArtikal", "cmdArtikal", "txtImeArtikal", "txtEdm",
                                                     "txtKolicina", "txtNabavna", "txtIznos"};
// A picked line of a transfer into its boxes.
inline constexpr PickedBox kTransferPicked[] = {
    {"txtStavka", "matStavka", PickedAs::Text},       {"txtArtikal", "matArtikal", PickedAs::Text},
    {"txtEdm", "matEdm", PickedAs::Name},             {"txtKolicina", "matKolicina", PickedAs::Quantity},
    {"txtNabavna", "matFaktCena", PickedAs::Price},   {"txtImeArtikal", "Naziv", PickedAs::Name}};

// The print buttons of the window, by their names.
enum class NoteButton { Ispratnica, Pecati };

class MoveWindow : public QWidget {
  Q_OBJECT
 public:
  // The caller code of a window back from its bill's display.
  static constexpr std::uint8_t kBackFromDisplay = 99;

  ~MoveWindow() override;

  const TransferState& state() const { return state_; }
  const WindowStates& controls() const { return states_; }
  QTableView* grid() const { return grids_.front(); }
  Money total() const { return total_; }

  // The steps a user takes, also for the tests.
  virtual void enterNumber();    // the focus enters the number box
  virtual void leaveNumber();    // and leaves it
  virtual void takeOver();       // the basis box is left
  virtual bool acceptDate();     // Enter in the date box or leaving it
  virtual void enterArticle();   // the focus enters the article box
  virtual bool enterQuantity();  // the focus enters the quantity box
  virtual bool quantityGate();   // the save button gets the focus
  virtual bool saveLine() = 0;   // "zapi{i ja stavkata"
  virtual void pickLine();       // a double click in the grid
  virtual void deleteLine();     // "izbri{i"
  void showBill();               // "prikaz na normativ"
  void exitButton();             // "izlezi" / "zavr{i"

 protected:
  explicit MoveWindow(QWidget* parent = nullptr);
  // Makes the window of `def` (which outlives it); the window's constructor
  // calls it.
  void build(const MoveWindowDef& def);

  // What a document read under its number holds.
  struct Opened {
    int lines = 0;    // 0: a new document
    int highest = 0;  // its highest line number
    QDate datum;
    bool posted = false;
    // Not posted, but its journal is another document's (a transfer of the
    // other transfer window, of another store): the sentence that names
    // that document.  A new document is refused its number then.
    QString heldBy;
  };

  // ---- the document's own steps ------------------------------------------------
  virtual ResultOf<QString> proposeNumber(int store) = 0;
  // Reads the document of `broj` (its rows as read for the next save
  // included); nullopt when a read failed (reported).
  virtual std::optional<Opened> openDocument(int store, const QString& broj) = 0;
  // Deletes line `stavka`: the highest line left (0: none).
  virtual ResultOf<int> removeLine(int stavka) = 0;
  virtual report::Launch printLaunch(NoteButton b) = 0;
  // "avtomat. kontirawe".
  virtual void post();
  // The message that the document is posted.
  virtual QString postedText() const;
  // The kind of the lines grid `i` shows.
  virtual int gridKind(int i) const = 0;
  virtual QString vidNalog() const;
  // The cost and stock of the line's article in the giving store, shown.
  virtual void computeCost() {}
  // Whether the line may be saved beyond the entry's state (its bill
  // exploded, its block cut).
  virtual bool lineReady() const { return true; }
  virtual void showTotal() {}
  virtual void clearTotal();
  // Another station deleted the document or changed its head since it was
  // read: the document as it now stands (a deleted one as a new document
  // under its number).
  virtual void readAgain();
  // The model of the document's lines a notice of their change reads again
  // (common/ui/doc/change_notice.h): the frame's own of the lines the first
  // grid shows (every write of the document writes those with the rest),
  // read as the document opens and after each of the window's writes; a
  // window whose save goes through a model of its own names that one.
  virtual doc::Document& watched();
  // The notice read the document again: the window shows it as it now
  // stands (readAgain()), the line typed kept, a picked line picked again
  // while it is there, the focus where it was while its box stays open.
  virtual void showChanged();
  virtual void applyState();
  virtual QString exitCaption() const { return state_.exitCaption(); }
  // Whether the header is still being typed (leaving the date accepts it).
  virtual bool headerOpen() const { return !state_.headerLocked(); }
  // Hooks of the common steps.
  virtual void numberEntered() {}
  virtual void numberProposed(int /*store*/) {}
  virtual void documentOpened(const Opened&) {}
  virtual void documentClosed() {}  // "zavr{i", before the window starts a new document
  virtual void documentGone() {}    // read again, the document is no longer there
  virtual void lineCleared() {}     // the line's own state, as its boxes are emptied
  virtual void linePicked(const QSqlRecord&) {}
  // The article box is entered (`pending`: a list's answer is awaited).
  virtual void articleEntered(bool pending);
  virtual void entryOpened();       // the article of a new line is entered
  // Whether the document has no line left once a delete left `highest`.
  virtual bool nothingLeft(int highest) const { return highest == 0; }
  struct ArticleRow {
    QString opis, opis1, edm;
    Money salePrice;
  };
  virtual void articleShown(const ArticleRow&) {}
  // What the window's own boxes show at their widest, beyond the frame's.
  virtual void holdOwnColumns() {}
  virtual void enterVariant() {}
  virtual void leaveVariant() {}

  // ---- what the steps share --------------------------------------------------
  QLineEdit* box(const char* n) const;
  QPushButton* button(const char* n) const;
  QTableView* gridAt(int i) const { return grids_.at(i); }
  DocGridModel* modelAt(int i) const { return models_.at(i); }
  QGridLayout* layoutOf() const { return layout_; }
  std::optional<int> storeIn(const char* box) const;
  std::optional<int> storeAt(int i) const { return storeIn(def_->stores[i].code); }
  QString number() const;
  void enable(const QString& control, bool on);
  // `controls` the document closes, with the posting when it closes too.
  QStringList closedWith(QStringList controls) const;
  QStringList closedWhenPosted() const;  // what a posted document closes
  void headerEnabled(bool on);
  void linesEnabled(bool on);
  void entryBoxesEnabled(bool on);
  void lookUpStore(int i);
  void startStores();
  void clearLine();
  // The article typed into the line's boxes; an article not in the list
  // asks the list and gives false, as does a failed read (reported).
  bool lookUpArticle() { return readArticle() == kit::Looked::Found; }
  // The same, telling a missing article (the list asked) from a read that
  // failed (told once, as the window's reads are).
  kit::Looked readArticle();
  void showGrids();
  void showCost(double stock, const QString& cost);
  // The line's article, unit, group, tariff and rate as typed.
  template <class L>
  void putLineBoxes(L& line) const {
    line.artikal = lineText("txtArtikal");
    line.edm = lineText("txtEdm");
    line.grupa = lineWhole("txtGrupa");
    line.tarifa = lineWhole("txtTarifa");
    line.procent = lineNumber("txtProcent");
  }
  QString lineText(const char* n) const;
  qint64 lineWhole(const char* n) const;
  double lineNumber(const char* n) const;
  // A check of a box before the line is written: when `failed` the user
  // reads `text` under `title`, then that the line is incomplete.
  struct BoxCheck {
    bool failed;
    const char* box;
    QString text;
    const char* title;
  };
  // Says the failed checks (the first alone when `firstOnly`) and returns
  // the box of the last said; nullptr when none failed.
  static const char* sayFailed(std::span<const BoxCheck> checks, bool firstOnly = false);
  // The line is refused as incomplete; the focus to `focusBox`.
  void refuseIncomplete(const char* focusBox);
  // Every write of the window (a line's save, a line's delete, a posting):
  // `step` writes, in one transaction of its own with its test of the
  // document as read, through the window's notice's write
  // (common/ui/doc/change_notice.h); the frame's delete of a line calls
  // removeLine() through it, and each window's save and posting call it.
  // A failure is said once, and the window keeps what it shows and what
  // was typed for the next save (the server out of reach); a refusal
  // because another station changed or deleted the document since it was
  // read reads it again and shows it (showChanged(): the line typed kept),
  // the status line saying so.  True when it wrote.
  bool writeThroughFrame(const std::function<Result()>& step);
  // A save refused because another took its number: the next one shown.
  void saveRefused(bool numberTaken, const QString& nextNumber);
  // The line written as `stavka`: the total, the grids and the boxes for
  // the next line.
  void lineWritten(int stavka);
  void finish();
  QDate startDate() const;

  const MoveWindowDef* def_ = nullptr;
  TransferState state_;
  WindowStates states_{"cmdIzlez"};
  doc::AsRead read_;  // the document as read or last saved, for the next line's save
  std::optional<double> stockLeft_;  // the giving store's stock of the line's article, once known
  Money total_;

 private:
  void wire();
  void askStoreList();
  // The frame's model of the shown lines read again after the window's
  // own write (nothing for a window that keeps its own).
  void readWatched();
  // The number of the line picked (pickLine()).
  qint64 pickedLine() const;

  QGridLayout* layout_ = nullptr;
  std::vector<QTableView*> grids_;
  std::vector<DocGridModel*> models_;
  std::unique_ptr<doc::Document> watched_;
  doc::ChangeNotice* notice_ = nullptr;
  bool noticing_ = false;  // showChanged() runs: the model was just read
  // The number of the line picked from the grid: what its delete removes
  // and a read again picks again.  The line box shows it only where the
  // window keeps it there (pickedLineKeepsNumber); elsewhere the focus
  // entering the article box puts the next line's number in it.
  qint64 pickedStavka_ = 0;
};

namespace table {
using materials::CellFormat;
using materials::KeyKind;
using materials::PickedAs;
}  // namespace table

// The date typed in a masked box ("__-__-____") completed as DopolniDatum
// completes it in `mode`, with the company's default date for a day alone.
QString completedMaskedDate(const QString& typed, int mode);

}  // namespace dx::materials
