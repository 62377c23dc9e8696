// The banks: key, name, the bank's own giro account and tax number.
#include "codelists/core/partners.h"
#include "common/core/key_sets.h"

namespace dx::codelists {

using namespace codelist;

EntryDef bankaEntry() {
  EntryDef s;
  s.window = "frmBanka";
  s.caption = "Banki ";
  s.widthTw = 6915;
  s.heightTw = 5445;
  s.table = "dBanka";
  // Stored order: the key proposal follows the last row as stored.
  s.numberKeys(1, 99999, 9999);
  s.fields = {
      // The key box takes every character as typed; a save refuses a key
      // that is no whole number of the range.
      {.column = "banKluc", .box = "txtKluc", .label = "Banka {ifra:", .labelName = "lblKluc", .maxLength = 5,
       .next = "txtIme"},
      {.column = "banIme", .box = "txtIme", .label = "naziv:", .labelName = "lblIme", .maxLength = 30,
       .allowed = kSetShortName, .upperCase = true, .next = "txtZiro"},
      {.column = "banZiro", .box = "txtZiro", .label = "`iro smetka:", .labelName = "lblZiro", .maxLength = 17,
       .allowed = kSetBankAccountNumber, .upperCase = true, .next = "txtDanbr"},
      {.column = "banDanbr", .box = "txtDanbr", .label = "dano~en broj:", .labelName = "lblDanbr", .maxLength = 16,
       .allowed = kSetTaxNumberDash, .upperCase = true, .next = "cmdPisi"},
  };
  s.nameColumn = "banIme";
  s.requiredColumn = "banKluc";
  s.listWindow = "frmBanka1";
  s.buttons = EntryButtons::pisiStyle();
  s.buttons.add.caption = "Nova banka";
  s.texts.searchPrompt = "Vnesi ja sifrata na bankata sto ja baras:";
  s.texts.searchTitle = "Banki";
  s.texts.emptyList = "Sifrarnikot na Banki e PRAZEN";
  s.texts.notFound = "Takva sifra na banka ne e vnesena !!!";
  s.texts.deleteQuestion = "Dali sakate da ja izbrisete prikazanata banka ?";
  s.texts.duplicate = "Takva sifra na banka e veke vnesena !!!";
  s.texts.duplicateTitle = kAppTitle;  // no title of its own
  s.texts.duplicateIcon = MsgIcon::Information;
  s.texts.emptyKey = "Molam vnesete sifra na bankata !!!";
  s.texts.badKey = "Sifrata na bankata mora da bide cel broj od 1 do 99999 !!!";
  s.variant = Variant::mestoStyle();
  s.variant.proposeKey = true;
  s.variant.emptyKey = EmptyKey::Refuse;
  s.variant.emptyKeyInBrowse = true;
  return s;
}

AnswerTable bankaAnswers() {
  auto bank = [](Caller c, std::uint8_t value, const char* window, const char* keyBox, const char* nameBox,
                 const char* focus = "", std::optional<std::uint8_t> after = std::uint8_t{0}) {
    return PickAnswer{.caller = c, .value = value, .window = window,
                      .writes = {into(keyBox, "banKluc"), into(nameBox, "banIme")}, .codeAfter = after,
                      .focus = focus};
  };
  // The payment-order window keeps its code as its own state.
  const std::optional<std::uint8_t> kept;
  AnswerTable t;
  t.entries = {
      bank(Caller::Sifrarnik, 1, "frmDelPar", "txtBanka", "txtBanIme", "txtZiro"),
      bank(Caller::Virman, 10, "frmVirman", "txtPP10Banka1", "lblPP10Banka1", "txtPP10Povik1", kept),
      bank(Caller::Virman, 11, "frmVirman", "txtPP10Banka2", "lblPP10Banka2", "txtPP10Sifra", kept),
      bank(Caller::Virman, 30, "frmVirman", "txtPP30Banka1", "lblPP30Banka1", "txtPP30Cel1", kept),
      bank(Caller::Virman, 31, "frmVirman", "txtPP30Banka2", "lblPP30Banka2", "txtPP30Iznos", kept),
      bank(Caller::Virman, 50, "frmVirman", "txtPP50Banka1", "lblPP50Banka1", "txtPP50Povik1", kept),
      bank(Caller::Virman, 51, "frmVirman", "txtPP50Banka2", "lblPP50Banka2", "txtPP50Iznos", kept),
      bank(Caller::Opsto, 1, "frmPridOpstina", "txtBanka", "lblImeBanka"),
      bank(Caller::Opsto, 3, "frmKreditor", "txtBanka", "lblImeBanka"),
      bank(Caller::Opsto, 4, "frmKadrova", "txtBanka", "lblImeBanka"),
      bank(Caller::Opsto, 11, "frmOsnPodFirma", "txtBanka1", "lblBanka1"),
      bank(Caller::Opsto, 12, "frmOsnPodFirma", "txtBanka2", "lblBanka2"),
      bank(Caller::Opsto, 13, "frmOsnPodFirma", "txtBanka3", "lblBanka3"),
      bank(Caller::Opsto, 17, "frmPlaKontrola", "txtBanka", "lblBanka"),
      bank(Caller::Opsto, 18, "frmPlaKontrola", "txtBanka1", "lblBanka1"),
      bank(Caller::Opsto, 20, "frmPlatenSpisok", "txtBanka", "lblBanka"),
      bank(Caller::Opsto, 151, "frmCekovi", "txtBanka", "lblBanka", "txtCekBroj"),
      // The two ends of the cheque window's bank range.
      bank(Caller::Opsto, 152, "frmCekovi", "txtBanka1", "lblBanka1", "txtBanka2"),
      bank(Caller::Opsto, 153, "frmCekovi", "txtBanka2", "lblBanka2", "cmdPrikazi"),
  };
  return t;
}

ListDef bankaList() {
  ListDef s;
  s.window = "frmBanka1";
  s.caption = "Pregled na banki";
  s.widthTw = 9120;
  s.heightTw = 5820;
  s.table = "dBanka";
  s.keyColumn = "banKluc";
  s.columns = {{"{ifra", "banKluc", 750}, {"ime", "banIme", 3090}, {"`iro s-ka", "banZiro", 1515},
               {"ddv broj", "banDanbr", 1515}};
  s.orderFrame = "Frame1";
  s.orderFrameCaption = "Podredeni po";
  s.orders = {
      {.option = "optSifra", .caption = "{ifra", .column = "banKluc", .sortField = "+{Dbanka.bankluc}",
       .formulaField = "{Dbanka.banime}", .lettersPrompt = "Vnesi pocetni bukvi od imeto na bankata:"},
      {.option = "optIme", .caption = "ime", .column = "banIme", .sortField = "+{Dbanka.banime}",
       .formulaField = "{Dbanka.banime}", .lettersPrompt = "Vnesi pocetni bukvi od imeto na bankata:"},
  };
  s.filterFrame = "Frame2";
  s.filters = {
      {.option = "optSite", .caption = "site banki", .kind = FilterKind::All},
      {.option = "optPocBuk", .caption = "po po~etna bukva ", .kind = FilterKind::StartsWith, .column = "banIme",
       .formulaField = "{Dbanka.banime}"},
  };
  s.inputTitle = "Pregled na banki";
  s.show = {"cmdPrikazi", "Prika`i"};
  s.templatePath = "j:\\sifrarnici\\crBanki.rpt";
  s.variant = Variant::mestoStyle();
  s.answers = bankaAnswers();
  return s;
}

}  // namespace dx::codelists
