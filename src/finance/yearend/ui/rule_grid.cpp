#include "finance/yearend/ui/rule_grid.h"

#include <QHeaderView>
#include <QTableView>

#include "common/core/cyrillic.h"
#include "common/core/value.h"
#include "common/ui/placement.h"

namespace dx::yearend {

RuleGridModel::RuleGridModel(std::vector<RuleColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

int RuleGridModel::rowCount(const QModelIndex& p) const { return p.isValid() ? 0 : static_cast<int>(rules_.size()); }
int RuleGridModel::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : static_cast<int>(columns_.size()); }

QVariant RuleGridModel::headerData(int s, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < columnCount())
    return cyr::toDisplay(QString::fromLatin1(columns_[s].caption));
  return QAbstractTableModel::headerData(s, o, role);
}

QVariant RuleGridModel::data(const QModelIndex& i, int role) const {
  if (!i.isValid() || i.row() >= rowCount() || i.column() >= columnCount()) return {};
  const RuleField f = columns_[i.column()].field;
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue((f == RuleField::Konto || f == RuleField::Opis ? Qt::AlignLeft : Qt::AlignRight) |
                               Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  const StoredRule& s = rules_[i.row()];
  switch (f) {
    case RuleField::Bilans: return QString::number(s.bilans);
    case RuleField::Aop: return QString::number(s.rule.aop);
    case RuleField::Konto: return s.rule.konto;
    case RuleField::Kolona: return QString::number(s.rule.kolona);
    case RuleField::Strana: return QString::number(s.rule.strana);
    case RuleField::Ps: return QString::number(s.rule.ps);
    case RuleField::Sobira: return QString::number(s.rule.sobira);
    case RuleField::Procent: {
      // As typed: "100", "33.3333".
      QString t = value::exact(s.rule.procent, 4);
      if (t.contains('.')) {
        while (t.endsWith('0')) t.chop(1);
        if (t.endsWith('.')) t.chop(1);
      }
      return t;
    }
    case RuleField::Opis: return cyr::toDisplay(s.rule.opis);
  }
  return {};
}

void RuleGridModel::setRules(std::vector<StoredRule> rules) {
  beginResetModel();
  rules_ = std::move(rules);
  endResetModel();
}

std::vector<int> RuleGridModel::widthsTw() const {
  std::vector<int> w;
  for (const RuleColumn& c : columns_) w.push_back(c.widthTw);
  return w;
}

QTableView* ruleGrid(QWidget* parent, RuleGridModel* model) {
  auto* g = new QTableView(parent);
  g->setObjectName("DBGrid1");
  g->setModel(model);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->hide();
  setColumnWidthsTw(g, model->widthsTw());
  return g;
}

}  // namespace dx::yearend
