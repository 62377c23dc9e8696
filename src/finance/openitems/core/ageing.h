#pragma once
// The ageing of open items (frmDospeanost): the selection its boxes make,
// the titles of its four buckets and the launch of its print.
//
//   AgeingBoxes b{"1200", od, doo, 0, false, {"30", "60", "90"}};
//   std::vector<Item> items;
//   holdOpenItems(bazaFirma(), ageingSelection(b), Rules::ageing(b.konto), &items);
//   Ageing a = ageBuckets(items, 30, 60, 90);
//   ...
//   writeHeldItems(bazaNaslov(), items, Rules::ageing(b.konto));  // the print reads datIOS
//   report::showReport(dospevaLaunch(b), this);
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "common/core/db/db.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "finance/openitems/core/open_items.h"

namespace dx::openitems {

// An account of the chart, looked up by its exact key.
struct KontoLookup {
  bool chartEmpty = false;  // the chart holds no account: nothing to check
  bool found = false;
  QString naziv;
  bool partner = false;  // kept per partner
};
ResultOf<KontoLookup> lookUpKonto(const QSqlDatabase& db, const QString& konto);
// The account the window proposes: the first of the chart under 120 (the
// customers in the country) that takes postings per partner; "12000", the
// customers' account of a new company, when the chart holds none or cannot
// be read.
QString proposedAgeingAccount(const QSqlDatabase& db);

inline constexpr const char* kMsgOdberiKonto = "Molam odberete konto !!!";
inline constexpr const char* kMsgPogresenPocetenDatum = "Pogresen poceten datum: ";
inline constexpr const char* kMsgPogresenKraenDatum = "Pogresen kraen datum: ";
inline constexpr const char* kMsgPatnikBroj = "Delovnata edinica mora da bide cel broj !!!";
inline constexpr const char* kTitlePogresnaEdinica = "Pogresna delovna edinica";
inline constexpr const char* kMsgKolonaBroj = "Denovite za kolona %1 moraat da bidat cel broj !!!";
inline constexpr const char* kTitlePogresniDenovi = "Pogresni denovi";
// Items without a due date count in the total debt only.
inline constexpr const char* kMsgBezDospevanje = "bez datum na dospevanje: %1 (samo vo vkupniot dolg)";

inline constexpr qint64 kSitePatnici = 9999;  // the last unit of "all units"

// The boxes of the ageing window, as read for a computation or a print.
struct AgeingBoxes {
  QString konto;
  QDate od, doo;        // the period; its end is the day the days are counted to
  qint64 patnik = 0;    // 0: every unit
  bool dospeani = false;  // "samo dospeanite": by due date, else by document date
  std::array<QString, 3> koloni;  // the day limits as typed
};

// The journal lines the ageing reads.
Selection ageingSelection(const AgeingBoxes& b);
// The last unit of the range: "9999" for every unit, else the unit itself.
QString lastUnit(const AgeingBoxes& b);
// The bucket titles: "do 30", "do 60", "do 90", "nad 90".
QStringList bucketTitles(const std::array<QString, 3>& koloni);
// The limit of a bucket as the computation reads it; nullopt when the text
// is not a whole number.
std::optional<qint64> dayLimit(const QString& text);

// The print "crDospeva" of the ageing in datIOS.  Empty limit boxes print
// as 0.
report::Launch dospevaLaunch(const AgeingBoxes& b);

}  // namespace dx::openitems
