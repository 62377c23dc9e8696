#pragma once
// The posting of a price levelling from its window: the stored lines of the
// shown document summed per VAT tariff (1 to 10) into one journal entry of
// the journal kind of document kind 81, numbered by the document number's
// leading digits (the shop is not part of it, shop_document.h):
//
//   66300 debit    per tariff: quantity x (new - old)    "Proda`na vrednost"
//   66401 credit   tariff 1's VAT, 66402 each other's   "Obvrska ddv"
//   66900 credit   the rest: value change less VAT        "Razlika vo cena"
//
// A line for each non-zero sum (tested before rounding), each amount rounded
// to whole denars by itself (Money::zaokruzi) and no balancing line: the
// entry may differ by the rounding of its lines.  A reduction keeps its
// side with a minus sign.
//
//   ResultOf<finance::Journal> j = levellingJournal(head, lines);   // pure
//   ResultOf<finance::Posted> p = postLevelling(db, rights, head);  // read, build, write
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "finance/core/journal_writer.h"

namespace dx::retail {

inline constexpr const char* kMsgLevellingPosted = "Uspesno proknizena nivelacija vo Dizivevazto";
inline constexpr const char* kTitleLevellingPosted = "Avtomatsko kontiranje";
inline constexpr const char* kMsgLevellingNoLines =
    "Nivelacijata nema zapisani stavki: nalogot ne e zapisan.";
// Followed by the line number and the tariff.
inline constexpr const char* kMsgLevellingTariff =
    "Stavka %1: tarifata %2 ne e od 1 do 10. Nalogot ne e zapisan.";

// The head boxes of the levelling window the posting reads.
struct LevellingPostHead {
  int magacin = 10;
  QString brojDok;
  QString vidNalog;  // the journal kind of kind 81
  QDate datum;       // the date shown in the window
};

// The columns of a stored line the posting reads.
struct LevellingPostLine {
  int stavka = 0;
  qint64 tarifa = 0;
  double kolicina = 0;
  Money stara, nova, danok;
};

ResultOf<std::vector<LevellingPostLine>> readLevellingLines(const QSqlDatabase& db, int magacin,
                                                            const QString& brojDok);

// The journal of the document.  Refused, naming the line, when a tariff
// lies outside 1 to 10.
ResultOf<finance::Journal> levellingJournal(const LevellingPostHead& head,
                                            const std::vector<LevellingPostLine>& lines);

// Posts the shown document in one transaction: refused when kind 81 has no
// journal kind, when its journal exists, without dozNivelacii 2, for a
// document without stored lines, a tariff outside 1 to 10, amounts that all
// come to 0, and by the writer's locked months.
ResultOf<finance::Posted> postLevelling(const QSqlDatabase& db, const RightsRow& rights,
                                        const LevellingPostHead& head);

// The window's " avtomatsko kontirawe": posts and tells the outcome.  True
// when the journal was written.
bool kontirajNivelacija(const QSqlDatabase& db, const RightsRow& rights, const LevellingPostHead& head);

}  // namespace dx::retail
