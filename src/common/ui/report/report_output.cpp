#include "common/ui/report/report_output.h"

#include <QDir>
#include <QPrinterInfo>
#include <QRegularExpression>

#include "common/core/messages.h"
#include "common/core/paths.h"

#include "common/ui/report/report_preview.h"
#include "common/ui/report/report_render.h"

namespace dx::report {

namespace output_detail {

ReportSink& sink() {
  static ReportSink s;
  return s;
}

}  // namespace output_detail

bool PreviewOutput::deliver(const ReportRun& run, QString*) {
  auto* preview = new ReportPreviewWindow(run.report, parent_);
  preview->show();
  preview->raise();
  window_ = preview;
  return true;
}

bool PrinterOutput::deliver(const ReportRun& run, QString* error) {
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

bool hasReportSinkForTests() { return static_cast<bool>(output_detail::sink()); }

bool WindowOutput::deliver(const ReportRun& run, QString* error) {
  if (const ReportSink& s = output_detail::sink()) return CaptureOutput(s).deliver(run, error);
  if (run.destination == kPrinter) return PrinterOutput().deliver(run, error);
  return PreviewOutput(parent_).deliver(run, error);
}

bool showReport(const Launch& launch, QWidget* parent) {
  WindowOutput out(parent);
  return runReport(launch, out);
}

bool printOrSavePdf(const Launch& launch, QWidget* parent, const QString& folder, QString stem) {
  if (!QPrinterInfo::defaultPrinter().isNull() || hasReportSinkForTests()) return showReport(launch, parent);
  const QString dir = QDir(localFolder()).filePath(folder);
  QDir().mkpath(dir);
  stem.replace(QRegularExpression("[^A-Za-z0-9-]"), "-");
  const QString path = QDir(dir).filePath(stem + ".pdf");
  PdfOutput out(path);
  if (!runReport(launch, out)) return false;
  msgBox(QString(kMsgNoPrinterPdf).arg(QDir::toNativeSeparators(path)), MsgIcon::Information);
  return true;
}

}  // namespace dx::report
