#pragma once
// The maintenance of this workstation's server setting (the [server] group
// of C/Tervik/Dumarix.ini, common/core/db/server.h): the window
// "Server na bazite" of the help window shows it and writes it.
//
//   Result r = saveServerSetting(edited, firma().DozvoliKorisnik);
//
// A setting is written only when it is usable: the values are checked, and
// a setting that names a server is written only after its maintenance
// database opened with it (an unknown host, a refused password, a missing
// service or a server of another version is told and nothing is written).
// An empty host and service write no group: the databases are files again.
// The file never gets a password; one an earlier hand wrote goes at the
// write.
#include "common/core/db/server.h"
#include "common/core/result.h"
#include "common/core/session.h"

namespace dx::app {

enum class ServerSettingRefusal { NoRight = 1, Unusable };

// Whether `session` may change the setting: level 4 of dozPristap.
bool mayChangeServerSetting(const RightsRow& session);

// Checks and writes `s`; the refusal carries the message.
Result saveServerSetting(const server::Setting& s, const RightsRow& session);

inline constexpr const char* kMsgServerSettingSaved =
    "Podesuvanjeto na serverot e zapisano vo %1.\nZadolzitelno izlezete od programot !!! ";
inline constexpr const char* kMsgServerSettingFiles =
    "Podesuvanjeto na serverot e izbrisano od %1: bazite se datoteki na ovoj kompjuter.\n"
    "Zadolzitelno izlezete od programot !!! ";

}  // namespace dx::app
