#pragma once
// A purchase of goods into a hospitality outlet: its head, the journal it
// is posted under and the test that it is posted, the moving-average cost
// of an article in the outlet, and the spread of the purchase's dependent
// costs over its lines.  The lines are dMater rows of the outlet, kind and
// number; the costs dTrosoci rows of the same key.
//
//   ResultOf<QString> n = numbering::proposeOutletNumber(db, 20, 5, today);      // "00001/26"
//   ResultOf<bool> p = isPurchasePosted(db, head);                               // the posted guard
//   ResultOf<materials::StockPrice> c = outletAverage(db, 20, "1001", datum);   // NabavnaCena
//   Result r = spreadPurchaseCosts(db, rights, head);                            // RasporediTrosoci
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "common/core/result.h"
#include "common/core/session.h"
#include "materials/core/doc_rights.h"
#include "materials/core/receipt.h"
#include "materials/core/stock_price.h"

namespace dx::hospitality {

// The rights field of the outlet purchases.
inline constexpr const char* kRightsField = "dozPriemProd";
inline constexpr const char* kMsgNoAccess = "Nemate dozvola za pristap do Priem vo Ugostitelstvo";
inline constexpr const char* kMsgNoRightPost = "Nemate dozvola za kontirawe na nabavki vo Ugostitelstvo";
inline constexpr const char* kMsgNoRightChange = "Nemate dozvola za promena na nabavki vo Ugostitelstvo";

// The store of the small inventory shared by the outlets 20, 21 and 22.
inline constexpr int kSmallInventoryStore = 4;

// The head of a purchase as the window shows it.
struct PurchaseHead {
  int magacin = 0;
  int vidDok = 5;
  QString brojDok;
  QString vidNalog;  // the document kind's journal kind (dokVidNalog)
  QDate datum, dospeva;
  QString orgDokum;  // the supplier's own document number
  qint64 partner = 0;
  QString imePartner;
};

// The journal number of an outlet's document (a purchase, a sale): the
// value of its number's leading digits ("10012/26" gives 10012), whose
// first digit is the outlet's last.  That is the number of the small
// inventory (store 4) and of the outlets 20 to 29 but 24, the first store
// of each last digit.  Any other store (24, 30 and up) would share those
// journals, so its number carries the store's code without its last digit
// in front: store 24's 40001/26 is journal 240001, store 30's 00001/26
// journal 300001.  So outlets whose codes end in the same digit never share
// a journal.  0 when the number has no leading digits.
qint64 outletJournalNumber(int store, const QString& brojDok);

// The posted guard (ProveriKontirano): whether the purchase's journal
// exists, its number as above under the journal kind.
ResultOf<bool> isPurchasePosted(const QSqlDatabase& db, const PurchaseHead& head);
inline constexpr const char* kMsgPostedLine1 = "Dokumentot e VEKE PROKNIZEN vo DIZIVEVAZTO !!!";
inline constexpr const char* kMsgPostedLine2 =
    "Ne e dozvoleno dovnesuvanje, menuvanje ili brisenje dodeka ne go izbrisete NALOGOT vo dizivevazto !!!";
QString postedMessage();  // the two lines with a line break between

// The rights the writes of an outlet purchase need (dozPriemProd 2 add, 3
// change, 4 delete), its posted test and journal numbers, as the copy and
// change windows and the document model take them.
inline constexpr const char* kMsgNoRightAdd = "Nemate dozvola za vnesuvanje na nabavki vo Ugostitelstvo";
inline constexpr const char* kMsgNoRightDelete = "Nemate dozvola za brisenje na nabavki vo Ugostitelstvo";

// isPurchasePosted of the document under the journal kind of its kind.
ResultOf<bool> isPurchaseDocPosted(const QSqlDatabase& db, const materials::DocKey& key, const QString& vidNalog);

// An outlet's kinds 5 and 45 are a purchase and an issue, no transfer sides;
// its numbers begin with the outlet's digit and count per outlet.
inline constexpr materials::DocRights kPurchaseRights{kRightsField,          kMsgNoRightAdd,
                                                      kMsgNoRightChange,     kMsgNoRightDelete,
                                                      &isPurchaseDocPosted, &outletJournalNumber,
                                                      false,                 true};


// NabavnaCena: the stock and moving-average purchase price of an article in
// the outlet as of the date (AverageRule::outletPurchase).
ResultOf<materials::StockPrice> outletAverage(const QSqlDatabase& db, int store, const QString& article,
                                              const QDate& date);

// RasporediTrosoci: spreads the purchase's dependent costs, the sum of
// trsIznos of its stored cost rows, over its stored lines: each line's
// matZavTros becomes costs x quantity x price / total / quantity, the total
// the sum of quantity x price over the stored lines, to four decimals, a
// half to the even neighbour.  Nothing changes when the costs or the total
// are not above 0.  In one transaction; refused without the change level
// (3) of dozPriemProd, for a posted purchase, and when a line is dated in a
// locked month.
Result spreadPurchaseCosts(const QSqlDatabase& db, const RightsRow& rights, const PurchaseHead& head);

}  // namespace dx::hospitality
