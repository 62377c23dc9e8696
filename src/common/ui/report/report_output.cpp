#include "common/ui/report/report_output.h"

#include <QPrinterInfo>

#include "common/ui/report/report_preview.h"
#include "common/ui/report/report_render.h"

namespace dx::report {

namespace output_detail {

ReportSink& sink() {
  static ReportSink s;
  return s;
}

bool& noPrinterForTests() {
  static bool none = false;
  return none;
}

}  // namespace output_detail

bool PreviewOutput::deliver(const ReportRun& run, QString*) {
  auto* preview = new ReportPreviewWindow(run.report, parent_);
  preview->show();
  preview->raise();
  window_ = preview;
  return true;
}

bool hasDefaultPrinter() { return !output_detail::noPrinterForTests() && !QPrinterInfo::defaultPrinter().isNull(); }

void setNoPrinterForTests(bool none) { output_detail::noPrinterForTests() = none; }

bool PrinterOutput::deliver(const ReportRun& run, QString* error) {
  if (!hasDefaultPrinter()) return PreviewOutput(parent_).deliver(run, error);
  return printReport(*run.report, run.copies, error);
}

bool PdfOutput::deliver(const ReportRun& run, QString* error) { return renderToPdf(*run.report, path_, error); }

bool CaptureOutput::deliver(const ReportRun& run, QString*) {
  ReportRun captured = run;
  captured.pageCount = pdfPageCount(*run.report);
  if (sink_) sink_(captured);
  return true;
}

void setReportSinkForTests(ReportSink sink) { output_detail::sink() = std::move(sink); }

ReportSink reportSinkForTests() { return output_detail::sink(); }

bool WindowOutput::deliver(const ReportRun& run, QString* error) {
  if (const ReportSink& s = output_detail::sink()) return CaptureOutput(s).deliver(run, error);
  if (run.destination == kPrinter) return PrinterOutput(parent_).deliver(run, error);
  return PreviewOutput(parent_).deliver(run, error);
}

bool showReport(const Launch& launch, QWidget* parent) {
  WindowOutput out(parent);
  return runReport(launch, out);
}

}  // namespace dx::report
