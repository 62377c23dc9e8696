#include "materials/ui/grid_model.h"

#include <QSqlQuery>

#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/value.h"

namespace dx::materials {

void DocGridModel::setColumns(std::vector<std::pair<QString, CellFormat>> columns) { columns_ = std::move(columns); }

void DocGridModel::setColumnTable(std::span<const std::pair<const char*, CellFormat>> columns) {
  columns_.clear();
  for (const auto& [caption, format] : columns) columns_.emplace_back(caption, format);
}

Result DocGridModel::show(const QSqlDatabase& db, const SqlQuery& q) {
  QSqlQuery query(db);
  QSqlError e;
  if (!execInto(query, q.sql, q.values, &e, Rows::Scrollable)) {
    clearRows();
    return Result::dbError(e, kTitleGreskaCitanje);
  }
  setQuery(std::move(query));
  return Result::ok();
}

void DocGridModel::takeQuery(QSqlQuery&& q) { setQuery(std::move(q)); }

void DocGridModel::clearRows() { setQuery(QSqlQuery()); }

QVariant formatCell(const QVariant& v, CellFormat f, int role) {
  if (role == Qt::TextAlignmentRole && f != CellFormat::Plain && f != CellFormat::AsTyped) return int(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return role == Qt::TextAlignmentRole ? QVariant() : v;
  if (v.isNull()) return QString();
  switch (f) {
    case CellFormat::Plain: {
      const QString s = v.toString();
      // Dates as stored show as "dd-mm-yyyy".
      const QDate d = QDate::fromString(s, "yyyy-MM-dd");
      return d.isValid() ? value::date(d) : cyr::toDisplay(s);
    }
    case CellFormat::AsTyped: return cyr::asTyped(v.toString());
    case CellFormat::Code: return QString::number(qRound64(v.toDouble()));
    case CellFormat::Whole: return value::whole(v.toDouble());
    case CellFormat::Amount: return " " + value::amount(Money::fromDb(v));
    case CellFormat::Price: return " " + value::price(Money::fromDb(v));
    case CellFormat::Quantity: return value::quantity(v.toDouble());
    case CellFormat::Percent: return " " + value::number(v.toDouble(), 2);
  }
  return v;
}

QVariant DocGridModel::data(const QModelIndex& index, int role) const {
  const QVariant v = QSqlQueryModel::data(index, role == Qt::DisplayRole ? Qt::DisplayRole : role);
  if (index.column() >= int(columns_.size()) || (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)) return v;
  if (role == Qt::TextAlignmentRole &&
      (columns_[index.column()].second == CellFormat::Plain || columns_[index.column()].second == CellFormat::AsTyped))
    return v;
  return formatCell(v, columns_[index.column()].second, role);
}

QVariant DocGridModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && role == Qt::DisplayRole && section < int(columns_.size()))
    return cyr::toDisplay(columns_[section].first);
  return QSqlQueryModel::headerData(section, o, role);
}

}  // namespace dx::materials
