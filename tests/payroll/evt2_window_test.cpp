// The record card window as a user drives it: the year checked as it is
// left, the Enter chain with the bound look-ups and the lists they open,
// the list of the year's employees in the ranges, a click showing the card,
// and both prints (the card shown; every card of the ranges, final pays
// only, one a page).
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <tuple>

#include "app/core/menu.h"
#include "codelists_fixture.h"
#include "common/core/report/launch.h"
#include "common/ui/codelist/list_window.h"
#include "drive.h"
#include "evt2_fixture.h"
#include "look.h"
#include "payroll/ui/frmplataevt2.h"
#include "payroll/ui/payroll_windows.h"
#include "screen.h"

using dx::payroll::FrmPlataEVT2;
using dxtest::child;
using dxtest::focusName;
using dxtest::typeEnter;

namespace evt2_window_test {

class Evt2WindowTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::payroll::registerPayrollWindows();
    payfix::setLevel(1);
    dx::firma().RabotenDatum = QDate(2013, 12, 20);
    sql("INSERT INTO dDelEdinica (ediKluc, ediOpis, ediOpstina) VALUES (1, 'Direkcija', 120)");
    sql("INSERT INTO dDelEdinica (ediKluc, ediOpis, ediOpstina) VALUES (2, 'Prodavnica', 130)");
    evt2fix::fill();
  }
  FrmPlataEVT2* open() { return show<FrmPlataEVT2>(dx::payroll::kEvt2Window); }
  static QString text(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }
  static void setText(QWidget* w, const char* name, const QString& t) { child<QLineEdit>(w, name)->setText(t); }
  static QStringList listed(FrmPlataEVT2* w) {
    QStringList out;
    QTableWidget* g = w->list();
    for (int r = 0; r < g->rowCount(); ++r) out << g->item(r, 0)->text() + "/" + g->item(r, 3)->text();
    return out;
  }
  // The card's cell of card row r, column c.
  static QString cell(FrmPlataEVT2* w, int r, int c) { return w->card()->item(r - 1, c - 1)->text(); }
  // Empties the focused box, types `t` and Enter.
  static void retype(const QString& t) {
    if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget())) e->clear();
    typeEnter(t);
  }
  void pick(const char* list, const QString& key) {
    auto* l = dynamic_cast<dx::codelist::ListWindow*>(dx::findWindow(list));
    ASSERT_NE(l, nullptr) << list;
    const int row = int(gridColumn(l).indexOf(key));
    ASSERT_GE(row, 0) << key.toStdString();
    pickRow(l, row);
    dxtest::settle();
  }
};

TEST_F(Evt2WindowTest, YearAndBoundsAreCheckedAsTheFocusPasses) {
  FrmPlataEVT2* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Evidenten Karton - EVT2");
  EXPECT_EQ(text(w, "txtGodina"), "2013");
  EXPECT_EQ(text(w, "txtSifra1"), "1");
  EXPECT_EQ(text(w, "txtSifra2"), "9999");
  EXPECT_EQ(text(w, "txtDelEdinica1"), "1");
  EXPECT_EQ(text(w, "txtDelEdinica2"), "999");
  EXPECT_EQ(w->list()->rowCount(), 0);
  EXPECT_EQ(w->card()->rowCount(), 28);
  EXPECT_EQ(w->card()->columnCount(), 13);

  dx::ScopedRecordingMessages msgs;
  for (const char* bad : {"", "2003", "2051", "20x3"}) {
    msgs.clear();
    dxtest::focusOn(w, "txtGodina");
    retype(bad);
    dxtest::settle();
    EXPECT_EQ(msgs.texts(), QStringList{dx::payroll::kMsgEvt2Year}) << bad;
    EXPECT_EQ(focusName(), "txtGodina") << bad;
  }
  EXPECT_EQ(text(w, "txtGodina"), "20x3");
  msgs.clear();
  typeEnter("2050");
  dxtest::settle();
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(focusName(), "txtSifra1");

  // An emptied first employee becomes 0, which names nobody: the list opens
  // (27); the pick lands there and the focus goes on.
  retype("");
  dxtest::settle();
  EXPECT_EQ(text(w, "txtSifra1"), "0");
  EXPECT_EQ(dx::firma().caller(dx::Caller::Opsto), FrmPlataEVT2::kPickFrom);
  pick("frmKadrova1", "3");
  EXPECT_EQ(text(w, "txtSifra1"), "3");
  EXPECT_EQ(focusName(), "txtSifra2");
  // An emptied last employee takes everyone, unlooked-up.
  retype("");
  dxtest::settle();
  EXPECT_EQ(text(w, "txtSifra2"), "9999");
  EXPECT_EQ(dx::findWindow("frmKadrova1"), nullptr);
  EXPECT_EQ(focusName(), "txtDelEdinica1");
  // An unknown unit opens the unit list (27, then 28).
  typeEnter("7");
  dxtest::settle();
  EXPECT_EQ(dx::firma().caller(dx::Caller::Opsto), FrmPlataEVT2::kPickFrom);
  pick("frmDelEdinici1", "2");
  EXPECT_EQ(text(w, "txtDelEdinica1"), "2");
  EXPECT_EQ(focusName(), "txtDelEdinica2");
  typeEnter("8");
  dxtest::settle();
  EXPECT_EQ(dx::firma().caller(dx::Caller::Opsto), FrmPlataEVT2::kPickTo);
  pick("frmDelEdinici1", "2");
  EXPECT_EQ(text(w, "txtDelEdinica2"), "2");
  EXPECT_EQ(focusName(), "cmdPrikazi");
  // The buttons ask as well: the to-employee from the list.
  click(w, "cmdVrab2");
  dxtest::settle();
  EXPECT_EQ(dx::firma().caller(dx::Caller::Opsto), FrmPlataEVT2::kPickTo);
  pick("frmKadrova1", "9");
  EXPECT_EQ(text(w, "txtSifra2"), "9");

  setText(w, "txtGodina", "2013");
  click(w, "cmdPrikazi");
  EXPECT_EQ(listed(w), (QStringList{"3/2", "9/2"}));

  // A bound that is no number, or beyond the widest, is told, and neither
  // listed nor printed.
  for (auto [name, typed, widest] : {std::tuple{"txtSifra1", "abc", "9999"}, {"txtSifra2", "10000", "9999"},
                                     {"txtDelEdinica1", "-1", "999"}, {"txtDelEdinica2", "1.5", "999"}}) {
    const QString kept = text(w, name);
    setText(w, name, typed);
    msgs.clear();
    runs.clear();
    click(w, "cmdPrikazi");
    click(w, "cmdPecatiSite");
    dxtest::settle();
    const QString told = QString::fromLatin1(dx::payroll::kMsgEvt2Range).arg(0).arg(widest);
    EXPECT_EQ(msgs.texts(), (QStringList{told, told})) << name;
    EXPECT_EQ(focusName(), name);
    EXPECT_EQ(w->list()->rowCount(), 0) << name;
    EXPECT_TRUE(runs.empty()) << name;
    setText(w, name, kept);
  }
}

TEST_F(Evt2WindowTest, ListsShowsTheCardAndPrints) {
  FrmPlataEVT2* w = open();
  ASSERT_NE(w, nullptr);
  dx::ScopedRecordingMessages msgs;
  // Printing the card shown before any is shown is told.
  click(w, "cmdPecatiEdno");
  EXPECT_EQ(msgs.texts(), QStringList{dx::payroll::kMsgEvt2NoCard});
  msgs.clear();

  click(w, "cmdPrikazi");
  // Every pay counts for the list, final or not; a move of unit is a line.
  EXPECT_EQ(listed(w), (QStringList{"3/1", "3/2", "5/1", "9/2"}));
  EXPECT_EQ(w->list()->item(2, 1)->data(Qt::UserRole).toString(), "Boris");

  emit w->list()->cellClicked(1, 0);
  EXPECT_EQ(child<QLabel>(w, "lblDosie")->text(), "3");
  EXPECT_EQ(cell(w, 1, 1), "110");
  EXPECT_EQ(cell(w, 1, 2), " ");  // February's pay is not final
  EXPECT_EQ(cell(w, 4, 2), "150");
  EXPECT_EQ(cell(w, 13, 2), "10");
  EXPECT_EQ(cell(w, 16, 1), "16000");
  EXPECT_EQ(cell(w, 26, 3), "2500");
  EXPECT_EQ(cell(w, 28, 13), "33500");
  EXPECT_EQ(cell(w, 1, 13), " ");
  // Both lines of one employee show the same card.
  QStringList first;
  for (int r = 1; r <= 28; ++r)
    for (int c = 1; c <= 13; ++c) first << cell(w, r, c);
  emit w->list()->cellClicked(0, 0);
  QStringList second;
  for (int r = 1; r <= 28; ++r)
    for (int c = 1; c <= 13; ++c) second << cell(w, r, c);
  EXPECT_EQ(first, second);

  // The card shown, for the year of the box.
  runs.clear();
  click(w, "cmdPecatiEdno");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].rows().size(), 28u);
  EXPECT_EQ(runs[0].pageCount, 1);
  QSqlQuery q = dx::exec(dx::bazaNaslov(), "SELECT Broj2, Broj4, Tekst1 FROM Naslov");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 2013);
  EXPECT_EQ(q.value(1).toInt(), 3);
  EXPECT_EQ(q.value(2).toString(), "Ana Antova");

  // Boris has no final pay: nothing to print, and told so.
  emit w->list()->cellClicked(2, 0);
  EXPECT_EQ(cell(w, 1, 1), " ");
  runs.clear();
  click(w, "cmdPecatiEdno");
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(msgs.texts(), QStringList{dx::payroll::kMsgEvt2NoFinal});

  // Every card of the ranges as the boxes hold them now, one a page.
  setText(w, "txtSifra1", "1");
  click(w, "cmdPecatiSite");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].rows().size(), 56u);
  EXPECT_EQ(runs[0].pageCount, 2);
  dxtest::shoot(w, "frmPlataEVT2", runs);

  // A new listing empties the card and the labels.
  click(w, "cmdPrikazi");
  EXPECT_EQ(child<QLabel>(w, "lblDosie")->text(), " ");
  EXPECT_EQ(cell(w, 4, 1), " ");
}

// Reached through its dispatch entry under the payroll right.
TEST_F(Evt2WindowTest, OpensThroughItsEntry) {
  dx::app::DispatchHost h;
  h.showWindow = [](const QString& name) { return dx::showWindow(name) != nullptr; };
  h.windowAvailable = [](const QString& name) { return dx::hasWindowFactory(name); };
  dx::app::setDispatchHost(h);
  dx::ScopedRecordingMessages msgs;
  payfix::setLevel(0);
  EXPECT_EQ(dx::app::dispatch("frmPlataEVT2"), dx::app::Outcome::Refused);
  EXPECT_EQ(msgs.texts(), QStringList{"Nemate dozvola za pristap do Platata"});
  EXPECT_EQ(dx::findWindow(dx::payroll::kEvt2Window), nullptr);
  payfix::setLevel(1);
  EXPECT_EQ(dx::app::dispatch("frmPlataEVT2"), dx::app::Outcome::Shown);
  EXPECT_NE(dx::findWindow<FrmPlataEVT2>(dx::payroll::kEvt2Window), nullptr);
  dx::app::setDispatchHost({});
}

TEST_F(Evt2WindowTest, LooksWholeOnTheScreen) {
  FrmPlataEVT2* w = open();
  ASSERT_NE(w, nullptr);
  click(w, "cmdPrikazi");
  emit w->list()->cellClicked(0, 0);
  const QSize screen = dxtest::testScreenSize();
  EXPECT_LE(w->frameGeometry().width(), screen.width());
  EXPECT_LE(w->frameGeometry().height(), screen.height());
  w->grab().save("/tmp/evt2-first.png");
  w->resize(1366, 768);
  dxtest::settle();
  w->grab().save("/tmp/evt2-1366.png");
  // Every month column shows its title whole.
  for (int c = 0; c < 13; ++c) {
    const QString t = w->card()->horizontalHeaderItem(c)->text();
    EXPECT_GE(w->card()->columnWidth(c), w->card()->horizontalHeader()->fontMetrics().horizontalAdvance(t)) << c;
  }
}

}  // namespace evt2_window_test
