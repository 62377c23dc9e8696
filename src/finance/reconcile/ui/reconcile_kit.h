#pragma once

// Pieces the reconciliation windows share: naming a code from its list.

#include <QString>
#include <QVariantList>
#include <cstdint>
#include <optional>

#include "common/core/session.h"

class QLabel;
class QWidget;

namespace dx::reconcile {

// The name `sql` reads for `values`.  When the list (`anySql`) holds no row
// at all nothing is refused: the label's own caption comes back.  No name
// for an unknown code; *failed is set when a read failed (already reported).
std::optional<QString> codeName(const QString& sql, const QVariantList& values, const char* anySql, QLabel* label,
                                bool* failed);

// Shows the code's name on the label, or asks `listWindow` for an unknown
// code; a failed read does neither.
void nameOrPick(const QString& sql, const QVariantList& values, const char* anySql, QLabel* label, Caller caller,
                std::uint8_t code, const char* listWindow, QWidget* asker);

}  // namespace dx::reconcile
