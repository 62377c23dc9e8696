#pragma once
// "Kontrola Materijalno vo Dizivevaz": the stock documents of one store and
// kind in a period against the journals they were posted to.  Each document
// (all its lines, whatever journal number or partner they carry) gives one
// value in the chosen measure; its journal (the kind's journal kind, the
// number the company profile's rule gives the document) gives its sum on
// the account or account prefix on the chosen side.  Listed: every document
// whose two amounts differ by more than the tolerance, and every document
// without such a journal.  The journals of the listed rows can be deleted.
//
//   ResultOf<MatFinFilter> f = matFinFilter(boxes);         // the boxes read
//   ResultOf<MatFinResult> r = readMatFin(bazaFirma(), f.value);
//   ResultOf<MatFinDeletion> d = deleteMatFinJournals(bazaFirma(), Access::session(), r.value);
//
// This window's sums: the sale value is the price plus its VAT, the 751
// value the price plus the discount.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"
#include "finance/core/journal_writer.h"
#include "finance/reconcile/core/stock_sums.h"

namespace dx {
class Dialect;
}

namespace dx::reconcile {

inline constexpr const char* kMatFinTitle = "Kontrola Materijalno vo Dizivevaz";
inline constexpr const char* kTemplateMatFin = "j:\\Dizivevaz\\crMatFin.rpt";
inline constexpr const char* kMsgNemaVidDok = "Molam odberete vid dokument !!!";
inline constexpr const char* kTitleNemaVidDok = "Pogresen vid dokument";
inline constexpr const char* kMsgBrisenjeZavrsi = "Brisenjeto zavrsi";

Money matFinValue(MatValue v, Side side, int vidDok, const MatFinSums& s);
const char* matFinOption(MatValue v);   // "opt660" ...
const char* matFinCaption(MatValue v);  // "660/310/630" ...

struct MatFinBoxes {
  QString magacin, vidDok, konto, datPoc, datZav, razlika;
};
struct MatFinFilter {
  qint64 magacin = 0;
  int vidDok = 0;
  QString konto;
  QDate od, doo;
  Money razlika;  // the tolerance
  MatValue value = MatValue::V120;
  Side side = Side::Dolzi;
  QString profil;  // the company profile: its journal-number rule
};
// The boxes read: a store or kind that is no whole number, a period bound
// that is no date and a tolerance that is no number or below 0 are refused
// (an empty tolerance is 0).
ResultOf<MatFinFilter> matFinFilter(const MatFinBoxes& b, MatValue v, Side side, const QString& profil);

struct JournalKey {
  QString vid;
  qint64 broj = 0;
  bool operator==(const JournalKey&) const = default;
};

struct MatFinRow {
  int vidDok = 0;
  QString brojDok;
  qint64 partner = 0;
  Money material, finance;
  bool found = false;  // the document's journal was found
  JournalKey journal;  // the found journal
  Money razlika() const { return material - finance; }
  // The journal columns are shown when the journal's amount is not 0.
  bool showsJournal() const { return found && !finance.isZero(); }
};

struct MatFinResult {
  qint64 magacin = 0;
  QString vidNalog;            // the kind's journal kind
  std::vector<MatFinRow> rows;  // the listed documents, in the order of their numbers' values
  std::vector<MatFinRow> all;   // every document of the selection, listed or not
  Money material, finance;      // every document; each journal found once
  Money saldo() const { return material - finance; }
  bool anyAmount() const { return !material.isZero() || !finance.isZero(); }
};

struct MatFinQuery {
  QString sql;
  QVariantList params;
};
// matBrojDok, matVidDok, matBrojNalog, matPartner and the seven sums, in
// the order of the number's value.
MatFinQuery matFinDocumentsQuery(const Dialect& d, const MatFinFilter& f);
// nalBroj, nalVid, debit, credit of the journals of `vidNalog`.
MatFinQuery matFinJournalsQuery(const Dialect& d, const MatFinFilter& f, const QString& vidNalog);
ResultOf<MatFinResult> readMatFin(const QSqlDatabase& db, const MatFinFilter& f);

// ---- deleting the listed rows' journals ------------------------------------------------

struct KeptJournal {
  JournalKey journal;
  QString dokument;  // the document outside the list that it belongs to as well
};
struct MatFinDeletion {
  std::vector<JournalKey> deleted;
  std::vector<KeptJournal> kept;
  int lines = 0;
};
// The journals that a deletion would remove (found for a listed row whose
// difference is not 0), each once, and those it keeps as they belong to a
// document that is not listed.  Nothing is written.
ResultOf<MatFinDeletion> planMatFinDeletion(const QSqlDatabase& db, const MatFinResult& r);
// Deletes them: level 4 of the journal rights; refused as a whole when a
// line of one lies in a locked month; one transaction.
ResultOf<MatFinDeletion> deleteMatFinJournals(const QSqlDatabase& db, const finance::Access& access,
                                              const MatFinResult& r);
// The question before the deletion, naming the journals to go and those kept.
QString matFinDeleteQuestion(const MatFinDeletion& plan);

// ---- the print -----------------------------------------------------------------

struct MatFinPrint {
  MatFinBoxes boxes;
  QString imeMagacin, imeDok;
  MatValue value = MatValue::V120;
  Side side = Side::Dolzi;
  QString vlez, saldo, izlez;  // the totals as shown
};
report::Params matFinNaslov(const MatFinPrint& p);
// The Izlez rows of the listed documents.
std::vector<report::Params> matFinRows(const MatFinResult& r);

}  // namespace dx::reconcile
