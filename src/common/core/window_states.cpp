#include "common/core/window_states.h"

namespace dx {

WindowStates::WindowStates(QString exitButton) : exitButton_(std::move(exitButton)) {}

void WindowStates::define(int state, StateDef def) { defs_[state] = std::move(def); }

void WindowStates::apply(int state) {
  const auto it = defs_.find(state);
  if (it == defs_.end()) return;
  const StateDef& d = it->second;
  current_[d.layer] = state;
  for (const QString& c : d.enable) setEnabled(c, true);
  for (const QString& c : d.disable) setEnabled(c, false);
  for (const ControlIf& c : d.enableIf) setEnabled(c.control, c.on && c.on());
  for (const QString& c : d.show) setVisible(c, true);
  for (const QString& c : d.hide) setVisible(c, false);
  if (d.exitCaption) setExitCaption(*d.exitCaption);
}

void WindowStates::apply(std::initializer_list<int> states) {
  if (!sink_) {
    for (int s : states) apply(s);
    return;
  }
  // What the controls had before, for those the table knew.
  const QHash<QString, bool> enabledBefore = enabled_;
  const QHash<QString, bool> visibleBefore = visible_;
  const QString captionBefore = exitCaption_;
  std::unique_ptr<ControlSink> sink = std::move(sink_);
  for (int s : states) apply(s);
  sink_ = std::move(sink);
  for (auto it = enabled_.cbegin(); it != enabled_.cend(); ++it) {
    const auto was = enabledBefore.constFind(it.key());
    if (was == enabledBefore.cend() || *was != it.value()) sink_->setControlEnabled(it.key(), it.value());
  }
  for (auto it = visible_.cbegin(); it != visible_.cend(); ++it) {
    const auto was = visibleBefore.constFind(it.key());
    if (was == visibleBefore.cend() || *was != it.value()) sink_->setControlVisible(it.key(), it.value());
  }
  if (exitCaption_ != captionBefore && !exitButton_.isEmpty()) sink_->setControlCaption(exitButton_, exitCaption_);
}

int WindowStates::current(int layer) const {
  const auto it = current_.find(layer);
  return it == current_.end() ? -1 : it->second;
}

bool WindowStates::is(int state) const {
  const auto it = defs_.find(state);
  return it != defs_.end() && current(it->second.layer) == state;
}

void WindowStates::setEnabled(const QString& control, bool enabled) {
  enabled_[control] = enabled;
  if (sink_) sink_->setControlEnabled(control, enabled);
}

void WindowStates::setVisible(const QString& control, bool visible) {
  visible_[control] = visible;
  if (sink_) sink_->setControlVisible(control, visible);
}

void WindowStates::setExitCaption(const QString& caption7) {
  exitCaption_ = caption7;
  if (sink_ && !exitButton_.isEmpty()) sink_->setControlCaption(exitButton_, caption7);
}

bool WindowStates::isEnabled(const QString& control) const { return enabled_.value(control, true); }

bool WindowStates::isVisible(const QString& control) const { return visible_.value(control, true); }

void WindowStates::attach(std::unique_ptr<ControlSink> sink) {
  sink_ = std::move(sink);
  if (!sink_) return;
  for (auto it = enabled_.cbegin(); it != enabled_.cend(); ++it) sink_->setControlEnabled(it.key(), it.value());
  for (auto it = visible_.cbegin(); it != visible_.cend(); ++it) sink_->setControlVisible(it.key(), it.value());
  if (!exitButton_.isEmpty() && !exitCaption_.isEmpty()) sink_->setControlCaption(exitButton_, exitCaption_);
}

}  // namespace dx
