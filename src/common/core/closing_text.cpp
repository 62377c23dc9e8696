#include "common/core/closing_text.h"

#include <map>
#include <mutex>

namespace dx {

namespace {

constexpr bool runsInOrder() {
  for (size_t i = 0; i < std::size(kBulkRuns); ++i)
    if (static_cast<size_t>(kBulkRuns[i]) != i) return false;
  return true;
}
static_assert(runsInOrder(), "kBulkRuns lists every run in the order of the enum");

std::mutex& closingsMutex() {
  static std::mutex m;
  return m;
}
std::map<BulkRun, LastClosing>& closings() {
  static std::map<BulkRun, LastClosing> c;
  return c;
}

}  // namespace

LastClosing lastClosing(BulkRun r) {
  std::lock_guard<std::mutex> lock(closingsMutex());
  const auto it = closings().find(r);
  return it == closings().end() ? LastClosing{} : it->second;
}

const char* runName(BulkRun r) {
  switch (r) {
    case BulkRun::Posting: return "Posting";
    case BulkRun::PhaseCosts: return "PhaseCosts";
    case BulkRun::Takeover: return "Takeover";
    case BulkRun::CashBookPosting: return "CashBookPosting";
    case BulkRun::CashBookImport: return "CashBookImport";
    case BulkRun::StockImport: return "StockImport";
    case BulkRun::ClientInvoices: return "ClientInvoices";
    case BulkRun::YearEndClosing: return "YearEndClosing";
    case BulkRun::ArticleTakeover: return "ArticleTakeover";
    case BulkRun::BranchTransfer: return "BranchTransfer";
    case BulkRun::OtherIncomeTakeover: return "OtherIncomeTakeover";
    case BulkRun::CarryOver: return "CarryOver";
    case BulkRun::RateCopy: return "RateCopy";
    case BulkRun::AssetDeletion: return "AssetDeletion";
    case BulkRun::AccountAlignment: return "AccountAlignment";
    case BulkRun::DepreciationCalculation: return "DepreciationCalculation";
    case BulkRun::DepreciationPosting: return "DepreciationPosting";
    case BulkRun::PayPosting: return "PayPosting";
    case BulkRun::PayCalculation: return "PayCalculation";
    case BulkRun::GroupAlignment: return "GroupAlignment";
    case BulkRun::PurchasePriceRecalc: return "PurchasePriceRecalc";
    case BulkRun::AccountReplacement: return "AccountReplacement";
    case BulkRun::JournalCopy: return "JournalCopy";
    case BulkRun::UnitRepair: return "UnitRepair";
    case BulkRun::CodeListCopy: return "CodeListCopy";
    case BulkRun::UnitDistribution: return "UnitDistribution";
    case BulkRun::CodeListDistribution: return "CodeListDistribution";
    case BulkRun::SheetDocument: return "SheetDocument";
    case BulkRun::Backup: return "Backup";
  }
  return "?";
}

ClosingOutcome outcomeOf(int done, int left) {
  if (done > 0) return left == 0 ? ClosingOutcome::All : ClosingOutcome::Some;
  return left == 0 ? ClosingOutcome::Nothing : ClosingOutcome::None;
}

QString closingText(const ClosingTexts& t, int done, const QStringList& notes, const QString& afterOpening,
                    int leftCount) {
  const int left = leftCount >= 0 ? leftCount : int(notes.size());
  const ClosingOutcome outcome = outcomeOf(done, left);
  QString text;
  switch (outcome) {
    case ClosingOutcome::All: text = t.all; break;
    case ClosingOutcome::Some: text = t.some.arg(done).arg(done + left); break;
    case ClosingOutcome::None: text = t.none; break;
    case ClosingOutcome::Nothing: text = t.nothing; break;
  }
  if (!afterOpening.isEmpty()) text += "\n" + afterOpening;
  if (!notes.isEmpty()) text += "\n\n" + t.leftOut + "\n" + notes.join("\n");
  std::lock_guard<std::mutex> lock(closingsMutex());
  LastClosing& last = closings()[t.run];
  last.outcome = outcome;
  last.text = text;
  ++last.made;
  return text;
}

}  // namespace dx
