// The profit centres.
#include "codelists/core/orglists.h"
#include "common/core/key_sets.h"

namespace dx::codelists {

using namespace codelist;

EntryDef profCentarEntry() {
  EntryDef s;
  s.window = "frmProfCentar";
  s.caption = "Profiten centar";
  s.widthTw = 6675;
  s.heightTw = 5175;
  s.table = "dProfCentar";
  s.orderBy = "prfKluc";
  s.keyKind = KeyKind::Text;
  s.fields = {
      {.column = "prfKluc", .box = "txtKluc", .label = "Profiten centar :", .labelName = "lblKluc", .maxLength = 10,
       .allowed = kSetProfitCentreKey, .upperCase = true, .next = "txtNaziv"},
      {.column = "prfNaziv", .box = "txtNaziv", .label = "Naziv:", .labelName = "lblNaziv", .maxLength = 30,
       .next = "cmdSnimi"},
  };
  s.nameColumn = "prfNaziv";
  s.requiredColumn = "prfNaziv";
  s.listWindow = "frmProfCentar1";
  s.texts.searchPrompt = "Vnesi ja sifrata na profitniot centar sto go baras:";
  s.texts.searchTitle = "Profiten centar";
  s.texts.emptyList = "Sifrarnikot na Profitni Centri e PRAZEN";
  s.texts.notFound = "Takov profiten centar ne e vnesen !!!";
  s.texts.deleteQuestion = "Dali sakate da go izbrisete prikazaniot profiten centar ?";
  s.texts.duplicate = "Takov PROFITEN CENTAR e veke VNESEN !!!";
  s.texts.duplicateTitle = "DUPLI  PROFITEN  CENTAR !!!";
  s.variant = Variant::patnikStyle();
  // No message for an empty code: it is looked up like any other.
  s.variant.emptyKey = EmptyKey::Nothing;
  s.variant.searchMiss = SearchMiss::ShowFirstRow;
  return s;
}

ListDef profCentarList() {
  ListDef s;
  s.window = "frmProfCentar1";
  s.caption = "Pregled na profitni centri";
  s.widthTw = 5865;
  s.heightTw = 5595;
  s.table = "dProfCentar";
  s.keyColumn = "prfKluc";
  s.columns = {{"{ifra", "prfKluc", 1100}, {"naziv", "prfNaziv", 2600}};
  s.orderFrame = "Frame1";
  s.orderFrameCaption = "Podredeni po";
  s.orders = {
      {.option = "optSifra", .caption = "{ifra", .column = "prfKluc", .sortField = "+{Dprofcentar.prfKluc}",
       .formulaField = "{Dprofcentar.prfKluc}", .lettersPrompt = "Vnesi pocetni bukvi od profitniot centar:"},
      {.option = "optNaziv", .caption = "naziv", .column = "prfNaziv", .sortField = "+{Dprofcentar.prfNaziv}",
       .formulaField = "{Dprofcentar.prfNaziv}", .lettersPrompt = "Vnesi pocetni bukvi od nazivot:"},
  };
  s.filterFrame = "Frame2";
  s.filters = {
      {.option = "optSite", .caption = "site", .kind = FilterKind::All},
      {.option = "optPocBuk", .caption = "po po~etni bukvi", .kind = FilterKind::StartsWith},
  };
  s.inputTitle = "Pregled na profitni centri";
  s.templatePath = "j:\\sifrarnici\\crProfCentar.rpt";
  s.variant = Variant::patnikStyle();
  s.variant.emptyLetters = EmptyLetters::MatchAll;
  s.answers = profCentarAnswers();
  return s;
}

}  // namespace dx::codelists
