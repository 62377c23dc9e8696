#include "production/core/cutting.h"

#include <QSqlQuery>
#include <algorithm>

#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/db/db.h"
#include "common/core/numbering.h"
#include "common/core/value.h"
#include "finance/core/journal_writer.h"
#include "materials/core/doc_texts.h"
#include "materials/core/stock_left.h"
#include "materials/core/journal_number.h"
#include "materials/core/move_rows.h"
#include "materials/core/stock_price.h"

namespace dx::production {

namespace {

Result cutRefused(const QString& text, CuttingRefusal why, MsgIcon icon = MsgIcon::Information,
               const QString& title = {}) {
  return Result::refused(text).shownAs(icon, title).because(why);
}

QString cutPlain(double v) { return materials::stockNumber(v); }

Result cutCheckRight(const RightsRow& rights, int level) {
  if (Result r = materials::checkDocRight(rights, kCuttingRights, level); !r)
    return Result::refused(r.message()).shownAs(MsgIcon::Information).because(CuttingRefusal::NoRight);
  return Result::ok();
}

constexpr materials::MoveRefusals kCutRefusals{int(CuttingRefusal::Locked), MsgIcon::Critical,
                                              int(CuttingRefusal::NoStock)};

Result cutCheckPosted(const QSqlDatabase& db, const QString& broj) {
  const ResultOf<bool> posted = isCuttingPosted(db, broj);
  if (!posted) return posted;
  if (posted.value) return cutRefused(kMsgPostedCutting, CuttingRefusal::Posted);
  return Result::ok();
}

int cutYearDigits(const QDate& today) { return today.year() % 100; }

}  // namespace

QString badPriceMessage(int giving) {
  return "Greska pri presmetka na nabavnata cena\nMolam proverete gi priemite i sostojbata vo magacin do datum: " +
         QString::number(giving);
}

// ---- price and stock ------------------------------------------------------------------------

ResultOf<CuttingCost> cuttingCost(const QSqlDatabase& db, int giving, const QString& block, const QDate& date) {
  const ResultOf<materials::StockPrice> sp =
      materials::nabavnaCena(db, giving, block, date, materials::AverageRule::cutting());
  if (!sp) return sp;
  CuttingCost c;
  c.stock = sp.value.kolicina;
  // An average that comes out as 0 falls back on the last input price too.
  c.cena = sp.value.cena.isZero() ? sp.value.posledna : sp.value.cena;
  return ResultOf<CuttingCost>::okWith(c);
}

// ---- the cutting ------------------------------------------------------------------------------

ResultOf<CutPieces> cutBlock(const CutInput& in, const std::vector<BillPiece>& bill, const AskPiece& ask) {
  if (in.variant <= 10) return cutRefused(kMsgVariantAbove10, CuttingRefusal::BadQuantity);
  if (roundTenThousandth(in.kolicina) > roundTenThousandth(in.cost.stock))
    return cutRefused(QString(kMsgBlockNoStock).arg(in.block, QString::number(in.giving), cutPlain(in.cost.stock),
                                                 cutPlain(in.kolicina)),
                   CuttingRefusal::NoStock, MsgIcon::None);
  CutPieces out;
  if (bill.empty()) {
    out.noBill = true;
    return ResultOf<CutPieces>::okWith(std::move(out));
  }
  Money total;
  for (std::size_t i = 0; i < bill.size(); ++i) {
    const int slot = static_cast<int>(i) + 1;
    if (slot > kMaxPieces)
      return cutRefused(kMsgTooManyPieces, CuttingRefusal::BadQuantity, MsgIcon::Information, kTitleTooManyPieces);
    const BillPiece& b = bill[i];
    const Money proposed = Money::fromDouble(b.kolicina * in.kolicina);
    const std::optional<QString> answer =
        ask(kMsgPieceQuestion, kTitlePieceQuestion + b.code + " - " + b.name, cutPlain(proposed.toDouble()));
    if (!answer) return cutRefused(QString(kMsgPieceCancelled).arg(b.code), CuttingRefusal::BadQuantity);
    const std::optional<double> n = value::readNumber(*answer);
    if (!n) return cutRefused(QString(kMsgPieceNotNumber).arg(b.code, *answer), CuttingRefusal::BadQuantity);
    const Money got = Money::fromDouble(*n);
    if (got < Money()) return cutRefused(QString(kMsgPieceNegative).arg(b.code), CuttingRefusal::BadQuantity);
    total += got;
    out.pieces.push_back({b.code, got.toDouble(), b.group, slot});
    if (in.cost.cena.isZero())
      return cutRefused(badPriceMessage(in.giving), CuttingRefusal::BadPrice, MsgIcon::Critical, kTitleBadPrice);
  }
  out.total = total.toDouble();
  return ResultOf<CutPieces>::okWith(std::move(out));
}

ResultOf<std::vector<BillPiece>> readCuttingBill(const QSqlDatabase& db, const QString& block, int variant) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT n.norSurovina, n.norKolicina, a.artOpis, a.artGrupa FROM dNormativi n LEFT JOIN dArtikal "
                     "a ON a.artKluc = n.norSurovina WHERE n.norGotovProizvod = ? AND n.norVarijanta = ? "
                     "ORDER BY n.norStavka",
                     {block, variant}, kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<BillPiece> bill;
  while (q.next())
    bill.push_back({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toString(), q.value(3).toLongLong()});
  return ResultOf<std::vector<BillPiece>>::okWith(std::move(bill));
}

Money blockAmount(double kolicina, Money cena) { return cena.times(kolicina).roundHalfAwayFromZero(2); }

std::optional<Money> pieceUnitCost(Money amount, double total) {
  if (roundTenThousandth(total) <= 0) return std::nullopt;
  return amount.dividedBy(roundTenThousandth(total));
}

// ---- the rows ----------------------------------------------------------------------------------

std::vector<materials::MaterLine> cuttingRows(const CutLine& in, const CutPieces& cut, int blockStavka,
                                              int pieceBase) {
  materials::MaterLine b = materials::movedRow(
      {.store = in.giving, .kind = kCutIssueKind, .stavka = blockStavka, .partner = in.giving,
       .paketi = kCutIssueKind, .broj = in.broj, .artikal = in.block, .edm = in.edm, .datum = in.datum,
       .brojNalog = materials::journalNumberValue(in.broj), .grupa = in.grupa, .tarifa = in.tarifa,
       .kolicina = in.kolicina, .procent = in.procent, .cena = in.cena});
  b.matDanok = in.cena.timesPercent(Percent::fromDouble(in.procent));
  b.matRabatProc = in.variant;
  std::vector<materials::MaterLine> rows{b};
  const std::optional<Money> unit = pieceUnitCost(blockAmount(in.kolicina, in.cena), cut.total);
  for (const CutPiece& p : cut.pieces) {
    if (roundTenThousandth(p.kolicina) <= 0 || !unit) continue;
    materials::MaterLine r = b;
    r.matMagacin = in.receiving;
    r.matVidDok = kCutReceiptKind;
    r.matStavka = pieceBase + p.slot;
    r.matPartner = in.receiving;
    r.matArtikal = p.code;
    r.matKolicina = p.kolicina;
    r.matPaketi = kCutReceiptKind;
    r.matGrupa = p.group;
    r.matFaktCena = *unit;
    r.matDevCena = Money::fromDouble(blockStavka);
    rows.push_back(r);
  }
  return rows;
}

// ---- numbering and the posted guard ------------------------------------------------------------

QString nextCuttingNumber(const QString& storeBox, std::optional<qint64> highest, const QDate& today) {
  const qint64 n = highest ? std::max<qint64>(*highest, 0) + 1 : 1;
  return storeBox.right(1) + ("00000" + QString::number(n)).right(4) + "/" +
         QString("%1").arg(cutYearDigits(today), 2, 10, QChar('0'));
}

ResultOf<QString> proposeCuttingNumber(const QSqlDatabase& db, int receiving, const QDate& today) {
  const QString box = QString::number(receiving);
  const ResultOf<QVariant> p = numbering::propose(
      db, numbering::documentScope(receiving, kCutReceiptKind), numbering::Read::LeadingDigits,
      [&](std::optional<qint64> last) { return QVariant(nextCuttingNumber(box, last, today)); }, 9999);
  if (p.isRefused()) return Result::refused(numbering::kMsgNoFreeNumber).because(CuttingRefusal::NumberTaken);
  if (!p) return p;
  return ResultOf<QString>::okWith(p.value.toString());
}

ResultOf<QString> takeCuttingNumber(const QSqlDatabase& db, int receiving, const QDate& today) {
  const QString box = QString::number(receiving);
  const ResultOf<QVariant> taken = numbering::take(
      db, numbering::documentScope(receiving, kCutReceiptKind), numbering::Read::LeadingDigits,
      [&](std::optional<qint64> last) { return QVariant(nextCuttingNumber(box, last, today)); }, true);
  if (!taken) return taken;
  return ResultOf<QString>::okWith(taken.value.toString());
}

ResultOf<bool> isCuttingPosted(const QSqlDatabase& db, const QString& broj) {
  return finance::isPosted(db, kJournalKindProiz, materials::journalNumberValue(broj));
}

// ---- writes ------------------------------------------------------------------------------------------

std::vector<doc::LinesPlace> cuttingPlaces(int giving, int receiving, const QString& broj) {
  return materials::sidePlaces({{giving, kCutIssueKind}, {receiving, kCutReceiptKind}}, broj);
}

ResultOf<doc::AsRead> readCutting(const QSqlDatabase& db, int giving, int receiving, const QString& broj) {
  return doc::readAsRead(db, cuttingPlaces(giving, receiving, broj));
}

ResultOf<SavedCut> saveCutBlock(const QSqlDatabase& db, const CuttingRules& rules, const CutLine& line,
                                const CutPieces& cut, bool newDocument, const doc::AsRead& read) {
  SavedCut saved;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    // The document the window holds, as it read it: not deleted or
    // re-headed by another station since.
    if (Result c = doc::stillAsRead(db, read); !c) return c;
    if (Result c = cutCheckRight(rules.rights, 2); !c) return c;
    const QString broj = line.broj.trimmed();
    if (broj.isEmpty())
      return cutRefused(materials::kMsgNoNumber, CuttingRefusal::BadNumber, MsgIcon::Critical, materials::kTitleNoNumber);
    if (!line.datum.isValid()) return cutRefused(materials::kMsgBadDate, CuttingRefusal::BadDate, MsgIcon::Question);
    if (!value::isQuantity(line.kolicina))
      return cutRefused(materials::kMsgNoQuantity, CuttingRefusal::BadQuantity, MsgIcon::Information,
                     materials::kTitleBadQuantity);
    if (line.variant <= 10) return cutRefused(kMsgVariantAbove10, CuttingRefusal::NotCut);
    if (Result c = materials::checkLockedAs(db, {line.datum}, kCutRefusals); !c) return c;
    if (Result c = cutCheckPosted(db, line.broj); !c) return c;
    CodeCheck codes;
    codes.need(codelists::kStores, line.giving);
    codes.need(codelists::kStores, line.receiving);
    codes.need(codelists::kArticles, line.block);
    for (const CutPiece& p : cut.pieces)
      if (p.kolicina > 0) codes.need(codelists::kArticles, p.code);
    if (Result c = codes.run(db); !c) {
      if (c.isRefused()) return Result::refused(c.messages()).because(CuttingRefusal::Missing);
      return c;
    }
    if (newDocument) {
      // Opened as a new document: another station may have written under
      // its number since, on either side.
      QSqlQuery q(db);
      if (Result c = run(q,
                         "SELECT 1 FROM dMater WHERE matBrojDok = ? AND ((matMagacin = ? AND matVidDok = ?) OR "
                         "(matMagacin = ? AND matVidDok = ?)) LIMIT 1",
                         {line.broj, line.giving, kCutIssueKind, line.receiving, kCutReceiptKind}, kTitleGreskaCitanje);
          !c)
        return c;
      if (q.next()) {
        const ResultOf<QString> next = takeCuttingNumber(db, line.receiving, rules.today);
        if (!next) return next;
        saved.nextNumber = next.value;
        return cutRefused(QString(materials::kMsgNumberTaken).arg(line.broj, next.value), CuttingRefusal::NumberTaken);
      }
    }
    const ResultOf<CuttingCost> cost = cuttingCost(db, line.giving, line.block, line.datum);
    if (!cost) return cost;
    if (roundTenThousandth(line.kolicina) > roundTenThousandth(cost.value.stock))
      return cutRefused(QString(kMsgBlockNoStock).arg(line.block, QString::number(line.giving), cutPlain(cost.value.stock),
                                                   cutPlain(line.kolicina)),
                     CuttingRefusal::NoStock, MsgIcon::None);
    saved.amount = blockAmount(line.kolicina, line.cena);
    if (saved.amount.isOverflow()) return cutRefused(kMsgNotCut, CuttingRefusal::BadQuantity);
    const ResultOf<int> topBlock = materials::highestLine(db, line.giving, kCutIssueKind, line.broj);
    if (!topBlock) return topBlock;
    const ResultOf<int> topPiece = materials::highestLine(db, line.receiving, kCutReceiptKind, line.broj);
    if (!topPiece) return topPiece;
    saved.blockStavka = topBlock.value + 1;
    saved.pieceBase = topPiece.value;
    saved.unitCost = pieceUnitCost(saved.amount, cut.total).value_or(Money());
    const std::vector<materials::MaterLine> rows = cuttingRows(line, cut, saved.blockStavka, saved.pieceBase);
    if (Result w = materials::insertLines(db, rows); !w) return w;
    saved.pieceRows = static_cast<int>(rows.size()) - 1;
    // The document as this save leaves it: as read, or (a half) begun now.
    ResultOf<doc::AsRead> now =
        materials::afterLineSave(db, read, cuttingPlaces(line.giving, line.receiving, line.broj));
    if (!now) return now;
    saved.read = std::move(now.value);
    return Result::ok();
  });
  if (!r) {
    ResultOf<SavedCut> out = r;
    out.value = saved;
    return out;
  }
  return ResultOf<SavedCut>::okWith(saved);
}

ResultOf<qint64> deleteCutBlock(const QSqlDatabase& db, const CuttingRules& rules, const CuttingKey& key,
                                int stavka) {
  qint64 left = 0;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result c = cutCheckRight(rules.rights, 4); !c) return c;
    if (Result c = cutCheckPosted(db, key.broj); !c) return c;
    const materials::RowsWhere block{"matMagacin = ? AND matVidDok = ? AND matBrojDok = ? AND matStavka = ?",
                                     {key.giving, kCutIssueKind, key.broj, stavka}};
    // The pieces may have been issued since.
    const materials::RowsWhere pieces{"matMagacin = ? AND matVidDok = ? AND matBrojDok = ? AND matDevCena = ?",
                                      {key.receiving, kCutReceiptKind, key.broj, Money::fromDouble(stavka).toDb()}};
    if (Result c = materials::deleteLineRows(db, block, pieces, kCutRefusals); !c) return c;
    QSqlQuery n(db);
    if (Result c = run(n, "SELECT COUNT(*) FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ?",
                       {key.receiving, kCutReceiptKind, key.broj}, kTitleGreskaCitanje);
        !c)
      return c;
    left = n.next() ? n.value(0).toLongLong() : 0;
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<qint64>::okWith(left);
}

ResultOf<qint64> deleteCuttingDocument(const QSqlDatabase& db, const CuttingRules& rules, int store, int kind,
                                       const QString& broj) {
  qint64 deleted = 0;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result c = cutCheckRight(rules.rights, 4); !c) return c;
    if (Result c = cutCheckPosted(db, broj); !c) return c;
    QString where = "(matMagacin = ? AND matVidDok = ? AND matBrojDok = ?)";
    QVariantList values{store, kind, broj};
    if (kind == kCutReceiptKind || kind == kCutIssueKind) {
      // The other half: the cutting's other kind under the same number.
      where += " OR (matVidDok = ? AND matBrojDok = ?)";
      values << (kind == kCutReceiptKind ? kCutIssueKind : kCutReceiptKind) << broj;
    }
    const ResultOf<std::vector<QDate>> dates = materials::rowDates(db, where, values);
    if (!dates) return dates;
    if (Result c = materials::checkLockedAs(db, dates.value, kCutRefusals); !c) return c;
    materials::StockLeft goods;
    if (Result c = goods.deleting(db, where, values); !c) return c.underTitle(kTitleGreskaBrisenje);
    if (Result c = materials::checkStockLeftAs(goods, db, kCutRefusals); !c) return c;
    QSqlQuery q(db);
    if (Result c = run(q, "DELETE FROM dMater WHERE " + where, values, kTitleGreskaBrisenje); !c) return c;
    deleted = q.numRowsAffected();
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<qint64>::okWith(deleted);
}

// ---- prints --------------------------------------------------------------------------------------------

report::Launch cuttingLaunch(CutSide side, const CutStores& s, const QString& broj) {
  return productionLaunch(side == CutSide::Pieces, {s.giving, s.givingName, s.receiving, s.receivingName},
                          kCutIssueKind, kCutReceiptKind, broj);
}

report::Launch cuttingReviewListLaunch(const CutReviewPrint& p) { return goodsReviewListLaunch(p); }

report::Launch cuttingReviewDocumentLaunch(const CutReviewPrint& p) { return goodsReviewDocumentLaunch(p); }

}  // namespace dx::production
