#pragma once
// The frame of the receipt windows that enter a receipt line by line at the
// supplier's price and save the document after every line: the material
// receipt (frmPriemMat), the shop receipt (frmPriemProd) and the outlet
// purchase (frmUgoPriem).  It holds what they do alike: the controls placed
// and named, the opening, the Enter order and buttons they share, the
// header's key test and the look-ups of store, kind and supplier
// (materials/ui/doc_head.h), the kind and the currency boxes of an import,
// the head and lines of a stored receipt, the article box's entry and the
// article's look-up, the picked line, the names of the grid's articles, the
// save with its refusals, the change and the delete of a line, the exit with
// its reminders of an import's customs and costs, the cost and customs
// windows (materials/ui/cost_windows.h) and the notice of a change made
// elsewhere (common/ui/doc/change_notice.h).  Its state is the receipt
// state machine (materials/core/receipt_state.h), its controls a window
// state table.  The entry windows of another state machine (the warehouse
// receipt, the shop's levelling) and the invoices stand on its ground,
// EntryWindow (materials/ui/entry_window.h).
//
// A window is a ReceiptWindowDef (its caller code, review, default key and
// switches, each named after what it means), its tables of controls, and the
// steps only its document takes: the line's pricing, its rows, its totals,
// its posting and prints.
//
//   class FrmUgoPriem : public materials::ReceiptWindow {
//    public:
//     FrmUgoPriem() : ReceiptWindow(kPurchaseWindow, purchaseRules({}, {}, {}), purchaseDocumentDef) {
//       placeControls(kHead, kDates, false, kLine, columns, kFoot);
//       wireSharedKeys();
//       wireSharedButtons();
//       ...
//     }
//    protected:
//     void saveLine() override;  // and the other steps of its own document
//     void clearForm1() override;
//     void applyState() override;
//     ImportCosts importCosts() const override { return {kind() == 2, carina_, trosoci_}; }
//   };
#include <QCheckBox>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "common/core/doc/document.h"
#include "common/core/doc/lines_model.h"
#include "common/core/money.h"
#include "common/core/value.h"
#include "common/core/window_states.h"
#include "common/ui/widgets/datebox.h"
#include "common/ui/windows.h"
#include "common/core/key_sets.h"
#include "common/core/result.h"
#include "materials/core/article_names.h"
#include "materials/core/receipt.h"
#include "materials/core/receipt_document.h"
#include "materials/core/receipt_state.h"
#include "materials/ui/cost_windows.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/doc_head.h"
#include "materials/ui/entry_window.h"
#include "materials/ui/form_kit.h"

namespace dx::doc {
class ChangeNotice;
}

namespace dx::materials {

// What the window does after a line is deleted and the document read again,
// when lines remain.
enum class AfterDelete {
  ToArticle,     // the article box's entry, as after a save
  ArticleFocus,  // the focus to the article box
  GridFocus,     // the focus to the grid
};

// What a delete whose line is gone or whose save failed does.
enum class DeleteMissing {
  Stops,         // says a missing line and stops, the window as it was
  ToldReadAgain, // says a missing line; the document read again either way
  ReadAgain,     // the document read again, nothing said
};

// A date box of a receipt's head: its name, its place (over two columns),
// its mode and the prefix of the message when what is left in it is no date.
struct HeadDate {
  const char* name;
  int row, col;
  std::uint8_t mode;
  const char* prefix;
};

struct ReceiptWindowDef {
  head::Ask ask;  // the caller code its questions to the lists carry
  // The document's number is the number box as typed (else trimmed).
  bool numberAsTyped = false;
  head::NumberMissing numberMissing = head::NumberMissing::BlankOrZero;
  head::KeyReport keyReport = head::KeyReport::EachMoves;
  const char* numberMissingFocus = "txtBrojDok";
  // The store box: what an empty one becomes, what one of no number does.
  const char* storeBlank = "0";
  head::StoreNotNumber storeNotNumber = head::StoreNotNumber::AsksList;
  // The supplier's look-up: its name cleared first, its discount proposed.
  head::PartnerName partnerName = head::PartnerName::Cleared;
  bool supplierDiscount = true;
  // A stored receipt's head shows its note (else a blank).
  bool storedNote = true;
  // The "+" of the currencies beside its "..." shows with the currency.
  bool currencyAddButton = false;
  // The buttons closed until the document is read.
  std::span<const char* const> lineButtons;
  // The article box's entry selects its text; keeps the supplier's discount
  // proposed for the next line.
  bool articleSelected = true;
  bool keepsSupplierDiscount = false;
  // An empty rate box becomes "0" when left (else it stays empty, untested).
  bool rateBlankIsZero = true;
  // The rules of a save take the profile and the date of the day.
  bool rulesTakeProfile = false;
  bool rulesTakeToday = false;
  DeleteMissing deleteMissing = DeleteMissing::ReadAgain;
  AfterDelete afterDelete = AfterDelete::ArticleFocus;
  // The review "pregled" opens, its store box given the focus (none: the
  // button opens nothing).
  const char* review = nullptr;
  // The label beside the article's name that shows its other name.
  const char* articleOtherName = "lblImeOriginal";
  // The store and kind a new document starts from.
  int defaultStore = 1;
  int defaultKind = 1;
  // The dependent costs' window "zav.tro{." opens.
  const char* costsWindow = FrmZavisniTrosoci::kName;
  // The customs and costs buttons first let go of the window's questions to
  // the lists.
  bool costButtonsLetGoOfLists = true;
  // The receipt's costs are spread as soon as the costs window opens.
  bool costsSpreadAtOnce = false;
  // The customs button of a receipt that takes none (no import, or posted)
  // reads the document again all the same.
  bool refusedCustomsReadsAgain = false;
};

class ReceiptWindow : public EntryWindow, public CostsOpener {
  Q_OBJECT
 public:
  ~ReceiptWindow() override;

  const ReceiptState& state() const { return state_; }
  DocKey key() const;
  // The document as the window holds it.
  const doc::Document& document() const { return doc_; }

  QString costsJournalKind() const override;
  DocKey costsReceipt() const override { return key(); }
  void customsWritten() override { refreshGrid(); }

  // Reads the document of the header's key again and shows it.
  virtual void refreshGrid() = 0;

 protected:
  ReceiptWindow(const ReceiptWindowDef& def, std::shared_ptr<ReceiptRules> rules,
                doc::DocumentDef (*documentDef)(std::shared_ptr<ReceiptRules>), QWidget* parent);

  // ---- the controls
  // Takes the controls made from the window's tables, its check boxes too.
  void takeControls(controls::Controls& made);
  // The window's controls: the `head` with its date boxes `dates` (each
  // emptied for typing when `datesClear`), the `line`, the grid of the
  // document's lines in `columns` (a double click picks the grid's current
  // line, pickLine) and the `foot`, each in a grid of its own under the
  // other, so that a wide box of one does not widen the columns of the
  // others.  The controls taken; the foot's grid returned.
  QGridLayout* placeControls(std::span<const controls::Control> head, std::span<const HeadDate> dates,
                             bool datesClear, std::span<const controls::Control> line,
                             std::vector<doc::GridColumn> columns, std::span<const controls::Control> foot);
  // The window as it opens: number "0", the store and kind a new document
  // starts from, the work dates, the currency hidden, the line's entry
  // closed and its boxes cleared.
  void showOpening();
  // The finish of the document shown: the state machine's, the document let
  // go of, the store and kind a new document starts from, the number box
  // showing `number`, the work dates.
  void finishDocument(const QString& number);
  // The store and kind a new document starts from in their boxes.
  void putDefaultKey();
  // The document's, due and supplier's dates the work date.
  void putWorkDates();
  // An empty box becomes "0" when left; its number is checked.
  void zeroWhenLeftEmpty(const char* name);
  // The head of the boxes in a head of the stock documents' fields.
  template <class Head>
  Head headOfBoxes() const {
    Head h;
    const DocKey k = key();
    h.magacin = k.magacin;
    h.vidDok = k.vid;
    h.brojDok = k.broj;
    h.vidNalog = val("txtVidNalog");
    h.datum = value::readDate(val("txtDatum"));
    h.dospeva = value::readDate(val("txtDospeva"));
    h.orgDokum = val("txtOrgDokum");
    h.partner = value::readWhole(val("txtPartner")).value_or(0);
    h.imePartner = val("txtImePartner");
    return h;
  }
  // The Enter order every receipt's boxes keep: the head's (wireHeadKeys),
  // the currency to the rate, the note to the article.
  void wireSharedKeys();
  // The buttons every receipt has: a line's save, change and delete, the
  // exit, the customs, the costs, the posting, the review, and the lists of
  // store, kind, supplier, currency and article.
  void wireSharedButtons();

  // ---- the header
  // The key's test as the focus passes on from it; true when complete.
  bool checkKey();
  void lookUpStore();
  // The kind's name and journal kind.
  void lookUpKind(qint64 kind);
  void lookUpPartner();
  // The currency boxes shown for an import (its check boxes cleared).
  void showCurrency(bool import);
  void takeImportTerms(bool import);
  // The line's boxes and buttons open once the document is read.
  void openLineEntry(bool open);
  // The head of the stored receipt from its highest line, with its
  // supplier's name (looked up, unless `partnerName` gives it; a look-up
  // that fails leaves the name shown).
  void showStoredHead(const MaterLine& top, const std::optional<QString>& partnerName = std::nullopt);
  // The focus rules every receipt has: the store named as the kind's box
  // is entered, the key tested as the date's is, the currency's boxes
  // ending a line blocked for them, the article box's entry and its "0"
  // when left empty.
  void wireSharedFocus();

  // ---- the line
  // The article of `a` shown: its names, unit, group and tariff (the first
  // five values of its row) and the tariff's `rate`.
  void showArticle(const kit::RowLookup& a, const QVariant& rate);
  // The article `code` read with its tariff's rate and shown; Missing when
  // it is not in the list (nothing shown), Failed when the read failed,
  // told once (kit::lookUpFailed; nothing shown, no list to ask).
  kit::Looked showArticleOf(const QString& code);
  // The article `code` read and shown when its data were never read (the
  // quantity box was passed by); false when that read failed (told once).
  bool readArticleIfPassedBy(const QString& code);
  // A picked line in the line's boxes: its number, article, unit, quantity,
  // group, prices, tariff, rate, discounts, currency price and costs.
  void showPickedLine(const MaterLine& l);
  // The first step of a new document's number: the kind's name and journal
  // kind, the terms of an import (kind 2) and Enter from `afterDates`
  // leading to the currency of an import, else to the note.  True for an
  // import.
  bool takeKind(qint64 kind, QLineEdit* afterDates);
  // The stored document the header names read, the line's entry opened and
  // the stored head shown; true when it has lines.
  bool readStored();
  // The state of the document read: its highest line, posted or not
  // (`posted` told when it could not be read).
  void openStored(const ResultOf<bool>& posted);
  // A new document's number that another store's document of the kind
  // carries (numberOfAnotherStore): told, the next number of the kind
  // (`next`) put in the number box and the document it names read; true
  // when the number was replaced.
  bool takeNextOfKind(const std::function<ResultOf<QString>()>& next);
  void enterArticle() override;
  virtual void clearForm1() = 0;
  virtual void applyState() = 0;
  // The window's state table: the `header` controls open while the header
  // is not locked, the line's and the document's buttons as the state
  // machine says, the `prints` while the document has lines and, when
  // given, `printable` holds.
  void defineStates(std::span<const char* const> header, std::span<const char* const> prints,
                    std::function<bool()> printable = {});
  // The controls and the exit's caption as the state says; the number of
  // the next line in its box unless a picked line is shown.
  void showStates();
  // The name of an article of the grid's lines (empty without its row):
  // those of the lines in sight and just below read in one go.
  QString articleName(const QString& code);
  void forgetArticleNames();
  // Reads the document the header's key names; on failure shows none.
  // Its totals shown (showStoredTotals).
  void readDocument();
  // The totals of the document's lines as the window holds them, that is
  // as stored: the frame shows them after every read of the document and
  // every save, change and delete of a line.
  virtual void showStoredTotals() = 0;
  // After the document was read again for a change made elsewhere: the
  // next line follows the lines as they stand, the line being typed stays
  // open, the line being changed shows as it is stored now (or not at all),
  // and a receipt deleted meanwhile opens its header again.
  void followStoredLines();
  // The line of the grid's current row picked (pickLine), and noted as the
  // line being changed; pickAgain: line `line` so, after a read again.
  void pickPicked();
  bool pickAgain(int line);

  // ---- the buttons
  virtual void pickLine() = 0;
  virtual void post() = 0;
  // "carina": the customs window of an import not posted yet.
  void customs();
  // "zav.tro{.": the costs window of a receipt not posted yet.
  void costs();
  // The receipt's dependent costs spread over its lines.
  virtual void rasporediTrosoci() = 0;
  // A line's save refused for its boxes: the article, the number, the
  // supplier, the store and the kind, then the window's own checks, each
  // failed one said under its title and the closing warning after them.
  bool lineRefused(std::span<const kit::EntryCheck> more);
  // A new line into the document of `key` (the header may have been
  // retyped since the number box was left: the document the boxes name).
  void addLine(const DocKey& key, doc::Line line);
  // The state after a new line of the number `stavka` was saved, its
  // article box blank.
  void lineWritten(int stavka);
  // The grid's current line picked for change or deletion; -1: none.
  int pickedLine();
  // The line `stavka` of the document about to be changed; -1 (said, the
  // document read again) when it is gone.
  int lineToChange(int stavka);
  // Saves the document's change; on failure reports it, drops the change
  // and, for a document changed elsewhere, shows it as it stands.
  bool saveDocument();
  // The line `i` of the document changed to `line` and saved; the document
  // read again and the change ended.  False when the save failed.
  bool saveChangedLine(int i, doc::Line line);
  void deleteLine() override;
  virtual void afterLineDeleted() {}
  void exitPressed() override;
  virtual void clearForm() = 0;
  struct ImportCosts {
    bool import;
    Money carina;
    Money trosoci;
  };
  virtual ImportCosts importCosts() const = 0;
  // The cost and customs windows for this receipt.
  void openCosts(const char* window);
  void openCustoms(Money carinaShown);
  // Another station's change of the document shown before the next action:
  // its head read again with its lines (the supplier's name with them) and
  // shown, then `shown`.
  void watchChanges(std::function<void()> shown);

  const ReceiptWindowDef& def_;
  ReceiptState state_;
  WindowStates states_{"cmdIzlez"};
  std::shared_ptr<ReceiptRules> rules_;
  doc::Document doc_;
  doc::ChangeNotice* changes_ = nullptr;
  QCheckBox* chkDDVObvrznik_ = nullptr;
  QCheckBox* chkNabCena_ = nullptr;

 private:
  QHash<QString, QString> articleNames_;  // of the document's articles looked up so far
  QSet<QString> articlesAsked_;           // the codes looked up since the grid was filled
  // A read of the names failed (the server out of reach): none is read
  // again until the next article read or document read succeeds, and none
  // is taken as empty for it.
  bool namesHeld_ = false;
  // The supplier's name read with a document read again; nullopt when the
  // read failed.
  std::optional<QString> partnerReadAlong_;
  // The last save was refused over another station's change (read again).
  bool refusedOverChange_ = false;
};

}  // namespace dx::materials
