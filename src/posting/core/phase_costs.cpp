#include "posting/core/phase_costs.h"

#include <QSqlQuery>
#include <set>

#include "access/core/locks.h"
#include "common/core/closing_text.h"
#include "common/core/db/bulk_update.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/kept.h"
#include "common/core/value.h"
#include "finance/cards/core/key_range.h"
#include "materials/core/journal_number.h"
#include "posting/core/posting_run.h"
#include "posting/core/posting_texts.h"

namespace dx::posting {

// The helpers of this file carry "ph" / "Ph" before their names: the area is
// built as one unit, where another file's helpers of the same name would clash.
namespace {

constexpr int kPhMinYear = 2001;
constexpr int kPhMaxYear = 2050;

QVariant phFrom(const PhasePeriod& p) { return value::dateToDb(p.first()); }
QVariant phUpTo(const PhasePeriod& p) { return value::dateToDb(p.next()); }

// The level the step needs and the month open for posting.
Result phCheckStep(const QSqlDatabase& db, const RightsRow& rights, int level, const char* noRight,
                 const PhasePeriod& p) {
  if (rights.level(QString::fromLatin1(kPhaseRightsField)) < level) return Result::refused(QString::fromLatin1(noRight));
  ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db);
  if (!locks) return Result(locks);
  if (locks.value.isLocked(p.first())) return Result::refused(QString::fromLatin1(access::kMsgPeriodLocked));
  return Result::ok();
}

}  // namespace

// ---- the period ---------------------------------------------------------------------------

ResultOf<PhasePeriod> readPhasePeriod(const QString& mesec, const QString& godina, int aktivnaGodina) {
  const int m = access::readPeriodBox(mesec.trimmed());
  if (m < 1 || m > 12) return Result::refused(QString::fromLatin1(access::kMsgWrongMonth), "txtMesec");
  const QString g = godina.trimmed();
  const int y = g.isEmpty() ? aktivnaGodina : access::readPeriodBox(g);
  if (y < kPhMinYear || y > kPhMaxYear) return Result::refused(QString::fromLatin1(access::kMsgWrongYear), "txtMesec");
  return ResultOf<PhasePeriod>::okWith(PhasePeriod{y, m});
}

// ---- overview ------------------------------------------------------------------------------

std::optional<Phase> phaseOfUnit(qint64 patnik) {
  if (patnik < 10) return std::nullopt;
  if (patnik < 20) return Phase::One;
  if (patnik < 30) return Phase::TwoOne;
  return Phase::TwoTwo;
}

CostSplit classifyCosts(const std::vector<UnitCost>& units) {
  CostSplit s;
  for (const UnitCost& u : units) {
    s.klasa4 += u.dolzi;
    if (!u.patnik) continue;  // an empty unit counts in the total only
    const std::optional<Phase> ph = phaseOfUnit(*u.patnik);
    if (!ph)
      s.neRasp += u.dolzi;
    else if (*ph == Phase::One)
      s.faza1 += u.dolzi;
    else if (*ph == Phase::TwoOne)
      s.faza21 += u.dolzi;
    else
      s.faza22 += u.dolzi;
  }
  return s;
}

PhaseOverview overviewFrom(const std::vector<UnitCost>& units, const std::vector<StockSum>& stock) {
  PhaseOverview o;
  o.costs = classifyCosts(units);
  for (const StockSum& s : stock) {
    if (s.magacin == 2 && s.vidDok == 6) {
      o.nabFaza1 = s.nabavna;
      o.raspFaza1 = s.faza1;
    } else if (s.magacin == 3 && s.vidDok == 8) {
      o.nabFaza2 = s.nabavna;
      o.raspFaza21 = s.faza21;
      o.raspFaza22 = s.faza22;
    }
  }
  return o;
}

ResultOf<std::vector<UnitCost>> readUnitCosts(const QSqlDatabase& db, const PhasePeriod& p) {
  const Dialect& d = Dialect::of(db);
  const cards::KeyRange k = cards::prefixRange(QStringLiteral("4"));
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     "SELECT nalPatnik, " + d.sumMoney("nalDolzi") +
                         " FROM dNalog WHERE nalKonto >= ? AND nalKonto < ? AND nalKonto <> ? AND nalDatum >= ? "
                         "AND nalDatum < ? GROUP BY nalPatnik ORDER BY nalPatnik",
                     {k.lo, k.hi, QStringLiteral("40000"), phFrom(p), phUpTo(p)}, kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<UnitCost> out;
  while (q.next()) {
    UnitCost u;
    if (!q.isNull(0)) u.patnik = q.value(0).toLongLong();
    u.dolzi = Money::fromDb(q.value(1));
    out.push_back(u);
  }
  return ResultOf<std::vector<UnitCost>>::okWith(std::move(out));
}

ResultOf<std::vector<StockSum>> readStockSums(const QSqlDatabase& db, const PhasePeriod& p) {
  const Dialect& d = Dialect::of(db);
  auto sum = [&](const char* col) {
    return d.moneyResult(d.sumTimes(QString("COALESCE(%1, 0)").arg(col), "COALESCE(matKolicina, 0)"));
  };
  QSqlQuery q(db);
  q.setForwardOnly(true);
  // Of the month's stock sums per store and kind only these two are read.
  if (Result r = run(q,
                     "SELECT matMagacin, matVidDok, " + sum("matFaktCena") + ", " + sum("matZavTros") + ", " +
                         sum("matRabatIzn1") + ", " + sum("matRabatIzn2") +
                         " FROM dMater WHERE ((matMagacin = ? AND matVidDok = ?) OR (matMagacin = ? AND matVidDok = ?)) "
                         "AND matDatum >= ? AND matDatum < ? GROUP BY matMagacin, matVidDok",
                     {2, 6, 3, 8, phFrom(p), phUpTo(p)}, kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<StockSum> out;
  while (q.next())
    out.push_back({q.value(0).toInt(), q.value(1).toInt(), Money::fromDb(q.value(2)), Money::fromDb(q.value(3)),
                   Money::fromDb(q.value(4)), Money::fromDb(q.value(5))});
  return ResultOf<std::vector<StockSum>>::okWith(std::move(out));
}

ResultOf<PhaseOverview> readPhaseOverview(const QSqlDatabase& db, const PhasePeriod& p) {
  ResultOf<std::vector<UnitCost>> units = readUnitCosts(db, p);
  if (!units) return Result(units);
  ResultOf<std::vector<StockSum>> stock = readStockSums(db, p);
  if (!stock) return Result(stock);
  return ResultOf<PhaseOverview>::okWith(overviewFrom(units.value, stock.value));
}

// ---- distribution --------------------------------------------------------------------------

const std::vector<PhasePass>& phasePasses(Phase p) {
  static const std::vector<PhasePass> kOne = {
      {2, 6, "matZavTros"}, {2, 48, "matZavTros"}, {3, 8, "matZavTros"}, {3, 41, "matZavTros"}};
  static const std::vector<PhasePass> kTwoOne = {{3, 8, "matRabatIzn1"}, {3, 41, "matRabatIzn1"}};
  static const std::vector<PhasePass> kTwoTwo = {{3, 8, "matRabatIzn2"}, {3, 41, "matRabatIzn2"}};
  return p == Phase::One ? kOne : p == Phase::TwoOne ? kTwoOne : kTwoTwo;
}

SpreadResult spreadCost(Money cost, const std::vector<ArticleSum>& articles) {
  SpreadResult s;
  for (const ArticleSum& a : articles) s.total += a.vrednost;
  if (s.total <= Money()) {
    s.totalNotPositive = true;
    return s;
  }
  const double total = s.total.toDouble();
  const double c = cost.toDouble();
  for (const ArticleSum& a : articles) {
    if (a.vrednost <= Money()) continue;  // its lines keep what they hold
    const double q = roundTenThousandth(a.kolicina);
    if (q == 0) {
      s.zeroQuantity << a.artikal;
      continue;
    }
    ArticleCost ac;
    ac.artikal = a.artikal;
    ac.share = roundHalfEven(100.0 * a.vrednost.toDouble() / total, 8);
    ac.cena = Money::fromDouble(c * ac.share / 100.0 / q);
    s.costs.push_back(ac);
  }
  return s;
}

namespace {

ResultOf<std::vector<ArticleSum>> phReadPassArticles(const QSqlDatabase& db, const PhasePass& pass, const PhasePeriod& p) {
  const Dialect& d = Dialect::of(db);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     "SELECT matArtikal, " +
                         d.moneyResult(d.sumTimes("COALESCE(matFaktCena, 0)", "COALESCE(matKolicina, 0)")) +
                         ", SUM(COALESCE(matKolicina, 0)) FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND "
                         "matDatum >= ? AND matDatum < ? GROUP BY matArtikal ORDER BY matArtikal",
                     {pass.magacin, pass.vidDok, phFrom(p), phUpTo(p)}, kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<ArticleSum> out;
  while (q.next()) out.push_back({q.value(0).toString(), Money::fromDb(q.value(1)), q.value(2).toDouble()});
  return ResultOf<std::vector<ArticleSum>>::okWith(std::move(out));
}

// The sum of the column times the quantity over store 3 kind 41: nullopt
// when the month has no such line.
ResultOf<std::optional<Money>> phCheckFigure(const QSqlDatabase& db, const char* column, const PhasePeriod& p) {
  const Dialect& d = Dialect::of(db);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     "SELECT COUNT(*), " +
                         d.moneyResult(d.sumTimes(QString("COALESCE(%1, 0)").arg(column), "COALESCE(matKolicina, 0)")) +
                         " FROM dMater WHERE matMagacin = 3 AND matVidDok = 41 AND matDatum >= ? AND matDatum < ?",
                     {phFrom(p), phUpTo(p)}, kTitleGreskaCitanje);
      !r)
    return r;
  std::optional<Money> out;
  if (q.next() && q.value(0).toLongLong() > 0) out = Money::fromDb(q.value(1));
  return ResultOf<std::optional<Money>>::okWith(out);
}

// Writes each article's cost per unit on its lines of the pass, the list of
// articles joined to the pass's lines by their code (bulk_update.h).
Result phWriteCosts(const QSqlDatabase& db, const PhasePass& pass, const std::vector<ArticleCost>& costs,
                    const PhasePeriod& p) {
  std::vector<QVariantList> rows;
  rows.reserve(costs.size());
  for (const ArticleCost& c : costs) rows.push_back({c.artikal, c.cena.toDb()});
  RowsUpdate u{"dMater", {"matArtikal"}, {QLatin1String(pass.column)}};
  u.where = "matMagacin = ? AND matVidDok = ? AND matDatum >= ? AND matDatum < ?";
  u.whereParams = {pass.magacin, pass.vidDok, phFrom(p), phUpTo(p)};
  u.types = {schema::ColType::Text, schema::ColType::Money};
  u.foldedKeys = true;
  return updateRows(db, u, rows);
}

}  // namespace

ResultOf<DistributionOutcome> distributePhase(const QSqlDatabase& db, const RightsRow& rights, Phase phase,
                                              const PhasePeriod& p) {
  DistributionOutcome out;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    out = DistributionOutcome{};
    if (Result c = phCheckStep(db, rights, 3, kMsgNoRightSpread, p); !c) return c;
    ResultOf<std::vector<UnitCost>> units = readUnitCosts(db, p);
    if (!units) return units;
    out.cost = classifyCosts(units.value).of(phase);
    const std::vector<PhasePass>& passes = phasePasses(phase);
    std::optional<Money> firstTotal, lastTotal;  // of the passes with lines
    for (const PhasePass& pass : passes) {
      ResultOf<std::vector<ArticleSum>> arts = phReadPassArticles(db, pass, p);
      if (!arts) return arts;
      if (arts.value.empty()) {
        if (&pass == &passes.back() && phase != Phase::One) lastTotal = Money();
        continue;
      }
      const SpreadResult s = spreadCost(out.cost, arts.value);
      if (!firstTotal) firstTotal = s.total;
      lastTotal = s.total;
      if (s.totalNotPositive) {
        out.notes << QString(kNotePassTotal).arg(pass.magacin).arg(pass.vidDok).arg(value::amount(s.total));
        out.left += static_cast<int>(arts.value.size());
        continue;
      }
      for (const QString& a : s.zeroQuantity) out.notes << QString(kNoteZeroQuantity).arg(pass.magacin).arg(pass.vidDok).arg(a);
      out.left += static_cast<int>(s.zeroQuantity.size());
      if (Result w = phWriteCosts(db, pass, s.costs, p); !w) return w;
      out.articles += static_cast<int>(s.costs.size());
    }
    // The purchase box: phase 1 the last pass with lines, 2/1 the cut pieces
    // (the invoices when the month has none), 2/2 the invoices.
    if (phase == Phase::One)
      out.nabavna = lastTotal;
    else if (phase == Phase::TwoOne)
      out.nabavna = firstTotal ? *firstTotal : Money();
    else
      out.nabavna = lastTotal.value_or(Money());
    ResultOf<std::optional<Money>> fig = phCheckFigure(db, passes.back().column, p);
    if (!fig) return fig;
    out.distributed = fig.value;
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<DistributionOutcome>::okWith(out);
}

ResultOf<int> resetPhase(const QSqlDatabase& db, const RightsRow& rights, Phase phase, const PhasePeriod& p) {
  int cleared = 0;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    cleared = 0;
    if (Result c = phCheckStep(db, rights, 3, kMsgNoRightSpread, p); !c) return c;
    for (const PhasePass& pass : phasePasses(phase)) {
      QSqlQuery q(db);
      if (Result u = run(q,
                         QString("UPDATE dMater SET %1 = 0 WHERE matMagacin = ? AND matVidDok = ? AND matDatum >= ? "
                                 "AND matDatum < ?")
                             .arg(QLatin1String(pass.column)),
                         {pass.magacin, pass.vidDok, phFrom(p), phUpTo(p)});
          !u)
        return u;
      cleared += q.numRowsAffected();
    }
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<int>::okWith(cleared);
}

// ---- postings --------------------------------------------------------------------------

namespace {

const QString kPhTxtStoki = QStringLiteral("Stoki vo sklad");
const QString kPhTxtNabavna = QStringLiteral("Nabavna vrednost proizv.stoki");
const QString kPhTxtFaza1 = QStringLiteral("Tro{oci Faza 1");
const QString kPhTxtFaza21 = QStringLiteral("Tro{oci faza 2/1");
const QString kPhTxtFaza22 = QStringLiteral("Tro{oci faza 2/2");
const QString kPhTxtPrihodi = QStringLiteral("Prihodi od proda`ba");
const QString kPhTxtDdv = QStringLiteral("DDV obvrska");

enum class PhAmt { Nabavna, Faza1, Faza21, Faza22 };
enum class PhUnit { None, Doc, Two };

struct PhCostLine {
  const char* konto;
  Side side;
  PhAmt amount;
  const QString* opis;
  PhUnit unit = PhUnit::None;
};

struct PhDocSums {
  Money nabavna, faza1, faza21, faza22, vkupno;
  TariffTable prihod{}, ddv{};
  Money of(PhAmt a) const {
    switch (a) {
      case PhAmt::Nabavna: return nabavna;
      case PhAmt::Faza1: return faza1;
      case PhAmt::Faza21: return faza21;
      case PhAmt::Faza22: return faza22;
    }
    return {};
  }
};

PhDocSums phSumLines(const std::vector<PhaseLine>& lines) {
  PhDocSums s;
  for (const PhaseLine& l : lines) {
    s.nabavna += l.faktCena.times(l.kolicina);
    s.faza1 += l.zavTros.times(l.kolicina);
    s.faza21 += l.rabatIzn1.times(l.kolicina);
    s.faza22 += l.rabatIzn2.times(l.kolicina);
    s.vkupno += (l.prodazna + l.danok).times(l.kolicina);
    if (l.tarifa >= 0 && l.tarifa <= kMaxTariff) {
      s.prihod[l.tarifa] += l.prodazna.times(l.kolicina);
      s.ddv[l.tarifa] += l.danok.times(l.kolicina);
    }
  }
  return s;
}

// The six lines of a cut-piece receipt, written whenever the purchase value is not 0.
const PhCostLine kPhFaza1Lines[] = {
    {"63000", Side::Debit, PhAmt::Nabavna, &kPhTxtStoki, PhUnit::Doc},   {"60000", Side::Credit, PhAmt::Nabavna, &kPhTxtStoki, PhUnit::Two},
    {"600001", Side::Debit, PhAmt::Faza1, &kPhTxtFaza1, PhUnit::Doc},    {"490001", Side::Credit, PhAmt::Faza1, &kPhTxtFaza1, PhUnit::Two},
    {"630001", Side::Debit, PhAmt::Faza1, &kPhTxtFaza1, PhUnit::Doc},    {"600001", Side::Credit, PhAmt::Faza1, &kPhTxtFaza1, PhUnit::Two},
};

// The cost lines of a store-3 invoice, each written when its amount is not 0.
const PhCostLine kPhFaza2Lines[] = {
    {"70000", Side::Debit, PhAmt::Nabavna, &kPhTxtStoki},     {"700001", Side::Debit, PhAmt::Faza1, &kPhTxtStoki},
    {"630001", Side::Credit, PhAmt::Faza1, &kPhTxtStoki},     {"63000", Side::Credit, PhAmt::Nabavna, &kPhTxtNabavna},
    {"630002", Side::Debit, PhAmt::Faza21, &kPhTxtFaza21},    {"490002", Side::Credit, PhAmt::Faza21, &kPhTxtFaza21},
    {"700002", Side::Debit, PhAmt::Faza21, &kPhTxtFaza21},    {"630002", Side::Credit, PhAmt::Faza21, &kPhTxtFaza21},
    {"630003", Side::Debit, PhAmt::Faza22, &kPhTxtFaza22},    {"490003", Side::Credit, PhAmt::Faza22, &kPhTxtFaza22},
    {"700003", Side::Debit, PhAmt::Faza22, &kPhTxtFaza22},    {"630003", Side::Credit, PhAmt::Faza22, &kPhTxtFaza22},
};

// The cost lines of a store-4 invoice.
const PhCostLine kPh660Lines[] = {
    {"70100", Side::Debit, PhAmt::Nabavna, &kPhTxtStoki},
    {"66000", Side::Credit, PhAmt::Nabavna, &kPhTxtNabavna},
};

PostingContext phContextFor(const PhaseDoc& doc, const char* vid) {
  PostingContext ctx;
  ctx.VidNalog = QString::fromLatin1(vid);
  ctx.BrojNalog = materials::journalNumberValue(doc.brojDok);
  ctx.BrojDok = doc.brojDok;
  ctx.DatumDok = doc.datum;
  ctx.DatumDospevanje = doc.dospeva;
  ctx.PartnerDok = doc.partner;
  ctx.PatnikDok = doc.patnik;
  return ctx;
}

const std::vector<DocRow> kPhNoRows;

template <std::size_t N>
ResultOf<PhaseJournal> phInvoiceJournal(const PhaseDoc& doc, const std::vector<PhaseLine>& lines,
                                      const PartnerRow& partner, bool jovtRek, const PhCostLine (&costs)[N]) {
  for (const PhaseLine& l : lines)
    if (l.tarifa < 0 || l.tarifa > kMaxTariff)
      return Result::refused(QString(kNoteTariff).arg(doc.brojDok).arg(l.tarifa).arg(kMaxTariff))
          .because(DocRefusal::Tariff);
  const PhDocSums s = phSumLines(lines);
  if (Result r = checkTariffsReachLines(doc.brojDok, s.prihod, s.ddv); !r) return r;
  PostingContext ctx = phContextFor(doc, kVidFaktura);
  Frame f(QSqlDatabase(), ctx, kPhNoRows, false);
  LineOpts a;
  a.partner = partner.rabat2 > 0 ? partner.rabat2 : doc.partner;
  a.patnik = doc.patnik;
  f.addIfNotZero(Side::Debit, "12000", partner.ime, s.vkupno, a);
  for (int t = 1; t <= 10; ++t) f.addIfNotZero(Side::Credit, lastDigitAccount("7400", t), kPhTxtPrihodi, s.prihod[t]);
  for (int t = 1; t <= 10; ++t) f.addIfNotZero(Side::Credit, lastDigitAccount("2300", t), kPhTxtDdv, s.ddv[t]);
  for (const PhCostLine& c : costs)
    f.addIfNotZero(c.side, QString::fromLatin1(c.konto), *c.opis, s.of(c.amount));
  f.balance(jovtRek ? 50 : 0);
  PhaseJournal j{f.journal(), f.balancing()};
  if (j.journal.lines.empty()) j.balancing.reset();
  return ResultOf<PhaseJournal>::okWith(std::move(j));
}

}  // namespace

PhaseJournal kniziFaza1(const PhaseDoc& doc, const std::vector<PhaseLine>& lines) {
  const PhDocSums s = phSumLines(lines);
  PostingContext ctx = phContextFor(doc, kVidProiz);
  Frame f(QSqlDatabase(), ctx, kPhNoRows, false);
  if (!s.nabavna.isZero())
    for (const PhCostLine& c : kPhFaza1Lines) {
      LineOpts o;
      o.dueDate = false;
      o.patnik = c.unit == PhUnit::Doc ? doc.partner : 2;
      f.add(c.side, QString::fromLatin1(c.konto), *c.opis, s.of(c.amount), o);
    }
  return PhaseJournal{f.journal(), f.balancing()};
}

ResultOf<PhaseJournal> kniziFaza2(const PhaseDoc& doc, const std::vector<PhaseLine>& lines, const PartnerRow& partner,
                                  bool jovtRek) {
  return phInvoiceJournal(doc, lines, partner, jovtRek, kPhFaza2Lines);
}

ResultOf<PhaseJournal> knizi660(const PhaseDoc& doc, const std::vector<PhaseLine>& lines, const PartnerRow& partner,
                                bool jovtRek) {
  return phInvoiceJournal(doc, lines, partner, jovtRek, kPh660Lines);
}

namespace {

ResultOf<std::vector<PhaseDoc>> phReadMonthDocs(const QSqlDatabase& db, int magacin, int vidDok, const PhasePeriod& p) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     "SELECT DISTINCT matBrojDok, matDatum, matDospeva, matPartner, matPatnik FROM dMater WHERE "
                     "matMagacin = ? AND matVidDok = ? AND matDatum >= ? AND matDatum < ? ORDER BY matBrojDok, "
                     "matDatum, matDospeva, matPartner, matPatnik",
                     {magacin, vidDok, phFrom(p), phUpTo(p)}, kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<PhaseDoc> out;
  while (q.next())
    out.push_back({q.value(0).toString(), value::dateFromDb(q.value(1)), value::dateFromDb(q.value(2)),
                   q.value(3).toLongLong(), q.value(4).toLongLong()});
  return ResultOf<std::vector<PhaseDoc>>::okWith(std::move(out));
}

ResultOf<std::vector<PhaseLine>> phReadDocLines(const QSqlDatabase& db, int magacin, int vidDok, const QString& broj) {
  QSqlError e;
  KeptQuery q = runKept(db,
                        "SELECT matKolicina, matFaktCena, matZavTros, matRabatIzn1, matRabatIzn2, matProdazna, "
                        "matDanok, matTarifa FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ? "
                        "ORDER BY matStavka",
                        {magacin, vidDok, broj}, &e);
  if (e.isValid()) return Result::dbError(e, kTitleGreskaCitanje);
  std::vector<PhaseLine> out;
  while (q->next())
    out.push_back({q->value(0).toDouble(), Money::fromDb(q->value(1)), Money::fromDb(q->value(2)),
                   Money::fromDb(q->value(3)), Money::fromDb(q->value(4)), Money::fromDb(q->value(5)),
                   Money::fromDb(q->value(6)), q->value(7).toLongLong()});
  return ResultOf<std::vector<PhaseLine>>::okWith(std::move(out));
}

enum class PhPoster { Faza1, Faza2, K660 };

// Posts one document of the list in a transaction of its own; a note when it
// is left out.
Result phPostDoc(const QSqlDatabase& db, const finance::Access& access, int magacin, int vidDok, PhPoster poster,
               const PhaseDoc& doc, bool jovtRek, PhaseRunOutcome& out) {
  QString note;
  bool posted = false;
  const QString vid = QString::fromLatin1(poster == PhPoster::Faza1 ? kVidProiz : kVidFaktura);
  const qint64 broj = materials::journalNumberValue(doc.brojDok);
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    note.clear();
    posted = false;
    ResultOf<bool> exists = finance::isPosted(db, vid, broj);
    if (!exists) return exists;
    if (exists.value) {
      note = QString(kNoteHasJournal).arg(doc.brojDok, vid).arg(broj);
      return Result::ok();
    }
    ResultOf<std::vector<PhaseLine>> lines = phReadDocLines(db, magacin, vidDok, doc.brojDok);
    if (!lines) return lines;
    PhaseJournal j;
    if (poster == PhPoster::Faza1) {
      j = kniziFaza1(doc, lines.value);
    } else {
      ResultOf<std::optional<PartnerRow>> partner = readPartner(db, doc.partner);
      if (!partner) return partner;
      if (!partner.value) {
        note = QString(kNoteNoPartner).arg(doc.brojDok).arg(doc.partner);
        return Result::ok();
      }
      ResultOf<PhaseJournal> b = poster == PhPoster::Faza2 ? kniziFaza2(doc, lines.value, *partner.value, jovtRek)
                                                          : knizi660(doc, lines.value, *partner.value, jovtRek);
      if (b.isRefused()) {
        note = b.message();
        return Result::ok();
      }
      if (!b) return b;
      j = std::move(b.value);
    }
    return writeRunJournal(db, access, j.journal, j.balancing, doc.brojDok, &note, &posted);
  });
  if (!r) return r;
  if (posted) ++out.posted;
  if (!note.isEmpty()) out.notes << note;
  return Result::ok();
}

struct PhPostPass {
  int magacin;
  int vidDok;
  PhPoster poster;
};

ResultOf<PhaseRunOutcome> phPostPasses(const QSqlDatabase& db, const RightsRow& rights, const PhasePeriod& p,
                                     bool jovtRek, const std::vector<PhPostPass>& passes) {
  if (Result c = phCheckStep(db, rights, finance::kLevelAdd, kMsgNoRightPostPhase, p); !c) return c;
  const finance::Access access{rights, QString::fromLatin1(kPhaseRightsField)};
  PhaseRunOutcome out;
  for (const PhPostPass& pass : passes) {
    ResultOf<std::vector<PhaseDoc>> docs = phReadMonthDocs(db, pass.magacin, pass.vidDok, p);
    if (!docs) return Result(docs);
    for (const PhaseDoc& d : docs.value)
      if (Result r = phPostDoc(db, access, pass.magacin, pass.vidDok, pass.poster, d, jovtRek, out); !r) return r;
  }
  return ResultOf<PhaseRunOutcome>::okWith(out);
}

}  // namespace

ResultOf<PhaseRunOutcome> postPhase1(const QSqlDatabase& db, const RightsRow& rights, const PhasePeriod& p) {
  return phPostPasses(db, rights, p, false, {{3, 8, PhPoster::Faza1}});
}

ResultOf<PhaseRunOutcome> postPhaseInvoices(const QSqlDatabase& db, const RightsRow& rights, const PhasePeriod& p,
                                            bool jovtRek) {
  return phPostPasses(db, rights, p, jovtRek, {{3, 41, PhPoster::Faza2}, {4, 41, PhPoster::K660}});
}

ResultOf<int> deletePhaseJournals(const QSqlDatabase& db, const RightsRow& rights, const QString& vid,
                                  const PhasePeriod& p) {
  const bool proiz = vid == QLatin1String(kVidProiz);
  int deleted = 0;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    deleted = 0;
    if (Result c = phCheckStep(db, rights, finance::kLevelDelete, kMsgNoRightDeletePhase, p); !c) return c;
    std::set<qint64> numbers;
    const std::vector<std::pair<int, int>> sources =
        proiz ? std::vector<std::pair<int, int>>{{3, 8}} : std::vector<std::pair<int, int>>{{3, 41}, {4, 41}};
    for (const auto& [mag, kind] : sources) {
      QSqlQuery q(db);
      q.setForwardOnly(true);
      if (Result s = run(q,
                         "SELECT DISTINCT matBrojDok FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND "
                         "matDatum >= ? AND matDatum < ?",
                         {mag, kind, phFrom(p), phUpTo(p)}, kTitleGreskaCitanje);
          !s)
        return s;
      while (q.next()) numbers.insert(materials::journalNumberValue(q.value(0).toString()));
    }
    for (qint64 n : numbers) {
      QSqlQuery q(db);
      if (Result d = run(q, "DELETE FROM dNalog WHERE nalVid = ? AND nalBroj = ? AND nalDatum >= ? AND nalDatum < ?",
                         {vid, n, phFrom(p), phUpTo(p)}, kTitleGreskaBrisenje);
          !d)
        return d;
      deleted += q.numRowsAffected();
    }
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<int>::okWith(deleted);
}

QString phasePostingText(const PhaseRunOutcome& o) {
  const ClosingTexts texts{BulkRun::PhaseCosts, kMsgZavrsiPosting, kMsgRunSomePosted, kMsgRunNonePosted, kMsgPhaseNothingToPost, kMsgLeftOut};
  return closingText(texts, o.posted, o.notes);
}

QString distributionText(const DistributionOutcome& o) {
  const ClosingTexts texts{BulkRun::PhaseCosts, kMsgZavrsiSpread, kMsgSpreadSome, kMsgSpreadNone, kMsgSpreadNothing, kMsgSpreadLeftOut};
  return closingText(texts, o.articles, o.notes, {}, o.left);
}

// A reset and a deletion, each one transaction, clear all they find or
// nothing: they say "zavrsi", or that the month had nothing to clear.
QString resetText(int cleared) {
  const ClosingTexts texts{BulkRun::PhaseCosts, kMsgZavrsiPosting, {}, {}, kMsgResetNothing, {}};
  return closingText(texts, cleared, {});
}

QString deletionText(int deleted) {
  const ClosingTexts texts{BulkRun::PhaseCosts, kMsgZavrsiPosting, {}, {}, kMsgDeleteNothing, {}};
  return closingText(texts, deleted, {});
}

}  // namespace dx::posting
