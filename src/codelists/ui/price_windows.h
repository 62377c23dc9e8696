#pragma once
// The change of sale prices (frmCenovnik) and the price lists per buyer
// (frmCenKupuvac and its review frmCenKupuvac1).
#include <QPointer>
#include <QWidget>
#include <optional>
#include <functional>

#include "codelists/core/prices.h"
#include "common/core/codelist/list_model.h"
#include "common/core/doc/watched_rows.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dx::doc {
class ChangeNotice;
}

namespace dx::codelists {

class FrmCenovnik : public QWidget {
  Q_OBJECT
 public:
  explicit FrmCenovnik(QWidget* parent = nullptr);

  codelist::ListModel* model() const { return model_; }
  QTableView* grid() const { return grid_; }
  // A click on a grid row: that article is chosen.
  void chooseRow(int row);
  // The article of `key` (typed into "artikal" or clicked) read and shown
  // with its prices as stored, and watched; `keepTyped`: the new prices'
  // boxes keep what they hold.  False when the read failed (told once).
  bool chooseArticle(const QString& key, bool keepTyped = false);
  // "promeni".
  void save();

 private:
  void build();
  // Reads the catalogue again; the grid stays on the article of `key`.
  void refresh(const QString& key);
  // The article chosen as another station left it: its current prices and
  // the catalogue read again.
  void showChanged();
  // The new prices typed over what the window put into their boxes.
  bool typedNewPrices() const;
  // The chosen article as read: its description and current prices.
  void showChosen();

  codelist::ListModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  QLineEdit* txtArtikal_ = nullptr;
  QLabel* lblArtikal_ = nullptr;
  QLabel* current_[3] = {};
  QLineEdit* new_[3] = {};
  QPushButton* cmdZapisi_ = nullptr;
  // The chosen article's row as last read (its key, description and
  // prices; empty when none is chosen or it is not in the catalogue),
  // then the rows of the grid's first page, kept as stored.  A save tests
  // the chosen article's row.
  doc::WatchedRows chosen_;
  std::optional<QString> chosenKey_;  // the article read, as it was asked for
  int gridRows_ = 0;                  // how many of the grid's rows are watched
  doc::ChangeNotice* notice_ = nullptr;
  QStringList putNew_;  // the new prices' boxes as the window last filled them
  bool keyTyped_ = false;  // "artikal" typed into since the focus last left it
};

class FrmCenKupuvac : public QWidget {
  Q_OBJECT
 public:
  explicit FrmCenKupuvac(QWidget* parent = nullptr);

  BuyerPriceModel* model() const { return model_; }
  // The article box got the focus: the buyer check and the grid.
  void articleEntered();
  // The invoice price box got the focus: the article and its row.
  void invoicePriceEntered();
  void save();
  void remove();

 private:
  void build();
  void refill();
  // The buyer's prices as another station left them: the grid read again,
  // the article's boxes with its row as it stands.
  void showChanged();
  QStringList valueTexts() const;
  // The four value boxes with a stored row (zeros for none), as put.
  void showValues(const std::optional<BuyerPriceTexts>& row);
  // The buyer's stored row of the article in the boxes (none: zeros).
  void showStoredValues(std::optional<qint64> buyer, const QString& article);

  BuyerPriceModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  QLineEdit* txtKupuvac_ = nullptr;
  QLabel* lblKupuvac_ = nullptr;
  QLineEdit* txtArtikal_ = nullptr;
  QLabel* lblArtikal_ = nullptr;
  QLineEdit* values_[4] = {};  // invoice price, invoice discount, bill price, bill discount
  QLabel* sale_[3] = {};
  // The buyer's rows as last read, kept as stored.
  doc::WatchedRows rows_;
  std::optional<qint64> watchedBuyer_;  // the buyer whose rows were read
  doc::ChangeNotice* notice_ = nullptr;
  QStringList putValues_;  // the value boxes as the window last filled them
};

class FrmCenKupuvac1 : public QWidget {
  Q_OBJECT
 public:
  explicit FrmCenKupuvac1(QWidget* parent = nullptr);

  BuyerPriceModel* model() const { return model_; }
  void PrikaziRedosled();
  void chooseBuyer();
  bool print();

 private:
  BuyerPriceModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  QLineEdit* txtKupuvac_ = nullptr;
  QLabel* lblKupuvac_ = nullptr;
};

}  // namespace dx::codelists
