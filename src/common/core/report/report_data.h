#pragma once
// A report read from its databases and ready to be laid out: every text is
// already in its display form (formats applied, display-font texts shown in
// Cyrillic); only the page numbers are filled in when pages are drawn.
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "common/core/report/company_source.h"
#include "common/core/report/formula.h"
#include "common/core/report/report_template.h"

namespace dx::report {

// A title, heading or page-footer line; `pieces` keep only the fields
// {page} and {pages}.
struct ShownLine {
  std::vector<TextPiece> pieces;
  Align align = Align::Left;
  bool bold = false;
  QString text(int page, int pages) const;
};

struct Band {
  enum Kind { GroupHeader, Detail, GroupFooter, Totals };
  Kind kind = Detail;
  int level = 0;      // group level of headers and footers (0 the outermost)
  QString text;       // the line's text (group header, footer, totals)
  QStringList cells;  // detail cells, or the sums under their columns
};

struct ShownColumn {
  QString caption;
  double widthMm = 20;
  Align align = Align::Left;
  bool wraps = false;  // a text value: it may go onto more lines where the page is too narrow
  // A caption read from the data (a field of the parameter row): it goes
  // onto as many lines as the column's values leave it, never widening it.
  bool captionWraps = false;
};

// Two columns of labelled lines (report_template.h, "block").
struct ShownBlock {
  struct Line {
    QString label, text;
    bool bold = false;
  };
  QString caption[2];
  std::vector<Line> lines[2];
};

// A line of the summary under the report: its label and its amount.
struct SummaryLine {
  QString label, amount;
  bool bold = false;
};

// A text of a form at its place ("place"), or a field in its frame ("box":
// a height and a caption).
struct ShownPlaced {
  double xMm = 0, yMm = 0, widthMm = 0;
  QString text;
  Align align = Align::Left;
  bool bold = false;
  int lines = 1;  // the lines its box holds
  double sizePt = 0;  // 0: the body's size
  double heightMm = 0;  // 0: a text without a frame
  QString caption;
};

struct PreparedReport {
  QString windowTitle;
  bool landscape = false;
  double fontPt = 9;
  std::vector<ShownLine> titles, headings;
  std::vector<ShownBlock> blocks;
  // The titles, headings and blocks in the template's order; empty: the
  // titles, then the headings.
  std::vector<HeaderPart> header;
  std::optional<ShownLine> footer;
  std::vector<ShownColumn> columns;
  std::vector<Band> bands;
  std::vector<SummaryLine> summary;
  QStringList signatures;
  // A form: these texts on its first page; its lines (columns, bands), when
  // it has any, under it.
  std::vector<ShownPlaced> placed;
  // A report whose outermost group is "newpage": a paper per group, each
  // with the header, blocks, footer and signatures above and its own bands
  // (its header, lines and footer); the report's own bands are then empty.
  // Each begins a page and counts its own pages.  A form of "form per": a
  // section for each form.
  std::vector<PreparedReport> sections;

  // The detail rows as shown, in order (of every section).
  std::vector<QStringList> rows() const;
};

// What a report reads: the template and the settings of the launch.
struct DataRequest {
  ReportTemplate tpl;
  std::array<QString, 7> dataFiles;  // as the launch set them; empty: the template's own
  QStringList sortFields;            // the launch's, most significant first
  QString formula;                   // the launch's selection formula
  QString windowTitle;
  QString companyPath;               // the company database: company tables no slot names
  // Where {company.*} comes from (company_source.h); nullptr: partner 1.
  CompanySource companySource = nullptr;
};

// How the request was resolved (for tests and messages).
struct DataResolution {
  QStringList tables;      // the tables read, in template order
  QStringList tableFiles;  // the database file of each table
  QString sql;             // the query that was run
  QVariantList params;     // its bound values
  QString where;           // the selection formula as SQL
  QString orderBy;
};

// Reads the report.  On failure returns nullptr with a message for the user
// in *error.
std::shared_ptr<PreparedReport> prepareReport(const DataRequest& request, DataResolution* resolution,
                                              QString* error);

}  // namespace dx::report
