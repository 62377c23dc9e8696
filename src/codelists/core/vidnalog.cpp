// The journal kinds.
#include "codelists/core/codelists.h"
#include "common/core/key_sets.h"

namespace dx::codelists {

using namespace codelist;

EntryDef vidNalogEntry() {
  EntryDef s;
  s.window = "frmVidNalog";
  s.caption = "Vidovi nalozi za knizenje";
  s.widthTw = 6690;
  s.heightTw = 5280;
  s.table = "dVidNal";
  s.keyKind = KeyKind::Text;
  s.fields = {
      {.column = "vdnKluc", .box = "txtKluc", .label = "Vid nalog:", .labelName = "lblMesto", .maxLength = 5,
       .allowed = kSetJournalKind, .upperCase = true, .next = "txtNaziv"},
      {.column = "vdnOpis", .box = "txtNaziv", .label = "Opis:", .labelName = "lblRegion", .maxLength = 30,
       .next = "cmdSnimi"},
  };
  s.nameColumn = "vdnOpis";
  s.requiredColumn = "vdnOpis";
  s.listWindow = "frmVidNalog1";
  s.texts.searchPrompt = "Vnesi ja sifrata na vidot na nalog sto go baras:";
  s.texts.searchTitle = "Vidovi nalozi";
  s.texts.emptyList = "Sifrarnikot na vidovi nalozi e PRAZEN";
  s.texts.notFound = "Takov vid na nalog ne e vnesen !!!";
  s.texts.deleteQuestion = "Dali sakate da go izbrisete prikazaniot vid nalog ?";
  s.texts.duplicate = "Toj VID NALOG e veke VNESEN !!!";
  s.texts.duplicateTitle = "DUPLI VID NALOG !!!";
  s.variant = Variant::kplanStyle();
  s.variant.rereadAfterSave = true;
  return s;
}

AnswerTable vidNalogAnswers() {
  auto kind = [](Caller c, std::uint8_t value, const char* window, const char* box, const char* name,
                 const char* focus = "") {
    PickAnswer a{.caller = c, .value = value, .window = window};
    a.writes = {into(box, "vdnKluc")};
    if (name) a.writes.push_back(into(name, "vdnOpis"));
    a.focus = focus;
    return a;
  };
  AnswerTable t;
  t.entries = {
      kind(Caller::Kartica, 11, "frmFinKartica", "txtVidNalog1", "lblVidNalog", "cmdPregled"),
      kind(Caller::Nalog, 1, "frmNalog", "txtVidNalog", "txtImeNalog"),
      kind(Caller::NalPregled, 1, "frmNalPregled", "txtVidNalog", "txtImeNalog"),
      kind(Caller::Izvestaj, 21, "frmVevEza", "txtVidNalog", "lblImeNalog"),
      kind(Caller::Opsto, 77, "frmPSzavrs", "txtVidNalog", "lblVidNalog"),
      kind(Caller::Opsto, 78, "frmPSfinan", "txtVidNalog", "lblVidNalog"),
      kind(Caller::Opsto, 79, "frmPSios", "txtVidNalog", "lblVidNalog"),
      kind(Caller::Opsto, 82, "frmKopiNalog", "txtVidNalog", "lblVidNalog", "txtVidNalog1"),
      kind(Caller::Opsto, 83, "frmKopiNalog", "txtVidNalog1", "lblVidNalog1", "cmdPrevzemi"),
      kind(Caller::Opsto, 102, "frmKontaPromena", "txtVidNalog", "lblVidNalog", "cmdPrevzemi"),
      kind(Caller::Priem, 99, "frmViddok", "txtVidNalog", nullptr),
      // Two windows that show this list for a journal kind of their own.
      kind(Caller::NalPregled, 11, "frmDDV220", "txtVidNalog1", "lblVidNalog"),
      kind(Caller::Opsto, 80, "frmPSdevIOS", "txtVidNalog", "lblVidNalog"),
  };
  return t;
}

ListDef vidNalogList() {
  ListDef s;
  s.window = "frmVidNalog1";
  s.caption = "Pregled na vidovi nalozi";
  s.widthTw = 6150;
  s.heightTw = 5650;
  s.table = "dVidNal";
  s.keyColumn = "vdnKluc";
  s.columns = {{"vid", "vdnKluc", 900}, {"opis", "vdnOpis", 3000}};
  s.orderFrame = "Frame3";
  s.orderFrameCaption = "Podredeni po";
  s.orders = {
      {.option = "optSifra", .caption = "vid", .column = "vdnKluc", .sortField = "+{Dvidnal.vdnKluc}",
       .formulaField = "{Dvidnal.vdnKluc}", .lettersPrompt = "Vnesi pocetni bukvi od sifrata:"},
      {.option = "optNaziv", .caption = "opis", .column = "vdnOpis", .sortField = "+{Dvidnal.vdnOpis}",
       .formulaField = "{Dvidnal.vdnOpis}", .lettersPrompt = "Vnesi pocetni bukvi od opisot:"},
  };
  s.filterFrame = "Frame2";
  s.filters = {
      {.option = "optSite", .caption = "site nalozi", .kind = FilterKind::All},
      {.option = "optPocBuk", .caption = "po~. bukvi", .kind = FilterKind::StartsWith},
  };
  s.inputTitle = "Pregled na vidovi nalozi";
  s.templatePath = "j:\\sifrarnici\\crVidNal.rpt";
  s.variant = Variant::kplanStyle();
  s.answers = vidNalogAnswers();
  return s;
}

}  // namespace dx::codelists
