#include "finance/yearend/core/previous_year.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include "common/core/db/db.h"
#include "common/core/db/db_place.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "common/core/paths.h"

namespace dx::yearend {

namespace {

Result notCompany(const QString& path) {
  return Result::refused(QString::fromLatin1(kMsgNotCompanyDb).arg(QDir::toNativeSeparators(path)))
      .shownAs(MsgIcon::Information)
      .because(PreviousYearRefusal::NotCompany);
}

}  // namespace

ResultOf<PreviousYearCheck> checkPreviousYear(const QString& path, const QString& companyPath, int activeYear) {
  const QString p = path.trimmed();
  if (p.isEmpty())
    return Result::refused(kMsgChooseSource).shownAs(MsgIcon::Information).because(PreviousYearRefusal::NotChosen);
  const int year = yearOf(p);
  const QFileInfo info(p);
  const bool inYearFolder =
      year > 0 && isInside(kFolder(), p) &&
      QDir::cleanPath(info.absolutePath()).compare(QDir::cleanPath(QFileInfo(yearFolder(year)).absoluteFilePath()),
                                                   Qt::CaseInsensitive) == 0 &&
      info.suffix().compare("db", Qt::CaseInsensitive) == 0;
  if (!inYearFolder)
    return Result::refused(QString::fromLatin1(kMsgOutsideYears).arg(QDir::toNativeSeparators(p)))
        .shownAs(MsgIcon::Information)
        .because(PreviousYearRefusal::OutsideYears);
  if (!databaseExists(p)) return notCompany(p);
  const auto cleaned = [](const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); };
  if (!companyPath.isEmpty() && cleaned(p).compare(cleaned(companyPath), Qt::CaseInsensitive) == 0)
    return Result::refused(QString::fromLatin1(kMsgOwnDatabase).arg(QDir::toNativeSeparators(p)))
        .shownAs(MsgIcon::Information)
        .because(PreviousYearRefusal::OwnDatabase);

  PreviousYearCheck c;
  c.path = p;
  c.year = year;
  if (year != activeYear - 1) c.warnings << QString::fromLatin1(kWarnNotYearBefore).arg(year).arg(activeYear - 1);
  const QString chosen = companyCodeOf(p), own = companyCodeOf(companyPath);
  if (chosen.compare(own, Qt::CaseInsensitive) != 0)
    c.warnings << QString::fromLatin1(kWarnOtherCompany).arg(chosen, own);
  return ResultOf<PreviousYearCheck>::okWith(std::move(c));
}

PreviousYearDb::PreviousYearDb() : name_("dx_prevyear_" + QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

PreviousYearDb::~PreviousYearDb() { close(); }

void PreviousYearDb::close() {
  if (!open_) return;
  closeDatabase(name_);
  open_ = false;
}

QSqlDatabase PreviousYearDb::db() const { return QSqlDatabase::database(name_, false); }

Result PreviousYearDb::open(const QString& path, const NeededColumns& needed) {
  close();
  const QString p = placeOf(path).onServer() ? path : QFileInfo(path).absoluteFilePath();
  const DbOpenResult r = openDatabaseForReading(name_, p);
  if (!r.ok) {
    closeDatabase(name_);
    return notCompany(path);
  }
  open_ = true;
  Result checked = Result::ok();
  {
    const QSqlDatabase src = db();
    // A company database records the company kind with its version (0 for
    // one of a build before versions, which the tables below then decide).
    const ResultOf<int> stored = schema::storedVersion(src);
    constexpr int kKindStride = 1000000;
    const int companyKind = schema::versionStamp(schema::DbKind::Company, 0) / kKindStride;
    if (!stored || (stored.value != 0 && stored.value / kKindStride != companyKind)) checked = notCompany(path);
    for (const auto& [table, columns] : needed)
      for (const QString& c : columns)
        if (checked && !Dialect::hasColumn(src, table, c))
          checked = Result::refused(QString::fromLatin1(kMsgMissingTable).arg(table))
                        .shownAs(MsgIcon::Information)
                        .because(PreviousYearRefusal::NotCompany);
  }
  if (!checked) close();
  return checked;
}

}  // namespace dx::yearend
