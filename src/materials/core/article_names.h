#pragma once
// The names of a document's articles, for its grid: read in one read for
// the codes not read yet, looked up without regard to case.
//
//   names_.readFor(bazaFirma(), doc_, "matArtikal");   // after a load or save
//   names_.name(code);                                  // in the grid's data
//   names_.clear();                                     // before another document
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <map>

#include "common/core/db/by_keys.h"
#include "common/core/doc/document.h"

namespace dx::materials {

class ArticleNames {
 public:
  // The names of the codes in `column` of the document's lines not read yet.
  // A read that fails (the server out of reach) keeps the names read before
  // and leaves the others to the next read: none is taken as empty for it.
  void readFor(const QSqlDatabase& db, const doc::Document& d, const QString& column) {
    QVariantList codes;
    std::map<QString, QString> found;
    const int artikal = d.slot(column);
    for (int i = 0; i < d.lineCount(); ++i) {
      const QVariant c = d.line(i).at(artikal);
      if (!names_.count(c.toString().toUpper()) && found.emplace(c.toString().toUpper(), QString()).second) codes << c;
    }
    if (codes.isEmpty()) return;
    const Result r = readByKeys(db, "dArtikal", "artKluc", "artOpis", codes,
                                [&found](const QVariant& k, const QVariant& name) {
                                  found[k.toString().toUpper()] = name.toString();
                                });
    // A code without a row is shown without a name.
    if (r) names_.merge(found);
  }
  QString name(const QString& code) const {
    const auto it = names_.find(code.toUpper());
    return it == names_.end() ? QString() : it->second;
  }
  void clear() { names_.clear(); }

 private:
  std::map<QString, QString> names_;
};

}  // namespace dx::materials
