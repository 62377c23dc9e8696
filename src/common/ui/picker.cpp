#include "common/ui/picker.h"

#include "common/ui/widgets/cyr_widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <array>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QWidget>

#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/windows.h"

namespace dx {

// ---------------------------------------------------------- control values

namespace picker_detail {

std::vector<ControlWriter>& controlWriters() {
  static std::vector<ControlWriter> writers;
  return writers;
}

QString controlText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

bool hasValueProperty(const QWidget* w) {
  return w->metaObject()->indexOfProperty("dxValue") >= 0 || w->property("dxValue").isValid();
}

}  // namespace picker_detail

void addControlWriter(ControlWriter writer) {
  if (writer) picker_detail::controlWriters().push_back(std::move(writer));
}

bool setControlValue(QWidget* control, const QVariant& value) {
  if (!control) return false;
  const auto& writers = picker_detail::controlWriters();
  for (auto it = writers.rbegin(); it != writers.rend(); ++it)
    if ((*it)(control, value)) return true;
  const QString text = picker_detail::controlText(value);
  if (picker_detail::hasValueProperty(control)) {
    const bool declared = control->metaObject()->indexOfProperty("dxValue") >= 0;
    const bool written = control->setProperty("dxValue", text);
    return declared ? written : true;  // a dynamic property reports false when set
  }
  if (auto* e = qobject_cast<QLineEdit*>(control)) {
    e->setText(text);
    return true;
  }
  if (auto* l = qobject_cast<QLabel*>(control)) {
    // Labels show the stored text in the display font.
    cyr::setCaption(l, text);
    return true;
  }
  if (auto* b = qobject_cast<QAbstractButton*>(control)) {
    b->setText(text);
    return true;
  }
  if (auto* c = qobject_cast<QComboBox*>(control)) {
    const int i = c->findText(text, Qt::MatchFixedString);
    if (i >= 0) c->setCurrentIndex(i);
    else if (c->isEditable()) c->setEditText(text);
    else return false;
    return true;
  }
  return false;
}

QVariant controlValue(const QWidget* control) {
  if (!control) return {};
  if (picker_detail::hasValueProperty(control)) return control->property("dxValue");
  if (auto* e = qobject_cast<const QLineEdit*>(control)) return e->text();
  if (auto* l = qobject_cast<const QLabel*>(control)) return cyr::labelText(l);
  if (auto* b = qobject_cast<const QAbstractButton*>(control)) return b->text();
  if (auto* c = qobject_cast<const QComboBox*>(control)) return c->currentText();
  return {};
}

// ------------------------------------------------------------- answering

namespace picker_detail {

QWidget* childControl(QWidget* window, const QString& name) {
  if (!window || name.isEmpty()) return nullptr;
  return window->findChild<QWidget*>(name);
}

bool canTakeFocus(QWidget* window, QWidget* control) {
  return control && control->isEnabled() && (control == window || control->isVisibleTo(window));
}

struct AnswerRun {
  bool matched = false;   // an entry's code held its value
  bool answered = false;  // a matching entry's window took the answer (it was not dropped)
  QPointer<QWidget> focusedWindow;  // the window the last focus move went to
};

// True when the table has an entry for this code and value that names `window`.
bool tableNames(const AnswerTable& table, Caller c, std::uint8_t value, const QString& window) {
  for (const PickAnswer& e : table.entries)
    if (e.caller == c && e.value == value && e.window.compare(window, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Goes through the table once; `row` is null when there is nothing to write.
AnswerRun runAnswers(const AnswerTable& table, const PickRow* row) {
  AnswerRun run;
  Firma& f = firma();
  for (const PickAnswer& e : table.entries) {
    if (e.value == 0 || f.caller(e.caller) != e.value) continue;
    // Two windows that set the same code: the answer goes to the one that
    // asked, when the table knows it.
    const QString asker = askerName(e.caller);
    if (!asker.isEmpty() && asker.compare(e.window, Qt::CaseInsensitive) != 0 &&
        tableNames(table, e.caller, e.value, asker))
      continue;
    if (e.askerOnly && asker.compare(e.window, Qt::CaseInsensitive) != 0) continue;
    run.matched = true;

    QPointer<QWidget> window = e.window.isEmpty() ? nullptr : findWindow(e.window);
    QPointer<QWidget> focus;
    // Closed since it asked, or closed and opened anew: the answer is not for
    // this instance.
    const bool windowGone = !e.window.isEmpty() && (!window || askedByAnother(e.caller, window));
    if (!windowGone && !e.focus.isEmpty()) focus = childControl(window, e.focus);
    if (windowGone || (!e.focus.isEmpty() && !canTakeFocus(window, focus))) {
      // The asking window was closed since it asked, or the box it waits in
      // cannot take the focus: drop the answer, the request is over.
      f.caller(e.caller) = 0;
      forgetAsked(e.caller);
      continue;
    }

    run.answered = true;
    auto resetCode = [&] {
      if (!e.codeAfter) return;
      f.caller(e.caller) = *e.codeAfter;
      forgetAsked(e.caller);
    };
    if (e.resetAt == ResetAt::BeforeWrites) resetCode();
    if (row) {
      for (const PickWrite& w : e.writes) {
        QWidget* target = w.window.isEmpty() ? window.data() : findWindow(w.window);
        QWidget* control = childControl(target, w.control);
        if (!control) {
          if (target) qWarning("picker: %s has no control %s", qPrintable(target->objectName()), qPrintable(w.control));
          continue;
        }
        const QVariant v = w.compute ? w.compute(*row) : row->value(w.column);
        if (!setControlValue(control, v))
          qWarning("picker: cannot write into %s", qPrintable(w.control));
      }
    }
    if (e.resetAt == ResetAt::AfterWrites) resetCode();
    for (const PickMarker& m : e.markers) f.caller(m.caller) = m.value;
    if (focus && window) {
      // The writes may have closed the box.  The box counts as entered (its
      // enter callback runs) once its window is active again.
      if (focus->isEnabled()) focus::moveFocus(focus);
      if (window) windowHost().activate(window);
      run.focusedWindow = window;
    }
    if (e.resetAt == ResetAt::AfterFocus) resetCode();
  }
  return run;
}

}  // namespace picker_detail

void VratiIzbor(const AnswerTable& table, const PickRow& row, bool listHasRows, QWidget* listWindow) {
  const bool haveRow = listHasRows && !row.isEmpty();
  picker_detail::AnswerRun run;
  if (haveRow) run = picker_detail::runAnswers(table, &row);
  else if (!table.rowTest) run = picker_detail::runAnswers(table, nullptr);
  QPointer<QWidget> list = listWindow;
  if (list) closeWindow(list.data());
  // Closing the list must not leave the activation anywhere else.
  if (run.focusedWindow) activateWindow(run.focusedWindow.data());
}

bool answerFromEntryWindow(const AnswerTable& table, const PickRow* added) {
  return picker_detail::runAnswers(table, added && !added->isEmpty() ? added : nullptr).answered;
}

QWidget* requestPick(Caller caller, std::uint8_t value, const QString& listWindow, QWidget* asker) {
  firma().caller(caller) = value;
  if (!asker) asker = QApplication::activeWindow();
  picker_detail::recordAsker(caller, value, asker ? asker->window() : nullptr);
  return showWindowFrom(listWindow, asker ? asker->window() : nullptr);
}

// ------------------------------------------------------------- grid keys

namespace picker_detail {

class PickKeyFilter : public QObject {
 public:
  PickKeyFilter(QAbstractItemView* grid, std::function<void()> onPick, PickKeys keys)
      : QObject(grid), grid_(grid), onPick_(std::move(onPick)), keys_(keys) {}

  bool eventFilter(QObject* watched, QEvent* ev) override {
    switch (ev->type()) {
      case QEvent::ShortcutOverride:
        // The pick keys belong to the grid, not to a shortcut of the program.
        if (watched == grid_ && isPickKey(static_cast<QKeyEvent*>(ev))) {
          ev->accept();
          return true;
        }
        break;
      case QEvent::KeyPress:
        if (watched == grid_ && isPickKey(static_cast<QKeyEvent*>(ev))) {
          pick();
          return true;
        }
        break;
      case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(ev);
        if (grid_ && watched == grid_->viewport() && me->button() == Qt::LeftButton) {
          // The row double-clicked is the row picked.
          const QModelIndex at = grid_->indexAt(me->position().toPoint());
          if (at.isValid() && at != grid_->currentIndex()) grid_->setCurrentIndex(at);
          pick();
          return true;
        }
        break;
      }
      default:
        break;
    }
    return QObject::eventFilter(watched, ev);
  }

 private:
  bool isPickKey(const QKeyEvent* k) const {
    if (k->key() == Qt::Key_F1) return true;
    return keys_ == PickKeys::EnterAndF1 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter);
  }
  void pick() {
    if (onPick_) onPick_();
  }

  QPointer<QAbstractItemView> grid_;
  std::function<void()> onPick_;
  PickKeys keys_;
};

}  // namespace picker_detail

void installPickKeys(QAbstractItemView* grid, std::function<void()> onPick, PickKeys keys) {
  if (!grid) return;
  auto* filter = new picker_detail::PickKeyFilter(grid, std::move(onPick), keys);
  grid->installEventFilter(filter);
  grid->viewport()->installEventFilter(filter);
}

void attachPicker(QAbstractItemView* grid, QWidget* listWindow, AnswerTable table, PickKeys keys) {
  if (!grid) return;
  QPointer<QAbstractItemView> g = grid;
  QPointer<QWidget> list = listWindow;
  installPickKeys(
      grid,
      [g, list, table = std::move(table)] {
        if (!g) return;
        const QAbstractItemModel* m = g->model();
        const bool hasRows = m && m->rowCount() > 0;
        QModelIndex current = g->currentIndex();
        if (!current.isValid() && hasRows) current = m->index(0, 0);
        VratiIzbor(table, hasRows ? PickRow::fromIndex(current) : PickRow(), hasRows, list.data());
      },
      keys);
}

void asksList(QAbstractButton* button, Caller caller, std::uint8_t value, const QString& listWindow, QWidget* asker) {
  QObject::connect(button, &QAbstractButton::clicked, asker,
                   [caller, value, listWindow, asker] { requestPick(caller, value, listWindow, asker); });
  opensWindow(button, listWindow);
}

void exitLettingGoOf(QWidget* window, QAbstractButton* exit, Caller caller) {
  QObject::connect(exit, &QAbstractButton::clicked, window, [window, caller] {
    resetCallers({caller});
    closeWindow(window);
  });
  escPresses(window, exit);
}

}  // namespace dx
