#include "app/core/company_template.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

#include "app/core/maintenance_kit.h"
#include "codelists/core/code_list_copy.h"
#include "common/core/db/db.h"
#include "common/core/db/db_place.h"
#include "common/core/db/schema.h"

namespace dx::app {

namespace {

// A private connection to a database, open when ok(), closed when the
// object goes.
struct Connection : maint::OpenedConnection {
  Connection(const QString& path, bool forReading)
      : OpenedConnection("template", [&](const QString& name) {
          return forReading ? openDatabaseForReading(name, path) : openDatabase(name, path);
        }) {}
};

Result openFailed(const QString& error) { return Result::refused(error).shownAs(MsgIcon::Critical); }

// The program's rows whose keys the template lacks.
ResultOf<std::vector<std::pair<const TemplateList*, QVariantList>>> missingRows(const QSqlDatabase& db) {
  std::vector<std::pair<const TemplateList*, QVariantList>> out;
  QSqlQuery q(db);
  for (const TemplateList& list : templateRows()) {
    const QString sql =
        QString("SELECT 1 FROM %1 WHERE %2 = ?").arg(quoteIdent(list.table), quoteIdent(list.columns.first()));
    for (const QVariantList& row : list.rows) {
      if (Result r = run(q, sql, {row.first()}, kTitleGreskaCitanje); !r) return r;
      if (!q.next()) out.emplace_back(&list, row);
    }
  }
  return ResultOf<std::vector<std::pair<const TemplateList*, QVariantList>>>::okWith(std::move(out));
}

// This build's row of `list`'s table with the key of `row`; nullptr when none.
const QVariantList* currentRow(const TemplateList& list, const QVariant& key) {
  for (const TemplateList& t : templateRows()) {
    if (QLatin1String(t.table) != QLatin1String(list.table)) continue;
    for (const QVariantList& r : t.rows)
      if (r.first() == key) return &r;
  }
  return nullptr;
}

// The rows an earlier build made and nobody changed since, with this
// build's values: each earlier row whose every column the template holds as
// that build wrote it.
Result renewEarlierRows(const QSqlDatabase& db) {
  QSqlQuery q(db);
  for (const TemplateList& list : earlierRows()) {
    for (const QVariantList& old : list.rows) {
      const QVariantList* now = currentRow(list, old.first());
      if (!now) continue;
      QStringList sets, same;
      QVariantList values;
      for (int i = 1; i < list.columns.size(); ++i) sets << quoteIdent(list.columns[i]) + " = ?";
      for (int i = 1; i < list.columns.size(); ++i) values << now->at(i);
      values << old.first();
      for (int i = 1; i < list.columns.size(); ++i) {
        same << quoteIdent(list.columns[i]) + " = ?";
        values << old.at(i);
      }
      const QString sql = QString("UPDATE %1 SET %2 WHERE %3 = ? AND %4")
                              .arg(quoteIdent(list.table), sets.join(", "), quoteIdent(list.columns.first()),
                                   same.join(" AND "));
      if (Result r = run(q, sql, values); !r) return r;
    }
  }
  return Result::ok();
}

Result addRows(const QSqlDatabase& db, const std::vector<std::pair<const TemplateList*, QVariantList>>& rows) {
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(db);
    for (const auto& [list, row] : rows) {
      QStringList names, marks;
      for (const QString& c : list->columns) {
        names << quoteIdent(c);
        marks << "?";
      }
      const QString sql =
          QString("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteIdent(list->table), names.join(", "), marks.join(", "));
      if (Result r = run(q, sql, row); !r) return r;
    }
    return renewEarlierRows(db);
  });
}

}  // namespace

QString templatePath(const QString& yearFolder) { return QDir(yearFolder).filePath(kTemplateFile); }

ResultOf<QString> prepareTemplate(const QString& yearFolder) {
  const QString path = templatePath(yearFolder);
  if (!databaseExists(path)) {
    QString error;
    // Another station may have made it in the meantime.
    if (!schema::createDatabase(schema::DbKind::Company, path, &error) && !databaseExists(path))
      return openFailed(error);
  }
  Connection c(path, false);
  if (!c.ok()) return openFailed(c.error());
  if (Result up = schema::bringUpToDate(c.db(), schema::DbKind::Company, schema::Evolve::Existing); !up) return up;
  const auto missing = missingRows(c.db());
  if (!missing) return Result(missing);
  if (Result r = addRows(c.db(), missing.value); !r) return r;
  return ResultOf<QString>::okWith(path);
}

ResultOf<int> fillFromTemplate(const QString& companyPath) {
  const ResultOf<QString> prepared = prepareTemplate(QFileInfo(companyPath).absolutePath());
  if (!prepared) return Result(prepared);
  Connection from(prepared.value, true);
  if (!from.ok()) return openFailed(from.error());
  Connection to(companyPath, false);
  if (!to.ok()) return openFailed(to.error());
  return codelists::copyCodeLists(from.db(), to.db());
}

}  // namespace dx::app
