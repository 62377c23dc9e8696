#pragma once
// The carry-over of the previous year's closing state into the new year's
// company database: the balances of accounts, the open items of an
// account, the open items in a foreign currency (into the opening journal,
// of the company's opening kind, "PS" or " PS", number 1 unless the user
// names another) and the stock of a store
// (the opening stock document "00000/PS").
//
// Each carry-over is its own rules (what it reads, how it groups, its
// defaults) over one run: the previous year's database checked and read on
// a connection of its own, then, in one transaction on the company
// database, the rights (dozZavrsna 2), the lock of the month written, the
// earlier carry-over of the same scope refused (Repeat::Refuse) or deleted
// first (Repeat::Replace), and the lines written.  An earlier carry-over
// that holds the very lines the run would write is no change: the run asks
// nothing and writes nothing (CarryOutcome::unchanged), wherever those lines
// stand in the journal (their line numbers are not compared: lines that
// another carry-over added after them move where a rebuilt line would stand,
// not what it holds).  Lines added to an opening journal that has other
// lines follow its highest line after a gap of ten numbers; a new journal
// starts at 1.
//
//   CarryRun run{.source = path, .broj = 1, .datum = QDate(2013, 1, 1)};
//   BalanceOptions o{.od = QDate(2012, 1, 1), .doo = QDate(2012, 12, 31)};
//   ResultOf<CarryOutcome> r = carryBalances(bazaFirma(), firma().DozvoliKorisnik, run, o);
//   if (r.refusedBecause(CarryRefusal::AlreadyCarried)) ... ask, then run.repeat = Repeat::Replace ...
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <map>
#include <vector>

#include "common/core/closing_text.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "finance/core/journal_writer.h"

namespace dx::yearend {

// The opening journal's kind: "PS" in a company made from the template,
// " PS" in one whose kinds list an earlier build made (openingKind).
inline constexpr const char* kOpeningKind = "PS";
inline constexpr const char* kEarlierOpeningKind = " PS";
// The opening kind of the company: "PS" when its kinds list holds "PS",
// else " PS".  The kind the carry-over windows propose, and the one an
// emptied kind box and a run that names no kind (CarryRun::vid empty) go
// under.
ResultOf<QString> openingKind(const QSqlDatabase& db);
// The kind a carry-over writes under: `vid` as every kind is stored
// (storedKind of closing.h: " PS  " is " PS"), or, when it is empty or
// blanks alone, the company's opening kind.
ResultOf<QString> carryKind(const QSqlDatabase& db, const QString& vid);
inline constexpr const char* kStockDocument = "00000/PS";
inline constexpr const char* kMsgCarried = "Uspesno prenesena pocetna sostojba";
inline constexpr const char* kMsgNotCarried = "Pocetnata sostojba ne e prenesena";
inline constexpr const char* kTitleCarryJournal = "Prenos na PS dizivevaz";
inline constexpr const char* kTitleCarryStock = "Prenos na PS materijalno";
inline constexpr const char* kMsgUnknownPartner = "nepoznat del.partner";
inline constexpr const char* kMsgAlreadyCarried =
    "Pocetnata sostojba veke e prenesena vo nalogot %1 broj %2 ( %3 stavki ).\n"
    "Dali sakate da ja zamenite so nov prenos ?";
inline constexpr const char* kMsgStockAlreadyCarried =
    "Pocetnata sostojba na magacinot %1 veke e prenesena vo dokumentot %2 ( %3 stavki ).\n"
    "Dali sakate da ja zamenite so nov prenos ?";
inline constexpr const char* kMsgCarryNoRight = "Nemate dozvola za prenos na pocetna sostojba";
// Said after the refusal of a partner or unit the new year lacks.
inline constexpr const char* kMsgCopyCodeListsFirst =
    "Prvo prevzemete gi sifrarnicite od prethodnata godina: \"P. Pomosni programi\" > "
    "\"2. Prevzemanje Sifrarnici od postoecka firma\".";

enum class CarryRefusal { AlreadyCarried = 1 };
enum class Repeat { Refuse, Replace };

struct CarryRun {
  QString source;  // the previous year's company database
  QString vid;  // empty: the company's opening kind (openingKind)
  qint64 broj = 1;
  QDate datum;  // the date of every line
  Repeat repeat = Repeat::Refuse;
  // Repeat::Replace: the count of earlier lines the user agreed to replace
  // (the AlreadyCarried refusal's CarryOutcome::replaced); when the earlier
  // carry-over holds another count by then (another station replaced or
  // deleted it), the run is refused with doc::kMsgDocumentChanged
  // (DocRefusal::DocumentChanged).  -1: whatever is there.
  int replacing = -1;

  // The same run under the user's answer to an earlier carry-over.
  CarryRun repeated(Repeat r, int replacingLines) const {
    CarryRun x = *this;
    x.repeat = r;
    x.replacing = replacingLines;
    return x;
  }
};

struct CarryOutcome {
  int lines = 0;     // lines (or stock rows) written
  int replaced = 0;  // lines of the earlier carry-over deleted (refused AlreadyCarried: found)
  int accountsAdded = 0;
  // The earlier carry-over holds the very lines the run would write
  // (value::sameStored, column by column, the line number aside): nothing
  // was asked, deleted or written; how many, and the journal that holds them.
  int unchanged = 0;
  // Of the earlier lines replaced, those written again with the values
  // they held (line by line in number order): no change, left out of the
  // count of lines replaced that the closing gives.
  int kept = 0;
  QString vid;        // the journal's kind, or the stock document
  qint64 broj = 0;    // the journal's number
  qint64 store = 0;   // the stock's store (0: a journal)
};

// The message after a carry-over, written whole or not at all: that it
// carried the opening balance, or that it wrote nothing and why.
inline const ClosingTexts kCarryClosing{BulkRun::CarryOver, kMsgCarried, "Preneseni stavki: %1 od %2",
                                        "Nitu edna stavka ne e prenesena.", "Nitu edna stavka ne e prenesena.",
                                        "Ne se preneseni:"};
inline constexpr const char* kNoteNothingToCarry = "Vo prethodnata godina nema nisto za prenos vo odbraniot period.";
inline constexpr const char* kNoteAccountsAdded = "Dodadeni smetki vo kontniot plan: %1";
inline constexpr const char* kNoteAlreadyCarried =
    "Pocetnata sostojba veke e prenesena so istite stavki vo nalogot %1 broj %2 ( %3 stavki ): nisto ne e zapisano.";
inline constexpr const char* kNoteStockAlreadyCarried =
    "Pocetnata sostojba na magacinot %1 veke e prenesena so istite stavki vo dokumentot %2 ( %3 stavki ): nisto ne e "
    "zapisano.";
inline constexpr const char* kNoteReplacedLines = "Zameneti stavki od porane{niot prenos: %1";
QString carryClosing(const CarryOutcome& o);

// ---- the balances of accounts ---------------------------------------------------

struct BalanceOptions {
  QDate od, doo;
  bool perUnit = true;          // "so DE"
  bool openItemsApart = true;   // "da se prenese kako IOS": 120, 121, 220, 221 left to the open items
  bool withoutGroup99 = true;   // "bez grupa 99"
};

struct BalanceRow {
  QString konto;
  qint64 partner = 1, patnik = 0;
  Money dolzi, pobaruva;
};

// Whether the balances carry an account: never classes 4 and 7 nor 1300,
// 1600, 2300, 2600; 120, 121, 220, 221 only when not left to the open
// items; group 99 only when not left out.
bool carriesBalance(const QString& konto, const BalanceOptions& o);

// One line per row with a balance, on its side, numbered from `first`:
// the description the partner's name (above partner 1, when the new year
// has it), else the account's name; the document " PS " and the year.
std::vector<finance::JournalLine> balanceLines(const std::vector<BalanceRow>& rows, const QDate& datum, int year,
                                               const std::map<qint64, QString>& partners,
                                               const std::map<QString, QString>& accounts, qint64 first);

ResultOf<CarryOutcome> carryBalances(const QSqlDatabase& db, const RightsRow& rights, const CarryRun& run,
                                     const BalanceOptions& o);

// ---- the open items of an account -----------------------------------------------

struct OpenItemOptions {
  QString konto;  // its first three characters name the accounts carried
  Money threshold;
  QDate od, doo;
  bool perUnit = true;
};

struct ItemRow {
  QString konto;
  qint64 partner = 1;
  QString dokument;
  qint64 patnik = 0;
  QDate datIzd, datDos;
  Money dolzi, pobaruva;
  QString ime;  // the partner's name in the previous year
};

// The rows in the order of account, partner, document and unit, formed into
// items (account of 6, document of 20 characters, the unit with "so DE"):
// one line for each item whose balance's magnitude exceeds the threshold,
// with the earliest issue date of its rows and the due date of that row.
// Every carry-over writes its codes (journal kinds, accounts, documents,
// articles) without trailing blanks, as every key is stored.
std::vector<finance::JournalLine> openItemLines(const std::vector<ItemRow>& rows, const OpenItemOptions& o,
                                                const QDate& datum, qint64 first);

ResultOf<CarryOutcome> carryOpenItems(const QSqlDatabase& db, const RightsRow& rights, const CarryRun& run,
                                      const OpenItemOptions& o);

// ---- the open items in a foreign currency --------------------------------------

struct ForeignOptions {
  QString konto;  // the whole text begins the accounts carried
  QString deviza = "EUR";
  double kurs = 61.174;
  QDate od, doo;
};

// The rows' amounts are the currency's.
std::vector<finance::JournalLine> foreignLines(const std::vector<ItemRow>& rows, const ForeignOptions& o,
                                               const QDate& datum, const std::map<qint64, QString>& partners,
                                               qint64 first);

ResultOf<CarryOutcome> carryForeignItems(const QSqlDatabase& db, const RightsRow& rights, const CarryRun& run,
                                         const ForeignOptions& o);

// ---- the stock of a store --------------------------------------------------------

struct StockRow {
  QString artikal;
  int vidDok = 1;
  double kolicina = 0;
  Money faktCena, zavTros, rabatIzn;
};

struct StockArticle {
  QString code;  // its first 15 characters, without the blanks after them
  int position = 0;
  double stock = 0;
  Money unitCost;
};

// The rows ordered by article and kind, summed per article: inputs at their
// cost (kind 1 with the dependent costs, kind 2 with the customs too),
// outputs at their recorded cost; the unit cost is the value over the stock.
std::vector<StockArticle> openingStock(const std::vector<StockRow>& rows);

struct StockOptions {
  qint64 store = 1;
  QDate od, doo;
  bool negative = false;  // "prenesi i minusni koli~ini ( vo 48 )"
};

ResultOf<CarryOutcome> carryStock(const QSqlDatabase& db, const RightsRow& rights, const QString& source,
                                  const StockOptions& o, int activeYear, Repeat repeat = Repeat::Refuse);

}  // namespace dx::yearend
