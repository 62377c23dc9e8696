#include "finance/ledger/ui/valuation_ui.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/box_width.h"
#include "common/ui/date_check.h"
#include "common/ui/picker.h"
#include "common/ui/placement.h"
#include "common/ui/widgets/cyr_widgets.h"
#include "common/ui/widgets/datebox.h"
#include "common/ui/windows.h"
#include "finance/ledger/core/valuation.h"
#include "finance/ui/journal_ui.h"

namespace dx::ledger {

DateBox* periodBox(QWidget* parent, const char* name, int mode, const char* prefix) {
  auto* b = new DateBox(parent);
  b->setObjectName(name);
  b->setMode(static_cast<std::uint8_t>(mode));
  b->setPrefix(QString::fromLatin1(prefix));
  holdsValues(b, schema::ColType::Date);
  return b;
}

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
  const ResultOf<CodeLookup> l = lookUpStore(bazaFirma(), *m);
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
  const ResultOf<CodeLookup> store = lookUpStore(bazaFirma(), codes.magacin);
  if (!reportResult(store)) return std::nullopt;
  if (store.value.name) {
    cyr::setCaption(imeMagacin, *store.value.name);
  } else if (!store.value.listEmpty) {
    msgBox(kMsgOdberiMagacin, MsgIcon::Information, kTitlePogresenMagacin);
    ok = false;
  }
  cyr::setCaption(imeDob, allPartners);
  if (codes.partner > 0 && ok) {
    const ResultOf<CodeLookup> p = lookUpPartner(bazaFirma(), codes.partner);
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

}  // namespace dx::ledger
