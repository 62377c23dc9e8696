#include "transfer/ui/frmvcitajexcel.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/core/workbook/workbook.h"
#include "common/ui/box_width.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/windows.h"
#include "transfer/core/import_documents.h"
#include "transfer/core/shop_bills.h"
#include "transfer/ui/workbook_picker.h"

namespace dx::transfer {

using workbook::Cells;

namespace {

inline constexpr const char* kVxNoWorkbook = "Molam odberete EXCEL dokument od koj ke se vcituvaat podatocite !!!";

QLineEdit* vxBox(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QLineEdit(text, parent);
  b->setObjectName(name);
  return b;
}

// A path shown in a label that wraps it at its separators.
QString vxWrappable(const QString& path) {
  QString s = path;
  s.replace('/', QStringLiteral("/\u200B"));
  return s;
}

}  // namespace

FrmVcitajExcel::FrmVcitajExcel(SheetWindow which, QWidget* parent) : QWidget(parent), which_(which) {
  const bool bills = which == SheetWindow::Bills;
  setObjectName(bills ? kBillsWindow : kImportDocWindow);
  setWindowTitle(bills ? kBillsCaption : kImportDocCaption);
  setAttribute(Qt::WA_DeleteOnClose);

  auto* main = new QVBoxLayout(this);
  main->addWidget(cyr::label(this, "Label1", "Odberete EKSEL od koj }e se v~itaat podatocite:"));
  auto* lists = new QHBoxLayout;
  picker_ = std::make_unique<WorkbookPicker>(this, [this](const QString& f) { chooseWorkbook(f); });
  lists->addWidget(picker_->folders(), 2);
  lists->addWidget(picker_->files(), 3);
  main->addLayout(lists, 1);
  txtIzbor_ = new QLabel(this);
  txtIzbor_->setObjectName("txtIzbor");
  txtIzbor_->setWordWrap(true);
  QFont bold = txtIzbor_->font();
  bold.setBold(true);
  txtIzbor_->setFont(bold);
  main->addWidget(txtIzbor_);
  main->addWidget(cyr::label(this, "Label2", "odberete od koj Sheet }e gi v~itate podatocite:"));
  main->addWidget(picker_->sheets());
  main->addWidget(cyr::label(this, "Label3", bills ? "Zapi{i gi smetkite vo :" : "Zapi{i go uvozot vo :"));

  auto* grid = new QGridLayout;
  txtSifMag_ = vxBox(this, "txtSifMag", "10");
  holdsColumn(txtSifMag_, "dMater", "matMagacin");
  txtVidDok_ = vxBox(this, "txtVidDok", bills ? "51" : "2");
  holdsColumn(txtVidDok_, "dMater", "matVidDok");
  txtDatum_ = vxBox(this, "txtDatum", value::date(firma().RabotenDatum));
  holdsValues(txtDatum_, schema::ColType::Date);
  txtBrojDokum_ = vxBox(this, "txtBrojDokum", proposedSheetNumber("10", QDate::currentDate()));
  holdsColumn(txtBrojDokum_, "dMater", "matBrojDok");
  cmdMag_ = cyr::signButton(this, "cmdMag", "...");
  cmdVidDok_ = cyr::signButton(this, "cmdVidDok", "...");
  grid->addWidget(cyr::label(this, "Label4", "prodavnica:"), 0, 0);
  grid->addWidget(txtSifMag_, 0, 1);
  grid->addWidget(cmdMag_, 0, 2);
  grid->addWidget(cyr::label(this, "Label5", "vid dokument:"), 1, 0);
  grid->addWidget(txtVidDok_, 1, 1);
  grid->addWidget(cmdVidDok_, 1, 2);
  grid->addWidget(cyr::label(this, "Label6", "datum:"), 2, 0);
  grid->addWidget(txtDatum_, 2, 1);
  grid->addWidget(cyr::label(this, "Label7", "dokum. broj:"), 3, 0);
  grid->addWidget(txtBrojDokum_, 3, 1);
  if (!bills) {
    txtDeviza_ = vxBox(this, "txtDeviza", "EUR");
    holdsColumn(txtDeviza_, "dMater", "matDeviza");
    txtKurs_ = vxBox(this, "txtKurs", "61.166");
    holdsText(txtKurs_, 10);
    cmdDeviza_ = cyr::signButton(this, "cmdDeviza", "...");
    grid->addWidget(cyr::label(this, "Label8", "Deviza:"), 0, 3);
    grid->addWidget(txtDeviza_, 0, 4);
    grid->addWidget(cmdDeviza_, 0, 5);
    grid->addWidget(cyr::label(this, "Label9", "Kurs od UCD:"), 1, 3);
    grid->addWidget(txtKurs_, 1, 4);
  }
  grid->setColumnStretch(6, 1);
  main->addLayout(grid);
  main->addWidget(cyr::label(this, "Label10", bills ? "BEZ PRAZEN RED" : "SO PO^ETEN RED SO OPIS: BARKOD"));

  auto* bottom = new QHBoxLayout;
  cmdZapisi_ = cyr::button(this, "cmdZapisi", bills ? "zapi{i smetki" : "zapi{i UVOZ");
  auto* legend = new QLabel(bills ? "B/2 = barkod    C3 = kat.broj D/4 = naziv    H/8 = kolicina    L/12 = prod.izn."
                                  : "A/1 = barkod    B/2 = naziv    C/3 = kolicina    I/9 = nabav.mkd J/10 = prodazna",
                            this);
  legend->setObjectName("Label11");
  legend->setWordWrap(true);
  cmdIzlez_ = cyr::button(this, "cmdIzlez", "izlezi");
  bottom->addWidget(cmdZapisi_);
  bottom->addWidget(legend, 1);
  bottom->addWidget(cmdIzlez_);
  main->addLayout(bottom);

  // Enter moves box to box, then to the save button.
  std::vector<QLineEdit*> chain{txtSifMag_, txtVidDok_, txtDatum_, txtBrojDokum_};
  if (!bills) chain.insert(chain.end(), {txtDeviza_, txtKurs_});
  for (size_t i = 0; i < chain.size(); ++i)
    setKeyRule(chain[i], KeyRule::enterOnly(i + 1 < chain.size() ? static_cast<QWidget*>(chain[i + 1]) : cmdZapisi_));
  focus::onEnter(txtBrojDokum_, [this] { proposeNumber(); });

  const std::uint8_t caller = bills ? 3 : 4;
  connect(cmdMag_, &QPushButton::clicked, this, [this, caller] { requestPick(Caller::Nivelacija, caller, "frmDelobj1", this); });
  connect(cmdVidDok_, &QPushButton::clicked, this,
          [this, caller] { requestPick(Caller::Nivelacija, caller, "frmViddok1", this); });
  if (cmdDeviza_)
    connect(cmdDeviza_, &QPushButton::clicked, this, [this] { requestPick(Caller::Nalog, 101, "frmDeviza1", this); });
  connect(cmdZapisi_, &QPushButton::clicked, this, [this] { zapisi(); });
  connect(cmdIzlez_, &QPushButton::clicked, this, [this] { closeWindow(this); });
  escPresses(this, cmdIzlez_);

  showFolder(mapLegacyPath("C:\\Prenos\\Bramik"));
  placeCentered(this, 5220, bills ? 7300 : 7110);
}

FrmVcitajExcel::~FrmVcitajExcel() = default;

QLineEdit* FrmVcitajExcel::box(const char* name) const { return findChild<QLineEdit*>(name); }

void FrmVcitajExcel::showFolder(const QString& folder) { picker_->show(folder); }

void FrmVcitajExcel::proposeNumber() {
  if (const std::optional<QString> n = proposedSheetNumber(txtSifMag_->text(), txtDatum_->text()))
    txtBrojDokum_->setText(*n);
}

void FrmVcitajExcel::chooseWorkbook(const QString& fileName) { otvoriEksel(picker_->path(fileName)); }

void FrmVcitajExcel::otvoriEksel(const QString& path) {
  // Whatever was open before is let go: a workbook that fails to open
  // leaves none chosen, never the earlier one under the new name.
  izbor_.clear();
  txtIzbor_->clear();
  if (!picker_->open(path)) return;
  izbor_ = path;
  txtIzbor_->setText(vxWrappable(path));
}

void FrmVcitajExcel::zapisi() {
  if (!picker_->book()) {
    msgBox(kVxNoWorkbook, MsgIcon::Information);
    return;
  }
  std::shared_ptr<const Cells> sheet = picker_->sheet();
  if (!sheet) {
    msgBox(QString::fromLatin1(workbook::kMsgNoSuchSheet) + picker_->sheets()->currentText(), MsgIcon::Information);
    return;
  }
  BusyCursor busy;
  const SheetHead head{.store = txtSifMag_->text(),
                       .kind = txtVidDok_->text(),
                       .date = txtDatum_->text(),
                       .number = txtBrojDokum_->text(),
                       .path = izbor_};
  const ResultOf<SheetDocument> doc =
      which_ == SheetWindow::Bills
          ? shopBillDocument(*sheet, head)
          : importDocument(*sheet, ImportHead{.sheet = head, .deviza = txtDeviza_->text(), .kurs = txtKurs_->text()});
  if (!doc) {
    reportResult(doc);
    if (QWidget* w = findChild<QWidget*>(doc.focus())) focus::moveFocusLater(w);
    return;
  }
  const ResultOf<SheetReport> r = writeSheetDocument(bazaFirma(), firma().DozvoliKorisnik, doc.value);
  if (r.refusedBecause(SheetRefusal::Duplicate)) {
    reportResult(r);
    closeWindow(this);
    return;
  }
  if (!reportResult(r)) return;
  msgBox(sheetDoneText(doc.value, r.value), MsgIcon::Information);
}

}  // namespace dx::transfer
