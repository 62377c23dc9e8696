#include "payroll/ui/month_lines_kit.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "common/core/captions.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "common/ui/focus.h"
#include "common/ui/picker.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"

namespace dx::payroll {

QTableView* linesGrid(QWidget* parent, const char* name) {
  auto* g = new QTableView(parent);
  g->setObjectName(name);
  g->setItemDelegate(new CyrItemDelegate(g));
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->setDefaultSectionSize(20);
  g->verticalHeader()->hide();
  return g;
}

void codeButtons(QPushButton* list, QPushButton* entry, std::uint8_t code, const char* listWindow,
                 const char* entryWindow, QWidget* asker) {
  asksList(list, Caller::Opsto, code, listWindow, asker);
  const QString window = entryWindow;
  QObject::connect(entry, &QPushButton::clicked, asker, [window] { showWindow(window); });
  opensWindow(entry, window);
}

void LineButtons::picked(bool picked) const {
  change->setEnabled(picked);
  remove->setEnabled(picked);
  cyr::setCaption(exit, kCaptionIzleziDoc);
}

void LineButtons::typing() const {
  change->setEnabled(false);
  remove->setEnabled(false);
  cyr::setCaption(exit, "otka`i se");
}

void checksBoxOnArrival(QWidget* at, QLineEdit* checked, int lo, int hi, const char* text, const char* title) {
  focus::onEnter(at, [=] {
    if (checked->text().trimmed().isEmpty()) checked->setText("0");
    const std::optional<qint64> v = value::readWhole(checked->text().trimmed());
    if (v && *v >= lo && *v <= hi) return;
    msgBox(text, MsgIcon::Information, title);
    focus::moveFocusLater(checked);
  });
}

}  // namespace dx::payroll
