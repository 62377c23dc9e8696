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
#include <cstring>
#include <new>
#include <utility>

#include "common/core/money.h"

namespace dx {

class StoredValue {
 public:
  enum class Kind : quint8 { Invalid, Null, LongLong, ULongLong, Int, Bool, Double, Date, Text, Other };

  // The longest text held as its UTF-8 bytes (setUtf8Text): in the room a
  // QString takes.
  static constexpr int kShortBytes = 24;

  StoredValue() { new (&text_) QString(); }
  StoredValue(const StoredValue& o) : kind_(o.kind_), short_(o.short_), n_(o.n_) {
    if (short_ != kLong)
      std::memcpy(bytes_, o.bytes_, kShortBytes);
    else
      new (&text_) QString(o.text_);
    if (kind_ == Kind::Other) other_ = new QVariant(*o.other_);
  }
  StoredValue(StoredValue&& o) noexcept : kind_(o.kind_), short_(o.short_), n_(o.n_) {
    if (short_ != kLong)
      std::memcpy(bytes_, o.bytes_, kShortBytes);
    else
      new (&text_) QString(std::move(o.text_));
    o.kind_ = Kind::Invalid;
  }
  StoredValue& operator=(const StoredValue& o) {
    if (this != &o) {
      if (o.kind_ == Kind::Other) {
        StoredValue copy(o);
        *this = std::move(copy);
      } else {
        dropOther();
        if (o.short_ != kLong) {
          toShort();
          std::memcpy(bytes_, o.bytes_, kShortBytes);
        } else {
          toLong();
          text_ = o.text_;
        }
        short_ = o.short_;
        kind_ = o.kind_;
        n_ = o.n_;
      }
    }
    return *this;
  }
  StoredValue& operator=(StoredValue&& o) noexcept {
    if (this != &o) {
      dropOther();
      if (o.short_ != kLong) {
        toShort();
        std::memcpy(bytes_, o.bytes_, kShortBytes);
      } else {
        toLong();
        text_ = std::move(o.text_);
      }
      short_ = o.short_;
      kind_ = o.kind_;
      n_ = o.n_;
      o.kind_ = Kind::Invalid;
    }
    return *this;
  }
  ~StoredValue() {
    dropOther();
    if (short_ == kLong) text_.~QString();
  }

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
    toLong();
    text_ = t;
    kind_ = Kind::Text;
    n_ = 0;
  }
  void setText(QString&& t) {
    dropOther();
    toLong();
    text_ = std::move(t);
    kind_ = Kind::Text;
    n_ = 0;
  }
  // A text of `size` UTF-8 bytes: one of up to kShortBytes held as those
  // bytes, its QString made each time one is asked for (a text read and
  // never looked at costs no string); a longer one made now.
  void setUtf8Text(const char* utf8, int size) {
    if (size > kShortBytes || size < 0) {
      setText(QString::fromUtf8(utf8, size));
      return;
    }
    dropOther();
    toShort();
    copyShort(utf8, size);
    short_ = static_cast<quint8>(size);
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
  QString textValue() const {
    if (short_ != kLong) return kind_ == Kind::Text ? QString::fromUtf8(bytes_, short_) : QString();
    return text_;
  }
  // As variant().toString(): the text held, empty for a null, another kind
  // as its text.
  QString string() const {
    if (kind_ == Kind::Text) return textValue();
    if (kind_ == Kind::Invalid || kind_ == Kind::Null) return QString();
    return variant().toString();
  }
  // As value::dateFromDb(variant()): a date, or the date a text begins with
  // (yyyy-mm-dd); invalid for a null or any other text.
  QDate dateValue() const;
  // The value as Qt's driver gives it.
  QVariant variant() const;

 private:
  // short_ of a value whose text_ is a QString (any kind but a short text).
  static constexpr quint8 kLong = 0xff;

  StoredValue(Kind k, qint64 n) : kind_(k), n_(n) { new (&text_) QString(); }
  void setPlain(Kind k, qint64 n) {
    dropOther();
    if (short_ != kLong) {
      new (&text_) QString();
      short_ = kLong;
    } else if (!text_.isNull()) {
      text_ = QString();
    }
    kind_ = k;
    n_ = n;
  }
  void dropOther() {
    if (kind_ == Kind::Other) [[unlikely]]
      deleteOther();
    kind_ = Kind::Invalid;
  }
  // The room of the text made a QString's (null) or the bytes' own.
  void toLong() {
    if (short_ == kLong) return;
    new (&text_) QString();
    short_ = kLong;
  }
  void toShort() {
    if (short_ != kLong) return;
    text_.~QString();
    short_ = 0;
  }
  void deleteOther();
  // The `size` (up to kShortBytes) bytes at `from` into bytes_: a few moves
  // of whole words, overlapping, none beyond the text's end.
  void copyShort(const char* from, int size) {
    const auto move8 = [this, from](int at) { std::memcpy(bytes_ + at, from + at, 8); };
    if (size >= 8) {
      move8(0);
      if (size > 16) move8(8);
      move8(size - 8);
    } else if (size >= 4) {
      std::memcpy(bytes_, from, 4);
      std::memcpy(bytes_ + size - 4, from + size - 4, 4);
    } else {
      for (int i = 0; i < size; ++i) bytes_[i] = from[i];
    }
  }

  union {
    QString text_;                // short_ == kLong
    char bytes_[kShortBytes];     // a short text's bytes, short_ of them
  };
  static_assert(sizeof(QString) == kShortBytes, "a short text takes the room of a QString");
  Kind kind_ = Kind::Invalid;
  quint8 short_ = kLong;
  union {
    qint64 n_ = 0;  // LongLong, Int, Bool, the day of a Date, the type of a Null
    quint64 u_;
    double d_;
    QVariant* other_;  // Other: owned
  };
};

}  // namespace dx
