#pragma once
// The six prints of the shop review, each one launch of the review's report
// control: the purchase and sales reviews of the listed documents, the
// goods-received note and the PLT form (the shown document, or all of them
// while none is shown since the last listing), and the books of fiscal
// daily reports, DFI and ISK (numbers beginning with "ISK", in any case).
//
//   report::Launch l = reviewPrintLaunch(ReviewPrint::KnigaISK, state, company);
//   report::showReport(l, this);
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "common/core/own_company.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"

namespace dx::retail {

enum class ReviewPrint { Nabavna, Prodazba, Priemnica, Plt, KnigaDfi, KnigaIsk };

// What the prints read of the review window.
struct ReviewPrintState {
  QString magacin, vid, dobavuvac;  // the boxes as typed
  QString imeMag, imeDok, imeDob;   // the names beside them, as stored
  QDate od, doDatum;                // the date boxes
  QString shown;                    // the number of the document shown
  bool siteDokumenti = false;       // listed, and no document shown since
};

// The company's own row of the partner table (partner 1).
using CompanyRow = OwnCompanyAddress;
inline ResultOf<CompanyRow> companyRow(const QSqlDatabase& db) { return readOwnCompanyAddress(db); }

inline constexpr const char* kTemplateNabavna = "j:\\Prodavnica\\crPriemProdPregl.rpt";
inline constexpr const char* kTemplateProdazba = "j:\\Prodavnica\\crProdProdazba.rpt";
inline constexpr const char* kTemplateDfi = "j:\\Prodavnica\\crKnigaDFI.rpt";
inline constexpr const char* kTemplateIsk = "j:\\Prodavnica\\crKnigaISK.rpt";
inline constexpr const char* kTemplateImportNote = "J:\\Prodavnica\\crDevPriemProd.rpt";
inline constexpr const char* kTemplateNote = "J:\\Prodavnica\\crPriemnicaProd.rpt";
inline constexpr const char* kTemplatePlt = "j:\\Prodavnica\\crPriemProdPLT.rpt";

// The launch of one print: template, data files, parameter row, sort
// fields and selection formula, for the session's company.
report::Launch reviewPrintLaunch(ReviewPrint print, const ReviewPrintState& s, const CompanyRow& company);

}  // namespace dx::retail
