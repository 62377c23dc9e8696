#pragma once
// One launch of a report: everything a printing window states about the
// report it prints, and the one call that runs it.
//
//   Launch l = Launch::forSession("J:\\Dizivevaz\\crNalPrikaz.rpt");
//   l.dataFiles = {companyData(), companyData(), companyData(), parameterData()};
//   l.naslov = Params{{"Datum1", date}, {"Tekst1", vid}, {"Broj1", broj}, {"Broj4", 0}};
//   l.sortFields[0] = "+{Dnalog.nalStavka}";
//   l.formula = "{Dnalog.nalVid} = {Naslov.Tekst1} and {Dnalog.nalBroj} = {Naslov.Broj1}";
//   showReport(l, this);   // common/ui/report/report_output.h: preview or printer
//
// runReport writes the parameter row, reads the template and the data and
// hands the prepared report to an output: the preview, the printer, a PDF
// file, or a capture in tests.  Every failure is told to the user and the
// call returns false with nothing shown.  The engine reads no session state:
// the company database comes with the launch.
//
// A window that prints several reports may keep one Launch as a member and
// change what each report needs before each run; what it does not change is
// kept from the run before, as the window left it.
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "common/core/report/naslov.h"
#include "common/core/report/report_data.h"

namespace dx::report {

inline constexpr int kDataSlots = 7;
inline constexpr int kSortSlots = 4;
inline constexpr int kPreview = 0;
inline constexpr int kPrinter = 1;

// The data files a launch names for a slot.
QString companyData();    // the open company database of the session
QString parameterData();  // the workstation's report-parameter database
QString rightsData();     // the rights database

struct Launch {
  QString templateFile;  // as the window names it ("J:\\Sifrarnici\\crKplan.rpt")
  // The title of the preview; empty: the file name of the company database,
  // else the template's name.
  QString title;
  // The company database: the file of every company table no slot names,
  // and the company code written into the parameter row.
  QString companyPath;
  std::array<QString, kDataSlots> dataFiles{};   // per template table; empty: the template's own
  std::array<QString, kSortSlots> sortFields{};  // "+{T.c}" / "-{T.c}"; empty slots are skipped
  QString formula;                               // selection formula; empty: every row
  // The columns of the parameter row written before the report runs
  // (polniNaslov; `firma` from companyPath unless given).  nullopt: the
  // row is left as it is.  An empty list still writes `firma`.
  std::optional<Params> naslov;
  int destination = kPreview;  // kPreview or kPrinter
  int copies = 1;
  // The template's own settings only: no data file, sort field, formula or
  // parameter row of the launch is used; always the preview, one copy.
  bool templateOnly = false;

  // A launch of a window of the open session: the template, the session's
  // company database and its file name as the title.
  static Launch forSession(const QString& templateFile);
};

// One run of a report as an output receives it.
struct ReportRun {
  QString templateFile;   // as the launch named it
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
  int pageCount = 0;  // pages of the report as a PDF (filled by the test capture)
  std::vector<QStringList> rows() const { return report ? report->rows() : std::vector<QStringList>{}; }
};

// Where a prepared report goes.
class ReportOutput {
 public:
  virtual ~ReportOutput() = default;
  // Shows, prints, writes or keeps the report; false with a message for the
  // user in *error when it fails.
  virtual bool deliver(const ReportRun& run, QString* error) = 0;
};

// Runs the launch: writes the parameter row (when the launch names one),
// reads the template and the data, and hands the report to `output`.  False,
// after telling the user why, when any step fails.
bool runReport(const Launch& launch, ReportOutput& output);

}  // namespace dx::report
