#pragma once
// The cheques received (dCekovi): one list per day, each cheque a line of
// its day numbered from 1, with its bank (a code of dBanka), serial number,
// the issuer's current account, issue date and amount.
//
// A new cheque takes the next line of its day: one above the highest line
// the window handed out since the day was shown and above every line stored
// for the day, taken inside the saving transaction, so that two stations
// never store one line twice and a failed save hands out nothing.  A change
// stores the cheque under the next line as well (it moves to the top of the
// day's list), in one statement, so that no second row is ever left.
//
// Lists, totals, the range delete and the prints take the cheques whose bank
// is in dBanka; the range delete removes exactly the cheques a listing of
// the range shows, and is refused when the range holds other cheques than
// the ones listed by then.  A range's count and total come from the sums
// the database keeps per day and bank (dCekoviZbir, tables.cpp).
//
// Rights: either of the two rights that open the window (dozVirmani,
// dozBlagajna), its higher level: 2 to add, 3 to change, 4 to delete.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "common/core/db/paged_read.h"
#include "common/core/money.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::payments {

// The open ends of a bank range; stored banks lie strictly between them.
inline constexpr qint64 kBankRangeLow = 0;
inline constexpr qint64 kBankRangeHigh = 99999;

inline constexpr const char* kChequeRefusedAdd = "Nemate dozvola za vnes na cekovi !!!";
inline constexpr const char* kChequeRefusedChange = "Nemate dozvola za promena na cekovi !!!";
inline constexpr const char* kChequeRefusedDelete = "Nemate dozvola za brisenje na cekovi !!!";
inline constexpr const char* kChequeBadBank = "Molam vnesete sifra na banka od 1 do 99998 !!!";
inline constexpr const char* kChequeNoBank = "Nema banka so takva sifra !!!";
inline constexpr const char* kChequeNoBankTo = "Ne postoi banka so takva sifra !!!";
inline constexpr const char* kChequeNoAmount = "Molam vnesete IZNOS";
inline constexpr const char* kChequeBadAmount = "Pogresen iznos !!!";
inline constexpr const char* kChequeBadDay = "Molam vnesete datum";
inline constexpr const char* kChequeBadDayTitle = "POGRESEN  DATUM !!!";
// The status line's text when the day shown was read again because
// another station changed its cheques.
inline constexpr const char* kChequesChangedElsewhere =
    "Cekovite na denot se promeneti od drug korisnik. Procitani se povtorno.";
inline constexpr const char* kChequeGone = "Prikazaniot cek e megjuvremeno izbrisan. Prikazete go denot povtorno !!!";
inline constexpr const char* kChequeRangeChanged =
    "Prikazanite cekovi se megjuvremeno promeneti. Prikazete gi povtorno !!!";
inline constexpr const char* kChequeDeleteQuestion = "Dali sakate da go izbrisete prikazaniot cek ? (stavka= ";
inline constexpr const char* kChequeDeleted = "Uspesno izbrisan cek";
inline constexpr const char* kChequeRangeQuestion = "Dali sakate da gi izbrisete SITE prikazani CEKOVI ?";
inline constexpr const char* kChequesDeleted = "Uspesno izbrisani cekovi";
inline constexpr const char* kChequePayInText = "~ekovi od gra|ani";
inline constexpr int kChequePayInCode = 801;

// The installation's settings of the pay-in order: the bank whose cheques
// are paid into the account, and the account (as Naslov.Iznos3 carries it).
inline constexpr const char* kSettingReceivingBank = "payments/chequeReceivingBank";
inline constexpr const char* kSettingReceivingAccount = "payments/chequeReceivingAccount";
inline constexpr qint64 kDefaultReceivingBank = 5;
inline constexpr qint64 kDefaultReceivingAccount = 100102903;
qint64 chequeReceivingBank();
qint64 chequeReceivingAccount();

enum class ChequeRefusal { None = 0, Rights, Day, Bank, Amount, Gone, RangeChanged };

// A cheque as the boxes hold it.
struct ChequeInput {
  QString banka, serBroj, tekovna, izdaden, iznos;
};

struct Cheque {
  QDate datum;
  qint64 stavka = 0;
  qint64 banka = 0;
  QString serBroj, tekovna, izdaden;
  Money iznos;
  QString imeBanka;  // dBanka.banIme
};

// The access level of the cheques for a user: the higher of the two rights.
int chequeLevel(const RightsRow& rights);

// The cheques of a day whose bank is known, the highest line first.
ResultOf<std::vector<Cheque>> readChequeDay(const QSqlDatabase& db, const QDate& day);
// The highest line stored for a day (whatever its bank); 0 for none.
ResultOf<qint64> highestChequeLine(const QSqlDatabase& db, const QDate& day);
Money totalOf(const std::vector<Cheque>& cheques);

// Stores the cheque of the boxes on `day`: a new one when `changing` is
// nullopt, else the stored cheque of that line, which takes the new line.
// The line is one above `counter` and above every line stored for the day.
// Refused: without the right, for a day that is no date, a bank outside
// 1..99998 or not in dBanka (focus txtBanka), an amount that is no amount or
// 0 (focus txtIznos), a changed cheque deleted meanwhile.  Gives the line.
ResultOf<qint64> saveCheque(const QSqlDatabase& db, const RightsRow& rights, const QDate& day, qint64 counter,
                            std::optional<qint64> changing, const ChequeInput& in);
// Deletes the cheque of the line of the day.
Result deleteCheque(const QSqlDatabase& db, const RightsRow& rights, const QDate& day, qint64 line);

// A period and a bank range, every limit included; 0 and 99999 are the open
// ends of the banks.
struct ChequeRange {
  QDate from, to;
  qint64 bankFrom = kBankRangeLow, bankTo = kBankRangeHigh;
  bool oneBankOneDay() const { return from == to && bankFrom == bankTo; }
};
// The number and the total of the cheques of the range whose bank is known.
struct ChequeSummary {
  int count = 0;
  Money total;
};
ResultOf<ChequeSummary> summarizeChequeRange(const QSqlDatabase& db, const ChequeRange& range);

// A list of cheques as a grid shows it: a day's cheques whole, the highest
// line first; a range's cheques by date and line, a page at a time, with
// the count and total of the whole range.
class ChequeRows : public PagedRead<Cheque, ChequeRange, 500> {
 public:
  // A read that fails leaves the list as it was.
  Result openDay(const QSqlDatabase& db, const QDate& day);
  Result openRange(const QSqlDatabase& db, const ChequeRange& range);
  void clear();

  // The next page; false at the end or on failure (*error).
  bool fetchMore(Result* error = nullptr) override;
  int count() const { return summary_.count; }
  Money total() const { return summary_.total; }

 private:
  // A range opens with its count and total: openRange.
  using PagedRead::open;

  ChequeSummary summary_;
};

// Deletes the cheques of the range whose bank is known, in one transaction,
// provided they are still the cheques the listing counted (`listed`).
// Gives the number deleted.
ResultOf<int> deleteChequeRange(const QSqlDatabase& db, const RightsRow& rights, const ChequeRange& range,
                                const ChequeSummary& listed);

// The company itself (partner 1), as the prints name it.
struct OwnCompanyRow {
  bool found = false;
  QString ime, ziro, danBroj;
};
ResultOf<OwnCompanyRow> readOwnCompanyRow(const QSqlDatabase& db);

// The parameter rows of the prints: the review and the bank-by-bank cheque list, and
// the pay-in order of one bank's cheques.
report::Params chequeListParams(const ChequeRange& range, const OwnCompanyRow& own);
report::Params chequePayInParams(qint64 bank, const QString& bankName, Money total, const OwnCompanyRow& own);

inline constexpr const char* kTemplateChequeReview = "j:\\Virmani\\crCekoviPregled.rpt";
inline constexpr const char* kTemplateChequeSpec = "j:\\Virmani\\crCekSpec.rpt";
inline constexpr const char* kTemplateChequePayIn = "j:\\Virmani\\crVirmanPP30cek.rpt";
inline constexpr const char* kChequeRangeFormula =
    "{dCekovi.cekDatum} >= {Naslov.Datum1} and {dCekovi.cekDatum} <= {Naslov.Datum2} and "
    "{dCekovi.cekBanka} >= {Naslov.Broj1} and {dCekovi.cekBanka} <= {Naslov.Broj2}";

// The launches of the three prints.  The pay-in order reads partner 1, the
// bank and the total of the range afresh.
ResultOf<report::Launch> chequeReviewLaunch(const QSqlDatabase& db, const ChequeRange& range);
ResultOf<report::Launch> chequeSpecLaunch(const QSqlDatabase& db, const ChequeRange& range);
ResultOf<report::Launch> chequePayInLaunch(const QSqlDatabase& db, const ChequeRange& range);

}  // namespace dx::payments
