#pragma once
// What the boxes of the warehouse windows show at their widest: the same
// names as the stock-document windows, read from dMagac's columns.
#include <QLineEdit>
#include <QWidget>

#include "common/ui/box_width.h"
#include "materials/ui/form_kit.h"

namespace dx::warehouse {

inline void holdsWarehouseColumns(QWidget* window) {
  for (QLineEdit* e : window->findChildren<QLineEdit*>())
    for (const materials::kit::DocBox& b : materials::kit::kDocBoxes) {
      if (e->objectName() != QLatin1String(b.box)) continue;
      QString table = QString::fromLatin1(b.table), column = QString::fromLatin1(b.column);
      if (table == QLatin1String("dMater") && column != QLatin1String("matDeviza") &&
          column != QLatin1String("matDevKurs") && column != QLatin1String("matDevCena") &&
          column != QLatin1String("matZavTros")) {
        table = QStringLiteral("dMagac");
        column = QStringLiteral("mag") + column.mid(3);
      }
      holdsColumn(e, table, column, b.format);
    }
}

}  // namespace dx::warehouse
