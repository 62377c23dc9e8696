// Stock documents kept by several stations at once, and the checks that
// guard their writes inside the saving transaction: the stock of outgoing
// kinds, a document deleted or re-headed meanwhile, codes without rows,
// dates and quantities the books cannot hold, the writes that rewrite stored
// lines (cost spreads, customs), and the review's totals against the
// window's.  On the engine of the run, each station a connection of its own.
#include <QSqlQuery>
#include <latch>
#include <thread>

#include "common/core/clock.h"
#include "common/core/doc/document.h"
#include "common/core/db/transaction.h"
#include "materials/core/costs.h"
#include "materials/core/customs.h"
#include "materials/core/doc_maintenance.h"
#include "materials/core/invoice.h"
#include "materials/core/review.h"
#include "materials/core/transfer.h"
#include "materials_fixture.h"

using namespace dx;
using namespace dx::materials;

namespace materials_test {

class StationsTest : public MaterialsTest {
 protected:
  void SetUp() override {
    MaterialsTest::SetUp();
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (41, 'Faktura', 'F')");
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (1, 'Patnik 1')");
    sql("INSERT INTO dArtikal (artKluc, artOpis, artTarifa, artGrupa, artEdm) VALUES ('N1', 'Usluga', 1, 1000, 'kom')");
    RightsRow& r = firma().DozvoliKorisnik;
    r.levels[rightsFieldIndex(kInvoiceRights.field)] = 4;
    setTodayForTests(QDate(2013, 5, 10));
  }
  void TearDown() override {
    setTodayForTests(QDate());
    MaterialsTest::TearDown();
  }

  // A document model as a window keeps it, on one station's connection.
  struct Window {
    std::shared_ptr<ReceiptRules> rules;
    std::unique_ptr<doc::Document> doc;
    QSqlDatabase db;
    Result add(const MaterLine& l) {
      doc->addLine(toDocLine(l));
      return save();
    }
    Result save() {
      const Result r = doc->save(db);
      if (!r) doc->revert();
      return r;
    }
  };
  static Window invoice(const QSqlDatabase& db, const QString& broj) {
    Window w;
    w.rules = invoiceRules(firma().DozvoliKorisnik, "ProfilOsnoven", QDate(2013, 5, 10));
    w.rules->vidNalog = "F";
    w.doc = std::make_unique<doc::Document>(invoiceDocumentDef(w.rules));
    w.db = db;
    EXPECT_TRUE(w.doc->load(db, documentKey({1, kKindInvoice, broj})).isOk());
    return w;
  }
  static Window receipt(const QSqlDatabase& db, const QString& broj) {
    Window w;
    w.rules = std::make_shared<ReceiptRules>();
    w.rules->rights = firma().DozvoliKorisnik;
    w.rules->profil = "ProfilOsnoven";
    w.rules->today = QDate(2013, 5, 10);
    w.rules->vidNalog = "PM";
    w.doc = std::make_unique<doc::Document>(receiptDocumentDef(w.rules));
    w.db = db;
    EXPECT_TRUE(w.doc->load(db, documentKey({1, 1, broj})).isOk());
    return w;
  }
  static MaterLine sale(const QString& broj, int stavka, const QString& art, double q, qint64 partner = 5) {
    InvoiceHead h;
    h.magacin = 1;
    h.broj = broj;
    h.datum = h.dospeva = h.orgDatum = QDate(2013, 5, 10);
    h.partner = partner;
    h.vidNalog = "F";
    InvoiceLineInput in;
    in.artikal = art;
    in.kolicina = q;
    in.procent = 18;
    in.faktCena = money(50);
    in.sale = computeSale({q, money(118), 0, 18});
    return invoiceLine(h, stavka, in);
  }
  static double stock(const QString& art = "A1") {
    const ResultOf<StockPrice> s = nabavnaCena(bazaFirma(), 1, art, QDate(2013, 12, 31));
    EXPECT_TRUE(s.isOk());
    return s.value.kolicina;
  }
  static int lines(int vid, const QString& broj) {
    return scalar("SELECT COUNT(*) FROM dMater WHERE matVidDok = ? AND matBrojDok = ?", {vid, broj}).toInt();
  }
};

// Both stations passed the window's stock test on the same 5 pieces; the
// second save finds them gone and is refused with the stock message.  A
// consignment sale and an article that keeps no stock are not tested, and
// two lines of one save count together.
TEST_F(StationsTest, TwoStationsCannotBothTakeTheLastPieces) {
  put(line(1, "00001/13", 1, "A1", 5, 50, QDate(2013, 5, 1)));
  Window a = invoice(bazaFirma(), "00001/13");
  Window b = invoice(anotherStation(), "00002/13");
  ASSERT_DOUBLE_EQ(stock(), 5);  // what each window's early test read
  ASSERT_TRUE(a.add(sale("00001/13", 1, "A1", 5)).isOk());
  const Result r = b.add(sale("00002/13", 1, "A1", 5));
  EXPECT_TRUE(r.refusedBecause(WriteRefusal::NoStock));
  EXPECT_EQ(r.message(), "Na zaliha imate samo: 0");
  EXPECT_EQ(r.title(), kTitleNoStockLeft);
  EXPECT_EQ(lines(41, "00002/13"), 0);
  EXPECT_DOUBLE_EQ(stock(), 0);

  b.rules->odjavnica = true;  // a consignment sale
  EXPECT_TRUE(b.add(sale("00002/13", 1, "A1", 2)).isOk());
  b.rules->odjavnica = false;
  MaterLine service = sale("00002/13", 2, "N1", 40);
  service.matGrupa = kNonStockGroup;  // an article that keeps no stock
  EXPECT_TRUE(b.add(service).isOk());
  put(line(1, "00003/13", 1, "B2", 3, 50, QDate(2013, 5, 1)));
  Window c = invoice(bazaFirma(), "00003/13");
  c.doc->addLine(toDocLine(sale("00003/13", 1, "B2", 2)));
  const Result two = c.add(sale("00003/13", 2, "B2", 2));
  EXPECT_TRUE(two.refusedBecause(WriteRefusal::NoStock));
  EXPECT_EQ(two.message(), "Na zaliha imate samo: 3");
  EXPECT_EQ(lines(41, "00003/13"), 0);
}

// The same race with the two saves at one moment, each station on a thread
// of its own: exactly one of them takes the pieces.
TEST_F(StationsTest, TwoSavesAtOneMomentTakeTheLastPiecesOnce) {
  put(line(1, "00001/13", 1, "A1", 5, 50, QDate(2013, 5, 1)));
  const QString path = firma().PatekaFirma;
  const RightsRow rights = firma().DozvoliKorisnik;
  std::latch ready(2);
  std::vector<Result> results(2);
  auto station = [&](int i) {
    const QString name = QString("racer%1").arg(i);
    {
      ASSERT_TRUE(openDatabase(name, path).ok);
      QSqlDatabase db = QSqlDatabase::database(name, false);
      auto rules = invoiceRules(rights, "ProfilOsnoven", QDate(2013, 5, 10));
      rules->vidNalog = "F";
      doc::Document d(invoiceDocumentDef(rules));
      const QString broj = QString("0000%1/13").arg(i + 5);
      d.startNew(documentKey({1, kKindInvoice, broj}));
      d.addLine(toDocLine(sale(broj, 1, "A1", 4)));
      ready.arrive_and_wait();
      results[i] = d.save(db);
    }
    closeDatabase(name);
  };
  std::thread t0(station, 0), t1(station, 1);
  t0.join();
  t1.join();
  EXPECT_NE(results[0].isOk(), results[1].isOk());
  for (const Result& r : results)
    if (!r) EXPECT_TRUE(r.refusedBecause(WriteRefusal::NoStock)) << r.message().toStdString() << r.errorText().toStdString();
  EXPECT_DOUBLE_EQ(stock(), 1);
}

// A receipt or an invoice that another station deleted while this one holds
// it open: the line is refused, the model reads the document again and
// shows it gone; nothing is written under the old number.
TEST_F(StationsTest, ADocumentDeletedMeanwhileIsNotBegunAgain) {
  for (int i = 1; i <= 2; ++i) {
    put(line(1, "00001/13", i, "A1", 10, 50, QDate(2013, 5, 1)));
    insertLine(bazaFirma(), sale("00001/13", i, "A1", 1));
  }
  struct Case {
    const char* what;
    int vid;
    DocRights area;
  };
  // The invoice first: a receipt whose goods the invoice still takes is
  // not deleted (stock_left.h).
  for (const Case& c : {Case{"invoice", 41, kInvoiceRights}, Case{"receipt", 1, kReceiptRights}}) {
    SCOPED_TRACE(c.what);
    Window w = c.vid == 1 ? receipt(bazaFirma(), "00001/13") : invoice(bazaFirma(), "00001/13");
    ASSERT_EQ(w.doc->lineCount(), 2);
    ASSERT_TRUE(deleteDocument(anotherStation(), rights(), {1, c.vid, "00001/13"}, c.vid == 1 ? "PM" : "F",
                               "ProfilOsnoven", c.area));
    const Result r = w.add(c.vid == 1 ? line(1, "00001/13", 3, "C3", 1, 10, QDate(2013, 5, 1))
                                      : sale("00001/13", 3, "C3", 1));
    EXPECT_TRUE(r.refusedBecause(doc::DocRefusal::DocumentChanged));
    EXPECT_EQ(r.message(), doc::kMsgDocumentChanged);
    EXPECT_EQ(w.doc->lineCount(), 0);  // read again: gone
    EXPECT_EQ(lines(c.vid, "00001/13"), 0);
  }
}

// A transfer note another station deletes from its review (from either
// side) while this one holds it open, of each kind: the next line is refused
// with the message, nothing is written under the number, and the note read
// again is gone: its number begins a new note.  A head changed on either
// side refuses the line too; entered again under the head as it now
// stands, the line goes in.
TEST_F(StationsTest, ATransferDeletedOrReheadedMeanwhileTakesNoLine) {
  sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (3, 'Gotovi proizvodi'), (10, 'Prodavnica')");
  sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (5, 'Prenos', 'PR5'), (45, 'Prenos', 'PR45'), "
      "(15, 'Priem MP', 'P15'), (55, 'Prenos MP', 'P55'), (16, 'Povrat', 'P16'), (56, 'Povrat MP', 'P56')");
  sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (3, 'Magacin 3'), (10, 'Prodavnica 10')");
  firma().DozvoliKorisnik.levels[rightsFieldIndex("dozTrebuvanja")] = 4;
  struct Case {
    const char* what;
    const TransferKinds* kinds;
    int from, to;
    QString broj;
    bool fromReceivingSide;  // the review of the receiving store deletes or changes it
  };
  const Case cases[] = {
      {"warehouse transfer", &kWarehouseTransfer, 1, 3, "10001/13", false},
      {"shop transfer", &kShopTransfer, 1, 10, "10001/13", true},
      {"shop return", &kShopReturn, 10, 1, "00001/13", false},
  };
  int receipt = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MaterLine in = line(1, "R" + QString::number(++receipt), 1, "A1", 100, 50, QDate(2013, 5, 1));
    in.matMagacin = c.from;
    put(in);
    auto note = [&](int stavka, const QDate& datum) {
      TransferLine t;
      t.kinds = c.kinds;
      t.giving = c.from;
      t.receiving = c.to;
      t.broj = c.broj;
      t.datum = datum;
      t.artikal = "A1";
      t.edm = "kom";
      t.kolicina = stavka;
      t.prodazna = money(80);
      return t;
    };
    const int side = c.fromReceivingSide ? c.to : c.from;
    const int kind = c.fromReceivingSide ? c.kinds->receiving : c.kinds->giving;
    auto rowsOf = [&] {
      return scalar("SELECT COUNT(*) FROM dMater WHERE matVidDok IN (?, ?) AND matBrojDok = ?",
                    {c.kinds->giving, c.kinds->receiving, c.broj})
          .toInt();
    };
    auto save = [&](int stavka, const doc::AsRead& read, bool asNew, const QDate& datum = QDate(2013, 5, 2)) {
      return saveTransferLine(bazaFirma(), rights(), note(stavka, datum), asNew, QDate(2013, 5, 10), {}, read);
    };

    // Deleted: refused, nothing under the number, gone when read again.
    ResultOf<SavedTransferLine> first = save(1, {}, true);
    ASSERT_TRUE(first.isOk()) << first.message().toStdString() << first.errorText().toStdString();
    ASSERT_TRUE(first.value.read.whole());
    ASSERT_TRUE(save(2, first.value.read, false).isOk());
    ASSERT_TRUE(deleteReviewedDocument(anotherStation(), rights(), side, kind, c.broj, {}).isOk());
    ResultOf<SavedTransferLine> r = save(3, first.value.read, false);
    EXPECT_TRUE(r.refusedBecause(doc::DocRefusal::DocumentChanged));
    EXPECT_EQ(r.message(), doc::kMsgDocumentChanged);
    EXPECT_EQ(r.icon(), MsgIcon::Critical);
    EXPECT_EQ(rowsOf(), 0);
    ResultOf<doc::AsRead> again = readTransfer(bazaFirma(), *c.kinds, c.from, c.to, c.broj);
    ASSERT_TRUE(again.isOk());
    EXPECT_FALSE(again.value.stored());
    first = save(1, again.value, true);
    ASSERT_TRUE(first.isOk()) << first.message().toStdString();
    EXPECT_EQ(rowsOf(), 2);

    // Re-headed: refused, nothing written; under the new head it goes in.
    // The other store stays; both sides take the new date.
    HeadChange change{c.fromReceivingSide ? c.to : c.from, QDate(2013, 5, 3), QDate(2013, 5, 3), {}, " "};
    const ResultOf<int> moved = changeDocument(anotherStation(), rights(), kReceiptRights, {side, kind, c.broj}, change, {});
    EXPECT_TRUE(moved.refusedBecause(WriteRefusal::BadValue)) << moved.message().toStdString();
    EXPECT_EQ(moved.message(), QString(kMsgTransferStoreKept).arg(c.fromReceivingSide ? c.from : c.to));
    change.partner = c.fromReceivingSide ? c.from : c.to;
    ASSERT_TRUE(changeDocument(anotherStation(), rights(), kReceiptRights, {side, kind, c.broj}, change, {}).isOk());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matVidDok IN (?, ?) AND matBrojDok = ? AND matDatum = ?",
                     {c.kinds->giving, c.kinds->receiving, c.broj, value::dateToDb(change.datum)})
                  .toInt(),
              2);
    r = save(2, first.value.read, false);
    EXPECT_TRUE(r.refusedBecause(doc::DocRefusal::DocumentChanged));
    EXPECT_EQ(rowsOf(), 2);
    again = readTransfer(bazaFirma(), *c.kinds, c.from, c.to, c.broj);
    ASSERT_TRUE(again.value.whole());
    r = save(2, again.value, false, change.datum);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString();
    EXPECT_EQ(rowsOf(), 4);

    // Posted under the transfer's own journal: its head stays.
    const qint64 journal = transferJournalNumber(*c.kinds, c.broj, {});
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum) VALUES (?, ?, 1, '2013-05-03')",
        {c.kinds->vidNalog, journal});
    change.datum = change.dospeva = QDate(2013, 5, 4);
    EXPECT_TRUE(changeDocument(anotherStation(), rights(), kReceiptRights, {side, kind, c.broj}, change, {})
                    .refusedBecause(WriteRefusal::Posted));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater WHERE matBrojDok = ? AND matDatum = '2013-05-04'", {c.broj}).toInt(),
              0);
    sql("DELETE FROM dNalog WHERE nalVid = ? AND nalBroj = ?", {c.kinds->vidNalog, journal});
    sql("DELETE FROM dMater WHERE matBrojDok = ? AND matVidDok IN (?, ?)",
        {c.broj, c.kinds->giving, c.kinds->receiving});
  }
}

// The change window rewrites partner and dates on every line while another
// station adds a line under the old head: whichever comes second finds the
// other's work; the document never holds two heads.
TEST_F(StationsTest, AHeadChangeAndALineAddNeverLeaveTwoHeads) {
  put(line(1, "00090/13", 1, "A1", 20, 50, QDate(2013, 5, 1)));
  Window w = invoice(bazaFirma(), "00001/13");
  ASSERT_TRUE(w.add(sale("00001/13", 1, "A1", 1)).isOk());
  sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (8, 'Kupuvac 8')");
  HeadChange change{8, QDate(2013, 5, 12), QDate(2013, 6, 12), QDate(2013, 5, 12), "F-8"};
  ResultOf<int> changed = changeDocument(anotherStation(), rights(), kInvoiceRights, {1, 41, "00001/13"}, change,
                                         "ProfilOsnoven");
  ASSERT_TRUE(changed.isOk()) << changed.message().toStdString();
  const Result r = w.add(sale("00001/13", 2, "A1", 1));
  EXPECT_TRUE(r.refusedBecause(doc::DocRefusal::DocumentChanged));
  EXPECT_EQ(fromDocLine(*w.doc, 0).matPartner, 8);  // read again: the new head
  // Entered again under the head the window now shows, the line goes in.
  MaterLine again = sale("00001/13", 2, "A1", 1, 8);
  again.matDatum = change.datum;
  again.matDospeva = change.dospeva;
  again.matOrgDatum = change.orgDatum;
  again.matOrgDokum = change.orgDokum;
  ASSERT_TRUE(w.add(again).isOk());
  // The other order: the line first, then the change takes it along.
  change.partner = 5;
  ASSERT_TRUE(changeDocument(anotherStation(), rights(), kInvoiceRights, {1, 41, "00001/13"}, change, "ProfilOsnoven"));
  EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT DISTINCT matPartner, matDatum FROM dMater WHERE matVidDok = 41"),
            QStringList{"5|2013-05-12"});
  EXPECT_EQ(lines(41, "00001/13"), 2);

  // A change of a document deleted meanwhile says so and changes nothing.
  ASSERT_TRUE(deleteDocument(anotherStation(), rights(), {1, 41, "00001/13"}, "F", "ProfilOsnoven", kInvoiceRights));
  changed = changeDocument(bazaFirma(), rights(), kInvoiceRights, {1, 41, "00001/13"}, change, "ProfilOsnoven");
  EXPECT_TRUE(changed.refusedBecause(WriteRefusal::NotFound));
  EXPECT_EQ(changed.message(), QString(kMsgDocumentGone).arg("1/41-'00001/13'"));
}

// A line, a copy or a head change naming a code that has no row writes
// nothing and says which code; so does a quantity of 0 or below, a line without
// a date or one outside the years of the books.
TEST_F(StationsTest, WhatTheBooksCannotHoldIsRefused) {
  struct Case {
    const char* what;
    std::function<void(MaterLine&)> spoil;
    QString message;
  };
  const Case cases[] = {
      {"article", [](MaterLine& l) { l.matArtikal = "NEMA"; }, "Artiklot NEMA ne postoi vo sifrarnikot na artikli !!!"},
      {"partner", [](MaterLine& l) { l.matPartner = 77; },
       "Delovniot partner 77 ne postoi vo sifrarnikot na delovni partneri !!!"},
      {"unit", [](MaterLine& l) { l.matPatnik = 6; },
       "Delovnata edinica 6 ne postoi vo sifrarnikot na delovni edinici !!!"},
      {"store", [](MaterLine& l) { l.matMagacin = 9; },
       "Delovniot objekt 9 ne postoi vo sifrarnikot na delovni objekti !!!"},
      {"kind", [](MaterLine& l) { l.matVidDok = 4; },
       "Vidot na dokumentot 4 ne postoi vo sifrarnikot na vidovi dokumenti !!!"},
      {"quantity", [](MaterLine& l) { l.matKolicina = -2; }, kMsgNoQuantity},
      {"no date", [](MaterLine& l) { l.matDatum = QDate(); }, "Pogresen datum: "},
      {"old date", [](MaterLine& l) { l.matDatum = QDate(1899, 12, 31); }, "Pogresen datum: 31-12-1899"},
      {"late due date", [](MaterLine& l) { l.matDospeva = QDate(2101, 1, 1); }, "Pogresen datum: 01-01-2101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MaterLine l = line(1, "00005/13", 1, "A1", 1, 10, QDate(2013, 5, 1));
    c.spoil(l);
    const ResultOf<QString> r = addLine(bazaFirma(), rights(), l, true, QDate(2013, 5, 10), "ProfilOsnoven");
    EXPECT_TRUE(r.isRefused());
    EXPECT_EQ(r.message(), c.message);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 0);
  }
  // A copy into a store and a kind that do not exist.
  put(line(1, "00005/13", 1, "A1", 1, 10, QDate(2013, 5, 1)));
  CopyOutcome out = copyDocument(bazaFirma(), rights(), kReceiptRights, {1, 1, "00005/13"},
                                 {{9, 1, "00001/13"}, 5, QDate(2013, 5, 2), QDate(2013, 5, 2)});
  EXPECT_TRUE(out.result.isRefused());
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(out.messages[0].text, "Delovniot objekt 9 ne postoi vo sifrarnikot na delovni objekti !!!");
  out = copyDocument(bazaFirma(), rights(), kReceiptRights, {1, 1, "00005/13"},
                     {{1, 4, "00001/13"}, 5, QDate(2013, 5, 2), QDate(2013, 5, 2)});
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(out.messages[0].text, "Vidot na dokumentot 4 ne postoi vo sifrarnikot na vidovi dokumenti !!!");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMater").toInt(), 1);
  // A head change to a partner that does not exist.
  const ResultOf<int> h = changeDocument(bazaFirma(), rights(), kReceiptRights, {1, 1, "00005/13"},
                                         {77, QDate(2013, 5, 1), QDate(2013, 5, 1), {}, {}}, "ProfilOsnoven");
  EXPECT_EQ(h.message(), "Delovniot partner 77 ne postoi vo sifrarnikot na delovni partneri !!!");
  EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT matPartner FROM dMater"), QStringList{"5"});
}

// A cost, its spread and the customs rewrite a receipt's stored lines: they
// test the lock on every date of the receipt (a lock on March refuses a
// receipt with lines in February and March), the posted guard, and the
// spread and the customs need the change level.
TEST_F(StationsTest, CostsAndCustomsCheckEveryLineOfTheReceipt) {
  put(line(2, "00001/13", 1, "A1", 10, 100, QDate(2013, 2, 20)));
  put(line(2, "00001/13", 2, "B2", 10, 100, QDate(2013, 3, 5)));
  const DocKey key{1, 2, "00001/13"};
  const CostRow cost{1, "F-1", 7, QDate(2013, 3, 5), QDate(2013, 3, 31), money(100), money(18), {}};
  std::vector<CustomsLine> customs{{1, "A1", "", 10, money(100), 1, money(5), money(1), money(2)}};
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  EXPECT_TRUE(saveCost(bazaFirma(), rights(), key, cost, "UV", "ProfilOsnoven").refusedBecause(WriteRefusal::Locked));
  EXPECT_TRUE(rasporediTrosoci(bazaFirma(), rights(), key, money(100), "UV", "ProfilOsnoven")
                  .refusedBecause(WriteRefusal::Locked));
  EXPECT_TRUE(writeCustoms(bazaFirma(), rights(), key, customs, "UV", "ProfilOsnoven").refusedBecause(WriteRefusal::Locked));
  sql("DELETE FROM dZabrana");
  ASSERT_TRUE(saveCost(bazaFirma(), rights(), key, cost, "UV", "ProfilOsnoven"));

  setLevel(2);
  Result r = rasporediTrosoci(bazaFirma(), rights(), key, money(100), "UV", "ProfilOsnoven");
  EXPECT_TRUE(r.refusedBecause(WriteRefusal::NoRight));
  EXPECT_EQ(r.message(), kReceiptRights.msgChange);
  r = writeCustoms(bazaFirma(), rights(), key, customs, "UV", "ProfilOsnoven");
  EXPECT_TRUE(r.refusedBecause(WriteRefusal::NoRight));
  EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT SUM(matZavTros), SUM(matRabatIzn) FROM dMater"), QStringList{"0|0"});
  setLevel(3);
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto) VALUES ('UV', 1, 1, '1')");
  EXPECT_TRUE(rasporediTrosoci(bazaFirma(), rights(), key, money(100), "UV", "ProfilOsnoven")
                  .refusedBecause(WriteRefusal::Posted));
  sql("DELETE FROM dNalog");
  EXPECT_TRUE(rasporediTrosoci(bazaFirma(), rights(), key, money(100), "UV", "ProfilOsnoven").isOk());
  EXPECT_TRUE(writeCustoms(bazaFirma(), rights(), key, customs, "UV", "ProfilOsnoven").isOk());
  EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT matZavTros, matRabatIzn FROM dMater ORDER BY matStavka"),
            (QStringList{"50000|70000", "50000|0"}));
}

// 300 lines of awkward prices and quantities: the reviews' sums of a
// document are the totals its window adds up, line by line, each line as
// the paper prints it.
TEST_F(StationsTest, ReviewsAddUpWhatTheWindowsAddUp) {
  std::vector<MaterLine> invoiceLines, receiptLines;
  for (int i = 1; i <= 300; ++i) {
    MaterLine s = sale("00001/13", i, "A1", 0.5 + (i % 7) * 0.125);
    s.matPatnik = 1;
    s.matGrupa = 10;
    s.matProdazna = Money::fromRaw(10'0001 + 2 * i);  // odd ten-thousandths: halves at 0.5 pieces
    s.matDanok = Money::fromRaw(1'8003 + i);
    s.matFaktCena = Money::fromRaw(5'0005 + i);
    s.matDevCena = Money::fromRaw(7 + i);
    insertLine(bazaFirma(), s);
    invoiceLines.push_back(s);
    MaterLine r = line(1, "00001/13", i, "B2", 1.005 * (i % 5 + 1), 0);
    r.matFaktCena = Money::fromRaw(3'3333 + i);
    r.matZavTros = Money::fromRaw(1 + 2 * i);
    r.matRabatIzn = Money::fromRaw(3 + i);
    r.matDanok = Money::fromRaw(6'0001 + i);
    put(r);
    receiptLines.push_back(r);
  }
  const InvoiceTotals window = invoiceTotals(invoiceLines);
  InvoiceReviewFilter f;
  f.od = QDate(2013, 1, 1);
  f.doDatum = QDate(2013, 12, 31);
  const ResultOf<InvoiceReviewTotals> review = invoiceReviewTotals(bazaFirma(), f);
  ASSERT_TRUE(review.isOk()) << review.errorText().toStdString();
  ASSERT_EQ(review.value.count, 1);
  EXPECT_EQ(review.value.bezDdv, window.bezDdv);
  EXPECT_EQ(review.value.ddv, window.ddv);
  EXPECT_EQ(review.value.prodazna, window.zaNaplata);
  Money nabavna;
  for (const MaterLine& l : invoiceLines) nabavna += l.matFaktCena.times(l.matKolicina).asPrinted();
  EXPECT_EQ(review.value.nabavna, nabavna);
  EXPECT_EQ(review.value.razlika, window.bezDdv - nabavna);

  const DocTotals receiptWindow = totalsOf(receiptLines);
  ReviewFilter rf;
  rf.od = QDate(2013, 1, 1);
  rf.doDatum = QDate(2013, 12, 31);
  const ResultOf<ReviewTotals> receiptReview = reviewTotals(bazaFirma(), rf);
  ASSERT_TRUE(receiptReview.isOk()) << receiptReview.errorText().toStdString();
  EXPECT_EQ(receiptReview.value.fakt, receiptWindow.bezDdv);
  EXPECT_EQ(receiptReview.value.ddv, receiptWindow.ddv);
  EXPECT_EQ(receiptReview.value.zavTros, receiptWindow.trosoci + receiptWindow.carina);
}

}  // namespace materials_test
