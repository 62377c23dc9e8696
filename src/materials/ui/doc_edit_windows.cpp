#include "materials/ui/doc_edit_windows.h"

#include <QGridLayout>
#include <QSqlQueryModel>
#include <QTableView>

#include "common/core/captions.h"
#include "common/core/key_sets.h"
#include "common/core/messages.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/placement.h"
#include "common/ui/windows.h"
#include "materials/ui/form_kit.h"
#include "materials/ui/stored_head.h"

namespace dx::materials {

namespace {

// The date a box holds as the table stores it; an empty box is no date.
QString boxDate(const QVariant& stored) {
  const QDate d = value::dateFromDb(stored);
  return d.isValid() ? value::date(d) : QString();
}

QLineEdit* boxOf(QWidget* w, const char* n) { return w->findChild<QLineEdit*>(n); }

// The name of the code in `code` into the label `name`, an empty code read
// as 0 first; a code not in `table` asks `list`.
void lookUpName(QWidget* w, const char* code, const char* name, const char* sql, const char* table,
                const char* list, Caller caller, std::uint8_t pick, EmptyListAsked empty) {
  QLineEdit* b = boxOf(w, code);
  if (b->text().trimmed().isEmpty()) b->setText("0");
  // A read that fails is told once: the name shown kept, no list asked.
  Result read;
  if (const auto n = kit::nameOf(sql, b->text(), &read)) {
    cyr::setCaption(w->findChild<QLabel*>(name), *n);
    return;
  }
  if (kit::lookUpFailed(w, kit::RowLookup{.read = read})) return;
  const kit::RowLookup any = empty == EmptyListAsked::Yes ? kit::RowLookup{.found = true} : kit::anyRow(table);
  if (!kit::lookUpFailed(w, any) && any.found) requestPick(caller, pick, list, w);
}

}  // namespace

void opensDocumentEditors(QWidget* review, Caller caller, std::uint8_t code) {
  for (const auto& [b, window] : {std::pair{"cmdKopiraj", FrmKopiraj::kName}, {"cmdPromena", FrmPromeni::kName}}) {
    const char* const w = window;
    QObject::connect(review->findChild<QPushButton*>(b), &QPushButton::clicked, review, [caller, code, w] {
      if (caller == Caller::PriemPreglMat) firma().caller(Caller::FaktPreglMat) = 0;
      firma().caller(caller) = code;
      showWindow(w);
    });
  }
}

void copyKeyBoxes(QWidget* w, Caller caller, std::uint8_t code, EmptyListAsked empty) {
  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = boxOf(w, "txtVidDok");
  setKeyRule(boxOf(w, "txtSifMag"), digits);
  digits.successor = boxOf(w, "txtBrojDok");
  setKeyRule(boxOf(w, "txtVidDok"), digits);
  setKeyRule(boxOf(w, "txtBrojDok"), KeyRule::enterOnly(boxOf(w, "txtSifDob")));
  focus::onLeave(boxOf(w, "txtSifMag"), [=] {
    lookUpName(w, "txtSifMag", "lblImeDel", kit::kSqlStore, "dDelObj", "frmDelobj1", caller, code, empty);
  });
  focus::onEnter(boxOf(w, "txtBrojDok"), [=] {
    lookUpName(w, "txtVidDok", "lblImeDok", kit::kSqlKind, "dDokum", "frmViddok1", caller, code, empty);
  });
}

void changePartnerBox(QWidget* w, Caller caller, std::uint8_t code, EmptyListAsked empty) {
  KeyRule digits;
  digits.allowed = kSetDigits;
  digits.successor = boxOf(w, "txtDatDok");
  setKeyRule(boxOf(w, "txtSifDob"), digits);
  focus::onEnter(boxOf(w, "txtDatDok"), [=] {
    lookUpName(w, "txtSifDob", "lblImeDob", kit::kSqlPartner, "dDobkup", "frmDelPar1", caller, code, empty);
  });
}

OpenerDocument openerDocument() {
  OpenerDocument d;
  Firma& f = firma();
  const std::uint8_t fakt = f.caller(Caller::FaktPreglMat), priem = f.caller(Caller::PriemPreglMat);
  if (fakt == 1 || fakt == 2) {
    d.opener = fakt == 1 ? "frmFaktPreglMat" : "frmUgoProdazbaPregl";
    d.invoiceArea = true;
  } else if (priem == 1 || priem == 3) {
    d.opener = priem == 1 ? "frmPriemPreglMat" : "frmUgoPriemPregl";
    d.keepNumber = true;
  } else {
    return d;
  }
  QWidget* w = findWindow(d.opener);
  if (!w) return d;
  if (const auto* own = dynamic_cast<const DocumentOpener*>(w)) d.area = &own->documentArea();
  auto* mag = w->findChild<QLineEdit*>("txtSifMag");
  auto* vid = w->findChild<QLineEdit*>("txtVidDok");
  auto* grid = w->findChild<QTableView*>("DbGrid1");
  auto* model = grid ? qobject_cast<QSqlQueryModel*>(grid->model()) : nullptr;
  if (!mag || !vid || !model || model->rowCount() == 0) return d;
  const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
  d.row = model->record(row);
  d.storeText = mag->text();
  d.kindText = vid->text();
  d.key = {int(value::readWhole(d.storeText).value_or(0)), int(value::readWhole(d.kindText).value_or(0)),
           d.row.value("matBrojDok").toString()};
  d.found = true;
  return d;
}

// ---- copy ---------------------------------------------------------------------------------

FrmKopiraj::FrmKopiraj(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setAttribute(Qt::WA_DeleteOnClose);
  using namespace kit;
  auto* g = new QGridLayout(this);
  g->addWidget(label(this, "lblNov", "VO NOV DOKUMENT:"), 0, 0, 1, 4);
  auto row = [&](int r, const char* lbl, const char* name, QWidget* b1, QWidget* b2) {
    g->addWidget(label(this, (QString("lbl") + name).toLatin1().constData(), lbl), r, 0);
    g->addWidget(kit::box(this, name), r, 1);
    if (b1) g->addWidget(b1, r, 2);
    if (b2) g->addWidget(b2, r, 3);
  };
  auto* cmdDelPar1 = button(this, "cmdDelPar1", "...");
  auto* cmdDelPar = button(this, "cmdDelPar", "+");
  auto* cmdVidDok1 = button(this, "cmdVidDok1", "...");
  auto* cmdVidDok = button(this, "cmdVidDok", "+");
  auto* txtSifDob1 = button(this, "txtSifDob1", "...");
  auto* cmdSifDob = button(this, "cmdSifDob", "+");
  row(1, "vo magacin:", "txtSifMag", cmdDelPar1, cmdDelPar);
  g->addWidget(label(this, "lblImeDel", ""), 2, 1, 1, 3);
  row(3, "vid na dokument:", "txtVidDok", cmdVidDok1, cmdVidDok);
  g->addWidget(label(this, "lblImeDok", ""), 4, 1, 1, 3);
  row(5, "broj na dokument", "txtBrojDok", nullptr, nullptr);
  row(6, "deloven partner:", "txtSifDob", txtSifDob1, cmdSifDob);
  g->addWidget(label(this, "lblImeDob", ""), 7, 1, 1, 3);
  row(8, "datum na dokumentot", "txtDatDok", nullptr, nullptr);
  row(9, "datum na dospevawe", "txtValDok", nullptr, nullptr);
  auto* cmdKopiraj = button(this, "cmdKopiraj", "kopiraj");
  auto* cmdIzlez = button(this, "cmdIzlez", kCaptionIzleziDoc);
  g->addWidget(cmdKopiraj, 10, 0, 1, 2);
  g->addWidget(cmdIzlez, 10, 2, 1, 2);

  copyKeyBoxes(this, Caller::PriemPreglMat, 102, EmptyListAsked::No);
  setKeyRule(box("txtSifDob"), KeyRule::enterOnly(box("txtDatDok")));
  setKeyRule(box("txtDatDok"), KeyRule::enterOnly(box("txtValDok")));
  setKeyRule(box("txtValDok"), KeyRule::enterOnly(cmdKopiraj));
  auto ask = [this](QPushButton* b, const char* list) {
    connect(b, &QPushButton::clicked, this, [this, list] { requestPick(Caller::PriemPreglMat, 102, list, this); });
  };
  ask(cmdDelPar1, "frmDelobj1");
  ask(cmdVidDok1, "frmViddok1");
  ask(txtSifDob1, "frmDelPar1");
  connect(cmdDelPar, &QPushButton::clicked, this, [] { showWindow("frmDelobj"); });
  connect(cmdVidDok, &QPushButton::clicked, this, [] { showWindow("frmViddok"); });
  connect(cmdSifDob, &QPushButton::clicked, this, [] { showWindow("frmDelPar"); });
  connect(cmdKopiraj, &QPushButton::clicked, this, [this] { kopiraj(); });
  connect(cmdIzlez, &QPushButton::clicked, this, [this] { close(); });

  source_ = openerDocument();
  box("txtSifMag")->setText("1");
  box("txtVidDok")->setText("41");
  if (source_.found) {
    // A copy is of the document's own kind unless the user names another.
    box("txtVidDok")->setText(QString::number(source_.key.vid));
    if (source_.keepNumber) box("txtBrojDok")->setText(source_.key.broj);
    box("txtSifDob")->setText(source_.row.value("matPartner").toString());
    cyr::setCaption(findChild<QLabel*>("lblImeDob"), source_.row.value("Dobavuvac").toString());
    box("txtDatDok")->setText(boxDate(source_.row.value("matDatum")));
    box("txtValDok")->setText(boxDate(source_.row.value("matDospeva")));
  }
  setWindowTitle("Kopiranje na dokumentot: " +
                 docLabel(source_.key.magacin, source_.key.vid, source_.key.broj));
  kit::holdsDocColumns(this);
  placeCentered(this, 3900, 6240);
}

FrmKopiraj::~FrmKopiraj() { firma().caller(Caller::PriemPreglMat) = 0; }

QLineEdit* FrmKopiraj::box(const char* n) const { return findChild<QLineEdit*>(n); }

// The boxes the copy needs: every failing box its message, in order, the
// focus on the last one.
bool FrmKopiraj::checkBoxes() {
  QLineEdit* last = nullptr;
  auto fail = [&](const QString& text, QLineEdit* b) {
    msgBox(text, MsgIcon::Question);
    last = b;
  };
  for (auto [n, msg] : {std::pair{"txtSifMag", "Pogresna sifra na magacin: "}, {"txtVidDok", "Pogresen vid na dokument: "}}) {
    QLineEdit* b = box(n);
    if (b->text().trimmed().isEmpty()) b->setText("0");
    if (value::readWhole(b->text()).value_or(0) <= 0) fail(msg + b->text(), b);
  }
  if (box("txtBrojDok")->text().isEmpty() || box("txtBrojDok")->text() == " ")
    fail("Pogresen broj na dokument: " + box("txtBrojDok")->text(), box("txtBrojDok"));
  // The dates written into every line must be dates.
  if (!value::readDate(box("txtDatDok")->text()).isValid())
    fail("Pogresen datum na dokument: " + box("txtDatDok")->text(), box("txtDatDok"));
  if (!value::readDate(box("txtValDok")->text()).isValid())
    fail("Pogresen datum na dospevawe: " + box("txtValDok")->text(), box("txtValDok"));
  if (!value::readWhole(box("txtSifDob")->text().trimmed().isEmpty() ? "0" : box("txtSifDob")->text()))
    fail("Pogresna sifra na deloven partner: " + box("txtSifDob")->text(), box("txtSifDob"));
  if (last) focus::moveFocus(last);
  return last == nullptr;
}

bool FrmKopiraj::kopiraj() {
  if (!checkBoxes()) {
    msgBox(kMsgCopyFailed, MsgIcon::Information);
    return false;
  }
  if (!askYesNo(kAsk + docLabel(source_.key.magacin, source_.key.vid, source_.key.broj) + " ?")) return false;
  CopyHead head;
  head.key = {int(*value::readWhole(box("txtSifMag")->text())), int(*value::readWhole(box("txtVidDok")->text())),
              box("txtBrojDok")->text()};
  head.partner = value::readWhole(box("txtSifDob")->text().trimmed().isEmpty() ? "0" : box("txtSifDob")->text())
                     .value_or(0);
  head.datum = value::readDate(box("txtDatDok")->text());
  head.dospeva = value::readDate(box("txtValDok")->text());
  const CopyOutcome out =
      copyDocument(bazaFirma(), firma().DozvoliKorisnik, source_.writeArea(), source_.key, head, firma().ProfilFirma);
  for (const CopyMessage& m : out.messages) msgBox(m.text, m.icon, m.title);
  if (out.result.isRefused()) {
    msgBox(kMsgCopyFailed, MsgIcon::Information);
    return false;
  }
  if (!out.result) {
    reportResult(out.result);
    return false;
  }
  close();
  return true;
}

// ---- change -------------------------------------------------------------------------------

FrmPromeni::FrmPromeni(QWidget* parent) : QWidget(parent) {
  setObjectName(kName);
  setAttribute(Qt::WA_DeleteOnClose);
  using namespace kit;
  auto* g = new QGridLayout(this);
  g->addWidget(label(this, "lblDob", "deloven partner:"), 0, 0);
  g->addWidget(kit::box(this, "txtSifDob"), 0, 1);
  auto* cmdDelPar1 = button(this, "cmdDelPar1", "...");
  auto* cmdDelPar = button(this, "cmdDelPar", "+");
  g->addWidget(cmdDelPar1, 0, 2);
  g->addWidget(cmdDelPar, 0, 3);
  g->addWidget(label(this, "lblImeDob", ""), 1, 0, 1, 4);
  int r = 2;
  for (auto [lbl, n] : {std::pair{"datum na dokumentot", "txtDatDok"}, {"datum na dospevawe", "txtValDok"},
                        {"broj na originalen dokument", "txtOrgDok"}, {"datum na originalen dokument", "txtOrgDat"}}) {
    g->addWidget(label(this, (QString("lbl") + n).toLatin1().constData(), lbl), r, 0);
    g->addWidget(kit::box(this, n), r++, 1, 1, 3);
  }
  auto* cmdPromena = button(this, "cmdPromena", "promeni");
  auto* cmdIzlez = button(this, "cmdIzlez", kCaptionIzleziDoc);
  g->addWidget(cmdPromena, r, 0, 1, 2);
  g->addWidget(cmdIzlez, r, 2, 1, 2);

  changePartnerBox(this, Caller::PriemPreglMat, 101, EmptyListAsked::No);
  setKeyRule(box("txtDatDok"), KeyRule::enterOnly(box("txtValDok")));
  setKeyRule(box("txtValDok"), KeyRule::enterOnly(box("txtOrgDok")));
  setKeyRule(box("txtOrgDok"), KeyRule::enterOnly(box("txtOrgDat")));
  setKeyRule(box("txtOrgDat"), KeyRule::enterOnly(cmdPromena));

  focus::onLeave(box("txtDatDok"),
                 [this] { ProveriDatum(box("txtDatDok")->text(), "Pogresen datum na dokument: ", box("txtDatDok")); });
  focus::onLeave(box("txtValDok"), [this] {
    ProveriDatum(box("txtValDok")->text(), "Pogresen datum na dospevanje: ", box("txtValDok"));
  });
  focus::onLeave(box("txtOrgDat"), [this] {
    if (!box("txtOrgDat")->text().trimmed().isEmpty())
      ProveriDatum(box("txtOrgDat")->text(), "Pogresen datum na originalniot dokument: ", box("txtOrgDat"));
  });
  connect(cmdDelPar1, &QPushButton::clicked, this,
          [this] { requestPick(Caller::Promeni, 55, "frmDelPar1", this); });
  connect(cmdDelPar, &QPushButton::clicked, this, [] { showWindow("frmDelPar"); });
  connect(cmdPromena, &QPushButton::clicked, this, [this] { promeni(); });
  connect(cmdIzlez, &QPushButton::clicked, this, [this] { close(); });

  doc_ = openerDocument();
  if (doc_.found) {
    box("txtSifDob")->setText(doc_.row.value("matPartner").toString());
    cyr::setCaption(findChild<QLabel*>("lblImeDob"), doc_.row.value("Dobavuvac").toString());
    box("txtDatDok")->setText(boxDate(doc_.row.value("matDatum")));
    box("txtValDok")->setText(boxDate(doc_.row.value("matDospeva")));
    box("txtOrgDok")->setText(doc_.row.value("matOrgDokum").toString());
    box("txtOrgDat")->setText(boxDate(doc_.row.value("matOrgDatum")));
  }
  // The head as stored, also the source document a review's row lacks.
  head_ = new StoredHead(this,
                         {"dMater",
                          {"matMagacin", "matVidDok", "matBrojDok"},
                          "SELECT m.matPartner, d.dobIme1, m.matDatum, m.matDospeva, m.matOrgDokum, m.matOrgDatum "
                          "FROM dMater m LEFT JOIN dDobkup d ON d.dobKluc = m.matPartner WHERE m.matMagacin = ? AND "
                          "m.matVidDok = ? AND m.matBrojDok = ? ORDER BY m.matStavka",
                          headPlace(doc_.key)},
                         {doc_.key.magacin, doc_.key.vid, doc_.key.broj},
                         {{"txtSifDob", StoredHead::text},
                          {"lblImeDob", StoredHead::text},
                          {"txtDatDok", StoredHead::date},
                          {"txtValDok", StoredHead::date},
                          {"txtOrgDok", StoredHead::text},
                          {"txtOrgDat", StoredHead::date}});
  setWindowTitle("Promena na dokumentot: " + docLabel(doc_.key.magacin, doc_.key.vid, doc_.key.broj));
  kit::holdsDocColumns(this);
  placeCentered(this, 3975, 4830);
}

FrmPromeni::~FrmPromeni() {
  firma().caller(Caller::FaktPreglMat) = 0;
  firma().caller(Caller::PriemPreglMat) = 0;
}

QLineEdit* FrmPromeni::box(const char* n) const { return findChild<QLineEdit*>(n); }

bool FrmPromeni::promeni() {
  QLineEdit* last = nullptr;
  auto fail = [&](const QString& text, QLineEdit* b) {
    msgBox(text, MsgIcon::Question);
    last = b;
  };
  if (!value::readDate(box("txtDatDok")->text()).isValid())
    fail("Pogresen datum na dokument: " + box("txtDatDok")->text(), box("txtDatDok"));
  if (!value::readDate(box("txtValDok")->text()).isValid())
    fail("Pogresen datum na dospevawe: " + box("txtValDok")->text(), box("txtValDok"));
  // An empty source date stays empty; a typed one must be a date.
  if (!box("txtOrgDat")->text().trimmed().isEmpty() && !value::readDate(box("txtOrgDat")->text()).isValid())
    fail("Pogresen datum na originalniot dokument: " + box("txtOrgDat")->text(), box("txtOrgDat"));
  if (box("txtSifDob")->text().trimmed().isEmpty()) box("txtSifDob")->setText("0");
  if (value::readWhole(box("txtSifDob")->text()).value_or(0) <= 0)
    fail("Pogresna sifra na deloven partner: " + box("txtSifDob")->text(), box("txtSifDob"));
  if (last) {
    focus::moveFocus(last);
    return false;
  }
  if (!askYesNo(kAsk + docLabel(doc_.key.magacin, doc_.key.vid, doc_.key.broj) + " ?")) return false;
  HeadChange c;
  c.partner = *value::readWhole(box("txtSifDob")->text());
  c.datum = value::readDate(box("txtDatDok")->text());
  c.dospeva = value::readDate(box("txtValDok")->text());
  c.orgDokum = box("txtOrgDok")->text();
  c.orgDatum = value::readDate(box("txtOrgDat")->text());
  if (!head_->write([&](const doc::AsRead& read) {
        return changeDocument(bazaFirma(), firma().DozvoliKorisnik, doc_.writeArea(), doc_.key, c, firma().ProfilFirma,
                              read);
      }))
    return false;
  close();
  return true;
}

void registerDocEditWindows() {
  registerWindow(FrmKopiraj::kName, [] { return new FrmKopiraj; });
  registerWindow(FrmPromeni::kName, [] { return new FrmPromeni; });
}

}  // namespace dx::materials
