#include "posting/core/window_postings.h"

#include <QSqlQuery>
#include <array>

#include "common/core/company_profile.h"
#include "common/core/db/db_error.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "finance/core/journal_table.h"
#include "materials/core/costs.h"
#include "materials/core/journal_number.h"
#include "materials/core/receipt.h"
#include "materials/core/services.h"
#include "materials/core/transfer_journal.h"
#include "posting/core/receipt_posting.h"

namespace dx::posting {

namespace {

using finance::JournalLine;
using Sums = std::array<Money, kWindowMaxTariff + 1>;

constexpr const char* kServiceRightsField = materials::kServiceRights.field;
constexpr const char* kMsgNoRightService = materials::kServiceRights.msgAdd;

constexpr const char* kWinProfilVyxTarn = "ProfilVyxTarn";
constexpr const char* kWinProfilZumRak = "ProfilZumRak";

// ---- accounts and texts --------------------------------------------------------------

struct ServiceAccounts {
  const char* receivable;
  const char* revenueStem;  // followed by the tariff's last digit
  const char* revenueFixed;  // or one account whatever the tariff
};
constexpr ServiceAccounts kInvoiceAccounts{"12000", "7400", nullptr};
constexpr ServiceAccounts kExportAccounts{"12100", nullptr, "7421"};
constexpr const char* kServiceVatStem = "2300";
constexpr const char* kTextRevenue = "Prihodi od proda`ba";
constexpr const char* kTextVat = "DDV obvrska";

// The texts of the VAT lines of a receipt.
struct VatTexts {
  const char* vatAccountStem;  // followed by the last digit of tariff + offset
  int offset;
  const char* vat;
  const char* base18Debit;
  const char* base18Credit;
  const char* base5Debit;
  const char* base5Credit;
  const char* costVat;
  const char* costBaseDebit;
  const char* costBaseCredit;
  bool costDueDate;  // the cost's memo lines fall due on its due date, else on its date
};
constexpr VatTexts kDomesticTexts{"1300",
                                  0,
                                  "Platen ddv pri nabavka",
                                  "Osnovica za DDV pri nabavka 18%",
                                  "Osnovica za ddv pri nabavna 18%",
                                  "Osnovica za DDV pro nabavka 5%",
                                  "Osnovica za DDV pri nabavaka 5%",
                                  "Platen DDV od zavisni tro{oci",
                                  "Osnovica DDV od zavisni tro{oci 18%",
                                  "Osnovica DDV od zavisni tro{oci 18%",
                                  true};
constexpr VatTexts kImportTexts{"1300",
                                2,
                                "Platen ddv pri uvoz",
                                "Osnovica za DDV od uvoz 18%",
                                "Osnovica za DDV od uvoz 18%",
                                "Osnovica za DDV od uvoz 5%",
                                "Osnovica za DDV od uvoz 5%",
                                "Platen DDV od zavisni tro{oci",
                                "Osnovica za DDV od zavisni tro{oci",
                                "Osnovica za DDV od zavisni tro{oci",
                                false};

constexpr const char* kSurovini = "Surovini vo sklad";
constexpr const char* kStoki = "Stoki vo sklad";

// The stock account of a goods line by warehouse: plain, and while
// accounts go by group.
struct StockRow {
  int magacin;
  const char* konto;
  const char* opis;
  const char* kontoGrupi;
  const char* opisGrupi;
};
constexpr StockRow kDomesticStock[] = {
    {1, "31000", kSurovini, "31000", kSurovini}, {2, "60000", kSurovini, "60000", kSurovini},
    {3, "66000", kStoki, "63000", kStoki},       {4, "35100", "Siten inventar", "66000", kStoki},
    {5, "66000", kStoki, "31004", kSurovini},    {6, "66000", kStoki, "63000", kStoki},
};
constexpr StockRow kImportStock[] = {
    {1, "31000", kSurovini, "31000", kSurovini}, {2, "60000", kSurovini, "60000", kSurovini},
    {3, "66000", kStoki, "66000", kStoki},       {4, "35100", "Siten inventar", "66000", kStoki},
    {5, "66000", kStoki, "31004", kSurovini},    {6, "66000", kStoki, "63000", "Proizvodstvo"},
};
constexpr StockRow kOtherStore{0, "66000", kStoki, "66000", kStoki};
// Warehouse 1 under ProfilJovtRek: the groups 6 and 7 on accounts of their own.
constexpr const char* kJovtRekGroup6 = "31001";
constexpr const char* kJovtRekGroup7 = "31002";
// Under ProfilZumRak every goods line: 66000, warehouse 3 31000.
constexpr StockRow kZumRakStore3{3, "31000", kSurovini, "31000", kSurovini};
constexpr const char* kAdvanceAccount = "12300";

constexpr const char* kSupplier = "22000";
constexpr const char* kSupplierBill = "24904";
constexpr const char* kForeignSupplier = "22100";
constexpr const char* kCustomsText = "Carina";
constexpr qint64 kCustomsPartner = 1000;
constexpr qint64 kCustomsPartnerZumRak = 10000;
constexpr const char* kBalancingText = "Usloglasuvawe nalog";
constexpr qint64 kBalancingUnit = 10;
constexpr qint64 kOwnPartner = 1;

struct WindowStock {
  QString konto, opis;
};

template <std::size_t N>
WindowStock stockAccount(const StockRow (&table)[N], int magacin, int key, const QString& profil, bool poGrupi) {
  const StockRow* row = &kOtherStore;
  for (const StockRow& r : table)
    if (r.magacin == magacin) row = &r;
  if (!poGrupi && magacin == 4 && materials::isPelmora(profil)) return {"66000", kStoki};
  if (poGrupi && magacin == 1 && isProfile(profil, kProfilJovtRek)) {
    if (key == 6) return {kJovtRekGroup6, kSurovini};
    if (key == 7) return {kJovtRekGroup7, kSurovini};
  }
  return poGrupi ? WindowStock{row->kontoGrupi, row->opisGrupi} : WindowStock{row->konto, row->opis};
}

WindowStock zumRakAccount(int magacin) {
  return magacin == kZumRakStore3.magacin ? WindowStock{kZumRakStore3.konto, kZumRakStore3.opis}
                                          : WindowStock{kOtherStore.konto, kOtherStore.opis};
}

QString lastDigit(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n % 10); }

// The base of a VAT amount at the rate: vat * 100 / rate, four decimals.
Money baseOf(Money vat, int rate) { return vat.percentBase(Percent::whole(rate)); }
int rateOf(int tariff) { return tariff == 2 ? 5 : 18; }

JournalLine debit(const QString& konto, const QString& opis, Money amount) {
  JournalLine l;
  l.konto = konto;
  l.opis = opis;
  l.dolzi = amount.zaokruzi();
  return l;
}
JournalLine credit(const QString& konto, const QString& opis, Money amount) {
  JournalLine l;
  l.konto = konto;
  l.opis = opis;
  l.pobaruva = amount.zaokruzi();
  return l;
}

Result tariffRefusal(int stavka, qint64 tarifa) {
  return Result::refused(QString(kMsgLineTariff).arg(stavka).arg(tarifa));
}
bool tariffFits(qint64 t) { return t >= 0 && t <= kWindowMaxTariff; }

}  // namespace

QString journalTitle(qint64 broj, const QString& vidNalog) { return QString("Nalog broj:%1 / %2").arg(broj).arg(vidNalog); }

ResultOf<QString> journalTakenText(const QSqlDatabase& db, const QString& vid, qint64 broj, const QString& text) {
  const ResultOf<QString> holder = materials::journalHolderText(db, vid, broj);
  if (!holder) return holder;
  return ResultOf<QString>::okWith(holder.value.isEmpty() ? text : text + "\n" + holder.value);
}

// ---- service documents -------------------------------------------------------------------

QString serviceJournalKind(const QString& vidDok) { return vidDok == "D" ? QStringLiteral("D-Usl") : QStringLiteral("F"); }

bool servicePosted(const QString& vidDok) { return vidDok == "F" || vidDok == "D"; }

ResultOf<std::vector<ServiceLine>> readServiceLines(const QSqlDatabase& db, const QString& vidDok,
                                                    const QString& brojDok) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     "SELECT uslStavka, uslKolicina, uslCena, uslDanok, uslTarifa, uslDevCena FROM dUslugi "
                     "WHERE uslVidDok = ? AND uslBrojDok = ? ORDER BY uslStavka DESC",
                     {vidDok, brojDok}, kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<ServiceLine> out;
  while (q.next())
    out.push_back({q.value(0).toInt(), q.value(1).toDouble(), Money::fromDb(q.value(2)), Money::fromDb(q.value(3)),
                   Money::fromDb(q.value(5)), q.value(4).toLongLong()});
  return ResultOf<std::vector<ServiceLine>>::okWith(std::move(out));
}

ResultOf<finance::Journal> serviceJournal(const ServiceHead& head, const std::vector<ServiceLine>& lines) {
  for (const ServiceLine& l : lines)
    if (!tariffFits(l.tarifa)) return tariffRefusal(l.stavka, l.tarifa);
  const bool izvoz = head.vidDok == "D";
  const ServiceAccounts& acc = izvoz ? kExportAccounts : kInvoiceAccounts;

  Money total, currency;
  Sums base{}, vat{};
  for (const ServiceLine& l : lines) {
    total += l.cena.times(l.kolicina);
    base[l.tarifa] += (l.cena - l.danok).times(l.kolicina);
    vat[l.tarifa] += l.danok.times(l.kolicina);
    currency += l.devCena.times(l.kolicina);
  }

  finance::Journal j;
  j.vid = serviceJournalKind(head.vidDok);
  j.broj = materials::journalNumberValue(head.brojDok);
  j.datum = head.datum;
  auto frame = [&](JournalLine l) {
    l.partner = kOwnPartner;
    l.dokument = head.brojDok;
    l.datIzd = head.datum;
    l.datDos = head.dospeva;
    return l;
  };
  if (!total.isZero()) {
    JournalLine l = frame(debit(acc.receivable, head.imePartner, total));
    l.partner = head.partner;
    l.deviza = head.deviza;
    l.devDolzi = currency;
    j.lines.push_back(l);
  }
  for (int t = 1; t <= kWindowMaxTariff; ++t)
    if (!base[t].isZero())
      j.lines.push_back(
          frame(credit(acc.revenueFixed ? QString(acc.revenueFixed) : lastDigit(acc.revenueStem, t), kTextRevenue,
                       base[t])));
  for (int t = 1; t <= kWindowMaxTariff; ++t)
    if (!vat[t].isZero()) j.lines.push_back(frame(credit(lastDigit(kServiceVatStem, t), kTextVat, vat[t])));
  return ResultOf<finance::Journal>::okWith(std::move(j));
}

ResultOf<ServiceOutcome> postServiceDocument(const QSqlDatabase& db, const RightsRow& rights,
                                             const ServiceHead& head) {
  const QString vid = serviceJournalKind(head.vidDok);
  const qint64 broj = materials::journalNumberValue(head.brojDok);
  ServiceOutcome outcome = ServiceOutcome::Posted;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    const ResultOf<bool> posted = finance::isPosted(db, vid, broj);
    if (!posted) return posted;
    if (posted.value) {
      const ResultOf<QString> text = journalTakenText(db, vid, broj);
      if (!text) return text;
      return Result::refused(text.value).shownAs(MsgIcon::Critical, journalTitle(broj, vid));
    }
    if (!servicePosted(head.vidDok)) {
      outcome = ServiceOutcome::NotPosted;
      return Result::ok();
    }
    if (rights.level(kServiceRightsField) < finance::kLevelAdd) return Result::refused(kMsgNoRightService);
    const auto lines = readServiceLines(db, head.vidDok, head.brojDok);
    if (!lines) return lines;
    const auto j = serviceJournal(head, lines.value);
    if (!j) return j;
    if (j.value.lines.empty()) return Result::refused(kMsgNothingToPost).shownAs(MsgIcon::Information, journalTitle(broj, vid));
    finance::Access access{rights, kServiceRightsField};
    // Each amount is rounded by itself: the balancing line takes what the
    // rounding leaves apart, on the document.
    return finance::postJournal(
        db, access, j.value,
        {.rounding = finance::Rounding::WholeDenars, .balancing = balancingOn(head.brojDok, head.datum, kOwnPartner)});
  });
  if (!r) return r;
  return ResultOf<ServiceOutcome>::okWith(outcome);
}

bool kontirajUslugi(const QSqlDatabase& db, const RightsRow& rights, const ServiceHead& head) {
  const ResultOf<ServiceOutcome> r = postServiceDocument(db, rights, head);
  if (!reportResult(r) || r.value == ServiceOutcome::NotPosted) return false;
  msgBox(kMsgJournalWritten, MsgIcon::Information,
         journalTitle(materials::journalNumberValue(head.brojDok), serviceJournalKind(head.vidDok)));
  return true;
}

// ---- receipts ----------------------------------------------------------------------------------

bool kontaPoGrupi(const QString& profil) {
  return isProfile(profil, kWinProfilVyxTarn) || isProfile(profil, kProfilJovtRek);
}

int groupKey(const ReceiptLine& l, bool poGrupi) {
  return poGrupi && (l.grupa == 6 || l.grupa == 7) ? static_cast<int>(l.grupa) : 1;
}

qint64 receiptJournalNumber(const ReceiptHead& head) { return materials::journalNumber(head.brojDok, head.profil); }

ResultOf<ReceiptData> readReceipt(const QSqlDatabase& db, const ReceiptHead& head) {
  const materials::DocKey key{head.magacin, head.vidDok, head.brojDok};
  const auto lines = materials::readDocument(db, key);
  if (!lines) return lines;
  const auto costs = materials::readCosts(db, key);
  if (!costs) return costs;
  ReceiptData d;
  d.lines.reserve(lines.value.size());
  for (const materials::MaterLine& m : lines.value)
    d.lines.push_back({m.matStavka, m.matKolicina, m.matFaktCena, m.matZavTros, m.matRabatIzn, m.matDanok,
                       m.matDevCena, m.matTarifa, m.matGrupa, m.matProdazna, m.matProcent});
  std::map<qint64, QString> names;
  for (const materials::CostRow& c : costs.value) {
    if (!names.count(c.partner)) {
      QSqlQuery q(db);
      if (Result r = run(q, "SELECT dobIme1 FROM dDobkup WHERE dobKluc = ?", {c.partner}, kTitleGreskaCitanje); !r)
        return r;
      names[c.partner] = q.next() ? q.value(0).toString() : QString();
    }
    d.costs.push_back({c.partner, names[c.partner], c.dokument, c.datum, c.dospeva, c.iznos, c.danok});
  }
  return ResultOf<ReceiptData>::okWith(std::move(d));
}

namespace {

struct ReceiptSums {
  std::array<Money, 11> goods{};  // by group key 1 .. 10
  Sums vat{};
  Money supplier, supplierCurrency, invoice, customs;
};

ResultOf<ReceiptSums> sumReceipt(const ReceiptHead& head, const ReceiptData& d) {
  const bool poGrupi = kontaPoGrupi(head.profil);
  ReceiptSums s;
  for (const ReceiptLine& l : d.lines) {
    if (!tariffFits(l.tarifa)) return tariffRefusal(l.stavka, l.tarifa);
    s.goods[groupKey(l, poGrupi)] += (l.faktCena + l.zavTros + l.rabatIzn).times(l.kolicina);
    s.vat[l.tarifa] += l.danok.times(l.kolicina);
    s.supplier += (l.faktCena + l.danok).times(l.kolicina);
    s.supplierCurrency += l.devCena.times(l.kolicina);
    s.invoice += l.faktCena.times(l.kolicina);
    s.customs += (l.rabatIzn + l.danok).times(l.kolicina);
  }
  for (const ReceiptCost& c : d.costs)
    if (c.partner == head.partner) s.supplier += c.iznos;
  return ResultOf<ReceiptSums>::okWith(s);
}

// The group keys whose goods value is not 0, in the order of writing.
std::vector<int> goodsKeys(const ReceiptSums& s) {
  std::vector<int> keys;
  for (int k = 1; k <= 10; ++k)
    if (!s.goods[k].isZero()) keys.push_back(k);
  return keys;
}

// The lines of the document's own frame: partner 1, the supplier's invoice
// number, issued and due on the document date.
JournalLine docFrame(const ReceiptHead& head, JournalLine l) {
  l.partner = kOwnPartner;
  l.dokument = head.orgDokum;
  l.datIzd = head.datum;
  l.datDos = head.datum;
  return l;
}

// The supplier's line of a receipt: credited on `konto` under the partner's
// name, its invoice number, issued on the document date and due when the
// head says, with the amount in the invoice's currency.
JournalLine supplierLine(const ReceiptHead& head, const QString& konto, Money amount, Money currencyAmount) {
  JournalLine l = credit(konto, head.imePartner, amount);
  l.partner = head.partner;
  l.dokument = head.orgDokum;
  l.datIzd = head.datum;
  l.datDos = head.dospeva;
  l.devPobaruva = currencyAmount;
  return l;
}

void addVatLines(const ReceiptHead& head, const ReceiptSums& s, const VatTexts& tx, finance::Journal& j) {
  for (int t = 1; t <= kWindowMaxTariff; ++t) {
    if (s.vat[t].isZero()) continue;
    const int rate = rateOf(t);
    const Money base = baseOf(s.vat[t], rate);
    j.lines.push_back(docFrame(head, debit(lastDigit(tx.vatAccountStem, t + tx.offset), tx.vat, s.vat[t])));
    j.lines.push_back(docFrame(head, debit(rate == 5 ? "99005" : "99018", rate == 5 ? tx.base5Debit : tx.base18Debit, base)));
    j.lines.push_back(
        docFrame(head, credit(rate == 5 ? "99505" : "99518", rate == 5 ? tx.base5Credit : tx.base18Credit, base)));
  }
}

void addCostLines(const ReceiptHead& head, const ReceiptData& d, const VatTexts& tx, bool supplierInTotal,
                  finance::Journal& j) {
  for (const ReceiptCost& c : d.costs) {
    auto frame = [&](JournalLine l, bool due) {
      l.dokument = c.dokument;
      l.datIzd = c.datum;
      l.datDos = due ? c.dospeva : c.datum;
      return l;
    };
    if (!c.iznos.isZero()) {
      const bool own = supplierInTotal && c.partner == head.partner;
      JournalLine l = frame(credit(kSupplier, c.ime, own ? c.danok : c.iznos + c.danok), true);
      l.partner = c.partner;
      j.lines.push_back(l);
    }
    if (!c.danok.isZero()) {
      const Money base = baseOf(c.danok, 18);
      for (JournalLine l : {debit("13001", tx.costVat, c.danok), debit("99018", tx.costBaseDebit, base),
                            credit("99518", tx.costBaseCredit, base)}) {
        l.partner = kOwnPartner;
        j.lines.push_back(frame(l, tx.costDueDate));
      }
    }
  }
}

finance::Journal receiptFrame(const ReceiptHead& head) {
  finance::Journal j;
  j.vid = head.vidNalog;
  j.broj = receiptJournalNumber(head);
  j.datum = head.datum;
  return j;
}

}  // namespace

ResultOf<ReceiptQuestions> domesticQuestions(const ReceiptHead& head, const ReceiptData& data) {
  const auto s = sumReceipt(head, data);
  if (!s) return s;
  ReceiptQuestions q;
  q.smetka = !s.value.supplier.isZero();
  q.avans = goodsKeys(s.value);
  return ResultOf<ReceiptQuestions>::okWith(q);
}

ResultOf<finance::Journal> domesticJournal(const ReceiptHead& head, const ReceiptData& data,
                                           const ReceiptAnswers& answers) {
  const auto sums = sumReceipt(head, data);
  if (!sums) return sums;
  const ReceiptSums& s = sums.value;
  const bool poGrupi = kontaPoGrupi(head.profil);
  finance::Journal j = receiptFrame(head);
  if (!s.supplier.isZero())
    j.lines.push_back(
        supplierLine(head, answers.smetka ? kSupplierBill : kSupplier, s.supplier, s.supplierCurrency));
  for (int k : goodsKeys(s)) {
    WindowStock a = stockAccount(kDomesticStock, head.magacin, k, head.profil, poGrupi);
    const auto it = answers.avans.find(k);
    if (it != answers.avans.end() && it->second) a.konto = kAdvanceAccount;
    if (isProfile(head.profil, kWinProfilZumRak)) a = zumRakAccount(head.magacin);
    j.lines.push_back(docFrame(head, debit(a.konto, a.opis, s.goods[k])));
  }
  addVatLines(head, s, kDomesticTexts, j);
  addCostLines(head, data, kDomesticTexts, true, j);
  return ResultOf<finance::Journal>::okWith(std::move(j));
}

finance::PostingRules domesticRules(const ReceiptHead& head) {
  finance::Balancing b = balancingOn(head.orgDokum, head.datum, kOwnPartner);
  b.creditText = kBalancingText;
  b.debitText = kBalancingText;
  b.patnik = kBalancingUnit;
  return {.rounding = finance::Rounding::WholeDenars, .balancing = b};
}

ResultOf<finance::Journal> importJournal(const ReceiptHead& head, const ReceiptData& data) {
  const auto sums = sumReceipt(head, data);
  if (!sums) return sums;
  const ReceiptSums& s = sums.value;
  const bool poGrupi = kontaPoGrupi(head.profil);
  const bool zumRak = isProfile(head.profil, kWinProfilZumRak);
  finance::Journal j = receiptFrame(head);
  if (!s.invoice.isZero()) {
    JournalLine l = supplierLine(head, kForeignSupplier, s.invoice, s.supplierCurrency);
    l.deviza = head.deviza;
    j.lines.push_back(l);
  }
  for (int k : goodsKeys(s)) {
    const WindowStock a =
        zumRak ? zumRakAccount(head.magacin) : stockAccount(kImportStock, head.magacin, k, head.profil, poGrupi);
    j.lines.push_back(docFrame(head, debit(a.konto, a.opis, s.goods[k])));
  }
  addVatLines(head, s, kImportTexts, j);
  if (!s.customs.isZero()) {
    JournalLine l = docFrame(head, credit(kSupplier, kCustomsText, s.customs));
    l.partner = zumRak ? kCustomsPartnerZumRak : kCustomsPartner;
    j.lines.push_back(l);
  }
  addCostLines(head, data, kImportTexts, false, j);
  return ResultOf<finance::Journal>::okWith(std::move(j));
}

namespace {

// The tests of a receipt posting before anything is asked or written.
Result receiptGuards(const QSqlDatabase& db, const RightsRow& rights, const ReceiptHead& head) {
  const qint64 broj = receiptJournalNumber(head);
  const ResultOf<bool> posted = materials::isPosted(db, head.brojDok, head.vidNalog, head.vidDok, head.profil);
  if (!posted) return posted;
  if (posted.value) {
    const ResultOf<QString> text = journalTakenText(db, head.vidNalog, broj);
    if (!text) return text;
    return Result::refused(text.value).shownAs(MsgIcon::Critical, journalTitle(broj, head.vidNalog));
  }
  if (head.vidDok != 1 && head.vidDok != 2)
    return Result::refused(kMsgNoAutoPosting).shownAs(MsgIcon::Information);
  if (rights.level(materials::kRightsField) < finance::kLevelAdd) return Result::refused(materials::kMsgNoRightAdd);
  return Result::ok();
}

}  // namespace

ResultOf<ReceiptQuestions> prepareReceiptPosting(const QSqlDatabase& db, const RightsRow& rights,
                                                 const ReceiptHead& head) {
  if (Result r = receiptGuards(db, rights, head); !r) return r;
  if (head.vidDok != 1) return ResultOf<ReceiptQuestions>::okWith({});
  const auto data = readReceipt(db, head);
  if (!data) return data;
  return domesticQuestions(head, data.value);
}

ResultOf<finance::Posted> postReceiptWith(const QSqlDatabase& db, const RightsRow& rights, const ReceiptHead& head,
                                          const ReceiptAnswers& answers) {
  finance::Posted posted;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result g = receiptGuards(db, rights, head); !g) return g;
    const auto data = readReceipt(db, head);
    if (!data) return data;
    const auto j = head.vidDok == 1 ? domesticJournal(head, data.value, answers) : importJournal(head, data.value);
    if (!j) return j;
    if (j.value.lines.empty())
      return Result::refused(kMsgNothingToPost)
          .shownAs(MsgIcon::Information, journalTitle(receiptJournalNumber(head), head.vidNalog));
    finance::Access access{rights, materials::kRightsField};
    ResultOf<finance::Posted> w = finance::postJournal(db, access, j.value, domesticRules(head));
    if (w) posted = w.value;
    return w;
  });
  if (!r) return r;
  return ResultOf<finance::Posted>::okWith(posted);
}

bool kontirajPriemWindow(const QSqlDatabase& db, const RightsRow& rights, const ReceiptHead& head) {
  const ResultOf<ReceiptQuestions> q = prepareReceiptPosting(db, rights, head);
  if (!reportResult(q)) return false;
  ReceiptAnswers a;
  if (q.value.smetka) a.smetka = askYesNo(kAskSmetka);
  for (int k : q.value.avans) a.avans[k] = askYesNo(kAskAvans);
  const ResultOf<finance::Posted> r = postReceiptWith(db, rights, head, a);
  if (!reportResult(r)) return false;
  msgBox(kMsgJournalWritten, MsgIcon::Information, journalTitle(receiptJournalNumber(head), head.vidNalog));
  return true;
}

}  // namespace dx::posting
