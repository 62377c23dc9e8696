#pragma once
// "Kniga na Vlezni / Izlezni Fakturi - QELVAN   i   PELMORA": the client
// invoice book.  Entries are typed, or stepped through from a client's
// workbook one invoice at a time ("Sledna faktura"), or filled from the
// company's own documents; each saved entry is posted at once into the
// journal of the kind shown (TF, IF or UVOZ).  The book and the posting
// live in vat/core/client_book.h, the workbook in vat/core/client_import.h.
#include <QHash>
#include <QWidget>

#include "vat/core/client_book.h"
#include "vat/core/client_import.h"
#include "vat/ui/kniga_kit.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace dx::vat {

class FrmKnigaQelvan : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmKnigaQelvan";
  static constexpr const char* kTitle = "Kniga na Vlezni / Izlezni Fakturi - QELVAN   i   PELMORA";
  static constexpr const char* kTemplate = "J:\\Dizivevaz\\crKnigaVlez.rpt";
  static constexpr const char* kScanViewer = "frmSlika";
  static constexpr const char* kScanFolder = "J:\\Prenos\\Vlezni Fakturi Qelvan\\";

  explicit FrmKnigaQelvan(QWidget* parent = nullptr);

  // A workbook invoice not yet in the book was taken in this run of the
  // program (the check passes only then).
  static bool invoiceTaken();
  static void setInvoiceTakenForTests(bool on);

  // The scanned invoice's name: the invoice number cut or filled to 20
  // characters, "/" and "-" as "_", then only letters, digits, "_" and
  // blanks kept; without outer blanks.
  static QString scanName(const QString& fraBroj);

  void chooseWorkbook(const QString& path);
  void prevzemi();
  // The next invoice of the workbook into the entry.
  void narednaFaktura();
  void proveri();
  void zapisi();
  void izbrisi();
  void pecati();
  void prikaziFaktura();
  void vcitaj();
  const client::ImportStepper& stepper() const { return stepper_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  QLineEdit* b(const char* name) const;
  QString t(const char* name) const;
  void set(const char* name, const QString& text);
  Money amount(const char* name) const;
  void setAmount(const char* name, Money m);
  // The five sums of the check into their labels.
  void showSums(const Check& k);
  Side side() const;
  void chooseSide(Side s);
  void clearForm();
  void proposeJournal();
  void najdiDatum();
  void showEntry();
  void lockTest();
  void kontoEntered();
  void checkAccount(const char* box, int code);
  void ddvEntered(const char* base, const char* vat, int percent);
  void kindFromBox(bool domestic);
  void listFiles();
  // The grid's titles of `layout` in the display font, each column as wide as
  // its title and cells.
  void showGridTitles(client::Layout layout);
  client::ClientEntry entryFromBoxes() const;
  void showTaken(const client::TakenInvoice& t);
  void updatePdf();
  // What the boxes show, and the stored entry shown again when another
  // station changed or deleted it.
  QStringList boxTexts() const;
  void showAgain();

  QHash<QString, QLineEdit*> boxes_;
  QHash<QString, QLabel*> labels_;
  QRadioButton *optVlezni_ = nullptr, *optIzlezni_ = nullptr, *optPravo_ = nullptr, *optBez_ = nullptr;
  QCheckBox *chkDoma_ = nullptr, *chkUvoz_ = nullptr;
  QPushButton *cmdProveri_ = nullptr, *cmdPisi_ = nullptr, *cmdBrisi_ = nullptr, *cmdPregled_ = nullptr,
              *cmdIzlez_ = nullptr, *cmdPDF_ = nullptr, *cmdPrevzemi_ = nullptr, *cmdNaredna_ = nullptr;
  QLineEdit* folder_ = nullptr;
  QListWidget* files_ = nullptr;
  QComboBox* sheets_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QLabel *lblFri_ = nullptr, *lblDoKade_ = nullptr;
  QGroupBox* fill_ = nullptr;
  BookSides sides_;
  ShownEntry* entry_ = nullptr;  // the stored entry shown, watched
  std::optional<workbook::Workbook> workbook_;
  client::ImportStepper stepper_;
  bool stored_ = false;     // a stored entry is shown
  // The entry typed had its number refused as taken and holds the free one
  // named: a number typed then that no entry holds is its own, unsaid.
  bool renumbered_ = false;
  bool journalExists_ = false;
  qint64 counter_ = 0;      // the journal's last line as looked up
  Money devizenIznos_;
};

}  // namespace dx::vat
