#pragma once
// The journal entry window "Nalog za knizenje  - Vnes, Promena, Brisenje":
// one journal at a time, typed line by line, changed and deleted line by
// line, printed.  Every write goes through the journal writer.
//
// The window is a state machine of two switches and a line mode:
//   journal  Closed (header boxes open, line boxes shut: ZabraniStavki)
//            Open   (header shut, line boxes open: DozvoliStavki)
//   buttons  Browse (change/delete on, exit reads "izlezi": ResetButtons)
//            Entry  (change/delete off, exit reads "otka`i se": DataBeingEntered)
//   line     RezimStavka 1 new line, 2 change of the chosen line.
// The focus handlers of the boxes move it from one state to the next; they
// run through the focus kit (callbacks that cannot re-enter, focus moves
// that wait until the running callbacks end).
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

#include "access/core/locks.h"
#include "common/core/db/db.h"
#include "common/core/doc/document.h"
#include "common/core/doc/lines_model.h"
#include "common/core/window_states.h"
#include "common/ui/windows.h"
#include "finance/core/journal_lookups.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QFrame;

namespace dx::doc {
class ChangeNotice;
}

namespace dx::finance {

class FrmNalog : public QWidget, public SessionWindow {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmNalog";
  static constexpr const char* kTitle = "Nalog za knizenje  - Vnes, Promena, Brisenje";
  static constexpr int kWidthTw = 14100;
  static constexpr int kHeightTw = 8500;
  // The journal kind of the document lookup (the "1200" rule).
  static constexpr const char* kDocumentKind = "5";
  static constexpr const char* kAccount1200 = "1200";

  enum JournalState { kClosed = 0, kOpen = 1 };
  enum ButtonState { kBrowse = 10, kEntry = 11 };

  explicit FrmNalog(QWidget* parent = nullptr);
  ~FrmNalog() override;

  bool hasUnsavedEntry() const override;

  // State, for the tests and the windows that write into this one.
  int rezimStavka() const { return rezim_; }
  bool ispravno() const { return ispravno_; }
  bool journalOpen() const { return states_.is(kOpen); }
  bool entering() const { return states_.is(kEntry); }
  Money vkupnoDolzi() const { return vkDolzi_; }
  Money vkupnoPobaruva() const { return vkPobaruva_; }
  int gridRows() const { return doc_.lineCount(); }
  // The journal's lines as the window holds them.
  const doc::Document& document() const { return doc_; }
  // The line chosen by a grid pick or "... stavka"; nullopt when none.
  std::optional<JournalLine> chosenLine() const;
  QTableView* grid() const { return grid_; }
  // Picks the grid row `row` as a double click does.
  void pickGridRow(int row);
  // A line handed back by a card opened from this window, as the
  // counter-entry of the line being entered: its document and business unit,
  // and the debit or credit the card gives (as numbers; nullopt leaves the
  // box as it is).  The focus goes to the document box.
  void takeCounterEntry(const QString& dokument, qint64 patnik, std::optional<Money> dolzi,
                        std::optional<Money> pobaruva);

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // Procedures of the window.
  void OtvoriNalog();
  void PopulateForm(const JournalLine& l);
  void ClearForm1();
  void ZabraniStavki();
  void DozvoliStavki();
  void ResetButtons();
  void DataBeingEntered();
  bool ZapisiNalog();
  void BrisiRecord();
  // After a write refused because another station deleted the journal or
  // moved its date: the boxes of the journal as it now stands.
  void showJournalAsStored();
  // After a write of the chosen line refused because another station
  // changed or deleted it, or the journal, since: the boxes show that line
  // as it now stands, chosen again, or no line at all (its buttons off; a
  // journal deleted or moved chooses none).  True when the refusal was of
  // that kind.
  bool showStandingLine(const Result& r, qint64 stavka);
  // The journal as another station or window left it, read again before
  // the user acts: its date, totals and the next line's number.
  void showChanged();
  // The names of the partners and units the journal's lines name, as the
  // model read them.
  ResultOf<JournalNames> readNames(const QSqlDatabase& db) const;
  void NajdiStavka();
  // With `readLocks`, the locked months too, with the names of the lines'
  // partners and units (on a server in the same request), into locks_.
  // A read that fails empties the grid, or with `keepOnFailure` (the
  // journal read again after a write) keeps it and the chosen line as read.
  void bindGrid(bool readLocks = false, bool keepOnFailure = false);
  // No line in the boxes: the next number proposed, change and delete off.
  void showNoLine();
  bool periodLocked(const QDate& date) const;
  void totalsFromTable(int start);
  void showTotals(BalanceMoment moment);
  void focusLineButton();
  void showCurrency(bool on);

  // Focus and key handlers.
  void kindEntered();
  void numberEntered();
  void numberLeft();
  void journalDateEntered();
  void journalDateLeft();
  bool entryFollowsAccount() const;
  void accountEntered();
  void partnerEntered();
  void partnerLeft();
  void documentEntered();
  void documentDateEntered();
  void documentDateLeft();
  void dueDateLeft();
  void unitEntered();
  void unitLeft();
  void descriptionEntered();
  void debitEnter();
  void debitLeft();
  void creditEnterOrLeft();
  void currencyAmountEntered();
  void lineNumberEntered();

  // Buttons.
  void saveClicked();
  void changeClicked();
  void deleteClicked();
  void printClicked();
  void exitClicked();

  // The boxes read as the writer takes them.
  JournalLine lineFromBoxes() const;
  // A line's description still empty at its save, because the look-ups
  // that fill it failed (the server out of reach): filled as the document
  // box fills it, the partner's name or else the account's.
  void fillMissingDescription();
  // Line `i` of the open journal (the grid's row i).
  JournalLine lineAt(int i) const;
  bool hasLines() const { return doc_.lineCount() > 0; }
  QString vid() const;
  qint64 broj() const;
  std::optional<Money> amount(QLineEdit* box) const;
  int level() const;
  // Below the level to change lines: says so and sends the focus to the exit.
  bool refusedChange();

  QLineEdit *txtVidNalog_ = nullptr, *txtImeNalog_ = nullptr, *txtBrojNalog_ = nullptr, *txtDatumNalog_ = nullptr;
  QLineEdit *txtDeviza_ = nullptr, *txtDevIznos_ = nullptr;
  QLabel* lblDevIme_ = nullptr;
  QFrame* shpDevizi_ = nullptr;
  QLineEdit *txtStavka_ = nullptr, *txtKonto_ = nullptr, *txtPartner_ = nullptr, *txtDokument_ = nullptr,
            *txtDatum_ = nullptr, *txtDospeva_ = nullptr, *txtPatnik_ = nullptr, *txtOpis_ = nullptr,
            *txtDolzi_ = nullptr, *txtPobaruva_ = nullptr;
  QLineEdit *txtImeKonto_ = nullptr, *txtImePartner_ = nullptr, *txtVkDolzi_ = nullptr, *txtVkPobaruva_ = nullptr,
            *txtSaldo_ = nullptr, *txtDok1_ = nullptr;
  QLabel* lblDelEdinica_ = nullptr;
  QPushButton *cmdStavka_ = nullptr, *cmdZapisi_ = nullptr, *cmdSnimi_ = nullptr, *cmdBrisi_ = nullptr,
              *cmdPecati_ = nullptr, *cmdIzlez_ = nullptr;
  QTableView* grid_ = nullptr;
  doc::LinesModel* model_ = nullptr;
  doc::ChangeNotice* changes_ = nullptr;

  WindowStates states_{"cmdIzlez"};
  int rezim_ = 1;
  bool shownStanding_ = false;  // the last write's refusal showed the line as it stands
  bool writeFailed_ = false;    // the last write failed: nothing was written, nothing cleared
  bool ispravno_ = true;
  bool poPartner_ = false;
  std::optional<Account> account_;  // the account found when the partner box last got the focus
  Money vkDolzi_, vkPobaruva_;
  doc::Document doc_;               // the open journal, newest first
  JournalNames names_;              // of its partners and units
  std::optional<access::LockedMonths> locks_;  // as the last bindGrid(true) read them; none when unread
  std::optional<JournalLine> chosen_;
  ReadStamp readFrom_;
  bool skipCreditLeave_ = false;
  bool shutPartner_ = false;
};

}  // namespace dx::finance
