#include "common/core/doc/lines_model.h"

#include "common/core/cyrillic.h"
#include "common/core/money.h"

namespace dx::doc {

LinesModel::LinesModel(Document& doc, std::vector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), doc_(doc), columns_(std::move(columns)), texts_(static_cast<int>(columns_.size())) {
  for (const GridColumn& c : columns_)
    resolved_.push_back({typeOf(c), c.value ? -1 : doc_.slot(c.column), c.column.toLower()});
  connect(&doc_, &Document::aboutToReset, this, [this] {
    beginResetModel();
    texts_.clear();
  });
  connect(&doc_, &Document::reset, this, [this] {
    forgetTexts();
    endResetModel();
  });
  connect(&doc_, &Document::aboutToInsertLine, this, [this](int i) { beginInsertRows({}, i, i); });
  connect(&doc_, &Document::lineInserted, this, [this](int) {
    texts_.clear();
    endInsertRows();
  });
  connect(&doc_, &Document::aboutToRemoveLine, this, [this](int i) { beginRemoveRows({}, i, i); });
  connect(&doc_, &Document::lineRemoved, this, [this](int) {
    texts_.clear();
    endRemoveRows();
  });
  connect(&doc_, &Document::lineChanged, this, [this](int i) {
    texts_.clear();
    emit dataChanged(index(i, 0), index(i, columnCount() - 1));
  });
  connect(&doc_, &Document::headChanged, this, [this] {
    if (headsNow() != heads_) forgetTexts();
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  });
  // A save may give the head new values (its number) along with its lines.
  connect(&doc_, &Document::changed, this, [this] {
    if (headsNow() != heads_) forgetTexts();
  });
  heads_ = headsNow();
}

std::vector<QVariant> LinesModel::headsNow() const {
  std::vector<QVariant> out;
  out.reserve(columns_.size());
  for (size_t i = 0; i < columns_.size(); ++i) out.push_back(columns_[i].value ? QVariant() : doc_.head(resolved_[i].headName));
  return out;
}

void LinesModel::forgetTexts() {
  texts_.clear();
  heads_ = headsNow();
}

int LinesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : doc_.lineCount(); }

int LinesModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

schema::ColType LinesModel::typeOf(const GridColumn& c) const {
  if (c.type) return *c.type;
  if (c.value) return schema::ColType::Text;
  return schema::columnType(doc_.def().table, c.column);
}

QString LinesModel::shown(const QVariant& stored, schema::ColType type, const QString& pattern, value::Format format) {
  if (!stored.isValid() || stored.isNull()) return QString();
  if (pattern.isEmpty()) return value::codec(type).show(stored, format);
  const double v = type == schema::ColType::Money ? Money::fromDb(stored).toDouble() : stored.toDouble();
  return value::byPattern(v, pattern);
}

QVariant LinesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const GridColumn& c = columns_[index.column()];
  const Resolved& r = resolved_[index.column()];
  const Line& l = doc_.line(index.row());
  const schema::ColType type = r.type;
  auto stored = [&] {
    if (c.value) return c.value(l);
    if (r.slot >= 0) return l.hasAt(r.slot) ? l.at(r.slot) : doc_.head(r.headName);
    return l.has(c.column) ? l.value(c.column) : doc_.head(r.headName);
  };
  switch (role) {
    case Qt::DisplayRole:
      if (c.asTyped) return cyr::asTyped(shown(stored(), type, c.pattern, c.format));
      if (c.value) return shown(stored(), type, c.pattern, c.format);
      return texts_.text(index.row(), index.column(), [&] { return shown(stored(), type, c.pattern, c.format); });
    case Qt::EditRole:
      return stored();
    case Qt::TextAlignmentRole: {
      static const QVariant left = QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
      static const QVariant right = QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
      if (type == schema::ColType::Text || type == schema::ColType::Date || type == schema::ColType::YesNo)
        return left;
      return right;
    }
    default:
      return {};
  }
}

void LinesModel::multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const {
  const bool cell = index.isValid() && index.row() < rowCount() && index.column() < columnCount();
  for (QModelRoleData& d : roleDataSpan) {
    if (cell && (d.role() == Qt::DisplayRole || d.role() == Qt::EditRole || d.role() == Qt::TextAlignmentRole))
      d.setData(data(index, d.role()));
    else if (d.data().isValid())
      d.clearData();
  }
}

QVariant LinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
    return cyr::toDisplay(columns_[section].caption);
  return QAbstractTableModel::headerData(section, orientation, role);
}

int LinesModel::lineAt(const QModelIndex& index) const {
  return index.isValid() && index.row() < rowCount() ? index.row() : -1;
}

}  // namespace dx::doc
