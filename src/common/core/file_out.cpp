#include "common/core/file_out.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "common/core/paths.h"

namespace dx::fileout {

namespace {

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

Result writeRefusal(const QString& path, const QString& cause) {
  return Result::refused(QStringLiteral("Ne moze da se zapise datotekata %1 - %2").arg(QDir::toNativeSeparators(path), cause))
      .shownAs(MsgIcon::Critical, kTitleFileWrite);
}

}  // namespace

ResultOf<QString> folderFor(const QString& legacyFolder, Access access) {
  const QString folder = mapLegacyPath(legacyFolder);
  if (folder == legacyFolder && !QDir::isAbsolutePath(folder))
    return writeRefusal(folder, QStringLiteral("nepoznata papka"));
  if (!QDir().mkpath(folder)) return writeRefusal(folder, QStringLiteral("papkata ne moze da se napravi"));
  if (access == Access::OwnerOnly && !QFile::setPermissions(folder, kOwnerFolder))
    return writeRefusal(folder, QStringLiteral("pravata na papkata ne mozat da se postavat"));
  return ResultOf<QString>::okWith(QDir::cleanPath(folder));
}

QString shownPath(const QString& path) { return QDir::toNativeSeparators(path); }

QString shownFolder(const QString& path) {
  QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
  if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
  return folder;
}

QString safeFileName(const QString& name) {
  QString out;
  out.reserve(name.size());
  for (const QChar c : name) {
    const bool keep = (c.isLetterOrNumber() && c.unicode() < 0x80) || c == '-' || c == '_' || c == '.' || c == ' ';
    out += keep ? c : QChar('_');
  }
  while (out.startsWith('.') || out.startsWith(' ')) out.remove(0, 1);
  while (out.endsWith(' ')) out.chop(1);
  return out.isEmpty() ? QStringLiteral("_") : out;
}

ResultOf<QString> writeWhole(const QString& legacyFolder, const QString& name, const QByteArray& bytes,
                             Access access) {
  ResultOf<QString> folder = folderFor(legacyFolder, access);
  if (!folder) return folder;
  const QString path = folder.value + QLatin1Char('/') + name;
  if (!isPlainFileName(name) || !isInside(folder.value, path))
    return writeRefusal(path, QStringLiteral("nedozvoleno ime na datoteka"));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return writeRefusal(path, file.errorString());
  if (access == Access::OwnerOnly) file.setPermissions(kOwnerFile);
  if (file.write(bytes) != bytes.size()) {
    const QString cause = file.errorString();
    file.cancelWriting();
    return writeRefusal(path, cause);
  }
  if (!file.commit()) return writeRefusal(path, file.errorString());
  if (access == Access::OwnerOnly && !QFile::setPermissions(path, kOwnerFile))
    return writeRefusal(path, QStringLiteral("pravata na datotekata ne mozat da se postavat"));
  return ResultOf<QString>::okWith(path);
}

}  // namespace dx::fileout
