// A shop receipt at retail prices posted where a double no longer holds
// every ten-thousandth of its amounts (past 2^53): the VAT the retail value
// holds and the price difference are each exact and rounded once, so their
// whole denars are those of the exact amounts.
#include <gtest/gtest.h>

#include "posting_fixture.h"

namespace {

using posting_test::PostingTest;

TEST_F(PostingTest, ShopReceiptAmountsPastTwoToTheFiftyThirdAreExact) {
  ctx.profil = "ProfilOsnoven";
  ctx.vidDok = 21;
  ctx.magacin = 1;
  ctx.VidNalog = "F";
  posting_test::Row r;
  r.vid = 21;
  r.kol = 3;
  r.grupa = 12;
  r.fakt = 1;
  r.prod = 1;
  put(r);
  // 73,880,675,646,879.6838 denars with VAT, bought at 7,634,327,412,300.6776.
  sql("UPDATE dMater SET matProdazna = ?, matFaktCena = ?",
      {qlonglong(738'806'756'468'796'838), qlonglong(76'343'274'123'006'776)});
  const dx::ResultOf<dx::posting::RunOutcome> out = post({"00001/13"});
  ASSERT_TRUE(out.isOk()) << out.message().toStdString() << out.errorText().toStdString();
  const QStringList lines = journal("PLT", 1);
  // 3 x 738,806,756,468,796,838 x 18 / 118 ten-thousandths is
  // 338,098,007,197,584,994 once rounded: 33,809,800,719,758 denars (in
  // doubles ..759); the margin 3 x (x x 100 / 118 - cost) is
  // 1,649,292,439,839,785: 164,929,243,983,979 denars (in doubles ..978).
  EXPECT_TRUE(lines.contains("66401 C33809800719758 p1 u0 ORG-7 /31 DDV od nabavka")) << lines.join("\n").toStdString();
  EXPECT_TRUE(lines.contains("66900 C164929243983979 p1 u0 ORG-7 /31 Ralika vo cena")) << lines.join("\n").toStdString();
  EXPECT_TRUE(lines.contains("66300 D221642026940639 p1 u0 ORG-7 /31 Surovini vo sklad")) << lines.join("\n").toStdString();
}

}  // namespace
