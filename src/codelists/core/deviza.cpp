// The currencies.
#include "codelists/core/codelists.h"
#include "common/core/key_sets.h"

namespace dx::codelists {

using namespace codelist;

EntryDef devizaEntry() {
  EntryDef s;
  s.window = "frmDeviza";
  s.caption = "Devizi";
  s.widthTw = 6690;
  s.heightTw = 5250;
  s.table = "dDevizi";
  s.keyKind = KeyKind::Text;
  s.fields = {
      {.column = "devKluc", .box = "txtKluc", .label = "Deviza: ", .labelName = "lblMesto", .maxLength = 3,
       .allowed = kSetCurrencyCode, .upperCase = true, .next = "txtNaziv"},
      {.column = "devNaziv", .box = "txtNaziv", .label = "Naziv:", .labelName = "lblRegion", .maxLength = 30,
       .next = "cmdSnimi"},
  };
  s.nameColumn = "devNaziv";
  s.requiredColumn = "devNaziv";
  s.listWindow = "frmDeviza1";
  s.buttons.add.caption = "Nova";
  s.texts.searchPrompt = "Vnesi ja sifrata na devizata sto ja baras:";
  s.texts.searchTitle = "Devizi";
  s.texts.emptyList = "Sifrarnikot na devizi e PRAZEN";
  s.texts.notFound = "Takva sifra na deviza ne e vnesena !!!";
  s.texts.deleteQuestion = "Dali sakate da ja izbrisete prikazanata deviza ?";
  s.texts.duplicate = "Taa DEVIZA e veke VNESENA !!!";
  s.texts.duplicateTitle = "DUPLA DEVIZA !!!";
  s.variant = Variant::mestoStyle();
  s.variant.afterDeletingLast = AfterDeletingLast::FirstRow;

  // Closed with "Izlezi", the window hands the currency it saved last to the
  // journal, or else to the material receipt, that opened it.  A save that
  // wrote nothing (no name) hands nothing back.
  s.onExit = [](const ExitContext& visit) {
    bool mark = visit.savedDuringVisit && !visit.lastSaved.isEmpty();
    if (visit.handBack(devizaHandBackNalog(), mark ? &visit.lastSaved : nullptr)) mark = false;
    visit.handBack(devizaHandBackPriem(), mark ? &visit.lastSaved : nullptr);
  };
  return s;
}

AnswerTable devizaHandBackNalog() {
  return {{{.caller = Caller::Nalog, .value = 1, .window = "frmNalog", .writes = {into("txtDeviza", "devKluc")},
            .focus = "txtDeviza"}}};
}

AnswerTable devizaHandBackPriem() {
  return {{{.caller = Caller::Priem, .value = 1, .window = "frmPriemMat", .writes = {into("txtDeviza", "devKluc")},
            .focus = "txtDeviza"}}};
}

AnswerTable devizaAnswers() {
  auto code = [](Caller c, std::uint8_t value, const char* window, const char* focus = "") {
    return PickAnswer{.caller = c, .value = value, .window = window, .writes = {into("txtDeviza", "devKluc")},
                      .focus = focus};
  };
  AnswerTable t;
  t.entries = {
      code(Caller::Kartica, 1, "frmFinKartica"),
      code(Caller::Kartica, 12, "frmFinKartica"),
      code(Caller::Kartica, 3, "frmSpecKartici"),
      code(Caller::Priem, 1, "frmPriemMat", "txtKurs"),
      code(Caller::Priem, 2, "frmUgoPriem", "txtKurs"),
      code(Caller::PriemProd, 1, "frmPriemProd"),
      code(Caller::Faktura, 10, "frmUslugi"),
      {.caller = Caller::IOS, .value = 1, .window = "frmIOS",
       .writes = {into("txtDeviza", "devKluc"), into("lblImeDeviza", "devNaziv")}},
      {.caller = Caller::Nalog, .value = 1, .window = "frmNalog", .writes = {into("txtDeviza", "devKluc")},
       .markers = {{Caller::Kartica, 77}}, .focus = "txtDevIznos"},
      code(Caller::Nalog, 101, "frmVcitajExcelUvoz", "txtKurs"),
  };
  return t;
}

ListDef devizaList() {
  ListDef s;
  s.window = "frmDeviza1";
  s.caption = "Pregled na devizi";
  s.widthTw = 6090;
  s.heightTw = 5520;
  s.table = "dDevizi";
  s.keyColumn = "devKluc";
  s.columns = {{"{ifra", "devKluc", 800}, {"opis", "devNaziv", 2900}};
  s.orderFrame = "Frame3";
  s.orderFrameCaption = "Podredeni po";
  s.orders = {
      {.option = "optSifra", .caption = "{ifra", .column = "devKluc", .sortField = "+{Ddevizi.devKluc}",
       .formulaField = "{Ddevizi.devKluc}", .lettersPrompt = "Vnesi pocetni bukvi od sifrata:"},
      {.option = "optNaziv", .caption = "naziv", .column = "devNaziv", .sortField = "+{Ddevizi.devNaziv}",
       .formulaField = "{Ddevizi.devNaziv}", .lettersPrompt = "Vnesi pocetni bukvi od nazivot:"},
  };
  s.filterFrame = "Frame2";
  s.filters = {
      {.option = "optSite", .caption = "site devizi", .kind = FilterKind::All},
      {.option = "optPocBuk", .caption = "po po~etni bukvi", .kind = FilterKind::StartsWith},
  };
  s.inputTitle = "Pregled na devizi";
  s.templatePath = "j:\\sifrarnici\\crDevizi.rpt";
  s.variant = Variant::mestoStyle();
  s.variant.lettersPerOrder = true;
  s.answers = devizaAnswers();
  return s;
}

}  // namespace dx::codelists
