// The code lists: the chart of accounts and journal kinds, currencies, cost
// and balance kinds, business partners, places and banks, the article
// catalogue, the organisation lists and the cash desk's document kinds.
#include <QSqlError>
#include <QSqlQuery>

#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"

namespace dx::schema {

namespace {

using T = ColType;

// A column; `width` as Column::width says.
using columns::c;

// Accounting code lists.  The chart of accounts is listed by account (its
// key) or by description (an index of its own).
const Registration accounting(DbKind::Company, [] {
  return std::vector<Table>{
      Table{"dKplan",
            {c("kplKonto", T::Text, "NOT NULL", 6), c("kplOpis", T::Text, "", 50), c("kplNaziv", T::Text, "", 20),
             c("kplKnizi", T::YesNo, "NOT NULL DEFAULT 0"), c("kplPartner", T::YesNo, "NOT NULL DEFAULT 0"),
             c("kplPatnik", T::YesNo, "NOT NULL DEFAULT 0"), c("kplDevizno", T::YesNo, "NOT NULL DEFAULT 0"),
             c("kplProf", T::YesNo, "NOT NULL DEFAULT 0")},
            {"kplKonto"}, {}, {{"kplOpis"}}},
      // The journal kinds, each stored as every kind is: without its
      // trailing blanks (nalog::storedKind), its leading ones kept (" PS").
      // The kinds of earlier builds' lists lose their trailing blanks when
      // the database is brought up to date ("BP  " of a template company
      // is "BP"); a padded kind whose kind without them the list holds too
      // ("BP  " beside "BP", "BP  " beside "BP ") goes, the shorter keeping
      // its name.  A kind of blanks alone stays.
      [] {
        Table t{"dVidNal", {c("vdnKluc", T::Text, "NOT NULL", 5), c("vdnOpis", T::Text, "", 30)}, {"vdnKluc"}, {}, {}};
        t.statements.push_back([](const Dialect& d) {
          return QString("DELETE FROM dVidNal WHERE vdnKluc <> RTRIM(vdnKluc) AND RTRIM(vdnKluc) <> '' AND EXISTS "
                         "(SELECT 1 FROM dVidNal x WHERE %1 AND LENGTH(x.vdnKluc) < LENGTH(dVidNal.vdnKluc))")
              .arg(d.textCompare("RTRIM(x.vdnKluc)", "=", "RTRIM(dVidNal.vdnKluc)"));
        });
        t.statements.push_back([](const Dialect&) { return trimmedCodesSql("dVidNal", "vdnKluc"); });
        t.version = 40;
        return t;
      }(),
  };
});

// Currencies, cost kinds and balance kinds.
const Registration codeLists(DbKind::Company, [] {
  return std::vector<Table>{
      // Currency codes and their names; no exchange rates.
      Table{"dDevizi", {c("devKluc", T::Text, "NOT NULL", 3), c("devNaziv", T::Text, "", 30)}, {"devKluc"}, {}, {}},
      // Kinds of dependent costs of goods receipts (codes 0-999).
      Table{"dVidTros", {c("vtrKluc", T::Long, "NOT NULL", 3), c("vtrOpis", T::Text, "", 30)}, {"vtrKluc"}, {}, {}},
      // Schemes of financial statements (codes below 100) and management
      // reports (100 and up), with the headings of their three columns.
      Table{"dVidBilans",
            {c("vblKluc", T::Long, "NOT NULL", 3), c("vblOpis", T::Text, "", 30), c("vblKolona1", T::Text, "", 15),
             c("vblKolona2", T::Text, "", 15), c("vblKolona3", T::Text, "", 15)},
            {"vblKluc"}, {}, {}},
  };
});

// The partner every company keeps as row 1: the company itself, named after
// the company's code.
bool addCompanyPartner(const QSqlDatabase& db, const QString& companyCode, QString* error) {
  QSqlQuery q(db);
  q.prepare("INSERT INTO dDobkup (dobKluc, dobIme1, dobBanka, dobCena, dobRabat, dobRabat1, dobRabat2, dobOdlozeno, "
            "dobPatnik) VALUES (1, ?, 0, 1, 0, 0, 0, 0, 0)");
  q.addBindValue(companyCode.left(30));
  if (q.exec()) return true;
  if (error) *error = q.lastError().text();
  return false;
}

// Business partners, places and banks; a new company keeps itself as partner 1.
const Registration partners(
    DbKind::Company,
    [] {
  return std::vector<Table>{
      // Business partners (customers and suppliers), keys 1 to 99998; 1 is
      // the company itself.  The place is held by its name, the bank by its
      // key; dobRabat2 is the partner the documents are posted under (0: the
      // partner itself), dobCena 1 a company, 2 a non-profit association.
      [] {
        Table t{"dDobkup",
            {c("dobKluc", T::Long, "NOT NULL", 5), c("dobIme1", T::Text, "", 30), c("dobIme2", T::Text, "", 30),
             c("dobAdresa", T::Text, "", 30), c("dobMesto", T::Text, "", 20), c("dobPtt", T::Text, "", 5),
             c("dobBanka", T::Long, "DEFAULT 0", 5), c("dobZiro", T::Text, "", 30), c("dobDanBroj", T::Text, "", 15),
             c("dobLice", T::Text, "", 30), c("dobTelefon", T::Text, "", 30), c("dobFaks", T::Text, "", 30),
             c("dobMobilen", T::Text, "", 30), c("dobEmail", T::Text, "", 30), c("dobCena", T::Long, "DEFAULT 1", 1),
             c("dobRabat", T::Double, "DEFAULT 0", 3), c("dobRabat1", T::Double, "DEFAULT 0", 3),
             c("dobRabat2", T::Long, "DEFAULT 0", 5), c("dobOdlozeno", T::Long, "DEFAULT 0", 2),
             c("dobPatnik", T::Long, "DEFAULT 0", 5)},
            {"dobKluc"}, {}, {{"dobIme1"}, {"dobMesto"}, {"dobBanka"}, {"dobZiro"}, {"dobDanBroj"}}};
        // A server counts the writes to the partners (dx_changes): a window
        // that keeps a copy of them all (the payment orders) takes it again
        // only after one.
        for (int i = 0; i < 4; ++i)
          t.statements.push_back([i](const Dialect& d) { return d.changeCountingSql("dDobkup").value(i); });
        t.version = 28;
        return t;
      }(),
      // Places, keyed by name, with their region.
      Table{"dMesta", {c("mesNaziv", T::Text, "NOT NULL", 15), c("mesRegion", T::Text, "", 15)}, {"mesNaziv"}, {},
            {{"mesRegion"}}},
      // Banks: key, name, the bank's own giro account and tax number.
      Table{"dBanka",
            {c("banKluc", T::Long, "NOT NULL", 5), c("banIme", T::Text, "", 30), c("banZiro", T::Text, "", 17),
             c("banDanbr", T::Text, "", 16)},
            {"banKluc"}, {}, {{"banIme"}}},
  };
    },
    addCompanyPartner);

// The article catalogue: articles, article groups, VAT tariffs and the
// price lists per buyer.
const Registration articles(DbKind::Company, [] {
  return std::vector<Table>{
      // One row per article.  The key orders as text ("10" before "9");
      // descriptions are kept as typed (the Cyrillic display font shows
      // them).  The record holds no stock: stock comes from the lines.
      Table{"dArtikal",
            {c("artKluc", T::Text, "NOT NULL", 15), c("artOpis", T::Text, "", 70), c("artOpis1", T::Text, "", 70),
             c("artTarifa", T::Long, "DEFAULT 1", 2), c("artGrupa", T::Long, "DEFAULT 1", 4),
             c("artEdm", T::Text, "", 3), c("artBarKod", T::Text, "", 13), c("artNabavna", T::Money, "DEFAULT 0"),
             c("artProdCena1", T::Money, "DEFAULT 0"), c("artProdCena2", T::Money, "DEFAULT 0"),
             c("artProdCena3", T::Money, "DEFAULT 0"), c("artGramaza", T::Double, "DEFAULT 0", 10),
             c("artParcinja", T::Double, "DEFAULT 0", 10), c("artMinZaliha", T::Double, "DEFAULT 0"),
             // Excise per piece and the net-price / discount mark, under
             // their old names.
             c("artOptZaliha", T::Double, "DEFAULT 0", 12), c("artMaxZaliha", T::Double, "DEFAULT 0", 1),
             c("artCarTarifa", T::Text, "", 30), c("artKatBroj", T::Text, "", 30), c("artGravilent", T::Text, "", 30)},
            {"artKluc"}, {}, {{"artOpis"}}},
      // Article groups; some numbers carry a fixed meaning elsewhere (1000
      // and up: no stock).
      Table{"dGrupa", {c("gruKluc", T::Long, "NOT NULL", 4), c("gruOpis", T::Text, "", 30)}, {"gruKluc"}, {}, {}},
      // VAT tariffs: the index's last digit names the VAT and revenue accounts.
      Table{"dDanok",
            {c("danKluc", T::Long, "NOT NULL", 3), c("danOpis", T::Text, "", 30), c("danProcent", T::Double, "DEFAULT 0", 3),
             c("danProcLokal", T::Double, "DEFAULT 0", 3)},
            {"danKluc"}, {}, {}},
      // A buyer's own prices and discounts of an article.
      Table{"dCenovnik",
            {c("cenKupuvac", T::Long, "NOT NULL", 5), c("cenArtikal", T::Text, "NOT NULL", 15),
             c("cenFaktura", T::Money, "DEFAULT 0"), c("cenSmetka", T::Money, "DEFAULT 0"),
             c("cenRabatFra", T::Double, "DEFAULT 0", 3), c("cenRabatSka", T::Double, "DEFAULT 0", 3)},
            {"cenKupuvac", "cenArtikal"}, {}, {{"cenArtikal"}}},
  };
});

// Business units, profit centres, business objects, document kinds and
// persons.
const Registration organisation(DbKind::Company, [] {
  return std::vector<Table>{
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
      // Its journal kind is stored as every kind is, without trailing
      // blanks; an earlier build's padded kind loses them when the database
      // is brought up to date.
      [] {
        Table t{"dDokum",
                {c("dokKluc", T::Long, "NOT NULL", 3), c("dokOpis", T::Text, "", 30), c("dokVidNalog", T::Text, "", 5)},
                {"dokKluc"},
                {},
                {{"dokOpis"}}};
        t.statements.push_back([](const Dialect&) { return trimmedCodesSql("dDokum", "dokVidNalog"); });
        t.version = 40;
        return t;
      }(),
      // Persons engaged on projects (issuers and executors of work orders).
      Table{"dProdavaci",
            {c("prdKluc", T::Long, "NOT NULL", 5), c("prdIme", T::Text, "", 30), c("prdMobilen", T::Text, "", 16),
             c("prdTelefon", T::Text, "", 16), c("prdAdresa", T::Text, "", 16)},
            {"prdKluc"}, {}, {{"prdIme"}}},
  };
});

}  // namespace

}  // namespace dx::schema
