#include "sales/ui/sales_filter.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/box_width.h"
#include "common/ui/date_check.h"
#include "common/ui/focus.h"
#include "common/ui/key_filter.h"
#include "common/ui/picker.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "finance/cards/ui/summary_grid.h"
#include "finance/ledger/core/valuation.h"
#include "finance/ledger/ui/valuation_ui.h"
#include "finance/ui/journal_ui.h"
#include "materials/core/stock_list.h"
#include "materials/ui/stock_list_ui.h"
#include "sales/ui/summary_kit.h"

namespace dx::sales {

SalesHead::SalesHead(QWidget* w, const SalesHeadCodes& codes) : window_(w), codes_(codes) {
  txtMagacin = finance::box(w, "txtMagacin", 6, "1");
  cmdMagacin1_ = cyr::signButton(w, "cmdMagacin1", "...");
  lblImeMagacin = finance::label(w, "lblImeMagacin", " ");
  txtDatPoc = finance::box(w, "txtDatPoc", 10, materials::defaultStart());
  txtDatZav = finance::box(w, "txtDatZav", 10, materials::defaultEnd());
  txtGrupa1 = finance::box(w, "txtGrupa1", 4, "1");
  cmdGrupa1_ = cyr::signButton(w, "cmdGrupa1", "...");
  txtGrupa2 = finance::box(w, "txtGrupa2", 4, "9999");
  cmdGrupa_ = cyr::signButton(w, "cmdGrupa", "...");
  txtSifDob = finance::box(w, "txtSifDob", 5, "0");
  cmdDobkup_ = cyr::signButton(w, "cmdDobkup", "...");
  lblImeDob = finance::label(w, "lblImeDob", ledger::kSitePartneri);
  txtViddok = finance::box(w, "txtViddok", 3, "0");
  cmdViddok1_ = cyr::signButton(w, "cmdViddok1", "...");
  lblImeDok = finance::label(w, "lblImeDok", kSiteDokumenti);
  cmdPregled = finance::button(w, "cmdPregled", "prika`i");
  for (QLabel* l : {lblImeMagacin, lblImeDob, lblImeDok}) ledger::holdsNameRoom(l);
  materials::holdsListHead({txtDatPoc, txtDatZav, txtMagacin, txtGrupa1, txtGrupa2, txtSifDob, txtViddok});

  enterPath({txtMagacin, txtDatPoc, txtDatZav, txtGrupa1, txtGrupa2, txtSifDob, txtViddok, cmdPregled});

  focus::onEnter(txtDatPoc, [this] {
    ledger::checkStoreOnEntering(txtMagacin, lblImeMagacin, window_, codes_.magacin);
  });
  checkPeriodOnLeave(txtDatPoc, txtDatZav);
  auto pick = [w](QPushButton* b, int code, const char* list) {
    QObject::connect(b, &QPushButton::clicked, w, [w, code, list] { requestPick(Caller::Izvestaj, code, list, w); });
  };
  pick(cmdMagacin1_, codes.magacin, "frmDelobj1");
  pick(cmdDobkup_, codes.partner, "frmDelPar1");
  pick(cmdViddok1_, codes.vidDok, "frmViddok1");
  pick(cmdGrupa1_, codes.grupaOd, "frmGrupa1");
  pick(cmdGrupa_, codes.grupaDo, "frmGrupa1");
}

void SalesHead::layOut(QGridLayout* head) {
  QWidget* w = window_;
  head->addWidget(finance::label(w, "Label1", "magacin"), 0, 0);
  head->addWidget(txtMagacin, 0, 1);
  head->addWidget(cmdMagacin1_, 0, 2);
  head->addWidget(lblImeMagacin, 0, 3, 1, 4);
  head->addWidget(finance::label(w, "Label2", "period"), 1, 0);
  head->addWidget(txtDatPoc, 1, 1);
  head->addWidget(txtDatZav, 1, 3);
  head->addWidget(finance::label(w, "Label3", "grupa od"), 2, 0);
  head->addWidget(txtGrupa1, 2, 1);
  head->addWidget(cmdGrupa1_, 2, 2);
  head->addWidget(finance::label(w, "Label4", "do"), 2, 3, Qt::AlignRight);
  head->addWidget(txtGrupa2, 2, 4);
  head->addWidget(cmdGrupa_, 2, 5);
  head->addWidget(finance::label(w, "Label5", "del. partner"), 3, 0);
  head->addWidget(txtSifDob, 3, 1);
  head->addWidget(cmdDobkup_, 3, 2);
  head->addWidget(lblImeDob, 3, 3, 1, 4);
  head->addWidget(finance::label(w, "Label6", "vid dokument"), 4, 0);
  head->addWidget(txtViddok, 4, 1);
  head->addWidget(cmdViddok1_, 4, 2);
  head->addWidget(lblImeDok, 4, 3, 1, 4);
  head->setColumnStretch(6, 1);
}

std::optional<SalesFilter> SalesHead::read() {
  const std::optional<materials::ListHeadCodes> c =
      materials::readListHead({txtDatPoc, txtDatZav, txtMagacin, txtGrupa1, txtGrupa2, txtSifDob, txtViddok});
  if (!c) return std::nullopt;
  SalesFilter f;
  materials::putListHead(f, *c);
  return f;
}

bool SalesHead::check(const SalesFilter& f) {
  const ResultOf<finance::CodeLookup> store = ledger::lookUpStore(bazaFirma(), f.magacin);
  if (!reportResult(store)) return false;
  if (store.value.name) {
    cyr::setCaption(lblImeMagacin, *store.value.name);
    if (f.vidDok == 0) cyr::setCaption(lblImeDok, kSiteDokumenti);
  } else if (!store.value.listEmpty) {
    msgBox(ledger::kMsgOdberiMagacin, MsgIcon::Information, ledger::kTitlePogresenMagacin);
    return false;
  }
  if (f.partner > 0) {
    const ResultOf<finance::CodeLookup> p = ledger::lookUpPartner(bazaFirma(), f.partner);
    if (!reportResult(p)) return false;
    if (p.value.name) {
      cyr::setCaption(lblImeDob, *p.value.name);
    } else if (!p.value.listEmpty) {
      requestPick(Caller::Izvestaj, codes_.partner, "frmDelPar1", window_);
      return false;
    }
  }
  auto range = [&] {
    if (f.vidDok > 0 && !isSaleKind(f.vidDok)) {
      msgBox(QString::fromLatin1(codes_.msgVid), MsgIcon::Information, QString::fromLatin1(codes_.titleVid));
      return false;
    }
    return true;
  };
  if (!codes_.lookUpKindFirst && !range()) return false;
  if (f.vidDok > 0) {
    const ResultOf<finance::CodeLookup> k = materials::lookUpDocKind(bazaFirma(), f.vidDok);
    if (!reportResult(k)) return false;
    if (k.value.name) {
      cyr::setCaption(lblImeDok, *k.value.name);
    } else if (!k.value.listEmpty) {
      requestPick(Caller::Izvestaj, codes_.vidDok, "frmViddok1", window_);
      return false;
    }
  }
  return !codes_.lookUpKindFirst || range();
}

SalesPrintState SalesHead::printState() const {
  return {txtDatPoc->text(), txtDatZav->text(), cyr::caption(lblImeMagacin), cyr::caption(lblImeDob),
          cyr::caption(lblImeDok)};
}

}  // namespace dx::sales
