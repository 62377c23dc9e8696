#pragma once
// The review of outlet sales: the documents of one store and kind in a
// period and a range of article groups, one row per document with its
// purchase cost, value without VAT, VAT, value with VAT and margin, the
// totals of the list, and the lines of one document.  With kind 35 or 65
// in the box it lists the produced or consumption rows of the sales, whose
// sale columns are 0.
//
//   SaleReviewFilter f{.magacin = 22, .vid = 47, .od = ..., .doDatum = ...};
//   materials::SqlQuery head = saleReviewHeadQuery(f);   // run it, then
//   SaleReviewTotals t = saleReviewTotals(query);         // read to its end
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include "common/core/money.h"
#include "common/core/result.h"
#include "materials/core/review.h"

namespace dx::hospitality {

struct SaleReviewFilter {
  int magacin = 20;
  int vid = 47;
  qint64 grupaOd = 1, grupaDo = 999;
  QDate od, doDatum;
};

// One row per document of the lines whose group lies in the range, grouped
// by number, date, partner and due date, in number order.  Columns:
// matBrojDok, matDatum, matPartner, Dobavuvac, matDospeva, VkNabavna,
// VkBezDDV, VkDDV, VkProdazna, VkRazlika (each a sum of the line amounts as
// a paper prints them).  A partner without a row shows " ??? ".
materials::SqlQuery saleReviewHeadQuery(const SaleReviewFilter& f);
inline constexpr int kSaleReviewFirstSum = 5;

// The lines of one document with their article, in line order: matStavka,
// matArtikal, ImeArtikal, matFaktCena, matEdm, matKolicina, matPaketi,
// Razlika, matDanok, matProdazna, matProcent, matRabatProc, matRabatIzn,
// CenaBezRabat, Prodazna, matDeviza, matDevCena.
materials::SqlQuery saleReviewLinesQuery(int magacin, int vid, const QString& broj);

struct SaleReviewTotals {
  int count = 0;
  Money nabavna, bezDdv, ddv, prodazna, razlika;
};
// The count and totals of a head query that has run, read to its end.
SaleReviewTotals saleReviewTotals(QSqlQuery& executedHeadQuery);
ResultOf<SaleReviewTotals> saleReviewTotals(const QSqlDatabase& db, const SaleReviewFilter& f);

// The delete question: "Dali sakate da go izbrisete prikazaniot dokument  <store>/<kind>-'<number>' ?"
QString saleDeleteQuestion(const QString& store, const QString& kind, const QString& broj);

}  // namespace dx::hospitality
