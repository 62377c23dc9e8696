#pragma once
// The company setting that shows the menu's hidden parts: the submenus and
// items the menu keeps out of sight, and the items it marks unavailable
// whose window the program has.  Each item shown so keeps its own rights
// test.  Off for every company until a user at level 4 of dozPristap turns
// it on in the help window; the company database keeps it in dMeni.
//
//   const bool all = readShowHiddenMenu(bazaFirma());
//   Result r = setShowHiddenMenu(bazaFirma(), firma().DozvoliKorisnik, true);
#include <QSqlDatabase>

#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::app {

inline constexpr const char* kMsgMenuSettingNoRight = "Nemate dozvola za Pristap";

// Whether the company shows the hidden parts of the menu; false when it has
// no row (or the table cannot be read: then *error, when given, says why).
bool readShowHiddenMenu(const QSqlDatabase& db, QSqlError* error = nullptr);

// The setting of the session's company; false without one, or when it
// cannot be read (then *error, when given, says why).
bool sessionShowsHiddenMenu(QSqlError* error = nullptr);

// Stores the setting; refused (kMsgMenuSettingNoRight) unless `session`
// holds level 4 of dozPristap.
enum class MenuSettingRefusal { NoRight = 1 };
Result setShowHiddenMenu(const QSqlDatabase& db, const RightsRow& session, bool on);

// Whether `session` may change the setting.
bool mayChangeMenuSetting(const RightsRow& session);

// The company's profile (common/core/company_profile.h), the other setting
// of the help window: one of companyProfiles(), stored in dProfil; refused
// (kMsgMenuSettingNoRight) unless `session` holds level 4 of dozPristap.
// The session's company takes it at once (firma().ProfilFirma) when `db`
// is its database.
Result changeCompanyProfile(const QSqlDatabase& db, const RightsRow& session, const QString& profil);

}  // namespace dx::app
