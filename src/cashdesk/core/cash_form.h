#pragma once
// The cash receipt and payment window's state apart from its widgets: the
// texts of its boxes and labels by control name, the VAT rate chosen, the
// save button's state, and the rules of entering and leaving each box.
// Each event returns what the window must then do: the messages to show,
// the list to ask for, and the control the focus moves to once the event
// has run (a deferred move, never from inside a focus handler).
//
//   CashForm f(bazaFirma(), cashSide(CashSide::Receipts));
//   f.open(rabotenDatum);
//   Step s = f.enter("txtBrojKasaPrimi");   // the kind checked, the number proposed
//   show(s); moveFocusLater(s.focus);
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "cashdesk/core/cash_document.h"
#include "common/core/messages.h"

namespace dx::cashdesk {

struct Shown {
  QString text;
  QString title;
  MsgIcon icon = MsgIcon::Information;
};

struct Step {
  std::vector<Shown> messages;
  QString focus;     // empty: the focus stays
  QString pickList;  // a list window to ask (under the side's caller code)
  bool saved = false;
  std::optional<Result> failure;  // a save refused or failed: reported as it says
};

// The boxes the Enter key walks, in order, and where Enter moves from each.
struct CashBox {
  const char* name;
  const char* next;
  enum Keys { Free, Digits, DigitsDash, Amount } keys;
};
const std::vector<CashBox>& cashBoxes();

class CashForm {
 public:
  CashForm(QSqlDatabase db, const CashSideDef& def);

  const CashSideDef& def() const { return def_; }
  QString text(const QString& box) const { return boxes_.value(box); }
  void set(const QString& box, const QString& text) { boxes_[box] = text; }
  int vat() const { return vat_; }
  void setVat(int rate) { vat_ = rate; }
  bool saveEnabled() const { return saveEnabled_; }
  bool entering() const { return entering_; }  // the exit button reads "Otka`i se"
  // The user typed into the journal box: it no longer follows the date.
  void journalTyped() { journalTyped_ = true; }

  // The window opens: desk 2 and the side's kind, cleared boxes, focus on
  // the desk.
  Step open(const QDate& workDate);
  Step enter(const QString& box);
  Step leave(const QString& box);
  // The save button: the checks in their order, the save, the slip offered
  // (`printAsked` answers the question), the boxes cleared for the next
  // document of the desk.  A refused or failed save keeps every box.
  Step save(int level, const std::function<bool()>& printAsked = {},
            const std::function<void(const CashDocument&)>& print = {});
  // The document as the boxes hold it.
  CashDocument document() const;

 private:
  Step checkDesk();
  Step proposeNumber();
  Step checkPartner(bool fromDescription);
  Step checkUnit();
  void clearForNext();
  void formatAmounts(bool total);
  Money amount(const QString& box) const;
  qint64 whole(const QString& box) const;
  // Looks a code up in a code list; nullopt when the table has no row (the
  // lookup is skipped), else whether it was found and its name.
  struct Found {
    bool skipped = false;
    bool found = false;
    QString name, konto;
  };
  Found lookUp(const char* table, const char* key, const char* name, const QString& code,
               const char* konto = nullptr) const;

  QSqlDatabase db_;
  const CashSideDef& def_;
  QMap<QString, QString> boxes_;
  int vat_ = 1;
  bool saveEnabled_ = false;
  bool entering_ = true;
  bool journalTyped_ = false;
  QDate workDate_;
};

}  // namespace dx::cashdesk
