#include "transfer/ui/frmprevzpelmoradok.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/ui/box_width.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "common/core/workbook/workbook.h"
#include "transfer/core/pelmora_import.h"
#include "transfer/ui/workbook_picker.h"

namespace dx::transfer {

using workbook::Cells;

namespace {

constexpr int kPdWidthTw = 8600;
constexpr int kPdHeightTw = 7700;

// The boxes by group, with the captions the window opens with.
struct PdBox {
  KindBox box;
  const char* caption;
};
constexpr PdBox kPdCodeLists[] = {{KindBox::DelPar, "Delovni Partneri"},
                                  {KindBox::DelObj, "Delovni objekti"},
                                  {KindBox::DE, "Delovni Edinici "},
                                  {KindBox::VidDok, "Vidovi dokumenti"},
                                  {KindBox::Artikal, "Artikli"}};
constexpr PdBox kPdIncoming[] = {{KindBox::MaterVlezDoma, "1 - Fakturi od doma{en dobavuva~"},
                                 {KindBox::MaterVlezUvoz, "2 - Fakturi od uvoz"},
                                 {KindBox::RabNalozi, "6 / 46 - Rabotni nalozi - proizvodstvo"},
                                 {KindBox::Povratnici, "3 - Povratnici od kupuva~i"}};
constexpr PdBox kPdOutgoing[] = {{KindBox::Fakturi, "41 - Golemoproda`ba"},
                                 {KindBox::Izvoz, "43 - Izvoz"},
                                 {KindBox::Smetki, "47 - Maloproda`ba"},
                                 {KindBox::Trebuvanja, "53 - Trebuvawa sopstv.potrebi"},
                                 {KindBox::Prenosnici, "45 / 5 Prenosnici"}};

void pdOptionFace(QRadioButton* o, bool chosen) {
  QFont f = o->font();
  f.setPointSize(chosen ? 14 : 10);
  o->setFont(f);
  QPalette p = o->palette();
  p.setColor(QPalette::WindowText, chosen ? QColor(0, 0, 255) : QColor(Qt::black));
  o->setPalette(p);
}

}  // namespace

FrmPrevzPelmoraDok::FrmPrevzPelmoraDok(QWidget* parent) : QWidget(parent) {
  setObjectName(kStockImportWindow);
  setWindowTitle(kTitleStockImport);
  setAttribute(Qt::WA_DeleteOnClose);

  auto* main = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* frame = new QGroupBox(this);
  frame->setObjectName("Frame1");
  cyr::setCaption(frame, "firma");
  auto* frameRow = new QHBoxLayout(frame);
  optPelmora_ = cyr::option(frame, "optPelmora", "Pelmora");
  optZumRak_ = cyr::option(frame, "optZumRak", "Zum Rak");
  // Room for the chosen option's larger face from the start.
  for (QRadioButton* o : {optPelmora_, optZumRak_}) {
    pdOptionFace(o, true);
    o->setMinimumSize(o->sizeHint());
    pdOptionFace(o, false);
  }
  frameRow->addWidget(optPelmora_);
  frameRow->addWidget(optZumRak_);
  left->addWidget(frame);
  picker_ = std::make_unique<WorkbookPicker>(this, [this](const QString& f) { chooseWorkbook(f); });
  txtFirma_ = new QLineEdit(this);
  txtFirma_->setObjectName("txtFirma");
  txtFirma_->setReadOnly(true);
  holdsText(txtFirma_, 40);
  picker_->sheets()->setMinimumContentsLength(31);
  left->addWidget(picker_->folders(), 2);
  left->addWidget(picker_->files(), 4);
  left->addWidget(txtFirma_);
  left->addWidget(picker_->sheets());
  main->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  auto group = [&](const char* name, const char* caption, const auto& list) {
    right->addWidget(cyr::label(this, name, caption));
    for (const PdBox& b : list) {
      QCheckBox* c = cyr::checkBox(this, kindBoxName(b.box).toLatin1().constData(), b.caption);
      boxes_[static_cast<int>(b.box)] = c;
      right->addWidget(c);
    }
    right->addSpacing(fontMetrics().height() / 2);
  };
  group("Label1", "1. [ifrarnici", kPdCodeLists);
  group("Label2", "2. Vlezni dokumenti vo magacin ", kPdIncoming);
  group("Label3", "3. Izlezni dokumenti od magacin", kPdOutgoing);
  lblDoKade_ = new QLabel(this);
  lblDoKade_->setObjectName("lblDoKade");
  lblDoKade_->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
  right->addStretch(1);
  right->addWidget(lblDoKade_);
  auto* buttons = new QHBoxLayout;
  cmdPrevzemi_ = cyr::button(this, "cmdPrevzemi", "Prevzemi");
  cmdIzlez_ = cyr::button(this, "cmdIzlez", "Izlezi");
  buttons->addWidget(cmdPrevzemi_);
  buttons->addStretch(1);
  buttons->addWidget(cmdIzlez_);
  right->addLayout(buttons);
  main->addLayout(right, 1);

  connect(optPelmora_, &QRadioButton::clicked, this, [this] { chooseLayout(Layout::Pelmora); });
  connect(optZumRak_, &QRadioButton::clicked, this, [this] { chooseLayout(Layout::ZumRak); });
  connect(cmdPrevzemi_, &QPushButton::clicked, this, [this] { prevzemi(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeWindow(this); });
  escPresses(this, cmdIzlez_);

  showFolder(mapLegacyPath("J:\\Prenos"));
  placeCentered(this, kPdWidthTw, kPdHeightTw);
}

FrmPrevzPelmoraDok::~FrmPrevzPelmoraDok() = default;

void FrmPrevzPelmoraDok::showFolder(const QString& folder) { picker_->show(folder); }

void FrmPrevzPelmoraDok::chooseLayout(Layout layout) {
  layout_ = layout;
  const bool pelmora = layout == Layout::Pelmora;
  optPelmora_->setChecked(pelmora);
  optZumRak_->setChecked(!pelmora);
  cyr::setCaption(box(KindBox::MaterVlezDoma),
                  pelmora ? "1 - Fakturi od doma{en dobavuva~" : "1 - Fakturi od doma{en dobav. i od Uvoz");
  cyr::setCaption(box(KindBox::Fakturi), pelmora ? "41 - Golemoproda`ba" : "41 - Fakturi");
  if (pelmora) cyr::setCaption(box(KindBox::MaterVlezUvoz), "2 - Fakturi od uvoz");
  box(KindBox::MaterVlezUvoz)->setVisible(pelmora);
  box(KindBox::RabNalozi)->setVisible(pelmora);
  box(KindBox::Smetki)->setVisible(true);
  for (KindBox b : {KindBox::Povratnici, KindBox::Trebuvanja, KindBox::Prenosnici}) box(b)->setVisible(!pelmora);
  pdOptionFace(optPelmora_, pelmora);
  pdOptionFace(optZumRak_, !pelmora);
  QWidget::layout()->activate();
}

KindBoxes FrmPrevzPelmoraDok::ticked() const {
  KindBoxes b;
  for (int i = 0; i < kKindBoxCount; ++i) b.ticked[i] = boxes_[i]->isChecked();
  return b;
}

void FrmPrevzPelmoraDok::tick(const KindBoxes& b) {
  for (int i = 0; i < kKindBoxCount; ++i) boxes_[i]->setChecked(b.ticked[i]);
}

void FrmPrevzPelmoraDok::chooseWorkbook(const QString& fileName) {
  if (layout_ == Layout::None) msgBox(kMsgChooseLayout, MsgIcon::Information);
  txtFirma_->setText(picker_->path(fileName));
  tick(recogniseWorkbook(layout_, fileName));
  picker_->open(txtFirma_->text());
}

Result FrmPrevzPelmoraDok::runPelmora(StockImport& cx, KindBoxes& boxes) { return transfer::runPelmora(cx, boxes); }

void FrmPrevzPelmoraDok::prevzemi() {
  BusyCursor busy;
  if (txtFirma_->text().isEmpty()) {
    msgBox(kMsgChooseWorkbook, MsgIcon::Information);
    return;
  }
  // The workbook as it is now: a client's file corrected since the click
  // is read afresh.
  if (!picker_->open(txtFirma_->text(), true)) return;
  std::shared_ptr<const Cells> sheet = picker_->sheet();
  if (!sheet) {
    msgBox(QString::fromLatin1(workbook::kMsgNoSuchSheet) + picker_->sheets()->currentText(), MsgIcon::Information);
    return;
  }
  if (layout_ == Layout::None) {
    msgBox(kMsgChooseLayout, MsgIcon::Information);
    return;
  }
  StockImport cx{.db = bazaFirma(),
                 .rights = firma().DozvoliKorisnik,
                 .sheet = sheet.get(),
                 .year = firma().AktivnaGodina,
                 .shown = progressIn(lblDoKade_),
                 .ask = [](const QString& q) { return askYesNo(q, QString::fromLatin1(kTitleStockImport)); }};
  KindBoxes boxes = ticked();
  const Result r = layout_ == Layout::ZumRak ? runZumRak(cx, boxes) : runPelmora(cx, boxes);
  tick(boxes);
  for (const BoxRefusal& b : cx.boxes) msgBox(b.text, MsgIcon::Information, b.title);
  // A refusal or a stop is told once: in the closing, which tells what was
  // taken before it; a database's failure has its own box first.
  if (!r) {
    if (!r.isRefused()) reportResult(r);
    cx.notes.prepend(QString::fromLatin1(kMsgRunStopped) + (r.message().isEmpty() ? r.errorText() : r.message()));
  }
  QApplication::restoreOverrideCursor();
  msgBox(closingText(cx), MsgIcon::Information, cx.stop ? QString::fromLatin1(kTitleMissingCodes) : QString());
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

}  // namespace dx::transfer
