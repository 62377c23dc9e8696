// The balance kinds: entry window, list window, answers, print.
#include <QRadioButton>
#include <QTableView>

#include "codelists_fixture.h"

using dx::Caller;
using dx::firma;
using dx::codelist::EntryWindow;
using dx::codelist::ListWindow;

namespace vidbilans_test {

class VidBilansTest : public codelists_test::CodeListsTest {};

TEST_F(VidBilansTest, EntryWindowKeepsNameAndHeadings) {
  sql("INSERT INTO dVidBilans (vblKluc, vblOpis, vblKolona1, vblKolona2, vblKolona3) VALUES (1, 'Bilans na sostojba', 'Tekovna', 'Prethodna', '')");
  EntryWindow* w = entry("frmVidBilans");
  EXPECT_EQ(w->windowTitle(), "Vidovi Bilansi");
  QTest::keyClicks(w->textBox("vblKluc"), "150");
  QTest::keyClick(w->textBox("vblKluc"), Qt::Key_Return);
  for (const char* col : {"vblOpis", "vblKolona1", "vblKolona2", "vblKolona3"}) {
    EXPECT_TRUE(w->textBox(col)->hasFocus()) << col;
    QTest::keyClicks(w->textBox(col), QString("%1 tekst za kolonata").arg(col));  // cut to the box
    QTest::keyClick(w->textBox(col), Qt::Key_Return);
  }
  EXPECT_TRUE(w->button("cmdSnimi")->hasFocus());
  click(w, "cmdSnimi");
  EXPECT_EQ(column("SELECT vblKluc || '|' || vblOpis || '|' || vblKolona1 || '|' || vblKolona3 FROM dVidBilans "
                   "WHERE vblKluc = 150"),
            QStringList{"150|vblOpis tekst za kolonata|vblKolona1|vblKolona3"});
  // A changed code is not written; the name and headings are.
  setBox(w, "vblKluc", "2");
  setBox(w, "vblKolona1", "Nova");
  click(w, "cmdSnimi");
  EXPECT_EQ(column("SELECT vblKluc FROM dVidBilans ORDER BY vblKluc"), (QStringList{"1", "150"}));
  EXPECT_EQ(column("SELECT vblKolona1 FROM dVidBilans WHERE vblKluc = 150"), QStringList{"Nova"});
  // The search takes 1 to 98 only.
  msgs.clear();
  for (const char* answer : {"150", "99", "0"}) {
    msgs.inputs = {QString(answer)};
    click(w, "cmdBaraj");
  }
  EXPECT_TRUE(msgs.shown.empty());
  msgs.inputs = {QString("1")};
  click(w, "cmdBaraj");
  EXPECT_EQ(box(w, "vblOpis"), "Bilans na sostojba");
  msgs.inputs = {QString("2")};
  click(w, "cmdBaraj");
  EXPECT_EQ(msgs.texts(), QStringList{"Takov vid na bilans ne e vnesen !!!"});
  EXPECT_EQ(box(w, "vblOpis"), "Bilans na sostojba");
  // A duplicate code in add mode.
  click(w, "cmdNov");
  setBox(w, "vblKluc", "1");
  msgs.clear();
  w->textBox("vblOpis")->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Toj VID BILANS e veke VNESEN !!!");
  EXPECT_EQ(msgs.shown[0].title, "DUPLI VID BILANS !!!");
}

TEST_F(VidBilansTest, ListPrintAndAnswers) {
  sql("INSERT INTO dVidBilans (vblKluc, vblOpis) VALUES (2, 'Uspeh'), (1, 'Bilans'), (100, 'Menadzerski')");
  ListWindow* l = list("frmVidBilansi1");
  EXPECT_EQ(gridColumn(l), (QStringList{"1", "2", "100"}));
  EXPECT_EQ(l->model()->headerData(2, Qt::Horizontal).toString(), dx::cyr::toDisplay("kolona 1"));
  msgs.inputs = {QString()};
  l->findChild<QRadioButton*>("optPocBuk")->click();
  EXPECT_EQ(msgs.prompts.back(), "Vnesi pocetni bukvi od imeto na vidot na bilansot:");
  EXPECT_EQ(gridColumn(l).size(), 3);
  runs.clear();
  click(l, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "j:\\Sifrarnici\\crVidBilans.rpt");
  EXPECT_EQ(runs[0].sortFields[0], "+{dVidBilans.vblKluc}");
  EXPECT_EQ(runs[0].selectionFormula, "{dVidBilans.vblOpis} like'*'");  // every kind with a name
  EXPECT_EQ(runs[0].rows().size(), 3u);

  struct Case {
    int code;
    const char* window;
    const char* box;
    const char* name;
    QString focus;
  };
  for (const Case& c : {Case{80, "frmPSdefBilansi", "txtBilans", "lblBilans", ""},
                        Case{81, "frmPSbilansi", "txtVidBilans", "txtImeNalog", ""},
                        Case{82, "frmMISpoMesec", "txtVidBilans", "txtImeNalog", "txtDatPoc"}}) {
    SCOPED_TRACE(c.code);
    QWidget* asking = asker(c.window, {c.box, c.name, "txtDatPoc", "txtOther"});
    asking->findChild<QWidget*>("txtOther")->setFocus();
    firma().caller(Caller::Opsto) = static_cast<std::uint8_t>(c.code);
    pickRow(list("frmVidBilansi1"), 2);
    EXPECT_EQ(value(asking, c.box), "100");
    EXPECT_EQ(value(asking, c.name), "Menadzerski");
    EXPECT_EQ(firma().caller(Caller::Opsto), 0);
    if (!c.focus.isEmpty()) {
      EXPECT_TRUE(QTest::qWaitForWindowActive(asking));
      EXPECT_TRUE(focused(asking, c.focus));
    }
    dx::closeAllWindows();
  }
}

}  // namespace vidbilans_test
