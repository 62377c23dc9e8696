// Article groups and VAT tariffs: two code lists of one pattern.
#include "codelists/core/articles.h"
#include "common/core/codelist/answer_rows.h"
#include "common/core/key_sets.h"

namespace dx::codelists {

using namespace codelist;

EntryDef grupaEntry() {
  EntryDef s;
  s.window = "frmGrupa";
  s.caption = "Grupi na artikli";
  s.widthTw = 6990;
  s.heightTw = 5250;
  s.table = "dGrupa";
  s.numberKeys(0, 9999, 999);
  s.fields = {
      {.column = "gruKluc", .box = "txtKluc", .label = "Grupa:", .labelName = "lblKluc", .maxLength = 4,
       .allowed = kSetDigits, .upperCase = true, .next = "txtNaziv", .rightAlign = true},
      {.column = "gruOpis", .box = "txtNaziv", .label = "Opis:", .labelName = "lblNaziv", .maxLength = 30,
       .next = "cmdSnimi"},
  };
  s.nameColumn = "gruOpis";
  s.requiredColumn = "gruOpis";
  s.listWindow = "frmGrupa1";
  s.texts.searchPrompt = "Vnesi ja sifrata na grupata artikli sto ja baras:";
  s.texts.searchTitle = "Grupi na artikli";
  s.texts.emptyList = "Sifrarnikot na Grupi na artikli e PRAZEN";
  s.texts.notFound = "Takva sifra na grupa na artikli ne e vnesena !!!";
  s.texts.deleteQuestion = "Dali sakate da ja izbrisete prikazanata grupa artikli ?";
  s.texts.duplicate = "Taa GRUPA ARTIKLI e veke VNESENA !!!";
  s.texts.duplicateTitle = "DUPLA GRUPA ARTIKLI !!!";
  s.texts.emptyKey = "Molam vnesete sifra na grupata";
  s.variant = Variant::kplanStyle();
  s.variant.searchInEntryState = true;
  s.variant.searchMiss = SearchMiss::StayPastEnd;
  s.variant.emptyKey = EmptyKey::Refuse;
  s.variant.emptyKeyInBrowse = true;
  return s;
}

ListDef grupaList() {
  ListDef s;
  s.window = "frmGrupa1";
  s.caption = "Pregled na grupi na artikli";
  s.widthTw = 5955;
  s.heightTw = 5775;
  s.table = "dGrupa";
  s.keyColumn = "gruKluc";
  s.columns = {{"{ifra", "gruKluc", 700}, {"opis", "gruOpis", 3000}};
  s.orders = {
      {.option = "optSifra", .caption = "po {ifra", .column = "gruKluc", .sortField = "+{Dgrupa.grukluc}"},
      {.option = "optIme", .caption = "po ime", .column = "gruOpis", .sortField = "+{Dgrupa.gruopis}"},
  };
  s.filters = {
      {.option = "optSite", .caption = "site grupi", .kind = FilterKind::All},
      {.option = "optPocBuk", .caption = "po po~etna bukva ", .kind = FilterKind::StartsWith, .column = "gruOpis",
       .formulaField = "{Dgrupa.gruopis}", .prompt = "Vnesi pocetni bukvi od imeto na grupata:"},
  };
  s.inputTitle = "Pregled na grupi na artikli";
  s.show = {"cmdPrikazi", "Prika`i"};
  s.templatePath = "j:\\sifrarnici\\crgrupi.rpt";
  s.variant = Variant::kplanStyle();
  s.variant.lettersAsParameter = true;
  s.variant.emptyLettersKeepNamed = true;
  s.answers = grupaAnswers();
  return s;
}

AnswerTable grupaAnswers() {
  return answerRows(
      {
          {Caller::FaktPreglMat, 1, "frmFaktPreglMat", "txtGrupa1", "", "txtGrupa2"},
          {Caller::FaktPreglMat, 2, "frmFaktPreglMat", "txtGrupa2", "", "txtDatPoc"},
          {Caller::FaktPreglMat, 3, "frmUgoProdazbaPregl", "txtGrupa1", "", "txtGrupa2"},
          {Caller::FaktPreglMat, 4, "frmUgoProdazbaPregl", "txtGrupa2", "", "txtDatPoc"},
          {Caller::PriemPreglMat, 1, "frmPriemPreglMat", "txtGrupa1"},
          {Caller::PriemPreglMat, 2, "frmPriemPreglMat", "txtGrupa2"},
          {Caller::Izvestaj, 1, "frmLagerLista", "txtGrupa1"},
          {Caller::Izvestaj, 2, "frmLagerLista", "txtGrupa2"},
          {Caller::Izvestaj, 3, "frmPoVidDokument", "txtGrupa2", "", "cmdPregled"},
          {Caller::Izvestaj, 4, "frmPoVidDokument", "txtGrupa1", "", "txtGrupa2"},
          {Caller::Izvestaj, 5, "frmLagerKons", "txtGrupa1"},
          {Caller::Izvestaj, 6, "frmLagerKons", "txtGrupa2"},
          {Caller::Izvestaj, 9, "frmPopis", "txtGrupa1", "lblGrupa1", "txtGrupa2"},
          {Caller::Izvestaj, 10, "frmPopis", "txtGrupa2", "lblGrupa2", "cmdPregled"},
          {Caller::Izvestaj, 11, "frmLagerListaProd", "txtGrupa1"},
          {Caller::Izvestaj, 12, "frmLagerListaProd", "txtGrupa2"},
          {Caller::Izvestaj, 87, "frmProdPoGrupa", "txtGrupa1", "", "txtGrupa2"},
          {Caller::Izvestaj, 88, "frmProdPoGrupa", "txtGrupa2", "", "txtSifDob"},
          {Caller::Izvestaj, 89, "frmProdPoArtikli", "txtGrupa1", "", "txtGrupa2"},
          {Caller::Izvestaj, 90, "frmProdPoArtikli", "txtGrupa2", "", "txtSifDob"},
          {Caller::Izvestaj, 92, "frmProdLanci", "txtGrupa1", "", "txtGrupa2"},
          {Caller::Izvestaj, 93, "frmProdLanci", "txtGrupa2", "", "cmdPregled"},
          {Caller::Izvestaj, 94, "frmProdArtikal", "txtGrupa2", "", "txtKupuvac"},
          {Caller::Izvestaj, 95, "frmProdArtikal", "txtGrupa1", "", "txtGrupa2"},
          {Caller::Izvestaj, 96, "frmProdKupuvac", "txtGrupa1", "", "txtGrupa2"},
          {Caller::Izvestaj, 97, "frmProdKupuvac", "txtGrupa2", "", "cmdPregled"},
          {Caller::Izvestaj, 98, "frmProdProfCentar", "txtGrupa2", "", "txtPatnik"},
          {Caller::Izvestaj, 99, "frmProdProfCentar", "txtGrupa1", "", "txtGrupa2"},
          {Caller::Izvestaj, 120, "frmProdLanciZbirno", "txtGrupa1", "", "txtGrupa2"},
          {Caller::Izvestaj, 121, "frmProdLanciZbirno", "txtGrupa2", "", "cmdPregled"},
          {Caller::Izvestaj, 101, "frmLagerMag", "txtGrupa1"},
          {Caller::Izvestaj, 102, "frmLagerMag", "txtGrupa2"},
          {Caller::Izvestaj, 105, "frmNabavkaInterval", "txtGrupa2", "", "txtDenovi"},
          {Caller::Izvestaj, 106, "frmNabavkaInterval", "txtGrupa1", "", "txtGrupa2"},
          {Caller::Izvestaj, 107, "frmNabavkaLZ", "txtGrupa2", "", "cmdPregled"},
          {Caller::Izvestaj, 108, "frmNabavkaLZ", "txtGrupa1", "", "txtGrupa2"},
          {Caller::Sifrarnik, 5, "frmArtikal", "txtGrupa", "txtGrupaIme"},
          // A window sets values of another window's rows; the choice reaches
          // the window that asked, into its own boxes.
          {Caller::PriemPreglMat, 1, "frmUgoPriemPregl", "txtGrupa1"},
          {Caller::PriemPreglMat, 2, "frmUgoPriemPregl", "txtGrupa2"},
      },
      {.key = "gruKluc", .name = "gruOpis"});
}

EntryDef tarifaEntry() {
  EntryDef s;
  s.window = "frmTarifa";
  s.caption = "Tarifi za DDV";
  s.widthTw = 6690;
  s.heightTw = 5175;
  s.table = "dDanok";
  s.numberKeys(0, 999, 999);
  s.fields = {
      {.column = "danKluc", .box = "txtKluc", .label = "Tarifa:", .labelName = "lblKluc", .maxLength = 3,
       .allowed = kSetDigits, .upperCase = true, .next = "txtNaziv", .rightAlign = true},
      {.column = "danOpis", .box = "txtNaziv", .label = "Opis:", .labelName = "lblNaziv", .maxLength = 30,
       .next = "txtProcent"},
      {.column = "danProcent", .box = "txtProcent", .label = "Procent za DDV:", .labelName = "lblProcent",
       .maxLength = 5, .next = "txtLokProc", .conversion = DecimalConversion::CommaToPoint, .rightAlign = true,
       .freeKeyValue = QStringLiteral("0"), .blankStoresZero = true},
      {.column = "danProcLokal", .box = "txtLokProc", .label = "Danok za lokalna samouprava:",
       .labelName = "lblLokProc", .maxLength = 5, .next = "cmdSnimi", .conversion = DecimalConversion::CommaToPoint,
       .rightAlign = true, .freeKeyValue = QStringLiteral("0"), .blankStoresZero = true},
  };
  s.nameColumn = "danOpis";
  s.requiredColumn = "danOpis";
  s.listWindow = "frmTarifa1";
  s.texts.searchPrompt = "Vnesi ja sifrata na tarifata za DDV sto ja baras:";
  s.texts.searchTitle = "Tarifi za DDV";
  s.texts.emptyList = "Sifrarnikot na Tarifi za ddv e PRAZEN";
  s.texts.notFound = "Takva sifra na tarifa za DDV ne e vnesena !!!";
  s.texts.deleteQuestion = "Dali sakate da ja izbrisete prikazanata tarifa za DDV ?";
  s.texts.duplicate = "Taa tarifa za DDV e veke VNESENA !!!";
  s.texts.duplicateTitle = "DUPLA TARIFA ZA DDV !!!";
  s.texts.badNumber = "Vnesete broj vo poleto \"%1\" !!!";
  s.variant = Variant::kplanStyle();
  s.variant.searchInEntryState = true;
  s.variant.searchMiss = SearchMiss::StayPastEnd;
  s.variant.emptyKeySkipsTest = true;
  return s;
}

ListDef tarifaList() {
  ListDef s;
  s.window = "frmTarifa1";
  s.caption = "Pregled na tarifi za DDV";
  s.widthTw = 9285;
  s.heightTw = 5775;
  s.table = "dDanok";
  s.keyColumn = "danKluc";
  s.columns = {{"tarifa", "danKluc", 700},
               {"opis", "danOpis", 3000},
               {.caption = "ddv %", .column = "danProcent", .widthTw = 900, .format = "#,##0.00"},
               {.caption = "lokal.ddv", .column = "danProcLokal", .widthTw = 900, .format = "#,##0.00"}};
  s.orderFrameCaption = "podredeni po";
  s.orders = {
      {.option = "optSifra", .caption = "{ifra", .column = "danKluc", .sortField = "+{Ddanok.dankluc}",
       .lettersPrompt = "Vnesi pocetni bukvi od imeto na tarifata:"},
      {.option = "optNaziv", .caption = "ime", .column = "danOpis", .sortField = "+{Ddanok.danOpis}",
       .lettersPrompt = "Vnesi pocetni bukvi od opisot na tarifata:"},
  };
  s.filters = {
      {.option = "optSite", .caption = "site tarifi", .kind = FilterKind::All},
      {.option = "optPocBuk", .caption = "po po~etna bukva ", .kind = FilterKind::StartsWith, .column = "danOpis",
       .formulaField = "{Ddanok.danOpis}"},
  };
  s.inputTitle = "Pregled na Tarifi za DDV";
  s.show = {"cmdPrikazi", "Prika`i"};
  s.templatePath = "j:\\sifrarnici\\crTarifi.rpt";
  s.variant = Variant::kplanStyle();
  s.variant.lettersAsParameter = true;
  s.variant.emptyLettersKeepNamed = true;
  s.answers = tarifaAnswers();
  return s;
}

AnswerTable tarifaAnswers() {
  AnswerTable t;
  t.entries = {{.caller = Caller::Sifrarnik, .value = 4, .window = "frmArtikal",
                .writes = {into("txtTarifa", "danKluc"), into("txtProcent", "danProcent"), into("txtDanIme", "danOpis")},
                .focus = "txtEdm"}};
  return t;
}

}  // namespace dx::codelists
