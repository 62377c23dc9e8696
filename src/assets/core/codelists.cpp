#include "assets/core/codelists.h"

#include "common/core/codelist/answer_rows.h"
#include "common/core/key_sets.h"
#include "common/core/session.h"

namespace dx::assets {

using namespace codelist;

Rights assetRights() {
  Rights r;
  r.field = kRightsField;
  r.insert = kLevelAdd;
  r.update = kLevelChange;
  r.remove = kLevelDelete;
  r.insertRefused = kMsgNoRightAdd;
  r.updateRefused = kMsgNoRightChange;
  r.removeRefused = kMsgNoRightDelete;
  return r;
}

namespace {

// The buttons of the register's entry windows.
EntryButtons assetEntryButtons() {
  EntryButtons b;
  b.add = {"cmdNov", "Nov"};
  return b;
}

}  // namespace

// ---------------------------------------------------------------- groups

EntryDef groupEntry() {
  EntryDef s;
  s.window = kGroupEntryWindow;
  s.caption = "Nomenklaturi za Amortizacija";
  s.widthTw = 6660;
  s.heightTw = 5205;
  s.table = "dNomen";
  s.orderBy = "nomKluc";
  s.keyKind = KeyKind::Text;
  s.fields = {
      {.column = "nomKluc", .box = "txtKluc", .label = "Nomenklatura:", .labelName = "Label1", .maxLength = 6,
       .allowed = kSetDepreciationGroup, .upperCase = true, .next = "txtOpis"},
      {.column = "nomOpis", .box = "txtOpis", .label = "Skraten opis:", .labelName = "Label2", .maxLength = 30,
       .next = "txtNaziv"},
      {.column = "nomNaziv", .box = "txtNaziv", .label = "Dolg naziv:", .labelName = "Label3", .maxLength = 150,
       .shownLetters = 50,
       .next = "txtProcent"},
      {.column = "nomProcent", .box = "txtProcent", .label = "Procent na amortizacija:", .labelName = "Label4",
       .next = "cmdSnimi", .conversion = DecimalConversion::CommaToPoint, .keepOnClear = true,
       .badNumber = "Procentot na amortizacija mora da bide broj !!!", .rightAlign = true},
  };
  s.nameColumn = "nomOpis";
  s.requiredColumn = "nomNaziv";
  s.listWindow = kGroupListWindow;
  s.buttons = assetEntryButtons();
  s.buttons.add = {"cmdNov", "Nova"};
  s.texts.searchPrompt = "Vnesi ja sifrata na nomenklaturata sto ja baras:";
  s.texts.searchTitle = "Nomenklatura";
  s.texts.emptyList = "";
  s.texts.notFound = "Takva sifra na nomenklatura ne e vnesena !!!";
  s.texts.deleteQuestion = "Dali sakate da ja izbrisete prikazanata nomenklatura ?";
  s.texts.duplicate = "Taa NOMENKLATURA e veke VNESENA !!!";
  s.texts.duplicateTitle = "DUPLA  NOMENKLATURA !!!";
  s.texts.inUse = "Nomenklaturata %1 ne moze da se izbrise: ja koristat %2.";
  s.variant = Variant::kplanStyle();
  s.variant.rereadAfterSave = true;
  s.variant.deleteShowsFirstRow = true;
  s.variant.afterFailedSave = AfterFailedSave::KeepTyped;
  s.rights = assetRights();
  // A group the assets name stays.
  s.referencedBy = {{.table = "dOsnSr", .column = "osnNomen", .what = "osnovni sredstva", .asText = true}};
  return s;
}

AnswerTable groupAnswers() {
  return answerRows({{Caller::OsnSr, 2, "frmOsnSr", "txtNomen", "lblNomen", "txtNad"},
                     {Caller::OsnSr, 4, "frmOsnPregled", "txtNomen", "lblNomen"},
                     {Caller::OsnSr, 5, "frmOsnAmort", "txtNomen", "lblNomen"}},
                    {.key = "nomKluc", .name = "nomOpis"});
}

ListDef groupList() {
  ListDef s;
  s.window = kGroupListWindow;
  s.caption = "Pregled na Nomenklaturi";
  s.widthTw = 6900;
  s.heightTw = 5725;
  s.table = "dNomen";
  s.keyColumn = "nomKluc";
  s.columns = {{"nomenklatura", "nomKluc", 1200},
               {"  opis", "nomOpis", 2400},
               {.caption = "   %", .column = "nomProcent", .widthTw = 900, .format = "#,##0.00"},
               {"  dolg opis", "nomNaziv", 4000}};
  s.orders = {{.option = "optSifra", .caption = "po {ifra", .column = "nomKluc", .sortField = "+{dNomen.nomKluc}"}};
  s.orderFrameCaption = "";
  s.filters = {{.option = "optSite", .caption = "site", .kind = FilterKind::All}};
  s.filterFrameCaption = "";
  s.show = {"cmdPrikazi", "Prika`i"};
  s.templatePath = "J:\\Osnovni Sredstva\\crNomen.rpt";
  s.answers = groupAnswers();
  return s;
}

// ---------------------------------------------------------------- kinds

EntryDef kindEntry() {
  EntryDef s;
  s.window = kKindEntryWindow;
  s.caption = "Vidovi Promeni kaj Osnovni Sredstva";
  s.widthTw = 6705;
  s.heightTw = 5325;
  s.table = "dVidPromeni";
  s.orderBy = "vdpKluc";
  s.numberKeys(0, 99, 99);
  s.fields = {
      {.column = "vdpKluc", .box = "txtKluc", .label = "Vid promena:", .labelName = "Label1", .maxLength = 2,
       .allowed = kSetDigits, .next = "txtNaziv"},
      {.column = "vdpOpis", .box = "txtNaziv", .label = "Opis:", .labelName = "Label2", .maxLength = 30,
       .next = "cmdSnimi"},
  };
  s.nameColumn = "vdpOpis";
  s.requiredColumn = "vdpOpis";
  s.listWindow = kKindListWindow;
  s.buttons = assetEntryButtons();
  s.texts.searchPrompt = "Vnesi ja sifrata na promenata sto ja baras:";
  s.texts.searchTitle = "Vidovi promeni";
  s.texts.emptyList = "";
  s.texts.notFound = "Takov vid na promena ne e vnesen !!!";
  s.texts.deleteQuestion = "Dali sakate da go izbrisete prikazaniot vid promena ?";
  s.texts.duplicate = "Toj VID PROMENA e veke VNESEN !!!";
  s.texts.duplicateTitle = "DUPLI VID PROMENA !!!";
  s.texts.badKey = "Vidot na promena mora da bide cel broj od 0 do 99 !!!";
  s.texts.inUse = "Vidot na promena %1 ne moze da se izbrise: go koristat %2.";
  s.notes = {{"Label3", "Upatstvo za {ifrirawe na vidovite promeni:"},
             {"Label4", "vid < 40           ja zgolemuva vrednosta +"},
             {"Label5", "vid > 40 i < 80 ja namaluva vrednosta -"},
             {"Label6", "vid > 80           ne vlijae na vrednosta"}};
  s.variant = Variant::kplanStyle();
  s.variant.rereadAfterSave = true;
  s.variant.deleteShowsFirstRow = true;
  s.variant.searchInEntryState = true;
  s.variant.emptyKey = EmptyKey::SetZero;
  s.variant.escPressesExit = true;
  s.variant.enterInBox = EnterInBox::PressesList;
  s.variant.keyWrittenOnUpdate = true;
  s.rights = assetRights();
  // A kind the movements carry stays.
  s.referencedBy = {{.table = "dAmort", .column = "amoVidPromena", .what = "promeni na osnovni sredstva"}};
  return s;
}

AnswerTable kindAnswers() {
  return answerRows({{Caller::OsnSr, 3, "frmOsnFinan", "txtVidPromena", "txtImePromena", "txtDatum"}},
                    {.key = "vdpKluc", .name = "vdpOpis"});
}

ListDef kindList() {
  ListDef s;
  s.window = kKindListWindow;
  s.caption = "Pregled na Vidovi Promeni";
  s.widthTw = 6180;
  s.heightTw = 5695;
  s.table = "dVidPromeni";
  s.keyColumn = "vdpKluc";
  s.columns = {{" vid promena", "vdpKluc", 1200}, {"  opis", "vdpOpis", 3600}};
  s.orders = {{.option = "optSifra", .caption = "po {ifra", .column = "vdpKluc", .sortField = "+{dVidPromeni.vdpKluc}"},
              {.option = "optIme", .caption = "po ime", .column = "vdpOpis", .sortField = "+{dVidPromeni.vdpOpis}"}};
  s.filters = {{.option = "optSite", .caption = "site", .kind = FilterKind::All}};
  s.filterFrameCaption = "";
  s.show = {"cmdPrikazi", "Prika`i"};
  s.templatePath = "J:\\Osnovni Sredstva\\crVidPromeni.rpt";
  s.answers = kindAnswers();
  s.pickKeys = PickKeys::F1Only;
  s.showIsDefault = true;
  return s;
}

// ---------------------------------------------------------------- revaluation rates

EntryDef rateEntry() {
  EntryDef s;
  s.window = kRateEntryWindow;
  s.caption = "Stapki za Revalorizacija";
  s.widthTw = 6795;
  s.heightTw = 5250;
  s.table = "dRevalProc";
  s.keyKind = KeyKind::Date;
  const QDate work = firma().RabotenDatum;
  s.fields = {
      {.column = "revDatum", .box = "txtKluc", .label = "Datum na va`ewe::", .labelName = "Label1", .maxLength = 10,
       .next = "txtNaziv", .cleared = work.isValid() ? work.toString("dd-MM-yyyy") : QString()},
      {.column = "revProcent", .box = "txtNaziv", .label = "Procent:", .labelName = "Label2", .next = "cmdSnimi",
       .conversion = DecimalConversion::CommaToPoint, .cleared = "0",
       .badNumber = "Procentot na revalorizacija mora da bide broj !!!", .rightAlign = true},
  };
  s.nameColumn = "revProcent";
  s.requiredColumn = "revProcent";
  s.listWindow = kRateListWindow;
  s.buttons = assetEntryButtons();
  s.texts.deleteQuestion = "Dali sakate da go izbrisete prikazaniot datum?";
  s.texts.duplicate = "Toj DATUM e veke VNESEN !!!";
  s.texts.duplicateTitle = "DUPLI  DATUM !!!";
  s.texts.badKey = "Molam vnesete pravilen DATUM !!!";
  s.variant = Variant::kplanStyle();
  s.variant.rereadAfterSave = true;
  s.variant.deleteShowsFirstRow = true;
  s.variant.searchButton = false;
  s.variant.clearNameOnFreeKey = false;
  s.variant.keyWrittenOnUpdate = true;
  s.rights = assetRights();
  return s;
}

ListDef rateList() {
  ListDef s;
  s.window = kRateListWindow;
  s.caption = "Procenti za Revalorizacija";
  s.widthTw = 5670;
  s.heightTw = 5835;
  s.table = "dRevalProc";
  s.keyColumn = "revDatum";
  s.columns = {{"    datum", "revDatum", 1500},
               {.caption = " procent revalorizacija", .column = "revProcent", .widthTw = 2400, .format = "#,##0.0000"}};
  s.orders = {{.option = "optSifra", .caption = "po datum", .column = "revDatum", .sortField = "+{dRevalProc.revDatum}"}};
  s.orderFrameCaption = "";
  s.filters = {{.option = "optSite", .caption = "site", .kind = FilterKind::All}};
  s.filterFrameCaption = "";
  s.show = {"cmdPrikazi", "Prika`i"};
  s.templatePath = "J:\\Osnovni Sredstva\\crRevalProc.rpt";
  return s;
}

}  // namespace dx::assets
