#pragma once
// A company of the test's own and a branch database beside it in the
// exchange folder (always a file, as branches arrive), with small helpers
// to put rows into either and read them back.
#include <QDir>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

#include "common/core/db/db.h"
#include "common/core/db/schema.h"
#include "common/core/paths.h"
#include "common/core/session.h"
#include "testenv.h"

namespace dxtest {

class BranchFixture : public DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    companyPath = makeCompany(2024, "hupo");
    openSession(companyPath);
    dx::firma().AktivnaGodina = 2024;
    setLevel(4);
  }
  void TearDown() override {
    for (const QString& c : branches_) dx::closeDatabase(c);
    DxTest::TearDown();
  }
  static void setLevel(int level) {
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex("dozFakturiMat")] = level;
  }
  // A branch company database in J/Prenos, made by this build; `name` its
  // file name.
  QString makeBranch(const QString& name = "HUPO_zapad.db") {
    const QString folder = dx::jFolder() + "/Prenos";
    QDir().mkpath(folder);
    const QString path = folder + "/" + name;
    QString error;
    EXPECT_TRUE(dx::schema::createDatabase(dx::schema::DbKind::Company, path, &error)) << error.toStdString();
    return path;
  }
  // A connection that writes into the branch (to fill it); closed at the end.
  QSqlDatabase writeBranch(const QString& path) {
    const QString name = "branch_w_" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    EXPECT_TRUE(dx::openFileDatabase(name, path).ok);
    branches_.push_back(name);
    return QSqlDatabase::database(name, false);
  }
  // The branch opened for reading, as the transfer opens it.
  QSqlDatabase readBranch(const QString& path) {
    const QString name = "branch_r_" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    EXPECT_TRUE(dx::openDatabaseForReading(name, path).ok);
    branches_.push_back(name);
    return QSqlDatabase::database(name, false);
  }
  static void sql(const QSqlDatabase& db, const QString& text, const QVariantList& v = {}) {
    QSqlQuery q = dx::exec(db, text, v);
    EXPECT_FALSE(q.lastError().isValid()) << text.toStdString() << ": " << q.lastError().text().toStdString();
  }
  static void company(const QString& text, const QVariantList& v = {}) { sql(dx::bazaFirma(), text, v); }
  static QStringList companyRows(const QString& text) { return rows(dx::bazaFirma(), text); }
  // One stock-document line.
  static void line(const QSqlDatabase& db, int store, int kind, const QString& number, int stavka, const QString& date,
                   const QString& article = "A1", double quantity = 1, const QVariant& unit = QStringLiteral("kom")) {
    sql(db,
        "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matArtikal, matKolicina, matEdm) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {store, kind, number, stavka, QDate::fromString(date, Qt::ISODate), article, quantity, unit});
  }
  static void journal(const QSqlDatabase& db, const QString& kind, int number, const QString& date) {
    sql(db, "INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto) VALUES (?, ?, 1, ?, '1000')",
        {kind, number, QDate::fromString(date, Qt::ISODate)});
  }
  static void lock(const QSqlDatabase& db, int year, int month) {
    sql(db, "INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (?, ?)", {year, month});
  }

  QString companyPath;

 private:
  std::vector<QString> branches_;
};

}  // namespace dxtest
