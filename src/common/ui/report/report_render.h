#pragma once
// Drawing a prepared report page by page: the page header (titles, headings,
// column captions) on every page, then group headers, detail lines, group
// footers and the report totals, one line each, and the page footer.
#include <QString>

#include "common/core/report/report_data.h"

class QPagedPaintDevice;

namespace dx::report {

// Paper (A4), orientation and margins of the report on the device.
void setupPage(const PreparedReport& report, QPagedPaintDevice* device);

// The number of pages the report takes on a set-up device.
int pageCount(const PreparedReport& report, QPagedPaintDevice* device);

// Draws every page on a set-up device.  False when the device cannot be
// painted on.
bool paintReport(const PreparedReport& report, QPagedPaintDevice* device);

// Writes the report as a PDF file.
bool renderToPdf(const PreparedReport& report, const QString& path, QString* error = nullptr);
// The number of pages of that PDF file, without writing it.
int pdfPageCount(const PreparedReport& report);

// Prints on the workstation's default printer without asking.
bool printReport(const PreparedReport& report, int copies, QString* error = nullptr);

}  // namespace dx::report
