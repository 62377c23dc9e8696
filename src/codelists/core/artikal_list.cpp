#include "codelists/core/artikal_list.h"

#include <QRegularExpression>

#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/value.h"

namespace dx::codelists {

using codelist::ListQuery;

namespace artikal_list_detail {

constexpr const char* kTitle = "Pregled na artikli";
constexpr const char* kMoney = "##,##0.00";

// A whole number typed at a prompt; nullopt for anything else.
std::optional<qint64> typedWhole(const std::optional<QString>& answer) {
  if (!answer) return std::nullopt;
  static const QRegularExpression re(R"(^\s*[+-]?\d{1,9}\s*$)");
  if (!re.match(*answer).hasMatch()) return std::nullopt;
  return answer->trimmed().toLongLong();
}

bool inGroupRange(qint64 n) { return n > 0 && n < 999; }

}  // namespace artikal_list_detail

using namespace artikal_list_detail;

const std::array<ArtikalReport, 4>& artikalReports() {
  static const std::array<ArtikalReport, 4> reports = {{
      {"cmdCenovnik", "Cenovnik", "J:\\Sifrarnici\\crCenovnik.rpt", false, "+{Dartikal.artopis}"},
      {"cmdZalihi", "Zalihi", "j:\\sifrarnici\\crzalihi.rpt", false, "+{Dartikal.artopis}"},
      {"cmdArtikli", "Pregled", "j:\\sifrarnici\\crartikli.rpt", true, "+{Dartikal.artopis}"},
      {"cmdCarTarifi", "Carinski tarifi...", "J:\\Sifrarnici\\crCarTarifi.rpt", false, "+{Dartikal.artOpis}"},
  }};
  return reports;
}

std::vector<codelist::ListColumn> ArtikalList::columns() {
  return {{"{ifra", "artKluc", 1000},
          {"opis", "artOpis", 3400},
          {.caption = "prod.cena ", .column = "artProdCena1", .widthTw = 1100, .format = kMoney},
          {.caption = "cena Arvelo", .column = "artProdCena3", .widthTw = 1100, .format = kMoney},
          {"edm", "artEdm", 500},
          {"ddv", "artTarifa", 450},
          {"grupa", "artGrupa", 600},
          {"rabat", "artMaxZaliha", 550},
          {"barkod", "artBarKod", 1400},
          {.caption = "nab.cena", .column = "artNabavna", .widthTw = 1100, .format = kMoney},
          {"grama`a", "artGramaza", 800},
          {"vo paket", "artParcinja", 800},
          {"Bendalo", "artCarTarifa", 1200},
          {"Gravilent", "artGravilent", 1200},
          {"letna", "artMinZaliha", 700},
          {"zimska", "artOptZaliha", 700},
          {"kat.broj", "artKatBroj", 1200},
          {"opis (2 del)", "artOpis1", 3400},
          {"{ifra", "artKluc", 1000}};
}

void ArtikalList::select(ArtikalOrder order, ArtikalFilter filter) {
  order_ = order;
  filter_ = filter;
}

QString ArtikalList::orderColumn() const { return order_ == ArtikalOrder::Key ? "artKluc" : "artOpis"; }

ListQuery ArtikalList::select(const QString& where, const QVariantList& params) const {
  return ListQuery{"dArtikal", where, params, orderColumn()};
}

ListQuery ArtikalList::query() const {
  switch (filter_) {
    case ArtikalFilter::All:
      return select({}, {});
    case ArtikalFilter::Letters: {
      if (first_.isEmpty()) return select({}, {});
      const ListQuery c = codelist::startsWithCondition("artOpis", first_);
      return select(c.where, c.params);
    }
    case ArtikalFilter::Group: {
      const std::optional<qint64> g = typedWhole(first_);
      if (!g || *g == 0) return select({}, {});
      return select("artGrupa = ?", {*g});
    }
    case ArtikalFilter::Range: {
      const std::optional<qint64> from = typedWhole(first_);
      const std::optional<qint64> to = typedWhole(second_);
      if (!from || *from == 0) return select({}, {});
      return select("artGrupa >= ? AND artGrupa <= ?", {*from, to.value_or(0)});
    }
  }
  return select({}, {});
}

std::optional<ListQuery> ArtikalList::PrikaziRedosled() {
  const bool byKey = order_ == ArtikalOrder::Key;
  switch (filter_) {
    case ArtikalFilter::All:
      first_.clear();
      second_.clear();
      break;
    case ArtikalFilter::Letters:
      first_ = inputBox("Vnesi pocetni bukvi od opisot na artiklot:", kTitle).value_or(QString());
      second_.clear();
      break;
    case ArtikalFilter::Group: {
      const std::optional<QString> a =
          inputBox(byKey ? "Vnesi Sifra na grupa na artikli:" : "Vnesi Sifra na grupata na artikli:", kTitle);
      first_ = a.value_or(QString());
      second_.clear();
      const std::optional<qint64> g = typedWhole(a);
      // 0 lists every article; a number outside 1 to 998, or no number,
      // leaves the list as it is.
      if (!g || (*g != 0 && !inGroupRange(*g))) return std::nullopt;
      break;
    }
    case ArtikalFilter::Range: {
      const std::optional<QString> a =
          inputBox(byKey ? "Vnesi Sifra na pocetnata grupa na artikli: " : "Vnesi Sifra na pocetnata grupa na artkli:",
                   "Pregled na artikli - pocetna grupa");
      const std::optional<QString> b =
          inputBox(byKey ? "Vnesi Sifra na zavrsnata grupa na artikli: " : "Vnesi Sifra na zavrsnata grupa na artkli:",
                   "Pregled na artikli - zavrsna grupa");
      first_ = a.value_or(QString());
      second_ = b.value_or(QString());
      const std::optional<qint64> from = typedWhole(a);
      if (!from || (*from != 0 && !inGroupRange(*from))) return std::nullopt;
      // The last group is not range-tested; one that is no number keeps the list.
      if (*from != 0 && !typedWhole(b)) return std::nullopt;
      break;
    }
  }
  return query();
}

report::Launch ArtikalList::reportLaunch(int i) const {
  const ArtikalReport& r = artikalReports().at(i);
  report::Launch l = report::Launch::forSession(r.templateFile);
  l.title.clear();
  const QString company = report::companyData();
  if (r.companyThreeTimes) l.dataFiles = {company, company, company, report::parameterData()};
  else l.dataFiles = {company, report::parameterData(), QString(), QString()};
  l.sortFields[0] = order_ == ArtikalOrder::Key ? "+{Dartikal.artKluc}" : r.descriptionSort;
  report::Params p{{"Tekst1", " "}, {"Broj1", order_ == ArtikalOrder::Key ? 1 : 2}, {"Broj2", 0}};
  switch (filter_) {
    case ArtikalFilter::All:
      break;
    case ArtikalFilter::Letters:
      p.push_back({"Tekst1", first_ + "*"});
      // The letters go to the report as a parameter; only their count is
      // part of the formula.
      if (!first_.isEmpty())
        l.formula = codelist::startsWithFormula("{Dartikal.artOpis}", first_.size(), "{Naslov.Tekst1}");
      break;
    case ArtikalFilter::Group:
      p.push_back({"Broj1", value::leadingWhole(first_)});
      l.formula = "{Dartikal.artGrupa} = {Naslov.Broj1}";
      break;
    case ArtikalFilter::Range:
      p.push_back({"Broj1", value::leadingWhole(first_)});
      p.push_back({"Broj2", value::leadingWhole(second_)});
      l.formula = "{Dartikal.artGrupa} >= {Naslov.Broj1} and {Dartikal.artGrupa} <= {Naslov.Broj2}";
      break;
  }
  l.naslov = p;
  return l;
}

}  // namespace dx::codelists
