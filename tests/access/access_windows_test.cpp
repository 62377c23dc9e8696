#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include "access/ui/access_windows.h"
#include "access/ui/frmpristap.h"
#include "access/ui/frmpristap1.h"
#include "access/ui/frmzabrana.h"
#include "access/core/locks.h"
#include "access/core/password.h"
#include "access/core/users.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/paths.h"
#include "common/ui/report/report_output.h"
#include "common/core/report/report_template.h"
#include "common/core/session.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "testenv.h"

using namespace dx;
using namespace dx::access;

namespace {

class AccessWindowsTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "abc"));
    registerAccessWindows();
  }
  void TearDown() override {
    closeAllWindows();
    QCoreApplication::processEvents();
    report::setReportSinkForTests({});
    DxTest::TearDown();
  }

  qint64 addUser(const QString& name, const QString& password, int level) {
    QString cols = "dozVraboten, dozLozinka", marks = "?, ?";
    QVariantList vals{name, makeVerifier(password, 1000)};
    for (const char* f : kRightsFields) {
      cols += QString(", ") + f;
      marks += ", ?";
      vals << level;
    }
    QSqlQuery q = exec(
        bazaPristap(),
        dx::Dialect::insertReturning(QString("INSERT INTO datPristap (%1) VALUES (%2)").arg(cols, marks), "dozId"), vals);
    EXPECT_TRUE(q.next()) << q.lastError().text().toStdString();
    return q.value(0).toLongLong();
  }
  // Logs `id` in with every level at `level`.
  void login(qint64 id, int level) {
    RightsRow r;
    r.open = r.hasRow = true;
    r.id = id;
    r.levels.fill(level);
    firma().DozvoliKorisnik = r;
    firma().Korisnik = "Admin";
  }
  int userCount() { return scalar(bazaPristap(), "SELECT COUNT(*) FROM datPristap").toInt(); }

  template <class W>
  W* open(const char* name) {
    W* w = showWindow<W>(name);
    EXPECT_NE(w, nullptr);
    if (w) {
      w->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    return w;
  }
  template <class T = QWidget>
  static T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  static QString caption(QWidget* w, const char* name) { return cyr::caption(child(w, name)); }
  static QString box(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }
  static void click(QWidget* w, const char* name) {
    auto* b = child<QPushButton>(w, name);
    ASSERT_TRUE(b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }
};

// ------------------------------------------------------------ frmPristap

TEST_F(AccessWindowsTest, UserWindowOpensEnteringANewUser) {
  const qint64 admin = addUser("Admin", "a", 4);
  login(admin, 4);
  auto* w = open<FrmPristap>("frmPristap");
  EXPECT_EQ(w->windowTitle(), "Pravo za Pristap do podatocite");
  EXPECT_EQ(caption(w, "cmdIzlez"), "Otka`i se");
  EXPECT_TRUE(w->isEntering());
  EXPECT_TRUE(child(w, "cmdSnimi")->isEnabled());
  for (const char* b : {"cmdBaraj", "cmdNov", "cmdBrisi", "cmdVidi"}) EXPECT_FALSE(child(w, b)->isEnabled()) << b;
  EXPECT_EQ(child<CyrLineEdit>(w, "txtVraboten")->value(), "");
  for (const Area& a : areas()) {
    EXPECT_EQ(box(w, a.box), "0");
    EXPECT_EQ(caption(w, a.label), "nema pristap");
  }
  EXPECT_EQ(child<QLineEdit>(w, "txtLozinka")->echoMode(), QLineEdit::Password);
  EXPECT_EQ(child<QLineEdit>(w, "txtNalozi")->maxLength(), 1);
  EXPECT_GT(child<QLineEdit>(w, "txtPlata")->maxLength(), 1);

  // "Otka`i se" shows the first user and browses.
  click(w, "cmdIzlez");
  EXPECT_EQ(caption(w, "cmdIzlez"), "Izlezi");
  EXPECT_EQ(child<CyrLineEdit>(w, "txtVraboten")->value(), "Admin");
  EXPECT_EQ(box(w, "txtPristap"), "4");
  EXPECT_EQ(caption(w, "lblPristap"), "mo`e da bri{e");
  for (const char* b : {"cmdBaraj", "cmdNov", "cmdBrisi", "cmdVidi"}) EXPECT_TRUE(child(w, b)->isEnabled()) << b;
}

TEST_F(AccessWindowsTest, LegendDoubleClickSetsTheSelectedArea) {
  login(addUser("Admin", "a", 4), 4);
  auto* w = open<FrmPristap>("frmPristap");
  // Nothing selected yet: nothing written.
  QTest::mouseDClick(child(w, "txtBrise"), Qt::LeftButton);
  for (const Area& a : areas()) EXPECT_EQ(box(w, a.box), "0") << a.box;

  QTest::mouseClick(child(w, "txtDDV"), Qt::LeftButton);
  QTest::mouseDClick(child(w, "txtBrise"), Qt::LeftButton);
  EXPECT_EQ(box(w, "txtDDV"), "4");
  EXPECT_EQ(caption(w, "lblDDV"), "mo`e da bri{e");
  QTest::mouseDClick(child(w, "txtVidi"), Qt::LeftButton);
  EXPECT_EQ(box(w, "txtDDV"), "1");
  EXPECT_EQ(caption(w, "lblDDV"), "mo`e da gleda");

  // The caption follows the level typed into its box.
  auto* nalozi = child<QLineEdit>(w, "txtNalozi");
  nalozi->clear();
  EXPECT_EQ(caption(w, "lblNalozi"), "nema pristap");
  QTest::keyClicks(nalozi, "3");
  EXPECT_EQ(caption(w, "lblNalozi"), "mo`e da menuva");
  nalozi->selectAll();
  QTest::keyClicks(nalozi, "4");
  EXPECT_EQ(caption(w, "lblNalozi"), "mo`e da bri{e");

  // The price-list box is selected by a change of its text, not by a click.
  child<QLineEdit>(w, "txtCenovnik")->setText("2");
  EXPECT_EQ(w->selectedArea(), 31);
  QTest::mouseClick(child(w, "txtSintetika"), Qt::LeftButton);
  EXPECT_EQ(w->selectedArea(), 3);
  QTest::mouseClick(child(w, "txtCenovnik"), Qt::LeftButton);
  QTest::mouseDClick(child(w, "txtPromena"), Qt::LeftButton);
  EXPECT_EQ(box(w, "txtSintetika"), "3");
  EXPECT_EQ(box(w, "txtCenovnik"), "2");
}

TEST_F(AccessWindowsTest, SaveWithABadLevelBoxWritesNothingAndKeepsTheNewUserPending) {
  const qint64 admin = addUser("Admin", "a", 4);
  login(admin, 4);
  auto* w = open<FrmPristap>("frmPristap");
  child<CyrLineEdit>(w, "txtVraboten")->setValue("Marko");
  child<QLineEdit>(w, "txtLozinka")->setText("m1");
  child<QLineEdit>(w, "txtNalozi")->setText("a");
  child<QLineEdit>(w, "txtPlata")->setText("10");
  msgs.clear();
  click(w, "cmdSnimi");
  EXPECT_EQ(msgs.texts(), (QStringList{"Pogresen pristap za nalozi", "Pogresen pristap za Plata"}));
  EXPECT_EQ(box(w, "txtNalozi"), "0");
  EXPECT_EQ(box(w, "txtPlata"), "0");
  EXPECT_EQ(userCount(), 1);
  // The buttons browse, the typed user stays, and the next save adds it.
  EXPECT_EQ(caption(w, "cmdIzlez"), "Izlezi");
  EXPECT_EQ(child<CyrLineEdit>(w, "txtVraboten")->value(), "Marko");
  EXPECT_TRUE(w->isNewUser());
  msgs.clear();
  click(w, "cmdSnimi");
  EXPECT_EQ(msgs.texts(), QStringList());
  EXPECT_EQ(userCount(), 2);
  EXPECT_EQ(scalar(bazaPristap(), "SELECT dozVraboten FROM datPristap WHERE dozId = ?", {admin}).toString(), "Admin");
  // After a save the window shows the table's first user.
  EXPECT_EQ(child<CyrLineEdit>(w, "txtVraboten")->value(), "Admin");
  EXPECT_FALSE(w->isNewUser());
}

TEST_F(AccessWindowsTest, FirstUserIsSavedWithoutARightAndOnlyOnce) {
  RightsRow none;
  none.open = true;  // the table was empty at the login
  firma().DozvoliKorisnik = none;
  auto* w = open<FrmPristap>("frmPristap");
  child<CyrLineEdit>(w, "txtVraboten")->setValue("Prv");
  child<QLineEdit>(w, "txtLozinka")->setText("p");
  click(w, "cmdSnimi");
  EXPECT_EQ(msgs.texts(), QStringList());
  ASSERT_EQ(userCount(), 1);
  for (const Area& a : areas()) EXPECT_EQ(box(w, a.box), "4") << a.box;
  EXPECT_EQ(caption(w, "cmdIzlez"), "Izlezi");

  click(w, "cmdNov");
  child<CyrLineEdit>(w, "txtVraboten")->setValue("Vtor");
  child<QLineEdit>(w, "txtLozinka")->setText("v");
  click(w, "cmdSnimi");
  EXPECT_EQ(msgs.lastText(), "Nemate dozvola za pristap do lozinkite");
  EXPECT_EQ(userCount(), 1);
  EXPECT_TRUE(w->isEntering());  // a refused right leaves the window as it was
  click(w, "cmdIzlez");  // cancel the entry: browse
  click(w, "cmdVidi");
  EXPECT_EQ(msgs.lastText(), "Nemate dozvola za pristap do lozinkite");
  EXPECT_EQ(findWindow("frmPristap1"), nullptr);
}

TEST_F(AccessWindowsTest, DuplicateNameIsReportedOnEnteringThePasswordBox) {
  login(addUser("Admin", "a", 4), 4);
  auto* w = open<FrmPristap>("frmPristap");
  auto* name = child<CyrLineEdit>(w, "txtVraboten");
  auto* password = child<QLineEdit>(w, "txtLozinka");
  password->setFocus();
  EXPECT_TRUE(QTest::qWaitFor([&] { return bool(name->hasFocus()); }));
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_EQ(msgs.shown.back().text, "Molam vnesete ime na vraboteniot");
  EXPECT_EQ(msgs.shown.back().icon, MsgIcon::None);

  name->setValue("ADMIN");
  msgs.clear();
  password->setFocus();
  EXPECT_TRUE(QTest::qWaitFor([&] { return bool(name->hasFocus()); }));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Takov VRABOTEN e veke VNESEN !!!");
  EXPECT_EQ(msgs.shown[0].title, "DUPLI  VRABOTEN !!!");
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Question);
}

TEST_F(AccessWindowsTest, PickFromTheUserListShowsThatUser) {
  const qint64 admin = addUser("Admin", "a", 4);
  addUser("Marko", "m", 2);
  login(admin, 4);
  auto* w = open<FrmPristap>("frmPristap");
  click(w, "cmdIzlez");  // browse
  click(w, "cmdVidi");
  EXPECT_EQ(firma().caller(Caller::Opsto), 155);
  auto* list = qobject_cast<FrmPristap1*>(findWindow("frmPristap1"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->windowTitle(), "Pegled na dozvoli za Pristap");
  auto* grid = child<QTableView>(list, "DbGrid1");
  // Names only, in the table's stored order.
  ASSERT_EQ(grid->model()->rowCount(), 2);
  EXPECT_EQ(grid->model()->columnCount(), 2);
  EXPECT_TRUE(grid->isColumnHidden(1));
  EXPECT_EQ(grid->model()->index(1, 0).data().toString(), "Marko");
  grid->setCurrentIndex(grid->model()->index(1, 0));
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return findWindow("frmPristap1") == nullptr; })) << "findWindow(\"frmPristap1\")";
  EXPECT_EQ(child<CyrLineEdit>(w, "txtVraboten")->value(), "Marko");
  EXPECT_TRUE(QTest::qWaitFor([&] { return box(w, "txtNalozi") == QString("2"); })) << "box(w, \"txtNalozi\")";
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);
}

TEST_F(AccessWindowsTest, PickWhileEnteringKeepsTheNewUserAndAddsACopy) {
  const qint64 admin = addUser("Admin", "a", 4);
  const qint64 marko = addUser("Marko", "m", 2);
  login(admin, 4);
  auto* w = open<FrmPristap>("frmPristap");
  // Buttons pressed by their keys: the focus stays in the name box.
  child<QPushButton>(w, "cmdIzlez")->click();  // browse
  child<QPushButton>(w, "cmdVidi")->click();
  auto* list = qobject_cast<FrmPristap1*>(findWindow("frmPristap1"));
  ASSERT_NE(list, nullptr);
  child<QPushButton>(w, "cmdNov")->click();  // entering again while the list stays open
  ASSERT_TRUE(w->isEntering());
  auto* grid = child<QTableView>(list, "DbGrid1");
  // The user goes over to the list window to pick.
  list->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(list));
  grid->setCurrentIndex(grid->model()->index(1, 0));
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return box(w, "txtNalozi") == QString("2"); })) << "box(w, \"txtNalozi\")";
  // The pick shows Marko but leaves the window entering a new user.
  EXPECT_EQ(child<CyrLineEdit>(w, "txtVraboten")->value(), "Marko");
  EXPECT_TRUE(w->isEntering());
  EXPECT_TRUE(w->isNewUser());
  EXPECT_EQ(caption(w, "cmdIzlez"), "Otka`i se");

  child<CyrLineEdit>(w, "txtVraboten")->setValue("Marija");
  child<QLineEdit>(w, "txtLozinka")->setText("mm");
  msgs.clear();
  click(w, "cmdSnimi");
  EXPECT_EQ(msgs.texts(), QStringList());
  EXPECT_EQ(userCount(), 3);
  EXPECT_EQ(scalar(bazaPristap(), "SELECT dozVraboten FROM datPristap WHERE dozId = ?", {marko}).toString(), "Marko");
  EXPECT_EQ(scalar(bazaPristap(), "SELECT dozNalozi FROM datPristap WHERE dozVraboten = 'Marija'").toInt(), 2);
}

TEST_F(AccessWindowsTest, NewUserWithoutNameAndPasswordGivesEveryMessage) {
  login(addUser("Admin", "a", 4), 4);
  auto* w = open<FrmPristap>("frmPristap");
  child<QLineEdit>(w, "txtSostojbaMag")->setText("9");
  msgs.clear();
  click(w, "cmdSnimi");
  // Moving to the password box during the checks runs that box's own check.
  EXPECT_EQ(msgs.texts(), (QStringList{"Pogresno ime na vraboten", "Pogresna lozinka",
                                       "Molam vnesete ime na vraboteniot", "Pogresen pristap za Sostojba vo Magacin"}));
  EXPECT_EQ(box(w, "txtSostojbaMag"), "0");
  EXPECT_EQ(userCount(), 1);
}

TEST_F(AccessWindowsTest, DeleteRemovesTheUserShownEvenWhenTheNameBoxWasEdited) {
  const qint64 admin = addUser("Admin", "a", 4);
  const qint64 first = addUser("Petko", "p1", 1);
  addUser("Petko", "p2", 1);
  login(admin, 4);
  auto* w = open<FrmPristap>("frmPristap");
  click(w, "cmdIzlez");
  msgs.inputs.push_back(QString("Petko"));
  click(w, "cmdBaraj");
  EXPECT_EQ(w->shownUserId(), first);
  child<CyrLineEdit>(w, "txtVraboten")->setValue("Admin");  // edited after it was shown
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.texts(), QStringList{"Dali sakate da go izbrisete prikazaniot vraboten ?"});
  EXPECT_EQ(userCount(), 2);
  EXPECT_FALSE(scalar(bazaPristap(), "SELECT 1 FROM datPristap WHERE dozId = ?", {first}).isValid());
  EXPECT_TRUE(scalar(bazaPristap(), "SELECT 1 FROM datPristap WHERE dozId = ?", {admin}).isValid());

  // The logged-in user: refused before the question.
  EXPECT_EQ(w->shownUserId(), admin);
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.texts(), QStringList{kMsgDeleteLoggedIn});
  EXPECT_EQ(userCount(), 2);
}

// ------------------------------------------------------------ frmZabrana

TEST_F(AccessWindowsTest, LockWindowLocksAndUnlocksWithItsMessages) {
  login(addUser("Admin", "a", 4), 4);
  auto* w = open<FrmZabrana>("frmZabrana");
  EXPECT_EQ(w->windowTitle(), "Zabrana / Dozvola za knizenje za mesec/godina");
  EXPECT_EQ(caption(w, "cmdIzlez"), "Otka`i se");
  EXPECT_FALSE(child(w, "cmdBrisi")->isEnabled());
  EXPECT_FALSE(child(w, "cmdVidi")->isEnabled());
  auto* mesec = child<QLineEdit>(w, "txtMesec");
  auto* godina = child<QLineEdit>(w, "txtGodina");

  // Digits only.
  QTest::keyClicks(mesec, "1a3");
  EXPECT_EQ(mesec->text(), "13");
  QTest::keyClicks(godina, "2013");
  click(w, "cmdSnimi");
  EXPECT_EQ(msgs.texts(), QStringList{"Pogresen mesec"});
  mesec->clear();
  godina->clear();
  msgs.clear();
  click(w, "cmdSnimi");
  EXPECT_EQ(msgs.texts(), (QStringList{"Pogresen mesec", "Pogresna godina"}));
  EXPECT_EQ(mesec->text(), "0");
  EXPECT_EQ(godina->text(), "0");
  EXPECT_TRUE(w->isEntering());

  mesec->setText("3");
  godina->setText("2026");
  msgs.clear();
  click(w, "cmdSnimi");
  EXPECT_EQ(msgs.texts(), QStringList{"Periodot 3/2026 (mesec/godina) e zabranet za knizenje"});  // what was locked
  EXPECT_TRUE(ProveriZabrana(QDate(2026, 3, 31)));
  EXPECT_EQ(caption(w, "cmdIzlez"), "Izlezi");
  EXPECT_TRUE(child(w, "cmdBrisi")->isEnabled());

  // Typed over the row shown: locks that month too; the same month again is refused.
  mesec->setText("1");
  godina->setText("2013");
  click(w, "cmdSnimi");
  EXPECT_EQ(mesec->text(), "3");  // the table's first row
  mesec->setText("03");
  godina->setText("2026");
  msgs.clear();
  click(w, "cmdSnimi");
  EXPECT_EQ(msgs.texts(), QStringList{"Toj period e veke zabranet za knizenje"});
  EXPECT_EQ(scalar(bazaFirma(), "SELECT COUNT(*) FROM dZabrana").toInt(), 2);

  // Unlock the month shown, after the question.
  mesec->setText("1");
  godina->setText("2013");
  msgs.clear();
  msgs.answers.push_back(MsgAnswer::No);
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.texts(), QStringList{"Dali sakate da go dozvolite za knizenje prikazaniot period ?"});
  EXPECT_TRUE(ProveriZabrana(QDate(2013, 1, 10)));
  click(w, "cmdBrisi");
  EXPECT_FALSE(ProveriZabrana(QDate(2013, 1, 10)));
  EXPECT_TRUE(ProveriZabrana(QDate(2026, 3, 10)));
}

TEST_F(AccessWindowsTest, LockWindowNavigationAndUnlockRight) {
  login(addUser("Admin", "a", 4), 4);
  firma().DozvoliKorisnik.levels[rightsFieldIndex("dozPristap")] = 3;
  exec(bazaFirma(), "INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3), (2012, 12)");
  auto* w = open<FrmZabrana>("frmZabrana");
  click(w, "cmdIzlez");  // browse on the first row
  EXPECT_FALSE(child(w, "cmdBrisi")->isEnabled());
  EXPECT_EQ(box(w, "txtMesec"), "3");
  click(w, "cmdNared");
  EXPECT_EQ(box(w, "txtMesec"), "12");
  click(w, "cmdNared");  // past the end: the boxes keep the last row
  EXPECT_EQ(box(w, "txtMesec"), "12");
  msgs.clear();
  click(w, "cmdNared");
  EXPECT_EQ(msgs.texts(), QStringList{FrmZabrana::kMsgLast});
  msgs.clear();
  click(w, "cmdPred");
  EXPECT_EQ(msgs.texts(), QStringList{FrmZabrana::kMsgFirst});
  click(w, "cmdPrv");
  EXPECT_EQ(box(w, "txtGodina"), "2013");
  click(w, "cmdKraen");
  EXPECT_EQ(box(w, "txtGodina"), "2012");
  // Enter on a focused button presses it, as a click does.
  auto* prv = child<QPushButton>(w, "cmdPrv");
  prv->setFocus();
  QTest::keyClick(prv, Qt::Key_Return);
  EXPECT_EQ(box(w, "txtGodina"), "2013");

  // Leaving the year box on a locked month warns and goes back to the month.
  auto* godina = child<QLineEdit>(w, "txtGodina");
  godina->setFocus();
  EXPECT_TRUE(QTest::qWaitFor([&] { return bool(godina->hasFocus()); }));
  msgs.clear();
  child(w, "cmdSnimi")->setFocus();
  EXPECT_TRUE(QTest::qWaitFor([&] { return bool(child(w, "txtMesec")->hasFocus()); }));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Toj period e veke zabranet za knizenje !");
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Question);
}

TEST_F(AccessWindowsTest, LockWindowOnAnEmptyTable) {
  login(addUser("Admin", "a", 4), 4);
  auto* w = open<FrmZabrana>("frmZabrana");
  EXPECT_EQ(box(w, "txtMesec"), "");
  EXPECT_TRUE(w->isEntering());
  click(w, "cmdIzlez");
  EXPECT_FALSE(w->isEntering());
  EXPECT_EQ(box(w, "txtMesec"), "");
  EXPECT_EQ(box(w, "txtGodina"), "");
  msgs.clear();
  click(w, "cmdPrv");
  click(w, "cmdKraen");
  EXPECT_EQ(box(w, "txtMesec"), "");
  click(w, "cmdPred");
  click(w, "cmdNared");
  EXPECT_EQ(msgs.texts(), (QStringList{FrmZabrana::kMsgFirst, FrmZabrana::kMsgLast}));
  // Unlocking a month that is not locked asks and deletes nothing.
  child<QLineEdit>(w, "txtMesec")->setText("7");
  child<QLineEdit>(w, "txtGodina")->setText("2013");
  msgs.clear();
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.texts(), QStringList{kMsgAskUnlock});
  EXPECT_EQ(box(w, "txtMesec"), "7");
}

TEST_F(AccessWindowsTest, LockListIsOrderedAndPrints) {
  login(addUser("Admin", "a", 4), 4);
  exec(bazaFirma(), "INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3), (2012, 12), (2013, 1)");
  auto* w = open<FrmZabrana>("frmZabrana");
  click(w, "cmdIzlez");
  click(w, "cmdVidi");
  QWidget* list = findWindow("frmZabrana1");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->windowTitle(), "Pregled na Zabraneti periodi za knizenje");
  auto* grid = child<QTableView>(list, "DbGrid1");
  QStringList shown;
  for (int r = 0; r < grid->model()->rowCount(); ++r)
    shown << grid->model()->index(r, 0).data().toString() + "/" + grid->model()->index(r, 1).data().toString();
  EXPECT_EQ(shown, (QStringList{"12/2012", "1/2013", "3/2013"}));
  EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("месец"));

  std::vector<report::ReportRun> runs;
  report::setReportSinkForTests([&](const report::ReportRun& r) { runs.push_back(r); });
  click(list, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u) << msgs.texts().join("; ").toStdString();
  EXPECT_EQ(runs[0].windowTitle, "abc.db");
  EXPECT_EQ(runs[0].dataFiles[0], firma().PatekaFirma);
  ASSERT_EQ(runs[0].rows().size(), 3u);
  EXPECT_EQ(scalar(bazaNaslov(), "SELECT firma FROM Naslov").toString(), "abc");

  // The lock window's exit closes the list.
  click(w, "cmdIzlez");
  QCoreApplication::processEvents();
  EXPECT_EQ(findWindow("frmZabrana1"), nullptr);
  EXPECT_EQ(findWindow("frmZabrana"), nullptr);
}

TEST_F(AccessWindowsTest, UserListPrintsNamesAndNoPassword) {
  const qint64 admin = addUser("Admin", "tajna", 4);
  addUser("Marko", "m", 1);
  login(admin, 4);
  auto* list = open<FrmPristap1>("frmPristap1");
  std::vector<report::ReportRun> runs;
  report::setReportSinkForTests([&](const report::ReportRun& r) { runs.push_back(r); });
  child<QRadioButton>(list, "optNaziv")->click();
  click(list, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u) << msgs.texts().join("; ").toStdString();
  EXPECT_EQ(runs[0].dataFiles[0], rightsDbPath());
  EXPECT_EQ(runs[0].sortFields[0], "+{datPristap.dozLozinka}");
  const auto rows = runs[0].rows();
  ASSERT_EQ(rows.size(), 2u);
  QStringList names;
  for (const QStringList& row : rows) {
    names << row.value(0);
    for (const QString& cell : row) EXPECT_FALSE(cell.contains("pbkdf2") || cell.contains('$')) << cell.toStdString();
  }
  names.sort();
  EXPECT_EQ(names, (QStringList{cyr::toDisplay(QString("Admin")), cyr::toDisplay(QString("Marko"))}));
}

TEST(AccessTemplates, BothTemplatesRead) {
  for (const char* path : {"J:\\opsto\\crPristap.rpt", "j:\\Opsto\\crZabrana.rpt"}) {
    dxtest::TempRoot root;
    const QString file = report::findTemplateFile(path);
    ASSERT_FALSE(file.isEmpty()) << path;
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString err;
    const auto tpl = report::parseTemplate(QString::fromUtf8(f.readAll()), &err);
    ASSERT_TRUE(tpl) << err.toStdString();
    for (const auto& c : tpl->columns) EXPECT_FALSE(c.value.contains("dozLozinka", Qt::CaseInsensitive));
  }
}

}  // namespace
