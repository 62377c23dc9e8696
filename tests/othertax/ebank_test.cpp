// The e-banking file of the orders: golden files of the net and tax orders
// (amount halves, references, several municipalities, the "210" flag), each
// field at its place, the file's name, its refusals, and the file written
// from the last search.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "common/core/file_out.h"
#include "othertax/core/ebank.h"
#include "review_fixture.h"

using dx::Money;
using namespace dx::othertax;

namespace {

QString goldenPath(const QString& name) {
  return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/golden/") + name;
}

// The bytes against the kept file; DX_WRITE_GOLDEN=1 writes it anew (to be
// read against the layout before it is committed).
void expectGolden(const QString& name, const QByteArray& bytes) {
  const QString path = goldenPath(name);
  if (qEnvironmentVariableIsSet("DX_WRITE_GOLDEN")) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << path.toStdString();
    out.write(bytes);
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  EXPECT_EQ(f.readAll(), bytes) << name.toStdString();
}

QList<QByteArray> linesOf(const QByteArray& bytes) {
  QList<QByteArray> out = bytes.split('\n');
  EXPECT_TRUE(out.back().isEmpty());
  out.pop_back();
  for (QByteArray& l : out) {
    EXPECT_TRUE(l.endsWith('\r'));
    l.chop(1);
    EXPECT_EQ(l.size(), kEbankLine);
  }
  return out;
}

// A field by its position from 1.
QByteArray field(const QByteArray& line, int pos, int width) { return line.mid(pos - 1, width); }

EbankPayment ebankRow(const char* key, double neto, double tax, int opstina, const char* account) {
  EbankPayment p;
  p.obvrznik = key;
  p.datum = QDate(2013, 5, 10);
  p.zaSto = "DD";
  p.neto = Money::fromDouble(neto);
  p.pers15 = Money::fromDouble(tax);
  p.taxpayerFound = true;
  p.ime = " Ana ";
  p.prezime = QString("Petrova") + key;
  p.embg = "1234567890123";
  p.tekovna = account;
  p.opstina = opstina;
  return p;
}

EbankInput ebankInput() {
  EbankInput in;
  in.payerAccount = " 300000000099999 ";
  in.opisName = "Dogovor za delo ";
  in.periodEnd = QDate(2013, 5, 31);
  in.orderDate = QDate(2013, 5, 20);
  in.uplatna = "84012312345";
  in.prihodna = "714112";
  // Municipality 5 with tax 100, 0 and 50, then 185 with 30.
  in.rows = {ebankRow("1", 12000, 100, 5, "210000000012345"), ebankRow("2", 1000.50, 0, 5, "300000000054321"),
             ebankRow("3", 1000.49, 50, 5, "21000000001"), ebankRow("4", 1000.51, 30, 185, "300000000077777")};
  return in;
}

TEST(OtherTaxEbank, NetAndTaxOrders) {
  dx::ResultOf<QByteArray> f = ebankFile(ebankInput());
  ASSERT_TRUE(f.isOk()) << f.message().toStdString();
  expectGolden("ebank-net-and-tax.txt", f.value);
  const QList<QByteArray> l = linesOf(f.value);
  ASSERT_EQ(l.size(), 6);
  const QByteArray& first = l[0];
  EXPECT_EQ(field(first, 1, 2), "11");
  EXPECT_EQ(field(first, 3, 18), "   300000000099999");
  // Four orders counted; the rows' tax 180 (not the running sums of 380).
  EXPECT_EQ(field(first, 21, 24), QByteArray(11, ' ') + "0513-4-180-00");
  EXPECT_EQ(field(first, 45, 70).trimmed(), "Isplata na Dogovor za delo za: 5/2013");
  EXPECT_EQ(field(first, 115, 6), "   197");
  EXPECT_EQ(field(first, 121, 19), QByteArray(12, ' ') + "1200000");
  EXPECT_EQ(field(first, 140, 18), "   210000000012345");
  EXPECT_EQ(field(first, 158, 70), QByteArray(58, ' ') + "Ana Petrova1");
  EXPECT_EQ(field(first, 228, 24), QByteArray(18, ' ') + "5/2013");
  EXPECT_EQ(field(first, 252, 2), "30");
  EXPECT_EQ(field(first, 254, 13), "1234567890123");
  EXPECT_EQ(field(first, 267, 10), "2013.05.20");
  // The flag: "210" at the head of the 18 places alone gives 0.
  EXPECT_EQ(field(l[0], 277, 1), "2");  // three blanks in front
  EXPECT_EQ(field(l[1], 277, 1), "2");
  // Halves: 1,000.50 stays, 1,000.49 and 1,000.51 go to whole denars.
  EXPECT_EQ(field(l[1], 121, 19).trimmed(), "100050");
  EXPECT_EQ(field(l[2], 121, 19).trimmed(), "100000");
  EXPECT_EQ(field(l[3], 121, 19).trimmed(), "100100");
  // Tax orders by municipality: 5 (150), then 185 (30).
  const QByteArray& t5 = l[4];
  EXPECT_EQ(field(t5, 21, 24).trimmed(), "0513-3-14001-00");
  EXPECT_EQ(field(t5, 45, 70).trimmed(), "Pers.Danok od Dogovor za delo za: 5/2013");
  EXPECT_EQ(field(t5, 115, 6), "000000");
  EXPECT_EQ(field(t5, 121, 19).trimmed(), "15000");
  EXPECT_EQ(field(t5, 140, 18), "   100000000063095");
  EXPECT_EQ(field(t5, 158, 70).trimmed(), "Trezorska Smetka");
  EXPECT_EQ(field(t5, 228, 24), "     8405  12345714112" "00");
  EXPECT_EQ(field(t5, 252, 2), "50");
  EXPECT_EQ(field(t5, 254, 13), QByteArray(13, ' '));
  EXPECT_EQ(field(t5, 277, 1), "2");
  EXPECT_EQ(field(l[5], 121, 19).trimmed(), "3000");
  EXPECT_EQ(field(l[5], 228, 24).trimmed(), "840185123457141120" "0");
}

TEST(OtherTaxEbank, ChoicesFlagAndRefusals) {
  EbankInput in = ebankInput();
  in.rows[0].tekovna = "210000000000012345";  // 18 digits: the bank's code leads
  in.tax = false;
  dx::ResultOf<QByteArray> net = ebankFile(in);
  ASSERT_TRUE(net.isOk());
  const QList<QByteArray> l = linesOf(net.value);
  ASSERT_EQ(l.size(), 4);
  EXPECT_EQ(field(l[0], 277, 1), "0");
  in.net = false;
  in.tax = true;
  expectGolden("ebank-tax-only.txt", ebankFile(in).value);
  in.tax = false;
  EXPECT_TRUE(ebankFile(in).value.isEmpty());
  // A net of 0 gives no order but counts in the tax.
  in = ebankInput();
  in.rows[1].neto = Money();
  EXPECT_EQ(linesOf(ebankFile(in).value).size(), 5);

  struct Case {
    const char* name;
    void (*change)(EbankInput&);
    const char* message;
  } cases[] = {
      {"no taxpayer", [](EbankInput& i) { i.rows[2].taxpayerFound = false; },
       "Isplatata \"DD\" na obvrznikot 3 od 10-05-2013: obvrznikot ne postoi vo sifrarnikot na obvrznici."},
      {"municipality 0", [](EbankInput& i) { i.rows[1].opstina = 0; },
       "Isplatata \"DD\" na obvrznikot 2 od 10-05-2013: opstinata 0 na obvrznikot ne e od 1 do 194."},
      {"municipality 195", [](EbankInput& i) { i.rows[1].opstina = 195; },
       "Isplatata \"DD\" na obvrznikot 2 od 10-05-2013: opstinata 195 na obvrznikot ne e od 1 do 194."},
      {"no date", [](EbankInput& i) { i.orderDate = QDate(); }, kMsgEbankDate},
      {"too many orders",
       [](EbankInput& i) { i.rows.assign(kMostOrders + 1, ebankRow("1", 10, 1, 5, "300")); },
       "Virmanite se 32768, a datotekata moze da primi najmnogu 32767."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EbankInput i = ebankInput();
    c.change(i);
    dx::ResultOf<QByteArray> f = ebankFile(i);
    ASSERT_TRUE(f.isRefused());
    EXPECT_EQ(f.message(), QString(c.message) + "\nDatotekata so virmani ne e zapisana.");
  }
  EbankInput most = ebankInput();
  most.rows.assign(kMostOrders, ebankRow("1", 10, 1, 5, "300"));
  EXPECT_TRUE(ebankFile(most).isOk());
}

TEST(OtherTaxEbank, FileNameAndOrderDate) {
  const QDate may(2013, 5, 31);
  EXPECT_EQ(ebankFileName(" DD ", may), "DD-NLB-5-2013.txt");
  EXPECT_EQ(ebankFileName("", may), "-NLB-5-2013.txt");
  EXPECT_EQ(ebankFileName("../A\\B:*", may), "___A_B__-NLB-5-2013.txt");
  EXPECT_EQ(ebankOrderDate("20-05-2013"), QDate(2013, 5, 20));
  EXPECT_EQ(ebankOrderDate("20.05.2013"), QDate(2013, 5, 20));
  EXPECT_FALSE(ebankOrderDate("31-02-2013").isValid());
  EXPECT_FALSE(ebankOrderDate("").isValid());
}

class OtherTaxEbankDb : public reviewfix::ReviewTest {};

TEST_F(OtherTaxEbankDb, WritesTheLastSearchsPaymentsOfTheDescription) {
  using reviewfix::pay;
  pay("DD", "1", QDate(2013, 5, 10), 8, 12000, 1200);
  pay("DD", "2", QDate(2013, 5, 11), 8, 500, 50);
  pay("AH", "2", QDate(2013, 5, 11), 9, 700, 70);
  pay("DD", "1", QDate(2013, 6, 10), 8, 9, 1);
  const LastSearch s = search(filter("DD", 8));
  dx::ResultOf<std::vector<EbankPayment>> rows = ebankPayments(dx::bazaFirma(), s, "DD");
  ASSERT_TRUE(rows.isOk());
  ASSERT_EQ(rows.value.size(), 2u);
  EXPECT_EQ(rows.value[1].ime, "Marko");
  EXPECT_EQ(rows.value[1].opstina, 185);
  // A one-letter code does not narrow the payments.
  EXPECT_EQ(ebankPayments(dx::bazaFirma(), s, "D").value.size(), 3u);
  dx::ResultOf<EbankCodes> codes = ebankCodes(dx::bazaFirma(), 8);
  ASSERT_TRUE(codes.isOk());
  EXPECT_EQ(codes.value.payerAccount, "300000000099999");
  EXPECT_EQ(codes.value.uplatna, "84012312345");
  EbankInput in;
  in.payerAccount = codes.value.payerAccount;
  in.uplatna = codes.value.uplatna;
  in.prihodna = codes.value.prihodna;
  in.opisName = "Dogovor za delo";
  in.periodEnd = QDate(2013, 5, 31);
  in.orderDate = QDate(2013, 5, 20);
  in.rows = rows.value;
  setLevel(1);
  EXPECT_TRUE(writeEbankFile(rights, "DD", in).isRefused());
  setLevel(2);
  dx::ResultOf<QString> w = writeEbankFile(rights, "DD", in);
  ASSERT_TRUE(w.isOk()) << w.message().toStdString();
  // The path written comes back, for the message that names it.
  EXPECT_EQ(w.value, dx::fileout::folderFor(kEbankFolder).value + "/DD-NLB-5-2013.txt");
  QFile f(w.value);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), ebankFile(in).value);
}

}  // namespace
