// The windows that sell line by line under the two promises (promises.h):
// the services invoice and the shop's price levelling, each with its line
// 1 picked and changed, and the outlet's sale, a new line typed under the
// lines stored.
#include <QDate>
#include <QTest>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "drive.h"
#include "hospitality/core/sale.h"
#include "promises.h"
#include "testenv.h"

namespace promises_sales {

using namespace dxtest::promises;

const QDate kDay(2013, 4, 15);
constexpr const char* kNumber = "00001/13";

// The number box entered (it proposes the next number), typed over and
// left: the stored document is read.
void openNumber(QWidget* w, const char* leaveTo) {
  dxtest::focusOn(w, "txtBrojDok");
  setBoxText(w, "txtBrojDok", kNumber);
  dxtest::focusOn(w, leaveTo);
  settleEvents();
}

// Tariff 1 at 18%, which the lines name.
void storeTariff(const QSqlDatabase& db) {
  dx::exec(db, "INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (1, 'DDV 18', 18)");
}

// ---- the services invoice

// Invoice F / kNumber of buyer 99998: line 1, service U1, 10 at 118.
void storeService(const QSqlDatabase& db) {
  storeTariff(db);
  dx::exec(db,
           "INSERT INTO dUslugi (uslVidDok, uslBrojDok, uslStavka, uslDatum, uslDospeva, uslPartner, uslVidNalog, "
           "uslBrojNalog, uslZabeleska, uslSifra, uslOpis, uslEdm, uslKolicina, uslCena, uslDanok, uslTarifa, "
           "uslProcent, uslDeviza) VALUES ('F', ?, 1, ?, ?, 99998, 'F', 1, ' ', 'U1', 'Usluga', 'cas', 10, ?, ?, 1, "
           "18, 'MKD')",
           {kNumber, dx::value::dateToDb(kDay), dx::value::dateToDb(kDay), storedMoney(118), storedMoney(18)});
}

Case serviceLine() {
  return {.window = "frmUslugi",
          .name = "a line changed",
          .store = storeService,
          .showStored =
              [](QWidget* w) {
                openNumber(w, "txtArtikal");
                pickLineOne(w);
              },
          .changeElsewhere =
              [](const QSqlDatabase& other) {
                dx::exec(other, "UPDATE dUslugi SET uslKolicina = 12 WHERE uslVidDok = 'F' AND uslBrojDok = ? AND "
                                "uslStavka = 1",
                         {kNumber});
              },
          .shown = [](QWidget* w) { return boxText(w, "txtKolicina"); },
          .shownAfterChange = "12.000",
          .type =
              [](QWidget* w) {
                dxtest::focusOn(w, "txtKolicina");
                setBoxText(w, "txtKolicina", "15");
                dxtest::focusOn(w, "txtTarifa");
              },
          .shownTyped = "15",
          .save = [](QWidget* w) { clickButton(w, "cmdSnimi"); },
          .stored =
              [](const QSqlDatabase& db) {
                return dxtest::rows(db, "SELECT uslStavka, uslKolicina, uslCena FROM dUslugi ORDER BY uslStavka");
              },
          .storedAfterSave = {"1|15|" + storedMoneyText(118)}};
}

// ---- the shop's price levelling

// Levelling kNumber of shop 10: line 1, article 123456789012345, 10 from
// 50 to 60.
void storeLevelling(const QSqlDatabase& db) {
  storeTariff(db);
  dx::exec(db, "INSERT INTO dDelObj (delKluc, delIme) VALUES (10, 'Prodavnica')");
  dx::exec(db, "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (81, 'Nivelacija', 'NIVEL')");
  dx::exec(db,
           "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, matPartner, "
           "matPatnik, matArtikal, matEdm, matKolicina, matGrupa, matFaktCena, matZavTros, matRabatIzn, matDanok, "
           "matProdazna, matTarifa, matProcent, matVidNalog) VALUES (10, 81, ?, 1, ?, ?, 0, 0, '123456789012345', "
           "'kom', 10, 999, ?, ?, ?, ?, ?, 1, 18, 'NIVEL')",
           {kNumber, dx::value::dateToDb(kDay), dx::value::dateToDb(kDay), storedMoney(50), storedMoney(0),
            storedMoney(0), storedMoney(0), storedMoney(60)});
}

Case levellingLine() {
  return {.window = "frmNivelacija",
          .name = "a line changed",
          .store = storeLevelling,
          .showStored =
              [](QWidget* w) {
                dxtest::focusOn(w, "txtSifMag");
                setBoxText(w, "txtSifMag", "10");
                openNumber(w, "txtDatum");
                pickLineOne(w);
              },
          .changeElsewhere =
              [](const QSqlDatabase& other) {
                dx::exec(other, "UPDATE dMater SET matKolicina = 12 WHERE matMagacin = 10 AND matVidDok = 81 AND "
                                "matBrojDok = ? AND matStavka = 1",
                         {kNumber});
              },
          .shown = [](QWidget* w) { return boxText(w, "txtKolicina"); },
          .shownAfterChange = "12.000",
          .type =
              [](QWidget* w) {
                dxtest::focusOn(w, "txtKolicina");
                setBoxText(w, "txtKolicina", "15");
                dxtest::focusOn(w, "txtStaraCena");
              },
          .shownTyped = "15",
          .save = [](QWidget* w) { clickButton(w, "cmdSnimi"); },
          .stored =
              [](const QSqlDatabase& db) {
                return dxtest::rows(db, QString("SELECT matStavka, matKolicina, matProdazna FROM dMater WHERE "
                                                "matMagacin = 10 AND matVidDok = 81 AND matBrojDok = '%1' ORDER BY "
                                                "matStavka")
                                            .arg(kNumber));
              },
          .storedAfterSave = {"1|15|" + storedMoneyText(60)}};
}

// ---- the outlet's sale

// The sale kNumber of outlet 20, kind 47, to buyer 99998.
dx::hospitality::SaleHead saleHead() {
  dx::hospitality::SaleHead h;
  h.magacin = 20;
  h.vidDok = 47;
  h.brojDok = kNumber;
  h.vidNalog = "SM";
  h.datum = h.dospeva = h.orgDatum = kDay;
  h.partner = 99998;
  return h;
}

// A drink of the sale saved as a station saves it: one P1 each, at 80.
void saveDrink(const QSqlDatabase& db, bool first) {
  dx::hospitality::SaleLineOptions o;
  o.newDocument = first;
  if (!first) o.read = dx::hospitality::readSaleAsRead(db, saleHead()).value;
  const dx::Result r = dx::hospitality::saveSaleLine(db, dx::firma().DozvoliKorisnik, saleHead(),
                                                     {"2010", 1, dx::Money::fromDenars(80)}, o);
  ASSERT_TRUE(r) << (r.isRefused() ? r.message() : r.errorText()).toStdString();
}

// Outlet 20 with 100 of P1 received, the drink 2010 made of one P1, and
// the sale's line 1 of one drink.
void storeSale(const QSqlDatabase& db) {
  storeTariff(db);
  dx::exec(db, "INSERT INTO dDelObj (delKluc, delIme) VALUES (20, 'Restoran')");
  dx::exec(db, "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (47, 'Prodazba', 'SM'), "
               "(5, 'Priem', 'UGO')");
  dx::exec(db, "INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artEdm, artGrupa, artTarifa, artProdCena1, "
               "artProdCena2, artProdCena3) VALUES ('2010', 'Pivo', 'Pivo', 'por', 6, 1, ?, ?, ?), "
               "('P1', 'Pivo 0.5 l', 'Pivo 0.5 l', 'kom', 1, 1, 0, 0, 0)",
           {storedMoney(80), storedMoney(80), storedMoney(80)});
  dx::exec(db, "INSERT INTO dNormativi (norGotovProizvod, norVarijanta, norStavka, norOpis, norSurovina, "
               "norKolicina) VALUES ('2010', 1, 1, 's', 'P1', 1)");
  dx::exec(db,
           "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, matPartner, "
           "matPatnik, matArtikal, matEdm, matKolicina, matGrupa, matFaktCena, matZavTros, matRabatIzn, matDanok, "
           "matProdazna, matTarifa, matProcent, matVidNalog) VALUES (20, 5, '20009/13', 1, ?, ?, 99998, 0, 'P1', "
           "'kom', 100, 1, ?, ?, ?, ?, ?, 1, 18, 'UGO')",
           {dx::value::dateToDb(kDay.addDays(-5)), dx::value::dateToDb(kDay.addDays(-5)), storedMoney(5),
            storedMoney(0), storedMoney(0), storedMoney(0), storedMoney(0)});
  saveDrink(db, true);
}

// The sale opened by its outlet, kind and number as the user leaves each
// box, and a second drink typed up to its price: another station adds a
// line of its own; the user types a quantity of 3 and saves the line.
Case saleLine() {
  return {.window = "frmUgoProdazba",
          .name = "a line added",
          .store = storeSale,
          .showStored =
              [](QWidget* w) {
                dxtest::focusOn(w, "txtSifMag");
                setBoxText(w, "txtSifMag", "20");
                dxtest::focusOn(w, "txtVidDok");
                setBoxText(w, "txtVidDok", "47");
                openNumber(w, "txtDatum");
                dxtest::focusOn(w, "txtArtikal");
                setBoxText(w, "txtArtikal", "2010");
                dxtest::focusOn(w, "txtKolicina");
                setBoxText(w, "txtKolicina", "2");
                dxtest::focusOn(w, "txtProdazna");
                setBoxText(w, "txtProdazna", "80");
                QTest::keyClick(w->findChild<QWidget*>("txtProdazna"), Qt::Key_Return);
                settleEvents();
              },
          .changeElsewhere = [](const QSqlDatabase& other) { saveDrink(other, false); },
          // The number of the line being typed and its quantity.
          .shown = [](QWidget* w) { return boxText(w, "txtStavka") + " / " + boxText(w, "txtKolicina"); },
          .shownAfterChange = "3 / 2",
          .type = [](QWidget* w) { setBoxText(w, "txtKolicina", "3"); },
          .shownTyped = "2 / 3",
          .save = [](QWidget* w) { clickButton(w, "cmdZapisi"); },
          .stored =
              [](const QSqlDatabase& db) {
                return dxtest::rows(db, QString("SELECT matVidDok, matStavka, matKolicina FROM dMater WHERE "
                                                "matMagacin = 20 AND matBrojDok = '%1' ORDER BY matVidDok, "
                                                "matStavka")
                                            .arg(kNumber));
              },
          .storedAfterSave = {"35|1|1", "35|2|3", "47|1|1", "47|2|3", "65|51|1", "65|101|3"}};
}

const bool added = addCases({serviceLine(), levellingLine(), saleLine()});

}  // namespace promises_sales
