// The report-parameter row a print writes for each form, and the boxes
// whose text cannot be written.
#include <gtest/gtest.h>

#include "common/core/money.h"
#include "payments/core/order_form.h"
#include "testenv.h"

namespace order_print_test {

using namespace dx;
using namespace dx::payments;

// Every box of the four tabs holds a text of its own: its name, or a
// number where the row wants one.
Boxes filled() {
  Boxes b = clearedBoxes(QDate(2024, 3, 15));
  for (auto it = b.begin(); it != b.end(); ++it) it.value() = it.key();
  for (const char* d : {"txtPP10Datum", "txtPP30Datum", "txtPP40Datum", "txtPP50Datum"}) b[d] = "15-03-2024";
  b["txtPP10Uplatuvac"] = "7";
  b["txtPP10Sifra"] = "101";
  b["txtPP10Iznos"] = "1500.5";
  b["txtPP30Nalogodavac"] = "1";
  b["txtPP30Sifra"] = "220";
  b["txtPP30Iznos"] = "12000";
  b["txtPP40Nalogodavac"] = "2";
  b["txtPP40Sifra"] = "301";
  b["txtPP40Iznos"] = "300";
  b["txtPP50Nalogodavac"] = "3";
  b["txtPP50Uplat1"] = "840";
  b["txtPP50Uplat2"] = "014";
  b["txtPP50Uplat3"] = "03113";
  b["txtPP50Prihod1"] = "722315";
  b["txtPP50Budzet1"] = "6300100019";
  b["txtPP50Budzet2"] = "630";
  b["txtPP50Budzet3"] = "19";
  b["txtPP50Iznos"] = "250.75";
  return b;
}

QString shown(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return "-";
  if (v.canConvert<Money>() && v.userType() == qMetaTypeId<Money>()) return "M" + QString::number(v.value<Money>().raw() / 100);
  if (v.userType() == QMetaType::QDate) return v.toDate().toString("yyyy-MM-dd");
  return v.toString();
}

QMap<QString, QString> rowOf(const report::Params& p) {
  QMap<QString, QString> m;
  for (const report::Param& x : p) m[x.column] = shown(x.value);
  return m;
}

// A form writes the columns it names and no other: the rest of the row
// keeps what the last print wrote (a PP40 leaves Tekst7 alone).  Each
// writes the place typed, which its form prints beside the date.
TEST(OrderPrintTest, EachFormWritesItsColumnsAndLeavesTheRest) {
  struct Case {
    OrderForm form;
    QMap<QString, QString> row;  // "M" amounts in hundredths
  };
  const Case cases[] = {
      {OrderForm::PP10,
       {{"Datum1", "2024-03-15"}, {"Broj1", "7"}, {"Broj2", "101"}, {"Iznos1", "M150050"}, {"Tekst1", "txtPP10Povik1"},
        {"Tekst2", "txtPP10Cel1"}, {"Tekst3", "txtPP10Cel2"}, {"Tekst4", "lblPP10Primac1"},
        {"Tekst5", "lblPP10Primac2"}, {"Tekst6", "lblPP10Banka2"}, {"Tekst7", "lblPP10Smetka2"}, {"Tekst10", "txtPP10Mesto"}}},
      // PP30 prints the receiver's reference, not the payer's.
      {OrderForm::PP30,
       {{"Datum1", "2024-03-15"}, {"Broj1", "1"}, {"Broj2", "220"}, {"Iznos1", "M1200000"}, {"Tekst1", "txtPP30Povik2"},
        {"Tekst2", "txtPP30Cel1"}, {"Tekst3", "txtPP30Cel2"}, {"Tekst4", "lblPP30Primac1"},
        {"Tekst5", "lblPP30Primac2"}, {"Tekst6", "lblPP30Banka2"}, {"Tekst7", "lblPP30Smetka2"}, {"Tekst10", "txtPP30Mesto"}}},
      {OrderForm::PP40,
       {{"Datum1", "2024-03-15"}, {"Broj1", "2"}, {"Broj2", "301"}, {"Iznos1", "M30000"}, {"Tekst1", "txtPP40Povik1"},
        {"Tekst2", "txtPP40Cel1"}, {"Tekst3", "txtPP40Cel2"}, {"Tekst4", "lblPP40Primac1"},
        {"Tekst5", "lblPP40Primac2"}, {"Tekst6", "lblPP40LicnaKarta"}, {"Tekst10", "txtPP40Mesto"}}},
      // The budget account's first and third parts go into amount columns.
      {OrderForm::PP50,
       {{"Datum1", "2024-03-15"}, {"Broj1", "3"}, {"Broj2", "840"}, {"Broj3", "14"}, {"Broj4", "3113"},
        {"Broj5", "722315"}, {"Broj7", "630"}, {"Iznos1", "M25075"}, {"Iznos2", "M1900"}, {"Iznos6", "M630010001900"},
        {"Tekst1", "txtPP50Povik1"}, {"Tekst2", "txtPP50Cel1"}, {"Tekst3", "txtPP50Cel2"},
        {"Tekst4", "lblPP50Primac1"}, {"Tekst5", "lblPP50Primac2"}, {"Tekst6", "lblPP50Banka2"},
        {"Tekst7", "lblPP50Smetka2"}, {"Tekst10", "txtPP50Mesto"}}},
  };
  const Boxes b = filled();
  for (const Case& c : cases) {
    SCOPED_TRACE(kindText(c.form).toStdString());
    const ResultOf<report::Params> p = naslovParams(c.form, b);
    ASSERT_TRUE(p.isOk()) << p.message().toStdString();
    EXPECT_EQ(rowOf(p.value), c.row);
  }
}

TEST(OrderPrintTest, EmptyPublicRevenuePartsPrintAsZero) {
  Boxes b = filled();
  for (const char* box : {"txtPP50Uplat1", "txtPP50Uplat2", "txtPP50Uplat3", "txtPP50Budzet1", "txtPP50Budzet2",
                          "txtPP50Budzet3", "txtPP50Prihod1"})
    b[box] = " ";
  b["txtPP50Prihod2"] = "";
  fillEmptyPP50Parts(b);
  EXPECT_EQ(b["txtPP50Budzet2"], "0");
  EXPECT_EQ(b["txtPP50Prihod2"], "0");
  b["txtPP50Prihod2"] = " ";
  fillEmptyPP50Parts(b);
  EXPECT_EQ(b["txtPP50Prihod2"], " ");  // a single blank stays
  const ResultOf<report::Params> p = naslovParams(OrderForm::PP50, b);
  ASSERT_TRUE(p.isOk());
  const QMap<QString, QString> row = rowOf(p.value);
  for (const char* col : {"Broj2", "Broj3", "Broj4", "Broj5", "Broj7"}) EXPECT_EQ(row[col], "0") << col;
  EXPECT_EQ(row["Iznos2"], "M0");
  EXPECT_EQ(row["Iznos6"], "M0");
}

TEST(OrderPrintTest, ABoxThatCannotBeWrittenRefusesThePrintNamingIt) {
  struct Case {
    OrderForm form;
    const char* box;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {OrderForm::PP10, "txtPP10Iznos", "12a", "Poleto \"iznos:\" mora da bide iznos: 12a"},
      {OrderForm::PP10, "txtPP10Uplatuvac", "", "Poleto \"uplatuva~\" mora da bide broj: "},
      {OrderForm::PP30, "txtPP30Nalogodavac", "1 2", "Poleto \"nalogodava~\" mora da bide broj: 1 2"},
      {OrderForm::PP40, "txtPP40Sifra", " ", "Poleto \"{ifra:\" mora da bide broj:  "},
      {OrderForm::PP50, "txtPP50Budzet1", "63001X", "Poleto \"smetka na buxetski korisnik-edinka korisnik\" mora "
                                                    "da bide broj: 63001X"},
      {OrderForm::PP50, "txtPP50Uplat2", "-14", "Poleto \"uplatna smetka:\" mora da bide broj: -14"},
      {OrderForm::PP30, "txtPP30Datum", "31-02-2024", "Pogresen datum: 31-02-2024"},
      {OrderForm::PP40, "txtPP40Datum", "", "Pogresen datum: "},
  };
  for (const Case& c : cases) {
    Boxes b = filled();
    b[c.box] = c.text;
    const ResultOf<report::Params> p = naslovParams(c.form, b);
    ASSERT_TRUE(p.isRefused()) << c.box;
    EXPECT_EQ(p.message(), c.message);
    EXPECT_EQ(p.focus(), c.box);
  }
}

}  // namespace order_print_test
