#pragma once
// The depreciation list of a period: one row per run of an asset's
// movements in the chosen order, with its base (kinds below 40 dated before
// the period end), its earlier write-off (kinds 40 to 79 dated before the
// start) and the depreciation of the period (kind 41 from the start on),
// the three totals and the state of the window's actions that follows.
//
//   ListFilter f{.start = poc, .end = zav, .nomen = "12"};
//   ResultOf<DepreciationList> l = readDepreciationList(bazaFirma(), f);
//   const ListActions a = actionsAfter(l.value);
//
// Filters are bound values; "0" (0 for the unit) is no filter.  Only assets
// activated on or before the end, of a group in dNomen, are listed, and
// movements dated before the end day.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"

namespace dx::assets {

enum class ListOrder { Sifra, Konto, Nomen, DelEdinica };

struct ListFilter {
  QDate start, end;
  QString konto = QStringLiteral("0");
  QString nomen = QStringLiteral("0");
  int delEdinica = 0;
  bool onlyActive = true;  // "samo aktiv.": status "1" alone
  ListOrder order = ListOrder::Sifra;
};

// The status date of an asset that is neither written off nor sold.
inline const QDate kListNoStatusDate{1900, 1, 1};

struct ListRow {
  qint64 sifra = 0;
  QString naziv;
  QString konto, nomen;  // six characters
  double rate = 0;       // the group's rate plus the asset's own
  int delEdinica = 0;
  Money base, earlier, period;
  QString inventBroj;  // twenty characters
  QString status;
  QDate aktiviran;   // 1st of the activation month
  QDate statusDate;  // kListNoStatusDate when the status is not above "1"
  bool operator==(const ListRow&) const = default;
};

struct DepreciationList {
  std::vector<ListRow> rows;
  Money base, earlier, period;
};

// What the window offers after a display.
struct ListActions {
  bool calculate = false;      // no depreciation of the period among the listed assets
  bool deleteAndPost = false;  // the listed assets carry depreciation of the period
  bool print = false;          // a total is not zero (print is never disabled again)
  bool totals = false;         // the total labels shown
};
ListActions actionsAfter(const DepreciationList& list);

ResultOf<DepreciationList> readDepreciationList(const QSqlDatabase& db, const ListFilter& filter);

// The last month of the period that holds a depreciation row (kind 41) of
// any asset: the calculation is not offered again for such a period, and
// the window says from which month a calculation may start.  None when the
// period holds none.
ResultOf<std::optional<QDate>> lastDepreciatedMonth(const QSqlDatabase& db, const QDate& start, const QDate& end);
// The line that says so: %1 the month (mm/yyyy), %2 the first day after it.
inline constexpr const char* kMsgCalculatedTo =
    "Amortizacijata e presmetana do %1: nova presmetka mora da po~ne po posledniot presmetan mesec, od %2.";
QString calculatedToText(const QDate& lastMonth);

// The list print's selection formula: the base condition, the filters that
// apply (account, unit, group; group alone or with one other first) and,
// with "samo aktiv.", the status; the values travel in Naslov.
QString depreciationListFormula(const ListFilter& filter);
// Its sort fields by the order.
std::vector<QString> depreciationListSort(ListOrder order);

}  // namespace dx::assets
