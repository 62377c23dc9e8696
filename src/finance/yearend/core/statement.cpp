#include "finance/yearend/core/statement.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "finance/core/journal_table.h"

namespace dx::yearend {

namespace {

// The account prefix of a rule: its text without trailing blanks (blanks
// after an account never count); empty for a blank rule, which takes no
// account.
QString rulePrefix(const StatementRule& r) {
  QString p = r.konto;
  while (!p.isEmpty() && p.back() == ' ') p.chop(1);
  return p;
}

// amount x percent / 100, to four decimals, a half to the even neighbour.
Money percentOfAmount(Money amount, double procent) {
  if (amount.isZero()) return amount;
  const std::optional<Money> m = amount.timesRatio(procent, 1, 100, 4);
  return m ? *m : Money::overflow();
}

Money magnitude(Money m) { return m < Money() ? -m : m; }

QString lineText(const QString& opis) {
  return opis.left(kLineTextWidth).leftJustified(kLineTextWidth, ' ');
}

struct Amounts {
  bool present = false;
  QString text;
  Money previous, column1, column2;
};

}  // namespace

bool StatementRule::isFormula() const { return letter() != 0; }

char StatementRule::letter() const {
  if (konto.isEmpty()) return 0;
  const QChar c = konto.front().toUpper();
  return c >= 'A' && c <= 'E' ? static_cast<char>(c.unicode()) : 0;
}

int formulaLine(const QString& konto) {
  const QString digits = konto.mid(1, 3);
  if (digits.isEmpty()) return -1;
  for (QChar c : digits)
    if (!c.isDigit()) return -1;
  return digits.toInt();
}

bool isOpeningKind(const QString& vid) { return vid.trimmed().startsWith(QLatin1String("PS"), Qt::CaseInsensitive); }

Money ruleTakes(const StatementRule& rule, const JournalSum& sum) {
  if (rule.isFormula()) return {};
  const QString prefix = rulePrefix(rule);
  if (prefix.isEmpty() || !sum.konto.startsWith(prefix, Qt::CaseInsensitive)) return {};
  const bool opening = isOpeningKind(sum.vid);
  if ((rule.ps == 2 && opening) || (rule.ps == 3 && !opening)) return {};
  switch (rule.strana) {
    case 1: return percentOfAmount(sum.dolzi, rule.procent);
    case 2: return percentOfAmount(sum.pobaruva, rule.procent);
    case 3: return percentOfAmount(sum.dolzi - sum.pobaruva, rule.procent);
    default: return {};
  }
}

PreviousAmounts previousYearAmounts(const std::vector<StatementRule>& rules, const std::vector<JournalSum>& sums) {
  PreviousAmounts out;
  std::vector<const StatementRule*> taking;
  for (const StatementRule& r : rules)
    if (!r.isFormula() && (r.sobira == 1 || r.sobira == 2) && r.kolona >= 1 && r.kolona <= 3) taking.push_back(&r);
  for (const JournalSum& s : sums)
    for (const StatementRule* r : taking) {
      const Money t = ruleTakes(*r, s);
      if (t.isZero()) continue;
      Money& a = out[r->aop];
      a = r->sobira == 1 ? a + t : a - t;
    }
  return out;
}

ResultOf<Statement> computeStatement(const std::vector<StatementRule>& rules, const std::vector<JournalSum>& sums,
                                     const PreviousAmounts& previous) {
  for (const StatementRule& r : rules)
    if (r.isFormula() && formulaLine(r.konto) < 0)
      return Result::refused(QString::fromLatin1(kMsgBadFormula).arg(r.konto.trimmed()).arg(r.aop));

  std::map<int, Amounts> lines;
  for (const auto& [aop, amount] : previous) lines[aop].previous = amount;

  // The account rules of the current year: columns 1 and 2.
  std::vector<const StatementRule*> taking;
  for (const StatementRule& r : rules)
    if (!r.isFormula() && (r.sobira == 1 || r.sobira == 2) && (r.kolona == 1 || r.kolona == 2)) taking.push_back(&r);
  for (const JournalSum& s : sums)
    for (const StatementRule* r : taking) {
      const Money t = ruleTakes(*r, s);
      if (t.isZero()) continue;
      Amounts& a = lines[r->aop];
      Money& cell = r->kolona == 1 ? a.column1 : a.column2;
      cell = r->sobira == 1 ? cell + t : cell - t;
    }

  // The formula passes: a letter is a level, and within a letter the lines
  // are passed from the highest AOP down.
  for (char pass : {'A', 'B', 'C', 'D', 'E'}) {
    for (auto it = rules.rbegin(); it != rules.rend(); ++it) {
      const StatementRule& r = *it;
      Amounts& line = lines[r.aop];
      line.present = true;
      line.text = r.opis;
      if (r.letter() != pass || (r.sobira != 1 && r.sobira != 2)) continue;
      const Amounts ref = lines[formulaLine(r.konto)];
      const Amounts before = lines[r.aop];
      Amounts& target = lines[r.aop];
      const auto apply = [&](Money mine, Money other) {
        const Money part = percentOfAmount(other, r.procent);
        return r.sobira == 1 ? mine + part : mine - part;
      };
      target.previous = apply(before.previous, ref.previous);
      target.column1 = apply(before.column1, ref.column1);
      target.column2 = apply(before.column2, ref.column2);
    }
  }

  Statement out;
  for (const auto& [aop, a] : lines) {
    if (a.previous.isOverflow() || a.column1.isOverflow() || a.column2.isOverflow())
      return Result::refused(QString::fromLatin1(kMsgStatementOverflow));
    if (!a.present || aop < 1) continue;
    out.lines.push_back(
        StatementLine{aop, lineText(a.text), magnitude(a.previous), magnitude(a.column1), magnitude(a.column2)});
    out.highestPlusOne = aop + 1;
  }
  return ResultOf<Statement>::okWith(std::move(out));
}

ResultOf<std::vector<StatementRule>> readStatementRules(const QSqlDatabase& db, qint64 scheme) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  const QString sql = QString(
                          "SELECT bilAOP, bilAOPopis, bilKonto, bilProcent, bilKolona, bilSobira, bilStrana, bilPS "
                          "FROM dBilansi WHERE bilBilans = ? ORDER BY bilAOP, %1")
                          .arg(Dialect::of(db).exactOrderKey("bilKonto"));
  if (Result r = run(q, sql, {scheme}, kTitleGreskaCitanje); !r) return r;
  std::vector<StatementRule> rules;
  while (q.next()) {
    StatementRule r;
    r.aop = q.value(0).toInt();
    r.opis = q.value(1).toString();
    r.konto = q.value(2).toString();
    r.procent = q.value(3).toDouble();
    r.kolona = q.value(4).toInt();
    r.sobira = q.value(5).toInt();
    r.strana = q.value(6).toInt();
    r.ps = q.value(7).toInt();
    rules.push_back(std::move(r));
  }
  return ResultOf<std::vector<StatementRule>>::okWith(std::move(rules));
}

ResultOf<std::vector<JournalSum>> readJournalSums(const QSqlDatabase& db, const SumRange& range) {
  const Dialect& d = Dialect::of(db);
  // Read along the index of the account and kind, in the order of the
  // groups: the units and the period are tested within it.
  const QString datum = d.testedOnly("nalDatum");
  QString where = QString("%1 AND %2 >= ? AND %2 <= ?").arg(nalog::kJournalKindSums, d.testedOnly("nalPatnik"));
  QVariantList values{range.patnik1, range.patnik2};
  if (range.od.isValid()) {
    where += " AND " + datum + " >= ?";
    values << value::dateToDb(range.od);
  }
  if (range.doo.isValid()) {
    where += " AND " + datum + " <= ?";
    values << value::dateToDb(range.doo);
  }
  const QString sql = QString("SELECT nalKonto, nalVid, %1, %2 FROM dNalog WHERE %3 GROUP BY nalKonto, nalVid")
                          .arg(d.sumMoney("nalDolzi"), d.sumMoney("nalPobaruva"), where);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, values, kTitleGreskaCitanje); !r) return r;
  std::vector<JournalSum> sums;
  while (q.next())
    sums.push_back(JournalSum{q.value(0).toString(), q.value(1).toString(), Money::fromDb(q.value(2)),
                              Money::fromDb(q.value(3))});
  return ResultOf<std::vector<JournalSum>>::okWith(std::move(sums));
}

Result writeComputedStatement(const QSqlDatabase& naslovDb, const Statement& s, const StatementHeading& h) {
  return inTransaction(naslovDb, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(naslovDb);
    if (Result r = run(q, "DELETE FROM datBilansi"); !r) return r;
    if (!q.prepare("INSERT INTO datBilansi (Stavka, firma, DatPoc, DatZav, Naslov, Opis, AOP, Kolona0, Kolona1, "
                   "Kolona2, Kolona3) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0)"))
      return Result::dbError(q.lastError());
    for (const StatementLine& l : s.lines) {
      const QVariantList v{l.aop,     h.firma, value::dateToDb(h.od), value::dateToDb(h.doo), h.naslov, l.text,
                           l.aop,     l.column2.toDb(), s.withPrevious ? l.previous.toDb() : QVariant()};
      for (int i = 0; i < v.size(); ++i) q.bindValue(i, v[i]);
      if (!q.exec()) return Result::dbError(q.lastError());
    }
    return Result::ok();
  });
}

ResultOf<std::map<int, double>> readNoteNumbers(const QSqlDatabase& naslovDb) {
  QSqlQuery q(naslovDb);
  q.setForwardOnly(true);
  if (Result r = run(q, "SELECT AOP, Kolona0 FROM datBilansi WHERE Kolona0 > 0", {}, kTitleGreskaCitanje); !r)
    return r;
  std::map<int, double> notes;
  while (q.next()) notes[q.value(0).toInt()] = q.value(1).toDouble();
  return ResultOf<std::map<int, double>>::okWith(std::move(notes));
}

}  // namespace dx::yearend

namespace dx::yearend {

ResultOf<Statement> runStatement(const QSqlDatabase& companyDb, const QSqlDatabase& naslovDb,
                                 const StatementRequest& request, const QSqlDatabase* previous) {
  if (request.scheme >= kFirstManagementScheme)
    return Result::refused(kMsgSchemeBelow100, "txtVidBilans").shownAs(MsgIcon::Information);
  ResultOf<std::vector<StatementRule>> rules = readStatementRules(companyDb, request.scheme);
  if (!rules) return static_cast<const Result&>(rules);
  PreviousAmounts before;
  if (previous && !request.noPreviousYear) {
    ResultOf<std::vector<JournalSum>> sums =
        readJournalSums(*previous, SumRange{{}, {}, request.patnik1, request.patnik2});
    if (!sums) return static_cast<const Result&>(sums);
    before = previousYearAmounts(rules.value, sums.value);
  }
  ResultOf<std::vector<JournalSum>> now = readJournalSums(
      companyDb, SumRange{request.heading.od, request.heading.doo, request.patnik1, request.patnik2});
  if (!now) return static_cast<const Result&>(now);
  ResultOf<Statement> s = computeStatement(rules.value, now.value, before);
  if (!s) return s;
  s.value.withPrevious = !request.noPreviousYear;
  if (Result w = writeComputedStatement(naslovDb, s.value, request.heading); !w) return w;
  return s;
}

ResultOf<std::vector<ComputedRow>> readComputedStatement(const QSqlDatabase& naslovDb) {
  QSqlQuery q(naslovDb);
  q.setForwardOnly(true);
  if (Result r = run(q, "SELECT AOP, Opis, Kolona0, Kolona1, Kolona2 FROM datBilansi ORDER BY Stavka", {},
                     kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<ComputedRow> rows;
  while (q.next())
    rows.push_back(ComputedRow{q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble(),
                               Money::fromDb(q.value(3)),
                               q.value(4).isNull() ? std::nullopt : std::optional<Money>(Money::fromDb(q.value(4)))});
  return ResultOf<std::vector<ComputedRow>>::okWith(std::move(rows));
}

Result setNoteNumber(const QSqlDatabase& naslovDb, int aop, const QString& text) {
  const QString t = text.trimmed();
  const std::optional<qint64> n = t.isEmpty() ? std::optional<qint64>(0) : value::readWhole(t);
  if (!n || *n < 0) return Result::refused(QString::fromLatin1(kMsgNoteNotNumber).arg(text));
  return inTransaction(naslovDb, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(naslovDb);
    return run(q, "UPDATE datBilansi SET Kolona0 = ? WHERE AOP = ?", {static_cast<double>(*n), aop});
  });
}

report::Launch statementLaunch(const QString& kolona1, const QString& kolona2, const QString& kolona3, bool export_) {
  report::Launch l = report::Launch::forSession(kStatementTemplate);
  l.dataFiles[0] = report::parameterData();
  l.sortFields[0] = "+{datBilansi.Stavka}";
  l.naslov = report::Params{{"Tekst1", kolona1}, {"Tekst2", kolona2}, {"Tekst3", kolona3}, {"Broj1", export_ ? 1 : 0}};
  return l;
}

}  // namespace dx::yearend
