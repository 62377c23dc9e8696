#include "transfer/ui/frmslika.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/core/messages.h"
#include "common/ui/placement.h"
#include "common/ui/windows.h"
#include "transfer/core/scan_pages.h"

namespace dx::transfer {

namespace {
constexpr int kScanWidthTw = 16000;
constexpr int kScanHeightTw = 14050;
}  // namespace

QString bookScanStem() {
  QWidget* book = findWindow(kBookWindow);
  if (!book) return {};
  if (auto* box = book->findChild<QLineEdit*>("txtFakturaTire")) return box->text();
  return book->property("txtFakturaTire").toString();
}

FrmSlika::FrmSlika(QWidget* parent) : QWidget(parent) {
  setObjectName(kScanWindow);
  setWindowTitle("Prkaz na Faktura broj:");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  Picture1_ = new QLabel(this);
  Picture1_->setObjectName("Picture1");
  Picture1_->setAlignment(Qt::AlignCenter);
  Picture1_->setMinimumSize(1, 1);
  Picture1_->installEventFilter(this);
  v->addWidget(Picture1_);
  // The pages are drawn scaled to the picture, so the window keeps within
  // a laptop's screen, its frame included, in the pixels of the screen it
  // stands on (a dense screen has as many more of them as its frame).
  const QSize most = smallestScreen(this);
  const double density = static_cast<double>(most.width()) / kSmallestScreen.width();
  const auto frame = [density](int px96) { return static_cast<int>(std::lround(px96 * density)); };
  auto within = [](int tw, int px, int mostPx) { return px > mostPx ? static_cast<int>(qint64(tw) * mostPx / px) : tw; };
  const int widthTw = within(kScanWidthTw, twipsToPixelsX(kScanWidthTw, this), most.width() - frame(24));
  const int heightTw = within(kScanHeightTw, twipsToPixelsY(kScanHeightTw, this), most.height() - frame(56));
  placeTopLeft(this, widthTw, heightTw);
  load();
}

void FrmSlika::load() { loadStem(bookScanStem()); }

void FrmSlika::loadStem(const QString& stem) {
  stem_ = stem.trimmed();
  page_ = 1;
  if (!scanStemAllowed(stem_)) {
    Picture1_->clear();
    msgBox(QString::fromLatin1(kMsgBadScanStem) + stem_, MsgIcon::Information);
    return;
  }
  showPage();
}

void FrmSlika::showPage() {
  setWindowTitle(scanCaption(stem_, page_));
  const QPixmap p(scanPagePath(stem_, page_));
  Picture1_->setProperty("page", scanPagePath(stem_, page_));
  if (p.isNull()) {
    Picture1_->clear();
    return;
  }
  Picture1_->setPixmap(p.scaled(Picture1_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void FrmSlika::nextPage() {
  if (!scanStemAllowed(stem_)) return;
  const int next = nextScanPage(stem_, page_);
  if (next == page_) return;
  page_ = next;
  showPage();
}

void FrmSlika::backToBook() {
  if (QWidget* book = findWindow(kBookWindow)) {
    if (auto* box = book->findChild<QWidget*>("txtIznosVk")) {
      book->activateWindow();
      box->setFocus();
    }
  }
  closeWindow(this);
}

bool FrmSlika::eventFilter(QObject* o, QEvent* e) {
  if (o == Picture1_) {
    if (e->type() == QEvent::MouseButtonPress) {
      nextPage();
      return true;
    }
    if (e->type() == QEvent::MouseButtonDblClick) {
      backToBook();
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

bool FrmSlika::event(QEvent* e) {
  // Shown again from the book while open: the book's invoice afresh.
  if (e->type() == QEvent::WindowActivate) {
    const QString s = bookScanStem().trimmed();
    if (!s.isEmpty() && s != stem_) loadStem(s);
  }
  return QWidget::event(e);
}

void FrmSlika::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (scanStemAllowed(stem_)) showPage();
}

}  // namespace dx::transfer
