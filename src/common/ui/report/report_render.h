#pragma once
// Drawing a prepared report page by page: the page header (titles, headings
// and, on the first page, the blocks, in the template's order; the column
// captions) on every page, then group headers, detail lines, group footers
// and the report totals, after the last of them the summary and the
// signatures, and the page footer.  Columns are laid out so that no caption
// or value is cut: each gets the room its caption and its widest value need;
// where the page is too narrow, text values wrap onto more lines, captions
// go onto two lines before a text column gets too narrow to read (a caption
// read from the data onto as many as its column leaves it), and where
// that is not enough the table is set smaller (down to 6 points).  Long
// titles, headings and block lines wrap.
#include <QString>
#include <vector>

#include "common/core/report/report_data.h"

class QPagedPaintDevice;

namespace dx::report {

// Paper (A4), orientation and margins of the report on the device.
void setupPage(const PreparedReport& report, QPagedPaintDevice* device);

// The report is laid out once, on its own paper (A4, its orientation, the
// margins) in the paper's units, whatever the device's resolution: the
// preview on the screen, the printer and the PDF file show the same columns,
// lines and pages, each drawn at its own resolution (set smaller on a device
// whose printable page is smaller than the paper's).

// What a page was drawn with: its first and last detail row (counted from 1
// within its paper; 0 on a page without rows) with the first cell of each,
// and its footer line as drawn ("Strana 2 od 5").
struct PaintedPage {
  int firstRow = 0, lastRow = 0;
  QString firstText, lastText;
  QString footer;
};

// Draws every page on a set-up device.  False when the device cannot be
// painted on.  `painted`, when given, receives what each page was drawn
// with.
bool paintReport(const PreparedReport& report, QPagedPaintDevice* device,
                 std::vector<PaintedPage>* painted = nullptr);

// Writes the report as a PDF file.
bool renderToPdf(const PreparedReport& report, const QString& path, QString* error = nullptr,
                 std::vector<PaintedPage>* painted = nullptr);
// The number of pages of the report (of that PDF file, the preview and the
// print alike), without writing it.
int pdfPageCount(const PreparedReport& report);

// A text the layout could not give the room it needs: it is drawn cut, with
// "…".  Texts that go onto more lines are not cut.
struct CutText {
  QString place;  // "title 1", "heading 2", "block 1", "caption of column 3", "row 12, column 2", "totals",
                  // "summary", "signatures", "footer", ...
  QString text;
};

// How the report lays out on the pages of its PDF file: the texts that do
// not fit their place (none when the layout found room for everything), the
// size the body text was set in (the template's, or smaller where the
// columns needed it) and the number of pages.
struct ReportFit {
  std::vector<CutText> cuts;
  double bodyPt = 0;
  int pages = 0;
};
ReportFit measureFit(const PreparedReport& report);

// Prints on the workstation's default printer without asking.
bool printReport(const PreparedReport& report, int copies, QString* error = nullptr);

}  // namespace dx::report
