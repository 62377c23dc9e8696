#include "common/core/schema_codelists.h"

#include <QSqlError>
#include <QSqlQuery>

namespace dx::schema {

std::vector<Table> codeListTables() {
  using T = ColType;
  auto col = [](const char* n, ColType t, const char* extra = "") { return Column{n, t, extra}; };
  return {
      // Currency codes and their names; no exchange rates.
      Table{"dDevizi", {col("devKluc", T::Text, "NOT NULL"), col("devNaziv", T::Text)}, {"devKluc"}, {}, {}},
      // Kinds of dependent costs of goods receipts (codes 0-999).
      Table{"dVidTros", {col("vtrKluc", T::Long, "NOT NULL"), col("vtrOpis", T::Text)}, {"vtrKluc"}, {}, {}},
      // Schemes of financial statements (codes below 100) and management
      // reports (100 and up), with the headings of their three columns.
      Table{"dVidBilans",
            {col("vblKluc", T::Long, "NOT NULL"), col("vblOpis", T::Text), col("vblKolona1", T::Text),
             col("vblKolona2", T::Text), col("vblKolona3", T::Text)},
            {"vblKluc"}, {}, {}},
  };
}

std::vector<Table> partnerTables() {
  using T = ColType;
  auto col = [](const char* n, ColType t, const char* extra = "") { return Column{n, t, extra}; };
  return {
      // Business partners (customers and suppliers), keys 1 to 99998; 1 is
      // the company itself.  The place is held by its name, the bank by its
      // key; dobRabat2 is the partner the documents are posted under (0: the
      // partner itself), dobCena 1 a company, 2 a non-profit association.
      Table{"dDobkup",
            {col("dobKluc", T::Long, "NOT NULL"), col("dobIme1", T::Text), col("dobIme2", T::Text),
             col("dobAdresa", T::Text), col("dobMesto", T::Text), col("dobPtt", T::Text),
             col("dobBanka", T::Long, "DEFAULT 0"), col("dobZiro", T::Text), col("dobDanBroj", T::Text),
             col("dobLice", T::Text), col("dobTelefon", T::Text), col("dobFaks", T::Text),
             col("dobMobilen", T::Text), col("dobEmail", T::Text), col("dobCena", T::Long, "DEFAULT 1"),
             col("dobRabat", T::Double, "DEFAULT 0"), col("dobRabat1", T::Double, "DEFAULT 0"),
             col("dobRabat2", T::Long, "DEFAULT 0"), col("dobOdlozeno", T::Long, "DEFAULT 0"),
             col("dobPatnik", T::Long, "DEFAULT 0")},
            {"dobKluc"}, {}, {{"dobIme1"}, {"dobMesto"}, {"dobBanka"}, {"dobZiro"}, {"dobDanBroj"}}},
      // Places, keyed by name, with their region.
      Table{"dMesta", {col("mesNaziv", T::Text, "NOT NULL"), col("mesRegion", T::Text)}, {"mesNaziv"}, {},
            {{"mesRegion"}}},
      // Banks: key, name, the bank's own giro account and tax number.
      Table{"dBanka",
            {col("banKluc", T::Long, "NOT NULL"), col("banIme", T::Text), col("banZiro", T::Text),
             col("banDanbr", T::Text)},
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
  auto col = [](const char* n, ColType t, const char* extra = "") { return Column{n, t, extra}; };
  return {
      // One row per article.  The key orders as text ("10" before "9");
      // descriptions are kept as typed (the Cyrillic display font shows
      // them).  The record holds no stock: stock comes from the lines.
      Table{"dArtikal",
            {col("artKluc", T::Text, "NOT NULL"), col("artOpis", T::Text), col("artOpis1", T::Text),
             col("artTarifa", T::Long, "DEFAULT 1"), col("artGrupa", T::Long, "DEFAULT 1"),
             col("artEdm", T::Text), col("artBarKod", T::Text), col("artNabavna", T::Money, "DEFAULT 0"),
             col("artProdCena1", T::Money, "DEFAULT 0"), col("artProdCena2", T::Money, "DEFAULT 0"),
             col("artProdCena3", T::Money, "DEFAULT 0"), col("artGramaza", T::Double, "DEFAULT 0"),
             col("artParcinja", T::Double, "DEFAULT 0"), col("artMinZaliha", T::Double, "DEFAULT 0"),
             // Excise per piece and the net-price / discount mark, under
             // their old names.
             col("artOptZaliha", T::Double, "DEFAULT 0"), col("artMaxZaliha", T::Double, "DEFAULT 0"),
             col("artCarTarifa", T::Text), col("artKatBroj", T::Text), col("artGravilent", T::Text)},
            {"artKluc"}, {}, {{"artOpis"}}},
      // Article groups; some numbers carry a fixed meaning elsewhere (1000
      // and up: no stock).
      Table{"dGrupa", {col("gruKluc", T::Long, "NOT NULL"), col("gruOpis", T::Text)}, {"gruKluc"}, {}, {}},
      // VAT tariffs: the index's last digit names the VAT and revenue accounts.
      Table{"dDanok",
            {col("danKluc", T::Long, "NOT NULL"), col("danOpis", T::Text), col("danProcent", T::Double, "DEFAULT 0"),
             col("danProcLokal", T::Double, "DEFAULT 0")},
            {"danKluc"}, {}, {}},
      // A buyer's own prices and discounts of an article.
      Table{"dCenovnik",
            {col("cenKupuvac", T::Long, "NOT NULL"), col("cenArtikal", T::Text, "NOT NULL"),
             col("cenFaktura", T::Money, "DEFAULT 0"), col("cenSmetka", T::Money, "DEFAULT 0"),
             col("cenRabatFra", T::Double, "DEFAULT 0"), col("cenRabatSka", T::Double, "DEFAULT 0")},
            {"cenKupuvac", "cenArtikal"}, {}, {{"cenArtikal"}}},
  };
}

}  // namespace dx::schema
