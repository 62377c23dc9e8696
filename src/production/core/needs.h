#pragma once
// The raw materials a work order needs: for every line of the order (by
// ascending line number) the component lines of its product's bill of the
// line's variant (by component line), each adding the line's quantity
// times the component's quantity per unit to its raw material's need.  A
// raw material met again (in another line, or twice in one bill) adds to
// the row where it was first met; nothing is capped, however many raw
// materials or bill lines an order has.
//
//   ResultOf<Needs> n = readNeeds(db, "10001/25");
//   NeedsModel grid;  grid.show(n.value, NeedsLayout::Window);   // N + 50 rows
//   std::vector<IzlezRow> out = izlezRows(n.value);            // N + 2 rows for the print
//
// The grid holds each value beside its shown text: the requisition reads
// the needs (and writes the average cost into the last column) from the
// same rows the user sees.
#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"

namespace dx::production {

// One raw material of an order, in the order first met.
struct Need {
  QString code;        // the raw material as the bill names it (first met)
  Money quantity;      // the need, four decimals
  bool known = false;  // the article is in the catalogue
  QString name;        // artOpis
  QString edm;         // artEdm
};

struct Needs {
  std::vector<Need> items;
};

// The key raw materials are told apart by: the first 15 characters,
// trailing blanks aside, letter case aside.
QString needKey(const QString& code);
// The need after adding quantity x perUnit: the exact product added, the
// sum rounded at once to four decimals, a half to the even digit.
Money addNeed(Money need, double quantity, double perUnit);

// The needs of the order `broj` (its lines' quantities read to four
// decimals), with each raw material's name and unit.  A line whose product
// has no bill, or no bill of the line's variant, adds nothing.  A failed
// read is a database error under "Greska pri citanje !!!".
ResultOf<Needs> readNeeds(const QSqlDatabase& db, const QString& broj);

// ---- the grid of the needs ----------------------------------------------------------

// Which rows a grid of the needs holds: the work-order window N + 50 (the
// raw materials, then blank rows), the print of an order N + 2.
enum class NeedsLayout { Window, Print };
int needsRowCount(int listed, NeedsLayout layout);

// The columns: 0 " # ", 1 "{ifra", 2 "artikal", 3 "edm", 4 "koli~ina",
// 5 "nab.cena".
inline constexpr int kNeedsColumns = 6;
inline constexpr const char* kNeedsTitles[kNeedsColumns] = {" # ", "{ifra", "artikal", "edm", "koli~ina", "nab.cena"};
// Widths in twips, as the window lays the grid out.
inline constexpr int kNeedsWidths[kNeedsColumns] = {400, 900, 2950, 450, 1155, 1155};

// One row of the grid: a raw material (its need shown "##,##0.0000"), or a
// blank row (" " in columns 0 to 4): every row past the listed ones, and a
// raw material missing from the catalogue.
struct NeedsRow {
  bool blank = true;
  int number = 0;  // the row number, from 1
  QString code, name, edm;
  Money quantity;
  std::optional<Money> cost;  // the average cost the requisition writes
  QString text(int column) const;
};

std::vector<NeedsRow> needsRows(const Needs& needs, NeedsLayout layout);

// A row of the report's scratch table Izlez: Stavka, Tekst2 (code), Tekst3
// (name), Tekst4 (unit), Iznos1 (the need; none for a blank row).
struct IzlezRow {
  int stavka = 0;
  QString tekst2, tekst3, tekst4;
  std::optional<Money> iznos1;
};
// The rows the print of an order hands its template: N + 2.
std::vector<IzlezRow> izlezRows(const Needs& needs);

// The grid model: display the shown texts (the raw materials' names in the
// display font by the view), Qt::UserRole the values (the need and cost as
// Money raw, the row number), titles in the header.
class NeedsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit NeedsModel(QObject* parent = nullptr);
  // Shows the needs in `layout`; `rowCount()` then equals
  // BrojRedoviPotrebi, the rows the last run filled.
  void show(const Needs& needs, NeedsLayout layout);
  void clear();
  const std::vector<NeedsRow>& rows() const { return rows_; }
  // The listed raw materials (before the first blank row past them).
  int listed() const { return listed_; }
  // The requisition's average cost of row `row` (from 0).
  void setCost(int row, Money cost);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::vector<NeedsRow> rows_;
  int listed_ = 0;
};

}  // namespace dx::production
