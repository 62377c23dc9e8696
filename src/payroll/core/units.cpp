#include "payroll/core/units.h"

#include <QSqlQuery>

#include "common/core/codelist/answer_rows.h"
#include "common/core/codelist/code_name.h"
#include "common/core/codelist/entry.h"
#include "common/core/db/db.h"
#include "common/core/key_sets.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "payroll/core/employee.h"
#include "payroll/core/pay_codes.h"
#include "payroll/core/references.h"

namespace dx::payroll {

using namespace codelist;

namespace {

// The name of the municipality whose code the box holds, beside it (empty
// for a code no municipality has); whether one has it.
bool showMunicipalityName(Entry& e, bool tellFailure = true) {
  Result read;
  const std::optional<QVariant> name =
      codelist::codeName(bazaFirma(), "dOpstina", "opsKluc", "opsNaziv", e.box("ediOpstina").trimmed(), &read);
  // A read that fails keeps the name shown and asks no list.
  if (!read) {
    if (tellFailure) reportResult(read);
    return true;
  }
  e.setBox("lblImeOpstina", name ? name->toString() : QString());
  return name.has_value();
}

}  // namespace

EntryDef unitEntry() {
  EntryDef s;
  s.window = "frmDelEdinici";
  s.caption = "Delovni Edinici";
  s.widthTw = 6930;
  s.heightTw = 5700;
  s.table = "dDelEdinica";
  s.orderBy = "ediKluc";
  s.numberKeys(1, 99999, 9999);
  s.fields = {
      {.column = "ediKluc", .box = "txtKluc", .label = "{ifra:", .labelName = "label1", .maxLength = 5,
       .next = "txtIme"},
      {.column = "ediOpis", .box = "txtIme", .label = "naziv:", .labelName = "Label2", .maxLength = 30,
       .next = "txtMesto"},
      {.column = "ediOpstina", .box = "txtMesto", .label = "op{tina:", .labelName = "Label4", .next = "cmdPisi",
       .cleared = QString::number(kDefaultMunicipality), .rightAlign = true},
      // The municipality's name: of the code in the box, or as the list picked it.
      {.column = "lblImeOpstina", .box = "lblImeOpstina", .maxLength = 30, .display = true, .sameRow = true, .keepOnClear = true},
  };
  s.sideButtons = {
      {.name = "cmdMesto1", .caption = "...", .beside = "ediOpstina", .caller = Caller::Opsto, .value = 2,
       .window = "frmOpstina1"},
      {.name = "cmdMesta", .caption = "", .beside = "lblImeOpstina", .window = "frmOpstina"},
  };
  // Leaving the municipality box names the municipality of its code beside
  // it; in a new unit one not in the list opens the list.
  s.onBoxLeft = [](Entry& e, const QString& column) {
    if (column.compare("ediOpstina", Qt::CaseInsensitive) != 0) return;
    if (e.addMode() && e.box("ediOpstina").trimmed().isEmpty()) e.setBox("ediOpstina", "0");
    const bool known = showMunicipalityName(e);
    if (!e.addMode() || known) return;
    if (!listHasRows(bazaFirma(), "dOpstina")) return;
    e.askList(Caller::Opsto, 2, "frmOpstina1");
  };
  // A unit shown names its own municipality.
  s.onShown = [](Entry& e) { showMunicipalityName(e, false); };
  s.onCleared = [](Entry& e) { showMunicipalityName(e, false); };
  // The municipality saved is one of the list.
  s.checkWrite = [](const QSqlDatabase& db, const QVariantMap& values) -> Result {
    CodeCheck codes;
    codes.need(kMunicipalities, values.value("ediOpstina"), "ediOpstina");
    return codes.run(db);
  };
  s.nameColumn = "ediOpis";
  s.requiredColumn = "ediKluc";
  s.listWindow = "frmDelEdinici1";
  s.buttons = EntryButtons::pisiStyle();
  s.texts.searchPrompt = "Vnesi ja sifrata na Delovnata Edinica sto ja baras:";
  s.texts.searchTitle = "Delovni Edinici";
  s.texts.emptyList = "Sifrarnikot na Delovni Edinici e prazen";
  s.texts.notFound = "Takva sifra na Delovna Edinica ne e vnesena !!!";
  s.texts.deleteQuestion = "Dali sakate da ja izbrisete prikazanata Delovna Edinica ?";
  s.texts.duplicate = "Taa SIFRA e veke VNESENA !!!";
  s.texts.duplicateTitle = "DUPLA SIFRA NA DELOVNA EDINICA !!!";
  s.texts.emptyKey = "Molam vnesete sifra na Delovnata Edinica !!!";
  s.texts.badKey = "Sifrata na Delovnata Edinica mora da bide cel broj od 1 do 99999 !!!";
  s.texts.badNumber = "Op{tinata mora da bide cel broj !!!";
  s.variant = proposedKeyStyle();
  s.variant.rereadAfterSave = true;
  s.rights = Rights::of(kRightsField, "Delovnite Edinici");
  // A unit the employees name stays.
  s.refuseDelete = [](const PickRow& row) -> std::optional<QString> {
    const ResultOf<std::optional<QString>> used = unitInUse(bazaFirma(), row.value("ediKluc").toLongLong());
    if (!used) return used.message();
    return used.value;
  };
  return s;
}

AnswerTable unitAnswers() {
  return answerRows(
      {
          {Caller::OsnSr, 2, "frmOsnSr", "txtDelEdinica", "lblImeDelEdinica", "txtProfCentar"},
          {Caller::OsnSr, 4, "frmOsnPregled", "txtDelEdinica", "lblDelEdinica", ""},
          {Caller::OsnSr, 5, "frmOsnAmort", "txtDelEdinica", "lblDelEdinica", ""},
          {Caller::Opsto, 4, "frmKadrova", "txtDelEdinica", "lblImeDelEdinica", ""},
          {Caller::Opsto, 15, "frmPlaVrednostBod", "txtDelEdinica1", "", "txtDelEdinica2"},
          {Caller::Opsto, 16, "frmPlaVrednostBod", "txtDelEdinica2", "", "cmdPrikazi"},
          {Caller::Opsto, 17, "frmPlaKontrola", "txtDelEdinica1", "", "txtDelEdinica2"},
          {Caller::Opsto, 18, "frmPlaKontrola", "txtDelEdinica2", "", "cmdPrikazi"},
          {Caller::Opsto, 14, "frmPlaKontrola", "txtDel", "lblDelEd", "txtProfCentar"},
          {Caller::Opsto, 19, "frmPlatenSpisok", "txtDelEd1", "", "txtDelEd2"},
          {Caller::Opsto, 20, "frmPlatenSpisok", "txtDelEd2", "", "cmdPrikazi"},
          {Caller::Opsto, 21, "frmPlataList", "txtDelEdinica1", "", "txtDelEdinica2"},
          {Caller::Opsto, 22, "frmPlataList", "txtDelEdinica2", "", "cmdPrikazi"},
          {Caller::Opsto, 23, "frmPlataSmetk", "txtDelEd1", "", "txtDelEd2"},
          {Caller::Opsto, 24, "frmPlataSmetk", "txtDelEd2", "", "cmdPrikazi"},
          {Caller::Opsto, 27, "frmPlataEVT2", "txtDelEdinica1", "", "txtDelEdinica2"},
          {Caller::Opsto, 28, "frmPlataEVT2", "txtDelEdinica2", "", "cmdPrikazi"},
          {Caller::Opsto, 30, "frmPlataM4", "txtDelEdinica1", "", "txtDelEdinica2"},
          {Caller::Opsto, 31, "frmPlataM4", "txtDelEdinica2", "", "cmdPrikazi"},
          {Caller::Opsto, 123, "frmPlataPDDMP", "txtDelEdinica1", "", "txtDelEdinica2"},
          {Caller::Opsto, 124, "frmPlataPDDMP", "txtDelEdinica2", "", "cmdPrikazi"},
      },
      {.key = "ediKluc", .name = "ediOpis", .askerOnly = true});
}

ListDef unitList() {
  ListDef s;
  s.window = "frmDelEdinici1";
  s.caption = "Pregled na Delovni Edinici";
  s.widthTw = 6825;
  s.heightTw = 5850;
  s.table = "dDelEdinica";
  s.keyColumn = "ediKluc";
  s.columns = {{"{ifra", "ediKluc", 750}, {" naziv", "ediOpis", 2655}, {"op{tina", "ediOpstina", 885}};
  s.orders = codeAndName("dDelEdinica", "ediKluc", "ediOpis", "Vnesi pocetni bukvi od imeto na delovnata edinica:");
  s.filters = allOrLetters("site", "ediOpis", "{dDelEdinica.ediOpis}");
  s.inputTitle = "Pregled na delovni edinici";
  s.show = {"cmdPrikazi", "Prika`i"};
  s.templatePath = "J:\\Plata\\crDelEdinica.rpt";
  // The printed list holds the units below 100 only.
  s.printAlso = "{dDelEdinica.ediKluc} < 100";
  s.variant = Variant::patnikStyle();
  s.variant.emptyLetters = EmptyLetters::MatchAll;
  s.variant.lettersAsParameter = true;
  // The letters typed, upper-cased, in Naslov.Tekst1 (the print's heading
  // and its selection).
  s.variant.lettersUpperCased = true;
  s.variant.lettersInTekst1 = true;
  s.answers = unitAnswers();
  return s;
}

ResultOf<std::optional<QString>> unitInUse(const QSqlDatabase& db, qint64 unit) {
  const ResultOf<QStringList> used = namedBy(db, unitReferences(), unit);
  if (!used) return used;
  if (used.value.isEmpty()) return ResultOf<std::optional<QString>>::okWith(std::nullopt);
  return ResultOf<std::optional<QString>>::okWith(
      QString("Delovnata Edinica %1 ne moze da se izbrise: ja imaat %2.").arg(unit).arg(used.value.join(", ")));
}

}  // namespace dx::payroll
