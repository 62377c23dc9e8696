// The taxpayer register's rules: the next key by numeric value while the
// keys order as text, the defaults a save fills, the EMBG warning naming the
// first taxpayer in the register's order, and a taxpayer with payments kept.
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "othertax/core/taxpayers.h"
#include "testenv.h"

using namespace dx::othertax;

namespace {

class TaxpayersTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2024, "proba"));
  }
  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  }
  static void addTaxpayer(const QString& key, const QString& embg, const QString& ime = "Ime",
                          const QString& prezime = "Prezime") {
    sql("INSERT INTO PDobvrznik (pdObvKluc, PDobvIme, PDobvPrezime, PDobvEMBG) VALUES (?, ?, ?, ?)",
        {key, ime, prezime, embg});
  }
};

}  // namespace

TEST_F(TaxpayersTest, NextKeyIsTheLargestNumberPlusOneWhileKeysOrderAsText) {
  auto first = nextTaxpayerKey(dx::bazaFirma());
  ASSERT_TRUE(first.isOk());
  EXPECT_EQ(first.value, 1);
  for (const char* k : {"2", "9", "10"}) addTaxpayer(k, "");
  auto next = nextTaxpayerKey(dx::bazaFirma());
  ASSERT_TRUE(next.isOk());
  EXPECT_EQ(next.value, 11);
  QStringList order;
  QSqlQuery q = dx::exec(dx::bazaFirma(), "SELECT pdObvKluc FROM PDobvrznik ORDER BY pdObvKluc");
  while (q.next()) order << q.value(0).toString();
  EXPECT_EQ(order, (QStringList{"10", "2", "9"}));
  // A key that is no number counts as 0; one that begins with digits by them.
  EXPECT_EQ(nextKeyOf({"abc", "7x", "3"}), 8);
  EXPECT_EQ(nextKeyOf({}), 1);
}

TEST_F(TaxpayersTest, SaveFillsEmptyBoxesAndKeepsBlanks) {
  QVariantMap empty{{"pdObvKluc", "12"}, {"PDobvIme", ""},      {"PDobvPrezime", ""}, {"PDobvEMBG", ""},
                    {"pdobvBanka", ""},  {"pdObvOpstina", "0"}, {"pdobvAdresa", ""},  {"pdobvPtt", ""},
                    {"pdobvMesto", ""},  {"pdObvTelefon", ""},  {"pdObvOpis", ""},    {"pdObvDelEdinica", ""}};
  applySaveDefaults(empty);
  EXPECT_EQ(empty["PDobvIme"].toString(), " ??? ");
  EXPECT_EQ(empty["PDobvPrezime"].toString(), " ??? ");
  EXPECT_EQ(empty["PDobvEMBG"].toString(), "12");
  EXPECT_EQ(empty["pdobvBanka"].toString(), "5");
  EXPECT_EQ(empty["pdObvOpstina"].toString(), "182");
  EXPECT_EQ(empty["pdobvAdresa"].toString(), " ");
  EXPECT_EQ(empty["pdobvPtt"].toString(), "1000");
  EXPECT_EQ(empty["pdobvMesto"].toString(), "Skopje");
  EXPECT_EQ(empty["pdObvTelefon"].toString(), " ");
  EXPECT_EQ(empty["pdObvOpis"].toString(), "PLATA");
  EXPECT_EQ(empty["pdObvDelEdinica"].toString(), "1");

  QVariantMap typed{{"pdObvKluc", "3"},    {"PDobvIme", "ANA"},      {"PDobvPrezime", "PETROVA"},
                    {"PDobvEMBG", " "},    {"pdobvBanka", "300"},    {"pdObvOpstina", "7"},
                    {"pdobvMesto", "Bitola"}, {"pdobvPtt", "7000"},  {"pdObvOpis", " "},
                    {"pdObvDelEdinica", "0"}};
  const QVariantMap before = typed;
  applySaveDefaults(typed);
  for (auto it = before.begin(); it != before.end(); ++it) EXPECT_EQ(typed[it.key()], it.value()) << it.key().toStdString();
}

TEST_F(TaxpayersTest, EmbgWarningNamesTheFirstInRegisterOrder) {
  addTaxpayer("7", "0101990450001", "MARKO", "MARKOVSKI");
  addTaxpayer("10", "0101990450001", "PETAR", "PETROV");
  addTaxpayer("3", " ", "ANA", "ANOVA");
  auto w = embgWarning(dx::bazaFirma(), "0101990450001");
  ASSERT_TRUE(w.isOk());
  ASSERT_TRUE(w.value.has_value());
  EXPECT_EQ(*w.value, "Toj EMBG e VEKE VNESEN na SIFRA: 10 PETAR PETROV");
  auto blank = embgWarning(dx::bazaFirma(), " ");
  ASSERT_TRUE(blank.value.has_value());
  EXPECT_EQ(*blank.value, "Toj EMBG e VEKE VNESEN na SIFRA: 3 ANA ANOVA");
  auto none = embgWarning(dx::bazaFirma(), "1111111111111");
  ASSERT_TRUE(none.isOk());
  EXPECT_FALSE(none.value.has_value());
}

TEST_F(TaxpayersTest, ATaxpayerWithPaymentsIsKept) {
  addTaxpayer("4", "1");
  addTaxpayer("40", "2");
  sql("INSERT INTO pdIsplata (pdZaSto, pdObvrznik, pdDatum, pdVid, pdNeto) VALUES (?, ?, ?, ?, ?)",
      {"DOGOVOR", "4", dx::value::dateToDb(QDate(2024, 3, 1)), 8, 90000000});
  auto used = taxpayerInUse(dx::bazaFirma(), "4");
  ASSERT_TRUE(used.isOk());
  ASSERT_TRUE(used.value.has_value());
  EXPECT_EQ(*used.value, "Danocniot obvrznik 4 ne moze da se izbrise: ima 1 isplati.");
  auto free = taxpayerInUse(dx::bazaFirma(), "40");
  ASSERT_TRUE(free.isOk());
  EXPECT_FALSE(free.value.has_value());
}
