#include "common/ui/window_states_ui.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "common/core/window_states.h"
#include "common/ui/widgets/cyr_widgets.h"

namespace dx {

namespace window_states_detail {

class WidgetSink : public ControlSink {
 public:
  explicit WidgetSink(QWidget* window) : window_(window) {}

  void setControlEnabled(const QString& control, bool enabled) override {
    if (QWidget* w = find(control)) w->setEnabled(enabled);
  }
  void setControlVisible(const QString& control, bool visible) override {
    if (QWidget* w = find(control)) w->setVisible(visible);
  }
  void setControlCaption(const QString& control, const QString& caption7) override {
    if (QWidget* w = find(control)) cyr::setCaption(w, caption7);
  }

 private:
  QWidget* find(const QString& control) {
    if (!window_) return nullptr;
    QPointer<QWidget>& cached = found_[control];
    if (!cached) cached = window_->findChild<QWidget*>(control);
    if (!cached) qWarning("window states: %s has no control %s", qPrintable(window_->objectName()), qPrintable(control));
    return cached;
  }

  QPointer<QWidget> window_;
  QHash<QString, QPointer<QWidget>> found_;
};

}  // namespace window_states_detail

void bindStates(QWidget* window, WindowStates& states) {
  states.attach(std::make_unique<window_states_detail::WidgetSink>(window));
}

}  // namespace dx
