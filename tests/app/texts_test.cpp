// The program's own texts (messages, captions, journal texts, report
// templates) as the display font draws them: a backslash is the letter
// "Ѓ" and a backtick "ж", so a backslash written before a backtick, the way
// a text is escaped in a document, prints "Ѓж", which no Macedonian word
// holds ("Dobivka po odano`uvawe" is "Добивка по оданожување").
#include <QDirIterator>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Every place of `needle` in the files under `folder` whose names end in one
// of `suffixes` (all files when empty): "file:line".
QStringList placesOf(const QString& folder, const QByteArray& needle, const QStringList& suffixes) {
  QStringList out;
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (!suffixes.isEmpty() && std::none_of(suffixes.begin(), suffixes.end(), [&](const QString& s) {
          return path.endsWith(s);
        }))
      continue;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) continue;
    int line = 0;
    while (!f.atEnd()) {
      ++line;
      if (f.readLine().contains(needle)) out << QString("%1:%2").arg(path.mid(folder.size() + 1)).arg(line);
    }
  }
  return out;
}

}  // namespace

TEST(ProgramTexts, NoTextHoldsABackslashBeforeABacktick) {
  const QString root = DX_SOURCE_DIR;
  // In the program's sources a backslash inside a string is written twice.
  const QStringList sources = placesOf(root + "/src", QByteArrayLiteral("\\\\`"), {".cpp", ".h"});
  EXPECT_TRUE(sources.isEmpty()) << sources.join("\n").toStdString();
  ASSERT_FALSE(placesOf(root + "/src", QByteArrayLiteral("odano`uvawe"), {".cpp"}).isEmpty());
  const QStringList templates = placesOf(root + "/templates", QByteArrayLiteral("\\`"), {});
  EXPECT_TRUE(templates.isEmpty()) << templates.join("\n").toStdString();
}
