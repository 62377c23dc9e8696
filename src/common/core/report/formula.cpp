#include "common/core/report/formula.h"

#include <QDate>
#include <QRegularExpression>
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
  static const QRegularExpression mdy(R"(^\s*(\d{1,2})[-/.](\d{1,2})[-/.](\d{4})\s*$)");
  static const QRegularExpression ymd(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})\s*$)");
  if (auto m = mdy.match(s); m.hasMatch())
    return QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
  if (auto m = ymd.match(s); m.hasMatch())
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  return {};
}

std::vector<Token> tokenize(const QString& f) {
  std::vector<Token> out;
  const int n = static_cast<int>(f.size());
  int i = 0;
  while (i < n) {
    const QChar c = f.at(i);
    if (c.isSpace()) { ++i; continue; }
    Token t;
    t.pos = i + 1;
    if (c == '{') {
      const int close = static_cast<int>(f.indexOf('}', i + 1));
      if (close < 0) fail(QString("nezatvorena zagrada { (pozicija %1)").arg(t.pos));
      t.kind = Tok::Ref;
      t.text = f.mid(i + 1, close - i - 1).trimmed();
      i = close + 1;
    } else if (c == '\'' || c == '"') {
      QString s;
      int j = i + 1;
      bool closed = false;
      while (j < n) {
        if (f.at(j) == c) {
          if (j + 1 < n && f.at(j + 1) == c) { s += c; j += 2; continue; }
          closed = true;
          ++j;
          break;
        }
        s += f.at(j++);
      }
      if (!closed) fail(QString("nezavrsen tekst (pozicija %1)").arg(t.pos));
      t.kind = Tok::Text;
      t.value = s;
      i = j;
    } else if (c == '#') {
      const int close = static_cast<int>(f.indexOf('#', i + 1));
      if (close < 0) fail(QString("nezavrsen datum (pozicija %1)").arg(t.pos));
      const QString body = f.mid(i + 1, close - i - 1);
      const QDate d = parseDateLiteral(body);
      if (!d.isValid()) fail(QString("pogresen datum #%1# (pozicija %2)").arg(body).arg(t.pos));
      t.kind = Tok::Date;
      t.value = d;
      i = close + 1;
    } else if (c.isDigit() || (c == '.' && i + 1 < n && f.at(i + 1).isDigit())) {
      int j = i;
      while (j < n && f.at(j).isDigit()) ++j;
      bool decimal = false;
      if (j < n && f.at(j) == '.') {
        decimal = true;
        ++j;
        while (j < n && f.at(j).isDigit()) ++j;
      }
      const QString num = f.mid(i, j - i);
      t.kind = Tok::Number;
      bool ok = false;
      if (!decimal) {
        const qlonglong v = num.toLongLong(&ok);
        if (ok) t.value = v;
      }
      if (!ok) t.value = num.toDouble();
      t.text = num;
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
    } else if (c == '-') {
      // Only as the sign of a number.
      int j = i + 1;
      while (j < n && f.at(j).isSpace()) ++j;
      if (j < n && (f.at(j).isDigit() || f.at(j) == '.')) {
        int k = j;
        while (k < n && (f.at(k).isDigit() || f.at(k) == '.')) ++k;
        const QString num = f.mid(j, k - j);
        bool ok = false;
        t.kind = Tok::Number;
        if (!num.contains('.')) {
          const qlonglong v = num.toLongLong(&ok);
          if (ok) t.value = -v;
        }
        if (!ok) {
          const double d = num.toDouble(&ok);
          if (!ok) fail(QString("pogresen broj '%1' (pozicija %2)").arg(num).arg(t.pos));
          t.value = -d;
        }
        t.text = "-" + num;
        i = k;
      } else {
        fail(QString("neocekuvan znak '-' (pozicija %1)").arg(t.pos));
      }
    } else {
      fail(QString("neocekuvan znak '%1' (pozicija %2)").arg(c).arg(t.pos));
    }
    out.push_back(t);
  }
  Token end;
  end.pos = n + 1;
  out.push_back(end);
  return out;
}

// ---------------------------------------------------------------------------
// Syntax tree

struct Node {
  enum Kind { Ref, Literal, Left, Compare, Like, And, Or, Not } kind = Literal;
  QString table, column;              // Ref
  QVariant value;                     // Literal
  ColType litType = ColType::Text;    // Literal
  QString op;                         // Compare
  std::unique_ptr<Node> a, b;
  int pos = 0;
  bool isCondition() const { return kind == Compare || kind == Like || kind == And || kind == Or || kind == Not; }
};
using NodeP = std::unique_ptr<Node>;

class Parser {
 public:
  explicit Parser(std::vector<Token> toks) : t_(std::move(toks)) {}

  NodeP parseWhole() {
    NodeP n = parseOr();
    expectEnd();
    return n;
  }
  NodeP parseValueOnly() {
    NodeP n = parsePrimary();
    expectEnd();
    return n;
  }

 private:
  const Token& peek() const { return t_[p_]; }
  Token take() { return t_[p_++]; }
  bool isWord(const char* w) const {
    return peek().kind == Tok::Word && peek().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
  }
  void expectEnd() {
    if (peek().kind != Tok::End)
      fail(QString("nepotreben del '%1' (pozicija %2)").arg(describe(peek())).arg(peek().pos));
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
    fail(QString("neocekuvano '%1' (pozicija %2)").arg(describe(peek())).arg(peek().pos));
  }

  NodeP binary(Node::Kind k, NodeP a, NodeP b, int pos) {
    auto n = std::make_unique<Node>();
    n->kind = k;
    n->a = std::move(a);
    n->b = std::move(b);
    n->pos = pos;
    return n;
  }

  NodeP parseOr() {
    NodeP left = parseAnd();
    while (isWord("or")) {
      const int pos = take().pos;
      left = binary(Node::Or, std::move(left), parseAnd(), pos);
    }
    return left;
  }
  NodeP parseAnd() {
    NodeP left = parseNot();
    while (isWord("and")) {
      const int pos = take().pos;
      left = binary(Node::And, std::move(left), parseNot(), pos);
    }
    return left;
  }
  NodeP parseNot() {
    if (isWord("not")) {
      const int pos = take().pos;
      return binary(Node::Not, parseNot(), nullptr, pos);
    }
    return parseComparison();
  }
  NodeP parseComparison() {
    NodeP left = parsePrimary();
    if (peek().kind == Tok::Op) {
      const Token op = take();
      NodeP n = binary(Node::Compare, std::move(left), parsePrimary(), op.pos);
      n->op = op.text;
      return n;
    }
    if (isWord("like")) {
      const int pos = take().pos;
      return binary(Node::Like, std::move(left), parsePrimary(), pos);
    }
    return left;
  }
  NodeP literal(const QVariant& v, ColType type, int pos) {
    auto n = std::make_unique<Node>();
    n->kind = Node::Literal;
    n->value = v;
    n->litType = type;
    n->pos = pos;
    return n;
  }
  NodeP parsePrimary() {
    const Token& t = peek();
    switch (t.kind) {
      case Tok::Ref: {
        const Token r = take();
        const int dot = static_cast<int>(r.text.indexOf('.'));
        auto n = std::make_unique<Node>();
        n->kind = Node::Ref;
        n->pos = r.pos;
        if (dot <= 0 || dot == r.text.size() - 1)
          fail(QString("pogresno ime na kolona {%1} (pozicija %2)").arg(r.text).arg(r.pos));
        n->table = r.text.left(dot).trimmed();
        n->column = r.text.mid(dot + 1).trimmed();
        return n;
      }
      case Tok::Number: {
        const Token r = take();
        return literal(r.value, ColType::Double, r.pos);
      }
      case Tok::Text: {
        const Token r = take();
        return literal(r.value, ColType::Text, r.pos);
      }
      case Tok::Date: {
        const Token r = take();
        return literal(r.value, ColType::Date, r.pos);
      }
      case Tok::LParen: {
        take();
        NodeP inner = parseOr();
        if (peek().kind != Tok::RParen) {
          if (peek().kind == Tok::End) fail("nedostasuva ')'");
          fail(QString("nedostasuva ')' (pozicija %1)").arg(peek().pos));
        }
        take();
        return inner;
      }
      case Tok::Word: {
        if (isWord("true") || isWord("false")) {
          const Token r = take();
          const bool yes = r.text.compare("true", Qt::CaseInsensitive) == 0;
          return literal(QVariant(yes ? -1 : 0), ColType::YesNo, r.pos);
        }
        if (isWord("left")) {
          const Token r = take();
          if (peek().kind != Tok::LParen) fail(QString("po left se ocekuva '(' (pozicija %1)").arg(peek().pos));
          take();
          NodeP text = parsePrimary();
          if (peek().kind != Tok::Comma) fail(QString("vo left se ocekuva ',' (pozicija %1)").arg(peek().pos));
          take();
          NodeP len = parsePrimary();
          if (peek().kind != Tok::RParen) fail(QString("nedostasuva ')' (pozicija %1)").arg(peek().pos));
          take();
          NodeP n = binary(Node::Left, std::move(text), std::move(len), r.pos);
          return n;
        }
        if (isWord("and") || isWord("or") || isWord("like") || isWord("not")) unexpected();
        fail(QString("nepoznat zbor '%1' (pozicija %2)").arg(t.text).arg(t.pos));
      }
      default:
        unexpected();
    }
  }

  std::vector<Token> t_;
  size_t p_ = 0;
};

// ---------------------------------------------------------------------------
// SQL

struct Value {
  QString sql;
  QVariantList params;
  ColType type = ColType::Text;
  bool literal = false;
};

bool isNumeric(ColType t) { return t == ColType::Long || t == ColType::Double || t == ColType::YesNo; }

class Compiler {
 public:
  explicit Compiler(const ColumnResolver& r) : resolve_(r) {}

  Value value(const Node& n) {
    switch (n.kind) {
      case Node::Ref: {
        QString why;
        const auto col = resolve_(n.table, n.column, &why);
        if (!col) fail(why.isEmpty() ? QString("nepoznata kolona {%1.%2}").arg(n.table, n.column) : why);
        return {col->sql, {}, col->type, false};
      }
      case Node::Literal: {
        QVariant v = n.value;
        if (n.litType == ColType::Date) v = value::dateToDb(n.value.toDate());
        return {"?", {v}, n.litType, true};
      }
      case Node::Left: {
        Value text = value(*n.a);
        Value len = value(*n.b);
        if (!isNumeric(len.type) && len.type != ColType::Money)
          fail(QString("dolzinata vo left mora da bide broj (pozicija %1)").arg(n.pos));
        if (len.type == ColType::Money) len.sql = "(" + len.sql + " / 10000)";
        Value out;
        out.sql = QString("substr(%1, 1, CAST(%2 AS INTEGER))").arg(text.sql, len.sql);
        out.params = text.params + len.params;
        out.type = ColType::Text;
        return out;
      }
      default:
        fail(QString("ocekuvana e vrednost, a ne uslov (pozicija %1)").arg(n.pos));
    }
  }

  Value condition(const Node& n) {
    switch (n.kind) {
      case Node::And:
      case Node::Or: {
        Value a = condition(*n.a), b = condition(*n.b);
        return {QString("(%1 %2 %3)").arg(a.sql, n.kind == Node::And ? "AND" : "OR", b.sql), a.params + b.params,
                ColType::YesNo, false};
      }
      case Node::Not: {
        Value a = condition(*n.a);
        return {QString("(NOT %1)").arg(a.sql), a.params, ColType::YesNo, false};
      }
      case Node::Compare: return compare(n);
      case Node::Like: return like(n);
      default: {
        // A yes/no or number standing alone holds when it is not zero.
        Value v = value(n);
        if (v.type == ColType::Text || v.type == ColType::Date)
          fail(QString("ocekuvan e uslov (pozicija %1)").arg(n.pos));
        return {QString("(%1 <> 0)").arg(v.sql), v.params, ColType::YesNo, false};
      }
    }
  }

 private:
  // Brings two sides of a comparison to one scale.
  void harmonize(Value& l, Value& r, int pos) {
    auto moneyVsNumber = [](Value& money, Value& other) {
      if (money.type != ColType::Money || !isNumeric(other.type)) return;
      if (other.literal) {
        other.params[0] = static_cast<qlonglong>(Money::fromDouble(other.params[0].toDouble()).raw());
        other.type = ColType::Money;
      } else {
        money.sql = "(" + money.sql + " / 10000.0)";
        money.type = ColType::Double;
      }
    };
    moneyVsNumber(l, r);
    moneyVsNumber(r, l);
    auto dateVsText = [pos](Value& date, Value& other) {
      if (date.type != ColType::Date || other.type != ColType::Text || !other.literal) return;
      const QString s = other.params[0].toString();
      const std::optional<QVariant> d = value::codec(ColType::Date).parse(s);
      if (!d || d->isNull()) fail(QString("'%1' ne e datum (pozicija %2)").arg(s).arg(pos));
      other.params[0] = *d;
      other.type = ColType::Date;
    };
    dateVsText(l, r);
    dateVsText(r, l);
  }

  Value compare(const Node& n) {
    Value l = value(*n.a), r = value(*n.b);
    harmonize(l, r, n.pos);
    const bool text = l.type == ColType::Text || r.type == ColType::Text;
    QString sql = text ? QString("(%1 COLLATE NOCASE %2 %3)").arg(l.sql, n.op, r.sql)
                       : QString("(%1 %2 %3)").arg(l.sql, n.op, r.sql);
    return {sql, l.params + r.params, ColType::YesNo, false};
  }

  Value like(const Node& n) {
    Value l = value(*n.a);
    Value p = value(*n.b);
    QString pattern;
    if (p.literal) {
      p.params[0] = likePattern(p.params[0].toString());
      pattern = p.sql;
    } else {
      // A pattern held in a column (text the user typed) is converted in SQL.
      pattern = QString("replace(replace(replace(replace(replace(%1, '\\', '\\\\'), '%', '\\%'), '_', '\\_'), "
                        "'*', '%'), '?', '_')")
                    .arg(p.sql);
    }
    return {QString("(%1 LIKE %2 ESCAPE '\\')").arg(l.sql, pattern), l.params + p.params, ColType::YesNo, false};
  }

  const ColumnResolver& resolve_;
};

}  // namespace formula_detail

QString likePattern(const QString& f) {
  QString out;
  out.reserve(f.size());
  for (const QChar c : f) {
    if (c == '\\' || c == '%' || c == '_') {
      out += '\\';
      out += c;
    } else if (c == '*') {
      out += '%';
    } else if (c == '?') {
      out += '_';
    } else {
      out += c;
    }
  }
  return out;
}

QString formulaText(const QString& typed) {
  QString t = typed;
  t.replace('\'', "''");
  return "'" + t + "'";
}

std::optional<SqlFragment> compileCondition(const QString& formula, const ColumnResolver& resolve, QString* error) {
  using namespace formula_detail;
  if (formula.trimmed().isEmpty()) return SqlFragment{};
  try {
    Parser parser(tokenize(formula));
    NodeP tree = parser.parseWhole();
    Compiler c(resolve);
    Value v = c.condition(*tree);
    return SqlFragment{v.sql, v.params, ColType::YesNo};
  } catch (const Failure& f) {
    if (error) *error = QString(kBadFormula) + f.why + "\n" + formula;
    return std::nullopt;
  }
}

std::optional<SqlFragment> compileValue(const QString& expression, const ColumnResolver& resolve, QString* error) {
  using namespace formula_detail;
  try {
    Parser parser(tokenize(expression));
    NodeP tree = parser.parseValueOnly();
    Compiler c(resolve);
    Value v = c.value(*tree);
    return SqlFragment{v.sql, v.params, v.type};
  } catch (const Failure& f) {
    if (error) *error = QString("Pogresen izraz vo izvestajot: ") + f.why + "\n" + expression;
    return std::nullopt;
  }
}

std::optional<SqlFragment> compileSortField(const QString& field, const ColumnResolver& resolve, QString* error) {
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
    Parser parser(toks);
    NodeP tree = parser.parseValueOnly();
    Compiler c(resolve);
    Value v = c.value(*tree);
    return SqlFragment{v.sql + (descending ? " DESC" : " ASC"), v.params, v.type};
  } catch (const Failure& fl) {
    if (error) *error = QString(kBadSortField) + fl.why + "\n" + field;
    return std::nullopt;
  }
}

}  // namespace dx::report
