#include "payroll/core/references.h"

#include <QSqlQuery>

#include "common/core/db/db.h"

namespace dx::payroll {

const std::vector<RowReference>& employeeReferences() {
  static const std::vector<RowReference> refs = {
      {"dVidRabota", "vidVraboten", "vnesot na vidovi rabota"},
      {"dZadrska", "zadVraboten", "zadrskite"},
      {"dPlata", "plaVraboten", "platite"},
      {"dPridones", "priVraboten", "pridonesite od plata"},
  };
  return refs;
}

const std::vector<RowReference>& unitReferences() {
  static const std::vector<RowReference> refs = {
      {"dKadrova", "kadDelEdinica", "vrabotenite"},
      {"dVidRabota", "vidDelEdinica", "vnesot na vidovi rabota"},
      {"dPlata", "plaDelEdinica", "platite"},
      {"dPridones", "priDelEdinica", "pridonesite od plata"},
  };
  return refs;
}

ResultOf<QStringList> namedBy(const QSqlDatabase& db, const std::vector<RowReference>& refs, qint64 key) {
  QStringList out;
  for (const RowReference& r : refs) {
    QSqlQuery q(db);
    if (Result e = run(q, QString("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(r.table, r.column), {key},
                       kTitleGreskaCitanje);
        !e)
      return e;
    const qint64 n = q.next() ? q.value(0).toLongLong() : 0;
    if (n > 0) out << QString("%1 (%2 %3)").arg(r.name).arg(n).arg(n == 1 ? "red" : "reda");
  }
  return ResultOf<QStringList>::okWith(out);
}

}  // namespace dx::payroll
