#include "materials/core/transfer.h"

#include <QSqlQuery>
#include <algorithm>

#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/kept.h"
#include "common/core/db/transaction.h"
#include "common/core/doc/document.h"
#include "common/core/numbering.h"
#include "common/core/value.h"
#include "finance/core/journal_writer.h"
#include "materials/core/journal_number.h"
#include "materials/core/move_rows.h"
#include "materials/core/stock_left.h"
#include "materials/core/stock_price.h"
#include "materials/core/transfer_journal.h"

namespace dx::materials {

namespace {

constexpr const TransferKinds* kAllTransfers[] = {&kWarehouseTransfer, &kShopTransfer, &kShopReturn, &kRequisition};


Result refusedTransfer(const QString& text, TransferRefusal why, MsgIcon icon = MsgIcon::Critical,
                      const QString& title = {}) {
  return Result::refused(text).shownAs(icon, title).because(why);
}

Result checkTransferRight(const RightsRow& rights, int level) {
  Result r = checkDocRight(rights, kTransferRights, level);
  if (!r) return Result::refused(r.message()).because(TransferRefusal::NoRight);
  return r;
}

Result checkTransferPosted(const QSqlDatabase& db, const TransferKinds& kinds, int giving, const QString& broj,
                           const QString& profil) {
  const ResultOf<bool> posted = isTransferPosted(db, kinds, giving, broj, profil);
  if (!posted) return posted;
  if (posted.value) return refusedTransfer(postedMessage(), TransferRefusal::Posted, MsgIcon::Information);
  return Result::ok();
}

constexpr MoveRefusals kTransferRefusals{int(TransferRefusal::Locked), MsgIcon::Critical,
                                         int(TransferRefusal::NoStock), int(TransferRefusal::Missing),
                                         int(TransferRefusal::Posted)};

std::vector<QDate> transferDates(QSqlQuery& q, int column) {
  std::vector<QDate> dates;
  while (q.next()) {
    const QDate d = value::dateFromDb(q.value(column));
    if (d.isValid() && std::find(dates.begin(), dates.end(), d) == dates.end()) dates.push_back(d);
  }
  return dates;
}

}  // namespace

const TransferKinds* transferOfKind(int kind) {
  for (const TransferKinds* k : kAllTransfers)
    if (k->giving == kind || k->receiving == kind) return k;
  return nullptr;
}

int counterpartKind(int kind) {
  const TransferKinds* k = transferOfKind(kind);
  if (!k) return 0;
  return k->giving == kind ? k->receiving : k->giving;
}

// ---- numbering ---------------------------------------------------------------------------

QString nextTransferNumber(int store, std::optional<qint64> highest, const QDate& today) {
  return numbering::nextTransferNumber(store, highest, today);
}

ResultOf<QString> proposeTransferNumber(const QSqlDatabase& db, int store, const TransferKinds& kinds,
                                        const QDate& today) {
  const ResultOf<QString> p = numbering::proposeTransferNumber(db, store, kinds.giving, today);
  if (p.isRefused()) return Result::refused(numbering::kMsgNoFreeNumber).because(TransferRefusal::NumberTaken);
  return p;
}

ResultOf<QString> takeTransferNumber(const QSqlDatabase& db, int store, const TransferKinds& kinds,
                                     const QDate& today) {
  return numbering::takeTransferNumber(db, store, kinds.giving, today);
}


// ---- stock and cost ----------------------------------------------------------------------

ResultOf<TransferCost> transferCost(const QSqlDatabase& db, int store, const QString& article, const QDate& date) {
  // A move carries the giving store's whole average, customs and dependent
  // costs included, whichever stores it moves between.
  const ResultOf<StockPrice> sp = nabavnaCena(db, store, article, date, AverageRule::warehouseTransfer());
  if (!sp) return sp;
  TransferCost c;
  c.stock = sp.value.kolicina;
  c.hasAverage = sp.value.kolicina > 0 && sp.value.vrednost > Money();
  c.cost = c.hasAverage ? sp.value.cena : Money();
  return ResultOf<TransferCost>::okWith(c);
}

// ---- posted guard --------------------------------------------------------------------------

qint64 transferJournalNumber(const TransferKinds& kinds, const QString& broj, const QString& profil) {
  return kinds.shop || kinds.profileJournal ? journalNumber(broj, profil) : journalNumberValue(broj);
}

ResultOf<bool> isTransferPosted(const QSqlDatabase& db, const TransferKinds& kinds, int giving, const QString& broj,
                                const QString& profil) {
  ResultOf<bool> own = ResultOf<bool>::okWith(false);
  if (numbering::sharedJournalOf(kinds.giving)) {
    // A journal the other transfer window's documents share: posted when it
    // is this note's own.
    const ResultOf<JournalHolding> h = transferJournalHolding(db, {giving, kinds.giving, broj});
    if (!h) return h;
    own.value = h.value.hold == JournalHold::Own;
  } else {
    own = finance::isPosted(db, QString::fromLatin1(kinds.vidNalog), transferJournalNumber(kinds, broj, profil));
  }
  if (!own || own.value) return own;
  const ResultOf<QString> vid = journalKindOf(db, kinds.giving);
  if (!vid) return vid;
  if (vid.value.trimmed().isEmpty()) return own;
  // The posting window posts a warehouse transfer under the composed number
  // of its profile, a shop transfer under the number's value.
  const qint64 posting = kinds.shop ? journalNumberValue(broj) : journalNumber(broj, profil);
  // The shared journal itself has been read above.
  if (numbering::sharedJournalOf(kinds.giving) &&
      vid.value.trimmed().compare(QString::fromLatin1(kinds.vidNalog), Qt::CaseInsensitive) == 0 &&
      posting == transferJournalNumber(kinds, broj, profil))
    return own;
  return finance::isPosted(db, vid.value, posting);
}

ResultOf<int> givingStoreOf(const QSqlDatabase& db, const TransferKinds& kinds, int store, int kind,
                            const QString& broj) {
  if (kind == kinds.giving) return ResultOf<int>::okWith(store);
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT matPartner FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ? "
                     "ORDER BY matStavka LIMIT 1",
                     {store, kind, broj}, kTitleGreskaCitanje);
      !r)
    return r;
  return ResultOf<int>::okWith(q.next() ? q.value(0).toInt() : 0);
}

// ---- the two rows ----------------------------------------------------------------------------

std::pair<MaterLine, MaterLine> transferRows(const TransferLine& in, int stavka, Money cena) {
  MaterLine g = movedRow(
      {.store = in.giving, .kind = in.kinds->giving, .stavka = stavka, .partner = in.receiving,
       .paketi = in.kinds->receiving, .broj = in.broj, .artikal = in.artikal, .edm = in.edm, .datum = in.datum,
       .brojNalog = journalNumberValue(in.broj), .grupa = in.grupa, .tarifa = in.tarifa,
       .kolicina = in.kolicina, .procent = in.procent, .cena = cena});
  g.matProdazna = in.kinds->shop ? in.prodazna : Money();
  MaterLine r = g;
  r.matMagacin = in.receiving;
  r.matVidDok = in.kinds->receiving;
  r.matPartner = in.giving;
  r.matPaketi = in.kinds->giving;
  return {g, r};
}

// ---- writes ---------------------------------------------------------------------------------

std::vector<doc::LinesPlace> transferPlaces(const TransferKinds& kinds, int giving, int receiving, const QString& broj) {
  return sidePlaces({{giving, kinds.giving}, {receiving, kinds.receiving}}, broj);
}

ResultOf<doc::AsRead> readTransfer(const QSqlDatabase& db, const TransferKinds& kinds, int giving, int receiving,
                                   const QString& broj) {
  return doc::readAsRead(db, transferPlaces(kinds, giving, receiving, broj));
}

ResultOf<SavedTransferLine> saveTransferLine(const QSqlDatabase& db, const RightsRow& rights,
                                             const TransferLine& line, bool newDocument, const QDate& today,
                                             const QString& profil, const doc::AsRead& read) {
  SavedTransferLine saved;
  const TransferKinds& kinds = *line.kinds;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    // The note the window holds, as it read it: not deleted or re-headed
    // by another station since.
    if (Result c = doc::stillAsRead(db, read); !c) return c;
    if (Result c = checkTransferRight(rights, 2); !c) return c;
    const QString broj = line.broj.trimmed();
    if (broj.isEmpty() || broj == "0")
      return refusedTransfer(kMsgNoNumber, TransferRefusal::BadNumber, MsgIcon::Critical, kTitleNoNumber);
    if (!line.datum.isValid())
      return refusedTransfer(kMsgBadDate, TransferRefusal::BadDate, MsgIcon::Question);
    if (!value::isQuantity(line.kolicina))
      return refusedTransfer(kMsgNoQuantity, TransferRefusal::BadQuantity, MsgIcon::Information, kTitleBadQuantity);
    if (Result c = checkLockedAs(db, {line.datum}, kTransferRefusals); !c) return c;
    if (Result c = checkTransferPosted(db, kinds, line.giving, line.broj, profil); !c) return c;
    CodeCheck codes;
    codes.need(codelists::kArticles, line.artikal);
    codes.need(codelists::kStores, line.giving);
    codes.need(codelists::kStores, line.receiving);
    if (Result c = codes.run(db); !c) return Result::refused(c.messages()).because(TransferRefusal::Missing);
    if (newDocument) {
      // Opened as a new note: another station may have written under its
      // number since, on either side.
      ResultOf<bool> g = sideHasRows(db, line.giving, kinds.giving, line.broj);
      if (!g) return g;
      ResultOf<bool> rcv = sideHasRows(db, line.receiving, kinds.receiving, line.broj);
      if (!rcv) return rcv;
      if (g.value || rcv.value) {
        const ResultOf<QString> next = takeTransferNumber(db, line.giving, kinds, today);
        if (!next) return next;
        saved.nextNumber = next.value;
        return refusedTransfer(QString(kMsgNumberTaken).arg(line.broj, next.value), TransferRefusal::NumberTaken,
                              MsgIcon::Information);
      }
      // Its journal another document holds, or will hold when it is posted
      // (the other transfer window's, another store's): the number is not
      // free for a new note.
      const ResultOf<JournalHolding> held = transferJournalHolding(db, {line.giving, kinds.giving, line.broj});
      if (!held) return held;
      if (held.value.hold != JournalHold::Free) {
        const ResultOf<QString> next = takeTransferNumber(db, line.giving, kinds, today);
        if (!next) return next;
        saved.nextNumber = next.value;
        return refusedTransfer(numberHeldText(line.broj, held.value.heldBy, next.value), TransferRefusal::NumberTaken,
                               MsgIcon::Information, kTitleNoNumber);
      }
    }
    const ResultOf<TransferCost> cost = transferCost(db, line.giving, line.artikal, line.datum);
    if (!cost) return cost;
    saved.stock = cost.value.stock;
    if (roundTenThousandth(line.kolicina) > roundTenThousandth(cost.value.stock))
      return refusedTransfer(QString(kMsgNoStock).arg(stockNumber(cost.value.stock)), TransferRefusal::NoStock,
                            MsgIcon::Critical, kTitleNoStockLeft);
    saved.cena = cost.value.cost;
    if (kinds.shop && !cost.value.hasAverage) {
      if (line.askedPrice <= Money())
        return refusedTransfer(kMsgBadPrice, TransferRefusal::BadPrice, MsgIcon::Information);
      saved.cena = line.askedPrice;
    }
    // The line's values, and the note's totals with them, within the range
    // of money.
    const Money lineCost = saved.cena.times(line.kolicina);
    const Money lineSale = (kinds.shop ? line.prodazna : Money()).times(line.kolicina);
    if (lineCost.isOverflow() || lineSale.isOverflow()) return doc::amountOverflow();
    const Dialect& d = Dialect::of(db);
    QSqlError e;
    KeptQuery top = runKept(db,
                            "SELECT MAX(matStavka), " + d.moneyResult(d.sumTimes("matFaktCena", "matKolicina")) + ", " +
                                d.moneyResult(d.sumTimes("matProdazna", "matKolicina")) +
                                " FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ?",
                            {line.giving, kinds.giving, line.broj}, &e);
    if (e.isValid()) return Result::dbError(e);
    const bool any = top->next();
    saved.stavka = (any ? top->value(0).toInt() : 0) + 1;
    if (any && ((Money::fromDb(top->value(1)) + lineCost).isOverflow() ||
                (Money::fromDb(top->value(2)) + lineSale).isOverflow()))
      return doc::amountOverflow();
    const auto [giving, receiving] = transferRows(line, saved.stavka, saved.cena);
    if (Result w = insertLine(db, giving); !w) return w;
    if (Result w = insertLine(db, receiving); !w) return w;
    // The note as this save leaves it: as read, or begun (a side begun) now.
    ResultOf<doc::AsRead> now =
        afterLineSave(db, read, transferPlaces(kinds, line.giving, line.receiving, line.broj));
    if (!now) return now;
    saved.read = std::move(now.value);
    return Result::ok();
  });
  if (!r) return r.isRefused() && r.refusedBecause(TransferRefusal::NumberTaken) ? ResultOf<SavedTransferLine>(r, saved)
                                                                                 : ResultOf<SavedTransferLine>(r);
  return ResultOf<SavedTransferLine>::okWith(saved);
}

ResultOf<int> deleteTransferLine(const QSqlDatabase& db, const RightsRow& rights, const TransferKinds& kinds,
                                 int giving, int receiving, const QString& broj, int stavka, const QString& profil) {
  int highest = 0;
  Result r = inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        if (Result c = checkTransferRight(rights, 4); !c) return c;
        if (Result c = checkTransferPosted(db, kinds, giving, broj, profil); !c) return c;
        QSqlQuery q(db);
        if (Result c = run(q,
                           "SELECT matDatum FROM dMater WHERE matStavka = ? AND matBrojDok = ? AND "
                           "((matMagacin = ? AND matVidDok = ?) OR (matMagacin = ? AND matVidDok = ?))",
                           {stavka, broj, giving, kinds.giving, receiving, kinds.receiving}, kTitleGreskaCitanje);
            !c)
          return c;
        const std::vector<QDate> dates = transferDates(q, 0);
        if (dates.empty()) return Result::refused(kMsgLineNotFound).because(TransferRefusal::Missing);
        if (Result c = checkLockedAs(db, dates, kTransferRefusals); !c) return c;
        const QString both =
            "matStavka = ? AND matBrojDok = ? AND ((matMagacin = ? AND matVidDok = ?) OR (matMagacin = ? AND "
            "matVidDok = ?))";
        const QVariantList bothValues{stavka, broj, giving, kinds.giving, receiving, kinds.receiving};
        // The receiving store's goods may have gone on since.
        StockLeft left;
        if (Result c = left.deleting(db, both, bothValues); !c) return c;
        if (Result c = checkStockLeftAs(left, db, kTransferRefusals); !c) return c;
        QSqlQuery del(db);
        if (Result c = run(del, "DELETE FROM dMater WHERE " + both, bothValues); !c) return c;
        QSqlQuery top(db);
        if (Result c = run(top,
                           "SELECT MAX(matStavka) FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND "
                           "matBrojDok = ?",
                           {giving, kinds.giving, broj});
            !c)
          return c;
        highest = top.next() ? top.value(0).toInt() : 0;
        return Result::ok();
      },
      kTitleGreskaBrisenje);
  if (!r) return r;
  return ResultOf<int>::okWith(highest);
}

ResultOf<int> deleteReviewedDocument(const QSqlDatabase& db, const RightsRow& rights, int store, int kind,
                                     const QString& broj, const QString& profil) {
  int deleted = 0;
  Result r = inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        if (Result c = checkTransferRight(rights, 4); !c) return c;
        const TransferKinds* transfer = transferOfKind(kind);
        ListedDelete listed;
        listed.how = kTransferRefusals;
        listed.missingText = kMsgDocumentMissing;
        listed.isOtherSide = [&](int otherKind) { return transfer && otherKind == counterpartKind(kind); };
        // The posted guard: a transfer by its own test (from its giving
        // side), another kind by its journal kind.
        listed.checkPosted = [&]() -> Result {
          if (transfer) {
            const ResultOf<int> giving = givingStoreOf(db, *transfer, store, kind, broj);
            if (!giving) return giving;
            return checkTransferPosted(db, *transfer, giving.value, broj, profil);
          }
          return checkKindPosted(db, broj, kind, profil, kTransferRefusals);
        };
        listed.deleteTitle.clear();
        const ResultOf<int> gone = deleteWithOtherSides(db, store, kind, broj, listed);
        if (!gone) return gone;
        deleted = gone.value;
        return Result::ok();
      },
      kTitleGreskaBrisenje);
  if (!r) return r;
  return ResultOf<int>::okWith(deleted);
}

// ---- the document --------------------------------------------------------------------------

ResultOf<TransferDocInfo> transferDocInfo(const QSqlDatabase& db, int giving, const TransferKinds& kinds,
                                          const QString& broj) {
  const Dialect& d = Dialect::of(db);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     // The note's totals: its line amounts as it prints them, added up.
                     "SELECT COUNT(*), MAX(matStavka), " + d.moneyResult(d.sumPrinted("matFaktCena", "matKolicina")) +
                         ", " + d.moneyResult(d.sumPrinted("matProdazna", "matKolicina")) +
                         " FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ?",
                     {giving, kinds.giving, broj}, kTitleGreskaCitanje);
      !r)
    return r;
  TransferDocInfo info;
  if (q.next()) {
    info.lines = q.value(0).toInt();
    info.highestLine = q.value(1).toInt();
    info.purchaseTotal = Money::fromDb(q.value(2));
    info.saleTotal = Money::fromDb(q.value(3));
  }
  if (info.lines > 0) {
    QSqlQuery dq(db);
    if (Result r = run(dq,
                       "SELECT matDatum FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ? "
                       "AND matStavka = ?",
                       {giving, kinds.giving, broj, info.highestLine}, kTitleGreskaCitanje);
        !r)
      return r;
    if (dq.next()) info.datum = value::dateFromDb(dq.value(0));
  }
  return ResultOf<TransferDocInfo>::okWith(info);
}

}  // namespace dx::materials
