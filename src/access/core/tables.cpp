// The users and their access levels (the rights database), and the months
// closed for posting (a company's).
#include "common/core/db/schema.h"
#include "common/core/session.h"

namespace dx::schema {

namespace {

using T = ColType;

// A column; `width` as Column::width says.
using columns::c;

const Registration rights(DbKind::Rights, [] {
  Table t{"datPristap",
          {c("dozId", T::Long, "PRIMARY KEY AUTOINCREMENT"), c("dozVraboten", T::Text, "", 20), c("dozLozinka", T::Text)},
          {}, {}, {}};
  for (const char* f : kRightsFields) t.columns.push_back(c(f, T::Long, "NOT NULL DEFAULT 0"));
  return std::vector<Table>{t};
});

const Registration locks(DbKind::Company, [] {
  return std::vector<Table>{Table{"dZabrana", {c("zabGodina", T::Long, "", 4), c("zabMesec", T::Long, "", 2)}, {}, {}, {}}};
});

}  // namespace

}  // namespace dx::schema
