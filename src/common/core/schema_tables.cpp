// Table definitions.  Each area keeps its tables in a function of its own,
// collected below per database kind.
#include "common/core/schema.h"
#include "common/core/journal_table.h"
#include "common/core/schema_codelists.h"
#include "common/core/dialect.h"
#include "common/core/numbering.h"
#include "common/core/session.h"

namespace dx::schema {

namespace {

using T = ColType;

// A column; `width` as Column::width says.
Column c(const char* n, ColType t, const char* extra = "", int width = 0) { return {n, t, extra, width}; }

void addNumbered(std::vector<Column>& cols, const char* stem, int from, int to, ColType t) {
  for (int i = from; i <= to; ++i) cols.push_back({QString("%1%2").arg(stem).arg(i), t, {}});
}

// Report parameters and scratch rows of grid reports.
std::vector<Table> naslovTables() {
  Table naslov{"Naslov", {c("firma", T::Text)}, {}, {}, {}};
  addNumbered(naslov.columns, "Datum", 1, 2, T::Date);
  addNumbered(naslov.columns, "Tekst", 1, 7, T::Text);
  addNumbered(naslov.columns, "Tekst", 10, 13, T::Text);
  naslov.columns.push_back(c("Tekst15", T::Text));
  addNumbered(naslov.columns, "Broj", 1, 7, T::Double);
  addNumbered(naslov.columns, "Iznos", 1, 15, T::Money);

  Table izlez{"Izlez", {c("Stavka", T::Long)}, {}, {}, {}};
  addNumbered(izlez.columns, "Datum", 1, 3, T::Date);
  addNumbered(izlez.columns, "Tekst", 1, 10, T::Text);
  addNumbered(izlez.columns, "Broj", 1, 4, T::Double);
  addNumbered(izlez.columns, "Iznos", 1, 13, T::Money);
  return {naslov, izlez};
}

// The workstation's active year.
std::vector<Table> vevezaTables() {
  return {Table{"dCekovi",
                {c("cekDatum", T::Date), c("cekStavka", T::Double), c("cekBanka", T::Double),
                 c("cekSerBroj", T::Text), c("cekTekovna", T::Text), c("cekIzdaden", T::Text),
                 c("cekIznos", T::Double)},
                {}, {}, {}}};
}

// Users and their access levels.
std::vector<Table> rightsTables() {
  Table t{"datPristap",
          {c("dozId", T::Long, "PRIMARY KEY AUTOINCREMENT"), c("dozVraboten", T::Text, "", 20),
           c("dozLozinka", T::Text)},
          {}, {}, {}};
  for (const char* f : kRightsFields) t.columns.push_back(c(f, T::Long, "NOT NULL DEFAULT 0"));
  return {t};
}

// Accounting code lists.  The chart of accounts is listed by account (its
// key) or by description (an index of its own).
std::vector<Table> accountingTables() {
  return {
      Table{"dKplan",
            {c("kplKonto", T::Text, "NOT NULL", 6), c("kplOpis", T::Text, "", 50), c("kplNaziv", T::Text, "", 20),
             c("kplKnizi", T::YesNo, "NOT NULL DEFAULT 0"), c("kplPartner", T::YesNo, "NOT NULL DEFAULT 0"),
             c("kplPatnik", T::YesNo, "NOT NULL DEFAULT 0"), c("kplDevizno", T::YesNo, "NOT NULL DEFAULT 0"),
             c("kplProf", T::YesNo, "NOT NULL DEFAULT 0")},
            {"kplKonto"}, {}, {{"kplOpis"}}},
      Table{"dVidNal", {c("vdnKluc", T::Text, "NOT NULL", 5), c("vdnOpis", T::Text, "", 30)}, {"vdnKluc"}, {}, {}},
  };
}

// The general journal and the posting-period locks.
//   key (kind, number, line): opening a journal, its numbers and lines;
//   (account, date, unit, debit, credit): cards and ledgers by account and
//     period, and balances by account, date and unit read from the index
//     alone;
//   (account, partner, date): partner cards and open items;
//   (date, kind, number, debit, credit) and (kind, number, date, debit,
//     credit): the journal review by period, in date or kind order, and
//     period filters of the reports, read from the index alone.
std::vector<Table> journalTables() {
  using namespace nalog;
  return {
      Table{kTable,
            {c(kVid, T::Text, "NOT NULL", kVidWidth), c(kBroj, T::Long, "NOT NULL", 7), c(kStavka, T::Long, "NOT NULL", 5),
             c(kDatum, T::Date), c(kKonto, T::Text, "", kKontoWidth), c(kPartner, T::Long, "DEFAULT 1", 5),
             c(kPatnik, T::Long, "DEFAULT 0", 5), c(kDokument, T::Text, "", kDokumentWidth), c(kOpis, T::Text, "", kOpisWidth),
             c(kDatIzd, T::Date), c(kDatDos, T::Date), c(kDolzi, T::Money, "NOT NULL DEFAULT 0"),
             c(kPobaruva, T::Money, "NOT NULL DEFAULT 0"), c(kDeviza, T::Text, "DEFAULT 'MKD'", kDevizaWidth),
             c(kDevDolzi, T::Money, "NOT NULL DEFAULT 0"), c(kDevPobaruva, T::Money, "NOT NULL DEFAULT 0")},
            {kVid, kBroj, kStavka},
            {},
            {{kKonto, kDatum, kPatnik, kDolzi, kPobaruva},
             {kKonto, kPartner, kDatum},
             {kDatum, kVid, kBroj, kDolzi, kPobaruva},
             {kVid, kBroj, kDatum, kDolzi, kPobaruva}}},
      Table{"dZabrana", {c("zabGodina", T::Long, "", 4), c("zabMesec", T::Long, "", 2)}, {}, {}, {}},
  };
}

// Stock-document lines of every store and kind (no header table: a document
// is its lines, under store, kind and number), and the dependent costs of
// receipts.  Amounts are money; the kind gives the direction of a quantity.
std::vector<Table> stockTables() {
  Table mater{"dMater",
              {c("matMagacin", T::Long, "NOT NULL", 5), c("matVidDok", T::Long, "NOT NULL", 3),
               c("matBrojDok", T::Text, "NOT NULL", 15), c("matStavka", T::Long, "NOT NULL", 5), c("matDatum", T::Date),
               c("matDospeva", T::Date), c("matPartner", T::Long, "DEFAULT 0", 5), c("matPatnik", T::Long, "DEFAULT 0", 5),
               c("matVidNalog", T::Text, "", 5), c("matBrojNalog", T::Long, "DEFAULT 0", 7), c("matOrgDatum", T::Date),
               c("matOrgDokum", T::Text, "", 20), c("matZabeleska", T::Text, "", 50), c("matArtikal", T::Text, "", 15),
               c("matEdm", T::Text, "", 3), c("matKolicina", T::Double, "DEFAULT 0"), c("matPaketi", T::Long, "DEFAULT 0", 7),
               c("matGrupa", T::Long, "DEFAULT 0", 4), c("matFaktCena", T::Money, "DEFAULT 0"),
               c("matZavTros", T::Money, "DEFAULT 0"), c("matProdazna", T::Money, "DEFAULT 0"),
               c("matDanok", T::Money, "DEFAULT 0"), c("matTarifa", T::Long, "DEFAULT 0", 3),
               c("matProcent", T::Double, "DEFAULT 0", 3), c("matRabatIzn", T::Money, "DEFAULT 0"),
               c("matRabatProc", T::Double, "DEFAULT 0", 3), c("matRabatIzn1", T::Money, "DEFAULT 0"),
               c("matRabatProc1", T::Double, "DEFAULT 0", 3), c("matRabatIzn2", T::Money, "DEFAULT 0"),
               c("matRabatProc2", T::Double, "DEFAULT 0", 3), c("matDeviza", T::Text, "DEFAULT 'MKD'", 3),
               c("matDevCena", T::Money, "DEFAULT 0"), c("matDevKurs", T::Double, "DEFAULT 0"),
               c("matProfCentar", T::Text, "", 10)},
              {},
              {{"matMagacin", "matVidDok", "matBrojDok", "matStavka"}},
              // The article's index carries what the moving average reads, so the
              // average walks the index alone.
              {{"matArtikal", "matMagacin", "matDatum", "matVidDok", "matKolicina", "matFaktCena", "matZavTros",
                "matRabatIzn"},
               {"matMagacin", "matVidDok", "matDatum"}}};
  mater.statements.push_back([](const Dialect& d) { return numbering::documentNumberIndexSql(d); });
  Table trosoci{"dTrosoci",
                {c("trsMagacin", T::Long, "NOT NULL", 5), c("trsVidPriem", T::Long, "NOT NULL", 3),
                 c("trsBrojPriem", T::Text, "NOT NULL", 15), c("trsVidTrosok", T::Long, "NOT NULL", 3),
                 c("trsDokument", T::Text, "", 20), c("trsPartner", T::Long, "DEFAULT 0", 5), c("trsDatum", T::Date),
                 c("trsDospeva", T::Date), c("trsIznos", T::Money, "DEFAULT 0"), c("trsDanok", T::Money, "DEFAULT 0")},
                {"trsMagacin", "trsVidPriem", "trsBrojPriem", "trsVidTrosok"},
                {},
                {}};
  return {mater, trosoci};
}

// Business units.  The two rates may be NULL in older data; the login sets
// them to 0.
std::vector<Table> organisationTables() {
  return {
      // Business units (sales representatives), keys 1 to 99998: the VAT
      // month (0: none), the discount on invoices in per cent and the
      // profit centre (a dProfCentar key).
      Table{"dPatnik",
            {c("patKluc", T::Long, "NOT NULL", 5), c("patIme", T::Text, "", 50), c("patMobilen", T::Text, "", 16),
             c("patTelefon", T::Text, "", 16), c("patAdresa", T::Text, "", 16), c("patRabatSki", T::Long, "DEFAULT 0", 2),
             c("patRabatFri", T::Double, "DEFAULT 0", 3), c("patProfCentar", T::Text, "", 10)},
            {"patKluc"}, {}, {{"patIme"}, {"patProfCentar"}}},
      // Profit centres under a short text code.
      Table{"dProfCentar", {c("prfKluc", T::Text, "NOT NULL", 10), c("prfNaziv", T::Text, "", 30)}, {"prfKluc"}, {},
            {{"prfNaziv"}}},
      // Business objects: below 10 material warehouses, 10 to 19 shops, 20
      // and above hospitality outlets.  The place is held by its name.
      Table{"dDelObj",
            {c("delKluc", T::Long, "NOT NULL", 5), c("delIme", T::Text, "", 30), c("delTelefon", T::Text, "", 30),
             c("delMesto", T::Text, "", 20)},
            {"delKluc"}, {}, {{"delIme"}, {"delMesto"}}},
      // Document kinds: below 40 they add to stock, 40 to 79 take from it,
      // 80 and above leave it; the journal kind they are posted under.
      Table{"dDokum", {c("dokKluc", T::Long, "NOT NULL", 3), c("dokOpis", T::Text, "", 30), c("dokVidNalog", T::Text, "", 5)},
            {"dokKluc"}, {}, {{"dokOpis"}}},
      // Persons engaged on projects (issuers and executors of work orders).
      Table{"dProdavaci",
            {c("prdKluc", T::Long, "NOT NULL", 5), c("prdIme", T::Text, "", 30), c("prdMobilen", T::Text, "", 16),
             c("prdTelefon", T::Text, "", 16), c("prdAdresa", T::Text, "", 16)},
            {"prdKluc"}, {}, {{"prdIme"}}},
  };
}

// Cash desk code lists.
std::vector<Table> cashTables() {
  return {Table{"dVidDokBlagajna",
                {c("bldKluc", T::Long, "NOT NULL", 3), c("bldOpis", T::Text, "", 30), c("bldKonto", T::Text, "", 6)},
                {"bldKluc"}, {}, {}}};
}

// Rules of the financial statements and management schemes.
std::vector<Table> statementTables() {
  return {Table{"dBilansi",
                {c("bilBilans", T::Long, "NOT NULL"), c("bilAOP", T::Long, "NOT NULL"), c("bilAOPopis", T::Text),
                 c("bilKonto", T::Text, "NOT NULL"), c("bilProcent", T::Double, "DEFAULT 100"),
                 c("bilKolona", T::Long, "DEFAULT 2"), c("bilSobira", T::Long, "DEFAULT 1"),
                 c("bilStrana", T::Long, "DEFAULT 3"), c("bilPS", T::Long, "DEFAULT 1")},
                {"bilBilans", "bilAOP", "bilKonto"}, {}, {}}};
}

// The company's own settings: its profile (common/core/company_profile.h).
std::vector<Table> settingTables() { return {Table{"dProfil", {c("prfProfil", T::Text)}, {}, {}, {}}}; }

std::vector<Table> companyTables() {
  std::vector<Table> all;
  for (auto part : {settingTables(), accountingTables(), codeListTables(), articleTables(), journalTables(), stockTables(), partnerTables(), organisationTables(),
                    cashTables(), statementTables()})
    for (auto& t : part) all.push_back(std::move(t));
  return all;
}

}  // namespace

const std::vector<Table>& tables(DbKind kind) {
  static const std::vector<Table> company = companyTables();
  static const std::vector<Table> rights = rightsTables();
  static const std::vector<Table> naslov = naslovTables();
  static const std::vector<Table> veveza = vevezaTables();
  switch (kind) {
    case DbKind::Company: return company;
    case DbKind::Rights: return rights;
    case DbKind::Naslov: return naslov;
    case DbKind::Veveza: return veveza;
  }
  return company;
}

}  // namespace dx::schema
