#pragma once
// The program's look: Qt's Fusion style, with scroll bars drawn in plain
// filled rectangles, and the frames of line boxes and the bevels of push
// buttons painted once and copied when a box or button is painted again as
// it was (the same pixels as Fusion's).
//
// Fusion strokes a scroll bar's frame, groove and grip as lines and
// gradients; the raster painter hands every such shape taller than about a
// hundred pixels to a pool of threads in pieces and waits for them, so a
// grid's scroll bar costs more waking of threads than drawing, and a busy
// machine makes each wait long.  Solid rectangles are filled in place.  The
// parts of the bar (groove, pages, grip, arrows) keep Fusion's places, so
// clicks and keys work as before.
//
//   QApplication app(argc, argv);
//   dx::installAppStyle();   // once, before the first window
class QStyle;

namespace dx {

// Installs the style into the application (once; later calls do nothing)
// and returns it.
QStyle* installAppStyle();

// Whether the frames of line boxes and the bevels of buttons are kept and
// copied (on unless told); off, each is painted by Fusion every time and the
// kept ones are dropped.
void keepBoxFrames(bool keep);
// How many kept frames and bevels were copied so far.
int boxFramesCopied();

}  // namespace dx
