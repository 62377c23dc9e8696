#pragma once
// The review of the outlets' purchases: one row per document of a store and
// kind in a period (its lines grouped by their head columns, joined to the
// supplier: a document whose supplier has no row is not listed), optionally
// of one supplier and a range of article groups, with its six sums; the
// list's count and five totals from the same read; the lines of one
// document a page at a time; and the delete of a whole document.  The area
// the copy and change windows write these documents under, kPurchaseRights:
// dozPriemProd, the outlets' posted test (isPurchasePosted, the store
// included) and their journal numbers.
//
//   materials::ReviewFilter f = purchaseReviewFilter();  // store 20, kind 5, all suppliers
//   QSqlQuery q = ...run purchaseReviewQuery(f)...;      // the grid's rows
//   materials::ReviewTotals t = materials::reviewTotals(q);
//   PurchaseLineRows lines;  lines.open(db, {20, 5, "00001/13"});
//   Result r = deletePurchase(db, rights, {20, 5, "00001/13"});
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include "common/core/db/paged_read.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "hospitality/core/purchase.h"
#include "materials/core/doc_rights.h"
#include "materials/core/receipt.h"
#include "materials/core/review.h"

namespace dx::hospitality {

inline constexpr qint64 kAllSuppliers = materials::kAllPartners;  // 99999 and above
inline constexpr int kReviewStore = 20;
inline constexpr int kReviewKind = 5;

// The review's filter as the window opens: outlet 20, kind 5, every
// supplier, groups 0 to 9999, documents of a known supplier only.
materials::ReviewFilter purchaseReviewFilter();

// The list (materials::reviewHeadQuery with a supplier required), in the
// order of the review's grid: matBrojDok, matDatum, VkFakt, vkZavTros,
// VkBezDDV, VkDDV, VkNabavna, matPartner, Dobavuvac, matOrgDokum,
// matDospeva, matDeviza, VkDevizna and (not shown) matOrgDatum, the sums in
// ten-thousandths, ordered by the number.
materials::SqlQuery purchaseReviewQuery(materials::ReviewFilter f);
// The count and the five totals of the list, in one read.
ResultOf<materials::ReviewTotals> purchaseReviewTotals(const QSqlDatabase& db, const materials::ReviewFilter& f);

// The lines of one document joined to their article (a line whose article
// is missing from the catalogue is not shown), in line order, a page at a
// time: matStavka, matArtikal, ImeArtikal, matEdm, matKolicina,
// matFaktCena, Trosoci, NabCenaBez, matDanok, NabavnaSo, matDeviza,
// matDevCena, matProcent, matRabatProc.
class PurchaseLineRows : public PagedRead<QSqlRecord, materials::DocKey> {
 public:
  bool fetchMore(Result* error = nullptr) override;
};

// "Dali sakate da go izbrisete prikazaniot dokument  20/5-'00001/13' ?"
QString deletePurchaseQuestion(const QString& store, const QString& kind, const QString& broj);

// Deletes every line of the document and its dependent-cost rows in one
// transaction.  Refused without level 4 of dozPriemProd, for a posted
// document (isPurchasePosted), for lines dated in a locked month, and when
// it would take back goods that have gone out of the outlet since
// (materials/core/stock_left.h).  Failures come under "Greska pri brisenje !!!".
Result deletePurchase(const QSqlDatabase& db, const RightsRow& rights, const materials::DocKey& key,
                      const QString& profil = QString());

}  // namespace dx::hospitality
