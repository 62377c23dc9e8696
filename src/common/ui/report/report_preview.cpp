#include "common/ui/report/report_preview.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QToolBar>

#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_render.h"
#include "common/ui/windows.h"

namespace dx::report {

namespace preview_detail {

// The size a preview asks for, in pixels at 96 dots per inch: an upright A4
// page across, most of it high.
constexpr QSize kPreviewSize{900, 1000};

}  // namespace preview_detail

ReportPreviewWindow::ReportPreviewWindow(std::shared_ptr<const PreparedReport> report, QWidget* parent)
    : QMainWindow(parent, Qt::Window), report_(std::move(report)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(report_->windowTitle);

  printer_ = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
  setupPage(*report_, printer_.get());
  preview_ = new QPrintPreviewWidget(printer_.get(), this);
  connect(preview_, &QPrintPreviewWidget::paintRequested, this,
          [this](QPrinter* p) { paintReport(*report_, p, &painted_); });
  setCentralWidget(preview_);

  QToolBar* bar = addToolBar("Izvestaj");
  bar->setMovable(false);
  bar->addAction("Pecati", this, &ReportPreviewWindow::printWithDialog);
  bar->addAction("Zacuvaj kako PDF", this, &ReportPreviewWindow::askAndSavePdf);
  bar->addSeparator();
  bar->addAction("Prva", preview_, [this] { preview_->setCurrentPage(1); });
  bar->addAction("Prethodna", preview_, [this] { preview_->setCurrentPage(preview_->currentPage() - 1); });
  bar->addAction("Sledna", preview_, [this] { preview_->setCurrentPage(preview_->currentPage() + 1); });
  bar->addAction("Posledna", preview_, [this] { preview_->setCurrentPage(preview_->pageCount()); });
  bar->addSeparator();
  bar->addAction("Zgolemi", preview_, [this] { preview_->zoomIn(); });
  bar->addAction("Namali", preview_, [this] { preview_->zoomOut(); });
  bar->addAction("Cela strana", preview_, [this] { preview_->fitInView(); });
  bar->addAction("Po sirina", preview_, [this] { preview_->fitToWidth(); });
  bar->addSeparator();
  bar->addAction("Zatvori", this, &QWidget::close);
  // In front of the window that printed, or of the main window, and within
  // the free area of the screen, below the main window's menu, as every
  // window opens.
  belongToMainWindow(this);
  placeCenteredPx(this, preview_detail::kPreviewSize);
}

ReportPreviewWindow::~ReportPreviewWindow() = default;

int ReportPreviewWindow::pageCount() const {
  preview_->updatePreview();
  return preview_->pageCount();
}

bool ReportPreviewWindow::saveAsPdf(const QString& path) {
  QString error;
  if (!renderToPdf(*report_, path, &error)) {
    msgBox(error, MsgIcon::Critical);
    return false;
  }
  return true;
}

void ReportPreviewWindow::printWithDialog() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(report_->windowTitle);
  setupPage(*report_, &printer);
  preparePdfTarget(*report_, &printer);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!paintReport(*report_, &printer)) msgBox("Izvestajot ne moze da se ispecati.", MsgIcon::Critical);
}

void ReportPreviewWindow::askAndSavePdf() {
  const QString proposed = proposedPdfPath(*report_);
  QDir().mkpath(QFileInfo(proposed).absolutePath());
  auto* dialog = new QFileDialog(this, "Zacuvaj kako PDF", QFileInfo(proposed).absolutePath(), "PDF (*.pdf)");
  dialog->setObjectName("dlgPdf");
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Qt's own dialog, not the desktop's: it speaks the program's language.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setDefaultSuffix("pdf");
  dialog->selectFile(proposed);
  connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
    if (path.isEmpty()) return;
    saveAsPdf(path.endsWith(".pdf", Qt::CaseInsensitive) ? path : path + ".pdf");
  });
  dialog->open();
}

void preparePdfTarget(const PreparedReport& report, QPrinter* printer) {
  const QString proposed = proposedPdfPath(report);
  QDir().mkpath(QFileInfo(proposed).absolutePath());
  // The file name turns the printer into a PDF writer; a printer of the
  // system, where there is one, stays the one the dialog offers first.
  const QPrinter::OutputFormat format = printer->outputFormat();
  printer->setOutputFileName(proposed);
  if (format == QPrinter::NativeFormat) printer->setOutputFormat(QPrinter::NativeFormat);
}

QString proposedPdfPath(const PreparedReport& report) {
  QString name = report.titles.empty() ? QString() : report.titles.front().text(1, 1);
  if (name.trimmed().isEmpty()) name = QFileInfo(report.windowTitle).completeBaseName();
  // Signs no file name may hold, on any of the systems the files go to.
  static const QRegularExpression unsafe(R"([\\/:*?"<>|\x00-\x1f])");
  name.replace(unsafe, "-");
  name = name.simplified();
  while (name.startsWith('.')) name.remove(0, 1);
  if (name.isEmpty()) name = "izvestaj";
  return QDir(printsFolder()).filePath(name + ".pdf");
}

}  // namespace dx::report
