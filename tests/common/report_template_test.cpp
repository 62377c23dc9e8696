// Reading report templates.
#include <gtest/gtest.h>

#include <QFile>

#include "common/core/report/report_template.h"


namespace report_template_test {

using namespace dx::report;

TEST(ReportTemplate, ReadsEveryStatement) {
  QString error;
  const auto t = parseTemplate(
      "# komentar\n"
      "table dNalog\r\n"
      "TABLE dKplan | Left Join | {dNalog.nalKonto} = {dKplan.kplKonto}\n"
      "table Naslov\n"
      "sort {dNalog.nalStavka}\n"
      "page landscape\n"
      "font 8\n"
      "captions cyr\n"
      "title Gra||ani | cyr\n"
      "heading Od {Naslov.Datum1} do {Naslov.Datum2:date} {Naslov.Tekst1:cyr} | right | bold\n"
      "column {dNalog.nalKonto} | Konto | 16 | l | text\n"
      "column {dNalog.nalVid}/{dNalog.nalBroj} | Nalog | 20 | center | text | cyr\n"
      "column {dNalog.nalDolzi} | Dolzi | 25 | r | amount | sum\n"
      "group left({dNalog.nalKonto}, 1) | Klasa {value} | Vkupno klasa {value} | cyr\n"
      "totals Vkupno\n"
      "footer Strana {page} od {pages} | right\n",
      &error);
  ASSERT_TRUE(t.has_value()) << error.toStdString();
  ASSERT_EQ(t->tables.size(), 3u);
  EXPECT_EQ(t->tables[1].join, JoinKind::Left);
  EXPECT_EQ(t->tables[1].on, "{dNalog.nalKonto} = {dKplan.kplKonto}");
  EXPECT_EQ(t->tables[2].join, JoinKind::None);
  EXPECT_TRUE(t->landscape);
  EXPECT_EQ(t->fontPt, 8);
  EXPECT_TRUE(t->captionsCyr);
  EXPECT_EQ(t->titles.at(0).text, "Gra|ani");  // "||" is the display-font letter
  EXPECT_TRUE(t->titles[0].cyr);
  const TextLine& h = t->headings.at(0);
  EXPECT_EQ(h.align, Align::Right);
  EXPECT_TRUE(h.bold);
  ASSERT_EQ(h.pieces.size(), 6u);
  EXPECT_TRUE(h.pieces[1].field);
  EXPECT_EQ(h.pieces[3].format, Format::Date);
  EXPECT_TRUE(h.pieces[5].cyr);
  EXPECT_FALSE(t->columns[0].isText);
  EXPECT_TRUE(t->columns[1].isText);
  EXPECT_TRUE(t->columns[1].cyr);
  EXPECT_TRUE(t->columns[2].sum);
  EXPECT_EQ(t->columns[2].align, Align::Right);
  ASSERT_EQ(t->groups.size(), 1u);
  EXPECT_EQ(t->groups[0].value, "left({dNalog.nalKonto}, 1)");
  ASSERT_TRUE(t->groups[0].footer.has_value());
  EXPECT_TRUE(t->groups[0].header.cyr);
  EXPECT_TRUE(t->totals.has_value());
  EXPECT_EQ(t->footer->align, Align::Right);
}

TEST(ReportTemplate, BracesThatAreNoFieldStayText) {
  // "{" and "}" are letters of the display font.
  const auto pieces = splitText("Izbri{i gi site} {Naslov.firma} {page:nema}");
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].text, "Izbri{i gi site} ");
  EXPECT_TRUE(pieces[1].field);
  EXPECT_EQ(pieces[1].text, "Naslov.firma");
  EXPECT_EQ(pieces[2].text, " {page:nema}");
}

TEST(ReportTemplate, RefusesBadStatementsWithTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"column {a.b} | A | 10 | l | text\n", "izvestajot ne naveduva nitu edna tabela"},
      {"table dKplan\n", "izvestajot nema nitu edna kolona"},
      {"table dKplan\ntable dKPLAN\n", "red 2: tabelata dKPLAN e navedena dvapati"},
      {"table d;Kplan\n", "red 1: pogresno ime na tabela 'd;Kplan'"},
      {"table dKplan\ncolumn {dKplan.kplKonto} | K | 10 | l\n",
       "red 2: kolonata bara: vrednost | naslov | sirina | poramnuvanje | format"},
      {"table dKplan\ncolumn {dKplan.kplKonto} | K | siroka | l | text\n", "red 2: pogresna sirina 'siroka'"},
      {"table dKplan\ncolumn {dKplan.kplKonto} | K | 10 | l | pari\n", "red 2: nepoznat format 'pari'"},
      {"table dKplan\ncolumn {dKplan.kplKonto} | K | 10 | l | text | sum\n",
       "red 2: zbir se pravi samo na iznosi i kolicini"},
      {"table dKplan\nlandscape\n", "red 2: nepoznat zbor 'landscape'"},
      {"table dKplan | right join | {a.b} = {c.d}\n", "red 1: nepoznato povrzuvanje 'right join'"},
      {"table a\ntable dKplan | left join\n", "red 2: nedostasuva uslovot na povrzuvanjeto"},
      {"table dNalog\ngroup {dNalog.nalBroj} | N | unbalanced\ncolumn {dNalog.nalDolzi} | D | 10 | r | amount | sum\n",
       "\"unbalanced\" bara dve koloni so zbir"},
  };
  for (const Case& c : cases) {
    QString error;
    EXPECT_FALSE(parseTemplate(c.text, &error).has_value()) << c.text;
    EXPECT_EQ(error.toStdString(), c.error);
  }
}

TEST(ReportTemplate, BundledTemplatesAreValid) {
  for (const char* path : {":/J/Sifrarnici/crKplan.dxr", ":/J/Dizivevaz/crNalPrikaz.dxr"}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path;
    QString error;
    EXPECT_TRUE(parseTemplate(QString::fromUtf8(f.readAll()), &error).has_value()) << path << error.toStdString();
  }
}

}  // namespace report_template_test
