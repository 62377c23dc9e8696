// The business units (sales representatives).
#include "codelists/core/orglists.h"
#include "common/core/key_sets.h"

namespace dx::codelists {

using namespace codelist;

EntryDef patnikEntry() {
  EntryDef s;
  s.window = "frmPatnik";
  s.caption = "Delovni Edinici ";
  s.widthTw = 6945;
  s.heightTw = 5450;
  s.table = "dPatnik";
  s.orderBy = "patKluc";
  s.numberKeys(0, kPatnikKeyMax, 99999);
  s.fields = {
      {.column = "patKluc", .box = "txtKluc", .label = "{ifra:", .labelName = "lblKluc", .maxLength = 5,
       .allowed = kSetDigitsFromZero, .upperCase = true, .next = "txtIme"},
      {.column = "patIme", .box = "txtIme", .label = "ime ", .labelName = "lblIme", .maxLength = 50, .next = "txtProf"},
      // The profit centre stays from the unit shown before: a new unit
      // starts with it.  Its name is shown beside it, never stored.
      {.column = "patProfCentar", .box = "txtProf", .label = "profiten centar", .labelName = "lblProf",
       .next = "txtRabatSki", .keepOnClear = true},
      {.column = "prfNaziv", .box = "txtProfIme", .display = true, .sameRow = true, .keepOnClear = true},
      {.column = "patRabatSki", .box = "txtRabatSki", .label = "DDV za mesec:", .labelName = "lblRabatSki",
       .maxLength = 2, .allowed = kSetDigitsSpace, .upperCase = true, .next = "txtRabatFri", .whenNull = "0",
       .cleared = "0", .rightAlign = true, .selectOnFocus = true},
      {.column = "patRabatFri", .box = "txtRabatFri", .label = "Rabat za Fakturi", .labelName = "lblRabatFri",
       .next = "txtMobiljka", .whenNull = "0", .cleared = "0", .rightAlign = true,
       .suffix = "%"},
      {.column = "patMobilen", .box = "txtMobiljka", .label = "mobilen:", .labelName = "lblMobilen", .maxLength = 16,
       .next = "txtTelefon"},
      {.column = "patTelefon", .box = "txtTelefon", .label = "telefon:", .labelName = "lblTelefon", .maxLength = 16,
       .next = "txtAdresa"},
      {.column = "patAdresa", .box = "txtAdresa", .label = "adresa:", .labelName = "lblAdresa", .maxLength = 16,
       .next = "cmdPisi"},
  };
  s.nameColumn = "patIme";
  s.requiredColumn = "patKluc";
  s.listWindow = "frmPatnik1";
  s.buttons = EntryButtons::pisiStyle();
  s.buttons.previous.caption = "Prethod.";
  s.buttons.last.caption = "Posled.";
  s.buttons.add.caption = "Nova";
  s.texts.searchPrompt = "Vnesi ja sifrata na patnikot sto go baras:";
  s.texts.searchTitle = "Patnici / Komercijalisti";
  s.texts.emptyList = "Sifrarnikot na Patnici / Komercijalisti e PRAZEN";
  s.texts.notFound = "Takva sifra na patnik ne e vnesena !!!";
  s.texts.deleteQuestion = "Dali sakate da go izbrisete prikazaniot patnik/komercijalist ?";
  s.texts.duplicate = "Taa SIFRA e veke VNESENA !!!";
  s.texts.duplicateTitle = "DUPLA SIFRA NA PATNIK !!!";
  s.texts.emptyKey = "Molam vnesete sifra na patnik/komercijalist !!!";
  s.texts.badKey = "Sifrata na patnikot mora da bide cel broj od 0 do 99998 !!!";
  s.variant = Variant::patnikStyle();
  s.variant.proposeKey = true;
  s.variant.emptyKey = EmptyKey::Refuse;
  s.variant.emptyKeyInBrowse = true;
  s.variant.searchMiss = SearchMiss::ShowFirstRow;
  s.variant.refusedSaveEndsEntry = true;

  // The price-list level gates the unit's writes before the code-list level.
  Rights price;
  price.field = "dozCenovnik";
  price.insert = 2;
  price.update = 2;
  price.remove = 4;
  price.insertRefused = price.updateRefused = "Nemate dozvola za vnes, promena i brisenje !!!";
  price.removeRefused = "Nemate dozvola za brisenje na delovni edinici !!!";
  s.furtherRights = {price};

  // Leaving the profit-centre box looks its code up; an unknown code is
  // emptied and the profit-centre list opened to look it up.
  s.lookups = {{.column = "patProfCentar", .table = "dProfCentar", .keyColumn = "prfKluc", .nameColumn = "prfNaziv",
                .nameInto = "prfNaziv", .unknown = "Takov profiten centar ne e vnesen vo sifrarnikot !!!",
                .listWindow = "frmProfCentar1"}};
  // The mobile box is reached only past a profit centre whose name shows.
  s.requiredBefore = {{.entered = "patMobilen", .shown = "prfNaziv", .backTo = "patProfCentar"}};
  s.sideButtons = {
      {.name = "cmdProf1", .caption = "...", .beside = "patProfCentar", .caller = Caller::Sifrarnik, .value = 3,
       .clears = {Caller::Nalog}, .window = "frmProfCentar1"},
      {.name = "cmdProf", .beside = "patProfCentar", .window = "frmProfCentar"},
  };
  return s;
}

ListDef patnikList() {
  ListDef s;
  s.window = "frmPatnik1";
  s.caption = "Pregled na Delovni Edinici";
  s.widthTw = 9285;
  s.heightTw = 5790;
  s.table = "dPatnik";
  s.keyColumn = "patKluc";
  s.columns = {
      {"{ifra", "patKluc", 700},           {" ime", "patIme", 2600},          {"DDV mesec", "patRabatSki", 900},
      {"prof.centar", "patProfCentar", 1000}, {"mobilen", "patMobilen", 1200}, {"telefon", "patTelefon", 1200},
      {"% rabat F-ri", "patRabatFri", 1000, false, "##,##0.00"},
  };
  s.orderFrame = "Frame1";
  s.orderFrameCaption = "podredeni po";
  s.orders = {
      {.option = "optSifra", .caption = "{ifra", .column = "patKluc", .sortField = "+{Dpatnik.patkluc}"},
      {.option = "optNaziv", .caption = "ime", .column = "patIme", .sortField = "+{Dpatnik.patime}"},
      // Printed in the order shown, with the letters shown.
      {.option = "optProf", .caption = "prof.centar", .column = "patProfCentar",
       .sortField = "+{Dpatnik.patprofcentar}"},
  };
  s.filterFrame = "Frame2";
  s.filters = {
      {.option = "optSite", .caption = "site del.ed.", .kind = FilterKind::All},
      // Always on the name, whatever the order.
      {.option = "optPocBuk", .caption = "po po~. bukva ", .kind = FilterKind::StartsWith, .column = "patIme",
       .formulaField = "{Dpatnik.patime}", .prompt = "Vnesi pocetni bukvi od imeto na patnikot:"},
  };
  s.inputTitle = "Pregled na Patnici / Komercijalisti";
  s.show = {"cmdPrikazi", "Prika`i"};
  s.templatePath = "j:\\sifrarnici\\crPatnik.rpt";
  s.variant = Variant::patnikStyle();
  s.variant.emptyLetters = EmptyLetters::MatchAll;
  s.answers = patnikAnswers();
  return s;
}

}  // namespace dx::codelists
