#include "othertax/core/payments.h"

#include <QSqlQuery>

#include "common/core/clock.h"
#include "common/core/db/db.h"
#include "common/core/value.h"
#include "othertax/core/taxpayers.h"

namespace dx::othertax {

QDate completedPaymentDate(const QString& typed) {
  const QString text = dopolniDatum(typed, 1, firma().RabotenDatum, firma().AktivnaGodina, today(), QDate());
  return QDate::fromString(text, "dd-MM-yyyy");
}

ResultOf<bool> paymentExists(const QSqlDatabase& db, const QString& zaSto, const QString& obvrznik,
                             const QDate& datum) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT 1 FROM pdIsplata WHERE pdZaSto = ? AND pdObvrznik = ? AND pdDatum = ?",
                     {zaSto, obvrznik, value::dateToDb(datum)}, kTitleGreskaCitanje);
      !r)
    return r;
  return ResultOf<bool>::okWith(q.next());
}

Result savePayment(const QSqlDatabase& db, const RightsRow& rights, const Payment& p) {
  if (rights.level(kRightsField) < 2)
    return Result::refused("Nemate dozvola za vnes na isplati !!!").because(PaymentRefusal::Rights);
  if (!p.datum.isValid() || !value::dateInRange(p.datum))
    return Result::refused(kDateMessage, "txtObvrznik").because(PaymentRefusal::Date);
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
    const ResultOf<bool> dup = paymentExists(db, p.zaSto, p.obvrznik, p.datum);
    if (!dup) return dup;
    if (dup.value)
      return Result::refused(kDuplicateMessage, "txtVidIsplata")
          .shownAs(MsgIcon::Information, kDuplicateTitle)
          .because(PaymentRefusal::Duplicate);
    QSqlQuery q(db);
    const StoredAmounts& a = p.amounts;
    return run(q,
               "INSERT INTO pdIsplata (pdZaSto, pdObvrznik, pdDatum, pdVid, pdDokument, pdOpis, pdNeto, pdPers15, "
               "pdPers18, pdPers24, pdOslobod) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {p.zaSto, p.obvrznik, value::dateToDb(p.datum), p.vid, p.dokument, p.opis, a.neto.toDb(),
                a.pers15.toDb(), a.pers18.toDb(), a.pers24.toDb(), a.oslobod.toDb()});
  });
}

}  // namespace dx::othertax
