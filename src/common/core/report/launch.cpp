#include "common/core/report/launch.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/report/report_template.h"
#include "common/core/session.h"

namespace dx::report {

namespace launch_detail {

void refuse(const QString& text) { msgBox(text, MsgIcon::Critical); }

}  // namespace launch_detail

QString companyData() { return firma().PatekaFirma; }
QString parameterData() { return naslovDbPath(); }
QString rightsData() { return rightsDbPath(); }

Launch Launch::forSession(const QString& templateFile) {
  Launch l;
  l.templateFile = templateFile;
  l.companyPath = firma().PatekaFirma;
  if (!l.companyPath.isEmpty()) l.title = companyFileOf(l.companyPath);
  return l;
}

bool runReport(const Launch& launch, ReportOutput& output) {
  using launch_detail::refuse;
  const bool templateOnly = launch.templateOnly;
  if (!templateOnly && launch.naslov && !polniNaslov(*launch.naslov, bazaNaslov(), launch.companyPath))
    return false;

  const QString& templateFile = launch.templateFile;
  if (templateFile.trimmed().isEmpty()) {
    refuse("Ne e zadaden izvestaj za pecatenje.");
    return false;
  }
  const QString path = findTemplateFile(templateFile);
  if (path.isEmpty()) {
    refuse(QString("Ne postoi izvestajot %1.").arg(templateFile));
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    refuse(QString("Izvestajot %1 ne moze da se procita.").arg(templateFile));
    return false;
  }
  const QByteArray bytes = file.read(4 * 1024 * 1024);
  QString why;
  const auto tpl = parseTemplate(QString::fromUtf8(bytes), &why);
  if (!tpl) {
    refuse(QString("Izvestajot %1 ne moze da se procita: %2").arg(templateFile, why));
    return false;
  }

  DataRequest req;
  req.tpl = *tpl;
  req.companyPath = launch.companyPath;
  req.companySource = companySourceOf(templateFile);
  req.windowTitle = launch.title;
  if (req.windowTitle.isEmpty() && !launch.companyPath.isEmpty()) req.windowTitle = companyFileOf(launch.companyPath);
  if (req.windowTitle.isEmpty()) req.windowTitle = QFileInfo(path).completeBaseName();
  if (!templateOnly) {
    req.dataFiles = launch.dataFiles;
    for (const QString& s : launch.sortFields)
      if (!s.trimmed().isEmpty()) req.sortFields << s;
    req.formula = launch.formula;
  }
  DataResolution resolution;
  QString error;
  auto report = prepareReport(req, &resolution, &error);
  if (!report) {
    refuse(error);
    return false;
  }

  ReportRun run;
  run.templateFile = templateFile;
  run.templatePath = path;
  run.windowTitle = req.windowTitle;
  run.dataFiles = launch.dataFiles;
  run.sortFields = launch.sortFields;
  run.selectionFormula = launch.formula;
  run.destination = templateOnly ? kPreview : launch.destination;
  run.copies = templateOnly ? 1 : std::max(1, launch.copies);
  run.templateOnly = templateOnly;
  run.resolution = resolution;
  run.report = report;
  if (!output.deliver(run, &error)) {
    refuse(error);
    return false;
  }
  return true;
}

}  // namespace dx::report
