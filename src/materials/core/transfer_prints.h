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

// The note of a document of two sides on `templateFile`, sorted by line:
// the giving side's store and kind in Broj1 and Broj2, the receiving
// side's in Broj3 and Broj4, the side printed in Broj5 (its kind) and Broj6
// (its store), the receiving and giving stores' names in Tekst2 and Tekst3,
// the number in Tekst7; its formula selects the side printed.
struct SidesNote {
  int giving = 0, givingKind = 0;
  QString givingName;
  int receiving = 0, receivingKind = 0;
  QString receivingName;
};
report::Launch sidesNoteLaunch(const char* templateFile, const SidesNote& s, bool receivingSide,
                               const QString& broj);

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

// The same two prints of another review of documents with two sides, on
// its own template.  The note: the giving side's store and kind in Broj1
// and Broj2, the receiving side's in Broj3 and Broj4 (a listed side of kind
// `receivingKind` is the receiving one, its row naming the giving side),
// the listed kind and store in Broj5 and Broj6, the stores' names read
// under their codes.  The list: under the names the review gives.
report::Launch reviewNoteLaunch(const char* templateFile, const ReviewPrint& p, int receivingKind);
struct ReviewListNames {
  QString store, kind, rowStore;
};
report::Launch reviewListLaunch(const char* templateFile, const ReviewPrint& p, const ReviewListNames& names);

}  // namespace dx::materials
