#pragma once
// The administrator user name: a setting of the installation.  The user of
// that name is offered maintenance functions (grid editing of the chart of
// accounts and the like).  The name is kept in capitals; the logged-in
// user's name is compared with it after trimming blanks and converting to
// capitals.
#include <QString>

namespace dx {

// The setting; empty when no administrator is named.
QString administratorName();
// Stores the setting (trimmed, in capitals).  An empty name names nobody.
void setAdministratorName(const QString& name);
// True when the logged-in user (Korisnik) is the administrator.
bool isAdministrator();

// Any other setting of the installation, by its key ("group/name") in the
// same settings file; empty when it is not set.
QString installationSetting(const QString& key);
void setInstallationSetting(const QString& key, const QString& value);

}  // namespace dx
