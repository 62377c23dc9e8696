#pragma once
// The header of a stock document's entry window (receipts, invoices,
// levellings): the test of its key as the focus passes on from it, and the
// look-ups of its store, kind and partner with the question to their list
// when a code is not in it.  Each window says how it tests and looks up
// through the switches below; the messages are the same for all.
//
//   if (!head::keyComplete({box("txtSifMag"), box("txtVidDok"), box("txtBrojDok")},
//                          {head::NumberMissing::BlankOrZero, head::KeyReport::EachMoves}))
//     return;
//   head::lookUpPartner(this, box("txtPartner"), box("txtImePartner"), {Caller::Priem, 1});
#include <QString>
#include <cstdint>
#include <optional>

#include "common/core/session.h"

class QLineEdit;
class QWidget;

namespace dx::materials::head {

inline constexpr const char* kMsgNumberMissing = "Molam vnesete broj na dokument";
inline constexpr const char* kTitleNumberMissing = "POGRESEN BROJ NA DOKUMENT !!!";
inline constexpr const char* kMsgKindMissing = "Molam vnesete vid na dokument";
inline constexpr const char* kTitleKindMissing = "POGRESEN VID NA DOKUMENT !!!";
inline constexpr const char* kMsgStoreMissing = "Molam vnesete broj na deloven objekt";
inline constexpr const char* kTitleStoreMissing = "POGRESEN DELOVEN OBJEKT !!!";

// When the number box holds no number.
enum class NumberMissing {
  Empty,        // nothing typed
  Blank,        // nothing but blanks
  BlankOrZero,  // blanks or "0"
};

// How the missing parts of the key are said.
enum class KeyReport {
  FirstMissing,  // the first missing part alone, the focus on its box
  EachMoves,     // every missing part, the focus moved to each in turn
  LastHolds,     // every missing part, the focus on the last of them
};

struct KeyBoxes {
  QLineEdit* store;
  QLineEdit* kind;
  QLineEdit* number;
};

struct KeyCheck {
  NumberMissing number;
  KeyReport report;
  // Where a missing number sends the focus; nullptr: the number box.
  QWidget* numberFocus = nullptr;
};

// Tests the number, the kind and the store in this order and says each
// missing part under its title.  True when none is missing.
bool keyComplete(const KeyBoxes& b, const KeyCheck& c);

// Whom a list answers, and with which code.
struct Ask {
  Caller caller;
  std::uint8_t code;
};

// What a store box that holds no whole number does.
enum class StoreNotNumber {
  AsksList,  // asks the store list, as for a store not in it
  Warns,     // says so, the focus kept on the box
};

// The store's name in `name` (emptied first); an empty box becomes
// `blankAs`; a store not in the list asks the list.  A look-up that cannot
// read (here and below) is told once (kit::lookUpFailed) and changes
// nothing shown: no list is asked, no box emptied.
void lookUpStore(QWidget* asker, QLineEdit* code, QWidget* name, const QString& blankAs, Ask ask,
                 StoreNotNumber notNumber = StoreNotNumber::AsksList);

// The kind's name and journal kind; a kind not in the list (or none)
// asks the list.
// True when found.
bool lookUpKind(QWidget* asker, std::optional<qint64> kind, QWidget* name, QWidget* journalKind, Ask ask);

// Before a partner's name is looked up, its box is...
enum class PartnerName { Kept, Cleared };

// The partner's name, and with `discount` its discount, shown; an empty box
// becomes "0"; a partner not in the list asks the list.  True when found.
bool lookUpPartner(QWidget* asker, QLineEdit* code, QWidget* name, Ask ask, QLineEdit* discount = nullptr,
                   PartnerName before = PartnerName::Kept);

}  // namespace dx::materials::head
