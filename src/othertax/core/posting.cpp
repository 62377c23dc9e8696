#include "othertax/core/posting.h"

#include <QSqlQuery>
#include <cmath>
#include <map>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"
#include "othertax/core/taxpayers.h"

namespace dx::othertax {

namespace {

struct GroupLine {
  const char* konto;
  bool debit;
  const char* text;
};

struct GroupDef {
  PostingGroup group;
  const char* prefix;  // of the document
  GroupLine lines[4];
  int count;
};

const GroupDef kGroups[] = {
    {PostingGroup::DD,
     "DD ",
     {{"44901", true, "Bruto - Dogovor za Delo"},
      {"24011", false, "Neto - Dogovor za Delo"},
      {"23501", false, "Bruto - Dogovor za Delo"}},
     3},
    {PostingGroup::DP,
     "DP ",
     {{"44261", true, "Bruto - Drugi Prihodi"},
      {"27103", false, "Neto - Drugi Prihodi"},
      {"26907", false, "Bruto - Drugi Prihodi"}},
     3},
    {PostingGroup::AH,
     "AVTHON ",
     {{"44900", true, "Bruto - Avtorski Honorar Ostanati"},
      {"27102", false, "Neto - Avtorski Honorar Ostanati"},
      {"27302", false, "Pers.Danok - Avtorski Honorar Ostanati"}},
     3},
    {PostingGroup::Zakup,
     "ZAKUP ",
     {{"41400", true, "Bruto - Zakup"}, {"25300", false, "Neto - Zakup"}, {"23503", false, "Pers.Danok - Zakup"}},
     3},
    {PostingGroup::Zakm,
     "ZAKUP-M ",
     {{"41402", true, "Bruto - Zakup M"}, {"25300", false, "Neto - Zakup M"}, {"23503", false, "Pers.Danok - Zakup M"}},
     3},
    {PostingGroup::Div,
     "DIV ",
     {{"95100", true, "Isplatena dobivka"},
      {"26302", false, "Danok od dobivka-dividenda"},
      {"26905", false, "Personalen danok-dividenda"},
      {"24700", false, "Obvrki za u~estvo vo rezultat"}},
     4},
    {PostingGroup::K15,
     "Regres ",
     {{"44131", true, "Bruto K-15"}, {"24904", false, "Neto K -15"}, {"26906", false, "Pers.Danok K -15"}},
     3},
};

struct Sums {
  Money neto, bruto, tax;
};

// The amounts of a group's lines, in the order of its lines.
std::vector<Money> groupAmounts(PostingGroup g, const Sums& s) {
  switch (g) {
    case PostingGroup::DD:
    case PostingGroup::DP:
    case PostingGroup::K15: return {postingR(s.bruto), postingR(s.neto), postingR(s.tax)};
    case PostingGroup::AH:
    case PostingGroup::Zakup:
    case PostingGroup::Zakm: return {postingR(s.neto) + postingR(s.tax), postingR(s.neto), postingR(s.tax)};
    case PostingGroup::Div: {
      const Money p = dividendTax(s.bruto);
      return {postingZ(s.bruto + p), postingZ(p), postingR(s.tax), postingR(s.neto)};
    }
  }
  return {};
}

}  // namespace

QString journalKind(const QString& opisFilter) {
  const QString t = opisFilter.trimmed();
  if (t.isEmpty()) return QString::fromLatin1(kEmptyFilterKind);
  return nalog::storedKind(t.left(5));
}

QString shownKind(const QString& kind) { return kind.leftJustified(5, ' '); }

QString postedMessage(const QString& kind, int month, int year) {
  return "Isplatata za " + shownKind(kind) + " za mesec :" + QString::number(month) + "/" + QString::number(year) +
         " e veke kontirana";
}

QString emptyFilterQuestion(const QDate& od) {
  return QString("Ne e izbran opis na isplata: site isplati od listata ke se kontiraat vo eden nalog %1 broj %2 "
                 "(mesec %2/%3).\nDali prodolzuvate ?")
      .arg(QString::fromLatin1(kEmptyFilterKind))
      .arg(od.month())
      .arg(od.year());
}

std::optional<PostingGroup> postingGroup(const QString& code) {
  const QString c = code.trimmed().toUpper();
  if (c == "DD") return PostingGroup::DD;
  if (c == "DP") return PostingGroup::DP;
  if (c == "AH") return PostingGroup::AH;
  if (c.left(5) == "ZAKUP") return PostingGroup::Zakup;
  if (c == "ZAKM") return PostingGroup::Zakm;
  if (c == "DIV") return PostingGroup::Div;
  if (c == "K15") return PostingGroup::K15;
  return std::nullopt;
}

Money postingZ(Money x) { return x.roundKeepingHalf(); }
Money postingR(Money x) { return x.roundKeepingHalf().roundHalfEven(0); }

Money dividendTax(Money gross) {
  // Worked in double precision as the rule states, then whole denars, a
  // half to the even one (the default rounding mode of nearbyint).
  const double p = std::nearbyint(gross.toDouble() * 11.111111 / 100);
  return Money::fromDouble(p);
}

ResultOf<finance::Journal> paymentsJournal(const QString& kind, const QDate& od, const QDate& doo,
                                           const std::vector<PostingSum>& sums,
                                           const QHash<QString, QString>& accountTexts) {
  std::map<qint64, std::map<int, Sums>> byUnit;  // unit -> group -> sums
  for (const PostingSum& s : sums) {
    const std::optional<PostingGroup> g = postingGroup(s.zaSto);
    if (!g) continue;
    if (s.unit < 0 || s.unit > kHighestUnit)
      return Result::refused(QString("Delovnata edinica %1 na obvrznicite na isplatite \"%2\" e nadvor od 1 do %3.\n"
                                     "Nalogot ne e zapisan.")
                                 .arg(s.unit)
                                 .arg(s.zaSto.trimmed())
                                 .arg(kHighestUnit))
          .shownAs(MsgIcon::Information);
    Sums& t = byUnit[s.unit == 0 ? 1 : s.unit][static_cast<int>(*g)];
    t.neto += s.neto;
    t.bruto += s.bruto();
    t.tax += s.personalec;
  }
  finance::Journal j;
  j.vid = kind;
  j.broj = od.month();
  j.datum = doo;
  const QString period = QString("%1/%2").arg(od.month()).arg(od.year());
  for (const auto& [unit, groups] : byUnit) {
    for (const GroupDef& def : kGroups) {
      const auto it = groups.find(static_cast<int>(def.group));
      if (it == groups.end() || !(it->second.neto > Money())) continue;
      const std::vector<Money> amounts = groupAmounts(def.group, it->second);
      for (int i = 0; i < def.count; ++i) {
        finance::JournalLine l;
        l.datum = l.datIzd = l.datDos = doo;
        l.konto = QString::fromLatin1(def.lines[i].konto);
        l.partner = 1;
        l.patnik = unit;
        l.dokument = QString::fromLatin1(def.prefix) + period;
        const auto text = accountTexts.constFind(l.konto);
        l.opis = text != accountTexts.constEnd() ? text->left(40) : QString::fromLatin1(def.lines[i].text);
        (def.lines[i].debit ? l.dolzi : l.pobaruva) = amounts[i];
        j.lines.push_back(std::move(l));
      }
    }
  }
  return ResultOf<finance::Journal>::okWith(std::move(j));
}

ResultOf<std::vector<PostingSum>> postingSums(const QSqlDatabase& db, const ReviewFilter& f) {
  const Dialect& d = Dialect::of(db);
  QVariantList params;
  const QString sql = "SELECT i.pdZaSto, COALESCE(o.pdObvDelEdinica, 0), " + d.sumMoney("i.pdNeto") + ", " +
                      d.sumMoney("i.pdPers15") + ", " + d.sumMoney("i.pdPers18") +
                      " FROM pdIsplata i LEFT JOIN PDobvrznik o ON o.pdObvKluc = i.pdObvrznik WHERE " +
                      reviewConditions(f, &params, d) + " GROUP BY i.pdZaSto, COALESCE(o.pdObvDelEdinica, 0)";
  QSqlQuery q(db);
  if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;
  std::vector<PostingSum> out;
  while (q.next())
    out.push_back({q.value(0).toString(), q.value(1).toLongLong(), Money::fromDb(q.value(2)),
                   Money::fromDb(q.value(3)) + Money::fromDb(q.value(4))});
  return ResultOf<std::vector<PostingSum>>::okWith(std::move(out));
}

ResultOf<PaymentsPosted> postPayments(const QSqlDatabase& db, const RightsRow& rights, const LastSearch& last,
                                      const ReviewFilter& boxes) {
  if (rights.level(kRightsField) < finance::kLevelAdd)
    return Result::refused(kMsgNoRightPost).shownAs(MsgIcon::Information);
  if (!last.filter.sameRows(boxes)) return Result::refused(kMsgBoxesChanged, "txtOpisSifra").shownAs(MsgIcon::Information);
  PaymentsPosted out;
  out.vid = journalKind(last.filter.opis);
  out.broj = last.filter.od.month();
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    ResultOf<bool> posted = finance::isPosted(db, out.vid, out.broj);
    if (!posted) return posted;
    if (posted.value)
      return Result::refused(postedMessage(out.vid, last.filter.od.month(), last.filter.od.year()), "txtOpisSifra")
          .shownAs(MsgIcon::Information, kMsgPostedTitle);
    ResultOf<std::vector<PostingSum>> sums = postingSums(db, last.filter);
    if (!sums) return sums;
    // The accounts' descriptions.
    QHash<QString, QString> texts;
    QStringList marks;
    QVariantList konta;
    for (const GroupDef& def : kGroups)
      for (int i = 0; i < def.count; ++i) {
        marks << "?";
        konta << QString::fromLatin1(def.lines[i].konto);
      }
    QSqlQuery q(db);
    if (Result e = run(q, "SELECT kplKonto, kplOpis FROM dKplan WHERE kplKonto IN (" + marks.join(", ") + ")", konta,
                       kTitleGreskaCitanje);
        !e)
      return e;
    while (q.next()) texts.insert(q.value(0).toString().trimmed(), q.value(1).toString());
    ResultOf<finance::Journal> j = paymentsJournal(out.vid, last.filter.od, last.filter.doo, sums.value, texts);
    if (!j) return j;
    if (j.value.lines.empty()) return Result::ok();
    finance::Balancing b;
    b.creditDocument = b.debitDocument = j.value.lines.front().dokument;
    b.partner = 1;
    b.patnik = j.value.lines.front().patnik;
    ResultOf<finance::Posted> w = finance::postJournal(db, finance::Access{rights, QString::fromLatin1(kRightsField)},
                                                       j.value, {.rounding = finance::Rounding::None, .balancing = b});
    if (w.refusedBecause(finance::JournalRefusal::Posted))
      return Result::refused(postedMessage(out.vid, last.filter.od.month(), last.filter.od.year()), "txtOpisSifra")
          .shownAs(MsgIcon::Information, kMsgPostedTitle);
    if (!w) return w;
    out.lines = w.value.lines;
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<PaymentsPosted>::okWith(out);
}

}  // namespace dx::othertax
