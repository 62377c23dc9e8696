// The look-up of a code's name as the user leaves its box, in the windows
// that look codes up beside their boxes: with the server stopped the
// look-up says once that it could not read (and the window back from the
// message box says nothing more), keeps the code and the name shown, and
// opens no list; once the server is back the same look-up shows the name.
// On files (nothing stops) the look-up itself is tried.
#include <QLabel>
#include <QLineEdit>
#include <QSet>

#include "all_windows_fixture.h"
#include "common/ui/picker.h"
#include "drive.h"
#include "outage.h"

namespace lookup_outage_test {

struct LookUpCase {
  const char* window;
  const char* code;   // the box the code is typed into
  const char* name;   // the box or label its name shows in
  const char* next;   // the box the focus goes on to, which looks the code up
  const char* typed;  // the code
  const char* shown;  // its name
  // What the user does before the code is typed; none when nothing.
  void (*before)(QWidget* w) = nullptr;
};

// The codes the cases look up, each with a name of its own.
constexpr const char* kCodes[] = {
    "INSERT INTO dDelObj (delKluc, delIme) VALUES (88, 'Magacin Osumdeset')",
    "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (88, 'Vid Osumdeset', 'VO'), "
    "(95, 'Dneven izvestaj', 'DI')",
    "INSERT INTO dBanka (banKluc, banIme) VALUES (88, 'Banka Osumdeset')",
};

const LookUpCase kCases[] = {
    {"frmFakturaMag", "txtSifMag", "txtImeMag", "txtVidDok", "88", "Magacin Osumdeset"},
    {"frmFakturaMag", "txtVidDok", "txtImeDok", "txtBrojDok", "88", "Vid Osumdeset",
     [](QWidget* w) { w->findChild<QLineEdit*>("txtSifMag")->setText("88"); }},
    {"frmPriemMag", "txtSifMag", "txtImeMag", "txtVidDok", "88", "Magacin Osumdeset"},
    {"frmPriemMag", "txtVidDok", "txtImeDok", "txtBrojDok", "88", "Vid Osumdeset",
     [](QWidget* w) { w->findChild<QLineEdit*>("txtSifMag")->setText("88"); }},
    {"frmUgoProdazba", "txtSifMag", "txtImeMag", "txtVidDok", "88", "Magacin Osumdeset"},
    {"frmDnevenPazar", "txtSifMag", "txtImeMag", "txtVidDok", "88", "Magacin Osumdeset"},
    {"frmNivelPregl", "txtSifMag", "txtImeMag", "txtDatPoc", "88", "Magacin Osumdeset"},
    // A review of documents (the review frame's look-up).
    {"frmFaktPregled", "txtVidDok", "txtImeDok", "txtSifDobavuvac", "88", "Vid Osumdeset"},
    // The cheques of a day, the day given first.
    {"frmCekovi", "txtBanka", "lblBanka", "txtCekBroj", "88", "Banka Osumdeset",
     [](QWidget* w) {
       dxtest::focusOn(w, "txtDatum");
       dxtest::typeEnter("10-05-2013");
     }},
};

class LookUpOutageTest : public dxtest::AllWindowsTest {
 protected:
  void SetUp() override {
    AllWindowsTest::SetUp();
    for (const char* sql : kCodes) ASSERT_TRUE(dx::exec(dx::bazaFirma(), sql).lastError().type() == QSqlError::NoError) << sql;
  }
  static QString shownName(QWidget* w, const char* name) {
    return dx::controlValue(w->findChild<QWidget*>(name)).toString().trimmed();
  }
  // The code typed into its box (which has the focus) and the focus passed
  // on, as the user does; the focus back in the code box is the look-up's
  // box entered again.
  static void lookUp(QWidget* w, const LookUpCase& c) {
    w->findChild<QLineEdit*>(c.code)->setText(c.typed);
    dxtest::focusOn(w, c.next);
  }
  static QSet<QString> openWindows() {
    const QStringList names = dx::openWindowNames();
    return {names.begin(), names.end()};
  }
};

TEST_F(LookUpOutageTest, AFailedLookUpIsToldOnceKeepsTheBoxAndItsNameAndOpensNoList) {
  std::unique_ptr<dxtest::ServerOutage> outage;
  if (dxtest::onServer()) {
    outage = std::make_unique<dxtest::ServerOutage>();
    ASSERT_TRUE(outage->ok());
  }
  for (const LookUpCase& c : kCases) {
    SCOPED_TRACE(c.window);
    closeAll();
    QWidget* w = open(c.window);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->findChild<QLineEdit*>(c.code), nullptr);
    ASSERT_NE(w->findChild<QWidget*>(c.name), nullptr);
    if (c.before) c.before(w);
    dxtest::focusOn(w, c.code);
    const QSet<QString> before = openWindows();
    msgs.clear();
    lookUp(w, c);
    EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
    EXPECT_EQ(shownName(w, c.name), c.shown);
    EXPECT_EQ(openWindows(), before);
    if (!outage) continue;

    dxtest::focusOn(w, c.code);
    ASSERT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
    outage->stop();
    lookUp(w, c);
    dxtest::afterMessageBox(w);
    EXPECT_TRUE(dxtest::saidOnceOutOfReach(msgs));
    EXPECT_EQ(w->findChild<QLineEdit*>(c.code)->text(), c.typed);
    EXPECT_EQ(shownName(w, c.name), c.shown);
    EXPECT_EQ(openWindows(), before);

    outage->start();
    dxtest::focusOn(w, c.code);
    dx::setControlValue(w->findChild<QWidget*>(c.name), QString());
    msgs.clear();
    lookUp(w, c);
    EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
    EXPECT_EQ(shownName(w, c.name), c.shown);
    EXPECT_EQ(openWindows(), before);
  }
}

}  // namespace lookup_outage_test
