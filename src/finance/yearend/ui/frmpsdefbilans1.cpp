#include "finance/yearend/ui/frmpsdefbilans1.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "finance/ui/journal_ui.h"
#include "finance/yearend/ui/rule_grid.h"

namespace dx::yearend {

FrmPSdefBilans1::FrmPSdefBilans1(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kRuleListCaption);
  optSite_ = cyr::option(this, "optSite", "site bilansi");
  optEden_ = cyr::option(this, "optEden", "1 bilans");
  optSifra_ = cyr::option(this, "optSifra", "AOP");
  optKonto_ = cyr::option(this, "optKonto", "konto");
  optSite_->setChecked(true);
  optSifra_->setChecked(true);
  cmdIzvrsi_ = finance::button(this, "cmdIzvrsi", "Prika`i");
  cmdPecati_ = finance::button(this, "cmdPecati", "Pe~ati");
  cmdIzlez_ = finance::button(this, "cmdIzlez", kCaptionIzlezi);

  model_ = new RuleGridModel({{"bilans", RuleField::Bilans, 700},
                              {" aop", RuleField::Aop, 600},
                              {"konto", RuleField::Konto, 900},
                              {"kolona", RuleField::Kolona, 700},
                              {"strana", RuleField::Strana, 700},
                              {"  PS", RuleField::Ps, 500},
                              {" + / -", RuleField::Sobira, 600},
                              {"   %", RuleField::Procent, 1000},
                              {" opis ", RuleField::Opis, 4200}},
                             this);
  grid_ = ruleGrid(this, model_);

  auto* main = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(cyr::optionFrame(this, "Frame1", {}, {optSite_, optEden_}));
  top->addWidget(cyr::optionFrame(this, "Frame2", "Podredeni po", {optSifra_, optKonto_}));
  top->addStretch(1);
  for (QPushButton* b : {cmdIzvrsi_, cmdPecati_, cmdIzlez_}) top->addWidget(b, 0, Qt::AlignBottom);
  main->addLayout(top);
  main->addWidget(grid_, 1);

  for (QRadioButton* o : {optSite_, optEden_, optSifra_, optKonto_})
    connect(o, &QRadioButton::clicked, this, [this] { PrikaziRedosled(); });
  connect(cmdIzvrsi_, &QPushButton::clicked, this, [this] { PrikaziRedosled(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { print(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeWindow(this); });

  ResultOf<std::vector<StoredRule>> r = readRuleList(bazaFirma(), std::nullopt, RuleOrder::ByAop);
  if (reportResult(r)) model_->setRules(std::move(r.value));
  placeAsList(this, kWidthTw, kHeightTw);
}

RuleOrder FrmPSdefBilans1::order() const { return optKonto_->isChecked() ? RuleOrder::ByKonto : RuleOrder::ByAop; }

void FrmPSdefBilans1::PrikaziRedosled() {
  std::optional<qint64> scheme;
  if (optEden_->isChecked()) {
    const std::optional<QString> answer = inputBox(kRuleListPrompt, kRuleListPromptTitle);
    scheme_ = promptedScheme(answer.value_or(QString()));
    scheme = scheme_;
  }
  ResultOf<std::vector<StoredRule>> r = readRuleList(bazaFirma(), scheme, order());
  if (reportResult(r)) model_->setRules(std::move(r.value));
}

void FrmPSdefBilans1::print() {
  report::showReport(ruleListLaunch(optEden_->isChecked() ? scheme_ : std::nullopt, order()), this);
}

}  // namespace dx::yearend
