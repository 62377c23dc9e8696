// Goods taken back: a receipt (or the receiving side of a transfer) deleted,
// its quantity lowered, its article changed or its date moved later after
// its goods went out is refused with the stock message and writes nothing;
// a write that leaves enough stock, or that does not make an old shortage
// worse, goes through.  On the engine of the run.
#include <functional>
#include <latch>
#include <thread>

#include "common/core/doc/document.h"
#include "materials/core/doc_maintenance.h"
#include "materials/core/invoice.h"
#include "materials/core/stock_left.h"
#include "materials/core/transfer.h"
#include "materials_fixture.h"

using namespace dx;
using namespace dx::materials;

namespace materials_test {

namespace {

const QDate kToday(2013, 12, 20);
const QString kProfil = "ProfilOsnoven";

}  // namespace

class StockLeftTest : public MaterialsTest {
 protected:
  void SetUp() override {
    MaterialsTest::SetUp();
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (3, 'Magacin 3')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (41, 'Faktura', 'F'), (5, 'Prenos priem', 'PR5'), "
        "(45, 'Prenos izlez', 'PR45')");
    sql("INSERT INTO dArtikal (artKluc, artOpis, artTarifa, artGrupa, artEdm) VALUES ('N1', 'Usluga', 1, 1000, "
        "'kom'), ('D4', 'Artikal 4', 1, 10, 'kom'), ('E5', 'Artikal 5', 1, 10, 'kom')");
    RightsRow& r = firma().DozvoliKorisnik;
    r.levels[rightsFieldIndex(kInvoiceRights.field)] = 4;
    r.levels[rightsFieldIndex(kTransferRights.field)] = 4;
  }

  // A receipt line written through the receipt window's model.
  static void receive(const QString& broj, int stavka, const QString& art, double q, const QDate& d,
                      int store = 1) {
    MaterLine l = line(1, broj, stavka, art, q, 50, d);
    l.matMagacin = store;
    const ResultOf<QString> r = addLine(bazaFirma(), rights(), l, stavka == 1, kToday, kProfil);
    ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  }
  // An invoice line of store `store`, saved through the invoice window's model on `db`.
  static Result issue(const QSqlDatabase& db, const QString& broj, int stavka, const QString& art, double q,
                      const QDate& d, int store = 1) {
    auto rules = invoiceRules(firma().DozvoliKorisnik, kProfil, kToday);
    rules->vidNalog = "F";
    doc::Document doc(invoiceDocumentDef(rules));
    if (Result r = doc.load(db, documentKey({store, kKindInvoice, broj})); !r) return r;
    InvoiceHead h;
    h.magacin = store;
    h.broj = broj;
    h.datum = h.dospeva = h.orgDatum = d;
    h.partner = 5;
    h.vidNalog = "F";
    InvoiceLineInput in;
    in.artikal = art;
    in.kolicina = q;
    in.procent = 18;
    in.faktCena = money(50);
    in.sale = computeSale({q, money(118), 0, 18});
    MaterLine l = invoiceLine(h, stavka, in);
    if (art == "N1") l.matGrupa = kNonStockGroup;
    doc.addLine(toDocLine(l));
    return doc.save(db);
  }
  // A warehouse transfer line from store `from` to `to`.
  static Result transfer(const QString& broj, const QString& art, double q, const QDate& d, int from = 1, int to = 3,
                         bool asNew = true) {
    TransferLine t;
    t.kinds = &kWarehouseTransfer;
    t.giving = from;
    t.receiving = to;
    t.broj = broj;
    t.datum = d;
    t.artikal = art;
    t.edm = "kom";
    t.kolicina = q;
    t.grupa = 10;
    return saveTransferLine(bazaFirma(), rights(), t, asNew, kToday, kProfil);
  }
  static double stockOf(const QString& art, int store = 1) {
    const ResultOf<StockPrice> s = nabavnaCena(bazaFirma(), store, art, QDate(2013, 12, 31));
    EXPECT_TRUE(s.isOk());
    return s.value.kolicina;
  }
  static int count(const QString& where, const QVariantList& v = {}) {
    return scalar("SELECT COUNT(*) FROM dMater WHERE " + where, v).toInt();
  }
  static void expectNoStock(const Result& r, const QString& stock) {
    EXPECT_TRUE(r.isRefused()) << r.errorText().toStdString();
    EXPECT_EQ(r.message(), QString(kMsgNoStock).arg(stock));
    EXPECT_EQ(r.title(), kTitleNoStockLeft);
    EXPECT_EQ(r.icon(), MsgIcon::Critical);
  }
};

// Ten pieces received on 1 May, eight gone out on 10 May by an invoice or a
// transfer: the receipt is deleted neither from its window (its line) nor
// from its review (the whole document); the stock stays 2.  A second
// receipt of ten on 20 May does not save it: on 10 May the goods were gone.
// One of 1 March, before the goods left, does.
TEST_F(StockLeftTest, AReceiptWhoseGoodsLeftStaysInItsWindowAndItsReview) {
  struct Case {
    const char* what;
    QString art;
    bool transferred;
    bool fromReview;
  };
  const Case cases[] = {
      {"issued, window", "A1", false, false},
      {"issued, review", "B2", false, true},
      {"transferred, window", "C3", true, false},
      {"transferred, review", "D4", true, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++n;
    const QString broj = QString("0000%1/13").arg(n);
    receive(broj, 1, c.art, 10, QDate(2013, 5, 1));
    const Result out = c.transferred ? transfer(QString("1000%1/13").arg(n), c.art, 8, QDate(2013, 5, 10))
                                     : issue(bazaFirma(), broj, 1, c.art, 8, QDate(2013, 5, 10));
    ASSERT_TRUE(out.isOk()) << out.message().toStdString() << out.errorText().toStdString();
    receive("0002" + QString::number(n) + "/13", 1, c.art, 10, QDate(2013, 5, 20));
    auto takeBack = [&]() {
      return c.fromReview ? deleteDocument(bazaFirma(), rights(), {1, 1, broj}, "PM", kProfil)
                          : deleteLine(bazaFirma(), rights(), {1, 1, broj}, 1, "PM", kProfil);
    };
    const Result r = takeBack();
    expectNoStock(r, "2");
    EXPECT_TRUE(r.refusedBecause(WriteRefusal::NoStock));
    EXPECT_EQ(count("matMagacin = 1 AND matVidDok = 1 AND matBrojDok = ?", {broj}), 1);
    EXPECT_DOUBLE_EQ(stockOf(c.art), 12);
    // Goods received before they left: the first receipt may go.
    receive("0003" + QString::number(n) + "/13", 1, c.art, 8, QDate(2013, 3, 1));
    const Result again = takeBack();
    EXPECT_TRUE(again.isOk()) << again.message().toStdString() << again.errorText().toStdString();
    EXPECT_EQ(count("matMagacin = 1 AND matVidDok = 1 AND matBrojDok = ?", {broj}), 0);
    EXPECT_DOUBLE_EQ(stockOf(c.art), 10);
  }
}

// A line of the receipt lowered below what went out, given another
// article, or the whole receipt moved past the issue: refused, the stored
// line as it was.  Lowered to exactly what stays, or moved to a date still
// before the issue: written.
TEST_F(StockLeftTest, ALineLoweredOrMovedPastWhatLeftIsRefused) {
  receive("00001/13", 1, "A1", 10, QDate(2013, 5, 1));
  ASSERT_TRUE(issue(bazaFirma(), "00001/13", 1, "A1", 8, QDate(2013, 5, 10)).isOk());
  auto change = [&](double q, const QString& art = "A1") {
    MaterLine l = line(1, "00001/13", 1, art, q, 50, QDate(2013, 5, 1));
    return changeLine(bazaFirma(), rights(), l, kProfil);
  };
  expectNoStock(change(7.5), "2");
  expectNoStock(change(10, "B2"), "2");
  EXPECT_EQ(scalar("SELECT matKolicina FROM dMater WHERE matVidDok = 1").toDouble(), 10);
  EXPECT_EQ(scalar("SELECT matArtikal FROM dMater WHERE matVidDok = 1").toString(), "A1");
  ASSERT_TRUE(change(8).isOk());
  EXPECT_DOUBLE_EQ(stockOf("A1"), 0);

  HeadChange head{5, QDate(2013, 5, 11), QDate(2013, 6, 11), QDate(2013, 5, 11), "D-1"};
  const ResultOf<int> late = changeDocument(bazaFirma(), rights(), kReceiptRights, {1, 1, "00001/13"}, head, kProfil);
  expectNoStock(late, "0");
  EXPECT_TRUE(late.refusedBecause(WriteRefusal::NoStock));
  EXPECT_EQ(count("matVidDok = 1 AND matDatum = ?", {value::dateToDb(QDate(2013, 5, 1))}), 1);
  head.datum = QDate(2013, 5, 10);  // the day of the issue: the goods stand that day
  EXPECT_TRUE(changeDocument(bazaFirma(), rights(), kReceiptRights, {1, 1, "00001/13"}, head, kProfil).isOk());
}

// Books already below zero block no write that does not make them worse:
// a line's price changed, another article's line deleted, the receipt moved
// earlier.  Taking more of the short article is refused, with its stock as
// it stands.  An article that keeps no stock is never tested.
TEST_F(StockLeftTest, AnOldShortageOrAStocklessArticleBlocksNothingItDoesNotWorsen) {
  receive("00001/13", 1, "A1", 10, QDate(2013, 5, 5));
  receive("00001/13", 2, "B2", 5, QDate(2013, 5, 5));
  MaterLine past = line(41, "00009/13", 1, "A1", 15, 50, QDate(2013, 5, 10));
  put(past);  // an old issue past the stock
  ASSERT_DOUBLE_EQ(stockOf("A1"), -5);
  MaterLine dearer = line(1, "00001/13", 1, "A1", 10, 60, QDate(2013, 5, 5));
  EXPECT_TRUE(changeLine(bazaFirma(), rights(), dearer, kProfil).isOk());
  EXPECT_TRUE(deleteLine(bazaFirma(), rights(), {1, 1, "00001/13"}, 2, "PM", kProfil).isOk());
  HeadChange head{5, QDate(2013, 5, 2), QDate(2013, 6, 2), QDate(2013, 5, 2), "D-1"};
  EXPECT_TRUE(changeDocument(bazaFirma(), rights(), kReceiptRights, {1, 1, "00001/13"}, head, kProfil).isOk());
  dearer.matDatum = QDate(2013, 5, 2);
  dearer.matKolicina = 9;
  expectNoStock(changeLine(bazaFirma(), rights(), dearer, kProfil), "-5");
  expectNoStock(deleteDocument(bazaFirma(), rights(), {1, 1, "00001/13"}, "PM", kProfil), "-5");
  EXPECT_DOUBLE_EQ(stockOf("A1"), -5);

  MaterLine service = line(1, "00002/13", 1, "N1", 10, 50, QDate(2013, 5, 1));
  service.matGrupa = kNonStockGroup;
  ASSERT_TRUE(addLine(bazaFirma(), rights(), service, true, kToday, kProfil).isOk());
  ASSERT_TRUE(issue(bazaFirma(), "00002/13", 1, "N1", 15, QDate(2013, 5, 10)).isOk());
  EXPECT_TRUE(deleteDocument(bazaFirma(), rights(), {1, 1, "00002/13"}, "PM", kProfil).isOk());
}

// A transfer whose goods the receiving store has issued since is deleted
// neither from the review (from either side) nor line by line: both sides
// stay.  Once the issue is gone, the transfer goes.
TEST_F(StockLeftTest, ATransferStaysWhileItsReceivingStoreHasIssuedTheGoods) {
  receive("00001/13", 1, "A1", 10, QDate(2013, 5, 1));
  ASSERT_TRUE(transfer("10001/13", "A1", 6, QDate(2013, 5, 5)).isOk());
  ASSERT_TRUE(issue(bazaFirma(), "00001/13", 1, "A1", 4, QDate(2013, 5, 8), 3).isOk());
  struct Case {
    const char* what;
    std::function<Result()> take;
  };
  const Case cases[] = {
      {"review, giving side",
       [] { return deleteReviewedDocument(bazaFirma(), rights(), 1, 45, "10001/13", kProfil); }},
      {"review, receiving side",
       [] { return deleteReviewedDocument(bazaFirma(), rights(), 3, 5, "10001/13", kProfil); }},
      {"line",
       [] { return deleteTransferLine(bazaFirma(), rights(), kWarehouseTransfer, 1, 3, "10001/13", 1, kProfil); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result r = c.take();
    expectNoStock(r, "2");
    EXPECT_TRUE(r.refusedBecause(TransferRefusal::NoStock));
    EXPECT_EQ(count("matBrojDok = '10001/13'"), 2);
  }
  EXPECT_DOUBLE_EQ(stockOf("A1", 3), 2);
  ASSERT_TRUE(deleteDocument(bazaFirma(), rights(), {3, 41, "00001/13"}, "F", kProfil, kInvoiceRights).isOk());
  EXPECT_TRUE(deleteReviewedDocument(bazaFirma(), rights(), 1, 45, "10001/13", kProfil).isOk());
  EXPECT_EQ(count("matBrojDok = '10001/13'"), 0);
  EXPECT_DOUBLE_EQ(stockOf("A1"), 10);
}

// Station A holds the receipt open (and its review shows it); station B
// issues the goods; A's delete of the line and the review's delete of the
// document find them gone and are refused: nothing deleted.
TEST_F(StockLeftTest, AReceiptIsNotDeletedAfterAnotherStationIssuedItsGoods) {
  receive("00001/13", 1, "A1", 10, QDate(2013, 5, 1));
  auto rules = std::make_shared<ReceiptRules>();
  rules->rights = firma().DozvoliKorisnik;
  rules->profil = kProfil;
  rules->today = kToday;
  rules->vidNalog = "PM";
  doc::Document a(receiptDocumentDef(rules));
  ASSERT_TRUE(a.load(bazaFirma(), documentKey({1, 1, "00001/13"})).isOk());
  ASSERT_EQ(a.lineCount(), 1);

  const QSqlDatabase b = anotherStation();
  ASSERT_TRUE(issue(b, "00001/13", 1, "A1", 9, QDate(2013, 5, 3)).isOk());

  a.removeLine(0);
  expectNoStock(a.save(bazaFirma()), "1");
  a.revert();
  expectNoStock(deleteDocument(bazaFirma(), rights(), {1, 1, "00001/13"}, "PM", kProfil), "1");
  EXPECT_EQ(count("matVidDok = 1"), 1);
  EXPECT_DOUBLE_EQ(stockOf("A1"), 1);
}

// The same two stations at one moment, each on a thread of its own: the
// delete and the issue are never both written, and the stock never falls
// below zero.
TEST_F(StockLeftTest, ADeleteAndAnIssueAtOneMomentNeverBothGoThrough) {
  const QString path = firma().PatekaFirma;
  const RightsRow rightsNow = firma().DozvoliKorisnik;
  for (int round = 1; round <= 4; ++round) {
    SCOPED_TRACE(round);
    const QString broj = QString("0000%1/13").arg(round);
    receive(broj, 1, "A1", 10, QDate(2013, 5, 1));
    std::latch ready(2);
    std::vector<Result> results(2);
    auto station = [&](int i) {
      const QString name = QString("stock_racer%1").arg(i);
      {
        ASSERT_TRUE(openDatabase(name, path).ok);
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        ready.arrive_and_wait();
        results[i] = i == 0 ? deleteDocument(db, rightsNow, {1, 1, broj}, "PM", kProfil)
                            : issue(db, broj, 1, "A1", 9, QDate(2013, 5, 3));
      }
      closeDatabase(name);
    };
    std::thread t0(station, 0), t1(station, 1);
    t0.join();
    t1.join();
    EXPECT_NE(results[0].isOk(), results[1].isOk());
    for (const Result& r : results)
      if (!r)
        EXPECT_TRUE(r.refusedBecause(WriteRefusal::NoStock)) << r.message().toStdString() << r.errorText().toStdString();
    EXPECT_GE(stockOf("A1"), 0);
    EXPECT_EQ(count("matVidDok = 1 AND matBrojDok = ?", {broj}), results[0].isOk() ? 0 : 1);
    EXPECT_EQ(count("matVidDok = 41 AND matBrojDok = ?", {broj}), results[1].isOk() ? 1 : 0);
    sql("DELETE FROM dMater");
  }
}

}  // namespace materials_test
