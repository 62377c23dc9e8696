#pragma once
// Posting a shop document from its own window: a receipt (21), an import
// (2) and a return (61), each by its own rules, into the journal of the
// document (shop_document.h).
#include <QSqlDatabase>

#include "cashdesk/core/journal_posting.h"
#include "common/core/report/launch.h"
#include "finance/core/journal_writer.h"
#include "posting/core/window_postings.h"
#include "common/core/session.h"
#include "retail/core/shop_document.h"

namespace dx::retail {

// The window's "kontiraj": reads the stored document, refuses one whose
// journal exists, asks what the posting needs, posts in one transaction,
// tells the outcome and offers the journal's print through the window's
// report control.  True when a journal was written.
bool kontirajPriemProd(const QSqlDatabase& db, const RightsRow& rights, const ShopHead& head, report::Launch& control);

// ---- the steps of the command ------------------------------------------------------
//
//   ResultOf<ShopQuestions> q = prepareShopPosting(db, rights, head);  // the tests, nothing asked
//   bool smetka = q.value.smetka && askYesNo(kAskShopSmetka);
//   ResultOf<finance::Posted> r = postShopDocument(db, rights, head, smetka);  // one transaction

inline constexpr const char* kPostingRights = "dozPriemProd";
inline constexpr const char* kMsgNoRightPost = "Nemate dozvola za kontirawe na dokumenti vo Maloprodazba";
inline constexpr const char* kMsgShopJournalExists = posting::kMsgJournalExists;
inline constexpr const char* kMsgShopJournalWritten = "Uspesno proknizen nalog vo Dizivevazto !!!";
inline constexpr const char* kAskShopSmetka = posting::kAskSmetka;
inline constexpr const char* kMsgPrintShopJournal = cashdesk::kMsgPrintJournal;
// Nothing was written: a document without amounts, or a kind the window
// does not post (sales 31, 41, 51).
inline constexpr const char* kMsgShopNothingPosted = posting::kMsgNothingToPost;
inline constexpr const char* kMsgShopKindNotPosted =
    "Ovoj vid na dokument ne se kontira od Priem vo Maloprodazba: nalogot ne e zapisan.";
// A number without leading digits names no journal.
inline constexpr const char* kMsgShopNoJournalNumber = "Pogresen broj na dokument: nalogot ne e zapisan.";

// The journal print.
inline constexpr const char* kTplShopJournal = "j:\\Dizivevaz\\crNalPrikaz.rpt";
inline constexpr const char* kSortShopJournal = "+{Dnalog.nalStavka}";
inline constexpr const char* kFormulaShopJournal = "{Dnalog.nalVid} = {Naslov.Tekst1} and {Dnalog.nalBroj} = {Naslov.Broj1}";

// Why a posting was refused.
enum class ShopRefusal {
  Posted = 1,     // the journal exists (kMsgShopJournalExists)
  NothingPosted,  // no amounts, or a kind not posted here
  NoRight,
  Other,
};

// What the posting asks before it writes.
struct ShopQuestions {
  bool smetka = false;  // the receipt writes its supplier line
};

// The tests before anything is asked or written, on the stored document:
// its journal exists (whatever the kind), a kind not posted here, the
// rights (dozPriemProd 2), a number without digits, a tariff outside 0 to
// 10, nothing to post, the document date in a locked month.
ResultOf<ShopQuestions> prepareShopPosting(const QSqlDatabase& db, const RightsRow& rights, const ShopHead& head);

// Posts the stored document with the answer in one transaction, every test
// made again on the data as stored then; the journal writer adds its own
// (period locks, the codes the lines name).
ResultOf<finance::Posted> postShopDocument(const QSqlDatabase& db, const RightsRow& rights, const ShopHead& head,
                                           bool smetka);

// Sets the window's report control for the journal print of the document;
// what it does not name (data files 4 to 6, sort fields 1 to 3) stays as the
// control's previous launch left it.
void setShopJournalPrint(report::Launch& control, const ShopHead& head);

// Where the command's prints go: the program's window output, installed by
// the retail windows at start-up; a test installs a capture.  Without one
// the print is not run.
void setShopReportOutput(report::ReportOutput* output);

}  // namespace dx::retail
