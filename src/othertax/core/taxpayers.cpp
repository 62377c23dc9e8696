#include "othertax/core/taxpayers.h"

#include <QSqlQuery>
#include <algorithm>

#include "common/core/db/db.h"
#include "common/core/value.h"

namespace dx::othertax {

namespace {

const QString kEmbgTaken = QStringLiteral("Toj EMBG e VEKE VNESEN na SIFRA: ");

bool isEmpty(const QVariantMap& m, const char* column) { return m.value(column).toString().isEmpty(); }

bool isZero(const QVariantMap& m, const char* column) {
  return value::leadingWhole(m.value(column).toString()) == 0;
}

}  // namespace

qint64 nextKeyOf(const QStringList& keys) {
  qint64 largest = 0;
  for (const QString& k : keys) largest = std::max(largest, value::leadingWhole(k));
  return largest + 1;
}

ResultOf<qint64> nextTaxpayerKey(const QSqlDatabase& db) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT pdObvKluc FROM PDobvrznik", {}, kTitleGreskaCitanje); !r) return r;
  QStringList keys;
  while (q.next()) keys << q.value(0).toString();
  return ResultOf<qint64>::okWith(nextKeyOf(keys));
}

void applySaveDefaults(QVariantMap& b) {
  if (isZero(b, "pdobvBanka")) b["pdobvBanka"] = QString::number(kDefaultBank);
  if (isZero(b, "pdObvOpstina")) b["pdObvOpstina"] = QString::number(kDefaultMunicipality);
  if (isEmpty(b, "pdObvDelEdinica")) b["pdObvDelEdinica"] = "1";
  if (isEmpty(b, "pdobvMesto")) b["pdobvMesto"] = kDefaultPlace;
  if (isEmpty(b, "pdobvPtt")) b["pdobvPtt"] = kDefaultPostCode;
  if (isEmpty(b, "pdobvAdresa")) b["pdobvAdresa"] = " ";
  if (isEmpty(b, "pdObvOpis")) b["pdObvOpis"] = kDefaultDescription;
  if (isEmpty(b, "pdObvTelefon")) b["pdObvTelefon"] = " ";
  if (isEmpty(b, "PDobvIme")) b["PDobvIme"] = kUnknownName;
  if (isEmpty(b, "PDobvPrezime")) b["PDobvPrezime"] = kUnknownName;
  if (isEmpty(b, "PDobvEMBG")) b["PDobvEMBG"] = b.value("pdObvKluc").toString();
}

ResultOf<std::optional<QString>> embgWarning(const QSqlDatabase& db, const QString& embg) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT pdObvKluc, PDobvIme, PDobvPrezime FROM PDobvrznik WHERE PDobvEMBG = ? "
                     "ORDER BY pdObvKluc",
                     {embg}, kTitleGreskaCitanje);
      !r)
    return r;
  if (!q.next()) return ResultOf<std::optional<QString>>::okWith(std::nullopt);
  return ResultOf<std::optional<QString>>::okWith(kEmbgTaken + q.value(0).toString() + " " + q.value(1).toString() +
                                                  " " + q.value(2).toString());
}

ResultOf<std::optional<QString>> taxpayerInUse(const QSqlDatabase& db, const QString& key) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT COUNT(*) FROM pdIsplata WHERE pdObvrznik = ?", {key}, kTitleGreskaBrisenje); !r)
    return r;
  const qint64 n = q.next() ? q.value(0).toLongLong() : 0;
  if (n == 0) return ResultOf<std::optional<QString>>::okWith(std::nullopt);
  return ResultOf<std::optional<QString>>::okWith(
      QString("Danocniot obvrznik %1 ne moze da se izbrise: ima %2 isplati.").arg(key).arg(n));
}

}  // namespace dx::othertax

#include "common/core/codelist/code_name.h"
#include "common/core/codelist/entry.h"
#include "common/core/key_sets.h"
#include "common/core/session.h"

namespace dx::othertax {

using namespace codelist;

namespace {

QVariant fullName(const PickRow& r) {
  return r.value("PDobvIme").toString() + " " + r.value("PDobvPrezime").toString();
}

// A code's name beside its box: the row of `table` with the code; a code
// not in a table that has rows opens its list (the list answers nothing).
void lookUpName(Entry& e, const QString& column, const char* table, const char* key, const char* name,
                const QString& label, const char* list) {
  if (e.box(column).trimmed().isEmpty()) e.setBox(column, "0");
  if (!listHasRows(bazaFirma(), table)) return;
  Result read;
  if (const std::optional<QVariant> found = codelist::codeName(bazaFirma(), table, key, name, e.box(column), &read))
    e.setBox(label, found->toString());
  else if (reportResult(read))  // a read that fails is told once and asks no list
    e.askList(Caller::Opsto, 77, list);
}

void upperTrimmed(Entry& e, const QString& column) { e.setBox(column, e.box(column).trimmed().toUpper()); }

const QStringList kDefaulted = {"pdObvKluc",  "PDobvIme",   "PDobvPrezime", "PDobvEMBG",   "pdobvBanka",
                                "pdObvOpstina", "pdObvDelEdinica", "pdobvMesto", "pdobvPtt", "pdobvAdresa",
                                "pdObvOpis", "pdObvTelefon"};

}  // namespace

EntryDef taxpayerEntry() {
  EntryDef s;
  s.window = "frmPDLica";
  s.caption = "Danocni Obvrznici";
  s.widthTw = 7155;
  s.heightTw = 8400;
  s.table = "PDobvrznik";
  s.orderBy = "pdObvKluc";
  s.keyKind = KeyKind::Text;
  s.fields = {
      {.column = "pdObvKluc", .box = "txtKluc", .label = "dosie broj:", .maxLength = 5, .allowed = kSetDigits,
       .next = "txtNaziv", .selectOnFocus = true},
      {.column = "PDobvIme", .box = "txtNaziv", .label = "ime:", .maxLength = 30, .next = "txtPrezime",
       .selectOnFocus = true},
      {.column = "PDobvPrezime", .box = "txtPrezime", .label = "prezime:", .maxLength = 30, .next = "txtEMBG",
       .selectOnFocus = true},
      {.column = "PDobvEMBG", .box = "txtEMBG", .label = "EMBG:", .maxLength = 13, .allowed = kSetDigitsSpace,
       .next = "txtDelEdinica", .selectOnFocus = true, .clearedOnNew = " "},
      {.column = "pdObvDelEdinica", .box = "txtDelEdinica", .label = "delovna edinica", .maxLength = 5,
       .allowed = kSetDigits, .next = "txtBanka", .cleared = "0", .selectOnFocus = true},
      {.column = "lblDelEdinica", .box = "lblDelEdinica", .maxLength = 30, .display = true, .sameRow = true},
      {.column = "pdobvBanka", .box = "txtBanka", .label = "banka:", .maxLength = 5, .allowed = kSetDigits,
       .next = "txtTekovna", .cleared = "0", .selectOnFocus = true, .keptOnNew = true},
      {.column = "lblBanka", .box = "lblBanka", .maxLength = 30, .display = true, .sameRow = true, .keptOnNew = true},
      {.column = "PDobvTekovna", .box = "txtTekovna", .label = "tekovna {tedna", .maxLength = 30,
       .allowed = kSetDigits, .next = "txtUlica", .cleared = " ", .selectOnFocus = true},
      {.column = "pdobvAdresa", .box = "txtUlica", .label = "ulica:", .maxLength = 30, .next = "txtPtt",
       .cleared = " ", .selectOnFocus = true},
      {.column = "pdobvPtt", .box = "txtPtt", .label = "ptt/mesto", .maxLength = 4, .allowed = kSetDigits,
       .next = "txtMesto", .cleared = kDefaultPostCode, .selectOnFocus = true, .keptOnNew = true},
      {.column = "pdobvMesto", .box = "txtMesto", .maxLength = 30, .next = "txtOpstina", .sameRow = true,
       .cleared = kDefaultPlace, .selectOnFocus = true, .keptOnNew = true},
      {.column = "pdObvOpstina", .box = "txtOpstina", .label = "op{tina:", .maxLength = 3, .allowed = kSetDigits,
       .next = "txtTelefon", .cleared = "0", .selectOnFocus = true},
      {.column = "lblOpstina", .box = "lblOpstina", .maxLength = 30, .display = true, .sameRow = true},
      {.column = "pdObvTelefon", .box = "txtTelefon", .label = "telefon:", .maxLength = 30, .next = "txtZabeleska",
       .cleared = " ", .selectOnFocus = true},
      {.column = "pdobvZabeleska", .box = "txtZabeleska", .label = "rab.~asovi:", .maxLength = 150, .shownLetters = 50,
       .allowed = kSetDigits, .next = "txtOpis", .cleared = " ", .selectOnFocus = true},
      {.column = "pdObvOpis", .box = "txtOpis", .label = "osnov/opis:", .maxLength = 15, .next = "txtIznos",
       .cleared = " ", .upperOnLeave = true, .selectOnFocus = true, .keptOnNew = true},
      {.column = "lblOpis", .box = "lblOpis", .maxLength = 40, .display = true, .sameRow = true,
       .keepOnClear = true},
      {.column = "pdObvIznos", .box = "txtIznos", .label = "neto iznos:", .allowed = kSetOtherIncomePayment,
       .next = "cmdSnimi", .conversion = DecimalConversion::CommaToPoint, .cleared = "0", .rightAlign = true,
       .selectOnFocus = true, .shownFromLevel = 2, .keptOnNew = true},
  };
  s.notes = {{"lblRedovna", "redovna mese~na / periodi~na isplata"}};
  s.sideButtons = {
      {.name = "cmdObv", .caption = "...", .beside = "pdObvKluc", .caller = Caller::Opsto, .value = 51,
       .window = "frmPDLica1"},
      {.name = "cmdDelEdinica", .caption = "...", .beside = "lblDelEdinica", .caller = Caller::Opsto, .value = 77,
       .window = "frmPatnik1"},
      {.name = "cmdBanka", .caption = "...", .beside = "lblBanka", .caller = Caller::Opsto, .value = 77,
       .window = "frmBanka1"},
      {.name = "cmdOpstina", .caption = "...", .beside = "lblOpstina", .caller = Caller::Opsto, .value = 77,
       .window = "frmOpstina1"},
      {.name = "cmdOpis", .caption = "...", .beside = "lblOpis", .caller = Caller::Opsto, .value = 51,
       .window = "frmPDZaSto1"},
  };
  s.nameColumn = "PDobvIme";
  s.requiredColumn = "pdObvKluc";
  s.listWindow = "frmPDLica1";
  s.listButtonAsks = std::pair<Caller, std::uint8_t>{Caller::Opsto, 51};
  s.texts.searchPrompt = "Vnesi ja sifrata na obvrznikot sto go baras:";
  s.texts.searchTitle = "Danocni Obvrznici";
  s.texts.emptyList = "Sifrarnikot na obvrznici e PRAZEN";
  s.texts.notFound = "Takov obvrznik ne e vnesen !!!";
  s.texts.deleteQuestion = "Dali sakate da go izbrisete prikazaniot obvrznik ?";
  s.texts.emptyKey = "Molam vnesete dosie broj na obvrznikot !!!";
  s.texts.badNumber = "Vnesete broj vo poleto \"%1\" !!!";
  s.texts.inUse = "Danocniot obvrznik %1 ne moze da se izbrise: ima %2.";
  s.texts.saved = "Uspesno zapisani podatoci";
  s.variant = Variant::patnikStyle();
  s.variant.ends = AtTheEnds::StepPastThenMessage;
  s.variant.refillAtEndMessage = false;
  s.variant.proposeKey = true;
  s.variant.proposeAfterLargestNumber = true;
  s.variant.searchMiss = SearchMiss::StayPastEnd;
  s.variant.rereadAfterSave = true;
  s.variant.emptyKey = EmptyKey::SetZero;
  s.rights.field = kRightsField;
  s.rights.insertRefused = "Nemate dozvola za vnes na danocni obvrznici !!!";
  s.rights.updateRefused = "Nemate dozvola za promena na danocni obvrznici !!!";
  s.rights.removeRefused = "Nemate dozvola za brisenje na danocni obvrznici !!!";
  s.referencedBy = {{.table = "pdIsplata", .column = "pdObvrznik", .what = "isplati", .asText = true}};
  // The defaults of a save go into the empty boxes before anything is written.
  s.validate = [](EntryView& v) {
    QVariantMap b;
    for (const QString& c : kDefaulted) b[c] = v.boxValue(c).toString();
    applySaveDefaults(b);
    for (const QString& c : kDefaulted)
      if (b[c] != v.boxValue(c).toString()) v.setBoxValue(c, b[c]);
    return true;
  };
  s.onBoxEntered = [](Entry& e, const QString& column) {
    if (column.compare("PDobvPrezime", Qt::CaseInsensitive) == 0) upperTrimmed(e, "PDobvIme");
    else if (column.compare("PDobvEMBG", Qt::CaseInsensitive) == 0) upperTrimmed(e, "PDobvPrezime");
  };
  s.onBoxLeft = [](Entry& e, const QString& column) {
    if (column.compare("PDobvEMBG", Qt::CaseInsensitive) == 0) {
      // A new taxpayer whose EMBG is entered already is warned about; the
      // bank typed stays.
      if (!e.addMode()) return;
      const auto w = embgWarning(bazaFirma(), e.box("PDobvEMBG"));
      if (w.isOk() && w.value) {
        msgBox(*w.value, MsgIcon::Information);
        e.focus("txtPrezime");
      }
    } else if (column.compare("pdObvDelEdinica", Qt::CaseInsensitive) == 0) {
      lookUpName(e, column, "dPatnik", "patKluc", "patIme", "lblDelEdinica", "frmPatnik1");
    } else if (column.compare("pdobvBanka", Qt::CaseInsensitive) == 0) {
      lookUpName(e, column, "dBanka", "banKluc", "banIme", "lblBanka", "frmBanka1");
    } else if (column.compare("pdObvOpstina", Qt::CaseInsensitive) == 0) {
      lookUpName(e, column, "dOpstina", "opsKluc", "opsNaziv", "lblOpstina", "frmOpstina1");
    } else if (column.compare("pdobvZabeleska", Qt::CaseInsensitive) == 0) {
      if (e.box(column).isEmpty()) e.setBox(column, "0");
    }
  };
  // Opened from the payment entry, the exit hands the taxpayer saved last
  // into it.
  s.onExit = [](const ExitContext& x) {
    if (!x.savedDuringVisit) return;
    AnswerTable t;
    t.rowTest = false;
    t.entries = {PickAnswer{.caller = Caller::Opsto,
                            .value = 50,
                            .window = "frmPDisplata",
                            .writes = {into("txtObvrznik", "pdObvKluc"), intoComputed("lblObvrznik", fullName)},
                            .focus = "txtDatum"}};
    x.handBack(t, &x.lastSaved);
  };
  return s;
}

AnswerTable taxpayerAnswers() {
  AnswerTable t;
  PickAnswer entry{.caller = Caller::Opsto, .value = 51, .window = "frmPDLica",
                   .writes = {into("txtKluc", "pdObvKluc")}, .focus = "txtNaziv"};
  PickAnswer payment{.caller = Caller::Opsto,
                     .value = 77,
                     .window = "frmPDisplata",
                     .writes = {into("txtObvrznik", "pdObvKluc"), intoComputed("lblObvrznik", fullName),
                                into("lblEMBG", "PDobvEMBG"), into("lblAdresa", "pdobvAdresa"),
                                into("lblPtt", "pdobvPtt"), into("lblMesto", "pdobvMesto"),
                                into("txtBanka", "pdobvBanka"), into("txtTekovna", "PDobvTekovna"),
                                into("txtOpstina", "pdObvOpstina")},
                     .focus = "txtDatum"};
  PickAnswer review{.caller = Caller::Opsto, .value = 78, .window = "frmPDisplataPregled",
                    .writes = {into("txtObvrznik", "pdObvKluc"), intoComputed("txtImeObvrznik", fullName)},
                    .focus = "txtDatPoc"};
  for (PickAnswer* a : {&entry, &payment, &review}) a->askerOnly = true;
  t.entries = {entry, payment, review};
  return t;
}

ListDef taxpayerList() {
  ListDef s;
  s.window = "frmPDLica1";
  s.caption = "Pregled na Danocni Obvrznici";
  s.widthTw = 9555;
  s.heightTw = 7725;
  s.table = "PDobvrznik";
  s.keyColumn = "pdObvKluc";
  s.columns = {{"{ifra", "pdObvKluc", 780},         {"prezime", "PDobvPrezime", 2310},
               {" ime", "PDobvIme", 1470},          {"    EMBG", "PDobvEMBG", 1560},
               {"D.E.", "pdObvDelEdinica", 570},    {"ban.", "pdobvBanka", 525},
               {"  transakciska", "PDobvTekovna", 1995}, {"mese~na isplata", "pdObvOpis", 1695},
               {.caption = "mese~en iznos", .column = "pdObvIznos", .widthTw = 1440, .format = "#,##0.00 "},
               {"op{tina", "pdObvOpstina", 915},    {"  adresa", "pdobvAdresa", 4845},
               {"Ptt", "pdobvPtt", 555},            {"  mesto", "pdobvMesto", 1725},
               {"  telefon", "pdObvTelefon", 1770}};
  s.orderFrameCaption = "";
  s.orders = {
      {.option = "optSifra", .caption = "{ifra", .column = "pdObvKluc", .sortField = "+{PDobvrznik.PDobvKluc}"},
      {.option = "optIme", .caption = "prezime", .column = "PDobvPrezime",
       .sortField = "+{PDobvrznik.PDobvPrezime}"},
      {.option = "optMesto", .caption = "mesto", .column = "pdobvMesto", .sortField = "+{PDobvrznik.PDobvMesto}"},
  };
  // Under "prezime" the letters filters order by surname, then first name,
  // in print, and one description's taxpayers by first name alone.
  const std::vector<ListFilter::OrderedBy> byName = {
      {}, {"PDobvPrezime", {"+{PDobvrznik.PDobvPrezime}", "+{PDobvrznik.PDobvIme}"}, "PDobvIme"}};
  s.filters = {
      {.option = "optSite", .caption = "site", .kind = FilterKind::All},
      {.option = "optPocBuk", .caption = "po~.bukva ime", .kind = FilterKind::StartsWith, .column = "PDobvIme",
       .formulaField = "{PDobvrznik.PDobvIme}",
       .promptsByOrder = {"Vnesi pocetni bukvi od imeto :", "Vnesi pocetni bukvi od imeto :",
                          "Vnesi pocetni bukvi od imeto:"},
       .orderedBy = byName},
      {.option = "optBanka", .caption = "po~.bukva prezime", .kind = FilterKind::StartsWith,
       .column = "PDobvPrezime", .formulaField = "{PDobvrznik.PDobvPrezime}",
       .promptsByOrder = {"Vnesi pocetni bukvi od prezimeto :", "Vnesi pocetni bukvi od prezimeto :",
                          "Vnesi pocetni bukvi od prezimeto:"},
       .orderedBy = byName},
      {.option = "optNacin", .caption = "po~.broj EMBG", .kind = FilterKind::StartsWith, .column = "PDobvEMBG",
       .formulaField = "{PDobvrznik.PDobvEMBG}",
       .promptsByOrder = {"Vnesi pocetni brojki od EMBG:", "Vnesi pocetni broevi od EMBG:",
                          "Vnesi pocetni broevi od EMBG:"},
       .orderedBy = byName},
      {.option = "optOpis", .caption = "eden opis isplata", .kind = FilterKind::Equals, .column = "pdObvOpis",
       .formulaField = "{PDobvrznik.PDobvOpis}", .prompt = "Vnesi opis za isplata :",
       .orderedBy = {{}, {"PDobvIme", {"+{PDobvrznik.PDobvIme}"}}}},
  };
  s.filterFrameCaption = "";
  s.initialOrder = 1;
  s.initialFilter = 2;
  s.askOnOpening = true;
  s.inputTitle = "Pregled na obvrznici";
  s.show = {"cmdPrikazi", "Prika`i"};
  s.print = {"cmdAdresar", "Pe~ati"};
  // A new taxpayer for the window that asked the list; nothing for the
  // taxpayer entry itself.
  s.newEntry = NewEntryButton{.button = {"cmdNov", "Nov dan.obvrznik"}, .caller = Caller::Opsto, .value = 50,
                              .window = "frmPDLica", .notWhile = 51};
  s.templatePath = "J:\\DrugiIsplati\\crPDobvrznik.rpt";
  s.variant = Variant::patnikStyle();
  s.variant.emptyLetters = EmptyLetters::MatchAll;
  s.variant.lettersAsParameter = true;
  s.answers = taxpayerAnswers();
  return s;
}

}  // namespace dx::othertax
