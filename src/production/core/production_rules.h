#pragma once
// What every write of production's windows tests: the access levels of
// the bills (dozNormativi) and the work orders (dozRabNalozi), the refusal
// of a box with its own title, and the posted guard of a work order.
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/box_refusal.h"
#include "common/core/doc/document.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "materials/core/doc_rights.h"

namespace dx::production {

inline constexpr materials::DocRights kBomRights{"dozNormativi", "Nemate dozvola za vnesuvanje vo Normativite",
                                                 "Nemate dozvola za promena vo Normativite",
                                                 "Nemate dozvola za brisenje vo Normativite"};
inline constexpr materials::DocRights kWorkOrderRights{
    "dozRabNalozi", "Nemate dozvola za vnesuvanje vo Rabotnite Nalozi",
    "Nemate dozvola za promena vo Rabotnite Nalozi", "Nemate dozvola za brisenje vo Rabotnite Nalozi"};

// The refusal of a box with its own title (common).
using ::dx::BoxRefusal;

inline constexpr const char* kMsgIncomplete =
    "Vnesete ispravni vrednosti vo site polinja za da moze da bide zapisana stavkata !!!";
inline constexpr const char* kTitleIncomplete = "Nepotpoln vnes !!!";

// The level a save of a document needs: 4 when it removes a line, 3 when
// it changes one, else 2 (it adds).
int levelNeeded(const doc::Document& d);

// ---- the posted guard of a work order ------------------------------------------------

// The journal kind under which an order's requisition is posted.
inline constexpr const char* kJournalKindTreb = "TREB";
// Whether the requisition of the order `broj` is posted: a journal "TREB"
// whose number is the numeric value of the order number (10001 for
// 10001/25), for every company profile.
ResultOf<bool> isWorkOrderPosted(const QSqlDatabase& db, const QString& broj);
// A refusal with the posted message when it is (the message of the stock
// documents: "Dokumentot e VEKE PROKNIZEN vo DIZIVEVAZTO !!!" and its
// second line).
Result refuseIfWorkOrderPosted(const QSqlDatabase& db, const QString& broj);

}  // namespace dx::production
