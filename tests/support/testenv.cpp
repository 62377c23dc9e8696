#include "testenv.h"

#include "common/core/clock.h"
#include "common/core/db.h"
#include "common/core/paths.h"
#include "common/core/schema.h"
#include "common/core/session.h"

namespace dxtest {

TempRoot::TempRoot() {
  hadOld_ = qEnvironmentVariableIsSet("DUMARIX_ROOT");
  old_ = qgetenv("DUMARIX_ROOT");
  qputenv("DUMARIX_ROOT", dir_.path().toLocal8Bit());
}
TempRoot::~TempRoot() {
  if (hadOld_) qputenv("DUMARIX_ROOT", old_);
  else qunsetenv("DUMARIX_ROOT");
}

void DxTest::SetUp() {
  root = std::make_unique<TempRoot>();
  dx::resetSession();
  dx::setTodayForTests(QDate(2013, 3, 15));
  QString err;
  ASSERT_TRUE(dx::schema::ensureLocalDatabases(&err)) << err.toStdString();
}

void DxTest::TearDown() {
  dx::closeDatabase(dx::kBazaFirma);
  dx::closeDatabase(dx::kBazaPristap);
  dx::closeDatabase(dx::kBazaNaslov);
  dx::resetSession();
  dx::setTodayForTests({});
  root.reset();
}

QString DxTest::makeCompany(int year, const QString& code) {
  const QString p = dx::companyDbPath(year, code);
  QString err;
  EXPECT_TRUE(dx::schema::createDatabase(dx::schema::DbKind::Company, p, &err)) << err.toStdString();
  return p;
}

void DxTest::openSession(const QString& companyPath) {
  ASSERT_TRUE(dx::openDatabase(dx::kBazaFirma, companyPath).ok);
  ASSERT_TRUE(dx::openDatabase(dx::kBazaPristap, dx::rightsDbPath()).ok);
  ASSERT_TRUE(dx::openDatabase(dx::kBazaNaslov, dx::naslovDbPath()).ok);
  dx::Firma& f = dx::firma();
  f.PatekaFirma = companyPath;
  f.AktivnaGodina = dx::yearOf(companyPath);
  f.RabotenDatum = dx::rabotenDatumZa(f.AktivnaGodina, QDate(2013, 3, 15));
}

}  // namespace dxtest
