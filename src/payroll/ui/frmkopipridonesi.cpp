#include "payroll/ui/frmkopipridonesi.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include "common/ui/company_lists.h"
#include <QPushButton>
#include <QVBoxLayout>

#include "common/core/db/db_place.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "payroll/core/rate_copy.h"

namespace dx::payroll {

namespace {

// A municipality box: three digits, right-aligned, "0" at the start.
QLineEdit* municipalityBox(QWidget* parent, const QString& name) {
  auto* b = new QLineEdit("0", parent);
  b->setObjectName(name);
  b->setMaxLength(3);
  b->setAlignment(Qt::AlignRight);
  holdsText(b, 4);
  KeyRule digits;
  digits.allowed = kSetDigits;
  setKeyRule(b, digits);
  return b;
}

}  // namespace

FrmKopiPridonesi::FrmKopiPridonesi(QWidget* parent) : QWidget(parent) {
  setObjectName(kRateCopyWindow);
  setWindowTitle(kRateCopyCaption);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* main = new QVBoxLayout(this);
  auto* heading = cyr::label(this, "lblNaslov", "Kopirawe Pridonesi");
  QFont f = heading->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  heading->setFont(f);
  main->addWidget(heading, 0, Qt::AlignHCenter);

  auto* lists = new QGridLayout;
  companies_ = new CompanyLists(this, [this](const QString& path) { showCompanyPath(txtFirma_, path); });
  lists->addWidget(cyr::label(this, "lblGodina", "od godina"), 0, 0);
  lists->addWidget(cyr::label(this, "lblFirmaOd", "od firma"), 0, 1);
  lists->addWidget(companies_->folders(), 1, 0);
  lists->addWidget(companies_->files(), 1, 1);
  lists->setColumnStretch(1, 2);
  lists->setColumnStretch(0, 1);
  main->addLayout(lists, 1);

  auto* firmaRow = new QHBoxLayout;
  txtFirma_ = new QLineEdit(this);
  txtFirma_->setObjectName("txtFirma");
  // A path under the data root: the box takes the rest of its row.
  holdsText(txtFirma_, 48);
  firmaRow->addWidget(cyr::label(this, "lblFirma", "firma od koja }e se prenese:"));
  firmaRow->addWidget(txtFirma_, 1);
  main->addLayout(firmaRow);

  auto* g = new QGridLayout;
  txtOpstina_ = municipalityBox(this, "txtOpstina");
  txtOpstina1_ = municipalityBox(this, "txtOpstina1");
  auto* cmdOpstina = cyr::signButton(this, "cmdOpstina", "...");
  auto* cmdOpstina1 = cyr::signButton(this, "cmdOpstina1", "...");
  lblOpstina_ = cyr::label(this, "lblOpstina", "");
  lblOpstina1_ = cyr::label(this, "lblOpstina1", "");
  for (QLabel* l : {lblOpstina_, lblOpstina1_}) {
    // A municipality's 30 letters.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QString(30, 'W')));
  }
  g->addWidget(cyr::label(this, "lblOd", "od op{tina"), 0, 0);
  g->addWidget(txtOpstina_, 0, 1);
  g->addWidget(cmdOpstina, 0, 2);
  g->addWidget(lblOpstina_, 0, 3);
  g->addWidget(cyr::label(this, "lblVo", "vo op{tina"), 1, 0);
  g->addWidget(txtOpstina1_, 1, 1);
  g->addWidget(cmdOpstina1, 1, 2);
  g->addWidget(lblOpstina1_, 1, 3);
  g->setColumnStretch(3, 1);
  main->addLayout(g);

  auto* buttons = new QHBoxLayout;
  cmdPrevzemi_ = cyr::button(this, "cmdPrevzemi", "kopiraj");
  cmdIzlez_ = cyr::button(this, "cmdIzlez", "Izlezi");
  buttons->addStretch(1);
  buttons->addWidget(cmdPrevzemi_);
  buttons->addWidget(cmdIzlez_);
  main->addLayout(buttons);

  // "kopiraj" is the default button: Enter in a box runs the copy.
  for (QLineEdit* b : {txtFirma_, txtOpstina_, txtOpstina1_})
    connect(b, &QLineEdit::returnPressed, cmdPrevzemi_, &QPushButton::click);
  escPresses(this, cmdIzlez_);

  // The municipality boxes start empty when entered and get "0" back when
  // left empty; entering the target names the source.
  for (QLineEdit* b : {txtOpstina_, txtOpstina1_}) {
    focus::onEnter(b, [b] { b->clear(); });
    focus::onLeave(b, [b] {
      if (b->text().isEmpty()) b->setText("0");
    });
  }
  focus::onEnter(txtOpstina1_, [this] { nameMunicipality(txtOpstina_, lblOpstina_); });
  connect(cmdOpstina, &QPushButton::clicked, this, [this] {
    if (!requestPick(Caller::Nalog, kCallerFromMunicipality, "frmOpstina1", this)) resetCallers({Caller::Nalog});
  });
  connect(cmdOpstina1, &QPushButton::clicked, this, [this] {
    if (!requestPick(Caller::Nalog, kCallerToMunicipality, "frmOpstina1", this)) resetCallers({Caller::Nalog});
  });
  opensWindow(cmdOpstina, "frmOpstina1");
  opensWindow(cmdOpstina1, "frmOpstina1");

  // The year folders of the data root; a click shows a year's companies.
  companies_->showFolder(yearFolder(firma().AktivnaGodina));

  connect(cmdPrevzemi_, &QPushButton::clicked, this, [this] { kopiraj(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { exitClicked(); });
  placeCentered(this, kWidthTw, kHeightTw);
  if (firma().PatekaFirma.isEmpty()) msgBox(kMsgNoCompanyOpen, MsgIcon::Critical, kTitleNoCompanyOpen);
}

void FrmKopiPridonesi::showFolder(const QString& folder) { companies_->showFolder(folder); }

QString FrmKopiPridonesi::folder() const { return companies_->folder(); }

bool FrmKopiPridonesi::nameMunicipality(QLineEdit* box, QLabel* label) {
  const std::optional<qint64> code = value::readWhole(box->text().trimmed());
  std::optional<QString> name;
  if (code) {
    ResultOf<std::optional<QString>> m = municipalityName(bazaFirma(), *code);
    if (!reportResult(m)) return false;
    name = m.value;
  }
  cyr::setCaption(label, name.value_or(kMsgNoSuchMunicipality));
  return name.has_value();
}

void FrmKopiPridonesi::kopiraj() {
  bool allowed = nameMunicipality(txtOpstina_, lblOpstina_);
  allowed = nameMunicipality(txtOpstina1_, lblOpstina1_) && allowed;
  const QString path = companyPathIn(txtFirma_);
  auto done = [this](const QString& text) {
    msgBox(text, MsgIcon::None, kRateCopyTitle);
    focus::moveFocus(cmdIzlez_);
  };
  if (path.isEmpty() || path == " ") {
    msgBox(kMsgRateCopyNoSource, MsgIcon::Information);
    done(kMsgRatesNotCopied);
    return;
  }
  if (!allowed) {
    done(kMsgRatesNotCopied);
    return;
  }
  const RateCopy copy{path, value::readWhole(txtOpstina_->text().trimmed()).value_or(0),
                      value::readWhole(txtOpstina1_->text().trimmed()).value_or(0)};
  ResultOf<RateCopyOutcome> r = copyRates(bazaFirma(), firma().DozvoliKorisnik, copy);
  if (!reportResult(r)) {
    focus::moveFocus(cmdIzlez_);
    return;
  }
  done(rateCopyReport(r.value, copy));
}

void FrmKopiPridonesi::exitClicked() {
  if (txtFirma_->text().isEmpty()) msgBox(kMsgRatesNotCopied, MsgIcon::None, kRateCopyTitle);
  closeWindow(this);
}

}  // namespace dx::payroll
