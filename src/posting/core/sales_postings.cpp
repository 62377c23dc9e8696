// The sales postings of the posting window: goods and export invoices,
// returns and shop-at-warehouse bills (KniziFaktura), the bills of a shop at
// a warehouse under ProfilZumRak (KniziSmetki) and consignment sales under
// ProfilPraxo (KniziFakturaPraxo).
#include "posting/core/posting_kinds.h"
#include "posting/core/posting_texts.h"

namespace dx::posting {

namespace {

const QString kTxtPrihodi = QStringLiteral("Prihodi od proda`ba");
const QString kTxtDdvObvrska = QStringLiteral("DDV obvrska");
const QString kTxtStokiVoSklad = QStringLiteral("Stoki vo sklad");
const QString kTxtStokiVoProdavnica = QStringLiteral("Stoki vo prodavnica");
const QString kTxtVkalkiliran = QStringLiteral("Vkalkiliran DDV");
const QString kTxtRazlikaVoCena = QStringLiteral("Razlika vo cena");

Money salesProduct(Money price, double kolicina) { return price.times(kolicina); }

// The customer of a sale: refused (named) when the partner has no row.
ResultOf<PartnerRow> salesCustomer(Frame& f) {
  ResultOf<std::optional<PartnerRow>> p = f.partner();
  if (!p) return Result(p);
  if (!p.value)
    return Result::refused(QString(kNoteNoPartner).arg(f.ctx().BrojDok).arg(f.ctx().PartnerDok))
        .because(DocRefusal::NoPartner);
  return ResultOf<PartnerRow>::okWith(*p.value);
}

Result salesStoreOutside(const PostingContext& ctx, int store) {
  return Result::refused(QString(kNoteStore).arg(ctx.BrojDok).arg(store)).because(DocRefusal::Store);
}

// Account and text of the stock line of index i (the cost-of-goods rule C3).
struct StockAccount {
  QString konto;
  QString opis;
};

StockAccount salesStockAccount(const PostingContext& ctx, int i, int m, bool s9Positive, int firstStore) {
  StockAccount a;
  switch (m) {
    case 1: a = {"31000", "Surovini vo sklad"}; break;
    case 2: a = {"60000", "Surovini vo sklad"}; break;
    case 3: a = {"66000", "Stoki vo sklad"}; break;
    case 4: a = {"35100", "Siten inventar"}; break;
    case 6: a = {"63000", "Proizvodstvo"}; break;
    default: a = {"66000", "Stoki vo sklad"}; break;
  }
  if (m == 1 && ctx.is(kProfilJovtRek)) {
    if (i == 6) a.konto = "31001";
    if (i == 7) a.konto = "31002";
  }
  if (s9Positive && i == 5) a = {"63000", "Proizvodstvo"};
  if (ctx.StokaPoGrupa) {
    if (i != 29 && m > 1) a.konto = "63000";
    if (m == 4 || i == 29) a.konto = "66000";
  }
  if (ctx.is(kProfilVyxTarn)) {
    if (m == 3) a.konto = "63000";
    if (m == 4) a.konto = "66000";
  }
  if (ctx.is(kProfilZumRak)) a.konto = firstStore == 3 ? "31000" : "66000";
  if (ctx.is(kProfilPelmora)) {
    if (i == 1) a = {"31000", "Surovini na sklad"};
    if (i == 3) a = {"63000", "Proizvodstvo"};
    if (i > 3) a = {"66000", "Stoki na sklad"};
  }
  if (ctx.is(kProfilPraxo)) {
    if (m == 1) a.konto = "31000";
    if (m == 2) a.konto = "31001";
    if (m == 3) a.konto = "31002";
  }
  return a;
}

// The account of the cost of goods (rule C2).
QString salesCostAccount(const PostingContext& ctx, int m) {
  if (ctx.is(kProfilPraxo)) return m == 2 ? "70101" : m == 3 ? "70102" : "70100";
  if (ctx.StokaPoGrupa && (m == 3 || m == 6)) return "70000";
  return "70100";
}

}  // namespace

Result KniziFaktura(Frame& f) {
  PostingContext& ctx = f.ctx();
  const bool pelmora = ctx.is(kProfilPelmora);
  const bool ordinary = !pelmora && !ctx.StokaPoGrupa;
  const int m = ctx.magacin;
  const int kind = ctx.vidDok;
  const bool shop = kind == 47 || kind == 48;

  Money saleTotal, devTotal, margin, cost, cost2;
  TariffTable revenue{}, revenueOther{}, vat{}, stock{};
  for (const DocRow& r : f.rows()) {
    const int t = static_cast<int>(r.tarifa);
    // The invoice's amounts as it prints them: its total, revenue and VAT
    // are the sums of the printed line amounts.
    const Money rev = salesProduct(r.prodazna, r.kolicina).asPrinted();
    const Money lineVat = salesProduct(r.danok, r.kolicina).asPrinted();
    saleTotal += rev + lineVat;
    if (pelmora && r.magacin != 3)
      revenueOther[t] += rev;
    else
      revenue[t] += rev;
    vat[t] += lineVat;
    if (ordinary) devTotal += salesProduct(r.devCena, r.kolicina);
    margin += salesProduct(r.prodazna - r.faktCena, r.kolicina);
    const Money c = salesProduct(r.faktCena, r.kolicina);
    std::optional<int> index;
    if (pelmora) {
      (r.magacin == 3 ? cost2 : cost) += c;
      index = r.magacin;
    } else if (ctx.StokaPoGrupa) {
      cost += c;
      if (r.grupa == 6 || r.grupa == 7)
        index = static_cast<int>(r.grupa);
      else if (r.grupa == 1 || r.grupa > 49)
        index = 29;
      else if (r.grupa >= 2)
        index = m;
    } else {
      // A row of group 1000 carries neither cost nor stock.
      if (r.grupa != 1000) cost += c;
      if (r.grupa == 900)
        index = 9;
      else if (r.grupa != 1000)
        index = m;
    }
    if (index) {
      if (*index < 0 || *index > kMaxTariff) return salesStoreOutside(ctx, *index);
      stock[*index] += c;
    }
  }
  if (!ctx.SamoTrosok) {
    if (Result r = checkTariffsReachLines(ctx.BrojDok, revenue, vat); !r) return r;
    if (Result r = checkTariffsReachLines(ctx.BrojDok, revenueOther, TariffTable{}); !r) return r;
  }

  if (!ctx.SamoTrosok) {
    if (!saleTotal.isZero()) {
      ResultOf<PartnerRow> customer = salesCustomer(f);
      if (!customer) return customer;
      LineOpts a;
      a.partner = shop ? 1 : customer.value.rabat2 > 0 ? customer.value.rabat2 : ctx.PartnerDok;
      a.patnik = ctx.PatnikDok;
      a.devDolzi = devTotal;
      const QString konto = kind == 43 ? "12100" : shop ? "10201" : "12000";
      saleTotal = f.add(Side::Debit, konto, customer.value.ime, saleTotal, a);
    }
    for (int t = 1; t <= 10; ++t) {
      const QString konto = kind == 43 ? QStringLiteral("74200") : lastDigitAccount(pelmora ? "7420" : "7400", t);
      revenue[t] = f.addIfNotZero(Side::Credit, konto, kTxtPrihodi, revenue[t]);
    }
    if (pelmora)
      for (int t = 1; t <= 10; ++t) {
        const QString konto = kind == 43 ? QStringLiteral("74200") : lastDigitAccount("7400", t);
        revenueOther[t] = f.addIfNotZero(Side::Credit, konto, kTxtPrihodi, revenueOther[t]);
      }
    for (int t = 1; t <= 10; ++t) vat[t] = f.addIfNotZero(Side::Credit, lastDigitAccount("2300", t), kTxtDdvObvrska, vat[t]);
  } else {
    // Only the cost side, under the journal kind of the cost postings.
    ctx.VidNalog = QStringLiteral("FM");
  }

  f.addIfNotZero(Side::Debit, salesCostAccount(ctx, m), kTxtStokiVoSklad, cost);
  if (pelmora) f.addIfNotZero(Side::Debit, "70000", kTxtStokiVoSklad, cost2);
  const bool s9Positive = stock[9] > Money();
  const int firstStore = f.head().magacin;
  for (int i = 1; i <= kMaxTariff; ++i) {
    if (stock[i].isZero()) continue;
    const StockAccount a = salesStockAccount(ctx, i, m, s9Positive, firstStore);
    f.add(Side::Credit, a.konto, a.opis, stock[i]);
  }

  if (shop && !saleTotal.isZero()) {
    // Under SamoTrosok the sale total was never rounded: these two lines
    // carry it as it stands.
    LineOpts asIs;
    asIs.round = false;
    f.add(Side::Credit, "10201", kTxtPrihodi, saleTotal, asIs);
    f.add(Side::Debit, kind == 48 ? "10096" : "10095", kTxtPrihodi, saleTotal, asIs);
    LineOpts onDate;
    onDate.dueDate = false;
    f.add(Side::Debit, "66300", kTxtStokiVoProdavnica, saleTotal, onDate);
    f.add(Side::Credit, "66300", kTxtStokiVoProdavnica, saleTotal, onDate);
    for (int t = 1; t <= 10; ++t) {
      if (vat[t].isZero()) continue;
      f.add(Side::Debit, wholeTariffAccount("6640", t), kTxtVkalkiliran, vat[t], onDate);
      f.add(Side::Credit, wholeTariffAccount("6640", t), kTxtVkalkiliran, vat[t], onDate);
    }
    if (!margin.isZero()) {
      f.add(Side::Debit, "66900", kTxtRazlikaVoCena, margin, onDate);
      f.add(Side::Credit, "66900", kTxtRazlikaVoCena, margin, onDate);
    }
  }
  f.balance();
  return Result::ok();
}

Result KniziSmetki(Frame& f) {
  PostingContext& ctx = f.ctx();
  Money g, c, margin;
  TariffTable revenue{}, vat{};
  for (const DocRow& r : f.rows()) {
    const int t = static_cast<int>(r.tarifa);
    g += salesProduct(r.prodazna + r.danok, r.kolicina);
    revenue[t] += salesProduct(r.prodazna, r.kolicina);
    vat[t] += salesProduct(r.danok, r.kolicina);
    c += salesProduct(r.faktCena, r.kolicina);
    margin += salesProduct(r.prodazna - r.faktCena, r.kolicina);
  }
  if (Result r = checkTariffsReachLines(ctx.BrojDok, revenue, vat); !r) return r;

  LineOpts unit;
  unit.patnik = ctx.PatnikDok;
  g = f.addIfNotZero(Side::Debit, "10201", "dneven promet", g, unit);
  for (int t = 1; t <= 10; ++t) f.addIfNotZero(Side::Credit, lastDigitAccount("7400", t), kTxtPrihodi, revenue[t]);
  for (int t = 1; t <= 10; ++t)
    vat[t] = f.addIfNotZero(Side::Credit, lastDigitAccount("2300", t), kTxtDdvObvrska, vat[t]);
  const bool taken = !g.isZero();
  if (taken) {
    f.add(Side::Debit, "10095", "preodna smetka", g, unit);
    f.add(Side::Credit, "10201", "dneven promet", g, unit);
  }
  f.addIfNotZero(Side::Debit, "70100", kTxtStokiVoSklad, c);
  if (taken) {
    LineOpts onDate;
    onDate.dueDate = false;
    for (int t = 1; t <= 10; ++t)
      if (!vat[t].isZero()) f.add(Side::Debit, wholeTariffAccount("6640", t), kTxtVkalkiliran, vat[t], onDate);
    f.addIfNotZero(Side::Debit, "66900", kTxtRazlikaVoCena, margin, onDate);
    f.add(Side::Credit, "66300", kTxtStokiVoProdavnica, g, onDate);
  }
  f.balance(0);
  return Result::ok();
}

Result KniziFakturaPraxo(Frame& f) {
  PostingContext& ctx = f.ctx();
  Money total;
  TariffTable revenue{}, vat{};
  for (const DocRow& r : f.rows()) {
    const int t = static_cast<int>(r.tarifa);
    total += salesProduct(r.prodazna + r.danok, r.kolicina);
    revenue[t] += salesProduct(r.prodazna, r.kolicina);
    vat[t] += salesProduct(r.danok, r.kolicina);
  }
  if (Result r = checkTariffsReachLines(ctx.BrojDok, revenue, vat); !r) return r;
  if (!total.isZero()) {
    ResultOf<PartnerRow> customer = salesCustomer(f);
    if (!customer) return customer;
    LineOpts a;
    a.partner = customer.value.rabat2 > 0 ? customer.value.rabat2 : ctx.PartnerDok;
    a.patnik = ctx.PatnikDok;
    f.add(Side::Debit, "12000", customer.value.ime, total, a);
  }
  for (int t = 1; t <= 10; ++t) f.addIfNotZero(Side::Credit, lastDigitAccount("7400", t), kTxtPrihodi, revenue[t]);
  for (int t = 1; t <= 10; ++t) f.addIfNotZero(Side::Credit, lastDigitAccount("2300", t), kTxtDdvObvrska, vat[t]);
  f.balance(0);
  return Result::ok();
}

}  // namespace dx::posting
