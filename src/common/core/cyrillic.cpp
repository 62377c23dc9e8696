#include "common/core/cyrillic.h"

#include <QRegularExpression>
#include <QStringView>
#include <algorithm>

#include <array>

namespace dx::cyr {

namespace {

struct CyrPair {
  char16_t stored;
  char16_t shown;
};

// The Macedonian form of the 7-bit Yugoslav layout.
constexpr std::array<CyrPair, 62> kCyrLayout{{
  {u'a', u'\u0430'}, {u'b', u'\u0431'}, {u'c', u'\u0446'}, {u'd', u'\u0434'},
  {u'e', u'\u0435'}, {u'f', u'\u0444'}, {u'g', u'\u0433'}, {u'h', u'\u0445'},
  {u'i', u'\u0438'}, {u'j', u'\u0458'}, {u'k', u'\u043A'}, {u'l', u'\u043B'},
  {u'm', u'\u043C'}, {u'n', u'\u043D'}, {u'o', u'\u043E'}, {u'p', u'\u043F'},
  {u'q', u'\u0459'}, {u'r', u'\u0440'}, {u's', u'\u0441'}, {u't', u'\u0442'},
  {u'u', u'\u0443'}, {u'v', u'\u0432'}, {u'w', u'\u045A'}, {u'x', u'\u045F'},
  {u'y', u'\u0455'}, {u'z', u'\u0437'},
  {u'A', u'\u0410'}, {u'B', u'\u0411'}, {u'C', u'\u0426'}, {u'D', u'\u0414'},
  {u'E', u'\u0415'}, {u'F', u'\u0424'}, {u'G', u'\u0413'}, {u'H', u'\u0425'},
  {u'I', u'\u0418'}, {u'J', u'\u0408'}, {u'K', u'\u041A'}, {u'L', u'\u041B'},
  {u'M', u'\u041C'}, {u'N', u'\u041D'}, {u'O', u'\u041E'}, {u'P', u'\u041F'},
  {u'Q', u'\u0409'}, {u'R', u'\u0420'}, {u'S', u'\u0421'}, {u'T', u'\u0422'},
  {u'U', u'\u0423'}, {u'V', u'\u0412'}, {u'W', u'\u040A'}, {u'X', u'\u040F'},
  {u'Y', u'\u0405'}, {u'Z', u'\u0417'},
  {u'{', u'\u0448'}, {u'[', u'\u0428'},   // sh
  {u'~', u'\u0447'}, {u'^', u'\u0427'},   // ch
  {u'`', u'\u0436'}, {u'@', u'\u0416'},   // zh
  {u'|', u'\u0453'}, {u'\\', u'\u0403'},  // gj
  {u'}', u'\u045C'}, {u']', u'\u040C'},   // kj
}};

struct CyrTables {
  std::array<char16_t, 128> toShown{};
  // Cyrillic block U+0400..U+045F
  std::array<char16_t, 0x60> toStored{};
  CyrTables() {
    for (const auto& p : kCyrLayout) {
      toShown[p.stored] = p.shown;
      toStored[p.shown - 0x0400] = p.stored;
    }
  }
};

const CyrTables& cyrTables() {
  static const CyrTables t;
  return t;
}

}  // namespace

QChar toDisplay(QChar ascii7) {
  const char16_t u = ascii7.unicode();
  if (u < 128) {
    const char16_t m = cyrTables().toShown[u];
    if (m != 0)
      return QChar(m);
  }
  return ascii7;
}

QChar fromDisplay(QChar shown) {
  const char16_t u = shown.unicode();
  if (u >= 0x0400 && u < 0x0460) {
    const char16_t m = cyrTables().toStored[u - 0x0400];
    if (m != 0)
      return QChar(m);
  }
  // The Latin letters with diacritics that stand for Macedonian letters:
  // stored as those letters' 7-bit forms ("Štip" is the [TIP of the lists).
  switch (u) {
    case 0x0160: return QLatin1Char('[');   // Š
    case 0x0161: return QLatin1Char('{');   // š
    case 0x010C: return QLatin1Char('^');   // Č
    case 0x010D: return QLatin1Char('~');   // č
    case 0x017D: return QLatin1Char('@');   // Ž
    case 0x017E: return QLatin1Char('`');   // ž
    case 0x0106:                            // Ć
    case 0x1E30: return QLatin1Char(']');   // Ḱ
    case 0x0107:                            // ć
    case 0x1E31: return QLatin1Char('}');   // ḱ
    case 0x0110:                            // Đ
    case 0x01F4: return QLatin1Char('\\');  // Ǵ
    case 0x0111:                            // đ
    case 0x01F5: return QLatin1Char('|');   // ǵ
    default: return shown;
  }
}

bool shownAsTyped(QStringView word) {
  while (!word.isEmpty() && QStringView(u"(\"'<").contains(word.front())) word = word.mid(1);
  while (!word.isEmpty() && QStringView(u".,;:!?)\"'>").contains(word.back())) word.chop(1);
  if (word.size() < 3) return false;
  if (word.contains(QLatin1Char('@'))) {
    static const QRegularExpression mail(
        QStringLiteral("^[A-Za-z0-9._%+\\-]+@[A-Za-z0-9\\-]+(\\.[A-Za-z0-9\\-]+)*\\.[A-Za-z]{2,}$"));
    if (mail.match(word.toString()).hasMatch()) return true;
  }
  if (word.startsWith(u"http://", Qt::CaseInsensitive) || word.startsWith(u"https://", Qt::CaseInsensitive) ||
      word.startsWith(u"www.", Qt::CaseInsensitive))
    return true;
  // A path ("C:\\PLATI", "/home/...") or a file with its extension.
  if (word.size() > 2 && word.at(0).isLetter() && word.at(1) == QLatin1Char(':') &&
      (word.at(2) == QLatin1Char('\\') || word.at(2) == QLatin1Char('/')))
    return true;
  static const QRegularExpression file(
      QStringLiteral("^\\S+\\.(txt|csv|xls|xlsx|xlsm|ods|pdf|xml|dbf|mdb|db|sqlite|zip|doc|docx|rtf|htm|html|png|"
                     "jpg|jpeg|bmp|tif|tiff|ini|log|dat|bak)$"),
      QRegularExpression::CaseInsensitiveOption);
  return file.match(word.toString()).hasMatch();
}

QString toDisplay(const QString& ascii7) {
  // A text without a letter to change (an amount, a date) is returned as it
  // is, shared, not copied.
  const QChar* in = ascii7.constData();
  const qsizetype n = ascii7.size();
  qsizetype i = 0;
  while (i < n && toDisplay(in[i]) == in[i]) ++i;
  if (i == n) return ascii7;
  QString out(ascii7);
  QChar* o = out.data();
  // An e-mail, a web address and a file name are shown as typed, wherever
  // they stand in the text.
  const bool addresses = std::any_of(in, in + n, [](QChar c) {
    return c == QLatin1Char('@') || c == QLatin1Char('.') || c == QLatin1Char(':');
  });
  if (!addresses) {
    for (; i < n; ++i) o[i] = toDisplay(o[i]);
    return out;
  }
  for (qsizetype start = 0; start < n;) {
    qsizetype end = start;
    while (end < n && !in[end].isSpace()) ++end;
    if (!shownAsTyped(QStringView(in + start, end - start)))
      for (qsizetype k = start; k < end; ++k) o[k] = toDisplay(o[k]);
    start = end;
    while (start < n && in[start].isSpace()) ++start;
  }
  return out;
}

QString fromDisplay(const QString& shown) {
  // A text without a Cyrillic letter (a workbook's Latin texts, numbers) is
  // returned as it is, shared, not copied.
  const QChar* in = shown.constData();
  const qsizetype n = shown.size();
  qsizetype i = 0;
  auto isMark = [](QChar c) { return c.unicode() >= 0x0300 && c.unicode() < 0x0370; };
  while (i < n && fromDisplay(in[i]) == in[i] && !isMark(in[i])) ++i;
  if (i == n) return shown;
  // A letter written with a combining mark after it (S and the caron) is
  // the letter with the mark.
  if (std::any_of(in + i, in + n, isMark)) {
    QString out = shown.normalized(QString::NormalizationForm_C);
    for (QChar& c : out) c = fromDisplay(c);
    return out;
  }
  QString out(shown);
  QChar* o = out.data();
  for (; i < n; ++i) o[i] = fromDisplay(o[i]);
  return out;
}

QString toLatin(const QString& ascii7) {
  QString out;
  out.reserve(ascii7.size());
  for (const QChar c : ascii7) {
    switch (c.unicode()) {
      case u'{': out += QChar(0x0161); break;  // š
      case u'[': out += QChar(0x0160); break;  // Š
      case u'~': out += QChar(0x010D); break;  // č
      case u'^': out += QChar(0x010C); break;  // Č
      case u'`': out += QChar(0x017E); break;  // ž
      case u'@': out += QChar(0x017D); break;  // Ž
      case u'|': out += QChar(0x01F5); break;  // ǵ
      case u'\\': out += QChar(0x01F4); break;  // Ǵ
      case u'}': out += QChar(0x1E31); break;  // ḱ
      case u']': out += QChar(0x1E30); break;  // Ḱ
      case u'q': out += QStringLiteral("lj"); break;
      case u'Q': out += QStringLiteral("Lj"); break;
      case u'w': out += QStringLiteral("nj"); break;
      case u'W': out += QStringLiteral("Nj"); break;
      case u'x': out += QStringLiteral("d") + QChar(0x017E); break;  // dž
      case u'X': out += QStringLiteral("D") + QChar(0x017E); break;
      case u'y': out += QStringLiteral("dz"); break;
      case u'Y': out += QStringLiteral("Dz"); break;
      default: out += c;
    }
  }
  return out;
}

QVariant asTyped(const QString& text) {
  // Read back as its text wherever a cell's value is read as one.
  static const bool registered = QMetaType::registerConverter<AsTyped, QString>([](const AsTyped& t) { return t.text; });
  (void)registered;
  return QVariant::fromValue(AsTyped{text});
}

}  // namespace dx::cyr
