#pragma once
// The report parameters: the one row of Naslov that every launch rewrites
// before its report starts, and the scratch rows of Izlez that grid reports
// fill from the grid on the screen.  Both live in the workstation's
// report-parameter database (the session connection bazaNaslov()).
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <type_traits>
#include <vector>

#include "common/core/money.h"
#include "common/core/db/schema.h"

class QAbstractItemModel;

namespace dx::report {

// One column of the parameter row and its value: a QDate for Datum*, a
// QString for Tekst*, a number for Broj*, a dx::Money (QVariant::fromValue)
// for Iznos*.  Texts shown in boxes are read as well ("15-03-2013" into a
// date, "1,234.50" into an amount); an invalid QVariant or a blank text
// stores NULL.
struct Param {
  QString column;
  QVariant value;
  Param(QString c, QVariant v) : column(std::move(c)), value(std::move(v)) {}
  Param(QString c, Money m) : column(std::move(c)), value(QVariant::fromValue(m)) {}
  Param(QString c, const QDate& d) : column(std::move(c)), value(d) {}
  Param(QString c, const QString& s) : column(std::move(c)), value(s) {}
  Param(QString c, const char* s) : column(std::move(c)), value(QString::fromUtf8(s)) {}
  template <typename N, std::enable_if_t<std::is_arithmetic_v<N>, int> = 0>
  Param(QString c, N n) : column(std::move(c)), value(number(n)) {}

 private:
  template <typename N>
  static QVariant number(N n) {
    if constexpr (std::is_same_v<N, bool>) return QVariant(n);  // stored as -1 / 0
    else if constexpr (std::is_floating_point_v<N>) return QVariant(static_cast<double>(n));
    else return QVariant(static_cast<qlonglong>(n));
  }
};
using Params = std::vector<Param>;

// Rewrites the parameter row: adds it when Naslov is empty, else changes its
// first row.  Only the columns given are written; the others keep the values
// of an earlier report.  `firma` receives the company code of the open
// company database unless the caller gives its own.  All or nothing; on
// failure shows the message and returns false.
bool polniNaslov(const Params& values);
bool polniNaslov(const Params& values, const QSqlDatabase& db);
// The same with the company given: `firma` receives the code of `companyPath`
// (nothing when it is empty).
bool polniNaslov(const Params& values, const QSqlDatabase& db, const QString& companyPath);

// One grid column that feeds a column of Izlez.
struct GridColumn {
  int gridColumn = 0;  // model column / index into a row's texts
  QString column;      // Izlez column, e.g. "Tekst1", "Iznos3"
};
using GridColumns = std::vector<GridColumn>;

// Empties Izlez and adds one row per grid line, with Stavka = 1, 2, ... in
// grid order and each listed column taken from the text the grid shows
// (dates "dd-mm-yyyy", amounts "##,##0.00"), stored as the column's type.
// All or nothing; on failure shows the message and returns false.
bool polniIzlez(const QAbstractItemModel& grid, const GridColumns& columns);
bool polniIzlez(const std::vector<QStringList>& rows, const GridColumns& columns);
bool polniIzlez(const std::vector<QStringList>& rows, const GridColumns& columns, const QSqlDatabase& db);
// The same with Stavka taken from `stavki`, one number per row (a print that
// leaves rows of the grid out keeps the numbers of those it writes).
bool polniIzlez(const std::vector<QStringList>& rows, const GridColumns& columns, const std::vector<qint64>& stavki,
                const QSqlDatabase& db);

// Empties Izlez and adds one row per element of `rows`, each the columns
// and values it names (a Stavka of its own when it names one), stored as
// polniNaslov stores its values: numbers and amounts as given, never read
// back from shown texts.  All or nothing; on failure shows the message and
// returns false.
bool polniIzlezRows(const std::vector<Params>& rows);
bool polniIzlezRows(const std::vector<Params>& rows, const QSqlDatabase& db);

}  // namespace dx::report
