#pragma once
// The prints of the storekeeper's documents as report launches: the issue
// window's invoice, dispatch note and complete set (always on the printer),
// the receipt window's goods-received note, and the review's one-document
// prints and document list.  Each print is a list of runs; the window shows
// them in order (report::showReport) and sets its printed mark after the
// invoice-only print.
//
//   IssuePrintBoxes b{"1", "41", "00012/13", "Marko"};
//   for (const report::Launch& l : warehouse::issuePrint(IssuePrint::Komplet, b)) report::showReport(l, this);
#include <QDate>
#include <QString>
#include <vector>

#include "common/core/report/launch.h"

namespace dx::warehouse {

inline constexpr const char* kTplFaktura = "J:\\Magacin\\crFakturaMag.rpt";
inline constexpr const char* kTplIspratnica = "J:\\Magacin\\crIspMag.rpt";
inline constexpr const char* kTplPriemnica = "J:\\Magacin\\crPriemnicaMag.rpt";
inline constexpr const char* kTplFakturaPregled = "j:\\Magacin\\crFakturaMag.rpt";
inline constexpr const char* kTplIspratnicaPregled = "j:\\Magacin\\crIspMag.rpt";
inline constexpr const char* kTplPriemnicaPregled = "j:\\Magacin\\crPriemnicaMag.rpt";
inline constexpr const char* kTplSpecifikacija = "j:\\Magacin\\crFakSpecMag.rpt";

// The lines of one document; the second spelling differs by one blank only.
inline constexpr const char* kFormulaDokument =
    "{Dmagac.magMagacin} = {Naslov.Broj1} and {Dmagac.magVidDok} = {Naslov.Broj2} and {Dmagac.magBrojDok} = "
    "{Naslov.Tekst7}";
inline constexpr const char* kFormulaDokument2 =
    "{Dmagac.magMagacin} = {Naslov.Broj1} and {Dmagac.magVidDok} =  {Naslov.Broj2} and {Dmagac.magBrojDok} = "
    "{Naslov.Tekst7}";
inline constexpr const char* kFormulaDoGrupa =
    "{Dmagac.magMagacin} = {Naslov.Broj1} and {Dmagac.magVidDok} =  {Naslov.Broj2} and {Dmagac.magBrojDok} = "
    "{Naslov.Tekst7} and {Dmagac.magGrupa} <= {Naslov.Broj7}";
inline constexpr const char* kFormulaNadGrupa =
    "{Dmagac.magMagacin} = {Naslov.Broj1} and {Dmagac.magVidDok} = {Naslov.Broj2} and {Dmagac.magBrojDok} = "
    "{Naslov.Tekst7} and {Dmagac.magGrupa} > {Naslov.Broj7}";
inline constexpr const char* kSortStavka = "+{Dmagac.magStavka}";
inline constexpr const char* kSortBroj = "+{Dmagac.magBrojDok}";

// ---- the issue window ------------------------------------------------------------

// The boxes a print of the issue window reads, as they stand.
struct IssuePrintBoxes {
  QString sifMag, vidDok, brojDok;
  QString imePatnik;  // the business unit's name
};
enum class IssuePrint { Faktura, Ispratnica, Komplet };
// The runs of a print button of the issue window.  "samo faktura": the
// invoice, 1 copy; "samo ispratnica": the dispatch note (for kinds 3 and
// 44 first a run without a copy count, then 1 copy); "komplet": the invoice in 2 copies (kind 44: the dispatch note
// in 2 copies), then the dispatch note.  Only "samo faktura" marks the
// document printed.
std::vector<report::Launch> issuePrint(IssuePrint which, const IssuePrintBoxes& b);
inline bool marksPrinted(IssuePrint which) { return which == IssuePrint::Faktura; }

// A run that names no copy count: it prints with the count the window's
// report control holds.
inline constexpr int kCopiesAsHeld = 0;
// The window's one report control takes a run: the run's settings replace
// the control's, a copy count the run does not name stays as the control
// holds it (1 after any print of the issue window, the control's default
// before the first).  Returns the control, ready to run.
const report::Launch& takeRun(report::Launch& control, const report::Launch& run);

// ---- the receipt window -------------------------------------------------------------

std::vector<report::Launch> receiptPrint(const QString& sifMag, const QString& vidDok, const QString& brojDok);

// ---- the review -----------------------------------------------------------------------

// The boxes and variables a print of the review reads.
struct ReviewPrintBoxes {
  QString sifMag, vidDok, sifPartner, patnik, profCentar;
  QString imeMag, imeDok, imePartner;
  QDate datPoc, datZav;
  QString prikazanDokument;  // empty: none shown yet
};
// The lines of a one-document print: "zbirno" all, "kafe" the article
// groups up to 19, "uvoz." those above.
enum class ReviewLines { Zbirno, Kafe, Uvoz };
// The shown document as an invoice ("f-ra") or as its note ("isprat."): a
// dispatch note for kinds above 39, else the goods-received note.
enum class ReviewDocument { Faktura, Dokument };
report::Launch reviewDocumentPrint(ReviewDocument which, ReviewLines lines, const ReviewPrintBoxes& b);
// The list of the selected documents ("pregled"); a partner or business
// unit of 99999 or more and a profit centre of a single blank select all.
report::Launch reviewListPrint(const ReviewPrintBoxes& b);
// Its selection formula.
QString reviewListFormula(const ReviewPrintBoxes& b);

}  // namespace dx::warehouse
