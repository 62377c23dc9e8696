#include "finance/yearend/core/rules.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/value.h"

namespace dx::yearend {

namespace {

// A scheme or line box: a whole number of 0 to 999; "" is 0.
std::optional<qint64> code999(const QString& text) {
  if (text.trimmed().isEmpty()) return 0;
  const std::optional<qint64> n = value::readWhole(text.trimmed());
  if (!n || *n < 0 || *n > 999) return std::nullopt;
  return n;
}

Result refuseRuleRight(int needed, const char* text) {
  return Result::refused(QString::fromLatin1(text)).shownAs(MsgIcon::Information).because(needed);
}

StoredRule storedFrom(const QSqlQuery& q) {
  StoredRule s;
  s.bilans = q.value(0).toInt();
  StatementRule& r = s.rule;
  r.aop = q.value(1).toInt();
  r.opis = q.value(2).toString();
  r.konto = q.value(3).toString();
  r.procent = q.value(4).toDouble();
  r.kolona = q.value(5).toInt();
  r.sobira = q.value(6).toInt();
  r.strana = q.value(7).toInt();
  r.ps = q.value(8).toInt();
  return s;
}

constexpr const char* kRuleColumns =
    "bilBilans, bilAOP, bilAOPopis, bilKonto, bilProcent, bilKolona, bilSobira, bilStrana, bilPS";

ResultOf<std::vector<StoredRule>> readRules(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, values, kTitleGreskaCitanje); !r) return r;
  std::vector<StoredRule> out;
  while (q.next()) out.push_back(storedFrom(q));
  return ResultOf<std::vector<StoredRule>>::okWith(std::move(out));
}

}  // namespace

std::optional<double> rulePercent(const QString& text) {
  if (text.trimmed().isEmpty()) return std::nullopt;
  return value::readNumber(text.trimmed());
}

std::vector<BoxRefusal> ruleRefusals(const RuleBoxes& b) {
  std::vector<BoxRefusal> out;
  if (b.bilans.isEmpty()) out.push_back({kMsgNoBilans, kTitleNoBilans, "txtBilans"});
  if (b.aop.isEmpty()) out.push_back({kMsgNoAop, kTitleNoAop, "txtAOPsifra"});
  if (b.opis.isEmpty()) out.push_back({kMsgNoOpis, kTitleNoOpis, "txtAOPopis"});
  if (b.konto.isEmpty()) out.push_back({kMsgNoKonto, kTitleNoKonto, "txtKonto"});
  const std::optional<double> p = rulePercent(b.procent);
  if (!p || *p == 0) out.push_back({kMsgNoProcent, kTitleNoProcent, "txtProcent"});
  if (!b.bilans.isEmpty() && !code999(b.bilans))
    out.push_back({QString::fromLatin1(kMsgRuleBilansNotNumber) + b.bilans, kTitleNoBilans, "txtBilans"});
  if (!b.aop.isEmpty() && !code999(b.aop))
    out.push_back({QString::fromLatin1(kMsgRuleAopNotNumber) + b.aop, kTitleNoAop, "txtAOPsifra"});
  return out;
}

Result saveRule(const QSqlDatabase& db, const RightsRow& rights, const RuleBoxes& b) {
  if (rights.level(kRightsField) < 2) return refuseRuleRight(2, kMsgRuleNoRightWrite);
  const std::vector<BoxRefusal> refusals = ruleRefusals(b);
  if (!refusals.empty())
    return Result::refused(refusals.back().text, refusals.back().box).shownAs(MsgIcon::Question, refusals.back().title);
  const qint64 bilans = *code999(b.bilans), aop = *code999(b.aop);
  // The account text as keys are stored: without its trailing blanks ("12 "
  // typed is the prefix 12, which a rule "12" of the line holds already); a
  // blank rule stays the single blank.
  const QString konto = value::orBlank(value::withoutTrailingBlanks(b.konto));
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(db);
    const auto [same, sameValues] = Dialect::of(db).textKeyEquals("bilKonto", konto);
    if (Result r = run(q, "SELECT 1 FROM dBilansi WHERE bilBilans = ? AND bilAOP = ? AND " + same,
                       QVariantList{bilans, aop} + sameValues, kTitleGreskaZapisuvanje);
        !r)
      return r;
    if (q.next())
      return Result::refused(QString::fromLatin1(kMsgRuleExists).arg(konto).arg(aop).arg(bilans), "txtKonto")
          .shownAs(MsgIcon::Information);
    q.finish();
    return run(q, QString("INSERT INTO dBilansi (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(kRuleColumns),
               {bilans, aop, b.opis.left(kLineTextWidth), konto, *rulePercent(b.procent), b.kolona, b.sobira,
                b.strana, b.ps});
  });
}

ResultOf<int> deleteRule(const QSqlDatabase& db, const RightsRow& rights, const QString& bilans, const QString& aop,
                         const QString& konto) {
  if (rights.level(kRightsField) < 4) return refuseRuleRight(4, kMsgRuleNoRightDelete);
  if (bilans.trimmed().isEmpty() || !code999(bilans))
    return Result::refused(QString::fromLatin1(kMsgRuleBilansNotNumber) + bilans, "txtBilans")
        .shownAs(MsgIcon::Information);
  if (aop.trimmed().isEmpty() || !code999(aop))
    return Result::refused(QString::fromLatin1(kMsgRuleAopNotNumber) + aop, "txtAOPsifra")
        .shownAs(MsgIcon::Information);
  int deleted = 0;
  Result r = inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        QSqlQuery q(db);
        if (Result e = run(q, "DELETE FROM dBilansi WHERE bilBilans = ? AND bilAOP = ? AND bilKonto = ?",
                           {*code999(bilans), *code999(aop), konto}, kTitleGreskaBrisenje);
            !e)
          return e;
        deleted = q.numRowsAffected();
        return Result::ok();
      },
      kTitleGreskaBrisenje);
  if (!r) return r;
  return ResultOf<int>::okWith(deleted);
}

ResultOf<std::vector<StoredRule>> readLineRules(const QSqlDatabase& db, const QString& bilans, const QString& aop) {
  const qint64 b = code999(bilans).value_or(-1), a = code999(aop).value_or(-1);
  return readRules(db,
                   QString("SELECT %1 FROM dBilansi WHERE bilBilans = ? AND bilAOP = ? ORDER BY %2")
                       .arg(kRuleColumns, Dialect::of(db).exactOrderKey("bilKonto")),
                   {b, a});
}

ResultOf<std::vector<StoredRule>> readRuleList(const QSqlDatabase& db, std::optional<qint64> scheme, RuleOrder order) {
  const QString konto = Dialect::of(db).exactOrderKey("bilKonto");
  const QString by = order == RuleOrder::ByAop ? "bilBilans, bilAOP, " + konto : "bilBilans, " + konto + ", bilAOP";
  if (!scheme)
    return readRules(db, QString("SELECT %1 FROM dBilansi ORDER BY %2").arg(kRuleColumns, by), {});
  return readRules(db, QString("SELECT %1 FROM dBilansi WHERE bilBilans = ? ORDER BY %2").arg(kRuleColumns, by),
                   {*scheme});
}

std::optional<qint64> promptedScheme(const QString& answer) {
  if (answer.trimmed().isEmpty()) return std::nullopt;
  const std::optional<qint64> n = value::readWhole(answer.trimmed());
  return n ? *n : -1;
}

report::Launch ruleListLaunch(std::optional<qint64> scheme, RuleOrder order) {
  report::Launch l = report::Launch::forSession(kRuleListTemplate);
  l.dataFiles[0] = report::companyData();
  l.dataFiles[1] = report::parameterData();
  l.naslov = report::Params{};  // firma alone
  if (order == RuleOrder::ByAop)
    l.sortFields = {"+{dBilansi.bilBilans}", "+{dBilansi.bilAOP}", "+{dBilansi.bilKonto}", ""};
  else
    l.sortFields = {"+{dBilansi.bilBilans}", "+{dBilansi.bilKonto}", "+{dBilansi.bilAOP}", ""};
  // A scheme the answer did not name prints nothing, as the list shows.
  if (scheme) l.formula = *scheme < 0 ? QString("{dBilansi.bilBilans} < 0") : QString("{dBilansi.bilBilans} = %1").arg(*scheme);
  return l;
}

}  // namespace dx::yearend
