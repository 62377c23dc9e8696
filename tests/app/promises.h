#pragma once
// The office's two promises over the registry of windows
// (common/ui/doc/change_notice.h): every registered window is either
// driven by a case of both promises, or marked as one that shows no stored
// row that it writes, with its reason.  A registered window in neither
// fails the registry's test, which names it.
//
// A case lives with the cases of its area in tests/app/promises_<area>.cpp:
//
//   const bool added = dxtest::promises::addCases({{
//       .window = "frmDelPar",
//       .store = [](const QSqlDatabase& db) { ... },         // the rows it starts from
//       .showStored = [](QWidget* w) { ... },                 // as the user brings it to a stored row
//       .changeElsewhere = [](const QSqlDatabase& other) { ... },
//       .shown = [](QWidget* w) { return text(w, "txtIme1"); },
//       .shownAfterChange = "od drug",
//       .type = [](QWidget* w) { ... },                       // the user's change
//       .shownTyped = "tipkano",
//       .save = [](QWidget* w) { click(w, "cmdZapisi"); },
//       .stored = [](const QSqlDatabase& db) { return rows(db, "SELECT ..."); },
//       .storedAfterSave = {"..."},
//   }});
//
// and a window that shows no stored row goes into the marks of
// tests/app/promises_marks.cpp (markNoStoredRow).
//
// Each case is run three times: another station changes what the window
// shows while another window is in front, and the window, brought to the
// front, shows the change and says so in its status line (files and
// server); the server is stopped under the window, the typed change saved
// (said once, what was shown and typed kept), the server started and the
// same save pressed again: the change is stored once (server only); the
// user types, another station saves its change, and the user's save is
// refused with a message, the other station's change stays stored, the
// window shows it as read again and its status line says so; typed again
// into what is shown, the save changes the row, and adds none (files and
// server; a window whose write cannot be tried so is listed with why,
// writesNotTried).  Whatever a case drives, every write its actions make
// goes through the window's notice (ChangeNotice::write): one made beside it
// (common/core/db/write_note.h) fails the case, named with its statement.
//
// The registry's test finds the windows that write stored rows by itself:
// every registered window that stands on a change notice once opened.  Each
// is driven by a case, or listed in writesNotTried with why (a window driven
// in its area's tests among them), or listed as not keeping both promises
// yet; one in none of these, and a window marked as showing no stored row
// that stands on a notice, fail it.
#include <QSqlDatabase>
#include <optional>

#include "common/core/closing_text.h"
#include <QString>
#include <QVariant>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace dxtest::promises {

struct Case {
  QString window;  // the registered name
  QString name;    // what the case shows, when a window has more than one
  // Its rows live in the rights database, not the company's: the store,
  // the other station and what is stored are the rights database's.
  bool onRights = false;
  // The stored rows the case starts from, written before the window opens.
  std::function<void(const QSqlDatabase& db)> store;
  // The window, opened, brought to the stored row as the user does.
  std::function<void(QWidget* w)> showStored;
  // Another station's change of what the window shows.
  std::function<void(const QSqlDatabase& other)> changeElsewhere;
  // What the window shows that the change and the typing change.
  std::function<QString(QWidget* w)> shown;
  QString shownAfterChange;
  // The user's change typed into the window (not saved yet).
  std::function<void(QWidget* w)> type;
  QString shownTyped;
  // The save of what was typed.
  std::function<void(QWidget* w)> save;
  // What the save writes, as stored: nothing of it after the failed save,
  // exactly storedAfterSave after the save once the server is back.
  std::function<QStringList(const QSqlDatabase& db)> stored;
  QStringList storedAfterSave;
  // What the second change after a refused save stores (the user types
  // again into what the window shows and saves): storedAfterSave when empty.
  QStringList storedAfterSecondChange = {};
};

// A window whose cases of both promises live in its area's test program,
// named there: the test of the notice and the test of the outage.  The
// registry's test opens it and sees it stand on the change notice.
struct DrivenElsewhere {
  QString window;
  QString noticeTest;  // "InvoiceWindowTest.AnInvoiceAnotherStationChanged..."
  QString outageTest;
};

// Why a window shows no stored row that it writes.
enum class NoStoredRow {
  NewDocumentsOnly,  // a form that writes new documents only, and shows none stored
  List,              // a list or review: it shows rows, and writes none of them
  Report,            // a report, card or print
  Run,               // a run over many rows (a posting, a copy, a take-over, a closing)
  NoCompanyData,     // needs no company's rows (help, the company choice, the settings)
  WholeDatabase,     // works on the company's database as a whole (its check and compaction)
};

struct Mark {
  QString window;
  NoStoredRow why;
  QString reason;  // in a few words
  // A run's entry in the list of runs (common/core/closing_text.h): the
  // closing text it ends with, whose test drives it on nothing, some and all.
  std::optional<dx::BulkRun> closesThrough = std::nullopt;
  // A window of more than one run: the entries of its other runs.
  std::vector<dx::BulkRun> alsoClosesThrough = {};
};

// A run that does not close through the closing text yet: what it says now.
// The test of the runs names it, and fails once its mark names its entry
// without taking it off this list (tests/app/promises_pending.cpp).
struct RunNotYetClosing {
  QString window;
  QString says;
};

// A window that writes stored rows whose write is not tried here over
// another station's save while the user has typed (the third run of a case,
// and the second change after it), with why: a window driven by a case,
// whose test of that run names it and skips it, or one driven in its area's
// tests (tests/app/promises_marks.cpp).
struct WriteNotTried {
  QString window;
  QString why;
};

// A window that shows stored rows and writes them but does not keep both
// promises yet: what it lacks.  The registry's test lets it pass, names it
// in its output, and fails once a case or a mark of it is added without
// taking it off this list (tests/app/promises_pending.cpp).
struct NotYetKept {
  QString window;
  QString lacks;
};

// A window driven by a case whose save still writes beside its notice's
// write, with how.  Its cases name the statements in their output and
// pass; one that writes nothing beside the frame fails until it is taken
// off this list (tests/app/promises_pending.cpp).
struct BesideTheFrame {
  QString window;
  QString how;
};

// Helpers of the cases: a box's text as stored (7-bit), typed over; a button
// clicked; an input box answered; the events run out.
QString boxText(QWidget* w, const char* box);
void setBoxText(QWidget* w, const char* box, const QString& text);
void clickButton(QWidget* w, const char* button);
// The next input box the window asks is answered `text`.
void answerInput(const QString& text);
void settleEvents();
// A stock document of store 1 opened by its kind and number, as the user
// leaves each box of its head, and its line 1 picked from the grid.
void showStockLineOne(QWidget* w, int kind, const QString& number);
// Line 1 of the document a window shows picked from its grid, as a double
// click picks it.
void pickLineOne(QWidget* w);
// An amount of whole denars as a money column stores it: bound, and as read.
QVariant storedMoney(qint64 denars);
QString storedMoneyText(qint64 denars);

// Add to the tables; each returns true, for a static initialiser.
bool addCases(std::vector<Case> cases);
bool drivenInAreaTests(std::vector<DrivenElsewhere> windows);
bool markNoStoredRow(std::vector<Mark> marks);
bool notYetKeepingBoth(std::vector<NotYetKept> windows);
bool writesNotTried(std::vector<WriteNotTried> windows);
bool runsNotYetClosing(std::vector<RunNotYetClosing> windows);
bool savesBesideTheFrame(std::vector<BesideTheFrame> windows);

// The tables, as added.
const std::vector<Case>& cases();
const std::vector<Mark>& marks();
const std::vector<DrivenElsewhere>& drivenElsewhere();
const std::vector<NotYetKept>& notYetKept();
const std::vector<WriteNotTried>& writesNotTriedTable();
const std::vector<RunNotYetClosing>& runsNotYetClosingTable();
const std::vector<BesideTheFrame>& besideTheFrameTable();

}  // namespace dxtest::promises
