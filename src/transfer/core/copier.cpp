#include "transfer/core/copier.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QUuid>
#include <optional>

#include "common/core/db/bulk_insert.h"
#include "common/core/db/db.h"
#include "common/core/db/db_place.h"
#include "common/core/db/dialect.h"
#include "common/core/db/kept.h"
#include "common/core/db/row_reader.h"
#include "common/core/db/schema.h"
#include "common/core/db/transaction.h"
#include "common/core/own_company.h"
#include "common/core/paths.h"
#include "common/core/value.h"
#include "finance/core/journal_table.h"

namespace dx::transfer {

ColumnTransform storedKindOf(const QString& column) {
  return {column, [column](const Row& row) {
            const QVariant v = row.value(column);
            return v.isNull() ? v : QVariant(nalog::storedKind(v.toString()));
          }};
}

CopyRule copyRule(const char* label, const char* table, Algorithm algorithm, std::vector<KeyColumn> key,
                  QStringList columns, const char* empty) {
  CopyRule r;
  r.label = QString::fromLatin1(label);
  r.table = QString::fromLatin1(table);
  r.algorithm = algorithm;
  r.key = std::move(key);
  r.columns = std::move(columns);
  r.emptyMessage = QString::fromLatin1(empty);
  return r;
}

// ---- rows and keys ---------------------------------------------------------

QVariant Row::value(const QString& column) const {
  const auto it = index_->constFind(column.toLower());
  return it == index_->constEnd() ? QVariant() : values_->at(*it);
}

bool Row::has(const QString& column) const { return index_->contains(column.toLower()); }

const TableOutcome* CopyReport::outcome(const QString& table) const {
  for (const TableOutcome& t : tables)
    if (t.table.compare(table, Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

namespace {

// A text as keys compare it: the letters A to Z and the 7-bit layout's
// letters ч ш ж ѓ ќ ("KO^ANI" is "Ko~ani", value::caseFolded) without regard
// to case, every other character as it is.
QString foldedText(const QString& s) {
  QString out = s;
  for (QChar& ch : out) {
    if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ch = QChar(ch.unicode() - 32);
    for (int i = 0; value::kSmallLetterSigns[i]; ++i)
      if (ch == QLatin1Char(value::kSmallLetterSigns[i])) ch = QLatin1Char(value::kCapitalLetterSigns[i]);
  }
  return out;
}

// One key value in the form keys are compared in; nullopt for an empty one.
std::optional<QString> keyPart(const QVariant& v, KeyType type) {
  if (!v.isValid() || v.isNull()) return std::nullopt;
  if (type == KeyType::Text) return QStringLiteral("t") + foldedText(v.toString());
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok) return QStringLiteral("t") + foldedText(v.toString().trimmed());
  if (d == static_cast<double>(static_cast<qint64>(d)) && d > -9.0e15 && d < 9.0e15)
    return QStringLiteral("n") + QString::number(static_cast<qint64>(d));
  return QStringLiteral("n") + QString::number(d, 'g', 17);
}

// The whole key of a row read as `values` (key columns at `at`).
std::optional<QString> keyOf(const std::vector<KeyColumn>& key, const std::function<QVariant(int)>& at) {
  QString k;
  for (size_t i = 0; i < key.size(); ++i) {
    const std::optional<QString> p = keyPart(at(static_cast<int>(i)), key[i].type);
    if (!p) return std::nullopt;
    if (i) k += QChar(0x1f);
    k += *p;
  }
  return k;
}

// A description as the consolidated chart compares it; nullopt for none.
std::optional<QString> description(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return std::nullopt;
  return value::caseFolded(v.toString().trimmed());
}

bool passes(const RowFilter& f, const Row& row) {
  const QVariant v = row.value(f.column);
  if (!v.isValid() || v.isNull()) return false;
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok) return false;
  switch (f.op) {
    case RowFilter::Op::Less: return d < f.bound;
    case RowFilter::Op::LessOrEqual: return d <= f.bound;
    case RowFilter::Op::Greater: return d > f.bound;
    case RowFilter::Op::GreaterOrEqual: return d >= f.bound;
    case RowFilter::Op::Equal: return d == f.bound;
    case RowFilter::Op::NotEqual: return d != f.bound;
  }
  return false;
}

bool containsName(const QStringList& names, const QString& n) { return names.contains(n, Qt::CaseInsensitive); }

// What one rule's run keeps between its rows.
struct TargetRow {
  QVariant rowId;          // invalid for a row this copy added
  QVariantList values;     // the update columns as the target holds them
};

// Keys this copy added, per table (lower case), for AddedBy.
struct Added {
  KeyType type = KeyType::Number;
  QSet<QString> keys;
};

class RuleRun {
 public:
  RuleRun(const QSqlDatabase& source, const QSqlDatabase& target, const CopyRule& rule, const QString& company,
          CopyReport& report, QHash<QString, Added>& added)
      : src_(source), dst_(target), rule_(rule), company_(company), report_(report), added_(added) {}

  // False with report_.failure set on a database error.
  bool run();

 private:
  void leaveOut(const QString& reason) { report_.leftOut.push_back({rule_.table, company_, reason}); }
  bool fail(const QSqlError& e, const QString& title) {
    report_.failure = Result::dbError(e, title);
    report_.failedTable = rule_.table;
    return false;
  }
  bool resolveColumns(const QStringList& srcCols, const QStringList& dstCols);
  bool readTarget();
  bool insert(const Row& row);
  bool flush();
  bool updateRow(const TargetRow& t, const Row& row, const QStringList& cols, const QString& keyWhere,
                 const QVariantList& keyValues);
  bool carryOwn(const Row& row, const QString& key, const QString& keyWhere, const QVariantList& keyValues);
  QVariant written(const QString& column, const Row& row) const;

  QSqlDatabase src_, dst_;
  const CopyRule& rule_;
  QString company_;
  CopyReport& report_;
  QHash<QString, Added>& added_;
  TableOutcome out_;

  QString srcTable_, dstTable_;
  QStringList columns_;        // written into new rows, in order
  QStringList updateColumns_;  // rewritten on found rows (KeyedUpdate, SingleRow)
  QStringList insertColumns_;  // columns_ and the defaults' columns
  QHash<QString, TargetRow> targetRows_;              // by key: the first row of each key
  QHash<QString, QSet<QString>> descriptions_;        // Consolidated: by key
  QSet<QString> nullDescription_;                     // Consolidated: keys with a row without one
  int targetCount_ = 0;
  bool secondRowAdmitted_ = true;
  std::optional<BulkInsert> inserted_;  // the new rows, on their way to the target
};

QVariant RuleRun::written(const QString& column, const Row& row) const {
  for (const ColumnTransform& t : rule_.transforms)
    if (t.column.compare(column, Qt::CaseInsensitive) == 0) return t.value(row);
  return row.value(column);
}

bool RuleRun::resolveColumns(const QStringList& srcCols, const QStringList& dstCols) {
  auto transformed = [&](const QString& c) {
    for (const ColumnTransform& t : rule_.transforms)
      if (t.column.compare(c, Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  for (const KeyColumn& k : rule_.key) {
    if (!containsName(srcCols, k.name) && !transformed(k.name)) {
      leaveOut(QString::fromLatin1(kMsgKeyMissingInRule).arg(k.name) + " (" + kMsgTableMissingInSource + ")");
      return false;
    }
    if (!containsName(dstCols, k.name)) {
      leaveOut(QString::fromLatin1(kMsgKeyMissingInRule).arg(k.name) + " (" + kMsgTableMissingInTarget + ")");
      return false;
    }
  }
  QStringList wanted = rule_.columns;
  if (wanted.isEmpty())
    for (const QString& c : srcCols)
      if (containsName(dstCols, c) && !containsName(rule_.never, c)) wanted << c;
  for (const QString& c : wanted) {
    if (!containsName(dstCols, c)) {
      leaveOut(QString::fromLatin1(kMsgColumnMissingInTarget).arg(c));
      continue;
    }
    if (!containsName(srcCols, c) && !transformed(c)) {
      leaveOut(QString::fromLatin1(kMsgColumnMissingInSource).arg(c));
      continue;
    }
    columns_ << c;
  }
  insertColumns_ = columns_;
  for (const ColumnDefault& d : rule_.defaults)
    if (!containsName(insertColumns_, d.column) && containsName(dstCols, d.column)) insertColumns_ << d.column;
  for (const QString& c : columns_) {
    if (rule_.algorithm == Algorithm::KeyedUpdate) {
      bool isKey = false;
      for (const KeyColumn& k : rule_.key) isKey = isKey || k.name.compare(c, Qt::CaseInsensitive) == 0;
      if (!isKey && !containsName(rule_.newOnly, c)) updateColumns_ << c;
    } else if (rule_.algorithm == Algorithm::SingleRow) {
      updateColumns_ << c;
    }
  }
  if (rule_.algorithm == Algorithm::Consolidated && !rule_.description.isEmpty() &&
      (!containsName(srcCols, rule_.description) || !containsName(dstCols, rule_.description))) {
    leaveOut(QString::fromLatin1(kMsgColumnMissingInTarget).arg(rule_.description));
    return false;
  }
  return true;
}

bool RuleRun::readTarget() {
  if (rule_.key.empty() && rule_.algorithm != Algorithm::SingleRow) return true;
  QStringList sel{Dialect::rowId()};
  for (const KeyColumn& k : rule_.key) sel << quoteIdent(k.name);
  const int firstUpdate = static_cast<int>(sel.size());
  for (const QString& c : updateColumns_) sel << quoteIdent(c);
  int descAt = -1;
  if (rule_.algorithm == Algorithm::Consolidated && !rule_.description.isEmpty()) {
    descAt = static_cast<int>(sel.size());
    sel << quoteIdent(rule_.description);
  }
  // The target's rows taken whole (a server's in one request, not a row at
  // a time).
  RowReader q(dst_, QString("SELECT %1 FROM %2 ORDER BY %3").arg(sel.join(", "), quoteIdent(dstTable_), Dialect::rowId()),
              {});
  while (q.next()) {
    ++targetCount_;
    const std::optional<QString> k = rule_.key.empty() ? std::optional<QString>(QString::number(targetCount_))
                                                       : keyOf(rule_.key, [&](int i) { return q.value(1 + i); });
    if (!k) continue;
    if (!targetRows_.contains(*k)) {
      TargetRow t;
      t.rowId = q.value(0);
      for (int i = 0; i < updateColumns_.size(); ++i) t.values << q.value(firstUpdate + i);
      targetRows_.insert(*k, t);
    }
    if (descAt >= 0) {
      if (const std::optional<QString> d = description(q.value(descAt)))
        descriptions_[*k].insert(*d);
      else
        nullDescription_.insert(*k);
    }
  }
  if (q.error().isValid()) return fail(q.error(), kTitleGreskaCitanje);
  if (rule_.algorithm == Algorithm::Consolidated) {
    // A table whose own key is the rule's key takes no second row of one key.
    if (const schema::Table* t = schema::findTable(schema::DbKind::Company, rule_.table)) {
      auto sameSet = [&](const QStringList& cols) {
        if (cols.isEmpty() || cols.size() > static_cast<int>(rule_.key.size())) return false;
        for (const QString& c : cols) {
          bool in = false;
          for (const KeyColumn& k : rule_.key) in = in || k.name.compare(c, Qt::CaseInsensitive) == 0;
          if (!in) return false;
        }
        return true;
      };
      if (sameSet(t->primaryKey)) secondRowAdmitted_ = false;
      for (const QStringList& u : t->unique)
        if (sameSet(u)) secondRowAdmitted_ = false;
    }
  }
  return true;
}

bool RuleRun::flush() {
  if (inserted_ && !inserted_->flush()) return fail(inserted_->error(), kTitleGreskaZapisuvanje);
  return true;
}

bool RuleRun::insert(const Row& row) {
  if (insertColumns_.isEmpty()) return true;
  QVariantList values;
  values.reserve(insertColumns_.size());
  for (const QString& c : insertColumns_) {
    if (containsName(columns_, c)) {
      values << written(c, row);
    } else {
      for (const ColumnDefault& d : rule_.defaults)
        if (d.column.compare(c, Qt::CaseInsensitive) == 0) values << d.value;
    }
  }
  if (!inserted_) inserted_.emplace(dst_, dstTable_, insertColumns_);
  if (!inserted_->add(values)) return fail(inserted_->error(), kTitleGreskaZapisuvanje);
  ++out_.added;
  return true;
}

bool RuleRun::updateRow(const TargetRow& t, const Row& row, const QStringList& cols, const QString& keyWhere,
                        const QVariantList& keyValues) {
  QStringList sets;
  QVariantList values;
  bool changed = false;
  for (int i = 0; i < cols.size(); ++i) {
    const QVariant v = written(cols[i], row);
    if (i < t.values.size() && value::sameStored(schema::columnType(rule_.table, cols[i]), t.values[i], v)) continue;
    changed = true;
    sets << quoteIdent(cols[i]) + " = ?";
    values << v;
  }
  if (!changed) {
    ++out_.unchanged;
    return true;
  }
  QString where;
  if (t.rowId.isValid()) {
    where = Dialect::rowId() + " = ?";
    values << t.rowId;
  } else {
    // A row this copy added: the only one of its key.
    if (!flush()) return false;
    where = keyWhere;
    values << keyValues;
  }
  // Kept prepared: the rows of a table change mostly the same columns, so
  // that a server parses the statement once and takes one request a row.
  QSqlError e;
  runKept(dst_, QString("UPDATE %1 SET %2 WHERE %3").arg(quoteIdent(dstTable_), sets.join(", "), where), values, &e);
  if (e.isValid()) return fail(e, kTitleGreskaZapisuvanje);
  ++out_.updated;
  return true;
}

// Partner 1 of the company's earlier year: added when the target lacks it,
// else every column of the rule but the key compared with the target's row
// and the changed ones written.
bool RuleRun::carryOwn(const Row& row, const QString& key, const QString& keyWhere, const QVariantList& keyValues) {
  const int added = out_.added, updated = out_.updated;
  const auto it = targetRows_.constFind(key);
  if (it == targetRows_.constEnd()) {
    if (!insert(row)) return false;
    targetRows_.insert(key, TargetRow{});
  } else {
    QStringList cols, sel;
    for (const QString& c : columns_) {
      bool isKey = false;
      for (const KeyColumn& k : rule_.key) isKey = isKey || k.name.compare(c, Qt::CaseInsensitive) == 0;
      if (isKey) continue;
      cols << c;
      sel << quoteIdent(c);
    }
    if (cols.isEmpty()) {
      ++out_.ownSame;
      return true;
    }
    TargetRow t;
    t.rowId = it->rowId;
    if (t.rowId.isValid()) {
      RowReader q(dst_,
                  QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(sel.join(", "), quoteIdent(dstTable_), Dialect::rowId()),
                  {t.rowId});
      if (q.next())
        for (int i = 0; i < cols.size(); ++i) t.values << q.value(i);
      if (q.error().isValid()) return fail(q.error(), kTitleGreskaCitanje);
    }
    if (!updateRow(t, row, cols, keyWhere, keyValues)) return false;
  }
  if (out_.added > added || out_.updated > updated)
    ++out_.ownCarried;
  else
    ++out_.ownSame;
  return true;
}

bool RuleRun::run() {
  out_.label = rule_.label;
  out_.table = rule_.table;
  srcTable_ = Dialect::storedTableName(src_, rule_.table);
  dstTable_ = Dialect::storedTableName(dst_, rule_.table);
  auto finish = [&] { report_.tables.push_back(out_); };
  if (srcTable_.isEmpty()) {
    leaveOut(kMsgTableMissingInSource);
    out_.emptySource = true;
    if (!rule_.emptyMessage.isEmpty()) report_.emptyMessages << rule_.emptyMessage;
    finish();
    return true;
  }
  if (dstTable_.isEmpty()) {
    leaveOut(kMsgTableMissingInTarget);
    finish();
    return true;
  }
  std::vector<Dialect::ColumnInfo> sc, dc;
  QSqlError e;
  if (!Dialect::tableColumns(src_, srcTable_, &sc, &e)) return fail(e, kTitleGreskaCitanje);
  if (!Dialect::tableColumns(dst_, dstTable_, &dc, &e)) return fail(e, kTitleGreskaCitanje);
  QStringList srcCols, dstCols;
  for (const auto& c : sc) srcCols << c.name;
  for (const auto& c : dc) dstCols << c.name;
  if (!resolveColumns(srcCols, dstCols)) {
    finish();
    return true;
  }
  if (!readTarget()) return false;

  QHash<QString, int> names;
  QStringList sel;
  for (const QString& c : srcCols) {
    names.insert(c.toLower(), static_cast<int>(sel.size()));
    sel << quoteIdent(c);
  }
  const int width = static_cast<int>(sel.size());
  // The source's rows as the typed reader gives them: the same values as a
  // query's, a server's taken in one request.
  RowReader q(src_, QString("SELECT %1 FROM %2 ORDER BY %3").arg(sel.join(", "), quoteIdent(srcTable_), Dialect::rowId()),
              {});
  if (q.error().isValid()) return fail(q.error(), kTitleGreskaCitanje);

  QString keyWhere;
  for (const KeyColumn& k : rule_.key) keyWhere += (keyWhere.isEmpty() ? "" : " AND ") + quoteIdent(k.name) + " = ?";
  Added* addedHere = nullptr;
  if (!rule_.key.empty()) {
    addedHere = &added_[rule_.table.toLower()];
    addedHere->type = rule_.key.front().type;
  }
  const Added* onlyFor = nullptr;
  if (rule_.onlyForAdded.isSet()) {
    static const Added none;
    const auto it = added_.constFind(rule_.onlyForAdded.table.toLower());
    onlyFor = it == added_.constEnd() ? &none : &*it;
  }
  const bool ownTable = rule_.table.compare(QString::fromLatin1(kOwnCompanyTable), Qt::CaseInsensitive) == 0;
  bool singleDone = false;
  QVariantList values(width);
  const Row row(&names, &values);
  while (q.next()) {
    q.values(0, width, values.data());
    ++out_.read;
    bool pass = true;
    for (const RowFilter& f : rule_.filters) pass = pass && passes(f, row);
    bool ownRow = false;
    if (pass && ownTable && isOwnCompanyPartner(row.value(QString::fromLatin1(kOwnCompanyKey)))) {
      if (!rule_.carriesOwnPartner) {
        ++out_.ownLeft;
        continue;
      }
      ownRow = true;
    }
    if (pass && rule_.where) pass = rule_.where(row);
    if (pass && onlyFor) {
      const std::optional<QString> k = keyPart(row.value(rule_.onlyForAdded.column), onlyFor->type);
      pass = k && onlyFor->keys.contains(*k);
    }
    if (!pass) {
      ++out_.filtered;
      continue;
    }
    std::optional<QString> key;
    QVariantList keyValues;
    if (!rule_.key.empty()) {
      for (const KeyColumn& k : rule_.key) keyValues << written(k.name, row);
      key = keyOf(rule_.key, [&](int i) { return keyValues[i]; });
      if (!key) {
        ++out_.noKey;
        continue;
      }
    }
    if (ownRow && key) {
      if (!carryOwn(row, *key, keyWhere, keyValues)) return false;
      continue;
    }
    auto addNew = [&]() -> bool {
      if (!insert(row)) return false;
      if (key) {
        // A row this copy added keeps no values: a later source row of its
        // key (a source whose key repeats) rewrites every column.
        targetRows_.insert(*key, TargetRow{});
        if (addedHere) {
          if (const std::optional<QString> first = keyPart(keyValues.front(), rule_.key.front().type))
            addedHere->keys.insert(*first);
        }
        if (rule_.algorithm == Algorithm::Consolidated) {
          if (const std::optional<QString> d = description(row.value(rule_.description)))
            descriptions_[*key].insert(*d);
          else
            nullDescription_.insert(*key);
        }
      }
      return true;
    };
    switch (rule_.algorithm) {
      case Algorithm::KeyedInsert:
        if (targetRows_.contains(*key)) {
          ++out_.unchanged;
        } else if (!addNew()) {
          return false;
        }
        break;
      case Algorithm::KeyedUpdate: {
        const auto it = targetRows_.find(*key);
        if (it == targetRows_.end()) {
          if (!addNew()) return false;
        } else {
          const TargetRow t = *it;
          if (!updateRow(t, row, updateColumns_, keyWhere, keyValues)) return false;
          if (it->values.size() == updateColumns_.size())
            for (int i = 0; i < updateColumns_.size(); ++i) it->values[i] = written(updateColumns_[i], row);
        }
        break;
      }
      case Algorithm::Append:
        if (key && targetRows_.contains(*key)) {
          ++out_.duplicates;
        } else if (!addNew()) {
          return false;
        }
        break;
      case Algorithm::Consolidated: {
        if (!targetRows_.contains(*key)) {
          if (!addNew()) return false;
          break;
        }
        const std::optional<QString> d = description(row.value(rule_.description));
        if (!d || nullDescription_.contains(*key) || descriptions_.value(*key).contains(*d)) {
          ++out_.unchanged;
          break;
        }
        if (!secondRowAdmitted_) {
          leaveOut(QString::fromLatin1(kMsgSecondRowRefused).arg(keyValues.front().toString()));
          ++out_.unchanged;
          break;
        }
        if (!insert(row)) return false;
        descriptions_[*key].insert(*d);
        break;
      }
      case Algorithm::SingleRow: {
        if (singleDone) {
          ++out_.filtered;
          break;
        }
        singleDone = true;
        if (targetCount_ == 0) {
          if (!addNew()) return false;
        } else if (targetRows_.contains(*key)) {
          ++out_.unchanged;
        } else if (rule_.replaceSingleRow) {
          if (targetRows_.isEmpty()) {
            ++out_.unchanged;
            break;
          }
          // The one row the target holds.
          const TargetRow t = targetRows_.begin().value();
          if (!updateRow(t, row, updateColumns_, keyWhere, keyValues)) return false;
        } else {
          leaveOut(QString::fromLatin1(kMsgOtherSingleRow).arg(rule_.label.isEmpty() ? rule_.table : rule_.label));
          ++out_.unchanged;
        }
        break;
      }
    }
  }
  if (q.error().isValid()) return fail(q.error(), kTitleGreskaCitanje);
  if (out_.read == 0) {
    out_.emptySource = true;
    if (!rule_.emptyMessage.isEmpty()) report_.emptyMessages << rule_.emptyMessage;
  }
  if (!flush()) return false;
  if (out_.noKey > 0) leaveOut(QString::fromLatin1(kMsgNoKeyRows).arg(out_.noKey));
  finish();
  return true;
}

}  // namespace

// ---- the source ------------------------------------------------------------

Source::~Source() {
  if (!connection_.isEmpty()) closeDatabase(connection_);
}

Source::Source(Source&& other) noexcept : connection_(std::move(other.connection_)), path_(std::move(other.path_)) {
  other.connection_.clear();
}

Source& Source::operator=(Source&& other) noexcept {
  if (this != &other) {
    if (!connection_.isEmpty()) closeDatabase(connection_);
    connection_ = std::move(other.connection_);
    path_ = std::move(other.path_);
    other.connection_.clear();
  }
  return *this;
}

QSqlDatabase Source::db() const { return QSqlDatabase::database(connection_, false); }

namespace {

QString cleanedPath(const QString& p) { return QDir::cleanPath(QFileInfo(p).absoluteFilePath()); }

bool samePlace(const QString& a, const QString& b) {
  const DbPlace pa = placeOf(a), pb = placeOf(b);
  if (pa.onServer() != pb.onServer()) return false;
  if (pa.onServer()) return pa.database.compare(pb.database, Qt::CaseInsensitive) == 0;
  return cleanedPath(a) == cleanedPath(b);
}

}  // namespace

ResultOf<Source> openSource(const QString& typed, const QString& openCompany) {
  auto refused = [](const QString& text) { return Result::refused(text).shownAs(MsgIcon::Information, kTitleCopy); };
  const QString path = typed.trimmed();
  const QString shown = QDir::toNativeSeparators(path);
  // Only a company database of a year folder of the data root.
  const QFileInfo fi(path);
  const bool companyName = fi.fileName().endsWith(QLatin1String(kCompanySuffix), Qt::CaseInsensitive) &&
                           !fi.fileName().startsWith(QLatin1String(kCompanionPrefix), Qt::CaseInsensitive);
  const int year = yearOf(cleanedPath(path));
  if (path.isEmpty() || !companyName || year == 0 ||
      QFileInfo(cleanedPath(path)).absolutePath() != cleanedPath(yearFolder(year)))
    return refused(QString::fromLatin1(kMsgSourceNotUnderRoot).arg(shown));
  const QString clean = placeOf(path).onServer() ? path : cleanedPath(path);
  if (!openCompany.isEmpty() && samePlace(clean, openCompany)) return refused(kMsgSourceIsOpenCompany);
  QString why;
  if (!databaseExists(clean, &why))
    return refused(why.isEmpty() ? QString::fromLatin1(kMsgSourceMissing).arg(shown) : why);

  Source s;
  const QString name = "dx_copy_" + QUuid::createUuid().toString(QUuid::WithoutBraces);
  const DbOpenResult open = openDatabaseForReading(name, clean);
  if (!open.ok) {
    closeDatabase(name);
    return refused(open.error.isEmpty() ? QString::fromLatin1(kMsgSourceNotCompany).arg(shown) : open.error);
  }
  s.connection_ = name;
  s.path_ = clean;
  const ResultOf<int> stored = schema::storedVersion(s.db());
  const int kindOf = schema::versionStamp(schema::DbKind::Company, 0);
  const bool company = stored.isOk() && (stored.value == 0 || stored.value / 1000000 == kindOf / 1000000) &&
                       !Dialect::storedTableName(s.db(), "dDobkup").isEmpty();
  if (!company) return refused(QString::fromLatin1(kMsgSourceNotCompany).arg(shown));
  return ResultOf<Source>::okWith(std::move(s));
}

// ---- the copy --------------------------------------------------------------

CopyReport copyTables(const QSqlDatabase& source, const QSqlDatabase& target, const std::vector<CopyRule>& rules,
                      const QString& company) {
  CopyReport report;
  report.company = company;
  Transaction tx(target, TxMode::Immediate);
  if (!tx.ok()) {
    report.failure = Result::dbError(tx.error(), kTitleGreskaZapisuvanje);
    return report;
  }
  QHash<QString, Added> added;
  for (const CopyRule& rule : rules) {
    RuleRun run(source, target, rule, company, report, added);
    if (!run.run()) return report;  // rolled back with `tx`
  }
  if (!tx.commit()) {
    report.failure = Result::dbError(tx.error(), kTitleGreskaZapisuvanje);
    report.failedTable.clear();
  }
  return report;
}

QVariant firstRowValue(const QSqlDatabase& db, const QString& table, const QString& column) {
  const QString stored = Dialect::storedTableName(db, table);
  if (stored.isEmpty() || !Dialect::hasColumn(db, stored, column)) return {};
  return scalar(db, QString("SELECT %1 FROM %2 ORDER BY %3 LIMIT 1")
                        .arg(quoteIdent(column), quoteIdent(stored), Dialect::rowId()));
}

QStringList reportLines(const CopyReport& report) {
  QStringList lines;
  for (const LeftOut& l : report.leftOut)
    lines << QString("%1 (%2): %3").arg(l.table, l.company, l.reason);
  if (!report.committed()) {
    const QString error = report.failure.isDbError() ? report.failure.errorText() : report.failure.message();
    lines << QString("%1 (%2): %3")
                 .arg(report.failedTable.isEmpty() ? QStringLiteral("-") : report.failedTable, report.company, error);
  }
  return lines;
}

}  // namespace dx::transfer
