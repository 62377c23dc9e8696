#pragma once
// Salary transfer files for the banks: what one bank's payment system takes
// in for a calculated pay.  Five bank keys have a layout of their own
// (3 NLB, 4 SB, 1 AB, 5 KB, 10 IK); every other key writes nothing.
//
//   ResultOf<BankInput> in = readBankInput(db, key, payRows);   // employees, company
//   in.value.answers = {...};  in.value.settings = readBankSettings();
//   ResultOf<BankFile> f = writeBankFile(4, in.value);          // pure: bytes, name, form 32
//   saveBankFile(db, rights, f.value);                          // into the C:\PLATI\ folder
//
// The writers are pure: every byte comes from the input.  Amounts are rounded
// to whole denars, a half to the even denar, and written with "00" cents;
// texts are written as stored (7-bit; any other character becomes "?");
// every line ends with CR LF.
#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "payroll/core/pay.h"

namespace dx::payroll::bank {

inline constexpr const char* kBankFolder = "C:\\PLATI\\";

inline constexpr int kBankAlfa = 1, kBankTutunska = 3, kBankStopanska = 4, kBankKomercijalna = 5, kBankIk = 10;

// One pay row as the bank file reads it.
struct PayRow {
  qint64 vraboten = 0;  // plaVraboten
  QString tekStedna;    // plaTekStedna, as stored
  Money neto, boleduvanje, zadrski, hrana, prevoz;
  int nacin = 0;        // plaNacinIsplata, the method of payment (3 cash)
};

// The employee's fields the files name (dKadrova).
struct EmployeeFields {
  QString ime, prezime, maticBroj;
};

// A pay row with its employee; no employee when dKadrova has no such key.
struct BankLine {
  PayRow pay;
  std::optional<EmployeeFields> employee;
};

// The company (the first dFirma row in the order of firKluc), as stored.
struct CompanyFields {
  QString ime;         // firKluc, the company name
  QString smetka;      // firZiroSmetka3, the paying account
  QString statistika;  // firStatistika
};

// The answers of the run's dialog boxes.
struct Answers {
  int kind = 1;              // layouts 3, 5, 10: 1 pay, 2 food, 3 transport
  QDate bookingDate;         // layout 4
  QString companyCodeKB;     // layout 5, as typed
  QDate workDate;            // the session's work date
};

// The settings of the files.
struct BankSettings {
  QChar decimalSign = QLatin1Char('.');    // layouts 1 and 10
  QChar dateSeparator = QLatin1Char('/');  // layout 4's proposed booking date
  QString smetkaZaglavjeKB;                // layout 5: the header account (21 digits)
  QString prefiksStavkaKB;                 // layout 5: the detail prefix (7 digits)
  QString sifraFirmaKB;                    // layout 5: the proposed company code (5 digits)
};

struct BankInput {
  CompanyFields company;
  int mesec = 0, godina = 0;  // validated numbers
  std::vector<BankLine> lines;
  Answers answers;
  BankSettings settings;
};

// What form 32 prints of a file.
struct Form32 {
  QString company;      // trimmed company name
  QString account;      // company account, 15 characters
  Money total;          // of every amount in the file
  int count101 = 0, count151 = 0, count161 = 0, countAll = 0;
  QDate date;           // layout 4 the booking date, 1 and 10 the work date
};

struct BankFile {
  int bankKey = 0;
  QString fileName;  // the plain name inside the bank folder
  QByteArray bytes;
  Form32 form32;
  QString form32Template;  // empty: the layout prints no form 32
  QString form32Question;  // the question before it
  QString form32Title;
};

// What one pay row pays of a kind (1 pay, 2 food, 3 transport; any other
// kind the pay): net + sick pay - deductions, the food or the transport
// allowance, rounded to whole denars, a half to the even denar.  The
// bank files and the payment orders pay the same.
Money paymentAmount(const PayRow& r, int kind);

// Whether the row is paid through a bank: every method of payment but cash.
// A row paid in cash gets no payment order and is no line of a bank file,
// whichever methods of payment the window's selection takes.
bool paidThroughBank(const PayRow& r);
// Whether any of the rows is paid through a bank: a selection of none (every
// row paid in cash, or no row) writes no bank file, and the month's file
// already written stays as it is (kMsgNoBankPayment).
bool hasBankPayment(const std::vector<PayRow>& rows);

// Whether the bank key has a layout.
bool hasLayout(int bankKey);
// Whether the layout asks for the kind of payment (3, 5, 10).
bool asksKind(int bankKey);

// Texts of the run.
inline constexpr const char* kPromptKind = "Molam odberete:   1-Plata     2-Hrana     3-Prevoz";
inline constexpr const char* kTitleKind = "Vid Isplata";
inline constexpr const char* kMsgWrongKind = "Pogresen vid na Isplata";
inline constexpr const char* kPromptBookingDate = "Molam vnesete DATUM na KNI@EWE (vo format: dd-mm-gggg) : ";
inline constexpr const char* kPromptCompanyKB =
    "Molam Vnesete sifra na Firmata od Komercijalna Banka ( zadolzitelno so 5 mesta ):";
inline constexpr const char* kTitleCompanyKB = "Sifra na Komercijalna Banka";
inline constexpr const char* kAskForm32SB = "Dali ke pecatite Obrazec 32 SB";
inline constexpr const char* kAskForm32IK = "Dali ke pecatite Obrazec 32 IK-Banka";
inline constexpr const char* kTitleForm32IK = "Uspesno zapisan fajl na C:\\plati\\ImeFirma-mesec-godina.txt";
inline constexpr const char* kTitleBankFile = "Fajl za banka";
// %1 the file written, its folder included (the title of IK-Banka's
// question says the same of its file).
inline constexpr const char* kMsgBankFileWritten = "Uspesno zapisan fajl na %1";
inline constexpr const char* kMsgNoRightBankFile = "Nemate dozvola za zapisuvanje na fajl za banka";
inline constexpr const char* kMsgNoBankPayment =
    "Vo izborot nema isplata preku banka: fajlot za banka ne e zapisan (postoeckiot fajl ostanuva kako sto e).";

// The proposed booking date: "dd/mm/yyyy" with the settings' separator.
QString proposedBookingDate(const QDate& today, const BankSettings& s);
// The typed booking date; invalid when it is none.
QDate readBookingDate(const QString& typed);
// The company code as the file writes it: 5 characters, space-filled, cut.
QString companyCodeField(const QString& typed);

// The layout of `bankKey` over the input.  Refused (with the message) for a
// key without a layout, a wrong kind, a file beyond the layout's capacity, an
// amount its field cannot hold, and in layout 5 a negative amount.
ResultOf<BankFile> writeBankFile(int bankKey, const BankInput& in);
ResultOf<BankFile> writeNlb(const BankInput& in);
ResultOf<BankFile> writeSb(const BankInput& in);
ResultOf<BankFile> writeAb(const BankInput& in);
ResultOf<BankFile> writeKb(const BankInput& in);
ResultOf<BankFile> writeIk(const BankInput& in);

// The capacities: records of one file, record numbers of layout 1.
inline constexpr int kMaxRecords = 32767;
inline constexpr int kMaxRecordsAb = 9999;

// Reads the employees of the pay rows (one query over the pay's employees)
// and the company row, in the order of `rows`; the lines are the rows paid
// through a bank (paidThroughBank), the only rows every layout writes and
// counts.  Month and year from `key`.
ResultOf<BankInput> readBankInput(const QSqlDatabase& db, const PayKey& key, const std::vector<PayRow>& rows);

// The settings from the installation settings (layout 5's three, the decimal
// sign, the date separator); what is not set: "." and "/", empty texts.
BankSettings readBankSettings();
void saveBankSettings(const BankSettings& s);
// The keys in the installation settings.
inline constexpr const char* kSettingSmetkaZaglavjeKB = "plata/SmetkaZaglavjeKB";
inline constexpr const char* kSettingPrefiksStavkaKB = "plata/PrefiksStavkaKB";
inline constexpr const char* kSettingSifraFirmaKB = "plata/SifraFirmaKB";
inline constexpr const char* kSettingDecimalSign = "plata/DecimalenZnakBanka";
inline constexpr const char* kSettingDateSeparator = "plata/DatumRazdelnikBanka";

// The launch of the file's form 32: its template, the parameter database
// alone, and the Naslov row of the form's figures.
report::Launch form32Launch(const BankFile& f);
// That Naslov row: Tekst1 company, Tekst2 account, Iznos1 total, Broj1..4
// the counts of 101, 151, 161 and all records, Datum1 the file's date.
report::Params form32Naslov(const Form32& f);

// Writes the file whole into the folder C:\PLATI\ maps to (created when
// missing); needs the payroll right at level 2.  The path written.
ResultOf<QString> saveBankFile(const RightsRow& rights, const BankFile& f);

}  // namespace dx::payroll::bank
