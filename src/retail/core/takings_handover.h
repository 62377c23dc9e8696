#pragma once
// The hand-over of a shop's daily takings to cash desk 1: per fiscal report,
// shop and tariff of a period one cash receipt (kind 11 goods, 12 services)
// with the takings' VAT rate and one payment (170, 171) of the same amount
// to 10095 (cash) or 10096 (cards).  The receipt's number marks the group as
// handed over; a later run skips it.
//
//   HandoverRequest r{10, 95, od, doDatum, true, companyCode};
//   ResultOf<HandoverOutcome> o = handOverTakings(db, rights, r);
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/money.h"
#include "common/core/progress.h"
#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::retail {

// One takings row as the hand-over reads it.
struct TakingsRow {
  QString broj;  // the report's number as stored
  QDate datum;
  int magacin = 0;
  qint64 tarifa = 0;
  Money iznos;
};

// A report of one shop and one tariff: the earliest date of its rows and
// the sum of their amounts.
struct TakingsGroup {
  QString broj;
  int magacin = 0;
  qint64 tarifa = 0;
  QDate datum;
  Money iznos;
  bool operator==(const TakingsGroup&) const = default;
};

// The groups of rows read in the order number, tariff, shop, date: a row
// whose number, shop or tariff differs from the last group's opens a new
// one.  As many groups as the rows make.
std::vector<TakingsGroup> groupTakings(const std::vector<TakingsRow>& rows);

// The receipt's number: kind, "-", the shop's last two digits, "-", the
// report's number trimmed, "/", the tariff; padded with blanks to 20 and cut
// at 20 ("95-10-245/1" and nine blanks).
inline constexpr int kCashNumberWidth = 20;
QString receiptNumber(int vid, int magacin, const QString& broj, qint64 tarifa);
// The payment's number: the receipt's without its blanks, "/KI", cut at 20.
QString paymentNumber(const QString& receipt);
// The cash journal of a date: 4 x (month - 1) + its week of the month (days
// 1-7, 8-14, 15-21, 22 to the end), 1 to 48.
int cashJournalOf(const QDate& d);
// The VAT rate a receipt carries: 18 for tariff 1, 5 for tariff 2, else 1.
int receiptVatRate(qint64 tarifa);
// The description of both rows: the company code, cut at 40 characters.
QString handoverDescription(const QString& companyCode);

inline constexpr int kHandoverDesk = 1;
inline constexpr const char* kHandoverBasis = "Dneven pazar";

struct HandoverRequest {
  int magacin = 0;
  int vid = 0;          // 95 or 96
  QDate od, doDatum;    // the period of the last listing; invalid before one
  bool goods = true;    // "stoki": 11 and 170; "uslugi": 12 and 171
  QString companyCode;  // the company database's name
};

// A group left out although its takings differ from what the desk holds.
struct ChangedGroup {
  QString receipt;  // its receipt's number, trimmed
  Money inDesk;     // the receipt's amount in the desk (0: only the payment is there)
  Money takings;    // the group's takings now
};

struct HandoverOutcome {
  int written = 0;  // groups written (two rows each)
  int skipped = 0;  // groups handed over before
  std::vector<ChangedGroup> changed;
};

inline constexpr const char* kMsgChooseKind = "Molam odberete VID na dokument: 95 ili 96";
inline constexpr const char* kMsgListFirst =
    "Prvo prikazete gi dokumentite so \"prikaz\": periodot za blagajnata se zema od posledniot prikaz.";
inline constexpr const char* kMsgNoShop = "Molam vnesete prodavnica.";
inline constexpr const char* kMsgNoCashRight = "Nemate dozvola za vnes vo Blagajnata !!!";
inline constexpr const char* kMsgDone = "Zavrsi";
// Before the list of the changed groups, each on its own line as
// kLineChanged (%1 the receipt, %2 the desk's amount, %3 the takings).
inline constexpr const char* kMsgChangedHead =
    "Ovie dnevni izvestai se veke vo blagajnata, a nivniot pazar e promenet (ne se prefrleni povtorno):";
inline constexpr const char* kLineChanged = "%1: vo blagajna %2, dneven pazar %3";
QString changedMessage(const std::vector<ChangedGroup>& changed);

// Hands the period's takings of the shop and kind over in one transaction:
// each group whose receipt number is not in desk 1 gets its receipt and its
// payment; the others are counted, and named when their amount differs.
// Refused, nothing written: without the review's view level and the cash
// desk's entry level, for a kind other than 95 and 96, before a listing,
// without a shop, when a group to write lies in a locked month, and when a
// group is to be written while the shop is no business object, the account
// (10095, 10096) not in the chart or the shop no business unit (the desk's
// journal is posted under it).
inline constexpr const char* kStepHandover = "Prenos na dnevnite izvestai vo blagajna";
// `progress` learns of each report; stopped, the desk stays as it was
// (stoppedNothingWritten()).
ResultOf<HandoverOutcome> handOverTakings(const QSqlDatabase& db, const RightsRow& rights, const HandoverRequest& r,
                                          Progress& progress = noProgress());

}  // namespace dx::retail
