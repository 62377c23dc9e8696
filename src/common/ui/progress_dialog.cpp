#include "common/ui/progress_dialog.h"

#include <QApplication>
#include <algorithm>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/core/cyrillic.h"
#include "common/ui/widgets/cyr_widgets.h"

namespace dx {

namespace {

int showAfter = 500;      // ms before the dialog shows
constexpr int kPaintEveryMs = 40;

}  // namespace

void ProgressDialog::setShowAfterMs(int ms) { showAfter = ms; }
int ProgressDialog::showAfterMs() { return showAfter; }

ProgressDialog::ProgressDialog(QWidget* parent, const QString& title7) : QDialog(parent) {
  setObjectName(kName);
  setWindowTitle(cyr::toDisplay(title7));
  setWindowModality(Qt::ApplicationModal);
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  auto* v = new QVBoxLayout(this);
  step_ = new QLabel(this);
  step_->setObjectName("lblCekor");
  step_->setMinimumWidth(360);
  v->addWidget(step_);
  bar_ = new QProgressBar(this);
  bar_->setObjectName("prgTek");
  bar_->setRange(0, 0);
  v->addWidget(bar_);
  stopButton_ = new QPushButton(this);
  stopButton_->setObjectName(kStopButton);
  cyr::setCaption(stopButton_, "prekini");
  stopButton_->setAutoDefault(false);
  v->addWidget(stopButton_, 0, Qt::AlignRight);
  connect(stopButton_, &QPushButton::clicked, this, [this] { stop(); });
  started_.start();
}

void ProgressDialog::begin(const QString& step7, qint64 total) {
  step_->setText(cyr::toDisplay(step7));
  // A bar of unknown length moves without a value; counts past an int are
  // shown in thousandths.
  bar_->setRange(0, total > 0 ? int(std::min<qint64>(total, 1000000)) : 0);
  bar_->setProperty("dxTotal", total);
  bar_->setValue(0);
  paintNow();
}

bool ProgressDialog::at(qint64 done) {
  const qint64 total = bar_->property("dxTotal").toLongLong();
  if (total > 0) bar_->setValue(int(total > 1000000 ? done * 1000000 / total : done));
  if (!isVisible() && started_.elapsed() >= showAfter) {
    show();
    raise();
    paintNow();
  } else if (isVisible() && painted_.elapsed() >= kPaintEveryMs) {
    paintNow();
  }
  return !stop_;
}

void ProgressDialog::paintNow() {
  if (!isVisible()) return;
  // Only this dialog takes input while it is shown (it is modal): the
  // events let it paint and its button be pressed.
  QApplication::processEvents(QEventLoop::AllEvents, 20);
  painted_.restart();
}

void ProgressDialog::stop() {
  stop_ = true;
  stopButton_->setEnabled(false);
}

void ProgressDialog::finish() { hide(); }

}  // namespace dx
