#pragma once
// Puts a window's state table (common/core/window_states.h) on its controls:
// each control named by the table is found among the window's children by
// its object name and enabled, shown or captioned (in the display font) as
// the table says, now and at every later change.
class QWidget;

namespace dx {

class WindowStates;

// Binds `states` to `window`; call once the controls exist.  The binding
// ends with the window (later changes then go nowhere) or when another
// window is bound.
void bindStates(QWidget* window, WindowStates& states);

}  // namespace dx
