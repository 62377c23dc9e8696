#pragma once
// The filter boxes of the register's windows (the overview, the
// depreciation list): the name of a typed code found in its list and the
// period boxes read before a display.
//
//   if (!showCodeName(box->text(), codes_.accounts, lbl("lblKonto"))) requestPick(...);
//   if (!periodRead(f.start, f.end, box("txtDatPoc"), box("txtDatZav"))) return;
#include <QDate>
#include <QString>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;

namespace dx::assets {

// Shows on `label` the name of the code `typed` (trailing blanks aside);
// false when the list holds no such code.
bool showCodeName(const QString& typed, const std::vector<std::pair<QString, QString>>& list, QLabel* label);
// The same for a unit's number.
bool showUnitName(qint64 unit, const std::vector<std::pair<qint64, QString>>& list, QLabel* label);

// False, with the date check's message and the focus on the box, when the
// start or the end read from the boxes is no date.
bool periodRead(const QDate& start, const QDate& end, QLineEdit* startBox, QLineEdit* endBox);

}  // namespace dx::assets
