#pragma once
// Open items: the journal lines of an account in the order partner, then
// document, grouped into runs of consecutive lines with the same partner and
// the same document key (the first 20 characters of the document number,
// padded with blanks).  A run's debits and credits are summed; its balance
// is debit minus credit.  The items go into datIOS (the workstation's report
// database), one transaction, for the grid and the prints to read; they are
// written while the lines are still read (items_writer.h).
//
// Three windows form them, each by the same routine with its own rules:
//   the statement (frmIOS)        Rules::statement(devizi, saldaToo)
//   the ageing (frmDospeanost)    Rules::ageing(konto)
//   the units (frmIOSPatnik)      Rules::units()
//
//   Selection s;
//   s.konto = "12000"; s.od = ...; s.doo = ...;
//   ResultOf<Outcome> r = formOpenItems(bazaFirma(), bazaNaslov(), s, Rules::statement(false, false));
//
// The lines are ordered by the same exact comparison that groups them (an
// index on the account, partner and document, compared as stored, serves
// that order), so an item is never split by an order that folds case.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/progress.h"
#include "common/core/result.h"

namespace dx {
class Dialect;
}

namespace dx::openitems {

// The title of the open-item windows' refusal of an account.
inline constexpr const char* kTitlePogresnoKonto = "Pogresno konto";

// Which date the period tests.
enum class PeriodTest {
  Booked,      // nalDatum within the period
  BookedDue,   // nalDatum from the start, nalDatDos up to the end
  Issued,      // nalDatIzd within the period
  Due,         // nalDatDos within the period
};

struct Selection {
  QString konto;           // a prefix of the account, as typed
  qint64 partner = 0;      // 0: every partner
  QString deviza;          // empty: every currency
  QDate od, doo;
  PeriodTest period = PeriodTest::Booked;
  std::optional<std::pair<qint64, qint64>> patnici;  // a range of business units
  // Set by the computation: the one account of the journal that begins
  // with `konto`, when there is only one.
  QString onlyKonto;
};

// The windows that write datIOS.
enum class Writer { Statement, Ageing, Units };

struct Rules {
  Writer writer = Writer::Statement;
  int pad = 19;                // blanks after the document before it is cut to 20
  bool unitFirst = false;      // order by business unit, then partner and document
  bool thirdByClass = false;   // then by credit on accounts of class 2, else by debit
  bool firstLineRule = false;  // the ageing's rule for the item's journal and dates
  bool daysPastDue = false;    // Stavka holds the days past due at the period's end
  bool writeSettled = false;   // items whose debits equal their credits are written too
  bool devizi = false;         // currency amounts (nalDevDolzi, nalDevPobaruva)
  bool writeDeviza = true;     // Deviza is written ("MKD", or the currency)

  static Rules statement(bool devizi, bool writeSettled);
  static Rules ageing(const QString& konto);
  static Rules units();
};

// The document key of a line.
QString documentKey(const QString& dokument, int pad);

struct Outcome {
  int rows = 0;
  Money dolzi, pobaruva;
  int withoutDueDate = 0;  // items written without a due date
  Money saldo() const { return dolzi - pobaruva; }
};

// The read of the journal lines, and the one account the journal holds
// beginning with a prefix (empty when none or several).
QString openItemsSql(const Dialect& d, const Selection& s, const Rules& rules, QVariantList& values);
ResultOf<QString> singleAccount(const QSqlDatabase& db, const QString& prefix);

// The window whose computation datIOS holds, as this program run wrote it;
// nullopt before the run's first computation (datIOS may hold rows of an
// earlier run): a print shows only rows its own window computed.
std::optional<Writer> datIosWriter();

// ---- datIOS ---------------------------------------------------------------------------

// One row of datIOS.
struct Item {
  int redenBroj = 0;
  qint64 partner = 0;
  QString imePartner;
  qint64 patnik = 0;
  QString imePatnik;
  QString brojDok;
  QDate datum, dospeva;
  QString vidNalog;
  qint64 brojNalog = 0;
  qint64 stavka = 0;
  QString deviza;
  Money dolzi, pobaruva;
  Money saldo() const { return dolzi - pobaruva; }
};

// Forms the items of the selection into datIOS (emptied first); `kept`,
// when given, receives them as written, for a window that shows them
// without reading them back.  `progress` learns of the lines read and the
// items written; stopped, datIOS stays as it was (stoppedNothingWritten()).
inline constexpr const char* kStepReadLines = "Citanje na stavkite na kontoto";
inline constexpr const char* kStepWriteItems = "Zapis na otvorenite stavki";
ResultOf<Outcome> formOpenItems(const QSqlDatabase& company, const QSqlDatabase& naslov, const Selection& s,
                                const Rules& rules, std::vector<Item>* kept = nullptr,
                                Progress& progress = noProgress());

// The same items, each as formOpenItems writes it, into `held` alone: datIOS
// stays as it is, for a window that shows them and writes them only when a
// print is to read them (writeHeldItems; the window's side in held_items.h).
// `progress` learns of the lines read.
ResultOf<Outcome> holdOpenItems(const QSqlDatabase& company, const Selection& s, const Rules& rules,
                                std::vector<Item>* held, Progress& progress = noProgress());
// Items held by holdOpenItems written into datIOS (emptied first) as the
// computation of `rules.writer`, as formOpenItems would have written them;
// `progress` learns of the items written (step kStepWriteItems); stopped,
// datIOS stays as it was.
Result writeHeldItems(const QSqlDatabase& naslov, const std::vector<Item>& held, const Rules& rules,
                      Progress& progress = noProgress());
// A count of the writes into datIOS this program run made (or tried): a
// window that holds its items knows from it whether datIOS was written
// since it computed them.
int datIosWrites();

// ---- datIOS as the windows read it --------------------------------------------------

// A page of rows in the order written, from `from` (a RedenBroj) on.
ResultOf<std::vector<Item>> readItems(const QSqlDatabase& naslov, int from, int count);
ResultOf<int> countItems(const QSqlDatabase& naslov);

// ---- ageing ---------------------------------------------------------------------------

struct AgeingRow {
  qint64 partner = 0;
  QString imePartner;
  Money dolg, dospeano;
  std::array<Money, 4> koloni;
  qint64 patnik = 0;  // of the partner's last item
  QString imePatnik;
};

struct Ageing {
  std::vector<AgeingRow> rows;  // one a partner, in the order of datIOS
  AgeingRow vkupno;             // the grand sums (partner 0)
  int withoutDueDate = 0;       // items counted in the debt only
};

// The partners' debts of the items in datIOS, the due part spread over four
// buckets: up to k1 days, up to k2, up to k3, above k3 (the first that holds).
ResultOf<Ageing> ageBuckets(const QSqlDatabase& naslov, qint64 k1, qint64 k2, qint64 k3);
// The same of items in the order datIOS holds them.
Ageing ageBuckets(const std::vector<Item>& items, qint64 k1, qint64 k2, qint64 k3);

}  // namespace dx::openitems
