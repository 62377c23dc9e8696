// Service documents: numbering per kind, the VAT in a price, each line
// stored, changed and deleted under the rights, locks and the posted guard,
// the review's rows and totals, and the print parameters.
#include <gtest/gtest.h>

#include <QSqlRecord>
#include <memory>

#include "common/core/db/transaction.h"
#include "common/core/doc/document.h"
#include "materials/core/services.h"
#include "materials_fixture.h"

namespace {

using namespace dx;
using namespace dx::materials;

class ServicesCoreTest : public materials_test::MaterialsTest {
 protected:
  void SetUp() override {
    MaterialsTest::SetUp();
    setServiceLevel(4);
  }
  static void setServiceLevel(int level) {
    RightsRow& r = firma().DozvoliKorisnik;
    r.levels[rightsFieldIndex("dozFakturiMag")] = level;
  }
  static ServiceHead head(const QString& vid = "F", const QString& broj = "00012/13",
                          const QDate& datum = QDate(2013, 3, 1), qint64 partner = 5) {
    ServiceHead h;
    h.vid = vid;
    h.broj = broj;
    h.datum = h.dospeva = datum;
    h.partner = partner;
    return h;
  }
  static ServiceLine svc(double kol, double cena, qint64 tarifa = 1, double procent = 18) {
    ServiceLine l;
    l.sifra = "U1";
    l.opis = "Usluga";
    l.edm = "~as";
    l.kolicina = kol;
    l.cena = Money::fromDouble(cena);
    l.tarifa = tarifa;
    l.procent = procent;
    return l;
  }
  // A model of the document: new when nothing is stored under its key.
  std::unique_ptr<doc::Document> open(const ServiceHead& h) {
    rules = std::make_shared<ServiceRules>();
    rules->rights = firma().DozvoliKorisnik;
    rules->today = QDate(2013, 5, 1);
    auto d = std::make_unique<doc::Document>(serviceDocumentDef(rules));
    EXPECT_TRUE(d->load(bazaFirma(), serviceKey(h.vid, h.broj)));
    if (!d->isStored()) d->startNew(serviceKey(h.vid, h.broj));
    return d;
  }
  Result add(const ServiceHead& h, const ServiceLine& l) {
    auto d = open(h);
    d->addLine(serviceDocLine(h, l));
    return d->save(bazaFirma());
  }
  // The rows of a query with bound values, each cell as dxtest::rows writes it.
  static QStringList rowsOf(const QString& text, const QVariantList& values) {
    QSqlQuery q = exec(bazaFirma(), text, values);
    QStringList out;
    while (q.next()) {
      QStringList cells;
      for (int i = 0; i < q.record().count(); ++i) {
        const QVariant v = q.value(i);
        if (v.isNull()) cells << "";
        else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
          cells << v.toDate().toString("yyyy-MM-dd");
        else if (v.typeId() == QMetaType::Double) cells << QString::number(v.toDouble());
        else cells << v.toString();
      }
      out << cells.join('|');
    }
    return out;
  }
  static QStringList lines(const QString& vid = "F", const QString& broj = "00012/13") {
    return rowsOf("SELECT uslStavka, uslDatum, uslPartner, uslVidNalog, uslBrojNalog, uslKolicina, uslCena, "
                        "uslDanok, uslTarifa FROM dUslugi WHERE uslVidDok = ? AND uslBrojDok = ? ORDER BY uslStavka",
                        {vid, broj});
  }
  std::shared_ptr<ServiceRules> rules;
};

TEST_F(ServicesCoreTest, NumbersFollowTheHighestOfTheKindWhateverItsYear) {
  const QDate y2025(2025, 6, 1);
  EXPECT_EQ(proposeServiceNumber(bazaFirma(), "F", y2025).value, "00001/25");
  for (int n = 1; n <= 12; ++n)
    sql("INSERT INTO dUslugi (uslVidDok, uslBrojDok, uslStavka) VALUES ('F', ?, 1)",
        {QString("%1/24").arg(n, 5, 10, QChar('0'))});
  sql("INSERT INTO dUslugi (uslVidDok, uslBrojDok, uslStavka) VALUES ('P', '00040/25', 1)");
  struct Case {
    const char* kind;
    const char* expected;
  } cases[] = {{"F", "00013/25"}, {"P", "00041/25"}, {"O", "00001/25"}, {"D", "00001/25"}};
  for (const Case& c : cases) {
    const ResultOf<QString> n = proposeServiceNumber(bazaFirma(), c.kind, y2025);
    ASSERT_TRUE(n) << c.kind;
    EXPECT_EQ(n.value, c.expected) << c.kind;
  }
}

TEST_F(ServicesCoreTest, VatContainedInAPriceToFourDecimals) {
  struct Case {
    double cena, procent;
    qint64 raw;
  } cases[] = {{118, 18, 180000}, {105, 5, 50000}, {100, 18, 152542}, {236, 18, 360000}, {50, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(serviceVat(Money::fromDouble(c.cena), c.procent).raw(), c.raw) << c.cena;
  EXPECT_EQ(serviceAmount(Money::fromDenars(118), 3), Money::fromDenars(354));
}

TEST_F(ServicesCoreTest, LinesStoredChangedAndDeletedEachWithTheHeadOnEveryLine) {
  ASSERT_TRUE(add(head(), svc(2, 118)));
  ASSERT_TRUE(add(head(), svc(1, 105, 2, 5)));
  EXPECT_EQ(lines(), (QStringList{"1|2013-03-01|5|F-Usl|12|2|1180000|180000|1",
                                  "2|2013-03-01|5|F-Usl|12|1|1050000|50000|2"}));

  // A change of the price derives the VAT again.
  auto d = open(head());
  EXPECT_EQ(d->total("vkupno"), Money::fromDenars(341));
  EXPECT_EQ(d->proposedLineNumber(), 3);
  const int i = d->findLine(1);
  ServiceLine l = serviceLineOf(d->line(i));
  l.cena = Money::fromDenars(236);
  d->setLine(i, serviceDocLine(head(), l));
  ASSERT_TRUE(d->save(bazaFirma()));
  EXPECT_EQ(lines().first(), "1|2013-03-01|5|F-Usl|12|2|2360000|360000|1");
  EXPECT_EQ(d->total("vkupno"), Money::fromDenars(577));

  // A deleted line's number is not taken again; the last line gone, the
  // document is gone.
  d->removeLine(d->findLine(1));
  ASSERT_TRUE(d->save(bazaFirma()));
  ASSERT_TRUE(add(head(), svc(1, 10)));
  EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT uslStavka FROM dUslugi ORDER BY uslStavka"), (QStringList{"2", "3"}));
  d = open(head());
  while (d->lineCount() > 0) d->removeLine(0);
  ASSERT_TRUE(d->save(bazaFirma()));
  EXPECT_TRUE(lines().isEmpty());
}

TEST_F(ServicesCoreTest, RefusedWritesLeaveTheTableAsItWas) {
  ASSERT_TRUE(add(head(), svc(1, 118)));
  ASSERT_TRUE(add(head("P", "00012/13"), svc(1, 118)));
  ASSERT_TRUE(add(head("D", "00003/13"), svc(1, 118)));
  const QStringList before = dxtest::rows(bazaFirma(), "SELECT * FROM dUslugi ORDER BY uslVidDok, uslStavka");
  enum Op { Add, Change, Delete };
  struct Case {
    const char* name;
    std::function<void(ServicesCoreTest&)> arrange;
    ServiceHead h;
    Op op;
    ServiceRefusal why;
  } cases[] = {
      {"add at level 1", [](auto&) { setServiceLevel(1); }, head(), Add, ServiceRefusal::NoRight},
      {"change at level 2", [](auto&) { setServiceLevel(2); }, head(), Change, ServiceRefusal::NoRight},
      {"delete at level 3", [](auto&) { setServiceLevel(3); }, head(), Delete, ServiceRefusal::NoRight},
      {"add in a locked month",
       [](auto& t) { t.sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)"); }, head(), Add,
       ServiceRefusal::Locked},
      {"change into a locked month",
       [](auto& t) { t.sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 4)"); },
       head("F", "00012/13", QDate(2013, 4, 2)), Change, ServiceRefusal::Locked},
      {"delete in a locked month",
       [](auto& t) { t.sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)"); }, head(), Delete,
       ServiceRefusal::Locked},
      {"add to a posted invoice",
       [](auto& t) { t.sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('F', 12, 1)"); }, head(), Add,
       ServiceRefusal::Posted},
      {"delete from a posted export invoice",
       [](auto& t) { t.sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('D-Usl', 3, 1)"); },
       head("D", "00003/13"), Delete, ServiceRefusal::Posted},
      // A new invoice's first line (a line added to a stored one takes its
      // stored head).
      {"a buyer not in the register", [](auto&) {}, head("F", "00013/13", QDate(2013, 3, 1), 99), Add,
       ServiceRefusal::NoPartner},
      {"no buyer", [](auto&) {}, head("F", "00013/13", QDate(2013, 3, 1), 0), Add, ServiceRefusal::NoPartner},
      {"a date of no calendar", [](auto&) {}, head("F", "00013/13", QDate()), Add, ServiceRefusal::BadDate},
      {"an unknown kind", [](auto&) {}, head("X", "00001/13"), Add, ServiceRefusal::BadKind},
      {"no number", [](auto&) {}, head("F", " "), Add, ServiceRefusal::BadNumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sql("DELETE FROM dZabrana");
    sql("DELETE FROM dNalog");
    setServiceLevel(4);
    c.arrange(*this);
    auto d = open(c.h);
    if (c.op == Add) {
      d->addLine(serviceDocLine(c.h, svc(1, 50)));
    } else if (c.op == Change) {
      ServiceLine l = serviceLineOf(d->line(0));
      l.cena = Money::fromDenars(1);
      d->setLine(0, serviceDocLine(c.h, l));
    } else {
      d->removeLine(0);
    }
    const Result r = d->save(bazaFirma());
    EXPECT_TRUE(r.refusedBecause(c.why)) << r.message().toStdString();
    EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT * FROM dUslugi ORDER BY uslVidDok, uslStavka"), before);
  }
  // A pro-forma invoice is never posted: the invoices' journal does not stop it.
  sql("DELETE FROM dZabrana");
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('F', 12, 1)");
  EXPECT_TRUE(add(head("P", "00012/13"), svc(1, 10)));
  // An unknown tariff.
  const Result t = add(head(), svc(1, 10, 9, 18));
  EXPECT_TRUE(t.refusedBecause(ServiceRefusal::BadTariff));
  EXPECT_EQ(t.message(), kMsgBadTariff);
}

TEST_F(ServicesCoreTest, AFirstLineUnderANumberAnotherStationTookIsRefusedWithTheNext) {
  auto d = open(head("F", "00001/13"));
  const std::shared_ptr<ServiceRules> mine = rules;
  // Another station stores its first line under the same number meanwhile.
  ASSERT_TRUE(add(head("F", "00001/13", QDate(2013, 3, 1), 7), svc(1, 1)));
  d->addLine(serviceDocLine(head("F", "00001/13"), svc(1, 118)));
  const Result r = d->save(bazaFirma());
  EXPECT_TRUE(r.refusedBecause(ServiceRefusal::NumberTaken));
  EXPECT_EQ(mine->nextNumber, "00002/13");
  EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT uslPartner FROM dUslugi"), QStringList{"7"});
}

TEST_F(ServicesCoreTest, ReviewRowsAndTotals) {
  sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (123, 'Kupuvac 123')");
  ASSERT_TRUE(add(head("F", "00001/13", QDate(2013, 3, 1)), svc(2, 118)));
  ASSERT_TRUE(add(head("F", "00001/13", QDate(2013, 3, 1)), svc(1, 105, 2, 5)));
  ASSERT_TRUE(add(head("Z", "00001/13", QDate(2013, 3, 31), 123), svc(1, 59)));
  ASSERT_TRUE(add(head("P", "00001/13", QDate(2013, 4, 1)), svc(1, 1000)));
  // A buyer with no row in the register is never listed.
  sql("INSERT INTO dUslugi (uslVidDok, uslBrojDok, uslStavka, uslDatum, uslPartner, uslKolicina, uslCena, uslDanok) "
      "VALUES ('F', '00009/13', 1, '2013-03-05', 404, 1, 1180000, 180000)");

  struct Case {
    const char* name;
    ServiceFilter f;
    QStringList rows;
    int count;
    double bez, ddv, pro;
  } cases[] = {
      {"every kind, the period's end included",
       {QDate(2013, 1, 1), QDate(2013, 3, 31)},
       {"F|00001/13|2013-03-01|5|3000000|410000|3410000", "Z|00001/13|2013-03-31|123|500000|90000|590000"},
       2, 350, 50, 400},
      {"one kind", {QDate(2013, 1, 1), QDate(2013, 12, 31), "Z"}, {"Z|00001/13|2013-03-31|123|500000|90000|590000"},
       1, 50, 9, 59},
      {"one buyer", {QDate(2013, 1, 1), QDate(2013, 12, 31), " ", 5},
       // 1,000 with VAT at 18 %: VAT 152.5424 as printed 152.54, the rest 847.46.
       {"F|00001/13|2013-03-01|5|3000000|410000|3410000", "P|00001/13|2013-04-01|5|8474600|1525400|10000000"},
       2, 1147.46, 193.54, 1341},
      {"a buyer of no documents", {QDate(2013, 1, 1), QDate(2013, 12, 31), " ", 0}, {}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SqlQuery q = serviceReviewQuery(c.f);
    QStringList got;
    QSqlQuery r = exec(bazaFirma(), q.sql, q.values);
    while (r.next())
      got << QStringList{r.value("uslVidDok").toString(),
                         r.value("uslBrojDok").toString(),
                         value::dateFromDb(r.value("uslDatum")).toString("yyyy-MM-dd"),
                         r.value("uslPartner").toString(),
                         QString::number(Money::fromDb(r.value("VkBezDDV")).raw()),
                         QString::number(Money::fromDb(r.value("VkDDV")).raw()),
                         QString::number(Money::fromDb(r.value("VkProdazna")).raw())}
                 .join('|');
    EXPECT_EQ(got, c.rows);
    const ResultOf<ServiceTotals> t = serviceReviewTotals(bazaFirma(), c.f);
    ASSERT_TRUE(t);
    EXPECT_EQ(t.value.count, c.count);
    EXPECT_EQ(t.value.bezDdv, Money::fromDouble(c.bez));
    EXPECT_EQ(t.value.ddv, Money::fromDouble(c.ddv));
    EXPECT_EQ(t.value.prodazna, Money::fromDouble(c.pro));
  }
  // Ordered by date, then by buyer.
  ServiceFilter f{QDate(2013, 1, 1), QDate(2013, 12, 31)};
  f.order = ServiceOrder::Kupec;
  SqlQuery q = serviceReviewQuery(f);
  EXPECT_EQ(rowsOf("SELECT uslVidDok, uslPartner FROM (" + q.sql + ") x", q.values),
            (QStringList{"F|5", "P|5", "Z|123"}));
  q = serviceLinesQuery("F", "00001/13");
  EXPECT_EQ(rowsOf("SELECT uslStavka, NabCenaBez FROM (" + q.sql + ") x", q.values),
            (QStringList{"1|1000000", "2|1000000"}));
}

// The list read a page at a time, along the order's index or by the
// period's range, holds the rows of the whole list in its order, whatever
// the order and however many rows share a date or a buyer.
TEST_F(ServicesCoreTest, TheReviewPagesThroughTheWholeListInItsOrder) {
  sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (123, 'Kupuvac 123')");
  constexpr int kDocs = ServiceReviewRows::kPage * 6 + 10;
  {
    Transaction tx(bazaFirma(), TxMode::Immediate);
    for (int i = 0; i < kDocs; ++i) {
      const QDate datum = QDate(2013, 1, 1).addDays((i * 7) % 90);
      sql("INSERT INTO dUslugi (uslVidDok, uslBrojDok, uslStavka, uslDatum, uslDospeva, uslPartner, uslKolicina, "
          "uslCena, uslDanok) VALUES (?, ?, 1, ?, ?, ?, 1, ?, 0)",
          {QString(QChar("FPD"[i % 3])), QString("%1/13").arg(kDocs - i, 5, 10, QChar('0')), value::dateToDb(datum),
           value::dateToDb(datum), i % 5 == 0 ? 123 : 5, Money::fromDenars(100 + i).toDb()});
    }
    ASSERT_TRUE(tx.commit());
  }
  for (ServiceOrder order : {ServiceOrder::Dokument, ServiceOrder::Datum, ServiceOrder::Kupec}) {
    ServiceFilter f{QDate(2013, 1, 1), QDate(2013, 12, 31)};
    f.order = order;
    const SqlQuery whole = serviceReviewQuery(f);
    const QStringList expected =
        rowsOf("SELECT uslVidDok, uslBrojDok, uslDatum, uslPartner, VkProdazna FROM (" + whole.sql + ") x", whole.values);
    ASSERT_EQ(expected.size(), kDocs);
    for (int count : {kDocs, 0}) {  // a long list along the order's index, a short one by the period
      SCOPED_TRACE(QString("order %1, count %2").arg(int(order)).arg(count).toStdString());
      ServiceReviewRows rows;
      ASSERT_TRUE(rows.open(bazaFirma(), f, count));
      EXPECT_EQ(rows.rows().size(), size_t(ServiceReviewRows::kPage));
      while (rows.fetchMore()) {
      }
      EXPECT_TRUE(rows.atEnd());
      QStringList got;
      for (const QSqlRecord& r : rows.rows())
        got << QStringList{r.value("uslVidDok").toString(), r.value("uslBrojDok").toString(),
                           value::dateFromDb(r.value("uslDatum")).toString("yyyy-MM-dd"),
                           r.value("uslPartner").toString(), QString::number(Money::fromDb(r.value("VkProdazna")).raw())}
                   .join('|');
      EXPECT_EQ(got, expected);
    }
  }
}

TEST_F(ServicesCoreTest, DeletingAWholeDocument) {
  ASSERT_TRUE(add(head("F", "00012/13"), svc(1, 118)));
  ASSERT_TRUE(add(head("F", "00012/13"), svc(1, 10)));
  ASSERT_TRUE(add(head("F", "00013/13"), svc(1, 10)));
  setServiceLevel(3);
  EXPECT_TRUE(deleteServiceDocument(bazaFirma(), rights(), "F", "00012/13").refusedBecause(ServiceRefusal::NoRight));
  setServiceLevel(4);
  sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka) VALUES ('F', 12, 1)");
  EXPECT_TRUE(deleteServiceDocument(bazaFirma(), rights(), "F", "00012/13").refusedBecause(ServiceRefusal::Posted));
  sql("DELETE FROM dNalog");
  sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)");
  EXPECT_TRUE(deleteServiceDocument(bazaFirma(), rights(), "F", "00012/13").refusedBecause(ServiceRefusal::Locked));
  EXPECT_EQ(lines().size(), 2);
  sql("DELETE FROM dZabrana");
  ASSERT_TRUE(deleteServiceDocument(bazaFirma(), rights(), "F", "00012/13"));
  EXPECT_EQ(dxtest::rows(bazaFirma(), "SELECT uslBrojDok FROM dUslugi"), QStringList{"00013/13"});
}

TEST_F(ServicesCoreTest, PrintParametersAndSelections) {
  sql("DELETE FROM dDobkup WHERE dobKluc = 1");
  sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobAdresa, dobDanBroj, dobZiro, dobBanka) "
      "VALUES (1, 'Firma', 'Adresa 1', '4030', '300-1', 3)");
  struct Case {
    const char* kind;
    int code;
  } cases[] = {{"F", 1}, {"P", 2}, {"Z", 3}, {"O", 4}, {"D", 5}};
  for (const Case& c : cases) {
    const ResultOf<report::Params> p = serviceNaslov(bazaFirma(), c.kind, "00007/13");
    ASSERT_TRUE(p);
    QStringList got;
    for (const report::Param& x : p.value) got << x.column + "=" + x.value.toString();
    EXPECT_TRUE(got.contains(QString("Broj5=%1").arg(c.code))) << c.kind;
    EXPECT_TRUE(got.contains("Tekst7=00007/13"));
    EXPECT_TRUE(got.contains("Tekst1=Firma"));
    EXPECT_TRUE(got.contains("Broj7=3"));
  }
  EXPECT_EQ(serviceDocFormula("F"), "{Duslugi.uslVidDok} = 'F' and {Duslugi.uslBrojDok} = {Naslov.Tekst7}");
  EXPECT_EQ(serviceTemplate("ProfilTirvan"), kTemplateFakturaUslugi);
  EXPECT_EQ(serviceTemplate("ProfilOpsti"), kTemplateFakturaUslugiS);
  ServiceFilter f{QDate(2013, 1, 1), QDate(2013, 3, 31), "Z", 123};
  EXPECT_EQ(serviceListFormula(f),
            "{Duslugi.uslVidDok} = 'Z' and {Duslugi.uslDatum} >= {Naslov.Datum1} and "
            "{Duslugi.uslDatum} <= {Naslov.Datum2} and {Duslugi.uslPartner} = {Naslov.Broj3}");
  ResultOf<report::Params> p = serviceReviewNaslov(bazaFirma(), f, "Z", "");
  ASSERT_TRUE(p);
  QStringList got;
  for (const report::Param& x : p.value) got << x.column + "=" + x.value.toString();
  EXPECT_TRUE(got.contains("Broj3=123"));
  EXPECT_TRUE(got.contains("Broj5=3"));
  EXPECT_TRUE(got.contains("Tekst7= "));
  f = ServiceFilter{QDate(2013, 1, 1), QDate(2013, 3, 31)};
  EXPECT_EQ(serviceListFormula(f), "{Duslugi.uslDatum} >= {Naslov.Datum1} and {Duslugi.uslDatum} <= {Naslov.Datum2}");
  p = serviceReviewNaslov(bazaFirma(), f, " ", "");
  for (const report::Param& x : p.value) EXPECT_NE(x.column, "Broj5");
}

}  // namespace
