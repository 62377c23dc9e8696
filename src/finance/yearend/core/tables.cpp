// The tables of the year-end work: the rules of the financial statements and
// management schemes in the company database, and the computed statement of
// the last computation in the workstation's report database.
//
// A rule (dBilansi) is named by its scheme, line and account text; a scheme
// holds a line as soon as one rule names it.  bilKonto is an account prefix,
// a letter A to E with the number of another line of the same scheme (a
// formula), or a blank (the line's text alone).
//
// The computed statement (datBilansi) holds one row per line written:
//   Kolona0  0, or the note number the user typed against the line
//   Kolona1  the current year's amount (the rules of column 2)
//   Kolona2  the previous year's amount
//   Kolona3  0
#include "common/core/db/schema.h"

namespace dx::schema {

namespace {

using T = ColType;

using columns::c;

const Registration statementRules(DbKind::Company, [] {
  return std::vector<Table>{Table{"dBilansi",
                                  {c("bilBilans", T::Long, "NOT NULL", 3), c("bilAOP", T::Long, "NOT NULL", 3),
                                   c("bilAOPopis", T::Text, "", 40), c("bilKonto", T::Text, "NOT NULL", 6),
                                   c("bilProcent", T::Double, "DEFAULT 100", 4), c("bilKolona", T::Long, "DEFAULT 2", 1),
                                   c("bilSobira", T::Long, "DEFAULT 1", 1), c("bilStrana", T::Long, "DEFAULT 3", 1),
                                   c("bilPS", T::Long, "DEFAULT 1", 1)},
                                  {"bilBilans", "bilAOP", "bilKonto"},
                                  {},
                                  {}}};
});

const Registration computedStatement(DbKind::Naslov, [] {
  Table t{"datBilansi",
          {c("Stavka", T::Long, "", 4), c("firma", T::Text, "", 100), c("DatPoc", T::Date), c("DatZav", T::Date),
           c("Naslov", T::Text, "", 50), c("Opis", T::Text, "", 40), c("AOP", T::Long, "", 4),
           c("Kolona0", T::Double, "DEFAULT 0", 4), c("Kolona1", T::Money, "DEFAULT 0"),
           c("Kolona2", T::Money, "DEFAULT 0"), c("Kolona3", T::Double, "DEFAULT 0", 4)},
          {},
          {},
          {}};
  t.version = 25;
  return std::vector<Table>{t};
});

}  // namespace

}  // namespace dx::schema
