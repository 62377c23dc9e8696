#include "common/core/company_profile.h"

#include <QSqlQuery>

namespace dx {

const QStringList& companyProfiles() {
  static const QStringList all{kProfilOsnoven,  "ProfilPelmora", "ProfilZumRak", "ProfilVyxTarn", "ProfilPraxo",
                               "ProfilQelvan",  "ProfilJovtRek", "ProfilQuMex",  "ProfilTirvan",  "ProfilJwq",
                               "ProfilHupo",    "ProfilSovrel",  "ProfilXelupant", "ProfilQapsend"};
  return all;
}

QString knownProfile(const QString& profil) {
  for (const QString& p : companyProfiles())
    if (p.compare(profil.trimmed(), Qt::CaseInsensitive) == 0) return p;
  return {};
}

QString profileReadsNothing(const QString& profil, const QStringList& readingProfiles) {
  return QString::fromLatin1(kMsgProfilNeCita).arg(profil.trimmed(), readingProfiles.join(", "));
}

QString readCompanyProfile(const QSqlDatabase& db, QSqlError* error) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (execInto(q, "SELECT prfProfil FROM dProfil", {}, error) && q.next()) {
    const QString p = q.value(0).toString().trimmed();
    if (!p.isEmpty()) return p;
  }
  return kProfilOsnoven;
}

Result setCompanyProfile(const QSqlDatabase& db, const QString& profil) {
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(db);
    if (Result r = run(q, "DELETE FROM dProfil"); !r) return r;
    const QString p = profil.trimmed();
    if (p.isEmpty()) return Result::ok();
    return run(q, "INSERT INTO dProfil (prfProfil) VALUES (?)", {p});
  });
}

bool isProfile(const QString& profil, const char* which) {
  return profil.trimmed().compare(QLatin1String(which), Qt::CaseInsensitive) == 0;
}

}  // namespace dx
