#include "finance/yearend/ui/frmpsdefbilansi.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/captions.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/box_width.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/window_states_ui.h"
#include "common/ui/windows.h"
#include "finance/core/journal_lookups.h"
#include "finance/ui/journal_ui.h"
#include "finance/yearend/ui/rule_grid.h"

namespace dx::yearend {

using finance::box;
using finance::button;
using finance::label;
using cyr::option;

namespace {

int chosen(std::initializer_list<QRadioButton*> options) {
  int n = 1;
  for (QRadioButton* o : options) {
    if (o->isChecked()) return n;
    ++n;
  }
  return 1;
}

}  // namespace

FrmPSdefBilansi::FrmPSdefBilansi(QWidget* parent)
    : QWidget(parent),
      rules_("dBilansi", {"bilBilans", "bilAOP"}, [this](const QSqlDatabase& db) { return readShown(db); }) {
  setObjectName(kName);
  setWindowTitle(kRulesCaption);

  txtBilans_ = box(this, "txtBilans", 3, {}, Qt::AlignRight);
  cmdBilans1_ = button(this, "cmdBilans1", "...");
  lblBilans_ = label(this, "lblBilans", "");
  txtAOPsifra_ = box(this, "txtAOPsifra", 3, {}, Qt::AlignRight);
  txtAOPopis_ = finance::textBox(this, "txtAOPopis", kLineTextWidth);
  txtKonto_ = box(this, "txtKonto", 6);
  cmdKonto1_ = button(this, "cmdKonto1", "...");
  lblKonto_ = label(this, "lblKonto", "");
  txtProcent_ = box(this, "txtProcent", 12, "100", Qt::AlignRight);
  for (QLabel* l : {lblBilans_, lblKonto_})
    l->setMinimumWidth(QFontMetrics(l->font()).horizontalAdvance(cyr::toDisplay(QString(36, 'n'))));

  optKolona1_ = option(this, "optKolona1", "kolona 1");
  optKolona2_ = option(this, "optKolona2", "kolona 2");
  optKolona3_ = option(this, "optKolona3", "kolona 3");
  optSobira_ = option(this, "optSobira", "sobira ( + )");
  optVadi_ = option(this, "optVadi", "odzema ( - )");
  optDolzi_ = option(this, "optDolzi", "dol`i");
  optPobaruva_ = option(this, "optPobaruva", "pobaruva");
  optSaldo_ = option(this, "optSaldo", "saldo");
  optSoPS_ = option(this, "optSoPS", "so PS nalozi");
  optBezPS_ = option(this, "optBezPS", "bez PS nalozi");
  optSamoPS_ = option(this, "optSamoPS", "samo PS nalog");
  optKolona1_->setEnabled(false);
  optKolona3_->setEnabled(false);

  cmdNova_ = button(this, "cmdNova", "nova stavka");
  cmdPisi_ = button(this, "cmdPisi", "zapi{i");
  cmdPregled_ = button(this, "cmdPregled", "pregled");
  cmdBrisi_ = button(this, "cmdBrisi", "izbri{i");
  cmdIzlez_ = button(this, "cmdIzlez", kCaptionIzlezi);

  model_ = new RuleGridModel({{" konto", RuleField::Konto, 900},
                              {"kolona", RuleField::Kolona, 700},
                              {" PS", RuleField::Ps, 500},
                              {"sobira/vadi", RuleField::Sobira, 1100},
                              {"strana", RuleField::Strana, 700},
                              {"         %", RuleField::Procent, 1100},
                              {"  opis", RuleField::Opis, 4200}},
                             this);
  grid_ = ruleGrid(this, model_);

  auto* main = new QVBoxLayout(this);
  auto* head = new QGridLayout;
  finance::codeRow(head, 0, label(this, "Label1", "Bilans/[ema vid:"), txtBilans_, cmdBilans1_, lblBilans_, 2);
  finance::codeRow(head, 1, label(this, "Label2", "AOP broj i opis:"), txtAOPsifra_, nullptr, txtAOPopis_, 2);
  finance::codeRow(head, 2, label(this, "Label3", "konto:"), txtKonto_, cmdKonto1_, lblKonto_, 2);
  finance::codeRow(head, 3, label(this, "Label4", "u~estvuva so %"), txtProcent_, nullptr, nullptr);
  head->setColumnStretch(4, 1);
  main->addLayout(head);

  auto* frames = new QHBoxLayout;
  frames->addWidget(cyr::optionFrame(this, "Frame1", "pripa|a vo:", {optKolona1_, optKolona2_, optKolona3_}));
  frames->addWidget(cyr::optionFrame(this, "Frame2", "vo kolonata se:", {optSobira_, optVadi_}));
  frames->addWidget(cyr::optionFrame(this, "Frame3", "so strana:", {optDolzi_, optPobaruva_, optSaldo_}));
  frames->addWidget(cyr::optionFrame(this, "Frame4", "po~etna sostojba", {optSoPS_, optBezPS_, optSamoPS_}));
  frames->addStretch(1);
  main->addLayout(frames);
  // Chosen once in their frames; each frame keeps its own choice.
  for (QRadioButton* o : {optKolona2_, optSobira_, optSaldo_, optSoPS_}) o->setChecked(true);
  main->addWidget(grid_, 1);
  auto* foot = new QHBoxLayout;
  for (QPushButton* b : {cmdNova_, cmdPisi_, cmdPregled_, cmdBrisi_}) foot->addWidget(b);
  foot->addStretch(1);
  foot->addWidget(cmdIzlez_);
  main->addLayout(foot);
  // A rule typed is not read over: its save is refused over another
  // station's change of the line's rules, and the typed rule set aside.
  rules_.setUnsaved([this] { return !putRule_.isEmpty() && ruleTexts() != putRule_; });
  notice_ = new doc::ChangeNotice(this, rules_, [this] {
    if (!putRule_.isEmpty() && ruleTexts() != putRule_) {
      txtKonto_->setText(putRule_[0]);
      txtProcent_->setText(putRule_[1]);
      notice_->setAside();
    }
    model_->setRules(read_);
  });
  notice_->placeStatusLine(main);

  holdsValues(txtBilans_, schema::ColType::Long, value::Format::Int, 3);
  holdsValues(txtAOPsifra_, schema::ColType::Long, value::Format::Int, 3);
  holdsText(txtAOPopis_, kLineTextWidth);
  holdsText(txtKonto_, 6);
  holdsText(txtProcent_, 12);

  setKeyRule(txtBilans_, {.allowed = kSetDigitsFromZero, .successor = txtAOPsifra_});
  setKeyRule(txtAOPsifra_, {.allowed = kSetDigitsFromZero, .successor = txtAOPopis_});
  setKeyRule(txtAOPopis_, KeyRule::enterOnly(txtKonto_));
  setKeyRule(txtKonto_, KeyRule::enterOnly(txtProcent_));
  setKeyRule(txtProcent_, KeyRule::enterOnly(cmdPisi_));

  focus::onEnter(txtAOPsifra_, [this] { lookUpScheme(); });
  focus::onEnter(txtAOPopis_, [this] {
    if (txtAOPsifra_->text().isEmpty()) {
      msgBox(kMsgAopFirst, MsgIcon::Information);
      focus::moveFocusLater(txtAOPsifra_);
    }
  });
  focus::onEnter(txtKonto_, [this] { rebindGrid(); });
  focus::onLeave(txtKonto_, [this] { rebindGrid(); });
  focus::onEnter(txtProcent_, [this] { lookUpAccount(); });

  connect(cmdBilans1_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Opsto, kRulesCaller, "frmVidBilansi1", this); });
  connect(cmdKonto1_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Opsto, kRulesCaller, "frmKplan1", this); });
  connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& i) {
    if (!i.isValid() || i.row() >= static_cast<int>(model_->rules().size())) return;
    cmdBrisi_->setEnabled(true);
    txtKonto_->setText(model_->rules()[i.row()].rule.konto);
  });
  connect(cmdNova_, &QPushButton::clicked, this, [this] { newRule(); });
  connect(cmdPisi_, &QPushButton::clicked, this, [this] { save(); });
  connect(cmdPregled_, &QPushButton::clicked, this, [] { showWindow(kRuleListWindow); });
  connect(cmdBrisi_, &QPushButton::clicked, this, [this] { deleteRule(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { exitButton(); });

  states_.define(Browse, {.enable = {"cmdNova", "cmdPisi", "cmdPregled", "cmdBrisi"}, .exitCaption = kCaptionIzlezi});
  states_.define(Entry, {.enable = {"cmdPisi"}, .disable = {"cmdNova", "cmdPregled", "cmdBrisi"},
                         .exitCaption = kCaptionOtkazi});
  bindStates(this, states_);

  clearForm();
  rebindGrid();
  states_.apply(Entry);
  adding_ = true;
  placeCentered(this, kWidthTw, kHeightTw);
}

RuleBoxes FrmPSdefBilansi::boxes() const {
  RuleBoxes b;
  b.bilans = txtBilans_->text();
  b.aop = txtAOPsifra_->text();
  b.opis = finance::boxValue(txtAOPopis_);
  b.konto = txtKonto_->text();
  b.procent = txtProcent_->text();
  b.kolona = chosen({optKolona1_, optKolona2_, optKolona3_});
  b.sobira = chosen({optSobira_, optVadi_});
  b.strana = chosen({optDolzi_, optPobaruva_, optSaldo_});
  b.ps = chosen({optSoPS_, optBezPS_, optSamoPS_});
  return b;
}

void FrmPSdefBilansi::clearForm() {
  for (QLineEdit* b : {txtBilans_, txtAOPsifra_, txtKonto_}) b->clear();
  finance::setBoxValue(txtAOPopis_, {});
  txtProcent_->setText("100");
  putRule_ = ruleTexts();
}

QStringList FrmPSdefBilansi::ruleTexts() const { return {txtKonto_->text(), txtProcent_->text()}; }

ResultOf<doc::WatchedRows::Rows> FrmPSdefBilansi::readShown(const QSqlDatabase& db) {
  ResultOf<std::vector<StoredRule>> r = readLineRules(db, shownBilans_, shownAop_);
  if (!r) return Result(r);
  doc::WatchedRows::Rows rows;
  for (const StoredRule& s : r.value) {
    const StatementRule& x = s.rule;
    rows.push_back({s.bilans, x.aop, x.opis, x.konto, x.procent, x.kolona, x.sobira, x.strana, x.ps});
  }
  read_ = std::move(r.value);
  return ResultOf<doc::WatchedRows::Rows>::okWith(std::move(rows));
}

void FrmPSdefBilansi::rebindGrid() {
  // A line that cannot be read leaves the grid as it was, and the line it
  // was read for.
  const QString bilans = shownBilans_, aop = shownAop_;
  shownBilans_ = txtBilans_->text();
  shownAop_ = txtAOPsifra_->text();
  if (!notice_->read([this] { return rules_.read(bazaFirma()); },
                     [this] {
                       model_->setRules(read_);
                       putRule_ = ruleTexts();
                     })) {
    shownBilans_ = bilans;
    shownAop_ = aop;
  }
}

void FrmPSdefBilansi::lookUpScheme() {
  if (txtBilans_->text().isEmpty()) txtBilans_->setText("0");
  const ResultOf<finance::CodeLookup> s =
      finance::lookUpCode(bazaFirma(), "dVidBilans", "vblKluc", "vblOpis", value::leadingWhole(txtBilans_->text()));
  if (!reportResult(s)) return;
  if (s.value.name) {
    cyr::setCaption(lblBilans_, *s.value.name);
    return;
  }
  cyr::setCaption(lblBilans_, {});
  requestPick(Caller::Opsto, kRulesCaller, "frmVidBilansi1", this);
}

void FrmPSdefBilansi::lookUpAccount() {
  if (txtKonto_->text().isEmpty()) txtKonto_->setText(" ");
  const QString first = txtKonto_->text().trimmed().left(1);
  const bool formula = !first.isEmpty() && QString("ABCD").contains(first, Qt::CaseSensitive);
  if (!formula) {
    const ResultOf<finance::CodeLookup> k =
        finance::lookUpCode(bazaFirma(), "dKplan", "kplKonto", "kplOpis", txtKonto_->text());
    if (!reportResult(k)) return;
    if (k.value.name) {
      cyr::setCaption(lblKonto_, *k.value.name);
    } else {
      cyr::setCaption(lblKonto_, {});
      requestPick(Caller::Opsto, kRulesCaller, "frmKplan1", this);
    }
  }
  txtProcent_->selectAll();
}

void FrmPSdefBilansi::save() {
  const RuleBoxes b = boxes();
  const std::vector<BoxRefusal> refusals = ruleRefusals(b);
  if (!refusals.empty()) {
    for (const BoxRefusal& r : refusals) msgBox(r.text, MsgIcon::Question, r.title);
    if (QWidget* w = findChild<QWidget*>(refusals.back().box)) focus::moveFocus(w);
    return;
  }
  // A save that fails keeps the boxes and the grid as they were.
  Result r = Result::ok();
  if (!notice_->write([&] { return r = saveRule(bazaFirma(), firma().DozvoliKorisnik, b); })) {
    if (!r.isRefused() || r.focus().isEmpty()) return;
    focus::moveFocus(findChild<QWidget*>(r.focus()));
    return;
  }
  adding_ = false;
  states_.apply(Entry);
  rebindGrid();
  adding_ = true;
  focus::moveFocus(txtKonto_);
}

void FrmPSdefBilansi::deleteRule() {
  if (!askYesNo(kAskDeleteRule)) return;
  if (!notice_->write([&] {
        return Result(yearend::deleteRule(bazaFirma(), firma().DozvoliKorisnik, txtBilans_->text(),
                                          txtAOPsifra_->text(), txtKonto_->text()));
      }))
    return;
  // The grid shows what is left of the line.
  rebindGrid();
}

void FrmPSdefBilansi::newRule() {
  clearForm();
  states_.apply(Entry);
  adding_ = true;
}

void FrmPSdefBilansi::exitButton() {
  if (states_.exitCaption() == kCaptionIzlezi) {
    closeWindow(this);
    return;
  }
  states_.apply(Browse);
  clearForm();
  adding_ = false;
}

}  // namespace dx::yearend
