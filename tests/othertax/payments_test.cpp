// The save of a payment: one row with the amounts of its calculation, the
// duplicate (description, taxpayer, date) refused at the save as well, the
// rights, and a date that completes to none.
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "common/core/clock.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "othertax/core/payments.h"
#include "othertax/core/taxpayers.h"
#include "testenv.h"

using namespace dx::othertax;
using dx::Money;

namespace {

class PaymentsTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2024, "proba"));
    rights.open = rights.hasRow = true;
    rights.levels[dx::rightsFieldIndex(kRightsField)] = 2;
  }
  static qint64 count() { return dx::scalar(dx::bazaFirma(), "SELECT COUNT(*) FROM pdIsplata").toLongLong(); }
  dx::RightsRow rights;
};

Payment contract() {
  const auto r = calculateTax({AmountAs::Net, Money::fromDenars(9250), Money(), 25, 10});
  Payment p{"DOGOVOR", "7", QDate(2024, 3, 15), 9, "12/2024", "Avtorski honorar", {}};
  p.amounts = storedAmounts(*r, r->exemption, ExemptionAs::Deduction);
  return p;
}

}  // namespace

TEST_F(PaymentsTest, SavesOneRowAndRefusesTheSameDescriptionTaxpayerAndDate) {
  const Payment p = contract();
  ASSERT_TRUE(savePayment(dx::bazaFirma(), rights, p).isOk());
  QSqlQuery q = dx::exec(dx::bazaFirma(),
                         "SELECT pdVid, pdDokument, pdOpis, pdNeto, pdPers15, pdPers18, pdPers24, pdOslobod "
                         "FROM pdIsplata WHERE pdZaSto = 'DOGOVOR' AND pdObvrznik = '7'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 9);
  EXPECT_EQ(q.value(1).toString(), "12/2024");
  EXPECT_EQ(q.value(2).toString(), "Avtorski honorar");
  EXPECT_EQ(Money::fromDb(q.value(3)), Money::fromDenars(9250));
  EXPECT_EQ(Money::fromDb(q.value(4)), Money::fromDenars(750));
  EXPECT_EQ(Money::fromDb(q.value(5)), Money());
  EXPECT_EQ(Money::fromDb(q.value(6)), Money::fromDenars(2500));
  EXPECT_EQ(Money::fromDb(q.value(7)), Money());

  const auto exists = paymentExists(dx::bazaFirma(), "DOGOVOR", "7", QDate(2024, 3, 15));
  ASSERT_TRUE(exists.isOk());
  EXPECT_TRUE(exists.value);
  // A second press adds nothing.
  const dx::Result again = savePayment(dx::bazaFirma(), rights, p);
  ASSERT_TRUE(again.isRefused());
  EXPECT_EQ(again.message(), kDuplicateMessage);
  EXPECT_EQ(again.title(), kDuplicateTitle);
  EXPECT_EQ(again.focus(), "txtVidIsplata");
  EXPECT_EQ(count(), 1);
  // Another date, taxpayer or description is another payment.
  for (auto change : {+[](Payment& x) { x.datum = x.datum.addDays(1); }, +[](Payment& x) { x.obvrznik = "70"; },
                      +[](Payment& x) { x.zaSto = "DOGOVOR2"; }}) {
    Payment other = p;
    change(other);
    EXPECT_TRUE(savePayment(dx::bazaFirma(), rights, other).isOk());
  }
  EXPECT_EQ(count(), 4);
}

TEST_F(PaymentsTest, RefusesWithoutRightsAndWithoutADate) {
  rights.levels[dx::rightsFieldIndex(kRightsField)] = 1;
  EXPECT_EQ(savePayment(dx::bazaFirma(), rights, contract()).code(), int(PaymentRefusal::Rights));
  rights.levels[dx::rightsFieldIndex(kRightsField)] = 2;
  Payment p = contract();
  p.datum = QDate();
  const dx::Result r = savePayment(dx::bazaFirma(), rights, p);
  EXPECT_EQ(r.code(), int(PaymentRefusal::Date));
  EXPECT_EQ(r.message(), kDateMessage);
  EXPECT_EQ(count(), 0);
}

TEST_F(PaymentsTest, DateCompletesFromTheWorkMonth) {
  dx::setTodayForTests(QDate(2024, 5, 20));
  dx::firma().AktivnaGodina = 2024;
  dx::firma().RabotenDatum = QDate(2024, 5, 20);
  EXPECT_EQ(completedPaymentDate("__-__-____"), QDate(2024, 5, 20));
  EXPECT_EQ(completedPaymentDate("3_-__-____"), QDate(2024, 5, 3));
  EXPECT_EQ(completedPaymentDate("31-02-2024"), QDate());
  dx::setTodayForTests(QDate());
}
