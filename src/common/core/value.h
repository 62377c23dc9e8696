#pragma once
// Values: one codec per column type, and the shown forms of numbers and
// dates.  Every place that turns typed text into a stored value, a stored
// value into shown text, or compares two keys goes through here: entry
// boxes, the report-parameter row, report cells and document lines.
//
// Stored forms (see schema.h): TEXT a string; LONG a 64-bit integer; DOUBLE
// a double; DATE "yyyy-mm-dd"; MONEY the integer count of ten-thousandths;
// YESNO -1 for true, 0 for false.  NULL is an invalid QVariant.
//
// Shown forms, whatever the machine's locale: "," groups thousands and "."
// marks decimals; amounts "##,##0.00", quantities "##,##0.000", prices
// "##,##0.0000", dates "dd-mm-yyyy", yes/no "Da" / "Ne".  A shown number is
// rounded half away from zero at its last shown digit; a double is first
// taken to its 15 significant digits, so 1.005 shows as "1.01".
//
//   const auto& c = value::codec(ColType::Date);
//   std::optional<QVariant> stored = c.parse("05-03-2013");   // "2013-03-05"
//   QString shown = c.show(stored.value_or(QVariant()));       // "05-03-2013"
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "common/core/money.h"
#include "common/core/db/schema.h"

namespace dx::value {

using schema::ColType;

// How a value is shown.  Default: the type's own form (TEXT as is, LONG
// plain digits, DOUBLE up to four decimals without trailing zeros, DATE
// "dd-mm-yyyy", MONEY "##,##0.00", YESNO "Da" / "Ne").
enum class Format { Default, Text, Amount, Quantity, Price, Whole, Int, Date, YesNo };

class Codec {
 public:
  virtual ~Codec() = default;
  virtual ColType type() const = 0;

  // Typed text into the stored value.  An empty text (blanks only, or an
  // empty date mask "__-__-____") is NULL, except for TEXT, which keeps
  // the text exactly as typed.  nullopt: the text is no value of the type.
  virtual std::optional<QVariant> parse(const QString& typed) const = 0;
  // A value of the program into the stored value: QDate, dx::Money, bool,
  // a number, or a text as a box or a grid cell shows it.  nullopt: the
  // column cannot take it.  An invalid QVariant is NULL.
  virtual std::optional<QVariant> store(const QVariant& value) const;
  // The stored value as the program uses it: QString, qlonglong, double,
  // QDate, dx::Money (QVariant::fromValue), bool.  NULL gives an invalid
  // QVariant.
  virtual QVariant load(const QVariant& stored) const = 0;
  // The stored value as shown; NULL shows empty.
  QString show(const QVariant& stored, Format f = Format::Default) const;
  // The stored value as an entry box shows it for typing over: no digit
  // grouping, so that parse() reads it back to the same value.
  virtual QString editText(const QVariant& stored) const;
  // Key order of two stored values: negative, 0 or positive.  TEXT ignores
  // letter case and keeps leading blanks (" PS" is not "PS"); numbers and
  // dates by value; NULL before every value.
  virtual int compare(const QVariant& a, const QVariant& b) const = 0;
  // The same key: equal and neither NULL.
  bool sameKey(const QVariant& a, const QVariant& b) const;

 protected:
  virtual QString showDefault(const QVariant& stored) const = 0;
  // The stored value as a number, for the number formats.
  virtual std::optional<Money> asMoney(const QVariant&) const { return std::nullopt; }
  virtual double asDouble(const QVariant& stored) const { return stored.toDouble(); }
};

// The codec of a column type.
const Codec& codec(ColType type);

// ---- typed shorthands of the codecs ----------------------------------------

QVariant dateToDb(const QDate& d);      // DATE; an invalid date is NULL
QDate dateFromDb(const QVariant& v);    // also reads a QDate or QDateTime
QVariant yesNoToDb(bool b);             // YESNO
bool yesNoFromDb(const QVariant& v);    // NULL is false

// ---- shown numbers and dates ----------------------------------------------

// How an amount beyond the range of money shows (Money::overflow()).
inline constexpr const char* kOverflowText = "prekoracuvanje";

// `decimals` places, thousands grouped, half away from zero.
QString number(double v, int decimals);
QString number(Money m, int decimals);  // exact on the ten-thousandths
QString amount(Money m);                // "##,##0.00"
QString amount(double v);
QString quantity(double v);             // "##,##0.000"
QString price(double v);                // "##,##0.0000"
QString price(Money m);
QString whole(double v);                // "##,##0"
// A number in the shown format of its kind, exact: thousands grouped, at
// least `decimals` places and as many more as the value holds (a money
// value up to its four; a double up to its 15 significant digits), so that
// reading it back gives the value it shows.  For the boxes the program
// fills and reads again, and for whatever another window reads back:
//   exact(Money 5000, 2) "5,000.00"   exact(Money 12.3456, 2) "12.3456"
//   exact(0.125, 2) "0.125"           exact(5000.0, 3) "5,000.000"
QString exact(Money m, int decimals);
QString exact(double v, int decimals);
QString date(const QDate& d);           // "dd-mm-yyyy"; empty for an invalid date
// A pattern of the kind the windows name: "##,##0.00", "#,##0.0",
// "0.00000000" (no grouping without a ",").
QString byPattern(double v, const QString& pattern);

// ---- the widest shown values ----------------------------------------------

// The most whole digits a number of the books shows: those of the largest
// amount money holds (Money::kMaxDenars).
inline constexpr int kMostWholeDigits = 15;
// The whole digits a box shows of a number whose column gives no width of
// its own (amounts, prices, quantities): the largest amount one document,
// journal or total of the books realistically reaches, under a trillion
// denars, with room to spare.  Boxes of this width keep the widest windows
// within a laptop's screen; a larger amount, which no document reaches,
// scrolls within its box.
inline constexpr int kBoxWholeDigits = 12;

// The widest text a value of `type` shown in format `f` takes, for the room
// of a box or a grid cell that shows it: a number of `wholeDigits` whole
// digits (0: kBoxWholeDigits) with its sign, thousands commas where the
// format groups them and its decimals; a date "88-88-8888"; "Da" or "Ne".
// "8" stands for any digit (the one a font shows widest).  Empty for TEXT,
// whose width is the number of its letters.
QString widestShown(ColType type, Format f = Format::Default, int wholeDigits = 0);

// ---- quantities -------------------------------------------------------------

// Whether a line may carry the quantity `q`, under the sign rule of its
// document: a stock line moves goods in or out and takes only a quantity
// above 0 (AboveZero); a bill of materials or a recipe names per unit of
// its product how much of a component goes in, which may lie below 0 too,
// a component the product gives back (NotZero).  Either way a quantity is
// refused when it lies within the smallest step its column keeps of 0,
// never by a threshold of its own.  Quantities are DOUBLE columns the
// program keeps to four decimals (roundTenThousandth), a step of 0.0001:
// 0.0001 and 0.005 are quantities, 0, -1 and 0.00004 (0 to four decimals)
// are none (-1 is one under NotZero).  A column of whole numbers (LONG)
// keeps steps of 1: what does not round to 1 or more is none.  Nor is a
// number that is not finite.  Every check of a line's quantity asks this,
// in the cores and in the windows, each with its own message.
enum class QuantitySign { AboveZero, NotZero };
bool isQuantity(double q, ColType column = ColType::Double, QuantitySign sign = QuantitySign::AboveZero);

// ---- typed text ---------------------------------------------------------------

// A number as typed or shown ("1,234.50", "-3", " 2.5 "); nullopt for
// anything else.
std::optional<double> readNumber(const QString& text);
// A whole number as typed or shown ("1,234", "-7", "12.00"); nullopt for
// anything else, a fraction included.
std::optional<qint64> readWhole(const QString& text);
// The whole number a text begins with, as the old boxes and reports read a
// typed number: "12a" is 12, " -3" is -3, "abc" and "" are 0.
qint64 leadingWhole(const QString& text);
// The years a date of the books may lie in; a date outside them is no
// date the program takes (typed or written).
inline constexpr int kMinDateYear = 1900;
inline constexpr int kMaxDateYear = 2100;
bool dateInRange(const QDate& d);
// A date typed "dd-mm-yyyy" (also with "." or "/", one-digit day and
// month, or the eight digits "ddmmyyyy" without separators); an invalid
// date when it is none or lies outside the years above.
QDate readDate(const QString& text);
// A date inside a database criterion of the old form: "#mm-dd-yyyy#".
QString criterionDate(const QDate& d);

// A code or key without its trailing blanks: keys compare and are stored
// without them ("74001 " is the code "74001"); leading blanks stay.
QString withoutTrailingBlanks(const QString& key);
// A code as a text column stores it: without its trailing blanks, a code of
// blanks alone the stored blank " " (orBlank), an empty one empty.
QString storedCode(const QString& code);
// A text as texts compare without regard to case: upper-cased, and the
// small forms of the 7-bit layout's letters ч ш ж ѓ ќ (`~`, `{`, `` ` ``,
// `|`, `}`) as their capitals (`^`, `[`, `@`, `\`, `]`): "Ko~ani" is the
// place KO^ANI.  Dialect::caseFolded() folds so in SQL.
QString caseFolded(const QString& text);
// The capital and the small form of the 7-bit layout's letters that
// caseFolded() folds, in one order.
inline constexpr const char kCapitalLetterSigns[] = "^[@\\]";
inline constexpr const char kSmallLetterSigns[] = "~{`|}";
// A code as codes compare, to find it in a set of codes: without its
// trailing blanks and folded (caseFolded: "ab1 " and "AB1" are one code,
// "KO~ANI" and "Ko^ani" one place).
QString codeKey(const QString& code);
// The text a text column stores for `text`: one blank for an empty text
// (the stored form of nothing), else the text itself.
QString orBlank(const QString& text);

// Whether writing `written` over `held` in a column of `type` leaves what
// the column holds as it was: a row written with the values it held is no
// change.  A text column: trailing blanks compare equal, and an empty text
// (NULL, "" or blanks only, the stored form of nothing) equals every other
// empty text; letter case and leading blanks count.  Other types by value
// as their codec compares them (1 and 1.0 are one value); NULL equals NULL
// only.
//
//   if (!value::sameStored(ColType::Text, "Ohrid  ", "Ohrid")) ++changed;   // no change
bool sameStored(ColType type, const QVariant& held, const QVariant& written);

}  // namespace dx::value
