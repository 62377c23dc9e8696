#include "transfer/core/cashbook_posting.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <map>

#include "common/core/closing_text.h"
#include "common/core/db/bulk_insert.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"
#include "transfer/core/cashbook_import.h"

namespace dx::transfer {

namespace {

inline constexpr const char* kCpTitle = "Kontiranje";

finance::Access cpAccess(const RightsRow& rights) { return finance::Access{rights, QString::fromLatin1(kImportRights)}; }

finance::JournalLine cpLine(const QString& konto, qint64 partner, qint64 patnik, const QString& dokument,
                            const QString& opis, const QDate& datDok, Money dolzi, Money pobaruva) {
  finance::JournalLine l;
  l.konto = konto;
  l.partner = partner;
  l.patnik = patnik;
  l.dokument = dokument;
  l.opis = opis;
  l.datIzd = datDok;
  l.datDos = datDok;
  l.dolzi = dolzi;
  l.pobaruva = pobaruva;
  return l;
}

// The VAT a payment holds at its rate, to whole denars with a half to the
// even neighbour; 0 at any other rate.
Money cpPaymentVat(Money denari, int rate) {
  if (rate != 18 && rate != 5) return Money();
  return denari.timesRatio(1, rate, 100 + rate, 0).value_or(Money::overflow());
}

// The journal lines a posting has written, told to the statistics: the
// distribution that follows reads them by kind and document.
Result cpWritten(const QSqlDatabase& db, qint64 lines) {
  QSqlError e;
  if (!statisticsAfterWrite(db, QStringLiteral("dNalog"), lines, &e))
    return Result::dbError(e, QString::fromLatin1(kCpTitle));
  return Result::ok();
}

}  // namespace

QString diaryJournalKind(int desk) {
  switch (desk) {
    case kDeskCash: return QStringLiteral("BP");
    case kDeskExpenses: return QStringLiteral("BT");
    case kDeskCards: return QStringLiteral("BK");
    default: return {};
  }
}

QString diaryCashAccount(int desk) {
  switch (desk) {
    case kDeskCash: return QStringLiteral("10201");
    case kDeskCards: return QStringLiteral("10202");
    default: return QStringLiteral("10200");
  }
}

ResultOf<std::vector<DiaryDoc>> readDiaryDocs(const QSqlDatabase& db, int desk, qint64 dnevnik, int year) {
  const Dialect& d = Dialect::of(db);
  QSqlQuery q = exec(db,
                     "SELECT blaVidDokument, blaBrojDokument, blaPartner, blaPatnik, blaKonto, blaOsnov, blaDenari, "
                     "blaZatvVid, blaDatum FROM dBlagajna WHERE blaVidBlagajna = ? AND blaDnevnik = ? AND blaDatum >= ? "
                     "AND blaDatum <= ? ORDER BY blaPatnik, blaVidDokument, " +
                         d.orderKey("blaBrojDokument"),
                     {desk, dnevnik, value::dateToDb(QDate(year, 1, 1)), value::dateToDb(QDate(year, 12, 31))});
  if (q.lastError().isValid()) return Result::dbError(q.lastError(), QString::fromLatin1(kCpTitle));
  std::vector<DiaryDoc> docs;
  while (q.next()) {
    DiaryDoc doc;
    doc.kind = q.value(0).toInt();
    doc.broj = q.value(1).toString();
    doc.partner = q.value(2).toLongLong();
    doc.patnik = q.value(3).toLongLong();
    doc.konto = q.value(4).toString();
    doc.osnov = q.value(5).toString();
    doc.denari = Money::fromDb(q.value(6));
    doc.zatvVid = q.value(7).toInt();
    doc.datum = value::dateFromDb(q.value(8));
    docs.push_back(doc);
  }
  return ResultOf<std::vector<DiaryDoc>>::okWith(std::move(docs));
}

finance::Journal diaryJournal(int desk, qint64 dnevnik, const QDate& datum, const std::vector<DiaryDoc>& docs) {
  finance::Journal j{.vid = diaryJournalKind(desk), .broj = dnevnik, .datum = datum, .lines = {}};
  const QString cash = diaryCashAccount(desk);
  const bool turnover = desk != kDeskExpenses;
  for (const DiaryDoc& doc : docs) {
    if (doc.kind <= 0) continue;
    const QString basis = doc.osnov.left(40);
    const Money a = doc.denari.zaokruzi();
    if (doc.kind < 50) {
      j.lines.push_back(cpLine(cash, 1, doc.patnik, doc.broj, basis, doc.datum, a, Money()));
      j.lines.push_back(cpLine(doc.konto, doc.partner, doc.patnik, doc.broj, basis, doc.datum, Money(), a));
      continue;
    }
    const Money v = cpPaymentVat(doc.denari, doc.zatvVid);
    const Money n = (doc.denari - v).zaokruzi();
    if (turnover) {
      j.lines.push_back(cpLine(cash, 1, doc.patnik, doc.broj, "Kasa denari", doc.datum, -a, Money()));
      j.lines.push_back(cpLine(doc.konto, doc.partner, doc.patnik, doc.broj, basis, doc.datum, Money(), -n));
    } else {
      j.lines.push_back(cpLine(cash, 1, doc.patnik, doc.broj, "Kasa denari", doc.datum, Money(), a));
      j.lines.push_back(cpLine(doc.konto, doc.partner, doc.patnik, doc.broj, basis, doc.datum, n, Money()));
    }
    if (doc.zatvVid == 18 || doc.zatvVid == 5) {
      const bool high = doc.zatvVid == 18;
      j.lines.push_back(cpLine(high ? "99018" : "99005", 1, doc.patnik, doc.broj, "Osnovnica za DDV", doc.datum, n,
                               Money()));
      j.lines.push_back(cpLine(high ? "99518" : "99505", 1, doc.patnik, doc.broj, "Osnovnica za DDV", doc.datum,
                               Money(), n));
      j.lines.push_back(cpLine(high ? "13001" : "13002", 1, doc.patnik, doc.broj,
                               high ? "Prethoden DDV 18%" : "Prethoden DDV 5%", doc.datum, v, Money()));
    }
  }
  if (turnover) {
    // The day's net takings of each business unit, by date and unit.
    std::map<std::pair<QDate, qint64>, Money> days;
    for (const DiaryDoc& doc : docs) {
      if (doc.kind <= 0) continue;
      Money& total = days[{doc.datum, doc.patnik}];
      total = doc.kind < 50 ? total + doc.denari : total - doc.denari;
    }
    const QString transit = desk == kDeskCards ? QStringLiteral("10096") : QStringLiteral("10095");
    for (const auto& [key, total] : days) {
      if (total.isZero()) continue;
      const Money s = total.zaokruzi();
      j.lines.push_back(cpLine(transit, 1, key.second, "dneven pazar", "Dneven pazar", key.first, s, Money()));
      j.lines.push_back(cpLine(cash, 1, key.second, "dneven pazar", "Dneven pazar", key.first, Money(), s));
    }
  }
  qint64 n = 0;
  for (finance::JournalLine& l : j.lines) l.stavka = ++n;
  return j;
}

QString printJournalQuestion(const QString& kind, qint64 broj) {
  return "Dali ke go pecatite nalogot " + kind.leftJustified(4, QLatin1Char(' ')) + " / " + QString::number(broj) +
         " ?";
}

ResultOf<finance::Posted> postDiary(const QSqlDatabase& db, const RightsRow& rights, int desk, qint64 dnevnik,
                                    const QDate& datum) {
  const QString kind = diaryJournalKind(desk);
  if (kind.isEmpty())
    return Result::refused(QString("Nepoznata blagajna: %1").arg(desk)).because(DiaryRefusal::BadDesk);
  if (!datum.isValid())
    return Result::refused("Pogresen poceten datum: ", "txtDatPoc").shownAs(MsgIcon::Question).because(DiaryRefusal::BadDate);
  if (Result r = finance::refuseLevel(cpAccess(rights), finance::kLevelAdd, finance::kMsgNoRightWrite); !r) return r;
  ResultOf<finance::Posted> out;
  const Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    const ResultOf<bool> posted = finance::isPosted(db, kind, dnevnik);
    if (!posted) return posted;
    if (posted.value)
      return Result::refused(QString::fromLatin1(kMsgDiaryPosted)).shownAs(MsgIcon::Information).because(DiaryRefusal::Posted);
    ResultOf<std::vector<DiaryDoc>> docs = readDiaryDocs(db, desk, dnevnik, datum.year());
    if (!docs) return docs;
    const finance::Journal j = diaryJournal(desk, dnevnik, datum, docs.value);
    out = finance::postJournal(db, cpAccess(rights), j, finance::PostingRules{});
    if (!out) return out;
    return cpWritten(db, out.value.lines);
  });
  if (!r) return r;
  if (out.value.vid.isEmpty()) out.value.vid = kind;
  if (out.value.broj == 0) out.value.broj = dnevnik;
  return out;
}

report::Params journalNaslov(const QString& kind, qint64 broj, const QDate& datum) {
  return {{"Datum1", datum}, {"Tekst1", kind}, {"Broj1", broj}};
}

// ---- output invoices -------------------------------------------------------------------------

QString invoiceJournalKind(const QString& vidUsluga) {
  return vidUsluga == QLatin1String("D") ? QStringLiteral("IZVOZ") : QStringLiteral("IF");
}

qint64 invoiceUnit(qint64 unitCode) { return unitCode == 0 || unitCode == 10 ? 0 : unitCode; }

finance::Journal invoiceJournal(const QString& vidUsluga, const std::vector<InvoiceLine>& lines) {
  finance::Journal j;
  j.vid = invoiceJournalKind(vidUsluga);
  if (lines.empty()) return j;
  const InvoiceLine& head = lines.front();
  j.broj = value::leadingWhole(head.broj);
  j.datum = head.datum;
  const bool exportKind = vidUsluga == QLatin1String("D");
  const qint64 unit = invoiceUnit(head.unitCode);
  // Per tariff digit (tariff 3 is digit 0): the net amount and the VAT.
  std::map<qint64, std::pair<Money, Money>> byTariff;
  Money gross, devizna;
  for (const InvoiceLine& l : lines) {
    const qint64 digit = l.tarifa == 3 ? 0 : l.tarifa;
    auto& [net, vat] = byTariff[digit];
    gross = gross + l.cena.times(l.kolicina);
    net = net + (l.cena - l.danok).times(l.kolicina);
    vat = vat + l.danok.times(l.kolicina);
    devizna = devizna + l.devCena.times(l.kolicina);
  }
  const QString deviza = exportKind ? head.deviza.left(3).leftJustified(3, QLatin1Char(' ')) : QStringLiteral("MKD");
  auto line = [&](const QString& konto, const QString& opis, Money dolzi, Money pobaruva) {
    finance::JournalLine l;
    l.konto = konto;
    l.partner = head.partner;
    l.patnik = unit;
    l.dokument = head.broj;
    l.opis = opis;
    l.datum = head.datum;
    l.datIzd = head.datum;
    l.datDos = head.datum;
    l.dolzi = dolzi;
    l.pobaruva = pobaruva;
    return l;
  };
  // Each amount made whole on its own; what the roundings leave apart the
  // journal writer's balancing line takes.
  const Money receivable = gross.zaokruzi();
  if (!receivable.isZero()) {
    finance::JournalLine l = line(exportKind ? "12100" : "12000", "Pobaruvawa od kupuva~i", receivable, Money());
    l.deviza = deviza;
    if (deviza != QLatin1String("MKD")) l.devDolzi = devizna;
    j.lines.push_back(l);
  }
  for (const auto& [digit, sums] : byTariff) {
    const Money revenue = sums.first.zaokruzi();
    // An export invoice posts no VAT line.
    const Money vat = exportKind ? Money() : sums.second.zaokruzi();
    QString konto = "7400" + QString::number(digit);
    if (unit == 4) konto = QStringLiteral("74600");
    if (unit == 5) konto = QStringLiteral("74900");
    if (exportKind) konto = QStringLiteral("74200");
    if (!revenue.isZero()) j.lines.push_back(line(konto, "Prihodi od proda`ba", Money(), revenue));
    if (!vat.isZero()) j.lines.push_back(line("2300" + QString::number(digit), "Obvrska za DDV", Money(), vat));
  }
  qint64 n = 0;
  for (finance::JournalLine& l : j.lines) l.stavka = ++n;
  return j;
}

finance::PostingRules invoiceRules(const finance::Journal& j) {
  finance::PostingRules rules;
  if (!j.lines.empty()) {
    const finance::JournalLine& first = j.lines.front();
    rules.balancing->creditDocument = rules.balancing->debitDocument = first.dokument;
    rules.balancing->patnik = first.patnik;
    rules.balancing->datIzd = rules.balancing->datDos = first.datIzd;
  }
  return rules;
}

QString invoicePostingText(const InvoicePosting& p) {
  const ClosingTexts texts{BulkRun::CashBookPosting, kMsgPostingDone, kMsgInvoicesSomePosted, kMsgInvoicesNonePosted,
                           QString::fromLatin1(kMsgInvoicesNoneFound).arg(value::date(p.batch)), kMsgInvoicesLeftOut};
  return closingText(texts, p.posted, p.failures);
}

ResultOf<InvoicePosting> postInvoices(const QSqlDatabase& db, const RightsRow& rights, const QString& vidUsluga,
                                      const QDate& batch, Progress& progress) {
  if (Result r = finance::refuseLevel(cpAccess(rights), finance::kLevelAdd, finance::kMsgNoRightWrite); !r) return r;
  if (!batch.isValid()) return Result::refused("Pogresen poceten datum: ", "txtDatPoc").shownAs(MsgIcon::Question);
  const Dialect& d = Dialect::of(db);
  // Only the rows the import wrote: the service window's own documents of
  // the same due date keep their journal numbers in uslBrojNalog.
  QSqlQuery q = exec(db,
                     "SELECT uslBrojDok, uslDatum, uslPartner, uslBrojNalog, uslKolicina, uslCena, uslDanok, "
                     "uslDevCena, uslTarifa, uslDeviza FROM dUslugi WHERE uslVidDok = ? AND uslDospeva = ? AND "
                     "uslOpis = ? ORDER BY " +
                         d.orderKey("uslBrojDok") + ", uslStavka",
                     {vidUsluga, value::dateToDb(batch), QString::fromLatin1(kImportedServiceText)});
  if (q.lastError().isValid()) return Result::dbError(q.lastError(), QString::fromLatin1(kCpTitle));
  std::vector<std::vector<InvoiceLine>> invoices;
  while (q.next()) {
    InvoiceLine l;
    l.broj = value::withoutTrailingBlanks(q.value(0).toString());
    l.datum = value::dateFromDb(q.value(1));
    l.partner = q.value(2).toLongLong();
    l.unitCode = q.value(3).toLongLong();
    l.kolicina = q.value(4).toDouble();
    l.cena = Money::fromDb(q.value(5));
    l.danok = Money::fromDb(q.value(6));
    l.devCena = Money::fromDb(q.value(7));
    l.tarifa = q.value(8).toLongLong();
    l.deviza = q.value(9).toString();
    if (invoices.empty() || invoices.back().front().broj.compare(l.broj, Qt::CaseInsensitive) != 0)
      invoices.emplace_back();
    invoices.back().push_back(l);
  }
  q.finish();
  // The journals of the kind as they stand at the start: an invoice whose
  // number is among them is passed over.
  QSet<qint64> existing;
  {
    QSqlQuery e = exec(db, "SELECT DISTINCT nalBroj FROM dNalog WHERE nalVid = ?", {invoiceJournalKind(vidUsluga)});
    if (e.lastError().isValid()) return Result::dbError(e.lastError(), QString::fromLatin1(kCpTitle));
    while (e.next()) existing.insert(e.value(0).toLongLong());
  }
  InvoicePosting out;
  out.batch = batch;
  progress.begin(QStringLiteral("Kontiranje na fakturite"), qint64(invoices.size()));
  // Each journal is written whole or not at all (a savepoint of its own);
  // the journals are committed a batch at a time, so that a long run does
  // not wait for the disk once per invoice.
  constexpr std::size_t kBatch = 200;
  for (std::size_t from = 0; from < invoices.size(); from += kBatch) {
    if (!progress.at(qint64(from))) {
      out.failures << stoppedAfterText(qint64(from), qint64(invoices.size()));
      break;
    }
    const std::size_t to = std::min(invoices.size(), from + kBatch);
    InvoicePosting batchOut;
    qint64 batchLines = 0;
    const Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
      for (std::size_t i = from; i < to; ++i) {
        const finance::Journal j = invoiceJournal(vidUsluga, invoices[i]);
        const QString& broj = invoices[i].front().broj;
        if (j.broj <= 0) {
          batchOut.failures << QString("Faktura %1: brojot ne pocnuva so broj na nalog").arg(broj);
          continue;
        }
        if (existing.contains(j.broj)) {
          ++batchOut.skipped;
          batchOut.failures << QString(kNoteInvoiceHasJournal).arg(broj, j.vid).arg(j.broj);
          continue;
        }
        // The writer refuses a journal written since (Posted) all the same.
        const ResultOf<finance::Posted> p = finance::postJournal(db, cpAccess(rights), j, invoiceRules(j));
        if (p) {
          ++batchOut.posted;
          batchLines += p.value.lines;
        } else if (p.refusedBecause(finance::JournalRefusal::Posted)) {
          ++batchOut.skipped;
          batchOut.failures << QString(kNoteInvoiceHasJournal).arg(broj, j.vid).arg(j.broj);
        } else if (p.isRefused()) {
          batchOut.failures << QString("Faktura %1: %2").arg(broj, p.messages().join(" "));
        } else {
          return p;
        }
      }
      return cpWritten(db, batchLines);
    });
    if (!r) {
      // The batch is undone; what was committed before it stays.
      if (out.posted == 0) return r;
      out.failures << QString("Kontiranjeto e prekinato po %1 iskontirani fakturi: %2")
                          .arg(out.posted)
                          .arg(r.errorText().isEmpty() ? r.message() : r.errorText());
      break;
    }
    out.posted += batchOut.posted;
    out.skipped += batchOut.skipped;
    out.failures += batchOut.failures;
  }
  progress.at(qint64(invoices.size()));
  return ResultOf<InvoicePosting>::okWith(std::move(out));
}

}  // namespace dx::transfer
