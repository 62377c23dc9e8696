#include "sales/core/breakdown_listing.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/row_reader.h"
#include "common/core/db/transaction.h"
#include "common/core/messages.h"
#include "common/core/value.h"

namespace dx::sales {

namespace {

const QString kBlank = QStringLiteral(" ");
const QString kGroupLine = QString(37, QLatin1Char('-'));
const QString kFirstLine = QString(21, QLatin1Char('='));

// Reads `sql` into a map of number -> name; false on a database error.
bool readNames(const QSqlDatabase& db, const QString& sql, QHash<qint64, QString>* out) {
  QSqlQuery q(db);
  QSqlError e;
  if (!execInto(q, sql, {}, &e)) {
    msgBox(toDbError(e).description, MsgIcon::Critical);
    return false;
  }
  while (q.next()) out->insert(q.value(0).toLongLong(), q.value(1).toString());
  return true;
}

}  // namespace

bool BreakdownLookups::load(const QSqlDatabase& db, const BreakdownConfig& config, BreakdownLookups* out) {
  *out = BreakdownLookups{};
  if (!readNames(db, "SELECT dobKluc, dobIme1 FROM dDobkup", &out->partners)) return false;
  if (!readNames(db, "SELECT delKluc, delIme FROM dDelObj", &out->stores)) return false;
  if (!readNames(db, "SELECT dokKluc, dokOpis FROM dDokum", &out->kinds)) return false;
  if (config.hasUnit && !readNames(db, "SELECT patKluc, patIme FROM dPatnik", &out->units)) return false;
  if (config.hasArticle) {
    QSqlQuery q(db);
    QSqlError e;
    if (!execInto(q, "SELECT artKluc, artOpis FROM dArtikal", {}, &e)) {
      msgBox(toDbError(e).description, MsgIcon::Critical);
      return false;
    }
    while (q.next()) out->articles.insert(q.value(0).toString(), q.value(1).toString());
  }
  return true;
}

// ---- the model ---------------------------------------------------------------

BreakdownModel::BreakdownModel(const BreakdownConfig& config, QObject* parent)
    : QAbstractTableModel(parent), config_(config) {}

int BreakdownModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int BreakdownModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 10; }

QString BreakdownModel::cell(int row, int column) const {
  const BreakdownRow& r = rows_[static_cast<std::size_t>(row)];
  using K = BreakdownRow::Kind;
  const auto measures = [&](int c) -> QString {
    switch (c) {
      case 6: return value::number(r.kilograms, 3);
      case 7: return value::number(r.pieces, config_.pieceDecimals);
      case 9: return value::number(r.amount, 2);
      default: return QStringLiteral("0");
    }
  };
  switch (r.kind) {
    case K::Article:
      if (column <= 3) return kBlank;
      if (column == 4) return r.code;
      if (column == 5) return r.name;
      if (column == 8) {
        const bool shown = config_.priceForNegativePieces ? r.pieces != Money() : r.pieces > Money();
        return shown ? value::number(r.amount.toDouble() / r.pieces.toDouble(), 2) : QStringLiteral("0");
      }
      return measures(column);
    case K::GroupLine: return column <= 3 ? kBlank : kGroupLine;
    case K::Group:
      if (column == 2) return r.code;
      if (column == 3) return r.name;
      if (column <= 5) return kBlank;
      return measures(column);
    case K::FirstLine: return column <= 1 ? kBlank : kFirstLine;
    case K::First:
      if (column == 0) return r.code;
      if (column == 1) return r.name;
      if (column <= 5) return kBlank;
      return measures(column);
    case K::Empty: return kBlank;
  }
  return kBlank;
}

QVariant BreakdownModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole) return cell(index.row(), index.column());
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(Qt::AlignVCenter |
                               (config_.columns[static_cast<std::size_t>(index.column())].rightAligned
                                    ? Qt::AlignRight
                                    : Qt::AlignLeft));
  return {};
}

QVariant BreakdownModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= 10) return QAbstractTableModel::headerData(section, orientation, role);
  if (role == Qt::DisplayRole)
    return section == 8 ? priceColumnTitle(price_) : QString::fromLatin1(config_.columns[static_cast<std::size_t>(section)].title);
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(Qt::AlignVCenter |
                               (config_.columns[static_cast<std::size_t>(section)].rightAligned ? Qt::AlignRight
                                                                                               : Qt::AlignLeft));
  return {};
}

void BreakdownModel::setPrice(PriceBasis price) {
  price_ = price;
  emit headerDataChanged(Qt::Horizontal, 8, 8);
}

void BreakdownModel::setRows(std::vector<BreakdownRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

// ---- the listing ---------------------------------------------------------------

namespace {

struct Level {
  Money kilograms, pieces, amount;
  void add(const Level& o) {
    kilograms += o.kilograms;
    pieces += o.pieces;
    amount += o.amount;
  }
};

// The walk of the lines: the previous line's keys and names, the twelve
// accumulators and the rows written.
class Walk {
 public:
  Walk(Detail detail, std::vector<BreakdownRow>* rows) : detail_(detail), rows_(rows) {}

  struct Line {
    QString firstKey, firstName;
    qint64 group = 0;
    QString groupName, articleKey, articleName;
    int sign = 0;
    Money kilograms, pieces, amount;
  };

  // `onlyFirst`: only the first level is compared (an article chosen).
  void take(const Line& l, bool onlyFirst) {
    if (!walked_) {
      prev_ = l;
      walked_ = true;
    }
    const bool first = l.firstKey != prev_.firstKey;
    // A line here is the sum of the lines of one article and kind.
    const bool group = first || (!onlyFirst && l.group != prev_.group);
    const bool article = group || (!onlyFirst && l.articleKey != prev_.articleKey);
    breaks(article, group, first);
    prev_ = l;
    article_.kilograms += l.kilograms * l.sign;
    article_.pieces += l.pieces * l.sign;
    article_.amount += l.amount * l.sign;
  }

  void finish() {
    if (walked_) breaks(true, true, true);
  }

  bool walked() const { return walked_; }
  const Level& grand() const { return grand_; }

 private:
  void breaks(bool article, bool group, bool first) {
    if (article && detail_ == Detail::Articles) {
      articleRow();
      collect();
    }
    if (group) {
      if (detail_ == Detail::Groups) collect();
      if (detail_ != Detail::First) groupRows();
    }
    if (first) {
      if (detail_ == Detail::First) collect();
      firstRows();
    }
  }
  // Soberi: the article level into the levels above it.
  void collect() {
    group_.add(article_);
    first_.add(article_);
    grand_.add(article_);
    article_ = Level{};
  }
  void push(BreakdownRow::Kind kind, const QString& code, const QString& name, const Level& l) {
    rows_->push_back(BreakdownRow{kind, code, name, l.kilograms, l.pieces, l.amount});
  }
  void articleRow() { push(BreakdownRow::Kind::Article, prev_.articleKey, prev_.articleName, article_); }
  void groupRows() {
    if (detail_ == Detail::Articles) push(BreakdownRow::Kind::GroupLine, {}, {}, {});
    push(BreakdownRow::Kind::Group, QString::number(prev_.group), prev_.groupName, group_);
    group_ = Level{};
  }
  void firstRows() {
    if (detail_ != Detail::First) push(BreakdownRow::Kind::FirstLine, {}, {}, {});
    push(BreakdownRow::Kind::First, prev_.firstKey, prev_.firstName, first_);
    if (detail_ != Detail::First) push(BreakdownRow::Kind::Empty, {}, {}, {});
    first_ = Level{};
  }

  Detail detail_;
  std::vector<BreakdownRow>* rows_;
  bool walked_ = false;
  Line prev_;
  Level article_, group_, first_, grand_;
};

struct Query {
  QString sql;
  QVariantList values;
};

// The query of a listing: the sales lines of the store and period summed
// per first level, group, article and kind, then named from their code
// lists, in the walk's order.  The amount of each line at the price basis
// is worked out on the line, and the sums are exact.
Query buildQuery(const QSqlDatabase& db, const BreakdownConfig& c, const BreakdownBoxes& b, qint64 store,
                 qint64 kind, qint64 customer, qint64 unit, qint64 group1, qint64 group2, const QDate& from,
                 const QDate& to) {
  const Dialect& d = Dialect::of(db);
  Query q;
  QString first, name, join, order;
  // Only the chain's own listing names a partner's column per line; the
  // others restrict the lines to the partners of a chain or a place by the
  // keys of those partners, read once, and name the customer after the sums.
  const bool partnerJoin = c.firstLevel == FirstLevel::Chain;
  switch (c.firstLevel) {
    case FirstLevel::Unit:
      first = "m.matPatnik";
      name = "p.patIme";
      join = " INNER JOIN dPatnik p ON p.patKluc = x.f";
      order = "x.f, x.matGrupa, " + d.exactOrderKey("matArtikal");
      break;
    case FirstLevel::Customer:
      first = "m.matPartner";
      name = "n.dobIme1";
      join = " INNER JOIN dDobkup n ON n.dobKluc = x.f";
      order = "x.f, x.matGrupa, " +
              (c.articleOrder == ArticleOrder::Numeric ? d.leadingDigits("x.matArtikal") + ", " : QString()) +
              d.exactOrderKey("matArtikal");
      break;
    case FirstLevel::Chain:
      first = "k.dobRabat2";
      name = "x.f";
      order = "x.matGrupa, " + d.leadingDigits("x.matArtikal") + ", " + d.exactOrderKey("matArtikal");
      break;
  }
  QString price;
  switch (b.price) {
    case PriceBasis::Bruto: price = "COALESCE(m.matProdazna, 0) + COALESCE(m.matRabatIzn, 0)"; break;
    case PriceBasis::Rabat: price = "COALESCE(m.matRabatIzn, 0)"; break;
    case PriceBasis::Neto: price = "COALESCE(m.matProdazna, 0)"; break;
    case PriceBasis::SoDDV: price = "COALESCE(m.matProdazna, 0) + COALESCE(m.matDanok, 0)"; break;
  }
  QString lines = "SELECT " + first +
                  " AS f, m.matGrupa AS matGrupa, m.matArtikal AS matArtikal, m.matVidDok AS matVidDok,"
                  " SUM(COALESCE(m.matKolicina, 0)) AS q, " +
                  d.sumTimes(price, "COALESCE(m.matKolicina, 0)") + " AS amount FROM dMater m" +
                  (partnerJoin ? " INNER JOIN dDobkup k ON k.dobKluc = m.matPartner" : "") +
                  " WHERE m.matMagacin = ?";
  q.values << store;
  if (kind == 0) {
    lines += " AND m.matVidDok IN (3, 41, 44)";
  } else {
    lines += " AND m.matVidDok = ?";
    q.values << kind;
  }
  // A place typed: the customers of that one place.  None typed: every
  // customer, those without a place among them.
  const bool place = c.hasPlace && b.place != kBlank;
  if (c.chainKey || place) {
    QStringList partners;
    if (c.chainKey) {
      partners << "dobRabat2 = ?";
      q.values << customer;
    }
    if (place) {
      partners << "UPPER(dobMesto) >= ? AND UPPER(dobMesto) <= ?";
      q.values << b.place << b.placeTo;
    }
    lines += " AND m.matPartner IN (SELECT dobKluc FROM dDobkup WHERE " + partners.join(" AND ") + ")";
  }
  if (!c.chainKey && customer != 0) {
    lines += " AND m.matPartner = ?";
    q.values << customer;
  }
  if (c.hasUnit && unit > 0) {
    lines += " AND m.matPatnik = ?";
    q.values << unit;
  }
  if (c.hasArticle && b.article != kBlank) {
    lines += " AND " + d.exactEquals("m.matArtikal", b.article);
    q.values << b.article;
  }
  lines += " AND m.matGrupa >= ? AND m.matGrupa <= ? AND m.matDatum >= ? AND m.matDatum <= ?";
  q.values << group1 << group2 << value::dateToDb(from) << value::dateToDb(to);
  lines += " GROUP BY 1, 2, 3, 4";
  q.sql = "SELECT x.f, " + name +
          ", x.matGrupa, g.gruOpis, x.matArtikal, a.artOpis, a.artGramaza, x.matVidDok, x.q, " +
          d.moneyResult("x.amount") + " FROM (" + lines +
          ") x INNER JOIN dArtikal a ON a.artKluc = x.matArtikal INNER JOIN dGrupa g ON g.gruKluc = x.matGrupa" +
          join + " ORDER BY " + order + ", x.matVidDok";
  return q;
}

// A box of a whole number: its number, or nullopt.  An empty box reads as 0.
std::optional<qint64> wholeOf(const QString& text) {
  if (text.trimmed().isEmpty()) return 0;
  return value::readWhole(text);
}

}  // namespace

BreakdownOutcome runBreakdown(const QSqlDatabase& db, const BreakdownConfig& c, const BreakdownLookups& lookups,
                              BreakdownBoxes* b, BreakdownLabels* labels) {
  BreakdownOutcome out;
  // The period and the group range, refused before anything is changed.
  const QDate from = value::readDate(b->dateFrom);
  if (!from.isValid()) {
    msgBox("Pogresen poceten datum: " + b->dateFrom, MsgIcon::Question);
    out.refusedBox = QStringLiteral("txtDatPoc");
    return out;
  }
  const QDate to = value::readDate(b->dateTo);
  if (!to.isValid() || to < from) {
    msgBox("Pogresen kraen datum: " + b->dateTo, MsgIcon::Question);
    out.refusedBox = QStringLiteral("txtDatZav");
    return out;
  }
  const std::optional<qint64> group1 = value::readWhole(b->group1);
  const std::optional<qint64> group2 = value::readWhole(b->group2);
  if (!group1 || !group2) {
    msgBox("Pogresna grupa: " + (group1 ? b->group2 : b->group1), MsgIcon::Information, "Pogresna grupa");
    out.refusedBox = group1 ? QStringLiteral("txtGrupa2") : QStringLiteral("txtGrupa1");
    return out;
  }
  if (*group1 > *group2) {
    msgBox("Grupata od ne mo`e da bide pogolema od grupata do", MsgIcon::Information, "Pogresna grupa");
    out.refusedBox = QStringLiteral("txtGrupa1");
    return out;
  }

  bool ok = true;
  if (b->kind.isEmpty()) b->kind = QStringLiteral("0");
  if (c.hasPlace) {
    b->place = placeUpper(b->place);
    b->placeTo = QStringLiteral("ZZZZZZZZZZZZZ");
    if (b->place.isEmpty() || b->place == kBlank)
      b->place = kBlank;
    else
      b->placeTo = b->place;
  }
  const std::optional<qint64> kind = wholeOf(b->kind);
  // The store.
  const std::optional<qint64> store = value::readWhole(b->store);
  if (!lookups.stores.isEmpty() || !store) {
    if (store && lookups.stores.contains(*store)) {
      labels->store = lookups.stores.value(*store);
      if (kind && *kind == 0) labels->kind = QStringLiteral("site dokumenti");
    } else {
      msgBox("Molam odberete magacin !!!", MsgIcon::Information, "Pogresen magacin");
      ok = false;
    }
  }
  // The customer, or the chain.
  if (b->customer.isEmpty()) b->customer = QStringLiteral("0");
  labels->customer = QStringLiteral("site kupuva~i");
  const std::optional<qint64> customer = wholeOf(b->customer);
  if (ok && (!customer || (*customer > 0 && !lookups.partners.isEmpty()))) {
    if (customer && lookups.partners.contains(*customer)) {
      labels->customer = lookups.partners.value(*customer);
      if (c.chainKey) labels->chain = labels->customer;
    } else {
      out.openList = QStringLiteral("frmDelPar1");
      out.callerCode = c.customerCode;
      ok = false;
    }
  }
  // The kind.
  if (ok && (!kind || (*kind > 0 && !lookups.kinds.isEmpty()))) {
    if (kind && lookups.kinds.contains(*kind)) {
      labels->kind = lookups.kinds.value(*kind);
    } else {
      out.openList = QStringLiteral("frmViddok1");
      out.callerCode = c.kindCode;
      ok = false;
    }
  }
  // The business unit.
  qint64 unit = 0;
  if (c.hasUnit) {
    if (b->unit.isEmpty()) b->unit = QStringLiteral("0");
    const std::optional<qint64> u = wholeOf(b->unit);
    if (ok && (!u || (*u > 0 && !lookups.units.isEmpty()))) {
      if (u && lookups.units.contains(*u)) {
        labels->unit = lookups.units.value(*u);
      } else {
        out.openList = QStringLiteral("frmPatnik1");
        out.callerCode = c.unitCode;
        ok = false;
      }
    }
    if (u) unit = *u;
  }
  // The article.
  if (c.hasArticle) {
    if (b->article.isEmpty()) b->article = kBlank;
    if (b->article != kBlank && ok && !lookups.articles.isEmpty()) {
      const auto it = lookups.articles.constFind(b->article);
      if (it != lookups.articles.constEnd()) {
        labels->article = it.value();
      } else {
        out.openList = QStringLiteral("frmArtikal1");
        out.callerCode = c.articleCode;
        ok = false;
      }
    }
  }
  if (!ok) {
    out.replaced = c.failedCheckClears;
    if (out.replaced)
      for (int i = 0; i < c.trailingEmptyRows + 1; ++i) out.rows.push_back(BreakdownRow{});
    return out;
  }

  const Query q = buildQuery(db, c, *b, *store, *kind, *customer, unit, *group1, *group2, from, to);
  // One read of a year's lines, which a server sums in memory.
  Transaction read(db);
  for (const QString& setting : Dialect::of(db).largeGroupingSql()) exec(db, setting);
  // Many rows: read straight from the engine, each value in its own form.
  RowReader r(db, q.sql, q.values);
  std::vector<BreakdownRow> rows;
  Walk walk(b->detail, &rows);
  const bool onlyFirst = c.hasArticle && b->article != kBlank;
  Walk::Line l;
  StoredValue v[10];
  QString code;  // the article's code as read, whose key l holds
  bool anyCode = false;
  while (r.next()) {
    r.values(0, 10, v);
    // The chain's rows carry the chain's name as the window shows it.
    l.firstKey = v[0].string();
    l.firstName = c.firstLevel == FirstLevel::Chain ? labels->chain : v[1].string();
    l.group = v[2].longValue();
    l.groupName = v[3].string();
    // One article's rows follow each other (one per kind): its key made once.
    const QString read = v[4].string();
    if (!anyCode || read != code) {
      code = read;
      anyCode = true;
      l.articleKey = articleKey(code);
    }
    l.articleName = v[5].string();
    l.sign = kindSign(static_cast<int>(v[7].longValue()));
    l.pieces = Money::fromDouble(v[8].doubleValue());
    // The weight of the article's pieces of the kind, all of one weight.
    l.kilograms = kilograms(l.pieces, Money::fromDouble(v[6].doubleValue()));
    l.amount = v[9].money();
    walk.take(l, onlyFirst);
  }
  if (r.error().isValid()) {
    msgBox(toDbError(r.error()).description, MsgIcon::Critical);
    return out;
  }
  walk.finish();
  out.listed = true;
  out.replaced = true;
  out.rows = std::move(rows);
  const int empty = c.trailingEmptyRows + (c.trailingEmptyRows > 0 && !walk.walked() ? 1 : 0);
  for (int i = 0; i < empty; ++i) out.rows.push_back(BreakdownRow{});
  out.kilograms = walk.grand().kilograms;
  out.pieces = walk.grand().pieces;
  out.amount = walk.grand().amount;
  return out;
}

QString totalKilograms(const BreakdownOutcome& o) { return value::number(o.kilograms, 3); }
QString totalPieces(const BreakdownOutcome& o, const BreakdownConfig& c) {
  return value::number(o.pieces, c.pieceDecimals);
}
QString totalAmount(const BreakdownOutcome& o) { return value::number(o.amount, 2); }

}  // namespace dx::sales
