// The journal kinds.
#include "codelists/core/codelists.h"
#include "common/core/codelist/answer_rows.h"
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
  return answerRows(
      {
          {Caller::Kartica, 11, "frmFinKartica", "txtVidNalog1", "lblVidNalog", "cmdPregled"},
          {Caller::Nalog, 1, "frmNalog", "txtVidNalog", "txtImeNalog"},
          {Caller::NalPregled, 1, "frmNalPregled", "txtVidNalog", "txtImeNalog"},
          {Caller::Izvestaj, 21, "frmVevEza", "txtVidNalog", "lblImeNalog"},
          {Caller::Opsto, 77, "frmPSzavrs", "txtVidNalog", "lblVidNalog"},
          {Caller::Opsto, 78, "frmPSfinan", "txtVidNalog", "lblVidNalog"},
          {Caller::Opsto, 79, "frmPSios", "txtVidNalog", "lblVidNalog"},
          {Caller::Opsto, 82, "frmKopiNalog", "txtVidNalog", "lblVidNalog", "txtVidNalog1"},
          {Caller::Opsto, 83, "frmKopiNalog", "txtVidNalog1", "lblVidNalog1", "cmdPrevzemi"},
          {Caller::Opsto, 102, "frmKontaPromena", "txtVidNalog", "lblVidNalog", "cmdPrevzemi"},
          {Caller::Priem, 99, "frmViddok", "txtVidNalog"},
          // Two windows that show this list for a journal kind of their own.
          {Caller::NalPregled, 11, "frmDDV220", "txtVidNalog1", "lblVidNalog"},
          {Caller::Opsto, 80, "frmPSdevIOS", "txtVidNalog", "lblVidNalog"},
      },
      {.key = "vdnKluc", .name = "vdnOpis"});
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
