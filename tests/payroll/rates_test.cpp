// The rates and payee accounts per municipality: the defaults of a new
// row and the earlier-years twins, the ten checks of a save with the focus
// on the failed box nearest the top, one row per municipality and
// contribution, the rights of each write, the names looked up as the focus
// moves on (the pickers answering caller 1), browsing and delete, and the
// list with its four selections and its printout.
#include <QRadioButton>
#include <QScreen>

#include "codelists_fixture.h"
#include "common/core/report/naslov.h"
#include "common/ui/focus.h"
#include "look.h"
#include "payroll/core/employee.h"
#include "payroll/core/rates.h"
#include "payroll/ui/frmpridopstina.h"
#include "payroll/ui/frmpridopstina1.h"
#include "payroll/ui/payroll_windows.h"
#include "screen.h"

using dx::Caller;
using dx::CyrLineEdit;
using dx::firma;
using dx::payroll::FrmPridOpstina;
using dx::payroll::FrmPridOpstina1;
using dx::payroll::RateBoxes;

namespace rates_test {

class RatesTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::payroll::registerPayrollWindows();
    setPayroll(4);
    sql("INSERT INTO dOpstina (opsKluc, opsNaziv) VALUES (101, 'Centar'), (102, 'Karpo{')");
    sql("INSERT INTO dMatPridones (mprKluc, mprOpis) VALUES (1, 'Penzisko'), (2, 'Zdravstveno'), (91, 'Danok')");
    sql("INSERT INTO dBanka (banKluc, banIme) VALUES (7, 'NARODNA BANKA'), (300, 'KOMERCIJALNA')");
  }
  static void setPayroll(int level) { firma().DozvoliKorisnik.levels[dx::rightsFieldIndex("dozPlata")] = level; }
  static void settle() {
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
  }
  static void addRate(int opstina, int pridones, double procent = 0) {
    sql("INSERT INTO dOpstinPrid (oprOpstina, oprPridones, oprProcent, oprPrimac, oprBanka, oprZiroSka, "
        "oprUplatnaSka, oprPrihSifra, oprBudzet, oprZiroSkaMG, oprUplatnaSkaMG, oprPrihSifraMG, oprBudzetMG) "
        "VALUES (?, ?, ?, 'Trezorska smetka', 7, '100-0000000630-95', '843-03', '71', ' ', "
        "'100-0000000630-95', '843-03', '71', ' ')",
        {opstina, pridones, procent});
  }
  static FrmPridOpstina* entryWindow() { return show<FrmPridOpstina>(FrmPridOpstina::kName); }
  static QString text(FrmPridOpstina* w, const char* box) { return w->box(box)->value(); }
  static QString label(QWidget* w, const char* name) { return value(w, name); }
  static bool enabled(QWidget* w, const char* button) { return w->findChild<QPushButton*>(button)->isEnabled(); }
  // The focus put into a box as the Tab key puts it, its enter callbacks run.
  static void enter(FrmPridOpstina* w, const char* box) {
    w->box(box)->setFocus(Qt::TabFocusReason);
    settle();
  }
  static RateBoxes filled(const QString& opstina, const QString& pridones) {
    RateBoxes b = dx::payroll::newRateBoxes();
    b.opstina = opstina;
    b.pridones = pridones;
    b.ziroSkaMG = b.ziroSka;
    b.uplatnaSkaMG = b.uplatnaSka;
    b.prihSifraMG = b.prihSifra;
    return b;
  }
};

// ------------------------------------------------------------------ core

TEST_F(RatesTest, TheTenChecksInTheirOrder) {
  const RateBoxes d = dx::payroll::newRateBoxes();
  EXPECT_EQ(d.opstina, "0");
  EXPECT_EQ(d.procent, "0");
  EXPECT_EQ(d.primac, "Trezorska smetka");
  EXPECT_EQ(d.banka, "7");
  EXPECT_EQ(d.ziroSka, "100-0000000630-95");
  EXPECT_EQ(d.uplatnaSka, "843-03");
  EXPECT_EQ(d.prihSifra, "71");
  EXPECT_TRUE(d.budzet.isEmpty() && d.ziroSkaMG.isEmpty() && d.uplatnaSkaMG.isEmpty() && d.prihSifraMG.isEmpty() &&
              d.budzetMG.isEmpty());
  EXPECT_STREQ(dx::payroll::currentYearTwin("txtUplatnaSkaMG"), "txtUplatnaSka");
  EXPECT_EQ(dx::payroll::currentYearTwin("txtUplatnaSka"), nullptr);

  // Every box empty: all ten, bottom up, each with its text and title.
  RateBoxes empty;
  const std::vector<dx::BoxRefusal> all = dx::payroll::rateRefusals(empty);
  const std::vector<dx::BoxRefusal> expected = {
      {"Molam vnesete PRIHODNA SIFRA minati godini!!!", "POGRESNA  PRIHODNA SIFRA minati godini", "txtPrihSifraMG"},
      {"Molam vnesete PRIHODNA SIFRA !!!", "POGRESNA  PRIHODNA SIFRA", "txtPrihSifra"},
      {"Molam vnesete UPLATNA SMETKA minati godini!!!", "POGRESNA  UPLATNA SMETKA minati godini", "txtUplatnaSkaMG"},
      {"Molam vnesete UPLATNA SMETKA !!!", "POGRESNA  UPLATNA SMETKA", "txtUplatnaSka"},
      {"Molam vnesete ZIRO SMETKA minati godini!!!", "POGRESNA  ZIRO SMETKA minatigodini", "txtZiroSkaMG"},
      {"Molam vnesete ZIRO SMETKA !!!", "POGRESNA  ZIRO SMETKA", "txtZiroSka"},
      {"Molam vnesete BANKA !!!", "POGRESNA BANKA", "txtBanka"},
      {"Molam vnesete PRIMAC !!!", "POGRESEN  PRIMAC", "txtNazivPrimac"},
      {"Molam vnesete PRIDONES !!!", "POGRESEN  PRIDONES", "txtPridones"},
      {"Molam vnesete OPSTINA !!!", "POGRESNA  OPSTINA", "txtOpstina"},
  };
  EXPECT_EQ(all, expected);

  auto boxesOf = [](const std::vector<dx::BoxRefusal>& r) {
    QStringList out;
    for (const dx::BoxRefusal& x : r) out << x.box;
    return out;
  };
  struct Case {
    const char* what;
    std::function<void(RateBoxes&)> change;
    QStringList boxes;
  };
  const std::vector<Case> cases = {
      {"the defaults of a new row", [](RateBoxes& b) { b = dx::payroll::newRateBoxes(); },
       {"txtPrihSifraMG", "txtUplatnaSkaMG", "txtZiroSkaMG", "txtPridones", "txtOpstina"}},
      {"everything filled", [](RateBoxes&) {}, {}},
      {"one blank counts as empty", [](RateBoxes& b) { b.primac = " "; b.ziroSkaMG = " "; },
       {"txtZiroSkaMG", "txtNazivPrimac"}},
      {"two blanks do not", [](RateBoxes& b) { b.primac = "  "; }, {}},
      {"codes of 0, empty or no number", [](RateBoxes& b) { b.banka = ""; b.pridones = "x"; b.opstina = "0"; },
       {"txtBanka", "txtPridones", "txtOpstina"}},
      {"the highest codes", [](RateBoxes& b) { b.opstina = "999"; b.pridones = "99"; b.banka = "99999"; }, {}},
      {"no budget user code is asked", [](RateBoxes& b) { b.budzet.clear(); b.budzetMG.clear(); }, {}},
  };
  for (const Case& c : cases) {
    RateBoxes b = filled("101", "1");
    c.change(b);
    EXPECT_EQ(boxesOf(dx::payroll::rateRefusals(b)), c.boxes) << c.what;
  }
}

TEST_F(RatesTest, SaveOnePairOnceUnderTheRightsAndDelete) {
  const QSqlDatabase db = dx::bazaFirma();
  const dx::RightsRow& rights = firma().DozvoliKorisnik;
  setPayroll(1);
  dx::ResultOf<qint64> r = dx::payroll::saveRate(db, rights, filled("101", "1"), std::nullopt);
  EXPECT_EQ(r.message(), dx::payroll::kMsgNoRightAddRate);
  setPayroll(2);
  r = dx::payroll::saveRate(db, rights, filled("101", "1"), std::nullopt);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  const qint64 first = r.value;
  // The budget user codes went in as one blank each.
  EXPECT_EQ(dxtest::rows(db, "SELECT oprOpstina, oprPridones, oprPrimac, oprBanka, oprBudzet, oprBudzetMG, "
                             "oprZiroSkaMG FROM dOpstinPrid"),
            QStringList{"101|1|Trezorska smetka|7| | |100-0000000630-95"});

  // A second row for the pair is refused in words of the program.
  r = dx::payroll::saveRate(db, rights, filled("101", "1"), std::nullopt);
  ASSERT_TRUE(r.isRefused());
  EXPECT_EQ(r.message(), "Za opstina 101 i pridones 1 veke postoi zapis !!!");
  EXPECT_EQ(r.focus(), "txtOpstina");
  EXPECT_EQ(column("SELECT COUNT(*) FROM dOpstinPrid"), QStringList{"1"});
  r = dx::payroll::saveRate(db, rights, filled("101", "2"), std::nullopt);
  ASSERT_TRUE(r.isOk());
  const qint64 second = r.value;

  // A change needs level 3; a row may keep its own pair, not take another's.
  RateBoxes b = filled("101", "2");
  b.procent = "5.5";
  EXPECT_EQ(dx::payroll::saveRate(db, rights, b, second).message(), dx::payroll::kMsgNoRightChangeRate);
  setPayroll(3);
  ASSERT_TRUE(dx::payroll::saveRate(db, rights, b, second).isOk());
  b.pridones = "1";
  EXPECT_TRUE(dx::payroll::saveRate(db, rights, b, second).isRefused());
  b.pridones = "91";
  ASSERT_TRUE(dx::payroll::saveRate(db, rights, b, second).isOk());
  EXPECT_EQ(column("SELECT oprProcent FROM dOpstinPrid WHERE oprPridones = 91"), QStringList{"5.5"});
  // A rate that is no number, and a failed check, write nothing.
  b.procent = "12,5x";
  EXPECT_EQ(dx::payroll::saveRate(db, rights, b, second).message(), "Pogresen broj: 12,5x");
  b.procent = "1";
  b.primac = " ";
  EXPECT_EQ(dx::payroll::saveRate(db, rights, b, second).message(), "Molam vnesete PRIMAC !!!");
  EXPECT_EQ(column("SELECT oprProcent FROM dOpstinPrid WHERE oprPridones = 91"), QStringList{"5.5"});

  // The rows in browsing order, by their identity.
  const dx::ResultOf<std::vector<dx::payroll::RateRow>> rows = dx::payroll::readRates(db);
  ASSERT_TRUE(rows.isOk());
  ASSERT_EQ(rows.value.size(), 2u);
  EXPECT_EQ(rows.value[0].id, first);
  EXPECT_EQ(rows.value[1].boxes.pridones, "91");

  // A delete needs level 4 and takes that row only.
  EXPECT_EQ(dx::payroll::deleteRate(db, rights, first).message(), dx::payroll::kMsgNoRightDeleteRate);
  setPayroll(4);
  ASSERT_TRUE(dx::payroll::deleteRate(db, rights, first).value);
  EXPECT_EQ(column("SELECT oprPridones FROM dOpstinPrid"), QStringList{"91"});
  EXPECT_FALSE(dx::payroll::deleteRate(db, rights, first).value);
  // A row deleted meanwhile is not written again.
  b.primac = "Trezor";
  EXPECT_EQ(dx::payroll::saveRate(db, rights, b, first).message(), dx::payroll::kMsgRateGone);
}

// Another station saves the same pair between the save's question and its
// insert: the table's unique index refuses the second row, and the user
// reads the program's message, not the database's.
TEST_F(RatesTest, ThePairTakenMeanwhileIsToldInWords) {
  const QSqlDatabase db = dx::bazaFirma();
  // The other station's row goes in just before this one, inside its insert.
  if (dxtest::onServer()) {
    sql("CREATE FUNCTION rates_other_station() RETURNS trigger AS $$ BEGIN "
        "IF pg_trigger_depth() = 1 THEN INSERT INTO dopstinprid (opropstina, oprpridones) "
        "VALUES (NEW.opropstina, NEW.oprpridones); END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
    sql("CREATE TRIGGER rates_other_station BEFORE INSERT ON dopstinprid FOR EACH ROW "
        "EXECUTE FUNCTION rates_other_station()");
  } else {
    sql("CREATE TRIGGER rates_other_station BEFORE INSERT ON dOpstinPrid BEGIN "
        "INSERT INTO dOpstinPrid (oprOpstina, oprPridones) VALUES (NEW.oprOpstina, NEW.oprPridones); END");
  }
  const dx::ResultOf<qint64> r = dx::payroll::saveRate(db, firma().DozvoliKorisnik, filled("101", "1"), std::nullopt);
  ASSERT_TRUE(r.isRefused()) << r.message().toStdString();
  EXPECT_EQ(r.message(), "Za opstina 101 i pridones 1 veke postoi zapis !!!");
  // Nothing of the refused save stays.
  EXPECT_EQ(column("SELECT COUNT(*) FROM dOpstinPrid"), QStringList{"0"});
}

// ---------------------------------------------------------------- window

TEST_F(RatesTest, ANewRowFromItsDefaultsThroughEnter) {
  addRate(102, 2);
  FrmPridOpstina* w = entryWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Pridonesi/Danoci po Opstina");
  EXPECT_TRUE(w->isNewRow());
  EXPECT_TRUE(focused(w, "txtOpstina"));
  EXPECT_EQ(text(w, "txtNazivPrimac"), "Trezorska smetka");
  EXPECT_EQ(text(w, "txtBanka"), "7");
  EXPECT_EQ(text(w, "txtZiroSkaMG"), "");
  EXPECT_EQ(label(w, "lblImeOpstina"), "");
  EXPECT_FALSE(enabled(w, "cmdPrv"));
  EXPECT_FALSE(enabled(w, "cmdVidi"));

  // "Zapi{i" at once: five messages, the focus in the municipality.
  click(w, "cmdSnimi");
  settle();
  EXPECT_EQ(msgs.texts(), (QStringList{"Molam vnesete PRIHODNA SIFRA minati godini!!!",
                                       "Molam vnesete UPLATNA SMETKA minati godini!!!",
                                       "Molam vnesete ZIRO SMETKA minati godini!!!", "Molam vnesete PRIDONES !!!",
                                       "Molam vnesete OPSTINA !!!"}));
  EXPECT_TRUE(focused(w, "txtOpstina"));
  EXPECT_EQ(column("SELECT COUNT(*) FROM dOpstinPrid"), QStringList{"1"});
  msgs.clear();

  // Through the boxes with Enter: the names looked up, the comma a point,
  // the earlier-years boxes taking their twins.
  CyrLineEdit* o = w->box("txtOpstina");
  o->selectAll();
  QTest::keyClicks(o, "1a01");
  EXPECT_EQ(o->value(), "101");
  QTest::keyClick(o, Qt::Key_Return);
  settle();
  EXPECT_TRUE(focused(w, "txtPridones"));
  EXPECT_EQ(label(w, "lblImeOpstina"), "Centar");
  w->box("txtPridones")->selectAll();
  QTest::keyClicks(w->box("txtPridones"), "1");
  QTest::keyClick(w->box("txtPridones"), Qt::Key_Return);
  settle();
  EXPECT_EQ(label(w, "lblImePridones"), "Penzisko");
  w->box("txtProcent")->selectAll();
  QTest::keyClicks(w->box("txtProcent"), "12,5");
  EXPECT_EQ(text(w, "txtProcent"), "12.5");
  for (const char* b : {"txtProcent", "txtNazivPrimac", "txtBanka", "txtZiroSka", "txtZiroSkaMG", "txtUplatnaSka",
                        "txtUplatnaSkaMG", "txtPrihSifra", "txtPrihSifraMG", "txtBudzet", "txtBudzetMG"}) {
    ASSERT_TRUE(focused(w, b)) << b;
    QTest::keyClick(w->box(b), Qt::Key_Return);
    settle();
  }
  EXPECT_TRUE(focused(w, "cmdSnimi"));
  EXPECT_EQ(label(w, "lblImeBanka"), "NARODNA BANKA");
  EXPECT_EQ(text(w, "txtZiroSkaMG"), "100-0000000630-95");
  EXPECT_EQ(text(w, "txtUplatnaSkaMG"), "843-03");
  EXPECT_EQ(text(w, "txtPrihSifraMG"), "71");
  EXPECT_TRUE(msgs.shown.empty());
  click(w, "cmdSnimi");
  settle();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT oprProcent, oprPrimac, oprBanka, oprBudzet, oprBudzetMG, "
                                          "oprZiroSkaMG, oprPrihSifraMG FROM dOpstinPrid WHERE oprOpstina = 101"),
            QStringList{"12.5|Trezorska smetka|7| | |100-0000000630-95|71"});
  // Browsing the row just saved, which comes after the rows read at opening.
  EXPECT_FALSE(w->isNewRow());
  EXPECT_TRUE(enabled(w, "cmdPrv"));
  EXPECT_EQ(text(w, "txtOpstina"), "101");
  click(w, "cmdPrv");
  EXPECT_EQ(text(w, "txtOpstina"), "102");
  click(w, "cmdNared");
  EXPECT_EQ(text(w, "txtOpstina"), "101");

  // While browsing the earlier-years boxes keep what is stored.
  w->box("txtZiroSka")->setValue("200-1");
  enter(w, "txtZiroSkaMG");
  EXPECT_EQ(text(w, "txtZiroSkaMG"), "100-0000000630-95");

  // A second row for the same pair is refused; the entry stays.
  click(w, "cmdNov");
  w->box("txtOpstina")->setValue("101");
  w->box("txtPridones")->setValue("1");
  for (const dx::payroll::RateTwin& t : dx::payroll::kRateTwins) enter(w, t.earlier);
  msgs.clear();
  click(w, "cmdSnimi");
  settle();
  EXPECT_EQ(msgs.texts(), QStringList{"Za opstina 101 i pridones 1 veke postoi zapis !!!"});
  EXPECT_EQ(msgs.shown.back().title, dx::payroll::kTitleRateTaken);
  EXPECT_TRUE(w->isNewRow());
  EXPECT_EQ(column("SELECT COUNT(*) FROM dOpstinPrid WHERE oprOpstina = 101"), QStringList{"1"});
  // "Otka`i se": browsing from the first row.
  click(w, "cmdIzlez");
  EXPECT_FALSE(w->isNewRow());
  EXPECT_EQ(text(w, "txtOpstina"), "102");
}

TEST_F(RatesTest, ChecksAsATableWithTheFocusOnTheTopMost) {
  struct Case {
    const char* what;
    std::function<void(RateBoxes&)> change;
    const char* focus;
    int messages;
  };
  const std::vector<Case> cases = {
      {"the municipality empty", [](RateBoxes& b) { b.opstina.clear(); }, "txtOpstina", 1},
      {"contribution 0 and no bank", [](RateBoxes& b) { b.pridones = "0"; b.banka.clear(); }, "txtPridones", 2},
      {"the payee blank, a revenue code empty", [](RateBoxes& b) { b.primac = " "; b.prihSifra.clear(); },
       "txtNazivPrimac", 2},
      {"the earlier-years revenue code alone", [](RateBoxes& b) { b.prihSifraMG.clear(); }, "txtPrihSifraMG", 1},
      {"every box empty", [](RateBoxes& b) { b = RateBoxes{}; }, "txtOpstina", 10},
  };
  FrmPridOpstina* w = entryWindow();
  ASSERT_NE(w, nullptr);
  for (const Case& c : cases) {
    RateBoxes b = filled("101", "1");
    c.change(b);
    for (const char* n : dx::payroll::kRateBoxNames) w->box(n)->setValue(*dx::payroll::rateBox(b, n));
    w->box("txtBanka")->setFocus();
    msgs.clear();
    click(w, "cmdSnimi");
    settle();
    EXPECT_EQ(static_cast<int>(msgs.shown.size()), c.messages) << c.what << ": " << msgs.texts().join(" / ").toStdString();
    EXPECT_TRUE(focused(w, c.focus)) << c.what;
    EXPECT_TRUE(w->isNewRow()) << c.what;
  }
  EXPECT_EQ(column("SELECT COUNT(*) FROM dOpstinPrid"), QStringList{"0"});
}

TEST_F(RatesTest, UnknownCodesOpenTheirListsWhichAnswerCallerOne) {
  FrmPridOpstina* w = entryWindow();
  ASSERT_NE(w, nullptr);
  // A municipality without a row: its list opens, and a pick writes the
  // code and the name; the state stays.
  w->box("txtOpstina")->setValue("555");
  enter(w, "txtPridones");
  auto* list = dx::findWindow<dx::codelist::ListWindow>("frmOpstina1");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(firma().caller(Caller::Opsto), 1);
  EXPECT_EQ(label(w, "lblImeOpstina"), "");
  pickRow(list, 1);
  settle();
  EXPECT_EQ(text(w, "txtOpstina"), "102");
  EXPECT_EQ(label(w, "lblImeOpstina"), "Karpo{");
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);
  EXPECT_EQ(dx::findWindow("frmOpstina1"), nullptr);
  EXPECT_TRUE(w->isNewRow());

  // The same for a contribution.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  w->box("txtPridones")->setValue("77");
  enter(w, "txtProcent");
  auto* contributions = dx::findWindow<dx::codelist::ListWindow>("frmMatPridonesi1");
  ASSERT_NE(contributions, nullptr);
  pickRow(contributions, 2);
  settle();
  EXPECT_EQ(text(w, "txtPridones"), "91");
  EXPECT_EQ(label(w, "lblImePridones"), "Danok");

  // The bank list is the real one: an unknown bank is told, then opens it
  // (and the box keeps its code until a bank is picked), a pick writes the
  // code and the name.  No message for the other lists.
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join(" | ").toStdString();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  w->box("txtBanka")->setValue("44");
  enter(w, "txtZiroSka");
  EXPECT_EQ(msgs.texts(), QStringList{QString(dx::payroll::kMsgRateBankMissing).arg(44)});
  EXPECT_EQ(msgs.shown.back().title, "POGRESNA BANKA");
  EXPECT_EQ(msgs.shown.back().icon, dx::MsgIcon::Information);
  auto* banks = dx::findWindow<dx::codelist::ListWindow>("frmBanka1");
  ASSERT_NE(banks, nullptr);
  EXPECT_EQ(label(w, "lblImeBanka"), "");
  EXPECT_EQ(text(w, "txtBanka"), "44");
  pickRow(banks, 1);
  settle();
  EXPECT_EQ(text(w, "txtBanka"), "300");
  EXPECT_EQ(label(w, "lblImeBanka"), "KOMERCIJALNA");
  EXPECT_EQ(dx::findWindow("frmBanka1"), nullptr);
  // A code with no row may still be saved.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  w->box("txtOpstina")->setValue("555");
  w->box("txtPridones")->setValue("2");
  for (const dx::payroll::RateTwin& t2 : dx::payroll::kRateTwins) enter(w, t2.earlier);
  click(w, "cmdSnimi");
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT oprOpstina, oprBanka FROM dOpstinPrid"), QStringList{"555|300"});
}

TEST_F(RatesTest, BrowsingAndDeleteByTheRowShown) {
  addRate(101, 1);
  addRate(101, 2);
  addRate(102, 1);
  FrmPridOpstina* w = entryWindow();
  ASSERT_NE(w, nullptr);
  click(w, "cmdIzlez");  // "Otka`i se": the first row
  EXPECT_EQ(text(w, "txtPridones"), "1");
  EXPECT_EQ(label(w, "lblImePridones"), "Penzisko");
  click(w, "cmdPred");
  EXPECT_EQ(msgs.lastText(), "");
  click(w, "cmdPred");
  EXPECT_EQ(msgs.lastText(), "Toa e prviot zapis vo Sifrarnikot");
  click(w, "cmdKraen");
  EXPECT_EQ(text(w, "txtOpstina"), "102");
  EXPECT_EQ(label(w, "lblImeOpstina"), "Karpo{");

  // Deleting needs level 4; the last row deleted shows the one before it.
  setPayroll(3);
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.lastText(), dx::payroll::kMsgNoRightDeleteRate);
  EXPECT_EQ(column("SELECT COUNT(*) FROM dOpstinPrid"), QStringList{"3"});
  setPayroll(4);
  msgs.answers = {dx::MsgAnswer::No};
  click(w, "cmdBrisi");
  EXPECT_EQ(column("SELECT COUNT(*) FROM dOpstinPrid"), QStringList{"3"});
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.shown.back().text, dx::payroll::kAskDeleteRate);
  EXPECT_EQ(msgs.shown.back().icon, dx::MsgIcon::None);
  EXPECT_EQ(column("SELECT COUNT(*) FROM dOpstinPrid WHERE oprOpstina = 102"), QStringList{"0"});
  EXPECT_EQ(text(w, "txtOpstina") + "/" + text(w, "txtPridones"), "101/2");
  // Any other row deleted shows the one after it.
  click(w, "cmdPrv");
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(text(w, "txtOpstina") + "/" + text(w, "txtPridones"), "101/2");
  // A change of the row shown writes that row, its codes included.
  setPayroll(3);
  w->box("txtPridones")->setValue("91");
  click(w, "cmdSnimi");
  EXPECT_EQ(column("SELECT oprPridones FROM dOpstinPrid"), QStringList{"91"});
  // The last row gone: a new row, nothing stored shown.
  setPayroll(4);
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(column("SELECT COUNT(*) FROM dOpstinPrid"), QStringList{"0"});
  EXPECT_TRUE(w->isNewRow());
  EXPECT_EQ(text(w, "txtOpstina"), "0");
}

TEST_F(RatesTest, TheListItsFourSelectionsAndItsPrintout) {
  addRate(102, 2, 1.5);
  addRate(101, 2, 12.25);
  addRate(101, 1, 18);
  addRate(103, 1, 1234.5);
  FrmPridOpstina* w = entryWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(enabled(w, "cmdVidi"));  // not while a new row is entered
  click(w, "cmdIzlez");
  click(w, "cmdVidi");
  auto* l = dx::findWindow<FrmPridOpstina1>(FrmPridOpstina1::kName);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->windowTitle(), "Pregled na Pridonesi/Danoci po Opstini");
  auto grid = [&] {
    QStringList out;
    for (int i = 0; i < l->model()->rowCount(); ++i)
      out << l->model()->data(l->model()->index(i, 0)).toString() + "/" +
                 l->model()->data(l->model()->index(i, 1)).toString();
    return out;
  };
  EXPECT_EQ(grid(), (QStringList{"101/1", "101/2", "102/2", "103/1"}));
  EXPECT_EQ(l->model()->data(l->model()->index(3, 2)).toString(), "1,234.50");
  EXPECT_TRUE(l->findChild<QRadioButton*>("optSitePrid")->isChecked());
  EXPECT_TRUE(l->findChild<QRadioButton*>("optSite")->isChecked());
  auto option = [&](const char* name) { l->findChild<QRadioButton*>(name)->click(); };
  auto print = [&] {
    runs.clear();
    click(l, "cmdPecati");
    EXPECT_EQ(runs.size(), 1u);
  };
  auto printed = [&] {
    QStringList out;
    if (runs.empty()) return out;
    for (const QStringList& r : runs.back().rows()) out << r.value(0) + "/" + r.value(2);
    return out;
  };
  auto naslov = [] {
    return dxtest::rows(dx::bazaNaslov(), "SELECT Broj1, Broj2 FROM Naslov").value(0);
  };

  // Every row, printed by contribution.
  print();
  EXPECT_EQ(runs.back().templateFile, dx::payroll::kRateListTemplate);
  EXPECT_EQ(runs.back().sortFields[0], "+{dOpstinPrid.oprPridones}");
  EXPECT_EQ(runs.back().selectionFormula, "");
  EXPECT_EQ(printed(), (QStringList{"101/1", "103/1", "101/2", "102/2"}));
  EXPECT_EQ(naslov(), "0|0");

  // One municipality: one question.
  msgs.inputs = {QString("101")};
  option("optEdna");
  EXPECT_EQ(QStringList(msgs.prompts.begin(), msgs.prompts.end()), QStringList{"Vnesi sifra na opstinata:"});
  EXPECT_EQ(grid(), (QStringList{"101/1", "101/2"}));
  print();
  EXPECT_EQ(runs.back().selectionFormula, "{dOpstinPrid.oprOpstina} = {Naslov.Broj1}");
  EXPECT_EQ(printed(), (QStringList{"101/1", "101/2"}));
  EXPECT_EQ(naslov(), "101|0");

  // One contribution of that municipality: two questions, municipality first.
  msgs.prompts.clear();
  msgs.inputs = {QString("101"), QString("2")};
  option("optEdenPrid");
  EXPECT_EQ(QStringList(msgs.prompts.begin(), msgs.prompts.end()), (QStringList{"Vnesi sifra na opstinata:", "Vnesi sifra na pridonesot:"}));
  EXPECT_EQ(grid(), QStringList{"101/2"});
  print();
  EXPECT_EQ(runs.back().selectionFormula,
            "{dOpstinPrid.oprOpstina} = {Naslov.Broj1} and {dOpstinPrid.oprPridones} = {Naslov.Broj2}");
  EXPECT_EQ(printed(), QStringList{"101/2"});
  EXPECT_EQ(naslov(), "101|2");

  // The municipality question cancelled: every row.
  msgs.inputs = {std::nullopt, QString("2")};
  click(l, "cmdPrikazi");
  EXPECT_EQ(grid().size(), 4);

  // One contribution of every municipality; an answer that is no number
  // selects nothing.
  msgs.prompts.clear();
  msgs.inputs = {QString("1")};
  option("optSite");
  EXPECT_EQ(QStringList(msgs.prompts.begin(), msgs.prompts.end()), QStringList{"Vnesi sifra na pridonesot:"});
  EXPECT_EQ(grid(), (QStringList{"101/1", "103/1"}));
  print();
  EXPECT_EQ(runs.back().selectionFormula, "{dOpstinPrid.oprPridones} = {Naslov.Broj2}");
  EXPECT_EQ(printed(), (QStringList{"101/1", "103/1"}));
  msgs.inputs = {QString("1' or 1=1")};
  click(l, "cmdPrikazi");
  EXPECT_EQ(grid().size(), 4);

  // A double click closes the list and writes nothing into the entry window.
  const QString before = text(w, "txtOpstina");
  QTableView* g = l->grid();
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 0)).center());
  settle();
  EXPECT_EQ(dx::findWindow(FrmPridOpstina1::kName), nullptr);
  EXPECT_EQ(text(w, "txtOpstina"), before);
}

// The window at its first size and on a laptop's screen, its longest values
// typed: every box holds them, and the window stays on the screen.
TEST_F(RatesTest, LooksWhole) {
  addRate(101, 1, 18);
  FrmPridOpstina* w = entryWindow();
  ASSERT_NE(w, nullptr);
  w->box("txtOpstina")->setValue("888");
  w->box("txtPridones")->setValue("88");
  w->box("txtProcent")->setValue("888.88");
  w->box("txtNazivPrimac")->setValue("Trezorska smetka na Ministerstvoto za finansii - Uprava Skopj");
  w->box("txtBanka")->setValue("88888");
  for (const dx::payroll::RateTwin& t : dx::payroll::kRateTwins) {
    w->box(t.current)->setValue("100-0000000630-95-12");
    w->box(t.earlier)->setValue(QString(20, '8'));
  }
  dx::cyr::setCaption(w->findChild<QLabel*>("lblImeOpstina"), "Gazi Baba - Opstina na grad Sko");
  settle();
  const QRect screen = w->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(w->frameGeometry())) << "window off the screen";
  for (const char* n : dx::payroll::kRateBoxNames) {
    CyrLineEdit* b = w->box(n);
    EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 4) << n;
    EXPECT_TRUE(w->rect().contains(b->geometry())) << n;
  }
  dxtest::shoot(w, QString("frmPridOpstina-%1x%2").arg(screen.width()).arg(screen.height()));
  click(w, "cmdIzlez");
  click(w, "cmdVidi");
  auto* l = dx::findWindow<FrmPridOpstina1>(FrmPridOpstina1::kName);
  ASSERT_NE(l, nullptr);
  settle();
  EXPECT_TRUE(screen.contains(l->frameGeometry())) << "list off the screen";
  runs.clear();
  click(l, "cmdPecati");
  dxtest::shoot(l, QString("frmPridOpstina1-%1x%2").arg(screen.width()).arg(screen.height()), runs);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].pageCount, 1);
}

TEST(RatesOnALaptop, LooksWhole) {
  const QSize laptop(1366, 768);
  if (dxtest::testScreenSize() == laptop) GTEST_SKIP() << "this program runs on the laptop's screen already";
  QString output;
  EXPECT_TRUE(dxtest::runOnScreen(laptop, "RatesTest.LooksWhole", &output)) << output.toStdString();
}

}  // namespace rates_test
