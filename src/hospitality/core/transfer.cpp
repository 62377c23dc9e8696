#include "hospitality/core/transfer.h"

#include <QSqlQuery>

#include "access/core/locks.h"
#include "common/core/db/db.h"
#include "common/core/db/kept.h"
#include "common/core/db/transaction.h"
#include "common/core/numbering.h"
#include "common/core/value.h"
#include "finance/core/journal_writer.h"
#include "hospitality/core/purchase.h"
#include "hospitality/core/transfer_posting.h"
#include "materials/core/journal_number.h"
#include "materials/core/move_rows.h"
#include "materials/core/stock_left.h"
#include "materials/core/transfer_journal.h"

namespace dx::hospitality {

namespace {

// Both rows of line n: the issue row in the giving store, the receipt row
// in the taking store.
QString transferLineWhere() {
  return QStringLiteral(
      "matBrojDok = ? AND matStavka = ? AND ((matMagacin = ? AND matVidDok = ?) OR (matMagacin = ? AND matVidDok = ?))");
}
QVariantList transferLineValues(const TransferHead& h, int n) {
  return {h.brojDok, n, h.giving, kKindTransferOut, h.taking, kKindTransferIn};
}

// Where a transfer's lines are (doc/as_read.h): its issue rows.
std::vector<doc::LinesPlace> transferPlaces(const TransferHead& h) {
  return materials::sidePlaces({{h.giving, kKindTransferOut}}, h.brojDok);
}

Result transferRefusedAsPosted() {
  return Result::refused(postedMessage()).shownAs(MsgIcon::Information).because(TransferRefusal::Posted);
}

Result transferLockedRefusal() {
  return Result::refused(access::kMsgPeriodLocked).shownAs(MsgIcon::Information).because(TransferRefusal::Locked);
}

// The right and the posted guard, inside the write's transaction.
Result transferWriteGuards(const QSqlDatabase& db, const RightsRow& rights, const TransferHead& head, int level,
                   const char* noRight) {
  if (rights.level(kSaleRightsField) < level) return Result::refused(noRight).because(TransferRefusal::NoRight);
  const ResultOf<bool> posted = isTransferPosted(db, head);
  if (!posted) return posted;
  if (posted.value) return transferRefusedAsPosted();
  return Result::ok();
}

// The period locks of the rows selected.
Result locksOfRows(const QSqlDatabase& db, const QString& where, const QVariantList& values) {
  const ResultOf<std::vector<QDate>> dates = materials::rowDates(db, where, values);
  if (!dates) return dates;
  if (Result l = materials::checkLocks(db, dates.value); !l) return transferLockedRefusal();
  return Result::ok();
}

// The rows selected deleted after their locks and the stock they leave.
ResultOf<int> deleteChecked(const QSqlDatabase& db, const QString& where, const QVariantList& values) {
  if (Result l = locksOfRows(db, where, values); !l) return l;
  if (Result s = materials::checkStockAfterDelete(db, where, values); !s)
    return std::move(s).because(TransferRefusal::NoStock);
  QSqlQuery q(db);
  if (Result r = run(q, "DELETE FROM dMater WHERE " + where, values, kTitleGreskaBrisenje); !r) return r;
  return ResultOf<int>::okWith(q.numRowsAffected());
}

ResultOf<int> highestIssueLine(const QSqlDatabase& db, const TransferHead& head) {
  return materials::highestLine(db, head.giving, kKindTransferOut, head.brojDok);
}

}  // namespace

qint64 transferNumberValue(const QString& brojDok) { return materials::journalNumberValue(brojDok); }

qint64 transferJournalNumber(int /*giving*/, const QString& brojDok) {
  const qint64 value = transferNumberValue(brojDok);
  return value > 0 ? value : 0;
}

ResultOf<bool> isTransferPosted(const QSqlDatabase& db, const TransferHead& head) {
  const ResultOf<materials::JournalHolding> h = transferJournalHolding(db, head);
  if (!h) return h;
  return ResultOf<bool>::okWith(h.value.hold == materials::JournalHold::Own);
}

ResultOf<materials::JournalHolding> transferJournalHolding(const QSqlDatabase& db, const TransferHead& head) {
  return materials::transferJournalHolding(db, {head.giving, kKindTransferOut, head.brojDok});
}

ResultOf<materials::StockPrice> transferAverage(const QSqlDatabase& db, int store, const QString& article,
                                                const QDate& date) {
  return materials::nabavnaCena(db, store, value::withoutTrailingBlanks(article), date,
                                materials::AverageRule::outletTransfer());
}

ResultOf<std::optional<TransferArticle>> readTransferArticle(const QSqlDatabase& db, const QString& code) {
  const QString key = value::withoutTrailingBlanks(code);
  const ResultOf<std::optional<ArticleData>> a = readArticle(db, key);
  if (!a) return a;
  if (!a.value) return ResultOf<std::optional<TransferArticle>>::okWith(std::nullopt);
  TransferArticle t;
  t.data = *a.value;
  QSqlError e;
  KeptQuery q = runKept(db, "SELECT artOpis, artOpis1 FROM dArtikal WHERE artKluc = ?", {key}, &e);
  if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
  if (q->next()) {
    t.opis = q->value(0).toString();
    t.opis1 = q->value(1).toString();
  }
  return ResultOf<std::optional<TransferArticle>>::okWith(t);
}

std::pair<materials::MaterLine, materials::MaterLine> transferRows(const TransferHead& head, int stavka,
                                                                  const QString& artikal, double kolicina,
                                                                  const ArticleData& article, Money cena) {
  materials::MaterLine issue = materials::movedRow(
      {.store = head.giving, .kind = kKindTransferOut, .stavka = stavka, .partner = head.taking,
       .paketi = kKindTransferIn, .broj = head.brojDok, .artikal = value::withoutTrailingBlanks(artikal),
       .edm = article.edm, .datum = head.datum, .brojNalog = transferNumberValue(head.brojDok),
       .grupa = article.grupa, .tarifa = article.tarifa, .kolicina = kolicina, .procent = article.procent,
       .cena = cena});
  issue.matDanok = cena.timesPercent(Percent::fromDouble(article.procent));

  materials::MaterLine receipt = issue;
  receipt.matMagacin = head.taking;
  receipt.matVidDok = kKindTransferIn;
  receipt.matPartner = head.giving;
  receipt.matPaketi = kKindTransferOut;
  return {issue, receipt};
}

ResultOf<SavedTransferLine> saveTransferLine(const QSqlDatabase& db, const RightsRow& rights,
                                             const TransferHead& head, const TransferLineInput& line,
                                             bool newDocument, const QDate& today, const doc::AsRead& read) {
  // The values first: nothing of the database is needed to refuse them.
  if (head.brojDok.trimmed().isEmpty() || (transferNumberValue(head.brojDok) <= 0 && !head.brojDok.trimmed().startsWith('0')))
    return Result::refused(kMsgTransferNoNumber, "txtBrojDok")
        .shownAs(MsgIcon::Critical, kTitleTransferNoNumber)
        .because(TransferRefusal::BadValue);
  const QString article = value::withoutTrailingBlanks(line.artikal.trimmed());
  if (article.isEmpty())
    return Result::refused(kMsgTransferNoArticle, "txtArtikal")
        .shownAs(MsgIcon::Critical, kTitleTransferNoArticle)
        .because(TransferRefusal::BadValue);
  if (line.kolicina == 0)
    return Result::refused(kMsgTransferNoQuantity, "txtKolicina")
        .shownAs(MsgIcon::Critical, kTitleTransferNoQuantity)
        .because(TransferRefusal::BadValue);
  if (roundTenThousandth(line.kolicina) < 0.01)
    return Result::refused(kMsgSmallQuantity, "txtKolicina")
        .shownAs(MsgIcon::Information, kTitleSmallQuantity)
        .because(TransferRefusal::BadValue);
  if (!head.datum.isValid() || !value::dateInRange(head.datum))
    return Result::refused(QString::fromLatin1(kMsgTransferBadDate) + value::date(head.datum), "txtDatum")
        .shownAs(MsgIcon::Question)
        .because(TransferRefusal::BadValue);

  SavedTransferLine saved;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result c = doc::stillAsRead(db, read); !c) return c;
    if (Result g = transferWriteGuards(db, rights, head, finance::kLevelAdd, kMsgNoTransferRightAdd); !g) return g;
    if (access::ProveriZabrana(db, head.datum)) return transferLockedRefusal();
    const ResultOf<std::optional<TransferArticle>> a = readTransferArticle(db, article);
    if (!a) return a;
    if (!a.value)
      return Result::refused(QString::fromLatin1(kMsgUnknownArticle).arg(article), "txtArtikal")
          .because(TransferRefusal::UnknownArticle);
    const ResultOf<int> highest = highestIssueLine(db, head);
    if (!highest) return highest;
    if (newDocument && highest.value > 0) {
      const ResultOf<QString> next = numbering::takeTransferNumber(db, head.giving, kKindTransferOut, today);
      if (!next) return next;
      saved.nextNumber = next.value;
      return Result::refused(QString::fromLatin1(materials::kMsgNumberTaken).arg(head.brojDok, next.value), "txtBrojDok")
          .shownAs(MsgIcon::Information)
          .because(TransferRefusal::NumberTaken);
    }
    if (newDocument) {
      // Its journal another document holds, or will hold when it is posted
      // (a warehouse transfer of that value, another store's): the number
      // is not free for a new transfer.
      const ResultOf<materials::JournalHolding> held = transferJournalHolding(db, head);
      if (!held) return held;
      if (held.value.hold != materials::JournalHold::Free) {
        const ResultOf<QString> next = numbering::takeTransferNumber(db, head.giving, kKindTransferOut, today);
        if (!next) return next;
        saved.nextNumber = next.value;
        return Result::refused(materials::numberHeldText(head.brojDok, held.value.heldBy, next.value), "txtBrojDok")
            .shownAs(MsgIcon::Information, materials::kTitleNoNumber)
            .because(TransferRefusal::NumberTaken);
      }
    }
    // The cost and stock on the rows as they stand now.
    const ResultOf<materials::StockPrice> cost = transferAverage(db, head.giving, article, head.datum);
    if (!cost) return cost;
    saved.zaliha = cost.value.kolicina;
    if (roundTenThousandth(line.kolicina) > roundTenThousandth(cost.value.kolicina))
      return Result::refused(QString::fromLatin1(kMsgShortStock).arg(materials::stockNumber(cost.value.kolicina)),
                             "txtKolicina")
          .shownAs(MsgIcon::Critical, kTitleShortStock)
          .because(TransferRefusal::NoStock);
    saved.stavka = highest.value + 1;
    saved.cena = cost.value.cena;
    const auto [issue, receipt] = transferRows(head, saved.stavka, article, line.kolicina, a.value->data, saved.cena);
    saved.danok = issue.matDanok;
    saved.iznos = saved.cena.times(line.kolicina);
    if (Result w = materials::insertLine(db, issue); !w) return w;
    if (Result w = materials::insertLine(db, receipt); !w) return w;
    ResultOf<doc::AsRead> now = materials::afterLineSave(db, read, transferPlaces(head));
    if (!now) return now;
    saved.read = std::move(now.value);
    return Result::ok();
  });
  if (!r) return ResultOf<SavedTransferLine>(r, saved);
  return ResultOf<SavedTransferLine>::okWith(std::move(saved));
}

ResultOf<doc::AsRead> readTransferAsRead(const QSqlDatabase& db, const TransferHead& head) {
  return doc::readAsRead(db, transferPlaces(head));
}

ResultOf<int> deleteTransferLine(const QSqlDatabase& db, const RightsRow& rights, const TransferHead& head,
                                 int stavka) {
  int left = 0;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result g = transferWriteGuards(db, rights, head, finance::kLevelDelete, kMsgNoTransferRightDelete); !g) return g;
    const ResultOf<int> gone = deleteChecked(db, transferLineWhere(), transferLineValues(head, stavka));
    if (!gone) return gone;
    const ResultOf<int> highest = highestIssueLine(db, head);
    if (!highest) return highest;
    left = highest.value;
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<int>::okWith(left);
}

ResultOf<TransferInfo> transferInfo(const QSqlDatabase& db, const TransferHead& head) {
  const ResultOf<materials::SideSums> s = materials::sideSums(db, head.giving, kKindTransferOut, head.brojDok);
  if (!s) return s;
  return ResultOf<TransferInfo>::okWith({s.value.lines, s.value.highestLine, s.value.datum, s.value.total});
}

ResultOf<int> deleteTransfer(const QSqlDatabase& db, const RightsRow& rights, int store, int kind,
                             const QString& brojDok) {
  if (kind != kKindTransferOut && kind != kKindTransferIn)
    return Result::refused(kMsgNotATransfer).shownAs(MsgIcon::Information).because(TransferRefusal::NotATransfer);
  int deleted = 0;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (rights.level(kSaleRightsField) < finance::kLevelDelete)
      return Result::refused(kMsgNoTransferRightDelete).because(TransferRefusal::NoRight);
    // The other side the listed rows name.
    QSqlQuery q(db);
    if (Result e = run(q,
                       "SELECT DISTINCT matPartner, matPaketi FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND "
                       "matBrojDok = ?",
                       {store, kind, brojDok}, kTitleGreskaCitanje);
        !e)
      return e;
    QString where = QStringLiteral("(matMagacin = ? AND matVidDok = ? AND matBrojDok = ?)");
    QVariantList values{store, kind, brojDok};
    std::vector<TransferHead> heads;
    bool any = false;
    while (q.next()) {
      any = true;
      const qint64 partner = q.value(0).toLongLong();
      const int paketi = q.value(1).toInt();
      const int otherKind = kind == kKindTransferOut ? kKindTransferIn : kKindTransferOut;
      TransferHead h;
      h.brojDok = brojDok;
      h.giving = kind == kKindTransferOut ? store : static_cast<int>(partner);
      h.taking = kind == kKindTransferOut ? static_cast<int>(partner) : store;
      heads.push_back(h);
      if (paketi != otherKind) continue;  // no counterpart named
      where += QStringLiteral(
          " OR (matMagacin = ? AND matVidDok = ? AND matBrojDok = ? AND matPartner = ? AND matPaketi = ?)");
      values << partner << paketi << brojDok << store << kind;
    }
    q.finish();
    if (!any) return Result::refused(kMsgTransferGone).because(TransferRefusal::Missing);
    for (const TransferHead& h : heads) {
      const ResultOf<bool> posted = isTransferPosted(db, h);
      if (!posted) return posted;
      if (posted.value) return transferRefusedAsPosted();
    }
    const ResultOf<int> gone = deleteChecked(db, where, values);
    if (!gone) return gone;
    deleted = gone.value;
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<int>::okWith(deleted);
}

ResultOf<ReferenceDate> referenceDate(const QSqlDatabase& db, int giving, const QString& orgDokum) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT magDatum FROM dMagac WHERE magMagacin = ? AND magVidDok = ? AND magBrojDok = ? "
                     "ORDER BY magStavka",
                     {giving, kKindTransferOut, orgDokum}, kTitleGreskaCitanje);
      !r)
    return r;
  ReferenceDate d;
  while (q.next()) {
    ++d.rows;
    if (d.rows <= kReferenceRows) d.datum = value::dateFromDb(q.value(0));
  }
  return ResultOf<ReferenceDate>::okWith(d);
}

}  // namespace dx::hospitality
