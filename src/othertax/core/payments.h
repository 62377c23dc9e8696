#pragma once
// The payments to taxpayers (pdIsplata): one row per description, taxpayer
// and date.  A payment is only added here; the review of the payments
// deletes them.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "othertax/core/tax.h"

namespace dx::othertax {

inline constexpr const char* kDuplicateMessage = "Toj vid na Isplata, za toj Vraboten, na toj Datum e veke vnesen";
inline constexpr const char* kDuplicateTitle = "VEKE VNESENA ISPLATA";
inline constexpr const char* kDateMessage = "Molam vnesete DATUM";

enum class PaymentRefusal { None = 0, Rights, Duplicate, Date, Calculation };

struct Payment {
  QString zaSto;      // description code
  QString obvrznik;   // taxpayer key
  QDate datum;
  int vid = 0;        // income kind
  QString dokument;
  QString opis;       // purpose of the transfer
  StoredAmounts amounts;
};

// The date the date box completes to (mode 1 of the session's date
// completion); an invalid date when it completes to none.
QDate completedPaymentDate(const QString& typed);

// A payment of the description to the taxpayer on the date is stored
// already.
ResultOf<bool> paymentExists(const QSqlDatabase& db, const QString& zaSto, const QString& obvrznik,
                             const QDate& datum);

// Adds the payment in one transaction: refused without level 2 of the
// payroll rights, for an invalid date, and when the same description,
// taxpayer and date is stored already (tested again at the save).
Result savePayment(const QSqlDatabase& db, const RightsRow& rights, const Payment& p);

}  // namespace dx::othertax
