#include "transfer/ui/box_columns.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "common/ui/widgets/cyr_widgets.h"

namespace dx::transfer {

void addBoxColumns(QWidget* owner, QHBoxLayout* body, const std::vector<std::vector<const char*>>& columns,
                   const std::function<BoxFace(const char* name)>& faceOf, QHash<QString, QCheckBox*>& boxes) {
  for (const auto& column : columns) {
    auto* g = new QGridLayout;
    int row = 0;
    for (const char* name : column) {
      const BoxFace face = faceOf(name);
      auto* check = new QCheckBox(owner);
      check->setObjectName(name);
      check->setChecked(face.ticked);
      auto* label = cyr::label(owner, (QString("lbl") + QString(name).mid(3)).toLatin1().constData(), face.label);
      label->setBuddy(check);
      g->addWidget(label, row, 0);
      g->addWidget(check, row, 1);
      boxes.insert(name, check);
      ++row;
    }
    g->setRowStretch(row, 1);
    body->addLayout(g);
  }
}

}  // namespace dx::transfer
