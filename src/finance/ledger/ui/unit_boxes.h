#pragma once
// The two business-unit boxes of a ledger window ("od del.ed.", "do
// del.ed."), read as the range of a display or a print.
#include <optional>
#include <utility>

#include <QtGlobal>

class QLineEdit;

namespace dx::ledger {

// The first and last unit the boxes hold; nullopt when a box holds no whole
// number: the message "Delovnata edinica mora da bide cel broj: ..." for the
// first such box, which takes the focus when `focusRefused`.
std::optional<std::pair<qint64, qint64>> unitRange(QLineEdit* od, QLineEdit* doo, bool focusRefused);

}  // namespace dx::ledger
