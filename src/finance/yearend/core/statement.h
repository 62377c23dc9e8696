#pragma once
// A financial statement by AOP lines: the rules of a scheme (dBilansi) over
// the journal summed per account and journal kind, the formula lines, and
// the previous year's amount of every line from the whole journal of the
// previous year's company database, under the same rules.
//
//   ResultOf<std::vector<StatementRule>> rules = readStatementRules(db, 1);
//   ResultOf<std::vector<JournalSum>> now = readJournalSums(db, SumRange{od, doo, 0, 9999});
//   ResultOf<std::vector<JournalSum>> before = readJournalSums(previous, SumRange{{}, {}, 0, 9999});
//   PreviousAmounts p = previousYearAmounts(rules.value, before.value);
//   ResultOf<Statement> s = computeStatement(rules.value, now.value, p);
//   // s.value.lines: the lines 1 and up the scheme names, in AOP order
//
// The rules are matched against account totals, not journal lines: the
// database sums the journal, so the work grows with the accounts and kinds
// and the rules, not with the lines.
//
// Matching one sum against one account rule: the rule's prefix (its text
// without trailing blanks; a blank names no account) begins the account; the
// side it takes (1 debit, 2 credit, 3 debit less credit) times its
// percentage, rounded to four decimals (a half to the even neighbour);
// nothing from an opening journal (a kind whose text, without the blanks
// around it, begins with "PS") when the rule leaves them out (bilPS 2), or
// from any other journal when it takes them alone (bilPS 3).
//
// Then five formula passes, letters A to E in turn, each walking the rules
// from the last to the first: a rule "A12" adds (or subtracts) its percentage
// of each of line 12's three amounts, as they stand at that moment, to its
// own line's, rounded to four decimals.  At the end every amount is
// replaced by its magnitude: a statement carries no negative amounts.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"

namespace dx::yearend {

// The statutory statements are the schemes below this code.
inline constexpr qint64 kFirstManagementScheme = 100;
inline constexpr int kLineTextWidth = 40;

inline constexpr const char* kMsgSchemeBelow100 = "Molam odberete Bilans so SIFRA < 100";
inline constexpr const char* kMsgNoPreviousYear = "Molam odberete PRETHODNA GODINA !!!";
// %1 the rule's text, %2 its line.
inline constexpr const char* kMsgBadFormula =
    "Formulata '%1' na AOP %2 ne upatuva na AOP broj ( A, B, C, D ili E i broj do 999 ).";
inline constexpr const char* kMsgStatementOverflow =
    "Iznosite na bilansot se nadvor od opsegot na brojkite: ne moze da se presmeta.";

// One rule of a scheme, as dBilansi holds it.
struct StatementRule {
  int aop = 0;           // bilAOP
  QString opis;          // bilAOPopis
  QString konto;         // bilKonto
  double procent = 100;  // bilProcent
  int kolona = 2;        // bilKolona: 1 or 2 feed the current year; 1 to 3 the previous year
  int sobira = 1;        // bilSobira: 1 adds, 2 subtracts, other values do nothing
  int strana = 3;        // bilStrana: 1 debit, 2 credit, 3 debit less credit
  int ps = 1;            // bilPS: 1 with opening journals, 2 without, 3 only them

  // A formula: the text begins with A, B, C, D or E, in either case.
  bool isFormula() const;
  // The formula's letter, upper-cased; 0 for an account rule.
  char letter() const;
};

// The line a formula refers to: the number the second to the fourth
// characters make ("A012", "a12" and "A1234" name 12, 12 and 123); -1 when
// they make no whole number.
int formulaLine(const QString& konto);

// The journal summed for one account and one journal kind.
struct JournalSum {
  QString konto;
  QString vid;
  Money dolzi, pobaruva;
};

// A kind of the opening journals: its text without the blanks around it
// begins with "PS" (" PS", " PS  ", "PS").
bool isOpeningKind(const QString& vid);

// What one account rule takes from one sum, with its sign (before the
// rule's direction); 0 when the rule does not take the sum.
Money ruleTakes(const StatementRule& rule, const JournalSum& sum);

// The previous year's amounts by line, before the formula passes: every
// account rule of column 1, 2 or 3 alike over the previous year's sums.
using PreviousAmounts = std::map<int, Money>;
PreviousAmounts previousYearAmounts(const std::vector<StatementRule>& rules, const std::vector<JournalSum>& sums);

struct StatementLine {
  int aop = 0;
  QString text;    // the line's first rule's text, cut or filled with blanks to 40
  Money previous;  // the previous year
  Money column1;   // the rules of column 1 (the note column of the workbook)
  Money column2;   // the rules of column 2: the current year
};

struct Statement {
  std::vector<StatementLine> lines;  // every line from 1 up that a rule names, in AOP order
  int highestPlusOne = 1;            // the highest AOP written plus 1 (1 without lines)
  // False for a company's first year ("bez prethodna godina"): the
  // previous year's column is left empty in datBilansi, the grid, the print
  // and the workbook, not filled with zeros.
  bool withPrevious = true;
};

// The computation on the scheme's rules in their order (line, then account
// text) and the current year's sums.  Refused, nothing computed, for a
// formula that names no line and for amounts beyond the range of money.
ResultOf<Statement> computeStatement(const std::vector<StatementRule>& rules, const std::vector<JournalSum>& sums,
                                     const PreviousAmounts& previous = {});

// ---- reading ------------------------------------------------------------------

// The rules of a scheme, by line and then by the account text compared
// exactly.
ResultOf<std::vector<StatementRule>> readStatementRules(const QSqlDatabase& db, qint64 scheme);

// The journal lines of a period (both days included; an invalid day leaves
// that end open) and a range of business units (both included), summed per
// account and kind.
struct SumRange {
  QDate od, doo;
  qint64 patnik1 = 0, patnik2 = 9999;
};
ResultOf<std::vector<JournalSum>> readJournalSums(const QSqlDatabase& db, const SumRange& range);

// ---- the computed statement in the report database ------------------------------

struct StatementHeading {
  QString firma;   // the company database's path
  QDate od, doo;   // the period
  QString naslov;  // the scheme's name
};

// Replaces the rows of datBilansi with the statement's lines, in one
// transaction.
Result writeComputedStatement(const QSqlDatabase& naslovDb, const Statement& s, const StatementHeading& h);

// The note numbers typed against the lines (Kolona0 above 0), by AOP.
ResultOf<std::map<int, double>> readNoteNumbers(const QSqlDatabase& naslovDb);

}  // namespace dx::yearend

namespace dx::yearend {

// ---- one computation of the statement window ------------------------------------

inline constexpr const char* kStatementWindow = "frmPSbilansi";
inline constexpr const char* kStatementCaption = "Bilans / Sema";
inline constexpr const char* kStatementTemplate = "J:\\Dizivevaz\\crBilansi.rpt";
inline constexpr const char* kAskExport = "Dali ke Esportirate vo Excell ?";
inline constexpr std::uint8_t kStatementCaller = 81;   // the scheme list, the first unit
inline constexpr std::uint8_t kStatementCaller2 = 82;  // the last unit
inline constexpr const char* kMsgBadStart = "Pogresen poceten datum: ";
inline constexpr const char* kMsgBadEnd = "Pogresen kraen datum: ";
inline constexpr const char* kMsgUnitRange = "Delovnata edinica mora da bide broj od 0 do 9999: ";
// Why "prika`i" takes no scheme: the box holds no code; the company has no
// scheme at all; the code is none of its schemes (%1 the code; the scheme
// list opens after it).
inline constexpr const char* kMsgChooseScheme = "Molam vnesete ili odberete Vid bilans !!!";
inline constexpr const char* kMsgNoSchemes =
    "Vo firmata nema vnesen nitu eden Vid bilans.\n"
    "Vnesete go vo \"9. Sifrarnici\" > \"I. Vidovi Bilansi\".";
inline constexpr const char* kMsgSchemeMissing =
    "Vid bilans %1 ne postoi.\n"
    "Odberete go od listata ili vnesete go vo \"9. Sifrarnici\" > \"I. Vidovi Bilansi\".";
// %1 the text typed.
inline constexpr const char* kMsgNoteNotNumber = "Brojot na zabeleskata mora da bide cel broj od 0 nagore: %1";

struct StatementRequest {
  qint64 scheme = 0;
  StatementHeading heading;  // the company, the period, the scheme's name
  qint64 patnik1 = 0, patnik2 = 9999;
  // A company's first year: no previous year, its column empty.
  bool noPreviousYear = false;
};

// The choice of the statement window for a company in its first year.
inline constexpr const char* kNoPreviousYearChoice = "bez prethodna godina";
// Said when the open company's own file is chosen as its previous year.
inline constexpr const char* kHintFirstYear = "Za prvata godina na firmata odberete \"bez prethodna godina\".";

// Computes the scheme over the company's journal of the period and units
// and, when `previous` is given, over the whole journal of the previous
// year's database in the same units; writes datBilansi.  Refused for a
// scheme of 100 and above.  With request.noPreviousYear `previous` is not
// read and the previous year's column stays empty.
ResultOf<Statement> runStatement(const QSqlDatabase& companyDb, const QSqlDatabase& naslovDb,
                                 const StatementRequest& request, const QSqlDatabase* previous);

// One row of datBilansi as the window's grid shows it.
struct ComputedRow {
  int aop = 0;
  QString opis;
  double note = 0;  // Kolona0
  Money current;
  std::optional<Money> previous;  // none: the column is empty (a first year)
};
ResultOf<std::vector<ComputedRow>> readComputedStatement(const QSqlDatabase& naslovDb);
// The note number typed against a line: a whole number from 0 up
// (kMsgNoteNotNumber); "" is 0.
Result setNoteNumber(const QSqlDatabase& naslovDb, int aop, const QString& text);

// The statement's print: the rows of datBilansi by AOP, the scheme's three
// column headings, and whether the user means to export it.
report::Launch statementLaunch(const QString& kolona1, const QString& kolona2, const QString& kolona3, bool export_);

}  // namespace dx::yearend
