// The desks and the kinds of cash documents.  The kinds are the frame's
// pattern as the cash windows know it; the desks differ from the kinds in
// their key (one digit, 1 to 9, no zero), their cleared boxes (an empty
// code and "0" as the name), their key test (in browse state too), their
// search (no range), their list (no filter) and in having no account.
#include "cashdesk/core/cash_lists.h"

#include "cashdesk/core/cash_rights.h"
#include "common/core/db/db.h"
#include "common/core/key_sets.h"
#include "common/core/session.h"

namespace dx::cashdesk {

using namespace codelist;

namespace {

// Writes need the cash desk's levels: adding 2, changing 3, deleting 4.
Rights cashRights() { return Rights::of(kBlagajnaField, "Blagajnata"); }

std::optional<QString> inUse(const char* column, const QVariant& key, const char* message) {
  if (!key.isValid() || key.isNull()) return std::nullopt;
  const QVariant found =
      scalar(bazaFirma(), QString("SELECT 1 FROM dBlagajna WHERE %1 = ? LIMIT 1").arg(quoteIdent(column)), {key});
  if (found.isValid()) return QString::fromLatin1(message);
  return std::nullopt;
}

}  // namespace

std::optional<QString> deskInUse(const QVariant& desk) { return inUse("blaVidBlagajna", desk, kMsgDeskInUse); }
std::optional<QString> kindInUse(const QVariant& kind) { return inUse("blaVidDokument", kind, kMsgKindInUse); }

// ---- kinds ----------------------------------------------------------------------

EntryDef vidDokBlagEntry() {
  EntryDef s;
  s.window = "frmVidDokBlag";
  s.caption = "Vidovi Kasa Primi / Isplati";
  s.widthTw = 6800;
  s.heightTw = 5290;
  s.table = "dVidDokBlagajna";
  s.orderBy = "bldKluc";
  s.keyKind = KeyKind::Number;
  s.keyMin = 0;
  s.keyMax = 999;
  s.searchRange = std::pair<qint64, qint64>{0, 99};
  s.fields = {
      {.column = "bldKluc", .box = "txtKluc", .label = "[ifra:", .labelName = "lblMesto", .maxLength = 3,
       .allowed = kSetDigits, .upperCase = true, .next = "txtNaziv", .cleared = "0", .rightAlign = true},
      {.column = "bldOpis", .box = "txtNaziv", .label = "Opis:", .labelName = "lblRegion", .maxLength = 30,
       .next = "txtKonto"},
      {.column = "bldKonto", .box = "txtKonto", .label = "Konto:", .labelName = "Label5", .maxLength = 6,
       .next = "cmdSnimi"},
  };
  s.nameColumn = "bldOpis";
  s.requiredColumn = "bldOpis";
  s.listWindow = "frmVidDokBlag1";
  s.texts.searchPrompt = "Vnesi ja sifrata na dokumentot sto go baras:";
  s.texts.searchTitle = "Vidovi kasa primi / isplati";
  s.texts.emptyList = "Takov vid na dokument ne e vnesen !!!";
  s.texts.notFound = "Takov vid na dokument ne e vnesen !!!";
  s.texts.deleteQuestion = "Dali sakate da go izbrisete prikazaniot vid dokument ?";
  s.texts.duplicate = "Toj VID DOKUMENT e veke VNESEN !!!";
  s.texts.duplicateTitle = "DUPLI VID DOKUMENTI !!!";
  s.texts.badKey = "Vidot na dokument mora da bide broj od 0 do 999 !!!";
  s.variant = Variant::kplanStyle();
  s.variant.rereadAfterSave = true;
  s.variant.emptyKey = EmptyKey::SetZero;
  s.variant.searchMiss = SearchMiss::StayPastEnd;
  s.variant.searchInEntryState = true;
  s.rights = cashRights();
  s.refuseDelete = [](const PickRow& row) { return kindInUse(row.value("bldKluc")); };
  // The account is one of the chart as it is spelt there; checked only
  // while the chart holds accounts.
  s.lookups = {{.column = "bldKonto", .table = "dKplan", .keyColumn = "kplKonto", .takeStored = true,
                .onlyWhenRows = true, .caller = Caller::Opsto, .value = 100, .listWindow = "frmKplan1"}};
  s.sideButtons = {
      {.name = "cmdVid1", .caption = "...", .beside = "bldKonto", .caller = Caller::Opsto, .value = 100,
       .window = "frmKplan1"},
      {.name = "cmdVid", .beside = "bldKonto", .window = "frmKplan"},
  };
  s.closeOnExit = {"frmKplan1"};
  s.notes = {
      {"Label4", "Upatstvo za {ifrirawe vidovi kasa primi/isplati"},
      {"Label1", "vid < 50    Kasa primi"},
      {"Label3", "vid > 49    Kasa Isplati"},
  };
  return s;
}

AnswerTable vidDokBlagAnswers() {
  auto kind = [](std::uint8_t value, const char* window, const char* box, const char* name, const char* konto,
                 const char* focus) {
    PickAnswer a{.caller = Caller::Opsto, .value = value, .window = window};
    a.writes = {into(box, "bldKluc"), into(name, "bldOpis")};
    if (konto) a.writes.push_back(into(konto, "bldKonto"));
    a.focus = focus;
    a.resetAt = ResetAt::AfterFocus;  // the focus moves first, then the code goes back to 0
    return a;
  };
  AnswerTable t;
  t.entries = {
      kind(101, "frmKasaPrimi", "txtVidDokBlag", "lblImeDokBlag", "lblKonto", "txtBrojKasaPrimi"),
      kind(102, "frmKasaIsplati", "txtVidDokBlag", "lblImeDokBlag", "lblKonto", "txtBrojKasaPrimi"),
      kind(103, "frmKPIpregled", "txtVidDok", "txtImeDok", nullptr, "txtSifDobavuvac"),
  };
  return t;
}

ListDef vidDokBlagList() {
  ListDef s;
  s.window = "frmVidDokBlag1";
  s.caption = "Pregled na vidovi kasa primi/isplati";
  s.widthTw = 6180;
  s.heightTw = 6015;
  s.table = "dVidDokBlagajna";
  s.keyColumn = "bldKluc";
  s.columns = {{"{ifra", "bldKluc", 800}, {"Opis", "bldOpis", 3200}, {"Konto", "bldKonto", 1000}};
  s.orders = {
      {.option = "optSifra", .caption = "po {ifra", .column = "bldKluc", .sortField = "+{dVidDokBlagajna.bldKluc}",
       .formulaField = "{dVidDokBlagajna.bldKluc}"},
      {.option = "optIme", .caption = "po ime", .column = "bldOpis", .sortField = "+{dVidDokBlagajna.bldOpis}",
       .formulaField = "{dVidDokBlagajna.bldOpis}"},
  };
  s.filters = {
      {.option = "optSite", .caption = "site", .kind = FilterKind::All},
      {.option = "optPrimi", .caption = "kasa primi", .kind = FilterKind::Condition,
       .condition = "bldKluc < 50", .conditionFormula = "{dVidDokBlagajna.bldKluc} < 50"},
      {.option = "optIsplati", .caption = "kasa isplati ", .kind = FilterKind::Condition,
       .condition = "bldKluc > 49", .conditionFormula = "{dVidDokBlagajna.bldKluc} > 49"},
  };
  s.show = {"cmdPrikazi", "Prika`i"};
  s.templatePath = "j:\\Blagajna\\crVidDokBlag.rpt";
  s.variant = Variant::kplanStyle();
  s.answers = vidDokBlagAnswers();
  return s;
}

// ---- desks ----------------------------------------------------------------------

EntryDef vidBlagajnaEntry() {
  EntryDef s;
  s.window = "frmVidBlagajna";
  s.caption = "Vidovi Blagajna";
  s.widthTw = 6690;
  s.heightTw = 5205;
  s.table = "dVidBlagajna";
  s.orderBy = "blvKluc";
  s.keyKind = KeyKind::Number;
  s.keyMin = 1;
  s.keyMax = 9;
  s.fields = {
      {.column = "blvKluc", .box = "txtKluc", .label = "Vid blagajna:", .labelName = "lblMesto", .maxLength = 1,
       .allowed = kSetCashDeskCode, .upperCase = true, .next = "txtNaziv", .cleared = ""},
      {.column = "blvOpis", .box = "txtNaziv", .label = "Opis:", .labelName = "lblRegion", .maxLength = 50,
       .next = "cmdSnimi", .cleared = "0"},
  };
  s.nameColumn = "blvOpis";
  s.requiredColumn = "blvOpis";
  s.listWindow = "frmVidBlagajna1";
  s.texts.searchPrompt = "Vnesi ja sifrata na vidot na blagajna sto go baras:";
  s.texts.searchTitle = "Vidovi blagajna";
  s.texts.emptyList = "Takov vid na blagajna ne e vnesen !!!";
  s.texts.notFound = "Takov vid na blagajna ne e vnesen !!!";
  s.texts.deleteQuestion = "Dali sakate da go izbrisete prikazaniot vid blagajna ?";
  s.texts.duplicate = "Toj VID BLAGAJNA e veke VNESEN !!!";
  s.texts.duplicateTitle = "DUPLI VID BLAGAJNA !!!";
  s.texts.badKey = "Vidot na blagajna mora da bide broj od 1 do 9 !!!";
  s.variant = Variant::kplanStyle();
  s.variant.rereadAfterSave = true;
  s.variant.searchMiss = SearchMiss::StayPastEnd;
  s.variant.keyTestInBrowse = true;
  s.variant.searchInEntryState = true;
  s.rights = cashRights();
  s.refuseDelete = [](const PickRow& row) { return deskInUse(row.value("blvKluc")); };
  return s;
}

AnswerTable vidBlagajnaAnswers() {
  auto desk = [](std::uint8_t value, const char* window, const char* box, const char* name, const char* focus) {
    PickAnswer a{.caller = Caller::Opsto, .value = value, .window = window};
    a.writes = {into(box, "blvKluc"), into(name, "blvOpis")};
    a.focus = focus;
    return a;
  };
  AnswerTable t;
  t.entries = {
      desk(101, "frmKasaPrimi", "txtVidBlag", "lblImeBlagajna", "txtVidDokBlag"),
      desk(102, "frmKasaIsplati", "txtVidBlag", "lblImeBlagajna", "txtVidDokBlag"),
      desk(103, "frmKPIpregled", "txtVidBlag", "txtImeMag", "txtVidDok"),
      desk(104, "frmBlagDnevnik", "txtVidBlag", "txtImeMag", ""),
  };
  return t;
}

ListDef vidBlagajnaList() {
  ListDef s;
  s.window = "frmVidBlagajna1";
  s.caption = "Pregled na Vidovi Blagajna";
  s.widthTw = 5900;
  s.heightTw = 5910;
  s.table = "dVidBlagajna";
  s.keyColumn = "blvKluc";
  s.columns = {{"Vid", "blvKluc", 700}, {"Opis", "blvOpis", 4200}};
  s.orders = {
      {.option = "optSifra", .caption = "po {ifra", .column = "blvKluc", .sortField = "+{dVidBlagajna.blvKluc}",
       .formulaField = "{dVidBlagajna.blvKluc}"},
      {.option = "optIme", .caption = "po ime", .column = "blvOpis", .sortField = "+{dVidBlagajna.blvOpis}",
       .formulaField = "{dVidBlagajna.blvOpis}"},
  };
  s.show = {"cmdPrikazi", "Prika`i"};
  s.templatePath = "J:\\Blagajna\\crVidBlagajna.rpt";
  s.variant = Variant::kplanStyle();
  s.answers = vidBlagajnaAnswers();
  return s;
}

}  // namespace dx::cashdesk
