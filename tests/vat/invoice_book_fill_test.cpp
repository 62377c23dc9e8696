// Filling the invoice book from stock and service documents: one entry per
// document with its sums and accounts, numbered on from the side's highest;
// numbers the side holds passed over; a failure writes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>

#include "stop_after.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "testenv.h"
#include "posting/core/window_postings.h"
#include "vat/core/ddv04.h"
#include "vat/core/invoice_book.h"
#include "vat/core/invoice_book_fill.h"
#include "vat/ui/frmkniga.h"

namespace {

using dx::Money;
using dx::vat::FillSource;
using dx::vat::Side;

class InvoiceBookFillTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "polni"));
    access.rights.open = access.rights.hasRow = true;
    access.rights.levels[dx::rightsFieldIndex("dozNalozi")] = 2;
  }
  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << text.toStdString() << ": " << q.lastError().text().toStdString();
  }
  static QVariant money(double v) { return Money::fromDouble(v).toDb(); }
  // A stock line: receipts take the supplier's price, costs and customs,
  // invoices the sale price; `danok` the VAT per unit.
  struct Mat {
    int vid;
    const char* broj;
    int tarifa;
    double kolicina;
    double cena;
    double danok;
    int magacin = 1;
    QDate datum = QDate(2013, 3, 10);
    int partner = 25;
    double zavTros = 0, carina = 0;
  };
  static void mat(const Mat& m) {
    static int stavka = 0;
    const bool priem = m.vid < 40;
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, matPartner, "
        "matPatnik, matZabeleska, matKolicina, matFaktCena, matZavTros, matRabatIzn, matProdazna, matDanok, "
        "matTarifa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {m.magacin, m.vid, m.broj, ++stavka, dx::value::dateToDb(m.datum), dx::value::dateToDb(m.datum.addDays(30)),
         m.partner, priem ? 0 : 3, QString("mag %1").arg(m.magacin), m.kolicina, money(priem ? m.cena : 7),
         money(m.zavTros), money(m.carina), money(priem ? 9 : m.cena), money(m.danok), m.tarifa});
  }
  static void usl(const char* vid, const char* broj, int tarifa, double kolicina, double cena, double danok) {
    static int stavka = 0;
    sql("INSERT INTO dUslugi (uslVidDok, uslBrojDok, uslStavka, uslDatum, uslDospeva, uslPartner, uslZabeleska, "
        "uslKolicina, uslCena, uslDanok, uslTarifa, uslPatnik) VALUES (?, ?, ?, ?, ?, 40, 'usluga', ?, ?, ?, ?, 9)",
        {vid, broj, ++stavka, dx::value::dateToDb(QDate(2013, 4, 2)), dx::value::dateToDb(QDate(2013, 5, 2)),
         kolicina, money(cena), money(danok), tarifa});
  }
  // "vid stavka arh fra | total k1 iznos1 | o18 d18 o5 d5 o0 | kontoVk partner unit" in denars.
  static QStringList book() {
    return dxtest::rows(dx::bazaFirma(),
                        "SELECT kniVid, kniStavka, kniArhBroj, kniFraBroj, '|', kniIznosVk / 10000, kniKonto1, "
                        "kniIznos1 / 10000, '|', kniOsnov18 / 10000, kniDDV18 / 10000, kniOsnov5 / 10000, "
                        "kniDDV5 / 10000, kniOsnov0 / 10000, '|', kniKontoVk, kniPartner, kniPatnik "
                        "FROM dKniga ORDER BY kniVid, kniStavka",
                        " ");
  }
  dx::ResultOf<dx::vat::Filled> fill(FillSource s) { return dx::vat::fillBook(dx::bazaFirma(), access, s); }
  dx::finance::Access access;
};

TEST_F(InvoiceBookFillTest, ReceiptsGroupIntoEntriesWithTheirSumsAndAccounts) {
  // Three lines at 18 %: base 950.00, VAT 180.00 (price and customs; the
  // costs spread over a line come from the invoices they came on).
  mat({1, "00003/13", 1, 2, 200, 36});
  mat({1, "00003/13", 1, 1, 300, 72, 1, QDate(2013, 3, 10), 25, 50, 50});
  mat({1, "00003/13", 1, 4, 50, 9});
  // The opening balance is no invoice; a receipt of 1 January is.
  mat({1, "00000/PS", 1, 10, 100, 18, 1, QDate(2013, 1, 1), 1});
  mat({1, "00001/13", 3, 1, 500, 0, 1, QDate(2013, 1, 1)});
  // Both rates: both bases, the 5 % memo account, the net base as counter.
  mat({1, "00004/13", 1, 1, 100, 18});
  mat({1, "00004/13", 2, 1, 200, 10});
  mat({1, "00004/13", 3, 1, 30, 0});
  // A negative base at 18 %: no base or VAT, negative total and counter.
  mat({1, "00005/13", 1, -1, 100, 18});
  // Sums with half a denar go to the even denar: 100.5 -> 100, 101.5 -> 102.
  mat({1, "00006/13", 3, 1, 100.5, 0});
  mat({1, "00007/13", 3, 1, 101.5, 0});
  // One number in two stores: one entry, its head from the first store.
  mat({1, "00008/13", 1, 1, 100, 18, 2, QDate(2013, 3, 12), 26});
  mat({1, "00008/13", 1, 1, 100, 18, 1, QDate(2013, 3, 11), 27});
  // A number longer than the invoice number is passed over.
  mat({1, "00009/13-DOLG-BROJ-NA-PRIEMNICA", 1, 1, 100, 18});
  // Imports are the other source.
  mat({2, "00003/13", 1, 1, 100, 18});
  sql("INSERT INTO dKniga (kniVid, kniStavka, kniFraBroj) VALUES (2, 120, 'staro')");

  auto r = fill(FillSource::Priem);
  ASSERT_TRUE(r) << r.errorText().toStdString() << r.message().toStdString();
  EXPECT_EQ(r.value.highest, 120);
  EXPECT_EQ(r.value.last, 127);
  EXPECT_EQ(r.value.written, 7);
  EXPECT_EQ(r.value.longNumber, 1);
  EXPECT_EQ(dx::vat::fillMessage(r.value),
            "Uspesno prevzemanje\nZapisani dokumenti: 7\nPreskoknati dokumenti: 1 (veke vo knigata: 0, so broj "
            "podolg od 20 znaci: 1)");
  const QStringList expected{
      "2 120 0 staro | 0  0 | 0 0 0 0 0 |  0 0",
      "2 121 1 00001/13 | 500  500 | 0 0 0 0 500 | 22000 25 0",
      "2 122 3 00003/13 | 1130 99018 950 | 950 180 0 0 0 | 22000 25 0",
      "2 123 4 00004/13 | 358 99005 330 | 100 18 200 10 30 | 22000 25 0",
      "2 124 5 00005/13 | -118  -100 | 0 0 0 0 0 | 22000 25 0",
      "2 125 6 00006/13 | 100  100 | 0 0 0 0 100 | 22000 25 0",
      "2 126 7 00007/13 | 102  102 | 0 0 0 0 102 | 22000 25 0",
      "2 127 8 00008/13 | 236 99018 200 | 200 36 0 0 0 | 22000 27 0"};
  EXPECT_EQ(book(), expected);
  // The entry of three lines and the one of both rates balance in the check.
  for (qint64 stavka : {122, 123}) {
    auto e = dx::vat::findEntry(dx::bazaFirma(), Side::Vlezni, stavka);
    ASSERT_TRUE(e && e.value);
    EXPECT_TRUE(dx::vat::proveri(*e.value).ok) << stavka;
  }
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(),
                         "SELECT kniDatum, kniArhDatum, kniDospeva, kniZabeleska, kniKonto2, kniIznos2 FROM dKniga "
                         "WHERE kniStavka = 127"),
            QStringList{"2013-03-11|2013-03-11|2013-04-10|mag 1| |0"});

  // Imports: the receipt's number in the book already passes the import over.
  mat({2, "00010/13", 2, 1, 105, 5});
  r = fill(FillSource::Uvoz);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.value.written, 1);
  EXPECT_EQ(r.value.inBook, 1);
  EXPECT_EQ(book().last(), "2 128 10 00010/13 | 110 99005 105 | 0 0 105 5 0 | 22100 25 0");
}

TEST_F(InvoiceBookFillTest, PostedReceiptsWithTheirCostsMeetTheVatReturn) {
  // Receipts posted as the receipt window posts them, then the book filled
  // from them and the return of their month.
  for (const char* k : {"22000", "31000", "13001", "13002", "99005", "99505", "99018", "99518", "76904", "46903"})
    if (dx::scalar(dx::bazaFirma(), "SELECT COUNT(*) FROM dKplan WHERE kplKonto = ?", {QString(k)}).toInt() == 0)
      sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, 'Konto', -1)", {QString(k)});
  for (int p : {25, 26, 27})
    if (dx::scalar(dx::bazaFirma(), "SELECT COUNT(*) FROM dDobkup WHERE dobKluc = ?", {p}).toInt() == 0)
      sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (?, ?)", {p, QString("Partner %1").arg(p)});
  dx::RightsRow& rights = dx::firma().DozvoliKorisnik;
  rights.open = rights.hasRow = true;
  rights.levels[dx::rightsFieldIndex("dozPriemMat")] = 2;
  struct Cost {
    int vid;
    int partner;
    const char* dokument;
    double iznos, danok;
  };
  auto receipt = [&](const char* broj, int partner, const char* org, std::vector<Mat> lines,
                     const std::vector<Cost>& costs) {
    for (Mat& m : lines) {
      m.broj = broj;
      m.partner = partner;
      mat(m);
    }
    sql("UPDATE dMater SET matOrgDokum = ? WHERE matBrojDok = ?", {QString(org), QString(broj)});
    for (const Cost& c : costs)
      sql("INSERT INTO dTrosoci (trsMagacin, trsVidPriem, trsBrojPriem, trsVidTrosok, trsPartner, trsDokument, "
          "trsDatum, trsDospeva, trsIznos, trsDanok) VALUES (1, 1, ?, ?, ?, ?, ?, ?, ?, ?)",
          {QString(broj), c.vid, c.partner, QString(c.dokument), dx::value::dateToDb(QDate(2013, 3, 8)),
           dx::value::dateToDb(QDate(2013, 4, 8)), money(c.iznos), money(c.danok)});
    dx::posting::ReceiptHead h;
    h.magacin = 1;
    h.vidDok = 1;
    h.brojDok = broj;
    h.vidNalog = "PM";
    h.datum = QDate(2013, 3, 10);
    h.dospeva = QDate(2013, 4, 9);
    h.orgDokum = org;
    h.partner = partner;
    h.imePartner = QString("Partner %1").arg(partner);
    auto posted = dx::posting::postReceiptWith(dx::bazaFirma(), rights, h, {});
    ASSERT_TRUE(posted) << posted.message().toStdString();
  };
  // The supplier's invoice F-101: goods at 18 % and 5 % with the costs a
  // carrier's invoice and the supplier itself charged spread over them; the
  // carrier's invoice T-7 also charged the second receipt, which names no
  // invoice of its own.
  receipt("00001/13", 25, "F-101",
          {{1, "", 1, 10, 1000, 180, 1, QDate(2013, 3, 10), 0, 180},
           {1, "", 2, 1, 2000, 100, 1, QDate(2013, 3, 10), 0, 200}},
          {{1, 26, "T-7", 1500, 270}, {2, 25, "F-101", 500, 90}});
  receipt("00002/13", 27, "", {{1, "", 1, 1, 300, 54, 1, QDate(2013, 3, 10), 0, 100}}, {{1, 26, "T-7", 100, 18}});

  auto r = fill(FillSource::Priem);
  ASSERT_TRUE(r) << r.message().toStdString();
  // Each row's VAT is the VAT on its base; the carrier's invoice once, with
  // both its parts.
  const QStringList expected{"2 1 1 F-101 | 14490 99005 12500 | 10500 1890 2000 100 0 | 22000 25 0",
                             "2 2 1 T-7 | 1888 99018 1600 | 1600 288 0 0 0 | 22000 26 0",
                             "2 3 2 00002/13 | 354 99018 300 | 300 54 0 0 0 | 22000 27 0"};
  EXPECT_EQ(book(), expected);
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT kniDatum, kniDospeva FROM dKniga WHERE kniFraBroj = 'T-7'"),
            QStringList{"2013-03-08|2013-04-08"});

  // The book's sums per rate meet the return of the month: the input VAT
  // (box 10) and its base (box 9).
  auto ddv = dx::vat::computeDdv04(dx::bazaFirma(), "ProfilOsnoven", QDate(2013, 3, 1), QDate(2013, 3, 31));
  ASSERT_TRUE(ddv);
  const QVariant vat = dx::scalar(dx::bazaFirma(), "SELECT SUM(kniDDV18) + SUM(kniDDV5) FROM dKniga WHERE kniVid = 2");
  const QVariant base =
      dx::scalar(dx::bazaFirma(), "SELECT SUM(kniOsnov18) + SUM(kniOsnov5) FROM dKniga WHERE kniVid = 2");
  EXPECT_EQ(Money::fromDb(vat), ddv.value.box(10));
  EXPECT_EQ(Money::fromDb(base), ddv.value.box(9));
  EXPECT_EQ(ddv.value.box(10), Money::fromDenars(2332));

  // Filled again, every row stands in the book: nothing is written.
  auto again = fill(FillSource::Priem);
  ASSERT_TRUE(again);
  EXPECT_EQ(again.value.written, 0);
  EXPECT_EQ(again.value.inBook, 3);
}

TEST_F(InvoiceBookFillTest, InvoicesAndServicesFillTheOutgoingBook) {
  mat({41, "00001/13", 1, 2, 100, 18});
  mat({41, "00002/13", 3, 1, 70, 0});
  mat({41, "00003/13", 1, 1, 100, 18});
  mat({41, "00003/13", 2, 1, 100, 5});
  mat({43, "00001/13", 1, 1, 100, 18});
  mat({43, "00002/13", 3, 1, 100, 0});
  // Two service lines at 18 % of 118.00 with 18.00 VAT; a half denar goes up;
  // a service invoice numbered as a goods invoice in the book is passed over.
  usl("F", "00011/13", 1, 1, 118, 18);
  usl("F", "00011/13", 1, 1, 118, 18);
  usl("F", "00012/13", 3, 1, 100.5, 0);
  usl("F", "00001/13", 3, 1, 1, 0);
  usl("P", "00013/13", 1, 1, 118, 18);
  usl("D", "00014/13", 1, 1, 118, 18);

  for (FillSource s : {FillSource::Fakturi, FillSource::Izvoz, FillSource::Uslugi, FillSource::DevizniUslugi}) {
    auto r = fill(s);
    ASSERT_TRUE(r) << r.errorText().toStdString();
    EXPECT_EQ(r.value.side, Side::Izlezni);
  }
  const QStringList expected{
      "1 1 1 00001/13 | 236 74001 200 | 200 36 0 0 0 | 12000 25 3",
      "1 2 2 00002/13 | 70 74000 70 | 0 0 0 0 70 | 12000 25 3",
      "1 3 3 00003/13 | 223 74002 200 | 100 18 100 5 0 | 12000 25 3",
      "1 4 11 00011/13 | 236 74001 200 | 200 36 0 0 0 | 12000 40 0",
      "1 5 12 00012/13 | 101 74000 101 | 0 0 0 0 101 | 12000 40 0",
      "1 6 14 00014/13 | 118 74001 100 | 100 18 0 0 0 | 12100 40 0"};
  // The exports' numbers stand in the book as goods invoices: passed over.
  EXPECT_EQ(book(), expected);

  // A second fill adds nothing and says so; a new export is taken alone.
  auto again = fill(FillSource::Uslugi);
  ASSERT_TRUE(again);
  EXPECT_EQ(again.value.written, 0);
  EXPECT_EQ(again.value.inBook, 3);
  EXPECT_EQ(again.value.last, 6);
  mat({43, "00005/13", 1, 1, 100, 18});
  auto izvoz = fill(FillSource::Izvoz);
  ASSERT_TRUE(izvoz);
  EXPECT_EQ(izvoz.value.written, 1);
  EXPECT_EQ(book().last(), "1 7 5 00005/13 | 118 74200 100 | 100 18 0 0 0 | 12100 25 3");
  // An empty selection writes nothing.
  auto none = fill(FillSource::Uvoz);
  ASSERT_TRUE(none);
  EXPECT_EQ(none.value.written + none.value.inBook + none.value.longNumber, 0);
  EXPECT_EQ(book().size(), 7);
}

TEST_F(InvoiceBookFillTest, TheClientBookKeepsItsOwnRulesForServicesAndInvoices) {
  usl("F", "00021/13", 3, 1, 100.5, 0);
  usl("F", "00022/13", 1, 1, 118, 18);
  usl("F", "00023/13", 2, 1, 105, 5);
  mat({41, "00031/13", 3, 1, 70, 0});
  mat({41, "00032/13", 1, 1, 100, 18});
  mat({41, "00032/13", 2, 1, 100, 5});
  const struct {
    dx::vat::FillFor book;
    QStringList entries;
  } cases[] = {
      // The client book: the service's unit; the account of its 18 % or 5 %
      // base alone (four digits for services), none without; the 18 % base as
      // its amount.
      {dx::vat::FillFor::ClientBook,
       {"1 1 21 00021/13 | 101  0 | 0 0 0 0 101 | 12000 40 9", "1 2 22 00022/13 | 118 7401 100 | 100 18 0 0 0 | 12000 40 9",
        "1 3 23 00023/13 | 105 7402 0 | 0 0 100 5 0 | 12000 40 9",
        "1 4 31 00031/13 | 70  0 | 0 0 0 0 70 | 12000 25 3", "1 5 32 00032/13 | 223 74002 100 | 100 18 100 5 0 | 12000 25 3"}},
      // The invoice book keeps its own.
      {dx::vat::FillFor::InvoiceBook,
       {"1 1 21 00021/13 | 101 74000 101 | 0 0 0 0 101 | 12000 40 0",
        "1 2 22 00022/13 | 118 74001 100 | 100 18 0 0 0 | 12000 40 0",
        "1 3 23 00023/13 | 105 74002 100 | 0 0 100 5 0 | 12000 40 0",
        "1 4 31 00031/13 | 70 74000 70 | 0 0 0 0 70 | 12000 25 3",
        "1 5 32 00032/13 | 223 74002 200 | 100 18 100 5 0 | 12000 25 3"}},
  };
  for (const auto& c : cases) {
    sql("DELETE FROM dKniga");
    for (FillSource s : {FillSource::Uslugi, FillSource::Fakturi}) {
      auto r = dx::vat::fillBook(dx::bazaFirma(), access, s, dx::noProgress(), c.book);
      ASSERT_TRUE(r) << r.errorText().toStdString();
    }
    EXPECT_EQ(book(), c.entries) << (c.book == dx::vat::FillFor::ClientBook ? "client book" : "invoice book");
  }
}

// An entry starts from the paper's totals: each line amount as printed (two
// decimals), then the book's whole denars.  Three lines of 100.165 print as
// 100.17 each: 300.51, to 301 (their exact sum 300.495 would give 300);
// three services of 50.165 likewise 151.
TEST_F(InvoiceBookFillTest, EntriesStartFromThePrintedTotals) {
  for (int i = 0; i < 3; ++i) {
    mat({41, "00021/13", 3, 1, 100.165, 0});
    usl("F", "00022/13", 3, 1, 50.165, 0);
  }
  for (FillSource s : {FillSource::Fakturi, FillSource::Uslugi}) ASSERT_TRUE(fill(s));
  EXPECT_EQ(book(), (QStringList{"1 1 21 00021/13 | 301 74000 301 | 0 0 0 0 301 | 12000 25 3",
                                 "1 2 22 00022/13 | 151 74000 151 | 0 0 0 0 151 | 12000 40 0"}));
}

TEST_F(InvoiceBookFillTest, AFailureOrAMissingRightWritesNothing) {
  for (const char* broj : {"00001/13", "00002/13", "00003/13"}) mat({41, broj, 1, 1, 100, 18});
  // The database refuses the last entry: the first two are not kept either.
  dxtest::refuseWrites(dx::bazaFirma(), "ne_3", "INSERT", "dKniga", "NEW.kniFraBroj = '00003/13'", "odbieno");
  auto r = fill(FillSource::Fakturi);
  EXPECT_TRUE(r.isDbError());
  EXPECT_TRUE(book().isEmpty());
  dxtest::allowWrites(dx::bazaFirma(), "ne_3", "dKniga");

  // Stopped after the second document: nothing is kept.
  dxtest::StopAfter stop(2);
  r = dx::vat::fillBook(dx::bazaFirma(), access, FillSource::Fakturi, stop);
  EXPECT_TRUE(r.refusedBecause(dx::Stopped::ByUser));
  EXPECT_EQ(stop.totals, (QList<qint64>{3}));
  EXPECT_TRUE(book().isEmpty());

  access.rights.levels[dx::rightsFieldIndex("dozNalozi")] = 1;
  r = fill(FillSource::Fakturi);
  EXPECT_TRUE(r.isRefused());
  EXPECT_EQ(r.message(), dx::finance::kMsgNoRightWrite);
  EXPECT_TRUE(book().isEmpty());
}

TEST_F(InvoiceBookFillTest, TheWindowFillsTheSideOfTheChosenDocumentsAndShowsAFilledEntry) {
  sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (27, 'Dobavuvac 27')");
  mat({1, "00003/13", 1, 2, 500, 90, 1, QDate(2013, 3, 11), 27});
  mat({1, "00004/13", 3, 1, 40, 0, 1, QDate(2013, 3, 12), 27});
  mat({1, "00099/13-DOLG-BROJ-NA-PRIEMNICA", 1, 1, 100, 18});
  sql("INSERT INTO dKniga (kniVid, kniStavka, kniFraBroj) VALUES (2, 1, '00004/13')");
  dx::RightsRow& rights = dx::firma().DozvoliKorisnik;
  rights.open = rights.hasRow = true;
  rights.levels[dx::rightsFieldIndex("dozNalozi")] = 1;
  dx::ScopedRecordingMessages msgs;
  auto* w = new dx::vat::FrmKniga;
  w->show();
  QApplication::setActiveWindow(w);
  auto settle = [] {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  };
  settle();
  auto* frame = w->findChild<QGroupBox*>("Frame3");
  ASSERT_TRUE(frame);
  EXPECT_FALSE(frame->isVisible());
  const int before = w->height();
  w->findChild<QPushButton*>("cmdVcitaj")->click();
  settle();
  EXPECT_TRUE(frame->isVisible());
  EXPECT_GT(w->height(), before);
  EXPECT_LE(w->frameGeometry().height(), 728);
  EXPECT_TRUE(w->findChild<QRadioButton*>("optUslugi41")->isChecked());

  // The outgoing side is chosen; receipts fill the incoming one.
  w->findChild<QRadioButton*>("optIzlezni")->setChecked(true);
  w->findChild<QRadioButton*>("optMater1")->setChecked(true);
  auto* vcitaj = w->findChild<QPushButton*>("cmdIzlezni");
  vcitaj->click();  // without the right to write journals
  EXPECT_EQ(msgs.texts(), QStringList{dx::finance::kMsgNoRightWrite});
  EXPECT_TRUE(w->findChild<QRadioButton*>("optIzlezni")->isChecked());
  rights.levels[dx::rightsFieldIndex("dozNalozi")] = 2;
  msgs.clear();
  vcitaj->click();
  settle();
  EXPECT_EQ(msgs.texts(), QStringList{"Uspesno prevzemanje\nZapisani dokumenti: 1\nPreskoknati dokumenti: 2 (veke vo "
                                      "knigata: 1, so broj podolg od 20 znaci: 1)"});
  EXPECT_TRUE(w->findChild<QRadioButton*>("optVlezni")->isChecked());
  EXPECT_EQ(w->findChild<QLineEdit*>("txtVidNalog")->text(), "TF");
  auto* stavka = w->findChild<QLineEdit*>("txtStavka");
  EXPECT_EQ(stavka->text(), "2");

  // The filled entry, fetched by its number, balances in the check.
  stavka->setFocus();
  settle();
  stavka->setText("2");
  w->findChild<QLineEdit*>("txtFraBroj")->setFocus();
  settle();
  auto box = [&](const char* n) { return w->findChild<QLineEdit*>(n)->text(); };
  EXPECT_EQ(box("txtFraBroj"), "00003/13");
  EXPECT_EQ(box("txtPartner"), "27");
  EXPECT_EQ(box("txtIznosVk"), "1,180.00");
  EXPECT_EQ(box("txtKonto1"), "99018");
  EXPECT_EQ(box("txtIznos1"), "1,000.00");
  EXPECT_EQ(box("txtOsnov18"), "1,000.00");
  EXPECT_EQ(box("txtDDV18"), "180.00");
  EXPECT_EQ(box("txtArhBroj"), "3");
  msgs.clear();
  w->findChild<QPushButton*>("cmdProveri")->click();
  settle();
  EXPECT_FALSE(msgs.texts().contains(dx::vat::kMsgNeSeSlozuvaat)) << msgs.texts().join("; ").toStdString();

  // A failure says that nothing was written.
  mat({1, "00005/13", 1, 1, 100, 18});
  dxtest::refuseWrites(dx::bazaFirma(), "ne_5", "INSERT", "dKniga", "NEW.kniFraBroj = '00005/13'", "odbieno");
  msgs.clear();
  vcitaj->click();
  settle();
  EXPECT_EQ(msgs.lastText(), dx::vat::kMsgFillFailed);
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT count(*) FROM dKniga"), QStringList{"2"});
  dxtest::allowWrites(dx::bazaFirma(), "ne_5", "dKniga");
  if (qEnvironmentVariableIsSet("DX_SHOT")) w->grab().save(qEnvironmentVariable("DX_SHOT"));
  w->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(InvoiceBookFillRounding, DocumentSumsGoToTheEvenDenarEntriesHalfUp) {
  for (const auto& [sum, even, up] : std::vector<std::tuple<double, double, double>>{
           {100.5, 100, 101}, {101.5, 102, 102}, {-100.5, -100, -100}, {100.4999, 100, 100}, {-12.51, -13, -13}}) {
    EXPECT_EQ(dx::vat::roundDocumentSum(Money::fromDouble(sum)), Money::fromDouble(even)) << sum;
    EXPECT_EQ(dx::vat::zaokruzi(Money::fromDouble(sum)), Money::fromDouble(up)) << sum;
  }
}

}  // namespace
