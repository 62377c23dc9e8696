// The payroll's master tables: the employee file (one row per employee, the
// pay data every pay copies), the payroll business units (the first unit's
// municipality chooses the contribution and tax rates) and the company's
// own registration and bank data (one row); the contributions and their
// rates per municipality, the kinds of earnings and deductions, the
// creditors, and each month's work lines and deductions.
//
// Several employee columns keep names of an older meaning; what each holds:
//   kadRbrSpisok    private pension fund: 0 none, 1 and 2 the two funds
//   kadRabMesto     a second current or savings account number
//   kadKolonaSloz   beneficiary-service code (0 none)
//   kadKoefSloz     exemption from contributions and personal tax (0 none)
//   kadMleko        union membership: 1 a member (the union fee is withheld)
//   kadPtt          municipality of residence, dOpstina.opsKluc kept as text
//   kadSindikat     yes: the employee's points give the gross pay
// and of the company row:
//   firKluc         the company name
//   firPotpisnik    the fax number
//   firSvojstvo     the municipality
// (who signs the returns and in what capacity: firPotpisnikIme and
// firPotpisnikSvojstvo).
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "common/core/report/company_source.h"
#include "payroll/core/company_data.h"

namespace dx::schema {

namespace {

using T = ColType;

using columns::c;

const Registration payroll(DbKind::Company, [] {
  Table kadrova{"dKadrova",
                {c("kadKluc", T::Long, "NOT NULL", 6),
                 c("kadPrezime", T::Text, "", 50),
                 c("kadTatIme", T::Text, "", 30),
                 c("kadIme", T::Text, "", 30),
                 c("kadDelEdinica", T::Long, "DEFAULT 1", 5),
                 c("kadRbrSpisok", T::Long, "DEFAULT 0", 1),
                 c("kadProfCentar", T::Text, "", 10),
                 c("kadLicnaKarta", T::Text, "", 20),
                 c("kadMaticBroj", T::Text, "", 20),
                 c("kadRabKniska", T::Text, "", 20),
                 c("kadStepenKval", T::Text, "", 5),
                 c("kadZanimanje", T::Text, "", 30),
                 c("kadRabMesto", T::Text, "", 30),
                 c("kadKolonaSloz", T::Long, "DEFAULT 0", 2),
                 c("kadKoefSloz", T::Long, "DEFAULT 0", 2),
                 c("kadRabOdnos", T::Long, "DEFAULT 1", 1),
                 c("kadVraboten", T::Date),
                 c("kadPrestanok", T::Date),
                 c("kadBodRZ", T::Double, "DEFAULT 0", 9),
                 c("kadBodMT", T::Double, "DEFAULT 0", 9),
                 c("kadHrana", T::Long, "DEFAULT 0", 1),
                 c("kadPrevoz", T::Long, "DEFAULT 0", 1),
                 c("kadMleko", T::Long, "DEFAULT 0", 1),
                 c("kadBanka", T::Long, "DEFAULT 0", 5),
                 c("kadNacinIsplata", T::Long, "DEFAULT 3", 1),
                 c("kadTekStedna", T::Text, "", 20),
                 c("kadUlica", T::Text, "", 50),
                 c("kadMesto", T::Text, "", 20),
                 c("kadPtt", T::Text, "", 3),
                 c("kadTelefon", T::Text, "", 40),
                 c("kadMobilen", T::Text, "", 40),
                 c("kadSindikat", T::YesNo, "DEFAULT 0")},
                {"kadKluc"},
                {},
                {{"kadPrezime"}, {"kadBanka"}, {"kadDelEdinica"}}};
  kadrova.version = 21;
  Table edinica{"dDelEdinica",
                {c("ediKluc", T::Long, "NOT NULL", 5), c("ediOpis", T::Text, "", 30),
                 c("ediOpstina", T::Long, "DEFAULT 182", 5)},
                {"ediKluc"},
                {},
                {{"ediOpis"}}};
  edinica.version = 21;
  Table firma{"dFirma",
              {c("firKluc", T::Text, "NOT NULL", 50), c("firAdresa", T::Text, "", 50), c("firTelefon", T::Text, "", 50),
               c("firPotpisnik", T::Text, "", 30), c("firSvojstvo", T::Text, "", 30), c("firEDB", T::Text, "", 15),
               c("firRegBroj", T::Text, "", 15), c("firStatistika", T::Text, "", 15), c("firGranka", T::Text, "", 15),
               c("firBanka1", T::Long, "DEFAULT 0", 5), c("firZiroSmetka1", T::Text, "", 20),
               c("firBanka2", T::Long, "DEFAULT 0", 5), c("firZiroSmetka2", T::Text, "", 20),
               c("firBanka3", T::Long, "DEFAULT 0", 5), c("firZiroSmetka3", T::Text, "", 20),
               // The address and contacts the returns and the pension fund's
               // file carry, each on its own.
               c("firBroj", T::Text, "", 10), c("firMesto", T::Text, "", 30), c("firGrad", T::Text, "", 30),
               c("firPtt", T::Text, "", 10), c("firEmail", T::Text, "", 60), c("firLice", T::Text, "", 30),
               c("firLiceTelefon", T::Text, "", 30), c("firPotpisnikIme", T::Text, "", 30),
               c("firPotpisnikSvojstvo", T::Text, "", 30)},
              {},
              {},
              {{"firKluc"}}};
  firma.version = 33;

  // The contributions and taxes on pay (codes 0-99; the code's range is its
  // treatment), the municipalities (0-999) and each contribution's rate and
  // payee accounts per municipality, the current year's and earlier
  // years' (MG).
  Table pridones{"dMatPridones", {c("mprKluc", T::Long, "NOT NULL", 2), c("mprOpis", T::Text, "", 50)}, {"mprKluc"},
                 {}, {{"mprOpis"}}};
  pridones.version = 22;
  Table opstina{"dOpstina",
                {c("opsKluc", T::Long, "NOT NULL", 3), c("opsNaziv", T::Text, "", 30), c("opsMesto", T::Text, "", 30)},
                {"opsKluc"},
                {},
                {{"opsNaziv"}}};
  opstina.version = 22;
  Table opstinPrid{"dOpstinPrid",
                   {c("oprOpstina", T::Long, "NOT NULL DEFAULT 0", 3),
                    c("oprPridones", T::Long, "NOT NULL DEFAULT 0", 2),
                    c("oprProcent", T::Double, "DEFAULT 0", 3),
                    c("oprPrimac", T::Text, "", 60),
                    c("oprBanka", T::Long, "DEFAULT 0", 5),
                    c("oprZiroSka", T::Text, "", 20),
                    c("oprUplatnaSka", T::Text, "", 20),
                    c("oprPrihSifra", T::Text, "", 20),
                    c("oprBudzet", T::Text, "", 20),
                    c("oprZiroSkaMG", T::Text, "", 20),
                    c("oprUplatnaSkaMG", T::Text, "", 20),
                    c("oprPrihSifraMG", T::Text, "", 20),
                    c("oprBudzetMG", T::Text, "", 20)},
                   {},
                   {{"oprOpstina", "oprPridones"}},
                   {{"oprPridones"}}};
  opstinPrid.version = 22;
  // The kinds of earnings and deductions (nacNacin: yes entered in hours,
  // no as an amount) and the creditors of deductions.
  Table nacin{"dNacin",
              {c("nacKluc", T::Long, "NOT NULL", 2), c("nacOpis", T::Text, "", 50), c("nacNacin", T::YesNo, "DEFAULT 0"),
               c("nacTretman", T::YesNo, "DEFAULT 0"), c("nacKoeficient", T::Double, "DEFAULT 0", 5)},
              {"nacKluc"},
              {},
              {{"nacOpis"}}};
  nacin.version = 22;
  Table kreditor{"dKreditor",
                 {c("kreKluc", T::Long, "NOT NULL", 5), c("kreNaziv", T::Text, "", 50), c("kreBanka", T::Long, "DEFAULT 0", 5),
                  c("kreZiroSka", T::Text, "", 20), c("kreOpis", T::Text, "", 50),
                  c("kreSifUplata", T::Text, "DEFAULT '220'", 3)},
                 {"kreKluc"},
                 {},
                 {{"kreNaziv"}}};
  kreditor.version = 22;
  // A month's hours and amounts by kind and its deductions by creditor, one
  // row per line (the row identity tells two equal lines apart).
  Table vidRabota{"dVidRabota",
                  {c("vidGodina", T::Long, "NOT NULL DEFAULT 0", 4), c("vidMesec", T::Long, "NOT NULL DEFAULT 0", 2),
                   c("vidVraboten", T::Long, "NOT NULL DEFAULT 0", 6), c("vidRabota", T::Long, "DEFAULT 0", 2),
                   c("vidCasovi", T::Long, "DEFAULT 0", 3), c("vidIznos", T::Money, "DEFAULT 0"),
                   c("vidDelEdinica", T::Long, "DEFAULT 0", 5), c("vidRbrSpisok", T::Long, "DEFAULT 0", 1)},
                  {},
                  {},
                  {{"vidGodina", "vidMesec", "vidVraboten"}, {"vidVraboten"}, {"vidRabota"}}};
  // A pay's calculation writes the amount of most of the month's rows: the
  // room kept in each page lets it write them where they stand.
  vidRabota.statements.push_back([](const Dialect& d) { return d.spareRoomSql("dVidRabota", 50); });
  vidRabota.version = 24;
  Table zadrska{"dZadrska",
                {c("zadGodina", T::Long, "NOT NULL DEFAULT 0", 4), c("zadMesec", T::Long, "NOT NULL DEFAULT 0", 2),
                 c("zadVraboten", T::Long, "NOT NULL DEFAULT 0", 6), c("zadKreditor", T::Long, "DEFAULT 0", 5),
                 c("zadDokument", T::Text, "", 50), c("zadIznos", T::Money, "DEFAULT 0")},
                {},
                {},
                {{"zadGodina", "zadMesec", "zadVraboten"}, {"zadVraboten"}, {"zadKreditor"}}};
  zadrska.version = 22;
  // One pay (year, month, pay number): its parameters, one pay row per
  // employee and one contribution or tax row per pay row and rate.  Columns
  // whose names keep an older meaning:
  //   mesMinZdravstvo  the MAXIMUM contribution base (whole denars)
  //   mesMleko         the minimum contribution base as a percentage of
  //                    mesMinPIO (the 100 % minimal gross pay)
  //   plaMleko         hours of sick leave paid by the Fund (kinds 40-49)
  //   plaKakoMleko     a copy of the employee's union membership (kadMleko)
  //   plaPridNadBruto  contributions on top of the gross (codes 50-89)
  Table mesec{"dMesec",
              {c("mesGodina", T::Long, "NOT NULL DEFAULT 0", 4), c("mesMesec", T::Long, "NOT NULL DEFAULT 0", 2),
               c("mesBroj", T::Long, "NOT NULL DEFAULT 1", 1), c("mesCasovi", T::Long, "DEFAULT 0", 3),
               c("mesKonecna", T::YesNo, "DEFAULT 1"), c("mesMinPIO", T::Money, "DEFAULT 0"),
               c("mesMinZdravstvo", T::Money, "DEFAULT 0"), c("mesDoplataZdravstvo", T::Money, "DEFAULT 0"),
               c("mesDoplataDopolnZdrav", T::Money, "DEFAULT 0"), c("mesKoeficient", T::Double, "DEFAULT 0", 9),
               c("mesVrednostBod", T::Money, "DEFAULT 0"), c("mesHrana", T::Money, "DEFAULT 0"),
               c("mesPrevoz", T::Money, "DEFAULT 0"), c("mesMleko", T::Double, "DEFAULT 0", 9),
               c("mesOsloboduvanje", T::Money, "DEFAULT 0")},
              {"mesGodina", "mesMesec", "mesBroj"},
              {},
              {}};
  mesec.version = 23;
  Table plata{"dPlata",
              {c("plaGodina", T::Long, "NOT NULL DEFAULT 0", 4),
               c("plaMesec", T::Long, "NOT NULL DEFAULT 0", 2),
               c("plaVraboten", T::Long, "NOT NULL DEFAULT 0", 6),
               c("plaIme", T::Text, "", 30),
               c("plaPrezime", T::Text, "", 50),
               c("plaOpstina", T::Text, "", 3),
               c("plaPlataBroj", T::Long, "NOT NULL DEFAULT 1", 1),
               c("plaKonecna", T::YesNo, "DEFAULT 1"),
               c("plaProfCentar", T::Text, "", 10),
               c("plaDelEdinica", T::Long, "DEFAULT 0", 5),
               c("plaRbrSpisok", T::Long, "DEFAULT 0", 1),
               c("plaCasNeto", T::Long, "DEFAULT 0", 4),
               c("plaNetoPlata", T::Money, "DEFAULT 0"),
               c("plaCasBoled", T::Long, "DEFAULT 0", 4),
               c("plaBoleduvanje", T::Money, "DEFAULT 0"),
               c("plaZadrski", T::Money, "DEFAULT 0"),
               c("plaOsloboduvanje", T::Money, "DEFAULT 0"),
               c("plaPersDanok15", T::Money, "DEFAULT 0"),
               c("plaPersDanok18", T::Money, "DEFAULT 0"),
               c("plaPersDanok24", T::Money, "DEFAULT 0"),
               c("plaPridBruto1", T::Money, "DEFAULT 0"),
               c("plaPridDoplata", T::Money, "DEFAULT 0"),
               c("plaPridNadBruto", T::Money, "DEFAULT 0"),
               c("plaKakoHrana", T::Long, "DEFAULT 0", 1),
               c("plaKakoPrevoz", T::Long, "DEFAULT 0", 1),
               c("plaKakoMleko", T::Long, "DEFAULT 0", 1),
               c("plaHrana", T::Money, "DEFAULT 0"),
               c("plaPrevoz", T::Money, "DEFAULT 0"),
               c("plaMleko", T::Long, "DEFAULT 0", 4),
               c("plaBodoviRZ", T::Double, "DEFAULT 0", 9),
               c("plaBodoviMT", T::Double, "DEFAULT 0", 9),
               c("plaVrednostBod", T::Money, "DEFAULT 0"),
               c("plaNacinIsplata", T::Long, "DEFAULT 3", 1),
               c("plaBanka", T::Long, "DEFAULT 0", 5),
               c("plaTekStedna", T::Text, "", 20)},
              {"plaGodina", "plaMesec", "plaPlataBroj", "plaVraboten"},
              {},
              {{"plaDelEdinica"}, {"plaBanka"}}};
  plata.statements.push_back([](const Dialect& d) { return d.spareRoomSql("dPlata", 50); });
  plata.version = 24;
  Table pridonesPlata{"dPridones",
                      {c("priGodina", T::Long, "NOT NULL DEFAULT 0", 4), c("priMesec", T::Long, "NOT NULL DEFAULT 0", 2),
                       c("priPlataBroj", T::Long, "NOT NULL DEFAULT 1", 1),
                       c("priVraboten", T::Long, "NOT NULL DEFAULT 0", 6), c("priDelEdinica", T::Long, "DEFAULT 0", 5),
                       c("priOpstina", T::Long, "DEFAULT 0", 3), c("priPridones", T::Long, "NOT NULL DEFAULT 0", 2),
                       c("priKonecna", T::YesNo, "DEFAULT 1"), c("priIznos", T::Money, "DEFAULT 0"),
                       c("priProcent", T::Double, "DEFAULT 0", 9), c("priBanka", T::Long, "DEFAULT 0", 5),
                       c("priZiroSka", T::Text, "", 20), c("priUplatSka", T::Text, "", 20),
                       c("priPrihSifra", T::Text, "", 20), c("priBudzet", T::Text, "", 20)},
                      {"priGodina", "priMesec", "priPlataBroj", "priVraboten", "priPridones"},
                      {},
                      {{"priPridones"}}};
  pridonesPlata.statements.push_back([](const Dialect& d) { return d.spareRoomSql("dPridones", 50); });
  pridonesPlata.version = 24;
  return std::vector<Table>{kadrova, edinica, firma,    pridones, opstina, opstinPrid, nacin,
                            kreditor, vidRabota, zadrska, mesec, plata,   pridonesPlata};
});

// The company's data (dFirma) is the company on every paper of the payroll,
// never partner 1.
const report::CompanySourceRegistration payrollPapers({"Plata"}, &payroll::payrollCompanyFields);

}  // namespace

}  // namespace dx::schema
