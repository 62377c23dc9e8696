#include "hospitality/core/purchase_line.h"

namespace dx::hospitality {

bool quantityAccepted(double kolicina) { return roundTenThousandth(kolicina) >= 0.01; }

Result checkQuantity(double kolicina) {
  if (quantityAccepted(kolicina)) return Result::ok();
  return Result::refused(kMsgNoQuantity, "txtKolicina").shownAs(MsgIcon::Information, kTitleNoQuantity);
}

ResultOf<LinePrice> priceLine(const LineInput& in) {
  if (in.cena.isZero()) return Result::refused(kMsgNoPrice, "txtKolicina").shownAs(MsgIcon::Question);
  LinePrice p;
  // The discount.
  // P x (100 - D) / 100, rounded once.
  p.netoCena = in.cena.timesPercent(Percent::fromRaw(Percent::whole(100).raw() - in.rabat.raw()));
  Money cena = p.netoCena;
  Money ddv;
  // The VAT: taken out of a price that holds it, or added on top.
  if (in.cenaSoDdv) {
    ddv = p.netoCena.percentWithin(in.stapka);
    cena = p.netoCena - ddv;
  } else {
    ddv = cena.timesPercent(in.stapka);
  }
  // A supplier outside VAT: the VAT a price holds stays in the price.
  if (!in.obvrznikDdv) {
    if (in.cenaSoDdv) cena += ddv;
    ddv = Money();
  }
  // An import: the price in the currency, converted at the rate.
  if (in.uvoz) {
    p.devCena = cena;
    cena = cena.times(in.kurs);
  }
  p.cena = cena;
  p.ddv = ddv;
  p.iznos = cena.times(in.kolicina).asPrinted();
  return ResultOf<LinePrice>::okWith(p);
}

}  // namespace dx::hospitality
