// Saving the lines of a warehouse issue: the rights level of each write
// (change and delete free in a document new when its number was entered),
// the period lock on the old and the new date, the posted guard, the stock
// test of a new line, and a new number taken meanwhile by another station.
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "codelists/core/code_lists.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "testenv.h"
#include "warehouse/core/document_lines.h"
#include "warehouse/core/issue_document.h"

namespace {

using namespace dx::warehouse;
using dx::doc::Document;

class IssueDocumentTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "izl"));
    setLevel(4);
    // The codes the lines name: a line is written only with them on record.
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin 1')");
    sql("INSERT INTO dDokum (dokKluc, dokOpis) VALUES (41, 'Faktura')");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (5, 'Kupuvac 5')");
    sql("INSERT INTO dArtikal (artKluc, artOpis) VALUES ('A1', 'Artikal 1')");
    sql("INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magArtikal, magKolicina) "
        "VALUES (1, 1, '00001/13', 1, '2013-03-01', 'A1', 10)");
  }
  static void setLevel(int level) {
    dx::RightsRow& r = dx::firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[dx::rightsFieldIndex("dozFakturiMag")] = level;
  }
  static void sql(const QString& s, const QVariantList& values = {}) {
    QSqlQuery q = dx::exec(dx::bazaFirma(), s, values);
    ASSERT_FALSE(q.lastError().isValid()) << s.toStdString() << q.lastError().text().toStdString();
  }
  std::unique_ptr<Document> open(const QString& broj, bool nov, const QDate& datum = QDate(2013, 3, 5)) {
    auto rules = std::make_shared<DocRules>(DocRules{dx::firma().DozvoliKorisnik, "IF", nov});
    auto d = std::make_unique<Document>(warehouseDocumentDef(rules));
    Head h;
    h.brojDok = broj;
    h.datum = h.dospeva = h.orgDatum = datum;
    h.partner = 5;
    h.prodavnica = "ABC";
    h.vozilo = "SK-1";
    h.orgDokum = "Original";
    if (nov) {
      d->startNew(headValues(h, true));
    } else {
      EXPECT_TRUE(d->load(dx::bazaFirma(), {{"magMagacin", 1}, {"magVidDok", 41}, {"magBrojDok", broj}}));
    }
    return d;
  }
  static void add(Document& d, double kol, const QString& art = "A1") {
    dx::doc::Line l = d.blankLine();
    IssueLine in;
    in.artikal = art;
    in.edm = "kom";
    in.kolicina = kol;
    in.rabatProc = 10;
    in.values = issueLineValues({118, 18, 10, kol, 41});
    setIssueLine(l, in);
    d.addLine(l);
  }
  static int lines(const QString& broj) {
    return dx::scalar(dx::bazaFirma(), "SELECT COUNT(*) FROM dMagac WHERE magVidDok = 41 AND magBrojDok = ?", {broj})
        .toInt();
  }
};

TEST_F(IssueDocumentTest, ANewLineIsWrittenWithTheHeadAndItsValues) {
  auto d = open("00001/13", true);
  add(*d, 2);
  const dx::Result r = d->save(dx::bazaFirma());
  ASSERT_TRUE(r) << r.errorText().toStdString() << r.message().toStdString();
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(),
                         "SELECT magStavka, magArtikal, magKolicina, magFaktCena, magProdazna, magDanok, magRabatIzn, "
                         "magZabeleska, magProfCentar, magPartner FROM dMagac WHERE magVidDok = 41"),
            QStringList{"1|A1|2|0|900000|162000|100000|ABC" + QString(32, ' ') + "SK-1| |5"});
  EXPECT_EQ(d->total("iznos"), dx::Money::fromDouble(212.4));
}

TEST_F(IssueDocumentTest, ALineIsWrittenOnlyWithTheCodesItNamesOnRecord) {
  const QString partners = dx::codelists::kPartners.missing, units = dx::codelists::kUnits.missing,
                articles = dx::codelists::kArticles.missing, stores = dx::codelists::kStores.missing;
  sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (3, 'Patnik 3')");
  struct Case {
    const char* what;
    qint64 partner, patnik;
    const char* artikal;
    const char* otherStation;  // run by another station after the document was opened
    QString message;           // empty: written
  };
  const Case cases[] = {
      {"partner 999999", 999999, 0, "A1", nullptr, partners.arg(999999)},
      {"business unit 77", 5, 77, "A1", nullptr, units.arg(77)},
      {"an article not in the catalogue", 5, 0, "ZZ", nullptr, articles.arg("ZZ")},
      {"the store deleted meanwhile", 5, 0, "A1", "DELETE FROM dDelObj WHERE delKluc = 1", stores.arg(1)},
      {"every code on record, unit 3", 5, 3, "A1", nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto d = std::make_unique<Document>(
        warehouseDocumentDef(std::make_shared<DocRules>(DocRules{dx::firma().DozvoliKorisnik, "IF", true})));
    Head h;
    h.brojDok = "00005/13";
    h.datum = h.dospeva = h.orgDatum = QDate(2013, 3, 5);
    h.partner = c.partner;
    h.patnik = c.patnik;
    d->startNew(headValues(h, true));
    add(*d, 1, c.artikal);
    if (c.otherStation) {
      QSqlQuery q = dx::exec(anotherStation(), c.otherStation);
      ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
    }
    const dx::Result r = d->save(dx::bazaFirma());
    if (c.message.isEmpty()) {
      EXPECT_TRUE(r) << r.message().toStdString() << r.errorText().toStdString();
      EXPECT_EQ(lines("00005/13"), 1);
      continue;
    }
    EXPECT_TRUE(r.refusedBecause(dx::CodeRefusal::Missing)) << r.errorText().toStdString();
    EXPECT_EQ(r.messages(), QStringList{c.message});
    EXPECT_EQ(lines("00005/13"), 0);
    EXPECT_TRUE(d->isDirty());  // the user's line stays for a correction
    if (c.otherStation) sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin 1')");
  }
}

TEST_F(IssueDocumentTest, ANewLineAboveTheStockIsRefusedAndTheSecondCountsTheFirst) {
  auto d = open("00001/13", true);
  add(*d, 8);
  ASSERT_TRUE(d->save(dx::bazaFirma()));
  EXPECT_DOUBLE_EQ(stockOn(dx::bazaFirma(), "A1", 1, QDate(2013, 3, 5)).value, 2);
  add(*d, 3);
  const dx::Result r = d->save(dx::bazaFirma());
  EXPECT_TRUE(r.refusedBecause(DocRefusalCode::Stock));
  EXPECT_EQ(r.message(), QString(kMsgZaliha) + "2");
  EXPECT_EQ(lines("00001/13"), 1);
  EXPECT_TRUE(d->isDirty());  // the user's line stays for a correction
}

TEST_F(IssueDocumentTest, RightsPerWriteAndFreeChangesInADocumentNewWhenEntered) {
  {
    auto d = open("00001/13", true);
    add(*d, 1);
    ASSERT_TRUE(d->save(dx::bazaFirma()));
  }
  struct Case {
    const char* what;
    int level;
    bool nov;
    bool ok;
  };
  const Case cases[] = {
      {"change at 2, stored", 2, false, false}, {"change at 3, stored", 3, false, true},
      {"change at 0, new", 0, true, true},
  };
  for (const Case& c : cases) {
    setLevel(c.level);
    auto again = std::make_unique<Document>(warehouseDocumentDef(std::make_shared<DocRules>(
        DocRules{dx::firma().DozvoliKorisnik, "IF", c.nov})));
    ASSERT_TRUE(again->load(dx::bazaFirma(), {{"magMagacin", 1}, {"magVidDok", 41}, {"magBrojDok", "00001/13"}}));
    again->setValue(0, "magKolicina", 0.5);
    const dx::Result r = again->save(dx::bazaFirma());
    EXPECT_EQ(bool(r), c.ok) << c.what;
    if (!c.ok) EXPECT_EQ(r.message(), "So taa lozinka nemate pravo na promena na Izlez od Magacin!") << c.what;
  }
  setLevel(3);
  auto d = open("00001/13", false);
  d->removeLine(0);
  const dx::Result r = d->save(dx::bazaFirma());
  EXPECT_EQ(r.message(), "So taa lozinka nemate pravo na brisenje na Izlez od Magacin!");
  EXPECT_EQ(lines("00001/13"), 1);
  setLevel(1);
  auto n = open("00002/13", true);
  add(*n, 1);
  EXPECT_EQ(n->save(dx::bazaFirma()).message(), "So taa lozinka nemate pravo na vnes na Izlez od Magacin!");
  EXPECT_EQ(lines("00002/13"), 0);
}

TEST_F(IssueDocumentTest, LockedMonthsOldAndNewAndThePostedGuard) {
  {
    auto d = open("00001/13", true);
    add(*d, 1);
    ASSERT_TRUE(d->save(dx::bazaFirma()));
  }
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  auto d = open("00001/13", false);
  d->removeLine(0);  // its stored date is in March
  EXPECT_EQ(d->save(dx::bazaFirma()).message(), "Toj Period ( Mesec/Godina ) e zabranet za knizenje !!!");
  auto n = open("00002/13", true, QDate(2013, 3, 6));
  add(*n, 1);
  EXPECT_TRUE(n->save(dx::bazaFirma()).refusedBecause(DocRefusalCode::Locked));
  EXPECT_EQ(lines("00001/13"), 1);
  EXPECT_EQ(lines("00002/13"), 0);

  sql("DELETE FROM dZabrana");
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('IF', 1, 1)");
  auto p = open("00001/13", false);
  add(*p, 1);
  const dx::Result r = p->save(dx::bazaFirma());
  EXPECT_TRUE(r.refusedBecause(DocRefusalCode::Posted));
  EXPECT_EQ(r.message(), kMsgProknizen);
  EXPECT_EQ(lines("00001/13"), 1);
}

TEST_F(IssueDocumentTest, ANewNumberTakenMeanwhileByAnotherStationIsRefused) {
  auto d = open("00003/13", true);
  add(*d, 1);
  sql("INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magArtikal, magKolicina) "
      "VALUES (1, 41, '00003/13', 1, '2013-03-05', 'A1', 1)");
  const dx::Result r = d->save(dx::bazaFirma());
  EXPECT_TRUE(r.refusedBecause(DocRefusalCode::NumberTaken));
  EXPECT_EQ(lines("00003/13"), 1);
  // 3/13 is another document.
  auto other = open("3/13", true);
  add(*other, 1);
  EXPECT_TRUE(other->save(dx::bazaFirma()));
  // A kind's numbers run over every store: another store's issue under the
  // number takes it too; another kind's does not.
  sql("INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magArtikal, magKolicina) "
      "VALUES (2, 41, '00004/13', 1, '2013-03-05', 'A1', 1), (2, 1, '00005/13', 1, '2013-03-05', 'A1', 1)");
  auto elsewhere = open("00004/13", true);
  add(*elsewhere, 1);
  EXPECT_TRUE(elsewhere->save(dx::bazaFirma()).refusedBecause(DocRefusalCode::NumberTaken));
  EXPECT_EQ(lines("00004/13"), 1);
  auto ofAnotherKind = open("00005/13", true);
  add(*ofAnotherKind, 1);
  EXPECT_TRUE(ofAnotherKind->save(dx::bazaFirma()));
}

// Each column the header change rewrites on every line, changed by another
// station: the next line is refused and the document read again as it
// stands.
TEST_F(IssueDocumentTest, AHeadChangedByAnotherStationRefusesTheNextLine) {
  {
    auto d = open("00001/13", true);
    add(*d, 1);
    ASSERT_TRUE(d->save(dx::bazaFirma()));
  }
  const std::pair<const char*, QVariant> changes[] = {{"magPartner", 9}, {"magProfCentar", "PC2"}};
  for (const auto& [column, value] : changes) {
    SCOPED_TRACE(column);
    auto d = open("00001/13", false);
    sql(QString("UPDATE dMagac SET %1 = ? WHERE magVidDok = 41 AND magBrojDok = '00001/13'").arg(column), {value});
    add(*d, 1);
    EXPECT_TRUE(d->save(dx::bazaFirma()).refusedBecause(dx::doc::DocRefusal::DocumentChanged));
    EXPECT_EQ(lines("00001/13"), 1);
    EXPECT_EQ(d->head(column).toString(), value.toString());  // read again as it stands
  }
}

}  // namespace
