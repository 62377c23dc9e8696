// The kinds of balance schemes.
#include "codelists/core/codelists.h"
#include "common/core/key_sets.h"

namespace dx::codelists {

using namespace codelist;

EntryDef vidBilansEntry() {
  EntryDef s;
  s.window = "frmVidBilans";
  s.caption = "Vidovi Bilansi";
  s.widthTw = 6780;
  s.heightTw = 5250;
  s.table = "dVidBilans";
  s.numberKeys(0, 999, 99);
  s.fields = {
      {.column = "vblKluc", .box = "txtKluc", .label = "Bilans vid:", .labelName = "lblKluc", .maxLength = 3,
       .allowed = kSetDigits, .upperCase = true, .next = "txtNaziv"},
      {.column = "vblOpis", .box = "txtNaziv", .label = "Opis:", .labelName = "lblNaziv", .maxLength = 30,
       .next = "txtKolona1"},
      {.column = "vblKolona1", .box = "txtKolona1", .label = "Naslov 1 kolona:", .labelName = "lblKolona1",
       .maxLength = 10, .next = "txtKolona2"},
      {.column = "vblKolona2", .box = "txtKolona2", .label = "Naslov 2 kolona:", .labelName = "lblKolona2",
       .maxLength = 10, .next = "txtKolona3"},
      {.column = "vblKolona3", .box = "txtKolona3", .label = "Naslov 3 kolona:", .labelName = "lblKolona3",
       .maxLength = 10, .next = "cmdSnimi"},
  };
  s.nameColumn = "vblOpis";
  s.requiredColumn = "vblOpis";
  s.listWindow = "frmVidBilansi1";
  s.texts.searchPrompt = "Vnesi ja sifrata na Bilansot sto go baras:";
  s.texts.searchTitle = "Vidovi bilansi";
  s.texts.emptyList = "Sifrarnikot na vidovi bilansi e PRAZEN";
  s.texts.notFound = "Takov vid na bilans ne e vnesen !!!";
  s.texts.deleteQuestion = "Dali sakate da go izbrisete prikazaniot vid bilans ?";
  s.texts.duplicate = "Toj VID BILANS e veke VNESEN !!!";
  s.texts.duplicateTitle = "DUPLI VID BILANS !!!";
  s.texts.badKey = "Sifrata na vidot na bilans mora da bide broj od 0 do 999 !!!";
  s.variant = Variant::mestoStyle();
  s.variant.searchMiss = SearchMiss::StayPastEnd;
  return s;
}

AnswerTable vidBilansAnswers() {
  AnswerTable t;
  t.entries = {
      {.caller = Caller::Opsto, .value = 80, .window = "frmPSdefBilansi",
       .writes = {into("txtBilans", "vblKluc"), into("lblBilans", "vblOpis")}},
      {.caller = Caller::Opsto, .value = 81, .window = "frmPSbilansi",
       .writes = {into("txtVidBilans", "vblKluc"), into("txtImeNalog", "vblOpis")}},
      {.caller = Caller::Opsto, .value = 82, .window = "frmMISpoMesec",
       .writes = {into("txtVidBilans", "vblKluc"), into("txtImeNalog", "vblOpis")}, .focus = "txtDatPoc"},
  };
  return t;
}

ListDef vidBilansList() {
  ListDef s;
  s.window = "frmVidBilansi1";
  s.caption = "Pregled na vidovi bilansi";
  s.widthTw = 6180;
  s.heightTw = 5695;
  s.table = "dVidBilans";
  s.keyColumn = "vblKluc";
  s.columns = {{"{ifra", "vblKluc", 720},
               {"opis", "vblOpis", 2835},
               {"kolona 1", "vblKolona1", 1020},
               {"kolona 2", "vblKolona2", 1065},
               {"kolona 3", "vblKolona3", 1035}};
  s.orderFrame = "Frame1";
  s.orderFrameCaption = "Podredeni po";
  s.orders = {
      {.option = "optSifra", .caption = "po {ifra", .column = "vblKluc", .sortField = "+{dVidBilans.vblKluc}",
       .lettersPrompt = "Vnesi pocetni bukvi od imeto na vidot na bilansot:"},
      {.option = "optIme", .caption = "po ime", .column = "vblOpis", .sortField = "+{dVidBilans.vblOpis}",
       .lettersPrompt = "Vnesi pocetni bukvi od imeto vidot na bilansot:"},
  };
  s.filterFrame = "Frame2";
  s.filters = {
      {.option = "optSite", .caption = "site bilansi", .kind = FilterKind::All},
      {.option = "optPocBuk", .caption = "po po~etna bukva ", .kind = FilterKind::StartsWith, .column = "vblOpis",
       .formulaField = "{dVidBilans.vblOpis}"},
  };
  s.inputTitle = "Pregled na vidovi bilansi";
  s.show = {"cmdPrikazi", "Prika`i"};
  s.templatePath = "j:\\Sifrarnici\\crVidBilans.rpt";
  s.variant = Variant::mestoStyle();
  s.answers = vidBilansAnswers();
  return s;
}

}  // namespace dx::codelists
