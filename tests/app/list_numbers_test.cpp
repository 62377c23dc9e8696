// The grids of the code lists show their amounts, prices and rates in the
// program's one number format, whatever the list's description says of the
// column: grouped by ",", "." before at least two decimals and as many more
// as the value holds.
#include <QPushButton>
#include <QSqlDatabase>
#include <QTableView>
#include <gtest/gtest.h>

#include "all_windows_fixture.h"
#include "common/core/codelist/registry.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/db/schema.h"
#include "common/core/session.h"
#include "shown_numbers.h"

using namespace dx;

namespace list_numbers_test {

class ListNumbersTest : public dxtest::AllWindowsTest {};

bool holdsFractions(const QString& table, const QString& column) {
  const schema::ColType t = schema::columnType(table, column);
  return t == schema::ColType::Money || t == schema::ColType::Double;
}

// The text of the first row's cell under `caption` (as defined, 7-bit).
QString cell(const QTableView* grid, const QString& caption) {
  const QAbstractItemModel* m = grid->model();
  for (int c = 0; c < m->columnCount(); ++c)
    if (m->headerData(c, Qt::Horizontal).toString() == cyr::toDisplay(caption)) return m->index(0, c).data().toString();
  ADD_FAILURE() << "no column " << caption.toStdString();
  return {};
}

TEST_F(ListNumbersTest, EveryCodeListGridShowsItsNumbersInTheOneFormat) {
  // An article of a fraction of a gram and a round stock: neither shows
  // as the raw number ("0.125", "5000").
  exec(bazaFirma(), "UPDATE dArtikal SET artGramaza = 0.125, artMaxZaliha = 5000");
  int checked = 0;
  for (const codelist::CodeListDefs& defs : codelist::registeredCodeLists()) {
    if (!defs.list) continue;
    const codelist::ListDef def = defs.list();
    SCOPED_TRACE(def.window.toStdString());
    QWidget* w = open(def.window);
    ASSERT_NE(w, nullptr);
    if (auto* show = w->findChild<QPushButton*>(def.show.name); show && show->isVisible() && show->isEnabled()) {
      show->click();
      settle();
    }
    // Codes and counts are whole numbers; only the columns of money and
    // of numbers with decimals must show decimals.
    QStringList whole;
    bool fractions = false;
    for (const codelist::ListColumn& c : def.columns) {
      if (holdsFractions(def.table, c.column)) fractions = true;
      else whole << cyr::toDisplay(c.caption).trimmed();
    }
    EXPECT_EQ(dxtest::misshapenNumbers(w, whole), QStringList());
    if (def.window == "frmArtikal1") {
      auto* grid = w->findChild<QTableView*>();
      ASSERT_TRUE(grid && grid->model() && grid->model()->rowCount() > 0);
      EXPECT_EQ(cell(grid, "grama`a"), "0.125");
      EXPECT_EQ(cell(grid, "rabat"), "5,000.00");
    }
    if (fractions) ++checked;
    closeAll();
  }
  EXPECT_GE(checked, 2);  // the articles, the persons
}

}  // namespace list_numbers_test
