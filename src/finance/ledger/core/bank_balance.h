#pragma once
// "Bank Ballance": for a period, the balances of the bank accounts, the
// receivables per customer and the liabilities per supplier, in denars and
// in euros at a typed rate, as the rows of the window's grid (the texts it
// shows, which the workbook export writes as they stand).
//
//   ResultOf<std::vector<BankAccount>> accounts = readBankAccounts(bazaFirma());  // at the window's opening
//   BankPeriod p{QDate(2013, 1, 1), QDate(2013, 12, 31), 61.5};
//   ResultOf<BankGrid> g = readBankView(bazaFirma(), BankView::Pobaruvanja, p, accounts.value);
//   if (reportResult(g)) for (const BankRow& r : g.value.rows) ...;   // g.value.mkd, g.value.eur
//
// The euro amount of a denar amount is worked out per row (the denars
// divided by the rate, rounded once to the cent, a half to the even cent)
// and the rounded euro amounts are added up; a denar sum is never
// converted.  The journal is read by account ranges (key_range.h), so
// the account-led index of dNalog drives the read.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"

namespace dx::ledger {

enum class BankView { Banka, Pobaruvanja, Dolgovi };

inline constexpr int kBankGridColumns = 8;
using BankRow = std::array<QString, kBankGridColumns>;

// The titles of the grid's columns for a view.
BankRow bankTitles(BankView view);

// ---- the rate ------------------------------------------------------------------------

inline constexpr const char* kKursPocetok = "61.5";
inline constexpr const char* kMsgPogresenKurs = "Pogresen kurs: ";

// The rate a rate box holds: a number other than 0; nullopt for anything else.
std::optional<double> readKurs(const QString& text);
// The euro amount of a denar amount at the rate, to the cent, a half to the
// even cent.
Money euroOf(Money denars, double kurs);

// ---- the bank accounts ---------------------------------------------------------------

// An account of the chart under 1000, 1020 or 1030 below the synthetic
// level: its number padded to six characters, its name to fifty.
struct BankAccount {
  QString konto, naziv;
};
ResultOf<std::vector<BankAccount>> readBankAccounts(const QSqlDatabase& db);

// ---- the views --------------------------------------------------------------------

struct BankPeriod {
  QDate od, doo;  // both days included
  double kurs = 1;
};

struct BankGrid {
  BankView view = BankView::Banka;
  std::vector<BankRow> rows;  // the data rows, under the titles
  Money mkd, eur;             // the totals
};

// The view for the period; the bank view lists `accounts`.
ResultOf<BankGrid> readBankView(const QSqlDatabase& db, BankView view, const BankPeriod& p,
                                const std::vector<BankAccount>& accounts);

// ---- the workbook ---------------------------------------------------------------------

struct BankExport {
  const char* heading;  // "MIS - Bank Balance: "
  const char* file;     // "MISBankBalance.xlsx", in the local folder
  const char* message;  // "Uspesen zapis na MIS - Bank Balance"
  int columns;          // grid columns written: 5 or 7
};
const BankExport& bankExport(BankView view);
// The title of the success message: "na " and the file written, as the
// system writes paths ("na /home/.../C/Tervik/MISBankBalance.xlsx").
QString bankExportTitle(const QString& path);
// The default file of a view's workbook: <root>/C/Tervik/<file>.
QString bankWorkbookPath(BankView view);

struct BankSheet {
  QString firma;           // A1: the company database
  QString kurs;            // E1 after "po kurs: "
  QString datPoc, datZav;  // C3 after the heading
  BankGrid grid;
};
// Writes the sheet "Sheet1" of a new workbook into `path`, every cell a
// text: the file is replaced only by a complete workbook, and a failure
// leaves an earlier file as it was.
Result writeBankWorkbook(const QString& path, const BankSheet& sheet);

}  // namespace dx::ledger
