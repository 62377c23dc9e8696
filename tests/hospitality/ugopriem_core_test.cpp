// The writes of an outlet purchase at the core: each line and cost row
// needs its level of dozPriemProd and an open month, a posted purchase
// refuses them, and a cost kind saved twice changes its row.
#include <gtest/gtest.h>

#include "hospitality/core/purchase_costs.h"
#include "access/core/locks.h"
#include "hospitality/core/purchase_document.h"
#include "ugopriem_fixture.h"

using namespace dx;
using namespace dx::hospitality;

namespace ugopriem_test {

namespace {

PurchaseDocHead docHead(const QString& broj = "10001/13") {
  PurchaseDocHead h;
  h.head.magacin = 21;
  h.head.vidDok = 5;
  h.head.brojDok = broj;
  h.head.vidNalog = "UGO";
  h.head.datum = h.head.dospeva = h.orgDatum = QDate(2013, 3, 5);
  h.head.partner = 200;
  h.head.orgDokum = "F-77";
  return h;
}

PurchaseLineInput lineIn(double kol = 2, double cena = 90) {
  PurchaseLineInput in;
  in.artikal = "101";
  in.edm = "kg";
  in.grupa = 10;
  in.kolicina = kol;
  in.faktCena = Money::fromDouble(cena);
  in.ddv = Money::fromDouble(16.2);
  in.tarifa = 1;
  in.procent = 18;
  return in;
}

materials::CostRow costRow(int vid, double iznos) {
  materials::CostRow c;
  c.vidTrosok = vid;
  c.partner = 300;
  c.dokument = "T-1";
  c.datum = c.dospeva = QDate(2013, 3, 6);
  c.iznos = Money::fromDouble(iznos);
  c.danok = Money::fromDouble(iznos * 0.18);
  return c;
}

// One save of the document model: a line added (stavka), changed or deleted.
Result addLine(int stavka, const PurchaseDocHead& h = docHead()) {
  doc::Document d(purchaseDocumentDef(purchaseRules(firma().DozvoliKorisnik, "UGO", today())));
  if (Result r = d.load(bazaFirma(), materials::documentKey({21, 5, h.head.brojDok})); !r) return r;
  d.addLine(toPurchaseDocLine(purchaseRow(h, stavka, lineIn())));
  return d.save(bazaFirma());
}
Result changeOrDelete(bool remove) {
  doc::Document d(purchaseDocumentDef(purchaseRules(firma().DozvoliKorisnik, "UGO", today())));
  if (Result r = d.load(bazaFirma(), materials::documentKey({21, 5, "10001/13"})); !r) return r;
  if (remove)
    d.removeLine(0);
  else
    d.setValue(0, "matKolicina", 3.0);
  return d.save(bazaFirma());
}

}  // namespace

TEST_F(UgoPriemTest, LinesNeedTheirLevelAndAnOpenMonth) {
  setLevel(1);
  EXPECT_EQ(addLine(1).message(), kPurchaseRights.msgAdd);
  setLevel(2);
  ASSERT_TRUE(addLine(1).isOk());
  EXPECT_EQ(changeOrDelete(false).message(), kPurchaseRights.msgChange);
  setLevel(3);
  EXPECT_EQ(changeOrDelete(true).message(), kPurchaseRights.msgDelete);
  setLevel(4);
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  for (bool remove : {false, true}) EXPECT_EQ(changeOrDelete(remove).message(), access::kMsgPeriodLocked);
  EXPECT_EQ(addLine(2).message(), access::kMsgPeriodLocked);
  EXPECT_EQ(lines(), 1);
  EXPECT_EQ(scalar("SELECT matKolicina FROM dMater").toDouble(), 2);
}

TEST_F(UgoPriemTest, ACostKindSavedTwiceChangesItsRow) {
  const PurchaseHead h = docHead().head;
  ASSERT_TRUE(addLine(1).isOk());
  setLevel(1);
  EXPECT_EQ(savePurchaseCost(bazaFirma(), rights(), h, costRow(1, 100)).message(), kPurchaseRights.msgAdd);
  setLevel(2);
  ASSERT_TRUE(savePurchaseCost(bazaFirma(), rights(), h, costRow(1, 100)).isOk());
  // The same kind again rewrites its row, which needs the change level.
  EXPECT_EQ(savePurchaseCost(bazaFirma(), rights(), h, costRow(1, 70)).message(), kPurchaseRights.msgChange);
  setLevel(3);
  ASSERT_TRUE(savePurchaseCost(bazaFirma(), rights(), h, costRow(1, 70)).isOk());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dTrosoci").toInt(), 1);
  EXPECT_EQ(Money::fromDb(scalar("SELECT trsIznos FROM dTrosoci")), money(70));
  // An amount below 1 is refused with its message.
  const Result small = savePurchaseCost(bazaFirma(), rights(), h, costRow(2, 0.5));
  EXPECT_EQ(small.message(), "Molam vnesete IZNOS BEZ DDV");
  EXPECT_EQ(deletePurchaseCost(bazaFirma(), rights(), h, 1).message(), kPurchaseRights.msgDelete);
  setLevel(4);
  // A locked month and a posted purchase refuse every write of its costs.
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  EXPECT_EQ(savePurchaseCost(bazaFirma(), rights(), h, costRow(2, 10)).message(), access::kMsgPeriodLocked);
  EXPECT_EQ(deletePurchaseCost(bazaFirma(), rights(), h, 1).message(), access::kMsgPeriodLocked);
  sql("DELETE FROM dZabrana");
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto, nalDatum, nalDolzi, nalPobaruva) VALUES "
      "('UGO', 10001, 1, '31001', ?, 180, 0)",
      {value::dateToDb(QDate(2013, 3, 5))});
  EXPECT_EQ(savePurchaseCost(bazaFirma(), rights(), h, costRow(2, 10)).message(), postedMessage());
  EXPECT_EQ(deletePurchaseCost(bazaFirma(), rights(), h, 1).message(), postedMessage());
  EXPECT_EQ(spreadPurchaseCosts(bazaFirma(), rights(), h).message(), postedMessage());
  EXPECT_EQ(addLine(2).message(), postedMessage());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dTrosoci").toInt(), 1);
  // Another outlet of the same last digit keeps its own journal: store 31's
  // 10001/13 is journal 310001, not posted.
  EXPECT_FALSE(isPurchasePosted(bazaFirma(), [&] {
                 PurchaseHead o = h;
                 o.magacin = 31;
                 return o;
               }()).value);
}

}  // namespace ugopriem_test
