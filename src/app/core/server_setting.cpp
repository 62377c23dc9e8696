#include "app/core/server_setting.h"

#include "app/core/menu_setting.h"
#include "common/core/db/db.h"

namespace dx::app {

bool mayChangeServerSetting(const RightsRow& session) { return session.level("dozPristap") == 4; }

Result saveServerSetting(const server::Setting& s, const RightsRow& session) {
  if (!mayChangeServerSetting(session))
    return Result::refused(kMsgMenuSettingNoRight).because(ServerSettingRefusal::NoRight);
  if (s.host.isEmpty() && s.service.isEmpty()) {
    server::writeSetting(s);
    return Result::ok();
  }
  if (const QString problem = server::settingProblem(s); !problem.isEmpty())
    return Result::refused(problem).shownAs(MsgIcon::Critical).because(ServerSettingRefusal::Unusable);
  // The server's maintenance database tells whether the setting reaches it.
  const QString name = "dx_server_setting_check";
  const DbOpenResult opened = openServerDatabase(name, "postgres", kBusyTimeoutMs, s, true);
  closeDatabase(name);
  if (!opened.ok)
    return Result::refused(opened.error).shownAs(MsgIcon::Critical).because(ServerSettingRefusal::Unusable);
  server::writeSetting(s);
  return Result::ok();
}

}  // namespace dx::app
