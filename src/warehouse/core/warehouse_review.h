#pragma once
// The review of the warehouse documents of one warehouse and kind in a
// period: one row per document (per distinct header) with its sale totals,
// the totals over the rows in one read, and the lines of one document.
// Documents written with no business unit (0) or no profit centre (one
// blank) are listed even when those code lists hold no such row.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include "common/core/money.h"
#include "common/core/result.h"

namespace dx::warehouse {

inline constexpr qint64 kAllCodes = 99999;  // a partner or unit code from here on means all
inline constexpr const char* kAllProfitCentres = " ";

struct ReviewFilter {
  int magacin = 1;
  int vidDok = 41;
  qint64 partner = kAllCodes;
  qint64 patnik = kAllCodes;
  QString profCentar = kAllProfitCentres;
  QDate od, doDatum;
};

struct SqlQuery {
  QString sql;
  QVariantList values;
};

// The document list, ordered by number: magBrojDok, magOrgDokum, magDatum,
// magPartner, magPatnik, magProfCentar, ImePatnik, ImeProf, Dobavuvac,
// magDospeva, Prevoznik, Vozilo, VkBezDDV, VkDDV, VkProdazna (the sums as
// money values).
SqlQuery reviewQuery(const ReviewFilter& f);

struct ReviewTotals {
  int count = 0;
  Money bezDdv, ddv, soDdv;
};
// The count of the listed rows and the sums of their totals.
ResultOf<ReviewTotals> reviewTotals(const QSqlDatabase& db, const ReviewFilter& f);

// The lines of one document in line order: magStavka, magArtikal,
// ImeArtikal, magFaktCena, magEdm, magKolicina, magPaketi, magDanok,
// magProdazna, magProcent, magRabatProc, magRabatIzn, CenaBezRabat, Prodazna.
SqlQuery reviewLinesQuery(int magacin, int vidDok, const QString& broj);

// The caption of the document list after a search.
QString reviewCaption(int count);

}  // namespace dx::warehouse
