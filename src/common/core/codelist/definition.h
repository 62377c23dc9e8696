#pragma once
// A code list described as data: its table, key, boxes, checks, messages,
// orders, filters, report template and answer table.  The entry window and
// the list window of every code list are built from such a description; the
// points in which the code lists of the program differ from each other are
// the settings of `Variant`.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "common/core/messages.h"
#include "common/core/answer_table.h"
#include "common/core/key_sets.h"
#include "common/core/navigator.h"
#include "common/core/result.h"

namespace dx::codelist {

class EntryView;
class Entry;

// ---------------------------------------------------------------------------
// Settings in which the code lists differ

// Previous / next at the ends of the rows.
enum class AtTheEnds {
  StepPastThenMessage,  // one silent step before the first / past the last row, the message on the next press
  MessageAtOnce,        // the message at once; the first / last row stays current
};
// The row shown after the last row of the table was deleted.
enum class AfterDeletingLast { PreviousRow, FirstRow };
// The boxes after the only row was deleted.
enum class WhenEmptied { ClearBoxes, KeepBoxes };
// The boxes after a save that the database refused.
enum class AfterFailedSave { ShowCurrentRow, KeepTyped };
// Enter pressed in a box in browse state.
enum class EnterInBox { NextBox, PressesList };
// A search that finds nothing.
enum class SearchMiss { ShowFirstRow, StayPastEnd };
// The key box found empty when the box after it is entered: nothing, a
// refusal, "0", or one blank (a text key of a blank is refused at the save).
enum class EmptyKey { Nothing, Refuse, SetZero, SetBlank };
// A starting-letters filter answered with nothing, on paper.
enum class EmptyLetters { NoFormula, MatchAll };

struct Variant {
  AtTheEnds ends = AtTheEnds::StepPastThenMessage;
  bool refillAtEndMessage = true;   // the end message shows the first / last row again
  AfterDeletingLast afterDeletingLast = AfterDeletingLast::PreviousRow;
  WhenEmptied whenEmptied = WhenEmptied::ClearBoxes;
  AfterFailedSave afterFailedSave = AfterFailedSave::ShowCurrentRow;
  EnterInBox enterInBox = EnterInBox::NextBox;
  bool escPressesExit = false;      // Esc presses the exit button
  SearchMiss searchMiss = SearchMiss::ShowFirstRow;
  bool searchInEntryState = false;  // the search button stays enabled while a row is entered
  bool cancelKeepsBeforeFirst = false;  // "Otka`i se" standing before the first row makes no row current
  bool rereadAfterSave = false;     // every save reads the table again and shows its first row
  EmptyKey emptyKey = EmptyKey::Nothing;
  bool emptyKeyInBrowse = false;    // the empty-key test runs in browse state too
  // The key test runs in browse state too: a key found makes its row the
  // current one (the boxes keep their text, a save writes that row); a key
  // not found empties the name box and leaves no row current.
  bool keyTestInBrowse = false;
  bool proposeKey = false;          // numeric keys: the next free key on opening and New
  EmptyLetters emptyLetters = EmptyLetters::NoFormula;
  bool likeBlank = true;            // a blank between "like" and the pattern in the print formula
  bool lettersPerOrder = false;     // each order keeps its own starting letters
  // The proposal when the window opens passes over keys from this value up
  // (0: it does not); "Nov" proposes after the last key all the same.
  qint64 openingProposalBelow = 0;
  bool refusedSaveEndsEntry = false;  // a save refused for want of rights returns to browse state
  bool failedSaveDropsHandBack = false;  // a save the database refused hands nothing back on exit
  bool exitClosesList = true;       // "Izlezi" also closes the list window
  bool clearNameOnFreeKey = true;   // the key test empties the name box when the key is free
  bool emptyKeySkipsTest = false;   // an empty key box makes no key test at all
  bool emptyLettersKeepNamed = false;  // no starting letters: every row whose column holds a value
  // The printout hands the starting letters to the report as a parameter
  // (Naslov.Tekst1, the letters and "*") and selects on their length; the
  // typed text never becomes part of the formula.
  bool lettersAsParameter = false;
  // A stored row's key box is written on every save, so that a changed key
  // renumbers the row; off, only a new row gets the key typed and a stored
  // row keeps its own.
  bool keyWrittenOnUpdate = false;
  // After a delete the table's first row is shown; off, the row after the
  // deleted one (at the end, per afterDeletingLast).
  bool deleteShowsFirstRow = false;
  // The list keeps the starting letters typed upper-cased (they are asked,
  // listed and printed so).
  bool lettersUpperCased = false;
  // The printout writes the letters last typed into Naslov.Tekst1 as they
  // are (empty when none were typed), whatever filter is chosen; with
  // lettersAsParameter the selection reads them there.
  bool lettersInTekst1 = false;
  // A text key holding a number (with proposeKey): the proposal is the
  // largest number a stored key begins with, plus 1 (1 for an empty table),
  // whatever the text order of the keys ("10" sorts before "2").
  bool proposeAfterLargestNumber = false;
  // A save whose key another stored row holds is refused with the duplicate
  // message (EntryTexts::duplicate), the boxes as typed and the state as it
  // was; off, the table's unique key alone refuses it.
  bool duplicateRefusedAtSave = false;
  // The printout of the list prints every row, in the chosen order, whatever
  // filter the grid shows.
  bool printIgnoresFilter = false;
  // The window offers a search by key (its "Baraj" button).
  bool searchButton = true;

  // The chart of accounts and the code lists modelled on it.
  static Variant kplanStyle() { return {}; }
  // Places, currencies, cost kinds, balance kinds, partners, banks.
  static Variant mestoStyle() {
    Variant v;
    v.refillAtEndMessage = false;
    v.whenEmptied = WhenEmptied::KeepBoxes;
    v.afterFailedSave = AfterFailedSave::KeepTyped;
    v.enterInBox = EnterInBox::PressesList;
    v.escPressesExit = true;
    v.emptyLetters = EmptyLetters::MatchAll;
    v.likeBlank = false;
    v.cancelKeepsBeforeFirst = true;
    return v;
  }
  // Business units, profit centres, business objects, document kinds, persons.
  static Variant patnikStyle() {
    Variant v = mestoStyle();
    v.ends = AtTheEnds::MessageAtOnce;
    v.refillAtEndMessage = true;
    v.likeBlank = false;
    v.cancelKeepsBeforeFirst = false;
    v.emptyLetters = EmptyLetters::NoFormula;
    return v;
  }
};

// ---------------------------------------------------------------------------
// Rights

// The access level a write needs, and what a refused user is told.
struct Rights {
  QString field = "dozSifrarnici";
  int insert = 2;  // a new row
  int update = 3;  // a change of a stored row
  int remove = 4;  // a delete
  QString insertRefused = "Nemate dozvola za vnes vo Sifrarnicite !!!";
  QString updateRefused = "Nemate dozvola za promena vo Sifrarnicite !!!";
  QString removeRefused = "Nemate dozvola za brisenje vo Sifrarnicite !!!";
  QString title;  // of the refusals; empty: the application's title
  // The delete button is enabled in browse state only from this level of
  // this field on (empty field: always).
  QString removeButtonField;
  int removeButtonLevel = 0;

  // The rights of an area's lists under its own field, at the usual levels,
  // each refusal naming `what`: "Nemate dozvola za vnes vo <what> !!!".
  static Rights of(const QString& field, const QString& what) {
    Rights r;
    r.field = field;
    r.insertRefused = QString("Nemate dozvola za vnes vo %1 !!!").arg(what);
    r.updateRefused = QString("Nemate dozvola za promena vo %1 !!!").arg(what);
    r.removeRefused = QString("Nemate dozvola za brisenje vo %1 !!!").arg(what);
    return r;
  }
};

// ---------------------------------------------------------------------------
// Entry window

// Date: a date typed "dd-mm-yyyy", stored in a date column.
enum class KeyKind { Text, Number, Date };

struct Button {
  QString name;
  QString caption;
};

// One box (text box or check box) of an entry window and its column.
// A yes/no column shown as two option buttons in a frame: the first for
// yes, the second for no.
struct YesNoOptions {
  QString frame, frameCaption;
  Button yes, no;
};

struct Field {
  QString column;
  QString box;                    // control name
  QString label;                  // caption (7-bit display-font text)
  QString labelName;              // control name of the label
  bool check = false;             // a yes/no column in a check box
  int maxLength = 0;              // 0: no limit
  int shownLetters = 0;           // the box's width in letters where the column is too long to show whole
                                  // (the text scrolls in it); 0: as the column
  const char* allowed = nullptr;  // allowed set of the key filter; nullptr: none
  bool upperCase = false;         // the box upper-cases its keys (always with an allowed set)
  QString next;                   // control that Enter moves the focus to
  QString copyOnLeave;            // column whose box takes this box's text when the box is left
  QString whenNull;               // shown for a column without a value

  DecimalConversion conversion = DecimalConversion::None;  // a typed decimal sign
  bool display = false;           // filled by the window; not a column of the row, never written
  bool sameRow = false;           // stands beside the box before it
  bool keepOnClear = false;       // ClearForm leaves it as it is
  QString cleared;                // what ClearForm puts into the box ("1" checks a check box); an empty box of a
                                  // number column stores it too
  QString badNumber;              // a box whose text is no value of its column; empty: EntryTexts' text
  bool blankZero = false;         // entered showing 0 it empties; left empty it shows "0"
  bool upperOnLeave = false;      // upper-cased when the focus leaves it
  QString copyOnEnter;            // column whose box's text this box takes when it is entered (a text of the
                                  // display font into a Latin box in Latin letters)
  bool latin = false;             // shown in a Latin font
  bool rightAlign = false;
  QString suffix;                 // a label after the box
  bool selectOnFocus = false;     // the box selects its whole text when it gets the focus
  std::optional<QString> freeKeyValue;  // what the box gets when the key test finds the key free
  // A new row may not repeat a stored value of this column: tested when the
  // box is left in add mode.
  QString uniqueMessage, uniqueTitle;
  bool blankStoresZero = false;   // a number box left blank is stored as 0, not NULL
  bool emptyOnEnter = false;      // the box is emptied whenever it gets the focus
  std::optional<YesNoOptions> options;  // with `check`: two option buttons in place of a check box
  // The box shows only to a user with at least this level of the list's
  // rights field when the window opens (its label stays); Enter in the box
  // before it then moves on to the box after it.  0: always shown.
  int shownFromLevel = 0;
  // A piece of a text column that several boxes hold (an account typed in
  // parts): `column` names the box only; the box shows `partLength`
  // characters of `partOf` from character `partFrom` (1-based), or its
  // last `partLength` characters where `partFrom` is 0.  A save writes
  // `partOf` as the texts of its boxes run together in the order of the
  // fields, without separators and without filling a short part.
  QString partOf;
  int partFrom = 0;
  int partLength = 0;
  QString heading;  // a line of text over the box (7-bit display font): the caption of a section of boxes
  // A new row started with the add button (not the window's opening): the
  // box keeps the text it shows (the row shown before), or takes this text.
  bool keptOnNew = false;
  std::optional<QString> clearedOnNew;
  // A code of another list in a text column (a journal kind): stored
  // without its trailing blanks, as codes are, its leading ones kept.
  bool code = false;
};

// Rows of another table that name a code of the list by one of their
// columns: a code they name is not deleted.  `what` says who they are in
// the refusal ("vraboteni"); `asText` for a text column holding the code.
struct Reference {
  QString table;
  QString column;
  QString what;
  bool asText = false;
};

// A box whose text is a key of another table, looked up when the box is
// left (in either state).  An empty or unknown text is emptied, with the
// message where there is one, and the other table's list window is shown:
// with the caller code where a value is given, else without one.  A look-up
// that cannot read (the server out of reach) says so once and keeps the box
// and its name as they were: no list opens for it.
struct FieldLookup {
  QString column;          // the box
  QString table;           // the other table
  QString keyColumn;       // its key
  QString nameColumn;      // its name, shown in the display box `nameInto` (a column of a display field)
  QString nameInto;
  bool takeStored = false;     // a key found goes into the box as the table spells it
  bool onlyWhenRows = false;   // while the other table has no row the box is not checked
  bool wholeKey = false;       // the key is a whole number: the text is bound as one
  // Only the name is shown, with each row: the box's own check on leaving
  // it is the window's.
  bool nameOnly = false;
  QString unknown;             // the message for an unknown text; empty: none
  Caller caller = Caller::Sifrarnik;
  std::uint8_t value = 0;
  QString listWindow;
};

// A box that is entered only past another: entering `entered` while the
// display box `shown` is empty empties `backTo` and puts the focus there.
struct RequiredBefore {
  QString entered, shown, backTo;
};

// Entering `entered` in add mode fills an empty `target` with `value()`.
struct FillWhenEntered {
  QString entered, target;
  std::function<QString()> value;
};

// A button beside a box: shows a list window as a picker (with the caller
// code where a value is given, after setting the codes of `clears` to 0), or
// another window.  Enabled in both states.
struct SideButton {
  QString name;
  QString caption;
  QString beside;  // the column of the box it stands beside
  Caller caller = Caller::Sifrarnik;
  std::uint8_t value = 0;
  std::vector<Caller> clears = {};
  QString window;
};

// A fixed text of the window, under its boxes.
struct Note {
  QString name;
  QString text;  // 7-bit display-font text
};

struct EntryButtons {
  Button first{"cmdPrv", "Prv"};
  Button previous{"cmdPred", "Prethod."};
  Button next{"cmdNared", "Nareden"};
  Button last{"cmdKraen", "Posled."};
  Button search{"cmdBaraj", "Baraj"};
  Button add{"cmdNov", "Nov"};
  Button save{"cmdSnimi", "Zapi{i"};
  Button remove{"cmdBrisi", "Izbri{i"};
  Button list{"cmdVidi", "Pregled"};
  Button exit{"cmdIzlez", "Izlezi"};

  // The buttons of the entry windows that save with "cmdPisi": Prethoden,
  // Nareden, Posleden, Nov, Zapi{i and Pregled under their own names.
  static EntryButtons pisiStyle() {
    EntryButtons b;
    b.previous = {"cmdPrethoden", "Prethoden"};
    b.next = {"cmdNareden", "Nareden"};
    b.last = {"cmdPosleden", "Posleden"};
    b.add = {"cmdNova", "Nov"};
    b.save = {"cmdPisi", "Zapi{i"};
    b.list = {"cmdPregled", "Pregled"};
    return b;
  }
};

struct EntryTexts {
  QString searchPrompt, searchTitle;
  QString emptyList;       // search on an empty table
  QString notFound;        // search that finds nothing
  QString deleteQuestion;  // Yes / No, no icon
  QString duplicate;       // the key typed exists already
  QString duplicateTitle;  // empty: the search criterion is the title
  MsgIcon duplicateIcon = MsgIcon::Question;
  QString emptyKey;        // EmptyKey::Refuse
  QString badKey = "Pogresna sifra !!!";  // a numeric key that is no whole number of its range
  QString badNumber = "Pogresen broj !!!";  // a number box whose text is no number; "%1": the box's caption
  QString badDate = "Pogresen datum !!!";   // a date box whose text is no date
  // A delete refused because other rows name the code (EntryDef::referencedBy):
  // "%1" the code, "%2" who names it with their count.
  QString inUse = "Sifrata %1 ne moze da se izbrise: ja koristat %2.";
  QString keyTaken = "Taa sifra e veke zafatena.\r\nProverete go redosledot na sifrite.\r\nRacno vnesete druga sifra !!!";
  // The messages of previous before the first row and next past the last.
  QString firstRecord = kMsgFirstRecord;
  QString lastRecord = kMsgLastRecord;
  // Told (information icon) after a save that wrote its row; empty: nothing.
  QString saved = {};
};

// What an entry window knows when it is left with its exit button.
struct ExitContext {
  bool addedDuringVisit = false;  // a save inserted a row during this visit
  bool savedDuringVisit = false;  // a save wrote a row during this visit
  PickRow onScreen;               // the boxes, by column
  PickRow lastSaved;              // the row last written, as stored

  // Writes an answer table into the windows that opened the entry window
  // (the picker's answerFromEntryWindow, handed in by the window); true when
  // a matching entry's window took the answer.
  std::function<bool(const AnswerTable&, const PickRow*)> answerWriter;
  bool handBack(const AnswerTable& table, const PickRow* added) const {
    return answerWriter && answerWriter(table, added);
  }
};

struct EntryDef {
  QString window;   // "frmKplan"
  QString caption;  // window title
  int widthTw = 6690, heightTw = 5250;

  QString table;
  QString orderBy;  // key order of the row set; empty: stored order
  KeyKind keyKind = KeyKind::Text;
  qint64 keyMin = 0, keyMax = 0;           // numeric keys: the range a save accepts
  std::optional<std::pair<qint64, qint64>> searchRange;  // numeric keys: searched only strictly between
  std::vector<Field> fields;               // the key box first
  QString nameColumn;                      // the box after the key box: entering it tests the key
  QString requiredColumn;                  // nothing is written while its box is empty
  QString listWindow;                      // "frmKplan1"
  // The list button asks the list as a picker with this caller code (its
  // answers then go into this window); none: it shows the list only.
  std::optional<std::pair<Caller, std::uint8_t>> listButtonAsks;

  EntryButtons buttons;
  EntryTexts texts;
  Variant variant;
  Rights rights;

  // The checks of a save before its rights test: false when a check failed
  // (it has told the user and moved the focus); nothing is written then and
  // the state stays.  It may fill boxes.
  std::function<bool(EntryView&)> validate;
  // The checks of a save that read the database (the codes the row names
  // exist): run inside the saving transaction on the values about to be
  // written, so that a code deleted meanwhile by another station is seen.
  // A refusal is told (its box gets the focus) and nothing is written.
  std::function<Result(const QSqlDatabase& db, const QVariantMap& values)> checkWrite;
  // A further refusal of a delete (a row in use elsewhere); the message, or
  // nullopt when the row may go.
  std::function<std::optional<QString>(const PickRow&)> refuseDelete;
  // Columns no box shows, written with these values on every save.
  QVariantMap writtenAlways;
  // The tables whose rows naming a code keep it from being deleted, tested
  // in this order after the delete question.
  std::vector<Reference> referencedBy;
  // Runs after the window was closed with its exit button.
  std::function<void(const ExitContext&)> onExit;
  // Further windows the exit button closes (the list window always).
  QStringList closeOnExit;
  // Runs when a box got the focus, after the box's own rules.
  std::function<void(Entry&, const QString& column)> onBoxEntered;
  // Runs when a box was left, after the box's own rules.
  std::function<void(Entry&, const QString& column)> onBoxLeft;
  // Runs after a stored row was shown in the boxes.
  std::function<void(Entry&)> onShown;
  // Runs after the boxes were cleared for a new row.
  std::function<void(Entry&)> onCleared;

  // Further rights a write needs, tested before `rights`, in this order.
  std::vector<Rights> furtherRights;
  std::vector<FieldLookup> lookups;
  std::vector<RequiredBefore> requiredBefore;
  std::vector<FillWhenEntered> fillWhenEntered;
  std::vector<SideButton> sideButtons;
  std::vector<Note> notes;

  const Field* field(const QString& column) const;
  const Field& key() const { return fields.front(); }
  // A key of whole numbers: a save takes `min` to `max`, a search looks
  // strictly between 0 and `searchBelow`.
  void numberKeys(qint64 min, qint64 max, qint64 searchBelow) {
    keyKind = KeyKind::Number;
    keyMin = min;
    keyMax = max;
    searchRange = std::pair<qint64, qint64>{0, searchBelow};
  }
};

// ---------------------------------------------------------------------------
// List window

struct ListColumn {
  QString caption;
  QString column;
  int widthTw = 1000;
  bool yesNo = false;  // shown as "Da" / "Ne", or as yesText / noText where given
  QString format;      // a number pattern ("##,##0.00"); empty: as stored
  QString yesText, noText;
};

struct ListOrder {
  QString option;         // control name
  QString caption;
  QString column;         // sorted by, and the column of a letters filter that has none of its own
  QString sortField;      // report sort field, "+{Dkplan.kplKonto}"
  QString formulaField;   // the column in the report's syntax, "{Dkplan.kplKonto}"
  QString lettersPrompt;  // prompt for starting letters under this order
  QString inputTitle;     // title of the letters input box under this order; empty: the list's
};

// Equals: the rows whose column equals the typed text (as the column
// compares texts); printed "<formulaField><operator>'<text>'".
// Number: the typed text is read as a whole number (see ListFilter).
enum class FilterKind { All, Condition, StartsWith, Contains, Equals, Number };

struct ListFilter {
  QString option;
  QString caption;
  FilterKind kind = FilterKind::All;
  QString column;          // StartsWith / Contains; empty: the order's column
  QString formulaField;    // empty: the order's
  QString prompt;          // empty: the order's letters prompt
  // Prompts by order (by index; the last one for orders beyond), where the
  // filter's prompt changes with the order; none given: `prompt`.
  std::vector<QString> promptsByOrder = {};
  QString condition;       // Condition: a fixed SQL condition without values
  QString conditionFormula;  // Condition: the print's selection formula; empty: none
  bool printsSortField = true;  // false: the print leaves the sort to the template
  // Equals: the operator written after the field, per order (by index; the
  // last one for orders beyond); none given: "=".
  std::vector<QString> equalsOperators = {};
  // Print formula of a letters filter, where it departs from the list's
  // settings: a blank after "like" (and the orders, by option name, under
  // which the blank is written all the same), and the formula of no letters.
  std::optional<bool> likeBlank;
  QStringList likeBlankUnder;
  std::optional<EmptyLetters> emptyLetters;
  // Number: the typed number is a code of `column`.  0 (also no answer)
  // lists every row; a number strictly between the bounds lists the rows
  // with that code and prints "<formulaField>=<number>"; any other number
  // keeps the listing shown; a text that is no number is refused with
  // `badNumber` and keeps it too.
  qint64 numberAbove = 0, numberBelow = 0;
  QString badNumber;
  // Where this filter orders the rows otherwise than the chosen order: by
  // order (by index; an order beyond, or an entry without a column, keeps
  // its own), the column the listing is ordered by and the print's sort
  // fields in their order.
  struct OrderedBy {
    QString column;
    QStringList sortFields;
    QString thenColumn = {};  // the rows of one value of `column` by this one
  };
  std::vector<OrderedBy> orderedBy = {};
  // The heading the print writes into Naslov.Tekst1 under this filter,
  // followed by the filter's answer where it asks one; empty: none.
  QString heading = {};
};

// Where a data file of a list's report comes from.
enum class ReportData { None, Company, Parameters };

// A report button of a list window that prints more than one report.
struct ListReport {
  Button button;
  QString templatePath;
  std::array<ReportData, 3> dataFiles{ReportData::Company, ReportData::None, ReportData::None};
  bool windowTitle = true;  // false: the launch sets no title of its own
  // The button prints once for each opening of the window: it is disabled
  // after its print ran.
  bool oncePerOpening = false;
};

// A button of a list window that opens an entry window for a new row on
// behalf of the window that asked the list (a new taxpayer for the payment
// entry): it sets `caller` to `value` and shows `window`, whose answers then
// go to that asking window.  While the caller code holds `notWhile` (the
// list was asked by that entry window itself) it does nothing.  The list
// stays open as it is.
struct NewEntryButton {
  Button button;
  Caller caller = Caller::Opsto;
  std::uint8_t value = 0;
  QString window;
  std::uint8_t notWhile = 0;
};

struct ListDef {
  QString window;   // "frmKplan1"
  QString caption;
  int widthTw = 6180, heightTw = 5695;
  QString table;
  QString keyColumn;  // in-grid editing may not empty it
  std::vector<ListColumn> columns;

  QString orderFrame = "Frame1", orderFrameCaption = "Podredeni po";
  std::vector<ListOrder> orders;
  QString filterFrame = "Frame2", filterFrameCaption;
  std::vector<ListFilter> filters;
  int initialOrder = 0, initialFilter = 0;
  bool openListsAll = false;  // the first listing shows every row whatever filter is selected
  bool openingStoredOrder = false;  // the first listing is in the table's stored order
  bool askOnOpening = false;  // the first listing asks as the selected filter does, before the window shows

  QString inputTitle;        // title of the letters input box
  Button show{"cmdIzvrsi", "Prika`i"};
  Button print{"cmdPecati", "Pe~ati"};
  Button exit{"cmdIzlez", "Izlezi"};
  bool focusGridAfterOption = false;
  bool escCloses = true;  // Esc presses the exit button; off, the window has no cancel button

  std::optional<NewEntryButton> newEntry;  // a button after the print button

  QString templatePath;      // "j:\sifrarnici\crKplan.rpt"
  QString printAlso;         // a selection every print adds to its filter's (with "and"); empty: none
  std::vector<ListReport> reports;  // several report buttons in place of the print button
  Variant variant;           // emptyLetters, likeBlank, lettersPerOrder

  AnswerTable answers;
  PickKeys pickKeys = PickKeys::EnterAndF1;
  bool showIsDefault = false;  // Enter in the grid presses the show button (pick with F1Only)
  // Runs on a pick from a list with rows, before the answers (a return
  // variable of the session).
  std::function<void(const PickRow&)> onPick;

  // The administrator may change and delete rows in the grid.
  bool adminEditing = false;
  Rights rights;
  QString deleteQuestion;
};

}  // namespace dx::codelist
