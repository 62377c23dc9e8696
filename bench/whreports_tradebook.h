#pragma once
// The trade book of the shop at a warehouse at volume, for the bench of the
// warehouse reports: on the stock lines of stock_volume.h (store 3 holds the
// shop's bills of kind 47 in 2013), with a daily fiscal report (kind 95) for
// every day of 2012 and 2013 added, the book of store 3 for 2013 with its
// previous balance, from the Show button to the grid painted: under 500 ms,
// the median of its runs.  The session's company must hold the stock volume.
//
//   dxbench::LimitReport report(out, figures, engine);
//   dxbench::benchTradeBook(report, out);
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include "bench_root.h"
#include "journal_volume.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/windows.h"
#include "warehouse/ui/frmtrgprimag.h"
#include "warehouse/ui/warehouse_windows.h"

namespace dxbench {

inline constexpr qint64 kTradeBookLimitMs = 500;

// Adds the daily reports of store 3; false after the reason was printed.
inline bool addDailyReports(const QSqlDatabase& db) {
  if (dx::scalar(db, "SELECT COUNT(*) FROM dMater WHERE matMagacin = 3 AND matVidDok = 95").toInt() > 0) return true;
  dx::exec(db, "DELETE FROM dDokum WHERE dokKluc = 95");
  dx::exec(db, "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (95, 'Dneven izvestaj', 'DF')");
  const QDate first(2012, 1, 1);
  const int days = static_cast<int>(first.daysTo(QDate(2013, 12, 31))) + 1;
  return insertRows(db, "dMater",
                    {"matMagacin", "matVidDok", "matBrojDok", "matStavka", "matDatum", "matPartner", "matArtikal",
                     "matKolicina", "matProdazna", "matDanok"},
                    days, [&](int i) {
                      return QVariantList{3, 95, QString::number(i + 1), 1, dx::value::dateToDb(first.addDays(i)), 1,
                                          "", 1, dx::Money::fromDouble(10000 + i).toDb(),
                                          dx::Money::fromDouble(1800).toDb()};
                    });
}

inline void benchTradeBook(LimitReport& report, QTextStream& out, int runs = 5) {
  if (!addDailyReports(dx::bazaFirma())) return;
  dx::warehouse::registerWarehouseWindows();
  std::vector<qint64> times;
  size_t documents = 0;
  dx::Money previous;
  for (int r = 0; r < runs; ++r) {
    dx::closeAllWindows();
    QApplication::processEvents();
    auto* w = dynamic_cast<dx::warehouse::FrmTrgPriMag*>(dx::showWindow(dx::warehouse::FrmTrgPriMag::kName));
    w->findChild<QLineEdit*>("txtMagacin")->setText("3");
    w->findChild<QLineEdit*>("txtDatPoc")->setText("01-01-2013");
    w->findChild<QLineEdit*>("txtDatZav")->setText("31-12-2013");
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    w->prikazi();
    w->grid()->viewport()->repaint();
    times.push_back(t.elapsed());
    documents = w->book().rows.size();
    previous = w->book().pocPazar;
  }
  std::sort(times.begin(), times.end());
  report.add(QString("trade book of shop 3 for 2013 with its previous balance, grid filled (median of %1)").arg(runs),
             times[times.size() / 2], kTradeBookLimitMs);
  out << "  documents: " << documents << ", previous takings " << dx::value::amount(previous) << "\n";
  dx::closeAllWindows();
  QApplication::processEvents();
}

}  // namespace dxbench
