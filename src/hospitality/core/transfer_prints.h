#pragma once
// The prints of the outlet transfers: the issue note ("prenosnica izlez",
// the giving store's kind-46 rows) and the receipt note ("prenosnica
// priem", the taking store's kind-6 rows) of the transfer window, and the
// review's list and the note of its shown document.  Each note selects the
// side it names.  The store codes reach the formulas through the parameter
// row; the names are read from the catalogue of stores under the codes.
//
//   report::Launch l = transferNoteLaunch(materials::NoteSide::Issue, head);
//   report::showReport(l, this);
#include <QString>

#include "common/core/report/launch.h"
#include "hospitality/core/transfer.h"
#include "materials/core/transfer_prints.h"

namespace dx::hospitality {

inline constexpr const char* kTemplateUgoPrenosnica = "J:\\Ugostitelstvo\\crPrenosnica.rpt";
inline constexpr const char* kTemplateUgoPrenosPregl = "j:\\Ugostitelstvo\\crPrenosPregl.rpt";

// The note of one side: Broj1 giving store, Broj2 46, Broj3 taking store,
// Broj4 6, Broj5 and Broj6 the kind and store of the side printed, Tekst2
// the taking store's name, Tekst3 the giving store's, Tekst7 the number.
report::Launch transferNoteLaunch(materials::NoteSide side, const TransferHead& head);

// The review's note of the shown document (the store and kind on screen):
// Broj1/Broj2 the giving side and Broj3/Broj4 the taking side whichever
// side is listed, Broj5/Broj6 the listed kind and store, whose rows it
// prints.
report::Launch transferReviewNoteLaunch(const materials::ReviewPrint& p);
// The review's list: every line of the store and kind in the period, by
// number.
report::Launch transferReviewListLaunch(const materials::ReviewPrint& p);

}  // namespace dx::hospitality
