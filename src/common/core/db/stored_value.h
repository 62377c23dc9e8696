#pragma once
// One value of a row as the engine gave it, held in its own form: a number
// as a number, a text as a text, a date as its day, a null with the type it
// was read as; no QVariant made for it until one is asked for, and then the
// very one Qt's driver gives (variant() of a value made of a QVariant
// compares equal to it, type and null included).
//
//   StoredValue v = StoredValue::of(QVariant(qint64(42)));
//   v.longValue();       // 42, read where it is held
//   v.money();           // as Money::fromDb(v.variant())
//   v.variant();         // QVariant(qint64(42))
//
// Many of them make the lines of a document (doc/document.h), read straight
// from the engine by a RowReader (row_reader.h).
#include <QDate>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <utility>

#include "common/core/money.h"

namespace dx {

class StoredValue {
 public:
  enum class Kind : quint8 { Invalid, Null, LongLong, ULongLong, Int, Bool, Double, Date, Text, Other };

  StoredValue() = default;
  StoredValue(const StoredValue& o) : text_(o.text_), kind_(o.kind_), n_(o.n_) {
    if (kind_ == Kind::Other) other_ = new QVariant(*o.other_);
  }
  StoredValue(StoredValue&& o) noexcept : text_(std::move(o.text_)), kind_(o.kind_), n_(o.n_) { o.kind_ = Kind::Invalid; }
  StoredValue& operator=(const StoredValue& o) {
    if (this != &o) {
      if (o.kind_ == Kind::Other) {
        StoredValue copy(o);
        *this = std::move(copy);
      } else {
        dropOther();
        text_ = o.text_;
        kind_ = o.kind_;
        n_ = o.n_;
      }
    }
    return *this;
  }
  StoredValue& operator=(StoredValue&& o) noexcept {
    if (this != &o) {
      dropOther();
      text_ = std::move(o.text_);
      kind_ = o.kind_;
      n_ = o.n_;
      o.kind_ = Kind::Invalid;
    }
    return *this;
  }
  ~StoredValue() { dropOther(); }

  static StoredValue of(const QVariant& v);
  static StoredValue longLong(qint64 n) { return StoredValue(Kind::LongLong, n); }
  static StoredValue uLongLong(quint64 n) {
    StoredValue s(Kind::ULongLong, 0);
    s.u_ = n;
    return s;
  }
  static StoredValue integer(int n) { return StoredValue(Kind::Int, n); }
  static StoredValue boolean(bool b) { return StoredValue(Kind::Bool, b ? 1 : 0); }
  static StoredValue real(double d) {
    StoredValue s(Kind::Double, 0);
    s.d_ = d;
    return s;
  }
  static StoredValue date(const QDate& d) { return StoredValue(Kind::Date, d.toJulianDay()); }
  static StoredValue text(const QString& t) {
    StoredValue s(Kind::Text, 0);
    s.text_ = t;
    return s;
  }
  static StoredValue text(QString&& t) {
    StoredValue s(Kind::Text, 0);
    s.text_ = std::move(t);
    return s;
  }
  // A null read as a value of `type` (QVariant(type), null).
  static StoredValue null(QMetaType type) { return StoredValue(Kind::Null, type.id()); }

  // In place, for a reader filling many (no value made and moved).
  void setLongLong(qint64 n) { setPlain(Kind::LongLong, n); }
  void setReal(double d) {
    setPlain(Kind::Double, 0);
    d_ = d;
  }
  void setNull(QMetaType type) { setPlain(Kind::Null, type.id()); }
  void setDate(const QDate& d) { setPlain(Kind::Date, d.toJulianDay()); }
  void setULongLong(quint64 n) {
    setPlain(Kind::ULongLong, 0);
    u_ = n;
  }
  void setText(const QString& t) {
    dropOther();
    text_ = t;
    kind_ = Kind::Text;
    n_ = 0;
  }
  void setText(QString&& t) {
    dropOther();
    text_ = std::move(t);
    kind_ = Kind::Text;
    n_ = 0;
  }

  Kind kind() const { return kind_; }
  bool isValid() const { return kind_ != Kind::Invalid; }
  bool isNull() const {
    return kind_ == Kind::Invalid || kind_ == Kind::Null || (kind_ == Kind::Other && other_->isNull());
  }
  // As QVariant::toLongLong() of variant().
  qint64 longValue() const {
    switch (kind_) {
      case Kind::LongLong:
      case Kind::Int:
      case Kind::Bool:
        return n_;
      case Kind::ULongLong:  // a server's whole number: never beyond 64 bits signed
        return static_cast<qint64>(u_);
      case Kind::Invalid:
      case Kind::Null:
        return 0;
      default:
        return variant().toLongLong();
    }
  }
  // As QVariant::toDouble() of variant().
  double doubleValue() const {
    switch (kind_) {
      case Kind::LongLong:
      case Kind::Int:
      case Kind::Bool:
        return static_cast<double>(n_);
      case Kind::ULongLong:
        return static_cast<double>(u_);
      case Kind::Double:
        return d_;
      case Kind::Invalid:
      case Kind::Null:
        return 0.0;
      default:
        return variant().toDouble();
    }
  }
  // As Money::fromDb(variant()).
  Money money() const {
    switch (kind_) {
      case Kind::LongLong:
      case Kind::Int:
        return Money::fromDbInteger(n_);
      case Kind::ULongLong:
        return Money::fromDbInteger(static_cast<qint64>(u_));
      case Kind::Invalid:
      case Kind::Null:
        return Money();
      default:
        return Money::fromDb(variant());
    }
  }
  // The text held (a Text value); empty for another kind.
  const QString& textValue() const { return text_; }
  // As variant().toString(): the text held, empty for a null, another kind
  // as its text.
  QString string() const {
    if (kind_ == Kind::Text) return text_;
    if (kind_ == Kind::Invalid || kind_ == Kind::Null) return QString();
    return variant().toString();
  }
  // As value::dateFromDb(variant()): a date, or the date a text begins with
  // (yyyy-mm-dd); invalid for a null or any other text.
  QDate dateValue() const;
  // The value as Qt's driver gives it.
  QVariant variant() const;

 private:
  StoredValue(Kind k, qint64 n) : kind_(k), n_(n) {}
  void setPlain(Kind k, qint64 n) {
    dropOther();
    if (!text_.isNull()) text_ = QString();
    kind_ = k;
    n_ = n;
  }
  void dropOther() {
    if (kind_ == Kind::Other) [[unlikely]]
      deleteOther();
    kind_ = Kind::Invalid;
  }
  void deleteOther();

  QString text_;
  Kind kind_ = Kind::Invalid;
  union {
    qint64 n_ = 0;  // LongLong, Int, Bool, the day of a Date, the type of a Null
    quint64 u_;
    double d_;
    QVariant* other_;  // Other: owned
  };
};

}  // namespace dx
