#include "common/core/report/report_data.h"

#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

#include "common/core/clock.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/db/db_place.h"
#include "common/core/db/server.h"
#include "common/core/db/dialect.h"
#include "common/core/db/file_grouping.h"
#include "common/core/db/row_reader.h"
#include "common/core/db/table_copy.h"
#include "common/core/money.h"
#include "common/core/own_company.h"
#include "common/core/paths.h"
#include "common/core/db/schema.h"
#include "common/core/session.h"
#include "common/core/db/sql_functions.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"

namespace dx::report {

QString ShownLine::text(int page, int pages) const {
  QString out;
  for (const TextPiece& p : pieces) {
    if (!p.field) out += p.text;
    else if (p.text == "page") out += QString::number(page);
    else if (p.text == "pages") out += QString::number(pages);
  }
  return out;
}

std::vector<QStringList> PreparedReport::rows() const {
  std::vector<QStringList> out;
  for (const Band& b : bands)
    if (b.kind == Band::Detail) out.push_back(b.cells);
  for (const PreparedReport& s : sections)
    for (QStringList& r : s.rows()) out.push_back(std::move(r));
  return out;
}

namespace data_detail {

using schema::ColType;

struct SourceColumn {
  QString name;
  ColType type = ColType::Text;
};

struct Source {
  QString name;      // as the template names it
  QString stored;    // as the database spells it
  QString schema;    // "main", "a1", ... ("public", "pg_temp" on a server)
  QString file;
  DbPlace place;
  JoinKind join = JoinKind::None;
  QString on;
  QHash<QString, SourceColumn> columns;  // by lower-case name
};

// The report-parameter table, which joins with its first row only.  On a
// server it is read from a copy whose stored name is a work name.
bool isNaslov(const Source& s) {
  return s.name.compare("Naslov", Qt::CaseInsensitive) == 0 || s.stored.compare("Naslov", Qt::CaseInsensitive) == 0;
}

QString defaultFileFor(const QString& table, const QString& companyPath) {
  using schema::DbKind;
  if (isParameterTable(table)) return naslovDbPath();
  if (schema::findTable(DbKind::Company, table)) return companyPath;
  if (schema::findTable(DbKind::Rights, table)) return rightsDbPath();
  if (schema::findTable(DbKind::Veveza, table)) return vevezaDbPath();
  return companyPath;
}

QString missingData(const QString& file) {
  return QString("Ne postoi datotekata so podatoci za izvestajot: %1").arg(file);
}

// The connection a report reads through, let go when it goes out of scope:
// a file opened read-only, or on the server the session's own connection to
// the database when no transaction is open on it (a new session costs the
// server far more than the report's reading), else a session of its own.
class ReadConnection {
 public:
  ReadConnection() {
    static int counter = 0;
    name_ = QString("dx_report_%1").arg(++counter);
  }
  ~ReadConnection() {
    if (borrowed_.isEmpty()) {
      closeDatabase(name_);
      return;
    }
    // The borrowed session keeps nothing of the report.
    const QSqlDatabase d = db();
    for (const QString& t : temporary_) exec(d, QString("DROP TABLE IF EXISTS pg_temp.%1").arg(quoteIdent(t)));
  }
  bool open(const DbPlace& place, QString* err) {
    if (place.onServer()) {
      if (const QString session = openSessionOn(place.database); !session.isEmpty()) {
        borrowed_ = session;
        return true;
      }
      const DbOpenResult r = openDatabase(name_, place.path);
      if (!r.ok) {
        bool exists = true;
        QString ignored;
        missing_ = server::databaseExists(place.database, &exists, &ignored) && !exists;
        *err = missing_ ? missingData(place.path) : r.error;
      }
      return r.ok;
    }
    // For reading only, as the login reads a company: a file in WAL mode
    // in a folder that may not be written is read as it lies (immutable);
    // the line amounts of times() are the program's own products.
    const DbOpenResult r = openFileDatabase(name_, place.path, kBusyTimeoutMs, FileJournal::Keep, true);
    if (!r.ok) *err = r.error;
    return r.ok;
  }
  QSqlDatabase db() const { return QSqlDatabase::database(borrowed_.isEmpty() ? name_ : borrowed_, false); }
  // True when the last open failed because the database is not there (the
  // error then says so whole).
  bool missing() const { return missing_; }
  // A temporary table made on the connection: a name no other report of
  // this program uses, dropped with the connection.
  QString temporaryTable() {
    static int counter = 0;
    temporary_ << QString("dx_copy_%1").arg(++counter);
    return temporary_.back();
  }

 private:
  // The open session connection to `database` on this workstation's server
  // with no transaction going, empty when there is none.
  static QString openSessionOn(const QString& database) {
    const server::Setting s = server::setting();
    for (const char* name : {kBazaFirma, kBazaPristap}) {
      const QSqlDatabase d = QSqlDatabase::database(name, false);
      // A session the server ended is opened anew by the report's first read.
      if ((d.isOpen() || connectionLost(d)) && d.driverName() == "QPSQL" && d.databaseName() == database &&
          server::sameServer(d, s) && Transaction::depth(name) == 0)
        return name;
    }
    return {};
  }

  QString name_;
  QString borrowed_;
  QStringList temporary_;
  bool missing_ = false;
};

QString displayValue(const QVariant& v, ColType type, Format f) { return value::codec(type).show(v, f); }

// An amount as the column of `f` prints it: two decimals for amounts,
// whole denars for "whole" (a half away from zero, as the formats show
// them); at the other formats as it is.
Money asShown(Money m, Format f) {
  switch (f) {
    case Format::Default:
    case Format::Amount: return m.asPrinted();
    case Format::Whole: return m.roundHalfAwayFromZero(0);
    default: return m;
  }
}

// A running sum of one column: of the amounts as the column prints them, so
// that a total is the sum of the lines above it.
struct Sum {
  bool money = false;
  bool balance = false;  // the amounts as they are, rounded once when shown
  Format format = Format::Default;
  Money amount;  // an overflow stays one
  Money exact;   // the amounts as they are: whether two columns balance
  double value = 0;
  void add(const QVariant& v) {
    if (v.isNull()) return;
    if (money) {
      const Money m = Money::fromDb(v);
      amount += balance ? m : asShown(m, format);
      exact += m;
    } else {
      value += v.toDouble();
    }
  }
  void subtract(const Sum& o) {
    amount -= o.amount;
    exact -= o.exact;
    value -= o.value;
  }
  bool sameAs(const Sum& o) const {
    if (money && o.money) return exact == o.exact;
    const double a = money ? exact.toDouble() : value, b = o.money ? o.exact.toDouble() : o.value;
    return std::abs(a - b) < 1e-9;
  }
  QString shown(Format f) const {
    if (money) return displayValue(QVariant(static_cast<qlonglong>(amount.raw())), ColType::Money, f);
    return displayValue(QVariant(value), ColType::Double, f);
  }
};

// A column a value names: the index of its table among the sources.
struct ColumnRef {
  int source = 0;
  QString column;  // as the table spells it
};
using ColumnRefs = std::vector<ColumnRef>;

// One selected value of the query.
struct Item {
  SqlFragment frag;
  QString table;  // the table of a plain column reference
  // Summed by the database ("summed"), at the format of its column; no
  // other text or column shares it.
  bool summed = false;
  Format format = Format::Default;
  ColumnRefs refs;     // the columns it names
  QString expression;  // a summed value as the template writes it
  SqlFragment raw;     // a summed amount in the engine's own form (compileRawValue)
};

// A piece of a text, bound to the query.
struct BoundPiece {
  enum Kind { Literal, Field, Page, Pages, Today, Value, Company } kind = Literal;
  QString text;
  int item = -1;  // Field: the query's value; Company: the company's value
  Format format = Format::Default;
  bool cyr = false;
  int zeros = 0;  // a whole number written with leading zeros to this many digits
};
using BoundText = std::vector<BoundPiece>;

// The company's own data a text may name ({company.name}), in the order
// readCompany() reads them.
const char* const kCompanyFields[] = {"name", "address", "place", "taxNumber", "account", "bank", "phone", "fax"};
constexpr int kTaxNumberField = 3;

class Builder {
 public:
  Builder(const DataRequest& r, DataResolution* res) : req_(r), res_(res) {}

  std::shared_ptr<PreparedReport> run(QString* error) {
    const ReportTemplate& t = req_.tpl;
    if (!resolveSources(error)) return nullptr;
    // The query runs where the first table on the server lies, else in the
    // first table's file; the tables of other databases are brought to it.
    const Source* host = &sources_.front();
    for (const Source& s : sources_)
      if (s.place.onServer()) {
        host = &s;
        break;
      }
    const DbPlace hostPlace = host->place;
    if (!conn_.open(hostPlace, error)) {
      // A file's refusal names the file and says what it is already.
      if (!conn_.missing() && hostPlace.onServer())
        *error = QString("Datotekata %1 ne moze da se otvori: %2").arg(hostPlace.path, *error);
      return nullptr;
    }
    dialect_ = &Dialect::of(conn_.db());
    if (!(dialect_->isServer() ? gatherOnServer(hostPlace, error) : attachAndDescribe(error))) return nullptr;
    if (!readParameterRow(error)) return nullptr;

    // What the report shows.
    for (const TemplateColumn& c : t.columns) {
      ColumnPlan p;
      p.format = c.format;
      p.cyr = c.cyr;
      p.sum = c.sum;
      p.balance = c.balance;
      if (c.isText) {
        p.text = bind(c.pieces, error);
        if (!error->isEmpty()) return nullptr;
      } else {
        const auto f = compileValue(c.value, resolver(), error, *dialect_);
        if (!f) return nullptr;
        const bool summed = summedGroups() && c.sum;
        p.item = addItem(*f, {}, /*distinct=*/summed);
        p.type = f->type;
        if (summed) {
          Item& it = items_[p.item];
          it.summed = true;
          it.format = c.format;
          it.expression = c.value;
          const auto raw = compileRawValue(c.value, resolver(), error, *dialect_, nullptr);
          if (!raw) return nullptr;
          it.raw = *raw;
          refs_.clear();
        }
      }
      columns_.push_back(p);
    }
    for (const TemplateGroup& g : t.groups) {
      GroupPlan p;
      const auto f = compileValue(g.value, resolver(), error, *dialect_);
      if (!f) return nullptr;
      p.item = addItem(*f, {}, /*distinct=*/true);
      p.type = f->type;
      p.unbalancedOnly = g.unbalancedOnly;
      p.hideDetails = g.hideDetails;
      p.inOrder = g.inOrder;
      p.form = g.form;
      if (g.hideDetails || g.form) {
        groups_.push_back(p);
        continue;
      }
      p.header = bind(g.header.pieces, error);
      if (!error->isEmpty()) return nullptr;
      p.headerCyr = g.header.cyr;
      if (g.footer) {
        p.footer = bind(g.footer->pieces, error);
        if (!error->isEmpty()) return nullptr;
        p.hasFooter = true;
      }
      groups_.push_back(p);
    }
    std::vector<BoundText> titles, headings, captions;
    for (const TemplateColumn& c : t.columns) captions.push_back(bind(c.captionPieces, error));
    for (const TextLine& l : t.titles) titles.push_back(bind(l.pieces, error));
    for (const TextLine& l : t.headings) headings.push_back(bind(l.pieces, error));
    BoundText footer, totals;
    if (t.footer) footer = bind(t.footer->pieces, error);
    if (t.totals) totals = bind(t.totals->pieces, error);
    if (!error->isEmpty()) return nullptr;
    std::vector<BoundBlock> blocks;
    for (const TemplateBlock& tb : t.blocks) {
      BoundBlock b;
      for (int side = 0; side < 2; ++side) {
        b.caption[side] = bind(tb.caption[side].pieces, error);
        for (const BlockLine& l : tb.lines[side])
          b.lines[side].push_back({bind(l.label.pieces, error), bind(l.text.pieces, error)});
      }
      blocks.push_back(std::move(b));
    }
    std::vector<BoundText> placed, placedCaptions;
    for (const TemplatePlaced& pl : t.placed) {
      placedCaptions.push_back(bind(pl.caption.pieces, error));
      if (!pl.sum) {
        placed.push_back(bind(pl.text.pieces, error));
        placedSums_.push_back(-1);
        continue;
      }
      // A box of the form's sum: an amount over its records.
      placed.emplace_back();
      QString value = pl.text.text.trimmed();
      if (value.startsWith('{') && value.endsWith('}') && value.count('{') == 1) value = value.mid(1, value.size() - 2);
      if (!value.startsWith('{') && !value.contains('(')) value = '{' + value + '}';
      const auto v = compileValue(value, resolver(), error, *dialect_);
      if (!v) return nullptr;
      if (v->type != ColType::Money) {
        *error = QString("Zbirot vo izvestajot ne e iznos: %1").arg(pl.text.text);
        return nullptr;
      }
      placedSums_.push_back(addItem(*v, {}));
    }
    if (!error->isEmpty()) return nullptr;
    for (const TemplateSummary& ts : t.summary) {
      SummaryPlan p;
      p.label = bind(ts.label.pieces, error);
      if (!error->isEmpty()) return nullptr;
      const auto v = compileValue(ts.value, resolver(), error, *dialect_);
      if (!v) return nullptr;
      if (v->type != ColType::Money) {
        *error = QString("Zbirot vo izvestajot ne e iznos: %1").arg(ts.value);
        return nullptr;
      }
      p.item = addItem(*v, {});
      if (!ts.per.isEmpty()) {
        const auto per = compileValue(ts.per, resolver(), error, *dialect_);
        if (!per) return nullptr;
        p.perItem = addItem(*per, {}, /*distinct=*/true);
        p.perType = per->type;
        p.perText = ts.per.simplified().toLower();
      }
      summary_.push_back(std::move(p));
    }
    // A paper for others reads the company's own data to tell when they
    // lack the tax number.
    if ((needCompany_ || req_.tpl.forOthers) && !readCompany(error)) return nullptr;

    // The query.
    // The first table, then the others joined to it.
    QString first, joins;
    QVariantList fromParams;
    for (size_t i = 0; i < sources_.size(); ++i) {
      const Source& s = sources_[i];
      QString src = QString("%1.%2").arg(quoteIdent(s.schema), quoteIdent(s.stored));
      if (isNaslov(s))
        src = QString("(SELECT * FROM %1 ORDER BY %2 LIMIT 1)").arg(src, Dialect::rowId());  // its one row
      src += " AS " + quoteIdent(s.name);
      if (i == 0) {
        first = src;
        continue;
      }
      if (s.join == JoinKind::None) {
        joins += " LEFT JOIN " + src + " ON 1 = 1";
        continue;
      }
      const auto cond = compileCondition(s.on, resolver(static_cast<int>(i) + 1), error, *dialect_);
      if (!cond) {
        *error = QString("Pogresno povrzuvanje na tabelata %1 vo izvestajot: %2").arg(s.name, *error);
        return nullptr;
      }
      joins += (s.join == JoinKind::Left ? " LEFT JOIN " : " JOIN ") + src + " ON " + cond->sql;
      fromParams += cond->params;
    }
    const QString from = first + joins;
    const auto where = compileCondition(req_.formula, resolver(), error, *dialect_);
    if (!where) return nullptr;
    QStringList order;
    QVariantList orderParams;
    for (const GroupPlan& g : groups_)
      if (!g.inOrder) order << QString("c%1").arg(g.item);
    for (const QString& f : req_.sortFields + t.sort) {
      const auto s = compileSortField(f, resolver(), error, *dialect_);
      if (!s) return nullptr;
      if (s->isEmpty()) continue;
      order << s->sql;
      orderParams += s->params;
    }
    QStringList select;
    QVariantList params;
    for (size_t i = 0; i < items_.size(); ++i) {
      select << QString("%1 AS c%2").arg(items_[i].frag.sql).arg(i);
      params += items_[i].frag.params;
    }
    QString sql;
    if (summedGroups()) {
      const auto s = summedQuery(select, first, joins, fromParams, *where, error);
      if (!s) return nullptr;
      sql = s->sql;
      params = s->params;
      order = s->order;
    } else {
      sql = QString("SELECT %1 FROM %2").arg(select.join(", "), from);
      params += fromParams;
      if (!where->isEmpty()) {
        sql += " WHERE " + where->sql;
        params += where->params;
      }
      if (!order.isEmpty()) sql += " ORDER BY " + order.join(", ");
      params += orderParams;
    }
    if (res_) {
      res_->sql = sql;
      res_->params = params;
      res_->where = where->sql;
      res_->orderBy = order.join(", ");
    }

    auto report = std::make_shared<PreparedReport>();
    report->windowTitle = req_.windowTitle;
    report->landscape = t.landscape;
    report->fontPt = t.fontPt;

    std::vector<QVariantList> firstRecord;
    {
      // The records of many groups summed by a server in memory.
      std::optional<Transaction> read;
      if (summedGroups() && !dialect_->summedReportSql().isEmpty()) {
        read.emplace(conn_.db());
        for (const QString& setting : dialect_->summedReportSql()) exec(conn_.db(), setting);
      }
      if (grouping_) {
        QSqlError e;
        if (!file_grouping::groupInto(conn_.db(), *grouping_, &e)) {
          *error = QString("Izvestajot ne moze da se procita: %1").arg(e.text());
          return nullptr;
        }
      }
      // The values of the parameter row the query leaves out, read once.
      QVariantList constants(static_cast<qsizetype>(items_.size()));
      if (!constantItems_.empty()) {
        QStringList select;
        QVariantList values;
        for (int i : constantItems_) {
          select << items_[i].frag.sql;
          values += items_[i].frag.params;
        }
        QSqlQuery c(conn_.db());
        c.setForwardOnly(true);
        const bool prepared = c.prepare("SELECT " + select.join(", "));
        for (const QVariant& v : values) c.addBindValue(v);
        if (!prepared || !c.exec() || !c.next()) {
          *error = QString("Izvestajot ne moze da se procita: %1").arg(c.lastError().text());
          return nullptr;
        }
        for (size_t k = 0; k < constantItems_.size(); ++k) constants[constantItems_[k]] = c.value(static_cast<int>(k));
      }
      // Many records: read straight from the engine.
      RowReader rows(conn_.db(), sql, params);
      buildBands(rows, constants, *report, t.totals.has_value(), firstRecord);
      if (rows.error().isValid()) {
        *error = QString("Izvestajot ne moze da se procita: %1").arg(rows.error().text());
        return nullptr;
      }
    }
    QVariantList head = firstRecord.empty() ? parameterRecord() : firstRecord.front();
    for (size_t i = 0; i < t.columns.size(); ++i) {
      const TemplateColumn& c = t.columns[i];
      TextLine caption;
      caption.cyr = t.captionsCyr;
      const bool fields = std::any_of(c.captionPieces.begin(), c.captionPieces.end(),
                                      [](const TextPiece& p) { return p.field; });
      report->columns.push_back(
          {lineText(caption, captions[i], head, {}), c.widthMm, c.align, c.format == Format::Text, fields});
    }

    auto shownLine = [&](const TextLine& l, const BoundText& b) {
      ShownLine s;
      s.align = l.align;
      s.bold = l.bold;
      for (const BoundPiece& p : b) {
        if (p.kind == BoundPiece::Page || p.kind == BoundPiece::Pages) {
          s.pieces.push_back({true, p.kind == BoundPiece::Page ? "page" : "pages"});
          continue;
        }
        QString text = evalPiece(p, head, {});
        if (l.cyr && !p.cyr) text = cyr::toDisplay(text);
        if (!s.pieces.empty() && !s.pieces.back().field) s.pieces.back().text += text;
        else s.pieces.push_back({false, text});
      }
      return s;
    };
    for (size_t i = 0; i < t.titles.size(); ++i) report->titles.push_back(shownLine(t.titles[i], titles[i]));
    for (size_t i = 0; i < t.headings.size(); ++i) report->headings.push_back(shownLine(t.headings[i], headings[i]));
    if (t.footer) report->footer = shownLine(*t.footer, footer);
    if (t.totals) {
      for (Band& b : report->bands)
        if (b.kind == Band::Totals) {
          b.text = evalText(totals, head, {});
          if (t.totals->cyr) b.text = cyr::toDisplay(b.text);
        }
    }
    report->header = t.header;
    for (size_t i = 0; i < t.blocks.size(); ++i) {
      const TemplateBlock& tb = t.blocks[i];
      ShownBlock b;
      for (int side = 0; side < 2; ++side) {
        b.caption[side] = lineText(tb.caption[side], blocks[i].caption[side], head, {});
        for (size_t k = 0; k < tb.lines[side].size(); ++k) {
          const BlockLine& l = tb.lines[side][k];
          bool filled = true;
          const QString text = lineText(l.text, blocks[i].lines[side][k].text, head, {}, &filled);
          if (!filled || text.trimmed().isEmpty()) continue;
          b.lines[side].push_back({lineText(l.label, blocks[i].lines[side][k].label, head, {}), text, l.text.bold});
        }
      }
      report->blocks.push_back(std::move(b));
    }
    // The texts of a form from its record and its sums.
    auto formTexts = [&](const Form& f) {
      std::vector<ShownPlaced> out;
      for (size_t i = 0; i < t.placed.size(); ++i) {
        const TemplatePlaced& pl = t.placed[i];
        QString text;
        if (pl.sum) {
          text = f.sums.empty() ? value::amount(Money()) : value::amount(f.sums[i]);
        } else {
          text = lineText(pl.text, placed[i], f.record, {});
          // A field's text without the blanks, and the comma before or
          // after, of the parts it lacks ("Firma, " of a name without an
          // address).
          if (pl.heightMm > 0) {
            text = text.trimmed();
            while (text.endsWith(',')) text = text.chopped(1).trimmed();
            while (text.startsWith(',')) text = text.mid(1).trimmed();
          }
        }
        TextLine captionLine = pl.caption;
        captionLine.cyr = t.captionsCyr;
        out.push_back({pl.xMm, pl.yMm, pl.widthMm, text, pl.text.align, pl.text.bold, pl.lines, pl.sizePt,
                       pl.heightMm, lineText(captionLine, placedCaptions[i], f.record, {})});
      }
      return out;
    };
    const bool formGroup = !t.groups.empty() && t.groups.front().form;
    if (!t.placed.empty() && !formGroup)
      report->placed = formTexts(forms_.empty() ? Form{head, {}, 0} : forms_.front());
    summaryLines(t, head, *report);
    for (const TextLine& l : t.signatures) report->signatures << (l.cyr ? cyr::toDisplay(l.text) : l.text);
    if (formGroup) {
      // A paper for each form: its texts, and its bands when it lists its
      // records.
      std::vector<Band> bands = std::move(report->bands);
      report->bands.clear();
      const PreparedReport blank = *report;
      for (size_t i = 0; i < forms_.size(); ++i) {
        PreparedReport section = blank;
        section.placed = formTexts(forms_[i]);
        const size_t to = i + 1 < forms_.size() ? forms_[i + 1].bandStart : bands.size();
        for (size_t b = forms_[i].bandStart; b < to; ++b)
          if (bands[b].kind != Band::Totals) section.bands.push_back(std::move(bands[b]));
        report->sections.push_back(std::move(section));
      }
      // No record, no form: the report is blank.
      if (forms_.empty()) report->placed = formTexts(Form{head, {}, 0});
      return report;
    }
    if (!t.groups.empty() && t.groups.front().newPage) splitByGroup(*report);
    return report;
  }

  // A paper per outermost group: each section the report's header and
  // signatures with the group's bands from its header to its footer; the
  // totals of all groups are on none.
  static void splitByGroup(PreparedReport& report) {
    std::vector<Band> bands = std::move(report.bands);
    report.bands.clear();
    PreparedReport blank = report;
    for (Band& b : bands) {
      if (b.kind == Band::Totals) continue;
      if (report.sections.empty() || (b.kind == Band::GroupHeader && b.level == 0)) report.sections.push_back(blank);
      report.sections.back().bands.push_back(std::move(b));
    }
  }

 private:
  struct ColumnPlan {
    int item = -1;
    ColType type = ColType::Text;
    BoundText text;
    Format format = Format::Text;
    bool cyr = false;
    bool sum = false;
    bool balance = false;  // summed as the amounts are, not as printed
  };
  // A line of the summary and its sums: of the whole report, or one for each
  // distinct value of "per".
  struct SummaryPlan {
    BoundText label;
    int item = -1;
    int perItem = -1;
    ColType perType = ColType::Text;
    QString perText;  // "per" as written, to find the lines listed together
    Money total;
    struct Part {
      QVariant key;
      Money total;
    };
    std::vector<Part> parts;  // in the order the values first came
    // Each record's amount as a line of the paper prints it: the totals,
    // the VAT of each rate and the amount to pay add up the printed lines.
    void add(const QVariantList& rec) {
      const Money m = Money::fromDb(rec.value(item)).asPrinted();
      total += m;
      if (perItem < 0) return;
      const QVariant key = rec.value(perItem);
      const value::Codec& c = value::codec(perType);
      for (Part& p : parts)
        if (c.compare(p.key, key) == 0) {
          p.total += m;
          return;
        }
      parts.push_back({key, m});
    }
  };
  struct BoundBlockLine {
    BoundText label, text;
  };
  struct BoundBlock {
    BoundText caption[2];
    std::vector<BoundBlockLine> lines[2];
  };

  struct GroupPlan {
    int item = -1;
    ColType type = ColType::Text;
    BoundText header, footer;
    bool hasFooter = false;
    bool headerCyr = false;
    bool unbalancedOnly = false;
    bool hideDetails = false;  // one row per group, in place of its records
    bool inOrder = false;      // ordered by the sort fields, not by its value
    bool form = false;         // "form per": a form for each value, no header band
  };
  // A form of the report: the record its texts read, the sums of its "sum"
  // boxes, where its bands start.
  struct Form {
    QVariantList record;
    std::vector<Money> sums;
    size_t bandStart = 0;
  };

  bool resolveSources(QString* error) {
    const ReportTemplate& t = req_.tpl;
    std::vector<TemplateTable> tables = t.tables;
    bool hasNaslov = false;
    for (const TemplateTable& tt : tables) hasNaslov = hasNaslov || tt.name.compare("Naslov", Qt::CaseInsensitive) == 0;
    if (!hasNaslov) tables.push_back({"Naslov", JoinKind::None, {}});
    for (size_t i = 0; i < tables.size(); ++i) {
      Source s;
      s.name = tables[i].name;
      s.join = tables[i].join;
      s.on = tables[i].on;
      const bool own = i < t.tables.size() && i < req_.dataFiles.size();
      const QString slot = own ? req_.dataFiles[i].trimmed() : QString();
      QString file = slot.isEmpty() ? defaultFileFor(s.name, req_.companyPath) : mapLegacyPath(slot);
      if (!slot.isEmpty() && !QFileInfo::exists(file) && QFileInfo(file).suffix().compare("mdb", Qt::CaseInsensitive) == 0) {
        // A path written the old way ("K:\Pristap.mdb") names our ".db" file.
        const QFileInfo fi(file);
        file = findNoCase(fi.absolutePath(), fi.completeBaseName() + kCompanySuffix);
      }
      if (file.isEmpty()) {
        *error = QString("Nema otvorena firma, a izvestajot ja cita tabelata %1 od bazata na firmata.").arg(s.name);
        return false;
      }
      s.place = placeOf(file);
      // A database missing on the server is found when it is opened
      // (missingData()): asking first would cost a connection per table.
      if (!s.place.onServer() && !QFileInfo::exists(file)) {
        *error = missingData(file);
        return false;
      }
      if (!s.place.onServer() && !isSqliteFile(file)) {
        *error = QString("Datotekata %1 ne e baza na podatoci.").arg(file);
        return false;
      }
      s.file = file;
      sources_.push_back(s);
    }
    if (res_) {
      for (const Source& s : sources_) {
        res_->tables << s.name;
        res_->tableFiles << s.file;
      }
    }
    return true;
  }

  bool attachAndDescribe(QString* error) {
    QSqlDatabase db = conn_.db();
    QHash<QString, QString> schemaOf;  // canonical file -> schema
    const QString mainFile = QFileInfo(sources_.front().file).canonicalFilePath();
    schemaOf.insert(mainFile, "main");
    for (Source& s : sources_) {
      const QString canon = QFileInfo(s.file).canonicalFilePath();
      if (!schemaOf.contains(canon)) {
        const QString alias = QString("a%1").arg(schemaOf.size());
        QSqlQuery q(db);
        q.prepare(QString("ATTACH DATABASE ? AS %1").arg(quoteIdent(alias)));
        q.addBindValue(s.file);
        if (!q.exec()) {
          *error = QString("Datotekata %1 ne moze da se otvori: %2").arg(s.file, q.lastError().text());
          return false;
        }
        schemaOf.insert(canon, alias);
      }
      s.schema = schemaOf.value(canon);
      {
        QSqlQuery q(db);
        // A file that cannot be read fails as the statement is prepared:
        // said as that, not as a damaged file.
        if (!q.prepare(QString("SELECT name FROM %1.sqlite_master WHERE type IN ('table', 'view') AND lower(name) = "
                               "lower(?)")
                           .arg(quoteIdent(s.schema)))) {
          *error = QString("Datotekata %1 ne moze da se procita: %2").arg(s.file, q.lastError().text());
          return false;
        }
        q.addBindValue(s.name);
        if (!q.exec()) {
          *error = QString("Datotekata %1 ne e ispravna baza na podatoci: %2").arg(s.file, q.lastError().text());
          return false;
        }
        if (!q.next()) {
          *error = QString("Tabelata %1 ne postoi vo datotekata %2.").arg(s.name, s.file);
          return false;
        }
        s.stored = q.value(0).toString();
      }
      QSqlQuery info(db);
      if (!info.exec(QString("PRAGMA %1.table_info(%2)").arg(quoteIdent(s.schema), quoteIdent(s.stored)))) {
        *error = QString("Tabelata %1 ne moze da se procita: %2").arg(s.name, info.lastError().text());
        return false;
      }
      while (info.next()) {
        const QString col = info.value(1).toString();
        s.columns.insert(col.toLower(), {col, schema::parseDeclaredType(info.value(2).toString())});
      }
    }
    return true;
  }

  // On a server: the tables of the host database are read where they are;
  // a table of any other database (a workstation file such as the report
  // parameters, or another database of the server) is copied into a
  // temporary table of this session first.
  bool gatherOnServer(const DbPlace& host, QString* error) {
    QSqlDatabase db = conn_.db();
    const QString own = scalar(db, "SELECT current_schema()").toString();
    for (Source& s : sources_) {
      const bool here = s.place.onServer() && s.place.database == host.database;
      if (here) {
        s.schema = own;
        s.stored = Dialect::storedTableName(db, s.name);
        if (s.stored.isEmpty()) {
          *error = QString("Tabelata %1 ne postoi vo datotekata %2.").arg(s.name, s.file);
          return false;
        }
        if (!describe(db, s.stored, s, error)) return false;
        continue;
      }
      ReadConnection other;
      if (!other.open(s.place, error)) {
        if (!other.missing()) *error = QString("Datotekata %1 ne moze da se otvori: %2").arg(s.file, *error);
        return false;
      }
      const QString stored = Dialect::storedTableName(other.db(), s.name);
      if (stored.isEmpty()) {
        *error = QString("Tabelata %1 ne postoi vo datotekata %2.").arg(s.name, s.file);
        return false;
      }
      std::vector<Dialect::ColumnInfo> cols;
      QSqlError e;
      if (!Dialect::tableColumns(other.db(), stored, &cols, &e)) {
        *error = QString("Tabelata %1 ne moze da se procita: %2").arg(s.name, e.text());
        return false;
      }
      s.schema = "pg_temp";
      s.stored = conn_.temporaryTable();
      QStringList names;
      for (const Dialect::ColumnInfo& c : cols) {
        names << c.name;
        s.columns.insert(c.name.toLower(), {c.name, c.type});
      }
      QString why;
      if (!createTableLike(db, s.stored, cols, true, &why) || !copyRows(other.db(), stored, db, s.stored, names, &why)) {
        *error = QString("Tabelata %1 ne moze da se procita: %2").arg(s.name, why);
        return false;
      }
    }
    return true;
  }

  bool describe(const QSqlDatabase& db, const QString& table, Source& s, QString* error) {
    std::vector<Dialect::ColumnInfo> cols;
    QSqlError e;
    if (!Dialect::tableColumns(db, table, &cols, &e)) {
      *error = QString("Tabelata %1 ne moze da se procita: %2").arg(s.name, e.text());
      return false;
    }
    for (const Dialect::ColumnInfo& c : cols) s.columns.insert(c.name.toLower(), {c.name, c.type});
    return true;
  }

  // Finds {table.column} among the first `upTo` tables (all when negative).
  ColumnResolver resolver(int upTo = -1) const {
    return [this, upTo](const QString& table, const QString& column, QString* why) -> std::optional<ColumnInfo> {
      const int n = upTo < 0 ? static_cast<int>(sources_.size()) : std::min(upTo, static_cast<int>(sources_.size()));
      for (int i = 0; i < n; ++i) {
        const Source& s = sources_[i];
        if (s.name.compare(table, Qt::CaseInsensitive) != 0) continue;
        const auto it = s.columns.constFind(column.toLower());
        if (it == s.columns.constEnd()) {
          *why = "nepoznata kolona {" + table + "." + column + "}";
          return std::nullopt;
        }
        refs_.push_back({i, it->name});
        // The parameter row's value, bound: the same in every record, and
        // the engine plans the query knowing it (a store, a period, a price
        // basis chosen by a number), not as a join whose rows it cannot tell.
        if (isNaslov(s) && parameterRowRead_) {
          const QVariant v = parameterRow_.value(it->name.toLower());
          const QString sql = dialect_->isServer() ? "CAST(? AS " + dialect_->columnType(it->type) + ")" : "?";
          return ColumnInfo{sql, it->type, {v}};
        }
        return ColumnInfo{quoteIdent(s.name) + "." + quoteIdent(it->name), it->type};
      }
      *why = "nepoznata tabela " + table + " vo {" + table + "." + column + "}";
      return std::nullopt;
    };
  }

  // The values of the parameter row, by lower-case column name (none when
  // it has no row: every value is then missing, as in its join).
  bool readParameterRow(QString* error) {
    for (const Source& s : sources_) {
      if (!isNaslov(s)) continue;
      QSqlQuery q(conn_.db());
      q.setForwardOnly(true);
      if (!q.exec(QString("SELECT * FROM %1.%2 ORDER BY %3 LIMIT 1")
                      .arg(quoteIdent(s.schema), quoteIdent(s.stored), Dialect::rowId()))) {
        *error = QString("Tabelata %1 ne moze da se procita: %2").arg(s.name, q.lastError().text());
        return false;
      }
      if (q.next()) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) parameterRow_.insert(r.fieldName(i).toLower(), q.value(i));
      }
      parameterRowRead_ = true;
      break;
    }
    return true;
  }

  // A table of the template read as the parameter row (its one row).
  bool isNaslovTable(const QString& table) const {
    if (table.isEmpty()) return false;
    for (const Source& s : sources_)
      if (s.name.compare(table, Qt::CaseInsensitive) == 0) return isNaslov(s);
    return false;
  }

  // The innermost group hides its records and the database sums them.
  bool summedGroups() const { return !req_.tpl.groups.empty() && req_.tpl.groups.back().summed; }

  struct SummedQuery {
    QString sql;
    QVariantList params;
    QStringList order;
  };

  // The lines of the first table summed on their own before the other
  // tables join them (the code lists that name a line's article, group or
  // partner): a server or a file then joins one row of sums of each
  // article of a unit where it joined each line.  The sums' rows keep every
  // column of the first table that anything but a sum names (the joins, the
  // texts, the groups, a condition on another table), so each of them
  // stands for lines that agree in all of those: what the other tables
  // join to it, what the conditions on them select and what the report
  // shows of it are what they were for each of its lines.
  struct LinesFirst {
    QString table;        // the sums' rows, as a table of the query's FROM
    QVariantList params;  // its bound values
    // By item: the record's value of a summed item (its sums over the
    // sums' row); empty for the other items.
    std::vector<SqlFragment> summed;
    std::vector<SqlFragment> sorts;  // by sort field: the record's value
    SqlFragment where;               // the conditions on the other tables
    // The sums' rows made by the program before the query, into the
    // temporary table `table` names (file_grouping.h).
    std::optional<file_grouping::Grouping> grouping;
  };

  // nullopt where the report's sums cannot be taken over the first table's
  // lines alone (a sum that names another table otherwise than by the
  // grams of kilograms()); then also when *error is set.
  std::optional<LinesFirst> linesFirst(const QStringList& sortFields, QString* error) {
    const Dialect& d = *dialect_;
    if (sources_.size() < 2 || isNaslov(sources_.front())) return std::nullopt;
    const Source& first = sources_.front();
    const QString name = quoteIdent(first.name);
    QStringList keys;  // the first table's columns the sums' rows keep, by lower-case name
    QStringList keyNames;
    auto keep = [&](const ColumnRefs& refs) {
      for (const ColumnRef& r : refs)
        if (r.source == 0 && !keys.contains(r.column.toLower())) {
          keys << r.column.toLower();
          keyNames << r.column;
        }
    };
    // Naming the lines alone, or the values of the parameter row bound.
    auto linesOnly = [&](const ColumnRefs& refs) {
      return std::all_of(refs.begin(), refs.end(), [&](const ColumnRef& r) {
        return r.source == 0 || (parameterRowRead_ && isNaslov(sources_[r.source]));
      });
    };
    LinesFirst out;
    out.summed.resize(items_.size());
    // The folds of the lines into the sums' rows: the sums, then the sort
    // fields' first (last) values.
    using file_grouping::Fold;
    struct Folded {
      QString column;
      Fold fold;
      SqlFragment value;      // of a line
      SqlFragment aggregate;  // the engine's own sum of the values in one step, when it has one
    };
    std::vector<Folded> folded;
    // A sum of the sums' rows, once for the values that name it alike (the
    // pieces of their own column and of the kilograms): the row's column.
    auto sumColumn = [&](Fold fold, const QString& value, const QVariantList& params,
                         const SqlFragment& aggregate = {}) {
      size_t k = 0;
      while (k < folded.size() &&
             (folded[k].fold != fold || folded[k].value.sql != value || folded[k].value.params != params))
        ++k;
      if (k == folded.size()) folded.push_back({QString("dx_p%1").arg(k), fold, {value, params}, aggregate});
      return name + "." + quoteIdent(folded[k].column);
    };
    for (size_t i = 0; i < items_.size(); ++i) {
      const Item& it = items_[i];
      if (!it.summed) {
        keep(it.refs);
        continue;
      }
      if (linesOnly(it.refs)) {
        // A line's own value, summed over the lines of the row as the
        // records' rows add it up: an amount as its column prints it.
        const bool money = it.frag.type == ColType::Money;
        const bool printed = it.format == Format::Default || it.format == Format::Amount;
        // A product's printed amounts, which a server sums quicker in one
        // step than each line's product rounded on its own.
        std::optional<SqlFragment> inOneStep;
        if (money && printed && d.isServer()) {
          inOneStep = compileSumPrinted(it.expression, resolver(), error, d);
          refs_.clear();
          if (!error->isEmpty()) return std::nullopt;
        }
        const QString column =
            money ? sumColumn(Fold::MoneySum, printed ? d.printedMoney(it.raw.sql) : it.raw.sql, it.raw.params,
                              inOneStep.value_or(SqlFragment{}))
                  : sumColumn(Fold::Sum, it.frag.sql, it.frag.params);
        out.summed[i] = {column, {}, it.frag.type};
        continue;
      }
      // kilograms(pieces, grams) of the lines' pieces and the grams of the
      // joined row: the pieces summed, weighed once.
      refs_.clear();
      QString why;
      const auto pieces = compileKilogramsPieces(it.expression, resolver(), &why, d);
      if (!pieces || !linesOnly(refs_)) return std::nullopt;
      refs_.clear();
      const QString inRow = sumColumn(Fold::Sum, pieces->sql, pieces->params);
      const auto weighed = compileKilogramsOf(it.expression, {inRow, {}, ColType::Double}, resolver(), error, d);
      if (!weighed) return std::nullopt;
      keep(refs_);
      out.summed[i] = *weighed;
    }
    // The joins name the columns they join on.
    for (size_t i = 1; i < sources_.size(); ++i) {
      if (sources_[i].join == JoinKind::None) continue;
      refs_.clear();
      if (!compileCondition(sources_[i].on, resolver(static_cast<int>(i) + 1), error, d)) return std::nullopt;
      keep(refs_);
    }
    // The conditions on the lines alone select the lines; the others, the
    // sums' rows with what joins them.
    std::vector<ColumnRefs> conditionRefs;
    const auto conditions = compileConjuncts(
        req_.formula, resolver(), error, d, [&](int) {
          if (!conditionRefs.empty()) conditionRefs.back() = refs_;
          refs_.clear();
          conditionRefs.emplace_back();
        });
    if (!conditions) return std::nullopt;
    if (!conditionRefs.empty()) conditionRefs.back() = refs_;
    QStringList linesWhere, rowsWhere;
    QVariantList linesWhereParams;
    for (size_t c = 0; c < conditions->size(); ++c) {
      const SqlFragment& f = (*conditions)[c];
      if (linesOnly(conditionRefs[c])) {
        linesWhere << f.sql;
        linesWhereParams += f.params;
      } else {
        keep(conditionRefs[c]);
        rowsWhere << f.sql;
        out.where.params += f.params;
      }
    }
    out.where.sql = rowsWhere.join(" AND ");
    // A sort field of the lines: its first (last) value in the sums' row.
    const size_t sumCount = folded.size();
    bool textSorts = false;
    for (const QString& field : sortFields) {
      QString f = field.trimmed();
      const bool descending = f.startsWith('-');
      if (f.startsWith('+') || f.startsWith('-')) f = f.mid(1);
      refs_.clear();
      const auto v = compileValue(f, resolver(), error, d);
      if (!v) return std::nullopt;
      if (!linesOnly(refs_)) {
        keep(refs_);
        out.sorts.push_back(*v);
        continue;
      }
      const QString column = QString("dx_s%1").arg(folded.size() - sumCount);
      folded.push_back({column, descending ? Fold::Max : Fold::Min, *v});
      textSorts = textSorts || v->type == ColType::Text;
      out.sorts.push_back({name + "." + quoteIdent(column), {}, v->type});
    }
    refs_.clear();
    if (keys.isEmpty()) return std::nullopt;
    // Whole numbers first: a file sorts the lines into their rows, and
    // compares such keys quicker than texts.
    std::stable_partition(keyNames.begin(), keyNames.end(), [&first](const QString& column) {
      return first.columns.value(column.toLower()).type != ColType::Text;
    });
    const QString from = QString(" FROM %1.%2 AS %3").arg(quoteIdent(first.schema), quoteIdent(first.stored), name);
    const QString lines = from + (linesWhere.isEmpty() ? QString() : " WHERE " + linesWhere.join(" AND "));
    // Where the engine sorts every line to group them (a file), the program
    // groups them by a hash of the keys into a table of the connection; the
    // binary collation of its least and greatest values leaves the texts
    // of the sort fields to the engine.
    if (d.groupsLargeByHash() && !textSorts) {
      file_grouping::Grouping g;
      QStringList select;
      for (const QString& column : keyNames) {
        QString declared;
        QSqlError e;
        if (!file_grouping::declaredColumn(conn_.db(), first.schema, first.stored, column, &declared, &e)) {
          *error = QString("Tabelata %1 ne moze da se procita: %2").arg(first.name, e.text());
          return std::nullopt;
        }
        g.keys.push_back({column, declared});
        select << name + "." + quoteIdent(column);
      }
      for (const Folded& f : folded) {
        g.folds.push_back({f.column, f.fold});
        select << f.value.sql;
        g.params += f.value.params;
      }
      g.select = "SELECT " + select.join(", ") + from;
      g.where = linesWhere.join(" AND ");
      g.params += linesWhereParams;
      g.table = conn_.temporaryTable();
      // A year's lines read in parts side by side.
      g.file = first.file;
      g.rowNumber = name + "." + Dialect::rowId();
      out.table = "temp." + quoteIdent(g.table) + " AS " + name;
      out.grouping = std::move(g);
      return out;
    }
    QStringList select, groupBy;
    QVariantList params;
    for (const QString& column : keyNames) {
      const QString c = name + "." + quoteIdent(column);
      const SourceColumn& sc = first.columns.value(column.toLower());
      if (sc.type == ColType::Text) {
        groupBy << d.exactGroupKey(c);
        select << QString("%1 AS %2").arg(d.groupedTextColumn(c), quoteIdent(column));
      } else {
        groupBy << c;
        select << QString("%1 AS %2").arg(c, quoteIdent(column));
      }
    }
    for (const Folded& f : folded) {
      QString folding;
      switch (f.fold) {
        case Fold::Sum: folding = "SUM(" + f.value.sql + ")"; break;
        case Fold::MoneySum: folding = d.rawSum(f.value.sql); break;
        case Fold::Min: folding = "MIN(" + f.value.sql + ")"; break;
        case Fold::Max: folding = "MAX(" + f.value.sql + ")"; break;
      }
      if (!f.aggregate.sql.isEmpty()) {
        select << QString("%1 AS %2").arg(f.aggregate.sql, quoteIdent(f.column));
        params += f.aggregate.params;
        continue;
      }
      select << QString("%1 AS %2").arg(folding, quoteIdent(f.column));
      params += f.value.params;
    }
    out.table = "(SELECT " + select.join(", ") + lines + " GROUP BY " + groupBy.join(", ") + ") AS " + name;
    out.params = params + linesWhereParams;
    return out;
  }

  // The query of a report whose innermost group is "summed": the records
  // as the plain query reads them (`select`, the first table and `joins`,
  // `where`), summed by the database into one row for each value of every
  // item but the summed columns, so a group's records of one value in all
  // of them are one row.  A summed amount is the sum of its records'
  // amounts as the column prints them, as the records' rows would add up.
  // The rows come in the order of the groups, and within a group in the
  // order of their first records by the sort fields, so that the group
  // takes the values of its first record.
  std::optional<SummedQuery> summedQuery(const QStringList& select, const QString& first, const QString& joins,
                                         const QVariantList& joinParams, const SqlFragment& where, QString* error) {
    const Dialect& d = *dialect_;
    SummedQuery out;
    QStringList sortFields;
    for (const QString& field : req_.sortFields + req_.tpl.sort) {
      const auto s = compileSortField(field, resolver(), error, d);
      if (!s) return std::nullopt;
      if (!s->isEmpty()) sortFields << field;
    }
    std::optional<LinesFirst> lines = linesFirst(sortFields, error);
    if (!error->isEmpty()) return std::nullopt;
    if (lines && lines->grouping) grouping_ = std::move(lines->grouping);
    QStringList inner, outer, groupBy;
    QVariantList innerParams, outerParams, sortParams;
    for (size_t i = 0; i < items_.size(); ++i) {
      const Item& it = items_[i];
      const QString x = QString("x.c%1").arg(i);
      QString value = x;
      // A value of the parameter row, known before the query: read once,
      // not with every record.
      if (isNaslovTable(it.table) && !it.frag.params.isEmpty()) {
        constantItems_.push_back(static_cast<int>(i));
        continue;
      }
      if (it.summed && lines) {
        inner << QString("%1 AS c%2").arg(lines->summed[i].sql).arg(i);
        innerParams += lines->summed[i].params;
      } else if (it.summed && it.frag.type == ColType::Money) {
        inner << QString("%1 AS c%2").arg(it.raw.sql).arg(i);
        innerParams += it.raw.params;
      } else {
        inner << select[static_cast<qsizetype>(i)];
        innerParams += it.frag.params;
      }
      if (it.summed && it.frag.type == ColType::Money) {
        if (it.format == Format::Whole) {
          *error = "\"summed\" ne sobira iznosi vo celi denari";
          return std::nullopt;
        }
        // The sums' rows hold the lines' amounts as printed already.
        const bool printed = !lines && (it.format == Format::Default || it.format == Format::Amount);
        value = d.moneyResult(d.rawSum(printed ? d.printedMoney(x) : x));
      } else if (it.summed) {
        value = "SUM(" + x + ")";
      } else if (isNaslovTable(it.table)) {
        // The one parameter row: the same in every record.
        value = "MIN(" + x + ")";
      } else if (it.frag.type == ColType::Text) {
        groupBy << d.exactGroupKey(x);
        value = d.groupedText(x);
      } else {
        groupBy << x;
      }
      outer << QString("%1 AS c%2").arg(value).arg(i);
    }
    for (const GroupPlan& g : groups_) {
      if (g.inOrder) continue;
      // A text column of a table (of the case-folding type on a server)
      // ordered by its folded text, worked out once a group.
      const Item& it = items_[static_cast<size_t>(g.item)];
      const bool column = it.frag.type == ColType::Text && it.frag.params.isEmpty() && it.refs.size() == 1 &&
                          it.frag.sql == quoteIdent(sources_[static_cast<size_t>(it.refs.front().source)].name) + "." +
                                             quoteIdent(it.refs.front().column);
      if (d.isServer() && column)
        out.order << d.noCaseOrderKey(d.groupedText(QString("x.c%1").arg(g.item)));
      else
        out.order << QString("c%1").arg(g.item);
    }
    for (int k = 0; k < sortFields.size(); ++k) {
      QString f = sortFields[k].trimmed();
      const bool descending = f.startsWith('-');
      if (f.startsWith('+') || f.startsWith('-')) f = f.mid(1);
      std::optional<SqlFragment> v;
      if (lines) v = lines->sorts[static_cast<size_t>(k)];
      else v = compileValue(f, resolver(), error, d);
      if (!v) return std::nullopt;
      inner << QString("%1 AS s%2").arg(v->sql).arg(k);
      sortParams += v->params;
      QString term = QString(descending ? "MAX(x.s%1) DESC" : "MIN(x.s%1) ASC").arg(k);
      if (d.isServer()) term += descending ? " NULLS LAST" : " NULLS FIRST";
      out.order << term;
    }
    if (inner.isEmpty()) inner << QStringLiteral("1 AS c");
    if (outer.isEmpty()) outer << QStringLiteral("COUNT(*) AS c");  // the one record of the parameter row's values
    const QString from = (lines ? lines->table : first) + joins;
    QString records = QString("SELECT %1 FROM %2").arg(inner.join(", "), from);
    out.params = outerParams + innerParams + sortParams + (lines ? lines->params : QVariantList()) + joinParams;
    const SqlFragment& selected = lines ? lines->where : where;
    if (!selected.isEmpty()) {
      records += " WHERE " + selected.sql;
      out.params += selected.params;
    }
    out.sql = QString("SELECT %1 FROM (%2) AS x").arg(outer.join(", "), records);
    if (!groupBy.isEmpty()) out.sql += " GROUP BY " + groupBy.join(", ");
    if (!out.order.isEmpty()) out.sql += " ORDER BY " + out.order.join(", ");
    return out;
  }

  // A value of the query; the columns the resolver found since the last
  // item are the ones it names.
  int addItem(const SqlFragment& f, const QString& table, bool distinct = false) {
    ColumnRefs refs = std::move(refs_);
    refs_.clear();
    if (!distinct && f.params.isEmpty())
      for (size_t i = 0; i < items_.size(); ++i)
        if (!items_[i].summed && items_[i].frag.params.isEmpty() && items_[i].frag.sql == f.sql)
          return static_cast<int>(i);
    Item it{f, table};
    it.refs = std::move(refs);
    items_.push_back(std::move(it));
    return static_cast<int>(items_.size()) - 1;
  }

  BoundText bind(const std::vector<TextPiece>& pieces, QString* error) {
    BoundText out;
    for (const TextPiece& p : pieces) {
      BoundPiece b;
      b.text = p.text;
      b.format = p.format;
      b.cyr = p.cyr;
      b.zeros = p.zeros;
      if (!p.field) b.kind = BoundPiece::Literal;
      else if (p.text == "page") b.kind = BoundPiece::Page;
      else if (p.text == "pages") b.kind = BoundPiece::Pages;
      else if (p.text == "today") b.kind = BoundPiece::Today;
      else if (p.text == "value") b.kind = BoundPiece::Value;
      else if (p.expression) {
        QString why;
        const auto f = compileValue(p.text, resolver(), &why, *dialect_);
        if (!f) {
          *error = QString("Pogresno pole vo tekstot na izvestajot: %1").arg(why);
          return {};
        }
        b.kind = BoundPiece::Field;
        b.item = addItem(*f, {});
      } else if (p.text.startsWith("company.", Qt::CaseInsensitive)) {
        const QString name = p.text.mid(8);
        b.kind = BoundPiece::Company;
        for (int i = 0; i < static_cast<int>(std::size(kCompanyFields)); ++i)
          if (name.compare(QLatin1String(kCompanyFields[i]), Qt::CaseInsensitive) == 0) b.item = i;
        if (b.item < 0) {
          *error = QString("Pogresno pole vo tekstot na izvestajot: nepoznato pole {%1}").arg(p.text);
          return {};
        }
        needCompany_ = true;
      } else {
        const int dot = static_cast<int>(p.text.indexOf('.'));
        QString why;
        const auto col = resolver()(p.text.left(dot), p.text.mid(dot + 1), &why);
        if (!col) {
          *error = QString("Pogresno pole vo tekstot na izvestajot: %1").arg(why);
          return {};
        }
        b.kind = BoundPiece::Field;
        b.item = addItem({col->sql, col->params, col->type}, p.text.left(dot));
      }
      out.push_back(b);
    }
    return out;
  }

  QString evalPiece(const BoundPiece& p, const QVariantList& rec, const QString& groupValue) const {
    QString s;
    switch (p.kind) {
      case BoundPiece::Literal: return p.text;
      case BoundPiece::Field:
        s = displayValue(rec.value(p.item), items_[p.item].frag.type, p.format);
        if (p.zeros > 0 && !s.isEmpty() && !s.startsWith('-')) s = s.rightJustified(p.zeros, '0');
        break;
      case BoundPiece::Today: s = value::date(today()); break;
      case BoundPiece::Company: s = company_.value(p.item); break;
      case BoundPiece::Value: s = groupValue; break;
      case BoundPiece::Page:
      case BoundPiece::Pages: return {};
    }
    return p.cyr ? cyr::toDisplay(s) : s;
  }
  QString evalText(const BoundText& t, const QVariantList& rec, const QString& groupValue) const {
    QString out;
    for (const BoundPiece& p : t) out += evalPiece(p, rec, groupValue);
    return out;
  }

  // A text line of the blocks or the summary: in the display font when the
  // line asks for it (a field that is in it already stays as it is).
  // *filled: whether a field of it came out other than blank (a text of
  // literals only counts as filled).
  QString lineText(const TextLine& l, const BoundText& b, const QVariantList& rec, const QString& groupValue,
                   bool* filled = nullptr) const {
    QString out;
    bool fields = false, any = false;
    for (const BoundPiece& p : b) {
      if (p.kind == BoundPiece::Page || p.kind == BoundPiece::Pages) continue;
      const QString text = evalPiece(p, rec, groupValue);
      if (p.kind != BoundPiece::Literal) {
        fields = true;
        any = any || !text.trimmed().isEmpty();
      }
      out += l.cyr && !p.cyr ? cyr::toDisplay(text) : text;
    }
    if (filled) *filled = !fields || any;
    return out;
  }

  // The lines of the summary: each line's sum, or its sums for each value of
  // "per" in rising order; lines with the same "per" one after the other are
  // listed value by value.
  void summaryLines(const ReportTemplate& t, const QVariantList& head, PreparedReport& out) const {
    auto addLine = [&](size_t i, Money sum, const QString& per) {
      const TemplateSummary& ts = t.summary[i];
      if (ts.nonzero && sum.isZero()) return;
      out.summary.push_back({lineText(ts.label, summary_[i].label, head, per), value::amount(sum), ts.label.bold});
    };
    for (size_t i = 0; i < summary_.size();) {
      const SummaryPlan& first = summary_[i];
      if (first.perItem < 0) {
        addLine(i, first.total, {});
        ++i;
        continue;
      }
      size_t end = i + 1;
      while (end < summary_.size() && summary_[end].perText == first.perText) ++end;
      const value::Codec& c = value::codec(first.perType);
      std::vector<QVariant> keys;
      for (const SummaryPlan::Part& p : first.parts) keys.push_back(p.key);
      std::sort(keys.begin(), keys.end(), [&c](const QVariant& a, const QVariant& b) { return c.compare(a, b) < 0; });
      for (const QVariant& key : keys)
        for (size_t k = i; k < end; ++k)
          for (const SummaryPlan::Part& p : summary_[k].parts)
            if (c.compare(p.key, key) == 0) addLine(k, p.total, displayValue(key, first.perType, Format::Default));
      i = end;
    }
  }

  // The company's own data: partner 1 of the company database, the company
  // itself, or the source the template's folder names; blank without a
  // company database.
  bool readCompany(QString* error) {
    company_ = QStringList(static_cast<int>(std::size(kCompanyFields)));
    const QString path = req_.companyPath;
    if (path.trimmed().isEmpty()) return true;
    const DbPlace place = placeOf(path);
    if (!place.onServer() && !QFileInfo::exists(path)) {
      *error = missingData(path);
      return false;
    }
    ReadConnection c;
    if (!c.open(place, error)) {
      if (!c.missing()) *error = QString("Datotekata %1 ne moze da se otvori: %2").arg(path, *error);
      return false;
    }
    if (req_.companySource) {
      ResultOf<CompanyFields> own = req_.companySource(c.db());
      if (!own) {
        *error = QString("Podatocite na firmata ne mozat da se procitaat: %1").arg(own.message());
        return false;
      }
      company_.clear();
      for (const QString& v : own.value.inOrder()) company_ << v.trimmed();
      return true;
    }
    QSqlQuery q(c.db());
    q.setForwardOnly(true);
    q.prepare("SELECT d.dobIme1, d.dobAdresa, d.dobPtt, d.dobMesto, d.dobDanBroj, d.dobZiro, b.banIme, d.dobTelefon, "
              "d.dobFaks FROM dDobkup d LEFT JOIN dBanka b ON b.banKluc = d.dobBanka WHERE d.dobKluc = ?");
    q.addBindValue(1);
    if (!q.exec()) {
      *error = QString("Podatocite na firmata ne mozat da se procitaat: %1").arg(q.lastError().text());
      return false;
    }
    if (q.next()) {
      auto text = [&q](int i) { return q.value(i).toString().trimmed(); };
      company_ = {text(0), text(1), (text(2) + " " + text(3)).trimmed(), text(4), text(5), text(6), text(7), text(8)};
    }
    if (req_.tpl.forOthers) noteOwnTaxNumber(path, company_.value(kTaxNumberField));
    return true;
  }

  // The values of the parameter row alone, for the headings of a report
  // without records.
  QVariantList parameterRecord() {
    QVariantList rec;
    for (size_t i = 0; i < items_.size(); ++i) rec << QVariant();
    const Source* naslov = nullptr;
    for (const Source& s : sources_)
      if (isNaslov(s)) naslov = &s;
    if (!naslov) return rec;
    QStringList select;
    QVariantList params;
    std::vector<int> which;
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i].table.compare(naslov->name, Qt::CaseInsensitive) == 0) {
        select << items_[i].frag.sql;
        params += items_[i].frag.params;
        which.push_back(static_cast<int>(i));
      }
    if (select.isEmpty()) return rec;
    QSqlQuery q(conn_.db());
    const QString sql = QString("SELECT %1 FROM (SELECT * FROM %2.%3 ORDER BY %5 LIMIT 1) AS %4")
                            .arg(select.join(", "), quoteIdent(naslov->schema), quoteIdent(naslov->stored),
                                 quoteIdent(naslov->name), Dialect::rowId());
    q.prepare(sql);
    for (const QVariant& v : params) q.addBindValue(v);
    if (q.exec() && q.next())
      for (size_t k = 0; k < which.size(); ++k) rec[which[k]] = q.value(static_cast<int>(k));
    return rec;
  }

  QString cellText(const ColumnPlan& c, const QVariantList& rec) const {
    QString s = c.item >= 0 ? displayValue(rec.value(c.item), c.type, c.format) : evalText(c.text, rec, {});
    return c.cyr ? cyr::toDisplay(s) : s;
  }

  QString groupKey(const GroupPlan& g, const QVariantList& rec) const {
    const QVariant v = rec.value(g.item);
    if (v.isNull()) return QString();
    return g.type == ColType::Text ? v.toString().toLower() : v.toString();
  }

  // The records of `q`: the query's values of the items it selects, the
  // others (the parameter row's values a summed query leaves out) from
  // `constants`.
  void buildBands(RowReader& q, const QVariantList& constants, PreparedReport& out, bool withTotals,
                  std::vector<QVariantList>& firstRecord) {
    const int nItems = static_cast<int>(items_.size());
    const int nCols = static_cast<int>(columns_.size());
    const int nGroups = static_cast<int>(groups_.size());
    auto freshSums = [&]() {
      std::vector<Sum> s(nCols);
      for (int c = 0; c < nCols; ++c) {
        s[c].money = columns_[c].type == ColType::Money;
        s[c].balance = columns_[c].balance;
        s[c].format = columns_[c].format;
      }
      return s;
    };
    std::vector<Sum> totals = freshSums();
    std::vector<std::vector<Sum>> groupSums(nGroups, freshSums());
    std::vector<QVariantList> groupRecord(nGroups);
    std::vector<QString> keys(nGroups);
    bool first = true;

    auto sumCells = [&](const std::vector<Sum>& sums) {
      QStringList cells;
      for (int c = 0; c < nCols; ++c) cells << (columns_[c].sum ? sums[c].shown(columns_[c].format) : QString());
      return cells;
    };
    auto groupValue = [&](int level, const QVariantList& rec) {
      return displayValue(rec.value(groups_[level].item), groups_[level].type, Format::Default);
    };
    // Where each open group's bands start and how many detail rows it shows;
    // the first two summed columns of an "unbalanced" group.
    std::vector<size_t> groupStart(nGroups, 0);
    std::vector<qint64> groupDetails(nGroups, 0);
    std::vector<int> summed;
    for (int c = 0; c < nCols && summed.size() < 2; ++c)
      if (columns_[c].sum && columns_[c].item >= 0) summed.push_back(c);
    auto leftOut = [&](int l) {
      if (groupDetails[l] == 0) return true;
      if (!groups_[l].unbalancedOnly || summed.size() < 2) return false;
      return groupSums[l][summed[0]].sameAs(groupSums[l][summed[1]]);
    };
    auto closeGroups = [&](int downTo) {
      for (int l = nGroups - 1; l >= downTo; --l) {
        const GroupPlan& g = groups_[l];
        if (leftOut(l)) {
          out.bands.erase(out.bands.begin() + static_cast<std::ptrdiff_t>(groupStart[l]), out.bands.end());
          for (int c = 0; c < nCols; ++c) {
            totals[c].subtract(groupSums[l][c]);
            for (int m = 0; m < l; ++m) groupSums[m][c].subtract(groupSums[l][c]);
          }
          for (int m = 0; m < l; ++m) groupDetails[m] -= groupDetails[l];
          continue;
        }
        if (g.hideDetails) {
          // The group's one row: its sums under the summed columns, the
          // values of its first record under the others.
          Band row;
          row.kind = Band::Detail;
          for (int c = 0; c < nCols; ++c)
            row.cells << (columns_[c].sum ? groupSums[l][c].shown(columns_[c].format) : cellText(columns_[c], groupRecord[l]));
          out.bands.push_back(std::move(row));
          continue;
        }
        if (!g.hasFooter) continue;
        Band b;
        b.kind = Band::GroupFooter;
        b.level = l;
        b.text = evalText(g.footer, groupRecord[l], groupValue(l, groupRecord[l]));
        if (g.headerCyr) b.text = cyr::toDisplay(b.text);
        b.cells = sumCells(groupSums[l]);
        out.bands.push_back(std::move(b));
      }
    };

    // The records stand for their group's one row only.
    const bool hidden = nGroups > 0 && groups_.back().hideDetails;
    std::vector<int> placeOf(static_cast<size_t>(nItems), -1);  // the query's place of each item
    int selected = 0;
    {
      std::vector<bool> constant(static_cast<size_t>(nItems), false);
      for (int i : constantItems_) constant[static_cast<size_t>(i)] = true;
      for (int i = 0; i < nItems; ++i)
        if (!constant[static_cast<size_t>(i)]) placeOf[static_cast<size_t>(i)] = selected++;
    }
    std::vector<QVariant> read(static_cast<size_t>(selected));
    QVariantList rec = constants;
    while (q.next()) {
      q.values(0, selected, read.data());
      for (int i = 0; i < nItems; ++i)
        if (placeOf[static_cast<size_t>(i)] >= 0) rec[i] = std::move(read[static_cast<size_t>(placeOf[static_cast<size_t>(i)])]);
      if (first) firstRecord.push_back(rec);
      int level = nGroups;
      for (int l = 0; l < nGroups; ++l) {
        const QString k = groupKey(groups_[l], rec);
        if (first || k != keys[l]) {
          level = l;
          break;
        }
      }
      if (level < nGroups) {
        if (!first) closeGroups(level);
        for (int l = level; l < nGroups; ++l) {
          keys[l] = groupKey(groups_[l], rec);
          groupRecord[l] = rec;
          groupSums[l] = freshSums();
          groupStart[l] = out.bands.size();
          groupDetails[l] = 0;
          if (groups_[l].form) forms_.push_back({rec, std::vector<Money>(placedSums_.size()), out.bands.size()});
          if (groups_[l].hideDetails || groups_[l].form) continue;
          Band b;
          b.kind = Band::GroupHeader;
          b.level = l;
          b.text = evalText(groups_[l].header, rec, groupValue(l, rec));
          if (groups_[l].headerCyr) b.text = cyr::toDisplay(b.text);
          out.bands.push_back(std::move(b));
        }
      }
      // The one form of a report without "form per": its first record's.
      if (forms_.empty()) forms_.push_back({rec, std::vector<Money>(placedSums_.size()), out.bands.size()});
      for (size_t i = 0; i < placedSums_.size(); ++i)
        if (placedSums_[i] >= 0) forms_.back().sums[i] += Money::fromDb(rec.value(placedSums_[i])).asPrinted();
      first = false;
      Band d;
      d.kind = Band::Detail;
      if (!hidden) d.cells.reserve(nCols);
      for (int c = 0; c < nCols; ++c) {
        const ColumnPlan& cp = columns_[c];
        if (!hidden) d.cells << cellText(cp, rec);
        if (cp.sum && cp.item >= 0) {
          const QVariant& v = rec.at(cp.item);
          totals[c].add(v);
          for (int l = 0; l < nGroups; ++l) groupSums[l][c].add(v);
        }
      }
      if (!hidden) out.bands.push_back(std::move(d));
      for (int l = 0; l < nGroups; ++l) ++groupDetails[l];
      for (SummaryPlan& s : summary_) s.add(rec);
    }
    if (!first) closeGroups(0);
    if (withTotals) {
      Band b;
      b.kind = Band::Totals;
      b.cells = sumCells(totals);
      out.bands.push_back(std::move(b));
    }
  }

  const DataRequest& req_;
  DataResolution* res_;
  ReadConnection conn_;
  const Dialect* dialect_ = &Dialect::of(Engine::Sqlite);
  std::vector<Source> sources_;
  std::vector<Item> items_;
  std::vector<ColumnPlan> columns_;
  std::vector<GroupPlan> groups_;
  std::vector<SummaryPlan> summary_;
  // The form's "sum" boxes: each box's item (-1: a text); the forms read.
  std::vector<int> placedSums_;
  std::vector<Form> forms_;
  bool needCompany_ = false;
  QStringList company_;  // kCompanyFields' values
  QHash<QString, QVariant> parameterRow_;
  bool parameterRowRead_ = false;
  // The columns the resolver found, in order (taken by addItem).
  mutable ColumnRefs refs_;
  // The sums' rows the program makes before the query (LinesFirst).
  std::optional<file_grouping::Grouping> grouping_;
  // The items the query leaves out: values of the parameter row, read once.
  std::vector<int> constantItems_;
};

}  // namespace data_detail

std::shared_ptr<PreparedReport> prepareReport(const DataRequest& request, DataResolution* resolution,
                                              QString* error) {
  QString err;
  std::shared_ptr<PreparedReport> out;
  {
    data_detail::Builder b(request, resolution);
    out = b.run(&err);
  }
  if (!out && error) *error = err.isEmpty() ? QString("Izvestajot ne moze da se napravi.") : err;
  return out;
}

}  // namespace dx::report
