#pragma once
// The payroll's windows over one company that holds a row of everything
// they show: two employees of unit 1, a prepared pay of March 2013 with its
// month, the month's work lines and deductions, the company's own data and
// the rates of municipality 120; the windows registered, the work date in
// that month.
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>

#include "codelists_fixture.h"
#include "common/core/db/db_error.h"
#include "common/core/db/server.h"
#include "drive.h"
#include "pay_fixture.h"
#include "payroll/core/company_data.h"
#include "payroll/core/pay.h"
#include "payroll/ui/payroll_windows.h"

namespace paywin {

using namespace dx;

class PayWindowsTest : public codelists_test::CodeListsTest {
 protected:
  void SetUp() override {
    CodeListsTest::SetUp();
    payroll::registerPayrollWindows();
    payfix::setLevel(4);
    firma().RabotenDatum = QDate(2013, 3, 15);
    sql("INSERT INTO dDelEdinica (ediKluc, ediOpis, ediOpstina) VALUES (1, 'Direkcija', 120)");
    sql("INSERT INTO dOpstina (opsKluc, opsNaziv) VALUES (120, 'Centar')");
    sql("INSERT INTO dMatPridones (mprKluc, mprOpis) VALUES (1, 'Penzisko'), (2, 'Zdravstveno'), (91, 'Danok')");
    sql("INSERT INTO dBanka (banKluc, banIme) VALUES (5, 'Stopanska'), (7, 'NARODNA BANKA')");
    sql("INSERT INTO dNacin (nacKluc, nacOpis, nacNacin, nacTretman, nacKoeficient) VALUES (3, 'Redovna rabota', ?, "
        "?, 1)",
        {value::yesNoToDb(true), value::yesNoToDb(true)});
    sql("INSERT INTO dKreditor (kreKluc, kreNaziv, kreOpis) VALUES (3, 'Stopanska banka', 'Kredit za stan')");
    payfix::addRates(120, {{1, 18}, {91, 10}});
    payfix::addEmployee({101, "Ana", "Trajkovska", "120", 250, 30});
    payfix::addEmployee({102, "Boris", "Petrovski", "120", 180, 0});
    payroll::MonthParams m = payroll::newMonthParams(2013, 3);
    m.casovi = 168;
    m.vrednostBod = Money::fromDenars(100);
    const ResultOf<payroll::Prepared> p = payroll::preparePay(bazaFirma(), firma().DozvoliKorisnik, m, 120);
    ASSERT_TRUE(p.isOk()) << p.message().toStdString();
    sql("INSERT INTO dVidRabota (vidGodina, vidMesec, vidVraboten, vidRabota, vidCasovi, vidIznos, vidDelEdinica, "
        "vidRbrSpisok) VALUES (2013, 3, 101, 3, 160, 0, 1, 1), (2013, 3, 102, 3, 150, 0, 1, 1)");
    sql("INSERT INTO dZadrska (zadGodina, zadMesec, zadVraboten, zadKreditor, zadDokument, zadIznos) VALUES "
        "(2013, 3, 101, 3, 'K-1', ?), (2013, 4, 102, 3, 'K-2', ?)",
        {Money::fromDenars(500).toDb(), Money::fromDenars(700).toDb()});
    payroll::CompanyBoxes c = payroll::newCompanyBoxes();
    c.kluc = "PROBA DOO";
    c.adresa = "Partizanska 1";
    ASSERT_TRUE(payroll::saveCompanyData(bazaFirma(), firma().DozvoliKorisnik, c, std::nullopt).isOk());
  }

  // The window `name` of the registry, shown and active, its opening's
  // events run out.
  template <class W = QWidget>
  W* open(const char* name) {
    W* w = show<W>(name);
    dxtest::settle();
    return w;
  }
  static QLineEdit* edit(QWidget* w, const char* name) { return dxtest::child<QLineEdit>(w, name); }
  // A box's text as stored (the display font's boxes as their letters).
  static QString text(QWidget* w, const char* name) { return value(w, name); }
  static void put(QWidget* w, const char* name, const QString& v) {
    setControlValue(w->findChild<QWidget*>(name), v);
  }
  static void press(QWidget* w, const char* button) {
    click(w, button);
    dxtest::settle();
  }
  static int gridRows(QWidget* w, const char* grid) {
    auto* g = w->findChild<QAbstractItemView*>(grid);
    EXPECT_NE(g, nullptr) << grid;
    return g && g->model() ? g->model()->rowCount() : -1;
  }
  static QString cell(QWidget* w, const char* grid, int row, int column) {
    auto* g = w->findChild<QAbstractItemView*>(grid);
    return g ? g->model()->index(row, column).data().toString() : QString();
  }
  static qint64 count(const QString& sql) { return payfix::count(sql); }

  // The server's loss told once, under `title`.
  void toldLostOnce(const QString& title) {
    ASSERT_EQ(msgs.shown.size(), 1u) << msgs.texts().join("\n").toStdString();
    EXPECT_EQ(msgs.shown[0].title, title);
    EXPECT_TRUE(msgs.shown[0].text.contains(connectionLostHead())) << msgs.shown[0].text.toStdString();
  }
};

}  // namespace paywin
