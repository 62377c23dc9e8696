#pragma once
// Posting an outlet transfer from its window ("avtomat. kontirawe"): one
// "PREN" journal of two lines under the transfer's journal number
// (transferJournalNumber): the taking store's stock account debited and the
// giving store's credited with T, the value of the issue rows at purchase
// cost (quantity x cost, summed to four decimals) rounded by Zaokruzi to
// whole denars.  A store's stock account is "3100" and the last character
// of its code.  The receipt rows play no part.
//
//   ResultOf<finance::Journal> j = transferJournal(head, rows);   // pure
//   ResultOf<finance::Posted> p = postTransfer(db, rights, head);  // one transaction
//   kontirajUgoPrenos(db, rights, head);                           // the button, with its messages
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "finance/core/journal_writer.h"
#include "hospitality/core/transfer.h"

namespace dx::hospitality {

inline constexpr const char* kMsgTransferJournalExists = "Toj nalog e veke proknizen vo Dizivevazto !!!";
inline constexpr const char* kMsgTransferPosted = "Uspesno proknizen dokument !!!";
inline constexpr const char* kMsgTransferNoRows = "Dokumentot nema stavki: nalogot ne e zapisan.";
inline constexpr const char* kMsgTransferNoValue = "Vrednosta na dokumentot e 0: nalogot ne e zapisan.";
inline constexpr const char* kTransferTextReceipt = "Prenosnica priem";
inline constexpr const char* kTransferTextIssue = "Prenosnica izlez";

// "3100" followed by the last character of the store's code: 21 gives
// 31001, 20 and 30 both 31000.
QString transferStockAccount(int store);

// "Nalog broj:20001 / PREN" (already posted) and "Vo nalog: 20001/PREN"
// (posted now).
QString transferPostedTitle(const TransferHead& head);
QString transferSuccessTitle(const TransferHead& head);

// An issue row as the posting reads it.
struct TransferRow {
  double kolicina = 0;
  Money faktCena;
};

// The journal of the transfer from its issue rows: line 1 debits the taking
// store with T ("Prenosnica priem"), line 2 credits the giving store with T
// ("Prenosnica izlez"), both partner 1, the document's number and date.  A
// negative T is posted with its sign.  Refused without rows
// (kMsgTransferNoRows) and when T is 0 (kMsgTransferNoValue), both
// TransferRefusal::NothingToPost.
ResultOf<finance::Journal> transferJournal(const TransferHead& head, const std::vector<TransferRow>& issueRows);

// The issue rows of the transfer, in line order descending.
ResultOf<std::vector<TransferRow>> readTransferRows(const QSqlDatabase& db, const TransferHead& head);

// Posts the stored transfer in one transaction: the journal not there yet
// (kMsgTransferJournalExists under transferPostedTitle), the right
// (dozProdazba 2), the period lock of the date, then the journal writer.
ResultOf<finance::Posted> postTransfer(const QSqlDatabase& db, const RightsRow& rights, const TransferHead& head);

// The window's button: the posting and its messages; "Uspesno proknizen
// dokument !!!" only after the lines were written.  True when they were.
// `through`: the window's frame the posting's transaction is written
// through (which says its failure); none: the failure is said here.
using PostingWrite = std::function<bool(const std::function<Result()>& step)>;
bool kontirajUgoPrenos(const QSqlDatabase& db, const RightsRow& rights, const TransferHead& head,
                       const PostingWrite& through = {});

}  // namespace dx::hospitality
