// The profit centres, business objects, document kinds and persons: each
// entry window's checks and key, each list window's filters and print
// formula, and the answers of their pickers; and the code-list rights on all
// five organisation entry windows.
#include <QFileInfo>
#include <QTemporaryDir>

#include "orglists_fixture.h"

using dx::Caller;
using dx::firma;
using dx::codelist::EntryWindow;
using dx::codelist::ListWindow;
using dx::codelist::State;

namespace orglists_test {

// ---------------------------------------------------------------------------
// Every organisation entry window tests the code-list level: 2 to add, 3 to
// change, 4 to delete, whoever opened it.

TEST_F(OrgListsTest, EveryEntryWindowTestsTheCodeListLevel) {
  struct Window {
    const char* name;
    const char* key;
    const char* nameColumn;
    QString newKey;
  };
  const Window windows[] = {{"frmPatnik", "patKluc", "patIme", "2"},
                            {"frmProfCentar", "prfKluc", "prfNaziv", "2"},
                            {"frmDelobj", "delKluc", "delIme", "2"},
                            {"frmViddok", "dokKluc", "dokOpis", "2"},
                            {"frmProdavaci", "prdKluc", "prdIme", "2"}};
  const QString tables[] = {"dPatnik", "dProfCentar", "dDelObj", "dDokum", "dProdavaci"};
  struct Level {
    int level;
    QString addRefused, changeRefused, deleteRefused;  // empty: allowed
  };
  const Level levels[] = {
      {1, "Nemate dozvola za vnes vo Sifrarnicite !!!", "Nemate dozvola za promena vo Sifrarnicite !!!",
       "Nemate dozvola za brisenje vo Sifrarnicite !!!"},
      {2, "", "Nemate dozvola za promena vo Sifrarnicite !!!", "Nemate dozvola za brisenje vo Sifrarnicite !!!"},
      {3, "", "", "Nemate dozvola za brisenje vo Sifrarnicite !!!"},
      {4, "", "", ""},
  };
  // A document window that opens the entry window to add a missing code.
  asker("frmPriemMat", {"txtVidDok", "txtImeDok", "txtBrojDok"});
  for (size_t i = 0; i < std::size(windows); ++i) {
    const Window& win = windows[i];
    for (const Level& lv : levels) {
      SCOPED_TRACE(QString("%1 at level %2").arg(win.name).arg(lv.level).toStdString());
      sql(QString("DELETE FROM %1").arg(tables[i]));
      sql(QString("INSERT INTO %1 (%2, %3) VALUES ('1', 'prv')").arg(tables[i], win.key, win.nameColumn));
      setLevel(lv.level);
      EntryWindow* w = entry(win.name);
      setBox(w, win.key, win.newKey);
      setBox(w, win.nameColumn, "vtor");
      msgs.clear();
      w->logic().save();
      EXPECT_EQ(msgs.lastText(), lv.addRefused);
      EXPECT_EQ(column(QString("SELECT count(*) FROM %1").arg(tables[i])),
                QStringList{lv.addRefused.isEmpty() ? "2" : "1"});
      if (w->logic().state() == State::Entry) click(w, "cmdIzlez");  // cancel the refused entry

      // Change the first row's name.
      w->logic().first();
      setBox(w, win.nameColumn, "promenet");
      msgs.clear();
      w->logic().save();
      EXPECT_EQ(msgs.lastText(), lv.changeRefused);
      EXPECT_EQ(column(QString("SELECT %1 FROM %2 WHERE %3 = '1'").arg(win.nameColumn, tables[i], win.key)),
                QStringList{lv.changeRefused.isEmpty() ? "promenet" : "prv"});

      w->logic().first();
      msgs.clear();
      w->logic().remove();
      EXPECT_EQ(msgs.texts().value(0), lv.deleteRefused.isEmpty() ? w->def().texts.deleteQuestion : lv.deleteRefused);
      EXPECT_EQ(column(QString("SELECT count(*) FROM %1 WHERE %2 = '1'").arg(tables[i], win.key)),
                QStringList{lv.deleteRefused.isEmpty() ? "0" : "1"});
      dx::closeWindow(w);
      QApplication::processEvents();
    }
  }
}

// ---------------------------------------------------------------------------
// Profit centres

TEST_F(OrgListsTest, ProfitCentreEntryChecksItsTextKey) {
  addProfitCentre("10", "Prodazba");
  EntryWindow* w = entry("frmProfCentar");
  EXPECT_EQ(w->windowTitle(), "Profiten centar");
  // No proposal: the key box is empty and has the focus.
  EXPECT_EQ(box(w, "prfKluc"), "");
  EXPECT_TRUE(hasFocus(w, "prfKluc"));
  QTest::keyClicks(w->textBox("prfKluc"), "1a-2 b");
  EXPECT_EQ(box(w, "prfKluc"), "1-2 ");
  EXPECT_EQ(msgs.beeps, 2);

  struct Case {
    const char* name;
    QString key;
    QStringList messages;
    const char* focus;
  };
  const Case cases[] = {
      {"an empty code is looked up like any other", "", {}, "prfNaziv"},
      {"a stored code", "10", {"Takov PROFITEN CENTAR e veke VNESEN !!!"}, "prfKluc"},
      {"a new code", "20", {}, "prfNaziv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enter(w, "prfKluc");
    setBox(w, "prfKluc", c.key);
    setBox(w, "prfNaziv", "typed");
    msgs.clear();
    enter(w, "prfNaziv");
    EXPECT_EQ(msgs.texts(), c.messages);
    if (!c.messages.isEmpty()) {
      EXPECT_EQ(msgs.shown.at(0).title, "DUPLI  PROFITEN  CENTAR !!!");
      EXPECT_EQ(msgs.shown.at(0).icon, dx::MsgIcon::Question);
    } else {
      EXPECT_EQ(box(w, "prfNaziv"), "");
    }
    EXPECT_TRUE(hasFocus(w, c.focus));
  }

  // No name: nothing stored, even with a code.
  setBox(w, "prfKluc", "30");
  setBox(w, "prfNaziv", "");
  msgs.clear();
  click(w, "cmdSnimi");
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(column("SELECT count(*) FROM dProfCentar"), QStringList{"1"});
  EXPECT_EQ(w->logic().state(), State::Browse);

  // A new centre; in browse state only the name is written.
  click(w, "cmdNov");
  setBox(w, "prfKluc", "20-1");
  setBox(w, "prfNaziv", "Uvoz");
  click(w, "cmdSnimi");
  setBox(w, "prfKluc", "99");
  setBox(w, "prfNaziv", "Uvoz i izvoz");
  click(w, "cmdSnimi");
  EXPECT_EQ(column("SELECT prfKluc || '|' || prfNaziv FROM dProfCentar ORDER BY prfKluc"),
            (QStringList{"10|Prodazba", "20-1|Uvoz i izvoz"}));

  // The search takes any text; a miss shows the first row and stays on "Baraj".
  struct Search {
    std::optional<QString> answer;
    QStringList messages;
    QString shown;
  };
  const Search searches[] = {{std::nullopt, {}, "20-1"},
                             {QString(""), {}, "20-1"},
                             {QString("20"), {"Takov profiten centar ne e vnesen !!!"}, "10"},
                             {QString("20-1"), {}, "20-1"}};
  for (const Search& s : searches) {
    click(w, "cmdKraen");
    msgs.clear();
    msgs.inputs = {s.answer};
    click(w, "cmdBaraj");
    EXPECT_EQ(msgs.prompts, std::vector<QString>{"Vnesi ja sifrata na profitniot centar sto go baras:"});
    EXPECT_EQ(msgs.texts(), s.messages);
    EXPECT_EQ(box(w, "prfKluc"), s.shown);
    if (!s.messages.isEmpty()) EXPECT_TRUE(w->button("cmdBaraj")->hasFocus());
  }
}

TEST_F(OrgListsTest, ProfitCentreListFiltersPrintsAndAnswers) {
  addProfitCentre("10", "Prodazba");
  addProfitCentre("20", "PROizvodstvo");
  addProfitCentre("21", "Uvoz");
  addProfitCentre("3", "Pro'mocija");
  ListWindow* l = list("frmProfCentar1");
  EXPECT_EQ(gridColumn(l), (QStringList{"10", "20", "21", "3"}));

  const FilterCase cases[] = {
      {"names", "optPocBuk", "optNaziv", QString("PRO"), "Vnesi pocetni bukvi od nazivot:", {"3", "10", "20"},
       "+{Dprofcentar.prfNaziv}", "{Dprofcentar.prfNaziv} like'PRO*'"},
      {"codes", "optPocBuk", "optSifra", QString("2"), "Vnesi pocetni bukvi od profitniot centar:", {"20", "21"},
       "+{Dprofcentar.prfKluc}", "{Dprofcentar.prfKluc} like'2*'"},
      {"an apostrophe stays a letter", "optPocBuk", "optNaziv", QString("pro'"), "Vnesi pocetni bukvi od nazivot:", {"3"},
       "+{Dprofcentar.prfNaziv}", "{Dprofcentar.prfNaziv} like'pro''*'"},
      {"nothing typed", "optPocBuk", "optSifra", QString(""), "Vnesi pocetni bukvi od profitniot centar:",
       {"10", "20", "21", "3"}, "+{Dprofcentar.prfKluc}", "{Dprofcentar.prfKluc} like'*'"},
  };
  for (const FilterCase& c : cases) {
    expectFilterCase(l, c, "j:\\sifrarnici\\crProfCentar.rpt");
    msgs.inputs = {};
    option(l, "optSite");
  }
  EXPECT_EQ(printList(l, runs).selectionFormula, "");

  // The fixed-asset register and the warehouse review wait at once; the
  // review's window is closed before the pick: its answer is dropped.
  QWidget* osn = asker("frmOsnSr", {"txtProfCentar", "lblProf"});
  QWidget* review = asker("frmFaktPregled", {"txtProfCentar", "cmdPrikazi"});
  firma().caller(Caller::OsnSr) = 2;
  dx::requestPick(Caller::FaktPregled, 1, "frmProfCentar1", review);
  firma().caller(Caller::Opsto) = 5;  // a value the list does not answer
  dx::closeWindow(review);
  QApplication::processEvents();
  l = dynamic_cast<ListWindow*>(dx::findWindow("frmProfCentar1"));
  ASSERT_NE(l, nullptr);
  option(l, "optSifra");
  pickRow(l, 1);
  EXPECT_EQ(value(osn, "txtProfCentar"), "20");
  EXPECT_EQ(value(osn, "lblProf"), "PROizvodstvo");
  EXPECT_TRUE(QTest::qWaitForWindowActive(osn));
  EXPECT_TRUE(focused(osn, "txtProfCentar"));
  EXPECT_EQ(firma().caller(Caller::OsnSr), 0);
  EXPECT_EQ(firma().caller(Caller::FaktPregled), 0);
  EXPECT_EQ(firma().caller(Caller::Opsto), 5);
  EXPECT_EQ(dx::findWindow("frmProfCentar1"), nullptr);
}

// ---------------------------------------------------------------------------
// Business objects

TEST_F(OrgListsTest, BusinessObjectKeyIsAWholeNumberProposedAfterTheLast) {
  for (int k : {1, 2, 5}) addObject(k, QString("MAGACIN %1").arg(k));
  EntryWindow* w = entry("frmDelobj");
  EXPECT_EQ(w->windowTitle(), "Delovni objekti - Magacini, Prodavnici ...");
  EXPECT_EQ(box(w, "delKluc"), "6");
  EXPECT_TRUE(hasFocus(w, "delIme"));

  // The name box upper-cases its letters and takes only its own set.
  QLineEdit* name = w->textBox("delIme");
  name->clear();
  QTest::keyClicks(name, "a{[b");
  EXPECT_EQ(box(w, "delIme"), "A[B");
  EXPECT_EQ(msgs.beeps, 1);
  // The key box drops what is no digit.
  QLineEdit* key = w->textBox("delKluc");
  key->clear();
  key->setFocus();
  QTest::keyClicks(key, "1x2");
  EXPECT_EQ(box(w, "delKluc"), "12");

  // A key that is no whole number (pasted) is refused before the duplicate
  // test and before a save; nothing is written.
  struct Case {
    const char* name;
    QString key;
    QStringList messages;
    const char* focus;
  };
  const QString badKey = "Sifrata na delovniot objekt mora da bide cel broj od 0 do 99999 !!!";
  const Case cases[] = {
      {"letters", "1a", {badKey}, "delKluc"},
      {"a sign", "-3", {badKey}, "delKluc"},
      {"a fraction", "2.5", {badKey}, "delKluc"},
      {"empty", "", {"Molam vnesete sifra na delovniot objekt !!!"}, "delKluc"},
      {"stored", "5", {"Taa SIFRA e veke VNESENA !!!"}, "delKluc"},
      {"free", "25", {}, "delIme"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enter(w, "delKluc");
    setBox(w, "delKluc", c.key);
    msgs.clear();
    enter(w, "delIme");
    EXPECT_EQ(msgs.texts(), c.messages);
    EXPECT_TRUE(hasFocus(w, c.focus));
  }
  setBox(w, "delKluc", "1a");
  setBox(w, "delIme", "PRODAVNICA");
  msgs.clear();
  w->logic().save();
  EXPECT_EQ(msgs.texts(), QStringList{badKey});
  EXPECT_EQ(column("SELECT count(*) FROM dDelObj"), QStringList{"3"});

  // Codes of any range are saved as typed.
  setBox(w, "delKluc", "25");
  click(w, "cmdPisi");
  EXPECT_EQ(column("SELECT delKluc || delIme FROM dDelObj WHERE delKluc = 25"), QStringList{"25PRODAVNICA"});
  // No key: nothing stored.
  click(w, "cmdNova");
  EXPECT_EQ(box(w, "delKluc"), "26");
  setBox(w, "delKluc", "");
  click(w, "cmdPisi");
  EXPECT_EQ(column("SELECT count(*) FROM dDelObj"), QStringList{"4"});

  // Search bounds: Cancel, a text, 0 and 9999 do nothing; a miss keeps the
  // boxes and leaves the row set past its end.
  struct Search {
    std::optional<QString> answer;
    QStringList messages;
    QString shown;
  };
  const Search searches[] = {{std::nullopt, {}, "2"},
                             {QString("abc"), {}, "2"},
                             {QString("0"), {}, "2"},
                             {QString("9999"), {}, "2"},
                             {QString("25"), {}, "25"},
                             {QString("12"), {"Takva sifra na deloven objekt ne e vnesena !!!"}, "2"}};
  for (const Search& s : searches) {
    click(w, "cmdPrv");
    click(w, "cmdNareden");
    msgs.clear();
    msgs.inputs = {s.answer};
    click(w, "cmdBaraj");
    EXPECT_EQ(msgs.texts(), s.messages);
    EXPECT_EQ(box(w, "delKluc"), s.shown);
  }
  EXPECT_TRUE(w->button("cmdBaraj")->hasFocus());
  msgs.clear();
  click(w, "cmdNareden");
  EXPECT_EQ(msgs.texts(), QStringList{"Toa e posledniot zapis vo Sifrarnikot"});
  click(w, "cmdPrv");
  msgs.inputs = {QString("12")};
  click(w, "cmdBaraj");
  msgs.clear();
  click(w, "cmdPrethoden");
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(box(w, "delKluc"), "25");  // the last row
}

TEST_F(OrgListsTest, BusinessObjectPlaceIsAPlaceOfTheTable) {
  if (!dx::schema::findTable(dx::schema::DbKind::Company, "dMesta"))
    for (const QString& text : dx::schema::createSql(dx::schema::Table{"dMesta", {{"mesNaziv"}}, {"mesNaziv"}}))
      sql(text);
  sql("INSERT INTO dMesta (mesNaziv) VALUES ('Skopje')");
  sql("INSERT INTO dMesta (mesNaziv) VALUES ('Bitola')");
  addObject(1, "MAGACIN", "Skopje");
  EntryWindow* w = entry("frmDelobj");
  firma().IzbranoMesto.clear();
  setBox(w, "delIme", "PRODAVNICA");

  struct Case {
    const char* name;
    QString typed;
    QString kept;
    bool asksTheList;
  };
  const Case cases[] = {{"a stored place", "Bitola", "Bitola", false},
                        {"another case", "bitola", "bitola", false},
                        {"an unknown place", "Ohrid", "", true},
                        {"no place", "", "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    firma().caller(Caller::Sifrarnik) = 0;
    enter(w, "delMesto");
    setBox(w, "delMesto", c.typed);
    msgs.clear();
    enter(w, "delTelefon");
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(box(w, "delMesto"), c.kept);
    EXPECT_EQ(firma().caller(Caller::Sifrarnik), c.asksTheList ? 2 : 0);
    QWidget* places = dx::findWindow("frmMesto1");
    EXPECT_EQ(places != nullptr, c.asksTheList);
    if (places) dx::closeWindow(places);
    QApplication::processEvents();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }

  // A place picked in the place list is written and the focus goes on to
  // the telephone; a new object left without a place then takes it.
  click(w, "cmdNova");
  enter(w, "delTelefon");
  EXPECT_EQ(box(w, "delMesto"), "");  // nothing picked yet
  click(w, "cmdMesto1");
  EXPECT_EQ(firma().caller(Caller::Sifrarnik), 2);
  auto* places = dynamic_cast<ListWindow*>(dx::findWindow("frmMesto1"));
  ASSERT_NE(places, nullptr);
  pickRow(places, 0);  // Bitola, by name
  EXPECT_EQ(box(w, "delMesto"), "Bitola");
  EXPECT_EQ(firma().caller(Caller::Sifrarnik), 0);
  EXPECT_TRUE(QTest::qWaitForWindowActive(w));
  EXPECT_TRUE(hasFocus(w, "delTelefon"));
  setBox(w, "delKluc", "7");
  click(w, "cmdPisi");
  EXPECT_EQ(column("SELECT delMesto FROM dDelObj WHERE delKluc = 7"), QStringList{"Bitola"});
  click(w, "cmdNova");
  enter(w, "delTelefon");
  EXPECT_EQ(box(w, "delMesto"), "Bitola");
}

TEST_F(OrgListsTest, BusinessObjectListFiltersPrintsAndAnswers) {
  addObject(1, "MAGACIN CENTAR", "Skopje");
  addObject(3, "MAGACIN BITOLA", "Bitola");
  addObject(12, "PRODAVNICA", "Skopje");
  addObject(20, "O'KAFE", "Ohrid");
  ListWindow* l = list("frmDelobj1");
  EXPECT_EQ(l->windowTitle(), "Pregled na delovni objekti");
  EXPECT_EQ(gridColumn(l), (QStringList{"1", "3", "12", "20"}));

  const QString letters = "Vnesi pocetni bukvi od imeto na delovniot objekt:";
  const QString place = "Vnesi mesto kade e smesten delovniot objekt:";
  const FilterCase cases[] = {
      {"letters in lower case", "optPocBuk", "optIme", QString("mag"), letters, {"3", "1"}, "+{Ddelobj.delime}",
       "{Ddelobj.delime} like'mag*'"},
      {"an apostrophe", "optPocBuk", "optSifra", QString("o'"), letters, {"20"}, "+{Ddelobj.delkluc}",
       "{Ddelobj.delime} like'o''*'"},
      {"a place by name", "optMesto", "optIme", QString("Skopje"), place, {"1", "12"}, "+{Ddelobj.delime}",
       "{Ddelobj.delmesto} ='Skopje'"},
      {"a place by code", "optMesto", "optSifra", QString("skopje"), place, {"1", "12"}, "+{Ddelobj.delkluc}",
       "{Ddelobj.delmesto}='skopje'"},
      {"no place", "optMesto", "optIme", QString(""), place, {"3", "1", "20", "12"}, "+{Ddelobj.delime}", ""},
  };
  for (const FilterCase& c : cases) expectFilterCase(l, c, "j:\\sifrarnici\\crdelobj.rpt");
  // "site" after a show by place: all objects, no formula.
  option(l, "optSite");
  msgs.inputs = {QString("Ohrid")};
  option(l, "optMesto");
  EXPECT_EQ(gridColumn(l), QStringList{"20"});
  option(l, "optSite");
  EXPECT_EQ(printList(l, runs).selectionFormula, "");
  dx::closeAllWindows();

  // Goods invoicing and the stock list wait at once: one pick answers both
  // in table order; the focus ends in the invoice.  A workbook import takes
  // the code alone; a value the table lacks stays.
  QWidget* invoice = asker("frmFaktMat", {"txtSifMag", "txtImeMag", "txtVidDok"});
  QWidget* stock = asker("frmLagerLista", {"txtMagacin", "lblImeMagacin"});
  QWidget* import = asker("frmVcitajExcelMat", {"txtSifMag", "txtVidDok"});
  QWidget* transfer = asker("frmPrenMP", {"txtMagDava", "txtImeMagDava", "txtMagPrima", "txtImeMagPrima"});
  firma().caller(Caller::Faktura) = 1;
  firma().caller(Caller::Izvestaj) = 1;
  firma().caller(Caller::Nivelacija) = 3;
  firma().caller(Caller::Proizvodstvo) = 55;
  firma().caller(Caller::Lager) = 13;
  pickRow(list("frmDelobj1"), 1);
  EXPECT_EQ(value(invoice, "txtSifMag"), "3");
  EXPECT_EQ(value(invoice, "txtImeMag"), "MAGACIN BITOLA");
  EXPECT_EQ(value(stock, "txtMagacin"), "3");
  EXPECT_EQ(value(stock, "lblImeMagacin"), "MAGACIN BITOLA");
  EXPECT_EQ(value(import, "txtSifMag"), "3");
  EXPECT_EQ(value(transfer, "txtMagPrima"), "3");  // 55: the receiving store
  EXPECT_EQ(value(transfer, "txtMagDava"), "");
  EXPECT_TRUE(QTest::qWaitForWindowActive(invoice));
  EXPECT_TRUE(focused(invoice, "txtVidDok"));
  for (Caller c : {Caller::Faktura, Caller::Izvestaj, Caller::Nivelacija, Caller::Proizvodstvo})
    EXPECT_EQ(firma().caller(c), 0);
  EXPECT_EQ(firma().caller(Caller::Lager), 13);

  // An asker closed since it asked is dropped; an empty grid writes nothing.
  QWidget* prices = asker("frmNabavnaCena", {"txtSifMag", "lblMagacin", "txtDatPoc"});
  dx::requestPick(Caller::Opsto, 55, "frmDelobj1", prices);
  dx::closeWindow(prices);
  QApplication::processEvents();
  l = dynamic_cast<ListWindow*>(dx::findWindow("frmDelobj1"));
  ASSERT_NE(l, nullptr);
  firma().caller(Caller::Faktura) = 1;
  msgs.inputs = {QString("Kumanovo")};
  option(l, "optMesto");
  EXPECT_EQ(l->model()->rowCount(), 0);
  QTest::keyClick(l->grid(), Qt::Key_F1);
  QApplication::processEvents();
  EXPECT_EQ(dx::findWindow("frmDelobj1"), nullptr);
  EXPECT_EQ(firma().caller(Caller::Faktura), 1);
  EXPECT_EQ(value(invoice, "txtSifMag"), "3");
}

// ---------------------------------------------------------------------------
// Document kinds

TEST_F(OrgListsTest, DocumentKindEntryChecksAndReadsAgainAfterASave) {
  sql("INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES ('PR', 'priem')");
  addKind(41, "Ispratnica");
  EntryWindow* w = entry("frmViddok");
  EXPECT_EQ(w->windowTitle(), "Vidovi dokumenti");
  EXPECT_EQ(box(w, "dokKluc"), "");
  EXPECT_TRUE(hasFocus(w, "dokKluc"));
  EXPECT_EQ(dx::cyr::caption(w->findChild<QLabel*>("lblUpatstvo1")),
            "vid < 40           ja zgolemuva sostojbata vo magacin ");

  // An empty key becomes 0; a stored one is refused; a free one empties the
  // name box.
  struct Case {
    const char* name;
    QString key;
    QString keyAfter;
    QStringList messages;
    const char* focus;
  };
  const Case cases[] = {{"empty", "", "0", {}, "dokOpis"},
                        {"stored", "41", "41", {"Toj VID DOKUMENT e veke VNESEN !!!"}, "dokKluc"},
                        {"free", "75", "75", {}, "dokOpis"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enter(w, "dokKluc");
    setBox(w, "dokKluc", c.key);
    setBox(w, "dokOpis", "typed");
    msgs.clear();
    enter(w, "dokOpis");
    EXPECT_EQ(box(w, "dokKluc"), c.keyAfter);
    EXPECT_EQ(msgs.texts(), c.messages);
    if (!c.messages.isEmpty()) EXPECT_EQ(msgs.shown.at(0).title, "DUPLI VID DOKUMENTI !!!");
    else EXPECT_EQ(box(w, "dokOpis"), "");
    EXPECT_TRUE(hasFocus(w, c.focus));
  }

  // The journal kind: a stored one takes its spelling; an unknown or empty
  // one is emptied and the journal-kind list asked with 99.
  struct Journal {
    QString typed, kept;
    int code;
  };
  const Journal journals[] = {{"pr", "PR", 0}, {"XX", "", 99}, {"", "", 99}};
  for (const Journal& j : journals) {
    SCOPED_TRACE(j.typed.toStdString());
    firma().caller(Caller::Priem) = 0;
    enter(w, "dokVidNalog");
    setBox(w, "dokVidNalog", j.typed);
    msgs.clear();
    enter(w, "dokOpis");
    EXPECT_EQ(box(w, "dokVidNalog"), j.kept);
    EXPECT_EQ(firma().caller(Caller::Priem), j.code);
    EXPECT_EQ(dx::findWindow("frmVidNalog1") != nullptr, j.code == 99);
    if (QWidget* vn = dx::findWindow("frmVidNalog1")) dx::closeWindow(vn);
    QApplication::processEvents();
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w);
  }

  // A kind added meanwhile elsewhere is read with the next save, which then
  // shows the first kind.
  addKind(5, "Priemnica");
  setBox(w, "dokKluc", "75");
  setBox(w, "dokOpis", "Povratnica");
  setBox(w, "dokVidNalog", "PR");
  click(w, "cmdSnimi");
  EXPECT_EQ(column("SELECT dokKluc || '|' || dokOpis || '|' || dokVidNalog FROM dDokum WHERE dokKluc = 75"),
            QStringList{"75|Povratnica|PR"});
  EXPECT_EQ(box(w, "dokKluc"), "5");
  click(w, "cmdKraen");
  EXPECT_EQ(box(w, "dokKluc"), "75");

  // Search bound 99: 0, 99, a text and Cancel do nothing; a miss keeps the
  // boxes.
  struct Search {
    std::optional<QString> answer;
    QStringList messages;
    QString shown;
  };
  const Search searches[] = {{std::nullopt, {}, "41"},  {QString("0"), {}, "41"},
                             {QString("99"), {}, "41"}, {QString("x"), {}, "41"},
                             {QString("5"), {}, "5"},   {QString("42"), {"Takov vid na dokument ne e vnesen !!!"}, "41"}};
  for (const Search& s : searches) {
    click(w, "cmdPrv");
    click(w, "cmdNared");
    msgs.clear();
    msgs.inputs = {s.answer};
    click(w, "cmdBaraj");
    EXPECT_EQ(msgs.prompts, std::vector<QString>{"Vnesi ja sifrata na dokumentot sto go baras:"});
    EXPECT_EQ(msgs.texts(), s.messages);
    EXPECT_EQ(box(w, "dokKluc"), s.shown);
  }
}

TEST_F(OrgListsTest, DocumentKindHandsTheKindSavedBackOnLeaving) {
  addKind(41, "Ispratnica");
  struct Case {
    const char* name;
    Caller caller;
    const char* window;
    QString name_;     // the name typed; empty: the save writes nothing
    bool save;
    QString handed;    // what the caller's kind box holds afterwards
  };
  const Case cases[] = {
      {"receipt, saved", Caller::Priem, "frmPriemMat", "Povratnica", true, "75"},
      {"warehouse issue, saved", Caller::FakturaMag, "frmFakturaMag", "Povratnica", true, "75"},
      {"warehouse receipt, saved", Caller::PriemMag, "frmPriemMag", "Povratnica", true, "75"},
      {"left without a save", Caller::Priem, "frmPriemMat", "", false, "old"},
      // A save with no name writes nothing and hands nothing back.
      {"saved without a name", Caller::PriemMag, "frmPriemMag", "", true, "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sql("DELETE FROM dDokum WHERE dokKluc = 75");
    QWidget* doc = asker(c.window, {"txtVidDok", "txtBrojDok"});
    static_cast<QLineEdit*>(doc->findChild<QWidget*>("txtVidDok"))->setText("old");
    firma().caller(c.caller) = 1;
    EntryWindow* w = entry("frmViddok");
    if (c.save) {
      setBox(w, "dokKluc", "75");
      setBox(w, "dokOpis", c.name_);
      click(w, "cmdSnimi");
    } else {
      click(w, "cmdIzlez");  // cancel
    }
    EXPECT_EQ(w->logic().state(), State::Browse);
    if (c.save) EXPECT_EQ(box(w, "dokKluc"), "41");  // the first kind, read again
    click(w, "cmdIzlez");
    QApplication::processEvents();
    EXPECT_EQ(value(doc, "txtVidDok"), c.handed);
    EXPECT_TRUE(QTest::qWaitForWindowActive(doc));
    EXPECT_TRUE(focused(doc, "txtBrojDok"));
    EXPECT_EQ(firma().caller(c.caller), 0);
    dx::closeAllWindows();
    QApplication::processEvents();
  }

  // Opened from the menu (no code waiting): leaving answers nobody.
  QWidget* doc = asker("frmPriemMat", {"txtVidDok", "txtBrojDok"});
  EntryWindow* w = entry("frmViddok");
  setBox(w, "dokKluc", "76");
  setBox(w, "dokOpis", "Otpis");
  click(w, "cmdSnimi");
  click(w, "cmdIzlez");
  EXPECT_EQ(value(doc, "txtVidDok"), "");

  // "..." replaces the receipt's 1 by 99: the journal kind is asked and the
  // receipt is no longer waiting.
  sql("INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES ('PR', 'priem')");
  firma().caller(Caller::Priem) = 1;
  w = entry("frmViddok");
  click(w, "cmdVid1");
  EXPECT_EQ(firma().caller(Caller::Priem), 99);
  auto* kinds = dynamic_cast<ListWindow*>(dx::findWindow("frmVidNalog1"));
  ASSERT_NE(kinds, nullptr);
  pickRow(kinds, 0);
  EXPECT_EQ(box(w, "dokVidNalog"), "PR");
  EXPECT_EQ(firma().caller(Caller::Priem), 0);
  setBox(w, "dokKluc", "77");
  setBox(w, "dokOpis", "Kalkulacija");
  click(w, "cmdSnimi");
  static_cast<QLineEdit*>(doc->findChild<QWidget*>("txtVidDok"))->setText("");
  click(w, "cmdIzlez");
  EXPECT_EQ(value(doc, "txtVidDok"), "");
}

TEST_F(OrgListsTest, DocumentKindListFiltersPrintsAndAnswers) {
  addKind(41, "PRODAZBA");
  addKind(5, "Priemnica");
  addKind(80, "Ponuda");
  addKind(7, "P'osebna");
  ListWindow* l = list("frmViddok1");
  EXPECT_EQ(gridColumn(l), (QStringList{"5", "7", "41", "80"}));
  option(l, "optIme");
  EXPECT_EQ(gridColumn(l), (QStringList{"7", "80", "5", "41"}));

  const FilterCase cases[] = {
      {"by number", "optPocBuk", "optSifra", QString("PR"), "Vnesi pocetni bukvi od imeto na vidot na dokument:", {"5", "41"},
       "+{Ddokum.dokkluc}", "{Ddokum.dokopis} like'PR*'"},
      {"by name", "optPocBuk", "optIme", QString("pr"), "Vnesi pocetni bukvi od imeto vidot na dokument:", {"5", "41"},
       "+{Ddokum.dokopis}", "{Ddokum.dokopis} like'pr*'"},
      {"an apostrophe", "optPocBuk", "optSifra", QString("P'"), "Vnesi pocetni bukvi od imeto na vidot na dokument:", {"7"},
       "+{Ddokum.dokkluc}", "{Ddokum.dokopis} like'P''*'"},
      {"cancelled", "optPocBuk", "optIme", std::nullopt, "Vnesi pocetni bukvi od imeto vidot na dokument:",
       {"7", "80", "5", "41"}, "+{Ddokum.dokopis}", "{Ddokum.dokopis} like'*'"},
  };
  for (const FilterCase& c : cases) expectFilterCase(l, c, "j:\\sifrarnici\\crViddok.rpt");
  option(l, "optSite");
  EXPECT_EQ(printList(l, runs).selectionFormula, "");
  dx::closeAllWindows();

  // The article card and the receipt wait at once: the card is answered
  // first, the receipt second, where the focus ends.
  QWidget* card = asker("frmMatKartica", {"txtViddok", "lblImeDok", "cmdPregled"});
  QWidget* receipt = asker("frmPriemMat", {"txtVidDok", "txtImeDok", "txtBrojDok"});
  QWidget* review = asker("frmMagMat", {"txtVidDok1", "lblVidDok1", "txtVidDok2", "lblVidDok2"});
  firma().caller(Caller::Izvestaj) = 11;
  firma().caller(Caller::Priem) = 1;
  firma().caller(Caller::Nivelacija) = 13;
  l = list("frmViddok1");
  pickRow(l, 2);
  EXPECT_EQ(value(card, "txtViddok"), "41");
  EXPECT_EQ(value(card, "lblImeDok"), "PRODAZBA");
  EXPECT_EQ(value(receipt, "txtVidDok"), "41");
  EXPECT_EQ(value(receipt, "txtImeDok"), "PRODAZBA");
  EXPECT_TRUE(QTest::qWaitForWindowActive(receipt));
  EXPECT_TRUE(focused(receipt, "txtBrojDok"));
  EXPECT_EQ(firma().caller(Caller::Izvestaj), 0);
  EXPECT_EQ(firma().caller(Caller::Priem), 0);
  EXPECT_EQ(firma().caller(Caller::Nivelacija), 13);
  // The second run of the report codes: 23 fills the second kind.
  firma().caller(Caller::Izvestaj) = 23;
  pickRow(list("frmViddok1"), 0);
  EXPECT_EQ(value(review, "txtVidDok2"), "5");
  EXPECT_EQ(value(review, "lblVidDok2"), "Priemnica");
  EXPECT_EQ(value(review, "txtVidDok1"), "");
}

// ---------------------------------------------------------------------------
// Persons

TEST_F(OrgListsTest, PersonEntryProposesKeysAndEnterRunsToZapisi) {
  EntryWindow* w = entry("frmProdavaci");
  EXPECT_EQ(w->windowTitle(), "Lica angazirani na proekti");
  EXPECT_EQ(box(w, "prdKluc"), "1");
  EXPECT_TRUE(hasFocus(w, "prdIme"));
  click(w, "cmdIzlez");
  click(w, "cmdNova");
  click(w, "cmdIzlez");
  click(w, "cmdNova");
  EXPECT_EQ(box(w, "prdKluc"), "1");  // however often
  // Enter in the entry state runs from the name box to box on to "Zapi{i".
  enter(w, "prdIme");
  for (const char* next : {"prdMobilen", "prdTelefon", "prdAdresa"}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(hasFocus(w, next)) << next;
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "cmdPisi");
  EXPECT_EQ(dx::findWindow("frmProdavaci1"), nullptr);

  setBox(w, "prdIme", "Ana");
  setBox(w, "prdAdresa", "Ilindenska 1");
  click(w, "cmdPisi");
  addPerson(2, "Boris");
  // In browse state the name box raises no duplicate message; the key typed
  // over is not written.
  msgs.clear();
  enter(w, "prdIme");
  EXPECT_TRUE(msgs.shown.empty());
  setBox(w, "prdKluc", "2");
  setBox(w, "prdIme", "Ana Petrova");
  click(w, "cmdPisi");
  EXPECT_EQ(column("SELECT prdKluc || '|' || prdIme || '|' || coalesce(prdAdresa, '') FROM dProdavaci ORDER BY prdKluc"),
            (QStringList{"1|Ana Petrova|Ilindenska 1", "2|Boris|"}));
  // In browse state Enter in the key box opens the list; the key box keeps
  // its text.
  setBox(w, "prdKluc", "1");
  enter(w, "prdKluc");
  QTest::keyClick(w->textBox("prdKluc"), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_NE(dx::findWindow("frmProdavaci1"), nullptr);
  EXPECT_EQ(box(w, "prdKluc"), "1");

  // The search bound 99999.
  struct Search {
    std::optional<QString> answer;
    QStringList messages;
    QString shown;
  };
  const Search searches[] = {{std::nullopt, {}, "1"},
                             {QString("x"), {}, "1"},
                             {QString("0"), {}, "1"},
                             {QString("99999"), {}, "1"},
                             {QString("2"), {}, "2"},
                             {QString("7"), {"Takva sifra na prodavac ne e vnesena !!!"}, "1"}};
  for (const Search& s : searches) {
    w->activateWindow();
    click(w, "cmdPrv");
    msgs.clear();
    msgs.inputs = {s.answer};
    click(w, "cmdBaraj");
    EXPECT_EQ(msgs.texts(), s.messages);
    EXPECT_EQ(box(w, "prdKluc"), s.shown);
  }
}

TEST_F(OrgListsTest, PersonListPicksWithF1AndPrints) {
  addPerson(3, "Vera");
  addPerson(1, "O'Nil");
  addPerson(2, "Ana");
  ListWindow* l = list("frmProdavaci1");
  EXPECT_EQ(l->windowTitle(), "Pregled na Lica");
  EXPECT_EQ(gridColumn(l), (QStringList{"3", "1", "2"}));  // stored order at opening
  // The letters filter asks at once, and again with the other order.
  msgs.inputs = {QString("o'")};
  option(l, "optPocBuk");
  EXPECT_EQ(msgs.prompts, std::vector<QString>{"Vnesi pocetni bukvi od imeto na prodavacot:"});
  EXPECT_EQ(gridColumn(l), QStringList{"1"});
  dx::report::ReportRun run = printList(l, runs);
  EXPECT_EQ(run.templateFile, "j:\\Sifrarnici\\crProdavaci.rpt");
  EXPECT_EQ(run.sortFields[0], "+{Dprodavaci.prdkluc}");
  EXPECT_EQ(run.selectionFormula, "{Dprodavaci.prdime} like'o''*'");
  msgs.inputs = {QString("")};
  option(l, "optNaziv");
  EXPECT_EQ(msgs.prompts.size(), 2u);
  EXPECT_EQ(gridColumn(l), (QStringList{"2", "1", "3"}));
  run = printList(l, runs);
  EXPECT_EQ(run.sortFields[0], "+{Dprodavaci.prdime}");
  EXPECT_EQ(run.selectionFormula, "{Dprodavaci.prdime} like'*'");
  option(l, "optSite");

  // Enter in the grid shows the list again and picks nothing; F1 picks.
  QWidget* order = asker("frmRabNalozi", {"txtIzdavac", "txtImeIzdavac", "txtIzvrsitel", "txtImeIzvrsitel"});
  QWidget* review = asker("frmRabNaloziPregl", {"txtIzdavac", "txtImeIzdavac", "txtIzvrsitel", "txtImeIzvrsitel"});
  firma().caller(Caller::Proizvodstvo) = 93;
  l = list("frmProdavaci1");
  l->grid()->setFocus();
  l->grid()->setCurrentIndex(l->model()->index(2, 0));
  QTest::keyClick(l->grid(), Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_NE(dx::findWindow("frmProdavaci1"), nullptr);
  EXPECT_EQ(value(order, "txtIzvrsitel"), "");
  l->grid()->setCurrentIndex(l->model()->index(2, 0));
  QTest::keyClick(l->grid(), Qt::Key_F1);
  QApplication::processEvents();
  EXPECT_EQ(value(order, "txtIzvrsitel"), "3");
  EXPECT_EQ(value(order, "txtImeIzvrsitel"), "Vera");
  EXPECT_EQ(value(order, "txtIzdavac"), "");
  EXPECT_EQ(firma().caller(Caller::Proizvodstvo), 0);
  EXPECT_EQ(dx::findWindow("frmProdavaci1"), nullptr);

  // The review's issuer, asked and then closed: dropped.
  dx::requestPick(Caller::Proizvodstvo, 44, "frmProdavaci1", review);
  dx::closeWindow(review);
  QApplication::processEvents();
  l = dynamic_cast<ListWindow*>(dx::findWindow("frmProdavaci1"));
  ASSERT_NE(l, nullptr);
  pickRow(l, 0);
  EXPECT_EQ(firma().caller(Caller::Proizvodstvo), 0);
  EXPECT_EQ(value(order, "txtIzdavac"), "");
}

}  // namespace orglists_test

namespace orglists_test {

// Every list prints to a PDF file of its own template, with the company's
// name from the parameter row and its rows in the order shown.
TEST_F(OrgListsTest, EveryListPrintsToPdf) {
  addUnit(1, "Ana", "10", 3, 12.5);
  addProfitCentre("10", "Prodazba");
  addObject(1, "MAGACIN", "Skopje", "02123456");
  addKind(41, "Ispratnica", "PR");
  addPerson(1, "Vera");
  struct Case {
    const char* list;
    QString firstCell;
  };
  const Case cases[] = {{"frmPatnik1", "1"}, {"frmProfCentar1", "10"}, {"frmDelobj1", "1"},
                        {"frmViddok1", "41"}, {"frmProdavaci1", "1"}};
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    ListWindow* l = list(c.list);
    const dx::report::ReportRun run = printList(l, runs);
    ASSERT_TRUE(run.report);
    EXPECT_EQ(run.windowTitle, "proba.db");
    ASSERT_EQ(run.rows().size(), 1u);
    EXPECT_EQ(run.rows()[0].value(0), c.firstCell);
    EXPECT_GE(run.pageCount, 1);
    const QString pdf = dir.filePath(QString(c.list) + ".pdf");
    dx::report::PdfOutput file(pdf);
    QString error;
    EXPECT_TRUE(file.deliver(run, &error)) << error.toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(dx::scalar(dx::bazaNaslov(), "SELECT firma FROM Naslov").toString(), "proba");
    dx::closeWindow(l);
  }
}

}  // namespace orglists_test
