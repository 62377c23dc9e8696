// The depreciation and overview windows as a user meets them: a quarter
// shown, calculated, shown again, posted once and printed; the card opened
// from a row; the overview's list, one asset's movements, its prints and
// the delete of its movements.
#include <QLabel>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "assets/core/depreciation.h"
#include "assets/core/overview.h"
#include "assets/ui/assets_windows.h"
#include "assets/ui/frmosnamort.h"
#include "assets/ui/frmosnpregled.h"
#include "codelists_fixture.h"
#include "common/core/cyrillic.h"
#include "common/core/report/report_data.h"
#include "common/core/value.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "look.h"

using dx::firma;

namespace {

class DepreciationWindowTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::assets::registerAssetsWindows();
    firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(dx::assets::kRightsField)] = 4;
    firma().AktivnaGodina = 2013;
    firma().RabotenDatum = QDate(2013, 6, 30);
    for (const char* k : {"020", "029", "432"})
      sql("INSERT INTO dKplan (kplKonto, kplNaziv) VALUES (?, ?)", {k, QString("konto %1").arg(k)});
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (1, 'centrala')");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (7, 'PROIZVODITEL DOO')");
    sql("INSERT INTO dNomen (nomKluc, nomOpis, nomProcent) VALUES ('1', 'kompjuteri', 20)");
    for (int key : {1, 2}) {
      sql("INSERT INTO dOsnSr (osnKluc, osnNaziv, osnStatus, osnDatumStatus, osnKonto, osnKontoOtpis, osnNomen, "
          "osnDelEdinica, osnInventBroj, osnNadPropis, osnDatumNabavka, osnDatumAktiviranje, osnPolisa, "
          "osnProizvoditel, osnDobavuvac, osnOsiguritel) VALUES (?, ?, '1', ?, '020', '029', '1', 1, ?, 0, ?, ?, "
          "'432', 7, 1, 1)",
          {key, QString("RAKUNAR SO MONITOR %1").arg(key), QDate(2010, 3, 1), QString("OS-%1").arg(key),
           QDate(2010, 3, 1), QDate(2010, 3, 1)});
      sql("INSERT INTO dAmort (amoSifra, amoMesec, amoVidPromena, amoDatumPresmetka, amoKonto, amoNomen, "
          "amoDelEdinica, amoProcentAmort, amoProcentNadPropis, amoOpis, amoIznos) VALUES (?, ?, 1, ?, '020', '1', 1, "
          "20, 0, 'Fakturna Vrednost', ?)",
          {key, QDate(2010, 3, 1), QDate(2010, 3, 1), dx::Money::fromDenars(1200 * key).toDb()});
    }
  }
  static void settle() {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
  }
  static QLineEdit* txt(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
  static QPushButton* btn(QWidget* w, const char* name) { return w->findChild<QPushButton*>(name); }
  static QString cell(QWidget* w, const char* grid, int r, int c) {
    auto* g = w->findChild<QTableWidget*>(grid);
    return g && g->item(r, c) ? g->item(r, c)->text() : QString();
  }
};

}  // namespace

TEST_F(DepreciationWindowTest, AQuarterCalculatedOncePostedOncePrintedAndTheCardOpenedFromARow) {
  auto* w = show<dx::assets::FrmOsnAmort>("frmOsnAmort");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Amortizacija");
  EXPECT_EQ(txt(w, "txtDatPoc")->text(), "01-01-2013");
  EXPECT_EQ(txt(w, "txtDatZav")->text(), "31-12-2013");
  for (const char* b : {"cmdPresmetaj", "cmdBrisi", "cmdKontiraj", "cmdPecati"}) EXPECT_FALSE(btn(w, b)->isEnabled()) << b;

  txt(w, "txtDatZav")->setText("31-03-2013");
  click(w, "cmdPrikazi");
  settle();
  EXPECT_TRUE(btn(w, "cmdPresmetaj")->isEnabled());
  EXPECT_FALSE(w->findChild<QLabel*>("lblPresmetka")->isVisibleTo(w));
  EXPECT_FALSE(btn(w, "cmdKontiraj")->isEnabled());
  EXPECT_EQ(cell(w, "Grid1", 0, 6), "1,200.00");
  click(w, "cmdPresmetaj");
  settle();
  EXPECT_EQ(cell(w, "Grid1", 0, 8), "60.00");
  EXPECT_EQ(cell(w, "Grid1", 1, 8), "120.00");
  EXPECT_EQ(w->findChild<QLabel*>("lblSegasna")->text(), "180.00");
  EXPECT_FALSE(btn(w, "cmdPresmetaj")->isEnabled());
  // A line says why the calculation is not offered again for the period.
  auto* why = w->findChild<QLabel*>("lblPresmetka");
  EXPECT_TRUE(why->isVisibleTo(w));
  EXPECT_EQ(dx::cyr::caption(why), "Amortizacijata e presmetana do 03/2013: nova presmetka mora da po~ne po posledniot "
                                   "presmetan mesec, od 01-04-2013.");
  EXPECT_TRUE(btn(w, "cmdKontiraj")->isEnabled());
  // The same quarter shown again holds one set, filtered by group too.
  txt(w, "txtNomen")->setText("1");
  click(w, "cmdPrikazi");
  settle();
  EXPECT_EQ(w->list().period, dx::Money::fromDenars(180));

  msgs.clear();
  click(w, "cmdKontiraj");
  settle();
  EXPECT_EQ(msgs.lastText(), dx::assets::kMsgPostedDone);
  EXPECT_EQ(dx::scalar(dx::bazaFirma(), "SELECT COUNT(*) FROM dNalog WHERE nalVid = 'AMO' AND nalBroj = 3").toInt(), 2);
  click(w, "cmdKontiraj");
  settle();
  EXPECT_EQ(msgs.lastText(), dx::assets::kMsgPosted);
  // The deletion of a posted quarter is refused.
  msgs.answers.push_back(dx::MsgAnswer::Yes);
  click(w, "cmdBrisi");
  settle();
  EXPECT_EQ(msgs.lastText(), dx::assets::kMsgDeletePosted);
  EXPECT_EQ(dx::scalar(dx::bazaFirma(), "SELECT COUNT(*) FROM dAmort WHERE amoVidPromena = 41").toInt(), 6);

  click(w, "cmdPecati");
  settle();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].templateFile, "J:\\Osnovni Sredstva\\crAmortLista.rpt");
  EXPECT_EQ(runs[0].selectionFormula,
            "{dOsnSr.osnDatumAktiviranje} <= {Naslov.Datum2} and {dAmort.amoMesec} <= {Naslov.Datum2} and "
            "{dOsnSr.osnNomen} = {Naslov.Tekst1} and {dOsnSr.osnStatus} = {Naslov.Tekst6}");
  const auto rows = runs[0].rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[1].contains("120.00"));
  dxtest::shoot(w, "amortizacija", runs);

  // A double click hands the row's asset to the card.
  bool cardShown = false;
  dx::registerWindow("frmOsnFinan", [&cardShown] {
    cardShown = true;
    auto* card = new QWidget;
    card->setObjectName("frmOsnFinan");
    return card;
  });
  auto* grid = w->findChild<QTableWidget*>("Grid1");
  emit grid->cellDoubleClicked(1, 0);
  settle();
  EXPECT_TRUE(cardShown);
  EXPECT_EQ(txt(w, "txtSifra")->text(), "2");
  EXPECT_EQ(firma().caller(dx::Caller::OsnSr), 5);
}

// The calculation covers every asset whatever the filter lists: a filter
// that lists none still tells what was calculated, and a second run over
// the same quarter names the assets it left out.
TEST_F(DepreciationWindowTest, ACalculationTheFilterHidesIsToldWithWhatItCalculated) {
  auto* w = show<dx::assets::FrmOsnAmort>("frmOsnAmort");
  ASSERT_NE(w, nullptr);
  txt(w, "txtDatZav")->setText("31-03-2013");
  txt(w, "txtKonto")->setText("029");
  click(w, "cmdPrikazi");
  settle();
  ASSERT_TRUE(btn(w, "cmdPresmetaj")->isEnabled());
  msgs.clear();
  click(w, "cmdPresmetaj");
  settle();
  EXPECT_TRUE(cell(w, "Grid1", 0, 0).isEmpty());
  EXPECT_EQ(msgs.texts(), QStringList{"Uspesno presmetana amortizacija\nOsnovni sredstva: 2, redovi: 6, iznos: 180.00"});
  EXPECT_EQ(msgs.shown.back().icon, dx::MsgIcon::Information);
  EXPECT_EQ(dx::scalar(dx::bazaFirma(), "SELECT COUNT(*) FROM dAmort WHERE amoVidPromena = 41").toInt(), 6);

  ASSERT_TRUE(btn(w, "cmdPresmetaj")->isEnabled());
  msgs.clear();
  click(w, "cmdPresmetaj");
  settle();
  EXPECT_EQ(msgs.texts(), QStringList{"Amortizacijata ne e presmetana: nitu eden red ne e zapisan.\n\nNe e presmetana "
                                      "amortizacijata na osnovnite sredstva (veke ja imaat za periodot):\n1\n2"});
  EXPECT_EQ(dx::scalar(dx::bazaFirma(), "SELECT COUNT(*) FROM dAmort WHERE amoVidPromena = 41").toInt(), 6);
}

TEST_F(DepreciationWindowTest, OverviewListsShowsAnAssetPrintsAndDeletesItsMovements) {
  ASSERT_TRUE(dx::assets::calculateDepreciation(dx::bazaFirma(), firma().DozvoliKorisnik,
                                                {QDate(2013, 1, 1), QDate(2013, 3, 31), QDate(2013, 3, 31)})
                  .isOk());
  auto* w = show<dx::assets::FrmOsnPregled>("frmOsnPregled");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Pregled na Osnovni Sredstva");
  EXPECT_EQ(txt(w, "txtDatPoc")->text(), "01-01-1950");
  EXPECT_EQ(txt(w, "txtDatZav")->text(), "30-06-2013");
  // The two further period boxes: checked as dates on leaving, read by no
  // selection.
  EXPECT_EQ(txt(w, "txtDatRasPoc")->text(), "01-01-1950");
  EXPECT_EQ(txt(w, "txtDatRasZav")->text(), "30-06-2013");
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  for (auto [name, message] : {std::pair{"txtDatRasPoc", "Pogresen poceten datum: 31-02-2013"},
                               std::pair{"txtDatRasZav", "Pogresen kraen datum: 31-02-2013"}}) {
    txt(w, name)->setFocus();
    txt(w, name)->setText("31-02-2013");
    msgs.clear();
    txt(w, "txtStatus")->setFocus();
    settle();
    EXPECT_EQ(msgs.lastText(), message);
    EXPECT_TRUE(txt(w, name)->hasFocus());
    txt(w, name)->setText("01-01-2013");
  }
  click(w, "cmdPrikazi");
  settle();
  ASSERT_EQ(w->overview().rows.size(), 2u);
  EXPECT_EQ(cell(w, "Grid1", 0, 11), "1,140.00");
  EXPECT_EQ(w->findChild<QLabel*>("lblSegasna")->text(), "3,420.00");
  EXPECT_TRUE(btn(w, "cmdSite")->isEnabled());
  EXPECT_FALSE(btn(w, "cmdEdna")->isEnabled());

  w->showAsset(1);
  settle();
  EXPECT_TRUE(btn(w, "cmdEdna")->isEnabled());
  EXPECT_EQ(cell(w, "Grid2", 0, 5), "2,400.00");
  EXPECT_EQ(cell(w, "Grid2", 3, 5), "2,280.00");
  EXPECT_EQ(cell(w, "Grid2", 1, 3), "0");
  EXPECT_EQ(w->shownAsset(), 2);

  // The inventory lists: without descriptions, then with accounts.
  msgs.answers.push_back(dx::MsgAnswer::No);
  click(w, "cmdPecati");
  settle();
  msgs.answers.push_back(dx::MsgAnswer::Yes);
  click(w, "cmdPecati");
  settle();
  click(w, "cmdPregled1");
  settle();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].templateFile, "J:\\Osnovni Sredstva\\crPopisLista.rpt");
  EXPECT_EQ(runs[1].templateFile, "J:\\Osnovni Sredstva\\crPopisLista1.rpt");
  EXPECT_EQ(runs[2].templateFile, "J:\\Osnovni Sredstva\\crPopisLista2.rpt");
  EXPECT_EQ(runs[0].selectionFormula,
            "{dOsnSr.osnDatumNabavka} >= {Naslov.Datum1} and {dOsnSr.osnDatumNabavka} <= {Naslov.Datum2} and "
            "{dOsnSr.osnStatus} = {Naslov.Tekst3} and {dAmort.amoMesec} <= {Naslov.Datum2}");
  const auto rows = runs[0].rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[1].contains("2,280.00"));
  // The cards: the shown asset's alone, then all, each with its own partners.
  click(w, "cmdEdna");
  settle();
  click(w, "cmdSite");
  settle();
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[3].templateFile, "J:\\Osnovni Sredstva\\crKarticaOS.rpt");
  EXPECT_EQ(runs[3].selectionFormula, "{dOsnSr.osnKluc} = {Naslov.Broj1}");
  EXPECT_EQ(runs[4].selectionFormula, "{dOsnSr.osnKluc} > 0");
  EXPECT_EQ(runs[4].sortFields[0], "+{dOsnSr.osnKluc}");
  QSqlQuery names = dx::exec(dx::bazaNaslov(), "SELECT Stavka, Tekst1 FROM Izlez ORDER BY Stavka");
  ASSERT_TRUE(names.next());
  EXPECT_EQ(names.value(0).toInt(), 1);
  EXPECT_EQ(names.value(1).toString(), "PROIZVODITEL DOO");
  // Each card on pages of its own under its asset's heading, its own
  // partners and its own totals: the shown asset's alone, then every asset.
  auto cards = [](const dx::report::PreparedReport& r) {
    std::vector<QStringList> out;
    for (const dx::report::PreparedReport& s : r.sections) {
      QStringList texts;
      for (const dx::report::Band& b : s.bands)
        if (b.kind != dx::report::Band::Detail) texts << dx::cyr::fromDisplay(b.text);
      out.push_back(texts);
    }
    return out;
  };
  const std::vector<QStringList> one = cards(*runs[3].report), all = cards(*runs[4].report);
  ASSERT_EQ(one.size(), 1u);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(one[0], all[1]);
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(all[k].size(), 5);
    EXPECT_TRUE(all[k][0].startsWith(QString("%1  RAKUNAR SO MONITOR %1").arg(k + 1))) << all[k][0].toStdString();
    EXPECT_TRUE(all[k][3].startsWith("proizvoditel: PROIZVODITEL DOO")) << all[k][3].toStdString();
    EXPECT_EQ(all[k][4], "vkupno");
  }
  // The totals: the base, the write-off and the present value the card shows.
  EXPECT_EQ(runs[4].report->sections[0].bands.back().cells,
            (QStringList{"", "", "", "1,200.00", "60.00", "1,140.00", ""}));
  // A list after the cards keeps the cards' later sort positions behind its own.
  msgs.answers.push_back(dx::MsgAnswer::No);
  click(w, "cmdPecati");
  settle();
  ASSERT_EQ(runs.size(), 6u);
  EXPECT_EQ(runs[5].sortFields[0], "+{dOsnSr.osnKluc}");
  EXPECT_EQ(runs[5].sortFields[1], "+{dAmort.amoMesec}");
  dxtest::shoot(w, "pregled_os", runs);

  // All movements of the shown asset go; the asset stays.
  auto* grid = w->findChild<QTableWidget*>("Grid1");
  grid->setCurrentCell(1, 0);
  msgs.answers.push_back(dx::MsgAnswer::Yes);
  click(w, "cmdBrisi");
  settle();
  EXPECT_EQ(dx::scalar(dx::bazaFirma(), "SELECT COUNT(*) FROM dAmort WHERE amoSifra = 2").toInt(), 0);
  EXPECT_EQ(w->overview().rows.size(), 1u);
  EXPECT_FALSE(btn(w, "cmdBrisi")->isEnabled());
}
