#include "sales/core/breakdown_print.h"

#include "common/core/messages.h"
#include "common/core/value.h"

namespace dx::sales {

namespace {

// The selection texts of the five windows.  unit: the business unit above 0;
// article: an article chosen; kind, customer: the box not 0.
struct FormulaRow {
  BreakdownKind window;
  int unit, article, kind, customer;
  const char* text;
};

const FormulaRow kFormulas[] = {
    {BreakdownKind::ByUnit, 0, 0, 0, 0,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5} and ({Dmater.matViddok} = 3 or {Dmater.matViddok} = 41 or {Dmater.matViddok} = 44 )"},
    {BreakdownKind::ByUnit, 0, 0, 0, 1,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matPartner} = {Naslov.Broj6} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5} and ({Dmater.matViddok} = 3 or {Dmater.matViddok} = 41 or {Dmater.matViddok} = 44 )"},
    {BreakdownKind::ByUnit, 0, 0, 1, 0,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matVidDok} = {Naslov.Broj2} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5}"},
    {BreakdownKind::ByUnit, 0, 0, 1, 1,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matPartner} = {Naslov.Broj6} and {Dmater.matVidDok} = {Naslov.Broj2} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5}"},
    {BreakdownKind::ByUnit, 1, 0, 0, 0,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5} and ({Dmater.matViddok} = 3 or {Dmater.matViddok} = 41 or {Dmater.matViddok} = 44 ) and {dMater.matPatnik} = {Naslov.Broj7}"},
    {BreakdownKind::ByUnit, 1, 0, 0, 1,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matPartner} = {Naslov.Broj6} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5} and ({Dmater.matViddok} = 3 or {Dmater.matViddok} = 41 or {Dmater.matViddok} = 44 ) and {dMater.matPatnik} = {Naslov.Broj7}"},
    {BreakdownKind::ByUnit, 1, 0, 1, 0,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matVidDok} = {Naslov.Broj2} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5} and {dMater.matPatnik} = {Naslov.Broj7}"},
    {BreakdownKind::ByUnit, 1, 0, 1, 1,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matPartner} = {Naslov.Broj6} and {Dmater.matVidDok} = {Naslov.Broj2} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5} and {dMater.matPatnik} = {Naslov.Broj7}"},
    {BreakdownKind::ArticleByBuyer, 0, 0, 0, 0,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5} and ({Dmater.matViddok} = 3 or {Dmater.matViddok} = 41 or {Dmater.matViddok} = 44 )"},
    {BreakdownKind::ArticleByBuyer, 0, 0, 0, 1,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matPartner} = {Naslov.Broj6} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5} and ({Dmater.matViddok} = 3 or {Dmater.matViddok} = 41 or {Dmater.matViddok} = 44 )"},
    {BreakdownKind::ArticleByBuyer, 0, 0, 1, 0,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matVidDok} = {Naslov.Broj2} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5}"},
    {BreakdownKind::ArticleByBuyer, 0, 0, 1, 1,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matPartner} = {Naslov.Broj6} and {Dmater.matVidDok} = {Naslov.Broj2} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5}"},
    {BreakdownKind::ArticleByBuyer, 0, 1, 0, 0,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5} and ({Dmater.matViddok} = 3 or {Dmater.matViddok} = 41 or {Dmater.matViddok} = 44 ) and {dMater.matArtikal} = {Naslov.Tekst7} "},
    {BreakdownKind::ArticleByBuyer, 0, 1, 0, 1,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matPartner} = {Naslov.Broj6} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5} and ({Dmater.matViddok} = 3 or {Dmater.matViddok} = 41 or {Dmater.matViddok} = 44 ) and {dMater.matArtikal} = {Naslov.Tekst7} "},
    {BreakdownKind::ArticleByBuyer, 0, 1, 1, 0,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matVidDok} = {Naslov.Broj2} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5} and {dMater.matArtikal} = {Naslov.Tekst7}"},
    {BreakdownKind::ArticleByBuyer, 0, 1, 1, 1,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matPartner} = {Naslov.Broj6} and {Dmater.matVidDok} = {Naslov.Broj2} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5} and {dMater.matArtikal} = {Naslov.Tekst7}"},
    {BreakdownKind::ByBuyer, 0, 0, 0, 0,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5} and ({Dmater.matViddok} = 3 or {Dmater.matViddok} = 41 or {Dmater.matViddok} = 44) and {dDobkup.dobMesto} >= {Naslov.Tekst4} and {dDobkup.dobMesto} <= {Naslov.Tekst5}"},
    {BreakdownKind::ByBuyer, 0, 0, 1, 0,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matVidDok} = {Naslov.Broj2} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5} and {dDobkup.dobMesto} >= {Naslov.Tekst4} and {dDobkup.dobMesto} <= {Naslov.Tekst5}"},
    {BreakdownKind::ByBuyer, 0, 0, 0, 1,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5} and ({Dmater.matViddok} = 3 or {Dmater.matViddok} = 41 or {Dmater.matViddok} = 44) and {Dmater.matPartner} = {Naslov.Broj6}  and {dDobkup.dobMesto} >= {Naslov.Tekst4} and {dDobkup.dobMesto} <= {Naslov.Tekst5}"},
    {BreakdownKind::ByBuyer, 0, 0, 1, 1,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matVidDok} = {Naslov.Broj2} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5} and {Dmater.matPartner} = {Naslov.Broj6}  and {dDobkup.dobMesto} >= {Naslov.Tekst4} and {dDobkup.dobMesto} <= {Naslov.Tekst5}"},
    {BreakdownKind::Chain, 0, 0, 0, 0,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5} and ({Dmater.matViddok} = 3 or {Dmater.matViddok} = 41 or {Dmater.matViddok} = 44) and {dDobkup.dobRabat2} = {Naslov.Broj6}  and {dDobkup.dobMesto} >= {Naslov.Tekst4} and {dDobkup.dobMesto} <= {Naslov.Tekst5}"},
    {BreakdownKind::Chain, 0, 0, 1, 0,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matVidDok} = {Naslov.Broj2} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5} and {dDobkup.dobRabat2} = {Naslov.Broj6}  and {dDobkup.dobMesto} >= {Naslov.Tekst4} and {dDobkup.dobMesto} <= {Naslov.Tekst5}"},
    {BreakdownKind::ChainSummary, 0, 0, 0, 0,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5} and ({Dmater.matViddok} = 3 or {Dmater.matViddok} = 41 or {Dmater.matViddok} = 44) and {dDobkup.dobRabat2} = {Naslov.Broj6}"},
    {BreakdownKind::ChainSummary, 0, 0, 1, 0,
     "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and {Dmater.matVidDok} = {Naslov.Broj2} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5} and {dDobkup.dobRabat2} = {Naslov.Broj6}"},
};

const QString kPlaceRange = QStringLiteral(" and {dDobkup.dobMesto} >= {Naslov.Tekst4}");

const char* templateName(BreakdownKind kind, Detail detail) {
  static const char* const names[kBreakdownKinds][3] = {
      {"crProdProfCentar", "crProdProfGrupa", "crProdProfArtikal"},
      {"crProdArtikal", "crProdArtGrupa", "crProdArtArtikal"},
      {"crProdKupuvac", "crProdKupuvacGrupa", "crProdKupuvacArtikal"},
      {"crProdKupuvac", "crProdKupuvacGrupa", "crProdKupuvacArtikal"},
      {"crProdKupuvacZbirno", "crProdKupuvacGrupaZbirno", "crProdKupuvacArtikalZbirno"},
  };
  return names[static_cast<int>(kind)][static_cast<int>(detail)];
}

bool allArticles(const BreakdownBoxes& b) { return b.article == QLatin1String(" ") || b.article.isEmpty(); }
bool noPlace(const BreakdownBoxes& b) { return b.place.isEmpty() || b.place == QLatin1String(" "); }

}  // namespace

QString breakdownTemplate(const BreakdownConfig& config, Detail detail) {
  return QStringLiteral("J:\\Materijalno\\") + templateName(config.kind, detail) + QStringLiteral(".rpt");
}

QString priceCaption(PriceBasis basis) { return priceColumnTitle(basis); }

int priceCode(PriceBasis basis) { return static_cast<int>(basis) + 1; }

int formulaCount() { return static_cast<int>(std::size(kFormulas)); }
QString formulaAt(int i) { return QString::fromLatin1(kFormulas[i].text); }

QString breakdownFormula(const BreakdownConfig& c, const PrintNumbers& n, const BreakdownBoxes& b) {
  const int unit = c.kind == BreakdownKind::ByUnit && n.unit > 0 ? 1 : 0;
  const int article = c.kind == BreakdownKind::ArticleByBuyer && !allArticles(b) ? 1 : 0;
  const int kind = n.kind != 0 ? 1 : 0;
  const int customer = c.chainKey ? 0 : (n.customer != 0 ? 1 : 0);
  for (const FormulaRow& r : kFormulas) {
    if (r.window != c.kind || r.unit != unit || r.article != article || r.kind != kind || r.customer != customer)
      continue;
    QString text = QString::fromLatin1(r.text);
    if (c.hasPlace && noPlace(b)) {
      const qsizetype at = text.indexOf(kPlaceRange);
      if (at >= 0) text = text.left(at).trimmed();
    }
    return text;
  }
  return {};
}

report::Params breakdownNaslov(const BreakdownConfig& c, const PrintNumbers& n, const BreakdownBoxes& b,
                               const BreakdownLabels& l) {
  report::Params p{
      {"Datum1", value::readDate(b.dateFrom)},
      {"Datum2", value::readDate(b.dateTo)},
      {"Tekst1", l.store},
      {"Tekst2", l.kind},
      {"Tekst3", priceCaption(b.price)},
  };
  switch (c.kind) {
    case BreakdownKind::ByUnit:
      p.insert(p.end(), {{"Tekst4", " "}, {"Tekst5", " "}, {"Tekst6", l.customer}, {"Tekst7", " "}});
      break;
    case BreakdownKind::ArticleByBuyer:
      p.insert(p.end(), {{"Tekst4", " "},
                         {"Tekst5", allArticles(b) ? QStringLiteral("site  artikli") : l.article},
                         {"Tekst6", l.customer},
                         {"Tekst7", allArticles(b) ? QStringLiteral(" ") : b.article}});
      break;
    case BreakdownKind::ByBuyer:
      p.insert(p.end(), {{"Tekst4", b.place}, {"Tekst5", b.placeTo}, {"Tekst6", l.customer}});
      break;
    case BreakdownKind::Chain:
      p.insert(p.end(), {{"Tekst4", b.place}, {"Tekst5", b.placeTo}, {"Tekst6", l.customer}, {"Tekst7", l.chain}});
      break;
    case BreakdownKind::ChainSummary:
      p.insert(p.end(), {{"Tekst4", " "}, {"Tekst5", " "}, {"Tekst6", l.customer}, {"Tekst7", l.chain}});
      break;
  }
  p.insert(p.end(), {{"Broj1", n.store},
                     {"Broj2", n.kind},
                     {"Broj3", priceCode(b.price)},
                     {"Broj4", n.group1},
                     {"Broj5", n.group2},
                     {"Broj6", n.customer}});
  if (c.kind == BreakdownKind::ByUnit) {
    p.emplace_back("Broj7", n.unit);
    p.emplace_back("Iznos7", Money());
  }
  return p;
}

std::optional<report::Launch> breakdownLaunch(const BreakdownConfig& c, BreakdownBoxes* b,
                                              const BreakdownLabels& l) {
  if (b->kind.isEmpty()) b->kind = QStringLiteral("0");
  if (!value::readDate(b->dateFrom).isValid()) {
    msgBox("Pogresen poceten datum: " + b->dateFrom, MsgIcon::Question);
    return std::nullopt;
  }
  if (!value::readDate(b->dateTo).isValid()) {
    msgBox("Pogresen kraen datum: " + b->dateTo, MsgIcon::Question);
    return std::nullopt;
  }
  PrintNumbers n;
  struct Box {
    const QString* text;
    qint64* number;
  };
  const Box boxes[] = {{&b->store, &n.store},       {&b->kind, &n.kind},         {&b->group1, &n.group1},
                       {&b->group2, &n.group2},     {&b->customer, &n.customer}, {&b->unit, &n.unit}};
  for (const Box& x : boxes) {
    if (x.number == &n.unit && !c.hasUnit) continue;
    const QString t = x.text->trimmed().isEmpty() ? QStringLiteral("0") : *x.text;
    const std::optional<qint64> v = value::readWhole(t);
    if (!v) {
      msgBox("Pogresen broj: " + *x.text, MsgIcon::Information, "Pogresen broj");
      return std::nullopt;
    }
    *x.number = *v;
  }
  report::Launch launch = report::Launch::forSession(breakdownTemplate(c, b->detail));
  launch.dataFiles[0] = report::companyData();
  launch.sortFields[0] = QStringLiteral("+{Dmater.matDatum}");
  launch.naslov = breakdownNaslov(c, n, *b, l);
  launch.formula = breakdownFormula(c, n, *b);
  return launch;
}

}  // namespace dx::sales
