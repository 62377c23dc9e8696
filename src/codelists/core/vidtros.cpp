// The kinds of dependent costs.
#include "codelists/core/codelists.h"
#include "common/core/key_sets.h"

namespace dx::codelists {

using namespace codelist;

EntryDef vidTrosEntry() {
  EntryDef s;
  s.window = "frmVidTros";
  s.caption = "Vidovi trosoci";
  s.widthTw = 6825;
  s.heightTw = 5160;
  s.table = "dVidTros";
  s.numberKeys(0, 999, 99);
  s.fields = {
      {.column = "vtrKluc", .box = "txtKluc", .label = "Tro{ok vid:", .labelName = "lblMesto", .maxLength = 3,
       .allowed = kSetDigits, .upperCase = true, .next = "txtNaziv"},
      {.column = "vtrOpis", .box = "txtNaziv", .label = "Opis:", .labelName = "lblRegion", .maxLength = 30,
       .next = "cmdSnimi"},
  };
  s.nameColumn = "vtrOpis";
  s.requiredColumn = "vtrOpis";
  s.listWindow = "frmVidTros1";
  s.texts.searchPrompt = "Vnesi ja sifrata na trosokot sto go baras:";
  s.texts.searchTitle = "Vidovi trosoci";
  s.texts.emptyList = "Sifrarnikot na vidovi trosoci e PRAZEN";
  s.texts.notFound = "Takov vid na trosok ne e vnesen !!!";
  s.texts.deleteQuestion = "Dali sakate da go izbrisete prikazaniot vid trosok ?";
  s.texts.duplicate = "Toj VID TROSOK e veke VNESEN !!!";
  s.texts.duplicateTitle = "DUPLI VID TROSOK !!!";
  s.texts.badKey = "Sifrata na vidot na trosok mora da bide broj od 0 do 999 !!!";
  s.variant = Variant::mestoStyle();
  s.variant.afterDeletingLast = AfterDeletingLast::FirstRow;
  s.variant.searchMiss = SearchMiss::StayPastEnd;
  s.variant.searchInEntryState = true;
  s.variant.emptyKey = EmptyKey::SetZero;
  s.variant.emptyKeyInBrowse = true;
  return s;
}

AnswerTable vidTrosAnswers() {
  auto cost = [](std::uint8_t value, const char* window) {
    return PickAnswer{.caller = Caller::Trosoci, .value = value, .window = window,
                      .writes = {into("txtSifTrosok", "vtrKluc"), into("lblImeTrosok", "vtrOpis")},
                      .focus = "txtSifdob"};
  };
  AnswerTable t;
  t.entries = {cost(1, "frmZavisniTrosoci"), cost(2, "frmUgoZavisniTrosoci")};
  return t;
}

ListDef vidTrosList() {
  ListDef s;
  s.window = "frmVidTros1";
  s.caption = "Pregled na vidovi trosoci";
  s.widthTw = 6180;
  s.heightTw = 5695;
  s.table = "dVidTros";
  s.keyColumn = "vtrKluc";
  s.columns = {{"vid", "vtrKluc", 700}, {"opis", "vtrOpis", 3000}};
  s.orderFrame = "Frame1";
  s.orderFrameCaption = "Podredeni po";
  s.orders = {
      {.option = "optSifra", .caption = "po {ifra", .column = "vtrKluc", .sortField = "+{Dvidtros.vtrkluc}",
       .lettersPrompt = "Vnesi pocetni bukvi od imeto na vidot na trosokot:"},
      {.option = "optIme", .caption = "po ime", .column = "vtrOpis", .sortField = "+{Dvidtros.vtropis}",
       .lettersPrompt = "Vnesi pocetni bukvi od imeto vidot na trosokot:"},
  };
  s.filterFrame = "Frame2";
  s.filters = {
      {.option = "optSite", .caption = "site tro{oci", .kind = FilterKind::All},
      {.option = "optPocBuk", .caption = "po po~etna bukva ", .kind = FilterKind::StartsWith, .column = "vtrOpis",
       .formulaField = "{Dvidtros.vtropis}"},
  };
  s.inputTitle = "Pregled na vidovi trosoci";
  s.show = {"cmdPrikazi", "Prika`i"};
  s.templatePath = "j:\\sifrarnici\\crVidTros.rpt";
  s.variant = Variant::mestoStyle();
  s.answers = vidTrosAnswers();
  return s;
}

}  // namespace dx::codelists
