#pragma once
// The payment orders of a saved payment: PP-30 pays the net to the
// taxpayer's account at the taxpayer's bank, PP-50 pays the personal tax to
// the treasury.  Each rewrites the report-parameter row (Naslov) with the
// order's data; the amounts are whole denars, a half going up.
//
// The PP-50 payment account is the first three and the last five characters
// of the kind's account with the taxpayer's municipality between them; the
// reference is the month (two digits), the year (two), "-1-", the net in
// whole denars and "-00" ("0313-1-12346-00").
#include <QDate>
#include <QString>

#include "common/core/money.h"
#include "common/core/report/naslov.h"

namespace dx::othertax {

inline constexpr const char* kTreasuryAccount = "100-0000000630-95";

// What the payment entry shows of a saved payment.
struct OrderBoxes {
  Money net;            // txtIznos
  Money tax;            // txtPersVK
  QDate date;           // txtDatum
  QString purpose;      // txtOpis
  QString taxpayer;     // lblObvrznik
  QString account;      // txtTekovna
  QString municipality; // txtOpstina
  QString code30;       // txtSifra30
  QString account50;    // txtUplatna
  QString revenue;      // txtPrihodna
};

// The reference of a PP-50 order.
QString pp50Reference(const QDate& date, Money net);

// Blank codes become zeros, in the boxes too: the PP-30 code "0", the
// PP-50 account ten zeros and the revenue code seven.
void fillBlankCodes30(OrderBoxes& b);
void fillBlankCodes50(OrderBoxes& b);

// The Naslov columns of each order (firma apart); the bank's name is " "
// when the bank is not known.
report::Params pp30Params(const OrderBoxes& b, const QString& bankName);
report::Params pp50Params(const OrderBoxes& b);

}  // namespace dx::othertax
