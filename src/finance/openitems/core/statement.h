#pragma once
// The open-item statement (frmIOS): the code lists it checks its boxes
// against, its boxes as a selection of open items, the report header of its
// statements and confirmations with the company's letterhead, and the item a
// double click hands to the journal entry window.
//
//   ResultOf<StatementLists> lists = readStatementLists(bazaFirma());
//   const Account* a = lists.value.account(txtKonto);   // the account check
//   std::optional<Selection> s = statementSelection(boxes, lists.value);
//   formOpenItems(bazaFirma(), bazaNaslov(), *s, statementRules(boxes));
//   report::Launch l = statementLaunch(StatementPrint::BezPatnik, header, readOwnRow(bazaFirma()).value);
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "common/core/report/launch.h"
#include "finance/cards/core/account_card.h"
#include "finance/openitems/core/open_items.h"

namespace dx::openitems {

inline constexpr const char* kMsgIzberiKonto = "Molam odberete konto !!!";
inline constexpr const char* kMsgIzberiDeviza = "Molam odberete deviza !!!";
inline constexpr const char* kTitlePogresnaDeviza = "Pogresna deviza";
inline constexpr const char* kMsgBadStart = "Pogresen poceten datum: ";
inline constexpr const char* kMsgBadEnd = "Pogresen kraen datum: ";
inline constexpr const char* kMsgBadPartner = "Pogresna sifra na partner: ";
inline constexpr const char* kMsgNoAnalitika = "Nemate dozvola za pristap do Analitikata";
// A print finds the items of another window and cannot compute its own.
inline constexpr const char* kMsgNotOwnItems =
    "Otvorenite stavki gi presmetal drug prozorec, a podatocite vo ovoj prozorec ne se ispravni.\n"
    "Popravete gi i pritisnete \"prika`i\": pecatenjeto e otkazano.";
// Items written without a due date (%1 the count).
inline constexpr const char* kMsgStavkiBezDospevanje = "Stavki bez datum na dospevanje: %1";

// A row of the chart of accounts as the window checks it.
struct Account {
  QString konto, naziv;
  bool partner = false, devizno = false, knizi = false;
};

// A partner row: its name, and for the company's own row the letterhead.
struct PartnerRow {
  qint64 kluc = 0;
  QString ime1, adresa, ptt, mesto, telefon, danBroj, email;
};

// The four code lists of the window, read once when it opens.
// The accounts and currencies the window checks its boxes against (the
// partner it names is looked up when it is checked: finance::partner).
struct StatementLists {
  QHash<QString, Account> konta;
  QHash<QString, QString> devizi;     // key in upper case -> name
  QHash<QString, QString> devKluc;    // key in upper case -> key as stored
  const Account* account(const QString& konto) const;
  // The currency's stored key and name; texts compare without regard to case.
  std::optional<std::pair<QString, QString>> deviza(const QString& kluc) const;
};
ResultOf<StatementLists> readStatementLists(const QSqlDatabase& company);
// The company's own row as stored now (partner 1, kOwnCompanyPartner),
// for the letterhead of a print: a print carries the company's data
// as they stand when it is printed, not as the window read them.
ResultOf<std::optional<PartnerRow>> readOwnRow(const QSqlDatabase& company);

// The boxes and options of the window.
struct StatementBoxes {
  QString konto, datPoc, datZav, sifDob, deviza;
  bool devizi = false;  // optDevizi: currency amounts
  bool dosp = false;    // optDosp: only what is due by the end
  bool salda = false;   // optSalda: settled items too
};

// The selection the boxes make; nullopt when a date or the partner code is
// not one (no computation runs then).  The currency goes in as the list
// stores it.
std::optional<Selection> statementSelection(const StatementBoxes& b, const StatementLists& lists);
Rules statementRules(const StatementBoxes& b);

// The letterhead of the company's own row (Tekst10 to Tekst15).
report::Params letterhead(const std::optional<PartnerRow>& own);

// The header of the four prints as the window shows it at the click.
struct StatementHeader {
  StatementBoxes boxes;
  QString imeDob, imeKonto;  // the labels as shown
  int godina = 0;            // the active year
};
report::Params statementNaslov(const StatementHeader& h, const std::optional<PartnerRow>& own);

enum class StatementPrint { BezPatnik, SoPatnik, Konfirmacija, KonfirmacijaSpec };
// The launch of a print: template, title, data files, header, sort fields
// and selection formula.
report::Launch statementLaunch(StatementPrint p, const StatementHeader& h, const std::optional<PartnerRow>& own);

// What a double click hands to the journal entry window: the document and
// business unit, and on customer accounts (120, 121) the balance as the
// credit, on supplier accounts (220, 221) its negation as the debit (the
// account card's counter-entry, finance/cards/core/account_card.h).
using cards::CounterEntry;
CounterEntry counterEntry(const QString& konto, const Item& item);

}  // namespace dx::openitems
