#pragma once
// The two notes of a semi-product document, on one template: "priem
// poluproizvodi" lists the product rows (kind 4), "razdol`uvawe surovini"
// the component rows (kind 44), both of the outlet under the number; the
// parameter row names the outlet in Broj1, Broj3 and Broj6, its name in
// Tekst2 and Tekst3, the number in Tekst7, and the note's kind in Broj5.
//
//   report::showReport(semiProductLaunch(SemiNote::Products, 22, "Kafule", "20001/26"), this);
#include <QString>

#include "common/core/report/launch.h"

namespace dx::hospitality {

inline constexpr const char* kTemplatePoluProizvod = "J:\\Ugostitelstvo\\crPoluProizvod.rpt";

enum class SemiNote { Products, Components };
report::Launch semiProductLaunch(SemiNote note, int store, const QString& storeName, const QString& broj);

}  // namespace dx::hospitality
