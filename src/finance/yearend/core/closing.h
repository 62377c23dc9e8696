#pragma once
// The closing of the expense class 4 and the revenue class 7 at the end of a
// year: the journal of the period summed per account, partner and business
// unit, reversed line by line, and the year's result carried over 49000 and
// 79000 into 80000 and, after a profit, into the tax on 81000, the profit
// after tax on 82000 and the retained profit on 95100; after a loss into
// 89000 and 89100.  The tax is a percentage of the profit (whole denars, a
// half to the even neighbour) or of the revenue (four decimals); the
// representation and own-vehicle base (44210, half of 44020 and 44030) adds
// its own tax lines on 81000 and 26300.  The journal balances.
//
//   ClosingRequest c{.od = QDate(2013, 1, 1), .doo = QDate(2013, 12, 31), .datum = QDate(2013, 12, 31)};
//   c.rate = 10;
//   ResultOf<finance::Posted> r = postClosing(bazaFirma(), firma().DozvoliKorisnik, c);
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <map>
#include <vector>

#include "common/core/closing_text.h"
#include "common/core/money.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "finance/core/journal_writer.h"

namespace dx::yearend {

inline constexpr const char* kClosingWindow = "frmPSzavrs";
inline constexpr const char* kClosingCaption = "Zavrsni knizenja";
inline constexpr const char* kClosingKind = "ZAV  ";
inline constexpr std::uint8_t kClosingCaller = 77;
inline constexpr const char* kMsgClosingExists = "Takov Vid i Broj na nalog e VEKE VNESEN !!!";
inline constexpr const char* kMsgClosingDone = "Uspesno zatvoreni klasa 4 i klasa 7";
// The closing writes its journal whole or not at all: its message says it
// closed the classes, or that it wrote nothing and why.
inline const ClosingTexts kClosingTexts{BulkRun::YearEndClosing, kMsgClosingDone, "Zatvoreni stavki: %1 od %2",
                                        "Nitu edna stavka ne e zatvorena.",
                                        "Nitu edna stavka ne e zatvorena: nalogot ne e zapi{an.", "Ne se zatvoreni:"};
inline constexpr const char* kMsgNothingToClose = "Vo periodot od %1 do %2 nema stavki od klasa 4 i klasa 7.";
inline constexpr const char* kMsgRateNotNumber = "Procentot za danok mora da bide broj: ";
inline constexpr const char* kMsgJournalNumber = "Brojot na nalogot mora da bide cel broj od 1 nagore: ";
inline constexpr const char* kMsgJournalDate = "Pogresen datum na nalogot: ";

// The sums of one account, partner and business unit in the period.
struct ClosingRow {
  QString konto;
  qint64 partner = 1;
  qint64 patnik = 0;
  Money dolzi, pobaruva;
};

enum class TaxBase { Profit, Revenue };  // "% od dobivka", "% od vk.prihod"

struct ClosingTotals {
  Money s4;  // class 4: debit less credit
  Money s7;  // class 7: credit less debit
  Money v;   // class 7: credit alone
  Money b;   // the representation and own-vehicle base
  Money r;   // the result, s7 - s4
  Money t;   // the profit tax
  Money t2;  // the tax on the base
};

ClosingTotals closingTotals(const std::vector<ClosingRow>& rows, TaxBase base, double rate);

struct ClosingRequest {
  QDate od, doo;  // the period summed, both days included
  QString vid = QString::fromLatin1(kClosingKind);
  qint64 broj = 1;
  QDate datum;  // the date of every line
  TaxBase base = TaxBase::Profit;
  double rate = 10;
};

// The closing journal's lines, numbered as the closing numbers them (line 1
// for 49000, the account lines from 2, the transfer and result lines after
// k = the last account line's number + 1 ... ), every one dated `datum`.
// `names`: the account names (kplNaziv) by account.
std::vector<finance::JournalLine> closingLines(const std::vector<ClosingRow>& rows,
                                               const std::map<QString, QString>& names, const ClosingRequest& c);

// The class 4 and 7 lines of the period summed per account, partner and
// unit, by account and partner.
ResultOf<std::vector<ClosingRow>> readClosingRows(const QSqlDatabase& db, const QDate& od, const QDate& doo);

// The rate box as the period end sets it: "10" on the profit, "12" while the
// period ends in 2007; "1.5" on the revenue.
QString presetRate(TaxBase base, const QDate& periodEnd);

// The closing in one transaction, through the journal writer (dozZavrsna 2,
// the journal date's month not locked): refused when the journal kind is
// not in the list of kinds, and when a journal of that kind and number has
// lines already (kMsgClosingExists).  Empty of lines, it writes nothing and
// succeeds.  The journal and its lines are written under storedKind(c.vid),
// the accounts without trailing blanks.
ResultOf<finance::Posted> postClosing(const QSqlDatabase& db, const RightsRow& rights, const ClosingRequest& c);
// The message after a closing that posted `p`.
QString closingMessage(const finance::Posted& p, const ClosingRequest& c);

}  // namespace dx::yearend

namespace dx::yearend {

// A journal kind as the year-end windows store it (the closing's "ZAV  " of
// its box, the carry-overs' " PS  " of an emptied box), as every kind is
// stored (nalog::storedKind): without its trailing blanks, its leading ones
// kept (" PS" is not "PS").
QString storedKind(const QString& vid);

// The print of a journal of the year-end windows: every line of the kind (as
// stored: storedKind) and number, by line.
report::Launch journalLaunch(const QString& vid, qint64 broj, const QDate& datum);

}  // namespace dx::yearend
