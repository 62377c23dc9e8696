#pragma once
// The rules every writer and reader of the storekeeper's document lines
// (dMagac) shares: the direction of a document kind, the stock of an article
// in a store on a date, and the layout of the shop (or carrier) and vehicle
// in magZabeleska.
//
//   ResultOf<double> z = warehouse::stockOn(db, "A1", 1, datum);   // every row up to datum counts
//   QString zab = warehouse::packRemark("ABC", "SK-1234-AB");       // "ABC" + 32 blanks + "SK-1234-AB"
//   warehouse::Remark r = warehouse::unpackRemark(zab);             // shop: first 35, vehicle: last 15
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "common/core/result.h"

namespace dx::warehouse {

// How a document kind moves goods: below 40 in, 40 to 79 out, 80 and above
// no quantity.
enum class Direction { In, Out, None };
Direction directionOf(int vidDok);
// A kind that takes goods out of the store (its lines pass the stock test).
inline bool isOutgoing(int vidDok) { return directionOf(vidDok) == Direction::Out; }

// The quantity of an article in a store on a date: the lines of kinds below
// 80 dated on or before it, in-kinds added and out-kinds taken away, every
// document counted (the one being entered and the very line being changed
// included), rounded to four decimals.
ResultOf<double> stockOn(const QSqlDatabase& db, const QString& artikal, int magacin, const QDate& datum);

// The shop (or carrier) and the vehicle of an issue in magZabeleska: the
// shop padded or cut to 35 characters, then the vehicle cut to 15.
inline constexpr int kShopWidth = 35;
inline constexpr int kVehicleWidth = 15;
QString packRemark(const QString& shop, const QString& vehicle);
// Read back as stored: the first 35 characters and the last 15, so that a
// shorter vehicle comes back with the end of the shop part before it.
struct Remark {
  QString shop, vehicle;
};
Remark unpackRemark(const QString& stored);

}  // namespace dx::warehouse
