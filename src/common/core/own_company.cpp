#include "common/core/own_company.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/session.h"

namespace dx {

bool isOwnCompanyPartner(const QVariant& code) {
  if (!code.isValid() || code.isNull()) return false;
  bool ok = false;
  const double n = code.toString().trimmed().toDouble(&ok);
  return ok && n == static_cast<double>(kOwnCompanyPartner);
}

QString ownCompanyName(const QSqlDatabase& db) {
  const QString name = scalar(db, "SELECT dobIme1 FROM dDobkup WHERE dobKluc = ?", {kOwnCompanyPartner})
                           .toString()
                           .trimmed();
  return name.isEmpty() ? QString::fromLatin1(kCompanyWithoutName) : name;
}

ResultOf<OwnCompanyAddress> readOwnCompanyAddress(const QSqlDatabase& db) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT dobIme1, dobMesto, dobAdresa, dobDanBroj FROM dDobkup WHERE dobKluc = ?",
                     {kOwnCompanyPartner}, kTitleGreskaCitanje);
      !r)
    return r;
  OwnCompanyAddress c;
  if (q.next()) {
    c.found = true;
    c.ime = q.value(0).toString();
    c.mesto = q.value(1).toString();
    c.adresa = q.value(2).toString();
    c.danBroj = q.value(3).toString();
  }
  return ResultOf<OwnCompanyAddress>::okWith(std::move(c));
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
