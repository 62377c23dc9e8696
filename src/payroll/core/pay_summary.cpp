#include "payroll/core/pay_summary.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "payroll/core/pay_month.h"
#include "payroll/core/pay_slips.h"

namespace dx::payroll {

namespace {

struct BoxRule {
  const char* name;
  qint64 low, high;
  const char* message;
};

BoxRule rule(SummaryBox b) {
  switch (b) {
    case SummaryBox::MesecOd: return {"txtMesec", 1, 12, "Molam vnesete poceten MESEC"};
    case SummaryBox::MesecDo: return {"txtMesecK", 1, 12, "Molam vnesete kraen MESEC"};
    case SummaryBox::GodinaOd: return {"txtGodina", kPrepFirstYear, kPrepLastYear, "Molam vnesete GODINA"};
    case SummaryBox::GodinaDo: return {"txtGodinaK", kPrepFirstYear, kPrepLastYear, "Molam vnesete krajna GODINA"};
    case SummaryBox::BrojOd: return {"txtBroj", 1, 4, kMsgPayNumber};
    case SummaryBox::BrojDo: return {"txtBrojK", 1, 4, kMsgPayNumber};
  }
  return {"", 0, 0, ""};
}

}  // namespace

const char* summaryBoxName(SummaryBox box) { return rule(box).name; }

std::optional<Result> summaryBoxRefusal(SummaryBox box, qint64 value) {
  const BoxRule r = rule(box);
  if (value >= r.low && value <= r.high) return std::nullopt;
  return Result::refused(r.message, r.name).shownAs(MsgIcon::Information);
}

std::vector<Money> SummaryLine::shown() const {
  return {neto.zaokruzi(),       nadomestok.zaokruzi(), zadrski.zaokruzi(), isplata().zaokruzi(),
          personalec.zaokruzi(), pridonesi.zaokruzi(),  bruto().zaokruzi(), doplata.zaokruzi(),
          nadvor.zaokruzi()};
}

ResultOf<PaySummary> readPaySummary(const QSqlDatabase& db, const SummaryRange& r) {
  PaySummary s;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result res = run(q,
                       "SELECT SUM(mesDoplataZdravstvo) FROM dMesec WHERE mesMesec >= ? AND mesMesec <= ? AND "
                       "mesGodina >= ? AND mesGodina <= ? AND mesBroj >= ? AND mesBroj <= ?",
                       {r.mesec1, r.mesec2, r.godina1, r.godina2, r.broj1, r.broj2}, kTitleGreskaCitanje);
      !res)
    return res;
  const Money doplZdrav = q.next() ? Money::fromDb(q.value(0)) : Money();
  if (Result res = run(q,
                       "SELECT plaDelEdinica, ediOpis, SUM(plaNetoPlata + plaBoleduvanje), "
                       "SUM(plaPersDanok15 + plaPersDanok18 + plaPersDanok24), SUM(plaZadrski), "
                       "SUM(plaHrana + plaPrevoz), SUM(plaPridBruto1), SUM(plaPridDoplata), SUM(plaPridNadBruto) "
                       "FROM dDelEdinica JOIN dPlata ON ediKluc = plaDelEdinica "
                       "WHERE plaGodina >= ? AND plaGodina <= ? AND plaMesec >= ? AND plaMesec <= ? AND "
                       "plaPlataBroj >= ? AND plaPlataBroj <= ? AND plaDelEdinica >= ? AND plaDelEdinica <= ? "
                       "GROUP BY plaDelEdinica, ediOpis ORDER BY plaDelEdinica",
                       {r.godina1, r.godina2, r.mesec1, r.mesec2, r.broj1, r.broj2, r.del1, r.del2},
                       kTitleGreskaCitanje);
      !res)
    return res;
  Money sums[7];  // neto, nadomestok, zadrski, personalec, pridonesi, doplata, nadvor
  Money isplata, bruto;
  while (q.next()) {
    SummaryLine l;
    l.unit = q.value(0).toLongLong();
    l.naziv = q.value(1).toString();
    l.neto = Money::fromDb(q.value(2));
    l.personalec = Money::fromDb(q.value(3));
    l.zadrski = Money::fromDb(q.value(4));
    l.nadomestok = Money::fromDb(q.value(5));
    l.pridonesi = Money::fromDb(q.value(6));
    l.doplata = Money::fromDb(q.value(7));
    l.nadvor = Money::fromDb(q.value(8));
    const Money parts[7] = {l.neto, l.nadomestok, l.zadrski, l.personalec, l.pridonesi, l.doplata, l.nadvor};
    for (int i = 0; i < 7; ++i) sums[i] += parts[i];
    isplata += l.isplata().zaokruzi();
    bruto += l.bruto().zaokruzi();
    s.lines.push_back(std::move(l));
  }
  s.totals = {sums[0].zaokruzi(), sums[1].zaokruzi(), sums[2].zaokruzi(), isplata.zaokruzi(), sums[3].zaokruzi(),
              sums[4].zaokruzi(), bruto.zaokruzi(),   sums[5].zaokruzi(), sums[6].zaokruzi()};
  s.doplZdrav = doplZdrav.zaokruzi();
  return ResultOf<PaySummary>::okWith(std::move(s));
}

report::Launch summaryLaunch(const SummaryRange& r, bool posting, const QString& name1, const QString& name2) {
  report::Launch l = report::Launch::forSession(posting ? kSummaryPostingTemplate : kSummaryPaymentTemplate);
  l.dataFiles[0] = report::companyData();
  l.naslov = report::Params{{"Broj1", r.mesec1},  {"Broj2", r.godina1}, {"Broj3", r.broj1},
                            {"Broj4", r.mesec2},  {"Broj5", r.godina2}, {"Broj6", r.del1},
                            {"Broj7", r.del2},    {"Iznos1", Money::fromDenars(r.broj2)},
                            {"Tekst1", name1},    {"Tekst2", name2}};
  l.formula =
      "{dPlata.plaMesec} >= {Naslov.Broj1} and {dPlata.plaGodina} >=  {Naslov.Broj2} and {dPlata.plaMesec} <= "
      "{Naslov.Broj4} and {dPlata.plaGodina} <=  {Naslov.Broj5} and {dPlata.plaPlataBroj} >= {Naslov.Broj3} and "
      "{dPlata.plaPlataBroj} <= {Naslov.Iznos1} and {dPlata.plaDelEdinica} >= {Naslov.Broj6} and "
      "{dPlata.plaDelEdinica} <= {Naslov.Broj7} ";
  l.sortFields[0] = "+{dPlata.plaVraboten}";
  return l;
}

}  // namespace dx::payroll
