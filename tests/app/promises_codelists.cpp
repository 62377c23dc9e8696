// The windows of the code lists that are not the code-list frame's own
// (sale prices, buyers' price lists), under the two promises (promises.h).
#include "codelists/ui/price_windows.h"
#include "common/core/db/db.h"
#include "common/core/money.h"
#include "common/core/codelist/list_model.h"
#include <QLabel>

#include "promises.h"
#include "testenv.h"

namespace promises_codelists {

using namespace dxtest::promises;

constexpr const char* kArticle = "123456789012345";  // the fixture's article


const bool added = addCases({
    {.window = "frmCenovnik",
     .name = "chosen article",
     .store =
         [](const QSqlDatabase& db) {
           dx::exec(db, "UPDATE dArtikal SET artProdCena1 = ?, artProdCena2 = 0, artProdCena3 = 0 WHERE artKluc = ?",
                    {storedMoney(100), kArticle});
         },
     .showStored =
         [](QWidget* w) {
           auto* c = dynamic_cast<dx::codelists::FrmCenovnik*>(w);
           c->chooseRow(c->model()->find("artKluc", kArticle));
           settleEvents();
         },
     .changeElsewhere =
         [](const QSqlDatabase& other) {
           dx::exec(other, "UPDATE dArtikal SET artProdCena1 = ? WHERE artKluc = ?", {storedMoney(150), kArticle});
         },
     .shown =
         [](QWidget* w) {
           return w->findChild<QLabel*>("lblMali")->text() + "|" + boxText(w, "txtMali");
         },
     .shownAfterChange = "150.00|150.00",
     .type = [](QWidget* w) { setBoxText(w, "txtMali", "200"); },
     .shownTyped = "100.00|200",
     .save = [](QWidget* w) { dynamic_cast<dx::codelists::FrmCenovnik*>(w)->save(); },
     .stored =
         [](const QSqlDatabase& db) {
           return dxtest::rows(db, "SELECT artProdCena1 FROM dArtikal WHERE artKluc = '123456789012345'");
         },
     .storedAfterSave = {storedMoneyText(200)}},
    {.window = "frmCenKupuvac",
     .name = "a buyer's article",
     .store =
         [](const QSqlDatabase& db) {
           dx::exec(db,
                    "INSERT INTO dCenovnik (cenKupuvac, cenArtikal, cenFaktura, cenSmetka, cenRabatFra, cenRabatSka) "
                    "VALUES (99998, ?, ?, ?, 0, 0)",
                    {kArticle, storedMoney(100), storedMoney(100)});
         },
     .showStored =
         [](QWidget* w) {
           auto* c = dynamic_cast<dx::codelists::FrmCenKupuvac*>(w);
           setBoxText(w, "txtKupuvac", "99998");
           c->articleEntered();
           setBoxText(w, "txtArtikal", kArticle);
           c->invoicePriceEntered();
           settleEvents();
         },
     .changeElsewhere =
         [](const QSqlDatabase& other) {
           dx::exec(other, "UPDATE dCenovnik SET cenFaktura = ? WHERE cenKupuvac = 99998", {storedMoney(150)});
         },
     .shown = [](QWidget* w) { return boxText(w, "txtCenaFaktura"); },
     .shownAfterChange = "150.00",
     .type = [](QWidget* w) { setBoxText(w, "txtCenaFaktura", "200"); },
     .shownTyped = "200",
     .save = [](QWidget* w) { dynamic_cast<dx::codelists::FrmCenKupuvac*>(w)->save(); },
     .stored =
         [](const QSqlDatabase& db) {
           return dxtest::rows(db, "SELECT cenKupuvac, cenArtikal, cenFaktura FROM dCenovnik");
         },
     .storedAfterSave = {QString("99998|") + kArticle + "|" + storedMoneyText(200)}},
});

}  // namespace promises_codelists
