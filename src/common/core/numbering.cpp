#include "common/core/numbering.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <QSqlQuery>

#include "common/core/db/kept.h"

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"

namespace dx::numbering {

namespace numbering_detail {

// The value of a text column's leading digits.
QString leadingDigitsSql(const QSqlDatabase& db, const QString& column) {
  return Dialect::of(db).leadingDigits(quoteIdent(column));
}

QString numberSql(const QSqlDatabase& db, const Scope& scope, Read read) {
  return read == Read::Whole ? quoteIdent(scope.column) : leadingDigitsSql(db, scope.column);
}

// What the highest number is sought by: the number itself, or for
// GreatestText the stored text.
QString orderSql(const QSqlDatabase& db, const Scope& scope, Read read) {
  return read == Read::GreatestText ? quoteIdent(scope.column) : numberSql(db, scope, read);
}

// "a = ? AND b = ?" and its values.
QString whereSql(const Scope& scope, QVariantList& values) {
  QStringList parts;
  for (const auto& [column, value] : scope.where) {
    parts << quoteIdent(column) + " = ?";
    values << value;
  }
  for (const auto& [expression, value] : scope.whereExpressions) {
    parts << "(" + expression + ") = ?";
    values << value;
  }
  parts << quoteIdent(scope.column) + " IS NOT NULL";
  return parts.join(" AND ");
}

// The value of a stored number as `read` reads it.
qint64 valueOf(const QVariant& stored, Read read) {
  if (read == Read::Whole) return stored.toLongLong();
  if (read == Read::GreatestText) {
    static const QRegularExpression digits(R"(^(\d{1,18}))");
    const auto m = digits.match(stored.toString());
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
  }
  static const QRegularExpression lead(R"(^\s*([-+]?\d{1,18}))");
  const auto m = lead.match(stored.toString());
  return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

QString yearDigits(const QDate& today) { return QString::number(today.year() % 100).rightJustified(2, '0'); }

// A stored number without blanks around it as a whole number, when it is
// one that a 64-bit integer holds exactly.
std::optional<qint64> plainWhole(const QString& text) {
  static const QRegularExpression digits(R"(^\d{1,18}$)");
  const QString t = text.trimmed();
  if (!digits.match(t).hasMatch()) return std::nullopt;
  return t.toLongLong();
}

}  // namespace numbering_detail

using namespace numbering_detail;

namespace {

// The highest number of the scope with the stored value of its row (the
// last stored row among equal values).
struct Last {
  qint64 value = 0;
  QVariant stored;
};

ResultOf<std::optional<Last>> readLast(const QSqlDatabase& db, const Scope& scope, Read read) {
  QVariantList values;
  whereSql(scope, values);
  const QString sql = highestSql(db, scope, read);
  QSqlError e;
  const KeptQuery q = runKept(db, sql, values, &e);
  if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
  if (!q->next()) return ResultOf<std::optional<Last>>::okWith(std::nullopt);
  return ResultOf<std::optional<Last>>::okWith(Last{q->value(1).toLongLong(), q->value(0)});
}

// The next number made from the highest in use.
using MakeNext = std::function<std::optional<QVariant>(const std::optional<Last>&)>;

ResultOf<QVariant> nextNumber(const QSqlDatabase& db, const Scope& scope, Read read, const MakeNext& make,
                              bool skipTaken, int maxTries) {
  const ResultOf<std::optional<Last>> last = readLast(db, scope, read);
  if (!last) return static_cast<const Result&>(last);
  std::optional<QVariant> candidate = make(last.value);
  for (int tries = 0; candidate; ++tries) {
    if (!skipTaken) return ResultOf<QVariant>::okWith(*candidate);
    const ResultOf<bool> used = inUse(db, scope, *candidate);
    if (!used) return static_cast<const Result&>(used);
    if (!used.value) return ResultOf<QVariant>::okWith(*candidate);
    if (tries >= maxTries) break;
    candidate = make(Last{valueOf(*candidate, read), *candidate});
  }
  return Result::refused(kMsgNoFreeNumber).shownAs(MsgIcon::Critical, kTitleGreskaZapisuvanje);
}

// The check of a take: a transaction that holds the database's write lock,
// so that a second station waits for the first to commit.
Result readyToTake(const QSqlDatabase& db, const Scope&) {
  if (!Transaction::holdsWriteLock(db.connectionName()))
    return Result::dbError(std::vector<DbError>{{0, kMsgNoWriteTransaction}}, kTitleGreskaZapisuvanje);
  return Result::ok();
}

MakeNext plusOne(qint64 first, qint64 max) {
  return [first, max](const std::optional<Last>& last) -> std::optional<QVariant> {
    const qint64 n = last ? last->value + 1 : first;
    if (max > 0 && n > max) return std::nullopt;
    return QVariant(n);
  };
}

MakeNext documentNext(const QDate& today, DocNumbering how) {
  return [today, how](const std::optional<Last>& last) -> std::optional<QVariant> {
    const std::optional<QString> n =
        nextDocumentNumber(last ? std::optional<QString>(last->stored.toString()) : std::nullopt, today, how);
    if (!n) return std::nullopt;
    return QVariant(*n);
  };
}

// Numbers a five-digit counter can give before it has tried them all.
constexpr int kDocumentTries = 100000;

ResultOf<qint64> asWhole(const ResultOf<QVariant>& r) {
  if (!r) return static_cast<const Result&>(r);
  return ResultOf<qint64>::okWith(r.value.toLongLong());
}
ResultOf<QString> asText(const ResultOf<QVariant>& r) {
  if (!r) return static_cast<const Result&>(r);
  return ResultOf<QString>::okWith(r.value.toString());
}

}  // namespace

// ---- the general counter ----------------------------------------------------------

QString highestSql(const QSqlDatabase& db, const Scope& scope, Read read) {
  QVariantList values;
  // Among equal values the index gives the last stored row first.
  return QString("SELECT %1, %2 FROM %3 WHERE %4 ORDER BY %5 DESC LIMIT 1")
      .arg(quoteIdent(scope.column), numberSql(db, scope, read), quoteIdent(scope.table), whereSql(scope, values),
           orderSql(db, scope, read));
}

ResultOf<std::optional<qint64>> highest(const QSqlDatabase& db, const Scope& scope, Read read) {
  const ResultOf<std::optional<Last>> last = readLast(db, scope, read);
  if (!last) return static_cast<const Result&>(last);
  return ResultOf<std::optional<qint64>>::okWith(last.value ? std::optional<qint64>(last.value->value)
                                                            : std::nullopt);
}

ResultOf<bool> inUse(const QSqlDatabase& db, const Scope& scope, const QVariant& number) {
  QVariantList values;
  const QString sql = QString("SELECT 1 FROM %1 WHERE %2 AND %3 = ? LIMIT 1")
                          .arg(quoteIdent(scope.table), whereSql(scope, values), quoteIdent(scope.column));
  values << number;
  QSqlError e;
  const KeptQuery q = runKept(db, sql, values, &e);
  if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
  return ResultOf<bool>::okWith(q->next());
}

namespace {

MakeNext madeBy(const Next& next) {
  return [&next](const std::optional<Last>& last) -> std::optional<QVariant> {
    const QVariant v = next(last ? std::optional<qint64>(last->value) : std::nullopt);
    if (!v.isValid()) return std::nullopt;
    return v;
  };
}

}  // namespace

ResultOf<QVariant> take(const QSqlDatabase& db, const Scope& scope, Read read, const Next& next, bool skipTaken) {
  if (Result r = readyToTake(db, scope); !r) return r;
  return nextNumber(db, scope, read, madeBy(next), skipTaken, kDocumentTries);
}

ResultOf<QVariant> propose(const QSqlDatabase& db, const Scope& scope, Read read, const Next& next, int maxTries) {
  return nextNumber(db, scope, read, madeBy(next), true, maxTries);
}

// ---- journal numbers ------------------------------------------------------------------

// The kind as journal kinds are stored (nalog::storedKind): without its
// trailing blanks.
Scope journalScope(const QString& kind) { return Scope{"dNalog", "nalBroj", {{"nalVid", value::storedCode(kind)}}}; }

ResultOf<qint64> proposeJournalNumber(const QSqlDatabase& db, const QString& kind, qint64 max) {
  return asWhole(nextNumber(db, journalScope(kind), Read::Whole, plusOne(1, max), false, 0));
}

ResultOf<qint64> takeJournalNumber(const QSqlDatabase& db, const QString& kind, qint64 max) {
  const Scope scope = journalScope(kind);
  if (Result r = readyToTake(db, scope); !r) return r;
  return asWhole(nextNumber(db, scope, Read::Whole, plusOne(1, max), false, 0));
}

// ---- document numbers -------------------------------------------------------------------

Scope documentScope(int store, int kind) {
  return Scope{"dMater", "matBrojDok", {{"matMagacin", store}, {"matVidDok", kind}}};
}

QString documentNumberIndexSql(const Dialect& d) {
  return QString("CREATE INDEX IF NOT EXISTS ix_dMater_broj ON dMater (matMagacin, matVidDok, %1)")
      .arg(d.leadingDigits(quoteIdent("matBrojDok")));
}

QString documentNumberIndexSql(const QSqlDatabase& db) { return documentNumberIndexSql(Dialect::of(db)); }

namespace {
// The table of a book and the prefix of its columns.
std::pair<QString, QString> bookTable(Book book) {
  return book == Book::Warehouse ? std::pair<QString, QString>{"dMagac", "mag"}
                                 : std::pair<QString, QString>{"dMater", "mat"};
}
}  // namespace

Scope kindScope(int kind, Book book) {
  const auto [table, p] = bookTable(book);
  return Scope{table, p + "BrojDok", {{p + "VidDok", kind}}};
}

ResultOf<bool> heldByAnotherStore(const QSqlDatabase& db, int store, int kind, const QString& number, Book book) {
  const auto [table, p] = bookTable(book);
  QSqlError e;
  const KeptQuery q = runKept(db,
                              QString("SELECT 1 FROM %1 WHERE %2VidDok = ? AND %3 AND %2Magacin <> ? LIMIT 1")
                                  .arg(table, p, Dialect::of(db).textEquals(p + "BrojDok")),
                              {kind, number, store}, &e);
  if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
  return ResultOf<bool>::okWith(q->next());
}

QString fiveDigitsYear(qint64 n, const QDate& today) {
  const QString digits = QString::number(n < 0 ? 0 : n);
  return ("00000" + digits).right(5) + "/" + yearDigits(today);
}

std::optional<QString> nextDocumentNumber(const std::optional<QString>& last, const QDate& today,
                                          DocNumbering how) {
  if (!last) return fiveDigitsYear(1, today);
  const QString trimmed = last->trimmed();
  const bool plain = how == DocNumbering::PlainAfterAnyNumber ||
                     (how == DocNumbering::PlainAfterLongNumber && trimmed.size() > 10);
  if (plain) {
    // A number of another form ("00001/26", typed before the company took
    // this rule) goes on from its leading digits.
    if (const std::optional<qint64> n = plainWhole(trimmed)) return QString::number(*n + 1);
    static const QRegularExpression digitsOnly("^[0-9]+$");
    if (digitsOnly.match(trimmed).hasMatch()) return std::nullopt;  // too long to be a number exactly
    return QString::number(valueOf(*last, Read::LeadingDigits) + 1);
  }
  return fiveDigitsYear(valueOf(*last, Read::LeadingDigits) + 1, today);
}

ResultOf<QString> proposeDocumentNumber(const QSqlDatabase& db, int kind, const QDate& today, DocNumbering how) {
  return proposeDocumentNumber(db, kindScope(kind), today, how);
}

ResultOf<QString> takeDocumentNumber(const QSqlDatabase& db, int kind, const QDate& today, DocNumbering how) {
  return takeDocumentNumber(db, kindScope(kind), today, how);
}

ResultOf<QString> proposeDocumentNumber(const QSqlDatabase& db, const Scope& scope, const QDate& today,
                                        DocNumbering how) {
  return asText(nextNumber(db, scope, Read::LeadingDigits, documentNext(today, how), false, 0));
}

ResultOf<QString> takeDocumentNumber(const QSqlDatabase& db, const Scope& scope, const QDate& today,
                                     DocNumbering how) {
  if (Result r = readyToTake(db, scope); !r) return r;
  return asText(nextNumber(db, scope, Read::LeadingDigits, documentNext(today, how), true, kDocumentTries));
}

// ---- outlet purchases -------------------------------------------------------------------

std::optional<QString> nextOutletNumber(int store, std::optional<qint64> last, const QString& suffix) {
  const qint64 n = last ? *last + 1 : 1;
  const QString four = ("0000" + QString::number(n < 0 ? 0 : n)).right(4);
  if (n >= 10000 && four == "0000") return std::nullopt;
  return QString::number(store).right(1) + four + "/" + suffix;
}

std::optional<QString> nextOutletNumber(int store, std::optional<qint64> last, const QDate& today) {
  return nextOutletNumber(store, last, yearDigits(today));
}

namespace {

ResultOf<QString> outletNumber(const QSqlDatabase& db, int store, int kind, const QString& suffix) {
  const ResultOf<std::optional<Last>> last = readLast(db, documentScope(store, kind), Read::LeadingDigits);
  if (!last) return static_cast<const Result&>(last);
  const std::optional<QString> n =
      nextOutletNumber(store, last.value ? std::optional<qint64>(last.value->value) : std::nullopt, suffix);
  if (!n) return Result::refused(kMsgOutletCounterFull).shownAs(MsgIcon::Information);
  return ResultOf<QString>::okWith(*n);
}

}  // namespace

ResultOf<QString> proposeOutletNumber(const QSqlDatabase& db, int store, int kind, const QDate& today) {
  return outletNumber(db, store, kind, yearDigits(today));
}

ResultOf<QString> takeOutletNumber(const QSqlDatabase& db, int store, int kind, const QDate& today) {
  if (Result r = readyToTake(db, documentScope(store, kind)); !r) return r;
  return outletNumber(db, store, kind, yearDigits(today));
}

ResultOf<QString> proposeOutletSaleNumber(const QSqlDatabase& db, int store, int kind) {
  return outletNumber(db, store, kind, QString::number(kind));
}

ResultOf<QString> takeOutletSaleNumber(const QSqlDatabase& db, int store, int kind) {
  if (Result r = readyToTake(db, documentScope(store, kind)); !r) return r;
  return outletNumber(db, store, kind, QString::number(kind));
}

// ---- transfers between stores ---------------------------------------------------------

QString nextTransferNumber(int store, std::optional<qint64> highest, const QDate& today) {
  if (!highest) return QString::number(store).right(1) + "0001/" + yearDigits(today);
  return ("00000" + QString::number(std::max<qint64>(*highest, 0) + 1)).right(5) + "/" + yearDigits(today);
}

// ---- journals that several counters share -------------------------------------------

const SharedJournal& transferJournal() {
  static const SharedJournal j{QStringLiteral("PREN"), {45, 46}};
  return j;
}

const SharedJournal* sharedJournalOf(int givingKind) {
  const SharedJournal& j = transferJournal();
  return std::find(j.kinds.begin(), j.kinds.end(), givingKind) != j.kinds.end() ? &j : nullptr;
}

QString sharedJournalIndexSql(const Dialect& d) {
  // The kind, then the value: the highest number of a kind is its last
  // entry, and the values of a kind in a range one stretch of it.  A read of
  // a kind's lines by their store and date meets the indexes that begin
  // with the store, which match more of it.
  return QString("CREATE INDEX IF NOT EXISTS ix_dMater_vid_num ON dMater (matVidDok, %1)")
      .arg(d.leadingDigits(quoteIdent("matBrojDok")));
}

QString sharedJournalValuesSql(const QSqlDatabase& db) {
  return QString("SELECT DISTINCT %1 FROM dMater WHERE matVidDok = ? AND %1 >= ? AND %1 < ?")
      .arg(leadingDigitsSql(db, "matBrojDok"));
}

namespace {

// The values from `from` below `to` that a line of the journal kind or a
// document of its kinds carries.
ResultOf<QSet<qint64>> heldValues(const QSqlDatabase& db, const SharedJournal& j, qint64 from, qint64 to) {
  QSet<qint64> held;
  QSqlError e;
  {
    const KeptQuery q = runKept(db,
                                "SELECT DISTINCT nalBroj FROM dNalog WHERE nalVid = ? AND nalBroj >= ? AND "
                                "nalBroj < ?",
                                {j.vid, from, to}, &e);
    if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
    while (q->next()) held.insert(q->value(0).toLongLong());
  }
  const QString sql = sharedJournalValuesSql(db);
  for (const int kind : j.kinds) {
    const KeptQuery q = runKept(db, sql, {kind, from, to}, &e);
    if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
    while (q->next()) held.insert(q->value(0).toLongLong());
  }
  return ResultOf<QSet<qint64>>::okWith(std::move(held));
}

// Values read at a time while the first free one is sought.
constexpr qint64 kHeldChunk = 64;

}  // namespace

ResultOf<qint64> firstFreeJournalValue(const QSqlDatabase& db, const SharedJournal& j, qint64 from) {
  for (qint64 at = from;; at += kHeldChunk) {
    const ResultOf<QSet<qint64>> held = heldValues(db, j, at, at + kHeldChunk);
    if (!held) return static_cast<const Result&>(held);
    for (qint64 v = at; v < at + kHeldChunk; ++v)
      if (!held.value.contains(v)) return ResultOf<qint64>::okWith(v);
  }
}

namespace {

// After the counter wrapped, the numbers from 00000 up may be in use.
constexpr int kTransferTries = 100000;

// The next transfer number of the store and kind: the counter's number,
// past the numbers in use in the store and kind and, for a kind that
// shares its journal, past the values whose journal is not free.
ResultOf<QString> transferNumber(const QSqlDatabase& db, int store, int givingKind, const QDate& today) {
  const Scope scope = documentScope(store, givingKind);
  const ResultOf<std::optional<Last>> last = readLast(db, scope, Read::LeadingDigits);
  if (!last) return static_cast<const Result&>(last);
  const SharedJournal* shared = sharedJournalOf(givingKind);
  QString candidate =
      nextTransferNumber(store, last.value ? std::optional<qint64>(last.value->value) : std::nullopt, today);
  for (int tries = 0; tries <= kTransferTries; ++tries) {
    const qint64 value = valueOf(candidate, Read::LeadingDigits);
    const ResultOf<bool> used = inUse(db, scope, candidate);
    if (!used) return static_cast<const Result&>(used);
    if (used.value) {
      candidate = nextTransferNumber(store, value, today);
      continue;
    }
    if (shared && value > 0) {
      const ResultOf<qint64> free = firstFreeJournalValue(db, *shared, value);
      if (!free) return static_cast<const Result&>(free);
      if (free.value != value) {
        candidate = nextTransferNumber(store, free.value - 1, today);
        continue;
      }
    }
    return ResultOf<QString>::okWith(candidate);
  }
  return Result::refused(kMsgNoFreeNumber).shownAs(MsgIcon::Critical, kTitleGreskaZapisuvanje);
}

}  // namespace

ResultOf<QString> proposeTransferNumber(const QSqlDatabase& db, int store, int givingKind, const QDate& today) {
  return transferNumber(db, store, givingKind, today);
}

ResultOf<QString> takeTransferNumber(const QSqlDatabase& db, int store, int givingKind, const QDate& today) {
  if (Result r = readyToTake(db, documentScope(store, givingKind)); !r) return r;
  return transferNumber(db, store, givingKind, today);
}

ResultOf<QString> proposeOutletSemiProductNumber(const QSqlDatabase& db, int store, const QDate& today) {
  return proposeOutletNumber(db, store, kOutletSemiProductKind, today);
}

ResultOf<QString> takeOutletSemiProductNumber(const QSqlDatabase& db, int store, const QDate& today) {
  return takeOutletNumber(db, store, kOutletSemiProductKind, today);
}

// ---- warehouse documents ---------------------------------------------------------------

Scope warehouseScope(int store, int kind) {
  return Scope{"dMagac", "magBrojDok", {{"magMagacin", store}, {"magVidDok", kind}}};
}

ResultOf<QString> proposeWarehouseNumber(const QSqlDatabase& db, int kind, const QDate& today) {
  const MakeNext make = [today](const std::optional<Last>& last) -> std::optional<QVariant> {
    return QVariant(fiveDigitsYear(last ? valueOf(last->stored, Read::GreatestText) + 1 : 1, today));
  };
  return asText(nextNumber(db, kindScope(kind, Book::Warehouse), Read::GreatestText, make, false, 0));
}

// ---- work orders ------------------------------------------------------------------------

Scope workOrderScope() { return Scope{"DrabNalozi", "rabBrojNalog", {}}; }

QString workOrderNumberIndexSql(const Dialect& d) {
  return QString("CREATE INDEX IF NOT EXISTS ix_DrabNalozi_broj ON DrabNalozi (%1)")
      .arg(d.leadingDigits(quoteIdent("rabBrojNalog")));
}

QString nextWorkOrderNumber(std::optional<qint64> last, int activeYear) {
  const qint64 n = last ? std::max<qint64>(*last + 1, 1) : kFirstWorkOrder;
  return QString::number(n) + "/" + QString::number(((activeYear % 100) + 100) % 100).rightJustified(2, '0');
}

namespace {
MakeNext workOrderNext(int activeYear) {
  return [activeYear](const std::optional<Last>& last) -> std::optional<QVariant> {
    return QVariant(nextWorkOrderNumber(last ? std::optional<qint64>(last->value) : std::nullopt, activeYear));
  };
}
}  // namespace

ResultOf<QString> proposeWorkOrderNumber(const QSqlDatabase& db, int activeYear) {
  return asText(nextNumber(db, workOrderScope(), Read::LeadingDigits, workOrderNext(activeYear), false, 0));
}

ResultOf<QString> takeWorkOrderNumber(const QSqlDatabase& db, int activeYear) {
  const Scope scope = workOrderScope();
  if (Result r = readyToTake(db, scope); !r) return r;
  return asText(nextNumber(db, scope, Read::LeadingDigits, workOrderNext(activeYear), false, 0));
}

// ---- counters of a desk or kind ------------------------------------------------------------

ResultOf<qint64> proposeCounter(const QSqlDatabase& db, const Scope& scope, qint64 first) {
  return asWhole(nextNumber(db, scope, Read::Whole, plusOne(first, 0), false, 0));
}

ResultOf<qint64> takeCounter(const QSqlDatabase& db, const Scope& scope, qint64 first) {
  if (Result r = readyToTake(db, scope); !r) return r;
  return asWhole(nextNumber(db, scope, Read::Whole, plusOne(first, 0), false, 0));
}

// ---- cash documents ------------------------------------------------------------------------

CashSide cashSideOf(qint64 kind) { return kind < 50 ? CashSide::Receipts : CashSide::Payments; }

QString cashSideSql() { return QString("CASE WHEN %1 < 50 THEN 1 ELSE 2 END").arg(quoteIdent("blaVidDokument")); }

Scope cashScope(int desk, CashSide side) {
  return Scope{"dBlagajna", "blaBrojDokument", {{"blaVidBlagajna", desk}}, {{cashSideSql(), static_cast<int>(side)}}};
}

QString cashNumberIndexSql(const Dialect& d) {
  return QString("CREATE INDEX IF NOT EXISTS ix_dBlagajna_broj ON dBlagajna (blaVidBlagajna, (%1), %2)")
      .arg(cashSideSql(), d.leadingDigits(quoteIdent("blaBrojDokument")));
}

QString cashNumber(qint64 n, const QString& suffix) {
  return ("00000" + QString::number(n < 0 ? 0 : n)).right(5) + suffix;
}

std::optional<qint64> nextCashNumber(std::optional<qint64> last) {
  const qint64 n = last ? *last + 1 : 1;
  if (n > kLastCashNumber) return std::nullopt;
  return std::max<qint64>(n, 1);
}

ResultOf<std::optional<QString>> proposeCashNumber(const QSqlDatabase& db, int desk, CashSide side,
                                                   const QString& suffix) {
  const ResultOf<std::optional<qint64>> h = highest(db, cashScope(desk, side), Read::LeadingDigits);
  if (!h) return static_cast<const Result&>(h);
  const std::optional<qint64> n = nextCashNumber(h.value);
  return ResultOf<std::optional<QString>>::okWith(n ? std::optional<QString>(cashNumber(*n, suffix)) : std::nullopt);
}

ResultOf<bool> cashNumberInUse(const QSqlDatabase& db, int desk, const QString& number) {
  return inUse(db, Scope{"dBlagajna", "blaBrojDokument", {{"blaVidBlagajna", desk}}}, number);
}

}  // namespace dx::numbering
