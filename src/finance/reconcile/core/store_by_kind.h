#pragma once
// "Sostojba vo Magacin po Vid na Dokument": the stock-document lines of one
// store, one period and one range of article groups totalled per document
// kind (a kind the document-kind list lacks counts nowhere, kinds of 80 and
// above never), each kind's value in one of six measures: an input kind
// (below 40) as "vlez", an output kind (40 to 79) as "izlez"; the totals;
// the print's parameters and selection.
//
//   StoreKindFilter f{.magacin = 1, .grupaOd = 1, .grupaDo = 9999, .od = ..., .doo = ...};
//   ResultOf<StoreKindTotals> t = readStoreKinds(bazaFirma(), f, StoreMeasure::Nabavna660);
//
// This window's own sums: the sale price splits as a price that holds VAT
// at the line's rate, whatever the store keeps in matProdazna.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"
#include "finance/reconcile/core/stock_sums.h"

namespace dx {
class Dialect;
}

namespace dx::reconcile {

inline constexpr const char* kStoreKindTitle = "Sostojba vo Magacin po Vid na Dokument";
inline constexpr const char* kTemplatePoVidDokument = "j:\\Dizivevaz\\crPoVidDokument.rpt";
inline constexpr const char* kMsgNemaMagacin = "Molam odberete magacin !!!";
inline constexpr const char* kTitleNemaMagacin = "Pogresen magacin";
inline constexpr const char* kMsgGrupaBroj = "Grupata mora da bide cel broj !!!";
inline constexpr const char* kMsgGrupaOdDo = "Grupata od ne smee da bide pogolema od grupata do !!!";
inline constexpr const char* kTitleGrupa = "Pogresna grupa";

// The measures, in the order of their codes (Broj7 of the print: 1 to 6).
enum class StoreMeasure { Nabavna660 = 1, Ddv160, NabavnaDdv220, BezDdv751, Ddv260, SoDdv120 };


// The value of a kind's sums in a measure: `vlez` for an input kind.
Money storeMeasureValue(StoreMeasure m, int vidDok, const MatFinSums& s);
const char* storeMeasureCaption(StoreMeasure m);
const char* storeMeasureOption(StoreMeasure m);  // "opt660" ...

struct StoreKindFilter {
  qint64 magacin = 0;
  qint64 grupaOd = 0, grupaDo = 0;
  QDate od, doo;  // both included
};

struct StoreKindRow {
  int vidDok = 0;
  QString opis;
  MatFinSums sums;
  Money vlez, izlez;
  Money saldo() const { return vlez - izlez; }
};

struct StoreKindTotals {
  std::vector<StoreKindRow> rows;
  Money vlez, izlez;
  Money saldo() const { return vlez - izlez; }
  bool anyAmount() const { return !vlez.isZero() || !izlez.isZero(); }
};

// The boxes as typed: the filter, or the refusal of a store or group that is
// no whole number, of groups from above to, or of a period bound that is no
// date (each with its message and the box that keeps the focus).
struct StoreKindBoxes {
  QString magacin, datPoc, datZav, grupa1, grupa2;
};
ResultOf<StoreKindFilter> storeKindFilter(const StoreKindBoxes& b);

struct StoreKindQuery {
  QString sql;
  QVariantList params;
};
// matVidDok, dokOpis and the sums the measure takes, per kind.
StoreKindQuery storeKindQuery(const Dialect& d, const StoreKindFilter& f, StoreMeasure m);
// The sums per kind that the measure takes (the others stay 0), its values
// and the totals.
ResultOf<StoreKindTotals> readStoreKinds(const QSqlDatabase& db, const StoreKindFilter& f, StoreMeasure m);

// ---- the print -----------------------------------------------------------------

struct StorePrintBoxes {
  StoreKindBoxes boxes;
  QString imeMagacin;  // lblImeMagacin
  StoreMeasure measure = StoreMeasure::Nabavna660;
};
report::Params storeKindNaslov(const StorePrintBoxes& b);
QString storeKindFormula();

}  // namespace dx::reconcile
