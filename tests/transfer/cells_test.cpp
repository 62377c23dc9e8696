// The readings every workbook import makes of a cell's text, as one table:
// the leading number, the "00000" number format, dates by character
// positions, characters of an untrimmed text, and the numbers the cash and
// invoice imports build from them.
#include <gtest/gtest.h>

#include "testenv.h"
#include "transfer/core/cashbook_import.h"
#include "common/core/workbook/cells.h"

namespace cells_test {

using namespace dx::transfer;
using namespace dx::workbook;

struct Leading {
  const char* text;
  bool found;
  double value;
  bool whole;
};

TEST(CellReadings, LeadingNumber) {
  const Leading cases[] = {
      {"12A", true, 12, true},      {"  345 ", true, 345, true}, {"-5", true, -5, true},
      {"1 234", true, 1234, true},  {"12.5kg", true, 12.5, false}, {"abc", false, 0, false},
      {"", false, 0, false},        {"ID", false, 0, false},     {".", false, 0, false},
      {"03", true, 3, true},        {"0", true, 0, true},        {"+7x", true, 7, true},
  };
  for (const Leading& c : cases) {
    const LeadingNumber n = leadingNumber(QString::fromLatin1(c.text));
    EXPECT_EQ(n.found, c.found) << c.text;
    EXPECT_DOUBLE_EQ(n.value, c.value) << c.text;
    EXPECT_EQ(n.whole(), c.whole) << c.text;
  }
}

TEST(CellReadings, FormatAndPositions) {
  const std::pair<const char*, const char*> formats[] = {
      {"123", "00123"}, {"123456", "123456"}, {"A-12", "A-12"}, {"-12", "-00012"},
      {"12.5", "00013"}, {"", ""},            {"0", "00000"},   {"30456", "30456"},
  };
  for (const auto& [in, out] : formats) EXPECT_EQ(format00000(in), QString(out)) << in;

  const std::pair<const char*, QDate> dates[] = {
      {"15.03.2013", QDate(2013, 3, 15)}, {"15-03-2013", QDate(2013, 3, 15)}, {"15/03/2013 0:00", QDate(2013, 3, 15)},
      {"5.3.2013", QDate()},              {"31-02-2013", QDate()},            {"", QDate()},
      {"ab-cd-efgh", QDate()},
  };
  for (const auto& [in, out] : dates) EXPECT_EQ(dateByPositions(in), out) << in;

  EXPECT_EQ(characters("IF-0456", 4, 7), "0456");
  EXPECT_EQ(characters(" IF-0456", 4, 7), "-045");  // untrimmed: the blank counts
  EXPECT_EQ(characters("IF-04", 4, 7), "04");
  EXPECT_EQ(fixedWidth("1000", 6), "1000  ");
  EXPECT_EQ(fixedWidth("1234567", 6), "123456");
  EXPECT_EQ(cellAmount("1180.5"), dx::Money::parse("1180.5"));
  EXPECT_EQ(cellAmount("1,180.50"), dx::Money::parse("1180.5"));
  EXPECT_FALSE(cellAmount("12 den"));
  EXPECT_FALSE(cellAmount(""));
  // A text as it is written here: the comma its decimal sign, points or
  // blanks between the thousands before it.
  const std::pair<const char*, const char*> written[] = {
      {"5000,50", "5000.5"}, {"590,00", "590"},     {"1.234,56", "1234.56"}, {"1 234,56", "1234.56"},
      {"-12,5", "-12.5"},    {",5", "0.5"},         {"1,234", "1.234"},      {"1.234.567,8", "1234567.8"},
      {"1 180.5", "1180.5"}, {"1,180.50", "1180.5"}};
  for (const auto& [in, out] : written) EXPECT_EQ(cellAmount(in), dx::Money::parse(out)) << in;
  for (const char* no : {"12a", "1,2,3", "1.23,4", "12,5 den", "1.234.56", ",", "1,234.5,6"})
    EXPECT_FALSE(cellAmount(no)) << no;
}

TEST(CellReadings, NumbersBuiltFromCells) {
  EXPECT_EQ(cashRowNumber("123", "KP", 7), "00123/KP-7");
  EXPECT_EQ(cashRowNumber("123", "KI", 12), "00123/KI-12");
  EXPECT_EQ(cashRowNumber("A-12", "KP", 3), "A-12/KP-3");
  EXPECT_EQ(cashRowNumber("123456", "KP", 3), "123456/KP-3");
  EXPECT_EQ(invoiceNumber("03", "IF-0456", 2013), "30456/13");
  EXPECT_EQ(invoiceNumber("10", "IF-0456", 2013), "100456/13");
  EXPECT_EQ(invoiceNumber("01", "IF-0007", 2013), "10007/13");
  EXPECT_EQ(invoiceNumber("xx", "IF-0007", 2013), "00007/13");
  EXPECT_EQ(invoiceNumber("03 kasa", "IF-04AB", 2013), "304AB/13");
  EXPECT_EQ(turnoverAccount(kDeskCash, "1"), "740011");
  EXPECT_EQ(turnoverAccount(kDeskCards, "2"), "740022");
  EXPECT_EQ(turnoverAccount(kDeskCash, ""), "740001");
  EXPECT_EQ(turnoverAccount(kDeskCards, "3"), "740002");
}

TEST(CellReadings, WorkbookKindByFileName) {
  const std::pair<const char*, std::optional<Section>> names[] = {
      {"FIRMI 2013.xls", Section::Partners},
      {" firmi.xlsx", Section::Partners},
      {"prometna blagajna kartici.xls", Section::Cards},
      {"PROMETNA BLAGAJNA GOTOVINA.xls", Section::Cash},
      {"PROMETNA BLAGAJNA TROSKOVNA.xls", Section::Expenses},
      {"IZLEZNI FAKTURI.xls", Section::Invoices},
      {"IZLEZNI DEVIZNI.xls", Section::Export},
      {"PRESMETKA 2013.xls", Section::Units},
      {"PRESMETKI.xls", std::nullopt},
      {"PROMETNA BLAGAJNA.xls", std::nullopt},
      {"izvod.xls", std::nullopt},
  };
  for (const auto& [name, section] : names) EXPECT_EQ(sectionOfWorkbook(name), section) << name;
}

}  // namespace cells_test
