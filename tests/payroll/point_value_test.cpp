// A point value of its own for ranges of a pay: the write of the core (only
// the rows of the range, one transaction, rights and the refusals of a
// calculated, posted or locked pay) and the window as a user drives it:
// the Enter chain with the bound look-ups and the lists they open, the
// write of what the fields select now, and the print of the range.
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <functional>
#include <map>
#include <tuple>

#include "access/core/locks.h"
#include "calc_window_fixture.h"
#include "common/ui/codelist/list_window.h"
#include "drive.h"
#include "look.h"
#include "payroll/core/point_value.h"
#include "payroll/ui/frmplavrednostbod.h"
#include "screen.h"

using dx::Money;
using dx::payroll::FrmPlaVrednostBod;
using dx::payroll::PayRowRange;
using dxtest::child;
using dxtest::focusName;
using dxtest::typeEnter;

namespace point_value_test {

class PointValueTest : public calcwin::CalcWindowTest {
 protected:
  // The point value of each pay row of March, by employee.
  static std::map<qint64, Money> values(int mesec = 3) {
    std::map<qint64, Money> out;
    QSqlQuery q = dx::exec(dx::bazaFirma(), "SELECT plaVraboten, plaVrednostBod FROM dPlata WHERE plaMesec = ?", {mesec});
    while (q.next()) out[q.value(0).toLongLong()] = Money::fromDb(q.value(1));
    return out;
  }
  static Money d(std::int64_t denars) { return Money::fromDenars(denars); }
  static dx::ResultOf<int> write(const PayRowRange& r, Money v) {
    return dx::payroll::setPointValue(dx::bazaFirma(), dx::firma().DozvoliKorisnik, r, v);
  }
};

TEST_F(PointValueTest, WritesTheRowsOfTheRangeOnly) {
  struct Case {
    PayRowRange range;
    int written;
    std::map<qint64, Money> after;
  };
  const Money v50 = d(50), v120 = d(120);
  const Case cases[] = {
      {{{2013, 3, 1}, 1, 9999, 2, 2}, 2, {{101, v50}, {102, v120}, {103, v120}}},
      {{{2013, 3, 1}, 101, 102, 1, 999}, 2, {{101, v120}, {102, v120}, {103, v50}}},
      {{{2013, 3, 1}, 103, 103, 1, 1}, 0, {{101, v50}, {102, v50}, {103, v50}}},
      {{{2013, 3, 2}, 1, 9999, 1, 999}, 0, {{101, v50}, {102, v50}, {103, v50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range.vrabotenOd);
    sql("UPDATE dPlata SET plaVrednostBod = ?", {v50.toDb()});
    dx::ResultOf<int> n = write(c.range, v120);
    ASSERT_TRUE(n.isOk()) << n.message().toStdString();
    EXPECT_EQ(n.value, c.written);
    EXPECT_EQ(values(), c.after);
    // April's pay is another pay.
    EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata WHERE plaMesec = 4 AND plaVrednostBod <> ?", {v50.toDb()}), 0);
  }
  // The list of a range, by employee.
  dx::ResultOf<std::vector<dx::payroll::PointValueRow>> rows =
      dx::payroll::pointValueRows(dx::bazaFirma(), {{2013, 3, 1}, 102, 9999, 1, 999});
  ASSERT_TRUE(rows.isOk());
  ASSERT_EQ(rows.value.size(), 2u);
  EXPECT_EQ(rows.value[0].vraboten, 102);
  EXPECT_EQ(rows.value[0].prezime, "Petrovski");
  EXPECT_EQ(rows.value[1].bodoviRZ, 250);
}

TEST_F(PointValueTest, RightsAndTheRefusalsOfAClosedOrCalculatedPay) {
  const PayRowRange all{{2013, 3, 1}, 1, 9999, 1, 999};
  struct Case {
    const char* name;
    std::function<void()> set, undo;
    QString message;
  };
  const Case cases[] = {
      {"level 2", [] { payfix::setLevel(2); }, [] { payfix::setLevel(4); }, dx::payroll::kMsgNoRightPayChange},
      {"posted", [] { post(3); }, [] { sql("DELETE FROM dNalog"); }, dx::payroll::kMsgPayPosted},
      {"locked", [] { sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)"); },
       [] { sql("DELETE FROM dZabrana"); }, dx::access::kMsgPeriodLockedChange},
      {"calculated", [] { sql("UPDATE dPlata SET plaNetoPlata = 10000 WHERE plaVraboten = 101"); },
       [] { sql("UPDATE dPlata SET plaNetoPlata = 0"); }, dx::payroll::kMsgPointValueCalculated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set();
    EXPECT_EQ(write(all, d(120)).message(), c.message);
    EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata WHERE plaVrednostBod <> ?", {d(50).toDb()}), 0);
    c.undo();
  }
  // A value not above 0 is no point value.
  for (Money bad : {Money(), d(-5)}) EXPECT_TRUE(write(all, bad).isRefused());
  payfix::setLevel(3);
  EXPECT_EQ(write(all, Money::fromRaw(1234567)).value, 3);
  EXPECT_EQ(values()[103], Money::fromRaw(1234567));
}

class PointValueWindow : public PointValueTest {
 protected:
  FrmPlaVrednostBod* open() { return show<FrmPlaVrednostBod>(dx::payroll::kPointValueWindow); }
  static QString text(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }
  static void setText(QWidget* w, const char* name, const QString& t) { child<QLineEdit>(w, name)->setText(t); }
  // The grid's rows, each its six cells.
  static std::vector<QStringList> gridRows(FrmPlaVrednostBod* w) {
    std::vector<QStringList> out;
    QTableWidget* g = w->grid();
    for (int r = 0; r < g->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < g->columnCount(); ++c) cells << g->item(r, c)->text();
      out.push_back(cells);
    }
    return out;
  }
  static QStringList gridKeys(FrmPlaVrednostBod* w) {
    QStringList out;
    for (const QStringList& r : gridRows(w)) out << r[0];
    return out;
  }
  // Picks the row of `key` in the open list window `list`.
  void pick(const char* list, const QString& key) {
    auto* l = dynamic_cast<dx::codelist::ListWindow*>(dx::findWindow(list));
    ASSERT_NE(l, nullptr) << list;
    const int row = int(gridColumn(l).indexOf(key));
    ASSERT_GE(row, 0) << key.toStdString();
    pickRow(l, row);
    dxtest::settle();
  }
};

TEST_F(PointValueWindow, EnterChainLooksTheBoundsUpAndTheListsAnswer) {
  FrmPlaVrednostBod* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Vrednost na bodot");
  EXPECT_EQ(text(w, "txtMesec"), "3");
  EXPECT_EQ(text(w, "txtGodina"), "2013");
  EXPECT_EQ(text(w, "txtSifra2"), "9999");
  EXPECT_EQ(text(w, "txtDelEdinica2"), "999");
  EXPECT_EQ(text(w, "txtNova"), "0.00");
  // At first every row of pay 1 of the work date's month.
  EXPECT_EQ(gridKeys(w), (QStringList{"101", "102", "103"}));
  const QStringList first = gridRows(w)[0];
  EXPECT_EQ(first, (QStringList{"101", "Aleksandra", "Trajkovska-Petrovska", "50", "300", "0"}));

  // Known bounds: Enter runs through to "Prika`i" with no list.
  dxtest::focusOn(w, "txtMesec");
  for (const char* t : {"3", "2013", "1", "102", "9999", "2"}) typeEnter(t);
  typeEnter("2");
  dxtest::settle();
  EXPECT_EQ(focusName(), "cmdPrikazi");
  EXPECT_EQ(dx::findWindow("frmKadrova1"), nullptr);
  EXPECT_EQ(dx::findWindow("frmDelEdinici1"), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  dxtest::settle();
  EXPECT_EQ(gridKeys(w), (QStringList{"102", "103"}));

  // An unknown from-employee opens the list (code 15) on the way on; the
  // pick lands in the from box and the focus goes on.
  dxtest::focusOn(w, "txtSifra1");
  typeEnter("77");
  dxtest::settle();
  EXPECT_EQ(dx::firma().caller(dx::Caller::Opsto), FrmPlaVrednostBod::kPickFrom);
  pick("frmKadrova1", "101");
  EXPECT_EQ(text(w, "txtSifra1"), "101");
  EXPECT_EQ(focusName(), "txtSifra2");
  EXPECT_EQ(dx::firma().caller(dx::Caller::Opsto), 0);
  // An unknown to-employee below 9999 (code 16); an employee who left is
  // not found either.
  sql("UPDATE dKadrova SET kadRabOdnos = 3 WHERE kadKluc = 103");
  typeEnter("103");
  dxtest::settle();
  EXPECT_EQ(dx::firma().caller(dx::Caller::Opsto), FrmPlaVrednostBod::kPickTo);
  pick("frmKadrova1", "102");
  EXPECT_EQ(text(w, "txtSifra2"), "102");
  EXPECT_EQ(focusName(), "txtDelEdinica1");
  // The units likewise, through the unit list.
  typeEnter("7");
  dxtest::settle();
  EXPECT_EQ(dx::firma().caller(dx::Caller::Opsto), FrmPlaVrednostBod::kPickFrom);
  pick("frmDelEdinici1", "1");
  EXPECT_EQ(text(w, "txtDelEdinica1"), "1");
  EXPECT_EQ(focusName(), "txtDelEdinica2");
  typeEnter("8");
  dxtest::settle();
  pick("frmDelEdinici1", "2");
  EXPECT_EQ(text(w, "txtDelEdinica2"), "2");
  EXPECT_EQ(focusName(), "cmdPrikazi");
  // The list buttons ask as well.
  click(w, "cmdDel2");
  dxtest::settle();
  pick("frmDelEdinici1", "1");
  EXPECT_EQ(text(w, "txtDelEdinica2"), "1");
  click(w, "cmdPrikazi");
  EXPECT_EQ(gridKeys(w), QStringList{"101"});

  // The pay's boxes are checked as they are left.
  for (auto [box, typed, message] : {std::tuple{"txtMesec", "0", dx::payroll::kMsgPrepMonth},
                                     std::tuple{"txtGodina", "2051", dx::payroll::kMsgPrepYear},
                                     std::tuple{"txtBroj", "5", dx::payroll::kMsgPayNumberRange}}) {
    msgs.clear();
    dxtest::focusOn(w, box);
    typeEnter(typed);
    dxtest::settle();
    EXPECT_EQ(msgs.texts(), QStringList{message}) << box;
    EXPECT_EQ(focusName(), box);
    setText(w, box, box == std::string("txtMesec") ? "3" : box == std::string("txtGodina") ? "2013" : "1");
  }
  // Years up to 2050 are taken.
  msgs.clear();
  dxtest::focusOn(w, "txtGodina");
  typeEnter("2050");
  dxtest::settle();
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(PointValueWindow, WritesWhatTheFieldsSelectNow) {
  FrmPlaVrednostBod* w = open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(gridKeys(w).size(), 3u);
  // The fields changed without "Prika`i": the rows they name are written.
  setText(w, "txtDelEdinica1", "2");
  setText(w, "txtDelEdinica2", "2");
  setText(w, "txtNova", "120.5");
  click(w, "cmdZapisi");
  dxtest::settle();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join(" | ").toStdString();
  EXPECT_EQ(values(), (std::map<qint64, Money>{{101, d(50)}, {102, Money::fromRaw(1205000)}, {103, Money::fromRaw(1205000)}}));
  EXPECT_EQ(gridKeys(w), (QStringList{"102", "103"}));
  for (const QStringList& r : gridRows(w)) EXPECT_EQ(r[3], "120.5");

  // Not above 0, or no number: nothing written, the focus to the first bound.
  setText(w, "txtDelEdinica1", "1");
  for (const char* bad : {"0", "-3", "", "abc"}) {
    setText(w, "txtNova", bad);
    dxtest::focusOn(w, "txtNova");
    click(w, "cmdZapisi");
    dxtest::settle();
    EXPECT_EQ(focusName(), "txtSifra1") << bad;
    EXPECT_EQ(values()[101], d(50)) << bad;
  }
  EXPECT_TRUE(msgs.shown.empty());

  // Refused without the right to change, and on a calculated pay.
  setText(w, "txtNova", "99");
  payfix::setLevel(2);
  click(w, "cmdZapisi");
  dxtest::settle();
  EXPECT_EQ(msgs.texts(), QStringList{dx::payroll::kMsgNoRightPayChange});
  payfix::setLevel(4);
  sql("UPDATE dPlata SET plaNetoPlata = 10000 WHERE plaMesec = 3 AND plaVraboten = 103");
  msgs.clear();
  click(w, "cmdZapisi");
  dxtest::settle();
  EXPECT_EQ(msgs.texts(), QStringList{dx::payroll::kMsgPointValueCalculated});
  post(3);
  sql("UPDATE dPlata SET plaNetoPlata = 0");
  msgs.clear();
  click(w, "cmdZapisi");
  dxtest::settle();
  EXPECT_EQ(msgs.texts(), QStringList{dx::payroll::kMsgPayPosted});
  EXPECT_EQ(values()[101], d(50));
}

TEST_F(PointValueWindow, PrintsTheRangeOfTheFields) {
  FrmPlaVrednostBod* w = open();
  ASSERT_NE(w, nullptr);
  sql("UPDATE dPlata SET plaVrednostBod = ? WHERE plaVraboten = 103", {d(75).toDb()});
  setText(w, "txtSifra1", "102");
  setText(w, "txtSifra2", "9999");
  setText(w, "txtDelEdinica1", "2");
  setText(w, "txtDelEdinica2", "999");
  runs.clear();
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, dx::payroll::kPreparedTemplate);
  EXPECT_EQ(runs[0].sortFields[0], "+{dPlata.plaVraboten}");
  const std::vector<QStringList> rows = runs[0].rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "102");
  EXPECT_EQ(rows[1][0], "103");
  EXPECT_EQ(rows[1][4], QString::fromUtf8("Продавница"));
  EXPECT_EQ(rows[0][8], "50.0000");
  EXPECT_EQ(rows[1][8], "75.0000");
  QSqlQuery q = dx::exec(dx::bazaNaslov(), "SELECT Broj1, Broj2, Broj3, Broj4, Broj5, Broj6, Broj7 FROM Naslov");
  ASSERT_TRUE(q.next());
  const QList<int> expected{3, 2013, 1, 102, 9999, 2, 999};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(q.value(i).toInt(), expected[i]) << "Broj" << i + 1;
  dxtest::shoot(w, "frmPlaVrednostBod-print", runs);
}

TEST_F(PointValueWindow, LooksWholeOnTheScreen) {
  sql("UPDATE dKadrova SET kadIme = ?, kadPrezime = ?", {QString(30, 'W'), QString(50, 'W')});
  sql("UPDATE dPlata SET plaIme = ?, plaPrezime = ?, plaVrednostBod = ?, plaBodoviRZ = 99999.9999, "
      "plaBodoviMT = 99999.9999",
      {QString(30, 'W'), QString(50, 'W'), Money::fromRaw(999999999999).toDb()});
  FrmPlaVrednostBod* w = open();
  ASSERT_NE(w, nullptr);
  for (const char* b : {"txtSifra1", "txtSifra2", "txtDelEdinica1", "txtDelEdinica2"}) setText(w, b, "999999999");
  setText(w, "txtNova", "99999999.9999");
  dxtest::settle();
  for (QLineEdit* e : w->findChildren<QLineEdit*>())
    EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(e->text())) << e->objectName().toStdString();
  for (QLabel* l : w->findChildren<QLabel*>())
    EXPECT_GE(l->width(), l->sizeHint().width()) << l->objectName().toStdString();
  const QSize screen = dxtest::testScreenSize();
  EXPECT_LE(w->frameGeometry().width(), screen.width());
  EXPECT_LE(w->frameGeometry().height(), screen.height());
  dxtest::shoot(w, screen.width() == 1366 ? "frmPlaVrednostBod-1366" : "frmPlaVrednostBod-first");
}

TEST_F(PointValueWindow, OnALaptopScreen) {
  QString output;
  EXPECT_TRUE(dxtest::runOnScreen(QSize(1366, 768), "PointValueWindow.LooksWholeOnTheScreen", &output))
      << output.toStdString();
}

}  // namespace point_value_test
