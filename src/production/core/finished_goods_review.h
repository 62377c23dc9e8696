#pragma once
// The review of production documents: the documents of one store and kind
// dated in a period, one row per document (grouped by number, date, the
// other store and its kind) with its value at purchase cost, read a page
// at a time; their count and total in one read.  Any store and kind may be
// reviewed; only rows whose matPartner is a store are listed.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "common/core/money.h"
#include "common/core/result.h"
#include "materials/core/review.h"

namespace dx::production {

struct GoodsReviewFilter {
  int store = 3;
  int kind = 6;
  QDate from, to;
};

// Columns matBrojDok, matDatum, matPartner, Dobavuvac (the other store's
// name), VkFakt (ten-thousandths), matPaketi; ordered by number as text.
materials::SqlQuery goodsReviewQuery(const QSqlDatabase& db, const GoodsReviewFilter& f);

struct GoodsReviewTotals {
  int count = 0;
  Money total;
};
ResultOf<GoodsReviewTotals> goodsReviewTotals(const QSqlDatabase& db, const GoodsReviewFilter& f);

// The lines of a picked document: matStavka, matArtikal, matRabatProc,
// ImeArtikal, matEdm, matKolicina, matFaktCena, in line order.
materials::SqlQuery goodsReviewLinesQuery(int store, int kind, const QString& broj);

// The question of the review's delete.
QString goodsDeleteQuestion(const QString& store, const QString& kind, const QString& broj);

}  // namespace dx::production
