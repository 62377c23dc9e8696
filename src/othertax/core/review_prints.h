#pragma once
// The prints of the review of payments: the review list, the annual return
// list and the certificates (J:\DrugiIsplati\), and the payment orders of
// the picked payment (PP-30, PP-50), of its description (summary PP-30, one
// order per payment) and of the whole list (summary PP-50, one order).
//
// The reports take the boxes as they stand at the press; their parameter
// row (PolniNaslov2) carries the period, the kind, the taxpayer and the
// description, and their selections name those parameters, never the
// typed text.  The orders take the picked payment and the last search.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/report/launch.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"
#include "othertax/core/review.h"

namespace dx::othertax {

inline constexpr const char* kReviewTemplate = "j:\\DrugiIsplati\\crIsplataPregled.rpt";
inline constexpr const char* kGiTemplate = "j:\\DrugiIsplati\\crIsplataPDDGI.rpt";
inline constexpr const char* kCertificateTemplate = "j:\\DrugiIsplati\\crPotvrdaUJP.rpt";
inline constexpr const char* kPp30Template = "j:\\DrugiIsplati\\crVirmanPP30.rpt";
inline constexpr const char* kPp50Template = "j:\\DrugiIsplati\\crVirmanPP50.rpt";
inline constexpr const char* kPp30SumTemplate = "j:\\DrugiIsplati\\crVirmanPP30Zbir.rpt";
inline constexpr const char* kPp50SumTemplate = "j:\\DrugiIsplati\\crVirmanPP50Zbir.rpt";
inline constexpr const char* kJournalTemplate = "j:\\Dizivevaz\\crNalPrikaz.rpt";
inline constexpr const char* kMsgPp50NoKind = "Molam odberete eden vid na isplata";

// The boxes the reports read, as they stand.
struct ReportBoxes {
  QDate od, doo;
  qint64 vid = 0, obvrznik = 0;
  QString opis, opisName;  // txtOpisSifra, lblOpisSifra
};

enum class ReviewReport { Pregled, PddGi, Potvrda };

// The launch of a report (template, data files, sort fields, formula and
// the parameter row); the company's database and title are the caller's.
report::Launch reviewReport(ReviewReport which, const ReportBoxes& b);

// The journal print after a posting.
report::Launch journalPrint(const QString& vid, qint64 broj, const QDate& doo);

// The single orders of the picked payment: the Naslov columns.
report::Params pickedPp30(const PickedPayment& p, const QString& bankName);
report::Params pickedPp50(const PickedPayment& p);

// The summary PP-30: an Izlez row per payment of the picked description in
// the last search's period with a net above 0 and a bank that is known,
// by surname and first name.
ResultOf<std::vector<report::Params>> pp30SumRows(const QSqlDatabase& db, const LastSearch& last,
                                                  const PickedPayment& p);
// The summary PP-50: one Izlez row of the whole list's tax (both rates),
// none when it is not above 0; refused without a kind in the filter.
// `uplatna` and `prihodna` are the boxes, replaced by the kind's when the
// kind is found.
ResultOf<std::vector<report::Params>> pp50SumRows(const QSqlDatabase& db, const LastSearch& last, qint64 vidBox,
                                                  const QDate& datPocBox, QString* uplatna, QString* prihodna);

}  // namespace dx::othertax
