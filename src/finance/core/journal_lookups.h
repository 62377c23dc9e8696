#pragma once
// What the journal windows look up by key: journal kinds, accounts with
// their flags, partners, business units and currencies; the lines of a
// journal with the names of their partners and units; the balance colours.
// Every lookup binds the typed code as a value.
#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "finance/core/journal_writer.h"

namespace dx {
class Flight;
}

namespace dx::finance {

struct Account {
  QString konto;
  QString opis;
  QString naziv;
  bool knizi = false;    // may receive postings
  bool partner = false;  // kept per partner
  bool devizno = false;  // kept in a foreign currency
};

struct Partner {
  qint64 kluc = 0;
  QString ime;
  qint64 patnik = 0;
};

// nullopt when there is no such row (or the lookup failed: `error` says).
// Every journal kind here is looked up as stored (nalog::storedKind): "BP  "
// typed finds the kind "BP" and its journals.
std::optional<QString> kindName(const QSqlDatabase& db, const QString& vid, Result* error = nullptr);
std::optional<Account> account(const QSqlDatabase& db, const QString& konto, Result* error = nullptr);
std::optional<Partner> partner(const QSqlDatabase& db, qint64 kluc, Result* error = nullptr);
// The account and, in the same read, the partner a window names beside it
// (a card's account and partner boxes): nullopt when there is no such
// account; its `partner` nullopt when no partner has the key.
struct AccountWithPartner {
  Account account;
  std::optional<Partner> partner;
};
std::optional<AccountWithPartner> accountWithPartner(const QSqlDatabase& db, const QString& konto, qint64 kluc,
                                                     Result* error = nullptr);
std::optional<QString> unitName(const QSqlDatabase& db, qint64 patnik, Result* error = nullptr);
bool currencyExists(const QSqlDatabase& db, const QString& deviza, Result* error = nullptr);
// Whether the table of journal kinds holds any row.
bool anyKind(const QSqlDatabase& db);

// A code looked up in its list: the name of its row; none when there is no
// such row.  `listEmpty` tells when the table holds no row at all (the
// windows then skip the test).
struct CodeLookup {
  std::optional<QString> name;
  bool listEmpty = false;
};
// The column `name` of the row of `table` whose `key` is `value`; only when
// there is none, whether the table holds any row.
ResultOf<CodeLookup> lookUpCode(const QSqlDatabase& db, const QString& table, const QString& key, const QString& name,
                                const QVariant& value);

// A kind of balance or report (dVidBilans): its code, its name and the
// captions of its three columns.
struct BalanceScheme {
  qint64 kluc = 0;
  QString opis, kolona1, kolona2, kolona3;
};
// Every kind, by code.
ResultOf<std::vector<BalanceScheme>> readBalanceSchemes(const QSqlDatabase& db);
// The kind of `code` among `schemes`; nullptr when there is none.
const BalanceScheme* findScheme(const std::vector<BalanceScheme>& schemes, qint64 code);

// The shown name of a missing partner or unit.
inline constexpr const char* kMissingName = " ??? ";
inline constexpr const char* kNoPartnerName = "bez deloven partner";

// A journal line with the names the grids show beside it.  Lines whose
// partner or unit has no row are kept, with " ??? " for the name.
struct ShownLine {
  JournalLine line;
  QString imePartner;
  QString imePatnik;
};
// The journal's lines, highest line number first.
ResultOf<std::vector<ShownLine>> readShownLines(const QSqlDatabase& db, const QString& vid, qint64 broj,
                                                bool newestFirst = true);

// The names of the partners and units of a journal's lines, by key; a key
// without a row has no entry (shown " ??? ").
struct JournalNames {
  QHash<qint64, QString> partners;
  QHash<qint64, QString> units;
};
ResultOf<JournalNames> readJournalNames(const QSqlDatabase& db, const QString& vid, qint64 broj);
// The names of the partners and units with these keys (the distinct keys
// of a journal's lines as the document read them).
ResultOf<JournalNames> readJournalNames(const QSqlDatabase& db, const QVariantList& partners, const QVariantList& units);
// The same after the statements of `first` not yet run (flight.h): on a
// server they go out with the names' read in one request.  When `first`
// fails, the names are not read and the failure is given.
ResultOf<JournalNames> readJournalNames(Flight& first, const QVariantList& partners, const QVariantList& units);

// The unit of the first line of journal kind `vid` with the partner and
// the document (lines in document order): the "1200" rule of the entry
// window.
std::optional<qint64> unitOfDocument(const QSqlDatabase& db, const QString& vid, qint64 partner,
                                     const QString& dokument);

// Totals of a set of lines.
struct Totals {
  Money dolzi;
  Money pobaruva;
  Money saldo() const { return dolzi - pobaruva; }
};

// The colours of the balance box, as red-green-blue triples.
struct BoxColours {
  int back[3];
  int text[3];
};
// After saving a new line a negative balance shows light yellow; when a
// journal is opened, and after a change or a delete, light blue.
enum class BalanceMoment { AfterSave, FromTable };
BoxColours balanceColours(Money saldo, BalanceMoment moment);

}  // namespace dx::finance
