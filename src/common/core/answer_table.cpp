#include "common/core/answer_table.h"

#include <QAbstractItemModel>
#include <QAbstractProxyModel>
#include <QPointer>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <array>

namespace dx {

// ---------------------------------------------------------------- PickRow

PickRow::PickRow(const QSqlRecord& record) {
  for (int i = 0; i < record.count(); ++i) cols_.append({record.fieldName(i), record.value(i)});
}

PickRow::PickRow(const QVariantMap& values) {
  for (auto it = values.constBegin(); it != values.constEnd(); ++it) cols_.append({it.key(), it.value()});
}

PickRow PickRow::fromIndex(const QModelIndex& index) {
  if (!index.isValid()) return {};
  QModelIndex i = index;
  const QAbstractItemModel* m = i.model();
  while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(m)) {
    i = proxy->mapToSource(i);
    m = proxy->sourceModel();
    if (!i.isValid() || !m) return {};
  }
  if (const auto* q = qobject_cast<const QSqlQueryModel*>(m)) return PickRow(q->record(i.row()));
  PickRow row;
  for (int c = 0; c < m->columnCount(i.parent()); ++c) {
    const QString name = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    row.cols_.append({name, m->data(m->index(i.row(), c, i.parent()), Qt::EditRole)});
  }
  return row;
}

bool PickRow::contains(const QString& column) const {
  for (const auto& c : cols_)
    if (c.first.compare(column, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QVariant PickRow::value(const QString& column) const {
  for (const auto& c : cols_)
    if (c.first.compare(column, Qt::CaseInsensitive) == 0) return c.second;
  return {};
}

QStringList PickRow::columns() const {
  QStringList names;
  for (const auto& c : cols_) names << c.first;
  return names;
}

// ------------------------------------------------------------- asked codes

namespace picker_detail {

namespace {

// The window that asked through requestPick, per caller code.  An answer is
// written only into that very instance: a window closed since it asked, or
// closed and opened anew, gets nothing.  When the asking window goes away its
// pending code is cleared, so a later request of a new instance starts clean.
struct Asked {
  std::uint8_t value = 0;
  QPointer<QObject> asker;
  bool recorded = false;
};
std::array<Asked, static_cast<int>(Caller::Count)>& askedRecords() {
  static std::array<Asked, static_cast<int>(Caller::Count)> a{};
  return a;
}

}  // namespace

void forgetAsked(Caller c) { askedRecords()[static_cast<int>(c)] = {}; }
bool askedByAnother(Caller c, const QObject* window) {
  const Asked& a = askedRecords()[static_cast<int>(c)];
  if (!a.recorded || a.value != firma().caller(c)) return false;
  return a.asker.isNull() || a.asker.data() != window;
}

QString askerName(Caller c) {
  const Asked& a = askedRecords()[static_cast<int>(c)];
  if (!a.recorded || a.value != firma().caller(c) || a.asker.isNull()) return {};
  return a.asker->objectName();
}

QObject* askerOf(Caller c) {
  const Asked& a = askedRecords()[static_cast<int>(c)];
  if (!a.recorded || a.value != firma().caller(c)) return nullptr;
  return a.asker.data();
}

void recordAsker(Caller c, std::uint8_t value, QObject* asker) {
  Asked& rec = askedRecords()[static_cast<int>(c)];
  rec = {};
  if (!asker) return;
  rec = {value, QPointer<QObject>(asker), true};
  QObject::connect(asker, &QObject::destroyed, [c, value, asker] {
    Asked& r = askedRecords()[static_cast<int>(c)];
    // A window sends this while it is being destroyed, before its guarded
    // pointers are cleared: the record is this asker's while it names it
    // (or nothing any more).
    if (!r.recorded || r.value != value || (!r.asker.isNull() && r.asker.data() != asker))
      return;  // asked again since
    if (firma().caller(c) == value) firma().caller(c) = 0;
    r = {};
  });
}

}  // namespace picker_detail

void resetCallers(std::initializer_list<Caller> callers) {
  for (Caller c : callers) {
    firma().caller(c) = 0;
    picker_detail::forgetAsked(c);
  }
}

}  // namespace dx
