#include "transfer/core/branch_transfer.h"

#include <algorithm>
#include <climits>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include "common/core/company_profile.h"
#include "common/core/db/bulk_insert.h"
#include "common/core/db/db.h"
#include "common/core/db/db_place.h"
#include "common/core/paths.h"
#include "transfer/core/branch_rules.h"
#include "transfer/core/copier.h"
#include "transfer/core/table_exists.h"

namespace dx::transfer {

namespace {

constexpr int kRunPageCacheMegabytes = 256;

// The tables without which a database is no company database to take over
// (the stock lines and locks are read by readBranchStock, which names them).
const QStringList& companyMarkTables() {
  static const QStringList t{"dDobkup", "dArtikal"};
  return t;
}

bool sameDatabase(const QString& a, const QString& b) {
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

// "<table>: <reason>" of each table, column or row a copy left out.
void takeReport(const CopyReport& report, BranchOutcome& out) {
  out.emptyTables << report.emptyMessages;
  for (const TableOutcome& t : report.tables) out.counts.push_back({t.table, t.added, t.updated});
  for (const LeftOut& l : report.leftOut) out.leftOut << l.table + ": " + l.reason;
}

QString folded(const QVariant& v) { return v.toString().trimmed().toUpper(); }

// The branch's taxpayers whose key the company holds for a person of another
// EMBG: their payments would land on the company's person, so they stay
// out, each taxpayer named with the count of its payments.
ResultOf<QSet<QString>> conflictingTaxpayers(const QSqlDatabase& db, const QSqlDatabase& branch, BranchOutcome& out) {
  QSet<QString> conflicting;
  QHash<QString, QString> companyEmbg;
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT pdObvKluc, PDobvEMBG FROM PDobvrznik", {}, kTitleGreskaCitanje); !r) return r;
  while (q.next()) companyEmbg.insert(folded(q.value(0)), folded(q.value(1)));
  struct Named {
    QString key, shownKey, name, embg;
  };
  std::vector<Named> named;
  QSqlQuery b(branch);
  b.setForwardOnly(true);
  // A branch whose taxpayers cannot be read gives none: the copy names the table.
  if (!b.exec("SELECT pdObvKluc, PDobvEMBG, PDobvIme, PDobvPrezime FROM PDobvrznik ORDER BY pdObvKluc"))
    return ResultOf<QSet<QString>>::okWith({});
  while (b.next()) {
    const QString key = folded(b.value(0));
    const auto it = companyEmbg.constFind(key);
    if (it == companyEmbg.constEnd() || *it == folded(b.value(1)) || conflicting.contains(key)) continue;
    conflicting.insert(key);
    named.push_back({key, b.value(0).toString().trimmed(),
                     (b.value(2).toString().trimmed() + " " + b.value(3).toString().trimmed()).trimmed(),
                     b.value(1).toString().trimmed()});
  }
  b.finish();
  if (named.empty()) return ResultOf<QSet<QString>>::okWith(std::move(conflicting));
  QHash<QString, int> payments;
  if (b.exec("SELECT pdObvrznik FROM pdIsplata"))
    while (b.next()) {
      const QString key = folded(b.value(0));
      if (conflicting.contains(key)) ++payments[key];
    }
  for (const Named& n : named)
    out.leftOut << QString::fromLatin1(kMsgTaxpayerConflict)
                       .arg(QString::number(payments.value(n.key)), n.shownKey, n.name, n.embg, companyEmbg.value(n.key));
  return ResultOf<QSet<QString>>::okWith(std::move(conflicting));
}

}  // namespace

SourceConnection::SourceConnection(const QString& path)
    : name_("dx_branch_" + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  const QString at = placeOf(path).onServer() ? path : QFileInfo(path).absoluteFilePath();
  open_ = openDatabaseForReading(name_, at);
}

SourceConnection::~SourceConnection() { closeDatabase(name_); }

QSqlDatabase SourceConnection::db() const { return QSqlDatabase::database(name_, false); }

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
  if (sameDatabase(branchPath, companyPath))
    return Result::refused(kMsgOwnCompany).shownAs(MsgIcon::Information).because(BranchRefusal::OwnCompany);
  SourceConnection branch(branchPath);
  if (!branch.opened().ok)
    return Result::refused(QString::fromLatin1(kMsgNotBranchDatabase).arg(QDir::toNativeSeparators(branchPath)) +
                           "\n" + branch.opened().error)
        .shownAs(MsgIcon::Critical)
        .because(BranchRefusal::NotCompany);
  ResultOf<BranchStock> stock = checkOpenBranch(branch.db(), branchPath);
  if (!stock) return Result(stock);
  return ResultOf<BranchCheck>::okWith({branchName(branchPath), std::move(stock.value)});
}

ResultOf<BranchOutcome> runBranchTransfer(const QSqlDatabase& db, const RightsRow& rights, const BranchRun& run) {
  if (ResultOf<BranchCheck> c = checkBranch(run.companyPath, rights, run.path); !c) return Result(c);
  SourceConnection branch(run.path);
  if (!branch.opened().ok)
    return Result::refused(QString::fromLatin1(kMsgNotBranchDatabase).arg(QDir::toNativeSeparators(run.path)) + "\n" +
                           branch.opened().error)
        .shownAs(MsgIcon::Critical)
        .because(BranchRefusal::NotCompany);
  const QSqlDatabase src = branch.db();
  // Read again on the run's own connection: the file may have changed since
  // the questions.
  ResultOf<BranchStock> pre = checkOpenBranch(src, run.path);
  if (!pre) return Result(pre);

  BranchOutcome out;
  const QString company = companyFileOf(run.companyPath);
  const bool storeThree = isProfile(run.profil, kProfilJwq);
  auto copy = [&](const std::vector<CopyRule>& rules) -> Result {
    const CopyReport report = copyTables(src, db, rules, company);
    takeReport(report, out);
    return report.failure;
  };
  // A file's run changes hundreds of thousands of rows: their pages stay in
  // memory until the commit.
  const LargerPageCache cache(db, kRunPageCacheMegabytes);
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result x = copy(branchCodeListRules()); !x) return x;
    StockReplace how{run.deleteLines, run.deleteJournals, run.year, storeThree, run.shown};
    ResultOf<StockOutcome> stock = replaceStock(db, rights, src, pre.value, how);
    if (!stock) return Result(stock);
    out.stock = stock.value;
    out.counts.push_back({"dMater", stock.value.linesAdded, 0});
    out.leftOut << stock.value.leftOut;
    if (Result x = copy(branchDocumentRules(storeThree)); !x) return x;
    if (tableExists(src, "PDvidIsplata")) {
      if (Result x = copy({otherIncomeKindRule()}); !x) return x;
      if (tableExists(src, "PDZaSto")) {
        ResultOf<QSet<QString>> conflicting = conflictingTaxpayers(db, src, out);
        if (!conflicting) return Result(conflicting);
        if (Result x = copy(otherIncomeRules(conflicting.value)); !x) return x;
      }
    }
    if (tableExists(src, "dPodesiPatniNalozi"))
      if (Result x = copy(travelOrderRules()); !x) return x;
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<BranchOutcome>::okWith(std::move(out));
}

QString branchEndText(const BranchOutcome& outcome) {
  qint64 done = outcome.stock.linesAdded;
  for (const TableCount& c : outcome.counts) done += c.added + c.changed;
  constexpr int kShown = 30;
  QStringList lines = outcome.leftOut.mid(0, kShown);
  if (outcome.leftOut.size() > kShown) lines << QString::fromLatin1(kMsgLeftOutMore).arg(outcome.leftOut.size() - kShown);
  // The empty tables were each told in a box of their own before.
  const QString why = done == 0 && outcome.leftOut.isEmpty() ? QString::fromLatin1(kMsgBranchNothingNew) : QString();
  return closingText(kBranchClosing, static_cast<int>(std::min<qint64>(done, INT_MAX)), lines, why,
                     static_cast<int>(outcome.leftOut.size()));
}

}  // namespace dx::transfer
