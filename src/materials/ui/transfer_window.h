#pragma once
// The entry windows of the transfers on one base: "Prenosnica od/vo
// Magacin" (frmPrenosnica, warehouse to warehouse) and "Prenosnica Magacin
// <> Prodavnica" (frmPrenMP, warehouse to shop and back).  A note is entered
// line by line; each saved line is both rows at once, at the giving store's
// average cost; a line is deleted on both sides; a posted note is shown and
// printed only.
#include <QSqlRecord>
#include <QWidget>

#include "materials/core/transfer.h"
#include "materials/core/transfer_prints.h"
#include "materials/core/transfer_state.h"
#include "materials/ui/doc_controls.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::materials {

class DocGridModel;

// What sets the two windows apart.
struct TransferWindowDef {
  const char* name;
  const char* title;
  bool shop;                  // frmPrenMP: direction options, sale price, PLT form
  const char* givingStart;    // the giving store when the window opens
  const char* receivingStart;
  std::uint8_t givingPick;    // the store list's answer code for each box
  std::uint8_t receivingPick;
  std::uint8_t articlePick;
};

class TransferWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TransferWindow(const TransferWindowDef& def, QWidget* parent = nullptr);
  ~TransferWindow() override;

  const TransferState& state() const { return state_; }
  const TransferKinds& kinds() const { return *kinds_; }
  QTableView* grid() const { return grid_; }

  // The steps a user takes, also for the tests.
  void enterNumber();   // the focus enters the number box
  void leaveNumber();   // and leaves it
  bool acceptDate();    // Enter in the date box or leaving it
  void enterArticle();  // the focus enters the article box
  void enterQuantity(); // the focus enters the quantity box
  bool stockGate();     // the save button gets the focus
  bool saveLine();      // "zapi{i ja stavkata"
  void pickLine();      // a double click in the grid
  void deleteLine();    // "izbri{i"
  void exitButton();    // "izlezi" / "zavr{i"


 private:
  QLineEdit* box(const char* n) const;
  QPushButton* button(const char* n) const;
  void applyState();
  void headerEnabled(bool on);
  // The stores the window starts on, with their names from the list.
  void startStores();
  void linesEnabled(bool on);
  void clearLine();
  void lookUpStore(const char* code, const char* nameBox, std::uint8_t pick);
  bool lookUpArticle();
  void computeCost();
  void showGrid();
  void showTotals(const TransferDocInfo& info);
  void finish();
  // Another station deleted the note or changed its head since it was read:
  // the note as it now stands (a deleted one as a new note under its number).
  void readNoteAgain();
  void linkedDocument();
  NoteStores stores() const;
  int store(const char* n) const;

  TransferWindowDef def_;
  const TransferKinds* kinds_;
  TransferState state_;
  doc::AsRead read_;  // the note as read or last saved, for the next line's save
  TransferCost cost_;
  bool costKnown_ = false;
  Money purchaseTotal_, saleTotal_;
  DocGridModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  QRadioButton* odMagacin_ = nullptr;
  QRadioButton* odProd_ = nullptr;
};

inline constexpr TransferWindowDef kPrenosnicaDef{
    "frmPrenosnica", "Prenosnica od/vo Magacin  ( nalog: PREN  vid dokument: 5 i 45 )", false, "1", "3", 54, 53, 56};
inline constexpr TransferWindowDef kPrenMPDef{
    "frmPrenMP",
    "Prenosnica Magacin <> Prodavnica ( vid nalog: PREMP i vid dokument: 15 i 55  ili  vid nalog: POVMP  i vid "
    "dokument: 16 i 56 )",
    true, "3", "10", 56, 55, 58};

// The line boxes of a transfer, which the requisition's entry shares.
inline constexpr controls::Control kTransferLine[] = {
    {controls::Kind::Label, "lblArt", "artikal", 0, 0},
    {controls::Kind::Label, "lblNaziv", "naziv", 0, 2},
    {controls::Kind::Label, "lblEdm", "edm", 0, 4},
    {controls::Kind::Label, "lblKol", "  koli~ina     na zaliha", 0, 5, 1, 2},
    {controls::Kind::Label, "lblNab", "nabavna cena", 0, 7},
    {controls::Kind::Label, "lblIzn", "iznos", 0, 9},
    {controls::Kind::Box, "txtArtikal", "", 1, 0},
    {controls::Kind::Button, "cmdArtikal", "...", 1, 1},
    {controls::Kind::NameBox, "txtImeArtikal", "", 1, 2, 1, 2, controls::ReadOnly},
    {controls::Kind::NameBox, "txtEdm", "", 1, 4, 1, 1, controls::ReadOnly},
    {controls::Kind::Box, "txtKolicina", "", 1, 5},
    {controls::Kind::Label, "lblZaliha", " ", 1, 6},
    {controls::Kind::Box, "txtNabavna", "", 1, 7, 1, 1, controls::ReadOnly},
    {controls::Kind::Box, "txtIznos", "", 1, 9, 1, 1, controls::ReadOnly},
    {controls::Kind::Label, "lblImeArtikal", " ", 2, 2, 1, 4},
    {controls::Kind::Box, "txtGrupa", "", 3, 6, 1, 1, controls::Hidden},
    {controls::Kind::Box, "txtTarifa", "", 3, 7, 1, 1, controls::Hidden},
    {controls::Kind::Box, "txtProcent", "", 3, 8, 1, 1, controls::Hidden},
    {controls::Kind::Box, "txtDanok", "", 3, 9, 1, 1, controls::Hidden},
};

// A stored line picked in the grid into the line boxes of `window`
// (txtStavka, txtArtikal, txtEdm, txtKolicina, txtNabavna, txtImeArtikal).
void showPickedTransferLine(QWidget* window, const QSqlRecord& r);

void registerTransferWindows();

}  // namespace dx::materials
