#pragma once
// Focus callbacks of entry boxes, and focus moves that wait their turn.
//
// A box's enter callback runs when the focus moves into the box; its leave
// callback when the focus moves out of it.  Neither runs for focus that a
// popup (message box, menu, completer list) or another window takes away and
// gives back: the box counts as entered until the focus really leaves it.
//
// Callbacks cannot re-enter.  While one runs (a message box it shows
// included), focus changes call no callback of any box: a plain setFocus()
// inside a callback is quiet.  A callback that wants the callbacks of its
// move to run uses moveFocus(), which then waits until the callbacks are
// over; one that refuses what was typed puts the focus back with keepFocus().
// While a moved focus waits to be placed, the boxes it passes through on the
// way are not entered or left.
//
// A move still waiting when its window is about to be painted is made
// first: the window is painted once, with the focus where the move sends it
// (a box the move's callbacks show comes after the window's paint, as it
// would without it).
//
// A box whose window is not active when moveFocus() sends the focus there
// (an answer of a list window) counts as entered when its window becomes
// active.
#include <QWidget>
#include <functional>

namespace dx::focus {

using Callback = std::function<void()>;

// Adds a callback for the focus moving into / out of `box`.  A box may have
// several; they run in the order they were given.  Give them after the box's
// key rule, so that the rule's selection of the text follows what an enter
// callback writes.
void onEnter(QWidget* box, Callback entered);
void onLeave(QWidget* box, Callback left);

// True while a focus callback runs.
bool inCallback();

// Runs `f` as a focus callback runs: focus changes it causes call no callback.
void quietly(const std::function<void()>& f);

// Moves the focus to `target`: at once, or after the running callbacks when
// called from one (moveFocusLater).  Supersedes a move still waiting in the
// same window.
void moveFocus(QWidget* target);

// Moves the focus to `target` on a later turn of the event loop, once no
// focus callback runs; the move's callbacks run as for any move.  Nothing
// happens when the target or its window is gone, or when its window was
// closed or hidden in between.  A later request in the same window replaces
// a waiting one.
void moveFocusLater(QWidget* target);

// Puts the focus back into `box`, later as moveFocusLater, without running
// its enter callback: the box counts as never left.
void keepFocus(QWidget* box);

// True while a focus move waits in the window of `w`.
bool movePending(const QWidget* w);

}  // namespace dx::focus
