#pragma once
// The review of a shop's documents: one row per document of a store, kind
// and period (grouped by its head columns, joined to its partner) with its
// sums at purchase and at sale prices, the count and totals of the list in
// one read, the lines of one document, and the delete of the document shown.
//
//   ShopReviewFilter f{10, 21, kAllSuppliers, od, doDatum};
//   model->show(db, shopReviewQuery(f));              // the grid, read as it scrolls
//   ResultOf<ShopReviewTotals> t = shopReviewTotals(db, f);
//   deleteShopDocument(db, rights, {10, 21, "0012/21"});
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "materials/core/doc_rights.h"
#include "materials/core/receipt.h"
#include "materials/core/review.h"

namespace dx::retail {

using materials::DocKey;
using materials::SqlQuery;

inline constexpr qint64 kAllSuppliers = 99999;  // this code and above: every supplier

struct ShopReviewFilter {
  int magacin = 10;
  int vid = 21;
  qint64 partner = kAllSuppliers;
  QDate od, doDatum;  // both included
};

// The list: matBrojDok, matDatum, VkNabavna, VkDDV, VkRazlika, VkupenDDV,
// VkProdazna, matPartner, Dobavuvac, matOrgDokum, matDospeva, matDeviza,
// VkDevizna, VkFakt, VkZavTros (sums in ten-thousandths), by date.  A
// document whose partner has no row is not listed.  VkNabavna holds the
// customs on imports (kind 2) only; VkRazlika takes them off for every kind.
SqlQuery shopReviewQuery(const ShopReviewFilter& f);

struct ShopReviewTotals {
  int count = 0;  // rows of the list
  Money nabavna, ddv, vkupenDdv, prodazna, razlika;
  bool operator==(const ShopReviewTotals&) const = default;
};
// The count and the five totals of the list: its rows' sums added up.
ResultOf<ShopReviewTotals> shopReviewTotals(const QSqlDatabase& db, const ShopReviewFilter& f);
// The same over the list's query that has run, read to its end (a window
// that shows the rows afterwards runs the query once).
ShopReviewTotals shopReviewTotals(QSqlQuery& executedListQuery);

// The lines of one document joined to their article (a line of a missing
// article is not shown), in line order: matStavka, matArtikal, ImeArtikal,
// matEdm, matKolicina, NabCena, matDanok, matProdazna, ObvrskaDDV, RazlCena,
// matDeviza, matDevCena, matProcent, matRabatProc, matFaktCena, Trosoci.
SqlQuery shopReviewLinesQuery(const DocKey& key);

// The level the review's delete needs.
inline constexpr materials::DocRights kShopReviewRights{
    "dozSostojbaProd", "Nemate dozvola za vnesuvanje vo Sostojba vo Prodavnica",
    "Nemate dozvola za promena vo Sostojba vo Prodavnica", "Nemate dozvola za brisenje vo Sostojba vo Prodavnica"};

// "Dali sakate da go izbrisete prikazaniot dokument  10/21-'0012/21' ?"
QString deleteQuestion(const DocKey& key);
inline constexpr const char* kMsgNothingDeleted = "Dokumentot %1 ne postoi: nisto ne e izbrisano.";

// Deletes every line of the document and its dependent-cost rows in one
// transaction.  Refused without the delete level of the review, for a
// posted document (its journal exists), for lines in a locked month,
// when the document has no lines any more (kMsgNothingDeleted), and when it
// would take back goods that have left the shop since
// (materials/core/stock_left.h, WriteRefusal::NoStock).
Result deleteShopDocument(const QSqlDatabase& db, const RightsRow& rights, const DocKey& key);

}  // namespace dx::retail
