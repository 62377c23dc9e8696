#pragma once
// The posting of the listed payments into the journal: one journal per
// description-code prefix and month.
//
// The journal kind is the first five characters of the description filter,
// stored as every kind is, without trailing blanks ("DD"), "ZAKUP" when the
// filter is empty; its number the month of the period's start; every line
// is dated the period's end.  Per business unit of the taxpayers (empty or
// 0 counts as 1), in ascending order, and per group of description codes, a
// group whose net sum is above 0 writes its debit and credits:
//
//   DD     44901 D R(gross)         24011 C R(net)   23501 C R(tax)
//   DP     44261 D R(gross)         27103 C R(net)   26907 C R(tax)
//   AH     44900 D R(net)+R(tax)    27102 C R(net)   27302 C R(tax)
//   ZAKUP* 41400 D R(net)+R(tax)    25300 C R(net)   23503 C R(tax)
//   ZAKM   41402 D R(net)+R(tax)    25300 C R(net)   23503 C R(tax)
//   DIV    95100 D Z(gross+P)       26302 C Z(P)     26905 C R(tax)  24700 C R(net)
//   K15    44131 D R(gross)         24904 C R(net)   26906 C R(tax)
//
// with Z the review's rounding (Money::roundKeepingHalf), R(x) Z(x) then
// whole denars with a half to the even one, and P the tax on the profit
// paid out: gross x 11.111111 / 100 to a whole denar, a half to the even
// one.  Other codes ("PLATA") are not posted.  The tax posted is the tax at
// both rates.  Where those roundings leave debits and credits apart, the
// journal writer's one balancing line takes the difference.
#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "finance/core/journal_writer.h"
#include "othertax/core/review.h"

namespace dx::othertax {

inline constexpr const char* kEmptyFilterKind = "ZAKUP";
inline constexpr int kHighestUnit = 5001;
inline constexpr const char* kMsgPostedTitle = "Izbrosete go nalogot vo Dizivevaz, pa prekonturajte";
inline constexpr const char* kMsgPrintQuestion = "Dali ke go pecatite nalogot ?";
inline constexpr const char* kMsgPrintTitle = "Uspesno iskontirana Isplata";
inline constexpr const char* kMsgNothingPosted = "Nema isplati za kontiranje vo listata (nitu eden nalog ne e zapisan).";
inline constexpr const char* kMsgBoxesChanged =
    "Filterot ili periodot se promeneti po posledniot pregled.\nPrvo pritisnete \"prika`i\", pa kontirajte.";
inline constexpr const char* kMsgNoRightPost = "Nemate dozvola za kontiranje na isplati !!!";

// The journal kind of a description filter: its first five characters,
// without trailing blanks.
QString journalKind(const QString& opisFilter);
// A journal kind as the messages name it: five characters, blanks included
// ("DD   ").
QString shownKind(const QString& kind);
// "Isplatata za <kind> za mesec :<m>/<y> e veke kontirana", the kind shown
// (shownKind).
QString postedMessage(const QString& kind, int month, int year);
// The question before a posting of an empty description filter, which
// goes into the one journal "ZAKUP".
QString emptyFilterQuestion(const QDate& od);

// The group of a description code (trimmed, upper case), in the order of
// the lines; nullopt for a code no group takes.
enum class PostingGroup { DD, DP, AH, Zakup, Zakm, Div, K15 };
std::optional<PostingGroup> postingGroup(const QString& code);

// The roundings of the lines.
Money postingR(Money x);
Money postingZ(Money x);
Money dividendTax(Money gross);

// The sums of one description code and business unit as stored.
struct PostingSum {
  QString zaSto;
  qint64 unit = 0;  // as stored: 0 for empty
  Money neto, personalec;
  Money bruto() const { return neto + personalec; }
};

// The journal of the sums (pure): kind, number and lines with their own
// texts, or the first 40 characters of the account's description where
// `accountTexts` has one.  Refused for a business unit outside 0-5001 of a
// posted group.
ResultOf<finance::Journal> paymentsJournal(const QString& kind, const QDate& od, const QDate& doo,
                                           const std::vector<PostingSum>& sums,
                                           const QHash<QString, QString>& accountTexts);

// The sums of the filter's rows per description and business unit.
ResultOf<std::vector<PostingSum>> postingSums(const QSqlDatabase& db, const ReviewFilter& f);

struct PaymentsPosted {
  QString vid;
  qint64 broj = 0;
  int lines = 0;
};

// Posts the last search in one transaction through the journal writer
// (dozPlata 2, the period lock): refused when the boxes select other rows
// than the last search, and with the message above (title kMsgPostedTitle)
// when the journal of the kind and month exists.  Nothing to post gives
// lines 0 and writes nothing.
ResultOf<PaymentsPosted> postPayments(const QSqlDatabase& db, const RightsRow& rights, const LastSearch& last,
                                      const ReviewFilter& boxes);

}  // namespace dx::othertax
