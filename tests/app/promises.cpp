// The office's two promises over the registry of windows: the registry's
// test (every registered window driven by a case or marked), each case of
// both promises, and the code lists' entry windows, every one of the
// code-list registry driven alike.
#include "promises.h"

#include <iostream>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSqlError>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

#include "all_windows_fixture.h"
#include "drive.h"
#include "common/core/money.h"
#include "common/core/value.h"
#include "common/core/codelist/registry.h"
#include "common/core/db/write_note.h"
#include "common/core/doc/document.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "outage.h"

namespace dxtest::promises {

namespace {

std::vector<Case>& caseTable() {
  static std::vector<Case> table;
  return table;
}

std::vector<Mark>& markTable() {
  static std::vector<Mark> table;
  return table;
}

std::vector<DrivenElsewhere>& elsewhereTable() {
  static std::vector<DrivenElsewhere> table;
  return table;
}

std::vector<NotYetKept>& pendingTable() {
  static std::vector<NotYetKept> table;
  return table;
}

}  // namespace

QString boxText(QWidget* w, const char* box) {
  auto* e = w->findChild<QLineEdit*>(box);
  EXPECT_NE(e, nullptr) << box;
  if (!e) return {};
  const QVariant v = e->property("dxValue");
  return v.isValid() ? v.toString() : e->text();
}

void setBoxText(QWidget* w, const char* box, const QString& text) {
  auto* e = w->findChild<QLineEdit*>(box);
  ASSERT_NE(e, nullptr) << box;
  if (e->property("dxValue").isValid()) e->setProperty("dxValue", text);
  else e->setText(text);
}

void clickButton(QWidget* w, const char* button) {
  auto* b = w->findChild<QPushButton*>(button);
  ASSERT_NE(b, nullptr) << button;
  EXPECT_TRUE(b->isEnabled()) << button;
  b->click();
  settleEvents();
}

void answerInput(const QString& text) {
  auto* recording = dynamic_cast<dx::RecordingMessages*>(&dx::messages());
  ASSERT_NE(recording, nullptr);
  recording->inputs.push_back(text);
}

void settleEvents() {
  for (int i = 0; i < 8; ++i) QApplication::processEvents();
}

void showStockLineOne(QWidget* w, int kind, const QString& number) {
  for (auto [box, text] : {std::pair{"txtSifMag", QString("1")}, std::pair{"txtVidDok", QString::number(kind)},
                           std::pair{"txtBrojDok", number}}) {
    dxtest::focusOn(w, box);
    setBoxText(w, box, text);
  }
  dxtest::focusOn(w, "txtDatum");
  settleEvents();
  pickLineOne(w);
}

void pickLineOne(QWidget* w) {
  auto* grid = w->findChild<QTableView*>("DbGrid1");
  ASSERT_NE(grid, nullptr);
  ASSERT_GT(grid->model()->rowCount(), 0);
  const QModelIndex i = grid->model()->index(0, 0);
  grid->setCurrentIndex(i);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(i).center());
  settleEvents();
  // A grid whose row is not under the mouse yet takes the double click as
  // its signal.
  if (auto* change = w->findChild<QWidget*>("cmdSnimi"); change && !change->isEnabled()) {
    emit grid->doubleClicked(i);
    settleEvents();
  }
}

QVariant storedMoney(qint64 denars) { return QVariant::fromValue<qint64>(dx::Money::fromDenars(denars).raw()); }
QString storedMoneyText(qint64 denars) { return QString::number(dx::Money::fromDenars(denars).raw()); }

bool addCases(std::vector<Case> cases) {
  for (Case& c : cases) caseTable().push_back(std::move(c));
  return true;
}

bool drivenInAreaTests(std::vector<DrivenElsewhere> windows) {
  for (DrivenElsewhere& d : windows) elsewhereTable().push_back(std::move(d));
  return true;
}

const std::vector<DrivenElsewhere>& drivenElsewhere() { return elsewhereTable(); }

bool markNoStoredRow(std::vector<Mark> marks) {
  for (Mark& m : marks) markTable().push_back(std::move(m));
  return true;
}

bool notYetKeepingBoth(std::vector<NotYetKept> windows) {
  for (NotYetKept& p : windows) pendingTable().push_back(std::move(p));
  return true;
}

const std::vector<NotYetKept>& notYetKept() { return pendingTable(); }

std::vector<WriteNotTried>& notTriedTable() {
  static std::vector<WriteNotTried> table;
  return table;
}
bool writesNotTried(std::vector<WriteNotTried> windows) {
  for (WriteNotTried& w : windows) notTriedTable().push_back(std::move(w));
  return true;
}
const std::vector<WriteNotTried>& writesNotTriedTable() { return notTriedTable(); }

std::vector<RunNotYetClosing>& runsPendingTable() {
  static std::vector<RunNotYetClosing> table;
  return table;
}
bool runsNotYetClosing(std::vector<RunNotYetClosing> windows) {
  for (RunNotYetClosing& r : windows) runsPendingTable().push_back(std::move(r));
  return true;
}
const std::vector<RunNotYetClosing>& runsNotYetClosingTable() { return runsPendingTable(); }

std::vector<BesideTheFrame>& besideTable() {
  static std::vector<BesideTheFrame> table;
  return table;
}
bool savesBesideTheFrame(std::vector<BesideTheFrame> windows) {
  for (BesideTheFrame& b : windows) besideTable().push_back(std::move(b));
  return true;
}
const std::vector<BesideTheFrame>& besideTheFrameTable() { return besideTable(); }

const std::vector<Case>& cases() { return caseTable(); }
const std::vector<Mark>& marks() { return markTable(); }

}  // namespace dxtest::promises

namespace promises_test {

using namespace dxtest::promises;

class PromisesTest : public dxtest::AllWindowsTest {
 protected:
  // Another window in front of `w`: the main window, active.
  void putBehind() {
    main->show();
    main->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    settle();
  }
  static QLabel* statusLine(QWidget* w) { return w->findChild<QLabel*>("lblPromena"); }
  // The messages shown, one a line.
  QString said() const { return msgs.texts().join("\n"); }
  bool saidAFailure() const {
    for (const auto& m : msgs.shown)
      if (m.title.contains("Greska", Qt::CaseInsensitive) || m.text.contains("Greska broj", Qt::CaseInsensitive))
        return true;
    return false;
  }
};

// The code-list entry windows of the code-list registry: the lists whose
// entry window is the frame's.
QStringList codeListEntryWindows() {
  QStringList out;
  for (const dx::codelist::CodeListDefs& d : dx::codelist::registeredCodeLists())
    if (d.entry) out << d.entry().window;
  return out;
}
QStringList codeListListWindows() {
  QStringList out;
  for (const dx::codelist::CodeListDefs& d : dx::codelist::registeredCodeLists())
    if (d.list) out << d.list().window;
  return out;
}

// Every registered window is driven by a case of both promises or marked as
// one that shows no stored row, with its reason; the failure names the
// windows in neither (and marks or cases of windows no longer registered).
TEST_F(PromisesTest, EveryRegisteredWindowIsDrivenByACaseOrMarkedWithItsReason) {
  QSet<QString> driven, marked;
  for (const Case& c : cases()) driven.insert(c.window.toLower());
  for (const QString& w : codeListEntryWindows()) driven.insert(w.toLower());
  // Driven in their areas' tests: both tests named, the window on the frame.
  QStringList halfDriven, offFrame;
  QSet<QString> halfNamed;  // told once, as driven by one promise only
  QSet<QString> pending;    // known not to keep both yet: named, not failed
  QStringList pendingNames;
  for (const NotYetKept& p : notYetKept()) {
    EXPECT_FALSE(p.lacks.trimmed().isEmpty()) << p.window.toStdString() << " is listed without what it lacks";
    pending.insert(p.window.toLower());
    pendingNames << p.window + ": " + p.lacks;
  }
  if (!pendingNames.isEmpty())
    std::cout << "windows that do not keep both promises yet:\n  " << pendingNames.join("\n  ").toStdString()
              << std::endl;
  for (const DrivenElsewhere& d : drivenElsewhere()) {
    if (d.noticeTest.isEmpty() || d.outageTest.isEmpty()) {
      if (pending.contains(d.window.toLower())) {
        halfNamed.insert(d.window.toLower());
        continue;
      }
      halfDriven << d.window + (d.outageTest.isEmpty() ? ": no case of the outage" : ": no case of the notice");
      halfNamed.insert(d.window.toLower());
      continue;
    }
    driven.insert(d.window.toLower());
    QWidget* w = open(d.window);
    if (!w || !dx::doc::ChangeNotice::of(w)) offFrame << d.window;
    closeAll();
  }
  EXPECT_TRUE(halfDriven.isEmpty()) << "windows driven by one promise's case only:\n  "
                                    << halfDriven.join("\n  ").toStdString();
  EXPECT_TRUE(offFrame.isEmpty()) << "windows that stand on no change notice:\n  " << offFrame.join("\n  ").toStdString();
  for (const Mark& m : marks()) {
    EXPECT_FALSE(m.reason.trimmed().isEmpty()) << m.window.toStdString() << " is marked without a reason";
    marked.insert(m.window.toLower());
  }
  for (const QString& w : codeListListWindows()) marked.insert(w.toLower());
  QStringList neither, both, keptAndPending;
  QSet<QString> registered;
  for (const QString& name : windows()) {
    registered.insert(name.toLower());
    const bool d = driven.contains(name.toLower());
    const bool m = marked.contains(name.toLower());
    const bool p = pending.contains(name.toLower());
    if (!d && !m && !p && !halfNamed.contains(name.toLower())) neither << name;
    if (d && m) both << name;
    if (p && (d || m)) keptAndPending << name;
  }
  QStringList unknown;
  // A write not tried is of a window driven by a case or in its area's
  // tests, with why.
  QSet<QString> withCase;
  for (const Case& c : cases()) withCase.insert(c.window.toLower());
  for (const DrivenElsewhere& d : drivenElsewhere()) withCase.insert(d.window.toLower());
  QStringList notTried;
  for (const WriteNotTried& n : writesNotTriedTable()) {
    EXPECT_FALSE(n.why.trimmed().isEmpty()) << n.window.toStdString() << " is listed without why";
    if (!withCase.contains(n.window.toLower())) unknown << n.window + " (its write not tried, and no case nor area's tests)";
    notTried << n.window + ": " + n.why;
  }
  for (const BesideTheFrame& b : besideTheFrameTable()) {
    EXPECT_FALSE(b.how.trimmed().isEmpty()) << b.window.toStdString() << " is listed without how";
    if (!withCase.contains(b.window.toLower())) unknown << b.window + " (saving beside the frame, and no case)";
  }
  if (!notTried.isEmpty())
    std::cout << "windows whose write is not tried over another station's save:\n  "
              << notTried.join("\n  ").toStdString() << std::endl;
  for (const QString& w : driven) if (!registered.contains(w)) unknown << w;
  for (const QString& w : halfNamed) if (!registered.contains(w)) unknown << w;
  for (const QString& w : marked) if (!registered.contains(w)) unknown << w;
  for (const QString& w : pending) if (!registered.contains(w)) unknown << w;
  unknown.sort();
  EXPECT_TRUE(neither.isEmpty()) << "registered windows neither driven by a case of the two promises nor marked "
                                    "as showing no stored row:\n  "
                                 << neither.join("\n  ").toStdString();
  EXPECT_TRUE(both.isEmpty()) << "windows both driven and marked:\n  " << both.join("\n  ").toStdString();
  EXPECT_TRUE(keptAndPending.isEmpty()) << "windows driven or marked and still listed as not keeping both promises:\n  "
                                        << keptAndPending.join("\n  ").toStdString();
  EXPECT_TRUE(unknown.isEmpty()) << "cases or marks of windows that are not registered:\n  "
                                 << unknown.join("\n  ").toStdString();
}

// The windows that write stored rows, found from the registry: each
// registered window that stands on a change notice once opened.  Each is
// driven through the cases here (the other station's change read again, the
// failed save, the refused save and the second change after it), or listed
// with why its write is not tried here, or as not keeping both promises
// yet; a window marked as showing no stored row stands on no notice.  The
// code lists' entry windows are driven by the code lists' test below.
TEST_F(PromisesTest, EveryWindowThatWritesStoredRowsIsDrivenThroughTheCasesOrListedWithWhy) {
  QSet<QString> withCase, notTried, pending, marked, codeLists;
  for (const Case& c : cases()) withCase.insert(c.window.toLower());
  for (const WriteNotTried& n : writesNotTriedTable()) notTried.insert(n.window.toLower());
  for (const NotYetKept& p : notYetKept()) pending.insert(p.window.toLower());
  for (const Mark& m : marks()) marked.insert(m.window.toLower());
  for (const QString& w : codeListEntryWindows() + codeListListWindows()) codeLists.insert(w.toLower());
  QStringList untried, markedOnNotice;
  int writing = 0;
  for (const QString& name : windows()) {
    const QString key = name.toLower();
    if (codeLists.contains(key) || pending.contains(key)) continue;
    QWidget* w = dx::showWindow(name);
    settle();
    const bool onNotice = w && dx::doc::ChangeNotice::of(w);
    closeAll();
    msgs.clear();
    if (!onNotice) continue;
    ++writing;
    if (marked.contains(key)) markedOnNotice << name;
    else if (!withCase.contains(key) && !notTried.contains(key)) untried << name;
  }
  EXPECT_GT(writing, 0);
  EXPECT_TRUE(untried.isEmpty()) << "windows that write stored rows, neither driven through the cases nor listed "
                                    "with why their write is not tried:\n  "
                                 << untried.join("\n  ").toStdString();
  EXPECT_TRUE(markedOnNotice.isEmpty()) << "windows marked as showing no stored row that stand on a change notice:\n  "
                                        << markedOnNotice.join("\n  ").toStdString();
}

// Every window marked as a run names the entry of the list of runs it closes
// through, so that its closing message is the closing text and its entry is
// driven on nothing, some and all (tests/posting/closing_runs_test.cpp); a
// window marked otherwise names none.
TEST_F(PromisesTest, EveryRunClosesThroughTheClosingText) {
  QSet<QString> pending;
  QStringList pendingNames;
  for (const RunNotYetClosing& r : runsNotYetClosingTable()) {
    EXPECT_FALSE(r.says.trimmed().isEmpty()) << r.window.toStdString() << " is listed without what it says";
    pending.insert(r.window.toLower());
    pendingNames << r.window + ": " + r.says;
  }
  if (!pendingNames.isEmpty())
    std::cout << "runs that do not close through the closing text yet:\n  " << pendingNames.join("\n  ").toStdString()
              << std::endl;
  QStringList unnamed, namedAndPending, notARun;
  QSet<QString> runs;
  for (const Mark& m : marks()) {
    if (m.why != NoStoredRow::Run) {
      if (m.closesThrough || !m.alsoClosesThrough.empty()) notARun << m.window;
      continue;
    }
    runs.insert(m.window.toLower());
    const bool p = pending.contains(m.window.toLower());
    if (!m.closesThrough && !p) unnamed << m.window;
    if (m.closesThrough && p) namedAndPending << m.window;
  }
  QStringList unknown;
  for (const RunNotYetClosing& r : runsNotYetClosingTable())
    if (!runs.contains(r.window.toLower())) unknown << r.window;
  EXPECT_TRUE(unnamed.isEmpty()) << "runs that name no entry of the list of runs:\n  " << unnamed.join("\n  ").toStdString();
  EXPECT_TRUE(namedAndPending.isEmpty()) << "runs that name their entry and are still listed as not closing through it:\n  "
                                         << namedAndPending.join("\n  ").toStdString();
  EXPECT_TRUE(notARun.isEmpty()) << "windows not marked as runs that name an entry of the list of runs:\n  "
                                 << notARun.join("\n  ").toStdString();
  EXPECT_TRUE(unknown.isEmpty()) << "runs listed as not closing through the closing text that are not marked as runs:\n  "
                                 << unknown.join("\n  ").toStdString();
}

// ---------------------------------------------------------------- the cases

class PromiseCaseTest : public PromisesTest, public ::testing::WithParamInterface<std::size_t> {
 protected:
  const Case& c() const { return cases()[GetParam()]; }
  // The database of the case's rows, as the session reaches it and as
  // another station does.
  QSqlDatabase sessionDb() const { return c().onRights ? dx::bazaPristap() : dx::bazaFirma(); }
  QSqlDatabase station(const QString& name = QStringLiteral("stanica2")) {
    return c().onRights ? anotherStation(name + "_pristap", dx::rightsDbPath()) : anotherStation(name);
  }
  // Each write the window's actions made beside its notice's write, named
  // with its statement.
  void expectNothingWrittenBesideTheFrame(const dx::writenote::Noting& noting) {
    QStringList beside;
    for (const dx::writenote::Written& w : noting.outside(sessionDb())) beside << w.sql;
    beside.removeDuplicates();
    for (const BesideTheFrame& b : besideTheFrameTable()) {
      if (b.window.compare(c().window, Qt::CaseInsensitive) != 0) continue;
      EXPECT_FALSE(beside.isEmpty()) << c().window.toStdString()
                                     << " is listed as saving beside the frame and writes nothing beside it";
      if (!beside.isEmpty())
        std::cout << c().window.toStdString() << " saves beside the frame (" << b.how.toStdString() << "):\n  "
                  << beside.join("\n  ").toStdString() << std::endl;
      return;
    }
    EXPECT_TRUE(beside.isEmpty()) << c().window.toStdString() << " writes beside its notice's write:\n  "
                                  << beside.join("\n  ").toStdString();
  }
  QWidget* openStored() {
    if (c().store) c().store(sessionDb());
    QWidget* w = open(c().window);
    if (!w) return nullptr;
    EXPECT_NE(dx::doc::ChangeNotice::of(w), nullptr) << "the window stands on no change notice";
    msgs.clear();
    c().showStored(w);
    settle();
    return w;
  }
};

// Another station's change of what the window shows, made while another
// window is in front, is shown when the window comes to the front, and its
// status line says so; nothing is asked or told.
TEST_P(PromiseCaseTest, AnotherStationsChangeIsShownWhenTheWindowComesToTheFront) {
  QWidget* w = openStored();
  ASSERT_NE(w, nullptr) << c().window.toStdString();
  ASSERT_TRUE(msgs.shown.empty()) << said().toStdString();
  ASSERT_NE(c().shown(w), c().shownAfterChange);
  putBehind();
  c().changeElsewhere(station());
  settle();
  ASSERT_EQ(open(c().window), w);
  QLabel* status = statusLine(w);
  ASSERT_NE(status, nullptr);
  // On a server the other station's notice may reach the window a moment
  // after it came to the front: it reads then.
  dxtest::changeReaches(w, dxtest::onServer());
  EXPECT_EQ(c().shown(w), c().shownAfterChange);
  EXPECT_TRUE(status->isVisible());
  EXPECT_FALSE(status->text().isEmpty());
  EXPECT_TRUE(msgs.shown.empty()) << said().toStdString();
}

// The server stopped under the window: the save says once why, the window
// keeps what it showed and what was typed, nothing is written; the server
// back, the same save writes it once.
TEST_P(PromiseCaseTest, AFailedSaveKeepsWhatWasTypedAndTheNextSaveWritesItOnce) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  QWidget* w = openStored();
  ASSERT_NE(w, nullptr) << c().window.toStdString();
  const QStringList before = c().stored(sessionDb());
  // What each action told, its look-ups included, and the window's notice
  // as it comes back from the box (a box was shown): the save's own
  // question, answered, tells nothing.
  auto toldByAction = [&](const std::function<void(QWidget*)>& action) {
    msgs.clear();
    action(w);
    settle();
    if (!msgs.shown.empty()) dxtest::afterMessageBox(w);
    std::vector<dx::RecordingMessages::Shown> told;
    for (const auto& m : msgs.shown)
      if (m.buttons != dx::MsgButtons::YesNo && m.buttons != dx::MsgButtons::YesNoCancel) told.push_back(m);
    return told;
  };
  dx::writenote::Noting noting;
  outage.stop();
  // The typing's look-ups meet the outage: one message at most.
  const auto typed = toldByAction(c().type);
  ASSERT_LE(typed.size(), 1u) << said().toStdString();
  if (!typed.empty()) EXPECT_TRUE(typed[0].text.contains("8006")) << said().toStdString();
  const auto told = toldByAction(c().save);
  ASSERT_EQ(told.size(), 1u) << said().toStdString();
  EXPECT_TRUE(told[0].text.contains("8006")) << said().toStdString();
  EXPECT_EQ(c().shown(w), c().shownTyped);
  outage.start();
  // Nothing of it was written, as another station reads.
  EXPECT_EQ(c().stored(station("stanica3")), before);
  msgs.clear();
  c().save(w);
  settle();
  EXPECT_FALSE(saidAFailure()) << said().toStdString();
  EXPECT_EQ(c().stored(station("stanica3")), c().storedAfterSave);
  expectNothingWrittenBesideTheFrame(noting);
}

// The user types; another station saves its change of what the window
// shows meanwhile; the user's save is refused with a message, nothing is
// written over the other station's change, and the window shows it as read
// again and says so in its status line.
TEST_P(PromiseCaseTest, ASaveOverAnotherStationsNewerChangeIsRefusedAndReadsAgain) {
  for (const WriteNotTried& n : writesNotTriedTable()) {
    if (n.window.compare(c().window, Qt::CaseInsensitive) != 0) continue;
    // Not tried over another station's save; typed and saved, it writes
    // through the frame all the same.
    QWidget* w = openStored();
    ASSERT_NE(w, nullptr) << c().window.toStdString();
    const dx::writenote::Noting noting;
    c().type(w);
    settle();
    c().save(w);
    settle();
    expectNothingWrittenBesideTheFrame(noting);
    GTEST_SKIP() << n.why.toStdString();
  }
  QWidget* w = openStored();
  ASSERT_NE(w, nullptr) << c().window.toStdString();
  ASSERT_TRUE(msgs.shown.empty()) << said().toStdString();
  dx::writenote::Noting noting;
  c().type(w);
  settle();
  c().changeElsewhere(station());
  settle();
  // What was typed stays while the other station's change is told, and as
  // the window comes to the front again.
  if (dxtest::onServer()) QTest::qWait(300);
  settle();
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(w, &activate);
  settle();
  EXPECT_NE(c().shown(w), c().shownAfterChange) << "what was typed was read over";
  const QStringList theirs = c().stored(station("stanica3"));
  msgs.clear();
  QPointer<QWidget> open = w;
  c().save(w);
  settle();
  EXPECT_FALSE(msgs.shown.empty()) << "the save over the other station's change said nothing";
  // A refusal, not a failure of the database.
  EXPECT_FALSE(said().contains("Greska broj", Qt::CaseInsensitive)) << said().toStdString();
  EXPECT_EQ(c().stored(station("stanica3")), theirs) << said().toStdString();
  ASSERT_FALSE(open.isNull()) << "the window closed at the save: " << said().toStdString();
  EXPECT_EQ(c().shown(w), c().shownAfterChange) << said().toStdString();
  QLabel* status = statusLine(w);
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->isVisible());
  EXPECT_FALSE(status->text().isEmpty());
  // Typed again into what the window shows now, the save changes the row
  // as read again: refused no more, and no row added beside it.
  if (!msgs.shown.empty()) dxtest::afterMessageBox(w);
  c().type(w);
  settle();
  msgs.clear();
  c().save(w);
  settle();
  EXPECT_FALSE(saidAFailure()) << said().toStdString();
  EXPECT_FALSE(said().contains(dx::doc::kMsgDocumentChanged)) << "the second change was refused: " << said().toStdString();
  EXPECT_EQ(c().stored(station("stanica3")),
            c().storedAfterSecondChange.isEmpty() ? c().storedAfterSave : c().storedAfterSecondChange)
      << said().toStdString();
  expectNothingWrittenBesideTheFrame(noting);
}

std::string caseName(const ::testing::TestParamInfo<std::size_t>& info) {
  const Case& k = cases()[info.param];
  QString n = k.window + (k.name.isEmpty() ? QString() : "_" + k.name);
  for (QChar& ch : n)
    if (!ch.isLetterOrNumber()) ch = '_';
  return n.toStdString() + "_" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(Windows, PromiseCaseTest, ::testing::Range<std::size_t>(0, cases().size()), caseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PromiseCaseTest);

// ------------------------------------------------------- the code lists' frame

// The box of a column of a code list's entry window.
QLineEdit* boxOf(QWidget* w, const dx::codelist::EntryDef& d, const QString& column) {
  for (const dx::codelist::Field& f : d.fields)
    if (f.column.compare(column, Qt::CaseInsensitive) == 0) return w->findChild<QLineEdit*>(f.box);
  return nullptr;
}

QString valueOf(QLineEdit* box) {
  const QVariant v = box->property("dxValue");
  return v.isValid() ? v.toString() : box->text();
}

// Each code list's entry window on its first stored row: another station's
// change of its name is shown when it comes to the front, and said; a save
// typed over the row after another station saved its change is refused,
// the change shown and said, and typed again the save changes the row and
// adds none; on a server, a save while the server is stopped says once why
// and keeps what was typed, and the next save writes it.  No save writes
// beside the frame.
TEST_F(PromisesTest, EveryCodeListEntryWindowKeepsBothPromises) {
  std::unique_ptr<dxtest::ServerOutage> outage;
  if (dxtest::onServer()) {
    outage = std::make_unique<dxtest::ServerOutage>();
    ASSERT_TRUE(outage->ok());
  }
  // The payroll units' save needs their municipality.
  dx::exec(dx::bazaFirma(), "INSERT INTO dOpstina (opsKluc, opsNaziv) SELECT 182, 'Centar' WHERE NOT EXISTS "
                            "(SELECT 1 FROM dOpstina WHERE opsKluc = 182)");
  // The partners' save needs each partner's place, account and tax number.
  dx::exec(dx::bazaFirma(),
           "UPDATE dDobkup SET dobMesto = 'Skopje', dobZiro = '300000000012345', dobDanBroj = '4030990123456'");
  QStringList failed;
  for (const dx::codelist::CodeListDefs& defs : dx::codelist::registeredCodeLists()) {
    if (!defs.entry) continue;
    const dx::codelist::EntryDef d = defs.entry();
    const QString name = d.window;
    SCOPED_TRACE(name.toStdString());
    auto button = [&](QWidget* w, const QString& b) { return w->findChild<QPushButton*>(b); };
    auto keyOf = [&](QWidget* w) -> std::optional<QVariant> {
      QLineEdit* key = boxOf(w, d, d.key().column);
      const QString text = key ? valueOf(key).trimmed() : QString();
      if (text.isEmpty()) return std::nullopt;
      if (d.keyKind == dx::codelist::KeyKind::Number) return QVariant(text.toLongLong());
      if (d.keyKind == dx::codelist::KeyKind::Date) return dx::value::dateToDb(dx::value::readDate(text));
      return QVariant(text);
    };
    // The first stored row, in browse state; one stored first when there is none.
    QWidget* w = open(name);
    ASSERT_NE(w, nullptr);
    button(w, d.buttons.exit.name)->click();
    settle();
    auto stored = [&](const std::optional<QVariant>& k) {
      return k && dx::scalar(dx::bazaFirma(), QString("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(d.table, d.key().column),
                             {*k})
                          .toInt() > 0;
    };
    std::optional<QVariant> key = keyOf(w);
    if (!stored(key)) {
      const QVariant newKey = d.keyKind == dx::codelist::KeyKind::Number ? QVariant(std::max<qint64>(d.keyMin, 1))
                              : d.keyKind == dx::codelist::KeyKind::Date ? dx::value::dateToDb(QDate(2013, 1, 1))
                                                                         : QVariant("1");
      const QString insert = QString("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(d.table, d.key().column, d.nameColumn);
      // A name column of numbers takes a number.
      if (dx::exec(dx::bazaFirma(), insert, {newKey, "PRVO"}).lastError().isValid())
        dx::exec(dx::bazaFirma(), insert, {newKey, 1});
      closeAll();
      w = open(name);
      button(w, d.buttons.exit.name)->click();
      settle();
      key = keyOf(w);
    }
    QLineEdit* nameBox = boxOf(w, d, d.nameColumn);
    // A required box other than the name holds a value, for the saves.
    if (stored(key) && !d.requiredColumn.isEmpty() && d.requiredColumn.compare(d.nameColumn, Qt::CaseInsensitive) != 0 &&
        dx::exec(dx::bazaFirma(),
                 QString("UPDATE %1 SET %2 = 'PRVO' WHERE %3 = ? AND (%2 IS NULL OR %2 = '')")
                     .arg(d.table, d.requiredColumn, d.key().column),
                 {*key})
                .numRowsAffected() > 0) {
      closeAll();
      w = open(name);
      button(w, d.buttons.exit.name)->click();
      settle();
      nameBox = boxOf(w, d, d.nameColumn);
    }
    if (!stored(key) || !nameBox) {
      failed << name + ": no stored row shown";
      closeAll();
      continue;
    }
    if (!dx::doc::ChangeNotice::of(w)) failed << name + ": stands on no change notice";
    // The save, and what it writes beside the frame, named.
    auto saveNoted = [&](QWidget* on) {
      const dx::writenote::Noting noting;
      button(on, d.buttons.save.name)->click();
      for (const dx::writenote::Written& x : noting.outside(dx::bazaFirma()))
        failed << name + ": writes beside the frame: " + x.sql;
    };
    msgs.clear();
    putBehind();
    // A name of the kind the column holds: a number in a number column.
    bool numeric = false;
    valueOf(nameBox).trimmed().toDouble(&numeric);
    const QString changed = numeric ? (valueOf(nameBox).trimmed() == "7" ? "8" : "7")
                                    : (valueOf(nameBox) == "DRUG" ? "DRUGO" : "DRUG");
    dx::exec(anotherStation(), QString("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(d.table, d.nameColumn, d.key().column),
             {changed, *key});
    settle();
    open(name);
    QLabel* status = statusLine(w);
    if (valueOf(nameBox) != changed) failed << name + ": shows \"" + valueOf(nameBox) + "\" after the change";
    if (!status || !status->isVisible()) failed << name + ": its status line says nothing";
    // A list's own word on the row shown (a code it names that is not
    // listed) is the list's; a failure is not.
    if (saidAFailure()) failed << name + ": " + said();
    // The user types over the row; another station saves its change of it
    // meanwhile: the save is refused, the other's change stays stored, and
    // the window shows it and says so.
    {
      const QString typed = numeric ? "5" : "NAPISANO";
      const QString theirs = numeric ? "6" : "TUGJO";
      nameBox->setFocus();
      nameBox->selectAll();
      QTest::keyClicks(nameBox, typed);
      dx::exec(anotherStation(), QString("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(d.table, d.nameColumn, d.key().column),
               {theirs, *key});
      if (dxtest::onServer()) QTest::qWait(300);
      settle();
      msgs.clear();
      saveNoted(w);
      settle();
      const QVariant now = dx::scalar(
          anotherStation("stanica3"), QString("SELECT %2 FROM %1 WHERE %3 = ?").arg(d.table, d.nameColumn, d.key().column),
          {*key});
      if (msgs.shown.empty()) failed << name + ": the save over another station's change said nothing";
      if (now.toString().trimmed() != theirs) failed << name + ": stored \"" + now.toString() + "\" over the other's";
      if (valueOf(nameBox).trimmed() != theirs)
        failed << name + ": shows \"" + valueOf(nameBox) + "\" after the refused save";
      if (!status || !status->isVisible()) failed << name + ": its status line says nothing of the refused save";
      // Typed again into the row as read again, the save changes it, and
      // adds no row.
      const QString again = numeric ? "4" : "OPET";
      const QString count = QString("SELECT COUNT(*) FROM %1").arg(d.table);
      const qint64 rowsBefore = dx::scalar(anotherStation("stanica3"), count).toLongLong();
      nameBox->setFocus();
      nameBox->selectAll();
      QTest::keyClicks(nameBox, again);
      msgs.clear();
      saveNoted(w);
      settle();
      const QVariant second = dx::scalar(
          anotherStation("stanica3"), QString("SELECT %2 FROM %1 WHERE %3 = ?").arg(d.table, d.nameColumn, d.key().column),
          {*key});
      // A list's own word on the row shown is the list's (a bank not in the
      // list, the save done); a refusal leaves the other station's name.
      if (saidAFailure()) failed << name + ": the second change said \"" + said() + "\"";
      if (second.toString().trimmed() != again)
        failed << name + ": the second change stored \"" + second.toString() + "\"";
      if (dx::scalar(anotherStation("stanica3"), count).toLongLong() != rowsBefore)
        failed << name + ": the second change added a row";
    }
    if (outage) {
      const QString typed = numeric ? "9" : changed == "DRUG" ? "TIPKANO" : "TIPKAN";
      outage->stop();
      nameBox->setFocus();
      nameBox->selectAll();
      QTest::keyClicks(nameBox, typed);
      msgs.clear();
      saveNoted(w);
      settle();
      // Back from the box, the window's notice reads again and tells no more.
      dxtest::afterMessageBox(w);
      if (msgs.shown.size() != 1 || !msgs.shown[0].text.contains("8006"))
        failed << name + ": the failed save said \"" + said() + "\"";
      if (valueOf(nameBox) != typed) failed << name + ": after the failed save shows \"" + valueOf(nameBox) + "\"";
      outage->start();
      msgs.clear();
      saveNoted(w);
      settle();
      if (saidAFailure()) failed << name + ": the save once the server is back said \"" + said() + "\"";
      const QVariant stored = dx::scalar(
          anotherStation("stanica3"), QString("SELECT %2 FROM %1 WHERE %3 = ?").arg(d.table, d.nameColumn, d.key().column),
          {*key});
      if (stored.toString().trimmed() != typed)
        failed << name + ": stored \"" + stored.toString() + "\" after the save that said \"" + said() + "\"";
    }
    closeAll();
  }
  EXPECT_TRUE(failed.isEmpty()) << failed.join("\n").toStdString();
}

}  // namespace promises_test
