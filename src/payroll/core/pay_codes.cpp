#include "payroll/core/pay_codes.h"

#include <QSqlQuery>

#include "common/core/codelist/answer_rows.h"
#include "common/core/codelist/code_name.h"
#include "common/core/codelist/entry.h"
#include "common/core/db/db.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "payroll/core/employee.h"

namespace dx::payroll {

using namespace codelist;

namespace {

// The rights of the payroll's code lists: its own level, 2 to add, 3 to
// change, 4 to delete.
Rights payrollRights(const QString& what) { return Rights::of(kRightsField, what); }

// What the payroll's entry windows share: one silent step off the ends
// before the message (the boxes keep the end row), Enter in browse state
// opens the list, Esc cancels, the search stays enabled while a row is
// entered, an empty key is 0, and the key typed renumbers a stored row.
Variant payrollStyle() {
  Variant v = Variant::patnikStyle();
  v.ends = AtTheEnds::StepPastThenMessage;
  v.refillAtEndMessage = false;
  v.emptyKey = EmptyKey::SetZero;
  v.searchInEntryState = true;
  v.keyWrittenOnUpdate = true;
  v.searchMiss = SearchMiss::ShowFirstRow;
  return v;
}

}  // namespace

Variant proposedKeyStyle() {
  Variant v = Variant::patnikStyle();
  v.ends = AtTheEnds::StepPastThenMessage;
  v.refillAtEndMessage = false;
  v.proposeKey = true;
  v.emptyKey = EmptyKey::Refuse;
  v.searchMiss = SearchMiss::StayPastEnd;
  return v;
}

namespace {

// A key box of two or three digits: digits only, upper-cased, right.
codelist::Field numberKey(const char* column, int digits) {
  return {.column = column, .box = "txtKluc", .label = "[ifra:", .labelName = "lblMesto", .maxLength = digits,
          .allowed = kSetDigits, .upperCase = true, .next = "txtNaziv", .rightAlign = true};
}

}  // namespace

std::vector<ListOrder> codeAndName(const QString& table, const QString& key, const QString& name,
                                   const QString& prompt, const QString& namePrompt) {
  const QString nameField = QString("{%1.%2}").arg(table, name);
  return {
      {.option = "optSifra", .caption = "po {ifra", .column = key, .sortField = QString("+{%1.%2}").arg(table, key),
       .formulaField = nameField, .lettersPrompt = prompt},
      {.option = "optIme", .caption = "po ime", .column = name, .sortField = QString("+%1").arg(nameField),
       .formulaField = nameField, .lettersPrompt = namePrompt.isEmpty() ? prompt : namePrompt},
  };
}

std::vector<ListFilter> allOrLetters(const QString& allCaption, const QString& name, const QString& field) {
  return {
      {.option = "optSite", .caption = allCaption, .kind = FilterKind::All},
      {.option = "optPocBuk", .caption = "po po~etna bukva ", .kind = FilterKind::StartsWith, .column = name,
       .formulaField = field},
  };
}

// ------------------------------------------------------------- contributions

EntryDef contributionEntry() {
  EntryDef s;
  s.window = "frmMatPridonesi";
  s.caption = "Pridonesi i Danoci od Plata";
  s.widthTw = 6720;
  s.heightTw = 5180;
  s.table = "dMatPridones";
  s.orderBy = "mprKluc";
  s.numberKeys(0, 99, 99);
  s.fields = {
      numberKey("mprKluc", 2),
      {.column = "mprOpis", .box = "txtNaziv", .label = "Naziv:", .labelName = "lblRegion", .maxLength = 50,
       .next = "cmdSnimi"},
  };
  s.nameColumn = "mprOpis";
  s.requiredColumn = "mprOpis";
  s.listWindow = "frmMatPridonesi1";
  s.texts.searchPrompt = "Vnesi ja sifrata na pridonesot sto go baras:";
  s.texts.searchTitle = "Pridonesi / Danoci od plata";
  s.texts.emptyList = "Sifrarnikot na Pridonesi e prazen !";
  s.texts.notFound = "Takva sifra na pridones ne e vnesena !!!";
  s.texts.deleteQuestion = "Dali sakate da go izbrisete prikazaniot pridones ?";
  s.texts.duplicate = "Toj PRIDONES / DANOK e veke VNESEN !!!";
  s.texts.duplicateTitle = "DUPLI PRIDONES / DANOK !!!";
  s.texts.badKey = "Sifrata na pridonesot mora da bide cel broj od 0 do 99 !!!";
  s.texts.inUse = "Pridonesot %1 ne moze da se izbrise: go koristat %2.";
  s.variant = payrollStyle();
  s.rights = payrollRights("Pridonesite");
  // How the pay treats a code, by its range.
  s.notes = {
      {"Label3", "Upatstvo za {ifrirawe na pridonesite/danocite:"},
      {"Label4", "{ifra < 30            prid. koi vleguvaat vo bruto1 "},
      {"Label5", "{ifra > 30 i < 50  doplata na pridonesi po lice"},
      {"Label6", "{ifra > 50 i < 90  prid. koi ne vleguvaat vo bruto1"},
      {"Label7", "{ifra > 90            personalni danoci od plata"},
  };
  s.referencedBy = {{"dOpstinPrid", "oprPridones", "pridonesite po opstini"},
                    {"dPridones", "priPridones", "pridonesite od plata"}};
  return s;
}

AnswerTable contributionAnswers() {
  return answerRows({{Caller::Opsto, 1, "frmPridOpstina", "txtPridones", "lblImePridones"}},
                    {.key = "mprKluc", .name = "mprOpis", .askerOnly = true});
}

ListDef contributionList() {
  ListDef s;
  s.window = "frmMatPridonesi1";
  s.caption = "Pregled na Pridonesi i Danoci od Plata";
  s.widthTw = 6225;
  s.heightTw = 5880;
  s.table = "dMatPridones";
  s.keyColumn = "mprKluc";
  s.columns = {{"{ifra", "mprKluc", 795}, {"opis", "mprOpis", 3285}};
  s.orders = codeAndName("dMatPridones", "mprKluc", "mprOpis", "Vnesi pocetni bukvi od imeto na pridonesot:",
                         "Vnesi pocetni bukvi od imeto na pridonesto:");
  s.filters = allOrLetters("site grupi", "mprOpis", "{dMatPridones.mprOpis}");
  s.inputTitle = "Pregled na Pridonesi/Danoci od Plata";
  s.show = {"cmdPrikazi", "Prika`i"};
  s.templatePath = "J:\\Plata\\crMatPridones.rpt";
  s.escCloses = false;
  s.variant = Variant::patnikStyle();
  s.variant.lettersAsParameter = true;
  s.answers = contributionAnswers();
  return s;
}

// ------------------------------------------------------------- municipalities

EntryDef municipalityEntry() {
  EntryDef s;
  s.window = "frmOpstina";
  s.caption = "Opstini vo RM";
  s.widthTw = 6825;
  s.heightTw = 5160;
  s.table = "dOpstina";
  s.orderBy = "opsKluc";
  s.numberKeys(0, 999, 999);
  s.fields = {
      numberKey("opsKluc", 3),
      {.column = "opsNaziv", .box = "txtNaziv", .label = "Naziv:", .labelName = "lblRegion", .maxLength = 30,
       .next = "cmdSnimi"},
  };
  s.nameColumn = "opsNaziv";
  s.requiredColumn = "opsNaziv";
  s.listWindow = "frmOpstina1";
  s.texts.searchPrompt = "Vnesi ja sifrata na opstinata sto ja baras:";
  s.texts.searchTitle = "Opstini";
  s.texts.emptyList = "Sifrarnikot na Opstini e prazen";
  s.texts.notFound = "Takva sifra na opstina ne e vnesena !!!";
  s.texts.deleteQuestion = "Dali sakate da ja izbrisete prikazanata opstina ?";
  s.texts.duplicate = "Taa OPSTINA e veke VNESENA !!!";
  s.texts.duplicateTitle = "DUPLA OPSTINA !!!";
  s.texts.badKey = "Sifrata na opstinata mora da bide cel broj od 0 do 999 !!!";
  s.texts.inUse = "Opstinata %1 ne moze da se izbrise: ja koristat %2.";
  s.variant = payrollStyle();
  // A saved municipality takes its place in code order; the lowest shows.
  s.variant.rereadAfterSave = true;
  s.rights = payrollRights("Opstinite");
  s.writtenAlways = {{"opsMesto", QString(" ")}};
  s.referencedBy = {{"dOpstinPrid", "oprOpstina", "pridonesite po opstini"},
                    {"dKadrova", "kadPtt", "vrabotenite", true},
                    {"dDelEdinica", "ediOpstina", "delovnite edinici"},
                    {"dPlata", "plaOpstina", "platite", true},
                    {"dPridones", "priOpstina", "pridonesite od plata"}};
  return s;
}

AnswerTable municipalityAnswers() {
  return answerRows(
      {
          {Caller::Opsto, 1, "frmPridOpstina", "txtOpstina", "lblImeOpstina"},
          {Caller::Opsto, 2, "frmDelEdinici", "txtMesto", "lblImeOpstina"},
          {Caller::Opsto, 4, "frmKadrova", "txtPtt", "lblOpstina", "txtTelefon"},
          {Caller::Opsto, 19, "frmPlataPersPoOpstini", "txtDelEd1", "lblDelEdin1"},
          {Caller::Opsto, 20, "frmPlataPersPoOpstini", "txtDelEd2", "lblDelEdin2"},
          {Caller::Opsto, 77, "frmPDLica", "txtOpstina", "lblOpstina"},
          // The rate copy asks on its own variable; both may be answered.
          {Caller::Nalog, 78, "frmKopiPridonesi", "txtOpstina", "lblOpstina", "txtOpstina1"},
          {Caller::Nalog, 79, "frmKopiPridonesi", "txtOpstina1", "lblOpstina1", "cmdPrevzemi"},
      },
      {.key = "opsKluc", .name = "opsNaziv", .askerOnly = true});
}

ListDef municipalityList() {
  ListDef s;
  s.window = "frmOpstina1";
  s.caption = "Pregled na Opstini vo RM";
  s.widthTw = 6225;
  s.heightTw = 5880;
  s.table = "dOpstina";
  s.keyColumn = "opsKluc";
  s.columns = {{"{ifra", "opsKluc", 795}, {" naziv", "opsNaziv", 3285}};
  s.orders = codeAndName("dOpstina", "opsKluc", "opsNaziv", "Vnesi pocetni bukvi od imeto na opstinata:");
  s.filters = allOrLetters("site grupi", "opsNaziv", "{dOpstina.opsNaziv}");
  s.inputTitle = "Pregled na opstini";
  s.show = {"cmdPrikazi", "Prika`i"};
  s.templatePath = "J:\\Plata\\crOpstina.rpt";
  s.variant = Variant::patnikStyle();
  s.variant.lettersAsParameter = true;
  s.answers = municipalityAnswers();
  return s;
}

// ------------------------------------------------------------- kinds

EntryDef kindEntry() {
  EntryDef s;
  s.window = "frmNacin";
  s.caption = "Nacin na presmetka ";
  s.widthTw = 6705;
  s.heightTw = 6525;
  s.table = "dNacin";
  s.orderBy = "nacKluc";
  s.numberKeys(0, 99, 99);
  s.fields = {
      numberKey("nacKluc", 2),
      {.column = "nacOpis", .box = "txtNaziv", .label = "Opis:", .labelName = "lblOpis", .maxLength = 50,
       .next = "txtKoeficient"},
      {.column = "nacNacin", .box = "optCasovi", .check = true, .cleared = "1",
       .options = YesNoOptions{"Frame1", "se vnesuva vo:", {"optCasovi", "~asovi"}, {"optIznos", "iznos"}}},
      {.column = "nacKoeficient", .box = "txtKoeficient", .label = "Koeficient za presmetka:",
       .labelName = "lblKoeficient", .next = "cmdSnimi", .conversion = DecimalConversion::CommaToPoint,
       .cleared = "1", .badNumber = "Koeficientot mora da bide broj !!!", .rightAlign = true},
  };
  s.nameColumn = "nacOpis";
  s.requiredColumn = "nacOpis";
  s.listWindow = "frmNacin1";
  s.texts.searchPrompt = "Vnesi ja sifrata na nacinot na presmetka sto go baras:";
  s.texts.searchTitle = "Nacin na presmetka";
  s.texts.emptyList = "Sifrarnikot na Nacin na Presmetka e prazen!!!";
  s.texts.notFound = "Takva sifra na nacin na presmetka ne e vnesena !!!";
  s.texts.deleteQuestion = "Dali sakate da go izbrisete prikazaniot nacin na presmetka ?";
  s.texts.duplicate = "Toj NACIN NA PRESMETKA e veke VNESEN !!!";
  s.texts.duplicateTitle = "DUPLI NACIN NA PRESMETKA !!!";
  s.texts.badKey = "Sifrata na nacinot na presmetka mora da bide cel broj od 0 do 99 !!!";
  s.texts.inUse = "Nacinot na presmetka %1 ne moze da se izbrise: go koristat %2.";
  s.variant = payrollStyle();
  // A missed search keeps the boxes; every save and delete reads the
  // table again and shows its first kind.
  s.variant.searchMiss = SearchMiss::StayPastEnd;
  s.variant.rereadAfterSave = true;
  s.variant.deleteShowsFirstRow = true;
  s.rights = payrollRights("Nacinot na presmetka");
  // The second flag of a kind is no box of the window: every save clears it.
  s.writtenAlways = {{"nacTretman", value::yesNoToDb(false)}};
  s.notes = {
      {"Label3", "Upatstvo za {ifrirawe primawa i odbitoci"},
      {"Label4", "vid < 20            ima nadomestoci (hrana, prevoz)"},
      {"Label5", "vid < 30            redovna rabota"},
      {"Label6", "vid > 30 i < 50  boleduvawa"},
      {"Label7", "vid < 40            ima dano~no osloboduvawe"},
      {"Label8", "vid < 60            zbir = vk.rab.~asovi vo mesecot"},
      {"Label9", "vid > 80            ja namaluva neto platata"},
  };
  s.referencedBy = {{"dVidRabota", "vidRabota", "mesecnite primanja i odbitoci"}};
  return s;
}

AnswerTable kindAnswers() {
  return answerRows({{Caller::Opsto, 5, "frmVidRabota", "txtVidRabota", "lblImeRabota", "txtCasovi"},
                     {Caller::Opsto, 6, "frmVidRabota", "txtVid1", "lblVid1", "cmdPrikazi"}},
                    {.key = "nacKluc", .name = "nacOpis", .askerOnly = true});
}

ListDef kindList() {
  ListDef s;
  s.window = "frmNacin1";
  s.caption = "Pregled na Nacin na presmetka";
  s.widthTw = 7700;
  s.heightTw = 6900;
  s.table = "dNacin";
  s.keyColumn = "nacKluc";
  s.columns = {{"{ifra", "nacKluc", 795, false, "0"},
               {" opis", "nacOpis", 3285},
               {"na~in", "nacNacin", 645, true, "", "~asovi", "iznos"},
               {"koefic.", "nacKoeficient", 825, false, "##,##0.00"}};
  s.orderFrame = "Frame3";
  s.orderFrameCaption = "podredeni po";
  s.orders = {
      {.option = "optSifra", .caption = "{ifra", .column = "nacKluc", .sortField = "+{Dnacin.nacKluc}"},
      {.option = "optNaziv", .caption = "naziv", .column = "nacOpis", .sortField = "+{Dnacin.nacOpis}"},
  };
  s.filterFrameCaption = "prika`i";
  s.filters = {
      {.option = "optSite", .caption = "site ", .kind = FilterKind::All},
      {.option = "optRedovna", .caption = "vo ~asovi", .kind = FilterKind::Condition,
       .condition = "nacNacin <> 0", .conditionFormula = "{Dnacin.nacNacin} = true"},
      {.option = "optPrekuvr", .caption = "vo iznos", .kind = FilterKind::Condition,
       .condition = "COALESCE(nacNacin, 0) = 0", .conditionFormula = "{Dnacin.nacNacin} = false"},
  };
  s.templatePath = "j:\\Plata\\crNacin.rpt";
  s.variant = Variant::patnikStyle();
  s.answers = kindAnswers();
  return s;
}

// ------------------------------------------------------------- creditors

namespace {

// The bank of the bank box: its name when the bank list holds it; a read
// that fails is `read`'s, no bank missing.
std::optional<QString> bankName(const QString& text, Result* read = nullptr) {
  const std::optional<QVariant> name = codelist::codeName(bazaFirma(), "dBanka", "banKluc", "banIme", text, read);
  if (!name) return std::nullopt;
  return name->toString();
}

}  // namespace

EntryDef creditorEntry() {
  EntryDef s;
  s.window = "frmKreditor";
  s.caption = "Kreditori";
  s.widthTw = 6960;
  s.heightTw = 5700;
  s.table = "dKreditor";
  s.orderBy = "kreKluc";
  s.numberKeys(1, 9998, 9999);
  s.fields = {
      {.column = "kreKluc", .box = "txtKluc", .label = "{ifra:", .labelName = "Label1", .maxLength = 5,
       .next = "txtIme"},
      {.column = "kreNaziv", .box = "txtIme", .label = "naziv:", .labelName = "Label2", .maxLength = 50,
       .next = "txtBanka"},
      // The bank is given again whenever the box is passed through.
      {.column = "kreBanka", .box = "txtBanka", .label = "banka", .labelName = "Label3", .next = "txtZiroSka",
       .cleared = "0", .badNumber = "Bankata mora da bide cel broj !!!", .blankZero = true, .rightAlign = true,
       .emptyOnEnter = true},
      {.column = "lblImeBanka", .box = "lblImeBanka", .maxLength = 30, .display = true, .sameRow = true},
      {.column = "kreZiroSka", .box = "txtZiroSka", .label = "`iro ska:", .labelName = "Label4", .maxLength = 20,
       .next = "txtOpis"},
      {.column = "kreOpis", .box = "txtOpis", .label = "opis na zadr{kata      (cel na doznaka)",
       .labelName = "Label5", .maxLength = 50, .next = "txtSifraUplata"},
      {.column = "kreSifUplata", .box = "txtSifraUplata", .label = "{ifra na uplata:", .labelName = "Label6",
       .maxLength = 3, .next = "cmdPisi", .cleared = "220"},
  };
  s.sideButtons = {
      {.name = "cmdBanka1", .caption = "...", .beside = "kreBanka", .caller = Caller::Opsto, .value = 3,
       .window = "frmBanka1"},
      {.name = "cmdBanka", .caption = "", .beside = "lblImeBanka", .window = "frmBanka"},
  };
  s.nameColumn = "kreNaziv";
  s.requiredColumn = "kreKluc";
  s.listWindow = "frmKreditor1";
  s.buttons = EntryButtons::pisiStyle();
  s.texts.searchPrompt = "Vnesi ja sifrata na Kreditorot sto go baras:";
  s.texts.searchTitle = "Kreditori";
  s.texts.emptyList = "Sifrarnikot na Kreditori e prazen";
  s.texts.notFound = "Takva sifra na Kreditor ne e vnesena !!!";
  s.texts.deleteQuestion = "Dali sakate da go izbrisete prikazaniot Kreditor ?";
  s.texts.duplicate = "Taa SIFRA e veke VNESENA !!!";
  s.texts.duplicateTitle = "DUPLA SIFRA NA KREDITOR !!!";
  s.texts.emptyKey = "Molam vnesete sifra na Kreditor !!!";
  s.texts.badKey = "Sifrata na Kreditorot mora da bide cel broj od 1 do 9998 !!!";
  s.texts.inUse = "Kreditorot %1 ne moze da se izbrise: go koristat %2.";
  // A list that proposes its keys; a stored creditor keeps its key, a
  // missed search keeps the boxes, a delete shows the first creditor.
  s.variant = proposedKeyStyle();
  s.variant.deleteShowsFirstRow = true;
  s.rights = payrollRights("Kreditorite");
  s.referencedBy = {{"dZadrska", "zadKreditor", "zadrskite od plata"}};
  // The union's row stays: the final calculation writes the fees to it.
  s.refuseDelete = [](const PickRow& row) -> std::optional<QString> {
    if (row.value("kreKluc").toLongLong() != kUnionCreditor) return std::nullopt;
    return QString("Kreditorot %1 (sindikat) ne moze da se izbrise: na nego se zapisuva sindikalnata clenarina.")
        .arg(kUnionCreditor);
  };
  // A creditor shown: its bank's name, or the notice of a bank not in the list.
  s.onShown = [](Entry& e) {
    Result read;
    const std::optional<QString> name = bankName(e.box("kreBanka"), &read);
    if (!read) return;  // the name shown stays
    if (!name) msgBox("Greska vo BANKA", MsgIcon::None);
    e.setBox("lblImeBanka", name.value_or(QString()));
  };
  // Entering the account box looks the bank up; one not in the list opens
  // the bank list.
  s.onBoxEntered = [](Entry& e, const QString& column) {
    if (column.compare("kreZiroSka", Qt::CaseInsensitive) != 0) return;
    if (e.box("kreBanka").trimmed().isEmpty()) e.setBox("kreBanka", "0");
    if (!listHasRows(bazaFirma(), "dBanka")) return;
    Result read;
    if (const std::optional<QString> name = bankName(e.box("kreBanka"), &read)) {
      e.setBox("lblImeBanka", *name);
      return;
    }
    // A read that fails is told once and asks no list.
    if (!reportResult(read)) return;
    e.askList(Caller::Opsto, 3, "frmBanka1");
  };
  return s;
}

AnswerTable creditorAnswers() {
  // The first also names the creditor's purpose of the transfer.
  return answerRows({{Caller::Opsto, 7, "frmZadrska", "txtKreditor", "lblImeRabota", "txtDokument", "lblOpis"},
                     {Caller::Opsto, 8, "frmZadrska", "txtVid1", "lblVid1"}},
                    {.key = "kreKluc", .name = "kreNaziv", .extra = "kreOpis", .askerOnly = true});
}

ListDef creditorList() {
  ListDef s;
  s.window = "frmKreditor1";
  s.caption = "Pregled na kreditori";
  s.widthTw = 8520;
  s.heightTw = 5850;
  s.table = "dKreditor";
  s.keyColumn = "kreKluc";
  s.columns = {{"{ifra", "kreKluc", 795},     {" naziv", "kreNaziv", 2715},  {" opis", "kreOpis", 2415},
               {"banka", "kreBanka", 705},    {"`iro s-ka", "kreZiroSka", 1965},
               {"{ifra na uplata", "kreSifUplata", 1680}};
  s.orders = codeAndName("dKreditor", "kreKluc", "kreNaziv", "Vnesi pocetni bukvi od imeto na Kreditorot:");
  s.orders[0].inputTitle = "Pregled na Kreditori";
  s.orders[1].inputTitle = "Pregled na kreditori";
  s.filters = allOrLetters("site", "kreNaziv", "{dKreditor.kreNaziv}");
  s.show = {"cmdPrikazi", "Prika`i"};
  s.templatePath = "J:\\Plata\\crKreditor.rpt";
  s.variant = Variant::patnikStyle();
  s.variant.lettersAsParameter = true;
  s.variant.lettersUpperCased = true;
  s.variant.lettersInTekst1 = true;
  s.answers = creditorAnswers();
  return s;
}

}  // namespace dx::payroll
