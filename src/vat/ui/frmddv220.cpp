#include "vat/ui/frmddv220.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/report/naslov.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/windows.h"
#include "finance/core/journal_table.h"
#include "finance/ui/journal_ui.h"
#include "vat/ui/ddv_grid.h"
#include "vat/ui/ddv_period.h"

namespace dx::vat {

using finance::box;
using finance::button;
using finance::display;
using finance::label;

namespace ddv220_detail {

constexpr int kFirstAmount = 5;  // grid column of the first amount
constexpr std::uint8_t kCodeVidNalog = 11;

const std::vector<DdvColumn> kColumns220 = {
    {" # ", 10, Qt::AlignLeft},           {"datum", 1050, Qt::AlignHCenter},    {"dokument", 1050, Qt::AlignRight},
    {"del.", 600, Qt::AlignRight},        {"partner", 1400, Qt::AlignLeft},     {"iznos(220)", 1500, Qt::AlignRight},
    {"osn. 18%", 1500, Qt::AlignRight},   {"ddv(160/1)", 1500, Qt::AlignRight}, {"osn. 5%", 1500, Qt::AlignRight},
    {"ddv(160/2)", 1500, Qt::AlignRight}, {"uvoz(221)", 1500, Qt::AlignRight},  {"osn uv.18%", 1500, Qt::AlignRight},
    {"ddv uv.18%", 1500, Qt::AlignRight}, {"osn uv.5%", 1500, Qt::AlignRight},  {"ddv uv.5%", 1500, Qt::AlignRight},
};
const char* const kTotalBoxes220[kSupplyColumns] = {"txt220", "txtOsn18",     "txt1601",   "txtOsn5",     "txt1602",
                                                 "txt221", "txtOsnUvoz18", "txtUvoz18", "txtOsnUvoz5", "txtUvoz5"};

std::vector<QStringList> gridRows220(const InputSupplies& s) {
  std::vector<QStringList> rows;
  rows.reserve(s.rows.size());
  int n = 0;
  for (const SupplyRow& r : s.rows) {
    QStringList cells{QString::number(++n), value::date(r.datum), r.dokument, QString::number(r.partner), r.ime};
    for (const std::optional<Money>& m : r.cells) cells << (m ? value::amount(*m) : "0");
    rows.push_back(cells);
  }
  return rows;
}

}  // namespace ddv220_detail

using namespace ddv220_detail;

FrmDDV220::FrmDDV220(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  auto* main = new QVBoxLayout(this);

  period_ = DdvPeriod(this);
  txtVidNalog1_ = box(this, "txtVidNalog1", 3);
  cmdVidNalog_ = button(this, "cmdVidNalog", "...");
  cmdPregled_ = button(this, "cmdPregled", "prika`i");
  auto* head = new QHBoxLayout;
  head->addWidget(label(this, "Label4", "period"));
  head->addWidget(period_.datPoc());
  head->addWidget(period_.datZav());
  head->addWidget(label(this, "Label1", "vid nalog"));
  head->addWidget(txtVidNalog1_);
  head->addWidget(cmdVidNalog_);
  head->addWidget(label(this, "lblVidNalog", " site"));
  head->addWidget(cmdPregled_);
  head->addStretch(1);
  main->addLayout(head);

  model_ = new DdvGridModel(kColumns220, this);
  grid_ = ddvGrid(this, "Grid1", model_, kColumns220);
  main->addWidget(grid_, 1);

  // The totals: a line per block, a column per amount.
  auto* sums = new QGridLayout;
  const char* const captions[][2] = {{"Label5", "220/221"}, {"Label6", "osnovica 18%"}, {"Label7", "ddv 18%"},
                                     {"Label8", "osnovica 5%"}, {"Label9", "ddv 5%"}};
  for (int c = 0; c < kSupplyBlock; ++c) sums->addWidget(label(this, captions[c][0], captions[c][1]), 0, c + 1);
  sums->addWidget(label(this, "Label2", "doma{en pazar:"), 1, 0);
  sums->addWidget(label(this, "Label3", "uvoz:"), 2, 0);
  for (int c = 0; c < kSupplyColumns; ++c) {
    totals_[c] = ddvTotalBox(this, kTotalBoxes220[c]);
    sums->addWidget(totals_[c], 1 + c / kSupplyBlock, 1 + c % kSupplyBlock);
  }
  main->addLayout(sums);

  cmdPecati_ = button(this, "cmdPecati", "doma{en pazar");
  cmdUvoz_ = button(this, "cmdUvoz", "uvoz");
  cmdIzlez_ = button(this, "cmdIzlez", "izlezi");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdPecati_);
  buttons->addWidget(cmdUvoz_);
  buttons->addStretch(1);
  buttons->addWidget(cmdIzlez_);
  main->addLayout(buttons);

  period_.bind(txtVidNalog1_);
  holdsColumn(txtVidNalog1_, nalog::kTable, nalog::kVid);
  setKeyRule(txtVidNalog1_, KeyRule::enterOnly(cmdPregled_));
  // The kind list opens for a look only: it answers nothing here.
  connect(cmdVidNalog_, &QPushButton::clicked, this,
          [this] { requestPick(Caller::NalPregled, kCodeVidNalog, "frmVidNalog1", this); });
  connect(cmdPregled_, &QPushButton::clicked, this, [this] { Prikazi(); });
  connect(cmdPecati_, &QPushButton::clicked, this, [this] { pecati(Print::Domasen); });
  connect(cmdUvoz_, &QPushButton::clicked, this, [this] { pecati(Print::Uvoz); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeWindow(this); });

  cmdPecati_->setEnabled(false);
  cmdUvoz_->setEnabled(false);
  placeCentered(this, kWidthTw, kHeightTw);
}

void FrmDDV220::Prikazi() {
  const std::optional<DdvDates> p = period_.read(DdvPeriod::BadDate::Said);
  if (!p) return;
  shown_ = InputSupplies();
  model_->setRows({});
  for (QLineEdit* t : totals_) t->setText(value::amount(Money()));
  if (txtVidNalog1_->text().isEmpty()) txtVidNalog1_->setText(" ");
  ResultOf<InputSupplies> s =
      underBusyCursor([&] { return readInputSupplies(bazaFirma(), p->od, p->doo, txtVidNalog1_->text()); });
  if (!reportResult(s)) return;
  shown_ = std::move(s.value);
  model_->setRows(gridRows220(shown_));
  for (int c = 0; c < kSupplyColumns; ++c) totals_[c]->setText(value::amount(shown_.totals[c]));
  if (!shown_.totals[S220].isZero()) cmdPecati_->setEnabled(true);
  if (!shown_.totals[S221].isZero()) cmdUvoz_->setEnabled(true);
}

void FrmDDV220::pecati(Print p) {
  const report::Params naslov{{"Datum1", period_.datPoc()->text()},
                            {"Datum2", period_.datZav()->text()},
                            {"Tekst1", "220"},
                            {"Tekst2", "221"},
                            {"Tekst3", "ddv"},
                            {"Tekst7", "I   "},
                            {"Broj1", 90004},
                            {"Broj2", 320},
                            {"Broj3", 1},
                            {"Broj7", static_cast<int>(p)}};
  // The rows whose block holds an amount, under their grid numbers.
  const int block = p == Print::Domasen ? 0 : 1;
  std::vector<QStringList> rows;
  std::vector<qint64> stavki;
  for (size_t r = 0; r < shown_.rows.size() && r < model_->rows().size(); ++r) {
    if (!shown_.rows[r].inBlock(block)) continue;
    // The amounts pass whole, to the ten-thousandth, so the printed sums
    // agree with the window's totals (a base is rarely whole cents).
    QStringList cells = model_->rows()[r];
    for (int c = 0; c < kSupplyColumns; ++c)
      if (const std::optional<Money>& m = shown_.rows[r].cells[c]) cells[kFirstAmount + c] = value::number(*m, 4);
    rows.push_back(cells);
    stavki.push_back(static_cast<qint64>(r + 1));
  }
  const int first = kFirstAmount + block * kSupplyBlock;
  const report::GridColumns cols = {{1, "Datum1"},          {2, "Tekst1"},          {4, "Tekst2"},
                                    {first, "Iznos1"},      {first + 1, "Iznos2"}, {first + 2, "Iznos3"},
                                    {first + 3, "Iznos4"},  {first + 4, "Iznos5"}, {3, "Broj1"}};
  printDdvList(this, "j:\\Dizivevaz\\crDDV220.rpt", naslov, rows, cols, stavki);
}

}  // namespace dx::vat
