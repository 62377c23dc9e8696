#include "payroll/ui/frmplakontrola.h"
#include "common/ui/doc/shown_rows.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <tuple>

#include "common/core/cyrillic.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/core/codelist/entry.h"
#include "common/ui/box_width.h"
#include "common/ui/doc/change_notice.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/paged_rows_model.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "payroll/core/employee.h"
#include "payroll/ui/pay_review_kit.h"

namespace dx::payroll {

inline constexpr const char* kMsgNotANumber = "Vo poleto mora da bide vnesen broj !!!";

// The five columns of the grid.
class ControlRowsModel : public PagedRowsModel<ControlRows> {
 public:
  ControlRowsModel(ControlRows& rows, QObject* parent) : PagedRowsModel(rows, parent) {}
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 5; }
  QVariant headerData(int s, Qt::Orientation o, int role) const override {
    static const char* const titles[] = {"dosie", "ime", "prezime", "d.e.", "op{tina"};
    if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < 5) return cyr::toDisplay(titles[s]);
    return QAbstractTableModel::headerData(s, o, role);
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const int c = i.column();
    if (role == Qt::TextAlignmentRole) {
      const Qt::Alignment h = c == 0 ? Qt::AlignRight : c >= 3 ? Qt::AlignHCenter : Qt::AlignLeft;
      return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) return {};
    const ControlRow& r = rows_.rows()[i.row()];
    switch (c) {
      case 0: return QString::number(r.vraboten);
      case 1: return cyr::toDisplay(r.ime);
      case 2: return cyr::toDisplay(r.prezime);
      case 3: return QString::number(r.delEdinica);
      case 4: return r.opstina;
    }
    return {};
  }
};

namespace {

QLineEdit* newBox(QWidget* parent, const char* name, const QString& text = {}) {
  auto* b = new CyrLineEdit(parent);
  b->setObjectName(name);
  b->setText(text);
  return b;
}

// The boxes of the tabs and the dPlata column each shows.
struct TabBox {
  const char* name;
  const char* column;
};

// The code boxes and their lists.
struct CodeList {
  const char* box;
  const char* label;
  CodeBox codes;
  const char* next;
};
constexpr CodeList kCodeLists[] = {{"txtHrana", "lblHrana", CodeBox::Hrana, "txtPrevoz"},
                                   {"txtPrevoz", "lblPrevoz", CodeBox::Prevoz, "txtMleko"},
                                   {"txtMleko", "lblMleko", CodeBox::Mleko, "txtNacin"},
                                   {"txtNacin", "lblNacin", CodeBox::Nacin, "txtBanka"},
                                   {"txtNacin1", "lblNacin1", CodeBox::Nacin, "txtBanka1"}};

}  // namespace

QLineEdit* FrmPlaKontrola::box(const char* name) const { return findChild<QLineEdit*>(name); }
QLabel* FrmPlaKontrola::label(const char* name) const { return findChild<QLabel*>(name); }

FrmPlaKontrola::FrmPlaKontrola(QWidget* parent)
    : QWidget(parent),
      stored_("dPlata", {"plaGodina", "plaMesec", "plaPlataBroj", "plaVraboten"},
              [this](const QSqlDatabase& db) -> ResultOf<doc::WatchedRows::Rows> {
                doc::WatchedRows::Rows out;
                if (!shownEmployee_) {
                  read_.reset();
                  return ResultOf<doc::WatchedRows::Rows>::okWith(std::move(out));
                }
                ResultOf<std::optional<ControlDetail>> d = readControlRow(db, shown_, *shownEmployee_);
                if (!d) return Result(d);
                read_ = d.value;
                if (const std::optional<ControlDetail>& r = read_) {
                  auto money = [](Money m) { return QVariant::fromValue<qint64>(m.raw()); };
                  out.push_back({r->vraboten, r->ime, r->prezime, r->opstina, r->profCentar, r->tekStedna,
                                 r->delEdinica, r->banka, r->casNeto, r->casBoled, r->mleko, money(r->netoPlata),
                                 money(r->boleduvanje), money(r->zadrski), money(r->osloboduvanje), money(r->pers15),
                                 money(r->pers18), money(r->pers24), money(r->pridBruto1), money(r->pridDoplata),
                                 money(r->pridNadBruto), money(r->hrana), money(r->prevoz), money(r->vrednostBod),
                                 r->kakoHrana, r->kakoPrevoz, r->kakoMleko, r->nacinIsplata, r->bodoviRZ,
                                 r->bodoviMT, r->imeBanka, r->imeDelEdinica, r->imeProfCentar});
                }
                return ResultOf<doc::WatchedRows::Rows>::okWith(std::move(out));
              }) {
  setObjectName(kControlWindow);
  setWindowTitle(kControlCaption);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* main = new QVBoxLayout(this);

  // ---- the selection band
  auto* band = new QHBoxLayout;
  auto* sel = new QGridLayout;
  sel->addWidget(cyr::label(this, "lblMesec", "mesec:"), 0, 0);
  sel->addWidget(newBox(this, "txtMesec"), 0, 1);
  sel->addWidget(cyr::label(this, "lblGodina", "godina"), 0, 2);
  sel->addWidget(newBox(this, "txtGodina"), 0, 3);
  sel->addWidget(cyr::label(this, "lblBroj", "plata broj"), 0, 4);
  sel->addWidget(newBox(this, "txtBroj", "1"), 0, 5);
  sel->addWidget(cyr::label(this, "lblVrab", "vraboteni"), 1, 0);
  sel->addWidget(cyr::label(this, "lblOd1", "od"), 1, 2, Qt::AlignRight);
  auto* sifra1 = new QHBoxLayout;
  sifra1->addWidget(newBox(this, "txtSifra1", "1"));
  sifra1->addWidget(cyr::signButton(this, "cmdVrab1", "..."));
  sel->addLayout(sifra1, 1, 3);
  sel->addWidget(cyr::label(this, "lblDo1", "do:"), 1, 4, Qt::AlignRight);
  auto* sifra2 = new QHBoxLayout;
  sifra2->addWidget(newBox(this, "txtSifra2", "9999"));
  sifra2->addWidget(cyr::signButton(this, "cmdVrab2", "..."));
  sel->addLayout(sifra2, 1, 5);
  sel->addWidget(cyr::label(this, "lblDel", "del.edinici"), 2, 0);
  sel->addWidget(cyr::label(this, "lblOd2", "od"), 2, 2, Qt::AlignRight);
  auto* del1 = new QHBoxLayout;
  del1->addWidget(newBox(this, "txtDelEdinica1", "1"));
  del1->addWidget(cyr::signButton(this, "cmdDel1", "..."));
  sel->addLayout(del1, 2, 3);
  sel->addWidget(cyr::label(this, "lblDo2", "do"), 2, 4, Qt::AlignRight);
  auto* del2 = new QHBoxLayout;
  del2->addWidget(newBox(this, "txtDelEdinica2", "999"));
  del2->addWidget(cyr::signButton(this, "cmdDel2", "..."));
  sel->addLayout(del2, 2, 5);
  band->addLayout(sel);

  auto* frame = cyr::frame(this, "fraPodredeni", "podredeni po");
  auto* f = new QVBoxLayout(frame);
  optVraboten_ = cyr::option(frame, "optVraboten", "dosie");
  optPrezime_ = cyr::option(frame, "optPrezime", "prezime");
  optDelEdinica_ = cyr::option(frame, "optDelEdinica", "del.edin.");
  optVraboten_->setChecked(true);
  for (QRadioButton* o : {optVraboten_, optPrezime_, optDelEdinica_}) f->addWidget(o);
  band->addWidget(frame);

  auto* buttons = new QGridLayout;
  cmdPrikazi_ = cyr::button(this, "cmdPrikazi", "prika`i");
  cmdPrazni_ = cyr::button(this, "cmdPrazni", "isprazni");
  cmdBrisi_ = cyr::button(this, "cmdBrisi", "izbri{i");
  cmdIzlezi_ = cyr::button(this, "cmdIzlezi", "izlezi");
  buttons->addWidget(cmdPrikazi_, 0, 0);
  buttons->addWidget(cmdIzlezi_, 0, 1);
  buttons->addWidget(cmdPrazni_, 1, 0);
  buttons->addWidget(cmdBrisi_, 1, 1);
  buttons->setRowStretch(2, 1);
  band->addLayout(buttons);
  band->addStretch(1);
  main->addLayout(band);

  // ---- the grid and the tabs
  auto* lower = new QHBoxLayout;
  grid_ = new QTableView(this);
  grid_->setObjectName("Grid2");
  model_ = new ControlRowsModel(rows_, this);
  grid_->setModel(model_);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->hide();
  setColumnWidthsTw(grid_, {700, 1600, 2100, 500, 900});
  lower->addWidget(grid_, 1);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("SSTab1");
  lower->addWidget(tabs_);
  main->addLayout(lower, 1);

  // Tab "pred presmetka".
  auto* pred = new QWidget;
  pred->setObjectName("tabPred");
  auto* g1 = new QGridLayout(pred);
  int row = 0;
  auto line = [&](QGridLayout* g, QWidget* page, const char* lname, const char* caption7, const char* boxName,
                  const char* button = nullptr, const char* lbl = nullptr) {
    g->addWidget(cyr::label(page, lname, caption7), row, 0);
    auto* h = new QHBoxLayout;
    h->addWidget(newBox(page, boxName));
    if (button) h->addWidget(cyr::signButton(page, button, "..."));
    if (lbl) {
      // Room for a name of 30 letters from the start; a wider one wraps.
      QLabel* l = cyr::label(page, lbl, " ");
      const int room = l->fontMetrics().horizontalAdvance(cyr::toDisplay(QString(30, 'n')));
      l->setMinimumWidth(room);
      l->setMaximumWidth(room);
      l->setWordWrap(true);
      h->addWidget(l);
      h->addStretch(1);
    } else {
      h->addStretch(1);
    }
    g->addLayout(h, row, 1);
    ++row;
  };
  g1->addWidget(cyr::label(pred, "lblBodovi", "bodovi za:"), row++, 0);
  line(g1, pred, "lblBodRZ", "rabotni zada~i", "txtBodRZ");
  line(g1, pred, "lblBodMT", "minat trud", "txtBodMT");
  line(g1, pred, "lblVrednostBod", "vrednost na bodot:", "txtVrednostBod");
  g1->addWidget(cyr::label(pred, "lblNadomestoci", "nadomestoci za:"), row++, 0);
  line(g1, pred, "lblIshrana", "ishrana", "txtHrana", "cmdHrana", "lblHrana");
  line(g1, pred, "lblPrevozDo", "prevoz do rabota", "txtPrevoz", "cmdPrevoz", "lblPrevoz");
  line(g1, pred, "lblMlecen", "mle~en dodatok", "txtMleko", "cmdMleko", "lblMleko");
  g1->addWidget(cyr::label(pred, "lblIsplata", "isplata na plata:"), row++, 0);
  line(g1, pred, "lblNacinIspl", "na~in na isplata", "txtNacin", "cmdNacin", "lblNacin");
  line(g1, pred, "lblBankaT", "banka", "txtBanka", "cmdBanka", "lblBanka");
  line(g1, pred, "lblTekovna", "tekovna/{tedna broj", "txtTekovna");
  line(g1, pred, "lblDelEdinica", "delovna edinica", "txtDel", "cmdDelEd1", "lblDelEd");
  line(g1, pred, "lblProfCentar", "profiten centar", "txtProfCentar", "cmdProf", "lblProf");
  cmdPromeni1_ = cyr::button(pred, "cmdPromeni1", "promeni");
  g1->addWidget(cmdPromeni1_, row++, 1, Qt::AlignRight);
  g1->setRowStretch(row, 1);
  tabs_->addTab(pred, cyr::toDisplay("pred presmetka"));

  // Tab "po presmetka".
  auto* po = new QWidget;
  po->setObjectName("tabPo");
  auto* g2 = new QGridLayout(po);
  row = 0;
  g2->addWidget(cyr::label(po, "lblPresmetani", "presmetani nadomestoci za:"), row++, 0);
  line(g2, po, "lblHranarina", "ishrana", "txtHranarina");
  line(g2, po, "lblPrevoznina", "prevoz do rabota", "txtPrevoznina");
  line(g2, po, "lblNadvor", "patni tro{oci", "txtNadvor");
  line(g2, po, "lblPlataIspl", "neto plata za isplata", "txtPlataIspl");
  line(g2, po, "lblMlekarina", "~asovi socijalno boled:", "txtMlekarina");
  line(g2, po, "lblIme", "Ime:", "txtIme");
  line(g2, po, "lblPrezime", "Prezime:", "txtPrezime");
  g2->addWidget(cyr::label(po, "lblIsplata1", "isplata na plata:"), row++, 0);
  line(g2, po, "lblNacinIspl1", "na~in na isplata", "txtNacin1", "cmdNacin1", "lblNacin1");
  line(g2, po, "lblBankaT1", "banka", "txtBanka1", "cmdBanka1", "lblBanka1");
  line(g2, po, "lblTekovna1", "tekovna/{tedna broj", "txtTekovna1");
  cmdPromena2_ = cyr::button(po, "cmdPromena2", "promeni");
  g2->addWidget(cmdPromena2_, row++, 1, Qt::AlignRight);
  g2->setRowStretch(row, 1);
  tabs_->addTab(po, cyr::toDisplay("po presmetka"));
  box("txtHranarina")->setEnabled(false);
  box("txtPrevoznina")->setEnabled(false);

  // Tab "kontrola".
  auto* kon = new QWidget;
  kon->setObjectName("tabKontrola");
  auto* g3 = new QGridLayout(kon);
  g3->addWidget(cyr::label(kon, "lblCasoviH", "~asovi"), 0, 1);
  g3->addWidget(cyr::label(kon, "lblIznosH", "iznos"), 0, 2);
  const std::tuple<const char*, const char*, const char*, const char*> kRows[] = {
      {"lblZarabotka", "zarabotka", "txtCasNeto", "txtPlata"},
      {"lblBoleduvanje", "boleduvawe", "txtCasBoled", "txtBoleduvanje"},
      {"lblNetoPlata", "neto plata", nullptr, "txtNetoPlata"},
      {"lblZadrska", "zadr{ki i odbitoci", nullptr, "txtZadrska"},
      {"lblZaIsplata", "za isplata", nullptr, "txtIsplata"},
      {"lblOslobod", "dano~no osloboduvawe", nullptr, "txtOslobod"},
      {"lblOsnovica", "osnov.za pers.danok", nullptr, "txtOsnovica"},
      {"lblPers15", "personalen danok 15%", nullptr, "txtPers15"},
      {"lblPers18", "personalen danok 18%", nullptr, "txtPers18"},
      {"lblPers24", "personalen danok 24%", nullptr, "txtPers24"},
      {"lblBruto1", "osnov.za pridonesi", nullptr, "txtBruto1"},
      {"lblPridBruto", "pridonesi vo bruto", nullptr, "txtPridBruto"},
      {"lblBruto2", "bruto plata", nullptr, "txtBruto2"},
      {"lblDoplata", "doplata na pridonesi", nullptr, "txtDoplata"}};
  int r3 = 1;
  for (const auto& [lname, caption7, hours, amountBox] : kRows) {
    g3->addWidget(cyr::label(kon, lname, caption7), r3, 0);
    if (hours) {
      QLineEdit* h = newBox(kon, hours, "0");
      h->setReadOnly(true);
      h->setAlignment(Qt::AlignRight);
      holdsColumn(h, "dPlata", "plaCasNeto");
      g3->addWidget(h, r3, 1);
    }
    QLineEdit* a = newBox(kon, amountBox, "0");
    a->setReadOnly(true);
    a->setAlignment(Qt::AlignRight);
    holdsValues(a, schema::ColType::Money, value::Format::Default, 12);
    g3->addWidget(a, r3, 2);
    ++r3;
  }
  g3->setRowStretch(r3, 1);
  g3->setColumnStretch(3, 1);
  tabs_->addTab(kon, cyr::toDisplay("kontrola"));
  tabs_->setCurrentIndex(1);

  // The code list, over the code labels of the tab that asks.
  list_ = new QListWidget(this);
  list_->setObjectName("List1");
  list_->hide();

  // What each box holds.
  for (auto [b, column] : std::initializer_list<std::pair<const char*, const char*>>{
           {"txtMesec", "plaMesec"},          {"txtGodina", "plaGodina"},       {"txtBroj", "plaPlataBroj"},
           {"txtSifra1", "plaVraboten"},      {"txtSifra2", "plaVraboten"},     {"txtDelEdinica1", "plaDelEdinica"},
           {"txtDelEdinica2", "plaDelEdinica"}, {"txtBodRZ", "plaBodoviRZ"},     {"txtBodMT", "plaBodoviMT"},
           {"txtVrednostBod", "plaVrednostBod"}, {"txtHrana", "plaKakoHrana"},   {"txtPrevoz", "plaKakoPrevoz"},
           {"txtMleko", "plaKakoMleko"},      {"txtNacin", "plaNacinIsplata"},  {"txtBanka", "plaBanka"},
           {"txtTekovna", "plaTekStedna"},    {"txtDel", "plaDelEdinica"},      {"txtProfCentar", "plaProfCentar"},
           {"txtHranarina", "plaHrana"},      {"txtPrevoznina", "plaPrevoz"},   {"txtNadvor", "plaPridNadBruto"},
           {"txtPlataIspl", "plaNetoPlata"},  {"txtMlekarina", "plaMleko"},     {"txtIme", "plaIme"},
           {"txtPrezime", "plaPrezime"},      {"txtNacin1", "plaNacinIsplata"}, {"txtBanka1", "plaBanka"},
           {"txtTekovna1", "plaTekStedna"}})
    holdsColumn(box(b), "dPlata", column);
  // The number boxes as narrow as their values let them.
  for (const char* b : {"txtMesec", "txtGodina", "txtBroj", "txtSifra1", "txtSifra2", "txtDelEdinica1",
                        "txtDelEdinica2", "txtHrana", "txtPrevoz", "txtMleko", "txtNacin", "txtBanka", "txtDel",
                        "txtNacin1", "txtBanka1", "txtMlekarina", "txtCasNeto", "txtCasBoled"})
    box(b)->setMaximumWidth(std::max(box(b)->minimumWidth(), 60));

  // The Enter chain of the selection; the detail boxes move on to their
  // tab's "promeni".
  const char* chain[] = {"txtMesec", "txtGodina", "txtBroj", "txtSifra1", "txtSifra2", "txtDelEdinica1",
                         "txtDelEdinica2"};
  for (int i = 0; i < int(std::size(chain)); ++i) {
    QWidget* next = i + 1 < int(std::size(chain)) ? static_cast<QWidget*>(box(chain[i + 1])) : cmdPrikazi_;
    KeyRule rule = KeyRule::enterOnly(next);
    rule.selectOnFocus = i < 2;
    setKeyRule(box(chain[i]), rule);
  }
  const char* predChain[] = {"txtBodRZ", "txtBodMT", "txtVrednostBod", "txtHrana",      "txtPrevoz", "txtMleko",
                             "txtNacin", "txtBanka", "txtTekovna",     "txtDel", "txtProfCentar"};
  for (int i = 0; i < int(std::size(predChain)); ++i)
    setKeyRule(box(predChain[i]), KeyRule::enterOnly(i + 1 < int(std::size(predChain))
                                                         ? static_cast<QWidget*>(box(predChain[i + 1]))
                                                         : cmdPromeni1_));
  const char* poChain[] = {"txtNadvor", "txtPlataIspl", "txtMlekarina", "txtIme",
                           "txtPrezime", "txtNacin1",   "txtBanka1",    "txtTekovna1"};
  for (int i = 0; i < int(std::size(poChain)); ++i)
    setKeyRule(box(poChain[i]), KeyRule::enterOnly(i + 1 < int(std::size(poChain))
                                                       ? static_cast<QWidget*>(box(poChain[i + 1]))
                                                       : cmdPromena2_));

  // The checks of the selection.
  auto keyCheck = [this](const char* name, int lo, int hi, const char* message) {
    focus::onLeave(box(name), [this, name, lo, hi, message] {
      QLineEdit* b = box(name);
      if (b->text().trimmed().isEmpty()) b->setText("0");
      const qint64 v = value::leadingWhole(b->text());
      if (v < lo || v > hi) {
        msgBox(message, MsgIcon::Information);
        focus::keepFocus(b);
      }
    });
  };
  keyCheck("txtMesec", 1, 12, kMsgMonth);
  keyCheck("txtGodina", kControlFirstYear, kControlLastYear, kMsgYear);
  keyCheck("txtBroj", 1, 4, kMsgPayNumber);
  looksUpRangeOnArrival({box("txtSifra1"), box("txtSifra2"), box("txtDelEdinica1"), box("txtDelEdinica2")}, cmdPrikazi_,
                        17, 18, this);

  // The pickers.
  const std::tuple<const char*, const char*, std::uint8_t> pickers[] = {
      {"cmdVrab1", "frmKadrova1", 17},   {"cmdVrab2", "frmKadrova1", 18},  {"cmdDel1", "frmDelEdinici1", 17},
      {"cmdDel2", "frmDelEdinici1", 18}, {"cmdDelEd1", "frmDelEdinici1", 14}, {"cmdProf", "frmProfCentar1", 17},
      {"cmdBanka", "frmBanka1", 17},     {"cmdBanka1", "frmBanka1", 18}};
  for (const auto& [name, window, code] : pickers)
    asksList(findChild<QPushButton*>(name), Caller::Opsto, code, window, this);
  const char* codeButtons[] = {"cmdHrana", "cmdPrevoz", "cmdMleko", "cmdNacin", "cmdNacin1"};
  for (int m = 1; m <= 5; ++m)
    connect(findChild<QPushButton*>(codeButtons[m - 1]), &QPushButton::clicked, this, [this, m] { openCodeList(m); });
  installPickKeys(list_, [this] { pickCode(); });
  focus::onEnter(findChild<QPushButton*>("cmdBanka"), [this] {
    list_->hide();
    listMode_ = 0;
  });

  connect(optVraboten_, &QRadioButton::clicked, this, [this] {
    order_ = ControlOrder::Vraboten;
    prikazi();
  });
  connect(optPrezime_, &QRadioButton::clicked, this, [this] {
    order_ = ControlOrder::Prezime;
    prikazi();
  });
  connect(optDelEdinica_, &QRadioButton::clicked, this, [this] {
    order_ = ControlOrder::DelEdinica;
    prikazi();
  });
  connect(cmdPrikazi_, &QPushButton::clicked, this, [this] { prikazi(); });
  connect(cmdPrazni_, &QPushButton::clicked, this, [this] { isprazni(); });
  connect(cmdBrisi_, &QPushButton::clicked, this, [this] { izbrisi(); });
  connect(cmdPromeni1_, &QPushButton::clicked, this, [this] { promeni1(); });
  connect(cmdPromena2_, &QPushButton::clicked, this, [this] { promena2(); });
  connect(cmdIzlezi_, &QPushButton::clicked, this, [this] { closeWindow(this); });
  connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& i) { showEmployeeAt(i.row()); });
  escPresses(this, cmdIzlezi_);

  // The employee's row on the tabs is read again when another station
  // changed it, unless the tabs hold something typed; said under them.
  stored_.setUnsaved([this] { return tabTexts() != shownTabs_; });
  notice_ = new doc::ChangeNotice(this, stored_, [this] { showRead(); });
  notice_->setText(QString::fromLatin1(codelist::kMsgRowChangedElsewhere));

  placeCentered(this, kWidthTw, kHeightTw);
  const QDate work = firma().RabotenDatum;
  box("txtGodina")->setText(QString::number(work.year()));
  box("txtMesec")->setText(QString::number(work.month()));
  clearForm();
  // The window opens on every row of pay 1 of the work date's month.
  ControlFilter opening;
  opening.key = {work.year(), work.month(), 1};
  readRows(opening);
  box("txtMesec")->setFocus();
}

FrmPlaKontrola::~FrmPlaKontrola() {
  // The watch of the row goes before the row it watches.
  delete notice_;
}

namespace {
// The boxes of the three tabs, as fillTabs and clearForm fill them.
const char* const kTabBoxes[] = {
    "txtBodRZ",     "txtBodMT",     "txtVrednostBod", "txtHrana",       "txtPrevoz",    "txtMleko",
    "txtNacin",     "txtBanka",     "txtTekovna",     "txtDel",         "txtProfCentar", "txtHranarina",
    "txtPrevoznina", "txtNadvor",   "txtPlataIspl",   "txtMlekarina",   "txtIme",       "txtPrezime",
    "txtNacin1",    "txtBanka1",    "txtTekovna1"};
}  // namespace

QStringList FrmPlaKontrola::tabTexts() const {
  QStringList out;
  for (const char* b : kTabBoxes) out << box(b)->text();
  return out;
}

void FrmPlaKontrola::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (fitted_) return;
  fitted_ = true;
  // The boxes of the tabs take their widths after the grid took its own:
  // the grid fits again beside them, and the window keeps within the
  // smallest screen, the grid scrolling beyond.
  QTimer::singleShot(0, this, [this] {
    fitGridColumns(grid_);
    layout()->activate();
    const QRect free = freeScreenArea(this);
    const int limit = std::min(free.width(), smallestScreen(this).width());
    const int frame = frameGeometry().width() - width();
    if (frameGeometry().width() > limit) resize(std::max(minimumSizeHint().width(), limit - frame), height());
    keepOnScreen(this);
  });
}

PayKey FrmPlaKontrola::keyOfBoxes() const {
  return {int(value::leadingWhole(box("txtGodina")->text())), int(value::leadingWhole(box("txtMesec")->text())),
          int(value::leadingWhole(box("txtBroj")->text()))};
}

void FrmPlaKontrola::readRows(const ControlFilter& f) {
  ControlRows read;
  if (!notice_->read([&] { return read.open(bazaFirma(), f); })) return;
  shown_ = f;
  rows_ = read;
  model_->reload();
}

void FrmPlaKontrola::prikazi() {
  ControlFilter f;
  f.key = keyOfBoxes();
  f.ranged = true;
  f.sifra1 = value::leadingWhole(box("txtSifra1")->text());
  f.sifra2 = value::leadingWhole(box("txtSifra2")->text());
  f.del1 = value::leadingWhole(box("txtDelEdinica1")->text());
  f.del2 = value::leadingWhole(box("txtDelEdinica2")->text());
  f.order = order_;
  readRows(f);
}

void FrmPlaKontrola::showEmployeeAt(int row) {
  if (rows_.rows().empty() || row < 0 || row >= int(rows_.rows().size())) return;
  const std::optional<qint64> was = shownEmployee_;
  if (!readShownBy(*notice_, stored_, shownEmployee_, std::optional<qint64>(rows_.rows()[row].vraboten))) return;
  if (!read_) {
    // The row picked is gone: the employee shown stays shown, and watched.
    shownEmployee_ = was;
    notice_->read([this] { return stored_.read(bazaFirma()); });
    msgBox(kMsgPayRowError, MsgIcon::Information);
    return;
  }
  showRead();
}

void FrmPlaKontrola::showRead() {
  if (!read_) {
    // No longer in the selection (deleted or emptied meanwhile).
    clearForm();
    return;
  }
  fillTabs(*read_);
  detail_ = read_;
}

void FrmPlaKontrola::fillTabs(const ControlDetail& d) {
  auto set = [this](const char* name, const QString& text) { box(name)->setText(text); };
  auto code = [this](const char* lbl, CodeBox b, qint64 value) {
    if (std::optional<QString> t = codeText(b, value)) cyr::setCaption(label(lbl), *t);
  };
  set("txtBodRZ", plainNumber(d.bodoviRZ));
  set("txtBodMT", plainNumber(d.bodoviMT));
  set("txtVrednostBod", plainAmount(d.vrednostBod));
  set("txtHrana", QString::number(d.kakoHrana));
  set("txtPrevoz", QString::number(d.kakoPrevoz));
  set("txtMleko", QString::number(d.kakoMleko));
  set("txtNacin", QString::number(d.nacinIsplata));
  set("txtBanka", QString::number(d.banka));
  set("txtTekovna", d.tekStedna);
  set("txtDel", QString::number(d.delEdinica));
  set("txtProfCentar", d.profCentar);
  code("lblHrana", CodeBox::Hrana, d.kakoHrana);
  code("lblPrevoz", CodeBox::Prevoz, d.kakoPrevoz);
  code("lblMleko", CodeBox::Mleko, d.kakoMleko);
  code("lblNacin", CodeBox::Nacin, d.nacinIsplata);
  code("lblNacin1", CodeBox::Nacin, d.nacinIsplata);
  cyr::setCaption(label("lblBanka"), d.imeBanka);
  cyr::setCaption(label("lblBanka1"), d.imeBanka);
  cyr::setCaption(label("lblDelEd"), d.imeDelEdinica);
  cyr::setCaption(label("lblProf"), d.imeProfCentar);

  set("txtHranarina", plainAmount(d.hrana));
  set("txtPrevoznina", plainAmount(d.prevoz));
  set("txtNadvor", plainAmount(d.pridNadBruto));
  set("txtPlataIspl", plainAmount(d.netoPlata));
  set("txtMlekarina", QString::number(d.mleko));
  set("txtIme", d.ime);
  set("txtPrezime", d.prezime);
  set("txtNacin1", QString::number(d.nacinIsplata));
  set("txtBanka1", QString::number(d.banka));
  set("txtTekovna1", d.tekStedna);

  const ControlSums s = controlSums(d);
  set("txtCasNeto", QString::number(d.casNeto));
  set("txtPlata", plainAmount(d.netoPlata));
  set("txtCasBoled", QString::number(d.casBoled));
  set("txtBoleduvanje", plainAmount(d.boleduvanje));
  set("txtNetoPlata", plainAmount(s.netoPlata));
  set("txtZadrska", plainAmount(d.zadrski));
  set("txtIsplata", plainAmount(s.isplata));
  set("txtOslobod", plainAmount(d.osloboduvanje));
  set("txtOsnovica", plainAmount(s.osnovica));
  set("txtPers15", plainAmount(d.pers15));
  set("txtPers18", plainAmount(d.pers18));
  set("txtPers24", plainAmount(d.pers24));
  set("txtBruto1", plainAmount(s.bruto1));
  set("txtPridBruto", plainAmount(d.pridBruto1));
  set("txtBruto2", plainAmount(s.bruto2));
  set("txtDoplata", plainAmount(d.pridDoplata));
  shownTabs_ = tabTexts();
}

void FrmPlaKontrola::clearForm() {
  shownEmployee_.reset();
  detail_.reset();
  box("txtDel")->setText("0");
  cyr::setCaption(label("lblDelEd"), " ");
  cyr::setCaption(label("lblProf"), " ");
  box("txtProfCentar")->setText(" ");
  for (const char* b : {"txtBodRZ", "txtBodMT", "txtVrednostBod", "txtHrana", "txtPrevoz", "txtMleko", "txtNacin",
                        "txtBanka", "txtNacin1", "txtBanka1"})
    box(b)->setText("0");
  for (const char* l : {"lblHrana", "lblPrevoz", "lblMleko", "lblNacin", "lblBanka", "lblNacin1", "lblBanka1"})
    cyr::setCaption(label(l), QString());
  for (const char* b : {"txtTekovna", "txtTekovna1", "txtIme", "txtPrezime"}) box(b)->clear();
  for (const char* b : {"txtHranarina", "txtPrevoznina", "txtMlekarina", "txtNadvor", "txtPlataIspl", "txtCasNeto",
                        "txtPlata", "txtCasBoled", "txtBoleduvanje", "txtNetoPlata", "txtZadrska", "txtIsplata",
                        "txtOslobod", "txtOsnovica", "txtPers15", "txtPers18", "txtPers24", "txtBruto1",
                        "txtPridBruto", "txtBruto2", "txtDoplata"})
    box(b)->setText("0");
  // No employee's row shown: nothing of it is read again.
  stored_.clear();
  shownTabs_ = tabTexts();
}

void FrmPlaKontrola::openCodeList(int mode) {
  const CodeList& c = kCodeLists[mode - 1];
  listMode_ = mode;
  list_->clear();
  for (const QString& item : codeItems(c.codes)) list_->addItem(cyr::toDisplay(item));
  list_->setCurrentRow(0);
  // Beside the code's label, on the tab that asks.
  QWidget* at = label(c.label);
  const QPoint p = at->mapTo(this, QPoint(0, 0));
  list_->setGeometry(p.x(), p.y(), std::max(220, at->width()), list_->sizeHintForRow(0) * 5);
  list_->show();
  list_->raise();
  list_->setFocus();
}

void FrmPlaKontrola::pickCode() {
  if (listMode_ < 1 || listMode_ > 5 || !list_->currentItem()) return;
  const CodeList& c = kCodeLists[listMode_ - 1];
  const int code = codeOfItem(c.codes, list_->currentRow());
  box(c.box)->setText(QString::number(code));
  if (std::optional<QString> t = codeText(c.codes, code)) cyr::setCaption(label(c.label), *t);
  list_->hide();
  listMode_ = 0;
  focus::moveFocus(box(c.next));
}

std::optional<double> FrmPlaKontrola::number(const char* name) const {
  const QString t = box(name)->text().trimmed();
  if (t.isEmpty()) return 0.0;
  if (std::optional<double> v = value::readNumber(t)) return v;
  msgBox(kMsgNotANumber, MsgIcon::Information);
  focus::moveFocusLater(box(name));
  return std::nullopt;
}

std::optional<Money> FrmPlaKontrola::amount(const char* name) const {
  const QString t = box(name)->text().trimmed();
  if (t.isEmpty()) return Money();
  if (std::optional<Money> v = Money::parse(t)) return v;
  msgBox(kMsgNotANumber, MsgIcon::Information);
  focus::moveFocusLater(box(name));
  return std::nullopt;
}

void FrmPlaKontrola::promeni1() {
  if (rows_.rows().empty() || !shownEmployee_) return;
  BeforeCorrection c;
  std::optional<double> rz = number("txtBodRZ"), mt = rz ? number("txtBodMT") : std::nullopt;
  if (!mt) return;
  std::optional<Money> bod = amount("txtVrednostBod");
  if (!bod) return;
  int* whole[] = {&c.kakoHrana, &c.kakoPrevoz, &c.kakoMleko, &c.nacinIsplata};
  const char* wholeBoxes[] = {"txtHrana", "txtPrevoz", "txtMleko", "txtNacin"};
  for (int i = 0; i < 4; ++i) {
    std::optional<double> v = number(wholeBoxes[i]);
    if (!v) return;
    *whole[i] = int(*v);
  }
  std::optional<double> banka = number("txtBanka"), del = banka ? number("txtDel") : std::nullopt;
  if (!del) return;
  c.bodoviRZ = *rz;
  c.bodoviMT = *mt;
  c.vrednostBod = *bod;
  c.banka = qint64(*banka);
  c.delEdinica = qint64(*del);
  c.tekStedna = box("txtTekovna")->text();
  c.profCentar = box("txtProfCentar")->text().trimmed();
  ResultOf<bool> w;
  if (!notice_->write([&]() -> Result {
        w = correctBefore(bazaFirma(), firma().DozvoliKorisnik, shown_, *shownEmployee_, c);
        return w;
      })) {
    if (w.isRefused()) focus::moveFocusLater(box(w.focus().isEmpty() ? "txtBodRZ" : w.focus().toUtf8().constData()));
    return;
  }
  // The row as written is the one kept as stored from now on.
  if (notice_->read([this] { return stored_.read(bazaFirma()); })) showRead();
}

void FrmPlaKontrola::promena2() {
  if (rows_.rows().empty() || !shownEmployee_ || !detail_) return;
  AfterCorrection c;
  std::optional<Money> hrana = amount("txtHranarina"), prevoz = hrana ? amount("txtPrevoznina") : std::nullopt,
                       nadvor = prevoz ? amount("txtNadvor") : std::nullopt,
                       neto = nadvor ? amount("txtPlataIspl") : std::nullopt;
  if (!neto) return;
  std::optional<double> mleko = number("txtMlekarina"), nacin = mleko ? number("txtNacin1") : std::nullopt,
                        banka = nacin ? number("txtBanka1") : std::nullopt;
  if (!banka) return;
  c.hrana = *hrana;
  c.prevoz = *prevoz;
  c.pridNadBruto = *nadvor;
  c.netoPlata = *neto;
  c.mleko = int(*mleko);
  c.nacinIsplata = int(*nacin);
  c.banka = qint64(*banka);
  c.ime = box("txtIme")->text();
  c.prezime = box("txtPrezime")->text();
  c.tekStedna = box("txtTekovna1")->text();
  // A changed net is confirmed first, for a row the correction takes.
  if (detail_->earned() > Money() && c.netoPlata != detail_->netoPlata &&
      !askYesNo(netCorrectionQuestion(*detail_, c.netoPlata)))
    return;
  ResultOf<bool> w;
  if (!notice_->write([&]() -> Result {
        w = correctAfter(bazaFirma(), firma().DozvoliKorisnik, shown_, *shownEmployee_, detail_->netoPlata, c);
        return w;
      }) ||
      !w.value)
    return;
  // The net the next correction starts from, and the row kept as stored.
  if (notice_->read([this] { return stored_.read(bazaFirma()); }) && read_) {
    detail_ = read_;
    shownTabs_ = tabTexts();
  }
}

bool FrmPlaKontrola::removalAsked(Removal what, const PayKey& key) {
  if (firma().DozvoliKorisnik.level(kRightsField) < kPayLevelDelete) {
    msgBox(kMsgNoRightPayDelete, MsgIcon::Information);
    return false;
  }
  if (std::optional<Result> r = payKeyRefusal(key)) {
    reportResult(*r);
    focus::moveFocusLater(box(r->focus().toUtf8().constData()));
    return false;
  }
  // Emptying takes the rows shown: they must be of the pay the boxes name.
  if (what == Removal::EmptyShown && !(shown_.key == key)) {
    msgBox(kMsgShownOtherPay, MsgIcon::Information);
    return false;
  }
  if (std::optional<Result> r = payClosedRefusal(bazaFirma(), key)) {
    reportResult(*r);
    return false;
  }
  ResultOf<QVector<int>> others = otherPaysOfMonth(bazaFirma(), key);
  if (!reportResult(others)) return false;
  const QString mesec = box("txtMesec")->text(), godina = box("txtGodina")->text(), broj = box("txtBroj")->text();
  return askYesNo(what == Removal::EmptyShown ? emptyQuestion(mesec, godina, broj, others.value)
                                              : deleteQuestion(mesec, godina, broj, others.value));
}

void FrmPlaKontrola::isprazni() {
  const PayKey key = keyOfBoxes();
  if (!removalAsked(Removal::EmptyShown, key)) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ResultOf<Removed> e;
  const bool emptied = notice_->write([&]() -> Result {
    e = emptyPay(bazaFirma(), firma().DozvoliKorisnik, key, shown_);
    return e;
  });
  QApplication::restoreOverrideCursor();
  if (!emptied) return;
  // The employee's row as emptied is the one kept as stored from now on.
  if (shownEmployee_ && notice_->read([this] { return stored_.read(bazaFirma()); })) showRead();
  if (e.value.any()) msgBox(kMsgEmptied, MsgIcon::Information, kTitleEmptied);
  else msgBox(kMsgNothingToEmpty, MsgIcon::Information);
}

void FrmPlaKontrola::izbrisi() {
  const PayKey key = keyOfBoxes();
  if (!removalAsked(Removal::DeletePay, key)) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ResultOf<Removed> x;
  const bool deleted = notice_->write([&]() -> Result {
    x = deletePay(bazaFirma(), firma().DozvoliKorisnik, key);
    return x;
  });
  QApplication::restoreOverrideCursor();
  if (!deleted) return;
  if (!x.value.any()) {
    msgBox(kMsgNothingToDelete, MsgIcon::Information);
    return;
  }
  msgBox(kMsgDeleted, MsgIcon::Information);
  clearForm();
  rows_.clear();
  model_->reload();
  focus::moveFocusLater(box("txtMesec"));
}

}  // namespace dx::payroll
