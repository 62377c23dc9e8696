#include "payments/ui/frmvirman.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/core/clock.h"
#include "common/core/messages.h"
#include "common/core/report/launch.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"

namespace dx::payments {

namespace {

constexpr int kWidthTw = 9960;
constexpr int kHeightTw = 7800;

enum Flag : unsigned { kLabel = 1, kGrey = 2, kRight = 4, kCentre = 8 };

struct BoxDef {
  const char* name;
  int maxLength;  // 0: none
  int letters;    // the widest text it shows
  unsigned flags = 0;
};

struct RowDef {
  int column;  // 0 the payer's half of the form, 1 the receiver's
  const char* caption;
  std::vector<BoxDef> boxes;
  const char* entryButton = nullptr;
  const char* listButton = nullptr;
  const char* after = nullptr;  // a caption after the boxes ("MKD")
};

std::vector<RowDef> rowsOf(OrderForm f) {
  switch (f) {
    case OrderForm::PP10:
      return {
          {0, "uplatuva~", {{"txtPP10Uplatuvac", 0, 5, kRight}}, "cmdPP10Nalog", "cmdPP10Nalog1"},
          {0, "", {{"lblPP10Nalogodavac1", 0, 30, kLabel}}},
          {0, "", {{"lblPP10Nalogodavac2", 0, 30, kLabel}}},
          {0, "banka na uplatuva~ot:", {{"txtPP10Banka1", 0, 5, kGrey | kRight}, {"lblPP10Banka1", 0, 22, kLabel}}},
          {0, "povikuvawe na broj:", {{"txtPP10Povik1", 35, 30}}},
          {0, "cel na doznaka:", {{"txtPP10Cel1", 35, 30}}},
          {0, "", {{"txtPP10Cel2", 35, 30}}},
          {0, "datum:", {{"txtPP10Datum", 10, 10, kCentre}}},
          {0, "mesto:", {{"txtPP10Mesto", 15, 15}}},
          {1, "prima~", {{"txtPP10Primac", 5, 5, kRight}}, "cmdPP10Primac", "cmdPP10Primac1"},
          {1, "", {{"lblPP10Primac1", 0, 30, kLabel}}},
          {1, "", {{"lblPP10Primac2", 0, 30, kLabel}}},
          {1, "banka na prima~ot:", {{"txtPP10Banka2", 0, 5, kGrey | kRight}, {"lblPP10Banka2", 0, 22, kLabel}}},
          {1, "smetka na prima~ot:", {{"lblPP10Smetka2", 0, 30, kLabel}}},
          {1, "iznos:", {{"txtPP10Iznos", 15, 15, kRight}}, nullptr, nullptr, "MKD"},
          {1, "{ifra:", {{"txtPP10Sifra", 3, 3}, {"lblPP10ImeSifra", 0, 20, kLabel}}, "cmdPP10Sifra", "cmdPP10Sifra1"},
      };
    case OrderForm::PP30:
      return {
          {0, "nalogodava~", {{"txtPP30Nalogodavac", 5, 5, kRight}}, "cmdPP30Nalog", "cmdPP30Nalog1"},
          {0, "", {{"lblPP30Nalogodavac1", 0, 30, kLabel}}},
          {0, "", {{"lblPP30Nalogodavac2", 0, 30, kLabel}}},
          {0, "smetka na nalogodava~ot:", {{"lblPP30Smetka1", 0, 30, kLabel}}},
          {0, "banka na nalogodava~ot:", {{"txtPP30Banka1", 0, 5, kGrey | kRight}, {"lblPP30Banka1", 0, 22, kLabel}}},
          {0, "cel na doznaka:", {{"txtPP30Cel1", 35, 30}}},
          {0, "", {{"txtPP30Cel2", 35, 30}}},
          {0, "povikuvawe na broj:", {{"txtPP30Povik1", 35, 30}}},
          {1, "prima~", {{"txtPP30Primac", 5, 5, kRight}}, "cmdPP30Primac", "cmdPP30Primac1"},
          {1, "", {{"lblPP30Primac1", 0, 30, kLabel}}},
          {1, "", {{"lblPP30Primac2", 0, 30, kLabel}}},
          {1, "smetka na prima~ot:", {{"lblPP30Smetka2", 0, 30, kLabel}}},
          {1, "banka na prima~ot:", {{"txtPP30Banka2", 0, 5, kGrey | kRight}, {"lblPP30Banka2", 0, 22, kLabel}}},
          {1, "iznos:", {{"txtPP30Iznos", 15, 15, kRight}}, nullptr, nullptr, "MKD"},
          {1, "povikuvawe na broj:", {{"txtPP30Povik2", 35, 30}}},
          {1, "{ifra:", {{"txtPP30Sifra", 3, 3}, {"lblPP30ImeSifra", 0, 20, kLabel}}, "cmdPP30Sifra", "cmdPP30Sifra1"},
          {1, "datum:", {{"txtPP30Datum", 10, 10, kCentre}}},
          {1, "mesto:", {{"txtPP30Mesto", 15, 15}}},
      };
    case OrderForm::PP40:
      return {
          {0, "nalogodava~", {{"txtPP40Nalogodavac", 5, 5, kRight}}, "cmdPP40Nalog", "cmdPP40Nalog1"},
          {0, "", {{"lblPP40Nalog1", 0, 30, kLabel}}},
          {0, "", {{"lblPP40Nalog2", 0, 30, kLabel}}},
          {0, "smetka na nalogodava~ot:", {{"lblPP40Smetka1", 0, 30, kLabel}}},
          {0, "povikuvawe na broj:", {{"txtPP40Povik1", 35, 30}}},
          {0, "cel na isplata:", {{"txtPP40Cel1", 35, 30}}},
          {0, "", {{"txtPP40Cel2", 35, 30}}},
          {0, "datum na isplata:", {{"txtPP40Datum", 10, 10, kCentre}}},
          {0, "mesto na isplata:", {{"txtPP40Mesto", 15, 15}}},
          {1, "prima~", {{"txtPP40Primac", 5, 5, kRight}}, "cmdPP40Primac", "cmdPP40Primac1"},
          {1, "", {{"lblPP40Primac1", 0, 30, kLabel}}},
          {1, "", {{"lblPP40Primac2", 0, 30, kLabel}}},
          {1, "broj na li~na karta:", {{"lblPP40LicnaKarta", 0, 30, kLabel}}},
          {1, "iznos:", {{"txtPP40Iznos", 15, 15, kRight}}, nullptr, nullptr, "MKD"},
          {1, "{ifra:", {{"txtPP40Sifra", 3, 3}, {"lblPP40ImeSifra", 0, 20, kLabel}}, "cmdPP40Sifra", "cmdPP40Sifra1"},
      };
    case OrderForm::PP50:
      return {
          {0, "nalogodava~", {{"txtPP50Nalogodavac", 5, 5, kRight}}, "cmdPP50Nalog", "cmdPP50Nalog1"},
          {0, "", {{"lblPP50Nalog1", 0, 30, kLabel}}},
          {0, "", {{"lblPP50Nalog2", 0, 30, kLabel}}},
          {0, "banka na nalogodava~ot:", {{"txtPP50Banka1", 0, 5, kGrey | kRight}, {"lblPP50Banka1", 0, 22, kLabel}}},
          {0, "smetka na nalogodava~ot:", {{"lblPP50Smetka1", 0, 30, kLabel}}},
          {0, "dano~en broj ili EMBG:", {{"lblPP50DanBroj", 0, 15, kGrey}}},
          {0, "povikuvawe na broj:", {{"txtPP50Povik1", 35, 30}}},
          {0, "cel na doznaka:", {{"txtPP50Cel1", 35, 30}}},
          {0, "", {{"txtPP50Cel2", 35, 30}}},
          {0, "datum:", {{"txtPP50Datum", 10, 10, kCentre}}},
          {0, "mesto:", {{"txtPP50Mesto", 15, 15}}},
          {1, "prima~", {{"txtPP50Primac", 5, 5, kRight}}, "cmdPP50Primac", "cmdPP50Primac1"},
          {1, "", {{"lblPP50Primac1", 0, 30, kLabel}}},
          {1, "", {{"lblPP50Primac2", 0, 30, kLabel}}},
          {1, "banka na prima~ot:", {{"txtPP50Banka2", 0, 5, kGrey | kRight}, {"lblPP50Banka2", 0, 22, kLabel}}},
          {1, "smetka na prima~ot:", {{"lblPP50Smetka2", 0, 30, kLabel}}},
          {1, "iznos:", {{"txtPP50Iznos", 15, 15, kRight}}, nullptr, nullptr, "MKD"},
          {1, "uplatna smetka:", {{"txtPP50Uplat1", 3, 3}, {"txtPP50Uplat2", 3, 3}, {"txtPP50Uplat3", 5, 5}},
           "cmdUplatna", "cmdUplatna11"},
          {1, "smetka na buxetski korisnik-edinka korisnik", {}},
          {1, "", {{"txtPP50Budzet1", 10, 10}, {"txtPP50Budzet2", 3, 3}, {"txtPP50Budzet3", 3, 3}}, "cmdBuxet",
           "cmdBuxet1"},
          {1, "prihodna {ifra i programa:", {{"txtPP50Prihod1", 6, 6}, {"txtPP50Prihod2", 0, 6, kGrey}}, "cmdPrihod",
           "cmdPrihod1"},
      };
  }
  return {};
}

// Enter moves on along each form's chain, ending on the print button.
const std::pair<const char*, const char*> kEnterChain[] = {
    {"txtPP10Uplatuvac", "txtPP10Povik1"}, {"txtPP10Povik1", "txtPP10Cel1"}, {"txtPP10Cel1", "txtPP10Cel2"},
    {"txtPP10Cel2", "txtPP10Datum"},       {"txtPP10Datum", "txtPP10Mesto"}, {"txtPP10Mesto", "txtPP10Primac"},
    {"txtPP10Primac", "txtPP10Iznos"},     {"txtPP10Iznos", "txtPP10Sifra"}, {"txtPP10Sifra", "cmdPecati"},
    {"txtPP30Nalogodavac", "txtPP30Cel1"}, {"txtPP30Cel1", "txtPP30Cel2"},   {"txtPP30Cel2", "txtPP30Povik1"},
    {"txtPP30Povik1", "txtPP30Primac"},    {"txtPP30Primac", "txtPP30Iznos"}, {"txtPP30Iznos", "txtPP30Povik2"},
    {"txtPP30Povik2", "txtPP30Sifra"},     {"txtPP30Sifra", "txtPP30Datum"}, {"txtPP30Datum", "cmdPecati"},
    {"txtPP40Nalogodavac", "txtPP40Povik1"}, {"txtPP40Povik1", "txtPP40Cel1"}, {"txtPP40Cel1", "txtPP40Cel2"},
    {"txtPP40Cel2", "txtPP40Datum"},       {"txtPP40Datum", "txtPP40Mesto"}, {"txtPP40Mesto", "txtPP40Primac"},
    {"txtPP40Primac", "txtPP40Iznos"},     {"txtPP40Iznos", "txtPP40Sifra"}, {"txtPP40Sifra", "cmdPecati"},
    {"txtPP50Nalogodavac", "txtPP50Povik1"}, {"txtPP50Povik1", "txtPP50Cel1"}, {"txtPP50Cel1", "txtPP50Cel2"},
    {"txtPP50Cel2", "txtPP50Primac"},      {"txtPP50Primac", "txtPP50Iznos"}, {"txtPP50Iznos", "txtPP50Uplat1"},
    {"txtPP50Uplat1", "txtPP50Uplat2"},    {"txtPP50Uplat2", "txtPP50Uplat3"}, {"txtPP50Uplat3", "txtPP50Budzet1"},
    {"txtPP50Budzet1", "txtPP50Budzet2"},  {"txtPP50Budzet2", "txtPP50Budzet3"}, {"txtPP50Budzet3", "txtPP50Prihod1"},
    {"txtPP50Prihod1", "txtPP50Datum"},    {"txtPP50Datum", "txtPP50Mesto"}, {"txtPP50Mesto", "cmdPecati"},
};

// The key sets of the four filtered boxes of PP-30.
const std::pair<const char*, const char*> kFiltered[] = {
    {"txtPP30Iznos", kSetDecimalAlt},
    {"txtPP30Nalogodavac", kSetAccountKey},
    {"txtPP30Primac", kSetAccountKey},
    {"txtPP30Sifra", kSetDigits},
};

const char* const kAmountBoxes[] = {"txtPP10Iznos", "txtPP30Iznos", "txtPP40Iznos", "txtPP50Iznos"};

const char* tabFirstBox(OrderForm f) {
  switch (f) {
    case OrderForm::PP10: return "txtPP10Povik1";
    case OrderForm::PP30: return "txtPP30Cel1";
    case OrderForm::PP40: return "txtPP40Povik1";
    case OrderForm::PP50: return "txtPP50Povik1";
  }
  return "";
}

const OrderForm kTabOrder[] = {OrderForm::PP10, OrderForm::PP30, OrderForm::PP40, OrderForm::PP50};

std::uint8_t& virmanCode() { return firma().caller(Caller::Virman); }

}  // namespace

// One side of an order and the look-up entering its box starts.
struct FrmVirman::Side {
  const char* lookupBox;  // entering it looks the partner up
  const char* partnerBox;
  std::vector<std::pair<const char*, const char*>> labels;  // control <- partner column
  const char* bankBox;   // nullptr: no bank on this side
  const char* bankLabel;
  std::uint8_t code;
  bool receiver;
  const char* defaultCode;
};

namespace {

const std::vector<FrmVirman::Side>& sides() {
  static const std::vector<FrmVirman::Side> s = {
      {"txtPP10Povik1", "txtPP10Uplatuvac",
       {{"lblPP10Nalogodavac1", "ime"}, {"lblPP10Nalogodavac2", "adresa"}}, "txtPP10Banka1", "lblPP10Banka1", 10,
       false, "0"},
      {"txtPP10Iznos", "txtPP10Primac",
       {{"lblPP10Primac1", "ime"}, {"lblPP10Primac2", "adresa"}, {"lblPP10Smetka2", "ziro"}}, "txtPP10Banka2",
       "lblPP10Banka2", 11, true, "1"},
      {"txtPP30Cel1", "txtPP30Nalogodavac",
       {{"lblPP30Nalogodavac1", "ime"}, {"lblPP30Nalogodavac2", "adresa"}, {"lblPP30Smetka1", "ziro"}},
       "txtPP30Banka1", "lblPP30Banka1", 30, false, "0"},
      {"txtPP30Iznos", "txtPP30Primac",
       {{"lblPP30Primac1", "ime"}, {"lblPP30Primac2", "adresa"}, {"lblPP30Smetka2", "ziro"}}, "txtPP30Banka2",
       "lblPP30Banka2", 31, true, "0"},
      {"txtPP40Povik1", "txtPP40Nalogodavac",
       {{"lblPP40Nalog1", "ime"}, {"lblPP40Nalog2", "adresa"}, {"lblPP40Smetka1", "ziro"}}, nullptr, nullptr, 40,
       false, "0"},
      {"txtPP40Iznos", "txtPP40Primac",
       {{"lblPP40Primac1", "ime"}, {"lblPP40Primac2", "adresa"}, {"lblPP40LicnaKarta", "ziro"}}, nullptr, nullptr,
       41, true, "0"},
      {"txtPP50Povik1", "txtPP50Nalogodavac",
       {{"lblPP50Nalog1", "ime"}, {"lblPP50Nalog2", "adresa"}, {"lblPP50Smetka1", "ziro"}, {"lblPP50DanBroj", "danBroj"}},
       "txtPP50Banka1", "lblPP50Banka1", 50, false, "0"},
      {"txtPP50Iznos", "txtPP50Primac",
       {{"lblPP50Primac1", "ime"}, {"lblPP50Primac2", "adresa"}, {"lblPP50Smetka2", "ziro"}}, "txtPP50Banka2",
       "lblPP50Banka2", 51, true, "0"},
  };
  return s;
}

QString partnerColumn(const PartnerRow& p, const char* column) {
  const QString c = QString::fromLatin1(column);
  if (c == "ime") return p.ime;
  if (c == "adresa") return p.adresa;
  if (c == "ziro") return p.ziro;
  return p.danBroj;
}

}  // namespace

FrmVirman::FrmVirman(QWidget* parent) : QWidget(parent) {
  setObjectName("frmVirman");
  setWindowTitle(kVirmanCaption);
  setAttribute(Qt::WA_DeleteOnClose);
  build();
  wireEntry();
  // The lists are read whatever asked for the window.
  ResultOf<OrderLists> l = readOrderLists(bazaFirma());
  if (l) lists_ = std::move(l.value);
  setBoxes(clearedBoxes(today()));
  setBox("txtOpisVirman", "");
  setBox("txtVidVirman", "");
  tabs_->setCurrentIndex(1);
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int i) { tabChanged(i); });
  placeCentered(this, kWidthTw, kHeightTw);
  focus::moveFocusLater(control("txtPP30Cel1"));
}

QWidget* FrmVirman::control(const QString& name) const { return controls_.value(name); }

QString FrmVirman::box(const QString& name) const { return controlValue(control(name)).toString(); }

void FrmVirman::setBox(const QString& name, const QString& text) {
  if (QWidget* w = control(name)) setControlValue(w, text);
}

Boxes FrmVirman::boxes() const {
  Boxes b;
  for (auto it = controls_.begin(); it != controls_.end(); ++it)
    if (it.key().startsWith("txt") || it.key().startsWith("lbl")) b.insert(it.key(), box(it.key()));
  return b;
}

void FrmVirman::setBoxes(const Boxes& b) {
  focus::quietly([&] {
    for (auto it = b.begin(); it != b.end(); ++it) setBox(it.key(), it.value());
  });
}

OrderForm FrmVirman::shownForm() const { return kTabOrder[std::clamp(tabs_->currentIndex(), 0, 3)]; }

void FrmVirman::showForm(OrderForm f) {
  for (int i = 0; i < 4; ++i)
    if (kTabOrder[i] == f) tabs_->setCurrentIndex(i);
}

void FrmVirman::build() {
  auto* main = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("SSTab1");
  main->addWidget(tabs_, 1);
  buildTab(OrderForm::PP10, "PP-10");
  buildTab(OrderForm::PP30, "PP-30");
  buildTab(OrderForm::PP40, "PP-40");
  buildTab(OrderForm::PP50, "PP-50");

  auto* buttons = new QHBoxLayout;
  const std::pair<const char*, const char*> defs[] = {
      {"cmdBrisi", "izbri{i go virmanot"}, {"cmdZapisi", "zapi{i go virmanot"}, {"cmdGotov", "podgotven virman"},
      {"cmdPecati", "pe~ati"},             {"cmdPrazni", "isprazni"},           {"cmdIzlez", "izlezi"}};
  for (const auto& [name, caption] : defs) {
    QPushButton* b = cyr::button(this, name, caption);
    controls_.insert(name, b);
    buttons->addWidget(b);
  }
  main->addLayout(buttons);
  for (const char* hidden : {"txtOpisVirman", "txtVidVirman"}) {
    auto* e = new CyrLineEdit(this);
    e->setObjectName(hidden);
    e->hide();
    controls_.insert(hidden, e);
  }
  connect(static_cast<QPushButton*>(control("cmdBrisi")), &QPushButton::clicked, this, [this] { remove(); });
  connect(static_cast<QPushButton*>(control("cmdZapisi")), &QPushButton::clicked, this, [this] { save(); });
  connect(static_cast<QPushButton*>(control("cmdGotov")), &QPushButton::clicked, this, [this] { savedList(); });
  connect(static_cast<QPushButton*>(control("cmdPecati")), &QPushButton::clicked, this, [this] { print(); });
  connect(static_cast<QPushButton*>(control("cmdPrazni")), &QPushButton::clicked, this, [this] { clear(); });
  connect(static_cast<QPushButton*>(control("cmdIzlez")), &QPushButton::clicked, this, [this] { exit(); });
  escPresses(this, static_cast<QPushButton*>(control("cmdIzlez")));
}

void FrmVirman::buildTab(OrderForm f, const QString& title) {
  auto* page = new QWidget(tabs_);
  page->setObjectName(QString("tab%1").arg(kindText(f)));
  page->setAutoFillBackground(true);
  QPalette pal = page->palette();
  const QColor colour = f == OrderForm::PP30   ? QColor(255, 192, 192)
                        : f == OrderForm::PP50 ? QColor(224, 224, 224)
                                               : QColor(192, 192, 255);
  pal.setColor(QPalette::Window, colour);
  page->setPalette(pal);
  auto* grid = new QGridLayout(page);
  grid->setVerticalSpacing(3);
  int row[2] = {0, 0};
  for (const RowDef& r : rowsOf(f)) {
    const int col = r.column * 3;
    const int at = row[r.column]++;
    if (*r.caption) grid->addWidget(cyr::label(page, nullptr, r.caption), at, col, 1, r.boxes.empty() ? 3 : 1);
    if (r.boxes.empty()) continue;
    auto* line = new QHBoxLayout;
    line->setSpacing(3);
    for (const BoxDef& b : r.boxes) {
      QWidget* w = nullptr;
      if (b.flags & kLabel) {
        auto* l = new QLabel(page);
        l->setObjectName(b.name);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAutoFillBackground(true);
        QPalette lp = l->palette();
        lp.setColor(QPalette::Window, QColor(224, 224, 224));
        l->setPalette(lp);
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QString(b.letters, 'n')));
        w = l;
        line->addWidget(l, 1);
      } else {
        auto* e = new CyrLineEdit(page);
        e->setObjectName(b.name);
        if (b.maxLength > 0) e->setMaxLength(b.maxLength);
        if (b.flags & kRight) e->setAlignment(Qt::AlignRight);
        if (b.flags & kCentre) e->setAlignment(Qt::AlignHCenter);
        if (b.flags & kGrey) {
          QPalette ep = e->palette();
          ep.setColor(QPalette::Base, QColor(224, 224, 224));
          e->setPalette(ep);
        }
        holdsText(e, b.letters);
        w = e;
        line->addWidget(e, b.letters >= 20 ? 1 : 0);
      }
      controls_.insert(b.name, w);
    }
    if (r.after) line->addWidget(cyr::label(page, nullptr, r.after));
    if (r.entryButton) {
      QPushButton* e = cyr::signButton(page, r.entryButton, "+");
      e->setFocusPolicy(Qt::NoFocus);
      controls_.insert(r.entryButton, e);
      line->addWidget(e);
    }
    if (r.listButton) {
      QPushButton* l = cyr::signButton(page, r.listButton, "...");
      l->setFocusPolicy(Qt::NoFocus);
      controls_.insert(r.listButton, l);
      line->addWidget(l);
    }
    if (r.boxes.size() == 1 && r.boxes[0].letters < 20) line->addStretch(1);
    grid->addLayout(line, at, col + 1);
  }
  const int last = std::max(row[0], row[1]);
  grid->addWidget(cyr::label(page, nullptr, " potpis"), last, 0);
  if (f == OrderForm::PP40) grid->addWidget(cyr::label(page, nullptr, " potpis na prima~ot"), last, 3);
  grid->setRowStretch(last + 1, 1);
  grid->setColumnMinimumWidth(2, 12);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(4, 1);
  tabs_->addTab(page, title);
}

void FrmVirman::wireEntry() {
  auto edit = [this](const char* name) { return qobject_cast<QLineEdit*>(control(name)); };
  // Key rules: Enter along the chain; the four filtered boxes of PP-30; a
  // comma typed into an amount becomes a point.
  for (const auto& [name, next] : kEnterChain) {
    KeyRule r = KeyRule::enterOnly(control(next));
    r.selectOnFocus = false;
    for (const auto& [filtered, set] : kFiltered)
      if (qstrcmp(filtered, name) == 0) {
        r.filter = true;
        r.allowed = set;
      }
    for (const char* amount : kAmountBoxes)
      if (qstrcmp(amount, name) == 0) {
        r.conversion = DecimalConversion::CommaToPoint;
        r.filter = true;
      }
    setKeyRule(edit(name), r);
  }

  for (const Side& s : sides()) {
    const Side side = s;
    focus::onEnter(control(s.lookupBox), [this, side] { lookUp(side); });
  }
  focus::onEnter(control("txtPP10Cel1"), [this] { setBox("txtPP10Primac", box("txtPP10Uplatuvac")); });
  focus::onEnter(control("txtPP10Primac"), [this] { setBox("txtPP10Primac", "1"); });
  for (const char* primac : {"txtPP30Primac", "txtPP40Primac", "txtPP50Primac"}) {
    focus::onEnter(control(primac), [this, primac] { setBox(primac, ""); });
    focus::onLeave(control(primac), [this, primac] {
      if (box(primac).isEmpty()) setBox(primac, "0");
    });
  }
  focus::onEnter(control("txtPP10Sifra"), [this] {
    if (box("txtPP10Iznos").isEmpty()) setBox("txtPP10Iznos", "0");
  });
  for (const OrderForm f : kTabOrder) {
    const QString amount = QString("txt%1Iznos").arg(kindText(f));
    const std::uint8_t code = static_cast<std::uint8_t>(receiverCode(f));
    focus::onLeave(control(amount), [this, amount, code] {
      virmanCode() = code;
      if (box(amount).isEmpty()) setBox(amount, "0");
    });
  }
  focus::onLeave(control("txtPP10Sifra"), [] { virmanCode() = 10; });
  for (const char* part : {"txtPP50Uplat1", "txtPP50Uplat2", "txtPP50Uplat3", "txtPP50Budzet1", "txtPP50Budzet2",
                           "txtPP50Budzet3", "txtPP50Prihod2"})
    focus::onLeave(control(part), [this, part] {
      if (box(part).isEmpty()) setBox(part, " ");
    });
  focus::onLeave(control("txtPP50Prihod1"), [this] {
    if (box("txtPP50Prihod1").isEmpty()) setBox("txtPP50Prihod1", " ");
    if (box("txtPP50Prihod2").isEmpty()) setBox("txtPP50Prihod2", " ");
  });
  focus::onLeave(control("txtPP30Datum"), [this] {
    const QString t = box("txtPP30Datum");
    if (t.isEmpty() || t == " ") {
      setBox("txtPP30Datum", value::date(QDate(1990, 1, 1)));
      return;
    }
    if (value::readDate(t).isValid()) return;
    msgBox(QString("Pogresen datum: %1").arg(t), MsgIcon::Question);
    focus::keepFocus(control("txtPP30Datum"));
  });

  // The entry-window and list buttons of each form.
  enum Reread { kNothing, kPartners, kCodes };
  struct Btn {
    const char* entry;
    const char* list;
    std::uint8_t code;
    const char* entryWindow;
    const char* listWindow;
    int reread;
  };
  const Btn btns[] = {
      {"cmdPP10Nalog", "cmdPP10Nalog1", 10, "frmDelPar", "frmDelPar1", kPartners},
      {"cmdPP10Primac", "cmdPP10Primac1", 11, "frmDelPar", "frmDelPar1", kPartners},
      {"cmdPP10Sifra", "cmdPP10Sifra1", 10, "frmVirmanSifri", "frmVirmanSifri1", kCodes},
      {"cmdPP30Nalog", "cmdPP30Nalog1", 30, "frmDelPar", "frmDelPar1", kPartners},
      {"cmdPP30Primac", "cmdPP30Primac1", 31, "frmDelPar", "frmDelPar1", kPartners},
      {"cmdPP30Sifra", "cmdPP30Sifra1", 30, "frmVirmanSifri", "frmVirmanSifri1", kCodes},
      {"cmdPP40Nalog", "cmdPP40Nalog1", 40, "frmDelPar", "frmDelPar1", kPartners},
      {"cmdPP40Primac", "cmdPP40Primac1", 41, "frmDelPar", "frmDelPar1", kPartners},
      {"cmdPP40Sifra", "cmdPP40Sifra1", 40, "frmVirmanSifri", "frmVirmanSifri1", kCodes},
      {"cmdPP50Nalog", "cmdPP50Nalog1", 50, "frmDelPar", "frmDelPar1", kPartners},
      {"cmdPP50Primac", "cmdPP50Primac1", 51, "frmDelPar", "frmDelPar1", kPartners},
      {"cmdUplatna", "cmdUplatna11", 50, "frmVirmanSmetki", "frmVirmanSmetki1", kNothing},
      {"cmdBuxet", "cmdBuxet1", 50, "frmVirmanBudzet", "frmVirmanBudzet1", kNothing},
      {"cmdPrihod", "cmdPrihod1", 50, "frmVirmanPrihod", "frmVirmanPrihod1", kNothing},
  };
  for (const Btn& b : btns) {
    pickerButton(b.entry, b.code, b.entryWindow, b.reread, false);
    pickerButton(b.list, b.code, b.listWindow, kNothing, true);
  }
}

void FrmVirman::pickerButton(const char* button, std::uint8_t code, const char* window, int reread, bool list) {
  auto* b = qobject_cast<QPushButton*>(control(button));
  opensWindow(b, window);
  const QString name = QString::fromLatin1(button);
  const QString target = QString::fromLatin1(window);
  connect(b, &QPushButton::clicked, this, [this, name, target, code, reread, list] {
    // The receiver's list of PP-30 starts from no partner.
    if (name == "cmdPP30Primac1") setBox("txtPP30Primac", "0");
    if (list) {
      requestPick(Caller::Virman, code, target, this);
      return;
    }
    virmanCode() = code;
    showWindow(target);
    if (reread == 1) rereadPartners(bazaFirma(), lists_);
    if (reread == 2) rereadCodes(bazaFirma(), lists_);
  });
}

void FrmVirman::lookUp(const Side& s) {
  if (!s.receiver) virmanCode() = s.code;
  if (box(s.partnerBox).isEmpty()) setBox(s.partnerBox, s.defaultCode);
  if (s.receiver) setBox(QString(s.lookupBox), "");
  if (!lists_.partners->empty()) {
    const std::optional<qint64> key = codeOf(box(s.partnerBox));
    const PartnerRow* it = key ? lists_.partner(*key) : nullptr;
    if (it) {
      for (const auto& [label, column] : s.labels) setBox(label, partnerColumn(*it, column));
      if (s.bankBox) {
        setBox(s.bankLabel, "");
        setBox(s.bankBox, QString::number(it->banka));
      }
    } else {
      virmanCode() = s.code;
      requestPick(Caller::Virman, s.code, "frmDelPar1", this);
    }
  }
  if (!s.bankBox) return;
  if (box(s.bankBox).isEmpty()) setBox(s.bankBox, "0");
  if (lists_.banks.isEmpty()) return;
  const std::optional<qint64> bank = codeOf(box(s.bankBox));
  const auto b = bank ? lists_.banks.constFind(*bank) : lists_.banks.constEnd();
  if (b != lists_.banks.constEnd()) {
    setBox(s.bankLabel, *b);
  } else {
    virmanCode() = s.code;
    requestPick(Caller::Virman, s.code, "frmBanka1", this);
  }
}

void FrmVirman::tabChanged(int index) {
  const OrderForm f = kTabOrder[std::clamp(index, 0, 3)];
  virmanCode() = static_cast<std::uint8_t>(payerCode(f));
  focus::moveFocusLater(control(tabFirstBox(f)));
}

void FrmVirman::save() {
  const std::optional<QString> name =
      inputBox("Molam vnesete OPIS / IME na podgotveniot VIRMAN :", "opis na virmanot");
  const OrderForm f = saveKind(virmanCode());
  Boxes b = boxes();
  const ResultOf<bool> r = saveOrder(bazaFirma(), firma().DozvoliKorisnik, name.value_or(QString()), f, b, lists_);
  if (!reportResult(r)) return;
  if (r.value && f == OrderForm::PP30) setBox("lblPP30Primac2", b.value("lblPP30Primac2"));
}

void FrmVirman::remove() {
  const OrderForm f = saveKind(virmanCode());
  setBox("txtVidVirman", kindText(f));
  const QString name = box("txtOpisVirman");
  if (!askYesNo(QString("Dali sakate da go izbrisete virmanot: %1 / %2  ?").arg(kindText(f), name))) return;
  const ResultOf<bool> r = deleteOrder(bazaFirma(), firma().DozvoliKorisnik, name, f, lists_);
  if (!reportResult(r)) return;
  if (!r.value) msgBox(kMsgNotSaved, MsgIcon::Information);
  setBoxes(clearedBoxes(today()));
  virmanCode() = 0;
}

void FrmVirman::savedList() {
  setBox("txtVidVirman", kindText(saveKind(virmanCode())));
  showWindow(kVirmaniListWindow);
}

void FrmVirman::clear() {
  setBoxes(clearedBoxes(today()));
  virmanCode() = 0;
}

void FrmVirman::exit() {
  virmanCode() = 0;
  close();
}

void FrmVirman::print() {
  // The form printed is the tab shown, whatever the code last recorded.
  const OrderForm f = shownForm();
  const QString code = codeBox(f);
  if (!code.isEmpty()) {
    if (box(code).isEmpty()) setBox(code, "0");
    if (!lists_.sifri.isEmpty()) {
      const std::optional<qint64> key = codeOf(box(code));
      const auto it = key ? lists_.sifri.constFind(*key) : lists_.sifri.constEnd();
      if (it == lists_.sifri.constEnd()) {
        requestPick(Caller::Virman, static_cast<std::uint8_t>(payerCode(f)), "frmVirmanSifri1", this);
        virmanCode() = static_cast<std::uint8_t>(payerCode(f));
        return;
      }
      setBox(codeLabel(f), *it);
    }
  }
  Boxes b = boxes();
  if (f == OrderForm::PP50) {
    fillEmptyPP50Parts(b);
    setBoxes(b);
  }
  const ResultOf<report::Params> params = naslovParams(f, b);
  if (!reportResult(params)) {
    if (QWidget* w = control(params.focus())) focus::moveFocusLater(w);
    return;
  }
  report::Launch l = report::Launch::forSession(QString("J:\\Virmani\\crVirman%1.rpt").arg(kindText(f)));
  l.dataFiles[0] = report::parameterData();
  l.dataFiles[1] = report::companyData();
  if (f == OrderForm::PP30) l.dataFiles[2] = report::companyData();
  l.naslov = params.value;
  report::showReport(l, this);
}

}  // namespace dx::payments
