#include "materials/ui/doc_head.h"

#include <QLineEdit>

#include "common/core/messages.h"
#include "common/core/value.h"
#include "common/ui/focus.h"
#include "common/ui/picker.h"
#include "materials/ui/form_kit.h"

namespace dx::materials::head {

bool keyComplete(const KeyBoxes& b, const KeyCheck& c) {
  const QString typed = controlValue(b.number).toString();
  const QString broj = typed.trimmed();
  bool numberMissing = false;
  switch (c.number) {
    case NumberMissing::Empty: numberMissing = typed.isEmpty(); break;
    case NumberMissing::Blank: numberMissing = broj.isEmpty(); break;
    case NumberMissing::BlankOrZero: numberMissing = broj.isEmpty() || broj == "0"; break;
  }
  const struct {
    bool missing;
    const char* text;
    const char* title;
    QWidget* focus;
  } parts[] = {
      {numberMissing, kMsgNumberMissing, kTitleNumberMissing, c.numberFocus ? c.numberFocus : b.number},
      {value::readWhole(controlValue(b.kind).toString()).value_or(0) == 0, kMsgKindMissing, kTitleKindMissing, b.kind},
      {value::readWhole(controlValue(b.store).toString()).value_or(0) == 0, kMsgStoreMissing, kTitleStoreMissing,
       b.store},
  };
  QWidget* to = nullptr;
  for (const auto& p : parts) {
    if (!p.missing) continue;
    msgBox(p.text, MsgIcon::Question, p.title);
    to = p.focus;
    if (c.report == KeyReport::LastHolds) continue;
    focus::moveFocus(to);
    if (c.report == KeyReport::FirstMissing) return false;
  }
  if (to && c.report == KeyReport::LastHolds) focus::moveFocus(to);
  return to == nullptr;
}

void lookUpStore(QWidget* asker, QLineEdit* code, QWidget* name, const QString& blankAs, Ask ask,
                 StoreNotNumber notNumber) {
  if (controlValue(code).toString().trimmed().isEmpty()) kit::setText(code, blankAs);
  const QString typed = controlValue(code).toString();
  const auto store = value::readWhole(typed);
  if (!store && notNumber == StoreNotNumber::Warns) {
    kit::setText(name, QString());
    msgBox(kit::kMsgNotNumber + typed, MsgIcon::Warning);
    focus::keepFocus(code);
    return;
  }
  const kit::RowLookup l = store ? kit::lookUpRow(kit::kSqlStore, *store) : kit::RowLookup{};
  // A read that fails is told once; the name shown stays and no list opens.
  if (kit::lookUpFailed(asker, l)) return;
  kit::setText(name, QString());
  if (l.found)
    kit::setText(name, l.values[0].toString());
  else
    requestPick(ask.caller, ask.code, "frmDelobj1", asker);
}

bool lookUpKind(QWidget* asker, std::optional<qint64> kind, QWidget* name, QWidget* journalKind, Ask ask) {
  const kit::RowLookup k =
      kind ? kit::lookUpRow("SELECT dokOpis, dokVidNalog FROM dDokum WHERE dokKluc = ?", *kind) : kit::RowLookup{};
  if (kit::lookUpFailed(asker, k)) return false;
  if (!k.found) {
    requestPick(ask.caller, ask.code, "frmViddok1", asker);
    return false;
  }
  kit::setText(name, k.values[0].toString());
  kit::setText(journalKind, k.values[1].toString());
  return true;
}

bool lookUpPartner(QWidget* asker, QLineEdit* code, QWidget* name, Ask ask, QLineEdit* discount,
                   PartnerName before) {
  if (controlValue(code).toString().trimmed().isEmpty()) kit::setText(code, "0");
  const auto partner = value::readWhole(controlValue(code).toString());
  const kit::RowLookup l =
      partner ? kit::lookUpRow("SELECT dobIme1, dobRabat FROM dDobkup WHERE dobKluc = ?", *partner) : kit::RowLookup{};
  if (kit::lookUpFailed(asker, l)) return false;
  if (before == PartnerName::Cleared) kit::setText(name, QString());
  if (!l.found) {
    requestPick(ask.caller, ask.code, "frmDelPar1", asker);
    return false;
  }
  kit::setText(name, l.values[0].toString());
  if (discount) kit::setText(discount, value::exact(l.values[1].toDouble(), 2));
  return true;
}

}  // namespace dx::materials::head
