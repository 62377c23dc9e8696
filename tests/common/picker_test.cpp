#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <map>

#include "common/ui/picker.h"
#include "common/core/session.h"
#include "common/ui/windows.h"
#include "testenv.h"

using dx::Caller;
using dx::firma;

namespace picker_test {

// Every text written into a line edit of an asking window, in order.
QStringList& writeLog() {
  static QStringList log;
  return log;
}

std::map<QString, int>& created() {
  static std::map<QString, int> counts;
  return counts;
}

// An asking window: line edits "txt...", labels "lbl...", buttons "cmd...".
class FakeAsker : public QWidget {
 public:
  FakeAsker(const QString& name, const QStringList& controls) {
    setObjectName(name);
    int y = 0;
    for (const QString& c : controls) {
      QWidget* w = nullptr;
      if (c.startsWith("txt")) {
        auto* e = new QLineEdit(this);
        connect(e, &QLineEdit::textChanged, e,
                [name, c](const QString& t) { writeLog() << name + "." + c + "=" + t; });
        e->installEventFilter(this);
        w = e;
      } else if (c.startsWith("lbl")) {
        w = new QLabel(this);
      } else {
        w = new QPushButton(c, this);
      }
      w->setObjectName(c);
      w->setGeometry(0, y, 120, 20);
      y += 22;
    }
    resize(200, y + 10);
    ++created()[name];
  }
  QLineEdit* edit(const QString& n) const { return findChild<QLineEdit*>(n); }
  QLabel* label(const QString& n) const { return findChild<QLabel*>(n); }
  int focusIns(const QString& n) const { return focusIns_.value(n); }

  // The journal window's account box: arriving with the marker 8 it resets
  // the marker and moves on to the partner box.
  bool markerHandler = false;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) {
      ++focusIns_[o->objectName()];
      if (markerHandler && o->objectName() == "txtKonto" && firma().caller(Caller::Kartica) == 8) {
        firma().caller(Caller::Kartica) = 0;
        if (auto* p = edit("txtPartner")) p->setFocus(Qt::OtherFocusReason);
      }
    }
    return QWidget::eventFilter(o, e);
  }

 private:
  QHash<QString, int> focusIns_;
};

// Part of the account list's answers, as the list windows will hold them.
dx::AnswerTable accountAnswers() {
  using dx::into;
  return {{
      {.caller = Caller::Nalog, .value = 1, .window = "frmNalog",
       .writes = {into("txtKonto", "kplKonto"), into("txtImeKonto", "kplNaziv")},
       .markers = {{Caller::Kartica, 8}}, .focus = "txtKonto"},
      {.caller = Caller::Nalog, .value = 101, .window = "frmKontaPromena",
       .writes = {into("txtKontoS", "kplKonto"), into("lblKontoS", "kplNaziv")}, .focus = "txtKontoN"},
      {.caller = Caller::Nalog, .value = 102, .window = "frmKontaPromena",
       .writes = {into("txtKontoN", "kplKonto"), into("lblKontoN", "kplNaziv")}, .focus = "cmdPrevzemi"},
      {.caller = Caller::Opsto, .value = 11, .window = "frmKniga",
       .writes = {into("txtKonto1", "kplKonto"), into("txtZabeleska", "kplOpis"), into("lblKonto1", "kplOpis")},
       .markers = {{Caller::Kartica, 0}}, .focus = "txtIznos1"},
      {.caller = Caller::IOS, .value = 1, .window = "frmIOS",
       .writes = {into("txtKonto", "KPLKONTO"), into("lblImeKonto", "kplnaziv")}},
      {.caller = Caller::Kartica, .value = 1, .window = "frmFinKartica",
       .writes = {into("txtKonto", "kplKonto"), into("lblImeKonto", "kplNaziv")}},
      {.caller = Caller::OsnSr, .value = 4, .window = "frmOsnPregled",
       .writes = {into("txtKonto", "kplKonto"), into("lblKonto", "kplNaziv")}},
      // A window that keeps its code as its own state.
      {.caller = Caller::Virman, .value = 50, .window = "frmVirman",
       .writes = {into("txtPP50Banka1", "kplKonto")}, .codeAfter = std::nullopt},
  }};
}

const std::map<QString, QStringList>& askerControls() {
  static const std::map<QString, QStringList> m = {
      {"frmNalog", {"txtKonto", "txtImeKonto", "txtPartner"}},
      {"frmKontaPromena", {"txtKontoS", "lblKontoS", "txtKontoN", "lblKontoN", "cmdPrevzemi"}},
      {"frmKniga", {"txtKontoVk", "txtKonto1", "txtZabeleska", "lblKonto1", "txtIznos1"}},
      {"frmIOS", {"txtKonto", "lblImeKonto"}},
      {"frmFinKartica", {"txtKonto", "lblImeKonto"}},
      {"frmOsnPregled", {"txtKonto", "lblKonto"}},
      {"frmVirman", {"txtPP50Banka1"}},
  };
  return m;
}

// The account list: a grid over the chart, answering by accountAnswers().
class FakeList : public QWidget {
 public:
  FakeList(const QString& name, const QString& where, dx::PickKeys keys) {
    setObjectName(name);
    grid = new QTableView(this);
    grid->setObjectName("DBGrid1");
    grid->setGeometry(0, 0, 300, 200);
    model = new QSqlQueryModel(this);
    model->setQuery("select kplKonto, kplNaziv, kplOpis from dKplan " + where + " order by kplKonto",
                    QSqlDatabase::database("picker_test"));
    grid->setModel(model);
    dx::attachPicker(grid, this, accountAnswers(), keys);
    resize(320, 220);
    ++created()[name];
  }
  void pickRow(int row) { grid->setCurrentIndex(model->index(row, 0)); }
  QTableView* grid;
  QSqlQueryModel* model;
};

class PickerTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    writeLog().clear();
    created().clear();
    {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "picker_test");
      db.setDatabaseName(":memory:");
      ASSERT_TRUE(db.open());
      QSqlQuery q(db);
      ASSERT_TRUE(q.exec("create table dKplan (kplKonto text, kplNaziv text, kplOpis text)"));
      ASSERT_TRUE(q.exec("insert into dKplan values ('1000', 'Kasa', 'Blagajna'), "
                         "('2200', 'Dobavuva~i', 'Obvrski kon dobavuva~i'), ('4000', 'Tro{oci', null)"));
    }
    for (const auto& [name, controls] : askerControls())
      dx::registerWindow(name, [name = name, controls = controls] { return new FakeAsker(name, controls); });
    dx::registerWindow("frmKplan1", [] { return new FakeList("frmKplan1", "", dx::PickKeys::EnterAndF1); });
    dx::registerWindow("frmPrazna1", [] {
      return new FakeList("frmPrazna1", "where kplKonto = 'nema'", dx::PickKeys::EnterAndF1);
    });
    dx::registerWindow("frmSamoF11", [] { return new FakeList("frmSamoF11", "", dx::PickKeys::F1Only); });
  }
  void TearDown() override {
    dx::closeAllWindows();
    flushDeletes();
    for (const auto& [name, controls] : askerControls()) dx::unregisterWindow(name);
    for (const char* n : {"frmKplan1", "frmPrazna1", "frmSamoF11"}) dx::unregisterWindow(n);
    QSqlDatabase::removeDatabase("picker_test");
    DxTest::TearDown();
  }
  static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  FakeAsker* asker(const QString& name) { return dynamic_cast<FakeAsker*>(dx::showWindow(name)); }
  static FakeAsker* open(const QString& name) { return dx::findWindow<FakeAsker>(name); }
  static FakeList* list(const QString& name = "frmKplan1") { return dx::findWindow<FakeList>(name); }
  static int code(Caller c) { return firma().caller(c); }
};

// ---------------------------------------------------------------- answers

struct PendingCase {
  const char* name;
  std::vector<std::pair<Caller, int>> pending;  // set in this order
  QStringList expectedLog;
  std::vector<std::pair<Caller, int>> codesAfter;
};

class PendingCodes : public PickerTest, public ::testing::WithParamInterface<PendingCase> {};

TEST_P(PendingCodes, OnePickAnswersEveryMatchingEntryInTableOrder) {
  const PendingCase& c = GetParam();
  for (const auto& [name, controls] : askerControls()) ASSERT_NE(asker(name), nullptr);
  for (const auto& [caller, value] : c.pending) firma().caller(caller) = static_cast<std::uint8_t>(value);
  FakeList* l = dynamic_cast<FakeList*>(dx::showWindow("frmKplan1"));
  ASSERT_NE(l, nullptr);
  l->pickRow(1);
  QTest::keyClick(l->grid, Qt::Key_Return);

  EXPECT_EQ(writeLog(), c.expectedLog);
  for (const auto& [caller, value] : c.codesAfter) EXPECT_EQ(code(caller), value) << dx::callerName(caller);
  EXPECT_EQ(list(), nullptr) << "the list closes after every pick";
  EXPECT_EQ(created()["frmKplan1"], 1);
}

INSTANTIATE_TEST_SUITE_P(
    Picker, PendingCodes,
    ::testing::Values(
        PendingCase{"NoCode", {}, {}, {{Caller::Nalog, 0}, {Caller::Kartica, 0}}},
        PendingCase{"Journal",
                    {{Caller::Nalog, 1}},
                    {"frmNalog.txtKonto=2200", "frmNalog.txtImeKonto=Dobavuva~i"},
                    {{Caller::Nalog, 0}, {Caller::Kartica, 8}}},
        PendingCase{"TwoVariablesInTableOrder",
                    {{Caller::OsnSr, 4}, {Caller::IOS, 1}},
                    {"frmIOS.txtKonto=2200", "frmOsnPregled.txtKonto=2200"},
                    {{Caller::OsnSr, 0}, {Caller::IOS, 0}}},
        // The journal's marker replaces the card's request before its entry is reached.
        PendingCase{"MarkerHidesLaterRequest",
                    {{Caller::Kartica, 1}, {Caller::Nalog, 1}},
                    {"frmNalog.txtKonto=2200", "frmNalog.txtImeKonto=Dobavuva~i"},
                    {{Caller::Nalog, 0}, {Caller::Kartica, 8}}},
        // The invoice book's entry clears the marker the journal's entry set.
        PendingCase{"LaterEntryClearsMarker",
                    {{Caller::Opsto, 11}, {Caller::Nalog, 1}},
                    {"frmNalog.txtKonto=2200", "frmNalog.txtImeKonto=Dobavuva~i", "frmKniga.txtKonto1=2200",
                     "frmKniga.txtZabeleska=Obvrski kon dobavuva~i"},
                    {{Caller::Nalog, 0}, {Caller::Opsto, 0}, {Caller::Kartica, 0}}},
        PendingCase{"ValueTheTableDoesNotHold", {{Caller::Nalog, 77}}, {}, {{Caller::Nalog, 77}}},
        PendingCase{"CodeKeptByItsWindow",
                    {{Caller::Virman, 50}, {Caller::IOS, 1}},
                    {"frmIOS.txtKonto=2200", "frmVirman.txtPP50Banka1=2200"},
                    {{Caller::Virman, 50}, {Caller::IOS, 0}}}),
    [](const ::testing::TestParamInfo<PendingCase>& i) { return std::string(i.param.name); });

TEST_F(PickerTest, ListClosedWithoutPickKeepsCodeAndALaterPickAnswersBoth) {
  FakeAsker* nalog = asker("frmNalog");
  FakeAsker* ios = asker("frmIOS");
  dx::requestPick(Caller::Nalog, 1, "frmKplan1");
  ASSERT_NE(list(), nullptr);
  ASSERT_TRUE(dx::closeWindow("frmKplan1"));  // "Izlezi"
  EXPECT_EQ(list(), nullptr);
  EXPECT_EQ(code(Caller::Nalog), 1);

  FakeList* l = dynamic_cast<FakeList*>(dx::requestPick(Caller::IOS, 1, "frmKplan1"));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(created()["frmKplan1"], 2);
  l->pickRow(0);
  QTest::keyClick(l->grid, Qt::Key_F1);

  EXPECT_EQ(nalog->edit("txtKonto")->text(), "1000");
  EXPECT_EQ(ios->edit("txtKonto")->text(), "1000");
  EXPECT_EQ(dx::controlValue(ios->label("lblImeKonto")).toString(), "Kasa");
  EXPECT_EQ(writeLog().first(), "frmNalog.txtKonto=1000");
  EXPECT_EQ(code(Caller::Nalog), 0);
  EXPECT_EQ(code(Caller::IOS), 0);
  EXPECT_EQ(list(), nullptr);
}

TEST_F(PickerTest, SecondBoxOfOneWindowReplacesTheFirstAndGetsTheFocus) {
  FakeAsker* w = asker("frmKontaPromena");
  QWidget* first = dx::requestPick(Caller::Nalog, 101, "frmKplan1");
  QWidget* second = dx::requestPick(Caller::Nalog, 102, "frmKplan1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second) << "the open list is brought to the front, not made again";
  ASSERT_TRUE(QTest::qWaitForWindowActive(second));

  list()->pickRow(2);
  QTest::keyClick(list()->grid, Qt::Key_Enter);

  EXPECT_EQ(w->edit("txtKontoS")->text(), "");
  EXPECT_EQ(dx::controlValue(w->label("lblKontoS")).toString(), "");
  EXPECT_EQ(w->edit("txtKontoN")->text(), "4000");
  EXPECT_EQ(dx::controlValue(w->label("lblKontoN")).toString(), "Tro{oci");
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  EXPECT_EQ(QApplication::activeWindow(), w);
  EXPECT_EQ(QApplication::focusWidget(), w->findChild<QPushButton*>("cmdPrevzemi"));
}

TEST_F(PickerTest, FocusRunsTheAskingWindowsOwnHandler) {
  FakeAsker* nalog = asker("frmNalog");
  nalog->markerHandler = true;
  asker("frmIOS");
  dx::requestPick(Caller::Nalog, 1, "frmKplan1");
  ASSERT_TRUE(QTest::qWaitForWindowActive(list()));
  const int focusInsBefore = nalog->focusIns("txtKonto");
  list()->pickRow(0);
  QTest::mouseDClick(list()->grid->viewport(), Qt::LeftButton, {},
                     list()->grid->visualRect(list()->model->index(1, 1)).center());

  ASSERT_TRUE(QTest::qWaitForWindowActive(nalog));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == nalog->edit("txtPartner"); })) << "QApplication::focusWidget()";
  EXPECT_EQ(nalog->edit("txtKonto")->text(), "2200") << "the double-clicked row is picked";
  EXPECT_EQ(nalog->focusIns("txtKonto"), focusInsBefore + 1);
  EXPECT_EQ(code(Caller::Kartica), 0) << "the account box took the marker back";
  EXPECT_EQ(code(Caller::Nalog), 0);
}

TEST_F(PickerTest, EmptyListWritesNothingAndCloses) {
  FakeAsker* nalog = asker("frmNalog");
  for (bool doubleClick : {false, true}) {
    SCOPED_TRACE(doubleClick ? "double click" : "Enter");
    auto* l = dynamic_cast<FakeList*>(dx::requestPick(Caller::Nalog, 1, "frmPrazna1"));
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->model->rowCount(), 0);
    if (doubleClick) QTest::mouseDClick(l->grid->viewport(), Qt::LeftButton, {}, QPoint(50, 50));
    else QTest::keyClick(l->grid, Qt::Key_Return);
    EXPECT_EQ(dx::findWindow("frmPrazna1"), nullptr);
    EXPECT_EQ(code(Caller::Nalog), 1);
    EXPECT_EQ(code(Caller::Kartica), 0);
    EXPECT_TRUE(writeLog().isEmpty());
  }
  (void)nalog;
}

TEST_F(PickerTest, ListWithoutRowTestStillEndsTheRequestWithoutWriting) {
  FakeAsker* nalog = asker("frmNalog");
  nalog->edit("txtKonto")->setText("99");
  writeLog().clear();
  dx::AnswerTable t = accountAnswers();
  t.rowTest = false;
  firma().caller(Caller::Nalog) = 1;
  dx::VratiIzbor(t, dx::PickRow(), false, nullptr);
  EXPECT_TRUE(writeLog().isEmpty());
  EXPECT_EQ(nalog->edit("txtKonto")->text(), "99");
  EXPECT_EQ(code(Caller::Nalog), 0);
  EXPECT_EQ(code(Caller::Kartica), 8);
}

TEST_F(PickerTest, AnswerForAClosedAskingWindowIsDropped) {
  asker("frmNalog");
  FakeAsker* ios = asker("frmIOS");
  firma().caller(Caller::Nalog) = 1;
  firma().caller(Caller::IOS) = 1;
  firma().caller(Caller::OsnSr) = 4;  // its window was never opened
  ASSERT_TRUE(dx::closeWindow("frmNalog"));  // still waiting to be deleted
  ASSERT_TRUE(dx::showWindow("frmKplan1"));
  list()->pickRow(0);
  QTest::keyClick(list()->grid, Qt::Key_Return);

  EXPECT_EQ(dx::findWindow("frmNalog"), nullptr) << "no new instance is made for the answer";
  EXPECT_EQ(dx::findWindow("frmOsnPregled"), nullptr);
  EXPECT_EQ(created()["frmNalog"], 1);
  EXPECT_EQ(created().count("frmOsnPregled"), 0u);
  EXPECT_EQ(code(Caller::Nalog), 0);
  EXPECT_EQ(code(Caller::OsnSr), 0);
  EXPECT_EQ(code(Caller::Kartica), 0) << "the dropped entry's marker is not set";
  EXPECT_EQ(ios->edit("txtKonto")->text(), "1000");
  EXPECT_EQ(writeLog(), QStringList{"frmIOS.txtKonto=1000"});
  flushDeletes();
}

TEST_F(PickerTest, AnswerForAWindowClosedAndOpenedAnewIsDropped) {
  FakeAsker* first = asker("frmNalog");
  dx::requestPick(Caller::Nalog, 1, "frmKplan1", first);
  ASSERT_TRUE(dx::closeWindow("frmNalog"));
  FakeAsker* again = asker("frmNalog");  // a new instance, opened after the request
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again, first);
  list()->pickRow(0);
  QTest::keyClick(list()->grid, Qt::Key_Return);

  EXPECT_EQ(again->edit("txtKonto")->text(), "");
  EXPECT_TRUE(writeLog().isEmpty());
  EXPECT_EQ(code(Caller::Nalog), 0);
  EXPECT_EQ(code(Caller::Kartica), 0);
  flushDeletes();

  // The first instance's end cleared its request; a code the new instance
  // sets is answered as usual, whether it asks through requestPick or not.
  firma().caller(Caller::Nalog) = 1;
  ASSERT_TRUE(dx::showWindow("frmKplan1"));
  list()->pickRow(0);
  QTest::keyClick(list()->grid, Qt::Key_Return);
  EXPECT_EQ(again->edit("txtKonto")->text(), "1000");
  again->edit("txtKonto")->clear();
  dx::requestPick(Caller::Nalog, 1, "frmKplan1", again);
  list()->pickRow(0);
  QTest::keyClick(list()->grid, Qt::Key_Return);
  EXPECT_EQ(again->edit("txtKonto")->text(), "1000");
  flushDeletes();
}

// A window closed while its pick is still pending takes the pick with it:
// its code is cleared, unless another window has asked under the code since.
TEST_F(PickerTest, AWindowClosedWhileItsPickIsPendingClearsItsCode) {
  FakeAsker* nalog = asker("frmNalog");
  dx::requestPick(Caller::Nalog, 1, "frmKplan1", nalog);
  ASSERT_EQ(code(Caller::Nalog), 1);
  ASSERT_EQ(dx::picker_detail::askerName(Caller::Nalog), "frmNalog");
  ASSERT_TRUE(dx::closeWindow("frmNalog"));
  flushDeletes();
  EXPECT_EQ(code(Caller::Nalog), 0);
  EXPECT_EQ(dx::picker_detail::askerName(Caller::Nalog), "");

  FakeAsker* first = asker("frmNalog");
  dx::requestPick(Caller::Nalog, 1, "frmKplan1", first);
  FakeAsker* ios = asker("frmIOS");
  dx::requestPick(Caller::Nalog, 1, "frmKplan1", ios);
  ASSERT_TRUE(dx::closeWindow("frmNalog"));
  flushDeletes();
  EXPECT_EQ(code(Caller::Nalog), 1) << "the later asker's pick stays pending";
  EXPECT_EQ(dx::picker_detail::askerName(Caller::Nalog), "frmIOS");
}

TEST_F(PickerTest, AnswerWhoseFocusBoxCannotTakeTheFocusIsDropped) {
  for (bool hide : {false, true}) {
    SCOPED_TRACE(hide ? "hidden" : "disabled");
    FakeAsker* w = asker("frmKontaPromena");
    QLineEdit* target = w->edit("txtKontoN");
    if (hide) target->hide();
    else target->setEnabled(false);
    firma().caller(Caller::Nalog) = 101;
    ASSERT_TRUE(dx::showWindow("frmKplan1"));
    QTest::keyClick(list()->grid, Qt::Key_F1);
    EXPECT_EQ(w->edit("txtKontoS")->text(), "");
    EXPECT_EQ(dx::controlValue(w->label("lblKontoS")).toString(), "");
    EXPECT_EQ(code(Caller::Nalog), 0);
    EXPECT_EQ(list(), nullptr);
    dx::closeWindow(w);
    flushDeletes();
  }
}

// ---------------------------------------------------------------- keys

struct KeyCase {
  const char* name;
  const char* list;
  int key;  // 0: double click
  bool picks;
};

class PickKeysTest : public PickerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PickKeysTest, PicksOnlyOnItsKeys) {
  const KeyCase& c = GetParam();
  FakeAsker* ios = asker("frmIOS");
  auto* l = dynamic_cast<FakeList*>(dx::requestPick(Caller::IOS, 1, c.list));
  ASSERT_NE(l, nullptr);
  l->pickRow(0);
  if (c.key) QTest::keyClick(l->grid, static_cast<Qt::Key>(c.key));
  else QTest::mouseDClick(l->grid->viewport(), Qt::LeftButton, {}, l->grid->visualRect(l->model->index(0, 0)).center());
  EXPECT_EQ(ios->edit("txtKonto")->text(), c.picks ? "1000" : "");
  EXPECT_EQ(code(Caller::IOS), c.picks ? 0 : 1);
  EXPECT_EQ(dx::findWindow(c.list) == nullptr, c.picks);
}

INSTANTIATE_TEST_SUITE_P(Picker, PickKeysTest,
                         ::testing::Values(KeyCase{"Return", "frmKplan1", Qt::Key_Return, true},
                                           KeyCase{"KeypadEnter", "frmKplan1", Qt::Key_Enter, true},
                                           KeyCase{"F1", "frmKplan1", Qt::Key_F1, true},
                                           KeyCase{"DoubleClick", "frmKplan1", 0, true},
                                           KeyCase{"OtherKey", "frmKplan1", Qt::Key_A, false},
                                           KeyCase{"F1OnlyIgnoresEnter", "frmSamoF11", Qt::Key_Return, false},
                                           KeyCase{"F1OnlyTakesF1", "frmSamoF11", Qt::Key_F1, true},
                                           KeyCase{"F1OnlyDoubleClick", "frmSamoF11", 0, true}),
                         [](const ::testing::TestParamInfo<KeyCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- registry

class ClosingRefused : public QWidget {
 protected:
  void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

TEST_F(PickerTest, WindowsAreSingleInstance) {
  FakeAsker* first = asker("frmNalog");
  ASSERT_NE(first, nullptr);
  first->edit("txtKonto")->setText("1234");
  asker("frmIOS");  // now in front of the journal window
  FakeAsker* again = asker("FRMNALOG");
  EXPECT_EQ(again, first);
  EXPECT_EQ(created()["frmNalog"], 1);
  EXPECT_EQ(again->edit("txtKonto")->text(), "1234");
  ASSERT_TRUE(QTest::qWaitForWindowActive(first));

  ASSERT_TRUE(dx::closeWindow(first));
  EXPECT_EQ(dx::findWindow("frmNalog"), nullptr) << "closed even before it is deleted";
  QPointer<QWidget> gone = first;
  flushDeletes();
  EXPECT_TRUE(gone.isNull());
  FakeAsker* fresh = asker("frmNalog");
  EXPECT_EQ(created()["frmNalog"], 2);
  EXPECT_EQ(fresh->edit("txtKonto")->text(), "");

  EXPECT_EQ(dx::showWindow("frmNepoznat"), nullptr);

  // A window class without a factory; one that refuses to close stays open.
  auto* r = dx::showWindow<ClosingRefused>("frmOdbiva");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(dx::showWindow<ClosingRefused>("frmOdbiva"), r);
  EXPECT_FALSE(dx::closeAllWindows());
  EXPECT_EQ(dx::openWindowNames(), QStringList{"frmOdbiva"});
  dx::unregisterWindow("frmOdbiva");
  delete r;
  EXPECT_TRUE(dx::openWindowNames().isEmpty());
}

// ---------------------------------------------------------------- entry windows

TEST_F(PickerTest, EntryWindowHandsBackTheAddedRecord) {
  const dx::AnswerTable handBack{{
      {.caller = Caller::Nalog, .value = 1, .window = "frmNalog",
       .writes = {dx::into("txtKonto", "kplKonto"), dx::into("txtImeKonto", "kplOpis")},
       .markers = {{Caller::Kartica, 8}}, .focus = "txtKonto"},
      {.caller = Caller::Opsto, .value = 10, .window = "frmKniga", .markers = {{Caller::Kartica, 8}},
       .focus = "txtKontoVk"},
  }};
  FakeAsker* nalog = asker("frmNalog");
  const dx::PickRow added(QVariantMap{{"kplKonto", "1200"}, {"kplOpis", "Kupuva~i"}});

  firma().caller(Caller::Nalog) = 1;
  EXPECT_TRUE(dx::answerFromEntryWindow(handBack, &added));
  EXPECT_EQ(nalog->edit("txtKonto")->text(), "1200");
  EXPECT_EQ(nalog->edit("txtImeKonto")->text(), "Kupuva~i");
  EXPECT_EQ(code(Caller::Nalog), 0);
  EXPECT_EQ(code(Caller::Kartica), 8);
  ASSERT_TRUE(QTest::qWaitForWindowActive(nalog));
  EXPECT_EQ(QApplication::focusWidget(), nalog->edit("txtKonto"));

  // Nothing added during the visit: no write, but the request still ends.
  FakeAsker* kniga = asker("frmKniga");
  kniga->edit("txtKontoVk")->setText("22000");
  firma().caller(Caller::Kartica) = 0;
  firma().caller(Caller::Opsto) = 10;
  EXPECT_TRUE(dx::answerFromEntryWindow(handBack, nullptr));
  EXPECT_EQ(kniga->edit("txtKontoVk")->text(), "22000");
  EXPECT_EQ(code(Caller::Opsto), 0);
  EXPECT_EQ(code(Caller::Kartica), 8);
  ASSERT_TRUE(QTest::qWaitForWindowActive(kniga));
  EXPECT_EQ(QApplication::focusWidget(), kniga->edit("txtKontoVk"));

  EXPECT_FALSE(dx::answerFromEntryWindow(handBack, &added)) << "opened from the menu: no code set";

  firma().caller(Caller::Opsto) = 10;
  firma().caller(Caller::Nalog) = 1;
  firma().caller(Caller::IOS) = 1;
  dx::resetCallers({Caller::Opsto, Caller::Nalog});
  EXPECT_EQ(code(Caller::Opsto), 0);
  EXPECT_EQ(code(Caller::Nalog), 0);
  EXPECT_EQ(code(Caller::IOS), 1);
}

// ---------------------------------------------------------------- values

class ValueWidget : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString dxValue READ value WRITE setValue)
 public:
  QString value() const { return v_; }
  void setValue(const QString& v) { v_ = v; }

 private:
  QString v_;
};

TEST_F(PickerTest, ControlValuesByWidgetKind) {
  QWidget w;
  auto* edit = new QLineEdit(&w);
  auto* label = new QLabel("staro", &w);
  auto* button = new QPushButton(&w);
  auto* fixed = new QComboBox(&w);
  fixed->addItems({"DEN", "EUR"});
  auto* editable = new QComboBox(&w);
  editable->setEditable(true);
  auto* own = new ValueWidget;
  own->setParent(&w);
  auto* dynamic = new QWidget(&w);
  dynamic->setProperty("dxValue", QString());

  EXPECT_TRUE(dx::setControlValue(edit, QVariant(qlonglong(7))));
  EXPECT_EQ(edit->text(), "7") << "a numeric key as its plain digits";
  EXPECT_TRUE(dx::setControlValue(label, QVariant(QMetaType::fromType<QString>())));
  EXPECT_EQ(label->text(), "") << "a column without a value empties the caption";
  EXPECT_TRUE(dx::setControlValue(button, "Pe~ati"));
  EXPECT_EQ(button->text(), "Pe~ati");
  EXPECT_TRUE(dx::setControlValue(fixed, "eur"));
  EXPECT_EQ(fixed->currentText(), "EUR");
  EXPECT_FALSE(dx::setControlValue(fixed, "USD"));
  EXPECT_EQ(fixed->currentText(), "EUR");
  EXPECT_TRUE(dx::setControlValue(editable, "USD"));
  EXPECT_EQ(editable->currentText(), "USD");
  EXPECT_TRUE(dx::setControlValue(own, "{ifra"));
  EXPECT_EQ(own->value(), "{ifra");
  EXPECT_EQ(dx::controlValue(own).toString(), "{ifra");
  EXPECT_TRUE(dx::setControlValue(dynamic, "x"));
  EXPECT_EQ(dx::controlValue(dynamic).toString(), "x");
  EXPECT_FALSE(dx::setControlValue(&w, "x"));
  EXPECT_FALSE(dx::setControlValue(nullptr, "x"));
}

TEST_F(PickerTest, RowOfAGridIndexThroughAProxy) {
  QSqlQueryModel sql;
  sql.setQuery("select kplKonto, kplNaziv from dKplan order by kplKonto", QSqlDatabase::database("picker_test"));
  QSortFilterProxyModel sorted;
  sorted.setSourceModel(&sql);
  sorted.sort(0, Qt::DescendingOrder);
  const dx::PickRow row = dx::PickRow::fromIndex(sorted.index(0, 1));
  EXPECT_EQ(row.value("KPLKONTO").toString(), "4000");
  EXPECT_EQ(row.value("kplnaziv").toString(), "Tro{oci");
  EXPECT_FALSE(row.value("kplOpis").isValid());

  QStandardItemModel plain(1, 2);
  plain.setHorizontalHeaderLabels({"banKluc", "banIme"});
  plain.setItem(0, 0, new QStandardItem("7"));
  plain.setItem(0, 1, new QStandardItem("Komercijalna"));
  const dx::PickRow bank = dx::PickRow::fromIndex(plain.index(0, 0));
  EXPECT_EQ(bank.columns(), (QStringList{"banKluc", "banIme"}));
  EXPECT_EQ(bank.value("banime").toString(), "Komercijalna");
  EXPECT_TRUE(dx::PickRow::fromIndex(QModelIndex()).isEmpty());
}

}  // namespace picker_test

#include "picker_test.moc"
