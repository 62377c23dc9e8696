// The review of the outlets' purchases: the list's sums and totals over the
// filters, the lines a page at a time, the delete of a whole document and
// its refusals, the copy and change windows' refusal of a posted document,
// and the three prints' parameter rows, selections and figures.
#include <QSqlQuery>

#include "common/core/report/launch.h"
#include "common/ui/report/report_output.h"
#include "common/ui/report/report_preview.h"
#include "hospitality/core/purchase_prints.h"
#include "hospitality/core/purchase_review.h"
#include "materials/core/doc_maintenance.h"
#include "purchase_fixture.h"

namespace {

using namespace dx;
using namespace dx::hospitality;
using purchase_test::Line;
using purchase_test::PurchaseTest;

class PurchaseReviewTest : public PurchaseTest {
 protected:
  void SetUp() override {
    PurchaseTest::SetUp();
    sql("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (5, 'Nabavka', 'UGO'), (45, 'Izdavanje', 'UGO')");
    sql("INSERT INTO dDelObj (delKluc, delIme) VALUES (20, 'Restoran'), (21, 'Kafana'), (30, 'Hotel')");
    sql("DELETE FROM dDobkup WHERE dobKluc = 1");
    sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobMesto, dobAdresa, dobDanBroj) VALUES "
        "(1, 'Ugostitel DOO', 'Ohrid', 'Kej 5', '4020000000007'), (201, 'Drug dobavuvac', '', '', '')");
  }
  // Article rows for the lines A1, A2, ... of a document (the line grid joins them).
  static void articles(int n) {
    for (int i = 1; i <= n; ++i)
      sql("INSERT INTO dArtikal (artKluc, artOpis, artTarifa, artGrupa, artEdm) VALUES (?, ?, 1, 1, 'kom')",
          {"A" + QString::number(i), "Artikal " + QString::number(i)});
  }
  static void group(const PurchaseHead& h, int stavka, int grupa) {
    sql("UPDATE dMater SET matGrupa = ? WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ? AND matStavka = ?",
        {grupa, h.magacin, h.vidDok, h.brojDok, stavka});
  }
  static void post(const PurchaseHead& h) {
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto, nalDatum) VALUES ('UGO', ?, 1, '22000', ?)",
        {outletJournalNumber(h.magacin, h.brojDok), value::dateToDb(h.datum)});
  }
  static materials::ReviewFilter filter() {
    materials::ReviewFilter f = purchaseReviewFilter();
    f.od = QDate(2013, 1, 1);
    f.doDatum = QDate(2013, 12, 31);
    return f;
  }
  // The list as "number fakt zav bezDdv ddv nabavna" per row.
  static QStringList listed(const materials::ReviewFilter& f) {
    const materials::SqlQuery l = purchaseReviewQuery(f);
    QSqlQuery q = exec(bazaFirma(), l.sql, l.values);
    QStringList out;
    while (q.next()) {
      QStringList r{q.value("matBrojDok").toString()};
      for (const char* c : {"VkFakt", "vkZavTros", "VkBezDDV", "VkDDV", "VkNabavna"})
        r << value::amount(Money::fromDb(q.value(c)));
      out << r.join(" ");
    }
    return out;
  }
};

TEST_F(PurchaseReviewTest, ListSumsAndTotalsOverTheFilters) {
  // Document 1: two lines of groups 10 and 60 with costs and customs;
  // document 2 of another supplier; a document of outlet 21 and one of a
  // partner missing from dDobkup stay out of outlet 20's list.
  PurchaseHead d1 = head(5, "00001/13");
  put(d1, {{1, 2, 100, 18, 5, 1}, {2, 3, 10.555, 0.53, 0, 0}});
  group(d1, 1, 10);
  group(d1, 2, 60);
  PurchaseHead d2 = head(5, "00002/13");
  d2.partner = 201;
  put(d2, {{1, 1, 50, 9}});
  put(head(5, "10001/13", 21), {{1, 1, 999, 0}});
  PurchaseHead lost = head(5, "00003/13");
  lost.partner = 777;
  put(lost, {{1, 1, 1000, 0}});

  materials::ReviewFilter f = filter();
  // 2 x 100 + 3 x 10.555 (31.67 as printed) = 231.67; costs 2 x 6; VAT 36 + 1.59.
  EXPECT_EQ(listed(f), (QStringList{"00001/13 231.67 12.00 243.67 37.59 281.26", "00002/13 50.00 0.00 50.00 9.00 59.00"}));
  const ResultOf<materials::ReviewTotals> t = purchaseReviewTotals(bazaFirma(), f);
  ASSERT_TRUE(t.isOk());
  EXPECT_EQ(t.value.count, 2);
  EXPECT_EQ(value::amount(t.value.fakt), "281.67");
  EXPECT_EQ(value::amount(t.value.zavTros), "12.00");
  EXPECT_EQ(value::amount(t.value.bezDdv), "293.67");
  EXPECT_EQ(value::amount(t.value.ddv), "46.59");
  EXPECT_EQ(value::amount(t.value.nabavna), "340.26");

  struct Case {
    const char* what;
    qint64 partner, grupaOd, grupaDo;
    QStringList rows;
  } cases[] = {
      {"one supplier", 201, 0, 9999, {"00002/13 50.00 0.00 50.00 9.00 59.00"}},
      {"every supplier above 99999", 100000, 0, 9999, {"00001/13 231.67 12.00 243.67 37.59 281.26", "00002/13 50.00 0.00 50.00 9.00 59.00"}},
      {"groups 0 to 50: the group-60 line drops", 99999, 0, 50, {"00001/13 200.00 12.00 212.00 36.00 248.00", "00002/13 50.00 0.00 50.00 9.00 59.00"}},
      {"groups 50 to 99: document 2 not listed", 99999, 50, 99, {"00001/13 31.67 0.00 31.67 1.59 33.26"}},
  };
  for (const Case& c : cases) {
    materials::ReviewFilter g = f;
    g.partner = c.partner;
    g.grupaOd = c.grupaOd;
    g.grupaDo = c.grupaDo;
    EXPECT_EQ(listed(g), c.rows) << c.what;
  }
  // Lines of one document that differ in their date make a row each.
  sql("UPDATE dMater SET matDatum = ? WHERE matBrojDok = '00001/13' AND matStavka = 2",
      {value::dateToDb(QDate(2013, 3, 6))});
  EXPECT_EQ(listed(f).size(), 3);
}

TEST_F(PurchaseReviewTest, LinesAPageAtATimeWithoutMissingArticles) {
  articles(PurchaseLineRows::kPage + 9);
  std::vector<Line> many(PurchaseLineRows::kPage + 10, Line{1, 1, 10, 1.8});
  const PurchaseHead h = head();
  put(h, many);  // line 210's article A210 is not in the catalogue
  PurchaseLineRows rows;
  ASSERT_TRUE(rows.open(bazaFirma(), {20, 5, h.brojDok}).isOk());
  EXPECT_EQ(int(rows.rows().size()), PurchaseLineRows::kPage);
  EXPECT_FALSE(rows.atEnd());
  EXPECT_TRUE(rows.fetchMore());
  EXPECT_EQ(int(rows.rows().size()), PurchaseLineRows::kPage + 9);
  EXPECT_TRUE(rows.atEnd());
  EXPECT_EQ(rows.rows().back().value("matStavka").toInt(), PurchaseLineRows::kPage + 9);
  EXPECT_EQ(rows.rows().front().value("ImeArtikal").toString(), "Artikal 1");
  EXPECT_EQ(Money::fromDb(rows.rows().front().value("NabavnaSo")), Money::fromDouble(11.8));
}

TEST_F(PurchaseReviewTest, DeleteTakesTheLinesAndCostRowsOrIsRefused) {
  const PurchaseHead h = head();
  auto fresh = [&] {
    clearAll();
    sql("DELETE FROM dZabrana");
    put(h, {{1, 2, 100, 18, 5}, {1, 1, 10, 1.8, 5}});
    putCosts(h, {{10, 1.8, 1}, {5, 0, 2}});
    put(head(5, "00002/13"), {{1, 1, 10, 1.8}});
    setLevel(4);
  };
  fresh();
  const materials::DocKey key{20, 5, h.brojDok};
  EXPECT_EQ(deletePurchaseQuestion("20", "5", h.brojDok),
            "Dali sakate da go izbrisete prikazaniot dokument  20/5-'00001/13' ?");
  ASSERT_TRUE(deletePurchase(bazaFirma(), firma().DozvoliKorisnik, key).isOk());
  EXPECT_EQ(count("dMater"), 1);
  EXPECT_EQ(count("dTrosoci"), 0);

  struct Case {
    const char* what;
    std::function<void()> arrange;
    QString message;
  } cases[] = {
      {"level 3", [] { setLevel(3); }, kMsgNoRightDelete},
      {"posted", [&] { post(h); }, postedMessage()},
      {"locked March", [] { sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 3)"); },
       access::kMsgPeriodLocked},
  };
  for (const Case& c : cases) {
    fresh();
    c.arrange();
    const Result r = deletePurchase(bazaFirma(), firma().DozvoliKorisnik, key);
    EXPECT_TRUE(r.isRefused()) << c.what;
    EXPECT_EQ(r.message(), c.message) << c.what;
    EXPECT_EQ(count("dMater"), 3) << c.what;
    EXPECT_EQ(count("dTrosoci"), 2) << c.what;
  }
  // Outlet 30's number 00001/13 is journal 300001: outlet 20's posting of
  // its 00001/13 does not hold it.
  fresh();
  post(h);
  put(head(5, "00001/13", 30), {{1, 1, 10, 1.8}});
  EXPECT_TRUE(deletePurchase(bazaFirma(), firma().DozvoliKorisnik, {30, 5, "00001/13"}).isOk());
}

TEST_F(PurchaseReviewTest, CopyAndChangeRefuseAPostedDocument) {
  articles(1);
  const PurchaseHead h = head();
  put(h, {{1, 2, 100, 18}});
  post(h);
  materials::HeadChange change{201, QDate(2013, 3, 7), QDate(2013, 4, 7), QDate(2013, 3, 7), "F-88"};
  ResultOf<int> changed =
      materials::changeDocument(bazaFirma(), firma().DozvoliKorisnik, kPurchaseRights, {20, 5, h.brojDok}, change, "");
  EXPECT_TRUE(changed.isRefused());
  EXPECT_EQ(changed.message(), postedMessage());
  // Outlet 21's copy under the same number would be journal 1, posted.
  materials::CopyHead to{{21, 5, h.brojDok}, 200, QDate(2013, 3, 8), QDate(2013, 4, 8)};
  materials::CopyOutcome copied =
      materials::copyDocument(bazaFirma(), firma().DozvoliKorisnik, kPurchaseRights, {20, 5, h.brojDok}, to);
  EXPECT_TRUE(copied.result.isRefused());
  ASSERT_EQ(copied.messages.size(), 1u);
  EXPECT_EQ(copied.messages[0].text, postedMessage());
  EXPECT_EQ(count("dMater"), 1);
  // Under outlet 30 (journal 300001) the copy is written, its lines carrying that journal.
  to.key = {30, 5, h.brojDok};
  copied = materials::copyDocument(bazaFirma(), firma().DozvoliKorisnik, kPurchaseRights, {20, 5, h.brojDok}, to);
  ASSERT_TRUE(copied.result.isOk()) << copied.result.message().toStdString();
  EXPECT_EQ(scalar(bazaFirma(), "SELECT matBrojNalog FROM dMater WHERE matMagacin = 30").toLongLong(), 300001);
  // The change of the unposted copy; without level 3 refused.
  change.partner = 201;
  changed = materials::changeDocument(bazaFirma(), firma().DozvoliKorisnik, kPurchaseRights, {30, 5, h.brojDok},
                                      change, "");
  EXPECT_TRUE(changed.isOk());
  setLevel(2);
  changed = materials::changeDocument(bazaFirma(), firma().DozvoliKorisnik, kPurchaseRights, {30, 5, h.brojDok},
                                      change, "");
  EXPECT_EQ(changed.message(), kMsgNoRightChange);
}

// The parameter row of a launch as "column=value" in the order written.
QStringList naslovOf(const report::Launch& l) {
  QStringList out;
  for (const report::Param& p : *l.naslov) {
    QString v = p.value.canConvert<Money>() && p.value.userType() == qMetaTypeId<Money>()
                    ? value::amount(p.value.value<Money>())
                    : p.value.typeId() == QMetaType::QDate ? value::date(p.value.toDate()) : p.value.toString();
    out << p.column + "=" + v;
  }
  return out;
}

TEST_F(PurchaseReviewTest, PrintsNaslovAndSelections) {
  const PurchaseHead h = head();
  // The purchase window's note: its own fields, then the document's.
  report::Launch l = purchaseNoteLaunch(h, purchaseWindowFields("Restoran", "Dobavuvac", Money::fromDouble(12.5), "/k/proba.db"),
                                        PrintOrigin::PurchaseWindow);
  EXPECT_EQ(l.templateFile, kTemplateNote);
  EXPECT_EQ(naslovOf(l), (QStringList{"Broj4=1", "Tekst1=Restoran", "Tekst2=Dobavuvac", "Tekst5=/k/proba.db",
                                      "Iznos1=2.25", "Broj1=20", "Broj2=5", "Tekst7=00001/13"}));
  EXPECT_EQ(l.formula, "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and "
                       "{Dmater.matBrojDok} = {Naslov.Tekst7} ");
  EXPECT_EQ(l.sortFields[0], "+{Dmater.matStavka}");
  EXPECT_EQ(l.dataFiles[3], report::parameterData());
  EXPECT_EQ(l.dataFiles[4], report::companyData());

  ReviewPrintState s{"20", "5", "201", "Restoran", "Nabavka", "Drug dobavuvac", {2013, 1, 1}, {2013, 3, 31}, 1, "00001/13"};
  l = purchaseNoteLaunch(h, reviewFields(s), PrintOrigin::Review);
  EXPECT_EQ(naslovOf(l), (QStringList{"Datum1=01-01-2013", "Datum2=31-03-2013", "Iznos1=0.00", "Broj3=201", "Broj4=1",
                                      "Tekst1=Restoran", "Tekst2=Nabavka", "Tekst3=Drug dobavuvac", "Broj1=20",
                                      "Broj2=5", "Tekst7=00001/13"}));
  EXPECT_EQ(l.formula, "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and "
                       "{Dmater.matBrojDok} = {Naslov.Tekst7}");
  // The PLT: the company's own data from partner 1 in place of the names.
  ResultOf<report::Launch> plt = purchasePltLaunch(bazaFirma(), h, reviewFields(s), PrintOrigin::Review);
  ASSERT_TRUE(plt.isOk());
  EXPECT_EQ(plt.value.templateFile, kTemplatePlt);
  EXPECT_EQ(naslovOf(plt.value),
            (QStringList{"Datum1=01-01-2013", "Datum2=31-03-2013", "Iznos1=0.00", "Broj3=201", "Broj4=1",
                         "Tekst1=Restoran", "Tekst2=Nabavka", "Broj1=20", "Broj2=5", "Tekst7=00001/13",
                         "Tekst6=Ugostitel DOO", "Tekst5=Ohrid", "Tekst4=Kej 5", "Tekst3=4020000000007"}));
  EXPECT_EQ(plt.value.formula, "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2} and "
                               "{Dmater.matBrojDok} = {Naslov.Tekst7} and {Dmater.matGrupa} < 50");
  // The list: formula B for one supplier, A for all.
  l = purchaseListLaunch(s);
  EXPECT_EQ(l.templateFile, kTemplateList);
  EXPECT_EQ(l.sortFields[0], "+{Dmater.matBrojDok}");
  EXPECT_EQ(l.dataFiles[2], report::parameterData());
  EXPECT_EQ(l.formula, "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2} and "
                       "{Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2} and "
                       "{Dmater.matPartner} = {Naslov.Broj3}");
  s.dobavuvac = "99999";
  EXPECT_EQ(purchaseListLaunch(s).formula,
            "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} =  {Naslov.Broj2} and "
            "{Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= {Naslov.Datum2}");
}

// The reports as they come out: their rows and that they add up.
TEST_F(PurchaseReviewTest, PrintsSelectAndAddUp) {
  articles(3);
  PurchaseHead h = head();
  put(h, {{1, 2, 100, 18, 5, 1}, {2, 3, 10.555, 0.53}, {1, 1, 7, 1.26, 0, 0}});
  group(h, 1, 10);
  group(h, 2, 20);
  group(h, 3, 60);
  put(head(5, "00002/13"), {{1, 1, 50, 9}});
  std::vector<report::ReportRun> runs;
  report::setReportSinkForTests([&](const report::ReportRun& r) { runs.push_back(r); });
  auto lastColumn = [&](int column) {
    QStringList out;
    for (const QStringList& r : runs.back().rows()) out << r.value(column);
    return out;
  };
  ReviewPrintState s{"20", "5", "99999", "Restoran", "Nabavka", "site dobavuva~i", {2013, 1, 1}, {2013, 12, 31}, 1,
                     h.brojDok};
  ASSERT_TRUE(report::showReport(purchaseNoteLaunch(h, reviewFields(s), PrintOrigin::Review)));
  EXPECT_EQ(lastColumn(0), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(lastColumn(7), (QStringList{"200.00", "31.67", "7.00"}));  // 3 x 10.555 as printed
  const ResultOf<report::Launch> plt = purchasePltLaunch(bazaFirma(), h, reviewFields(s), PrintOrigin::Review);
  ASSERT_TRUE(report::showReport(plt.value));
  EXPECT_EQ(lastColumn(0), (QStringList{"1", "2"}));  // group 60 is not on the form
  ASSERT_TRUE(report::showReport(purchaseListLaunch(s)));
  // One row per document with the sums of its lines as printed, every group.
  EXPECT_EQ(lastColumn(0), (QStringList{"00001/13", "00002/13"}));
  EXPECT_EQ(lastColumn(5), (QStringList{"238.67", "50.00"}));
  EXPECT_EQ(lastColumn(9), (QStringList{"289.52", "59.00"}));
  report::setReportSinkForTests({});
  if (const QString shot = qEnvironmentVariable("DX_SHOT"); !shot.isEmpty())
    for (std::size_t i = 0; i < runs.size(); ++i)
      if (runs[i].report) {
        const QString name = shot + "/ugo-print-" + QString::number(i);
        report::PdfOutput pdf(name + ".pdf");
        QString err;
        pdf.deliver(runs[i], &err);
        // The first page as the preview draws it.
        report::ReportPreviewWindow preview(runs[i].report);
        preview.resize(1400, 1000);
        preview.show();
        for (int k = 0; k < 8; ++k) QCoreApplication::processEvents();
        preview.grab().save(name + ".png");
      }
}

}  // namespace
