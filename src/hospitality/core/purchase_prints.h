#pragma once
// The prints of the outlets' purchases: the goods-received note and the PLT
// form of one document, which the purchase window and the review both
// print, and the review's list.  Each is one report launch: its template,
// data files, parameter row (Naslov), sort field and selection.  The
// document's own fields of the row (Broj1 store, Broj2 kind, Tekst7 number)
// come from its head; the printing window adds its own fields (the names
// its boxes show, the period, the review's print mark).
//
//   report::Launch l = purchaseNoteLaunch(head, purchaseWindowFields(imeMag, imePartner, vkTrosoci, path),
//                                         PrintOrigin::PurchaseWindow);
//   ResultOf<report::Launch> p = purchasePltLaunch(db, head, fields, PrintOrigin::Review);
//   report::Launch list = purchaseListLaunch(reviewPrint);
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "common/core/money.h"
#include "common/core/report/launch.h"
#include "common/core/result.h"
#include "hospitality/core/purchase.h"

namespace dx::hospitality {

inline constexpr const char* kTemplateNote = "j:\\Ugostitelstvo\\crPriemnicaMat.rpt";
inline constexpr const char* kTemplatePlt = "J:\\Ugostitelstvo\\crPriemPLT.rpt";
inline constexpr const char* kTemplateList = "j:\\Ugostitelstvo\\crPriemPregled.rpt";
inline constexpr const char* kSortLines = "+{Dmater.matStavka}";
inline constexpr const char* kSortDocuments = "+{Dmater.matBrojDok}";

// Which window prints: the purchase window's note selects with one blank
// more at its end; the rest is the same.
enum class PrintOrigin { PurchaseWindow, Review };

// The selections (the lines of the document; the PLT's of groups below 50;
// the list's of the period, of one supplier below 99999).
QString noteFormula(PrintOrigin origin);
QString pltFormula();
QString listFormula(qint64 supplier);

// The purchase window's own fields: Broj4 1, Tekst1 the store's name,
// Tekst2 the supplier's, Tekst5 the company database's path, Iznos1 the VAT
// of the dependent costs (18 % of them, to four decimals; 0 without costs).
report::Params purchaseWindowFields(const QString& imeMag, const QString& imePartner, Money vkTrosoci,
                                    const QString& companyPath);

// What the review's prints read of the review window.
struct ReviewPrintState {
  QString magacin, vid, dobavuvac;  // the boxes as typed
  QString imeMag, imeDok, imeDob;   // the names beside them
  QDate od, doDatum;                // the period boxes
  int oznaka = 0;                   // OznakaPecatenje: 1 after the first note printed
  QString shown;                    // PrikazanDokument (empty before one is shown)
};
// The review's fields: Datum1, Datum2, Iznos1 0, Broj3 the supplier, Broj4
// the print mark, Tekst1 to Tekst3 the names (Broj1, Broj2 and Tekst7 come
// with the document).
report::Params reviewFields(const ReviewPrintState& s);

// The goods-received note of the document: company database in slots 0, 1,
// 2 and 4, the parameters in 3, lines in line order.
report::Launch purchaseNoteLaunch(const PurchaseHead& head, report::Params fields, PrintOrigin origin);

// The PLT form of the document (its lines of groups below 50) with the
// company's own data of partner 1 in Tekst6 (name), Tekst5 (place), Tekst4
// (address) and Tekst3 (tax number); without partner 1 those fields are
// not written.
ResultOf<report::Launch> purchasePltLaunch(const QSqlDatabase& db, const PurchaseHead& head, report::Params fields,
                                           PrintOrigin origin);

// The review's list: store, kind and period of the boxes (the group range
// is not applied), one supplier below 99999; by document number.
report::Launch purchaseListLaunch(const ReviewPrintState& s);

}  // namespace dx::hospitality
