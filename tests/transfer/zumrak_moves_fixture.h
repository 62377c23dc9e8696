#pragma once
// A company of 2013 for the ZumRak receipt, requisition and transfer
// sections: a few articles and partners, a sheet addressed by column
// numbers (the cost groups run to column CH), and small readers of the rows
// written.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <map>

#include "common/core/db/db.h"
#include "common/core/session.h"
#include "testenv.h"
#include "transfer/core/cashbook_import.h"
#include "transfer/core/cells.h"
#include "transfer/core/stock_import.h"

namespace zumrak_test {

// Cells set by column letters or numbers.
class Sheet : public dx::transfer::Cells {
 public:
  Sheet& set(int row, int column, const QString& text) {
    cells_[{row, column}] = text;
    return *this;
  }
  Sheet& set(int row, char column, const QString& text) { return set(row, dx::transfer::col(column), text); }
  // The columns from A on, one text each ("" leaves a cell empty).
  Sheet& row(int row, const QStringList& texts) {
    for (int i = 0; i < texts.size(); ++i)
      if (!texts.at(i).isEmpty()) set(row, i + 1, texts.at(i));
    return *this;
  }
  QString raw(int row, int column) const override {
    const auto it = cells_.find({row, column});
    return it == cells_.end() ? QString() : it->second;
  }

 private:
  std::map<std::pair<int, int>, QString> cells_;
};

class ZumRakTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "zumrak"));
    setLevel(2);
    for (const auto& [k, edm, grupa] : {std::tuple{"1001", "kg", 3}, {"1002", "kom", 4}, {"1003", "lit", 5}})
      sql("INSERT INTO dArtikal (artKluc, artOpis, artEdm, artGrupa) VALUES (?, ?, ?, ?)",
          {k, QString("Artikal ") + k, edm, grupa});
    for (int p : {100, 500, 600})
      sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (?, ?)", {p, QString("Partner %1").arg(p)});
  }
  void TearDown() override {
    run_ = {};
    DxTest::TearDown();
  }
  static void setLevel(int level) {
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex(dx::transfer::kImportRights)] = level;
  }
  // The run over `sheet`; its rows left out, notes and stop stay for the
  // test to read.
  dx::transfer::StockImport& cx(const dx::transfer::Cells& sheet) {
    run_ = dx::transfer::StockImport{.db = dx::bazaFirma(),
                                     .rights = dx::firma().DozvoliKorisnik,
                                     .sheet = &sheet,
                                     .year = 2013,
                                     .shown = {},
                                     .ask = {}};
    return run_;
  }
  static void sql(const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString() << " " << text.toStdString();
  }
  static QStringList rows(const QString& text, const QVariantList& values = {}) {
    QStringList out;
    QSqlQuery q = dx::exec(dx::bazaFirma(), text, values);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
    while (q.next()) {
      QStringList cells;
      for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString().trimmed();
      out << cells.join("|");
    }
    return out;
  }
  static qint64 count(const QString& table, const QString& where = QStringLiteral("1 = 1")) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), "SELECT COUNT(*) FROM " + table + " WHERE " + where);
    return q.next() ? q.value(0).toLongLong() : -1;
  }
  // A stored line of some earlier document.
  static void storedLine(int store, int kind, const QString& broj, const QString& date = "2013-03-01") {
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matArtikal, matKolicina, "
        "matFaktCena) VALUES (?, ?, ?, 1, ?, '1001', 1, 10000)",
        {store, kind, broj, QDate::fromString(date, Qt::ISODate)});
  }
  static void lockMonth(int year, int month) {
    sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (?, ?)", {year, month});
  }
  // "row: kolona ... - dokument ..." for each row left out.
  QStringList leftOut() const {
    QStringList out;
    for (const auto& f : run_.leftOut) out << QString("%1: %2").arg(f.row).arg(f.line());
    return out;
  }

 private:
  dx::transfer::StockImport run_;
};

}  // namespace zumrak_test
