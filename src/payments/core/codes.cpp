#include "payments/core/codes.h"

#include "common/core/key_sets.h"
#include "common/core/session.h"
#include "payments/core/order_answers.h"

namespace dx::payments {

using namespace codelist;

namespace {

// Every point in which the four code lists differ.
struct CodeListTexts {
  const char* entryWindow;
  const char* entryCaption;
  const char* keyLabel;
  const char* table;
  const char* key;
  const char* name;
  bool numberKey;
  int keyLength;
  const char* keySet;
  bool keyRequired;  // the save writes only with a key (else only with a description)
  const char* searchPrompt;
  const char* searchTitle;
  const char* notFound;
  const char* duplicate;
  const char* duplicateTitle;
  const char* deleteQuestion;
  const char* badKey;
  const char* firstRecord;
  bool keyOrdered;   // the entry window runs in key order (else in stored order)

  const char* listWindow;
  const char* listCaption;
  const char* keyHeading;
  const char* nameHeading;
  const char* promptByKey;
  const char* promptByName;
  const char* promptTitle;
  const char* templatePath;
  bool opensInStoredOrder;
};

const CodeListTexts& codeTextsOf(CodeKind kind) {
  static const CodeListTexts sifri{
      "frmVirmanSifri", "Sifri za uplata", "[ifra:", "dVirmanSifri", "virSifra", "virSifraOpis", true, 3,
      kSetDigits, false, "Vnesi ja sifrata na Virmanot sto go baras:", "Vidovi Sifri",
      "Takva sifra na virman ne e vnesena !!!", "Taa SIFRA e veke VNESENA !!!", "DUPLA SIFRA !!!",
      "Dali sakate da ja izbrisete prikazanata sifra na Virman ?",
      "Sifrata na uplata mora da bide broj od 0 do 999 !!!", kMsgFirstRecord, true,
      "frmVirmanSifri1", "Pregled na Sifri za uplata", " {ifra", "  opis",
      "Vnesi pocetni bukvi od opisot na sifrata: ", "Vnesi pocetni bukvi od opisot na {ifrata:", "Pregled na {ifri",
      "j:\\Virmani\\crVirmanSifri.rpt", false};
  static const CodeListTexts smetki{
      "frmVirmanSmetki", "Pregled na Uplatni smetki", "Uplatna smetka", "dVirmanSmetki", "virSmetka",
      "virSmetkaOpis", false, 15, kSetDashedCode, false, "Vnesi ja Uplatnata smetka sto ja baras:",
      "Vidovi Uplatni Smetki", "Takva uplatna smetka ne e vnesena !!!", "Taa UPLATNA SMETKAe veke VNESENA !!!",
      "DUPLA UPLATNA SMETKA !!!", "Dali sakate da ja izbrisete prikazanata uplatna smetka ?",
      "Molam vnesete uplatna smetka (cifri i \"-\") !!!", kMsgFirstRecord, true,
      "frmVirmanSmetki1", "Pregled na Uplatni Smetki", "uplatna smetka", "  opis",
      "Vnesi pocetni bukvi od opisot na uplatnata smetka: ", "Vnesi pocetni bukvi od opisot na uplatnata smetka:",
      "Pregled na uplatni smetki", "j:\\Virmani\\crVirmanSmetki.rpt", false};
  static const CodeListTexts prihod{
      "frmVirmanPrihod", "Prihodna sifra", "Prihodna {ifra", "dVirmanPrihod", "virPrihod", "virPrihodOpis", false,
      10, kSetDashedCode, true, "Vnesi ja Prihodnata sifra sto ja baras:", "Vidovi Prihodni Sifri",
      "Takva Prihodna Sifra ne e vnesena !!!", "Taa PRIHODNA SIFRA e veke VNESENA !!!", "DUPLA PRIHODNA SIFRA !!!",
      "Dali sakate da ja izbrisete prikazanata Prihodna sifra ?",
      "Molam vnesete prihodna sifra (cifri i \"-\") !!!", kMsgFirstRecord, true,
      "frmVirmanPrihod1", "Pregled na Prihodni Sifri", "prihodna {ifra", " opis",
      "Vnesi pocetni bukvi od opisot na prihodnata sifra: ", "Vnesi pocetni bukvi od opisot na prihodnata sifra:",
      "Pregled na prihodni sifri", "j:\\Virmani\\crVirmanPrihod.rpt", false};
  static const CodeListTexts budzet{
      "frmVirmanBudzet", "Smetki na Budzetski Korisnici", "Buxetska smetka", "dVirmanBudzet", "virBudzet",
      "virBudzetOpis", false, 20, kSetDashedCode, true, "Vnesi ja Buxetskata smetka sto ja baras:",
      "Vidovi Buxetski smetki", "Takva Buxetska Smetka ne e vnesena !!!", "Taa BUXETSKA SMETKA e veke VNESENA !!!",
      "DUPLA  BUXETSKA  SMETKA !!!", "Dali sakate da ja izbrisete prikazanata Buxetska smetka ?",
      "Molam vnesete buxetska smetka (cifri i \"-\") !!!", "Toa e proviot zapis vo Sifrarnikot", false,
      "frmVirmanBudzet1", "Pregled na Budzetski Smetki", "buxetska smetka", "  opis",
      "Vnesi pocetni bukvi od opisot na buxetskata smetka: ", "Vnesi pocetni bukvi od opisot na buxetskata smetka:",
      "Pregled na buxetski smetki", "j:\\Virmani\\crVirmanBudzet.rpt", true};
  switch (kind) {
    case CodeKind::Sifri: return sifri;
    case CodeKind::Smetki: return smetki;
    case CodeKind::Prihod: return prihod;
    case CodeKind::Budzet: return budzet;
  }
  return sifri;
}

QString codeField(const char* table, const char* column) { return QString("{%1.%2}").arg(table, column); }

}  // namespace

EntryDef codeEntry(CodeKind kind) {
  const CodeListTexts& t = codeTextsOf(kind);
  EntryDef s;
  s.window = t.entryWindow;
  s.caption = t.entryCaption;
  s.widthTw = 6990;
  s.heightTw = 5250;
  s.table = t.table;
  s.orderBy = t.keyOrdered ? t.key : "";
  s.keyKind = t.numberKey ? KeyKind::Number : KeyKind::Text;
  if (t.numberKey) {
    s.keyMin = 0;
    s.keyMax = 999;
    // A search starts only for a number above 0 and below 999.
    s.searchRange = std::pair<qint64, qint64>{0, 999};
  }
  s.fields = {
      {.column = t.key, .box = "txtKluc", .label = t.keyLabel, .labelName = "lblMesto", .maxLength = t.keyLength,
       .allowed = t.keySet, .upperCase = true, .next = "txtNaziv", .rightAlign = t.numberKey},
      {.column = t.name, .box = "txtNaziv", .label = "Opis:", .labelName = "lblRegion", .maxLength = 50,
       .next = "cmdSnimi"},
  };
  s.nameColumn = t.name;
  s.requiredColumn = t.keyRequired ? t.key : t.name;
  s.listWindow = t.listWindow;
  s.texts.searchPrompt = t.searchPrompt;
  s.texts.searchTitle = t.searchTitle;
  s.texts.notFound = t.notFound;
  s.texts.deleteQuestion = t.deleteQuestion;
  s.texts.duplicate = t.duplicate;
  s.texts.duplicateTitle = t.duplicateTitle;
  s.texts.badKey = t.badKey;
  s.texts.firstRecord = t.firstRecord;
  Variant& v = s.variant;
  v.ends = AtTheEnds::StepPastThenMessage;
  v.whenEmptied = WhenEmptied::KeepBoxes;
  v.afterFailedSave = AfterFailedSave::KeepTyped;
  v.searchMiss = SearchMiss::StayPastEnd;
  v.searchInEntryState = true;
  v.rereadAfterSave = true;
  v.keyWrittenOnUpdate = true;
  v.deleteShowsFirstRow = true;
  // An empty key becomes "0" or a blank when the description is entered, in
  // both states.
  v.emptyKey = t.numberKey ? EmptyKey::SetZero : EmptyKey::SetBlank;
  v.emptyKeyInBrowse = true;
  // The key is unique: a key that is taken is refused at the save too.
  v.duplicateRefusedAtSave = true;
  s.rights = Rights::of(kRightsField, "Virmanite");
  // The payment-order window's code ends with the exit.
  s.onExit = [](const ExitContext&) { firma().caller(Caller::Virman) = 0; };
  return s;
}

ListDef codeList(CodeKind kind) {
  const CodeListTexts& t = codeTextsOf(kind);
  ListDef s;
  s.window = t.listWindow;
  s.caption = t.listCaption;
  s.widthTw = 6180;
  s.heightTw = 5695;
  s.table = t.table;
  s.keyColumn = t.key;
  s.columns = {{t.keyHeading, t.key, t.numberKey ? 900 : 1800}, {t.nameHeading, t.name, 3600}};
  s.orders = {
      {.option = "optSifra", .caption = "po {ifra", .column = t.key, .sortField = "+" + codeField(t.table, t.key),
       .formulaField = codeField(t.table, t.name), .lettersPrompt = t.promptByKey},
      {.option = "optIme", .caption = "po ime", .column = t.name, .sortField = "+" + codeField(t.table, t.name),
       .formulaField = codeField(t.table, t.name), .lettersPrompt = t.promptByName},
  };
  s.filterFrameCaption = "";
  s.filters = {
      {.option = "optSite", .caption = "site {ifri", .kind = FilterKind::All},
      {.option = "optPocBuk", .caption = "po po~etna bukva ", .kind = FilterKind::StartsWith, .column = t.name,
       .formulaField = codeField(t.table, t.name)},
  };
  s.openingStoredOrder = t.opensInStoredOrder;
  s.inputTitle = t.promptTitle;
  s.show = {"cmdPrikazi", "Prika`i"};
  s.templatePath = t.templatePath;
  // The pattern follows "like" without a blank; no letters, no formula.
  s.variant.likeBlank = false;
  s.variant.emptyLetters = EmptyLetters::NoFormula;
  s.answers = codeAnswers(kind);
  return s;
}

AnswerTable codeAnswers(CodeKind kind) {
  AnswerTable t;
  switch (kind) {
    case CodeKind::Sifri: t.entries = sifraAnswers(); break;
    case CodeKind::Smetki: t.entries = smetkaAnswers(); break;
    case CodeKind::Prihod: t.entries = prihodAnswers(); break;
    case CodeKind::Budzet: t.entries = budzetAnswers(); break;
  }
  return t;
}

}  // namespace dx::payments
