#include "finance/ledger/ui/valuation_ui.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/box_width.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/report/report_output.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/datebox.h"
#include "common/ui/windows.h"
#include "finance/ledger/core/valuation.h"
#include "finance/ui/column_model.h"
#include "finance/ui/journal_ui.h"

namespace dx::ledger {

void holdsNameRoom(QLabel* label) {
  label->setMinimumWidth(QFontMetrics(label->font()).averageCharWidth() * 40);
}

void openingState(DateBox* datPoc, DateBox* datZav, QPushButton* pecati, QTableView* grid) {
  firma().RezimDatum = 0;
  const QDate today = QDate::currentDate();
  datPoc->setDate(QDate(today.year(), 1, 1));
  datZav->setDate(today);
  pecati->setEnabled(false);
  grid->setEnabled(false);
}

void closesOnExit(QPushButton* izlez, QWidget* window) {
  QObject::connect(izlez, &QPushButton::clicked, window, [window] {
    firma().RezimDatum = 0;
    resetCallers({Caller::Izvestaj});
    closeWindow(window);
  });
}

bool displayStarts(QTableView* grid, QPushButton* pregled, DateBox* datPoc, DateBox* datZav) {
  if (grid->hasFocus()) pregled->setFocus();
  grid->setEnabled(false);
  return ProveriDatum(datPoc->text(), kPrefixPocetenDatum, nullptr) &&
         ProveriDatum(datZav->text(), kPrefixKraenDatum, nullptr);
}

void checkStoreOnEntering(QLineEdit* magacin, QLabel* imeMagacin, QWidget* window, int code) {
  if (magacin->text().trimmed().isEmpty()) magacin->setText("0");
  const std::optional<qint64> m = codeNumber(magacin->text());
  if (!m || *m == 0) {
    requestPick(Caller::Izvestaj, code, "frmDelobj1", window);
    return;
  }
  const ResultOf<finance::CodeLookup> l = lookUpStore(bazaFirma(), *m);
  if (!reportResult(l)) return;
  if (l.value.name) cyr::setCaption(imeMagacin, *l.value.name);
  else if (!l.value.listEmpty) requestPick(Caller::Izvestaj, code, "frmDelobj1", window);
}

std::optional<ValuationCodes> readValuationCodes(QLineEdit* magacin, QLineEdit* partner) {
  if (partner->text().trimmed().isEmpty()) partner->setText("0");
  const std::optional<qint64> m = codeNumber(magacin->text());
  if (!m) {
    msgBox(kMsgMagacinNeBroj + magacin->text(), MsgIcon::Information);
    return std::nullopt;
  }
  const std::optional<qint64> p = codeNumber(partner->text());
  if (!p) {
    msgBox(kMsgPartnerNeBroj + partner->text(), MsgIcon::Information);
    return std::nullopt;
  }
  return ValuationCodes{*m, *p};
}

std::optional<bool> storeAndPartnerFound(const ValuationCodes& codes, bool ok, QLabel* imeMagacin, QLabel* imeDob,
                                         const char* allPartners, QWidget* window, int code) {
  const ResultOf<finance::CodeLookup> store = lookUpStore(bazaFirma(), codes.magacin);
  if (!reportResult(store)) return std::nullopt;
  if (store.value.name) {
    cyr::setCaption(imeMagacin, *store.value.name);
  } else if (!store.value.listEmpty) {
    msgBox(kMsgOdberiMagacin, MsgIcon::Information, kTitlePogresenMagacin);
    ok = false;
  }
  cyr::setCaption(imeDob, allPartners);
  if (codes.partner > 0 && ok) {
    const ResultOf<finance::CodeLookup> p = lookUpPartner(bazaFirma(), codes.partner);
    if (!reportResult(p)) return std::nullopt;
    if (p.value.name) {
      cyr::setCaption(imeDob, *p.value.name);
    } else if (!p.value.listEmpty) {
      requestPick(Caller::Izvestaj, code, "frmDelPar1", window);
      ok = false;
    }
  }
  return ok;
}

ValuationFrame::ValuationFrame(const char* name, const char* title, const Look& look, QWidget* parent)
    : QWidget(parent), look_(look) {
  using finance::box;
  using finance::button;
  using finance::label;
  setObjectName(name);
  setWindowTitle(title);
  main_ = new QVBoxLayout(this);

  if (look.articleRow) {
    txtArtikal_ = box(this, "txtArtikal", kArticleKeyWidth);
    cmdArtikal1_ = cyr::signButton(this, "cmdArtikal1", "...");
    lblImeArtikal_ = label(this, "lblImeArtikal", " ");
  }
  txtMagacin_ = box(this, "txtMagacin", 5, "3");
  cmdMagacin1_ = cyr::signButton(this, "cmdMagacin1", "...");
  lblImeMagacin_ = label(this, "lblImeMagacin", " ");
  txtDatPoc_ = periodBox(this, "txtDatPoc", 3, kPrefixPocetenDatum);
  txtDatZav_ = periodBox(this, "txtDatZav", 1, kPrefixKraenDatum);
  txtSifDob_ = box(this, "txtSifDob", 7, "0");
  cmdDobkup_ = cyr::signButton(this, "cmdDobkup", "...");
  lblImeDob_ = label(this, "lblImeDob", kSitePartneri);
  if (!look.articleRow) {
    txtArtikal_ = box(this, "txtArtikal", kArticleKeyWidth, " ");
    txtArtikal_->hide();
  }
  for (QLabel* l : {lblImeArtikal_, lblImeMagacin_, lblImeDob_})
    if (l) holdsNameRoom(l);
  holdsText(txtArtikal_, kArticleKeyWidth);
  holdsValues(txtMagacin_, schema::ColType::Long, value::Format::Default, 5);
  holdsValues(txtSifDob_, schema::ColType::Long, value::Format::Default, 7);

  // The rows of the boxes, their captions Label1, Label2, ... from the top.
  auto* head = new QGridLayout;
  int row = 0, labels = 0;
  const auto caption = [&](const char* text) { return label(this, qPrintable(QString("Label%1").arg(++labels)), text); };
  if (look.articleRow) finance::codeRow(head, row++, caption("artikal"), txtArtikal_, cmdArtikal1_, lblImeArtikal_, 3);
  finance::codeRow(head, row++, caption("magacin"), txtMagacin_, cmdMagacin1_, lblImeMagacin_, 3);
  head->addWidget(caption(look.periodCaption), row, 0);
  auto* period = new QHBoxLayout;
  period->addWidget(txtDatPoc_);
  if (look.periodTo) period->addWidget(caption(look.periodTo));
  period->addWidget(txtDatZav_);
  period->addStretch(1);
  head->addLayout(period, row++, 1, 1, 5);
  finance::codeRow(head, row++, caption(look.partnerCaption), txtSifDob_, cmdDobkup_, lblImeDob_, 3);
  head->setColumnStretch(5, 1);

  cmdPregled_ = button(this, "cmdPregled", "prika`i");
  cmdPecati_ = button(this, "cmdPecati", "pe~ati");
  cmdIzlez_ = button(this, "cmdIzlez", "izlezi");
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {cmdPregled_, cmdPecati_, cmdIzlez_}) buttons->addWidget(b);
  auto* top = new QHBoxLayout;
  top->addLayout(head, 1);
  if (!look.articleRow) top->addWidget(txtArtikal_);
  top->addLayout(buttons);
  main_->addLayout(top);

  // The keyboard path.
  if (look.articleRow) setKeyRule(txtArtikal_, KeyRule::enterOnly(txtMagacin_));
  setKeyRule(txtMagacin_, KeyRule::enterOnly(txtDatPoc_));
  txtDatPoc_->setSuccessor(txtDatZav_);
  txtDatZav_->setSuccessor(txtSifDob_);
  setKeyRule(txtSifDob_, KeyRule::enterOnly(cmdPregled_));

  if (look.articleRow) focus::onEnter(txtArtikal_, [this] { txtArtikal_->selectAll(); });
  focus::onEnter(txtMagacin_, [this] {
    storeEntered();
    txtMagacin_->selectAll();
  });
  focus::onLeave(txtMagacin_, [this] {
    if (txtMagacin_->text().trimmed().isEmpty()) txtMagacin_->setText("0");
  });
  focus::onEnter(txtDatPoc_, [this] { checkStoreOnEntering(txtMagacin_, lblImeMagacin_, this, look_.code); });
  focus::onEnter(txtSifDob_, [this] { txtSifDob_->selectAll(); });

  const auto pick = [this](QPushButton* b, const char* list) {
    connect(b, &QPushButton::clicked, this, [this, list] { requestPick(Caller::Izvestaj, look_.code, list, this); });
  };
  if (look.articleRow) pick(cmdArtikal1_, "frmArtikal1");
  pick(cmdMagacin1_, "frmDelobj1");
  pick(cmdDobkup_, "frmDelPar1");
}

void ValuationFrame::addGrid(finance::ColumnModel* model) {
  model_ = model;
  grid_ = cards::resultGrid(this, "Grid1", model);
  main_->addWidget(grid_, 1);
}

void ValuationFrame::opened(int widthTw, int heightTw) {
  closesOnExit(cmdIzlez_, this);
  openingState(txtDatPoc_, txtDatZav_, cmdPecati_, grid_);
  placeCentered(this, widthTw, heightTw);
}

ValuationFilter ValuationFrame::filterOf(const ValuationCodes& codes) const {
  ValuationFilter f;
  if (look_.articleRow) f.artikal = txtArtikal_->text().trimmed();
  f.magacin = codes.magacin;
  f.partner = codes.partner;
  f.od = txtDatPoc_->date();
  f.doo = txtDatZav_->date();
  return f;
}

report::Params ValuationFrame::printHeading(std::initializer_list<QString> texts) const {
  report::Params p{{"Datum1", shown_.od},
                   {"Datum2", shown_.doo},
                   {"Tekst1", cyr::caption(lblImeMagacin_)},
                   {"Tekst2", cyr::caption(lblImeDob_)}};
  int n = 3;
  for (const QString& t : texts) p.push_back({QString("Tekst%1").arg(n++), t});
  p.push_back({"Broj1", shown_.magacin});
  p.push_back({"Broj2", shown_.partner});
  return p;
}

void ValuationFrame::printShown(const char* templ, const report::Params& naslov, const report::GridColumns& columns) {
  report::Launch l = report::Launch::forSession(templ);
  l.dataFiles[0] = report::parameterData();
  l.dataFiles[1] = report::parameterData();
  l.naslov = naslov;
  // One scratch row per grid row; a display without rows writes none.
  if (!report::polniIzlez(*model_, columns)) return;
  report::showReport(l, this);
  cmdPecati_->setEnabled(false);
}

}  // namespace dx::ledger
