#include "hospitality/core/transfer_posting.h"

#include <QSqlQuery>

#include "access/core/locks.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/messages.h"
#include "posting/core/window_postings.h"

namespace dx::hospitality {

namespace {

// The journal's number is taken: by which document, read as it stands.
Result refusedTransferPosted(const QSqlDatabase& db, const TransferHead& head) {
  return posting::journalTakenRefusal(db, QString::fromLatin1(kTransferJournalKind),
                                      transferJournalNumber(head.giving, head.brojDok), kMsgTransferJournalExists,
                                      transferPostedTitle(head), TransferRefusal::Posted);
}

}  // namespace

QString transferStockAccount(int store) { return QStringLiteral("3100") + QString::number(store).right(1); }

QString transferPostedTitle(const TransferHead& head) {
  return QStringLiteral("Nalog broj:%1 / %2").arg(transferJournalNumber(head.giving, head.brojDok)).arg(kTransferJournalKind);
}

QString transferSuccessTitle(const TransferHead& head) {
  return QStringLiteral("Vo nalog: %1/%2").arg(transferJournalNumber(head.giving, head.brojDok)).arg(kTransferJournalKind);
}

ResultOf<finance::Journal> transferJournal(const TransferHead& head, const std::vector<TransferRow>& issueRows) {
  if (issueRows.empty())
    return Result::refused(kMsgTransferNoRows).shownAs(MsgIcon::Information).because(TransferRefusal::NothingToPost);
  Money total;
  for (const TransferRow& r : issueRows) total += r.faktCena.times(r.kolicina);
  if (total.isZero())
    return Result::refused(kMsgTransferNoValue).shownAs(MsgIcon::Information).because(TransferRefusal::NothingToPost);
  const Money t = total.zaokruzi();  // Zaokruzi
  finance::Journal j;
  j.vid = QString::fromLatin1(kTransferJournalKind);
  j.broj = transferJournalNumber(head.giving, head.brojDok);
  j.datum = head.datum;
  auto line = [&](qint64 n, int store, const char* opis, Money dolzi, Money pobaruva) {
    finance::JournalLine l;
    l.stavka = n;
    l.datum = head.datum;
    l.konto = transferStockAccount(store);
    l.partner = 1;
    l.patnik = 0;
    l.dokument = head.brojDok;
    l.opis = QString::fromLatin1(opis);
    l.datIzd = l.datDos = head.datum;
    l.dolzi = dolzi;
    l.pobaruva = pobaruva;
    l.deviza = QStringLiteral("MKD");
    return l;
  };
  j.lines.push_back(line(1, head.taking, kTransferTextReceipt, t, Money()));
  j.lines.push_back(line(2, head.giving, kTransferTextIssue, Money(), t));
  return ResultOf<finance::Journal>::okWith(std::move(j));
}

ResultOf<std::vector<TransferRow>> readTransferRows(const QSqlDatabase& db, const TransferHead& head) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT matKolicina, matFaktCena FROM dMater WHERE matBrojDok = ? AND matVidDok = ? AND "
                     "matMagacin = ? ORDER BY matStavka DESC",
                     {head.brojDok, kKindTransferOut, head.giving}, kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<TransferRow> rows;
  while (q.next()) rows.push_back({q.value(0).toDouble(), Money::fromDb(q.value(1))});
  return ResultOf<std::vector<TransferRow>>::okWith(std::move(rows));
}

ResultOf<finance::Posted> postTransfer(const QSqlDatabase& db, const RightsRow& rights, const TransferHead& head) {
  finance::Posted posted;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    const ResultOf<bool> already = isTransferPosted(db, head);
    if (!already) return already;
    if (already.value) return refusedTransferPosted(db, head);
    if (rights.level(kSaleRightsField) < finance::kLevelAdd)
      return Result::refused(kMsgNoTransferRightPost).because(TransferRefusal::NoRight);
    if (transferJournalNumber(head.giving, head.brojDok) <= 0)
      return Result::refused(kMsgTransferNoNumber).because(TransferRefusal::BadValue);
    if (!head.datum.isValid() || access::ProveriZabrana(db, head.datum))
      return Result::refused(access::kMsgPeriodLocked).shownAs(MsgIcon::Information).because(TransferRefusal::Locked);
    const ResultOf<std::vector<TransferRow>> rows = readTransferRows(db, head);
    if (!rows) return rows;
    const ResultOf<finance::Journal> j = transferJournal(head, rows.value);
    if (!j) return j;
    const finance::Access access{rights, kSaleRightsField};
    ResultOf<finance::Posted> w = finance::postJournal(db, access, j.value, {.rounding = finance::Rounding::None});
    if (w.refusedBecause(finance::JournalRefusal::Posted)) return refusedTransferPosted(db, head);
    if (w) posted = w.value;
    return w;
  });
  if (!r) return r;
  return ResultOf<finance::Posted>::okWith(posted);
}

bool kontirajUgoPrenos(const QSqlDatabase& db, const RightsRow& rights, const TransferHead& head,
                       const PostingWrite& through) {
  ResultOf<finance::Posted> r;
  const auto step = [&]() -> Result { return r = postTransfer(db, rights, head); };
  if (through ? !through(step) : !reportResult(step())) return false;
  if (r.value.lines <= 0) return false;
  msgBox(kMsgTransferPosted, MsgIcon::Information, transferSuccessTitle(head));
  return true;
}

}  // namespace dx::hospitality
