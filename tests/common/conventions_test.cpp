#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QAbstractTableModel>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "common/core/clock.h"
#include "common/core/db/db_error.h"
#include "common/ui/key_filter.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/placement.h"
#include "common/core/session.h"
#include "common/ui/widgets/datebox.h"
#include "testenv.h"

namespace conv_test {

using dx::MsgIcon;

// ---------------------------------------------------------------------------
// Message service

// Without an installed service nothing waits for a person: questions get
// their cautious answer and inputs are cancelled.  A default set by the
// program takes over until it is removed; an installed service comes first.
TEST(MessageService, TheDefaultAnswersWithoutWaiting) {
  using dx::MsgAnswer;
  using dx::MsgButtons;
  EXPECT_EQ(dx::msgBox("a", MsgIcon::Information, {}, MsgButtons::Ok), MsgAnswer::Ok);
  EXPECT_EQ(dx::msgBox("b", MsgIcon::Question, {}, MsgButtons::YesNo), MsgAnswer::No);
  EXPECT_EQ(dx::msgBox("c", MsgIcon::Question, {}, MsgButtons::OkCancel), MsgAnswer::Cancel);
  EXPECT_EQ(dx::msgBox("d", MsgIcon::Question, {}, MsgButtons::YesNoCancel), MsgAnswer::Cancel);
  EXPECT_EQ(dx::inputBox("e"), std::nullopt);

  dx::RecordingMessages program;
  dx::setDefaultMessageService(&program);
  dx::msgBox("f");
  {
    dx::ScopedRecordingMessages test;
    dx::msgBox("g");
    EXPECT_EQ(test.texts(), QStringList{"g"});
  }
  dx::msgBox("h");
  dx::setDefaultMessageService(nullptr);
  dx::msgBox("i", MsgIcon::Information, {}, MsgButtons::Ok);
  EXPECT_EQ(program.texts(), (QStringList{"f", "h"}));
}

// ---------------------------------------------------------------------------
// Database-error report

class ErrorReportTest : public dxtest::DxTest {};

TEST_F(ErrorReportTest, OneCriticalBoxPerErrorThenThePendingChangeIsCancelled) {
  size_t boxesWhenCancelled = 99;
  const std::vector<dx::DbError> errors = {{-2147467259, "Disk full"}, {3022, "Duplicate key"}};
  dx::PrikaziGreskiBaza(dx::kTitleGreskaZapisuvanje, dx::kLabelGreskaBroj, errors,
                        [&] { boxesWhenCancelled = msgs.shown.size(); });
  ASSERT_EQ(msgs.shown.size(), 2u);
  EXPECT_EQ(msgs.shown[0].text, "Greska broj: -2147467259 - Disk full\r\n");
  EXPECT_EQ(msgs.shown[1].text, "Greska broj: 3022 - Duplicate key\r\n");
  for (const auto& s : msgs.shown) {
    EXPECT_EQ(s.icon, MsgIcon::Critical);
    EXPECT_EQ(s.title, "Greska pri zapisuvanje !!!");
    EXPECT_EQ(s.buttons, dx::MsgButtons::Ok);
  }
  EXPECT_EQ(boxesWhenCancelled, 2u);
}

TEST_F(ErrorReportTest, StatusLabelUnderTheDeleteTitle) {
  dx::PrikaziGreskiBaza(dx::kTitleGreskaBrisenje, dx::kLabelStatusBroj, {{-1605, "Row locked"}});
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Status broj: -1605 - Row locked\r\n");
  EXPECT_EQ(msgs.shown[0].title, "Greska pri brisenje !!!");
}

TEST_F(ErrorReportTest, NoErrorShowsNothingButStillCancels) {
  bool cancelled = false;
  dx::PrikaziGreskiBaza(dx::kTitleGreskaCitanje, dx::kLabelGreskaBroj, QSqlError(), [&] { cancelled = true; });
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_TRUE(cancelled);

  const QSqlError e("UNIQUE constraint failed: t.k", "", QSqlError::StatementError, "2067");
  dx::PrikaziGreskiBaza(dx::kTitleGreskaOdjava, dx::kLabelStatusBroj, e);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text,
            "Status broj: 2067 - Zapis so ist kluc veke postoi.\nUNIQUE constraint failed: t.k\r\n");
  EXPECT_EQ(msgs.shown[0].title, "Greska pri odjava !!!");
}

// ---------------------------------------------------------------------------
// FiltrirajZnak on key codes

struct SetCase {
  const char* set;
  const char* passes;   // each passes (after upper-casing)
  const char* refused;  // each becomes 0
};

const SetCase kSetCases[] = {
    {dx::kSetDigits, "0159", "A.,- "},
    {dx::kSetDigitsFromZero, "0159", "a.,-"},
    {dx::kSetCashDeskCode, "19", "0a."},
    {dx::kSetPriceListNumber, "12", "03a"},
    {dx::kSetAllowanceCode, "05", "69a"},
    {dx::kSetAccountKey, "09 ", "-.a"},
    {dx::kSetDigitsSpace, "09 ", "-.a"},
    {dx::kSetDigitsTwoSpaces, "09 ", "-.a"},
    {dx::kSetGiroAccount, "09-", " .a"},
    {dx::kSetDashedCode, "09-", " .a"},
    {dx::kSetBankAccountNumber, "09- ", ".a"},
    {dx::kSetProfitCentreKey, "09- ", ".a"},
    {dx::kSetTaxNumber, "09mkMK", "-aL"},
    {dx::kSetTaxNumberDash, "09mk-", "a ."},
    {dx::kSetDecimal, "09.", ",-a"},
    {dx::kSetDecimalAlt, "09.", ",-a"},
    {dx::kSetDecimalTwoPoints, "09.", ",-a"},
    {dx::kSetDepreciationGroup, "09. ", ",-a"},
    {dx::kSetAmount, "09.-", ", a"},
    {dx::kSetInvoiceBookAmount, "09.,", "- a"},
    {dx::kSetOtherIncomePayment, "09.,", "- a"},
    {dx::kSetProductionQuantity, "09.,-", " a"},
    {dx::kSetProductionQuantityAlt, "09.,-", " a"},
    {dx::kSetLevellingPrice, "09,", ".-a"},
    {dx::kSetLevellingQuantity, "09,-", ". a"},
    {dx::kSetJournalKind, "azAZ09. ^@[]\\", "{}|~`-/,"},
    {dx::kSetCurrencyCode, "azAZ. ^@", "0[]\\{-"},
    {dx::kSetShortName, "azAZ09/- ^@[]\\", ".{~,"},
    {dx::kSetPlaceName, "azAZ./- ^@[]\\", "0{|,"},
    {dx::kSetPlaceRegion, "azAZ09/-. ^@\\", "[]{,"},
};

TEST(FiltrirajZnak, EveryAllowedSetAgainstSomeCharacters) {
  for (const SetCase& c : kSetCases) {
    for (const char* p = c.passes; *p; ++p) {
      int key = static_cast<unsigned char>(*p);
      dx::FiltrirajZnak(key, c.set, dx::DecimalConversion::None, nullptr, true);
      const int expected = (*p >= 'a' && *p <= 'z') ? *p - 'a' + 'A' : *p;
      EXPECT_EQ(key, expected) << "set \"" << c.set << "\" char '" << *p << "'";
    }
    for (const char* p = c.refused; *p; ++p) {
      int key = static_cast<unsigned char>(*p);
      dx::FiltrirajZnak(key, c.set, dx::DecimalConversion::None, nullptr, true);
      EXPECT_EQ(key, 0) << "set \"" << c.set << "\" char '" << *p << "'";
    }
  }
}

TEST(FiltrirajZnak, ConversionUpperCaseControlCodesAndBeep) {
  dx::ScopedRecordingMessages rec;
  struct {
    int in;
    const char* set;
    dx::DecimalConversion conv;
    int out;
  } cases[] = {
      {',', dx::kSetAmount, dx::DecimalConversion::CommaToPoint, '.'},
      {'.', dx::kSetLevellingQuantity, dx::DecimalConversion::PointToComma, ','},
      {',', dx::kSetLevellingQuantity, dx::DecimalConversion::CommaToPoint, 0},  // the point is not in the set
      {'x', nullptr, dx::DecimalConversion::None, 'X'},
      {'{', nullptr, dx::DecimalConversion::None, '{'},  // not a-z: unchanged
      {8, dx::kSetDigits, dx::DecimalConversion::None, 8},
      {13, dx::kSetDigits, dx::DecimalConversion::None, 13},
      {22, dx::kSetDigits, dx::DecimalConversion::None, 22},  // Ctrl+V
      {27, dx::kSetDigits, dx::DecimalConversion::None, 0},   // Escape is filtered
      {0x430, dx::kSetDigits, dx::DecimalConversion::None, 0},
      {0x430, nullptr, dx::DecimalConversion::None, 0x430},
  };
  int refused = 0;
  for (const auto& c : cases) {
    int key = c.in;
    dx::FiltrirajZnak(key, c.set, c.conv);
    EXPECT_EQ(key, c.out) << "key " << c.in;
    if (c.out == 0) ++refused;
  }
  EXPECT_EQ(rec.beeps, refused);

  int key = 'A';
  dx::FiltrirajZnak(key, dx::kSetDigits, dx::DecimalConversion::None, nullptr, /*silent=*/true);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(rec.beeps, refused);

  key = '-';
  dx::SamoIznosi(key);
  EXPECT_EQ(key, '-');
  dx::SamoBrojki(key);
  EXPECT_EQ(key, 0);
}

// ---------------------------------------------------------------------------
// Entry boxes in a shown window

class EntryBoxTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    dxtest::DxTest::SetUp();
    first = new QLineEdit(&window);
    second = new QLineEdit(&window);
    second->move(0, 30);
    third = new QLineEdit(&window);
    third->move(0, 60);
    window.resize(300, 120);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  QWidget window;
  QLineEdit* first = nullptr;
  QLineEdit* second = nullptr;
  QLineEdit* third = nullptr;
};

TEST_F(EntryBoxTest, DigitsOnlyBoxDropsLettersCommaAndEscapeWithABeep) {
  dx::KeyRule rule;
  rule.allowed = dx::kSetDigits;
  rule.successor = second;
  dx::setKeyRule(first, rule);
  first->setFocus();

  QTest::keyClicks(first, "1A,2");
  QTest::keyClick(first, Qt::Key_Escape);
  EXPECT_EQ(first->text(), "12");
  EXPECT_EQ(msgs.beeps, 3);

  QTest::keyClick(first, Qt::Key_Backspace);
  EXPECT_EQ(first->text(), "1");
  EXPECT_EQ(msgs.beeps, 3);

  // Ctrl+V pastes without filtering.
  QGuiApplication::clipboard()->setText("A,7");
  QTest::keyClick(first, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(first->text(), "1A,7");
  EXPECT_EQ(msgs.beeps, 3);

  // Enter moves on to the successor.
  QTest::keyClick(first, Qt::Key_Return);
  EXPECT_TRUE(second->hasFocus());
  EXPECT_EQ(msgs.beeps, 3);
}

TEST_F(EntryBoxTest, AmountBoxTurnsCommaIntoPoint) {
  dx::KeyRule rule;
  rule.allowed = dx::kSetAmount;
  rule.conversion = dx::DecimalConversion::CommaToPoint;
  dx::setKeyRule(first, rule);
  first->setFocus();
  QTest::keyClicks(first, "-1,5");
  EXPECT_EQ(first->text(), "-1.5");
  EXPECT_EQ(msgs.beeps, 0);
  QTest::keyClicks(first, "k");
  EXPECT_EQ(first->text(), "-1.5");
  EXPECT_EQ(msgs.beeps, 1);
  // Enter without a successor leaves the focus where it is.
  QTest::keyClick(first, Qt::Key_Return);
  EXPECT_TRUE(first->hasFocus());
}

TEST_F(EntryBoxTest, JournalKindBoxUpperCasesAndTakesOnlyUpperDisplayLetters) {
  dx::setKeyRule(first, dx::KeyRule{dx::kSetJournalKind});
  first->setFocus();
  QTest::keyClicks(first, "ab");
  EXPECT_EQ(first->text(), "AB");
  QTest::keyClicks(first, "{");
  EXPECT_EQ(msgs.beeps, 1);
  QTest::keyClicks(first, "[");
  EXPECT_EQ(first->text(), "AB[");
  EXPECT_EQ(msgs.beeps, 1);
}

TEST_F(EntryBoxTest, SilentBoxRefusesWithoutBeepAndEnterOnlyBoxKeepsCase) {
  dx::KeyRule silent;
  silent.allowed = dx::kSetDigits;
  silent.silent = true;
  dx::setKeyRule(first, silent);
  dx::setKeyRule(second, dx::KeyRule::enterOnly(third));

  first->setFocus();
  QTest::keyClicks(first, "4x");
  EXPECT_EQ(first->text(), "4");
  EXPECT_EQ(msgs.beeps, 0);

  second->setFocus();
  QTest::keyClicks(second, "Ulica {tip");
  EXPECT_EQ(second->text(), "Ulica {tip");
  QTest::keyClick(second, Qt::Key_Enter);
  EXPECT_TRUE(third->hasFocus());

  // A new rule replaces the old one.
  dx::setKeyRule(first, dx::KeyRule{dx::kSetTaxNumber});
  ASSERT_NE(dx::keyRule(first), nullptr);
  EXPECT_STREQ(dx::keyRule(first)->allowed, dx::kSetTaxNumber);
  EXPECT_EQ(dx::keyRule(third), nullptr);
}

TEST_F(EntryBoxTest, FocusSelectsTheWholeText) {
  dx::setKeyRule(first, dx::KeyRule{dx::kSetDigits, dx::DecimalConversion::None, second});
  dx::setKeyRule(second, dx::KeyRule{dx::kSetDigits});
  second->setText("4711");
  first->setFocus();
  QTest::keyClick(first, Qt::Key_Return);
  ASSERT_TRUE(second->hasFocus());
  EXPECT_EQ(second->selectedText(), "4711");
  QTest::keyClicks(second, "9");
  EXPECT_EQ(second->text(), "9");
}

// A click into a box selects its text as Enter does, wherever it strikes:
// what is typed next replaces the text.  A drag over part of the text keeps
// that part; a box whose rule does not select on focus keeps the cursor
// where the click put it.
TEST_F(EntryBoxTest, AClickSelectsTheWholeTextAsEnterDoes) {
  dx::setKeyRule(first, dx::KeyRule{dx::kSetDigits});
  dx::KeyRule keeps{dx::kSetDigits};
  keeps.selectOnFocus = false;
  dx::setKeyRule(third, keeps);
  struct Case {
    QLineEdit* box;
    int x;  // where the click strikes, from the box's left
    QString typed, expected;
  };
  const int end = first->width() - 4;
  const Case cases[] = {
      {first, 4, "5", "5"}, {first, end, "5", "5"}, {first, end / 2, "77", "77"}, {third, end, "5", "05"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    second->setFocus();
    QApplication::processEvents();
    c.box->setText("0");
    c.box->setAlignment(Qt::AlignRight);
    QTest::mouseClick(c.box, Qt::LeftButton, {}, QPoint(c.x, c.box->height() / 2));
    QApplication::processEvents();
    ASSERT_TRUE(c.box->hasFocus());
    QTest::keyClicks(c.box, c.typed);
    EXPECT_EQ(c.box->text(), c.expected);
  }
  // Dragged over the first two letters of a box it enters: those stay the
  // selection.
  second->setFocus();
  first->setAlignment(Qt::AlignLeft);
  first->setText("123456");
  const int y = first->height() / 2;
  QPoint to(0, y);
  while (to.x() < first->width() && first->cursorPositionAt(to) < 2) to.rx()++;
  QTest::mousePress(first, Qt::LeftButton, {}, QPoint(1, y));
  QTest::mouseMove(first, to);
  QTest::mouseRelease(first, Qt::LeftButton, {}, to);
  QApplication::processEvents();
  EXPECT_EQ(first->selectedText(), "12");
}

// ---------------------------------------------------------------------------
// Masked date boxes

class DateBoxTest : public EntryBoxTest {
 protected:
  void SetUp() override {
    EntryBoxTest::SetUp();
    dx::setTodayForTests(QDate(2013, 3, 20));
    dx::firma().AktivnaGodina = 2013;
    dx::firma().RabotenDatum = dx::rabotenDatumZa(2013, dx::today());
    from = new dx::DateBox(&window);
    from->move(150, 0);
    from->setMode(3);
    from->setPrefix(dx::kPrefixPocetenDatum);
    to = new dx::DateBox(&window);
    to->move(150, 30);
    to->setMode(1);
    to->setPrefix(dx::kPrefixKraenDatum);
    from->setSuccessor(to);
    to->setSuccessor(first);
    from->show();
    to->show();
  }
  dx::DateBox* from = nullptr;
  dx::DateBox* to = nullptr;
};

TEST_F(DateBoxTest, EnteringEmptiesTheMaskAndLeavingEmptyTakesTheDefault) {
  from->setDate(QDate(2012, 5, 5));
  from->setFocus();
  EXPECT_EQ(from->displayText(), "__-__-____");
  QTest::keyClick(from, Qt::Key_Return);  // moves on to the end date
  EXPECT_TRUE(to->hasFocus());
  EXPECT_EQ(from->displayText(), "01-01-2013");
  EXPECT_EQ(from->date(), QDate(2013, 1, 1));
  EXPECT_EQ(dx::firma().RezimDatum, 3);
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(DateBoxTest, OnlyTheDayTypedTakesMonthAndYearFromTheDefault) {
  to->setFocus();
  QTest::keyClicks(to, "15");
  QTest::keyClicks(to, "ab/");  // the mask takes digits only
  EXPECT_EQ(to->displayText(), "15-__-____");
  first->setFocus();
  EXPECT_EQ(to->displayText(), "15-03-2013");
  EXPECT_EQ(dx::firma().RezimDatum, 1);
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(DateBoxTest, ImpossibleDateIsRefusedAndTheFocusStays) {
  to->setFocus();
  QTest::keyClicks(to, "31022013");
  QTest::keyClick(to, Qt::Key_Return);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Pogresen kraen datum: 31-02-2013");
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Question);
  EXPECT_EQ(msgs.shown[0].title, dx::kAppTitle);
  EXPECT_TRUE(to->hasFocus());
  EXPECT_FALSE(first->hasFocus());
  EXPECT_EQ(to->displayText(), "31-02-2013");  // kept for correcting
  EXPECT_FALSE(to->date().isValid());

  // Corrected, it is accepted on leaving.
  to->selectAll();
  QTest::keyClicks(to, "28022013");
  first->setFocus();
  EXPECT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(to->date(), QDate(2013, 2, 28));
}

TEST(ProveriDatum, ValidDatesPassAndOthersAskWithThePrefix) {
  dx::ScopedRecordingMessages rec;
  EXPECT_TRUE(dx::ProveriDatum("29-02-2012", dx::kPrefixDatum, nullptr));
  EXPECT_FALSE(dx::ProveriDatum("29-02-2013", dx::kPrefixDatum, nullptr));
  EXPECT_FALSE(dx::ProveriDatum("15-03-0000", dx::kPrefixPocetenDatum, nullptr));
  EXPECT_FALSE(dx::ProveriDatum("", dx::kPrefixDatum, nullptr));
  ASSERT_EQ(rec.shown.size(), 3u);
  EXPECT_EQ(rec.shown[0].text, "Pogresen datum: 29-02-2013");
  EXPECT_EQ(rec.shown[1].text, "Pogresen poceten datum: 15-03-0000");
  EXPECT_EQ(rec.shown[2].text, "Pogresen datum: ");
}

// A plain date box checked when it is left: a date typed without
// separators is taken and shown as a date; one that is no date is refused
// with the date message and keeps the focus.
TEST_F(EntryBoxTest, APlainDateBoxTakesEightDigitsOrRefusesThem) {
  dx::setKeyRule(first, dx::KeyRule::enterOnly(second));
  dx::focus::onLeave(first, [this] { dx::ProveriDatum(first->text(), dx::kPrefixDatum, first); });
  third->setFocus();  // the window gave `first` the focus before it was watched
  first->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(first, "01122026");
  QTest::keyClick(first, Qt::Key_Return);
  EXPECT_TRUE(second->hasFocus());
  EXPECT_EQ(first->text(), "01-12-2026");
  EXPECT_TRUE(msgs.shown.empty());

  first->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(first, "32122026");
  QTest::keyClick(first, Qt::Key_Return);
  QCoreApplication::processEvents();
  ASSERT_EQ(msgs.texts(), QStringList{"Pogresen datum: 32122026"});
  EXPECT_TRUE(first->hasFocus());
  EXPECT_EQ(first->text(), "32122026");
}

// The period boxes show a date typed as eight digits as they format it once
// they are left, the text of one that is no date kept for correcting.
TEST_F(EntryBoxTest, PeriodBoxesShowEightDigitsAsTheDateTheyTook) {
  dx::checkPeriodOnLeave(first, second);
  third->setFocus();
  first->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(first, "26012026");
  second->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  EXPECT_EQ(first->text(), "26-01-2026");
  QTest::keyClicks(second, "31132026");
  third->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  EXPECT_EQ(msgs.texts(), QStringList{"Pogresen kraen datum: 31132026"});
  EXPECT_EQ(second->text(), "31132026");
}

// ---------------------------------------------------------------------------
// Placement

TEST(WindowPlacement, ListStandsAtTheBottomRightAndOthersCentred) {
  EXPECT_EQ(dx::listPositionTw({15360, 11520}, {3600, 3000}), QPoint(11410, 7320));
  EXPECT_EQ(dx::centeredPositionTw({15360, 11520}, {3600, 3000}), QPoint(5880, 4260));
}

TEST(WindowPlacement, PlacesOnTheScreenAndFitsTheListGrid) {
  QWidget list;
  QTableView grid(&list);
  dx::placeAsList(&list, 3600, 4500);
  const QRect screen = list.screen()->geometry();
  EXPECT_EQ(list.width(), dx::twipsToPixelsX(3600, &list));
  EXPECT_NEAR(list.x(), screen.right() + 1 - list.width() - dx::twipsToPixelsX(350, &list), 1);
  EXPECT_NEAR(list.y(), screen.bottom() + 1 - list.height() - dx::twipsToPixelsY(1200, &list), 1);

  dx::fitListGrid(&list, &grid);
  list.show();
  EXPECT_EQ(grid.height(), list.height() - dx::twipsToPixelsY(30, &list));
  list.resize(list.width(), list.height() + 40);
  EXPECT_EQ(grid.height(), list.height() - dx::twipsToPixelsY(30, &list));

  QWidget entry;
  dx::placeCentered(&entry, 6000, 3000);
  EXPECT_NEAR(entry.x() + entry.width() / 2, screen.center().x(), 2);
  EXPECT_NEAR(entry.y() + entry.height() / 2, screen.center().y(), 2);
}

// A grid whose rows are read anew, and a model that gives it many rows of
// values wider than its columns at once.
class ResetRows : public QAbstractTableModel {
 public:
  void fill(int rows, const QString& text) {
    beginResetModel();
    rows_ = rows;
    text_ = text;
    endResetModel();
  }
  int rowCount(const QModelIndex& = {}) const override { return rows_; }
  int columnCount(const QModelIndex& = {}) const override { return 3; }
  QVariant data(const QModelIndex& i, int role) const override {
    return role == Qt::DisplayRole ? QVariant(QString("%1 %2").arg(text_).arg(i.row())) : QVariant();
  }

 private:
  int rows_ = 0;
  QString text_;
};

class PaintWidths : public QObject {
 public:
  std::vector<int> widths;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) widths.push_back(static_cast<QPaintEvent*>(e)->rect().width());
    return false;
  }
};

// Filled with many rows, the grid is painted once: its columns as wide as
// their values and the scroll bar shown before that paint, not in a second
// one after it.
TEST(WindowPlacement, AGridFilledWithManyRowsIsPaintedOnce) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* grid = new QTableView(&window);
  layout->addWidget(grid);
  ResetRows rows;
  grid->setModel(&rows);
  for (int c = 0; c < 3; ++c) grid->setColumnWidth(c, 40);
  dx::fitGridColumns(grid);
  window.resize(700, 300);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::processEvents();
  PaintWidths paints;
  grid->viewport()->installEventFilter(&paints);
  const QString text = "a value much wider than its column";
  rows.fill(500, text);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
  ASSERT_EQ(paints.widths.size(), 1u);
  EXPECT_EQ(paints.widths.front(), grid->viewport()->width());
  EXPECT_GT(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(text));
}

TEST(WindowPlacement, TwipsFollowTheScreenResolution) {
  QWidget w;
  const double dpi = w.screen()->logicalDotsPerInchX();
  EXPECT_DOUBLE_EQ(dx::twipsPerPixelX(&w), 1440.0 / dpi);
}

}  // namespace conv_test
