#pragma once
// The cash-journal window "Dnevnik na Blagajna": the journals of a desk over
// a period with their chained balances in the chosen amount, the documents
// of the chosen journal, its posting into the general journal, the prints of
// the journal and of the overview, and the deletion of a journal.  The
// chosen journal is kept as stored: another station's or window's change of
// it is read again before the user acts on it, and said in the status line.
#include <QDate>
#include <QWidget>

#include "cashdesk/core/cash_journal.h"
#include "cashdesk/ui/cash_windows_kit.h"
#include "common/core/doc/document.h"
#include "common/core/window_states.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dx::doc {
class ChangeNotice;
}

namespace dx::cashdesk {

class JournalListModel;
class JournalDocsModel;

class FrmBlagDnevnik : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmBlagDnevnik";
  static constexpr const char* kTitle = "Dnevnik na Blagajna";
  static constexpr int kWidthTw = 14000;
  static constexpr int kHeightTw = 10050;

  explicit FrmBlagDnevnik(QWidget* parent = nullptr);
  ~FrmBlagDnevnik() override;

  // Lists the journals of the desk and period ("prika`i", an amount option).
  void Prikazi();
  // Chooses the journal of list row `row` and shows its documents.
  void PrikaziDokument(int row);
  // The posting of the chosen journal ("kontiraj pe~ati").
  void Kontiraj();
  void printJournal();
  void printOverview();
  void deleteJournal();

  const JournalList& list() const { return list_; }
  const JournalDocs& docs() const { return docs_; }
  const QString& izbranDnevnik() const { return izbranDnevnik_; }
  QTableView* grid1() const { return grid1_; }
  QTableView* grid2() const { return grid2_; }

 private:
  // The caller code under which the window asks the list of desks.
  static constexpr std::uint8_t kCaller = 104;

  void Presmetaj();
  // The period's totals and the buttons they enable; false without movement.
  bool showTotals();
  void openDocs(qint64 dnevnik);
  // The list and the chosen journal as read again after a change elsewhere.
  void showChanged();
  void emptyDocs();
  // The journal as the window read it, for a write over journal `dnevnik`
  // of `desk`; nothing to test when the window shows another.
  doc::AsRead journalAsReadIfShown(int desk, qint64 dnevnik) const;
  CashAmount amount() const;
  int desk() const;
  void takeRow(int row);
  // The journal or the overview printed to the preview over the period,
  // the chosen journal and its balances.
  void printOfJournal(const char* reportTemplate, const char* sort, const QString& formula);

  DeskBoxes desk_;
  PeriodBoxes period_;
  QLineEdit *txtVidBlag_ = nullptr, *txtImeMag_ = nullptr, *txtDatPoc_ = nullptr, *txtDatZav_ = nullptr;
  QRadioButton *optVkupno_ = nullptr, *optDenari_ = nullptr, *optCekovi_ = nullptr, *optDDVda_ = nullptr,
               *optDDVne_ = nullptr;
  QPushButton *cmdDel1_ = nullptr, *cmdPrikazi_ = nullptr, *cmdFaktura_ = nullptr, *cmdPecati_ = nullptr,
              *cmdBrisi_ = nullptr, *cmdKontiraj_ = nullptr, *cmdIzlez_ = nullptr;
  QLabel *lblPocet_ = nullptr, *lblVlez_ = nullptr, *lblIzlez_ = nullptr, *lblSaldo_ = nullptr,
         *lblPrikazano_ = nullptr;
  QTableView *grid1_ = nullptr, *grid2_ = nullptr;
  JournalListModel* listModel_ = nullptr;
  JournalDocsModel* docsModel_ = nullptr;

  WindowStates states_{"cmdIzlez"};
  JournalList list_;
  JournalFilter listed_;  // the desk, period and amount of the list shown
  JournalDocs docs_;
  doc::Document shown_;  // the chosen journal, all its documents, as stored
  doc::ChangeNotice* changes_ = nullptr;
  QString izbranDnevnik_;
  QDate datumDnevnik_;
  Money pocSaldoDnevnik_;
  QDate datumOd_, datumDo_;
  int vidFirma_ = 1;
};

}  // namespace dx::cashdesk
