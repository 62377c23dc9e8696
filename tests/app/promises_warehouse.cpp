// The change window of a warehouse document's head under the two promises
// (promises.h), opened from the warehouse review on its listed document.
#include <QDate>
#include <QTableView>
#include <QTest>
#include <functional>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/windows.h"
#include "drive.h"
#include "promises.h"
#include "testenv.h"

namespace promises_warehouse {

using namespace dxtest::promises;


constexpr const char* kNumber = "00001/13";
const QDate kDay(2013, 4, 15);

// Line 1 of warehouse document `kind` / kNumber of store 1: article
// 123456789012345, 10 at 50.
void storeLine(const QSqlDatabase& db, int kind) {
  dx::exec(db,
           "INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magDospeva, magPartner, "
           "magArtikal, magKolicina, magFaktCena, magDanok, magTarifa, magPatnik, magProfCentar, magOrgDokum) "
           "VALUES (1, ?, ?, 1, ?, ?, 99998, '123456789012345', 10, ?, ?, 1, 0, ' ', 'F-1')",
           {kind, kNumber, dx::value::dateToDb(kDay), dx::value::dateToDb(kDay), storedMoney(50), storedMoney(0)});
}

// The document opened by its number, as the user leaves each box of its
// head, and its line 1 picked from the grid.
void showLineOne(QWidget* w, int kind) {
  for (auto [box, text] : {std::pair{"txtSifMag", QString("1")}, std::pair{"txtVidDok", QString::number(kind)},
                           std::pair{"txtBrojDok", QString(kNumber)}}) {
    dxtest::focusOn(w, box);
    setBoxText(w, box, text);
  }
  dxtest::focusOn(w, "txtDatum");
  settleEvents();
  auto* grid = w->findChild<QTableView*>("DbGrid1");
  ASSERT_NE(grid, nullptr);
  ASSERT_GT(grid->model()->rowCount(), 0);
  const QModelIndex i = grid->model()->index(0, 0);
  grid->setCurrentIndex(i);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(i).center());
  settleEvents();
}

// A warehouse document's line 1 picked and changed: another station
// changes its quantity; the user types 15 and presses "promeni".
// `quantities`: the quantity shown after the other station's change and as
// typed, as the window shows them.
Case lineCase(const char* window, int kind, std::pair<QString, QString> quantities,
              const std::function<void(const QSqlDatabase&)>& storeMore) {
  return {.window = window,
          .name = "a line changed",
          .store =
              [=](const QSqlDatabase& db) {
                if (storeMore) storeMore(db);
                storeLine(db, kind);
              },
          .showStored = [=](QWidget* w) { showLineOne(w, kind); },
          .changeElsewhere =
              [=](const QSqlDatabase& other) {
                dx::exec(other,
                         "UPDATE dMagac SET magKolicina = 12 WHERE magMagacin = 1 AND magVidDok = ? AND magBrojDok = ? "
                         "AND magStavka = 1",
                         {kind, kNumber});
              },
          .shown = [](QWidget* w) { return boxText(w, "txtKolicina"); },
          .shownAfterChange = quantities.first,
          .type =
              [](QWidget* w) {
                dxtest::focusOn(w, "txtKolicina");
                setBoxText(w, "txtKolicina", "15");
                dxtest::focusOn(w, "txtFaktCena");
                settleEvents();
              },
          .shownTyped = quantities.second,
          .save = [](QWidget* w) { clickButton(w, "cmdSnimi"); },
          .stored =
              [=](const QSqlDatabase& db) {
                return dxtest::rows(db, QString("SELECT magStavka, magKolicina FROM dMagac WHERE magMagacin = 1 AND "
                                                "magVidDok = %1 AND magBrojDok = '%2' ORDER BY magStavka")
                                            .arg(kind)
                                            .arg(kNumber));
              },
          .storedAfterSave = {"1|15"}};
}

const bool linesAdded = addCases({
    lineCase("frmPriemMag", 1, {"12.000", "15.000"}, {}),
    // The issue, from a receipt's stock of 100.
    lineCase("frmFakturaMag", 41, {"12", "15"},
             [](const QSqlDatabase& db) {
               dx::exec(db,
                        "INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magDospeva, "
                        "magPartner, magArtikal, magKolicina, magFaktCena, magDanok, magTarifa, magPatnik, "
                        "magProfCentar) VALUES (1, 1, '00009/13', 1, ?, ?, 99998, '123456789012345', 100, ?, ?, 1, "
                        "0, ' ')",
                        {dx::value::dateToDb(QDate(2013, 2, 1)), dx::value::dateToDb(QDate(2013, 2, 1)),
                         storedMoney(40), storedMoney(0)});
             }),
});

const bool added = addCases({
    // A receipt of two lines: another station's source document is shown;
    // the failed change keeps the one typed, and the change once the server
    // is back writes it on both lines.
    {.window = "frmPromeniMag",
     .store =
         [](const QSqlDatabase& db) {
           for (int line : {1, 2})
             dx::exec(db,
                      "INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magDospeva, "
                      "magPartner, magArtikal, magKolicina, magPatnik, magProfCentar, magOrgDokum) VALUES (1, 1, "
                      "'00001/13', ?, ?, ?, 99998, '123456789012345', 10, 0, ' ', 'F-1')",
                      {line, dx::value::dateToDb(QDate(2013, 2, 10)), dx::value::dateToDb(QDate(2013, 2, 10))});
           QWidget* r = dx::showWindow("frmFaktPregled");
           ASSERT_NE(r, nullptr);
           setBoxText(r, "txtVidDok", "1");
           setBoxText(r, "txtDatPoc", dx::value::date(QDate(2013, 1, 1)));
           setBoxText(r, "txtDatZav", dx::value::date(QDate(2013, 12, 31)));
           clickButton(r, "cmdPrikazi");
         },
     .showStored = [](QWidget*) {},
     .changeElsewhere =
         [](const QSqlDatabase& other) { dx::exec(other, "UPDATE dMagac SET magOrgDokum = 'OD DRUG'"); },
     .shown = [](QWidget* w) { return boxText(w, "txtOrgDokum"); },
     .shownAfterChange = "OD DRUG",
     .type = [](QWidget* w) { setBoxText(w, "txtOrgDokum", "TIPKANO"); },
     .shownTyped = "TIPKANO",
     .save = [](QWidget* w) { clickButton(w, "cmdPromena"); },
     .stored =
         [](const QSqlDatabase& db) {
           return dxtest::rows(db, "SELECT magStavka, magOrgDokum FROM dMagac ORDER BY magStavka");
         },
     .storedAfterSave = {"1|TIPKANO", "2|TIPKANO"}},
});

}  // namespace promises_warehouse
