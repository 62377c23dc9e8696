#include "assets/ui/frmosnfinan.h"

#include "assets/ui/frmosnpregled.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

#include "assets/core/assets.h"
#include "assets/core/asset_list.h"
#include "assets/core/codelists.h"
#include "assets/core/overview.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/core/codelist/entry.h"
#include "common/ui/box_width.h"
#include "common/core/codelist/code_name.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/doc/shown_rows.h"

namespace dx::assets {

namespace {

constexpr const char* kCardAmountSet = "1234567890.-";

QString cardAmount(Money m) { return value::amount(m); }

}  // namespace

QLineEdit* FrmOsnFinan::box(const char* name) const { return findChild<QLineEdit*>(name); }
QLabel* FrmOsnFinan::lbl(const char* name) const { return findChild<QLabel*>(name); }
QPushButton* FrmOsnFinan::button(const char* name) const { return findChild<QPushButton*>(name); }

namespace {

// The asset as the card shows it, then its movements.
doc::WatchedRows::Rows rowsOf(const CardAsset& a, const Card& c) {
  doc::WatchedRows::Rows out;
  out.push_back({a.code, a.name, a.inventBroj, a.status, a.statusName, a.delEdinica, a.delEdinicaName, a.datumStatus,
                 a.nabaveno, a.aktivirano, a.konto, a.kontoOtpis, a.nomen, a.procent});
  for (const CardRow& r : c.rows)
    out.push_back({QVariant::fromValue<qint64>(r.id), r.kind, r.opis, r.mesec,
                   QVariant::fromValue<qint64>(r.amount.raw()), r.konto});
  return out;
}

}  // namespace

FrmOsnFinan::FrmOsnFinan(QWidget* parent)
    : QWidget(parent),
      movements_("dAmort", {"amoSifra"}, [this](const QSqlDatabase& db) -> ResultOf<doc::WatchedRows::Rows> {
        if (!asset_) {
          card_ = Card{};
          return ResultOf<doc::WatchedRows::Rows>::okWith({});
        }
        // The asset itself with its movements: another station's change of
        // its name, status or accounts is read again as theirs is.
        const ResultOf<std::optional<CardAsset>> a = readCardAsset(db, asset_->code);
        if (!a) return Result(a).underTitle(kTitleGreskaCitanje);
        ResultOf<Card> r = readCard(db, asset_->code);
        if (!r) return Result(r);
        if (a.value) readAsset_ = *a.value;
        card_ = std::move(r.value);
        return ResultOf<doc::WatchedRows::Rows>::okWith(rowsOf(readAsset_, card_));
      }) {
  movements_.alsoReadsFrom("dOsnSr", {"osnKluc"});
  setObjectName(kCardWindow);
  setWindowTitle("Kartica na Osnovno Sredstvo");
  setAttribute(Qt::WA_DeleteOnClose);

  auto label = [this](const char* name, const QString& caption7) { return cyr::label(this, name, caption7); };
  auto shown = [this](const char* name, int letters) {
    auto* l = new QLabel(" ", this);
    l->setObjectName(name);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QString(letters, '8')));
    return l;
  };
  auto addBox = [this](const char* name, const QString& text, int maxLength, int letters, bool right = false) {
    auto* b = new QLineEdit(text, this);
    b->setObjectName(name);
    if (maxLength > 0) b->setMaxLength(maxLength);
    if (right) b->setAlignment(Qt::AlignRight);
    holdsText(b, letters);
    return b;
  };

  auto* main = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  main->addLayout(left, 1);

  auto* head = new QGridLayout;
  QPushButton* cmdOsnSr1 = cyr::signButton(this, "cmdOsnSr1", "...");
  cmdOsnSr1->setFocusPolicy(Qt::NoFocus);
  QLineEdit* txtOsnSr = addBox("txtOsnSr", "0", 5, 6, true);
  QPushButton* cmdOsnSr = cyr::signButton(this, "cmdOsnSr", "");
  cmdOsnSr->setFocusPolicy(Qt::NoFocus);
  // The asset's name, as every name, in the display font.
  auto* txtIme = new CyrLineEdit(this);
  txtIme->setObjectName("txtIme");
  txtIme->setMaxLength(50);
  holdsText(txtIme, 40);
  txtIme->setReadOnly(true);
  txtIme->setFocusPolicy(Qt::NoFocus);
  auto* code = new QHBoxLayout;
  code->addWidget(cmdOsnSr1);
  code->addWidget(txtOsnSr);
  code->addWidget(cmdOsnSr);
  head->addLayout(code, 0, 0, 1, 3);
  head->addWidget(txtIme, 0, 3, 1, 5);
  head->addWidget(label("Label1", "inventar.br:"), 1, 0, 1, 2);
  head->addWidget(shown("lblInvBroj", 20), 1, 3);
  head->addWidget(label("Label2", "smesteno vo:"), 1, 4);
  head->addWidget(shown("lblSifDelEdi", 3), 1, 5);
  head->addWidget(shown("lblImeDelEdi", 24), 1, 6, 1, 2);
  head->addWidget(label("Label3", "konto:"), 2, 0, 1, 2);
  head->addWidget(shown("lblKonto", 6), 2, 3);
  head->addWidget(label("Label4", "otpis:"), 2, 4);
  head->addWidget(shown("lblKontoOtpis", 6), 2, 5);
  head->addWidget(label("Label5", "status:"), 2, 6);
  auto* status = new QHBoxLayout;
  status->addWidget(shown("lblStatus", 1));
  status->addWidget(shown("lblImeStatus", 15));
  head->addLayout(status, 2, 7);
  head->addWidget(label("Label6", "nabaveno:"), 3, 0, 1, 2);
  head->addWidget(shown("lblNabaveno", 10), 3, 3);
  head->addWidget(label("Label7", "aktivirano:"), 3, 4);
  head->addWidget(shown("lblAktivirano", 10), 3, 5);
  head->addWidget(label("Label8", "datum"), 3, 6);
  head->addWidget(shown("lblDatumStatus", 10), 3, 7);
  head->addWidget(label("Label9", "nomenk latura"), 4, 0, 1, 2);
  head->addWidget(shown("lblNomen", 6), 4, 3);
  auto* rate = new QHBoxLayout;
  rate->addWidget(shown("lblProcent", 6));
  rate->addWidget(label("Label10", "%"));
  rate->addStretch(1);
  head->addLayout(rate, 4, 4, 1, 2);
  head->addWidget(label("Label11", "sega{na vrednost:"), 4, 6);
  QLineEdit* txtSegasna = addBox("txtSegasna", cardAmount(Money()), 0, 18, true);
  txtSegasna->setReadOnly(true);
  txtSegasna->setFocusPolicy(Qt::NoFocus);
  head->addWidget(txtSegasna, 4, 7);
  head->setColumnStretch(6, 1);
  left->addLayout(head);

  auto* entry = new QHBoxLayout;
  QLineEdit* txtVidPromena = addBox("txtVidPromena", "0", 6, 4, true);
  QPushButton* cmdVidPromena1 = cyr::signButton(this, "cmdVidPromena1", "...");
  cmdVidPromena1->setFocusPolicy(Qt::NoFocus);
  // The kind's name, as every name, in the display font.
  auto* txtImePromena = new CyrLineEdit(this);
  txtImePromena->setObjectName("txtImePromena");
  txtImePromena->setMaxLength(30);
  txtImePromena->setValue(" ");
  holdsText(txtImePromena, 30);
  QLineEdit* txtDatum = addBox("txtDatum", dateText(firma().RabotenDatum), 10, 10);
  QLineEdit* txtOsnovica = addBox("txtOsnovica", "0", 0, 16, true);
  QLineEdit* txtOtpis = addBox("txtOtpis", "0", 0, 16, true);
  entry->addWidget(txtVidPromena);
  entry->addWidget(cmdVidPromena1);
  entry->addWidget(txtImePromena, 1);
  txtVidPromena->setMaximumWidth(txtVidPromena->sizeHint().width());
  entry->addWidget(txtDatum);
  entry->addWidget(txtOsnovica);
  entry->addWidget(txtOtpis);
  left->addLayout(entry);

  grid_ = new QTableWidget(0, 6, this);
  grid_->setObjectName("Grid2");
  QStringList titles;
  for (const char* t : {"vid", "promena", "datum", "osnovica", "otpis", "konto"}) titles << cyr::toDisplay(t);
  grid_->setHorizontalHeaderLabels(titles);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->hide();
  const int widths[] = {800, 3750, 1095, 1560, 1560, 800};
  for (int i = 0; i < 6; ++i) grid_->setColumnWidth(i, twipsToPixelsX(widths[i], this));
  grid_->horizontalHeader()->setStretchLastSection(true);
  left->addWidget(grid_, 1);

  auto* totals = new QHBoxLayout;
  totals->addStretch(1);
  totals->addWidget(label("Label12", "vkupno:"));
  QLineEdit* txtVkOsnovica = addBox("txtVkOsnovica", cardAmount(Money()), 0, 18, true);
  QLineEdit* txtVkOtpis = addBox("txtVkOtpis", cardAmount(Money()), 0, 18, true);
  for (QLineEdit* t : {txtVkOsnovica, txtVkOtpis}) {
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    totals->addWidget(t);
  }
  left->addLayout(totals);

  auto* buttons = new QVBoxLayout;
  for (auto [name, caption] : {std::pair{"cmdZapisi", "zapi{i ja stavkata"}, std::pair{"cmdSnimi", "promeni"},
                               std::pair{"cmdBrisi", "bri{i"}, std::pair{"cmdPecati", "kartica"},
                               std::pair{"cmdPregled", "pregled"}, std::pair{"cmdIzlez", "izlezi"}})
    buttons->addWidget(cyr::button(this, name, caption));
  buttons->addStretch(1);
  main->addLayout(buttons);

  // Keys and the Enter chain.
  setKeyRule(txtOsnSr, KeyRule::enterOnly(txtVidPromena));
  setKeyRule(txtVidPromena, KeyRule::enterOnly(txtImePromena));
  setKeyRule(txtImePromena, KeyRule::enterOnly(txtDatum));
  setKeyRule(txtDatum, KeyRule::enterOnly(txtOsnovica));
  for (auto [amountBox, next] : {std::pair{txtOsnovica, static_cast<QWidget*>(txtOtpis)},
                                 std::pair{txtOtpis, static_cast<QWidget*>(button("cmdZapisi"))}}) {
    KeyRule rule = KeyRule::enterOnly(next);
    rule.filter = true;
    rule.allowed = kCardAmountSet;
    rule.conversion = DecimalConversion::CommaToPoint;
    // Enter enables the next box or the save button and moves there.
    rule.enablesSuccessor = true;
    setKeyRule(amountBox, rule);
  }
  setTabOrder(txtOsnSr, txtVidPromena);
  setTabOrder(txtVidPromena, txtImePromena);
  setTabOrder(txtImePromena, txtDatum);
  setTabOrder(txtDatum, txtOsnovica);
  setTabOrder(txtOsnovica, txtOtpis);
  setTabOrder(txtOtpis, button("cmdZapisi"));

  focus::onEnter(txtOsnSr, [txtOsnSr] {
    if (value::leadingWhole(txtOsnSr->text()) == 0) txtOsnSr->clear();
  });
  focus::onLeave(txtOsnSr, [this] { loadTyped(); });
  // A pick of the asset list writes the code and moves the focus here.
  focus::onEnter(txtVidPromena, [this, txtOsnSr] {
    const std::optional<qint64> code = value::readWhole(txtOsnSr->text());
    if (code && *code > 0 && (!asset_ || asset_->code != *code)) loadTyped();
  });
  focus::onEnter(txtImePromena, [this] { lookUpKind(); });
  focus::onLeave(txtDatum, [this] { dateLeft(); });
  for (auto [amountBox, writeOff] : {std::pair{txtOsnovica, false}, std::pair{txtOtpis, true}}) {
    QLineEdit* b = amountBox;
    focus::onEnter(b, [b] {
      const std::optional<double> n = value::readNumber(b->text());
      if (n && *n == 0) b->clear();
    });
    const bool off = writeOff;
    focus::onLeave(b, [this, off] { amountLeft(off); });
  }
  connect(cmdOsnSr1, &QPushButton::clicked, this, [this] { requestPick(Caller::OsnSr, 3, kAssetListWindow, this); });
  connect(cmdVidPromena1, &QPushButton::clicked, this,
          [this] { requestPick(Caller::OsnSr, 3, kKindListWindow, this); });
  connect(cmdOsnSr, &QPushButton::clicked, this, [] { showWindow(kAssetWindow); });
  connect(button("cmdZapisi"), &QPushButton::clicked, this, [this] {
    save(false);
    box("txtVidPromena")->setFocus();
  });
  connect(button("cmdSnimi"), &QPushButton::clicked, this, [this] { save(true); });
  connect(button("cmdBrisi"), &QPushButton::clicked, this, [this] { removeRow(); });
  connect(button("cmdPecati"), &QPushButton::clicked, this, [this] { print(); });
  connect(button("cmdPregled"), &QPushButton::clicked, this, [] { showWindow(kOverviewWindow); });
  connect(button("cmdIzlez"), &QPushButton::clicked, this, [this] { exitClicked(); });
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { takeRow(row); });
  onEscape(this, [this] { exitClicked(); });

  // Another station's movements of the asset shown are read again before
  // the user acts on them, and said under the window's controls.
  movements_.setUnsaved([this] { return !putBoxes_.isEmpty() && entryBoxes() != putBoxes_; });
  notice_ = new doc::ChangeNotice(this, movements_, [this] { showChanged(); });
  notice_->setText(QString::fromLatin1(codelist::kMsgRowChangedElsewhere));
  for (QPushButton* b : findChildren<QPushButton*>())
    connect(b, &QPushButton::pressed, notice_, &doc::ChangeNotice::hideStatus);

  enableEntry(false);
  setBrowsing(true);
  placeTopLeft(this, 10650, 7440);
  txtOsnSr->setFocus();

  // Opened by the depreciation window on one of its assets.
  if (firma().caller(Caller::OsnSr) == 5) {
    firma().caller(Caller::OsnSr) = 0;
    if (QWidget* amort = findWindow("frmOsnAmort"))
      if (auto* sifra = amort->findChild<QLineEdit*>("txtSifra")) txtOsnSr->setText(sifra->text());
  }
}

void FrmOsnFinan::closeEvent(QCloseEvent* e) {
  firma().caller(Caller::OsnSr) = 0;
  QWidget::closeEvent(e);
}

int FrmOsnFinan::kind() const { return static_cast<int>(value::leadingWhole(box("txtVidPromena")->text())); }

void FrmOsnFinan::enableEntry(bool on) {
  for (const char* n : {"txtImePromena", "txtDatum", "txtOsnovica", "txtOtpis"}) box(n)->setEnabled(on);
  for (const char* n : {"cmdVidPromena1", "cmdPecati", "cmdPregled"}) button(n)->setEnabled(on);
  grid_->setEnabled(on);
  if (!on) {
    for (const char* n : {"cmdZapisi", "cmdSnimi", "cmdBrisi"}) button(n)->setEnabled(false);
  }
}

void FrmOsnFinan::setBrowsing(bool browsing) {
  cyr::setCaption(button("cmdIzlez"), browsing ? "izlezi" : "otka`i se");
  const bool change = mode_ == 2;
  button("cmdSnimi")->setEnabled(change);
  button("cmdBrisi")->setEnabled(change);
}

void FrmOsnFinan::clearEntry() {
  box("txtVidPromena")->setText("0");
  box("txtImePromena")->clear();
  box("txtDatum")->setText(dateText(firma().RabotenDatum));
  box("txtOsnovica")->setText("0");
  box("txtOtpis")->setText("0");
  putBoxes_ = entryBoxes();
}

void FrmOsnFinan::loadTyped() {
  QLineEdit* code = box("txtOsnSr");
  if (code->text().trimmed().isEmpty()) code->setText("0");
  const std::optional<qint64> n = value::readWhole(code->text());
  if (n && asset_ && asset_->code == *n) return;
  if (!n || !showAsset(*n)) requestPick(Caller::OsnSr, 3, kAssetListWindow, this);
}

bool FrmOsnFinan::showAsset(qint64 code) {
  const ResultOf<std::optional<CardAsset>> r = readCardAsset(bazaFirma(), code);
  if (!reportResult(r) || !r.value) return false;
  // A card that cannot be read leaves the window as it was: the failure is
  // told once, and leaving the asset box again reads again.
  if (!doc::readShownBy(*notice_, movements_, asset_, r.value)) return true;
  showAssetData();
  mode_ = 1;
  taken_.reset();
  enableEntry(true);
  setBrowsing(false);
  showCard();
  putBoxes_ = entryBoxes();
  box("txtVidPromena")->setFocus();
  return true;
}

void FrmOsnFinan::showAssetData() {
  const CardAsset& a = *asset_;
  box("txtOsnSr")->setText(QString::number(a.code));
  static_cast<CyrLineEdit*>(box("txtIme"))->setValue(a.name);
  cyr::setCaption(lbl("lblInvBroj"), a.inventBroj);
  lbl("lblSifDelEdi")->setText(QString::number(a.delEdinica));
  cyr::setCaption(lbl("lblImeDelEdi"), a.delEdinicaName);
  lbl("lblStatus")->setText(a.status);
  cyr::setCaption(lbl("lblImeStatus"), a.statusName);
  lbl("lblDatumStatus")->setText(dateText(a.datumStatus));
  lbl("lblNabaveno")->setText(dateText(a.nabaveno));
  lbl("lblAktivirano")->setText(dateText(a.aktivirano));
  lbl("lblKonto")->setText(a.konto);
  lbl("lblKontoOtpis")->setText(a.kontoOtpis);
  lbl("lblNomen")->setText(a.nomen);
  lbl("lblProcent")->setText(value::number(a.procent, 2));
}

QStringList FrmOsnFinan::entryBoxes() const {
  return {box("txtVidPromena")->text(), box("txtDatum")->text(), box("txtOsnovica")->text(), box("txtOtpis")->text()};
}

void FrmOsnFinan::showChanged() {
  // The asset as it now stands.
  if (asset_) {
    asset_ = readAsset_;
    showAssetData();
  }
  // A movement taken that another station deleted is taken no more.
  if (taken_) {
    bool stands = false;
    for (const QVariantList& r : movements_.rows()) stands = stands || r.value(0).toLongLong() == *taken_;
    if (!stands) {
      taken_.reset();
      mode_ = 1;
      setBrowsing(true);
      clearEntry();
    }
  }
  // A movement typed over the card as read (its save refused) is set aside.
  if (!putBoxes_.isEmpty() && entryBoxes() != putBoxes_) {
    const char* names[] = {"txtVidPromena", "txtDatum", "txtOsnovica", "txtOtpis"};
    for (int i = 0; i < 4; ++i) box(names[i])->setText(putBoxes_.value(i));
    notice_->setAside();
  }
  showCard();
}

void FrmOsnFinan::readShown() {
  // A card that cannot be read leaves the card shown as it was.
  notice_->read([this] { return movements_.read(bazaFirma()); }, [this] { showCard(); });
}

void FrmOsnFinan::showCard() {
  const Card& c = card_;
  grid_->setRowCount(0);
  grid_->setRowCount(static_cast<int>(c.rows.size()));
  int i = 0;
  for (const CardRow& row : c.rows) {
    auto cell = [&](int col, const QString& text, Qt::Alignment align) {
      auto* item = new QTableWidgetItem(text);
      item->setTextAlignment(align | Qt::AlignVCenter);
      item->setData(Qt::UserRole, row.id);
      grid_->setItem(i, col, item);
    };
    cell(0, QString::number(row.kind), Qt::AlignHCenter);
    cell(1, cyr::toDisplay(row.opis), Qt::AlignLeft);
    cell(2, dateText(row.mesec), Qt::AlignHCenter);
    cell(3, row.isBase() ? cardAmount(row.amount) : "0", Qt::AlignRight);
    cell(4, row.isBase() ? "0" : cardAmount(row.amount), Qt::AlignRight);
    cell(5, row.konto, Qt::AlignHCenter);
    ++i;
  }
  box("txtVkOsnovica")->setText(cardAmount(c.totals.base));
  box("txtVkOtpis")->setText(cardAmount(c.totals.writtenOff));
  box("txtSegasna")->setText(cardAmount(c.totals.present()));
}

void FrmOsnFinan::lookUpKind() {
  QLineEdit* k = box("txtVidPromena");
  if (k->text().trimmed().isEmpty()) k->setText("0");
  // A read that fails is told once: the name shown stays, no list is asked.
  Result read;
  const bool any = codelist::listHasRows(bazaFirma(), "dVidPromeni", &read);
  if (doc::lookUpFailed(this, read) || !any) return;
  const std::optional<qint64> n = value::readWhole(k->text());
  QSqlQuery q = exec(bazaFirma(), "SELECT vdpOpis FROM dVidPromeni WHERE vdpKluc = ?", {n ? QVariant(*n) : QVariant()});
  if (doc::lookUpFailed(this, codelist::readOutcome(q))) return;
  if (n && q.next()) static_cast<CyrLineEdit*>(box("txtImePromena"))->setValue(q.value(0).toString());
  else requestPick(Caller::OsnSr, 3, kKindListWindow, this);
}

void FrmOsnFinan::dateLeft() {
  QLineEdit* d = box("txtDatum");
  if (!d->isEnabled()) return;
  if (!value::readDate(d->text().trimmed()).isValid()) {
    msgBox(kMsgBadCardDate + d->text(), MsgIcon::Question);
    focus::keepFocus(d);
    return;
  }
  const bool off = kind() >= kFirstWrittenOffKind;
  box(off ? "txtOsnovica" : "txtOtpis")->setText("0");
  focus::moveFocusLater(box(off ? "txtOtpis" : "txtOsnovica"));
}

void FrmOsnFinan::amountLeft(bool writeOff) {
  QLineEdit* b = box(writeOff ? "txtOtpis" : "txtOsnovica");
  if (b->text().trimmed().isEmpty()) b->setText("0");
  if ((kind() >= kFirstWrittenOffKind) != writeOff || mode_ == 0) return;
  QPushButton* next = button(mode_ == 2 ? "cmdSnimi" : "cmdZapisi");
  next->setEnabled(true);
  focus::moveFocusLater(next);
}

void FrmOsnFinan::save(bool thenNew) {
  if (!asset_) return;
  const MovementBoxes b{box("txtVidPromena")->text(), static_cast<CyrLineEdit*>(box("txtImePromena"))->value(), box("txtDatum")->text(),
                        box("txtOsnovica")->text(), box("txtOtpis")->text()};
  const std::optional<qint64> row = mode_ == 2 ? taken_ : std::nullopt;
  ResultOf<qint64> r;
  const bool written = notice_->write([&]() -> Result {
    r = saveMovement(bazaFirma(), firma().DozvoliKorisnik, asset_->code, b, firma().RabotenDatum, row);
    // A movement of no kind is not written and not refused (as it was).
    if (r.refusedBecause(CardRefusal::NoKind)) return Result::ok();
    return r;
  });
  if (!written) {
    // Nothing written: the mode, the row taken and the boxes stay.
    if (QLineEdit* f = findChild<QLineEdit*>(r.focus())) f->setFocus();
    return;
  }
  putBoxes_ = entryBoxes();
  readShown();
  if (thenNew) {
    mode_ = 1;
    taken_.reset();
    setBrowsing(true);
  }
}

void FrmOsnFinan::takeRow(int row) {
  button("cmdZapisi")->setEnabled(false);
  mode_ = 2;
  setBrowsing(false);
  button("cmdSnimi")->setEnabled(true);
  button("cmdBrisi")->setEnabled(true);
  QTableWidgetItem* item = grid_->item(row, 0);
  if (!item) return;
  taken_ = item->data(Qt::UserRole).toLongLong();
  box("txtVidPromena")->setText(item->text());
  static_cast<CyrLineEdit*>(box("txtImePromena"))->setValue(cyr::fromDisplay(grid_->item(row, 1)->text()));
  box("txtDatum")->setText(grid_->item(row, 2)->text());
  const bool base = grid_->item(row, 4)->text() == "0" && value::leadingWhole(item->text()) < kFirstWrittenOffKind;
  box("txtOsnovica")->setText(base ? grid_->item(row, 3)->text().remove(',') : "0");
  box("txtOtpis")->setText(base ? "0" : grid_->item(row, 4)->text().remove(','));
  putBoxes_ = entryBoxes();
  box("txtVidPromena")->setFocus();
}

void FrmOsnFinan::removeRow() {
  mode_ = 1;
  if (!taken_) return;
  if (!askYesNo("Dali sakate da ja izbrisete prikazanata stavka ?")) return;
  if (!notice_->write([&] { return deleteMovement(bazaFirma(), firma().DozvoliKorisnik, *taken_); })) {
    // The movement taken stays taken, for the next press.
    mode_ = 2;
    return;
  }
  taken_.reset();
  readShown();
  msgBox("Uspesno izbrisana stavka", MsgIcon::Information);
  setBrowsing(true);
  clearEntry();
  grid_->setFocus();
}

void FrmOsnFinan::print() {
  if (!asset_) return;
  if (!cardPartnersToIzlez({{asset_->code, asset_->producer, asset_->supplier, asset_->insurer}}, bazaNaslov())) return;
  showReport(cardLaunch(*asset_), this);
}

void FrmOsnFinan::exitClicked() {
  if (cyr::caption(button("cmdIzlez")) != "izlezi") {
    setBrowsing(true);
    readShown();
    return;
  }
  close();
}

}  // namespace dx::assets
