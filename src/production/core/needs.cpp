#include "production/core/needs.h"

#include "production/core/work_order_requisition.h"

#include <QHash>
#include <QSqlQuery>

#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/value.h"

namespace dx::production {

QString needKey(const QString& code) {
  QString k = code.left(15);
  while (k.endsWith(' ')) k.chop(1);
  return k.toLower();
}

Money addNeed(Money need, double quantity, double perUnit) {
  // The line's quantity is held to four decimals; the product is exact and
  // rounded once, and the need it is added to already has four decimals.
  return need + Money::fromDouble(quantity).times(perUnit);
}

ResultOf<Needs> readNeeds(const QSqlDatabase& db, const QString& broj) {
  // One read walks the order's lines by number and each line's bill by
  // component line; the catalogue names come with it.
  QSqlQuery q(db);
  q.setForwardOnly(true);
  const Result r = run(q,
                       "SELECT n.norSurovina, n.norKolicina, r.rabKolicina, a.artKluc, a.artOpis, a.artEdm "
                       "FROM DrabNalozi r "
                       "JOIN dNormativi n ON n.norGotovProizvod = r.rabArtikal AND n.norVarijanta = r.rabNormativ "
                       "LEFT JOIN dArtikal a ON a.artKluc = n.norSurovina "
                       "WHERE r.rabBrojNalog = ? ORDER BY r.rabStavka, n.norStavka",
                       {broj}, kTitleGreskaCitanje);
  if (!r) return r;
  Needs out;
  QHash<QString, int> at;
  while (q.next()) {
    const QString code = q.value(0).toString();
    const QString key = needKey(code);
    auto it = at.constFind(key);
    int i;
    if (it == at.constEnd()) {
      Need n;
      n.code = code;
      n.known = !q.value(3).isNull();
      n.name = q.value(4).toString();
      n.edm = q.value(5).toString();
      out.items.push_back(n);
      i = static_cast<int>(out.items.size()) - 1;
      at.insert(key, i);
    } else {
      i = *it;
    }
    out.items[i].quantity = addNeed(out.items[i].quantity, q.value(2).toDouble(), q.value(1).toDouble());
  }
  if (q.lastError().isValid()) return Result::dbError(q.lastError(), kTitleGreskaCitanje);
  return ResultOf<Needs>::okWith(std::move(out));
}

// ---- the grid ---------------------------------------------------------------------------

int needsRowCount(int listed, NeedsLayout layout) { return listed + (layout == NeedsLayout::Window ? 50 : 2); }

QString NeedsRow::text(int column) const {
  if (blank) return column < 5 ? QStringLiteral(" ") : QString();
  switch (column) {
    case 0: return QString::number(number);
    case 1: return code;
    case 2: return name;
    case 3: return edm;
    case 4: return value::number(quantity, 4);
    case 5: return cost ? plainCost(*cost) : QString();  // as the requisition writes it
  }
  return {};
}

std::vector<NeedsRow> needsRows(const Needs& needs, NeedsLayout layout) {
  const int n = static_cast<int>(needs.items.size());
  std::vector<NeedsRow> rows(static_cast<size_t>(needsRowCount(n, layout)));
  for (int r = 0; r < n; ++r) {
    const Need& need = needs.items[r];
    NeedsRow& row = rows[r];
    row.number = r + 1;
    if (!need.known) continue;  // a raw material missing from the catalogue shows blank
    row.blank = false;
    row.code = need.code;
    row.name = need.name;
    row.edm = need.edm;
    row.quantity = need.quantity;
  }
  for (int r = n; r < static_cast<int>(rows.size()); ++r) rows[r].number = r + 1;
  return rows;
}

std::vector<IzlezRow> izlezRows(const Needs& needs) {
  std::vector<IzlezRow> out;
  for (const NeedsRow& row : needsRows(needs, NeedsLayout::Print)) {
    IzlezRow z;
    z.stavka = row.number;
    z.tekst2 = row.text(1);
    z.tekst3 = row.text(2);
    z.tekst4 = row.text(3);
    if (!row.blank) z.iznos1 = row.quantity;
    out.push_back(z);
  }
  return out;
}

NeedsModel::NeedsModel(QObject* parent) : QAbstractTableModel(parent) {}

void NeedsModel::show(const Needs& needs, NeedsLayout layout) {
  beginResetModel();
  rows_ = needsRows(needs, layout);
  listed_ = static_cast<int>(needs.items.size());
  endResetModel();
}

void NeedsModel::clear() {
  beginResetModel();
  rows_.clear();
  listed_ = 0;
  endResetModel();
}

void NeedsModel::setCost(int row, Money cost) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  rows_[row].cost = cost;
  emit dataChanged(index(row, 5), index(row, 5));
}

int NeedsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int NeedsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kNeedsColumns; }

QVariant NeedsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  const NeedsRow& row = rows_[index.row()];
  const int c = index.column();
  if (role == Qt::DisplayRole) return row.text(c);
  if (role == Qt::UserRole) {
    if (row.blank) return {};
    switch (c) {
      case 0: return row.number;
      case 1: return row.code;
      case 2: return row.name;
      case 3: return row.edm;
      case 4: return QVariant::fromValue<qint64>(row.quantity.raw());
      case 5: return row.cost ? QVariant::fromValue<qint64>(row.cost->raw()) : QVariant();
    }
  }
  if (role == Qt::TextAlignmentRole) {
    if (c == 3) return int(Qt::AlignCenter);
    if (c >= 4) return int(Qt::AlignRight | Qt::AlignVCenter);
    return int(Qt::AlignLeft | Qt::AlignVCenter);
  }
  return {};
}

QVariant NeedsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kNeedsColumns)
    return cyr::toDisplay(kNeedsTitles[section]);
  return {};
}

}  // namespace dx::production
