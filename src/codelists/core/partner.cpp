// The business partners: the entry window's description and its checks,
// the list window with its four reports, and the picker's answers.
#include <QSqlError>
#include <QSqlQuery>

#include "codelists/core/partners.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/db_error.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/session.h"

namespace dx::codelists {

using namespace codelist;
namespace box = partner_box;

// ------------------------------------------------------------------ entry

EntryDef partnerEntry() {
  EntryDef s;
  s.window = "frmDelPar";
  s.caption = "Delovni partneri";
  s.widthTw = 8610;
  s.heightTw = 7110;
  s.table = "dDobkup";
  s.orderBy = "dobKluc";
  s.numberKeys(kPartnerKeyMin, kPartnerKeyMax, 99999);
  auto whole = [](const char* c, const char* b, const char* label, int len, const char* allowed, const char* next,
                  const char* cleared, const char* bad) {
    return Field{.column = c, .box = b, .label = label, .maxLength = len, .allowed = allowed,
                 .upperCase = allowed != nullptr, .next = next, .cleared = cleared,
                 .badNumber = bad};
  };
  auto text = [](const char* c, const char* b, const char* label, int len, const char* allowed, const char* next) {
    return Field{.column = c, .box = b, .label = label, .maxLength = len, .allowed = allowed,
                 .upperCase = allowed != nullptr, .next = next};
  };
  s.fields = {
      text(box::kKluc, "txtKluc", "[ifra:", 6, kSetDigitsFromZero, "txtKontiraj"),
      whole(box::kKontiraj, "txtKontiraj", "Kontiraj na {ifra:", 0, kSetDigitsFromZero, "txtIme1", "0",
            "Sifrata za kontiranje mora da bide cel broj !!!"),
      text(box::kIme1, "txtIme1", "Naziv:", 30, nullptr, "txtIme2"),
      text(box::kIme2, "txtIme2", "", 30, nullptr, "txtAdresa"),
      text(box::kAdresa, "txtAdresa", "Adresa   Ulica", 30, nullptr, "txtMesto"),
      text(box::kMesto, "txtMesto", "Mesto:", 20, nullptr, "txtPtt"),
      text(box::kPtt, "txtPtt", "Ptt broj:", 5, nullptr, "txtBanka"),
      whole(box::kBanka, "txtBanka", "Banka :", 5, kSetDigitsFromZero, "txtZiro", "0",
            "Sifrata na bankata mora da bide cel broj !!!"),
      Field{.column = box::kBanIme, .box = "txtBanIme", .maxLength = 30, .display = true},
      text(box::kZiro, "txtZiro", "@iro smetka:", 30, kSetGiroAccount, "txtDanBroj"),
      text(box::kDanBroj, "txtDanBroj", "Dano~en broj:", 15, kSetTaxNumber, "txtLice"),
      text(box::kLice, "txtLice", "Kontakt lice:", 30, nullptr, "txtTel"),
      text(box::kTelefon, "txtTel", "Telefon", 30, nullptr, "txtFaks"),
      text(box::kFaks, "txtFaks", "Telefaks", 30, nullptr, "txtMob"),
      text(box::kMobilen, "txtMob", "Mobilen:", 30, nullptr, "txtEmail"),
      text(box::kEmail, "txtEmail", "E-mail:", 30, nullptr, "txtCenovnik"),
      whole(box::kCena, "txtCenovnik", "FIRMA VID:", 1, kSetPriceListNumber, "txtRabat", "1",
            "Vidot na firmata mora da bide 1 ili 2 !!!"),
      Field{.column = box::kRabat, .box = "txtRabat", .label = "- generalen", .maxLength = 5, .next = "txtRabat1",
            .cleared = "0",
            .badNumber = "Generalniot rabat mora da bide broj (so tocka za decimali) !!!"},
      Field{.column = box::kRabat1, .box = "txtRabat1", .label = "- dopolnitelen", .allowed = kSetDecimalTwoPoints,
            .upperCase = true, .next = "txtOdlozeno", .cleared = "0",
            .badNumber = "Dopolnitelniot rabat mora da bide broj (so tocka za decimali) !!!"},
      whole(box::kOdlozeno, "txtOdlozeno", "Odlo`eno pla}awe denovi :", 2, nullptr, "txtPatnik", "0",
            "Odlozenoto plakanje mora da bide cel broj na denovi !!!"),
      whole(box::kPatnik, "txtPatnik", "patnik/komercijalist:", 5, nullptr, "cmdPisi", "0",
            "Sifrata na patnikot/komercijalistot mora da bide cel broj !!!"),
  };
  s.nameColumn = box::kIme1;
  s.requiredColumn = box::kKluc;
  s.listWindow = "frmDelPar1";
  // The bank's name beside its code, for every partner shown; leaving the
  // bank box checks the code (bankLeft).
  s.lookups = {{.column = box::kBanka, .table = "dBanka", .keyColumn = "banKluc", .nameColumn = "banIme",
                .nameInto = box::kBanIme, .wholeKey = true, .nameOnly = true}};

  s.buttons = EntryButtons::pisiStyle();

  s.texts.searchPrompt = "Vnesi ja sifrata na delovniot partner sto go baras:";
  s.texts.searchTitle = "Delovni partneri";
  s.texts.emptyList = "Sifrarnikot na delovni partneri e PRAZEN";
  s.texts.notFound = "Takva sifra na deloven partner ne e vnesena !!!";
  s.texts.deleteQuestion = "Dali sakate da go izbrisete prikazaniot deloven partner ?";
  s.texts.duplicate = "Taa SIFRA e veke VNESENA !!!";
  s.texts.duplicateTitle = "DUPLA SIFRA NA DELOVEN PARTNER !!!";
  s.texts.badKey = "Sifrata na delovniot partner mora da bide cel broj od 1 do 99998 !!!";

  s.variant = Variant::mestoStyle();
  s.variant.enterInBox = EnterInBox::NextBox;  // no default button: Enter reaches the boxes
  s.variant.proposeKey = true;
  s.variant.openingProposalBelow = 9800;
  s.variant.refusedSaveEndsEntry = true;
  s.variant.failedSaveDropsHandBack = true;
  s.variant.exitClosesList = false;

  s.rights.field = "dozCenovnik";
  s.rights.insert = 2;
  s.rights.update = 2;
  s.rights.remove = 4;
  s.rights.insertRefused = s.rights.updateRefused = "Nemate dozvola za vnes, promena i brisenje !!!";
  s.rights.removeRefused = "Nemate dozvola za brisenje del.partneri !!!";
  s.onExit = &PartnerForm::handBack;
  return s;
}

std::vector<PickAnswer> partnerHandBack() {
  auto row = [](Caller c, std::uint8_t v, const char* window, std::vector<PickWrite> writes, const char* focus) {
    // The codes are set before the partner is written.
    return PickAnswer{.caller = c, .value = v, .window = window, .writes = std::move(writes), .focus = focus,
                      .resetAt = ResetAt::BeforeWrites};
  };
  const PickWrite key = into("txtPartner", "dobKluc");
  std::vector<PickAnswer> rows = {
      row(Caller::Nalog, 10, "frmKniga", {key, into("lblPartner", "dobIme1")}, "txtPatnik"),
      row(Caller::Nalog, 11, "frmNalog", {key, into("txtImePartner", "dobIme1")}, "txtDokument"),
      row(Caller::FakturaMag, 1, "frmFakturaMag", {key}, "txtPatnik"),
      row(Caller::PriemMag, 1, "frmPriemMag", {key}, "txtOrgDokum"),
      row(Caller::Priem, 1, "frmPriemMat", {key}, "txtOrgDokum"),
      row(Caller::Faktura, 10, "frmUslugi", {key}, "txtDatum"),
  };
  // The journal keeps its code and learns that a partner was given to it.
  rows[1].codeAfter = std::nullopt;
  rows[1].markers = {{Caller::Kartica, 9}};
  return rows;
}

// ------------------------------------------------------------------ list

AnswerTable partnerAnswers() {
  auto kn = [](Caller c, std::uint8_t v, const char* window, const char* keyBox, const char* nameBox,
               const char* focus = "", ResetAt reset = ResetAt::AfterWrites) {
    return PickAnswer{.caller = c, .value = v, .window = window,
                      .writes = {into(keyBox, "dobKluc"), into(nameBox, "dobIme1")}, .focus = focus,
                      .resetAt = reset};
  };
  // The payment-order window keeps its code as its own state.
  auto virman = [](std::uint8_t v, std::vector<PickWrite> writes, const char* focus) {
    return PickAnswer{.caller = Caller::Virman, .value = v, .window = "frmVirman", .writes = std::move(writes),
                      .codeAfter = std::nullopt, .focus = focus};
  };
  AnswerTable t;
  auto& e = t.entries;
  e.push_back({.caller = Caller::Sifrarnik, .value = 1, .window = "frmDelPar", .writes = {into("txtKluc", "dobKluc")}});
  e.push_back(virman(10,
                     {into("txtPP10Uplatuvac", "dobKluc"), into("lblPP10Nalogodavac1", "dobIme1"),
                      into("lblPP10Nalogodavac2", "dobAdresa"), into("txtPP10Banka1", "dobBanka")},
                     "txtPP10Povik1"));
  e.push_back(virman(11,
                     {into("txtPP10Primac", "dobKluc"), into("lblPP10Primac1", "dobIme1"),
                      into("lblPP10Primac2", "dobAdresa"), into("txtPP10Banka2", "dobBanka"),
                      into("lblPP10Smetka2", "dobZiro")},
                     "txtPP10Iznos"));
  e.push_back(virman(30,
                     {into("txtPP30Nalogodavac", "dobKluc"), into("lblPP30Nalogodavac1", "dobIme1"),
                      into("lblPP30Nalogodavac2", "dobAdresa"), into("lblPP30Smetka1", "dobZiro"),
                      into("txtPP30Banka1", "dobBanka")},
                     "txtPP30Cel1"));
  e.push_back(virman(31,
                     {into("txtPP30Primac", "dobKluc"), into("lblPP30Primac1", "dobIme1"),
                      into("lblPP30Primac2", "dobAdresa"), into("lblPP30Smetka2", "dobZiro"),
                      into("txtPP30Banka2", "dobBanka")},
                     "txtPP30Iznos"));
  e.push_back(virman(40,
                     {into("txtPP40Nalogodavac", "dobKluc"), into("lblPP40Nalog1", "dobIme1"),
                      into("lblPP40Nalog2", "dobAdresa"), into("lblPP40Smetka1", "dobZiro")},
                     "txtPP40Povik1"));
  // The "PP40" form has no recipient account label: the account goes into
  // the identity-card label.
  e.push_back(virman(41,
                     {into("txtPP40Primac", "dobKluc"), into("lblPP40Primac1", "dobIme1"),
                      into("lblPP40Primac2", "dobAdresa"), into("lblPP40LicnaKarta", "dobZiro")},
                     "txtPP40Iznos"));
  e.push_back(virman(50,
                     {into("txtPP50Nalogodavac", "dobKluc"), into("lblPP50Nalog1", "dobIme1"),
                      into("lblPP50Nalog2", "dobAdresa"), into("txtPP50Banka1", "dobBanka"),
                      into("lblPP50DanBroj", "dobDanBroj")},
                     "txtPP50Povik1"));
  e.push_back(virman(51,
                     {into("txtPP50Primac", "dobKluc"), into("lblPP50Primac1", "dobIme1"),
                      into("lblPP50Primac2", "dobAdresa"), into("lblPP50Smetka2", "dobZiro")},
                     "txtPP50Iznos"));
  e.push_back({.caller = Caller::IOS, .value = 1, .window = "frmIOS", .writes = {into("txtSifDob", "dobKluc")},
               .focus = "txtSifDob"});
  e.push_back(kn(Caller::Nalog, 10, "frmKniga", "txtPartner", "lblPartner", "txtPatnik"));
  {
    PickAnswer nalog = kn(Caller::Nalog, 11, "frmNalog", "txtPartner", "txtImePartner", "txtDokument");
    nalog.codeAfter = std::nullopt;  // the journal clears it itself
    nalog.markers = {{Caller::Kartica, 9}};
    e.push_back(nalog);
  }
  e.push_back(kn(Caller::Nalog, 20, "frmKnigaQelvan", "txtPartner", "lblPartner", "txtPatnik"));
  for (auto [v, w] : {std::pair<std::uint8_t, const char*>{1, "frmLagerLista"}, {2, "frmLagerKons"},
                      {100, "frmLagerMag"}, {103, "frmKartMETGmag"}, {104, "frmKartProdazba"}})
    e.push_back(kn(Caller::Izvestaj, v, w, "txtSifDob", "lblImeDob"));
  for (auto [v, w] : {std::pair<std::uint8_t, const char*>{8, "frmMatKarticaProd"}, {9, "frmUgoKartica"},
                      {10, "frmMatKarticaKons"}, {11, "frmMatKartica"}, {12, "frmMatMETG"}, {105, "frmKartProdMat"}})
    e.push_back(kn(Caller::Izvestaj, v, w, "txtSifDob", "lblImeDob", "txtViddok"));
  e.push_back(kn(Caller::Izvestaj, 77, "frmProdPoGrupa", "txtSifDob", "lblImeDob", "cmdPregled", ResetAt::BeforeWrites));
  e.push_back(kn(Caller::Izvestaj, 85, "frmProdPoArtikli", "txtSifDob", "lblImeDob", "cmdPregled", ResetAt::AfterFocus));
  e.push_back(kn(Caller::Izvestaj, 96, "frmProdKupuvac", "txtKupuvac", "lblKupuvac", "cmdPregled"));
  e.push_back(kn(Caller::Izvestaj, 97, "frmProdLanci", "txtKupuvac", "lblKupuvac", "cmdPregled"));
  e.push_back(kn(Caller::Izvestaj, 98, "frmProdLanciZbirno", "txtKupuvac", "lblKupuvac", "cmdPregled"));
  e.push_back(kn(Caller::Izvestaj, 99, "frmProdProfCentar", "txtKupuvac", "lblKupuvac", "cmdPregled",
                 ResetAt::BeforeWrites));
  e.push_back(kn(Caller::Izvestaj, 101, "frmProdArtikal", "txtKupuvac", "lblKupuvac", "cmdPregled"));
  e.push_back(kn(Caller::Izvestaj, 110, "frmCenaCinenje", "txtSifDob", "lblImeDob"));
  {
    // Shared with the warehouse stock card: answered only when it asked.
    PickAnswer kartica = kn(Caller::Izvestaj, 13, "frmCenaCinenjeKartica", "txtSifDob", "lblImeDob", "cmdPregled");
    kartica.askerOnly = true;
    e.push_back(kartica);
    PickAnswer magKartica = kn(Caller::Izvestaj, 13, "frmMagKartica", "txtSifDob", "lblImeDob");
    magKartica.askerOnly = true;
    e.push_back(magKartica);
  }
  e.push_back(kn(Caller::Trosoci, 1, "frmZavisniTrosoci", "txtSifdob", "lblImePartner", "txtBrojDok"));
  e.push_back(kn(Caller::Trosoci, 2, "frmUgoZavisniTrosoci", "txtSifdob", "lblImePartner", "txtBrojDok"));
  e.push_back(kn(Caller::Kartica, 1, "frmFinKartica", "txtSifDob", "lblImeDob"));
  e.push_back(kn(Caller::FakturaMag, 1, "frmFakturaMag", "txtPartner", "txtImePartner", "txtDatum"));
  {
    PickAnswer fakt = kn(Caller::Faktura, 1, "frmFaktMat", "txtPartner", "txtImePartner", "txtZabeleska");
    fakt.writes.push_back(into("txtKontPartner", "dobRabat2"));
    e.push_back(fakt);
  }
  e.push_back(kn(Caller::Faktura, 2, "frmUgoProdazba", "txtPartner", "txtImePartner", "txtZabeleska"));
  e.push_back(kn(Caller::Faktura, 10, "frmUslugi", "txtPartner", "txtImePartner", "txtDatum"));
  e.push_back(kn(Caller::FaktPreglMat, 1, "frmFaktPreglMat", "txtSifDobavuvac", "txtImeDobavuvac"));
  e.push_back(kn(Caller::FaktPreglMat, 11, "frmUslugiPregl", "txtSifDobavuvac", "txtImeDobavuvac"));
  e.push_back(kn(Caller::FaktPregled, 1, "frmFaktPregled", "txtSifDobavuvac", "txtImeDobavuvac"));
  e.push_back(kn(Caller::PriemMag, 1, "frmPriemMag", "txtPartner", "txtImePartner", "txtOrgDokum"));
  e.push_back(kn(Caller::Priem, 1, "frmPriemMat", "txtPartner", "txtImePartner", "txtOrgDokum"));
  e.push_back(kn(Caller::Priem, 2, "frmUgoPriem", "txtPartner", "txtImePartner", "txtOrgDokum"));
  e.push_back(kn(Caller::PriemPreglMat, 1, "frmPriemPreglMat", "txtSifDobavuvac", "txtImeDobavuvac"));
  e.push_back(kn(Caller::PriemPreglMat, 1, "frmUgoPriemPregl", "txtSifDobavuvac", "txtImeDobavuvac"));
  e.push_back(kn(Caller::PriemPreglMat, 101, "frmPromeni", "txtSifDob", "lblImeDob"));
  e.push_back(kn(Caller::PriemPreglMat, 102, "frmKopiraj", "txtSifDob", "lblImeDob", "txtDatDok"));
  e.push_back(kn(Caller::PriemPreglMat, 105, "frmKopirajMag", "txtSifDob", "lblImeDob", "txtPatnik"));
  e.push_back(kn(Caller::Opsto, 101, "frmKasaPrimi", "txtUplatil", "txtOpis", "txtDatum"));
  e.push_back(kn(Caller::Opsto, 102, "frmKasaIsplati", "txtUplatil", "txtOpis", "txtDelEdinica"));
  e.push_back(kn(Caller::Opsto, 103, "frmKPIpregled", "txtSifDobavuvac", "txtImeDobavuvac", "txtDatPoc"));
  e.push_back(kn(Caller::Promeni, 55, "frmPromeni", "txtSifDob", "lblImeDob", "txtDatDok"));
  e.push_back(kn(Caller::Promeni, 56, "frmPromeniMag", "txtSifDob", "lblImeDob", "txtDatDok"));
  e.push_back(kn(Caller::OsnSr, 2, "frmOsnSr", "txtSifDob", "lblImeDob", "txtGarancija"));
  e.push_back(kn(Caller::OsnSr, 3, "frmOsnSr", "txtSifProizv", "lblImeProizv", "txtFabrickiBroj"));
  e.push_back(kn(Caller::OsnSr, 4, "frmOsnSr", "txtSifOsigur", "lblImeOsigur", "txtSifOsigur"));
  e.push_back(kn(Caller::PriemProd, 1, "frmPriemProd", "txtPartner", "txtImePartner"));
  e.push_back(kn(Caller::PriemProdPregl, 1, "frmPriemProdPregl", "txtSifDobavuvac", "txtImeDobavuvac"));
  e.push_back(kn(Caller::Opsto, 150, "frmCenKupuvac", "txtKupuvac", "lblKupuvac"));
  e.push_back(kn(Caller::Opsto, 151, "frmCenKupuvac1", "txtKupuvac", "lblKupuvac"));
  // The receipt review and the outlets' purchase review ask with the same
  // code: each is answered only when it asked.
  for (PickAnswer& a : e)
    if (a.caller == Caller::PriemPreglMat && a.value == 1) a.askerOnly = true;
  return t;
}

ListDef partnerList() {
  ListDef s;
  s.window = "frmDelPar1";
  s.caption = "Pregled na delovni partneri";
  s.widthTw = 9345;
  s.heightTw = 7600;
  s.table = "dDobkup";
  s.keyColumn = "dobKluc";
  s.columns = {{"{ifra", "dobKluc", 780},        {"ime", "dobIme1", 3300},       {"ime 2", "dobIme2", 2355},
               {"mesto", "dobMesto", 1515},      {"na patnik", "dobPatnik", 1065}, {"kontira", "dobRabat2", 900},
               {"vo banka", "dobBanka", 1515},   {"lice kontakt", "dobLice", 1515}, {"telefon", "dobTelefon", 1515},
               {"faks", "dobFaks", 1515},        {"mobilen", "dobMobilen", 1515}, {"E-mail", "dobEmail", 1515}};
  s.orderFrame = "Frame1";
  s.orderFrameCaption = "Podredeni po";
  // Each order's prompt is the one of the "contains" filter under it.
  s.orders = {
      {.option = "optSifra", .caption = "{ifra", .column = "dobKluc", .sortField = "+{Ddobkup.dobkluc}",
       .lettersPrompt = "Vnesi bukvi sodrzani vo imeto delovniot partner:"},
      {.option = "optIme", .caption = "ime", .column = "dobIme1", .sortField = "+{Ddobkup.dobime1}",
       .lettersPrompt = "Vnesi bukvi sodrzani vo imeto delovniot partner:"},
      {.option = "optMesto", .caption = "mesto / grad", .column = "dobMesto", .sortField = "+{Ddobkup.dobmesto}",
       .lettersPrompt = "Vnesi bukvi sodrzani vo imeto na delovniot partner:"},
  };
  s.filterFrame = "Frame2";
  s.filterFrameCaption = "";
  s.filters = {
      {.option = "optSite", .caption = "site", .kind = FilterKind::All},
      {.option = "optPocBuk", .caption = "so po~etna bukva od ime", .kind = FilterKind::StartsWith,
       .column = "dobIme1", .formulaField = "{Ddobkup.dobime1}",
       .prompt = "Vnesi pocetni bukvi od imeto na delovniot partner:", .likeBlank = false,
       .emptyLetters = EmptyLetters::MatchAll},
      {.option = "optBanka", .caption = "so banka deponent", .kind = FilterKind::Number, .column = "dobBanka",
       .formulaField = "{Ddobkup.dobbanka}", .prompt = "Vnesi Sifra na bankata na delovniot partner:",
       .numberAbove = 0, .numberBelow = 99999, .badNumber = "Sifrata na bankata mora da bide cel broj !!!"},
      {.option = "optPatnik", .caption = "sodr`i zbor", .kind = FilterKind::Contains, .column = "dobIme1",
       .formulaField = "{Ddobkup.dobIme1}", .likeBlank = true, .emptyLetters = EmptyLetters::NoFormula},
  };
  s.initialOrder = 1;   // "ime"
  s.initialFilter = 3;  // "sodr`i zbor"
  s.askOnOpening = true;
  s.inputTitle = "Pregled na delovni partneri";
  s.show = {"cmdPrikazi", "Prika`i"};
  const std::array<ReportData, 3> plain{ReportData::Company, ReportData::Parameters, ReportData::None};
  s.reports = {
      {{"cmdAdresar", "Adresar"}, "j:\\sifrarnici\\cradresar.rpt", plain, false},
      {{"cmdTelIm", "Imenik"}, "j:\\sifrarnici\\crimenik.rpt", plain, false},
      {{"cmdVirmani", "Virmani"},
       "j:\\sifrarnici\\crzavirmani.rpt",
       {ReportData::Company, ReportData::Company, ReportData::Parameters},
       false},
      {{"cmdKomerc", "Komerc."}, "j:\\sifrarnici\\crkomercija.rpt", plain, false},
  };
  s.variant = Variant::mestoStyle();
  s.answers = partnerAnswers();
  return s;
}

// ------------------------------------------------------------------ checks

namespace partner_detail {

constexpr const char* kKindChoice = "1-Profitna (Firma)    2-Ne Profitna (Zdruzenie na Gragani)";

// A box's text read as a number the way the old boxes were: a leading whole
// number, else 0.
qint64 leadingNumber(const QString& text) {
  const QString t = text.trimmed();
  int end = 0;
  if (end < t.size() && (t[end] == '-' || t[end] == '+')) ++end;
  while (end < t.size() && t[end].isDigit()) ++end;
  bool ok = false;
  const qint64 n = t.left(end).toLongLong(&ok);
  return ok ? n : 0;
}

std::optional<qint64> partnerKey(const QString& text) {
  bool ok = false;
  const qint64 n = text.trimmed().toLongLong(&ok, 10);
  if (!ok || n < kPartnerKeyMin || n > kPartnerKeyMax) return std::nullopt;
  return n;
}

}  // namespace partner_detail

using namespace partner_detail;

PartnerForm::PartnerForm(PartnerView& view) : view_(view), def_(partnerEntry()), entry_(def_, view) {
  def_.validate = [this](EntryView&) { return ValidateRecord() == 0; };
}

QString PartnerForm::box(const char* column) const { return view_.boxValue(column).toString(); }
void PartnerForm::setBox(const char* column, const QString& value) { view_.setBoxValue(column, value); }
void PartnerForm::focus(const char* column) {
  if (const Field* f = def_.field(column)) view_.focusControl(f->box);
}

std::optional<qint64> PartnerForm::partnerWith(const char* column, const QVariant& value) const {
  // A text as texts compare: without regard to case (the 7-bit layout's
  // letters too) or to trailing blanks.
  auto [where, values] = value.typeId() == QMetaType::QString
                             ? Dialect::of(bazaFirma()).textKeyEquals(quoteIdent(column), value.toString())
                             : std::pair<QString, QVariantList>{quoteIdent(column) + " = ?", {value}};
  QSqlQuery q = exec(bazaFirma(), QString("SELECT dobKluc FROM dDobkup WHERE %1 ORDER BY dobKluc").arg(where), values);
  if (!q.next()) return std::nullopt;
  return q.value(0).toLongLong();
}

void PartnerForm::boxEntered(const QString& column) {
  if (column.compare(box::kIme1, Qt::CaseInsensitive) == 0) {
    if (entryMode()) keyTest();
  } else if (column.compare(box::kPtt, Qt::CaseInsensitive) == 0) {
    // The place picked last fills an empty place box.
    if (entryMode() && box(box::kMesto).isEmpty()) {
      setBox(box::kMesto, firma().IzbranoMesto);
      view_.redraw();
    }
  } else if (column.compare(box::kBanka, Qt::CaseInsensitive) == 0) {
    if (entryMode()) setBox(box::kBanka, QString());
  } else if (column.compare(box::kDanBroj, Qt::CaseInsensitive) == 0) {
    // No tax number before a bank.
    if (!entryMode()) return;
    if (box(box::kBanka).isEmpty()) setBox(box::kBanka, "0");
    if (leadingNumber(box(box::kBanka)) == 0) focus(box::kBanka);
  } else if (column.compare(box::kRabat, Qt::CaseInsensitive) == 0) {
    const QString kind = box(box::kCena);
    if (kind != "1" && kind != "2") {
      msgBox("Molam odberete 1 ili 2", MsgIcon::Information);
      focus(box::kCena);
      return;
    }
    // A new partner without deferral days gets none; a stored partner's
    // days are kept.
    if (entryMode() && box(box::kOdlozeno).isEmpty()) setBox(box::kOdlozeno, "0");
  }
}

void PartnerForm::boxLeft(const QString& column) {
  if (column.compare(box::kKluc, Qt::CaseInsensitive) == 0) {
    if (entryMode()) setBox(box::kKontiraj, box(box::kKluc));
  } else if (column.compare(box::kIme1, Qt::CaseInsensitive) == 0) {
    nameLeft();
  } else if (column.compare(box::kMesto, Qt::CaseInsensitive) == 0) {
    placeLeft();
  } else if (column.compare(box::kBanka, Qt::CaseInsensitive) == 0) {
    bankLeft();
  } else if (column.compare(box::kZiro, Qt::CaseInsensitive) == 0) {
    if (!entryMode() || box(box::kZiro).isEmpty()) return;
    if (const std::optional<qint64> k = partnerWith(box::kZiro, box(box::kZiro))) {
      msgBox("Taa ZIRO SMETKA e veke VNESENA: " + QString::number(*k), MsgIcon::Question, "DUPLA ZIRO SMETKA !!!");
      focus(box::kBanka);
    }
  } else if (column.compare(box::kDanBroj, Qt::CaseInsensitive) == 0) {
    if (!entryMode() || box(box::kDanBroj).isEmpty()) return;
    if (const std::optional<qint64> k = partnerWith(box::kDanBroj, box(box::kDanBroj))) {
      msgBox("Toj DANOCEN BROJ e veke VNESEN: " + QString::number(*k), MsgIcon::Question, "DUPLI DANOCEN BROJ !!!");
      focus(box::kZiro);
    }
  } else if (column.compare(box::kCena, Qt::CaseInsensitive) == 0) {
    const qint64 kind = leadingNumber(box(box::kCena));
    if (kind != 1 && kind != 2) {
      msgBox(QString("Molam vnesete:   ") + kKindChoice, MsgIcon::Information);
      focus(box::kEmail);
    }
  }
}

void PartnerForm::keyTest() {
  const QString typed = box(box::kKluc);
  if (typed.trimmed().isEmpty()) {
    setBox(box::kIme1, QString());  // no key, none taken
    return;
  }
  const std::optional<qint64> key = partnerKey(typed);
  if (!key) {
    msgBox(def_.texts.badKey, MsgIcon::Information);
    focus(box::kKluc);
    return;
  }
  if (partnerWith(box::kKluc, *key)) {
    msgBox(def_.texts.duplicate, MsgIcon::Question, def_.texts.duplicateTitle);
    focus(box::kKluc);
    return;
  }
  setBox(box::kIme1, QString());
}

void PartnerForm::nameLeft() {
  const QString name = box(box::kIme1);
  if (entryMode()) {
    if (!name.isEmpty()) {
      if (const std::optional<qint64> k = partnerWith(box::kIme1, name)) {
        msgBox("Toa IME na delovniot partner e veke VNESENO: " + QString::number(*k), MsgIcon::Question,
               "DUPLO IME NA DELOVEN PARTNER !!!");
        focus(box::kIme1);
        return;
      }
    }
    setBox(box::kIme2, QString());
  }
  if (browsing() && name.isEmpty()) {
    msgBox("Molam vnesete IME na delovniot partner", MsgIcon::Question, "VNESETE IME NA DELOVNIOT PARTNER !!!");
    setBox(box::kIme2, QString());
    focus(box::kIme1);
  }
}

void PartnerForm::placeLeft() {
  const QString place = box(box::kMesto);
  if (!place.isEmpty()) {
    // The place as names compare: "Ko~ani" typed is the list's KO^ANI.
    const auto [same, sameValues] = Dialect::of(bazaFirma()).textKeyEquals("mesNaziv", place);
    QSqlQuery q = exec(bazaFirma(), "SELECT mesNaziv FROM dMesta WHERE " + same, sameValues);
    // A read that fails keeps the place: the failure is told, no list opens.
    if (q.lastError().isValid()) return PrikaziGreskiBaza(kTitleGreskaCitanje, kLabelGreskaBroj, q.lastError());
    if (q.next()) return;
  }
  // A place the list lacks is never kept: the picker offers the list.
  setBox(box::kMesto, QString());
  view_.requestPick(Caller::Sifrarnik, 1, "frmMesto1");
}

void PartnerForm::bankLeft() {
  if (box(box::kBanka).isEmpty()) setBox(box::kBanka, "0");
  const QString typed = box(box::kBanka).trimmed();
  bool ok = false;
  const qint64 key = typed.toLongLong(&ok, 10);
  if (ok) {
    QSqlQuery q = exec(bazaFirma(), "SELECT banIme FROM dBanka WHERE banKluc = ?", {key});
    if (q.lastError().isValid()) return PrikaziGreskiBaza(kTitleGreskaCitanje, kLabelGreskaBroj, q.lastError());
    if (q.next()) {
      setBox(box::kBanIme, q.value(0).toString());
      view_.redraw();
      return;
    }
  }
  // No such bank (0 included): both boxes emptied and the picker offered.
  setBox(box::kBanka, QString());
  setBox(box::kBanIme, QString());
  view_.requestPick(Caller::Sifrarnik, 1, "frmBanka1");
  view_.redraw();
}

int PartnerForm::ValidateRecord() {
  int result = 0;
  const char* focusTo = nullptr;
  auto fail = [&](int number, const char* text, MsgIcon icon, const char* title, const char* focusColumn) {
    msgBox(text, icon, title);
    result = number;
    focusTo = focusColumn;
  };
  auto empty = [this](const char* column) { return box(column).isEmpty(); };
  if (empty(box::kKluc))
    fail(1, "Molam vnesete SIFRA na delovniot partner", MsgIcon::Question, "NEPRAVILNA SIFRA !!!", box::kKluc);
  if (empty(box::kIme1))
    fail(2, "Molam vnesete IME na delovniot partner", MsgIcon::Question, "NEPRAVILNO IME !!!", nullptr);
  if (empty(box::kMesto))
    fail(3, "Molam vnesete MESTO na delovniot partner", MsgIcon::Question, "NEPRAVILNO MESTO !!!", box::kMesto);
  if (empty(box::kZiro))
    fail(4, "Molam vnesete ZIRO SMETKA na delovniot partner", MsgIcon::Question, "NEPRAVILNA ZIRO SMETKA !!!",
         box::kZiro);
  if (empty(box::kDanBroj))
    fail(5, "Molam vnesete DANOCEN BROJ na delovniot partner", MsgIcon::Question, "NEPRAVILEN DANOCEN BROJ !!!",
         box::kDanBroj);
  if (empty(box::kCena))
    fail(7, "Molam vnesete CENOVNIK na delovniot partner", MsgIcon::Question, "NEPRAVILEN CENOVNIK !!!", box::kCena);
  if (empty(box::kRabat1)) setBox(box::kRabat1, "0");
  if (empty(box::kKontiraj)) setBox(box::kKontiraj, box(box::kKluc));
  if (empty(box::kRabat))
    fail(8, "Molam vnesete generalen RABAT vo % za delovniot partner", MsgIcon::Question, "NEPRAVILEN RABAT !!!",
         box::kRabat);
  if (empty(box::kOdlozeno))
    fail(9, "Molam vnesete kolku dena ima ODLOZENO PLAKANjE za delovniot partner", MsgIcon::Question,
         "NEPRAVILNO ODLOZENO PLAKANjE !!!", box::kOdlozeno);
  const qint64 kind = leadingNumber(box(box::kCena));
  if (kind < 1 || kind > 2) {
    const QString text = QString("Molam vnesete vid Firma:   ") + kKindChoice;
    msgBox(text, MsgIcon::Information);
    result = 10;
    focusTo = box::kCena;
  }
  if (empty(box::kPatnik))
    fail(11, "Molam vnesete patnik/komercijalist", MsgIcon::Information, nullptr, box::kPatnik);

  // The first empty optional box takes three blanks; the boxes after it are
  // left as they are.
  for (const char* c : {box::kIme2, box::kAdresa, box::kPtt, box::kLice, box::kTelefon, box::kFaks, box::kMobilen,
                        box::kEmail}) {
    if (empty(c)) {
      setBox(c, "   ");
      break;
    }
  }
  if (result != 0 && focusTo) focus(focusTo);
  return result;
}

void PartnerForm::handBack(const ExitContext& visit) {
  // The partner saved last goes to the first waiting window that takes it;
  // every waiting window gets its codes and the focus.
  const PickRow* saved = visit.lastSaved.isEmpty() ? nullptr : &visit.lastSaved;
  for (const PickAnswer& row : partnerHandBack()) {
    AnswerTable one;
    one.entries = {row};
    if (visit.handBack(one, saved) && saved) saved = nullptr;
  }
}

}  // namespace dx::codelists
