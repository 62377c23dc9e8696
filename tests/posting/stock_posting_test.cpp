// The postings of receipts, shop receipts, own use, goods taken out,
// transfers, requisitions, finished goods and production: each document
// against the lines its journal must hold.
#include <gtest/gtest.h>

#include "posting/core/stock_postings.h"
#include "posting_fixture.h"

using namespace dx;
using namespace dx::posting;
using posting_test::PostingTest;

namespace {

struct StockCase {
  const char* name;
  const char* profil;
  int kind;
  int store;  // the store box
  std::vector<posting_test::Row> rows;
  const char* vid;
  qint64 broj;
  QStringList lines;
  QStringList notes = {};
};

class StockPostingTest : public PostingTest {
 protected:
  void runCases(const std::vector<StockCase>& cases) {
    for (const StockCase& c : cases) {
      SCOPED_TRACE(c.name);
      sql("DELETE FROM dMater");
      sql("DELETE FROM dNalog");
      ctx.profil = c.profil;
      ctx.vidDok = c.kind;
      ctx.magacin = c.store;
      ctx.VidNalog = "F";
      std::vector<Row> rows = c.rows;
      for (Row& r : rows) r.vid = c.kind;
      putAll(rows);
      ResultOf<RunOutcome> r = post({rows.front().broj});
      ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
      EXPECT_EQ(r.value.notes, c.notes);
      EXPECT_EQ(journal(c.vid, c.broj), c.lines);
      EXPECT_EQ(count(), c.lines.size());
    }
  }

  // A line of store `mag`: quantity, purchase price, VAT per unit, tariff,
  // group.
  static Row line(double kol, double fakt, double danok = 0, qint64 tarifa = 1, qint64 grupa = 12, int mag = 1) {
    Row r;
    r.mag = mag;
    r.kol = kol;
    r.fakt = fakt;
    r.danok = danok;
    r.tarifa = tarifa;
    r.grupa = grupa;
    return r;
  }
  // A movement of store `from` to store `to` (matPartner).
  static Row move(double kol, double fakt, int from, qint64 to, qint64 grupa = 12) {
    Row r = line(kol, fakt, 0, 1, grupa, from);
    r.partner = to;
    return r;
  }
};

// The memo pair of a VAT base.
QStringList memo18(int base) {
  return {QString("99018 D%1 p1 u0 ORG-7 /1 Osnovica za DDV pri nabavka 18%").arg(base),
          QString("99518 C%1 p1 u0 ORG-7 /1 Osnovica za ddv pri nabavna 18%").arg(base)};
}

TEST_F(StockPostingTest, GoodsReceipts) {
  const QString supplier = "22000 C%1 p25 u0 ORG-7 /31 Kupuvac 25";
  const QString stock = "%1 D%2 p1 u0 ORG-7 /31 Stoka vo sklad";
  std::vector<Row> groups = {line(1, 100, 0, 1, 6), line(1, 50, 0, 1, 7), line(1, 10, 0, 1, 12)};
  runCases({
      {"one line, VAT 18",
       "ProfilOsnoven",
       1,
       1,
       {line(3, 33.3333, 6)},
       "PRIEM",
       1,
       QStringList{supplier.arg(118), stock.arg("31000").arg(100), "13001 D18 p1 u0 ORG-7 /31 DDV od nabavka"} +
           memo18(100)},
      {"each line rounded by itself; the balancing line takes the difference",
       "ProfilOsnoven",
       1,
       1,
       {line(1, 3.55, 0.639)},
       "PRIEM",
       1,
       QStringList{supplier.arg(4), stock.arg("31000").arg(4), "13001 D1 p1 u0 ORG-7 /31 DDV od nabavka"} +
           memo18(6) + QStringList{"76904 C1 p1 u0 00001/13 /1 Usloglasuvawe nalog"}},
      {"two tariffs whose rounded VAT leaves the credits above: a debit on 46903",
       "ProfilOsnoven",
       1,
       1,
       {line(1, 100.4, 18.4, 1), line(1, 100.4, 5.4, 2)},
       "PRIEM",
       1,
       QStringList{supplier.arg(225), stock.arg("31000").arg(201), "13001 D18 p1 u0 ORG-7 /31 DDV od nabavka"} +
           memo18(100) +
           QStringList{"13002 D5 p1 u0 ORG-7 /31 DDV od nabavka",
                       "99005 D100 p1 u0 ORG-7 /1 Osnovica za DDV pro nabavka 5%",
                       "99505 C100 p1 u0 ORG-7 /1 Osnovica za DDV pro nabavaka 5%",
                       "46903 D1 p1 u0 1 /1 Usoglasuvawe nalog"}},
      {"tariffs 2, 3 and 10; a store of the other column",
       "ProfilOsnoven",
       1,
       3,
       {line(1, 100, 5, 2, 12, 3), line(1, 100, 18, 3, 12, 3), line(1, 100, 18, 10, 12, 3)},
       "PRIEM",
       1,
       QStringList{supplier.arg(341), stock.arg("66000").arg(300), "13002 D5 p1 u0 ORG-7 /31 DDV od nabavka",
                   "99005 D100 p1 u0 ORG-7 /1 Osnovica za DDV pro nabavka 5%",
                   "99505 C100 p1 u0 ORG-7 /1 Osnovica za DDV pro nabavaka 5%",
                   "13003 D18 p1 u0 ORG-7 /31 DDV od nabavka"} +
           memo18(100) + QStringList{"13000 D18 p1 u0 ORG-7 /31 DDV od nabavka"} + memo18(100)},
      {"ProfilJovtRek: stock of groups 6 and 7 on their own accounts",
       "ProfilJovtRek",
       1,
       1,
       groups,
       "PRIEM",
       1,
       {supplier.arg(160), stock.arg("31000").arg(10), stock.arg("31001").arg(100), stock.arg("31002").arg(50)}},
      {"ProfilVyxTarn: three slots on 31000",
       "ProfilVyxTarn",
       1,
       1,
       groups,
       "PRIEM",
       1,
       {supplier.arg(160), stock.arg("31000").arg(10), stock.arg("31000").arg(100), stock.arg("31000").arg(50)}},
      {"ProfilZumRak: the receipt's own store decides",
       "ProfilZumRak",
       1,
       1,
       {line(1, 10, 0, 0, 12, 3)},
       "PRIEM",
       1,
       {supplier.arg(10), stock.arg("31000").arg(10)}},
      {"exempt zero-priced lines: no stock line",
       "ProfilOsnoven",
       1,
       1,
       {line(1, 0, 0.3, 1, 1000)},
       "PRIEM",
       1,
       // lines of 0 read as debits
       {"22000 D0 p25 u0 ORG-7 /31 Kupuvac 25", "13001 D0 p1 u0 ORG-7 /31 DDV od nabavka",
        "99018 D0 p1 u0 ORG-7 /1 Osnovica za DDV pri nabavka 18%",
        "99518 D0 p1 u0 ORG-7 /1 Osnovica za ddv pri nabavna 18%"}},
      {"ProfilPelmora: group 703 exempt, the composed number",
       "ProfilPelmora",
       1,
       1,
       {line(1, 0, 0, 0, 703), line(1, 10, 0, 0)},
       "PRIEM",
       11,
       {supplier.arg(10), stock.arg("31000").arg(10)}},
  });
}

TEST_F(StockPostingTest, ReceiptsRefused) {
  Row stranger = line(1, 10);
  stranger.partner = 999;
  runCases({
      {"a zero price of group 703", "ProfilOsnoven", 1, 1, {line(1, 0, 0, 1, 703)}, "PRIEM", 1, {},
       {"00001/13 - artikl so nabavna cena = 0"}},
      {"a supplier without a row", "ProfilOsnoven", 1, 1, {stranger}, "PRIEM", 1, {},
       {"00001/13 - partnerot 999 go nema vo sifrarnikot na partneri"}},
      {"a tariff above 10", "ProfilOsnoven", 1, 1, {line(1, 10, 1, 11)}, "PRIEM", 1, {},
       {"00001/13 - tarifa 11 nadvor od 0 do 10"}},
  });
  // A column without a value refuses the document before anything is written.
  sql("UPDATE dMater SET matFaktCena = NULL");
  ResultOf<RunOutcome> r = post({"00001/13"});
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value.notes, QStringList{"00001/13 - prazna kolona matFaktCena vo stavka 1"});
  EXPECT_EQ(count(), 0);
}

TEST_F(StockPostingTest, ShopReceiptsAtRetailPrices) {
  Row retail = line(10, 80, 14.40, 1, 12);
  retail.prod = 118;
  Row raw = line(2, 50, 9, 1, 1001);
  Row t10 = line(1, 80, 14.40, 10, 12);
  t10.prod = 118;
  Row cheap = line(1, 0, 0, 1, 12);  // no supplier amount: nothing
  cheap.prod = 118;
  const QStringList retailLines = {"66300 D1180 p1 u0 ORG-7 /31 Surovini vo sklad",
                                   "22000 C944 p25 u0 ORG-7 /31 Kupuvac 25",
                                   "66401 C180 p1 u0 ORG-7 /31 DDV od nabavka",
                                   "66900 C200 p1 u0 ORG-7 /31 Ralika vo cena",
                                   "13001 D144 p1 u0 ORG-7 /31 DDV od nabavka"};
  Row numbered = retail;
  numbered.broj = "00012/21";
  runCases({
      {"the worked example", "ProfilOsnoven", 21, 1, {retail}, "PLT", 1, retailLines + memo18(800)},
      {"both classes, the retail one first",
       "ProfilOsnoven",
       21,
       1,
       {raw, retail},
       "PLT",
       1,
       retailLines + memo18(800) +
           QStringList{"31000 D100 p1 u0 ORG-7 /31 Surovini vo sklad", "22000 C118 p25 u0 ORG-7 /31 Kupuvac 25",
                       "13001 D18 p1 u0 ORG-7 /31 DDV od nabavka"} +
           memo18(100)},
      {"tariff 10 on 66400 and 13000",
       "ProfilOsnoven",
       21,
       1,
       {t10},
       "PLT",
       1,
       QStringList{"66300 D118 p1 u0 ORG-7 /31 Surovini vo sklad", "22000 C94 p25 u0 ORG-7 /31 Kupuvac 25",
                   "66400 C18 p1 u0 ORG-7 /31 DDV od nabavka", "66900 C20 p1 u0 ORG-7 /31 Ralika vo cena",
                   "13000 D14 p1 u0 ORG-7 /31 DDV od nabavka"} +
           memo18(78)},
      {"the plain number under ProfilPelmora",
       "ProfilPelmora",
       21,
       1,
       {numbered},
       "PLT",
       12,
       retailLines + memo18(800)},
      {"no supplier amount: nothing to post", "ProfilOsnoven", 21, 1, {cheap}, "PLT", 1, {},
       {"00001/13 - nema iznosi za knizenje"}},
  });
}

TEST_F(StockPostingTest, GoodsTakenOutAndOwnUse) {
  const QString objekt = "%1 %2 p1 u0 00001/13 /1 %3";
  Row own1 = line(1, 100, 18, 1, 1), own6 = line(1, 50, 2.5, 2, 6), own7 = line(2, 10, 0, 0, 7);
  const QString a = "70102 D%1 p1 u25 00001/13 /1 Sopst.Potrebi - Trebuvawa";
  const QString b = "%1 C%2 p1 u1 00001/13 /1 Stoki vo sklad";
  runCases({
      {"to an object", "ProfilOsnoven", 42, 1, {line(1, 1234.5)}, "F", 1,
       {objekt.arg("70100", "D1235", "Odneseno na Objekt"), objekt.arg("31000", "C1235", "Odneseno na Objekt")}},
      {"a negative total", "ProfilOsnoven", 50, 3, {line(-1, 1234.5, 0, 1, 12, 3)}, "F", 1,
       {objekt.arg("70100", "D-1234", "Odneseno na Objekt"), objekt.arg("31000", "C-1234", "Odneseno na Objekt")}},
      {"ProfilPraxo: consignment of store 2", "ProfilPraxo", 50, 2, {line(1, 0.3, 0, 1, 12, 2)}, "F", 1,
       {objekt.arg("70101", "D0", "Konsignacija"), objekt.arg("31001", "D0", "Konsignacija")}},
      {"ProfilPelmora: the plain number", "ProfilPelmora", 50, 1, {[] {
         Row r = line(1, 5);
         r.broj = "10001/13";
         return r;
       }()},
       "F", 10001,
       {"70100 D5 p1 u0 10001/13 /1 Odneseno na Objekt", "31000 C5 p1 u0 10001/13 /1 Odneseno na Objekt"}},
      {"own use by group with VAT per tariff",
       "ProfilJovtRek",
       53,
       1,
       {own1, own6, own7},
       "F",
       1,
       {a.arg(100), b.arg("31000").arg(100), "44998 D18 p1 u25 00001/13 /1 Sopst.Potrebi - Trebuvawa",
        "23001 C18 p1 u25 00001/13 /1 DDV tarifa: 1", "44998 D3 p1 u25 00001/13 /1 Sopst.Potrebi - Trebuvawa",
        "23002 C3 p1 u25 00001/13 /1 DDV tarifa: 2", a.arg(50), b.arg("31001").arg(50), a.arg(20),
        b.arg("31002").arg(20)}},
      {"own use, one slot; tariff 10 on six digits",
       "ProfilOsnoven",
       53,
       1,
       {own1, own6, own7, line(1, 0, 1, 10, 1000)},
       "F",
       1,
       {a.arg(170), b.arg("31000").arg(170), "44998 D18 p1 u25 00001/13 /1 Sopst.Potrebi - Trebuvawa",
        "23001 C18 p1 u25 00001/13 /1 DDV tarifa: 1", "44998 D3 p1 u25 00001/13 /1 Sopst.Potrebi - Trebuvawa",
        "23002 C3 p1 u25 00001/13 /1 DDV tarifa: 2", "44998 D1 p1 u25 00001/13 /1 Sopst.Potrebi - Trebuvawa",
        "230010 C1 p1 u25 00001/13 /1 DDV tarifa: 10"}},
      {"own use under ProfilZumRak: no VAT, store 3 on 31000", "ProfilZumRak", 53, 3, {line(1, 10, 1.8, 1, 12, 3)},
       "F", 1, {a.arg(10), "31000 C10 p1 u3 00001/13 /1 Stoki vo sklad"}},
      {"own use of a negative document: no VAT pair", "ProfilOsnoven", 53, 1, {line(-1, 10, 1.8)}, "F", 1,
       {a.arg(-10), b.arg("31000").arg(-10)}},
      {"own use of a store without a stock account", "ProfilOsnoven", 53, 9, {line(1, 10, 0, 1, 12, 9)}, "F", 1, {},
       {"00001/13 - magacin 9 nema konto za zaliha"}},
  });
}

TEST_F(StockPostingTest, TransfersBetweenWarehouses) {
  const QString pair = "%1 %2 p1 u%3 00001/13 /1 Stoki vo sklad";
  runCases({
      {"store 1 to store 3", "ProfilOsnoven", 45, 1, {move(10, 12.3456, 1, 3)}, "F", 1,
       {pair.arg("66000", "D123").arg(3), pair.arg("31000", "C123").arg(1)}},
      {"ProfilJovtRek: a pair per slot",
       "ProfilJovtRek",
       45,
       1,
       {move(1, 10, 1, 2, 1), move(1, 20, 1, 2, 6), move(1, 30, 1, 2, 7)},
       "F",
       1,
       {pair.arg("60000", "D10").arg(2), pair.arg("31000", "C10").arg(1), pair.arg("60000", "D20").arg(2),
        pair.arg("31001", "C20").arg(1), pair.arg("60000", "D30").arg(2), pair.arg("31002", "C30").arg(1)}},
      {"ProfilPraxo: store 2 to store 3", "ProfilPraxo", 45, 2, {move(1, 99.5, 2, 3)}, "F", 1,
       {pair.arg("31002", "D100").arg(3), pair.arg("31001", "C100").arg(2)}},
      {"ProfilZumRak: store 3 to store 1", "ProfilZumRak", 45, 3, {move(-1, 99.4999, 3, 1)}, "F", 1,
       {pair.arg("66000", "D-99").arg(1), pair.arg("31000", "C-99").arg(3)}},
      {"a store without a stock account", "ProfilOsnoven", 45, 1, {move(1, 10, 1, 9)}, "F", 1, {},
       {"00001/13 - magacin 9 nema konto za zaliha"}},
  });
}

TEST_F(StockPostingTest, Requisitions) {
  const std::vector<Row> doc = {line(10, 5.20, 0, 1, 1), line(4, 2.50, 0, 1, 2), line(3, 2.00, 0, 1, 6)};
  const QString l = "%1 %2 p1 u%3 00001/13 /31 Stoka vo sklad";
  runCases({
      {"by group and stock slot",
       "ProfilOsnoven",
       44,
       1,
       doc,
       "TREB",
       1,
       {l.arg("40000", "D52").arg(10), l.arg("31000", "C68").arg(0), l.arg("40000", "D16").arg(10),
        l.arg("60000", "D68").arg(0), l.arg("49000", "C68").arg(0)}},
      {"ProfilJovtRek",
       "ProfilJovtRek",
       44,
       1,
       doc,
       "TREB",
       1,
       {l.arg("40000", "D52").arg(10), l.arg("31000", "C62").arg(0), l.arg("40000", "D16").arg(10),
        l.arg("31001", "C6").arg(0), l.arg("60000", "D68").arg(0), l.arg("49000", "C68").arg(0)}},
      {"a negative document balances",
       "ProfilOsnoven",
       44,
       1,
       {line(-2, 10, 0, 1, 1)},
       "TREB",
       1,
       {l.arg("40000", "D-20").arg(10), l.arg("31000", "C-20").arg(0), l.arg("60000", "D-20").arg(0),
        l.arg("49000", "C-20").arg(0)}},
      {"a group below 1", "ProfilOsnoven", 44, 1, {line(1, 10, 0, 1, 0)}, "TREB", 1, {},
       {"00001/13 - grupa na artikl 0 (pomala od 1)"}},
      {"kind 52 of store 3", "ProfilOsnoven", 52, 3, {line(1, 10, 0, 1, 12, 3)}, "TREB", 1,
       {l.arg("70100", "D10").arg(0), l.arg("63000", "C10").arg(0)}},
      {"kind 52 of store 3, ProfilJovtRek", "ProfilJovtRek", 52, 3, {line(1, 0.4, 0, 1, 12, 3)}, "TREB", 1,
       {l.arg("70000", "D0").arg(0), l.arg("63000", "D0").arg(0)}},
      {"kind 52 of store 3, ProfilZumRak", "ProfilZumRak", 52, 3, {line(1, 10, 0, 1, 12, 3)}, "TREB", 1,
       {l.arg("70100", "D10").arg(0), l.arg("66000", "C10").arg(0)}},
      {"kind 52 of store 6, ProfilVyxTarn", "ProfilVyxTarn", 52, 6, {line(1, 10, 0, 1, 12, 6)}, "TREB", 1,
       {l.arg("70000", "D10").arg(0), l.arg("66000", "C10").arg(0)}},
      {"kind 52 below 0 posts nothing", "ProfilOsnoven", 52, 1, {line(-1, 10)}, "TREB", 1, {},
       {"00001/13 - nema iznosi za knizenje"}},
  });
}

TEST_F(StockPostingTest, FinishedGoodsAndProduction) {
  const QString l = "%1 %2 p1 u%3 %4 /1 %5";
  Row p1 = move(2, 150.25, 1, 3), p2 = move(3, 33.3333, 1, 3);
  p1.broj = p2.broj = "10001/13";
  runCases({
      {"finished goods",
       "ProfilOsnoven",
       48,
       2,
       {move(10, 12.3456, 2, 3), move(2, 0.5, 2, 3)},
       "F",
       1,
       {l.arg("63000", "D124").arg(2).arg("00001/13", "Stoki vo sklad"),
        l.arg("60000", "C124").arg(3).arg("00001/13", "Stoki vo sklad")}},
      {"cut goods that stay in store 3: the unrounded total off 63000",
       "ProfilJovtRek",
       48,
       6,
       {move(1, 100.40, 6, 3)},
       "F",
       1,
       {l.arg("63000", "D100").arg(6).arg("00001/13", "Stoki vo sklad"),
        l.arg("63000", "D-100.4000").arg(3).arg("00001/13", "Stoki vo sklad"),
        "46903 D0.4000 p1 u50 1 /1 Usoglasuvawe nalog"}},
      {"production, ProfilVyxTarn",
       "ProfilVyxTarn",
       46,
       1,
       {p1, p2},
       "F",
       10001,
       {l.arg("40000", "D400").arg(3).arg("10001/13", "Proizvodstvo vo tek"),
        l.arg("31000", "C400").arg(3).arg("10001/13", "Surovini vo sklad"),
        l.arg("60000", "D400").arg(3).arg("10001/13", "Proizvodstvo vo tek"),
        l.arg("49000", "C400").arg(3).arg("10001/13", "Surovini vo sklad"),
        l.arg("63000", "D400").arg(1).arg("10001/13", "Proizvedeni stoki vo sklad"),
        l.arg("60000", "C400").arg(3).arg("10001/13", "Proizvodstvo vo tek")}},
      {"production, ProfilPelmora: texts swapped, the composed number",
       "ProfilPelmora",
       46,
       1,
       {p1, p2},
       "F",
       11,
       {l.arg("40000", "D400").arg(3).arg("10001/13", "Proizvodstvo vo tek"),
        l.arg("31000", "C400").arg(3).arg("10001/13", "Proizvodstvo vo tek"),
        l.arg("60000", "D400").arg(3).arg("10001/13", "Surovini vo sklad"),
        l.arg("49000", "C400").arg(3).arg("10001/13", "Surovini vo sklad"),
        l.arg("63000", "D400").arg(1).arg("10001/13", "Proizvedeni stoki vo sklad"),
        l.arg("60000", "C400").arg(3).arg("10001/13", "Proizvodstvo vo tek")}},
  });
}

TEST_F(StockPostingTest, CuttingTwoDebitsOfOppositeSign) {
  struct Case {
    double total;
    qint64 first, second;
  };
  for (const Case& c : {Case{12.5, 13, -12}, Case{12.7, 13, -13}, Case{12.3, 12, -12}}) {
    SCOPED_TRACE(c.total);
    DocRow r;
    r.magacin = 3;
    r.partner = 2;
    r.brojDok = "00001/13";
    r.datum = QDate(2013, 3, 1);
    r.kolicina = 1;
    r.faktCena = Money::fromDouble(c.total);
    std::vector<DocRow> rows{r};
    ctx.readHead(r);
    Frame f(dx::bazaFirma(), ctx, rows, false);
    ASSERT_TRUE(KniziSecenje(f).isOk());
    const finance::Journal j = f.journal();
    ASSERT_EQ(j.lines.size(), 2u);
    EXPECT_EQ(j.lines[0].dolzi, Money::fromDenars(c.first));
    EXPECT_EQ(j.lines[0].patnik, 2);
    EXPECT_EQ(j.lines[1].dolzi, Money::fromDenars(c.second));
    EXPECT_EQ(j.lines[1].patnik, 3);
    EXPECT_TRUE(j.lines[1].pobaruva.isZero());
  }
}

}  // namespace
