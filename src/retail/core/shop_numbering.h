#pragma once
// The numbers of shop documents: four digits with leading zeros, "/" and
// the kind (0001/21, 0012/2, 0003/61).  Each kind counts over every store;
// the next number is the highest value among the stored numbers of
// the kind (the value of a number is its leading digits: 0012/21
// is 12) plus one.  The window proposes it; the save checks, inside its
// transaction, that no other station wrote lines under a number opened as
// new, and hands the next free one back when one did (shop_receipt.h).
//
//   ResultOf<QString> n = retail::proposeShopNumber(db, 10, 21);   // "0001/21"
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "common/core/result.h"

namespace dx::retail {

// "0013/21": the value with four digits (more when it is larger), "/" and
// the kind.
QString shopNumber(qint64 value, int kind);
// The number that follows the highest value in use (nullopt: none).
QString nextShopNumber(std::optional<qint64> highest, int kind);
// The proposal for a shop and kind, read as the table stands: the next
// over every store of the kind (a kind's numbers are one sequence across
// the company's stores).
ResultOf<QString> proposeShopNumber(const QSqlDatabase& db, int shop, int kind);

}  // namespace dx::retail
