#include "payroll/core/employee_list.h"

namespace dx::payroll {

using namespace codelist;

QString employeeName(const PickRow& row) {
  return row.value("kadIme").toString() + " " + row.value("kadPrezime").toString();
}

AnswerTable employeeListAnswers() {
  auto name = [](const char* control) { return intoComputed(control, [](const PickRow& r) { return employeeName(r); }); };
  // A range window's employee box: the key only; the focus goes on once
  // the code is reset.
  auto range = [](std::uint8_t value, const char* window, const char* keyBox, const char* focus) {
    return PickAnswer{.caller = Caller::Opsto,
                      .value = value,
                      .window = window,
                      .writes = {into(keyBox, "kadKluc")},
                      .focus = focus,
                      .resetAt = ResetAt::AfterFocus,
                      .askerOnly = true};
  };
  auto withName = [&](std::uint8_t value, const char* window, const char* keyBox, const char* nameLabel,
                      const char* focus) {
    return PickAnswer{.caller = Caller::Opsto,
                      .value = value,
                      .window = window,
                      .writes = {into(keyBox, "kadKluc"), name(nameLabel)},
                      .focus = focus,
                      .askerOnly = true};
  };
  PickAnswer workLine = withName(5, "frmVidRabota", "txtVraboten", "lblImePrezime", "txtVidRabota");
  // The gross flag as the text of its truth value, with the unit and the
  // pension fund the line carries.
  workLine.writes.push_back(intoComputed("txtBruto", [](const PickRow& r) {
    return QVariant(r.value("kadSindikat").toBool() ? QStringLiteral("True") : QStringLiteral("False"));
  }));
  workLine.writes.push_back(into("txtDelEdinica", "kadDelEdinica"));
  workLine.writes.push_back(into("txtRbrSpisok", "kadRbrSpisok"));

  AnswerTable t;
  t.entries = {
      workLine,
      withName(6, "frmVidRabota", "txtVrab1", "lblVrab1", "txtVid1"),
      withName(7, "frmZadrska", "txtVraboten", "lblImePrezime", "txtKreditor"),
      withName(8, "frmZadrska", "txtVrab1", "lblVrab1", "txtVid1"),
      range(15, "frmPlaVrednostBod", "txtSifra1", "txtSifra2"),
      range(16, "frmPlaVrednostBod", "txtSifra2", "txtDelEdinica1"),
      range(17, "frmPlaKontrola", "txtSifra1", "txtSifra2"),
      range(18, "frmPlaKontrola", "txtSifra2", "txtDelEdinica1"),
      range(21, "frmPlataList", "txtSifra1", "txtSifra2"),
      range(22, "frmPlataList", "txtSifra2", "txtDelEdinica1"),
      range(27, "frmPlataEVT2", "txtSifra1", "txtSifra2"),
      range(28, "frmPlataEVT2", "txtSifra2", "txtDelEdinica1"),
      range(30, "frmPlataM4", "txtSifra1", "txtSifra2"),
      range(31, "frmPlataM4", "txtSifra2", "txtDelEdinica1"),
  };
  return t;
}

ListDef employeeList() {
  ListDef s;
  s.window = kEmployeeListWindow;
  s.caption = "Pregled na Kadrova Evidencija";
  s.widthTw = 9330;
  s.heightTw = 7600;
  s.table = "dKadrova";
  s.keyColumn = "kadKluc";
  const QString points = "##,##0.00";
  s.columns = {
      {"dosie", "kadKluc", 700},
      {"prezime", "kadPrezime", 1600},
      {" ime", "kadIme", 1200},
      {"rab.odnos", "kadRabOdnos", 850},
      {"del.edinica", "kadDelEdinica", 950},
      {"op{tina", "kadPtt", 750},
      {"isplata na", "kadNacinIsplata", 900},
      {"banka", "kadBanka", 700},
      {"tekovna/{tedna", "kadTekStedna", 1900},
      {"bodovi RZ", "kadBodRZ", 1150, false, points},
      {"bodovi MT", "kadBodMT", 1150, false, points},
      {"hrana", "kadHrana", 650},
      {"prevoz", "kadPrevoz", 700},
      {"fond PIO", "kadRbrSpisok", 800},
      {"tatkovo ime", "kadTatIme", 1200},
      {"pol", "kadMleko", 500},
      {"Bruto", "kadSindikat", 650, true},
  };
  s.orders = {
      {.option = "optSifra", .caption = "{ifra", .column = "kadKluc", .sortField = "+{dKadrova.kadKluc}",
       .formulaField = "{dKadrova.kadKluc}"},
      {.option = "optIme", .caption = "prezime", .column = "kadPrezime", .sortField = "+{dKadrova.kadPrezime}",
       .formulaField = "{dKadrova.kadPrezime}"},
      {.option = "optMesto", .caption = "del.edinica", .column = "kadDelEdinica",
       .sortField = "+{dKadrova.kadDelEdinica}", .formulaField = "{dKadrova.kadDelEdinica}"},
  };
  s.filters = {
      {.option = "optSite", .caption = "site", .kind = FilterKind::All},
      // The surname's starting letters, as typed, under every order.
      {.option = "optPocBuk", .caption = "so po~etna bukva od ime", .kind = FilterKind::StartsWith,
       .column = "kadPrezime", .formulaField = "{dKadrova.kadPrezime}",
       .promptsByOrder = {"Vnesi pocetni bukvi od imeto na vraboteniot:",
                          "Vnesi pocetni bukvi od prezimeto na vraboteniot:"}},
      {.option = "optBanka", .caption = "vo 1 banka ", .kind = FilterKind::Number, .column = "kadBanka",
       .formulaField = "{dKadrova.kadBanka}",
       .promptsByOrder = {"Vnesi Sifra na bankata :", "Vnesi Sifra na bankata :", "Vnesi Sifra na bankata:"},
       .numberAbove = 0, .numberBelow = 99999, .badNumber = "Sifrata na bankata mora da bide cel broj !!!"},
      {.option = "optNacin", .caption = "na~in isplata", .kind = FilterKind::Number, .column = "kadNacinIsplata",
       .formulaField = "{dKadrova.kadNacinIsplata}",
       .promptsByOrder = {"Vnesi Sifra na nacinot na isplata na platata:", "Vnesi nacin na isplata na platata:"},
       .numberAbove = 0, .numberBelow = 99999,
       .badNumber = "Nacinot na isplata mora da bide cel broj !!!"},
  };
  s.inputTitle = "Pregled na vraboteni";
  s.show = {"cmdPrikazi", "Prika`i"};
  s.exit = {"cmdIzlez", "Izlezi"};
  using RD = ReportData;
  auto report = [](const char* name, const char* caption, const char* path, std::array<RD, 3> data) {
    return ListReport{.button = {name, caption}, .templatePath = path, .dataFiles = data, .windowTitle = false,
                      .oncePerOpening = true};
  };
  s.reports = {
      report("cmdKomerc", "li~ni podatoci", "J:\\Plata\\crKadLicniPodatoci.rpt",
             {RD::Company, RD::Parameters, RD::None}),
      report("cmdAdresar", "plata", "j:\\Plata\\crKadPlata.rpt", {RD::Company, RD::Parameters, RD::Company}),
      report("cmdTelIm", "raboten odnos", "J:\\Plata\\crKadRabOdnos.rpt",
             {RD::Company, RD::Company, RD::Parameters}),
      report("cmdVirmani", "stru~na podgot.", "J:\\Plata\\crKadStrucnaPod.rpt",
             {RD::Company, RD::Parameters, RD::None}),
  };
  s.variant = Variant::patnikStyle();
  s.variant.lettersAsParameter = true;
  s.answers = employeeListAnswers();
  return s;
}

}  // namespace dx::payroll
