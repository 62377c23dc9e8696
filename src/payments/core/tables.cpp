// The tables of the payment orders and the cheques.
//
// Virmani      the orders saved under a name: every value is the text of the
//              box it came from, as shown (amounts and dates as typed); the
//              columns a form does not use stay empty.  There is no unique
//              key (a name may be saved again); virId numbers the rows, and
//              "the first row of a name" is the lowest virId.
// dVirmanSifri   payment codes of PP10, PP30 and PP40 (a number of at most
//                three digits);
// dVirmanSmetki  payment accounts of PP50, "ddd-ddd-ddddd";
// dVirmanPrihod  public-revenue codes of PP50;
// dVirmanBudzet  budget users' accounts of PP50 (digits and "-", at most 20):
//                each a code list with a unique key and its description.
// dCekovi      the cheques received, one list a day: a cheque is its day and
//              its line of that day.  The local year file keeps a one-row
//              table of the same name (common/core/tables.cpp); it is not
//              this one.
// dCekoviZbir  the count and total of the cheques of each day and bank, kept
//              by the database with every write of a cheque
//              (common/core/db/kept_sums.h): a range's count and total read
//              from these rows.
#include "common/core/db/kept_sums.h"
#include "common/core/db/schema.h"

namespace dx::schema {

namespace {

using T = ColType;

using columns::c;

const KeptSumsDef& chequeDays() {
  static const KeptSumsDef k{"dCekoviZbir",
                             "dCekovi",
                             "ckBroj",
                             "ckIzvan",
                             {{"ckDatum", keptColumn("cekDatum")}, {"ckBanka", keptColumn("cekBanka")}},
                             {{"ckIznos", keptAmount("cekIznos")}},
                             [](const Dialect&, const QString& row) {
                               return QString("%1.cekDatum IS NOT NULL AND %1.cekBanka IS NOT NULL").arg(row);
                             }};
  return k;
}

const Registration payments(DbKind::Company, [] {
  Table virmani{"Virmani",
                {c("virId", T::Long, "PRIMARY KEY AUTOINCREMENT"),
                 c("virOpis", T::Text, "", 50),
                 c("virVid", T::Text, "", 4),
                 c("virIzdavacSifra", T::Text, "", 10),
                 c("virIzdavacOpis", T::Text, "", 30),
                 c("virIzdavacAdresa", T::Text, "", 30),
                 c("virIzdavacBanka", T::Text, "", 30),
                 c("virIzdavacZiro", T::Text, "", 30),
                 c("virIzdavacDanBroj", T::Text, "", 15),
                 c("virPovik1", T::Text, "", 35),
                 c("virPovik2", T::Text, "", 35),
                 c("virCel1", T::Text, "", 35),
                 c("virCel2", T::Text, "", 35),
                 c("virDatum", T::Text, "", 10),
                 c("virMesto", T::Text, "", 15),
                 c("virPrimacSifra", T::Text, "", 5),
                 c("virPrimacOpis", T::Text, "", 30),
                 c("virPrimacAdresa", T::Text, "", 30),
                 c("virPrimacBanka", T::Text, "", 30),
                 c("virPrimacZiro", T::Text, "", 30),
                 c("virIznos", T::Text, "", 15),
                 c("virSifra", T::Text, "", 3),
                 c("virUplSka1", T::Text, "", 3),
                 c("virUplSka2", T::Text, "", 3),
                 c("virUplSka3", T::Text, "", 5),
                 c("virBudzet1", T::Text, "", 10),
                 c("virBudzet2", T::Text, "", 3),
                 c("virBudzet3", T::Text, "", 3),
                 c("virPrihSifra1", T::Text, "", 6),
                 c("virPrihSifra2", T::Text, "", 10),
                 c("virNacin", T::Text, "", 10)},
                {},
                {},
                {{"virOpis", "virVid"}, {"virIzdavacOpis"}, {"virPrimacOpis"}}};
  virmani.version = 25;
  Table sifri{"dVirmanSifri",
              {c("virSifra", T::Long, "NOT NULL", 3), c("virSifraOpis", T::Text, "", 50)},
              {"virSifra"},
              {},
              {{"virSifraOpis"}}};
  sifri.version = 25;
  Table smetki{"dVirmanSmetki",
               {c("virSmetka", T::Text, "NOT NULL", 15), c("virSmetkaOpis", T::Text, "", 50)},
               {"virSmetka"},
               {},
               {{"virSmetkaOpis"}}};
  smetki.version = 25;
  Table prihod{"dVirmanPrihod",
               {c("virPrihod", T::Text, "NOT NULL", 10), c("virPrihodOpis", T::Text, "", 50)},
               {"virPrihod"},
               {},
               {{"virPrihodOpis"}}};
  prihod.version = 25;
  Table budzet{"dVirmanBudzet",
               {c("virBudzet", T::Text, "NOT NULL", 20), c("virBudzetOpis", T::Text, "", 50)},
               {"virBudzet"},
               {},
               {{"virBudzetOpis"}}};
  budzet.version = 25;
  Table cekovi{"dCekovi",
               {c("cekDatum", T::Date, "NOT NULL"),
                c("cekStavka", T::Long, "NOT NULL", 6),
                c("cekBanka", T::Long, "DEFAULT 0", 5),
                c("cekSerBroj", T::Text, "", 20),
                c("cekTekovna", T::Text, "", 30),
                c("cekIzdaden", T::Text, "", 10),
                c("cekIznos", T::Money, "DEFAULT 0")},
               {"cekDatum", "cekStavka"},
               {},
               {{"cekBanka"}}};
  cekovi.version = 25;
  Table zbir{"dCekoviZbir",
             {c("ckDatum", T::Date, "NOT NULL"), c("ckBanka", T::Long, "NOT NULL", 5), c("ckBroj", T::Long, "DEFAULT 0"),
              c("ckIzvan", T::Long, "DEFAULT 0", 1), c("ckIznos", T::Money, "DEFAULT 0")},
             {"ckDatum", "ckBanka"},
             {},
             {}};
  keepSums(zbir, chequeDays(), "dx_cekovi_zbir");
  zbir.version = 28;
  return std::vector<Table>{virmani, sifri, smetki, prihod, budzet, cekovi, zbir};
});

}  // namespace

}  // namespace dx::schema
