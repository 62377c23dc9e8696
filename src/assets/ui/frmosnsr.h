#pragma once
// The asset window "Maticni podatoci za Osnovni Sredstva": a new asset (or
// several identical ones) with its purchase movement, the change and the
// delete of a shown asset, paging and search by code, the name look-ups of
// its codes with the pickers and entry windows of their code lists, the
// status and insurance choosers.
#include <QWidget>
#include <optional>

#include "assets/core/assets.h"
#include "common/core/doc/watched_rows.h"
#include "common/ui/windows.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace dx::doc {
class ChangeNotice;
}

namespace dx::assets {

class FrmOsnSr : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  explicit FrmOsnSr(QWidget* parent = nullptr);
  bool hasUnsavedEntry() const override { return false; }

  // The asset shown (nullopt while a new one is entered).
  std::optional<qint64> shown() const { return shown_; }
  bool adding() const { return adding_; }
  AssetBoxes boxes() const;
  void setBoxes(const AssetBoxes& b);
  // The buttons.
  void newAsset();
  void save();
  void removeAsset();
  void step(Step s);
  void search();

 private:
  QLineEdit* box(const char* name) const;
  QLabel* lbl(const char* name) const;
  QPushButton* button(const char* name) const;
  // Reads the asset `code` through the notice and shows it; a failed read
  // keeps what is shown (told once), an asset that is not there as well.
  void show(qint64 code);
  // Fills the boxes from the asset as last read.
  void showRead();
  void showNames();
  void setEntering(bool entering);
  void exitClicked();
  void proposeCode();
  // Focus arrivals and departures.
  void boxArrived(const QString& box);
  void boxLeft(const QString& box);
  bool lookUpAccount(const char* boxName, const char* label, std::uint8_t code);
  bool lookUpText(const char* boxName, const QString& sql, const char* label, std::uint8_t code, const char* list);
  bool lookUpWhole(const char* boxName, const QString& sql, const char* label, std::uint8_t code, const char* list);
  void choose(int mode);
  // The asset shown as another station left it, read again before the user
  // acts: its boxes as stored, or a neighbour when it is gone.
  void showChanged();
  // The boxes differ from the asset as the window showed it.
  bool typedOver() const;

  std::optional<qint64> shown_;
  // The asset shown as last read, kept as stored.
  doc::WatchedRows stored_;
  // The asset stored_ was last read with (nullopt when it is gone).
  std::optional<AssetBoxes> read_;
  doc::ChangeNotice* notice_ = nullptr;
  std::optional<AssetBoxes> shownBoxes_;  // the boxes as show() filled them
  bool adding_ = true;
  int chooser_ = 0;
  QTabWidget* tabs_ = nullptr;
  QListWidget* list1_ = nullptr;
};

}  // namespace dx::assets
