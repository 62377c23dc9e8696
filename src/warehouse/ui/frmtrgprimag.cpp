#include "warehouse/ui/frmtrgprimag.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QTableView>
#include <algorithm>

#include "common/core/captions.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/windows.h"
#include "finance/cards/core/card_opener.h"
#include "materials/ui/card_frame.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/trade_book_frame.h"

namespace dx::warehouse {

namespace kit = materials::kit;
namespace bookui = materials::bookui;

namespace {

// The grid's columns, their widths in twips (15 to a pixel).
const finance::GridColumnDef kBookColumns[] = {
    {" # ", Qt::AlignLeft, 600},       {"datum", Qt::AlignCenter, 1100},   {"naziv", Qt::AlignLeft, 1900},
    {"vid", Qt::AlignCenter, 500},     {"broj", Qt::AlignLeft, 700},       {"datum", Qt::AlignCenter, 1100},
    {"nabavna", Qt::AlignRight, 1850}, {"proda`na", Qt::AlignRight, 1850}, {"dn.pazar", Qt::AlignRight, 1850}};

QVariant bookCell(const TradeBookRow& r, int, int c) {
  switch (c) {
    case 4: return cyr::toDisplay(r.broj);
    case 6: return value::amount(r.nabavna);
    case 7: return value::amount(r.prodazna);
    case 8: return value::amount(r.pazar);
  }
  return bookui::commonCell(r, c);
}

}  // namespace


FrmTrgPriMag::FrmTrgPriMag(QWidget* parent) : BookWindow(parent, kName, kTitle, "DnPazar") {
  using kit::button;
  using kit::label;
  QGridLayout* g = g_;
  auto* head = new QGridLayout;
  head->addWidget(label(this, "lblProdavnica", "prodavnica:"), 0, 0);
  QLineEdit* magacin = kit::box(this, "txtMagacin", "Vnesi broj na prodavnica");
  head->addWidget(magacin, 0, 1);
  QPushButton* cmdMagacin1 = cyr::signButton(this, "cmdMagacin1", "...");
  head->addWidget(cmdMagacin1, 0, 2);
  QLabel* ime = label(this, "lblImeMagacin", " ");
  ime->setMinimumWidth(220);
  head->addWidget(ime, 0, 3);
  head->addWidget(label(this, "lblPeriod", "Period "), 0, 4);
  QLineEdit* datPoc = kit::box(this, "txtDatPoc", "Vnesi poceten datum");
  head->addWidget(datPoc, 0, 5);
  head->addWidget(label(this, "lblDo", "do"), 0, 6);
  QLineEdit* datZav = kit::box(this, "txtDatZav", "Vnesi kraen datum");
  head->addWidget(datZav, 0, 7);
  QPushButton* cmdPregled = button(this, "cmdPregled", "prika`i");
  head->addWidget(cmdPregled, 0, 8);
  head->setColumnStretch(3, 1);
  // The kind and number of the chosen row, for the document display.
  for (const char* n : {"txtVidDok", "txtBrojDok"}) {
    QLineEdit* e = kit::box(this, n);
    e->setVisible(false);
  }
  g->addLayout(head, 0, 0);

  // The amount rows line up with the grid's three amount columns.
  std::vector<int> widths;
  for (const finance::GridColumnDef& c : kBookColumns) widths.push_back(c.widthTw / 15);
  model_ = new materials::cardui::RowsModel<TradeBookRow>(kBookColumns, book_.rows, &bookCell, this);
  grid_ = bookui::layBook(this, g, turnover_,
                          {"knigovodstven dokument", {widths[6], widths[7], widths[8]},
                           QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4},
                          model_, widths, [this] { drill(); });
  // A document number may be as long as its column (15 characters).
  grid_->setColumnWidth(4, std::max(widths[4], grid_->fontMetrics().horizontalAdvance(QString(15, '0')) + 12));

  auto* buttons = new QHBoxLayout;
  QPushButton* cmdPecati = button(this, "cmdPecati", "pe~ati");
  QPushButton* cmdIzlez = button(this, "cmdIzlez", kCaptionIzleziDoc);
  buttons->addStretch(1);
  buttons->addWidget(cmdPecati);
  buttons->addWidget(cmdIzlez);
  g->addLayout(buttons, 6, 0);

  setKeyRule(magacin, KeyRule::enterOnly(datPoc));
  setKeyRule(datPoc, KeyRule::enterOnly(datZav));
  setKeyRule(datZav, KeyRule::enterOnly(cmdPregled));
  focus::onEnter(datPoc, [this] { bookui::storeOnEntry(this, Caller::Lager, 10); });
  focus::onLeave(datPoc, [this, datPoc] { ProveriDatum(datPoc->text(), kPrefixPocetenDatum, datPoc); });
  focus::onLeave(datZav, [this, datZav] { ProveriDatum(datZav->text(), kPrefixKraenDatum, datZav); });
  connect(cmdMagacin1, &QPushButton::clicked, this, [this] { requestPick(Caller::Lager, 10, "frmDelobj1", this); });
  connect(cmdPregled, &QPushButton::clicked, this, [this] { prikazi(); });
  connect(cmdPecati, &QPushButton::clicked, this, [this] { pecati(); });
  connect(cmdIzlez, &QPushButton::clicked, this, [this] { close(); });

  bookui::openingState(this, "1", grid_);
  kit::holdsDocColumns(this);
  holdsColumn(magacin, "dMater", "matMagacin");
  placeCentered(this, 11955, 7905);
}

FrmTrgPriMag::~FrmTrgPriMag() = default;


void FrmTrgPriMag::prikazi() {
  grid_->setEnabled(false);
  kit::WaitCursor wait;
  const std::optional<bookui::BookHead> head = bookui::readBookHead(this, bookui::StoreTest::NameShown);
  if (!head) return;
  ResultOf<TradeBook> read = readTradeBook(bazaFirma(), {int(head->magacin), head->od, head->doo});
  if (!read) {
    reportResult(read);
    return;
  }
  book_ = std::move(read.value);
  model_->reload();
  documents_ = int(book_.rows.size());
  showAmounts(bookui::BookRow::Pocetno, book_.pocNabavna, book_.pocProdazna, book_.pocPazar);
  showAmounts(bookui::BookRow::Period, book_.nabavna, book_.prodazna, book_.pazar);
  showAmounts(bookui::BookRow::Vkupno, book_.vkNabavna(), book_.vkProdazna(), book_.vkPazar());
  if (book_.hasTurnover()) {
    findChild<QPushButton*>("cmdPecati")->setEnabled(true);
    grid_->setEnabled(true);
    grid_->setCurrentIndex(model_->index(0, 0));
    grid_->setFocus();
  }
}

void FrmTrgPriMag::drill() {
  if (documents_ <= 0) return;
  const QModelIndex cur = grid_->currentIndex();
  if (!cur.isValid()) return;
  const TradeBookRow& r = book_.rows[cur.row()];
  box("txtVidDok")->setText(QString::number(r.vid));
  box("txtBrojDok")->setText(r.broj);
  // The display takes the store as the box holds it now, with the row's
  // kind and number.
  cards::CardRequest req{cards::Road::TrgPriMag};
  req.magacin = value::readWhole(box("txtMagacin")->text().trimmed()).value_or(0);
  req.vidDok = r.vid;
  req.brojDok = r.broj;
  req.opener = this;
  cards::postRequest("frmPrikazDokMat", req);
  firma().caller(Caller::Lager) = 10;
  showWindow("frmPrikazDokMat");
}

std::optional<report::Params> FrmTrgPriMag::polniNaslov() {
  report::Params p{{"Datum1", value::readDate(box("txtDatPoc")->text())},
                   {"Datum2", value::readDate(box("txtDatZav")->text())},
                   {"Tekst1", cyr::caption(findChild<QLabel*>("lblImeMagacin"))},
                   {"Tekst5", " "},
                   {"Broj1", value::readWhole(box("txtMagacin")->text().trimmed()).value_or(0)},
                   {"Broj2", book_.pocNabavna.toDouble()},
                   {"Broj3", book_.pocProdazna.toDouble()},
                   {"Broj7", book_.pocPazar.toDouble()},
                   {"Iznos1", book_.pocNabavna},
                   {"Iznos2", book_.pocProdazna},
                   {"Iznos3", book_.pocPazar}};
  // Partner 1, the company itself.
  const ResultOf<std::optional<bookui::OwnCompany>> own = bookui::readOwnCompany(bazaFirma());
  if (!reportResult(own)) return std::nullopt;
  if (own.value) {
    p.emplace_back("Tekst2", own.value->ime);
    p.emplace_back("Tekst3", own.value->mesto);
    p.emplace_back("Tekst4", own.value->danBroj);
    p.emplace_back("Tekst6", own.value->mesto);
  }
  return p;
}

void FrmTrgPriMag::pecati() {
  // The boxes as the print's parameter row takes them.
  if (!bookui::readBookHead(this, bookui::StoreTest::Number)) return;
  std::optional<report::Params> naslov = polniNaslov();
  if (!naslov) return;
  report::Launch l = report::Launch::forSession(kTemplate);
  l.dataFiles[0] = report::companyData();
  l.sortFields[0] = "+{Dmater.matDatum}";
  l.naslov = std::move(*naslov);
  l.formula = kFormula;
  report::showReport(l, this);
  findChild<QPushButton*>("cmdPecati")->setEnabled(false);
}

void registerTradeBookWindow() {
  registerWindow(FrmTrgPriMag::kName, [] { return new FrmTrgPriMag; });
}

}  // namespace dx::warehouse
