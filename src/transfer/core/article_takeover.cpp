#include "transfer/core/article_takeover.h"

#include <QDir>

#include "common/core/db/db_place.h"
#include "common/core/paths.h"
#include "transfer/core/branch_rules.h"
#include "transfer/core/branch_transfer.h"
#include "transfer/core/copier.h"
#include "transfer/core/table_exists.h"

namespace dx::transfer {

ResultOf<ArticleOutcome> takeOverArticles(const QSqlDatabase& db, const RightsRow& rights, const QString& companyPath) {
  if (rights.level(kStockRightsField) < 2)
    return Result::refused(kMsgNoRightArticles).shownAs(MsgIcon::Information).because(ArticleRefusal::NoRight);
  const QString path = companionPath(companyPath);
  QString why;
  if (path.isEmpty() || !databaseExists(path, &why))
    return Result::refused(QString::fromLatin1(kMsgNoCompanion).arg(shownName(path)) + (why.isEmpty() ? "" : "\n" + why))
        .shownAs(MsgIcon::Critical)
        .because(ArticleRefusal::NoCompanion);
  SourceConnection companion(path);
  if (!companion.opened().ok)
    return Result::refused(QString::fromLatin1(kMsgNoCompanion).arg(shownName(path)) + "\n" + companion.opened().error)
        .shownAs(MsgIcon::Critical)
        .because(ArticleRefusal::NoCompanion);
  if (!tableExists(companion.db(), "dArtikal"))
    return Result::refused(QString::fromLatin1(kMsgCompanionNotCompany).arg(shownName(path)))
        .shownAs(MsgIcon::Critical)
        .because(ArticleRefusal::NotCompany);
  const CopyReport report = copyTables(companion.db(), db, {articleRule(false)}, companyFileOf(companyPath));
  if (!report.committed()) return report.failure;
  ArticleOutcome out;
  if (const TableOutcome* t = report.outcome("dArtikal")) {
    out.empty = t->emptySource;
    out.added = t->added;
    out.present = t->unchanged;
  }
  for (const LeftOut& l : report.leftOut) out.leftOut << l.table + ": " + l.reason;
  return ResultOf<ArticleOutcome>::okWith(std::move(out));
}

QString articleEndText(const ArticleOutcome& outcome) {
  QStringList why;
  if (outcome.empty) why << QString::fromLatin1(kMsgArticlesEmpty);
  if (outcome.present > 0) why << QString::fromLatin1(kNoteArticlesPresent).arg(outcome.present);
  return closingText(kArticleClosing, static_cast<int>(outcome.added), outcome.leftOut, why.join("\n"));
}

}  // namespace dx::transfer
