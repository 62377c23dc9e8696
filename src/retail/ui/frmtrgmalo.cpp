#include "retail/ui/frmtrgmalo.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "common/core/captions.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/datebox.h"
#include "common/ui/windows.h"
#include "materials/ui/card_frame.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/trade_book_frame.h"

namespace dx::retail {

namespace kit = materials::kit;
namespace bookui = materials::bookui;

namespace {

// The grid's columns, their widths in twips (15 to a pixel).
const finance::GridColumnDef kColumns[] = {
    {" # ", Qt::AlignLeft, 600},        {"datum", Qt::AlignCenter, 1100},  {"naziv", Qt::AlignLeft, 1600},
    {"vid", Qt::AlignCenter, 500},      {"broj", Qt::AlignLeft, 1500},     {"datum", Qt::AlignCenter, 1100},
    {"nabavna", Qt::AlignRight, 1650},  {"proda`na", Qt::AlignRight, 1650}, {"dn.promet", Qt::AlignRight, 1650},
    {"dokum.broj", Qt::AlignRight, 1650}};

QVariant bookCell(const TradeBookRow& r, int, int c) {
  switch (c) {
    case 4: return r.broj + " / " + r.orgDokum;
    case 6: return value::amount(r.iznos.nabavna);
    case 7: return value::amount(r.iznos.prodazna);
    case 8: return value::amount(r.iznos.promet);
    case 9: return r.broj;
  }
  return bookui::commonCell(r, c);
}

}  // namespace


FrmTrgMalo::FrmTrgMalo(QWidget* parent) : BookWindow(parent, kName, kTitle, "DnPromet") {
  using kit::button;
  using kit::label;
  QGridLayout* g = g_;
  auto* head = new QGridLayout;
  head->addWidget(label(this, "lblProdavnica", "prodavnica"), 0, 0);
  QLineEdit* magacin = kit::box(this, "txtMagacin");
  holdsColumn(magacin, "dMater", "matMagacin");
  head->addWidget(magacin, 0, 1);
  QPushButton* cmdMagacin1 = cyr::signButton(this, "cmdMagacin1", "...");
  head->addWidget(cmdMagacin1, 0, 2);
  QLabel* ime = label(this, "lblImeMagacin", " ");
  ime->setMinimumWidth(260);
  head->addWidget(ime, 0, 3, 1, 4);
  head->addWidget(label(this, "lblPeriod", "period"), 1, 0);
  auto* datPoc = new DateBox(this);
  datPoc->setObjectName("txtDatPoc");
  datPoc->setMode(3);
  datPoc->setPrefix(kPrefixPocetenDatum);
  auto* datZav = new DateBox(this);
  datZav->setObjectName("txtDatZav");
  datZav->setMode(1);
  datZav->setPrefix(kPrefixKraenDatum);
  holdsValues(datPoc, schema::ColType::Date);
  holdsValues(datZav, schema::ColType::Date);
  head->addWidget(datPoc, 1, 1, 1, 2);
  head->addWidget(label(this, "lblDo", "do"), 1, 3, Qt::AlignRight);
  head->addWidget(datZav, 1, 4);
  head->setColumnStretch(6, 1);
  // The kind and number of the chosen row, for the document display.
  for (const char* n : {"txtVidDok", "txtBrojDok"}) kit::box(this, n)->setVisible(false);

  // The turnover's source and the document filter.
  auto* frame2 = new QGroupBox(this);
  frame2->setObjectName("Frame2");
  cyr::setCaption(frame2, "dneven promet od");
  auto* f2 = new QVBoxLayout(frame2);
  optDizivevaz_ = new QRadioButton(frame2);
  optDizivevaz_->setObjectName("optDizivevaz");
  cyr::setCaption(optDizivevaz_, "dizivevaz");
  optMaterijalno_ = new QRadioButton(frame2);
  optMaterijalno_->setObjectName("optMaterijalno");
  cyr::setCaption(optMaterijalno_, "materijalno");
  f2->addWidget(optDizivevaz_);
  f2->addWidget(optMaterijalno_);
  optDizivevaz_->setChecked(true);
  auto* frame1 = new QGroupBox(this);
  frame1->setObjectName("Frame1");
  auto* f1 = new QGridLayout(frame1);
  const std::tuple<const char*, const char*, TradeOption> opts[] = {
      {"optSite", "site ", TradeOption::Site},          {"optPriemi", "priemnici", TradeOption::Priemi},
      {"optPovratnici", "povratnici", TradeOption::Povratnici}, {"optUvozi", "uvozi", TradeOption::Uvozi},
      {"optNivel", "nivelacii", TradeOption::Nivel},    {"optSmetki", "smetki", TradeOption::Smetki},
      {"optFakturi", "fakturi", TradeOption::Fakturi},  {"optStorno", "storno s-ki", TradeOption::Storno},
      {"optPrenPlus", "prenos +", TradeOption::PrenPlus}, {"optPrenMinus", "prenos -", TradeOption::PrenMinus}};
  int i = 0;
  for (const auto& [name, cap, o] : opts) {
    auto* b = new QRadioButton(frame1);
    b->setObjectName(name);
    cyr::setCaption(b, cap);
    f1->addWidget(b, i % 5, i / 5);
    filter_.push_back({b, o});
    ++i;
  }
  filter_.front().first->setChecked(true);

  QPushButton* cmdPregled = button(this, "cmdPregled", "prika`i");
  QPushButton* cmdPecati = button(this, "cmdPecati", "pe~ati");
  QPushButton* cmdIzlez = button(this, "cmdIzlez", "izlezi");
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {cmdPregled, cmdPecati, cmdIzlez}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addLayout(head, 1);
  top->addWidget(frame2);
  top->addWidget(frame1);
  top->addLayout(buttons);
  g->addLayout(top, 0, 0);

  // The amount rows line up with the grid's three amount columns, each as
  // wide as the widest amount.
  const int scroll = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
  const int amountWidth =
      std::max(kColumns[6].widthTw / 15, fontMetrics().horizontalAdvance(value::widestShown(schema::ColType::Money,
                                                                                   value::Format::Amount)) + 16);
  std::vector<int> widths;
  for (int c = 0; c < 10; ++c) widths.push_back(c >= 6 && c <= 8 ? amountWidth : kColumns[c].widthTw / 15);
  model_ = new materials::cardui::RowsModel<TradeBookRow>(kColumns, book_.rows, &bookCell, this);
  grid_ = bookui::layBook(this, g, turnover_,
                          {"knigovodstven  dokument", {amountWidth, amountWidth, amountWidth},
                           kColumns[9].widthTw / 15 + scroll},
                          model_, widths, [this] { drill(); });

  setKeyRule(magacin, KeyRule::enterOnly(datPoc));
  datPoc->setSuccessor(datZav);
  datZav->setSuccessor(cmdPregled);
  focus::onEnter(datPoc, [this] { bookui::storeOnEntry(this, Caller::Izvestaj, 5); });
  connect(cmdMagacin1, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Izvestaj, 5, "frmDelobj1", this); });
  auto fresh = [this] {
    grid_->setEnabled(false);
    Prikazi();
  };
  connect(cmdPregled, &QPushButton::clicked, this, fresh);
  for (QRadioButton* o : {optDizivevaz_, optMaterijalno_}) connect(o, &QRadioButton::clicked, this, fresh);
  // Every filter but the transfers shows the book at once.
  for (const auto& [b, o] : filter_)
    if (o != TradeOption::PrenPlus && o != TradeOption::PrenMinus)
      connect(b, &QRadioButton::clicked, this, [this] { Prikazi(); });
  connect(cmdPecati, &QPushButton::clicked, this, [this] { pecati(); });
  connect(cmdIzlez, &QPushButton::clicked, this, [this] {
    resetCallers({Caller::Izvestaj});
    closeWindow(this);
  });

  bookui::openingState(this, "10", grid_);
  placeCentered(this, 11925, 7905);
}

FrmTrgMalo::~FrmTrgMalo() = default;


std::optional<TradeBookFilter> FrmTrgMalo::readFilter(bool display) {
  const std::optional<bookui::BookHead> head =
      bookui::readBookHead(this, display ? bookui::StoreTest::NameShown : bookui::StoreTest::Name);
  if (!head) return std::nullopt;
  TradeBookFilter f;
  f.od = head->od;
  f.doo = head->doo;
  f.magacin = head->magacin;
  f.mode = optMaterijalno_->isChecked() ? TurnoverMode::Materijalno : TurnoverMode::Dizivevaz;
  for (const auto& [b, o] : filter_)
    if (b->isChecked()) f.vid = tradeBookKind(o, f.mode);
  return f;
}

void FrmTrgMalo::Prikazi() {
  kit::WaitCursor wait;
  const std::optional<TradeBookFilter> f = readFilter(true);
  if (!f) return;
  ResultOf<TradeBook> read = readTradeBook(bazaFirma(), *f);
  if (!reportResult(read)) return;
  book_ = std::move(read.value);
  model_->reload();
  const TradeAmounts vk = book_.vkupno();
  for (auto [row, a] : {std::pair<bookui::BookRow, const TradeAmounts*>{bookui::BookRow::Pocetno, &book_.pocetno},
                        {bookui::BookRow::Period, &book_.period},
                        {bookui::BookRow::Vkupno, &vk}})
    showAmounts(row, a->nabavna, a->prodazna, a->promet);
  if (book_.printable()) findChild<QPushButton*>("cmdPecati")->setEnabled(true);
  // The grid comes back after every display that read the book.
  grid_->setEnabled(true);
  if (!book_.rows.empty()) grid_->setCurrentIndex(model_->index(0, 0));
  grid_->setFocus();
}

void FrmTrgMalo::drill() {
  const QModelIndex cur = grid_->currentIndex();
  if (book_.rows.empty() || !cur.isValid() || cur.row() >= int(book_.rows.size())) return;
  const TradeBookRow& r = book_.rows[size_t(cur.row())];
  box("txtVidDok")->setText(QString::number(r.vid));
  box("txtBrojDok")->setText(r.broj);
  // The display takes the store, kind and number from this window's boxes.
  firma().caller(Caller::Lager) = 11;
  showWindow("frmPrikazDokMat");
}

void FrmTrgMalo::pecati() {
  const std::optional<TradeBookFilter> f = readFilter(false);
  if (!f) return;
  TradeBookHeading h{box("txtDatPoc")->text(), box("txtDatZav")->text(), " ", " ", " "};
  // Partner 1, the company itself.
  const ResultOf<std::optional<bookui::OwnCompany>> own = bookui::readOwnCompany(bazaFirma());
  if (!reportResult(own)) return;
  if (own.value) {
    h.ime = own.value->ime;
    h.mesto = own.value->mesto;
    h.danBroj = own.value->danBroj;
  }
  report::Launch l = report::Launch::forSession(kTplTrgMalo);
  l.dataFiles[0] = report::companyData();
  l.dataFiles[1] = report::companyData();
  l.dataFiles[2] = report::parameterData();
  l.sortFields[0] = "+{Dmater.matDatum}";
  l.sortFields[1] = "+{Dmater.matBrojDok}";
  l.naslov = tradeBookNaslov(*f, h, book_.pocetno);
  l.formula = tradeBookFormula(*f);
  report::showReport(l, this);
  findChild<QPushButton*>("cmdPecati")->setEnabled(false);
}

void registerTradeBookWindow() {
  registerWindow(FrmTrgMalo::kName, [] { return new FrmTrgMalo; });
}

}  // namespace dx::retail
