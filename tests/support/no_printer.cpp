#include "no_printer.h"

#include <QApplication>

#include "common/ui/report/report_output.h"
#include "common/ui/report/report_preview.h"

namespace dxtest {

namespace {

// Every preview window, top-level or owned by a window.
QList<dx::report::ReportPreviewWindow*> allPreviews() {
  QList<dx::report::ReportPreviewWindow*> all;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* p = qobject_cast<dx::report::ReportPreviewWindow*>(w)) all << p;
  return all;
}

}  // namespace

NoPrinter::NoPrinter() : capture_(dx::report::reportSinkForTests()) {
  dx::report::setReportSinkForTests({});
  dx::report::setNoPrinterForTests(true);
  for (auto* p : allPreviews()) before_ << p;
}

NoPrinter::~NoPrinter() {
  dx::report::setNoPrinterForTests(false);
  for (auto* p : previews()) delete p;
  dx::report::setReportSinkForTests(capture_);
}

std::vector<dx::report::ReportPreviewWindow*> NoPrinter::previews() const {
  std::vector<dx::report::ReportPreviewWindow*> opened;
  for (auto* p : allPreviews()) {
    bool old = false;
    for (const auto& b : before_) old = old || b.data() == p;
    if (!old) opened.push_back(p);
  }
  return opened;
}

}  // namespace dxtest
