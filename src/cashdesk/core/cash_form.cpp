#include "cashdesk/core/cash_form.h"

#include "common/core/db/db.h"
#include "common/core/value.h"

namespace dx::cashdesk {

const std::vector<CashBox>& cashBoxes() {
  static const std::vector<CashBox> boxes{
      {"txtVidBlag", "txtVidDokBlag", CashBox::Digits},
      {"txtVidDokBlag", "txtBrojKasaPrimi", CashBox::DigitsDash},
      {"txtBrojKasaPrimi", "txtUplatil", CashBox::Free},
      {"txtUplatil", "txtDelEdinica", CashBox::Digits},
      {"txtDelEdinica", "txtDatum", CashBox::Digits},
      {"txtDatum", "txtOsnov", CashBox::Free},
      {"txtOsnov", "txtDnevnik", CashBox::Free},
      {"txtDnevnik", "txtDenari", CashBox::Free},
      {"txtDenari", "txtCekovi", CashBox::Amount},
      {"txtCekovi", "cmdPisi", CashBox::Amount},
  };
  return boxes;
}

CashForm::CashForm(QSqlDatabase db, const CashSideDef& def) : db_(std::move(db)), def_(def) {}

qint64 CashForm::whole(const QString& box) const { return value::leadingWhole(text(box)); }

Money CashForm::amount(const QString& box) const { return Money::parse(text(box)).value_or(Money()); }

CashForm::Found CashForm::lookUp(const char* table, const char* key, const char* name, const QString& code,
                                 const char* konto) const {
  Found f;
  if (!scalar(db_, QString("SELECT 1 FROM %1 LIMIT 1").arg(table)).isValid()) {
    f.skipped = true;
    return f;
  }
  const std::optional<qint64> n = value::readWhole(code.trimmed());
  if (!n) return f;  // a code that is no whole number is not found
  const QString cols = konto ? QString("%1, %2").arg(name, konto) : QString(name);
  QSqlQuery q = exec(db_, QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(cols, table, key), {*n});
  if (!q.next()) return f;
  f.found = true;
  f.name = q.value(0).toString();
  if (konto) f.konto = q.value(1).toString();
  return f;
}

Step CashForm::open(const QDate& workDate) {
  workDate_ = workDate;
  boxes_.clear();
  // Desk 2 and the side's kind, shown with their names from the company's
  // lists (none when a list lacks the code).
  set("txtVidBlag", QString::number(kDefaultDesk));
  set("lblImeBlagajna", lookUp("dVidBlagajna", "blvKluc", "blvOpis", text("txtVidBlag")).name);
  set("txtVidDokBlag", QString::number(def_.defaultKind));
  set("lblImeDokBlag", lookUp("dVidDokBlagajna", "bldKluc", "bldOpis", text("txtVidDokBlag")).name);
  set("lblKonto", QString());
  set("txtDnevnik", QString());
  vat_ = def_.vatDefault;
  clearForNext();
  entering_ = true;
  Step s;
  s.focus = "txtVidBlag";
  return s;
}

void CashForm::clearForNext() {
  set("txtBrojKasaPrimi", QString());
  set("txtUplatil", "1");
  // The next slip starts without the last one's partner: its name comes
  // with the partner looked up.
  set("txtOpis", def_.side == CashSide::Payments ? QString(" ") : QString());
  set("txtDelEdinica", "1");
  set("lblDelEdin", QString());
  set("txtDatum", value::date(workDate_));
  set("txtOsnov", def_.side == CashSide::Receipts ? QString(" ") : QString());
  for (const char* b : {"txtDenari", "txtCekovi", "txtVkupnoDenari"}) set(b, "0");
  saveEnabled_ = false;
  journalTyped_ = false;
}

Step CashForm::checkDesk() {
  Step s;
  if (text("txtVidBlag").isEmpty()) set("txtVidBlag", "0");
  if (whole("txtVidBlag") == 1) set("txtVidDokBlag", QString::number(def_.desk1Kind));
  const Found f = lookUp("dVidBlagajna", "blvKluc", "blvOpis", text("txtVidBlag"));
  if (f.skipped) return s;
  if (!f.found) s.pickList = "frmVidBlagajna1";
  else set("lblImeBlagajna", f.name);
  return s;
}

Step CashForm::proposeNumber() {
  Step s;
  if (text("txtVidDokBlag").isEmpty()) set("txtVidDokBlag", "0");
  const qint64 kind = whole("txtVidDokBlag");
  if (def_.side == CashSide::Receipts && kind == 0) return s;
  if (kind < def_.kindMin || kind > def_.kindMax) {
    // Receipts refuse only the kinds above theirs here, payments those below.
    const bool otherSide = def_.side == CashSide::Receipts ? kind > def_.kindMax : kind < def_.kindMin;
    if (otherSide) {
      s.messages.push_back({def_.rangeMessage, def_.rangeTitle, MsgIcon::Information});
      return s;
    }
  }
  const Found f = lookUp("dVidDokBlagajna", "bldKluc", "bldOpis", text("txtVidDokBlag"), "bldKonto");
  if (!f.skipped && !f.found) {
    s.pickList = "frmVidDokBlag1";
    return s;
  }
  if (f.found) {
    set("lblImeDokBlag", f.name);
    set("lblKonto", f.konto);
    if (def_.basisFromKindFound) set("txtOsnov", "     " + f.name);
  }
  const int desk = static_cast<int>(whole("txtVidBlag"));
  const ResultOf<std::optional<QString>> p = numbering::proposeCashNumber(db_, desk, def_.side, def_.suffix);
  if (!p) {
    s.failure = static_cast<const Result&>(p);
    return s;
  }
  if (!p.value) {
    set("txtBrojKasaPrimi", QString());
    s.messages.push_back({kMsgNumbersUsedUp, QString(), MsgIcon::Information});
    s.focus = "txtBrojKasaPrimi";
    return s;
  }
  set("txtBrojKasaPrimi", *p.value);
  const ResultOf<bool> taken = numbering::cashNumberInUse(db_, desk, *p.value);
  if (taken && taken.value) {
    s.messages.push_back({kMsgTaken, QString(), MsgIcon::Information});
    s.focus = "txtBrojKasaPrimi";
  }
  return s;
}

Step CashForm::checkPartner(bool) {
  Step s;
  if (text("txtUplatil").isEmpty()) set("txtUplatil", "1");
  const Found f = lookUp("dDobkup", "dobKluc", "dobIme1", text("txtUplatil"));
  if (f.skipped) return s;
  if (!f.found) s.pickList = "frmDelPar1";
  else set("txtOpis", f.name);
  return s;
}

Step CashForm::checkUnit() {
  Step s;
  if (text("txtDelEdinica").isEmpty()) set("txtDelEdinica", "1");
  if (def_.side == CashSide::Payments && text("txtUplatil").isEmpty()) set("txtUplatil", "1");
  const Found f = lookUp("dPatnik", "patKluc", "patIme", text("txtDelEdinica"));
  if (f.skipped) return s;
  if (!f.found) s.pickList = "frmPatnik1";
  else set("lblDelEdin", f.name);
  return s;
}

void CashForm::formatAmounts(bool total) {
  for (const char* b : {"txtDenari", "txtCekovi"}) {
    if (text(b).trimmed().isEmpty()) set(b, "0");
    if (const std::optional<Money> m = Money::parse(text(b))) set(b, value::amount(*m));
  }
  if (total) set("txtVkupnoDenari", value::amount(amount("txtDenari") + amount("txtCekovi")));
}

Step CashForm::enter(const QString& box) {
  Step s;
  if (box == "txtVidDokBlag") return checkDesk();
  if (box == "txtBrojKasaPrimi") return proposeNumber();
  if (box == "txtUplatil") {
    if (def_.partnerEnteredEmpties) set("txtUplatil", QString());
  } else if (box == "txtDelEdinica") {
    if (text("txtDelEdinica").trimmed() == "1") set("txtDelEdinica", QString());
    return checkPartner(false);
  } else if (box == "txtDatum") {
    return checkUnit();
  } else if (box == "txtOsnov") {
    set("txtOsnov", text("lblImeDokBlag"));
  } else if (box == "txtDnevnik") {
    set("txtDenari", QString());
    const QDate d = value::readDate(text("txtDatum"));
    if (d.isValid()) {
      set("txtDnevnik", QString::number(d.month()));
      journalTyped_ = false;
    } else if (def_.badDateAtJournal) {
      s.messages.push_back({def_.badDateAtJournal + text("txtDatum"), QString(), MsgIcon::Question});
      s.focus = "txtDatum";
    }
  } else if (box == "txtDenari") {
    if (def_.cashEnteredEmpties) set("txtDenari", QString());
  } else if (box == "txtCekovi") {
    if (text("txtDenari").trimmed().isEmpty()) set("txtDenari", "0");
    set("txtCekovi", QString());
    if (const std::optional<Money> m = Money::parse(text("txtDenari"))) set("txtDenari", value::amount(*m));
  } else if (box == "cmdPisi") {
    formatAmounts(true);
  } else if (box == "txtOpis") {
    if (def_.descriptionFollowsPartner) return checkPartner(true);
  }
  return s;
}

Step CashForm::leave(const QString& box) {
  Step s;
  if (box == "txtUplatil") {
    if (def_.partnerEnteredEmpties && text("txtUplatil").trimmed().isEmpty()) set("txtUplatil", "1");
  } else if (box == "txtDelEdinica") {
    if (text("txtDelEdinica").trimmed().isEmpty()) set("txtDelEdinica", "1");
  } else if (box == "txtDatum") {
    const QDate d = value::readDate(text("txtDatum"));
    if (!d.isValid()) {
      s.messages.push_back({def_.badDateOnLeave + text("txtDatum"), QString(), MsgIcon::Question});
      s.focus = "txtDatum";
    } else if (!journalTyped_ && !text("txtDnevnik").isEmpty()) {
      set("txtDnevnik", QString::number(d.month()));  // the journal follows the date until typed
    }
  } else if (box == "txtDenari") {
    if (def_.cashEnteredEmpties && text("txtDenari").trimmed().isEmpty()) set("txtDenari", "0");
  } else if (box == "txtCekovi") {
    if (text("txtCekovi").trimmed().isEmpty()) set("txtCekovi", "0");
    if (const std::optional<Money> m = Money::parse(text("txtCekovi"))) set("txtCekovi", value::amount(*m));
    saveEnabled_ = true;
    s.focus = "cmdPisi";
  }
  return s;
}

CashDocument CashForm::document() const {
  CashDocument d;
  d.desk = static_cast<int>(whole("txtVidBlag"));
  d.kind = static_cast<int>(whole("txtVidDokBlag"));
  d.broj = text("txtBrojKasaPrimi");
  if (d.broj.isEmpty() || d.broj == " ") d.broj = "0";
  d.datum = value::readDate(text("txtDatum"));
  const std::optional<qint64> dn = value::readWhole(text("txtDnevnik").trimmed());
  d.dnevnik = journalTyped_ && dn ? static_cast<int>(*dn) : (d.datum.isValid() ? d.datum.month() : 0);
  d.partner = whole("txtUplatil");
  d.patnik = whole("txtDelEdinica");
  d.opis = text("txtOpis");
  d.osnov = text("txtOsnov");
  d.denari = amount("txtDenari");
  d.cekovi = amount("txtCekovi");
  d.konto = text("lblKonto");
  d.zatvVid = def_.vatAlways || (d.desk == 1 && d.kind == 11) ? vat_ : 1;
  return d;
}

Step CashForm::save(int level, const std::function<bool()>& printAsked,
                    const std::function<void(const CashDocument&)>& print) {
  Step s;
  formatAmounts(true);
  // Every check runs; the last one that fails decides the focus.
  const Check* last = nullptr;
  for (const Check& c : saveChecks()) {
    bool fails = false;
    switch (c.number) {
      case 1: fails = whole("txtVidBlag") == 0; break;
      case 2: fails = whole("txtVidDokBlag") == 0; break;
      case 3: fails = text("txtBrojKasaPrimi").isEmpty(); break;
      case 4: fails = whole("txtUplatil") == 0; break;
      case 7: fails = (amount("txtDenari") + amount("txtCekovi")).isZero(); break;
    }
    if (!fails) continue;
    s.messages.push_back({c.text, c.title, MsgIcon::Question});
    last = &c;
  }
  if (last) {
    if (!(last->number == 7 && def_.amountCheckKeepsFocus)) s.focus = last->focus;
    return s;
  }
  if (text("txtOsnov").isEmpty()) set("txtOsnov", "   ");
  if (def_.side == CashSide::Payments && !text("txtOsnov").isEmpty() && text("txtOpis").isEmpty()) set("txtOpis", "  ");

  // Boxes that hold no number are refused before anything is written.
  for (const char* b : {"txtDenari", "txtCekovi"}) {
    if (!Money::parse(text(b))) {
      s.messages.push_back({QString::fromLatin1(kMsgBadAmount).arg(text(b)), QString(), MsgIcon::Information});
      s.focus = b;
      return s;
    }
  }
  if (journalTyped_ && !text("txtDnevnik").trimmed().isEmpty()) {
    const std::optional<qint64> dn = value::readWhole(text("txtDnevnik").trimmed());
    if (!dn || *dn <= 0 || *dn > 99) {
      s.messages.push_back({QString::fromLatin1(kMsgBadJournal).arg(text("txtDnevnik")), QString(), MsgIcon::Information});
      s.focus = "txtDnevnik";
      return s;
    }
  }
  const CashDocument doc = document();
  if (!doc.datum.isValid()) {
    s.messages.push_back({def_.badDateOnLeave + text("txtDatum"), QString(), MsgIcon::Question});
    s.focus = "txtDatum";
    return s;
  }
  const Result r = saveCashDocument(db_, def_, doc, level);
  if (!r) {
    s.failure = r;
    s.focus = r.focus();
    return s;
  }
  if (!journalTyped_ || text("txtDnevnik").trimmed().isEmpty()) set("txtDnevnik", QString::number(doc.dnevnik));
  if (printAsked && printAsked() && print) print(doc);
  clearForNext();
  entering_ = false;
  s.saved = true;
  s.focus = "txtBrojKasaPrimi";
  return s;
}

}  // namespace dx::cashdesk
