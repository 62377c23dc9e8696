#pragma once
// "Kniga na Vlezni / Izlezni Fakturi": one invoice at a time typed into the
// book of incoming or outgoing invoices, saved and posted as lines of its
// journal; entries fetched by number, changed, posted again or deleted.
// The state and the field rules live in vat/core/kniga_form.h; the window
// copies its boxes into the state before each event and back after it.
#include <QHash>
#include <QWidget>

#include "vat/core/kniga_form.h"
#include "vat/ui/kniga_kit.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;
class QRadioButton;

namespace dx::vat {

class FrmKniga : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kName = "frmKniga";
  static constexpr const char* kTitle = "Kniga na Vlezni / Izlezni Fakturi";

  explicit FrmKniga(QWidget* parent = nullptr);

  KnigaForm& form() { return form_; }
  // The save button: saves, posts (a stored entry after the question).
  void zapisi();
  void izbrisi();
  // The book of the chosen side (cmdPregled).
  void pecati();
  // cmdVcitaj: the window grows to show the documents it can be filled from.
  void pokaziVcituvanje();
  // cmdIzlezni: fills the book from the documents of the chosen option.
  void vcitaj();
  static constexpr const char* kTemplate = "J:\\Dizivevaz\\crKnigaVlez.rpt";

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  // Closing resets the caller codes the pickers set.
  void closeEvent(QCloseEvent* e) override;

 private:
  void pull();
  void push();
  void apply(const Step& s);
  void run(const std::function<Step()>& event);
  std::optional<Currency> askCurrency();
  // What the boxes show, and the entry shown: watched while it is a stored
  // one, shown again when another station changed it.
  QStringList boxTexts() const;
  void watchShown();
  void showAgain();
  // `step` (a save or delete of the book) through the entry's notice: true
  // when it ran and the database took it (its refusals are its messages).
  bool writeShown(const std::function<Step()>& step);

  KnigaForm form_;
  QHash<QString, QWidget*> boxes_;  // every box and label the state holds, by name
  QRadioButton *optVlezni_ = nullptr, *optIzlezni_ = nullptr, *optPravo_ = nullptr, *optBez_ = nullptr;
  QPushButton *cmdBrisi_ = nullptr, *cmdProveri_ = nullptr, *cmdPisi_ = nullptr, *cmdPregled_ = nullptr,
              *cmdIzlez_ = nullptr;
  QGroupBox* frame3_ = nullptr;  // the documents to fill from, shown by cmdVcitaj
  BookSides sides_;
  ShownEntry* entry_ = nullptr;
};

}  // namespace dx::vat
