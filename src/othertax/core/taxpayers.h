#pragma once
// The register of taxpayers (PDobvrznik): the natural persons the company
// pays outside employment.
//
// A taxpayer's key is text holding the dossier number: the register runs in
// the text order of the keys (10 before 2), and the key a new taxpayer is
// proposed is the largest numeric value of the keys plus 1.  The personal
// number (EMBG) may repeat: a new taxpayer with a number already entered is
// warned about, not refused.  A taxpayer with payments stays.
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "common/core/result.h"

namespace dx::othertax {

// The rights of the tax on other income: 2 to add, 3 to change, 4 to delete.
inline constexpr const char* kRightsField = "dozPlata";

// Defaults a save puts into empty boxes.
inline constexpr int kDefaultBank = 5;
inline constexpr int kDefaultMunicipality = 182;
inline constexpr const char* kDefaultPlace = "Skopje";
inline constexpr const char* kDefaultPostCode = "1000";
inline constexpr const char* kDefaultDescription = "PLATA";
inline constexpr const char* kUnknownName = " ??? ";

// The key of a new taxpayer: the largest numeric value of the keys (the
// number a key begins with, 0 for none) plus 1; 1 for an empty register.
ResultOf<qint64> nextTaxpayerKey(const QSqlDatabase& db);
// The same of keys already read.
qint64 nextKeyOf(const QStringList& keys);

// Fills the empty boxes of a taxpayer about to be saved (by column): bank
// and municipality of value 0 become 5 and 182, an empty unit 1, place
// "Skopje", post code "1000", description "PLATA", names " ??? ", street
// and telephone a blank, EMBG the key.  A box holding a blank is not empty.
void applySaveDefaults(QVariantMap& boxes);

// The warning for a new taxpayer whose EMBG is entered already: the first
// taxpayer in the register's order holding it; nullopt when none does.
ResultOf<std::optional<QString>> embgWarning(const QSqlDatabase& db, const QString& embg);

// What keeps the taxpayer from being deleted: its payments; nullopt when
// it has none.
ResultOf<std::optional<QString>> taxpayerInUse(const QSqlDatabase& db, const QString& key);

}  // namespace dx::othertax

#include "common/core/answer_table.h"
#include "common/core/codelist/definition.h"

namespace dx::othertax {

// The entry window "Danocni Obvrznici" and the list "Pregled na Danocni
// Obvrznici" on the code-list frame.  Opened from the payment entry (caller
// 50), the entry hands the taxpayer it last saved back on its exit.
codelist::EntryDef taxpayerEntry();
codelist::ListDef taxpayerList();
// The callers the list answers: the taxpayer entry (51), the payment entry
// (77) and the review of payments (78), each only when it asked.
AnswerTable taxpayerAnswers();

}  // namespace dx::othertax
