#pragma once
// The prints of the monthly return window: the return PDD-MP (new and old
// form), the report of the work-complexity coefficient (UNR), the PP-50
// orders of the contributions and of the personal tax by municipality, and
// the PP-30 orders of the withholdings and of the net pay.  Each fills the
// parameter row (Naslov) from the last display and, where the orders are
// computed here, the scratch rows (Izlez).
//
//   ResultOf<PayerAccount> a = payerAccount(db, slot, bankKey);   // txtBanka, txtBankaSifra
//   report::showReport(pddmpPrint(display, PddmpForm::New), parent);
//   ResultOf<report::Launch> l = personalTaxOrdersPrint(db, display, a.value);
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/launch.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"
#include "payroll/core/pddmp.h"

namespace dx::payroll {

inline constexpr const char* kPddmpNewTemplate = "j:\\Plata\\crPDDMP.rpt";
inline constexpr const char* kPddmpOldTemplate = "j:\\Plata\\crPDDMPzdrav.rpt";
inline constexpr const char* kUnrTemplate = "j:\\Plata\\crUNR.rpt";
inline constexpr const char* kPP50PersTemplate = "j:\\Plata\\crPP50Pers.rpt";
inline constexpr const char* kPP50Template = "j:\\Plata\\crPP50.rpt";
inline constexpr const char* kPP30Template = "j:\\Plata\\crPP30.rpt";
inline constexpr const char* kPP30PlataTemplate = "j:\\Plata\\crPP30Plata.rpt";
inline constexpr const char* kAskPaymentKind = "VID ISPLATA : 1-Plata   2-Hrana   3-Prevoz ";
inline constexpr const char* kTitlePaymentKind = "VID NA ISPLATA";
inline constexpr const char* kMsgPaymentKind = "Vidot na isplata mora da bide broj";
inline constexpr const char* kMsgTaxMunicipality =
    "Personalniot danok na ovie vraboteni e za opstina nadvor od 1 - 194 i ne moze da se uplati:";
// The PP-30 of a pay that has nothing of it to pay: no order is printed.
inline constexpr const char* kMsgNoWithholdingOrders =
    "Od ovaa plata nema zadrski za uplata na kreditori: nema nalog za pecatenje.";
inline constexpr const char* kMsgNoPayOrders =
    "Vo ovaa plata nema isplata preku banka od ovoj vid: nema nalog za pecatenje.";
inline constexpr const char* kTreasuryName = "Trezorska smetka";
inline constexpr const char* kTreasuryBank = "Narodna banka na RM";
inline constexpr const char* kTreasuryAccount = "100-0000000630-95";
inline constexpr const char* kRevenueThreshold = "700000";

enum class PddmpForm { New, Old, UNR };

// The company's paying account: slot 1 its first account and that
// account's bank; 2 or 3 that account with the bank key the company window
// wrote; any other slot no account.  The bank's name by the key.
struct PayerAccount {
  bool hasCompany = false;  // dFirma has a row
  QString firKluc, firEDB, firAdresa;
  QString smetka;        // empty: no account of that slot
  bool slotValid = false;
  int bankKey = 0;       // as txtBankaSifra holds it after the choice
  QString banka;         // the bank's name; empty when no bank has the key
};
ResultOf<PayerAccount> payerAccount(const QSqlDatabase& db, int slot, int bankKey);

// The reference of the payroll's orders: the month as two digits, the last
// two digits of the year, "-", the count, "-", the net in whole denars (a
// half to the even one), "-00": 0308-12-678-00.
QString payReference(const PayKey& key, qint64 count, Money net);

// The parameter row of the return's prints; with a payer (the PP-50 of the
// contributions) the payer's account, bank, name and tax number as well.
report::Params pddmpNaslov(const PddmpDisplay& d, const PayerAccount* payer = nullptr);
// The 26 lines as the return's form prints them (Izlez: Stavka, Tekst1 the
// line number, Tekst2 its caption, Tekst3 the value as shown).
std::vector<QStringList> pddmpFormRows(const PddmpDisplay& d);

// The return (new or old form) and the UNR report.  The form's lines are
// written into Izlez first (false when that failed; the user was told).
report::Launch pddmpPrint(const PddmpDisplay& d, PddmpForm form);
// The selection formula of the UNR report, of whole numbers only.
QString unrFormula(const PddmpSelection& s);

// One PP-50 order of the contributions: a code of the pay with its payee
// data and its sum over the displayed pay and units.
struct ContributionOrder {
  int pridones = 0;
  QString naziv;  // the contribution's name
  Money iznos;    // to whole denars, a half to the even one
  qint64 banka = 0;
  QString ziroSka, uplatSka, prihSifra, budzet;
};
// Every contribution code below 90 of the displayed pay whose revenue code
// sorts, as text, after "700000", in ascending order.
ResultOf<std::vector<ContributionOrder>> contributionOrders(const QSqlDatabase& db, const PddmpDisplay& d);
ResultOf<report::Launch> contributionOrdersPrint(const QSqlDatabase& db, const PddmpDisplay& d,
                                                 const PayerAccount& payer);

// One PP-50 order of the personal tax: a municipality 1 to 194 with tax
// above 0.
struct TaxOrder {
  int opstina = 0;
  Money tax;     // the tax sum, unrounded
  int taxed = 0;  // code 91 rows above 0
  Money net;     // net of the displayed pay rows of employees living there
  QString uplatSka, prihSifra;  // of the first tax row read
};
// The tax rows of the regular employees of the boxes' pay and units by
// municipality.  Refused, naming them, when an employee's tax is for a
// municipality outside 1-194.
ResultOf<std::vector<TaxOrder>> personalTaxOrders(const QSqlDatabase& db, const PddmpDisplay& d);
// The Izlez rows of the orders (the columns of taxOrderColumns()).
std::vector<QStringList> taxOrderRows(const std::vector<TaxOrder>& orders, const PddmpDisplay& d,
                                      const PayerAccount& payer);
const report::GridColumns& taxOrderColumns();
// Computes the orders, writes Izlez and gives the launch.
ResultOf<report::Launch> personalTaxOrdersPrint(const QSqlDatabase& db, const PddmpDisplay& d,
                                                const PayerAccount& payer);

// The PP-30 orders.  "PP-30 plata": one order per employee of every row of
// the pay paid through a bank (none for a row paid in cash:
// bank::paidThroughBank), paying what the bank file pays
// of the kind asked (1 the pay: net + sick pay - the deductions withheld,
// 2 the food, 3 the transport allowance; any other kind the pay), none for
// an amount of 0.
// "PP-30 zadr{ki": the deductions withheld from the pay, one order per
// creditor into the creditor's account, with the lines of every employee
// and document under it; together with the pay orders they pay out the
// whole net pay the journal credits.
struct SalaryOrder {
  qint64 vraboten = 0;
  QString ime, prezime;
  QString smetka;        // plaTekStedna
  qint64 banka = 0;      // plaBanka
  QString bankaIme;      // its name; empty: no bank has the key
  Money iznos;           // whole denars
};
ResultOf<std::vector<SalaryOrder>> salaryOrders(const QSqlDatabase& db, const PayKey& key, int kind);

struct WithholdingLine {
  qint64 kreditor = 0;
  QString kreditorIme, smetka, sifraUplata;  // kreNaziv, kreZiroSka, kreSifUplata
  qint64 banka = 0;                          // kreBanka
  QString bankaIme;
  qint64 vraboten = 0;
  QString ime, prezime, dokument;
  Money iznos;
};
// The month's deduction lines of the employees the pay withheld deductions
// from, by creditor, employee and line.
ResultOf<std::vector<WithholdingLine>> withholdingLines(const QSqlDatabase& db, const PayKey& key);

// The payment code and the purpose of an order of the pay of a kind.
QString salaryPaymentCode(int kind);
QString salaryPurpose(const PayKey& key, int kind);
QString withholdingPurpose(const PayKey& key);

report::Params pp30Naslov(const PddmpDisplay& d, bool plata, int kind, const PayerAccount& payer);
// Computes the orders, writes Izlez (one row per order, or per line of a
// creditor's order) and gives the launch.
ResultOf<report::Launch> pp30Print(const QSqlDatabase& db, const PddmpDisplay& d, bool plata, int kind,
                                   const PayerAccount& payer);

}  // namespace dx::payroll
