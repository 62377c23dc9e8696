#pragma once
// A bench step timed as a user meets it: run a few times with the events it
// posts, its median compared with the step's limit and the slowest run shown
// in brackets.
#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace dxbench {

class StepTimer {
 public:
  // `figures` (when given) gets each step's median, for the comparison of
  // the engines (bench_root.h).
  StepTimer(QTextStream& out, int runs, std::vector<std::pair<QString, double>>* figures = nullptr)
      : out_(out), runs_(runs), figures_(figures) {}

  // Runs `prepare` (untimed) and `step` (timed, with the events it posts)
  // the given number of times and prints the median.
  void measure(const QString& label, qint64 limitMs, const std::function<void()>& prepare,
               const std::function<void()>& step) {
    std::vector<qint64> times;  // microseconds
    for (int run = 0; run < runs_; ++run) {
      if (prepare) prepare();
      QApplication::processEvents();
      QElapsedTimer t;
      t.start();
      step();
      QApplication::processEvents();
      times.push_back(t.nsecsElapsed() / 1000);
    }
    std::sort(times.begin(), times.end());
    const qint64 median = times[times.size() / 2] / 1000, worst = times.back() / 1000;
    if (figures_) figures_->emplace_back(label, times[times.size() / 2] / 1000.0);
    if (median >= limitMs) missed_ << label;
    out_ << label << ": " << median << " ms [" << worst << "]"
         << (median < limitMs ? "" : QString("  MISSED (limit %1 ms)").arg(limitMs)) << "\n";
    out_.flush();
  }

  // The labels of the steps whose median reached their limit.
  const QStringList& missed() const { return missed_; }

 private:
  QTextStream& out_;
  int runs_;
  std::vector<std::pair<QString, double>>* figures_;
  QStringList missed_;
};

}  // namespace dxbench
