#pragma once
// The start of every bench: a root folder of its own that goes away at the
// end, with the local databases and one new company database of 2013
// named "bench".
#include <QString>
#include <QTemporaryDir>
#include <cstdio>

#include "common/core/db.h"
#include "common/core/paths.h"
#include "common/core/schema.h"
#include "common/core/session.h"

namespace dxbench {

class BenchRoot {
 public:
  BenchRoot() {
    qputenv("DUMARIX_ROOT", dir_.path().toLocal8Bit());
    QString err;
    if (!dx::schema::ensureLocalDatabases(&err)) {
      std::fprintf(stderr, "%s\n", qPrintable(err));
      return;
    }
    company_ = dx::companyDbPath(2013, "bench");
    if (!dx::schema::createDatabase(dx::schema::DbKind::Company, company_, &err)) {
      std::fprintf(stderr, "%s\n", qPrintable(err));
      return;
    }
    ok_ = true;
  }
  BenchRoot(const BenchRoot&) = delete;
  BenchRoot& operator=(const BenchRoot&) = delete;

  // False after the reason was printed.
  bool ok() const { return ok_; }
  const QString& company() const { return company_; }
  QString filePath(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
  QString company_;
  bool ok_ = false;
};

// Opens the company and the local report database as the session's, for a
// user who holds every right.
inline void openSession(const QString& company) {
  dx::openDatabase(dx::kBazaFirma, company);
  dx::openDatabase(dx::kBazaNaslov, dx::naslovDbPath());
  dx::Firma& f = dx::firma();
  f.PatekaFirma = company;
  f.DozvoliKorisnik.open = f.DozvoliKorisnik.hasRow = true;
  f.DozvoliKorisnik.levels.fill(4);
}

}  // namespace dxbench
