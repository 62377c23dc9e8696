#pragma once
// The asset card of value changes: an asset's data, its movements below
// kind 80 with the base, written-off and present value, the entry of a
// movement (new, or the row taken into the boxes by a double click), its
// delete and the card's print.  The depreciation window opens it on one
// asset with PovikuvacOsnSr 5 (its asset box txtSifra); showAsset() loads
// an asset as leaving the asset box does.
#include <QWidget>
#include <optional>

#include "assets/core/card.h"
#include "common/core/doc/watched_rows.h"
#include "common/ui/windows.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace dx::doc {
class ChangeNotice;
}

namespace dx::assets {

class FrmOsnFinan : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  explicit FrmOsnFinan(QWidget* parent = nullptr);
  bool hasUnsavedEntry() const override { return false; }

  // Loads the asset `code` (its box takes it); false when there is none.
  // A card that cannot be read keeps the card shown (told once).
  bool showAsset(qint64 code);
  // The entry mode: 0 before an asset is loaded, 1 a new row, 2 the change
  // of the row taken.
  int mode() const { return mode_; }
  std::optional<qint64> takenRow() const { return taken_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QLineEdit* box(const char* name) const;
  QLabel* lbl(const char* name) const;
  QPushButton* button(const char* name) const;
  void loadTyped();
  // Reads the card again through the notice and shows it; a failed read
  // keeps the card shown.
  void readShown();
  // Fills the grid and totals from the card as last read.
  void showCard();
  void lookUpKind();
  void dateLeft();
  void amountLeft(bool writeOff);
  void save(bool thenNew);
  void takeRow(int row);
  void removeRow();
  void print();
  void exitClicked();
  void enableEntry(bool on);
  void setBrowsing(bool browsing);
  void clearEntry();
  int kind() const;
  // The entry boxes, as typed or as the window put them.
  QStringList entryBoxes() const;
  // The card as another station left it, read again before the user acts.
  void showChanged();
  // The asset's code, names, status, unit, dates, accounts and rate.
  void showAssetData();

  std::optional<CardAsset> asset_;
  CardAsset readAsset_;  // the asset as the card's last read found it
  std::optional<qint64> taken_;
  int mode_ = 0;
  QTableWidget* grid_ = nullptr;
  // The asset's movements as last read, kept as stored.
  doc::WatchedRows movements_;
  // The card the movements were last read with (its rows and totals).
  Card card_;
  doc::ChangeNotice* notice_ = nullptr;
  QStringList putBoxes_;  // the entry boxes as the window last put them
};

}  // namespace dx::assets
