#include "materials/ui/review_frame.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>

#include "common/core/captions.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/date_check.h"
#include "common/ui/picker.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "materials/ui/form_kit.h"

namespace dx::materials {

namespace {

using controls::Control;
using enum controls::Kind;

constexpr Control kReviewFrameHead[] = {
    {Label, "lblMag", "Magacin:", 0, 0},
    {Box, "txtSifMag", "Vnesi broj na magacin", 0, 1},
    {Button, "cmdDel1", "...", 0, 2},
    {NameBox, "txtImeMag", "Ime na magacinot", 0, 3, 1, 2},
    {Label, "lblDok", "Vid dokument", 1, 0},
    {Box, "txtVidDok", "Vnesi vid na dokument", 1, 1},
    {Button, "cmdDok1", "...", 1, 2},
    {NameBox, "txtImeDok", "Ime na dokumentot", 1, 3, 1, 2},
    {Label, "lblOd", "Period od", 0, 5},
    {Box, "txtDatPoc", "Vnesi poceten datum", 0, 6},
    {Label, "lblDo", "do", 1, 5},
    {Box, "txtDatZav", "Vnesi kraen datum", 1, 6},
    {Button, "cmdPrikazi", "prika`i", 0, 7, 1, 1, controls::None, "Prikaz samo na izbranite ceni"},
    {Button, "cmdIzlez", kCaptionIzleziDoc, 1, 7, 1, 1, controls::None, "Izlez od programot"},
};

int frameWholeOf(const QLineEdit* b) { return int(value::readWhole(b->text()).value_or(0)); }

}  // namespace

ReviewFrame buildReviewFrame(QWidget* w, std::uint8_t caller, std::span<const controls::Control> buttons,
                             std::vector<std::pair<QString, CellFormat>> lineColumns, const ReviewHooks& hooks) {
  ReviewFrame f;
  auto* g = new QGridLayout(w);
  controls::place(w, g, kReviewFrameHead, 0, f.made);
  f.headCaption = kit::label(w, "lblGlava", " ");
  g->addWidget(f.headCaption, 2, 0, 1, 8);
  f.head = kit::readOnlyGrid(w, "DbGrid1", true);
  f.headModel = new DocGridModel(w);
  using F = CellFormat;
  f.headModel->setColumns({{"dokument", F::Plain},
                           {"    datum", F::Plain},
                           {"od/vo", F::Code},
                           {" magacin", F::Plain},
                           {"        nabaven iznos", F::Amount},
                           {"", F::Code}});
  f.head->setModel(f.headModel);
  g->addWidget(f.head, 3, 0, 1, 8);
  f.linesCaption = kit::label(w, "lblStavki", " ");
  g->addWidget(f.linesCaption, 4, 0, 1, 8);
  f.lines = kit::readOnlyGrid(w, "DbGrid2", false);
  f.linesModel = new DocGridModel(w);
  f.linesModel->setColumns(std::move(lineColumns));
  f.lines->setModel(f.linesModel);
  g->addWidget(f.lines, 5, 0, 1, 8);
  controls::place(w, g, buttons, 6, f.made);
  f.total = kit::label(w, "lblNabavna", "0,00");
  f.total->setVisible(false);
  g->addWidget(f.total, 6, 5, 1, 2);

  QLineEdit* store = f.made.box("txtSifMag");
  QLineEdit* kind = f.made.box("txtVidDok");
  QPushButton* show = f.made.button("cmdPrikazi");
  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = kind;
  setKeyRule(store, digits);
  digits.successor = f.made.box("txtDatPoc");
  setKeyRule(kind, digits);
  setKeyRule(f.made.box("txtDatPoc"), KeyRule::enterOnly(f.made.box("txtDatZav")));
  setKeyRule(f.made.box("txtDatZav"), KeyRule::enterOnly(show));

  focus::onEnter(show, [store, kind, hooks] {
    for (QLineEdit* b : {store, kind})
      if (b->text().trimmed().isEmpty()) b->setText("0");
    if (frameWholeOf(store) == 0) hooks.lookUpStore();
    if (frameWholeOf(kind) == 0) hooks.lookUpKind();
  });

  QObject::connect(f.made.button("cmdDel1"), &QPushButton::clicked, w,
                   [w, caller] { requestPick(Caller::Proizvodstvo, caller, "frmDelobj1", w); });
  QObject::connect(f.made.button("cmdDok1"), &QPushButton::clicked, w,
                   [w, caller] { requestPick(Caller::Proizvodstvo, caller, "frmViddok1", w); });
  QObject::connect(show, &QPushButton::clicked, w, [hooks] { hooks.show(); });
  QObject::connect(f.made.button("cmdIzlez"), &QPushButton::clicked, w, [w] { w->close(); });
  QObject::connect(f.made.button("cmdBrisi"), &QPushButton::clicked, w, [hooks] { hooks.erase(); });
  QObject::connect(f.made.button("cmdPecati"), &QPushButton::clicked, w, [hooks] { hooks.printList(); });
  QObject::connect(f.made.button("cmdPecPriemnica"), &QPushButton::clicked, w, [hooks] { hooks.printDocument(); });
  installPickKeys(f.head, [hooks] { hooks.showDocument(); });
  return f;
}

void reviewLookUpStore(QWidget* w, std::uint8_t caller) {
  auto* code = w->findChild<QLineEdit*>("txtSifMag");
  auto* name = w->findChild<QLineEdit*>("txtImeMag");
  name->clear();
  if (code->text().trimmed().isEmpty()) code->setText("0");
  if (const auto found = kit::nameOf(kit::kSqlStore, code->text()))
    kit::setText(name, *found);
  else
    requestPick(Caller::Proizvodstvo, caller, "frmDelobj1", w);
}

void reviewLookUpKind(QWidget* w, std::uint8_t caller) {
  auto* code = w->findChild<QLineEdit*>("txtVidDok");
  auto* name = w->findChild<QLineEdit*>("txtImeDok");
  name->clear();
  if (code->text().trimmed().isEmpty()) code->setText("0");
  if (const auto found = kit::nameOf(kit::kSqlKind, code->text()))
    kit::setText(name, *found);
  else
    requestPick(Caller::Proizvodstvo, caller, "frmViddok1", w);
}

namespace {

QLineEdit* frameBox(const QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
QPushButton* frameButton(const QWidget* w, const char* name) { return w->findChild<QPushButton*>(name); }

}  // namespace

std::optional<std::pair<QDate, QDate>> startReviewList(const ReviewFrame& f, QWidget* w) {
  QLineEdit* poc = frameBox(w, "txtDatPoc");
  QLineEdit* zav = frameBox(w, "txtDatZav");
  const QDate from = value::readDate(poc->text());
  const QDate to = value::readDate(zav->text());
  if (!from.isValid()) {
    ProveriDatum(poc->text(), kPrefixPocetenDatum, poc);
    return std::nullopt;
  }
  if (!to.isValid()) {
    ProveriDatum(zav->text(), kPrefixKraenDatum, zav);
    return std::nullopt;
  }
  f.total->setVisible(false);
  for (const char* n : {"cmdPecPriemnica", "cmdPecati", "cmdBrisi"}) frameButton(w, n)->setEnabled(false);
  return std::pair{from, to};
}

void showReviewNames(QWidget* w, bool sayMissing) {
  if (const auto name = kit::nameOf(kit::kSqlStore, frameBox(w, "txtSifMag")->text()))
    kit::setText(frameBox(w, "txtImeMag"), *name);
  else if (sayMissing)
    msgBox(kMsgNoSuchStore, MsgIcon::Information);
  if (const auto name = kit::nameOf(kit::kSqlKind, frameBox(w, "txtVidDok")->text()))
    kit::setText(frameBox(w, "txtImeDok"), *name);
  else if (sayMissing)
    msgBox(kMsgNoSuchKind, MsgIcon::Information);
}

TransferReviewTotals listTransferReview(const ReviewFrame& f, const TransferReviewFilter& filter) {
  const ResultOf<std::optional<QString>> name = reviewedStoreName(bazaFirma(), filter.store);
  if (!reportResult(name) || !name.value) {
    f.headModel->clearRows();
    return {};
  }
  if (!reportResult(f.headModel->show(bazaFirma(), transferReviewQuery(bazaFirma(), filter, *name.value))))
    return {};
  // The counterpart kind is kept for the note's print, not shown.
  f.head->setColumnHidden(5, true);
  // The count and total of the whole list in one read; the grid reads its
  // rows a page at a time.
  const ResultOf<TransferReviewTotals> t = transferReviewTotals(bazaFirma(), filter);
  return reportResult(t) ? t.value : TransferReviewTotals{};
}

void showReviewList(const ReviewFrame& f, QWidget* w, int count, Money total) {
  cyr::setCaption(f.headCaption, QString("za da prika`ete dokument kliknete 2 pati na nego "
                                         "        vkupno selekt.dokumenti: %1")
                                     .arg(count));
  if (!total.isZero()) cyr::setCaption(f.total, value::amount(total));
  f.total->setVisible(!total.isZero());
  f.linesModel->clearRows();
  cyr::setCaption(f.linesCaption, " ");
  frameButton(w, "cmdPecati")->setEnabled(count > 0);
  f.head->setFocus();
}

std::optional<QString> pickReviewedDocument(const ReviewFrame& f, QWidget* w) {
  const QModelIndex cur = f.head->currentIndex().isValid() ? f.head->currentIndex() : f.headModel->index(0, 0);
  if (!cur.isValid()) return std::nullopt;
  f.head->setCurrentIndex(cur);
  frameButton(w, "cmdPecPriemnica")->setEnabled(true);
  frameButton(w, "cmdBrisi")->setEnabled(true);
  return f.headModel->record(cur.row()).value("matBrojDok").toString();
}

void showReviewedLines(const ReviewFrame& f, QWidget* w, const SqlQuery& lines, const QString& broj) {
  reportResult(f.linesModel->show(bazaFirma(), lines));
  cyr::setCaption(f.linesCaption, QString("prika`an e dokumentot: %1 / %2 - %3")
                                      .arg(frameBox(w, "txtSifMag")->text(), frameBox(w, "txtVidDok")->text(), broj));
}

ReviewPrint reviewPrintFields(const ReviewFrame& f, const QWidget* w, const QString& shown) {
  ReviewPrint p;
  p.store = frameWholeOf(frameBox(w, "txtSifMag"));
  p.kind = frameWholeOf(frameBox(w, "txtVidDok"));
  p.storeName = controlValue(frameBox(w, "txtImeMag")).toString();
  p.kindName = controlValue(frameBox(w, "txtImeDok")).toString();
  p.from = value::readDate(frameBox(w, "txtDatPoc")->text());
  p.to = value::readDate(frameBox(w, "txtDatZav")->text());
  const QModelIndex cur = f.head->currentIndex().isValid() ? f.head->currentIndex() : f.headModel->index(0, 0);
  if (cur.isValid()) {
    const QSqlRecord rec = f.headModel->record(cur.row());
    p.rowPartner = rec.value("matPartner").toLongLong();
    p.rowPaketi = rec.value("matPaketi").toInt();
    p.rowDobavuvac = rec.value("Dobavuvac").toString();
  }
  p.broj = shown;
  return p;
}

}  // namespace dx::materials
