#include "production/core/sql_grid.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/value.h"

namespace dx::production {

QString shownQuantity(const QVariant& v, int decimals) {
  return v.isNull() ? QString() : " " + value::number(v.toDouble(), decimals);
}
QString shownDate(const QVariant& v) { return value::date(value::dateFromDb(v)); }
QString shownWhole(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); }

SqlGridModel::SqlGridModel(std::vector<SqlGridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

Result SqlGridModel::setQuery(const QSqlDatabase& db, const QString& sql, const QVariantList& params) {
  beginResetModel();
  db_ = db;
  sql_ = sql;
  params_ = params;
  rows_.clear();
  atEnd_ = false;
  std::vector<QVariantList> page;
  const Result r = readPage(&page);
  rows_ = std::move(page);
  endResetModel();
  return r;
}

void SqlGridModel::clear() {
  beginResetModel();
  rows_.clear();
  sql_.clear();
  atEnd_ = true;
  endResetModel();
}

Result SqlGridModel::readPage(std::vector<QVariantList>* into) {
  QSqlQuery q(db_);
  q.setForwardOnly(true);
  QVariantList values = params_;
  values << kPage + 1 << static_cast<qlonglong>(rows_.size());
  into->clear();
  if (Result r = run(q, sql_ + " LIMIT ? OFFSET ?", values, kTitleGreskaCitanje); !r) {
    atEnd_ = true;
    return r;
  }
  int n = 0;
  while (q.next()) {
    if (++n > kPage) break;  // the row past the page says there is more
    QVariantList row;
    for (int i = 0; i < q.record().count(); ++i) row << q.value(i);
    into->push_back(std::move(row));
  }
  atEnd_ = n <= kPage;
  return Result::ok();
}

QVariant SqlGridModel::value(int row, int column) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
  return rows_[row].value(column);
}

int SqlGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}
int SqlGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant SqlGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  const QVariant v = rows_[index.row()].value(index.column());
  const SqlGridColumn& c = columns_[index.column()];
  if (role == Qt::DisplayRole) return c.shown ? c.shown(v) : v.toString();
  if (role == Qt::UserRole) return v;
  if (role == Qt::TextAlignmentRole)
    return int((c.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  return {};
}

QVariant SqlGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
      section < static_cast<int>(columns_.size()))
    return cyr::toDisplay(columns_[section].caption);
  return {};
}

bool SqlGridModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && !atEnd_; }

void SqlGridModel::fetchMore(const QModelIndex& parent) {
  if (parent.isValid() || atEnd_) return;
  std::vector<QVariantList> page;
  const Result r = readPage(&page);
  if (!r) {
    reportResult(r);
    return;
  }
  if (page.empty()) return;
  const int before = static_cast<int>(rows_.size());
  beginInsertRows({}, before, before + static_cast<int>(page.size()) - 1);
  for (QVariantList& row : page) rows_.push_back(std::move(row));
  endInsertRows();
}

}  // namespace dx::production
