// The article list window: its orders, filters and prompts, the reports
// with their parameters, and the pick with its answer table.
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>

#include "articles_fixture.h"
#include "codelists/core/articles.h"
#include "codelists/ui/frmartikal1.h"
#include "common/core/paths.h"

using dx::Caller;
using dx::firma;
using dx::codelists::FrmArtikal1;

namespace artikal_list_test {

class ArtikalListTest : public articles_test::ArticlesTest {
 protected:
  void SetUp() override {
    ArticlesTest::SetUp();
    addArticle("A1", "Mleko", 1);
    addArticle("B2", "mlekarnica", 2);
    addArticle("C3", "Leb", 2);
    addArticle("D4", "50% popust", 3);
    addArticle("E5", "a_b", 10);
    addArticle("F6", "axb", 10);
    addArticle("10", "Kafe", 998);
    addArticle("9", "It's", 5);
  }
  // Opens the list; `letters` answers its opening prompt (nullopt: Cancel).
  FrmArtikal1* openList(std::optional<QString> letters = std::nullopt) {
    msgs.inputs = {letters};
    return show<FrmArtikal1>("frmArtikal1");
  }
  static QStringList keys(FrmArtikal1* l) {
    QStringList out;
    for (int i = 0; i < l->model()->rowCount(); ++i) out << l->model()->data(l->model()->index(i, 0)).toString();
    return out;
  }
  QStringList prompts() const { return QStringList(msgs.prompts.begin(), msgs.prompts.end()); }
  static void option(FrmArtikal1* l, const char* name) { l->findChild<QRadioButton*>(name)->click(); }
  static QVariant naslov(const QString& column) {
    return dx::scalar(dx::bazaNaslov(), QString("SELECT %1 FROM Naslov").arg(column));
  }
};

TEST_F(ArtikalListTest, OpensOnStartingLettersOfTheDescription) {
  FrmArtikal1* l = openList(QString("MLE"));
  EXPECT_EQ(l->windowTitle(), "Pregled na artikli");
  EXPECT_EQ(prompts(), QStringList{"Vnesi pocetni bukvi od opisot na artiklot:"});
  EXPECT_EQ(msgs.shown.size(), 0u);
  EXPECT_TRUE(l->findChild<QRadioButton*>("optIme")->isChecked());
  EXPECT_TRUE(l->findChild<QRadioButton*>("optPocBuk")->isChecked());
  EXPECT_EQ(keys(l), (QStringList{"B2", "A1"}));  // by description, without regard to case
  // Shown again while open: brought forward, nothing asked.
  msgs.prompts.clear();
  EXPECT_EQ(dx::showWindow("frmArtikal1"), l);
  EXPECT_TRUE(msgs.prompts.empty());
  EXPECT_EQ(l->model()->headerData(2, Qt::Horizontal).toString(), dx::cyr::toDisplay("prod.cena "));
  EXPECT_EQ(l->model()->data(l->model()->index(0, 2)).toString(), "0.00");
}

TEST_F(ArtikalListTest, OrdersFiltersAndPrompts) {
  struct Case {
    const char* name;
    const char* order;   // option clicked first (no prompt for "site")
    const char* filter;  // option clicked then
    std::vector<std::optional<QString>> answers;
    QStringList prompts;
    QStringList shown;
  };
  const QStringList all = {"10", "9", "A1", "B2", "C3", "D4", "E5", "F6"};
  const Case cases[] = {
      {"all by key", "optSifra", "optSite", {}, {}, all},
      {"letters as text: % and _ are no patterns", "optSifra", "optPocBuk", {QString("50%")},
       {"Vnesi pocetni bukvi od opisot na artiklot:"}, {"D4"}},
      {"underscore", "optSifra", "optPocBuk", {QString("a_")}, {"Vnesi pocetni bukvi od opisot na artiklot:"}, {"E5"}},
      {"a quote", "optSifra", "optPocBuk", {QString("it'")}, {"Vnesi pocetni bukvi od opisot na artiklot:"}, {"9"}},
      {"empty letters list all", "optSifra", "optPocBuk", {QString()}, {"Vnesi pocetni bukvi od opisot na artiklot:"}, all},
      {"one group by key", "optSifra", "optGrupa", {QString("2")}, {"Vnesi Sifra na grupa na artikli:"}, {"B2", "C3"}},
      {"one group by description", "optIme", "optGrupa", {QString("2")}, {"Vnesi Sifra na grupata na artikli:"},
       {"C3", "B2"}},
      {"group 0 lists all", "optSifra", "optGrupa", {QString("0")}, {"Vnesi Sifra na grupa na artikli:"}, all},
      {"range by key", "optSifra", "optOdDo", {QString("2"), QString("10")},
       {"Vnesi Sifra na pocetnata grupa na artikli: ", "Vnesi Sifra na zavrsnata grupa na artikli: "},
       {"9", "B2", "C3", "D4", "E5", "F6"}},
      {"range by description", "optIme", "optOdDo", {QString("998"), QString("2000")},
       {"Vnesi Sifra na pocetnata grupa na artkli:", "Vnesi Sifra na zavrsnata grupa na artkli:"}, {"10"}},
      {"range from 0 lists all", "optSifra", "optOdDo", {QString("0"), QString("3")},
       {"Vnesi Sifra na pocetnata grupa na artikli: ", "Vnesi Sifra na zavrsnata grupa na artikli: "}, all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrmArtikal1* l = openList(QString());
    msgs.inputs = {std::nullopt};
    option(l, c.order);
    option(l, "optSite");
    msgs.prompts.clear();
    msgs.inputs.assign(c.answers.begin(), c.answers.end());
    option(l, c.filter);
    EXPECT_EQ(prompts(), c.prompts);
    EXPECT_EQ(keys(l), c.shown);
    dx::closeAllWindows();
  }
}

TEST_F(ArtikalListTest, AGroupOutOfRangeKeepsTheList) {
  FrmArtikal1* l = openList(QString("mle"));
  const QStringList before = keys(l);
  for (const char* typed : {"999", "-1", "1000", "x", ""}) {
    SCOPED_TRACE(typed);
    msgs.inputs = {QString(typed)};
    l->findChild<QRadioButton*>("optGrupa")->setChecked(false);
    option(l, "optGrupa");
    EXPECT_EQ(keys(l), before);
    msgs.inputs = {QString(typed), QString("5")};
    option(l, "optOdDo");
    EXPECT_EQ(keys(l), before);
  }
  EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(ArtikalListTest, ReportsSelectAsTheListAndEachPrintsOnce) {
  struct Case {
    const char* name;
    const char* order;
    const char* filter;
    std::vector<std::optional<QString>> answers;
    QString tekst1;
    double broj1, broj2;
    QString formula;
    QStringList printed;  // first column of the report rows
  };
  const Case cases[] = {
      {"all by key", "optSifra", "optSite", {}, " ", 1, 0, "", {"10", "9", "A1", "B2", "C3", "D4", "E5", "F6"}},
      {"letters by description", "optIme", "optPocBuk", {QString("mle")}, "mle*", 2, 0,
       "left({Dartikal.artOpis}, 3) = left({Naslov.Tekst1}, 3)", {"B2", "A1"}},
      {"letters with a pattern sign, by key", "optSifra", "optPocBuk", {QString("a_")}, "a_*", 1, 0,
       "left({Dartikal.artOpis}, 2) = left({Naslov.Tekst1}, 2)", {"E5"}},
      {"a quote stays text", "optSifra", "optPocBuk", {QString("It'")}, "It'*", 1, 0,
       "left({Dartikal.artOpis}, 3) = left({Naslov.Tekst1}, 3)", {"9"}},
      {"group 0 prints group 0", "optSifra", "optGrupa", {QString("0")}, " ", 0, 0,
       "{Dartikal.artGrupa} = {Naslov.Broj1}", {}},
      {"group 1000 as typed", "optSifra", "optGrupa", {QString("1000")}, " ", 1000, 0,
       "{Dartikal.artGrupa} = {Naslov.Broj1}", {}},
      {"range", "optIme", "optOdDo", {QString("2"), QString("3")}, " ", 2, 3,
       "{Dartikal.artGrupa} >= {Naslov.Broj1} and {Dartikal.artGrupa} <= {Naslov.Broj2}", {"D4", "C3", "B2"}},
  };
  const auto& reports = dx::codelists::artikalReports();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrmArtikal1* l = openList(QString());
    msgs.inputs = {std::nullopt};
    option(l, c.order);
    option(l, "optSite");
    msgs.inputs.assign(c.answers.begin(), c.answers.end());
    if (QString(c.filter) != "optSite") option(l, c.filter);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(reports[i].caption);
      runs.clear();
      auto* b = l->findChild<QPushButton*>(reports[i].button);
      b->click();
      ASSERT_EQ(runs.size(), 1u) << msgs.lastText().toStdString();
      const dx::report::ReportRun& r = runs[0];
      EXPECT_EQ(r.templateFile, reports[i].templateFile);
      EXPECT_EQ(r.selectionFormula, c.formula);
      EXPECT_EQ(r.sortFields[0], QString(c.order) == "optSifra" ? QString("+{Dartikal.artKluc}")
                                                                : QString(reports[i].descriptionSort));
      EXPECT_EQ(r.dataFiles[0], firma().PatekaFirma);
      EXPECT_EQ(r.dataFiles[reports[i].companyThreeTimes ? 3 : 1], dx::report::parameterData());
      EXPECT_EQ(naslov("Tekst1").toString(), c.tekst1);
      EXPECT_EQ(naslov("Broj1").toDouble(), c.broj1);
      EXPECT_EQ(naslov("Broj2").toDouble(), c.broj2);
      QStringList printed;
      for (const QStringList& row : r.rows()) printed << row.value(0);
      EXPECT_EQ(printed, c.printed);
      // Once per opening.
      EXPECT_FALSE(b->isEnabled());
      b->click();
      EXPECT_EQ(runs.size(), 1u);
    }
    dx::closeAllWindows();
  }
}

// The rows of the article list's answers: caller code, value, window, key box,
// description control, focus ("" none).
struct Expected {
  Caller caller;
  int value;
  const char* window;
  const char* key;
  const char* name;
  const char* focus;
};
const Expected kRows[] = {
    {Caller::Nivelacija, 1, "frmNivelacija", "txtArtikal", "txtImeArtikal", "txtKolicina"},
    {Caller::FakturaMag, 1, "frmFakturaMag", "txtArtikal", "txtImeArtikal", "txtPaketi"},
    {Caller::PriemMag, 1, "frmPriemMag", "txtArtikal", "txtImeArtikal", "txtKolicina"},
    {Caller::Proizvodstvo, 1, "frmNormativi", "txtGotProizvod", "txtImeGotov", ""},
    {Caller::Proizvodstvo, 2, "frmNormativi", "txtSurovina", "txtImeSurovina", "txtKolicina"},
    {Caller::Proizvodstvo, 11, "frmUgoNormativi", "txtGotProizvod", "txtImeGotov", ""},
    {Caller::Proizvodstvo, 12, "frmUgoNormativi", "txtSurovina", "txtImeSurovina", "txtKolicina"},
    {Caller::Proizvodstvo, 21, "frmNormatPregl", "txtSifGP", "txtImeGP", ""},
    {Caller::Proizvodstvo, 22, "frmUgoNormatPregl", "txtSifGP", "txtImeGP", ""},
    {Caller::Proizvodstvo, 55, "frmTrebuvanje", "txtArtikal", "txtImeArtikal", "txtKolicina"},
    {Caller::Proizvodstvo, 56, "frmPrenosnica", "txtArtikal", "txtImeArtikal", "txtKolicina"},
    {Caller::Proizvodstvo, 57, "frmProizvodstvo", "txtArtikal", "txtImeArtikal", "txtKolicina"},
    {Caller::Proizvodstvo, 58, "frmPrenMP", "txtArtikal", "txtImeArtikal", "txtKolicina"},
    {Caller::Proizvodstvo, 91, "frmRabNalozi", "txtArtikal", "txtImeArtikal", ""},
    {Caller::Izvestaj, 8, "frmMatKarticaProd", "txtArtikal", "lblImeArtikal", "txtMagacin"},
    {Caller::Izvestaj, 9, "frmUgoKartica", "txtArtikal", "lblImeArtikal", "txtMagacin"},
    {Caller::Izvestaj, 10, "frmMatKarticaKons", "txtArtikal", "lblImeArtikal", "txtMagacin"},
    {Caller::Izvestaj, 11, "frmMatKartica", "txtArtikal", "lblImeArtikal", "txtMagacin"},
    {Caller::Izvestaj, 12, "frmMatMETG", "txtArtikal", "lblImeArtikal", "txtMagacin"},
    {Caller::Izvestaj, 100, "frmProdArtikal", "txtArtikal", "lblArtikal", ""},
    {Caller::Faktura, 1, "frmFaktMat", "txtArtikal", "txtImeArtikal", "txtPaketi"},
    {Caller::Faktura, 2, "frmUgoProdazba", "txtArtikal", "txtImeArtikal", "txtKolicina"},
    {Caller::Izvestaj, 103, "frmKartMETGmag", "txtArtikal", "lblImeArtikal", ""},
    {Caller::Izvestaj, 104, "frmKartProdazba", "txtArtikal", "lblImeArtikal", ""},
    {Caller::Izvestaj, 105, "frmKartProdMat", "txtArtikal", "lblImeArtikal", ""},
    {Caller::Priem, 1, "frmPriemMat", "txtArtikal", "txtImeArtikal", "txtKolicina"},
    {Caller::Priem, 2, "frmUgoPriem", "txtArtikal", "txtImeArtikal", "txtKolicina"},
    {Caller::PriemProd, 1, "frmPriemProd", "txtArtikal", "txtImeArtikal", ""},
    {Caller::Opsto, 150, "frmCenKupuvac", "txtArtikal", "lblArtikal", "txtCenaFaktura"},
    {Caller::Proizvodstvo, 59, "frmProizvSecenje", "txtArtikal", "txtImeArtikal", "txtKolicina"},
};

TEST_F(ArtikalListTest, EachCallerOfTheTableGetsTheArticle) {
  const dx::AnswerTable table = dx::codelists::artikalAnswers();
  ASSERT_GE(table.entries.size(), std::size(kRows));
  for (size_t i = 0; i < std::size(kRows); ++i) {
    const Expected& x = kRows[i];
    SCOPED_TRACE(x.window);
    const dx::PickAnswer& e = table.entries[i];
    EXPECT_EQ(e.caller, x.caller);
    EXPECT_EQ(e.value, x.value);
    EXPECT_EQ(e.window, x.window);
    EXPECT_EQ(e.focus, x.focus);

    QStringList controls{x.key, x.name};
    if (*x.focus) controls << x.focus;
    QWidget* w = asker(x.window, controls);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    msgs.inputs = {QString("mle")};
    auto* l = dynamic_cast<FrmArtikal1*>(dx::requestPick(x.caller, static_cast<std::uint8_t>(x.value), "frmArtikal1", w));
    ASSERT_NE(l, nullptr);
    l->grid()->setCurrentIndex(l->model()->index(1, 0));
    QTest::keyClick(l->grid(), Qt::Key_Return);
    EXPECT_EQ(dx::findWindow("frmArtikal1"), nullptr);
    EXPECT_EQ(value(w, x.key), "A1");
    EXPECT_EQ(value(w, x.name), "Mleko");
    EXPECT_EQ(firma().caller(x.caller), 0);
    if (*x.focus) {
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
      EXPECT_TRUE(focused(w, x.focus));
    }
    dx::closeAllWindows();
  }
}

TEST_F(ArtikalListTest, SeveralWaitingCallersAClosedAskerAndUnansweredCodes) {
  // Two codes left set: both windows get the article, the focus ends in the later row's.
  QWidget* faktura = asker("frmFaktMat", {"txtArtikal", "txtImeArtikal", "txtPaketi"});
  QWidget* priem = asker("frmPriemMat", {"txtArtikal", "txtImeArtikal", "txtKolicina"});
  firma().caller(Caller::Faktura) = 1;
  firma().caller(Caller::Priem) = 1;
  FrmArtikal1* l = openList(QString("leb"));
  QTest::mouseDClick(l->grid()->viewport(), Qt::LeftButton, {}, l->grid()->visualRect(l->model()->index(0, 0)).center());
  EXPECT_EQ(value(faktura, "txtArtikal"), "C3");
  EXPECT_EQ(value(priem, "txtArtikal"), "C3");
  EXPECT_EQ(firma().caller(Caller::Faktura), 0);
  EXPECT_EQ(firma().caller(Caller::Priem), 0);
  EXPECT_TRUE(QTest::qWaitForWindowActive(priem));
  EXPECT_TRUE(focused(priem, "txtKolicina"));

  // An asker closed since it asked gets nothing; its request ends.
  QWidget* gone = asker("frmNivelacija", {"txtArtikal", "txtImeArtikal", "txtKolicina"});
  msgs.inputs = {QString()};
  dx::requestPick(Caller::Nivelacija, 1, "frmArtikal1", gone);
  dx::closeWindow(gone);
  QApplication::processEvents();
  l = dynamic_cast<FrmArtikal1*>(dx::findWindow("frmArtikal1"));
  ASSERT_NE(l, nullptr);
  l->pick();
  EXPECT_EQ(firma().caller(Caller::Nivelacija), 0);

  // Codes no row answers: the pick only closes the list.
  for (const dx::codelists::UnansweredCaller& u : dx::codelists::artikalUnanswered()) {
    SCOPED_TRACE(u.window.toStdString());
    QWidget* w = asker(u.window, {"txtArtikal", "txtImeArtikal", "lblArtikal"});
    firma().caller(u.caller) = u.value;
    l = openList(QString());
    l->pick();
    EXPECT_EQ(dx::findWindow("frmArtikal1"), nullptr);
    EXPECT_EQ(firma().caller(u.caller), u.value);
    EXPECT_EQ(value(w, "txtArtikal"), "");
    firma().caller(u.caller) = 0;
    dx::closeWindow(w);
  }

  // An empty list writes nothing and keeps the code.
  firma().caller(Caller::Priem) = 1;
  l = openList(QString("zzz"));
  EXPECT_EQ(l->model()->rowCount(), 0);
  l->pick();
  EXPECT_EQ(firma().caller(Caller::Priem), 1);
  EXPECT_EQ(value(priem, "txtArtikal"), "C3");
}

// The outlet semi-products set the transfer's value 58: the pick reaches the
// window that asked, and never a window that did not.
TEST_F(ArtikalListTest, ASharedCodeReachesTheWindowThatAsked) {
  QWidget* transfer = asker("frmPrenMP", {"txtArtikal", "txtImeArtikal", "txtKolicina"});
  QWidget* semi = asker("frmUgoPoluProizvod", {"txtArtikal", "txtImeArtikal", "txtKolicina"});
  msgs.inputs = {QString("kafe")};
  auto* l = dynamic_cast<FrmArtikal1*>(dx::requestPick(Caller::Proizvodstvo, 58, "frmArtikal1", semi));
  ASSERT_NE(l, nullptr);
  l->pick();
  EXPECT_EQ(value(semi, "txtArtikal"), "10");
  EXPECT_EQ(value(semi, "txtImeArtikal"), "Kafe");
  EXPECT_EQ(value(transfer, "txtArtikal"), "");
  EXPECT_EQ(firma().caller(Caller::Proizvodstvo), 0);

  msgs.inputs = {QString("kafe")};
  l = dynamic_cast<FrmArtikal1*>(dx::requestPick(Caller::Proizvodstvo, 58, "frmArtikal1", transfer));
  l->pick();
  EXPECT_EQ(value(transfer, "txtArtikal"), "10");
  EXPECT_TRUE(QTest::qWaitForWindowActive(transfer));
  EXPECT_TRUE(focused(transfer, "txtKolicina"));
}

}  // namespace artikal_list_test
