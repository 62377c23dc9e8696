#pragma once
// The article list window frmArtikal1: its two orders and four filters with
// their prompts, the query each gives, the entries typed at the prompts, and
// its four reports.
#include <QString>
#include <array>
#include <optional>

#include "common/core/codelist/list.h"
#include "common/core/report/launch.h"

namespace dx::codelists {

enum class ArtikalOrder { Key, Description };
enum class ArtikalFilter { All, Letters, Group, Range };

// One report button of the window.
struct ArtikalReport {
  const char* button;
  const char* caption;
  const char* templateFile;
  bool companyThreeTimes;  // data files: the company three times, then the parameters
  const char* descriptionSort;
};
const std::array<ArtikalReport, 4>& artikalReports();

class ArtikalList {
 public:
  // The window's columns, as its grid shows them.
  static std::vector<codelist::ListColumn> columns();

  ArtikalOrder order() const { return order_; }
  ArtikalFilter filter() const { return filter_; }
  void select(ArtikalOrder order, ArtikalFilter filter);

  // Asks the prompts of the selected filter and gives the query the grid is
  // to show; nullopt when the grid keeps the query it has (a group entry out
  // of range, or no number).
  std::optional<codelist::ListQuery> PrikaziRedosled();
  // The query of the options and entries as they stand, without asking.
  codelist::ListQuery query() const;
  // The entries typed at the last prompts of the selected filter.
  const QString& firstEntry() const { return first_; }
  const QString& secondEntry() const { return second_; }

  // The launch of report `i` of artikalReports(), with its parameter row and
  // selection for the options and entries as they stand.
  report::Launch reportLaunch(int i) const;

 private:
  QString orderColumn() const;
  codelist::ListQuery select(const QString& where, const QVariantList& params) const;

  ArtikalOrder order_ = ArtikalOrder::Description;
  ArtikalFilter filter_ = ArtikalFilter::Letters;
  QString first_, second_;
  codelist::ListQuery shown_;
};

}  // namespace dx::codelists
