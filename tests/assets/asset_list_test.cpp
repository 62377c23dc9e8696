// The list of the assets: each order, each selection with its bound answer
// (quotes and wildcards match themselves), the two reports with their sort
// field, selection and heading, and the pick into the asset card only.
#include <QRadioButton>

#include "assets/core/asset_list.h"
#include "assets/core/codelists.h"
#include "assets/ui/assets_windows.h"
#include "codelists_fixture.h"

using dx::Caller;
using dx::firma;
using dx::codelist::ListWindow;

namespace asset_list_test {

class AssetListTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::assets::registerAssetsWindows();
    firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(dx::assets::kRightsField)] = 1;
    struct A {
      int code;
      const char* name;
      const char* status;
      const char* konto;
      const char* nomen;
      int unit;
    };
    for (const A& a : {A{1, "Zgrada", "1", "020", "1.1", 2}, A{2, "Kombi", "2", "0291", "2'0", 1},
                       A{3, "Avtomobil", "1", "02", "2'0", 3}, A{4, "Server", "1", "02%", "3", 1},
                       A{5, "Bager", "3", "12", "3", 2}})
      sql("INSERT INTO dOsnSr (osnKluc, osnNaziv, osnStatus, osnKonto, osnNomen, osnDelEdinica) VALUES (?, ?, ?, ?, ?, ?)",
          {a.code, a.name, a.status, a.konto, a.nomen, a.unit});
  }
  static void option(ListWindow* l, const char* name) {
    auto* o = l->findChild<QRadioButton*>(name);
    ASSERT_NE(o, nullptr) << name;
    o->click();
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
  }
};

TEST_F(AssetListTest, OrdersAndSelectionsWithTheirReports) {
  ListWindow* l = list(dx::assets::kAssetListWindow);
  EXPECT_EQ(l->windowTitle(), "Pregled na Osnovni Sredstva");
  EXPECT_EQ(gridColumn(l), (QStringList{"1", "2", "3", "4", "5"}));
  // Printed at once: every asset, by code, "site osnovni sredstva".
  click(l, "cmdPoKonto");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].sortFields[0], "+{dOsnSr.osnKluc}");
  EXPECT_TRUE(runs[0].selectionFormula.isEmpty());
  EXPECT_EQ(runs[0].rows().size(), 5u);

  option(l, "optIme");
  EXPECT_EQ(gridColumn(l), (QStringList{"3", "5", "2", "4", "1"}));
  option(l, "optAktivni");
  EXPECT_EQ(gridColumn(l), (QStringList{"3", "4", "1"}));
  click(l, "cmdPoDelEdinica");
  EXPECT_EQ(runs.back().sortFields[0], "+{dOsnSr.osnNaziv}");
  EXPECT_EQ(runs.back().selectionFormula, "{dOsnSr.osnStatus}='1'");
  EXPECT_EQ(runs.back().rows().size(), 3u);

  struct Case {
    const char* filter;
    const char* answer;
    QStringList codes;
    const char* formula;
    const char* heading;
  };
  option(l, "optSifra");
  const Case cases[] = {
      {"optDelEdinica", "2", {"1", "5"}, "{dOsnSr.osnDelEdinica}=2",
       "samo osnovnite sredstva smesteni vo delovnata edinica: 2"},
      {"optDelEdinica", "0", {"1", "2", "3", "4", "5"}, "", "samo osnovnite sredstva smesteni vo delovnata edinica: 0"},
      {"optKonto", "02", {"1", "2", "3", "4"}, "{dOsnSr.osnKonto} like '02*'", "samo osnovnite sredstva vo konto: 02"},
      {"optKonto", "02%", {"4"}, "{dOsnSr.osnKonto} like '02%*'", "samo osnovnite sredstva vo konto: 02%"},
      {"optKonto", "", {"1", "2", "3", "4", "5"}, "", "samo osnovnite sredstva vo konto: "},
      {"optNomen", "2'0", {"2", "3"}, "{dOsnSr.osnNomen}='2''0'", "samo osnovnite sredstva vo nomenklatura: 2'0"},
      {"optNomen", "2", {}, "{dOsnSr.osnNomen}='2'", "samo osnovnite sredstva vo nomenklatura: 2"},
  };
  for (const Case& c : cases) {
    msgs.inputs = {QString(c.answer)};
    auto* o = l->findChild<QRadioButton*>(c.filter);
    if (o->isChecked()) click(l, "cmdPrikazi");
    else option(l, c.filter);
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
    EXPECT_EQ(gridColumn(l), c.codes) << c.filter << " " << c.answer;
    click(l, "cmdPoKonto");
    EXPECT_EQ(runs.back().selectionFormula, c.formula) << c.filter << " " << c.answer;
    QSqlQuery q = dx::exec(dx::bazaNaslov(), "SELECT Tekst1 FROM Naslov");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), c.heading);
  }
}

TEST_F(AssetListTest, APickAnswersOnlyTheCard) {
  QWidget* card = asker("frmOsnFinan", {"txtOsnSr", "txtIme", "txtVidPromena"});
  auto* pick = static_cast<ListWindow*>(dx::requestPick(Caller::OsnSr, 3, dx::assets::kAssetListWindow, card));
  ASSERT_NE(pick, nullptr);
  pickRow(pick, 1);
  EXPECT_EQ(value(card, "txtOsnSr"), "2");
  EXPECT_EQ(value(card, "txtIme"), "Kombi");
  EXPECT_EQ(firma().caller(Caller::OsnSr), 0);
  // Opened for browsing, a pick writes nothing.
  ListWindow* l = list(dx::assets::kAssetListWindow);
  pickRow(l, 3);
  EXPECT_EQ(value(card, "txtOsnSr"), "2");
  delete card;
}

}  // namespace asset_list_test
