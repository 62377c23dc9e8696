// The sale and receipt arithmetic about and beyond the range of money:
// every product and sum a line, a document's totals, a review, a cost
// spread or customs share works out is the exact value (against 128-bit
// integers, each rounded once) or the overflow, and a save that would hold
// an amount beyond the range is refused with its message and writes
// nothing.  Amounts from ordinary ones past 2^53 ten-thousandths (where a
// double stops holding every count) to the limit, quantities to 10^6,
// negative ones too.
#include "common/core/doc/document.h"
#include "materials/core/costs.h"
#include "materials/core/customs.h"
#include "materials/core/doc_maintenance.h"
#include "materials/core/invoice.h"
#include "materials/core/review.h"
#include "materials/core/services.h"
#include "materials/core/transfer.h"
#include "materials/core/transfer_review.h"
#include "materials_fixture.h"
#include "money_exact.h"

using namespace dx;
using namespace dx::materials;
using dxtest::i128;
using dxtest::Qty;
using dxtest::qty;
namespace exact = dxtest::exact;

namespace materials_test {

namespace {


const std::int64_t kRangeRates[] = {0, 5, 18};
const char* const kRangeDiscounts[] = {"0", "10", "33.3333"};

i128 rangePercentRaw(const char* text) { return qty(text).mantissa * 10000 / qty(text).unit; }

}  // namespace

// The invoice's line: the VAT taken out of the typed price with VAT, the
// discount, the VAT of the net price and the line amount.
TEST(MoneyRangeArithmetic, SaleLine) {
  for (const Money p : dxtest::rangeAmounts())
    for (const std::int64_t rate : kRangeRates)
      for (const char* d : kRangeDiscounts)
        for (const Qty& q : dxtest::rangeQuantities()) {
          SCOPED_TRACE(dxtest::shownRaw(p) + " at " + std::to_string(rate) + " % less " + d + " % x " + q.text);
          const SaleAmounts a = computeSale({q.value, p, qty(d).value, double(rate)});
          const Money neto = p - exact::within(p, rate * 10000);
          const Money rabat = exact::percent(neto, rangePercentRaw(d));
          const Money prodazna = neto - rabat;
          EXPECT_RANGE_MONEY(a.neto, neto);
          EXPECT_RANGE_MONEY(a.rabatIzn, rabat);
          EXPECT_RANGE_MONEY(a.prodazna, prodazna);
          EXPECT_RANGE_MONEY(a.danok, exact::percent(prodazna, rate * 10000));
          EXPECT_RANGE_MONEY(a.iznos, exact::times(prodazna, q));
        }
}

// The receipt's line: discount, VAT out of or onto the price, none for a
// supplier outside VAT, an import at its rate; the service line's VAT.
TEST(MoneyRangeArithmetic, ReceiptAndServiceLines) {
  const Qty kurs = qty("61.5");
  for (const Money typed : dxtest::rangeAmounts())
    for (const std::int64_t rate : kRangeRates)
      for (int flags = 0; flags < 8; ++flags)
        for (const Qty& q : dxtest::rangeQuantities()) {
          const bool withVat = flags & 1, payer = flags & 2, import = flags & 4;
          SCOPED_TRACE(dxtest::shownRaw(typed) + " at " + std::to_string(rate) + " % flags " + std::to_string(flags) + " x " +
                       q.text);
          LineInput in;
          in.kolicina = q.value;
          in.typedPrice = typed;
          in.rabatProc = 10;
          in.procent = double(rate);
          in.priceWithVat = withVat;
          in.vatPayer = payer;
          in.import = import;
          in.kurs = kurs.value;
          const LineAmounts a = computeLine(in);
          const Money p = typed - exact::percent(typed, 100000);
          Money price = p, vat;
          if (withVat) {
            vat = exact::within(p, rate * 10000);
            price = p - vat;
          } else {
            vat = exact::percent(p, rate * 10000);
          }
          if (!payer) {
            if (withVat) price = price + vat;
            vat = Money();
          }
          Money dev;
          if (import) {
            dev = price;
            price = exact::times(price, kurs);
          }
          EXPECT_RANGE_MONEY(a.netPrice, p);
          EXPECT_RANGE_MONEY(a.ddv, vat);
          EXPECT_RANGE_MONEY(a.devCena, dev);
          EXPECT_RANGE_MONEY(a.faktCena, price);
          EXPECT_RANGE_MONEY(a.iznos, exact::times(price, q));
          if (flags == 0) {
            EXPECT_RANGE_MONEY(serviceVat(typed, double(rate)), exact::within(typed, rate * 10000));
            EXPECT_RANGE_MONEY(serviceAmount(typed, q.value), exact::times(typed, q));
          }
        }
}

// The dependent cost per unit, C x price / T, and the customs shares per
// unit, duty x line value / (group value x quantity).
TEST(MoneyRangeArithmetic, CostAndCustomsShares) {
  const std::vector<Money> amounts = dxtest::rangeAmounts();
  for (const Money c : amounts)
    for (const Money price : amounts)
      for (const Money total : amounts) {
        if (total.raw() <= 0 || c.raw() <= 0) continue;
        SCOPED_TRACE(dxtest::shownRaw(c) + " x " + dxtest::shownRaw(price) + " / " + dxtest::shownRaw(total));
        EXPECT_RANGE_MONEY(receiptCostPerUnit(c, 3, price, total), exact::share(c, price, total));
      }
  for (const Money duty : amounts)
    for (const Money cena : amounts)
      for (const Qty& q : dxtest::rangeQuantities()) {
        if (duty.raw() <= 0 || cena.raw() <= 0 || q.mantissa <= 0 || q.unit != 1) continue;
        SCOPED_TRACE(dxtest::shownRaw(duty) + " on " + dxtest::shownRaw(cena) + " x " + q.text);
        CustomsGroups groups;
        ASSERT_TRUE(groups.save(1, {duty, Money::fromDenars(1), Money()}));
        std::vector<CustomsLine> lines(2);
        lines[0].kolicina = q.value;
        lines[0].cena = cena;
        lines[1].kolicina = 2;
        lines[1].cena = Money::fromDenars(1000);
        distributeCustoms(lines, groups);
        const Money pq = exact::times(cena, q);
        const Money v = pq + Money::fromDenars(2000);
        // duty x pq / v per unit: (duty x pq) / (v x q).
        Money want = Money::overflow();
        if (!pq.isOverflow() && !v.isOverflow())
          want = exact::ratio(i128(duty.raw()) * pq.raw() * q.unit, i128(v.raw()) * q.mantissa);
        // A group worth more than money holds states no share: the overflow.
        EXPECT_RANGE_MONEY(lines[0].carina, want);
        EXPECT_RANGE_MONEY(lines[1].carina, v.isOverflow() ? Money::overflow() : lines[1].carina);
      }
}

// The totals of a document's lines, in memory as the windows add them up,
// and the invoice model's total.
TEST(MoneyRangeArithmetic, DocumentTotals) {
  const std::vector<Money> amounts = dxtest::rangeAmounts();
  for (const Money a : amounts)
    for (const Money b : amounts)
      for (const Qty& q : dxtest::rangeQuantities()) {
        SCOPED_TRACE(dxtest::shownRaw(a) + " x " + q.text + " + " + dxtest::shownRaw(b) + " x 2");
        std::vector<MaterLine> lines(2);
        lines[0].matKolicina = q.value;
        lines[0].matFaktCena = lines[0].matProdazna = a;
        lines[0].matDanok = b;
        lines[1].matKolicina = 2;
        lines[1].matFaktCena = lines[1].matProdazna = b;
        lines[1].matDanok = a;
        const Qty two = qty("2");
        // Each line amount as the paper prints it, added up.
        const Money bez = exact::times(a, q).asPrinted() + exact::times(b, two).asPrinted();
        const Money ddv = exact::times(b, q).asPrinted() + exact::times(a, two).asPrinted();
        const InvoiceTotals it = invoiceTotals(lines);
        EXPECT_RANGE_MONEY(it.bezDdv, bez);
        EXPECT_RANGE_MONEY(it.ddv, ddv);
        EXPECT_RANGE_MONEY(it.zaNaplata, bez + ddv);
        const DocTotals rt = totalsOf(lines);
        EXPECT_RANGE_MONEY(rt.bezDdv, bez);
        EXPECT_RANGE_MONEY(rt.soDdv, bez + ddv);
      }
}

class MoneyRangeTest : public MaterialsTest {
 protected:
  void SetUp() override {
    MaterialsTest::SetUp();
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (41, 'Faktura', 'F'), (45, 'Prenos', 'PR'), "
        "(5, 'Priem od prenos', 'PR'), (21, 'Priem prod.', 'PL')");
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (1, 'Patnik 1')");
    firma().DozvoliKorisnik.levels[rightsFieldIndex(kInvoiceRights.field)] = 4;
  }
  // A line of store 1 with every amount of the review given.
  static MaterLine big(int vid, const QString& broj, int stavka, Money price, const Qty& q) {
    MaterLine l = line(vid, broj, stavka, "A1", q.value, 0);
    l.matFaktCena = l.matZavTros = l.matRabatIzn = l.matDanok = l.matProdazna = l.matDevCena = price;
    l.matGrupa = 10;
    l.matPatnik = 1;
    l.matProcent = 18;
    return l;
  }
  // The documents of the reviews: one past 2^53 ten-thousandths yet within
  // the range, one whose lines add up beyond it, one whose line is beyond
  // it, one of negative lines within it (a half of a ten-thousandth to the
  // even one).
  struct Doc {
    QString broj;
    std::vector<std::pair<Money, Qty>> lines;
    // k times the sum of the lines' products, exact in 128 bits: the
    // overflow when a product or the result lies beyond the range.
    Money sum(int k = 1) const {
      i128 s = 0;
      for (const auto& [p, q] : lines) {
        const Money m = exact::times(p, q).asPrinted();  // each line as the paper prints it
        if (m.isOverflow()) return m;
        s += m.raw();
      }
      return exact::money(s * k);
    }
  };
  static std::vector<Doc> docs() {
    return {{"00001/13", {{Money::fromRaw(9'007'199'254'741'237), qty("3")}, {Money::fromRaw(1'234'567), qty("12345.6789")}}},
            {"00002/13", {{Money::fromDenars(500'000'000'000'000), qty("1")}, {Money::fromRaw(4'000'000'000'000'001'237), qty("1")}}},
            {"00003/13", {{Money::fromDenars(1'000'000'000'000), qty("1000000")}}},
            {"00004/13", {{Money::fromRaw(-7'000'000'000'000'001'237), qty("1")}, {Money::fromRaw(-3'000'000'000'000'000'001), qty("0.5")}}}};
  }
  void putDocs(int vid) {
    for (const Doc& d : docs()) {
      int stavka = 0;
      for (const auto& [p, q] : d.lines) ASSERT_TRUE(insertLine(bazaFirma(), big(vid, d.broj, ++stavka, p, q)).isOk());
    }
  }
};

// The receipt review, the invoice review, the display of a document and the
// transfers' review and totals, as they read their sums from SQL: each
// document's sum exact, or the overflow; the totals over the documents too.
TEST_F(MoneyRangeTest, ReviewSumsFromSql) {
  putDocs(1);
  ReviewFilter rf;
  rf.od = QDate(2013, 1, 1);
  rf.doDatum = QDate(2013, 12, 31);
  const SqlQuery rh = reviewHeadQuery(rf);
  QSqlQuery q = exec(bazaFirma(), rh.sql, rh.values);
  Money all;
  for (const Doc& d : docs()) {
    SCOPED_TRACE(d.broj.toStdString());
    ASSERT_TRUE(q.next()) << q.lastError().text().toStdString();
    const Money s = d.sum();
    EXPECT_RANGE_MONEY(Money::fromDb(q.value("VkFakt")), s);
    EXPECT_RANGE_MONEY(Money::fromDb(q.value("VkBezDDV")), d.sum(3));
    EXPECT_RANGE_MONEY(Money::fromDb(q.value("VkNabavna")), d.sum(4));
    all += s;
    // Shown beyond the range as the overflow's text, never as a number.
    if (s.isOverflow()) EXPECT_EQ(value::amount(Money::fromDb(q.value("VkFakt"))), value::kOverflowText);
  }
  const ResultOf<ReviewTotals> rt = reviewTotals(bazaFirma(), rf);
  ASSERT_TRUE(rt.isOk()) << rt.errorText().toStdString();
  EXPECT_RANGE_MONEY(rt.value.fakt, all);

  sql("UPDATE dMater SET matVidDok = 41");
  InvoiceReviewFilter inf;
  inf.od = rf.od;
  inf.doDatum = rf.doDatum;
  const SqlQuery ih = invoiceReviewHeadQuery(inf);
  QSqlQuery iq = exec(bazaFirma(), ih.sql, ih.values);
  for (const Doc& d : docs()) {
    SCOPED_TRACE(d.broj.toStdString());
    ASSERT_TRUE(iq.next()) << iq.lastError().text().toStdString();
    const Money s = d.sum();
    EXPECT_RANGE_MONEY(Money::fromDb(iq.value("VkNabavna")), s);
    EXPECT_RANGE_MONEY(Money::fromDb(iq.value("VkRazlika")), d.sum(0));
    EXPECT_RANGE_MONEY(Money::fromDb(iq.value("VkProdazna")), d.sum(2));
    EXPECT_RANGE_MONEY(Money::fromDb(iq.value("VkDevizna")), s);
    // The display of the document: unit values added first, then times
    // the quantity, each line on its own.
    for (const DisplayMode mode : {DisplayMode::WarehouseShop, DisplayMode::Shop}) {
      const ResultOf<DisplayTotals> t = displayTotals(bazaFirma(), {1, 41, d.broj}, mode);
      ASSERT_TRUE(t.isOk()) << t.errorText().toStdString();
      Money nabavna, ddv, vkDdv, prodazna;
      for (const auto& [p, qq] : d.lines) {
        const Money two = p + p, three = two + p;
        if (mode == DisplayMode::Shop) {
          nabavna += exact::times(three + p, qq);
          vkDdv += exact::times(exact::within(p, 180000), qq);
          prodazna += exact::times(p, qq);
        } else {
          nabavna += exact::times(two, qq);
          vkDdv += exact::times(p, qq);
          prodazna += exact::times(two, qq);
        }
        ddv += exact::times(p, qq);
      }
      EXPECT_RANGE_MONEY(t.value.nabavna, nabavna) << int(mode);
      EXPECT_RANGE_MONEY(t.value.ddv, ddv) << int(mode);
      EXPECT_RANGE_MONEY(t.value.vkDdv, vkDdv) << int(mode);
      EXPECT_RANGE_MONEY(t.value.prodazna, prodazna) << int(mode);
    }
  }
  const ResultOf<InvoiceReviewTotals> it = invoiceReviewTotals(bazaFirma(), inf);
  ASSERT_TRUE(it.isOk()) << it.errorText().toStdString();
  EXPECT_RANGE_MONEY(it.value.nabavna, all);

  sql("UPDATE dMater SET matVidDok = 45");
  for (const Doc& d : docs()) {
    const ResultOf<TransferDocInfo> info = transferDocInfo(bazaFirma(), 1, kWarehouseTransfer, d.broj);
    ASSERT_TRUE(info.isOk()) << info.errorText().toStdString();
    EXPECT_RANGE_MONEY(info.value.purchaseTotal, d.sum()) << d.broj.toStdString();
    EXPECT_RANGE_MONEY(info.value.saleTotal, d.sum()) << d.broj.toStdString();
  }
  const ResultOf<TransferReviewTotals> tt = transferReviewTotals(bazaFirma(), {1, 45, rf.od, rf.doDatum});
  ASSERT_TRUE(tt.isOk()) << tt.errorText().toStdString();
  EXPECT_EQ(tt.value.count, 4);
  EXPECT_RANGE_MONEY(tt.value.total, all);
}

// The dependent costs spread over a receipt's lines: each line's cost per
// unit exact; a spread that would state a cost beyond the range is refused
// with the message and leaves the lines as they were.
TEST_F(MoneyRangeTest, CostSpreadExactOrRefused) {
  struct Case {
    Money costs;
    std::vector<std::pair<Money, Qty>> lines;
  } cases[] = {
      {Money::fromRaw(8'000'000'000'000'000'001), {{Money::fromRaw(9'007'199'254'741'237), qty("3")}, {Money::fromRaw(7), qty("12345.6789")}}},
      {Money::fromDenars(100), {{Money::fromRaw(12'345'678'901'234'567), qty("1")}, {Money::fromRaw(3'333), qty("7")}}},
      // A line total beyond the range: nothing to spread by.
      {Money::fromDenars(100), {{Money::fromDenars(1'000'000'000'000), qty("1000000")}, {Money::fromRaw(3'333), qty("7")}}},
      // A cost per unit beyond the range.
      {Money::fromDenars(800'000'000'000'000), {{Money::fromDenars(1), qty("0.0001")}, {Money::fromRaw(1), qty("1")}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString broj = QString("%1/13").arg(++n, 5, 10, QChar('0'));
    SCOPED_TRACE(broj.toStdString());
    int stavka = 0;
    Money total;
    for (const auto& [p, q] : c.lines) {
      MaterLine l = line(1, broj, ++stavka, "A1", q.value, 0);
      l.matFaktCena = p;
      ASSERT_TRUE(insertLine(bazaFirma(), l).isOk());
      total += exact::times(p, q);
    }
    const DocKey key{1, 1, broj};
    const Result r = rasporediTrosoci(bazaFirma(), rights(), key, c.costs, "PM", {});
    std::vector<Money> want;
    bool beyond = total.isOverflow();
    for (const auto& [p, q] : c.lines) {
      want.push_back(exact::share(c.costs, p, total));
      beyond = beyond || want.back().isOverflow();
    }
    const QVariant stored = scalar("SELECT MAX(matZavTros) FROM dMater WHERE matBrojDok = ?", {broj});
    if (beyond) {
      EXPECT_FALSE(r.isOk());
      EXPECT_EQ(r.message(), QString(doc::kMsgAmountOverflow).arg(value::amount(Money::fromRaw(Money::kMaxRaw))));
      EXPECT_EQ(stored.toLongLong(), 0);
      continue;
    }
    ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
    QSqlQuery q = exec(bazaFirma(), "SELECT matZavTros FROM dMater WHERE matBrojDok = ? ORDER BY matStavka", {broj});
    for (const Money w : want) {
      ASSERT_TRUE(q.next());
      EXPECT_RANGE_MONEY(Money::fromDb(q.value(0)), w);
    }
  }
}

// A document whose line amount or total would leave the range is refused at
// its save with the message, and nothing of it is stored: the invoice and
// the receipt alike.
TEST_F(MoneyRangeTest, SaveBeyondTheRangeIsRefused) {
  const QString refusal = QString(doc::kMsgAmountOverflow).arg(value::amount(Money::fromRaw(Money::kMaxRaw)));
  struct Case {
    Money price;
    const char* quantity;
    bool refused;
  } cases[] = {
      {Money::fromRaw(9'007'199'254'741'237), "3", false},
      {Money::fromDenars(1'000'000'000'000), "1000", true},
      {Money::fromDenars(500'000'000'000'000), "2", true},
      {Money::fromDenars(500'000'000'000'000), "1.8", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    for (const bool invoice : {true, false}) {
      const QString broj = QString("%1/13").arg(++n, 5, 10, QChar('0'));
      SCOPED_TRACE(broj.toStdString() + (invoice ? " invoice" : " receipt"));
      const DocKey key{1, invoice ? 41 : 1, broj};
      auto rules = invoice ? invoiceRules(rights(), {}, QDate(2013, 5, 10)) : std::make_shared<ReceiptRules>();
      if (!invoice) {
        rules->rights = rights();
        rules->vidNalog = "PM";
      }
      doc::Document d(invoice ? invoiceDocumentDef(rules) : receiptDocumentDef(rules));
      d.startNew(documentKey(key));
      MaterLine l = line(key.vid, broj, 1, "A1", qty(c.quantity).value, 0);
      l.matVidNalog = invoice ? "F" : "PM";
      l.matFaktCena = l.matProdazna = c.price;
      if (invoice) {
        MaterLine stock = line(1, "00099/13", 1, "A1", 3000, 1, QDate(2013, 1, 1));
        put(stock);
      }
      d.addLine(toDocLine(l));
        const Result r = d.save(bazaFirma());
      const int stored =
          scalar("SELECT COUNT(*) FROM dMater WHERE matVidDok = ? AND matBrojDok = ?", {key.vid, broj}).toInt();
      if (c.refused) {
        EXPECT_FALSE(r.isOk());
        EXPECT_EQ(r.message(), refusal);
        EXPECT_EQ(stored, 0);
      } else {
        EXPECT_TRUE(r.isOk()) << r.errorText().toStdString();
        EXPECT_EQ(stored, 1);
      }
      sql("DELETE FROM dMater WHERE matBrojDok = '00099/13'");
    }
  }
}

}  // namespace materials_test
