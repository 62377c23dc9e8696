#include "common/core/own_company.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/session.h"

namespace dx {

QString ownCompanyName(const QSqlDatabase& db) {
  const QString name = scalar(db, "SELECT dobIme1 FROM dDobkup WHERE dobKluc = ?", {kOwnCompanyPartner})
                           .toString()
                           .trimmed();
  return name.isEmpty() ? QString::fromLatin1(kCompanyWithoutName) : name;
}

void noteOwnTaxNumber(const QString& companyPath, const QString& taxNumber) {
  if (companyPath.trimmed().isEmpty() || !taxNumber.trimmed().isEmpty()) return;
  // A session: the company as it is logged into now; each login opens the
  // company's connection anew.
  const QString session = companyPath + '\n' + QString::number(connectionGeneration(kBazaFirma));
  static QString told;
  if (told == session) return;
  told = session;
  msgBox(QString::fromLatin1(kMsgNoOwnTaxNumber), MsgIcon::Information);
}

}  // namespace dx
