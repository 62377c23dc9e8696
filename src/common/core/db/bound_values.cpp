#include "common/core/db/bound_values.h"

#include <QDate>

namespace dx::bound_values {

bool boundNull(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return true;
  switch (v.typeId()) {
    case QMetaType::QString: return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray: return v.toByteArray().isNull();
    case QMetaType::QDate: return !v.toDate().isValid();
    default: return false;
  }
}

bool plainValue(const QVariant& v) {
  if (boundNull(v)) return true;
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QDate:
      return true;
    default:
      return false;
  }
}

QByteArray serverText(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? "true" : "false";
    case QMetaType::Double: return QByteArray::number(v.toDouble(), 'g', 17);
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate).toLatin1();
    default: return v.toString().toUtf8();
  }
}

QByteArray numbered(const QString& sql) {
  QByteArray out;
  const QByteArray in = sql.toUtf8();
  out.reserve(in.size() + 16);
  int n = 0;
  char quote = 0;
  for (char c : in) {
    if (quote) {
      if (c == quote) quote = 0;
      out += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      out += c;
    } else if (c == '?') {
      out += '$' + QByteArray::number(++n);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace dx::bound_values
