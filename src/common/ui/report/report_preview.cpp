#include "common/ui/report/report_preview.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

#include "common/core/messages.h"
#include "common/ui/report/report_render.h"

namespace dx::report {

ReportPreviewWindow::ReportPreviewWindow(std::shared_ptr<const PreparedReport> report, QWidget* parent)
    : QMainWindow(parent, Qt::Window), report_(std::move(report)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(report_->windowTitle);

  printer_ = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
  setupPage(*report_, printer_.get());
  preview_ = new QPrintPreviewWidget(printer_.get(), this);
  connect(preview_, &QPrintPreviewWidget::paintRequested, this,
          [this](QPrinter* p) { paintReport(*report_, p); });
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
  resize(900, 1000);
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
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!paintReport(*report_, &printer)) msgBox("Izvestajot ne moze da se ispecati.", MsgIcon::Critical);
}

void ReportPreviewWindow::askAndSavePdf() {
  QString name = report_->windowTitle;
  if (name.isEmpty()) name = "izvestaj";
  const QString path =
      QFileDialog::getSaveFileName(this, "Zacuvaj kako PDF", QDir::home().filePath(name + ".pdf"), "PDF (*.pdf)");
  if (path.isEmpty()) return;
  saveAsPdf(path.endsWith(".pdf", Qt::CaseInsensitive) ? path : path + ".pdf");
}

}  // namespace dx::report
