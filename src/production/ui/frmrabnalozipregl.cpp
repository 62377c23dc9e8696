#include "production/ui/frmrabnalozipregl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/cyrillic.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/datebox.h"
#include "materials/ui/doc_controls.h"
#include "materials/ui/form_kit.h"
#include "production/core/needs.h"
#include "production/core/work_order.h"
#include "production/ui/production_kit.h"

namespace dx::production {

namespace {

using namespace materials::table;

constexpr Control kOrderFilter[] = {
    {Label, "lblOd", "od", 0, 0},
    {Label, "lblDo", "do", 0, 2},
    {Label, "lblIzdavac", "Nalogodava~", 1, 0},
    {Box, "txtIzdavac", "", 1, 1},
    {Button, "cmdIzd1", "...", 1, 2},
    {NameBox, "txtImeIzdavac", "", 1, 3, 1, 2, ReadOnly},
    {Label, "lblIzvrsitel", "Izvr{itel", 2, 0},
    {Box, "txtIzvrsitel", "", 2, 1},
    {Button, "cmdIzv1", "...", 2, 2},
    {NameBox, "txtImeIzvrsitel", "", 2, 3, 1, 2, ReadOnly},
    {Button, "cmdPrikazi", "prika`i", 2, 5},
};

constexpr Control kOrderReviewButtons[] = {
    {Button, "cmdPecati", "pregled", 0, 0, 1, 1, Disabled, "Pecatenje na pregledot"},
    {Button, "cmdPecPriemnica", "rab.nalog", 0, 1, 1, 1, Disabled, "Pecatenje 1 dokument"},
    {Button, "cmdBrisi", "izbri{i", 0, 2, 1, 1, Disabled},
    {Button, "cmdIzlez", "izlezi", 0, 3, 1, 1, 0, "Izlez od programot"},
};

struct SortOption {
  const char* name;
  const char* caption;
  OrderSort sort;
};
constexpr SortOption kSorts[] = {{"optDokument", "dokument", OrderSort::Dokument},
                                 {"optDatum", "datum", OrderSort::Datum},
                                 {"optIzdavac", "nalogod.", OrderSort::Izdavac},
                                 {"optIzvrsitel", "izvr{it.", OrderSort::Izvrsitel}};

}  // namespace

FrmRabNaloziPregl::FrmRabNaloziPregl(QWidget* parent) : ListReview(kName, kTitle, parent) {
  auto* v = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  v->addLayout(top);
  materials::controls::Controls made;
  auto* g = new QGridLayout;
  materials::controls::place(this, g, kOrderFilter, 0, made);
  od_ = new DateBox(this);
  od_->setObjectName("txtDatPoc");
  od_->setMode(3);
  od_->setPrefix("Pogresen poceten datum: ");
  do_ = new DateBox(this);
  do_->setObjectName("txtDatZav");
  do_->setMode(1);
  do_->setPrefix("Pogresen kraen datum: ");
  g->addWidget(od_, 0, 1);
  g->addWidget(do_, 0, 3);
  top->addLayout(g, 1);
  auto* frame = new QGroupBox(this);
  frame->setObjectName("Frame1");
  cyr::setCaption(frame, "podredeno po");
  frame->setToolTip("Odberi kriterium za podreduvanje na pregledot");
  auto* fl = new QVBoxLayout(frame);
  for (const SortOption& o : kSorts) {
    auto* r = new QRadioButton(frame);
    r->setObjectName(o.name);
    cyr::setCaption(r, o.caption);
    fl->addWidget(r);
    sort_[o.name] = r;
  }
  sort_["optDatum"]->setChecked(true);
  top->addWidget(frame);

  addGrids(v,
           {{" rab.nalog broj", {}, 1500},
            {"      datum", shownDate, 1300},
            {" nalo", shownWhole, 700, true},
            {"godava~", {}, 2600},
            {"{itel", {}, 2600},
            {" izvr", shownWhole, 700, true}},
           {{"  #", shownWhole, 400, true},
            {"gotov proizvod", {}, 1400},
            {"  opis", {}, 3000},
            {" edm", {}, 500},
            {"     koli~ina", [](const QVariant& x) { return shownQuantity(x, 3); }, 1300, true},
            {"normat.", shownWhole, 700, true},
            {"po~etok so rabota", shownDate, 1600}},
           false);
  // The executor's code before its name, as the captions read across both.
  list_->horizontalHeader()->moveSection(5, 4);
  addControls(v, kOrderReviewButtons, made);
  take(std::move(made));

  od_->setSuccessor(do_);
  do_->setSuccessor(box("txtIzdavac"));
  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = box("txtIzvrsitel");
  setKeyRule(box("txtIzdavac"), digits);
  digits.successor = buttons_["cmdPrikazi"];
  setKeyRule(box("txtIzvrsitel"), digits);
  focus::onLeave(box("txtIzdavac"), [this] { leavePerson("txtIzdavac", "txtImeIzdavac", 44); });
  focus::onLeave(box("txtIzvrsitel"), [this] { leavePerson("txtIzvrsitel", "txtImeIzvrsitel", 48); });
  focus::onEnter(buttons_["cmdPrikazi"], [this] {
    for (const char* n : {"txtIzdavac", "txtIzvrsitel"})
      if (txt(n).isEmpty()) put(n, "99999");
  });
  installPickKeys(list_, [this] { pick(); });
  connect(buttons_["cmdIzd1"], &QPushButton::clicked, this,
          [this] { requestPick(Caller::Proizvodstvo, 44, "frmProdavaci1", this); });
  connect(buttons_["cmdIzv1"], &QPushButton::clicked, this,
          [this] { requestPick(Caller::Proizvodstvo, 48, "frmProdavaci1", this); });
  connect(buttons_["cmdPrikazi"], &QPushButton::clicked, this, [this] { show(); });
  connect(buttons_["cmdBrisi"], &QPushButton::clicked, this, [this] { deleteOrder(); });
  connect(buttons_["cmdPecati"], &QPushButton::clicked, this, [this] { printList(); });
  connect(buttons_["cmdPecPriemnica"], &QPushButton::clicked, this, [this] { printOrder(); });
  connect(buttons_["cmdIzlez"], &QPushButton::clicked, this, &QWidget::close);

  od_->setDate(QDate(firma().AktivnaGodina, 1, 1));
  do_->setDate(firma().RabotenDatum);
  put("txtIzdavac", "99999");
  put("txtImeIzdavac", "site nalogodava~i");
  put("txtIzvrsitel", "99999");
  put("txtImeIzvrsitel", "site izvr{iteli");
  holdsColumn(od_, "DrabNalozi", "rabDatum");
  holdsColumn(do_, "DrabNalozi", "rabDatum");
  holdsColumn(box("txtIzdavac"), "DrabNalozi", "rabIzdavac");
  holdsColumn(box("txtIzvrsitel"), "DrabNalozi", "rabIzvrsitel");
  holdsColumn(box("txtImeIzdavac"), "dProdavaci", "prdIme");
  holdsColumn(box("txtImeIzvrsitel"), "dProdavaci", "prdIme");
  placeTopLeft(this, 11250, 8190);
}

qint64 FrmRabNaloziPregl::code(const char* n) const {
  return value::readWhole(txt(n)).value_or(kAllPersons);
}

void FrmRabNaloziPregl::leavePerson(const char* codeBox, const char* nameBox, std::uint8_t pick) {
  if (txt(codeBox).isEmpty()) put(codeBox, "99999");
  if (code(codeBox) >= kAllPersons) return;
  put(nameBox, QString());
  const ResultOf<std::optional<QString>> name = personName(bazaFirma(), txt(codeBox));
  if (!reportResult(name)) return;
  if (name.value)
    put(nameBox, *name.value);
  else
    requestPick(Caller::Proizvodstvo, pick, "frmProdavaci1", this);
}

void FrmRabNaloziPregl::nameAll(const char* codeBox, const char* nameBox, const char* all) {
  if (code(codeBox) >= kAllPersons) {
    put(nameBox, all);
    return;
  }
  const ResultOf<std::optional<QString>> name = personName(bazaFirma(), txt(codeBox));
  put(nameBox, name.isOk() && name.value ? *name.value : QString());
}

void FrmRabNaloziPregl::show() {
  setCursor(Qt::WaitCursor);
  for (const char* n : {"cmdPecPriemnica", "cmdPecati", "cmdBrisi"}) buttons_[n]->setEnabled(false);
  nameAll("txtIzdavac", "txtImeIzdavac", "site nalogodava~i");
  nameAll("txtIzvrsitel", "txtImeIzvrsitel", "site izvr{iteli");
  OrderFilter f;
  f.od = od_->date();
  f.doo = do_->date();
  f.izdavac = code("txtIzdavac");
  f.izvrsitel = code("txtIzvrsitel");
  for (const SortOption& o : kSorts)
    if (sort_[o.name]->isChecked()) f.sort = o.sort;
  const OrderListSql s = orderListSql(f);
  listSql_ = s.sql;
  listParams_ = s.params;
  reportResult(listModel_->setQuery(bazaFirma(), listSql_, listParams_));
  QSqlQuery q(bazaFirma());
  listed_ = run(q, "SELECT COUNT(*) FROM (" + listSql_ + ") x", listParams_, kTitleGreskaCitanje) && q.next()
                ? q.value(0).toInt()
                : 0;
  buttons_["cmdPecati"]->setEnabled(true);
  unsetCursor();
  focus::moveFocusLater(list_);
}

void FrmRabNaloziPregl::pick() {
  if (listed_ == 0 || currentRow() >= listModel_->rowCount()) return;
  buttons_["cmdPecPriemnica"]->setEnabled(true);
  buttons_["cmdBrisi"]->setEnabled(true);
  picked_ = listModel_->value(currentRow(), 0).toString();
  const OrderListSql s = orderLinesSql(picked_);
  reportResult(linesModel_->setQuery(bazaFirma(), s.sql, s.params));
  cyr::setCaption(linesCaption_, "prika`an e rabotniot nalog: " + picked_);
}

void FrmRabNaloziPregl::deleteOrder() {
  if (askYesNo(deleteWorkOrderQuestion(picked_))) reportResult(deleteWorkOrder(bazaFirma(), picked_));
  reportResult(listModel_->setQuery(bazaFirma(), listSql_, listParams_));
  linesModel_->clear();
  buttons_["cmdBrisi"]->setEnabled(false);
}

void FrmRabNaloziPregl::printList() {
  OrderListPrint p;
  p.od = od_->date();
  p.doo = do_->date();
  p.izdavac = txt("txtIzdavac");
  p.izvrsitel = txt("txtIzvrsitel");
  p.imeIzdavac = txt("txtImeIzdavac");
  p.imeIzvrsitel = txt("txtImeIzvrsitel");
  p.picked = picked_;
  report::showReport(orderListLaunch(p), this);
}

void FrmRabNaloziPregl::printOrder() {
  // The persons of the picked order (the list's cursor may have moved since).
  OrderPrint p;
  p.od = od_->date();
  p.doo = do_->date();
  p.broj = picked_;
  for (int r = 0; r < listModel_->rowCount(); ++r)
    if (listModel_->value(r, 0).toString() == picked_) {
      p.izdavac = listModel_->value(r, 2).toLongLong();
      p.imeIzdavac = listModel_->value(r, 3).toString();
      p.imeIzvrsitel = listModel_->value(r, 4).toString();
      p.izvrsitel = listModel_->value(r, 5).toLongLong();
      break;
    }
  const ResultOf<Needs> n = readNeeds(bazaFirma(), picked_);
  if (!reportResult(n)) return;
  if (!fillIzlez(n.value)) return;
  report::showReport(orderLaunch(p), this);
}

}  // namespace dx::production
