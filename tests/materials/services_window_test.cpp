// The service document window and the review of service documents, driven
// as a user drives them: from the menu, through the boxes with Enter, the
// buttons and the grids.
#include "drive.h"
#include "posting/core/window_postings.h"
#include "materials/core/journal_number.h"
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <tuple>

#include "app/ui/mainwindow.h"
#include "common/core/clock.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db_error.h"
#include "common/core/doc/document.h"
#include "common/ui/doc/change_notice.h"
#include "common/core/report/launch.h"
#include "common/core/report/report_data.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "materials/core/services_state.h"
#include "materials/ui/frmuslugi.h"
#include "materials/ui/frmuslugipregl.h"
#include "materials/ui/materials_windows.h"
#include "materials_fixture.h"
#include "outage.h"

using namespace dx;
using namespace dx::materials;

namespace materials_test {

// The state machine alone: head entry, adding, changing, posted.
TEST(ServiceStateMachine, ButtonTable) {
  ServiceState s;
  EXPECT_EQ(s.exitCaption(), "izlezi");
  EXPECT_FALSE(s.canPrint() || s.canChange() || s.canSaveLine() || s.headLocked());
  s.openDocument(0, false);
  EXPECT_FALSE(s.pick());  // no line to pick
  EXPECT_TRUE(s.enterCode());
  EXPECT_TRUE(s.headLocked());
  EXPECT_FALSE(s.numberOpen());
  EXPECT_EQ(s.exitCaption(), "zavr{i");
  EXPECT_FALSE(s.canPrint());
  s.priceLeft();
  EXPECT_TRUE(s.canSaveLine());
  s.lineSaved(1);
  EXPECT_FALSE(s.canSaveLine());
  s.enterCode();
  EXPECT_TRUE(s.canPrint());
  EXPECT_EQ(s.nextStavka(), 2);
  ASSERT_TRUE(s.pick());
  EXPECT_TRUE(s.canChange() && s.canDelete());
  EXPECT_FALSE(s.enterCode());  // the picked line stays in the boxes
  EXPECT_EQ(s.exitCaption(), "izlezi");
  s.priceLeft();
  EXPECT_FALSE(s.canSaveLine());
  s.changed();
  EXPECT_EQ(s.exitCaption(), "zavr{i");
  EXPECT_FALSE(s.canChange());
  s.saveFailed();
  EXPECT_TRUE(s.numberOpen() && s.headLocked());
  s.deleted(0);
  EXPECT_FALSE(s.headLocked());
  EXPECT_EQ(s.nextStavka(), 1);
  s.finished();
  EXPECT_FALSE(s.canPrint());

  ServiceState p;
  p.openDocument(3, true);
  p.enterCode();
  p.priceLeft();
  EXPECT_TRUE(p.canPrint());
  EXPECT_FALSE(p.canSaveLine() || p.pick());
}

class ServiceWindowTest : public MaterialsWindowTest {
 protected:
  void SetUp() override {
    MaterialsWindowTest::SetUp();
    withMainWindow();
    registerMaterialsWindows();
    withStandIns();
    firma().DozvoliKorisnik.levels.fill(4);
  }
  template <class W>
  W* fromMenu(const char* item, const char* name) {
    main->item(item)->trigger();
    auto* w = findWindow<W>(name);
    EXPECT_NE(w, nullptr);
    if (w) {
      w->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
      settle();
    }
    return w;
  }
  static void enter(QWidget* w, const char* box, const char* text = nullptr) {
    auto* e = c(w, box);
    if (focusName() != box) {
      e->setFocus(Qt::TabFocusReason);
      settle();
    }
    if (text) {
      e->selectAll();
      QTest::keyClicks(e, text);
    }
    QTest::keyClick(e, Qt::Key_Return);
    settle();
  }
  static QString val(QWidget* w, const char* box) {
    auto* e = c(w, box);
    if (auto* cyrBox = qobject_cast<CyrLineEdit*>(e)) return cyrBox->value();
    return e->text();
  }
  static void pickRow(QWidget* w, const char* grid, int row) {
    auto* g = c<QTableView>(w, grid);
    const QModelIndex i = g->model()->index(row, 0);
    g->setCurrentIndex(i);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    settle();
  }
  static bool enabled(QWidget* w, const char* name) { return c<QWidget>(w, name)->isEnabled(); }
  static QString exitCaption(QWidget* w) { return cyr::caption(c<QPushButton>(w, "cmdIzlez")); }
  // The head of a new document for buyer 5, up to the code box.
  static void head(QWidget* w) {
    enter(w, "txtBrojDok");
    enter(w, "txtPartner", "5");
    enter(w, "txtDatum", "10-05-2013");
    enter(w, "txtDospeva", "20-05-2013");
    enter(w, "txtZabeleska", "nota");
  }
  static void line(QWidget* w, const char* code, const char* qty, const char* tariff, const char* price) {
    enter(w, "txtArtikal", code);
    enter(w, "txtOpis", "Usluga");
    enter(w, "txtEdm", "~as");
    enter(w, "txtKolicina", qty);
    enter(w, "txtTarifa", tariff);
    enter(w, "txtProdazna", price);
    click(w, "cmdZapisi");
  }
  static QStringList stored(const QSqlDatabase& db = bazaFirma()) {
    return dxtest::rows(db,
                        "SELECT uslVidDok, uslBrojDok, uslStavka, uslPartner, uslZabeleska, uslKolicina, uslCena, "
                        "uslDanok, uslTarifa, uslProcent FROM dUslugi ORDER BY uslVidDok, uslBrojDok, uslStavka");
  }
};

// A new user's walk: an invoice over two tariffs from the menu, a line
// changed and one deleted, the print, the document finished and the next
// one starting from the defaults.
TEST_F(ServiceWindowTest, AnInvoiceFromTheMenu) {
  auto* w = fromMenu<FrmUslugi>("mnuFaktfor", FrmUslugi::kName);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Uslugi - finansiski");
  EXPECT_EQ(exitCaption(w), "izlezi");
  EXPECT_FALSE(enabled(w, "cmdPecati") || enabled(w, "cmdZapisi"));
  EXPECT_TRUE(enabled(w, "cmdKontiraj"));  // the posting refuses what it cannot post
  const QString yy = today().toString("yy");
  EXPECT_EQ(focusName(), "txtBrojDok");
  EXPECT_EQ(val(w, "txtBrojDok"), "00001/" + yy);

  head(w);
  EXPECT_EQ(val(w, "txtImePartner"), "Dobavuvac 5");
  EXPECT_EQ(focusName(), "txtArtikal");
  EXPECT_EQ(exitCaption(w), "zavr{i");
  EXPECT_FALSE(enabled(w, "txtBrojDok") || enabled(w, "txtPartner") || enabled(w, "txtDatum"));

  // 2 x 118 at tariff 1 (18 %), 1 x 105 at tariff 2 (5 %).
  line(w, "U1", "2", "1", "118");
  EXPECT_EQ(val(w, "txtStavka"), "2");
  EXPECT_EQ(val(w, "txtVkupno"), "236.00");
  EXPECT_EQ(focusName(), "txtArtikal");
  line(w, "U2", "1", "2", "105");
  EXPECT_EQ(val(w, "txtVkupno"), "341.00");
  const QString broj = "00001/" + yy;
  EXPECT_EQ(stored(), (QStringList{"F|" + broj + "|1|5|nota|2|1180000|180000|1|18",
                                   "F|" + broj + "|2|5|nota|1|1050000|50000|2|5"}));

  // A quantity box that is no number, and an unknown tariff: nothing stored.
  enter(w, "txtArtikal", "U3");
  enter(w, "txtOpis");
  enter(w, "txtEdm");
  enter(w, "txtKolicina", "1..2");
  EXPECT_EQ(msgs.lastText(), "Vnesenata vrednost ne e broj: 1..2");
  enter(w, "txtKolicina", "1");
  enter(w, "txtTarifa", "9");
  EXPECT_EQ(msgs.lastText(), "Molam odberete edna od veke vnesenite tarifi za ddv !!!");
  enter(w, "txtProdazna", "10");
  click(w, "cmdZapisi");
  EXPECT_EQ(msgs.lastText(), "Molam odberete edna od veke vnesenite tarifi za ddv !!!");
  EXPECT_EQ(stored().size(), 2);

  // The newest line on top: the 105 line picked, its price made 210.
  pickRow(w, "DbGrid1", 0);
  EXPECT_EQ(val(w, "txtStavka"), "2");
  EXPECT_TRUE(enabled(w, "cmdSnimi") && enabled(w, "cmdBrisi"));
  EXPECT_FALSE(enabled(w, "cmdZapisi"));
  go(w, "txtProdazna");
  c(w, "txtProdazna")->setText("210");
  go(w, "txtKolicina");
  click(w, "cmdSnimi");
  EXPECT_EQ(stored().last(), "F|" + broj + "|2|5|nota|1|2100000|100000|2|5");
  EXPECT_EQ(val(w, "txtVkupno"), "446.00");

  // The print: the general template, the document's selection.
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "J:\\Materijalno\\crFakturaUslugiS.rpt");
  EXPECT_EQ(runs[0].selectionFormula, "{Duslugi.uslVidDok} = 'F' and {Duslugi.uslBrojDok} = {Naslov.Tekst7}");
  EXPECT_EQ(runs[0].sortFields[0], "+{Duslugi.uslStavka}");
  EXPECT_EQ(runs[0].rows().size(), 2u);

  // The first line deleted.
  pickRow(w, "DbGrid1", 1);
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.lastText(), "Uspesno izbrisana stavka");
  EXPECT_EQ(stored().size(), 1);
  EXPECT_EQ(val(w, "txtVkupno"), "210.00");

  // Finished: the next document starts from the defaults, its number the next one.
  go(w, "txtArtikal");
  ASSERT_EQ(exitCaption(w), "zavr{i");
  click(w, "cmdIzlez");
  EXPECT_EQ(exitCaption(w), "izlezi");
  EXPECT_TRUE(val(w, "txtPartner").isEmpty());
  EXPECT_EQ(val(w, "txtZabeleska"), " ");
  EXPECT_TRUE(enabled(w, "txtPartner"));
  enter(w, "txtBrojDok");
  EXPECT_EQ(val(w, "txtBrojDok"), "00002/" + yy);
}

// A posted invoice opens read-only with the posted message; an export
// invoice numbers on its own; locked months and rights refuse the save.
TEST_F(ServiceWindowTest, PostedLockedAndRefused) {
  auto* w = fromMenu<FrmUslugi>("mnuFaktfor", FrmUslugi::kName);
  ASSERT_NE(w, nullptr);
  head(w);
  line(w, "U1", "1", "1", "118");
  go(w, "txtArtikal");
  click(w, "cmdIzlez");
  const QString broj = "00001/" + today().toString("yy");
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('F', 1, 1)");
  go(w, "txtBrojDok");
  c(w, "txtBrojDok")->setText(broj);
  go(w, "txtPartner");
  EXPECT_EQ(msgs.lastText(), materials::postedMessage());
  EXPECT_EQ(val(w, "txtVkupno"), "118.00");
  pickRow(w, "DbGrid1", 0);
  EXPECT_FALSE(enabled(w, "cmdSnimi") || enabled(w, "cmdBrisi"));
  enter(w, "txtArtikal", "U2");
  enter(w, "txtOpis");
  enter(w, "txtEdm");
  enter(w, "txtKolicina", "1");
  enter(w, "txtTarifa");
  enter(w, "txtProdazna", "10");
  EXPECT_FALSE(enabled(w, "cmdZapisi"));
  EXPECT_EQ(stored().size(), 1);

  // An export invoice: its own counter; a locked month refuses its line.
  click(w, "cmdIzlez");
  c<QRadioButton>(w, "optPonuda")->click();
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 5)");
  head(w);
  EXPECT_EQ(val(w, "txtVidDok"), "D");
  EXPECT_EQ(val(w, "txtBrojDok"), "00001/" + today().toString("yy"));
  line(w, "U1", "1", "1", "118");
  EXPECT_EQ(msgs.lastText(), "Toj Period ( Mesec/Godina ) e zabranet za knizenje !!!");
  EXPECT_EQ(stored().size(), 1);
  sql("DELETE FROM dZabrana");
  firma().DozvoliKorisnik.levels[rightsFieldIndex("dozFakturiMag")] = 1;
  go(w, "txtArtikal");
  line(w, "U1", "1", "1", "118");
  EXPECT_EQ(msgs.lastText(), kServiceRights.msgAdd);
  EXPECT_EQ(stored().size(), 1);
}

// The review: every document of the period, by kind, a document's lines,
// both prints, a delete (a posted one refused).
// The posting button: the shown invoice posted into journal "F" of its
// number, a second press refused, the document then shown as posted.
TEST_F(ServiceWindowTest, PostingTheShownInvoice) {
  for (const char* k : {"12000", "74001", "74002", "23001", "23002"})
    sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, 'Konto', -1)", {QString(k)});
  if (dx::scalar(bazaFirma(), "SELECT COUNT(*) FROM dDobkup WHERE dobKluc = 1").toInt() == 0)
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (1, 'Firma')");
  auto* w = fromMenu<FrmUslugi>("mnuFaktfor", FrmUslugi::kName);
  ASSERT_NE(w, nullptr);
  head(w);
  line(w, "U1", "2", "1", "118");
  line(w, "U2", "1", "2", "105");
  const QString broj = val(w, "txtBrojDok");
  const qint64 nalog = materials::journalNumberValue(broj);
  msgs.clear();
  click(w, "cmdKontiraj");
  EXPECT_EQ(msgs.texts(), QStringList{posting::kMsgJournalWritten});
  EXPECT_EQ(msgs.shown.at(0).title, QString("Nalog broj:%1 / F").arg(nalog));
  EXPECT_EQ(dxtest::rows(bazaFirma(),
                         "SELECT nalStavka, nalKonto, nalPartner, nalDolzi, nalPobaruva, nalDokument FROM dNalog "
                         "WHERE nalVid = 'F' ORDER BY nalStavka"),
            (QStringList{"1|12000|5|3410000|0|" + broj, "2|74001|1|0|2000000|" + broj, "3|74002|1|0|1000000|" + broj,
                         "4|23001|1|0|360000|" + broj, "5|23002|1|0|50000|" + broj}));
  EXPECT_EQ(val(w, "txtVidNalog"), "F");
  EXPECT_FALSE(enabled(w, "cmdZapisi"));
  msgs.clear();
  click(w, "cmdKontiraj");
  EXPECT_EQ(msgs.texts(), QStringList{QString(posting::kMsgJournalExists) +
                                      "\nNalogot 1 / F veke postoi, negovata prva stavka: 10-05-2013, dokument "
                                      "00001/13, Dobavuvac 5."});
  EXPECT_EQ(dx::scalar(bazaFirma(), "SELECT COUNT(*) FROM dNalog").toInt(), 5);
}

TEST_F(ServiceWindowTest, TheReview) {
  sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (123, 'Kupuvac 123')");
  auto add = [&](const char* vid, const char* broj, int stavka, const char* datum, int partner, double kol,
                 qint64 cena, qint64 danok) {
    sql("INSERT INTO dUslugi (uslVidDok, uslBrojDok, uslStavka, uslDatum, uslDospeva, uslPartner, uslKolicina, "
        "uslCena, uslDanok, uslProcent, uslDeviza, uslDevCena) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 18, 'MKD', 0)",
        {vid, broj, stavka, datum, datum, partner, kol, cena * 10000, danok * 10000});
  };
  add("F", "00001/13", 1, "2013-03-01", 5, 2, 118, 18);
  add("F", "00001/13", 2, "2013-03-01", 5, 1, 105, 5);
  add("Z", "00001/13", 1, "2013-03-02", 123, 1, 59, 9);
  add("F", "00002/13", 1, "2013-03-03", 123, 1, 118, 18);
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('F', 2, 1)");
  firma().RabotenDatum = QDate(2013, 12, 31);

  auto* w = fromMenu<FrmUslugiPregl>("mnuFakuslekr", FrmUslugiPregl::kName);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(enabled(w, "cmdFaktura") || enabled(w, "cmdPecati") || enabled(w, "cmdBrisi"));
  click(w, "cmdPrikazi");
  EXPECT_EQ(w->totals().count, 3);
  EXPECT_EQ(w->totals().prodazna, Money::fromDenars(518));
  EXPECT_TRUE(cyr::caption(c<QLabel>(w, "lblGlava")).endsWith("vkupno selektirani dokumenti: 3"));
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblProdazna")), "518.00");

  c<QRadioButton>(w, "optFaktura")->click();
  settle();
  EXPECT_EQ(w->totals().count, 2);
  pickRow(w, "DbGrid1", 0);
  EXPECT_EQ(w->shownNumber(), "00001/13");
  EXPECT_EQ(c<QTableView>(w, "DbGrid2")->model()->rowCount(), 2);
  EXPECT_EQ(cyr::caption(c<QLabel>(w, "lblStavki")), "prika`an e dokumentot: 'F' - '00001/13'");
  click(w, "cmdFaktura");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].rows().size(), 2u);
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].templateFile, "j:\\Materijalno\\crUslugiPregl.rpt");
  EXPECT_EQ(runs[1].selectionFormula,
            "{Duslugi.uslVidDok} = 'F' and {Duslugi.uslDatum} >= {Naslov.Datum1} and "
            "{Duslugi.uslDatum} <= {Naslov.Datum2}");
  EXPECT_EQ(runs[1].rows().size(), 3u);

  // The posted one is not deleted; the other is.
  pickRow(w, "DbGrid1", 1);
  EXPECT_EQ(w->shownNumber(), "00002/13");
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.lastText(), materials::postedMessage());
  EXPECT_EQ(w->totals().count, 2);
  EXPECT_FALSE(enabled(w, "cmdBrisi"));
  pickRow(w, "DbGrid1", 0);
  click(w, "cmdBrisi");
  EXPECT_EQ(w->totals().count, 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dUslugi WHERE uslVidDok = 'F' AND uslBrojDok = '00001/13'").toInt(), 0);
}

// An export invoice in euros, posted from its window under "D-Usl": its
// own counter, the currency on the document, a second press refused.
TEST_F(ServiceWindowTest, AnExportInvoiceInEurosPostedFromTheWindow) {
  for (const char* k : {"12100", "7421", "23001"})
    sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, 'Konto', -1)", {QString(k)});
  if (dx::scalar(bazaFirma(), "SELECT COUNT(*) FROM dDobkup WHERE dobKluc = 1").toInt() == 0)
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (1, 'Firma')");
  auto* w = fromMenu<FrmUslugi>("mnuFaktfor", FrmUslugi::kName);
  ASSERT_NE(w, nullptr);
  // The kind is taken when the number box next receives the focus.
  QTest::mouseClick(c<QRadioButton>(w, "optPonuda"), Qt::LeftButton);
  settle();
  enter(w, "txtBrojDok");
  enter(w, "txtPartner", "5");
  enter(w, "txtDatum", "10-05-2013");
  enter(w, "txtDospeva", "20-05-2013");
  go(w, "txtDeviza");
  c(w, "txtDeviza")->setText("EUR");
  enter(w, "txtZabeleska", "izvoz");
  line(w, "U1", "3", "1", "6150");
  const QString broj = "00001/" + today().toString("yy");
  EXPECT_EQ(val(w, "txtVidDok"), "D");
  EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT uslVidDok, uslBrojDok, uslDeviza, uslKolicina, uslCena FROM dUslugi"),
            QStringList{"D|" + broj + "|EUR|3|61500000"});

  msgs.clear();
  click(w, "cmdKontiraj");
  EXPECT_EQ(msgs.texts(), QStringList{posting::kMsgJournalWritten});
  EXPECT_EQ(msgs.shown.at(0).title, "Nalog broj:1 / D-Usl");
  EXPECT_EQ(dxtest::rows(bazaFirma(),
                         "SELECT nalKonto, nalPartner, nalDolzi, nalPobaruva, nalDeviza FROM dNalog WHERE nalVid = "
                         "'D-Usl' ORDER BY nalStavka"),
            (QStringList{"12100|5|184500000|0|EUR", "7421|1|0|156360000|MKD", "23001|1|0|28140000|MKD"}));
  EXPECT_FALSE(enabled(w, "cmdZapisi"));
  msgs.clear();
  click(w, "cmdKontiraj");
  EXPECT_EQ(msgs.texts(), QStringList{QString(posting::kMsgJournalExists) +
                                      "\nNalogot 1 / D-Usl veke postoi, negovata prva stavka: 10-05-2013, dokument "
                                      "00001/13, Dobavuvac 5."});
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dNalog").toInt(), 3);
}

// The review of one buyer: the name shown on leaving the code, the list and
// its totals of that buyer alone, the list's print selecting the buyer.
TEST_F(ServiceWindowTest, TheReviewOfOneBuyer) {
  sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (123, 'Kupuvac 123')");
  for (const auto& [vid, broj, partner, cena] :
       std::vector<std::tuple<const char*, const char*, int, qint64>>{
           {"F", "00001/13", 5, 118}, {"Z", "00001/13", 123, 59}, {"F", "00002/13", 123, 236}})
    sql("INSERT INTO dUslugi (uslVidDok, uslBrojDok, uslStavka, uslDatum, uslDospeva, uslPartner, uslKolicina, "
        "uslCena, uslDanok, uslProcent, uslDeviza, uslDevCena) VALUES (?, ?, 1, '2013-03-01', '2013-03-01', ?, 1, ?, "
        "0, 18, 'MKD', 0)",
        {vid, broj, partner, cena * 10000});
  firma().RabotenDatum = QDate(2013, 12, 31);
  auto* w = fromMenu<FrmUslugiPregl>("mnuFakuslekr", FrmUslugiPregl::kName);
  ASSERT_NE(w, nullptr);
  enter(w, "txtSifDobavuvac", "123");
  EXPECT_EQ(val(w, "txtImeDobavuvac"), "Kupuvac 123");
  click(w, "cmdPrikazi");
  EXPECT_EQ(w->totals().count, 2);
  EXPECT_EQ(w->totals().prodazna, Money::fromDenars(295));
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 2);
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].selectionFormula,
            "{Duslugi.uslDatum} >= {Naslov.Datum1} and {Duslugi.uslDatum} <= {Naslov.Datum2} and "
            "{Duslugi.uslPartner} = {Naslov.Broj3}");
  EXPECT_EQ(runs[0].rows().size(), 2u);
}

// The list's print keeps each document by itself: an invoice and an export
// invoice of one number are two documents with a total each.
TEST_F(ServiceWindowTest, TheListPrintGroupsByKindAndNumber) {
  for (const char* vid : {"F", "D"})
    sql("INSERT INTO dUslugi (uslVidDok, uslBrojDok, uslStavka, uslDatum, uslDospeva, uslPartner, uslKolicina, "
        "uslCena, uslDanok, uslProcent, uslDeviza, uslDevCena) VALUES (?, '00001/13', 1, '2013-03-01', '2013-03-01', "
        "5, 1, ?, 0, 0, 'MKD', 0)",
        {vid, QString(vid) == "F" ? 1000000 : 2000000});
  firma().RabotenDatum = QDate(2013, 12, 31);
  auto* w = fromMenu<FrmUslugiPregl>("mnuFakuslekr", FrmUslugiPregl::kName);
  ASSERT_NE(w, nullptr);
  click(w, "cmdPrikazi");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_TRUE(runs[0].report);
  QStringList groups;
  for (const report::Band& b : runs[0].report->bands)
    if (b.kind == report::Band::GroupFooter) groups << b.text + " " + b.cells.join(" ").simplified();
  EXPECT_EQ(groups, (QStringList{cyr::toDisplay("Vkupno dokument D 00001/13:") + " 200.00 0.00 200.00",
                                 cyr::toDisplay("Vkupno dokument F 00001/13:") + " 100.00 0.00 100.00"}));
}

// A window closed while the list it asked is still open takes its pick with
// it: the caller code is back at 0 and a pick in the list writes nowhere.
TEST_F(ServiceWindowTest, ClosedWithAPickPendingTheCodeIsCleared) {
  struct Case {
    const char* menu;
    const char* window;
    const char* button;
    Caller caller;
    int code;
  } cases[] = {{"mnuFaktfor", FrmUslugi::kName, "cmdKup", Caller::Faktura, 10},
               {"mnuFakuslekr", FrmUslugiPregl::kName, "cmdDob1", Caller::FaktPreglMat, 11}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.window);
    QWidget* w = fromMenu<QWidget>(k.menu, k.window);
    ASSERT_NE(w, nullptr);
    if (QString(k.window) == FrmUslugi::kName) {
      enter(w, "txtBrojDok");
      settle();
    }
    click(w, k.button);
    ASSERT_EQ(firma().caller(k.caller), k.code);
    ASSERT_NE(findWindow("frmDelPar1"), nullptr);
    ASSERT_TRUE(closeWindow(k.window));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(firma().caller(k.caller), 0);
    closeWindow("frmDelPar1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// An invoice another station adds a line to while this window shows it:
// the window reads it again (on a server as the change is told, on files
// when it is brought to the front), its grid and total agree with what is
// stored, its status line says so, and the next line follows the other's.
TEST_F(ServiceWindowTest, AnInvoiceAnotherStationChangedIsReadAgainAndSaidSo) {
  auto* w = fromMenu<FrmUslugi>("mnuFaktfor", FrmUslugi::kName);
  ASSERT_NE(w, nullptr);
  head(w);
  line(w, "U1", "2", "1", "118");
  auto* grid = c<QTableView>(w, "DbGrid1");
  ASSERT_EQ(grid->model()->rowCount(), 1);
  auto* status = w->findChild<QLabel*>("lblPromena");
  ASSERT_NE(status, nullptr);
  EXPECT_FALSE(status->isVisible());
  {
    auto rules = std::make_shared<ServiceRules>();
    rules->rights = firma().DozvoliKorisnik;
    rules->today = today();
    const QSqlDatabase other = anotherStation();
    doc::Document theirs(serviceDocumentDef(rules));
    ASSERT_TRUE(theirs.load(other, serviceKey("F", val(w, "txtBrojDok"))));
    ASSERT_EQ(theirs.lineCount(), 1);
    ServiceLine second = serviceLineOf(theirs.line(0));
    second.stavka = 2;
    second.sifra = "U2";
    second.kolicina = 1;
    theirs.addLine(serviceDocLine(serviceHeadOf(theirs.line(0)), second));
    const Result saved = theirs.save(other);
    ASSERT_TRUE(saved) << (saved.isRefused() ? saved.message() : saved.errorText()).toStdString();
  }
  dxtest::changeReaches(w, dxtest::onServer());
  EXPECT_EQ(grid->model()->rowCount(), 2);
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->text(), doc::kMsgChangedElsewhere);
  EXPECT_EQ(val(w, "txtVkupno"), "354.00");
  EXPECT_EQ(w->state().nextStavka(), 3);
  line(w, "U3", "1", "1", "10");
  EXPECT_EQ(stored().size(), 3);
  EXPECT_EQ(stored().last().section('|', 2, 2), "3");
}

// The server stopped between the line typed and its save: the save says
// once why, the grid, the total and the line typed stay; once the server is
// back the same save writes the line once.
TEST_F(ServiceWindowTest, ALineSavedWhileTheServerIsStoppedKeepsWhatWasTypedAndIsWrittenOnce) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  auto* w = fromMenu<FrmUslugi>("mnuFaktfor", FrmUslugi::kName);
  ASSERT_NE(w, nullptr);
  head(w);
  line(w, "U1", "2", "1", "118");
  ASSERT_EQ(stored().size(), 1);
  enter(w, "txtArtikal", "U2");
  enter(w, "txtOpis", "Druga");
  enter(w, "txtEdm", "~as");
  enter(w, "txtKolicina", "3");
  enter(w, "txtTarifa", "1");
  enter(w, "txtProdazna", "50");
  outage.stop();
  msgs.clear();
  click(w, "cmdZapisi");
  ASSERT_EQ(msgs.shown.size(), 1u) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(msgs.shown[0].title, kTitleGreskaZapisuvanje);
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 1);
  EXPECT_EQ(val(w, "txtVkupno"), "236.00");
  EXPECT_EQ(val(w, "txtArtikal"), "U2");
  EXPECT_EQ(val(w, "txtOpis"), "Druga");
  EXPECT_EQ(val(w, "txtKolicina"), "3");
  EXPECT_EQ(val(w, "txtProdazna"), "50.00");
  outage.start();
  ASSERT_EQ(stored(anotherStation()).size(), 1);
  msgs.clear();
  click(w, "cmdZapisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
  EXPECT_EQ(stored().size(), 2);
  EXPECT_EQ(c<QTableView>(w, "DbGrid1")->model()->rowCount(), 2);
  EXPECT_EQ(val(w, "txtVkupno"), "386.00");
}

}  // namespace materials_test
