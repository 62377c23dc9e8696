// The value codecs: typed text to stored value, stored value to shown and
// edit text, program values to stored values, and key comparison, per
// column type.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <optional>
#include <vector>

#include "common/core/db/stored_value.h"
#include "common/core/money.h"
#include "common/core/value.h"

using namespace dx;
using dx::value::ColType;
using dx::value::Format;

namespace {

const QVariant kNull;

// typed text -> stored value (nullopt: refused)
struct ParseCase {
  ColType type;
  const char* typed;
  std::optional<QVariant> stored;
};

// A value read straight from the engine gives the date and text the same
// value read through Qt gives.
TEST(ValueCodec, ReadValuesGiveTheDateAndTextOfTheirVariant) {
  const StoredValue values[] = {
      StoredValue::text("2013-06-30"),          StoredValue::text("2013-06-30 00:00:00"),
      StoredValue::text("2013-02-30"),          StoredValue::text("2013-6-30"),
      StoredValue::text("30-06-2013"),          StoredValue::text(""),
      StoredValue::text(" "),                   StoredValue::date(QDate(2013, 6, 30)),
      StoredValue::null(QMetaType::fromType<QString>()), StoredValue::null(QMetaType::fromType<QDate>()),
      StoredValue::longLong(20130630),          StoredValue::real(1.5),
      StoredValue::of(QVariant(QDateTime(QDate(2013, 6, 30), QTime(12, 0)))), StoredValue(),
  };
  for (const StoredValue& v : values) {
    SCOPED_TRACE(v.variant().toString().toStdString());
    EXPECT_EQ(v.dateValue(), value::dateFromDb(v.variant()));
    EXPECT_EQ(v.string(), v.variant().toString());
    EXPECT_EQ(v.string().isNull(), v.variant().toString().isNull());
  }
}

// A number, a text and any other value share one room: each kind copied,
// moved or assigned over each other kind gives its own value, and the
// value it was taken from keeps its own.
TEST(ValueCodec, StoredValuesOfEveryKindTakeEachOthersPlace) {
  StoredValue shortText;
  shortText.setUtf8Text("MKD", 3);
  const std::vector<StoredValue> kinds = {
      StoredValue(),
      StoredValue::null(QMetaType::fromType<QDate>()),
      StoredValue::longLong(-1234567890123LL),
      StoredValue::uLongLong(18446744073709551615ULL),
      StoredValue::integer(-7),
      StoredValue::boolean(true),
      StoredValue::real(2.5),
      StoredValue::date(QDate(2013, 6, 30)),
      shortText,
      StoredValue::text(QString(40, QChar(0x0416))),
      StoredValue::of(QVariant(QDateTime(QDate(2013, 6, 30), QTime(12, 0)))),
  };
  for (const StoredValue& from : kinds) {
    const QVariant want = from.variant();
    SCOPED_TRACE(want.toString().toStdString());
    for (const StoredValue& over : kinds) {
      StoredValue assigned = over;
      assigned = from;
      StoredValue movedOver = over;
      StoredValue source = from;
      movedOver = std::move(source);
      StoredValue movedInto(StoredValue{from});
      for (const StoredValue* v : {&assigned, &movedOver, &movedInto}) {
        EXPECT_EQ(v->kind(), from.kind());
        EXPECT_EQ(v->variant(), want);
        EXPECT_EQ(v->isNull(), from.isNull());
        EXPECT_EQ(v->longValue(), from.longValue());
        EXPECT_EQ(v->string(), from.string());
      }
    }
    EXPECT_EQ(from.variant(), want);
  }
}

// A text held as the engine's bytes (short, a QString's room) or made at
// once (longer) gives the same value as one made of its string, and keeps
// it through copies, moves and a later value of another kind.
TEST(ValueCodec, TextsHeldAsBytesGiveTheValueOfTheirString) {
  const QByteArray texts[] = {"",         "A",  "MKD",  "2013", "F-00001",  "2013-06-30", "2013-02-30",
                              "12345678", "123456789", "0123456789abcdef", "0123456789abcdefg",
                              QByteArray(23, 'x'), QByteArray(24, 'y'), QByteArray(25, 'z'),
                              QString::fromUtf8("\u041f\u043b\u0430\u045c\u0430\u045a\u0435").toUtf8(),
                              QString(13, QChar(0x0416)).toUtf8()};
  for (const QByteArray& bytes : texts) {
    SCOPED_TRACE(bytes.toStdString());
    const QString string = QString::fromUtf8(bytes.constData(), bytes.size());
    const StoredValue made = StoredValue::text(string);
    StoredValue held;
    held.setLongLong(7);
    held.setUtf8Text(bytes.constData(), static_cast<int>(bytes.size()));
    StoredValue copied(held);
    StoredValue assigned = StoredValue::longLong(1);
    assigned = held;
    StoredValue moved(std::move(copied));
    for (const StoredValue* v : {&held, &assigned, &moved}) {
      EXPECT_EQ(v->kind(), StoredValue::Kind::Text);
      EXPECT_EQ(v->textValue(), string);
      EXPECT_EQ(v->string(), string);
      EXPECT_EQ(v->variant(), made.variant());
      EXPECT_EQ(v->variant().isNull(), made.variant().isNull());
      EXPECT_EQ(v->dateValue(), made.dateValue());
      EXPECT_EQ(v->money(), made.money());
    }
    // The room taken again by a number, a null and a string.
    held.setLongLong(42);
    EXPECT_EQ(held.variant(), QVariant(qlonglong(42)));
    EXPECT_TRUE(held.textValue().isNull());
    assigned.setNull(QMetaType::fromType<QString>());
    EXPECT_TRUE(assigned.variant().isNull());
    EXPECT_EQ(assigned.variant().typeId(), QMetaType::QString);
    moved.setText(QStringLiteral("drug tekst"));
    EXPECT_EQ(moved.variant(), QVariant(QStringLiteral("drug tekst")));
  }
}

TEST(ValueCodec, TypedTextIntoStoredValues) {
  const ParseCase cases[] = {
      // TEXT keeps the text exactly as typed, blanks included.
      {ColType::Text, " PS", QVariant(" PS")},
      {ColType::Text, "", QVariant("")},
      // LONG: a whole number, grouped or not; blanks are NULL.
      {ColType::Long, "1234", QVariant(qlonglong(1234))},
      {ColType::Long, " -7 ", QVariant(qlonglong(-7))},
      {ColType::Long, "1,234", QVariant(qlonglong(1234))},
      {ColType::Long, "12.00", QVariant(qlonglong(12))},
      {ColType::Long, "   ", kNull},
      {ColType::Long, "12.5", std::nullopt},
      {ColType::Long, "1,2,3", std::nullopt},
      {ColType::Long, "12a", std::nullopt},
      // DOUBLE
      {ColType::Double, "1,234.5", QVariant(1234.5)},
      {ColType::Double, "-0.25", QVariant(-0.25)},
      {ColType::Double, "", kNull},
      {ColType::Double, "1.2.3", std::nullopt},
      // DATE: "dd-mm-yyyy" with - . or /, or the stored form; an empty mask is NULL.
      {ColType::Date, "05-03-2013", QVariant("2013-03-05")},
      {ColType::Date, "5.3.2013", QVariant("2013-03-05")},
      {ColType::Date, "2013-03-05", QVariant("2013-03-05")},
      {ColType::Date, "__-__-____", kNull},
      {ColType::Date, "31-02-2013", std::nullopt},
      {ColType::Date, "__-03-2013", std::nullopt},
      // MONEY: ten-thousandths; a fifth decimal to the nearest, a half to even.
      {ColType::Money, "1,234.50", QVariant(qlonglong(12345000))},
      {ColType::Money, "-0.0001", QVariant(qlonglong(-1))},
      {ColType::Money, "0.00025", QVariant(qlonglong(2))},
      {ColType::Money, "0.00035", QVariant(qlonglong(4))},
      {ColType::Money, " ", kNull},
      {ColType::Money, "12,5a", std::nullopt},
      // YESNO
      {ColType::YesNo, "Da", QVariant(qlonglong(-1))},
      {ColType::YesNo, "-1", QVariant(qlonglong(-1))},
      {ColType::YesNo, "ne", QVariant(qlonglong(0))},
      {ColType::YesNo, "", kNull},
      {ColType::YesNo, "mozebi", std::nullopt},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto got = value::codec(c.type).parse(c.typed);
    ASSERT_EQ(got.has_value(), c.stored.has_value()) << c.typed;
    if (!got) continue;
    EXPECT_EQ(got->isNull(), c.stored->isNull()) << c.typed;
    if (!got->isNull()) EXPECT_EQ(got->toString(), c.stored->toString()) << c.typed;
  }
}

// stored value -> shown text, by format
struct ShowCase {
  ColType type;
  QVariant stored;
  Format format;
  const char* shown;
};

TEST(ValueCodec, StoredValuesShownWhateverTheLocale) {
  const ShowCase cases[] = {
      {ColType::Money, qlonglong(12345678905), Format::Default, "1,234,567.89"},  // .8905 -> .89
      {ColType::Money, qlonglong(12350), Format::Default, "1.24"},              // half away from zero
      {ColType::Money, qlonglong(-12350), Format::Amount, "-1.24"},
      {ColType::Money, qlonglong(-49), Format::Default, "0.00"},                // no "-0.00"
      {ColType::Money, qlonglong(12345), Format::Price, "1.2345"},
      {ColType::Money, qlonglong(12345), Format::Quantity, "1.235"},
      {ColType::Money, qlonglong(25000), Format::Int, "3"},
      {ColType::Money, qlonglong(-25000), Format::Whole, "-3"},
      {ColType::Double, 1.005, Format::Amount, "1.01"},  // the 15-digit decimal form, then half away
      {ColType::Double, 999.995, Format::Amount, "1,000.00"},
      {ColType::Double, 2.0, Format::Quantity, "2.000"},
      {ColType::Double, 61.5, Format::Price, "61.5000"},
      {ColType::Double, 12.25, Format::Default, "12.25"},
      {ColType::Double, 3.0, Format::Default, "3"},
      {ColType::Double, 1e12 + 0.5, Format::Amount, "1,000,000,000,000.50"},
      {ColType::Long, qlonglong(1234567), Format::Default, "1234567"},
      {ColType::Long, qlonglong(1234567), Format::Whole, "1,234,567"},
      {ColType::Date, "2013-03-05", Format::Default, "05-03-2013"},
      {ColType::Date, "nedatum", Format::Default, "nedatum"},  // shown as stored when unreadable
      {ColType::YesNo, qlonglong(-1), Format::Default, "Da"},
      {ColType::YesNo, qlonglong(0), Format::Default, "Ne"},
      {ColType::Text, " PS", Format::Default, " PS"},
      {ColType::Money, QVariant(), Format::Amount, ""},
  };
  for (const ShowCase& c : cases)
    EXPECT_EQ(value::codec(c.type).show(c.stored, c.format), c.shown) << c.stored.toString().toStdString();
}

TEST(ValueCodec, EditTextReadsBackToTheSameValue) {
  const std::pair<ColType, QVariant> stored[] = {
      {ColType::Money, qlonglong(12345678905)}, {ColType::Money, qlonglong(-1)}, {ColType::Money, qlonglong(50000)},
      {ColType::Double, 0.1},                  {ColType::Double, -1234.5678}, {ColType::Long, qlonglong(-42)},
      {ColType::Date, "2013-12-31"},           {ColType::YesNo, qlonglong(-1)}, {ColType::Text, " a B "},
  };
  for (const auto& [type, v] : stored) {
    const value::Codec& c = value::codec(type);
    const QString text = c.editText(v);
    EXPECT_FALSE(text.contains(',')) << text.toStdString();
    const auto back = c.parse(text);
    ASSERT_TRUE(back.has_value()) << text.toStdString();
    EXPECT_EQ(c.compare(*back, v), 0) << text.toStdString();
  }
  EXPECT_EQ(value::codec(ColType::Money).editText(qlonglong(12345678905)), "1234567.8905");
  EXPECT_EQ(value::codec(ColType::Date).editText("2013-12-31"), "31-12-2013");
}

// Amounts at each number of places: rounded half away from zero on the
// first place cut, grouped by thousands, no sign on what rounds to zero.
TEST(ValueCodec, AmountsRoundHalfAwayFromZeroAtTheirPlaces) {
  struct Case {
    qint64 raw;
    int decimals;
    const char* shown;
  };
  const Case cases[] = {
      {0, 2, "0.00"},           {49, 2, "0.00"},           {50, 2, "0.01"},          {-50, 2, "-0.01"},
      {-49, 2, "0.00"},         {1249, 2, "0.12"},         {99950, 2, "10.00"},      {9999950, 2, "1,000.00"},
      {-9999950, 2, "-1,000.00"}, {12345678, 0, "1,235"},  {4999, 0, "0"},           {-5000, 0, "-1"},
      {12345, 1, "1.2"},        {12500, 1, "1.3"},         {12345, 3, "1.235"},      {-12345, 4, "-1.2345"},
      {9223372036854775807, 2, "922,337,203,685,477.58"},  {-9223372036854775807, 0, "-922,337,203,685,478"},
      {1000000000, 2, "100,000.00"}, {123456789012, 4, "12,345,678.9012"},
  };
  for (const Case& c : cases) EXPECT_EQ(value::number(Money::fromRaw(c.raw), c.decimals), c.shown) << c.raw;
  EXPECT_EQ(value::amount(Money::fromRaw(-915150000)), "-91,515.00");
  EXPECT_EQ(value::number(Money::fromRaw(1234567), 6), "123.456700");
  EXPECT_EQ(value::amount(Money::overflow()), value::kOverflowText);
}

// The exact form of the boxes the program fills: the shown format of its
// kind, with the places the value holds beyond it; read back, the value.
TEST(ValueCodec, ExactNumbersShowTheFormatAndReadBackToTheirValue) {
  struct MoneyCase {
    qint64 raw;
    int decimals;
    const char* shown;
  };
  const MoneyCase money[] = {
      {50000000, 2, "5,000.00"}, {123456, 2, "12.3456"}, {123450, 2, "12.345"}, {0, 2, "0.00"},
      {-152884615, 4, "-15,288.4615"}, {10000, 0, "1"}, {5, 2, "0.0005"},
  };
  for (const MoneyCase& c : money) {
    const QString text = value::exact(Money::fromRaw(c.raw), c.decimals);
    EXPECT_EQ(text, c.shown);
    EXPECT_EQ(Money::parse(text), Money::fromRaw(c.raw)) << c.shown;
  }
  EXPECT_EQ(value::exact(Money::overflow(), 2), value::kOverflowText);
  struct DoubleCase {
    double v;
    int decimals;
    const char* shown;
  };
  const DoubleCase doubles[] = {
      {5000, 3, "5,000.000"}, {0.125, 2, "0.125"}, {61.5, 4, "61.5000"}, {-1234.5678, 3, "-1,234.5678"},
      {0.1, 2, "0.10"},       {18, 2, "18.00"},   {1.0 / 3, 2, "0.333333333333333"},
  };
  for (const DoubleCase& c : doubles) {
    const QString text = value::exact(c.v, c.decimals);
    EXPECT_EQ(text, c.shown);
    EXPECT_NEAR(value::readNumber(text).value_or(-1e300), c.v, 1e-14) << c.shown;  // to its 15 digits
  }
}

// program value -> stored value for a column (nullopt: the column cannot take it)
struct StoreCase {
  ColType type;
  QVariant value;
  std::optional<QVariant> stored;
};

TEST(ValueCodec, ProgramValuesIntoColumns) {
  const QVariant money = QVariant::fromValue(Money::fromRaw(12345));
  const QVariant denars = QVariant::fromValue(Money::fromDenars(3));
  const StoreCase cases[] = {
      {ColType::Money, money, QVariant(qlonglong(12345))},
      {ColType::Money, QVariant(1.03125), QVariant(qlonglong(10312))},  // x 10000 = 10312.5: half to even
      {ColType::Money, QVariant(1.09375), QVariant(qlonglong(10938))},
      {ColType::Money, QVariant(qlonglong(7)), QVariant(qlonglong(70000))},
      {ColType::Money, QVariant(true), QVariant(qlonglong(-10000))},
      {ColType::Money, QVariant(QDate(2013, 3, 5)), std::nullopt},
      {ColType::Text, money, QVariant("1.23")},
      {ColType::Text, QVariant(QDate(2013, 3, 5)), QVariant("05-03-2013")},
      {ColType::Text, QVariant(true), QVariant("-1")},
      {ColType::Text, QVariant(0.1), QVariant("0.1")},
      {ColType::Long, denars, QVariant(qlonglong(3))},
      {ColType::Long, money, std::nullopt},  // not a whole number
      {ColType::Long, QVariant(12.0), QVariant(qlonglong(12))},
      {ColType::Long, QVariant(12.5), std::nullopt},
      {ColType::Double, money, QVariant(1.2345)},
      {ColType::Date, QVariant(QDate(2013, 3, 5)), QVariant("2013-03-05")},
      {ColType::Date, QVariant("15-03-2013"), QVariant("2013-03-15")},
      {ColType::Date, QVariant(qlonglong(5)), std::nullopt},
      {ColType::YesNo, QVariant(false), QVariant(qlonglong(0))},
      {ColType::YesNo, QVariant(2), QVariant(qlonglong(-1))},
      {ColType::Long, QVariant(), kNull},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.value.toString().toStdString());
    const auto got = value::codec(c.type).store(c.value);
    ASSERT_EQ(got.has_value(), c.stored.has_value());
    if (!got) continue;
    EXPECT_EQ(got->isNull(), c.stored->isNull());
    if (!got->isNull()) EXPECT_EQ(got->toString(), c.stored->toString());
  }
  // And back into the program's own types.
  EXPECT_EQ(value::codec(ColType::Money).load(qlonglong(12345)).value<Money>(), Money::fromRaw(12345));
  EXPECT_EQ(value::codec(ColType::Date).load("2013-03-05").toDate(), QDate(2013, 3, 5));
  EXPECT_EQ(value::codec(ColType::YesNo).load(qlonglong(-1)).toBool(), true);
  EXPECT_FALSE(value::codec(ColType::Long).load(QVariant()).isValid());
}

// key comparison
struct KeyCase {
  ColType type;
  QVariant a, b;
  int order;  // sign of compare(a, b)
  bool same;
};

TEST(ValueCodec, KeysCompareByTheirColumnType) {
  const KeyCase cases[] = {
      {ColType::Text, "ps", "PS", 0, true},
      {ColType::Text, " PS", "PS", -1, false},  // leading blanks count
      {ColType::Text, "abc", "abd", -1, false},
      {ColType::Long, qlonglong(9), "10", -1, false},
      {ColType::Long, "007", qlonglong(7), 0, true},
      {ColType::Double, 2.5, "2.50", 0, true},
      {ColType::Double, "abc", 0.0, 1, false},  // a text in a number column never equals a number
      {ColType::Date, "2013-03-05", QVariant(QDate(2013, 3, 5)), 0, true},
      {ColType::Date, "2012-12-31", "2013-01-01", -1, false},
      {ColType::Money, qlonglong(-1), qlonglong(0), -1, false},
      {ColType::YesNo, qlonglong(-1), qlonglong(1), 0, true},
      {ColType::Long, QVariant(), qlonglong(0), -1, false},  // NULL first, and never the same key
      {ColType::Text, QVariant(), QVariant(), 0, false},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.a.toString().toStdString() + " / " + c.b.toString().toStdString());
    const value::Codec& k = value::codec(c.type);
    const int got = k.compare(c.a, c.b);
    EXPECT_EQ(got < 0 ? -1 : got > 0 ? 1 : 0, c.order);
    EXPECT_EQ(k.sameKey(c.a, c.b), c.same);
  }
}

// A quantity is one when it is above 0 to its column's step (four decimals,
// or whole numbers); typed, it reads and shows as the boxes take it.
TEST(Quantities, AboveZeroToTheColumnsStep) {
  const struct {
    double q;
    ColType column;
    bool taken;
  } cases[] = {
      {0.0001, ColType::Double, true},   {0.005, ColType::Double, true},  {0.00006, ColType::Double, true},
      {1e12, ColType::Double, true},     {0, ColType::Double, false},     {0.00004, ColType::Double, false},
      {-0.0001, ColType::Double, false}, {-1, ColType::Double, false},    {std::nan(""), ColType::Double, false},
      {HUGE_VAL, ColType::Double, false}, {1, ColType::Long, true},       {0.6, ColType::Long, true},
      {0.4, ColType::Long, false},       {0.0001, ColType::Long, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(value::isQuantity(c.q, c.column), c.taken) << c.q << (c.column == ColType::Long ? " whole" : "");

  // Typed: the point is the decimal sign, a comma groups thousands (a box
  // that turns a typed comma into the point reads "0,005" as 0.005).
  const value::Codec& d = value::codec(ColType::Double);
  EXPECT_EQ(d.parse("0.0001").value_or(QVariant()).toDouble(), 0.0001);
  EXPECT_EQ(d.parse(" 0.005 ").value_or(QVariant()).toDouble(), 0.005);
  EXPECT_EQ(value::readNumber("0,005"), 5.0);
  EXPECT_FALSE(value::readNumber("0,0001"));
  // Shown in the quantity format; a box filled again holds every decimal.
  EXPECT_EQ(d.show(0.005, Format::Quantity), "0.005");
  EXPECT_EQ(d.show(0.0001, Format::Quantity), "0.000");
  EXPECT_EQ(value::exact(0.0001, 3), "0.0001");
  EXPECT_EQ(d.parse(d.editText(0.0001)).value_or(QVariant()).toDouble(), 0.0001);
}
}  // namespace

// Dates into a column and back: the stored text is yyyy-MM-dd as Qt writes
// it, read back to the same day; a text that is no date reads as none, as
// Qt's own parse reads it.
TEST(ValueCodec, DatesStoredAndReadBackAsQtWritesAndReadsThem) {
  for (const QDate& d : {QDate(2013, 3, 1), QDate(2012, 2, 29), QDate(1, 1, 1), QDate(999, 12, 31), QDate(9999, 12, 31),
                         QDate(10000, 1, 1), QDate(-5, 6, 7)}) {
    const QVariant stored = value::dateToDb(d);
    EXPECT_EQ(stored, QVariant(d.toString(Qt::ISODate))) << d.toString().toStdString();
    if (d.year() >= 1 && d.year() <= 9999) EXPECT_EQ(value::dateFromDb(stored), d) << d.toString().toStdString();
  }
  EXPECT_FALSE(value::dateToDb(QDate()).isValid());
  for (const char* text : {"2013-03-01", "2013-02-29", "2013-13-01", "2013-00-10", "0000-01-01", "2013-3-01",
                           "2013-03-01T10:00:00", "2013-03-011", "2013/03/01", "13-03-2013", "", "abcd-ef-gh"})
    EXPECT_EQ(value::dateFromDb(QVariant(QString(text))), QDate::fromString(QString(text).left(10), Qt::ISODate))
        << text;
}
