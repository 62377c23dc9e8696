// The frame of the stock-workbook take-over: which boxes a file name ticks,
// the numbers it composes, and the order and stops of a run.
#include "stock_import_fixture.h"

using namespace dx;
using namespace dx::transfer;
using namespace dx::workbook;

namespace stockimport_test {

namespace {

struct NameCase {
  Layout layout;
  const char* name;
  std::vector<KindBox> ticked;
};

QString boxesText(const KindBoxes& b) {
  QStringList on;
  for (int i = 0; i < kKindBoxCount; ++i)
    if (b.ticked[i]) on << kindBoxName(static_cast<KindBox>(i));
  return on.join(",");
}

}  // namespace

TEST(StockImportNames, FileNameTicksItsBox) {
  using K = KindBox;
  const NameCase cases[] = {
      {Layout::Pelmora, "PARTNERI.xls", {K::DelPar}},
      {Layout::Pelmora, "  partneri.xls ", {K::DelPar}},
      {Layout::Pelmora, "/data/J/Prenos/MAGACINI.xls", {K::DelObj}},
      {Layout::Pelmora, "DOKUMENTI.xls", {K::VidDok}},
      {Layout::Pelmora, "ARTIKLI.xls", {K::Artikal}},
      {Layout::Pelmora, "1234VLEZ.xls", {K::MaterVlezDoma}},
      {Layout::Pelmora, "1234UVOZ.xls", {K::MaterVlezUvoz}},
      {Layout::Pelmora, "RABOTNI.xls", {K::RabNalozi}},
      {Layout::Pelmora, "RAB1VLEZ.xls", {K::MaterVlezDoma}},  // the earlier test wins
      {Layout::Pelmora, "2013-03-01GOLEMO.xls", {K::Fakturi}},
      {Layout::Pelmora, "2013-03-01MALO.xls", {K::Smetki}},
      {Layout::Pelmora, "1234VLEZ012DEVIZ.xls", {K::MaterVlezDoma}},  // no DEVIZ test for Pelmora
      {Layout::Pelmora, "Z_2013KOMINTENTI.xls", {}},
      {Layout::ZumRak, "Z_2013KOMINTENTI.xls", {K::DelPar}},
      {Layout::ZumRak, "z_2013magacini.xls", {K::DelObj}},
      {Layout::ZumRak, "DOKUMENTI.xls", {K::VidDok}},
      {Layout::ZumRak, "DOKUMENTI_2013DEVIZ.xls", {K::VidDok, K::Izvoz}},
      {Layout::ZumRak, "Z_2013ARTIKLI.xls", {K::Artikal}},
      {Layout::ZumRak, "Z_2013VLEZ.xls", {K::MaterVlezDoma}},
      {Layout::ZumRak, "Z_2013SMETKI.xls", {K::Smetki}},
      {Layout::ZumRak, "Z_2013POVRATNICI.xls", {K::Povratnici}},
      {Layout::ZumRak, "Z_2013TREBUVANJA.xls", {K::Trebuvanja}},
      {Layout::ZumRak, "Z_2013PRENOSNICI.xls", {K::Prenosnici}},
      {Layout::ZumRak, "Z_2013FAKTURI.xls", {K::Fakturi}},
      {Layout::ZumRak, "Z_2013FAKTURI_DEVIZNI.xls", {K::Izvoz}},
      {Layout::ZumRak, "PARTNERI.xls", {}},
      {Layout::ZumRak, "Z_20.xls", {}},
      {Layout::None, "Z_2013KOMINTENTI.xls", {}},
  };
  for (const NameCase& c : cases) {
    KindBoxes want;
    for (KindBox b : c.ticked) want.set(b, true);
    EXPECT_EQ(boxesText(recogniseWorkbook(c.layout, c.name)), boxesText(want)) << c.name;
  }
}

TEST(StockImportNames, NumbersStoresAndTariffs) {
  const std::pair<const char*, const char*> numbers[] = {
      {"123", "00123/13"}, {"00123", "00123/13"}, {"123456", "23456/13"},
      {"abc", "00000/13"}, {"12A", "00012/13"},   {" 7 ", "00007/13"},
  };
  for (const auto& [cell, want] : numbers) EXPECT_EQ(importedNumber(cell, 2013), want) << cell;
  EXPECT_EQ(sufiksGodina(2005), "/05");

  EXPECT_EQ(storeOfCode("M03"), 3);
  EXPECT_EQ(storeOfCode(" M01 "), 1);
  EXPECT_EQ(storeOfCode("M123X"), 123);
  EXPECT_EQ(storeOfCode("M"), std::nullopt);
  EXPECT_EQ(storeOfCode("MX1"), std::nullopt);

  const std::pair<double, int> rates[] = {{18, 1}, {5, 2}, {0, 3}, {7, 3}, {10, 3}, {17.5, 1}, {18.5, 1}, {4.5, 3}};
  for (const auto& [rate, tarifa] : rates) {
    const Tariff t = tariffOfRate(rate);
    EXPECT_EQ(t.tarifa, tarifa) << rate;
    EXPECT_EQ(t.procent, tarifa == 1 ? 18 : tarifa == 2 ? 5 : 0) << rate;
  }
}

// The steps run in the table's order when their boxes are ticked; the code
// lists clear theirs; a stop ends the run before the later steps.
TEST_F(StockImportTest, RunGoesThroughTheTickedStepsInOrder) {
  GridCells sheet;
  std::vector<QString> ran;
  auto step = [&](const char* name, bool stops = false) {
    return [&ran, name, stops](StockImport& c) -> Result {
      ran.push_back(name);
      if (stops) c.stop = QString("stop in ") + name;
      return Result::ok();
    };
  };
  const std::vector<ImportStep> steps = {{KindBox::DelPar, step("partners"), true},
                                         {KindBox::Artikal, step("articles"), true},
                                         {KindBox::Fakturi, step("wholesale")},
                                         {KindBox::Smetki, step("retail", true)},
                                         {KindBox::Povratnici, step("returns")}};
  KindBoxes boxes;
  for (KindBox b : {KindBox::Povratnici, KindBox::Smetki, KindBox::DelPar, KindBox::Fakturi}) boxes.set(b, true);
  StockImport& c = cx(sheet);
  ASSERT_TRUE(runZumRak(c, boxes, steps).isOk());
  EXPECT_EQ(ran, (std::vector<QString>{"partners", "wholesale", "retail"}));
  EXPECT_FALSE(boxes[KindBox::DelPar]);
  EXPECT_TRUE(boxes[KindBox::Fakturi] && boxes[KindBox::Smetki] && boxes[KindBox::Povratnici]);
  EXPECT_EQ(c.stop, QString("stop in retail"));

  // Without the right nothing runs.
  setLevel(1);
  ran.clear();
  const Result r = runZumRak(cx(sheet), boxes, steps);
  EXPECT_FALSE(r.isOk());
  EXPECT_EQ(r.messages(), QStringList{QString::fromLatin1(kMsgNoRightImport)});
  EXPECT_TRUE(ran.empty());
}

TEST_F(StockImportTest, ClosingTextNamesTheRowsLeftOut) {
  GridCells sheet;
  StockImport& c = cx(sheet);
  // Nothing taken: said, and why.
  EXPECT_EQ(closingText(c), QString("Nitu eden dokument ne e prevzemen.\n") + kMsgNothingRead);
  c.written = 2;
  EXPECT_EQ(closingText(c), "Prevzemanjeto zavrsi");
  c.leftOut.push_back({12, "J", "abc", "ne e broj", "dokument 41 / 00012/13"});
  c.leftOut.push_back({13, "J", "abd", "ne e broj", "dokument 41 / 00012/13"});
  const QString t = closingText(c);
  // The rows left out count by their document.
  EXPECT_TRUE(t.startsWith("Prevzemanjeto zavrsi: prevzemeni se 2 od 3 dokumenti i sifri\n\n"
                           "Slednite redovi ne se prevzemeni:\n"))
      << t.toStdString();
  EXPECT_TRUE(t.contains("Red 12: kolona J (abc): ne e broj - dokument 41 / 00012/13")) << t.toStdString();
  c.written = 0;
  c.stop = "Fali GOTOV PROIZVOD: 9999   vo dokument: 3 - 6 - RN/2013-000005";
  EXPECT_TRUE(closingText(c).startsWith("Nitu eden dokument ne e prevzemen.\nPrevzemanjeto e prekinato: Fali GOTOV "
                                        "PROIZVOD: 9999"))
      << closingText(c).toStdString();
}

}  // namespace stockimport_test
