// The outlet purchase's number, line price, average cost and cost spread.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "access/core/locks.h"
#include "common/core/db/transaction.h"
#include "common/core/numbering.h"
#include "hospitality/core/purchase.h"
#include "hospitality/core/purchase_line.h"
#include "purchase_fixture.h"

namespace purchase_core_test {

using namespace dx;
using namespace dx::hospitality;
using purchase_test::Cost;
using purchase_test::Line;

class PurchaseCoreTest : public purchase_test::PurchaseTest {
 protected:
  static QString propose(int store, int kind, const QDate& today) {
    const ResultOf<QString> n = numbering::proposeOutletNumber(bazaFirma(), store, kind, today);
    EXPECT_TRUE(n.isOk()) << n.message().toStdString();
    return n.value;
  }
  static void putNumber(int store, int kind, const QString& broj) {
    put(head(kind, broj, store), {{.kol = 1, .fakt = 1}});
  }
};

// ---- numbers ----------------------------------------------------------------------

TEST_F(PurchaseCoreTest, NumbersGoPerOutletAndKindFromTheHighestValue) {
  const QDate d26(2026, 5, 4);
  EXPECT_EQ(propose(20, 5, d26), "00001/26");
  EXPECT_EQ(propose(21, 5, d26), "10001/26");
  EXPECT_EQ(propose(22, 61, d26), "20001/26");
  EXPECT_EQ(propose(4, 5, d26), "40001/26");

  // The highest value counts, not the highest text.
  putNumber(20, 5, "00010/26");
  putNumber(20, 5, "9/26");
  EXPECT_EQ(propose(20, 5, d26), "00011/26");
  // Per outlet and kind.
  putNumber(21, 5, "10004/26");
  EXPECT_EQ(propose(21, 5, d26), "10005/26");
  EXPECT_EQ(propose(21, 61, d26), "10001/26");
  EXPECT_EQ(propose(30, 5, d26), "00001/26");
  // A new year goes on counting under its own two digits.
  EXPECT_EQ(propose(21, 5, QDate(2027, 1, 2)), "10005/27");
}

TEST_F(PurchaseCoreTest, PastTheCounters9999NoNumberIsMade) {
  const QDate today(2026, 5, 4);
  putNumber(20, 5, "09998/26");
  EXPECT_EQ(propose(20, 5, today), "09999/26");
  putNumber(20, 5, "09999/26");
  putNumber(21, 5, "19999/26");
  for (int store : {20, 21}) {
    SCOPED_TRACE(store);
    const ResultOf<QString> p = numbering::proposeOutletNumber(bazaFirma(), store, 5, today);
    ASSERT_FALSE(p.isOk());
    EXPECT_EQ(p.message(), numbering::kMsgOutletCounterFull);
  }
  EXPECT_EQ(numbering::nextOutletNumber(20, 9999, today), std::nullopt);
  EXPECT_EQ(numbering::nextOutletNumber(21, 10000, today), "10001/26");

  // The save takes its number in a write transaction only, by the same rule.
  EXPECT_FALSE(numbering::takeOutletNumber(bazaFirma(), 22, 5, today).isOk());
  QString taken;
  const Result r = inTransaction(bazaFirma(), TxMode::Immediate, [&]() -> Result {
    ResultOf<QString> n = numbering::takeOutletNumber(bazaFirma(), 22, 5, today);
    if (n) taken = n.value;
    const ResultOf<QString> full = numbering::takeOutletNumber(bazaFirma(), 21, 5, today);
    EXPECT_EQ(full.message(), numbering::kMsgOutletCounterFull);
    return n;
  });
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  EXPECT_EQ(taken, "20001/26");
}

// ---- line prices ------------------------------------------------------------------------

TEST_F(PurchaseCoreTest, LinePrices) {
  struct Case {
    const char* name;
    LineInput in;
    const char *neto, *cena, *ddv, *dev, *iznos;
  };
  const Percent r18 = Percent::whole(18);
  const Case cases[] = {
      {"VAT in the price, 10 % discount",
       {.cena = Money::fromDenars(118), .rabat = Percent::whole(10), .stapka = r18, .kolicina = 2},
       "106.2", "90", "16.2", "0", "180"},
      {"a supplier outside VAT keeps the VAT in the price",
       {.cena = Money::fromDenars(118), .rabat = Percent::whole(10), .stapka = r18, .kolicina = 2,
        .obvrznikDdv = false},
       "106.2", "106.2", "0", "0", "212.4"},
      {"VAT added on top of a net price",
       {.cena = Money::fromDenars(118), .rabat = Percent::whole(10), .stapka = r18, .kolicina = 1,
        .cenaSoDdv = false},
       "106.2", "106.2", "19.116", "0", "106.2"},
      {"a net price from a supplier outside VAT",
       {.cena = Money::fromDenars(50), .stapka = Percent::whole(5), .kolicina = 3, .cenaSoDdv = false,
        .obvrznikDdv = false},
       "50", "50", "0", "0", "150"},
      {"an import at the rate",
       {.cena = Money::fromDenars(10), .stapka = r18, .kolicina = 1, .cenaSoDdv = false, .obvrznikDdv = false,
        .uvoz = true, .kurs = 61.5},
       "10", "615", "0", "10", "615"},
      {"four decimals, a half to the even neighbour; the amount to two",
       {.cena = *Money::parse("0.0003"), .rabat = Percent::whole(50), .stapka = Percent::whole(0), .kolicina = 3,
        .cenaSoDdv = false},
       "0.0002", "0.0002", "0", "0", "0"},
      {"the VAT a price holds, to four decimals",
       {.cena = Money::fromDenars(10), .stapka = r18, .kolicina = 3},
       "10", "8.4746", "1.5254", "0", "25.42"},
  };
  auto text = [](Money m) { return QString::number(m.toDouble(), 'f', 4).remove(QRegularExpression("\\.?0+$")); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ResultOf<LinePrice> p = priceLine(c.in);
    ASSERT_TRUE(p.isOk());
    EXPECT_EQ(text(p.value.netoCena), c.neto);
    EXPECT_EQ(text(p.value.cena), c.cena);
    EXPECT_EQ(text(p.value.ddv), c.ddv);
    EXPECT_EQ(text(p.value.devCena), c.dev);
    EXPECT_EQ(text(p.value.iznos), c.iznos);
  }
  const ResultOf<LinePrice> zero = priceLine({.stapka = r18, .kolicina = 1});
  EXPECT_FALSE(zero.isOk());
  EXPECT_EQ(zero.message(), kMsgNoPrice);
  EXPECT_EQ(zero.focus(), "txtKolicina");
  for (double q : {0.005, -1.0, 0.0}) EXPECT_EQ(checkQuantity(q).message(), kMsgNoQuantity) << q;
  EXPECT_TRUE(checkQuantity(0.01).isOk());
}

// ---- the average cost ---------------------------------------------------------------------

TEST_F(PurchaseCoreTest, AverageCountsCustomsOfEveryInputUpToTheDate) {
  const QDate d(2013, 3, 5);
  put(head(5, "00001/13"), {{.kol = 10, .fakt = 100, .zav = 2, .rabat = 3, .artikal = "1001", .datum = QDate(2013, 3, 1)}});
  put(head(5, "00002/13"), {{.kol = 5, .fakt = 110, .artikal = "1001", .datum = QDate(2013, 3, 2)}});
  put(head(45, "00001/13"), {{.kol = 4, .fakt = 103.3333, .artikal = "1001", .datum = QDate(2013, 3, 3)}});
  // Not counted: a later line, a kind of 80 and above, another outlet.
  put(head(5, "00003/13"), {{.kol = 50, .fakt = 1, .artikal = "1001", .datum = QDate(2013, 3, 6)}});
  put(head(81, "00001/13"), {{.kol = 50, .fakt = 1, .artikal = "1001", .datum = QDate(2013, 3, 1)}});
  put(head(5, "10001/13", 21), {{.kol = 50, .fakt = 1, .artikal = "1001", .datum = QDate(2013, 3, 1)}});

  const auto c = outletAverage(bazaFirma(), 20, "1001", d);
  ASSERT_TRUE(c.isOk());
  EXPECT_DOUBLE_EQ(c.value.kolicina, 11);
  EXPECT_EQ(c.value.vrednost, *Money::parse("1186.6668"));
  EXPECT_EQ(c.value.cena, *Money::parse("107.8788"));

  // Everything issued: the price of the last line walked.
  put(head(45, "00002/13"), {{.kol = 11, .fakt = 107.8788, .artikal = "1001", .datum = QDate(2013, 3, 4)}});
  const auto none = outletAverage(bazaFirma(), 20, "1001", d);
  ASSERT_TRUE(none.isOk());
  EXPECT_DOUBLE_EQ(none.value.kolicina, 0);
  EXPECT_EQ(none.value.cena, *Money::parse("107.8788"));
  // An input walked last gives its price and dependent costs, not its customs.
  put(head(5, "00004/13"), {{.kol = 0, .fakt = 20, .zav = 1, .rabat = 7, .artikal = "1001", .datum = QDate(2013, 3, 5)}});
  EXPECT_EQ(outletAverage(bazaFirma(), 20, "1001", d).value.cena, Money::fromDenars(21));
  // No lines at all.
  const auto empty = outletAverage(bazaFirma(), 20, "9999", d);
  EXPECT_EQ(empty.value.cena, Money());
  EXPECT_DOUBLE_EQ(empty.value.kolicina, 0);
}

// ---- the spread of the dependent costs --------------------------------------------------------

TEST_F(PurchaseCoreTest, CostsAreSpreadFromTheStoredRows) {
  auto zavTros = [](const PurchaseHead& h) {
    return dxtest::rows(bazaFirma(),
                        QString("SELECT matStavka, matZavTros FROM dMater WHERE matMagacin = %1 AND matVidDok = %2 "
                                "AND matBrojDok = '%3' ORDER BY matStavka")
                            .arg(h.magacin)
                            .arg(h.vidDok)
                            .arg(h.brojDok));
  };
  const PurchaseHead a = head(5, "00001/13");
  put(a, {{.kol = 10, .fakt = 80}, {.kol = 3, .fakt = 400}});
  putCosts(a, {{.iznos = 100, .danok = 18}, {.iznos = 50, .vid = 2}});
  ASSERT_TRUE(spreadPurchaseCosts(bazaFirma(), firma().DozvoliKorisnik, a).isOk());
  EXPECT_EQ(zavTros(a), (QStringList{"1|60000", "2|300000"}));  // 6.0000 and 30.0000 per unit

  const PurchaseHead b = head(5, "00002/13");
  put(b, {{.kol = 3, .fakt = 100}});
  putCosts(b, {{.iznos = 100}});
  ASSERT_TRUE(spreadPurchaseCosts(bazaFirma(), firma().DozvoliKorisnik, b).isOk());
  EXPECT_EQ(zavTros(b), (QStringList{"1|333333"}));  // 33.3333, 99.9999 in all

  // Four decimals, a half to the even neighbour: 1 x 1 / 20,000 is 0.00005.
  const PurchaseHead c = head(5, "00003/13");
  put(c, {{.kol = 20000, .fakt = 1}, {.kol = 1, .fakt = 0, .zav = 9}});
  putCosts(c, {{.iznos = 1}});
  ASSERT_TRUE(spreadPurchaseCosts(bazaFirma(), firma().DozvoliKorisnik, c).isOk());
  EXPECT_EQ(zavTros(c), (QStringList{"1|0", "2|0"}));

  // No costs: the lines keep theirs.
  const PurchaseHead e = head(5, "00004/13");
  put(e, {{.kol = 1, .fakt = 10, .zav = 2}});
  ASSERT_TRUE(spreadPurchaseCosts(bazaFirma(), firma().DozvoliKorisnik, e).isOk());
  EXPECT_EQ(zavTros(e), (QStringList{"1|20000"}));

  // Refused: below the change level, a posted purchase, a locked month.
  setLevel(2);
  EXPECT_EQ(spreadPurchaseCosts(bazaFirma(), firma().DozvoliKorisnik, b).message(), kMsgNoRightChange);
  setLevel(4);
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  EXPECT_EQ(spreadPurchaseCosts(bazaFirma(), firma().DozvoliKorisnik, b).message(), access::kMsgPeriodLocked);
  sql("DELETE FROM dZabrana");
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto, nalDatum) VALUES ('UGO', 2, 1, '22000', ?)",
      {value::dateToDb(QDate(2013, 3, 5))});
  EXPECT_EQ(spreadPurchaseCosts(bazaFirma(), firma().DozvoliKorisnik, b).message(), postedMessage());
  EXPECT_EQ(zavTros(b), (QStringList{"1|333333"}));
}

}  // namespace purchase_core_test
