// A backup of all databases that stops dead (SIGKILL) after its first
// copy, as a program killed midway would: run by the maintenance tests.
//   dx_backup_probe <company database>
// DUMARIX_ROOT names the data root.
#include <QCoreApplication>
#include <csignal>
#include <cstdio>

#include "app/core/maintenance.h"
#include "common/core/session.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: dx_backup_probe <company database>\n");
    return 2;
  }
  dx::firma().PatekaFirma = QString::fromLocal8Bit(argv[1]);
  dx::app::BackupHooks hooks;
  hooks.afterFile = [](const QString&) { std::raise(SIGKILL); };
  QString error;
  dx::app::backupAllDatabases(nullptr, &error, hooks);
  std::fprintf(stderr, "the backup was not stopped: %s\n", qPrintable(error));
  return 1;
}
