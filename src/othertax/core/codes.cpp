#include "othertax/core/codes.h"

#include <QSqlQuery>

#include "common/core/codelist/answer_rows.h"
#include "common/core/codelist/code_name.h"
#include "common/core/codelist/entry.h"
#include "common/core/db/db.h"
#include "common/core/key_sets.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "othertax/core/taxpayers.h"

namespace dx::othertax {

using namespace codelist;

namespace {

Rights codeRights() { return Rights::of(kRightsField, "Sifrarnicite na isplati"); }

Variant codeVariant() {
  Variant v = Variant::kplanStyle();
  v.escPressesExit = true;
  v.searchInEntryState = true;
  return v;
}

// The kind's name for the description's kind box: the kind's PDvidOpis, a
// blank for a kind that does not exist.
QString kindName(const QString& typed, Result* read = nullptr) {
  const std::optional<QVariant> name =
      codelist::codeName(bazaFirma(), "PDvidIsplata", "PDvidKluc", "PDvidOpis", typed, read);
  return name && !name->isNull() ? name->toString() : QString(" ");
}

// The filters of both lists: all rows, the descriptions or the codes that
// begin with the letters asked, the descriptions that hold them; the
// print's fields of the name and the code (none: the print filters alone).
std::vector<ListFilter> letterFilters(const char* name, const char* code, const QString& nameField = {},
                                      const QString& codeField = {}) {
  return {
      {.option = "optSite", .caption = "site ", .kind = FilterKind::All},
      {.option = "optNazPocb", .caption = "so po~etni bukvi opis", .kind = FilterKind::StartsWith, .column = name,
       .formulaField = nameField, .prompt = "Vnesi pocetni bukvi od OPISOT :"},
      {.option = "optSifPocB", .caption = "so po~etni bukvi od {ifrata", .kind = FilterKind::StartsWith,
       .column = code, .formulaField = codeField, .prompt = "Vnesi pocetni bukvi od SIFRATA :"},
      {.option = "optSodrzi", .caption = "opisi koi sodr`at ...", .kind = FilterKind::Contains, .column = name,
       .formulaField = nameField, .prompt = "Vnesi bukvi od OPISOT :"},
  };
}

}  // namespace

// ------------------------------------------------------------ descriptions

EntryDef descriptionEntry() {
  EntryDef s;
  s.window = kDescriptionEntry;
  s.caption = "Opis na Isplatata";
  s.widthTw = 7155;
  s.heightTw = 5235;
  s.table = "PDZaSto";
  s.orderBy = "pdStoSifra";
  s.keyKind = KeyKind::Text;
  s.fields = {
      {.column = "pdStoSifra", .box = "txtKluc", .label = "{ifra:", .maxLength = 10, .next = "txtNaziv",
       .upperOnLeave = true, .selectOnFocus = true},
      {.column = "PDStoOpis", .box = "txtNaziv", .label = "opis:", .maxLength = 100, .shownLetters = 50,
       .next = "txtBanka", .selectOnFocus = true},
      {.column = "PDStoVid", .box = "txtBanka", .label = "UJP:", .maxLength = 5, .allowed = kSetDigits,
       .next = "cmdSnimi", .cleared = "0", .blankZero = true, .selectOnFocus = true},
      {.column = "lblBanka", .box = "lblBanka", .maxLength = 40, .display = true, .sameRow = true},
  };
  s.sideButtons = {{.name = "cmdBanka", .caption = "...", .beside = "lblBanka", .caller = Caller::Opsto,
                    .value = 76, .window = kKindList}};
  s.nameColumn = "PDStoOpis";
  s.requiredColumn = "PDStoOpis";
  s.listWindow = kDescriptionList;
  s.texts.searchPrompt = "Vnesi ja sifrata na opisot sto go baras:";
  s.texts.searchTitle = "Vidovi isplati - OPIS";
  s.texts.emptyList = "Sifrarnikot na opisi e PRAZEN";
  s.texts.notFound = "Takva sifra na opis ne e vnesena !!!";
  s.texts.deleteQuestion = "Dali sakate da go izbrisete prikazaniot vid opis ?";
  s.texts.duplicate = "Toj vid OPIS e veke VNESEN !!!";
  s.texts.duplicateTitle = "DUPLI OPIS !!!";
  s.texts.inUse = "Opisot %1 ne moze da se izbrise: go koristat %2.";
  s.variant = codeVariant();
  s.rights = codeRights();
  s.referencedBy = {{.table = "pdIsplata", .column = "pdZaSto", .what = "isplati", .asText = true}};
  // The save looks the kind up: a kind not in a list that has kinds opens
  // the list, and the description is saved with the kind typed.
  s.validate = [](EntryView& v) {
    if (!listHasRows(bazaFirma(), "PDvidIsplata")) return true;
    const QString typed = v.boxValue("PDStoVid").toString();
    Result read;
    const QString name = kindName(typed, &read);
    // A read that fails is told once; the save then meets it too.
    if (!reportResult(read)) return false;
    v.setBoxValue("lblBanka", name);
    if (name == " ") v.askList(Caller::Opsto, 76, kKindList);
    return true;
  };
  s.onShown = [](Entry& e) { e.setBox("lblBanka", kindName(e.box("PDStoVid"))); };
  return s;
}

AnswerTable descriptionAnswers() {
  // The payment and its review also take the description's kind.
  return answerRows(
      {{Caller::Opsto, 51, "frmPDLica", "txtOpis", "lblOpis", "txtIznos"},
       {Caller::Opsto, 77, "frmPDisplata", "txtZaSto", "lblZaSto", "txtObvrznik", "txtVidIsplata"},
       {Caller::Opsto, 78, "frmPDisplataPregled", "txtOpisSifra", "lblOpisSifra", "txtObvrznik", "txtVid"}},
      {.key = "pdStoSifra", .name = "PDStoOpis", .extra = "PDStoVid", .askerOnly = true});
}

ListDef descriptionList() {
  ListDef s;
  s.window = kDescriptionList;
  s.caption = "Pregled na vidovi OPISI";
  s.widthTw = 8625;
  s.heightTw = 7200;
  s.table = "PDZaSto";
  s.keyColumn = "pdStoSifra";
  s.columns = {{"{ifra", "pdStoSifra", 975}, {"UJP", "PDStoVid", 585}, {"  opis", "PDStoOpis", 4635}};
  s.orderFrameCaption = "";
  s.orders = {
      {.option = "optSifra", .caption = "{ifra", .column = "pdStoSifra", .sortField = "+{PDzaSto.pdStoSifra}",
       .formulaField = "{PDzaSto.pdStoSifra}"},
      {.option = "optIme", .caption = "opis", .column = "PDStoOpis", .sortField = "+{PDzaSto.PDstoOpis}",
       .formulaField = "{PDzaSto.PDstoOpis}"},
  };
  s.filters = letterFilters("PDStoOpis", "pdStoSifra", "{PDzaSto.PDstoOpis}", "{PDzaSto.pdStoSifra}");
  s.filterFrameCaption = "";
  s.initialOrder = 1;
  s.initialFilter = 3;
  s.askOnOpening = true;
  s.inputTitle = "Pregled na OPISI";
  s.show = {"cmdPrikazi", "Prika`i"};
  s.print = {"cmdPecati", "Pe~ati"};
  s.templatePath = "J:\\DrugiIsplati\\crPDzaSto.rpt";
  s.variant = Variant::patnikStyle();
  s.variant.likeBlank = true;
  s.answers = descriptionAnswers();
  return s;
}

// ------------------------------------------------------------ kinds

EntryDef kindEntry() {
  EntryDef s;
  s.window = kKindEntry;
  s.caption = "Vidovi Isplati - UJP";
  s.widthTw = 7800;
  s.heightTw = 6270;
  s.table = "PDvidIsplata";
  s.orderBy = "PDvidKluc";
  s.numberKeys(0, 99, 99);
  s.fields = {
      {.column = "PDvidKluc", .box = "txtKluc", .label = "[ifra i Opis  od PDD-GI:", .maxLength = 2,
       .allowed = kSetDigits, .next = "txtNaziv", .selectOnFocus = true},
      {.column = "PDvidOpis", .box = "txtNaziv", .maxLength = 150, .shownLetters = 40, .next = "txtCel30",
       .sameRow = true, .selectOnFocus = true},
      {.column = "PDvidCel30", .box = "txtCel30", .label = "cel na doznaka:", .maxLength = 50,
       .next = "txtSifra30", .selectOnFocus = true, .heading = "za popolnuvawe na PP-30"},
      {.column = "PDvidSifra30", .box = "txtSifra30", .label = "{ifra:", .maxLength = 3, .next = "txtCel50",
       .selectOnFocus = true},
      {.column = "PDvidCel50", .box = "txtCel50", .label = "cel na doznaka:", .maxLength = 50,
       .next = "txtUplatna1", .selectOnFocus = true, .heading = "za popolnuvawe na PP-50"},
      {.column = "pdVidUplata1", .box = "txtUplatna1", .label = "uplatna smetka:", .maxLength = 3,
       .next = "txtUplatna2", .cleared = "840", .selectOnFocus = true, .partOf = "pdVidUplata", .partFrom = 1,
       .partLength = 3},
      {.column = "pdVidUplata2", .box = "txtUplatna2", .maxLength = 3, .next = "txtUplatna3", .sameRow = true,
       .cleared = "000", .selectOnFocus = true, .partOf = "pdVidUplata", .partFrom = 4, .partLength = 3},
      {.column = "pdVidUplata3", .box = "txtUplatna3", .maxLength = 5, .next = "txtPrihodna", .sameRow = true,
       .selectOnFocus = true, .partOf = "pdVidUplata", .partFrom = 0, .partLength = 5},
      {.column = "pdVidPrihodna", .box = "txtPrihodna", .label = "prihodna {ifra:", .maxLength = 6,
       .next = "cmdSnimi", .selectOnFocus = true},
  };
  s.nameColumn = "PDvidOpis";
  s.requiredColumn = "PDvidOpis";
  s.listWindow = kKindList;
  s.texts.searchPrompt = "Vnesi ja sifrata na isplatata sto ja baras:";
  s.texts.searchTitle = "Vidovi Isplati";
  s.texts.emptyList = "Sifrarnikot na vidovi isplati e PRAZEN";
  s.texts.notFound = "Takov vid na isplata ne e vnesen !!!";
  s.texts.deleteQuestion = "Dali sakate da go izbrisete prikazaniot vid isplata ?";
  s.texts.duplicate = "Toj VID ISPLATA e veke VNESEN !!!";
  s.texts.duplicateTitle = "DUPLI VID ISPLATA !!!";
  s.texts.inUse = "Vidot na isplata %1 ne moze da se izbrise: go koristat %2.";
  s.variant = codeVariant();
  s.variant.emptyKey = EmptyKey::SetZero;
  s.variant.searchMiss = SearchMiss::StayPastEnd;
  s.rights = codeRights();
  s.referencedBy = {{.table = "pdIsplata", .column = "pdVid", .what = "isplati"},
                    {.table = "PDZaSto", .column = "PDStoVid", .what = "opisi na isplati"}};
  return s;
}

AnswerTable kindAnswers() {
  AnswerTable t;
  PickAnswer description{.caller = Caller::Opsto, .value = 76, .window = kDescriptionEntry,
                         .writes = {into("txtBanka", "PDvidKluc"), into("lblBanka", "PDvidOpis")},
                         .focus = "cmdSnimi"};
  PickAnswer payment{.caller = Caller::Opsto, .value = 77, .window = "frmPDisplata",
                     .writes = {into("txtVidIsplata", "PDvidKluc"), into("lblVidIsplata", "PDvidOpis"),
                                into("txtSifra30", "PDvidSifra30"), into("txtUplatna", "pdVidUplata"),
                                into("txtPrihodna", "pdVidPrihodna")}};
  PickAnswer review{.caller = Caller::Opsto, .value = 78, .window = "frmPDisplataPregled",
                    .writes = {into("txtVid", "PDvidKluc"), into("txtImeVid", "PDvidOpis"),
                               into("txtSifra30", "PDvidSifra30"), into("txtUplatna", "pdVidUplata"),
                               into("txtPrihodna", "pdVidPrihodna")}};
  for (PickAnswer* a : {&description, &payment, &review}) a->askerOnly = true;
  t.entries = {description, payment, review};
  return t;
}

ListDef kindList() {
  ListDef s;
  s.window = kKindList;
  s.caption = "Pregled na vidovi Isplati";
  s.widthTw = 7710;
  s.heightTw = 7065;
  s.table = "PDvidIsplata";
  s.keyColumn = "PDvidKluc";
  s.columns = {{"{ifra", "PDvidKluc", 735},
               {"  opis od ujp", "PDvidOpis", 4815},
               {"cel na doznaka PP-30", "PDvidCel30", 1515},
               {" {ifra na uplata PP-30", "PDvidSifra30", 1515},
               {" cel na doznaka PP-50", "PDvidCel50", 1515},
               {" {ifra na uplata PP-50", "pdVidUplata", 1515},
               {" prihodna {ifra PP-50", "pdVidPrihodna", 1515}};
  s.orderFrameCaption = "";
  s.orders = {
      {.option = "optSifra", .caption = "po {ifra", .column = "PDvidKluc",
       .sortField = "+{PDvidIsplata.PdvidKluc}", .formulaField = "{PDvidIsplata.PDvidKluc}"},
      {.option = "optIme", .caption = "po opis", .column = "PDvidOpis", .sortField = "+{PDvidIsplata.PDvidOpis}",
       .formulaField = "{PDvidIsplata.PDvidOpis}"},
  };
  s.filters = letterFilters("PDvidOpis", "PDvidKluc");
  s.filterFrameCaption = "";
  s.initialOrder = 0;
  s.initialFilter = 3;
  s.askOnOpening = true;
  s.inputTitle = "Pregled na OPISI";
  s.show = {"cmdPrikazi", "Prika`i"};
  s.print = {"cmdPecati", "Pe~ati"};
  s.templatePath = "J:\\DrugiIsplati\\crPDvidIsplata.rpt";
  s.variant = Variant::patnikStyle();
  s.variant.printIgnoresFilter = true;
  s.answers = kindAnswers();
  return s;
}

}  // namespace dx::othertax
