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

// The paper of a document: blocks of labelled lines in the order of the
// page head, the summary and the signatures.
TEST(ReportTemplate, ReadsTheStatementsOfADocumentsPaper) {
  QString error;
  const auto t = parseTemplate(
      "table dMater\n"
      "block Prodava~ | Kupuva~ | cyr\n"
      "left | {company.name} | bold\n"
      "right Adresa: | {dDobkup.dobAdresa}\n"
      "title FAKTURA br. {dMater.matBrojDok}\n"
      "block\n"
      "left Rok: | {days({dMater.matDatum}, {dMater.matDospeva})} dena\n"
      "heading Magacin: {dMater.matMagacin}\n"
      "column times({dMater.matProdazna}, {dMater.matKolicina}) | Iznos | 20 | r | amount | sum\n"
      "summary DDV {value}%: | times({dMater.matDanok}, {dMater.matKolicina}) | per {dMater.matProcent} | cyr\n"
      "summary ZA NAPLATA: | {dMater.matProdazna} | bold | nonzero\n"
      "signatures Izdal | Primil || predal | cyr\n",
      &error);
  ASSERT_TRUE(t.has_value()) << error.toStdString();
  ASSERT_EQ(t->header.size(), 4u);
  EXPECT_EQ(t->header[0].kind, HeaderPart::Block);
  EXPECT_EQ(t->header[1].kind, HeaderPart::Title);
  EXPECT_EQ(t->header[2].kind, HeaderPart::Block);
  EXPECT_EQ(t->header[2].index, 1);
  EXPECT_EQ(t->header[3].kind, HeaderPart::Heading);
  const TemplateBlock& b = t->blocks.at(0);
  EXPECT_TRUE(b.cyr && b.lines[0].at(0).label.cyr && b.caption[1].cyr);
  EXPECT_EQ(b.caption[0].text, "Prodava~");
  EXPECT_EQ(b.lines[0].at(0).label.text, "");
  EXPECT_TRUE(b.lines[0][0].text.bold);
  EXPECT_EQ(b.lines[1].at(0).label.text, "Adresa:");
  EXPECT_TRUE(t->blocks.at(1).caption[0].text.isEmpty() && t->blocks[1].caption[1].text.isEmpty());
  const auto& days = t->blocks[1].lines[0].at(0).text.pieces;
  ASSERT_EQ(days.size(), 2u);
  EXPECT_TRUE(days[0].field && days[0].expression);
  EXPECT_EQ(days[0].text, "days({dMater.matDatum}, {dMater.matDospeva})");
  EXPECT_FALSE(t->columns.at(0).isText);
  ASSERT_EQ(t->summary.size(), 2u);
  EXPECT_EQ(t->summary[0].per, "{dMater.matProcent}");
  EXPECT_TRUE(t->summary[0].label.cyr);
  EXPECT_TRUE(t->summary[1].label.bold && t->summary[1].nonzero && t->summary[1].per.isEmpty());
  ASSERT_EQ(t->signatures.size(), 2u);
  EXPECT_EQ(t->signatures[1].text, "Primil | predal");
  EXPECT_TRUE(t->signatures[1].cyr);
}

// A pre-printed form: texts at their places and nothing else.
TEST(ReportTemplate, ReadsTheTextsOfAPrePrintedForm) {
  QString error;
  const auto t = parseTemplate(
      "table Naslov\n"
      "font 10\n"
      "place 12 | 16.5 | 92 | {Naslov.Tekst4:cyr} | bold\n"
      "place 132 | 34 | 68 | {Naslov.Iznos1:amount} | right | lines 2\n",
      &error);
  ASSERT_TRUE(t.has_value()) << error.toStdString();
  ASSERT_EQ(t->placed.size(), 2u);
  EXPECT_DOUBLE_EQ(t->placed[0].yMm, 16.5);
  EXPECT_TRUE(t->placed[0].text.bold);
  EXPECT_EQ(t->placed[1].text.align, Align::Right);
  EXPECT_DOUBLE_EQ(t->placed[1].widthMm, 68);
  EXPECT_EQ(t->placed[0].lines, 1);
  EXPECT_EQ(t->placed[1].lines, 2);
  EXPECT_TRUE(t->columns.empty());
}

// A form printed whole: its name, its fields in their frames with their
// captions, one form for each value of "form per" with its records listed
// under it.
TEST(ReportTemplate, ReadsTheFieldsOfAWholeForm) {
  QString error;
  const auto t = parseTemplate(
      "table Izlez\n"
      "form per {Izlez.Broj1}\n"
      "place 10 | 10 | 150 | NALOG ZA PRENOS PP30 | bold | cyr | size 13\n"
      "box 10 | 20 | 95 | 22 | 1 Nalogodava~ (naziv i sedi{te) | {Izlez.Tekst1}, {Izlez.Tekst2} | cyr\n"
      "box 139 | 104 | 61 | 20 | 11 Iznos (denari) | {Izlez.Iznos1} | right | bold | sum\n"
      "box 44 | 128 | 18 | 16 | 13 Itno | \n"
      "column {Izlez.Tekst6} | Vraboten | 70 | left | text\n",
      &error);
  ASSERT_TRUE(t.has_value()) << error.toStdString();
  ASSERT_EQ(t->placed.size(), 4u);
  EXPECT_DOUBLE_EQ(t->placed[0].sizePt, 13);
  EXPECT_DOUBLE_EQ(t->placed[0].heightMm, 0);
  EXPECT_EQ(t->placed[1].caption.text, "1 Nalogodava~ (naziv i sedi{te)");
  EXPECT_DOUBLE_EQ(t->placed[1].heightMm, 22);
  EXPECT_TRUE(t->placed[1].text.cyr);
  EXPECT_TRUE(t->placed[2].sum);
  EXPECT_EQ(t->placed[2].text.align, Align::Right);
  EXPECT_TRUE(t->placed[3].text.text.isEmpty());
  ASSERT_EQ(t->groups.size(), 1u);
  EXPECT_TRUE(t->groups[0].form);
  EXPECT_TRUE(t->groups[0].newPage);
  EXPECT_EQ(t->groups[0].value, "{Izlez.Broj1}");
  EXPECT_EQ(t->columns.size(), 1u);
}

TEST(ReportTemplate, BracesThatAreNoFieldStayText) {
  // "{" and "}" are letters of the display font.
  const auto pieces = splitText("Izbri{i gi site} {Naslov.firma} {page:nema}");
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].text, "Izbri{i gi site} ");
  EXPECT_TRUE(pieces[1].field);
  EXPECT_EQ(pieces[1].text, "Naslov.firma");
  EXPECT_EQ(pieces[2].text, " {page:nema}");
  // A value of the formula language is a field; a call without its closing
  // brace, or a word that calls nothing, stays text.
  const auto values = splitText("{times({A.x}, {A.y}):amount} {left({A.k}, 2)} {ifra( {days('a', 1)");
  ASSERT_EQ(values.size(), 4u);
  EXPECT_TRUE(values[0].expression);
  EXPECT_EQ(values[0].text, "times({A.x}, {A.y})");
  EXPECT_EQ(values[0].format, Format::Amount);
  EXPECT_EQ(values[2].text, "left({A.k}, 2)");
  EXPECT_EQ(values[3].text, " {ifra( {days('a', 1)");
  EXPECT_FALSE(values[3].field);
  // iif() with its parentheses and its texts in quotes is one field.
  const auto choice = splitText("Saldo: {iif({A.d} - {A.p} > 0, 'dolzi (d)', 'pobaruva'):cyr}.");
  ASSERT_EQ(choice.size(), 3u);
  EXPECT_TRUE(choice[1].expression && choice[1].cyr);
  EXPECT_EQ(choice[1].text, "iif({A.d} - {A.p} > 0, 'dolzi (d)', 'pobaruva')");
  EXPECT_EQ(choice[2].text, ".");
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
      {"table dNalog\ngroup {dNalog.nalBroj} | N | unbalanced\ncolumn {dNalog.nalDolzi} | D | 10 | r | amount | sum\n"
       "column {dNalog.nalPobaruva} | P | 10 | r | amount | sum\nsummary S | {dNalog.nalDolzi}\n",
       "\"summary\" ne odi so \"unbalanced\""},
      {"table dNalog\ngroup {dNalog.nalKonto} | hidedetails\ngroup {dNalog.nalBroj} | N\n",
       "red 3: \"hidedetails\" ja ima samo najvnatresnata grupa"},
      {"table dNalog\ngroup {dNalog.nalKonto} | K {value} | hidedetails\n",
       "red 2: \"hidedetails\" stoi vednas po vrednosta na grupata, bez zaglavie"},
      {"table dNalog\ngroup {dNalog.nalKonto} | hidedetails | bold\n", "red 2: nepoznata opcija 'bold'"},
      {"table dNalog\ngroup {dNalog.nalKonto} | hidedetails | summed | inorder\n",
       "red 2: \"summed\" ne odi so \"inorder\" ni so \"unbalanced\""},
      {"table dNalog\ngroup {dNalog.nalKonto} | hidedetails | summed\ncolumn {dNalog.nalDolzi} | D | 10 | r | amount | sum\n"
       "summary S | {dNalog.nalDolzi}\n",
       "\"summary\" ne odi so \"summed\""},
      {"table dNalog\ngroup {dNalog.nalKonto} | K\ngroup {dNalog.nalBroj} | N | newpage\n",
       "red 3: \"newpage\" ja ima samo najnadvoresnata grupa"},
      {"table dKplan\nleft A: | {dKplan.kplKonto}\n", "red 2: 'left' bara 'block' pred nego"},
      {"table dKplan\nblock\nright A:\n", "red 3: 'right' bara: oznaka | tekst"},
      {"table dKplan\nblock\nleft A: | x | italic\n", "red 3: nepoznata opcija 'italic'"},
      {"table dKplan\nblock A | B | C\n", "red 2: blokot ima najmnogu dva naslova"},
      {"table dKplan\nsummary Vkupno:\n", "red 2: zbirot bara: tekst | iznos"},
      {"table dKplan\nsummary V | {a.b} | per\n", "red 2: po 'per' se ocekuva vrednost"},
      {"table dKplan\nsignatures | cyr\n", "red 2: nedostasuvaat naslovite na potpisite"},
      {"table Naslov\nplace 10 | 20 | {Naslov.Tekst1}\n", "red 2: 'place' bara: x | y | sirina | tekst"},
      {"table Naslov\nplace 10 | -2 | 40 | {Naslov.Tekst1}\n", "red 2: pogresna mera '-2'"},
      {"table Naslov\nplace 10 | 20 | 0 | {Naslov.Tekst1}\n", "red 2: pogresna mera '0'"},
      {"table Naslov\nplace 10 | 20 | 40 | {Naslov.Tekst1} | italic\n", "red 2: nepoznata opcija 'italic'"},
      {"table Naslov\nplace 10 | 20 | 40 | {Naslov.Tekst1} | lines 0\n", "red 2: pogresen broj na redovi '0'"},
      {"table Naslov\ntitle NALOG\nplace 10 | 20 | 40 | {Naslov.Tekst1}\n",
       "obrazecot so 'place' nema naslovi, blokovi, grupi ni zbirovi"},
      {"table Izlez\ngroup {Izlez.Broj1} | K\nbox 10 | 20 | 40 | 10 | 1 Iznos | {Izlez.Iznos1}\n",
       "obrazecot so 'place' nema naslovi, blokovi, grupi ni zbirovi"},
      {"table Naslov\nbox 10 | 20 | 40 | {Naslov.Tekst1}\n", "red 2: 'box' bara: x | y | sirina | visina | naslov | tekst"},
      {"table Naslov\nbox 10 | 20 | 40 | 0 | 1 Iznos | {Naslov.Iznos1}\n", "red 2: pogresna mera '0'"},
      {"table Naslov\nbox 10 | 20 | 40 | 10 | 1 Iznos | | sum\n", "red 2: 'sum' bara iznos"},
      {"table Naslov\nbox 10 | 20 | 40 | 10 | 1 Iznos | {Naslov.Iznos1} | lines 2\n",
       "red 2: 'box' gi ima redovite sto gi sobira ramkata, bez 'lines'"},
      {"table Naslov\nbox 10 | 20 | 40 | 10 | 1 Iznos | {Naslov.Iznos1} | size 40\n", "red 2: pogresna golemina '40'"},
      {"table Izlez\nform {Izlez.Broj1}\nbox 10 | 20 | 40 | 10 | 1 Iznos | {Izlez.Iznos1}\n",
       "red 2: 'form' bara: per vrednost"},
      {"table Izlez\nform per {Izlez.Broj1}\ncolumn {Izlez.Tekst1} | T | 10 | l | text\n",
       "'form per' bara obrazec so 'place' ili 'box'"},
  };
  for (const Case& c : cases) {
    QString error;
    EXPECT_FALSE(parseTemplate(c.text, &error).has_value()) << c.text;
    EXPECT_EQ(error.toStdString(), c.error);
  }
}

TEST(ReportTemplate, BundledTemplatesAreValid) {
  for (const char* path : {":/J/Sifrarnici/crKplan.dxr", ":/J/Dizivevaz/crNalPrikaz.dxr", ":/J/Materijalno/crFaktura.dxr"}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path;
    QString error;
    EXPECT_TRUE(parseTemplate(QString::fromUtf8(f.readAll()), &error).has_value()) << path << error.toStdString();
  }
}

}  // namespace report_template_test
