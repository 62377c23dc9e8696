#pragma once
// The company's own registration and bank data (dFirma, one row): its
// boxes as the window holds them, the blank rules of a save, the save of
// the row shown (a table with more rows, from a copy of another company's
// data, keeps them: the shown one is written), and its delete.  Every
// payment list, bank file, return and payment order reads this row.
//
//   ResultOf<std::vector<CompanyBoxes>> rows = readCompanyData(db);   // name order
//   CompanyBoxes b = rows.value.empty() ? newCompanyBoxes() : rows.value.front();
//   ResultOf<bool> saved = saveCompanyData(db, rights, b, shownName);  // false: no name, nothing written
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "common/core/answer_table.h"
#include "common/core/report/company_source.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::payroll {

inline constexpr const char* kAskDeleteCompany = "Dali sakate da gi izbrisete podatocite";
inline constexpr const char* kMsgNoRightCompany = "Nemate dozvola za promena na osnovnite podatoci za firmata";
inline constexpr const char* kMsgNoRightCompanyAdd = "Nemate dozvola za vnesuvanje na osnovnite podatoci za firmata";
inline constexpr const char* kMsgLastCompanyRow = "Toa e posledniot zapis vo Sifrarnikot";

// The window, its bank list and the monthly return window it answers.
inline constexpr const char* kCompanyWindow = "frmOsnPodFirma";
inline constexpr const char* kCompanyTitle = "Osnovni Podatoci za Firmata";
inline constexpr const char* kBankList = "frmBanka1";
inline constexpr const char* kBankEntry = "frmBanka";
inline constexpr const char* kMonthlyReturnWindow = "frmPlataPDDMP";
inline constexpr const char* kCompanyTemplate = "j:\\Plata\\crFirma.rpt";
// PovikuvacOpsto: a bank slot asks the bank list (11, 12, 13); the monthly
// return window asks this window for a slot (101).
inline constexpr std::uint8_t kCallerBankSlot1 = 11;
inline constexpr std::uint8_t kCallerMonthlyReturn = 101;

struct CompanyBank {
  QString kod;     // the bank code box (banKluc; "0" none)
  QString smetka;  // the giro account box
  bool operator==(const CompanyBank&) const = default;
};

// The boxes in the table's column order, then the address and contact
// boxes the returns and the pension fund's file name on their own.
struct CompanyBoxes {
  QString kluc;       // firKluc: the company name
  QString adresa;     // firAdresa: the street
  QString telefon;    // firTelefon
  QString potpisnik;  // firPotpisnik: the fax number
  QString svojstvo;   // firSvojstvo: the municipality
  QString edb;        // firEDB: the tax number
  QString regBroj;    // firRegBroj
  QString statistika; // firStatistika
  QString granka;     // firGranka: the activity
  std::array<CompanyBank, 3> banke;
  QString broj;               // firBroj: the house number of the address
  QString mesto;              // firMesto: the place
  QString grad;               // firGrad: the town
  QString ptt;                // firPtt: the postal code
  QString email;              // firEmail
  QString lice;               // firLice: the contact person
  QString liceTelefon;        // firLiceTelefon: the contact person's telephone
  QString potpisnikIme;       // firPotpisnikIme: who signs the returns
  QString potpisnikSvojstvo;  // firPotpisnikSvojstvo: the signatory's capacity
  bool operator==(const CompanyBoxes&) const = default;
};

// The company as every paper and file of the payroll names it, the payer
// of its returns, orders and files: the dFirma row (the first in name
// order), never the company's own partner row.  No row: every text empty.
struct CompanyContact {
  bool hasFirma = false;
  QString naziv, edb, statistika, regBroj;
  QString telefon, faks;
  QString ulica, broj, mesto, grad, ptt;
  QString email, lice, liceTelefon;
  QString potpisnik, svojstvo;  // the signatory and the signatory's capacity
  // The three bank slots: the bank's key (0 none) and the giro account.
  std::array<qint64, 3> banke{};
  std::array<QString, 3> smetki;
  // The name of the first slot's bank; none when no bank has its key.
  std::optional<QString> prvaBanka;
  // The street and the house number as one address line.
  QString streetAndNumber() const;
  // The postal code and the place (the town where no place is given).
  QString postAndPlace() const;
};
ResultOf<CompanyContact> readCompanyContact(const QSqlDatabase& db);

// The company as the payroll's prints name it ({company.*} of every
// template of J:\Plata and J:\DrugiIsplati): name, address, place, tax
// number, the first account and its bank's name, telephone and fax.
ResultOf<report::CompanyFields> payrollCompanyFields(const QSqlDatabase& db);

// The boxes of a window opened over an empty table: "Upravitel" in the
// municipality, "1" in the three codes and accounts.
CompanyBoxes newCompanyBoxes();

// The blank rules of a save: an empty address, telephone, tax number, fax,
// municipality, registration or statistical number or activity becomes
// one blank; a bank code empty or one blank becomes "0" and its account one
// blank.
void applyCompanyBlanks(CompanyBoxes& b);

// The rows in name order, as the window shows them (a column without value
// keeps the new window's text).
ResultOf<std::vector<CompanyBoxes>> readCompanyData(const QSqlDatabase& db);

// Writes the boxes (after the blank rules) into the row shown, named
// `shown` as stored (nullopt: the table is empty, or the window stands past
// its rows: then the first row in name order, or a new one when there is
// none).  An empty name writes nothing (false).  Refused without the
// payroll's add level (dozPlata 2) for a new row, its change level (3) for a
// stored one, and for a bank code that is no whole number.
ResultOf<bool> saveCompanyData(const QSqlDatabase& db, const RightsRow& rights, CompanyBoxes b,
                               const std::optional<QString>& shown);

// Deletes the row whose name is `name` (dozPlata 4); false when no row has it.
ResultOf<bool> deleteCompanyData(const QSqlDatabase& db, const RightsRow& rights, const QString& name);

// The banks as the window looks their names up: key -> name, read once.
ResultOf<std::vector<std::pair<qint64, QString>>> readBankNames(const QSqlDatabase& db);
// The name of bank `code` (a box's text) in `banks`; nullopt when no bank
// has it or the text is no whole number.
std::optional<QString> bankNameOf(const std::vector<std::pair<qint64, QString>>& banks, const QString& code);

// The answer to the monthly return window for bank slot `slot` (1 to 3):
// the slot's number into its txtBanka and the code box's text (the picked
// row's banKluc) into its txtBankaSifra, the focus to "PP-50" (slots 1 and
// 3) or "izlezi" (slot 2).  The code stays at 101.  Only the monthly
// return window that asked gets it.
AnswerTable companySlotAnswer(int slot);

// The print of the company data: the three bank names as the labels show
// them (an empty one as one blank) on Tekst1 to Tekst3.
report::Launch companyPrint(const std::array<QString, 3>& bankNames);

}  // namespace dx::payroll
