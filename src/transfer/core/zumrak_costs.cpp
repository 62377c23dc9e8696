#include "transfer/core/zumrak_costs.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QMap>
#include <QVariant>
#include <algorithm>

#include "access/core/locks.h"
#include "common/core/db/bulk_insert.h"
#include "common/core/db/bulk_update.h"
#include "common/core/db/dialect.h"
#include "common/core/db/kept.h"
#include "common/core/db/row_reader.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"
#include "materials/core/journal_number.h"
#include "materials/core/receipt.h"
#include "transfer/core/import_codes.h"

namespace dx::transfer {

using namespace workbook;

CostRole costRole(const QString& code) {
  const QString c = code.trimmed().left(3);
  if (c == QLatin1String("220")) return CostRole::CostDocument;
  if (c == QLatin1String("131") || c == QLatin1String("161")) return CostRole::ReceiptVat;
  if (c == QLatin1String("130") || c == QLatin1String("160")) return CostRole::CostVat;
  return CostRole::None;
}

RowCosts readRowCosts(SheetRow& in) {
  RowCosts out;
  for (int g = 1; g <= kCostGroups; ++g) {
    const int first = costGroupColumn(g);
    CostGroup group;
    group.role = costRole(in.text(first + 6));
    if (group.role != CostRole::None) {
      const LeadingNumber p = leadingNumber(in.text(first));
      group.partner = p.found ? p.asWhole() : 0;
      group.document = in.text(first + 2);
      if (const std::optional<Money> amount = in.amount(first + 3)) group.amount = *amount;
    }
    out.groups.push_back(group);
  }
  if (!in.text(kCostAaColumn).isEmpty())
    if (const std::optional<Money> aa = in.amount(kCostAaColumn)) out.aa = *aa;
  return out;
}

std::vector<CostEntry> CostPlan::written() const {
  std::vector<CostEntry> out;
  for (const CostEntry& e : entries)
    if (e.amount > Money() && e.partner > 0) out.push_back(e);
  return out;
}

bool CostPlan::spreads() const { return aaExcess > Money() || total > Money() || receiptVat > Money(); }

CostPlan planCosts(const RowCosts& row) {
  CostPlan plan;
  for (const CostGroup& g : row.groups) {
    if (g.role == CostRole::CostDocument && g.partner > 0) {
      CostEntry e;
      e.vidTrosok = static_cast<int>(plan.entries.size()) + 1;
      e.partner = g.partner;
      e.document = g.document.left(10);
      e.amount = g.amount;
      plan.entries.push_back(e);
      plan.total += g.amount;
    }
    if (g.role == CostRole::ReceiptVat) plan.receiptVat += g.amount;
  }
  plan.aaExcess = row.aa > plan.receiptVat ? row.aa - plan.receiptVat : Money();
  // Entry 1 carries the receipt's own VAT and the excess of AA; with no
  // cost document they only lower the total.
  const Money off = plan.receiptVat + plan.aaExcess;
  if (!plan.entries.empty()) plan.entries.front().amount -= off;
  plan.total -= off;
  for (const CostGroup& g : row.groups) {
    if (g.role != CostRole::CostVat) continue;
    for (CostEntry& e : plan.entries) {
      if (e.document == g.document && e.partner == g.partner && e.amount > Money()) {
        e.amount -= g.amount;
        e.vat = g.amount;
        plan.total -= g.amount;
      }
    }
  }
  return plan;
}

std::optional<std::vector<Money>> spreadReceiptVat(Money receiptVat, const std::vector<VatLine>& lines) {
  Money total;
  for (const VatLine& l : lines) {
    if (l.kolicina == 0) return std::nullopt;
    total += l.faktCena.times(l.kolicina);
  }
  if (!(total > Money()) || total.isOverflow()) return std::nullopt;
  std::vector<Money> out;
  out.reserve(lines.size());
  for (const VatLine& l : lines) {
    const std::optional<Money> share = receiptVat.shareOf(l.faktCena.times(l.kolicina), total, l.kolicina);
    if (!share) return std::nullopt;
    out.push_back(*share);
  }
  return out;
}

namespace {

inline constexpr int kZrcLastRow = 7000;
// Receipts whose costs are read and written together, in one transaction:
// a few statements for all of them, the write lock held briefly.
inline constexpr int kZrcBatchRows = 500;
// Numbers per read of the receipts' lines.
inline constexpr int kZrcNumbersPerRead = 500;

ResultOf<QSet<QString>> zrcReceiptsWithCosts(const QSqlDatabase& db) {
  return storedKeys(db, "SELECT DISTINCT trsBrojPriem FROM dTrosoci", {}, kTitleGreskaCitanje);
}

// A receipt as the pass keys it: store, kind and number (without regard to
// case, as the engines compare it).
QString zrcDocKey(int store, int kind, const QString& broj) {
  return QString("%1|%2|%3").arg(store).arg(kind).arg(value::codeKey(broj));
}

// A row of the sheet whose costs the pass takes, held until its batch is
// read.
struct ZrcRow {
  int row = 0;
  QString b;     // the number as the sheet holds it
  QString key;   // the receipt number as the pass compares it
  QString name;  // how the report names the receipt
  std::vector<LeftOutRow> faults;
  materials::DocKey doc;
  QDate datum, dospeva;
  CostPlan plan;
};

// A stored line of a receipt, as the spread reads it.
struct ZrcLine {
  qint64 rowid = 0;
  VatLine vat;
  QDate datum;
};

// What the pass reads once: the locked months, and the journal kind of
// each receipt kind as it is met.
struct ZrcOnce {
  access::LockedMonths locks;
  QHash<int, QString> vidNalog;
  QHash<QString, int> takenNow;  // receipt -> the row whose costs were written
};

// The lines of the batch's receipts, by receipt key, in line order.
ResultOf<QHash<QString, std::vector<ZrcLine>>> zrcLinesOf(const QSqlDatabase& db, const std::vector<ZrcRow>& rows) {
  // The numbers by store and kind: each read goes down the table's key.
  QMap<QPair<int, int>, QStringList> numbers;
  QSet<QString> seen;
  for (const ZrcRow& r : rows) {
    if (!r.faults.empty()) continue;
    const QString key = zrcDocKey(r.doc.magacin, r.doc.vid, r.doc.broj);
    if (seen.contains(key)) continue;
    seen.insert(key);
    numbers[{r.doc.magacin, r.doc.vid}] << r.doc.broj;
  }
  QHash<QString, std::vector<ZrcLine>> out;
  for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) {
    const QStringList& all = it.value();
    for (int first = 0; first < all.size(); first += kZrcNumbersPerRead) {
      const int n = std::min(kZrcNumbersPerRead, static_cast<int>(all.size()) - first);
      QVariantList params{it.key().first, it.key().second};
      for (int i = first; i < first + n; ++i) params << all[i];
      RowReader lines(db,
                      "SELECT " + Dialect::rowId() +
                          ", matBrojDok, matKolicina, matFaktCena, matDatum FROM dMater WHERE matMagacin = ? AND "
                          "matVidDok = ? AND matBrojDok IN (" +
                          QStringList(n, QStringLiteral("?")).join(", ") + ") ORDER BY matBrojDok, matStavka",
                      params);
      StoredValue v[5];
      while (lines.next()) {
        lines.values(0, 5, v);
        out[zrcDocKey(it.key().first, it.key().second, v[1].string())].push_back(
            {v[0].longValue(), {v[2].doubleValue(), v[3].money()}, v[4].dateValue()});
      }
      if (lines.error().isValid()) return Result::dbError(lines.error(), kTitleGreskaCitanje);
    }
  }
  return ResultOf<QHash<QString, std::vector<ZrcLine>>>::okWith(std::move(out));
}

// The batch's receipts that are posted, by receipt key.
ResultOf<QSet<QString>> zrcPostedOf(const QSqlDatabase& db, ZrcOnce& once, const std::vector<ZrcRow>& rows) {
  QMap<int, QStringList> byKind;
  for (const ZrcRow& r : rows)
    if (r.faults.empty()) byKind[r.doc.vid] << r.doc.broj;
  QSet<QString> out;
  for (auto it = byKind.cbegin(); it != byKind.cend(); ++it) {
    const int kind = it.key();
    if (!once.vidNalog.contains(kind)) {
      ResultOf<QString> v = materials::journalKindOf(db, kind);
      if (!v) return v;
      once.vidNalog.insert(kind, v.value);
    }
    const ResultOf<QSet<QString>> posted =
        materials::postedAmong(db, it.value(), once.vidNalog.value(kind), kind, firma().ProfilFirma);
    if (!posted) return posted;
    for (const QString& broj : posted.value) out.insert(value::codeKey(broj) + '|' +
                                                         QString::number(kind));
  }
  return ResultOf<QSet<QString>>::okWith(std::move(out));
}

// The new VAT per unit of lines, by row identity.
Result zrcWriteVat(const QSqlDatabase& db, const std::vector<std::pair<qint64, Money>>& vat) {
  std::vector<QVariantList> rows;
  rows.reserve(vat.size());
  for (const auto& [id, danok] : vat) rows.push_back({id, danok.toDb()});
  return updateRows(db, {"dMater", {Dialect::rowId()}, {"matDanok"}}, rows);
}

// The costs of a batch of rows, in one transaction: each row's receipt
// read, its refusals named, then the cost rows and the spread VAT of all
// the receipts taken written together.
Result zrcWriteBatch(StockImport& cx, ZrcOnce& once, const std::vector<ZrcRow>& rows) {
  if (rows.empty()) return Result::ok();
  Transaction tx(cx.db, TxMode::Immediate);
  if (!tx.ok()) return Result::dbError(tx.error());
  ResultOf<QHash<QString, std::vector<ZrcLine>>> lines = zrcLinesOf(cx.db, rows);
  if (!lines) return lines;
  ResultOf<QSet<QString>> posted = zrcPostedOf(cx.db, once, rows);
  if (!posted) return posted;
  static const QStringList kCostColumns{"trsMagacin", "trsVidPriem", "trsBrojPriem", "trsVidTrosok", "trsDokument",
                                        "trsPartner", "trsDatum",    "trsDospeva",   "trsIznos",     "trsDanok"};
  std::vector<QVariantList> costRows;
  std::vector<std::pair<qint64, Money>> vat;
  std::vector<LeftOutRow> leftOut;
  QStringList notes;
  QHash<QString, int> taken = once.takenNow;
  for (const ZrcRow& r : rows) {
    if (const auto it = taken.constFind(r.key); it != taken.constEnd()) {
      leftOut.push_back({r.row, QStringLiteral("Q"), cx.sheet->text(r.row, kFirstCostColumn),
                         QString("troskovite na priemot se veke prevzemeni od redot %1").arg(it.value()), r.name});
      continue;
    }
    if (!r.faults.empty()) {
      for (LeftOutRow f : r.faults) {
        f.document = r.name;
        leftOut.push_back(std::move(f));
      }
      continue;
    }
    const std::vector<ZrcLine>& its = lines.value[zrcDocKey(r.doc.magacin, r.doc.vid, r.doc.broj)];
    bool locked = once.locks.isLocked(r.datum);
    for (const ZrcLine& l : its)
      if (once.locks.isLocked(l.datum)) locked = true;
    QString why;
    if (its.empty())
      why = QStringLiteral("priemot nema stavki");
    else if (locked)
      why = QString::fromLatin1(access::kMsgPeriodLocked);
    else if (posted.value.contains(value::codeKey(r.doc.broj) + '|' +
                                   QString::number(r.doc.vid)))
      why = materials::postedMessage();
    if (!why.isEmpty()) {
      leftOut.push_back({r.row, QStringLiteral("B"), r.b, why, r.name});
      continue;
    }
    taken.insert(r.key, r.row);
    for (const CostEntry& e : r.plan.written())
      costRows.push_back({r.doc.magacin, r.doc.vid, r.doc.broj, e.vidTrosok,
                          e.document.isEmpty() ? QStringLiteral(" ") : e.document, e.partner,
                          value::dateToDb(r.datum), value::dateToDb(r.dospeva), e.amount.toDb(), e.vat.toDb()});
    if (!r.plan.spreads()) continue;
    std::vector<VatLine> vatLines;
    vatLines.reserve(its.size());
    for (const ZrcLine& l : its) vatLines.push_back(l.vat);
    const std::optional<std::vector<Money>> spread = spreadReceiptVat(r.plan.receiptVat, vatLines);
    if (!spread) {
      notes << QString("DDV na priemot %1 ne e raspredelen po stavkite: vrednosta na priemot ili kolicinata na "
                       "stavka e 0")
                   .arg(documentName(r.doc.vid, r.doc.broj));
      continue;
    }
    for (size_t i = 0; i < its.size(); ++i) vat.emplace_back(its[i].rowid, (*spread)[i]);
  }
  BulkInsert costs(cx.db, QStringLiteral("dTrosoci"), kCostColumns);
  for (const QVariantList& c : costRows)
    if (!costs.add(c)) break;
  if (!costs.flush()) return Result::dbError(costs.error());
  if (Result w = zrcWriteVat(cx.db, vat); !w) return w;
  if (Result c = commit(tx); !c) return c;
  once.takenNow = std::move(taken);
  for (LeftOutRow& l : leftOut) cx.leftOut.push_back(std::move(l));
  cx.notes << notes;
  return Result::ok();
}

}  // namespace

Result importReceiptCosts(StockImport& cx) {
  if (Result r = checkStockImportLevel(cx.rights, kLevelImport); !r) return r;
  ResultOf<QSet<QString>> before = zrcReceiptsWithCosts(cx.db);
  if (!before) return before;
  ResultOf<access::LockedMonths> locks = access::LockedMonths::read(cx.db);
  if (!locks) return locks;
  ZrcOnce once{std::move(locks.value), {}, {}};
  const Cells& s = *cx.sheet;
  std::vector<ZrcRow> batch;
  batch.reserve(kZrcBatchRows);
  for (int row = 2; row <= kZrcLastRow; ++row) {
    const QString b = s.text(row, col('B'));
    if (cx.shown) cx.show(QString("%1 - %2").arg(row).arg(b));
    if (b.isEmpty()) break;
    if (s.text(row, kFirstCostColumn).isEmpty()) continue;
    ZrcRow r;
    r.row = row;
    r.b = b;
    const QString broj = importedNumber(b, cx.year);
    r.key = value::codeKey(broj);
    if (before.value.contains(r.key)) continue;
    const int kind = s.text(row, col('K')) == QLatin1String("MKD") ? 1 : 2;
    r.name = documentName(kind, broj) + QStringLiteral(": troskovite ne se prevzemeni");
    SheetRow in(s, row);
    const std::optional<int> store = in.store(col('C'));
    const std::optional<QDate> datum = in.date(col('A'));
    const std::optional<QDate> dospeva = in.date(col('F'));
    const RowCosts groups = readRowCosts(in);
    if (!in.ok()) {
      r.faults = in.faults();
    } else {
      r.doc = {*store, kind, broj};
      r.datum = *datum;
      r.dospeva = *dospeva;
      r.plan = planCosts(groups);
    }
    batch.push_back(std::move(r));
    if (static_cast<int>(batch.size()) >= kZrcBatchRows) {
      if (Result w = zrcWriteBatch(cx, once, batch); !w) return w;
      batch.clear();
    }
  }
  return zrcWriteBatch(cx, once, batch);
}

}  // namespace dx::transfer
