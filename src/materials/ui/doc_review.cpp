#include "materials/ui/doc_review.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>

#include <vector>

#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/totals_row.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "materials/core/review.h"
#include "materials/ui/form_kit.h"

namespace dx::materials {

DocReview::DocReview(const DocReviewLook& look, QWidget* parent) : QWidget(parent), look_(look) {
  setObjectName(look.name);
  setWindowTitle(look.title);
  setAttribute(Qt::WA_DeleteOnClose);
}

DocReview::~DocReview() {
  if (look_.callerCleared) firma().caller(look_.caller) = 0;
}

QLineEdit* DocReview::box(const char* n) const { return findChild<QLineEdit*>(n); }
QPushButton* DocReview::btn(const char* n) const { return findChild<QPushButton*>(n); }
int DocReview::wholeOf(const char* n) const { return int(value::readWhole(box(n)->text()).value_or(0)); }

void DocReview::emptyTo(const char* n, const char* v) {
  if (box(n)->text().trimmed().isEmpty()) box(n)->setText(v);
}

void DocReview::enable(std::initializer_list<const char*> buttons, bool on) {
  enable(std::span<const char* const>(buttons.begin(), buttons.size()), on);
}

void DocReview::enable(std::span<const char* const> buttons, bool on) {
  for (const char* n : buttons) btn(n)->setEnabled(on);
}

void DocReview::addGrids(const ReviewGridsDef& d, ReviewPlace& at, controls::Controls& made,
                         QAbstractItemModel* lines, QAbstractItemModel* list) {
  auto add = [&at](QWidget* w, int stretch) {
    if (at.column) {
      at.column->addWidget(w, stretch);
      return;
    }
    at.grid->addWidget(w, at.row, 0, 1, at.span);
    if (stretch) at.grid->setRowStretch(at.row, stretch);
    ++at.row;
  };
  headCaption_ = kit::label(this, "lblGlava", " ");
  headCaption_->setWordWrap(d.captionsWrap);
  add(headCaption_, 0);
  head_ = kit::readOnlyGrid(this, "DbGrid1", true);
  if (list) {
    head_->setModel(list);
  } else {
    headModel_ = new DocGridModel(this);
    headModel_->setColumnTable(d.headColumns);
    head_->setModel(headModel_);
  }
  add(head_, d.headStretch);
  totals_ = d.totals;
  if (!d.totals.empty()) {
    const QString before = d.totalBefore ? QString(d.totalBefore) : value::amount(Money());
    std::vector<std::pair<int, QWidget*>> under;
    for (const ReviewTotal& t : d.totals) {
      auto* l = kit::label(this, t.label, before);
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      under.push_back({t.column, l});
    }
    totalsRow_ = totalsUnderColumns(head_, kit::label(this, "lblVkupno", "vkupno"), under);
    totalsRow_->setVisible(!d.totalsHidden);
    add(totalsRow_, 0);
  }
  if (!d.between.empty()) at.row = controls::place(this, at.grid, d.between, at.row, made);
  linesCaption_ = kit::label(this, "lblStavki", " ");
  linesCaption_->setWordWrap(d.captionsWrap);
  add(linesCaption_, 0);
  lines_ = kit::readOnlyGrid(this, "DbGrid2", d.linesWholeRows);
  if (lines) {
    linesModel_ = lines;
  } else {
    docLines_ = new DocGridModel(this);
    docLines_->setColumnTable(d.lineColumns);
    linesModel_ = docLines_;
  }
  lines_->setModel(linesModel_);
  add(lines_, d.linesStretch);
}

ReviewPlace DocReview::layOut(std::span<const controls::Control> filter, const ReviewGridsDef& grids, int gridsRow,
                              int span, std::span<const controls::Control> buttons, controls::Controls& made) {
  auto* g = new QGridLayout(this);
  controls::place(this, g, filter, 0, made);
  ReviewPlace at{g, gridsRow, span};
  addGrids(grids, at, made);
  controls::place(this, g, buttons, at.row, made);
  return at;
}

void DocReview::chainKeys(std::span<const EnterStep> steps) {
  for (const EnterStep& s : steps) {
    QWidget* next = findChild<QWidget*>(s.next);
    if (s.digits) {
      KeyRule digits;
      digits.allowed = kSetDigits;
      digits.successor = next;
      setKeyRule(box(s.box), digits);
    } else {
      setKeyRule(box(s.box), KeyRule::enterOnly(next));
    }
  }
}

void DocReview::pickOnClick(QPushButton* b, std::uint8_t code, const char* list) {
  connect(b, &QPushButton::clicked, this, [this, code, list] { requestPick(look_.caller, code, list, this); });
}

namespace {
struct CodeBoxes {
  const char* code;
  const char* name;
  const char* sql;
  const char* list;
};
constexpr CodeBoxes kReviewCodes[] = {{"txtSifMag", "txtImeMag", kit::kSqlStore, "frmDelobj1"},
                                      {"txtVidDok", "txtImeDok", kit::kSqlKind, "frmViddok1"},
                                      {"txtSifDobavuvac", "txtImeDobavuvac", kit::kSqlPartner, "frmDelPar1"}};
}  // namespace

void DocReview::pickOnClick(std::span<const PickButton> buttons) {
  for (const PickButton& b : buttons) pickOnClick(btn(b.button), b.code, b.list);
}

void DocReview::wireReview() {
  connect(btn("cmdPrikazi"), &QPushButton::clicked, this, [this] { prikazi(); });
  connect(btn("cmdIzlez"), &QPushButton::clicked, this, [this] { close(); });
  connect(btn("cmdBrisi"), &QPushButton::clicked, this, [this] { brisi(); });
  installPickKeys(head_, [this] { prikaziDokument(); });
}

bool DocReview::lookUp(ReviewCode c) { return lookUp(c, look_.lookUp); }

bool DocReview::lookUp(ReviewCode c, NameLookUp how) {
  const CodeBoxes& b = kReviewCodes[int(c)];
  if (how != NameLookUp::Kept) emptyTo(b.code, "0");
  const kit::Looked l = nameInto(b.sql, box(b.code)->text(), b.name);
  if (l != kit::Looked::Missing) return l == kit::Looked::Found;
  if (how == NameLookUp::Afresh) setControlValue(box(b.name), QString());
  requestPick(look_.caller, look_.pickCode, b.list, this);
  return false;
}

void DocReview::lookUpOnEnter(QWidget* entered, ReviewCode c) { lookUpOnEnter(entered, c, look_.lookUp); }

void DocReview::lookUpOnEnter(QWidget* entered, ReviewCode c, NameLookUp how) {
  focus::onEnter(entered, [this, c, how] { lookUp(c, how); });
}

void DocReview::lookUpZeroCodesOnEnter(QWidget* entered, ZeroCodes how) {
  focus::onEnter(entered, [this, how] {
    emptyTo("txtSifMag", "0");
    emptyTo("txtVidDok", "0");
    const quint64 told = dbFailuresTold();
    if (value::readWhole(box("txtSifMag")->text()) == 0 && !lookUp(ReviewCode::Store) &&
        (how == ZeroCodes::KindAfterStore || dbFailuresTold() != told))
      return;
    if (value::readWhole(box("txtVidDok")->text()) == 0) lookUp(ReviewCode::Kind);
  });
}

kit::Looked DocReview::nameInto(const char* sql, const QString& code, const char* nameBox) {
  Result error;
  const auto name = kit::nameOf(sql, code, &error);
  if (kit::lookUpFailed(this, kit::RowLookup{.read = error})) return kit::Looked::Failed;
  if (!name) return kit::Looked::Missing;
  kit::setText(box(nameBox), *name);
  return kit::Looked::Found;
}

void DocReview::checkDatesOnLeave() {
  for (const auto& [n, prefix] : {std::pair{"txtDatPoc", kPrefixPocetenDatum}, {"txtDatZav", kPrefixKraenDatum}}) {
    QLineEdit* b = box(n);
    const char* const p = prefix;
    focus::onLeave(b, [b, p] { ProveriDatum(b->text(), p, b); });
  }
}

bool DocReview::readPeriod(QDate& from, QDate& to) {
  from = value::readDate(box("txtDatPoc")->text());
  to = value::readDate(box("txtDatZav")->text());
  if (!from.isValid()) return ProveriDatum(box("txtDatPoc")->text(), kPrefixPocetenDatum, box("txtDatPoc"));
  if (!to.isValid()) return ProveriDatum(box("txtDatZav")->text(), kPrefixKraenDatum, box("txtDatZav"));
  return true;
}

std::optional<qint64> DocReview::numberIn(const char* n, const char* notNumber) {
  const QString typed = box(n)->text();
  const auto v = value::readWhole(typed.trimmed().isEmpty() ? QStringLiteral("0") : typed);
  if (!v) {
    msgBox(QString(QString(n).startsWith("txtGrupa") ? kMsgBadGroup : notNumber) + typed, MsgIcon::Question);
    focus::moveFocus(box(n));
  }
  return v;
}

bool DocReview::numbersIn(std::span<const NumberBox> boxes, const char* notNumber, std::span<qint64> out) {
  for (const NumberBox& b : boxes)
    if (b.blank) emptyTo(b.box, b.blank);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const auto v = numberIn(boxes[i].box, notNumber);
    if (!v) return false;
    out[i] = *v;
  }
  return true;
}

bool DocReview::readReceiptFilter(ReviewFilter& f, std::span<const NumberBox, 5> boxes) {
  qint64 v[5] = {};
  if (!numbersIn(boxes, kit::kMsgNotNumber, v)) return false;
  f.magacin = int(v[0]);
  f.vid = int(v[1]);
  f.partner = v[2];
  f.grupaOd = v[3];
  f.grupaDo = v[4];
  return readPeriod(f.od, f.doDatum);
}

QString DocReview::nameText(const char* nameBox) const { return controlValue(box(nameBox)).toString(); }

void DocReview::wireReceiptFilter() {
  chainKeys(kReceiptEnterChain);
  lookUpOnEnter(box("txtVidDok"), ReviewCode::Store);
  lookUpOnEnter(box("txtDatPoc"), ReviewCode::Kind);
  checkDatesOnLeave();
}

void DocReview::showReceiptFilterNames(const ReviewFilter& f) {
  nameInto(kit::kSqlStore, QString::number(f.magacin), "txtImeMag");
  nameInto(kit::kSqlKind, QString::number(f.vid), "txtImeDok");
  setControlValue(box("txtImeDobavuvac"), kReviewAllSuppliersListed);
  if (f.partner < kAllPartners) nameInto(kit::kSqlPartner, QString::number(f.partner), "txtImeDobavuvac");
}

void DocReview::showListCaption(qint64 count, const char* format) {
  cyr::setCaption(headCaption_, QString(format).arg(count));
}

void DocReview::showTotals(std::span<const Money> values, int from) {
  for (int i = from; i < int(values.size()) && i < int(totals_.size()); ++i)
    cyr::setCaption(findChild<QLabel*>(totals_[i].label), value::amount(values[i]));
  totalsRow_->setVisible(true);
}

void DocReview::showList(qint64 count, bool withTotals, std::span<const Money> totals, int from) {
  showListCaption(count);
  if (withTotals) showTotals(totals, from);
  clearLines();
}

void DocReview::emptyLines() {
  if (docLines_) docLines_->clearRows();
}

void DocReview::clearLines() {
  emptyLines();
  cyr::setCaption(linesCaption_, " ");
}

QModelIndex DocReview::pickedRow() const {
  return head_->currentIndex().isValid() ? head_->currentIndex() : head_->model()->index(0, 0);
}

void DocReview::takeShown(const QModelIndex& row) {
  shown_ = headModel_->record(row.row()).value(look_.numberColumn).toString();
  const auto* store = findChild<QLineEdit*>("txtSifMag");
  const auto* kind = findChild<QLineEdit*>("txtVidDok");
  shownStore_ = store ? store->text() : QString();
  shownKind_ = kind ? kind->text() : QString();
}

int DocReview::shownStore() const { return int(value::readWhole(shownStore_).value_or(0)); }
int DocReview::shownKind() const { return int(value::readWhole(shownKind_).value_or(0)); }

void DocReview::showPartnerOf(const QModelIndex& row, const char* column) {
  const QSqlRecord rec = headModel_->record(row.row());
  box("txtSifPartner")->setText(rec.value(column).toString());
  kit::setText(box("txtImePartner"), rec.value("Dobavuvac").toString());
}

void DocReview::showLinesCaption(const QString& store, const QString& kind) {
  cyr::setCaption(linesCaption_, QString(kReviewShownCaption).arg(store, kind, shown_));
}

}  // namespace dx::materials
