#include "warehouse/ui/whole_document_windows.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/windows.h"
#include "materials/ui/doc_edit_windows.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/stored_head.h"
#include "warehouse/core/document_lines.h"
#include "warehouse/core/issue_document.h"
#include "warehouse/ui/frmfaktpregled.h"
#include "warehouse/ui/warehouse_kit.h"

namespace dx::warehouse {

namespace {

namespace kit = materials::kit;

// A labelled box on row `r`, with its list button when `list` is given.
QLineEdit* row(QWidget* w, QGridLayout* g, int r, const char* caption, const char* name, const char* listButton = nullptr) {
  g->addWidget(kit::label(w, (QString("lbl_") + name).toLatin1().constData(), caption), r, 0);
  QLineEdit* e = kit::box(w, name);
  g->addWidget(e, r, 1);
  if (listButton) g->addWidget(kit::button(w, listButton, "..."), r, 2);
  return e;
}

QString shownDate(const QVariant& v) { return value::date(value::dateFromDb(v)); }

}  // namespace

// ---- copy -----------------------------------------------------------------------

FrmKopirajMag::FrmKopirajMag(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* g = new QGridLayout(this);
  row(this, g, 0, "vo magacin:", "txtSifMag", "cmdDelobj1");
  g->addWidget(kit::label(this, "lblImeDel", ""), 1, 1, 1, 2);
  row(this, g, 2, "vid na dokument:", "txtVidDok", "cmdViddok1");
  g->addWidget(kit::label(this, "lblImeDok", ""), 3, 1, 1, 2);
  row(this, g, 4, "broj na dokument", "txtBrojDok");
  row(this, g, 5, "deloven partner:", "txtSifDob", "cmdDelPar1");
  g->addWidget(kit::label(this, "lblImeDob", ""), 6, 1, 1, 2);
  row(this, g, 7, "patnik:", "txtPatnik", "cmdPatnik1");
  g->addWidget(kit::label(this, "lblImePatnik", ""), 8, 1, 1, 2);
  row(this, g, 9, "profiten centar", "txtProfCentar");
  row(this, g, 10, "prevoznik:", "txtPrevoznik");
  row(this, g, 11, "vozilo:", "txtVozilo");
  row(this, g, 12, "datum na dokumentot", "txtDatDok");
  row(this, g, 13, "datum na dospevawe", "txtValDok");
  auto* cmdKopiraj = kit::button(this, "cmdKopiraj", "kopiraj");
  auto* cmdIzlez = kit::button(this, "cmdIzlez", "izlezi");
  g->addWidget(cmdKopiraj, 14, 0);
  g->addWidget(cmdIzlez, 14, 1);

  materials::copyKeyBoxes(this, Caller::PriemPreglMat, 105, materials::EmptyListAsked::Yes);
  keyRuleChain(KeyRule::enterOnly(nullptr),
               {box("txtSifDob"), box("txtPatnik"), box("txtPrevoznik"), box("txtVozilo"), box("txtDatDok"),
                box("txtValDok")},
               cmdKopiraj);

  auto ask = [this](const char* b, const char* list) {
    connect(findChild<QPushButton*>(b), &QPushButton::clicked, this,
            [this, list] { requestPick(Caller::PriemPreglMat, 105, list, this); });
  };
  ask("cmdDelobj1", "frmDelobj1");
  ask("cmdViddok1", "frmViddok1");
  ask("cmdDelPar1", "frmDelPar1");
  ask("cmdPatnik1", "frmPatnik1");
  connect(cmdKopiraj, &QPushButton::clicked, this, [this] { kopiraj(); });
  connect(cmdIzlez, &QPushButton::clicked, this, [this] { close(); });

  box("txtSifMag")->setText("1");
  box("txtVidDok")->setText("41");
  auto* review = findWindow<FrmFaktPregled>(FrmFaktPregled::kName);
  if (review && firma().caller(Caller::FaktPregled) == 105 && review->currentValue("magBrojDok").isValid()) {
    haveSource_ = true;
    source_ = {review->magacin(), review->vidDok(), review->currentValue("magBrojDok").toString()};
    // A copy is of the document's own kind unless the user names another.
    box("txtVidDok")->setText(QString::number(source_.vidDok));
    box("txtBrojDok")->setText(source_.broj);
    box("txtDatDok")->setText(shownDate(review->currentValue("magDatum")));
    box("txtValDok")->setText(shownDate(review->currentValue("magDospeva")));
    box("txtSifDob")->setText(review->currentValue("magPartner").toString());
    cyr::setCaption(findChild<QLabel*>("lblImeDob"), review->currentValue("Dobavuvac").toString());
    box("txtProfCentar")->setText(review->currentValue("magProfCentar").toString());
    box("txtPatnik")->setText(review->currentValue("magPatnik").toString());
    cyr::setCaption(findChild<QLabel*>("lblImePatnik"), review->currentValue("ImePatnik").toString());
    box("txtPrevoznik")->setText(review->currentValue("Prevoznik").toString());
    box("txtVozilo")->setText(review->currentValue("Vozilo").toString());
    setWindowTitle(QString("Kopiranje na dokumentot: %1/%2-'%3'").arg(source_.magacin).arg(source_.vidDok).arg(source_.broj));
  } else {
    setWindowTitle("Kopiranje na dokumentot");
  }
  holdsWarehouseColumns(this);
  holdsText(box("txtPrevoznik"), 35);
  holdsText(box("txtVozilo"), 15);
  placeCentered(this, 4500, 7000);
}

QLineEdit* FrmKopirajMag::box(const char* n) const { return findChild<QLineEdit*>(n); }

bool FrmKopirajMag::kopiraj() {
  if (!haveSource_) {
    msgBox("Nema izbran dokument za kopiranje.", MsgIcon::Information);
    return false;
  }
  for (const char* n : {"txtSifMag", "txtVidDok"})
    if (box(n)->text().trimmed().isEmpty()) box(n)->setText("0");
  // Codes that are no whole numbers are refused before anything is read.
  for (const char* n : {"txtSifMag", "txtVidDok", "txtSifDob", "txtPatnik"}) {
    if (!value::readWhole(box(n)->text().trimmed().isEmpty() ? QString("0") : box(n)->text())) {
      msgBox(QString("Pogresen broj: ") + box(n)->text(), MsgIcon::Question);
      focus::moveFocus(box(n));
      return false;
    }
  }
  CopyTarget t;
  t.magacin = int(*value::readWhole(box("txtSifMag")->text()));
  t.vidDok = int(*value::readWhole(box("txtVidDok")->text()));
  t.broj = box("txtBrojDok")->text();
  t.datum = value::readDate(box("txtDatDok")->text());
  t.dospeva = value::readDate(box("txtValDok")->text());
  t.partner = value::readWhole(box("txtSifDob")->text()).value_or(0);
  t.patnik = value::readWhole(box("txtPatnik")->text()).value_or(0);
  t.profCentar = box("txtProfCentar")->text().isEmpty() ? QString(" ") : box("txtProfCentar")->text();
  t.prevoznik = box("txtPrevoznik")->text();
  t.vozilo = box("txtVozilo")->text();
  if (firma().DozvoliKorisnik.level(rightsField(t.vidDok)) >= 2 && t.magacin != 0 && t.vidDok != 0 && !t.broj.isEmpty() &&
      t.broj != " " && !askYesNo(copyQuestion(source_)))
    return false;
  const Result r = copyDocument(bazaFirma(), firma().DozvoliKorisnik, source_, t);
  if (r.isRefused() && !r.messages().isEmpty() && r.messages().last() == kMsgCopyFailed) {
    // The reasons under the refusal's title, then the closing box on its own.
    for (qsizetype i = 0; i + 1 < r.messages().size(); ++i) msgBox(r.messages()[i], r.icon(), r.title());
    msgBox(kMsgCopyFailed, MsgIcon::Information);
    return false;
  }
  if (!r) {
    reportResult(r);
    return false;
  }
  close();
  return true;
}

// ---- header change -----------------------------------------------------------------

FrmPromeniMag::FrmPromeniMag(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* g = new QGridLayout(this);
  row(this, g, 0, "deloven partner:", "txtSifDob", "cmdDelPar1");
  g->addWidget(kit::label(this, "lblImeDob", ""), 1, 1, 1, 2);
  row(this, g, 2, "datum na dokumentot", "txtDatDok");
  row(this, g, 3, "datum na dospevawe", "txtValDok");
  row(this, g, 4, "patnik:", "txtPatnik", "cmdPatnik1");
  g->addWidget(kit::label(this, "lblPatnik", ""), 5, 1, 1, 2);
  row(this, g, 6, "originalen dokument:", "txtOrgDokum");
  row(this, g, 7, "profiten centar", "txtProf", "cmdProf1");
  g->addWidget(kit::label(this, "lblProf", ""), 8, 1, 1, 2);
  row(this, g, 9, "prevoznik:", "txtPrevoznik");
  row(this, g, 10, "vozilo:", "txtVozilo");
  auto* cmdPromena = kit::button(this, "cmdPromena", "promeni");
  auto* cmdIzlez = kit::button(this, "cmdIzlez", "izlezi");
  g->addWidget(cmdPromena, 11, 0);
  g->addWidget(cmdIzlez, 11, 1);

  materials::changePartnerBox(this, Caller::Promeni, 56, materials::EmptyListAsked::Yes);
  keyRuleChain(KeyRule::enterOnly(nullptr),
               {box("txtDatDok"), box("txtValDok"), box("txtPatnik"), box("txtOrgDokum"), box("txtProf"),
                box("txtPrevoznik"), box("txtVozilo")},
               cmdPromena);
  auto ask = [this](const char* b, const char* list) {
    connect(findChild<QPushButton*>(b), &QPushButton::clicked, this,
            [this, list] { requestPick(Caller::Promeni, 56, list, this); });
  };
  ask("cmdDelPar1", "frmDelPar1");
  ask("cmdPatnik1", "frmPatnik1");
  ask("cmdProf1", "frmProfCentar1");
  connect(cmdPromena, &QPushButton::clicked, this, [this] { promeni(); });
  connect(cmdIzlez, &QPushButton::clicked, this, [this] { close(); });

  auto* review = findWindow<FrmFaktPregled>(FrmFaktPregled::kName);
  if (review && review->currentValue("magBrojDok").isValid()) {
    key_ = {review->magacin(), review->vidDok(), review->currentValue("magBrojDok").toString()};
    box("txtSifDob")->setText(review->currentValue("magPartner").toString());
    cyr::setCaption(findChild<QLabel*>("lblImeDob"), review->currentValue("Dobavuvac").toString());
    box("txtDatDok")->setText(shownDate(review->currentValue("magDatum")));
    box("txtValDok")->setText(shownDate(review->currentValue("magDospeva")));
    box("txtPatnik")->setText(review->currentValue("magPatnik").toString());
    box("txtOrgDokum")->setText(review->currentValue("magOrgDokum").toString());
    box("txtProf")->setText(review->currentValue("magProfCentar").toString());
    box("txtPrevoznik")->setText(review->currentValue("Prevoznik").toString().left(kShopWidth));
    box("txtVozilo")->setText(review->currentValue("Vozilo").toString().right(kVehicleWidth));
  }
  head_ = new materials::StoredHead(
      this,
      {"dMagac",
       {"magMagacin", "magVidDok", "magBrojDok"},
       "SELECT m.magPartner, d.dobIme1, m.magDatum, m.magDospeva, m.magPatnik, m.magOrgDokum, m.magProfCentar, "
       "COALESCE(m.magZabeleska, ''), COALESCE(m.magZabeleska, '') FROM dMagac m LEFT JOIN dDobkup d ON "
       "d.dobKluc = m.magPartner WHERE m.magMagacin = ? AND m.magVidDok = ? AND m.magBrojDok = ? ORDER BY m.magStavka",
       headerPlace(key_)},
      {key_.magacin, key_.vidDok, key_.broj},
      {{"txtSifDob", materials::StoredHead::text},
       {"lblImeDob", materials::StoredHead::text},
       {"txtDatDok", materials::StoredHead::date},
       {"txtValDok", materials::StoredHead::date},
       {"txtPatnik", materials::StoredHead::text},
       {"txtOrgDokum", materials::StoredHead::text},
       {"txtProf", materials::StoredHead::text},
       {"txtPrevoznik", [](const QVariant& z) { return unpackRemark(z.toString()).shop; }},
       {"txtVozilo", [](const QVariant& z) { return unpackRemark(z.toString()).vehicle.trimmed(); }}});
  setWindowTitle(QString("Promena na dokumentot: %1/%2-'%3'").arg(key_.magacin).arg(key_.vidDok).arg(key_.broj));
  holdsWarehouseColumns(this);
  holdsColumn(box("txtProf"), "dMagac", "magProfCentar");
  holdsText(box("txtPrevoznik"), 35);
  holdsText(box("txtVozilo"), 15);
  placeCentered(this, 3945, 6540);
}

FrmPromeniMag::~FrmPromeniMag() = default;

QLineEdit* FrmPromeniMag::box(const char* n) const { return findChild<QLineEdit*>(n); }

bool FrmPromeniMag::promeni() {
  if (key_.broj.isEmpty()) return false;
  if (const Result r = checkRight(firma().DozvoliKorisnik, key_.vidDok, Level::Promena); !r) {
    reportResult(r);
    return false;
  }
  HeaderChange h;
  h.datum = value::readDate(box("txtDatDok")->text());
  h.dospeva = value::readDate(box("txtValDok")->text());
  if (box("txtSifDob")->text().trimmed().isEmpty()) box("txtSifDob")->setText("0");
  const std::optional<qint64> partner = value::readWhole(box("txtSifDob")->text());
  const std::optional<qint64> patnik =
      value::readWhole(box("txtPatnik")->text().trimmed().isEmpty() ? QString("0") : box("txtPatnik")->text());
  if (!partner || !patnik) {
    msgBox(QString("Pogresen broj: ") + (!partner ? box("txtSifDob") : box("txtPatnik"))->text(), MsgIcon::Question);
    return false;
  }
  h.partner = *partner;
  h.patnik = *patnik;
  h.profCentar = box("txtProf")->text().isEmpty() ? QString(" ") : box("txtProf")->text();
  h.orgDokum = box("txtOrgDokum")->text();
  h.prevoznik = box("txtPrevoznik")->text();
  h.vozilo = box("txtVozilo")->text();
  h.noteTouched = h.prevoznik != head_->shownText("txtPrevoznik") || h.vozilo != head_->shownText("txtVozilo");
  if (h.datum.isValid() && h.dospeva.isValid() && h.partner != 0 && !askYesNo(changeQuestion(key_))) return false;
  if (!head_->write([&](const doc::AsRead& read) {
        return changeHeader(bazaFirma(), firma().DozvoliKorisnik, key_, h, read);
      }))
    return false;
  close();
  return true;
}

void registerWholeDocumentWindows() {
  registerWindow(FrmKopirajMag::kName, [] { return new FrmKopirajMag; });
  registerWindow(FrmPromeniMag::kName, [] { return new FrmPromeniMag; });
}

}  // namespace dx::warehouse
