// The warehouse's windows under the two promises (promises.h): the
// receipt's and the line changed, and the change window of a
// document's head, opened from the warehouse review on its listed document.
#include <QDate>
#include <QTableView>
#include <QTest>
#include <functional>
#include <QSqlError>
#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/windows.h"
#include "drive.h"
#include "promises.h"
#include "testenv.h"

namespace promises_warehouse {

using namespace dxtest::promises;

const QDate kDay(2013, 2, 10);
constexpr const char* kNumber = "00001/13";

// Line 1 of document `kind` / kNumber of store 1: article MAG1 (VAT 18%),
// 10 at 50; the article received first.
void storeLine(const QSqlDatabase& db, int kind) {
  for (const char* sql : {"INSERT INTO dDanok (danKluc, danProcent) VALUES (77, 18)",
                          "INSERT INTO dArtikal (artKluc, artOpis, artGrupa, artEdm, artTarifa) VALUES ('MAG1', "
                          "'Artikal od magacin', 999, 'kom', 77)"}) {
    QSqlQuery q = dx::exec(db, sql);
    ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  }
  const auto line = [&](int k, const char* number, int quantity) {
    QSqlQuery q = dx::exec(db,
             "INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magDospeva, magPartner, "
             "magPatnik, magArtikal, magEdm, magKolicina, magFaktCena, magProdazna, magDanok, magTarifa, magProcent, "
             "magProfCentar) VALUES (1, ?, ?, 1, ?, ?, 99998, 0, 'MAG1', 'kom', ?, ?, ?, ?, "
             "77, 18, ' ')",
             {k, number, dx::value::dateToDb(kDay), dx::value::dateToDb(kDay), quantity, storedMoney(50),
              storedMoney(50), storedMoney(0)});
    ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  };
  if (kind != 1) line(1, "00009/13", 100);
  line(kind, kNumber, 10);
}

// A warehouse document's line 1 picked and changed: another station
// changes its quantity; the user types a quantity of 15 (and what `typeMore`
// types) and presses "promeni".
Case lineCase(const char* window, int kind, const QString& shownAfterChange,
              const QString& shownTyped, const std::function<void(QWidget*)>& typeMore) {
  return {.window = window,
          .name = "a line changed",
          .store = [=](const QSqlDatabase& db) { storeLine(db, kind); },
          .showStored = [=](QWidget* w) { showStockLineOne(w, kind, kNumber); },
          .changeElsewhere =
              [=](const QSqlDatabase& other) {
                dx::exec(other,
                         "UPDATE dMagac SET magKolicina = 12 WHERE magMagacin = 1 AND magVidDok = ? AND magBrojDok = ? "
                         "AND magStavka = 1",
                         {kind, kNumber});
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
                return dxtest::rows(db, QString("SELECT magStavka, magKolicina FROM dMagac WHERE magMagacin = 1 AND "
                                                "magVidDok = %1 AND magBrojDok = '%2' ORDER BY magStavka")
                                            .arg(kind)
                                            .arg(kNumber));
              },
          .storedAfterSave = {"1|15"}};
}

const bool added = addCases({
    // The receipt.
    lineCase("frmPriemMag", 1, "12.000", "15", [](QWidget* w) { dxtest::focusOn(w, "txtFaktCena"); }),
    // The issue.
    lineCase("frmFakturaMag", 41, "12", "15", [](QWidget*) {}),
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
