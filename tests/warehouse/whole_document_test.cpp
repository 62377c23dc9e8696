// Whole warehouse documents: the copy with its stock test, the change of the
// header on every line and the delete, each all or nothing.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "codelists/core/code_lists.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "testenv.h"
#include "materials/core/doc_maintenance.h"
#include "warehouse/core/whole_document.h"

using namespace dx;
using namespace dx::warehouse;

namespace {

class WholeDocumentTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (5, 'Kupuvac 5'), (6, 'Kupuvac 6')");
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (3, 'Patnik 3')");
    sql("INSERT INTO dProfCentar (prfKluc, prfNaziv) VALUES ('P1', 'Centar 1')");
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin 1')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis) VALUES (1, 'Priem'), (41, 'Faktura')");
    sql("INSERT INTO dArtikal (artKluc, artOpis) VALUES ('A1', 'Artikal 1'), ('B2', 'Artikal 2')");
    setLevels(4, 4);
  }
  static void setLevels(int priem, int izlez) {
    RightsRow& r = firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[rightsFieldIndex("dozPriemMag")] = priem;
    r.levels[rightsFieldIndex("dozFakturiMag")] = izlez;
  }
  static const RightsRow& rights() { return firma().DozvoliKorisnik; }
  static void sql(const QString& text, const QVariantList& v = {}) {
    QSqlQuery q = exec(bazaFirma(), text, v);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  }
  static QVariant scalar(const QString& text, const QVariantList& v = {}) { return dx::scalar(bazaFirma(), text, v); }
  static void put(int vid, const QString& broj, int stavka, const QDate& datum, const QString& art, double kol,
                  const QString& zab = "napomena") {
    sql("INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magDospeva, magPartner, "
        "magOrgDatum, magOrgDokum, magZabeleska, magArtikal, magKolicina, magFaktCena, magPatnik, magProfCentar) "
        "VALUES (1, ?, ?, ?, ?, ?, 5, ?, 'F-1', ?, ?, ?, ?, 0, ' ')",
        {vid, broj, stavka, value::dateToDb(datum), value::dateToDb(datum), value::dateToDb(QDate(2013, 2, 1)), zab,
         art, kol, Money::fromDenars(10).toDb()});
  }
  static CopyTarget target(int vid, const QString& broj, const QDate& datum) {
    CopyTarget t;
    t.magacin = 1;
    t.vidDok = vid;
    t.broj = broj;
    t.datum = t.dospeva = datum;
    t.partner = 6;
    t.patnik = 3;
    t.profCentar = "P1";
    t.prevoznik = QString(40, 'P');
    t.vozilo = "SK-1234-AB-12345678";
    return t;
  }
  static int count(int vid, const QString& broj) {
    return scalar("SELECT COUNT(*) FROM dMagac WHERE magVidDok = ? AND magBrojDok = ?", {vid, broj}).toInt();
  }
};

TEST_F(WholeDocumentTest, CopyKeepsLinesTakesTheNewHeadAndTestsSummedStock) {
  put(1, "R1", 1, QDate(2013, 3, 1), "A1", 10);
  put(41, "I1", 1, QDate(2013, 3, 5), "A1", 4);
  put(41, "I1", 2, QDate(2013, 3, 5), "B2", 1);
  put(41, "I1", 5, QDate(2013, 3, 5), "A1", 3);
  // Stock of A1 on 10 March: 10 - 7 = 3; the copy needs 7 of it, B2 has -1.
  Result r = copyDocument(bazaFirma(), rights(), {1, 41, "I1"}, target(41, "I2", QDate(2013, 3, 10)));
  EXPECT_EQ(r.codeAs<WholeRefusal>(), WholeRefusal::NoStock);
  EXPECT_EQ(r.messages(), (QStringList{"Od artiklot: A1  na zaliha imate samo: 3 , a Vi trebaat: 7",
                                        "Od artiklot: B2  na zaliha imate samo: -1 , a Vi trebaat: 1",
                                        kMsgCopyFailed}));
  EXPECT_EQ(count(41, "I2"), 0);

  // Into a receipt kind there is no stock test; line numbers, source document
  // and prices stay, the head is the new one.
  ASSERT_TRUE(copyDocument(bazaFirma(), rights(), {1, 41, "I1"}, target(1, "R2", QDate(2013, 3, 10))));
  QSqlQuery q = exec(bazaFirma(),
                     "SELECT magStavka, magPartner, magPatnik, magProfCentar, magZabeleska, magOrgDokum, magOrgDatum, "
                     "magDatum FROM dMagac WHERE magVidDok = 1 AND magBrojDok = 'R2' ORDER BY magStavka");
  QList<int> lines;
  while (q.next()) {
    lines << q.value(0).toInt();
    EXPECT_EQ(q.value(1).toInt(), 6);
    EXPECT_EQ(q.value(2).toInt(), 3);
    EXPECT_EQ(q.value(3).toString(), "P1");
    EXPECT_EQ(q.value(4).toString(), QString(35, 'P') + "SK-1234-AB-1234");
    EXPECT_EQ(q.value(5).toString(), "F-1");
    EXPECT_EQ(value::dateFromDb(q.value(6)), QDate(2013, 2, 1));
    EXPECT_EQ(value::dateFromDb(q.value(7)), QDate(2013, 3, 10));
  }
  EXPECT_EQ(lines, (QList<int>{1, 2, 5}));

  // Stock equal to what the lines need passes: B2 2 - 1 = 1, A1 14 - 7 = 7.
  put(1, "R3", 1, QDate(2013, 3, 1), "B2", 2);
  sql("DELETE FROM dMagac WHERE magBrojDok = 'R2'");
  put(1, "R4", 1, QDate(2013, 3, 2), "A1", 4);
  put(1, "R5", 1, QDate(2013, 3, 11), "A1", 100);  // dated after the copy: does not count
  EXPECT_TRUE(copyDocument(bazaFirma(), rights(), {1, 41, "I1"}, target(41, "I2", QDate(2013, 3, 10))));
  EXPECT_EQ(count(41, "I2"), 3);
}

TEST_F(WholeDocumentTest, CopyRefusals) {
  put(41, "I1", 1, QDate(2013, 3, 5), "A1", 1);
  // The same number is taken.
  Result r = copyDocument(bazaFirma(), rights(), {1, 41, "I1"}, target(41, "I1", QDate(2013, 3, 10)));
  EXPECT_EQ(r.codeAs<WholeRefusal>(), WholeRefusal::NumberTaken);
  EXPECT_EQ(r.message(),
            "Takov Vid dokument, vo toj Magacin, so toj Broj na dokument: 1/41-'I1'  VEKE  POSTOI  !!!");
  // A kind's numbers run over every store: another store's document of the
  // kind under the number takes it too.
  CopyTarget elsewhere = target(41, "I1", QDate(2013, 3, 10));
  elsewhere.magacin = 2;
  sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (2, 'Magacin 2')");
  r = copyDocument(bazaFirma(), rights(), {1, 41, "I1"}, elsewhere);
  EXPECT_EQ(r.codeAs<WholeRefusal>(), WholeRefusal::NumberTaken);
  EXPECT_EQ(r.messages(),
            (QStringList{QString(materials::kMsgCopyNumberOfAnotherStore).arg(41).arg("I1"), kMsgCopyFailed}));
  EXPECT_EQ(count(41, "I1"), 1);
  // Fields, all reported.
  CopyTarget bad = target(0, " ", QDate(2013, 3, 10));
  bad.magacin = 0;
  r = copyDocument(bazaFirma(), rights(), {1, 41, "I1"}, bad);
  EXPECT_EQ(r.messages(), (QStringList{"Pogresna sifra na magacin: 0", "Pogresen vid na dokument: 0",
                                        "Pogresen broj na dokument:  ", kMsgCopyFailed}));
  // Rights of the new kind; a locked month.
  setLevels(4, 1);
  r = copyDocument(bazaFirma(), rights(), {1, 1, "I1"}, target(41, "I9", QDate(2013, 3, 10)));
  EXPECT_EQ(r.message(), "So taa lozinka nemate pravo na vnes na Izlez od Magacin!");
  setLevels(4, 4);
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 4)");
  r = copyDocument(bazaFirma(), rights(), {1, 41, "I1"}, target(1, "R9", QDate(2013, 4, 10)));
  EXPECT_EQ(r.codeAs<WholeRefusal>(), WholeRefusal::Locked);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMagac").toInt(), 1);
  EXPECT_EQ(copyQuestion({1, 41, "I1"}), "Dali sakate da go izvrsite kopiranjeto na prikazaniot dokument  1/41-'I1' ?");
}

TEST_F(WholeDocumentTest, ACopyWritesOnlyCodesOnRecord) {
  using dx::codelists::kArticles;
  using dx::codelists::kDocumentKinds;
  using dx::codelists::kPartners;
  using dx::codelists::kStores;
  using dx::codelists::kUnits;
  put(41, "I1", 1, QDate(2013, 3, 5), "A1", 1);
  put(41, "I1", 2, QDate(2013, 3, 5), "B2", 1);
  struct Case {
    const char* name;
    void (*change)(CopyTarget&);
    const char* otherStation;  // run by another station before the copy
    QString message;
  };
  const Case cases[] = {
      {"store 9", [](CopyTarget& t) { t.magacin = 9; }, nullptr, QString(kStores.missing).arg(9)},
      {"kind 2", [](CopyTarget& t) { t.vidDok = 2; }, nullptr, QString(kDocumentKinds.missing).arg(2)},
      {"partner 999999", [](CopyTarget& t) { t.partner = 999999; }, nullptr, QString(kPartners.missing).arg(999999)},
      {"unit 77", [](CopyTarget& t) { t.patnik = 77; }, nullptr, QString(kUnits.missing).arg(77)},
      {"an article deleted meanwhile", [](CopyTarget&) {}, "DELETE FROM dArtikal WHERE artKluc = 'B2'",
       QString(kArticles.missing).arg("B2")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CopyTarget t = target(1, "R2", QDate(2013, 3, 10));
    c.change(t);
    if (c.otherStation) {
      QSqlQuery q = exec(anotherStation(), c.otherStation);
      ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
    }
    const Result r = copyDocument(bazaFirma(), rights(), {1, 41, "I1"}, t);
    ASSERT_TRUE(r.isRefused()) << r.errorText().toStdString();
    EXPECT_EQ(r.codeAs<WholeRefusal>(), WholeRefusal::BadValue);
    EXPECT_EQ(r.messages(), (QStringList{c.message, kMsgCopyFailed}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMagac").toInt(), 2);
  }
  sql("INSERT INTO dArtikal (artKluc, artOpis) VALUES ('B2', 'Artikal 2')");
  EXPECT_TRUE(copyDocument(bazaFirma(), rights(), {1, 41, "I1"}, target(1, "R2", QDate(2013, 3, 10))));
  EXPECT_EQ(count(1, "R2"), 2);
}

TEST_F(WholeDocumentTest, HeaderChangeChecksCodesAndKeepsAnUntouchedNote) {
  put(1, "R1", 1, QDate(2013, 3, 1), "A1", 1, "slobodna napomena na priemot");
  put(1, "R1", 2, QDate(2013, 3, 1), "B2", 1, "slobodna napomena na priemot");
  HeaderChange h;
  h.partner = 6;
  h.datum = QDate(2013, 3, 20);
  h.dospeva = QDate(2013, 4, 20);
  h.patnik = 3;
  h.profCentar = "P1";
  h.orgDokum = "F-9";
  ASSERT_TRUE(changeHeader(bazaFirma(), rights(), {1, 1, "R1"}, h));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMagac WHERE magPartner = 6 AND magPatnik = 3 AND magProfCentar = 'P1' "
                   "AND magOrgDokum = 'F-9' AND magZabeleska = 'slobodna napomena na priemot' AND magDatum = ?",
                   {value::dateToDb(h.datum)})
                .toInt(),
            2);
  h.noteTouched = true;
  h.prevoznik = "ABC";
  h.vozilo = "SK-1";
  ASSERT_TRUE(changeHeader(bazaFirma(), rights(), {1, 1, "R1"}, h));
  EXPECT_EQ(scalar("SELECT MAX(magZabeleska) FROM dMagac").toString(), "ABC" + QString(32, ' ') + "SK-1");

  struct Case {
    qint64 partner, patnik;
    const char* prof;
    const char* message;
  } cases[] = {
      {0, 0, " ", "Pogresna sifra na deloven partner: 0"},
      {9, 0, " ", "Pogresna sifra na deloven partner: 9"},
      {5, 8, " ", "Pogresna sifra na patnik: 8"},
      {5, 0, "ZZ", "Pogresen profiten centar: ZZ"},
  };
  for (const Case& c : cases) {
    HeaderChange b = h;
    b.partner = c.partner;
    b.patnik = c.patnik;
    b.profCentar = c.prof;
    const Result r = changeHeader(bazaFirma(), rights(), {1, 1, "R1"}, b);
    EXPECT_EQ(r.message(), c.message);
  }
  // The old date's month and the new date's month are both tested.
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  h.datum = QDate(2013, 5, 1);
  EXPECT_EQ(changeHeader(bazaFirma(), rights(), {1, 1, "R1"}, h).codeAs<WholeRefusal>(), WholeRefusal::Locked);
  sql("DELETE FROM dZabrana");
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 5)");
  EXPECT_EQ(changeHeader(bazaFirma(), rights(), {1, 1, "R1"}, h).codeAs<WholeRefusal>(), WholeRefusal::Locked);
  setLevels(2, 4);
  EXPECT_EQ(changeHeader(bazaFirma(), rights(), {1, 1, "R1"}, h).message(),
            "So taa lozinka nemate pravo na promena na Priem vo Magacin!");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMagac WHERE magDatum = ?", {value::dateToDb(QDate(2013, 3, 20))}).toInt(), 2);
}

TEST_F(WholeDocumentTest, DeleteNeedsLevelFourAndOpenMonths) {
  put(41, "I1", 1, QDate(2013, 3, 5), "A1", 1);
  put(41, "I1", 2, QDate(2013, 4, 5), "A1", 1);  // lines of two months
  put(41, "I2", 1, QDate(2013, 3, 5), "A1", 1);
  setLevels(4, 3);
  EXPECT_EQ(deleteDocument(bazaFirma(), rights(), {1, 41, "I1"}).message(),
            "So taa lozinka nemate pravo na brisenje na Izlez od Magacin!");
  setLevels(4, 4);
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 4)");
  EXPECT_EQ(deleteDocument(bazaFirma(), rights(), {1, 41, "I1"}).codeAs<WholeRefusal>(), WholeRefusal::Locked);
  EXPECT_EQ(count(41, "I1"), 2);
  sql("DELETE FROM dZabrana");
  EXPECT_TRUE(deleteDocument(bazaFirma(), rights(), {1, 41, "I1"}));
  EXPECT_EQ(count(41, "I1"), 0);
  EXPECT_EQ(count(41, "I2"), 1);
  EXPECT_EQ(deleteQuestion({1, 41, "I1"}), "Dali sakate da go izbrisete prikazaniot dokument  1/41-'I1' ?");
}

}  // namespace
