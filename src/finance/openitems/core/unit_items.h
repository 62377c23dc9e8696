#pragma once
// The open items over a range of business units (frmIOSPatnik): the
// selection its boxes make, the launch of its print, and the hand-back of an
// item's document and unit to the journal entry window that waits for a
// pick.
//
//   UnitBoxes b{"12000", od, doo, 0, 9999, false};
//   formOpenItems(bazaFirma(), bazaNaslov(), unitSelection(b), Rules::units());
//   report::showReport(iosPatnikLaunch(b, imePatnik, imeKonto), this);
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "common/core/answer_table.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "finance/core/journal_lookups.h"
#include "finance/openitems/core/open_items.h"

namespace dx::openitems {

struct UnitBoxes {
  QString konto;
  QDate od, doo;
  qint64 patnik = 0, patnikDo = 9999;  // the range of units, both ends included
  bool dospeani = false;  // "samo dospeanite": booked from the start, due by the end
};

Selection unitSelection(const UnitBoxes& b);

// A business unit's name looked up by its key; no unit at all: nothing to
// check (`listEmpty`).
ResultOf<finance::CodeLookup> lookUpUnit(const QSqlDatabase& db, qint64 patnik);

// The print "crIOSPatnik": datIOS and the parameter row, both of the
// report-parameter database.
report::Launch iosPatnikLaunch(const UnitBoxes& b, const QString& imePatnik, const QString& imeKonto);

// What a pick in frmIOSPatnik writes into the journal entry window that
// waits for it (PovikuvacNalog 1): the document, the unit and its name; the
// focus goes to the description.  The picked row names BrojDok, Patnik and
// ImePatnik.
AnswerTable journalHandBack();

}  // namespace dx::openitems
