// The article entry window: opening, checks and messages, typed numbers,
// rights, duplicate tests, the tariff and group look-ups, delete and the
// hand-back to the document windows on exit.
#include <QPushButton>

#include "articles_fixture.h"
#include "codelists/core/articles.h"

using dx::Caller;
using dx::firma;
using dx::codelist::EntryWindow;
using dx::codelist::ListWindow;

namespace artikal_test {

class ArtikalTest : public articles_test::ArticlesTest {
 protected:
  EntryWindow* open() { return entry("frmArtikal"); }
  // A new article that passes the checks.
  static void typeArticle(EntryWindow* w, const QString& key, const QString& opis) {
    setBox(w, "artKluc", key);
    setBox(w, "artOpis", opis);
  }
  static QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(name); }
  static QString row(const QString& key) {
    return dxtest::rows(dx::bazaFirma(),
                        QString("SELECT artKluc, artOpis, artOpis1, artTarifa, artGrupa, artEdm, artBarKod, artNabavna, "
                                "artProdCena1, artProdCena2, artProdCena3, artGramaza, artParcinja, artMinZaliha, "
                                "artOptZaliha, artMaxZaliha, '[' || artCarTarifa || ']', '[' || artKatBroj || ']', "
                                "'[' || artGravilent || ']' FROM dArtikal WHERE artKluc = '%1'")
                            .arg(key))
        .value(0);
  }
};

TEST_F(ArtikalTest, OpensReadyForANewArticle) {
  addArticle("A1", "Mleko", 5, 2, 10);
  EntryWindow* w = open();
  EXPECT_EQ(w->windowTitle(), "Artikli");
  EXPECT_TRUE(w->logic().addMode());
  const std::pair<const char*, const char*> boxes[] = {
      {"artKluc", ""},       {"artOpis", ""},     {"artTarifa", "1"},   {"danProcent", "0"},  {"danOpis", ""},
      {"artEdm", "kom"},     {"artGrupa", "1"},   {"gruOpis", ""},      {"artBarKod", "0"},   {"artNabavna", "0"},
      {"artProdCena1", "0"}, {"artGramaza", "0"}, {"artParcinja", "0"}, {"artMaxZaliha", "0"}, {"artGravilent", ""}};
  for (auto [column, shown] : boxes) EXPECT_EQ(box(w, column), shown) << column;
  for (const char* b : {"cmdPrv", "cmdPrethoden", "cmdNareden", "cmdPosleden", "cmdNova", "cmdBrisi", "cmdPregled"})
    EXPECT_FALSE(button(w, b)->isEnabled()) << b;
  EXPECT_TRUE(button(w, "cmdPisi")->isEnabled());
  EXPECT_EQ(dx::cyr::caption(button(w, "cmdIzlez")), "Otka`i se");
  EXPECT_TRUE(w->textBox("artKluc")->hasFocus());
}

TEST_F(ArtikalTest, SavesANewArticleAsTyped) {
  addTariff(2, "Povlastena", 5);
  addGroup(3, "Mle~ni");
  EntryWindow* w = open();
  enter(w, "artKluc");
  QTest::keyClicks(w->textBox("artKluc"), "ab1");
  enter(w, "artOpis");
  EXPECT_EQ(box(w, "artKluc"), "AB1");  // upper-cased when it was left
  QTest::keyClicks(w->textBox("artOpis"), "{e}er Fri`ider");
  enter(w, "artOpis1");
  // The Cyrillic description offered, in Latin letters.
  EXPECT_EQ(box(w, "artOpis1"), QString::fromUtf8("šeḱer Frižider"));
  setBox(w, "artTarifa", "2");
  enter(w, "artTarifa");
  enter(w, "artEdm");
  EXPECT_EQ(box(w, "danProcent"), "5");
  EXPECT_EQ(box(w, "danOpis"), "Povlastena");
  setBox(w, "artGrupa", "3");
  enter(w, "artGrupa");
  enter(w, "artNabavna");
  EXPECT_EQ(box(w, "gruOpis"), "Mle~ni");
  QTest::keyClicks(w->textBox("artNabavna"), "7,25x");  // the comma becomes a point, the letter is refused
  EXPECT_EQ(box(w, "artNabavna"), "7.25");
  setBox(w, "artProdCena1", "12.5");
  setBox(w, "artProdCena2", "1,234.5");
  setBox(w, "artBarKod", "");
  setBox(w, "artGramaza", "250");
  click(w, "cmdPisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();
  // The barcode takes the key; the first empty of the four codes gets three blanks.
  EXPECT_EQ(row("AB1"), QString::fromUtf8("AB1|{e}er Fri`ider|šeḱer Frižider|2|3|kom|AB1|72500|125000|12345000|0|250|0|0|0|0|[   ]|[]|[]"));
  EXPECT_EQ(w->logic().state(), dx::codelist::State::Browse);
  EXPECT_FALSE(w->logic().addMode());
  EXPECT_EQ(box(w, "artKluc"), "AB1");
}

TEST_F(ArtikalTest, ChecksBeforeSavingInTheirOrder) {
  struct Case {
    const char* name;
    QString key, opis, tarifa, grupa, barkod;
    QStringList messages;
    QStringList titles;
    const char* focus;
  };
  const QString k = "Molam vnesete SIFRA na artiklor", o = "Molam vnesete OPIS na artiklot",
                t = "Molam vnesete TARIFA za DDV", g = "Molam vnesete GRUPA na artiklot",
                b = "Molam vnesete BARKOD na artiklot";
  // Tariff 1 and group 1 exist, so that leaving their boxes asks no list.
  addTariff(1, "Op{ta", 18);
  addGroup(1, "Razno");
  const Case cases[] = {
      {"no key", "", "Mleko", "1", "1", "0", {k}, {"NEPRAVILNA SIFRA !!!"}, "txtKluc"},
      {"no description", "A1", "", "1", "1", "0", {o}, {"NEPRAVILNO IME !!!"}, "txtIme1"},
      {"tariff and group 0", "A1", "Mleko", "0", "0", "0", {t, g},
       {"NEPRAVILNA TARIFA ZA DDV !!!", "NEPRAVILNA GRUPA ARTIKLI !!!"}, "txtGrupa"},
      {"nothing", "", "", "0", "", " ", {k, o, t, g, b},
       {"NEPRAVILNA SIFRA !!!", "NEPRAVILNO IME !!!", "NEPRAVILNA TARIFA ZA DDV !!!", "NEPRAVILNA GRUPA ARTIKLI !!!",
        "NEPRAVILEN BARKOD !!!"},
       "txtBarkod"},
  };
  EntryWindow* w = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setBox(w, "artKluc", c.key);
    setBox(w, "artOpis", c.opis);
    setBox(w, "artTarifa", c.tarifa);
    setBox(w, "artGrupa", c.grupa);
    setBox(w, "artBarKod", c.barkod);
    msgs.clear();
    click(w, "cmdPisi");
    QApplication::processEvents();
    EXPECT_EQ(msgs.texts(), c.messages);
    QStringList titles;
    for (const auto& m : msgs.shown) {
      titles << m.title;
      EXPECT_EQ(m.icon, dx::MsgIcon::Question);
    }
    EXPECT_EQ(titles, c.titles);
    EXPECT_TRUE(w->findChild<QWidget*>(c.focus)->hasFocus());
    EXPECT_TRUE(w->logic().addMode());
    EXPECT_EQ(column("SELECT count(*) FROM dArtikal"), QStringList{"0"});
  }
}

TEST_F(ArtikalTest, TextThatIsNoNumberIsRefusedAndKept) {
  struct Case {
    const char* column;
    const char* typed;
    const char* field;
  };
  const Case cases[] = {
      {"artNabavna", "1.2.3", "Posledna NABAVNA cena"}, {"artProdCena1", "12a", "Belsa Novinta"},
      {"artProdCena3", "1,5", "Arvelo {op"},            {"artGramaza", "x", "Grama`a na 1 par~e"},
      {"artParcinja", "..", "Par~iwa vo 1 paket"},       {"artOptZaliha", "5-", "Akciza na 1 komad"},
      {"artMaxZaliha", "a", "0 - neto cena   1 - ima rabat"}, {"artTarifa", "1a", "Tarifa za DDV"},
      {"artGrupa", "b", "Grupa artikli"},
  };
  addTariff(1, "Op{ta", 18);
  addGroup(1, "Razno");
  EntryWindow* w = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    typeArticle(w, "A1", "Mleko");
    const QString before = box(w, c.column);
    setBox(w, c.column, c.typed);
    msgs.clear();
    click(w, "cmdPisi");
    QApplication::processEvents();
    EXPECT_EQ(msgs.texts(), QStringList{QString("Vnesete broj vo poleto \"%1\" !!!").arg(c.field)});
    EXPECT_EQ(box(w, c.column), c.typed);
    EXPECT_TRUE(w->logic().addMode());
    EXPECT_EQ(column("SELECT count(*) FROM dArtikal"), QStringList{"0"});
    setBox(w, c.column, before);
  }
  // A blank price counts 0.
  setBox(w, "artProdCena2", "");
  click(w, "cmdPisi");
  EXPECT_EQ(column("SELECT artProdCena2 FROM dArtikal"), QStringList{"0"});
}

TEST_F(ArtikalTest, EachWriteNeedsItsLevel) {
  addArticle("A1", "Mleko");
  const QString title = "Kontaktirajte so Orlena";
  struct Case {
    int cenovnik;
    QString addRefused, changeRefused, deleteRefused;
  };
  const Case cases[] = {
      {1, "Nemate dozvola za vnes na novi artikli !!!", "Nemate dozvola za promena na artikli !!!",
       "Nemate dozvola za brisenje artikli !!!"},
      {2, "", "Nemate dozvola za promena na artikli !!!", "Nemate dozvola za brisenje artikli !!!"},
      {3, "", "", "Nemate dozvola za brisenje artikli !!!"},
      {4, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cenovnik);
    setRights(4, c.cenovnik);
    EntryWindow* w = open();
    typeArticle(w, "N" + QString::number(c.cenovnik), "Nov");
    msgs.clear();
    click(w, "cmdPisi");
    EXPECT_EQ(msgs.lastText(), c.addRefused);
    if (!c.addRefused.isEmpty()) EXPECT_EQ(msgs.shown.back().title, title);
    EXPECT_EQ(column(QString("SELECT count(*) FROM dArtikal WHERE artKluc = 'N%1'").arg(c.cenovnik)),
              QStringList{c.addRefused.isEmpty() ? "1" : "0"});
    if (w->logic().addMode()) click(w, "cmdIzlez");  // cancel
    click(w, "cmdPrv");
    setBox(w, "artOpis1", "izmena");
    msgs.clear();
    click(w, "cmdPisi");
    EXPECT_EQ(msgs.lastText(), c.changeRefused);
    EXPECT_EQ(column("SELECT artOpis1 FROM dArtikal WHERE artKluc = 'A1'"),
              QStringList{c.changeRefused.isEmpty() ? "izmena" : "Mleko"});
    sql("UPDATE dArtikal SET artOpis1 = 'Mleko'");
    dx::closeAllWindows();
  }
  // The delete button follows the code-list right, the delete itself the price right.
  const std::tuple<int, int, bool, QString> deletes[] = {
      {3, 4, false, ""}, {4, 3, true, "Nemate dozvola za brisenje artikli !!!"}, {4, 4, true, ""}};
  for (const auto& [sifrarnici, cenovnik, enabled, refusal] : deletes) {
    SCOPED_TRACE(QString("%1/%2").arg(sifrarnici).arg(cenovnik).toStdString());
    setRights(sifrarnici, cenovnik);
    EntryWindow* w = open();
    click(w, "cmdIzlez");
    click(w, "cmdPrv");
    EXPECT_EQ(button(w, "cmdBrisi")->isEnabled(), enabled);
    msgs.clear();
    msgs.answers = {dx::MsgAnswer::Yes};
    if (enabled) click(w, "cmdBrisi");
    if (enabled && refusal.isEmpty()) {
      EXPECT_EQ(msgs.texts(), QStringList{"Dali sakate da go izbrisete prikazaniot artikal ?"});
      EXPECT_EQ(column("SELECT count(*) FROM dArtikal WHERE artKluc = 'A1'"), QStringList{"0"});
    } else {
      EXPECT_EQ(msgs.lastText(), refusal);
      EXPECT_EQ(column("SELECT count(*) FROM dArtikal WHERE artKluc = 'A1'"), QStringList{"1"});
    }
    dx::closeAllWindows();
  }
}

TEST_F(ArtikalTest, DuplicateKeyAndDescriptionOfANewArticle) {
  addArticle("A1", "Mleko");
  EntryWindow* w = open();
  setBox(w, "artKluc", "a1");
  enter(w, "artOpis");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Artikal so TAA SIFRA e veke VNESEN !!!");
  EXPECT_EQ(msgs.shown[0].title, "DUPLA AIFRA NA ARTKAL !!!");
  EXPECT_EQ(msgs.shown[0].icon, dx::MsgIcon::Question);
  EXPECT_EQ(box(w, "artKluc"), "A1");
  EXPECT_TRUE(w->textBox("artKluc")->hasFocus());

  // A free key: the description test runs as well, without regard to case.
  msgs.clear();
  setBox(w, "artKluc", "B2");
  enter(w, "artOpis");
  EXPECT_TRUE(msgs.shown.empty());
  setBox(w, "artOpis", "MLEKO");
  enter(w, "artOpis1");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Artikal so IST OPIS e veke VNESEN !!!");
  EXPECT_EQ(msgs.shown[0].title, "DUPLI OPIS NA ARTKAL !!!");
  EXPECT_TRUE(w->textBox("artOpis")->hasFocus());

  // A stored article is not tested; entering the Latin box copies the description.
  msgs.clear();
  click(w, "cmdIzlez");
  click(w, "cmdPrv");
  setBox(w, "artOpis1", "stara");
  enter(w, "artOpis");
  enter(w, "artOpis1");
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(box(w, "artOpis1"), "Mleko");
}

TEST_F(ArtikalTest, TariffAndGroupLookUps) {
  addTariff(2, "Povlastena", 5);
  addTariff(1, "Op{ta", 18);
  addGroup(3, "Mle~ni");
  EntryWindow* w = open();

  setBox(w, "artTarifa", "");
  enter(w, "artTarifa");
  enter(w, "artEdm");
  EXPECT_EQ(box(w, "artTarifa"), "1");  // an empty box means tariff 1
  EXPECT_EQ(box(w, "danProcent"), "18");

  // An unknown tariff: zeros, and the tariff list asks.
  setBox(w, "artTarifa", "7");
  enter(w, "artTarifa");
  enter(w, "artEdm");
  QApplication::processEvents();
  EXPECT_EQ(box(w, "artTarifa"), "0");
  EXPECT_EQ(box(w, "danProcent"), "0");
  EXPECT_EQ(box(w, "danOpis"), "");
  EXPECT_EQ(firma().caller(Caller::Sifrarnik), 4);
  auto* tariffs = dynamic_cast<ListWindow*>(dx::findWindow("frmTarifa1"));
  ASSERT_NE(tariffs, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(tariffs));
  EXPECT_EQ(gridColumn(tariffs), (QStringList{"1", "2"}));
  pickRow(tariffs, 1);
  EXPECT_EQ(box(w, "artTarifa"), "2");
  EXPECT_EQ(box(w, "danProcent"), "5");
  EXPECT_EQ(box(w, "danOpis"), "Povlastena");
  EXPECT_EQ(firma().caller(Caller::Sifrarnik), 0);
  EXPECT_TRUE(QTest::qWaitForWindowActive(w));
  EXPECT_TRUE(w->textBox("artEdm")->hasFocus());

  // An unknown group keeps its number and asks the group list.
  setBox(w, "artGrupa", "9");
  enter(w, "artGrupa");
  enter(w, "artNabavna");
  QApplication::processEvents();
  EXPECT_EQ(box(w, "artGrupa"), "9");
  EXPECT_EQ(firma().caller(Caller::Sifrarnik), 5);
  auto* groups = dynamic_cast<ListWindow*>(dx::findWindow("frmGrupa1"));
  ASSERT_NE(groups, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(groups));
  pickRow(groups, 0);
  EXPECT_EQ(box(w, "artGrupa"), "3");
  EXPECT_EQ(box(w, "gruOpis"), "Mle~ni");

  // The "..." buttons ask as well; in browse state leaving a box looks nothing up.
  click(w, "cmdTar1");
  EXPECT_EQ(firma().caller(Caller::Sifrarnik), 4);
  EXPECT_NE(dx::findWindow("frmTarifa1"), nullptr);
  dx::closeWindow("frmTarifa1");
  firma().caller(Caller::Sifrarnik) = 0;
  setBox(w, "artKluc", "N1");
  setBox(w, "artOpis", "Nov");
  click(w, "cmdPisi");
  setBox(w, "artTarifa", "7");
  enter(w, "artTarifa");
  enter(w, "artEdm");
  QApplication::processEvents();
  EXPECT_EQ(box(w, "artTarifa"), "7");
  EXPECT_EQ(firma().caller(Caller::Sifrarnik), 0);

  // Browsing shows the rate and names of the article shown.
  click(w, "cmdPrv");
  EXPECT_EQ(box(w, "danProcent"), "5");
  EXPECT_EQ(box(w, "gruOpis"), "Mle~ni");
}

TEST_F(ArtikalTest, DeleteRefusedWhileAPriceListNamesTheArticle) {
  addArticle("A1", "Mleko");
  addArticle("B1", "Leb");
  addArticle("C1", "Sol");
  addPartner(5, "Kupuvac");
  sql("INSERT INTO dCenovnik (cenKupuvac, cenArtikal) VALUES (5, 'b1')");
  EXPECT_EQ(dx::codelists::articleInUse("B1"),
            std::optional<QString>("Artiklot B1 se koristi vo cenovnikot po kupuvaci i ne moze da se izbrise !!!"));
  EXPECT_EQ(dx::codelists::articleInUse("A1"), std::nullopt);
  // A stock document's line holds it as well.
  sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matArtikal) VALUES (1, 1, '1', 1, 'C1')");
  EXPECT_EQ(dx::codelists::articleInUse("C1"),
            std::optional<QString>("Artiklot C1 se koristi vo magacinskite dokumenti i ne moze da se izbrise !!!"));
  sql("DELETE FROM dMater");
  EntryWindow* w = open();
  click(w, "cmdIzlez");
  click(w, "cmdPrv");
  click(w, "cmdNareden");
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.lastText(), "Artiklot B1 se koristi vo cenovnikot po kupuvaci i ne moze da se izbrise !!!");
  EXPECT_EQ(column("SELECT artKluc FROM dArtikal ORDER BY artKluc"), (QStringList{"A1", "B1", "C1"}));
  // The last article in key order goes; the one before it is shown.
  click(w, "cmdPosleden");
  click(w, "cmdBrisi");
  EXPECT_EQ(column("SELECT artKluc FROM dArtikal ORDER BY artKluc"), (QStringList{"A1", "B1"}));
  EXPECT_EQ(box(w, "artKluc"), "B1");
}

TEST_F(ArtikalTest, ZeroBoxesEmptyWhenEnteredAndRefillWhenLeft) {
  EntryWindow* w = open();
  enter(w, "artNabavna");
  EXPECT_EQ(box(w, "artNabavna"), "");
  enter(w, "artProdCena1");
  EXPECT_EQ(box(w, "artNabavna"), "0");
  setBox(w, "artProdCena1", "5");
  enter(w, "artProdCena2");
  EXPECT_EQ(box(w, "artProdCena1"), "5");
  enter(w, "artMaxZaliha");
  EXPECT_EQ(box(w, "artMaxZaliha"), "0");  // the mark has no such rule
}

TEST_F(ArtikalTest, ExitHandsTheSavedKeyBack) {
  struct Case {
    const char* name;
    bool save;
    QString handed;
  };
  for (const Case& c : {Case{"saved", true, "N1"}, Case{"nothing saved", false, ""}}) {
    SCOPED_TRACE(c.name);
    sql("DELETE FROM dArtikal");
    QWidget* priem = asker("frmPriemMat", {"txtArtikal", "txtKolicina"});
    firma().caller(Caller::Priem) = 1;
    EntryWindow* w = open();
    click(w, "cmdPregled");  // disabled while a new article is typed
    typeArticle(w, "N1", "Nov");
    if (c.save) click(w, "cmdPisi");
    else click(w, "cmdIzlez");
    click(w, "cmdPregled");
    ASSERT_NE(dx::findWindow("frmArtikal1"), nullptr);
    click(w, "cmdIzlez");
    EXPECT_EQ(dx::findWindow("frmArtikal"), nullptr);
    EXPECT_EQ(dx::findWindow("frmArtikal1"), nullptr);  // closed with it
    EXPECT_EQ(value(priem, "txtArtikal"), c.handed);
    EXPECT_EQ(firma().caller(Caller::Priem), 0);
    EXPECT_TRUE(QTest::qWaitForWindowActive(priem));
    EXPECT_TRUE(focused(priem, "txtArtikal"));
    dx::closeAllWindows();
  }
  // Two windows waiting: the first in order takes the key, the other only the focus.
  QWidget* faktura = asker("frmFakturaMag", {"txtArtikal"});
  QWidget* priem = asker("frmPriemMat", {"txtArtikal"});
  firma().caller(Caller::FakturaMag) = 1;
  firma().caller(Caller::Priem) = 1;
  EntryWindow* w = open();
  typeArticle(w, "N2", "Drug");
  click(w, "cmdPisi");
  click(w, "cmdIzlez");
  EXPECT_EQ(value(faktura, "txtArtikal"), "N2");
  EXPECT_EQ(value(priem, "txtArtikal"), "");
  EXPECT_EQ(firma().caller(Caller::FakturaMag), 0);
  EXPECT_EQ(firma().caller(Caller::Priem), 0);
}

// A new article whose key another station stored meanwhile: the save is
// refused in the key test's words, the window keeps what was typed (the key
// to change), and no save writes it over the other station's article.
TEST_F(ArtikalTest, FailedSaveOfANewArticleKeepsWhatWasTypedAndWritesNothing) {
  addArticle("A1", "Mleko", 1, 1, 10);
  EntryWindow* w = open();
  typeArticle(w, "C1", "Kafe");
  setBox(w, "artProdCena1", "99");
  sql("INSERT INTO dArtikal (artKluc, artOpis) VALUES ('C1', 'drug korisnik')");
  msgs.clear();
  click(w, "cmdPisi");
  // Said in the key test's words, the focus in the key box.
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, "Artikal so TAA SIFRA e veke VNESEN !!!");
  EXPECT_EQ(msgs.shown[0].title, "DUPLA AIFRA NA ARTKAL !!!");
  // What was typed stays, for a key of its own; nothing of it looks stored.
  EXPECT_TRUE(w->logic().addMode());
  EXPECT_EQ(box(w, "artOpis"), "Kafe");
  // The same save is refused again: the other station's article stays.
  msgs.clear();
  click(w, "cmdPisi");
  EXPECT_EQ(msgs.texts(), QStringList{"Artikal so TAA SIFRA e veke VNESEN !!!"});
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT artKluc, artOpis, artProdCena1 FROM dArtikal ORDER BY artKluc", "="),
            (QStringList{"A1=Mleko=100000", "C1=drug korisnik=0"}));
}

}  // namespace artikal_test
