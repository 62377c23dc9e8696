// The journal entry window under the two promises (promises.h).
#include <QTableView>

#include "common/core/db/db.h"
#include "common/core/money.h"
#include "drive.h"
#include "finance/ui/frmnalog.h"
#include "promises.h"
#include "testenv.h"

namespace promises_finance {

using namespace dxtest::promises;


const bool added = addCases({
    {.window = "frmNalog",
     .name = "a chosen line",
     .store =
         [](const QSqlDatabase& db) {
           for (const auto& [stavka, dolzi, pobaruva] : {std::tuple{1, 100, 0}, std::tuple{2, 0, 100}})
             dx::exec(db,
                      "INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik, "
                      "nalDatIzd, nalDatDos, nalDolzi, nalPobaruva) VALUES ('TFXYZ', 5, ?, '2013-02-10', '100000', "
                      "99998, 0, '2013-02-10', '2013-02-10', ?, ?)",
                      {stavka, storedMoney(dolzi), storedMoney(pobaruva)});
         },
     // The journal opened through its header, its first line chosen.
     .showStored =
         [](QWidget* w) {
           dxtest::focusOn(w, "txtVidNalog");
           setBoxText(w, "txtVidNalog", "TFXYZ");
           dxtest::focusOn(w, "txtBrojNalog");
           setBoxText(w, "txtBrojNalog", "5");
           dxtest::focusOn(w, "txtDatumNalog");
           dynamic_cast<dx::finance::FrmNalog*>(w)->pickGridRow(1);  // newest first
           settleEvents();
         },
     .changeElsewhere =
         [](const QSqlDatabase& other) {
           dx::exec(other, "UPDATE dNalog SET nalPobaruva = ? WHERE nalVid = 'TFXYZ' AND nalBroj = 5 AND nalStavka = 2",
                    {storedMoney(150)});
         },
     .shown =
         [](QWidget* w) {
           return boxText(w, "txtVkPobaruva") + "|" + boxText(w, "txtKonto") + "|" + boxText(w, "txtDolzi");
         },
     .shownAfterChange = "150.00|100000|100.00",
     .type = [](QWidget* w) { setBoxText(w, "txtDolzi", "120"); },
     .shownTyped = "100.00|100000|120",
     .save = [](QWidget* w) { clickButton(w, "cmdSnimi"); },
     .stored =
         [](const QSqlDatabase& db) {
           return dxtest::rows(db, "SELECT nalStavka, nalDolzi, nalPobaruva FROM dNalog WHERE nalVid = 'TFXYZ' AND "
                                   "nalBroj = 5 ORDER BY nalStavka");
         },
     .storedAfterSave = {"1|" + storedMoneyText(120) + "|0", "2|0|" + storedMoneyText(100)}},
});

}  // namespace promises_finance
