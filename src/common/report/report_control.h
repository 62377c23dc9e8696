#pragma once
// The report control of a printing window.  The window keeps one for as long
// as it is open; the control keeps its settings from one launch to the next,
// so a window that prints several reports sets what each needs and clears
// (with the empty text) what an earlier one set and the next does not use.
//
// A launch, as every printing window performs it:
//   ReportControl& rc = report_;                      // member of the window
//   rc.setTemplateFile("J:\\Dizivevaz\\crNalPrikaz.rpt");
//   rc.setWindowTitle(companyFileOf(firma().PatekaFirma));
//   rc.setDataFile(0, companyData()); ... rc.setDataFile(3, parameterData());
//   rc.setSortField(0, ""); rc.setSelectionFormula("");
//   polniNaslov({{"Datum1", date}, {"Tekst1", vid}, {"Broj1", broj}, {"Broj4", 0}});
//   rc.setSortField(0, "+{Dnalog.nalStavka}");
//   rc.setSelectionFormula("{Dnalog.nalVid} = {Naslov.Tekst1} and {Dnalog.nalBroj} = {Naslov.Broj1}");
//   rc.start();
// start() shows the preview (modeless; it does not wait) or prints; every
// failure is told to the user and start() returns false with nothing shown.
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "common/report/report_data.h"

class QWidget;

namespace dx::report {

inline constexpr int kDataSlots = 7;
inline constexpr int kSortSlots = 4;
inline constexpr int kPreview = 0;
inline constexpr int kPrinter = 1;

// The data files a launch names for a slot.
QString companyData();    // the open company database
QString parameterData();  // the workstation's report-parameter database
QString rightsData();     // the rights database

class ReportControl {
 public:
  void setTemplateFile(const QString& path) { templateFile_ = path; }
  const QString& templateFile() const { return templateFile_; }
  // The title of the preview window; until it is set, the company file name.
  void setWindowTitle(const QString& title) { windowTitle_ = title; }
  QString windowTitle() const;
  void setDataFile(int slot, const QString& path);  // slots 0..6
  QString dataFile(int slot) const;
  const std::array<QString, kDataSlots>& dataFiles() const { return dataFiles_; }
  void setSortField(int slot, const QString& field);  // slots 0..3
  QString sortField(int slot) const;
  void setSelectionFormula(const QString& formula) { formula_ = formula; }
  const QString& selectionFormula() const { return formula_; }
  void setDestination(int destination) { destination_ = destination; }  // kPreview or kPrinter
  std::optional<int> destination() const { return destination_; }
  void setCopies(int copies) { copies_ = copies; }
  std::optional<int> copies() const { return copies_; }

  // Runs the report with the settings above.  `parent` owns the preview.
  bool start(QWidget* parent = nullptr);
  // Sets the template file and starts it with the template's own settings
  // only: no data file, sort field or formula of the control is used, and
  // none is changed.
  bool startTemplateOnly(const QString& templateFile, QWidget* parent = nullptr);

 private:
  bool run(bool templateOnly, QWidget* parent);

  QString templateFile_;
  QString windowTitle_;
  std::array<QString, kDataSlots> dataFiles_;
  std::array<QString, kSortSlots> sortFields_;
  QString formula_;
  std::optional<int> destination_;
  std::optional<int> copies_;
};

// One run of a report as a test sees it.
struct ReportRun {
  QString templateFile;   // as set
  QString templatePath;   // the file read
  QString windowTitle;
  std::array<QString, kDataSlots> dataFiles;
  std::array<QString, kSortSlots> sortFields;
  QString selectionFormula;
  int destination = kPreview;
  int copies = 1;
  bool templateOnly = false;
  DataResolution resolution;
  std::shared_ptr<const PreparedReport> report;
  int pageCount = 0;  // pages of the report as a PDF
  std::vector<QStringList> rows() const { return report ? report->rows() : std::vector<QStringList>{}; }
};
using ReportSink = std::function<void(const ReportRun&)>;

// While a sink is set, start() hands each prepared report to it instead of
// showing or printing it.  An empty function restores the normal output.
void setReportSinkForTests(ReportSink sink);

}  // namespace dx::report
