#pragma once
// Posting an outlet sale from its window ("avtomat. kontirawe"): the
// customer's debit split into food and drinks, revenue and output VAT per
// tariff, and the cost of the goods sold against the outlet's stock, into
// one journal of the document kind's journal kind under the sale's number
// (outletJournalNumber).  A buyer's return (kind 3) posts the same lines
// negated.
//
//   ResultOf<finance::Journal> j = saleJournal(head, rows);     // pure
//   ResultOf<finance::Posted> r = postSale(db, rights, head);   // one transaction
//   kontirajUgoProdazba(db, rights, head);                      // the button, with its messages
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "finance/core/journal_writer.h"
#include "hospitality/core/sale.h"

namespace dx::hospitality {

inline constexpr const char* kMsgSaleJournalExists = "Toj nalog e veke proknizen vo Dizivevazto !!!";
inline constexpr const char* kMsgSalePosted = "Uspesno  proknizen nalog vo Dizivevazto !!!";
inline constexpr const char* kMsgReturnPosted = "Uspesno  proknizena povratnica vo Dizivevazto !!!";
inline constexpr const char* kMsgSaleKindNotPosted = "Za toj vid dokument ne e instalirano avtomatsko kontiranje";
inline constexpr const char* kMsgSaleNoLines = "Dokumentot nema stavki: nalogot ne e zapisan.";

// The kind of a buyer's return.
inline constexpr int kKindBuyerReturn = 3;

// The kinds posted here: sales 41, 42, 47, 55 and the return 3.
bool postsSaleKind(int vidDok);

// A sale row as the posting reads it.
struct SaleRow {
  QString artikal;
  double kolicina = 0;
  Money prodazna, danok, faktCena;
  qint64 tarifa = 0;
};

// The customer's account of a kind: 41 12000, 55 44210, 42 44222, else
// 10096.
QString customerAccount(int vidDok);

// The journal of the sale from its rows, every amount rounded by itself to
// whole denars (a half up); the writer's balancing line not among them.
// Refused for a kind not posted here, a row of a tariff outside 0 to 10,
// a sale without rows and one with nothing to post.
ResultOf<finance::Journal> saleJournal(const SaleHead& head, const std::vector<SaleRow>& rows);

// The sale rows of the document.
ResultOf<std::vector<SaleRow>> readSaleRows(const QSqlDatabase& db, const SaleHead& head);

// Posts the stored sale in one transaction: the journal not there yet, the
// kind, the right (dozProdazba 2), the period lock of the date, then the
// journal writer with its balancing line.
ResultOf<finance::Posted> postSale(const QSqlDatabase& db, const RightsRow& rights, const SaleHead& head);

// The window's button: the posting and its message (the success text
// only after the journal was written).  True when it was.
bool kontirajUgoProdazba(const QSqlDatabase& db, const RightsRow& rights, const SaleHead& head);

}  // namespace dx::hospitality
