#pragma once
// The article catalogue as production's windows read it: an article's two
// names and unit by its key, and a cache of them for the grids that show
// the names beside the codes of their lines.
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

#include "common/core/result.h"

namespace dx::production {

struct ArticleNames {
  QString opis;   // artOpis, shown in the display font
  QString opis1;  // artOpis1, in Latin letters
  QString edm;
};

// The article with the key `code` (texts compare without regard to case);
// nullopt when there is none.  A failed read: "Greska pri citanje !!!".
ResultOf<std::optional<ArticleNames>> articleNames(const QSqlDatabase& db, const QString& code);

// The names of the codes a grid shows, each read once while the cache
// lives; a code missing from the catalogue shows nothing.
class ArticleNameCache {
 public:
  explicit ArticleNameCache(QSqlDatabase db) : db_(std::move(db)) {}
  // field 0 artOpis, 1 artEdm, 2 artOpis1.
  QVariant text(const QVariant& code, int field);
  void clear() { names_.clear(); }

 private:
  QSqlDatabase db_;
  QHash<QString, std::optional<ArticleNames>> names_;
};

}  // namespace dx::production
