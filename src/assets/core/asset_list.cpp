#include "assets/core/asset_list.h"

namespace dx::assets {

using namespace codelist;

AnswerTable assetAnswers() {
  AnswerTable t;
  t.entries = {PickAnswer{.caller = Caller::OsnSr, .value = 3, .window = "frmOsnFinan",
                          .writes = {into("txtOsnSr", "osnKluc"), into("txtIme", "osnNaziv")},
                          .focus = "txtVidPromena"}};
  return t;
}

ListDef assetList() {
  ListDef s;
  s.window = kAssetListWindow;
  s.caption = "Pregled na Osnovni Sredstva";
  s.widthTw = 9330;
  s.heightTw = 7600;
  s.table = "dOsnSr";
  s.keyColumn = "osnKluc";
  s.columns = {{"{ifra", "osnKluc", 915},          {"  naziv", "osnNaziv", 4260},
               {"status", "osnStatus", 720},       {" konto", "osnKonto", 780},
               {" otpis", "osnKontoOtpis", 705},   {"nomen.", "osnNomen", 705},
               {" inventaren broj", "osnInventBroj", 1620}, {"smesteno vo", "osnDelEdinica", 1515}};
  s.orderFrameCaption = "podredeni po";
  s.orders = {
      {.option = "optSifra", .caption = "{ifra", .column = "osnKluc", .sortField = "+{dOsnSr.osnKluc}"},
      {.option = "optIme", .caption = "naziv", .column = "osnNaziv", .sortField = "+{dOsnSr.osnNaziv}"},
      {.option = "optPoDelEdinica", .caption = "del.edinica", .column = "osnDelEdinica",
       .sortField = "+{dOsnSr.osnDelEdinica}"},
      {.option = "optPoKonto", .caption = "konto", .column = "osnKonto", .sortField = "+{dOsnSr.osnKonto}"},
      {.option = "optPoNomen", .caption = "nomenklatura", .column = "osnNomen", .sortField = "+{dOsnSr.osnNomen}"},
  };
  s.filterFrameCaption = "";
  s.filters = {
      {.option = "optSite", .caption = "site", .kind = FilterKind::All, .heading = "site osnovni sredstva"},
      {.option = "optAktivni", .caption = "samo aktivnite", .kind = FilterKind::Condition,
       .condition = "osnStatus = '1'", .conditionFormula = "{dOsnSr.osnStatus}='1'",
       .heading = "samo aktivnite osnovni sredstva"},
      {.option = "optDelEdinica", .caption = "vo 1 del.edin.", .kind = FilterKind::Number, .column = "osnDelEdinica",
       .formulaField = "{dOsnSr.osnDelEdinica}", .prompt = "Vnesi Sifra na delovnata edinica :", .numberAbove = 0,
       .numberBelow = 99999, .badNumber = "Sifrata na delovnata edinica mora da bide cel broj !!!",
       .heading = "samo osnovnite sredstva smesteni vo delovnata edinica: "},
      {.option = "optKonto", .caption = "vo 1 konto", .kind = FilterKind::StartsWith, .column = "osnKonto",
       .formulaField = "{dOsnSr.osnKonto}", .prompt = "Vnesi Konto :",
       .heading = "samo osnovnite sredstva vo konto: "},
      {.option = "optNomen", .caption = "vo 1 nomenklat.", .kind = FilterKind::Equals, .column = "osnNomen",
       .formulaField = "{dOsnSr.osnNomen}", .prompt = "Vnesi Nomenklatura :",
       .heading = "samo osnovnite sredstva vo nomenklatura: "},
  };
  s.inputTitle = "Pregled na osnovni sredstva";
  s.show = {"cmdPrikazi", "Prika`i"};
  const std::array<ReportData, 3> files{ReportData::Company, ReportData::Parameters, ReportData::Company};
  s.reports = {
      {.button = {"cmdPoKonto", "po konto"}, .templatePath = "J:\\Osnovni Sredstva\\crOsnPoKonto.rpt",
       .dataFiles = files, .windowTitle = false},
      {.button = {"cmdPoDelEdinica", "po del.edinica"},
       .templatePath = "J:\\Osnovni Sredstva\\crOsnPoDelEdinica.rpt", .dataFiles = files, .windowTitle = false},
  };
  s.variant = Variant::kplanStyle();
  s.answers = assetAnswers();
  return s;
}

}  // namespace dx::assets
