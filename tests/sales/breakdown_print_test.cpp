// The print of a breakdown: the template of each window and detail, the
// selection text chosen by the boxes (all twenty-four of them reached), the
// parameter row the print writes, the boxes a print reads as they stand (an
// emptied kind or article box, a unit not above 0, no place), and each
// print's sums by the database agreeing with its lines read one by one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <set>

#include "breakdown_fixture.h"
#include "common/core/paths.h"
#include "common/core/report/report_template.h"
#include "sales/core/breakdown_print.h"

using namespace dx;
using namespace dx::sales;

namespace {

QVariant param(const report::Params& p, const char* column) {
  for (const report::Param& x : p)
    if (x.column == QLatin1String(column)) return x.value;
  return {};
}

bool has(const report::Params& p, const char* column) {
  for (const report::Param& x : p)
    if (x.column == QLatin1String(column)) return true;
  return false;
}

TEST(BreakdownPrint, TemplatesOfEachWindowAndDetail) {
  EXPECT_EQ(breakdownTemplate(configOf(BreakdownKind::ByUnit), Detail::First),
            QString("J:\\Materijalno\\crProdProfCentar.rpt"));
  EXPECT_EQ(breakdownTemplate(configOf(BreakdownKind::ArticleByBuyer), Detail::Groups),
            QString("J:\\Materijalno\\crProdArtGrupa.rpt"));
  // The chain prints member by member through the customer's templates.
  EXPECT_EQ(breakdownTemplate(configOf(BreakdownKind::Chain), Detail::Articles),
            breakdownTemplate(configOf(BreakdownKind::ByBuyer), Detail::Articles));
  EXPECT_EQ(breakdownTemplate(configOf(BreakdownKind::ChainSummary), Detail::Groups),
            QString("J:\\Materijalno\\crProdKupuvacGrupaZbirno.rpt"));
  EXPECT_EQ(priceCode(PriceBasis::Bruto), 1);
  EXPECT_EQ(priceCode(PriceBasis::SoDDV), 4);
  EXPECT_EQ(priceCaption(PriceBasis::Rabat), QString("rabat"));
}

TEST(BreakdownPrint, FormulaChosenByTheBoxes) {
  const QString unitClause = "{dMater.matPatnik} = {Naslov.Broj7}";
  const QString articleClause = "{dMater.matArtikal} = {Naslov.Tekst7}";
  const QString partnerClause = "{Dmater.matPartner} = {Naslov.Broj6}";
  const QString kindClause = "{Dmater.matVidDok} = {Naslov.Broj2}";
  const QString salesKinds = "{Dmater.matViddok} = 3 or {Dmater.matViddok} = 41";
  const QString placeClause = "{dDobkup.dobMesto} >= {Naslov.Tekst4} and {dDobkup.dobMesto} <= {Naslov.Tekst5}";
  const QString chainClause = "{dDobkup.dobRabat2} = {Naslov.Broj6}";
  struct Case {
    BreakdownKind kind;
    qint64 unit, kindNo, customer;
    const char* article;
    const char* place;
    QStringList in, out;
  } cases[] = {
      {BreakdownKind::ByUnit, 0, 0, 0, " ", "", {salesKinds}, {unitClause, partnerClause, kindClause}},
      {BreakdownKind::ByUnit, 7, 41, 10, " ", "", {unitClause, partnerClause, kindClause}, {salesKinds}},
      // A unit below 0 prints every unit.
      {BreakdownKind::ByUnit, -3, 0, 10, " ", "", {partnerClause}, {unitClause}},
      {BreakdownKind::ArticleByBuyer, 0, 0, 0, " ", "", {salesKinds}, {articleClause}},
      // An emptied article box prints every article, as the listing does.
      {BreakdownKind::ArticleByBuyer, 0, 3, 0, "", "", {kindClause}, {articleClause}},
      {BreakdownKind::ArticleByBuyer, 0, 0, 12, "A7", "", {articleClause, partnerClause}, {kindClause}},
      {BreakdownKind::ByBuyer, 0, 0, 0, "", "SKOPJE", {placeClause, salesKinds}, {partnerClause}},
      // No place: every customer, those without a place too.
      {BreakdownKind::ByBuyer, 0, 44, 10, "", " ", {partnerClause, kindClause}, {placeClause}},
      {BreakdownKind::Chain, 0, 0, 100, "", "SKOPJE", {chainClause, placeClause}, {partnerClause}},
      {BreakdownKind::Chain, 0, 41, 100, "", " ", {chainClause, kindClause}, {placeClause}},
      {BreakdownKind::ChainSummary, 0, 0, 0, "", "", {chainClause, salesKinds}, {placeClause, partnerClause}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(configOf(c.kind).window) + " " + c.article + "/" + c.place);
    PrintNumbers n;
    n.store = 1;
    n.unit = c.unit;
    n.kind = c.kindNo;
    n.customer = c.customer;
    BreakdownBoxes b;
    b.article = c.article;
    b.place = c.place;
    const QString f = breakdownFormula(configOf(c.kind), n, b);
    ASSERT_FALSE(f.isEmpty());
    EXPECT_TRUE(f.startsWith("{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1}"));
    for (const QString& s : c.in) EXPECT_TRUE(f.contains(s)) << f.toStdString() << "\n  lacks " << s.toStdString();
    for (const QString& s : c.out) EXPECT_FALSE(f.contains(s)) << f.toStdString() << "\n  has " << s.toStdString();
  }
  // Every text of the table is reached by some boxes, and the texts are the
  // twenty distinct ones its windows use.
  std::set<QString> reached, all;
  for (int i = 0; i < formulaCount(); ++i) all.insert(formulaAt(i));
  for (const BreakdownConfig& c : allConfigs())
    for (qint64 unit : {0, 1})
      for (qint64 kind : {0, 41})
        for (qint64 customer : {0, 10})
          for (const char* article : {" ", "A7"}) {
            PrintNumbers n;
            n.unit = unit;
            n.kind = kind;
            n.customer = customer;
            BreakdownBoxes b;
            b.article = article;
            b.place = "SKOPJE";
            reached.insert(breakdownFormula(c, n, b));
          }
  EXPECT_EQ(formulaCount(), 24);
  EXPECT_EQ(all.size(), 20u);
  EXPECT_EQ(reached, all);
}

class BreakdownPrintRow : public sales_fixture::SalesFixture {};

TEST_F(BreakdownPrintRow, ParameterRowOfEachWindow) {
  BreakdownLabels l;
  l.store = "Magacin Centar";
  l.kind = "site dokumenti";
  l.customer = "Lanec Vero";
  l.article = "Cokolado";
  l.chain = "Lanec Vero";
  struct Case {
    BreakdownKind kind;
    const char* article;
    const char* tekst4;
    const char* tekst5;
    const char* tekst7;  // nullptr: not written
    bool unit;
  } cases[] = {
      {BreakdownKind::ByUnit, " ", " ", " ", " ", true},
      {BreakdownKind::ArticleByBuyer, " ", " ", "site  artikli", " ", false},
      {BreakdownKind::ArticleByBuyer, "A7", " ", "Cokolado", "A7", false},
      {BreakdownKind::ByBuyer, " ", "SKOPJE", "SKOPJE", nullptr, false},
      {BreakdownKind::Chain, " ", "SKOPJE", "SKOPJE", "Lanec Vero", false},
      {BreakdownKind::ChainSummary, " ", " ", " ", "Lanec Vero", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(configOf(c.kind).window);
    BreakdownBoxes b = defaults(c.kind);
    b.kind = "";  // an emptied kind box prints the sales kinds
    b.customer = "100";
    b.unit = "2";
    b.article = c.article;
    b.place = b.placeTo = "SKOPJE";
    b.price = PriceBasis::Rabat;
    const std::optional<report::Launch> launch = breakdownLaunch(configOf(c.kind), &b, l);
    ASSERT_TRUE(launch.has_value());
    EXPECT_EQ(b.kind, QString("0"));
    EXPECT_EQ(launch->sortFields[0], QString("+{Dmater.matDatum}"));
    EXPECT_EQ(launch->dataFiles[0], report::companyData());
    EXPECT_TRUE(launch->formula.contains("{Dmater.matViddok} = 3 or"));
    const report::Params& p = *launch->naslov;
    EXPECT_EQ(param(p, "Datum1").toDate(), QDate(2024, 1, 1));
    EXPECT_EQ(param(p, "Tekst1").toString(), QString("Magacin Centar"));
    EXPECT_EQ(param(p, "Tekst3").toString(), QString("rabat"));
    EXPECT_EQ(param(p, "Tekst4").toString(), QString(c.tekst4));
    EXPECT_EQ(param(p, "Tekst5").toString(), QString(c.tekst5));
    EXPECT_EQ(param(p, "Tekst6").toString(), QString("Lanec Vero"));
    EXPECT_EQ(has(p, "Tekst7"), c.tekst7 != nullptr);
    if (c.tekst7) EXPECT_EQ(param(p, "Tekst7").toString(), QString(c.tekst7));
    EXPECT_EQ(param(p, "Broj2").toLongLong(), 0);
    EXPECT_EQ(param(p, "Broj3").toLongLong(), 2);
    EXPECT_EQ(param(p, "Broj6").toLongLong(), 100);
    EXPECT_EQ(has(p, "Broj7"), c.unit);
    EXPECT_EQ(has(p, "Iznos7"), c.unit);
  }
  // A box that holds no number is refused before anything is written.
  msgs.shown.clear();
  BreakdownBoxes b = defaults(BreakdownKind::ByUnit);
  b.group2 = "9x";
  EXPECT_FALSE(breakdownLaunch(configOf(BreakdownKind::ByUnit), &b, l).has_value());
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, QString("Pogresen broj: 9x"));
}

// A print's bands as the report window receives them, one text each.
class KeptBands : public report::ReportOutput {
 public:
  bool deliver(const report::ReportRun& run, QString*) override {
    QStringList out;
    for (const report::Band& b : run.report->bands)
      out << QString("%1:%2:%3:%4").arg(b.kind).arg(b.level).arg(b.text, b.cells.join('/'));
    bands << out.join('\n');
    return true;
  }
  QStringList bands;
};

// Every print, summed by the database ("summed": the lines of each article
// summed before the code lists and customers join them, the conditions on
// the customers applied to the sums), prints the rows, groups, subtotals
// and totals of its template reading every line: also where each line's
// amount rounds to the cent on its own (two lines of 0.125 print 0.26, not
// 0.25), where an article is written in another letter case on some lines
// (and comes among the others in the order of its text without regard to
// case: "a7" before "X") and where a line names no customer of the list.
TEST_F(BreakdownPrintRow, EachPrintSumsItsLinesAsItsLinesAddUp) {
  using sales_fixture::addLine;
  addLine({1, 41, 1, 10, "2", 1, 1, "0.125", "0.0050", "0.0050", "2024-08-01"}, 90);
  addLine({1, 41, 1, 10, "2", 1, 1, "0.125", "0.0050", "0.0050", "2024-08-02"}, 91);
  addLine({1, 3, 1, 10, "2", 1, 0.5, "0.125", "0", "0", "2024-08-03"}, 92);
  addLine({1, 44, 2, 11, "a7", 5, 0.5, "0.01", "0", "0", "2024-08-04"}, 93);
  addLine({1, 41, 2, 999, "A7", 5, 1.25, "3.3333", "0.6", "0.0001", "2024-08-05"}, 94);
  addLine({1, 41, 2, 11, "X", 5, 2, "1.5", "0", "0", "2024-08-06"}, 95);
  struct Case {
    PriceBasis price;
    const char* kind;
    const char* customer;  // the chain windows: the chain
    const char* unit;
    const char* article;
    const char* place;
  };
  const Case cases[] = {
      {PriceBasis::Neto, "0", "0", "0", " ", ""},
      {PriceBasis::SoDDV, "41", "10", "1", "A7", "SKOPJE"},
      {PriceBasis::Bruto, "0", "11", "2", "2", "OHRID"},
  };
  int printed = 0;
  for (const BreakdownConfig& c : allConfigs())
    for (Detail detail : {Detail::First, Detail::Groups, Detail::Articles}) {
      const QString name = breakdownTemplate(c, detail);
      SCOPED_TRACE(name.toStdString());
      auto prints = [&] {
        KeptBands kept;
        for (const Case& k : cases) {
          BreakdownBoxes b = defaults(c.kind);
          b.store = "1";
          b.detail = detail;
          b.price = k.price;
          b.kind = k.kind;
          b.customer = c.chainKey ? "100" : k.customer;
          b.unit = k.unit;
          b.article = k.article;
          b.place = b.placeTo = k.place;
          const std::optional<report::Launch> l = breakdownLaunch(c, &b, BreakdownLabels{});
          EXPECT_TRUE(l && report::runReport(*l, kept)) << msgs.lastText().toStdString();
        }
        return kept.bands;
      };
      const QStringList summed = prints();
      // The same template reading every line: its own copy in the
      // company's template folder, without "summed".
      const QString file = report::findTemplateFile(name);
      QFile in(file);
      ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
      const QString text = QString::fromUtf8(in.readAll());
      in.close();
      ASSERT_TRUE(text.contains("| summed"));
      const QString own = jFolder() + "/Materijalno/" + QFileInfo(file).completeBaseName() + ".dxr";
      QDir().mkpath(QFileInfo(own).absolutePath());
      auto write = [&own](const QString& t) {
        QFile out(own);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(t.toUtf8());
      };
      write(QString(text).remove("| summed"));
      const QStringList lines = prints();
      write(text);
      ASSERT_EQ(summed.size(), lines.size());
      for (qsizetype i = 0; i < summed.size(); ++i) {
        EXPECT_EQ(summed[i].toStdString(), lines[i].toStdString()) << "case " << i;
        printed += summed[i].count("\n1:");
      }
    }
  EXPECT_GT(printed, 100);
}

}  // namespace
