#pragma once
// The preview window of a report: modeless, with buttons to print it and to
// save it as a PDF file.  It keeps the prepared report, so it needs no
// database while it is open.  It opens as every window does (common/ui/
// placement.h): within the free area of its screen (a laptop's too), below
// the main window's menu, its title bar on the screen.
#include <QMainWindow>
#include <memory>

#include "common/core/report/report_data.h"
#include "common/ui/report/report_render.h"

class QPrintPreviewWidget;
class QPrinter;

namespace dx::report {

// The file the PDF button proposes: the report's title (its first title line
// as shown, else the preview's title without its extension) in the data
// root's folder for prints (printsFolder()), with the signs a file name
// cannot hold replaced.
QString proposedPdfPath(const PreparedReport& report);
// The print dialog's "print to file (PDF)" proposes the same file: the
// printer is given it (its folder made), and stays a printer of the system
// where it was one.
void preparePdfTarget(const PreparedReport& report, QPrinter* printer);

class ReportPreviewWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit ReportPreviewWindow(std::shared_ptr<const PreparedReport> report, QWidget* parent = nullptr);
  ~ReportPreviewWindow() override;

  const PreparedReport& report() const { return *report_; }
  int pageCount() const;
  // What the preview's pages were last drawn with.
  const std::vector<PaintedPage>& paintedPages() const { return painted_; }
  // What the PDF button does after asking for the file name.
  bool saveAsPdf(const QString& path);
  // The PDF button: a file dialog on proposedPdfPath, modal to this window
  // but not blocking the caller; choosing a file saves the report there.
  void askAndSavePdf();

 private slots:
  void printWithDialog();

 private:
  std::shared_ptr<const PreparedReport> report_;
  std::unique_ptr<QPrinter> printer_;
  QPrintPreviewWidget* preview_ = nullptr;
  std::vector<PaintedPage> painted_;
};

}  // namespace dx::report
