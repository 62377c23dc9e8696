// Transfers between stores: numbers, the cost a move carries, the two rows of a
// line, the stock gate, the posted guard, paired deletes, rights and locks.
#include <gtest/gtest.h>

#include "common/core/db/transaction.h"
#include "common/core/doc/document.h"
#include "common/core/numbering.h"
#include "materials/core/transfer.h"
#include "materials/core/transfer_journal.h"
#include "materials_fixture.h"

namespace {

using namespace dx::materials;
using dx::Money;

const QDate kToday(2026, 5, 4);
const QDate kDate(2013, 3, 10);

class TransferTest : public materials_test::MaterialsTest {
 protected:
  void SetUp() override {
    MaterialsTest::SetUp();
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (3, 'Gotovi proizvodi'), (10, 'Prodavnica'), (12, 'Prod 12')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (5, 'Prenos priem', 'PR5'), "
        "(45, 'Prenos izlez', 'PR45'), (15, 'Priem MP', 'P15'), (55, 'Prenos MP', 'P55'), (16, 'Povrat', 'P16'), "
        "(56, 'Povrat MP', 'P56')");
    setTransferLevel(4);
  }
  static void setTransferLevel(int level) {
    dx::firma().DozvoliKorisnik.levels[dx::rightsFieldIndex("dozTrebuvanja")] = level;
  }
  // A receipt into `store` of `kol` at `cena` (+ dependent cost, customs).
  static void receive(int store, const QString& art, double kol, double cena, double zav = 0, double carina = 0,
                      int vid = 1, const QDate& d = QDate(2013, 3, 1)) {
    static int n = 0;
    auto l = line(vid, "R" + QString::number(++n), 1, art, kol, cena, d);
    l.matMagacin = store;
    l.matZavTros = money(zav);
    l.matRabatIzn = money(carina);
    put(l);
  }
  static TransferLine transfer(const TransferKinds& k, int from, int to, const QString& broj, const QString& art,
                               double kol) {
    TransferLine t;
    t.kinds = &k;
    t.giving = from;
    t.receiving = to;
    t.broj = broj;
    t.datum = kDate;
    t.artikal = art;
    t.edm = "kom";
    t.kolicina = kol;
    t.grupa = 10;
    t.tarifa = 1;
    t.procent = 18;
    return t;
  }
  static ResultOf<SavedTransferLine> save(const TransferLine& t, bool asNew = false, const QString& profil = {}) {
    return saveTransferLine(dx::bazaFirma(), rights(), t, asNew, kToday, profil);
  }
  static qint64 rows(const QString& where = "1 = 1") {
    return scalar("SELECT COUNT(*) FROM dMater WHERE matVidDok IN (5, 45, 15, 55, 16, 56) AND " + where).toLongLong();
  }
};

TEST_F(TransferTest, NumbersFollowTheStoreDigitTheClockYearAndTheHighestValue) {
  struct Case {
    int store;
    std::optional<qint64> highest;
    QString want;
  } cases[] = {
      {3, std::nullopt, "30001/26"}, {10, std::nullopt, "00001/26"}, {12, std::nullopt, "20001/26"},
      {3, 30006, "30007/26"},        {3, 39999, "40000/26"},         {3, 99999, "00000/26"},
  };
  for (const Case& c : cases) EXPECT_EQ(nextTransferNumber(c.store, c.highest, kToday), c.want) << c.want.toStdString();

  // The highest value counts over every year suffix; the year comes from
  // the clock, not from the notes.
  auto l = line(45, "30005/23", 1, "A1", 1, 1);
  l.matMagacin = 3;
  put(l);
  l.matBrojDok = "30002/24";
  put(l);
  EXPECT_EQ(proposeTransferNumber(dx::bazaFirma(), 3, kWarehouseTransfer, kToday).value, "30006/26");
  // Other kinds and stores have counters of their own.
  EXPECT_EQ(proposeTransferNumber(dx::bazaFirma(), 3, kShopTransfer, kToday).value, "30001/26");
  EXPECT_EQ(proposeTransferNumber(dx::bazaFirma(), 1, kWarehouseTransfer, kToday).value, "10001/26");
}

TEST_F(TransferTest, AfterTheCounterWrapsANumberInUseIsPassedOver) {
  for (const char* n : {"99999/26", "00000/26", "00001/26"}) {
    auto l = line(45, n, 1, "A1", 1, 1);
    put(l);
  }
  EXPECT_EQ(proposeTransferNumber(dx::bazaFirma(), 1, kWarehouseTransfer, kToday).value, "00002/26");
  dx::Result r = dx::inTransaction(dx::bazaFirma(), dx::TxMode::Immediate, [&]() -> dx::Result {
    const auto t = takeTransferNumber(dx::bazaFirma(), 1, kWarehouseTransfer, kToday);
    EXPECT_EQ(t.value, "00002/26");
    return t;
  });
  EXPECT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
}

// Both transfer windows post as "PREN" under their number's value: a
// number is proposed and taken only while its journal is free, past the
// other window's notes (kind 46, any store) and the journals of the kind; a
// typed number whose journal another document holds is refused with that
// document named, and the next free number handed back.
TEST_F(TransferTest, ANumberWhoseJournalIsAnotherDocumentsIsPassedOverAndRefused) {
  sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (21, 'Kujna'), (22, 'Surovini')");
  receive(22, "A1", 10, 10);
  auto outlet = [&](int store, const QString& broj) {
    auto l = line(46, broj, 1, "A1", 1, 10);
    l.matMagacin = store;
    put(l);
  };
  auto proposed = [&] { return proposeTransferNumber(dx::bazaFirma(), 22, kWarehouseTransfer, kToday).value; };
  EXPECT_EQ(proposed(), "20001/26");
  outlet(22, "20001/26");
  EXPECT_EQ(proposed(), "20002/26");
  outlet(2, "20002/26");  // another store of the same last digit
  EXPECT_EQ(proposed(), "20003/26");
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalDokument, nalOpis) VALUES "
      "('PREN', 20003, 1, '2013-03-05', 'R-9', 'Raceno')");
  EXPECT_EQ(proposed(), "20004/26");
  // The outlet window's counter passes over the same numbers.
  EXPECT_EQ(dx::numbering::proposeTransferNumber(dx::bazaFirma(), 22, 46, kToday).value, "20004/26");
  // Other journal kinds and the shop's kinds keep their own counters.
  EXPECT_EQ(proposeTransferNumber(dx::bazaFirma(), 2, kShopTransfer, kToday).value, "20001/26");

  struct Case {
    const char* typed;
    const char* heldBy;
  } cases[] = {
      {"20001/26", "Nalogot 20001 / PREN e za dokumentot 20001/26 (vid na dokument 46, deloven objekt 22), koj ne e "
                   "uste proknizen."},
      {"20002/26", "Nalogot 20002 / PREN e za dokumentot 20002/26 (vid na dokument 46, deloven objekt 2), koj ne e "
                   "uste proknizen."},
      {"20003/26", "Nalogot 20003 / PREN veke postoi, negovata prva stavka: 05-03-2013, dokument R-9, Raceno."},
  };
  for (const Case& c : cases) {
    const ResultOf<SavedTransferLine> r = save(transfer(kWarehouseTransfer, 22, 21, c.typed, "A1", 1), true);
    EXPECT_TRUE(r.refusedBecause(TransferRefusal::NumberTaken)) << c.typed;
    EXPECT_EQ(r.messages(), QStringList{QString("Brojot %1 ne moze da se zeme za ovoj dokument:\n%2\nPredlozen e "
                                                "sledniot sloboden broj: 20004/26")
                                            .arg(c.typed, c.heldBy)})
        << c.typed;
    EXPECT_EQ(r.value.nextNumber, "20004/26");
    // Never "this document is posted": it is not.
    EXPECT_FALSE(isTransferPosted(dx::bazaFirma(), kWarehouseTransfer, 22, c.typed, {}).value) << c.typed;
  }
  EXPECT_EQ(rows("matVidDok = 45"), 0);
  ASSERT_TRUE(save(transfer(kWarehouseTransfer, 22, 21, "20004/26", "A1", 1), true).isOk());

  // Two notes of one number (written before the numbers were kept apart):
  // the journal is the one its lines are, the outlet's carrying no unit,
  // the posting window's the stores as units.
  outlet(22, "20004/26");
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDokument, nalPatnik) VALUES ('PREN', 20004, 1, '20004/26', 0)");
  const ResultOf<JournalHolding> h = transferJournalHolding(dx::bazaFirma(), {22, 45, "20004/26"});
  EXPECT_EQ(h.value.hold, JournalHold::Other);
  EXPECT_EQ(h.value.heldBy, "Nalogot 20004 / PREN go ima dokumentot 20004/26 (vid na dokument 46, deloven objekt 22).");
  EXPECT_EQ(transferJournalHolding(dx::bazaFirma(), {22, 46, "20004/26"}).value.hold, JournalHold::Own);
  EXPECT_TRUE(save(transfer(kWarehouseTransfer, 22, 21, "20004/26", "A1", 1)).isOk());  // not posted: it takes lines
  sql("UPDATE dNalog SET nalPatnik = 22 WHERE nalBroj = 20004");
  EXPECT_TRUE(isTransferPosted(dx::bazaFirma(), kWarehouseTransfer, 22, "20004/26", {}).value);
  EXPECT_EQ(transferJournalHolding(dx::bazaFirma(), {22, 46, "20004/26"}).value.hold, JournalHold::Other);
}

// A move carries each unit at the giving store's whole moving average,
// customs and dependent costs included, between warehouses as between a
// warehouse and a shop, and leaves the average of what stays as it was.
TEST_F(TransferTest, AMoveCarriesTheWholeAverage) {
  // Warehouse: a receipt of 2 at 100 + 10 dependent + 5 customs, an issue of
  // 1 at 110: value 120, stock 1.
  receive(1, "A1", 2, 100, 10, 5);
  auto issue = line(40, "I1", 1, "A1", 1, 110, QDate(2013, 3, 2));
  put(issue);
  // Rows after the date and kinds from 80 on count for nothing.
  receive(1, "A1", 50, 999, 0, 0, 1, QDate(2013, 3, 11));
  auto level = line(81, "N1", 1, "A1", 7, 500);
  put(level);
  auto w = transferCost(dx::bazaFirma(), 1, "A1", kDate);
  ASSERT_TRUE(w.isOk());
  EXPECT_DOUBLE_EQ(w.value.stock, 1);
  EXPECT_EQ(w.value.cost, money(120));

  // Nothing received: no average, cost 0.
  auto none = transferCost(dx::bazaFirma(), 1, "C3", kDate);
  EXPECT_DOUBLE_EQ(none.value.stock, 0);
  EXPECT_TRUE(none.value.cost.isZero());
  EXPECT_FALSE(none.value.hasAverage);

  // An import of 150 cables at 239.6667 with 39.4667 customs each: 279.1334
  // a cable, 41,870.01 in all.  20 of them to shop 10 carry their customs:
  // the shop receives 5,582.67, and the 130 that stay keep 279.1334.
  receive(3, "B2", 150, 239.6667, 0, 39.4667, 2);
  auto c = transferCost(dx::bazaFirma(), 3, "B2", kDate);
  ASSERT_TRUE(c.isOk());
  EXPECT_EQ(c.value.cost, money(279.1334));
  auto t = transfer(kShopTransfer, 3, 10, "30001/26", "B2", 20);
  t.prodazna = money(400);
  auto saved = save(t, true);
  ASSERT_TRUE(saved.isOk()) << saved.message().toStdString() << saved.errorText().toStdString();
  EXPECT_EQ(saved.value.cena, money(279.1334));
  EXPECT_EQ(Money::fromDb(scalar("SELECT matFaktCena FROM dMater WHERE matMagacin = 10 AND matVidDok = 15")),
            money(279.1334));
  EXPECT_EQ(Money::fromDb(scalar("SELECT matFaktCena FROM dMater WHERE matMagacin = 3 AND matVidDok = 55")),
            money(279.1334));
  const ResultOf<StockPrice> stays = nabavnaCena(dx::bazaFirma(), 3, "B2", kDate);
  ASSERT_TRUE(stays.isOk());
  EXPECT_DOUBLE_EQ(stays.value.kolicina, 130);
  EXPECT_EQ(stays.value.cena, money(279.1334));
  EXPECT_EQ(stays.value.vrednost, money(41870.01) - money(279.1334).times(20));
  const ResultOf<StockPrice> shop = nabavnaCena(dx::bazaFirma(), 10, "B2", kDate);
  EXPECT_EQ(shop.value.vrednost, money(279.1334).times(20));
  EXPECT_EQ(money(279.1334).times(20).asPrinted(), money(5582.67));
}

TEST_F(TransferTest, ALineWritesBothRowsWithEveryColumn) {
  receive(3, "A1", 10, 90, 10);
  auto t = transfer(kShopTransfer, 3, 10, "30001/26", "A1", 5);
  t.prodazna = money(236);
  auto s = save(t, true);
  ASSERT_TRUE(s.isOk()) << s.message().toStdString() << s.errorText().toStdString();
  EXPECT_EQ(s.value.stavka, 1);
  EXPECT_EQ(s.value.cena, money(100));

  const auto giving = readDocument(dx::bazaFirma(), {3, 55, "30001/26"}).value;
  const auto receiving = readDocument(dx::bazaFirma(), {10, 15, "30001/26"}).value;
  ASSERT_EQ(giving.size(), 1u);
  ASSERT_EQ(receiving.size(), 1u);
  const MaterLine& g = giving[0];
  const MaterLine& r = receiving[0];
  for (const MaterLine* x : {&g, &r}) {
    EXPECT_EQ(x->matBrojDok, "30001/26");
    EXPECT_EQ(x->matStavka, 1);
    EXPECT_EQ(x->matDatum, kDate);
    EXPECT_EQ(x->matDospeva, kDate);
    EXPECT_EQ(x->matOrgDatum, kDate);
    EXPECT_EQ(x->matPatnik, 0);
    EXPECT_EQ(x->matVidNalog, " ");
    EXPECT_EQ(x->matBrojNalog, 30001);
    EXPECT_EQ(x->matOrgDokum, " ");
    EXPECT_EQ(x->matZabeleska, " ");
    EXPECT_EQ(x->matArtikal, "A1");
    EXPECT_EQ(x->matEdm, "kom");
    EXPECT_DOUBLE_EQ(x->matKolicina, 5);
    EXPECT_EQ(x->matGrupa, 10);
    EXPECT_EQ(x->matFaktCena, money(100));
    EXPECT_TRUE(x->matZavTros.isZero());
    EXPECT_EQ(x->matProdazna, money(236));
    EXPECT_TRUE(x->matDanok.isZero());
    EXPECT_EQ(x->matTarifa, 1);
    EXPECT_DOUBLE_EQ(x->matProcent, 18);
    EXPECT_TRUE(x->matRabatIzn.isZero());
    EXPECT_DOUBLE_EQ(x->matRabatProc, 0);
    EXPECT_EQ(x->matDeviza, "MKD");
    EXPECT_TRUE(x->matDevCena.isZero());
    EXPECT_DOUBLE_EQ(x->matDevKurs, 0);
    EXPECT_EQ(x->matProfCentar, " ");
  }
  EXPECT_EQ(g.matPartner, 10);
  EXPECT_EQ(g.matPaketi, 15);
  EXPECT_EQ(r.matPartner, 3);
  EXPECT_EQ(r.matPaketi, 55);

  // Between warehouses no sale price is written; the next line takes the
  // next number and counts the first line's issue.
  receive(1, "B2", 4, 50);
  auto w = transfer(kWarehouseTransfer, 1, 3, "10001/26", "B2", 3);
  w.prodazna = money(99);
  ASSERT_TRUE(save(w, true).isOk());
  w.kolicina = 1;
  auto second = save(w);
  ASSERT_TRUE(second.isOk());
  EXPECT_EQ(second.value.stavka, 2);
  EXPECT_DOUBLE_EQ(second.value.stock, 1);
  EXPECT_TRUE(readDocument(dx::bazaFirma(), {3, 5, "10001/26"}).value[0].matProdazna.isZero());
  const auto info = transferDocInfo(dx::bazaFirma(), 1, kWarehouseTransfer, "10001/26").value;
  EXPECT_EQ(info.lines, 2);
  EXPECT_EQ(info.highestLine, 2);
  EXPECT_EQ(info.datum, kDate);
  EXPECT_EQ(info.purchaseTotal, money(200));
}

TEST_F(TransferTest, StockGateAndBadValuesWriteNothing) {
  receive(1, "A1", 6, 10);
  struct Case {
    const char* name;
    double kolicina;
    QString broj;
    QDate datum;
    std::optional<TransferRefusal> why;
    QString message;
  } cases[] = {
      {"above stock", 6.001, "10001/26", kDate, TransferRefusal::NoStock, "Na zaliha imate samo: 6"},
      {"below the step", 0.00004, "10001/26", kDate, TransferRefusal::BadQuantity, "Molam vnesete kolicina"},
      {"no number", 1, " ", kDate, TransferRefusal::BadNumber, kMsgNoNumber},
      {"bad date", 1, "10001/26", QDate(), TransferRefusal::BadDate, kMsgBadDate},
      {"equal to stock", 6, "10001/26", kDate, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    auto t = transfer(kWarehouseTransfer, 1, 3, c.broj, "A1", c.kolicina);
    t.datum = c.datum;
    const auto s = save(t);
    if (!c.why) {
      EXPECT_TRUE(s.isOk()) << c.name;
      continue;
    }
    EXPECT_TRUE(s.refusedBecause(*c.why)) << c.name << ": " << s.message().toStdString();
    EXPECT_EQ(s.message(), c.message) << c.name;
    EXPECT_EQ(rows(), 0) << c.name;
  }
  // An article missing from the catalogue, a store missing from its list.
  auto t = transfer(kWarehouseTransfer, 1, 3, "10002/26", "ZZ9", 1);
  EXPECT_TRUE(save(t).refusedBecause(TransferRefusal::Missing));
  t = transfer(kWarehouseTransfer, 1, 77, "10002/26", "A1", 1);
  EXPECT_TRUE(save(t).refusedBecause(TransferRefusal::Missing));
  EXPECT_EQ(rows("matBrojDok = '10002/26'"), 0);
}

TEST_F(TransferTest, ALineOrANoteBeyondTheRangeOfMoneyIsRefused) {
  // Into a shop at a sale price of four hundred thousand billion denars.
  receive(3, "A1", 10, 5);
  auto t = transfer(kShopTransfer, 3, 10, "30001/26", "A1", 3);
  t.prodazna = money(4e14);
  auto s = save(t, true);
  EXPECT_TRUE(s.refusedBecause(dx::doc::DocRefusal::Overflow)) << s.message().toStdString();
  EXPECT_EQ(s.message(), dx::doc::amountOverflowText());
  EXPECT_EQ(rows(), 0);
  // Each line within the range, the note's total beyond it.
  t.kolicina = 2;
  ASSERT_TRUE(save(t, true).isOk());
  t.kolicina = 1;
  EXPECT_TRUE(save(t).refusedBecause(dx::doc::DocRefusal::Overflow));
  EXPECT_EQ(rows(), 2);
}

TEST_F(TransferTest, TheShopRuleTakesTheAskedPriceWhereThereIsNoAverage) {
  // Stock without value.
  receive(3, "A1", 5, 0);
  auto t = transfer(kShopTransfer, 3, 10, "30001/26", "A1", 2);
  for (double asked : {0.0, -3.0}) {
    t.askedPrice = money(asked);
    EXPECT_TRUE(save(t, true).refusedBecause(TransferRefusal::BadPrice)) << asked;
  }
  EXPECT_EQ(rows(), 0);
  t.askedPrice = money(42);
  auto s = save(t, true);
  ASSERT_TRUE(s.isOk());
  EXPECT_EQ(s.value.cena, money(42));
  // A warehouse transfer of the same stock goes at 0.
  auto w = transfer(kWarehouseTransfer, 3, 1, "30001/26", "A1", 1);
  w.askedPrice = money(42);
  auto ws = save(w, true);
  ASSERT_TRUE(ws.isOk());
  EXPECT_TRUE(ws.value.cena.isZero());
}

TEST_F(TransferTest, ANumberTakenMeanwhileIsRefusedWithTheNextFreeOne) {
  receive(1, "A1", 10, 10);
  for (auto [store, kind] : {std::pair{1, 45}, std::pair{3, 5}}) {
    sql("DELETE FROM dMater WHERE matVidDok IN (5, 45)");
    auto other = line(kind, "10001/26", 1, "A1", 1, 10);
    other.matMagacin = store;
    put(other);
    auto s = save(transfer(kWarehouseTransfer, 1, 3, "10001/26", "A1", 1), true);
    EXPECT_TRUE(s.refusedBecause(TransferRefusal::NumberTaken)) << store;
    EXPECT_EQ(s.value.nextNumber, kind == 45 ? "10002/26" : "10001/26");
    EXPECT_EQ(rows(), 1) << store;
  }
}

TEST_F(TransferTest, PostedNotesAreNeitherWrittenNorDeleted) {
  receive(1, "A1", 10, 10);
  receive(3, "A1", 10, 10);
  ASSERT_TRUE(save(transfer(kWarehouseTransfer, 1, 3, "10012/26", "A1", 1)).isOk());
  ASSERT_TRUE(save(transfer(kShopTransfer, 3, 10, "30012/26", "A1", 1)).isOk());
  struct Case {
    const char* name;
    const TransferKinds* kinds;
    QString broj;
    QString nalVid;
    qint64 nalBroj;
    QString profil;
    bool posted;
  } cases[] = {
      {"PREN by value", &kWarehouseTransfer, "10012/26", "PREN", 10012, "", true},
      {"PREN other number", &kWarehouseTransfer, "10012/26", "PREN", 12, "", false},
      {"PREMP by value", &kShopTransfer, "30012/26", "PREMP", 30012, "", true},
      {"PREMP composed under Pelmora", &kShopTransfer, "30012/26", "PREMP", 122, kProfilPelmora, true},
      {"PREMP value under Pelmora", &kShopTransfer, "30012/26", "PREMP", 30012, kProfilPelmora, false},
      {"kind's journal, warehouse", &kWarehouseTransfer, "10012/26", "PR45", 10012, "", true},
      {"kind's journal, warehouse, Pelmora", &kWarehouseTransfer, "10012/26", "PR45", 122, kProfilPelmora, true},
      {"kind's journal, shop, by value", &kShopTransfer, "30012/26", "P55", 30012, kProfilPelmora, true},
  };
  for (const Case& c : cases) {
    sql("DELETE FROM dNalog");
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES (?, ?, 1)", {c.nalVid, c.nalBroj});
    const int from = c.kinds == &kWarehouseTransfer ? 1 : 3;
    EXPECT_EQ(isTransferPosted(dx::bazaFirma(), *c.kinds, from, c.broj, c.profil).value, c.posted) << c.name;
    if (!c.posted) continue;
    const int to = c.kinds == &kWarehouseTransfer ? 3 : 10;
    EXPECT_TRUE(saveTransferLine(dx::bazaFirma(), rights(), transfer(*c.kinds, from, to, c.broj, "A1", 1), false,
                                 kToday, c.profil)
                    .refusedBecause(TransferRefusal::Posted))
        << c.name;
    EXPECT_TRUE(deleteTransferLine(dx::bazaFirma(), rights(), *c.kinds, from, to, c.broj, 1, c.profil)
                    .refusedBecause(TransferRefusal::Posted))
        << c.name;
    EXPECT_TRUE(deleteReviewedDocument(dx::bazaFirma(), rights(), to, c.kinds->receiving, c.broj, c.profil)
                    .refusedBecause(TransferRefusal::Posted))
        << c.name;
  }
  EXPECT_EQ(rows(), 4);
}

TEST_F(TransferTest, DeletesTakeBothSides) {
  receive(1, "A1", 10, 10);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(save(transfer(kWarehouseTransfer, 1, 3, "10001/26", "A1", 1)).isOk());
  // A line: both rows; the next line is numbered past the highest left.
  auto left = deleteTransferLine(dx::bazaFirma(), rights(), kWarehouseTransfer, 1, 3, "10001/26", 3, {});
  ASSERT_TRUE(left.isOk());
  EXPECT_EQ(left.value, 2);
  EXPECT_EQ(rows("matStavka = 3"), 0);
  EXPECT_EQ(save(transfer(kWarehouseTransfer, 1, 3, "10001/26", "A1", 1)).value.stavka, 3);

  // Another store's document under the same number, naming other stores,
  // is not a counterpart.
  auto stranger = line(5, "10001/26", 1, "A1", 1, 1);
  stranger.matMagacin = 3;
  stranger.matVidDok = 5;
  stranger.matPartner = 2;
  stranger.matPaketi = 45;
  stranger.matStavka = 99;
  put(stranger);
  sql("UPDATE dMater SET matPartner = 2, matPaketi = 45 WHERE matStavka = 99");

  // The reviewed receiving side takes its giving side with it.
  auto n = deleteReviewedDocument(dx::bazaFirma(), rights(), 3, 5, "10001/26", {});
  ASSERT_TRUE(n.isOk()) << n.message().toStdString() << n.errorText().toStdString();
  EXPECT_EQ(n.value, 4 + 3);
  EXPECT_EQ(rows("matMagacin = 1 AND matVidDok = 45"), 0);

  // A kind that is not a transfer: only the reviewed side.
  auto a = line(40, "7", 1, "A1", 1, 1);
  a.matPartner = 3;
  a.matPaketi = 5;
  put(a);
  auto b = line(5, "7", 1, "A1", 1, 1);
  b.matMagacin = 3;
  put(b);
  sql("UPDATE dMater SET matPartner = 1, matPaketi = 40 WHERE matBrojDok = '7' AND matVidDok = 5");
  ASSERT_TRUE(deleteReviewedDocument(dx::bazaFirma(), rights(), 1, 40, "7", {}).isOk());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matBrojDok = '7'").toInt(), 1);
}

TEST_F(TransferTest, RightsAndLockedMonths) {
  receive(1, "A1", 10, 10);
  ASSERT_TRUE(save(transfer(kWarehouseTransfer, 1, 3, "10001/26", "A1", 1)).isOk());
  setTransferLevel(1);
  EXPECT_EQ(save(transfer(kWarehouseTransfer, 1, 3, "10001/26", "A1", 1)).message(), kTransferRights.msgAdd);
  setTransferLevel(3);
  ASSERT_TRUE(save(transfer(kWarehouseTransfer, 1, 3, "10001/26", "A1", 1)).isOk());
  EXPECT_EQ(deleteTransferLine(dx::bazaFirma(), rights(), kWarehouseTransfer, 1, 3, "10001/26", 1, {}).message(),
            kTransferRights.msgDelete);
  EXPECT_TRUE(deleteReviewedDocument(dx::bazaFirma(), rights(), 1, 45, "10001/26", {})
                  .refusedBecause(TransferRefusal::NoRight));
  setTransferLevel(4);
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  EXPECT_TRUE(save(transfer(kWarehouseTransfer, 1, 3, "10001/26", "A1", 1)).refusedBecause(TransferRefusal::Locked));
  EXPECT_TRUE(deleteTransferLine(dx::bazaFirma(), rights(), kWarehouseTransfer, 1, 3, "10001/26", 1, {})
                  .refusedBecause(TransferRefusal::Locked));
  EXPECT_TRUE(deleteReviewedDocument(dx::bazaFirma(), rights(), 1, 45, "10001/26", {})
                  .refusedBecause(TransferRefusal::Locked));
  EXPECT_EQ(rows(), 4);
}

}  // namespace
