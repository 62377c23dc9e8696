// The copy of a municipality's rates from another company: the payment
// accounts rebuilt for the target, the pairs the target has left out and
// named, the source read only and left as it was, a source without rows of
// the municipality, files that are no company databases, the municipalities
// and the rights; and the window from the year's list of companies.
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSqlQuery>

#include "codelists_fixture.h"
#include "common/core/db/db_place.h"
#include "common/core/paths.h"
#include "look.h"
#include "payroll/core/employee.h"
#include "payroll/core/rate_copy.h"
#include "payroll/ui/frmkopipridonesi.h"
#include "payroll/ui/payroll_windows.h"

using dx::firma;
using dx::ResultOf;
using namespace dx::payroll;

namespace rate_copy_test {

class RateCopyTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    dx::payroll::registerPayrollWindows();
    // The source company: municipality 182 with three rates, 100 with one.
    source = makeCompany(2013, "izvor");
    openSession(source);
    addRate(182, 1, "843-03", "840-0182-030110");
    addRate(182, 2, "8430182031", QVariant());
    addRate(182, 91, "843", "840-018203");
    addRate(100, 1, "x", "y");
    openSession(dx::companyDbPath(2013, "proba"));
    payLevel(4);
    for (auto [k, name] : {std::pair{182, "CENTAR"}, std::pair{183, "CAIR"}, std::pair{100, "AERODROM"}})
      sql("INSERT INTO dOpstina (opsKluc, opsNaziv, opsMesto) VALUES (?, ?, ' ')", {k, name});
  }
  static void payLevel(int level) {
    firma().DozvoliKorisnik.levels[dx::rightsFieldIndex(kRightsField)] = level;
  }
  static void addRate(int opstina, int pridones, const QVariant& uplatna, const QVariant& uplatnaMG) {
    sql("INSERT INTO dOpstinPrid (oprOpstina, oprPridones, oprProcent, oprPrimac, oprBanka, oprZiroSka, "
        "oprUplatnaSka, oprPrihSifra, oprBudzet, oprZiroSkaMG, oprUplatnaSkaMG, oprPrihSifraMG, oprBudzetMG) "
        "VALUES (?, ?, 9.5, 'Trezorska smetka', 7, '100-0000000630-95', ?, '71', 'B1', 'MG1', ?, '72', 'B2')",
        {opstina, pridones, uplatna, uplatnaMG});
  }
  static QStringList target(const QString& where = "oprOpstina = 183") {
    return dxtest::rows(dx::bazaFirma(),
                        "SELECT oprPridones, oprProcent, oprPrimac, oprBanka, oprZiroSka, oprUplatnaSka, oprPrihSifra, "
                        "oprBudzet, oprZiroSkaMG, oprUplatnaSkaMG, oprPrihSifraMG, oprBudzetMG FROM dOpstinPrid WHERE " +
                            where + " ORDER BY oprPridones");
  }
  ResultOf<RateCopyOutcome> copy(qint64 from, qint64 to, const QString& path = {}) {
    return copyRates(dx::bazaFirma(), firma().DozvoliKorisnik, RateCopy{path.isNull() ? source : path, from, to});
  }
  QString source;
};

TEST_F(RateCopyTest, AccountsRebuiltForTheTargetMunicipality) {
  struct Case {
    QVariant from;
    const char* to;
  };
  for (const Case& c : {Case{"840-1820301101", "840-183301101"}, Case{"843-03", "843-183843-03"},
                        Case{"843", "843183843"}, Case{QVariant(), "183"}, Case{"", "183"}})
    EXPECT_EQ(rebuildPaymentAccount(c.from, 183), c.to) << c.from.toString().toStdString();
}

TEST_F(RateCopyTest, CopiesOnceSkipsAndNamesPairsTheTargetHasAndLeavesTheSourceAsItWas) {
  const QByteArray before = [&] {
    QFile f(source);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  // The target has contribution 2 already.
  addRate(183, 2, "stara", "stara");
  ResultOf<RateCopyOutcome> r = copy(182, 183);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  EXPECT_EQ(r.value.found, 3);
  EXPECT_EQ(r.value.copied, 2);
  EXPECT_EQ(r.value.skipped, std::vector<qint64>{2});
  EXPECT_EQ(target(),
            (QStringList{"1|9.5|Trezorska smetka|7|100-0000000630-95|843-183843-03|71|B1|MG1|840-183030110|72|B2",
                         "2|9.5|Trezorska smetka|7|100-0000000630-95|stara|71|B1|MG1|stara|72|B2",
                         "91|9.5|Trezorska smetka|7|100-0000000630-95|843183843|71|B1|MG1|840-183018203|72|B2"}));
  const QString said = rateCopyReport(r.value, RateCopy{source, 182, 183});
  // Contribution 2 is left out: the copy says some, and names it.
  EXPECT_EQ(said, "Kopirani pridonesi: 2 od 3\n\nNe se kopirani pridonesite:\nPridones so sifra 2: opstinata 183 veke go ima");

  // Again: every pair is there, nothing is added.
  r = copy(182, 183);
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value.copied, 0);
  EXPECT_EQ(r.value.skipped, (std::vector<qint64>{1, 2, 91}));
  EXPECT_TRUE(rateCopyReport(r.value, RateCopy{source, 182, 183}).startsWith(kMsgRatesNotCopied));
  EXPECT_EQ(target().size(), 3);

  // The source file is as it was (on the server its rows are).
  if (!dx::placeOf(source).onServer()) {
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
  }
  openSession(source);
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT oprOpstina, oprPridones FROM dOpstinPrid ORDER BY oprOpstina, oprPridones"),
            (QStringList{"100|1", "182|1", "182|2", "182|91"}));
  EXPECT_EQ(dxtest::rows(dx::bazaFirma(), "SELECT count(*) FROM dOpstinPrid WHERE oprOpstina = 183"), QStringList{"0"});
}

TEST_F(RateCopyTest, RefusalsAndASourceWithoutTheMunicipality) {
  // No rows of the municipality: 0 copied, said so.
  ResultOf<RateCopyOutcome> r = copy(183, 100);
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value.found, 0);
  EXPECT_EQ(rateCopyReport(r.value, RateCopy{source, 183, 100}),
            "Nema pridonesi za kopiranje: nitu eden pridones ne e kopiran.\n"
            "Vo izbranata firma nema pridonesi za opstinata 183.");
  EXPECT_FALSE(rateCopyReport(r.value, RateCopy{source, 183, 100}).contains(kMsgRatesCopied));

  // A municipality the open company does not know, no source, files that
  // are no company databases, and a user below the entry level.
  EXPECT_TRUE(copy(0, 183).refusedBecause(RateCopyRefusal::NoMunicipality));
  EXPECT_TRUE(copy(182, 999).refusedBecause(RateCopyRefusal::NoMunicipality));
  EXPECT_TRUE(copy(182, 183, " ").refusedBecause(RateCopyRefusal::NoSource));
  ResultOf<RateCopyOutcome> notCompany = copy(182, 183, dx::naslovDbPath());
  EXPECT_TRUE(notCompany.refusedBecause(RateCopyRefusal::NotCompany));
  EXPECT_EQ(notCompany.message(), kMsgRateSourceNotCompany);
  const QString text = QDir(root->path()).filePath("beleska.db");
  {
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ova ne e baza\n");
  }
  EXPECT_TRUE(copy(182, 183, text).refusedBecause(RateCopyRefusal::NotCompany));
  EXPECT_TRUE(copy(182, 183, QDir(root->path()).filePath("nema.db")).refusedBecause(RateCopyRefusal::NotCompany));
  payLevel(1);
  EXPECT_EQ(copy(182, 183).message(), kMsgRateCopyNoRight);
  payLevel(2);
  EXPECT_EQ(copy(182, 183).value.copied, 3);
}

TEST_F(RateCopyTest, TheWindowListsTheYearsCompaniesAndCopies) {
  auto* w = show<FrmKopiPridonesi>(kRateCopyWindow);
  EXPECT_EQ(w->windowTitle(), "Kopiranje Pridonesi ");
  EXPECT_EQ(QDir::cleanPath(w->folder()), QDir::cleanPath(dx::yearFolder(2013)));
  auto* files = w->findChild<QListWidget*>("filDatoteki");
  QStringList names;
  for (int i = 0; i < files->count(); ++i) names << files->item(i)->text();
  EXPECT_EQ(names, (QStringList{dxtest::listedCompany("izvor.db"), dxtest::listedCompany("proba.db")}));
  auto* txtFirma = w->findChild<QLineEdit*>("txtFirma");
  auto* txtOpstina = w->findChild<QLineEdit*>("txtOpstina");
  auto* txtOpstina1 = w->findChild<QLineEdit*>("txtOpstina1");
  EXPECT_EQ(txtOpstina->text(), "0");

  // Codes left at 0 and no file: both names "NEMA TAKVA OP[TINA", nothing copied.
  msgs.clear();
  click(w, "cmdPrevzemi");
  EXPECT_EQ(dx::cyr::caption(w->findChild<QLabel*>("lblOpstina")), kMsgNoSuchMunicipality);
  EXPECT_EQ(dx::cyr::caption(w->findChild<QLabel*>("lblOpstina1")), kMsgNoSuchMunicipality);
  ASSERT_EQ(msgs.shown.size(), 2u);
  EXPECT_EQ(msgs.shown[0].text, kMsgRateCopyNoSource);
  EXPECT_EQ(msgs.shown[1].text, kMsgRatesNotCopied);
  EXPECT_EQ(msgs.shown[1].title, kRateCopyTitle);

  // The source picked in the list, the codes typed, Enter in the target box.
  QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
  EXPECT_EQ(QDir::cleanPath(txtFirma->text()), QDir::cleanPath(dxtest::shownCompany(source)));
  // The source municipality picked in the list: the focus goes on to the
  // target, which names the source; the target typed, Enter copies.
  click(w, "cmdOpstina");
  EXPECT_EQ(firma().caller(dx::Caller::Nalog), kCallerFromMunicipality);
  pickRow(list("frmOpstina1"), 1);  // 182
  EXPECT_EQ(txtOpstina->text(), "182");
  EXPECT_EQ(firma().caller(dx::Caller::Nalog), 0);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  QApplication::processEvents();
  EXPECT_TRUE(focused(w, "txtOpstina1"));
  EXPECT_EQ(dx::cyr::caption(w->findChild<QLabel*>("lblOpstina")), "CENTAR");
  txtOpstina1->setText("183");
  msgs.clear();
  dxtest::shoot(w, "frmKopiPridonesi");
  QTest::keyClick(txtOpstina1, Qt::Key_Return);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text, kMsgRatesCopied);
  EXPECT_EQ(dx::cyr::caption(w->findChild<QLabel*>("lblOpstina1")), "CAIR");
  EXPECT_EQ(target().size(), 3);
  EXPECT_TRUE(focused(w, "cmdIzlez") || QApplication::focusWidget() == nullptr);

  // At a laptop's screen the window still stands whole.
  EXPECT_LE(w->minimumSizeHint().width(), 1366 - 10);
  EXPECT_LE(w->minimumSizeHint().height(), 700);
  w->resize(w->minimumSizeHint());
  dxtest::shoot(w, "frmKopiPridonesi-1366");

  // Leaving with a file chosen says nothing.
  msgs.clear();
  click(w, "cmdIzlez");
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(dx::findWindow(kRateCopyWindow), nullptr);
}

}  // namespace rate_copy_test
