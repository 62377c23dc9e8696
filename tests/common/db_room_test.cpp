// The files of the database (connection and place, dialect, server, schema,
// transactions, errors, table copy) sit together in common/core/db, and
// their includes run one way: no header of the room reaches, through the
// program's headers, one that includes it back.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace db_room_test {

// The program's headers each include, by their path under src/.
QHash<QString, QStringList> projectIncludes(const QString& src) {
  QHash<QString, QStringList> out;
  static const QRegularExpression include(R"re(^\s*#\s*include\s+"([^"]+\.h)")re",
                                          QRegularExpression::MultilineOption);
  QDirIterator it(src, {"*.h"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(f.readAll());
    QStringList& list = out[QDir(src).relativeFilePath(path)];
    for (auto m = include.globalMatch(text); m.hasNext();) {
      const QString target = m.next().captured(1);
      if (QFile::exists(src + "/" + target)) list << target;
    }
  }
  return out;
}

TEST(DbRoomTest, TheRoomsHeadersIncludeOneWay) {
  const QString src = DX_SOURCE_DIR;
  const QHash<QString, QStringList> includes = projectIncludes(src);
  QStringList room;
  for (auto it = includes.begin(); it != includes.end(); ++it)
    if (it.key().startsWith("common/core/db/")) room << it.key();
  ASSERT_FALSE(room.isEmpty());
  for (const char* name : {"db", "db_place", "dialect", "server", "schema", "transaction", "db_error", "table_copy"})
    EXPECT_TRUE(room.contains(QString("common/core/db/%1.h").arg(name))) << name;

  // A path from a header back to itself is a circle.
  for (const QString& start : room) {
    QSet<QString> seen;
    QStringList stack{start};
    QHash<QString, QString> from;
    bool circle = false;
    while (!stack.isEmpty() && !circle) {
      const QString h = stack.takeLast();
      for (const QString& next : includes.value(h)) {
        if (next == start) {
          QStringList chain{next};
          for (QString at = h; at != start; at = from.value(at)) chain.prepend(at);
          chain.prepend(start);
          ADD_FAILURE() << "an include circle: " << chain.join(" -> ").toStdString();
          circle = true;
          break;
        }
        if (seen.contains(next)) continue;
        seen.insert(next);
        from.insert(next, h);
        stack << next;
      }
    }
  }
}

}  // namespace db_room_test
