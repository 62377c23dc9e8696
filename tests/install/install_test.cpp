// The program installed as a Debian system lays a program out, the Debian
// package made of it, and the desktop's view of it: the build is installed
// into a temporary folder (cmake --install with DESTDIR) and packaged there
// (cpack), as scripts/dx.sh package does.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "common/core/paths.h"
#include "common/core/report/report_template.h"
#include "finance/ledger/core/bank_balance.h"
#include "testenv.h"

namespace {

const QString kBuild = QStringLiteral(DX_BUILD_DIR);
const QString kSource = QStringLiteral(DX_SOURCE_DIR);
const QString kVersion = QStringLiteral(DX_VERSION);
const QString kAppId = QStringLiteral("org.dumarix.dumarix");

struct Ran {
  bool started = false;
  int code = -1;
  QString out, err;
};

Ran run(const QString& program, const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(program, args);
  Ran r;
  r.started = p.waitForStarted(10000);
  if (r.started && !p.waitForFinished(50000)) {
    p.kill();
    p.waitForFinished();
  }
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

std::string said(const Ran& r) { return (r.out + r.err).toStdString(); }

// The layout and the package do not depend on the engine the tests run on.
#define SKIP_ON_SERVER() \
  if (dxtest::onServer()) GTEST_SKIP() << "the same on both engines: checked in the pass on files"

// Every file under `folder`, relative to it.
QSet<QString> filesUnder(const QString& folder) {
  QSet<QString> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) files.insert(it.next().mid(folder.size() + 1));
  return files;
}

// Every file the installation lays out, relative to its prefix.
QSet<QString> expectedFiles() {
  QSet<QString> files{"bin/dumarix",
                      "bin/dumarix-newdb",
                      "share/dumarix/i18n/qt_mk.qm",
                      "share/applications/" + kAppId + ".desktop",
                      "share/metainfo/" + kAppId + ".metainfo.xml",
                      "share/icons/hicolor/scalable/apps/dumarix.svg",
                      "share/icons/hicolor/256x256/apps/dumarix.png",
                      "share/man/man1/dumarix.1.gz",
                      "share/man/man1/dumarix-newdb.1.gz"};
  for (const QString& t : filesUnder(kSource + "/templates/J")) files.insert("share/dumarix/J/" + t);
  return files;
}

// Installs the build under `destDir` with the prefix /usr; returns the
// installed prefix.
QString installInto(const QString& destDir) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DESTDIR", destDir);
  const Ran r = run(QStringLiteral(DX_CMAKE), {"--install", kBuild, "--prefix", "/usr"}, env);
  EXPECT_EQ(r.code, 0) << said(r);
  return destDir + "/usr";
}

// The lines of an ini-like file.
QStringList linesOf(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split('\n');
}

TEST(Install, LaysOutTheProgramAsDebianDoesAndTheProgramFindsItsFilesThere) {
  SKIP_ON_SERVER();
  QTemporaryDir dest;
  const QString usr = installInto(dest.path());

  EXPECT_EQ(filesUnder(usr), expectedFiles());
  for (const char* program : {"bin/dumarix", "bin/dumarix-newdb"})
    EXPECT_TRUE(QFileInfo(usr + "/" + program).isExecutable()) << program;
  EXPECT_EQ(QImage(usr + "/share/icons/hicolor/256x256/apps/dumarix.png").size(), QSize(256, 256));

  // The program's own lookup, for a program in the installed bin/: the
  // installed share/dumarix comes first, the folders are matched without
  // regard to case, the file by its stem.
  const QStringList folders = dx::programDataFolders(usr + "/bin");
  ASSERT_FALSE(folders.isEmpty());
  EXPECT_EQ(folders.first(), usr + "/share/dumarix");
  EXPECT_EQ(dx::report::findProgramTemplate("J:\\Sifrarnici\\crKplan.rpt", folders),
            usr + "/share/dumarix/J/Sifrarnici/crKplan.dxr");
  EXPECT_EQ(dx::report::findProgramTemplate("j:\\SIFRARNICI\\CRKPLAN.RPT", folders),
            usr + "/share/dumarix/J/Sifrarnici/crKplan.dxr");
  EXPECT_EQ(dx::report::findProgramTemplate("J:\\Sifrarnici\\crNemaTakov.rpt", folders), "");
  // A program in its build folder has no installed layout beside it: its
  // own copy serves.
  EXPECT_EQ(dx::programDataFolders(kBuild + "/src/app").value(0), ":");
  EXPECT_EQ(dx::report::findProgramTemplate("J:\\Sifrarnici\\crKplan.rpt", dx::programDataFolders(kBuild + "/src/app")),
            ":/J/Sifrarnici/crKplan.dxr");

  // The installed program lays out the templates it reads from its
  // installed folder (a mark put into one shows that copy was taken, not
  // the one built in) and writes under its data root alone.
  const QString marked = usr + "/share/dumarix/J/Sifrarnici/crKplan.dxr";
  {
    QFile f(marked);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("\n; installed copy\n");
  }
  const QSet<QString> installed = filesUnder(dest.path());
  QTemporaryDir root, home;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DUMARIX_ROOT", root.path());
  env.insert("HOME", home.path());
  env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
  env.insert("XDG_DATA_HOME", home.path() + "/.local/share");
  env.insert("XDG_CACHE_HOME", home.path() + "/.cache");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  QProcess program;
  program.setProcessEnvironment(env);
  program.setWorkingDirectory(usr + "/bin");
  program.start(usr + "/bin/dumarix", {});
  ASSERT_TRUE(program.waitForStarted(10000));
  const qsizetype templates = filesUnder(kSource + "/templates/J").size();
  QElapsedTimer waited;
  waited.start();
  while (filesUnder(root.path() + "/J").size() < templates && waited.elapsed() < 20000 &&
         program.state() == QProcess::Running)
    QThread::msleep(100);
  QThread::msleep(500);  // the main window comes up
  const bool stillRunning = program.state() == QProcess::Running;
  program.kill();
  program.waitForFinished();
  EXPECT_TRUE(stillRunning) << program.readAllStandardError().toStdString();
  EXPECT_EQ(filesUnder(root.path() + "/J").size(), templates);
  QFile copy(root.path() + "/J/Sifrarnici/crKplan.dxr");
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_TRUE(copy.readAll().endsWith("; installed copy\n"));
  EXPECT_TRUE(QFileInfo::exists(root.path() + "/C/Tervik/Naslov.db"));
  EXPECT_EQ(filesUnder(dest.path()), installed);
}

// The README's way: the program built alone (scripts/dx.sh run builds
// `dumarix`), then installed.  The files the build draws for the desktop
// (the icon's bitmap, the manual pages) are made with the program.
TEST(Install, AfterBuildingOnlyTheProgramsEveryFileIsThere) {
  SKIP_ON_SERVER();
  const QStringList drawn{kBuild + "/packaging/dumarix.png", kBuild + "/packaging/man/dumarix.1.gz",
                          kBuild + "/packaging/man/dumarix-newdb.1.gz"};
  for (const QString& f : drawn) {
    ASSERT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    ASSERT_TRUE(QFile::remove(f)) << f.toStdString();
  }
  const Ran built = run(QStringLiteral(DX_CMAKE), {"--build", kBuild, "--target", "dumarix", "dumarix-newdb"});
  ASSERT_EQ(built.code, 0) << said(built);
  for (const QString& f : drawn) EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
  QTemporaryDir dest;
  EXPECT_EQ(filesUnder(installInto(dest.path())), expectedFiles());
}

// The workbooks the program writes to a fixed folder land in that folder
// under the data root, whatever the folder the program runs from.
TEST(Install, FixedFolderWorkbooksGoUnderTheDataRoot) {
  SKIP_ON_SERVER();
  dxtest::TempRoot root(false);
  using dx::ledger::BankView;
  const std::pair<BankView, const char*> cases[] = {{BankView::Banka, "MISBankBalance.xlsx"},
                                                    {BankView::Pobaruvanja, "MISReceivables.xlsx"},
                                                    {BankView::Dolgovi, "MISLiabilities.xlsx"}};
  for (const auto& [view, file] : cases) {
    const QString path = dx::ledger::bankWorkbookPath(view);
    EXPECT_EQ(path, root.path() + "/C/Tervik/" + file);
    EXPECT_FALSE(dx::isInside(QCoreApplication::applicationDirPath(), path)) << path.toStdString();
  }
  dx::ledger::BankSheet sheet;
  sheet.firma = "proba";
  ASSERT_TRUE(dx::ledger::writeBankWorkbook(dx::ledger::bankWorkbookPath(BankView::Banka), sheet));
  EXPECT_TRUE(QFileInfo::exists(root.path() + "/C/Tervik/MISBankBalance.xlsx"));
}

// The manual page names every file of the data root the README's table
// names by a fixed path (those of a year or a company aside), so that a
// user who reads either finds the same files.
TEST(Install, TheManualPageNamesTheFixedFilesOfTheReadme) {
  SKIP_ON_SERVER();
  QFile readme(kSource + "/README.md"), page(kSource + "/packaging/dumarix.1");
  ASSERT_TRUE(readme.open(QIODevice::ReadOnly | QIODevice::Text));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly | QIODevice::Text));
  const QString manual = QString::fromUtf8(page.readAll()).remove(QStringLiteral("\\"));
  static const QRegularExpression row(R"(^\| `([^`<]+)`(?:, `([^`<]+)`)* \|)", QRegularExpression::MultilineOption);
  static const QRegularExpression path("`([^`<]+)`");
  QStringList named, missing;
  for (auto m = row.globalMatch(QString::fromUtf8(readme.readAll())); m.hasNext();) {
    const QString cells = m.next().captured(0);
    for (auto p = path.globalMatch(cells); p.hasNext();) {
      const QString file = p.next().captured(1);
      if (!file.contains('/')) continue;  // the table of the areas
      named << file;
      if (!manual.contains(file)) missing << file;
    }
  }
  EXPECT_TRUE(named.contains("C/Tervik/QtProject.conf")) << named.join(", ").toStdString();
  EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

TEST(Install, DesktopEntryAndMetainfoAreValid) {
  SKIP_ON_SERVER();
  const QString desktop = kSource + "/packaging/" + kAppId + ".desktop";
  const QString metainfo = kSource + "/packaging/" + kAppId + ".metainfo.xml";
  const QStringList entry = linesOf(desktop);
  for (const char* line : {"Type=Application", "Name=Dumarix", "Exec=dumarix", "Icon=dumarix",
                           "Categories=Office;Finance;"})
    EXPECT_TRUE(entry.contains(line)) << line;
  EXPECT_TRUE(entry.contains(QString::fromUtf8("Name[mk]=Думарикс")));
  for (const char* key : {"GenericName=", "GenericName[mk]=", "Comment=", "Comment[mk]="})
    EXPECT_EQ(entry.filter(QRegularExpression(QString("^") + QRegularExpression::escape(key) + ".+")).size(), 1)
        << key;
  const QString meta = linesOf(metainfo).join('\n');
  for (const QString& part : {"<id>" + kAppId + "</id>", "<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>",
                              QString("<project_license>"), QString("<summary>"), QString("<description>")})
    EXPECT_TRUE(meta.contains(part)) << part.toStdString();

  const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
  const QString appstream = QStandardPaths::findExecutable("appstreamcli");
  if (validate.isEmpty() && appstream.isEmpty())
    GTEST_SKIP() << "neither desktop-file-validate (desktop-file-utils) nor appstreamcli (appstream) is installed";
  if (!validate.isEmpty()) {
    const Ran r = run(validate, {desktop});
    EXPECT_EQ(r.code, 0) << said(r);
    EXPECT_EQ(r.out + r.err, "") << said(r);  // not even a hint
  }
  if (!appstream.isEmpty()) {
    const Ran r = run(appstream, {"validate", "--no-net", metainfo});
    EXPECT_EQ(r.code, 0) << said(r);
  }
}

// cpack makes the package into `folder`; "" when it made none.
QString packageInto(const QString& folder, const QStringList& more, Ran* ran) {
  QStringList args{"-G", "DEB", "--config", kBuild + "/CPackConfig.cmake", "-B", folder};
  *ran = run(QStringLiteral(DX_CPACK), args + more);
  const QStringList debs = QDir(folder).entryList({"*.deb"}, QDir::Files);
  return debs.size() == 1 ? folder + "/" + debs.first() : QString();
}

// The packaging tool the machine lacks, empty when it has them all.
QString missingPackagingTool() {
  if (!QFileInfo(QStringLiteral(DX_CPACK)).isExecutable()) return "cpack (cmake)";
  for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps"})
    if (QStandardPaths::findExecutable(tool).isEmpty()) return QString(tool) + " (dpkg-dev)";
  return {};
}

TEST(Package, HoldsTheInstalledLayoutAndNamesWhatTheProgramNeeds) {
  SKIP_ON_SERVER();
  if (const QString missing = missingPackagingTool(); !missing.isEmpty())
    GTEST_SKIP() << missing.toStdString() << " is not installed";
  QTemporaryDir out;
  Ran r;
  const QString deb = packageInto(out.path(), {}, &r);
  ASSERT_FALSE(deb.isEmpty()) << said(r);
  EXPECT_EQ(QFileInfo(deb).fileName().section('_', 0, 1), "dumarix_" + kVersion);

  const Ran list = run("dpkg-deb", {"-c", deb});
  ASSERT_EQ(list.code, 0) << said(list);
  QSet<QString> inPackage;
  for (const QString& line : list.out.split('\n', Qt::SkipEmptyParts)) {
    // "-rwxr-xr-x root/root 123 2026-12-19 10:00 ./usr/bin/dumarix"; a path may hold blanks.
    static const QRegularExpression afterTime(R"(\d\d:\d\d (\./.*)$)");
    const QString path = afterTime.match(line).captured(1);
    if (!line.startsWith('d') && path.startsWith("./usr/")) inPackage.insert(path.mid(6));
    EXPECT_TRUE(line.contains(" root/root ")) << line.toStdString();
  }
  EXPECT_EQ(inPackage, expectedFiles());

  const auto field = [&deb](const char* name) {
    return run("dpkg-deb", {"-f", deb, name}).out.trimmed();
  };
  EXPECT_EQ(field("Package"), "dumarix");
  EXPECT_EQ(field("Version"), kVersion);
  EXPECT_EQ(field("Section"), "misc");
  EXPECT_TRUE(field("Maintainer").contains(QRegularExpression("^\\S.* <\\S+@\\S+>$"))) << field("Maintainer").toStdString();
  const QStringList depends = field("Depends").split(QRegularExpression(",\\s*"));
  QStringList names;
  for (const QString& d : depends) names << d.section(' ', 0, 0);
  // The SQL drivers Qt loads at run time, the server's client library and
  // what dpkg-shlibdeps finds in the programs.
  for (const char* need : {"libqt6sql6-sqlite", "libqt6sql6-psql", "libpq5", "libqt6widgets6", "libqt6sql6", "libc6"})
    EXPECT_TRUE(names.contains(need)) << need << " in " << field("Depends").toStdString();
}

TEST(Package, WithoutAVersionIsRefused) {
  SKIP_ON_SERVER();
  if (const QString missing = missingPackagingTool(); !missing.isEmpty())
    GTEST_SKIP() << missing.toStdString() << " is not installed";
  QTemporaryDir out;
  Ran r;
  EXPECT_EQ(packageInto(out.path(), {"-D", "CPACK_PACKAGE_VERSION="}, &r), "");
  EXPECT_NE(r.code, 0);
  EXPECT_TRUE((r.out + r.err).contains("The package has no usable version")) << said(r);
}

}  // namespace
