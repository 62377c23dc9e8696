#pragma once
// The posting of a goods receipt into the journal from the receipt window
// (" avtomat. kontira").  Kind 1 (domestic) and kind 2 (import) have their
// posting procedures; every other kind is refused.
#include <QSqlDatabase>
#include <QString>

#include "common/core/result.h"
#include "common/core/session.h"
#include "materials/core/receipt.h"

namespace dx::posting {

inline constexpr const char* kMsgNoAutoPosting = "Za toj vid dokument ne e instalirano avtomatsko kontiranje!";
inline constexpr const char* kMsgAlreadyPosted = "Toj nalog e veke proknizen vo Dizivevazto !!!";
inline constexpr const char* kMsgPosted = "Uspesno  proknizen nalog vo Dizivevazto !!!";
// While the posting rules of the receipts are not in the program.
inline constexpr const char* kMsgPostingNotReady =
    "Avtomatskoto kontiranje na ovoj vid dokument se uste ne e vgradeno vo programata.";

// "Nalog broj:" followed by the number, " / " and the journal kind.
QString postingTitle(qint64 broj, const QString& vidNalog);

// Whether the receipt window offers the posting: the document has a line,
// is not posted and no line is being entered.
bool postingEnabled(bool hasLines, bool posted, bool lineEntry);

// Posts the receipt.  Refuses other kinds than 1 and 2, and a journal
// number that the journal kind already holds.
Result postReceipt(const QSqlDatabase& db, const RightsRow& rights, const materials::DocKey& receipt,
                   const QString& vidNalog, const QString& profil);

}  // namespace dx::posting
