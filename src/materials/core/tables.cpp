// Stock-document lines of every store and kind (no header table: a document
// is its lines, under store, kind and number), and the dependent costs of
// receipts.  Amounts are money; the kind gives the direction of a quantity.
#include "common/core/numbering.h"
#include "common/core/db/schema.h"

namespace dx::schema {

namespace {

using T = ColType;

Column c(const char* n, ColType t, const char* extra = "") { return {n, t, extra}; }

const Registration stock(DbKind::Company, [] {
  Table mater{"dMater",
              {c("matMagacin", T::Long, "NOT NULL"), c("matVidDok", T::Long, "NOT NULL"),
               c("matBrojDok", T::Text, "NOT NULL"), c("matStavka", T::Long, "NOT NULL"), c("matDatum", T::Date),
               c("matDospeva", T::Date), c("matPartner", T::Long, "DEFAULT 0"), c("matPatnik", T::Long, "DEFAULT 0"),
               c("matVidNalog", T::Text), c("matBrojNalog", T::Long, "DEFAULT 0"), c("matOrgDatum", T::Date),
               c("matOrgDokum", T::Text), c("matZabeleska", T::Text), c("matArtikal", T::Text),
               c("matEdm", T::Text), c("matKolicina", T::Double, "DEFAULT 0"), c("matPaketi", T::Long, "DEFAULT 0"),
               c("matGrupa", T::Long, "DEFAULT 0"), c("matFaktCena", T::Money, "DEFAULT 0"),
               c("matZavTros", T::Money, "DEFAULT 0"), c("matProdazna", T::Money, "DEFAULT 0"),
               c("matDanok", T::Money, "DEFAULT 0"), c("matTarifa", T::Long, "DEFAULT 0"),
               c("matProcent", T::Double, "DEFAULT 0"), c("matRabatIzn", T::Money, "DEFAULT 0"),
               c("matRabatProc", T::Double, "DEFAULT 0"), c("matRabatIzn1", T::Money, "DEFAULT 0"),
               c("matRabatProc1", T::Double, "DEFAULT 0"), c("matRabatIzn2", T::Money, "DEFAULT 0"),
               c("matRabatProc2", T::Double, "DEFAULT 0"), c("matDeviza", T::Text, "DEFAULT 'MKD'"),
               c("matDevCena", T::Money, "DEFAULT 0"), c("matDevKurs", T::Double, "DEFAULT 0"),
               c("matProfCentar", T::Text)},
              {},
              {{"matMagacin", "matVidDok", "matBrojDok", "matStavka"}},
              // The article's index carries what the moving average reads, so the
              // average walks the index alone.
              {{"matArtikal", "matMagacin", "matDatum", "matVidDok", "matKolicina", "matFaktCena", "matZavTros",
                "matRabatIzn"},
               {"matMagacin", "matVidDok", "matDatum"}}};
  mater.statements.push_back([](const Dialect& d) { return numbering::documentNumberIndexSql(d); });
  Table trosoci{"dTrosoci",
                {c("trsMagacin", T::Long, "NOT NULL"), c("trsVidPriem", T::Long, "NOT NULL"),
                 c("trsBrojPriem", T::Text, "NOT NULL"), c("trsVidTrosok", T::Long, "NOT NULL"),
                 c("trsDokument", T::Text), c("trsPartner", T::Long, "DEFAULT 0"), c("trsDatum", T::Date),
                 c("trsDospeva", T::Date), c("trsIznos", T::Money, "DEFAULT 0"), c("trsDanok", T::Money, "DEFAULT 0")},
                {"trsMagacin", "trsVidPriem", "trsBrojPriem", "trsVidTrosok"},
                {},
                {}};
  return std::vector<Table>{mater, trosoci};
});

}  // namespace

}  // namespace dx::schema
