#include "common/core/schema_codelists.h"

#include <QSqlError>
#include <QSqlQuery>

namespace dx::schema {

std::vector<Table> codeListTables() {
  using T = ColType;
  auto col = [](const char* n, ColType t, const char* extra = "", int width = 0) { return Column{n, t, extra, width}; };
  return {
      // Currency codes and their names; no exchange rates.
      Table{"dDevizi", {col("devKluc", T::Text, "NOT NULL", 3), col("devNaziv", T::Text, "", 30)}, {"devKluc"}, {}, {}},
      // Kinds of dependent costs of goods receipts (codes 0-999).
      Table{"dVidTros", {col("vtrKluc", T::Long, "NOT NULL", 3), col("vtrOpis", T::Text, "", 30)}, {"vtrKluc"}, {}, {}},
      // Schemes of financial statements (codes below 100) and management
      // reports (100 and up), with the headings of their three columns.
      Table{"dVidBilans",
            {col("vblKluc", T::Long, "NOT NULL", 3), col("vblOpis", T::Text, "", 30), col("vblKolona1", T::Text, "", 15),
             col("vblKolona2", T::Text, "", 15), col("vblKolona3", T::Text, "", 15)},
            {"vblKluc"}, {}, {}},
  };
}

std::vector<Table> partnerTables() {
  using T = ColType;
  auto col = [](const char* n, ColType t, const char* extra = "", int width = 0) { return Column{n, t, extra, width}; };
  return {
      // Business partners (customers and suppliers), keys 1 to 99998; 1 is
      // the company itself.  The place is held by its name, the bank by its
      // key; dobRabat2 is the partner the documents are posted under (0: the
      // partner itself), dobCena 1 a company, 2 a non-profit association.
      Table{"dDobkup",
            {col("dobKluc", T::Long, "NOT NULL", 5), col("dobIme1", T::Text, "", 30), col("dobIme2", T::Text, "", 30),
             col("dobAdresa", T::Text, "", 30), col("dobMesto", T::Text, "", 20), col("dobPtt", T::Text, "", 5),
             col("dobBanka", T::Long, "DEFAULT 0", 5), col("dobZiro", T::Text, "", 30), col("dobDanBroj", T::Text, "", 15),
             col("dobLice", T::Text, "", 30), col("dobTelefon", T::Text, "", 30), col("dobFaks", T::Text, "", 30),
             col("dobMobilen", T::Text, "", 30), col("dobEmail", T::Text, "", 30), col("dobCena", T::Long, "DEFAULT 1", 1),
             col("dobRabat", T::Double, "DEFAULT 0", 3), col("dobRabat1", T::Double, "DEFAULT 0", 3),
             col("dobRabat2", T::Long, "DEFAULT 0", 5), col("dobOdlozeno", T::Long, "DEFAULT 0", 2),
             col("dobPatnik", T::Long, "DEFAULT 0", 5)},
            {"dobKluc"}, {}, {{"dobIme1"}, {"dobMesto"}, {"dobBanka"}, {"dobZiro"}, {"dobDanBroj"}}},
      // Places, keyed by name, with their region.
      Table{"dMesta", {col("mesNaziv", T::Text, "NOT NULL", 15), col("mesRegion", T::Text, "", 15)}, {"mesNaziv"}, {},
            {{"mesRegion"}}},
      // Banks: key, name, the bank's own giro account and tax number.
      Table{"dBanka",
            {col("banKluc", T::Long, "NOT NULL", 5), col("banIme", T::Text, "", 30), col("banZiro", T::Text, "", 17),
             col("banDanbr", T::Text, "", 16)},
            {"banKluc"}, {}, {{"banIme"}}},
  };
}

bool addCompanyPartner(const QSqlDatabase& db, const QString& companyCode, QString* error) {
  QSqlQuery q(db);
  q.prepare("INSERT INTO dDobkup (dobKluc, dobIme1, dobBanka, dobCena, dobRabat, dobRabat1, dobRabat2, dobOdlozeno, "
            "dobPatnik) VALUES (1, ?, 0, 1, 0, 0, 0, 0, 0)");
  q.addBindValue(companyCode.left(30));
  if (q.exec()) return true;
  if (error) *error = q.lastError().text();
  return false;
}

std::vector<Table> articleTables() {
  using T = ColType;
  auto col = [](const char* n, ColType t, const char* extra = "", int width = 0) { return Column{n, t, extra, width}; };
  return {
      // One row per article.  The key orders as text ("10" before "9");
      // descriptions are kept as typed (the Cyrillic display font shows
      // them).  The record holds no stock: stock comes from the lines.
      Table{"dArtikal",
            {col("artKluc", T::Text, "NOT NULL", 15), col("artOpis", T::Text, "", 70), col("artOpis1", T::Text, "", 70),
             col("artTarifa", T::Long, "DEFAULT 1", 2), col("artGrupa", T::Long, "DEFAULT 1", 4),
             col("artEdm", T::Text, "", 3), col("artBarKod", T::Text, "", 13), col("artNabavna", T::Money, "DEFAULT 0"),
             col("artProdCena1", T::Money, "DEFAULT 0"), col("artProdCena2", T::Money, "DEFAULT 0"),
             col("artProdCena3", T::Money, "DEFAULT 0"), col("artGramaza", T::Double, "DEFAULT 0", 10),
             col("artParcinja", T::Double, "DEFAULT 0", 10), col("artMinZaliha", T::Double, "DEFAULT 0"),
             // Excise per piece and the net-price / discount mark, under
             // their old names.
             col("artOptZaliha", T::Double, "DEFAULT 0", 12), col("artMaxZaliha", T::Double, "DEFAULT 0", 1),
             col("artCarTarifa", T::Text, "", 30), col("artKatBroj", T::Text, "", 30), col("artGravilent", T::Text, "", 30)},
            {"artKluc"}, {}, {{"artOpis"}}},
      // Article groups; some numbers carry a fixed meaning elsewhere (1000
      // and up: no stock).
      Table{"dGrupa", {col("gruKluc", T::Long, "NOT NULL", 4), col("gruOpis", T::Text, "", 30)}, {"gruKluc"}, {}, {}},
      // VAT tariffs: the index's last digit names the VAT and revenue accounts.
      Table{"dDanok",
            {col("danKluc", T::Long, "NOT NULL", 3), col("danOpis", T::Text, "", 30), col("danProcent", T::Double, "DEFAULT 0", 3),
             col("danProcLokal", T::Double, "DEFAULT 0", 3)},
            {"danKluc"}, {}, {}},
      // A buyer's own prices and discounts of an article.
      Table{"dCenovnik",
            {col("cenKupuvac", T::Long, "NOT NULL", 5), col("cenArtikal", T::Text, "NOT NULL", 15),
             col("cenFaktura", T::Money, "DEFAULT 0"), col("cenSmetka", T::Money, "DEFAULT 0"),
             col("cenRabatFra", T::Double, "DEFAULT 0", 3), col("cenRabatSka", T::Double, "DEFAULT 0", 3)},
            {"cenKupuvac", "cenArtikal"}, {}, {{"cenArtikal"}}},
  };
}

}  // namespace dx::schema
