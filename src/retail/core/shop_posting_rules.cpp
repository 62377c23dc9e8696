#include "retail/core/shop_posting_rules.h"

#include <cmath>

namespace dx::retail {

using finance::JournalLine;
using posting::ReceiptCost;
using posting::ReceiptData;
using posting::ReceiptLine;

namespace {

constexpr qint64 kOwnPartner = 1;

// ---- accounts and texts ------------------------------------------------------------

constexpr const char* kGoodsStem = "6630";         // followed by the store's last digit
constexpr const char* kContainedVatStem = "6640";  // followed by the tariff
constexpr const char* kInputVatStem = "1300";      // followed by the tariff (an import: tariff + 2)
constexpr int kImportVatOffset = 2;
constexpr const char* kPriceDifference = "66900";
constexpr const char* kTextPriceDifference = "Razlika vo cena";

// The memo pair of a VAT base, at 18 % and at 5 % (tariff 2).
struct BasePair {
  const char* debit;
  const char* credit;
};
constexpr BasePair kBase18{"99018", "99518"};
constexpr BasePair kBase5{"99005", "99505"};
const BasePair& basePair(int rate) { return rate == 5 ? kBase5 : kBase18; }

// A receipt and a return write the same five groups; the return's
// amounts of groups 1 to 4 are the receipt's negated (each rounded before
// it is negated), its last line debits 66000 with the purchase value.
struct MovementRules {
  int sign;
  const char* goodsText;
  const char* vatText;
  const char* base18Text;
  const char* base5Text;
  const char* lastAccount;
  const char* lastAccountSmetka;  // after Yes to the bill question
  bool lastOnDebit;
};
constexpr MovementRules kReceiptRules{+1,      "Proda`na vrednost", "DDV od nabavka", "Osnovica DDV 18%",
                                      "Osnovica DDV 5%", "22000", "24904", false};
constexpr MovementRules kReturnRules{-1,      "Proda`na vrednost", "Platen DDV", "Osnovica za DDV 18%",
                                     "Osnovica za DDV 5%", "66000", "66000", true};

// The import's groups.
constexpr const char* kImportGoodsText = "Stoka vo prodavnica";
constexpr const char* kForeignSupplier = "22100";
constexpr const char* kImportVatText = "DDV od uvoz";
constexpr const char* kImportBase18Text = "Osnovica za DDV 18%";
constexpr const char* kImportBase5Text = "Osnovica za DDV 5%";
constexpr const char* kCustomsAccount = "22000";
constexpr qint64 kCustomsPartner = 1000;
constexpr const char* kCustomsText = "Carina";
constexpr const char* kCostSupplier = "22000";
constexpr const char* kCostVatAccount = "13001";
constexpr const char* kCostVatText = "Platen DDV so zavisni tro{oci";
constexpr const char* kCostBaseText = "Osnovica za DDV od zavisni tro{oci";
constexpr int kCostVatRate = 18;

// ---- lines -------------------------------------------------------------------------------

// A rounded amount with the group's sign: rounded first, then negated.
Money signedRound(Money m, int sign) { return sign > 0 ? m.zaokruzi() : -m.zaokruzi(); }

struct LineFrame {
  qint64 partner = kOwnPartner;
  QString dokument;
  QDate datIzd, datDos;
};

JournalLine lineOn(const LineFrame& f, const QString& konto, const QString& opis, Money dolzi, Money pobaruva) {
  JournalLine l;
  l.konto = konto;
  l.opis = opis;
  l.partner = f.partner;
  l.dokument = f.dokument;
  l.datIzd = f.datIzd;
  l.datDos = f.datDos;
  l.dolzi = dolzi;
  l.pobaruva = pobaruva;
  return l;
}

finance::Journal journalOf(const ShopHead& head) {
  finance::Journal j;
  j.vid = head.vidNalog;
  j.broj = shopJournalNumber(head.brojDok);
  j.datum = head.datum;
  return j;
}

// The document's own frame: partner 1, the supplier's document, issued on
// the document date, due on the due date.
LineFrame documentFrame(const ShopHead& head) { return {kOwnPartner, head.orgDokum, head.datum, head.dospeva}; }

Result tariffRefusal(const ReceiptLine& l) {
  return Result::refused(QString(posting::kMsgLineTariff).arg(l.stavka).arg(l.tarifa));
}
bool tariffFits(qint64 t) { return t >= 0 && t <= kShopMaxTariff; }

ResultOf<finance::Journal> movementJournal(const ShopHead& head, const ReceiptData& d, const MovementRules& rules,
                                           bool smetka) {
  const ResultOf<ReceiptPostingSums> sums = receiptPostingSums(d);
  if (!sums) return sums;
  const ReceiptPostingSums& s = sums.value;
  const int sign = rules.sign;
  finance::Journal j = journalOf(head);
  const LineFrame f = documentFrame(head);
  const QString goods = postedGoodsAccount(head.magacin);
  for (int t = 1; t <= kShopMaxTariff; ++t)
    if (!s.prodazna[t].isZero()) j.lines.push_back(lineOn(f, goods, rules.goodsText, signedRound(s.prodazna[t], sign), {}));
  for (int t = 1; t <= kShopMaxTariff; ++t) {
    if (s.danok[t].isZero()) continue;
    const int rate = postedBaseRate(t);
    const Money base = signedRound(postedVatBase(s.danok[t], rate), sign);
    const QString text = rate == 5 ? rules.base5Text : rules.base18Text;
    j.lines.push_back(lineOn(f, postedTariffAccount(kInputVatStem, t), rules.vatText, signedRound(s.danok[t], sign), {}));
    j.lines.push_back(lineOn(f, basePair(rate).debit, text, base, {}));
    j.lines.push_back(lineOn(f, basePair(rate).credit, text, {}, base));
  }
  if (!s.razlika.isZero())
    j.lines.push_back(lineOn(f, kPriceDifference, kTextPriceDifference, {}, signedRound(s.razlika, sign)));
  for (int t = 1; t <= kShopMaxTariff; ++t)
    if (!s.vkalk[t].isZero())
      j.lines.push_back(lineOn(f, postedTariffAccount(kContainedVatStem, t), {}, {}, signedRound(s.vkalk[t], sign)));
  if (!s.nabavna.isZero()) {
    LineFrame sf = f;
    sf.partner = head.partner;
    const Money p = s.nabavna.zaokruzi();
    j.lines.push_back(lineOn(sf, smetka ? rules.lastAccountSmetka : rules.lastAccount, head.imePartner,
                             rules.lastOnDebit ? p : Money(), rules.lastOnDebit ? Money() : p));
  }
  return ResultOf<finance::Journal>::okWith(std::move(j));
}

}  // namespace

bool shopKindPosted(int vidDok) { return vidDok == kPostedKindImport || vidDok == kPostedKindReceipt || vidDok == kPostedKindReturn; }

Money postedContainedVat(double kolicina, Money prodazna, double procent) {
  return prodazna.percentWithin(Percent::fromDouble(procent), kolicina);
}

Money postedVatBase(Money vat, int rate) { return vat.percentBase(Percent::whole(rate)); }

int postedBaseRate(qint64 tarifa) { return tarifa == 2 ? 5 : 18; }

Money costToOneDecimal(Money iznos) { return iznos.roundHalfEven(1); }

QString postedGoodsAccount(int magacin) { return QString::fromLatin1(kGoodsStem) + QString::number(magacin).right(1); }

QString postedTariffAccount(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); }

ResultOf<ReceiptPostingSums> receiptPostingSums(const ReceiptData& d) {
  ReceiptPostingSums s;
  for (const ReceiptLine& l : d.lines) {
    if (!tariffFits(l.tarifa)) return tariffRefusal(l);
    const auto t = static_cast<std::size_t>(l.tarifa);
    s.prodazna[t] += l.prodazna.times(l.kolicina);
    s.danok[t] += l.danok.times(l.kolicina);
    s.vkalk[t] += postedContainedVat(l.kolicina, l.prodazna, l.procent);
    s.nabavna += (l.faktCena + l.danok + l.zavTros).times(l.kolicina);
  }
  for (int t = 1; t <= kShopMaxTariff; ++t) s.razlika += s.prodazna[t] + s.danok[t] - s.vkalk[t];
  s.razlika -= s.nabavna;
  return ResultOf<ReceiptPostingSums>::okWith(s);
}

ResultOf<ImportPostingSums> importPostingSums(const ReceiptData& d) {
  ImportPostingSums s;
  for (const ReceiptLine& l : d.lines) {
    if (!tariffFits(l.tarifa)) return tariffRefusal(l);
    const auto t = static_cast<std::size_t>(l.tarifa);
    s.prodazna[t] += l.prodazna.times(l.kolicina);
    s.vkalk[t] += postedContainedVat(l.kolicina, l.prodazna, l.procent);
    s.danok[t] += l.danok.times(l.kolicina);
    s.fakturna += l.faktCena.times(l.kolicina);
    s.devizna += l.devCena.times(l.kolicina);
    s.carina += (l.rabatIzn + l.danok).times(l.kolicina);
  }
  for (const ReceiptCost& c : d.costs)
    if (!c.iznos.isZero()) s.trosoci += costToOneDecimal(c.iznos);
  for (int t = 1; t <= kShopMaxTariff; ++t) s.razlika += s.prodazna[t] - s.vkalk[t] + s.danok[t];
  s.razlika = s.razlika - s.carina - s.fakturna - s.trosoci;
  return ResultOf<ImportPostingSums>::okWith(s);
}

bool shopAsksSmetka(const ShopHead& head, const ReceiptData& d) {
  if (head.vidDok != kPostedKindReceipt) return false;
  const ResultOf<ReceiptPostingSums> s = receiptPostingSums(d);
  return s && !s.value.nabavna.isZero();
}

ResultOf<finance::Journal> shopReceiptJournal(const ShopHead& head, const ReceiptData& d, bool smetka) {
  return movementJournal(head, d, kReceiptRules, smetka);
}

ResultOf<finance::Journal> shopReturnJournal(const ShopHead& head, const ReceiptData& d) {
  return movementJournal(head, d, kReturnRules, false);
}

ResultOf<finance::Journal> shopImportJournal(const ShopHead& head, const ReceiptData& d) {
  const ResultOf<ImportPostingSums> sums = importPostingSums(d);
  if (!sums) return sums;
  const ImportPostingSums& s = sums.value;
  finance::Journal j = journalOf(head);
  const LineFrame f = documentFrame(head);
  const QString goods = postedGoodsAccount(head.magacin);
  for (int t = 1; t <= kShopMaxTariff; ++t)
    if (!s.prodazna[t].isZero()) j.lines.push_back(lineOn(f, goods, kImportGoodsText, s.prodazna[t].zaokruzi(), {}));
  for (int t = 1; t <= kShopMaxTariff; ++t)
    if (!s.vkalk[t].isZero())
      j.lines.push_back(lineOn(f, postedTariffAccount(kContainedVatStem, t), {}, {}, s.vkalk[t].zaokruzi()));
  if (!s.fakturna.isZero()) {
    LineFrame sf = f;
    sf.partner = head.partner;
    JournalLine l = lineOn(sf, kForeignSupplier, head.imePartner, {}, s.fakturna.zaokruzi());
    l.deviza = head.deviza.trimmed().isEmpty() ? QString::fromLatin1(nalog::kDenar) : head.deviza;
    l.devPobaruva = s.devizna;
    j.lines.push_back(l);
  }
  for (int t = 1; t <= kShopMaxTariff; ++t) {
    if (s.danok[t].isZero()) continue;
    const int rate = postedBaseRate(t);
    const Money base = postedVatBase(s.danok[t], rate).zaokruzi();
    const QString text = rate == 5 ? kImportBase5Text : kImportBase18Text;
    j.lines.push_back(
        lineOn(f, postedTariffAccount(kInputVatStem, t + kImportVatOffset), kImportVatText, s.danok[t].zaokruzi(), {}));
    j.lines.push_back(lineOn(f, basePair(rate).debit, text, base, {}));
    j.lines.push_back(lineOn(f, basePair(rate).credit, text, {}, base));
  }
  if (!s.carina.isZero()) {
    LineFrame cf = f;
    cf.partner = kCustomsPartner;
    j.lines.push_back(lineOn(cf, kCustomsAccount, kCustomsText, {}, s.carina.zaokruzi()));
  }
  for (const ReceiptCost& c : d.costs) {
    if (!c.iznos.isZero()) {
      const LineFrame cf{c.partner, c.dokument, c.datum, c.dospeva};
      j.lines.push_back(lineOn(cf, kCostSupplier, c.ime, {}, (c.iznos + c.danok).zaokruzi()));
    }
    if (!c.danok.isZero()) {
      const LineFrame vf{kOwnPartner, c.dokument, c.datum, c.datum};
      const Money base = postedVatBase(c.danok, kCostVatRate).zaokruzi();
      j.lines.push_back(lineOn(vf, kCostVatAccount, kCostVatText, c.danok.zaokruzi(), {}));
      j.lines.push_back(lineOn(vf, kBase18.debit, kCostBaseText, base, {}));
      j.lines.push_back(lineOn(vf, kBase18.credit, kCostBaseText, {}, base));
    }
  }
  if (!s.razlika.isZero()) j.lines.push_back(lineOn(f, kPriceDifference, kTextPriceDifference, {}, s.razlika.zaokruzi()));
  return ResultOf<finance::Journal>::okWith(std::move(j));
}

ResultOf<finance::Journal> shopJournal(const ShopHead& head, const ReceiptData& d, bool smetka) {
  switch (head.vidDok) {
    case kPostedKindImport:
      return shopImportJournal(head, d);
    case kPostedKindReceipt:
      return shopReceiptJournal(head, d, smetka);
    case kPostedKindReturn:
      return shopReturnJournal(head, d);
    default:
      return ResultOf<finance::Journal>::okWith(journalOf(head));
  }
}

}  // namespace dx::retail
