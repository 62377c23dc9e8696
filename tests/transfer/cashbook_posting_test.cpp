// The postings of the imported books as tables of cases: a cash diary's
// lines per desk (receipts, payments with and without VAT, the daily
// takings of the turnover desks), its posting once, in a locked month and
// without the right; imported invoices one journal each, balanced, export
// in its currency, a batch posted twice.
#include <QDate>

#include "cashbook_fixture.h"
#include "common/core/value.h"
#include "finance/cards/core/account_card.h"
#include "finance/ledger/core/gl_balances.h"
#include "transfer/core/cashbook_posting.h"

namespace cashbook_test {

using namespace dx;
using namespace dx::transfer;

namespace {

Money den(const char* text) { return *Money::parse(text); }

// "konto dolzi pobaruva patnik" of each line, amounts in whole denars.
QStringList linesOf(const finance::Journal& j) {
  QStringList out;
  for (const finance::JournalLine& l : j.lines)
    out << QString("%1 %2 %3 %4")
               .arg(l.konto.trimmed())
               .arg(value::amount(l.dolzi), value::amount(l.pobaruva))
               .arg(l.patnik);
  return out;
}

bool balances(const finance::Journal& j) {
  Money d, p;
  for (const finance::JournalLine& l : j.lines) {
    d = d + l.dolzi;
    p = p + l.pobaruva;
  }
  return d == p;
}

DiaryDoc doc(int kind, const char* amount, int vat = 1, qint64 unit = 2, QDate datum = QDate(2013, 3, 15)) {
  DiaryDoc d;
  d.kind = kind;
  d.broj = QString("00001/%1-1").arg(kind < 50 ? "KP" : "KI");
  d.patnik = unit;
  d.konto = "740011";
  d.osnov = "Osnov";
  d.denari = den(amount);
  d.zatvVid = vat;
  d.datum = datum;
  return d;
}

}  // namespace

TEST(DiaryJournal, LinesPerDesk) {
  struct Case {
    const char* name;
    int desk;
    std::vector<DiaryDoc> docs;
    QStringList lines;
  };
  const Case cases[] = {
      {"expense payment at 18 %, 4.5 to the even 4", kDeskExpenses, {doc(60, "29.50", 18)},
       {"10200 0.00 30.00 2", "740011 26.00 0.00 2", "99018 26.00 0.00 2", "99518 0.00 26.00 2",
        "13001 4.00 0.00 2"}},
      {"expense receipt of 10.50 posts 11, no VAT lines", kDeskExpenses, {doc(7, "10.50", 18)},
       {"10200 11.00 0.00 2", "740011 0.00 11.00 2"}},
      {"cash payment without VAT: negative amounts, and its day's pair", kDeskCash, {doc(51, "100")},
       {"10201 -100.00 0.00 2", "740011 0.00 -100.00 2", "10095 -100.00 0.00 2", "10201 0.00 -100.00 2"}},
      {"card payment at 5 %", kDeskCards, {doc(51, "105", 5, 3)},
       {"10202 -105.00 0.00 3", "740011 0.00 -100.00 3", "99005 100.00 0.00 3", "99505 0.00 100.00 3",
        "13002 5.00 0.00 3", "10096 -105.00 0.00 3", "10202 0.00 -105.00 3"}},
      {"a day of receipts 1000 and a payment 200: one pair of 800", kDeskCash, {doc(1, "1000"), doc(51, "200")},
       {"10201 1,000.00 0.00 2", "740011 0.00 1,000.00 2", "10201 -200.00 0.00 2", "740011 0.00 -200.00 2",
        "10095 800.00 0.00 2", "10201 0.00 800.00 2"}},
      {"payments equal to receipts: no pair", kDeskCash, {doc(1, "50"), doc(51, "50")},
       {"10201 50.00 0.00 2", "740011 0.00 50.00 2", "10201 -50.00 0.00 2", "740011 0.00 -50.00 2"}},
      {"two units and two days: a pair each, by date then unit", kDeskCash,
       {doc(1, "10", 1, 7, QDate(2013, 3, 2)), doc(1, "20", 1, 0, QDate(2013, 3, 2)),
        doc(1, "30", 1, 0, QDate(2013, 3, 1))},
       {"10201 10.00 0.00 7", "740011 0.00 10.00 7", "10201 20.00 0.00 0", "740011 0.00 20.00 0",
        "10201 30.00 0.00 0", "740011 0.00 30.00 0", "10095 30.00 0.00 0", "10201 0.00 30.00 0",
        "10095 20.00 0.00 0", "10201 0.00 20.00 0", "10095 10.00 0.00 7", "10201 0.00 10.00 7"}},
  };
  for (const Case& c : cases) {
    const finance::Journal j = diaryJournal(c.desk, 9, QDate(2013, 3, 31), c.docs);
    EXPECT_EQ(linesOf(j), c.lines) << c.name;
    EXPECT_TRUE(balances(j)) << c.name;
    EXPECT_EQ(j.broj, 9);
  }
  EXPECT_EQ(diaryJournal(kDeskCards, 1, {}, {}).vid, "BK");
  EXPECT_EQ(printJournalQuestion("BP", 7), "Dali ke go pecatite nalogot BP   / 7 ?");
}

TEST(InvoiceJournal, LinesOfOneInvoice) {
  auto line = [](const char* cena, const char* danok, qint64 tarifa, qint64 unit = 3) {
    InvoiceLine l;
    l.broj = "30456/13";
    l.datum = QDate(2013, 3, 15);
    l.partner = 25;
    l.unitCode = unit;
    l.cena = den(cena);
    l.danok = den(danok);
    l.tarifa = tarifa;
    return l;
  };
  struct Case {
    const char* name;
    QString kind;
    std::vector<InvoiceLine> lines;
    QStringList expected;
  };
  InvoiceLine eur = line("6175", "941.9492", 1, 5);
  eur.deviza = "EUR";
  eur.devCena = den("100.25");
  // Each amount whole on its own; the writer's balancing line (76904 credit,
  // 46903 debit) takes what they leave apart, under the invoice's number.
  const Case cases[] = {
      {"1180.50 at 18 %: the revenue of the net, a denar left to balance", "F", {line("1180.50", "180.0763", 1)},
       {"12000 1,181.00 0.00 3", "74001 0.00 1,000.00 3", "23001 0.00 180.00 3", "76904 0.00 1.00 3"}},
      {"a gross rounded down below its parts: the debit side balances", "F", {line("118.40", "18.4583", 1)},
       {"12000 118.00 0.00 3", "74001 0.00 100.00 3", "23001 0.00 18.00 3"}},
      {"net and VAT of a half each rounded up over the gross: 46903 takes a denar", "F", {line("1.00", "0.50", 1)},
       {"12000 1.00 0.00 3", "74001 0.00 1.00 3", "23001 0.00 1.00 3", "46903 1.00 0.00 3"}},
      {"tariff 3: no VAT line", "F", {line("100", "0", 3)}, {"12000 100.00 0.00 3", "74000 0.00 100.00 3"}},
      {"two tariffs of one invoice", "F", {line("118", "18", 1), line("105", "5", 2)},
       {"12000 223.00 0.00 3", "74001 0.00 100.00 3", "23001 0.00 18.00 3", "74002 0.00 100.00 3",
        "23002 0.00 5.00 3"}},
      {"unit 4 and unit 5 revenue", "F", {line("118", "18", 1, 4)},
       {"12000 118.00 0.00 4", "74600 0.00 100.00 4", "23001 0.00 18.00 4"}},
      {"unit 10 posts without a unit", "F", {line("118", "18", 1, 10)},
       {"12000 118.00 0.00 0", "74001 0.00 100.00 0", "23001 0.00 18.00 0"}},
      {"negative price", "F", {line("-118", "-18", 1)},
       {"12000 -118.00 0.00 3", "74001 0.00 -100.00 3", "23001 0.00 -18.00 3"}},
      {"export: the net as revenue, no VAT line, the VAT left to balance", "D", {eur},
       {"12100 6,175.00 0.00 5", "74200 0.00 5,233.00 5", "76904 0.00 942.00 5"}},
  };
  for (const Case& c : cases) {
    const finance::Journal j = invoiceJournal(c.kind, c.lines);
    const finance::Journal posted{j.vid, j.broj, j.datum, finance::applyRules(j, invoiceRules(j))};
    EXPECT_EQ(linesOf(posted), c.expected) << c.name;
    EXPECT_TRUE(balances(posted)) << c.name;
    EXPECT_EQ(j.broj, 30456) << c.name;
    const finance::JournalLine& last = posted.lines.back();
    if (last.konto == "76904" || last.konto == "46903") {
      EXPECT_EQ(last.dokument, "30456/13") << c.name;
      EXPECT_EQ(last.datIzd, QDate(2013, 3, 15)) << c.name;
    }
  }
  const finance::Journal x = invoiceJournal("D", {eur});
  EXPECT_EQ(x.vid, "IZVOZ");
  EXPECT_EQ(x.lines[0].deviza, "EUR");
  EXPECT_EQ(x.lines[0].devDolzi, den("100.25"));
  EXPECT_EQ(x.lines[1].deviza, "MKD");
  EXPECT_EQ(invoiceJournal("F", {line("1", "0", 3)}).lines[0].deviza, "MKD");
}

using PostingTest = CashbookTest;

TEST_F(PostingTest, ADiaryIsPostedOnceAndNotInALockedMonth) {
  chart();
  auto add = [this](int desk, const char* broj, int kind, qint64 dnevnik, QDate datum, const char* amount, int vat) {
    sql("INSERT INTO dBlagajna (blaVidBlagajna, blaVidDokument, blaBrojDokument, blaDnevnik, blaDatum, blaPartner, "
        "blaPatnik, blaOsnov, blaDenari, blaKonto, blaZatvVid) VALUES (?, ?, ?, ?, ?, 1, 3, 'Osnov', ?, '740011', ?)",
        {desk, kind, broj, dnevnik, datum, den(amount).toDb(), vat});
  };
  add(kDeskCash, "00001/KP-2", 1, 4, QDate(2013, 3, 15), "1000", 1);
  add(kDeskCash, "00002/KI-3", 51, 4, QDate(2013, 3, 15), "118", 18);
  add(kDeskCash, "00005/KI-6", 51, 4, QDate(2013, 3, 15), "29.50", 18);  // 4.5 of VAT to the even 4
  add(kDeskCash, "00003/KP-4", 1, 4, QDate(2012, 3, 15), "999", 1);  // another year
  add(kDeskCash, "00004/KP-5", 1, 5, QDate(2013, 3, 15), "999", 1);  // another diary
  setLevel(1);
  EXPECT_FALSE(postDiary(bazaFirma(), firma().DozvoliKorisnik, kDeskCash, 4, QDate(2013, 3, 31)));
  setLevel(2);
  lockMonth(2013, 3);
  ResultOf<finance::Posted> p = postDiary(bazaFirma(), firma().DozvoliKorisnik, kDeskCash, 4, QDate(2013, 3, 31));
  EXPECT_TRUE(p.refusedBecause(finance::JournalRefusal::PeriodLocked)) << p.message().toStdString();
  EXPECT_EQ(count("dNalog"), 0);
  sql("DELETE FROM dZabrana");
  p = postDiary(bazaFirma(), firma().DozvoliKorisnik, kDeskCash, 4, QDate(2013, 3, 31));
  ASSERT_TRUE(p) << p.message().toStdString();
  EXPECT_EQ(p.value.lines, 14);
  // Every set of lines balances by itself, at the rounding edge too: no
  // balancing line.
  EXPECT_EQ(p.value.dolzi, p.value.pobaruva);
  EXPECT_EQ(count("dNalog", "nalKonto IN ('76904', '46903')"), 0);
  EXPECT_EQ(rows("SELECT nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalDolzi, nalPobaruva, nalDokument, nalDatIzd "
                 "FROM dNalog ORDER BY nalStavka LIMIT 3"),
            QStringList({"BP|4|1|2013-03-31|10201|10000000|0|00001/KP-2|2013-03-15",
                         "BP|4|2|2013-03-31|740011|0|10000000|00001/KP-2|2013-03-15",
                         "BP|4|3|2013-03-31|10201|-1180000|0|00002/KI-3|2013-03-15"}));
  p = postDiary(bazaFirma(), firma().DozvoliKorisnik, kDeskCash, 4, QDate(2013, 3, 31));
  EXPECT_TRUE(p.refusedBecause(DiaryRefusal::Posted));
  EXPECT_EQ(p.message(), QString::fromLatin1(kMsgDiaryPosted));
  EXPECT_EQ(count("dNalog"), 14);
}

// The expense book taken over from a workbook and posted, beside a cash
// row an earlier build stored with a padded account: every account is
// stored bare, and the ledger's sums, the accounts' cards and the trial
// balance's sums are the journals'.
TEST_F(PostingTest, PostedBooksStoreAccountsBareAndTheLedgerMeetsTheJournals) {
  chart();
  sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES ('40000', 'Troshoci', -1), ('10000', 'Kasa', -1)");
  // The kinds as an earlier build's code list held them: padded accounts.
  sql("INSERT INTO dVidDokBlagajna (bldKluc, bldOpis, bldKonto) VALUES (60, 'Gorivo', '40000 '), (8, 'Vlog', '10000')");
  workbook::GridCells s;
  auto row = [&s](int r, const char* a, const char* b, const char* l, const char* f, const char* g) {
    s.set(r, 'A', a).set(r, 'B', b).set(r, 'C', "20.04.2013").set(r, 'D', "Osnov").set(r, 'E', "3")
        .set(r, 'F', f).set(r, 'G', g).set(r, 'H', "x").set(r, 'I', "2").set(r, 'L', l);
  };
  row(1, "Vid", "", "", "", "");
  row(2, "KI", "12", "60", "0", "1500");
  row(3, "KP", "13", "8", "3000", "0");
  row(4, "KI", "14", "60", "0", "590");
  row(5, "", "", "", "", "");
  ResultOf<SectionReport> r = importExpenses(cx(), s, 9);
  ASSERT_TRUE(r) << r.message().toStdString();
  EXPECT_EQ(r.value.written, 3);
  EXPECT_EQ(rows("SELECT DISTINCT blaKonto FROM dBlagajna ORDER BY blaKonto"), (QStringList{"10000", "40000"}));
  sql("INSERT INTO dBlagajna (blaVidBlagajna, blaVidDokument, blaBrojDokument, blaDnevnik, blaDatum, blaPartner, "
      "blaPatnik, blaOsnov, blaDenari, blaKonto, blaZatvVid) VALUES (?, 1, '00001/KP-2', 4, ?, 1, 3, 'Osnov', ?, "
      "'740011  ', 1)",
      {kDeskCash, QDate(2013, 4, 15), den("1000").toDb()});
  for (auto [desk, dnevnik] : {std::pair{kDeskExpenses, 9}, std::pair{kDeskCash, 4}}) {
    ResultOf<finance::Posted> p = postDiary(bazaFirma(), firma().DozvoliKorisnik, desk, dnevnik, QDate(2013, 4, 30));
    ASSERT_TRUE(p) << p.message().toStdString();
    EXPECT_EQ(p.value.dolzi, p.value.pobaruva);
  }
  EXPECT_EQ(count("dNalog", "nalKonto <> RTRIM(nalKonto)"), 0);
  EXPECT_EQ(count("dNalog", "nalKonto IN ('40000', '10000', '740011')"), 4);

  // "lines|debit|credit" of the journals' lines (of one account).
  auto journals = [](const QString& where, const QVariantList& values) {
    QSqlQuery q = exec(bazaFirma(), "SELECT COUNT(*), SUM(nalDolzi), SUM(nalPobaruva) FROM dNalog WHERE " + where, values);
    EXPECT_TRUE(q.next()) << q.lastError().text().toStdString();
    return QString("%1|%2|%3").arg(q.value(0).toLongLong()).arg(value::amount(Money::fromDb(q.value(1))),
                                                                  value::amount(Money::fromDb(q.value(2))));
  };
  ledger::BalanceFilter all{.level = ledger::Level::Site, .od = QDate(2013, 1, 1), .doo = QDate(2013, 12, 31)};
  ResultOf<ledger::Balances> b = ledger::readBalances(bazaFirma(), all);
  ASSERT_TRUE(b) << b.message().toStdString();
  EXPECT_EQ(QString("%1|%2").arg(value::amount(b.value.dolzi), value::amount(b.value.pobaruva)),
            journals("1 = 1", {}).section('|', 1));
  EXPECT_EQ(b.value.dolzi, b.value.pobaruva);
  for (const char* konto : {"40000", "10000"}) {
    cards::CardFilter f{.konto = konto, .od = QDate(2013, 1, 1), .doo = QDate(2013, 12, 31)};
    ResultOf<cards::Card> card = cards::readCard(bazaFirma(), f);
    ASSERT_TRUE(card) << card.message().toStdString();
    EXPECT_EQ(QString("%1|%2|%3")
                  .arg(card.value.lines.size())
                  .arg(value::amount(card.value.dolzi), value::amount(card.value.pobaruva)),
              journals("nalKonto = ?", {konto}))
        << konto;
  }
}

TEST_F(PostingTest, InvoicesOneJournalEachAndABatchPostedTwice) {
  chart();
  auto add = [this](const char* vid, const char* broj, int stavka, qint64 unit, const char* cena, const char* danok,
                    const char* opis = kImportedServiceText) {
    sql("INSERT INTO dUslugi (uslVidDok, uslBrojDok, uslStavka, uslDatum, uslDospeva, uslPartner, uslBrojNalog, "
        "uslOpis, uslKolicina, uslCena, uslDanok, uslTarifa, uslDeviza) VALUES (?, ?, ?, ?, ?, 25, ?, ?, 1, ?, ?, ?, 'MKD')",
        {vid, broj, stavka, QDate(2013, 3, 15), QDate(2013, 3, 31), unit, opis, den(cena).toDb(), den(danok).toDb(),
         stavka});
  };
  add("F", "30456/13", 1, 3, "1180.50", "180.0763");
  add("F", "30456/13", 2, 3, "105", "5");
  add("F", "70001/13", 1, 7, "118", "18");
  add("F", "80001/13", 1, 8, "118", "18");                      // unit 8 has no row
  add("F", "00099/13", 1, 99, "118", "18", "Usluga od prozorecot");  // not imported: left alone
  add("D", "50001/13", 1, 5, "100", "0");                      // another kind
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto) VALUES ('IF', 70001, 1, '12000')");
  ResultOf<InvoicePosting> p = postInvoices(bazaFirma(), firma().DozvoliKorisnik, "F", QDate(2013, 3, 31));
  ASSERT_TRUE(p) << p.message().toStdString();
  EXPECT_EQ(p.value.posted, 1);
  EXPECT_EQ(p.value.skipped, 1);
  // The invoice whose journal exists is named as well as the refused one.
  ASSERT_EQ(p.value.failures.size(), 2);
  EXPECT_EQ(p.value.failures[0], "Faktura 70001/13: veke ima nalog IF / 70001");
  EXPECT_TRUE(p.value.failures[1].startsWith("Faktura 80001/13: ")) << p.value.failures[1].toStdString();
  EXPECT_TRUE(invoicePostingText(p.value).startsWith("Iskontirani fakturi: 1 od 3\n\nNe se iskontirani:\nFaktura 70001/13"))
      << invoicePostingText(p.value).toStdString();
  EXPECT_EQ(rows("SELECT nalBroj, nalStavka, nalKonto, nalDolzi, nalPobaruva, nalPatnik, nalPartner, nalDokument, "
                 "nalOpis FROM dNalog WHERE nalVid = 'IF' AND nalBroj = 30456 ORDER BY nalStavka"),
            QStringList({"30456|1|12000|12860000|0|3|25|30456/13|Pobaruvawa od kupuva~i",
                         "30456|2|74001|0|10000000|3|25|30456/13|Prihodi od proda`ba",
                         "30456|3|23001|0|1800000|3|25|30456/13|Obvrska za DDV",
                         "30456|4|74002|0|1000000|3|25|30456/13|Prihodi od proda`ba",
                         "30456|5|23002|0|50000|3|25|30456/13|Obvrska za DDV",
                         "30456|6|76904|0|10000|3|1|30456/13|Usloglasuvawe nalog"}));
  p = postInvoices(bazaFirma(), firma().DozvoliKorisnik, "F", QDate(2013, 3, 31));
  ASSERT_TRUE(p);
  EXPECT_EQ(p.value.posted, 0);
  EXPECT_EQ(p.value.skipped, 2);
  EXPECT_TRUE(invoicePostingText(p.value).startsWith("Nitu edna faktura ne e iskontirana.\n\nNe se iskontirani:\n"));
  // A batch posted whole; a batch date that finds no invoice: said so.
  InvoicePosting whole;
  whole.posted = 3;
  EXPECT_EQ(invoicePostingText(whole), "Kontiranjeto zavrsi");
  p = postInvoices(bazaFirma(), firma().DozvoliKorisnik, "F", QDate(2013, 4, 30));
  ASSERT_TRUE(p);
  EXPECT_EQ(invoicePostingText(p.value), "Nema prevzemeni fakturi so datum 30-04-2013: nitu edna faktura ne e iskontirana.");
  // A locked month refuses the invoice, named.
  lockMonth(2013, 3);
  sql("DELETE FROM dNalog WHERE nalBroj = 30456");
  p = postInvoices(bazaFirma(), firma().DozvoliKorisnik, "F", QDate(2013, 3, 31));
  ASSERT_TRUE(p);
  EXPECT_EQ(p.value.posted, 0);
  EXPECT_EQ(p.value.failures.size(), 3);  // two refused, one with its journal
}

}  // namespace cashbook_test
