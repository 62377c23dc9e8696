// The shop's receipt and the outlet's purchase under the two promises
// (promises.h): a line of a stored document picked and changed, as the
// material receipt's case (promises_materials.cpp) does on the same frame.
#include <QDate>
#include <functional>

#include "common/core/db/db.h"
#include "common/core/value.h"
#include "drive.h"
#include "promises.h"
#include "testenv.h"

namespace promises_receipts {

using namespace dxtest::promises;

const QDate kDay(2013, 4, 15);
constexpr const char* kNumber = "00001/13";

// A receipt's kind and the journal its stored lines carry.
struct Kind {
  int kind;
  const char* name;
  const char* vidNalog;      // the kind's journal kind
  const char* lineNalog;     // the journal kind on the lines
  int lineNalogNumber;
};

// Line 1 of receipt `k` / kNumber of store 1: article 123456789012345, 10
// at 50, sold at 60; the receipt's kind among the kinds.
void storeLine(const QSqlDatabase& db, const Kind& k) {
  dx::exec(db, "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (?, ?, ?)", {k.kind, k.name, k.vidNalog});
  dx::exec(db,
           "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, matOrgDatum, "
           "matPartner, matArtikal, matEdm, matKolicina, matFaktCena, matZavTros, matRabatIzn, matRabatProc, "
           "matDanok, matProdazna, matDevCena, matTarifa, matProcent, matVidNalog, matBrojNalog) VALUES (1, ?, ?, 1, "
           "?, ?, ?, 99998, '123456789012345', 'kom', 10, ?, ?, ?, 0, ?, ?, ?, 1, 0, ?, ?)",
           {k.kind, kNumber, dx::value::dateToDb(kDay), dx::value::dateToDb(kDay), dx::value::dateToDb(kDay),
            storedMoney(50), storedMoney(0), storedMoney(0), storedMoney(0), storedMoney(60), storedMoney(0),
            k.lineNalog, k.lineNalogNumber});
}

// A receipt's line 1 picked and changed: another station changes its
// quantity; the user types a quantity of 15 (and what `typeMore` types
// after it) and presses "promeni".
Case lineCase(const char* window, const Kind& k, const QString& shownAfterChange, const QString& shownTyped,
              const std::function<void(QWidget*)>& typeMore) {
  return {.window = window,
          .name = "a line changed",
          .store = [=](const QSqlDatabase& db) { storeLine(db, k); },
          .showStored = [=](QWidget* w) { showStockLineOne(w, k.kind, kNumber); },
          .changeElsewhere =
              [=](const QSqlDatabase& other) {
                dx::exec(other,
                         "UPDATE dMater SET matKolicina = 12 WHERE matMagacin = 1 AND matVidDok = ? AND matBrojDok = ? "
                         "AND matStavka = 1",
                         {k.kind, kNumber});
              },
          .shown = [](QWidget* w) { return boxText(w, "txtKolicina"); },
          .shownAfterChange = shownAfterChange,
          .type =
              [=](QWidget* w) {
                dxtest::focusOn(w, "txtKolicina");
                setBoxText(w, "txtKolicina", "15");
                typeMore(w);
                settleEvents();
              },
          .shownTyped = shownTyped,
          .save = [](QWidget* w) { clickButton(w, "cmdSnimi"); },
          .stored =
              [=](const QSqlDatabase& db) {
                return dxtest::rows(db, QString("SELECT matStavka, matKolicina FROM dMater WHERE matMagacin = 1 AND "
                                                "matVidDok = %1 AND matBrojDok = '%2' ORDER BY matStavka")
                                            .arg(k.kind)
                                            .arg(kNumber));
              },
          .storedAfterSave = {"1|15"}};
}

const bool added = addCases({
    // The shop's receipt: the quantity box gets the focus with the
    // article's proposal (the price emptied, the shop's price proposed):
    // the price and the sale price typed again, box by box as Enter leads.
    lineCase("frmPriemProd", {21, "Priem vo prodavnica", "PP", "I", 1}, "12.0000", "15",
             [](QWidget* w) {
               dxtest::focusOn(w, "txtFaktCena");
               setBoxText(w, "txtFaktCena", "50");
               dxtest::focusOn(w, "txtRabatProc");
               dxtest::focusOn(w, "txtIznos");
               setBoxText(w, "txtIznos", "60");
             }),
    // The outlet's purchase: the line's price stays as picked.
    lineCase("frmUgoPriem", {5, "Nabavka vo ugostitelstvo", "UGO", "UGO", 1}, "12.0000", "15",
             [](QWidget*) {}),
});

}  // namespace promises_receipts
