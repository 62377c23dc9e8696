#pragma once
// The prints of the transfers: the transfer note of either side, the shop's
// PLT form of the receiving side, and the review's note and list.  Each is a
// report::Launch with its template, data files, parameter row, sort field
// and selection formula; the store codes reach the formulas through the
// parameter row, never as text of the formula.  The names a print shows are
// read from the catalogues under the stored codes, never copied from a
// window's labels.
//
//   report::Launch l = warehouseNoteLaunch(NoteSide::Issue, stores, "10001/26");
//   report::showReport(l, this);
#include <QDate>
#include <QString>
#include <optional>

#include "common/core/report/launch.h"
#include "materials/core/transfer.h"

namespace dx::materials {

inline constexpr const char* kTemplatePrenosnica = "J:\\Materijalno\\crPrenosnica.rpt";
inline constexpr const char* kTemplatePrenosPregl = "j:\\Materijalno\\crPrenosPregl.rpt";
inline constexpr const char* kTemplatePrenPLT = "J:\\Prodavnica\\crPrenPLT.rpt";

// The two stores of a note as the entry windows hold them (their names come
// from the catalogue of stores).
struct NoteStores {
  int giving = 0;
  int receiving = 0;
};

enum class NoteSide { Issue, Receipt };

// A store's name as the catalogue of the session's company holds it under
// its code (blank for a code without a row): what a print shows, never the
// text a window's label holds, which may still be its default.
QString printedStoreName(qint64 code);

// "prenosnica izlez" (the giving store's kind-45 rows) and "prenosnica
// priem" (the receiving store's kind-5 rows) of the warehouse transfer.
report::Launch warehouseNoteLaunch(NoteSide side, const NoteStores& s, const QString& broj);

// "prenosnica/ povratnica": the receiving store's rows of the shop transfer
// or return.
report::Launch shopNoteLaunch(const TransferKinds& kinds, const NoteStores& s, const QString& broj);

// The company's particulars on the shop's PLT form (the first partner).
struct CompanyParticulars {
  QString danBroj, adresa, mesto, ime;
};
// "PLT vo prodavnica": the same receiving rows on the shop's form; without
// particulars their four columns are left as they are.
report::Launch shopPltLaunch(const TransferKinds& kinds, const NoteStores& s, const QString& broj,
                             const std::optional<CompanyParticulars>& company);

// What the review's prints read of the review: its filters, the current row
// of its list and the shown number.  The names the review shows are kept
// for its windows; the prints read them again under the codes.
struct ReviewPrint {
  int store = 0;
  int kind = 0;
  QString storeName;
  QString kindName;
  QDate from, to;
  qint64 rowPartner = 0;  // the current row's matPartner
  int rowPaketi = 0;      // the current row's matPaketi
  QString rowDobavuvac;   // the current row's store name
  QString broj;           // the shown document's number
};
// "prenosnica": the shown document; a reviewed kind 5 prints its giving
// side (kind 45 of the partner store).
report::Launch reviewNoteLaunch(const ReviewPrint& p);
// "pregled": every line of the store and kind in the period, by number.
report::Launch reviewListLaunch(const ReviewPrint& p);

}  // namespace dx::materials
