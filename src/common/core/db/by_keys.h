#pragma once
// One column of many rows of a code list, by their keys: the names of the
// codes a document's lines name (Document::distinctValues), looked up by
// key in a statement for each thousand keys, rather than the document's
// lines read again to find them.
//
//   QHash<QString, QString> names;
//   Result r = readByKeys(db, "dArtikal", "artKluc", "artOpis", doc.distinctValues("matArtikal"),
//                         [&](const QVariant& key, const QVariant& name) { names.insert(key.toString(), name.toString()); });
//
// A key without a row gives nothing; the keys compare as the table's key
// column compares them.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

#include "common/core/result.h"

namespace dx {

Result readByKeys(const QSqlDatabase& db, const QString& table, const QString& keyColumn, const QString& valueColumn,
                  const QVariantList& keys, const std::function<void(const QVariant& key, const QVariant& value)>& row,
                  const QString& title = kTitleGreskaCitanje);

}  // namespace dx
