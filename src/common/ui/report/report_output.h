#pragma once
// The outputs of a report launch (common/core/report/launch.h): the preview
// window, the printer, a PDF file, and the capture tests use.
#include <QPointer>
#include <QString>
#include <functional>

#include "common/core/report/launch.h"
#include "common/ui/report/report_preview.h"

class QWidget;

namespace dx::report {

// The preview window, modeless: it returns at once and stays open.
class PreviewOutput : public ReportOutput {
 public:
  explicit PreviewOutput(QWidget* parent = nullptr) : parent_(parent) {}
  bool deliver(const ReportRun& run, QString* error) override;
  ReportPreviewWindow* window() const { return window_; }

 private:
  QWidget* parent_;
  QPointer<ReportPreviewWindow> window_;
};

// The workstation's default printer, the launch's copies, without asking.
// On a workstation without a printer the preview (owned by `parent`), from
// which the report is printed elsewhere or saved as a PDF file.
class PrinterOutput : public ReportOutput {
 public:
  explicit PrinterOutput(QWidget* parent = nullptr) : parent_(parent) {}
  bool deliver(const ReportRun& run, QString* error) override;

 private:
  QWidget* parent_;
};

// Whether the workstation has a default printer.
bool hasDefaultPrinter();
// While set, the launcher acts as on a workstation without a printer,
// whatever printers the machine running the tests has.
void setNoPrinterForTests(bool none);

// A PDF file.
class PdfOutput : public ReportOutput {
 public:
  explicit PdfOutput(QString path) : path_(std::move(path)) {}
  bool deliver(const ReportRun& run, QString* error) override;

 private:
  QString path_;
};

// Hands each run, with its page count, to a function.
using ReportSink = std::function<void(const ReportRun&)>;
class CaptureOutput : public ReportOutput {
 public:
  explicit CaptureOutput(ReportSink sink) : sink_(std::move(sink)) {}
  bool deliver(const ReportRun& run, QString* error) override;

 private:
  ReportSink sink_;
};

// While a sink is set, showReport hands each report to it (CaptureOutput)
// instead of showing or printing it.  An empty function restores the normal
// output.
void setReportSinkForTests(ReportSink sink);
// The sink set now (empty when none).
ReportSink reportSinkForTests();

// The output of a printing window: the preview (owned by `parent`) or the
// printer, as the run's destination says (the preview where there is no
// printer); the test capture while one is set.
class WindowOutput : public ReportOutput {
 public:
  explicit WindowOutput(QWidget* parent = nullptr) : parent_(parent) {}
  bool deliver(const ReportRun& run, QString* error) override;

 private:
  QWidget* parent_;
};

// runReport with a WindowOutput: what every printing window calls, for the
// preview and for the printer alike.
bool showReport(const Launch& launch, QWidget* parent = nullptr);

}  // namespace dx::report
