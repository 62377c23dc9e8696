// What the year-end writes, the next area finds.  The closing, every
// carry-over and the statements' rules store their codes (journal kinds,
// accounts, documents, currencies, articles) without trailing blanks, typed
// or given with them ("ZAV  " of the closing's box, " PS  " of an emptied
// carry-over box, "EUR " and "74 " typed), and the journal review finds the
// closing by its kind ZAV and the opening journal by " PS".  A file an
// earlier build wrote with padded kinds is brought up to date: its closings
// keep journals of their own, its opening journals join the opening journal
// of their number, every other kind loses its trailing blanks too, and the
// review, the kept sums and the next carry-over meet them under the kinds as
// stored.
#include "common/core/db/schema.h"
#include "common/core/numbering.h"
#include "reviewed_journals.h"
#include "finance/yearend/core/carryover.h"
#include "finance/yearend/core/closing.h"
#include "finance/yearend/core/rules.h"
#include "finance/yearend/core/statement.h"
#include "yearend_fixture.h"

using namespace dx;
using namespace dx::yearend;
using yearend_test::amt;

namespace stored_codes_test {

Money m(const char* t) { return *Money::parse(t); }

class StoredCodesTest : public yearend_test::YearEndTest {
 protected:
  void SetUp() override {
    YearEndTest::SetUp();
    sql("INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES (' PS', 'Po~etna sostojba'), ('ZAV', 'Zatvorawe')");
    for (const char* k : {"10000", "12000", "12100", "40000", "74000", "49000", "79000", "80000", "81000", "82000",
                          "95100", "89000", "89100", "26300"})
      sql("INSERT INTO dKplan (kplKonto, kplNaziv, kplOpis) VALUES (?, ?, ?)", {k, QString("Konto %1").arg(k), k});
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (5, 'Kupuvac AD')");
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin')");
    sql("INSERT INTO dArtikal (artKluc, artOpis, artEdm, artGrupa, artTarifa) VALUES ('A1', 'Stol', 'kom', 1, 1)");
    previous_ = makeCompany(2012, "proba");
    ASSERT_TRUE(openDatabase("lani", previous_).ok);
    {
      const QSqlDatabase lani = QSqlDatabase::database("lani", false);
      exec(lani, "INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (5, 'Kupuvac')");
      journalLine("1", 1, 1, QDate(2012, 1, 1), "10000", 1, 0, "5000", "0", lani);
      journalLine("1", 1, 2, QDate(2012, 3, 1), "12000", 5, 0, "1200", "0", lani, "F-1");
      journalLine("1", 1, 3, QDate(2012, 4, 1), "12000", 5, 0, "0", "200", lani, "F-1");
      journalLine("1", 1, 4, QDate(2012, 4, 1), "40000", 1, 0, "999", "0", lani);
      exec(lani,
           "INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalDokument, nalDeviza, "
           "nalDevDolzi, nalDatIzd, nalDatDos) VALUES ('1', 2, 1, '2012-05-05', '12100', 5, 'I-1', 'EUR', ?, "
           "'2012-05-05', '2012-06-05')",
           {m("100").toDb()});
      exec(lani,
           "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matGrupa, matArtikal, "
           "matKolicina, matFaktCena, matZavTros, matRabatIzn) VALUES (1, 1, '00001/12', 1, '2012-07-01', 1, 'A1', "
           "10, ?, 0, 0)",
           {m("5").toDb()});
    }
    closeDatabase("lani");
    // The year's expenses and revenues.
    journalLine("10", 1, 1, QDate(2013, 6, 1), "40000", 1, 0, "1000", "0");
    journalLine("10", 1, 2, QDate(2013, 6, 1), "74000", 5, 0, "0", "1500");
  }

  CarryRun run(const QString& vid) const {
    CarryRun r;
    r.source = previous_;
    r.vid = vid;
    r.datum = QDate(2013, 1, 1);
    return r;
  }

  // Every code the year-end writes that carries a trailing blank, as
  // "table.column [value]"; a column's stored blank (" ") is none.
  static QStringList paddedCodes() {
    QStringList out;
    const std::vector<std::pair<const char*, std::vector<const char*>>> columns = {
        {"dNalog", {"nalVid", "nalKonto", "nalDokument", "nalDeviza"}},
        {"dNalogZbir", {"nzVid", "nzKonto"}},
        {"dMater", {"matVidNalog", "matArtikal", "matBrojDok", "matOrgDokum"}},
        {"dKplan", {"kplKonto"}},
        {"dBilansi", {"bilKonto"}},
    };
    for (const auto& [table, cols] : columns)
      for (const char* col : cols) {
        QSqlQuery q = exec(bazaFirma(), QString("SELECT %2 FROM %1 WHERE %2 <> RTRIM(%2) AND RTRIM(%2) <> ''")
                                            .arg(QString::fromLatin1(table), QString::fromLatin1(col)));
        while (q.next()) out << QString("%1.%2 [%3]").arg(table, col, q.value(0).toString());
      }
    return out;
  }

  // The journal review of 2013 asked for `kind` as typed in its box: the
  // rows "kind/number debit credit".
  static QStringList reviewed(const QString& kind) {
    QStringList out;
    for (const finance::ReviewRow& r : dxtest::reviewedJournals(bazaFirma(), kind, 2013))
      out << QString("[%1]/%2 %3 %4").arg(r.vid).arg(r.broj).arg(amt(r.vkDolzi), amt(r.vkPobaruva));
    return out;
  }

  // The lines as "[kind]/number/line account", by kind as the texts compare
  // byte by byte, then number and line.
  static QStringList journalLines() {
    std::vector<std::pair<QString, QString>> lines;
    QSqlQuery q = exec(bazaFirma(), "SELECT nalVid, nalBroj, nalStavka, nalKonto FROM dNalog WHERE nalVid <> '10' "
                                    "ORDER BY nalBroj, nalStavka");
    while (q.next())
      lines.emplace_back(q.value(0).toString(), QString("[%1]/%2/%3 %4")
                                                    .arg(q.value(0).toString())
                                                    .arg(q.value(1).toLongLong())
                                                    .arg(q.value(2).toLongLong())
                                                    .arg(q.value(3).toString()));
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& l : lines) out << l.second;
    return out;
  }

  // The sums the database keeps per kind against those of the lines.
  static void expectKeptSumsOfLines() {
    const QStringList lines =
        dxtest::rows(bazaFirma(), "SELECT nalVid, COUNT(*), SUM(nalDolzi), SUM(nalPobaruva) FROM dNalog "
                                  "GROUP BY nalVid ORDER BY nalVid");
    const QStringList kept =
        dxtest::rows(bazaFirma(), "SELECT nzVid, SUM(nzBroj), SUM(nzDolzi), SUM(nzPobaruva) FROM dNalogZbir "
                                  "WHERE nzBroj > 0 GROUP BY nzVid ORDER BY nzVid");
    EXPECT_EQ(kept, lines);
  }

  QString previous_;
};

}  // namespace stored_codes_test

using stored_codes_test::StoredCodesTest;

TEST_F(StoredCodesTest, TheYearEndStoresItsCodesWithoutTrailingBlanksAndTheReviewFindsThemByKind) {
  // The carry-overs with their kind boxes emptied, a currency and an account
  // typed with a blank.
  BalanceOptions b;
  b.od = QDate(2012, 1, 1);
  b.doo = QDate(2012, 12, 31);
  ResultOf<CarryOutcome> r = carryBalances(bazaFirma(), rights(2), run(" PS  "), b);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  OpenItemOptions i;
  i.konto = "12000";
  i.od = b.od;
  i.doo = b.doo;
  r = carryOpenItems(bazaFirma(), rights(2), run(" PS  "), i);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  ForeignOptions f;
  f.konto = "121 ";
  f.deviza = "EUR ";
  f.kurs = 61.5;
  f.od = b.od;
  f.doo = b.doo;
  r = carryForeignItems(bazaFirma(), rights(2), run(" PS  "), f);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  EXPECT_EQ(r.value.lines, 1);
  StockOptions s;
  s.od = b.od;
  s.doo = b.doo;
  ASSERT_TRUE(carryStock(bazaFirma(), rights(2), previous_, s, 2013).isOk());

  // The closing under the kind its window proposes, "ZAV  ".
  ClosingRequest c;
  c.od = QDate(2013, 1, 1);
  c.doo = c.datum = QDate(2013, 12, 31);
  ASSERT_EQ(c.vid, kClosingKind);
  const ResultOf<finance::Posted> closed = postClosing(bazaFirma(), rights(2), c);
  ASSERT_TRUE(closed.isOk()) << closed.message().toStdString() << closed.errorText().toStdString();
  EXPECT_EQ(closed.value.vid, "ZAV");

  // A statement's rule typed with a blank, and the statement of it.
  sql("INSERT INTO dVidBilans (vblKluc, vblOpis) VALUES (1, 'Bilans na uspeh')");
  RuleBoxes rule{.bilans = "1", .aop = "201", .opis = "Prihodi", .konto = "74 ", .procent = "100"};
  rule.strana = 2;
  ASSERT_TRUE(saveRule(bazaFirma(), rights(2), rule).isOk());
  StatementRequest sr;
  sr.scheme = 1;
  sr.heading.od = c.od;
  sr.heading.doo = c.doo;
  sr.noPreviousYear = true;
  const ResultOf<Statement> st = runStatement(bazaFirma(), bazaNaslov(), sr, nullptr);
  ASSERT_TRUE(st.isOk()) << st.message().toStdString();
  const ResultOf<std::vector<ComputedRow>> computed = readComputedStatement(bazaNaslov());
  ASSERT_TRUE(computed.isOk());
  ASSERT_EQ(computed.value.size(), 1u);
  EXPECT_EQ(amt(computed.value[0].current), "1,500");

  EXPECT_EQ(paddedCodes(), QStringList{});
  EXPECT_EQ(column("SELECT DISTINCT matVidNalog FROM dMater"), QStringList{" PS"});
  EXPECT_EQ(column("SELECT DISTINCT nalDeviza FROM dNalog WHERE nalKonto = '12100'"), QStringList{"EUR"});
  // One opening journal of the three carry-overs, each after the one before.
  EXPECT_EQ(column("SELECT nalStavka FROM dNalog WHERE nalVid = ' PS' ORDER BY nalStavka"),
            (QStringList{"1", "12", "23"}));
  expectKeptSumsOfLines();

  // The review finds each journal by its kind, typed as the windows show it
  // or as stored.
  const QStringList closing{"[ZAV]/1 " + amt(closed.value.dolzi) + " " + amt(closed.value.pobaruva)};
  EXPECT_EQ(reviewed("ZAV"), closing);
  EXPECT_EQ(reviewed(kClosingKind), closing);
  EXPECT_EQ(reviewed(kEarlierOpeningKind), QStringList{"[ PS]/1 12,150 0"});
  EXPECT_EQ(reviewed(" PS  "), QStringList{"[ PS]/1 12,150 0"});
  EXPECT_EQ(reviewed("PS"), QStringList{});  // the leading blank counts
  EXPECT_EQ(reviewed(" ").size(), 3);
  // The closing's print and the next closing under the kind meet it.
  const report::Params printed = journalLaunch(kClosingKind, 1, c.datum).naslov.value_or(report::Params{});
  const auto tekst1 = std::find_if(printed.begin(), printed.end(), [](const report::Param& p) { return p.column == "Tekst1"; });
  ASSERT_NE(tekst1, printed.end());
  EXPECT_EQ(tekst1->value.toString(), "ZAV");
  const ResultOf<finance::Posted> again = postClosing(bazaFirma(), rights(2), c);
  ASSERT_TRUE(again.isRefused());
  EXPECT_EQ(again.message(), kMsgClosingExists);
  EXPECT_EQ(numbering::proposeJournalNumber(bazaFirma(), "ZAV").value, 2);
}

TEST_F(StoredCodesTest, AFileAnEarlierBuildWroteWithPaddedKindsIsBroughtUpToDate) {
  // As an earlier build left them: the rounding-off journal ZAV/1 and two
  // closings under "ZAV  ", one of them of the same number; the balances in
  // " PS"/1 and the open items carried with an emptied box into " PS  "/1
  // and " PS  "/2; the opening stock under " PS  "; a cash journal "BP  ".
  struct Line {
    const char* vid;
    int broj, stavka;
    const char* konto;
    const char* dolzi;
    const char* pobaruva;
    const char* dokument;
  };
  const QDate d(2013, 12, 31);
  for (const Line& l : std::vector<Line>{{"ZAV", 1, 1, "46903", "1", "0", ""},
                                         {"ZAV", 1, 2, "10000", "0", "1", ""},
                                         {"ZAV  ", 1, 1, "49000", "1000", "0", "Zav.Presm. 2013"},
                                         {"ZAV  ", 1, 2, "40000", "0", "1000", "Zav.Pres. 2013"},
                                         {"ZAV  ", 1, 3, "74000", "1500", "0", "Zav.Pres. 2013"},
                                         {"ZAV  ", 2, 1, "79000", "0", "7", "Zav.Presm. 2013"},
                                         {"ZAV  ", 2, 2, "80000", "7", "0", "Zav.Presm. 2013"},
                                         {" PS", 1, 1, "10000", "5000", "0", " PS 2013"},
                                         {" PS", 1, 2, "10500", "300", "0", " PS 2013"},
                                         {" PS  ", 1, 1, "12000", "1000", "0", "F-1"},
                                         {" PS  ", 1, 2, "12000", "0", "50", "F-2"},
                                         {" PS  ", 2, 1, "12100", "6150", "0", "I-1"},
                                         {"BP  ", 1, 1, "10201", "70", "0", "1"}})
    journalLine(l.vid, l.broj, l.stavka, l.vid[0] == ' ' ? QDate(2013, 1, 1) : d, l.konto, l.konto[1] == '2' ? 5 : 1,
                0, l.dolzi, l.pobaruva, bazaFirma(), l.dokument);
  sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matArtikal, matKolicina, "
      "matVidNalog, matBrojNalog) VALUES (1, 1, '00000/PS', 1, '2013-01-01', 'A1', 10, ' PS  ', 1), "
      "(1, 1, '00001/13', 1, '2013-02-01', 'A1', 1, ' ', 0)");
  ASSERT_EQ(reviewed("ZAV").size(), 1);  // what the earlier build's review found

  const int program = schema::programVersion(schema::DbKind::Company);
  ASSERT_TRUE(schema::recordVersion(bazaFirma(), schema::versionStamp(schema::DbKind::Company, program - 1)).isOk());
  const Result up = schema::bringUpToDate(bazaFirma(), schema::DbKind::Company);
  ASSERT_TRUE(up.isOk()) << up.message().toStdString() << up.errorText().toStdString();

  // The closing of the taken number moves above every number of its kind;
  // the other keeps its own.  The open items follow the balances of their
  // journal after a gap of ten; the one of a number of its own keeps it.
  const QStringList expected{"[ PS]/1/1 10000",  "[ PS]/1/2 10500", "[ PS]/1/13 12000", "[ PS]/1/14 12000",
                             "[ PS]/2/1 12100",  "[BP]/1/1 10201",   "[ZAV]/1/1 46903",  "[ZAV]/1/2 10000",
                             "[ZAV]/2/1 79000",  "[ZAV]/2/2 80000", "[ZAV]/3/1 49000",  "[ZAV]/3/2 40000",
                             "[ZAV]/3/3 74000"};
  EXPECT_EQ(journalLines(), expected);
  EXPECT_EQ(column("SELECT matVidNalog || '|' FROM dMater ORDER BY matBrojDok"), (QStringList{" PS|", " |"}));
  expectKeptSumsOfLines();
  EXPECT_EQ(reviewed("ZAV"), (QStringList{"[ZAV]/1 1 1", "[ZAV]/2 7 7", "[ZAV]/3 2,500 1,000"}));
  EXPECT_EQ(reviewed(kEarlierOpeningKind), (QStringList{"[ PS]/1 6,300 50", "[ PS]/2 6,150 0"}));

  // Brought up to date again, nothing moves.
  ASSERT_TRUE(schema::recordVersion(bazaFirma(), schema::versionStamp(schema::DbKind::Company, program - 1)).isOk());
  ASSERT_TRUE(schema::bringUpToDate(bazaFirma(), schema::DbKind::Company).isOk());
  EXPECT_EQ(journalLines(), expected);

  // The next closing and the next carry-over meet the journals as stored:
  // ZAV/3 is taken, the open items of 120 are in " PS"/1 already.
  ClosingRequest c;
  c.od = QDate(2013, 1, 1);
  c.doo = c.datum = d;
  c.broj = 3;
  EXPECT_EQ(postClosing(bazaFirma(), rights(2), c).message(), kMsgClosingExists);
  EXPECT_EQ(numbering::proposeJournalNumber(bazaFirma(), "ZAV").value, 4);
  OpenItemOptions i;
  i.konto = "12000";
  i.od = QDate(2012, 1, 1);
  i.doo = QDate(2012, 12, 31);
  const ResultOf<CarryOutcome> r = carryOpenItems(bazaFirma(), rights(2), run(" PS  "), i);
  EXPECT_TRUE(r.refusedBecause(CarryRefusal::AlreadyCarried));
  EXPECT_EQ(r.value.replaced, 2);
}
