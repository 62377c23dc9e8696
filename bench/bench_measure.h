#pragma once
// A bench step timed as a user meets it: run a few times with the events it
// posts, its median compared with the step's limit and the slowest run shown
// in brackets (and, when asked, its first run held to the limit too).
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

  // From now on each step's first run is shown beside the median and held
  // to the step's limit as well: the run a user meets right after the step
  // before it filled the tables it reads, before the engine's own round of
  // statistics has come by.
  void alsoFirstRun() { firstRun_ = true; }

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
    const qint64 first = times.front() / 1000;
    std::sort(times.begin(), times.end());
    const qint64 median = times[times.size() / 2] / 1000, worst = times.back() / 1000;
    if (figures_) figures_->emplace_back(label, times[times.size() / 2] / 1000.0);
    if (figures_ && firstRun_) figures_->emplace_back(label + " (first run)", first);
    const bool missed = median >= limitMs || (firstRun_ && first >= limitMs);
    if (missed) missed_ << label;
    out_ << label << ": " << median << " ms [" << worst << "]"
         << (firstRun_ ? QString(" first %1 ms").arg(first) : QString())
         << (missed ? QString("  MISSED (limit %1 ms)").arg(limitMs) : QString()) << "\n";
    out_.flush();
  }

  // The labels of the steps whose median reached their limit.
  const QStringList& missed() const { return missed_; }

 private:
  QTextStream& out_;
  int runs_;
  std::vector<std::pair<QString, double>>* figures_;
  QStringList missed_;
  bool firstRun_ = false;
};

}  // namespace dxbench
