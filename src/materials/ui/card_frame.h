#pragma once
// The frame of the article card windows (materials' movement and sales
// cards, the warehouse's cards): the head of article, store, partner and
// kind boxes with their lists and names and the period, its Enter chain,
// the names looked up beside the boxes, the grid over the card's lines and
// the print.  A card's own file holds its options, its reading and what its
// checks say differently.
//
//   CardHeadDef d;                       // what this card's head says
//   d.order = CardHeadDef::Order::Sales;
//   head_ = CardHead::make(this, d);
//   head_.enterChain(cmdPregled_, CardHead::Tabs::AlongEnter);
//   head_.listButtons([this](const char* list) { pick(list); });
//   const std::optional<bool> p = showName(lookUpCardPartner(db, f->partner), head_.imePartner, [&] { pick(...); });
#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "common/core/value.h"
#include "finance/ui/column_model.h"
#include "materials/core/article_card.h"
#include "materials/ui/stock_list_ui.h"

class QAbstractItemModel;
class QGridLayout;
class QGroupBox;
class QLayout;
class QTableView;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSqlDatabase;
class QWidget;

namespace dx::materials::cardui {

// What one card's head says differently.
struct CardHeadDef {
  // Where the period stands: after the kind (the sales cards, whose partner
  // is the buyer) or after the store (the movement cards).
  enum class Order { Sales, Movement };
  Order order = Order::Movement;
  int articleWidth = 15;
  const char* storeAtLoad = "1";
  const char* storeCaption = "magacin";
  const char* kindBox = "txtViddok";
  // The period's texts at load; empty, the window fills them itself.
  QString datPoc, datZav;
  // Masked period boxes, completed on leaving (the shop's card).
  bool maskedDates = false;
  const char* periodCaption = "period od";
  // A "do" between the two period boxes.
  bool periodDo = true;
  const char* partnerLabel = "lblPartner";
  const char* partnerCaption = "d.partner";
  const char* kindCaption = "vid dokum.";

  // The head of a sales card: the buyer, the kind, then the period.
  static CardHeadDef sales();
  // The head of a movement card; the METG card's words are longer and its
  // period has no "do".
  static CardHeadDef movement(bool metg);
};

// The boxes of a card's head, made in the order its Enter chain takes them.
struct CardHead {
  QLineEdit *artikal = nullptr, *magacin = nullptr, *partner = nullptr, *vid = nullptr, *datPoc = nullptr,
            *datZav = nullptr;
  QPushButton *cmdArtikal = nullptr, *cmdMagacin = nullptr, *cmdPartner = nullptr, *cmdVid = nullptr;
  QLabel *imeArtikal = nullptr, *imeMagacin = nullptr, *imePartner = nullptr, *imeVid = nullptr;
  QGridLayout* grid = nullptr;
  CardHeadDef::Order order = CardHeadDef::Order::Movement;
  bool masked = false;

  static CardHead make(QWidget* window, const CardHeadDef& d);
  // The boxes in their Enter order.
  std::vector<QWidget*> path() const;
  // Whether Tab follows the Enter chain, or the order the boxes were made in.
  enum class Tabs { AsMade, AlongEnter };
  // Enter goes box to box, then to `last`.
  void enterChain(QWidget* last, Tabs tabs) const;
  // The four list buttons ask their lists through `pick`.
  void listButtons(const std::function<void(const char* list)>& pick) const;
  // On entering the period: an empty store becomes `emptyStore`; 0 or no
  // number asks the store list, a store shows its name, a code not in a
  // list that has rows asks the list.
  void storeOnEntry(const std::function<void(const char* list)>& pick, const char* emptyStore = "0") const;
  // The store of a display: its name shown; a code not in a list that has
  // rows says so (false); nullopt after a read error, reported.
  std::optional<bool> showStore(const QSqlDatabase& db, qint64 magacin) const;
  // The article as the card looked it up (nullopt: a read error, reported;
  // false: not found, said) and then the store of a display; whether both
  // were found.
  std::optional<bool> articleAndStore(const std::optional<bool>& article, const QSqlDatabase& db,
                                      qint64 magacin) const;
};

// What a code of 0 shows beside its box, and whether it is looked up: as
// any other code, whatever came before (the buyer of the sales cards);
// "site partneri" / "site dokumenti" (the movement cards); the name as it
// was (the warehouse's cards).
enum class ZeroCode { LookedUp, AllNamed, LeftAsIs };

// A card window: its head, its buttons and its grid, the exit, the names
// of a display's codes and the state after a display.  A card's own class
// adds its options, totals, reading and print.
class CardWindow : public StockWindow {
 protected:
  explicit CardWindow(QWidget* parent) : StockWindow(parent) {}
  // The head beside the options and the buttons, the grid of `model` under
  // them; "izlezi" ends the card and what it asked of the lists.
  void layOut(QVBoxLayout* main, QLayout* options, QVBoxLayout* buttons, QAbstractItemModel* model,
              const std::vector<int>& widthsTw);
  // The partner and then the kind of a display, after the article and the
  // store (`ok`: both were found): a code not found asks its list (`pick`)
  // and the kind is then not sought; nullopt after a read error, reported.
  std::optional<bool> showPartnerAndKind(const QSqlDatabase& db, qint64 partner, qint64 vid, bool ok, ZeroCode zero,
                                         const std::function<void(const char* list)>& pick);
  // After a display: a card that moved can be printed, its grid used and,
  // with `focus`, focused.
  void displayed(bool moved, bool focus);
  // The lines a display read, shown in the grid of `model`; false after a
  // read error, reported.
  template <class Rows>
  bool take(ResultOf<Rows> read, Rows& into, finance::ColumnModel* model) {
    if (!reportResult(read)) return false;
    into = std::move(read.value);
    model->reload();
    return true;
  }
  // The names beside the store, partner and kind boxes into a print's
  // heading, as they stand.
  template <class Heading>
  void putNames(Heading& h) const {
    h.imeMagacin = nameOf(head_.imeMagacin);
    h.imeDob = nameOf(head_.imePartner);
    h.imeDok = nameOf(head_.imeVid);
  }
  static QString nameOf(QLabel* name);
  // The totals of a movement card: in, out and the balance (in whole units
  // with `whole`), the value when the card shows one.
  static void showTotals(QLineEdit* vlez, QLineEdit* izlez, QLineEdit* saldo, QLineEdit* vrednost, bool whole,
                         double in, double out, double balance, Money value);

  CardHead head_;
};

// A code looked up for the name beside its box: found, the name shown
// (true); not in a list that has rows, `notFound` (false); an empty list
// finds every code; nullopt after a read error, reported.
std::optional<bool> showName(const ResultOf<CardCode>& found, QLabel* name, const std::function<void()>& notFound);

// The codes and the period the boxes of a head hold: the period first, then
// the store, partner and kind (empty is 0), each refused with its message.
struct CardCodes {
  qint64 magacin = 0, partner = 0, vid = 0;
  QDate od, doo;
};
// `kindFirst`: an empty kind box becomes 0 before anything is read (the
// warehouse's cards).
std::optional<CardCodes> readCodes(const CardHead& h, bool kindFirst = false);
// The codes and the period into a card's filter.
template <class Filter>
void putCodes(Filter& f, const CardCodes& c) {
  f.magacin = c.magacin;
  f.od = c.od;
  f.doo = c.doo;
  f.partner = c.partner;
  f.vid = c.vid;
}

// A frame of options one under the other, the first checked; `tight`, with
// the narrow margins of the warehouse's frames.
struct OptionDef {
  QRadioButton** option;
  const char* name;
  const char* caption7;
};
QGroupBox* optionFrame(QWidget* parent, const char* name, std::initializer_list<OptionDef> options, bool tight);

// A grid's rows over a vector the window holds, each cell from `cell`; a
// column's caption may be replaced after the grid is made.
template <class Line>
class RowsModel : public finance::ColumnModel {
 public:
  using Cell = std::function<QVariant(const Line& line, int row, int column)>;
  RowsModel(std::span<const finance::GridColumnDef> columns, const std::vector<Line>& lines, Cell cell,
            QObject* parent)
      : ColumnModel(columns, parent), lines_(lines), cell_(std::move(cell)) {}
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(lines_.size()); }
  // The caption of column `c` from now on (7-bit, in the display font).
  void setCaption(int c, const char* caption7) {
    if (c >= int(captions_.size())) captions_.resize(size_t(c) + 1, nullptr);
    captions_[size_t(c)] = caption7;
    emit headerDataChanged(Qt::Horizontal, c, c);
  }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < int(captions_.size()) &&
        captions_[size_t(s)] && s < columnCount())
      return captionText(captions_[size_t(s)]);
    return ColumnModel::headerData(s, o, role);
  }

 protected:
  QVariant cell(int row, int column) const override { return cell_(lines_[size_t(row)], row, column); }

 private:
  static QVariant captionText(const char* caption7);
  const std::vector<Line>& lines_;
  Cell cell_;
  std::vector<const char*> captions_;
};

QVariant shownCaption(const char* caption7);
template <class Line>
QVariant RowsModel<Line>::captionText(const char* caption7) {
  return shownCaption(caption7);
}

// The article's name beside its box: in the display font, or its Latin
// name as written.
void showArticleName(QLabel* name, const QString& opis, const QString& latinOpis, bool latin);

// An amount a line may lack, blank when it does.
template <class T>
QString amountOrBlank(const std::optional<T>& v) {
  return v ? value::amount(*v) : QString();
}
template <class T>
QString amountOrBlank(const T& v) {
  return value::amount(v);
}

// A sales line as the sales cards show it: date, kind, number, quantity,
// price with VAT, discount, price after it, agent and the agent's name.
template <class Line>
QVariant salesCell(const Line& l, int, int c) {
  switch (c) {
    case 0: return value::date(l.datum);
    case 1: return QString::number(l.vid);
    case 2: return l.broj;
    case 3: return value::quantity(l.kolicina);
    case 4: return amountOrBlank(l.cenaDdv);
    case 5: return amountOrBlank(l.rabatProc);
    case 6: return amountOrBlank(l.cenaRabat);
    case 7: return QString::number(l.patnik);
    case 8: return l.patIme;
  }
  return {};
}

// The grid of a sales card over its lines; the quantity column's caption
// is the card's own.
extern const finance::GridColumnDef kSalesColumns[9];
template <class Line>
class SalesModel : public RowsModel<Line> {
 public:
  SalesModel(const std::vector<Line>& lines, const char* quantityCaption, QObject* parent)
      : RowsModel<Line>(kSalesColumns, lines, &salesCell<Line>, parent) {
    this->setCaption(3, quantityCaption);
  }
};

// The grid of an article's movement card: date, kind, number, partner, in,
// out, balance, price, value, tariff and group (the price's caption is
// the card's own).
extern const finance::GridColumnDef kMovementColumns[12];

// The columns every METG card begins with: the line's number, the booking
// date, the document's number, date, kind and name; nothing for the card's
// own columns after them.
template <class Line>
QVariant metgHeadCell(const Line& l, int row, int c) {
  switch (c) {
    case 0: return QString::number(row + 1);
    case 1:
    case 3: return value::date(l.datum);
    case 2: return l.broj;
    case 4: return QString::number(l.vid);
    case 5: return l.dokOpis;
  }
  return {};
}

// A card's print: the company's data in the template's tables up to
// `lastSlot`, the parameter row in `parameterSlot`, sorted by `sort`.
report::Launch cardLaunch(const QString& templateFile, const QString& sort, int lastSlot = 3, int parameterSlot = 2);
// Shows the print and disables "pe~ati" until the next display.
void showCardPrint(const report::Launch& l, QWidget* window, QPushButton* pecati);

}  // namespace dx::materials::cardui
