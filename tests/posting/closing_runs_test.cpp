// Every run over many rows or documents closes through its closing text:
// each entry of the list of runs is run here on what it writes nothing of,
// some of and all of, and its message is the closing it made, opening with
// what it did.  A run added to the list without a case here fails.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <map>
#include <optional>

#include "assets/core/codelists.h"
#include "assets/core/depreciation.h"
#include "assets/core/tools.h"
#include "app/core/maintenance.h"
#include "common/core/closing_text.h"
#include "common/core/workbook/cells.h"
#include "finance/core/journal_maintenance.h"
#include "finance/yearend/core/carryover.h"
#include "finance/yearend/core/closing.h"
#include "finance/yearend/core/rules.h"
#include "materials/core/purchase_recalc.h"
#include "othertax/core/takeover.h"
#include "othertax/core/taxpayers.h"
#include "payroll/core/employee.h"
#include "payroll/core/calculation.h"
#include "payroll/core/pddmp.h"
#include "payroll/core/rate_copy.h"
#include "../payroll/pddmp_fixture.h"
#include "posting/core/group_alignment.h"
#include "posting/core/phase_costs.h"
#include "takeover_fixture.h"
#include "common/core/db/db_place.h"
#include "common/core/db/schema.h"
#include "common/core/paths.h"
#include "transfer/core/article_takeover.h"
#include "transfer/core/branch_transfer.h"
#include "transfer/core/cashbook_distribution.h"
#include "transfer/core/cashbook_import.h"
#include "transfer/core/cashbook_posting.h"
#include "transfer/core/codelist_copy.h"
#include "transfer/core/distribution.h"
#include "transfer/core/shop_bills.h"
#include "transfer/core/stock_import.h"
#include "transfer/core/zumrak_codelists.h"
#include "vat/core/client_import.h"

using namespace dx;
using posting_test::MagRow;
using posting_test::Row;

namespace closing_runs {

enum class Wanted { Nothing, Some, All };

// What a case's run showed and how much it did (rows written, documents
// taken), read from the database where it writes.
struct Shown {
  QString message;
  qint64 done = 0;
};
// nullopt: the run writes all or nothing (its "some" cannot be).
using RunCase = std::function<std::optional<Shown>(Wanted)>;

class ClosingRunsTest : public posting_test::TakeoverTest,
                        public ::testing::WithParamInterface<std::tuple<dx::BulkRun, Wanted>> {
 protected:
  void SetUp() override {
    TakeoverTest::SetUp();
    RightsRow& r = firma().DozvoliKorisnik;
    r.levels[rightsFieldIndex("dozFakturiMat")] = 3;
    r.levels[rightsFieldIndex("dozSostojbaMat")] = 4;
    r.levels[rightsFieldIndex(yearend::kRightsField)] = 2;
    r.levels[rightsFieldIndex("dozNalozi")] = 3;
  }

  // Why a case that returned nullopt cannot run here (empty: the run
  // writes all or nothing).
  QString notHere_;

  std::optional<Shown> posting(Wanted w) {
    auto invoice = [this](const char* broj) {
      Row r;
      r.broj = broj;
      r.prod = 100;
      r.danok = 18;
      r.fakt = 60;
      put(r);
    };
    invoice("00001/13");
    if (w != Wanted::All) {
      // The journal of 00002/13 stands: the run leaves it out and names it.
      invoice("00002/13");
      sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalDolzi) "
          "VALUES ('F', 2, 1, '2013-03-01', '66000', 0)");
    }
    const QStringList listed = w == Wanted::Nothing ? QStringList{"00002/13"}
                               : w == Wanted::Some  ? QStringList{"00001/13", "00002/13"}
                                                    : QStringList{"00001/13"};
    const ResultOf<posting::RunOutcome> r = post(listed);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString();
    return Shown{posting::closingMessage(r.value).text, count("nalBroj = 1")};
  }

  std::optional<Shown> phaseCosts(Wanted w) {
    for (const char* k : {"600001", "490001", "630001"})
      sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, 'Konto', -1)", {QString(k)});
    // Cut-piece receipts of store 3 in March: one of a purchase value, one
    // of none (nothing to post, named).
    auto receipt = [](const char* broj, double fakt) {
      sql("INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, matPartner, "
          "matPatnik, matArtikal, matKolicina, matFaktCena, matZavTros, matTarifa) "
          "VALUES (3, 8, ?, 1, '2013-03-10', '2013-04-25', 3, 0, 'A', 1, ?, ?, 1)",
          {broj, Money::fromDouble(fakt).toDb(), Money::fromDouble(12).toDb()});
    };
    if (w != Wanted::Nothing) receipt("30001/13", 1000);
    if (w != Wanted::All) receipt("30002/13", 0);
    const ResultOf<posting::PhaseRunOutcome> r = posting::postPhase1(bazaFirma(), firma().DozvoliKorisnik, {2013, 3});
    EXPECT_TRUE(r.isOk()) << r.message().toStdString();
    return Shown{posting::phasePostingText(r.value), count("nalVid = 'PROIZ'")};
  }

  std::optional<Shown> takeover(Wanted w) {
    putMagAll({{.vid = 1, .broj = "P1", .fakt = 10}, {.vid = 1, .broj = "P2", .datum = QDate(2013, 5, 3), .fakt = 10}});
    // May is locked: P2 is left out and named.
    sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 5)");
    const QStringList numbers = w == Wanted::Nothing ? QStringList{"P2"}
                                : w == Wanted::Some  ? QStringList{"P1", "P2"}
                                                     : QStringList{"P1"};
    const ResultOf<posting::TakeoverOutcome> r = take(1, 1, numbers);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString();
    return Shown{posting::takeoverMessage(r.value), materLines()};
  }

  std::optional<Shown> cashBookPosting(Wanted w) {
    auto invoice = [](const char* broj) {
      sql("INSERT INTO dUslugi (uslVidDok, uslBrojDok, uslStavka, uslDatum, uslDospeva, uslPartner, uslBrojNalog, "
          "uslOpis, uslKolicina, uslCena, uslDanok, uslTarifa, uslDeviza) "
          "VALUES ('F', ?, 1, '2013-03-15', '2013-03-31', 25, 3, ?, 1, ?, ?, 1, 'MKD')",
          {broj, transfer::kImportedServiceText, Money::fromDenars(118).toDb(), Money::fromDenars(18).toDb()});
    };
    if (w != Wanted::Nothing) invoice("30456/13");
    if (w != Wanted::All) {
      // Its journal stands: left out and named.
      invoice("70001/13");
      sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalKonto) VALUES ('IF', 70001, 1, '12000')");
    }
    const ResultOf<transfer::InvoicePosting> r =
        transfer::postInvoices(bazaFirma(), firma().DozvoliKorisnik, "F", QDate(2013, 3, 31));
    EXPECT_TRUE(r.isOk()) << r.message().toStdString();
    return Shown{transfer::invoicePostingText(r.value), count("nalVid = 'IF' AND nalBroj = 30456")};
  }

  std::optional<Shown> cashBookImport(Wanted w) {
    using transfer::SectionReport;
    workbook::GridCells s;
    s.set(1, 'A', "KP").set(1, 'B', "1").set(1, 'C', "15.03.2013").set(1, 'D', "Pazar").set(1, 'E', "1").set(1, 'F',
                                                                                                                "100");
    s.set(2, 'A', "KI").set(2, 'B', "2").set(2, 'C', "15.03.2013").set(2, 'D', "Trosok").set(2, 'E', "1").set(2, 'G',
                                                                                                                 "40");
    // A payment whose amount does not read: left out and named.
    if (w == Wanted::Some) s.set(3, 'A', "KI").set(3, 'B', "3").set(3, 'C', "15.03.2013").set(3, 'E', "1").set(3, 'G', "x");
    const transfer::ImportContext cx{.db = bazaFirma(), .rights = firma().DozvoliKorisnik, .shown = {}};
    ResultOf<SectionReport> r = transfer::importTurnover(cx, s, transfer::kDeskCash, 1);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString();
    const qint64 first = count2("dBlagajna");
    if (w == Wanted::Nothing) {
      // The same sheet again: every row is stored already, and it says so.
      r = transfer::importTurnover(cx, s, transfer::kDeskCash, 2);
      EXPECT_TRUE(r.isOk()) << r.message().toStdString();
      const QString text = transfer::importDoneText(r.value);
      EXPECT_TRUE(text.contains(QString::fromLatin1(transfer::kMsgRowsStored).arg(2))) << text.toStdString();
      return Shown{text, count2("dBlagajna") - first};
    }
    return Shown{transfer::importDoneText(r.value), first};
  }

  std::optional<Shown> stockImport(Wanted w) {
    using namespace transfer;
    sql("INSERT INTO dDobkup (dobKluc, dobIme1) VALUES (300, 'Partner 300')");
    workbook::GridCells s;
    int row = 1;
    // Partner 300 stands and the question to rewrite it is answered no.
    if (w != Wanted::All) s.set(row, 'A', "300").set(row++, 'B', "Drugo ime");
    if (w != Wanted::Nothing) s.set(row, 'A', "301").set(row++, 'B', "Nov");
    StockImport cx{.db = bazaFirma(),
                   .rights = firma().DozvoliKorisnik,
                   .sheet = &s,
                   .year = 2013,
                   .shown = {},
                   .ask = [](const QString&) { return false; }};
    KindBoxes boxes;
    boxes.set(KindBox::DelPar, true);
    const Result r = runZumRak(cx, boxes);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString();
    return Shown{closingText(cx), count2("dDobkup", "dobKluc = 301")};
  }

  std::optional<Shown> clientInvoices(Wanted w) {
    using namespace vat::client;
    auto invoice = [](const char* broj) {
      ImportRow r;
      r.broj = broj;
      r.datum = QDate(2013, 3, 1);
      r.partner = "25";
      r.unit = "3";
      r.total = Money::fromDenars(118);
      r.base = Money::fromDenars(100);
      r.tarifa = 1;
      return r;
    };
    std::vector<ImportRow> rows;
    if (w != Wanted::Nothing) rows.push_back(invoice("101"));
    if (w != Wanted::All) {
      // Booked already: announced, passed over and named.
      rows.push_back(invoice("102"));
      sql("INSERT INTO dKniga (kniVid, kniStavka, kniFraBroj) VALUES (2, 7, ?)", {rows.back().key()});
    }
    ImportStepper stepper;
    stepper.setRows(rows);
    qint64 taken = 0;
    for (int step = 0; step < 5; ++step) {
      const ResultOf<StepOutcome> o = stepper.next(bazaFirma(), vat::Side::Vlezni, "ProfilQelvan", {});
      EXPECT_TRUE(o.isOk()) << o.message().toStdString();
      if (o.value.taken) ++taken;
      if (o.value.finished) return Shown{o.value.messages.value(o.value.messages.size() - 1), taken};
    }
    ADD_FAILURE() << "the import never came past its last row";
    return std::nullopt;
  }

  std::optional<Shown> yearEndClosing(Wanted w) {
    if (w == Wanted::Some) return std::nullopt;
    for (const char* k : {"40000", "74000", "49000", "79000", "80000", "81000", "82000", "95100", "89000", "89100",
                          "26300"})
      sql("INSERT INTO dKplan (kplKonto, kplNaziv, kplOpis) VALUES (?, 'Konto', 'Konto') ON CONFLICT DO NOTHING",
          {QString(k)});
    sql("INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES ('ZAV', 'Zavrsni')");
    if (w == Wanted::All)
      sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalDolzi, nalPobaruva) "
          "VALUES ('10', 1, 1, '2013-02-01', '40000', 1, 10000000, 0), ('10', 1, 2, '2013-02-01', '74000', 1, 0, "
          "15000000)");
    yearend::ClosingRequest c;
    c.od = QDate(2013, 1, 1);
    c.doo = c.datum = QDate(2013, 12, 31);
    const ResultOf<finance::Posted> r = yearend::postClosing(bazaFirma(), firma().DozvoliKorisnik, c);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
    return Shown{yearend::closingMessage(r.value, c), count("nalVid = 'ZAV'")};
  }

  std::optional<Shown> articleTakeover(Wanted w) {
    const QSqlDatabase mag = QSqlDatabase::database(kWriter, false);
    sql("INSERT INTO dArtikal (artKluc, artOpis) VALUES ('A1', 'Nas')");
    auto inCompanion = [&](const QString& text) {
      const QSqlQuery q = exec(mag, text);
      EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
    };
    // A1 the company has: left as it is, and said.
    inCompanion("INSERT INTO dArtikal (artKluc, artOpis) VALUES ('A1', 'Nivni')");
    if (w != Wanted::Nothing) inCompanion("INSERT INTO dArtikal (artKluc, artOpis) VALUES ('B2', 'Nov')");
    // A column the companion lacks is left out, named.
    if (w == Wanted::Some) inCompanion("ALTER TABLE dArtikal DROP COLUMN artGravilent");
    const ResultOf<transfer::ArticleOutcome> r =
        transfer::takeOverArticles(bazaFirma(), firma().DozvoliKorisnik, firma().PatekaFirma);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString();
    return Shown{transfer::articleEndText(r.value), count2("dArtikal", "artKluc = 'B2'")};
  }

  std::optional<Shown> branchTransfer(Wanted w) {
    firma().DozvoliKorisnik.levels[rightsFieldIndex("dozFakturiMat")] = 4;
    const QString folder = jFolder() + "/Prenos";
    QDir().mkpath(folder);
    const QString path = folder + "/PROBA_zapad.db";
    QString error;
    EXPECT_TRUE(schema::createDatabase(schema::DbKind::Company, path, &error)) << error.toStdString();
    {
      EXPECT_TRUE(openFileDatabase("closing_branch", path).ok);
      const QSqlDatabase b = QSqlDatabase::database("closing_branch", false);
      auto inBranch = [&](const QString& text) {
        const QSqlQuery q = exec(b, text);
        EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
      };
      if (w != Wanted::Nothing) inBranch("INSERT INTO dDobkup (dobKluc, dobIme1, dobRabat2) VALUES (88, 'Nov partner', 0)");
      // A table the branch lacks is left out, named.
      if (w == Wanted::Some) inBranch("DROP TABLE dMesta");
    }
    closeDatabase("closing_branch");
    transfer::BranchRun run;
    run.path = path;
    run.companyPath = firma().PatekaFirma;
    run.year = 2013;
    const ResultOf<transfer::BranchOutcome> r = transfer::runBranchTransfer(bazaFirma(), firma().DozvoliKorisnik, run);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
    return Shown{transfer::branchEndText(r.value), count2("dDobkup", "dobKluc = 88")};
  }

  std::optional<Shown> otherIncomeTakeover(Wanted w) {
    firma().DozvoliKorisnik.levels[rightsFieldIndex(othertax::kRightsField)] = 4;
    auto pay = [](qint64 employee) {
      sql("INSERT INTO dPlata (plaGodina, plaMesec, plaPlataBroj, plaVraboten, plaNetoPlata, plaBoleduvanje, "
          "plaPersDanok15, plaPersDanok18, plaOsloboduvanje, plaPridBruto1, plaPridDoplata) "
          "VALUES (2013, 1, 1, ?, ?, 0, ?, 0, 0, ?, 0)",
          {employee, Money::fromDenars(30000).toDb(), Money::fromDenars(3000).toDb(), Money::fromDenars(15000).toDb()});
    };
    sql("INSERT INTO dKadrova (kadKluc, kadIme, kadPrezime, kadMaticBroj, kadUlica, kadMesto, kadTelefon, kadBanka, "
        "kadTekStedna, kadPtt, kadDelEdinica) VALUES (1, 'Ana', 'Ani', '0101990450001', 'Ulica 1', 'Bitola', '', 300, "
        "'300000001', '5', 2)");
    if (w != Wanted::Nothing) pay(1);
    // Paid, without a personnel record: left out, named.
    if (w != Wanted::All) pay(2);
    const ResultOf<othertax::TakeOverOutcome> r =
        othertax::takeOver(bazaFirma(), firma().DozvoliKorisnik, othertax::takeOverDefaults(2013, {}));
    EXPECT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
    return Shown{othertax::takeOverClosing(r.value), count2("pdIsplata")};
  }

  std::optional<Shown> carryOver(Wanted w) {
    if (w == Wanted::Some) return std::nullopt;
    sql("INSERT INTO dVidNal (vdnKluc, vdnOpis) VALUES (' PS', 'Pocetna sostojba')");
    const QString previous = makeCompany(2012, "proba");
    if (w == Wanted::All) {
      EXPECT_TRUE(openDatabase("closing_lani", previous).ok);
      const QSqlQuery q = exec(QSqlDatabase::database("closing_lani", false),
                               "INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, "
                               "nalPatnik, nalDolzi, nalPobaruva) VALUES ('1', 1, 1, '2012-05-01', '10201', 1, 0, "
                               "50000000, 0)");
      EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
      closeDatabase("closing_lani");
    }
    yearend::CarryRun run;
    run.source = previous;
    run.datum = QDate(2013, 1, 1);
    yearend::BalanceOptions o;
    o.od = QDate(2012, 1, 1);
    o.doo = QDate(2012, 12, 31);
    const ResultOf<yearend::CarryOutcome> r = yearend::carryBalances(bazaFirma(), firma().DozvoliKorisnik, run, o);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
    return Shown{yearend::carryClosing(r.value), count("nalVid = ' PS'")};
  }

  std::optional<Shown> rateCopy(Wanted w) {
    firma().DozvoliKorisnik.levels[rightsFieldIndex(payroll::kRightsField)] = 2;
    for (int k : {182, 183}) sql("INSERT INTO dOpstina (opsKluc, opsNaziv, opsMesto) VALUES (?, 'Opstina', ' ')", {k});
    const QString source = makeCompany(2013, "izvor");
    if (w != Wanted::Nothing) {
      EXPECT_TRUE(openDatabase("closing_izvor", source).ok);
      for (int pridones : {1, 2}) {
        const QSqlQuery q = exec(QSqlDatabase::database("closing_izvor", false),
                                 QString("INSERT INTO dOpstinPrid (oprOpstina, oprPridones, oprProcent) VALUES (182, %1, 9)")
                                     .arg(pridones));
        EXPECT_FALSE(q.lastError().isValid()) << q.lastError().text().toStdString();
      }
      closeDatabase("closing_izvor");
    }
    // Contribution 2 the target has: left out, named.
    if (w == Wanted::Some) sql("INSERT INTO dOpstinPrid (oprOpstina, oprPridones, oprProcent) VALUES (183, 2, 9)");
    const payroll::RateCopy copy{source, 182, 183};
    const ResultOf<payroll::RateCopyOutcome> r = payroll::copyRates(bazaFirma(), firma().DozvoliKorisnik, copy);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
    return Shown{payroll::rateCopyReport(r.value, copy), count2("dOpstinPrid", "oprOpstina = 183 AND oprPridones = 1")};
  }

  std::optional<Shown> assetDeletion(Wanted w) {
    firma().DozvoliKorisnik.levels[rightsFieldIndex(assets::kRightsField)] = assets::kLevelDelete;
    // Bought after the year: not for deletion.
    sql("INSERT INTO dOsnSr (osnKluc, osnNaziv, osnDatumNabavka) VALUES (2, 'Novo', '2025-01-01')");
    if (w != Wanted::Nothing) {
      sql("INSERT INTO dOsnSr (osnKluc, osnNaziv, osnDatumNabavka) VALUES (1, 'Staro', '2019-01-01')");
      sql("INSERT INTO dAmort (amoSifra, amoMesec, amoVidPromena, amoIznos) VALUES (1, '2019-01-01', 1, 10)");
    }
    if (w == Wanted::Some) {
      // A movement in a locked month stays, and so does its asset: named.
      sql("INSERT INTO dAmort (amoSifra, amoMesec, amoVidPromena, amoIznos) VALUES (1, '2019-02-28', 41, 1)");
      sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2019, 2)");
    }
    const qint64 before = count2("dAmort") + count2("dOsnSr");
    const ResultOf<assets::DeletionCounts> r = assets::deleteBefore(bazaFirma(), firma().DozvoliKorisnik, "2024", true, true);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
    return Shown{assets::deletionReport(r.value), before - count2("dAmort") - count2("dOsnSr")};
  }

  std::optional<Shown> accountAlignment(Wanted w) {
    if (w == Wanted::Some) return std::nullopt;
    firma().DozvoliKorisnik.levels[rightsFieldIndex(assets::kRightsField)] = assets::kLevelDelete;
    sql("INSERT INTO dOsnSr (osnKluc, osnNaziv, osnKonto) VALUES (1, 'Staro', '020')");
    sql("INSERT INTO dAmort (amoSifra, amoMesec, amoVidPromena, amoKonto, amoIznos) VALUES (1, '2019-01-01', 1, ?, 5)",
        {QString(w == Wanted::All ? "02" : "020")});
    const qint64 before = count2("dAmort", "amoKonto = '020'");
    const ResultOf<assets::Alignment> r = assets::alignAccounts(bazaFirma(), firma().DozvoliKorisnik);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
    return Shown{assets::alignmentReport(r.value), count2("dAmort", "amoKonto = '020'") - before};
  }

  std::optional<Shown> depreciationCalculation(Wanted w) {
    firma().DozvoliKorisnik.levels[rightsFieldIndex(assets::kRightsField)] = 2;
    sql("INSERT INTO dNomen (nomKluc, nomOpis, nomProcent) VALUES ('1', 'kompjuteri', 20)");
    // Asset 1 bought before the year; asset 2 of March's depreciation
    // calculated already (left out, named); with nothing wanted, asset 1
    // has no value to depreciate.
    for (int key : {1, 2})
      sql("INSERT INTO dOsnSr (osnKluc, osnNaziv, osnStatus, osnKonto, osnNomen, osnDelEdinica, osnNadPropis, "
          "osnDatumAktiviranje) VALUES (?, 'Sredstvo', '1', '020', '1', 1, 0, '2012-01-01')",
          {key});
    if (w != Wanted::Nothing)
      sql("INSERT INTO dAmort (amoSifra, amoMesec, amoVidPromena, amoKonto, amoIznos) VALUES (1, '2012-01-01', 1, "
          "'020', ?)",
          {Money::fromDenars(1200).toDb()});
    if (w != Wanted::All) {
      sql("INSERT INTO dAmort (amoSifra, amoMesec, amoVidPromena, amoKonto, amoIznos) VALUES (2, '2012-01-01', 1, "
          "'020', ?)",
          {Money::fromDenars(600).toDb()});
      sql("INSERT INTO dAmort (amoSifra, amoMesec, amoVidPromena, amoKonto, amoIznos) VALUES (2, '2013-03-01', 41, "
          "'020', ?)",
          {Money::fromDenars(10).toDb()});
    }
    const qint64 before = count2("dAmort", "amoVidPromena = 41");
    const ResultOf<assets::CalcDone> r = assets::calculateDepreciation(
        bazaFirma(), firma().DozvoliKorisnik, {QDate(2013, 3, 1), QDate(2013, 3, 31), QDate(2013, 3, 31)});
    EXPECT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
    const QString text = assets::depreciationCalcText(r.value);
    if (w == Wanted::All) EXPECT_TRUE(text.contains("redovi: 1, iznos: 20.00")) << text.toStdString();
    if (w != Wanted::All) EXPECT_TRUE(text.endsWith(":\n2")) << text.toStdString();
    return Shown{text, count2("dAmort", "amoVidPromena = 41") - before};
  }

  std::optional<Shown> depreciationPosting(Wanted w) {
    if (w == Wanted::Some) return std::nullopt;
    firma().DozvoliKorisnik.levels[rightsFieldIndex(assets::kRightsField)] = 2;
    for (const char* k : {"432", "029"})
      sql("INSERT INTO dKplan (kplKonto, kplNaziv, kplOpis) VALUES (?, 'Konto', 'Konto') ON CONFLICT DO NOTHING",
          {QString(k)});
    sql("INSERT INTO dOsnSr (osnKluc, osnNaziv, osnKonto, osnKontoOtpis, osnPolisa, osnDelEdinica) "
        "VALUES (1, 'Sredstvo', '020', '029', '432', 0)");
    // March's depreciation calculated, or none.
    if (w == Wanted::All)
      sql("INSERT INTO dAmort (amoSifra, amoMesec, amoVidPromena, amoKonto, amoIznos) VALUES (1, '2013-03-01', 41, "
          "'020', ?)",
          {Money::fromDenars(100).toDb()});
    const assets::PostingPeriod march{QDate(2013, 3, 1), QDate(2013, 3, 31), QDate(2013, 3, 1), QDate(2013, 3, 31)};
    const ResultOf<finance::Posted> r = assets::postDepreciation(bazaFirma(), firma().DozvoliKorisnik, march);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
    return Shown{assets::depreciationPostingText(r.value), count("nalVid = 'AMO'")};
  }

  std::optional<Shown> payPosting(Wanted w) {
    if (w == Wanted::Some) return std::nullopt;
    payfix::setLevel(2);
    sql("INSERT INTO dDelEdinica (ediKluc, ediOpis, ediOpstina) VALUES (1, 'Direkcija', 120), (2, 'Prodavnica', 130)");
    payfix::addRates(120, payfix::kRates);
    for (const char* k : {"24010", "23400", "23401", "23402", "23403", "23404", "24000", "42100", "42101", "42102",
                          "28110", "28300", "28400", "28410", "28420", "28491", "28010", "46011", "46025", "46030",
                          "76904", "46903"})
      sql("INSERT INTO dKplan (kplKonto, kplOpis, kplKnizi) VALUES (?, 'Konto', -1) ON CONFLICT DO NOTHING",
          {QString(k)});
    pddmpfix::PddmpTest::SetUpData();
    // No unit with net pay: nothing to post.
    if (w == Wanted::Nothing) sql("UPDATE dPlata SET plaNetoPlata = 0, plaBoleduvanje = 0");
    const ResultOf<payroll::PddmpDisplay> d = payroll::pddmpDisplay(bazaFirma(), {{2013, 3, 1}, 1, 999});
    EXPECT_TRUE(d.isOk()) << d.message().toStdString();
    const ResultOf<payroll::PayPosting> r =
        payroll::postPay(bazaFirma(), {firma().DozvoliKorisnik, payroll::kRightsField}, d.value);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
    return Shown{payroll::payPostingText(r.value), count("nalVid = 'PLATA'")};
  }

  std::optional<Shown> payCalculation(Wanted w) {
    if (w == Wanted::Some) return std::nullopt;
    payfix::setLevel(2);
    sql("INSERT INTO dDelEdinica (ediKluc, ediOpis, ediOpstina) VALUES (1, 'Direkcija', 120)");
    payfix::addRates(120, payfix::kRates);
    sql("INSERT INTO dNacin (nacKluc, nacOpis, nacNacin, nacKoeficient) VALUES (1, 'redovna', 1, 1)");
    payfix::addEmployee({1, "Ana", "Antova", "120", 300, 0});
    payroll::MonthParams mp = payroll::newMonthParams(2013, 3);
    payroll::applyYearDefaults(mp, *payroll::yearDefaults(2013));
    mp.casovi = 168;
    mp.vrednostBod = Money::fromDenars(50);
    const Result prepared = payroll::preparePay(bazaFirma(), firma().DozvoliKorisnik, mp, 120);
    EXPECT_TRUE(prepared.isOk()) << prepared.message().toStdString();
    // Its points taken off the pay row: the employee comes to no pay, and
    // nothing is written.
    if (w == Wanted::Nothing) sql("UPDATE dPlata SET plaBodoviRZ = 0");
    const ResultOf<payroll::CalcParams> p = payroll::calcParamsFor(bazaFirma(), {2013, 3, 1});
    EXPECT_TRUE(p.isOk()) << p.message().toStdString();
    const ResultOf<payroll::CalcRun> r = payroll::calculatePay(bazaFirma(), firma().DozvoliKorisnik, p.value);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString() << r.errorText().toStdString();
    // What it wrote: the pays and the month's work lines it adds.
    return Shown{payroll::calculationText(r.value), count2("dPlata", "plaNetoPlata > 0") + count2("dVidRabota")};
  }

  std::optional<Shown> groupAlignment(Wanted w) {
    sql("INSERT INTO dArtikal (artKluc, artOpis, artGrupa) VALUES ('A1', 'Artikal', 12)");
    auto line = [](const char* broj, const char* art, qint64 grupa) {
      Row r;
      r.broj = broj;
      r.art = art;
      r.grupa = grupa;
      put(r);
    };
    line("00001/13", "A1", w == Wanted::Nothing ? 12 : 5);
    // An article gone from the catalogue: its line is left, counted.
    if (w == Wanted::Some) line("00002/13", "B9", 5);
    const qint64 before = count2("dMater", "matGrupa = 12");
    const ResultOf<posting::AlignmentOutcome> r = posting::prilagodiGrupi(bazaFirma(), firma().DozvoliKorisnik, false);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString();
    return Shown{posting::alignmentMessage(r.value), count2("dMater", "matGrupa = 12") - before};
  }

  std::optional<Shown> purchasePriceRecalc(Wanted w) {
    auto line = [](int vid, const char* broj, double kol, double fakt, QDate datum) {
      Row r;
      r.vid = vid;
      r.broj = broj;
      r.kol = kol;
      r.fakt = fakt;
      r.datum = datum;
      put(r);
    };
    line(1, "P1", 10, 100, QDate(2013, 2, 1));
    // Nothing: the invoice's line holds its price already.
    line(41, "00001/13", 1, w == Wanted::Nothing ? 100 : 1, QDate(2013, 3, 1));
    const qint64 before =
        count2("dMater", "matVidDok = 41 AND matFaktCena = " + Money::fromDenars(100).toDb().toString());
    if (w == Wanted::Some) {
      // May is locked: its invoice keeps its price, named.
      line(41, "00002/13", 1, 1, QDate(2013, 5, 2));
      sql("INSERT INTO dZabrana (zabGodina, zabMesec) VALUES (2013, 5)");
    }
    const ResultOf<materials::RecalcOutcome> r = materials::recalculatePurchasePrices(
        bazaFirma(), {1, QDate(2013, 1, 1), QDate(2013, 12, 31)}, firma().DozvoliKorisnik, firma().ProfilFirma);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString();
    return Shown{r.value.message(),
                 count2("dMater", "matVidDok = 41 AND matFaktCena = " + Money::fromDenars(100).toDb().toString()) -
                     before};
  }

  std::optional<Shown> accountReplacement(Wanted w) {
    if (w == Wanted::Some) return std::nullopt;
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto) VALUES ('F', 1, 1, '2013-03-01', '10300')");
    // Nothing: the new account is the old one, every line holds it already.
    const finance::Access access{firma().DozvoliKorisnik, "dozNalozi"};
    const ResultOf<finance::Replaced> r =
        finance::replaceAccount(bazaFirma(), access, {"10300", w == Wanted::All ? "10400" : "10300", " "});
    EXPECT_TRUE(r.isOk()) << r.message().toStdString();
    return Shown{finance::replacementText(r.value), count("nalKonto = '10400'")};
  }

  std::optional<Shown> journalCopy(Wanted w) {
    if (w == Wanted::Some) return std::nullopt;
    sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto) VALUES ('F', 1, 1, '2013-03-01', '10300'), "
        "('F', 1, 2, '2013-03-01', '12000')");
    // Nothing: the source journal has no lines.
    const finance::CopyRequest req{companyDbPath(2013, "proba"), "F", w == Wanted::All ? 1 : 99, "K", 5};
    const ResultOf<int> r = finance::copyJournal(bazaFirma(), {firma().DozvoliKorisnik, "dozNalozi"}, req);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString();
    return Shown{finance::copyText(r.value), count("nalVid = 'K'")};
  }

  std::optional<Shown> unitRepair(Wanted w) {
    sql("INSERT INTO dDobkup (dobKluc, dobIme1, dobPatnik) VALUES (45, 'Partner', 3)");
    auto line = [](int stavka, qint64 partner) {
      sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPartner, nalPatnik) "
          "VALUES ('F', 1, ?, '2013-03-01', '12000', ?, 0)",
          {stavka, partner});
    };
    if (w != Wanted::Nothing) line(1, 45);
    // A partner missing from the register: its line is left, counted.
    if (w == Wanted::Some) line(2, 99);
    const app::UnitRepairResult r = app::repairBusinessUnits();
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    return Shown{app::unitRepairText(r), count("nalPatnik = 3")};
  }

  std::optional<Shown> codeListCopy(Wanted w) {
    firma().DozvoliKorisnik.levels[rightsFieldIndex("dozSifrarnici")] = 3;
    const QString source = makeCompany(2012, "stara");
    EXPECT_TRUE(openDatabase("closing_stara", source).ok);
    {
      const QSqlDatabase s = QSqlDatabase::database("closing_stara", false);
      // Bitola the company has: left as it is.
      exec(s, "INSERT INTO dMesta (mesNaziv) VALUES ('Bitola')");
      // An account the company holds with the same values as a column
      // stores them (trailing blanks, an empty description): no change.
      exec(s, "INSERT INTO dKplan (kplKonto, kplNaziv, kplOpis) VALUES ('100', 'Ziro smetka   ', ' ')");
      if (w != Wanted::Nothing) exec(s, "INSERT INTO dMesta (mesNaziv) VALUES ('Ohrid')");
      // A list whose table the source lacks is left out, named.
      if (w == Wanted::Some) exec(s, "DROP TABLE dProfCentar");
    }
    closeDatabase("closing_stara");
    sql("INSERT INTO dMesta (mesNaziv) VALUES ('Bitola')");
    sql("INSERT INTO dKplan (kplKonto, kplNaziv) VALUES ('100', 'Ziro smetka')");
    transfer::CodeListCopy copy;
    copy.sourcePath = source;
    copy.ticked = {"chkMesta", "chkProf", "chkKplan"};
    const ResultOf<transfer::CopyReport> r =
        transfer::copyCodeLists(bazaFirma(), firma().DozvoliKorisnik, copy, firma().PatekaFirma);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString();
    return Shown{transfer::copyClosing(r.value), count2("dMesta", "mesNaziv = 'Ohrid'")};
  }

  std::optional<Shown> unitDistribution(Wanted w) {
    sql("INSERT INTO dPatnik (patKluc, patIme) VALUES (2003, 'Edinica 3') ON CONFLICT DO NOTHING");
    auto posted = [](const char* broj) {
      sql("INSERT INTO dNalog (nalVid, nalBroj, nalStavka, nalDatum, nalKonto, nalPatnik, nalDokument) "
          "VALUES ('IF', ?, 1, '2013-03-15', '10201', 0, ?)",
          {QString(broj).left(5).toLongLong(), broj});
    };
    workbook::GridCells s;
    if (w == Wanted::Nothing) {
      // Not posted yet: passed over, and said.
      s.set(2, 'A', "3").set(2, 'C', "FAK").set(2, 'D', "03-0458");
    } else {
      posted("30456/13");
      s.set(2, 'A', "3").set(2, 'C', "FAK").set(2, 'D', "03-0456");
    }
    if (w == Wanted::Some) {
      // No business unit 2099: left out, named.
      posted("30457/13");
      s.set(3, 'A', "99").set(3, 'C', "FAK").set(3, 'D', "03-0457");
    }
    const transfer::ImportContext cx{.db = bazaFirma(), .rights = firma().DozvoliKorisnik, .shown = {}};
    const ResultOf<transfer::UnitDistributionReport> r =
        transfer::distributeUnits(cx, s, transfer::DistributionSide::Output, 2013);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString();
    return Shown{transfer::distributionDoneText(r.value), count("nalPatnik = 2003")};
  }

  std::optional<Shown> codeListDistribution(Wanted w) {
    firma().DozvoliKorisnik.levels[rightsFieldIndex("dozDDV")] = 4;
    const QString tpl = makeCompany(2013, "_a");
    EXPECT_TRUE(openDatabase("closing_tpl", tpl).ok);
    exec(QSqlDatabase::database("closing_tpl", false), "UPDATE dDobkup SET dobCena = 1 WHERE dobKluc = 1");
    exec(QSqlDatabase::database("closing_tpl", false),
         "INSERT INTO dDanok (danKluc, danOpis, danProcent) VALUES (81, 'Opsta', 18)");
    closeDatabase("closing_tpl");
    sql("UPDATE dDobkup SET dobCena = 1 WHERE dobKluc = 1");
    // The list names the open company and, but for all, a company the year
    // lacks: left out, named.
    QStringList names;
    if (w != Wanted::Nothing) names << QFileInfo(firma().PatekaFirma).fileName();
    if (w != Wanted::All) names << "nema.db";
    const QString list = jFolder() + "/Prenos/lista-zatvoranje.txt";
    QDir().mkpath(QFileInfo(list).absolutePath());
    QFile f(list);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((names.join("\r\n") + "\r\n").toUtf8());
    f.close();
    transfer::Distribution d;
    d.templatePath = tpl;
    d.ticked = {"chkTarifi"};
    d.yearFolder = QFileInfo(firma().PatekaFirma).absolutePath();
    const ResultOf<transfer::DistributionReport> r =
        transfer::distribute(firma().DozvoliKorisnik, d, list, firma().PatekaFirma);
    EXPECT_TRUE(r.isOk()) << r.message().toStdString();
    return Shown{transfer::distributionClosing(r.value), count2("dDanok", "danKluc = 81")};
  }

  std::optional<Shown> sheetDocument(Wanted w) {
    if (w == Wanted::Some) return std::nullopt;
    workbook::GridCells s;
    s.set(1, 'A', "G0001").set(1, 'B', "5310001").set(1, 'D', "Mleko").set(1, 'H', "2").set(1, 'L', "236");
    // A quantity of 0: the row is named and nothing is written.
    if (w == Wanted::Nothing) s.set(2, 'A', "G0001").set(2, 'B', "5310002").set(2, 'D', "Leb").set(2, 'H', "0").set(2, 'L', "5");
    const transfer::SheetHead head{.store = "10", .kind = "51", .date = "15-03-2013", .number = "1003/13", .path = "mart.xls"};
    const ResultOf<transfer::SheetDocument> d = transfer::shopBillDocument(s, head);
    EXPECT_TRUE(d.isOk()) << d.message().toStdString();
    const ResultOf<transfer::SheetReport> r = transfer::writeSheetDocument(bazaFirma(), firma().DozvoliKorisnik, d.value);
    const QString shown = r.isOk() ? transfer::sheetDoneText(d.value, r.value) : r.message();
    return Shown{shown, count2("dMater", "matMagacin = 10 AND matVidDok = 51")};
  }

  std::optional<Shown> backup(Wanted w) {
    if (w == Wanted::Nothing) {
      // The backup folder cannot be made: no backup, and why.
      QDir().mkpath(kFolder());
      QFile blocker(kFolder() + "/Backup");
      EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    if (w == Wanted::Some) {
      // A damaged company of another year is left out, named; a server's
      // databases cannot be spoilt so.
      if (dxtest::onServer()) {
        notHere_ = "a server's databases cannot be damaged as a file is, so its some is run on files";
        return std::nullopt;
      }
      const QString damaged = makeCompany(2012, "ostetena");
      EXPECT_TRUE(openDatabase("closing_ostetena", damaged).ok);
      for (int i = 0; i < 300; ++i)
        exec(QSqlDatabase::database("closing_ostetena"), "INSERT INTO dKplan (kplKonto, kplOpis) VALUES (?, ?)",
             {QString::number(10000 + i), QString(200, 'x')});
      exec(QSqlDatabase::database("closing_ostetena"), "PRAGMA wal_checkpoint(TRUNCATE)");
      closeDatabase("closing_ostetena");
      QFile f(damaged);
      EXPECT_TRUE(f.open(QIODevice::ReadWrite));
      f.seek(f.size() / 2);
      f.write(QByteArray(3 * 4096, '\x5a'));
    }
    app::BackupOutcome o;
    o.ok = app::backupAllDatabases(&o.folder, &o.error, {}, &o.leftOut, &o.copied);
    return Shown{app::protectClosing(o), o.copied};
  }

  static qint64 count2(const QString& table, const QString& where = "1 = 1") {
    return scalar(bazaFirma(), "SELECT COUNT(*) FROM " + table + " WHERE " + where).toLongLong();
  }

  // The case of each run of the list.
  std::map<dx::BulkRun, RunCase> cases() {
    return {{dx::BulkRun::Posting, [this](Wanted w) { return posting(w); }},
            {dx::BulkRun::PhaseCosts, [this](Wanted w) { return phaseCosts(w); }},
            {dx::BulkRun::Takeover, [this](Wanted w) { return takeover(w); }},
            {dx::BulkRun::CashBookPosting, [this](Wanted w) { return cashBookPosting(w); }},
            {dx::BulkRun::CashBookImport, [this](Wanted w) { return cashBookImport(w); }},
            {dx::BulkRun::StockImport, [this](Wanted w) { return stockImport(w); }},
            {dx::BulkRun::ClientInvoices, [this](Wanted w) { return clientInvoices(w); }},
            {dx::BulkRun::YearEndClosing, [this](Wanted w) { return yearEndClosing(w); }},
            {dx::BulkRun::ArticleTakeover, [this](Wanted w) { return articleTakeover(w); }},
            {dx::BulkRun::BranchTransfer, [this](Wanted w) { return branchTransfer(w); }},
            {dx::BulkRun::OtherIncomeTakeover, [this](Wanted w) { return otherIncomeTakeover(w); }},
            {dx::BulkRun::CarryOver, [this](Wanted w) { return carryOver(w); }},
            {dx::BulkRun::RateCopy, [this](Wanted w) { return rateCopy(w); }},
            {dx::BulkRun::AssetDeletion, [this](Wanted w) { return assetDeletion(w); }},
            {dx::BulkRun::AccountAlignment, [this](Wanted w) { return accountAlignment(w); }},
            {dx::BulkRun::DepreciationCalculation, [this](Wanted w) { return depreciationCalculation(w); }},
            {dx::BulkRun::DepreciationPosting, [this](Wanted w) { return depreciationPosting(w); }},
            {dx::BulkRun::PayPosting, [this](Wanted w) { return payPosting(w); }},
            {dx::BulkRun::PayCalculation, [this](Wanted w) { return payCalculation(w); }},
            {dx::BulkRun::GroupAlignment, [this](Wanted w) { return groupAlignment(w); }},
            {dx::BulkRun::PurchasePriceRecalc, [this](Wanted w) { return purchasePriceRecalc(w); }},
            {dx::BulkRun::AccountReplacement, [this](Wanted w) { return accountReplacement(w); }},
            {dx::BulkRun::JournalCopy, [this](Wanted w) { return journalCopy(w); }},
            {dx::BulkRun::UnitRepair, [this](Wanted w) { return unitRepair(w); }},
            {dx::BulkRun::CodeListCopy, [this](Wanted w) { return codeListCopy(w); }},
            {dx::BulkRun::UnitDistribution, [this](Wanted w) { return unitDistribution(w); }},
            {dx::BulkRun::CodeListDistribution, [this](Wanted w) { return codeListDistribution(w); }},
            {dx::BulkRun::SheetDocument, [this](Wanted w) { return sheetDocument(w); }},
            {dx::BulkRun::Backup, [this](Wanted w) { return backup(w); }}};
  }
};

TEST_P(ClosingRunsTest, TheRunSaysAllSomeOrNothing) {
  const auto [run, wanted] = GetParam();
  const std::map<dx::BulkRun, RunCase> all = cases();
  const auto it = all.find(run);
  ASSERT_NE(it, all.end()) << "the run " << runName(run) << " has no case here";
  const int before = lastClosing(run).made;
  const std::optional<Shown> shown = it->second(wanted);
  if (!shown) {
    // A run of one transaction: all of it or none.
    ASSERT_EQ(wanted, Wanted::Some) << runName(run);
    if (!notHere_.isEmpty()) GTEST_SKIP() << runName(run) << ": " << notHere_.toStdString();
    GTEST_SKIP() << runName(run) << " writes all or nothing";
  }
  const LastClosing last = lastClosing(run);
  ASSERT_GT(last.made, before) << runName(run) << " closed without its closing text: " << shown->message.toStdString();
  EXPECT_EQ(shown->message, last.text) << runName(run);
  switch (wanted) {
    case Wanted::Nothing:
      EXPECT_TRUE(last.outcome == ClosingOutcome::Nothing || last.outcome == ClosingOutcome::None) << shown->message.toStdString();
      EXPECT_EQ(shown->done, 0) << shown->message.toStdString();
      // Nothing done, and why: the opening line is followed by its reason
      // or by what was left out, unless it names the reason itself.
      EXPECT_TRUE(shown->message.contains('\n') || shown->message.contains(':')) << shown->message.toStdString();
      break;
    case Wanted::Some:
      EXPECT_EQ(last.outcome, ClosingOutcome::Some) << shown->message.toStdString();
      EXPECT_GT(shown->done, 0) << shown->message.toStdString();
      break;
    case Wanted::All:
      EXPECT_EQ(last.outcome, ClosingOutcome::All) << shown->message.toStdString();
      EXPECT_GT(shown->done, 0) << shown->message.toStdString();
      break;
  }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<dx::BulkRun, Wanted>>& info) {
  static const char* const kWanted[] = {"Nothing", "Some", "All"};
  return std::string(runName(std::get<0>(info.param))) + kWanted[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(EveryRun, ClosingRunsTest,
                         ::testing::Combine(::testing::ValuesIn(kBulkRuns),
                                            ::testing::Values(Wanted::Nothing, Wanted::Some, Wanted::All)),
                         caseName);

}  // namespace closing_runs
