// The assets' register under the two promises (promises.h).
#include "assets/ui/frmosnfinan.h"
#include <QWidget>

#include "common/core/db/db.h"
#include "promises.h"
#include "testenv.h"

namespace promises_assets {

using namespace dxtest::promises;

void storeAsset(const QSqlDatabase& db) {
  dx::exec(db, "INSERT INTO dNomen (nomKluc, nomOpis, nomProcent) VALUES ('N1', 'masini', 10)");
  dx::exec(db, "INSERT INTO dDelEdinica (ediKluc, ediOpis) VALUES (1, 'edinica')");
  dx::exec(db,
           "INSERT INTO dOsnSr (osnKluc, osnNaziv, osnStatus, osnDatumStatus, osnKonto, osnKontoOtpis, "
           "osnNomen, osnDelEdinica, osnProfCentar, osnDatumNabavka, osnDatumAktiviranje, osnProizvoditel, "
           "osnDobavuvac, osnOsigureno) VALUES (1, 'STRUG', 1, '2013-01-10', '100000', '100000', 'N1', 1, "
           "'PC1', '2013-01-10', '2013-01-10', 99998, 99998, 0)");
}

const bool added = addCases({
    {.window = "frmOsnSr",
     .name = "an asset",
     .store = storeAsset,
     // The window opens on a new asset; the exit shows the first one.
     .showStored = [](QWidget* w) { clickButton(w, "cmdIzlez"); },
     .changeElsewhere =
         [](const QSqlDatabase& other) { dx::exec(other, "UPDATE dOsnSr SET osnNaziv = 'PRESA' WHERE osnKluc = 1"); },
     .shown = [](QWidget* w) { return boxText(w, "txtIme"); },
     .shownAfterChange = "PRESA",
     .type = [](QWidget* w) { setBoxText(w, "txtIme", "GLODALKA"); },
     .shownTyped = "GLODALKA",
     .save = [](QWidget* w) { clickButton(w, "cmdPisi"); },
     .stored = [](const QSqlDatabase& db) { return dxtest::rows(db, "SELECT osnKluc, osnNaziv FROM dOsnSr"); },
     .storedAfterSave = {"1|GLODALKA"}},
    {.window = "frmOsnFinan",
     .name = "an asset's card",
     .store =
         [](const QSqlDatabase& db) {
           storeAsset(db);
           dx::exec(db,
                    "INSERT INTO dAmort (amoSifra, amoMesec, amoVidPromena, amoKonto, amoIznos) "
                    "VALUES (1, '2013-01-01', 1, '100000', ?)",
                    {storedMoney(100)});
         },
     .showStored = [](QWidget* w) { dynamic_cast<dx::assets::FrmOsnFinan*>(w)->showAsset(1); },
     .changeElsewhere =
         [](const QSqlDatabase& other) {
           dx::exec(other, "UPDATE dAmort SET amoIznos = ? WHERE amoSifra = 1", {storedMoney(150)});
         },
     .shown = [](QWidget* w) { return boxText(w, "txtVkOsnovica") + "|" + boxText(w, "txtOsnovica"); },
     .shownAfterChange = "150.00|0",
     .type =
         [](QWidget* w) {
           setBoxText(w, "txtVidPromena", "1");
           setBoxText(w, "txtOsnovica", "200");
           // Leaving the amount lets the row be written.
           w->findChild<QWidget*>("txtOsnovica")->setFocus();
           settleEvents();
           w->findChild<QWidget*>("txtOtpis")->setFocus();
           settleEvents();
         },
     .shownTyped = "100.00|200",
     .save = [](QWidget* w) { clickButton(w, "cmdZapisi"); },
     .stored =
         [](const QSqlDatabase& db) {
           return dxtest::rows(db, "SELECT amoSifra, amoVidPromena, amoIznos FROM dAmort ORDER BY amoIznos");
         },
     .storedAfterSave = {"1|1|" + storedMoneyText(100), "1|1|" + storedMoneyText(200)},
     .storedAfterSecondChange = {"1|1|" + storedMoneyText(150), "1|1|" + storedMoneyText(200)}},
});

}  // namespace promises_assets
