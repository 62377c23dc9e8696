// The payment orders at volume: 5,000 saved orders, 50,000 partners and
// 200,000 cheques over two years.  Opening the payment-order window with
// its seven lists under 200 ms; a partner look-up (entering the box after a
// partner's code) under 20 ms; a year's cheques joined to their banks, with
// their total, as the cheque window lists them, under 300 ms; on files and,
// with a server named, on the server.
//   bench_payments [engine options of bench_root.h]
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTextStream>

#include "bench_measure.h"
#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/money.h"
#include "common/core/session.h"
#include "common/ui/windows.h"
#include "payments/core/cheques.h"
#include "payments/core/saved_orders.h"
#include "payments/ui/frmvirman.h"
#include "payments/ui/payments_windows.h"

namespace {

using namespace dx;

constexpr int kRuns = 5;
constexpr int kOrders = 5000;
constexpr int kPartners = 50000;
constexpr int kBanks = 60;
constexpr int kCheques = 200000;
constexpr qint64 kOpenLimitMs = 200;
constexpr qint64 kLookUpLimitMs = 20;
constexpr qint64 kChequesLimitMs = 300;

bool fill(const QSqlDatabase& db) {
  // The new company's own rows give way to the volume's.
  for (const char* t : {"dDobkup", "dBanka"}) QSqlQuery(db).exec(QString("DELETE FROM %1").arg(t));
  return dxbench::insertRows(db, "dBanka", {"banKluc", "banIme"}, kBanks,
                             [](int i) { return QVariantList{i + 1, QString("Banka %1").arg(i + 1)}; }) &&
         dxbench::insertRows(db, "dDobkup", {"dobKluc", "dobIme1", "dobAdresa", "dobZiro", "dobBanka", "dobDanBroj"},
                             kPartners,
                             [](int i) {
                               return QVariantList{i + 1, QString("Partner %1").arg(i + 1),
                                                   QString("Ulica %1 br. %2").arg(i % 300).arg(i % 97),
                                                   QString("300-%1-11").arg(i, 9, 10, QChar('0')), 1 + i % kBanks,
                                                   QString("40300%1").arg(i, 8, 10, QChar('0'))};
                             }) &&
         dxbench::insertRows(db, "dVirmanSifri", {"virSifra", "virSifraOpis"}, 300,
                             [](int i) { return QVariantList{100 + i, QString("Sifra %1").arg(100 + i)}; }) &&
         dxbench::insertRows(db, "Virmani",
                             {"virOpis", "virVid", "virIzdavacSifra", "virIzdavacOpis", "virPrimacSifra",
                              "virPrimacOpis", "virCel1", "virIznos", "virDatum"},
                             kOrders,
                             [](int i) {
                               const char* kinds[] = {"PP10", "PP30", "PP40", "PP50"};
                               return QVariantList{QString("Virman %1").arg(i), kinds[i % 4], "1", "Proba",
                                                   QString::number(1 + i % kPartners),
                                                   QString("Partner %1").arg(1 + i % kPartners), "Faktura",
                                                   QString::number(100 + i), "15-03-2024"};
                             }) &&
         dxbench::insertRows(db, "dCekovi", {"cekDatum", "cekStavka", "cekBanka", "cekSerBroj", "cekIznos"}, kCheques,
                             [](int i) {
                               // 2023 and 2024, about 270 cheques a day.
                               const QDate d = QDate(2023, 1, 1).addDays(i / 274);
                               return QVariantList{d.toString("yyyy-MM-dd"), 1 + i % 274, 1 + i % kBanks,
                                                   QString("S%1").arg(i), Money::fromDenars(1000 + i % 5000).toDb()};
                             });
}

bool runBench(const dxbench::EngineRun& r) {
  ScopedRecordingMessages msgs;
  dxbench::openSession(r.root.company());
  RightsRow& rights = firma().DozvoliKorisnik;
  rights.open = rights.hasRow = true;
  rights.levels.fill(4);
  payments::registerPaymentsWindows();
  QSqlDatabase db = bazaFirma();
  QElapsedTimer t;
  t.start();
  if (!fill(db)) return false;
  const qint64 fillMs = t.elapsed();
  dxbench::settleAfterLoad(db);
  r.out << "partners: " << scalar(db, "SELECT COUNT(*) FROM dDobkup").toLongLong()
        << ", saved orders: " << scalar(db, "SELECT COUNT(*) FROM Virmani").toLongLong()
        << ", cheques: " << scalar(db, "SELECT COUNT(*) FROM dCekovi").toLongLong() << " (stored in " << fillMs
        << " ms), median of " << kRuns << " runs, the slowest in brackets\n";
  dxbench::StepTimer timer(r.out, kRuns, &r.figures);
  bool ok = true;
  timer.measure("reading the seven lists alone", kOpenLimitMs, [] {}, [&] {
    const ResultOf<payments::OrderLists> l = payments::readOrderLists(db);
    if (!l || l.value.partners->size() != static_cast<size_t>(kPartners)) ok = false;
  });
  payments::FrmVirman* w = nullptr;
  timer.measure(
      "opening Pecatenje Virmani with its seven lists", kOpenLimitMs,
      [&] {
        closeAllWindows();
        QApplication::processEvents();
      },
      [&] {
        w = qobject_cast<payments::FrmVirman*>(showWindow("frmVirman"));
        if (!w || w->lists().partners->size() != static_cast<size_t>(kPartners)) ok = false;
      });
  // The same after a partner was written since the last opening: on a
  // server the partners are read whole again (as at a session's first
  // opening of the window).
  qint64 changed = 0;
  timer.measure(
      "opening Pecatenje Virmani after a partner changed (the partners read whole)", kOpenLimitMs,
      [&] {
        closeAllWindows();
        QApplication::processEvents();
        exec(db, "UPDATE dDobkup SET dobAdresa = ? WHERE dobKluc = 2", {QString("Ulica %1").arg(++changed)});
      },
      [&] {
        w = qobject_cast<payments::FrmVirman*>(showWindow("frmVirman"));
        if (!w || w->lists().partners->size() != static_cast<size_t>(kPartners)) ok = false;
      });
  if (!w) return false;
  w->activateWindow();
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  auto* payer = w->findChild<QLineEdit*>("txtPP30Nalogodavac");
  auto* purpose = w->findChild<QLineEdit*>("txtPP30Cel1");
  int partner = 40000;
  timer.measure(
      "a partner look-up (PP-30 payer, 50,000 partners)", kLookUpLimitMs,
      [&] {
        payer->setFocus();
        QApplication::processEvents();
        w->setBox("txtPP30Nalogodavac", QString::number(++partner));
      },
      [&] {
        purpose->setFocus();
        QApplication::processEvents();
        if (w->box("lblPP30Nalogodavac1") != QString("Partner %1").arg(partner)) ok = false;
      });
  // As the cheque window lists a year: the count and total of all of it and
  // its first page of cheques with their banks (the grid reads on as it is
  // scrolled).
  timer.measure("a year's cheques with their banks and total (100,000 cheques)", kChequesLimitMs, [] {}, [&] {
    payments::ChequeRows rows;
    const Result opened = rows.openRange(db, {QDate(2024, 1, 1), QDate(2024, 12, 31), payments::kBankRangeLow,
                                              payments::kBankRangeHigh});
    if (!opened.isOk() || rows.count() < 90000 || rows.total().isZero() || rows.rows().empty()) ok = false;
  });
  closeAllWindows();
  for (const QString& missed : timer.missed()) r.out << "MISSED: " << missed << "\n";
  r.out << (ok && timer.missed().isEmpty() ? "every limit met\n" : "a limit was MISSED\n");
  r.out.flush();
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return dxbench::mainOnEngines(argc, argv, 0, runBench); }
