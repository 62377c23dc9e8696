#pragma once
// The journal number a stock document is posted under: one rule for every
// posting of dMater documents (receipts, invoices, transfers, ...), for the
// posted guard of the document windows and for the reconciliation of the
// stock documents with the journal.
//
//   qint64 n = finance::journalNumber(brojDok, firma().ProfilFirma);   // the journal of the document
#include <QString>

namespace dx::finance {

// The value of the number's leading digits: 00012/24 gives 12; none gives 0.
// This is also what a line stores in matBrojNalog.
qint64 journalNumberValue(const QString& brojDok);
// The composed journal number of the profiles that post that way: the value
// of the number's characters 3 to 5 followed by its last four characters;
// when the fourth character is "X", of the third and fifth characters
// followed by the last four.
qint64 journalNumberComposed(const QString& brojDok);
// The journal number a document is posted under in the profile: the
// composed number under ProfilPelmora, else the value.
qint64 journalNumber(const QString& brojDok, const QString& profil);

}  // namespace dx::finance
