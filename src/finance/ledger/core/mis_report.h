#pragma once
// The monthly management report ("MIS"): the journal of a period and a range
// of business units, summed per account, month and journal kind, poured into
// numbered report lines by the rules of a report scheme and converted at a
// typed rate.
//
//   MisRequest r;
//   r.sema = 100;
//   r.od = QDate(2013, 1, 1);
//   r.doo = QDate(2013, 12, 31);
//   r.kurs = Money::fromRaw(615000);   // 61.5 denars a unit of the report's currency
//   r.opfat = true;
//   ResultOf<MisReport> m = runMis(bazaFirma(), r);
//   if (reportResult(m)) for (int line = 1; line <= m.value.lineCount; ++line) ... m.value.lines[line];
//
// The database sums the journal (readMisGroups); the rules are matched to the
// sums in memory (computeMis), so the work grows with the number of
// (account, month, kind) groups, not with the journal lines.
//
// A rule names an account prefix: each group whose account begins with it
// gives its debit, credit or balance (the rule's side) times the rule's
// percentage, divided by the rate, rounded to a whole number (a half to the
// even neighbour) on its own, as a magnitude; the rule's direction adds it to
// its line in the group's month and in the total, or takes it off.  Opening
// balances (kinds " PS") are taken, left out or taken alone by the rule's
// opening rule.  A rule whose text is a letter and a line number ("A12") is a
// formula: three passes, letters A, B and C, each walking the rules from the
// last to the first, add or take off a percentage of the other line, column
// by column, unconverted and unrounded.  Schemes 100 and 101 carry fixed
// derived lines.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"

namespace dx::ledger {

inline constexpr int kMisMaxRules = 500;
inline constexpr int kMisLastLine = 200;  // lines 0 to 200
inline constexpr int kMisTotal = 13;      // columns 1 to 12 the months, 13 the year
inline constexpr int kMisTextWidth = 40;
inline constexpr qint64 kMisFirstScheme = 100;  // lower codes are the statutory statements

inline constexpr const char* kMsgMisSifra = "Molam odberete Bilans so SIFRA > 99";
// No scheme of a management report (code from 100 up) is defined.
inline constexpr const char* kMsgMisNemaSemi =
    "Nema definirani MIS izvestai. Izvestaite se definiraat vo prozorecot za definicii: "
    "Sifrarnici, Vidovi Bilansi (sifra nad 99), a nivnite redovi vo Zavrsna Presmetka, "
    "Definiranje konta vo AOP po Bilans/Sema.";
inline constexpr const char* kMsgMisNeOpfateno = "Ne e opfateno kontoto: ";
inline constexpr const char* kMsgMisOpfateni100 = "Opfateni se site konta od klasa 4 i klasa 7";
inline constexpr const char* kMsgMisOpfateni101 = "Opfateni se site konta od klasa 4";

// One rule of a scheme, as dBilansi holds it.
struct MisRule {
  int aop = 0;           // bilAOP: the line the rule feeds
  QString opis;          // bilAOPopis
  QString konto;         // bilKonto: an account prefix, or a letter and a line number
  double procent = 100;  // bilProcent
  int strana = 3;        // bilStrana: 1 debit, 2 credit, 3 debit minus credit
  int sobira = 1;        // bilSobira: 1 adds, 2 takes off
  int kolona = 2;        // bilKolona: 1, 2 or 3 admit the rule for accounts
  int ps = 1;            // bilPS: 1 with opening balances, 2 without, 3 only them

  // The account prefix: the text without the blanks around it, its first
  // six characters.
  QString prefix() const;
};

// The sums of one account in one month and one journal kind.
struct MisGroup {
  QString konto;
  int mesec = 1;  // 1 to 12
  QString vid;
  Money dolzi, pobaruva;
};

struct MisLine {
  int mark = 0;  // the line's number when a rule names it, else 0
  QString text;  // the caption of the first rule that names it, 40 characters; empty when none
  std::array<Money, kMisTotal + 1> cells{};  // [1..12] the months, [13] the year; [0] unused
};

struct MisReport {
  int lineCount = 0;  // the highest line a rule names
  std::array<MisLine, kMisLastLine + 1> lines{};
  // The coverage check: whether it ran, and the first six characters of
  // the account of each checked group no rule covers, in account order (an
  // account of several months or kinds once per group).
  bool coverageChecked = false;
  QStringList uncovered;
};

// The message the coverage check ends with when nothing is uncovered, and
// its icon.
QString misCoveredText(qint64 sema);
MsgIcon misCoveredIcon(qint64 sema);

// The computation on rules (in their read order) and journal groups (in
// account order).  `kurs` must not be 0.  Refused, with nothing computed,
// for more than 500 rules, a line or a formula's line outside 0 to 200, a
// formula without a line number, or an amount beyond the range of money.
ResultOf<MisReport> computeMis(qint64 sema, const std::vector<MisRule>& rules, const std::vector<MisGroup>& groups,
                               Money kurs, bool opfat);

// The scheme's rules ordered by line, then by account text; at most one
// more than the limit is read, so that a longer scheme is refused.
ResultOf<std::vector<MisRule>> readMisRules(const QSqlDatabase& db, qint64 sema);

// The journal of the period (both days included) and the business units
// (both included), summed per account, month of the journal date and kind,
// in the order of the accounts.
ResultOf<std::vector<MisGroup>> readMisGroups(const QSqlDatabase& db, const QDate& od, const QDate& doo,
                                              qint64 patnik1, qint64 patnik2);

struct MisRequest {
  qint64 sema = kMisFirstScheme;
  QDate od, doo;
  qint64 patnik1 = 0, patnik2 = 9999;
  Money kurs = Money::fromDenars(1);
  bool opfat = false;
};
ResultOf<MisReport> runMis(const QSqlDatabase& db, const MisRequest& r);

// ---- the window's boxes -------------------------------------------------------

inline constexpr const char* kMsgMisKurs = "Kursot mora da bide broj so decimalna tocka: ";

// The rate box as the computation reads it: blanks dropped, empty or 0 is
// 1.  nullopt for a text that is no number.
std::optional<Money> misKurs(const QString& text);

}  // namespace dx::ledger
