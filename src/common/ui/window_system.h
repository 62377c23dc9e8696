#pragma once
// What the window system itself says of the program's windows, where Qt's
// belief lags behind it.  On X (the xcb platform) the window manager frames
// a window, and tells the frame's extents (_NET_FRAME_EXTENTS) and each
// place it gives the window, in the order it does so; Qt learns of the frame
// only with the window's next move, and a loaded program handles the
// events late, after the user may already have moved the window on.  Here
// the program reads them as the window system sends them.  Off X (the
// offscreen screen of the tests, another platform) nothing is known here
// and Qt's own belief serves.
//
//   if (auto m = dx::drawnFrameMargins(w)) ...      // the frame as drawn
//   dx::watchDesktopFraming(w, [](QPoint frameAt) { ... });
//   dx::tellDesktopOwner(list, opener);              // kept in front of it
#include <QMargins>
#include <QPoint>
#include <functional>
#include <optional>

class QWidget;

namespace dx {

// The margins of the frame the window manager drew (or is about to draw)
// around the top-level window `w`, as it told them; nullopt off X, while it
// has told none, and for a window not made yet.
std::optional<QMargins> drawnFrameMargins(const QWidget* w);

// Whether the window manager tells the frames it draws (_NET_FRAME_EXTENTS
// on X, which it names among what it supports): then a window whose frame
// it has not told yet is not framed yet, whatever Qt believes of its frame
// meanwhile (taken into a frame still being laid out, the window stands in
// its corner, a title bar of nothing above it and all the frame below).
// False off X.
bool desktopTellsFrames();

// Calls `shown` with the top-left corner of the window's frame (title bar
// included, screen coordinates) each time the window manager places the
// framed window `w` (as it frames it, answers a request, or the user drags
// it), in the order it did so, as the events arrive, before Qt hands the
// window its move; and `framed` (when given) afterwards, once Qt has handed
// on the events of that round.  Nothing off X.  A second call for a window
// replaces the first.
void watchDesktopFraming(QWidget* w, std::function<void(QPoint)> shown, std::function<void()> framed = {});

// Tells the window manager that the top-level window `w` belongs to `owner`
// (WM_TRANSIENT_FOR on X), also while `w` is shown: the desktop keeps it in
// front of `owner`.  Qt tells it only as it first shows a window, of the
// window's parent; that stays the one Qt activates as the window closes.
void tellDesktopOwner(QWidget* w, QWidget* owner);

}  // namespace dx
