#pragma once
// The sales breakdown listing: one store and one period of invoices and
// bills less buyers' returns, walked once in the order of the window's first
// level, article group and article, with kilograms, pieces and an amount at
// the chosen price basis summed at the article, group, first and grand
// levels.  The rows it writes are a model that grows as they are written.
#include <QAbstractTableModel>
#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "sales/core/breakdown_config.h"

namespace dx::sales {

// The code lists a window checks its boxes against, read once when the
// window opens: a code added later is found only by a window opened later.
struct BreakdownLookups {
  QHash<qint64, QString> stores;    // delKluc -> delIme
  QHash<qint64, QString> kinds;     // dokKluc -> dokOpis
  QHash<qint64, QString> partners;  // dobKluc -> dobIme1
  QHash<qint64, QString> units;     // patKluc -> patIme (the listing by unit)
  QHash<QString, QString> articles; // artKluc -> artOpis (the article listing)

  // False with the database error shown when a list cannot be read.
  static bool load(const QSqlDatabase& db, const BreakdownConfig& config, BreakdownLookups* out);
};

// The boxes of a window as the listing reads them and writes them back.
struct BreakdownBoxes {
  QString store = QStringLiteral("1");
  QString dateFrom, dateTo;  // "dd-mm-yyyy"
  QString group1 = QStringLiteral("1"), group2 = QStringLiteral("999");
  QString kind = QStringLiteral("0");
  QString customer = QStringLiteral("0");  // the chain key in the chain windows
  QString unit = QStringLiteral("0");
  QString article = QStringLiteral(" ");
  QString place, placeTo;  // the place range of the customer and chain windows
  Detail detail = Detail::First;
  PriceBasis price = PriceBasis::Neto;
};

// The labels beside the boxes: what a listing leaves in them.
struct BreakdownLabels {
  QString store = QStringLiteral(" ");
  QString kind = QStringLiteral("vk.proda`ba");
  QString customer = QStringLiteral("site kupuva~i");
  QString unit = QStringLiteral("site patnici");
  QString article = QStringLiteral("site  artikli");
  QString chain;  // lblLanec: the chain last found
};

// One row of a listing.
struct BreakdownRow {
  enum class Kind : std::uint8_t { Article, GroupLine, Group, FirstLine, First, Empty };
  Kind kind = Kind::Empty;
  QString code;  // the article key, the group number or the first level's key
  QString name;
  Money kilograms, pieces, amount;
};

// The rows of a listing as a grid model: ten columns, the titles of the
// window's configuration, every cell a text as the grid shows it.
class BreakdownModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit BreakdownModel(const BreakdownConfig& config, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The text of a cell (" " for a blank one).
  QString cell(int row, int column) const;
  const std::vector<BreakdownRow>& rows() const { return rows_; }
  void setPrice(PriceBasis price);
  void setRows(std::vector<BreakdownRow> rows);

 private:
  const BreakdownConfig& config_;
  PriceBasis price_ = PriceBasis::Neto;
  std::vector<BreakdownRow> rows_;
};

// What a listing asks of its window after its checks.
struct BreakdownOutcome {
  // The listing ran to its end (its checks passed): the rows and totals
  // are the new listing's.
  bool listed = false;
  // The grid and the totals were replaced (a listing, or the empty listing
  // of a failed check in the windows that clear on one).
  bool replaced = false;
  // A list window to open for a code not found, and the caller code set
  // before it opens.
  QString openList;
  std::uint8_t callerCode = 0;
  // The box that gets the focus back after a refused date or group.
  QString refusedBox;
  std::vector<BreakdownRow> rows;
  Money kilograms, pieces, amount;  // the grand totals
  // A total is not 0: the grid and the print button are enabled.
  bool anyTotal() const { return kilograms != Money() || pieces != Money() || amount != Money(); }
};

// One listing of the window of `config` from its boxes, as they stand; it
// writes back the boxes it completes and the labels it finds, shows the
// messages of its checks and says which list to open for a code it cannot
// find.  `db` is the company database.
BreakdownOutcome runBreakdown(const QSqlDatabase& db, const BreakdownConfig& config, const BreakdownLookups& lookups,
                              BreakdownBoxes* boxes, BreakdownLabels* labels);

// The three grand totals as the boxes under the grid show them.
QString totalKilograms(const BreakdownOutcome& o);
QString totalPieces(const BreakdownOutcome& o, const BreakdownConfig& config);
QString totalAmount(const BreakdownOutcome& o);

}  // namespace dx::sales
