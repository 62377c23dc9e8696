// The period locks and the users under the two promises (promises.h).
#include "access/core/password.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "promises.h"
#include "testenv.h"

namespace promises_access {

using namespace dxtest::promises;

QString period(QWidget* w) { return boxText(w, "txtMesec") + "/" + boxText(w, "txtGodina"); }

// A user of level 2 in every area, beside the one logged in.
void storeUser(const QSqlDatabase& db) {
  QString cols = "dozVraboten, dozLozinka", marks = "?, ?";
  QVariantList values{"Bobi", dx::access::makeVerifier("b", 1000)};
  for (const char* f : dx::kRightsFields) {
    cols += QString(", ") + f;
    marks += ", ?";
    values << 2;
  }
  dx::exec(db, QString("INSERT INTO datPristap (%1) VALUES (%2)").arg(cols, marks), values);
}

QString user(QWidget* w) { return boxText(w, "txtVraboten") + "/" + boxText(w, "txtNalozi"); }

const bool added = addCases({
    {.window = "frmZabrana",
     .name = "a locked month",
     .store = [](const QSqlDatabase& db) { dx::exec(db, "INSERT INTO dZabrana (zabMesec, zabGodina) VALUES (5, 2013)"); },
     // The window opens on a new period; the exit shows the first lock.
     .showStored = [](QWidget* w) { clickButton(w, "cmdIzlez"); },
     .changeElsewhere =
         [](const QSqlDatabase& other) {
           dx::exec(other, "UPDATE dZabrana SET zabMesec = 4 WHERE zabMesec = 3 AND zabGodina = 2013");
         },
     .shown = period,
     .shownAfterChange = "4/2013",
     .type = [](QWidget* w) { setBoxText(w, "txtMesec", "6"); },
     .shownTyped = "6/2013",
     .save = [](QWidget* w) { clickButton(w, "cmdSnimi"); },
     .stored =
         [](const QSqlDatabase& db) {
           return dxtest::rows(db, "SELECT zabMesec, zabGodina FROM dZabrana ORDER BY zabGodina, zabMesec");
         },
     .storedAfterSave = {"3|2013", "5|2013", "6|2013"},
     // Typed again over the other station's month: that month stays locked.
     .storedAfterSecondChange = {"4|2013", "5|2013", "6|2013"}},
    {.window = "frmPristap",
     .name = "a user",
     .onRights = true,
     .store = storeUser,
     // The window opens on a new user; the exit browses, the search finds him.
     .showStored =
         [](QWidget* w) {
           clickButton(w, "cmdIzlez");
           answerInput("Bobi");
           clickButton(w, "cmdBaraj");
         },
     .changeElsewhere =
         [](const QSqlDatabase& other) {
           dx::exec(other, "UPDATE datPristap SET dozVraboten = 'Bojan', dozNalozi = 3 WHERE dozVraboten = 'Bobi'");
         },
     .shown = user,
     .shownAfterChange = "Bojan/3",
     .type = [](QWidget* w) { setBoxText(w, "txtNalozi", "1"); },
     .shownTyped = "Bobi/1",
     .save = [](QWidget* w) { clickButton(w, "cmdSnimi"); },
     .stored =
         [](const QSqlDatabase& db) {
           return dxtest::rows(db, "SELECT dozVraboten, dozNalozi FROM datPristap ORDER BY dozId");
         },
     .storedAfterSave = {"Aleksandra Petrovska-Stojanovska|4", "Bobi|1"},
     .storedAfterSecondChange = {"Aleksandra Petrovska-Stojanovska|4", "Bojan|1"}},
});

}  // namespace promises_access
