#include "payroll/ui/frmpodatocipio.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/core/cyrillic.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "payroll/core/employee.h"
#include "payroll/ui/pay_review_kit.h"
#include "common/ui/windows.h"

namespace dx::payroll {

namespace {

// The list's columns: title, width in twips, centred.
struct PioColumn {
  const char* title;
  int widthTw;
  bool centre;
};
constexpr PioColumn kPioColumns[] = {{" # ", 400, true},           {"dano~en broj", 1500, false},
                                     {"mati~.broj", 1100, false},   {"d.e.", 500, false},
                                     {"regist.broj", 1200, false},  {"EMBG", 1600, false},
                                     {"prezime", 2200, false},      {"ime", 1500, false},
                                     {"datum vrabot.", 1200, true}};
constexpr int kPioColumnCount = 9;

}  // namespace

QLineEdit* FrmPodatociPIO::box(const char* name) const { return findChild<QLineEdit*>(name); }

FrmPodatociPIO::FrmPodatociPIO(QWidget* parent) : QWidget(parent) {
  setObjectName(kPioWindow);
  setWindowTitle(kPioCaption);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* main = new QVBoxLayout(this);

  // The pay: month, year, number; the buttons.
  auto* top = new QHBoxLayout;
  QLabel* Label1 = cyr::label(this, "Label1", "vrz baza na podatoci od plata za mesec:");
  top->addWidget(Label1);
  QLineEdit* txtMesec = payBox(this, "txtMesec", "7", 0, 3, BoxWidth::Grows);
  QLineEdit* txtGodina = payBox(this, "txtGodina", QString::number(firma().AktivnaGodina), 0, 5, BoxWidth::Grows);
  QLineEdit* txtBroj = payBox(this, "txtBroj", "1", 0, 2, BoxWidth::Grows);
  for (QLineEdit* b : {txtMesec, txtGodina, txtBroj}) top->addWidget(b);
  top->addSpacing(12);
  cmdPrikazi_ = cyr::button(this, "cmdPrikazi", "prika`i");
  cmdDisketa_ = cyr::button(this, "cmdDisketa", "zapi{i na disketa");
  cmdIzlezi_ = cyr::button(this, "cmdIzlezi", "izlezi");
  top->addWidget(cmdPrikazi_);
  top->addStretch(1);
  top->addWidget(cmdDisketa_);
  top->addWidget(cmdIzlezi_);
  main->addLayout(top);

  // The list: one row per employee of the pay.
  Grid2_ = new QTableWidget(0, kPioColumnCount, this);
  Grid2_->setObjectName("Grid2");
  Grid2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid2_->verticalHeader()->hide();
  Grid2_->setWordWrap(false);
  tipBackground(Grid2_);
  setTitles();
  main->addWidget(Grid2_, 1);

  // Enter moves on to the list button; a box is checked on leaving.
  setKeyRule(txtMesec, KeyRule::enterOnly(txtGodina));
  setKeyRule(txtGodina, KeyRule::enterOnly(txtBroj));
  setKeyRule(txtBroj, KeyRule::enterOnly(cmdPrikazi_));
  for (QLineEdit* e : {txtMesec, txtGodina, txtBroj}) {
    focus::onEnter(e, [e] { e->selectAll(); });
    focus::onLeave(e, [this, e] { checkBox(e); });
  }
  setTabOrder(txtMesec, txtGodina);
  setTabOrder(txtGodina, txtBroj);
  setTabOrder(txtBroj, cmdPrikazi_);
  setTabOrder(cmdPrikazi_, cmdDisketa_);
  setTabOrder(cmdDisketa_, cmdIzlezi_);

  connect(cmdPrikazi_, &QPushButton::clicked, this, [this] { prikazi(); });
  connect(cmdDisketa_, &QPushButton::clicked, this, [this] { naDisketa(); });
  connect(cmdIzlezi_, &QPushButton::clicked, this, [this] { closeWindow(this); });
  escPresses(this, cmdIzlezi_);

  placeCentered(this, kWidthTw, kHeightTw, WindowSizing::Fixed);
  txtMesec->setFocus();
}

void FrmPodatociPIO::setTitles() {
  QStringList titles;
  for (int c = 0; c < kPioColumnCount; ++c) {
    titles << cyr::toDisplay(QString::fromLatin1(kPioColumns[c].title));
    Grid2_->setColumnWidth(c, twipsToPixelsX(kPioColumns[c].widthTw, this));
  }
  Grid2_->setHorizontalHeaderLabels(titles);
}

bool FrmPodatociPIO::checkBox(QLineEdit* b) {
  if (b->text().trimmed().isEmpty()) b->setText("0");
  const std::optional<qint64> v = value::readWhole(b->text().trimmed());
  const QString name = b->objectName();
  bool ok = false;
  const char* msg = kMsgPioPayNumber;
  if (name == "txtMesec") {
    ok = v && pioMonthOk(int(*v));
    msg = kMsgPioMonth;
  } else if (name == "txtGodina") {
    ok = v && pioYearOk(int(*v));
    msg = kMsgPioYear;
  } else {
    ok = v && pioPayNumberOk(int(*v));
  }
  if (!ok) {
    msgBox(msg, MsgIcon::Information);
    focus::moveFocusLater(b);
  }
  return ok;
}

void FrmPodatociPIO::prikazi() {
  for (const char* name : {"txtMesec", "txtGodina", "txtBroj"})
    if (!checkBox(box(name))) return;
  auto whole = [this](const char* name) { return int(*value::readWhole(box(name)->text().trimmed())); };
  ResultOf<PioInput> in = readPioInput(bazaFirma(), {whole("txtGodina"), whole("txtMesec"), whole("txtBroj")});
  if (!reportResult(in)) return;
  shown_ = pioList(in.value);
  Grid2_->clearContents();
  Grid2_->setRowCount(int(shown_.rows.size()));
  setTitles();
  for (int i = 0; i < int(shown_.rows.size()); ++i) {
    const PioRow& r = shown_.rows[size_t(i)];
    const QString cells[kPioColumnCount] = {QString::number(r.rbr), r.edb, r.statistika, r.unit, r.regBroj, r.embg,
                                            cyr::toDisplay(r.prezime), cyr::toDisplay(r.ime),
                                            pioDateText(r.vraboten)};
    for (int c = 0; c < kPioColumnCount; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setTextAlignment((kPioColumns[c].centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
      Grid2_->setItem(i, c, item);
    }
  }
  // The warnings after the list is shown, so that the user sees whom they name.
  for (const PioWarning& w : shown_.warnings) msgBox(w.text, MsgIcon::Information, w.title);
}

void FrmPodatociPIO::naDisketa() {
  ResultOf<QByteArray> bytes = pioFileBytes(shown_);
  if (!reportResult(bytes)) return;
  if (firma().DozvoliKorisnik.level(kRightsField) < 2) {
    msgBox(kMsgPioNoRight, MsgIcon::Information);
    return;
  }
  msgBox(kMsgPioDiskette, MsgIcon::Information, kTitlePioDiskette);
  ResultOf<QString> w = writePioFile(firma().DozvoliKorisnik, firma().PatekaFirma, bytes.value);
  if (!reportResult(w)) return;
  msgBox(kMsgPioWritten, MsgIcon::Information, QDir::toNativeSeparators(w.value));
}

}  // namespace dx::payroll
