// The code-list copy over two small company files: which tables each box
// brings, the boxes of the window as they open, a second run that adds
// nothing, the company's own data asked for before it is replaced, the
// movements of the assets the copy added, and the refusals before anything
// is written.
#include <QSqlQuery>
#include <map>
#include <gtest/gtest.h>

#include "app/core/company_template.h"
#include "common/core/closing_text.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "common/core/own_company.h"
#include "common/core/session.h"
#include "test_rights.h"
#include "testenv.h"
#include "transfer/core/codelist_copy.h"

using namespace dx::transfer;
using transfertest::rightsWith;

namespace {

// One row of each copied table, in the source.
struct Seed {
  const char* table;
  const char* insert;
  const char* check;  // what the target holds of it afterwards
  const char* expect;
};

const std::vector<Seed>& seeds() {
  static const std::vector<Seed> s{
      {"Virmani", "INSERT INTO Virmani (virOpis, virVid, virIznos) VALUES ('Kirija', 'PP30', '1000')",
       "SELECT virOpis, virVid, virIznos FROM Virmani", "Kirija|PP30|1000"},
      {"dVirmanSifri", "INSERT INTO dVirmanSifri (virSifra, virSifraOpis) VALUES (930, 'Honorar')",
       "SELECT virSifra, virSifraOpis FROM dVirmanSifri", "930|Honorar"},
      {"dVirmanBudzet", "INSERT INTO dVirmanBudzet (virBudzet, virBudzetOpis) VALUES ('840', 'Budzet')",
       "SELECT virBudzet FROM dVirmanBudzet", "840"},
      {"dVirmanSmetki", "INSERT INTO dVirmanSmetki (virSmetka, virSmetkaOpis) VALUES ('100000', 'Trezor')",
       "SELECT virSmetka FROM dVirmanSmetki", "100000"},
      {"dVirmanPrihod", "INSERT INTO dVirmanPrihod (virPrihod, virPrihodOpis) VALUES ('714', 'Danok')",
       "SELECT virPrihod FROM dVirmanPrihod", "714"},
      {"dKplan", "INSERT INTO dKplan (kplKonto, kplOpis) VALUES ('100', 'Ziro smetka')",
       "SELECT kplKonto, kplOpis FROM dKplan", "100|Ziro smetka"},
      {"dMesta", "INSERT INTO dMesta (mesNaziv, mesRegion) VALUES ('Ohrid', 'JZ')", "SELECT mesNaziv FROM dMesta",
       "Ohrid"},
      {"dProfCentar", "INSERT INTO dProfCentar (prfKluc, prfNaziv) VALUES ('P1', 'Centar')",
       "SELECT prfKluc FROM dProfCentar", "P1"},
      {"dPatnik", "INSERT INTO dPatnik (patKluc, patIme) VALUES (3, 'Edinica')", "SELECT patKluc FROM dPatnik", "3"},
      {"dProdavaci", "INSERT INTO dProdavaci (prdKluc, prdIme) VALUES (4, 'Marko')", "SELECT prdIme FROM dProdavaci",
       "Marko"},
      // The journal kinds padded, as an earlier build's file held them: the
      // copy writes them as kinds are stored.
      {"dVidNal", "INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES ('ZZ  ', 'Zaveduvanje')",
       "SELECT vdnKluc FROM dVidNal WHERE vdnKluc = 'ZZ'", "ZZ"},
      {"dBanka", "INSERT INTO dBanka (banKluc, banIme) VALUES (5, 'Halk')", "SELECT banIme FROM dBanka", "Halk"},
      {"dDanok", "INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (9, 'Posebna', 7)",
       "SELECT danOpis FROM dDanok WHERE danKluc = 9", "Posebna"},
      {"dVidBilans", "INSERT INTO dVidBilans (vblKluc, vblOpis) VALUES (77, 'Sema')",
       "SELECT vblOpis FROM dVidBilans WHERE vblKluc = 77", "Sema"},
      {"dGrupa", "INSERT INTO dGrupa (gruKluc, gruOpis) VALUES (55, 'Pijaloci')",
       "SELECT gruOpis FROM dGrupa WHERE gruKluc = 55", "Pijaloci"},
      {"dDokum", "INSERT INTO dDokum (dokKluc, dokOpis, dokVidNalog) VALUES (66, 'Priemnica', 'ZZ   ')",
       "SELECT dokOpis, dokVidNalog FROM dDokum WHERE dokKluc = 66", "Priemnica|ZZ"},
      {"dVidTros", "INSERT INTO dVidTros (vtrKluc, vtrOpis) VALUES (8, 'Carina')",
       "SELECT vtrOpis FROM dVidTros WHERE vtrKluc = 8", "Carina"},
      {"dArtikal", "INSERT INTO dArtikal (artKluc, artOpis) VALUES ('A1', 'Sok')", "SELECT artOpis FROM dArtikal",
       "Sok"},
      {"dNormativi",
       "INSERT INTO dNormativi (norGotovProizvod, norVarijanta, norStavka, norSurovina, norKolicina) "
       "VALUES ('A1', 1, 1, 'S1', 2)",
       "SELECT norGotovProizvod, norSurovina, norKolicina FROM dNormativi", "A1|S1|2"},
      {"dDobkup", "INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (20, 'Kupuvac')",
       "SELECT dobIme1 FROM dDobkup WHERE dobKluc = 20", "Kupuvac"},
      {"dNomen", "INSERT INTO dNomen (nomKluc, nomNaziv, nomProcent) VALUES ('0101', 'Zgradi', 2.5)",
       "SELECT nomKluc, nomProcent FROM dNomen WHERE nomKluc = '0101'", "0101|2.5"},
      {"dVidPromeni", "INSERT INTO dVidPromeni (vdpKluc, vdpOpis) VALUES (44, 'Rashod')",
       "SELECT vdpOpis FROM dVidPromeni WHERE vdpKluc = 44", "Rashod"},
      {"dDelObj", "INSERT INTO dDelObj (delKluc, delIme) VALUES (2, 'Magacin')",
       "SELECT delIme FROM dDelObj WHERE delKluc = 2", "Magacin"},
      {"dOpstina", "INSERT INTO dOpstina (opsKluc, opsNaziv) VALUES (901, 'Vevcani')",
       "SELECT opsNaziv FROM dOpstina WHERE opsKluc = 901", "Vevcani"},
      {"dDelEdinica", "INSERT INTO dDelEdinica (ediKluc, ediOpis) VALUES (12, 'Proizvodstvo')",
       "SELECT ediOpis FROM dDelEdinica WHERE ediKluc = 12", "Proizvodstvo"},
      {"dOsnSr", "INSERT INTO dOsnSr (osnKluc, osnNaziv) VALUES (100, 'Kombi')", "SELECT osnNaziv FROM dOsnSr",
       "Kombi"},
      {"dAmort", "INSERT INTO dAmort (amoSifra, amoVidPromena, amoOpis) VALUES (100, 1, 'Nabavka')",
       "SELECT amoSifra, amoOpis FROM dAmort", "100|Nabavka"},
      {"dDevizi", "INSERT INTO dDevizi (devKluc, devNaziv) VALUES ('XAU', 'Zlato')",
       "SELECT devNaziv FROM dDevizi WHERE devKluc = 'XAU'", "Zlato"},
      {"dNacin", "INSERT INTO dNacin (nacKluc, nacOpis) VALUES (88, 'Bonus')",
       "SELECT nacOpis FROM dNacin WHERE nacKluc = 88", "Bonus"},
      {"dKreditor", "INSERT INTO dKreditor (kreKluc, kreOpis) VALUES (7, 'Kredit')",
       "SELECT kreOpis FROM dKreditor WHERE kreKluc = 7", "Kredit"},
      {"dFirma", "INSERT INTO dFirma (firKluc, firAdresa) VALUES ('Stara DOO', 'Ulica 1')",
       "SELECT firKluc FROM dFirma", "Stara DOO"},
      {"dMesec", "INSERT INTO dMesec (mesGodina, mesMesec, mesBroj) VALUES (2013, 12, 1)",
       "SELECT mesGodina, mesMesec, mesBroj FROM dMesec", "2013|12|1"},
      {"dKadrova", "INSERT INTO dKadrova (kadKluc, kadPrezime, kadIme) VALUES (1, 'Petrov', 'Ana')",
       "SELECT kadPrezime FROM dKadrova", "Petrov"},
      {"dMatPridones", "INSERT INTO dMatPridones (mprKluc, mprOpis) VALUES (77, 'Poseben')",
       "SELECT mprOpis FROM dMatPridones WHERE mprKluc = 77", "Poseben"},
      {"dOpstinPrid", "INSERT INTO dOpstinPrid (oprOpstina, oprPridones, oprProcent) VALUES (901, 77, 1.5)",
       "SELECT oprOpstina, oprPridones, oprProcent FROM dOpstinPrid WHERE oprOpstina = 901", "901|77|1.5"},
      {"dVidBlagajna", "INSERT INTO dVidBlagajna (blvKluc, blvOpis) VALUES (9, 'Devizna')",
       "SELECT blvOpis FROM dVidBlagajna WHERE blvKluc = 9", "Devizna"},
      {"dVidDokBlagajna", "INSERT INTO dVidDokBlagajna (bldKluc, bldOpis, bldKonto) VALUES (51, 'Uplata', '100')",
       "SELECT bldOpis, bldKonto FROM dVidDokBlagajna WHERE bldKluc = 51", "Uplata|100"},
      {"dBilansi",
       "INSERT INTO dBilansi (bilBilans, bilAOP, bilKonto) VALUES (1, 1, '100'), (150, 1, '400')",
       "SELECT bilBilans FROM dBilansi ORDER BY bilBilans", nullptr},
      {"PDZaSto", "INSERT INTO PDZaSto (pdStoSifra, PDStoOpis) VALUES ('ZAKUP', 'Zakupnina')",
       "SELECT PDStoOpis FROM PDZaSto", "Zakupnina"},
      {"PDvidIsplata", "INSERT INTO PDvidIsplata (PDvidKluc, PDvidOpis) VALUES (3, 'Avtorski')",
       "SELECT PDvidOpis FROM PDvidIsplata WHERE PDvidKluc = 3", "Avtorski"},
      {"PDobvrznik", "INSERT INTO PDobvrznik (pdObvKluc, PDobvIme) VALUES ('15', 'Ana')",
       "SELECT pdObvKluc, PDobvIme FROM PDobvrznik", "15|Ana"},
      {"dPodesiPatniNalozi", "INSERT INTO dPodesiPatniNalozi (podKluc, podFirma) VALUES (1, 'Stara')",
       "SELECT podFirma FROM dPodesiPatniNalozi", "Stara"},
      {"dPatniPrevoz", "INSERT INTO dPatniPrevoz (prevKluc, prevNaziv) VALUES (1, 'Avtobus')",
       "SELECT prevNaziv FROM dPatniPrevoz", "Avtobus"},
      {"dPatniDnevnici", "INSERT INTO dPatniDnevnici (dnevKluc, dnevNaziv) VALUES (1, 'Stranstvo')",
       "SELECT dnevNaziv FROM dPatniDnevnici", "Stranstvo"},
  };
  return s;
}

const Seed& seedOf(const QString& table) {
  for (const Seed& s : seeds())
    if (table == s.table) return s;
  static const Seed none{"", "", "", ""};
  ADD_FAILURE() << "no seed of " << table.toStdString();
  return none;
}

// What the closing of a copy says of the target's partner 1.
const char* const kOwnLeftLine =
    "Podatoci na firmata (deloven partner 1) (dDobkup): ostanaa kako sto bea, partnerot 1 e samata firma i ne se "
    "menuva";

QSet<QString> openingTicks() {
  QSet<QString> t;
  for (const CopyBox& b : copyBoxes())
    if (b.ticked) t.insert(b.name);
  return t;
}

}  // namespace

class CodeListCopyTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    srcPath = makeCompany(2013, "stara");
    dstPath = makeCompany(2014, "nova");
    ASSERT_TRUE(dx::openDatabase("cl_src", srcPath).ok);
    ASSERT_TRUE(dx::openDatabase("cl_dst", dstPath).ok);
  }
  void TearDown() override {
    dx::closeDatabase("cl_src");
    dx::closeDatabase("cl_dst");
    DxTest::TearDown();
  }
  QSqlDatabase src() const { return QSqlDatabase::database("cl_src", false); }
  QSqlDatabase dst() const { return QSqlDatabase::database("cl_dst", false); }
  void seedAll() {
    for (const Seed& s : seeds()) {
      QSqlQuery q = dx::exec(src(), s.insert);
      ASSERT_FALSE(q.lastError().isValid()) << s.insert << ": " << q.lastError().text().toStdString();
    }
  }
  dx::ResultOf<CopyReport> run(const QSet<QString>& ticked, std::function<bool(const QString&)> ask = {}) {
    CodeListCopy c;
    c.sourcePath = srcPath;
    c.ticked = ticked;
    c.ask = std::move(ask);
    return copyCodeLists(dst(), rightsWith("dozSifrarnici", 3), c, dstPath);
  }
  QString srcPath, dstPath;
};

TEST_F(CodeListCopyTest, TheWindowOpensWithThirtyFourOfItsFortyBoxesTicked) {
  ASSERT_EQ(copyBoxes().size(), 40u);
  QStringList unticked;
  for (const CopyBox& b : copyBoxes())
    if (!b.ticked) unticked << b.name;
  EXPECT_EQ(unticked, (QStringList{"chkReval", "chkVirmani", "chkOsnSr", "chkAmort", "chkKadrova", "chkObvrznici"}));
  // Every box but chkReval has a step; the consolidated chart has one of its own.
  for (const CopyBox& b : copyBoxes()) {
    bool step = false;
    for (const CopyStep& s : copySteps()) step = step || s.box == b.name;
    EXPECT_EQ(step, QString(b.name) != "chkReval") << b.name;
  }
  EXPECT_EQ(copySteps().size(), 40u);
}

TEST_F(CodeListCopyTest, EachBoxBringsItsOwnTablesAndNoOther) {
  seedAll();
  struct Case {
    const char* box;
    QStringList tables;
  };
  // dBilansi is checked apart: its two boxes split the schemes at 100.
  const std::vector<Case> cases{
      {"chkVirmani", {"Virmani", "dVirmanSifri", "dVirmanBudzet", "dVirmanSmetki", "dVirmanPrihod"}},
      {"chkKplan", {"dKplan"}},         {"chkMesta", {"dMesta"}},         {"chkProf", {"dProfCentar"}},
      {"chkPatnik", {"dPatnik"}},       {"chkProdavaci", {"dProdavaci"}}, {"chkVidnal", {"dVidNal"}},
      {"chkBanka", {"dBanka"}},         {"chkTarifi", {"dDanok"}},        {"chkVidBilansi", {"dVidBilans"}},
      {"chkGrupa", {"dGrupa"}},         {"chkVidDokumenti", {"dDokum"}},  {"chkVidTrosoci", {"dVidTros"}},
      {"chkArtikli", {"dArtikal"}},     {"chkNormativi", {"dNormativi"}}, {"chkDobkup", {"dDobkup"}},
      {"chkNomen", {"dNomen"}},         {"chkVidPromena", {"dVidPromeni"}}, {"chkDelobj", {"dDelObj"}},
      {"chkOpstini", {"dOpstina"}},     {"chkDelEdinica", {"dDelEdinica"}}, {"chkOsnSr", {"dOsnSr"}},
      {"chkDevizi", {"dDevizi"}},       {"chkNacin", {"dNacin"}},         {"chkKreditor", {"dKreditor"}},
      {"chkFirma", {"dFirma"}},         {"chkMesec", {"dMesec"}},         {"chkKadrova", {"dKadrova"}},
      {"chkPridonesi", {"dMatPridones"}}, {"chkOpstinPrid", {"dOpstinPrid"}}, {"chkVidBlag", {"dVidBlagajna"}},
      {"chkVidDokBlag", {"dVidDokBlagajna"}}, {"chkzaSto", {"PDZaSto"}}, {"chkVidIsplata", {"PDvidIsplata"}},
      {"chkObvrznici", {"PDobvrznik"}},
      {"chkPatniNalozi", {"dPodesiPatniNalozi", "dPatniPrevoz", "dPatniDnevnici"}},
      {"chkReval", {}},
  };
  QSet<QString> done;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    const auto r = run({c.box});
    ASSERT_TRUE(r.isOk()) << r.message().toStdString();
    EXPECT_TRUE(r.value.complete()) << reportLines(r.value).join("\n").toStdString();
    for (const QString& t : c.tables) done.insert(t);
    // What this box and the boxes before it brought is in the target; the
    // tables of the boxes after it are not.
    for (const Seed& s : seeds()) {
      if (QString(s.table) == "dBilansi" || QString(s.table) == "dAmort") continue;
      const QStringList got = dxtest::rows(dst(), s.check);
      if (done.contains(s.table))
        EXPECT_TRUE(got.contains(s.expect)) << s.table << ": " << got.join(",").toStdString();
      else
        EXPECT_FALSE(got.contains(s.expect)) << s.table << " before its box";
    }
  }
  ASSERT_TRUE(run({"chkBilansi"}).isOk());
  EXPECT_EQ(dxtest::rows(dst(), seedOf("dBilansi").check), QStringList{"1"});
  ASSERT_TRUE(run({"chkMIS", "chkBilansi"}).isOk());
  EXPECT_EQ(dxtest::rows(dst(), seedOf("dBilansi").check), (QStringList{"1", "150"}));
}

TEST_F(CodeListCopyTest, ASecondRunOfTheOpeningBoxesAddsNothing) {
  seedAll();
  const auto first = run(openingTicks());
  ASSERT_TRUE(first.isOk()) << first.message().toStdString();
  EXPECT_TRUE(first.value.complete()) << reportLines(first.value).join("\n").toStdString();
  EXPECT_TRUE(copyClosing(first.value).startsWith(kMsgCopied)) << copyClosing(first.value).toStdString();
  EXPECT_TRUE(copyClosing(first.value).contains("Delovni partneri (dDobkup): dodadeni 1"))
      << copyClosing(first.value).toStdString();

  const auto second = run(openingTicks());
  ASSERT_TRUE(second.isOk());
  EXPECT_TRUE(second.value.complete()) << reportLines(second.value).join("\n").toStdString();
  for (const TableOutcome& t : second.value.tables) {
    EXPECT_EQ(t.added, 0) << t.table.toStdString();
    EXPECT_EQ(t.updated, 0) << t.table.toStdString();
  }
  EXPECT_EQ(copyClosing(second.value), kCopyClosing.nothing + "\n\n" + kMsgAllCodesPresent + "\n" + kOwnLeftLine);
  EXPECT_EQ(dxtest::rows(dst(), "SELECT COUNT(*) FROM dMesec"), QStringList{"1"});
  EXPECT_EQ(dxtest::rows(dst(), "SELECT COUNT(*) FROM dOpstinPrid WHERE oprOpstina = 901"), QStringList{"1"});
  EXPECT_EQ(dxtest::rows(dst(), "SELECT COUNT(*) FROM PDZaSto"), QStringList{"1"});

  // Then with fixed assets and payment orders: the movements follow the assets.
  const auto more = run(openingTicks() + QSet<QString>{"chkOsnSr", "chkAmort", "chkVirmani"});
  ASSERT_TRUE(more.isOk());
  EXPECT_EQ(dxtest::rows(dst(), "SELECT amoSifra, amoOpis FROM dAmort"), QStringList{"100|Nabavka"});
  EXPECT_EQ(dxtest::rows(dst(), "SELECT virOpis FROM Virmani"), QStringList{"Kirija"});
  const auto again = run(openingTicks() + QSet<QString>{"chkOsnSr", "chkAmort", "chkVirmani"});
  ASSERT_TRUE(again.isOk());
  for (const TableOutcome& t : again.value.tables) EXPECT_EQ(t.added, 0) << t.table.toStdString();
  EXPECT_EQ(dxtest::rows(dst(), "SELECT COUNT(*) FROM dAmort"), QStringList{"1"});
  EXPECT_EQ(dxtest::rows(dst(), "SELECT COUNT(*) FROM Virmani"), QStringList{"1"});
}

// A place the other company writes in the small forms of the 7-bit
// layout's letters ("Ko~ani") is the place this one holds in the capital
// ones (KO^ANI): the copy adds no second row of it, for each of the five.
TEST_F(CodeListCopyTest, PlacesInEitherFormOfTheLayoutsLettersAreOnePlace) {
  const QStringList held{"KO^ANI", "RADOVI[", "DEL^EVO", "@ELINO", "\\OR^E PETROV", "]AFASAN"};
  const QStringList other{"Ko~ani", "Radovi{", "Del~evo", "`elino", "|or~e Petrov", "}afasan", "Novo Mesto"};
  for (const QString& m : held) ASSERT_TRUE(dx::exec(dst(), "INSERT INTO dMesta (mesNaziv) VALUES (?)", {m}).isActive());
  for (const QString& m : other) ASSERT_TRUE(dx::exec(src(), "INSERT INTO dMesta (mesNaziv) VALUES (?)", {m}).isActive());
  const int before = dxtest::rows(dst(), "SELECT COUNT(*) FROM dMesta").first().toInt();
  const auto r = run({"chkMesta"});
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  EXPECT_EQ(dxtest::rows(dst(), "SELECT COUNT(*) FROM dMesta"), QStringList{QString::number(before + 1)});
  EXPECT_EQ(dxtest::rows(dst(), "SELECT COUNT(*) FROM dMesta WHERE mesNaziv = 'Novo Mesto'"), QStringList{"1"});
}

// Partner 1 is the company itself: a copy writes no column of it, also
// where the target's row lacks what the source's holds; every other partner
// follows the partners' rule.  Lists the source holds nothing of are named
// once.
TEST_F(CodeListCopyTest, TheCompanysOwnPartnerIsLeftAndEmptyListsAreNamedOnce) {
  dx::exec(src(), "UPDATE dDobkup SET dobIme1 = 'Proba DOOEL', dobAdresa = 'Ulica 1', dobDanBroj = '4030000000001', "
                  "dobZiro = '' WHERE dobKluc = 1");
  dx::exec(src(), "INSERT INTO dDobkup (dobKluc, dobIme1, dobAdresa) VALUES (20, 'Kupuvac', 'Pazar 2')");
  dx::exec(dst(), "UPDATE dDobkup SET dobZiro = '300000000000011' WHERE dobKluc = 1");
  const QString own = "SELECT * FROM dDobkup WHERE dobKluc = 1";
  const QStringList before = dxtest::rows(dst(), own);
  const auto r = run({"chkDobkup", "chkzaSto", "chkVidIsplata", "chkPatniNalozi"});
  ASSERT_TRUE(r.isOk()) << r.message().toStdString();
  EXPECT_EQ(dxtest::rows(dst(), own), before);
  EXPECT_EQ(dxtest::rows(dst(), "SELECT dobKluc, dobIme1, dobAdresa FROM dDobkup WHERE dobKluc > 1"),
            QStringList{"20|Kupuvac|Pazar 2"});
  const QStringList summary = copyClosing(r.value).split("\n");
  EXPECT_EQ(summary.mid(0, 4),
            (QStringList{kMsgCopied, "", "Delovni partneri (dDobkup): dodadeni 1",
                         "Podatoci na firmata (deloven partner 1) (dDobkup): ostanaa kako sto bea, partnerot 1 e "
                         "samata firma i ne se menuva"}))
      << summary.join("\n").toStdString();
  const int head = summary.indexOf(kMsgEmptyHead);
  ASSERT_GE(head, 0) << summary.join("\n").toStdString();
  EXPECT_EQ(summary.mid(head + 1), (QStringList{"Opisi na isplati", "Vidovi isplati", "Patni Nalozi"}));
}

TEST_F(CodeListCopyTest, AnotherCompanyNameReplacesTheSingleRowOnlyAfterYes) {
  dx::exec(src(), "INSERT INTO dFirma (firKluc, firAdresa) VALUES ('Stara DOO', 'Ulica 1')");
  dx::exec(dst(), "INSERT INTO dFirma (firKluc, firAdresa, firPotpisnik) VALUES ('Nova DOO', 'Ulica 2', 'Ana')");
  QStringList asked;
  auto no = [&](const QString& q) { asked << q; return false; };
  const auto kept = run({"chkFirma"}, no);
  ASSERT_TRUE(kept.isOk());
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].contains("\"Nova DOO\"") && asked[0].contains("\"Stara DOO\"")) << asked[0].toStdString();
  EXPECT_FALSE(kept.value.complete());
  EXPECT_EQ(dxtest::rows(dst(), "SELECT firKluc, firAdresa FROM dFirma"), QStringList{"Nova DOO|Ulica 2"});

  const auto replaced = run({"chkFirma"}, [](const QString&) { return true; });
  ASSERT_TRUE(replaced.isOk());
  EXPECT_TRUE(replaced.value.complete());
  EXPECT_EQ(dxtest::rows(dst(), "SELECT firKluc, firAdresa, firPotpisnik FROM dFirma"),
            QStringList{"Stara DOO|Ulica 1|Ana"});
}

TEST_F(CodeListCopyTest, RefusedBeforeAnythingIsWritten) {
  seedAll();
  CodeListCopy c;
  c.sourcePath = srcPath;
  c.ticked = openingTicks();
  const auto noRight = copyCodeLists(dst(), rightsWith("dozSifrarnici", 2), c, dstPath);
  EXPECT_TRUE(noRight.refusedBecause(CopyRefusal::NoRight));
  c.sourcePath = "  ";
  const auto noSource = copyCodeLists(dst(), rightsWith("dozSifrarnici", 3), c, dstPath);
  EXPECT_TRUE(noSource.refusedBecause(CopyRefusal::NoSource));
  EXPECT_EQ(noSource.message(), QString(kMsgNotCopied));
  EXPECT_EQ(noSource.title(), QString(kTitleCopy));
  c.sourcePath = dstPath;
  const auto itself = copyCodeLists(dst(), rightsWith("dozSifrarnici", 4), c, dstPath);
  EXPECT_TRUE(itself.refusedBecause(CopyRefusal::BadSource));
  EXPECT_EQ(itself.message(), QString(kMsgSourceIsOpenCompany));
  EXPECT_EQ(dxtest::rows(dst(), "SELECT COUNT(*) FROM dKplan"), QStringList{"0"});
}

TEST_F(CodeListCopyTest, ACompanyOfAnEarlierBuildGainsTheTravelOrderLists) {
  const dx::Dialect& d = dx::Dialect::of(dst());
  for (const char* t : {"dPodesiPatniNalozi", "dPatniPrevoz", "dPatniDnevnici"})
    ASSERT_FALSE(dx::exec(dst(), QString("DROP TABLE %1").arg(d.definedName(t))).lastError().isValid());
  ASSERT_TRUE(dx::schema::recordVersion(dst(), dx::schema::versionStamp(dx::schema::DbKind::Company, 25)));
  const dx::Result up = dx::schema::bringUpToDate(dst(), dx::schema::DbKind::Company);
  ASSERT_TRUE(up.isOk()) << up.errorText().toStdString() << up.message().toStdString();
  dx::exec(src(), "INSERT INTO dPatniDnevnici (dnevKluc, dnevNaziv, dnevIznos, dnevKonto1) VALUES (2, 'Zemja', 5000, '440')");
  const auto r = run({"chkPatniNalozi"});
  ASSERT_TRUE(r.isOk());
  EXPECT_TRUE(r.value.complete()) << reportLines(r.value).join("\n").toStdString();
  EXPECT_EQ(r.value.emptyMessages, (QStringList{"Podesuvanjata za Patni Nalozi od koj prevzemate se prazni !!!",
                                                "Patni-Prevoz od koj prevzemate se prazni !!!"}));
  EXPECT_EQ(dxtest::rows(dst(), "SELECT dnevKluc, dnevNaziv, dnevIznos, dnevKonto1 FROM dPatniDnevnici"),
            QStringList{"2|Zemja|5000|440"});
}

// ---- two companies a new user makes from the template -------------------------------------

// "izvor" and "restoran", both made by "nova firma" and filled from the
// year's template, so that every list they share holds equal rows.
class TemplateCompaniesCopyTest : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    for (const char* code : {"izvor", "restoran"}) {
      const QString path = makeCompany(2014, code);
      const dx::ResultOf<int> filled = dx::app::fillFromTemplate(path);
      ASSERT_TRUE(filled.isOk()) << filled.message().toStdString();
      ASSERT_TRUE(dx::openDatabase(code, path).ok);
      (QString(code) == "izvor" ? izvorPath : restoranPath) = path;
    }
    // The restaurant's own data typed in its partner 1.
    exec(restoran(),
         "UPDATE dDobkup SET dobIme1 = 'Restoran Lipa DOOEL', dobAdresa = 'Ilindenska 10', dobMesto = 'Skopje', "
         "dobBanka = 5, dobZiro = '300000000012345', dobDanBroj = '4030012345678', dobTelefon = '02/3111222' "
         "WHERE dobKluc = 1");
  }
  void TearDown() override {
    dx::closeDatabase("izvor");
    dx::closeDatabase("restoran");
    DxTest::TearDown();
  }
  static QSqlDatabase izvor() { return QSqlDatabase::database("izvor", false); }
  static QSqlDatabase restoran() { return QSqlDatabase::database("restoran", false); }
  static void exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
    const QSqlQuery q = dx::exec(db, sql, values);
    ASSERT_FALSE(q.lastError().isValid()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
  }
  // The default boxes, from the restaurant into izvor, as the window runs them.
  QString copyIntoIzvor() {
    CodeListCopy c;
    c.sourcePath = restoranPath;
    c.ticked = openingTicks();
    c.ask = [](const QString&) { return false; };
    const auto r = copyCodeLists(izvor(), rightsWith("dozSifrarnici", 3), c, izvorPath);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString();
    EXPECT_TRUE(r.value.committed()) << reportLines(r.value).join("\n").toStdString();
    return r.isOk() ? copyClosing(r.value) : QString();
  }
  QString izvorPath, restoranPath;
};

// Another company's own data never reach the target's partner 1: untouched
// (its name the company's code) or typed (its phone empty where the
// source's holds one), it keeps every column; the lists the two share
// hold equal rows, so that the copy changed nothing and says why.
TEST_F(TemplateCompaniesCopyTest, TheTargetsPartnerOneIsLeftEveryColumnAndEqualListsChangeNothing) {
  const QString own = "SELECT * FROM dDobkup WHERE dobKluc = 1";
  for (const bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "typed" : "untouched");
    if (typed)
      exec(izvor(), "UPDATE dDobkup SET dobIme1 = 'Izvor DOO', dobAdresa = 'Partizanska 3', dobMesto = 'Bitola', "
                    "dobDanBroj = '4002009876543', dobTelefon = NULL WHERE dobKluc = 1");
    const QStringList before = dxtest::rows(izvor(), own);
    ASSERT_EQ(before.size(), 1);
    const QString closing = copyIntoIzvor();
    EXPECT_EQ(dxtest::rows(izvor(), own), before);
    EXPECT_TRUE(closing.startsWith(kCopyClosing.nothing + "\n\n" + kMsgAllCodesPresent + "\n" + kOwnLeftLine + "\n"))
        << closing.toStdString();
    EXPECT_FALSE(closing.contains("promeneti")) << closing.toStdString();
  }
  EXPECT_EQ(dx::lastClosing(dx::BulkRun::CodeListCopy).outcome, dx::ClosingOutcome::Nothing);
}

// A count of changes counts rows whose stored values changed: an account
// whose name the source holds with trailing blanks, or whose empty
// description it holds as another empty text, is no change; one account
// renamed is one.  A second run changes nothing and says why.
TEST_F(TemplateCompaniesCopyTest, OneRealChangeCountsOneAndARerunClosesWithNothing) {
  const QStringList accounts = dxtest::rows(restoran(), "SELECT kplKonto FROM dKplan ORDER BY kplKonto");
  ASSERT_GE(accounts.size(), 3);
  exec(izvor(), "UPDATE dKplan SET kplOpis = NULL WHERE kplKonto = ?", {accounts[0]});
  exec(restoran(), "UPDATE dKplan SET kplOpis = ' ' WHERE kplKonto = ?", {accounts[0]});
  exec(restoran(), "UPDATE dKplan SET kplNaziv = kplNaziv || '   ' WHERE kplKonto = ?", {accounts[1]});
  exec(restoran(), "UPDATE dKplan SET kplNaziv = 'Preimenuvana smetka' WHERE kplKonto = ?", {accounts[2]});

  const QString first = copyIntoIzvor();
  const QStringList lines = first.split("\n");
  EXPECT_EQ(lines.mid(0, 4), (QStringList{kMsgCopied, "", "Konten plan (dKplan): dodadeni 0, promeneti 1", kOwnLeftLine}))
      << first.toStdString();
  EXPECT_EQ(dxtest::rows(izvor(), "SELECT kplNaziv FROM dKplan WHERE kplKonto = '" + accounts[2] + "'"),
            QStringList{"Preimenuvana smetka"});

  const QString again = copyIntoIzvor();
  EXPECT_TRUE(again.startsWith(kCopyClosing.nothing + "\n\n" + kMsgAllCodesPresent + "\n" + kOwnLeftLine))
      << again.toStdString();
}

// One company, "w9", in two years: 2026 with its own data typed in partner 1,
// 2027 new.
class DxTestYearsCopy : public dxtest::DxTest {
 protected:
  void SetUp() override {
    DxTest::SetUp();
    for (const int year : {2026, 2027}) {
      const QString path = makeCompany(year, "w9");
      const dx::ResultOf<int> filled = dx::app::fillFromTemplate(path);
      ASSERT_TRUE(filled.isOk()) << filled.message().toStdString();
      ASSERT_TRUE(dx::openDatabase(name(year), path).ok);
      paths[year] = path;
    }
    const QSqlQuery q = dx::exec(
        db(2026),
        "UPDATE dDobkup SET dobIme1 = 'Pekara Sonce DOOEL', dobIme2 = 'Kocani', dobAdresa = 'Marsal Tito 5', "
        "dobMesto = 'Kocani', dobPtt = '2300', dobBanka = 5, dobZiro = '300000000012345', "
        "dobDanBroj = '4030012345678', dobLice = 'Ana', dobTelefon = '033/271000', dobFaks = '033/271001', "
        "dobMobilen = '070111222', dobEmail = 'info@sonce.mk', dobCena = 1, dobRabat = 2, dobRabat1 = 3, "
        "dobRabat2 = 0, dobOdlozeno = 15, dobPatnik = 0 WHERE dobKluc = 1");
    ASSERT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
  }
  void TearDown() override {
    for (const int year : {2026, 2027}) dx::closeDatabase(name(year));
    DxTest::TearDown();
  }
  static QString name(int year) { return QString("godina%1").arg(year); }
  static QSqlDatabase db(int year) { return QSqlDatabase::database(name(year), false); }
  // The default boxes from one year into the other, as the window runs them.
  QString copy(int from, int into) {
    CodeListCopy c;
    c.sourcePath = paths[from];
    c.ticked = openingTicks();
    c.ask = [](const QString&) { return false; };
    const auto r = copyCodeLists(db(into), rightsWith("dozSifrarnici", 3), c, paths[into]);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString();
    EXPECT_TRUE(r.isOk() && r.value.committed());
    return r.isOk() ? copyClosing(r.value) : QString();
  }
  std::map<int, QString> paths;
};

// The same company's earlier year is no other company: its new year, made
// as "nova firma" makes it (partner 1 named after the company's code) and
// filled from the template, takes partner 1 from the year before, every
// column, and the closing says so; a second run finds it as it is.
TEST_F(DxTestYearsCopy, TheNewYearTakesPartnerOneFromTheYearBeforeEveryColumn) {
  const QString own = "SELECT * FROM dDobkup WHERE dobKluc = 1";
  const QStringList old = dxtest::rows(db(2026), own);
  ASSERT_EQ(old.size(), 1);
  ASSERT_NE(dxtest::rows(db(2027), own), old);

  const QString first = copy(2026, 2027);
  EXPECT_EQ(dxtest::rows(db(2027), own), old);
  EXPECT_TRUE(first.contains(QString::fromLatin1(kMsgOwnPartnerCarried).arg(kLabelOwnPartner, "dDobkup")))
      << first.toStdString();
  EXPECT_FALSE(first.contains(dx::kMsgOwnPartnerLeft)) << first.toStdString();

  const QString again = copy(2026, 2027);
  EXPECT_EQ(dxtest::rows(db(2027), own), old);
  EXPECT_TRUE(again.contains(QString::fromLatin1(kMsgOwnPartnerSame).arg(kLabelOwnPartner, "dDobkup")))
      << again.toStdString();

  // The year after is no earlier year: the old year's partner 1 stays.
  dx::exec(db(2027), "UPDATE dDobkup SET dobTelefon = '02/9999999' WHERE dobKluc = 1");
  const QString back = copy(2027, 2026);
  EXPECT_EQ(dxtest::rows(db(2026), own), old);
  EXPECT_TRUE(back.contains(dx::kMsgOwnPartnerLeft)) << back.toStdString();
}
