// The work-lines window as a user drives it: the month accepted, lines typed
// box by box, an amount kind that cannot be saved without its amount, two
// equal lines of which the picked one is changed and deleted, the cancel,
// a list's answer into the line's boxes, the sick-pay questions, and the
// review side's listing, print and range deletion.
#include <QCheckBox>
#include <QTableView>

#include "drive.h"
#include "look.h"
#include "payroll/ui/frmvidrabota.h"
#include "work_lines_fixture.h"

using dx::payroll::FrmVidRabota;
using dxtest::child;
using dxtest::focusName;
using dxtest::typeEnter;

namespace work_lines_test {

class WorkWindowTest : public WorkLinesTest {
 protected:
  FrmVidRabota* open(const char* month = "3", const char* year = "2024") {
    auto* w = show<FrmVidRabota>("frmVidRabota");
    if (!w) return nullptr;
    dxtest::focusOn(w, "txtMesec");
    typeEnter(month);
    typeEnter(year);
    return w;
  }
  static QString exitCaption(QWidget* w) { return dx::cyr::caption(child<QPushButton>(w, "cmdIzlez")); }
  static bool enabled(QWidget* w, const char* name) { return child<QWidget>(w, name)->isEnabled(); }
  // A line typed box by box, saved with "zapi{i ".
  static void typeLine(QWidget* w, const QString& employee, const QString& kind, const QString& hours) {
    ASSERT_EQ(focusName(), "txtVraboten");
    typeEnter(employee);
    typeEnter(kind);
    typeEnter(hours);
    ASSERT_EQ(focusName(), "cmdZapisi");
    click(w, "cmdZapisi");
    dxtest::settle();
  }
};

TEST_F(WorkWindowTest, LinesTypedPickedChangedDeletedAndCancelled) {
  FrmVidRabota* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Vidovi Rabota");
  EXPECT_EQ(child(w, "txtMesCasovi")->text(), "168");
  EXPECT_EQ(focusName(), "txtVraboten");
  EXPECT_EQ(exitCaption(w), "otka`i se");
  EXPECT_EQ(w->lineMode(), 1);

  typeLine(w, "12", "3", "160");
  typeLine(w, "12", "3", "160");
  EXPECT_EQ(stored(), (QStringList{"2024 3 12 3 160 0.00 3 1", "2024 3 12 3 160 0.00 3 1"}));
  EXPECT_EQ(child(w, "txtVkCasovi")->text(), "320");
  EXPECT_FALSE(enabled(w, "cmdBrisi"));
  EXPECT_FALSE(enabled(w, "cmdSnimi"));

  // An amount kind with Enter from the hours: the save refuses amount 0.
  typeEnter("14");
  EXPECT_EQ(dx::cyr::caption(child<QLabel>(w, "lblImePrezime")), "Boris Petrovski");
  typeEnter("65");
  EXPECT_EQ(dx::cyr::caption(child<QLabel>(w, "lblImeRabota")), "Nagrada");
  typeEnter("0");
  ASSERT_EQ(focusName(), "cmdZapisi");
  msgs.clear();
  click(w, "cmdZapisi");
  dxtest::settle();
  EXPECT_EQ(msgs.lastText(), "Molam vnesete IZNOS");
  EXPECT_EQ(focusName(), "txtIznos");
  EXPECT_EQ(stored().size(), 2);
  typeEnter("2000");
  ASSERT_EQ(focusName(), "cmdZapisi");
  click(w, "cmdZapisi");
  dxtest::settle();
  EXPECT_EQ(stored().last(), "2024 3 14 65 0 2,000.00 2 0");
  EXPECT_EQ(child(w, "txtVkIznos")->text(), "2,000.00");

  // The second of the two equal lines picked: it alone changes.
  ASSERT_EQ(w->shownRows().size(), 3u);
  const qint64 second = w->shownRows()[1].rowId;
  w->pickRow(1);
  dxtest::settle();
  EXPECT_EQ(w->lineMode(), 2);
  EXPECT_EQ(w->pickedRow(), second);
  EXPECT_TRUE(enabled(w, "cmdBrisi"));
  EXPECT_TRUE(enabled(w, "cmdSnimi"));
  EXPECT_EQ(exitCaption(w), "izlezi");
  EXPECT_EQ(child(w, "txtCasovi")->text(), "160");
  child(w, "txtCasovi")->setText("120");
  click(w, "cmdSnimi");
  dxtest::settle();
  EXPECT_EQ(stored(), (QStringList{"2024 3 12 3 160 0.00 3 1", "2024 3 12 3 120 0.00 3 1",
                                   "2024 3 14 65 0 2,000.00 2 0"}));
  EXPECT_EQ(w->lineMode(), 1);
  EXPECT_FALSE(enabled(w, "cmdBrisi"));
  EXPECT_FALSE(enabled(w, "cmdSnimi"));

  // The same line picked again and deleted.
  w->pickRow(1);
  dxtest::settle();
  ASSERT_EQ(w->pickedRow(), second);
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi");
  dxtest::settle();
  EXPECT_EQ(msgs.texts(), (QStringList{"Dali sakate da go izbrisete prikazaniot vid rabota ?",
                                       "Uspesno izbrisan vid rabota"}));
  EXPECT_EQ(stored(), (QStringList{"2024 3 12 3 160 0.00 3 1", "2024 3 14 65 0 2,000.00 2 0"}));
  EXPECT_FALSE(enabled(w, "cmdBrisi"));
  EXPECT_EQ(w->lineMode(), 1);

  // A line begun and given up: back to a new line, the window open.
  dxtest::focusOn(w, "txtVraboten");
  EXPECT_EQ(exitCaption(w), "otka`i se");
  typeEnter("15");
  click(w, "cmdIzlez");
  dxtest::settle();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(exitCaption(w), "izlezi");
  EXPECT_EQ(w->lineMode(), 1);
  EXPECT_FALSE(enabled(w, "cmdSnimi"));
  EXPECT_EQ(stored().size(), 2);
}

TEST_F(WorkWindowTest, MonthAndHoursChecks) {
  auto* w = show<FrmVidRabota>("frmVidRabota");
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(enabled(w, "txtVraboten"));
  dxtest::focusOn(w, "txtMesec");
  typeEnter("13");
  EXPECT_EQ(msgs.lastText(), "Molam vnesete mesec");
  EXPECT_EQ(msgs.shown.back().title, "POGRESEN MESEC !!!");
  EXPECT_EQ(focusName(), "txtMesec");
  typeEnter("2");
  msgs.clear();
  typeEnter("2051");
  EXPECT_EQ(msgs.lastText(), "Molam vnesete godina");
  EXPECT_EQ(focusName(), "txtGodina");
  typeEnter("2036");
  EXPECT_EQ(child(w, "txtMesCasovi")->text(), "168");
  ASSERT_EQ(focusName(), "txtVraboten");
  typeEnter("12");
  typeEnter("3");
  child(w, "txtCasovi")->setText("251");
  dxtest::focusOn(w, "txtIznos");
  EXPECT_EQ(msgs.lastText(), "Greska vo CASOVI");
  EXPECT_EQ(focusName(), "txtCasovi");
  EXPECT_TRUE(stored().isEmpty());
}

TEST_F(WorkWindowTest, SickPayQuestionsAndAListsAnswer) {
  FrmVidRabota* w = open("3", "2024");
  ASSERT_NE(w, nullptr);
  // An employee with no row: the employee list is asked for (caller 5).
  bool asked = false;
  dx::registerWindow("frmKadrova1", [&] {
    asked = true;
    auto* s = new QWidget;
    s->setObjectName("frmKadrova1");
    return s;
  });
  typeEnter("77");
  EXPECT_TRUE(asked);
  EXPECT_EQ(dx::firma().caller(dx::Caller::Opsto), dx::payroll::kWorkLinePick);
  // The list's answer writes into the line's boxes and moves on.
  dx::AnswerTable t;
  t.entries = {dx::PickAnswer{.caller = dx::Caller::Opsto,
                              .value = dx::payroll::kWorkLinePick,
                              .window = "frmVidRabota",
                              .writes = {dx::into("txtVraboten", "kadKluc"),
                                         dx::intoComputed("lblImePrezime",
                                                          [](const dx::PickRow& r) {
                                                            return r.value("kadIme").toString() + " " +
                                                                   r.value("kadPrezime").toString();
                                                          }),
                                         dx::into("txtBruto", "kadSindikat"), dx::into("txtDelEdinica", "kadDelEdinica"),
                                         dx::into("txtRbrSpisok", "kadRbrSpisok")},
                              .focus = "txtVidRabota"}};
  QWidget* list = dx::findWindow("frmKadrova1");
  ASSERT_NE(list, nullptr);
  dx::VratiIzbor(t,
                 dx::PickRow(QVariantMap{{"kadKluc", 14}, {"kadIme", "Boris"}, {"kadPrezime", "Petrovski"},
                                         {"kadSindikat", true}, {"kadDelEdinica", 2}, {"kadRbrSpisok", 0}}),
                 true, list);
  w->activateWindow();
  dxtest::settle();
  EXPECT_EQ(child(w, "txtVraboten")->text(), "14");
  EXPECT_EQ(focusName(), "txtVidRabota");
  EXPECT_EQ(dx::cyr::caption(child<QLabel>(w, "lblImePrezime")), "Boris Petrovski");
  EXPECT_EQ(dx::firma().caller(dx::Caller::Opsto), 0);
  dx::unregisterWindow("frmKadrova1");

  // Sick leave for the gross-flagged employee: net points, then the point value.
  typeEnter("35");
  msgs.inputs = {QString("250"), QString("10")};
  typeEnter("16");
  ASSERT_EQ(msgs.prompts.size(), 2u);
  EXPECT_EQ(msgs.prompts[0], "Vnesi vkupno bodovi za NETO PLATA: ");
  EXPECT_EQ(msgs.prompts[1], "Vnesi vrednost na bodot: ");
  // 0.8 x 16 x 2500 / 168 working hours of March 2024.
  EXPECT_EQ(child(w, "txtIznos")->text(), "190.00");
  ASSERT_EQ(focusName(), "cmdZapisi");
  click(w, "cmdZapisi");
  dxtest::settle();
  EXPECT_EQ(stored(), QStringList{"2024 3 14 35 16 190.00 2 0"});
}

TEST_F(WorkWindowTest, ReviewListsPrintsAndDeletesWhatItShows) {
  for (int m : {3, 4}) {
    addRaw(2024, m, 12, 3, 160, 0);
    addRaw(2024, m, 12, 65, 0, 1000);
    addRaw(2024, m, 15, 85, 0, -300);
  }
  addRaw(2024, 4, 999, 3, 8, 0);  // no employee row: never listed
  FrmVidRabota* w = open("3", "2024");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->shownRows().size(), 3u);
  click(w, "cmdPecati");
  dxtest::settle();
  EXPECT_TRUE(child<QWidget>(w, "Frame1")->isVisible());
  EXPECT_FALSE(enabled(w, "cmdIzlez"));
  EXPECT_FALSE(enabled(w, "cmdPec1"));
  EXPECT_EQ(focusName(), "txtMes1");
  // The kind list's answer to the review (caller 6) fills its kind filter.
  dx::registerWindow("frmNacin1", [] {
    auto* s = new QWidget;
    s->setObjectName("frmNacin1");
    return s;
  });
  dx::requestPick(dx::Caller::Opsto, dx::payroll::kWorkReviewPick, "frmNacin1", w);
  dx::AnswerTable kinds;
  kinds.entries = {dx::PickAnswer{.caller = dx::Caller::Opsto,
                                  .value = dx::payroll::kWorkReviewPick,
                                  .window = "frmVidRabota",
                                  .writes = {dx::into("txtVid1", "nacKluc"), dx::into("lblVid1", "nacOpis")},
                                  .focus = "cmdPrikazi"}};
  dx::VratiIzbor(kinds, dx::PickRow(QVariantMap{{"nacKluc", 65}, {"nacOpis", "Nagrada"}}), true,
                 dx::findWindow("frmNacin1"));
  dx::unregisterWindow("frmNacin1");
  w->activateWindow();
  dxtest::settle();
  EXPECT_EQ(child(w, "txtVid1")->text(), "65");
  EXPECT_EQ(dx::cyr::caption(child<QLabel>(w, "lblVid1")), "Nagrada");
  EXPECT_EQ(focusName(), "cmdPrikazi");
  child(w, "txtVid1")->setText("0");
  child(w, "txtMes2")->setText("4");
  click(w, "cmdPrikazi");
  dxtest::settle();
  EXPECT_EQ(w->shownRows().size(), 6u);
  EXPECT_EQ(child(w, "txtVkCasovi")->text(), "320");
  EXPECT_EQ(child(w, "txtVkIznos")->text(), "1,400.00");
  EXPECT_TRUE(enabled(w, "cmdPec1"));

  // The option: kinds below 60 only.
  child<QCheckBox>(w, "chkRedRabota")->click();
  dxtest::settle();
  EXPECT_EQ(w->shownRows().size(), 2u);
  EXPECT_EQ(child(w, "txtVkIznos")->text(), "0.00");

  // The print of the range (every kind, the option as Broj7).
  runs.clear();
  click(w, "cmdPec1");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "J:\\Plata\\crVidPregl.rpt");
  EXPECT_EQ(runs[0].rows().size(), 7u);
  dxtest::shoot(w, "frmVidRabota-review", runs);

  // Deleted: exactly the two listed lines, the question says how many.
  msgs.clear();
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi1");
  dxtest::settle();
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_EQ(msgs.shown[0].text, "Dali sakate da go izbrisete prikazaniot vid rabota ?\nKe bidat izbrisani 2 stavki.");
  EXPECT_EQ(column("SELECT COUNT(*) FROM dVidRabota"), QStringList{"5"});
  EXPECT_EQ(column("SELECT COUNT(*) FROM dVidRabota WHERE vidRabota = 3 AND vidVraboten = 12"), QStringList{"0"});
  EXPECT_TRUE(w->shownRows().empty());
  // The totals are the entry month's again.
  EXPECT_EQ(child(w, "txtVkIznos")->text(), "700.00");

  // Below the deleting level nothing goes.
  child<QCheckBox>(w, "chkRedRabota")->click();
  dxtest::settle();
  setPayrollLevel(3);
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi1");
  dxtest::settle();
  EXPECT_EQ(column("SELECT COUNT(*) FROM dVidRabota"), QStringList{"5"});
  click(w, "cmdIzl1");
  dxtest::settle();
  EXPECT_EQ(dx::findWindow("frmVidRabota"), nullptr);
}

TEST_F(WorkWindowTest, LooksRightWithTheLongestValues) {
  addEmployee(99999, QString(30, 'W'), QString(50, 'W'), 1, 0, false, 1, 0);
  addKind(99, QString(50, 'W'), false, false, 0);
  for (int i = 0; i < 3; ++i) addRaw(2024, 3, 99999, 99, 250, -99999999999LL);
  FrmVidRabota* w = open("3", "2024");
  ASSERT_NE(w, nullptr);
  child(w, "txtVraboten")->setText("99999");
  child(w, "txtVidRabota")->setText("99");
  child(w, "txtCasovi")->setText("250");
  child(w, "txtIznos")->setText("-99,999,999,999.00");
  dx::cyr::setCaption(child<QLabel>(w, "lblImePrezime"), QString(30, 'W') + " " + QString(50, 'W'));
  dx::cyr::setCaption(child<QLabel>(w, "lblImeRabota"), QString(50, 'W'));
  // The window opens within a laptop's screen.
  EXPECT_LE(w->frameGeometry().width(), 1366);
  EXPECT_LE(w->frameGeometry().height(), 768);
  // Every control within the window at its first size and filling a laptop screen.
  const QSize first = w->size();
  for (const QSize s : {first, QSize(1366, 768) - (w->frameGeometry().size() - w->size())}) {
    w->resize(s);
    dxtest::settle();
    for (QWidget* c : w->findChildren<QWidget*>()) {
      if (!c->isVisibleTo(w) || c->parentWidget() != w) continue;
      EXPECT_TRUE(w->rect().contains(c->geometry())) << c->objectName().toStdString() << " at " << s.width();
    }
    const QString shown = child(w, "txtVkIznos")->text();
    EXPECT_GE(child(w, "txtVkIznos")->width(), child(w, "txtVkIznos")->fontMetrics().horizontalAdvance(shown))
        << shown.toStdString();
    dxtest::shoot(w, s == first ? "frmVidRabota-first" : "frmVidRabota-1366");
  }
}

}  // namespace work_lines_test
