#pragma once
// The columns of ticked boxes the copy windows show: each box named by its
// object name ("chkDrzavi"), its label "lbl" + the rest of that name beside
// it, every column a grid of its own beside the others.
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

class QCheckBox;
class QHBoxLayout;
class QWidget;

namespace dx::transfer {

struct BoxFace {
  QString label;
  bool ticked = false;
};

// Adds the columns to `body` and each box to `boxes` under its name.
void addBoxColumns(QWidget* owner, QHBoxLayout* body, const std::vector<std::vector<const char*>>& columns,
                   const std::function<BoxFace(const char* name)>& faceOf, QHash<QString, QCheckBox*>& boxes);

}  // namespace dx::transfer
