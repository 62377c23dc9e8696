// Enter over every registered window, opened as the program opens it: the
// focused button is pressed, and a box with a place to go on to hands the
// focus on; and no window reaches a window that is not built.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

#include "all_windows_fixture.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/ui/key_filter.h"

using namespace dx;

namespace enter_keys_test {

class EnterKeysTest : public dxtest::AllWindowsTest {};

QString where(const QString& window, const QWidget* w) { return window + "/" + w->objectName(); }

// Every push button takes Enter when it has the focus; a window that stands
// in for one still to be built is none of them.
TEST_F(EnterKeysTest, EveryButtonTakesEnter) {
  QStringList deaf;
  int buttons = 0;
  for (const QString& name : windows()) {
    QWidget* w = open(name);
    ASSERT_NE(w, nullptr) << name.toStdString();
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
      ++buttons;
      if (!b->autoDefault()) deaf << where(name, b);
    }
    closeAll();
  }
  EXPECT_GE(buttons, 200);
  EXPECT_TRUE(deaf.isEmpty()) << deaf.join("\n").toStdString();

  // As the user meets it: Enter on the invoice window's review button.
  QWidget* invoice = open("frmFaktMat");
  ASSERT_NE(invoice, nullptr);
  auto* review = invoice->findChild<QPushButton*>("cmdPregled");
  ASSERT_TRUE(review && review->isEnabled());
  review->setFocus();
  QTest::keyClick(review, Qt::Key_Return);
  settle();
  EXPECT_NE(findWindow("frmFaktPreglMat"), nullptr);
}

// Enter in a box of an Enter chain, as the window opens, leaves the box or
// says why the value cannot stand; it never stays silently to take the
// next box's typing.
TEST_F(EnterKeysTest, EnterMovesOnFromEveryBoxOfAChain) {
  QStringList stuck;
  int boxes = 0;
  for (const QString& name : windows()) {
    QWidget* w = open(name);
    ASSERT_NE(w, nullptr) << name.toStdString();
    for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
      const KeyRule* rule = keyRule(e);
      if (!rule || !rule->successor || !e->isVisible() || !e->isEnabled() || e->isReadOnly()) continue;
      // A chain that runs into a box the window keeps closed waits there.
      if (!rule->successor->isEnabled() || !rule->successor->isVisible()) continue;
      e->setFocus();
      settle();
      if (!e->hasFocus()) continue;  // the window sends the focus elsewhere first
      ++boxes;
      const std::size_t said = msgs.shown.size();
      const int beeps = msgs.beeps;
      QTest::keyClick(e, Qt::Key_Return);
      settle();
      // A box may keep the focus only to have its value mended, saying so.
      if (QApplication::focusWidget() == e && msgs.shown.size() == said && msgs.beeps == beeps)
        stuck << where(name, e) + " \"" + e->text() + "\"";
      if (!w->isVisible()) w = open(name);  // a chain that ends in the exit
    }
    closeAll();
  }
  EXPECT_GE(boxes, 40);
  EXPECT_TRUE(stuck.isEmpty()) << stuck.join("\n").toStdString();
}

// ---------------------------------------------------------------- the chains

// One Enter of a chain: the box that has the focus, what is typed over it
// (nullptr: Enter on what it shows), and the control that must then have
// the focus, enabled.
struct Step {
  const char* box;
  const char* typed;
  const char* next;
};
// A window's Enter chain as its description gives it, walked from its first
// box; `rows` are written into the company before the window opens.
struct Chain {
  const char* window;
  const char* what;
  std::vector<const char*> rows;
  std::vector<Step> steps;
  const char* press = nullptr;  // a button pressed first (the code lists' "Nov")
};

// Dates are typed as the users type them: with their dashes and as eight
// digits alone.
const std::vector<Chain>& chains() {
  static const std::vector<Chain> c = {
      {"frmOsnAmort", "the period and the filters to \"prika`i\"", {},
       {{"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31-12-2013", "txtKonto"},
        {"txtKonto", "0", "txtNomen"},
        {"txtNomen", "0", "txtDelEdinica"},
        {"txtDelEdinica", "0", "cmdPrikazi"}}},
      {"frmOsnFinan", "an increase: the base box ends on \"zapi{i ja stavkata\"",
       {"INSERT INTO dNomen (nomKluc, nomOpis, nomProcent) VALUES ('9', 'proba', 10) ON CONFLICT DO NOTHING",
        "INSERT INTO dOsnSr (osnKluc, osnNaziv, osnStatus, osnKonto, osnNomen, osnDelEdinica, osnDatumAktiviranje) "
        "VALUES (77, 'Kompjuter', '1', '100000', '9', 1, '2013-01-10') ON CONFLICT DO NOTHING",
        "INSERT INTO dVidPromeni (vdpKluc, vdpOpis) VALUES (1, 'Nabavka') ON CONFLICT DO NOTHING"},
       {{"txtOsnSr", "77", "txtVidPromena"},
        {"txtVidPromena", "1", "txtImePromena"},
        {"txtImePromena", nullptr, "txtDatum"},
        {"txtDatum", "10042013", "txtOsnovica"},
        {"txtOsnovica", "1000", "cmdZapisi"}}},
      {"frmOsnFinan", "a write-off: the date box ends in the write-off box, and it on \"zapi{i ja stavkata\"",
       {"INSERT INTO dNomen (nomKluc, nomOpis, nomProcent) VALUES ('9', 'proba', 10) ON CONFLICT DO NOTHING",
        "INSERT INTO dOsnSr (osnKluc, osnNaziv, osnStatus, osnKonto, osnNomen, osnDelEdinica, osnDatumAktiviranje) "
        "VALUES (77, 'Kompjuter', '1', '100000', '9', 1, '2013-01-10') ON CONFLICT DO NOTHING",
        "INSERT INTO dVidPromeni (vdpKluc, vdpOpis) VALUES (42, 'Otpis') ON CONFLICT DO NOTHING"},
       {{"txtOsnSr", "77", "txtVidPromena"},
        {"txtVidPromena", "42", "txtImePromena"},
        {"txtImePromena", nullptr, "txtDatum"},
        {"txtDatum", "10-04-2013", "txtOtpis"},
        {"txtOtpis", "50", "cmdZapisi"}}},
      {"frmUgoPoluProizvod", "the head and a product line",
       {"INSERT INTO dDelObj (delKluc, delIme) VALUES (22, 'Kafule') ON CONFLICT DO NOTHING",
        "INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artGrupa, artEdm, artTarifa) VALUES ('A1', 'Sok', 'Sok', "
        "999, 'kom', 1) ON CONFLICT DO NOTHING",
        "INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artGrupa, artEdm, artTarifa) VALUES ('A2', 'Voda', 'Voda', "
        "999, 'lit', 1) ON CONFLICT DO NOTHING",
        "INSERT INTO dNormativi (norGotovProizvod, norVarijanta, norStavka, norOpis, norSurovina, norKolicina) "
        "VALUES ('A1', 1, 1, 'standard', 'A2', 0.5) ON CONFLICT DO NOTHING",
        "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, matPartner, matArtikal, "
        "matEdm, matKolicina, matFaktCena, matZavTros, matTarifa) VALUES (22, 5, 'N-1', 1, '2013-02-01', '2013-02-01', "
        "99998, 'A2', 'lit', 10, 1000000, 0, 1)"},
       {{"txtMagacin", "22", "txtBrojDok"},
        {"txtBrojDok", nullptr, "txtOrgDokum"},
        {"txtOrgDokum", nullptr, "txtDatum"},
        {"txtDatum", "10042013", "txtArtikal"},
        {"txtArtikal", "A1", "txtKolicina"},
        {"txtKolicina", "2", "txtNormativ"},
        // Leaving the variant explodes the bill and ends on the save button.
        {"txtNormativ", "1", "cmdZapisi"}}},
      {"frmProizvodstvo", "the head and a product line",
       {"INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artGrupa, artEdm, artTarifa) VALUES ('A1', 'Sok', 'Sok', "
        "999, 'kom', 1) ON CONFLICT DO NOTHING",
        "INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artGrupa, artEdm, artTarifa) VALUES ('A2', 'Voda', 'Voda', "
        "999, 'lit', 1) ON CONFLICT DO NOTHING",
        "INSERT INTO dNormativi (norGotovProizvod, norVarijanta, norStavka, norOpis, norSurovina, norKolicina) "
        "VALUES ('A1', 1, 1, 'standard', 'A2', 0.5) ON CONFLICT DO NOTHING",
        "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, matPartner, matArtikal, "
        "matEdm, matKolicina, matFaktCena, matZavTros, matTarifa) VALUES (1, 1, 'N-1', 1, '2013-02-01', '2013-02-01', "
        "99998, 'A2', 'lit', 10, 1000000, 0, 1)"},
       {{"txtMagPrima", "1", "txtMagDava"},
        {"txtMagDava", "1", "txtBrojDok"},
        {"txtBrojDok", nullptr, "txtOrgDokum"},
        {"txtOrgDokum", nullptr, "txtDatum"},
        {"txtDatum", "10042013", "txtArtikal"},
        {"txtArtikal", "A1", "txtKolicina"},
        {"txtKolicina", "2", "txtNormativ"},
        // Leaving the variant explodes the bill and ends on the save button.
        {"txtNormativ", "1", "cmdZapisi"}}},
      {"frmPlataPodgotovka", "the month's key and parameters to \"podgotvi\"", {},
       {{"txtMesec", "12", "txtGodina"},
        {"txtGodina", "2013", "txtBroj"},
        {"txtBroj", "1", "txtCasovi"},
        {"txtCasovi", nullptr, "txtOslobod"},
        {"txtOslobod", nullptr, "txtMinPIO"},
        {"txtMinPIO", nullptr, "txtMinZdravstvo"},
        {"txtMinZdravstvo", nullptr, "txtVrednostBod"},
        {"txtVrednostBod", "100", "txtHrana"},
        {"txtHrana", "0", "txtPrevoz"},
        {"txtPrevoz", "0", "cmdPodgotvi"}}},
      {"frmDelobj", "a new business object to \"Zapi{i\"",
       {"INSERT INTO dMesta (mesNaziv, mesRegion) VALUES ('BITOLA', 'Pelagonija') ON CONFLICT DO NOTHING"},
       {{"txtKluc", nullptr, "txtIme"},
        {"txtIme", "MAGACIN 2", "txtMesto"},
        {"txtMesto", "BITOLA", "txtTelefon"},
        {"txtTelefon", "02 3111 222", "cmdPisi"}},
       "cmdNova"},
      {"frmFaktPreglMat", "the filter to \"prika`i\"", {},
       {{"txtSifMag", "1", "txtVidDok"},
        {"txtVidDok", "41", "txtSifDobavuvac"},
        {"txtSifDobavuvac", "99998", "txtGrupa1"},
        {"txtGrupa1", nullptr, "txtGrupa2"},
        {"txtGrupa2", nullptr, "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "cmdPrikazi"}}},
      {"frmUgoProdazbaPregl", "the filter to \"prika`i\"",
       {"INSERT INTO dDelObj (delKluc, delIme) VALUES (22, 'Kafule') ON CONFLICT DO NOTHING"},
       {{"txtSifMag", "22", "txtVidDok"},
        {"txtVidDok", "41", "txtGrupa1"},
        {"txtGrupa1", nullptr, "txtGrupa2"},
        {"txtGrupa2", nullptr, "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "cmdPrikazi"}}},
      {"frmUgoPrenosPregl", "the filter to \"prika`i\"",
       {"INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (46, 'Prenos', 'PREN') ON CONFLICT DO NOTHING"},
       {{"txtSifMag", "1", "txtVidDok"},
        {"txtVidDok", nullptr, "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31-12-2013", "cmdPrikazi"}}},
      {"frmTrebuvanje", "the head to the first line's article", {},
       {{"txtMagDava", "1", "txtMagPrima"},
        {"txtMagPrima", "1", "txtBrojDok"},
        {"txtBrojDok", nullptr, "txtOrgDokum"},
        {"txtOrgDokum", "N-1", "txtDatum"},
        {"txtDatum", "10042013", "txtArtikal"}}},
      {"frmTrebPregl", "the filter to \"prika`i\"", {},
       {{"txtSifMag", "1", "txtVidDok"},
        {"txtVidDok", "1", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "cmdPrikazi"}}},
      {"frmProizPregl", "the filter to \"prika`i\"", {},
       {{"txtSifMag", "1", "txtVidDok"},
        {"txtVidDok", "1", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "cmdPrikazi"}}},
      {"frmFinKartica", "an account kept per partner: the period, the partner, \"pregled\"", {},
       {{"txtKonto", "100000", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "txtSifDob"},
        {"txtSifDob", "99998", "cmdPregled"}}},
      {"frmIOS", "an account kept per partner: the period, the partner, \"pregled\"", {},
       {{"txtKonto", "100000", "txtDatPoc"},
        {"txtDatPoc", "01-01-2013", "txtDatZav"},
        {"txtDatZav", "31122013", "txtSifDob"},
        {"txtSifDob", "99998", "cmdPregled"}}},
      {"frmPoVidNalog", "the account and the period to \"pregled\"", {},
       {{"txtKonto", "100000", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "cmdPregled"}}},
      {"frmLagerMag", "the filters to \"pregled\"", {},
       {{"txtMagacin", "1", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "txtGrupa1"},
        {"txtGrupa1", nullptr, "txtGrupa2"},
        {"txtGrupa2", nullptr, "txtSifDob"},
        {"txtSifDob", "0", "txtVidDok"},
        {"txtVidDok", nullptr, "cmdPregled"}}},
      {"frmLagerListaProd", "the filters to \"prika`i\"", {},
       {{"txtMagacin", "1", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "txtGrupa1"},
        {"txtGrupa1", nullptr, "txtGrupa2"},
        {"txtGrupa2", nullptr, "txtViddok"},
        {"txtViddok", nullptr, "cmdPregled"}}},
      {"frmUgoLagerLista", "the filters to \"prika`i\"",
       {"INSERT INTO dDelObj (delKluc, delIme) VALUES (22, 'Kafule') ON CONFLICT DO NOTHING"},
       {{"txtMagacin", "22", "txtDatPoc"},
        {"txtDatPoc", "01-01-2013", "txtDatZav"},
        {"txtDatZav", "31-12-2013", "txtViddok"},
        {"txtViddok", nullptr, "cmdPregled"}}},
      {"frmPriemPreglMat", "the filter to \"prika`i\"", {},
       {{"txtSifMag", "1", "txtVidDok"},
        {"txtVidDok", "1", "txtSifDobavuvac"},
        {"txtSifDobavuvac", "99998", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "txtGrupa1"},
        {"txtGrupa1", nullptr, "txtGrupa2"},
        {"txtGrupa2", nullptr, "cmdPrikazi"}}},
      {"frmFaktPregled", "the filter to \"prika`i\"", {},
       {{"txtSifMag", "1", "txtVidDok"},
        {"txtVidDok", "1", "txtSifDobavuvac"},
        {"txtSifDobavuvac", "99998", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "txtPatnik"},
        {"txtPatnik", "99998", "txtProfCentar"},
        {"txtProfCentar", nullptr, "cmdPrikazi"}}},
      {"frmPriemProdPregl", "the filter to \"prikaz\"", {},
       {{"txtSifMag", "1", "txtVidDok"},
        {"txtVidDok", "1", "txtSifDobavuvac"},
        {"txtSifDobavuvac", "99998", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "cmdPrikazi"}}},
      {"frmUgoPriemPregl", "the filter to \"prika`i\"",
       {"INSERT INTO dDelObj (delKluc, delIme) VALUES (22, 'Kafule') ON CONFLICT DO NOTHING"},
       {{"txtSifMag", "22", "txtVidDok"},
        {"txtVidDok", "1", "txtSifDobavuvac"},
        {"txtSifDobavuvac", nullptr, "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "txtGrupa1"},
        {"txtGrupa1", nullptr, "txtGrupa2"},
        {"txtGrupa2", nullptr, "cmdPrikazi"}}},
      {"frmNormatPregl", "the product and variant to \"prika`i\"", {},
       {{"txtSifGP", "123456789012345", "txtVarijanta"},
        {"txtVarijanta", "1", "cmdPrikazi"}}},
      {"frmUgoNormatPregl", "the product and variant to \"prika`i\"", {},
       {{"txtSifGP", "123456789012345", "txtVarijanta"},
        {"txtVarijanta", "1", "cmdPrikazi"}}},
      {"frmPriemMat", "the head to the first line's article", {},
       {{"txtSifMag", "1", "txtVidDok"},
        {"txtVidDok", "1", "txtBrojDok"},
        {"txtBrojDok", nullptr, "txtDatum"},
        {"txtDatum", "10042013", "txtDospeva"},
        {"txtDospeva", "10052013", "txtPartner"},
        {"txtPartner", "99998", "txtOrgDokum"},
        {"txtOrgDokum", "F-1", "txtOrgDatum"},
        {"txtOrgDatum", "10042013", "txtZabeleska"},
        {"txtZabeleska", nullptr, "txtArtikal"}}},
      {"frmCekovi", "the day and a cheque to \"zapi{i\"",
       {"INSERT INTO dBanka (banKluc, banIme) VALUES (300, 'Komercijalna banka') ON CONFLICT DO NOTHING"},
       {{"txtDatum", "10042013", "txtBanka"},
        {"txtBanka", "300", "txtCekBroj"},
        {"txtCekBroj", "123", "txtTekovna"},
        {"txtTekovna", "300-1", "txtIzdaden"},
        {"txtIzdaden", "Petar", "txtIznos"},
        {"txtIznos", "100", "cmdZapisi"}}},
      {"frmVidRabota", "the month to the employee", {},
       {{"txtMesec", "4", "txtGodina"},
        {"txtGodina", "2013", "txtVraboten"}}},
      {"frmPDisplataPregled", "the filter to \"prika`i\"", {},
       {{"txtOpisSifra", nullptr, "txtVid"},
        {"txtVid", nullptr, "txtObvrznik"},
        {"txtObvrznik", nullptr, "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "cmdPrikazi"}}},
      {"frmNalog", "the journal's head to its first line's account", {},
       {{"txtVidNalog", "TFXYZ", "txtBrojNalog"},
        {"txtBrojNalog", nullptr, "txtDatumNalog"},
        {"txtDatumNalog", "10042013", "txtKonto"}}},
      {"frmPriemProd", "the head to the first line's article",
       {"INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (21, 'Priem', 'PRIEM') ON CONFLICT DO NOTHING"},
       {{"txtSifMag", "1", "txtVidDok"},
        {"txtVidDok", "21", "txtBrojDok"},
        {"txtBrojDok", nullptr, "txtDatum"},
        {"txtDatum", "10042013", "txtPartner"},
        {"txtPartner", "99998", "txtOrgDokum"},
        {"txtOrgDokum", "F-1", "txtOrgDatum"},
        {"txtOrgDatum", "10042013", "txtDospeva"},
        {"txtDospeva", "10052013", "txtZabeleska"},
        {"txtZabeleska", nullptr, "txtArtikal"}}},
      {"frmKasaPrimi", "a receipt to the save button", {},
       {{"txtVidBlag", nullptr, "txtVidDokBlag"},
        {"txtVidDokBlag", nullptr, "txtBrojKasaPrimi"},
        {"txtBrojKasaPrimi", nullptr, "txtUplatil"},
        {"txtUplatil", "99998", "txtDelEdinica"},
        {"txtDelEdinica", "99998", "txtDatum"},
        {"txtDatum", "10042013", "txtOsnov"},
        {"txtOsnov", nullptr, "txtDnevnik"},
        {"txtDnevnik", nullptr, "txtDenari"},
        {"txtDenari", "100", "txtCekovi"},
        {"txtCekovi", "0", "cmdPisi"}}},
      {"frmCekovi", "the period list's range to \"prika`i\"",
       {"INSERT INTO dBanka (banKluc, banIme) VALUES (300, 'Komercijalna banka') ON CONFLICT DO NOTHING"},
       {{"txtDatum1", "01042013", "txtDatum2"},
        {"txtDatum2", "30-04-2013", "txtBanka1"},
        {"txtBanka1", "300", "txtBanka2"},
        {"txtBanka2", "300", "cmdPrikazi"}},
       "cmdPecati"},
      {"frmMatFin", "the store, kind, account and period to \"pregled\"",
       {"INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv) VALUES ('66000', 'Stoki', 'Stoki') ON CONFLICT DO NOTHING"},
       {{"txtMagacin", "1", "txtVidDok"},
        {"txtVidDok", "1", "txtKonto"},
        {"txtKonto", "66000", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "cmdPregled"}}},
      {"frmVevEza", "the account, kind, store and period to \"pregled\"",
       {"INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv) VALUES ('100', 'Kasa', 'Kasa') ON CONFLICT DO NOTHING"},
       {{"txtKonto", "100", "txtVidNalog"},
        {"txtVidNalog", "TFXYZ", "txtMagacin"},
        {"txtMagacin", "1", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "cmdPregled"}}},
      {"frmPoVidDokument", "the store, period and groups to \"pregled\"", {},
       {{"txtMagacin", "1", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "txtGrupa1"},
        {"txtGrupa1", nullptr, "txtGrupa2"},
        {"txtGrupa2", nullptr, "cmdPregled"}}},
      {"frmFaktMat", "the head to the first line's article", {},
       {{"txtSifMag", "1", "txtVidDok"},
        {"txtVidDok", "41", "txtBrojDok"},
        {"txtBrojDok", nullptr, "txtDatum"},
        {"txtDatum", "10042013", "txtDospeva"},
        {"txtDospeva", "10-05-2013", "txtPartner"},
        {"txtPartner", "99998", "txtZabeleska"},
        {"txtZabeleska", nullptr, "txtArtikal"}}},
      {"frmPriemMag", "the head to the first line's article", {},
       {{"txtSifMag", "1", "txtVidDok"},
        {"txtVidDok", "1", "txtBrojDok"},
        {"txtBrojDok", nullptr, "txtDatum"},
        {"txtDatum", "10042013", "txtDospeva"},
        {"txtDospeva", "10052013", "txtPartner"},
        {"txtPartner", "99998", "txtOrgDokum"},
        {"txtOrgDokum", "F-1", "txtOrgDatum"},
        {"txtOrgDatum", "10042013", "txtZabeleska"},
        {"txtZabeleska", nullptr, "txtArtikal"}}},
      {"frmPrenosnica", "the head to the first line's article",
       {"INSERT INTO dDelObj (delKluc, delIme) VALUES (2, 'Magacin 2') ON CONFLICT DO NOTHING"},
       {{"txtMagDava", "1", "txtMagPrima"},
        {"txtMagPrima", "2", "txtBrojDok"},
        {"txtBrojDok", "00001/13", "txtOrgDokum"},
        {"txtOrgDokum", nullptr, "txtDatum"},
        {"txtDatum", "10042013", "txtArtikal"}}},
      {"frmPrenMP", "the head to the first line's article",
       {"INSERT INTO dDelObj (delKluc, delIme) VALUES (2, 'Magacin 2') ON CONFLICT DO NOTHING"},
       {{"txtMagDava", "1", "txtMagPrima"},
        {"txtMagPrima", "2", "txtBrojDok"},
        {"txtBrojDok", "00001/13", "txtOrgDokum"},
        {"txtOrgDokum", nullptr, "txtDatum"},
        {"txtDatum", "10042013", "txtArtikal"}}},
      {"frmNivelacija", "the head to the first line's article", {},
       {{"txtSifMag", "1", "txtBrojDok"},
        {"txtBrojDok", nullptr, "txtDatum"},
        {"txtDatum", "10042013", "txtArtikal"}}},
      {"frmUgoPriem", "the head to the first line's article",
       {"INSERT INTO dDelObj (delKluc, delIme) VALUES (22, 'Kafule') ON CONFLICT DO NOTHING",
        "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (5, 'Nabavka', 'PRIEM') ON CONFLICT DO NOTHING"},
       {{"txtSifMag", "22", "txtVidDok"},
        {"txtVidDok", "5", "txtBrojDok"},
        {"txtBrojDok", nullptr, "txtDatum"},
        {"txtDatum", "10042013", "txtDospeva"},
        {"txtDospeva", "10052013", "txtPartner"},
        {"txtPartner", "99998", "txtOrgDokum"},
        {"txtOrgDokum", "F-1", "txtOrgDatum"},
        {"txtOrgDatum", "10042013", "txtZabeleska"},
        {"txtZabeleska", nullptr, "txtArtikal"}}},
      {"frmUgoProdazba", "the head to the first line's article",
       {"INSERT INTO dDelObj (delKluc, delIme) VALUES (22, 'Kafule') ON CONFLICT DO NOTHING",
        "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (47, 'Prodazba', 'FA') ON CONFLICT DO NOTHING"},
       {{"txtSifMag", "22", "txtVidDok"},
        {"txtVidDok", nullptr, "txtBrojDok"},
        {"txtBrojDok", nullptr, "txtDatum"},
        {"txtDatum", "10042013", "txtDospeva"},
        {"txtDospeva", "10052013", "txtPartner"},
        {"txtPartner", "99998", "txtZabeleska"},
        {"txtZabeleska", nullptr, "txtArtikal"}}},
      {"frmKasaIsplati", "a payment to the save button", {},
       {{"txtVidBlag", nullptr, "txtVidDokBlag"},
        {"txtVidDokBlag", nullptr, "txtBrojKasaPrimi"},
        {"txtBrojKasaPrimi", nullptr, "txtUplatil"},
        {"txtUplatil", "99998", "txtDelEdinica"},
        {"txtDelEdinica", "99998", "txtDatum"},
        {"txtDatum", "10042013", "txtOsnov"},
        {"txtOsnov", nullptr, "txtDnevnik"},
        {"txtDnevnik", nullptr, "txtDenari"},
        {"txtDenari", "100", "txtCekovi"}}},
      {"frmKniga", "an entry of the invoice book to the first counter account", {},
       {{"txtVidNalog", "TF", "txtNalog"},
        {"txtNalog", "1", "txtDatumNalog"},
        {"txtDatumNalog", "10042013", "txtArhBroj"},
        {"txtArhBroj", "1", "txtArhDatum"},
        {"txtArhDatum", "10042013", "txtFraBroj"},
        {"txtFraBroj", "F-1", "txtFraDatum"},
        {"txtFraDatum", "10042013", "txtFraDospeva"},
        {"txtFraDospeva", "10052013", "txtPartner"},
        {"txtPartner", "99998", "txtPatnik"},
        {"txtPatnik", "99998", "txtKontoVk"},
        {"txtKontoVk", "100000", "txtIznosVk"},
        {"txtIznosVk", "100", "txtKonto1"}}},
      {"frmVidBlagajna", "a new cash desk to \"Zapi{i\"", {},
       {{"txtKluc", "7", "txtNaziv"},
        {"txtNaziv", "Blagajna sedum", "cmdSnimi"}}},
      {"frmVidDokBlag", "a new cash document kind to \"Zapi{i\"", {},
       {{"txtKluc", "77", "txtNaziv"},
        {"txtNaziv", "Uplata", "txtKonto"},
        {"txtKonto", "100000", "cmdSnimi"}}},
      {"frmGrupa", "a new article group to \"Zapi{i\"", {},
       {{"txtKluc", "77", "txtNaziv"},
        {"txtNaziv", "Pijalaci", "cmdSnimi"}},
       "cmdNov"},
      {"frmNabavnaCena", "the store and period to \"kontiraj\"", {},
       {{"txtSifMag", "1", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "cmdKontiraj"}}},
      {"frmMagKartica", "the article and filters to \"pregled\"",
       {"INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artGrupa, artEdm, artTarifa) VALUES ('A1', 'Sok', 'Sok', "
        "999, 'kom', 1) ON CONFLICT DO NOTHING"},
       {{"txtArtikal", "A1", "txtMagacin"},
        {"txtMagacin", "1", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31-12-2013", "txtSifDob"},
        {"txtSifDob", "0", "txtViddok"},
        {"txtViddok", "0", "cmdPregled"}}},
      {"frmTrgPriMag", "the store and period to \"pregled\"", {},
       {{"txtMagacin", "1", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "cmdPregled"}}},
      {"frmProfCentar", "a new profit centre to \"Zapi{i\"", {},
       {{"txtKluc", "77", "txtNaziv"},
        {"txtNaziv", "Centar", "cmdSnimi"}},
       "cmdNov"},
      {"frmViddok", "a new document kind to \"Zapi{i\"", {},
       {{"txtKluc", "77", "txtNaziv"},
        {"txtNaziv", "Priem", "txtVidNalog"},
        {"txtVidNalog", "TFXYZ", "cmdSnimi"}},
       "cmdNov"},
      {"frmKontaPromena", "the two accounts and the kind to \"prevzemi\"",
       {"INSERT INTO dKplan (kplKonto, kplOpis, kplNaziv) VALUES ('100001', 'Kasa 2', 'Kasa 2') ON CONFLICT DO NOTHING"},
       {{"txtKontoS", "100000", "txtKontoN"},
        {"txtKontoN", "100001", "txtVidNalog"},
        {"txtVidNalog", nullptr, "cmdPrevzemi"}}},
      {"frmNormativi", "a new bill's product to its first component's save",
       {"INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artGrupa, artEdm, artTarifa) VALUES ('A3', 'Sirup', "
        "'Sirup', 999, 'kom', 1) ON CONFLICT DO NOTHING",
        "INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artGrupa, artEdm, artTarifa) VALUES ('A2', 'Voda', 'Voda', "
        "999, 'lit', 1) ON CONFLICT DO NOTHING"},
       {{"txtGotProizvod", "A3", "txtVarijanta"},
        {"txtVarijanta", "1", "txtOpis"},
        {"txtOpis", nullptr, "txtSurovina"},
        {"txtSurovina", "A2", "txtKolicina"},
        {"txtKolicina", "0.5", "cmdZapisi"}}},
      {"frmUgoNormativi", "a new recipe's product to its first ingredient's save",
       {"INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artGrupa, artEdm, artTarifa) VALUES ('A4', 'Sirup', "
        "'Sirup', 999, 'kom', 1) ON CONFLICT DO NOTHING",
        "INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artGrupa, artEdm, artTarifa) VALUES ('A2', 'Voda', 'Voda', "
        "999, 'lit', 1) ON CONFLICT DO NOTHING"},
       {{"txtGotProizvod", "A4", "txtVarijanta"},
        {"txtVarijanta", "1", "txtOpis"},
        {"txtOpis", nullptr, "txtSurovina"},
        {"txtSurovina", "A2", "txtKolicina"},
        {"txtKolicina", "0.5", "cmdZapisi"}}},
      {"frmZadrska", "the month to the employee", {},
       {{"txtMesec", "4", "txtGodina"},
        {"txtGodina", "2013", "txtVraboten"}}},
      {"frmNacin", "a new kind of earning to \"Zapi{i\"", {},
       {{"txtKluc", "77", "txtNaziv"},
        {"txtNaziv", "Prekuvremena rabota", "txtKoeficient"},
        {"txtKoeficient", "1,5", "cmdSnimi"}},
       "cmdNov"},
      {"frmPDZaSto", "a new payment description to \"Zapi{i\"", {},
       {{"txtKluc", "dd", "txtNaziv"},
        {"txtNaziv", "Dogovor za delo", "txtBanka"},
        {"txtBanka", "12", "cmdSnimi"}}},
      {"frmPobObvrski", "the period to \"pregled\"", {},
       {{"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "cmdPregled"}}},
      {"frmMatKarticaProd", "the article and filters to \"prika`i\"",
       {"INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artGrupa, artEdm, artTarifa) VALUES ('A1', 'Sok', 'Sok', "
        "999, 'kom', 1) ON CONFLICT DO NOTHING",
        "INSERT INTO dDelObj (delKluc, delIme) VALUES (22, 'Kafule') ON CONFLICT DO NOTHING"},
       {{"txtArtikal", "A1", "txtMagacin"},
        {"txtMagacin", "1", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "txtSifDob"},
        {"txtSifDob", "0", "txtViddok"},
        {"txtViddok", "0", "cmdPregled"}}},
      {"frmUgoKartica", "the article and filters to \"prika`i\"",
       {"INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artGrupa, artEdm, artTarifa) VALUES ('A1', 'Sok', 'Sok', "
        "999, 'kom', 1) ON CONFLICT DO NOTHING",
        "INSERT INTO dDelObj (delKluc, delIme) VALUES (22, 'Kafule') ON CONFLICT DO NOTHING"},
       {{"txtArtikal", "A1", "txtMagacin"},
        {"txtMagacin", "22", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "txtSifDob"},
        {"txtSifDob", "0", "txtViddok"},
        {"txtViddok", "0", "cmdPregled"}}},
      {"frmVirmanBudzet", "a new budget user's account to \"Zapi{i\"", {},
       {{"txtKluc", "630-1", "txtNaziv"},
        {"txtNaziv", "Buxet", "cmdSnimi"}}},
      {"frmPDLica", "a new taxpayer to \"Zapi{i\"",
       {"INSERT INTO dBanka (banKluc, banIme) VALUES (300, 'Komercijalna banka') ON CONFLICT DO NOTHING",
        "INSERT INTO dOpstina (opsKluc, opsNaziv, opsMesto) VALUES (120, 'Centar', 'Skopje') ON CONFLICT DO NOTHING"},
       {{"txtKluc", "12345", "txtNaziv"},
        {"txtNaziv", "Petar", "txtPrezime"},
        {"txtPrezime", "Petrovski", "txtEMBG"},
        {"txtEMBG", "0101970450001", "txtDelEdinica"},
        {"txtDelEdinica", "99998", "txtBanka"},
        {"txtBanka", "300", "txtTekovna"},
        {"txtTekovna", "300", "txtUlica"},
        {"txtUlica", "Partizanska 1", "txtPtt"},
        {"txtPtt", nullptr, "txtMesto"},
        {"txtMesto", nullptr, "txtOpstina"},
        {"txtOpstina", "120", "txtTelefon"},
        {"txtTelefon", nullptr, "txtZabeleska"},
        {"txtZabeleska", nullptr, "txtOpis"},
        {"txtOpis", nullptr, "txtIznos"},
        {"txtIznos", "1000", "cmdSnimi"}}},
      {"frmKplan", "a new account to \"Zapi{i\"", {},
       {{"txtKonto", "10200", "txtOpis"},
        {"txtOpis", "Blagajna vo devizi", "txtNaziv"},
        {"txtNaziv", nullptr, "cmdSnimi"}},
       "cmdNov"},
      {"frmVidNalog", "a new journal kind to \"Zapi{i\"", {},
       {{"txtKluc", "AB", "txtNaziv"},
        {"txtNaziv", "Avansi", "cmdSnimi"}},
       "cmdNov"},
      {"frmDeviza", "a new currency to \"Zapi{i\"", {},
       {{"txtKluc", "CHF", "txtNaziv"},
        {"txtNaziv", "{vajcarski frank", "cmdSnimi"}},
       "cmdNov"},
      {"frmMesto", "a new place to \"Zapi{i\"", {},
       {{"txtNaziv", "OHRID", "txtRegion"},
        {"txtRegion", "JUGOZAPAD", "cmdSnimi"}},
       "cmdNov"},
      {"frmBanka", "a new bank to \"Zapi{i\"", {},
       {{"txtKluc", "380", "txtIme"},
        {"txtIme", "ProCredit banka", "txtZiro"},
        {"txtZiro", "380-0000000001-11", "txtDanbr"},
        {"txtDanbr", "MK4030000000001", "cmdPisi"}},
       "cmdNova"},
      {"frmGlKniga", "the period to \"pregled\"", {},
       {{"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31-12-2013", "cmdPregled"}}},
      {"frmGlKniga", "the class and units to \"pregled\"", {},
       {{"txtKlasa", nullptr, "txtProekt1"},
        {"txtProekt1", nullptr, "txtProekt2"},
        {"txtProekt2", nullptr, "cmdPregled"}}},
      {"frmDDV04", "the period to \"pregled\"", {},
       {{"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31012013", "cmdPregled"}}},
      {"frmDDV120", "the period to \"pregled\"", {},
       {{"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31012013", "cmdPregled"}}},
      {"frmMatKartica", "the article and filters to \"pregled\"",
       {"INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artGrupa, artEdm, artTarifa) VALUES ('A1', 'Sok', 'Sok', "
        "999, 'kom', 1) ON CONFLICT DO NOTHING"},
       {{"txtArtikal", "A1", "txtMagacin"},
        {"txtMagacin", "1", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "txtSifDob"},
        {"txtSifDob", "0", "txtViddok"},
        {"txtViddok", "0", "cmdPregled"}}},
      {"frmProizvSecenje", "the head to the first line's article", {},
       {{"txtMagPrima", "1", "txtMagDava"},
        {"txtMagDava", "1", "txtBrojDok"},
        {"txtBrojDok", nullptr, "txtOrgDokum"},
        {"txtOrgDokum", nullptr, "txtDatum"},
        {"txtDatum", "10042013", "txtArtikal"}}},
      {"frmProizvSecenjePregl", "the filter to \"prika`i\"", {},
       {{"txtSifMag", "1", "txtVidDok"},
        {"txtVidDok", "1", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "cmdPrikazi"}}},
      {"frmUslugiPregl", "the buyer and period to \"prika`i\"", {},
       {{"txtSifDobavuvac", "99998", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "cmdPrikazi"}}},
      {"frmPlatenSpisok", "the pay and ranges to \"prika`i\"", {},
       {{"txtMesec", "4", "txtBroj"},
        {"txtBroj", "1", "txtDelEd1"},
        {"txtDelEd1", nullptr, "txtDelEd2"},
        {"txtDelEd2", nullptr, "txtBanka"},
        {"txtBanka", nullptr, "cmdPrikazi"}}},
      {"frmPSbilansi", "the statement, period and units to \"prika`i\"", {},
       {{"txtVidBilans", "5", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "txtDel1"},
        {"txtDel1", "0", "txtDel2"},
        {"txtDel2", nullptr, "cmdPrikazi"}}},
      {"frmDnevenPazar", "a daily report to the save button",
       {"INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (95, 'Dneven pazar', 'PAZAR') ON CONFLICT DO NOTHING",
        "INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (1, 'DDV 18', 18) ON CONFLICT DO NOTHING"},
       {{"txtSifMag", "1", "txtVidDok"},
        {"txtVidDok", "95", "txtDatum"},
        {"txtDatum", "10042013", "txtTarifa"},
        // A tariff not in the list: back to the tariff, nothing said.
        {"txtTarifa", "9", "txtTarifa"},
        {"txtTarifa", "1", "txtOrgDokum"},
        {"txtOrgDokum", "FDI-1", "txtIznos"},
        {"txtIznos", "1180", "txtDDVmkd"},
        {"txtDDVmkd", "", "cmdZapisi"}}},
      {"frmRaspTrosFazi", "the month to \"prika`i\"", {},
       {{"txtMesec", "4", "txtGodina"},
        {"txtGodina", "2013", "cmdPrikazi"}}},
      {"frmPrenosPregl", "the filter to \"prika`i\"",
       {"INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (45, 'Prenosnica', 'PREN') ON CONFLICT DO NOTHING"},
       {{"txtSifMag", "1", "txtVidDok"},
        {"txtVidDok", "45", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "cmdPrikazi"}}},
      {"frmKnizi1", "the store, kind and period to \"pregled\"", {},
       {{"txtMagacin1", "1", "txtVidDok1"},
        {"txtVidDok1", "41", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "cmdPregled"}}},
      {"frmKnizi", "the store, kind and period to \"pregled\"", {},
       {{"txtMagacin1", "1", "txtVidDok1"},
        {"txtVidDok1", "41", "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "cmdPregled"}}},
      {"frmKPIpregled", "the desk, kind, partner and period to \"prika`i\"",
       {"INSERT INTO dVidBlagajna (blvKluc, blvOpis) VALUES (2, 'tro{kovna blagajna') ON CONFLICT DO NOTHING"},
       {{"txtVidBlag", nullptr, "txtVidDok"},
        {"txtVidDok", nullptr, "txtSifDobavuvac"},
        {"txtSifDobavuvac", nullptr, "txtDatPoc"},
        {"txtDatPoc", "01012013", "txtDatZav"},
        {"txtDatZav", "31122013", "cmdPrikazi"}}},
      {"frmDelPar", "a new partner to \"Zapi{i\"",
       {"INSERT INTO dMesta (mesNaziv, mesRegion) VALUES ('BITOLA', 'Pelagonija') ON CONFLICT DO NOTHING",
        "INSERT INTO dBanka (banKluc, banIme) VALUES (300, 'Komercijalna banka') ON CONFLICT DO NOTHING"},
       {{"txtKluc", nullptr, "txtKontiraj"},
        {"txtKontiraj", nullptr, "txtIme1"},
        {"txtIme1", "BETA DOO", "txtIme2"},
        {"txtIme2", nullptr, "txtAdresa"},
        {"txtAdresa", "Partizanska 1", "txtMesto"},
        {"txtMesto", "BITOLA", "txtPtt"},
        {"txtPtt", "7000", "txtBanka"},
        {"txtBanka", "300", "txtZiro"},
        {"txtZiro", "300-0000000001-11", "txtDanBroj"},
        {"txtDanBroj", "MK4030000000001", "txtLice"},
        {"txtLice", nullptr, "txtTel"},
        {"txtTel", nullptr, "txtFaks"},
        {"txtFaks", nullptr, "txtMob"},
        {"txtMob", nullptr, "txtEmail"},
        {"txtEmail", nullptr, "txtCenovnik"},
        {"txtCenovnik", "1", "txtRabat"},
        {"txtRabat", nullptr, "txtRabat1"},
        {"txtRabat1", nullptr, "txtOdlozeno"},
        {"txtOdlozeno", nullptr, "txtPatnik"},
        {"txtPatnik", "99998", "cmdPisi"}}},
  };
  return c;
}

// Each chain walked box by box: Enter moves on to the box or button its
// window's description names, enabled, and says nothing on the way.
TEST_F(EnterKeysTest, EveryChainMovesBoxToBox) {
  QStringList failed;
  for (const Chain& chain : chains()) {
    for (const char* row : chain.rows) {
      const QSqlQuery q = dx::exec(dx::bazaFirma(), row);
      ASSERT_FALSE(q.lastError().isValid()) << row << ": " << q.lastError().text().toStdString();
    }
    QWidget* w = open(chain.window);
    ASSERT_NE(w, nullptr) << chain.window;
    if (chain.press) {
      auto* b = w->findChild<QPushButton*>(chain.press);
      ASSERT_NE(b, nullptr) << chain.window << "/" << chain.press;
      b->click();
      settle();
    }
    const QString name = QString(chain.window) + " (" + chain.what + ")";
    auto* first = w->findChild<QWidget*>(chain.steps.front().box);
    ASSERT_NE(first, nullptr) << chain.window << "/" << chain.steps.front().box;
    first->setFocus(Qt::TabFocusReason);
    settle();
    msgs.clear();
    for (const Step& s : chain.steps) {
      QWidget* f = QApplication::focusWidget();
      if (!f || f->objectName() != s.box) {
        failed << name + ": the focus is on " + (f ? f->objectName() : QString("nothing")) + ", not on " + s.box;
        break;
      }
      if (s.typed) {
        if (auto* e = qobject_cast<QLineEdit*>(f)) e->selectAll();
        QTest::keyClicks(f, s.typed);
      }
      QTest::keyClick(f, Qt::Key_Return);
      settle();
      QWidget* now = QApplication::focusWidget();
      const QString at = now ? now->objectName() : QString("nothing");
      if (at != s.next || !now->isEnabled()) {
        const auto* e = qobject_cast<QLineEdit*>(f);
        failed << name + ": Enter in " + s.box + " (\"" + (e ? e->text() : QString()) + "\") leaves the focus on " +
                      at + ", not on " + s.next + (msgs.shown.empty() ? QString() : ", saying " + msgs.texts().join(" | "));
        break;
      }
      if (!msgs.shown.empty()) {
        failed << name + ": Enter in " + s.box + " says " + msgs.texts().join(" | ");
        break;
      }
    }
    closeAll();
  }
  EXPECT_TRUE(failed.isEmpty()) << failed.join("\n").toStdString();
}

// No window of the program stands in for one not built yet; the invoice's
// "kartica" and the document display's card reach the cards now built.
TEST_F(EnterKeysTest, NoWindowOrButtonReachesAWindowNotBuilt) {
  for (const char* built : {"frmKartProdMat", "frmMatKartica", "frmTrgPriMag", "frmTrgMalo"})
    EXPECT_TRUE(windowBuilt(built)) << built;
  QWidget* w = open("frmFaktMat");
  ASSERT_NE(w, nullptr);
  auto* button = w->findChild<QPushButton*>("cmdKartProdazna");
  ASSERT_NE(button, nullptr);
  button->setEnabled(true);
  EXPECT_TRUE(button->isEnabled());
  closeAll();
}

}  // namespace enter_keys_test
