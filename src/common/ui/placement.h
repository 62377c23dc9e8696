#pragma once
// Window placement, in twips (1440 per inch).
#include <QPoint>
#include <QSize>

class QWidget;

namespace dx {

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kListRightMarginTw = 350;
inline constexpr int kListBottomMarginTw = 1200;
inline constexpr int kListGridShortfallTw = 30;

// Twips per pixel of the screen `w` stands on (15 at 96 dpi).
double twipsPerPixelX(const QWidget* w);
double twipsPerPixelY(const QWidget* w);
int twipsToPixelsX(int twips, const QWidget* w);
int twipsToPixelsY(int twips, const QWidget* w);

// Top-left corner of a window, in twips, for a screen of `screenTw`.
QPoint centeredPositionTw(QSize screenTw, QSize windowTw);
QPoint listPositionTw(QSize screenTw, QSize windowTw);

// Sizes the window and centres it on its screen.
void placeCentered(QWidget* window, int widthTw, int heightTw);
// Sizes the window and stands it at the bottom right of its screen.
void placeAsList(QWidget* window, int widthTw, int heightTw);
// Keeps `grid` as high as the window's inner height less 30 twips, when the
// window is first shown and whenever it is resized.
void fitListGrid(QWidget* window, QWidget* grid);

}  // namespace dx
