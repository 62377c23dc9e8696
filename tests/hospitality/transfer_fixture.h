#pragma once
// A company with the outlet stores 2, 12, 21 and 22, the articles A1 to A3
// (tariff 1, rate 18) in stock in store 22 (A1 12.5 at 10.25, A2 20 at 1.50,
// A3 5 at 4), the document kinds 46 and 6, the rights of the outlet sales;
// the lines of a transfer saved as its window saves them and the rows of a
// number read back one a text.
#include "hospitality/core/transfer.h"
#include "purchase_fixture.h"

namespace transfer_fixture {

using namespace dx;
using namespace dx::hospitality;

class TransferTest : public purchase_test::PurchaseTest {
 protected:
  void SetUp() override {
    PurchaseTest::SetUp();
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (2, 'Kujna'), (12, 'Bar'), (21, 'Gotovi proizvodi'), "
        "(22, 'Surovini')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (46, 'Prenos izlez', 'PREN'), "
        "(6, 'Prenos priem', 'PREN')");
    sql("DELETE FROM dDanok");
    sql("INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (1, 'DDV 18', 18), (2, 'DDV 5', 5)");
    for (const char* a : {"A1", "A2", "A3"})
      sql("INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artEdm, artGrupa, artTarifa) VALUES (?, ?, ?, 'kg', 3, 1)",
          {a, QString("Artikal ") + a, QString("Opis ") + a});
    setTransferLevel(4);
    purchase_test::PurchaseTest::put(head(1, "00001/13", 22), {{.kol = 12.5, .fakt = 10.25, .artikal = "A1"},
                                                               {.kol = 20, .fakt = 1.5, .artikal = "A2"},
                                                               {.kol = 5, .fakt = 4, .artikal = "A3"}});
  }

  static void setTransferLevel(int level) {
    RightsRow& r = firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[rightsFieldIndex("dozProdazba")] = level;
  }

  static TransferHead transfer(const QString& broj = "20001/13", int giving = 22, int taking = 21) {
    TransferHead h;
    h.giving = giving;
    h.taking = taking;
    h.brojDok = broj;
    h.datum = QDate(2013, 3, 10);
    return h;
  }

  static ResultOf<SavedTransferLine> save(const TransferHead& h, const QString& art, double kol,
                                          bool newDocument = false) {
    return saveTransferLine(bazaFirma(), firma().DozvoliKorisnik, h, {art, kol}, newDocument, QDate(2013, 3, 10));
  }

  // "<store>/<kind>/<line> <article> q<qty> c<cost> d<vat> p<partner> k<other kind> n<journal value> <date>"
  static QStringList rows(const QString& broj = "20001/13") {
    QSqlQuery q = exec(bazaFirma(),
                       "SELECT matMagacin, matVidDok, matStavka, matArtikal, matKolicina, matFaktCena, matDanok, "
                       "matPartner, matPaketi, matBrojNalog, matDatum FROM dMater WHERE matBrojDok = ? "
                       "ORDER BY matVidDok DESC, matStavka, matMagacin",
                       {broj});
    QStringList out;
    while (q.next())
      out << QString("%1/%2/%3 %4 q%5 c%6 d%7 p%8 k%9 n%10 %11")
                 .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      QString::number(q.value(4).toDouble()), amountText(Money::fromDb(q.value(5))),
                      amountText(Money::fromDb(q.value(6))), q.value(7).toString(), q.value(8).toString(),
                      q.value(9).toString(), value::date(value::dateFromDb(q.value(10))));
    return out;
  }
};

}  // namespace transfer_fixture
