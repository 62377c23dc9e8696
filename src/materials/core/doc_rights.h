#pragma once
// The access level a write of stock documents needs, per area: adding 2,
// changing 3, deleting 4, each refused with the area's own text.  The
// receipt windows test dozPriemMat, the goods-invoicing windows
// dozFakturiMat; the copy and change windows test the field of the review
// that opened them.
#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::materials {

struct DocRights {
  const char* field;
  const char* msgAdd;
  const char* msgChange;
  const char* msgDelete;
};

inline constexpr DocRights kReceiptRights{"dozPriemMat", "Nemate dozvola za vnesuvanje vo Priemot vo Materijalno",
                                          "Nemate dozvola za promena vo Priemot vo Materijalno",
                                          "Nemate dozvola za brisenje vo Priemot vo Materijalno"};
inline constexpr DocRights kInvoiceRights{"dozFakturiMat", "Nemate dozvola za vnesuvanje vo Fakturite vo Materijalno",
                                          "Nemate dozvola za promena vo Fakturite vo Materijalno",
                                          "Nemate dozvola za brisenje vo Fakturite vo Materijalno"};

// Ok when the user's level of the area reaches `level` (2 add, 3 change,
// 4 delete); else the refusal with the area's text.
Result checkDocRight(const RightsRow& rights, const DocRights& area, int level);

}  // namespace dx::materials
