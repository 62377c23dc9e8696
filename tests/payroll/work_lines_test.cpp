// The month's work lines: what a save stores (a deduction's amount negative,
// the employee's unit and fund), what it refuses (range, hours, amount,
// unknown codes, rights), the sick-pay amount, the grid and totals of a
// month with rows no code list names, two equal lines told apart by their
// identity, and the review's range, totals, deletion and print.
#include "work_lines_fixture.h"

#include "common/core/report/report_data.h"

using dx::Money;
using dx::payroll::WorkRange;
using dx::payroll::WorkRefusal;

namespace work_lines_test {

TEST_F(WorkLinesTest, SaveStoresDeductionsNegativeAndTheEmployeesUnit) {
  struct Case {
    const char* kind;
    const char* amount;
    const char* stored;
  } cases[] = {{"85", "1000", "-1,000.00"}, {"85", "-1000", "-1,000.00"}, {"80", "1000", "1,000.00"},
               {"65", "-250.5", "-250.50"}};
  for (const Case& c : cases) {
    sql("DELETE FROM dVidRabota");
    ASSERT_TRUE(saveLine("2024", "3", "12", c.kind, "0", c.amount).isOk()) << c.kind << " " << c.amount;
    EXPECT_EQ(stored(), QStringList{QString("2024 3 12 %1 0 %2 3 1").arg(c.kind, c.stored)}) << c.kind;
  }
  // Hours kinds take an amount of 0; empty boxes count as 0.
  sql("DELETE FROM dVidRabota");
  ASSERT_TRUE(saveLine("2024", "3", "15", "3", "176", "").isOk());
  EXPECT_EQ(stored(), QStringList{"2024 3 15 3 176 0.00 1 2"});
}

TEST_F(WorkLinesTest, SaveRefusesBadBoxesAndWritesNothing) {
  struct Case {
    const char* year;
    const char* month;
    const char* employee;
    const char* kind;
    const char* hours;
    const char* amount;
    const char* message;
    WorkRefusal why;
  } cases[] = {
      {"2003", "3", "12", "3", "8", "0", "Molam vnesete godina", WorkRefusal::Year},
      {"2051", "3", "12", "3", "8", "0", "Molam vnesete godina", WorkRefusal::Year},
      {"", "3", "12", "3", "8", "0", "Molam vnesete godina", WorkRefusal::Year},
      {"2024", "0", "12", "3", "8", "0", "Molam vnesete mesec", WorkRefusal::Month},
      {"2024", "13", "12", "3", "8", "0", "Molam vnesete mesec", WorkRefusal::Month},
      {"2024", "3", "12", "3", "251", "0", "Greska vo CASOVI", WorkRefusal::Hours},
      {"2024", "3", "12", "3", "8x", "0", "Greska vo CASOVI", WorkRefusal::Hours},
      {"2024", "3", "12", "65", "0", "0", "Molam vnesete IZNOS", WorkRefusal::Amount},
      {"2024", "3", "12", "65", "0", "", "Molam vnesete IZNOS", WorkRefusal::Amount},
      {"2024", "3", "12", "65", "0", "1-2", "Pogresen iznos: 1-2", WorkRefusal::Amount},
      {"2024", "3", "0", "3", "8", "0", "Nema vraboten so takva sifra !!!", WorkRefusal::Employee},
      {"2024", "3", "99", "3", "8", "0", "Nema vraboten so takva sifra !!!", WorkRefusal::Employee},
      {"2024", "3", "20", "3", "8", "0", "Nema vraboten so takva sifra !!!", WorkRefusal::Employee},
      {"2024", "3", "12", "77", "8", "0", "Ne postoi vid rabota so takva sifra !!!", WorkRefusal::Kind},
  };
  for (const Case& c : cases) {
    const dx::ResultOf<qint64> r = saveLine(c.year, c.month, c.employee, c.kind, c.hours, c.amount);
    EXPECT_TRUE(r.refusedBecause(c.why)) << c.message;
    EXPECT_EQ(r.message(), c.message);
  }
  EXPECT_TRUE(stored().isEmpty());
  // The bounds themselves pass.
  EXPECT_TRUE(saveLine("2004", "1", "12", "3", "250", "0").isOk());
  EXPECT_TRUE(saveLine("2050", "12", "12", "3", "0", "0").isOk());
  EXPECT_EQ(stored().size(), 2);
}

TEST_F(WorkLinesTest, RightsByLevel) {
  setPayrollLevel(2);
  const dx::ResultOf<qint64> a = saveLine("2024", "3", "12", "3", "8", "0");
  ASSERT_TRUE(a.isOk());
  EXPECT_TRUE(saveLine("2024", "3", "12", "3", "9", "0", a.value).refusedBecause(WorkRefusal::Rights));
  setPayrollLevel(3);
  EXPECT_TRUE(saveLine("2024", "3", "12", "3", "9", "0", a.value).isOk());
  EXPECT_TRUE(dx::payroll::deleteWorkLine(dx::bazaFirma(), dx::firma().DozvoliKorisnik, a.value)
                  .refusedBecause(WorkRefusal::Rights));
  EXPECT_TRUE(dx::payroll::deleteWorkLines(dx::bazaFirma(), dx::firma().DozvoliKorisnik, {a.value})
                  .refusedBecause(WorkRefusal::Rights));
  setPayrollLevel(1);
  EXPECT_TRUE(saveLine("2024", "3", "12", "3", "8", "0").refusedBecause(WorkRefusal::Rights));
  EXPECT_EQ(stored(), QStringList{"2024 3 12 3 9 0.00 3 1"});
  setPayrollLevel(4);
  EXPECT_TRUE(dx::payroll::deleteWorkLine(dx::bazaFirma(), dx::firma().DozvoliKorisnik, a.value).isOk());
  EXPECT_TRUE(stored().isEmpty());
}

TEST_F(WorkLinesTest, TwoEqualLinesAreChangedAndDeletedByTheirIdentity) {
  const dx::ResultOf<qint64> first = saveLine("2024", "3", "12", "3", "8", "0");
  const dx::ResultOf<qint64> second = saveLine("2024", "3", "12", "3", "8", "0");
  ASSERT_TRUE(first.isOk() && second.isOk());
  ASSERT_NE(first.value, second.value);
  const auto grid = dx::payroll::monthLines(dx::bazaFirma(), 2024, 3);
  ASSERT_EQ(grid.value.size(), 2u);
  EXPECT_EQ(grid.value[1].rowId, second.value);
  // The second one changed: the first stays as it was.
  ASSERT_TRUE(saveLine("2024", "3", "12", "3", "16", "0", second.value).isOk());
  EXPECT_EQ(stored(), (QStringList{"2024 3 12 3 8 0.00 3 1", "2024 3 12 3 16 0.00 3 1"}));
  // The second one deleted: the first stays.
  ASSERT_TRUE(dx::payroll::deleteWorkLine(dx::bazaFirma(), dx::firma().DozvoliKorisnik, second.value).isOk());
  EXPECT_EQ(stored(), QStringList{"2024 3 12 3 8 0.00 3 1"});
  // A row gone meanwhile is neither rewritten nor added again.
  EXPECT_TRUE(saveLine("2024", "3", "12", "3", "4", "0", second.value).refusedBecause(WorkRefusal::Gone));
  EXPECT_TRUE(dx::payroll::deleteWorkLine(dx::bazaFirma(), dx::firma().DozvoliKorisnik, second.value)
                  .refusedBecause(WorkRefusal::Gone));
  EXPECT_EQ(stored().size(), 1);
}

TEST_F(WorkLinesTest, MonthGridListsNamedRowsAndTotalsCountEveryRow) {
  ASSERT_TRUE(saveLine("2024", "3", "15", "3", "160", "0").isOk());
  ASSERT_TRUE(saveLine("2024", "3", "12", "85", "0", "500").isOk());
  ASSERT_TRUE(saveLine("2024", "3", "12", "65", "0", "2000").isOk());
  addRaw(2024, 3, 999, 3, 8, 100);   // no such employee
  addRaw(2024, 3, 12, 91, 0, 300);   // no such kind
  addRaw(2024, 4, 12, 3, 40, 7000);  // another month
  const auto grid = dx::payroll::monthLines(dx::bazaFirma(), 2024, 3);
  ASSERT_TRUE(grid.isOk());
  QStringList shown;
  for (const auto& w : grid.value) shown << QString("%1/%2 %3 %4").arg(w.vraboten).arg(w.rabota).arg(w.prezime, w.opis);
  EXPECT_EQ(shown, (QStringList{"12/65 Trajkovska Nagrada", "12/85 Trajkovska Kredit", "15/3 Ilievska Redovna rabota"}));
  const auto t = dx::payroll::monthTotals(dx::bazaFirma(), 2024, 3);
  EXPECT_EQ(t.value.casovi, 168);
  EXPECT_EQ(t.value.iznos, Money::fromDenars(2000 - 500 + 100 + 300));
  // The window's one read gives the same.
  const auto view = dx::payroll::monthView(dx::bazaFirma(), 2024, 3);
  ASSERT_EQ(view.value.rows.size(), grid.value.size());
  for (std::size_t i = 0; i < grid.value.size(); ++i) EXPECT_EQ(view.value.rows[i].rowId, grid.value[i].rowId);
  EXPECT_EQ(view.value.totals.casovi, t.value.casovi);
  EXPECT_EQ(view.value.totals.iznos, t.value.iznos);
  const auto first = dx::payroll::firstMonthLine(dx::bazaFirma(), 2024, 3);
  ASSERT_TRUE(first.value.has_value());
  EXPECT_EQ(first.value->vraboten, 15);
  ASSERT_TRUE(view.value.first.has_value());
  EXPECT_EQ(view.value.first->rowId, first.value->rowId);
  EXPECT_FALSE(dx::payroll::firstMonthLine(dx::bazaFirma(), 2024, 5).value.has_value());
}

TEST_F(WorkLinesTest, SickPayAndWorkingHours) {
  dx::payroll::WorkKind k;
  k.kluc = 35;
  k.inHours = true;
  k.koeficient = 0.8;
  // 0.8 x 16 x 2500 / 176 = 181.82: whole denars.
  EXPECT_EQ(dx::payroll::sickPayAmount(k, 16, 250, false, std::nullopt, QString("10"), 176), Money::fromDenars(182));
  // Gross points: the net points answered replace them.
  EXPECT_EQ(dx::payroll::sickPayAmount(k, 16, 999, true, QString("250"), QString("10"), 176), Money::fromDenars(182));
  // A half goes to the even neighbour: 1 x 1 x 5 / 2 = 2.5, and 7 / 2 = 3.5.
  k.koeficient = 1;
  EXPECT_EQ(dx::payroll::sickPayAmount(k, 1, 5, false, std::nullopt, QString("1"), 2), Money::fromDenars(2));
  EXPECT_EQ(dx::payroll::sickPayAmount(k, 1, 7, false, std::nullopt, QString("1"), 2), Money::fromDenars(4));
  // A question given up, no number, or a month without working hours: no amount.
  EXPECT_FALSE(dx::payroll::sickPayAmount(k, 16, 250, false, std::nullopt, std::nullopt, 176));
  EXPECT_FALSE(dx::payroll::sickPayAmount(k, 16, 250, false, std::nullopt, QString("deset"), 176));
  EXPECT_FALSE(dx::payroll::sickPayAmount(k, 16, 250, true, std::nullopt, QString("10"), 176));
  EXPECT_FALSE(dx::payroll::sickPayAmount(k, 16, 250, false, std::nullopt, QString("10"), 0));
  for (int kind : {30, 40, 29}) EXPECT_FALSE(dx::payroll::isSickPayKind(kind)) << kind;
  for (int kind : {31, 35, 39}) EXPECT_TRUE(dx::payroll::isSickPayKind(kind)) << kind;
  // Eight hours for each weekday: February 2036 has 29 days and 21 weekdays.
  EXPECT_EQ(dx::payroll::workingHoursOf(2036, 2), 168);
  EXPECT_EQ(dx::payroll::workingHoursOf(2024, 3), 168);
  EXPECT_EQ(dx::payroll::workingHoursOf(2023, 2), 160);
  // The employee's points are job and seniority points together.
  const auto e = dx::payroll::findWorkEmployee(dx::bazaFirma(), 12);
  ASSERT_TRUE(e.value.has_value());
  EXPECT_DOUBLE_EQ(e.value->points, 250);
  EXPECT_EQ(e.value->name(), "Ana Trajkovska");
}

class WorkReviewTest : public WorkLinesTest {
 protected:
  void SetUp() override {
    WorkLinesTest::SetUp();
    for (int y : {2023, 2024})
      for (int m = 1; m <= 12; ++m) {
        addRaw(y, m, 12, 3, 160, 0);
        addRaw(y, m, 12, 65, 0, 1000);
      }
    addRaw(2024, 4, 15, 50, 10, 0);
    addRaw(2024, 4, 999, 3, 8, 0);   // no employee row
    addRaw(2024, 4, 12, 77, 4, 50);  // no kind row
  }
  static WorkRange range(int m1, int y1, int m2, int y2, qint64 e = 0, qint64 k = 0, bool red = false) {
    return WorkRange{.god1 = y1, .mes1 = m1, .god2 = y2, .mes2 = m2, .vraboten = e, .vid = k, .redRabota = red};
  }
  static QStringList months(const std::vector<dx::payroll::WorkRow>& rows) {
    QStringList out;
    for (const auto& w : rows) out << QString("%1/%2 %3").arg(w.mesec).arg(w.godina).arg(w.rabota);
    return out;
  }
};

TEST_F(WorkReviewTest, RangeBoundsApplyApartAndTheOptionNarrowsTheHours) {
  EXPECT_TRUE(dx::payroll::reviewLines(dx::bazaFirma(), range(11, 2023, 2, 2024)).value.empty());
  auto r = dx::payroll::reviewLines(dx::bazaFirma(), range(3, 2023, 5, 2024, 12, 3));
  EXPECT_EQ(months(r.value), (QStringList{"3/2023 3", "4/2023 3", "5/2023 3", "3/2024 3", "4/2024 3", "5/2024 3"}));
  EXPECT_EQ(dx::payroll::reviewLines(dx::bazaFirma(), range(1, 2023, 12, 2024, 12)).value.size(), 48u);

  // April 2024: every kind, then with the option (kinds below 60, hours of
  // the kinds that make up the working time).
  r = dx::payroll::reviewLines(dx::bazaFirma(), range(4, 2024, 4, 2024));
  EXPECT_EQ(months(r.value), (QStringList{"4/2024 3", "4/2024 65", "4/2024 50"}));
  dx::payroll::WorkTotals t = dx::payroll::reviewTotals(r.value, false);
  EXPECT_EQ(t.casovi, 170);
  EXPECT_EQ(t.iznos, Money::fromDenars(1000));
  r = dx::payroll::reviewLines(dx::bazaFirma(), range(4, 2024, 4, 2024, 0, 0, true));
  EXPECT_EQ(months(r.value), (QStringList{"4/2024 3", "4/2024 50"}));
  t = dx::payroll::reviewTotals(r.value, true);
  EXPECT_EQ(t.casovi, 160);
  EXPECT_EQ(t.iznos, Money());

  // The boxes: bounds, filters; a kind filter below 0 is refused.
  EXPECT_EQ(dx::payroll::readWorkRange("13", "2024", "4", "2024", "0", "0", false).message(), "Molam vnesete MESEC");
  EXPECT_EQ(dx::payroll::readWorkRange("4", "2024", "4", "2051", "0", "0", false).message(), "Molam vnesete GODNA");
  EXPECT_EQ(dx::payroll::readWorkRange("4", "2024", "4", "2024", "0", "-1", false).focus(), "txtVid1");
  const auto ok = dx::payroll::readWorkRange("3", "2023", "5", "2024", "", "65", true);
  ASSERT_TRUE(ok.isOk());
  EXPECT_EQ(ok.value.vraboten, 0);
  EXPECT_EQ(ok.value.vid, 65);
}

TEST_F(WorkReviewTest, RangeDeleteRemovesExactlyTheListedRows) {
  // With the option: kind 65 of the range and the rows no code list names stay.
  const auto listed = dx::payroll::reviewLines(dx::bazaFirma(), range(4, 2024, 4, 2024, 0, 0, true));
  std::vector<qint64> ids;
  for (const auto& w : listed.value) ids.push_back(w.rowId);
  ASSERT_EQ(ids.size(), 2u);
  const auto n = dx::payroll::deleteWorkLines(dx::bazaFirma(), dx::firma().DozvoliKorisnik, ids);
  ASSERT_TRUE(n.isOk());
  EXPECT_EQ(n.value, 2);
  EXPECT_EQ(stored("vidGodina = 2024 AND vidMesec = 4"),
            (QStringList{"2024 4 12 65 0 1,000.00 0 0", "2024 4 999 3 8 0.00 0 0", "2024 4 12 77 4 50.00 0 0"}));
  EXPECT_EQ(stored().size(), 48 + 3 - 2);
}

TEST_F(WorkReviewTest, PrintFormulaParametersAndRows) {
  struct Case {
    qint64 e, k;
    const char* tail;
  } cases[] = {
      {0, 0, "{dVidRabota.VidMesec} <= {Naslov.Broj4}"},
      {0, 65, "{dVidRabota.VidMesec} <= {Naslov.Broj4} and {dVidRabota.VidRabota} = {Naslov.Broj6}"},
      {12, 0, "{dVidRabota.VidMesec} <= {Naslov.Broj4} and {dVidRabota.VidVraboten} = {Naslov.Broj5}"},
      {12, 65,
       "{dVidRabota.VidMesec} <= {Naslov.Broj4}  and {dVidRabota.VidVraboten} = {Naslov.Broj5} and "
       "{dVidRabota.VidRabota} = {Naslov.Broj6}"},
  };
  for (const Case& c : cases) {
    const dx::report::Launch l = dx::payroll::workReviewLaunch(range(3, 2024, 4, 2024, c.e, c.k));
    EXPECT_TRUE(l.formula.startsWith("{dVidRabota.vidGodina} >= {Naslov.Broj1} and {dVidRabota.VidGodina} <= "
                                     "{Naslov.Broj2} and {dVidRabota.vidMesec} >= {Naslov.Broj3} and "))
        << l.formula.toStdString();
    EXPECT_TRUE(l.formula.endsWith(c.tail)) << l.formula.toStdString();
    EXPECT_EQ(l.sortFields[0], "+{dVidRabota.vidVraboten}");
  }
  // April 2024 with the option: every row of the month printed (the option
  // reaches the paper as Broj7), the hours only of the working-time kinds
  // (kind 3 of employee 12 and of the employee without a row).
  runs.clear();
  ASSERT_TRUE(dx::report::showReport(dx::payroll::workReviewLaunch(range(4, 2024, 4, 2024, 0, 0, true)), nullptr));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].rows().size(), 5u);
  QStringList totals;
  for (const dx::report::Band& b : runs[0].report->bands)
    if (b.kind == dx::report::Band::Totals) totals = b.cells;
  EXPECT_TRUE(totals.contains("168")) << totals.join("|").toStdString();
  EXPECT_TRUE(totals.contains("1,050.00")) << totals.join("|").toStdString();
  QSqlQuery q = dx::exec(dx::bazaNaslov(), "SELECT Broj1, Broj2, Broj3, Broj4, Broj5, Broj6, Broj7 FROM Naslov");
  ASSERT_TRUE(q.next());
  QStringList p;
  for (int i = 0; i < 7; ++i) p << QString::number(q.value(i).toLongLong());
  EXPECT_EQ(p, (QStringList{"2024", "2024", "4", "4", "0", "0", "-1"}));
}

}  // namespace work_lines_test
