#pragma once
// The print of a sales breakdown: the template of the detail shown, the
// parameter row written from the window's boxes and labels, and the
// selection formula chosen by the boxes.  The report reads the sales lines
// itself; the grid is not handed over.
#include <QString>
#include <optional>

#include "common/core/report/launch.h"
#include "common/core/report/naslov.h"
#include "sales/core/breakdown_config.h"
#include "sales/core/breakdown_listing.h"

namespace dx::sales {

// The template of a window at a detail ("J:\\Materijalno\\crProd....rpt").
QString breakdownTemplate(const BreakdownConfig& config, Detail detail);

// The caption and the code of a price basis as the parameter row holds
// them (Tekst3, Broj3).
QString priceCaption(PriceBasis basis);
int priceCode(PriceBasis basis);

// The numbers of the boxes a print reads.
struct PrintNumbers {
  qint64 store = 0, kind = 0, group1 = 0, group2 = 0, customer = 0, unit = 0;
};

// The selection formula of a window for the numbers and texts of its boxes:
// one of the window's texts as its users know them; the listings by
// customer and by chain without the place range when no place is typed,
// so that "every place" covers the customers without one too.
QString breakdownFormula(const BreakdownConfig& config, const PrintNumbers& n, const BreakdownBoxes& boxes);

// Every selection text of the five windows, in the order of the table.
int formulaCount();
QString formulaAt(int i);

// The parameter row of a print.
report::Params breakdownNaslov(const BreakdownConfig& config, const PrintNumbers& n, const BreakdownBoxes& boxes,
                               const BreakdownLabels& labels);

// The whole launch of a print from the boxes as they stand; an empty kind
// box becomes "0" in *boxes.  nullopt after the message when a number box
// holds no whole number or a period box no date.
std::optional<report::Launch> breakdownLaunch(const BreakdownConfig& config, BreakdownBoxes* boxes,
                                              const BreakdownLabels& labels);

}  // namespace dx::sales
