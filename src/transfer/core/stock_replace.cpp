#include "transfer/core/stock_replace.h"

#include <QDate>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

#include "common/core/db/bulk_insert.h"
#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/db/dialect.h"
#include "common/core/db/row_reader.h"
#include "common/core/db/schema.h"
#include "common/core/db/table_copy.h"
#include "common/core/value.h"
#include "finance/core/journal_table.h"

namespace dx::transfer {

namespace {

// The branch's lines as they will be written, in the branch's order, on the
// company's connection for the length of the transaction.
constexpr const char* kBranchLines = "dx_branch_mater";
// The branch's documents (store, kind and number), one row for each run of
// its lines of one document, so that the company's documents are looked up
// without grouping every line.
constexpr const char* kBranchDocs = "dx_branch_docs";
constexpr const char* kSeq = "dxSeq";
// The company's pages a file keeps in memory while its lines change, and
// the memory a server's transaction sorts the branch's lines in.
constexpr int kPageCacheMegabytes = 256;
constexpr int kSortMegabytes = 256;
constexpr int kStore = 0;
constexpr int kKind = 1;
constexpr int kNumber = 2;
constexpr int kLine = 3;
constexpr int kJournalKind = 8;
constexpr int kUnit = 14;

// The journal kinds the material postings write.
const QVariantList& materialJournalKinds() {
  static const QVariantList k{QStringLiteral("TREB"), QStringLiteral("PROIZ"), QStringLiteral("F")};
  return k;
}

// Blanks at both ends off, as the old program's Trim took them (blanks
// only, not other white space).
QString withoutBlanks(const QString& s) {
  qsizetype from = 0;
  qsizetype to = s.size();
  while (from < to && s.at(from) == QLatin1Char(' ')) ++from;
  while (to > from && s.at(to - 1) == QLatin1Char(' ')) --to;
  return s.mid(from, to - from);
}

// The unit of a line as written: trimmed and cut to three letters, one blank
// when nothing is left; a unit without a value stays without one.
QVariant writtenUnit(const QVariant& v) {
  if (v.isNull()) return v;
  const QString u = withoutBlanks(v.toString()).left(3);
  return u.isEmpty() ? QStringLiteral(" ") : u;
}

QString keyMatch(const QString& a, const QString& b) {
  QStringList parts;
  for (int i = 0; i <= kLine; ++i) parts << QString("%1.%2 = %3.%2").arg(a, stockLineColumns().at(i), b);
  return parts.join(" AND ");
}

QString questionMarks(int n) { return QStringList(n, "?").join(", "); }

// Which months of `year` a statement on `dateColumn` reaches: the dates of
// each run of consecutive months (so that no other year is touched, and an
// index that holds the date after the store reads those dates alone), then
// the months themselves.
QString monthCondition(const Dialect& d, const QString& dateColumn, int year, const std::vector<int>& months,
                       QVariantList* values) {
  QStringList spans;
  for (size_t i = 0; i < months.size();) {
    size_t j = i;
    while (j + 1 < months.size() && months[j + 1] == months[j] + 1) ++j;
    spans << QString("(%1 >= ? AND %1 < ?)").arg(dateColumn);
    *values << value::dateToDb(QDate(year, months[i], 1)) << value::dateToDb(QDate(year, months[j], 1).addMonths(1));
    i = j + 1;
  }
  for (int m : months) *values << m;
  return QString("(%1) AND %2 IN (%3)")
      .arg(spans.join(" OR "), d.monthOf(dateColumn), questionMarks(static_cast<int>(months.size())));
}

// A line's key as the engines compare it at most, hashed: a number by its
// value (a file's text "01" goes into the table's whole-number column as
// 1), a text with its letter case folded (either engine folds no more), a
// missing value as one of its own (grouping puts those together).  Two
// lines whose keys the engines hold equal hash alike here; two that hash
// alike only may share a key.
size_t comparedKeyHash(const QVariant* values) {
  size_t h = 0;
  for (int i = 0; i <= kLine; ++i) {
    const QVariant& v = values[i];
    const int type = v.typeId();
    bool number = false;
    size_t part = 0;
    if (v.isNull()) {
      part = 0x9e3779b9u;
    } else if (i == kNumber) {
      part = qHash(v.toString().toCaseFolded());
    } else if (type == QMetaType::LongLong || type == QMetaType::Int) {
      part = qHash(v.toLongLong());
    } else if (const double d = v.toDouble(&number); number) {
      const bool whole = d == std::floor(d) && std::fabs(d) < 9.0e15;
      part = whole ? qHash(static_cast<qint64>(d)) : qHash(d);
    } else {
      part = qHash(v.toString().toCaseFolded());
    }
    h = qHashMulti(0, h, part);
  }
  return h;
}

// Hands the branch's lines, changed as they are written, over into the
// table of the session; `shown` is told every line.  `*mayRepeat` says
// whether two of them may share a key (store 3 making stores one, or a
// branch file without the key's rule): only then are the lines indexed by
// key and sequence for the steps that keep the first of each key.
Result fillBranchLines(const QSqlDatabase& db, const QSqlDatabase& branch, const StockReplace& how,
                       StockOutcome& out, bool* mayRepeat) {
  const QStringList& cols = stockLineColumns();
  std::vector<Dialect::ColumnInfo> info;
  for (const QString& c : cols) info.push_back({c, schema::columnType("dMater", c)});
  const std::vector<Dialect::ColumnInfo> docInfo(info.begin(), info.begin() + kLine);
  info.push_back({kSeq, schema::ColType::Long});
  QString error;
  QSqlQuery drop(db);
  for (const char* t : {kBranchLines, kBranchDocs}) drop.exec(QString("DROP TABLE IF EXISTS %1").arg(quoteIdent(t)));
  if (!createTableLike(db, kBranchLines, info, true, &error) || !createTableLike(db, kBranchDocs, docInfo, true, &error))
    return Result::dbError(QSqlError(error));

  QStringList quoted;
  for (const QString& c : cols) quoted << quoteIdent(c);
  QStringList written = cols;
  written << kSeq;
  const int n = static_cast<int>(cols.size());
  // The branch's lines read as the typed reader gives them and written a row
  // at a time the way the engine takes many rows fastest.
  RowReader read(branch, QString("SELECT %1 FROM dMater ORDER BY %2").arg(quoted.join(", "), Dialect::rowId()), {});
  if (read.error().isValid()) return Result::dbError(read.error(), kTitleGreskaCitanje);
  // Nothing else runs on the company's connection until the lines are in:
  // a server stores them while the next are read.  Their statistics, of
  // the key alone, gathered once they are in, when they are indexed.
  BulkInsert ins(db, kBranchLines, written, BulkInsert::Between::Nothing, BulkInsert::Statistics::ByCaller);
  QVariantList row(n + 1);
  // The keys' hashes, sorted once all are read: two alike say the keys may
  // repeat (a set of them, grown line by line, cost more than the sort).
  std::vector<size_t> keys;
  // A line of another document than the line before it starts a run.
  std::vector<QVariantList> docs;
  QVariant lastStore;
  while (read.next()) {
    ++out.branchLines;
    read.values(0, n, row.data());
    if (how.shown) how.shown(stockLineShown(row.at(kStore), row.at(kKind), row.at(kNumber)));
    lastStore = row.at(kStore);
    if (how.storeThree) row[kStore] = qint64(3);
    row[kUnit] = writtenUnit(row.at(kUnit));
    // The journal kind as kinds are stored: a branch of an earlier build
    // holds it with trailing blanks.
    if (!row.at(kJournalKind).isNull()) row[kJournalKind] = nalog::storedKind(row.at(kJournalKind).toString());
    row[n] = out.branchLines;
    keys.push_back(comparedKeyHash(row.constData()));
    if (docs.empty() || docs.back().at(kStore) != row.at(kStore) || docs.back().at(kKind) != row.at(kKind) ||
        docs.back().at(kNumber) != row.at(kNumber))
      docs.push_back({row.at(kStore), row.at(kKind), row.at(kNumber)});
    if (!ins.add(row)) return Result::dbError(ins.error());
  }
  if (read.error().isValid()) return Result::dbError(read.error(), kTitleGreskaCitanje);
  if (out.branchLines > 0) out.lastShown = stockLineShown(lastStore, row.at(kKind), row.at(kNumber));
  std::sort(keys.begin(), keys.end());
  *mayRepeat = std::adjacent_find(keys.begin(), keys.end()) != keys.end();
  if (!ins.flush()) return Result::dbError(ins.error());
  BulkInsert docIns(db, kBranchDocs, cols.mid(0, kLine), BulkInsert::Between::Nothing, BulkInsert::Statistics::ByCaller);
  for (const QVariantList& doc : docs)
    if (!docIns.add(doc)) return Result::dbError(docIns.error());
  if (!docIns.flush()) return Result::dbError(docIns.error());
  if (!*mayRepeat) return Result::ok();

  QSqlQuery q(db);
  QStringList keyCols;
  for (int i = 0; i <= kLine; ++i) keyCols << quoteIdent(cols.at(i));
  keyCols << quoteIdent(kSeq);
  // The next steps read the lines by their key and sequence alone.
  QStringList keyNames = keyCols;
  keyNames << quoteIdent(Dialect::rowId());
  if (Result r = run(q, QString("CREATE INDEX %1 ON %2 (%3)")
                                .arg(quoteIdent(QString(kBranchLines) + "_key"), quoteIdent(kBranchLines), keyCols.join(", ")));
      !r)
    return r;
  if (const QString stats = Dialect::of(db).statisticsSql(quoteIdent(kBranchLines), keyNames); !stats.isEmpty())
    if (Result r = run(q, stats); !r) return r;
  return Result::ok();
}

}  // namespace

QString replaceTitle(const QString& branchName) {
  return "Zabranetite meseci vo bazata od " + branchName + " NEMA DA SE BRISAT !!!";
}

const QStringList& stockLineColumns() {
  static const QStringList c{"matMagacin",    "matVidDok",    "matBrojDok",   "matStavka",     "matDatum",
                             "matDospeva",    "matPartner",   "matPatnik",    "matVidNalog",   "matBrojNalog",
                             "matOrgDokum",   "matOrgDatum",  "matZabeleska", "matArtikal",    "matEdm",
                             "matGrupa",      "matTarifa",    "matProdazna",  "matPaketi",     "matKolicina",
                             "matFaktCena",   "matZavTros",   "matDanok",     "matProcent",    "matRabatIzn",
                             "matRabatProc",  "matRabatIzn1", "matRabatProc1", "matRabatIzn2", "matRabatProc2",
                             "matDeviza",     "matDevCena",   "matDevKurs",   "matProfCentar"};
  return c;
}

QString stockLineShown(const QVariant& store, const QVariant& kind, const QVariant& number) {
  return store.toString() + "-" + kind.toString() + "-" + number.toString();
}

ResultOf<BranchStock> readBranchStock(const QSqlDatabase& branch) {
  auto unreadable = [](const QString& why) {
    return Result::refused(QString::fromLatin1(kMsgBranchStockUnreadable).arg(why))
        .shownAs(MsgIcon::Critical)
        .because(StockRefusal::BranchUnreadable);
  };
  BranchStock pre;
  QSqlError e;
  if (!access::readLockRows(branch, pre.locks, &e)) return unreadable("dZabrana: " + dbErrorText(e));
  QStringList quoted;
  for (const QString& c : stockLineColumns()) quoted << quoteIdent(c);
  QSqlQuery q(branch);
  q.setForwardOnly(true);
  if (!execInto(q, QString("SELECT %1 FROM dMater WHERE 1 = 0").arg(quoted.join(", ")), {}, &e))
    return unreadable("dMater: " + dbErrorText(e));
  return ResultOf<BranchStock>::okWith(std::move(pre));
}

std::vector<int> monthsToReplace(int year, const std::vector<access::Period>& branchLocks,
                                 const std::vector<access::Period>& companyLocks) {
  std::vector<int> months;
  for (int m = 1; m <= 12; ++m) {
    auto locked = [&](const std::vector<access::Period>& locks) {
      return std::any_of(locks.begin(), locks.end(), [&](const access::Period& p) { return p.godina == year && p.mesec == m; });
    };
    if (!locked(branchLocks) && !locked(companyLocks)) months.push_back(m);
  }
  return months;
}

ResultOf<StockOutcome> replaceStock(const QSqlDatabase& db, const RightsRow& rights, const QSqlDatabase& branch,
                                    const BranchStock& pre, const StockReplace& how) {
  if (rights.level(kStockRightsField) < kStockLevel)
    return Result::refused(kMsgNoRightStock).shownAs(MsgIcon::Information).because(StockRefusal::NoRight);
  StockOutcome out;
  const Dialect& d = Dialect::of(db);
  const LargerPageCache cache(db, kPageCacheMegabytes);
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    const LargerPageCache sorts(db, 0, kSortMegabytes);
    std::vector<access::Period> companyLocks;
    QSqlError e;
    if (!access::readLockRows(db, companyLocks, &e)) return Result::dbError(e, kTitleGreskaCitanje);
    out.months = monthsToReplace(how.year, pre.locks, companyLocks);

    // The branch's lines first: a branch that fails to give them deletes nothing.
    bool mayRepeat = false;
    if (Result f = fillBranchLines(db, branch, how, out, &mayRepeat); !f) return f;

    QSqlQuery q(db);
    const bool deleting = how.deleteLines && !out.months.empty();
    QVariantList deleteValues;
    const QString deleteWhere = deleting ? monthCondition(d, "matDatum", how.year, out.months, &deleteValues) : QString();
    // On a file, when the lines deleted and added outnumber those that
    // stay, the indexes beside the key are made anew after the change
    // instead of kept up line by line.  A server's delete leaves its indexes
    // alone, and a server would bar every reader of the lines until the
    // commit; it keeps them.
    IndexesSetAside aside;
    if (!d.isServer()) {
      const qint64 lines = scalar(db, "SELECT COUNT(*) FROM dMater").toLongLong();
      const qint64 gone = deleting ? scalar(db, "SELECT COUNT(*) FROM dMater WHERE " + deleteWhere, deleteValues).toLongLong() : 0;
      if (gone + out.branchLines > lines - gone) {
        QSqlError ie;
        if (!aside.takeOff(db, "dMater", &ie)) return Result::dbError(ie, kTitleGreskaZapisuvanje);
      }
    }
    if (deleting) {
      if (Result x = run(q, "DELETE FROM dMater WHERE " + deleteWhere, deleteValues, kTitleGreskaBrisenje); !x) return x;
      out.linesDeleted = q.numRowsAffected();
    }
    if (how.deleteJournals && !out.months.empty()) {
      QVariantList v;
      const QString where = monthCondition(d, "nalDatum", how.year, out.months, &v);
      v << materialJournalKinds();
      if (Result x = run(q, "DELETE FROM dNalog WHERE " + where + " AND nalVid IN (?, ?, ?)", v, kTitleGreskaBrisenje);
          !x)
        return x;
      out.journalLinesDeleted = q.numRowsAffected();
    }

    const QString lines = quoteIdent(kBranchLines);
    const QString seq = quoteIdent(kSeq);
    // The company's key looked up line by line: a server would otherwise
    // walk the key's whole index beside the branch's lines, each of its
    // entries deleted within this transaction read again from the table.
    const QString absent = QString("(SELECT 1 FROM dMater m WHERE %1 LIMIT 1) IS NULL").arg(keyMatch("m", "t"));
    const QString first =
        QString("NOT EXISTS (SELECT 1 FROM %1 t2 WHERE %2 AND t2.%3 < t.%3)").arg(lines, keyMatch("t2", "t"), seq);
    // A line the branch holds twice under one key (its stores made one by
    // store 3): the first is added, the others named.  Looked for only
    // when the keys read may repeat (the key's index answers at once), and
    // the lines of each such key named only when some key is there twice.
    bool twice = false;
    if (mayRepeat) {
      QStringList keyCols;
      for (int i = 0; i <= kLine; ++i) keyCols << "t." + quoteIdent(stockLineColumns().at(i));
      if (Result x = run(q,
                         QString("SELECT 1 FROM %1 t GROUP BY %2 HAVING COUNT(*) > 1 LIMIT 1").arg(lines, keyCols.join(", ")),
                         {}, kTitleGreskaCitanje);
          !x)
        return x;
      twice = q.next();
      q.finish();
    }
    if (twice) {
      if (Result x = run(q,
                         QString("SELECT t.matMagacin, t.matVidDok, t.matBrojDok, t.matStavka FROM %1 t WHERE %2 AND "
                                 "NOT %3 ORDER BY t.%4")
                             .arg(lines, absent, first, seq),
                         {}, kTitleGreskaCitanje);
          !x)
        return x;
      while (q.next())
        out.leftOut << QString("dMater %1 stavka %2: ja ima poveke pati vo podruznicata, prevzemena e prvata")
                           .arg(stockLineShown(q.value(0), q.value(1), q.value(2)), q.value(3).toString());
      q.finish();
    }

    QStringList quoted;
    for (const QString& c : stockLineColumns()) quoted << quoteIdent(c);
    QStringList fromT;
    for (const QString& c : quoted) fromT << "t." + c;
    // The company's documents are looked up once each (the branch's runs of
    // a document's lines grouped, so that neither engine looks them up again
    // for every line): a line of a document the company lacks is missing,
    // and only the lines of the documents it has are looked up one by one.
    QStringList docCols, docMatch, docJoin;
    for (int i = 0; i < kLine; ++i) {
      const QString c = quoteIdent(stockLineColumns().at(i));
      docCols << "d." + c;
      docMatch << QString("m.%1 = d.%1").arg(c);
      docJoin << QString("h.%1 = t.%1").arg(c);
    }
    const QString held = QString("(SELECT %1 FROM %2 d GROUP BY %1 HAVING (SELECT 1 FROM dMater m WHERE %3 LIMIT 1) "
                                 "IS NOT NULL)")
                             .arg(docCols.join(", "), quoteIdent(kBranchDocs), docMatch.join(" AND "));
    const QString missing = QString("(h.%1 IS NULL OR %2)").arg(quoteIdent(stockLineColumns().at(kStore)), absent);
    // The branch's lines went into their table in the branch's order, so
    // that its row identity orders them as the sequence does (a file reads
    // them in that order without a sort).
    if (Result x = run(q,
                       QString("INSERT INTO dMater (%1) SELECT %2 FROM %3 t LEFT JOIN %4 h ON %5 WHERE %6 ORDER BY t.%7")
                           .arg(quoted.join(", "), fromT.join(", "), lines, held, docJoin.join(" AND "),
                                twice ? missing + " AND " + first : missing, Dialect::rowId()));
        !x)
      return x;
    out.linesAdded = q.numRowsAffected();
    if (QSqlError ie; !aside.putBack(&ie)) return Result::dbError(ie, kTitleGreskaZapisuvanje);
    if (Result x = run(q, QString("DROP TABLE %1").arg(lines)); !x) return x;
    return run(q, QString("DROP TABLE %1").arg(quoteIdent(kBranchDocs)));
  });
  if (!r) return r;
  return ResultOf<StockOutcome>::okWith(std::move(out));
}

}  // namespace dx::transfer
