// Stock-document lines of every store and kind (no header table: a document
// is its lines, under store, kind and number), and the dependent costs of
// receipts.  Amounts are money; the kind gives the direction of a quantity.
#include "common/core/numbering.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"

namespace dx::schema {

namespace {

using T = ColType;

// A column; `width` as Column::width says.
using columns::c;

// An index of the stock lines under a name of its own.
QString indexSql(const Dialect& d, const char* name, std::initializer_list<const char*> columns) {
  QStringList cols;
  for (const char* n : columns) cols << d.indexColumn(n);
  return QString("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(d.definedName(name), d.definedName("dMater"), cols.join(", "));
}

const Registration stock(DbKind::Company, [] {
  Table mater{"dMater",
              {c("matMagacin", T::Long, "NOT NULL", 5), c("matVidDok", T::Long, "NOT NULL", 3),
               c("matBrojDok", T::Text, "NOT NULL", 15), c("matStavka", T::Long, "NOT NULL", 5), c("matDatum", T::Date),
               c("matDospeva", T::Date), c("matPartner", T::Long, "DEFAULT 0", 5), c("matPatnik", T::Long, "DEFAULT 0", 5),
               c("matVidNalog", T::Text, "", 5), c("matBrojNalog", T::Long, "DEFAULT 0", 7), c("matOrgDatum", T::Date),
               c("matOrgDokum", T::Text, "", 20), c("matZabeleska", T::Text, "", 50), c("matArtikal", T::Text, "", 15),
               c("matEdm", T::Text, "", 3), c("matKolicina", T::Double, "DEFAULT 0"), c("matPaketi", T::Long, "DEFAULT 0", 7),
               c("matGrupa", T::Long, "DEFAULT 0", 4), c("matFaktCena", T::Money, "DEFAULT 0"),
               c("matZavTros", T::Money, "DEFAULT 0"), c("matProdazna", T::Money, "DEFAULT 0"),
               c("matDanok", T::Money, "DEFAULT 0"), c("matTarifa", T::Long, "DEFAULT 0", 3),
               c("matProcent", T::Double, "DEFAULT 0", 3), c("matRabatIzn", T::Money, "DEFAULT 0"),
               c("matRabatProc", T::Double, "DEFAULT 0", 3), c("matRabatIzn1", T::Money, "DEFAULT 0"),
               c("matRabatProc1", T::Double, "DEFAULT 0", 3), c("matRabatIzn2", T::Money, "DEFAULT 0"),
               c("matRabatProc2", T::Double, "DEFAULT 0", 3), c("matDeviza", T::Text, "DEFAULT 'MKD'", 3),
               c("matDevCena", T::Money, "DEFAULT 0"), c("matDevKurs", T::Double, "DEFAULT 0"),
               c("matProfCentar", T::Text, "", 10)},
              {},
              {{"matMagacin", "matVidDok", "matBrojDok", "matStavka"}},
              {}};
  // The article's index carries what the moving average reads, so the
  // average walks the index alone.  On a server it begins with the article
  // folded (Dialect::foldedKey), compared byte by byte: comparing citext
  // folds both sides at every step, the dearest part of writing a branch's
  // stock; its readers compare the same folded key.  A server database of
  // an earlier build loses the index on the article as citext.
  mater.statements.push_back([](const Dialect& d) {
    return d.isServer() ? QString("DROP INDEX IF EXISTS %1").arg(d.definedName("ix_dMater_1")) : QString();
  });
  mater.statements.push_back([](const Dialect& d) {
    const QStringList rest{"matMagacin", "matDatum", "matVidDok", "matKolicina", "matFaktCena", "matZavTros",
                           "matRabatIzn"};
    QStringList cols{d.foldedIndexColumn("matArtikal")};
    for (const QString& n : rest) cols << d.indexColumn(n);
    return QString("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)%4")
        .arg(d.definedName(d.isServer() ? "ix_dMater_article" : "ix_dMater_1"), d.definedName("dMater"),
             cols.join(", "), d.foldedIndexInclude("matArtikal"));
  });
  // A store's lines of a kind in a period are found by the index of kinds
  // below, which begins with the store, kind and date: an index of those
  // three alone only cost its upkeep on every line written (a branch's
  // stock taken over writes hundreds of thousands), and a database of an
  // earlier build loses it.
  mater.statements.push_back([](const Dialect& d) {
    return QString("DROP INDEX IF EXISTS %1").arg(d.definedName("ix_dMater_2"));
  });
  // The reviews of a store and kind in a period read their documents' sums
  // from this index alone, grouped by date, number, partner and packages in
  // its order; a store's values per kind in a period and group range read
  // it alone too, kind after kind in its order (the groups tested within
  // it), and so do the sales of a store by business unit, customer and
  // article, and a shop's trade book, by date, number and source document
  // within each kind.  It took the place of indexes a database of an
  // earlier build loses: the same without the source document
  // (ix_dMater_kinds), beside which the trade book kept an index of its own
  // on the store, date, kind, number, source document and amounts
  // (ix_dMater_4), whose upkeep on every line written (a branch's stock
  // taken over writes hundreds of thousands) cost more than this one's
  // source document does; and before those the review's own of the store,
  // kind, date, number, partner and packages (ix_dMater_3), the index of
  // values without the number and packages (ix_dMater_values), which before
  // it took the place of a narrower one without the article, partner and
  // unit (ix_dMater_5).
  for (const char* gone : {"ix_dMater_3", "ix_dMater_5", "ix_dMater_values", "ix_dMater_4", "ix_dMater_kinds"})
    mater.statements.push_back([gone](const Dialect& d) {
      return QString("DROP INDEX IF EXISTS %1").arg(d.definedName(gone));
    });
  mater.statements.push_back([](const Dialect& d) {
    return indexSql(d, "ix_dMater_sums",
                    {"matMagacin", "matVidDok", "matDatum", "matBrojDok", "matPartner", "matPaketi", "matGrupa",
                     "matKolicina", "matProdazna", "matProcent", "matFaktCena", "matZavTros", "matRabatIzn", "matDanok",
                     "matArtikal", "matPatnik", "matOrgDokum"});
  });
  mater.statements.push_back([](const Dialect& d) { return numbering::documentNumberIndexSql(d); });
  // The transfers of both windows share their journal: a new one's number
  // is read against the other kind's documents of that value, in any store.
  // A kind's numbers run over every store, its next number read by the kind
  // and the number's value alone, by the same index: an earlier build's
  // index of the value before the kind goes.
  mater.statements.push_back([](const Dialect& d) {
    return QString("DROP INDEX IF EXISTS %1").arg(d.definedName("ix_dMater_vid_broj"));
  });
  mater.statements.push_back([](const Dialect& d) { return numbering::sharedJournalIndexSql(d); });
  // A server counts the writes of the stock lines, so that a document saved
  // on it need not be read back (doc::Document::save).
  for (int i = 0; i < 4; ++i)
    mater.statements.push_back([i](const Dialect& d) { return d.changeCountingSql("dMater").value(i); });
  // Articles are stored without trailing blanks, as every key is; the lines
  // an earlier build's carry-over wrote padded to fifteen lose them when the
  // database is brought up to date, so that the store's lists, cards and
  // issues find its opening stock.
  mater.statements.push_back([](const Dialect&) { return trimmedKeysSql("dMater", "matArtikal"); });
  // The opening stock an earlier build's carry-over wrote names its journal
  // kind " PS  "; it names " PS", as every kind is stored.  The stored blank
  // of the lines without a kind (" ") stays.
  mater.statements.push_back([](const Dialect&) {
    return QString("UPDATE dMater SET matVidNalog = RTRIM(matVidNalog) WHERE matVidNalog IN (' PS ', ' PS  ')");
  });
  // So does every other kind an earlier build stored padded ("BP  ").
  mater.statements.push_back([](const Dialect&) { return trimmedCodesSql("dMater", "matVidNalog"); });
  mater.version = 41;
  Table trosoci{"dTrosoci",
                {c("trsMagacin", T::Long, "NOT NULL", 5), c("trsVidPriem", T::Long, "NOT NULL", 3),
                 c("trsBrojPriem", T::Text, "NOT NULL", 15), c("trsVidTrosok", T::Long, "NOT NULL", 3),
                 c("trsDokument", T::Text, "", 20), c("trsPartner", T::Long, "DEFAULT 0", 5), c("trsDatum", T::Date),
                 c("trsDospeva", T::Date), c("trsIznos", T::Money, "DEFAULT 0"), c("trsDanok", T::Money, "DEFAULT 0")},
                {"trsMagacin", "trsVidPriem", "trsBrojPriem", "trsVidTrosok"},
                {},
                {}};
  return std::vector<Table>{mater, trosoci};
});

}  // namespace

}  // namespace dx::schema
