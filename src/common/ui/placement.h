#pragma once
// Window placement, in twips (1440 per inch), and texts that fit their place.
//
// The twips sizes of the windows were laid out for a narrower font than the
// one our windows show their texts in.  Every twips size turned into pixels
// here is scaled by the ratio of the window's font to that font (never below
// 1), and when a placed window is first shown its texts are made to fit
// (fitTexts) and the window grows to what its contents need, within the
// screen where it can, before it is placed again.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

class QTableView;
class QWidget;

namespace dx {

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kListRightMarginTw = 350;
inline constexpr int kListBottomMarginTw = 1200;
inline constexpr int kListGridShortfallTw = 30;

// The font the twips sizes were laid out for: the average width of a letter
// and the height of a line, in twips.
inline constexpr double kDesignLetterWidthTw = 90;   // 6 px at 96 dpi
inline constexpr double kDesignLineHeightTw = 195;   // 13 px at 96 dpi

// The smallest screen the windows are laid out for: a laptop's 1366 x 768
// less its task bar.  Every window opens within it, and a grid grows to
// show its columns no wider than it (beyond that it scrolls), on a larger
// screen too; the user may still make a window larger.
inline constexpr QSize kSmallestScreen{1366, 728};
// That screen in the pixels of the screen `w` stands on (three times as many
// on a screen of 288 dots per inch that Qt does not scale).
QSize smallestScreen(const QWidget* w);

// Twips per pixel of the screen `w` stands on (15 at 96 dpi).
double twipsPerPixelX(const QWidget* w);
double twipsPerPixelY(const QWidget* w);
// How much wider (higher) the texts of `w`'s font are than those of the
// font the twips sizes were laid out for; at least 1.  The letters are
// measured as the display layer shows them.
double textScaleX(const QWidget* w);
double textScaleY(const QWidget* w);
// Twips laid out for that font to pixels for `w`, scaled.
int twipsToPixelsX(int twips, const QWidget* w);
int twipsToPixelsY(int twips, const QWidget* w);

// Top-left corner of a window, in twips, for a screen of `screenTw`.
QPoint centeredPositionTw(QSize screenTw, QSize windowTw);
QPoint listPositionTw(QSize screenTw, QSize windowTw);

// Whether the user may resize a placed window.  A fixed window keeps the
// size it takes when it is first shown (its texts fitted).
enum class WindowSizing { Resizable, Fixed };

// Sizes the window and centres it on its screen.
void placeCentered(QWidget* window, int widthTw, int heightTw, WindowSizing sizing = WindowSizing::Resizable);
// Sizes the window to `size96`, pixels of a screen of 96 dots per inch (a
// window whose size no twips give: the print preview), within the free
// area, and centres it on its screen, as placeCentered does.
void placeCenteredPx(QWidget* window, QSize size96);
// Sizes the window and stands it at the top left of the free area of its
// screen (freeScreenArea), one twip in.
void placeTopLeft(QWidget* window, int widthTw, int heightTw);
// Sizes the window and stands it centred across its screen, at the top of
// the free area, one twip in.
void placeTopCentred(QWidget* window, int widthTw, int heightTw);
// Sizes the window and stands it at the bottom right of its screen, clear of
// the exit button of the window it was opened from (the window the user
// works in, common/ui/windows.h workingWindow).
void placeAsList(QWidget* window, int widthTw, int heightTw);
// Whether the window is placed by the rule of a list (placeAsList).
bool placedAsList(const QWidget* window);
// Keeps `grid` as high as the window's inner height less 30 twips, when the
// window is first shown and whenever it is resized.
void fitListGrid(QWidget* window, QWidget* grid);

// The part of the screen `window` opens in: the available geometry of its
// screen, below the menu bar of the main window (common/ui/windows.h) where
// that stands on the same screen.  A window that opens there covers
// neither the main window's title bar nor its menu.
QRect freeScreenArea(const QWidget* window);

// Keeps the window, its frame included, within the free area of its screen
// (freeScreenArea): when it is shown and whenever it grows (a grid filled
// with wider rows, a box that shows more), it is moved back into it, and
// made smaller where it is larger (not below its minimum).  A placed window
// that grows while it stands where the placement put it is placed again by
// its rule for its new size (a list stays at the bottom right, clear of
// its margins).  A window the user moved elsewhere is only kept on the
// screen.  The placement does this for every window it places; showWindow
// for every other window of the registry.
void keepOnScreen(QWidget* window);

// Gives the grid's columns the widths in twips that its window's layout
// names, scaled as the windows are (twipsToPixelsX); the grid keeps them as
// the least widths of its columns (fitGridColumns).  A width of 0 leaves
// the column as it is.
void setColumnWidthsTw(QTableView* grid, const std::vector<int>& twips);
// The least widths in pixels that setColumnWidthsTw gave the grid's
// columns; empty when it gave none.
std::vector<int> designedColumnWidths(const QTableView* grid);

// `preferred` moved, within `screen`, where it covers nothing of `keep`:
// below, above, right of or left of it, in that order, made smaller where
// the room there needs it (not below `minimum`; without one it keeps its
// size); `preferred` itself (kept on
// the screen) when it covers nothing of it or when no such place exists.
QRect clearOf(const QRect& preferred, const QRect& keep, const QRect& screen, QSize minimum = {});
// The buttons of `window` that close it (named "cmdIzlez..."), as one
// rectangle in screen coordinates; empty when it has none.
QRect exitButtonsRect(const QWidget* window);

// Makes every text of `window` fit its place: tabs are never elided or
// scrolled out of sight, grid header sections are at least as wide as their
// captions and the values in sight (also after the grid is filled again)
// and grids as wide as their
// columns as far as the screen and kSmallestScreen allow, read-only boxes that carry a caption
// as wide as their text, every box as wide as the widest value it says it
// holds (common/ui/box_width.h), and a captioned widget never narrower than
// its text.  Run by the placement when the window is first shown.
void fitTexts(QWidget* window);
// The same for one grid; the grid keeps fitting when its model changes.
void fitGridColumns(QTableView* grid);
// The width the values of a grid's column need in the rows in sight (the
// first fifty before the grid is laid out); 0 without rows.
int columnValuesWidth(const QTableView* grid, int column);

}  // namespace dx
