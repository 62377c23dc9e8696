#include "common/core/db/stored_value.h"

namespace dx {

StoredValue StoredValue::of(const QVariant& v) {
  if (!v.isValid()) return {};
  const int type = v.typeId();
  if (v.isNull()) {
    // A null of a plain type carries no value but its type; another kind
    // of null (a null pointer) is kept whole.
    switch (type) {
      case QMetaType::QString:
      case QMetaType::Int:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
      case QMetaType::Double:
      case QMetaType::Bool:
      case QMetaType::QDate:
      case QMetaType::QByteArray:
      case QMetaType::QDateTime:
      case QMetaType::QTime:
        return null(v.metaType());
      default:
        break;
    }
  } else {
    switch (type) {
      case QMetaType::LongLong:
        return longLong(*static_cast<const qlonglong*>(v.constData()));
      case QMetaType::ULongLong:
        return uLongLong(*static_cast<const qulonglong*>(v.constData()));
      case QMetaType::Int:
        return integer(*static_cast<const int*>(v.constData()));
      case QMetaType::Bool:
        return boolean(*static_cast<const bool*>(v.constData()));
      case QMetaType::Double:
        return real(*static_cast<const double*>(v.constData()));
      case QMetaType::QDate:
        return date(*static_cast<const QDate*>(v.constData()));
      case QMetaType::QString:
        return text(*static_cast<const QString*>(v.constData()));
      default:
        break;
    }
  }
  StoredValue s(Kind::Other, 0);
  s.other_ = new QVariant(v);
  return s;
}

void StoredValue::deleteOther() { delete other_; }

QVariant StoredValue::variant() const {
  switch (kind_) {
    case Kind::Invalid:
      return QVariant();
    case Kind::Null:
      return QVariant(QMetaType(static_cast<int>(n_)));
    case Kind::LongLong:
      return QVariant(static_cast<qlonglong>(n_));
    case Kind::ULongLong:
      return QVariant(static_cast<qulonglong>(u_));
    case Kind::Int:
      return QVariant(static_cast<int>(n_));
    case Kind::Bool:
      return QVariant(n_ != 0);
    case Kind::Double:
      return QVariant(d_);
    case Kind::Date:
      return QVariant(QDate::fromJulianDay(n_));
    case Kind::Text:
      return QVariant(text_);
    case Kind::Other:
      return *other_;
  }
  return QVariant();
}

}  // namespace dx
