// The partner windows: the entry window with its pickers and its hand-back
// to the windows that opened it, the list window with its filters, reports
// and answers.
#include <QRadioButton>
#include <set>
#include <QTableView>

#include "codelists/core/partners.h"
#include "codelists/ui/frmdelpar.h"
#include "codelists_fixture.h"

using dx::Caller;
using dx::firma;
using dx::codelist::ListWindow;
using dx::codelists::FrmDelPar;
namespace box = dx::codelists::partner_box;

namespace partner_test {

// Calls back when the watched control gets the focus.
class FocusProbe : public QObject {
 public:
  FocusProbe(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) f_();
    return false;
  }

 private:
  std::function<void()> f_;
};

class PartnerTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    setPartnerLevel(4);
  }
  static void setPartnerLevel(int level) {
    firma().DozvoliKorisnik.levels[dx::rightsFieldIndex("dozCenovnik")] = level;
  }
  static void addPartner(int key, const QString& name, const QString& place = "SKOPJE", int bank = 0,
                         const QString& ziro = {}, int kontira = 0) {
    sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobMesto, dobBanka, dobZiro, dobRabat2, dobAdresa, dobDanBroj) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {key, name, place, bank, ziro, kontira, QString("Ulica %1").arg(key), QString("MK%1").arg(key)});
  }
  static FrmDelPar* delPar() { return show<FrmDelPar>("frmDelPar"); }
  static QString box(FrmDelPar* w, const char* column) {
    return dx::controlValue(w->textBox(column)).toString();
  }
  static void setBox(FrmDelPar* w, const char* column, const QString& v) {
    dx::setControlValue(w->textBox(column), v);
  }
  // Fills every box a save needs (the window's own checks do not run).
  static void fill(FrmDelPar* w, const QString& key, const QString& name) {
    setBox(w, box::kKluc, key);
    setBox(w, box::kIme1, name);
    setBox(w, box::kMesto, "SKOPJE");
    setBox(w, box::kZiro, "300-" + key);
    setBox(w, box::kDanBroj, "MK" + key);
    setBox(w, box::kPatnik, "0");
  }
  // Opens the partner list; the contained letters it asks for first are
  // answered with `letters`.
  ListWindow* partnerList(const std::optional<QString>& letters = std::nullopt) {
    msgs.inputs = {letters};
    return list("frmDelPar1");
  }
};

TEST_F(PartnerTest, EntryWindowWalksTheBoxesWithItsChecks) {
  sql("INSERT INTO dMesta (mesNaziv, mesRegion) VALUES ('SKOPJE', 'CENTAR'), ('OHRID', 'JUG')");
  sql("INSERT INTO dBanka (banKluc, banIme) VALUES (7, 'KOMERCIJALNA')");
  addPartner(25, "Postoecki");
  FrmDelPar* w = delPar();
  EXPECT_EQ(w->windowTitle(), "Delovni partneri");
  EXPECT_EQ(box(w, box::kKluc), "26");
  EXPECT_TRUE(w->textBox(box::kIme1)->hasFocus());
  EXPECT_FALSE(w->button("cmdBrisi")->isEnabled());
  EXPECT_EQ(dx::cyr::caption(w->button("cmdIzlez")), "Otka`i se");

  // Typing: the key filters, Enter moving on.
  QTest::keyClicks(w->textBox(box::kIme1), "Nov Kupuvac");
  QTest::keyClick(w->textBox(box::kIme1), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(w->textBox(box::kIme2)->hasFocus());
  w->textBox(box::kMesto)->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(w->textBox(box::kMesto), "KUMANOVO");
  // A place the list lacks opens the place picker; its pick fills the box.
  w->textBox(box::kPtt)->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(box(w, box::kMesto), "");
  EXPECT_EQ(firma().caller(Caller::Sifrarnik), 1);
  auto* places = dynamic_cast<ListWindow*>(dx::findWindow("frmMesto1"));
  ASSERT_NE(places, nullptr);
  pickRow(places, 0);  // OHRID
  QApplication::processEvents();
  EXPECT_EQ(box(w, box::kMesto), "OHRID");
  EXPECT_EQ(firma().IzbranoMesto, "OHRID");
  EXPECT_EQ(firma().caller(Caller::Sifrarnik), 0);
  EXPECT_TRUE(QTest::qWaitForWindowActive(w));
  EXPECT_TRUE(w->textBox(box::kPtt)->hasFocus());

  // The bank: emptied on entry, picked from the list when 0 is left.
  w->textBox(box::kBanka)->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(box(w, box::kBanka), "");
  w->textBox(box::kZiro)->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  auto* banks = dynamic_cast<ListWindow*>(dx::findWindow("frmBanka1"));
  ASSERT_NE(banks, nullptr);
  pickRow(banks, 0);
  QApplication::processEvents();
  EXPECT_EQ(box(w, box::kBanka), "7");
  EXPECT_EQ(box(w, box::kBanIme), "KOMERCIJALNA");
  EXPECT_TRUE(QTest::qWaitForWindowActive(w));
  EXPECT_TRUE(w->textBox(box::kZiro)->hasFocus());

  // Letters m and k become M and K in the tax number; others beep.
  msgs.beeps = 0;
  QTest::keyClicks(w->textBox(box::kZiro), "300-1x");
  EXPECT_EQ(box(w, box::kZiro), "300-1");
  w->textBox(box::kDanBroj)->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(w->textBox(box::kDanBroj), "mk40a");
  EXPECT_EQ(box(w, box::kDanBroj), "MK40");
  EXPECT_EQ(msgs.beeps, 2);
  setBox(w, box::kPatnik, "3");
  msgs.clear();
  w->button("cmdPisi")->click();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();
  EXPECT_EQ(column("SELECT dobKluc || ' ' || dobIme1 || ' ' || dobMesto || ' ' || dobBanka || ' ' || dobZiro || ' ' "
                   "|| dobDanBroj FROM dDobkup WHERE dobKluc = 26"),
            QStringList{"26 Nov Kupuvac OHRID 7 300-1 MK40"});
  EXPECT_EQ(dx::cyr::caption(w->button("cmdIzlez")), "Izlezi");
  EXPECT_TRUE(w->button("cmdBrisi")->isEnabled());

  // A search for a key that is not there shows the first partner.
  msgs.inputs = {QString("4")};
  w->button("cmdBaraj")->click();
  EXPECT_EQ(msgs.lastText(), "Takva sifra na deloven partner ne e vnesena !!!");
  EXPECT_EQ(box(w, box::kKluc), "1");
  for (const char* answer : {"0", "99999", "abc"}) {
    msgs.clear();
    msgs.inputs = {QString(answer)};
    w->button("cmdBaraj")->click();
    EXPECT_TRUE(msgs.shown.empty()) << answer;
  }
  msgs.inputs = {QString("25")};
  w->button("cmdBaraj")->click();
  EXPECT_EQ(box(w, box::kIme1), "Postoecki");

  // "Pregled" opens the list; leaving the window leaves the list open.
  w->button("cmdPregled")->click();
  EXPECT_NE(dx::findWindow("frmDelPar1"), nullptr);
  w->button("cmdIzlez")->click();
  EXPECT_EQ(dx::findWindow("frmDelPar"), nullptr);
  EXPECT_NE(dx::findWindow("frmDelPar1"), nullptr);
}

// The bank's name beside the bank's code is shown for every partner the
// buttons step to, not only once the bank box is left: of a bank in the
// list its name, of none (0) nothing.
TEST_F(PartnerTest, TheBanksNameShowsForEveryPartnerSteppedTo) {
  sql("INSERT INTO dBanka (banKluc, banIme) VALUES (7, 'KOMERCIJALNA'), (9, 'STOPANSKA')");
  addPartner(2, "PRV", "SKOPJE", 7);
  addPartner(3, "VTOR", "SKOPJE", 0);
  addPartner(4, "TRET", "SKOPJE", 9);
  FrmDelPar* w = delPar();
  const dx::codelist::EntryButtons& b = dx::codelist::EntryButtons::pisiStyle();
  click(w, "cmdIzlez");  // the new row dropped: browsing
  const struct {
    QString button;
    QString key, bank;
  } steps[] = {{b.first.name, "1", ""},      {b.next.name, "2", "KOMERCIJALNA"}, {b.next.name, "3", ""},
               {b.last.name, "4", "STOPANSKA"}, {b.previous.name, "3", ""},       {b.first.name, "1", ""},
               {b.last.name, "4", "STOPANSKA"}};
  for (const auto& s : steps) {
    SCOPED_TRACE((s.button + " " + s.key).toStdString());
    click(w, s.button.toLatin1().constData());
    EXPECT_EQ(box(w, box::kKluc), s.key);
    EXPECT_EQ(box(w, box::kBanIme), s.bank);
  }
}

TEST_F(PartnerTest, ExitHandsTheSavedPartnerBackToItsCaller) {
  struct Case {
    const char* name;
    Caller caller;
    std::uint8_t value;
    const char* window;
    QStringList controls;
    QString nameControl;  // empty: the name is not handed
    const char* focus;
    std::uint8_t codeAfter;
  };
  const Case cases[] = {
      {"invoice book", Caller::Nalog, 10, "frmKniga", {"txtPartner", "lblPartner", "txtPatnik"}, "lblPartner",
       "txtPatnik", 0},
      {"journal", Caller::Nalog, 11, "frmNalog", {"txtPartner", "txtImePartner", "txtDokument"}, "txtImePartner",
       "txtDokument", 11},
      {"warehouse issue", Caller::FakturaMag, 1, "frmFakturaMag", {"txtPartner", "txtPatnik"}, "", "txtPatnik", 0},
      {"warehouse receipt", Caller::PriemMag, 1, "frmPriemMag", {"txtPartner", "txtOrgDokum"}, "", "txtOrgDokum", 0},
      {"material receipt", Caller::Priem, 1, "frmPriemMat", {"txtPartner", "txtOrgDokum"}, "", "txtOrgDokum", 0},
      {"service invoicing", Caller::Faktura, 10, "frmUslugi", {"txtPartner", "txtDatum"}, "", "txtDatum", 0},
  };
  int key = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool saves : {true, false}) {
      QWidget* caller = asker(c.window, c.controls);
      firma().caller(c.caller) = c.value;
      firma().caller(Caller::Kartica) = 0;
      FrmDelPar* w = delPar();
      if (saves) {
        // Two saves: the second partner is handed back.
        for (int i = 0; i < 2; ++i) {
          if (i) w->button("cmdNova")->click();
          ++key;
          fill(w, QString::number(key), QString("Partner %1").arg(key));
          w->button("cmdPisi")->click();
        }
      } else {
        w->button("cmdIzlez")->click();  // cancels the new partner
      }
      w->button("cmdIzlez")->click();
      EXPECT_EQ(dx::findWindow("frmDelPar"), nullptr);
      EXPECT_EQ(value(caller, "txtPartner"), saves ? QString::number(key) : QString());
      if (!c.nameControl.isEmpty())
        EXPECT_EQ(value(caller, c.nameControl), saves ? QString("Partner %1").arg(key) : QString());
      EXPECT_EQ(firma().caller(c.caller), c.codeAfter);
      EXPECT_EQ(firma().caller(Caller::Kartica), c.caller == Caller::Nalog && c.value == 11 ? 9 : 0);
      EXPECT_TRUE(QTest::qWaitForWindowActive(caller));
      EXPECT_TRUE(focused(caller, c.focus));
      dx::closeAllWindows();
      QApplication::processEvents();
      firma().caller(c.caller) = 0;
    }
  }

  // From the menu nothing is waiting: the exit only closes.
  FrmDelPar* w = delPar();
  fill(w, "300", "Sam");
  w->button("cmdPisi")->click();
  w->button("cmdIzlez")->click();
  EXPECT_EQ(dx::findWindow("frmDelPar"), nullptr);

  // A caller closed meanwhile is skipped and its code reset; the next
  // waiting window takes the partner.
  QWidget* kniga = asker("frmKniga", {"txtPartner", "lblPartner", "txtPatnik"});
  QWidget* uslugi = asker("frmUslugi", {"txtPartner", "txtDatum"});
  firma().caller(Caller::Nalog) = 10;
  firma().caller(Caller::Faktura) = 10;
  w = delPar();
  dx::closeWindow(kniga);
  QApplication::processEvents();
  fill(w, "301", "Za uslugi");
  w->button("cmdPisi")->click();
  w->button("cmdIzlez")->click();
  EXPECT_EQ(firma().caller(Caller::Nalog), 0);
  EXPECT_EQ(value(uslugi, "txtPartner"), "301");
  EXPECT_EQ(firma().caller(Caller::Faktura), 0);

  // A save the database refuses (the key is taken) hands nothing back.
  dx::closeAllWindows();
  uslugi = asker("frmUslugi", {"txtPartner", "txtDatum"});
  firma().caller(Caller::Faktura) = 10;
  w = delPar();
  fill(w, "302", "Prv");
  w->button("cmdPisi")->click();
  w->button("cmdNova")->click();
  fill(w, "301", "Dupla sifra");
  msgs.clear();
  w->button("cmdPisi")->click();
  // Said in the key test's words.
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown.back().text, "Taa SIFRA e veke VNESENA !!!");
  EXPECT_EQ(msgs.shown.back().title, "DUPLA SIFRA NA DELOVEN PARTNER !!!");
  // The row typed stays in entry state: the first click drops it, the
  // second leaves.
  w->button("cmdIzlez")->click();
  w->button("cmdIzlez")->click();
  EXPECT_EQ(value(uslugi, "txtPartner"), "");
  EXPECT_EQ(firma().caller(Caller::Faktura), 0);
}

TEST_F(PartnerTest, ListAsksFirstThenFiltersAndPrints) {
  sql("DELETE FROM dDobkup");
  addPartner(1, "Firma", "STRUMICA", 0);
  addPartner(2, "ABC trade", "OHRID", 12);
  addPartner(3, "Abeceda", "BITOLA", 0);
  addPartner(4, "Zoran's", "ARACINOVO", 12);
  addPartner(5, "Bakal ab", "SKOPJE", 7);

  ListWindow* l = partnerList(QString(""));
  EXPECT_EQ(l->windowTitle(), "Pregled na delovni partneri");
  ASSERT_EQ(msgs.prompts.size(), 1u);
  EXPECT_EQ(msgs.prompts[0], "Vnesi bukvi sodrzani vo imeto delovniot partner:");
  EXPECT_EQ(gridColumn(l, 1), (QStringList{"ABC trade", "Abeceda", "Bakal ab", "Firma", "Zoran's"}));

  struct Case {
    const char* name;
    const char* order;
    const char* filter;
    std::optional<QString> answer;
    QStringList keys;  // empty: the grid as it was
    QString sort;
    QString formula;
    QString prompt;
  };
  const Case cases[] = {
      {"starting letters by code", "optSifra", "optPocBuk", QString("ab"), {"2", "3"}, "+{Ddobkup.dobkluc}",
       "{Ddobkup.dobime1} like'ab*'", "Vnesi pocetni bukvi od imeto na delovniot partner:"},
      {"starting letters left empty", "optSifra", "optPocBuk", std::nullopt, {"1", "2", "3", "4", "5"},
       "+{Ddobkup.dobkluc}", "{Ddobkup.dobime1} like'*'", "Vnesi pocetni bukvi od imeto na delovniot partner:"},
      {"bank 12 by name", "optIme", "optBanka", QString("12"), {"2", "4"}, "+{Ddobkup.dobime1}",
       "{Ddobkup.dobbanka}=12", "Vnesi Sifra na bankata na delovniot partner:"},
      {"bank 0", "optIme", "optBanka", QString("0"), {"2", "3", "5", "1", "4"}, "+{Ddobkup.dobime1}", "",
       "Vnesi Sifra na bankata na delovniot partner:"},
      {"bank 7 by place", "optMesto", "optBanka", QString("7"), {"5"}, "+{Ddobkup.dobmesto}", "{Ddobkup.dobbanka}=7",
       "Vnesi Sifra na bankata na delovniot partner:"},
      {"bank 99999 keeps the rows", "optMesto", "optBanka", QString("99999"), {}, "+{Ddobkup.dobmesto}", "",
       "Vnesi Sifra na bankata na delovniot partner:"},
      {"a negative bank keeps the rows", "optMesto", "optBanka", QString("-5"), {}, "+{Ddobkup.dobmesto}", "",
       "Vnesi Sifra na bankata na delovniot partner:"},
      {"contained letters with a quote", "optSifra", "optPatnik", QString("n's"), {"4"}, "+{Ddobkup.dobkluc}",
       "{Ddobkup.dobIme1} like '*n''s*'", "Vnesi bukvi sodrzani vo imeto delovniot partner:"},
      {"contained letters by place", "optMesto", "optPatnik", QString("AB"), {"3", "2", "5"}, "+{Ddobkup.dobmesto}",
       "{Ddobkup.dobIme1} like '*AB*'", "Vnesi bukvi sodrzani vo imeto na delovniot partner:"},
      {"contained letters left empty", "optSifra", "optPatnik", QString(""), {"1", "2", "3", "4", "5"},
       "+{Ddobkup.dobkluc}", "", "Vnesi bukvi sodrzani vo imeto delovniot partner:"},
      {"all", "optIme", "optSite", std::nullopt, {"2", "3", "5", "1", "4"}, "+{Ddobkup.dobime1}", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QStringList before = gridColumn(l);
    // Each option chosen lists at once (asking where its filter asks), and
    // so does "Prika`i"; every question gets the case's answer.
    msgs.clear();
    msgs.inputs = {c.answer, c.answer, c.answer};
    l->findChild<QRadioButton*>(c.filter)->click();
    l->findChild<QRadioButton*>(c.order)->click();
    click(l, "cmdPrikazi");
    EXPECT_EQ(msgs.prompts.empty() ? QString() : msgs.prompts.back(), c.prompt);
    EXPECT_EQ(gridColumn(l), c.keys.isEmpty() ? before : c.keys);
    runs.clear();
    click(l, "cmdAdresar");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].sortFields[0], c.sort);
    EXPECT_EQ(runs[0].selectionFormula, c.formula);
    // The report shows the rows its formula selects.
    if (!c.keys.isEmpty()) EXPECT_EQ(static_cast<int>(runs[0].rows().size()), c.keys.size());
  }

  // A bank code that is no number is refused; the listing stays.
  l->findChild<QRadioButton*>("optBanka")->setChecked(true);
  const QStringList before = gridColumn(l);
  msgs.clear();
  msgs.inputs = {QString("dvanaeset")};
  click(l, "cmdPrikazi");
  EXPECT_EQ(msgs.lastText(), "Sifrata na bankata mora da bide cel broj !!!");
  EXPECT_EQ(gridColumn(l), before);

  // The four reports: their templates and data files.
  const QString company = firma().PatekaFirma;
  const QString naslov = dx::report::parameterData();
  struct Report {
    const char* button;
    const char* file;
    std::array<QString, 3> data;
  };
  const Report reports[] = {
      {"cmdKomerc", "j:\\sifrarnici\\crkomercija.rpt", {company, naslov, ""}},
      {"cmdAdresar", "j:\\sifrarnici\\cradresar.rpt", {company, naslov, ""}},
      {"cmdTelIm", "j:\\sifrarnici\\crimenik.rpt", {company, naslov, ""}},
      {"cmdVirmani", "j:\\sifrarnici\\crzavirmani.rpt", {company, company, naslov}},
  };
  for (const Report& r : reports) {
    SCOPED_TRACE(r.button);
    runs.clear();
    click(l, r.button);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].templateFile, r.file);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(runs[0].dataFiles[i], r.data[i]) << i;
    EXPECT_GT(runs[0].pageCount, 0);
  }
}

TEST_F(PartnerTest, PickAnswersTheAskingWindows) {
  sql("DELETE FROM dDobkup");
  addPartner(25, "Kupuvac", "SKOPJE", 7, "300-25", 40);
  // `front`: the asking window is brought to the front before the pick, so
  // that the focus it receives arrives at once.
  auto pick = [this](QWidget* front = nullptr) {
    ListWindow* l = partnerList(QString(""));
    if (front) {
      front->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(front));
    }
    pickRow(l, 0);
    QApplication::processEvents();
    EXPECT_EQ(dx::findWindow("frmDelPar1"), nullptr);
  };

  // The payment order's "PP40" recipient: the account into the identity-card
  // label; the code stays.
  QWidget* virman = asker("frmVirman", {"txtPP40Primac", "lblPP40Primac1", "lblPP40Primac2", "lblPP40LicnaKarta",
                                        "txtPP40Iznos"});
  firma().caller(Caller::Virman) = 41;
  pick();
  EXPECT_EQ(value(virman, "txtPP40Primac"), "25");
  EXPECT_EQ(value(virman, "lblPP40Primac1"), "Kupuvac");
  EXPECT_EQ(value(virman, "lblPP40Primac2"), "Ulica 25");
  EXPECT_EQ(value(virman, "lblPP40LicnaKarta"), "300-25");
  EXPECT_TRUE(focused(virman, "txtPP40Iznos"));
  EXPECT_EQ(firma().caller(Caller::Virman), 41);
  dx::closeAllWindows();
  dx::resetCallers({Caller::Virman});

  // The journal and the goods invoice both waiting: both receive the
  // partner, the focus ends in the invoice; the journal keeps its code.
  QWidget* nalog = asker("frmNalog", {"txtPartner", "txtImePartner", "txtDokument"});
  QWidget* faktura = asker("frmFaktMat", {"txtPartner", "txtImePartner", "txtKontPartner", "txtZabeleska"});
  firma().caller(Caller::Nalog) = 11;
  firma().caller(Caller::Faktura) = 1;
  pick();
  EXPECT_EQ(value(nalog, "txtImePartner"), "Kupuvac");
  EXPECT_EQ(value(faktura, "txtPartner"), "25");
  EXPECT_EQ(value(faktura, "txtKontPartner"), "40");
  EXPECT_TRUE(focused(faktura, "txtZabeleska"));
  EXPECT_EQ(firma().caller(Caller::Nalog), 11);
  EXPECT_EQ(firma().caller(Caller::Kartica), 9);
  EXPECT_EQ(firma().caller(Caller::Faktura), 0);
  dx::closeAllWindows();

  // The journal and the analytic card: the card's request is overtaken.
  nalog = asker("frmNalog", {"txtPartner", "txtImePartner", "txtDokument"});
  QWidget* kartica = asker("frmFinKartica", {"txtSifDob", "lblImeDob"});
  firma().caller(Caller::Nalog) = 11;
  firma().caller(Caller::Kartica) = 1;
  pick();
  EXPECT_EQ(value(kartica, "txtSifDob"), "");
  EXPECT_EQ(firma().caller(Caller::Kartica), 9);
  dx::closeAllWindows();
  dx::resetCallers({Caller::Nalog, Caller::Kartica});

  // When the codes go back to 0: 77 before the key is written, 85 only
  // after the focus has moved.
  for (auto [code, window] : {std::pair<std::uint8_t, const char*>{77, "frmProdPoGrupa"}, {85, "frmProdPoArtikli"}}) {
    SCOPED_TRACE(window);
    QWidget* w = asker(window, {"txtSifDob", "lblImeDob", "cmdPregled"});
    int atWrite = -1, atFocus = -1;
    auto* key = w->findChild<QLineEdit*>("txtSifDob");
    QObject::connect(key, &QLineEdit::textChanged, [&] { atWrite = firma().caller(Caller::Izvestaj); });
    w->findChild<QWidget*>("cmdPregled")->installEventFilter(new FocusProbe(w, [&] {
      atFocus = firma().caller(Caller::Izvestaj);
    }));
    firma().caller(Caller::Izvestaj) = code;
    pick(w);
    EXPECT_EQ(value(w, "txtSifDob"), "25");
    EXPECT_EQ(atWrite, code == 77 ? 0 : 85);
    EXPECT_EQ(atFocus, code == 77 ? 0 : 85);
    EXPECT_EQ(firma().caller(Caller::Izvestaj), 0);
    dx::closeAllWindows();
  }

  // A value the list does not answer stays; an empty list writes nothing.
  QWidget* lager = asker("frmLagerLista", {"txtSifDob", "lblImeDob"});
  firma().caller(Caller::Izvestaj) = 13;
  pick();
  EXPECT_EQ(value(lager, "txtSifDob"), "");
  EXPECT_EQ(firma().caller(Caller::Izvestaj), 13);
  firma().caller(Caller::Izvestaj) = 1;
  ListWindow* l = partnerList(QString("nema takov"));
  EXPECT_EQ(l->model()->rowCount(), 0);
  pickRow(l, 0);
  QTest::keyClick(l->grid(), Qt::Key_F1);
  QApplication::processEvents();
  EXPECT_EQ(dx::findWindow("frmDelPar1"), nullptr);
  EXPECT_EQ(value(lager, "txtSifDob"), "");
  EXPECT_EQ(firma().caller(Caller::Izvestaj), 1);
}

TEST_F(PartnerTest, AnswerTableCoversEveryCallerOnce) {
  const dx::AnswerTable t = dx::codelists::partnerAnswers();
  std::set<std::pair<int, int>> values;
  std::set<int> codes;
  std::set<QString> windows;
  for (const dx::PickAnswer& e : t.entries) {
    // Windows answered only when they asked may share a code.
    EXPECT_TRUE(values.insert({static_cast<int>(e.caller), e.value}).second || e.askerOnly)
        << dx::callerName(e.caller) << e.value;
    codes.insert(static_cast<int>(e.caller));
    windows.insert(e.window);
    EXPECT_EQ(e.writes.front().column, "dobKluc") << e.window.toStdString();
  }
  EXPECT_EQ(values.size(), 62u);
  EXPECT_EQ(codes.size(), 19u);
  EXPECT_EQ(windows.size(), 54u);
}

}  // namespace partner_test
