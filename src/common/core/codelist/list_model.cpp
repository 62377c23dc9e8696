#include "common/core/codelist/list_model.h"

#include "common/core/db/db_error.h"
#include "common/core/cyrillic.h"
#include "common/core/messages.h"
#include "common/core/db/schema.h"
#include "common/core/session.h"
#include "common/core/value.h"

namespace dx::codelist {

ListModel::ListModel(const QString& table, std::vector<ListColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), table_(table), columns_(std::move(columns)) {}

bool ListModel::load(const QSqlDatabase& db, const ListQuery& query, QSqlError* error) {
  beginResetModel();
  ListQuery q = query;
  if (q.table.isEmpty()) q.table = table_;
  const bool ok = rows_.open(db, q, error);
  endResetModel();
  return ok;
}

void ListModel::reportReadError() const {
  const QSqlError e = rows_.takeReadError();
  if (!e.isValid()) return;
  // Not from inside the grid's painting: once it is done.
  QMetaObject::invokeMethod(
      const_cast<ListModel*>(this), [e] { PrikaziGreskiBaza(kTitleGreskaCitanje, kLabelGreskaBroj, e); },
      Qt::QueuedConnection);
}

int ListModel::find(const QString& column, const QVariant& value) const {
  const int place = rows_.find(column, value);
  reportReadError();
  return place;
}

int ListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_.count(); }

int ListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

namespace {

// Whether the column holds amounts, prices or rates: money or a number
// with decimals.
bool holdsFractions(const QString& table, const ListColumn& c) {
  if (c.yesNo) return false;
  const schema::ColType type = schema::columnType(table, c.column);
  return type == schema::ColType::Money || type == schema::ColType::Double;
}

QString shownListValue(const QString& table, const ListColumn& c, const QVariant& stored) {
  if (c.yesNo) {
    const bool yes = value::yesNoFromDb(stored);
    if (!c.yesText.isEmpty() || !c.noText.isEmpty()) return yes ? c.yesText : c.noText;
    return yes ? QStringLiteral("Da") : QStringLiteral("Ne");
  }
  if (stored.isNull() || !stored.isValid()) return QString();
  const bool money = schema::columnType(table, c.column) == schema::ColType::Money;
  if (!c.format.isEmpty()) return value::byPattern(money ? Money::fromDb(stored).toDouble() : stored.toDouble(), c.format);
  // Without a pattern of its own, a number with decimals shows in the one
  // format of the program's numbers: grouped, at least two decimals and as
  // many more as it holds ("5,000.00", "15,288.4615", "18.00").
  if (money) return value::exact(Money::fromDb(stored), 2);
  if (holdsFractions(table, c)) return value::exact(stored.toDouble(), 2);
  return stored.toString();
}

}  // namespace

QVariant ListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.count() || index.column() >= columnCount()) return {};
  const ListColumn& c = columns_[index.column()];
  // Numbers stand to the right.
  if (role == Qt::TextAlignmentRole && (!c.format.isEmpty() || holdsFractions(table_, c)))
    return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const QVariant v = rows_.value(index.row(), c.column);
  reportReadError();
  if (role == Qt::DisplayRole) {
    if (v.isNull() && !c.yesNo) return QString();
    if (!c.yesNo && c.format.isEmpty() && !holdsFractions(table_, c)) return v;
    return shownListValue(table_, c, v);
  }
  if (c.yesNo) return value::yesNoFromDb(v);
  return v.isNull() ? QVariant(QString()) : v;
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
    return cyr::toDisplay(columns_[section].caption);
  return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (editable_ && index.isValid()) f |= Qt::ItemIsEditable;
  return f;
}

void ListModel::setEditing(bool editable, const Rights& rights, const QString& keyColumn) {
  editable_ = editable;
  rights_ = rights;
  keyColumn_ = keyColumn;
}

bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!editable_ || role != Qt::EditRole || !index.isValid() || index.row() >= rows_.count()) return false;
  if (firma().DozvoliKorisnik.level(rights_.field) < rights_.update) {
    msgBox(rights_.updateRefused, MsgIcon::Information);
    return false;
  }
  const ListColumn& c = columns_[index.column()];
  const schema::ColType type = schema::columnType(table_, c.column);
  const std::optional<QVariant> parsed = type == schema::ColType::YesNo
                                             ? dx::value::codec(type).store(value.toBool())
                                             : dx::value::codec(type).parse(value.toString());
  // A number or a date cell may not be left empty.
  if (!parsed || (parsed->isNull() && type != schema::ColType::Text)) {
    msgBox(type == schema::ColType::Date ? "Pogresen datum !!!" : "Pogresen broj !!!", MsgIcon::Information);
    return false;
  }
  QVariant stored = *parsed;
  if (c.column.compare(keyColumn_, Qt::CaseInsensitive) == 0 && stored.toString().trimmed().isEmpty())
    stored = QVariant();  // the table's key refuses an empty key
  DbError err;
  if (!rows_.update(index.row(), {{c.column, stored}}, &err)) {
    PrikaziGreskiBaza(kTitleGreskaZapisuvanje, kLabelGreskaBroj, std::vector<DbError>{err});
    return false;
  }
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
  return true;
}

bool ListModel::deleteRow(int row) {
  if (!editable_ || row < 0 || row >= rows_.count()) return false;
  if (firma().DozvoliKorisnik.level(rights_.field) < rights_.remove) {
    msgBox(rights_.removeRefused, MsgIcon::Information);
    return false;
  }
  DbError err;
  if (!rows_.deleteStored(row, &err)) {
    PrikaziGreskiBaza(kTitleGreskaBrisenje, kLabelGreskaBroj, std::vector<DbError>{err});
    return false;
  }
  beginRemoveRows({}, row, row);
  rows_.take(row);
  endRemoveRows();
  return true;
}

}  // namespace dx::codelist
