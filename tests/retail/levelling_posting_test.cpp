// The posting of a price levelling: the entry per tariff, its signs, the
// lines left out, the rounding of each line, and the refusals.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "common/core/report/launch.h"
#include "common/core/report/report_data.h"
#include "materials/core/stock_list.h"
#include "retail/core/levelling.h"
#include "retail/core/levelling_posting.h"

using namespace dx;
using namespace dx::retail;

namespace {

using LevellingPostingTest = level_test::LevelTest;

LevellingPostHead head(const QString& broj = "0007/81", int mag = 10) {
  return {mag, broj, "NIVEL", QDate(2024, 3, 15)};
}

LevellingPostLine line(qint64 tarifa, double kol, double stara, double nova, double danok) {
  return {0, tarifa, kol, Money::fromDouble(stara), Money::fromDouble(nova), Money::fromDouble(danok)};
}

// The lines as "konto dolzi pobaruva opis", amounts in whole denars.
QStringList shown(const finance::Journal& j) {
  QStringList out;
  for (const finance::JournalLine& l : j.lines)
    out << QString("%1 %2 %3 %4")
               .arg(l.konto, QString::number(l.dolzi.toDouble()), QString::number(l.pobaruva.toDouble()), l.opis);
  return out;
}

TEST(LevellingJournal, PerTariffSignsZerosAndRounding) {
  struct Case {
    const char* name;
    std::vector<LevellingPostLine> lines;
    QStringList expected;
  };
  const Case cases[] = {
      {"increase and reduction over two tariffs",
       {line(1, 10, 118, 141.6, 3.6), line(2, 4, 52.5, 47.25, -0.25)},
       {"66300 236 0 Proda`na vrednost", "66300 -21 0 Proda`na vrednost", "66401 0 36 Obvrska ddv",
        "66402 0 -1 Obvrska ddv", "66900 0 180 Razlika vo cena"}},
      {"each line rounded by itself, no balancing line",
       {line(1, 1, 0, 100.5, 15.33)},
       {"66300 101 0 Proda`na vrednost", "66401 0 15 Obvrska ddv", "66900 0 85 Razlika vo cena"}},
      {"tariffs 2 to 4 each on 66402; only tariff 2 numbered from 1",
       {line(3, 1, 10, 20, 1), line(2, 1, 10, 20, 1), line(4, 1, 10, 20, 1)},
       {"66300 10 0 Proda`na vrednost", "66300 10 0 Proda`na vrednost", "66300 10 0 Proda`na vrednost",
        "66402 0 1 Obvrska ddv", "66402 0 1 Obvrska ddv", "66402 0 1 Obvrska ddv", "66900 0 27 Razlika vo cena"}},
      {"a tariff that cancels out keeps its VAT line",
       {line(1, 1, 10, 20, 2), line(1, 1, 20, 10, -1)},
       {"66401 0 1 Obvrska ddv", "66900 0 -1 Razlika vo cena"}},
      {"an amount that rounds to 0 is still written",
       {line(1, 1, 10, 10.3, 0)},
       {"66300 0 0 Proda`na vrednost", "66900 0 0 Razlika vo cena"}},
      {"negative halves go towards zero",
       {line(1, 1, 10, 7.5, 0)},
       {"66300 -2 0 Proda`na vrednost", "66900 0 -2 Razlika vo cena"}},
      {"nothing changes", {line(1, 5, 10, 10, 0)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ResultOf<finance::Journal> j = levellingJournal(head(), c.lines);
    ASSERT_TRUE(j);
    EXPECT_EQ(shown(j.value), c.expected);
    for (std::size_t i = 0; i < j.value.lines.size(); ++i) {
      const finance::JournalLine& l = j.value.lines[i];
      EXPECT_EQ(l.stavka, qint64(i) + 1);
      EXPECT_EQ(l.datum, QDate(2024, 3, 15));
      EXPECT_EQ(l.datDos, QDate(2024, 3, 15));
      EXPECT_EQ(l.dokument, "0007/81");
      EXPECT_EQ(l.partner, 1);
    }
    EXPECT_EQ(j.value.vid, "NIVEL");
    EXPECT_EQ(j.value.broj, 7);
  }
}

TEST(LevellingJournal, TariffOutsideOneToTenIsRefused) {
  for (qint64 t : {0, 11, -1}) {
    LevellingPostLine l = line(t, 1, 10, 12, 0.3);
    l.stavka = 3;
    const ResultOf<finance::Journal> j = levellingJournal(head(), {line(1, 1, 1, 2, 0), l});
    EXPECT_TRUE(j.refusedBecause(LevellingRefusal::BadTariff)) << t;
    EXPECT_EQ(j.message(), QString("Stavka 3: tarifata %1 ne e od 1 do 10. Nalogot ne e zapisan.").arg(t));
  }
}

TEST_F(LevellingPostingTest, WritesTheEntryOnceInOneTransaction) {
  stored(10, "0007/81", 1, "A1", 10, 118, 141.6, 3.6, 1, QDate(2024, 3, 1));
  stored(10, "0007/81", 2, "B2", 4, 52.5, 47.25, -0.25, 2, QDate(2024, 3, 1));
  ASSERT_TRUE(kontirajNivelacija(db(), rights(2), head())) << msgs.texts().join("; ").toStdString();
  EXPECT_EQ(msgs.lastText(), "Uspesno proknizena nivelacija vo Dizivevazto");
  EXPECT_EQ(msgs.shown.back().title, "Avtomatsko kontiranje");
  // The date shown in the window, not the lines' dates.
  EXPECT_EQ(dxtest::rows(db(),
                         "SELECT nalVid, nalBroj, nalStavka, nalKonto, nalDolzi, nalPobaruva, nalDatum, nalDatIzd, "
                         "nalDatDos, nalPartner, nalPatnik, nalDokument, nalDeviza FROM dNalog ORDER BY nalStavka"),
            (QStringList{"NIVEL|7|1|66300|2360000|0|2024-03-15|2024-03-15|2024-03-15|1|0|0007/81|MKD",
                         "NIVEL|7|2|66300|-210000|0|2024-03-15|2024-03-15|2024-03-15|1|0|0007/81|MKD",
                         "NIVEL|7|3|66401|0|360000|2024-03-15|2024-03-15|2024-03-15|1|0|0007/81|MKD",
                         "NIVEL|7|4|66402|0|-10000|2024-03-15|2024-03-15|2024-03-15|1|0|0007/81|MKD",
                         "NIVEL|7|5|66900|0|1800000|2024-03-15|2024-03-15|2024-03-15|1|0|0007/81|MKD"}));
  // Posted again, and another shop's 0007/81 (the same journal): refused.
  msgs.clear();
  stored(11, "0007/81", 1, "A1", 1, 118, 141.6, 3.6, 1);
  for (int mag : {10, 11}) {
    EXPECT_FALSE(kontirajNivelacija(db(), rights(2), head("0007/81", mag)));
    EXPECT_EQ(msgs.lastText(), "Toj nalog e veke proknizen vo Dizivevazto !!!\nNalogot 7 / NIVEL veke postoi, negovata prva "
                               "stavka: 15-03-2024, dokument 0007/81, Proda`na vrednost.");
    EXPECT_EQ(msgs.shown.back().title, "Nalog broj:7 / NIVEL");
  }
  EXPECT_EQ(count("dNalog"), 5);
}

// A shop's stock at sale prices stands at its last levelling's prices: 20
// pieces received at 590 and levelled to 708 list at 14,160.00, the 11,800.00
// before the levelling and the 2,360.00 its journal puts on 66300; on paper
// the selection reads the levelling too.
TEST_F(LevellingPostingTest, TheShopsStockAtSalePricesEqualsItsJournal) {
  stored(10, "0001/21", 1, "A1", 20, 500, 590, 0, 1, QDate(2024, 3, 1), 21);
  materials::StockListFilter f;
  f.magacin = 10;
  f.od = QDate(2024, 1, 1);
  f.doo = QDate(2024, 3, 31);
  f.grupaDo = 9999;
  f.cena = materials::StockValuation::Prodazna;
  auto value = [&] {
    const ResultOf<materials::StockList> l = readStockList(db(), materials::StockListDef::prodavnica(), f);
    EXPECT_TRUE(l.isOk()) << l.errorText().toStdString();
    return l.value.vrednost;
  };
  const Money before = value();
  EXPECT_EQ(before, Money::fromDouble(11800));
  stored(10, "0007/81", 1, "A1", 20, 590, 708, 18, 1, QDate(2024, 3, 10));
  ASSERT_TRUE(kontirajNivelacija(db(), rights(2), head())) << msgs.texts().join("; ").toStdString();
  const Money journal = Money::fromDb(scalar("SELECT SUM(nalDolzi) FROM dNalog WHERE nalVid = 'NIVEL' AND nalKonto = '66300'"));
  EXPECT_EQ(journal, Money::fromDouble(2360));
  EXPECT_EQ(value(), before + journal);
  EXPECT_EQ(value(), Money::fromDouble(20 * 708));
  const ResultOf<materials::StockList> l = readStockList(db(), materials::StockListDef::prodavnica(), f);
  ASSERT_EQ(l.value.lines.size(), 1u);
  EXPECT_DOUBLE_EQ(l.value.lines[0].saldo(), 20);  // the levelling moves no quantity
  EXPECT_EQ(l.value.lines[0].cena(), Money::fromDouble(708));
  // At purchase cost and at the price list the levelling counts nothing.
  f.cena = materials::StockValuation::Nabavna;
  EXPECT_EQ(value(), Money::fromDouble(20 * 500));
  f.cena = materials::StockValuation::Prodazna;
  EXPECT_TRUE(materials::stockListFormula(materials::StockListDef::prodavnica(), f)
                  .endsWith(" and ({Dmater.matViddok} < 80 or {Dmater.matViddok} = 81)"));
  f.kinds = materials::KindOption::Priem;
  EXPECT_EQ(value(), Money::fromDouble(11800));  // receipts alone

  // The paper totals what the window shows.
  f.kinds = materials::KindOption::Site;
  const materials::StockListDef& def = materials::StockListDef::prodavnica();
  report::Launch launch = report::Launch::forSession(QString::fromLatin1(def.templateFile));
  for (int slot : {0, 2, 3}) launch.dataFiles[size_t(slot)] = report::companyData();
  launch.dataFiles[1] = report::parameterData();
  launch.sortFields[0] = "+{Dmater.matDatum}";
  launch.naslov = stockListNaslov(def, f, {"01-01-2024", "31-03-2024", "Prodavnica 1", " ", " ", 20, "1", "9999"});
  launch.formula = stockListFormula(def, f);
  struct Totals : report::ReportOutput {
    bool deliver(const report::ReportRun& run, QString*) override {
      for (const report::Band& b : run.report->bands)
        if (b.kind == report::Band::Totals) cells = b.cells;
      return true;
    }
    QStringList cells;
  } paper;
  ASSERT_TRUE(report::runReport(launch, paper)) << msgs.texts().join("; ").toStdString();
  EXPECT_TRUE(paper.cells.contains("14,160.00")) << paper.cells.join("|").toStdString();
}

// Each line is rounded by itself (101 against 85 + 15): the journal written
// balances on 76904, under the levelling's own number and date.
TEST_F(LevellingPostingTest, TheRoundingDifferenceTakesTheBalancingLine) {
  stored(10, "0007/81", 1, "A1", 1, 0, 100.5, 15.33, 1, QDate(2024, 3, 1));
  const ResultOf<finance::Posted> r = postLevelling(db(), rights(2), head());
  ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  EXPECT_EQ(r.value.dolzi, r.value.pobaruva);
  EXPECT_EQ(dxtest::rows(db(),
                         "SELECT nalStavka, nalKonto, nalDolzi, nalPobaruva, nalDatIzd, nalPartner, nalPatnik, "
                         "nalDokument, nalOpis FROM dNalog ORDER BY nalStavka"),
            (QStringList{"1|66300|1010000|0|2024-03-15|1|0|0007/81|Proda`na vrednost",
                         "2|66401|0|150000|2024-03-15|1|0|0007/81|Obvrska ddv",
                         "3|66900|0|850000|2024-03-15|1|0|0007/81|Razlika vo cena",
                         "4|76904|0|10000|2024-03-15|1|0|0007/81|Usloglasuvawe nalog"}));
}

TEST_F(LevellingPostingTest, RefusalsWriteNothing) {
  struct Case {
    const char* name;
    std::function<void(LevellingPostingTest&)> setUp;
    int level;
    LevellingRefusal why;
    QString text;
  };
  const Case cases[] = {
      {"kind 81 missing", [](LevellingPostingTest& t) { t.sql("DELETE FROM dDokum WHERE dokKluc = 81"); }, 4,
       LevellingRefusal::NoKind, kMsgNoKind81},
      {"no lines", [](LevellingPostingTest&) {}, 4, LevellingRefusal::NoLines, kMsgLevellingNoLines},
      {"tariff 11", [](LevellingPostingTest& t) { t.stored(10, "0007/81", 1, "A1", 1, 10, 12, 0.3, 11); }, 4,
       LevellingRefusal::BadTariff, "Stavka 1: tarifata 11 ne e od 1 do 10. Nalogot ne e zapisan."},
      {"nothing to post", [](LevellingPostingTest& t) { t.stored(10, "0007/81", 1, "A1", 1, 10, 10, 0, 1); }, 4,
       LevellingRefusal::NothingToPost, "Dokumentot nema iznosi za kontirawe: nalogot ne e zapisan."},
      {"view level", [](LevellingPostingTest& t) { t.stored(10, "0007/81", 1, "A1", 1, 10, 12, 0.3, 1); }, 1,
       LevellingRefusal::NoRight, kMsgNoRightPostLevelling},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sql("DELETE FROM dMater");
    sql("DELETE FROM dDokum WHERE dokKluc = 81");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (81, 'Nivelacija', 'NIVEL')");
    c.setUp(*this);
    const ResultOf<finance::Posted> r = postLevelling(db(), rights(c.level), head());
    EXPECT_TRUE(r.refusedBecause(c.why)) << r.message().toStdString();
    EXPECT_EQ(r.message(), c.text);
    EXPECT_EQ(count("dNalog"), 0);
  }
}

TEST_F(LevellingPostingTest, LockedMonthRefusedByTheWriter) {
  stored(10, "0007/81", 1, "A1", 1, 10, 12, 0.3, 1);
  lock(2024, 3);
  EXPECT_FALSE(postLevelling(db(), rights(4), head()));
  EXPECT_EQ(count("dNalog"), 0);
}

}  // namespace
