#pragma once
// The invoice book window's state and field rules, apart from its widgets:
// the book side, the entry mode, Najdeno, the journal line counter
// StavkaNalog, and the texts of the boxes by control name.  Each event
// returns what the window must then do: messages to show, and the control
// the focus moves to once the event has run (a deferred move, never from
// inside a focus handler).
//
//   KnigaForm f(bazaFirma());
//   Step s = f.chooseSide(Side::Vlezni);   // the window opens on incoming invoices
//   f.set("txtNalog", "3");
//   s = f.leave("txtNalog");               // NajdiDatum: the journal's date and counter
//   show(s.messages); moveFocusLater(s.focus);
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

#include "vat/core/invoice_book.h"

namespace dx::vat {

enum class EntryMode { New, Stored };

// What a box accepts.
enum class Keys { Free, Digits, Amount, Date };

// A field of the window: its keys, its length, and where Enter moves.
struct FieldRule {
  const char* name;
  Keys keys;
  int maxLength;           // 0: no limit
  const char* next;        // Enter moves here
  const char* nextBez;     // with "bez pravo na odvivka": here instead (nullptr: as `next`)
};
const std::vector<FieldRule>& fieldRules();
const FieldRule* fieldRule(const QString& name);
// A typed key as the field takes it: a comma of an amount becomes a point,
// letters go upper case; nullopt when the field drops it.
std::optional<QChar> filterKey(Keys keys, QChar c);

inline constexpr const char* kMsgVidoviNalozi = "Dozvoleni VIDOVI NALOZI se: TF i IF";
inline constexpr const char* kMsgZadolzitelnoFaktura = "Zadolzitelno vnesete BROJ na FAKTURA";
inline constexpr const char* kMsgMolamIznos = "Molam vnesete IZNOS !!!";
inline constexpr const char* kMsgKontoZabraneto = "Toa konto ne e dozvoleno za knizenje !!!";
inline constexpr const char* kMsgLosDatumNALOG = "Pogresen datum na NALOG: ";

// The outcome of one event.
struct Step {
  QStringList messages;
  QString focus;            // empty: the focus stays
  bool pickAccount = false; // the account list is to be shown for PovikuvacOpsto `opsto`
  int opsto = 0;
  bool pickPartner = false; // the partner list is to be shown (PovikuvacNalog 10)
  // A write or read the database failed: reported as such (reportResult),
  // before the messages.
  Result failure;
};

class KnigaForm {
 public:
  explicit KnigaForm(QSqlDatabase db);

  QString text(const QString& box) const { return boxes_.value(box); }
  void set(const QString& box, const QString& text) { boxes_[box] = text; }

  Side side() const { return side_; }
  EntryMode mode() const { return mode_; }
  int najdeno() const { return najdeno_; }
  qint64 stavkaNalog() const { return stavkaNalog_; }
  bool pisiEnabled() const { return pisi_; }
  bool brisiEnabled() const { return brisi_; }
  bool datumNalogEnabled() const { return datumNalogEnabled_; }
  void setBez(bool bez) { bez_ = bez; }
  void setToday(const QDate& d) { today_ = d; }

  // The side switch: defaults, counter 0, the next entry and archive numbers.
  Step chooseSide(Side side);
  // Empties the entry for the next invoice; keeps the journal, the note and
  // the VAT accounts.
  void clearForm();
  Step enter(const QString& field);
  Step leave(const QString& field);
  // Enter in a field: the field's leave rule, then its next field.
  Step pressEnter(const QString& field);
  // The entry number left: the stored entry shown, or new-entry mode (said,
  // unless the entry typed was refused its number and keeps the one typed
  // now as a new entry's).
  Step fetch();
  // The check button.
  Step proveri();
  // The entry as the boxes hold it.
  BookEntry entry() const;
  // Saves (and posts a new entry, or a stored one when `repost`); then the
  // next entry is offered.  `currency` answers the currency questions.  A
  // new entry refused its number (taken meanwhile, or none) takes the free
  // one the refusal names, the rest kept for the next save.
  Step save(const finance::Access& access, bool repost, const Currency& currency = {});
  // Deletes the shown entry, with its lines when `withLines`.
  Step remove(const finance::Access& access, bool withLines);

 private:
  Step najdiDatum();
  // The record of the journal `broj` of the kind box (journalRead_).
  void readJournal(qint64 broj);
  Step accountTest(const QString& box, int code);
  void setVatAccounts(bool byTotalAccount);
  Money amount(const QString& box) const;
  // The running totals: the counter total always, the VAT and the base
  // totals when asked.
  void totals(bool ddv, bool osnovi = false);
  // The five sums of the check into their labels.
  void showSums(const Check& c);

  QSqlDatabase db_;
  QMap<QString, QString> boxes_;
  Side side_ = Side::Vlezni;
  EntryMode mode_ = EntryMode::New;
  int najdeno_ = 0;
  qint64 stavkaNalog_ = 0;
  doc::AsRead journalRead_;  // the journal posted into, as read with its date and counter
  bool bez_ = false;
  bool pisi_ = true;
  bool brisi_ = true;
  bool datumNalogEnabled_ = true;
  // The entry typed had its number refused as taken (or missing) and holds
  // the free one named: a number typed then that no entry holds is the
  // entry's own, with nothing to say.  Gone with the entry (clearForm) and
  // when a stored entry is shown.
  bool renumbered_ = false;
  QDate today_ = QDate::currentDate();
};

}  // namespace dx::vat
