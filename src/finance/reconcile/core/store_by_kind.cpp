#include "finance/reconcile/core/store_by_kind.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/value.h"

namespace dx::reconcile {

namespace {

// This window's sums of a kind's lines, in the order of the query's
// columns: each one's expression on the engine's dialect.
const StockSumDef kStoreSums[] = {
    {"Vk120", [](const Dialect& d) { return d.sumTimes("matProdazna", "matKolicina"); }, &MatFinSums::vk120},
    // The VAT that the sale price with VAT holds at the line's rate.
    {"Vk260", [](const Dialect& d) { return d.sumWithin("matProdazna", "matProcent", "matKolicina"); },
     &MatFinSums::vk260},
    kSumVk660,
    kSumTrosoci,
    kSumCarina,
    kSumVk160,
};

bool isInput(int vidDok) { return vidDok < 40; }

// The measures of this window: the value of an input kind and of an output
// kind, its code, option and caption.
struct StoreMeasureDef {
  StoreMeasure m;
  const char* option;
  const char* caption;
  Money (*vlez)(int vidDok, const MatFinSums& s);
  Money (*izlez)(const MatFinSums& s);
  const char* sums;  // the aliases of the sums it takes, read alone
};
const StoreMeasureDef kStoreMeasures[] = {
    {StoreMeasure::Nabavna660, "opt660", "nabavna (660)",
     [](int vid, const MatFinSums& s) {
       if (vid == 1) return s.vk660 + s.trosoci;
       if (vid == 2) return s.vk660 + s.trosoci + s.carina;
       return s.vk660;
     },
     [](const MatFinSums& s) { return s.vk660; }, "Vk660 Trosoci Carina"},
    {StoreMeasure::Ddv160, "opt160", "platen ddv (160)", [](int, const MatFinSums& s) { return s.vk160; },
     [](const MatFinSums& s) { return s.vk160; }, "Vk160"},
    {StoreMeasure::NabavnaDdv220, "opt220", "nabavna+ddv (220)",
     [](int, const MatFinSums& s) { return s.vk660 + s.trosoci + s.carina + s.vk160; },
     [](const MatFinSums& s) { return s.vk660 + s.vk160; }, "Vk660 Trosoci Carina Vk160"},
    {StoreMeasure::BezDdv751, "opt751", "proda`na bez ddv (751)", [](int, const MatFinSums& s) { return s.vk751; },
     [](const MatFinSums& s) { return s.vk751; }, "Vk120 Vk260"},
    {StoreMeasure::Ddv260, "opt260", "vk.DDV (260)", [](int, const MatFinSums& s) { return s.vk260; },
     [](const MatFinSums& s) { return s.vk260; }, "Vk260"},
    {StoreMeasure::SoDdv120, "opt120", "proda`na so ddv (120)", [](int, const MatFinSums& s) { return s.vk120; },
     [](const MatFinSums& s) { return s.vk120; }, "Vk120"},
};

const StoreMeasureDef& def(StoreMeasure m) { return kStoreMeasures[static_cast<int>(m) - 1]; }

}  // namespace

Money storeMeasureValue(StoreMeasure m, int vidDok, const MatFinSums& s) {
  return isInput(vidDok) ? def(m).vlez(vidDok, s) : def(m).izlez(s);
}
const char* storeMeasureCaption(StoreMeasure m) { return def(m).caption; }
const char* storeMeasureOption(StoreMeasure m) { return def(m).option; }

ResultOf<StoreKindFilter> storeKindFilter(const StoreKindBoxes& b) {
  StoreKindFilter f;
  const std::optional<qint64> mag = value::readWhole(b.magacin);
  if (!mag) return Result::refused(kMsgNemaMagacin, "txtMagacin").shownAs(MsgIcon::Information, kTitleNemaMagacin);
  f.magacin = *mag;
  Money none;
  if (Result r = readPeriodAndDifference(b.datPoc, b.datZav, {}, &f.od, &f.doo, &none); !r.isOk()) return r;
  const std::optional<qint64> g1 = value::readWhole(b.grupa1), g2 = value::readWhole(b.grupa2);
  if (!g1) return Result::refused(kMsgGrupaBroj, "txtGrupa1").shownAs(MsgIcon::Information, kTitleGrupa);
  if (!g2) return Result::refused(kMsgGrupaBroj, "txtGrupa2").shownAs(MsgIcon::Information, kTitleGrupa);
  if (*g1 > *g2) return Result::refused(kMsgGrupaOdDo, "txtGrupa1").shownAs(MsgIcon::Information, kTitleGrupa);
  f.grupaOd = *g1;
  f.grupaDo = *g2;
  return ResultOf<StoreKindFilter>::okWith(f);
}

StoreKindQuery storeKindQuery(const Dialect& d, const StoreKindFilter& f, StoreMeasure m) {
  StoreKindQuery q;
  const SumLists sums = sumLists(d, kStoreSums, def(m).sums);
  // Summed per kind over the store's lines of the period, kind after kind
  // along the index of the store and kind (the period and the groups tested
  // within it), then named from the document-kind list.
  q.sql = QString("SELECT s.matVidDok, k.dokOpis, %1 FROM (SELECT matVidDok, %2 FROM dMater WHERE matMagacin = ? "
                  "AND %3 >= ? AND %3 <= ? AND matVidDok < 80 AND matGrupa >= ? AND matGrupa <= ? "
                  "GROUP BY matVidDok) s JOIN dDokum k ON k.dokKluc = s.matVidDok ORDER BY s.matVidDok")
              .arg(sums.outer, sums.inner, d.testedOnly("matDatum"));
  q.params << f.magacin << value::dateToDb(f.od) << value::dateToDb(f.doo) << f.grupaOd << f.grupaDo;
  return q;
}

namespace {
void applyMeasure(StoreKindTotals& t, StoreMeasure m) {
  t.vlez = t.izlez = Money();
  for (StoreKindRow& r : t.rows) {
    const Money v = storeMeasureValue(m, r.vidDok, r.sums);
    r.vlez = isInput(r.vidDok) ? v : Money();
    r.izlez = isInput(r.vidDok) ? Money() : v;
    t.vlez += r.vlez;
    t.izlez += r.izlez;
  }
}
}  // namespace

ResultOf<StoreKindTotals> readStoreKinds(const QSqlDatabase& db, const StoreKindFilter& f, StoreMeasure m) {
  const StoreKindQuery sq = storeKindQuery(Dialect::of(db), f, m);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sq.sql, sq.params, kTitleGreskaCitanje); !r) return r;
  StoreKindTotals t;
  while (q.next()) {
    StoreKindRow r;
    r.vidDok = q.value(0).toInt();
    r.opis = q.value(1).toString();
    r.sums = readSums(q, 2, kStoreSums, def(m).sums);
    // The sale price without the VAT it holds.
    r.sums.vk751 = r.sums.vk120 - r.sums.vk260;
    t.rows.push_back(std::move(r));
  }
  applyMeasure(t, m);
  return ResultOf<StoreKindTotals>::okWith(std::move(t));
}

report::Params storeKindNaslov(const StorePrintBoxes& b) {
  report::Params r{{"Datum1", value::readDate(b.boxes.datPoc)},
                   {"Datum2", value::readDate(b.boxes.datZav)},
                   {"Tekst1", b.imeMagacin},
                   {"Broj1", value::leadingWhole(b.boxes.magacin)},
                   {"Broj2", 0},
                   {"Broj3", 0},
                   {"Broj4", value::leadingWhole(b.boxes.grupa1)},
                   {"Broj5", value::leadingWhole(b.boxes.grupa2)},
                   {"Broj6", 0},
                   {"Broj7", static_cast<int>(b.measure)}};
  for (int i = 2; i <= 7; ++i) r.push_back({QString("Tekst%1").arg(i), " "});
  return r;
}

QString storeKindFormula() {
  return "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matDatum} >= {Naslov.Datum1} and {Dmater.matDatum} <= "
         "{Naslov.Datum2} and {Dmater.matGrupa} >= {Naslov.Broj4} and {Dmater.matGrupa} <= {Naslov.Broj5} and "
         "{Dmater.matViddok} < 80";
}

}  // namespace dx::reconcile
