// The rules of the statements' AOP lines: the entry's checks and their
// order, the save (always a new rule, as typed), the delete by scheme, line
// and account, the rights they need; the rules window as a user meets it
// (the lookups, the lists, the grid) and the rules list with its print.
#include <QGroupBox>
#include <QRadioButton>
#include <QTableView>

#include "yearend_fixture.h"
#include "common/core/captions.h"
#include "finance/ui/journal_ui.h"
#include "finance/yearend/core/rules.h"
#include "finance/yearend/ui/frmpsdefbilans1.h"
#include "finance/yearend/ui/frmpsdefbilansi.h"
#include "finance/yearend/ui/yearend_windows.h"
#include "look.h"

using namespace dx;
using namespace dx::yearend;

namespace {

class RulesTest : public yearend_test::YearEndTest {
 protected:
  void SetUp() override {
    YearEndTest::SetUp();
    sql("INSERT INTO dVidBilans (vblKluc, vblOpis, vblKolona1, vblKolona2, vblKolona3) "
        "VALUES (1, 'Bilans na sostojba', 'Zabeleska', 'Tekovna', 'Prethodna')");
    sql("INSERT INTO dKplan (kplKonto, kplNaziv, kplOpis) VALUES ('100', 'Paricni', 'Paricni sredstva')");
  }
  static QStringList rules(const QString& where = "1 = 1") {
    QSqlQuery q = dx::exec(bazaFirma(),
                           "SELECT bilBilans, bilAOP, bilKonto, bilAOPopis, bilKolona, bilSobira, bilStrana, bilPS, "
                           "bilProcent FROM dBilansi WHERE " + where + " ORDER BY bilBilans, bilAOP, bilKonto");
    QStringList out;
    while (q.next())
      out << QString("%1/%2/[%3]/%4/%5%6%7%8/%9")
                 .arg(q.value(0).toInt())
                 .arg(q.value(1).toInt())
                 .arg(q.value(2).toString(), q.value(3).toString())
                 .arg(q.value(4).toInt())
                 .arg(q.value(5).toInt())
                 .arg(q.value(6).toInt())
                 .arg(q.value(7).toInt())
                 .arg(q.value(8).toDouble());
    return out;
  }
};

RuleBoxes filled() {
  RuleBoxes b;
  b.bilans = "1";
  b.aop = "10";
  b.opis = "Paricni sredstva";
  b.konto = "10";
  b.procent = "100";
  return b;
}

}  // namespace

TEST(RuleChecks, EveryFailedCheckInTheWindowsOrderAndTheLastOneTakesTheFocus) {
  struct Case {
    const char* what;
    RuleBoxes boxes;
    QStringList texts;
  };
  RuleBoxes empty;
  empty.procent = "";
  RuleBoxes onlyPercent;
  RuleBoxes blankAccount = filled();
  blankAccount.konto = " ";
  RuleBoxes negative = filled();
  negative.procent = "-50";
  auto withPercent = [](const char* p) {
    RuleBoxes b = filled();
    b.procent = p;
    return b;
  };
  RuleBoxes pasted = filled();
  pasted.bilans = "1a";
  pasted.aop = "1000";
  const std::vector<Case> cases = {
      {"every box empty", empty, {kMsgNoBilans, kMsgNoAop, kMsgNoOpis, kMsgNoKonto, kMsgNoProcent}},
      {"only the percentage", onlyPercent, {kMsgNoBilans, kMsgNoAop, kMsgNoOpis, kMsgNoKonto}},
      {"a blank account passes", blankAccount, {}},
      {"a negative percentage passes", negative, {}},
      {"a percentage of 0", withPercent("0"), {kMsgNoProcent}},
      {"letters for a percentage", withPercent("abc"), {kMsgNoProcent}},
      {"a decimal comma", withPercent("1,5"), {kMsgNoProcent}},
      {"a pasted scheme and a line beyond 999",
       pasted,
       {QString(kMsgRuleBilansNotNumber) + "1a", QString(kMsgRuleAopNotNumber) + "1000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList texts;
    for (const BoxRefusal& r : ruleRefusals(c.boxes)) texts << r.text;
    EXPECT_EQ(texts, c.texts);
  }
  const std::vector<BoxRefusal> all = ruleRefusals(empty);
  EXPECT_EQ(all.back().box, "txtProcent");
  EXPECT_EQ(all.back().title, kTitleNoProcent);
  EXPECT_EQ(ruleRefusals(onlyPercent).back().box, "txtKonto");
}

TEST_F(RulesTest, ASaveAddsTheRuleAsTypedOnceAndADeleteNeedsTheHighestLevel) {
  RuleBoxes b = filled();
  EXPECT_TRUE(saveRule(bazaFirma(), rights(1), b).isRefused());
  ASSERT_TRUE(saveRule(bazaFirma(), rights(2), b).isOk());
  b.konto = " ";
  b.opis = QString(45, 'x');
  b.procent = "-50";
  b.sobira = 2;
  b.strana = 1;
  b.ps = 3;
  ASSERT_TRUE(saveRule(bazaFirma(), rights(2), b).isOk());
  b.konto = "a012";
  b.strana = 2;
  b.ps = 2;
  ASSERT_TRUE(saveRule(bazaFirma(), rights(2), b).isOk());
  EXPECT_EQ(rules(), (QStringList{"1/10/[ ]/" + QString(40, 'x') + "/2213/-50", "1/10/[10]/Paricni sredstva/2131/100",
                                  "1/10/[a012]/" + QString(40, 'x') + "/2222/-50"}));
  // The same scheme, line and account again.
  const Result again = saveRule(bazaFirma(), rights(2), b);
  ASSERT_TRUE(again.isRefused());
  EXPECT_EQ(again.message(), QString(kMsgRuleExists).arg("a012").arg(10).arg(1));
  // Typed with trailing blanks it is the same account; a new one is stored
  // without them, as keys are.
  b.konto = "a012  ";
  EXPECT_EQ(saveRule(bazaFirma(), rights(2), b).message(), QString(kMsgRuleExists).arg("a012").arg(10).arg(1));
  b.konto = "20 ";
  ASSERT_TRUE(saveRule(bazaFirma(), rights(2), b).isOk());
  EXPECT_EQ(column("SELECT bilKonto || '|' FROM dBilansi WHERE bilKonto LIKE '2%'"), QStringList{"20|"});
  EXPECT_TRUE(deleteRule(bazaFirma(), rights(4), "1", "10", "20").isOk());
  EXPECT_EQ(rules().size(), 3);
  // A failed check writes nothing.
  b.procent = "0";
  EXPECT_TRUE(saveRule(bazaFirma(), rights(2), b).isRefused());

  EXPECT_TRUE(deleteRule(bazaFirma(), rights(3), "1", "10", " ").isRefused());
  EXPECT_TRUE(deleteRule(bazaFirma(), rights(4), "", "10", " ").isRefused());
  const ResultOf<int> d = deleteRule(bazaFirma(), rights(4), "1", "10", " ");
  ASSERT_TRUE(d.isOk());
  EXPECT_EQ(d.value, 1);
  EXPECT_EQ(rules().size(), 2);
}

TEST_F(RulesTest, TheListReadsOneSchemeOrAllByLineOrByAccount) {
  for (const auto& [bilans, aop, konto] : std::vector<std::tuple<int, int, QString>>{
           {2, 5, "10"}, {1, 20, "10"}, {1, 10, "20"}, {1, 10, "100"}, {5, 1, "7"}})
    sql("INSERT INTO dBilansi (bilBilans, bilAOP, bilKonto) VALUES (?, ?, ?)", {bilans, aop, konto});
  auto list = [](std::optional<qint64> s, RuleOrder o) {
    QStringList out;
    for (const StoredRule& r : readRuleList(bazaFirma(), s, o).value)
      out << QString("%1/%2/%3").arg(r.bilans).arg(r.rule.aop).arg(r.rule.konto);
    return out;
  };
  EXPECT_EQ(list(std::nullopt, RuleOrder::ByAop), (QStringList{"1/10/100", "1/10/20", "1/20/10", "2/5/10", "5/1/7"}));
  EXPECT_EQ(list(std::nullopt, RuleOrder::ByKonto), (QStringList{"1/20/10", "1/10/100", "1/10/20", "2/5/10", "5/1/7"}));
  EXPECT_EQ(list(1, RuleOrder::ByKonto), (QStringList{"1/20/10", "1/10/100", "1/10/20"}));
  EXPECT_EQ(promptedScheme(""), std::nullopt);
  EXPECT_EQ(promptedScheme(" 5 "), 5);
  EXPECT_EQ(promptedScheme("pet"), -1);
  EXPECT_TRUE(list(-1, RuleOrder::ByAop).isEmpty());
}

TEST_F(RulesTest, TheRulesWindowLooksUpItsCodesSavesAndDeletes) {
  auto* w = show<FrmPSdefBilansi>(kRulesWindow);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), kRulesCaption);
  EXPECT_EQ(txt(w, "txtProcent")->text(), "100");
  EXPECT_TRUE(w->findChild<QRadioButton*>("optKolona2")->isChecked());
  EXPECT_FALSE(w->findChild<QRadioButton*>("optKolona1")->isEnabled());
  EXPECT_TRUE(w->findChild<QRadioButton*>("optSaldo")->isChecked());
  EXPECT_EQ(cyr::caption(w->findChild<QPushButton*>("cmdIzlez")), kCaptionOtkazi);
  EXPECT_FALSE(w->findChild<QPushButton*>("cmdBrisi")->isEnabled());
  EXPECT_EQ(w->grid()->model()->rowCount(), 0);

  // Every box empty: five messages, the focus in the percentage.
  txt(w, "txtProcent")->clear();
  msgs.clear();
  click(w, "cmdPisi");
  settle();
  EXPECT_EQ(msgs.texts(), (QStringList{kMsgNoBilans, kMsgNoAop, kMsgNoOpis, kMsgNoKonto, kMsgNoProcent}));
  EXPECT_EQ(msgs.shown.front().title, kTitleNoBilans);
  // Entering the percentage with no account makes it a blank and asks the
  // chart for it.
  EXPECT_EQ(txt(w, "txtKonto")->text(), " ");
  EXPECT_NE(findWindow("frmKplan1"), nullptr);
  backTo(w, "frmKplan1");

  // The line before its text; the scheme looked up as the line is entered.
  msgs.clear();
  enter(w, "txtAOPopis");
  EXPECT_EQ(msgs.texts(), QStringList{kMsgAopFirst});
  settle();
  // Back in the line, the empty scheme is 0 and looked up.
  EXPECT_EQ(txt(w, "txtBilans")->text(), "0");
  EXPECT_NE(findWindow("frmVidBilansi1"), nullptr);  // no scheme 0
  backTo(w, "frmVidBilansi1");
  txt(w, "txtBilans")->setText("1");
  enter(w, "txtBilans");
  enter(w, "txtAOPsifra");
  EXPECT_EQ(value(w, "lblBilans"), "Bilans na sostojba");
  txt(w, "txtAOPsifra")->setText("10");
  enter(w, "txtAOPopis");
  finance::setBoxValue(txt(w, "txtAOPopis"), "Paricni sredstva");
  // A formula is not looked up; an account the chart lacks opens its list.
  txt(w, "txtKonto")->setText("A012");
  enter(w, "txtKonto");
  enter(w, "txtProcent");
  EXPECT_EQ(findWindow("frmKplan1"), nullptr);
  txt(w, "txtKonto")->setText("E012");
  enter(w, "txtKonto");
  enter(w, "txtProcent");
  EXPECT_NE(findWindow("frmKplan1"), nullptr);
  backTo(w, "frmKplan1");
  txt(w, "txtKonto")->setText("100");
  enter(w, "txtKonto");
  enter(w, "txtProcent");
  EXPECT_EQ(value(w, "lblKonto"), "Paricni sredstva");

  // Saved: the boxes kept, the grid lists it, the focus in the account.
  txt(w, "txtProcent")->setText("100");
  w->findChild<QRadioButton*>("optSamoPS")->setChecked(true);
  msgs.clear();
  click(w, "cmdPisi");
  settle();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("|").toStdString();
  EXPECT_EQ(rules(), QStringList{"1/10/[100]/Paricni sredstva/2133/100"});
  EXPECT_EQ(w->grid()->model()->rowCount(), 1);
  EXPECT_TRUE(focused(w, "txtKonto"));
  EXPECT_EQ(txt(w, "txtAOPsifra")->text(), "10");
  txt(w, "txtKonto")->setText("A012");
  click(w, "cmdPisi");
  settle();
  EXPECT_EQ(w->grid()->model()->rowCount(), 2);
  dxtest::shoot(w, "yearend_rules");

  // A row clicked, deleted after the question.
  QTableView* g = w->grid();
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
  EXPECT_TRUE(w->findChild<QPushButton*>("cmdBrisi")->isEnabled());
  EXPECT_EQ(txt(w, "txtKonto")->text(), "100");
  msgs.answers = {MsgAnswer::No};
  click(w, "cmdBrisi");
  EXPECT_EQ(rules().size(), 2);
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(rules(), QStringList{"1/10/[A012]/Paricni sredstva/2133/100"});
  EXPECT_EQ(g->model()->rowCount(), 1);

  // "Otka`i se" empties the boxes; "Izlezi" closes.
  click(w, "cmdIzlez");
  EXPECT_TRUE(txt(w, "txtBilans")->text().isEmpty());
  EXPECT_EQ(cyr::caption(w->findChild<QPushButton*>("cmdIzlez")), kCaptionIzlezi);
  click(w, "cmdIzlez");
  settle();
  EXPECT_EQ(findWindow(kRulesWindow), nullptr);
}

TEST_F(RulesTest, TheRulesListAsksForItsSchemeAndPrintsWhatItShows) {
  for (const auto& [bilans, aop, konto] :
       std::vector<std::tuple<int, int, QString>>{{1, 20, "10"}, {1, 10, "20"}, {5, 1, "7"}})
    sql("INSERT INTO dBilansi (bilBilans, bilAOP, bilAOPopis, bilKonto) VALUES (?, ?, 'Zalihi', ?)",
        {bilans, aop, konto});
  auto* w = show<FrmPSdefBilans1>(kRuleListWindow);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), kRuleListCaption);
  EXPECT_EQ(w->grid()->model()->rowCount(), 3);

  msgs.inputs = {QString("5")};
  w->findChild<QRadioButton*>("optEden")->click();
  EXPECT_EQ(msgs.prompts, std::vector<QString>{kRuleListPrompt});
  EXPECT_EQ(w->grid()->model()->rowCount(), 1);
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].selectionFormula, "{dBilansi.bilBilans} = 5");
  EXPECT_EQ(runs[0].sortFields[1], "+{dBilansi.bilAOP}");
  EXPECT_EQ(runs[0].rows().size(), 1u);

  // The order asks again; a cancelled prompt lists every rule.
  msgs.inputs = {std::nullopt};
  w->findChild<QRadioButton*>("optKonto")->click();
  EXPECT_EQ(w->grid()->model()->rowCount(), 3);
  w->findChild<QRadioButton*>("optSite")->click();
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[1].selectionFormula.isEmpty());
  EXPECT_EQ(runs[1].sortFields[1], "+{dBilansi.bilKonto}");
  EXPECT_EQ(runs[1].rows().size(), 3u);
  dxtest::shoot(w, "yearend_rule_list");
}
