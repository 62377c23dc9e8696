#include "vat/core/kniga_form.h"

#include <QSqlQuery>

#include "access/core/locks.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "finance/core/journal_table.h"

namespace dx::vat {

namespace {

QString dateText(const QDate& d) { return d.isValid() ? d.toString("dd-MM-yyyy") : QString(); }

bool isAmountBox(const QString& b) {
  const FieldRule* r = fieldRule(b);
  return r && r->keys == Keys::Amount;
}

}  // namespace

const std::vector<FieldRule>& fieldRules() {
  static const std::vector<FieldRule> rules{
      {"txtVidNalog", Keys::Free, 5, "txtNalog", nullptr},
      {"txtNalog", Keys::Free, 6, "", nullptr},  // NajdiDatum places the focus
      {"txtDatumNalog", Keys::Date, 10, "txtArhBroj", nullptr},
      {"txtArhBroj", Keys::Free, 20, "txtArhDatum", nullptr},
      {"txtArhDatum", Keys::Date, 10, "txtFraBroj", nullptr},
      {"txtFraBroj", Keys::Free, 20, "txtFraDatum", nullptr},
      {"txtFraDatum", Keys::Date, 10, "txtFraDospeva", nullptr},
      {"txtFraDospeva", Keys::Date, 10, "txtPartner", nullptr},
      {"txtPartner", Keys::Digits, 5, "txtPatnik", nullptr},
      {"txtPatnik", Keys::Digits, 5, "txtKontoVk", nullptr},
      {"txtKontoVk", Keys::Digits, 6, "txtIznosVk", nullptr},
      {"txtIznosVk", Keys::Amount, 0, "txtKonto1", nullptr},
      {"txtKonto1", Keys::Digits, 6, "txtIznos1", nullptr},
      {"txtKonto2", Keys::Digits, 6, "txtIznos2", nullptr},
      {"txtKonto3", Keys::Digits, 6, "txtIznos3", nullptr},
      {"txtKonto4", Keys::Digits, 6, "txtIznos4", nullptr},
      {"txtKonto5", Keys::Digits, 6, "txtIznos5", nullptr},
      {"txtIznos1", Keys::Amount, 0, "txtKonto2", nullptr},
      {"txtIznos2", Keys::Amount, 0, "txtKonto3", nullptr},
      {"txtIznos3", Keys::Amount, 0, "txtKonto4", nullptr},
      {"txtIznos4", Keys::Amount, 0, "txtKonto5", nullptr},
      {"txtIznos5", Keys::Amount, 0, "txtOsnov18", nullptr},
      {"txtOsnov18", Keys::Amount, 0, "txtDDV18", "txtOsnov5"},
      {"txtDDV18", Keys::Amount, 0, "txtOsnov5", nullptr},
      {"txtOsnov5", Keys::Amount, 0, "txtDDV5", "txtOsnov0"},
      {"txtDDV5", Keys::Amount, 0, "txtOsnov0", nullptr},
      {"txtOsnov0", Keys::Amount, 0, "cmdProveri", nullptr},
      {"txtZabeleska", Keys::Free, 70, "cmdProveri", nullptr},
      {"txtStavka", Keys::Digits, 0, "txtArhBroj", nullptr},
  };
  return rules;
}

const FieldRule* fieldRule(const QString& name) {
  for (const FieldRule& r : fieldRules())
    if (name == QLatin1String(r.name)) return &r;
  return nullptr;
}

std::optional<QChar> filterKey(Keys keys, QChar c) {
  if (keys == Keys::Amount && c == QLatin1Char(',')) c = QLatin1Char('.');
  c = c.toUpper();
  if (c.unicode() < 27) return c;
  switch (keys) {
    case Keys::Free: return c;
    case Keys::Digits:
    case Keys::Date: return c.isDigit() && c.unicode() < 128 ? std::optional<QChar>(c) : std::nullopt;
    case Keys::Amount:
      return (c.isDigit() && c.unicode() < 128) || c == QLatin1Char('.') ? std::optional<QChar>(c) : std::nullopt;
  }
  return std::nullopt;
}

KnigaForm::KnigaForm(QSqlDatabase db) : db_(std::move(db)) {
  boxes_["txtVidNalog"] = "TF";
  boxes_["txtNalog"] = "0";
  boxes_["txtStavka"] = "0";
  clearForm();
}

void KnigaForm::clearForm() {
  renumbered_ = false;
  for (const char* b : {"txtArhDatum", "txtFraBroj", "txtFraDatum", "txtFraDospeva", "lblPartner", "lblPatnik"})
    boxes_[b] = QString();
  for (const char* b : {"txtPartner", "txtPatnik", "txtIznosVk", "txtOsnov18", "txtOsnov5", "txtOsnov0", "txtDDV18",
                        "txtDDV5"})
    boxes_[b] = "0";
  for (int i = 1; i <= 5; ++i) {
    boxes_[QString("txtKonto%1").arg(i)] = QString();
    boxes_[QString("txtIznos%1").arg(i)] = "0";
    boxes_[QString("lblKonto%1").arg(i)] = QString();
  }
  for (const char* b : {"lblVkProtiv", "lblVkOsn", "lblVkDDV", "lblVkDolzi", "lblVkPobaruva"}) boxes_[b] = "0";
  boxes_["txtKontoVk"] = sideDefaults(side_).kontoVk;
  boxes_["txtKontoOsn18"] = kMemo18Dolzi;
  boxes_["txtKontoOsn5"] = kMemo5Dolzi;
}

Money KnigaForm::amount(const QString& box) const { return Money::parse(boxes_.value(box)).value_or(Money()); }

Step KnigaForm::chooseSide(Side side) {
  side_ = side;
  const SideDefaults d = sideDefaults(side);
  boxes_["txtStavka"] = "1";
  stavkaNalog_ = 0;
  journalRead_ = {};
  boxes_["txtKontoDDV18"] = d.kontoDdv18;
  boxes_["txtKontoDDV5"] = d.kontoDdv5;
  boxes_["txtVidNalog"] = d.vidNalog;
  Step s;
  ResultOf<NextNumbers> next = nextNumbers(db_, side);
  if (!next) {
    s.messages = next.messages();
    return s;
  }
  boxes_["txtStavka"] = QString::number(next.value.stavka);
  if (next.value.stavka > 1) boxes_["txtArhBroj"] = QString::number(next.value.arhBroj);
  clearForm();
  s.focus = "txtVidNalog";
  return s;
}

void KnigaForm::setVatAccounts(bool byTotalAccount) {
  const QString prefix = boxes_.value("txtKontoVk").trimmed().left(3);
  const bool foreign = byTotalAccount && prefix == (side_ == Side::Izlezni ? "121" : "221");
  const QString base = side_ == Side::Izlezni ? "2300" : "1300";
  boxes_["txtKontoDDV18"] = base + (foreign ? "3" : "1");
  boxes_["txtKontoDDV5"] = base + (foreign ? "4" : "2");
}

void KnigaForm::readJournal(qint64 broj) {
  // Read before the date and counter the window shows: a change between the
  // two reads refuses the posting rather than pass unseen.
  ResultOf<doc::AsRead> read = finance::readJournalAsRead(db_, boxes_.value("txtVidNalog"), broj);
  journalRead_ = read ? std::move(read.value) : doc::AsRead{};
}

Step KnigaForm::najdiDatum() {
  najdeno_ = 0;
  Step s;
  const qint64 broj = value::leadingWhole(boxes_.value("txtNalog"));
  readJournal(broj);
  QSqlQuery q(db_);
  if (Result r = run(q,
                     "SELECT nalStavka, nalDatum FROM dNalog WHERE nalVid = ? AND nalBroj = ? "
                     "ORDER BY nalStavka DESC LIMIT 1",
                     {nalog::storedKind(boxes_.value("txtVidNalog")), broj}, kTitleGreskaCitanje);
      !r) {
    s.messages = r.messages();
    return s;
  }
  if (q.next()) {
    najdeno_ = 1;
    boxes_["txtDatumNalog"] = dateText(value::dateFromDb(q.value(1)));
    stavkaNalog_ = q.value(0).toLongLong() + 1;
    datumNalogEnabled_ = false;
    s.focus = "txtArhBroj";
  } else {
    datumNalogEnabled_ = true;
    s.focus = "txtDatumNalog";
  }
  return s;
}

Step KnigaForm::accountTest(const QString& box, int code) {
  Step s;
  QSqlQuery q(db_);
  if (Result r = run(q, "SELECT kplOpis, kplKnizi FROM dKplan WHERE kplKonto = ?", {boxes_.value(box)},
                     kTitleGreskaCitanje);
      !r) {
    s.messages = r.messages();
    return s;
  }
  if (!q.next()) {
    s.pickAccount = true;
    s.opsto = code;
    return s;
  }
  if (!value::yesNoFromDb(q.value(1))) {
    s.messages << kMsgKontoZabraneto;
    return s;
  }
  boxes_["txtZabeleska"] = q.value(0).toString();
  if (code >= 11) boxes_[QString("lblKonto%1").arg(code - 10)] = q.value(0).toString();
  return s;
}

Step KnigaForm::enter(const QString& field) {
  Step s;
  if (field == "txtNalog") {
    datumNalogEnabled_ = true;
    boxes_["txtDatumNalog"] = dateText(today_);
    QSqlQuery q(db_);
    if (Result r = run(q, "SELECT MAX(nalBroj) FROM dNalog WHERE nalVid = ?",
                       {nalog::storedKind(boxes_.value("txtVidNalog"))}, kTitleGreskaCitanje);
        !r) {
      s.messages = r.messages();
      return s;
    }
    boxes_["txtNalog"] = QString::number(q.next() ? q.value(0).toLongLong() + 1 : 1);
  } else if (field == "txtDatumNalog") {
    boxes_[field] = QString();
  } else if (field == "txtArhDatum" || field == "txtFraDatum" || field == "txtFraDospeva") {
    if (najdeno_ == 0) boxes_[field] = QString();
    if (field == "txtFraDatum" && side_ == Side::Izlezni && mode_ == EntryMode::New) {
      ResultOf<bool> dup = invoiceInSide(db_, side_, boxes_.value("txtFraBroj"));
      if (!dup) {
        s.messages = dup.messages();
      } else if (dup.value) {
        s.messages << kMsgFakturaPostoi;
        najdeno_ = 1;
        s.focus = "txtFraBroj";
      }
    }
  } else if (field == "txtArhBroj") {
    if (najdeno_ == 1) s = najdiDatum(), s.focus.clear();
    const QDate d = value::readDate(boxes_.value("txtDatumNalog"));
    if (!d.isValid()) {
      s.messages << kMsgLosDatumNALOG + boxes_.value("txtDatumNalog");
      s.focus = "txtDatumNalog";
      return s;
    }
    pisi_ = brisi_ = true;
    if (access::zabranaStatus(db_, d) != access::LockState::Open) {
      s.messages << kMsgZabranetPeriod;
      pisi_ = brisi_ = false;
    }
  } else if (field == "txtKonto1") {
    setVatAccounts(true);
  } else if (field == "txtIznosVk") {
    s = accountTest("txtKontoVk", 10);
  } else if (field.startsWith("txtIznos")) {
    const int n = field.right(1).toInt();
    const QString konto = QString("txtKonto%1").arg(n);
    if (!boxes_.value(konto).trimmed().isEmpty()) s = accountTest(konto, 10 + n);
  } else if (field == "txtOsnov18" || field == "txtOsnov5" || field == "txtOsnov0") {
    boxes_["txtZabeleska"] = QString();
    totals(field == "txtOsnov0");
  } else if (field == "txtDDV18" || field == "txtDDV5") {
    const bool r18 = field == "txtDDV18";
    boxes_[field] = bez_ ? "0"
                         : QString::number(
                               predlogDdv(amount(r18 ? "txtOsnov18" : "txtOsnov5"), r18 ? 18 : 5).wholeDenars());
  } else if (field == "txtPatnik") {
    QSqlQuery q(db_);
    if (Result r = run(q, "SELECT dobIme1 FROM dDobkup WHERE dobKluc = ?",
                       {value::leadingWhole(boxes_.value("txtPartner"))}, kTitleGreskaCitanje);
        !r) {
      s.messages = r.messages();
      return s;
    }
    if (q.next())
      boxes_["lblPartner"] = q.value(0).toString();
    else
      s.pickPartner = true;
  }
  return s;
}

Step KnigaForm::leave(const QString& field) {
  Step s;
  if (field == "txtVidNalog") {
    const QString vid = boxes_.value(field).trimmed().toUpper();
    boxes_[field] = vid;
    if (vid != "TF" && vid != "IF") {
      s.messages << kMsgVidoviNalozi;
      s.focus = "optVlezni";
    }
  } else if (field == "txtNalog") {
    s = najdiDatum();
  } else if (field == "txtArhBroj") {
    najdeno_ = 0;
  } else if (field == "txtArhDatum") {
    if (value::readDate(boxes_.value(field)).isValid()) setVatAccounts(false);
  } else if (field == "txtFraBroj") {
    if (boxes_.value(field).trimmed().isEmpty()) s.messages << kMsgZadolzitelnoFaktura;
  } else if (field == "txtIznosVk" || (field.startsWith("txtIznos") && field.size() == 9)) {
    if (boxes_.value(field).trimmed().isEmpty()) boxes_[field] = "0";
    const std::optional<Money> a = Money::parse(boxes_.value(field));
    if (!a) {  // nothing that reads as a number: refused before any look-up
      s.messages << kMsgMolamIznos;
      s.focus = field;
      return s;
    }
    boxes_[field] = value::amount(*a);
    const bool total = field == "txtIznosVk";
    const QString konto = total ? QString("txtKontoVk") : "txtKonto" + field.right(1);
    const int code = total ? 10 : 10 + field.right(1).toInt();
    if (*a > Money() && (total || boxes_.value(konto).trimmed().size() < 5)) s = accountTest(konto, code);
    if (a->isZero() && boxes_.value(konto).size() > 1) {
      s.messages << kMsgMolamIznos;
      s.focus = field;
    }
  } else if (isAmountBox(field)) {
    const std::optional<Money> a = Money::parse(boxes_.value(field).trimmed().isEmpty() ? "0" : boxes_.value(field));
    if (!a) {
      s.messages << kMsgMolamIznos;
      s.focus = field;
      return s;
    }
    boxes_[field] = value::amount(*a);
    totals(field == "txtDDV18" || field == "txtDDV5", field == "txtOsnov0");
    // Without the right of deduction a base proposes no VAT.
    if (bez_ && field == "txtOsnov18") boxes_["txtDDV18"] = "0";
    if (bez_ && field == "txtOsnov5") boxes_["txtDDV5"] = "0";
  }
  return s;
}

void KnigaForm::totals(bool ddv, bool osnovi) {
  const Check c = vat::proveri(entry());
  boxes_["lblVkProtiv"] = value::amount(c.protiv);
  if (ddv) boxes_["lblVkDDV"] = value::amount(c.ddv);
  if (osnovi) boxes_["lblVkOsn"] = value::amount(c.osnovi);
}

Step KnigaForm::pressEnter(const QString& field) {
  Step s = leave(field);
  if (!s.focus.isEmpty() || !s.messages.isEmpty() || s.pickAccount || s.pickPartner) return s;
  const FieldRule* r = fieldRule(field);
  if (!r) return s;
  if (bez_ && r->nextBez) {
    boxes_[field == "txtOsnov18" ? "txtDDV18" : "txtDDV5"] = "0";
    s.focus = r->nextBez;
  } else {
    s.focus = r->next;
  }
  return s;
}

Step KnigaForm::fetch() {
  Step s;
  const std::optional<qint64> n = value::readWhole(boxes_.value("txtStavka"));
  if (!n) {  // no number: no look-up
    s.messages << kMsgStavkaNePostoi;
    mode_ = EntryMode::New;
    return s;
  }
  ResultOf<std::optional<BookEntry>> found = findEntry(db_, side_, *n);
  if (!found) {
    s.messages = found.messages();
    return s;
  }
  if (!found.value) {
    if (!renumbered_) s.messages << kMsgStavkaNePostoi;
    mode_ = EntryMode::New;
    return s;
  }
  renumbered_ = false;
  const BookEntry& e = *found.value;
  boxes_["txtArhBroj"] = QString::number(e.nalog);
  boxes_["txtNalog"] = QString::number(e.nalog);
  boxes_["txtArhDatum"] = dateText(e.arhDatum);
  boxes_["txtFraBroj"] = e.fraBroj;
  boxes_["txtFraDatum"] = dateText(e.fraDatum);
  boxes_["txtFraDospeva"] = dateText(e.fraDospeva);
  boxes_["txtPartner"] = QString::number(e.partner);
  boxes_["txtPatnik"] = QString::number(e.patnik);
  boxes_["txtKontoVk"] = e.kontoVk;
  boxes_["txtIznosVk"] = value::amount(e.iznosVk);
  for (int i = 0; i < 5; ++i) {
    boxes_[QString("txtKonto%1").arg(i + 1)] = e.konto[i];
    boxes_[QString("txtIznos%1").arg(i + 1)] = value::amount(e.iznos[i]);
  }
  boxes_["txtOsnov18"] = value::amount(e.osnov18);
  boxes_["txtOsnov5"] = value::amount(e.osnov5);
  boxes_["txtOsnov0"] = value::amount(e.osnov0);
  boxes_["txtDDV18"] = value::amount(e.ddv18);
  boxes_["txtDDV5"] = value::amount(e.ddv5);
  boxes_["txtZabeleska"] = e.zabeleska;
  // The sums are those of the entry shown, as stored.
  showSums(vat::proveri(e));
  auto name = [&](const QString& sql, qint64 key) {
    QString n = QStringLiteral(" ??? ");
    QSqlQuery q = exec(db_, sql, {key});
    if (key > 0 && q.next()) n = q.value(0).toString();
    return n;
  };
  boxes_["lblPartner"] = name("SELECT dobIme1 FROM dDobkup WHERE dobKluc = ?", e.partner);
  boxes_["lblPatnik"] = name("SELECT patIme FROM dPatnik WHERE patKluc = ?", e.patnik);
  readJournal(e.nalog);
  QSqlQuery q(db_);
  if (Result r = run(q,
                     "SELECT nalStavka, nalDatum FROM dNalog WHERE nalVid = ? AND nalBroj = ? "
                     "ORDER BY nalStavka DESC LIMIT 1",
                     {nalog::storedKind(boxes_.value("txtVidNalog")), e.nalog}, kTitleGreskaCitanje);
      r && q.next()) {
    stavkaNalog_ = q.value(0).toLongLong() + 1;
    boxes_["txtDatumNalog"] = dateText(value::dateFromDb(q.value(1)));
  }
  najdeno_ = 1;
  mode_ = EntryMode::Stored;
  s.focus = "cmdBrisi";
  return s;
}

void KnigaForm::showSums(const Check& c) {
  boxes_["lblVkProtiv"] = value::amount(c.protiv);
  boxes_["lblVkOsn"] = value::amount(c.osnovi);
  boxes_["lblVkDDV"] = value::amount(c.ddv);
  boxes_["lblVkDolzi"] = value::amount(c.dolzi);
  boxes_["lblVkPobaruva"] = value::amount(c.pobaruva);
}

Step KnigaForm::proveri() {
  Step s;
  const Check c = vat::proveri(entry());
  showSums(c);
  if (c.ok) {
    pisi_ = true;
    s.focus = "cmdPisi";
  } else {
    s.messages << kMsgNeSeSlozuvaat;
    s.focus = "txtIznosVk";
  }
  return s;
}

BookEntry KnigaForm::entry() const {
  BookEntry e;
  e.side = side_;
  e.stavka = value::readWhole(boxes_.value("txtStavka")).value_or(0);
  e.vidNalog = nalog::storedKind(boxes_.value("txtVidNalog"));
  e.nalog = value::leadingWhole(boxes_.value("txtNalog"));
  e.datumNalog = value::readDate(boxes_.value("txtDatumNalog"));
  e.arhDatum = value::readDate(boxes_.value("txtArhDatum"));
  e.fraBroj = boxes_.value("txtFraBroj");
  e.fraDatum = value::readDate(boxes_.value("txtFraDatum"));
  e.fraDospeva = value::readDate(boxes_.value("txtFraDospeva"));
  e.partner = value::leadingWhole(boxes_.value("txtPartner"));
  e.partnerIme = boxes_.value("lblPartner");
  e.patnik = value::leadingWhole(boxes_.value("txtPatnik"));
  e.kontoVk = boxes_.value("txtKontoVk");
  e.iznosVk = amount("txtIznosVk");
  for (int i = 0; i < 5; ++i) {
    e.konto[i] = boxes_.value(QString("txtKonto%1").arg(i + 1));
    e.iznos[i] = amount(QString("txtIznos%1").arg(i + 1));
  }
  e.kontoDdv18 = boxes_.value("txtKontoDDV18");
  e.kontoDdv5 = boxes_.value("txtKontoDDV5");
  e.osnov18 = amount("txtOsnov18");
  e.osnov5 = amount("txtOsnov5");
  e.osnov0 = amount("txtOsnov0");
  e.ddv18 = amount("txtDDV18");
  e.ddv5 = amount("txtDDV5");
  e.zabeleska = boxes_.value("txtZabeleska");
  return e;
}

Step KnigaForm::save(const finance::Access& access, bool repost, const Currency& currency) {
  Step s;
  const bool stored = mode_ == EntryMode::Stored;
  SaveRequest req{entry(), stored, !stored || repost, stavkaNalog_, currency};
  req.journal = journalRead_;
  ResultOf<Saved> r = saveEntry(db_, access, req);
  if (!r) {
    // A failure of the database is said, never shown as nothing: the boxes
    // keep what was typed for the next save.
    if (r.isDbError()) s.failure = r;
    s.messages = r.messages();
    s.focus = r.focus();
    // The journal as another station left it: its date and counter again.
    if (r.refusedBecause(doc::DocRefusal::DocumentChanged)) s.messages += najdiDatum().messages;
    // A number taken meanwhile (or none): the free one named is the entry's.
    if (r.value.next > 0) {
      boxes_["txtStavka"] = QString::number(r.value.next);
      renumbered_ = true;
    }
    return s;
  }
  stavkaNalog_ = r.value.lastLine;
  // A journal the save began is read for the next posting.
  if (!journalRead_.stored()) readJournal(req.entry.nalog);
  if (boxes_.value("txtZabeleska").isEmpty()) boxes_["txtZabeleska"] = " ";
  clearForm();
  // The next number free as the save left the side.
  boxes_["txtStavka"] = QString::number(r.value.next);
  boxes_["txtArhBroj"] = QString::number(value::leadingWhole(boxes_.value("txtArhBroj")) + 1);
  mode_ = EntryMode::New;
  pisi_ = brisi_ = true;
  s.focus = "txtArhBroj";
  return s;
}

Step KnigaForm::remove(const finance::Access& access, bool withLines) {
  Step s;
  const std::optional<qint64> n = value::readWhole(boxes_.value("txtStavka"));
  Result r = n ? deleteEntry(db_, access, side_, *n, withLines, boxes_.value("txtVidNalog"),
                             value::readDate(boxes_.value("txtDatumNalog")))
               : Result::refused(kMsgStavkaNePostoi);
  if (!r) {
    if (r.isDbError()) s.failure = r;
    s.messages = r.messages();
    return s;
  }
  // Only a delete that went through leaves the stored entry; a failed one
  // keeps it shown as stored.
  mode_ = EntryMode::New;
  s.messages << "zavrsi" << "Uspesno izbrisana stavka";
  clearForm();
  s.focus = "txtArhBroj";
  return s;
}

}  // namespace dx::vat
