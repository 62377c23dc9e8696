// The assets' register under the two promises (promises.h).
#include "common/core/db/db.h"
#include "promises.h"
#include "testenv.h"

namespace promises_assets {

using namespace dxtest::promises;

const bool added = addCases({
    {.window = "frmOsnSr",
     .name = "an asset",
     .store =
         [](const QSqlDatabase& db) {
           dx::exec(db, "INSERT INTO dNomen (nomKluc, nomOpis, nomProcent) VALUES ('N1', 'masini', 10)");
           dx::exec(db, "INSERT INTO dDelEdinica (ediKluc, ediOpis) VALUES (1, 'edinica')");
           dx::exec(db,
                    "INSERT INTO dOsnSr (osnKluc, osnNaziv, osnStatus, osnDatumStatus, osnKonto, osnKontoOtpis, "
                    "osnNomen, osnDelEdinica, osnProfCentar, osnDatumNabavka, osnDatumAktiviranje, osnProizvoditel, "
                    "osnDobavuvac, osnOsigureno) VALUES (1, 'STRUG', 1, '2013-01-10', '100000', '100000', 'N1', 1, "
                    "'PC1', '2013-01-10', '2013-01-10', 99998, 99998, 0)");
         },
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
});

}  // namespace promises_assets
