// Each section of the take-over from a small sheet: the rows it writes,
// where it stops, what it passes over, the rows it names as failed, and
// that a second run over the same sheet adds nothing.
#include <QDate>

#include "cashbook_fixture.h"
#include "common/core/cyrillic.h"
#include "transfer/core/cashbook_import.h"

namespace cashbook_test {

using namespace dx;
using namespace dx::transfer;
using namespace dx::workbook;

using SectionsTest = CashbookTest;

TEST_F(SectionsTest, PartnersNewExistingAndTheCompanyItself) {
  sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobAdresa, dobRabat, dobOdlozeno, dobPatnik, dobTelefon) "
      "VALUES (40, 'Staro ime', 'Stara', 5, 30, 2, '02 123')");
  sql("UPDATE dDobkup SET dobDanBroj = '4030999' WHERE dobKluc = 1");
  GridCells s;
  s.set(1, 'A', "Spisok na firmi");
  s.set(2, 'A', "ID").set(2, 'B', "Naziv");
  s.set(3, 'A', "345").set(3, 'B', "Nova firma").set(3, 'C', "Ulica 1").set(3, 'D', "Kumanovo");
  s.set(4, 'A', "40").set(4, 'B', "Novo ime").set(4, 'C', "Nova adresa").set(4, 'D', "Skopje centar dolno").set(4, 'E', "4030");
  s.set(5, 'A', "1").set(5, 'B', "Nasa firma");
  s.set(6, 'A', "12A").set(6, 'B', "Dvanaesta");
  s.set(7, 'A', "0").set(7, 'B', "Nula");
  s.set(8, 'A', "12.5").set(8, 'B', "Drob");
  // A partner added by this sheet, named again: its row as a rewrite gives it.
  s.set(9, 'A', "345").set(9, 'B', "Drugo ime").set(9, 'C', "Ulica 2").set(9, 'D', "Veles");
  s.set(10, 'A', "");
  s.set(11, 'A', "77").set(11, 'B', "Po krajot");
  ResultOf<SectionReport> r = importPartners(cx(), s);
  ASSERT_TRUE(r) << r.message().toStdString();
  EXPECT_EQ(r.value.written, 2);
  EXPECT_EQ(r.value.changed, 1);
  EXPECT_EQ(r.value.lastRow, 10);
  ASSERT_EQ(r.value.failures.size(), 2u);
  EXPECT_EQ(r.value.failures[0].row, 5);
  EXPECT_EQ(r.value.failures[1].row, 8);
  EXPECT_EQ(rows("SELECT dobKluc, dobIme1, dobAdresa, dobMesto, dobPtt, dobBanka, dobZiro, dobDanBroj, dobRabat, "
                 "dobOdlozeno, dobPatnik, dobTelefon FROM dDobkup WHERE dobKluc IN (12, 40, 345) ORDER BY dobKluc"),
            QStringList({"12|Dvanaesta| |Skopje|1000|1|12A|12|0|0|0| ",
                         "40|Staro ime|Nova adresa|Skopje centar d|1000|1|40|4030|0|0|0| ",
                         "345|Nova firma|Ulica 2|Veles|1000|1|345|345|0|0|0| "}));
  EXPECT_EQ(rows("SELECT dobDanBroj FROM dDobkup WHERE dobKluc = 1"), QStringList{"4030999"});
  EXPECT_EQ(count("dMesta", "mesNaziv IN ('Kumanovo', 'Skopje centar d', 'Skopje', 'Veles')"), 4);
  EXPECT_EQ(count("dDobkup", "dobKluc = 77"), 0);

  // Rows whose partners hold what they would be written change nothing and
  // are not counted as changed.
  GridCells again;
  again.set(1, 'A', "Spisok na firmi");
  again.set(2, 'A', "ID").set(2, 'B', "Naziv");
  again.set(3, 'A', "40").set(3, 'B', "Novo ime").set(3, 'C', "Nova adresa").set(3, 'D', "Skopje centar dolno")
      .set(3, 'E', "4030");
  again.set(4, 'A', "12A").set(4, 'B', "Dvanaesta");
  r = importPartners(cx(), again);
  ASSERT_TRUE(r) << r.message().toStdString();
  EXPECT_EQ(r.value.written + r.value.changed, 0);
  EXPECT_EQ(r.value.stored, 2);
  EXPECT_EQ(importDoneText(r.value), QString(kImportClosing.nothing) + "\n" +
                                         QString::fromLatin1(kMsgRowsStored).arg(2));

  // Level 2 adds partners but rewrites none.
  setLevel(2);
  s.set(3, 'A', "346");
  r = importPartners(cx(), s);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.value.written, 1);
  EXPECT_EQ(r.value.changed, 0);
  EXPECT_EQ(r.value.failures.size(), 5u);  // partner 1, 40, 12 and 345 exist, 12.5
  setLevel(1);
  EXPECT_FALSE(importPartners(cx(), s));
}

// A partner's place written in Cyrillic ("Кочани", read as "Ko~ani") or in
// the small forms of the 7-bit layout is the place the list holds in the
// capital ones (KO^ANI): no second row of it, for each of the five letters.
TEST_F(SectionsTest, PlacesAreFoundWhateverTheCaseOfTheLayoutsLetters) {
  const QStringList held{"KO^ANI", "RADOVI[", "DEL^EVO", "@ELINO", "\\OR^E PETROV", "]AFASAN"};
  for (const QString& m : held) sql("INSERT INTO dMesta (mesNaziv, mesRegion) VALUES (?, ' ')", {m});
  const qint64 places = count("dMesta");
  const QStringList written{cyr::fromDisplay(QString::fromUtf8("Кочани")), cyr::fromDisplay(QString::fromUtf8("Радовиш")),
                            cyr::fromDisplay(QString::fromUtf8("Делчево")), "`elino", "|or~e Petrov", "}afasan"};
  EXPECT_EQ(written.mid(0, 3), (QStringList{"Ko~ani", "Radovi{", "Del~evo"}));
  GridCells s;
  s.set(1, 'A', "Spisok na firmi");
  s.set(2, 'A', "ID").set(2, 'B', "Naziv");
  for (int i = 0; i < written.size(); ++i)
    s.set(3 + i, 'A', QString::number(300 + i)).set(3 + i, 'B', "Firma").set(3 + i, 'D', written[i]);
  ResultOf<SectionReport> r = importPartners(cx(), s);
  ASSERT_TRUE(r) << r.message().toStdString();
  EXPECT_EQ(r.value.written, 6);
  EXPECT_EQ(count("dMesta"), places);
  // A second run finds the places of the first the same way.
  r = importPartners(cx(), s);
  ASSERT_TRUE(r) << r.message().toStdString();
  EXPECT_EQ(count("dMesta"), places);
}

TEST_F(SectionsTest, UnitsFromRowSixOnAndOnlyTheMissing) {
  sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (2015, 'Postoecka')");
  GridCells s;
  s.set(2, 'A', "99").set(2, 'B', "Vo zaglavjeto");
  s.set(6, 'A', "ID").set(6, 'B', "Ime");
  s.set(7, 'A', "15").set(7, 'B', "Drugo ime");
  s.set(8, 'A', "7").set(8, 'B', QString("Presmetka sedum so mnogu dolgo ime ") + QString(20, 'x'));
  s.set(9, 'A', "-5").set(9, 'B', "Minus");
  s.set(10, 'A', "Vkupno").set(10, 'B', "Zbir");
  s.set(11, 'A', "7").set(11, 'B', "Vtor pat");
  QStringList shown;
  ImportContext c = cx();
  c.shown = [&shown](const QString& t) { shown << t; };
  ResultOf<SectionReport> r = importUnits(c, s);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.value.written, 3);
  EXPECT_EQ(r.value.lastRow, 12);
  EXPECT_EQ(shown.value(1), "7 / 15 - Drugo ime");
  EXPECT_EQ(rows("SELECT patKluc, patIme FROM dPatnik WHERE patKluc IN (1995, 2000, 2007, 2015, 2099) ORDER BY patKluc"),
            QStringList({"1995|Minus", "2000|Zbir", "2007|Presmetka sedum so mnogu dolgo", "2015|Postoecka"}));
  r = importUnits(cx(), s);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.value.written, 0);
}

TEST_F(SectionsTest, TurnoverBookRowsAndItsEnd) {
  GridCells s;
  s.set(1, 'A', "VID").set(1, 'B', "Broj");
  s.set(2, 'A', " kp ").set(2, 'B', "123").set(2, 'C', "15.03.2013").set(2, 'D', "Pazar").set(2, 'E', "3")
      .set(2, 'F', "1000").set(2, 'G', "9").set(2, 'H', "1").set(2, 'I', "1");
  s.set(3, 'A', "KI").set(3, 'B', "124").set(3, 'C', "15-03-2013").set(3, 'D', "Trosok").set(3, 'E', "5")
      .set(3, 'F', "7").set(3, 'G', "200.5").set(3, 'H', "2").set(3, 'I', "1");
  s.set(4, 'A', "KP").set(4, 'B', "").set(4, 'F', "50");                              // no number: passed over
  s.set(5, 'A', "KP").set(5, 'B', "125").set(5, 'C', "16.03.2013").set(5, 'F', "abc");  // no amount: failed
  s.set(6, 'A', "KP").set(6, 'B', "126").set(6, 'C', "32.03.2013").set(6, 'F', "5");    // no date: failed
  s.set(7, 'A', "KP").set(7, 'B', "127").set(7, 'C', "16.03.2013").set(7, 'E', "tri").set(7, 'F', "5");
  s.set(8, 'A', "Vkupno");
  s.set(9, 'A', "KP").set(9, 'B', "128").set(9, 'C', "16.03.2013").set(9, 'F', "5");
  ResultOf<SectionReport> r = importTurnover(cx(), s, kDeskCards, 4);
  ASSERT_TRUE(r) << r.message().toStdString();
  EXPECT_EQ(r.value.written, 2);
  EXPECT_EQ(r.value.lastRow, 8);
  ASSERT_EQ(r.value.failures.size(), 3u);
  EXPECT_EQ(r.value.failures[0].row, 5);
  EXPECT_EQ(r.value.failures[1].row, 6);
  EXPECT_EQ(r.value.failures[2].row, 7);
  EXPECT_EQ(rows("SELECT blaVidBlagajna, blaVidDokument, blaBrojDokument, blaDnevnik, blaDatum, blaPartner, blaPatnik, "
                 "blaOpis, blaOsnov, blaDenari, blaKonto, blaZatvVid, blaZatvDok, blaDeviza FROM dBlagajna "
                 "ORDER BY blaBrojDokument"),
            QStringList({"3|1|00123/KP-2|4|2013-03-15|1|3|dneven pazar|Pazar|10000000|740012|18|1|MKD",
                         "3|51|00124/KI-3|4|2013-03-15|1|5|dneven pazar|Trosok|2005000|740022|1|2|MKD"}));
  // Again: every number exists.
  r = importTurnover(cx(), s, kDeskCards, 5);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.value.written, 0);
  // A locked month leaves its rows out.
  lockMonth(2013, 3);
  s.set(2, 'B', "200");
  r = importTurnover(cx(), s, kDeskCash, 1);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.value.written, 0);
  EXPECT_EQ(r.value.failures.size(), 5u);
  EXPECT_EQ(count("dBlagajna", "blaVidBlagajna = 1"), 0);
}

TEST_F(SectionsTest, ExpenseBookKindsFromColumnL) {
  sql("INSERT INTO dVidDokBlagajna (bldKluc, bldOpis, bldKonto) VALUES (60, '  Gorivo ', '4600')");
  GridCells s;
  auto row = [&s](int r, const char* a, const char* b, const char* h, const char* l, const char* f, const char* g) {
    s.set(r, 'A', a).set(r, 'B', b).set(r, 'C', "20.04.2013").set(r, 'D', "Osnov").set(r, 'E', "3")
        .set(r, 'F', f).set(r, 'G', g).set(r, 'H', h).set(r, 'I', "2").set(r, 'L', l);
  };
  row(1, "Vid", "", "", "", "", "");
  row(2, "KI", "12", "x", "60", "0", "105");
  row(3, "KP", "13", "x", "7", "300", "0");
  row(4, "KI", "14", "x", "7", "0", "40");  // kind 7 is a receipt: amount F
  row(5, "KP", "15", "", "60", "1", "1");   // empty H
  row(6, "KP", "16", "x", "", "1", "1");    // no kind
  row(7, "kp", "17", "x", "60", "5", "0");  // kind 60 is a payment: amount G
  row(8, "", "", "", "", "", "");
  ResultOf<SectionReport> r = importExpenses(cx(), s, 9);
  ASSERT_TRUE(r) << r.message().toStdString();
  EXPECT_EQ(r.value.written, 4);
  ASSERT_EQ(r.value.createdKinds.size(), 1u);
  EXPECT_EQ(r.value.createdKinds[0], std::make_pair(3, 7));
  ASSERT_EQ(r.value.failures.size(), 2u);
  EXPECT_EQ(r.value.failures[0].row, 5);
  EXPECT_EQ(r.value.failures[1].row, 6);
  const QString blanks44(44, ' ');
  EXPECT_EQ(rows("SELECT blaBrojDokument, blaVidDokument, blaOpis, blaKonto, blaDenari, blaZatvVid FROM dBlagajna "
                 "WHERE blaVidBlagajna = 2 AND blaDnevnik = 9 ORDER BY blaBrojDokument"),
            QStringList({"00012/KI-2|60|Gorivo" + blanks44 + "|4600|1050000|5",
                         "00013/KP-3|7| ??? " + QString(45, ' ') + "|1000|3000000|5",
                         "00014/KI-4|7|???" + QString(47, ' ') + "|1000|0|5",
                         "00017/KP-7|60|Gorivo" + blanks44 + "|4600|0|5"}));
  EXPECT_EQ(rows("SELECT bldOpis, bldKonto FROM dVidDokBlagajna WHERE bldKluc = 7"), QStringList{" ???|1000"});
}

TEST_F(SectionsTest, DomesticInvoicesLinesAndDuplicates) {
  GridCells s;
  auto row = [&s](int r, const char* a, const char* b, const char* c, const char* d, const char* e, const char* h) {
    s.set(r, 'A', a).set(r, 'B', b).set(r, 'C', c).set(r, 'D', d).set(r, 'E', e).set(r, 'H', h);
  };
  row(1, "DELOVNA EDINICA", "Broj faktura", "", "", "", "");
  row(2, "03", "IF-0456", "15.03.2013", "25", "1", "118");
  row(3, "03", "IF-0456", "15.03.2013", "25", "2", "105");   // the same invoice at its other tariff
  row(4, "03", "IF-0456", "15.03.2013", "25", "2", "999");   // that line exists: passed over
  row(5, "10", "IF-0456", "16.03.2013", "26", "3", "100");
  row(6, "Delovna", "IF-0457", "16.03.2013", "26", "1", "100");  // mixed case: data, but no unit
  row(7, "04", "IF-0458", "16.03.2013", "26", "1", "1x");        // no amount
  row(8, "04", "IF-0459", "16.03.2013", "", "1", "10");          // no partner
  row(9, "04", "1234", "", "", "", "");                           // B of four characters: the end
  row(10, "04", "IF-0460", "16.03.2013", "26", "1", "10");
  const QDate batch(2013, 3, 31);
  ResultOf<SectionReport> r = importInvoices(cx(), s, {.kind = "F", .batch = batch, .year = 2013, .askRate = {}});
  ASSERT_TRUE(r) << r.message().toStdString();
  EXPECT_EQ(r.value.written, 3);
  EXPECT_EQ(r.value.lastRow, 9);
  ASSERT_EQ(r.value.failures.size(), 3u);
  EXPECT_EQ(r.value.failures[0].row, 6);
  EXPECT_EQ(r.value.failures[1].row, 7);
  EXPECT_EQ(r.value.failures[2].row, 8);
  EXPECT_EQ(rows("SELECT uslVidDok, uslBrojDok, uslStavka, uslDatum, uslDospeva, uslPartner, uslVidNalog, "
                 "uslBrojNalog, uslZabeleska, uslOpis, uslKolicina, uslCena, uslTarifa, uslProcent, uslDanok, "
                 "uslDeviza, uslDevCena FROM dUslugi ORDER BY uslBrojDok, uslStavka"),
            QStringList({"F|100456/13|3|2013-03-16|2013-03-31|26|F-Usl|10|IF-0456|Uslugi - prevzemeno od Qelvan|1|1000000|3|0|0|MKD|0",
                         "F|30456/13|1|2013-03-15|2013-03-31|25|F-Usl|3|IF-0456|Uslugi - prevzemeno od Qelvan|1|1180000|1|18|180000|MKD|0",
                         "F|30456/13|2|2013-03-15|2013-03-31|25|F-Usl|3|IF-0456|Uslugi - prevzemeno od Qelvan|1|1050000|2|5|50000|MKD|0"}));
  r = importInvoices(cx(), s, {.kind = "F", .batch = batch, .year = 2013, .askRate = {}});
  ASSERT_TRUE(r);
  EXPECT_EQ(r.value.written, 0);
}

TEST_F(SectionsTest, ExportInvoicesAskTheRateOfRowsWithoutOne) {
  GridCells s;
  auto row = [&s](int r, const char* b, const char* e, const char* g, const char* i) {
    s.set(r, 'A', "05").set(r, 'B', b).set(r, 'C', "10.05.2013").set(r, 'D', "25").set(r, 'E', e).set(r, 'F', "1")
        .set(r, 'G', g).set(r, 'I', i);
  };
  row(1, "DE-0001", "EUR", "61.7", "1000");
  row(2, "DE-0002", "eur", "", "100.25");
  row(3, "DE-0003", "GBP", "0", "10");
  row(4, "DE-0004", "USD", "", "10");
  std::vector<RateQuestion> asked;
  auto answer = [&asked](const RateQuestion& q) -> std::optional<Money> {
    asked.push_back(q);
    if (q.currency == "EUR") return readRate("61.6");
    if (q.currency == "GBP") return readRate("80");
    return readRate("0");  // no rate: the row is left out
  };
  ResultOf<SectionReport> r =
      importInvoices(cx(), s, {.kind = "D", .batch = QDate(2013, 5, 31), .year = 2013, .askRate = answer});
  ASSERT_TRUE(r) << r.message().toStdString();
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].prompt(), "Molam vnesete KURS na EUR za fakturata broj: 50002/13  od: 10-05-2013");
  EXPECT_EQ(asked[0].title(), "61.5");
  EXPECT_EQ(asked[1].title(), "0");
  EXPECT_EQ(asked[2].title(), "44");
  EXPECT_EQ(r.value.written, 3);
  ASSERT_EQ(r.value.failures.size(), 1u);
  EXPECT_EQ(r.value.failures[0].row, 4);
  EXPECT_EQ(rows("SELECT uslBrojDok, uslCena, uslDevCena, uslDeviza, uslDanok FROM dUslugi ORDER BY uslBrojDok"),
            QStringList({"50001/13|617000000|10000000|EUR|94118644", "50002/13|61750000|1002500|EUR|9419492",
                         "50003/13|8000000|100000|GBP|1220339"}));
  EXPECT_FALSE(readRate(""));
  EXPECT_FALSE(readRate("-3"));
  EXPECT_FALSE(readRate("kurs"));
}

TEST_F(SectionsTest, TheDiaryNumberAndTheOpeningBalance) {
  for (const auto& [dnevnik, kind, datum, iznos] :
       std::vector<std::tuple<int, int, QDate, qint64>>{{1, 1, QDate(2013, 3, 1), 1000},
                                                        {2, 49, QDate(2013, 3, 2), 500},
                                                        {7, 50, QDate(2013, 3, 3), 300},
                                                        {7, 1, QDate(2013, 3, 10), 70}})
    sql("INSERT INTO dBlagajna (blaVidBlagajna, blaVidDokument, blaBrojDokument, blaDnevnik, blaDatum, blaDenari) "
        "VALUES (1, ?, ?, ?, ?, ?)",
        {kind, QString("%1/%2").arg(dnevnik).arg(iznos), dnevnik, datum, Money::fromDenars(iznos).toDb()});
  ResultOf<DiaryStart> d = findDiary(bazaFirma(), kDeskCash, QDate(2013, 3, 10));
  ASSERT_TRUE(d);
  EXPECT_EQ(d.value.dnevnik, 8);
  EXPECT_EQ(d.value.opening, Money::fromDenars(1200));  // 1000 + 500 - 300; the 10th itself not
  d = findDiary(bazaFirma(), kDeskCards, QDate(2013, 3, 10));
  ASSERT_TRUE(d);
  EXPECT_EQ(d.value.dnevnik, 1);
  EXPECT_TRUE(d.value.opening.isZero());
  EXPECT_EQ(diaryTitle(true, false, true), "Tro{kovna blagajna");
  EXPECT_EQ(diaryTitle(false, true, false), "Prometna blagajna - Gotocina");
  EXPECT_FALSE(diaryTitle(false, false, false));
}

}  // namespace cashbook_test
