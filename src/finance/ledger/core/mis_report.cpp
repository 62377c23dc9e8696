#include "finance/ledger/core/mis_report.h"

#include <QSqlQuery>
#include <cstdlib>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/value.h"

namespace dx::ledger {

namespace {

inline constexpr const char* kMsgPremnoguPravila =
    "Izvestajot ima poveke od 500 pravila: ne moze da se presmeta.";
inline constexpr const char* kMsgRedNadvor = "Redot %1 na izvestajot ( konto '%2' ) e nadvor od redovite 0 - 200.";
inline constexpr const char* kMsgFormula = "Formulata '%1' na redot %2 ne upatuva na red od 0 do 200.";
inline constexpr const char* kMsgPrekoracuvanje =
    "Iznosite na izvestajot se nadvor od opsegot na brojkite: ne moze da se presmeta.";

// The line a formula refers to: the digits after its letter (characters 2
// to 4, blanks aside); -1 when there are none.
int formulaLine(const QString& konto) {
  const QString digits = konto.mid(1, 3).remove(' ');
  int n = 0, used = 0;
  for (QChar ch : digits) {
    if (!ch.isDigit()) break;
    n = n * 10 + ch.digitValue();
    ++used;
  }
  return used ? n : -1;
}

QChar formulaLetter(const MisRule& r) { return r.konto.isEmpty() ? QChar() : r.konto.at(0).toUpper(); }

bool isFormula(const MisRule& r) {
  const QChar l = formulaLetter(r);
  return l == 'A' || l == 'B' || l == 'C';
}

// |amount x percent / 100 / rate| to a whole number, a half to the even one,
// worked out exactly on the ten-thousandths of the three: amount and rate
// are money, the percentage four decimals.
Money converted(Money amount, Percent procent, Money kurs) {
  using I = __int128;
  I num = static_cast<I>(amount.raw()) * procent.raw();
  I den = static_cast<I>(kurs.raw()) * 1000000;  // 100 (percent) x 10,000 (percent's decimals)
  if (num < 0) num = -num;
  if (den < 0) den = -den;
  I q = num / den;
  const I r = num % den;
  if (2 * r > den || (2 * r == den && (q % 2) != 0)) ++q;
  if (q > Money::kMaxDenars) return Money::overflow();
  return Money::fromDenars(static_cast<std::int64_t>(q));
}

bool isOpening(const QString& vid) { return vid.trimmed().startsWith(QLatin1String("PS")); }

}  // namespace

QString MisRule::prefix() const { return konto.trimmed().left(6); }

QString misCoveredText(qint64 sema) {
  return QString::fromLatin1(sema == 101 ? kMsgMisOpfateni101 : kMsgMisOpfateni100);
}

MsgIcon misCoveredIcon(qint64 sema) { return sema == 101 ? MsgIcon::None : MsgIcon::Information; }

ResultOf<MisReport> computeMis(qint64 sema, const std::vector<MisRule>& rules, const std::vector<MisGroup>& groups,
                               Money kurs, bool opfat) {
  if (rules.size() > static_cast<size_t>(kMisMaxRules))
    return Result::refused(QString::fromLatin1(kMsgPremnoguPravila));
  if (kurs.isZero() || kurs.isOverflow()) kurs = Money::fromDenars(1);
  // Every line and every formula's line is checked before anything is added.
  for (const MisRule& r : rules) {
    if (r.aop < 0 || r.aop > kMisLastLine)
      return Result::refused(QString::fromLatin1(kMsgRedNadvor).arg(r.aop).arg(r.konto));
    if (isFormula(r)) {
      const int k = formulaLine(r.konto);
      if (k < 0 || k > kMisLastLine) return Result::refused(QString::fromLatin1(kMsgFormula).arg(r.konto).arg(r.aop));
    }
  }

  MisReport m;
  auto& L = m.lines;
  std::vector<QString> prefixes;
  std::vector<Percent> procenti;
  prefixes.reserve(rules.size());
  procenti.reserve(rules.size());
  for (const MisRule& r : rules) {
    prefixes.push_back(r.prefix());
    procenti.push_back(Percent::fromDouble(r.procent));
    m.lineCount = std::max(m.lineCount, r.aop);
  }

  // The account rules.
  for (const MisGroup& g : groups) {
    if (g.mesec < 1 || g.mesec > 12) continue;
    const QString konto = g.konto.trimmed();
    const bool opening = isOpening(g.vid);
    for (size_t i = 0; i < rules.size(); ++i) {
      const MisRule& r = rules[i];
      if (r.kolona < 1 || r.kolona > 3) continue;
      if (!konto.startsWith(prefixes[i])) continue;
      if ((opening && r.ps == 2) || (!opening && r.ps == 3)) continue;
      Money amount;
      switch (r.strana) {
        case 1: amount = g.dolzi; break;
        case 2: amount = g.pobaruva; break;
        case 3: amount = g.dolzi - g.pobaruva; break;
        default: break;
      }
      const Money v = converted(amount, procenti[i], kurs);
      auto& cells = L[r.aop].cells;
      if (r.sobira == 1) {
        cells[g.mesec] += v;
        cells[kMisTotal] += v;
      } else if (r.sobira == 2) {
        cells[g.mesec] -= v;
        cells[kMisTotal] -= v;
      }
    }
  }

  // The formula passes: the rules from the last read to the first, so that
  // the first rule that names a line leaves its caption.
  for (const QChar letter : {QChar('A'), QChar('B'), QChar('C')}) {
    for (size_t i = rules.size(); i-- > 0;) {
      const MisRule& r = rules[i];
      L[r.aop].mark = r.aop;
      L[r.aop].text = r.opis.left(kMisTextWidth).leftJustified(kMisTextWidth);
      if (formulaLetter(r) != letter) continue;
      const int k = formulaLine(r.konto);
      for (int c = 1; c <= kMisTotal; ++c) {
        const Money part = L[k].cells[c].timesPercent(procenti[i]);
        if (r.sobira == 1) L[r.aop].cells[c] += part;
        else if (r.sobira == 2) L[r.aop].cells[c] -= part;
      }
    }
  }

  // A share of two amounts in percent, four decimals.
  auto share = [](Money part, Money whole) { return Money::fromDouble(part.toDouble() / whole.toDouble() * 100); };
  if (sema == 100) {
    for (int c = 1; c <= kMisTotal; ++c) {
      const Money base = L[2].cells[c] + L[3].cells[c];
      L[5].cells[c] = base - L[4].cells[c];
      L[6].cells[c] = base.isZero() ? Money() : share(L[5].cells[c], base);
    }
  } else if (sema == 101) {
    struct Derived {
      int line, from, base;
    };
    static constexpr Derived kDerived[] = {{4, 3, 105},   {18, 17, 105}, {20, 19, 104}, {21, 19, 105},
                                           {28, 27, 104}, {29, 27, 105}, {72, 71, 104}, {73, 71, 105},
                                           {86, 85, 104}, {87, 85, 105}, {98, 97, 104}, {99, 97, 105}};
    for (int c = 1; c <= kMisTotal; ++c) {
      // A base of 0 counts as 1; the base line itself keeps its 0.
      Money b104 = L[104].cells[c], b105 = L[105].cells[c];
      if (b104.isZero()) b104 = Money::fromDenars(1);
      if (b105.isZero()) b105 = Money::fromDenars(1);
      for (const Derived& d : kDerived) L[d.line].cells[c] = share(L[d.from].cells[c], d.base == 104 ? b104 : b105);
    }
  }

  for (const MisLine& line : L)
    for (const Money& v : line.cells)
      if (v.isOverflow()) return Result::refused(QString::fromLatin1(kMsgPrekoracuvanje));

  if (opfat && (sema == 100 || sema == 101)) {
    m.coverageChecked = true;
    for (const MisGroup& g : groups) {
      const QString konto = g.konto.trimmed();
      if (!(konto.startsWith('4') || (sema == 100 && konto.startsWith('7')))) continue;
      bool covered = false;
      for (size_t i = 0; i < rules.size() && !covered; ++i)
        covered = !isFormula(rules[i]) && konto.startsWith(prefixes[i]);
      if (!covered) m.uncovered << konto.left(6);
    }
  }
  return ResultOf<MisReport>::okWith(std::move(m));
}

ResultOf<std::vector<MisRule>> readMisRules(const QSqlDatabase& db, qint64 sema) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  const QString sql = QString(
                          "SELECT bilAOP, bilAOPopis, bilKonto, bilProcent, bilStrana, bilSobira, bilKolona, bilPS "
                          "FROM dBilansi WHERE bilBilans = ? ORDER BY bilAOP, %1 LIMIT %2")
                          .arg(Dialect::of(db).exactOrderKey("bilKonto"))
                          .arg(kMisMaxRules + 1);
  if (Result r = run(q, sql, {sema}, kTitleGreskaCitanje); !r) return r;
  std::vector<MisRule> rules;
  while (q.next()) {
    MisRule r;
    r.aop = q.value(0).toInt();
    r.opis = q.value(1).toString();
    r.konto = q.value(2).toString();
    r.procent = q.value(3).toDouble();
    r.strana = q.value(4).toInt();
    r.sobira = q.value(5).toInt();
    r.kolona = q.value(6).toInt();
    r.ps = q.value(7).toInt();
    rules.push_back(std::move(r));
  }
  return ResultOf<std::vector<MisRule>>::okWith(std::move(rules));
}

ResultOf<std::vector<MisGroup>> readMisGroups(const QSqlDatabase& db, const QDate& od, const QDate& doo,
                                              qint64 patnik1, qint64 patnik2) {
  const Dialect& d = Dialect::of(db);
  const QString mesec = d.monthOf("nalDatum");
  const QString sql = QString(
                          "SELECT nalKonto, %1, nalVid, %2, %3 FROM dNalog "
                          "WHERE nalDatum >= ? AND nalDatum <= ? AND nalPatnik >= ? AND nalPatnik <= ? "
                          "GROUP BY nalKonto, %1, nalVid ORDER BY %4, %1, %5")
                          .arg(mesec, d.sumMoney("nalDolzi"), d.sumMoney("nalPobaruva"), d.exactOrderKey("nalKonto"),
                               d.exactOrderKey("nalVid"));
  QSqlQuery q(db);
  q.setForwardOnly(true);
  const QVariantList values{value::dateToDb(od), value::dateToDb(doo), patnik1, patnik2};
  if (Result r = run(q, sql, values, kTitleGreskaCitanje); !r) return r;
  std::vector<MisGroup> groups;
  while (q.next())
    groups.push_back(MisGroup{q.value(0).toString(), q.value(1).toInt(), q.value(2).toString(),
                              Money::fromDb(q.value(3)), Money::fromDb(q.value(4))});
  return ResultOf<std::vector<MisGroup>>::okWith(std::move(groups));
}

ResultOf<MisReport> runMis(const QSqlDatabase& db, const MisRequest& r) {
  ResultOf<std::vector<MisRule>> rules = readMisRules(db, r.sema);
  if (!rules) return static_cast<const Result&>(rules);
  // A scheme beyond the limit is refused before the journal is read.
  if (rules.value.size() > static_cast<size_t>(kMisMaxRules)) return computeMis(r.sema, rules.value, {}, r.kurs, false);
  ResultOf<std::vector<MisGroup>> groups = readMisGroups(db, r.od, r.doo, r.patnik1, r.patnik2);
  if (!groups) return static_cast<const Result&>(groups);
  return computeMis(r.sema, rules.value, groups.value, r.kurs, r.opfat);
}

std::optional<Money> misKurs(const QString& text) {
  QString t = text;
  t.remove(' ');
  if (t.isEmpty()) return Money::fromDenars(1);
  // A point is the only decimal sign; no thousands here.
  if (t.contains(',')) return std::nullopt;
  const std::optional<Money> m = Money::parse(t);
  if (!m || m->isOverflow()) return std::nullopt;
  if (m->isZero()) return Money::fromDenars(1);
  return m;
}

}  // namespace dx::ledger
