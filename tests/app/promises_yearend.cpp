// The year-end's rules of the statements' lines under the two promises
// (promises.h).
#include <QAbstractItemModel>
#include <QTableView>

#include "common/core/db/db.h"
#include "finance/yearend/ui/frmpsdefbilansi.h"
#include "promises.h"
#include "testenv.h"

namespace promises_yearend {

using namespace dxtest::promises;

// The line's rules in the grid: account and percentage, one rule after another.
QString gridRules(QWidget* w) {
  const QAbstractItemModel* m = dynamic_cast<dx::yearend::FrmPSdefBilansi*>(w)->grid()->model();
  QStringList out;
  for (int r = 0; r < m->rowCount(); ++r)
    out << m->index(r, 0).data().toString().trimmed() + " " + m->index(r, 5).data().toString().trimmed();
  return out.join(";");
}

const bool added = addCases({
    {.window = "frmPSdefBilansi",
     .name = "a line's rules",
     .store =
         [](const QSqlDatabase& db) {
           dx::exec(db,
                    "INSERT INTO dBilansi (bilBilans, bilAOP, bilAOPopis, bilKonto, bilProcent, bilKolona, bilSobira, "
                    "bilStrana, bilPS) VALUES (1, 1, 'linija', '100', 100, 2, 1, 3, 1)");
         },
     .showStored =
         [](QWidget* w) {
           setBoxText(w, "txtBilans", "1");
           setBoxText(w, "txtAOPsifra", "1");
           dynamic_cast<dx::yearend::FrmPSdefBilansi*>(w)->rebindGrid();
         },
     .changeElsewhere =
         [](const QSqlDatabase& other) { dx::exec(other, "UPDATE dBilansi SET bilProcent = 50 WHERE bilKonto = '100'"); },
     .shown = [](QWidget* w) { return gridRules(w) + "|" + boxText(w, "txtKonto"); },
     .shownAfterChange = "100 50|",
     .type =
         [](QWidget* w) {
           setBoxText(w, "txtAOPopis", "linija");
           setBoxText(w, "txtKonto", "200");
         },
     .shownTyped = "100 100|200",
     .save = [](QWidget* w) { clickButton(w, "cmdPisi"); },
     .stored =
         [](const QSqlDatabase& db) {
           return dxtest::rows(db, "SELECT bilBilans, bilAOP, bilKonto, bilProcent FROM dBilansi ORDER BY bilKonto");
         },
     .storedAfterSave = {"1|1|100|100", "1|1|200|100"},
     .storedAfterSecondChange = {"1|1|100|50", "1|1|200|100"}},
});

}  // namespace promises_yearend
