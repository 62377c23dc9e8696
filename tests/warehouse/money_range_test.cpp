// The storekeeper's arithmetic about and beyond the range of money: an
// issue line's values, a receipt line's amounts, the sums of the review and
// of the documents read from SQL, and the issue's save.  Every result is the
// exact value (against 128-bit integers, each rounded once) or the
// overflow, and an issue whose amount would leave the range is refused.
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "common/core/db/db.h"
#include "common/core/doc/document.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "money_exact.h"
#include "testenv.h"
#include "warehouse/core/issue_document.h"
#include "warehouse/core/issue_lines.h"
#include "warehouse/core/receipt_line.h"
#include "warehouse/core/warehouse_lines.h"
#include "warehouse/core/warehouse_review.h"

namespace {

using dx::Money;
using dxtest::i128;
using dxtest::Qty;
using dxtest::qty;
namespace exact = dxtest::exact;

// A column's sum of line products, exact in 128 bits, or beyond the range
// when a product is.
struct ColumnSum {
  i128 v = 0;
  bool beyond = false;
  void add(Money m) {
    beyond = beyond || m.isOverflow();
    v += m.isOverflow() ? 0 : m.raw();
  }
  Money of() const { return beyond ? Money::overflow() : exact::money(v); }
  Money with(const ColumnSum& o) const { return beyond || o.beyond ? Money::overflow() : exact::money(v + o.v); }
};

Money moneyOfText(const char* text) {
  const Qty q = qty(text);
  return exact::money(q.mantissa * Money::kScale / q.unit);
}

// Prices as the issue window passes them (a double a box read: at most
// four decimals, below 2^53 ten-thousandths), rates, discounts, kinds.
TEST(MoneyRangeWarehouse, IssueLineValues) {
  for (const char* price : {"118", "999999999.9999", "123456789012.1237", "900000000000", "-5000.5"})
    for (const std::int64_t rate : {0, 5, 18})
      for (const char* rabat : {"0", "10", "33.3333"})
        for (const int kind : {41, 43})
          for (const Qty& q : dxtest::rangeQuantities()) {
            SCOPED_TRACE(std::string(price) + " at " + std::to_string(rate) + " less " + rabat + " kind " +
                         std::to_string(kind) + " x " + q.text);
            const auto v = dx::warehouse::issueLineValues({qty(price).value, double(rate), qty(rabat).value, q.value, kind});
            const i128 r = kind == dx::warehouse::kVidIzvoz ? 0 : rate * 10000;
            const Money p = moneyOfText(price);
            const Money bez = exact::without(p, r);
            const Money rab = exact::percent(bez, qty(rabat).mantissa * 10000 / qty(rabat).unit);
            const Money neto = bez - rab;
            const Money danok = exact::percent(neto, r);
            EXPECT_RANGE_MONEY(v.cenaBezDdv, bez);
            EXPECT_RANGE_MONEY(v.rabatIzn, rab);
            EXPECT_RANGE_MONEY(v.prodaznaNeto, neto);
            EXPECT_RANGE_MONEY(v.danok, danok);
            EXPECT_RANGE_MONEY(v.cenaSoDdv, neto + danok);
            EXPECT_RANGE_MONEY(v.iznos, exact::times(neto + danok, q));
          }
}

// The receipt window's line: the VAT out of the price with VAT or onto it,
// to two decimals as shown; the amounts of the line for quantities to 10^6.
TEST(MoneyRangeWarehouse, ReceiptLineAmounts) {
  for (const char* price : {"118", "999999999", "123456789.99"})
    for (const std::int64_t rate : {0, 5, 18})
      for (const bool withVat : {true, false})
        for (const Qty& q : dxtest::rangeQuantities()) {
          SCOPED_TRACE(std::string(price) + " at " + std::to_string(rate) + (withVat ? " with" : " without") +
                       " VAT x " + q.text);
          const auto v = dx::warehouse::receiptLineValues({price, double(rate), q.value, withVat, true});
          const Money p = moneyOfText(price);
          const Money vat = (withVat ? exact::within(p, rate * 10000) : exact::percent(p, rate * 10000))
                                .roundHalfAwayFromZero(2);
          const Money net = withVat ? (p - vat).roundHalfAwayFromZero(2) : p;
          EXPECT_RANGE_MONEY(v.danok, vat);
          EXPECT_RANGE_MONEY(v.faktCena, net);
          EXPECT_RANGE_MONEY(v.iznos, exact::times(net, q));
          EXPECT_RANGE_MONEY(v.ddvIznos, exact::times(vat, q));
          if (exact::times(net, q).isOverflow()) EXPECT_EQ(v.amountText, dx::value::kOverflowText);
        }
}

class MoneyRangeWarehouseTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    // The codes the issue's lines name.
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin 1')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis) VALUES (41, 'Faktura')");
    sql("INSERT INTO dArtikal (artKluc, artOpis) VALUES ('A1', 'Artikal 1')");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (5, 'Kupuvac 5')");
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex("dozFakturiMag")] = 4;
  }
  static void sql(const QString& text, const QVariantList& v = {}) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), text, v);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  }
  static void put(const QString& broj, int stavka, const Qty& kol, Money prodazna, Money danok) {
    sql("INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magDospeva, magPartner, "
        "magOrgDokum, magZabeleska, magArtikal, magKolicina, magFaktCena, magProdazna, magDanok, magPatnik, "
        "magProfCentar) VALUES (1, 41, ?, ?, '2013-03-01', '2013-03-01', 5, 'O', 'z', 'A1', ?, ?, ?, ?, 0, ' ')",
        {broj, stavka, kol.value, prodazna.toDb(), prodazna.toDb(), danok.toDb()});
  }
};

// The review's rows and totals and the documents' totals: each document's
// sums exact past 2^53 ten-thousandths, the overflow beyond the range.
TEST_F(MoneyRangeWarehouseTest, ReviewAndDocumentSumsFromSql) {
  struct Line {
    const char* broj;
    Money prodazna, danok;
    const char* q;
  } lines[] = {
      {"00001/13", Money::fromRaw(9'007'199'254'741'237), Money::fromRaw(1'621'295'865'853'423), "3"},
      {"00001/13", Money::fromRaw(1'234'567), Money::fromRaw(3), "12345.6789"},
      {"00002/13", Money::fromDenars(500'000'000'000'000), Money(), "1"},
      {"00002/13", Money::fromRaw(4'000'000'000'000'001'237), Money(), "1"},
      {"00003/13", Money::fromDenars(1'000'000'000'000), Money::fromDenars(1), "1000000"},
  };
  int stavka = 0;
  for (const Line& l : lines) put(l.broj, ++stavka, qty(l.q), l.prodazna, l.danok);
  dx::warehouse::ReviewFilter f;
  f.od = QDate(2013, 1, 1);
  f.doDatum = QDate(2013, 12, 31);
  const dx::warehouse::SqlQuery rq = dx::warehouse::reviewQuery(f);
  QSqlQuery q = dx::exec(dx::bazaFirma(), rq.sql, rq.values);
  ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  const auto docs = dx::warehouse::documentTotals(dx::bazaFirma(), {1, 41, f.od, f.doDatum});
  ASSERT_TRUE(docs.isOk()) << docs.errorText().toStdString();
  ASSERT_EQ(docs.value.size(), 3u);
  Money bezAll, ddvAll;
  int n = 0;
  for (const char* broj : {"00001/13", "00002/13", "00003/13"}) {
    SCOPED_TRACE(broj);
    ASSERT_TRUE(q.next());
    // The review sums each line's amounts as printed; the document totals
    // the take-over compares are exact.
    ColumnSum b, v, bp, vp;
    for (const Line& l : lines) {
      if (QString(broj) != l.broj) continue;
      b.add(exact::times(l.prodazna, qty(l.q)));
      v.add(exact::times(l.danok, qty(l.q)));
      bp.add(exact::times(l.prodazna, qty(l.q)).asPrinted());
      vp.add(exact::times(l.danok, qty(l.q)).asPrinted());
    }
    EXPECT_RANGE_MONEY(Money::fromDb(q.value("VkBezDDV")), bp.of());
    EXPECT_RANGE_MONEY(Money::fromDb(q.value("VkDDV")), vp.of());
    EXPECT_RANGE_MONEY(Money::fromDb(q.value("VkProdazna")), bp.with(vp));
    const dx::warehouse::DocTotal& t = docs.value[std::size_t(n++)];
    EXPECT_RANGE_MONEY(t.nabavna, b.of());
    EXPECT_RANGE_MONEY(t.prodBez, b.of());
    bezAll += bp.of();
    ddvAll += vp.of();
  }
  // The totals over the documents: beyond the range as one of them is.
  const auto t = dx::warehouse::reviewTotals(dx::bazaFirma(), f);
  ASSERT_TRUE(t.isOk()) << t.errorText().toStdString();
  EXPECT_EQ(t.value.count, 3);
  EXPECT_RANGE_MONEY(t.value.bezDdv, bezAll);
  EXPECT_RANGE_MONEY(t.value.ddv, ddvAll);
  // Without the document beyond the range the totals are the printed lines' sums.
  sql("DELETE FROM dMagac WHERE magBrojDok <> '00001/13'");
  const auto one = dx::warehouse::reviewTotals(dx::bazaFirma(), f);
  ASSERT_TRUE(one.isOk()) << one.errorText().toStdString();
  EXPECT_RANGE_MONEY(one.value.bezDdv, exact::times(lines[0].prodazna, qty("3")).asPrinted() +
                                          exact::times(lines[1].prodazna, qty("12345.6789")).asPrinted());
  EXPECT_RANGE_MONEY(one.value.ddv, exact::times(lines[0].danok, qty("3")).asPrinted() +
                                       exact::times(lines[1].danok, qty("12345.6789")).asPrinted());
}

// An issue whose line amount would leave the range is refused with the
// message and writes nothing; one up to the limit is written.
TEST_F(MoneyRangeWarehouseTest, IssueBeyondTheRangeIsRefused) {
  sql("INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magArtikal, magKolicina) "
      "VALUES (1, 1, '00001/13', 1, '2013-03-01', 'A1', 10000000)");
  struct Case {
    const char* price;
    const char* q;
    bool refused;
  } cases[] = {{"900000000000", "1000", false}, {"900000000000", "1001", true}, {"123456789012.1237", "7290", false},
               {"123456789012.1237", "7291", true}};
  int n = 0;
  for (const Case& c : cases) {
    const QString broj = QString("%1/13").arg(++n + 10, 5, 10, QChar('0'));
    SCOPED_TRACE(broj.toStdString());
    auto rules = std::make_shared<dx::warehouse::DocRules>(dx::warehouse::DocRules{dx::firma().DozvoliKorisnik, "IF", true});
    dx::doc::Document d(dx::warehouse::warehouseDocumentDef(rules));
    dx::warehouse::Head h;
    h.brojDok = broj;
    h.datum = h.dospeva = h.orgDatum = QDate(2013, 3, 5);
    h.partner = 5;
    d.startNew(dx::warehouse::headValues(h, true));
    dx::doc::Line l = d.blankLine();
    dx::warehouse::IssueLine in;
    in.artikal = "A1";
    in.edm = "kom";
    in.kolicina = qty(c.q).value;
    in.values = dx::warehouse::issueLineValues({qty(c.price).value, 0, 0, qty(c.q).value, 41});
    dx::warehouse::setIssueLine(l, in);
    d.addLine(l);
    const dx::Result r = d.save(dx::bazaFirma());
    const int stored =
        dx::scalar(dx::bazaFirma(), "SELECT COUNT(*) FROM dMagac WHERE magBrojDok = ?", {broj}).toInt();
    if (c.refused) {
      EXPECT_FALSE(r.isOk());
      EXPECT_EQ(r.message(),
                QString(dx::doc::kMsgAmountOverflow).arg(dx::value::amount(Money::fromRaw(Money::kMaxRaw))));
      EXPECT_EQ(stored, 0);
    } else {
      EXPECT_TRUE(r.isOk()) << r.errorText().toStdString() << r.message().toStdString();
      EXPECT_EQ(stored, 1);
    }
  }
}

}  // namespace
