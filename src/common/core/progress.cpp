#include "common/core/progress.h"

namespace dx {

namespace {

class NoProgress : public Progress {
 public:
  void begin(const QString&, qint64) override {}
  bool at(qint64) override { return true; }
  bool stopAsked() const override { return false; }
};

}  // namespace

Progress& noProgress() {
  static NoProgress none;
  return none;
}

Result stoppedNothingWritten() {
  return Result::refused(QString::fromLatin1(kMsgStoppedNothingWritten)).because(Stopped::ByUser);
}

QString stoppedAfterText(qint64 done, qint64 total) {
  return QString::fromLatin1(kMsgStoppedAfter).arg(done).arg(total);
}

}  // namespace dx
