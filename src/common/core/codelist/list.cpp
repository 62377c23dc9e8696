#include "common/core/codelist/list.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"

#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/report/formula.h"
#include "common/core/session.h"

namespace dx::codelist {

QString formulaLiteral(const QString& text) { return report::formulaText(text); }

QString likeFormula(const QString& field, const QString& pattern, bool blank) {
  return field + (blank ? " like " : " like") + formulaLiteral(pattern);
}

ListQuery startsWithCondition(const QString& column, const QString& letters, bool textColumn) {
  const QString c = quoteIdent(column);
  const Dialect& d = Dialect::company();
  if (!textColumn) {
    // A number written as text: no range of the column holds it.
    ListQuery q;
    q.where = d.textCompare(QString("substr(%1, 1, ?)").arg(d.asText(c)), "=", "?");
    q.params = {static_cast<qlonglong>(letters.size()), letters};
    return q;
  }
  // A text that begins with the letters lies between them and the letters
  // followed by the highest character.
  static const QString kHighest = QString::fromUcs4(U"\U0010FFFF");
  ListQuery q;
  q.where = QString("%1 >= ? AND %1 < ? AND %2")
                .arg(c, d.textCompare(QString("substr(%1, 1, ?)").arg(d.asText(c)), "=", "?"));
  q.params = {letters, letters + kHighest, static_cast<qlonglong>(letters.size()), letters};
  return q;
}

QString startsWithFormula(const QString& field, int length, const QString& parameterField) {
  return QString("left(%1, %2) = left(%3, %2)").arg(field).arg(length).arg(parameterField);
}

QString escapeLike(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (c == '\\' || c == '%' || c == '_') out += '\\';
    out += c;
  }
  return out;
}

ListLogic::ListLogic(const ListDef& def)
    : def_(def), order_(def.initialOrder), filter_(def.initialFilter) {}

void ListLogic::select(int order, int filter) {
  if (order >= 0 && order < static_cast<int>(def_.orders.size())) order_ = order;
  if (filter >= 0 && filter < static_cast<int>(def_.filters.size())) filter_ = filter;
}

int ListLogic::lettersKey() const { return filter_ * 1000 + (def_.variant.lettersPerOrder ? order_ : 0); }

std::optional<QString> ListLogic::letters() const {
  const auto it = letters_.find(lettersKey());
  if (it == letters_.end()) return std::nullopt;
  return it->second;
}

void ListLogic::setLetters(const QString& letters) { letters_[lettersKey()] = letters; }

QString ListLogic::filterColumn() const {
  const ListFilter& f = currentFilter();
  return f.column.isEmpty() ? currentOrder().column : f.column;
}

QString ListLogic::filterFormulaField() const {
  const ListFilter& f = currentFilter();
  return f.formulaField.isEmpty() ? currentOrder().formulaField : f.formulaField;
}

QString ListLogic::lettersPrompt() const {
  const ListFilter& f = currentFilter();
  if (!f.promptsByOrder.empty())
    return f.promptsByOrder.at(std::min<size_t>(order_, f.promptsByOrder.size() - 1));
  return f.prompt.isEmpty() ? currentOrder().lettersPrompt : f.prompt;
}

namespace {

const ListFilter::OrderedBy* orderedUnder(const ListFilter& f, int order) {
  if (order < 0 || order >= static_cast<int>(f.orderedBy.size())) return nullptr;
  const ListFilter::OrderedBy& o = f.orderedBy[order];
  return o.column.isEmpty() ? nullptr : &o;
}

}  // namespace

QString ListLogic::orderColumn() const {
  const ListFilter::OrderedBy* o = orderedUnder(currentFilter(), order_);
  return o ? o->column : currentOrder().column;
}

QString ListLogic::thenColumn() const {
  const ListFilter::OrderedBy* o = orderedUnder(currentFilter(), order_);
  return o ? o->thenColumn : QString();
}

QStringList ListLogic::sortFields() const {
  const ListFilter::OrderedBy* o = orderedUnder(currentFilter(), order_);
  return o ? o->sortFields : QStringList{currentOrder().sortField};
}

ListQuery ListLogic::openingQuery() {
  if (def_.askOnOpening) return PrikaziRedosled();
  if (def_.openingStoredOrder) return shown_ = {def_.table, {}, {}, {}};
  if (!def_.openListsAll) return shown_ = query();
  return shown_ = {def_.table, {}, {}, def_.orders.at(def_.initialOrder).column};
}

std::optional<qint64> ListLogic::numberKept() const {
  const QString text = letters().value_or(QString()).trimmed();
  if (text.isEmpty()) return 0;  // no answer: no code
  bool ok = false;
  const qint64 n = text.toLongLong(&ok, 10);
  return ok ? std::optional<qint64>(n) : std::nullopt;
}

bool ListLogic::numberInRange(qint64 n) const {
  const ListFilter& f = currentFilter();
  return f.numberAbove < n && n < f.numberBelow;
}

bool ListLogic::likeBlank() const {
  const ListFilter& f = currentFilter();
  if (f.likeBlankUnder.contains(currentOrder().option)) return true;
  return f.likeBlank.value_or(def_.variant.likeBlank);
}

EmptyLetters ListLogic::emptyLetters() const {
  return currentFilter().emptyLetters.value_or(def_.variant.emptyLetters);
}

namespace list_detail {

bool asksText(FilterKind k) {
  return k == FilterKind::StartsWith || k == FilterKind::Contains || k == FilterKind::Equals ||
         k == FilterKind::Number;
}

}  // namespace list_detail

ListQuery ListLogic::query() const {
  ListQuery q{def_.table, {}, {}, orderColumn(), thenColumn()};
  const ListFilter& f = currentFilter();
  const QString text = letters().value_or(QString());
  switch (f.kind) {
    case FilterKind::All:
      break;
    case FilterKind::Condition:
      q.where = f.condition;
      break;
    case FilterKind::StartsWith:
      if (!text.isEmpty()) {
        const bool textColumn = schema::columnType(def_.table, filterColumn()) == schema::ColType::Text;
        const ListQuery cond = startsWithCondition(filterColumn(), text, textColumn);
        q.where = cond.where;
        q.params << cond.params;
      } else if (def_.variant.emptyLettersKeepNamed) {
        q.where = QString("%1 IS NOT NULL").arg(quoteIdent(filterColumn()));
      }
      break;
    case FilterKind::Contains:
      if (!text.isEmpty()) {
        q.where = Dialect::company().like(quoteIdent(filterColumn()));
        q.params << "%" + escapeLike(text) + "%";
      }
      break;
    case FilterKind::Equals:
      // The column's own collation compares the texts.
      if (!text.isEmpty()) {
        q.where = QString("%1 = ?").arg(quoteIdent(filterColumn()));
        q.params << text;
      }
      break;
    case FilterKind::Number:
      if (const std::optional<qint64> n = numberKept(); n && *n != 0 && numberInRange(*n)) {
        q.where = QString("%1 = ?").arg(quoteIdent(filterColumn()));
        q.params << static_cast<qlonglong>(*n);
      }
      break;
  }
  return q;
}

ListQuery ListLogic::PrikaziRedosled() {
  const ListFilter& f = currentFilter();
  if (list_detail::asksText(f.kind)) {
    const QString title = currentOrder().inputTitle.isEmpty() ? def_.inputTitle : currentOrder().inputTitle;
    const std::optional<QString> answer = inputBox(lettersPrompt(), title);
    const QString typed = answer.value_or(QString());
    setLetters(def_.variant.lettersUpperCased ? typed.toUpper() : typed);
    if (f.kind == FilterKind::StartsWith) lastTyped_ = *letters();
  }
  if (f.kind == FilterKind::Number) {
    const std::optional<qint64> n = numberKept();
    if (!n) {
      msgBox(f.badNumber, MsgIcon::Information);
      return shown_.table.isEmpty() ? shown_ = query() : shown_;
    }
    // A code outside the range keeps the listing as it is.
    if (*n != 0 && !numberInRange(*n) && !shown_.table.isEmpty()) return shown_;
  }
  return shown_ = query();
}

PrintRequest ListLogic::printRequest() const {
  PrintRequest r = printRequestOfFilter();
  // The selection every print of the list makes besides its filter's.
  if (!def_.printAlso.isEmpty()) r.formula = r.formula.isEmpty() ? def_.printAlso : r.formula + " and " + def_.printAlso;
  return r;
}

PrintRequest ListLogic::printRequestOfFilter() const {
  PrintRequest r;
  r.templatePath = def_.templatePath;
  r.dataFile0 = firma().PatekaFirma;
  r.windowTitle = companyFileOf(r.dataFile0);
  const ListFilter& f = currentFilter();
  if (!f.printsSortField) return r;
  const QStringList sorts = sortFields();
  r.sortField = sorts.value(0);
  r.moreSortFields = sorts.mid(1);
  if (def_.variant.printIgnoresFilter) return r;
  if (f.kind == FilterKind::StartsWith && def_.variant.lettersAsParameter) {
    const std::optional<QString> text = letters();
    if (text && !text->isEmpty()) r.formula = startsWithFormula(filterFormulaField(), text->size(), "{Naslov.Tekst1}");
    return r;
  }
  if (f.kind == FilterKind::StartsWith || f.kind == FilterKind::Contains) {
    const std::optional<QString> text = letters();
    const bool contains = f.kind == FilterKind::Contains;
    if (text && !text->isEmpty()) {
      // The typed letters match only themselves, as in the listing.
      const QString typed = report::likeLiteral(*text);
      r.formula = likeFormula(filterFormulaField(), contains ? "*" + typed + "*" : typed + "*", likeBlank());
    } else if (text && emptyLetters() == EmptyLetters::MatchAll) {
      r.formula = likeFormula(filterFormulaField(), "*", likeBlank());
    }
  } else if (f.kind == FilterKind::Condition) {
    r.formula = f.conditionFormula;
  } else if (f.kind == FilterKind::Equals) {
    const std::optional<QString> text = letters();
    if (text && !text->isEmpty()) {
      const std::vector<QString>& ops = f.equalsOperators;
      const QString op = ops.empty() ? QStringLiteral("=") : ops.at(std::min<size_t>(order_, ops.size() - 1));
      r.formula = filterFormulaField() + op + formulaLiteral(*text);
    }
  } else if (f.kind == FilterKind::Number && letters()) {
    // The parsed number, never the typed text.
    if (const std::optional<qint64> n = numberKept(); n && numberInRange(*n))
      r.formula = filterFormulaField() + "=" + QString::number(*n);
  }
  return r;
}

report::Launch ListLogic::printLaunch(int report) const {
  const PrintRequest r = printRequest();
  report::Launch l;
  l.templateFile = r.templatePath;
  l.title = r.windowTitle;
  l.companyPath = r.dataFile0;
  l.dataFiles[0] = r.dataFile0;
  l.sortFields[0] = r.sortField;
  for (int i = 0; i < r.moreSortFields.size() && i + 1 < static_cast<int>(l.sortFields.size()); ++i)
    l.sortFields[i + 1] = r.moreSortFields[i];
  l.formula = r.formula;
  l.naslov = report::Params{};
  if (report >= 0 && report < static_cast<int>(def_.reports.size())) {
    const ListReport& rep = def_.reports[report];
    l.templateFile = rep.templatePath;
    if (!rep.windowTitle) l.title.clear();
    for (int i = 0; i < static_cast<int>(rep.dataFiles.size()); ++i) {
      switch (rep.dataFiles[i]) {
        case ReportData::None: l.dataFiles[i].clear(); break;
        case ReportData::Company: l.dataFiles[i] = r.dataFile0; break;
        case ReportData::Parameters: l.dataFiles[i] = report::parameterData(); break;
      }
    }
  }
  if (const ListFilter& f = currentFilter(); !f.heading.isEmpty()) {
    // The filter's heading, with its answer.
    const QString answer = list_detail::asksText(f.kind) ? letters().value_or(QString()) : QString();
    l.naslov->push_back({"Tekst1", f.heading + answer});
  } else if (def_.variant.lettersInTekst1) {
    // The letters last typed under any filter of the list.
    l.naslov->push_back({"Tekst1", lastTyped_});
  } else if (def_.variant.lettersAsParameter && currentFilter().kind == FilterKind::StartsWith) {
    if (const std::optional<QString> text = letters()) l.naslov->push_back({"Tekst1", *text + "*"});
  }
  return l;
}

}  // namespace dx::codelist
