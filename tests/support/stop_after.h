#pragma once
// A progress that records what the work told it and asks the work to stop
// once `stopAt` units of a step are through (never with -1).
#include <QString>
#include <QStringList>

#include "common/core/progress.h"

namespace dxtest {

class StopAfter : public dx::Progress {
 public:
  explicit StopAfter(qint64 stopAt = -1) : stopAt_(stopAt) {}
  void begin(const QString& step, qint64 total) override {
    steps << step;
    totals << total;
  }
  bool at(qint64 done) override {
    last = done;
    if (stopAt_ >= 0 && done >= stopAt_) stopped_ = true;
    return !stopped_;
  }
  bool stopAsked() const override { return stopped_; }

  QStringList steps;
  QList<qint64> totals;
  qint64 last = -1;

 private:
  qint64 stopAt_;
  bool stopped_ = false;
};

}  // namespace dxtest
