// The business objects: material warehouses, shops and hospitality outlets.
#include "codelists/core/orglists.h"
#include "common/core/key_sets.h"
#include "common/core/session.h"

namespace dx::codelists {

using namespace codelist;

EntryDef delobjEntry() {
  EntryDef s;
  s.window = "frmDelobj";
  s.caption = "Delovni objekti - Magacini, Prodavnici ...";
  s.widthTw = 6915;
  s.heightTw = 5505;
  s.table = "dDelObj";
  s.orderBy = "delKluc";
  s.numberKeys(0, kDelobjKeyMax, 9999);
  s.fields = {
      // The code is a whole number: the box takes digits only, and a code
      // that is no whole number (pasted text) is refused before the
      // duplicate test and before a save.
      {.column = "delKluc", .box = "txtKluc", .label = "{ifra:", .labelName = "lblKluc", .maxLength = 5,
       .allowed = kSetDigitsFromZero, .upperCase = true, .next = "txtIme"},
      {.column = "delIme", .box = "txtIme", .label = "naziv:", .labelName = "lblIme", .maxLength = 30,
       .allowed = kSetShortName, .upperCase = true, .next = "txtMesto"},
      {.column = "delMesto", .box = "txtMesto", .label = "mesto:", .labelName = "lblMesto", .maxLength = 20,
       .next = "txtTelefon"},
      {.column = "delTelefon", .box = "txtTelefon", .label = "telefon:", .labelName = "lblTelefon", .maxLength = 30,
       .next = "cmdPisi"},
  };
  s.nameColumn = "delIme";
  s.requiredColumn = "delKluc";
  s.listWindow = "frmDelobj1";
  s.buttons = EntryButtons::pisiStyle();
  s.texts.searchPrompt = "Vnesi ja sifrata na delovniot objekst sto go baras:";
  s.texts.searchTitle = "Delovni objekti";
  s.texts.emptyList = "Sifrarnikot na delovni objekti e PRAZEN";
  s.texts.notFound = "Takva sifra na deloven objekt ne e vnesena !!!";
  s.texts.deleteQuestion = "Dali sakate da go izbrisete prikazaniot deloven objekt ?";
  s.texts.duplicate = "Taa SIFRA e veke VNESENA !!!";
  s.texts.duplicateTitle = "DUPLA SIFRA NA DELOVEN OBJEKT !!!";
  s.texts.emptyKey = "Molam vnesete sifra na delovniot objekt !!!";
  s.texts.badKey = "Sifrata na delovniot objekt mora da bide cel broj od 0 do 99999 !!!";
  s.variant = Variant::patnikStyle();
  s.variant.proposeKey = true;
  s.variant.emptyKey = EmptyKey::Refuse;
  s.variant.emptyKeyInBrowse = true;
  s.variant.searchMiss = SearchMiss::StayPastEnd;

  // The place is a name of the places table: leaving its box with any other
  // text (or none) empties it and asks the place list for one.
  s.lookups = {{.column = "delMesto", .table = "dMesta", .keyColumn = "mesNaziv", .caller = Caller::Sifrarnik,
                .value = 2, .listWindow = "frmMesto1"}};
  // A new object left without a place takes the place picked last.
  s.fillWhenEntered = {{.entered = "delTelefon", .target = "delMesto",
                        .value = [] { return firma().IzbranoMesto; }}};
  s.sideButtons = {
      {.name = "cmdMesto1", .caption = "...", .beside = "delMesto", .caller = Caller::Sifrarnik, .value = 2,
       .window = "frmMesto1"},
      {.name = "cmdMesta", .beside = "delMesto", .window = "frmMesto"},
  };
  return s;
}

ListDef delobjList() {
  ListDef s;
  s.window = "frmDelobj1";
  s.caption = "Pregled na delovni objekti";
  s.widthTw = 9075;
  s.heightTw = 5900;
  s.table = "dDelObj";
  s.keyColumn = "delKluc";
  s.columns = {{"{ifra", "delKluc", 700}, {"naziv", "delIme", 2700}, {"mesto", "delMesto", 1800},
               {"telefon", "delTelefon", 1500}};
  s.orderFrame = "Frame1";
  s.orderFrameCaption = "Podredeni po";
  s.orders = {
      {.option = "optSifra", .caption = "{ifra", .column = "delKluc", .sortField = "+{Ddelobj.delkluc}"},
      {.option = "optIme", .caption = "ime", .column = "delIme", .sortField = "+{Ddelobj.delime}"},
  };
  s.filterFrame = "Frame2";
  s.filters = {
      {.option = "optSite", .caption = "site", .kind = FilterKind::All},
      {.option = "optPocBuk", .caption = "po po~etna bukva ", .kind = FilterKind::StartsWith, .column = "delIme",
       .formulaField = "{Ddelobj.delime}", .prompt = "Vnesi pocetni bukvi od imeto na delovniot objekt:"},
      // The place as typed, compared whole; its formula is written
      // "{Ddelobj.delmesto}=" under the order by code and
      // "{Ddelobj.delmesto} =" under the order by name.
      {.option = "optMesto", .caption = "po mesto", .kind = FilterKind::Equals, .column = "delMesto",
       .formulaField = "{Ddelobj.delmesto}", .prompt = "Vnesi mesto kade e smesten delovniot objekt:",
       .equalsOperators = {"=", " ="}},
  };
  s.inputTitle = "Pregled na delovni objekti";
  s.show = {"cmdPrikazi", "Prika`i"};
  s.templatePath = "j:\\sifrarnici\\crdelobj.rpt";
  s.variant = Variant::patnikStyle();
  s.variant.emptyLetters = EmptyLetters::NoFormula;
  s.answers = delobjAnswers();
  return s;
}

}  // namespace dx::codelists
