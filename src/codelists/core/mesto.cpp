// The places: towns and places of partners and business objects, each with
// its region.
#include "codelists/core/partners.h"
#include "common/core/key_sets.h"
#include "common/core/session.h"

namespace dx::codelists {

using namespace codelist;

EntryDef mestoEntry() {
  EntryDef s;
  s.window = "frmMesto";
  s.caption = "Mesta / Gradovi ";
  s.widthTw = 6675;
  s.heightTw = 5160;
  s.table = "dMesta";
  s.keyKind = KeyKind::Text;
  s.fields = {
      {.column = "mesNaziv", .box = "txtNaziv", .label = "Mesto / Grad:", .labelName = "lblMesto", .maxLength = 15,
       .allowed = kSetPlaceName, .upperCase = true, .next = "txtRegion"},
      {.column = "mesRegion", .box = "txtRegion", .label = "Region:", .labelName = "lblRegion", .maxLength = 15,
       .allowed = kSetPlaceRegion, .upperCase = true, .next = "cmdSnimi"},
  };
  s.nameColumn = "mesRegion";
  s.requiredColumn = "mesNaziv";
  s.listWindow = "frmMesto1";
  s.texts.searchPrompt = "Vnesi go to~noto ime na mestoto sto go baras:";
  s.texts.searchTitle = "Mesta/Gradovi";
  s.texts.emptyList = "sifrarnikot na Mesta/Gradovi e PRAZEN";
  s.texts.notFound = "Takvo mesto ne e vneseno !!!";
  s.texts.deleteQuestion = "Dali sakate da go izbrisete prikazanoto mesto ?";
  s.texts.duplicate = "Toa MESTO e veke VNESENO !!!";
  s.texts.duplicateTitle = "DUPLO MESTO !!!";
  s.texts.badKey = "Imeto na mestoto smee da ima samo bukvi, prazno mesto i znacite . / - !!!";
  s.variant = Variant::mestoStyle();
  return s;
}

AnswerTable mestoAnswers() {
  auto place = [](Caller c, std::uint8_t value, const char* window, const char* focus) {
    return PickAnswer{.caller = c, .value = value, .window = window, .writes = {into("txtMesto", "mesNaziv")},
                      .focus = focus};
  };
  AnswerTable t;
  t.entries = {
      place(Caller::Sifrarnik, 1, "frmDelPar", "txtPtt"),
      place(Caller::Sifrarnik, 2, "frmDelobj", "txtTelefon"),
      place(Caller::Izvestaj, 96, "frmProdKupuvac", "cmdPregled"),
      place(Caller::Izvestaj, 97, "frmProdLanci", "cmdPregled"),
      place(Caller::Promeni, 10, "frmProdPoMesto", ""),
  };
  return t;
}

ListDef mestoList() {
  ListDef s;
  s.window = "frmMesto1";
  s.caption = "Prikaz na vneseni mesta";
  s.widthTw = 5820;
  s.heightTw = 5635;
  s.table = "dMesta";
  s.keyColumn = "mesNaziv";
  s.columns = {{"mesto", "mesNaziv", 1900}, {"region", "mesRegion", 1900}};
  s.orderFrame = "Frame3";
  s.orderFrameCaption = "Podredeni po";
  s.orders = {
      {.option = "optPoMesto", .caption = "mesto", .column = "mesNaziv", .sortField = "+{Dmesta.mesNaziv}",
       .formulaField = "{Dmesta.mesNaziv}"},
      {.option = "optPoRegion", .caption = "region", .column = "mesRegion", .sortField = "+{Dmesta.mesRegion}",
       .formulaField = "{Dmesta.mesRegion}"},
  };
  s.filterFrame = "Frame2";
  s.filters = {
      {.option = "optSiteMesta", .caption = "site mesta", .kind = FilterKind::All},
      {.option = "optMesPocB", .caption = "mesta na po~. bukvi", .kind = FilterKind::StartsWith,
       .column = "mesNaziv", .formulaField = "{Dmesta.mesNaziv}", .prompt = "Vnesi pocetni bukvi od mestoto:"},
      // Printed by region under the region order with a blank after "like".
      {.option = "optRegPocB", .caption = "regioni na po~.bukvi", .kind = FilterKind::StartsWith,
       .column = "mesRegion", .formulaField = "{Dmesta.mesRegion}", .prompt = "Vnesi pocetni bukvi od regionot:",
       .likeBlankUnder = {"optPoRegion"}},
  };
  s.inputTitle = "Pregled na mesta";
  s.show = {"cmdIzvrsi", "Prika`i"};
  s.templatePath = "j:\\sifrarnici\\crMesta.rpt";
  s.variant = Variant::mestoStyle();
  s.answers = mestoAnswers();
  // Every pick from a list with rows remembers the place, whoever asked.
  s.onPick = [](const PickRow& row) { firma().IzbranoMesto = row.value("mesNaziv").toString(); };
  return s;
}

}  // namespace dx::codelists
