#include "vat/core/invoice_book.h"
#include "vat/core/book_row.h"

#include <QSqlQuery>

#include "access/core/locks.h"
#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"
#include "finance/core/journal_table.h"

namespace dx::vat {

using finance::JournalLine;

namespace {

// The partner and business unit the row writes, and with the amounts its
// accounts, in their code lists as stored now (0 or an empty account: none).
Result checkCodes(const QSqlDatabase& db, const BookEntry& e, bool amounts) {
  static const char* const kAccountBoxes[5] = {"txtKonto1", "txtKonto2", "txtKonto3", "txtKonto4", "txtKonto5"};
  CodeCheck codes;
  codes.needUnlessZero(codelists::kPartners, e.partner, "txtPartner");
  codes.needUnlessZero(codelists::kUnits, e.patnik, "txtPatnik");
  if (amounts) {
    codes.needUnlessZero(codelists::kAccounts, e.kontoVk.trimmed(), "txtKontoVk");
    for (int i = 0; i < 5; ++i) codes.needUnlessZero(codelists::kAccounts, e.konto[i].trimmed(), kAccountBoxes[i]);
  }
  return codes.run(db);
}

Result lockTest(const QSqlDatabase& db, const std::vector<QDate>& dates) {
  ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db);
  if (!locks) return locks;
  for (const QDate& d : dates)
    if (locks.value.isLocked(d)) return Result::refused(kMsgZabranetPeriod).because(BookRefusal::Locked);
  return Result::ok();
}

// Deletes the lines of the journal that carry the invoice number.
Result deleteInvoiceLines(const QSqlDatabase& db, const finance::Access& access, const QString& vid, qint64 broj,
                          const QString& fraBroj) {
  ResultOf<std::vector<JournalLine>> lines = finance::readJournal(db, vid, broj);
  if (!lines) return lines;
  std::vector<QDate> dates;
  for (const JournalLine& l : lines.value)
    if (l.dokument == fraBroj) dates.insert(dates.end(), {l.datum, l.datIzd, l.datDos});
  if (Result r = lockTest(db, dates); !r) return r;
  for (const JournalLine& l : lines.value)
    if (l.dokument == fraBroj)
      if (Result r = finance::deleteLine(db, access, vid, broj, l, finance::kNoWindow); !r) return r;
  return Result::ok();
}

}  // namespace

SideDefaults sideDefaults(Side side) {
  if (side == Side::Izlezni) return {"IF", "12000", "23001", "23002"};
  return {"TF", "22000", "13001", "13002"};
}

Money zaokruzi(Money x) { return x.zaokruzi(); }

Money predlogDdv(Money base, int percent) { return zaokruzi(base.timesPercent(Percent::whole(percent))); }

Check proveri(const BookEntry& e) {
  Check c;
  for (const Money& m : e.iznos) c.protiv += m;
  c.osnovi = e.osnov18 + e.osnov5 + e.osnov0;
  c.ddv = e.ddv18 + e.ddv5;
  c.dolzi = e.iznosVk + c.osnovi;
  c.pobaruva = c.protiv + c.ddv + c.osnovi;
  c.ok = !c.dolzi.isOverflow() && !c.pobaruva.isOverflow() && c.dolzi > Money() && c.pobaruva > Money() &&
         c.dolzi == c.pobaruva;
  return c;
}

bool asksCurrency(const BookEntry& e) {
  return e.kontoVk.left(3) == (e.side == Side::Izlezni ? QLatin1String("121") : QLatin1String("221"));
}

QString currencyCode(const QString& answer) { return answer.left(3).leftJustified(3, QLatin1Char(' ')); }

QString lineText(const QString& note) { return note.trimmed().left(40); }

std::vector<JournalLine> postingLines(const BookEntry& e, const Currency& currency) {
  const QString text = lineText(e.zabeleska);
  const Money zero;
  auto line = [&](const QString& konto, qint64 partner, Money dolzi, Money pobaruva, const QString& opis) {
    JournalLine l;
    l.datum = e.datumNalog;
    l.konto = konto;
    l.partner = partner;
    l.patnik = e.patnik;
    l.dokument = e.fraBroj;
    l.opis = opis;
    l.datIzd = e.fraDatum;
    l.datDos = e.fraDospeva;
    l.dolzi = dolzi;
    l.pobaruva = pobaruva;
    return l;
  };
  const bool asks = asksCurrency(e);
  auto partnerLine = [&](Money dolzi, Money pobaruva, const QString& opis) {
    JournalLine l = line(e.kontoVk, e.partner, dolzi, pobaruva, opis);
    if (asks) {
      l.deviza = currencyCode(currency.kod);
      (e.side == Side::Izlezni ? l.devDolzi : l.devPobaruva) = currency.iznos;
    }
    return l;
  };
  std::vector<JournalLine> out;
  if (e.side == Side::Izlezni) {
    out.push_back(partnerLine(e.iznosVk, zero, text.isEmpty() ? QStringLiteral("  ") : text));
    for (int i = 0; i < 5; ++i)
      if (e.iznos[i] > zero) out.push_back(line(e.konto[i], kCounterPartner, zero, e.iznos[i], text));
    if (e.ddv18 > zero) out.push_back(line(e.kontoDdv18, e.partner, zero, e.ddv18, text));
    if (e.ddv5 > zero) out.push_back(line(e.kontoDdv5, e.partner, zero, e.ddv5, text));
    return out;
  }
  for (int i = 0; i < 5; ++i)
    if (e.iznos[i] > zero) out.push_back(line(e.konto[i], kCounterPartner, e.iznos[i], zero, text));
  if (e.ddv18 > zero) out.push_back(line(e.kontoDdv18, e.partner, e.ddv18, zero, text));
  if (e.ddv5 > zero) out.push_back(line(e.kontoDdv5, e.partner, e.ddv5, zero, text));
  out.push_back(partnerLine(zero, e.iznosVk, lineText(e.partnerIme)));
  if (e.osnov18 > zero) {
    out.push_back(line(kMemo18Dolzi, e.partner, e.osnov18, zero, text));
    out.push_back(line(kMemo18Pobaruva, e.partner, zero, e.osnov18, text));
  }
  if (e.osnov5 > zero) {
    out.push_back(line(kMemo5Dolzi, e.partner, e.osnov5, zero, text));
    out.push_back(line(kMemo5Pobaruva, e.partner, zero, e.osnov5, text));
  }
  return out;
}

ResultOf<NextNumbers> nextNumbers(const QSqlDatabase& db, Side side) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT kniStavka, kniArhBroj FROM dKniga WHERE kniVid = ? ORDER BY kniStavka DESC LIMIT 1",
                     {static_cast<int>(side)}, kTitleGreskaCitanje);
      !r)
    return r;
  NextNumbers n;
  if (q.next()) {
    n.stavka = q.value(0).toLongLong() + 1;
    n.arhBroj = q.value(1).toLongLong();
  }
  return ResultOf<NextNumbers>::okWith(n);
}

ResultOf<qint64> nextFreeAfter(const QSqlDatabase& db, Side side, qint64 after) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT 1 FROM dKniga WHERE kniVid = ? AND kniStavka = ?", {static_cast<int>(side), after + 1},
                     kTitleGreskaCitanje);
      !r)
    return r;
  if (!q.next()) return ResultOf<qint64>::okWith(after + 1);
  ResultOf<NextNumbers> n = nextNumbers(db, side);
  if (!n) return n;
  return ResultOf<qint64>::okWith(n.value.stavka);
}

ResultOf<std::optional<BookEntry>> findEntry(const QSqlDatabase& db, Side side, qint64 stavka) {
  QSqlQuery q(db);
  if (Result r = run(q, bookSelect() + "WHERE kniVid = ? AND kniStavka = ?", {static_cast<int>(side), stavka},
                     kTitleGreskaCitanje);
      !r)
    return r;
  std::optional<BookEntry> e;
  if (q.next()) e = bookEntryFromRow(q);
  return ResultOf<std::optional<BookEntry>>::okWith(e);
}

ResultOf<bool> invoiceInSide(const QSqlDatabase& db, Side side, const QString& fraBroj, qint64 except) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT 1 FROM dKniga WHERE kniVid = ? AND kniFraBroj = ? AND kniStavka <> ? LIMIT 1",
                     {static_cast<int>(side), fraBroj, except}, kTitleGreskaCitanje);
      !r)
    return r;
  return ResultOf<bool>::okWith(q.next());
}

ResultOf<qint64> highestLine(const QSqlDatabase& db, const QString& vid, qint64 broj) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT MAX(nalStavka) FROM dNalog WHERE nalVid = ? AND nalBroj = ?", {nalog::storedKind(vid), broj},
                     kTitleGreskaCitanje);
      !r)
    return r;
  return ResultOf<qint64>::okWith(q.next() ? q.value(0).toLongLong() : 0);
}

ResultOf<Saved> saveEntry(const QSqlDatabase& db, const finance::Access& access, const SaveRequest& req) {
  const BookEntry& e = req.entry;
  if (Result r = finance::refuseLevel(access, req.stored ? finance::kLevelChange : finance::kLevelAdd,
                                      req.stored ? finance::kMsgNoRightChange : finance::kMsgNoRightWrite);
      !r)
    return r;
  if (req.post && !e.datumNalog.isValid())
    return Result::refused(kMsgLosDatumNalog, "txtDatumNalog").because(BookRefusal::Invalid);
  if (req.post && !proveri(e).ok)
    return Result::refused(kMsgNeSeSlozuvaat, "txtIznosVk").because(BookRefusal::Unbalanced);
  if (req.post && asksCurrency(e) && (req.currency.iznos.isOverflow()))
    return Result::refused(kMsgLosaDeviza).because(BookRefusal::Invalid);
  Saved saved;
  saved.stavka = e.stavka;
  saved.lastLine = req.stavkaNalog;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result l = lockTest(db, {e.datumNalog}); !l) return l;
    // The window's record of the journal, tested once before anything is
    // written: the lines below go under kNoWindow (those of the invoice
    // deleted first may be the lowest the record names).
    if (req.post)
      if (Result c = doc::stillAsRead(db, req.journal); !c) return c;
    ResultOf<NextNumbers> next = nextNumbers(db, e.side);
    if (!next) return next;
    const QString free = QString::number(next.value.stavka);
    saved.next = next.value.stavka;  // named by a refusal of the number below
    if (e.stavka <= 0)
      return Result::refused(kMsgPraznaStavka + free, "txtStavka").because(BookRefusal::NoNumber);
    ResultOf<std::optional<BookEntry>> old = findEntry(db, e.side, e.stavka);
    if (!old) return old;
    if (!req.stored && old.value)
      return Result::refused(kMsgStavkaPostoi + free, "txtStavka").because(BookRefusal::NumberTaken);
    if (req.stored && !old.value)
      return Result::refused(kMsgStavkaNePostoi, "txtStavka").because(BookRefusal::NotFound);
    if (Result c = checkCodes(db, e, !req.stored || req.post); !c) return c;
    if (Result w = writeBookRow(db, e, e.nalog, !req.stored, !req.stored || req.post); !w) return w;
    ResultOf<qint64> offered = nextFreeAfter(db, e.side, e.stavka);
    if (!offered) return offered;
    saved.next = offered.value;
    if (!req.post) return Result::ok();
    if (req.stored)
      if (Result d = deleteInvoiceLines(db, access, e.vidNalog, old.value->nalog, old.value->fraBroj); !d) return d;
    std::vector<JournalLine> lines = postingLines(e, req.currency);
    ResultOf<qint64> highest = highestLine(db, e.vidNalog, e.nalog);
    if (!highest) return highest;
    qint64 n = std::max(req.stavkaNalog, highest.value);
    if (n + static_cast<qint64>(lines.size()) > kMaxLineNumber)
      return Result::refused(kMsgPremnoguStavki).because(BookRefusal::TooManyLines);
    for (JournalLine& l : lines) {
      l.stavka = ++n;
      ResultOf<JournalLine> a = finance::addLine(db, access, e.vidNalog, e.nalog, l, finance::kNoWindow);
      if (!a) return a;
      if (a.value.stavka != l.stavka) return Result::refused(finance::kMsgLineNumberTaken);
    }
    saved.lastLine = n;
    saved.lines = static_cast<int>(lines.size());
    return Result::ok();
  });
  if (!r) return r.refusedBecause(BookRefusal::NumberTaken) || r.refusedBecause(BookRefusal::NoNumber)
                     ? ResultOf<Saved>(r, Saved{.stavka = e.stavka, .next = saved.next})
                     : ResultOf<Saved>(r);
  return ResultOf<Saved>::okWith(saved);
}

Result deleteEntry(const QSqlDatabase& db, const finance::Access& access, Side side, qint64 stavka, bool withLines,
                   const QString& vidNalog, const QDate& datumNalog) {
  if (Result r = finance::refuseLevel(access, finance::kLevelDelete, finance::kMsgNoRightDelete); !r) return r;
  return inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        if (Result l = lockTest(db, {datumNalog}); !l) return l;
        ResultOf<std::optional<BookEntry>> old = findEntry(db, side, stavka);
        if (!old) return old;
        if (!old.value) return Result::refused(kMsgStavkaNePostoi, "txtStavka").because(BookRefusal::NotFound);
        QSqlQuery q(db);
        if (Result d = run(q, "DELETE FROM dKniga WHERE kniVid = ? AND kniStavka = ?", {static_cast<int>(side), stavka},
                           kTitleGreskaBrisenje);
            !d)
          return d;
        if (withLines) return deleteInvoiceLines(db, access, vidNalog, old.value->nalog, old.value->fraBroj);
        return Result::ok();
      },
      kTitleGreskaBrisenje);
}

}  // namespace dx::vat
