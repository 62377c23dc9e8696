#include "transfer/core/branch_transfer.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include "common/core/company_profile.h"
#include "common/core/db/db.h"
#include "common/core/db/db_place.h"
#include "common/core/paths.h"
#include "transfer/core/table_exists.h"

namespace dx::transfer {

namespace {

// A connection of the run's own on the branch, for reading only, closed
// when the object goes.
class BranchConnection {
 public:
  explicit BranchConnection(const QString& path)
      : name_("dx_branch_" + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    const QString at = placeOf(path).onServer() ? path : QFileInfo(path).absoluteFilePath();
    open_ = openDatabaseForReading(name_, at);
  }
  ~BranchConnection() { closeDatabase(name_); }
  BranchConnection(const BranchConnection&) = delete;
  BranchConnection& operator=(const BranchConnection&) = delete;
  const DbOpenResult& opened() const { return open_; }
  QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

 private:
  QString name_;
  DbOpenResult open_;
};

// The tables without which a database is no company database to take over
// (the stock lines and locks are read by readBranchStock, which names them).
const QStringList& companyMarkTables() {
  static const QStringList t{"dDobkup", "dArtikal"};
  return t;
}

bool samePlace(const QString& a, const QString& b) {
  const DbPlace pa = placeOf(a);
  const DbPlace pb = placeOf(b);
  if (pa.onServer() || pb.onServer()) return pa.onServer() && pb.onServer() && pa.database == pb.database;
  const QFileInfo fa(a);
  const QFileInfo fb(b);
  if (fa.exists() && fb.exists()) return fa.canonicalFilePath() == fb.canonicalFilePath();
  return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

// The checks on an open branch: a company database whose stock lines and
// locks can be read.
ResultOf<BranchStock> checkOpenBranch(const QSqlDatabase& branch, const QString& path) {
  for (const QString& t : companyMarkTables())
    if (!tableExists(branch, t))
      return Result::refused(QString::fromLatin1(kMsgNotBranchDatabase).arg(QDir::toNativeSeparators(path)))
          .shownAs(MsgIcon::Critical)
          .because(BranchRefusal::NotCompany);
  return readBranchStock(branch);
}

}  // namespace

QString exchangeFolder() { return findNoCase(jFolder(), "Prenos"); }

QString branchFilePattern(const QString& profil) {
  struct P {
    const char* profil;
    const char* start;
  };
  static constexpr P patterns[] = {{kProfilHupo, "HUPO"},    {kProfilVyxTarn, "VYX"}, {kProfilJwq, "JWQ"},
                                   {kProfilJovtRek, "JOVT"}, {kProfilQelvan, "QELV"}};
  for (const P& p : patterns)
    if (isProfile(profil, p.profil)) return QString::fromLatin1(p.start) + "*" + kCompanySuffix;
  return QString("*") + kCompanySuffix;
}

QStringList matchingFiles(const QString& folder, const QString& pattern) {
  const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                              QRegularExpression::CaseInsensitiveOption);
  QStringList out;
  const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& f : files)
    if (re.match(f.fileName()).hasMatch()) out << f.fileName();
  return out;
}

bool sameFirstLetters(const QString& branchPath, const QString& companyPath) {
  const QString a = QFileInfo(branchPath).fileName().left(3).toUpper();
  const QString b = QFileInfo(companyPath).fileName().left(3).toUpper();
  return !a.isEmpty() && a == b;
}

QString wrongBranchTitle(const QString& companyPath, const QString& branchPath) {
  return QDir::toNativeSeparators(companyPath) + "  <->  " + QDir::toNativeSeparators(branchPath);
}

QString branchName(const QString& branchPath) { return QFileInfo(branchPath).completeBaseName(); }

ResultOf<BranchCheck> checkBranch(const QString& companyPath, const RightsRow& rights, const QString& branchPath) {
  if (branchPath.trimmed().isEmpty())
    return Result::refused(kMsgChooseBranch).shownAs(MsgIcon::Information).because(BranchRefusal::NoBranch);
  if (!sameFirstLetters(branchPath, companyPath))
    return Result::refused(kMsgWrongBranch)
        .shownAs(MsgIcon::Information, wrongBranchTitle(companyPath, branchPath))
        .because(BranchRefusal::WrongBranch);
  if (rights.level(kStockRightsField) < kStockLevel)
    return Result::refused(kMsgNoRightTransfer).shownAs(MsgIcon::Information).because(BranchRefusal::NoRight);
  if (samePlace(branchPath, companyPath))
    return Result::refused(kMsgOwnCompany).shownAs(MsgIcon::Information).because(BranchRefusal::OwnCompany);
  BranchConnection branch(branchPath);
  if (!branch.opened().ok)
    return Result::refused(QString::fromLatin1(kMsgNotBranchDatabase).arg(QDir::toNativeSeparators(branchPath)) +
                           "\n" + branch.opened().error)
        .shownAs(MsgIcon::Critical)
        .because(BranchRefusal::NotCompany);
  ResultOf<BranchStock> stock = checkOpenBranch(branch.db(), branchPath);
  if (!stock) return Result(stock);
  return ResultOf<BranchCheck>::okWith({branchName(branchPath), std::move(stock.value)});
}

}  // namespace dx::transfer
