// The document kinds: the kind number of every stock document, its name and
// the journal kind it is posted under.
#include "codelists/core/orglists.h"
#include "common/core/key_sets.h"

namespace dx::codelists {

using namespace codelist;

EntryDef viddokEntry() {
  EntryDef s;
  s.window = "frmViddok";
  s.caption = "Vidovi dokumenti";
  s.widthTw = 6810;
  s.heightTw = 5175;
  s.table = "dDokum";
  s.orderBy = "dokKluc";
  s.numberKeys(0, kViddokKeyMax, 99);
  s.fields = {
      {.column = "dokKluc", .box = "txtKluc", .label = "Dokument vid:", .labelName = "lblKluc", .maxLength = 3,
       .allowed = kSetDigits, .upperCase = true, .next = "txtNaziv"},
      {.column = "dokOpis", .box = "txtNaziv", .label = "Opis:", .labelName = "lblNaziv", .maxLength = 30,
       .next = "txtVidNalog"},
      {.column = "dokVidNalog", .box = "txtVidNalog", .label = "Vid na nalog vo dizivevaz:", .labelName = "lblVidNalog",
       .maxLength = 5, .next = "cmdSnimi", .code = true},
  };
  s.nameColumn = "dokOpis";
  s.requiredColumn = "dokOpis";
  s.listWindow = "frmViddok1";
  s.texts.searchPrompt = "Vnesi ja sifrata na dokumentot sto go baras:";
  s.texts.searchTitle = "Vidovi dokumenti";
  s.texts.emptyList = "Sifrarnikot na vidovi dokumenti e PRAZEN";
  s.texts.notFound = "Takov vid na dokument ne e vnesen !!!";
  s.texts.deleteQuestion = "Dali sakate da go izbrisete prikazaniot vid dokumenti ?";
  s.texts.duplicate = "Toj VID DOKUMENT e veke VNESEN !!!";
  s.texts.duplicateTitle = "DUPLI VID DOKUMENTI !!!";
  s.texts.badKey = "Vidot na dokument mora da bide broj od 0 do 999 !!!";
  s.variant = Variant::patnikStyle();
  s.variant.rereadAfterSave = true;
  s.variant.emptyKey = EmptyKey::SetZero;
  s.variant.emptyKeyInBrowse = true;
  s.variant.searchMiss = SearchMiss::StayPastEnd;

  // The fixed guide to the kind numbers.
  s.notes = {
      {"lblUpatstvo", "Upatstvo za {ifrirawe na dokumentite:"},
      {"lblUpatstvo1", "vid < 40           ja zgolemuva sostojbata vo magacin "},
      {"lblUpatstvo2", "vid > 40 i < 80 ja namaluva sostojbata vo magacin"},
      {"lblUpatstvo3", "vid > 80           ne vlijae na koli~inskata sostojba"},
  };
  // The journal kind is one of dVidNal as it is spelt there, or none; it is
  // checked only while dVidNal holds rows.
  s.lookups = {{.column = "dokVidNalog", .table = "dVidNal", .keyColumn = "vdnKluc", .takeStored = true,
                .onlyWhenRows = true, .caller = Caller::Priem, .value = 99, .listWindow = "frmVidNalog1"}};
  s.sideButtons = {
      {.name = "cmdVid1", .caption = "...", .beside = "dokVidNalog", .caller = Caller::Priem, .value = 99,
       .window = "frmVidNalog1"},
      {.name = "cmdVid", .beside = "dokVidNalog", .window = "frmVidNalog"},
  };

  // Left with "Izlezi", the window hands the kind it saved last to the
  // document window that opened it (the first of them that waits), and
  // moves the focus into the number box of each that waits.  A save that
  // wrote nothing (no name) hands nothing back.
  s.onExit = [](const ExitContext& visit) {
    const bool saved = visit.savedDuringVisit && !visit.lastSaved.isEmpty();
    bool pending = saved;
    for (const PickAnswer& row : viddokHandBack().entries) {
      AnswerTable one;
      one.entries = {row};
      if (visit.handBack(one, pending ? &visit.lastSaved : nullptr)) pending = false;
    }
  };
  return s;
}

ListDef viddokList() {
  ListDef s;
  s.window = "frmViddok1";
  s.caption = "Pregled na vidovi dokumenti";
  s.widthTw = 5970;
  s.heightTw = 5805;
  s.table = "dDokum";
  s.keyColumn = "dokKluc";
  s.columns = {{"{ifra", "dokKluc", 765}, {"opis", "dokOpis", 2205}, {"nalog", "dokVidNalog", 750}};
  s.orderFrame = "Frame1";
  s.orderFrameCaption = "Podredeni po";
  s.orders = {
      {.option = "optSifra", .caption = "po {ifra", .column = "dokKluc", .sortField = "+{Ddokum.dokkluc}",
       .lettersPrompt = "Vnesi pocetni bukvi od imeto na vidot na dokument:"},
      {.option = "optIme", .caption = "po ime", .column = "dokOpis", .sortField = "+{Ddokum.dokopis}",
       .lettersPrompt = "Vnesi pocetni bukvi od imeto vidot na dokument:"},
  };
  s.filterFrame = "Frame2";
  s.filters = {
      {.option = "optSite", .caption = "site grupi", .kind = FilterKind::All},
      // Both orders filter on the name.
      {.option = "optPocBuk", .caption = "po po~etna bukva ", .kind = FilterKind::StartsWith, .column = "dokOpis",
       .formulaField = "{Ddokum.dokopis}"},
  };
  s.inputTitle = "Pregled na vidovi dokumenti";
  s.show = {"cmdPrikazi", "Prika`i"};
  s.templatePath = "j:\\sifrarnici\\crViddok.rpt";
  s.variant = Variant::patnikStyle();
  s.variant.emptyLetters = EmptyLetters::MatchAll;
  s.answers = viddokAnswers();
  return s;
}

}  // namespace dx::codelists
