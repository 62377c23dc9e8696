#pragma once
// The dependent-cost window "Zavisni trosoci" and the customs window of an
// import receipt.  Both serve the receipt window whose caller code is 1 when
// they open (the material receipt window, PovikuvacPriem, or the shop
// receipt window, PovikuvacPriemProd), read its store, kind and number, and
// hand their totals back to it on their exit button.  Each shows rows of
// that receipt as stored (its cost rows, its lines) and stands on a change
// notice over them (common/ui/doc/change_notice.h): another station's change
// is read again when the window comes back to the front, and a write that
// fails keeps what the window showed and what was typed.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "materials/core/costs.h"
#include "materials/core/customs.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace dx::doc {
class ChangeNotice;
class WatchedRows;
}  // namespace dx::doc

namespace dx::materials {

// The receipt window that asked, by caller code; nullptr when none.
QWidget* askingReceiptWindow();

// The writes of a receipt's cost rows when its own rules make them (the
// outlet purchases); empty: saveCost and deleteCost of costs.h under the
// opener's journal kind, profile and area.  The window keeps them also once
// the receipt window is closed.
struct CostWrites {
  std::function<Result(const CostRow& row)> save;
  std::function<Result(int vidTrosok)> remove;
};

// What a receipt window that opens the two windows gives them: the receipt,
// the rules its writes follow, and the hand-backs of their totals.  The
// material receipt window and the shop receipt window each implement it.
class CostsOpener {
 public:
  virtual ~CostsOpener() = default;
  virtual DocKey costsReceipt() const = 0;
  // The receipt's journal kind, the profile its posted guard reads the
  // journal number by, and the area whose access level the writes need.
  virtual QString costsJournalKind() const = 0;
  virtual QString costsProfile() const = 0;
  virtual DocRights costsArea() const = 0;
  // The dependent-costs window closed with these totals: show them and
  // spread the costs.
  virtual void costsClosed(Money iznos, Money danok) = 0;
  // The customs window closed with the total of customs and customs costs.
  virtual void customsClosed(Money carina) = 0;
  // The customs window rewrote the receipt's lines.
  virtual void customsWritten() = 0;
  virtual CostWrites costsWrites() const { return {}; }
};
// The opener of a window (nullptr when it is none).
CostsOpener* costsOpener(QWidget* w);

// What a cost window keeps of the receipt window that opened it: the
// receipt and the rules of its writes, also once that window is closed.
struct OpenedReceipt {
  DocKey key;
  QString vidNalog, profil;
  DocRights area = kReceiptRights;
  CostWrites writes = {};
};

// Which receipt windows a dependent-costs window serves: its name, the
// value of its caller code PovikuvacTrosoci before its lists, and its grid:
// with the cost's document and partner, or the kind, its description and
// the two amounts alone (a cost whose kind is gone then not listed, though
// counted in the totals).
struct CostWindowKind {
  const char* name;
  std::uint8_t caller;
  bool documentColumns = true;
};
// The material and shop receipts.
inline constexpr CostWindowKind kReceiptCosts{"frmZavisniTrosoci", 1, true};
// The outlet purchases of hospitality (frmUgoPriem, PovikuvacPriem 2).
inline constexpr CostWindowKind kOutletCosts{"frmUgoZavisniTrosoci", 2, false};

class FrmZavisniTrosoci : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmZavisniTrosoci";
  static constexpr const char* kTitle = "Zavisni trosoci";
  explicit FrmZavisniTrosoci(QWidget* parent = nullptr);
  explicit FrmZavisniTrosoci(const CostWindowKind& kind, QWidget* parent = nullptr);
  ~FrmZavisniTrosoci() override;
  const DocKey& receipt() const { return opened_.key; }
  CostTotals totals() const { return totals_; }

 private:
  QLineEdit* box(const char* n) const;
  // The seven boxes of a cost row, as shown.
  QStringList rowTexts() const;
  // The name of the code in `code` by `sql` into `name`, or `missing` when
  // the code has none.  A read that fails is told once and changes nothing.
  void lookUp(const char* sql, QLineEdit* code, QLabel* name, const std::function<void()>& missing);
  void refresh();
  void showCosts();
  // Another station changed the receipt's costs: shown as they now stand.
  void showChanged();
  void populate();
  void clearForm();
  void entryState();
  void browseState();
  void save();
  void remove();
  void exitPressed();

  CostWindowKind kind_;
  QPointer<QWidget> asker_;  // the receipt window that asked; null once it is closed
  OpenedReceipt opened_;
  std::vector<CostRow> rows_;  // as the last good read found them
  std::unique_ptr<doc::WatchedRows> watched_;
  doc::ChangeNotice* notice_ = nullptr;
  int current_ = -1;
  bool browsing_ = false;
  QStringList populated_;  // the boxes as populate() filled them
  CostTotals totals_;
  QTableWidget* grid_ = nullptr;
  QLabel* lblVkTrosoci_ = nullptr;
  QLabel* lblImeTrosok_ = nullptr;
  QLabel* lblImePartner_ = nullptr;
  QPushButton* cmdIzlezi_ = nullptr;
  std::vector<QPushButton*> browseButtons_;
  QPushButton* cmdZapisi_ = nullptr;
};

class FrmCarina : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmCarina";
  static constexpr const char* kTitle = "Carina";
  explicit FrmCarina(QWidget* parent = nullptr);
  ~FrmCarina() override;
  const DocKey& receipt() const { return opened_.key; }
  CustomsGroups& groups() { return groups_; }
  std::vector<CustomsLine>& lines() { return lines_; }
  // Gives line `row` (of the lines list) the group selected in the groups list.
  void assignSelectedGroup(int row);
  void distribute();

 private:
  QLineEdit* box(const char* n) const;
  void showGroups();
  // The lines as read, each keeping the group it was given.
  void takeLines();
  void showLines();
  void showTotals();
  void saveGroup();
  void deleteGroup();
  void exitPressed();

  QPointer<QWidget> asker_;  // the receipt window that asked; null once it is closed
  OpenedReceipt opened_;
  CustomsGroups groups_;
  std::vector<CustomsLine> lines_;
  std::vector<CustomsLine> read_;  // the lines as the last good read found them
  std::unique_ptr<doc::WatchedRows> watched_;
  doc::ChangeNotice* notice_ = nullptr;
  QTableWidget* grid1_ = nullptr;
  QTableWidget* grid2_ = nullptr;
  QPushButton* cmdIzlezi_ = nullptr;
  QPushButton* cmdZapisi_ = nullptr;
};

void registerCostWindows();

}  // namespace dx::materials
