// The shop postings of the posting window: retail bills and cancelled bills
// of a shop (KniziSmetkiXelu), transfers between a warehouse and a shop
// (KniziPrenosProdavnica) and raw materials taken into a shop at retail
// value (Knizi72).
#include <QSqlQuery>

#include "common/core/db/dialect.h"
#include "posting/core/posting_kinds.h"

namespace dx::posting {

namespace {

Money shopProduct(Money price, double kolicina) { return price.times(kolicina); }

// The purchase price of a retail bill's line: the matFaktCena of the latest
// incoming line (kind below 40) of the article in the store; half the retail
// price when there is none or it is 0.
ResultOf<Money> retailPurchasePrice(const QSqlDatabase& db, const DocRow& r) {
  QSqlQuery q(db);
  const Dialect& d = Dialect::of(db);
  if (Result e = run(q,
                     "SELECT matFaktCena FROM dMater WHERE matMagacin = ? AND matVidDok < 40 AND " +
                         d.foldedKey("matArtikal") + " = " + d.foldedKey("?") + " ORDER BY matDatum DESC LIMIT 1",
                     {r.magacin, r.artikal}, kTitleGreskaCitanje);
      !e)
    return e;
  const Money price = q.next() ? Money::fromDb(q.value(0)) : Money();
  if (!price.isZero()) return ResultOf<Money>::okWith(price);
  return ResultOf<Money>::okWith(*r.prodazna.dividedBy(2));
}

}  // namespace

Result KniziSmetkiXelu(Frame& f) {
  Money retail, cost, diff;
  TariffTable vat{};
  for (const DocRow& r : f.rows()) {
    if (r.grupa >= 100 && r.grupa <= 1000) continue;
    // The VAT held in a unit's retail price, to the ten-thousandth.
    const Money net = r.prodazna.times(100).dividedBy(100 + r.procent).value_or(Money());
    const Money vatPerUnit = r.prodazna - net;
    ResultOf<Money> price = retailPurchasePrice(f.db(), r);
    if (!price) return price;
    retail += shopProduct(r.prodazna + r.danok, r.kolicina);
    vat[r.tarifa] += shopProduct(vatPerUnit, r.kolicina);
    cost += shopProduct(price.value, r.kolicina);
    diff += shopProduct(r.prodazna - vatPerUnit - price.value, r.kolicina);
  }
  f.addIfNotZero(Side::Debit, "70100", "Stoki vo sklad", cost);
  for (int t = 1; t <= kMaxTariff; ++t)
    f.addIfNotZero(Side::Debit, wholeTariffAccount("6640", t), "Vkalkuliran DDV", vat[t]);
  LineOpts onDate;
  onDate.dueDate = false;
  f.addIfNotZero(Side::Debit, "66900", "Razlika vo cena", diff, onDate);
  LineOpts unit;
  unit.patnik = f.ctx().PatnikDok;
  f.addIfNotZero(Side::Credit, "66300", "Stoka vo prodavnica", retail, unit);
  f.balance();
  return Result::ok();
}

Result KniziPrenosProdavnica(Frame& f) {
  // Under ProfilZumRak a return from the shop posts as a transfer to it.
  f.setHonoursStorno(!f.ctx().is(kProfilZumRak));
  Money sale, cost, diff;
  TariffTable vat{};
  for (const DocRow& r : f.rows()) {
    sale += shopProduct(r.prodazna + r.danok, r.kolicina);
    cost += shopProduct(r.faktCena, r.kolicina);
    vat[r.tarifa] += shopProduct(r.danok, r.kolicina);
    diff += shopProduct(r.prodazna - r.faktCena, r.kolicina);
  }
  LineOpts unit;
  unit.patnik = f.head().patnik;
  f.addIfNotZero(Side::Debit, "66300", "Stoka vo prodavnica", sale, unit);
  f.addIfNotZero(Side::Credit, "66000", "Stoki vo sklad", cost);
  for (int t = 1; t <= kMaxTariff; ++t)
    f.addIfNotZero(Side::Credit, wholeTariffAccount("6640", t), "Vkalkuliran DDV", vat[t]);
  LineOpts onDate;
  onDate.dueDate = false;
  f.addIfNotZero(Side::Credit, "66900", "Razlika vo cena", diff, onDate);
  f.balance();
  return Result::ok();
}

Result Knizi72(Frame& f) {
  Money sale, cost, diff;
  TariffTable vat{};
  for (const DocRow& r : f.rows()) {
    const Money contained = r.prodazna.times(r.procent).dividedBy(100 + r.procent).value_or(Money());
    sale += shopProduct(r.prodazna, r.kolicina);
    cost += shopProduct(r.faktCena, r.kolicina);
    vat[r.tarifa] += shopProduct(contained, r.kolicina);
    diff += shopProduct(r.prodazna - r.faktCena - contained, r.kolicina);
  }
  if (sale.isZero()) return Result::ok();
  LineOpts org;
  org.dokument = f.ctx().OrgDokument;
  f.addIfNotZero(Side::Debit, "66300", "Surovini vo sklad", sale, org);
  f.addIfNotZero(Side::Credit, "31000", "Surovini vo sklad", cost, org);
  for (int t = 1; t <= 10; ++t) f.addIfNotZero(Side::Credit, lastDigitAccount("6640", t), "DDV od nabavka", vat[t], org);
  f.addIfNotZero(Side::Credit, "66900", "Ralika vo cena", diff, org);
  // Balanced as the other postings of the window, on unit 0.
  f.balance(0);
  return Result::ok();
}

}  // namespace dx::posting
