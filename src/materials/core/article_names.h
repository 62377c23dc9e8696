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
  void readFor(const QSqlDatabase& db, const doc::Document& d, const QString& column) {
    QVariantList codes;
    const int artikal = d.slot(column);
    for (int i = 0; i < d.lineCount(); ++i) {
      const QVariant c = d.line(i).at(artikal);
      if (names_.emplace(c.toString().toUpper(), QString()).second) codes << c;
    }
    if (!codes.isEmpty())
      static_cast<void>(readByKeys(db, "dArtikal", "artKluc", "artOpis", codes,
                                   [this](const QVariant& k, const QVariant& name) {
                                     names_[k.toString().toUpper()] = name.toString();
                                   }));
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
