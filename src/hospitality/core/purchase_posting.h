#pragma once
// Posting an outlet purchase from its window (" avtomat. kontira"): kinds
// 5 (purchase), 45 (goods out of the outlet, to expense) and 61 (return
// to the supplier) into one journal of the document's journal kind under
// outletJournalNumber (purchase.h).
//
// The journal is a pure function of the stored lines and cost rows and the
// user's answers (purchaseJournal); each line's amount is rounded to whole
// denars by itself, a half up, and the journal writer writes it in one
// transaction with its balancing line for what the roundings and a typed
// invoice total leave apart.
//
//   ResultOf<PurchaseQuestions> q = preparePurchasePosting(db, rights, head);   // tests, nothing asked
//   PurchaseAnswers a;  ... (the outlet of store 4, the bill question, the invoice total)
//   ResultOf<finance::Posted> r = postPurchase(db, rights, head, a);            // one transaction
//
// kontirajUgoPriem(db, rights, head) is the whole button: the tests, the
// questions through the message service, the posting and its message.
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "finance/core/journal_writer.h"
#include "hospitality/core/purchase.h"
#include "posting/core/window_postings.h"

namespace dx::hospitality {

inline constexpr const char* kMsgJournalExists = "Toj nalog e veke proknizen vo Dizivevazto !!!";
inline constexpr const char* kMsgJournalWritten = "Uspesno proknizen nalog vo Dizivevazto !!!";
inline constexpr const char* kMsgKindNotPosted = "Za toj vid dokument ne e instalirano avtomatsko kontiranje!";
inline constexpr const char* kMsgNoLines = "Dokumentot nema stavki: nalogot ne e zapisan.";
inline constexpr const char* kMsgNothingToPost = posting::kMsgNothingToPost;
inline constexpr const char* kMsgNoJournalNumber = "Pogresen broj na dokument: nalogot ne e zapisan.";

inline constexpr const char* kAskOutlet = "Vnesi ja pocetana bukva od DE ( A-arvelo,  B-belsa,  C-corvi ) :";
inline constexpr const char* kTitleOutlet = "Delovni edinici";
inline constexpr const char* kMsgBadOutlet = "Pogresen izbor. Napisete: A, B ili C";
inline constexpr const char* kTitleBadOutlet = "Povtorete go kontiranjeto";
inline constexpr const char* kAskSmetka = posting::kAskSmetka;  // "Dali e priemot vrz baza na SMETKA"
inline constexpr const char* kAskTotal = "Vnesi Vkupen iznos od FAKTURATA:";
inline constexpr const char* kTitleTotal = "Vkupen Iznos (220) ";

// Why a posting was refused.
enum class PurchaseRefusal {
  Posted = 1,      // the journal exists
  KindNotPosted,   // a kind other than 5, 45, 61
  BadOutlet,       // store 4 without A, B or C
  NothingPosted,   // no lines, or nothing to post
  NoRight,
  Other,
};

// The kinds posted here.
bool postsKind(int vidDok);

// The outlet of a store-4 document, from the answer to kAskOutlet
// (upper-cased, blanks around it aside): A arvelo, B belsa, C corvi.
struct SmallInventoryOutlet {
  QChar cifra;     // the last digit of its accounts (CifraEdinica)
  qint64 edinica;  // its business unit
};
std::optional<SmallInventoryOutlet> smallInventoryOutlet(const QString& answer);

// What the user answers before the journal is written.
struct PurchaseAnswers {
  QString outlet;                     // store 4: the answer to kAskOutlet
  bool smetka = false;                // kinds 5 and 61: Yes to kAskSmetka
  std::optional<Money> invoiceTotal;  // kinds 5 and 61: the total entered; none: the offered one
};

// The journal of the purchase from its stored lines and cost rows (order
// of writing, every amount rounded; the writer's balancing line not among
// them).  Refused for a kind not posted here, a store-4 answer other than
// A, B, C, a line of a tariff outside 0 to 10, a document without lines
// and one with nothing to post.
ResultOf<finance::Journal> purchaseJournal(const PurchaseHead& head, const posting::ReceiptData& data,
                                           const PurchaseAnswers& answers);

// The invoice total T of the stored lines and costs, rounded as the
// question offers it.
Money offeredInvoiceTotal(const posting::ReceiptData& data);

// What the posting asks.
struct PurchaseQuestions {
  bool outlet = false;  // store 4
  bool smetka = false;  // the bill question (kinds 5 and 61 with a supplier line)
  bool total = false;   // the invoice total, offering `offered`
  Money offered;
};

// The tests before anything is asked, on the stored document: the journal
// exists, a kind not posted here, the right (dozPriemProd 2), a number
// without digits, the date in a locked month, no lines, a tariff outside 0
// to 10, nothing to post.
ResultOf<PurchaseQuestions> preparePurchasePosting(const QSqlDatabase& db, const RightsRow& rights,
                                                   const PurchaseHead& head);

// Posts the stored document with the answers in one transaction, every
// test made again on the data as stored then; the journal writer adds its
// own (period locks on every line, the codes the lines name).
ResultOf<finance::Posted> postPurchase(const QSqlDatabase& db, const RightsRow& rights, const PurchaseHead& head,
                                       const PurchaseAnswers& answers);

// The window's posting button: the tests, the questions (the outlet of
// store 4 first, then the bill question and the invoice total, asked again
// while the entry is no amount; a cancelled box posts nothing), the posting,
// and "Uspesno proknizen ..." only after the journal was written.  True
// when it was.
bool kontirajUgoPriem(const QSqlDatabase& db, const RightsRow& rights, const PurchaseHead& head);

}  // namespace dx::hospitality
