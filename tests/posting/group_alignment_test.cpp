// The article-group alignment: every stock line takes its article's present
// group, lines of locked months and lines without their article are left and
// counted, the administrator's business units of sales invoices and customer
// journal lines, the right it needs, one transaction, and its window from
// the menu entry.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>

#include "app/core/menu.h"
#include "app/ui/application.h"
#include "app/ui/mainwindow.h"
#include "common/core/admin.h"
#include "common/core/cyrillic.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "posting/core/group_alignment.h"
#include "posting/ui/frmgrupipromena.h"
#include "posting_fixture.h"

using namespace dx;
using namespace dx::posting;
using posting_test::PostingTest;

namespace {

class GroupAlignmentTest : public PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    setAlignLevel(3);
  }

  static void setAlignLevel(int level) {
    firma().DozvoliKorisnik.levels[rightsFieldIndex(kAlignRightsField)] = level;
  }
  static void article(const QString& code, qint64 group) {
    sql("INSERT INTO dArtikal (artKluc, artOpis, artGrupa) VALUES (?, ?, ?)", {code, "Artikal " + code, group});
  }
  // A stock line of an article in a group, with its store, kind, number,
  // date, partner and unit.
  static void line(int mag, int vid, const QString& broj, const QString& art, qint64 grupa,
                   QDate datum = QDate(2013, 3, 1), qint64 partner = 25, qint64 patnik = 3) {
    Row r;
    r.mag = mag;
    r.vid = vid;
    r.broj = broj;
    r.art = art;
    r.grupa = grupa;
    r.datum = datum;
    r.partner = partner;
    r.patnik = patnik;
    r.stavka = int(dx::scalar(bazaFirma(), "SELECT COUNT(*) FROM dMater").toLongLong()) + 1;
    put(r);
  }
  static void journalLine(int stavka, const QString& konto, qint64 partner, qint64 patnik,
                          QDate datum = QDate(2013, 3, 5)) {
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalDatIzd, nalKonto, nalPartner, nalPatnik, "
        "nalDokument, nalOpis, nalDolzi, nalPobaruva) VALUES ('F', 1, ?, ?, ?, ?, ?, ?, 'D1', 'Opis', 0, 0)",
        {stavka, value::dateToDb(datum), value::dateToDb(datum), konto, partner, patnik});
  }
  // "store/kind/number/article group" of every stock line, in key order.
  static QStringList groups() {
    return dxtest::rows(bazaFirma(),
                        "SELECT matMagacin, matVidDok, matBrojDok, matArtikal, matGrupa FROM dMater "
                        "ORDER BY matMagacin, matVidDok, matBrojDok, matStavka",
                        " ");
  }
  // "kind number partner unit" of every stock line.
  static QStringList stockUnits() {
    return dxtest::rows(bazaFirma(),
                        "SELECT matVidDok, matBrojDok, matPartner, matPatnik FROM dMater "
                        "ORDER BY matMagacin, matVidDok, matBrojDok, matStavka",
                        " ");
  }
  // "account partner unit" of every journal line, by line number.
  static QStringList journalUnits() {
    return dxtest::rows(bazaFirma(), "SELECT nalKonto, nalPartner, nalPatnik FROM dNalog ORDER BY nalStavka", " ");
  }
  static ResultOf<AlignmentOutcome> align(bool administrator = false) {
    return prilagodiGrupi(bazaFirma(), firma().DozvoliKorisnik, administrator);
  }

  // The business units: partner 25 belongs to unit 7 now, its lines carry 3.
  static void unitsFixture() {
    sql("UPDATE dDobkup SET dobPatnik = 7 WHERE dobKluc = 25");
    sql("UPDATE dDobkup SET dobPatnik = 3 WHERE dobKluc = 26");
    article("A1", 12);
    line(1, 41, "00001/13", "A1", 12);                         // invoice of 25: 3 -> 7
    line(3, 41, "00002/13", "A1", 12);                         // another store: 3 -> 7
    line(1, 41, "00003/13", "A1", 12, {2013, 3, 2}, 26, 3);    // 26 is in unit 3 already
    line(1, 41, "00004/13", "A1", 12, {2013, 3, 2}, 999, 3);   // partner missing
    line(1, 1, "00005/13", "A1", 12);                          // a receipt keeps its unit
    journalLine(1, "12000", 25, 3);                            // -> 7
    journalLine(2, "12009", 25, 3);                            // -> 7
    journalLine(3, "12100", 25, 3);                            // another account
    journalLine(4, "22000", 25, 3);                            // another account
    journalLine(5, "12000", 555, 3);                           // partner missing
    journalLine(6, "12000", 555, 4);                           // partner missing
    journalLine(7, "12005", 26, 3);                            // unit 3 already
  }
};

TEST_F(GroupAlignmentTest, MovedArticleTakesItsNewGroupInEveryStoreAndKind) {
  article("A1", 12);  // moved from group 5 to 12
  article("A2", 5);
  line(1, 41, "00001/13", "A1", 5);
  line(3, 1, "00007/13", "A1", 5);
  line(2, 45, "00003/13", "A1", 5);
  line(4, 44, "00004/13", "a1", 5);  // the code as typed in another case
  line(1, 41, "00002/13", "A1", 12);
  line(1, 41, "00002/13", "A2", 5);
  // Lines already in their group are not written again.
  dxtest::refuseWrites(bazaFirma(), "stoi", "UPDATE", "dMater", "OLD.matGrupa = NEW.matGrupa", "zapisana bez promena");

  ResultOf<AlignmentOutcome> r = align();
  ASSERT_TRUE(r) << r.message().toStdString() << r.errorText().toStdString();
  EXPECT_EQ(r.value.grupi, 4);
  EXPECT_EQ(r.value.grupiZabraneti, 0);
  EXPECT_EQ(r.value.bezArtikal, 0);
  EXPECT_FALSE(r.value.administrator);
  EXPECT_EQ(groups(), QStringList({"1 41 00001/13 A1 12", "1 41 00002/13 A1 12", "1 41 00002/13 A2 5",
                                   "2 45 00003/13 A1 12", "3 1 00007/13 A1 12", "4 44 00004/13 a1 12"}));
  EXPECT_EQ(alignmentMessage(r.value), "Zavrsi\nStavki so promeneta grupa: 4");
  dxtest::allowWrites(bazaFirma(), "stoi", "dMater");
}

// Lines of a locked month and lines whose article is gone are left as they
// are and counted; an empty catalogue changes nothing and says so.
TEST_F(GroupAlignmentTest, LeavesAndCountsLockedMonthsAndMissingArticles) {
  line(1, 41, "00001/13", "A1", 5);
  line(1, 41, "00002/13", "B9", 5, {2013, 1, 20});
  {
    ResultOf<AlignmentOutcome> r = align();
    ASSERT_TRUE(r);
    EXPECT_EQ(r.value.grupi, 0);
    EXPECT_EQ(r.value.bezArtikal, 2);
    EXPECT_EQ(alignmentMessage(r.value),
              "Nitu edna stavka ne e promeneta.\n\nOstaveni stavki:\n"
              "so artikl koj go nema vo sifrarnikot na artikli: 2");
  }
  article("A1", 12);
  line(1, 41, "00003/13", "A1", 5, {2013, 1, 10});    // January is locked
  line(1, 41, "00004/13", "A1", 12, {2013, 1, 11});   // locked, but in its group
  line(1, 41, "00005/13", "A1", 5, {2013, 2, 1});
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 1)");
  ResultOf<AlignmentOutcome> r = align();
  ASSERT_TRUE(r);
  EXPECT_EQ(r.value.grupi, 2);
  EXPECT_EQ(r.value.grupiZabraneti, 1);
  EXPECT_EQ(r.value.bezArtikal, 1);
  EXPECT_EQ(groups(), QStringList({"1 41 00001/13 A1 12", "1 41 00002/13 B9 5", "1 41 00003/13 A1 5",
                                   "1 41 00004/13 A1 12", "1 41 00005/13 A1 12"}));
  EXPECT_EQ(alignmentMessage(r.value),
            "Promeneti stavki: 2 od 4\nStavki so promeneta grupa: 2\n\nOstaveni stavki:\n"
            "vo zabraneti periodi (so druga grupa): 1\n"
            "so artikl koj go nema vo sifrarnikot na artikli: 1");
}

// Another user aligns only the groups; the administrator also the units of
// the sales invoices and of the lines on accounts beginning with 1200.
TEST_F(GroupAlignmentTest, AdministratorAlignsBusinessUnitsOthersOnlyGroups) {
  unitsFixture();
  const QStringList stockBefore = stockUnits(), journalBefore = journalUnits();
  ResultOf<AlignmentOutcome> r = align(false);
  ASSERT_TRUE(r);
  EXPECT_EQ(stockUnits(), stockBefore);
  EXPECT_EQ(journalUnits(), journalBefore);
  EXPECT_TRUE(r.value.naloziBezPartner.empty());

  r = align(true);
  ASSERT_TRUE(r) << r.errorText().toStdString();
  EXPECT_TRUE(r.value.administrator);
  EXPECT_EQ(stockUnits(), QStringList({"1 00005/13 25 3", "41 00001/13 25 7", "41 00003/13 26 3",
                                       "41 00004/13 999 3", "41 00002/13 25 7"}));
  EXPECT_EQ(journalUnits(), QStringList({"12000 25 7", "12009 25 7", "12100 25 3", "22000 25 3", "12000 555 3",
                                         "12000 555 4", "12005 26 3"}));
  EXPECT_EQ(r.value.fakturi, 2);
  EXPECT_EQ(r.value.fakturiBezPartner, 1);
  EXPECT_EQ(r.value.nalozi, 2);
  ASSERT_EQ(r.value.naloziBezPartner.size(), 1u);
  EXPECT_EQ(r.value.naloziBezPartner[0], std::make_pair(qint64(555), 2));
  EXPECT_EQ(alignmentMessage(r.value),
            "Promeneti stavki: 4 od 7\nStavki so promeneta grupa: 0\n"
            "Fakturi (vid 41) - stavki so promenet patnik: 2\n"
            "Nalozi (konta 1200) - stavki so promenet patnik: 2\n\nOstaveni stavki:\n"
            "od fakturi so partner koj go nema vo sifrarnikot na partneri: 1\n"
            "od nalozi so partner koj go nema vo sifrarnikot na partneri:\n"
            " ? dobKluc = 555  (stavki: 2)");
}

TEST_F(GroupAlignmentTest, AdministratorLeavesUnitsOfLockedMonths) {
  unitsFixture();
  line(1, 41, "00006/13", "A1", 12, {2013, 1, 15});  // locked invoice of 25
  journalLine(8, "12000", 25, 3, {2013, 1, 15});       // locked journal line of 25
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalDatIzd, nalKonto, nalPartner, nalPatnik) "
      "VALUES ('F', 2, 9, ?, ?, '12000', 25, 3)",  // a document date in the locked month
      {value::dateToDb(QDate(2013, 3, 5)), value::dateToDb(QDate(2013, 1, 31))});
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 1)");
  ResultOf<AlignmentOutcome> r = align(true);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.value.fakturi, 2);
  EXPECT_EQ(r.value.fakturiZabraneti, 1);
  EXPECT_EQ(r.value.nalozi, 2);
  EXPECT_EQ(r.value.naloziZabraneti, 2);
  EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT matPatnik FROM dMater WHERE matBrojDok = '00006/13'"),
            QStringList{"3"});
  EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT nalStavka, nalPatnik FROM dNalog WHERE nalStavka >= 8 ORDER BY nalStavka"),
            QStringList({"8|3", "9|3"}));
  EXPECT_TRUE(alignmentMessage(r.value).contains("od fakturi vo zabraneti periodi (so drug patnik): 1\n"));
  EXPECT_TRUE(alignmentMessage(r.value).contains("od nalozi vo zabraneti periodi (so drug patnik): 2\n"));
}

TEST_F(GroupAlignmentTest, NeedsTheRightToChange) {
  article("A1", 12);
  line(1, 41, "00001/13", "A1", 5);
  for (int level : {0, 1, 2}) {
    SCOPED_TRACE(level);
    setAlignLevel(level);
    ResultOf<AlignmentOutcome> r = align(true);
    EXPECT_TRUE(r.isRefused());
    EXPECT_EQ(r.message(), kMsgNoRightAlign);
    EXPECT_EQ(groups(), QStringList{"1 41 00001/13 A1 5"});
  }
  for (int level : {3, 4}) {
    setAlignLevel(level);
    EXPECT_TRUE(align());
  }
  EXPECT_EQ(groups(), QStringList{"1 41 00001/13 A1 12"});
}

// A failure anywhere writes nothing: the groups changed before the failing
// journal step are undone with it.
TEST_F(GroupAlignmentTest, FailureWritesNothing) {
  unitsFixture();
  line(1, 1, "00009/13", "A1", 5);
  dxtest::refuseWrites(bazaFirma(), "padni", "UPDATE", "dNalog", "NEW.nalPatnik = 7", "padna zapisot");
  const QStringList stock = groups(), units = stockUnits(), journal = journalUnits();
  ResultOf<AlignmentOutcome> r = align(true);
  EXPECT_TRUE(r.isDbError());
  dxtest::allowWrites(bazaFirma(), "padni", "dNalog");
  EXPECT_EQ(groups(), stock);
  EXPECT_EQ(stockUnits(), units);
  EXPECT_EQ(journalUnits(), journal);
}

// Pressing again changes nothing until the catalogue or the partners change.
TEST_F(GroupAlignmentTest, SecondRunChangesOnlyWhatChangedBetween) {
  unitsFixture();
  line(1, 1, "00009/13", "A1", 5);
  ResultOf<AlignmentOutcome> r = align(true);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.value.grupi, 1);
  r = align(true);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.value.grupi, 0);
  EXPECT_EQ(r.value.fakturi, 0);
  EXPECT_EQ(r.value.nalozi, 0);
  sql("UPDATE dArtikal SET artGrupa = 20 WHERE artKluc = 'A1'");
  sql("UPDATE dDobkup SET dobPatnik = 8 WHERE dobKluc = 26");
  r = align(true);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.value.grupi, 6);
  EXPECT_EQ(r.value.fakturi, 1);
  EXPECT_EQ(r.value.nalozi, 1);
}

// ---- the window -----------------------------------------------------------

class GroupWindowTest : public GroupAlignmentTest {
 protected:
  void SetUp() override {
    GroupAlignmentTest::SetUp();
    main = std::make_unique<app::MainWindow>();
    app::installShell(main.get());
  }
  void TearDown() override {
    closeAllWindows();
    main.reset();
    app::setDispatchHost({});
    setAdministratorName("");
    GroupAlignmentTest::TearDown();
  }
  static void settle() {
    for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
  }
  FrmGrupiPromena* open() {
    QAction* a = main->item("mnuGrupiKorekcija");
    EXPECT_TRUE(a && a->isEnabled());
    if (!a) return nullptr;
    a->trigger();
    settle();
    return dynamic_cast<FrmGrupiPromena*>(findWindow(FrmGrupiPromena::kName));
  }
  static void press(FrmGrupiPromena* w) {
    w->findChild<QPushButton*>("cmdKontiraj")->click();
    settle();
  }
  std::unique_ptr<app::MainWindow> main;
};

TEST_F(GroupWindowTest, MenuEntryOpensTheWindowOnlyWithTheRight) {
  setAlignLevel(0);
  EXPECT_EQ(open(), nullptr);
  EXPECT_EQ(msgs.lastText(), "Nemate dozvola za pristap do Sostojba vo Materijalnoto");

  // A right to view opens the window; its button says the right is missing.
  article("A1", 12);
  line(1, 41, "00001/13", "A1", 5);
  setAlignLevel(1);
  msgs.clear();
  FrmGrupiPromena* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(w->windowTitle(), FrmGrupiPromena::kTitle);
  EXPECT_EQ(cyr::caption(w->findChild<QPushButton*>("cmdKontiraj")),
            "Prilagodi gi grupite soglasno promenite vo {ifrarnikot na artikli");
  EXPECT_EQ(cyr::caption(w->findChild<QPushButton*>("cmdIzlez")), "Izlezi");
  press(w);
  EXPECT_EQ(msgs.texts(), QStringList{kMsgNoRightAlign});
  EXPECT_EQ(groups(), QStringList{"1 41 00001/13 A1 5"});

  w->findChild<QPushButton*>("cmdIzlez")->click();
  settle();
  EXPECT_EQ(findWindow(FrmGrupiPromena::kName), nullptr);
}

// The administrator named in the settings, whatever the case and blanks of
// the login name, aligns the units too; the window stays open for a second
// press, which changes nothing.
TEST_F(GroupWindowTest, PressAlignsAndTheWindowStaysForAnother) {
  unitsFixture();
  line(1, 1, "00009/13", "A1", 5);
  setAdministratorName("Admin");
  firma().Korisnik = " admin ";
  FrmGrupiPromena* w = open();
  ASSERT_NE(w, nullptr);
  msgs.clear();
  press(w);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Information);
  // Lines are left (partners not in the register): it says how many it changed.
  EXPECT_TRUE(msgs.lastText().startsWith("Promeneti stavki: ")) << msgs.lastText().toStdString();
  EXPECT_TRUE(msgs.lastText().contains("\nStavki so promeneta grupa: 1\n"));
  EXPECT_TRUE(msgs.lastText().contains(" ? dobKluc = 555"));
  EXPECT_EQ(journalUnits().first(), "12000 25 7");

  ASSERT_EQ(findWindow(FrmGrupiPromena::kName), w);
  msgs.clear();
  press(w);
  EXPECT_TRUE(msgs.lastText().startsWith("Nitu edna stavka ne e promeneta.\n\nOstaveni stavki:\n"))
      << msgs.lastText().toStdString();

  // Another user: the units stay.
  sql("UPDATE dDobkup SET dobPatnik = 9 WHERE dobKluc = 25");
  firma().Korisnik = "vesna";
  msgs.clear();
  press(w);
  EXPECT_EQ(msgs.lastText(), kMsgAlignNothing);
  EXPECT_EQ(journalUnits().first(), "12000 25 7");
}

}  // namespace
