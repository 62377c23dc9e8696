#pragma once
// The outlets' recipes: "Normativi vo Ugostitelstvo" and its review "Pregled
// na Normativi vo Ugostitelstvo", production's bill windows over the same
// table (dNormativi) with the outlets' texts, caller codes (11, 12 and 22
// of the article list) and prints; the review asks by name before it
// deletes the bill of a product no outlet keeps.
#include "production/ui/frmnormativi.h"
#include "production/ui/frmnormatpregl.h"

namespace dx::hospitality {

class FrmUgoNormativi : public production::FrmNormativi {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmUgoNormativi";
  static constexpr const char* kTitle = "Normativi vo Ugostitelstvo";
  explicit FrmUgoNormativi(QWidget* parent = nullptr);
};

class FrmUgoNormatPregl : public production::FrmNormatPregl {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmUgoNormatPregl";
  static constexpr const char* kTitle = "Pregled na Normativi vo Ugostitelstvo";
  explicit FrmUgoNormatPregl(QWidget* parent = nullptr);
};

}  // namespace dx::hospitality
