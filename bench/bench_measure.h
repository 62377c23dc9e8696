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
#include <vector>

namespace dxbench {

class StepTimer {
 public:
  StepTimer(QTextStream& out, int runs) : out_(out), runs_(runs) {}

  // Runs `prepare` (untimed) and `step` (timed, with the events it posts)
  // the given number of times and prints the median.
  void measure(const QString& label, qint64 limitMs, const std::function<void()>& prepare,
               const std::function<void()>& step) {
    std::vector<qint64> times;
    for (int run = 0; run < runs_; ++run) {
      if (prepare) prepare();
      QApplication::processEvents();
      QElapsedTimer t;
      t.start();
      step();
      QApplication::processEvents();
      times.push_back(t.elapsed());
    }
    std::sort(times.begin(), times.end());
    const qint64 median = times[times.size() / 2], worst = times.back();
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
  QStringList missed_;
};

}  // namespace dxbench
