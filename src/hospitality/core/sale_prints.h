#pragma once
// The four prints of an outlet sale, from the sale window and from the
// review of sales for a picked sale: the sale note, the charge note (the
// kind-35 rows of the number), the discharge note (its kind-65 rows) on the
// one template crTrebuvanje, and the PLT form on crUgostPLT, with the
// company's own name, place, address and tax number from partner 1.  Each
// is a report::Launch with its template, data files, parameter row, sort
// field and the document formula.
//
//   SalePrintHead h{22, 47, "20001/47"};
//   report::showReport(printSaleNote(h, SalePrintMode::Discharge), this);
//   ResultOf<report::Launch> plt = printSalePlt(bazaFirma(), h);
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "common/core/own_company.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"

namespace dx::hospitality {

inline constexpr const char* kTemplateSaleNote = "J:\\Ugostitelstvo\\crTrebuvanje.rpt";
inline constexpr const char* kTemplateSalePlt = "J:\\Ugostitelstvo\\crUgostPLT.rpt";
inline constexpr const char* kUnknownBuyer = "nepoznat kupuva~";

// The print modes: 1 the sale note, 2 the charge note, 3 the discharge
// note, 4 the PLT form.
enum class SalePrintMode { Sale = 1, Charge = 2, Discharge = 3, Plt = 4 };

// What the review of sales adds to the parameter row: its period and its
// group range (Datum1, Datum2, Broj6, Broj7, Broj3 11), and its store and
// kind names (Tekst1, Tekst2).
struct SaleReviewPrint {
  QDate od, doo;
  qint64 grupa1 = 0, grupa2 = 0;
  QString imeMag, imeDok;
};

// The sale printed: outlet, kind and number as the window or the review
// shows them.  From the review the sale note selects kind 47 whatever kind
// it lists, and the number is cut to its first 20 characters.
struct SalePrintHead {
  int magacin = 20;
  int vidDok = 47;
  QString brojDok;
  std::optional<SaleReviewPrint> review;  // nullopt: printed from the sale window
};

// The company's own data on the PLT form (partner 1); empty when there is
// none.
using PltCompany = OwnCompanyAddress;
inline ResultOf<PltCompany> readPltCompany(const QSqlDatabase& db) { return readOwnCompanyAddress(db); }

// The parameter row of a print.
report::Params saleNaslov(const SalePrintHead& h, SalePrintMode mode, const PltCompany& own = {});

// The notes (modes 1 to 3) on crTrebuvanje.
report::Launch printSaleNote(const SalePrintHead& h, SalePrintMode mode);
// The PLT form with partner 1's data.
report::Launch printSalePlt(const SalePrintHead& h, const PltCompany& own);
ResultOf<report::Launch> printSalePlt(const QSqlDatabase& db, const SalePrintHead& h);

}  // namespace dx::hospitality
