#pragma once
// One company of stock documents and their journals for every reconciling
// window: warehouse stores 1 and 2, the shop 11; receipts (1), imports (2),
// kind 3, invoices (41), a kind without stock movement (85) and one the
// document-kind list lacks (77); journals of the kinds the document kinds
// name, one of them changed by hand.  Reports are captured.
#include <QDate>
#include <QStringList>

#include "../finance/journal_window_fixture.h"
#include "common/core/money.h"
#include "common/core/value.h"
#include "finance/reconcile/ui/reconcile_windows.h"
#include "look.h"

namespace reconcile_test {

struct MatLine {
  int magacin, vid;
  const char* broj;
  QDate datum;
  double kolicina;
  double faktCena, zavTros, prodazna, danok, procent, rabatIzn;
  int grupa = 1;
  qint64 brojNalog = 0;
  qint64 partner = 17;
};

class ReconcileTest : public finance_test::JournalWindowTest {
 protected:
  void SetUp() override {
    JournalWindowTest::SetUp();
    sql("DELETE FROM dDelObj");
    sql("DELETE FROM dDokum");
    sql("DELETE FROM dGrupa");
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Gotovi proizvodi'), (2, 'Proizvodstvo'), "
        "(3, 'Magacin tri'), (11, 'Prodavnica')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (1, 'Priem', 'PRIEM'), (2, 'Uvoz', 'UVOZ'), "
        "(3, 'Povrat', 'POV'), (41, 'Fakturi', '5'), (85, 'Ponudi', 'PON')");
    sql("INSERT INTO dGrupa (gruKluc, gruOpis) VALUES (1, 'prva'), (10, 'deseta'), (20, 'dvaeseta')");
    sql("INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES ('PRIEM', 'priemnici'), ('UVOZ', 'uvoz')");
    sql("INSERT INTO dKplan (kplKonto, kplNaziv) VALUES ('12', 'kupuvaci'), ('120001', 'kupuvac eden'), "
        "('660', 'nabavna'), ('120', 'Stoki vo Sklad')");
    dx::reconcile::registerReconcileWindows();
  }

  void mat(const MatLine& l) {
    sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matPartner, matKolicina, "
        "matFaktCena, matZavTros, matProdazna, matDanok, matProcent, matRabatIzn, matGrupa, matBrojNalog) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {l.magacin, l.vid, l.broj, ++matStavka_, l.datum, l.partner, l.kolicina, m(l.faktCena), m(l.zavTros),
         m(l.prodazna), m(l.danok), l.procent, m(l.rabatIzn), l.grupa, l.brojNalog});
  }
  void nal(const QString& vid, qint64 broj, const QString& konto, const QDate& datum, double dolzi,
           double pobaruva) {
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalDolzi, nalPobaruva) "
        "VALUES (?, ?, ?, ?, ?, 0, ?, ?)",
        {vid, broj, ++nalStavka_, datum, konto, m(dolzi), m(pobaruva)});
  }
  static QVariant m(double v) { return dx::Money::fromDouble(v).toDb(); }

  // The stock documents of the first quarter of 2013.
  void seedDocuments() {
    const QDate feb1(2013, 2, 1);
    // Store 1: a receipt, an import, a kind 3 and an invoice on two lines at
    // the bounds of the period and of the groups.
    mat({1, 1, "00001/13", feb1, 10, 100, 5, 150, 27, 18, 2});
    mat({1, 2, "00002/13", feb1, 2, 1000, 10, 1500, 270, 18, 50});
    mat({1, 3, "00003/13", feb1, 1, 40, 4, 0, 7.2, 18, 1});
    mat({1, 41, "00004/13", QDate(2013, 1, 1), 1, 100, 0, 150, 27, 18, 5, 1});
    mat({1, 41, "00004/13", QDate(2013, 3, 31), 2, 100, 0, 150, 27, 18, 5, 10});
    // Never counted by the store's totals: no stock movement, a kind the
    // list lacks, a group above the range, outside the period, another store.
    mat({1, 85, "00005/13", feb1, 1, 999, 0, 999, 0, 18, 0});
    mat({1, 77, "00006/13", feb1, 1, 999, 0, 999, 0, 18, 0});
    mat({1, 41, "00007/13", feb1, 1, 999, 0, 999, 0, 18, 0, 20});
    mat({1, 41, "00008/13", QDate(2013, 4, 1), 1, 999, 0, 999, 0, 18, 0});
    mat({2, 41, "00009/13", feb1, 1, 999, 0, 999, 0, 18, 0});
    // The shop sells at prices with VAT.
    mat({11, 41, "00010/13", feb1, 2, 80, 0, 118, 18, 18, 0});
  }

  // Journal lines of the first quarter on the customers' accounts.
  void seedJournal() {
    nal(" PS", 1, "12000", QDate(2013, 1, 1), 1000, 0);
    nal("F", 1, "12000", QDate(2013, 1, 5), 100, 0);
    nal("F", 2, "12100", QDate(2013, 3, 31), 0, 30);
    nal("F", 3, "120001", QDate(2013, 2, 2), 7, 0);
    nal("5", 4, "12000", QDate(2013, 2, 2), 0, 40.5);
    nal("X9", 1, "12000", QDate(2013, 2, 2), 999, 0);    // a kind the list lacks
    nal("F", 9, "12000", QDate(2013, 4, 1), 5, 0);       // after the period
    nal("F", 9, "22000", QDate(2013, 2, 2), 0, 500);     // another account
  }

  int matStavka_ = 0, nalStavka_ = 0;
};

}  // namespace reconcile_test
