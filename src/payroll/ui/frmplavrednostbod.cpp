#include "payroll/ui/frmplavrednostbod.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <limits>

#include "common/core/cyrillic.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "payroll/core/employee_list.h"

namespace dx::payroll {

namespace {

constexpr const char* kHeads[] = {"dosie", "ime", "prezime", "vrednost bod", "bod RZ", "bod MT"};
constexpr int kWidthsTw[] = {800, 2000, 2900, 1500, 1500, 1500};

// A stored number as it is, without grouping or padded decimals.
QString asStored(double v) { return value::codec(value::ColType::Double).editText(v); }
QString asStored(Money m) { return value::codec(value::ColType::Money).editText(m.toDb()); }

}  // namespace

QLineEdit* FrmPlaVrednostBod::box(const char* name) const { return findChild<QLineEdit*>(name); }

FrmPlaVrednostBod::FrmPlaVrednostBod(QWidget* parent) : QWidget(parent) {
  setObjectName(kPointValueWindow);
  setWindowTitle(kPointValueCaption);
  setAttribute(Qt::WA_DeleteOnClose);

  auto label = [this](const char* name, const QString& caption7) { return cyr::label(this, name, caption7); };
  auto addBox = [&](const char* name, const QString& text, int maxLength, int letters) {
    auto* b = new QLineEdit(text, this);
    b->setObjectName(name);
    if (maxLength > 0) b->setMaxLength(maxLength);
    b->setAlignment(Qt::AlignRight);
    holdsText(b, letters);
    // A short box is no wider than its digits need.
    if (letters <= 10) b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QString(letters + 1, '8')) + 16);
    return b;
  };

  auto* main = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  QLineEdit* txtMesec = addBox("txtMesec", "1", 2, 3);
  QLineEdit* txtGodina = addBox("txtGodina", "2005", 4, 5);
  QLineEdit* txtBroj = addBox("txtBroj", "1", 1, 2);
  auto* pay = new QHBoxLayout;
  pay->addWidget(label("lblMesec", "mesec:"));
  pay->addWidget(txtMesec);
  pay->addSpacing(12);
  pay->addWidget(label("lblGodina", "godina"));
  pay->addWidget(txtGodina);
  pay->addSpacing(12);
  pay->addWidget(label("lblBroj", "plata broj"));
  pay->addWidget(txtBroj);
  pay->addStretch(1);
  top->addLayout(pay, 0, 0, 1, 8);

  QLineEdit* txtSifra1 = addBox("txtSifra1", "1", 9, 10);
  QLineEdit* txtSifra2 = addBox("txtSifra2", "9999", 9, 10);
  QLineEdit* txtDel1 = addBox("txtDelEdinica1", "1", 9, 10);
  QLineEdit* txtDel2 = addBox("txtDelEdinica2", "999", 9, 10);
  QPushButton* cmdVrab1 = cyr::button(this, "cmdVrab1", "...");
  QPushButton* cmdVrab2 = cyr::button(this, "cmdVrab2", "...");
  QPushButton* cmdDel1 = cyr::button(this, "cmdDel1", "...");
  QPushButton* cmdDel2 = cyr::button(this, "cmdDel2", "...");
  for (QPushButton* b : {cmdVrab1, cmdVrab2, cmdDel1, cmdDel2}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(28);
  }
  top->addWidget(label("lblVraboteni", "vraboteni"), 1, 0);
  top->addWidget(label("lblVrabOd", "od"), 1, 1, Qt::AlignRight);
  top->addWidget(txtSifra1, 1, 2);
  top->addWidget(cmdVrab1, 1, 3);
  top->addWidget(label("lblVrabDo", "do"), 1, 4, Qt::AlignRight);
  top->addWidget(txtSifra2, 1, 5);
  top->addWidget(cmdVrab2, 1, 6);
  top->addWidget(label("lblDelovni", "delovni edinici"), 2, 0);
  top->addWidget(label("lblDelOd", "od"), 2, 1, Qt::AlignRight);
  top->addWidget(txtDel1, 2, 2);
  top->addWidget(cmdDel1, 2, 3);
  top->addWidget(label("lblDelDo", "do:"), 2, 4, Qt::AlignRight);
  top->addWidget(txtDel2, 2, 5);
  top->addWidget(cmdDel2, 2, 6);
  cmdPrikazi_ = cyr::button(this, "cmdPrikazi", "Prika`i");
  top->addWidget(cmdPrikazi_, 1, 7, 2, 1);
  top->setColumnStretch(8, 1);
  main->addLayout(top);

  grid_ = new QTableWidget(0, 6, this);
  grid_->setObjectName("Grid2");
  grid_->setItemDelegate(new CyrItemDelegate(grid_));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(20);
  QStringList heads;
  for (const char* h : kHeads) heads << cyr::toDisplay(QString::fromLatin1(h));
  grid_->setHorizontalHeaderLabels(heads);
  grid_->horizontalHeader()->setStretchLastSection(false);
  setColumnWidthsTw(grid_, std::vector<int>(std::begin(kWidthsTw), std::end(kWidthsTw)));
  main->addWidget(grid_, 1);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(label("lblNova", "     NOVA         VREDNOST    NA BODOT"));
  QLineEdit* txtNova = addBox("txtNova", "0.00", 0, 16);
  bottom->addWidget(txtNova);
  cmdZapisi_ = cyr::button(this, "cmdZapisi", "zapi{i");
  cmdPecati_ = cyr::button(this, "cmdPecati", "pe~ati");
  cmdIzlezi_ = cyr::button(this, "cmdIzlezi", "izlezi");
  bottom->addWidget(cmdZapisi_);
  bottom->addStretch(1);
  bottom->addWidget(cmdPecati_);
  bottom->addWidget(cmdIzlezi_);
  main->addLayout(bottom);

  // Enter moves box to box; the pay's boxes are checked as they are left.
  const std::pair<QLineEdit*, QWidget*> chain[] = {{txtMesec, txtGodina}, {txtGodina, txtBroj},
                                                   {txtBroj, txtSifra1},  {txtSifra1, txtSifra2},
                                                   {txtSifra2, txtDel1},  {txtDel1, txtDel2},
                                                   {txtDel2, cmdPrikazi_}};
  for (const auto& [from, to] : chain) setKeyRule(from, KeyRule::enterOnly(to));
  KeyRule nova;
  nova.conversion = DecimalConversion::CommaToPoint;
  nova.successor = cmdPrikazi_;
  setKeyRule(txtNova, nova);
  setTabOrder(txtMesec, txtGodina);
  setTabOrder(txtGodina, txtBroj);
  setTabOrder(txtBroj, txtSifra1);
  setTabOrder(txtSifra1, txtSifra2);
  setTabOrder(txtSifra2, txtDel1);
  setTabOrder(txtDel1, txtDel2);
  setTabOrder(txtDel2, cmdPrikazi_);
  setTabOrder(cmdPrikazi_, grid_);
  setTabOrder(grid_, txtNova);
  setTabOrder(txtNova, cmdZapisi_);
  setTabOrder(cmdZapisi_, cmdPecati_);
  setTabOrder(cmdPecati_, cmdIzlezi_);

  for (QLineEdit* b : {txtMesec, txtGodina, txtBroj})
    focus::onLeave(b, [this, b] {
      if (b->text().trimmed().isEmpty()) b->setText("0");
      const int v = int(value::leadingWhole(b->text()));
      const QString name = b->objectName();
      const char* refusal = nullptr;
      if (name == "txtMesec" && (v < 1 || v > 12)) refusal = kMsgPrepMonth;
      if (name == "txtGodina" && (v < kPrepFirstYear || v > kPrepLastYear)) refusal = kMsgPrepYear;
      if (name == "txtBroj" && (v < 1 || v > 4)) refusal = kMsgPayNumberRange;
      if (!refusal) return;
      msgBox(refusal, MsgIcon::Information);
      focus::keepFocus(b);
    });
  // Each bound is looked up when the focus passes on from it.
  focus::onEnter(txtSifra2, [this] { lookUp("txtSifra1", "0", RangeBound::Employee, 0, kPickFrom); });
  focus::onEnter(txtDel1, [this] { lookUp("txtSifra2", "9999", RangeBound::Employee, 9999, kPickTo); });
  focus::onEnter(txtDel2, [this] { lookUp("txtDelEdinica1", "1", RangeBound::Unit, 0, kPickFrom); });
  focus::onEnter(cmdPrikazi_, [this] { lookUp("txtDelEdinica2", "999", RangeBound::Unit, 999, kPickTo); });

  connect(cmdVrab1, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, kPickFrom, kEmployeeListWindow, this); });
  connect(cmdVrab2, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, kPickTo, kEmployeeListWindow, this); });
  connect(cmdDel1, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, kPickFrom, "frmDelEdinici1", this); });
  connect(cmdDel2, &QPushButton::clicked, this, [this] { requestPick(Caller::Opsto, kPickTo, "frmDelEdinici1", this); });
  connect(cmdPrikazi_, &QPushButton::clicked, this, [this] { prikazi(); });
  connect(cmdZapisi_, &QPushButton::clicked, this, [this] { zapisi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { pecati(); });
  connect(cmdIzlezi_, &QPushButton::clicked, this, [this] {
    resetCallers({Caller::Opsto});
    closeWindow(this);
  });
  escPresses(this, cmdIzlezi_);

  placeCentered(this, kWidthTw, kHeightTw);
  txtGodina->setText(QString::number(firma().RabotenDatum.year()));
  txtMesec->setText(QString::number(firma().RabotenDatum.month()));
  // At first every row of the pay, in every unit.
  PayRowRange all = range();
  all.vrabotenOd = all.delEdinicaOd = std::numeric_limits<qint64>::min();
  all.vrabotenDo = all.delEdinicaDo = std::numeric_limits<qint64>::max();
  showRows(all);
}

PayRowRange FrmPlaVrednostBod::range() const {
  auto whole = [this](const char* name) { return value::leadingWhole(box(name)->text()); };
  PayRowRange r;
  r.key = {int(whole("txtGodina")), int(whole("txtMesec")), int(whole("txtBroj"))};
  r.vrabotenOd = whole("txtSifra1");
  r.vrabotenDo = whole("txtSifra2");
  r.delEdinicaOd = whole("txtDelEdinica1");
  r.delEdinicaDo = whole("txtDelEdinica2");
  return r;
}

void FrmPlaVrednostBod::lookUp(const char* name, const char* emptyText, RangeBound kind, qint64 widest, int pick) {
  QLineEdit* b = box(name);
  if (b->text().trimmed().isEmpty()) b->setText(emptyText);
  const qint64 code = value::leadingWhole(b->text());
  // The widest to-bound takes every row without a look-up.
  if (widest > 0 && code >= widest) return;
  ResultOf<bool> unknown = boundUnknown(bazaFirma(), kind, code);
  if (!reportResult(unknown) || !unknown.value) return;
  requestPick(Caller::Opsto, std::uint8_t(pick), kind == RangeBound::Employee ? kEmployeeListWindow : "frmDelEdinici1",
              this);
}

bool FrmPlaVrednostBod::checkPay(bool tell) {
  const PayKey k = range().key;
  const char* refusal = nullptr;
  const char* name = nullptr;
  if (k.mesec < 1 || k.mesec > 12) {
    refusal = kMsgPrepMonth;
    name = "txtMesec";
  } else if (k.godina < kPrepFirstYear || k.godina > kPrepLastYear) {
    refusal = kMsgPrepYear;
    name = "txtGodina";
  } else if (k.broj < 1 || k.broj > 4) {
    refusal = kMsgPayNumberRange;
    name = "txtBroj";
  }
  if (!refusal) return true;
  if (tell) {
    msgBox(refusal, MsgIcon::Information);
    focus::moveFocus(box(name));
  }
  return false;
}

void FrmPlaVrednostBod::showRows(const PayRowRange& r) {
  ResultOf<std::vector<PointValueRow>> rows = pointValueRows(bazaFirma(), r);
  grid_->setRowCount(0);
  if (!reportResult(rows)) return;
  grid_->setRowCount(int(rows.value.size()));
  for (int i = 0; i < int(rows.value.size()); ++i) {
    const PointValueRow& p = rows.value[size_t(i)];
    const QString cells[] = {QString::number(p.vraboten), p.ime,           p.prezime,
                             asStored(p.vrednostBod),     asStored(p.bodoviRZ), asStored(p.bodoviMT)};
    for (int c = 0; c < 6; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setTextAlignment(c == 1 || c == 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
      grid_->setItem(i, c, item);
    }
  }
}

void FrmPlaVrednostBod::prikazi() {
  if (!checkPay(true)) return;
  showRows(range());
}

void FrmPlaVrednostBod::zapisi() {
  const Money nova = leadingAmount(box("txtNova")->text());
  if (!(nova > Money())) {
    focus::moveFocus(box("txtSifra1"));
    return;
  }
  if (!checkPay(true)) return;
  // The rows the fields name are shown first; they are the ones written.
  const PayRowRange r = range();
  showRows(r);
  ResultOf<int> n = setPointValue(bazaFirma(), firma().DozvoliKorisnik, r, nova);
  if (!reportResult(n)) return;
  showRows(r);
}

void FrmPlaVrednostBod::pecati() {
  if (!checkPay(true)) return;
  report::showReport(preparedPayPrint(range()), this);
}

}  // namespace dx::payroll
