#pragma once
// The prints of production documents: the receipt of the products and the
// issue of the components from the production window, and the review's
// document and list.  Codes reach the formulas through the parameter row.
//
//   report::showReport(productionLaunch(GoodsHalf::Receipt, stores, "30013/26"), this);
#include <QDate>
#include <QString>

#include "common/core/report/launch.h"
#include "materials/core/transfer_prints.h"

namespace dx::production {

inline constexpr const char* kTemplateProizvodstvo = "J:\\Materijalno\\crProizvodstvo.rpt";
inline constexpr const char* kTemplateProizPregl = "J:\\Materijalno\\crProizPregl.rpt";

struct GoodsStores {
  int issuing = 1;
  QString issuingName;
  int receiving = 3;
  QString receivingName;
};

// "priem od proizvods." (Receipt: the product rows) and "razdol`. surovini"
// (Issue: the component rows); Broj5 and Broj6 name the half printed.
enum class GoodsHalf { Receipt, Issue };
report::Launch productionLaunch(GoodsHalf half, const GoodsStores& s, const QString& broj);
// The same print of another document of two sides on the template (a
// cutting): its issue and receipt kinds, the receipt side or the issue side.
report::Launch productionLaunch(bool receipt, const GoodsStores& s, int issueKind, int receiptKind,
                                const QString& broj);

// What the review's prints read of the review: its boxes and the current
// head row.
struct GoodsReviewPrint : materials::ReviewPrint {};
// "dokument": the picked document; the issuing store's code and name go to
// Broj1 and Tekst2, the receiving store's to Broj3 and Tekst3, whichever
// half was listed.
report::Launch goodsReviewDocumentLaunch(const GoodsReviewPrint& p);
// "pregled": every line of the store and kind in the period, by number.
report::Launch goodsReviewListLaunch(const GoodsReviewPrint& p);

}  // namespace dx::production
