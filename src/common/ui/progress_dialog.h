#pragma once
// Long work in a window: a dialog with the step's name, a bar and the
// "prekini" button, shown once the work has taken a moment (quick work
// never flashes it).  While it is shown it lets the screen paint and the
// button be pressed, and blocks every other window; before that the work
// runs without events.
//
//   ProgressDialog p(this, "Kontiranje");
//   const ResultOf<RunOutcome> r = postListed(db, rights, ctx, listed, p);
//   p.finish();
#include <QDialog>
#include <QElapsedTimer>

#include "common/core/progress.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace dx {

class ProgressDialog : public QDialog, public Progress {
 public:
  static constexpr const char* kName = "dxProgress";
  static constexpr const char* kStopButton = "cmdPrekini";

  ProgressDialog(QWidget* parent, const QString& title7);

  void begin(const QString& step7, qint64 total) override;
  bool at(qint64 done) override;
  bool stopAsked() const override { return stop_; }
  // The work is over: the dialog goes.
  void finish();

  // The wait before the dialog shows (tests show it at once).
  static void setShowAfterMs(int ms);
  static int showAfterMs();

 private:
  void stop();
  void paintNow();

  QLabel* step_;
  QProgressBar* bar_;
  QPushButton* stopButton_;
  QElapsedTimer started_, painted_;
  bool stop_ = false;
};

}  // namespace dx
