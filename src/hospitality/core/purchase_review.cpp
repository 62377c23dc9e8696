#include "hospitality/core/purchase_review.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "materials/core/transfer_review.h"

namespace dx::hospitality {

ResultOf<bool> isPurchaseDocPosted(const QSqlDatabase& db, const materials::DocKey& key, const QString& vidNalog) {
  PurchaseHead h;
  h.magacin = key.magacin;
  h.vidDok = key.vid;
  h.brojDok = key.broj;
  h.vidNalog = vidNalog;
  return isPurchasePosted(db, h);
}

materials::ReviewFilter purchaseReviewFilter() {
  materials::ReviewFilter f;
  f.magacin = kReviewStore;
  f.vid = kReviewKind;
  f.partner = kAllSuppliers;
  f.grupaOd = 0;
  f.grupaDo = 9999;
  f.partnerRequired = true;
  return f;
}

materials::SqlQuery purchaseReviewQuery(materials::ReviewFilter f) {
  f.partnerRequired = true;
  materials::SqlQuery q = materials::reviewHeadQuery(f);
  q.sql = "SELECT r.matBrojDok, r.matDatum, r.VkFakt, r.vkZavTros, r.VkBezDDV, r.VkDDV, r.VkNabavna, r.matPartner, "
          "r.Dobavuvac, r.matOrgDokum, r.matDospeva, r.matDeviza, r.VkDevizna, r.matOrgDatum FROM (" +
          q.sql + ") r ORDER BY r.matBrojDok";
  return q;
}

ResultOf<materials::ReviewTotals> purchaseReviewTotals(const QSqlDatabase& db, const materials::ReviewFilter& f) {
  const materials::SqlQuery list = purchaseReviewQuery(f);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, list.sql, list.values, kTitleGreskaCitanje); !r) return r;
  return ResultOf<materials::ReviewTotals>::okWith(materials::reviewTotals(q));
}

bool PurchaseLineRows::fetchMore(Result* error) {
  if (atEnd_) return false;
  materials::ReviewLinesPage page;
  page.articleRequired = true;
  page.limit = kPage;
  if (!rows_.empty()) page.after = rows_.back().value("matStavka").toLongLong();
  const materials::SqlQuery sq = materials::reviewLinesQuery(filter_.magacin, filter_.vid, filter_.broj, page);
  return readPage(sq.sql, sq.values, error, [](const QSqlQuery& q) { return q.record(); },
                  Dialect::of(db_).pagesForwardOnly());
}

QString deletePurchaseQuestion(const QString& store, const QString& kind, const QString& broj) {
  return materials::deleteDocumentQuestion(store, kind, broj);
}

Result deletePurchase(const QSqlDatabase& db, const RightsRow& rights, const materials::DocKey& key,
                      const QString& profil) {
  const ResultOf<QString> vidNalog = materials::journalKindOf(db, key.vid);
  if (!vidNalog) return Result(vidNalog).underTitle(kTitleGreskaBrisenje);
  return materials::deleteDocument(db, rights, key, vidNalog.value, profil, kPurchaseRights);
}

}  // namespace dx::hospitality
