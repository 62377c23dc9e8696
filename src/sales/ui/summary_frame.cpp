#include "sales/ui/summary_frame.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/session.h"
#include "common/ui/placement.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ui/journal_ui.h"
#include "sales/ui/summary_kit.h"

namespace dx::sales {

SummaryFrame::SummaryFrame(QWidget* parent, const QString& name, const QString& title) : QWidget(parent) {
  setObjectName(name);
  setWindowTitle(title);
}

void SummaryFrame::addButtons(QPushButton* show) {
  cmdPregled_ = show ? show : finance::button(this, "cmdPregled", "prika`i");
  cmdPecati_ = finance::button(this, "cmdPecati", "pe~ati");
  cmdIzlez_ = finance::button(this, "cmdIzlez", "izlezi");
}

void SummaryFrame::addGrid(QStringList titles7, std::vector<Qt::Alignment> aligns, std::vector<int> widthsTw) {
  model_ = new CellsModel(std::move(titles7), std::move(aligns), this);
  grid_ = cards::resultGrid(this, "Grid1", model_, std::move(widthsTw));
}

void SummaryFrame::layOut(QLayout* head, std::initializer_list<QWidget*> frames, QLayout* foot) {
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {cmdPregled_, cmdPecati_, cmdIzlez_}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addLayout(head, 1);
  for (QWidget* f : frames) top->addWidget(f, 0, Qt::AlignTop);
  top->addLayout(buttons);
  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addWidget(grid_, 1);
  if (foot) main->addLayout(foot);
}

void SummaryFrame::wire(std::initializer_list<QAbstractButton*> triggers, std::optional<Caller> exitClears, int widthTw,
                        int heightTw) {
  QWidget::setTabOrder(cmdPregled_, cmdPecati_);
  QWidget::setTabOrder(cmdPecati_, cmdIzlez_);
  for (QAbstractButton* b : triggers)
    connect(b, &QAbstractButton::clicked, this, [this] {
      grid_->setEnabled(false);
      Prikazi();
    });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this, exitClears] {
    if (exitClears) firma().caller(*exitClears) = 0;
    close();
  });
  cmdPecati_->setEnabled(false);
  grid_->setEnabled(false);
  placeCentered(this, widthTw, heightTw);
}

void SummaryFrame::beginListing() {
  if (grid_->hasFocus()) cmdPregled_->setFocus();
}

void SummaryFrame::openListing() {
  cmdPecati_->setEnabled(true);
  grid_->setEnabled(true);
}

}  // namespace dx::sales
