#include "vat/core/client_book.h"
#include "vat/core/book_row.h"

#include <QSqlQuery>

#include "access/core/locks.h"
#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"
#include "finance/core/journal_table.h"
#include "finance/core/journal_writer.h"

namespace dx::vat::client {

using finance::JournalLine;

namespace {

StoredClientEntry clientFromRow(const QSqlQuery& q) {
  StoredClientEntry s;
  s.book = bookEntryFromRow(q);
  BookEntry& e = s.book;
  s.vidNalog = q.value(kBookColumnCount).toString().trimmed();
  s.nalog = q.value(kBookColumnCount + 1).toLongLong();
  // The archive number: the window shows it, and it named the journal of
  // entries written before the journal was kept.
  s.arhBroj = e.nalog;
  e.nalog = s.nalog > 0 ? s.nalog : s.arhBroj;
  if (!s.vidNalog.isEmpty()) e.vidNalog = s.vidNalog;
  return s;
}

// The row: its header columns always, its amounts, accounts, note and
// journal when it is posted.  `arhBroj` is the archive number typed.
Result writeClientRow(const QSqlDatabase& db, const BookEntry& e, qint64 arhBroj, bool insert, bool posted) {
  return writeBookRow(db, e, arhBroj, insert, posted, {"kniVidNalog", "kniBrojNalog"},
                      {nalog::storedKind(e.vidNalog), e.nalog});
}

Result clientLockTest(const QSqlDatabase& db, const std::vector<QDate>& dates) {
  ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db);
  if (!locks) return locks;
  for (const QDate& d : dates)
    if (d.isValid() && locks.value.isLocked(d))
      return Result::refused(kMsgZabranetPeriod).because(BookRefusal::Locked);
  return Result::ok();
}

// The lines of the journal that carry the invoice number, deleted; refused
// when one of them lies in a locked month.
Result deleteClientLines(const QSqlDatabase& db, const finance::Access& access, const QString& vid, qint64 broj,
                         const QString& fraBroj) {
  if (vid.isEmpty() || broj <= 0) return Result::ok();
  ResultOf<std::vector<JournalLine>> lines = finance::readJournal(db, vid, broj);
  if (!lines) return lines;
  std::vector<QDate> dates;
  for (const JournalLine& l : lines.value)
    if (l.dokument == fraBroj) dates.push_back(l.datum);
  if (Result r = clientLockTest(db, dates); !r) return r;
  for (const JournalLine& l : lines.value)
    if (l.dokument == fraBroj)
      if (Result r = finance::deleteLine(db, access, vid, broj, l, finance::kNoWindow); !r) return r;
  return Result::ok();
}

Result clientAccounts(const QSqlDatabase& db, const BookEntry& e) {
  std::vector<QString> accounts{e.kontoVk.trimmed()};
  for (int i = 0; i < 5; ++i)
    if (e.iznos[i] != Money() || !e.konto[i].trimmed().isEmpty()) accounts.push_back(e.konto[i].trimmed());
  if (e.ddv18 > Money()) accounts.push_back(e.kontoDdv18.trimmed());
  if (e.ddv5 > Money()) accounts.push_back(e.kontoDdv5.trimmed());
  static const char* const kBoxes[] = {"txtKontoVk", "txtKonto1", "txtKonto2", "txtKonto3", "txtKonto4", "txtKonto5"};
  for (size_t i = 0; i < accounts.size(); ++i) {
    ResultOf<std::optional<QString>> p = accountProblem(db, accounts[i]);
    if (!p) return p;
    if (p.value) return Result::refused(*p.value, i < 6 ? kBoxes[i] : "").because(BookRefusal::Invalid);
  }
  return Result::ok();
}

}  // namespace

QString journalKind(const QString& typed) {
  const QString k = typed.trimmed().toUpper();
  if (k == kVidTF || k == kVidIF || k == kVidUvoz) return k;
  return {};
}

QString domesticKind(Side side) { return side == Side::Izlezni ? kVidIF : kVidTF; }

Check clientCheck(const BookEntry& e, bool invoiceTaken) {
  Check c = proveri(e);
  if (!c.ok && !c.dolzi.isOverflow() && !c.pobaruva.isOverflow() && c.dolzi > Money() && c.pobaruva > Money()) {
    const Money gap = c.dolzi - c.pobaruva, denar = Money::fromDenars(1);
    c.ok = gap >= Money() - denar && gap <= denar;
  }
  c.ok = c.ok && invoiceTaken;
  return c;
}

std::vector<JournalLine> clientPostingLines(const ClientEntry& e) {
  BookEntry b = e.book;
  std::vector<JournalLine> lines = postingLines(b);
  // The line of the total: first on the outgoing side, after the counter and
  // VAT lines on the incoming one.
  size_t total = 0;
  if (b.side == Side::Vlezni) {
    total = 0;
    for (int i = 0; i < 5; ++i)
      if (b.iznos[i] > Money()) ++total;
    if (b.ddv18 > Money()) ++total;
    if (b.ddv5 > Money()) ++total;
  }
  if (total < lines.size()) {
    JournalLine& l = lines[total];
    l.deviza = e.deviza.trimmed().isEmpty() ? QStringLiteral("MKD") : e.deviza.trimmed().toUpper().left(3);
    l.devDolzi = Money();
    l.devPobaruva = Money();
    (b.side == Side::Izlezni ? l.devDolzi : l.devPobaruva) = e.devizenIznos;
  }
  // The rounding's denar apart: the balancing line of every posting.
  finance::Journal j;
  j.datum = b.datumNalog;
  j.lines = lines;
  finance::Balancing balancing;
  balancing.creditDocument = balancing.debitDocument = b.fraBroj;
  std::vector<JournalLine> ruled =
      finance::applyRules(j, {.rounding = finance::Rounding::None, .balancing = balancing});
  if (ruled.size() > lines.size()) {
    JournalLine l = ruled.back();
    l.stavka = 0;
    lines.push_back(l);
  }
  return lines;
}

ResultOf<qint64> nextJournalNumber(const QSqlDatabase& db, const QString& vidNalog) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT MAX(nalBroj) FROM dNalog WHERE nalVid = ?", {nalog::storedKind(vidNalog)},
                     kTitleGreskaCitanje);
      !r)
    return r;
  qint64 n = 0;
  if (q.next() && !q.value(0).isNull()) n = q.value(0).toLongLong();
  return ResultOf<qint64>::okWith(n + 1);
}

ResultOf<Proposal> propose(const QSqlDatabase& db, Side side, const QString& vidNalog) {
  Proposal p;
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT kniStavka, kniArhBroj FROM dKniga WHERE kniVid = ? ORDER BY kniStavka DESC LIMIT 1",
                     {static_cast<int>(side)}, kTitleGreskaCitanje);
      !r)
    return r;
  if (q.next()) {
    p.stavka = q.value(0).toLongLong() + 1;
    p.arhBroj = q.value(1).toLongLong() + 1;
  }
  ResultOf<qint64> n = nextJournalNumber(db, vidNalog);
  if (!n) return n;
  p.nalog = n.value;
  return ResultOf<Proposal>::okWith(p);
}

ResultOf<JournalFound> findJournal(const QSqlDatabase& db, const QString& vidNalog, qint64 nalog) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT nalStavka, nalDatum FROM dNalog WHERE nalVid = ? AND nalBroj = ? "
                     "ORDER BY nalStavka DESC LIMIT 1",
                     {dx::nalog::storedKind(vidNalog), nalog}, kTitleGreskaCitanje);
      !r)
    return r;
  JournalFound f;
  if (q.next()) {
    f.exists = true;
    f.lastLine = q.value(0).toLongLong();
    f.datum = value::dateFromDb(q.value(1));
  }
  return ResultOf<JournalFound>::okWith(f);
}

ResultOf<std::optional<QString>> accountProblem(const QSqlDatabase& db, const QString& konto) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT kplKnizi FROM dKplan WHERE kplKonto = ?", {konto.trimmed()}, kTitleGreskaCitanje); !r)
    return r;
  std::optional<QString> p;
  if (!q.next()) p = QString::fromUtf8(kMsgKontoNePostoi) + konto.trimmed();
  else if (!value::yesNoFromDb(q.value(0))) p = QString::fromUtf8(kMsgKontoZabraneto);
  return ResultOf<std::optional<QString>>::okWith(p);
}

ResultOf<std::optional<StoredClientEntry>> findClientEntry(const QSqlDatabase& db, Side side, qint64 stavka) {
  QSqlQuery q(db);
  if (Result r = run(q, bookSelect(", kniVidNalog, kniBrojNalog") + "WHERE kniVid = ? AND kniStavka = ?",
                     {static_cast<int>(side), stavka}, kTitleGreskaCitanje);
      !r)
    return r;
  std::optional<StoredClientEntry> e;
  if (q.next()) e = clientFromRow(q);
  return ResultOf<std::optional<StoredClientEntry>>::okWith(e);
}

ResultOf<qint64> entryOfInvoice(const QSqlDatabase& db, const QString& fraBroj) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT kniStavka FROM dKniga WHERE kniVid IN (1, 2) AND kniFraBroj = ? "
                     "ORDER BY kniVid DESC, kniStavka LIMIT 1",
                     {fraBroj}, kTitleGreskaCitanje);
      !r)
    return r;
  return ResultOf<qint64>::okWith(q.next() ? q.value(0).toLongLong() : 0);
}

ResultOf<ClientSaved> saveClientEntry(const QSqlDatabase& db, const finance::Access& access, const ClientSave& req) {
  BookEntry e = req.entry.book;
  if (Result r = finance::refuseLevel(access, req.stored ? finance::kLevelChange : finance::kLevelAdd,
                                      req.stored ? finance::kMsgNoRightChange : finance::kMsgNoRightWrite);
      !r)
    return r;
  if (e.stavka <= 0) return Result::refused(kMsgNemaStavka, "txtStavka").because(BookRefusal::NoNumber);
  const bool posting = !req.stored || req.post;
  e.vidNalog = journalKind(e.vidNalog);
  if (posting && e.vidNalog.isEmpty())
    return Result::refused(kMsgVidoviNalozi, "txtVidNalog").because(BookRefusal::Invalid);
  if (posting && !e.datumNalog.isValid())
    return Result::refused(kMsgLosDatumNalog, "txtDatumNalog").because(BookRefusal::Invalid);
  if (posting && !clientCheck(e, req.invoiceTaken).ok)
    return Result::refused(kMsgNeSeSlozuvaat, "txtIznosVk").because(BookRefusal::Unbalanced);
  if (posting && !req.newJournal && e.nalog <= 0)
    return Result::refused(kMsgLosDatumNalog, "txtNalog").because(BookRefusal::Invalid);
  ClientSaved saved;
  saved.stavka = e.stavka;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    ResultOf<std::optional<StoredClientEntry>> old = findClientEntry(db, e.side, e.stavka);
    if (!old) return old;
    if (!req.stored && old.value) {
      // The refusal names a number free as the side stands.
      ResultOf<NextNumbers> free = nextNumbers(db, e.side);
      if (!free) return free;
      saved.next = free.value.stavka;
      return Result::refused(kMsgStavkaPostoi + QString::number(free.value.stavka), "txtStavka")
          .because(BookRefusal::NumberTaken);
    }
    if (req.stored && !old.value)
      return Result::refused(kMsgStavkaNePostoi, "txtStavka").because(BookRefusal::NotFound);
    if (!req.stored && e.side == Side::Izlezni) {
      ResultOf<bool> dup = invoiceInSide(db, e.side, e.fraBroj, 0);
      if (!dup) return dup;
      if (dup.value) return Result::refused(kMsgFakturaPostoi, "txtFraBroj").because(BookRefusal::NumberTaken);
    }
    CodeCheck codes;
    codes.needUnlessZero(codelists::kPartners, e.partner, "txtPartner");
    codes.needUnlessZero(codelists::kUnits, e.patnik, "txtPatnik");
    if (Result c = codes.run(db); !c) return c;
    if (posting)
      if (Result a = clientAccounts(db, e); !a) return a;
    // The number offered next, as this save leaves the side.
    auto offerNext = [&]() -> Result {
      ResultOf<qint64> next = nextFreeAfter(db, e.side, e.stavka);
      if (!next) return next;
      saved.next = next.value;
      return Result::ok();
    };
    if (!posting) {
      if (Result w = writeClientRow(db, e, req.entry.arhBroj, false, false); !w) return w;
      return offerNext();
    }

    if (Result l = clientLockTest(db, {e.datumNalog}); !l) return l;
    if (req.stored)
      if (Result d = deleteClientLines(db, access, old.value->vidNalog, old.value->nalog, old.value->book.fraBroj); !d)
        return d;
    if (req.newJournal) {
      ResultOf<qint64> n = nextJournalNumber(db, e.vidNalog);
      if (!n) return n;
      e.nalog = n.value;
    }
    ResultOf<JournalFound> j = findJournal(db, e.vidNalog, e.nalog);
    if (!j) return j;
    ClientEntry ce = req.entry;
    ce.book = e;
    std::vector<JournalLine> lines = clientPostingLines(ce);
    qint64 n = j.value.lastLine;
    if (n + static_cast<qint64>(lines.size()) > kMaxLineNumber)
      return Result::refused(kMsgPremnoguStavki).because(BookRefusal::TooManyLines);
    if (Result w = writeClientRow(db, e, req.entry.arhBroj, !req.stored, true); !w) return w;
    if (Result o = offerNext(); !o) return o;
    for (JournalLine& l : lines) {
      l.stavka = ++n;
      ResultOf<JournalLine> a = finance::addLine(db, access, e.vidNalog, e.nalog, l, finance::kNoWindow);
      if (!a) return a;
      if (a.value.stavka != l.stavka) return Result::refused(finance::kMsgLineNumberTaken);
    }
    saved.nalog = e.nalog;
    saved.lastLine = n;
    saved.lines = static_cast<int>(lines.size());
    return Result::ok();
  });
  // A refusal of the number taken hands back the free one it names.
  if (!r) return saved.next > 0 && r.refusedBecause(BookRefusal::NumberTaken)
                     ? ResultOf<ClientSaved>(r, ClientSaved{.stavka = e.stavka, .next = saved.next})
                     : ResultOf<ClientSaved>(r);
  return ResultOf<ClientSaved>::okWith(saved);
}

Result deleteClientEntry(const QSqlDatabase& db, const finance::Access& access, Side side, qint64 stavka,
                         bool withLines) {
  if (Result r = finance::refuseLevel(access, finance::kLevelDelete, finance::kMsgNoRightDelete); !r) return r;
  return inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        ResultOf<std::optional<StoredClientEntry>> old = findClientEntry(db, side, stavka);
        if (!old) return old;
        if (!old.value) return Result::refused(kMsgStavkaNePostoi, "txtStavka").because(BookRefusal::NotFound);
        const StoredClientEntry& s = *old.value;
        // The lock of the month the entry was posted in.
        ResultOf<JournalFound> j = findJournal(db, s.book.vidNalog, s.book.nalog);
        if (!j) return j;
        if (Result l = clientLockTest(db, {j.value.datum}); !l) return l;
        QSqlQuery q(db);
        if (Result d = run(q, "DELETE FROM dKniga WHERE kniVid = ? AND kniStavka = ?", {static_cast<int>(side), stavka},
                           kTitleGreskaBrisenje);
            !d)
          return d;
        if (withLines) return deleteClientLines(db, access, s.book.vidNalog, s.book.nalog, s.book.fraBroj);
        return Result::ok();
      },
      kTitleGreskaBrisenje);
}

}  // namespace dx::vat::client
