#pragma once
// The posting run of the posting window ("kontiraj"): every listed document
// whose journal total in the list is below 1 goes to the procedure of its
// kind (posting_kinds.h), each document in one transaction of its own
// through the journal writer.  A document is left out, and named in the
// closing message, when
//   - its journal kind and number hold a line already (whatever the list
//     showed: a total under 1, a journal without a line on the control
//     account, a document of another store or year under the same number);
//   - its date lies in a month closed for posting;
//   - a line has a purchase price of 0 (the procedure's zero check);
//   - its partner is missing, a tariff lies outside the procedure's table,
//     or revenue or VAT would reach no line;
//   - a line lacks a value the postings read (date, partner, quantity,
//     price, group, tariff);
//   - its stock account is missing (a store outside the tables), or a group
//     below 1 where groups choose the lines;
//   - the journal writer refuses it (an account, partner or unit without
//     its row).
// Kinds whose procedure posts nothing by design write nothing, and the
// closing message says so.  Posting
// needs dozFakturiMat 2.  Each document's lines, its journal's lines and
// its partner are read in its transaction, on a server in one request with
// the BEGIN; with the journal writer's checks, its lines and the COMMIT a
// document is four requests.
//
//   std::vector<ListedDoc> listed = ...;   // the rows of the last listing
//   ResultOf<RunOutcome> r = postListed(bazaFirma(), firma().DozvoliKorisnik, ctx, listed);
//   if (!reportResult(r)) return;
//   showClosingMessage(r.value);
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/progress.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "finance/core/journal_writer.h"
#include "posting/core/posting_context.h"

namespace dx::posting {

inline constexpr const char* kRightsField = "dozFakturiMat";

// A document of the list, as the run reads it: its number and the journal
// total the list found for it (0 when none).
struct ListedDoc {
  QString brojDok;
  Money iznosNalog;
};

struct RunOutcome {
  int posted = 0;
  bool zeroPrice = false;  // a document was refused for a purchase price of 0
  QStringList notes;       // one per document left out, in the list's order
  // The kind of the run, when its posting writes no journal by design (0:
  // it writes one).
  int kindNotPosted = 0;
  // The user stopped the run before the document at this place of the list
  // (of `total`); -1 when it ran to the end.
  int stoppedAfter = -1;
  int total = 0;
};

inline constexpr const char* kTitleRunProgress = "Kontiranje";
inline constexpr const char* kStepPosting = "Kontiranje na dokumentite";
inline constexpr const char* kMsgRunStoppedPosted = "Proknizeni dokumenti: %1";

// The lines of one document in the selection of the run: the store box's
// store (every store under ProfilZumRak, and under ProfilPelmora for kinds
// 41 and 47), the kind box's kind, the number, within the listed period;
// in store and line order.  `storeAlways`: the store box's store in every
// profile (the take-over window).
ResultOf<std::vector<DocRow>> readDocument(const QSqlDatabase& db, const PostingContext& ctx, const QString& brojDok,
                                           bool storeAlways = false);

// Posts the listed documents.  Refused when the user's level is below 2.
// A document whose journal the list found (a total of 1 or more) is not
// posted again and is named in the notes, as is one whose journal kind and
// number are taken (by it, or by the other document the note names).
// A database failure stops the run: the documents posted before it stay
// posted, the one it met is not.
// `progress` learns of each document; stopped, the run ends between two
// documents, those posted staying posted.
ResultOf<RunOutcome> postListed(const QSqlDatabase& db, const RightsRow& rights, PostingContext& ctx,
                                const std::vector<ListedDoc>& listed, Progress& progress = noProgress());

// The closing message of a run: what was posted first (kMsgRunPosted over
// a run that posted every document it took, else kMsgRunSomePosted,
// kMsgRunNonePosted, kMsgRunNothingToPost or kMsgRunKindNotPosted), then the
// notes, one a line, after kMsgLeftOut; its title (empty: the program's).
struct ClosingMessage {
  QString text;
  QString title;
};
ClosingMessage closingMessage(const RunOutcome& outcome);
void showClosingMessage(const RunOutcome& outcome);

// The last step of a document's transaction in a run: its journal `j`
// written by the journal writer, unrounded, with `balancing`; *posted then
// true.  A journal without lines, or one the writer refuses, leaves the
// note on the document `brojDok` instead; a database failure is the result.
Result writeRunJournal(const QSqlDatabase& db, const finance::Access& access, const finance::Journal& j,
                       const std::optional<finance::Balancing>& balancing, const QString& brojDok, QString* note,
                       bool* posted);

}  // namespace dx::posting
