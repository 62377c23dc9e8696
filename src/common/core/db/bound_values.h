#pragma once
// Values bound to a statement sent straight through a database's own client
// library (the row reader, a flight of statements): which values are sent
// as text, how, and the statement with the server's numbered marks.
#include <QByteArray>
#include <QString>
#include <QVariant>

namespace dx::bound_values {

// A bound value Qt's drivers write as NULL.
bool boundNull(const QVariant& v);
// The values sent as they are; a statement with others runs through Qt's driver.
bool plainValue(const QVariant& v);
// A value as the server reads it in text form.
QByteArray serverText(const QVariant& v);
// The statement with $1, $2, ... in place of its marks (none inside quotes).
QByteArray numbered(const QString& sql);

}  // namespace dx::bound_values
