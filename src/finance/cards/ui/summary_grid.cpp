#include "finance/cards/ui/summary_grid.h"

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QTableView>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/grid_header.h"
#include "common/ui/windows.h"
#include "finance/cards/ui/card_windows.h"
#include "finance/core/journal_table.h"
#include "finance/ui/column_model.h"
#include "finance/ui/journal_ui.h"

namespace dx::cards {

SpecGridModel::SpecGridModel(SpecList& list, std::vector<SpecColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), list_(list), columns_(std::move(columns)) {}

int SpecGridModel::rowCount(const QModelIndex& p) const {
  return p.isValid() ? 0 : static_cast<int>(list_.lines().size());
}

int SpecGridModel::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : static_cast<int>(columns_.size()); }

bool SpecGridModel::canFetchMore(const QModelIndex& p) const { return !p.isValid() && !list_.atEnd(); }

void SpecGridModel::fetchMore(const QModelIndex& p) {
  if (p.isValid()) return;
  const int before = rowCount();
  Result err;
  if (!list_.fetchMore(&err)) {
    if (!err.isOk()) reportResult(err);
    return;
  }
  beginInsertRows({}, before, rowCount() - 1);
  endInsertRows();
}

QVariant SpecGridModel::headerData(int s, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < columnCount())
    return finance::cyrText(columns_[s].caption);
  return QAbstractTableModel::headerData(s, o, role);
}

QVariant SpecGridModel::data(const QModelIndex& i, int role) const {
  if (!i.isValid() || i.row() >= rowCount() || i.column() >= columnCount()) return {};
  const SpecColumn& c = columns_[i.column()];
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(c.align | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  const SpecLine& l = list_.lines()[i.row()];
  switch (c.field) {
    case SpecField::Konto: return l.konto;
    case SpecField::Sifra: return QString::number(l.sifra);
    case SpecField::Ime: return l.ime;
    case SpecField::Deviza: return l.deviza;
    // A blank, then the amount.
    case SpecField::Dolzi: return " " + value::amount(l.dolzi);
    case SpecField::Pobaruva: return " " + value::amount(l.pobaruva);
    case SpecField::Saldo: return " " + value::amount(l.saldo());
  }
  return {};
}

void SpecGridModel::reload(const std::function<void()>& change) {
  beginResetModel();
  change();
  endResetModel();
}

QTableView* specGrid(QWidget* parent, const char* name, SpecGridModel* model) {
  std::vector<int> widths;
  for (const SpecColumn& c : model->columns()) widths.push_back(c.widthTw);
  return resultGrid(parent, name, model, widths);
}

namespace {

// What the style draws a grid's frame from, but for its enabled state.
struct FrameLook {
  const QStyle* style = nullptr;
  qint64 palette = 0;
  QFont font;
  QSize size;
  qreal ratio = 1;
  int state = 0;  // less State_Enabled
  int shape = 0, lineWidth = 0, midLineWidth = 0, features = 0, direction = 0;

  bool operator==(const FrameLook& o) const {
    return style == o.style && palette == o.palette && size == o.size && ratio == o.ratio && state == o.state &&
           shape == o.shape && lineWidth == o.lineWidth && midLineWidth == o.midLineWidth &&
           features == o.features && direction == o.direction && font == o.font;
  }
};

// Whether a look's frame is painted alike enabled and disabled.
struct FrameVerdict {
  FrameLook look;
  bool alike = false;
};

// The looks seen; beyond this the store starts afresh.
constexpr size_t kFrameLooks = 16;

std::vector<FrameVerdict>& frameVerdicts() {
  static std::vector<FrameVerdict> seen;
  return seen;
}

// A result grid told that it is enabled or disabled repaints what the
// change shows: its cells, its header and its scroll bars (each is told
// of the change itself), and its own frame only where the style draws it
// otherwise in the two states, as seen once for a look.
class ResultGridView : public QTableView {
 public:
  using QTableView::QTableView;

 protected:
  void changeEvent(QEvent* e) override {
    if (e->type() != QEvent::EnabledChange || !frameAlike()) {
      QTableView::changeEvent(e);
      return;
    }
    // As the widget answers the change, but for painting it all again.
#if QT_CONFIG(accessibility)
    QAccessible::State s;
    s.disabled = true;
    QAccessibleStateChangeEvent changed(this, s);
    QAccessible::updateAccessibility(&changed);
#endif
  }

 private:
  // Whether the frame is painted alike in both states: the frame as the
  // grid paints it now, and its shape as the style draws it in this state
  // and in the other, all the same.
  bool frameAlike() {
    if (testAttribute(Qt::WA_StyleSheetTarget) || size().isEmpty()) return false;
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    FrameLook k;
    k.style = style();
    k.palette = opt.palette.cacheKey();
    k.font = font();
    k.size = size();
    k.ratio = devicePixelRatioF();
    k.state = static_cast<int>(opt.state & ~QStyle::State_Enabled);
    k.shape = opt.frameShape;
    k.lineWidth = opt.lineWidth;
    k.midLineWidth = opt.midLineWidth;
    k.features = static_cast<int>(opt.features);
    k.direction = static_cast<int>(opt.direction);
    std::vector<FrameVerdict>& seen = frameVerdicts();
    auto it = std::find_if(seen.begin(), seen.end(), [&](const FrameVerdict& f) { return f.look == k; });
    if (it != seen.end()) return it->alike;
    auto paint = [&](const std::function<void(QPainter*)>& draw) {
      QImage image((QSizeF(size()) * k.ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
      image.setDevicePixelRatio(k.ratio);
      image.fill(Qt::transparent);
      QPainter p(&image);
      draw(&p);
      p.end();
      return image;
    };
    QStyleOptionFrame other = opt;
    if (isEnabled()) {
      other.state &= ~QStyle::State_Enabled;
      other.palette.setCurrentColorGroup(QPalette::Disabled);
    } else {
      other.state |= QStyle::State_Enabled;
      other.palette.setCurrentColorGroup(!isVisible() || (opt.state & QStyle::State_Active) ? QPalette::Active
                                                                                           : QPalette::Inactive);
    }
    const QImage now = paint([&](QPainter* p) { drawFrame(p); });
    const QImage shape = paint([&](QPainter* p) { style()->drawControl(QStyle::CE_ShapedFrame, &opt, p, this); });
    const QImage otherShape =
        paint([&](QPainter* p) { style()->drawControl(QStyle::CE_ShapedFrame, &other, p, this); });
    if (seen.size() >= kFrameLooks) seen.clear();
    seen.push_back(FrameVerdict{k, now == shape && shape == otherShape});
    return seen.back().alike;
  }
};

}  // namespace

QTableView* resultGrid(QWidget* parent, const char* name, QAbstractItemModel* model, const std::vector<int>& widthsTw) {
  auto* g = new ResultGridView(parent);
  g->setObjectName(name);
  useGridHeader(g);
  g->setModel(model);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->hide();
  finance::setGridFont(g);
  setColumnWidthsTw(g, widthsTw);
  return g;
}

QTableView* resultGrid(QWidget* parent, const char* name, finance::ColumnModel* model) {
  return resultGrid(parent, name, model, model->widthsTw());
}

KontoPeriod kontoPeriodHead(QWidget* parent, QGridLayout* head, const QString& imeKonto, int nameSpan) {
  KontoPeriod k;
  k.konto = finance::box(parent, "txtKonto", nalog::kKontoWidth);
  k.cmdKonto1 = finance::button(parent, "cmdKonto1", "...");
  k.imeKonto = finance::label(parent, "lblImeKonto", imeKonto);
  k.datPoc = finance::box(parent, "txtDatPoc", 10);
  k.datZav = finance::box(parent, "txtDatZav", 10);
  finance::codeRow(head, 0, finance::label(parent, "Label5", "konto"), k.konto, k.cmdKonto1, k.imeKonto, nameSpan);
  head->addWidget(finance::label(parent, "Label4", "period"), 1, 0);
  holdsColumn(k.konto, nalog::kTable, nalog::kKonto);
  for (QLineEdit* d : {k.datPoc, k.datZav}) holdsValues(d, schema::ColType::Date);
  setKeyRule(k.konto, KeyRule::enterOnly(k.datPoc));
  setKeyRule(k.datPoc, KeyRule::enterOnly(k.datZav));
  checkPeriodOnLeave(k.datPoc, k.datZav);
  return k;
}

void TotalBoxes::show(Money d, Money p) const {
  dolzi->setText(value::amount(d));
  pobaruva->setText(value::amount(p));
  saldo->setText(value::amount(d - p));
}

TotalBoxes totalBoxes(QWidget* parent) {
  TotalBoxes t{finance::display(parent, "txtDolzi", "0"), finance::display(parent, "txtPobaruva", "0"),
               finance::display(parent, "txtSaldo", "0")};
  for (QLineEdit* box : {t.dolzi, t.pobaruva, t.saldo}) {
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    holdsValues(box, schema::ColType::Money, value::Format::Amount);
  }
  return t;
}

TotalBoxes summaryFoot(QWidget* parent, QBoxLayout* main, const std::vector<QPushButton*>& prints, QPushButton* exit) {
  auto* foot = new QHBoxLayout;
  const TotalBoxes t = totalBoxes(parent);
  for (QPushButton* b : prints) foot->addWidget(b);
  foot->addStretch(1);
  for (QLineEdit* box : {t.dolzi, t.pobaruva, t.saldo}) foot->addWidget(box, 2);
  foot->addWidget(exit);
  main->addLayout(foot);
  return t;
}

const SpecLine* currentLine(const QTableView* grid, const SpecList& list) {
  const QModelIndex i = grid->currentIndex();
  if (!i.isValid() || i.row() < 0 || i.row() >= static_cast<int>(list.lines().size())) return nullptr;
  return &list.lines()[i.row()];
}

// ---- the frame of a card summary ------------------------------------------------

SummaryFrame::SummaryFrame(const char* name, const char* title, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setWindowTitle(title);
  main_ = new QVBoxLayout(this);
}

void SummaryFrame::addGrid(std::vector<SpecColumn> columns) {
  model_ = new SpecGridModel(list_, std::move(columns), this);
  grid_ = specGrid(this, "DBGrid2", model_);
  main_->addWidget(grid_, 1);
  connect(grid_, &QTableView::doubleClicked, this, [this] { openLine(); });
}

void SummaryFrame::addFoot(const std::vector<QPushButton*>& prints) {
  prints_ = prints;
  cmdIzlez_ = finance::button(this, "cmdIzlez", "izlezi");
  totals_ = summaryFoot(this, main_, prints, cmdIzlez_);
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] {
    leaving();
    closeWindow(this);
  });
}

void SummaryFrame::finish(int widthTw, int heightTw, WindowSizing sizing) {
  for (QPushButton* b : prints_) b->setEnabled(false);
  grid_->setEnabled(false);
  placeCentered(this, widthTw, heightTw, sizing);
}

void SummaryFrame::clearShown() {
  model_->reload([this] { list_.clear(); });
  for (QLineEdit* t : {totals_.dolzi, totals_.pobaruva, totals_.saldo}) t->setText("0");
  for (QPushButton* b : prints_) b->setEnabled(false);
}

std::optional<finance::Account> SummaryFrame::shownAccount(QLineEdit* konto, QLabel* imeKonto) {
  std::optional<finance::Account> a = finance::account(bazaFirma(), konto->text());
  if (!a) {
    msgBox("Molam odberete konto !!!", MsgIcon::Information, "Pogresno konto");
    clearShown();
    return a;
  }
  cyr::setCaption(imeKonto, a->naziv);
  return a;
}

bool SummaryFrame::periodShown(QLineEdit* datPoc, QLineEdit* datZav) {
  if (periodHoldsDates(datPoc->text(), datZav->text())) return true;
  clearShown();
  return false;
}

Result SummaryFrame::openList(const SpecSql& sql) {
  Result r;
  model_->reload([&] { r = list_.open(bazaFirma(), sql); });
  return r;
}

bool SummaryFrame::showTotals() {
  const Money d = list_.totalDolzi(), p = list_.totalPobaruva();
  totals_.show(d, p);
  return !d.isZero() || !p.isZero();
}

bool SummaryFrame::display(const SpecSql& sql) {
  if (!reportResult(openList(sql))) {
    clearShown();
    return false;
  }
  if (!showTotals()) return false;
  prints_.front()->setEnabled(true);
  grid_->setEnabled(true);
  return true;
}

const SpecLine* SummaryFrame::lineToOpen() {
  const SpecLine* l = currentLine(grid_, list_);
  if (!l || !analyticsAllowed()) return nullptr;
  return l;
}

}  // namespace dx::cards
