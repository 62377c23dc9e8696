// The tables of the tax on other income: the taxpayers (natural persons paid
// outside employment), the payments made to them with the personal tax
// withheld, the descriptions of payments and the revenue office's kinds of
// income.
//
// A taxpayer's key is text holding the dossier number in decimal digits: the
// register is ordered by that text (10 before 2) and a new key is the
// largest numeric value plus 1 (see taxpayers.h).  A payment's taxpayer
// holds the same text.
//
// Of a payment:
//   pdPers15   the tax of the rate
//   pdPers18   always 0 from the entry
//   pdPers24   the exemption when it is a deduction ("odbitok"), else 0
//   pdOslobod  the exemption when it is a tax exemption, else 0
// and of a kind of income, pdVidUplata holds the treasury account's three
// parts (3, 3 and 5 characters) run together.
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "common/core/report/company_source.h"
#include "othertax/core/kept_sums.h"
#include "payroll/core/company_data.h"

namespace dx::schema {

namespace {

using T = ColType;

using columns::c;

const Registration otherTax(DbKind::Company, [] {
  Table obvrznik{"PDobvrznik",
                 {c("pdObvKluc", T::Text, "NOT NULL", 5),
                  c("PDobvIme", T::Text, "", 30),
                  c("PDobvPrezime", T::Text, "", 30),
                  c("PDobvEMBG", T::Text, "", 13),
                  c("pdobvAdresa", T::Text, "", 30),
                  c("pdobvPtt", T::Text, "", 4),
                  c("pdobvMesto", T::Text, "", 30),
                  c("pdObvTelefon", T::Text, "", 30),
                  c("pdobvZabeleska", T::Text, "", 150),
                  c("pdobvBanka", T::Long, "DEFAULT 0", 5),
                  c("PDobvTekovna", T::Text, "", 30),
                  c("pdObvOpstina", T::Long, "DEFAULT 0", 3),
                  c("pdObvOpis", T::Text, "", 15),
                  c("pdObvIznos", T::Money, "DEFAULT 0"),
                  c("pdObvDelEdinica", T::Long, "DEFAULT 0", 5)},
                 {"pdObvKluc"},
                 {},
                 {{"PDobvEMBG"}, {"PDobvPrezime"}, {"PDobvIme"}, {"pdobvMesto"}}};
  // 25: the index of the place, the taxpayer list's third order.
  obvrznik.version = 25;
  Table isplata{"pdIsplata",
                {c("pdZaSto", T::Text, "NOT NULL", 15),
                 c("pdObvrznik", T::Text, "NOT NULL", 5),
                 c("pdDatum", T::Date, "NOT NULL"),
                 c("pdVid", T::Long, "DEFAULT 0", 2),
                 c("pdDokument", T::Text, "", 30),
                 c("pdOpis", T::Text, "", 100),
                 c("pdNeto", T::Money, "DEFAULT 0"),
                 c("pdPers15", T::Money, "DEFAULT 0"),
                 c("pdPers18", T::Money, "DEFAULT 0"),
                 c("pdPers24", T::Money, "DEFAULT 0"),
                 c("pdOslobod", T::Money, "DEFAULT 0")},
                {"pdZaSto", "pdObvrznik", "pdDatum"},
                {},
                // The review's first order reads its first page along the
                // last; the day's sums are worked out again along it.
                {{"pdObvrznik"}, {"pdVid"}, {"pdDatum"}, {"pdZaSto", "pdDatum", "pdObvrznik"}}};
  isplata.version = 26;
  // The sums of the payments (kept_sums.h), kept by the database itself with
  // every insert, change and delete of a payment, whoever writes it: the
  // review's totals of a period and the annual return read these rows
  // instead of every payment.  A company of an earlier build gains them
  // filled from its payments.
  Table zbir{"pdIsplataZbir",
             {c("pzZaSto", T::Text, "NOT NULL", 15), c("pzVid", T::Long, "NOT NULL DEFAULT 0", 2),
              c("pzDatum", T::Date, "NOT NULL"), c("pzBroj", T::Long, "DEFAULT 0"),
              c("pzIzvan", T::Long, "DEFAULT 0", 1), c("pzNeto", T::Money, "DEFAULT 0"),
              c("pzPers15", T::Money, "DEFAULT 0"), c("pzPers18", T::Money, "DEFAULT 0"),
              c("pzPers24", T::Money, "DEFAULT 0"), c("pzPlata24", T::Money, "DEFAULT 0"),
              c("pzOslobod", T::Money, "DEFAULT 0")},
             {"pzZaSto", "pzVid", "pzDatum"},
             {},
             {{"pzDatum"}}};
  keepSums(zbir, othertax::keptSums(othertax::KeptSums::Days), "dx_isplata_zbir");
  zbir.version = 26;
  Table god{"pdIsplataGod",
            {c("pgGodina", T::Long, "NOT NULL", 4), c("pgVid", T::Long, "NOT NULL DEFAULT 0", 2),
             c("pgObvrznik", T::Text, "NOT NULL", 5), c("pgBroj", T::Long, "DEFAULT 0"),
             c("pgIzvan", T::Long, "DEFAULT 0", 1), c("pgNeto", T::Money, "DEFAULT 0"),
             c("pgPers15", T::Money, "DEFAULT 0"), c("pgOslobod", T::Money, "DEFAULT 0"),
             c("pgPers24", T::Money, "DEFAULT 0")},
            {"pgGodina", "pgVid", "pgObvrznik"},
            {},
            {}};
  keepSums(god, othertax::keptSums(othertax::KeptSums::Years), "dx_isplata_god");
  god.version = 26;
  Table zaSto{"PDZaSto",
              {c("pdStoSifra", T::Text, "NOT NULL", 10), c("PDStoOpis", T::Text, "", 100),
               c("PDStoVid", T::Long, "DEFAULT 0", 5)},
              {"pdStoSifra"},
              {},
              {{"PDStoVid"}}};
  zaSto.version = 24;
  Table vid{"PDvidIsplata",
            {c("PDvidKluc", T::Long, "NOT NULL", 2), c("PDvidOpis", T::Text, "", 150),
             c("PDvidCel30", T::Text, "", 50), c("PDvidSifra30", T::Text, "", 3), c("PDvidCel50", T::Text, "", 50),
             c("pdVidUplata", T::Text, "", 11), c("pdVidPrihodna", T::Text, "", 6)},
            {"PDvidKluc"},
            {},
            {}};
  vid.version = 24;
  return std::vector<Table>{obvrznik, isplata, zbir, god, zaSto, vid};
});

// The payer of the payments outside employment is the company of the
// payroll (its dFirma row) on every paper of theirs, never partner 1.
const report::CompanySourceRegistration otherIncomePapers({"DrugiIsplati"}, &payroll::payrollCompanyFields);

}  // namespace

}  // namespace dx::schema
