#include "payroll/ui/frmosnpodfirma.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/core/codelist/entry.h"
#include "common/ui/box_width.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"

namespace dx::payroll {

namespace {

// A box of `maxLength` letters that shows `shown` of them (all when 0); a
// text in the display font unless `latin` (an e-mail address).
QLineEdit* firmaBox(QWidget* parent, const QString& name, int maxLength, int shown = 0, bool latin = false) {
  QLineEdit* b = latin ? new QLineEdit(parent) : new CyrLineEdit(parent);
  b->setObjectName(name);
  if (maxLength > 0) {
    b->setMaxLength(maxLength);
    holdsText(b, shown > 0 ? shown : maxLength);
  }
  return b;
}

QString boxText(const QLineEdit* b) {
  if (auto* c = qobject_cast<const CyrLineEdit*>(b)) return c->value();
  return b->text();
}

void setBoxText(QLineEdit* b, const QString& s) {
  if (auto* c = qobject_cast<CyrLineEdit*>(b)) c->setValue(s);
  else b->setText(s);
}

}  // namespace

FrmOsnPodFirma::FrmOsnPodFirma(QWidget* parent)
    : QWidget(parent), stored_("dFirma", {"firKluc"}, [this](const QSqlDatabase& db) -> ResultOf<doc::WatchedRows::Rows> {
        ResultOf<std::vector<CompanyBoxes>> rows = readCompanyData(db);
        if (!rows) return Result(rows);
        read_ = std::move(rows.value);
        doc::WatchedRows::Rows out;
        for (const CompanyBoxes& c : read_) {
          QVariantList row;
          for (const auto& box : textBoxes()) row << c.*box.second;
          for (const CompanyBank& k : c.banke) row << k.kod << k.smetka;
          out.push_back(row);
        }
        return ResultOf<doc::WatchedRows::Rows>::okWith(std::move(out));
      }) {
  setObjectName(kCompanyWindow);
  setWindowTitle(kCompanyTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  build();
  placeCentered(this, kWidthTw, kHeightTw);
  setBoxes(newCompanyBoxes());
  shownBoxes_ = boxes();
  refresh();
  focus::moveFocusLater(txtKluc_);
}

void FrmOsnPodFirma::build() {
  auto* main = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* g = new QGridLayout;
  txtKluc_ = firmaBox(this, "txtKluc", 50);
  txtAdresa_ = firmaBox(this, "txtAdresa", 50);
  txtTelefon_ = firmaBox(this, "txtTelefon", 50);
  txtPotpisnik_ = firmaBox(this, "txtPotpisnik", 30);
  txtSvojstvo_ = firmaBox(this, "txtSvojstvo", 30);
  txtEDB_ = firmaBox(this, "txtEDB", 15);
  txtRegBroj_ = firmaBox(this, "txtRegBroj", 15);
  txtStatistika_ = firmaBox(this, "txtStatistika", 15);
  txtDejnost_ = firmaBox(this, "txtDejnost", 15);
  // The address and contacts the returns and the pension fund's file
  // carry, beside the registration.
  txtBroj_ = firmaBox(this, "txtBroj", 10);
  txtMesto_ = firmaBox(this, "txtMesto", 30);
  txtGrad_ = firmaBox(this, "txtGrad", 30);
  txtPtt_ = firmaBox(this, "txtPtt", 10);
  txtEmail_ = firmaBox(this, "txtEmail", 60, 0, true);
  txtLice_ = firmaBox(this, "txtLice", 30);
  txtLiceTelefon_ = firmaBox(this, "txtLiceTelefon", 30);
  txtPotpisnikIme_ = firmaBox(this, "txtPotpisnikIme", 30);
  txtPotpisnikSvojstvo_ = firmaBox(this, "txtPotpisnikSvojstvo", 30);
  const std::pair<QLineEdit*, const char*> rows[] = {
      {txtKluc_, "Naziv:"},          {txtAdresa_, "Adresa:"},
      {txtTelefon_, "Telefon:"},     {txtPotpisnik_, "Telefaks"},
      {txtSvojstvo_, "Op{tina"},     {txtEDB_, "Edinstven Dano~en Broj:"},
      {txtRegBroj_, "Registerski broj:"}, {txtStatistika_, "Mati~en broj od Statistika"},
      {txtDejnost_, "Dejnost / Granka:"},
  };
  const std::pair<QLineEdit*, const char*> contacts[] = {
      {txtBroj_, "Broj:"},
      {txtMesto_, "Mesto:"},
      {txtGrad_, "Grad:"},
      {txtPtt_, "Po{tenski kod:"},
      {txtLice_, "Kontakt lice:"},
      {txtLiceTelefon_, "Telefon na kontakt liceto:"},
      {txtPotpisnikIme_, "Potpisnik:"},
      {txtPotpisnikSvojstvo_, "Svojstvo na potpisnikot:"},
  };
  auto addRow = [&](QLineEdit* box, const char* caption, int row, int column) {
    const QString name = "lbl" + box->objectName().mid(3);
    g->addWidget(cyr::label(this, name, caption), row, column);
    // The narrow boxes keep their width; the wide ones take the row.
    g->addWidget(box, row, column + 1, 1, 1, box->maxLength() > 15 ? Qt::Alignment() : Qt::AlignLeft);
  };
  int r = 0;
  for (const auto& [box, caption] : rows) addRow(box, caption, r++, 0);
  // The address's number beside the street, the rest below it; the e-mail
  // under both columns, as long as it may be.
  r = 1;
  for (const auto& [box, caption] : contacts) addRow(box, caption, r++, 2);
  g->addWidget(cyr::label(this, "lblEmail", "E-po{ta:"), r, 0);
  g->addWidget(txtEmail_, r, 1, 1, 3);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  g->setColumnMinimumWidth(2, twipsToPixelsX(300, this));
  left->addLayout(g);

  // The three bank slots: "..." above the code, the name, the entry button,
  // the account.
  auto* b = new QGridLayout;
  b->addWidget(cyr::label(this, "lblBankaNaslov", "Banka"), 0, 3);
  b->addWidget(cyr::label(this, "lblZiroNaslov", "@iro smetka:"), 0, 5);
  for (int s = 0; s < 3; ++s) {
    const QString n = QString::number(s + 1);
    auto* pick = cyr::signButton(this, "cmdBanka" + n + "1", "...");
    txtBanka_[s] = new QLineEdit(this);
    txtBanka_[s]->setObjectName("txtBanka" + n);
    txtBanka_[s]->setAlignment(Qt::AlignRight);
    holdsText(txtBanka_[s], 5);
    lblBanka_[s] = cyr::label(this, "lblBanka" + n, "");
    lblBanka_[s]->setMinimumWidth(twipsToPixelsX(2400, this));
    auto* entry = cyr::signButton(this, "cmdBanka" + n, "");
    entry->setMinimumWidth(twipsToPixelsX(240, this));
    txtZiro_[s] = new QLineEdit(this);
    txtZiro_[s]->setObjectName("txtZiro" + n);
    holdsText(txtZiro_[s], 20);
    const int row = 1 + 2 * s;
    b->addWidget(pick, row, 1, Qt::AlignLeft);
    b->addWidget(cyr::label(this, "lblRed" + n, n + "."), row + 1, 0);
    b->addWidget(txtBanka_[s], row + 1, 1);
    b->addWidget(lblBanka_[s], row + 1, 3);
    b->addWidget(entry, row + 1, 4);
    b->addWidget(txtZiro_[s], row + 1, 5);
    const std::uint8_t caller = static_cast<std::uint8_t>(kCallerBankSlot1 + s);
    connect(pick, &QPushButton::clicked, this, [this, caller] {
      if (!requestPick(Caller::Opsto, caller, kBankList, this)) resetCallers({Caller::Opsto});
    });
    connect(entry, &QPushButton::clicked, this, [this] {
      showWindow(kBankEntry);
      getData();
    });
    opensWindow(entry, kBankEntry);
    opensWindow(pick, kBankList);
    pick->setFocusPolicy(Qt::NoFocus);
    entry->setFocusPolicy(Qt::NoFocus);
    txtBanka_[s]->installEventFilter(this);
    txtBanka_[s]->setToolTip(QString());
  }
  b->setColumnStretch(5, 1);
  left->addLayout(b);
  // The company's row is read again when another station changed it,
  // unless the boxes hold something typed; said under the banks.
  stored_.setUnsaved([this] { return boxes() != shownBoxes_; });
  notice_ = new doc::ChangeNotice(this, stored_, [this] { showRead(); });
  notice_->setText(QString::fromLatin1(codelist::kMsgRowChangedElsewhere));
  notice_->placeStatusLine(left);
  left->addStretch(1);
  main->addLayout(left, 1);

  auto* buttons = new QVBoxLayout;
  cmdSnimi_ = cyr::button(this, "cmdSnimi", "zapi{i");
  cmdBrisi_ = cyr::button(this, "cmdBrisi", "Izbri{i");
  cmdNared_ = cyr::button(this, "cmdNared", "Nareden");
  cmdVidi_ = cyr::button(this, "cmdVidi", "pe~ati");
  cmdIzlez_ = cyr::button(this, "cmdIzlez", "Izlezi");
  for (QPushButton* p : {cmdSnimi_, cmdBrisi_, cmdNared_, cmdVidi_, cmdIzlez_}) {
    p->setMinimumHeight(twipsToPixelsY(735, this));
    buttons->addWidget(p);
    if (p != cmdSnimi_) p->setFocusPolicy(Qt::ClickFocus);
  }
  buttons->addStretch(1);
  main->addLayout(buttons);

  // The Enter order, which is the tab order too.
  const std::vector<QWidget*> order = {
      txtKluc_,      txtAdresa_,       txtTelefon_,      txtPotpisnik_,         txtSvojstvo_, txtEDB_,
      txtRegBroj_,   txtStatistika_,   txtDejnost_,      txtBroj_,              txtMesto_,    txtGrad_,
      txtPtt_,       txtLice_,         txtLiceTelefon_,  txtPotpisnikIme_,      txtPotpisnikSvojstvo_,
      txtEmail_,     txtBanka_[0],     txtZiro_[0],      txtBanka_[1],          txtZiro_[1],  txtBanka_[2],
      txtZiro_[2],   cmdSnimi_};
  for (size_t i = 0; i + 1 < order.size(); ++i) {
    setKeyRule(static_cast<QLineEdit*>(order[i]), KeyRule::enterOnly(order[i + 1]));
    setTabOrder(order[i], order[i + 1]);
  }
  for (int s = 0; s < 3; ++s) focus::onEnter(txtZiro_[s], [this, s] { accountEntered(s); });

  connect(cmdSnimi_, &QPushButton::clicked, this, [this] { save(); });
  connect(cmdBrisi_, &QPushButton::clicked, this, [this] { remove(); });
  connect(cmdNared_, &QPushButton::clicked, this, [this] { next(); });
  connect(cmdVidi_, &QPushButton::clicked, this, [this] { print(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeWindow(this); });
  escPresses(this, cmdIzlez_);
}

// ------------------------------------------------------------- rows

FrmOsnPodFirma::~FrmOsnPodFirma() {
  // The watch of the rows goes before the rows it watches.
  delete notice_;
}

bool FrmOsnPodFirma::getData() {
  // Both read before either is taken: a read that fails (the server out of
  // reach) is told once and leaves the rows and the boxes as they were.
  ResultOf<std::vector<std::pair<qint64, QString>>> banks;
  if (!notice_->read([&]() -> Result {
        banks = readBankNames(bazaFirma());
        return banks ? stored_.read(bazaFirma()) : Result(banks);
      }))
    return false;
  rows_ = read_;
  banks_ = std::move(banks.value);
  at_ = 0;
  return true;
}

void FrmOsnPodFirma::showRead() {
  const std::optional<QString> shown = at_ < rows_.size() ? std::optional<QString>(rows_[at_].kluc) : std::nullopt;
  rows_ = read_;
  at_ = 0;
  for (size_t i = 0; shown && i < rows_.size(); ++i)
    if (rows_[i].kluc == *shown) at_ = i;
  populate();
}

void FrmOsnPodFirma::populate() {
  if (at_ >= rows_.size()) return;
  setBoxes(rows_[at_]);
  shownBoxes_ = boxes();
  for (int s = 0; s < 3; ++s) {
    const std::optional<qint64> code = value::readWhole(txtBanka_[s]->text().trimmed());
    if (code.value_or(0) > 0) cyr::setCaption(lblBanka_[s], bankNameOf(banks_, txtBanka_[s]->text()).value_or(""));
    else cyr::setCaption(lblBanka_[s], " ");
  }
}

CompanyBoxes FrmOsnPodFirma::boxes() const {
  CompanyBoxes b;
  for (const auto& [box, field] : textBoxes()) b.*field = boxText(box);
  for (int s = 0; s < 3; ++s) b.banke[s] = {txtBanka_[s]->text(), txtZiro_[s]->text()};
  return b;
}

void FrmOsnPodFirma::setBoxes(const CompanyBoxes& b) {
  for (const auto& [box, field] : textBoxes()) setBoxText(box, b.*field);
  for (int s = 0; s < 3; ++s) {
    txtBanka_[s]->setText(b.banke[s].kod);
    txtZiro_[s]->setText(b.banke[s].smetka);
  }
}

std::vector<std::pair<QLineEdit*, QString CompanyBoxes::*>> FrmOsnPodFirma::textBoxes() const {
  return {{txtKluc_, &CompanyBoxes::kluc},
          {txtAdresa_, &CompanyBoxes::adresa},
          {txtTelefon_, &CompanyBoxes::telefon},
          {txtPotpisnik_, &CompanyBoxes::potpisnik},
          {txtSvojstvo_, &CompanyBoxes::svojstvo},
          {txtEDB_, &CompanyBoxes::edb},
          {txtRegBroj_, &CompanyBoxes::regBroj},
          {txtStatistika_, &CompanyBoxes::statistika},
          {txtDejnost_, &CompanyBoxes::granka},
          {txtBroj_, &CompanyBoxes::broj},
          {txtMesto_, &CompanyBoxes::mesto},
          {txtGrad_, &CompanyBoxes::grad},
          {txtPtt_, &CompanyBoxes::ptt},
          {txtEmail_, &CompanyBoxes::email},
          {txtLice_, &CompanyBoxes::lice},
          {txtLiceTelefon_, &CompanyBoxes::liceTelefon},
          {txtPotpisnikIme_, &CompanyBoxes::potpisnikIme},
          {txtPotpisnikSvojstvo_, &CompanyBoxes::potpisnikSvojstvo}};
}

// ------------------------------------------------------------- buttons

void FrmOsnPodFirma::save() {
  // The blanks show as the save writes them, also when nothing is written.
  CompanyBoxes b = boxes();
  applyCompanyBlanks(b);
  setBoxes(b);
  const std::optional<QString> shown = at_ < rows_.size() ? std::optional<QString>(rows_[at_].kluc) : std::nullopt;
  ResultOf<bool> r;
  if (!notice_->write([&]() -> Result {
        r = saveCompanyData(bazaFirma(), firma().DozvoliKorisnik, b, shown);
        return r;
      }))
    return;
  shownBoxes_ = boxes();
  if (!getData()) return;
  populate();
  // The row written stays shown.
  for (size_t i = 0; r.value && i < rows_.size(); ++i)
    if (rows_[i].kluc == b.kluc) {
      at_ = i;
      populate();
      break;
    }
}

void FrmOsnPodFirma::remove() {
  if (!askYesNo(kAskDeleteCompany)) return;
  if (at_ >= rows_.size() || rows_[at_].kluc != boxText(txtKluc_)) return;
  if (!notice_->write([&]() -> Result { return deleteCompanyData(bazaFirma(), firma().DozvoliKorisnik, rows_[at_].kluc); }))
    return;
  // The boxes keep their texts; a save writes them anew.
  getData();
  at_ = rows_.size();
}

void FrmOsnPodFirma::next() {
  if (at_ >= rows_.size()) {
    msgBox(kMsgLastCompanyRow, MsgIcon::Information);
    if (!rows_.empty()) at_ = rows_.size() - 1;
    return;
  }
  ++at_;
  populate();
}

void FrmOsnPodFirma::print() {
  std::array<QString, 3> names;
  for (int s = 0; s < 3; ++s) {
    if (cyr::caption(lblBanka_[s]).isEmpty()) cyr::setCaption(lblBanka_[s], " ");
    names[s] = cyr::caption(lblBanka_[s]);
  }
  showReport(companyPrint(names), this);
}

// ------------------------------------------------------------- banks

void FrmOsnPodFirma::accountEntered(int slot) {
  if (txtBanka_[slot]->text().isEmpty()) txtBanka_[slot]->setText("0");
  // With no bank at all there is nothing to look up.
  if (banks_.empty()) return;
  if (std::optional<QString> name = bankNameOf(banks_, txtBanka_[slot]->text())) {
    cyr::setCaption(lblBanka_[slot], *name);
    return;
  }
  cyr::setCaption(lblBanka_[slot], "");
  if (!requestPick(Caller::Opsto, static_cast<std::uint8_t>(kCallerBankSlot1 + slot), kBankList, this))
    resetCallers({Caller::Opsto});
}

void FrmOsnPodFirma::slotChosen(int slot) {
  // Only the monthly return window that asked for a slot is answered.
  if (firma().caller(Caller::Opsto) != kCallerMonthlyReturn) return;
  if (picker_detail::askerName(Caller::Opsto).compare(kMonthlyReturnWindow, Qt::CaseInsensitive) != 0) return;
  QVariantMap row{{"banKluc", txtBanka_[slot]->text()}};
  VratiIzbor(companySlotAnswer(slot + 1), PickRow(row), true, this);
}

bool FrmOsnPodFirma::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick)
    for (int s = 0; s < 3; ++s)
      if (watched == txtBanka_[s]) {
        slotChosen(s);
        return false;
      }
  return QWidget::eventFilter(watched, event);
}

}  // namespace dx::payroll
