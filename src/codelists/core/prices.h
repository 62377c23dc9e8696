#pragma once
// Sale prices of articles and the price lists per buyer: the reads and
// writes of the change of sale prices (frmCenovnik) and of the price-list
// windows (frmCenKupuvac, frmCenKupuvac1), and the models of their grids.
#include <QSqlQueryModel>
#include <QString>
#include <array>
#include <optional>
#include <QSqlError>

#include "common/core/codelist/list.h"
#include "common/core/money.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::codelists {

// The rights field of both windows and the level each write needs.
inline constexpr const char* kCenovnikRight = "dozCenovnik";

// An article as the price windows show it.
struct ArticlePrices {
  QString key;
  QString description;
  std::array<Money, 3> sale;  // artProdCena1..3
};
// The article of that key (as the database compares keys), or nullopt.
// A read that fails gives nullopt with *error set.
std::optional<ArticlePrices> findArticle(const QString& key, QSqlError* error = nullptr);

// ----------------------------------------------------------- sale prices

enum class SaveOutcome { Written, Refused, NotFound, BadInput, Failed };

// Writes the three sale prices typed for an article (a blank price counts 0)
// into its row, nothing else.  Needs dozCenovnik 3.  Tells the user about
// every refusal or failure: a key not in the catalogue ("Ne e najden
// artiklot", titled with the key in single quotes), a price that is no
// number (*badBox is its index 0..2; nothing is written), a database error.
SaveOutcome saveSalePrices(const QString& key, const std::array<QString, 3>& typed, int* badBox = nullptr);
// The same write on `db` under `rights`, its refusal or failure returned
// rather than told: the refusal of a price that is no number focuses its
// box (kSalePriceBoxes).  The window writes through its change notice, which
// tests first that the article's prices stand as the window read them.
inline constexpr const char* kSalePriceBoxes[] = {"txtMali", "txtMagacin", "txtLanci"};
Result writeSalePrices(const QSqlDatabase& db, const RightsRow& rights, const QString& key,
                       const std::array<QString, 3>& typed);

// The grid of the change of sale prices: every article in key order with
// its description and three sale prices ("##,##0.00"), read a page at a
// time through the list model of the code lists.
std::vector<codelist::ListColumn> salePriceColumns();
codelist::ListQuery salePriceQuery();

// ----------------------------------------------------------- buyer prices

// The typed values of one buyer's price of one article.
struct BuyerPriceTexts {
  QString faktura, rabatFaktura, smetka, rabatSmetka;
};

// The partner's name (dobIme1), or nullopt when there is no such partner.
std::optional<QString> partnerName(qint64 buyer, QSqlError* error = nullptr);
// The stored values of a buyer's row of an article, as its boxes show them
// ("##,##0.00" with every place the value holds beyond); nullopt
// when the buyer has no row for it.
std::optional<BuyerPriceTexts> buyerPrice(qint64 buyer, const QString& article, QSqlError* error = nullptr);

// Saves the row of the buyer and the article: changes it when it exists,
// adds it otherwise; one row per buyer and article.  Refuses (with a
// message, nothing written) a buyer that is not a partner, an empty article
// or one not in the catalogue, and values that are no numbers (*badBox is
// the index 0..3 in the order faktura, rabatFaktura, smetka, rabatSmetka);
// an empty value counts 0.  Adding needs dozCenovnik 2, changing 3.
SaveOutcome saveBuyerPrice(const QString& buyer, const QString& article, const BuyerPriceTexts& typed,
                           int* badBox = nullptr);
// Its two steps, for a window that writes through its change notice: the
// checks above, each refusal or failed read returned (a refusal of what
// was typed is SaveOutcome::BadInput), giving what is to be written; and
// the write of it (the row changed, else added).
struct BuyerPriceWrite {
  qint64 buyer = 0;
  QString article;            // as the catalogue stores it
  QVariant stored[4];         // faktura, rabatFaktura, smetka, rabatSmetka as stored
};
ResultOf<BuyerPriceWrite> checkBuyerPrice(const QString& buyer, const QString& article, const BuyerPriceTexts& typed,
                                          int* badBox = nullptr);
Result writeBuyerPrice(const QSqlDatabase& db, const BuyerPriceWrite& write);
// The delete right (dozCenovnik 4); tells the user when it is missing.
bool mayDeleteBuyerPrice();
// Deletes the buyer's rows of the article.
Result deleteBuyerPrice(const QSqlDatabase& db, const QString& buyer, const QString& article);

// The grid of the price-list entry window: one buyer's rows in article
// order with the article's description (empty for an article no longer in
// the catalogue) and the four values formatted "##,##0.00".
class BuyerPriceModel : public QSqlQueryModel {
  Q_OBJECT
 public:
  // `review`: the review's columns and captions, and only rows whose
  // article is in the catalogue.
  explicit BuyerPriceModel(bool review, QObject* parent = nullptr);
  // Lists the rows of the buyer (a key that is no whole number lists none);
  // a read that fails is reported, and shows the buyer's rows as last read
  // (none of another buyer).
  void showBuyer(const QString& buyer);
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  bool review_;
  std::optional<qint64> shownBuyer_;  // the buyer of the rows shown
};

// The printout of one buyer's price list.
report::Launch buyerPriceLaunch(const QString& buyer);

// A buyer key as typed: the whole number, or nullopt.
std::optional<qint64> buyerKey(const QString& typed);

}  // namespace dx::codelists
