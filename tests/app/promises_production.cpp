// Production's windows under the two promises (promises.h): the bills of
// materials and the outlets' recipes (one bill window over dNormativi, with
// production's texts and with the outlets'), and the work orders.
#include <QTest>

#include "common/core/db/db.h"
#include "drive.h"
#include "promises.h"
#include "testenv.h"

namespace promises_production {

using namespace dxtest::promises;

// Product P1's first variant: one line of S1, 0.4.
void storeBill(const QSqlDatabase& db) {
  dx::exec(db,
           "INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artEdm, artGrupa, artTarifa) VALUES "
           "('P1', 'Leb', 'Leb', 'kom', 21, 1), ('S1', 'Brasno', 'Brasno', 'kg', 11, 1), "
           "('S2', 'Secer', 'Secer', 'kg', 12, 1)");
  dx::exec(db,
           "INSERT INTO dNormativi (norGotovProizvod, norVarijanta, norStavka, norOpis, norSurovina, norKolicina) "
           "VALUES ('P1', 1, 1, 'leb', 'S1', 0.4)");
}

// The bill opened through its head, a second component begun: the product,
// the variant, and on to the component's quantity.
void showBill(QWidget* w) {
  dxtest::focusOn(w, "txtGotProizvod");
  setBoxText(w, "txtGotProizvod", "P1");
  dxtest::focusOn(w, "txtVarijanta");
  setBoxText(w, "txtVarijanta", "1");
  dxtest::focusOn(w, "txtOpis");
  settleEvents();
  dxtest::focusOn(w, "txtSurovina");
  setBoxText(w, "txtSurovina", "S2");
  dxtest::focusOn(w, "txtKolicina");
  setBoxText(w, "txtKolicina", "2");
  settleEvents();
}

Case billCase(const char* window) {
  return {.window = window,
          .name = "a component added",
          .store = storeBill,
          .showStored = showBill,
          .changeElsewhere =
              [](const QSqlDatabase& other) {
                dx::exec(other, "UPDATE dNormativi SET norKolicina = 0.9 WHERE norGotovProizvod = 'P1'");
              },
          // The bill's total and the quantity being typed.
          .shown = [](QWidget* w) { return boxText(w, "txtVkupno") + " / " + boxText(w, "txtKolicina"); },
          .shownAfterChange = "0.90000000 / 2",
          .type = [](QWidget* w) { setBoxText(w, "txtKolicina", "3"); },
          .shownTyped = "0.40000000 / 3",
          .save = [](QWidget* w) { clickButton(w, "cmdZapisi"); },
          .stored =
              [](const QSqlDatabase& db) {
                return dxtest::rows(db,
                                    "SELECT norVarijanta, norStavka, norSurovina, norKolicina FROM dNormativi "
                                    "WHERE norGotovProizvod = 'P1' ORDER BY norStavka");
              },
          .storedAfterSave = {"1|1|S1|0.4", "1|2|S2|3"}};
}

// Order 10001/13 of February (the test company's March is locked): one
// line of P1, 10.
void storeOrder(const QSqlDatabase& db) {
  dx::exec(db,
           "INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artEdm, artGrupa, artTarifa) VALUES "
           "('P1', 'Leb', 'Leb', 'kom', 21, 1), ('S1', 'Brasno', 'Brasno', 'kg', 11, 1)");
  dx::exec(db, "INSERT INTO dProdavaci (prdKluc, prdIme) VALUES (1, 'Petre')");
  dx::exec(db,
           "INSERT INTO dNormativi (norGotovProizvod, norVarijanta, norStavka, norOpis, norSurovina, norKolicina) "
           "VALUES ('P1', 1, 1, 'leb', 'S1', 0.4)");
  dx::exec(db,
           "INSERT INTO DrabNalozi (rabBrojNalog, rabStavka, rabDatum, rabIzdavac, rabIzvrsitel, rabArtikal, rabEdm, "
           "rabKolicina, rabNormativ, rabPocetok) VALUES ('10001/13', 1, '2013-02-05', 1, 1, 'P1', 'kom', 10, 1, "
           "'2013-02-05')");
}

// The order opened by its number, a second line typed up to its save.
void showOrder(QWidget* w) {
  dxtest::focusOn(w, "txtBrojDok");
  setBoxText(w, "txtBrojDok", "10001/13");
  dxtest::focusOn(w, "txtDatum");
  dxtest::focusOn(w, "txtArtikal");
  setBoxText(w, "txtArtikal", "P1");
  dxtest::focusOn(w, "txtKolicina");
  setBoxText(w, "txtKolicina", "2");
  dxtest::focusOn(w, "txtNormativ");
  setBoxText(w, "txtNormativ", "1");
  dxtest::focusOn(w, "txtPocetok");
  setBoxText(w, "txtPocetok", "06-02-2013");
  QTest::keyClick(w->findChild<QWidget*>("txtPocetok"), Qt::Key_Return);
  settleEvents();
}

Case orderCase() {
  return {.window = "frmRabNalozi",
          .name = "a line added",
          .store = storeOrder,
          .showStored = showOrder,
          .changeElsewhere =
              [](const QSqlDatabase& other) {
                dx::exec(other,
                         "INSERT INTO DrabNalozi (rabBrojNalog, rabStavka, rabDatum, rabIzdavac, rabIzvrsitel, "
                         "rabArtikal, rabEdm, rabKolicina, rabNormativ, rabPocetok) VALUES ('10001/13', 2, "
                         "'2013-02-05', 1, 1, 'P1', 'kom', 5, 1, '2013-02-05')");
              },
          // The number of the line being typed and its quantity.
          .shown = [](QWidget* w) { return boxText(w, "txtStavka") + " / " + boxText(w, "txtKolicina"); },
          .shownAfterChange = "3 / 2",
          .type = [](QWidget* w) { setBoxText(w, "txtKolicina", "3"); },
          .shownTyped = "2 / 3",
          .save = [](QWidget* w) { clickButton(w, "cmdZapisi"); },
          .stored =
              [](const QSqlDatabase& db) {
                return dxtest::rows(db,
                                    "SELECT rabStavka, rabArtikal, rabKolicina, rabPocetok FROM DrabNalozi "
                                    "WHERE rabBrojNalog = '10001/13' ORDER BY rabStavka");
              },
          .storedAfterSave = {"1|P1|10|2013-02-05", "2|P1|3|2013-02-06"}};
}

const bool added = addCases({
    billCase("frmNormativi"),
    billCase("frmUgoNormativi"),
    orderCase(),
});

}  // namespace promises_production
