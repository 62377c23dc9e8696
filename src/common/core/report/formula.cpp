#include "common/core/report/formula.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <memory>
#include <vector>

#include "common/core/value.h"
#include "common/core/money.h"

namespace dx::report {

namespace formula_detail {

using schema::ColType;

struct Failure {
  QString why;
};

[[noreturn]] void fail(const QString& why) { throw Failure{why}; }

// The position of a token in a message.  Texts of the formula go into the
// messages by concatenation only, so a "%1" in them stays as written.
QString at(int pos) { return " (pozicija " + QString::number(pos) + ")"; }

// Only 0-9 are digits of a number; other scripts' digits are no numbers.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// ---------------------------------------------------------------------------
// Tokens

enum class Tok { End, Ref, Number, Text, Date, Word, Op, LParen, RParen, Comma };

struct Token {
  Tok kind = Tok::End;
  QString text;   // word, operator, or the reference's inner text
  QVariant value; // literals
  int pos = 0;    // 1-based position in the formula
};

QDate parseDateLiteral(const QString& s) {
  static const QRegularExpression mdy(R"(^\s*([0-9]{1,2})[-/.]([0-9]{1,2})[-/.]([0-9]{4})\s*$)");
  static const QRegularExpression ymd(R"(^\s*([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})\s*$)");
  if (auto m = mdy.match(s); m.hasMatch())
    return QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
  if (auto m = ymd.match(s); m.hasMatch())
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  return {};
}

// The value of a run of digits with at most one '.', negated when asked.
QVariant numberValue(const QString& num, bool negative, int pos) {
  bool ok = false;
  if (!num.contains('.')) {
    const qlonglong v = num.toLongLong(&ok);
    if (ok) return negative ? -v : v;
  }
  const double d = num.toDouble(&ok);
  if (!ok || !std::isfinite(d)) fail("pogresen ili premnogu golem broj " + num + at(pos));
  return negative ? -d : d;
}

// Reads the formula one token at a time, so that a formula refused early is
// not read to its end.
class Lexer {
 public:
  // `arithmetic`: a report value, where '+' adds and a '-' after a value
  // takes away; in a condition neither is a sign of the language.
  explicit Lexer(const QString& f, bool arithmetic = false)
      : f_(f), n_(static_cast<int>(f.size())), arithmetic_(arithmetic) {}

  Token next() {
    Token t = read();
    last_ = t.kind;
    return t;
  }

 private:
  // The token before ends a value: a '-' after it takes away.
  bool afterValue() const {
    return last_ == Tok::Ref || last_ == Tok::Number || last_ == Tok::Text || last_ == Tok::Date ||
           last_ == Tok::RParen;
  }

  Token read() {
    const QString& f = f_;
    const int n = n_;
    int& i = i_;
    while (i < n && f.at(i).isSpace()) ++i;
    Token t;
    t.pos = i + 1;
    if (i >= n) return t;
    const QChar c = f.at(i);
    auto digitsFrom = [&](int j) {
      while (j < n && isDigit(f.at(j))) ++j;
      if (j < n && f.at(j) == '.') {
        ++j;
        while (j < n && isDigit(f.at(j))) ++j;
      }
      return j;
    };
    if (c == '{') {
      const int close = static_cast<int>(f.indexOf('}', i + 1));
      if (close < 0) fail("nezatvorena zagrada {" + at(t.pos));
      t.kind = Tok::Ref;
      t.text = f.mid(i + 1, close - i - 1).trimmed();
      i = close + 1;
    } else if (c == '\'' || c == '"') {
      QString s;
      int j = i + 1;
      bool closed = false;
      while (j <= n) {
        const int q = static_cast<int>(f.indexOf(c, j));
        if (q < 0) break;
        s += QStringView(f).mid(j, q - j);
        if (q + 1 < n && f.at(q + 1) == c) {  // a doubled quote
          s += c;
          j = q + 2;
          continue;
        }
        closed = true;
        j = q + 1;
        break;
      }
      if (!closed) fail("nezavrsen tekst" + at(t.pos));
      t.kind = Tok::Text;
      t.value = s;
      i = j;
    } else if (c == '#') {
      const int close = static_cast<int>(f.indexOf('#', i + 1));
      if (close < 0) fail("nezavrsen datum" + at(t.pos));
      const QString body = f.mid(i + 1, close - i - 1);
      const QDate d = parseDateLiteral(body);
      if (!d.isValid()) fail("pogresen datum #" + body + "#" + at(t.pos));
      t.kind = Tok::Date;
      t.value = d;
      i = close + 1;
    } else if (isDigit(c) || (c == '.' && i + 1 < n && isDigit(f.at(i + 1)))) {
      const int j = digitsFrom(i);
      t.kind = Tok::Number;
      t.text = f.mid(i, j - i);
      t.value = numberValue(t.text, false, t.pos);
      i = j;
    } else if (c.isLetter() || c == '_') {
      int j = i;
      while (j < n && (f.at(j).isLetterOrNumber() || f.at(j) == '_')) ++j;
      t.kind = Tok::Word;
      t.text = f.mid(i, j - i);
      i = j;
    } else if (c == '(') { t.kind = Tok::LParen; t.text = "("; ++i; }
    else if (c == ')') { t.kind = Tok::RParen; t.text = ")"; ++i; }
    else if (c == ',') { t.kind = Tok::Comma; t.text = ","; ++i; }
    else if (c == '=' ) { t.kind = Tok::Op; t.text = "="; ++i; }
    else if (c == '<' || c == '>') {
      t.kind = Tok::Op;
      if (i + 1 < n && (f.at(i + 1) == '=' || (c == '<' && f.at(i + 1) == '>'))) {
        t.text = f.mid(i, 2);
        i += 2;
      } else {
        t.text = QString(c);
        ++i;
      }
    } else if (arithmetic_ && (c == '+' || (c == '-' && afterValue()))) {
      t.kind = Tok::Op;
      t.text = QString(c);
      ++i;
    } else if (c == '-') {
      // Only as the sign of a number.
      int j = i + 1;
      while (j < n && f.at(j).isSpace()) ++j;
      if (j < n && (isDigit(f.at(j)) || (f.at(j) == '.' && j + 1 < n && isDigit(f.at(j + 1))))) {
        const int k = digitsFrom(j);
        const QString num = f.mid(j, k - j);
        t.kind = Tok::Number;
        t.value = numberValue(num, true, t.pos);
        t.text = "-" + num;
        i = k;
      } else {
        fail("neocekuvan znak '-'" + at(t.pos));
      }
    } else {
      fail("neocekuvan znak '" + QString(c) + "'" + at(t.pos));
    }
    return t;
  }

  const QString& f_;
  int n_ = 0;
  int i_ = 0;
  bool arithmetic_ = false;
  Tok last_ = Tok::End;
};

std::vector<Token> tokenize(const QString& f) {
  std::vector<Token> out;
  Lexer lex(f);
  do out.push_back(lex.next());
  while (out.back().kind != Tok::End);
  return out;
}

// ---------------------------------------------------------------------------
// Syntax tree

struct Node;
using NodeP = std::unique_ptr<Node>;

struct Node {
  enum Kind { Ref, Literal, Left, Upper, Times, Within, Printed, Days, Kilograms, Add, IIf, Compare, Like, And, Or, Not } kind = Literal;
  QString table, column;              // Ref
  QVariant value;                     // Literal
  QString text;                       // Literal: as written
  ColType litType = ColType::Text;    // Literal
  QString op;                         // Compare, Add ("+" or "-")
  NodeP a, b;                         // Left, Times, Days, Add, Compare, Like, Not; IIf: condition, value if true
  NodeP c;                            // IIf: the value if not; Within: the factor
  std::vector<NodeP> items;           // And, Or: every member of the chain
  int pos = 0;
};

class Parser {
 public:
  // `values`: a report value, with times(), days() and + and -.
  explicit Parser(const QString& text, bool values = false)
      : lex_(text, values), cur_(lex_.next()), values_(values) {}

  NodeP parseWhole() {
    NodeP n = parseOr();
    expectEnd();
    return n;
  }
  NodeP parseValueOnly() {
    NodeP n = values_ ? parseSum() : parsePrimary();
    expectEnd();
    return n;
  }

 private:
  // One more level of parentheses, `not` or left() for as long as it lives.
  class Deeper {
   public:
    Deeper(Parser& p, int pos) : p_(p) {
      if (++p_.depth_ > kFormulaMaxDepth)
        fail("formulata e premnogu vgnezdena (najmnogu " + QString::number(kFormulaMaxDepth) +
             " nivoa zagradi, not i left)" + at(pos));
    }
    ~Deeper() { --p_.depth_; }

   private:
    Parser& p_;
  };

  const Token& peek() const { return cur_; }
  Token take() {
    Token t = std::move(cur_);
    cur_ = lex_.next();
    return t;
  }
  bool isWord(const char* w) const {
    return peek().kind == Tok::Word && peek().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
  }
  void expectEnd() {
    if (peek().kind != Tok::End) fail("nepotreben del '" + describe(peek()) + "'" + at(peek().pos));
  }
  static QString describe(const Token& t) {
    switch (t.kind) {
      case Tok::Ref: return "{" + t.text + "}";
      case Tok::Text: return "'" + t.value.toString() + "'";
      case Tok::Date: return "#" + t.value.toDate().toString("MM-dd-yyyy") + "#";
      case Tok::End: return QString();
      default: return t.text;
    }
  }
  [[noreturn]] void unexpected() {
    if (peek().kind == Tok::End) fail("formulata zavrsuva nepolno");
    fail("neocekuvano '" + describe(peek()) + "'" + at(peek().pos));
  }

  NodeP node(Node::Kind k, int pos) {
    auto n = std::make_unique<Node>();
    n->kind = k;
    n->pos = pos;
    return n;
  }

  // A member of an and/or chain; a chain of the same kind in parentheses
  // joins the outer one.
  static void addToChain(Node& chain, NodeP item) {
    if (item->kind != chain.kind) {
      chain.items.push_back(std::move(item));
      return;
    }
    for (NodeP& i : item->items) chain.items.push_back(std::move(i));
  }
  void joined(int pos) {
    if (++joins_ >= kFormulaMaxConditions)
      fail("formulata ima premnogu uslovi (najmnogu " + QString::number(kFormulaMaxConditions) +
           " povrzani so and i or)" + at(pos));
  }

  // Values added and taken away, left to right.
  NodeP parseSum() {
    NodeP left = parsePrimary();
    while (peek().kind == Tok::Op && (peek().text == "+" || peek().text == "-")) {
      const Token op = take();
      joined(op.pos);
      NodeP n = node(Node::Add, op.pos);
      n->op = op.text;
      n->a = std::move(left);
      n->b = parsePrimary();
      left = std::move(n);
    }
    return left;
  }
  // name(a), name(a, b) or name(a, b, c) after its name: `count`
  // arguments, the commas between them and the closing ')'.
  NodeP arguments(Node::Kind kind, const char* name, int count) {
    const int pos = take().pos;
    Deeper d(*this, pos);
    if (peek().kind != Tok::LParen) fail(QString("po %1 se ocekuva '('").arg(name) + at(peek().pos));
    take();
    NodeP n = node(kind, pos);
    NodeP* parts[] = {&n->a, &n->b, &n->c};
    for (int i = 0; i < count; ++i) {
      *parts[i] = values_ ? parseSum() : parsePrimary();
      if (i + 1 == count) break;
      if (peek().kind != Tok::Comma) fail(QString("vo %1 se ocekuva ','").arg(name) + at(peek().pos));
      take();
    }
    if (peek().kind != Tok::RParen) fail("nedostasuva ')'" + at(peek().pos));
    take();
    return n;
  }

  // Chains are kept as one node with all their members, so that a long
  // chain is neither a deep tree nor a deep recursion.
  NodeP parseChain(Node::Kind kind, const char* word, NodeP (Parser::*member)()) {
    NodeP first = (this->*member)();
    if (!isWord(word)) return first;
    NodeP chain = node(kind, peek().pos);
    addToChain(*chain, std::move(first));
    while (isWord(word)) {
      joined(take().pos);
      addToChain(*chain, (this->*member)());
    }
    return chain;
  }
  NodeP parseOr() { return parseChain(Node::Or, "or", &Parser::parseAnd); }
  NodeP parseAnd() { return parseChain(Node::And, "and", &Parser::parseNot); }
  NodeP parseNot() {
    if (isWord("not")) {
      const int pos = take().pos;
      Deeper d(*this, pos);
      NodeP n = node(Node::Not, pos);
      n->a = parseNot();
      return n;
    }
    return parseComparison();
  }
  // iif(condition, value, value) after its name.
  NodeP parseIIf() {
    const int pos = take().pos;
    Deeper d(*this, pos);
    if (peek().kind != Tok::LParen) fail("po iif se ocekuva '('" + at(peek().pos));
    take();
    NodeP n = node(Node::IIf, pos);
    n->a = parseOr();
    for (NodeP* branch : {&n->b, &n->c}) {
      if (peek().kind != Tok::Comma) fail("vo iif se ocekuva ','" + at(peek().pos));
      take();
      *branch = parseSum();
    }
    if (peek().kind != Tok::RParen) fail("nedostasuva ')'" + at(peek().pos));
    take();
    return n;
  }

  // Each side of a comparison: in a report value (the condition of iif())
  // amounts added and taken away too.
  NodeP comparand() { return values_ ? parseSum() : parsePrimary(); }
  NodeP parseComparison() {
    NodeP left = comparand();
    if (peek().kind == Tok::Op) {
      const Token op = take();
      NodeP n = node(Node::Compare, op.pos);
      n->op = op.text;
      n->a = std::move(left);
      n->b = comparand();
      return n;
    }
    if (isWord("like")) {
      NodeP n = node(Node::Like, take().pos);
      n->a = std::move(left);
      n->b = comparand();
      return n;
    }
    return left;
  }
  NodeP literal(const Token& t, ColType type) {
    NodeP n = node(Node::Literal, t.pos);
    n->value = t.value;
    n->text = t.text;
    n->litType = type;
    return n;
  }
  NodeP parsePrimary() {
    const Token& t = peek();
    switch (t.kind) {
      case Tok::Ref: {
        const Token r = take();
        const int dot = static_cast<int>(r.text.indexOf('.'));
        if (dot <= 0 || dot == r.text.size() - 1) fail("pogresno ime na kolona {" + r.text + "}" + at(r.pos));
        NodeP n = node(Node::Ref, r.pos);
        n->table = r.text.left(dot).trimmed();
        n->column = r.text.mid(dot + 1).trimmed();
        return n;
      }
      case Tok::Number: {
        const Token r = take();
        return literal(r, ColType::Double);
      }
      case Tok::Text: {
        const Token r = take();
        return literal(r, ColType::Text);
      }
      case Tok::Date: {
        const Token r = take();
        return literal(r, ColType::Date);
      }
      case Tok::LParen: {
        Deeper d(*this, take().pos);
        NodeP inner = parseOr();
        if (peek().kind != Tok::RParen) {
          if (peek().kind == Tok::End) fail("nedostasuva ')'");
          fail("nedostasuva ')'" + at(peek().pos));
        }
        take();
        return inner;
      }
      case Tok::Word: {
        if (isWord("true") || isWord("false")) {
          const Token r = take();
          NodeP n = literal(r, ColType::YesNo);
          n->value = r.text.compare("true", Qt::CaseInsensitive) == 0 ? -1 : 0;
          return n;
        }
        if (isWord("left")) return arguments(Node::Left, "left", 2);
        if (isWord("ucase")) return arguments(Node::Upper, "ucase", 1);
        if (values_ && isWord("times")) return arguments(Node::Times, "times", 2);
        if (values_ && isWord("printed")) return arguments(Node::Printed, "printed", 1);
        if (values_ && isWord("within")) return arguments(Node::Within, "within", 3);
        if (values_ && isWord("days")) return arguments(Node::Days, "days", 2);
        if (values_ && isWord("kilograms")) return arguments(Node::Kilograms, "kilograms", 2);
        if (values_ && isWord("iif")) return parseIIf();
        if (isWord("and") || isWord("or") || isWord("like") || isWord("not")) unexpected();
        fail("nepoznat zbor '" + t.text + "'" + at(t.pos));
      }
      default:
        unexpected();
    }
  }

  Lexer lex_;
  Token cur_;
  bool values_ = false;
  int depth_ = 0;
  int joins_ = 0;
};

// ---------------------------------------------------------------------------
// SQL

struct Value {
  QString sql;
  QVariantList params;
  ColType type = ColType::Text;
  bool literal = false;
  QString written;  // a literal as the formula writes it
  bool computed = false;  // an amount worked out by the query (read through moneyResult)
  bool known = false;     // a column's value known before the query, bound (ColumnInfo::params)
};

// The SQL of a condition, written into one text: each piece is appended once,
// so compiling takes time in proportion to the formula's length.
struct Out {
  QString sql;
  QVariantList params;
  void add(const Value& v) {
    sql += v.sql;
    params += v.params;
  }
};

bool isNumeric(ColType t) { return t == ColType::Long || t == ColType::Double || t == ColType::YesNo; }

// How tightly a condition binds in SQL: OR, AND, NOT, then a comparison.
int precedence(Node::Kind k) {
  switch (k) {
    case Node::Or: return 1;
    case Node::And: return 2;
    case Node::Not: return 3;
    default: return 4;
  }
}

// A pattern held in a column, converted by SQL as likePattern converts a
// literal: the escaped signs are set aside first (as characters of the
// private-use area), the rest is converted, then they come back as plain
// characters of the LIKE pattern.
QString likePatternSql(const QString& column, const Dialect& d) {
  QString s = column;
  auto replace = [&s](const QString& from, const QString& to) { s = "replace(" + s + ", " + from + ", " + to + ")"; };
  const QString backslash = d.charCode(0xE000), star = d.charCode(0xE001), question = d.charCode(0xE002);
  replace("'\\\\'", backslash);
  replace("'\\*'", star);
  replace("'\\?'", question);
  replace("'\\'", "'\\\\'");
  replace("'%'", "'\\%'");
  replace("'_'", "'\\_'");
  replace("'*'", "'%'");
  replace("'?'", "'_'");
  replace(backslash, "'\\\\'");
  replace(star, "'*'");
  replace(question, "'?'");
  return s;
}

// A number as SQLite writes it as a text: a whole number plainly, a real
// number with 15 significant digits and at least one decimal ("12.0").
QVariant numberAsText(const QVariant& v) {
  if (v.typeId() != QMetaType::Double) return v.toString();
  QString s = QString::number(v.toDouble(), 'g', 15);
  if (!s.contains('.') && !s.contains('e') && !s.contains("inf") && !s.contains("nan")) s += ".0";
  return s;
}

class Compiler {
 public:
  Compiler(const ColumnResolver& r, const Dialect& d) : resolve_(r), dialect_(d) {}

  Value value(const Node& n) {
    switch (n.kind) {
      case Node::Ref: {
        QString why;
        const auto col = resolve_(n.table, n.column, &why);
        if (!col) fail(why.isEmpty() ? "nepoznata kolona {" + n.table + "." + n.column + "}" : why);
        Value v{col->sql, col->params, col->type, false};
        v.known = !col->params.isEmpty();
        return v;
      }
      case Node::Literal: {
        QVariant v = n.value;
        if (n.litType == ColType::Date) v = value::dateToDb(n.value.toDate());
        return {"?", {v}, n.litType, true, n.text};
      }
      case Node::Left: {
        Value text = value(*n.a);
        Value len = value(*n.b);
        if (!isNumeric(len.type) && len.type != ColType::Money)
          fail("dolzinata vo left mora da bide broj" + at(n.pos));
        if (len.type == ColType::Money) len.sql = "(" + len.sql + " / 10000)";
        Value out;
        out.sql = "substr(" + text.sql + ", 1, CAST(" + len.sql + " AS INTEGER))";
        out.params = text.params + len.params;
        out.type = ColType::Text;
        return out;
      }
      case Node::Upper: {
        Value text = value(*n.a);
        if (text.type != ColType::Text) fail("ucase bara tekst" + at(n.pos));
        text.sql = "upper(" + text.sql + ")";
        text.literal = false;
        return text;
      }
      case Node::Times:
        return times(n, [this](const QString& a, const QString& f) { return dialect_.moneyTimes(a, f); });
      case Node::Within: {
        const Value amount = value(*n.a), percent = value(*n.b), factor = value(*n.c);
        if (amount.type != ColType::Money) fail("prvata vrednost vo within mora da bide iznos" + at(n.pos));
        if (!isNumeric(percent.type) || !isNumeric(factor.type))
          fail("vtorata i tretata vrednost vo within mora da bidat broevi" + at(n.pos));
        // Markers of one length, each argument with its own bound values.
        const QString a = QStringLiteral("\x01" "A" "\x01"), p = QStringLiteral("\x01" "P" "\x01"),
                      f = QStringLiteral("\x01" "F" "\x01");
        const QString pattern = dialect_.moneyWithin(a, p, f);
        Value out;
        for (qsizetype i = 0; i < pattern.size();) {
          const QString at3 = pattern.mid(i, a.size());
          const Value* v = at3 == a ? &amount : at3 == p ? &percent : at3 == f ? &factor : nullptr;
          if (!v) {
            out.sql += pattern.at(i++);
            continue;
          }
          out.sql += orZero(*v);
          out.params += v->params;
          i += a.size();
        }
        out.type = ColType::Money;
        out.computed = true;
        return out;
      }
      case Node::Printed: {
        const Value amount = value(*n.a);
        if (amount.type != ColType::Money) fail("vrednosta vo printed mora da bide iznos" + at(n.pos));
        Value out;
        out.sql = dialect_.printedMoney(orZero(amount));
        out.params = amount.params;
        out.type = ColType::Money;
        out.computed = true;
        return out;
      }
      case Node::Days: {
        const Value from = value(*n.a), to = value(*n.b);
        if (from.type != ColType::Date || to.type != ColType::Date) fail("days bara dva datumi" + at(n.pos));
        Value out;
        out.sql = dialect_.daysBetween(from.sql, to.sql);
        out.params = from.params + to.params;
        out.type = ColType::Long;
        return out;
      }
      case Node::Kilograms: return kilograms(n, value(*n.a));
      case Node::Add: {
        const Value a = value(*n.a), b = value(*n.b);
        const bool money = a.type == ColType::Money && b.type == ColType::Money;
        const bool numbers = isNumeric(a.type) && isNumeric(b.type);
        Value out;
        if (n.op == "+" && a.type == ColType::Text && b.type == ColType::Text) {
          // Two texts joined; a missing one counts as empty.
          out.sql = "(COALESCE(" + a.sql + ", '') || COALESCE(" + b.sql + ", ''))";
          out.params = a.params + b.params;
          out.type = ColType::Text;
          return out;
        }
        if (!money && !numbers) fail("'" + n.op + "' bara dva iznosi ili dva broja" + at(n.pos));
        out.sql = "(" + orZero(a) + " " + n.op + " " + orZero(b) + ")";
        out.params = a.params + b.params;
        out.type = money ? ColType::Money : (a.type == ColType::Long && b.type == ColType::Long ? ColType::Long
                                                                                               : ColType::Double);
        out.computed = money;
        return out;
      }
      case Node::IIf: return conditional(n);
      default:
        fail("ocekuvana e vrednost, a ne uslov" + at(n.pos));
    }
  }

  // times(amount, factor) of the node `n` as the engine's `pattern` of the
  // two writes it (its product, or the sum of the printed products).
  Value times(const Node& n, const std::function<QString(const QString&, const QString&)>& pattern) {
    const Value amount = value(*n.a), factor = value(*n.b);
    if (amount.type != ColType::Money) fail("prvata vrednost vo times mora da bide iznos" + at(n.pos));
    if (!isNumeric(factor.type)) fail("vtorata vrednost vo times mora da bide broj" + at(n.pos));
    // The engine's product may name each factor more than once: each
    // time with its own bound values.
    const QString a = QStringLiteral("\x01a\x01"), f = QStringLiteral("\x01f\x01");
    const QString written = pattern(a, f);
    Value out;
    for (qsizetype i = 0; i < written.size();) {
      const bool isA = written.mid(i, a.size()) == a, isF = !isA && written.mid(i, f.size()) == f;
      if (!isA && !isF) {
        out.sql += written.at(i++);
        continue;
      }
      const Value& v = isA ? amount : factor;
      out.sql += orZero(v);
      out.params += v.params;
      i += a.size();
    }
    out.type = ColType::Money;
    out.computed = true;
    return out;
  }

  // kilograms(pieces, grams) of the node `n` for the pieces given.
  Value kilograms(const Node& n, const Value& pieces) {
    const Value grams = value(*n.b);
    if (!isNumeric(pieces.type) || !isNumeric(grams.type)) fail("kilograms bara dva broja" + at(n.pos));
    // Each factor as often as the expression names it, with its own
    // bound values, in the order of their marks.
    const QString q = orZero(pieces), g = orZero(grams);
    Value out;
    out.sql = "(CASE WHEN " + g + " = 0 THEN " + q + " ELSE " + q + " * " + g + " / 1000.0 END)";
    out.params = grams.params + pieces.params + pieces.params + grams.params;
    out.type = ColType::Double;
    return out;
  }

  // iif(condition, a, b): a where the condition holds, b where it does not
  // or cannot be told (a missing value in it).  a and b are of one kind: two
  // amounts (a number written beside an amount is one), two numbers, two
  // texts or two dates.
  Value conditional(const Node& n) {
    Out cond;
    whole(*n.a, cond);
    Value a = value(*n.b), b = value(*n.c);
    auto amountOf = [&n](Value& v) {
      if (!v.literal || !isNumeric(v.type)) return false;
      const std::optional<Money> m = Money::tryFromDouble(v.params[0].toDouble());
      if (!m) fail("brojot " + v.written + " e premnogu golem za iznos" + at(n.pos));
      v.params[0] = static_cast<qlonglong>(m->raw());
      v.type = ColType::Money;
      return true;
    };
    if (a.type == ColType::Money && b.type != ColType::Money) amountOf(b);
    if (b.type == ColType::Money && a.type != ColType::Money) amountOf(a);
    auto isWhole = [](const Value& v) {
      return v.type == ColType::Long || v.type == ColType::YesNo ||
             (v.literal && v.params.value(0).typeId() == QMetaType::LongLong);
    };
    ColType type;
    if (a.type == ColType::Money && b.type == ColType::Money) type = ColType::Money;
    else if (isNumeric(a.type) && isNumeric(b.type)) type = isWhole(a) && isWhole(b) ? ColType::Long : ColType::Double;
    else if (a.type == b.type && (a.type == ColType::Text || a.type == ColType::Date)) type = a.type;
    else fail("vo iif dvete vrednosti mora da bidat od ist vid" + at(n.pos));
    // A value written in the formula gets its kind in the SQL, as a server
    // cannot tell it from a bound value beside another bound value.
    auto typed = [type](const Value& v) {
      if (!v.literal) return v.sql;
      switch (type) {
        case ColType::Money:
        case ColType::Long: return "CAST(" + v.sql + " AS BIGINT)";
        case ColType::Double: return "CAST(" + v.sql + " AS DOUBLE PRECISION)";
        case ColType::Text: return "CAST(" + v.sql + " AS TEXT)";
        default: return v.sql;
      }
    };
    Value out;
    out.type = type;
    // A choice made by values known before the query (a price basis of the
    // parameter row) is made once, here: each row then works out only the
    // value chosen.
    if (const std::optional<bool> holds = known(*n.a)) {
      const Value& chosen = *holds ? a : b;
      out.sql = typed(chosen);
      out.params = chosen.params;
      out.computed = chosen.computed;
      return out;
    }
    out.sql = "CASE WHEN " + cond.sql + " THEN " + typed(a) + " ELSE " + typed(b) + " END";
    out.params = cond.params + a.params + b.params;
    out.computed = a.computed || b.computed;
    return out;
  }

  // Whether a condition of numbers known before the query (values of the
  // parameter row, literals) holds; nullopt for any other condition, and
  // for a missing value (which the query cannot tell either).
  std::optional<bool> known(const Node& n) {
    switch (n.kind) {
      case Node::Not: {
        const std::optional<bool> v = known(*n.a);
        if (!v) return std::nullopt;
        return !*v;
      }
      case Node::And:
      case Node::Or: {
        bool all = true, any = false;
        for (const NodeP& item : n.items) {
          const std::optional<bool> v = known(*item);
          if (!v) return std::nullopt;
          all = all && *v;
          any = any || *v;
        }
        return n.kind == Node::And ? all : any;
      }
      case Node::Compare: {
        if (!isBoundNumber(*n.a) || !isBoundNumber(*n.b)) return std::nullopt;
        const double l = value(*n.a).params[0].toDouble(), r = value(*n.b).params[0].toDouble();
        if (n.op == "=") return l == r;
        if (n.op == "<>") return l != r;
        if (n.op == "<") return l < r;
        if (n.op == ">") return l > r;
        if (n.op == "<=") return l <= r;
        if (n.op == ">=") return l >= r;
        return std::nullopt;
      }
      default: return std::nullopt;
    }
  }
  // A number written in the formula, or a number column of the parameter
  // row: one bound value, not missing.
  bool isBoundNumber(const Node& n) {
    if (n.kind != Node::Ref && n.kind != Node::Literal) return false;
    const Value v = value(n);
    if (!(v.literal || v.known) || v.params.size() != 1 || v.params[0].isNull()) return false;
    if (v.type != ColType::Long && v.type != ColType::Double) return false;
    bool ok = false;
    v.params[0].toDouble(&ok);
    return ok;
  }

  // A value in arithmetic: a missing value counts as 0, as a window reads it.
  // A literal is never missing (and beside a 0 a server would read its bound
  // value as a whole number).
  static QString orZero(const Value& v) { return v.literal ? v.sql : "COALESCE(" + v.sql + ", 0)"; }

  // The whole condition, in parentheses so that it may stand beside others.
  void whole(const Node& n, Out& out) {
    out.sql += '(';
    condition(n, 0, out);
    out.sql += ')';
  }

 private:
  void condition(const Node& n, int outer, Out& out) {
    const bool paren = precedence(n.kind) <= outer;
    if (paren) out.sql += '(';
    switch (n.kind) {
      case Node::And:
      case Node::Or: {
        const QString op = n.kind == Node::And ? " AND " : " OR ";
        for (size_t i = 0; i < n.items.size(); ++i) {
          if (i > 0) out.sql += op;
          condition(*n.items[i], precedence(n.kind), out);
        }
        break;
      }
      case Node::Not:
        out.sql += "NOT ";
        condition(*n.a, precedence(Node::Not) - 1, out);
        break;
      case Node::Compare: compare(n, out); break;
      case Node::Like: like(n, out); break;
      default: {
        // A yes/no or number standing alone holds when it is not zero.
        const Value v = value(n);
        if (v.type == ColType::Text || v.type == ColType::Date) fail("ocekuvan e uslov" + at(n.pos));
        out.add(v);
        out.sql += " <> 0";
      }
    }
    if (paren) out.sql += ')';
  }

  // Brings two sides of a comparison to one scale.
  void harmonize(Value& l, Value& r, int pos) {
    auto moneyVsNumber = [pos](Value& money, Value& other) {
      if (money.type != ColType::Money || !isNumeric(other.type)) return;
      if (other.literal) {
        // A number beyond the range of an amount is no amount.
        const std::optional<Money> m = Money::tryFromDouble(other.params[0].toDouble());
        if (!m) fail("brojot " + other.written + " e premnogu golem za iznos" + at(pos));
        other.params[0] = static_cast<qlonglong>(m->raw());
        other.type = ColType::Money;
      } else {
        money.sql = "(" + money.sql + " / 10000.0)";
        money.type = ColType::Double;
        money.known = false;  // its bound value is the raw amount, no longer the value compared
      }
    };
    moneyVsNumber(l, r);
    moneyVsNumber(r, l);
    // A known real that is a whole number beside whole numbers is bound as
    // one: the same comparison, which a server makes by the column's own
    // index and statistics (with a real it turns the column into reals).
    auto wholeVsKnown = [this](const Value& whole, Value& other) {
      if (whole.type != ColType::Long || whole.literal || !other.known || other.type != ColType::Double ||
          other.params.size() != 1 || other.params[0].isNull())
        return;
      const double d = other.params[0].toDouble();
      if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) >= 1e15) return;
      other.params[0] = static_cast<qlonglong>(d);
      other.sql = dialect_.isServer() ? "CAST(? AS " + dialect_.columnType(ColType::Long) + ")" : QStringLiteral("?");
      other.type = ColType::Long;
    };
    wholeVsKnown(l, r);
    wholeVsKnown(r, l);
    auto dateVsText = [pos](Value& date, Value& other) {
      if (date.type != ColType::Date || other.type != ColType::Text || !other.literal) return;
      const QString s = other.params[0].toString();
      const std::optional<QVariant> d = value::codec(ColType::Date).parse(s);
      if (!d || d->isNull()) fail("'" + s + "' ne e datum" + at(pos));
      other.params[0] = *d;
      other.type = ColType::Date;
    };
    dateVsText(l, r);
    dateVsText(r, l);
  }

  void compare(const Node& n, Out& out) {
    Value l = value(*n.a), r = value(*n.b);
    harmonize(l, r, n.pos);
    const bool text = l.type == ColType::Text || r.type == ColType::Text;
    if (text) {
      // A number or yes/no written beside a text compares as its text, as
      // SQLite converts it for a text column.
      for (Value* v : {&l, &r})
        if (v->literal && v->type != ColType::Text && !v->params.isEmpty()) v->params[0] = numberAsText(v->params[0]);
      out.sql += dialect_.textCompare(l.sql, n.op, r.sql);
      out.params += l.params;
      out.params += r.params;
      return;
    }
    out.add(l);
    out.sql += ' ';
    out.sql += n.op;
    out.sql += ' ';
    out.add(r);
  }

  // An empty text (NULL) is matched as "", as a list shows it.
  void like(const Node& n, Out& out) {
    const Value l = value(*n.a);
    Value p = value(*n.b);
    if (p.literal) p.params[0] = likePattern(p.params[0].toString());
    else p.sql = likePatternSql(p.sql, dialect_);
    out.sql += dialect_.like("coalesce(" + dialect_.asText(l.sql) + ", '')", p.sql);
    out.params += l.params;
    out.params += p.params;
  }

  const ColumnResolver& resolve_;
  const Dialect& dialect_;
};

}  // namespace formula_detail

QString likePattern(const QString& f) {
  QString out;
  out.reserve(f.size() + 8);
  const qsizetype n = f.size();
  for (qsizetype i = 0; i < n; ++i) {
    QChar c = f.at(i);
    bool plain = false;
    if (c == '\\' && i + 1 < n && (f.at(i + 1) == '*' || f.at(i + 1) == '?' || f.at(i + 1) == '\\')) {
      c = f.at(++i);
      plain = true;
    }
    if (c == '\\' || c == '%' || c == '_') {
      out += '\\';
      out += c;
    } else if (c == '*' && !plain) {
      out += '%';
    } else if (c == '?' && !plain) {
      out += '_';
    } else {
      out += c;
    }
  }
  return out;
}

QString likeLiteral(const QString& typed) {
  QString out;
  out.reserve(typed.size() + 4);
  for (const QChar c : typed) {
    if (c == '\\' || c == '*' || c == '?') out += '\\';
    out += c;
  }
  return out;
}

QString formulaText(const QString& typed) {
  QString t = typed;
  t.replace('\'', "''");
  return "'" + t + "'";
}

std::optional<SqlFragment> compileCondition(const QString& formula, const ColumnResolver& resolve, QString* error,
                                            const Dialect& dialect) {
  using namespace formula_detail;
  if (formula.trimmed().isEmpty()) return SqlFragment{};
  try {
    Parser parser(formula);
    const NodeP tree = parser.parseWhole();
    Compiler c(resolve, dialect);
    Out out;
    c.whole(*tree, out);
    return SqlFragment{out.sql, out.params, ColType::YesNo};
  } catch (const Failure& f) {
    if (error) *error = QString(kBadFormula) + f.why + "\n" + formula;
    return std::nullopt;
  }
}

namespace formula_detail {

// A value expression compiled through `build` (its tree and the compiler):
// nothing on a failure, its reason in `error`.
template <class Build>
std::optional<SqlFragment> compiledValue(const QString& expression, const ColumnResolver& resolve, QString* error,
                                         const Dialect& dialect, Build build) {
  try {
    Parser parser(expression, /*values=*/true);
    const NodeP tree = parser.parseValueOnly();
    Compiler c(resolve, dialect);
    return build(*tree, c);
  } catch (const Failure& f) {
    if (error) *error = QString("Pogresen izraz vo izvestajot: ") + f.why + "\n" + expression;
    return std::nullopt;
  }
}

SqlFragment fragmentOf(const Value& v) { return SqlFragment{v.sql, v.params, v.type}; }

}  // namespace formula_detail

std::optional<SqlFragment> compileValue(const QString& expression, const ColumnResolver& resolve, QString* error,
                                        const Dialect& dialect) {
  using namespace formula_detail;
  return compiledValue(expression, resolve, error, dialect,
                       [&dialect](const Node& tree, Compiler& c) -> std::optional<SqlFragment> {
                         Value v = c.value(tree);
                         if (v.computed) v.sql = dialect.moneyResult(v.sql);
                         return fragmentOf(v);
                       });
}

std::optional<SqlFragment> compileRawValue(const QString& expression, const ColumnResolver& resolve, QString* error,
                                           const Dialect& dialect, bool* computed) {
  using namespace formula_detail;
  return compiledValue(expression, resolve, error, dialect,
                       [computed](const Node& tree, Compiler& c) -> std::optional<SqlFragment> {
                         const Value v = c.value(tree);
                         if (computed) *computed = v.computed;
                         return fragmentOf(v);
                       });
}

std::optional<SqlFragment> compileSumPrinted(const QString& expression, const ColumnResolver& resolve,
                                             QString* error, const Dialect& dialect) {
  using namespace formula_detail;
  return compiledValue(expression, resolve, error, dialect,
                       [&dialect](const Node& tree, Compiler& c) -> std::optional<SqlFragment> {
                         if (tree.kind != Node::Times) return std::nullopt;
                         return fragmentOf(c.times(
                             tree, [&dialect](const QString& a, const QString& f) { return dialect.sumPrinted(a, f); }));
                       });
}

std::optional<SqlFragment> compileKilogramsPieces(const QString& expression, const ColumnResolver& resolve,
                                                  QString* error, const Dialect& dialect) {
  using namespace formula_detail;
  return compiledValue(expression, resolve, error, dialect, [](const Node& tree, Compiler& c) -> std::optional<SqlFragment> {
    if (tree.kind != Node::Kilograms) return std::nullopt;
    const Value v = c.value(*tree.a);
    if (!isNumeric(v.type)) fail("kilograms bara dva broja" + at(tree.pos));
    return fragmentOf(v);
  });
}

std::optional<SqlFragment> compileKilogramsOf(const QString& expression, const SqlFragment& pieces,
                                              const ColumnResolver& resolve, QString* error, const Dialect& dialect) {
  using namespace formula_detail;
  return compiledValue(expression, resolve, error, dialect,
                       [&pieces](const Node& tree, Compiler& c) -> std::optional<SqlFragment> {
                         if (tree.kind != Node::Kilograms) fail("se ocekuva kilograms");
                         Value given;
                         given.sql = pieces.sql;
                         given.params = pieces.params;
                         given.type = pieces.type;
                         return fragmentOf(c.kilograms(tree, given));
                       });
}

std::optional<std::vector<SqlFragment>> compileConjuncts(const QString& formula, const ColumnResolver& resolve,
                                                         QString* error, const Dialect& dialect,
                                                         const std::function<void(int)>& starting) {
  using namespace formula_detail;
  std::vector<SqlFragment> out;
  if (formula.trimmed().isEmpty()) return out;
  try {
    Parser parser(formula);
    const NodeP tree = parser.parseWhole();
    Compiler c(resolve, dialect);
    std::vector<const Node*> parts;
    if (tree->kind == Node::And)
      for (const NodeP& item : tree->items) parts.push_back(item.get());
    else
      parts.push_back(tree.get());
    for (const Node* part : parts) {
      if (starting) starting(static_cast<int>(out.size()));
      Out o;
      c.whole(*part, o);
      out.push_back(SqlFragment{o.sql, o.params, ColType::YesNo});
    }
    return out;
  } catch (const Failure& f) {
    if (error) *error = QString(kBadFormula) + f.why + "\n" + formula;
    return std::nullopt;
  }
}

bool isValueExpression(const QString& text) {
  using namespace formula_detail;
  if (text.trimmed().isEmpty()) return false;
  try {
    Parser parser(text, /*values=*/true);
    parser.parseValueOnly();
    return true;
  } catch (const Failure&) {
    return false;
  }
}

std::optional<SqlFragment> compileSortField(const QString& field, const ColumnResolver& resolve, QString* error,
                                            const Dialect& dialect) {
  using namespace formula_detail;
  QString f = field.trimmed();
  if (f.isEmpty()) return SqlFragment{};
  bool descending = false;
  if (f.startsWith('+') || f.startsWith('-')) {
    descending = f.startsWith('-');
    f = f.mid(1).trimmed();
  }
  try {
    const std::vector<Token> toks = tokenize(f);
    if (toks.size() != 2 || toks[0].kind != Tok::Ref) fail("se ocekuva kolona vo zagradi {Tabela.kolona}");
    Parser parser(f);
    const NodeP tree = parser.parseValueOnly();
    Compiler c(resolve, dialect);
    Value v = c.value(*tree);
    // Empty values first, as the files sort them, on the server too.
    QString term = v.sql + (descending ? " DESC" : " ASC");
    if (dialect.isServer()) term += descending ? " NULLS LAST" : " NULLS FIRST";
    return SqlFragment{term, v.params, v.type};
  } catch (const Failure& fl) {
    if (error) *error = QString(kBadSortField) + fl.why + "\n" + field;
    return std::nullopt;
  }
}

}  // namespace dx::report
