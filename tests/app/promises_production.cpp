// Production's windows under the two promises (promises.h): the bills of
// materials and the outlets' recipes (one bill window over dNormativi, with
// production's texts and with the outlets'), the work orders, and the
// documents of products made: finished goods by their bill, an outlet's
// semi-products by its recipe, blocks cut into pieces.
#include <QDate>
#include <QTest>

#include "common/core/db/db.h"
#include "common/core/value.h"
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

// ---- documents of products made

const QDate kMadeDay(2013, 2, 5);

// A stock row of a document of products made: `link` the product's (the
// block's) line a component (a piece) names in matDevCena, 0 on the
// product's own row.
void storeMadeRow(const QSqlDatabase& db, int store, int kind, const QString& broj, int stavka, int partner,
                  int paketi, const QString& artikal, int kolicina, qint64 cena, int variant, int link,
                  const QString& vidNalog) {
  dx::exec(db,
           "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matPaketi, "
           "matArtikal, matEdm, matKolicina, matFaktCena, matZavTros, matRabatIzn, matDanok, matProdazna, matTarifa, "
           "matRabatProc, matDevCena, matVidNalog) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'kom', ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)",
           {store, kind, broj, stavka, dx::value::dateToDb(kMadeDay), partner, paketi, artikal, kolicina,
            storedMoney(cena), storedMoney(0), storedMoney(0), storedMoney(0), storedMoney(0), variant,
            storedMoney(link), vidNalog});
}

// Where a document of products made keeps its products and its components.
struct MadeDoc {
  const char* window;
  int products, productKind;      // the store and kind of the product rows
  int components, componentKind;  // of the component rows
  const char* number;
  const char* vidNalog;
  // The head typed as the user types it, through Enter to the article.
  std::function<void(QWidget*)> head;
};

// Product line `stavka` of P1, `kolicina` at 10, with its component of S1
// (one a product) at 10.
void storeMadeLine(const QSqlDatabase& db, const MadeDoc& d, int stavka, int kolicina) {
  storeMadeRow(db, d.products, d.productKind, d.number, stavka, d.components, d.componentKind, "P1", kolicina, 10, 1,
               0, d.vidNalog);
  storeMadeRow(db, d.components, d.componentKind, d.number, stavka, d.products, d.productKind, "S1", kolicina, 10, 1,
               stavka, d.vidNalog);
}

// The document's rows: kind, line, article, quantity, price.
QStringList madeRows(const QSqlDatabase& db, const MadeDoc& d) {
  return dxtest::rows(db, QString("SELECT matVidDok, matStavka, matArtikal, matKolicina, matFaktCena FROM dMater "
                                  "WHERE matBrojDok = '%1' AND ((matMagacin = %2 AND matVidDok = %3) OR (matMagacin = "
                                  "%4 AND matVidDok = %5)) ORDER BY matVidDok, matStavka")
                              .arg(d.number)
                              .arg(d.products)
                              .arg(d.productKind)
                              .arg(d.components)
                              .arg(d.componentKind));
}

// A document of one product line, its head typed and a second line of P1,
// 2, variant 1 expanded (its price the bill's, 10): another station adds a
// line of its own; the user types a price of 12 (the expansion closed the
// product and its quantity, the price stays open) and saves the line.
Case madeCase(const MadeDoc& d) {
  return {.window = d.window,
          .name = "a line added",
          .store =
              [=](const QSqlDatabase& db) {
                dx::exec(db,
                         "INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artEdm, artGrupa, artTarifa) VALUES "
                         "('P1', 'Leb', 'Leb', 'kom', 21, 1), ('S1', 'Brasno', 'Brasno', 'kom', 11, 1)");
                for (int store : {d.products, d.components})
                  dx::exec(db, "INSERT INTO dDelObj (delKluc, delIme) SELECT ?, 'Proizvodstvo' WHERE NOT EXISTS "
                               "(SELECT 1 FROM dDelObj WHERE delKluc = ?)",
                           {store, store});
                dx::exec(db,
                         "INSERT INTO dNormativi (norGotovProizvod, norVarijanta, norStavka, norOpis, norSurovina, "
                         "norKolicina) VALUES ('P1', 1, 1, 'leb', 'S1', 1)");
                // The component's stock: a receipt of 100 at 10.
                dx::exec(db,
                         "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, "
                         "matArtikal, matEdm, matKolicina, matFaktCena, matZavTros, matRabatIzn, matDanok, "
                         "matProdazna, matTarifa, matVidNalog) VALUES (?, 1, 'R1', 1, ?, 99998, 'S1', 'kom', 100, ?, "
                         "?, ?, ?, ?, 1, 'PRIEM')",
                         {d.components, dx::value::dateToDb(QDate(2013, 2, 1)), storedMoney(10), storedMoney(0),
                          storedMoney(0), storedMoney(0), storedMoney(0)});
                storeMadeLine(db, d, 1, 10);
              },
          .showStored =
              [=](QWidget* w) {
                d.head(w);
                for (const char* text : {"P1", "2", "1"}) dxtest::typeEnter(text);
                settleEvents();
              },
          .changeElsewhere = [=](const QSqlDatabase& other) { storeMadeLine(other, d, 2, 5); },
          // The number of the line being typed and its price.
          .shown = [](QWidget* w) { return boxText(w, "txtStavka") + " / " + boxText(w, "txtNabavna"); },
          .shownAfterChange = "3 / 10.0000",
          .type = [](QWidget* w) { setBoxText(w, "txtNabavna", "12"); },
          .shownTyped = "2 / 12",
          .save = [](QWidget* w) { clickButton(w, "cmdZapisi"); },
          .stored = [=](const QSqlDatabase& db) { return madeRows(db, d); },
          .storedAfterSave = {
              QString("%1|1|P1|10|%2").arg(d.productKind).arg(storedMoneyText(10)),
              QString("%1|2|P1|2|%2").arg(d.productKind).arg(storedMoneyText(12)),
              QString("%1|1|S1|10|%2").arg(d.componentKind).arg(storedMoneyText(10)),
              QString("%1|2|S1|2|%2").arg(d.componentKind).arg(storedMoneyText(10)),
          }};
}

// The head of a stored document of two stores (into which, from which),
// through Enter: the stores and the number, which opens it on its date.
std::function<void(QWidget*)> twoStoresHead(int into, int from, const char* number) {
  return [=](QWidget* w) {
    dxtest::focusOn(w, "txtMagPrima");
    for (const QString& text : {QString::number(into), QString::number(from), QString(number)})
      dxtest::typeEnter(text);
  };
}

// The finished goods of production store 3 from raw store 1.
Case goodsCase() {
  return madeCase({.window = "frmProizvodstvo",
                   .products = 3,
                   .productKind = 6,
                   .components = 1,
                   .componentKind = 46,
                   .number = "30001/13",
                   .vidNalog = "PROIZ",
                   .head = twoStoresHead(3, 1, "30001/13")});
}

// The semi-products of outlet 22, its components issued from it.
Case semiCase() {
  return madeCase({.window = "frmUgoPoluProizvod",
                   .products = 22,
                   .productKind = 4,
                   .components = 22,
                   .componentKind = 44,
                   .number = "20001/13",
                   .vidNalog = " ",
                   .head = [](QWidget* w) {
                     dxtest::focusOn(w, "txtMagacin");
                     for (const char* text : {"22", "20001/13"}) dxtest::typeEnter(text);
                   }});
}

// Block line `stavka` of B1, `kolicina` at 100, cut into twice as many
// pieces of C1 at 50.
void storeCutLine(const QSqlDatabase& db, const MadeDoc& d, int stavka, int kolicina) {
  storeMadeRow(db, d.products, d.productKind, d.number, stavka, d.products, d.productKind, "B1", kolicina, 100, 11, 0,
               d.vidNalog);
  storeMadeRow(db, d.components, d.componentKind, d.number, stavka, d.components, d.componentKind, "C1",
               2 * kolicina, 50, 11, stavka, d.vidNalog);
}

// The cutting of blocks from store 2 into pieces received into store 3:
// a document of one block line, its head typed and a second block of B1,
// 1, variant 11 cut (the pieces answered 2, its price the block's average,
// 100): another station adds a block of its own; the user types a price of
// 120 and saves the block, whose pieces take its amount.
Case cuttingCase() {
  const MadeDoc d{.window = "frmProizvSecenje",
                  .products = 2,
                  .productKind = 48,
                  .components = 3,
                  .componentKind = 8,
                  .number = "30001/13",
                  .vidNalog = "PROIZ",
                  .head = twoStoresHead(3, 2, "30001/13")};
  return {.window = d.window,
          .name = "a block added",
          .store =
              [=](const QSqlDatabase& db) {
                dx::exec(db,
                         "INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artEdm, artGrupa, artTarifa) VALUES "
                         "('B1', 'Blok', 'Blok', 'kom', 20, 1), ('C1', 'Parce', 'Parce', 'kom', 31, 1)");
                dx::exec(db, "INSERT INTO dDelObj (delKluc, delIme) VALUES (2, 'Blokovi'), (3, 'Gotovi')");
                dx::exec(db,
                         "INSERT INTO dNormativi (norGotovProizvod, norVarijanta, norStavka, norOpis, norSurovina, "
                         "norKolicina) VALUES ('B1', 11, 1, 'blok', 'C1', 2)");
                // The blocks' stock: a receipt of 10 at 100.
                dx::exec(db,
                         "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, "
                         "matArtikal, matEdm, matKolicina, matFaktCena, matZavTros, matRabatIzn, matDanok, "
                         "matProdazna, matTarifa, matVidNalog) VALUES (2, 1, 'R1', 1, ?, 99998, 'B1', 'kom', 10, ?, "
                         "?, ?, ?, ?, 1, 'PRIEM')",
                         {dx::value::dateToDb(QDate(2013, 2, 1)), storedMoney(100), storedMoney(0), storedMoney(0),
                          storedMoney(0), storedMoney(0)});
                storeCutLine(db, d, 1, 1);
              },
          .showStored =
              [=](QWidget* w) {
                d.head(w);
                dxtest::typeEnter("B1");
                dxtest::typeEnter("1");
                answerInput("2");
                dxtest::typeEnter("11");
                settleEvents();
              },
          .changeElsewhere = [=](const QSqlDatabase& other) { storeCutLine(other, d, 2, 1); },
          .shown = [](QWidget* w) { return boxText(w, "txtStavka") + " / " + boxText(w, "txtNabavna"); },
          .shownAfterChange = "3 / 100.0000",
          .type = [](QWidget* w) { setBoxText(w, "txtNabavna", "120"); },
          .shownTyped = "2 / 120",
          .save = [](QWidget* w) { clickButton(w, "cmdZapisi"); },
          .stored = [=](const QSqlDatabase& db) { return madeRows(db, d); },
          .storedAfterSave = {
              "8|1|C1|2|" + storedMoneyText(50),
              "8|2|C1|2|" + storedMoneyText(60),
              "48|1|B1|1|" + storedMoneyText(100),
              "48|2|B1|1|" + storedMoneyText(120),
          }};
}

const bool added = addCases({
    billCase("frmNormativi"),
    billCase("frmUgoNormativi"),
    orderCase(),
    goodsCase(),
    semiCase(),
    cuttingCase(),
});

}  // namespace promises_production
