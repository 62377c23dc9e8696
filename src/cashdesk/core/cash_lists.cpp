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

// What the two entry windows share: a key of digits, the chart's style
// read again after each save, a search that stays past the end and runs in
// the entry state too, the cash desk's rights.
EntryDef cashEntry(const char* window, const char* caption, int widthTw, int heightTw, const char* table,
                   const char* key, qint64 keyMin, qint64 keyMax) {
  EntryDef s;
  s.window = window;
  s.caption = caption;
  s.widthTw = widthTw;
  s.heightTw = heightTw;
  s.table = table;
  s.orderBy = key;
  s.keyKind = KeyKind::Number;
  s.keyMin = keyMin;
  s.keyMax = keyMax;
  s.variant = Variant::kplanStyle();
  s.variant.rereadAfterSave = true;
  s.variant.searchMiss = SearchMiss::StayPastEnd;
  s.variant.searchInEntryState = true;
  s.rights = cashRights();
  return s;
}

// An answer of a list to a cash window: the code and its name into its
// boxes, then the focus.
PickAnswer cashAnswer(std::uint8_t value, const char* window, const char* box, const char* key, const char* name,
                      const char* nameColumn, const char* focus) {
  PickAnswer a{.caller = Caller::Opsto, .value = value, .window = window};
  a.writes = {into(box, key), into(name, nameColumn)};
  a.focus = focus;
  return a;
}

// What the two lists share: ordered by code or by name, the chart's style.
ListDef cashList(const char* window, const char* caption, int widthTw, int heightTw, const QString& table,
                 const QString& key, const QString& name) {
  ListDef s;
  s.window = window;
  s.caption = caption;
  s.widthTw = widthTw;
  s.heightTw = heightTw;
  s.table = table;
  s.keyColumn = key;
  const QString keyField = QString("{%1.%2}").arg(table, key), nameField = QString("{%1.%2}").arg(table, name);
  s.orders = {
      {.option = "optSifra", .caption = "po {ifra", .column = key, .sortField = "+" + keyField,
       .formulaField = keyField},
      {.option = "optIme", .caption = "po ime", .column = name, .sortField = "+" + nameField,
       .formulaField = nameField},
  };
  s.show = {"cmdPrikazi", "Prika`i"};
  s.variant = Variant::kplanStyle();
  return s;
}

}  // namespace

std::optional<QString> deskInUse(const QVariant& desk) { return inUse("blaVidBlagajna", desk, kMsgDeskInUse); }
std::optional<QString> kindInUse(const QVariant& kind) { return inUse("blaVidDokument", kind, kMsgKindInUse); }

// ---- kinds ----------------------------------------------------------------------

EntryDef vidDokBlagEntry() {
  EntryDef s =
      cashEntry("frmVidDokBlag", "Vidovi Kasa Primi / Isplati", 6800, 5290, "dVidDokBlagajna", "bldKluc", 0, 999);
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
  s.variant.emptyKey = EmptyKey::SetZero;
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
    PickAnswer a = cashAnswer(value, window, box, "bldKluc", name, "bldOpis", focus);
    if (konto) a.writes.push_back(into(konto, "bldKonto"));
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
  ListDef s = cashList("frmVidDokBlag1", "Pregled na vidovi kasa primi/isplati", 6180, 6015, "dVidDokBlagajna",
                       "bldKluc", "bldOpis");
  s.columns = {{"{ifra", "bldKluc", 800}, {"Opis", "bldOpis", 3200}, {"Konto", "bldKonto", 1000}};
  s.filters = {
      {.option = "optSite", .caption = "site", .kind = FilterKind::All},
      {.option = "optPrimi", .caption = "kasa primi", .kind = FilterKind::Condition,
       .condition = "bldKluc < 50", .conditionFormula = "{dVidDokBlagajna.bldKluc} < 50"},
      {.option = "optIsplati", .caption = "kasa isplati ", .kind = FilterKind::Condition,
       .condition = "bldKluc > 49", .conditionFormula = "{dVidDokBlagajna.bldKluc} > 49"},
  };
  s.templatePath = "j:\\Blagajna\\crVidDokBlag.rpt";
  s.answers = vidDokBlagAnswers();
  return s;
}

// ---- desks ----------------------------------------------------------------------

EntryDef vidBlagajnaEntry() {
  EntryDef s = cashEntry("frmVidBlagajna", "Vidovi Blagajna", 6690, 5205, "dVidBlagajna", "blvKluc", 1, 9);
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
  s.variant.keyTestInBrowse = true;
  s.refuseDelete = [](const PickRow& row) { return deskInUse(row.value("blvKluc")); };
  return s;
}

AnswerTable vidBlagajnaAnswers() {
  auto desk = [](std::uint8_t value, const char* window, const char* box, const char* name, const char* focus) {
    return cashAnswer(value, window, box, "blvKluc", name, "blvOpis", focus);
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
  ListDef s = cashList("frmVidBlagajna1", "Pregled na Vidovi Blagajna", 5900, 5910, "dVidBlagajna", "blvKluc",
                       "blvOpis");
  s.columns = {{"Vid", "blvKluc", 700}, {"Opis", "blvOpis", 4200}};
  s.templatePath = "J:\\Blagajna\\crVidBlagajna.rpt";
  s.answers = vidBlagajnaAnswers();
  return s;
}

}  // namespace dx::cashdesk
