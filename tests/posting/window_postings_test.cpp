// The postings the service document window and the receipt window make
// themselves: lines, accounts, texts, order, rounding and balancing per
// case; the refusals; nothing written when a posting fails.
#include <gtest/gtest.h>

#include "common/core/messages.h"
#include "materials/core/journal_number.h"
#include "materials/core/receipt.h"
#include "posting/core/receipt_posting.h"
#include "posting/core/window_postings.h"
#include "posting_fixture.h"

using namespace dx;
using namespace dx::posting;

namespace {

class WindowPostingTest : public posting_test::PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    for (const char* k : {"12300", "24904", "22100", "13004", "7421"})
      sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, 'Konto', -1)", {QString(k)});
    for (qint64 p : {345, 200, 1000, 10000, 300})
      sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (?, ?)", {p, "Partner " + QString::number(p)});
    if (scalar(bazaFirma(), "SELECT COUNT(*) FROM dDobkup WHERE dobKluc = 1").toInt() == 0)
      sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (1, 'Firma')");
    setRights(2);
  }
  static void setRights(int level) {
    RightsRow& r = firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[rightsFieldIndex("dozFakturiMag")] = level;
    r.levels[rightsFieldIndex("dozPriemMat")] = level;
  }

  // ---- service documents ----
  struct Usl {
    QString vid = "F";
    QString broj = "00012/13";
    double kol = 1;
    double cena = 0, danok = 0, dev = 0;
    int tarifa = 1;
  };
  void putUsl(const std::vector<Usl>& lines) {
    int stavka = 0;
    for (const Usl& u : lines)
      sql("INSERT INTO dUslugi (uslVidDok, uslBrojDok, uslStavka, uslKolicina, uslCena, uslDanok, uslTarifa, "
          "uslDevCena) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
          {u.vid, u.broj, ++stavka, u.kol, Money::fromDouble(u.cena).toDb(), Money::fromDouble(u.danok).toDb(),
           u.tarifa, Money::fromDouble(u.dev).toDb()});
  }
  static ServiceHead uslHead(const QString& vid = "F", const QString& broj = "00012/13") {
    return {vid, broj, QDate(2013, 3, 15), QDate(2013, 4, 14), 345, "ABC", vid == "D" ? "EUR" : "MKD"};
  }

  // ---- receipts ----
  struct Mat {
    int grupa = 3;
    double kol = 10, fakt = 100, zav = 0, rabat = 0, danok = 0, dev = 0;
    int tarifa = 1;
  };
  void putMat(const ReceiptHead& h, const std::vector<Mat>& lines) {
    int stavka = 0;
    for (const Mat& m : lines)
      sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matArtikal, "
          "matKolicina, matGrupa, matFaktCena, matZavTros, matRabatIzn, matDanok, matDevCena, matTarifa) "
          "VALUES (?, ?, ?, ?, ?, ?, 'A1', ?, ?, ?, ?, ?, ?, ?, ?)",
          {h.magacin, h.vidDok, h.brojDok, ++stavka, value::dateToDb(h.datum), h.partner, m.kol, m.grupa,
           Money::fromDouble(m.fakt).toDb(), Money::fromDouble(m.zav).toDb(), Money::fromDouble(m.rabat).toDb(),
           Money::fromDouble(m.danok).toDb(), Money::fromDouble(m.dev).toDb(), m.tarifa});
  }
  struct Cost {
    int vid = 1;
    qint64 partner = 300;
    double iznos = 0, danok = 0;
    QString dok = "T-1";
  };
  void putCosts(const ReceiptHead& h, const std::vector<Cost>& costs) {
    for (const Cost& c : costs)
      sql("INSERT INTO dTrosoci (trsMagacin, trsVidPriem, trsBrojPriem, trsVidTrosok, trsPartner, trsDokument, "
          "trsDatum, trsDospeva, trsIznos, trsDanok) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {h.magacin, h.vidDok, h.brojDok, c.vid, c.partner, c.dok, value::dateToDb(QDate(2013, 3, 2)),
           value::dateToDb(QDate(2013, 3, 20)), Money::fromDouble(c.iznos).toDb(), Money::fromDouble(c.danok).toDb()});
  }
  static ReceiptHead priemHead(int vid = 1, int mag = 1, const QString& profil = "ProfilOsnoven") {
    ReceiptHead h;
    h.magacin = mag;
    h.vidDok = vid;
    h.brojDok = "00007/13";
    h.vidNalog = vid == 1 ? "PM" : "UV";
    h.datum = QDate(2013, 3, 1);
    h.dospeva = QDate(2013, 3, 31);
    h.orgDokum = "F-99";
    h.partner = 200;
    h.imePartner = "Dobavuvac";
    h.deviza = vid == 2 ? "EUR" : "MKD";
    h.profil = profil;
    return h;
  }
  // Each line of a journal as "account side amount".
  static QStringList brief(const QString& vid, qint64 broj) {
    QStringList out;
    for (const QString& l : journal(vid, broj)) out << l.section(' ', 0, 1);
    return out;
  }
  ResultOf<finance::Posted> postPriem(const ReceiptHead& h, const ReceiptAnswers& a = {}) {
    return postReceiptWith(bazaFirma(), firma().DozvoliKorisnik, h, a);
  }
};

// ---- service documents ----------------------------------------------------------------

TEST_F(WindowPostingTest, ServiceCases) {
  struct Case {
    const char* name;
    QString vid;
    QString broj;
    std::vector<Usl> lines;
    QStringList expected;
  };
  const std::vector<Case> cases = {
      {"two tariffs",
       "F",
       "00012/13",
       {{.kol = 2, .cena = 118, .danok = 18, .tarifa = 1}, {.kol = 1, .cena = 105, .danok = 5, .tarifa = 2}},
       {"12000 D341", "74001 C200", "74002 C100", "23001 C36", "23002 C5"}},
      {"each amount rounded by itself; the balancing line takes the difference",
       "F",
       "00013/13",
       {{.cena = 100.5, .danok = 15.3305}},
       {"12000 D101", "74001 C85", "23001 C15", "76904 C1"}},
      {"tariff 0 only in the receivable; tariff 10",
       "F",
       "00014/13",
       {{.cena = 50, .tarifa = 0}, {.cena = 118, .danok = 18, .tarifa = 10}},
       {"12000 D168", "74000 C100", "23000 C18", "76904 C50"}},
      {"VAT alone",
       "F",
       "00015/13",
       {{.cena = 10, .danok = 10}},
       {"12000 D10", "23001 C10"}},
      {"negative quantities keep their side",
       "F",
       "00016/13",
       {{.kol = -2, .cena = 118, .danok = 18}},
       {"12000 D-236", "74001 C-200", "23001 C-36"}},
      {"export on 12100 and 7421 per tariff",
       "D",
       "00003/13",
       {{.kol = 2, .cena = 600, .dev = 9.75}, {.cena = 300, .dev = 4.88}, {.cena = 100, .tarifa = 2}},
       {"12100 D1600", "7421 C1500", "7421 C100"}},
  };
  for (const Case& c : cases) {
    std::vector<Usl> lines = c.lines;
    for (Usl& u : lines) u.vid = c.vid, u.broj = c.broj;
    putUsl(lines);
    const ResultOf<ServiceOutcome> r = postServiceDocument(bazaFirma(), firma().DozvoliKorisnik, uslHead(c.vid, c.broj));
    ASSERT_TRUE(r.isOk()) << c.name << ": " << r.message().toStdString();
    EXPECT_EQ(r.value, ServiceOutcome::Posted) << c.name;
    const QString vid = serviceJournalKind(c.vid);
    EXPECT_EQ(brief(vid, materials::journalNumberValue(c.broj)), c.expected) << c.name;
  }
  // The frame of every line: kind, number, line numbers in order, the
  // document number, unit 0, dates; the buyer on the receivable, 1 elsewhere.
  EXPECT_EQ(journal("F", 12),
            QStringList({"12000 D341 p345 u0 00012/13 /14 ABC", "74001 C200 p1 u0 00012/13 /14 Prihodi od proda`ba",
                         "74002 C100 p1 u0 00012/13 /14 Prihodi od proda`ba", "23001 C36 p1 u0 00012/13 /14 DDV obvrska",
                         "23002 C5 p1 u0 00012/13 /14 DDV obvrska"}));
  QSqlQuery q = exec(bazaFirma(),
                     "SELECT nalStavka, nalDatum, nalDatIzd, nalDeviza, nalDevDolzi FROM dNalog WHERE nalVid = 'D-Usl' "
                     "AND nalBroj = 3 ORDER BY nalStavka");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 1);
  EXPECT_EQ(value::dateFromDb(q.value(1)), QDate(2013, 3, 15));
  EXPECT_EQ(value::dateFromDb(q.value(2)), QDate(2013, 3, 15));
  EXPECT_EQ(q.value(3).toString(), "EUR");
  EXPECT_EQ(Money::fromDb(q.value(4)), Money::fromDouble(24.38));  // not rounded
  EXPECT_EQ(scalar(bazaFirma(), "SELECT SUM(nalDolzi) - SUM(nalPobaruva) FROM dNalog WHERE nalVid = 'F' AND nalBroj = 13")
                .toLongLong(),
            0);
  EXPECT_EQ(journal("F", 13).last(), "76904 C1 p1 u0 00013/13 /15 Usloglasuvawe nalog");
}

TEST_F(WindowPostingTest, ServiceRefusals) {
  ScopedRecordingMessages msgs;
  putUsl({{.cena = 118, .danok = 18}});
  kontirajUslugi(bazaFirma(), firma().DozvoliKorisnik, uslHead());
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, kMsgJournalWritten);
  EXPECT_EQ(msgs.shown[0].title, "Nalog broj:12 / F");
  // A second press, and a pro-forma of the same number: the journal exists,
  // its first line telling the document.
  for (const char* vid : {"F", "P"}) {
    msgs.clear();
    kontirajUslugi(bazaFirma(), firma().DozvoliKorisnik, uslHead(vid));
    EXPECT_EQ(msgs.texts(), QStringList{QString(kMsgJournalExists) +
                                        "\nNalogot 12 / F veke postoi, negovata prva stavka: 15-03-2013, dokument "
                                        "00012/13, ABC."})
        << vid;
    EXPECT_EQ(msgs.shown.at(0).icon, MsgIcon::Critical);
    EXPECT_EQ(msgs.shown.at(0).title, "Nalog broj:12 / F");
  }
  EXPECT_EQ(count(), 3);
  // A pro-forma without a journal: nothing written, nothing said.
  msgs.clear();
  kontirajUslugi(bazaFirma(), firma().DozvoliKorisnik, uslHead("P", "00020/13"));
  EXPECT_TRUE(msgs.shown.empty());
  // An invoice without lines: said so, not the success message.
  kontirajUslugi(bazaFirma(), firma().DozvoliKorisnik, uslHead("F", "00021/13"));
  EXPECT_EQ(msgs.texts(), QStringList{kMsgNothingToPost});

  // A tariff outside 0 to 10 refuses before any line, naming the line.
  putUsl({{.broj = "00030/13", .cena = 10}, {.broj = "00030/13", .cena = 10, .tarifa = 11}});
  ResultOf<ServiceOutcome> r = postServiceDocument(bazaFirma(), firma().DozvoliKorisnik, uslHead("F", "00030/13"));
  EXPECT_EQ(r.message(), QString(kMsgLineTariff).arg(2).arg(11));
  // Rights below 2.
  setRights(1);
  r = postServiceDocument(bazaFirma(), firma().DozvoliKorisnik, uslHead("F", "00031/13"));
  EXPECT_FALSE(r.isOk());
  setRights(2);
  // A locked month.
  putUsl({{.broj = "00032/13", .cena = 10}});
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  r = postServiceDocument(bazaFirma(), firma().DozvoliKorisnik, uslHead("F", "00032/13"));
  EXPECT_FALSE(r.isOk());
  EXPECT_EQ(count(), 3);
}

// ---- receipts ------------------------------------------------------------------------------

TEST_F(WindowPostingTest, DomesticCases) {
  struct Case {
    const char* name;
    int mag;
    QString profil;
    std::vector<Mat> lines;
    std::vector<Cost> costs;
    ReceiptAnswers answers;
    QStringList expected;
  };
  const Mat one{.zav = 0, .danok = 18};
  const Mat withCost{.zav = 5, .danok = 18};
  const std::vector<Case> cases = {
      {"plain", 1, "ProfilOsnoven", {one}, {}, {},
       {"22000 C1180", "31000 D1000", "13001 D180", "99018 D1000", "99518 C1000"}},
      {"supplier's own cost", 1, "ProfilOsnoven", {withCost}, {{.partner = 200, .iznos = 50, .danok = 9}}, {},
       {"22000 C1230", "31000 D1050", "13001 D180", "99018 D1000", "99518 C1000", "22000 C9", "13001 D9",
        "99018 D50", "99518 C50"}},
      {"another partner's cost", 1, "ProfilOsnoven", {withCost}, {{.partner = 300, .iznos = 50, .danok = 9}}, {},
       {"22000 C1180", "31000 D1050", "13001 D180", "99018 D1000", "99518 C1000", "22000 C59", "13001 D9",
        "99018 D50", "99518 C50"}},
      {"bill and advance answered Yes", 2, "ProfilOsnoven", {one}, {}, {.smetka = true, .avans = {{1, true}}},
       {"24904 C1180", "12300 D1000", "13001 D180", "99018 D1000", "99518 C1000"}},
      {"ProfilZumRak keeps its account", 3, "ProfilZumRak", {{.danok = 0}}, {}, {.avans = {{1, true}}},
       {"22000 C1000", "31000 D1000"}},
      {"groups under ProfilJovtRek", 1, "ProfilJovtRek", {{.grupa = 3, .kol = 1}, {.grupa = 6, .kol = 1}, {.grupa = 7, .kol = 1}},
       {}, {}, {"22000 C300", "31000 D100", "31001 D100", "31002 D100"}},
      {"groups under ProfilVyxTarn", 1, "ProfilVyxTarn", {{.grupa = 3, .kol = 1}, {.grupa = 6, .kol = 1}}, {}, {},
       {"22000 C200", "31000 D100", "31000 D100"}},
      {"warehouse 4", 4, "ProfilOsnoven", {{.kol = 1}}, {}, {}, {"22000 C100", "35100 D100"}},
      {"warehouse 4 under ProfilPelmora", 4, "ProfilPelmora", {{.kol = 1}}, {}, {}, {"22000 C100", "66000 D100"}},
      {"warehouse 5 by group", 5, "ProfilVyxTarn", {{.kol = 1}}, {}, {}, {"22000 C100", "31004 D100"}},
      {"warehouse 7", 7, "ProfilOsnoven", {{.kol = 1}}, {}, {}, {"22000 C100", "66000 D100"}},
      {"tariffs 2 and 10", 1, "ProfilOsnoven", {{.kol = 1, .danok = 5, .tarifa = 2}, {.kol = 1, .danok = 18, .tarifa = 10}},
       {}, {},
       {"22000 C223", "31000 D200", "13002 D5", "99005 D100", "99505 C100", "13000 D18", "99018 D100", "99518 C100"}},
      {"VAT of 0.40: a line of 0 and the memo pair of its base", 1, "ProfilOsnoven",
       {{.kol = 1, .fakt = 10, .danok = 0.4}}, {}, {},
       {"22000 C10", "31000 D10", "13001 D0", "99018 D2", "99518 C2"}},
      {"rounding balanced on 76904", 1, "ProfilJovtRek", {{.grupa = 3, .kol = 1, .fakt = 100.5}, {.grupa = 6, .kol = 1, .fakt = 100.5}},
       {}, {}, {"22000 C201", "31000 D101", "31001 D101", "76904 C1"}},
      {"costs alone: VAT without payable, payable without VAT", 1, "ProfilOsnoven", {},
       {{.vid = 1, .partner = 300, .danok = 9}, {.vid = 2, .partner = 300, .iznos = 20}}, {},
       {"13001 D9", "99018 D50", "99518 C50", "22000 C20", "46903 D11"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    ReceiptHead h = priemHead(1, c.mag, c.profil);
    h.brojDok = QString("%1/13").arg(++n, 5, 10, QChar('0'));
    putMat(h, c.lines);
    putCosts(h, c.costs);
    const ResultOf<finance::Posted> r = postPriem(h, c.answers);
    ASSERT_TRUE(r.isOk()) << c.name << ": " << r.message().toStdString();
    EXPECT_EQ(brief("PM", receiptJournalNumber(h)), c.expected) << c.name;
  }
  // The frame: supplier line due on the due date with its name; goods
  // under partner 1; the balancing line under partner 1, unit 10.
  EXPECT_EQ(journal("PM", 1).first(), "22000 C1180 p200 u0 F-99 /31 Dobavuvac");
  EXPECT_EQ(journal("PM", 1).at(1), "31000 D1000 p1 u0 F-99 /1 Surovini vo sklad");
  EXPECT_EQ(journal("PM", 3).at(5), "22000 C59 p300 u0 T-1 /20 Partner 300");
  EXPECT_EQ(journal("PM", 14).last(), "76904 C1 p1 u10 F-99 /1 Usloglasuvawe nalog");
  EXPECT_EQ(journal("PM", 15).last(), "46903 D11 p1 u10 F-99 /1 Usloglasuvawe nalog");
}

TEST_F(WindowPostingTest, DomesticQuestionsNamedBeforeWriting) {
  ReceiptHead h = priemHead(1, 1, "ProfilJovtRek");
  putMat(h, {{.grupa = 3, .kol = 1}, {.grupa = 6, .kol = 1}, {.grupa = 7, .kol = 1}});
  const ResultOf<ReceiptQuestions> q = prepareReceiptPosting(bazaFirma(), firma().DozvoliKorisnik, h);
  ASSERT_TRUE(q.isOk());
  EXPECT_TRUE(q.value.smetka);
  EXPECT_EQ(q.value.avans, (std::vector<int>{1, 6, 7}));
  // Each answer for its own goods line.
  ASSERT_TRUE(postPriem(h, {.avans = {{6, true}}}).isOk());
  EXPECT_EQ(brief("PM", 7), QStringList({"22000 C300", "31000 D100", "12300 D100", "31002 D100"}));
  // Costs alone: no supplier line, no bill question.
  ReceiptHead c = priemHead(1, 1);
  c.brojDok = "00008/13";
  putCosts(c, {{.partner = 300, .iznos = 20}});
  const ResultOf<ReceiptQuestions> q2 = prepareReceiptPosting(bazaFirma(), firma().DozvoliKorisnik, c);
  EXPECT_FALSE(q2.value.smetka);
  EXPECT_TRUE(q2.value.avans.empty());
}

TEST_F(WindowPostingTest, ImportCases) {
  struct Case {
    const char* name;
    int mag;
    QString profil;
    std::vector<Mat> lines;
    std::vector<Cost> costs;
    QStringList expected;
  };
  const std::vector<Case> cases = {
      {"customs, VAT and a cost", 1, "ProfilOsnoven",
       {{.kol = 10, .fakt = 100, .zav = 5, .rabat = 20, .danok = 22.5, .dev = 1.6}},
       {{.partner = 300, .iznos = 50, .danok = 9}},
       {"22100 C1000", "31000 D1250", "13003 D225", "99018 D1250", "99518 C1250", "22000 C425", "22000 C59",
        "13001 D9", "99018 D50", "99518 C50"}},
      {"no customs, no VAT", 2, "ProfilOsnoven", {{.kol = 1}}, {}, {"22100 C100", "60000 D100"}},
      {"tariff 2", 1, "ProfilOsnoven", {{.kol = 1, .danok = 5, .tarifa = 2}}, {},
       {"22100 C100", "31000 D100", "13004 D5", "99005 D100", "99505 C100", "22000 C5"}},
      {"ProfilZumRak: customs partner and warehouse 3", 3, "ProfilZumRak", {{.kol = 1, .rabat = 10}}, {},
       {"22100 C100", "31000 D110", "22000 C10"}},
      {"warehouse 6 by group", 6, "ProfilVyxTarn", {{.kol = 1}}, {}, {"22100 C100", "63000 D100"}},
      {"rounding balanced on 76904", 1, "ProfilJovtRek", {{.grupa = 3, .kol = 1, .fakt = 100.5}, {.grupa = 6, .kol = 1, .fakt = 100.5}},
       {}, {"22100 C201", "31000 D101", "31001 D101", "76904 C1"}},
      {"cost rows alone", 1, "ProfilOsnoven", {},
       {{.vid = 1, .partner = 300, .danok = 9}, {.vid = 2, .partner = 300, .iznos = 20}},
       {"13001 D9", "99018 D50", "99518 C50", "22000 C20", "46903 D11"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    ReceiptHead h = priemHead(2, c.mag, c.profil);
    h.brojDok = QString("%1/13").arg(++n, 5, 10, QChar('0'));
    putMat(h, c.lines);
    putCosts(h, c.costs);
    const ResultOf<finance::Posted> r = postPriem(h);
    ASSERT_TRUE(r.isOk()) << c.name << ": " << r.message().toStdString();
    EXPECT_EQ(brief("UV", n), c.expected) << c.name;
  }
  QStringList first = journal("UV", 1);
  EXPECT_EQ(first.at(0), "22100 C1000 p200 u0 F-99 /31 Dobavuvac");
  EXPECT_EQ(first.at(5), "22000 C425 p1000 u0 F-99 /1 Carina");
  EXPECT_EQ(first.at(7), "13001 D9 p1 u0 T-1 /2 Platen DDV od zavisni tro{oci");  // due on the cost's date
  EXPECT_EQ(journal("UV", 4).at(2), "22000 C10 p10000 u0 F-99 /1 Carina");
  QSqlQuery q = exec(bazaFirma(), "SELECT nalDeviza, nalDevPobaruva FROM dNalog WHERE nalVid = 'UV' AND nalBroj = 1 "
                                  "AND nalStavka = 1");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), "EUR");
  EXPECT_EQ(Money::fromDb(q.value(1)), Money::fromDenars(16));
}

TEST_F(WindowPostingTest, ReceiptRefusals) {
  ScopedRecordingMessages msgs;
  ReceiptHead h = priemHead(1, 1);
  putMat(h, {{.kol = 1}});
  // Kind 3 refused even without a journal.
  ReceiptHead other = h;
  other.vidDok = 3;
  EXPECT_EQ(prepareReceiptPosting(bazaFirma(), firma().DozvoliKorisnik, other).message(), kMsgNoAutoPosting);
  // Rights below 2.
  setRights(1);
  EXPECT_EQ(postPriem(h).message(), materials::kMsgNoRightAdd);
  setRights(2);
  // A tariff outside 0 to 10 names the line.
  ReceiptHead bad = h;
  bad.brojDok = "00009/13";
  putMat(bad, {{.kol = 1}, {.kol = 1, .tarifa = 12}});
  EXPECT_EQ(postPriem(bad).message(), QString(kMsgLineTariff).arg(2).arg(12));
  // Nothing to post.
  ReceiptHead empty = h;
  empty.brojDok = "00010/13";
  EXPECT_EQ(postPriem(empty).message(), kMsgNothingToPost);
  // A failure half-way (a cost partner the register lacks) leaves no line.
  ReceiptHead broken = h;
  broken.brojDok = "00011/13";
  putMat(broken, {{.kol = 1}});
  putCosts(broken, {{.partner = 999, .iznos = 5}});
  EXPECT_FALSE(postPriem(broken).isOk());
  EXPECT_EQ(count("nalBroj = 11"), 0);
  // A locked month.
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  EXPECT_FALSE(postPriem(h).isOk());
  EXPECT_EQ(count(), 0);
  sql("DELETE FROM dZabrana");
  // Posted once; then the journal exists, before the kind is looked at.
  ASSERT_TRUE(kontirajPriemWindow(bazaFirma(), firma().DozvoliKorisnik, h));
  EXPECT_EQ(msgs.lastText(), kMsgJournalWritten);
  EXPECT_EQ(msgs.shown.back().title, "Nalog broj:7 / PM");
  other.vidNalog = "PM";
  for (const ReceiptHead& again : {h, other}) {
    msgs.clear();
    EXPECT_FALSE(kontirajPriemWindow(bazaFirma(), firma().DozvoliKorisnik, again));
    EXPECT_EQ(msgs.texts(), QStringList{QString(kMsgJournalExists) +
                                        "\nNalogot 7 / PM veke postoi, negovata prva stavka: 01-03-2013, dokument "
                                        "F-99, Dobavuvac."});
    EXPECT_EQ(msgs.shown.at(0).title, "Nalog broj:7 / PM");
  }
  // Under ProfilPelmora the composed number is the journal and titles the refusal.
  ReceiptHead pel = h;
  pel.brojDok = "00012/13";
  pel.profil = "ProfilPelmora";
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('PM', 122, 1)");
  const Result r = prepareReceiptPosting(bazaFirma(), firma().DozvoliKorisnik, pel);
  EXPECT_EQ(r.message(), kMsgJournalExists);  // a journal line that tells nothing more
  EXPECT_EQ(r.title(), "Nalog broj:122 / PM");
}

}  // namespace
