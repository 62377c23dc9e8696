#pragma once
// The pieces the two valuation-price windows share: their period boxes,
// their grids and the name labels beside their code boxes.
#include <QApplication>
#include <QString>
#include <span>

class QAbstractItemModel;
class QLabel;
class QTableView;
class QWidget;

namespace dx {
class DateBox;
}

namespace dx::ledger {

inline constexpr const char* kCardWindow = "frmCenaCinenjeKartica";

struct GridColumnDef {
  const char* caption;  // 7-bit
  Qt::Alignment align;
  int widthTw;
};

// A masked period box completed in `mode` (3 start, 1 end) whose refusal
// starts with `prefix`.
DateBox* periodBox(QWidget* parent, const char* name, int mode, const char* prefix);
// A read-only grid of whole rows over `model`, its columns as given.
QTableView* valuationGrid(QWidget* parent, const char* name, QAbstractItemModel* model,
                          std::span<const GridColumnDef> columns);
// Room for a name of a store, partner or article in the display font.
void holdsNameRoom(QLabel* label);

struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace dx::ledger
