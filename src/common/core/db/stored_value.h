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

  StoredValue() : n_(0) {}
  StoredValue(const StoredValue& o) { copyFrom(o); }
  StoredValue(StoredValue&& o) noexcept { moveFrom(o); }
  StoredValue& operator=(const StoredValue& o) {
    if (this != &o) {
      release();
      copyFrom(o);
    }
    return *this;
  }
  StoredValue& operator=(StoredValue&& o) noexcept {
    if (this != &o) {
      release();
      moveFrom(o);
    }
    return *this;
  }
  ~StoredValue() { release(); }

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
    StoredValue s;
    s.setText(t);
    return s;
  }
  static StoredValue text(QString&& t) {
    StoredValue s;
    s.setText(std::move(t));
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
    release();
    putText(t);
  }
  void setText(QString&& t) {
    release();
    putText(std::move(t));
  }
  // A text of `size` UTF-8 bytes: one of up to kShortBytes held as those
  // bytes, its QString made each time one is asked for (a text read and
  // never looked at costs no string); a longer one made now.
  void setUtf8Text(const char* utf8, int size) {
    release();
    putUtf8Text(utf8, size);
  }

  // The same setters for a value that holds nothing (just made, or made
  // empty): what it held is not looked at first, so that a reader filling
  // a block of fresh values writes each one without reading it.  On a value
  // that holds a string or another value they would leak it.
  void putLongLong(qint64 n) {
    n_ = n;
    kind_ = Kind::LongLong;
  }
  void putReal(double d) {
    d_ = d;
    kind_ = Kind::Double;
  }
  void putNull(QMetaType type) {
    n_ = type.id();
    kind_ = Kind::Null;
  }
  void putText(QString&& t) {
    new (&text_) QString(std::move(t));
    short_ = kLong;
    kind_ = Kind::Text;
  }
  void putText(const QString& t) {
    new (&text_) QString(t);
    short_ = kLong;
    kind_ = Kind::Text;
  }
  void putUtf8Text(const char* utf8, int size) {
    if (size > kShortBytes || size < 0) {
      putText(QString::fromUtf8(utf8, size));
      return;
    }
    copyShort(utf8, size);
    short_ = static_cast<quint8>(size);
    kind_ = Kind::Text;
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
    if (kind_ != Kind::Text) return QString();
    if (short_ != kLong) return QString::fromUtf8(bytes_, short_);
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
  // short_ of a text held as a QString.
  static constexpr quint8 kLong = 0xff;

  StoredValue(Kind k, qint64 n) : n_(n), kind_(k) {}
  bool holdsString() const { return kind_ == Kind::Text && short_ == kLong; }
  // Lets go of what the value holds (its string, its variant): it holds
  // nothing then.
  void release() {
    if (holdsString() || kind_ == Kind::Other) releaseHeld();
    kind_ = Kind::Invalid;
  }
  // The string or the variant let go (out of line: most values hold neither).
  void releaseHeld();
  // `o` into a value that holds nothing.
  void copyFrom(const StoredValue& o) {
    if (o.holdsString())
      new (&text_) QString(o.text_);
    else if (o.kind_ == Kind::Other) [[unlikely]]
      other_ = new QVariant(*o.other_);
    else
      std::memcpy(bytes_, o.bytes_, kShortBytes);
    short_ = o.short_;
    kind_ = o.kind_;
  }
  // The same, `o` left holding nothing.
  void moveFrom(StoredValue& o) noexcept {
    if (o.holdsString()) {
      new (&text_) QString(std::move(o.text_));
      o.text_.~QString();
    } else {
      // A number, a short text's bytes or the variant owned, now this one's.
      std::memcpy(bytes_, o.bytes_, kShortBytes);
    }
    short_ = o.short_;
    kind_ = o.kind_;
    o.kind_ = Kind::Invalid;
  }
  void setPlain(Kind k, qint64 n) {
    release();
    kind_ = k;
    n_ = n;
  }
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

  // What a value holds, by its kind: a number in n_, u_ or d_, a text's
  // string or its bytes (by short_), an other value's variant.
  union {
    QString text_;             // Text, short_ == kLong
    char bytes_[kShortBytes];  // Text, a short one's bytes, short_ of them
    qint64 n_;                 // LongLong, Int, Bool, the day of a Date, the type of a Null
    quint64 u_;                // ULongLong
    double d_;                 // Double
    QVariant* other_;          // Other: owned
  };
  static_assert(sizeof(QString) == kShortBytes, "a short text takes the room of a QString");
  Kind kind_ = Kind::Invalid;
  quint8 short_ = kLong;
};

// A value takes the room of a string and its kind.
static_assert(sizeof(StoredValue) == 32);

}  // namespace dx
