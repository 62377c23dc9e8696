#pragma once
// The review of the documents of one store and kind: one row per document
// (grouped by its header columns) with its sums, the totals over the rows,
// and the lines of one document.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <optional>

class QSqlQuery;

#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/value.h"

namespace dx::materials {

struct ReviewFilter {
  int magacin = 1;
  int vid = 1;
  qint64 partner = 99999;  // 99999: every partner
  QDate od, doDatum;
  qint64 grupaOd = 0, grupaDo = 9999;
  // A document whose partner has no row in dDobkup: listed with
  // kMissingCodeName (false), or left out (true, the outlets' review).
  bool partnerRequired = false;
};

inline constexpr qint64 kAllPartners = 99999;
// The name shown for a code (partner, unit, article) that has no row: the
// document is listed all the same.
inline constexpr const char* kMissingCodeName = " ??? ";

// The head query and its bound values.  Columns: matBrojDok, matDatum,
// matPartner, Dobavuvac, matDospeva, matOrgDokum, matDeviza, matOrgDatum,
// VkBezDDV, VkDDV, VkNabavna, VkFakt, vkZavTros, VkDevizna (the sums in
// ten-thousandths of a denar).
struct SqlQuery {
  QString sql;
  QVariantList values;
};
SqlQuery reviewHeadQuery(const ReviewFilter& f);

// The conditions the document reviews put on the lines of dMater (alias m):
// store, kind, date range, group range and, below kAllPartners, one partner.
// Appended to q.sql right after the caller's WHERE, with their bound values.
template <class Filter>
void addReviewConditions(SqlQuery& q, const Filter& f) {
  q.sql +=
      "m.matMagacin = ? AND m.matVidDok = ? AND m.matDatum >= ? AND m.matDatum <= ? "
      "AND m.matGrupa >= ? AND m.matGrupa <= ?";
  q.values << f.magacin << f.vid << value::dateToDb(f.od) << value::dateToDb(f.doDatum) << f.grupaOd << f.grupaDo;
  if (f.partner < kAllPartners) {
    q.sql += " AND m.matPartner = ?";
    q.values << f.partner;
  }
}
// The lines of one document: matStavka, matArtikal, ImeArtikal, matEdm,
// matKolicina, matFaktCena, Trosoci, NabCenaBez, matDanok, NabavnaSo,
// matDeviza, matDevCena, matProcent, matRabatProc.
SqlQuery reviewLinesQuery(int magacin, int vid, const QString& broj);
// Which of them, and how many: a line whose article is missing from the
// catalogue shown with kMissingCodeName or left out; a page of `limit`
// lines (0: all) after line `after`.
struct ReviewLinesPage {
  bool articleRequired = false;
  std::optional<qint64> after;
  int limit = 0;
};
SqlQuery reviewLinesQuery(int magacin, int vid, const QString& broj, const ReviewLinesPage& page);

struct ReviewTotals {
  int count = 0;
  Money fakt, zavTros, bezDdv, ddv, nabavna;
};
ResultOf<ReviewTotals> reviewTotals(const QSqlDatabase& db, const ReviewFilter& f);
// The same over the head query that has run, read to its end (a window that
// shows the rows afterwards runs the query once).
ReviewTotals reviewTotals(QSqlQuery& executedHeadQuery);

// The checks of the boxes before the query: dates that are dates, group
// bounds that are whole numbers.
inline constexpr const char* kMsgBadGroup = "Pogresna grupa: ";
inline constexpr const char* kMsgBadFirstDate = "Pogresen poceten datum: ";
inline constexpr const char* kMsgBadLastDate = "Pogresen kraen datum: ";

}  // namespace dx::materials
