#pragma once
// The codes a write refers to must have their rows: an account, a partner,
// a business unit, an article, a store, a document kind.  A writer collects
// the codes it is about to write and looks each distinct one up once, inside
// its transaction (so that a code deleted meanwhile by another station is
// seen), then writes nothing when one is missing.
//
//   CodeCheck codes;
//   for (const Line& l : lines) {
//     codes.need(codelists::kAccounts, l.konto);
//     codes.needUnlessZero(codelists::kPartners, l.partner);
//   }
//   if (Result r = codes.run(db); !r) return r;   // the first missing code's message
//
// A window's writer may name the box a code came from (need(list, code,
// "txtPartner")): the refusal then gives that box the focus.
//
// The lists the program knows are in codelists/core/code_lists.h.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <unordered_set>
#include <vector>

#include "common/core/result.h"

namespace dx {

// A code list as a write refers to it: its table and key column (a text key
// compares without regard to case and to trailing blanks: a code padded to
// its column's width is looked up as the code itself), and the message for
// a code that has no row (%1 the code, without its trailing blanks).
struct CodeList {
  const char* table;
  const char* keyColumn;
  bool textKey;
  const char* missing;
};

// The refusal of a missing code (Result::code).
enum class CodeRefusal { Missing = 950 };

class CodeCheck {
 public:
  // A code that must have its row; `box`, when given, gets the focus on
  // its refusal (the box of the code's first need).
  void need(const CodeList& list, const QVariant& code, const char* box = nullptr);
  // The same, where 0 (or an empty text) means "none" and needs no row.
  void needUnlessZero(const CodeList& list, const QVariant& code, const char* box = nullptr);
  // Looks the codes up, a statement per list; refused with the list's
  // message for the first code (in the order needed) that has no row.
  Result run(const QSqlDatabase& db, const QString& title = kTitleGreskaZapisuvanje) const;

  // For a writer that folds the lookup into a read of its own (one round
  // trip for every check of a save): an expression per list, in the order
  // first needed, that counts the list's codes found, with its values
  // appended to *params; then found() with the counts read.  A count short
  // of the codes runs the lookup above for its list, which names the code
  // missing.  A list of more codes than the lookup puts in one statement is
  // left to found() (its expression counts -1), so the read stays within
  // what an engine binds to a statement.
  QStringList foundCounts(const QSqlDatabase& db, QVariantList* params) const;
  Result found(const QSqlDatabase& db, const std::vector<qint64>& counts,
               const QString& title = kTitleGreskaZapisuvanje) const;

 private:
  struct Wanted {
    const CodeList* list;
    std::vector<QVariant> codes;  // distinct, in the order needed
    std::vector<const char*> boxes;  // the box of each, or null
    std::unordered_set<QString> keys;  // their key texts
  };
  std::vector<Wanted> wanted_;
  static QString codesCondition(const QSqlDatabase& db, const Wanted& w, size_t from, size_t to, QVariantList* values);
  // The values codesCondition() binds, alone.
  static void codesValues(const Wanted& w, size_t from, size_t to, QVariantList* values);
  static Result lookUp(const QSqlDatabase& db, const Wanted& w, const QString& title);
};

}  // namespace dx
