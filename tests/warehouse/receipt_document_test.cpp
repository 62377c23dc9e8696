// Receipt lines written through the document model: the row a line becomes,
// rights by kind, period locks on every write and a number taken meanwhile.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "common/core/code_check.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "testenv.h"
#include "warehouse/core/issue_document.h"
#include "warehouse/core/whole_document.h"

using namespace dx;
using namespace dx::warehouse;

namespace {

class ReceiptDocumentTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    setLevels(4, 4);
    for (const char* s : {"INSERT INTO dDelObj (delKluc, delIme) VALUES (1, 'Magacin 1')",
                          "INSERT INTO dDokum (dokKluc, dokOpis) VALUES (1, 'Priemnica')",
                          "INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (5, 'Dobavuvac 5')",
                          "INSERT INTO dArtikal (artKluc, artOpis) VALUES ('A1', 'Artikal 1'), ('B2', 'Artikal 2')"})
      exec(bazaFirma(), s);
  }
  void setLevels(int priem, int izlez) {
    RightsRow& r = firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[rightsFieldIndex("dozPriemMag")] = priem;
    r.levels[rightsFieldIndex("dozFakturiMag")] = izlez;
    rules_->rights = r;
  }
  static QVariant scalar(const QString& text, const QVariantList& v = {}) { return dx::scalar(bazaFirma(), text, v); }
  static QVariantMap head(const QString& broj = "00001/13", const QDate& datum = QDate(2013, 3, 1)) {
    Head h;
    h.magacin = 1;
    h.vidDok = 1;
    h.brojDok = broj;
    h.datum = h.dospeva = h.orgDatum = datum;
    h.partner = 5;
    h.orgDokum = "F-12";
    h.prodavnica = "napomena";
    return headValues(h, false);
  }
  static ReceiptLine line(const QString& art, double kol, double cena, double ddv) {
    ReceiptLine r;
    r.artikal = art;
    r.edm = "kom";
    r.kolicina = kol;
    r.grupa = 10;
    r.faktCena = Money::fromDouble(cena);
    r.danok = Money::fromDouble(ddv);
    r.tarifa = 1;
    r.procent = 18;
    return r;
  }
  Result addTo(doc::Document& d, const ReceiptLine& r) {
    doc::Line l = d.blankLine();
    setReceiptLine(l, r);
    d.addLine(l);
    Result res = d.save(bazaFirma());
    if (!res) d.revert();
    return res;
  }
  // The receipt window's rules with the session's levels as they stand.
  std::shared_ptr<const DocRules> rules() const { return rules_; }
  std::shared_ptr<DocRules> rules_ = std::make_shared<DocRules>(DocRules{{}, "", false, true, true});
};

TEST_F(ReceiptDocumentTest, LineRowCarriesZerosAndTotalsSumStoredLines) {
  doc::Document d(warehouseDocumentDef(rules()));
  d.startNew(head());
  ASSERT_TRUE(addTo(d, line("A1", 3, 100, 18)));
  ASSERT_TRUE(addTo(d, line("B2", 2, 10.5, 0.53)));
  QSqlQuery q = exec(bazaFirma(),
                     "SELECT magPaketi, magProdazna, magRabatIzn, magRabatProc, magPatnik, magProfCentar, magFaktCena, "
                     "magDanok, magZabeleska, magOrgDokum FROM dMagac WHERE magStavka = 1");
  ASSERT_TRUE(q.next());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(q.value(i).toDouble(), 0.0) << i;
  EXPECT_EQ(q.value(5).toString(), " ");
  EXPECT_EQ(Money::fromDb(q.value(6)), Money::fromDenars(100));
  EXPECT_EQ(Money::fromDb(q.value(7)), Money::fromDenars(18));
  EXPECT_EQ(q.value(8).toString(), "napomena");
  EXPECT_EQ(q.value(9).toString(), "F-12");

  doc::Document back(warehouseDocumentDef(rules()));
  ASSERT_TRUE(back.load(bazaFirma(), warehouseKey(1, 1, "00001/13")));
  EXPECT_EQ(back.lineNumber(0), 2);  // highest line first
  const ReceiptTotals t = receiptTotals(back);
  EXPECT_EQ(t.bezDdv, *Money::parse("321"));
  EXPECT_EQ(t.ddv, *Money::parse("55.06"));
  EXPECT_EQ(t.soDdv, *Money::parse("376.06"));
}

TEST_F(ReceiptDocumentTest, RightsByKindAndAction) {
  struct Case {
    int vid, priem, izlez;
    Level a;
    bool ok;
    const char* text;
  } cases[] = {
      {1, 1, 4, Level::Vnes, false, "So taa lozinka nemate pravo na vnesuvanje Priem vo Magacin!"},
      {39, 2, 0, Level::Vnes, true, ""},
      {40, 4, 2, Level::Promena, false, "So taa lozinka nemate pravo na promena na Izlez od Magacin!"},
      {1, 3, 0, Level::Brisenje, false, "So taa lozinka nemate pravo na brisenje na Priem vo Magacin!"},
      {41, 0, 0, Level::Pregled, false, "So taa lozinka nemate pravo na pregled na Izlez od Magacin!"},
      {41, 0, 4, Level::Brisenje, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vid);
    setLevels(c.priem, c.izlez);
    const Result r = checkRight(firma().DozvoliKorisnik, c.vid, c.a, true);
    EXPECT_EQ(bool(r), c.ok);
    if (!c.ok) EXPECT_EQ(r.message(), c.text);
  }
}

TEST_F(ReceiptDocumentTest, EveryWriteNeedsItsLevelAndAnOpenMonth) {
  doc::Document d(warehouseDocumentDef(rules()));
  d.startNew(head());
  ASSERT_TRUE(addTo(d, line("A1", 3, 100, 18)));

  // A change needs 3, a delete 4.
  setLevels(2, 0);
  ReceiptLine changed = line("A1", 5, 100, 18);
  doc::Line l = d.line(0);
  setReceiptLine(l, changed);
  d.setLine(0, l);
  EXPECT_EQ(d.save(bazaFirma()).codeAs<DocRefusalCode>(), DocRefusalCode::Rights);
  d.revert();
  setLevels(3, 0);
  d.removeLine(0);
  EXPECT_EQ(d.save(bazaFirma()).codeAs<DocRefusalCode>(), DocRefusalCode::Rights);
  d.revert();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMagac").toInt(), 1);

  // March closed: no line dated in it is added, changed, moved out of it or deleted.
  setLevels(4, 0);
  exec(bazaFirma(), "INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  EXPECT_EQ(addTo(d, line("B2", 1, 1, 0)).codeAs<DocRefusalCode>(), DocRefusalCode::Locked);
  l = d.line(0);
  setReceiptLine(l, line("A1", 4, 100, 18));
  d.setLine(0, l);
  EXPECT_EQ(d.save(bazaFirma()).codeAs<DocRefusalCode>(), DocRefusalCode::Locked);
  d.revert();
  d.setHead("magDatum", value::dateToDb(QDate(2013, 4, 2)));
  EXPECT_EQ(d.save(bazaFirma()).codeAs<DocRefusalCode>(), DocRefusalCode::Locked);
  d.revert();
  d.removeLine(0);
  EXPECT_EQ(d.save(bazaFirma()).codeAs<DocRefusalCode>(), DocRefusalCode::Locked);
  d.revert();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMagac").toInt(), 1);
  doc::Document april(warehouseDocumentDef(rules()));
  april.startNew(head("00002/13", QDate(2013, 4, 1)));
  EXPECT_EQ(addTo(april, line("B2", 1, 1, 0)).codeAs<DocRefusalCode>(), DocRefusalCode{});
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMagac").toInt(), 2);
}

TEST_F(ReceiptDocumentTest, BadValuesAndANumberTakenMeanwhileWriteNothing) {
  doc::Document d(warehouseDocumentDef(rules()));
  d.startNew(head());
  EXPECT_EQ(addTo(d, line("A1", 0, 100, 18)).codeAs<DocRefusalCode>(), DocRefusalCode::BadValue);
  d.startNew(head(" "));
  EXPECT_EQ(addTo(d, line("A1", 1, 100, 18)).codeAs<DocRefusalCode>(), DocRefusalCode::BadNumber);

  // An article the catalogue does not hold (deleted meanwhile) is refused.
  d.startNew(head());
  const Result missing = addTo(d, line("X9", 1, 100, 18));
  EXPECT_EQ(missing.codeAs<CodeRefusal>(), CodeRefusal::Missing);
  EXPECT_EQ(missing.message(), "Artiklot X9 ne postoi vo sifrarnikot na artikli !!!");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMagac").toInt(), 0);

  // Another station writes under the number this one opened as new.
  doc::Document other(warehouseDocumentDef(rules()));
  other.startNew(head());
  d.startNew(head());
  ASSERT_TRUE(addTo(other, line("A1", 1, 100, 18)));
  EXPECT_EQ(addTo(d, line("B2", 1, 100, 18)).codeAs<DocRefusalCode>(), DocRefusalCode::NumberTaken);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM dMagac").toInt(), 1);
}

// Ten pieces received on 1 March, eight issued on 10 March: the receipt's
// line is neither deleted, lowered below what went out, nor its date moved
// past the issue, from the window or from the review; the stored lines stay
// as they were.  Lowered to what stays, or moved to the day, it is
// written.
TEST_F(ReceiptDocumentTest, AReceiptWhoseGoodsWentOutStays) {
  doc::Document d(warehouseDocumentDef(rules()));
  d.startNew(head());
  ASSERT_TRUE(addTo(d, line("A1", 10, 100, 18)));
  exec(bazaFirma(),
       "INSERT INTO dMagac (magMagacin, magVidDok, magBrojDok, magStavka, magDatum, magArtikal, magKolicina) "
       "VALUES (1, 41, '00001/13', 1, ?, 'A1', 8)",
       {value::dateToDb(QDate(2013, 3, 10))});
  auto stock = [] { return scalar("SELECT SUM(magKolicina) FROM dMagac WHERE magVidDok = 1").toDouble(); };
  auto refusedShort = [](const Result& r, const char* stockText) {
    EXPECT_TRUE(r.isRefused()) << r.errorText().toStdString();
    EXPECT_EQ(r.message(), QString(kMsgZaliha) + stockText);
    EXPECT_EQ(r.title(), kTitleZaliha);
  };
  auto save = [&]() {
    const Result r = d.save(bazaFirma());
    if (!r) d.revert();
    return r;
  };

  d.removeLine(0);
  Result r = save();
  ASSERT_TRUE(r.isRefused());
  refusedShort(r, "2");
  EXPECT_EQ(r.codeAs<DocRefusalCode>(), DocRefusalCode::Stock);
  d.setValue(0, "magKolicina", 7.0);
  refusedShort(save(), "2");
  d.setHead("magDatum", value::dateToDb(QDate(2013, 3, 11)));
  refusedShort(save(), "2");
  r = deleteDocument(bazaFirma(), firma().DozvoliKorisnik, {1, 1, "00001/13"});
  refusedShort(r, "2");
  EXPECT_EQ(r.codeAs<WholeRefusal>(), WholeRefusal::NoStock);
  HeaderChange later;
  later.partner = 5;
  later.datum = QDate(2013, 3, 11);
  later.dospeva = QDate(2013, 4, 11);
  r = changeHeader(bazaFirma(), firma().DozvoliKorisnik, {1, 1, "00001/13"}, later);
  refusedShort(r, "2");
  EXPECT_EQ(r.codeAs<WholeRefusal>(), WholeRefusal::NoStock);
  EXPECT_EQ(stock(), 10);
  EXPECT_EQ(scalar("SELECT magDatum FROM dMagac WHERE magVidDok = 1").toString(), "2013-03-01");

  d.setValue(0, "magKolicina", 8.0);
  ASSERT_TRUE(save());
  EXPECT_EQ(stock(), 8);
  later.datum = QDate(2013, 3, 10);
  EXPECT_TRUE(changeHeader(bazaFirma(), firma().DozvoliKorisnik, {1, 1, "00001/13"}, later));
}

}  // namespace
