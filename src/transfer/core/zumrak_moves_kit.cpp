#include "transfer/core/zumrak_moves_kit.h"

#include <QSqlError>
#include <QVariant>

#include "access/core/locks.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"

namespace dx::transfer {

QString zrKey(const QString& code) { return value::withoutTrailingBlanks(code).toUpper(); }

const ZrArticle* ZrCodes::article(const QString& code) const {
  const auto it = articles.constFind(zrKey(code));
  return it == articles.constEnd() ? nullptr : &it.value();
}

ResultOf<ZrCodes> zrReadCodes(const QSqlDatabase& db, bool withPartners) {
  ZrCodes out;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, "SELECT artKluc, artEdm, artGrupa FROM dArtikal", {}, kTitleGreskaCitanje); !r) return r;
  while (q.next()) {
    ZrArticle a;
    a.kluc = value::withoutTrailingBlanks(q.value(0).toString());
    a.edm = q.value(1).toString();
    a.grupa = q.value(2).toLongLong();
    out.articles.insert(a.kluc.toUpper(), a);
  }
  if (withPartners) {
    QSqlQuery p(db);
    p.setForwardOnly(true);
    if (Result r = run(p, "SELECT dobKluc FROM dDobkup", {}, kTitleGreskaCitanje); !r) return r;
    while (p.next()) out.partners.insert(p.value(0).toLongLong());
  }
  return ResultOf<ZrCodes>::okWith(std::move(out));
}

ResultOf<QSet<QString>> zrExistingNumbers(const QSqlDatabase& db, const QList<int>& kinds) {
  QStringList marks;
  QVariantList values;
  for (int k : kinds) {
    marks << "?";
    values << k;
  }
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, QString("SELECT DISTINCT matBrojDok FROM dMater WHERE matVidDok IN (%1)").arg(marks.join(", ")),
                     values, kTitleGreskaCitanje);
      !r)
    return r;
  QSet<QString> out;
  while (q.next()) out.insert(zrKey(q.value(0).toString()));
  return ResultOf<QSet<QString>>::okWith(std::move(out));
}

ZrRuns zrRunsOf(const std::vector<std::pair<int, QString>>& numbers) {
  ZrRuns out;
  QSet<QString> seen;
  for (const auto& [row, broj] : numbers) {
    if (!out.runs.empty() && out.runs.back().broj == broj) {
      out.runs.back().rows.push_back(row);
      continue;
    }
    if (seen.contains(broj)) out.scattered.insert(broj);
    seen.insert(broj);
    out.runs.push_back({broj, {row}});
  }
  return out;
}

RowFailure zrScatteredFailure(const ZrRun& run) {
  return {run.rows.front(), QString("dokumentot %1 ne e prevzemen: negovite redovi ne se eden po drug "
                                    "(redot %2 doaga po redovi na drug dokument)")
                                .arg(run.broj)
                                .arg(run.rows.front())};
}

QString zrDocName(int store, int kind, const QString& broj) {
  return QString("%1 - %2 - %3").arg(store).arg(kind).arg(broj);
}

Result ZrLineWriter::write(const std::vector<materials::MaterLine>& lines) {
  return inTransaction(db_, TxMode::Immediate, [&]() -> Result {
    ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db_);
    if (!locks) return locks;
    for (const materials::MaterLine& l : lines)
      if (locks.value.isLocked(l.matDatum))
          return Result::refused(QString("dokumentot %1 ne e prevzemen: %2")
                                     .arg(zrDocName(l.matMagacin, l.matVidDok, l.matBrojDok),
                                          QString::fromLatin1(access::kMsgPeriodLocked)));
    if (!insert_) {
      const QStringList cols = materials::materColumns();
      insert_.emplace(db_);
      if (!insert_->prepare(QString("INSERT INTO dMater (%1) VALUES (%2)")
                                .arg(cols.join(", "), QStringList(cols.size(), "?").join(", ")))) {
        const QSqlError e = insert_->lastError();
        insert_.reset();
        return Result::dbError(e);
      }
    }
    for (const materials::MaterLine& l : lines) {
      const QVariantList v = materials::materValues(l);
      for (int i = 0; i < v.size(); ++i) insert_->bindValue(i, v.at(i));
      if (!insert_->exec()) return Result::dbError(insert_->lastError());
    }
    return Result::ok();
  });
}

Result zrCheckImport(const RightsRow& rights) { return checkImportLevel(rights, kLevelImport); }

}  // namespace dx::transfer
