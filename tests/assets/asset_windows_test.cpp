// The register's windows as a user drives them: three identical assets
// saved from the asset window with the inventory numbers proposed, a check's
// message and focus, paging and the delete of an asset with its movements;
// the card with a write-off and a sale, the change and delete of one of two
// rows of one month, its print; the two maintenance windows; a read of
// either asset window with the server stopped; the save of an asset that
// another station renamed while this one typed.
#include <QLabel>
#include <QTableWidget>
#include <functional>

#include "assets/core/assets.h"
#include "assets/core/card.h"
#include "assets/core/codelists.h"
#include "assets/ui/asset_tools_windows.h"
#include "assets/ui/assets_windows.h"
#include "assets/ui/frmosnfinan.h"
#include "assets/ui/frmosnsr.h"
#include "codelists_fixture.h"
#include "common/core/codelist/entry.h"
#include "common/core/doc/document.h"
#include "common/ui/doc/change_notice.h"
#include "drive.h"
#include "look.h"
#include "outage.h"

using dx::firma;

namespace asset_windows_test {

class AssetWindowsTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::assets::registerAssetsWindows();
    firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(dx::assets::kRightsField)] = 4;
    firma().RabotenDatum = QDate(2024, 3, 15);
    sql("INSERT INTO dNomen (nomKluc, nomOpis, nomNaziv, nomProcent) VALUES ('01.2', 'Oprema', 'Kompjuterska oprema', 25)");
    sql("INSERT INTO dVidPromeni (vdpKluc, vdpOpis) VALUES (2, 'Revalorizacija')");
    sql("INSERT INTO dVidPromeni (vdpKluc, vdpOpis) VALUES (45, 'Otpis')");
    sql("INSERT INTO dVidPromeni (vdpKluc, vdpOpis) VALUES (60, 'Prodazba')");
  }
  static void settle() {
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
  }
  static void type(QWidget* w, const char* name, const QString& text) {
    auto* b = w->findChild<QLineEdit*>(name);
    ASSERT_NE(b, nullptr) << name;
    b->setText(text);
  }
};

TEST_F(AssetWindowsTest, AssetWindowSavesThreeIdenticalAssetsAndDeletesOne) {
  auto* w = show<dx::assets::FrmOsnSr>(dx::assets::kAssetWindow);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(value(w, "txtKluc"), "1");
  type(w, "txtIme", "Laptop");
  type(w, "txtKomada", "3");
  type(w, "txtFakturna", "45000");
  type(w, "txtNomen", "01.2");
  type(w, "txtProfCentar", "1");
  // The group's rate as its look-up shows it.
  w->findChild<QLineEdit*>("txtNad")->setFocus();
  settle();
  EXPECT_EQ(value(w, "lblProcent"), "25");
  type(w, "txtIme", "");
  click(w, "cmdPisi");
  EXPECT_EQ(msgs.lastText(), "Molam vnesete NAZIV ");
  EXPECT_EQ(column("SELECT COUNT(*) FROM dOsnSr"), QStringList{"0"});
  type(w, "txtIme", "Laptop");
  type(w, "txtInventarenBroj", "L-1");
  dxtest::shoot(w, "osnsr-nov");
  click(w, "cmdPisi");
  EXPECT_EQ(column("SELECT osnKluc || ' ' || osnInventBroj FROM dOsnSr ORDER BY osnKluc"),
            (QStringList{"1 L-1", "2 01.2-2", "3 01.2-3"}));
  EXPECT_EQ(column("SELECT COUNT(*) FROM dAmort WHERE amoVidPromena = 1 AND amoProcentAmort = 25"), QStringList{"3"});
  EXPECT_EQ(w->shown(), 3);
  EXPECT_TRUE(w->findChild<QLineEdit*>("txtKluc")->isReadOnly());

  click(w, "cmdPrv");
  EXPECT_EQ(value(w, "txtKluc"), "1");
  click(w, "cmdPrethoden");
  EXPECT_EQ(msgs.lastText(), "Toa e prviot zapis vo Sifrarnikot");
  click(w, "cmdNareden");
  msgs.answers = {dx::MsgAnswer::Yes, dx::MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(column("SELECT osnKluc FROM dOsnSr ORDER BY osnKluc"), (QStringList{"1", "3"}));
  EXPECT_EQ(column("SELECT COUNT(*) FROM dAmort WHERE amoSifra = 2"), QStringList{"0"});
  EXPECT_EQ(value(w, "txtKluc"), "3");
  click(w, "cmdNova");
  EXPECT_EQ(value(w, "txtKluc"), "4");
  // The supplementary code lists: the template's own settings.
  click(w, "cmdPomSif");
  ASSERT_EQ(runs.size(), 1u) << msgs.lastText().toStdString();
  EXPECT_TRUE(runs[0].templateOnly);
  EXPECT_EQ(runs[0].rows().size(), 1u);
}

TEST_F(AssetWindowsTest, CardTakesAWriteOffASaleAndChangesOneOfTwoRowsOfAMonth) {
  dx::assets::AssetBoxes b = dx::assets::newAssetBoxes(QDate(2024, 1, 10), 1);
  b.ime = "Kombi";
  b.nomen = "01.2";
  b.procent = "25";
  b.fakturna = "600000";
  ASSERT_TRUE(dx::assets::saveAssets(dx::bazaFirma(), firma().DozvoliKorisnik, b, std::nullopt).isOk());
  auto* w = show<dx::assets::FrmOsnFinan>(dx::assets::kCardWindow);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->showAsset(1));
  EXPECT_EQ(value(w, "txtIme"), "Kombi");
  auto entry = [&](const char* kind, const char* date, const char* base, const char* off) {
    type(w, "txtVidPromena", kind);
    type(w, "txtImePromena", "stavka");
    type(w, "txtDatum", date);
    type(w, "txtOsnovica", base);
    type(w, "txtOtpis", off);
    w->findChild<QPushButton*>("cmdZapisi")->setEnabled(true);
    click(w, "cmdZapisi");
  };
  entry("2", "31-03-2024", "30000", "0");
  entry("45", "31-03-2024", "0", "5000");
  entry("60", "30-04-2024", "0", "100000");
  auto* grid = w->findChild<QTableWidget*>("Grid2");
  ASSERT_EQ(grid->rowCount(), 4);
  EXPECT_EQ(value(w, "txtVkOsnovica"), "630,000.00");
  EXPECT_EQ(value(w, "txtVkOtpis"), "105,000.00");
  EXPECT_EQ(value(w, "txtSegasna"), "525,000.00");
  // The two rows of March: the write-off is the second.
  EXPECT_EQ(grid->item(1, 0)->text(), "2");
  EXPECT_EQ(grid->item(2, 0)->text(), "45");
  emit grid->cellDoubleClicked(2, 0);
  EXPECT_EQ(w->mode(), 2);
  EXPECT_EQ(value(w, "txtOtpis"), "5000.00");
  // The line's name as stored, shown in the display font.
  auto* name = w->findChild<QLineEdit*>("txtImePromena");
  EXPECT_EQ(dx::controlValue(name).toString(), "stavka");
  EXPECT_EQ(name->text(), QString::fromUtf8("ставка"));
  type(w, "txtOtpis", "7000");
  click(w, "cmdSnimi");
  EXPECT_EQ(column("SELECT amoVidPromena || ':' || amoIznos FROM dAmort WHERE amoMesec = '2024-03-31' ORDER BY amoId"),
            (QStringList{"2:300000000", "45:70000000"}));
  emit grid->cellDoubleClicked(1, 0);
  msgs.answers = {dx::MsgAnswer::Yes};
  click(w, "cmdBrisi");
  EXPECT_EQ(msgs.lastText(), "Uspesno izbrisana stavka");
  EXPECT_EQ(column("SELECT amoVidPromena FROM dAmort WHERE amoMesec = '2024-03-31'"), QStringList{"45"});
  EXPECT_EQ(value(w, "txtSegasna"), "493,000.00");
  click(w, "cmdPecati");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].selectionFormula, "{dOsnSr.osnKluc} = {Naslov.Broj1}");
  EXPECT_EQ(runs[0].rows().size(), 3u);
  dxtest::shoot(w, "osnfinan", runs);
  // "pregled" shows the asset overview.
  ASSERT_TRUE(w->findChild<QPushButton*>("cmdPregled")->isEnabled());
  click(w, "cmdPregled");
  EXPECT_NE(dx::findWindow("frmOsnPregled"), nullptr);
}

// Another station's change of the asset itself (its name, status and
// accounts) is read again on the card as a change of its movements is, and
// said in its status line.
TEST_F(AssetWindowsTest, TheCardReadsAgainAnotherStationsChangeOfTheAsset) {
  dx::assets::AssetBoxes b = dx::assets::newAssetBoxes(QDate(2024, 1, 10), 1);
  b.ime = "Kombi";
  b.nomen = "01.2";
  b.procent = "25";
  b.fakturna = "600000";
  ASSERT_TRUE(dx::assets::saveAssets(dx::bazaFirma(), firma().DozvoliKorisnik, b, std::nullopt).isOk());
  auto* w = show<dx::assets::FrmOsnFinan>(dx::assets::kCardWindow);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->showAsset(1));
  ASSERT_EQ(value(w, "txtIme"), "Kombi");
  msgs.clear();
  dx::exec(anotherStation(),
           "UPDATE dOsnSr SET osnNaziv = 'Kombi Ford', osnStatus = '2', osnKonto = '023', osnKontoOtpis = '0293' "
           "WHERE osnKluc = 1");
  dxtest::changeReaches(w, dxtest::onServer());
  EXPECT_EQ(value(w, "txtIme"), "Kombi Ford");
  EXPECT_EQ(w->findChild<QLabel*>("lblStatus")->text(), "2");
  EXPECT_EQ(w->findChild<QLabel*>("lblKonto")->text(), "023");
  EXPECT_EQ(w->findChild<QLabel*>("lblKontoOtpis")->text(), "0293");
  auto* status = w->findChild<QLabel*>("lblPromena");
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->text(), dx::codelist::kMsgRowChangedElsewhere);
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();
}

// With the server stopped, the window's check on being taken up again fails,
// and so do the user's next reads: what was shown stays, and the failure
// is said once for all of them.
// Two stations show asset 2 "Laptop HP"; this one types "Laptop Acer" and
// has not saved it when the other renames it "Laptop Lenovo" and saves: this
// one's save is refused, writes nothing over the other's, and shows the
// asset as it now stands, saying that what was typed was not written.
TEST_F(AssetWindowsTest, ASaveOverAnotherStationsRenameIsRefusedAndReadsTheAssetAgain) {
  for (const auto& [code, name] : {std::pair{"1", "Kombi"}, std::pair{"2", "Laptop HP"}}) {
    dx::assets::AssetBoxes b = dx::assets::newAssetBoxes(QDate(2024, 1, 10), 1);
    b.kluc = code;
    b.ime = name;
    b.inventBroj = code;
    b.nomen = "01.2";
    b.procent = "25";
    b.fakturna = "60000";
    ASSERT_TRUE(dx::assets::saveAssets(dx::bazaFirma(), firma().DozvoliKorisnik, b, std::nullopt).isOk());
  }
  auto* w = show<dx::assets::FrmOsnSr>(dx::assets::kAssetWindow);
  ASSERT_NE(w, nullptr);
  // Out of the new asset it opens on, to the last one.
  click(w, "cmdIzlez");
  click(w, "cmdPosleden");
  settle();
  ASSERT_EQ(value(w, "txtIme"), "Laptop HP");
  type(w, "txtIme", "Laptop Acer");
  // The other station reads the asset, renames it and saves.
  const QSqlDatabase other = anotherStation();
  dx::ResultOf<std::optional<dx::assets::AssetBoxes>> theirs = dx::assets::readAsset(other, 2);
  ASSERT_TRUE(theirs.isOk() && theirs.value);
  theirs.value->ime = "Laptop Lenovo";
  ASSERT_TRUE(dx::assets::saveAssets(other, firma().DozvoliKorisnik, *theirs.value, 2).isOk());
  settle();
  EXPECT_EQ(value(w, "txtIme"), "Laptop Acer");
  msgs.clear();
  click(w, "cmdPisi");
  settle();
  EXPECT_EQ(msgs.texts(), QStringList{dx::doc::kMsgDocumentChanged});
  EXPECT_EQ(column("SELECT osnNaziv FROM dOsnSr ORDER BY osnKluc"), (QStringList{"Kombi", "Laptop Lenovo"}));
  EXPECT_EQ(value(w, "txtIme"), "Laptop Lenovo");
  QLabel* status = dx::doc::ChangeNotice::of(w)->statusLine();
  EXPECT_TRUE(status->isVisible());
  EXPECT_TRUE(status->text().contains(dx::doc::kMsgTypedNotWritten)) << status->text().toStdString();
  // Typed again over the asset as read, the save writes it.
  type(w, "txtIme", "Laptop Acer");
  msgs.clear();
  click(w, "cmdPisi");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("|").toStdString();
  EXPECT_EQ(column("SELECT osnNaziv FROM dOsnSr ORDER BY osnKluc"), (QStringList{"Kombi", "Laptop Acer"}));
}

TEST_F(AssetWindowsTest, AFailedReadKeepsWhatWasShownAndSaysItOnce) {
  if (!dxtest::onServer()) GTEST_SKIP() << "files do not stop";
  dxtest::ServerOutage outage;
  ASSERT_TRUE(outage.ok());
  for (const auto& [code, name] : {std::pair{"1", "Kombi"}, std::pair{"2", "Strug"}}) {
    dx::assets::AssetBoxes b = dx::assets::newAssetBoxes(QDate(2024, 1, 10), 1);
    b.kluc = code;
    b.ime = name;
    b.inventBroj = name;
    b.nomen = "01.2";
    b.procent = "25";
    b.fakturna = "600000";
    ASSERT_TRUE(dx::assets::saveAssets(dx::bazaFirma(), firma().DozvoliKorisnik, b, std::nullopt).isOk());
  }
  using Step = std::function<void(QWidget*)>;
  const struct {
    const char* name;
    const char* window;
    Step open;  // shows the first asset
    Step read;  // the user's reads under the outage
    std::function<QString(QWidget*)> shown;
  } cases[] = {
      {"the card read again", dx::assets::kCardWindow,
       [](QWidget* w) { ASSERT_TRUE(static_cast<dx::assets::FrmOsnFinan*>(w)->showAsset(1)); },
       [](QWidget* w) { click(w, "cmdIzlez"); },
       [](QWidget* w) {
         return QStringList{value(w, "txtIme"),
                            QString::number(w->findChild<QTableWidget*>("Grid2")->rowCount()),
                            value(w, "txtVkOsnovica"), value(w, "txtSegasna")}
             .join('|');
       }},
      {"the register stepped on", dx::assets::kAssetWindow,
       [](QWidget* w) { static_cast<dx::assets::FrmOsnSr*>(w)->step(dx::assets::Step::First); },
       [](QWidget* w) {
         click(w, "cmdNareden");
         click(w, "cmdPosleden");
       },
       [](QWidget* w) { return value(w, "txtKluc") + "|" + value(w, "txtIme") + "|" + value(w, "txtNomen"); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    QWidget* w = dx::showWindow(k.window);
    ASSERT_NE(w, nullptr);
    settle();
    k.open(w);
    const QString before = k.shown(w);
    ASSERT_TRUE(before.startsWith("Kombi") || before.startsWith("1|Kombi")) << before.toStdString();
    msgs.clear();
    outage.stop();
    dx::doc::ChangeNotice::of(w)->checkNow();
    settle();
    k.read(w);
    settle();
    EXPECT_EQ(k.shown(w), before);
    EXPECT_TRUE(dxtest::saidOnceOutOfReach(msgs));
    outage.start();
    dx::closeWindow(w);
    settle();
  }
}

TEST_F(AssetWindowsTest, MaintenanceWindowsAskAndReport) {
  sql("INSERT INTO dOsnSr (osnKluc, osnNaziv, osnKonto, osnDatumNabavka) VALUES (1, 'Star', '020', '2019-01-01')");
  sql("INSERT INTO dAmort (amoSifra, amoMesec, amoVidPromena, amoKonto, amoIznos) VALUES (1, '2019-01-01', 1, '02', 5)");
  auto* a = show<dx::assets::FrmOsnKontoPopravi>(dx::assets::kAlignmentWindow);
  auto* progress = a->findChild<QLabel*>("lblArtikal");
  a->run();
  EXPECT_EQ(msgs.lastText(), "Zavrsi");
  EXPECT_EQ(column("SELECT amoKonto FROM dAmort"), QStringList{"020"});
  EXPECT_EQ(progress->text(), "1");  // the last asset handled
  a->run();
  EXPECT_EQ(progress->text(), "1");
  // Nothing left to align: said, without "Zavrsi".
  EXPECT_TRUE(msgs.lastText().startsWith("Nema konta za prilagoduvanje")) << msgs.lastText().toStdString();
  auto* d = show<dx::assets::FrmOsnBrisi>(dx::assets::kDeletionWindow);
  type(d, "txtGodina", "2024");
  d->findChild<QCheckBox*>("chkAmort")->setChecked(true);
  d->findChild<QCheckBox*>("chkOsnSr")->setChecked(true);
  msgs.answers = {dx::MsgAnswer::Yes, dx::MsgAnswer::Yes};
  d->run();
  EXPECT_EQ(msgs.lastText(), "Brisenjeto zavrsi");
  EXPECT_EQ(column("SELECT COUNT(*) FROM dOsnSr"), QStringList{"0"});
  EXPECT_EQ(column("SELECT COUNT(*) FROM dAmort"), QStringList{"0"});
}

}  // namespace asset_windows_test
