// Production documents kept by several stations at once: a cutting, a
// production of finished goods, a requisition and a work order's
// requisition, each written while another station deletes the document or
// changes its head.  On the engine of the run, each station a connection of
// its own.
#include <gtest/gtest.h>

#include "common/core/doc/as_read.h"
#include "materials/core/doc_maintenance.h"
#include "materials/core/receipt_document.h"
#include "materials/core/transfer.h"
#include "production/core/cutting.h"
#include "production/core/finished_goods.h"
#include "production/core/requisition.h"
#include "production/core/work_order.h"
#include "production/core/work_order_requisition.h"
#include "requisition_fixture.h"

namespace {

using namespace dx;
using namespace dx::production;

const QDate kDay(2013, 3, 10);
const QDate kNewDay(2013, 3, 12);
const QDate kToday(2013, 5, 4);

class ProductionStationsTest : public production_test::RequisitionTest {
 protected:
  void SetUp() override {
    RequisitionTest::SetUp();
    firma().DozvoliKorisnik.levels.fill(4);
    sql("INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artEdm, artGrupa, artTarifa) VALUES "
        "('B1', 'Blok', 'Blok', 'm3', 20, 1), ('P1', 'Parce', 'Parce', 'kom', 31, 1), "
        "('G1', 'Leb', 'Leb', 'kom', 21, 1)");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (2, 'Proizvodstvo'), (3, 'Gotovi')");
    person(1, "Izdavac");
    person(2, "Izvrsitel");
    billRow("G1", 1, 1, "S1", 2);
    receive("S1", 100, 5);
    stockRow(2, 1, "U1", 1, "B1", 10, 1000);
  }
  static qint64 rowsOf(const QString& broj, std::initializer_list<int> kinds) {
    QStringList k;
    for (int v : kinds) k << QString::number(v);
    return countOf("dMater", QString("matBrojDok = ? AND matVidDok IN (%1)").arg(k.join(", ")), {broj});
  }
  static void expectChanged(const Result& r) {
    EXPECT_TRUE(r.refusedBecause(doc::DocRefusal::DocumentChanged)) << r.message().toStdString()
                                                                     << r.errorText().toStdString();
    EXPECT_EQ(r.message(), doc::kMsgDocumentChanged);
    EXPECT_EQ(r.icon(), MsgIcon::Critical);
  }
};

// A cutting and a production of finished goods, each written line by line
// from what its window read: deleted by another station from its review,
// the next line is refused and nothing is written under the number; read
// again the document is gone and its number begins a new one.  A head
// changed elsewhere refuses the line too; read again, it goes in under the
// head as it now stands.
TEST_F(ProductionStationsTest, ProductionDocumentsDeletedOrReheadedMeanwhileTakeNoLine) {
  struct Writer {
    const char* what;
    QString broj;
    std::initializer_list<int> kinds;
    // Saves a line dated `datum` into the document as `read` holds it; the
    // document as the save left it.
    std::function<ResultOf<doc::AsRead>(const doc::AsRead& read, bool asNew, const QDate& datum)> save;
    std::function<ResultOf<doc::AsRead>()> read;
    std::function<Result(const QSqlDatabase&)> reviewDelete;
    materials::DocKey changed;  // the half whose head the change window rewrites
    qint64 partner;             // the partner it keeps
  };
  const Writer writers[] = {
      {"cutting", "30001/13", {8, 48},
       [](const doc::AsRead& read, bool asNew, const QDate& datum) -> ResultOf<doc::AsRead> {
         CutLine l;
         l.broj = "30001/13";
         l.datum = datum;
         l.block = "B1";
         l.edm = "m3";
         l.kolicina = 1;
         l.grupa = 20;
         l.cena = Money::fromDouble(1000);
         l.variant = 11;
         CutPieces cut;
         cut.pieces = {{"P1", 4, 31, 1}};
         cut.total = 4;
         const ResultOf<SavedCut> s =
             saveCutBlock(db(), {firma().DozvoliKorisnik, kToday}, l, cut, asNew, read);
         return {s, s.value.read};
       },
       [] { return readCutting(db(), 2, 3, "30001/13"); },
       [](const QSqlDatabase& other) -> Result {
         return deleteCuttingDocument(other, {firma().DozvoliKorisnik, kToday}, 3, 8, "30001/13");
       },
       {3, 8, "30001/13"}, 3},
      {"finished goods", "10001/13", {6, 46},
       [](const doc::AsRead& read, bool asNew, const QDate& datum) -> ResultOf<doc::AsRead> {
         ProductionLine l;
         l.broj = "10001/13";
         l.datum = datum;
         l.artikal = "G1";
         l.edm = "kom";
         l.kolicina = 1;
         l.grupa = 21;
         const ResultOf<Explosion> e = explodeBill(db(), "G1", 1, 1, l.issuing, datum);
         EXPECT_TRUE(e.isOk());
         ProductionRules rules{firma().DozvoliKorisnik, {}, kToday};
         const ResultOf<SavedProductionLine> s = saveProductionLine(db(), rules, l, e.value, asNew, read);
         return {s, s.value.read};
       },
       [] { return readProduction(db(), 3, 1, "10001/13"); },
       [](const QSqlDatabase& other) -> Result {
         return deleteProductionDocument(other, {firma().DozvoliKorisnik, {}, kToday}, 3, 6, "10001/13");
       },
       {3, 6, "10001/13"}, 1},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.what);
    ResultOf<doc::AsRead> read = w.save({}, true, kDay);
    ASSERT_TRUE(read.isOk()) << read.message().toStdString() << read.errorText().toStdString();
    ASSERT_TRUE(read.value.whole());
    read = w.save(read.value, false, kDay);
    ASSERT_TRUE(read.isOk()) << read.message().toStdString();
    const qint64 rows = rowsOf(w.broj, w.kinds);

    ASSERT_TRUE(w.reviewDelete(anotherStation()));
    expectChanged(w.save(read.value, false, kDay));
    EXPECT_EQ(rowsOf(w.broj, w.kinds), 0);
    ResultOf<doc::AsRead> again = w.read();
    ASSERT_TRUE(again.isOk());
    EXPECT_FALSE(again.value.stored());
    read = w.save(again.value, true, kDay);
    ASSERT_TRUE(read.isOk()) << read.message().toStdString();

    const materials::HeadChange change{w.partner, kNewDay, kNewDay, {}, " "};
    ASSERT_TRUE(changeDocument(anotherStation(), rights(), materials::kReceiptRights, w.changed, change, {}));
    expectChanged(w.save(read.value, false, kDay));
    EXPECT_EQ(rowsOf(w.broj, w.kinds), rows / 2);
    again = w.read();
    ASSERT_TRUE(again.value.whole());
    EXPECT_TRUE(w.save(again.value, false, kNewDay).isOk());
    EXPECT_EQ(rowsOf(w.broj, w.kinds), rows);
  }
}

// The requisition window's model: a requisition another station deletes
// from its review is refused its next line, nothing is written and the
// model reads it gone; a head changed elsewhere refuses the line and the
// model shows the new head.
TEST_F(ProductionStationsTest, ARequisitionDeletedOrReheadedMeanwhileTakesNoLine) {
  auto rules = std::make_shared<RequisitionRules>();
  rules->rights = rights();
  rules->today = kToday;
  doc::Document d(requisitionDocumentDef(rules));
  const QString broj = "10001/13";
  d.startNew(requisitionKey(1, broj));
  auto add = [&](double kol) {
    RequisitionLine l;
    l.broj = broj;
    l.datum = kDay;
    l.artikal = "S1";
    l.edm = "kg";
    l.kolicina = kol;
    l.cena = Money::fromDouble(5);
    d.addLine(materials::toDocLine(requisitionRows(l, int(d.proposedLineNumber())).first));
    const Result r = d.save(db());
    if (!r) d.revert();
    return r;
  };
  ASSERT_TRUE(add(1).isOk());
  ASSERT_TRUE(add(2).isOk());
  ASSERT_TRUE(materials::deleteReviewedDocument(anotherStation(), rights(), 2, kReceiptKind, broj, {}));
  expectChanged(add(3));
  EXPECT_EQ(materRows("matBrojDok = ?", {broj}), 0);
  EXPECT_EQ(d.lineCount(), 0);  // read again: gone
  EXPECT_FALSE(d.isStored());
  ASSERT_TRUE(add(1).isOk());  // the number begins a new requisition

  const materials::HeadChange change{kProductionStore, kNewDay, kNewDay, {}, " "};
  ASSERT_TRUE(changeDocument(anotherStation(), rights(), materials::kReceiptRights, {1, kIssueKind, broj}, change, {}));
  expectChanged(add(2));
  EXPECT_EQ(materRows("matBrojDok = ?", {broj}), 2);
  ASSERT_EQ(d.lineCount(), 1);
  EXPECT_EQ(value::dateFromDb(d.line(0).value("matDatum")), kNewDay);
}

// "trebuvaj" of a work order another station deleted, or whose head it
// changed, since the window read the order: refused with the message,
// nothing requisitioned; from the order read again it goes through.
TEST_F(ProductionStationsTest, AWorkOrderDeletedOrReheadedMeanwhileIsNotRequisitioned) {
  const QString broj = "10001/13";
  const std::vector<NeedRow> needs{{"S1", "Bra{no", "kg", 4, "4.0000", false}, {" ", " ", " ", 0, " ", true}};
  orderRow(broj, 1, "G1", 2);
  doc::Document order(workOrderDef(2013));
  ASSERT_TRUE(order.load(db(), workOrderKey(broj)));
  ASSERT_TRUE(deleteWorkOrder(anotherStation(), broj));
  expectChanged(trebuvaj(db(), rights(), broj, kDay, needs, doc::asReadOf(order)));
  EXPECT_EQ(materRows("matBrojDok = ?", {broj}), 0);

  orderRow(broj, 1, "G1", 2);
  orderRow(broj, 2, "G1", 1);
  ASSERT_TRUE(order.load(db(), workOrderKey(broj)));
  {
    doc::Document other(workOrderDef(2013));
    ASSERT_TRUE(other.load(anotherStation(), workOrderKey(broj)));
    const int first = other.findLine(1);
    ASSERT_GE(first, 0);
    other.setValue(first, "rabDatum", value::dateToDb(kNewDay));
    ASSERT_TRUE(other.save(anotherStation()));
  }
  expectChanged(trebuvaj(db(), rights(), broj, kDay, needs, doc::asReadOf(order)));
  EXPECT_EQ(materRows("matBrojDok = ?", {broj}), 0);
  ASSERT_TRUE(order.load(db(), workOrderKey(broj)));
  const ResultOf<TrebuvajOutcome> r = trebuvaj(db(), rights(), broj, kNewDay, needs, doc::asReadOf(order));
  EXPECT_TRUE(r.isOk()) << r.message().toStdString();
  EXPECT_EQ(materRows("matBrojDok = ?", {broj}), 2);
}

}  // namespace
