// The saved payment orders: what a save keeps of each form, the delete of
// the first order of a name and kind, the rights, and the lists the window
// reads when it opens.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "payments/core/saved_orders.h"
#include "testenv.h"

namespace saved_orders_test {

using namespace dx;
using namespace dx::payments;

class SavedOrdersTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2024, "firma"));
    rights.open = rights.hasRow = true;
    rights.levels.fill(4);
    const ResultOf<OrderLists> l = readOrderLists(bazaFirma());
    ASSERT_TRUE(l.isOk());
    lists = l.value;
  }
  RightsRow rights;
  OrderLists lists;
  QStringList stored(const QString& columns) {
    return dxtest::rows(bazaFirma(), QString("SELECT %1 FROM Virmani ORDER BY virId").arg(columns));
  }
};

TEST_F(SavedOrdersTest, EachFormKeepsItsOwnBoxes) {
  Boxes b = clearedBoxes(QDate(2024, 3, 15));
  b["txtPP30Povik2"] = "";
  b["lblPP30Primac2"] = "";
  b["lblPP30Primac1"] = "Makedonski Telekom";
  b["txtPP30Iznos"] = "1500.50";
  b["txtPP50Budzet1"] = "6300100019";
  b["lblPP50DanBroj"] = "4030990123456";
  ASSERT_TRUE(saveOrder(bazaFirma(), rights, "Telekom", OrderForm::PP30, b, lists).value);
  ASSERT_TRUE(saveOrder(bazaFirma(), rights, "Danok", OrderForm::PP50, b, lists).value);
  ASSERT_TRUE(saveOrder(bazaFirma(), rights, "Gotovina", OrderForm::PP10, b, lists).value);
  // PP30 keeps an empty second reference and receiver's address as a blank.
  EXPECT_EQ(b["lblPP30Primac2"], " ");
  EXPECT_EQ(stored("virOpis, virVid, virPovik1, virPovik2, virPrimacOpis, virPrimacAdresa, virIznos, virSifra, "
                   "virBudzet1, virIzdavacDanBroj, virDatum"),
            (QStringList{"Telekom|PP30| | |Makedonski Telekom| |1500.50|220|||15-03-2024",
                         "Danok|PP50| ||||0||6300100019|4030990123456|15-03-2024",
                         "Gotovina|PP10|||||0|0|||15-03-2024"}));
  // The bank codes and the code's description are not kept; a row loads
  // back into the boxes it was saved from.
  QSqlQuery q(bazaFirma());
  ASSERT_TRUE(q.exec("SELECT * FROM Virmani WHERE virVid = 'PP30'") && q.next());
  QHash<QString, QString> row;
  for (const QString& c : virmaniColumns()) row[c] = q.value(c).toString();
  const Boxes loaded = loadedBoxes(OrderForm::PP30, row);
  EXPECT_EQ(loaded["txtOpisVirman"], "Telekom");
  EXPECT_EQ(loaded["lblPP30Primac1"], "Makedonski Telekom");
  EXPECT_EQ(loaded["txtPP30Datum"], "15-03-2024");
  EXPECT_FALSE(loaded.contains("txtPP30Banka2"));
  EXPECT_FALSE(loaded.contains("lblPP30ImeSifra"));
}

TEST_F(SavedOrdersTest, TheDeleteTakesTheFirstOrderOfTheNameAndKind) {
  Boxes b = clearedBoxes(QDate(2024, 3, 15));
  const QString name = "Kirija za O'Neil";
  b["txtPP30Iznos"] = "1";
  ASSERT_TRUE(saveOrder(bazaFirma(), rights, name, OrderForm::PP30, b, lists).value);
  b["txtPP30Iznos"] = "2";
  ASSERT_TRUE(saveOrder(bazaFirma(), rights, name, OrderForm::PP30, b, lists).value);
  ASSERT_TRUE(saveOrder(bazaFirma(), rights, name, OrderForm::PP10, b, lists).value);
  // Nothing is saved without a name.
  EXPECT_FALSE(saveOrder(bazaFirma(), rights, "", OrderForm::PP30, b, lists).value);
  EXPECT_FALSE(saveOrder(bazaFirma(), rights, " ", OrderForm::PP30, b, lists).value);

  ResultOf<bool> d = deleteOrder(bazaFirma(), rights, name, OrderForm::PP30, lists);
  ASSERT_TRUE(d.isOk());
  EXPECT_TRUE(d.value);
  EXPECT_EQ(stored("virVid, virIznos"), (QStringList{"PP30|2", "PP10|0"}));
  d = deleteOrder(bazaFirma(), rights, name, OrderForm::PP40, lists);
  EXPECT_TRUE(d.isOk());
  EXPECT_FALSE(d.value);
  EXPECT_EQ(stored("virVid").size(), 2);
}

TEST_F(SavedOrdersTest, SavingNeedsLevelTwoAndDeletingFour) {
  Boxes b = clearedBoxes(QDate(2024, 3, 15));
  ASSERT_TRUE(saveOrder(bazaFirma(), rights, "Prva", OrderForm::PP30, b, lists).value);
  rights.levels.fill(1);
  const ResultOf<bool> s = saveOrder(bazaFirma(), rights, "Vtora", OrderForm::PP30, b, lists);
  EXPECT_TRUE(s.isRefused());
  EXPECT_EQ(s.message(), kMsgNoRightsSave);
  rights.levels.fill(3);
  EXPECT_TRUE(saveOrder(bazaFirma(), rights, "Vtora", OrderForm::PP30, b, lists).value);
  const ResultOf<bool> d = deleteOrder(bazaFirma(), rights, "Prva", OrderForm::PP30, lists);
  EXPECT_TRUE(d.isRefused());
  EXPECT_EQ(d.message(), kMsgNoRightsDelete);
  EXPECT_EQ(stored("virOpis"), (QStringList{"Prva", "Vtora"}));
}

TEST_F(SavedOrdersTest, TheListsReadAtOpening) {
  QSqlQuery q(bazaFirma());
  ASSERT_TRUE(q.exec("INSERT INTO dBanka (banKluc, banIme) VALUES (5, 'Komercijalna')"));
  ASSERT_TRUE(q.exec("INSERT INTO dDobkup (dobKluc, dobIme1, dobAdresa, dobZiro, dobBanka, dobDanBroj) "
                     "VALUES (77, 'Telekom', 'Orce Nikolov', '300-000000211-91', 5, '4030')"));
  ASSERT_TRUE(q.exec("INSERT INTO dVirmanSifri (virSifra, virSifraOpis) VALUES (220, 'Plakanje')"));
  ASSERT_TRUE(q.exec("INSERT INTO dVirmanBudzet (virBudzet, virBudzetOpis) VALUES ('6300', 'Opstina')"));
  const ResultOf<OrderLists> l = readOrderLists(bazaFirma());
  ASSERT_TRUE(l.isOk());
  EXPECT_EQ(l.value.banks.value(5), "Komercijalna");
  ASSERT_NE(l.value.partner(77), nullptr);
  EXPECT_EQ(l.value.partner(77)->ziro, "300-000000211-91");
  EXPECT_EQ(l.value.partner(77)->banka, 5);
  EXPECT_EQ(l.value.partner(76), nullptr);
  EXPECT_EQ(l.value.sifri.value(220), "Plakanje");
  EXPECT_EQ(l.value.budzet, 1);
  // Each opening reads the partners as they stand: a change or a delete
  // since the last reading is seen, the same reading again gives the same.
  ASSERT_TRUE(q.exec("UPDATE dDobkup SET dobZiro = '300-000000999-11' WHERE dobKluc = 77"));
  const ResultOf<OrderLists> changed = readOrderLists(bazaFirma());
  ASSERT_TRUE(changed.isOk() && changed.value.partner(77));
  EXPECT_EQ(changed.value.partner(77)->ziro, "300-000000999-11");
  EXPECT_EQ(readOrderLists(bazaFirma()).value.partner(77)->ziro, "300-000000999-11");
  ASSERT_TRUE(q.exec("DELETE FROM dDobkup WHERE dobKluc = 77"));
  EXPECT_EQ(readOrderLists(bazaFirma()).value.partner(77), nullptr);
  EXPECT_NE(changed.value.partner(77), nullptr);  // a window's copy stays as it read it
  EXPECT_EQ(codeOf(" 077 "), 77);
  EXPECT_FALSE(codeOf("7 7").has_value());
  EXPECT_FALSE(codeOf("").has_value());
}

}  // namespace saved_orders_test
