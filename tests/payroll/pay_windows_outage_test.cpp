// The payroll's windows with the server stopped under them, each driven as
// a user drives it: a save, a delete or a read that fails says once why and
// keeps what the window showed and what was typed, in the mode it was in;
// the server back, the same step writes it once.
#include <QPushButton>
#include <functional>

#include "outage.h"
#include "pay_windows_fixture.h"
#include "payroll/core/rates.h"
#include "payroll/ui/frmkadrova.h"
#include "payroll/ui/frmplatapodgotovka.h"
#include "payroll/ui/frmvidrabota.h"
#include "payroll/ui/frmzadrska.h"

using dx::payroll::FrmKadrova;
using dx::payroll::FrmPlataPodgotovka;
using dx::payroll::FrmVidRabota;
using dx::payroll::FrmZadrska;
using dxtest::focusName;
using dxtest::focusOn;
using dxtest::typeEnter;
using Mode = FrmPlataPodgotovka::Mode;

namespace paywin {

namespace {
qint64 raw(qint64 denars) { return dx::Money::fromDenars(denars).raw(); }
}  // namespace

TEST_F(PayWindowsTest, AFailedStepKeepsWhatWasShownAndTypedAndTheNextWritesOnce) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  using Step = std::function<void(QWidget*)>;
  const QString ask = "Dali sakate da go izbrisete prikazaniot vid rabota ?";
  auto month = [](QWidget* w, const char* m) {
    focusOn(w, "txtMesec");
    typeEnter(m);
    typeEnter("2013");
  };
  const struct {
    const char* name;
    const char* window;
    Step type;    // what the user typed before the server stopped
    Step act;     // the step under the outage, and again once it is back
    int asked;    // questions answered before the step writes
    Step kept;    // after the failed step
    Step written; // after the step went through
  } cases[] = {
      {"the month's parameters changed", "frmPlataPodgotovka",
       [&](QWidget* w) {
         month(w, "3");
         typeEnter("1");
         ASSERT_EQ(static_cast<FrmPlataPodgotovka*>(w)->mode(), Mode::Change);
         edit(w, "txtVrednostBod")->setText("150");
       },
       [&](QWidget* w) { press(w, "cmdSnimi"); }, 0,
       [&](QWidget* w) {
         EXPECT_EQ(static_cast<FrmPlataPodgotovka*>(w)->mode(), Mode::Change);
         EXPECT_TRUE(dxtest::child<QPushButton>(w, "cmdSnimi")->isEnabled());
         EXPECT_EQ(edit(w, "txtVrednostBod")->text(), "150");
       },
       [&](QWidget* w) {
         EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
         EXPECT_EQ(static_cast<FrmPlataPodgotovka*>(w)->mode(), Mode::Idle);
         EXPECT_EQ(count("SELECT mesVrednostBod FROM dMesec WHERE mesGodina = 2013 AND mesMesec = 3"), raw(150));
       }},
      {"a new month prepared", "frmPlataPodgotovka",
       [&](QWidget* w) {
         month(w, "4");
         typeEnter("1");
         ASSERT_EQ(static_cast<FrmPlataPodgotovka*>(w)->mode(), Mode::NewMonth);
       },
       [&](QWidget* w) { press(w, "cmdPodgotvi"); }, 0,
       [&](QWidget* w) {
         EXPECT_EQ(static_cast<FrmPlataPodgotovka*>(w)->mode(), Mode::NewMonth);
         EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata WHERE plaMesec = 4"), 0);
       },
       [&](QWidget* w) {
         EXPECT_EQ(msgs.texts(), QStringList{"Uspesno podgotvena plata"});
         EXPECT_EQ(static_cast<FrmPlataPodgotovka*>(w)->mode(), Mode::Idle);
         EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata WHERE plaMesec = 4"), 2);
         EXPECT_EQ(count("SELECT COUNT(*) FROM dMesec WHERE mesMesec = 4"), 1);
       }},
      {"a point value written", "frmPlaVrednostBod",
       [&](QWidget* w) {
         ASSERT_EQ(gridRows(w, "Grid2"), 2);
         edit(w, "txtNova")->setText("120");
       },
       [&](QWidget* w) { press(w, "cmdZapisi"); }, 0,
       [&](QWidget* w) {
         EXPECT_EQ(gridRows(w, "Grid2"), 2);
         EXPECT_EQ(cell(w, "Grid2", 0, 3), "100");
         EXPECT_EQ(edit(w, "txtNova")->text(), "120");
       },
       [&](QWidget* w) {
         EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
         EXPECT_EQ(count("SELECT COUNT(*) FROM dPlata WHERE plaVrednostBod = " + QString::number(raw(120))), 2);
         EXPECT_EQ(cell(w, "Grid2", 1, 3), "120");
       }},
      {"another month of deductions read", "frmZadrska", [&](QWidget* w) { ASSERT_EQ(gridRows(w, "DbGrid1"), 1); },
       [&](QWidget* w) {
         // Once told, the focus is back in the year for the next Enter.
         if (focusName() != "txtGodina") month(w, "4");
         else typeEnter("2013");
       },
       0,
       [&](QWidget* w) {
         EXPECT_EQ(gridRows(w, "DbGrid1"), 1);
         EXPECT_EQ(cell(w, "DbGrid1", 0, 0), "101");
         EXPECT_EQ(edit(w, "txtVkIznos")->text(), "500.00");
         EXPECT_EQ(focusName(), "txtGodina");
       },
       [&](QWidget* w) {
         EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
         EXPECT_EQ(gridRows(w, "DbGrid1"), 1);
         EXPECT_EQ(cell(w, "DbGrid1", 0, 0), "102");
         EXPECT_EQ(edit(w, "txtVkIznos")->text(), "700.00");
         EXPECT_EQ(focusName(), "txtVraboten");
       }},
      {"a deduction saved", "frmZadrska",
       [&](QWidget* w) {
         month(w, "3");
         ASSERT_EQ(focusName(), "txtVraboten");
         typeEnter("102");
         typeEnter("3");
         typeEnter("K-9");
         typeEnter("250");
         ASSERT_EQ(focusName(), "cmdZapisi");
       },
       [&](QWidget* w) { press(w, "cmdZapisi"); }, 0,
       [&](QWidget* w) {
         EXPECT_EQ(gridRows(w, "DbGrid1"), 1);
         EXPECT_EQ(text(w, "txtVraboten"), "102");
         EXPECT_EQ(text(w, "txtDokument"), "K-9");
         EXPECT_EQ(text(w, "txtIznos"), "250");
       },
       [&](QWidget* w) {
         EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
         EXPECT_EQ(count("SELECT COUNT(*) FROM dZadrska WHERE zadMesec = 3"), 2);
         EXPECT_EQ(gridRows(w, "DbGrid1"), 2);
       }},
      {"another month of work read", "frmVidRabota",
       [&](QWidget* w) {
         month(w, "3");
         ASSERT_EQ(gridRows(w, "DbGrid1"), 2);
       },
       [&](QWidget* w) {
         if (focusName() != "txtGodina") month(w, "4");
         else typeEnter("2013");
       },
       0,
       [&](QWidget* w) {
         EXPECT_EQ(gridRows(w, "DbGrid1"), 2);
         EXPECT_EQ(edit(w, "txtVkCasovi")->text(), "310");
         EXPECT_EQ(focusName(), "txtGodina");
       },
       [&](QWidget* w) {
         EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
         EXPECT_EQ(gridRows(w, "DbGrid1"), 0);
         EXPECT_EQ(edit(w, "txtVkCasovi")->text(), "0");
         EXPECT_EQ(focusName(), "txtVraboten");
       }},
      {"a work line deleted", "frmVidRabota",
       [&](QWidget* w) {
         month(w, "3");
         static_cast<FrmVidRabota*>(w)->pickRow(0);
         dxtest::settle();
         ASSERT_TRUE(static_cast<FrmVidRabota*>(w)->pickedRow().has_value());
       },
       [&](QWidget* w) {
         msgs.answers = {dx::MsgAnswer::Yes};
         press(w, "cmdBrisi");
       },
       1,
       [&](QWidget* w) {
         EXPECT_EQ(static_cast<FrmVidRabota*>(w)->lineMode(), 2);
         EXPECT_TRUE(static_cast<FrmVidRabota*>(w)->pickedRow().has_value());
         EXPECT_EQ(gridRows(w, "DbGrid1"), 2);
       },
       [&](QWidget* w) {
         EXPECT_EQ(msgs.texts(), (QStringList{ask, "Uspesno izbrisan vid rabota"}));
         EXPECT_EQ(count("SELECT COUNT(*) FROM dVidRabota WHERE vidMesec = 3"), 1);
         EXPECT_EQ(gridRows(w, "DbGrid1"), 1);
       }},
      {"a work line saved", "frmVidRabota",
       [&](QWidget* w) {
         month(w, "3");
         ASSERT_EQ(focusName(), "txtVraboten");
         typeEnter("102");
         typeEnter("3");
         typeEnter("8");
         ASSERT_EQ(focusName(), "cmdZapisi");
       },
       [&](QWidget* w) { press(w, "cmdZapisi"); }, 0,
       [&](QWidget* w) {
         EXPECT_EQ(gridRows(w, "DbGrid1"), 1);
         EXPECT_EQ(text(w, "txtVraboten"), "102");
         EXPECT_EQ(text(w, "txtCasovi"), "8");
       },
       [&](QWidget* w) {
         EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
         EXPECT_EQ(count("SELECT COUNT(*) FROM dVidRabota WHERE vidMesec = 3"), 2);
         EXPECT_EQ(gridRows(w, "DbGrid1"), 2);
       }},
      {"a pay's rows listed again", "frmPlaKontrola", [&](QWidget* w) { ASSERT_EQ(gridRows(w, "Grid2"), 2); },
       [&](QWidget* w) { press(w, "cmdPrikazi"); }, 0,
       [&](QWidget* w) {
         EXPECT_EQ(gridRows(w, "Grid2"), 2);
         EXPECT_EQ(cell(w, "Grid2", 0, 0), "101");
       },
       [&](QWidget* w) {
         EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
         EXPECT_EQ(gridRows(w, "Grid2"), 2);
       }},
      {"a new employee saved", "frmKadrova",
       [&](QWidget* w) {
         ASSERT_TRUE(static_cast<FrmKadrova*>(w)->newRecord());
         ASSERT_EQ(text(w, "txtKluc"), "103");
         put(w, "txtIme", "Vesna");
         put(w, "txtPrezime", "Ilievska");
       },
       [&](QWidget* w) { press(w, "cmdPisi"); }, 0,
       [&](QWidget* w) {
         EXPECT_TRUE(static_cast<FrmKadrova*>(w)->newRecord());
         EXPECT_EQ(text(w, "txtIme"), "Vesna");
         EXPECT_EQ(text(w, "txtKluc"), "103");
       },
       [&](QWidget* w) {
         EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
         EXPECT_FALSE(static_cast<FrmKadrova*>(w)->newRecord());
         EXPECT_EQ(column("SELECT kadIme FROM dKadrova ORDER BY kadKluc"), (QStringList{"Ana", "Boris", "Vesna"}));
       }},
      {"the company's data changed", "frmOsnPodFirma",
       [&](QWidget* w) {
         ASSERT_EQ(text(w, "txtKluc"), "PROBA DOO");
         put(w, "txtAdresa", "Ilindenska 5");
       },
       [&](QWidget* w) { press(w, "cmdSnimi"); }, 0,
       [&](QWidget* w) { EXPECT_EQ(text(w, "txtAdresa"), "Ilindenska 5"); },
       [&](QWidget* w) {
         EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
         EXPECT_EQ(column("SELECT firAdresa FROM dFirma"), QStringList{"Ilindenska 5"});
         EXPECT_EQ(text(w, "txtAdresa"), "Ilindenska 5");
       }},
      {"a municipality's rate added", "frmPridOpstina",
       [&](QWidget* w) {
         put(w, "txtOpstina", "120");
         put(w, "txtPridones", "2");
         put(w, "txtProcent", "7.3");
         for (const auto& t : dx::payroll::kRateTwins) put(w, t.earlier, text(w, t.current));
       },
       [&](QWidget* w) { press(w, "cmdSnimi"); }, 0,
       [&](QWidget* w) {
         EXPECT_EQ(text(w, "txtPridones"), "2");
         EXPECT_EQ(text(w, "txtProcent"), "7.3");
       },
       [&](QWidget* w) {
         EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
         EXPECT_EQ(column("SELECT oprProcent FROM dOpstinPrid WHERE oprOpstina = 120 AND oprPridones = 2"),
                   QStringList{"7.3"});
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    QWidget* w = open(k.window);
    ASSERT_NE(w, nullptr);
    msgs.clear();
    k.type(w);
    ASSERT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
    outage.stop();
    k.act(w);
    ASSERT_EQ(msgs.shown.size(), size_t(k.asked) + 1) << msgs.texts().join("\n").toStdString();
    EXPECT_TRUE(msgs.shown.back().text.contains(dx::connectionLostHead())) << msgs.shown.back().text.toStdString();
    k.kept(w);
    outage.start();
    msgs.clear();
    k.act(w);
    k.written(w);
    dx::closeWindow(w);
    dxtest::settle();
  }
}

}  // namespace paywin
