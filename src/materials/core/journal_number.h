#pragma once
// The journal of a stock document: the number a document is posted under
// and whether that journal exists.  One rule for every posting of dMater
// documents (receipts, invoices, transfers, ...) and for every window that
// refuses to change a posted document.
//
//   qint64 n = materials::journalNumber(brojDok, firma().ProfilFirma);   // post under n
//   ResultOf<bool> p = materials::isPosted(db, brojDok, vidNalog, kind, firma().ProfilFirma);
//   if (!reportResult(p)) return;
//   if (p.value) { msgBox(materials::postedMessage(), MsgIcon::Information); ... }
//
// The journal itself is read through the journal writer's test
// (finance::isPosted); nothing here reads dNalog on its own.
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>
#include <QString>

#include "common/core/result.h"
#include "finance/core/journal_number.h"

namespace dx::materials {

// ---- company profile ------------------------------------------------------------

inline constexpr const char* kProfilPelmora = "ProfilPelmora";
bool isPelmora(const QString& profil);

// ---- journal number of a document ------------------------------------------------

// The number itself is the journal's rule (finance/core/journal_number.h),
// the one every posting and the reconciliation use.
using finance::journalNumber;
using finance::journalNumberComposed;
using finance::journalNumberValue;

// ---- posted guard ------------------------------------------------------------------

// The journal kind the posting window writes for domestic receipts (kind 1),
// whatever the document kind's own journal kind is.
inline constexpr const char* kJournalKindPriem = "PRIEM";

// Whether the document's journal exists (finance::isPosted): the journal
// number (journalNumber in the profile) under the kind's journal kind
// `vidNalog`, or, for a domestic receipt (kind 1), under "PRIEM".
ResultOf<bool> isPosted(const QSqlDatabase& db, const QString& brojDok, const QString& vidNalog, int kind,
                        const QString& profil);
// isPosted() for many documents of one kind at once: the numbers among
// `brojevi` whose document is posted.
ResultOf<QSet<QString>> postedAmong(const QSqlDatabase& db, const QStringList& brojevi, const QString& vidNalog,
                                    int kind, const QString& profil);

inline constexpr const char* kMsgPostedLine1 = "Dokumentot e VEKE PROKNIZEN vo DIZIVEVAZTO !!!";
inline constexpr const char* kMsgPostedLine2 =
    "Ne e dozvoleno dovnesuvanje, menuvanje ili brisenje dodeka ne go izbrisete NALOGOT vo dizivevazto !!!";
QString postedMessage();  // the two lines with a line break between

}  // namespace dx::materials
