// Report columns laid out so that nothing is cut: the renderer's room for
// captions and values, and every template of the program printed with full
// sample rows made from its own tables.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QSqlQuery>
#include <set>

#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/money.h"
#include "common/core/report/company_source.h"
#include "common/core/report/launch.h"
#include "common/core/report/report_template.h"
#include "common/core/db/schema.h"
#include "common/core/session.h"
#include "common/ui/report/report_output.h"
#include "common/ui/report/report_render.h"
#include "testenv.h"

namespace template_fit_test {

using namespace dx::report;

QString describe(const ReportFit& fit) {
  QStringList out;
  for (const CutText& c : fit.cuts) out << c.place + ": " + c.text;
  return out.join("\n");
}

ShownLine line(const QString& text) { return {{TextPiece{false, text}}, Align::Left, false}; }

Band detail(const QStringList& cells) {
  Band b;
  b.cells = cells;
  return b;
}

// A report of `n` columns of one kind, each with the given caption and value.
PreparedReport table(int n, const QString& caption, const QString& value, double widthMm, bool wraps,
                     bool landscape = false) {
  PreparedReport r;
  r.windowTitle = "proba.db";
  r.landscape = landscape;
  r.titles = {line("Proba")};
  for (int c = 0; c < n; ++c) r.columns.push_back({caption, widthMm, wraps ? Align::Left : Align::Right, wraps});
  QStringList cells;
  for (int c = 0; c < n; ++c) cells << value;
  for (int i = 0; i < 3; ++i) r.bands.push_back(detail(cells));
  return r;
}

TEST(ReportLayout, MakesRoomForCaptionsAndValuesOrWrapsThem) {
  const QString amount = "999,999,999,999.99";
  const QString longText = QString("Ziro-smetka kaj Stopanska banka AD Skopje, podruznica Bitola ").repeated(6);
  struct Case {
    const char* name;
    PreparedReport report;
    bool cut;        // something is still cut
    bool smaller;    // the body text was set smaller than the template's 9 points
  };
  PreparedReport totals = table(2, "Iznos", amount, 10, false);
  Band t;
  t.kind = Band::Totals;
  t.text = "Vkupno za site stavki od izvestajot:";
  t.cells = {"2,999,999,999,999.97", "2,999,999,999,999.97"};
  totals.bands.push_back(t);
  PreparedReport heading = table(1, "Opis", "kratko", 40, true);
  heading.headings = {line(longText)};
  heading.footer = line(longText + " Strana {page}");
  const Case cases[] = {
      {"an amount in a narrow column", table(3, "Iznos", amount, 8, false), false, false},
      {"a caption wider than its column", table(3, "Pobaruvanje vo denari", "1", 5, false), false, false},
      {"a long text in a wide table wraps", table(4, "Opis", longText, 40, true), false, false},
      {"many amounts: set smaller", table(6, "Iznos", amount, 20, false), false, true},
      {"amounts and texts share the page", [&] {
         PreparedReport r = table(5, "Iznos", amount, 30, false);
         r.columns.push_back({"Opis", 60, Align::Left, true});
         for (Band& b : r.bands) b.cells << longText;
         return r;
       }(), false, false},
      {"long captions go onto two lines before the text is set smaller", [&] {
         PreparedReport r = table(5, "Iznos bez DDV so rabat", "1,234,567.89", 10, false);
         r.columns.push_back({"Naziv na stokata", 60, Align::Left, true});
         for (Band& b : r.bands) b.cells << longText;
         return r;
       }(), false, false},
      {"totals and their label", totals, false, false},
      {"headings and footers wrap", heading, false, false},
      {"more than a page holds even at the smallest size", table(24, "Iznos", amount, 20, false), true, true},
      {"landscape: 31 narrow columns", table(31, "31", "4", 7, false, true), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReportFit fit = measureFit(c.report);
    EXPECT_EQ(!fit.cuts.empty(), c.cut) << describe(fit).toStdString();
    EXPECT_EQ(fit.bodyPt < c.report.fontPt, c.smaller) << fit.bodyPt;
    EXPECT_EQ(fit.pages, pdfPageCount(c.report));
  }
}

// A pre-printed form: one page whatever the rows; a text wider than its box
// is set smaller, and cut only below the smallest size.
TEST(ReportLayout, FormTextsStayInTheirBoxes) {
  PreparedReport form;
  form.fontPt = 10;
  form.placed = {{12, 16, 92, "Stopanska banka AD Skopje", Align::Left, true},
                 {132, 34, 20, "999,999,999.99", Align::Right, false}};
  for (int i = 0; i < 5; ++i) form.bands.push_back(detail({}));
  ReportFit fit = measureFit(form);
  EXPECT_EQ(fit.pages, 1);
  EXPECT_TRUE(fit.cuts.empty()) << describe(fit).toStdString();
  EXPECT_LT(fit.bodyPt, 10.0);  // the amount was set smaller to stay in its 20 mm
  // A name too long for one line of its box at the smallest size goes onto
  // the box's second line.
  const QString name = QString("Stopanska banka AD Skopje - podruznica ").repeated(3);
  form.placed[0] = {12, 16, 92, name, Align::Left, true, 1};
  fit = measureFit(form);
  ASSERT_EQ(fit.cuts.size(), 1u);
  EXPECT_EQ(fit.cuts[0].place, "place 1");
  form.placed[0].lines = 2;
  fit = measureFit(form);
  EXPECT_TRUE(fit.cuts.empty()) << describe(fit).toStdString();
  form.placed[1].widthMm = 5;
  fit = measureFit(form);
  ASSERT_EQ(fit.cuts.size(), 1u);
  EXPECT_EQ(fit.cuts[0].place, "place 2");
}

TEST(ReportLayout, WrappedRowsTakeMoreRoomOnThePage) {
  const QString longText = QString("Ziro-smetka kaj Stopanska banka AD Skopje, podruznica Bitola ").repeated(6);
  PreparedReport shortRows = table(2, "Opis", "kratko", 80, true);
  PreparedReport longRows = table(2, "Opis", longText, 80, true);
  for (int i = 0; i < 40; ++i) {
    shortRows.bands.push_back(detail({"kratko", "kratko"}));
    longRows.bands.push_back(detail({longText, longText}));
  }
  const ReportFit a = measureFit(shortRows), b = measureFit(longRows);
  EXPECT_TRUE(a.cuts.empty() && b.cuts.empty()) << describe(b).toStdString();
  EXPECT_EQ(a.pages, 1);
  EXPECT_GE(b.pages, 4 * a.pages);  // each long value takes several lines
}

// The blocks head the first page only; the summary and the signatures stay
// together after the last line, on a page of their own when the last page
// has no room left; long values in them wrap and nothing is cut.
TEST(ReportLayout, BlocksOpenTheFirstPageTheSummaryAndSignaturesCloseTheLast) {
  const QString longText = QString("Ziro-smetka kaj Stopanska banka AD Skopje, podruznica Bitola ").repeated(3);
  auto rows = [](PreparedReport r, int n) {
    for (int i = 0; i < n; ++i) r.bands.push_back(detail({"kratko"}));
    return r;
  };
  // The most rows that one page of `r` holds.
  auto capacity = [&](const PreparedReport& r) {
    int n = 1;
    while (pdfPageCount(rows(r, n + 1)) == 1) ++n;
    return n;
  };
  PreparedReport plain;
  plain.titles = {line("Faktura")};
  plain.header = {{HeaderPart::Title, 0}};
  plain.columns.push_back({"Opis", 40, Align::Left, true});
  const int perPage = capacity(plain);

  PreparedReport withBlock = plain;
  ShownBlock b;
  b.caption[0] = "Prodavac";
  b.caption[1] = "Kupuvac";
  for (int i = 0; i < 4; ++i) {
    b.lines[0].push_back({"Adresa:", longText, false});
    b.lines[1].push_back({"", "Kupuvac " + QString::number(i), i == 0});
  }
  withBlock.blocks = {b};
  withBlock.header.insert(withBlock.header.begin(), {HeaderPart::Block, 0});
  const int first = capacity(withBlock);
  EXPECT_LT(first, perPage - 5);  // the caption and the long lines wrapped
  EXPECT_EQ(pdfPageCount(rows(withBlock, first + perPage)), 2);
  EXPECT_EQ(pdfPageCount(rows(withBlock, first + perPage + 1)), 3);

  PreparedReport withTail = plain;
  withTail.summary = {{"Vkupno bez DDV:", "999,999,999,999.99", false},
                      {longText, "1.00", false},
                      {"VKUPNO ZA NAPLATA:", "999,999,999,999.99", true}};
  withTail.signatures = {"Izdal", "Primil", longText};
  EXPECT_EQ(pdfPageCount(rows(withTail, perPage / 2)), 1);
  const ReportFit full = measureFit(rows(withTail, perPage));
  EXPECT_EQ(full.pages, 2);
  EXPECT_TRUE(full.cuts.empty()) << describe(full).toStdString();
}

// Sample values for a column of a table: long texts typed for the display
// font, the largest amounts, full dates.  Every text column of row i holds
// the same text, so that the joins of a template find their rows; the
// amounts of a row differ a little from column to column (a journal line of
// such rows is not balanced, so that a print of open journals shows it).
QVariant sample(const dx::schema::Column& c, int row, int column) {
  using dx::schema::ColType;
  static const char* const texts[] = {
      "Stopanska banka AD Skopje - `iro-smetka za pla}awe na dobavuva~ite od [tip",
      "Dogovor za isporaka na grade`en materijal i prevoz do objektot vo Ohrid, faza II",
      "Pobaruvawa od kupuva~i vo zemjata - pravni lica ~ija dejnost e trgovija na malo",
  };
  switch (c.type) {
    case ColType::Text: return QString(texts[row % 3]);
    case ColType::Long: {
      // Access levels run from 0 to 4; other whole numbers are codes and numbers.
      for (const char* f : dx::kRightsFields)
        if (c.name == f) return 4;
      return 99999 - row;
    }
    case ColType::Double: return 9999999.999 - row;
    case ColType::Money: return dx::Money::fromDenars(999'999'999).toDb().toLongLong() + 9900 - row - column;
    case ColType::Date: return QString("2099-12-%1").arg(28 - row);
    case ColType::YesNo: return row % 2 ? -1 : 0;
  }
  return {};
}

// Replaces the table's rows (a new company already holds its own partner)
// with `rows` sample rows.
void fill(const QSqlDatabase& db, const dx::schema::Table& t, int rows) {
  ASSERT_TRUE(dx::exec(db, QString("DELETE FROM %1").arg(dx::quoteIdent(t.name))).isActive()) << t.name.toStdString();
  for (int i = 0; i < rows; ++i) {
    QStringList names, marks;
    QVariantList values;
    for (const dx::schema::Column& c : t.columns) {
      names << dx::quoteIdent(c.name);
      marks << "?";
      values << sample(c, i, static_cast<int>(values.size()));
    }
    const QSqlQuery q = dx::exec(db,
                                 QString("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(dx::quoteIdent(t.name), names.join(", "), marks.join(", ")),
                                 values);
    ASSERT_TRUE(q.isActive()) << t.name.toStdString();
  }
}

class TemplateFitTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
  }
};

// Every print that shows data names the company by its name from the
// company's own data, never by the code of its file.
TEST_F(TemplateFitTest, EveryTemplatePrintsFullRowsWithNothingCut) {
  using dx::schema::DbKind;
  constexpr int kRows = 3;
  // The parameter row: every field at its fullest.
  const dx::schema::Table* naslov = dx::schema::findTable(DbKind::Naslov, "Naslov");
  ASSERT_NE(naslov, nullptr);
  dx::exec(dx::bazaNaslov(), "DELETE FROM Naslov");
  fill(dx::bazaNaslov(), *naslov, 1);
  // The company's own data (partner 1, and the payroll's for its papers) at
  // its fullest, its bank among the banks.
  std::set<QString> filled{"ddobkup", "dbanka", "dfirma"};
  for (const char* t : {"dDobkup", "dBanka", "dFirma"})
    fill(dx::bazaFirma(), *dx::schema::findTable(DbKind::Company, t), kRows);
  ASSERT_TRUE(dx::exec(dx::bazaFirma(), "UPDATE dDobkup SET dobKluc = 1 WHERE dobKluc = 99997").isActive());
  const QString companyName = dx::cyr::toDisplay(dx::scalar(dx::bazaFirma(), "SELECT dobIme1 FROM dDobkup WHERE dobKluc = 1").toString());

  int templates = 0;
  QDirIterator it(":/J", {"*.dxr"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString resource = it.next();
    const QString rel = resource.mid(QString(":/J/").size());
    SCOPED_TRACE(rel.toStdString());
    ++templates;
    QFile file(resource);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString why;
    const auto tpl = parseTemplate(QString::fromUtf8(file.readAll()), &why);
    ASSERT_TRUE(tpl.has_value()) << why.toStdString();
    // The lines of a print are of different articles: a "Vkupno" of their
    // quantities means nothing.  The article cards print the lines of one
    // article, whose quantities add up to its balance; a stock list prints a
    // row per article, whose quantities are that article's sums (and its
    // window shows their totals too).  Weights in kilograms (kilograms())
    // are of one unit whatever the article, and add up.
    const bool oneArticle = QStringList{"crMatKartica", "crMatKarticaKons", "crMatMETG", "crKartProdazbaMat",
                                        "crKartMETG", "crMagKartica", "crKartProdazba", "crUgoKartica"}.contains(
        QFileInfo(rel).completeBaseName());
    const bool rowPerArticle = !tpl->groups.empty() && tpl->groups.back().hideDetails &&
                               tpl->groups.back().value.contains("Artikal", Qt::CaseInsensitive);
    // The sales breakdowns add up the kilograms and pieces sold, as their
    // windows' totals do.
    const bool salesWeights = QStringList{"crProdProfCentar", "crProdProfGrupa", "crProdArtikal", "crProdArtGrupa",
                                          "crProdKupuvac", "crProdKupuvacGrupa", "crProdKupuvacZbirno",
                                          "crProdKupuvacGrupaZbirno"}
                                  .contains(QFileInfo(rel).completeBaseName());
    for (const TemplateColumn& c : tpl->columns)
      EXPECT_FALSE(c.sum && c.format == dx::value::Format::Quantity && !oneArticle && !rowPerArticle &&
                   !salesWeights && !c.value.startsWith("kilograms("))
          << c.caption.toStdString();
    // The captions of a print in the display font are all in it: the page's
    // titles and headings ("Firma:", "Datum:") as much as its columns'.
    if (tpl->captionsCyr)
      for (const auto* lines : {&tpl->titles, &tpl->headings})
        for (const TextLine& l : *lines) EXPECT_TRUE(l.cyr) << l.text.toStdString();
    bool data = false;
    for (const TemplateTable& t : tpl->tables) {
      // The scratch tables carry the rows of a window's grid: sample rows
      // as for the company's tables.
      const bool scratch = t.name.compare("Izlez", Qt::CaseInsensitive) == 0 ||
                           t.name.compare("datIOS", Qt::CaseInsensitive) == 0 ||
                           t.name.compare("datBilansi", Qt::CaseInsensitive) == 0;
      if (isParameterTable(t.name) && !scratch) continue;
      data = true;
      if (!filled.insert(t.name.toLower()).second) continue;
      if (scratch) fill(dx::bazaNaslov(), *dx::schema::findTable(DbKind::Naslov, t.name), kRows);
      else if (const auto* company = dx::schema::findTable(DbKind::Company, t.name)) fill(dx::bazaFirma(), *company, kRows);
      else if (const auto* rights = dx::schema::findTable(DbKind::Rights, t.name)) fill(dx::bazaPristap(), *rights, kRows);
      else FAIL() << "no sample rows for the table " << t.name.toStdString();
    }

    Launch l = Launch::forSession("J:\\" + QString(rel).replace('/', '\\'));
    std::vector<ReportRun> runs;
    CaptureOutput capture([&runs](const ReportRun& r) { runs.push_back(r); });
    ASSERT_TRUE(runReport(l, capture)) << msgs.lastText().toStdString();
    ASSERT_EQ(runs.size(), 1u);
    // A paper of the parameter row (a payment order): the row first, each
    // table after it left-joined to it, so one record whatever they hold.
    const bool oneParameterRecord =
        !tpl->tables.empty() && tpl->tables.front().name.compare("Naslov", Qt::CaseInsensitive) == 0 &&
        tpl->tables.size() > 1 &&
        std::all_of(tpl->tables.begin() + 1, tpl->tables.end(),
                    [](const TemplateTable& t) { return t.join == dx::report::JoinKind::Left; });
    EXPECT_EQ(runs[0].rows().size(), data && !oneParameterRecord ? static_cast<size_t>(kRows) : 1u);
    const ReportFit fit = measureFit(*runs[0].report);
    EXPECT_TRUE(fit.cuts.empty()) << describe(fit).toStdString();
    EXPECT_GE(fit.bodyPt, 6.0);
    if (!data) continue;  // a manual of the help window
    const PreparedReport& r = *runs[0].report;
    QStringList head;
    // The payroll's papers name the company from the payroll's data.
    QString shownName = companyName;
    if (const dx::report::CompanySource own = dx::report::companySourceOf(l.templateFile)) {
      const dx::ResultOf<dx::report::CompanyFields> f = own(dx::bazaFirma());
      ASSERT_TRUE(f.isOk());
      shownName = dx::cyr::toDisplay(f.value.name.trimmed());
    }
    // A form (a payment order, one for each record of "form per") prints its
    // values into its fields only: the payer is the partner the order names,
    // or the company where the form names it.
    std::vector<const PreparedReport*> papers;
    for (const PreparedReport& s : r.sections) papers.push_back(&s);
    if (papers.empty()) papers.push_back(&r);
    if (!papers.front()->placed.empty()) {
      for (const PreparedReport* paper : papers)
        for (const ShownPlaced& pl : paper->placed) head << pl.text;
      EXPECT_FALSE(head.join('\n').contains("proba"));
      const bool namesCompany = std::any_of(tpl->placed.begin(), tpl->placed.end(), [](const auto& pl) {
        return pl.text.text.contains("{company.name}");
      });
      if (namesCompany) EXPECT_TRUE(head.join('\n').contains(shownName)) << head.join('\n').toStdString();
      continue;
    }
    for (const ShownLine& l : r.titles) head << l.text(1, 1);
    for (const ShownLine& l : r.headings) head << l.text(1, 1);
    for (const ShownBlock& b : r.blocks)
      for (const auto& side : b.lines)
        for (const ShownBlock::Line& l : side) head << l.label + l.text;
    EXPECT_TRUE(head.join('\n').contains(shownName)) << head.join('\n').toStdString();
    EXPECT_FALSE(head.join('\n').contains("proba"));
  }
  EXPECT_GT(templates, 0);  // the templates built into the program were found
}

}  // namespace template_fit_test
