// The branch transfer as a whole on a small company and branch: each kind
// of rule (added where missing, partners and business units refreshed,
// documents appended by their natural keys), the gates of the tax on other
// income and the travel orders, the messages of empty tables in the run's
// order, a second run that adds nothing, and a failure that leaves the
// company as it was.
#include <gtest/gtest.h>

#include "branch_fixture.h"
#include "common/core/session.h"
#include "transfer/core/branch_transfer.h"

using namespace dx;
using namespace dx::transfer;

class BranchTransferTest : public dxtest::BranchFixture {
 protected:
  ResultOf<BranchOutcome> transfer(const QString& path, bool deleteLines = true, bool deleteJournals = true,
                                   const QString& profil = "ProfilHupo") {
    BranchRun run;
    run.path = path;
    run.companyPath = companyPath;
    run.year = 2024;
    run.profil = profil;
    run.deleteLines = deleteLines;
    run.deleteJournals = deleteJournals;
    return runBranchTransfer(bazaFirma(), firma().DozvoliKorisnik, run);
  }
  static qint64 added(const BranchOutcome& o, const QString& table) {
    for (const TableCount& c : o.counts)
      if (c.table.compare(table, Qt::CaseInsensitive) == 0) return c.added;
    return -1;
  }
  static qint64 addedInAll(const BranchOutcome& o) {
    qint64 n = 0;
    for (const TableCount& c : o.counts) n += c.added;
    return n;
  }
};

TEST_F(BranchTransferTest, CodeListsAreAddedWhereMissingAndUnitsAndPartnersRefreshed) {
  company("INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (1, 'Opsta', 18)");
  company("INSERT INTO dArtikal (artKluc, artOpis, artEdm, artNabavna) VALUES ('A1', 'Nas artikal', 'kg', 100)");
  company("INSERT INTO dPatnik (patKluc, patIme, patAdresa, patRabatFri, patRabatSki) VALUES (5, 'Stara', 'Ulica 1', 10, 3)");
  company("UPDATE dDobkup SET dobIme1 = 'NASA FIRMA', dobIme2 = '', dobAdresa = 'Nasa 1', dobRabat2 = 0 WHERE dobKluc = 1");
  company("INSERT INTO dDobkup (dobKluc, dobIme1, dobIme2, dobAdresa, dobRabat2) VALUES (7, 'NASE IME', 'staro', 'Stara 7', 0)");
  company("INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (41, 'Faktura', 'F')");

  const QString path = makeBranch();
  QSqlDatabase b = writeBranch(path);
  sql(b, "INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (1, 'Druga', 5), (2, 'Povlastena', 5)");
  sql(b, "INSERT INTO dArtikal (artKluc, artOpis, artEdm) VALUES ('A1', 'Nivni', 'lit'), ('B''2', 'So apostrof', 'paket'), "
         "('C3', 'Kratka', 'kg')");
  sql(b, "INSERT INTO dMesta (mesNaziv) VALUES ('Ki~evo')");
  sql(b, "INSERT INTO dPatnik (patKluc, patIme, patAdresa, patRabatFri, patRabatSki) VALUES (5, 'Nova', '', 20, 9), "
         "(6, 'Treta', 'Ulica 3', 1, 1)");
  sql(b, "UPDATE dDobkup SET dobIme1 = 'PODRUZNICA', dobIme2 = 'x', dobAdresa = 'x' WHERE dobKluc = 1");
  sql(b, "INSERT INTO dDobkup (dobKluc, dobIme1, dobIme2, dobAdresa, dobRabat2) VALUES (7, 'NIVNO IME', 'novo', '', 2200), "
         "(8, 'NOV PARTNER', '', 'Nova 8', 0)");
  sql(b, "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (41, 'Faktura', 'FM'), (1, 'Priem', 'PM')");
  sql(b, "INSERT INTO dDevizi (devKluc, devNaziv) VALUES ('EUR', 'Evro')");

  ResultOf<BranchOutcome> r = transfer(path);
  ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  EXPECT_EQ(companyRows("SELECT danKluc, danOpis, danProcent FROM dDanok ORDER BY danKluc"),
            (QStringList{"1|Opsta|18", "2|Povlastena|5"}));
  EXPECT_EQ(companyRows("SELECT artKluc, artOpis, artEdm FROM dArtikal ORDER BY artKluc"),
            (QStringList{"A1|Nas artikal|kg", "B'2|So apostrof|pak", "C3|Kratka|kg"}));
  EXPECT_EQ(companyRows("SELECT mesNaziv FROM dMesta"), QStringList{"Ki~evo"});
  EXPECT_EQ(companyRows("SELECT patKluc, patIme, patAdresa, patRabatFri, patRabatSki FROM dPatnik ORDER BY patKluc"),
            (QStringList{"5|Nova||10|3", "6|Treta|Ulica 3|1|1"}));
  EXPECT_EQ(companyRows("SELECT dobKluc, dobIme1, dobIme2, dobAdresa, dobRabat2 FROM dDobkup ORDER BY dobKluc"),
            (QStringList{"1|NASA FIRMA||Nasa 1|0", "7|NASE IME|novo||2200", "8|NOV PARTNER||Nova 8|0"}));
  EXPECT_EQ(companyRows("SELECT dokKluc, dokVidNalog FROM dDokum ORDER BY dokKluc"), (QStringList{"1|PM", "41|F"}));
  EXPECT_EQ(companyRows("SELECT devKluc FROM dDevizi"), QStringList{"EUR"});
  EXPECT_TRUE(r.value.emptyTables.contains("Bankite od koi prevzemate se prazni !!!"));
  EXPECT_FALSE(r.value.emptyTables.contains("Del.Partneri od koi prevzemate se prazni !!!"));

  // Again: nothing added, the units and partners set to the same values.
  ResultOf<BranchOutcome> again = transfer(path);
  ASSERT_TRUE(again.isOk());
  EXPECT_EQ(addedInAll(again.value), 0);
  EXPECT_EQ(companyRows("SELECT COUNT(*) FROM dDobkup"), QStringList{"3"});
}

TEST_F(BranchTransferTest, DocumentsAreAppendedByTheirKeysAndStoreThreeHoldsForCosts) {
  company("INSERT INTO dBlagajna (blaVidBlagajna, blaBrojDokument, blaVidDokument, blaKonto) VALUES (2, '00012/KP', 1, '1000')");
  company("INSERT INTO dVidDokBlagajna (bldKluc, bldOpis, bldKonto) VALUES (1, 'Naplata', '1200')");
  const QString path = makeBranch();
  QSqlDatabase b = writeBranch(path);
  sql(b, "INSERT INTO dUslugi (uslVidDok, uslBrojDok, uslStavka, uslSifra, uslPatnik) VALUES ('F', '00001/24', 1, 'U1', 44), "
         "('F', '00001/24', 2, 'U2', 44)");
  sql(b, "INSERT INTO dNormativi (norGotovProizvod, norVarijanta, norStavka, norSurovina, norKolicina) VALUES "
         "('P1', 1, 1, 'S1', 2), ('P1', 1, 2, 'S2', 3)");
  sql(b, "INSERT INTO dTrosoci (trsMagacin, trsVidPriem, trsBrojPriem, trsVidTrosok, trsDokument, trsIznos) VALUES "
         "(1, 1, '00004/24', 2, 'D-1', 50000), (2, 1, '00004/24', 2, 'D-2', 70000)");
  sql(b, "INSERT INTO dVidDokBlagajna (bldKluc, bldOpis, bldKonto) VALUES (1, 'Drugo', '9999'), (50, 'Isplata', '2200')");
  sql(b, "INSERT INTO dBlagajna (blaVidBlagajna, blaBrojDokument, blaVidDokument, blaKonto) VALUES (2, '00012/KP', 1, '5555'), "
         "(2, '00013/KP', 1, '5555'), (3, '00001/KI', 50, '2200')");

  ResultOf<BranchOutcome> r = transfer(path, false, false, "ProfilJwq");
  ASSERT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
  EXPECT_EQ(companyRows("SELECT uslStavka, uslSifra, uslPatnik FROM dUslugi ORDER BY uslStavka"),
            (QStringList{"1|U1|0", "2|U2|0"}));
  EXPECT_EQ(added(r.value, "dNormativi"), 2);
  // Under store 3 the two costs are one receipt's cost of one kind: the first.
  EXPECT_EQ(companyRows("SELECT trsMagacin, trsDokument FROM dTrosoci"), QStringList{"3|D-1"});
  EXPECT_EQ(companyRows("SELECT bldKluc, bldOpis, bldKonto FROM dVidDokBlagajna ORDER BY bldKluc"),
            (QStringList{"1|Naplata|1200", "50|Isplata|2200"}));
  EXPECT_EQ(companyRows("SELECT blaVidBlagajna, blaBrojDokument, blaKonto FROM dBlagajna ORDER BY blaVidBlagajna, blaBrojDokument"),
            (QStringList{"2|00012/KP|1000", "2|00013/KP|5555", "3|00001/KI|2200"}));

  ResultOf<BranchOutcome> again = transfer(path, false, false, "ProfilJwq");
  ASSERT_TRUE(again.isOk());
  EXPECT_EQ(addedInAll(again.value), 0);
  EXPECT_EQ(companyRows("SELECT COUNT(*) FROM dUslugi"), QStringList{"2"});
  EXPECT_EQ(companyRows("SELECT COUNT(*) FROM dBlagajna"), QStringList{"3"});
}

TEST_F(BranchTransferTest, OtherIncomeOnlyWithItsTablesAndAConflictingTaxpayersPaymentsNamed) {
  company("INSERT INTO PDobvrznik (pdObvKluc, PDobvIme, PDobvPrezime, PDobvEMBG) VALUES ('3', 'ANA', 'NASA', '0101990450001')");
  company("INSERT INTO PDobvrznik (pdObvKluc, PDobvIme, PDobvPrezime, PDobvEMBG) VALUES ('4', 'IVO', 'ISTI', '0202990450002')");
  auto fill = [&](const QSqlDatabase& b) {
    sql(b, "INSERT INTO PDvidIsplata (PDvidKluc, PDvidOpis) VALUES (1, 'Avtorski')");
    sql(b, "INSERT INTO PDZaSto (pdStoSifra, PDStoOpis) VALUES ('AV''1', 'Avtorski honorar')");
    sql(b, "INSERT INTO PDobvrznik (pdObvKluc, PDobvIme, PDobvPrezime, PDobvEMBG) VALUES "
           "('3', 'MARKO', 'DRUG', '0303990450003'), ('4', 'IVO', 'ISTI', '0202990450002'), ('5', 'NOV', 'NOV', '1')");
    sql(b, "INSERT INTO pdIsplata (pdZaSto, pdObvrznik, pdDatum, pdNeto) VALUES "
           "('AV''1', '3', '2024-02-01', 100), ('AV''1', '3', '2024-03-01', 200), ('AV''1', '4', '2024-02-01', 300), "
           "('AV''1', '5', '2024-02-01', 400)");
  };
  // Without the kinds of income: none of the four.
  const QString none = makeBranch("HUPO_bez.db");
  fill(writeBranch(none));
  sql(writeBranch(none), "DROP TABLE PDvidIsplata");
  ResultOf<BranchOutcome> r0 = transfer(none);
  ASSERT_TRUE(r0.isOk());
  EXPECT_EQ(companyRows("SELECT COUNT(*) FROM PDZaSto"), QStringList{"0"});
  EXPECT_EQ(companyRows("SELECT COUNT(*) FROM pdIsplata"), QStringList{"0"});
  // Without the descriptions: the kinds only.
  const QString kinds = makeBranch("HUPO_vidovi.db");
  fill(writeBranch(kinds));
  sql(writeBranch(kinds), "DROP TABLE PDZaSto");
  ASSERT_TRUE(transfer(kinds).isOk());
  EXPECT_EQ(companyRows("SELECT PDvidKluc FROM PDvidIsplata"), QStringList{"1"});
  EXPECT_EQ(companyRows("SELECT COUNT(*) FROM PDobvrznik"), QStringList{"2"});

  const QString all = makeBranch();
  fill(writeBranch(all));
  ResultOf<BranchOutcome> r = transfer(all);
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
  EXPECT_EQ(companyRows("SELECT pdObvKluc, PDobvIme FROM PDobvrznik ORDER BY pdObvKluc"),
            (QStringList{"3|ANA", "4|IVO", "5|NOV"}));
  EXPECT_EQ(companyRows("SELECT pdObvrznik, pdNeto FROM pdIsplata ORDER BY pdObvrznik"), (QStringList{"4|300", "5|400"}));
  ASSERT_EQ(r.value.leftOut.size(), 1);
  EXPECT_EQ(r.value.leftOut.first(),
            "pdIsplata: 2 isplati na obvrznikot 3 MARKO DRUG (EMBG 0303990450003) ne se prevzemeni: vo firmata "
            "obvrznikot 3 ima EMBG 0101990450001");
  EXPECT_TRUE(branchEndText(r.value).startsWith("Prevzemanjeto zavrsi: prevzemeni se ")) << branchEndText(r.value).toStdString();
  EXPECT_TRUE(branchEndText(r.value).contains("\n\nNe e prevzemeno:\npdIsplata: 2 isplati"));
  ResultOf<BranchOutcome> again = transfer(all);
  ASSERT_TRUE(again.isOk());
  EXPECT_EQ(companyRows("SELECT COUNT(*) FROM pdIsplata"), QStringList{"2"});
}

TEST_F(BranchTransferTest, TravelOrdersOnlyWhenTheBranchHasTheirSettings) {
  auto fill = [&](const QSqlDatabase& b) {
    sql(b, "INSERT INTO dPatniDnevnici (dnevKluc, dnevNaziv) VALUES (1, 'Vo zemjata')");
    sql(b, "INSERT INTO dPatniPrevoz (prevKluc, prevNaziv) VALUES (1, 'Avtobus'), (2, 'Voz')");
    sql(b, "INSERT INTO dPatniNalozi (patKluc, PatMesto, PatBrDenovi) VALUES (1, 'Bitola', 2), (2, 'Ohrid', 1), "
           "(3, 'Stip', 1)");
  };
  const QString without = makeBranch("HUPO_bez.db");
  fill(writeBranch(without));
  sql(writeBranch(without), "DROP TABLE dPodesiPatniNalozi");
  ResultOf<BranchOutcome> r0 = transfer(without);
  ASSERT_TRUE(r0.isOk());
  EXPECT_EQ(companyRows("SELECT COUNT(*) FROM dPatniNalozi"), QStringList{"0"});
  EXPECT_FALSE(r0.value.emptyTables.contains("Podesuvanjata za Patni Nalozi od koi prevzemate se prazni !!!"));

  const QString with = makeBranch();
  fill(writeBranch(with));
  ResultOf<BranchOutcome> r = transfer(with);
  ASSERT_TRUE(r.isOk()) << r.errorText().toStdString();
  // The settings are empty: their message, and the rest comes all the same.
  EXPECT_TRUE(r.value.emptyTables.contains("Podesuvanjata za Patni Nalozi od koi prevzemate se prazni !!!"));
  EXPECT_EQ(companyRows("SELECT prevNaziv FROM dPatniPrevoz ORDER BY prevKluc"), (QStringList{"Avtobus", "Voz"}));
  EXPECT_EQ(companyRows("SELECT dPatniNalozi.patKluc, dPatniNalozi.PatMesto FROM dPatniNalozi ORDER BY dPatniNalozi.patKluc"),
            (QStringList{"1|Bitola", "2|Ohrid", "3|Stip"}));
  ASSERT_TRUE(transfer(with).isOk());
  EXPECT_EQ(companyRows("SELECT COUNT(*) FROM dPatniNalozi"), QStringList{"3"});
}

TEST_F(BranchTransferTest, AnEmptyBranchGivesEachTablesMessageInTheRunsOrder) {
  // A new company's database holds its own partner only: no message for the
  // partners, whose first row is never taken over.
  ResultOf<BranchOutcome> r = transfer(makeBranch());
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(r.value.emptyTables,
            (QStringList{"Tarifite od koi prevzemate se prazni !!!",
                         "Grupite od koi prevzemate se prazni !!!",
                         "Artiklite od koi prevzemate se prazni !!!",
                         "Mestata od koi prevzemate se prazni !!!",
                         "Bankite od koi prevzemate se prazni !!!",
                         "Profitnite centri od koi prevzemate se prazni !!!",
                         "Patnicite od koi prevzemate se prazni !!!",
                         "Delovnite objekti od koi prevzemate se prazni !!!",
                         "Vidovite nalozi od koi prevzemate se prazni !!!",
                         "Vidovite dokumenti od koi prevzemate se prazni !!!",
                         "Devizite od koi prevzemate se prazni !!!",
                         "Uslugite od koe prevzemate se prazni !!!",
                         "Normativite od koi prevzemate se prazni !!!",
                         "Trosocite od koi prevzemate se prazni !!!",
                         "Vidovite dokumenti za blagajna od koi prevzemate se prazni !!!",
                         "Blagajnata od koja prevzemate e prazna !!!",
                         "Vidovite dokumenti za PDDGI od koi prevzemate se prazni !!!",
                         "Opisite za PDDGI od koi prevzemate se prazni !!!",
                         "Obvrznicite za PDDGI od koi prevzemate se prazni !!!",
                         "Isplatite za PDDGI od koi prevzemate se prazni !!!",
                         "Podesuvanjata za Patni Nalozi od koi prevzemate se prazni !!!",
                         "Dnevnicite za Patni Nalozi od koi prevzemate se prazni !!!",
                         "Prevozot za Patni Nalozi od koi prevzemate se prazni !!!",
                         "Patnite Nalozi od koi prevzemate se prazni !!!"}));
  // Nothing taken: said, and why.
  EXPECT_EQ(branchEndText(r.value), QString("Nisto ne e prevzemeno.\n") + kMsgBranchNothingNew);
}

TEST_F(BranchTransferTest, AFailureLeavesTheCompanyAsItWas) {
  line(bazaFirma(), 1, 41, "00001/24", 1, "2024-01-10");
  const QString path = makeBranch();
  QSqlDatabase b = writeBranch(path);
  sql(b, "INSERT INTO dDanok (danKluc, danOpis) VALUES (9, 'Nova')");
  line(b, 1, 41, "00002/24", 1, "2024-01-11");
  sql(b, "INSERT INTO dBlagajna (blaVidBlagajna, blaBrojDokument, blaOpis) VALUES (1, '00001/KP', 'LOSO')");
  dxtest::refuseWrites(bazaFirma(), "no_loso", "INSERT", "dBlagajna", "NEW.blaOpis = 'LOSO'", "refused");
  ResultOf<BranchOutcome> r = transfer(path);
  dxtest::allowWrites(bazaFirma(), "no_loso", "dBlagajna");
  ASSERT_TRUE(r.isDbError());
  EXPECT_EQ(companyRows("SELECT COUNT(*) FROM dDanok"), QStringList{"0"});
  EXPECT_EQ(companyRows("SELECT matBrojDok FROM dMater"), QStringList{"00001/24"});
}

TEST_F(BranchTransferTest, TheRunChecksAgainBeforeItWrites) {
  const QString path = makeBranch();
  sql(writeBranch(path), "INSERT INTO dDanok (danKluc, danOpis) VALUES (9, 'Nova')");
  setLevel(3);
  EXPECT_TRUE(transfer(path).refusedBecause(BranchRefusal::NoRight));
  setLevel(4);
  EXPECT_TRUE(transfer(makeBranch("ZETA.db")).refusedBecause(BranchRefusal::WrongBranch));
  EXPECT_EQ(companyRows("SELECT COUNT(*) FROM dDanok"), QStringList{"0"});
}
