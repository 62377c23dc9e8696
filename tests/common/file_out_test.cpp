// Files written whole into the mapped folders: the bytes as given, a name
// that cannot leave its folder, and an earlier file kept when a write fails.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/core/file_out.h"
#include "testenv.h"

namespace file_out_test {

using namespace dx;

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(FileOutTest, WritesWholeIntoTheMappedFolderAndReplaces) {
  dxtest::TempRoot root(false);
  ResultOf<QString> w = fileout::writeWhole("C:\\PLATI\\", "SB-Firma.txt", QByteArray("1\r\n2\r\n"));
  ASSERT_TRUE(w.isOk()) << w.message().toStdString();
  EXPECT_EQ(w.value, QDir::cleanPath(root.path() + "/C/PLATI/SB-Firma.txt"));
  EXPECT_EQ(readAll(w.value), QByteArray("1\r\n2\r\n"));
  // A second run replaces the file; no temporary file stays beside it.
  ASSERT_TRUE(fileout::writeWhole("c:\\plati", "SB-Firma.txt", QByteArray("3\r\n")).isOk());
  EXPECT_EQ(readAll(w.value), QByteArray("3\r\n"));
  EXPECT_EQ(QDir(root.path() + "/C/PLATI").entryList(QDir::Files), QStringList({"SB-Firma.txt"}));
}

TEST(FileOutTest, NamesThatLeaveTheFolderAreRefused) {
  dxtest::TempRoot root(false);
  for (const QString& name : {QString("../x.txt"), QString("a/b.txt"), QString(""), QString("..")}) {
    ResultOf<QString> w = fileout::writeWhole("C:\\PLATI\\", name, "x");
    EXPECT_TRUE(w.isRefused()) << name.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(root.path() + "/C/x.txt"));
  struct Case {
    QString in, out;
  } cases[] = {{"SB-Firma DOO.txt", "SB-Firma DOO.txt"},
               {"..\\..\\etc/passwd", "_.._etc_passwd"},
               {"A&B \"Skopje\"*?", "A_B _Skopje___"},
               {"  .skrien ", "skrien"},
               {"Фирма", "_____"},
               {"", "_"}};
  for (const Case& c : cases) EXPECT_EQ(fileout::safeFileName(c.in), c.out) << c.in.toStdString();
}

TEST(FileOutTest, OwnerOnlyAndAFailedWriteKeepsTheEarlierFile) {
  dxtest::TempRoot root(false);
  ResultOf<QString> w =
      fileout::writeWhole("C:\\MPPP-prijavi\\", "f-3-2014.txt", "staro", fileout::Access::OwnerOnly);
  ASSERT_TRUE(w.isOk()) << w.message().toStdString();
  EXPECT_EQ(QFileInfo(w.value).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
  EXPECT_EQ(QFileInfo(QFileInfo(w.value).path()).permissions() & (QFile::ReadOther | QFile::ExeOther), 0);
  {
    dxtest::ReadOnlyFolder ro(QFileInfo(w.value).path(), root.path());
    if (!ro.ok()) GTEST_SKIP() << "no unprivileged user";
    ResultOf<QString> again = fileout::writeWhole("C:\\MPPP-prijavi\\", "f-3-2014.txt", "novo");
    EXPECT_TRUE(again.isRefused());
    EXPECT_TRUE(again.message().startsWith("Ne moze da se zapise datotekata")) << again.message().toStdString();
  }
  EXPECT_EQ(readAll(w.value), QByteArray("staro"));
}

}  // namespace file_out_test
