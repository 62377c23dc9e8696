// The tables of the main window's own company settings.
#include "common/core/db/schema.h"

namespace dx::schema {

namespace {

// The company's setting of the main menu (app/core/menu_setting.h): one row
// at most; without it the menu shows as it always has.
const Registration menu(DbKind::Company, [] {
  Table meni{"dMeni", {{"menSkrieni", ColType::YesNo, "NOT NULL DEFAULT 0"}}, {}, {}, {}};
  meni.version = 19;
  return std::vector<Table>{meni};
});

}  // namespace

}  // namespace dx::schema
