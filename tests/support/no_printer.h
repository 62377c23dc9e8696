#pragma once
// A workstation without a printer, for the scope of a test: no test capture
// of the reports, and the launcher finds no printer whatever printers the
// machine running the tests has.  Each print then opens a preview window;
// previews() lists those opened since, and they are closed at the end,
// where the test's capture, if it had one, is set again.
//
//   dxtest::NoPrinter none;
//   w->printSlip(d);
//   ASSERT_EQ(none.previews().size(), 1u);
#include <QList>
#include <QPointer>
#include <vector>

#include "common/ui/report/report_output.h"

namespace dx::report {
class ReportPreviewWindow;
}

namespace dxtest {

class NoPrinter {
 public:
  NoPrinter();
  ~NoPrinter();
  NoPrinter(const NoPrinter&) = delete;
  NoPrinter& operator=(const NoPrinter&) = delete;

  // The preview windows opened since, in no particular order.
  std::vector<dx::report::ReportPreviewWindow*> previews() const;

 private:
  QList<QPointer<dx::report::ReportPreviewWindow>> before_;
  dx::report::ReportSink capture_;
};

}  // namespace dxtest
