#pragma once
// The scanned pages of an incoming invoice: files <stem>_1.jpg to _5.jpg in
// the folder J:\Prenos\Vlezni Fakturi Qelvan of the data root, the stem
// being the invoice number with "/" and "-" made "_".
//
//   if (!scanStemAllowed(stem)) ...refuse...
//   QString p = scanPagePath(stem, 2);        // <root>/J/Prenos/Vlezni Fakturi Qelvan/<stem>_2.jpg
//   int next = nextScanPage(stem, 1);         // 2 when page 2 exists, else 1
#include <QString>

namespace dx::transfer {

inline constexpr const char* kScanFolder = "J:\\Prenos\\Vlezni Fakturi Qelvan";
inline constexpr int kLastScanPage = 5;
inline constexpr const char* kMsgBadScanStem =
    "Imeto na fakturata smee da sodrzi samo bukvi, brojki, \"_\" i prazni mesta: ";

// The folder of the scans under the data root.
QString scanFolder();
// The stem trimmed; true when it holds only letters, digits, "_" and blanks
// (and is not empty), so that a page path stays inside the folder.
bool scanStemAllowed(const QString& stem);
// The file of a page (1 to 5) of the trimmed stem.
QString scanPagePath(const QString& stem, int page);
// The page a click shows after `page`: the next one when its file exists,
// else `page` itself; page 5 stays.
int nextScanPage(const QString& stem, int page);
// "Prikazana e Fakturata broj: " + stem + "_<page>.jpg" + seven blanks + the
// instruction.
QString scanCaption(const QString& stem, int page);

}  // namespace dx::transfer
