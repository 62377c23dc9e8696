#pragma once
// The ZumRak receipt, requisition and transfer sections: the stock-import
// company with a few articles and partners, a sheet addressed by column
// numbers (the cost groups run to column CH), and readers of the rows
// written and left out.
#include <gtest/gtest.h>

#include <QDate>
#include <map>
#include <tuple>

#include "stock_import_fixture.h"
#include "common/core/workbook/cells.h"

namespace zumrak_test {

// Cells set by column letters or numbers.
class Sheet : public dx::workbook::Cells {
 public:
  Sheet& set(int row, int column, const QString& text) {
    cells_[{row, column}] = text;
    return *this;
  }
  Sheet& set(int row, char column, const QString& text) { return set(row, dx::workbook::col(column), text); }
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

// The company of the stock-workbook tests at level 2, with three articles
// and three partners; questions are answered no, as by a run that asks
// none.
class ZumRakTest : public stockimport_test::StockImportTest {
 protected:
  ZumRakTest() : StockImportTest("zumrak", 2) {}
  void SetUp() override {
    StockImportTest::SetUp();
    answer = false;
    for (const auto& [k, edm, grupa] : {std::tuple{"1001", "kg", 3}, {"1002", "kom", 4}, {"1003", "lit", 5}})
      article(k, edm, grupa, std::nullopt);
    for (int p : {100, 500, 600}) partner(p);
  }
  // A stored line of some earlier document.
  static void storedLine(int store, int kind, const QString& broj, const QString& date = "2013-03-01") {
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matArtikal, matKolicina, "
        "matFaktCena) VALUES (?, ?, ?, 1, ?, '1001', 1, 10000)",
        {store, kind, broj, QDate::fromString(date, Qt::ISODate)});
  }
  // "row: kolona ... - dokument ..." for each row left out.
  QStringList leftOut() const {
    QStringList out;
    for (const auto& f : run_.leftOut) out << QString("%1: %2").arg(f.row).arg(f.line());
    return out;
  }
};

}  // namespace zumrak_test
