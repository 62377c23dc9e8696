#include "common/core/admin.h"

#include <QSettings>

#include "common/core/paths.h"
#include "common/core/session.h"

namespace dx {

namespace admin_detail {

constexpr const char* kSettingsFile = "Dumarix.ini";
constexpr const char* kAdministratorKey = "sistem/administrator";

QString settingsPath() { return localFolder() + "/" + kSettingsFile; }

}  // namespace admin_detail

QString administratorName() {
  QSettings s(admin_detail::settingsPath(), QSettings::IniFormat);
  return s.value(admin_detail::kAdministratorKey).toString().trimmed().toUpper();
}

void setAdministratorName(const QString& name) {
  QSettings s(admin_detail::settingsPath(), QSettings::IniFormat);
  s.setValue(admin_detail::kAdministratorKey, name.trimmed().toUpper());
  s.sync();
}

QString installationSetting(const QString& key) {
  QSettings s(admin_detail::settingsPath(), QSettings::IniFormat);
  return s.value(key).toString();
}

void setInstallationSetting(const QString& key, const QString& value) {
  QSettings s(admin_detail::settingsPath(), QSettings::IniFormat);
  s.setValue(key, value);
  s.sync();
}

bool isAdministrator() {
  const QString admin = administratorName();
  if (admin.isEmpty()) return false;
  return firma().Korisnik.trimmed().toUpper() == admin;
}

}  // namespace dx
