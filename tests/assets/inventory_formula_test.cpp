// The selection formulas of the inventory lists: three date bases by
// sixteen filter combinations, each text as the lists name it.
#include <gtest/gtest.h>

#include "assets/core/overview.h"

using namespace dx::assets;

namespace {

struct Combination {
  bool group, account, unit, status;
  std::vector<char> order;  // G A U S
};

const QString kGroup = "{dOsnSr.osnNomen} = {Naslov.Tekst1}";
const QString kAccount = "{dOsnSr.osnKonto} = {Naslov.Tekst2}";
const QString kUnit = "{dOsnSr.osnDelEdinica} = {Naslov.Broj1}";
const QString kClosing = "{dAmort.amoMesec} <= {Naslov.Datum2}";

}  // namespace

TEST(InventoryFormula, FortyEightTexts) {
  const std::vector<Combination> combinations = {
      {false, false, false, false, {}},
      {true, false, false, false, {'G'}},
      {false, false, true, false, {'U'}},
      {false, true, false, false, {'A'}},
      {true, false, true, false, {'G', 'U'}},
      {true, true, false, false, {'G', 'A'}},
      {false, true, true, false, {'A', 'U'}},
      {true, true, true, false, {'A', 'U', 'G'}},
      {true, true, true, true, {'A', 'U', 'G', 'S'}},
      {false, true, true, true, {'A', 'U', 'S'}},
      {true, true, false, true, {'A', 'G', 'S'}},
      {true, false, true, true, {'U', 'G', 'S'}},
      {false, true, false, true, {'A', 'S'}},
      {false, false, true, true, {'U', 'S'}},
      {true, false, false, true, {'G', 'S'}},
      {false, false, false, true, {'S'}},
  };
  struct Block {
    std::vector<DateBasis> bases;
    QString opening, status;
  };
  const std::vector<Block> blocks = {
      {{DateBasis::Purchased},
       "{dOsnSr.osnDatumNabavka} >= {Naslov.Datum1} and {dOsnSr.osnDatumNabavka} <= {Naslov.Datum2}",
       "{dOsnSr.osnStatus} = {Naslov.Tekst3}"},
      {{DateBasis::WrittenOff, DateBasis::Sold},
       "{dOsnSr.osnDatumStatus} >= {Naslov.Datum1} and {dOsnSr.osnDatumStatus} <= {Naslov.Datum2}",
       "{dOsnSr.osnStatus} = {Naslov.Tekst6}"},
      {{DateBasis::Additions},
       "{dAmort.amoMesec} >= {Naslov.Datum1} and {dAmort.amoMesec} <= {Naslov.Datum2} and {dAmort.amoVidPromena} < "
       "{Naslov.Broj5}",
       "{dOsnSr.osnStatus} = {Naslov.Tekst3}"},
  };
  for (const Block& b : blocks)
    for (size_t n = 0; n < combinations.size(); ++n) {
      const Combination& c = combinations[n];
      QString expected = b.opening;
      for (char k : c.order) {
        // Account, unit and status alone keep two blanks before the status.
        const bool twoBlanks = k == 'S' && n == 9;
        expected += twoBlanks ? " and  " : " and ";
        expected += k == 'G' ? kGroup : k == 'A' ? kAccount : k == 'U' ? kUnit : b.status;
      }
      expected += " and " + kClosing;
      for (DateBasis basis : b.bases) {
        InventoryFilter f;
        f.basis = basis;
        f.nomen = c.group ? "12" : "0";
        f.konto = c.account ? "020" : "0";
        f.delEdinica = c.unit ? "3" : "0";
        f.status = c.status ? "1" : "0";
        EXPECT_EQ(inventoryFormula(f), expected) << "combination " << n + 1 << " basis " << int(basis);
      }
    }
}

TEST(InventoryFormula, TheTextsAsTheListsNameThemAndEmptyBoxesAreActive) {
  InventoryFilter f;
  EXPECT_EQ(inventoryFormula(f),
            "{dOsnSr.osnDatumNabavka} >= {Naslov.Datum1} and {dOsnSr.osnDatumNabavka} <= {Naslov.Datum2} and "
            "{dAmort.amoMesec} <= {Naslov.Datum2}");
  f = {DateBasis::Sold, "0", "020", "1", "3"};
  EXPECT_EQ(inventoryFormula(f),
            "{dOsnSr.osnDatumStatus} >= {Naslov.Datum1} and {dOsnSr.osnDatumStatus} <= {Naslov.Datum2} and "
            "{dOsnSr.osnKonto} = {Naslov.Tekst2} and {dOsnSr.osnDelEdinica} = {Naslov.Broj1} and  "
            "{dOsnSr.osnStatus} = {Naslov.Tekst6} and {dAmort.amoMesec} <= {Naslov.Datum2}");
  f = {DateBasis::Additions, "12", "0", "0", "3"};
  EXPECT_EQ(inventoryFormula(f),
            "{dAmort.amoMesec} >= {Naslov.Datum1} and {dAmort.amoMesec} <= {Naslov.Datum2} and "
            "{dAmort.amoVidPromena} < {Naslov.Broj5} and {dOsnSr.osnNomen} = {Naslov.Tekst1} and "
            "{dOsnSr.osnDelEdinica} = {Naslov.Broj1} and {dAmort.amoMesec} <= {Naslov.Datum2}");
  // An emptied group box is a filter on the empty text; an emptied unit box is no filter.
  f = {DateBasis::Purchased, "", "0", "0", ""};
  EXPECT_TRUE(inventoryFormula(f).contains(kGroup));
  EXPECT_FALSE(inventoryFormula(f).contains(kUnit));
}
