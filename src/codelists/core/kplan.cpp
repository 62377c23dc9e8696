// The chart of accounts.
#include "codelists/core/codelists.h"
#include "common/core/key_sets.h"

namespace dx::codelists {

using namespace codelist;

EntryDef kplanEntry() {
  EntryDef s;
  s.window = "frmKplan";
  s.caption = "Konten (smetkoven) plan";
  s.widthTw = 8685;
  s.heightTw = 5415;
  s.table = "dKplan";
  s.orderBy = "kplKonto";
  s.keyKind = KeyKind::Text;
  s.fields = {
      {.column = "kplKonto", .box = "txtKonto", .label = "Konto:", .labelName = "lblKonto", .maxLength = 6,
       .allowed = kSetDigitsTwoSpaces, .upperCase = true, .next = "txtOpis"},
      {.column = "kplOpis", .box = "txtOpis", .label = "Opis  :", .labelName = "lblOpis", .maxLength = 50,
       .next = "txtNaziv", .copyOnLeave = "kplNaziv"},
      {.column = "kplNaziv", .box = "txtNaziv", .label = "Naziv:", .labelName = "lblNaziv", .maxLength = 20,
       .next = "cmdSnimi"},
      {.column = "kplKnizi", .box = "chkKnizi", .label = "Dozvoleno za kni`ewe:", .check = true},
      {.column = "kplPartner", .box = "chkPartner", .label = "Deloven partner:", .check = true},
      {.column = "kplPatnik", .box = "chkPatnik", .label = "Patnik / Komercijalist:", .check = true},
      {.column = "kplDevizno", .box = "chkDevizno", .label = "Devizno konto     :", .check = true},
      {.column = "kplProf", .box = "chkProf", .label = "Profiten centar:", .check = true},
  };
  s.nameColumn = "kplOpis";
  s.requiredColumn = "kplNaziv";
  s.listWindow = "frmKplan1";
  s.buttons.previous.caption = "Prethoden";
  s.buttons.last.caption = "Posleden";
  s.buttons.add.caption = "Nova";
  s.texts.searchPrompt = "Vnesi go kontoto sto go baras:";
  s.texts.searchTitle = "Konten plan";
  s.texts.emptyList = "Kontniot plaen e PRAZEN";
  s.texts.notFound = "Takvo konto ne e vneseno vo kontniot plan !!!";
  s.texts.deleteQuestion = "Dali sakate da go izbrisete prikazanoto konto ?";
  s.texts.duplicate = "Toa konto e veke vneseno";
  s.texts.duplicateTitle.clear();  // titled with the search text
  s.texts.duplicateIcon = MsgIcon::Information;
  s.texts.emptyKey = "Molam vnesete KONTO";
  s.variant = Variant::kplanStyle();
  s.variant.emptyKey = EmptyKey::Refuse;
  s.variant.emptyKeyInBrowse = true;

  // Closed with "Izlezi", the window answers the journal and the two
  // invoice books that opened it to add a missing account.
  s.onExit = [](const ExitContext& visit) {
    visit.handBack(kplanHandBack(), visit.addedDuringVisit ? &visit.onScreen : nullptr);
  };
  return s;
}

AnswerTable kplanHandBack() {
  return {{
      {.caller = Caller::Nalog, .value = 1, .window = "frmNalog",
       .writes = {into("txtKonto", "kplKonto"), into("txtImeKonto", "kplOpis")},
       .markers = {{Caller::Kartica, 8}}, .focus = "txtKonto"},
      {.caller = Caller::Opsto, .value = 10, .window = "frmKniga", .markers = {{Caller::Kartica, 8}},
       .focus = "txtKontoVk"},
      {.caller = Caller::Opsto, .value = 20, .window = "frmKnigaQelvan", .markers = {{Caller::Kartica, 8}},
       .focus = "txtKontoVk"},
  }};
}

AnswerTable kplanAnswers() {
  auto nameInto = [](const char* control) { return into(control, "kplNaziv"); };
  auto book = [](Caller c, std::uint8_t value, const char* window, const char* box, const char* label,
                 const char* focus) {
    PickAnswer a{.caller = c, .value = value, .window = window};
    a.writes = {into(box, "kplKonto"), into("txtZabeleska", "kplOpis")};
    if (label) a.writes.push_back(into(label, "kplOpis"));
    a.markers = {{Caller::Kartica, 0}};
    a.focus = focus;
    return a;
  };
  auto plain = [&](Caller c, std::uint8_t value, const char* window, const char* box, const char* label,
                   const char* focus = "") {
    PickAnswer a{.caller = c, .value = value, .window = window};
    a.writes = {into(box, "kplKonto")};
    if (label) a.writes.push_back(nameInto(label));
    a.focus = focus;
    return a;
  };
  AnswerTable t;
  t.entries = {
      {.caller = Caller::Nalog, .value = 1, .window = "frmNalog",
       .writes = {into("txtKonto", "kplKonto"), nameInto("txtImeKonto")}, .markers = {{Caller::Kartica, 8}},
       .focus = "txtKonto"},
      plain(Caller::Nalog, 101, "frmKontaPromena", "txtKontoS", "lblKontoS", "txtKontoN"),
      plain(Caller::Nalog, 102, "frmKontaPromena", "txtKontoN", "lblKontoN", "cmdPrevzemi"),
      plain(Caller::SinKartica, 1, "frmSinKartica", "txtKonto", "lblImeKonto"),
      book(Caller::Opsto, 10, "frmKniga", "txtKontoVk", nullptr, "txtIznosVk"),
      book(Caller::Opsto, 11, "frmKniga", "txtKonto1", "lblKonto1", "txtIznos1"),
      book(Caller::Opsto, 12, "frmKniga", "txtKonto2", "lblKonto2", "txtIznos2"),
      book(Caller::Opsto, 13, "frmKniga", "txtKonto3", "lblKonto3", "txtIznos3"),
      book(Caller::Opsto, 14, "frmKniga", "txtKonto4", "lblKonto4", "txtIznos4"),
      book(Caller::Opsto, 15, "frmKniga", "txtKonto5", "lblKonto5", "txtIznos5"),
      book(Caller::Opsto, 20, "frmKnigaQelvan", "txtKontoVk", nullptr, "txtIznosVk"),
      book(Caller::Opsto, 21, "frmKnigaQelvan", "txtKonto1", "lblKonto1", "txtIznos1"),
      book(Caller::Opsto, 22, "frmKnigaQelvan", "txtKonto2", "lblKonto2", "txtIznos2"),
      book(Caller::Opsto, 23, "frmKnigaQelvan", "txtKonto3", "lblKonto3", "txtIznos3"),
      book(Caller::Opsto, 24, "frmKnigaQelvan", "txtKonto4", "lblKonto4", "txtIznos4"),
      book(Caller::Opsto, 25, "frmKnigaQelvan", "txtKonto5", "lblKonto5", "txtIznos5"),
      plain(Caller::Opsto, 79, "frmPSios", "txtKonto", "lblKonto"),
      plain(Caller::Opsto, 80, "frmPSdefBilansi", "txtKonto", "lblKonto", "txtProcent"),
      plain(Caller::Opsto, 80, "frmPSdevIOS", "txtKonto", "lblKonto"),
      plain(Caller::IOS, 1, "frmIOS", "txtKonto", "lblImeKonto"),
      plain(Caller::IOS, 2, "frmDospeanost", "txtKonto", "lblImeKonto"),
      plain(Caller::IOS, 11, "frmIOSPatnik", "txtKonto", "lblImeKonto"),
      plain(Caller::Kartica, 1, "frmFinKartica", "txtKonto", "lblImeKonto"),
      plain(Caller::Kartica, 3, "frmSpecKartici", "txtKonto", "lblImeKonto"),
      plain(Caller::Kartica, 20, "frmKartPatnik", "txtKonto", "lblImeKonto"),
      plain(Caller::Kartica, 110, "frmPoVidNalog", "txtKonto", "lblImeKonto"),
      // frmSpecKartPatnik asks under 4 and has the boxes of frmSpecKartici.
      plain(Caller::Kartica, 4, "frmSpecKartPatnik", "txtKonto", "lblImeKonto"),
      plain(Caller::Izvestaj, 20, "frmMatFin", "txtKonto", "lblImeKonto"),
      plain(Caller::Izvestaj, 21, "frmVevEza", "txtKonto", "lblImeKonto"),
      plain(Caller::Opsto, 100, "frmVidDokBlag", "txtKonto", nullptr),
      plain(Caller::Kartica, 77, "frmGlKniga", "txtKlasa", nullptr),
      plain(Caller::OsnSr, 2, "frmOsnSr", "txtKonto", "lblKonto", "txtKontoOtpis"),
      plain(Caller::OsnSr, 3, "frmOsnSr", "txtKontoOtpis", "lblKontoOtpis", "txtPolisa"),
      plain(Caller::OsnSr, 4, "frmOsnPregled", "txtKonto", "lblKonto"),
      plain(Caller::OsnSr, 5, "frmOsnAmort", "txtKonto", "lblKonto"),
      plain(Caller::OsnSr, 6, "frmOsnSr", "txtPolisa", "lblKontoTrosok", "txtNomen"),
  };
  return t;
}

ListDef kplanList() {
  ListDef s;
  s.window = "frmKplan1";
  s.caption = "Pregled na konten plan";
  s.widthTw = 9200;
  s.heightTw = 6935;
  s.table = "dKplan";
  s.keyColumn = "kplKonto";
  s.columns = {
      {"konto", "kplKonto", 840},        {"dolg opis", "kplOpis", 4125},      {"kni`i", "kplKnizi", 675, true},
      {"devizno", "kplDevizno", 840, true}, {"partner", "kplPartner", 810, true}, {"patnik", "kplPatnik", 720, true},
      {"prof.c.", "kplProf", 780, true},  {"skraten opis", "kplNaziv", 1515},
  };
  s.orderFrame = "Frame1";
  s.orderFrameCaption = "podredeni po";
  s.orders = {
      {.option = "optPoKonto", .caption = "konto", .column = "kplKonto", .sortField = "+{Dkplan.kplKonto}",
       .formulaField = "{Dkplan.kplKonto}"},
      {.option = "optPoNaziv", .caption = "naziv", .column = "kplOpis", .sortField = "+{Dkplan.kplOpis}",
       .formulaField = "{Dkplan.kplOpis}"},
  };
  s.filterFrame = "Frame2";
  s.filterFrameCaption = "prika`i gi samo";
  s.filters = {
      {.option = "optKnizenje", .caption = " dozvoleni za kni`ewe", .kind = FilterKind::Condition,
       .condition = "kplKnizi = -1", .printsSortField = false},
      {.option = "optSiteKonta", .caption = "site konta", .kind = FilterKind::All},
      {.option = "optKonPocB", .caption = "konta po po~eten broj", .kind = FilterKind::StartsWith,
       .column = "kplKonto", .formulaField = "{Dkplan.kplKonto}", .prompt = "Vnesi pocetni broevi od kontoto:"},
      {.option = "optNazPocb", .caption = "nazivi {to sodr`at", .kind = FilterKind::Contains, .column = "kplOpis",
       .formulaField = "{Dkplan.kplOpis}", .prompt = "Vnesi bukvi sodrzani vo opisot na kontoto:"},
  };
  s.initialOrder = 0;
  s.initialFilter = 0;
  s.openListsAll = true;
  s.inputTitle = "Pregled na konten plan";
  s.focusGridAfterOption = true;
  s.templatePath = "j:\\sifrarnici\\crKplan.rpt";
  s.variant = Variant::kplanStyle();
  s.answers = kplanAnswers();
  s.adminEditing = true;
  s.deleteQuestion = "Dali sakate da go izbrisete prikazanoto konto ?";
  return s;
}

}  // namespace dx::codelists
