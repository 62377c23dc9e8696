#include "vat/core/ddv04.h"

#include <QSqlQuery>
#include <set>

#include "common/core/company_profile.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/schema.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "finance/cards/core/key_range.h"

namespace dx::vat {

// ---- the account tables ----------------------------------------------------------

const std::vector<DdvRule>& standardRules() {
  static const std::vector<DdvRule> rules = {
      {"74001", false, Units::Any, 1, Adds::CreditLessDebit},
      {"74501", false, Units::Any, 1, Adds::CreditLessDebit},
      {"23001", false, Units::Any, 2, Adds::Credit},
      {"74002", false, Units::Any, 3, Adds::CreditLessDebit},
      {"74502", false, Units::Any, 3, Adds::CreditLessDebit},
      {"23002", false, Units::Any, 4, Adds::Credit},
      {"74200", false, Units::Any, 5, Adds::Credit},
      {"13001", false, Units::Any, 10, Adds::Debit, Aux::Input18},
      {"13002", false, Units::Any, 10, Adds::Debit, Aux::Input5},
      {"13003", false, Units::Any, 12, Adds::Debit, Aux::Import18},
      {"13004", false, Units::Any, 12, Adds::Debit, Aux::Import5},
  };
  return rules;
}

const std::vector<DdvRule>& qelvanRules() {
  static const std::vector<DdvRule> rules = {
      {"74001", true, Units::Any, 1, Adds::CreditLessDebit},
      {"740003", true, Units::Any, 1, Adds::CreditLessDebit},
      {"76900", true, Units::Any, 1, Adds::CreditLessDebit},
      {"74701", true, Units::Group3, 1, Adds::CreditLessDebit},
      {"74702", true, Units::Group3, 3, Adds::CreditLessDebit},
      {"23001", true, Units::Any, 2, Adds::Credit},
      {"23002", true, Units::Any, 4, Adds::Credit},
      {"74000", true, Units::Unit1, 5, Adds::Credit},
      {"740001", true, Units::Unit1, 5, Adds::Credit},
      {"740002", true, Units::Unit1, 5, Adds::Credit},
      {"74200", true, Units::Unit1, 5, Adds::Credit},
      {"74000", true, Units::Group4, 6, Adds::CreditLessDebit},
      {"740001", true, Units::Group4, 6, Adds::CreditLessDebit},
      {"740002", true, Units::Group4, 6, Adds::CreditLessDebit},
      {"746000", true, Units::Group4, 6, Adds::CreditLessDebit},
      {"76900", true, Units::Group5, 6, Adds::CreditLessDebit},
      {"99005", false, Units::Any, 9, Adds::DebitLessCredit},
      {"99018", false, Units::Any, 9, Adds::DebitLessCredit},
      {"13001", false, Units::Any, 10, Adds::Debit},
      {"13002", false, Units::Any, 10, Adds::Debit},
  };
  return rules;
}

bool isQelvan(const QString& profil) { return isProfile(profil, kProfilQelvan); }

const std::vector<DdvRule>& rulesFor(const QString& profil) {
  return isQelvan(profil) ? qelvanRules() : standardRules();
}

bool unitMatches(Units u, const QVariant& patnik) {
  if (u == Units::Any) return true;
  if (patnik.isNull()) return false;
  bool ok = false;
  const qint64 n = patnik.toLongLong(&ok);
  if (!ok) return false;
  switch (u) {
    case Units::Any: return true;
    case Units::Unit1: return n == 1;
    case Units::Group3: return n == 3 || (n > 2999 && n < 4000);
    case Units::Group4: return n == 4 || (n > 3999 && n < 5000);
    case Units::Group5: return n == 5 || (n > 4999 && n < 6000);
  }
  return false;
}

static bool kontoMatches(const DdvRule& r, const QString& konto) {
  return r.whole ? konto == QLatin1String(r.konto) : konto.left(5) == QLatin1String(r.konto);
}

// ---- the query ---------------------------------------------------------------------

DdvQuery ddvQuery(const Dialect& d, const std::vector<DdvRule>& rules, const QDate& od, const QDate& doo) {
  DdvQuery q;
  // Each account of the table once; a prefix holds every account it begins.
  std::set<std::pair<QString, bool>> seen;
  // The unit of an account summed as a whole: none, typed as a unit is, so
  // that every part of the union agrees.
  const QString noUnit = QString("CAST(NULL AS %1)").arg(d.columnType(schema::ColType::Long));
  QStringList parts;
  for (const DdvRule& r : rules) {
    if (!seen.insert({QString::fromLatin1(r.konto), r.whole}).second) continue;
    // The unit is summed apart only where a rule of the account asks for
    // it: else the lines add up in the order of the index, with no sort.
    bool perUnit = false;
    for (const DdvRule& o : rules)
      if (o.whole == r.whole && qstrcmp(o.konto, r.konto) == 0 && o.units != Units::Any) perUnit = true;
    QString where;
    if (r.whole) {
      where = "nalKonto = ?";
      q.params << QString::fromLatin1(r.konto);
    } else {
      const cards::KeyRange k = cards::prefixRange(QString::fromLatin1(r.konto));
      where = "nalKonto >= ? AND nalKonto < ?";
      q.params << k.lo << k.hi;
    }
    q.params << value::dateToDb(od) << value::dateToDb(doo);
    parts << QString("SELECT nalKonto, %1 AS nalPatnik, %2 AS dolzi, %3 AS pobaruva FROM dNalog WHERE %4 AND "
                     "nalDatum >= ? AND nalDatum <= ? GROUP BY nalKonto%5")
                 .arg(perUnit ? QString("nalPatnik") : noUnit, d.rawSum("nalDolzi"), d.rawSum("nalPobaruva"),
                      where, perUnit ? ", nalPatnik" : "");
  }
  q.sql = QString("SELECT s.nalKonto, s.nalPatnik, %1, %2 FROM (%3) s")
              .arg(d.moneyResult("s.dolzi"), d.moneyResult("s.pobaruva"), parts.join(" UNION ALL "));
  return q;
}

// ---- the boxes -------------------------------------------------------------------------

Ddv04 applyRules(const std::vector<DdvRule>& rules, bool qelvan, const std::vector<AccountSum>& sums) {
  std::array<Money, 15> b{};
  Money aux[5]{};
  auto box = [&b](int n) -> Money& { return b[static_cast<size_t>(n - 1)]; };
  for (const AccountSum& s : sums)
    for (const DdvRule& r : rules) {
      if (!kontoMatches(r, s.konto) || !unitMatches(r.units, s.patnik)) continue;
      Money add;
      switch (r.adds) {
        case Adds::CreditLessDebit: add = s.pobaruva - s.dolzi; break;
        case Adds::Credit: add = s.pobaruva; break;
        case Adds::Debit: add = s.dolzi; break;
        case Adds::DebitLessCredit: add = s.dolzi - s.pobaruva; break;
      }
      box(r.box) += add;
      aux[static_cast<int>(r.aux)] += s.dolzi;
    }
  // The derived boxes, from the unrounded values.
  box(7) = box(1) + box(3) + box(5) + box(6);
  box(8) = box(2) + box(4);
  if (!qelvan) {
    // The bases of the input and import VAT, worked out from its rates:
    // VAT18 x 100 / 18 + VAT5 x 100 / 5, exact (the second a whole count).
    auto base = [&aux](Aux at18, Aux at5) {
      return aux[static_cast<int>(at18)].percentBase(Percent::whole(18)) + aux[static_cast<int>(at5)] * 20;
    };
    box(9) = base(Aux::Input18, Aux::Input5);
    box(11) = base(Aux::Import18, Aux::Import5);
  }
  box(13) = box(10) + box(12);
  box(15) = box(2) + box(4) - (box(10) + box(12)) + box(14);
  Ddv04 out;
  for (size_t i = 0; i < b.size(); ++i) out.boxes[i] = b[i].roundHalfEven(0);
  return out;
}

ResultOf<Ddv04> computeDdv04(const QSqlDatabase& db, const QString& profil, const QDate& od, const QDate& doo) {
  const std::vector<DdvRule>& rules = rulesFor(profil);
  const DdvQuery dq = ddvQuery(Dialect::of(db), rules, od, doo);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, dq.sql, dq.params, kTitleGreskaCitanje); !r) return r;
  std::vector<AccountSum> sums;
  while (q.next())
    sums.push_back({q.value(0).toString(), q.value(1), Money::fromDb(q.value(2)), Money::fromDb(q.value(3))});
  return ResultOf<Ddv04>::okWith(applyRules(rules, isQelvan(profil), sums));
}

// ---- the print ----------------------------------------------------------------------------

report::Params ddvNaslov(const Ddv04& d, const QDate& od, const QDate& doo) {
  report::Params p{{"Datum1", od}, {"Datum2", doo}, {"Broj1", 1}};
  for (int i = 1; i <= 15; ++i) p.push_back({QString("Iznos%1").arg(i), d.box(i)});
  return p;
}

}  // namespace dx::vat
