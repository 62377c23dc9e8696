// The cost and customs windows of the receipts and the change window of a
// stock document's head under the two promises (promises.h): each is
// opened by the window whose button opens it.
#include <QDate>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <tuple>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/windows.h"
#include "drive.h"
#include "promises.h"
#include "promises_moves.h"
#include "testenv.h"

namespace promises_materials {

using namespace dxtest::promises;

const QDate kDay(2013, 4, 15);
constexpr const char* kNumber = "00001/13";

// The receipt window `window` on receipt `store` / `kind` / kNumber, asking
// under its caller code `code`.
void receiptAsks(const char* window, int code, int store, int kind) {
  QWidget* r = dx::showWindow(window);
  ASSERT_NE(r, nullptr) << window;
  setBoxText(r, "txtSifMag", QString::number(store));
  setBoxText(r, "txtVidDok", QString::number(kind));
  setBoxText(r, "txtBrojDok", kNumber);
  setBoxText(r, "txtDatum", dx::value::date(kDay));
  dx::firma().caller(dx::Caller::Priem) = code;
}

void storeCost(const QSqlDatabase& db, int store, int kind) {
  dx::exec(db,
           "INSERT INTO dTrosoci (trsMagacin, trsVidPriem, trsBrojPriem, trsVidTrosok, trsDokument, trsPartner, "
           "trsDatum, trsDospeva, trsIznos, trsDanok) VALUES (?, ?, ?, 999, 'F-1', 99998, ?, ?, ?, ?)",
           {store, kind, kNumber, dx::value::dateToDb(kDay), dx::value::dateToDb(kDay), storedMoney(1000),
            storedMoney(180)});
}

QStringList storedCosts(const QSqlDatabase& db) {
  return dxtest::rows(db, "SELECT trsVidTrosok, trsDokument, trsIznos FROM dTrosoci ORDER BY trsVidTrosok");
}

// The amount of a cost typed as the user types it: the box empties itself
// as it gets the focus, and leaving it enables the save.
void typeAmount(QWidget* w, const QString& amount) {
  w->findChild<QWidget*>("txtIznos")->setFocus(Qt::OtherFocusReason);
  settleEvents();
  setBoxText(w, "txtIznos", amount);
  w->findChild<QWidget*>("txtDDV")->setFocus(Qt::OtherFocusReason);
  settleEvents();
}

// A line's quantity and its share of the duty, as the lines list shows them.
QString firstLine(QWidget* w) {
  auto* g = w->findChild<QTableWidget*>("Grid2");
  if (!g || g->rowCount() == 0 || !g->item(0, 2) || !g->item(0, 5)) return {};
  return g->item(0, 2)->text() + "|" + g->item(0, 5)->text();
}

// A dependent-costs window opened by the receipt window `receipt` (its
// caller code `code`) on receipt `store` / `kind`, whose one stored cost,
// of kind 999, another station changes; what the user types and what its
// save stores are each window's own.
Case costsCase(const char* window, const char* receipt, int code, int store, int kind) {
  return {.window = window,
          .store =
              [=](const QSqlDatabase& db) {
                storeCost(db, store, kind);
                receiptAsks(receipt, code, store, kind);
              },
          // The first click of the exit button leaves the new entry for the
          // first stored cost.
          .showStored = [](QWidget* w) { clickButton(w, "cmdIzlezi"); },
          .changeElsewhere =
              [](const QSqlDatabase& other) {
                dx::exec(other, "UPDATE dTrosoci SET trsIznos = ? WHERE trsVidTrosok = 999", {storedMoney(1500)});
              },
          .shown = [](QWidget* w) { return boxText(w, "txtIznos"); },
          .shownAfterChange = "1,500.00",
          .shownTyped = "400.00",
          .save = [](QWidget* w) { clickButton(w, "cmdZapisi"); },
          .stored = storedCosts};
}

// A new cost typed in: the failed save keeps it as typed.
Case receiptCosts() {
  Case c = costsCase("frmZavisniTrosoci", "frmPriemMat", 1, 1, 1);
  c.type = [](QWidget* w) {
    clickButton(w, "cmdNov");
    setBoxText(w, "txtSifTrosok", "1");
    setBoxText(w, "txtSifdob", "99998");
    setBoxText(w, "txtBrojDok", "F-2");
    typeAmount(w, "400");
  };
  c.storedAfterSave = {"1|F-2|" + storedMoneyText(400), "999|F-1|" + storedMoneyText(1000)};
  return c;
}

// The outlet purchase's costs: a save of the cost shown rewrites it.
Case outletCosts() {
  Case c = costsCase("frmUgoZavisniTrosoci", "frmUgoPriem", 2, 20, 5);
  c.type = [](QWidget* w) { typeAmount(w, "400"); };
  c.storedAfterSave = {"999|F-1|" + storedMoneyText(400)};
  return c;
}

// The invoice review listing the company's invoices of the year, its first
// row current, and its change button's caller code set.
void invoiceReviewAsks() {
  QWidget* r = dx::showWindow("frmFaktPreglMat");
  ASSERT_NE(r, nullptr);
  setBoxText(r, "txtDatPoc", dx::value::date(QDate(2013, 1, 1)));
  setBoxText(r, "txtDatZav", dx::value::date(QDate(2013, 12, 31)));
  clickButton(r, "cmdPrikazi");
  dx::firma().caller(dx::Caller::FaktPreglMat) = 1;
}


// Line 1 of document `kind` / kNumber of store 1: article
// 123456789012345, 10 at 50.
void storeLine(const QSqlDatabase& db, int kind, const char* vidNalog) {
  dx::exec(db,
           "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, matPartner, "
           "matPatnik, matArtikal, matEdm, matKolicina, matFaktCena, matZavTros, matRabatIzn, matDanok, matProdazna, "
           "matTarifa, matVidNalog) VALUES (1, ?, ?, 1, ?, ?, 99998, 99998, '123456789012345', 'kom', 10, ?, ?, ?, "
           "?, ?, 1, ?)",
           {kind, kNumber, dx::value::dateToDb(kDay), dx::value::dateToDb(kDay), storedMoney(50), storedMoney(0),
            storedMoney(0), storedMoney(0), storedMoney(50), vidNalog});
}

QStringList storedLines(const QSqlDatabase& db, int kind) {
  return dxtest::rows(db, QString("SELECT matStavka, matKolicina FROM dMater WHERE matMagacin = 1 AND matVidDok = %1 "
                                  "AND matBrojDok = '%2' ORDER BY matStavka")
                              .arg(kind)
                              .arg(kNumber));
}

// A stock document's line 1 picked and changed: another station changes
// its quantity; the user types a quantity of 15 (and what the window
// empties at the pick) and presses "promeni".
Case lineCase(const char* window, int kind, const char* vidNalog, const std::function<void(QWidget*)>& typeMore) {
  return {.window = window,
          .name = "a line changed",
          .store = [=](const QSqlDatabase& db) { storeLine(db, kind, vidNalog); },
          .showStored = [=](QWidget* w) { showStockLineOne(w, kind, kNumber); },
          .changeElsewhere =
              [=](const QSqlDatabase& other) {
                dx::exec(other,
                         "UPDATE dMater SET matKolicina = 12 WHERE matMagacin = 1 AND matVidDok = ? AND matBrojDok = ? "
                         "AND matStavka = 1",
                         {kind, kNumber});
              },
          .shown = [](QWidget* w) { return boxText(w, "txtKolicina"); },
          .shownAfterChange = "12.000",
          .type =
              [=](QWidget* w) {
                dxtest::focusOn(w, "txtKolicina");
                setBoxText(w, "txtKolicina", "15");
                typeMore(w);
                settleEvents();
              },
          .shownTyped = "15.000",
          .save = [](QWidget* w) { clickButton(w, "cmdSnimi"); },
          .stored = [=](const QSqlDatabase& db) { return storedLines(db, kind); },
          .storedAfterSave = {"1|15"}};
}

// Line `line` of a move kNumber from store 1 (its kind `giving`) into
// store `receiving` (its kind `taking`), both its rows: article `article`,
// `quantity` at 50, under journal kind `vidNalog`.
void storeMoveLine(const QSqlDatabase& db, int line, int quantity, int giving, int receiving, int taking,
                   const char* vidNalog, const QString& article) {
  for (auto [store, kind, partner, paketi] :
       {std::tuple{1, giving, receiving, taking}, std::tuple{receiving, taking, 1, giving}})
    dx::exec(db,
             "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matPaketi, "
             "matArtikal, matEdm, matKolicina, matFaktCena, matZavTros, matRabatIzn, matDanok, matProdazna, "
             "matTarifa, matVidNalog) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'kom', ?, ?, ?, ?, ?, ?, 1, ?)",
             {store, kind, kNumber, line, dx::value::dateToDb(kDay), partner, paketi, article, quantity,
              storedMoney(50), storedMoney(0), storedMoney(0), storedMoney(0), storedMoney(0), vidNalog});
}


// A move of one line (a transfer note, a requisition), opened by its stores and its
// number as the user leaves each box, and a second line of the article
// typed up to its quantity: another station adds a line of its own; the
// user types a quantity of 3 and saves the line.  A window whose article
// box takes fewer characters moves article `article`, the company's own
// article under a shorter code.
Case moveCase(const char* window, int giving, int receiving, int taking, const char* vidNalog,
              const QString& article = "123456789012345") {
  return {.window = window,
          .name = "a line added",
          .store =
              [=](const QSqlDatabase& db) {
                if (article != "123456789012345")
                  dx::exec(db,
                           "INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artGrupa, artEdm, artTarifa) SELECT ?, "
                           "artOpis, artOpis1, artGrupa, artEdm, artTarifa FROM dArtikal WHERE artKluc = "
                           "'123456789012345'",
                           {article});
                dx::exec(db, "INSERT INTO dDelObj (delKluc, delIme) VALUES (?, 'Prima')", {receiving});
                dx::exec(db, "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (?, 'Izlez', 'IZ'), "
                             "(?, 'Vlez', 'VL')",
                         {giving, taking});
                // The stock it gives from: a receipt of 100 in store 1.
                dx::exec(db,
                         "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, "
                         "matPartner, matArtikal, matEdm, matKolicina, matFaktCena, matZavTros, matRabatIzn, "
                         "matDanok, matProdazna, matTarifa, matVidNalog) VALUES (1, 1, ?, 1, ?, ?, 99998, ?, "
                         "'kom', 100, ?, ?, ?, ?, ?, 1, 'PRIEM')",
                         {kNumber, dx::value::dateToDb(kDay), dx::value::dateToDb(kDay), article, storedMoney(50),
                          storedMoney(0), storedMoney(0), storedMoney(0), storedMoney(50)});
                storeMoveLine(db, 1, 10, giving, receiving, taking, vidNalog, article);
              },
          .showStored =
              [=](QWidget* w) {
                const QString into = QString::number(receiving);
                for (auto [box, text] : {std::pair{"txtMagDava", QString("1")}, std::pair{"txtMagPrima", into},
                                         std::pair{"txtBrojDok", QString(kNumber)}}) {
                  dxtest::focusOn(w, box);
                  setBoxText(w, box, text);
                }
                dxtest::focusOn(w, "txtDatum");
                settleEvents();
                dxtest::focusOn(w, "txtArtikal");
                setBoxText(w, "txtArtikal", article);
                dxtest::focusOn(w, "txtKolicina");
                setBoxText(w, "txtKolicina", "2");
                settleEvents();
              },
          .changeElsewhere =
              [=](const QSqlDatabase& other) {
                storeMoveLine(other, 2, 5, giving, receiving, taking, vidNalog, article);
              },
          // The number of the line being typed and its quantity.
          .shown = [](QWidget* w) { return boxText(w, "txtStavka") + " / " + boxText(w, "txtKolicina"); },
          .shownAfterChange = "3 / 2",
          .type = [](QWidget* w) { setBoxText(w, "txtKolicina", "3"); },
          .shownTyped = "2 / 3",
          .save = [](QWidget* w) { clickButton(w, "cmdZapisi"); },
          .stored =
              [=](const QSqlDatabase& db) {
                return dxtest::rows(db, QString("SELECT matMagacin, matStavka, matKolicina FROM dMater WHERE "
                                                "matVidDok IN (%1, %2) AND matBrojDok = '%3' ORDER BY matMagacin, "
                                                "matStavka")
                                            .arg(giving)
                                            .arg(taking)
                                            .arg(kNumber));
              },
          .storedAfterSave = {"1|1|10", "1|2|3", QString("%1|1|10").arg(receiving), QString("%1|2|3").arg(receiving)}};
}

const bool added = addCases({
    // The receipt: the pick empties the price, typed again.
    lineCase("frmPriemMat", 1, "PRIEM",
             [](QWidget* w) {
               dxtest::focusOn(w, "txtFaktCena");
               setBoxText(w, "txtFaktCena", "50");
             }),
    // The invoice.
    lineCase("frmFaktMat", 41, "FA", [](QWidget* w) { dxtest::focusOn(w, "txtRabatProc"); }),
    receiptCosts(),
    outletCosts(),
    // The warehouse transfer note, the warehouse's to a shop, and the
    // requisition into production.
    moveCase("frmPrenosnica", 45, 10, 5, "PREN"),
    moveCase("frmPrenMP", 55, 10, 15, "PREMP", "A1"),
    moveCase("frmTrebuvanje", 44, 2, 4, "TREB"),
    // The head of the company's invoice: another station's source document
    // is shown; the failed change keeps the one typed, and the change once
    // the server is back writes it on both lines.
    {.window = "frmPromeni",
     .store = [](const QSqlDatabase&) { invoiceReviewAsks(); },
     .showStored = [](QWidget*) {},
     .changeElsewhere =
         [](const QSqlDatabase& other) {
           dx::exec(other, "UPDATE dMater SET matOrgDokum = 'OD DRUG' WHERE matVidDok = 41");
         },
     .shown = [](QWidget* w) { return boxText(w, "txtOrgDok"); },
     .shownAfterChange = "OD DRUG",
     .type = [](QWidget* w) { setBoxText(w, "txtOrgDok", "TIPKANO"); },
     .shownTyped = "TIPKANO",
     .save = [](QWidget* w) { clickButton(w, "cmdPromena"); },
     .stored =
         [](const QSqlDatabase& db) {
           return dxtest::rows(db, "SELECT matStavka, matOrgDokum FROM dMater WHERE matVidDok = 41 ORDER BY matStavka");
         },
     .storedAfterSave = {"1|TIPKANO", "2|TIPKANO"}},
    // The import's lines: another station's change of a quantity is read
    // again; the failed distribution keeps the group and the shares shown.
    {.window = "frmCarina",
     .store =
         [](const QSqlDatabase& db) {
           for (auto [line, article, quantity, price] : {std::tuple{1, "A1", 10, 50}, std::tuple{2, "B2", 5, 100}})
             dx::exec(db,
                      "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, "
                      "matArtikal, matKolicina, matFaktCena, matZavTros, matRabatIzn, matDanok, matVidNalog) "
                      "VALUES (1, 2, ?, ?, ?, 99998, ?, ?, ?, ?, ?, ?, 'UV')",
                      {kNumber, line, dx::value::dateToDb(kDay), article, quantity, storedMoney(price),
                       storedMoney(0), storedMoney(0), storedMoney(0)});
           receiptAsks("frmPriemMat", 1, 1, 2);
         },
     .showStored = [](QWidget*) {},
     .changeElsewhere =
         [](const QSqlDatabase& other) {
           dx::exec(other, "UPDATE dMater SET matKolicina = 12 WHERE matVidDok = 2 AND matStavka = 1");
         },
     .shown = firstLine,
     .shownAfterChange = "12.000|0.0000",
     .type =
         [](QWidget* w) {
           setBoxText(w, "txtGrupa", "1");
           setBoxText(w, "txtCarina", "100");
           setBoxText(w, "txtDDV", "0");
           setBoxText(w, "txtTrosoci", "0");
           clickButton(w, "cmdZapisi");
         },
     .shownTyped = "10.000|5.0000",
     .save = [](QWidget* w) { clickButton(w, "cmdPresmetaj"); },
     .stored =
         [](const QSqlDatabase& db) {
           return dxtest::rows(db, "SELECT matStavka, matRabatIzn FROM dMater WHERE matVidDok = 2 ORDER BY matStavka");
         },
     .storedAfterSave = {"1|" + storedMoneyText(5), "2|" + storedMoneyText(10)}},
});

}  // namespace promises_materials

namespace dxtest::promises {

Case moveLineCase(const char* window, int giving, int receiving, int taking, const char* vidNalog,
                  const QString& article) {
  return promises_materials::moveCase(window, giving, receiving, taking, vidNalog, article);
}

}  // namespace dxtest::promises
