#include "common/core/db/stored_value.h"

#include <QDateTime>
#include <type_traits>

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

void StoredValue::releaseHeld() {
  if (kind_ == Kind::Other)
    delete other_;
  else
    text_.~QString();
}

namespace {

int letterCode(char c) { return static_cast<unsigned char>(c); }
int letterCode(QChar c) { return c.unicode(); }

// The date a stored text begins with: its yyyy-mm-dd read by hand, any other
// text as Qt reads its first ten letters.
template <typename Letter>
QDate dateOfText(const Letter* c, int size) {
  const auto digit = [c](int i) { return letterCode(c[i]) >= '0' && letterCode(c[i]) <= '9'; };
  if (size == 10 && letterCode(c[4]) == '-' && letterCode(c[7]) == '-' && digit(0) && digit(1) && digit(2) && digit(3) &&
      digit(5) && digit(6) && digit(8) && digit(9)) {
    const auto n = [c](int i) { return letterCode(c[i]) - '0'; };
    return QDate(n(0) * 1000 + n(1) * 100 + n(2) * 10 + n(3), n(5) * 10 + n(6), n(8) * 10 + n(9));
  }
  if constexpr (std::is_same_v<Letter, char>)
    return QDate::fromString(QString::fromUtf8(c, size).left(10), Qt::ISODate);
  else
    return QDate::fromString(QStringView(c, size).left(10).toString(), Qt::ISODate);
}

}  // namespace

QDate StoredValue::dateValue() const {
  switch (kind_) {
    case Kind::Date:
      return QDate::fromJulianDay(n_);
    case Kind::Invalid:
    case Kind::Null:
      return {};
    case Kind::Text:
      if (short_ != kLong) return dateOfText(bytes_, short_);
      return dateOfText(text_.constData(), static_cast<int>(text_.size()));
    default:
      break;
  }
  const QVariant v = variant();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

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
      return QVariant(textValue());
    case Kind::Other:
      return *other_;
  }
  return QVariant();
}

}  // namespace dx
