// The change window of a warehouse document's head under the two promises
// (promises.h), opened from the warehouse review on its listed document.
#include <QDate>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/windows.h"
#include "promises.h"
#include "testenv.h"

namespace promises_warehouse {

using namespace dxtest::promises;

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
