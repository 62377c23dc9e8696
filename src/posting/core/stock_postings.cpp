// The postings of receipts, stock movements and production.
#include "posting/core/stock_postings.h"

#include <array>

#include "posting/core/posting_kinds.h"
#include "posting/core/posting_texts.h"

namespace dx::posting {

namespace {

constexpr int kSlots = 10;  // amount tables of slots 1 to 10 (0 unused)
using SlotTable = std::array<Money, kSlots + 1>;

// A store's stock accounts, a column per rule: the profiles without their
// own column, stock by group (slot 1, 6, 7), ProfilVyxTarn, ProfilPelmora,
// ProfilZumRak, ProfilPraxo.  An empty text: the store has no account there.
struct StoreAccounts {
  int store;
  const char* other;
  std::array<const char*, 3> group;  // slot 1, slot 6, slot 7
  const char* vyxTarn;
  const char* pelmora;
  const char* zumRak;
  const char* praxo;
};

const char* bySlot(const std::array<const char*, 3>& group, int slot) {
  return slot == 6 ? group[1] : slot == 7 ? group[2] : group[0];
}

const StoreAccounts* findStore(const StoreAccounts* table, std::size_t n, int store) {
  for (std::size_t i = 0; i < n; ++i)
    if (table[i].store == store) return &table[i];
  return nullptr;
}

std::optional<QString> account(const char* a) {
  if (!a || !*a) return std::nullopt;
  return QString::fromLatin1(a);
}

// Goods receipts, by the listed store (and own use, by the document's).
constexpr StoreAccounts kPriem[] = {
    // store, other, by group, VyxTarn, Pelmora, ZumRak, (Praxo: as other)
    {1, "31000", {"31000", "31001", "31002"}, "31000", "31000", "66000", ""},
    {2, "60000", {"60000", "60000", "60000"}, "60000", "60000", "66000", ""},
    {3, "66000", {"63000", "63000", "63000"}, "63000", "63000", "31000", ""},
    {4, "35100", {"66000", "66000", "66000"}, "66000", "66000", "66000", ""},
    {5, "35100", {"31004", "31004", "31004"}, "31004", "35100", "66000", ""},
    {6, "66000", {"63000", "63000", "63000"}, "63000", "66000", "66000", ""},
};
constexpr StoreAccounts kPriemOther = {0, "66000", {"66000", "66000", "66000"}, "66000", "66000", "66000", ""};

// Own use, by the document's store: the stores' accounts of the goods
// receipts, with no account for a store outside them but under ProfilZumRak.
constexpr StoreAccounts kOwnUseOther = {0, "", {"", "", ""}, "", "", "66000", ""};

// Transfers between warehouses: the receiving and the giving warehouse.
constexpr StoreAccounts kTransfer[] = {
    // store, other, by group, VyxTarn, (Pelmora: never posted), ZumRak, Praxo
    {1, "31000", {"31000", "31001", "31002"}, "31000", "", "66000", "31000"},
    {2, "60000", {"60000", "60000", "60000"}, "60000", "", "66000", "31001"},
    {3, "66000", {"63000", "63000", "63000"}, "63000", "", "31000", "31002"},
    {4, "35100", {"66000", "66000", "66000"}, "66000", "", "66000", "35100"},
    {5, "35100", {"31004", "31004", "31004"}, "31004", "", "66000", "35100"},
    {6, "66000", {"63000", "63000", "63000"}, "63000", "", "66000", "66000"},
};
constexpr StoreAccounts kTransferOther = {0, "", {"", "", ""}, "", "", "66000", ""};

// The account of a store's row under the profile: a profile's own column
// first, then stock by group, then the rest.
std::optional<QString> pick(const StoreAccounts& row, const PostingContext& ctx, int slot, bool pelmoraColumn,
                            bool praxoColumn) {
  if (ctx.is(kProfilZumRak)) return account(row.zumRak);
  if (ctx.is(kProfilVyxTarn)) return account(row.vyxTarn);
  if (pelmoraColumn && ctx.is(kProfilPelmora)) return account(row.pelmora);
  if (praxoColumn && ctx.is(kProfilPraxo)) return account(row.praxo);
  if (ctx.StokaPoGrupa) return account(bySlot(row.group, slot));
  return account(row.other);
}

std::optional<QString> storeAccount(const StoreAccounts* table, std::size_t n, const StoreAccounts& other,
                                    const PostingContext& ctx, int store, int slot, bool pelmoraColumn,
                                    bool praxoColumn) {
  const StoreAccounts* row = findStore(table, n, store);
  return pick(row ? *row : other, ctx, slot, pelmoraColumn, praxoColumn);
}

Result noStoreAccount(const Frame& f, int store) {
  return Result::refused(QString(kNoteStoreAccount).arg(f.ctx().BrojDok).arg(store)).because(DocRefusal::Store);
}

Result noPartner(const Frame& f) {
  return Result::refused(QString(kNoteNoPartner).arg(f.ctx().BrojDok).arg(f.ctx().PartnerDok))
      .because(DocRefusal::NoPartner);
}

// The supplier's name, or a refusal when the partner has no row.
ResultOf<QString> supplierName(Frame& f) {
  ResultOf<std::optional<PartnerRow>> p = f.partner();
  if (!p) return Result(p);
  if (!p.value) return noPartner(f);
  return ResultOf<QString>::okWith(p.value->ime);
}

Money product(Money price, double kolicina) { return price.times(kolicina); }

// The document's value at purchase cost, q x matFaktCena.
Money purchaseTotal(const Frame& f) {
  Money total;
  for (const DocRow& r : f.rows()) total += product(r.faktCena, r.kolicina);
  return total;
}

// The lines of the movements carry the document number and its date as due
// date, partner 1, unit `patnik`.
LineOpts movement(qint64 patnik) {
  LineOpts o;
  o.patnik = patnik;
  o.dueDate = false;
  return o;
}

// Stock movements keep the document's store as the unit of their head.
void storeAsUnit(Frame& f) { f.ctx().PatnikDok = f.head().magacin; }

}  // namespace

int stockSlot(const DocRow& r, bool stokaPoGrupa) {
  return stokaPoGrupa && (r.grupa == 6 || r.grupa == 7) ? static_cast<int>(r.grupa) : 1;
}

std::optional<QString> priemStockAccount(const Frame& f, int slot) {
  const PostingContext& ctx = f.ctx();
  const int store = ctx.is(kProfilZumRak) ? ctx.MagacinDok : ctx.magacin;
  // Under ProfilJovtRek stock goes by group in store 1 only; the other
  // group profile (ProfilVyxTarn) keeps 31000.
  return storeAccount(kPriem, std::size(kPriem), kPriemOther, ctx, store, slot, true, false);
}

void addVatBaseMemo(Frame& f, int tariff, Money roundedVat, const QString& dokument) {
  const int stapka = tariff == 2 ? 5 : 18;
  const Money base = roundedVat.times(100).dividedBy(stapka).value_or(Money());
  LineOpts o;
  o.dokument = dokument;
  o.dueDate = false;
  if (tariff == 2) {
    f.add(Side::Debit, "99005", "Osnovica za DDV pro nabavka 5%", base, o);
    f.add(Side::Credit, "99505", "Osnovica za DDV pro nabavaka 5%", base, o);
  } else {
    f.add(Side::Debit, "99018", "Osnovica za DDV pri nabavka 18%", base, o);
    f.add(Side::Credit, "99518", "Osnovica za ddv pri nabavna 18%", base, o);
  }
}

// ---- goods receipts -----------------------------------------------------------------

Result kniziPriemBy(Frame& f, const PriemRules& rules) {
  Money total;
  SlotTable stock{};
  std::array<Money, 11> vat{};
  for (const DocRow& r : f.rows()) {
    total += product(r.faktCena + r.danok, r.kolicina);
    vat[r.tarifa] += product(r.danok, r.kolicina);
    stock[rules.groupSlots ? stockSlot(r, f.ctx().StokaPoGrupa) : 1] += product(r.faktCena, r.kolicina);
  }
  // Every account before the first line: a refusal writes nothing.
  std::array<QString, kSlots + 1> accounts;
  for (int s = 1; s <= kSlots; ++s) {
    if (stock[s].isZero()) continue;
    const std::optional<QString> a = rules.stockAccount(f, s);
    if (!a) return noStoreAccount(f, f.ctx().magacin);
    accounts[s] = *a;
  }
  const QString org = f.ctx().OrgDokument;
  LineOpts onOrg;
  onOrg.dokument = org;
  if (!total.isZero()) {
    ResultOf<QString> name = supplierName(f);
    if (!name) return Result(name);
    LineOpts supplier = onOrg;
    supplier.partner = f.ctx().PartnerDok;
    f.add(Side::Credit, "22000", name.value, total, supplier);
  }
  for (int s = 1; s <= kSlots; ++s) f.addIfNotZero(Side::Debit, accounts[s], "Stoka vo sklad", stock[s], onOrg);
  for (int t = 1; t <= 10; ++t) {
    if (vat[t].isZero()) continue;
    const Money rounded = f.add(Side::Debit, lastDigitAccount("1300", t), "DDV od nabavka", vat[t], onOrg);
    addVatBaseMemo(f, t, rounded, org);
  }
  return Result::ok();
}

Result KniziPriem(Frame& f) {
  PriemRules rules;
  rules.stockAccount = &priemStockAccount;
  return kniziPriemBy(f, rules);
}

// ---- shop receipts at retail prices ---------------------------------------------------

namespace {

// The sums of one class of a shop receipt.
struct ShopClass {
  Money retail, supplier, purchase, diff;
  std::array<Money, 11> retailVat{}, inputVat{};
};

void addInputVat(Frame& f, const ShopClass& c, const QString& org) {
  LineOpts o;
  o.dokument = org;
  for (int t = 1; t <= 10; ++t) {
    if (c.inputVat[t].isZero()) continue;
    const Money rounded = f.add(Side::Debit, lastDigitAccount("1300", t), "DDV od nabavka", c.inputVat[t], o);
    addVatBaseMemo(f, t, rounded, org);
  }
}

}  // namespace

Result KniziPLT(Frame& f) {
  ShopClass retail, raw;
  for (const DocRow& r : f.rows()) {
    ShopClass& c = r.grupa > 1000 ? raw : retail;
    const double q = r.kolicina;
    const Percent p = Percent::fromDouble(r.procent);
    c.retail += product(r.prodazna, q);
    // q x the VAT the retail price holds, and q x (the retail price without
    // that VAT less the cost), each exact and rounded once.
    c.retailVat[r.tarifa] += r.prodazna.percentWithin(p, q);
    c.supplier += product(r.faktCena + r.danok, q);
    c.inputVat[r.tarifa] += product(r.danok, q);
    c.purchase += product(r.faktCena, q);
    c.diff += r.prodazna.marginOver(r.faktCena, p, q);
  }
  if (!retail.supplier.isZero() || !raw.supplier.isZero()) {
    ResultOf<QString> name = supplierName(f);
    if (!name) return Result(name);
    const QString org = f.ctx().OrgDokument;
    LineOpts o;
    o.dokument = org;
    LineOpts supplier = o;
    supplier.partner = f.ctx().PartnerDok;
    if (!retail.supplier.isZero()) {
      f.addIfNotZero(Side::Debit, "66300", "Surovini vo sklad", retail.retail, o);
      f.add(Side::Credit, "22000", name.value, retail.supplier, supplier);
      for (int t = 1; t <= 10; ++t)
        f.addIfNotZero(Side::Credit, lastDigitAccount("6640", t), "DDV od nabavka", retail.retailVat[t], o);
      f.addIfNotZero(Side::Credit, "66900", "Ralika vo cena", retail.diff, o);
      addInputVat(f, retail, org);
    }
    if (!raw.supplier.isZero()) {
      f.addIfNotZero(Side::Debit, "31000", "Surovini vo sklad", raw.purchase, o);
      f.add(Side::Credit, "22000", name.value, raw.supplier, supplier);
      addInputVat(f, raw, org);
    }
  }
  return Result::ok();
}

// ---- goods taken to an object or on consignment ----------------------------------------

Result KniziOdnesenoObjekt(Frame& f) {
  storeAsUnit(f);
  const Money total = purchaseTotal(f);
  QString debit = "70100", credit = "31000", text = "Odneseno na Objekt";
  if (f.ctx().is(kProfilPraxo)) {
    text = "Konsignacija";
    if (f.ctx().magacin == 2) debit = "70101", credit = "31001";
    if (f.ctx().magacin == 3) debit = "70102", credit = "31002";
  }
  if (total.isZero()) return Result::ok();
  f.add(Side::Debit, debit, text, total, movement(0));
  f.add(Side::Credit, credit, text, total, movement(0));
  return Result::ok();
}

// ---- own use ------------------------------------------------------------------------

Result KniziSopstveniPotrebi(Frame& f) {
  storeAsUnit(f);
  const PostingContext& ctx = f.ctx();
  const bool withVat = !ctx.is(kProfilZumRak);
  SlotTable value{};
  std::array<Money, 11> vat{};
  for (const DocRow& r : f.rows()) {
    value[stockSlot(r, ctx.StokaPoGrupa)] += product(r.faktCena, r.kolicina);
    if (withVat) vat[r.tarifa] += product(r.danok, r.kolicina);
  }
  const int store = f.head().magacin;
  std::array<QString, kSlots + 1> accounts;
  for (int s = 1; s <= kSlots; ++s) {
    if (value[s].isZero()) continue;
    const std::optional<QString> a = storeAccount(kPriem, std::size(kPriem), kOwnUseOther, ctx, store, s, true, false);
    if (!a) return noStoreAccount(f, store);
    accounts[s] = *a;
  }
  const LineOpts onPartner = movement(ctx.PartnerDok);
  for (int i = 1; i <= kSlots; ++i) {
    if (!value[i].isZero()) {
      f.add(Side::Debit, "70102", "Sopst.Potrebi - Trebuvawa", value[i], onPartner);
      f.add(Side::Credit, accounts[i], "Stoki vo sklad", value[i], movement(store));
    }
    if (vat[i] > Money()) {
      f.add(Side::Debit, "44998", "Sopst.Potrebi - Trebuvawa", vat[i], onPartner);
      f.add(Side::Credit, wholeTariffAccount("2300", i), "DDV tarifa: " + QString::number(i), vat[i], onPartner);
    }
  }
  return Result::ok();
}

// ---- transfers between warehouses -----------------------------------------------------

namespace {

// The stock account of a store on a transfer between warehouses: the
// warehouses' table; where it gives none, a hospitality outlet (20 to 29)
// takes the account its own postings keep its stock on, "3100" and the
// last digit of its code, so that goods moved between a warehouse and an
// outlet leave each store's account equal to its stock.
std::optional<QString> transferAccount(const PostingContext& ctx, int store, int slot) {
  if (auto a = storeAccount(kTransfer, std::size(kTransfer), kTransferOther, ctx, store, slot, false, true)) return a;
  if (store >= 20 && store <= 29) return QStringLiteral("3100") + QString::number(store % 10);
  return std::nullopt;
}

}  // namespace

Result KniziPren(Frame& f) {
  storeAsUnit(f);
  const PostingContext& ctx = f.ctx();
  SlotTable value{};
  for (const DocRow& r : f.rows()) value[stockSlot(r, ctx.StokaPoGrupa)] += product(r.faktCena, r.kolicina);
  const int to = static_cast<int>(ctx.PartnerDok), from = f.head().magacin;
  std::array<std::pair<QString, QString>, kSlots + 1> accounts;
  for (int s = 1; s <= kSlots; ++s) {
    if (value[s].isZero()) continue;
    const auto debit = transferAccount(ctx, to, s);
    if (!debit) return noStoreAccount(f, to);
    const auto credit = transferAccount(ctx, from, s);
    if (!credit) return noStoreAccount(f, from);
    accounts[s] = {*debit, *credit};
  }
  for (int s = 1; s <= kSlots; ++s) {
    if (value[s].isZero()) continue;
    f.add(Side::Debit, accounts[s].first, "Stoki vo sklad", value[s], movement(to));
    f.add(Side::Credit, accounts[s].second, "Stoki vo sklad", value[s], movement(from));
  }
  return Result::ok();
}

// ---- requisitions ----------------------------------------------------------------------

Result KniziTreb(Frame& f) {
  const PostingContext& ctx = f.ctx();
  SlotTable group{}, stock{};
  Money total;
  for (const DocRow& r : f.rows()) {
    if (r.grupa < 1)
      return Result::refused(QString(kNoteGroupBelow1).arg(ctx.BrojDok).arg(r.grupa)).because(DocRefusal::Group);
    const Money v = product(r.faktCena, r.kolicina);
    total += v;
    group[r.grupa <= 3 ? static_cast<int>(r.grupa) : 2] += v;
    stock[stockSlot(r, ctx.StokaPoGrupa)] += v;
  }
  LineOpts unit10;
  unit10.patnik = 10;
  for (int s = 1; s <= kSlots; ++s) {
    f.addIfNotZero(Side::Debit, "40000", "Stoka vo sklad", group[s], unit10);
    // Negative slots are credited too, so that a negative document balances.
    const QString konto = ctx.is(kProfilVyxTarn) || !ctx.StokaPoGrupa ? QString("31000")
                          : s == 6                                   ? QString("31001")
                          : s == 7                                   ? QString("31002")
                                                                     : QString("31000");
    f.addIfNotZero(Side::Credit, konto, "Stoka vo sklad", stock[s]);
  }
  f.addIfNotZero(Side::Debit, "60000", "Stoka vo sklad", total);
  f.addIfNotZero(Side::Credit, "49000", "Stoka vo sklad", total);
  return Result::ok();
}

Result KniziNalog(Frame& f) {
  const PostingContext& ctx = f.ctx();
  const Money total = purchaseTotal(f);
  if (!(total > Money())) return Result::ok();
  QString debit = "70100", credit = "66000";
  if (ctx.magacin == 3) {
    if (ctx.StokaPoGrupa || ctx.is(kProfilPelmora)) debit = "70000", credit = "63000";
    else if (!ctx.is(kProfilZumRak)) credit = "63000";
  } else if (ctx.magacin == 6 && ctx.StokaPoGrupa) {
    debit = "70000";
  }
  f.add(Side::Debit, debit, "Stoka vo sklad", total);
  f.add(Side::Credit, credit, "Stoka vo sklad", total);
  return Result::ok();
}

// ---- finished goods and cutting ---------------------------------------------------------

Result KniziGotoviProizvodi(Frame& f) {
  storeAsUnit(f);
  const PostingContext& ctx = f.ctx();
  const Money total = purchaseTotal(f);
  if (total.isZero()) return Result::ok();
  const int store = f.head().magacin;
  f.add(Side::Debit, "63000", "Stoki vo sklad", total, movement(store));
  // Cut goods that stay among the finished goods (store 3 or 6 to store 3)
  // take the unrounded total off 63000 again.
  if (ctx.StokaPoGrupa && ctx.PartnerDok == 3 && (store == 3 || store == 6)) {
    LineOpts exact = movement(ctx.PartnerDok);
    exact.round = false;
    f.add(Side::Debit, "63000", "Stoki vo sklad", -total, exact);
  } else {
    f.add(Side::Credit, "60000", "Stoki vo sklad", total, movement(ctx.PartnerDok));
  }
  return Result::ok();
}

Result KniziSecenje(Frame& f) {
  storeAsUnit(f);
  const Money total = purchaseTotal(f);
  if (total.isZero()) return Result::ok();
  f.add(Side::Debit, "60000", "Stoki vo sklad", total, movement(f.ctx().PartnerDok));
  f.add(Side::Debit, "60000", "Stoki vo sklad", -total, movement(f.head().magacin));
  return Result::ok();
}

// ---- production ------------------------------------------------------------------------

namespace {

Result production(Frame& f, const char* text2, const char* text3) {
  storeAsUnit(f);
  const Money total = purchaseTotal(f);
  if (total.isZero()) return Result::ok();
  const LineOpts to = movement(f.ctx().PartnerDok);
  f.add(Side::Debit, "40000", "Proizvodstvo vo tek", total, to);
  f.add(Side::Credit, "31000", text2, total, to);
  f.add(Side::Debit, "60000", text3, total, to);
  f.add(Side::Credit, "49000", "Surovini vo sklad", total, to);
  f.add(Side::Debit, "63000", "Proizvedeni stoki vo sklad", total, movement(f.head().magacin));
  f.add(Side::Credit, "60000", "Proizvodstvo vo tek", total, to);
  return Result::ok();
}

}  // namespace

Result KniziProizvVyxTarn(Frame& f) { return production(f, "Surovini vo sklad", "Proizvodstvo vo tek"); }
Result KniziProizvPelmora(Frame& f) { return production(f, "Proizvodstvo vo tek", "Surovini vo sklad"); }

}  // namespace dx::posting
