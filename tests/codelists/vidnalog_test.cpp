// The journal kinds: entry window, list window, answers, print.
#include <QRadioButton>
#include <QTableView>

#include "codelists_fixture.h"

using dx::Caller;
using dx::firma;
using dx::codelist::EntryWindow;
using dx::codelist::ListWindow;

namespace vidnalog_test {

class VidNalogTest : public codelists_test::CodeListsTest {
 protected:
  static void addKind(const QString& k, const QString& o) {
    sql("INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES (?, ?)", {k, o});
  }
};

TEST_F(VidNalogTest, CodeBoxAndSave) {
  addKind("TF", "Fakturi");
  EntryWindow* w = entry("frmVidNalog");
  EXPECT_EQ(w->windowTitle(), "Vidovi nalozi za knizenje");
  QLineEdit* kluc = w->textBox("vdnKluc");
  QTest::keyClicks(kluc, "zav,-");
  EXPECT_EQ(box(w, "vdnKluc"), "ZAV");
  EXPECT_EQ(msgs.beeps, 2);
  QTest::keyClicks(kluc, "abc");  // a sixth character is not taken
  EXPECT_EQ(box(w, "vdnKluc"), "ZAVAB");
  kluc->clear();
  QTest::keyClicks(kluc, " ps");  // a leading blank
  QTest::keyClick(kluc, Qt::Key_Return);
  QTest::keyClicks(w->textBox("vdnOpis"), "Pocetna sostojba");
  QTest::keyClick(w->textBox("vdnOpis"), Qt::Key_Return);
  QTest::keyClick(w->button("cmdSnimi"), Qt::Key_Return);
  EXPECT_EQ(column("SELECT vdnKluc FROM dVidNal ORDER BY rowid"), (QStringList{"TF", " PS"}));
  EXPECT_EQ(box(w, "vdnKluc"), "TF");  // the table is read again and its first kind shown

  // In browse state a code typed over is not saved; the description is.
  setBox(w, "vdnKluc", "XX");
  setBox(w, "vdnOpis", "Izlezni fakturi");
  click(w, "cmdSnimi");
  EXPECT_EQ(column("SELECT vdnKluc || '=' || vdnOpis FROM dVidNal ORDER BY rowid"),
            (QStringList{"TF=Izlezni fakturi", " PS=Pocetna sostojba"}));

  // A code that exists, in add mode.
  click(w, "cmdNov");
  setBox(w, "vdnKluc", " PS");
  msgs.clear();
  w->textBox("vdnOpis")->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Toj VID NALOG e veke VNESEN !!!");
  EXPECT_EQ(msgs.shown[0].title, "DUPLI VID NALOG !!!");
  EXPECT_TRUE(w->textBox("vdnKluc")->hasFocus());
  // An empty code with a description is refused by the table.
  setBox(w, "vdnKluc", "");
  setBox(w, "vdnOpis", "bez sifra");
  msgs.clear();
  click(w, "cmdSnimi");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].title, "Greska pri zapisuvanje !!!");
  EXPECT_EQ(column("SELECT count(*) FROM dVidNal"), QStringList{"2"});
}

TEST_F(VidNalogTest, ListLettersAndPrint) {
  for (auto [k, o] : {std::pair{"ZAV", "Zatvoranje"}, {"TF", "Fakturi"}, {"TREB", "Trebuvanja"}, {"AMO", "Amortizacija"}})
    addKind(k, o);
  ListWindow* l = list("frmVidNalog1");
  EXPECT_EQ(gridColumn(l), (QStringList{"AMO", "TF", "TREB", "ZAV"}));
  msgs.inputs = {QString("t")};
  l->findChild<QRadioButton*>("optPocBuk")->click();
  EXPECT_EQ(msgs.prompts.back(), "Vnesi pocetni bukvi od sifrata:");
  EXPECT_EQ(gridColumn(l), (QStringList{"TF", "TREB"}));
  runs.clear();
  click(l, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "j:\\sifrarnici\\crVidNal.rpt");
  EXPECT_EQ(runs[0].sortFields[0], "+{Dvidnal.vdnKluc}");
  EXPECT_EQ(runs[0].selectionFormula, "{Dvidnal.vdnKluc} like 't*'");
  EXPECT_EQ(runs[0].rows().size(), 2u);

  msgs.inputs = {QString("T")};
  l->findChild<QRadioButton*>("optNaziv")->click();
  EXPECT_EQ(msgs.prompts.back(), "Vnesi pocetni bukvi od opisot:");
  EXPECT_EQ(gridColumn(l), (QStringList{"TREB"}));
  // Cancel lists every kind; the print then prints every kind.
  msgs.inputs = {std::nullopt};
  click(l, "cmdIzvrsi");
  EXPECT_EQ(gridColumn(l), (QStringList{"AMO", "TF", "TREB", "ZAV"}));
  runs.clear();
  click(l, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].sortFields[0], "+{Dvidnal.vdnOpis}");
  EXPECT_EQ(runs[0].selectionFormula, "");
  EXPECT_EQ(runs[0].rows().size(), 4u);
}

TEST_F(VidNalogTest, PickAnswers) {
  addKind("TF", "Fakturi");
  QWidget* kopi = asker("frmKopiNalog", {"txtVidNalog", "lblVidNalog", "txtVidNalog1", "lblVidNalog1", "cmdPrevzemi"});
  firma().caller(Caller::Opsto) = 82;
  pickRow(list("frmVidNalog1"), 0);
  EXPECT_EQ(value(kopi, "txtVidNalog"), "TF");
  EXPECT_EQ(value(kopi, "lblVidNalog"), "Fakturi");
  EXPECT_TRUE(QTest::qWaitForWindowActive(kopi));
  EXPECT_TRUE(focused(kopi, "txtVidNalog1"));
  firma().caller(Caller::Opsto) = 83;
  pickRow(list("frmVidNalog1"), 0);
  EXPECT_EQ(value(kopi, "txtVidNalog1"), "TF");
  EXPECT_EQ(value(kopi, "lblVidNalog1"), "Fakturi");
  EXPECT_TRUE(QTest::qWaitForWindowActive(kopi));
  EXPECT_TRUE(focused(kopi, "cmdPrevzemi"));
  EXPECT_EQ(firma().caller(Caller::Opsto), 0);

  // The document kinds get the code only; the journal and its review both.
  QWidget* viddok = asker("frmViddok", {"txtVidNalog", "txtImeNalog"});
  QWidget* nalog = asker("frmNalog", {"txtVidNalog", "txtImeNalog"});
  QWidget* pregled = asker("frmNalPregled", {"txtVidNalog", "txtImeNalog"});
  firma().caller(Caller::Priem) = 99;
  firma().caller(Caller::Nalog) = 1;
  firma().caller(Caller::NalPregled) = 1;
  pickRow(list("frmVidNalog1"), 0);
  EXPECT_EQ(value(viddok, "txtVidNalog"), "TF");
  EXPECT_EQ(value(viddok, "txtImeNalog"), "");
  EXPECT_EQ(value(nalog, "txtImeNalog"), "Fakturi");
  EXPECT_EQ(value(pregled, "txtImeNalog"), "Fakturi");
  for (Caller c : {Caller::Priem, Caller::Nalog, Caller::NalPregled}) EXPECT_EQ(firma().caller(c), 0);

  // Shown from the entry window with no code set: the pick closes the list only.
  EntryWindow* w = entry("frmVidNalog");
  click(w, "cmdIzlez");
  click(w, "cmdVidi");
  ListWindow* l = dynamic_cast<ListWindow*>(dx::findWindow("frmVidNalog1"));
  ASSERT_NE(l, nullptr);
  pickRow(l, 0);
  EXPECT_EQ(dx::findWindow("frmVidNalog1"), nullptr);
  EXPECT_NE(dx::findWindow("frmVidNalog"), nullptr);
}

}  // namespace vidnalog_test
