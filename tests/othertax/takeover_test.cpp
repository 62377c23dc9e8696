// The take-over of a year's paid salaries: taxpayers made of the personnel
// records and matched by EMBG, one payment per employee and half with the
// sums of exactly the ticked months, this year's exemption capped by what
// last year's payment carries, employee 22 folded into 26 under its
// profile, last year's file checked, a rerun that finds its payments and
// replaces them only when asked, and the window that runs it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>

#include "common/core/company_profile.h"
#include "common/core/db/db.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/windows.h"
#include "look.h"
#include "othertax/core/takeover.h"
#include "othertax/core/taxpayers.h"
#include "othertax/ui/frmvcitajplata.h"
#include "othertax/ui/othertax_windows.h"
#include "testenv.h"

namespace takeover_test {

using namespace dx;
using namespace dx::othertax;

class TakeOverTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    openSession(makeCompany(2013, "proba"));
    setLevel(4);
  }
  void TearDown() override {
    closeAllWindows();
    QApplication::processEvents();
    DxTest::TearDown();
  }
  static void setLevel(int level) {
    RightsRow& r = firma().DozvoliKorisnik;
    r.open = r.hasRow = true;
    r.levels[rightsFieldIndex(kRightsField)] = level;
  }
  static void sql(const QSqlDatabase& db, const QString& text, const QVariantList& values = {}) {
    QSqlQuery q = exec(db, text, values);
    EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  }
  static void person(qint64 key, const QString& ime, const QString& prezime, const QString& embg,
                     const QVariant& mesto = QString("Bitola"), const QVariant& ptt = QString("5")) {
    sql(bazaFirma(),
        "INSERT INTO dKadrova (kadKluc, kadIme, kadPrezime, kadMaticBroj, kadUlica, kadMesto, kadTelefon, kadBanka, "
        "kadTekStedna, kadPtt, kadDelEdinica) VALUES (?, ?, ?, ?, 'Ulica 1', ?, '', 300, '300000001', ?, 2)",
        {key, ime, prezime, embg, mesto, ptt});
  }
  // A pay row: net, tax, exemption and contributions of the month.
  static void pay(const QSqlDatabase& db, int year, int month, qint64 employee, qint64 net, qint64 exemption = 0,
                  int number = 1) {
    sql(db,
        "INSERT INTO dPlata (plaGodina, plaMesec, plaPlataBroj, plaVraboten, plaNetoPlata, plaBoleduvanje, "
        "plaPersDanok15, plaPersDanok18, plaOsloboduvanje, plaPridBruto1, plaPridDoplata) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
        {year, month, number, employee, Money::fromDenars(net).toDb(), Money::fromDenars(10).toDb(),
         Money::fromDenars(net / 10).toDb(), Money::fromDenars(exemption).toDb(), Money::fromDenars(net / 2).toDb(),
         Money::fromDenars(1).toDb()});
  }
  static QStringList rows(const QString& text) {
    QStringList out;
    QSqlQuery q = exec(bazaFirma(), text);
    while (q.next()) {
      QStringList cells;
      for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
      out << cells.join("|");
    }
    return out;
  }
  static QString money(const QString& column) { return QString("CAST(%1 / 10000 AS INTEGER)").arg(column); }
  // Last year's company file with its pay rows.
  QString lastYear(const std::function<void(const QSqlDatabase&)>& fill) {
    const QString path = makeCompany(2012, "proba");
    EXPECT_TRUE(openDatabase("lani", path).ok);
    {
      QSqlDatabase db = QSqlDatabase::database("lani");
      fill(db);
    }
    closeDatabase("lani");
    return path;
  }
  static TakeOverInput defaults() { return takeOverDefaults(2013, kProfilOsnoven); }
};

TEST_F(TakeOverTest, MakesTaxpayersByEmbgAndPaysExactlyTheTickedMonths) {
  sql(bazaFirma(), "INSERT INTO PDobvrznik (pdObvKluc, PDobvIme, PDobvPrezime, PDobvEMBG) VALUES ('7', 'A', 'B', ?)",
      {"0101990450001"});
  person(1, "ana ", "anova", "0101990450001 ");
  person(2, "boris", "borov", "0202990450002");
  person(3, "boris", "borov drugi", "0202990450002");  // the same EMBG: one taxpayer
  person(4, "vera", "verova", "0303990450003", QString(""), QString(""));
  for (int m = 1; m <= 12; ++m) pay(bazaFirma(), 2013, m, 1, 1000, 100);
  pay(bazaFirma(), 2013, 3, 2, 2000);
  pay(bazaFirma(), 2013, 4, 2, 2000);
  pay(bazaFirma(), 2013, 6, 2, 2000, 0, 2);
  pay(bazaFirma(), 2013, 6, 5, 500);  // no personnel record
  TakeOverInput in = defaults();
  in.months = {3, 6};
  const ResultOf<TakeOverOutcome> r = takeOver(bazaFirma(), firma().DozvoliKorisnik, in);
  ASSERT_TRUE(r) << r.message().toStdString() << r.errorText().toStdString();
  EXPECT_EQ(r.value.taxpayersAdded, 2);
  EXPECT_EQ(r.value.payments, 2);
  EXPECT_EQ(r.value.missing, QList<qint64>{5});
  EXPECT_EQ(rows("SELECT pdObvKluc, PDobvIme, PDobvPrezime, PDobvEMBG, pdobvMesto, pdObvOpstina, pdobvPtt, pdObvOpis, "
                 "pdobvBanka, pdObvDelEdinica FROM PDobvrznik WHERE pdObvKluc <> '7' ORDER BY pdObvKluc"),
            (QStringList{"8|BORIS|BOROV|0202990450002|Bitola|5|1000|PLATA|300|2",
                         "9|VERA|VEROVA|0303990450003|Skopje|182|1000|PLATA|300|2"}));
  // March and June only: April is not paid.
  EXPECT_EQ(rows("SELECT pdZaSto, pdObvrznik, pdVid, pdDokument, pdOpis, " + money("pdNeto") + ", " +
                 money("pdPers15") + ", " + money("pdPers18") + ", " + money("pdPers24") + ", " +
                 money("pdOslobod") + " FROM pdIsplata ORDER BY pdObvrznik"),
            (QStringList{"PLATA|7|1|Plata|Isplateni Plati za: 2013 godina|2020|200|0|1002|200",
                         "PLATA|8|1|Plata|Isplateni Plati za: 2013 godina|4020|400|0|2002|0"}));
  EXPECT_EQ(rows("SELECT DISTINCT pdDatum FROM pdIsplata").size(), 1);
  QSqlQuery d = exec(bazaFirma(), "SELECT pdDatum FROM pdIsplata");
  ASSERT_TRUE(d.next());
  EXPECT_EQ(value::dateFromDb(d.value(0)), QDate(2013, 12, 31));
}

TEST_F(TakeOverTest, CapsThisYearsExemptionByLastYearsAndChecksLastYearsFile) {
  person(1, "ana", "anova", "0101990450001");
  person(2, "boris", "borov", "0202990450002");
  for (int m = 1; m <= 12; ++m) pay(bazaFirma(), 2013, m, 1, 1000, 7000);
  pay(bazaFirma(), 2013, 1, 2, 1000, 5000);
  const QString file = lastYear([](const QSqlDatabase& db) {
    pay(db, 2012, 11, 1, 900, 3000);  // November is not ticked
    pay(db, 2012, 12, 1, 900, 10000);
    pay(db, 2012, 12, 2, 900, 90000);
  });
  TakeOverInput in = defaults();
  in.lastYearFile = file;
  in.lastMonths = {12};
  const ResultOf<TakeOverOutcome> r = takeOver(bazaFirma(), firma().DozvoliKorisnik, in);
  ASSERT_TRUE(r) << r.message().toStdString() << r.errorText().toStdString();
  EXPECT_EQ(r.value.payments, 4);
  QSqlQuery q = exec(bazaFirma(),
                     "SELECT pdObvrznik, pdDatum, pdOpis, pdNeto, pdOslobod FROM pdIsplata ORDER BY pdObvrznik, pdDatum");
  struct Row {
    QString taxpayer;
    QDate date;
    QString opis;
    qint64 net, exemption;
  };
  const Row expected[] = {
      {"1", QDate(2013, 12, 30), "Isplateni Plati za: 2012 godina", 910, 10000},
      {"1", QDate(2013, 12, 31), "Isplateni Plati za: 2013 godina", 12120, 87228 - 10000},
      {"2", QDate(2013, 12, 30), "Isplateni Plati za: 2012 godina", 910, 90000},
      {"2", QDate(2013, 12, 31), "Isplateni Plati za: 2013 godina", 1010, 87228 - 90000},
  };
  for (const Row& e : expected) {
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), e.taxpayer);
    EXPECT_EQ(value::dateFromDb(q.value(1)), e.date);
    EXPECT_EQ(q.value(2).toString(), e.opis);
    EXPECT_EQ(Money::fromDb(q.value(3)), Money::fromDenars(e.net)) << e.taxpayer.toStdString();
    EXPECT_EQ(Money::fromDb(q.value(4)), Money::fromDenars(e.exemption)) << e.taxpayer.toStdString();
  }
  EXPECT_FALSE(q.next());
  EXPECT_EQ(maxExemptionOf(2012), Money::fromDenars(89640));
  EXPECT_EQ(maxExemptionOf(2020), Money::fromDenars(87228));

  // A file that is no company file of last year writes nothing.
  exec(bazaFirma(), "DELETE FROM pdIsplata");
  exec(bazaFirma(), "DELETE FROM PDobvrznik");
  const QString thisYearsFile = makeCompany(2013, "druga");
  for (const QString& bad : {thisYearsFile, QString(root->path() + "/K/2012/nema.db")}) {
    in.lastYearFile = bad;
    const ResultOf<TakeOverOutcome> refused = takeOver(bazaFirma(), firma().DozvoliKorisnik, in);
    EXPECT_TRUE(refused.refusedBecause(TakeOverRefusal::NotLastYear)) << bad.toStdString();
    EXPECT_EQ(refused.message(), "Izbranata datoteka ne e baza na firma od 2012 godina: vo nea nema plati.\n"
                                 "Platite NE se prevzemeni");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM PDobvrznik"), QStringList{"0"});
  }
}

TEST_F(TakeOverTest, FoldsEmployee22Into26UnderItsProfile) {
  person(22, "ana", "anova", "0101990450001");
  person(26, "boris", "borov", "0202990450002");
  pay(bazaFirma(), 2013, 1, 22, 1000);
  pay(bazaFirma(), 2013, 1, 26, 3000);
  for (bool fold : {false, true}) {
    exec(bazaFirma(), "DELETE FROM pdIsplata");
    TakeOverInput in = takeOverDefaults(2013, fold ? kProfilQelvan : kProfilOsnoven);
    EXPECT_EQ(in.foldEmployee22, fold);
    const ResultOf<TakeOverOutcome> r = takeOver(bazaFirma(), firma().DozvoliKorisnik, in);
    ASSERT_TRUE(r) << r.message().toStdString();
    EXPECT_EQ(rows("SELECT pdObvrznik, " + money("pdNeto") + " FROM pdIsplata ORDER BY pdObvrznik"),
              fold ? QStringList{"2|4020"} : (QStringList{"1|1010", "2|3010"}));
  }
}

TEST_F(TakeOverTest, RerunFindsItsPaymentsAndReplacesThemOnlyWhenAsked) {
  person(1, "ana", "anova", "0101990450001");
  person(2, "boris", "borov", "0202990450002");
  pay(bazaFirma(), 2013, 1, 1, 1000);
  pay(bazaFirma(), 2013, 1, 2, 2000);
  setLevel(1);
  EXPECT_TRUE(takeOver(bazaFirma(), firma().DozvoliKorisnik, defaults()).refusedBecause(TakeOverRefusal::Rights));
  setLevel(2);
  ASSERT_TRUE(takeOver(bazaFirma(), firma().DozvoliKorisnik, defaults()));
  // A payment of another description on the same date is no earlier take-over's.
  sql(bazaFirma(), "INSERT INTO pdIsplata (pdZaSto, pdObvrznik, pdDatum, pdVid) VALUES ('DD', '1', ?, 8)",
      {value::dateToDb(QDate(2013, 12, 31))});
  sql(bazaFirma(), "UPDATE dPlata SET plaNetoPlata = ? WHERE plaVraboten = 1", {Money::fromDenars(5000).toDb()});
  int earlier = 0;
  const ResultOf<TakeOverOutcome> again = takeOver(bazaFirma(), firma().DozvoliKorisnik, defaults(), noProgress(),
                                                   &earlier);
  // Only the payment whose pay changed is asked about: the other holds what
  // the take-over would write, and is no change.
  EXPECT_TRUE(again.refusedBecause(TakeOverRefusal::Earlier));
  EXPECT_EQ(earlier, 1);
  EXPECT_EQ(again.message(), earlierTakeOverQuestion(1));
  EXPECT_EQ(rows("SELECT " + money("pdNeto") + " FROM pdIsplata WHERE pdZaSto = 'PLATA' ORDER BY pdObvrznik"),
            (QStringList{"1010", "2010"}));
  TakeOverInput replace = defaults();
  replace.replace = true;
  EXPECT_TRUE(takeOver(bazaFirma(), firma().DozvoliKorisnik, replace).refusedBecause(TakeOverRefusal::Rights));
  setLevel(3);
  const ResultOf<TakeOverOutcome> replaced = takeOver(bazaFirma(), firma().DozvoliKorisnik, replace);
  ASSERT_TRUE(replaced) << replaced.message().toStdString();
  EXPECT_EQ(replaced.value.replaced, 1);
  EXPECT_EQ(replaced.value.payments, 1);
  EXPECT_EQ(replaced.value.stored, 1);
  EXPECT_EQ(replaced.value.taxpayersAdded, 0);
  EXPECT_EQ(takeOverClosing(replaced.value), QString(kTakeOverDone) + "\n" + QString(kNoteReplaced).arg(1) + "\n" +
                                                 QString(kMsgRowsStored).arg(1));
  EXPECT_EQ(rows("SELECT pdZaSto, " + money("pdNeto") + " FROM pdIsplata ORDER BY pdObvrznik, pdZaSto"),
            (QStringList{"DD|0", "PLATA|5010", "PLATA|2010"}));
}

TEST_F(TakeOverTest, TheWindowAsksRunsAndAsksAgainBeforeReplacing) {
  registerOtherTaxWindows();
  person(1, "ana", "anova", "0101990450001");
  pay(bazaFirma(), 2013, 5, 1, 1000);
  const QString file = lastYear([](const QSqlDatabase& db) { pay(db, 2012, 12, 1, 900, 1000); });
  auto* w = static_cast<FrmVcitajPlata*>(showWindow(kTakeOverWindow));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Stiklirajte gi SAMO ISPLATENITE PLATI   !!!");
  EXPECT_EQ(w->findChild<QLineEdit*>("txtMaxOslobod")->text(), "87,228");
  EXPECT_EQ(w->findChild<QLineEdit*>("txtGodina1")->text(), "2012");
  EXPECT_TRUE(w->findChild<QCheckBox*>("chk12")->isChecked());
  EXPECT_FALSE(w->findChild<QCheckBox*>("chk121")->isChecked());
  EXPECT_TRUE(w->findChild<QListWidget*>("filDatoteki")->isHidden());
  // December of last year: the lists of last year's companies show.
  w->findChild<QCheckBox*>("chk121")->click();
  EXPECT_FALSE(w->findChild<QListWidget*>("filDatoteki")->isHidden());
  QListWidget* files = w->findChild<QListWidget*>("filDatoteki");
  ASSERT_EQ(files->count(), 1);
  files->setCurrentRow(0);
  emit files->itemClicked(files->item(0));
  EXPECT_EQ(w->input().lastYearFile, file);
  dxtest::shoot(w, "othertax-frmvcitajplata");

  msgs.answers = {MsgAnswer::No};
  EXPECT_FALSE(w->prevzemi());
  EXPECT_EQ(msgs.lastText(), "Stiklirajte gi SAMO ISPLATENITE plati vo 2013 godina");
  msgs.answers = {MsgAnswer::Yes};
  EXPECT_TRUE(w->prevzemi());
  EXPECT_EQ(msgs.lastText(), "Prevzemanjeto zavrsi !");
  QApplication::processEvents();
  EXPECT_EQ(findWindow(kTakeOverWindow), nullptr);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM pdIsplata"), QStringList{"2"});

  // Again over the same pays: nothing asked, nothing written, and why.
  w = static_cast<FrmVcitajPlata*>(showWindow(kTakeOverWindow));
  ASSERT_NE(w, nullptr);
  msgs.answers = {MsgAnswer::Yes};
  EXPECT_TRUE(w->prevzemi());
  EXPECT_EQ(msgs.lastText(), QString("Nitu edna isplata ne e prevzemena.\n") + QString(kMsgRowsStored).arg(1));
  QApplication::processEvents();

  // This year's pay changed: its earlier payment is found and replaced only
  // on a Yes.
  sql(bazaFirma(), "UPDATE dPlata SET plaNetoPlata = ? WHERE plaVraboten = 1", {Money::fromDenars(5000).toDb()});
  w = static_cast<FrmVcitajPlata*>(showWindow(kTakeOverWindow));
  ASSERT_NE(w, nullptr);
  msgs.answers = {MsgAnswer::Yes, MsgAnswer::No};
  EXPECT_FALSE(w->prevzemi());
  EXPECT_EQ(msgs.lastText(), earlierTakeOverQuestion(1));
  msgs.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
  EXPECT_TRUE(w->prevzemi());
  EXPECT_EQ(rows("SELECT COUNT(*) FROM pdIsplata"), QStringList{"2"});
}

}  // namespace takeover_test
