#pragma once
// The price of one line of an outlet purchase, from the values typed into
// its boxes: the line discount, the VAT taken out of a price that holds it
// or added on top of a net one, a supplier outside the VAT system, and an
// import price in a currency converted at the customs-office rate.  One
// pure function; every amount is Money, every step rounded as the window
// rounds it (four decimals, a half to the even neighbour).
//
//   LineInput in{.cena = typed, .rabat = Percent::fromDouble(d), .stapka = Percent::whole(18), .kolicina = q};
//   ResultOf<LinePrice> p = priceLine(in);    // refused: price 0
//   // p.value.cena -> matFaktCena, .ddv -> matDanok, .devCena -> matDevCena
#include <QString>

#include "common/core/money.h"
#include "common/core/result.h"

namespace dx::hospitality {

struct LineInput {
  Money cena;               // the typed price P (in the currency for an import)
  Percent rabat;            // the line discount D in per cent
  Percent stapka;           // the article's VAT rate r
  double kolicina = 0;      // the quantity Q
  bool cenaSoDdv = true;    // "fakturnata cena e so vklu~en ddv": P holds the VAT
  bool obvrznikDdv = true;  // "dobavuva~ot e obvrznik za ddv": the supplier charges VAT
  bool uvoz = false;        // document kind 2: P is in the currency
  double kurs = 0;          // the customs-office rate of an import
};

struct LinePrice {
  Money netoCena;  // P less the discount
  Money cena;      // the purchase price per unit without VAT, in denars (matFaktCena)
  Money ddv;       // the VAT per unit (matDanok)
  Money devCena;   // the price per unit in the currency of an import (matDevCena), else 0
  Money iznos;     // price x quantity, as the amount box shows it (two decimals)
};

inline constexpr const char* kMsgNoQuantity = "Molam vnesete kolicina";
inline constexpr const char* kTitleNoQuantity = "Pogresna kolicina !!!";
inline constexpr const char* kMsgNoPrice = "Molam vnesete CENA OD VLEZNATA FAKTURA!!!";

// The quantity the price box accepts: 0.01 and above (M13 otherwise).
bool quantityAccepted(double kolicina);
Result checkQuantity(double kolicina);

// The line's price; refused when the typed price is 0 (kMsgNoPrice).
ResultOf<LinePrice> priceLine(const LineInput& in);

}  // namespace dx::hospitality
