#include "app/core/menu_setting.h"

#include <QSqlQuery>

#include "common/core/company_profile.h"

namespace dx::app {

bool readShowHiddenMenu(const QSqlDatabase& db, QSqlError* error) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  return execInto(q, "SELECT menSkrieni FROM dMeni", {}, error) && q.next() && q.value(0).toInt() != 0;
}

bool sessionShowsHiddenMenu(QSqlError* error) {
  if (firma().PatekaFirma.isEmpty()) return false;
  const QSqlDatabase db = bazaFirma();
  return db.isValid() && readShowHiddenMenu(db, error);
}

bool mayChangeMenuSetting(const RightsRow& session) { return session.level("dozPristap") == 4; }

Result setShowHiddenMenu(const QSqlDatabase& db, const RightsRow& session, bool on) {
  if (!mayChangeMenuSetting(session))
    return Result::refused(kMsgMenuSettingNoRight).because(MenuSettingRefusal::NoRight);
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(db);
    if (Result r = run(q, "DELETE FROM dMeni"); !r) return r;
    return run(q, "INSERT INTO dMeni (menSkrieni) VALUES (?)", {on ? -1 : 0});
  });
}

Result changeCompanyProfile(const QSqlDatabase& db, const RightsRow& session, const QString& profil) {
  if (!mayChangeMenuSetting(session))
    return Result::refused(kMsgMenuSettingNoRight).because(MenuSettingRefusal::NoRight);
  const QString known = knownProfile(profil);
  if (known.isEmpty()) return Result::refused(QString::fromLatin1(kMsgUnknownProfile).arg(profil.trimmed()));
  if (Result r = setCompanyProfile(db, known); !r) return r;
  if (db.connectionName() == bazaFirma().connectionName()) firma().ProfilFirma = known;
  return Result::ok();
}

}  // namespace dx::app
