#include "common/core/report/naslov.h"

#include "common/core/db/dialect.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QSqlQuery>
#include <optional>

#include "common/core/db/db_error.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/report/formula.h"
#include "common/core/session.h"
#include "common/core/value.h"

namespace dx::report {

namespace naslov_detail {

using schema::ColType;

struct StoredColumn {
  QString name;  // as the table spells it
  ColType type = ColType::Text;
};

// The columns of a table and their declared types, by lower-case name.
QHash<QString, StoredColumn> storedColumns(const QSqlDatabase& db, const QString& table) {
  QHash<QString, StoredColumn> out;
  std::vector<Dialect::ColumnInfo> cols;
  if (!Dialect::tableColumns(db, table, &cols)) return out;
  for (const Dialect::ColumnInfo& c : cols) out.insert(c.name.toLower(), {c.name, c.type});
  return out;
}

// A value as the refusal quotes it.
QString shown(const QVariant& v) {
  if (v.metaType() == QMetaType::fromType<Money>()) return value::amount(v.value<Money>());
  if (v.typeId() == QMetaType::QDate) return value::date(v.toDate());
  return v.toString();
}

void showRefused(const QString& text) { msgBox(text, MsgIcon::Critical, kTitleGreskaZapisuvanje); }

// Reports a write the database refused; always false.
bool writeFailed(const QSqlError& e) {
  PrikaziGreskiBaza(kTitleGreskaZapisuvanje, kLabelGreskaBroj, e);
  return false;
}

// The columns of `table` of the parameter database `db`; nullopt, after
// telling the user, when the database is closed or holds no such table.
std::optional<QHash<QString, StoredColumn>> parameterTable(const QSqlDatabase& db, const QString& table) {
  if (!db.isOpen()) {
    showRefused("Bazata so parametri za izvestaite ne e otvorena.");
    return std::nullopt;
  }
  auto cols = storedColumns(db, table);
  if (cols.isEmpty()) {
    showRefused(QString("Tabelata %1 ne postoi vo bazata so parametri za izvestaite.").arg(table));
    return std::nullopt;
  }
  return cols;
}

// The column of `table` that `p` names, as the table spells it, and the
// value stored for it; nothing, after telling the user, when the table
// lacks the column or the value does not fit it (`row` above 0: the row of
// the value, as the refusal names it).
std::optional<std::pair<QString, QVariant>> storedParam(const QHash<QString, StoredColumn>& cols, const Param& p,
                                                        const QString& table, int row = 0) {
  const auto it = cols.constFind(p.column.toLower());
  if (it == cols.constEnd()) {
    showRefused(QString("Kolonata %1 ne postoi vo tabelata %2.").arg(p.column, table));
    return std::nullopt;
  }
  const std::optional<QVariant> v = value::codec(it->type).store(p.value);
  if (!v) {
    const QString ofRow = row > 0 ? QString(" od redot %1").arg(row) : QString();
    showRefused(QString("Vrednosta '%1'%2 ne moze da se zapise vo kolonata %3 na tabelata %4.")
                    .arg(shown(p.value), ofRow, it->name, table));
    return std::nullopt;
  }
  return std::pair{it->name, *v};
}

// "INSERT INTO "<table>" (<names>) VALUES (?, ...)".
QString insertSql(const QString& table, const QStringList& names) {
  QStringList quoted, marks;
  for (const QString& n : names) {
    quoted << quoteIdent(n);
    marks << "?";
  }
  return QString("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteIdent(table), quoted.join(", "), marks.join(", "));
}

}  // namespace naslov_detail

bool polniNaslov(const Params& values) { return polniNaslov(values, bazaNaslov()); }

bool polniNaslov(const Params& values, const QSqlDatabase& db) {
  return polniNaslov(values, db, firma().PatekaFirma);
}

bool polniNaslov(const Params& values, const QSqlDatabase& dbIn, const QString& companyPath) {
  using namespace naslov_detail;
  QSqlDatabase db = dbIn;
  const auto table = parameterTable(db, "Naslov");
  if (!table) return false;
  const auto& cols = *table;

  Params all;
  bool hasFirma = false;
  for (const Param& p : values) hasFirma = hasFirma || p.column.compare("firma", Qt::CaseInsensitive) == 0;
  if (!hasFirma && !companyPath.isEmpty()) all.emplace_back("firma", companyCodeOf(companyPath));
  all.insert(all.end(), values.begin(), values.end());

  // Every value is checked before anything is written.
  QStringList names;
  QVariantList stored;
  for (const Param& p : all) {
    const auto v = storedParam(cols, p, "Naslov");
    if (!v) return false;
    const int at = static_cast<int>(names.indexOf(v->first));
    if (at >= 0) {
      stored[at] = v->second;  // the last value given for a column holds
    } else {
      names << v->first;
      stored << v->second;
    }
  }

  Transaction tx(db, TxMode::Immediate);
  if (!tx.ok()) return writeFailed(tx.error());
  QSqlQuery first(db);
  if (!first.exec(QString("SELECT %1 FROM Naslov ORDER BY %1 LIMIT 1").arg(Dialect::rowId())))
    return writeFailed(first.lastError());
  QSqlQuery q(db);
  bool ok = false;
  if (first.next()) {
    const qlonglong rowid = first.value(0).toLongLong();
    first.finish();
    if (names.isEmpty()) {
      tx.commit();
      return true;
    }
    QStringList sets;
    for (const QString& n : names) sets << quoteIdent(n) + " = ?";
    ok = q.prepare(QString("UPDATE Naslov SET %1 WHERE %2 = ?").arg(sets.join(", "), Dialect::rowId()));
    if (ok) {
      for (const QVariant& v : stored) q.addBindValue(v);
      q.addBindValue(rowid);
      ok = q.exec();
    }
  } else {
    first.finish();
    if (names.isEmpty()) {
      ok = q.exec("INSERT INTO Naslov DEFAULT VALUES");
    } else {
      ok = q.prepare(insertSql("Naslov", names));
      if (ok) {
        for (const QVariant& v : stored) q.addBindValue(v);
        ok = q.exec();
      }
    }
  }
  if (!ok) return writeFailed(q.lastError());
  if (!tx.commit()) return writeFailed(tx.error());
  return true;
}

bool polniIzlez(const QAbstractItemModel& grid, const GridColumns& columns) {
  int width = 0;
  for (const GridColumn& c : columns) width = std::max(width, c.gridColumn + 1);
  std::vector<QStringList> rows;
  rows.reserve(grid.rowCount());
  for (int r = 0; r < grid.rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < width; ++c)
      cells << (c < grid.columnCount() ? grid.data(grid.index(r, c), Qt::DisplayRole).toString() : QString());
    rows.push_back(cells);
  }
  return polniIzlez(rows, columns, bazaNaslov());
}

bool polniIzlez(const std::vector<QStringList>& rows, const GridColumns& columns) {
  return polniIzlez(rows, columns, bazaNaslov());
}

bool polniIzlez(const std::vector<QStringList>& rows, const GridColumns& columns, const QSqlDatabase& dbIn) {
  return polniIzlez(rows, columns, {}, dbIn);
}

bool polniIzlez(const std::vector<QStringList>& rows, const GridColumns& columns, const std::vector<qint64>& stavki,
                const QSqlDatabase& dbIn) {
  if (!stavki.empty() && stavki.size() != rows.size()) {
    naslov_detail::showRefused("Brojot na stavkite ne odgovara na brojot na redovite za tabelata Izlez.");
    return false;
  }
  using namespace naslov_detail;
  QSqlDatabase db = dbIn;
  const auto table = parameterTable(db, "Izlez");
  if (!table) return false;
  const auto& cols = *table;
  QStringList names{"Stavka"};
  std::vector<ColType> types;
  for (const GridColumn& g : columns) {
    const auto it = cols.constFind(g.column.toLower());
    if (it == cols.constEnd() || it->name.compare("Stavka", Qt::CaseInsensitive) == 0 || g.gridColumn < 0) {
      showRefused(QString("Kolonata %1 ne postoi vo tabelata Izlez.").arg(g.column));
      return false;
    }
    names << it->name;
    types.push_back(it->type);
  }

  // Every cell is converted before anything is written.
  std::vector<QVariantList> stored;
  stored.reserve(rows.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    QVariantList line{static_cast<qlonglong>(stavki.empty() ? static_cast<qint64>(r + 1) : stavki[r])};
    for (size_t i = 0; i < columns.size(); ++i) {
      const QString cell = rows[r].value(columns[i].gridColumn);
      const std::optional<QVariant> v = value::codec(types[i]).store(cell);
      if (!v) {
        showRefused(QString("Vrednosta '%1' od redot %2 ne moze da se zapise vo kolonata %3 na tabelata Izlez.")
                        .arg(cell)
                        .arg(r + 1)
                        .arg(names[static_cast<int>(i) + 1]));
        return false;
      }
      line << *v;
    }
    stored.push_back(line);
  }

  Transaction tx(db, TxMode::Immediate);
  if (!tx.ok()) return writeFailed(tx.error());
  QSqlQuery q(db);
  if (!q.exec("DELETE FROM Izlez")) return writeFailed(q.lastError());
  if (!q.prepare(insertSql("Izlez", names))) return writeFailed(q.lastError());
  for (const QVariantList& line : stored) {
    for (int i = 0; i < line.size(); ++i) q.bindValue(i, line[i]);
    if (!q.exec()) return writeFailed(q.lastError());
  }
  if (!tx.commit()) return writeFailed(tx.error());
  return true;
}

bool polniIzlezRows(const std::vector<Params>& rows) { return polniIzlezRows(rows, bazaNaslov()); }

bool polniIzlezRows(const std::vector<Params>& rows, const QSqlDatabase& dbIn) {
  using namespace naslov_detail;
  QSqlDatabase db = dbIn;
  const auto table = parameterTable(db, "Izlez");
  if (!table) return false;
  const auto& cols = *table;

  // Every value is checked before anything is written.
  std::vector<std::pair<QStringList, QVariantList>> stored;
  stored.reserve(rows.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    QStringList names;
    QVariantList values;
    for (const Param& p : rows[r]) {
      const auto v = storedParam(cols, p, "Izlez", static_cast<int>(r + 1));
      if (!v) return false;
      names << v->first;
      values << v->second;
    }
    stored.emplace_back(std::move(names), std::move(values));
  }

  Transaction tx(db, TxMode::Immediate);
  if (!tx.ok()) return writeFailed(tx.error());
  QSqlQuery q(db);
  if (!q.exec("DELETE FROM Izlez")) return writeFailed(q.lastError());
  QStringList prepared;
  for (const auto& [names, values] : stored) {
    if (names != prepared) {
      if (!q.prepare(insertSql("Izlez", names))) return writeFailed(q.lastError());
      prepared = names;
    }
    for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
    if (!q.exec()) return writeFailed(q.lastError());
  }
  if (!tx.commit()) return writeFailed(tx.error());
  return true;
}

}  // namespace dx::report
