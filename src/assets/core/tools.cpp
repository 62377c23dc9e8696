#include "assets/core/tools.h"

#include <QSqlQuery>

#include "access/core/locks.h"
#include "assets/core/codelists.h"
#include "common/core/closing_text.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"

namespace dx::assets {

ResultOf<DeletionCounts> deleteBefore(const QSqlDatabase& db, const RightsRow& rights, const QString& year,
                                      bool movements, bool assets) {
  if (rights.level(kRightsField) < kLevelDelete) return Result::refused(kMsgNoRightDelete);
  const std::optional<qint64> y = value::readWhole(year.trimmed());
  if (!y || *y < value::kMinDateYear || *y > value::kMaxDateYear)
    return Result::refused("Godinata mora da bide cel broj od 1900 do 2100 !!!", "txtGodina");
  const QDate first(static_cast<int>(*y), 1, 1);
  DeletionCounts c;
  const Result r = inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        QSqlQuery q(db);
        if (movements) {
          ResultOf<access::LockedMonths> locked = access::LockedMonths::read(db, kTitleGreskaBrisenje);
          if (!locked) return locked;
          QVariantList params{first};
          const QString lockedSql = locked.value.lockedSql("amoMesec", &params);
          if (Result k = run(q, QString("SELECT COUNT(*) FROM dAmort WHERE amoMesec < ? AND %1").arg(lockedSql), params,
                             kTitleGreskaBrisenje);
              !k)
            return k;
          c.lockedMovements = q.next() ? q.value(0).toLongLong() : 0;
          params = {first};
          const QString again = locked.value.lockedSql("amoMesec", &params);
          if (Result d = run(q, QString("DELETE FROM dAmort WHERE amoMesec < ? AND NOT %1").arg(again), params,
                             kTitleGreskaBrisenje);
              !d)
            return d;
          c.movements = q.numRowsAffected();
        }
        if (assets) {
          const QString bought = "osnDatumNabavka < ?";
          const QString hasRows = "EXISTS (SELECT 1 FROM dAmort WHERE amoSifra = dOsnSr.osnKluc)";
          if (Result k = run(q, QString("SELECT COUNT(*) FROM dOsnSr WHERE %1 AND %2").arg(bought, hasRows), {first},
                             kTitleGreskaBrisenje);
              !k)
            return k;
          c.keptAssets = q.next() ? q.value(0).toLongLong() : 0;
          if (Result d = run(q, QString("DELETE FROM dOsnSr WHERE %1 AND NOT %2").arg(bought, hasRows), {first},
                             kTitleGreskaBrisenje);
              !d)
            return d;
          c.assets = q.numRowsAffected();
        }
        return Result::ok();
      },
      kTitleGreskaBrisenje);
  if (!r) return r;
  return ResultOf<DeletionCounts>::okWith(c);
}

QString deletionReport(const DeletionCounts& c) {
  static const ClosingTexts kTexts{BulkRun::AssetDeletion,
                                   kMsgDeletionDone,
                                   "Izbrisani promeni i osnovni sredstva: %1 od %2",
                                   "Nisto ne e izbrisano.",
                                   "Nema promeni ni osnovni sredstva za brisenje pred taa godina: nisto ne e izbrisano.",
                                   "Ne se izbrisani:"};
  QStringList notes;
  if (c.lockedMovements > 0)
    notes << QString("%1 promeni vo meseci zabraneti za knizenje.").arg(c.lockedMovements);
  if (c.keptAssets > 0) notes << QString("%1 osnovni sredstva koi imaat promeni.").arg(c.keptAssets);
  return closingText(kTexts, int(c.movements + c.assets), notes, {}, int(c.lockedMovements + c.keptAssets));
}

ResultOf<Alignment> alignAccounts(const QSqlDatabase& db, const RightsRow& rights, Progress& progress) {
  if (rights.level(kRightsField) < kLevelDelete) return Result::refused(kMsgNoRightDelete);
  progress.begin("Prilagoduvanje na kontata", 1);
  Alignment out;
  const Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(db);
    // Compared exactly as stored: a movement takes its asset's account as
    // the asset spells it.
    const QString differs = "CAST(o.osnKonto AS text) <> CAST(dAmort.amoKonto AS text)";
    if (Result m = run(q, "SELECT MAX(dAmort.amoSifra) FROM dAmort JOIN dOsnSr o ON o.osnKluc = dAmort.amoSifra WHERE " +
                              differs);
        !m)
      return m;
    if (q.next() && !q.value(0).isNull()) out.lastAsset = q.value(0).toLongLong();
    q.finish();
    if (Result u = run(q, "UPDATE dAmort SET amoKonto = o.osnKonto FROM dOsnSr o WHERE o.osnKluc = dAmort.amoSifra AND " +
                              differs);
        !u)
      return u;
    out.changed = q.numRowsAffected();
    return Result::ok();
  });
  if (!r) return r;
  progress.at(1);
  return ResultOf<Alignment>::okWith(out);
}

QString alignmentReport(const Alignment& a) {
  static const ClosingTexts kTexts{
      BulkRun::AccountAlignment,
      kMsgAlignmentDone,
      "Prilagodeni konta na promenite: %1 od %2",
      "Nitu edno konto ne e prilagodeno.",
      "Nema konta za prilagoduvanje: site promeni veke go imaat kontoto na svoeto osnovno sredstvo.",
      "Ne se prilagodeni kontata na promenite:"};
  return closingText(kTexts, int(a.changed), {});
}

}  // namespace dx::assets
