#pragma once
// The rules of dBilansi in a grid: the columns each rules window names, over
// the rules it read.
#include <QAbstractTableModel>
#include <vector>

class QTableView;
class QWidget;

#include "finance/yearend/core/rules.h"

namespace dx::yearend {

enum class RuleField { Bilans, Aop, Konto, Kolona, Strana, Ps, Sobira, Procent, Opis };

struct RuleColumn {
  const char* caption;  // 7-bit, shown in the display font
  RuleField field;
  int widthTw;
};

class RuleGridModel : public QAbstractTableModel {
 public:
  RuleGridModel(std::vector<RuleColumn> columns, QObject* parent);
  int rowCount(const QModelIndex& p = {}) const override;
  int columnCount(const QModelIndex& p = {}) const override;
  QVariant headerData(int s, Qt::Orientation o, int role) const override;
  QVariant data(const QModelIndex& i, int role) const override;
  void setRules(std::vector<StoredRule> rules);
  const std::vector<StoredRule>& rules() const { return rules_; }
  std::vector<int> widthsTw() const;

 private:
  std::vector<RuleColumn> columns_;
  std::vector<StoredRule> rules_;
};

// The grid "DBGrid1" of the rules of `model`: whole rows chosen one at a
// time, nothing edited, no row numbers, the columns at their widths.
QTableView* ruleGrid(QWidget* parent, RuleGridModel* model);

}  // namespace dx::yearend
