#include "transfer/ui/frmprevzartikli.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "transfer/core/article_takeover.h"

namespace dx::transfer {

FrmPrevzArtikli::FrmPrevzArtikli(QWidget* parent) : QWidget(parent) {
  setObjectName(kArticleWindow);
  setWindowTitle(kArticleCaption);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* main = new QVBoxLayout(this);
  cmdPrevzemi_ = cyr::button(this, "cmdPrevzemi", "Prevzemi artikli");
  cmdIzlez_ = cyr::button(this, "cmdIzlez", "Izlezi");
  main->addStretch(1);
  main->addWidget(cmdPrevzemi_);
  main->addWidget(cmdIzlez_);
  main->addStretch(1);
  escPresses(this, cmdIzlez_);
  connect(cmdPrevzemi_, &QPushButton::clicked, this, [this] { prevzemi(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeWindow(this); });
  cmdPrevzemi_->setDefault(true);
  placeCentered(this, kWidthTw, kHeightTw);
}

void FrmPrevzArtikli::prevzemi() {
  ResultOf<ArticleOutcome> r = takeOverArticles(bazaFirma(), firma().DozvoliKorisnik, firma().PatekaFirma);
  if (!reportResult(r)) return;
  cmdPrevzemi_->setEnabled(false);
  if (r.value.empty) msgBox(kMsgArticlesEmpty, MsgIcon::Information);
  msgBox(articleEndText(r.value), MsgIcon::Information);
  focus::moveFocus(cmdIzlez_);
}

}  // namespace dx::transfer
