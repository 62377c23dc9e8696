#include "codelists/ui/price_windows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

#include "common/core/captions.h"
#include "common/core/db/db_error.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/codelist/list_layout.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/doc/shown_rows.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"

namespace dx::codelists {

namespace price_windows_detail {

QLabel* label(QWidget* parent, const QString& caption, const char* name = "") {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  cyr::setCaption(l, caption);
  return l;
}

CyrLineEdit* box(QWidget* parent, const char* name, const QString& text = {}) {
  auto* b = new CyrLineEdit(parent);
  b->setObjectName(name);
  b->setValue(text);
  return b;
}

QString valueOf(const QLineEdit* b) {
  if (auto* c = qobject_cast<const CyrLineEdit*>(b)) return c->value();
  return b->text();
}
void setValueOf(QLineEdit* b, const QString& v) {
  if (auto* c = qobject_cast<CyrLineEdit*>(b)) c->setValue(v);
  else b->setText(v);
}

bool emptyOrOneBlank(const QString& t) { return t.isEmpty() || t == " "; }

}  // namespace price_windows_detail

using namespace price_windows_detail;

// ---------------------------------------------------------------- frmCenovnik

namespace {

// The status line's text when what the window shows was read again.
constexpr const char* kMsgPricesChangedElsewhere = "Cenite se promeneti od drug korisnik. Procitani se povtorno.";

ResultOf<doc::WatchedRows::Rows> readRows(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
  QSqlQuery q(db);
  QSqlError e;
  if (!execInto(q, sql, values, &e)) return Result::dbError(e, kTitleGreskaCitanje);
  doc::WatchedRows::Rows out;
  const int n = q.record().count();
  while (q.next()) {
    QVariantList row;
    for (int i = 0; i < n; ++i) row << q.value(i);
    out.push_back(std::move(row));
  }
  return ResultOf<doc::WatchedRows::Rows>::okWith(std::move(out));
}

}  // namespace

FrmCenovnik::FrmCenovnik(QWidget* parent)
    : QWidget(parent),
      chosen_("dArtikal", {"artKluc"}, [this](const QSqlDatabase& db) -> ResultOf<doc::WatchedRows::Rows> {
        // By the key read, never by what the box holds now.
        doc::WatchedRows::Rows out{QVariantList{}};
        const QString columns = "SELECT artKluc, artOpis, artProdCena1, artProdCena2, artProdCena3 FROM dArtikal ";
        if (chosenKey_) {
          ResultOf<doc::WatchedRows::Rows> a = readRows(db, columns + "WHERE artKluc = ?", {*chosenKey_});
          if (!a) return a;
          if (!a.value.empty()) out.front() = a.value.front();
        }
        if (gridRows_ > 0) {
          ResultOf<doc::WatchedRows::Rows> g = readRows(db, columns + "ORDER BY artKluc LIMIT ?", {gridRows_});
          if (!g) return g;
          out.insert(out.end(), g.value.begin(), g.value.end());
        }
        return ResultOf<doc::WatchedRows::Rows>::okWith(std::move(out));
      }) {
  setObjectName("frmCenovnik");
  setWindowTitle("Promena na Prodazni ceni");
  setAttribute(Qt::WA_DeleteOnClose);
  build();
  // The boxes as the window fills them: nothing is typed until the user types.
  putNew_ = {new_[0]->text(), new_[1]->text(), new_[2]->text()};
  // Another station's change of the chosen article's prices is read again
  // before the user acts on them, and said under the window's controls.
  chosen_.setUnsaved([this] { return typedNewPrices(); });
  // A save writes the chosen article's prices: those are tested at the write.
  chosen_.setWritten([](const doc::WatchedRows::Rows& rows) {
    return doc::WatchedRows::Rows(rows.begin(), rows.begin() + std::min<std::size_t>(1, rows.size()));
  });
  notice_ = new doc::ChangeNotice(this, chosen_, [this] { showChanged(); });
  notice_->setText(QString::fromLatin1(kMsgPricesChangedElsewhere));
  // The grid's first page is watched with the chosen article.
  gridRows_ = std::max(model_->rows().heldRows(), 50);
  notice_->read([this] { return chosen_.read(bazaFirma()); });
  placeCentered(this, 10815, 7635, WindowSizing::Fixed);
}

void FrmCenovnik::build() {
  model_ = new codelist::ListModel("dArtikal", salePriceColumns(), this);
  refresh(QString());
  grid_ = codelist::listGrid(this, "Grid2", model_);
  setColumnWidthsTw(grid_, {1000, 4600, 1500, 1500, 1500});
  connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& i) { chooseRow(i.row()); });

  txtArtikal_ = box(this, "txtArtikal");
  holdsColumn(txtArtikal_, "dArtikal", "artKluc");
  lblArtikal_ = label(this, QString(), "lblArtikal");
  auto* form = new QGridLayout;
  form->addWidget(label(this, "artikal"), 0, 0);
  form->addWidget(txtArtikal_, 0, 1);
  form->addWidget(lblArtikal_, 0, 2, 1, 3);
  const char* headings[] = {"ambulantna cena", "za magacini", "za lanci marketi"};
  const char* currentNames[] = {"lblMali", "lblMagacin", "lblLanci"};
  const char* newNames[] = {"txtMali", "txtMagacin", "txtLanci"};
  form->addWidget(label(this, "sega{na cena"), 2, 0);
  form->addWidget(label(this, "NOVA CENA"), 3, 0);
  for (int i = 0; i < 3; ++i) {
    form->addWidget(label(this, headings[i]), 1, i + 1);
    current_[i] = label(this, value::amount(Money()), currentNames[i]);
    current_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addWidget(current_[i], 2, i + 1);
    new_[i] = box(this, newNames[i], value::amount(Money()));
    new_[i]->setAlignment(Qt::AlignRight);
    holdsColumn(new_[i], "dArtikal", QString("artProdCena%1").arg(i + 1));
    form->addWidget(new_[i], 3, i + 1);
  }
  cmdZapisi_ = cyr::button(this, "cmdZapisi", "promeni");
  auto* exit = cyr::button(this, "cmdIzlezi", "izlezi");
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(cmdZapisi_);
  buttons->addWidget(exit);
  buttons->addStretch(1);
  auto* bottom = new QHBoxLayout;
  bottom->addLayout(form, 1);
  bottom->addLayout(buttons);
  auto* top = new QVBoxLayout(this);
  top->addWidget(grid_, 1);
  top->addLayout(bottom);

  // Enter walks through the new prices to the button; entering a price box
  // offers the current price, and leaves 0 in the box before it when empty.
  setKeyRule(new_[0], KeyRule::enterOnly(new_[1]));
  setKeyRule(new_[1], KeyRule::enterOnly(new_[2]));
  setKeyRule(new_[2], KeyRule::enterOnly(cmdZapisi_));
  for (int i = 0; i < 3; ++i) {
    focus::onEnter(new_[i], [this, i] {
      new_[i]->setText(cyr::caption(current_[i]));
      if (i > 0 && emptyOrOneBlank(new_[i - 1]->text())) new_[i - 1]->setText("0");
      // What the window offers is not typed.
      if (putNew_.size() == 3) {
        putNew_[i] = new_[i]->text();
        if (i > 0) putNew_[i - 1] = new_[i - 1]->text();
      }
    });
  }
  // An article typed into "artikal" is read and watched as a clicked one;
  // the key of the article chosen typed again has it checked as it now
  // stands, as when the window comes to the front.
  connect(txtArtikal_, &QLineEdit::textEdited, this, [this] { keyTyped_ = true; });
  focus::onLeave(txtArtikal_, [this] {
    const QString key = valueOf(txtArtikal_);
    const bool typed = std::exchange(keyTyped_, false);
    if (key.isEmpty()) return;
    if (chosenKey_ != key) chooseArticle(key);
    else if (typed) notice_->checkNow();
  });
  focus::onEnter(cmdZapisi_, [this] {
    if (emptyOrOneBlank(new_[2]->text())) new_[2]->setText("0");
  });
  connect(cmdZapisi_, &QPushButton::clicked, this, [this] { save(); });
  connect(exit, &QPushButton::clicked, this, [this] { close(); });
}

void FrmCenovnik::chooseRow(int row) {
  const QModelIndex at = model_->index(row, 0);
  if (!at.isValid()) return;
  // The prices as stored, not as the grid last read them.
  if (!chooseArticle(model_->data(at).toString())) return;
  focus::moveFocus(new_[0]);
}

bool FrmCenovnik::chooseArticle(const QString& key, bool keepTyped) {
  if (!doc::readShownBy(*notice_, chosen_, chosenKey_, std::optional<QString>(key))) return false;
  // Watched by its key as stored (the same row).
  if (!chosen_.rows().empty() && !chosen_.rows().front().isEmpty())
    chosenKey_ = chosen_.rows().front().value(0).toString();
  showChosen();
  if (!keepTyped)
    for (QLineEdit* b : new_) b->setText("0");
  putNew_ = {new_[0]->text(), new_[1]->text(), new_[2]->text()};
  return true;
}

void FrmCenovnik::showChosen() {
  const QVariantList row = chosen_.rows().empty() ? QVariantList{} : chosen_.rows().front();
  if (!row.isEmpty()) setValueOf(txtArtikal_, row.value(0).toString());
  cyr::setCaption(lblArtikal_, row.value(1).toString());
  for (int i = 0; i < 3; ++i) cyr::setCaption(current_[i], value::amount(Money::fromDb(row.value(i + 2))));
}

bool FrmCenovnik::typedNewPrices() const {
  return putNew_ != QStringList{new_[0]->text(), new_[1]->text(), new_[2]->text()};
}

void FrmCenovnik::showChanged() {
  const QString key = valueOf(txtArtikal_);
  const QVariantList row = chosen_.rows().empty() ? QVariantList{} : chosen_.rows().front();
  if (chosenKey_ && row.isEmpty()) {
    // The article is gone: nothing chosen.
    setValueOf(txtArtikal_, QString());
    cyr::setCaption(lblArtikal_, QString());
    for (QLabel* c : current_) cyr::setCaption(c, value::amount(Money()));
    chosenKey_.reset();
  } else if (chosenKey_) {
    const bool typed = typedNewPrices();
    QStringList was;
    for (QLabel* c : current_) was << cyr::caption(c);
    showChosen();
    for (int i = 0; i < 3; ++i) {
      // A box that offers the current price offers it as it now stands, and
      // one that holds what the window put there (its own save, the 0 of the
      // choice) follows a price the other station changed: nothing untyped
      // is written over it.  A price typed over what was read (a save
      // refused) is set aside.
      const bool changed = cyr::caption(current_[i]) != was[i];
      if (putNew_.size() == 3 && (typed || changed || new_[i]->text() == was[i])) {
        new_[i]->setText(cyr::caption(current_[i]));
        putNew_[i] = new_[i]->text();
      }
    }
    if (typed) notice_->setAside();
  }
  refresh(key);
}

void FrmCenovnik::save() {
  const QString key = valueOf(txtArtikal_);
  if (key.isEmpty()) {
    focus::moveFocus(txtArtikal_);
    return;
  }
  // An article typed and not read yet is read first, the prices typed kept.
  if (chosenKey_ != key && !chooseArticle(key, true)) return;
  const QVariantList row = chosen_.rows().empty() ? QVariantList{} : chosen_.rows().front();
  const QString stored = row.isEmpty() ? key : row.value(0).toString();
  Result r;
  // The prices as this save stored them, read in its transaction.
  QVariantList written;
  // Tested at the write against the prices read (the frame's test).
  if (!notice_->write([&] {
        r = writeSalePrices(bazaFirma(), firma().DozvoliKorisnik, stored,
                            {new_[0]->text(), new_[1]->text(), new_[2]->text()});
        if (!r) return r;
        ResultOf<doc::WatchedRows::Rows> back = readRows(
            bazaFirma(), "SELECT artProdCena1, artProdCena2, artProdCena3 FROM dArtikal WHERE artKluc = ?", {stored});
        if (!back) return r = back;
        if (!back.value.empty()) written = back.value.front();
        return r;
      })) {
    // Back into the box of a price that is no number, keeping what was typed.
    if (QLineEdit* bad = findChild<QLineEdit*>(r.focus()))
      focus::quietly([&] { bad->setFocus(Qt::OtherFocusReason); });
    return;
  }
  // What the boxes hold is saved: no longer typed.
  putNew_ = {new_[0]->text(), new_[1]->text(), new_[2]->text()};
  refresh(key);
  // The article read again with what the window shows of it: the current
  // prices as stored now.  A box whose price another station wrote over
  // since this save shows that price.
  notice_->read([this] { return chosen_.read(bazaFirma()); },
                [this, written] {
                  showChosen();
                  const QVariantList row = chosen_.rows().empty() ? QVariantList{} : chosen_.rows().front();
                  if (row.isEmpty() || written.size() != 3) return;
                  for (int i = 0; i < 3; ++i) {
                    if (Money::fromDb(row.value(i + 2)) == Money::fromDb(written.value(i))) continue;
                    new_[i]->setText(cyr::caption(current_[i]));
                    putNew_[i] = new_[i]->text();
                  }
                });
}

void FrmCenovnik::refresh(const QString& key) {
  QSqlError err;
  if (!model_->load(bazaFirma(), salePriceQuery(), &err)) PrikaziGreskiBaza(kTitleGreskaCitanje, kLabelGreskaBroj, err);
  if (key.isEmpty() || !grid_) return;
  const int row = model_->find("artKluc", key);
  if (row < 0) return;
  grid_->setCurrentIndex(model_->index(row, 0));
  grid_->scrollTo(model_->index(row, 0));
}

// ---------------------------------------------------------------- frmCenKupuvac

FrmCenKupuvac::FrmCenKupuvac(QWidget* parent)
    : QWidget(parent),
      rows_("dCenovnik", {"cenKupuvac", "cenArtikal"}, [this](const QSqlDatabase& db) {
        // By the buyer read, never by what the box holds now.
        return readRows(db,
                        "SELECT cenArtikal, cenFaktura, cenRabatFra, cenSmetka, cenRabatSka FROM dCenovnik "
                        "WHERE cenKupuvac = ? ORDER BY cenArtikal",
                        {watchedBuyer_.value_or(-1)});
      }) {
  setObjectName("frmCenKupuvac");
  setWindowTitle("Cenovnik po Kupuvac");
  setAttribute(Qt::WA_DeleteOnClose);
  build();
  // Another station's change of the buyer's prices is read again before
  // the user acts on them, and said under the window's controls.
  rows_.setUnsaved([this] { return !putValues_.isEmpty() && valueTexts() != putValues_; });
  notice_ = new doc::ChangeNotice(this, rows_, [this] { showChanged(); });
  notice_->setText(QString::fromLatin1(kMsgPricesChangedElsewhere));
  placeCentered(this, 9870, 7830, WindowSizing::Fixed);
  if (emptyOrOneBlank(valueOf(txtKupuvac_))) setValueOf(txtKupuvac_, "0");
  refill();
}

void FrmCenKupuvac::build() {
  model_ = new BuyerPriceModel(false, this);
  grid_ = codelist::listGrid(this, "Grid1", model_);
  grid_->setFocusPolicy(Qt::NoFocus);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  setColumnWidthsTw(grid_, {900, 2800, 1200, 900, 1200, 900});

  txtKupuvac_ = box(this, "txtKupuvac");
  lblKupuvac_ = label(this, QString(), "lblKupuvac");
  txtArtikal_ = box(this, "txtArtikal");
  lblArtikal_ = label(this, QString(), "lblArtikal");
  auto* dotsBuyer = cyr::button(this, "cmdKupuvac1", "...");
  auto* dotsArticle = cyr::button(this, "cmdArtikal1", "...");
  dotsBuyer->setFocusPolicy(Qt::NoFocus);
  dotsArticle->setFocusPolicy(Qt::NoFocus);
  holdsColumn(txtKupuvac_, "dCenovnik", "cenKupuvac");
  holdsColumn(txtArtikal_, "dCenovnik", "cenArtikal");
  const char* valueNames[] = {"txtCenaFaktura", "txtRabatFaktura", "txtCenaSmetka", "txtRabatSmetka"};
  const char* valueColumns[] = {"cenFaktura", "cenRabatFra", "cenSmetka", "cenRabatSka"};
  for (int i = 0; i < 4; ++i) {
    values_[i] = new QLineEdit(value::amount(Money()), this);
    values_[i]->setObjectName(valueNames[i]);
    values_[i]->setAlignment(Qt::AlignRight);
    holdsColumn(values_[i], "dCenovnik", valueColumns[i]);
  }
  const char* saleNames[] = {"lblAmbul", "lblMagacin", "lblLanci"};
  for (int i = 0; i < 3; ++i) {
    sale_[i] = label(this, value::amount(Money()), saleNames[i]);
    sale_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

  auto* form = new QGridLayout;
  form->addWidget(label(this, "kupuva~:"), 0, 0);
  form->addWidget(txtKupuvac_, 0, 1);
  form->addWidget(dotsBuyer, 0, 2);
  form->addWidget(lblKupuvac_, 0, 3, 1, 3);
  form->addWidget(label(this, "artikal:"), 1, 0);
  form->addWidget(txtArtikal_, 1, 1);
  form->addWidget(dotsArticle, 1, 2);
  form->addWidget(lblArtikal_, 1, 3, 1, 3);
  form->addWidget(label(this, "cena"), 2, 1);
  form->addWidget(label(this, "rabat %"), 2, 3);
  form->addWidget(label(this, "na faktura:"), 3, 0);
  form->addWidget(values_[0], 3, 1);
  form->addWidget(values_[1], 3, 3);
  form->addWidget(label(this, "na smetka:"), 4, 0);
  form->addWidget(values_[2], 4, 1);
  form->addWidget(values_[3], 4, 3);
  auto* saleBox = new QGridLayout;
  saleBox->addWidget(label(this, "po cenovnik"), 0, 0, 1, 2);
  const char* saleCaptions[] = {"ambulantno", "magacini", "za lanci"};
  for (int i = 0; i < 3; ++i) {
    saleBox->addWidget(label(this, saleCaptions[i]), i + 1, 0);
    saleBox->addWidget(sale_[i], i + 1, 1);
  }
  form->addLayout(saleBox, 2, 5, 3, 1);

  auto* save = cyr::button(this, "cmdPisi", "Zapi{i");
  auto* del = cyr::button(this, "cmdBrisi", "Izbri{i");
  auto* review = cyr::button(this, "cmdPregled", "Pregled");
  auto* exit = cyr::button(this, "cmdIzlez", "Izlezi");
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {save, del, review, exit}) buttons->addWidget(b);
  auto* top = new QVBoxLayout(this);
  top->addLayout(form);
  top->addWidget(grid_, 1);
  top->addLayout(buttons);

  setKeyRule(txtKupuvac_, KeyRule::enterOnly(txtArtikal_));
  setKeyRule(txtArtikal_, KeyRule::enterOnly(values_[0]));
  for (int i = 0; i < 4; ++i) {
    KeyRule rule;
    rule.conversion = DecimalConversion::CommaToPoint;
    rule.successor = i < 3 ? static_cast<QWidget*>(values_[i + 1]) : save;
    setKeyRule(values_[i], rule);
  }
  focus::onEnter(txtArtikal_, [this] { articleEntered(); });
  focus::onEnter(values_[0], [this] { invoicePriceEntered(); });
  for (int i = 1; i < 4; ++i) focus::onEnter(values_[i], [this, i] { values_[i]->clear(); });

  connect(dotsBuyer, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Opsto, 150, "frmDelPar1", this); });
  connect(dotsArticle, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Opsto, 150, "frmArtikal1", this); });
  connect(save, &QPushButton::clicked, this, [this] { this->save(); });
  connect(del, &QPushButton::clicked, this, [this] { remove(); });
  connect(review, &QPushButton::clicked, this, [] {
    firma().caller(Caller::Opsto) = 77;
    showWindow("frmCenKupuvac1");
  });
  connect(exit, &QPushButton::clicked, this, [this] {
    firma().caller(Caller::Opsto) = 0;
    close();
  });
}

void FrmCenKupuvac::refill() {
  model_->showBuyer(valueOf(txtKupuvac_));
  watchedBuyer_ = buyerKey(valueOf(txtKupuvac_));
  if (notice_ && !rows_.read(bazaFirma())) rows_.clear();
}

QStringList FrmCenKupuvac::valueTexts() const {
  return {values_[0]->text(), values_[1]->text(), values_[2]->text(), values_[3]->text()};
}

void FrmCenKupuvac::showChanged() {
  model_->showBuyer(valueOf(txtKupuvac_));
  // The article in the boxes with its row as it now stands.
  if (putValues_.isEmpty()) return;
  const std::optional<qint64> buyer = buyerKey(valueOf(txtKupuvac_));
  showStoredValues(buyer, valueOf(txtArtikal_));
}

void FrmCenKupuvac::showStoredValues(std::optional<qint64> buyer, const QString& article) {
  if (!buyer) return showValues(std::nullopt);
  QSqlError err;
  const std::optional<BuyerPriceTexts> row = buyerPrice(*buyer, article, &err);
  // A read that fails is told once and leaves the boxes as they were.
  if (err.isValid()) {
    notice_->read([&] { return Result::dbError(err, kTitleGreskaCitanje); });
    return;
  }
  showValues(row);
}

void FrmCenKupuvac::showValues(const std::optional<BuyerPriceTexts>& row) {
  const QString zero = value::amount(Money());
  const BuyerPriceTexts shown = row.value_or(BuyerPriceTexts{zero, zero, zero, zero});
  values_[0]->setText(shown.faktura);
  values_[1]->setText(shown.rabatFaktura);
  values_[2]->setText(shown.smetka);
  values_[3]->setText(shown.rabatSmetka);
  putValues_ = valueTexts();
}

void FrmCenKupuvac::articleEntered() {
  const std::optional<qint64> buyer = buyerKey(valueOf(txtKupuvac_));
  const std::optional<QString> name = buyer ? partnerName(*buyer) : std::nullopt;
  if (name) {
    cyr::setCaption(lblKupuvac_, *name);
  } else {
    requestPick(Caller::Opsto, 150, "frmDelPar1", this);
  }
  refill();
}

void FrmCenKupuvac::invoicePriceEntered() {
  values_[0]->clear();
  const QString key = valueOf(txtArtikal_);
  const std::optional<ArticlePrices> article = findArticle(key);
  if (article) {
    cyr::setCaption(lblArtikal_, article->description);
    for (int i = 0; i < 3; ++i) cyr::setCaption(sale_[i], value::amount(article->sale[i]));
  } else {
    requestPick(Caller::Opsto, 150, "frmArtikal1", this);
  }
  const std::optional<qint64> buyer = buyerKey(valueOf(txtKupuvac_));
  if (model_->rowCount() == 0) return;  // a buyer without rows: the other boxes keep their texts
  if (!article) return showValues(std::nullopt);
  showStoredValues(buyer, article->key);
}

void FrmCenKupuvac::save() {
  for (QLineEdit* v : values_)
    if (v->text().isEmpty()) v->setText("0");
  int bad = -1;
  const BuyerPriceTexts typed{values_[0]->text(), values_[1]->text(), values_[2]->text(), values_[3]->text()};
  const ResultOf<BuyerPriceWrite> checked = checkBuyerPrice(valueOf(txtKupuvac_), valueOf(txtArtikal_), typed, &bad);
  if (!reportResult(checked)) {
    if (checked.refusedBecause(SaveOutcome::BadInput) && bad >= 0)
      focus::quietly([&] { values_[bad]->setFocus(Qt::OtherFocusReason); });
    return;
  }
  // A save refused or failed keeps the list and what was typed for the next
  // press; one over another station's change of the buyer's prices reads
  // them again (the frame's test at the write).
  if (!notice_->write([&] { return writeBuyerPrice(bazaFirma(), checked.value); })) return;
  notice_->hideStatus();
  putValues_.clear();
  refill();
  focus::moveFocus(txtArtikal_);
}

void FrmCenKupuvac::remove() {
  if (!mayDeleteBuyerPrice()) return;
  if (!askYesNo("Dali sakate da ja izbrisete prikazanata stavka ?")) {
    refill();
    focus::moveFocus(txtArtikal_);
    return;
  }
  // A delete that failed (told once) keeps the list as shown.
  if (!notice_->write([&] { return deleteBuyerPrice(bazaFirma(), valueOf(txtKupuvac_), valueOf(txtArtikal_)); }))
    return;
  notice_->hideStatus();
  putValues_.clear();
  refill();
  focus::moveFocus(txtArtikal_);
}

// ---------------------------------------------------------------- frmCenKupuvac1

FrmCenKupuvac1::FrmCenKupuvac1(QWidget* parent) : QWidget(parent) {
  setObjectName("frmCenKupuvac1");
  setWindowTitle("Cenovnik po Kupuvac");
  setAttribute(Qt::WA_DeleteOnClose);
  model_ = new BuyerPriceModel(true, this);
  grid_ = codelist::listGrid(this, "DbGrid1", model_);
  setColumnWidthsTw(grid_, {930, 2625, 1065, 855, 1170, 900});
  grid_->setMinimumHeight(twipsToPixelsY(4575, this));
  txtKupuvac_ = box(this, "txtKupuvac", "0");
  holdsColumn(txtKupuvac_, "dCenovnik", "cenKupuvac");
  lblKupuvac_ = label(this, " ", "lblKupuvac");
  auto* dots = cyr::button(this, "cmdKupuvac", "...");
  dots->setFocusPolicy(Qt::NoFocus);
  auto* show = cyr::button(this, "cmdPrikazi", "Prika`i");
  auto* print = cyr::button(this, "cmdCenovnik", "Cenovnik");
  auto* exit = cyr::button(this, "cmdIzlez", "Izlezi");
  auto* head = new QHBoxLayout;
  head->addWidget(label(this, "kupuva~"));
  head->addWidget(txtKupuvac_);
  head->addWidget(dots);
  head->addWidget(lblKupuvac_, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {show, print, exit}) buttons->addWidget(b);
  auto* top = new QVBoxLayout(this);
  top->addLayout(head);
  top->addWidget(grid_, 1);
  top->addLayout(buttons);
  connect(show, &QPushButton::clicked, this, [this] { PrikaziRedosled(); });
  connect(dots, &QPushButton::clicked, this, [this] { chooseBuyer(); });
  connect(print, &QPushButton::clicked, this, [this] { this->print(); });
  connect(exit, &QPushButton::clicked, this, [this] { close(); });
  placeAsList(this, 8175, 6645);

  // Opened from the entry window's "Pregled": its buyer.
  if (firma().caller(Caller::Opsto) == 77) {
    if (QWidget* entry = findWindow("frmCenKupuvac")) {
      setValueOf(txtKupuvac_, controlValue(entry->findChild<QWidget*>("txtKupuvac")).toString());
      cyr::setCaption(lblKupuvac_, controlValue(entry->findChild<QWidget*>("lblKupuvac")).toString());
    }
  }
  PrikaziRedosled();
  print->setEnabled(true);
}

void FrmCenKupuvac1::PrikaziRedosled() { model_->showBuyer(valueOf(txtKupuvac_)); }

void FrmCenKupuvac1::chooseBuyer() {
  model_->showBuyer("0");
  requestPick(Caller::Opsto, 151, "frmDelPar1", this);
}

bool FrmCenKupuvac1::print() {
  if (emptyOrOneBlank(valueOf(txtKupuvac_))) setValueOf(txtKupuvac_, "0");
  return report::showReport(buyerPriceLaunch(valueOf(txtKupuvac_)), this);
}

}  // namespace dx::codelists
