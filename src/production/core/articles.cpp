#include "production/core/articles.h"

#include <QSqlQuery>

#include "common/core/code_check.h"
#include "common/core/value.h"
#include "common/core/db/db.h"
#include "common/core/db/db_error.h"

namespace dx::production {

ResultOf<std::optional<ArticleNames>> articleNames(const QSqlDatabase& db, const QString& code) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT artOpis, artOpis1, artEdm FROM dArtikal WHERE artKluc = ?", {value::withoutTrailingBlanks(code)},
                     kTitleGreskaCitanje);
      !r)
    return r;
  if (!q.next()) return ResultOf<std::optional<ArticleNames>>::okWith(std::nullopt);
  return ResultOf<std::optional<ArticleNames>>::okWith(
      ArticleNames{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
}

QVariant ArticleNameCache::text(const QVariant& code, int field) {
  const QString key = code.toString();
  auto it = names_.find(key.toLower());
  if (it == names_.end()) {
    const auto a = articleNames(db_, key);
    it = names_.insert(key.toLower(), a.isOk() ? a.value : std::nullopt);
  }
  if (!*it) return QString();
  switch (field) {
    case 0: return (*it)->opis;
    case 1: return (*it)->edm;
    default: return (*it)->opis1;
  }
}

}  // namespace dx::production
