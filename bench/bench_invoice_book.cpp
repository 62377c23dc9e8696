// The invoice book at volume: a book of 100,000 entries (50,000 on each
// side) and 20,000 goods invoices of 10 lines each (200,000 stock lines, in
// two stores, at the three tariffs) beside 20,000 receipt lines.
//   - the fill of the outgoing book from the goods invoices, from the click
//     of its button to the message: under 2 s (median of three fills, the
//     filled entries taken out again between them);
//   - a switch of the book side in the window, and an entry fetched by its
//     number in the window: each under 100 ms (median of nine).
// Run with --engine files or --engine pg.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>
#include <vector>

#include "bench_root.h"
#include "common/core/db/db.h"
#include "common/core/messages.h"
#include "common/core/money.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/windows.h"
#include "journal_volume.h"
#include "vat/core/invoice_book_fill.h"
#include "vat/ui/frmkniga.h"
#include "vat/ui/vat_windows.h"

namespace {

constexpr int kBookPerSide = 50'000;
constexpr int kInvoices = 20'000;
constexpr int kLinesPerInvoice = 10;
constexpr int kReceiptLines = 20'000;
constexpr int kFillRuns = 3;
constexpr int kStepRuns = 9;
constexpr qint64 kFillLimitMs = 2000;
constexpr qint64 kStepLimitMs = 100;

QVariant money(double v) { return dx::Money::fromDouble(v).toDb(); }

bool load(const QSqlDatabase& db) {
  const QStringList book{"kniVid",     "kniStavka", "kniArhBroj", "kniArhDatum", "kniFraBroj", "kniDatum",
                         "kniDospeva", "kniPartner", "kniPatnik", "kniKontoVk", "kniIznosVk", "kniKonto1",
                         "kniIznos1",  "kniKonto2", "kniIznos2", "kniOsnov18", "kniDDV18", "kniZabeleska"};
  if (!dxbench::insertRows(db, "dKniga", book, 2 * kBookPerSide, [](int i) {
        const int vid = 1 + i / kBookPerSide, n = 1 + i % kBookPerSide;
        const QVariant d = dx::value::dateToDb(QDate(2012, 1, 1).addDays(n % 365));
        return QVariantList{vid, n, n, d, QString("B%1/12").arg(n, 6, 10, QChar('0')), d, d, 1 + n % 900, 0,
                            vid == 1 ? "12000" : "22000", money(118), vid == 1 ? "74001" : "66000", money(100),
                            " ", money(0), money(100), money(18), "knigata"};
      }))
    return false;
  const QStringList mat{"matMagacin", "matVidDok",  "matBrojDok", "matStavka",   "matDatum",
                        "matDospeva", "matPartner", "matPatnik",  "matZabeleska", "matKolicina",
                        "matFaktCena", "matProdazna", "matDanok", "matTarifa"};
  const int invoiceLines = kInvoices * kLinesPerInvoice;
  return dxbench::insertRows(db, "dMater", mat, invoiceLines + kReceiptLines, [](int i) {
    const bool invoice = i < kInvoices * kLinesPerInvoice;
    const int doc = invoice ? i / kLinesPerInvoice : (i - kInvoices * kLinesPerInvoice) / kLinesPerInvoice;
    const int line = i % kLinesPerInvoice;
    const int tarifa = line < 7 ? 1 : line < 9 ? 2 : 3;
    const double price = 100.25 + line, vat = tarifa == 1 ? price * 0.18 : tarifa == 2 ? price * 0.05 : 0;
    const QVariant d = dx::value::dateToDb(QDate(2013, 1, 2).addDays(doc % 360));
    return QVariantList{1 + line / 5, invoice ? 41 : 1, QString("%1/13").arg(1 + doc, 5, 10, QChar('0')), 1 + line,
                        d, d, 1 + doc % 900, invoice ? 1 + doc % 6 : 0, "stavka", 1 + line % 3, money(price),
                        money(price * 1.2), money(vat), tarifa};
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const dxbench::BenchRoot root(dxbench::Options(argc, argv));
  if (!root.ok()) return 1;
  dx::ScopedRecordingMessages msgs;
  QTextStream out(stdout);

  dxbench::openSession(root.company());
  dx::firma().AktivnaGodina = 2013;
  dx::firma().RabotenDatum = QDate(2013, 12, 31);
  dx::RightsRow& rights = dx::firma().DozvoliKorisnik;
  rights.open = rights.hasRow = true;
  rights.levels[dx::rightsFieldIndex("dozNalozi")] = 2;
  QElapsedTimer loadTime;
  loadTime.start();
  if (!load(dx::bazaFirma())) return 1;
  dxbench::settleAfterLoad(dx::bazaFirma());
  out << "engine: " << dxbench::engineName(root.engine())
      << ", book entries: " << dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dKniga").toLongLong()
      << ", stock lines: " << dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dMater").toLongLong()
      << " (loaded in " << loadTime.elapsed() / 1000 << " s)\n";
  out.flush();

  dx::vat::registerVatWindows();
  auto* w = dx::showWindow<dx::vat::FrmKniga>(dx::vat::FrmKniga::kName);
  w->activateWindow();
  QApplication::processEvents();
  w->findChild<QPushButton*>("cmdVcitaj")->click();
  w->findChild<QRadioButton*>("optMater41")->setChecked(true);
  QApplication::processEvents();

  // The fill, from the button to the message.
  std::vector<qint64> fills;
  QString message;
  for (int run = 0; run < kFillRuns; ++run) {
    dx::exec(dx::bazaFirma(), "DELETE FROM dKniga WHERE kniVid = 1 AND kniStavka > ?", {kBookPerSide});
    msgs.clear();
    QElapsedTimer t;
    t.start();
    w->findChild<QPushButton*>("cmdIzlezni")->click();
    fills.push_back(t.elapsed());
    message = msgs.texts().join(" / ");
  }
  const qint64 written =
      dx::scalar(dx::bazaFirma(), "SELECT count(*) FROM dKniga WHERE kniVid = 1 AND kniStavka > ?", {kBookPerSide})
          .toLongLong();
  out << "fill message: " << QString(message).replace('\n', ' ') << "\n";

  // The side switched, and an entry fetched by its number.
  auto* vlezni = w->findChild<QRadioButton*>("optVlezni");
  auto* izlezni = w->findChild<QRadioButton*>("optIzlezni");
  auto* stavka = w->findChild<QLineEdit*>("txtStavka");
  auto* fraBroj = w->findChild<QLineEdit*>("txtFraBroj");
  std::vector<qint64> switches, fetches;
  QString fetched;
  for (int run = 0; run < kStepRuns; ++run) {
    QElapsedTimer t;
    t.start();
    (run % 2 ? izlezni : vlezni)->setChecked(true);
    QApplication::processEvents();
    switches.push_back(t.elapsed());

    stavka->setFocus();
    QApplication::processEvents();
    stavka->setText(QString::number(1 + (run * 7919) % kBookPerSide));
    t.restart();
    fraBroj->setFocus();
    QApplication::processEvents();
    w->repaint();
    fetches.push_back(t.elapsed());
    fetched = fraBroj->text();
  }

  const qint64 fill = dxbench::median(fills), side = dxbench::median(switches), fetch = dxbench::median(fetches);
  QStringList missed;
  auto report = [&](const QString& label, qint64 ms, qint64 limit) {
    out << label << ": " << ms << " ms"
        << (ms < limit ? QString("  (limit %1 ms)").arg(limit) : QString("  MISSED (limit %1 ms)").arg(limit))
        << "\n";
    if (ms >= limit) missed << label;
  };
  report(QString("fill of %1 goods invoices (%2 lines), %3 entries written, median of %4")
             .arg(kInvoices)
             .arg(kInvoices * kLinesPerInvoice)
             .arg(written)
             .arg(kFillRuns),
         fill, kFillLimitMs);
  report(QString("side switch, median of %1").arg(kStepRuns), side, kStepLimitMs);
  report(QString("entry fetched by number (last showed %1), median of %2").arg(fetched).arg(kStepRuns), fetch,
         kStepLimitMs);
  if (written != kInvoices) missed << QString("the fill wrote %1 entries, not %2").arg(written).arg(kInvoices);
  out << (missed.isEmpty() ? QString("all limits met on %1\n").arg(dxbench::engineName(root.engine()))
                           : QString("MISSED on %1: %2\n").arg(dxbench::engineName(root.engine()), missed.join(", ")));
  dx::closeAllWindows();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
