#pragma once
// The daily takings of a shop: each line of a fiscal daily report is one
// dMater row of kind 95 (cash) or 96 (cards) of the pseudo-article "2000",
// quantity 1, carrying the report's number, date, tariff, gross amount and
// the VAT the report shows.  Kinds of 80 and above move no stock.
//
//   ResultOf<TakingsEntry> e = readTakings(boxes);          // typed texts
//   ResultOf<int> line = saveTakings(db, rights, e.value);  // the line written
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "common/core/doc/document.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "materials/core/doc_rights.h"
#include "materials/core/receipt.h"
#include "materials/core/review.h"

namespace dx::retail {

inline constexpr int kTakingsCash = 95;
inline constexpr int kTakingsCards = 96;
inline constexpr const char* kTakingsArticle = "2000";
bool isTakingsKind(qint64 vid);

inline constexpr const char* kMsgTakingsKinds =
    "So ovoj program se vnesuvaat slednite dokumenti: \r\n   95 - Dneven Fiskalen Izvestaj - GOTOCINA\r\n"
    " 96 - Dneven Fiskalen Izvestaj - KARTICI";
inline constexpr const char* kTitleTakingsKinds = "Pogresen VID na dokument";

// The level the entry needs.
inline constexpr materials::DocRights kTakingsRights{
    "dozProdazba", "Nemate dozvola za vnesuvanje na Dneven Pazar", "Nemate dozvola za promena na Dneven Pazar",
    "Nemate dozvola za brisenje na Dneven Pazar"};

// One saved report line.
struct TakingsEntry {
  int magacin = 10;
  int vid = kTakingsCash;
  QString broj;     // the report's number as typed; stored trimmed and upper-cased
  int stavka = 1;   // the proposed line number
  QDate datum;
  qint64 tarifa = 1;
  double procent = 0;  // the tariff's rate
  Money iznos;         // gross takings, VAT included
  Money ddv;           // the VAT the report shows
};

// The report number as it is stored.
QString reportNumber(const QString& typed);

// The dMater row of an entry: every column as the takings write it.
materials::MaterLine takingsRow(const TakingsEntry& e);

// The VAT the window shows beside the amount (not stored): 15.254 % of the
// amount for tariff 1, 4.7619 % for tariff 2, nothing for other tariffs.
Money shownVat(qint64 tarifa, Money iznos);

// The typed boxes of one report.
struct TakingsTexts {
  QString magacin, vid, stavka, datum, tarifa, procent, broj, iznos, ddv;
};
inline constexpr const char* kMsgBadAmount = "Pogresen iznos: %1";
inline constexpr const char* kMsgBadVat = "Pogresen DDV: %1";
inline constexpr const char* kMsgBadTariff = "Pogresna tarifa: %1";
inline constexpr const char* kMsgBadDate = "Pogresen datum: %1";
inline constexpr const char* kMsgBadStore = "Pogresna sifra na magacin: %1";
inline constexpr const char* kMsgBadLine = "Pogresen reden broj: %1";
// The boxes as an entry; a box that holds no number (a lone "-", two
// points), no date or no whole number is refused naming it, its box to
// get the focus.
ResultOf<TakingsEntry> readTakings(const TakingsTexts& t);

inline constexpr const char* kMsgNoReportNumber = "Molam vnesete broj na Fiskalen Dneven Izvestaj";
// Writes the entry's row in one transaction and hands back its line number:
// the proposed one, or the store and kind's highest plus one when another
// row holds it under this number.  Refused without the entry level of
// dozProdazba, for a kind other than 95 and 96, an empty report number, a
// zero amount, a date outside the books' years or in a locked month, and
// for a shop that is no business object (codelists::kStores).
ResultOf<int> saveTakings(const QSqlDatabase& db, const RightsRow& rights, const TakingsEntry& e);

// The earlier reports of a store and kind as the window takes them up: the
// latest-dated one's date, line number and report number, and the sums of
// amounts and VAT over all of them.
struct EarlierReports {
  bool any = false;
  QDate datum;
  int stavka = 0;
  QString broj;
  Money iznos, ddv;
};
ResultOf<EarlierReports> earlierReports(const QSqlDatabase& db, int magacin, int vid);

// The reports of a store and kind as the window shows them, a model kept as
// stored (common/core/doc/change_watch.h): every report number's lines,
// their totals "iznos" (matProdazna) and "ddv" (matDanok).
doc::DocumentDef takingsDocumentDef();
QVariantMap takingsKey(int magacin, int vid);

// The list of the window: matStavka, matOrgDatum, matTarifa, matProcent,
// matOrgDokum, matProdazna, matDanok of a store and kind; newest date first,
// or highest line first.  `onlyNumber`: just the rows of that number.
enum class TakingsOrder { NewestFirst, HighestLineFirst };
materials::SqlQuery takingsListQuery(int magacin, int vid, TakingsOrder order, const QString* onlyNumber = nullptr);

}  // namespace dx::retail
