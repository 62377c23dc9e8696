#pragma once
// Files the system hands to banks, the revenue office and the pension fund.
// Each goes into a fixed folder of old ("C:\PLATI\", "C:\MPPP-prijavi\",
// "A:\") that maps to a folder under the data root, and is written whole:
// into a temporary file beside it, renamed over the name only when every
// byte is on the disk, so that a failed or stopped run leaves the earlier
// file (or none) and never half of one.
//
//   ResultOf<QString> f = fileout::writeWhole("C:\\PLATI\\", name, bytes);
//   if (!reportResult(f)) return;            // f.value: the path written
//   msgBox(QString(kMsgWritten).arg(fileout::shownPath(f.value)));  // the user told where
#include <QByteArray>
#include <QString>

#include "common/core/result.h"

namespace dx::fileout {

// Who may read what is written: everyone the system lets in, or the user
// alone (files carrying personal numbers).
enum class Access { Shared, OwnerOnly };

inline constexpr const char* kTitleFileWrite = "Zapis na datoteka";

// The folder `legacyFolder` maps to, created when missing; with OwnerOnly it
// is made readable by the user only.  Refused when it cannot be made.
ResultOf<QString> folderFor(const QString& legacyFolder, Access access = Access::Shared);

// `name` made safe for a file name: letters, digits, "-", "_", "." and " "
// stay; every other character becomes "_"; leading dots and spaces and
// trailing spaces go; empty gives "_".
QString safeFileName(const QString& name);

// A path written as the user is told it (the machine's separators), and
// its folder with a separator at its end: where the file went.
QString shownPath(const QString& path);
QString shownFolder(const QString& path);

// Writes `bytes` as `name` into the folder `legacyFolder` maps to (created
// when missing).  Refused when `name` is not a plain file name or leaves the
// folder, and when the disk refuses the write (the message names the path
// and the cause).  The path written comes back.
ResultOf<QString> writeWhole(const QString& legacyFolder, const QString& name, const QByteArray& bytes,
                             Access access = Access::Shared);

}  // namespace dx::fileout
