#include "vat/ui/frmddvqelvan.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/core/answer_table.h"
#include "common/core/clock.h"
#include "common/core/cyrillic.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/report/naslov.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "finance/core/journal_writer.h"
#include "finance/ui/journal_ui.h"

namespace dx::vat {

using finance::button;
using finance::label;
using unitvat::Row;

FrmDDVQelvan::FrmDDVQelvan(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  auto* main = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  txtMesec_ = finance::box(this, "txtMesec", 2, QString::number(dx::today().month()));
  holdsText(txtMesec_, 3);
  txtProekt1_ = finance::box(this, "txtProekt1", 5, "2000");
  txtProekt2_ = finance::box(this, "txtProekt2", 5, "2999");
  holdsText(txtProekt1_, 5);
  holdsText(txtProekt2_, 5);
  lblProekt1_ = label(this, "lblProekt1", unitvat::kCelaEdinica);
  lblProekt2_ = label(this, "lblProekt2", unitvat::kCelaEdinica);
  lblProekt1_->setMinimumWidth(160);
  lblProekt2_->setMinimumWidth(160);
  QPushButton* cmdProekt1 = button(this, "cmdProekt1", "...");
  QPushButton* cmdProekt2 = button(this, "cmdProekt2", "...");
  top->addWidget(label(this, "Label1", "mesec"), 0, 0);
  top->addWidget(txtMesec_, 0, 1);
  top->addWidget(label(this, "Label2", "od D.E."), 1, 0);
  top->addWidget(txtProekt1_, 1, 1);
  top->addWidget(cmdProekt1, 1, 2);
  top->addWidget(lblProekt1_, 1, 3);
  top->addWidget(label(this, "Label3", "do D.E."), 2, 0);
  top->addWidget(txtProekt2_, 2, 1);
  top->addWidget(cmdProekt2, 2, 2);
  top->addWidget(lblProekt2_, 2, 3);
  QGroupBox* frame = cyr::frame(this, "Frame1", "DDV nalog");
  auto* fl = new QHBoxLayout(frame);
  optSo_ = cyr::option(frame, "optSoDDVnalog", "so");
  optBez_ = cyr::option(frame, "optBezDDVnalog", "bez");
  optBez_->setChecked(true);
  fl->addWidget(optSo_);
  fl->addWidget(optBez_);
  top->addWidget(frame, 0, 4, 3, 1);
  QPushButton* cmdPregled = button(this, "cmdPregled", "prika`i");
  top->addWidget(cmdPregled, 0, 5, 3, 1);
  top->setColumnStretch(6, 1);
  main->addLayout(top);

  grid_ = new QTableWidget(0, 9, this);
  grid_->setObjectName("Grid1");
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QStringList heads;
  for (const char* h : {"D.E.", "opis", "konto", "opis", "prihodi", "trosoci", "razlika", "osnovica", "ddv "})
    heads << cyr::toDisplay(QString::fromLatin1(h));
  grid_->setHorizontalHeaderLabels(heads);
  // The names of the units and accounts in the display font.
  grid_->setItemDelegate(new CyrItemDelegate(grid_));
  const int widths[] = {600, 2200, 800, 2350, 1500, 1500, 1500, 1500, 1500};
  for (int c = 0; c < 9; ++c) grid_->setColumnWidth(c, widths[c] / 15);
  grid_->verticalHeader()->setDefaultSectionSize(20);
  main->addWidget(grid_, 1);

  auto* totals = new QHBoxLayout;
  auto total = [this, totals](const char* name, const char* caption) {
    totals->addWidget(label(this, (QByteArray("lbl") + name).constData(), caption));
    QLineEdit* e = finance::box(this, name, 20, "0", Qt::AlignRight);
    e->setReadOnly(true);
    holdsValues(e, schema::ColType::Money, value::Format::Amount);
    totals->addWidget(e);
    return e;
  };
  txt7_ = total("txt7", "prihodi");
  txt4_ = total("txt4", "trosoci");
  txtSaldo_ = total("txtSaldo", "razlika");
  txtOsnovica_ = total("txtOsnovica", "osnovica");
  txtDDV_ = total("txtDDV", "ddv");
  main->addLayout(totals);

  auto* buttons = new QHBoxLayout;
  cmdGlEdna_ = button(this, "cmdGlEdna", "analiti~ki");
  cmdGlSite_ = button(this, "cmdGlSite", "zbirno");
  cmdGlEdna_->setEnabled(false);
  cmdGlSite_->setEnabled(false);
  txtVidNalog_ = finance::box(this, "txtVidNalog", 4, unitvat::kVidDdv);
  holdsText(txtVidNalog_, 5);
  QPushButton* cmdKontiraj = button(this, "cmdKontiraj", "kontiraj");
  QPushButton* cmdIzlez = button(this, "cmdIzlez", "izlezi");
  buttons->addWidget(cmdGlEdna_);
  buttons->addWidget(cmdGlSite_);
  buttons->addStretch(1);
  buttons->addWidget(txtVidNalog_);
  buttons->addWidget(cmdKontiraj);
  buttons->addWidget(cmdIzlez);
  main->addLayout(buttons);

  KeyRule digits;
  digits.allowed = kSetDigitsFromZero;
  keyRuleChain(digits, {txtMesec_, txtProekt1_, txtProekt2_}, cmdPregled);
  focus::onLeave(txtProekt1_, [this] {
    if (txtProekt1_->text().trimmed().isEmpty()) txtProekt1_->setText("0");
  });
  focus::onLeave(txtProekt2_, [this] {
    if (txtProekt2_->text().trimmed().isEmpty()) txtProekt2_->setText("2999");
  });

  connect(cmdPregled, &QPushButton::clicked, this, &FrmDDVQelvan::prikazi);
  connect(cmdGlEdna_, &QPushButton::clicked, this, [this] { pecati(false); });
  connect(cmdGlSite_, &QPushButton::clicked, this, [this] { pecati(true); });
  connect(cmdKontiraj, &QPushButton::clicked, this, &FrmDDVQelvan::kontiraj);
  connect(cmdIzlez, &QPushButton::clicked, this, &QWidget::close);
  connect(cmdProekt1, &QPushButton::clicked, this, [this] { requestPick(Caller::Kartica, 80, "frmPatnik1", this); });
  connect(cmdProekt2, &QPushButton::clicked, this, [this] { requestPick(Caller::Kartica, 81, "frmPatnik1", this); });
  setAttribute(Qt::WA_DeleteOnClose);
}

void FrmDDVQelvan::closeEvent(QCloseEvent* e) {
  resetCallers({Caller::Kartica});
  QWidget::closeEvent(e);
}

bool FrmDDVQelvan::checkUnit(QLineEdit* box, QLabel* name, int caller) {
  QSqlQuery q(bazaFirma());
  if (!reportResult(run(q, "SELECT patIme FROM dPatnik WHERE patKluc = ?", {box->text().trimmed().toLongLong()},
                        kTitleGreskaCitanje)))
    return false;
  if (q.next()) {
    cyr::setCaption(name, q.value(0).toString());
    return true;
  }
  requestPick(Caller::Kartica, static_cast<std::uint8_t>(caller), "frmPatnik1", this);
  return false;
}

void FrmDDVQelvan::prikazi() {
  if (txtProekt1_->text().trimmed().isEmpty()) txtProekt1_->setText("0");
  if (txtProekt2_->text().trimmed().isEmpty()) txtProekt2_->setText("2999");
  bool ok1 = false, ok2 = false, okM = false;
  const int month = txtMesec_->text().trimmed().toInt(&okM);
  const qint64 from = txtProekt1_->text().trimmed().toLongLong(&ok1);
  const qint64 to = txtProekt2_->text().trimmed().toLongLong(&ok2);
  if (!okM || month < 1 || month > 12) {
    msgBox(unitvat::kMsgLosMesec);
    focus::moveFocusLater(txtMesec_);
    return;
  }
  bool good = true;
  if (from != unitvat::kFirstUnit) good = checkUnit(txtProekt1_, lblProekt1_, 80) && good;
  if (to != unitvat::kLastUnit) good = checkUnit(txtProekt2_, lblProekt2_, 81) && good;
  if (!good || !ok1 || !ok2) return;
  ResultOf<unitvat::List> r =
      unitvat::unitVat(bazaFirma(), {.month = month, .fromUnit = from, .toUnit = to, .withDdvJournal = optSo_->isChecked()});
  if (!reportResult(r)) return;
  list_ = r.value;
  listMonth_ = month;
  grid_->setRowCount(static_cast<int>(list_.rows.size()));
  for (int i = 0; i < static_cast<int>(list_.rows.size()); ++i) {
    const Row& row = list_.rows[i];
    QStringList cells(9);
    if (row.kind == Row::Kind::Account) {
      cells = {QString::number(row.unit), row.unitName, row.konto, row.kontoOpis, value::amount(row.prihodi),
               value::amount(row.trosoci), "0.00", "0.00", "0.00"};
    } else if (row.kind == Row::Kind::Subtotal) {
      cells = {QString::number(row.unit), row.unitName, " ", row.kontoOpis, value::amount(row.prihodi),
               value::amount(row.trosoci), value::amount(row.razlika), value::amount(row.osnovica),
               value::amount(row.ddv)};
    }
    for (int c = 0; c < 9; ++c) {
      auto* it = new QTableWidgetItem(cells[c]);
      if (c >= 4) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (row.kind == Row::Kind::Subtotal) it->setBackground(Qt::white);
      grid_->setItem(i, c, it);
    }
  }
  txt7_->setText(value::amount(list_.prihodi));
  txt4_->setText(value::amount(list_.trosoci));
  txtSaldo_->setText(value::amount(list_.saldo));
  txtOsnovica_->setText(list_.saldo.isZero() ? "0" : value::amount(list_.osnovica));
  txtDDV_->setText(list_.saldo.isZero() ? "0" : value::amount(list_.ddv));
  cmdGlEdna_->setEnabled(true);
  cmdGlSite_->setEnabled(true);
}

void FrmDDVQelvan::pecati(bool zbirno) {
  // The account rows, in their order.
  std::vector<report::Params> rows;
  int stavka = 0;
  for (const Row& row : list_.rows) {
    ++stavka;
    if (row.kind != Row::Kind::Account || row.konto.trimmed().isEmpty()) continue;
    rows.push_back({{"Stavka", stavka},
                    {"Broj1", row.unit},
                    {"Tekst1", row.konto},
                    {"Tekst2", row.kontoOpis},
                    {"Tekst3", row.unitName},
                    {"Iznos1", row.prihodi},
                    {"Iznos2", row.trosoci}});
  }
  if (!report::polniIzlezRows(rows)) return;
  report::Launch l = report::Launch::forSession(zbirno ? kTemplateZbirno : kTemplate);
  l.dataFiles = {report::parameterData(), report::parameterData()};
  // The units' names as stored, not as the labels show them.
  l.naslov = report::Params{{"Tekst6", cyr::labelText(lblProekt1_)}, {"Tekst7", cyr::labelText(lblProekt2_)},
                            {"Broj1", txtMesec_->text().trimmed().toInt()},
                            {"Broj6", txtProekt1_->text().trimmed().toLongLong()},
                            {"Broj7", txtProekt2_->text().trimmed().toLongLong()}};
  report::showReport(l, this);
}

void FrmDDVQelvan::kontiraj() {
  txtVidNalog_->setText(unitvat::kVidDdv);
  bool ok = false;
  const int month = txtMesec_->text().trimmed().toInt(&ok);
  // The journal of the month the list was built for.
  const int posted = listMonth_ > 0 ? listMonth_ : (ok ? month : 0);
  ResultOf<int> r = unitvat::postSettlement(bazaFirma(), finance::Access::session("dozDDV"), firma().ProfilFirma,
                                            posted, firma().AktivnaGodina, list_);
  if (!reportResult(r)) return;
  if (r.value <= 0) {
    msgBox(unitvat::kMsgNistoZaKnizenje, MsgIcon::Information, unitvat::journalTitle(posted));
    return;
  }
  msgBox(unitvat::kMsgUspesno, MsgIcon::Information, unitvat::journalTitle(posted));
}

}  // namespace dx::vat
