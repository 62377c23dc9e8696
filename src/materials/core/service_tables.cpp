// Service-document lines (invoices, pro-forma invoices, credit and debit
// notes, export invoices for services).  No header table: a document is its
// lines under kind and number, its header values repeated on every line.
// Amounts are money; uslDanok is the VAT contained in one unit's price.
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "materials/core/services.h"

namespace dx::schema {

namespace {

using T = ColType;

// A column; `width` as Column::width says.
using columns::c;

const Registration services(DbKind::Company, [] {
  Table uslugi{"dUslugi",
               {c("uslVidDok", T::Text, "NOT NULL", 1), c("uslBrojDok", T::Text, "NOT NULL", 15),
                c("uslStavka", T::Long, "DEFAULT 0", 5), c("uslDatum", T::Date), c("uslDospeva", T::Date),
                c("uslPartner", T::Long, "DEFAULT 0", 5), c("uslVidNalog", T::Text, "", 5),
                c("uslBrojNalog", T::Long, "DEFAULT 0", 7), c("uslZabeleska", T::Text, "", 50),
                c("uslSifra", T::Text, "", 15), c("uslOpis", T::Text, "", 50), c("uslEdm", T::Text, "", 3),
                c("uslKolicina", T::Double, "DEFAULT 0"), c("uslCena", T::Money, "DEFAULT 0"),
                c("uslDanok", T::Money, "DEFAULT 0"), c("uslTarifa", T::Long, "DEFAULT 0", 3),
                c("uslProcent", T::Double, "DEFAULT 0", 3), c("uslDeviza", T::Text, "DEFAULT 'MKD'", 3),
                c("uslDevCena", T::Money, "DEFAULT 0"), c("uslPatnik", T::Long, "DEFAULT 0", 5)},
               {},
               // One row per line of a document.
               {{"uslVidDok", "uslBrojDok", "uslStavka"}},
               // The lines of a document in order, a kind's documents by
               // date, every kind's by date, and one buyer's by date.
               {{"uslVidDok", "uslBrojDok", "uslStavka"},
                {"uslVidDok", "uslDatum"},
                {"uslDatum"},
                {"uslPartner", "uslDatum"}}};
  // The counter of a kind: the highest value of the number's leading digits.
  uslugi.statements.push_back([](const Dialect& d) {
    return QString("CREATE INDEX IF NOT EXISTS ix_dUslugi_broj ON dUslugi (uslVidDok, %1)")
        .arg(d.leadingDigits(quoteIdent("uslBrojDok")));
  });
  uslugi.version = 8;

  // The sums of every document, one row per kind and number, kept by the
  // database itself with every insert, change and delete of a line of
  // dUslugi, whoever writes it: the review reads a year's documents and
  // totals from here instead of grouping every line.  A company of an
  // earlier build gains it filled from its lines.
  Table zbir{"dUslugiZbir",
             {c("uzVidDok", T::Text, "NOT NULL", 1), c("uzBrojDok", T::Text, "NOT NULL", 15), c("uzDatum", T::Date),
              c("uzPartner", T::Long, "DEFAULT 0", 5), c("uzDospeva", T::Date), c("uzDeviza", T::Text, "", 3),
              c("uzBezDdv", T::Money, "DEFAULT 0"), c("uzDdv", T::Money, "DEFAULT 0"),
              c("uzProdazna", T::Money, "DEFAULT 0"), c("uzDevizna", T::Money, "DEFAULT 0")},
             {"uzVidDok", "uzBrojDok"},
             {},
             // The review in each of its orders; the totals of a period from
             // the last alone.
             {{"uzDatum", "uzVidDok", "uzBrojDok"},
              {"uzPartner", "uzVidDok", "uzBrojDok"},
              {"uzDatum", "uzPartner", "uzVidDok", "uzBezDdv", "uzDdv", "uzProdazna"}}};
  // Up to 26 a server kept them line by line, with a trigger of its own.
  for (int i = 0; i < 2; ++i)
    zbir.statements.push_back([i](const Dialect& d) { return d.droppedRowTriggerSql("dx_uslugi_zbir", "dUslugi").value(i); });
  // A server brings a statement's documents into step once for all the lines
  // it writes (a take-over of thousands of lines); a file line by line.
  for (int i = 0; i < Dialect::kRowTriggerStatements; ++i)
    zbir.statements.push_back([i](const Dialect& d) {
      return d
          .changedRowsTriggerSql("dx_uslugi_zbir", "dUslugi",
                                 [&d](const QString& rows, bool removed) {
                                   if (d.isServer()) return materials::serviceSumsOfRowsSql(d, rows, removed);
                                   const QString key =
                                       QString("u.uslVidDok = %1.uslVidDok AND u.uslBrojDok = %1.uslBrojDok").arg(rows);
                                   return QString("DELETE FROM dUslugiZbir WHERE uzVidDok = %1.uslVidDok AND "
                                                  "uzBrojDok = %1.uslBrojDok; %2;")
                                       .arg(rows, materials::serviceSumsSql(d, key));
                                 })
          .value(i);
    });
  // The sums are worked out anew whenever the program's schema moves on:
  // they follow the program's way of adding up (since 20, each line's
  // amounts as printed).
  zbir.statements.push_back([](const Dialect&) { return QString("DELETE FROM dUslugiZbir"); });
  zbir.statements.push_back([](const Dialect& d) { return materials::serviceSumsSql(d, "1 = 1"); });
  // 18: a sum past the range of money is kept as one read as an overflow.
  // 20: the sums of the lines' amounts as printed.
  // 27: on a server kept once per writing statement.
  zbir.version = 27;
  return std::vector<Table>{uslugi, zbir};
});

}  // namespace

}  // namespace dx::schema
