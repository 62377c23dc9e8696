// The tables of this workstation's own databases (the report parameters and
// the active year) and the company's settings.
#include "common/core/db/schema.h"

namespace dx::schema {

namespace {

using T = ColType;

using columns::c;

void addNumbered(std::vector<Column>& cols, const char* stem, int from, int to, ColType t) {
  for (int i = from; i <= to; ++i) cols.push_back({QString("%1%2").arg(stem).arg(i), t, {}});
}

// Report parameters and scratch rows of grid reports.
const Registration naslov(DbKind::Naslov, [] {
  Table naslov{"Naslov", {c("firma", T::Text)}, {}, {}, {}};
  addNumbered(naslov.columns, "Datum", 1, 2, T::Date);
  addNumbered(naslov.columns, "Tekst", 1, 7, T::Text);
  addNumbered(naslov.columns, "Tekst", 10, 13, T::Text);
  naslov.columns.push_back(c("Tekst15", T::Text));
  addNumbered(naslov.columns, "Broj", 1, 7, T::Double);
  addNumbered(naslov.columns, "Iznos", 1, 15, T::Money);

  Table izlez{"Izlez", {c("Stavka", T::Long)}, {}, {}, {}};
  addNumbered(izlez.columns, "Datum", 1, 3, T::Date);
  addNumbered(izlez.columns, "Tekst", 1, 10, T::Text);
  addNumbered(izlez.columns, "Broj", 1, 4, T::Double);
  addNumbered(izlez.columns, "Iznos", 1, 13, T::Money);
  return std::vector<Table>{naslov, izlez};
});

// The workstation's active year.
const Registration veveza(DbKind::Veveza, [] {
  return std::vector<Table>{Table{"dCekovi",
                                  {c("cekDatum", T::Date), c("cekStavka", T::Double), c("cekBanka", T::Double),
                                   c("cekSerBroj", T::Text), c("cekTekovna", T::Text), c("cekIzdaden", T::Text),
                                   c("cekIznos", T::Double)},
                                  {}, {}, {}}};
});

// The company's own settings: its profile (common/core/company_profile.h).
const Registration settings(DbKind::Company, [] {
  return std::vector<Table>{Table{"dProfil", {c("prfProfil", T::Text)}, {}, {}, {}}};
});

}  // namespace

}  // namespace dx::schema
