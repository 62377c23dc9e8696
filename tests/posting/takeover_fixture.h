#pragma once
// The posting company with its companion warehouse database: warehouse
// lines written through a connection of the test's own, read by the code
// through a connection opened for reading, as the take-over window opens it.
#include "common/core/db/db_place.h"
#include "posting/core/takeover.h"
#include "posting_fixture.h"

namespace posting_test {

// A warehouse line; the defaults: store 1, kind 41, 00001/13 of 1 March,
// article A1, one piece, VAT 18 % on the sale price.
struct MagRow {
  int mag = 1;
  int vid = 41;
  QString broj = "00001/13";
  int stavka = 1;
  QDate datum{2013, 3, 1};
  qint64 partner = 25;
  QString org = "ORG-7";
  QDate orgDatum{2013, 2, 27};
  QString art = "A1";
  double kol = 1;
  qint64 grupa = 12;
  double fakt = 0, prod = 0, danok = 0, rabat = 0;
  qint64 tarifa = 1;
};

class TakeoverTest : public PostingTest {
 protected:
  static constexpr const char* kWriter = "magacin_pisuva";
  static constexpr const char* kReader = "magacin_cita";

  void SetUp() override {
    PostingTest::SetUp();
    companion = makeCompany(2013, "Magacin-proba");
    ASSERT_EQ(companion, dx::companionPath(dx::firma().PatekaFirma));
    ASSERT_TRUE(dx::openDatabase(kWriter, companion).ok);
  }
  void TearDown() override {
    dx::closeDatabase(kReader);
    dx::closeDatabase(kWriter);
    PostingTest::TearDown();
  }

  QSqlDatabase reader() {
    if (!QSqlDatabase::contains(kReader)) EXPECT_TRUE(dx::openDatabaseForReading(kReader, companion).ok);
    return QSqlDatabase::database(kReader, false);
  }

  static void putMag(const MagRow& r) {
    using dx::Money;
    QSqlQuery q = dx::exec(
        QSqlDatabase::database(kWriter, false),
        "INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magDospeva, magPartner, "
        "magOrgDatum, magOrgDokum, magZabeleska, magArtikal, magEdm, magKolicina, magPaketi, magGrupa, magFaktCena, "
        "magProdazna, magDanok, magTarifa, magProcent, magRabatIzn, magRabatProc, magPatnik, magProfCentar) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {r.mag, r.vid, r.broj, r.stavka, dx::value::dateToDb(r.datum), dx::value::dateToDb(r.datum.addDays(30)),
         r.partner, dx::value::dateToDb(r.orgDatum), r.org, "Prevoznik", r.art, "kom", r.kol, 2, r.grupa,
         Money::fromDouble(r.fakt).toDb(), Money::fromDouble(r.prod).toDb(), Money::fromDouble(r.danok).toDb(),
         r.tarifa, 18.0, Money::fromDouble(r.rabat).toDb(), 5.0, 3, "PC"});
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  }
  // Writes the rows, numbering the lines of each document from 1.
  static void putMagAll(std::vector<MagRow> rows) {
    std::map<QString, int> next;
    for (MagRow& r : rows) {
      r.stavka = ++next[QString::number(r.mag) + "/" + QString::number(r.vid) + "/" + r.broj];
      putMag(r);
    }
  }

  dx::ResultOf<dx::posting::TakeoverListing> list(int mag, int vid, double prag = 1) {
    dx::posting::TakeoverSelection s;
    s.magacin = mag;
    s.vidDok = vid;
    s.od = QDate(2013, 1, 1);
    s.doDatum = QDate(2013, 12, 31);
    s.prag = dx::Money::fromDouble(prag);
    return dx::posting::buildTakeoverList(dx::bazaFirma(), reader(), s);
  }
  dx::ResultOf<dx::posting::TakeoverOutcome> take(int mag, int vid, const QStringList& numbers, bool doDatum = false) {
    dx::posting::TakeoverRun run;
    run.magacin = mag;
    run.vidDok = vid;
    run.od = QDate(2013, 1, 1);
    run.doDatum = QDate(2013, 12, 31);
    run.doDatumDok = doDatum;
    run.numbers = numbers;
    return dx::posting::takeOver(dx::bazaFirma(), reader(), dx::firma().DozvoliKorisnik, run);
  }
  dx::ResultOf<dx::posting::RunOutcome> postTaken(int mag, int vid, const QStringList& numbers) {
    ctx.magacin = mag;
    ctx.vidDok = vid;
    return dx::posting::postTakenOver(dx::bazaFirma(), dx::firma().DozvoliKorisnik, ctx, numbers);
  }
  // The purchase price the take-over wrote on a line.
  static double faktCena(const QString& broj, int stavka, int vid = 41) {
    return dx::Money::fromDb(dx::scalar(dx::bazaFirma(),
                                        "SELECT matFaktCena FROM dMater WHERE matVidDok = ? AND matBrojDok = ? AND "
                                        "matStavka = ?",
                                        {vid, broj, stavka}))
        .toDouble();
  }
  static qint64 materLines(const QString& where = "1 = 1") {
    return dx::scalar(dx::bazaFirma(), "SELECT COUNT(*) FROM dMater WHERE " + where).toLongLong();
  }

  QString companion;
};

}  // namespace posting_test
