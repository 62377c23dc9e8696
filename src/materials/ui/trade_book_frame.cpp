#include "materials/ui/trade_book_frame.h"

#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

#include "common/core/db/db_error.h"
#include "common/core/messages.h"
#include "common/core/own_company.h"
#include "common/core/value.h"
#include "common/ui/date_check.h"
#include "common/ui/picker.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "materials/ui/form_kit.h"

namespace dx::materials::bookui {

namespace {

QLineEdit* box(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }

// The names of a row's labels: "lblPocNabavna", "lblProdazna", "lblVkDnPazar".
std::array<QString, 3> amountNames(BookRow row, const char* turnover) {
  const QString prefix = row == BookRow::Pocetno ? "lblPoc" : row == BookRow::Vkupno ? "lblVk" : "lbl";
  return {prefix + "Nabavna", prefix + "Prodazna", prefix + QString::fromLatin1(turnover)};
}

QGridLayout* amountRow(QWidget* w, const char* captionName, const char* caption, BookRow r, const char* turnover,
                       const BookAmountsDef& d) {
  auto* row = new QGridLayout;
  row->addWidget(kit::label(w, captionName, caption), 0, 0, Qt::AlignRight);
  row->setColumnStretch(0, 1);
  const std::array<QString, 3> names = amountNames(r, turnover);
  for (int c = 0; c < 3; ++c) {
    auto* l = new QLabel(w);
    l->setObjectName(names[size_t(c)]);
    cyr::setCaption(l, "0");
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFixedWidth(d.widths[size_t(c)]);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    row->addWidget(l, 0, c + 1);
  }
  row->addItem(new QSpacerItem(d.trailing, 1), 0, 4);
  return row;
}

}  // namespace

BookWindow::BookWindow(QWidget* parent, const char* name, const char* title, const char* turnover)
    : QWidget(parent), g_(new QGridLayout(this)), turnover_(turnover) {
  setObjectName(name);
  setWindowTitle(title);
  setAttribute(Qt::WA_DeleteOnClose);
}

QLineEdit* BookWindow::box(const char* name) const { return findChild<QLineEdit*>(name); }

void BookWindow::showAmounts(BookRow row, Money nabavna, Money prodazna, Money promet) {
  const std::array<QString, 3> names = amountNames(row, turnover_);
  const Money amounts[] = {nabavna, prodazna, promet};
  for (size_t i = 0; i < 3; ++i) cyr::setCaption(findChild<QLabel*>(names[i]), value::amount(amounts[i]));
}

QTableView* layBook(BookWindow* w, QGridLayout* g, const char* turnover, const BookAmountsDef& d,
                    QAbstractItemModel* model, const std::vector<int>& widthsPx, const std::function<void()>& drill) {
  auto* headings = new QGridLayout;
  headings->addWidget(kit::label(w, "lblKnigovodstven", d.heading), 0, 0, Qt::AlignCenter);
  headings->setColumnStretch(0, 1);
  int hc = 1;
  for (auto [n, cap] : {std::pair{"lblHNabavka", "nabavka"}, {"lblHProdazba", "proda`ba"},
                        {"lblHDnevenPromet", "dneven promet"}}) {
    QLabel* l = kit::label(w, n, cap);
    l->setAlignment(Qt::AlignCenter);
    l->setFixedWidth(d.widths[size_t(hc - 1)]);
    headings->addWidget(l, 0, hc++);
  }
  headings->addItem(new QSpacerItem(d.trailing, 1), 0, hc);
  g->addLayout(headings, 1, 0);
  g->addLayout(amountRow(w, "lblPrethodno", "prethodno saldo:", BookRow::Pocetno, turnover, d), 2, 0);
  QTableView* grid = kit::readOnlyGrid(w, "Grid1", true);
  grid->setModel(model);
  grid->verticalHeader()->setVisible(false);
  for (int c = 0; c < int(widthsPx.size()); ++c) grid->setColumnWidth(c, widthsPx[size_t(c)]);
  grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  g->addWidget(grid, 3, 0);
  g->setRowStretch(3, 1);
  g->addLayout(amountRow(w, "lblVkupenPromet", "vkupen promet vo periodot", BookRow::Period, turnover, d), 4, 0);
  g->addLayout(amountRow(w, "lblSoPrethodno", "vkupno so prethodno saldo:", BookRow::Vkupno, turnover, d), 5, 0);
  QObject::connect(grid, &QAbstractItemView::doubleClicked, w, [drill] { drill(); });
  grid->installEventFilter(new kit::EnterActs(grid, drill));
  return grid;
}

void openingState(QWidget* w, const char* store, QTableView* grid) {
  box(w, "txtDatPoc")->setText(value::date(QDate(firma().AktivnaGodina, 1, 1)));
  box(w, "txtDatZav")->setText(value::date(firma().RabotenDatum));
  box(w, "txtMagacin")->setText(QString::fromLatin1(store));
  w->findChild<QPushButton*>("cmdPecati")->setEnabled(false);
  grid->setEnabled(false);
}

std::optional<BookHead> readBookHead(QWidget* w, StoreTest test) {
  // Nothing is read while a box holds what the book cannot take.
  BookHead h;
  for (auto [name, prefix, date] : {std::tuple{"txtDatPoc", kPrefixPocetenDatum, &h.od},
                                    {"txtDatZav", kPrefixKraenDatum, &h.doo}}) {
    QLineEdit* b = box(w, name);
    *date = value::readDate(b->text());
    if (!date->isValid()) {
      ProveriDatum(b->text(), prefix, b);
      return std::nullopt;
    }
  }
  const QString store = box(w, "txtMagacin")->text();
  const std::optional<qint64> number = value::readWhole(store.trimmed());
  Result read;
  const std::optional<QString> name = test == StoreTest::Number
                                          ? (number ? std::optional<QString>(QString()) : std::nullopt)
                                          : kit::bookStoreName(store, &read);
  // A read that fails is told once, and is no store missing.
  if (kit::lookUpFailed(w, kit::RowLookup{.read = read})) return std::nullopt;
  if (!name) {
    msgBox(kMsgStore, MsgIcon::Information, kTitleStore);
    return std::nullopt;
  }
  if (test == StoreTest::NameShown && !name->isEmpty()) cyr::setCaption(w->findChild<QLabel*>("lblImeMagacin"), *name);
  h.magacin = *number;
  return h;
}

void storeOnEntry(QWidget* w, Caller caller, std::uint8_t code) {
  QLineEdit* m = box(w, "txtMagacin");
  if (m->text().trimmed().isEmpty()) m->setText("0");
  Result read;
  const std::optional<QString> name =
      value::readWhole(m->text().trimmed()).value_or(0) == 0 ? std::nullopt : kit::bookStoreName(m->text(), &read);
  // A read that fails is told once: the name shown kept, no list asked.
  if (kit::lookUpFailed(w, kit::RowLookup{.read = read})) return;
  if (!name) {
    requestPick(caller, code, "frmDelobj1", w);
    return;
  }
  if (!name->isEmpty()) cyr::setCaption(w->findChild<QLabel*>("lblImeMagacin"), *name);
}

ResultOf<std::optional<OwnCompany>> readOwnCompany(const QSqlDatabase& db) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT dobIme1, dobMesto, dobDanBroj FROM dDobkup WHERE dobKluc = ?", {kOwnCompanyPartner},
                     kTitleGreskaCitanje);
      !r)
    return r;
  if (!q.next()) return ResultOf<std::optional<OwnCompany>>::okWith(std::nullopt);
  return ResultOf<std::optional<OwnCompany>>::okWith(
      OwnCompany{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
}

}  // namespace dx::materials::bookui
