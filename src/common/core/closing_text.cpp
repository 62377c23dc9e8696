#include "common/core/closing_text.h"

#include <array>
#include <mutex>

namespace dx {

namespace {

constexpr bool runsInOrder() {
  for (size_t i = 0; i < std::size(kRuns); ++i)
    if (static_cast<size_t>(kRuns[i]) != i) return false;
  return true;
}
static_assert(runsInOrder(), "kRuns lists every run in the order of the enum");

std::mutex& closingsMutex() {
  static std::mutex m;
  return m;
}
std::array<LastClosing, std::size(kRuns)>& closings() {
  static std::array<LastClosing, std::size(kRuns)> c;
  return c;
}

}  // namespace

LastClosing lastClosing(Run r) {
  std::lock_guard<std::mutex> lock(closingsMutex());
  return closings()[static_cast<size_t>(r)];
}

const char* runName(Run r) {
  switch (r) {
    case Run::Posting: return "Posting";
    case Run::PhaseCosts: return "PhaseCosts";
    case Run::Takeover: return "Takeover";
    case Run::CashBookPosting: return "CashBookPosting";
    case Run::CashBookImport: return "CashBookImport";
    case Run::StockImport: return "StockImport";
    case Run::ClientInvoices: return "ClientInvoices";
    case Run::YearEndClosing: return "YearEndClosing";
    case Run::ArticleTakeover: return "ArticleTakeover";
    case Run::BranchTransfer: return "BranchTransfer";
    case Run::OtherIncomeTakeover: return "OtherIncomeTakeover";
    case Run::CarryOver: return "CarryOver";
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
  LastClosing& last = closings()[static_cast<size_t>(t.run)];
  last.outcome = outcome;
  last.text = text;
  ++last.made;
  return text;
}

}  // namespace dx
