#include "payroll/ui/frmplavrednostbod.h"
#include "common/ui/doc/shown_rows.h"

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
#include "common/ui/doc/change_notice.h"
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

constexpr const char* kHeads[] = {"dosie", "ime", "prezime", "vrednost bod", "bod RZ", "bod MT"};
constexpr int kWidthsTw[] = {800, 2000, 2900, 1500, 1500, 1500};

// A stored number as it is, without grouping or padded decimals.
QString asStored(double v) { return value::codec(value::ColType::Double).editText(v); }
QString asStored(Money m) { return value::codec(value::ColType::Money).editText(m.toDb()); }

}  // namespace

QLineEdit* FrmPlaVrednostBod::box(const char* name) const { return findChild<QLineEdit*>(name); }

FrmPlaVrednostBod::FrmPlaVrednostBod(QWidget* parent)
    : QWidget(parent),
      shown_("dPlata", {"plaGodina", "plaMesec", "plaPlataBroj", "plaVraboten"},
             [this](const QSqlDatabase& db) -> ResultOf<doc::WatchedRows::Rows> {
               ResultOf<std::vector<PointValueRow>> rows = pointValueRows(db, shownRange_);
               if (!rows) return Result(rows);
               read_ = std::move(rows.value);
               doc::WatchedRows::Rows out;
               for (const PointValueRow& p : read_)
                 out.push_back({p.vraboten, p.ime, p.prezime, QVariant::fromValue<qint64>(p.vrednostBod.raw()),
                                p.bodoviRZ, p.bodoviMT});
               return ResultOf<doc::WatchedRows::Rows>::okWith(std::move(out));
             }) {
  setObjectName(kPointValueWindow);
  setWindowTitle(kPointValueCaption);
  setAttribute(Qt::WA_DeleteOnClose);

  auto label = [this](const char* name, const QString& caption7) { return cyr::label(this, name, caption7); };
  auto* main = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  QLineEdit* txtMesec = payBox(this, "txtMesec", "1", 2, 3);
  QLineEdit* txtGodina = payBox(this, "txtGodina", "2005", 4, 5);
  QLineEdit* txtBroj = payBox(this, "txtBroj", "1", 1, 2);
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

  const EmployeeUnitRange bounds = employeeUnitRange(this, {9, 10}, {9, 10}, kPickFrom, kPickTo);
  cmdPrikazi_ = cyr::button(this, "cmdPrikazi", "Prika`i");
  placeRange(top, 1, bounds, "delovni edinici", cmdPrikazi_);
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
  QLineEdit* txtNova = payBox(this, "txtNova", "0.00", 0, 16, BoxWidth::Grows);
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
  enterPath({txtMesec, txtGodina, txtBroj, bounds.sifra1, bounds.sifra2, bounds.del1, bounds.del2, cmdPrikazi_, grid_});
  KeyRule nova;
  nova.conversion = DecimalConversion::CommaToPoint;
  nova.successor = cmdPrikazi_;
  setKeyRule(txtNova, nova);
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
  looksUpRangeOnArrival(bounds, cmdPrikazi_, kPickFrom, kPickTo, this);

  connect(cmdPrikazi_, &QPushButton::clicked, this, [this] { prikazi(); });
  connect(cmdZapisi_, &QPushButton::clicked, this, [this] { zapisi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { pecati(); });
  exitLettingGoOf(this, cmdIzlezi_, Caller::Opsto);

  // A new value typed is not read over; set aside when a save was refused.
  putNova_ = box("txtNova")->text();
  shown_.setUnsaved([this] { return box("txtNova")->text() != putNova_; });
  notice_ = new doc::ChangeNotice(this, shown_, [this] {
    box("txtNova")->setText(putNova_);
    fillGrid();
  });
  notice_->setText(QString::fromLatin1(kMsgPayLinesChangedElsewhere));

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

FrmPlaVrednostBod::~FrmPlaVrednostBod() {
  // The watch of the rows goes before the rows it watches.
  delete notice_;
}

void FrmPlaVrednostBod::showRows(const PayRowRange& r) {
  if (readShownBy(*notice_, shown_, shownRange_, r)) fillGrid();
}

void FrmPlaVrednostBod::fillGrid() {
  putNova_ = box("txtNova")->text();
  grid_->setRowCount(0);
  grid_->setRowCount(int(read_.size()));
  for (int i = 0; i < int(read_.size()); ++i) {
    const PointValueRow& p = read_[size_t(i)];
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
  // The rows the fields name are written, then shown; a write that fails
  // leaves the grid as it was.
  const PayRowRange r = range();
  notice_->write([&]() -> Result { return setPointValue(bazaFirma(), firma().DozvoliKorisnik, r, nova); },
                 [&] { showRows(r); });
}

void FrmPlaVrednostBod::pecati() {
  if (!checkPay(true)) return;
  report::showReport(preparedPayPrint(range()), this);
}

}  // namespace dx::payroll
