#include "transfer/core/zumrak_costs.h"
#include "transfer/core/zumrak_moves.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "access/core/locks.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"
#include "materials/core/journal_number.h"
#include "materials/core/receipt.h"

namespace dx::transfer {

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

struct ZrcLine {
  int stavka = 0;
  VatLine vat;
};

ResultOf<QSet<QString>> zrcReceiptsWithCosts(const QSqlDatabase& db) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, "SELECT DISTINCT trsBrojPriem FROM dTrosoci", {}, kTitleGreskaCitanje); !r) return r;
  QSet<QString> out;
  while (q.next()) out.insert(value::withoutTrailingBlanks(q.value(0).toString()).toUpper());
  return ResultOf<QSet<QString>>::okWith(std::move(out));
}

// What the pass reads once: the locked months, and the journal kind of
// each receipt kind as it is met.
struct ZrcOnce {
  access::LockedMonths locks;
  QHash<int, QString> vidNalog;
};

// The costs of one receipt row, in the caller's transaction.  A refusal
// says why they are left out; `note` tells a spread left out.
Result zrcWriteCosts(StockImport& cx, ZrcOnce& once, const materials::DocKey& key, const QDate& datum,
                     const QDate& dospeva, const CostPlan& plan, QString& note) {
  std::vector<ZrcLine> lines;
  bool locked = once.locks.isLocked(datum);
  {
    QSqlQuery q(cx.db);
    q.setForwardOnly(true);
    if (Result r = run(q,
                       "SELECT matStavka, matKolicina, matFaktCena, matDatum FROM dMater WHERE matMagacin = ? AND "
                       "matVidDok = ? AND matBrojDok = ? ORDER BY matStavka",
                       {key.magacin, key.vid, key.broj}, kTitleGreskaCitanje);
        !r)
      return r;
    while (q.next()) {
      lines.push_back({q.value(0).toInt(), {q.value(1).toDouble(), Money::fromDb(q.value(2))}});
      if (once.locks.isLocked(value::dateFromDb(q.value(3)))) locked = true;
    }
  }
  if (lines.empty()) return Result::refused(QStringLiteral("priemot nema stavki"));
  if (locked) return Result::refused(QString::fromLatin1(access::kMsgPeriodLocked));
  if (!once.vidNalog.contains(key.vid)) {
    ResultOf<QString> v = materials::journalKindOf(cx.db, key.vid);
    if (!v) return v;
    once.vidNalog.insert(key.vid, v.value);
  }
  const ResultOf<bool> posted =
      materials::isPosted(cx.db, key.broj, once.vidNalog.value(key.vid), key.vid, firma().ProfilFirma);
  if (!posted) return posted;
  if (posted.value) return Result::refused(materials::postedMessage());
  for (const CostEntry& e : plan.written()) {
    QSqlQuery q(cx.db);
    if (Result r = run(q,
                       "INSERT INTO dTrosoci (trsMagacin, trsVidPriem, trsBrojPriem, trsVidTrosok, trsDokument, "
                       "trsPartner, trsDatum, trsDospeva, trsIznos, trsDanok) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {key.magacin, key.vid, key.broj, e.vidTrosok,
                        e.document.isEmpty() ? QStringLiteral(" ") : e.document, e.partner, value::dateToDb(datum),
                        value::dateToDb(dospeva), e.amount.toDb(), e.vat.toDb()});
        !r)
      return r;
  }
  if (!plan.spreads()) return Result::ok();
  std::vector<VatLine> vatLines;
  for (const ZrcLine& l : lines) vatLines.push_back(l.vat);
  const std::optional<std::vector<Money>> vat = spreadReceiptVat(plan.receiptVat, vatLines);
  if (!vat) {
    note = QString("DDV na priemot %1 ne e raspredelen po stavkite: vrednosta na priemot ili kolicinata na "
                   "stavka e 0")
               .arg(documentName(key.vid, key.broj));
    return Result::ok();
  }
  QSqlQuery u(cx.db);
  if (!u.prepare("UPDATE dMater SET matDanok = ? WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ? AND "
                 "matStavka = ?"))
    return Result::dbError(u.lastError());
  for (size_t i = 0; i < lines.size(); ++i) {
    const QVariantList v{(*vat)[i].toDb(), key.magacin, key.vid, key.broj, lines[i].stavka};
    for (int j = 0; j < v.size(); ++j) u.bindValue(j, v.at(j));
    if (!u.exec()) return Result::dbError(u.lastError());
  }
  return Result::ok();
}

}  // namespace

Result importReceiptCosts(StockImport& cx) {
  if (Result r = checkStockImportLevel(cx.rights, kLevelImport); !r) return r;
  ResultOf<QSet<QString>> before = zrcReceiptsWithCosts(cx.db);
  if (!before) return before;
  ResultOf<access::LockedMonths> locks = access::LockedMonths::read(cx.db);
  if (!locks) return locks;
  ZrcOnce once{std::move(locks.value), {}};
  const Cells& s = *cx.sheet;
  SectionBatch batch(cx.db);
  QHash<QString, int> takenNow;  // receipt -> the row whose costs were written
  for (int row = 2; row <= kZrcLastRow; ++row) {
    const QString b = s.text(row, col('B'));
    cx.show(QString("%1 - %2").arg(row).arg(b));
    if (b.isEmpty()) break;
    if (s.text(row, kFirstCostColumn).isEmpty()) continue;
    const QString broj = importedNumber(b, cx.year);
    const QString key = value::withoutTrailingBlanks(broj).toUpper();
    if (before.value.contains(key)) continue;
    const int kind = s.text(row, col('K')) == QLatin1String("MKD") ? 1 : 2;
    const QString name = documentName(kind, broj) + QStringLiteral(": troskovite ne se prevzemeni");
    if (const auto it = takenNow.constFind(key); it != takenNow.constEnd()) {
      cx.leftOut.push_back({row, QStringLiteral("Q"), s.text(row, kFirstCostColumn),
                            QString("troskovite na priemot se veke prevzemeni od redot %1").arg(it.value()), name});
      continue;
    }
    SheetRow in(s, row);
    const std::optional<int> store = in.store(col('C'));
    const std::optional<QDate> datum = in.date(col('A'));
    const std::optional<QDate> dospeva = in.date(col('F'));
    const RowCosts groups = readRowCosts(in);
    if (!in.ok()) {
      for (LeftOutRow f : in.faults()) {
        f.document = name;
        cx.leftOut.push_back(std::move(f));
      }
      continue;
    }
    const materials::DocKey doc{*store, kind, broj};
    const CostPlan plan = planCosts(groups);
    QString note;
    if (Result o = batch.open(); !o) return o;
    const Result w = inTransaction(cx.db, TxMode::Immediate,
                                   [&]() -> Result { return zrcWriteCosts(cx, once, doc, *datum, *dospeva, plan, note); });
    if (w.isRefused()) {
      cx.leftOut.push_back({row, QStringLiteral("B"), b, w.messages().join(" "), name});
      continue;
    }
    if (!w) return w;
    takenNow.insert(key, row);
    if (!note.isEmpty()) cx.notes << note;
    if (Result d = batch.done(); !d) return d;
  }
  return batch.commitNow();
}

}  // namespace dx::transfer
