// The transfer entry windows as a storekeeper uses them: a note of two
// articles from warehouse 1 to 3, a quantity above the stock refused, a line
// deleted on both sides, both sides printed; goods sent to a shop at sale
// price and some returned; a posted note read-only.
#include "materials/core/posting_note.h"
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include "app/ui/mainwindow.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/picker.h"
#include "common/ui/windows.h"
#include "materials/core/doc_maintenance.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/transfer_window.h"
#include "drive.h"
#include "materials_fixture.h"
#include "look.h"
#include "outage.h"

namespace {

using namespace dx;
using namespace dx::materials;

class TransferWindowTest : public materials_test::MaterialsWindowTest {
 protected:
  void SetUp() override {
    MaterialsWindowTest::SetUp();
    withMainWindow();
    withStandIns();
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (3, 'Gotovi proizvodi'), (10, 'Prodavnica')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (45, 'Prenos izlez', 'PR45'), (5, 'Prenos', 'PR5'), "
        "(55, 'Prenos MP', 'P55'), (15, 'Priem MP', 'P15'), (56, 'Povrat', 'P56'), (16, 'Povrat', 'P16')");
    firma().DozvoliKorisnik.levels.fill(4);
    firma().RabotenDatum = QDate(2013, 3, 10);
    int n = 0;
    for (int store : {1, 3})
      for (const char* art : {"A1", "B2"}) {
        auto l = line(1, "R" + QString::number(++n), 1, art, 10, 100, QDate(2013, 3, 1));
        l.matMagacin = store;
        put(l);
      }
  }
  TransferWindow* open(const char* item, const char* name) {
    main->item(item)->trigger();
    settle();
    auto* w = findWindow<TransferWindow>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // A line typed and saved as the user does it.
  bool enterLine(TransferWindow* w, const QString& art, const QString& kol, const QString& prodazna = {}) {
    w->enterArticle();
    c(w, "txtArtikal")->setText(art);
    w->enterQuantity();
    c(w, "txtKolicina")->setText(kol);
    if (!prodazna.isEmpty()) c(w, "txtProdazna")->setText(prodazna);
    return w->saveLine();
  }
  static qint64 rows(const QString& where) {
    return scalar("SELECT COUNT(*) FROM dMater WHERE " + where).toLongLong();
  }
  void shoot(QWidget* w, const QString& name) { dxtest::shoot(w, name, runs); }
  // What a box shows, as stored (a name box in the display font).
  static QString value(QWidget* w, const char* name) { return controlValue(c<QWidget>(w, name)).toString(); }
  static QString yy() { return QString::number(QDate::currentDate().year() % 100).rightJustified(2, '0'); }
};

TEST_F(TransferWindowTest, AWarehouseNoteFromStore1To3) {
  auto* w = open("mnuPrenosMagMag", "frmPrenosnica");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(c(w, "txtMagDava")->text(), "1");
  EXPECT_EQ(c(w, "txtMagPrima")->text(), "3");
  EXPECT_EQ(cyr::caption(c<QPushButton>(w, "cmdIzlez")), "izlezi");
  EXPECT_FALSE(c(w, "txtArtikal")->isEnabled());

  w->enterNumber();
  EXPECT_EQ(c(w, "txtBrojDok")->text(), "10001/" + yy());
  EXPECT_EQ(c(w, "txtVidNalog")->text(), "PREN");
  w->leaveNumber();
  c(w, "txtDatum")->setText("10-03-2013");
  ASSERT_TRUE(w->acceptDate());
  EXPECT_TRUE(c(w, "txtArtikal")->isEnabled());
  EXPECT_FALSE(c(w, "txtMagDava")->isEnabled());

  ASSERT_TRUE(enterLine(w, "A1", "4"));
  EXPECT_EQ(cyr::caption(c<QPushButton>(w, "cmdIzlez")), "zavr{i");
  EXPECT_EQ(c(w, "txtStavka")->text(), "2");
  ASSERT_TRUE(enterLine(w, "B2", "2.5"));
  // Above the stock: refused with the stock, nothing written.
  msgs.clear();
  EXPECT_FALSE(enterLine(w, "A1", "6.001"));
  EXPECT_EQ(msgs.texts().value(0), "Na zaliha imate samo: 6");
  EXPECT_EQ(rows("matVidDok IN (5, 45)"), 4);
  EXPECT_EQ(c(w, "txtVkupno")->text(), "650.00");
  EXPECT_EQ(w->grid()->model()->rowCount(), 2);

  // Both sides printed.
  click(w, "cmdIspratnica");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].rows().size(), 2u);
  EXPECT_EQ(runs[1].rows().size(), 2u);
  shoot(w, "prenosnica");
  EXPECT_EQ(runs[1].selectionFormula,
            "{Dmater.matMagacin} = {Naslov.Broj3} and {Dmater.matVidDok} = 5 and {Dmater.matBrojDok} = "
            "{Naslov.Tekst7}");

  // A line picked and deleted: gone on both sides.
  w->grid()->setCurrentIndex(w->grid()->model()->index(0, 0));  // the highest line first
  w->pickLine();
  EXPECT_EQ(c(w, "txtStavka")->text(), "2");
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(rows("matStavka = 2 AND matVidDok IN (5, 45)"), 0);
  EXPECT_TRUE(msgs.texts().contains("Uspesno izbrisana stavka"));
  EXPECT_EQ(c(w, "txtStavka")->text(), "2");

  // Finished: back to an empty note.
  c<QPushButton>(w, "cmdIzlez")->click();
  settle();
  EXPECT_EQ(c(w, "txtBrojDok")->text(), " ");
  EXPECT_TRUE(c(w, "txtMagDava")->isEnabled());

  // The note again: its lines, its date; posted, it is read-only.
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('PREN', 10001, 1)");
  w->enterNumber();
  c(w, "txtBrojDok")->setText("10001/" + yy());
  msgs.clear();
  w->leaveNumber();
  EXPECT_TRUE(msgs.texts().contains(postedMessage()));
  EXPECT_EQ(c(w, "txtDatum")->text(), "10-03-2013");
  EXPECT_TRUE(w->state().posted());
  EXPECT_FALSE(enterLine(w, "A1", "1"));
  EXPECT_EQ(rows("matVidDok IN (5, 45)"), 2);
  EXPECT_TRUE(c<QPushButton>(w, "cmdPecati")->isEnabled());
  c<QPushButton>(w, "cmdKontiraj")->setEnabled(true);
  msgs.clear();
  click(w, "cmdKontiraj");
  EXPECT_EQ(msgs.texts(), QStringList({materials::kMsgPostInPostingWindow}));
}

// Quantities below a hundredth typed at the keyboard: the box takes
// "0,005" as 0.005 and "0.0001"; both are saved on both sides as typed,
// shown in the quantity format and priced exactly; 0.00004, nothing to four
// decimals, is refused with the window's own message.
TEST_F(TransferWindowTest, QuantitiesBelowAHundredthAreTypedSavedAndPriced) {
  auto* w = open("mnuPrenosMagMag", "frmPrenosnica");
  ASSERT_NE(w, nullptr);
  w->enterNumber();
  w->leaveNumber();
  c(w, "txtDatum")->setText("10-03-2013");
  ASSERT_TRUE(w->acceptDate());
  auto typeLine = [&](const char* keys) {
    w->enterArticle();
    c(w, "txtArtikal")->setText("B2");
    w->enterQuantity();
    QTest::keyClicks(c(w, "txtKolicina"), keys);
    return w->saveLine();
  };
  ASSERT_TRUE(typeLine("0,005"));
  EXPECT_EQ(c(w, "txtIznos")->text(), "0.5000");  // 0.005 x 100
  ASSERT_TRUE(typeLine("0.0001"));
  EXPECT_EQ(c(w, "txtIznos")->text(), "0.0100");
  QSqlQuery q = exec(bazaFirma(), "SELECT matMagacin, matVidDok, matStavka, matKolicina FROM dMater WHERE "
                                  "matVidDok IN (5, 45) ORDER BY matVidDok, matStavka");
  QStringList stored;
  while (q.next())
    stored << QString("%1|%2|%3|%4").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt())
                  .arg(value::exact(q.value(3).toDouble(), 0));
  EXPECT_EQ(stored, QStringList({"3|5|1|0.005", "3|5|2|0.0001", "1|45|1|0.005", "1|45|2|0.0001"}));
  EXPECT_EQ(c(w, "txtVkupno")->text(), "0.51");
  const QAbstractItemModel* g = w->grid()->model();
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->index(0, 3).data().toString(), "0.000");  // the highest line first
  EXPECT_EQ(g->index(1, 3).data().toString(), "0.005");
  EXPECT_EQ(g->index(1, 6).data().toString().trimmed(), "0.50");

  msgs.clear();
  EXPECT_FALSE(typeLine("0.00004"));
  EXPECT_EQ(msgs.texts().value(0), kMsgNoQuantity);
  EXPECT_EQ(rows("matVidDok IN (5, 45)"), 4);
}

// A deleted line leaves the total of the lines left; "zavr{i" closes the
// line until the next note's date is accepted.
TEST_F(TransferWindowTest, ADeleteShowsTheTotalLeftAndFinishingClosesTheLine) {
  auto* w = open("mnuPrenosMagMag", "frmPrenosnica");
  ASSERT_NE(w, nullptr);
  w->enterNumber();
  w->leaveNumber();
  c(w, "txtDatum")->setText("10-03-2013");
  ASSERT_TRUE(w->acceptDate());
  ASSERT_TRUE(enterLine(w, "A1", "4"));
  ASSERT_TRUE(enterLine(w, "B2", "2"));
  EXPECT_EQ(c(w, "txtVkupno")->text(), "600.00");
  w->grid()->setCurrentIndex(w->grid()->model()->index(0, 0));
  w->pickLine();
  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(c(w, "txtVkupno")->text(), "400.00");
  c<QPushButton>(w, "cmdIzlez")->click();
  settle();
  EXPECT_FALSE(c(w, "txtArtikal")->isEnabled());
  EXPECT_FALSE(c(w, "txtKolicina")->isEnabled());
}

TEST_F(TransferWindowTest, ALinkedWarehouseDocumentGivesItsDateAndTellsOfLinesPast200) {
  auto* w = open("mnuPrenosMagMag", "frmPrenosnica");
  ASSERT_NE(w, nullptr);
  for (int i = 1; i <= 203; ++i)
    sql("INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magArtikal, magKolicina, magDatum) "
        "VALUES (1, 45, 'M-7', ?, 'A1', 1, ?)",
        {i, value::dateToDb(QDate(2013, 3, 12))});
  go(w, "txtBrojDok");
  go(w, "txtOrgDokum");
  c(w, "txtOrgDokum")->setText("M-7");
  msgs.clear();
  go(w, "txtDatum");
  EXPECT_EQ(msgs.texts(), QStringList({"Moze da prevzemete samo 200 stavki od magacinskoto !!!",
                                       "Moze da prevzemete samo 200 stavki od magacinskoto !!!",
                                       "Moze da prevzemete samo 200 stavki od magacinskoto !!!"}));
  EXPECT_EQ(c(w, "txtDatum")->text(), "12-03-2013");
  EXPECT_EQ(rows("matVidDok IN (5, 45)"), 0);
}

TEST_F(TransferWindowTest, AShopTransferAndAReturn) {
  auto* w = open("mnuPrenMP", "frmPrenMP");
  ASSERT_NE(w, nullptr);
  w->enterNumber();
  EXPECT_EQ(c(w, "txtBrojDok")->text(), "30001/" + yy());
  EXPECT_EQ(c(w, "txtVidNalog")->text(), "PREMP");
  w->leaveNumber();
  c(w, "txtDatum")->setText("10-03-2013");
  ASSERT_TRUE(w->acceptDate());
  ASSERT_TRUE(enterLine(w, "A1", "5", "236"));
  QSqlQuery q = exec(bazaFirma(), "SELECT matMagacin, matVidDok, matProdazna, matFaktCena FROM dMater WHERE "
                                  "matVidDok IN (15, 55) ORDER BY matVidDok");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 10);
  EXPECT_EQ(Money::fromDb(q.value(2)), Money::fromDouble(236));
  EXPECT_EQ(Money::fromDb(q.value(3)), Money::fromDouble(100));
  EXPECT_EQ(c(w, "txtVkupno1")->text(), "1,180.00");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs.back().rows().size(), 1u);
  shoot(w, "prenmp");
  c<QPushButton>(w, "cmdIzlez")->click();
  settle();

  // A return from the shop: 56 out of shop 10, 16 into warehouse 1; the
  // shop has stock but the price is asked where there is no average.
  sql("UPDATE dMater SET matFaktCena = 0 WHERE matVidDok = 15");
  c<QRadioButton>(w, "optOdProd")->setChecked(true);
  c(w, "txtMagDava")->setText("10");
  c(w, "txtMagPrima")->setText("1");
  w->enterNumber();
  EXPECT_EQ(c(w, "txtVidNalog")->text(), "POVMP");
  EXPECT_EQ(c(w, "txtBrojDok")->text(), "00001/" + yy());
  w->leaveNumber();
  c(w, "txtDatum")->setText("11-03-2013");
  ASSERT_TRUE(w->acceptDate());
  msgs.inputs = {std::nullopt};
  EXPECT_FALSE(enterLine(w, "A1", "2", "236"));
  EXPECT_EQ(rows("matVidDok IN (16, 56)"), 0);
  msgs.inputs = {QString("95")};
  ASSERT_TRUE(enterLine(w, "A1", "2", "236"));
  EXPECT_EQ(rows("matVidDok = 56 AND matMagacin = 10 AND matPartner = 1 AND matPaketi = 16"), 1);
  EXPECT_EQ(rows("matVidDok = 16 AND matMagacin = 1 AND matFaktCena = 950000"), 1);
}

// A note typed with the keyboard alone, in both windows: Enter walks the
// stores they start on, the proposed number and the linked-document box to the date; a
// date that is none is refused there with the date message; Enter on a date
// typed as eight digits takes it, locks the head, opens the line and goes
// on to the article; Enter walks the line to the save button, and Enter
// there stores it.
TEST_F(TransferWindowTest, ANoteTypedWithEnterOnly) {
  struct Case {
    const char* item;
    const char* window;
    const char* giving;
    const char* receiving;
    QStringList lineKeys;  // each box of the line, typed and left with Enter
    int giveKind;
  };
  const Case cases[] = {
      {"mnuPrenosMagMag", "frmPrenosnica", "1", "3", {"A1", "4"}, 45},
      {"mnuPrenMP", "frmPrenMP", "3", "10", {"A1", "4", "236"}, 55},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.window);
    auto* w = open(k.item, k.window);
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto type = [](const QString& keys) {
      QWidget* f = QApplication::focusWidget();
      ASSERT_NE(f, nullptr);
      QTest::keyClicks(f, keys);
      QTest::keyClick(f, Qt::Key_Return);
      settle();
    };
    go(w, "txtMagDava");
    EXPECT_EQ(c(w, "txtMagDava")->text(), k.giving);
    type({});
    EXPECT_EQ(focusName(), "txtMagPrima");
    EXPECT_EQ(c(w, "txtMagPrima")->text(), k.receiving);
    type({});
    EXPECT_EQ(focusName(), "txtBrojDok");
    const QString broj = c(w, "txtBrojDok")->text();
    EXPECT_TRUE(broj.endsWith("/" + yy())) << broj.toStdString();
    type({});
    EXPECT_EQ(focusName(), "txtOrgDokum");
    type({});
    ASSERT_EQ(focusName(), "txtDatum");

    msgs.clear();
    type("32132013");
    EXPECT_EQ(msgs.texts(), QStringList{"Pogresen datum: 32132013"});
    EXPECT_EQ(focusName(), "txtDatum");
    EXPECT_TRUE(c(w, "txtMagDava")->isEnabled());
    EXPECT_FALSE(c(w, "txtArtikal")->isEnabled());

    c(w, "txtDatum")->selectAll();
    msgs.clear();
    type("10032013");
    EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();
    EXPECT_EQ(c(w, "txtDatum")->text(), "10-03-2013");
    EXPECT_EQ(focusName(), "txtArtikal");
    EXPECT_FALSE(c(w, "txtMagDava")->isEnabled());
    EXPECT_FALSE(c(w, "txtDatum")->isEnabled());
    EXPECT_TRUE(c(w, "txtArtikal")->isEnabled());

    for (const QString& keys : k.lineKeys) type(keys);
    ASSERT_EQ(focusName(), "cmdZapisi");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(msgs.shown.empty()) << msgs.lastText().toStdString();
    EXPECT_EQ(rows(QString("matVidDok = %1 AND matMagacin = %2 AND matBrojDok = '%3' AND matArtikal = 'A1' "
                           "AND matKolicina = 4 AND matDatum = '2013-03-10'")
                       .arg(k.giveKind)
                       .arg(k.giving, broj)),
              1);
    EXPECT_EQ(c(w, "txtStavka")->text(), "2");
    EXPECT_EQ(focusName(), "txtArtikal");
    w->close();
    settle();
  }
}

// The stores the windows start on show their names from the company's list,
// also after a note is finished; a store the list lacks shows no name.
TEST_F(TransferWindowTest, TheStartingStoresShowTheCompanysNames) {
  auto* w = open("mnuPrenosMagMag", "frmPrenosnica");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(value(w, "txtImeMagDava"), "Magacin 1");
  EXPECT_EQ(value(w, "txtImeMagPrima"), "Gotovi proizvodi");
  w->enterNumber();
  w->leaveNumber();
  ASSERT_TRUE(w->acceptDate());
  ASSERT_TRUE(enterLine(w, "A1", "1"));
  kit::setText(c(w, "txtImeMagDava"), "drug");
  c<QPushButton>(w, "cmdIzlez")->click();
  settle();
  EXPECT_EQ(value(w, "txtImeMagDava"), "Magacin 1");
  w->close();
  settle();

  sql("DELETE FROM dDelObj WHERE delKluc IN (3, 10)");
  w = open("mnuPrenMP", "frmPrenMP");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(value(w, "txtImeMagDava"), "");
  EXPECT_EQ(value(w, "txtImeMagPrima"), "");
}

}  // namespace

namespace {

// Another station deletes the note from its review while this window holds
// it open: the next line is told and refused, nothing is written under the
// number, and the window shows the note gone (a new note under its number,
// the header open), its status line saying it was read again.  A note whose
// date another station changed shows its new date, says so, and takes the
// line typed again.
TEST_F(TransferWindowTest, ANoteDeletedOrReheadedElsewhereIsReadAgain) {
  auto* w = open("mnuPrenosMagMag", "frmPrenosnica");
  ASSERT_NE(w, nullptr);
  w->enterNumber();
  const QString broj = c(w, "txtBrojDok")->text();
  w->leaveNumber();
  c(w, "txtDatum")->setText("10-03-2013");
  ASSERT_TRUE(w->acceptDate());
  ASSERT_TRUE(enterLine(w, "A1", "4"));
  ASSERT_TRUE(enterLine(w, "B2", "1"));

  ASSERT_TRUE(deleteReviewedDocument(anotherStation(), firma().DozvoliKorisnik, 1, 45, broj, firma().ProfilFirma));
  msgs.clear();
  EXPECT_FALSE(enterLine(w, "A1", "1"));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, doc::kMsgDocumentChanged);
  EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Critical);
  auto* status = w->findChild<QLabel*>("lblPromena");
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->text(), doc::kMsgChangedElsewhere);
  EXPECT_EQ(rows("matBrojDok = '" + broj + "'"), 0);
  EXPECT_EQ(w->grid()->model()->rowCount(), 0);
  EXPECT_TRUE(w->state().isNew());
  EXPECT_EQ(c(w, "txtStavka")->text(), "1");
  EXPECT_EQ(c(w, "txtVkupno")->text(), "0.00");
  EXPECT_TRUE(c(w, "txtMagDava")->isEnabled());
  EXPECT_FALSE(c(w, "txtArtikal")->isEnabled());

  // Begun again under the same number, then its date changed elsewhere.
  c(w, "txtDatum")->setText("10-03-2013");
  ASSERT_TRUE(w->acceptDate());
  ASSERT_TRUE(enterLine(w, "A1", "2"));
  EXPECT_FALSE(status->isVisible());  // the user's save took the notice away
  const materials::HeadChange change{3, QDate(2013, 3, 12), QDate(2013, 3, 12), {}, " "};
  sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (3, 'Magacin 3')");
  ASSERT_TRUE(changeDocument(anotherStation(), firma().DozvoliKorisnik, kReceiptRights, {1, 45, broj}, change,
                             firma().ProfilFirma));
  msgs.clear();
  EXPECT_FALSE(enterLine(w, "B2", "1"));
  EXPECT_EQ(msgs.texts(), QStringList{doc::kMsgDocumentChanged});
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->text(), doc::kMsgChangedElsewhere);
  EXPECT_EQ(rows("matBrojDok = '" + broj + "'"), 2);
  EXPECT_EQ(c(w, "txtDatum")->text(), "12-03-2013");
  EXPECT_EQ(w->grid()->model()->rowCount(), 1);
  EXPECT_EQ(c(w, "txtStavka")->text(), "2");
  EXPECT_TRUE(c(w, "txtArtikal")->isEnabled());
  ASSERT_TRUE(enterLine(w, "B2", "1"));
  EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT DISTINCT matDatum FROM dMater WHERE matVidDok = 45 AND matBrojDok = '" +
                                           broj + "'"),
            QStringList{"2013-03-12"});
}

}  // namespace

namespace {

// Another station adds a line to the note this window shows, or deletes the
// note, and the user has not acted since: the window reads it again before
// the user acts (on a server as the change is committed, on files as it
// gets the focus back) and says so in its status line; its grid, total and
// next line are the note's as it now stands, a deleted note shows gone with
// its header open, and the next line saved follows the other station's.
TEST_F(TransferWindowTest, ANoteChangedElsewhereIsReadAgainBeforeTheUserActs) {
  struct Case {
    const char* item;
    const char* name;
    const TransferKinds* kinds;
    int receiving;
    bool deleted;
  };
  for (const Case& k : {Case{"mnuPrenosMagMag", "frmPrenosnica", &kWarehouseTransfer, 3, false},
                        Case{"mnuPrenosMagMag", "frmPrenosnica", &kWarehouseTransfer, 3, true},
                        Case{"mnuPrenMP", "frmPrenMP", &kShopTransfer, 10, false}}) {
    SCOPED_TRACE(std::string(k.name) + (k.deleted ? " deleted" : " line added"));
    auto* w = open(k.item, k.name);
    ASSERT_NE(w, nullptr);
    w->enterNumber();
    const QString broj = c(w, "txtBrojDok")->text();
    w->leaveNumber();
    c(w, "txtDatum")->setText("10-03-2013");
    ASSERT_TRUE(w->acceptDate());
    ASSERT_TRUE(enterLine(w, "A1", "4", k.kinds->shop ? "200" : ""));
    auto* status = w->findChild<QLabel*>("lblPromena");
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->isVisible());
    const QString total = c(w, "txtVkupno")->text();
    const int giving = c(w, "txtMagDava")->text().toInt();

    const QSqlDatabase other = anotherStation();
    if (k.deleted) {
      ASSERT_TRUE(
          deleteReviewedDocument(other, firma().DozvoliKorisnik, giving, k.kinds->giving, broj, firma().ProfilFirma));
    } else {
      TransferLine l;
      l.kinds = k.kinds;
      l.giving = giving;
      l.receiving = k.receiving;
      l.broj = broj;
      l.datum = QDate(2013, 3, 10);
      l.artikal = "B2";
      l.kolicina = 2;
      l.prodazna = Money::fromDouble(k.kinds->shop ? 150 : 0);
      const ResultOf<doc::AsRead> read = readTransfer(other, *k.kinds, giving, k.receiving, broj);
      ASSERT_TRUE(read);
      const ResultOf<SavedTransferLine> s = saveTransferLine(other, firma().DozvoliKorisnik, l, false,
                                                             QDate::currentDate(), firma().ProfilFirma, read.value);
      ASSERT_TRUE(s) << (s.isRefused() ? s.message() : s.errorText()).toStdString();
      ASSERT_EQ(s.value.stavka, 2);
    }
    msgs.clear();
    dxtest::changeReaches(w, dxtest::onServer());
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->text(), doc::kMsgChangedElsewhere);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" / ").toStdString();
    if (k.deleted) {
      EXPECT_EQ(w->grid()->model()->rowCount(), 0);
      EXPECT_TRUE(w->state().isNew());
      EXPECT_EQ(c(w, "txtStavka")->text(), "1");
      EXPECT_TRUE(c(w, "txtMagDava")->isEnabled());
      EXPECT_FALSE(c(w, "txtArtikal")->isEnabled());
    } else {
      EXPECT_EQ(w->grid()->model()->rowCount(), 2);
      EXPECT_NE(c(w, "txtVkupno")->text(), total);
      EXPECT_EQ(c(w, "txtStavka")->text(), "3");
      // The next line follows the other station's, into the note as read now.
      ASSERT_TRUE(enterLine(w, "A1", "1", k.kinds->shop ? "200" : ""));
      EXPECT_EQ(rows(QString("matVidDok = %1 AND matBrojDok = '%2'").arg(k.kinds->giving).arg(broj)), 3);
      EXPECT_EQ(rows(QString("matVidDok = %1 AND matStavka = 3").arg(k.kinds->giving)), 1);
      // A change the user makes takes the notice away.
      EXPECT_FALSE(status->isVisible());
    }
    closeAllWindows();
    sql("DELETE FROM dMater WHERE matVidDok IN (5, 45, 15, 55)");
  }
}


// A line picked for its delete stays the line picked whatever the line box
// shows since (the next line's number, once the focus enters the article
// box): another station's change of it and its new line read again pick
// that line again, as it now stands, and the delete removes it, never the
// other station's new line under the number the box shows.
TEST_F(TransferWindowTest, APickedLineIsTheOneReadAgainAndDeleted) {
  auto* w = open("mnuPrenosMagMag", "frmPrenosnica");
  ASSERT_NE(w, nullptr);
  w->enterNumber();
  const QString broj = c(w, "txtBrojDok")->text();
  w->leaveNumber();
  c(w, "txtDatum")->setText("10-03-2013");
  ASSERT_TRUE(w->acceptDate());
  ASSERT_TRUE(enterLine(w, "A1", "4"));
  ASSERT_TRUE(enterLine(w, "B2", "2"));
  w->grid()->setCurrentIndex(w->grid()->model()->index(1, 0));  // line 1, below the newer
  w->pickLine();
  w->enterArticle();  // where the pick sends the focus
  EXPECT_EQ(c(w, "txtArtikal")->text(), "A1");
  EXPECT_EQ(c(w, "txtStavka")->text(), "3");

  const QSqlDatabase other = anotherStation();
  TransferLine l;
  l.kinds = &kWarehouseTransfer;
  l.giving = 1;
  l.receiving = 3;
  l.broj = broj;
  l.datum = QDate(2013, 3, 10);
  l.artikal = "B2";
  l.kolicina = 1;
  const ResultOf<doc::AsRead> read = readTransfer(other, kWarehouseTransfer, 1, 3, broj);
  ASSERT_TRUE(read);
  const ResultOf<SavedTransferLine> s =
      saveTransferLine(other, firma().DozvoliKorisnik, l, false, QDate::currentDate(), firma().ProfilFirma, read.value);
  ASSERT_TRUE(s) << (s.isRefused() ? s.message() : s.errorText()).toStdString();
  ASSERT_EQ(s.value.stavka, 3);
  dx::exec(other, "UPDATE dMater SET matKolicina = 3 WHERE matVidDok IN (5, 45) AND matBrojDok = ? AND matStavka = 1",
           {broj});
  msgs.clear();
  dxtest::changeReaches(w, dxtest::onServer());
  EXPECT_EQ(w->state().mode(), TransferMode::Review);
  EXPECT_EQ(c(w, "txtArtikal")->text(), "A1");
  EXPECT_EQ(c(w, "txtKolicina")->text(), value::quantity(3));
  EXPECT_TRUE(c<QPushButton>(w, "cmdBrisi")->isEnabled());

  msgs.answers = {MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_TRUE(msgs.texts().contains("Uspesno izbrisana stavka")) << msgs.texts().join(" / ").toStdString();
  const QString note = QString("matVidDok IN (5, 45) AND matBrojDok = '%1' AND ").arg(broj);
  EXPECT_EQ(rows(note + "matStavka = 1"), 0);
  EXPECT_EQ(rows(note + "matStavka = 2"), 2);
  EXPECT_EQ(rows(note + "matStavka = 3"), 2);
}

}  // namespace

namespace {

// The server stopped between the line typed and its save: the save says
// once why, the article and the quantity typed stay where they were; once
// the server is back the same save writes the line once.
TEST_F(TransferWindowTest, ALineSavedWhileTheServerIsStoppedKeepsWhatWasTypedAndIsWrittenOnce) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  for (const auto& [item, name, shop] : {std::tuple{"mnuPrenosMagMag", "frmPrenosnica", false},
                                         std::tuple{"mnuPrenMP", "frmPrenMP", true}}) {
    SCOPED_TRACE(name);
    closeAllWindows();
    dxtest::settle();
    auto* w = open(item, name);
    ASSERT_NE(w, nullptr);
    w->enterNumber();
    w->leaveNumber();
    c(w, "txtDatum")->setText("10-03-2013");
    ASSERT_TRUE(w->acceptDate());
    ASSERT_TRUE(enterLine(w, "A1", "4", shop ? "200" : ""));
    dxtest::settle();
    const qint64 before = rows("1 = 1");
    const qint64 b2 = rows("matArtikal = 'B2'");
    // As the user types it: the article, the quantity, the save.
    dxtest::focusOn(w, "txtArtikal");
    c(w, "txtArtikal")->setText("B2");
    dxtest::focusOn(w, "txtKolicina");
    c(w, "txtKolicina")->setText("2");
    if (shop) c(w, "txtProdazna")->setText("150");
    outage.stop();
    msgs.clear();
    c<QPushButton>(w, "cmdZapisi")->click();
    dxtest::settle();
    ASSERT_TRUE(dxtest::saidOnceOutOfReach(msgs));
    EXPECT_EQ(c(w, "txtArtikal")->text(), "B2");
    EXPECT_EQ(c(w, "txtKolicina")->text(), "2");
    outage.start();
    EXPECT_EQ(rows("1 = 1"), before);
    msgs.clear();
    c<QPushButton>(w, "cmdZapisi")->click();
    dxtest::settle();
    EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
    EXPECT_EQ(rows("matArtikal = 'B2'"), b2 + 2);  // both sides of the one line
    EXPECT_EQ(rows("1 = 1"), before + 2);
  }
}

// The user's keys of a transfer line during an outage: article B2 and
// Enter, 2.5 typed, the server stopped, the save: one message (the window
// back from the box says in its status line that it could not read again),
// the quantity typed kept; the server back, the same save writes the line
// once.
TEST_F(TransferWindowTest, AQuantityTypedIsKeptThroughAFailedSaveAsTheUserTypesIt) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  closeAllWindows();
  dxtest::settle();
  auto* w = open("mnuPrenosMagMag", "frmPrenosnica");
  ASSERT_NE(w, nullptr);
  w->enterNumber();
  w->leaveNumber();
  c(w, "txtDatum")->setText("10-03-2013");
  ASSERT_TRUE(w->acceptDate());
  ASSERT_TRUE(enterLine(w, "A1", "4"));
  dxtest::settle();
  const qint64 b2 = rows("matArtikal = 'B2'");
  dxtest::focusOn(w, "txtArtikal");
  dxtest::typeEnter("B2");
  ASSERT_EQ(dxtest::focusName(), "txtKolicina");
  QTest::keyClicks(c(w, "txtKolicina"), "2.5");
  QTest::keyClick(c(w, "txtKolicina"), Qt::Key_Return);
  dxtest::settle();
  ASSERT_EQ(dxtest::focusName(), "cmdZapisi");
  outage.stop();
  msgs.clear();
  // Enter on the save button the quantity's Enter led to.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  dxtest::settle();
  dxtest::afterMessageBox(w);
  EXPECT_TRUE(dxtest::saidOnceOutOfReach(msgs));
  EXPECT_EQ(c(w, "txtArtikal")->text(), "B2");
  EXPECT_EQ(c(w, "txtKolicina")->text(), "2.5");
  outage.start();
  EXPECT_EQ(rows("matArtikal = 'B2'"), b2);
  msgs.clear();
  c<QPushButton>(w, "cmdZapisi")->click();
  dxtest::settle();
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(rows("matArtikal = 'B2' AND matKolicina = 2.5"), 2);  // both sides of the one line
}

}  // namespace
