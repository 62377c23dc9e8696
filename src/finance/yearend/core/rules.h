#pragma once
// The rules of the statements' AOP lines as the rules window enters them:
// the boxes' checks, the save (always a new rule), the delete by scheme, line
// and account, the rules of one line for the window's grid, and the rules
// list with its print.
//
//   RuleBoxes b{.bilans = "1", .aop = "10", .opis = "Zalihi", .konto = "31", .procent = "100"};
//   std::vector<BoxRefusal> r = ruleRefusals(b);   // every failed check, focus to the last
//   Result s = saveRule(bazaFirma(), firma().DozvoliKorisnik, b);
//   Result d = deleteRule(bazaFirma(), firma().DozvoliKorisnik, "1", "10", "31");
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "common/core/box_refusal.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "finance/yearend/core/statement.h"

namespace dx::yearend {

inline constexpr const char* kRightsField = "dozZavrsna";

inline constexpr const char* kRulesWindow = "frmPSdefBilansi";
inline constexpr const char* kRulesCaption = "Definiranje konta vo AOP";
inline constexpr const char* kRuleListWindow = "frmPSdefBilans1";
inline constexpr const char* kRuleListCaption = "Pregled na konta vo Bilans/Sema";
inline constexpr const char* kRuleListTemplate = "J:\\Dizivevaz\\crBilansiDef.rpt";
inline constexpr const char* kRuleListPrompt = "Vnesi sifra na Bilansot:";
inline constexpr const char* kRuleListPromptTitle = "Pregled na bilansi";

// Caller code of the scheme and account lists.
inline constexpr std::uint8_t kRulesCaller = 80;

inline constexpr const char* kMsgNoBilans = "Molam vnesete SIFRA na bilansot / semata";
inline constexpr const char* kTitleNoBilans = "NEPRAVILNA SIFRA !!!";
inline constexpr const char* kMsgNoAop = "Molam vnesete broj na AOP vo bilansot / semata";
inline constexpr const char* kTitleNoAop = "NEPRAVILEN  AOP !!!";
inline constexpr const char* kMsgNoOpis = "Molam vnesete opis na AOP";
inline constexpr const char* kTitleNoOpis = "NEPRAVILEN  OPIS  NA  AOP !!!";
inline constexpr const char* kMsgNoKonto = "Molam vnesete KONTO";
inline constexpr const char* kTitleNoKonto = "NEPRAVILNO  KONTO !!!";
inline constexpr const char* kMsgNoProcent = "Molam vnesete PROCENT";
inline constexpr const char* kTitleNoProcent = "NEPRAVILEN  PROCENT !!!";
inline constexpr const char* kMsgAopFirst = "Molam vnesete sifra na AOP !!!";
inline constexpr const char* kAskDeleteRule = "Dali sakate da go izbrisete prikazanoto Konto/AOP/Bilans ?";
inline constexpr const char* kMsgRuleNoRightWrite = "Nemate dozvola za zapisuvanje vo Zavrsnata Presmetka";
inline constexpr const char* kMsgRuleNoRightDelete = "Nemate dozvola za brisenje vo Zavrsnata Presmetka";
// %1 the account, %2 the line, %3 the scheme.
inline constexpr const char* kMsgRuleExists = "Kontoto '%1' veke e vneseno vo AOP %2 na bilansot %3.";
inline constexpr const char* kMsgRuleBilansNotNumber = "Sifrata na bilansot mora da bide broj od 0 do 999: ";
inline constexpr const char* kMsgRuleAopNotNumber = "Brojot na AOP mora da bide broj od 0 do 999: ";

// The boxes of the rules window; the options as the column values.
struct RuleBoxes {
  QString bilans, aop, opis, konto, procent = "100";
  int kolona = 2, sobira = 1, strana = 3, ps = 1;
};

// The five checks, every one, in the window's order: scheme, line, text,
// account (empty means no character at all: a blank passes), percentage
// (empty, no number or 0); then a scheme or line that is no number of 0
// to 999 (a pasted text).  Each names its box.
std::vector<BoxRefusal> ruleRefusals(const RuleBoxes& b);

// The percentage box as a number: nullopt for no number ("1,5", "abc").
std::optional<double> rulePercent(const QString& text);

// Adds the rule: dozZavrsna 2; the checks above (the last one refused);
// a rule of the same scheme, line and account (trailing blanks
// disregarded) is refused with kMsgRuleExists.  The account is stored as
// typed but for its trailing blanks (a blank rule is the single blank).
Result saveRule(const QSqlDatabase& db, const RightsRow& rights, const RuleBoxes& b);

// Deletes the rules of the scheme, line and account: dozZavrsna 4.
// Refused when the scheme or line box holds no number.  The count deleted.
ResultOf<int> deleteRule(const QSqlDatabase& db, const RightsRow& rights, const QString& bilans, const QString& aop,
                         const QString& konto);

struct StoredRule {
  int bilans = 0;
  StatementRule rule;
};

// The rules of one scheme and line, by account (an empty box is 0).
ResultOf<std::vector<StoredRule>> readLineRules(const QSqlDatabase& db, const QString& bilans, const QString& aop);

// The rules list: every scheme or one, by line then account, or by account
// then line.
enum class RuleOrder { ByAop, ByKonto };
ResultOf<std::vector<StoredRule>> readRuleList(const QSqlDatabase& db, std::optional<qint64> scheme, RuleOrder order);

// The answer of the list's prompt: nullopt for an empty answer (every
// scheme); a text that is no whole number names no scheme (-1, an empty
// list).
std::optional<qint64> promptedScheme(const QString& answer);

// The list's print: every rule, or the scheme's, in the order chosen.
report::Launch ruleListLaunch(std::optional<qint64> scheme, RuleOrder order);

}  // namespace dx::yearend
