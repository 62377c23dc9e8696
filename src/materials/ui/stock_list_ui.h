#pragma once
// What the stock-list windows share: the access test of every road to a
// list or card, the reading of their number and date boxes (refused with a
// message before anything is read), the period of a new window.
#include <QDate>
#include <QString>
#include <QWidget>
#include <optional>

class QLineEdit;

namespace dx::materials {

inline constexpr const char* kMsgNoStockAccess = "Nemate dozvola za pristap do Sostojba vo Materijalnoto";
inline constexpr const char* kMsgVidNeBroj = "Vidot na dokumentot mora da bide cel broj: ";
inline constexpr const char* kMsgGrupaNeBroj = "Grupata mora da bide cel broj: ";

// The user may view the stock (dozSostojbaMat at least 1); else says so.
bool mayViewStock();
// The same test on another rights field, with its own refusal.
bool mayView(const char* field, const char* refusal);
// The whole number of a box, or the message `notNumber` followed by the text.
std::optional<qint64> wholeNumber(const QLineEdit* box, const char* notNumber);
// The date of a period box, or the message `prefix` followed by the text.
std::optional<QDate> periodDate(const QLineEdit* box, const char* prefix);
// The boxes of a list's head, read and told in this order: the period, the
// store, the group range, and the partner and kind of a list that has them
// (a blank one of these two first takes 0).
struct ListHeadBoxes {
  QLineEdit* datPoc;
  QLineEdit* datZav;
  QLineEdit* magacin;
  QLineEdit* grupa1;
  QLineEdit* grupa2;
  QLineEdit* partner = nullptr;
  QLineEdit* vid = nullptr;
};
// What the boxes hold: the store's code of 6 digits, the dates, the groups
// of `groupDigits`, the partner's of 5 and the kind's of 3.
void holdsListHead(const ListHeadBoxes& b, int groupDigits = 4);
struct ListHeadCodes {
  QDate od, doo;
  qint64 magacin = 0, grupaOd = 0, grupaDo = 0, partner = 0, vid = 0;
};
// The codes of the boxes; the first box that holds none is told (its
// message and text) and nothing comes back.
std::optional<ListHeadCodes> readListHead(const ListHeadBoxes& b);
// The codes and the period into a list's filter (its partner and kind,
// vidDok, where it has them).
template <class Filter>
void putListHead(Filter& f, const ListHeadCodes& c) {
  f.magacin = c.magacin;
  f.od = c.od;
  f.doo = c.doo;
  f.grupaOd = c.grupaOd;
  f.grupaDo = c.grupaDo;
  if constexpr (requires { f.partner; }) f.partner = c.partner;
  if constexpr (requires { f.vidDok; }) f.vidDok = c.vid;
}
// 1 January of the active year and the work date, "dd-mm-yyyy".
QString defaultStart();
QString defaultEnd();

}  // namespace dx::materials

// ---- the frame of the stock-list windows ------------------------------------
//
// The head of a stock list (the materials' lists, the warehouse's list): the
// store, the period, the group range, the partner and the kind with their
// lists and names, the hidden article box a row's card takes; its Enter
// chain and tab order; the checks as the focus passes; the names of a
// display's codes; the card a row opens.
//
//   StockHeadDef d;            // what this list's head says
//   head_ = StockHead::make(this, d);
//   head_.enterChain(cmdPregled_, cmdPecati_, cmdIzlez_);
//   if (!head_.showStore(db, f->magacin, f->vidDok)) ...

#include <cstdint>
#include <functional>
#include <vector>

#include "common/core/db/schema.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "finance/cards/core/card_opener.h"
#include "finance/ledger/core/valuation.h"

class QAbstractItemModel;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QPushButton;
class QSqlDatabase;
class QTableView;
class QVBoxLayout;

namespace dx::materials {

// A window of a stock list or card: its head, options and buttons above
// its grid, the totals under it.  The window makes its own head, options,
// model and totals and lays them out with these.
class StockWindow : public QWidget {
 public:
  QTableView* grid() const { return grid_; }

 protected:
  explicit StockWindow(QWidget* parent) : QWidget(parent) {}
  // "prika`i", "pe~ati" and "izlezi" one under the other, made now.
  QVBoxLayout* makeButtons();
  // The head beside the options (`options`, then `beside` them, either
  // may be null) and the buttons; the grid of `model` under them.
  void layOut(QVBoxLayout* main, QLayout* head, QLayout* options, QWidget* beside, QVBoxLayout* buttons,
              QAbstractItemModel* model, const std::vector<int>& widthsTw);
  // The totals under the grid, at its right, after the caption "Vkupno:"
  // (its label `captionName`; no caption when null).
  void addTotals(QVBoxLayout* main, const char* captionName, std::initializer_list<QLineEdit*> totals);
  // A display starts: the grid hands its focus to "prika`i", not on to the
  // first box, whose entering would start a new choice.
  void leaveGrid();

  QTableView* grid_ = nullptr;
  QPushButton *cmdPregled_ = nullptr, *cmdPecati_ = nullptr, *cmdIzlez_ = nullptr;
};

struct StockHeadDef {
  const char* storeAtLoad = "1";
  const char* storeCaption = "magacin";
  // Masked period boxes, emptied on entering, completed on leaving.
  bool maskedDates = false;
  const char* grupaOd = "1";
  const char* grupaDo = "9999";
  const char* groupCaption = "grupa od";
  // The list buttons beside the group boxes; without them the caption
  // stands above both boxes.
  bool groupPickers = true;
  bool hasPartner = true;
  // Enter goes from the end date to the kind, past the groups.
  bool datesToKind = false;
  const char* kindBox = "txtViddok";
  int articleWidth = 15;
  // The codes the lists answer under: store, partner, kind, the two groups.
  std::uint8_t codeMagacin = 0, codePartner = 0, codeVidDok = 0, codeGrupaOd = 0, codeGrupaDo = 0;
};

struct StockHead {
  QLineEdit *magacin = nullptr, *datPoc = nullptr, *datZav = nullptr, *grupa1 = nullptr, *grupa2 = nullptr,
            *partner = nullptr, *vid = nullptr, *artikal = nullptr;
  QLabel *imeMagacin = nullptr, *imePartner = nullptr, *imeVid = nullptr;
  QGridLayout* grid = nullptr;
  StockHeadDef def;

  static StockHead make(QWidget* window, const StockHeadDef& d);
  // Enter goes box to box, then to "prika`i"; Tab as well, on to the
  // buttons.  The checks as the focus passes: a store chosen anew starts
  // with every partner, unless the journal or a card waits for an answer;
  // the period asks for the store first; typed dates are checked on
  // leaving.  The list buttons ask their lists.
  void wire(QWidget* window, QPushButton* pregled, QPushButton* pecati, QPushButton* izlez) const;
  // The store of a display: its name shown (with every kind, "site
  // dokumenti" beside the kind); not in a register that has stores, says
  // so (false); nullopt after a read error, reported.
  std::optional<bool> showStore(const QSqlDatabase& db, qint64 magacin, qint64 vidDok) const;
  // The partner and then the kind of a display, each above 0 looked up:
  // one not found asks its list (false) and the kind is not sought.
  std::optional<bool> showPartnerAndKind(QWidget* window, const QSqlDatabase& db, qint64 partner, qint64 vidDok) const;
};

// A code looked up for the name beside its box: found, the name shown
// (true); not in a register that has rows, `notFound` (false); nullopt after
// a read error, reported.
std::optional<bool> showLookedUp(const ResultOf<finance::CodeLookup>& found, QLabel* name,
                                 const std::function<void()>& notFound);
// The store of a display, as showLookedUp, its refusal the wrong store's.
std::optional<bool> showStoreName(const QSqlDatabase& db, qint64 magacin, QLabel* name);

// A frame of options of a list, in the narrow margins of the lists' frames:
// one under the other (close together), or side by side; `grouped`, in a
// button group of their own.
QGroupBox* listOptionFrame(QWidget* parent, const char* name, const char* caption7,
                           std::initializer_list<QWidget*> options, Qt::Orientation along = Qt::Vertical,
                           bool grouped = false);

// A total under a list's grid: locked, "0", right-aligned, as wide as
// `digits` of the column type's values in `format`.
QLineEdit* listTotal(QWidget* parent, const char* name, schema::ColType type, value::Format format, int digits,
                     Qt::Alignment align = Qt::AlignRight);

// The card `card` of a row: a card not open yet is asked with `r` (the
// stock list's code `lager` for its opener); then shown or brought forward.
void openCardOfRow(const QString& card, const cards::CardRequest& r, std::uint8_t lager);

}  // namespace dx::materials
