#pragma once
// Business partners, places and banks: the descriptions of their entry and
// list windows for the code-list frame, their answer tables, and what the
// partner entry window checks as the cursor enters and leaves its boxes.
#include <QString>
#include <optional>

#include "common/core/codelist/definition.h"
#include "common/core/codelist/entry.h"

namespace dx::codelists {

// Places: frmMesto / frmMesto1 on dMesta.  A pick sets IzbranoMesto.
codelist::EntryDef mestoEntry();
codelist::ListDef mestoList();
AnswerTable mestoAnswers();

// Banks: frmBanka / frmBanka1 on dBanka.
codelist::EntryDef bankaEntry();
codelist::ListDef bankaList();
AnswerTable bankaAnswers();

// Partners: frmDelPar / frmDelPar1 on dDobkup.
codelist::EntryDef partnerEntry();
codelist::ListDef partnerList();
// The partner picker's answers (19 caller codes, 59 values).
AnswerTable partnerAnswers();
// What the partner entry window hands back on "Izlezi", row by row in this
// order: each row runs on its own when its code holds its value; the partner
// saved last goes to the first row whose window takes it.
std::vector<PickAnswer> partnerHandBack();

// The range of partner keys.
inline constexpr qint64 kPartnerKeyMin = 1;
inline constexpr qint64 kPartnerKeyMax = 99998;
// The line the partner window shows beside partner 1.
inline constexpr const char* kOwnCompanyNote = "Ova se podatocite na firmata za nejzinite dokumenti";

// What the partner entry window needs of its window beyond the frame's view.
class PartnerView : public codelist::EntryView {
 public:
  // Sets the caller code and shows a list window as a picker; false when the
  // list cannot be shown (the code is then left at 0).
  virtual bool requestPick(Caller caller, std::uint8_t value, const QString& listWindow) = 0;
  // Draws the window again at once.
  virtual void redraw() {}
};

// The boxes of frmDelPar by column.
namespace partner_box {
inline constexpr const char* kKluc = "dobKluc";
inline constexpr const char* kIme1 = "dobIme1";
inline constexpr const char* kIme2 = "dobIme2";
inline constexpr const char* kAdresa = "dobAdresa";
inline constexpr const char* kMesto = "dobMesto";
inline constexpr const char* kPtt = "dobPtt";
inline constexpr const char* kBanka = "dobBanka";
inline constexpr const char* kBanIme = "banIme";  // the bank's name beside its key, not stored
inline constexpr const char* kZiro = "dobZiro";
inline constexpr const char* kDanBroj = "dobDanBroj";
inline constexpr const char* kLice = "dobLice";
inline constexpr const char* kTelefon = "dobTelefon";
inline constexpr const char* kFaks = "dobFaks";
inline constexpr const char* kMobilen = "dobMobilen";
inline constexpr const char* kEmail = "dobEmail";
inline constexpr const char* kCena = "dobCena";
inline constexpr const char* kRabat = "dobRabat";
inline constexpr const char* kRabat1 = "dobRabat1";
inline constexpr const char* kKontiraj = "dobRabat2";
inline constexpr const char* kOdlozeno = "dobOdlozeno";
inline constexpr const char* kPatnik = "dobPatnik";
}  // namespace partner_box

// The entry window of partners: the frame's entry logic on its description,
// with the checks that run as the cursor enters and leaves the boxes, the
// checks of a save (ValidateRecord) and the hand-back on exit.  The lookups
// read the company database each time, with bound values.
class PartnerForm {
 public:
  explicit PartnerForm(PartnerView& view);

  codelist::Entry& entry() { return entry_; }
  const codelist::Entry& entry() const { return entry_; }
  const codelist::EntryDef& def() const { return def_; }
  // The entry-mode flag: a new partner is being entered.
  bool entryMode() const { return entry_.addMode(); }
  // Browse state: the exit button reads "Izlezi".
  bool browsing() const { return entry_.state() == codelist::State::Browse; }

  // A box (by column) got or lost the focus.
  void boxEntered(const QString& column);
  void boxLeft(const QString& column);

  // The checks of "Zapi{i", in their order; the number of the last check
  // that failed (0: every check passed).  Each failed check has shown its
  // message; the focus is on the box of the last one.  The blank filling
  // runs in every case.
  int ValidateRecord();

  // The buttons.
  void save() { entry_.save(); }
  void remove() { entry_.remove(); }
  void newRecord() { entry_.newRecord(); }
  // "Izlezi" / "Otka`i se": true when the window is to close; the hand-back
  // then runs through `visit.handBack`.
  bool exitOrCancel() { return entry_.exitOrCancel(); }
  static void handBack(const codelist::ExitContext& visit);

 private:
  QString box(const char* column) const;
  void setBox(const char* column, const QString& value);
  void focus(const char* column);
  // The key of the first partner whose `column` equals `value`.
  std::optional<qint64> partnerWith(const char* column, const QVariant& value) const;

  void keyTest();
  void nameLeft();
  void placeLeft();
  void bankLeft();

  PartnerView& view_;
  codelist::EntryDef def_;
  codelist::Entry entry_;
};

}  // namespace dx::codelists
