#include "payroll/ui/frmplataevt2.h"

#include <algorithm>

#include <QFrame>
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
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "payroll/core/employee_list.h"
#include "payroll/ui/pay_review_kit.h"

namespace dx::payroll {

namespace {

constexpr const char* kEvt2ListHeads[] = {"dosie", "ime", "prezime", "d.e."};
constexpr int kEvt2ListWidthsTw[] = {700, 1100, 1700, 500};
constexpr Qt::Alignment kEvt2ListAlign[] = {Qt::AlignRight, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter};

}  // namespace

QLineEdit* FrmPlataEVT2::box(const char* name) const { return findChild<QLineEdit*>(name); }

FrmPlataEVT2::FrmPlataEVT2(QWidget* parent) : QWidget(parent) {
  setObjectName(kEvt2Window);
  setWindowTitle(kEvt2Caption);
  setAttribute(Qt::WA_DeleteOnClose);

  auto label = [this](const char* name, const QString& caption7) { return cyr::label(this, name, caption7); };
  auto frame = [&](const char* name) {
    auto* f = new QFrame(this);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Box);
    return f;
  };
  auto* main = new QVBoxLayout(this);
  // Narrow margins: with its whole card the window is as high as a laptop's
  // screen leaves below the menu.
  main->setContentsMargins(6, 4, 6, 4);
  main->setSpacing(4);
  auto* top = new QHBoxLayout;

  // The year.
  QFrame* shape1 = frame("Shape1");
  auto* yg = new QVBoxLayout(shape1);
  QLineEdit* txtGodina = payBox(this, "txtGodina", "2005", 0, 5);
  yg->addWidget(label("Label9", "godina"));
  yg->addWidget(txtGodina);
  yg->addStretch(1);
  top->addWidget(shape1);

  // The range of employees and of units, each with its lists.
  const EmployeeUnitRange bounds = employeeUnitRange(this, {0, 7}, {0, 5}, kPickFrom, kPickTo);
  auto rangeFrame = [&](const char* name, const char* capName, const char* caption, const char* l1, const char* l2,
                        const char* t1, const char* t2, QLineEdit* a, QPushButton* pa, QLineEdit* b, QPushButton* pb) {
    QFrame* f = frame(name);
    auto* g = new QGridLayout(f);
    g->addWidget(label(capName, caption), 0, 1, 1, 2);
    g->addWidget(label(l1, t1), 1, 0, Qt::AlignRight);
    g->addWidget(a, 1, 1);
    g->addWidget(pa, 1, 2);
    g->addWidget(label(l2, t2), 2, 0, Qt::AlignRight);
    g->addWidget(b, 2, 1);
    g->addWidget(pb, 2, 2);
    top->addWidget(f);
  };
  rangeFrame("Shape2", "Label5", "vraboteni", "Label2", "Label3", "od", "do:", bounds.sifra1, bounds.vrab1,
             bounds.sifra2, bounds.vrab2);
  rangeFrame("Shape3", "Label1", "del.edinici", "Label7", "Label8", "od", "do", bounds.del1, bounds.delList1,
             bounds.del2, bounds.delList2);

  cmdPrikazi_ = cyr::button(this, "cmdPrikazi", "prika`i");
  cmdPecatiEdno_ = cyr::button(this, "cmdPecatiEdno", "eden karton");
  cmdPecatiSite_ = cyr::button(this, "cmdPecatiSite", "site prika`ani");
  cmdIzlezi_ = cyr::button(this, "cmdIzlezi", "izlezi");
  for (QPushButton* b : {cmdPrikazi_, cmdPecatiEdno_, cmdPecatiSite_, cmdIzlezi_})
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  top->addWidget(cmdPrikazi_);

  // The employee list.
  Grid2_ = new QTableWidget(0, 4, this);
  Grid2_->setObjectName("Grid2");
  Grid2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid2_->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid2_->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid2_->verticalHeader()->hide();
  Grid2_->verticalHeader()->setDefaultSectionSize(18);
  tipBackground(Grid2_);
  QStringList heads;
  for (const char* h : kEvt2ListHeads) heads << cyr::toDisplay(QString::fromLatin1(h));
  Grid2_->setHorizontalHeaderLabels(heads);
  setColumnWidthsTw(Grid2_, std::vector<int>(std::begin(kEvt2ListWidthsTw), std::end(kEvt2ListWidthsTw)));
  Grid2_->setMinimumWidth(twipsToPixelsX(3375, this));
  Grid2_->setFixedHeight(twipsToPixelsY(1575, this) + 20);
  top->addWidget(Grid2_, 1);
  top->addWidget(cmdPecatiEdno_);
  top->addWidget(cmdPecatiSite_);
  top->addWidget(cmdIzlezi_);
  main->addLayout(top);

  // The employee of the card shown.
  auto* who = new QHBoxLayout;
  lblDosie_ = new QLabel(this);
  lblDosie_->setObjectName("lblDosie");
  lblImePrezime_ = new QLabel(this);
  lblImePrezime_->setObjectName("lblImePrezime");
  for (QLabel* l : {lblDosie_, lblImePrezime_}) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  lblDosie_->setMinimumWidth(twipsToPixelsX(495, this));
  who->addWidget(lblDosie_);
  who->addWidget(lblImePrezime_, 1);
  main->addLayout(who);

  // The card: the month titles above, the row titles on the left.
  Grid1_ = new QTableWidget(kEvt2Rows - 1, kEvt2Columns - 1, this);
  Grid1_->setObjectName("Grid1");
  Grid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid1_->verticalHeader()->setDefaultSectionSize(18);
  Grid1_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Grid1_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  Grid1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tipBackground(Grid1_);
  QStringList months, rows;
  for (int c = 1; c < kEvt2Columns; ++c) months << cyr::toDisplay(evt2ColumnTitle(c));
  for (int r = 1; r < kEvt2Rows; ++r) rows << cyr::toDisplay(evt2RowTitle(r));
  Grid1_->setHorizontalHeaderLabels(months);
  Grid1_->setVerticalHeaderLabels(rows);
  // The months share the width, each at least as wide as its title and an
  // amount of millions; the whole card shows without scrolling.
  QHeaderView* months1 = Grid1_->horizontalHeader();
  months1->setMinimumSectionSize(months1->fontMetrics().horizontalAdvance("8888888.88") + 8);
  months1->setSectionResizeMode(QHeaderView::Stretch);
  main->addWidget(Grid1_, 1);
  clearCard();

  // Enter moves box to box; each bound is looked up as the focus passes on.
  enterPath({txtGodina, bounds.sifra1, bounds.sifra2, bounds.del1, bounds.del2, cmdPrikazi_, Grid2_, cmdPecatiEdno_,
             cmdPecatiSite_, cmdIzlezi_});
  focus::onLeave(txtGodina, [this] { checkYear(true); });
  looksUpRangeOnArrival(bounds, cmdPrikazi_, kPickFrom, kPickTo, this);

  connect(cmdPrikazi_, &QPushButton::clicked, this, [this] { prikazi(); });
  connect(Grid2_, &QTableWidget::cellClicked, this, [this](int row, int) { showCard(row); });
  connect(Grid2_, &QTableWidget::cellActivated, this, [this](int row, int) { showCard(row); });
  connect(cmdPecatiEdno_, &QPushButton::clicked, this, [this] { pecatiEdno(); });
  connect(cmdPecatiSite_, &QPushButton::clicked, this, [this] { pecatiSite(); });
  exitLettingGoOf(this, cmdIzlezi_, Caller::Opsto);

  // The window opens as high as the whole card needs, where the screen has
  // the room; on a lower one (a laptop's, above its task bar) it keeps to
  // the screen and the card's rows scroll, the card at least as high as
  // its design.
  Grid1_->setMinimumHeight(months1->sizeHint().height() + (kEvt2Rows - 1) * 18 + 2 * Grid1_->frameWidth() + 2);
  const int wholeCard = main->totalMinimumSize().height();
  Grid1_->setMinimumHeight(twipsToPixelsY(kEvt2CardHeightTw, this));
  const qint64 pxPer100kTw = std::max(1, twipsToPixelsY(100000, this));
  const int wholeTw = static_cast<int>((wholeCard * qint64(100000) + pxPer100kTw - 1) / pxPer100kTw);
  placeCentered(this, kWidthTw, std::max(kHeightTw, wholeTw));
  txtGodina->setText(QString::number(firma().RabotenDatum.year()));
  txtGodina->setFocus();
}

Evt2Range FrmPlataEVT2::range() const {
  auto whole = [this](const char* name) { return value::leadingWhole(box(name)->text()); };
  return {int(whole("txtGodina")), whole("txtSifra1"), whole("txtSifra2"), whole("txtDelEdinica1"),
          whole("txtDelEdinica2")};
}

bool FrmPlataEVT2::checkYear(bool tell) {
  QLineEdit* b = box("txtGodina");
  if (b->text().trimmed().isEmpty()) b->setText("0");
  const std::optional<qint64> v = value::readWhole(b->text().trimmed());
  if (v && evt2YearOk(int(*v))) return true;
  if (tell) {
    msgBox(kMsgEvt2Year, MsgIcon::Information);
    focus::moveFocusLater(b);
  }
  return false;
}

bool FrmPlataEVT2::checkRanges() {
  const std::pair<const char*, qint64> boxes[] = {
      {"txtSifra1", 9999}, {"txtSifra2", 9999}, {"txtDelEdinica1", 999}, {"txtDelEdinica2", 999}};
  for (const auto& [name, widest] : boxes) {
    QLineEdit* b = box(name);
    const std::optional<qint64> v = value::readWhole(b->text().trimmed());
    if (v && *v >= 0 && *v <= widest) continue;
    msgBox(QString::fromLatin1(kMsgEvt2Range).arg(0).arg(widest), MsgIcon::Information);
    focus::moveFocusLater(b);
    return false;
  }
  return true;
}

void FrmPlataEVT2::clearCard() {
  for (int r = 0; r < Grid1_->rowCount(); ++r)
    for (int c = 0; c < Grid1_->columnCount(); ++c) {
      auto* item = new QTableWidgetItem(" ");
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Grid1_->setItem(r, c, item);
    }
}

void FrmPlataEVT2::isprazni() {
  lblDosie_->setText(" ");
  lblImePrezime_->setText(" ");
  shown_.reset();
  clearCard();
  Grid2_->setRowCount(0);
}

void FrmPlataEVT2::prikazi() {
  isprazni();
  if (!checkYear(true) || !checkRanges()) return;
  ResultOf<std::vector<Evt2Employee>> r = evt2Employees(bazaFirma(), range());
  if (!reportResult(r)) return;
  Grid2_->setRowCount(int(r.value.size()));
  for (int i = 0; i < int(r.value.size()); ++i) {
    const Evt2Employee& e = r.value[size_t(i)];
    const QString cells[] = {QString::number(e.vraboten), cyr::toDisplay(e.ime), cyr::toDisplay(e.prezime),
                             QString::number(e.delEdinica)};
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setData(Qt::UserRole, c == 0 ? QVariant(e.vraboten) : QVariant(c == 1 ? e.ime : e.prezime));
      item->setTextAlignment(kEvt2ListAlign[c] | Qt::AlignVCenter);
      Grid2_->setItem(i, c, item);
    }
  }
}

void FrmPlataEVT2::showCard(int row) {
  if (row < 0 || row >= Grid2_->rowCount() || !Grid2_->item(row, 0)) return;
  if (!checkYear(true)) return;
  const qint64 dosie = Grid2_->item(row, 0)->data(Qt::UserRole).toLongLong();
  const QString ime = Grid2_->item(row, 1)->data(Qt::UserRole).toString();
  const QString prezime = Grid2_->item(row, 2)->data(Qt::UserRole).toString();
  ResultOf<Evt2Card> card = readEvt2Card(bazaFirma(), range().godina, dosie);
  if (!reportResult(card)) return;
  shown_ = dosie;
  lblDosie_->setText(QString::number(dosie));
  lblImePrezime_->setText(cyr::toDisplay(ime + " " + prezime));
  lblImePrezime_->setProperty("typed", ime + " " + prezime);
  for (int r = 1; r < kEvt2Rows; ++r)
    for (int c = 1; c < kEvt2Columns; ++c) Grid1_->item(r - 1, c - 1)->setText(evt2CellText(card.value, r, c));
}

void FrmPlataEVT2::print(std::optional<qint64> one) {
  if (!checkYear(true) || (!one && !checkRanges())) return;
  const Evt2Range r = range();
  const QString name = one ? lblImePrezime_->property("typed").toString() : QString();
  ResultOf<std::vector<Evt2Printed>> cards = evt2Prints(bazaFirma(), r, one, name);
  if (!reportResult(cards)) return;
  if (cards.value.empty()) {
    msgBox(kMsgEvt2NoFinal, MsgIcon::Information);
    return;
  }
  std::optional<report::Launch> l = evt2PrintLaunch(cards.value, r, one, name);
  if (!l) return;
  report::showReport(*l, this);
}

void FrmPlataEVT2::pecatiEdno() {
  if (!shown_) {
    msgBox(kMsgEvt2NoCard, MsgIcon::Information);
    return;
  }
  print(shown_);
}

void FrmPlataEVT2::pecatiSite() { print(std::nullopt); }

}  // namespace dx::payroll
