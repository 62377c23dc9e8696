#include "common/report/report_control.h"

#include <QFile>
#include <QFileInfo>

#include "common/messages.h"
#include "common/paths.h"
#include "common/report/report_preview.h"
#include "common/report/report_render.h"
#include "common/report/report_template.h"
#include "common/session.h"

namespace dx::report {

namespace control_detail {

ReportSink& sink() {
  static ReportSink s;
  return s;
}

void refuse(const QString& text) { msgBox(text, MsgIcon::Critical); }

}  // namespace control_detail

QString companyData() { return firma().PatekaFirma; }
QString parameterData() { return naslovDbPath(); }
QString rightsData() { return rightsDbPath(); }

void setReportSinkForTests(ReportSink sink) { control_detail::sink() = std::move(sink); }

QString ReportControl::windowTitle() const {
  if (!windowTitle_.isEmpty()) return windowTitle_;
  return firma().PatekaFirma.isEmpty() ? QString() : companyFileOf(firma().PatekaFirma);
}

void ReportControl::setDataFile(int slot, const QString& path) {
  Q_ASSERT(slot >= 0 && slot < kDataSlots);
  if (slot >= 0 && slot < kDataSlots) dataFiles_[slot] = path;
}

QString ReportControl::dataFile(int slot) const {
  return slot >= 0 && slot < kDataSlots ? dataFiles_[slot] : QString();
}

void ReportControl::setSortField(int slot, const QString& field) {
  Q_ASSERT(slot >= 0 && slot < kSortSlots);
  if (slot >= 0 && slot < kSortSlots) sortFields_[slot] = field;
}

QString ReportControl::sortField(int slot) const {
  return slot >= 0 && slot < kSortSlots ? sortFields_[slot] : QString();
}

bool ReportControl::start(QWidget* parent) { return run(false, parent); }

bool ReportControl::startTemplateOnly(const QString& templateFile, QWidget* parent) {
  templateFile_ = templateFile;
  return run(true, parent);
}

bool ReportControl::run(bool templateOnly, QWidget* parent) {
  using control_detail::refuse;
  if (templateFile_.trimmed().isEmpty()) {
    refuse("Ne e zadaden izvestaj za pecatenje.");
    return false;
  }
  const QString path = findTemplateFile(templateFile_);
  if (path.isEmpty()) {
    refuse(QString("Ne postoi izvestajot %1.").arg(templateFile_));
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    refuse(QString("Izvestajot %1 ne moze da se procita.").arg(templateFile_));
    return false;
  }
  const QByteArray bytes = file.read(4 * 1024 * 1024);
  QString why;
  const auto tpl = parseTemplate(QString::fromUtf8(bytes), &why);
  if (!tpl) {
    refuse(QString("Izvestajot %1 ne moze da se procita: %2").arg(templateFile_, why));
    return false;
  }

  DataRequest req;
  req.tpl = *tpl;
  req.windowTitle = windowTitle();
  if (req.windowTitle.isEmpty()) req.windowTitle = QFileInfo(path).completeBaseName();
  if (!templateOnly) {
    req.dataFiles = dataFiles_;
    for (const QString& s : sortFields_)
      if (!s.trimmed().isEmpty()) req.sortFields << s;
    req.formula = formula_;
  }
  DataResolution resolution;
  QString error;
  auto report = prepareReport(req, &resolution, &error);
  if (!report) {
    refuse(error);
    return false;
  }

  const int destination = templateOnly ? kPreview : destination_.value_or(kPreview);
  const int copies = templateOnly ? 1 : std::max(1, copies_.value_or(1));
  if (auto& s = control_detail::sink()) {
    ReportRun run;
    run.templateFile = templateFile_;
    run.templatePath = path;
    run.windowTitle = req.windowTitle;
    run.dataFiles = dataFiles_;
    run.sortFields = sortFields_;
    run.selectionFormula = formula_;
    run.destination = destination;
    run.copies = copies;
    run.templateOnly = templateOnly;
    run.resolution = resolution;
    run.report = report;
    run.pageCount = pdfPageCount(*report);
    s(run);
    return true;
  }
  if (destination == kPrinter) {
    if (!printReport(*report, copies, &error)) {
      refuse(error);
      return false;
    }
    return true;
  }
  auto* preview = new ReportPreviewWindow(report, parent);
  preview->show();
  preview->raise();
  return true;
}

}  // namespace dx::report
