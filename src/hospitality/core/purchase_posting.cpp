#include "hospitality/core/purchase_posting.h"

#include <array>

#include "access/core/locks.h"
#include "common/core/messages.h"
#include "common/core/db/transaction.h"

namespace dx::hospitality {

namespace {

constexpr int kKindPurchase = 5;
constexpr int kKindIssue = 45;
constexpr int kKindReturn = 61;

// The accounts of the posting.
constexpr const char* kSupplier = "22000";
constexpr const char* kSupplierBill = "24904";
constexpr const char* kIssueExpense = "40002";
// The stock account of an outlet: this stem and the last character of its
// code (store 20 posts to 31000, 21 to 31001).
constexpr const char* kStockStem = "3100";
// The input VAT: this stem and the tariff's last digit (tariff 10 on 13000).
constexpr const char* kVatStem = "1300";
constexpr const char* kBase18 = "99018";
constexpr const char* kBase18Contra = "99518";
constexpr const char* kBase5 = "99005";
constexpr const char* kBase5Contra = "99505";

// The small inventory of store 4, by outlet: stock, write-off, value
// adjustment.
struct SmallInventoryAccounts {
  char answer;
  char cifra;
  qint64 edinica;
  const char* stock;
  const char* writeOff;
  const char* adjustment;
};
constexpr SmallInventoryAccounts kSmallInventory[] = {
    {'A', '0', 20, "35100", "40510", "35700"},
    {'B', '1', 21, "35101", "40511", "35701"},
    {'C', '2', 22, "35102", "40512", "35702"},
};
const SmallInventoryAccounts* smallInventoryOf(QChar cifra) {
  for (const SmallInventoryAccounts& a : kSmallInventory)
    if (cifra == QLatin1Char(a.cifra)) return &a;
  return nullptr;
}

constexpr const char* kTextStock = "surovini na sklad";
constexpr const char* kTextSmallStock = "siten inventar";
constexpr const char* kTextVat = "Platen ddv pri nabavka";
constexpr const char* kTextBase18 = "Osnovica ddv pri nabavka 18%";
constexpr const char* kTextBase5 = "Osnovica ddv pri nabavka 5%";
constexpr const char* kTextWriteOff = "Siten inventar";
constexpr const char* kTextAdjustment = "Ispravka vred.siten inventar";

constexpr int kMaxTariff = posting::kWindowMaxTariff;

struct Sums {
  Money invoice;   // T
  Money stock;     // S
  Money currency;  // D
  std::array<Money, kMaxTariff + 1> vat{};
};

Result tariffRefusal(int stavka, qint64 tarifa) {
  return Result::refused(QString::fromLatin1(posting::kMsgLineTariff).arg(stavka).arg(tarifa))
      .because(PurchaseRefusal::Other);
}

ResultOf<Sums> sumsOf(const posting::ReceiptData& d) {
  Sums s;
  for (const posting::ReceiptLine& l : d.lines) {
    if (l.tarifa < 0 || l.tarifa > kMaxTariff) return tariffRefusal(l.stavka, l.tarifa);
    s.invoice += (l.faktCena + l.danok).times(l.kolicina);
    s.stock += (l.faktCena + l.zavTros + l.rabatIzn).times(l.kolicina);
    s.currency += l.devCena.times(l.kolicina);
    s.vat[static_cast<std::size_t>(l.tarifa)] += l.danok.times(l.kolicina);
  }
  for (const posting::ReceiptCost& c : d.costs) {
    if (!c.iznos.isZero()) s.invoice += c.iznos + c.danok;
    if (!c.danok.isZero()) s.vat[1] += c.danok;
  }
  return ResultOf<Sums>::okWith(s);
}

QString titleOf(const PurchaseHead& head) {
  return posting::journalTitle(outletJournalNumber(head.magacin, head.brojDok), head.vidNalog);
}

// The journal's number is taken: by which document, read as it stands.
Result refusedPosted(const QSqlDatabase& db, const PurchaseHead& head) {
  return posting::journalTakenRefusal(db, head.vidNalog, outletJournalNumber(head.magacin, head.brojDok),
                                      kMsgJournalExists, titleOf(head), PurchaseRefusal::Posted);
}

Result refusedKind() {
  return Result::refused(kMsgKindNotPosted).shownAs(MsgIcon::Information).because(PurchaseRefusal::KindNotPosted);
}

Result refusedOutlet() {
  return Result::refused(kMsgBadOutlet).shownAs(MsgIcon::Information, kTitleBadOutlet).because(PurchaseRefusal::BadOutlet);
}

// The tests that read no lines: the journal, the kind, the right, the
// number, the lock on the document date.
Result headGuards(const QSqlDatabase& db, const RightsRow& rights, const PurchaseHead& head) {
  const ResultOf<bool> posted = isPurchasePosted(db, head);
  if (!posted) return posted;
  if (posted.value) return refusedPosted(db, head);
  if (!postsKind(head.vidDok)) return refusedKind();
  if (rights.level(kRightsField) < finance::kLevelAdd)
    return Result::refused(kMsgNoRightPost).because(PurchaseRefusal::NoRight);
  if (outletJournalNumber(head.magacin, head.brojDok) <= 0)
    return Result::refused(kMsgNoJournalNumber).because(PurchaseRefusal::Other);
  if (access::ProveriZabrana(db, head.datum))
    return Result::refused(access::kMsgPeriodLocked).because(PurchaseRefusal::Other);
  return Result::ok();
}

}  // namespace

bool postsKind(int vidDok) { return vidDok == kKindPurchase || vidDok == kKindIssue || vidDok == kKindReturn; }

std::optional<SmallInventoryOutlet> smallInventoryOutlet(const QString& answer) {
  const QString a = answer.trimmed().toUpper();
  if (a.size() != 1) return std::nullopt;
  for (const SmallInventoryAccounts& s : kSmallInventory)
    if (a[0] == QLatin1Char(s.answer)) return SmallInventoryOutlet{QLatin1Char(s.cifra), s.edinica};
  return std::nullopt;
}

Money offeredInvoiceTotal(const posting::ReceiptData& data) {
  const ResultOf<Sums> s = sumsOf(data);
  return s ? s.value.invoice.zaokruzi() : Money();
}

ResultOf<finance::Journal> purchaseJournal(const PurchaseHead& head, const posting::ReceiptData& data,
                                           const PurchaseAnswers& answers) {
  const bool smallInventory = head.magacin == kSmallInventoryStore;
  std::optional<SmallInventoryOutlet> outlet;
  if (smallInventory) {
    outlet = smallInventoryOutlet(answers.outlet);
    if (!outlet) return refusedOutlet();
  }
  if (!postsKind(head.vidDok)) return refusedKind();
  const ResultOf<Sums> sums = sumsOf(data);
  if (!sums) return sums;
  if (data.lines.empty())
    return Result::refused(kMsgNoLines).shownAs(MsgIcon::Information, titleOf(head)).because(PurchaseRefusal::NothingPosted);
  const Sums& s = sums.value;
  const bool negative = head.vidDok != kKindPurchase;  // NegativenPriem
  const qint64 unit = smallInventory ? outlet->edinica : head.magacin;
  const SmallInventoryAccounts* small = smallInventory ? smallInventoryOf(outlet->cifra) : nullptr;

  finance::Journal j;
  j.vid = head.vidNalog;
  j.broj = outletJournalNumber(head.magacin, head.brojDok);
  j.datum = head.datum;
  auto line = [&](const QString& konto, qint64 partner, qint64 patnik, const QString& opis) {
    finance::JournalLine l;
    l.datum = head.datum;
    l.konto = konto;
    l.partner = partner;
    l.patnik = patnik;
    l.dokument = head.orgDokum;
    l.opis = opis;
    l.datIzd = head.datum;
    l.datDos = head.datum;
    return l;
  };
  auto signedAmount = [&](Money amount, bool negated) {
    const Money rounded = amount.zaokruzi();
    return negated && negative ? -rounded : rounded;
  };
  auto debit = [&](finance::JournalLine l, Money amount, bool negated = true) {
    l.dolzi = signedAmount(amount, negated);
    j.lines.push_back(l);
  };
  auto credit = [&](finance::JournalLine l, Money amount, bool negated = true) {
    l.pobaruva = signedAmount(amount, negated);
    j.lines.push_back(l);
  };

  // 1 the supplier, or the expense of an issue.
  if (!s.invoice.isZero()) {
    finance::JournalLine l;
    if (head.vidDok == kKindIssue) {
      l = line(kIssueExpense, head.partner, unit, head.imePartner);
      l.dolzi = s.invoice.zaokruzi();
    } else {
      l = line(answers.smetka ? kSupplierBill : kSupplier, head.partner, unit, head.imePartner);
      const Money entered = answers.invoiceTotal ? *answers.invoiceTotal : s.invoice.zaokruzi();
      l.pobaruva = head.vidDok == kKindReturn ? -entered : entered;
    }
    l.datDos = head.dospeva.isValid() ? head.dospeva : head.datum;
    l.devPobaruva = s.currency;
    j.lines.push_back(l);
  }
  // 2 the stock.
  if (!s.stock.isZero()) {
    const QString konto = small ? QString::fromLatin1(small->stock)
                                : QString::fromLatin1(kStockStem) + QString::number(head.magacin).right(1);
    debit(line(konto, 1, 0, QString::fromLatin1(small ? kTextSmallStock : kTextStock)), s.stock);
  }
  // 3 to 5 the input VAT of each tariff, with its base on the memo pair.
  for (int t = 1; t <= kMaxTariff; ++t) {
    const Money vat = s.vat[static_cast<std::size_t>(t)];
    if (vat.isZero()) continue;
    debit(line(QString::fromLatin1(kVatStem) + QString::number(t % 10), 1, unit, QString::fromLatin1(kTextVat)), vat);
    const bool five = t == 2;
    const Money base = vat.percentBase(Percent::whole(five ? 5 : 18));
    const QString text = QString::fromLatin1(five ? kTextBase5 : kTextBase18);
    debit(line(QString::fromLatin1(five ? kBase5 : kBase18), 1, unit, text), base);
    credit(line(QString::fromLatin1(five ? kBase5Contra : kBase18Contra), 1, unit, text), base);
  }
  // 6 and 7 the small inventory written off.
  if (small && !s.stock.isZero()) {
    debit(line(QString::fromLatin1(small->writeOff), 1, 0, QString::fromLatin1(kTextWriteOff)), s.stock, false);
    credit(line(QString::fromLatin1(small->adjustment), 1, 0, QString::fromLatin1(kTextAdjustment)), s.stock, false);
  }
  if (j.lines.empty())
    return Result::refused(kMsgNothingToPost).shownAs(MsgIcon::Information, titleOf(head)).because(PurchaseRefusal::NothingPosted);
  return ResultOf<finance::Journal>::okWith(std::move(j));
}

ResultOf<PurchaseQuestions> preparePurchasePosting(const QSqlDatabase& db, const RightsRow& rights,
                                                   const PurchaseHead& head) {
  if (Result r = headGuards(db, rights, head); !r) return r;
  const ResultOf<posting::ReceiptData> d = posting::readReceipt(db, posting::receiptHeadOf(head));
  if (!d) return d;
  // The journal as it would be, with any outlet of store 4: the refusals
  // of the lines come before any question.
  PurchaseAnswers probe;
  probe.outlet = QStringLiteral("A");
  const ResultOf<finance::Journal> j = purchaseJournal(head, d.value, probe);
  if (!j) return j;
  PurchaseQuestions q;
  q.outlet = head.magacin == kSmallInventoryStore;
  q.offered = offeredInvoiceTotal(d.value);
  // The supplier line is written when T is not 0 (even when it rounds to 0).
  const ResultOf<Sums> s = sumsOf(d.value);
  q.smetka = q.total = head.vidDok != kKindIssue && s && !s.value.invoice.isZero();
  return ResultOf<PurchaseQuestions>::okWith(q);
}

ResultOf<finance::Posted> postPurchase(const QSqlDatabase& db, const RightsRow& rights, const PurchaseHead& head,
                                       const PurchaseAnswers& answers) {
  finance::Posted posted;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result g = headGuards(db, rights, head); !g) return g;
    const ResultOf<posting::ReceiptData> d = posting::readReceipt(db, posting::receiptHeadOf(head));
    if (!d) return d;
    const ResultOf<finance::Journal> j = purchaseJournal(head, d.value, answers);
    if (!j) return j;
    const finance::Access access{rights, kRightsField};
    // The lines come rounded each by itself; the writer's balancing line
    // takes what that and a typed invoice total leave apart.
    ResultOf<finance::Posted> w = finance::postJournal(
        db, access, j.value,
        {.rounding = finance::Rounding::None, .balancing = posting::balancingOn(head.orgDokum, head.datum)});
    if (w.refusedBecause(finance::JournalRefusal::Posted)) return refusedPosted(db, head);
    if (w) posted = w.value;
    return w;
  });
  if (!r) return r;
  return ResultOf<finance::Posted>::okWith(posted);
}

bool kontirajUgoPriem(const QSqlDatabase& db, const RightsRow& rights, const PurchaseHead& head) {
  const ResultOf<PurchaseQuestions> q = preparePurchasePosting(db, rights, head);
  PurchaseAnswers a;
  const bool smallInventory = head.magacin == kSmallInventoryStore;
  // Store 4 names its outlet before the kind is looked at.
  if (smallInventory && (q || q.refusedBecause(PurchaseRefusal::KindNotPosted))) {
    const std::optional<QString> answer = inputBox(kAskOutlet, kTitleOutlet, {});
    a.outlet = answer.value_or(QString());
    if (!smallInventoryOutlet(a.outlet)) {
      reportResult(refusedOutlet());
      return false;
    }
  }
  if (!q) {
    reportResult(q);
    return false;
  }
  if (q.value.smetka) a.smetka = askYesNo(kAskSmetka);
  if (q.value.total) {
    const QString offered = QString::number(q.value.offered.wholeDenars());
    for (;;) {
      const std::optional<QString> typed = inputBox(kAskTotal, kTitleTotal, offered);
      if (!typed) return false;
      if (const std::optional<Money> m = Money::parse(*typed)) {
        a.invoiceTotal = *m;
        break;
      }
      beep();
    }
  }
  const ResultOf<finance::Posted> r = postPurchase(db, rights, head, a);
  if (!reportResult(r)) return false;
  msgBox(kMsgJournalWritten, MsgIcon::Information, titleOf(head));
  return true;
}

}  // namespace dx::hospitality
