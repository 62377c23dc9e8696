#include "materials/ui/frmprikazdokmat.h"

#include <QGridLayout>
#include <QTableView>

#include "common/core/captions.h"
#include "common/core/clock.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/windows.h"
#include "finance/cards/core/card_opener.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/grid_model.h"

namespace dx::materials {

namespace {

const char* const kCard = "frmMatKartica";

QString openerOf(DisplayMode m) { return m == DisplayMode::WarehouseShop ? "frmTrgPriMag" : "frmTrgMalo"; }

}  // namespace

FrmPrikazDokMat::FrmPrikazDokMat(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setWindowTitle(kTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  using namespace kit;
  auto* g = new QGridLayout(this);
  auto field = [&](int r, int c, const char* lbl, const char* name, const char* tip, bool cyrillic = false,
                   int span = 1) {
    if (*lbl) g->addWidget(label(this, (QString("lbl") + name).toLatin1().constData(), lbl), r, c);
    QLineEdit* e = kit::box(this, name, tip, cyrillic);
    e->setReadOnly(true);
    g->addWidget(e, r, c + 1, 1, span);
  };
  field(0, 0, "prodavnica", "txtSifMag", "Vnesi broj na magacin");
  field(0, 2, "", "txtImeMag", "Ime na magacinot", true, 2);
  field(1, 0, "vid dokum.", "txtVidDok", "Vnesi vid na dokument");
  field(1, 2, "", "txtImeDok", "Ime na dokumentot", true, 2);
  field(2, 0, "Broj na dokument", "txtBrojDok", "");
  field(0, 5, "dobavuva~", "txtSifDob", "");
  field(0, 7, "", "txtImePartner", "", true, 2);
  field(1, 5, "datum", "txtDatum", "");
  field(2, 5, "dospeva", "txtDospeva", "");

  grid_ = kit::readOnlyGrid(this, "DbGrid2", true);
  model_ = new DocGridModel(this);
  using F = CellFormat;
  // The money columns of a line are per unit: prices.
  model_->setColumns({{"  #", F::Code},
                      {" artikal", F::Plain},
                      {"  opis", F::Plain},
                      {"edm", F::Plain},
                      {"       koli~ina", F::Quantity},
                      {"   nab.cena+ddv", F::Price},
                      {"     platen ddv", F::Price},
                      {" proda`na+ddv", F::Price},
                      {"    vkupen ddv", F::Price},
                      {"  razlika vo cena", F::Price},
                      {"deviza", F::Plain},
                      {"  devizna cena", F::Price},
                      {" ddv %", F::Percent},
                      {"rabat %", F::Percent},
                      {"   fakturna cena", F::Price},
                      {" zavisni tro{oci", F::Price}});
  grid_->setModel(model_);
  g->addWidget(grid_, 3, 0, 1, 10);
  g->setRowStretch(3, 1);

  g->addWidget(label(this, "lblVkupno", "vkupno"), 4, 0);
  int c = 1;
  for (const char* n : {"lblNabavna", "lblDDV", "lblProdazna", "lblVkDDV"}) g->addWidget(label(this, n, value::amount(Money())), 4, c++);

  c = 0;
  for (auto [n, cap] : {std::pair{"cmdSmetka", "smetka "}, {"cmdPecPriemnica", "priemnica povratn."},
                        {"cmdPLT", "plt "}, {"cmdNivelacija", "nivelacija"}, {"cmdBrisi", "izbri{i"},
                        {"cmdIzlez", kCaptionIzleziDoc}})
    g->addWidget(button(this, n, cap), 5, c++);
  auto* smetka = findChild<QPushButton*>("cmdSmetka");
  auto* priemnica = findChild<QPushButton*>("cmdPecPriemnica");
  priemnica->setToolTip("Pecatenje 1 dokument");
  findChild<QPushButton*>("cmdIzlez")->setToolTip("Izlez od programot");

  // The mode and the document, from the book that opened the window: the
  // trade book of the shop at a warehouse hands them over in its request.
  std::uint8_t& lager = firma().caller(Caller::Lager);
  mode_ = lager == 10 ? DisplayMode::WarehouseShop : DisplayMode::Shop;
  const std::optional<cards::CardRequest> request = cards::takeRequest(kName);
  if (request && request->road == cards::Road::TrgPriMag) {
    mode_ = DisplayMode::WarehouseShop;
    box("txtSifMag")->setText(QString::number(request->magacin));
    box("txtVidDok")->setText(QString::number(request->vidDok));
    box("txtBrojDok")->setText(request->brojDok);
  } else if (QWidget* book = (lager == 10 || lager == 11) ? findWindow(openerOf(mode_)) : nullptr) {
    auto get = [book](const char* n) {
      auto* e = book->findChild<QLineEdit*>(n);
      return e ? e->text() : QString();
    };
    box("txtSifMag")->setText(get("txtMagacin"));
    box("txtVidDok")->setText(get("txtVidDok"));
    box("txtBrojDok")->setText(get("txtBrojDok"));
  }
  key_ = {int(value::readWhole(box("txtSifMag")->text()).value_or(0)),
          int(value::readWhole(box("txtVidDok")->text()).value_or(0)), box("txtBrojDok")->text()};

  smetka->setEnabled(false);
  if (mode_ == DisplayMode::WarehouseShop) {
    smetka->setEnabled(true);
    cyr::setCaption(priemnica, "ispratnica");
    findChild<QPushButton*>("cmdNivelacija")->setEnabled(false);
  }

  reportResult(model_->show(bazaFirma(), displayLinesQuery(key_, mode_)));
  for (int col = 16; col < model_->columnCount(); ++col) grid_->setColumnHidden(col, true);
  const ResultOf<DisplayTotals> t = displayTotals(bazaFirma(), key_, mode_);
  reportResult(t);
  if (t) totals_ = t.value;
  if (totals_.hasLines) {
    box("txtSifDob")->setText(QString::number(totals_.partner));
    box("txtDatum")->setText(value::date(totals_.datum));
    box("txtDospeva")->setText(value::date(totals_.dospeva));
  }
  const std::pair<const char*, Money> shown[] = {{"lblNabavna", totals_.nabavna},
                                                 {"lblDDV", totals_.ddv},
                                                 {"lblVkDDV", totals_.vkDdv},
                                                 {"lblProdazna", totals_.prodazna}};
  for (const auto& [n, m] : shown) cyr::setCaption(findChild<QLabel*>(n), value::amount(m));
  // A name that cannot be read is told once (the others are not read then).
  if (kit::showName(box("txtImeMag"), kit::kSqlStore, box("txtSifMag")->text()) != kit::Looked::Failed &&
      kit::showName(box("txtImeDok"), kit::kSqlKind, box("txtVidDok")->text()) != kit::Looked::Failed &&
      totals_.hasLines)
    kit::showName(box("txtImePartner"), kit::kSqlPartner, box("txtSifDob")->text());

  connect(smetka, &QPushButton::clicked, this, [this] { print(kTemplateInvoice); });
  connect(priemnica, &QPushButton::clicked, this, [this] {
    if (mode_ == DisplayMode::WarehouseShop)
      print(kTemplateDispatch);
    else
      print(key_.vid == 2 ? kTemplateImportReceipt : kTemplateReceipt);
  });
  connect(findChild<QPushButton*>("cmdPLT"), &QPushButton::clicked, this, [this] { print(kTemplatePlt); });
  connect(findChild<QPushButton*>("cmdNivelacija"), &QPushButton::clicked, this,
          [this] { print(kTemplateLevelling); });
  connect(findChild<QPushButton*>("cmdBrisi"), &QPushButton::clicked, this, [this] { brisi(); });
  connect(findChild<QPushButton*>("cmdIzlez"), &QPushButton::clicked, this, [this] { close(); });
  connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { openCard(); });
  kit::holdsDocColumns(this);
  placeCentered(this, 11475, 6345);
}

FrmPrikazDokMat::~FrmPrikazDokMat() { firma().caller(Caller::Lager) = 0; }

QLineEdit* FrmPrikazDokMat::box(const char* n) const { return findChild<QLineEdit*>(n); }

report::Params FrmPrikazDokMat::polniNaslov() {
  report::Params p{{"Broj1", key_.magacin},
                   {"Broj2", key_.vid},
                   {"Broj3", value::readWhole(box("txtSifDob")->text()).value_or(0)},
                   {"Tekst1", kit::text(box("txtImeMag"))},
                   {"Tekst2", kit::text(box("txtImeDok"))},
                   {"Tekst3", kit::text(box("txtImePartner"))},
                   {"Tekst7", key_.broj}};
  auto set = [&p](const char* col, const QVariant& v) {
    std::erase_if(p, [col](const report::Param& x) { return x.column == col; });
    p.emplace_back(col, v);
  };
  // Partner 1, the company itself.
  QSqlQuery q = exec(bazaFirma(),
                     "SELECT d.dobIme1, d.dobZiro, b.banIme, d.dobDanBroj, d.dobAdresa, d.dobTelefon, d.dobFaks, "
                     "d.dobMesto FROM dDobkup d LEFT JOIN dBanka b ON b.banKluc = d.dobBanka ORDER BY d.dobKluc");
  const bool company = q.next();
  if (company && mode_ == DisplayMode::WarehouseShop) {
    set("firma", q.value(0).toString());
    set("Tekst1", q.value(1).toString());
    set("Tekst2", q.value(2).toString());
    set("Tekst3", q.value(3).toString());
    set("Tekst4", q.value(4).toString());
    set("Tekst5", "1000 Skopje, tel:" + q.value(5).toString());
    set("Tekst6", "faks: " + q.value(6).toString());
  }
  if (company && plt_ == 1) {
    set("Tekst3", q.value(3).toString());
    set("Tekst4", q.value(4).toString());
    set("Tekst5", q.value(7).toString());
    set("Tekst6", q.value(0).toString());
  }
  return p;
}

void FrmPrikazDokMat::print(const QString& templateFile) {
  report::Launch l = report::Launch::forSession(templateFile);
  l.dataFiles[0] = report::companyData();
  if (templateFile == kTemplatePlt) plt_ = 1;
  l.naslov = polniNaslov();
  plt_ = 0;
  l.formula =
      "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and {Dmater.matBrojDok} = "
      "{Naslov.Tekst7}";
  l.sortFields[0] = "+{Dmater.matStavka}";
  report::showReport(l, this);
}

void FrmPrikazDokMat::brisi() {
  if (askYesNo(QString("Dali sakate da go izbrisete prikazaniot dokument  %1/%2-'%3' ?")
                   .arg(box("txtSifMag")->text(), box("txtVidDok")->text(), box("txtBrojDok")->text()))) {
    const ResultOf<QString> vidNalog = journalKindOf(bazaFirma(), key_.vid);
    if (!vidNalog)
      reportResult(vidNalog);
    else
      reportResult(deleteDocument(bazaFirma(), firma().DozvoliKorisnik, key_, vidNalog.value, firma().ProfilFirma,
                                  kInvoiceRights));
  }
  close();
}

void FrmPrikazDokMat::openCard() {
  // The article card is a window of a later area until it is built.
  const QModelIndex cur = grid_->currentIndex();
  if (!cur.isValid() || !windowBuilt(kCard)) return;
  if (firma().DozvoliKorisnik.level("dozSostojbaMat") < 1) {
    msgBox("Nemate dozvola za pristap do Sostojba vo Materijalnoto", MsgIcon::Critical);
    return;
  }
  if (!findWindow(kCard)) {
    // The document's store and the line's article, over the calendar year
    // of today (two years in a year's first and last ten days).
    cards::CardRequest r{cards::Road::PrikazDok};
    r.magacin = key_.magacin;
    r.artikal = grid_->model()->index(cur.row(), 1).data(Qt::EditRole).toString().trimmed();
    r.datPoc = value::date(QDate(today().addDays(-10).year(), 1, 1));
    r.datZav = value::date(QDate(today().addDays(10).year(), 12, 31));
    r.opener = this;
    cards::postRequest(kCard, r);
    firma().caller(Caller::Lager) = 77;
  }
  showWindow(kCard);
}

void registerDisplayWindows() { registerWindow(FrmPrikazDokMat::kName, [] { return new FrmPrikazDokMat; }); }

}  // namespace dx::materials
