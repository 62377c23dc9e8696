#include "materials/ui/review_frame.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "common/core/captions.h"
#include "common/core/key_sets.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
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

}  // namespace dx::materials
