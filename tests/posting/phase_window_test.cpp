// The phase cost window: reached through its dispatch entry (its menu item
// stays unavailable), its buttons and their states, and a month costed,
// posted, posted again, reset, deleted and posted anew through it; the
// period boxes and a locked month.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "access/core/locks.h"
#include "app/core/menu.h"
#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "common/core/cyrillic.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "phase_fixture.h"
#include "posting/ui/frmrasptrosfazi.h"

using namespace dx;
using namespace dx::posting;
using posting_test::PhRow;

namespace {

class PhaseWindowTest : public posting_test::PhaseTest {
 protected:
  void SetUp() override {
    PhaseTest::SetUp();
    main = std::make_unique<app::MainWindow>();
    app::installShell(main.get());
  }
  void TearDown() override {
    closeAllWindows();
    main.reset();
    app::setDispatchHost({});
    PhaseTest::TearDown();
  }
  static void settle() {
    for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
  }
  template <class W = QLineEdit>
  static W* c(QWidget* w, const char* name) {
    W* x = w->findChild<W*>(name);
    EXPECT_NE(x, nullptr) << name;
    return x;
  }
  void press(QWidget* w, const char* button) {
    msgs.clear();
    c<QPushButton>(w, button)->click();
    settle();
  }
  static bool on(QWidget* w, const char* button) { return c<QPushButton>(w, button)->isEnabled(); }
  FrmRaspTrosFazi* open() {
    EXPECT_EQ(app::dispatch("mnuRaspTrosFazi"), app::Outcome::Shown);
    settle();
    return findWindow<FrmRaspTrosFazi>(FrmRaspTrosFazi::kName);
  }
  void setPeriod(QWidget* w, const char* mesec, const char* godina) {
    c(w, "txtMesec")->setText(mesec);
    c(w, "txtGodina")->setText(godina);
  }
  // A month with costs in each phase, below unit 10 and on 40000, and its
  // production, cut pieces and invoices.
  void month() {
    putCost("41000", 9, 100);
    putCost("41000", 10, 1000);
    putCost("45000", 20, 600);
    putCost("41000", 30, 300);
    putCost("40000", 10, 5000);
    putPh({.mag = 2, .vid = 6, .broj = "1", .art = "A", .kol = 10, .fakt = 60});
    putPh({.mag = 2, .vid = 6, .broj = "1", .art = "B", .kol = 20, .fakt = 20});
    putPh({.mag = 2, .vid = 48, .broj = "2", .art = "A", .kol = 1, .fakt = 100});
    putPh({.mag = 3, .vid = 8, .broj = "30001/13", .art = "A", .kol = 10, .fakt = 60});
    putPh({.mag = 3, .vid = 8, .broj = "30001/13", .art = "B", .kol = 5, .fakt = 80});
    putPh({.mag = 3, .vid = 41, .broj = "00001/13", .art = "A", .kol = 2, .fakt = 100, .prod = 200, .danok = 36,
           .partner = 25, .patnik = 3});
    putPh({.mag = 4, .vid = 41, .broj = "00001/13", .art = "A", .kol = 1, .fakt = 40, .prod = 100, .danok = 18,
           .partner = 25, .patnik = 3});
    putPh({.mag = 4, .vid = 41, .broj = "00002/13", .art = "A", .kol = 1, .fakt = 40, .prod = 100, .danok = 18,
           .partner = 25, .patnik = 3});
  }

  std::unique_ptr<app::MainWindow> main;
};

TEST_F(PhaseWindowTest, OpensByItsEntryWithTwelveButtonsAndTheRightsTest) {
  ASSERT_NE(main->item("mnuRaspTrosFazi"), nullptr);
  EXPECT_FALSE(main->item("mnuRaspTrosFazi")->isEnabled());
  FrmRaspTrosFazi* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Raspored na Trosoci po Fazi");
  const std::pair<const char*, const char*> buttons[] = {
      {"cmdPrikazi", "prika`i"},
      {"cmdFaza1", "rasporedi Faza 1"},
      {"cmdFaza21", "rasporedi faza 2/1"},
      {"cmdFaza22", "rasporedi faza 2/2"},
      {"cmdKniziFaza1", "kontiraj  Faza 1"},
      {"cmdKniziFaza22", "kontiraj  Faza 2/1 + 2/2"},
      {"cmdBrisi1", "bri{i raspored Faza 1"},
      {"cmdBrisi21", "bri{i raspored Faza 2/1"},
      {"cmdBrisi22", "bri{i raspored Faza 2/2"},
      {"cmdBrisiNaloziFaza1", "bri{i nalozi  Faza 1"},
      {"cmdBrisiNaloziFaza22", "bri{i nalozi  Faza 2/1+2/2"},
      {"cmdIzlez", "Izlezi"},
  };
  for (const auto& [name, caption] : buttons) EXPECT_EQ(cyr::caption(c<QPushButton>(w, name)), caption) << name;
  EXPECT_EQ(w->findChildren<QPushButton*>().size(), 12);
  for (const char* b : {"cmdFaza1", "cmdFaza21", "cmdFaza22"}) EXPECT_FALSE(on(w, b)) << b;
  for (const char* b : {"cmdKniziFaza1", "cmdBrisi1", "cmdBrisiNaloziFaza22"}) EXPECT_TRUE(on(w, b)) << b;
  EXPECT_EQ(c(w, "txtMesec")->text(), "1");
  // The company's year: the session's active year, or its working date's
  // where the session names none.
  const int companyYear = firma().AktivnaGodina > 0 ? firma().AktivnaGodina : firma().RabotenDatum.year();
  EXPECT_EQ(c(w, "txtGodina")->text(), QString::number(companyYear));
  EXPECT_NE(companyYear, 2011);
  for (const char* f : {"txtKlasa4", "txtVkRaspored", "txtNeRasp", "txtTrosFaza1", "txtNabFaza21", "txtRaspFaza22"}) {
    EXPECT_EQ(c(w, f)->text(), "0") << f;
    EXPECT_TRUE(c(w, f)->isReadOnly()) << f;
  }
  closeAllWindows();

  setPhaseLevel(0);
  msgs.clear();
  EXPECT_EQ(app::dispatch("mnuRaspTrosFazi"), app::Outcome::Refused);
  EXPECT_EQ(msgs.texts(), QStringList{"Nemate dozvola za pristap do Sostojba vo Materijalnoto"});
}

TEST_F(PhaseWindowTest, AMonthCostedPostedResetDeletedAndPostedAgain) {
  month();
  FrmRaspTrosFazi* w = open();
  ASSERT_NE(w, nullptr);
  setPeriod(w, "3", "2013");

  press(w, "cmdPrikazi");
  EXPECT_TRUE(msgs.shown.empty());
  const std::pair<const char*, const char*> shown[] = {
      {"txtKlasa4", "2,000.00"},   {"txtNeRasp", "100.00"},     {"txtVkRaspored", "1,900.00"},
      {"txtTrosFaza1", "1,000.00"}, {"txtTrosFaza21", "600.00"}, {"txtTrosFaza22", "300.00"},
      {"txtNabFaza1", "1,000.00"},  {"txtNabFaza21", "1,000.00"}, {"txtNabFaza22", "1,000.00"},
      {"txtRaspFaza1", "0.00"},     {"txtRaspFaza21", "0.00"},   {"txtRaspFaza22", "0.00"}};
  for (const auto& [box, text] : shown) EXPECT_EQ(c(w, box)->text(), text) << box;
  EXPECT_TRUE(on(w, "cmdFaza1"));
  EXPECT_FALSE(on(w, "cmdFaza21"));
  EXPECT_FALSE(on(w, "cmdFaza22"));

  press(w, "cmdFaza1");
  EXPECT_EQ(msgs.texts(), QStringList{"Zavrsi"});
  EXPECT_FALSE(on(w, "cmdFaza1"));
  EXPECT_TRUE(on(w, "cmdFaza21"));
  EXPECT_TRUE(on(w, "cmdFaza22"));
  EXPECT_EQ(c(w, "txtRaspFaza1")->text(), "1,000.00");  // 500 a unit on two invoiced units
  press(w, "cmdFaza21");
  EXPECT_EQ(msgs.texts(), QStringList{"Zavrsi"});
  EXPECT_FALSE(on(w, "cmdFaza21"));
  EXPECT_TRUE(on(w, "cmdFaza22"));
  EXPECT_EQ(c(w, "txtRaspFaza21")->text(), "600.00");
  press(w, "cmdFaza22");
  EXPECT_FALSE(on(w, "cmdFaza22"));
  EXPECT_EQ(c(w, "txtNabFaza22")->text(), "200.00");  // the invoice lines

  // The costs on the lines.
  EXPECT_EQ(column("matZavTros", 2, 6, "A"), QStringList{"60.0000"});
  EXPECT_EQ(column("matZavTros", 2, 48, "A"), QStringList{"1000.0000"});
  EXPECT_EQ(column("matRabatIzn1", 3, 8, "A"), QStringList{"36.0000"});
  EXPECT_EQ(column("matRabatIzn1", 3, 8, "B"), QStringList{"48.0000"});
  EXPECT_EQ(column("matRabatIzn2", 3, 41, "A"), QStringList{"150.0000"});

  // Posting; the store-4 invoice numbered like a store-3 one is named.
  press(w, "cmdKniziFaza1");
  EXPECT_EQ(msgs.texts(), QStringList{"zavrsi"});
  EXPECT_EQ(count("nalVid = 'PROIZ' AND nalBroj = 30001"), 6);
  press(w, "cmdKniziFaza22");
  EXPECT_EQ(msgs.texts(),
            QStringList{"Proknizeni dokumenti: 2 od 3\n\nNe se proknizeni dokumentite:\n00001/13 - veke ima nalog F / 1"});
  EXPECT_EQ(count("nalVid = 'F' AND nalBroj = 2"), 5);
  const qint64 lines = count();

  // Again: nothing posted, said first; skipped and named.
  press(w, "cmdKniziFaza1");
  EXPECT_EQ(msgs.texts(), QStringList{"Nitu eden dokument ne e proknizen.\n\nNe se proknizeni dokumentite:\n30001/13 - "
                                      "veke ima nalog PROIZ / 30001"});
  EXPECT_EQ(count(), lines);

  // A new overview finds phase 1 distributed.
  press(w, "cmdPrikazi");
  EXPECT_EQ(msgs.texts(), QStringList{"Veke go imate rasporedeno trosocite za toj period"});
  EXPECT_FALSE(on(w, "cmdFaza1"));
  EXPECT_EQ(c(w, "txtRaspFaza1")->text(), "1,000.00");  // store 2 kind 6: 60 x 10 + 20 x 20

  // Reset: No does nothing, Yes clears and shows the month again.
  msgs.clear();
  msgs.answers = {MsgAnswer::No};
  c<QPushButton>(w, "cmdBrisi1")->click();
  EXPECT_EQ(msgs.texts(), QStringList{"Dali sakate da go izbrisete rasporedot na trosoci vo Faza 1 za toj period ?"});
  EXPECT_EQ(column("matZavTros", 2, 6, "A"), QStringList{"60.0000"});
  press(w, "cmdBrisi1");
  EXPECT_EQ(msgs.texts(), (QStringList{"Dali sakate da go izbrisete rasporedot na trosoci vo Faza 1 za toj period ?",
                                       "zavrsi"}));
  EXPECT_EQ(column("matZavTros", 2, 6, "A"), QStringList{"0.0000"});
  EXPECT_TRUE(on(w, "cmdFaza1"));
  EXPECT_EQ(c(w, "txtRaspFaza1")->text(), "0.00");

  // Delete the journals, post again.
  press(w, "cmdBrisiNaloziFaza1");
  EXPECT_EQ(msgs.texts(), (QStringList{"Dali sakate da gi izbrisete nalozite za Proizvodstvo za toj period ?", "zavrsi"}));
  press(w, "cmdBrisiNaloziFaza22");
  EXPECT_EQ(msgs.texts(), (QStringList{"Dali sakate da gi izbrisete nalozite za Fakturi za toj period ?", "zavrsi"}));
  EXPECT_EQ(count("nalVid IN ('PROIZ', 'F')"), 0);
  press(w, "cmdKniziFaza1");
  EXPECT_EQ(msgs.texts(), QStringList{"zavrsi"});
  // The phase-1 cost is reset: its four lines carry 0.
  EXPECT_EQ(count("nalVid = 'PROIZ' AND nalBroj = 30001 AND nalDolzi = 0 AND nalPobaruva = 0"), 4);

  // A locked month refuses every writing step.
  lock(2013, 3);
  const qint64 before = count();
  for (const char* b : {"cmdKniziFaza1", "cmdKniziFaza22", "cmdBrisi21", "cmdBrisiNaloziFaza1", "cmdFaza1"}) {
    SCOPED_TRACE(b);
    press(w, b);
    EXPECT_EQ(msgs.lastText(), access::kMsgPeriodLocked);
  }
  EXPECT_EQ(count(), before);
}

TEST_F(PhaseWindowTest, UnderProfilJovtRekTheRoundingLineCarriesUnitFifty) {
  putPh({.mag = 4, .vid = 41, .broj = "00001/13", .kol = 1, .prod = 10.45, .danok = 1.45, .partner = 25, .patnik = 3});
  FrmRaspTrosFazi* plain = open();
  ASSERT_NE(plain, nullptr);
  setPeriod(plain, "3", "2013");
  firma().ProfilFirma = "ProfilJovtRek";  // read when the window opens, not at the press
  press(plain, "cmdKniziFaza22");
  EXPECT_EQ(journal("F", 1).last(), "76904 C1 p1 u0 00001/13 /10 Usloglasuvawe nalog");
  closeAllWindows();
  sql("DELETE FROM dNalog");
  FrmRaspTrosFazi* w = open();
  ASSERT_NE(w, nullptr);
  setPeriod(w, "3", "2013");
  press(w, "cmdKniziFaza22");
  EXPECT_EQ(journal("F", 1).last(), "76904 C1 p1 u50 00001/13 /10 Usloglasuvawe nalog");
  EXPECT_EQ(journal("F", 1).first(), "12000 D12 p25 u3 00001/13 /25 Kupuvac 25");
  firma().ProfilFirma = "ProfilOsnoven";
}

TEST_F(PhaseWindowTest, APeriodThatIsNoMonthRunsNoStep) {
  month();
  FrmRaspTrosFazi* w = open();
  ASSERT_NE(w, nullptr);
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"13", "2013", "Pogresen mesec"}, {"", "2013", "Pogresen mesec"}, {"3", "2000", "Pogresna godina"},
      {"3", "2051", "Pogresna godina"}};
  for (const auto& [m, g, text] : cases) {
    SCOPED_TRACE(std::string(m) + "/" + g);
    setPeriod(w, m, g);
    for (const char* b : {"cmdPrikazi", "cmdKniziFaza1"}) {
      press(w, b);
      EXPECT_EQ(msgs.texts(), QStringList{text});
    }
    EXPECT_EQ(c(w, "txtKlasa4")->text(), "0");
    EXPECT_EQ(count("nalVid = 'PROIZ'"), 0);
  }
  // Leaving the boxes: an empty year takes the active year; an empty month
  // becomes 0 and is refused, the focus kept in it.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  setPeriod(w, "3", "");
  c(w, "txtGodina")->setFocus();
  settle();
  msgs.clear();
  c<QPushButton>(w, "cmdPrikazi")->setFocus();
  settle();
  EXPECT_EQ(c(w, "txtGodina")->text(), "2013");
  EXPECT_TRUE(msgs.shown.empty());
  c(w, "txtMesec")->setFocus();
  settle();
  c(w, "txtMesec")->setText("");
  c(w, "txtGodina")->setFocus();
  settle();
  EXPECT_EQ(c(w, "txtMesec")->text(), "0");
  EXPECT_EQ(msgs.texts(), QStringList{"Pogresen mesec"});
  EXPECT_EQ(QApplication::focusWidget(), c(w, "txtMesec"));
}

}  // namespace
