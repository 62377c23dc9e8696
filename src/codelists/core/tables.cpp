// The code lists: the chart of accounts and journal kinds, currencies, cost
// and balance kinds, business partners, places and banks, the article
// catalogue, the organisation lists and the cash desk's document kinds.
#include <QSqlError>
#include <QSqlQuery>

#include "common/core/db/schema.h"

namespace dx::schema {

namespace {

using T = ColType;

Column c(const char* n, ColType t, const char* extra = "") { return {n, t, extra}; }

// Accounting code lists.  The chart of accounts is listed by account (its
// key) or by description (an index of its own).
const Registration accounting(DbKind::Company, [] {
  return std::vector<Table>{
      Table{"dKplan",
            {c("kplKonto", T::Text, "NOT NULL"), c("kplOpis", T::Text), c("kplNaziv", T::Text),
             c("kplKnizi", T::YesNo, "NOT NULL DEFAULT 0"), c("kplPartner", T::YesNo, "NOT NULL DEFAULT 0"),
             c("kplPatnik", T::YesNo, "NOT NULL DEFAULT 0"), c("kplDevizno", T::YesNo, "NOT NULL DEFAULT 0"),
             c("kplProf", T::YesNo, "NOT NULL DEFAULT 0")},
            {"kplKonto"}, {}, {{"kplOpis"}}},
      Table{"dVidNal", {c("vdnKluc", T::Text, "NOT NULL"), c("vdnOpis", T::Text)}, {"vdnKluc"}, {}, {}},
  };
});

// Currencies, cost kinds and balance kinds.
const Registration codeLists(DbKind::Company, [] {
  return std::vector<Table>{
      // Currency codes and their names; no exchange rates.
      Table{"dDevizi", {c("devKluc", T::Text, "NOT NULL"), c("devNaziv", T::Text)}, {"devKluc"}, {}, {}},
      // Kinds of dependent costs of goods receipts (codes 0-999).
      Table{"dVidTros", {c("vtrKluc", T::Long, "NOT NULL"), c("vtrOpis", T::Text)}, {"vtrKluc"}, {}, {}},
      // Schemes of financial statements (codes below 100) and management
      // reports (100 and up), with the headings of their three columns.
      Table{"dVidBilans",
            {c("vblKluc", T::Long, "NOT NULL"), c("vblOpis", T::Text), c("vblKolona1", T::Text),
             c("vblKolona2", T::Text), c("vblKolona3", T::Text)},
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
      Table{"dDobkup",
            {c("dobKluc", T::Long, "NOT NULL"), c("dobIme1", T::Text), c("dobIme2", T::Text),
             c("dobAdresa", T::Text), c("dobMesto", T::Text), c("dobPtt", T::Text),
             c("dobBanka", T::Long, "DEFAULT 0"), c("dobZiro", T::Text), c("dobDanBroj", T::Text),
             c("dobLice", T::Text), c("dobTelefon", T::Text), c("dobFaks", T::Text),
             c("dobMobilen", T::Text), c("dobEmail", T::Text), c("dobCena", T::Long, "DEFAULT 1"),
             c("dobRabat", T::Double, "DEFAULT 0"), c("dobRabat1", T::Double, "DEFAULT 0"),
             c("dobRabat2", T::Long, "DEFAULT 0"), c("dobOdlozeno", T::Long, "DEFAULT 0"),
             c("dobPatnik", T::Long, "DEFAULT 0")},
            {"dobKluc"}, {}, {{"dobIme1"}, {"dobMesto"}, {"dobBanka"}, {"dobZiro"}, {"dobDanBroj"}}},
      // Places, keyed by name, with their region.
      Table{"dMesta", {c("mesNaziv", T::Text, "NOT NULL"), c("mesRegion", T::Text)}, {"mesNaziv"}, {},
            {{"mesRegion"}}},
      // Banks: key, name, the bank's own giro account and tax number.
      Table{"dBanka",
            {c("banKluc", T::Long, "NOT NULL"), c("banIme", T::Text), c("banZiro", T::Text),
             c("banDanbr", T::Text)},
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
            {c("artKluc", T::Text, "NOT NULL"), c("artOpis", T::Text), c("artOpis1", T::Text),
             c("artTarifa", T::Long, "DEFAULT 1"), c("artGrupa", T::Long, "DEFAULT 1"),
             c("artEdm", T::Text), c("artBarKod", T::Text), c("artNabavna", T::Money, "DEFAULT 0"),
             c("artProdCena1", T::Money, "DEFAULT 0"), c("artProdCena2", T::Money, "DEFAULT 0"),
             c("artProdCena3", T::Money, "DEFAULT 0"), c("artGramaza", T::Double, "DEFAULT 0"),
             c("artParcinja", T::Double, "DEFAULT 0"), c("artMinZaliha", T::Double, "DEFAULT 0"),
             // Excise per piece and the net-price / discount mark, under
             // their old names.
             c("artOptZaliha", T::Double, "DEFAULT 0"), c("artMaxZaliha", T::Double, "DEFAULT 0"),
             c("artCarTarifa", T::Text), c("artKatBroj", T::Text), c("artGravilent", T::Text)},
            {"artKluc"}, {}, {{"artOpis"}}},
      // Article groups; some numbers carry a fixed meaning elsewhere (1000
      // and up: no stock).
      Table{"dGrupa", {c("gruKluc", T::Long, "NOT NULL"), c("gruOpis", T::Text)}, {"gruKluc"}, {}, {}},
      // VAT tariffs: the index's last digit names the VAT and revenue accounts.
      Table{"dDanok",
            {c("danKluc", T::Long, "NOT NULL"), c("danOpis", T::Text), c("danProcent", T::Double, "DEFAULT 0"),
             c("danProcLokal", T::Double, "DEFAULT 0")},
            {"danKluc"}, {}, {}},
      // A buyer's own prices and discounts of an article.
      Table{"dCenovnik",
            {c("cenKupuvac", T::Long, "NOT NULL"), c("cenArtikal", T::Text, "NOT NULL"),
             c("cenFaktura", T::Money, "DEFAULT 0"), c("cenSmetka", T::Money, "DEFAULT 0"),
             c("cenRabatFra", T::Double, "DEFAULT 0"), c("cenRabatSka", T::Double, "DEFAULT 0")},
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
            {c("patKluc", T::Long, "NOT NULL"), c("patIme", T::Text), c("patMobilen", T::Text),
             c("patTelefon", T::Text), c("patAdresa", T::Text), c("patRabatSki", T::Long, "DEFAULT 0"),
             c("patRabatFri", T::Double, "DEFAULT 0"), c("patProfCentar", T::Text)},
            {"patKluc"}, {}, {{"patIme"}, {"patProfCentar"}}},
      // Profit centres under a short text code.
      Table{"dProfCentar", {c("prfKluc", T::Text, "NOT NULL"), c("prfNaziv", T::Text)}, {"prfKluc"}, {},
            {{"prfNaziv"}}},
      // Business objects: below 10 material warehouses, 10 to 19 shops, 20
      // and above hospitality outlets.  The place is held by its name.
      Table{"dDelObj",
            {c("delKluc", T::Long, "NOT NULL"), c("delIme", T::Text), c("delTelefon", T::Text),
             c("delMesto", T::Text)},
            {"delKluc"}, {}, {{"delIme"}, {"delMesto"}}},
      // Document kinds: below 40 they add to stock, 40 to 79 take from it,
      // 80 and above leave it; the journal kind they are posted under.
      Table{"dDokum", {c("dokKluc", T::Long, "NOT NULL"), c("dokOpis", T::Text), c("dokVidNalog", T::Text)},
            {"dokKluc"}, {}, {{"dokOpis"}}},
      // Persons engaged on projects (issuers and executors of work orders).
      Table{"dProdavaci",
            {c("prdKluc", T::Long, "NOT NULL"), c("prdIme", T::Text), c("prdMobilen", T::Text),
             c("prdTelefon", T::Text), c("prdAdresa", T::Text)},
            {"prdKluc"}, {}, {{"prdIme"}}},
  };
});

// Cash desk code lists.
const Registration cashDesk(DbKind::Company, [] {
  return std::vector<Table>{Table{"dVidDokBlagajna",
                {c("bldKluc", T::Long, "NOT NULL"), c("bldOpis", T::Text), c("bldKonto", T::Text)},
                {"bldKluc"}, {}, {}}};
});

}  // namespace

}  // namespace dx::schema
