// The persons engaged on projects: the issuers and executors of work orders.
#include "codelists/core/orglists.h"
#include "common/core/key_sets.h"

namespace dx::codelists {

using namespace codelist;

EntryDef prodavaciEntry() {
  EntryDef s;
  s.window = "frmProdavaci";
  s.caption = "Lica angazirani na proekti";
  s.widthTw = 6915;
  s.heightTw = 5415;
  s.table = "dProdavaci";
  s.orderBy = "prdKluc";
  s.numberKeys(1, kProdavacKeyMax, 99999);
  // Enter runs from the name box to box on to "Zapi{i", as in every code
  // list.
  s.fields = {
      {.column = "prdKluc", .box = "txtKluc", .label = "{ifra:", .labelName = "lblKluc", .maxLength = 5,
       .allowed = kSetDigitsFromZero, .upperCase = true},
      {.column = "prdIme", .box = "txtIme", .label = "ime ", .labelName = "lblIme", .maxLength = 30,
       .next = "txtMobiljka"},
      {.column = "prdMobilen", .box = "txtMobiljka", .label = "mobilen:", .labelName = "lblMobilen", .maxLength = 16,
       .next = "txtTelefon"},
      {.column = "prdTelefon", .box = "txtTelefon", .label = "telefon:", .labelName = "lblTelefon", .maxLength = 16,
       .next = "txtAdresa"},
      {.column = "prdAdresa", .box = "txtAdresa", .label = "adresa:", .labelName = "lblAdresa", .maxLength = 16,
       .next = "cmdPisi"},
  };
  s.nameColumn = "prdIme";
  s.requiredColumn = "prdKluc";
  s.listWindow = "frmProdavaci1";
  s.buttons = EntryButtons::pisiStyle();
  s.buttons.previous.caption = "Prethod.";
  s.buttons.last.caption = "Posled.";
  s.texts.searchPrompt = "Vnesi ja sifrata na prodavacot sto go baras:";
  s.texts.searchTitle = "Prodavaci";
  s.texts.emptyList = "Sifrarnikot na prodavaci e PRAZEN";
  s.texts.notFound = "Takva sifra na prodavac ne e vnesena !!!";
  s.texts.deleteQuestion = "Dali sakate da go izbrisete prikazaniot prodavac ?";
  s.texts.duplicate = "Taa SIFRA e veke VNESENA !!!";
  s.texts.duplicateTitle = "DUPLA SIFRA NA PRODAVAC !!!";
  s.texts.emptyKey = "Molam vnesete sifra na prodavac !!!";
  s.texts.badKey = "Sifrata na prodavacot mora da bide cel broj od 1 do 99998 !!!";
  s.variant = Variant::patnikStyle();
  s.variant.proposeKey = true;
  s.variant.emptyKey = EmptyKey::Refuse;
  s.variant.emptyKeyInBrowse = true;
  s.variant.searchMiss = SearchMiss::ShowFirstRow;
  return s;
}

ListDef prodavaciList() {
  ListDef s;
  s.window = "frmProdavaci1";
  s.caption = "Pregled na Lica";
  s.widthTw = 9465;
  s.heightTw = 5925;
  s.table = "dProdavaci";
  s.keyColumn = "prdKluc";
  s.columns = {{"{ifra", "prdKluc", 700},      {"ime", "prdIme", 2600},         {"mobilen", "prdMobilen", 1300},
               {"telefon", "prdTelefon", 1300}, {"adresa", "prdAdresa", 1500}};
  s.orderFrame = "Frame1";
  s.orderFrameCaption = "podredeni po";
  s.orders = {
      {.option = "optSifra", .caption = "{ifra", .column = "prdKluc", .sortField = "+{Dprodavaci.prdkluc}"},
      {.option = "optNaziv", .caption = "ime", .column = "prdIme", .sortField = "+{Dprodavaci.prdime}"},
  };
  s.filterFrame = "Frame2";
  s.filters = {
      {.option = "optSite", .caption = "site prodava~i", .kind = FilterKind::All},
      {.option = "optPocBuk", .caption = "po po~. bukva ", .kind = FilterKind::StartsWith, .column = "prdIme",
       .formulaField = "{Dprodavaci.prdime}", .prompt = "Vnesi pocetni bukvi od imeto na prodavacot:"},
  };
  // The first listing is in the table's own order, although the options
  // show the order by code.
  s.openingStoredOrder = true;
  s.inputTitle = "Pregled na Prodavaci";
  s.show = {"cmdPrikazi", "Prika`i"};
  // "Prika`i" is the default button: Enter in the grid shows the list again;
  // a pick is a double click or F1.
  s.showIsDefault = true;
  s.pickKeys = PickKeys::F1Only;
  s.templatePath = "j:\\Sifrarnici\\crProdavaci.rpt";
  s.variant = Variant::patnikStyle();
  s.variant.emptyLetters = EmptyLetters::MatchAll;
  s.answers = prodavaciAnswers();
  return s;
}

}  // namespace dx::codelists
