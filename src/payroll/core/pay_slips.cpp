#include "payroll/core/pay_slips.h"

#include <QSqlQuery>

#include "common/core/db/db.h"

namespace dx::payroll {

std::optional<Result> monthRefusal(int mesec) {
  if (mesec >= 1 && mesec <= 12) return std::nullopt;
  return Result::refused(kMsgPrepMonth, "txtMesec").shownAs(MsgIcon::Information);
}

std::optional<Result> yearRefusal(int godina) {
  if (godina >= kPrepFirstYear && godina <= kPrepLastYear) return std::nullopt;
  return Result::refused(kMsgPrepYear, "txtGodina").shownAs(MsgIcon::Information);
}

std::optional<Result> payNumberRangeRefusal(int broj) {
  if (broj >= 1 && broj <= 4) return std::nullopt;
  return Result::refused(kMsgPayNumber, "txtBroj").shownAs(MsgIcon::Information);
}

ResultOf<std::vector<SlipRow>> readSlipRows(const QSqlDatabase& db, const PayRowRange& r) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result res = run(q,
                       "SELECT plaVraboten, plaIme, plaPrezime, plaDelEdinica, plaOpstina, plaBodoviRZ, plaBodoviMT, "
                       "plaVrednostBod, plaCasNeto, plaCasBoled, plaNetoPlata, plaBoleduvanje, plaHrana, plaPrevoz, "
                       "plaZadrski, plaOsloboduvanje, plaPersDanok15, plaPersDanok18, plaPersDanok24, plaPridBruto1, "
                       "plaPridDoplata FROM dPlata WHERE plaGodina = ? AND plaMesec = ? AND plaPlataBroj = ? "
                       "AND plaVraboten >= ? AND plaVraboten <= ? AND plaDelEdinica >= ? AND plaDelEdinica <= ? "
                       "ORDER BY plaVraboten",
                       {r.key.godina, r.key.mesec, r.key.broj, r.vrabotenOd, r.vrabotenDo, r.delEdinicaOd, r.delEdinicaDo}, kTitleGreskaCitanje);
      !res)
    return res;
  std::vector<SlipRow> rows;
  while (q.next()) {
    SlipRow s;
    s.vraboten = q.value(0).toLongLong();
    s.ime = q.value(1).toString();
    s.prezime = q.value(2).toString();
    s.delEdinica = q.value(3).toLongLong();
    s.opstina = q.value(4).toString();
    s.bodoviRZ = q.value(5).toDouble();
    s.bodoviMT = q.value(6).toDouble();
    s.vrednostBod = Money::fromDb(q.value(7));
    s.casNeto = q.value(8).toLongLong();
    s.casBoled = q.value(9).toLongLong();
    Money* m[] = {&s.neto,   &s.boleduvanje, &s.hrana,  &s.prevoz,     &s.zadrski,    &s.osloboduvanje,
                  &s.pers15, &s.pers18,      &s.pers24, &s.pridBruto1, &s.pridDoplata};
    for (int i = 0; i < 11; ++i) *m[i] = Money::fromDb(q.value(10 + i));
    rows.push_back(std::move(s));
  }
  return ResultOf<std::vector<SlipRow>>::okWith(std::move(rows));
}

ResultOf<SlipLines> readSlipLines(const QSqlDatabase& db, const PayKey& pay, qint64 vraboten) {
  SlipLines out;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     "SELECT vidRabota, nacOpis, vidCasovi, vidIznos FROM dVidRabota JOIN dNacin ON nacKluc = vidRabota "
                     "WHERE vidGodina = ? AND vidMesec = ? AND vidVraboten = ? ORDER BY vidRabota",
                     {pay.godina, pay.mesec, vraboten}, kTitleGreskaCitanje);
      !r)
    return r;
  while (q.next())
    out.work.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toLongLong(),
                        Money::fromDb(q.value(3))});
  if (Result r = run(q,
                     "SELECT zadKreditor, kreNaziv, zadDokument, zadIznos FROM dZadrska JOIN dKreditor ON kreKluc = "
                     "zadKreditor WHERE zadGodina = ? AND zadMesec = ? AND zadVraboten = ? ORDER BY zadKreditor",
                     {pay.godina, pay.mesec, vraboten}, kTitleGreskaCitanje);
      !r)
    return r;
  while (q.next())
    out.withholdings.push_back(
        {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), Money::fromDb(q.value(3))});
  if (Result r = run(q,
                     "SELECT priPridones, mprOpis, priProcent, priIznos FROM dPridones JOIN dMatPridones ON mprKluc = "
                     "priPridones WHERE priGodina = ? AND priMesec = ? AND priPlataBroj = ? AND priVraboten = ? "
                     "AND priIznos > 0 ORDER BY priPridones",
                     {pay.godina, pay.mesec, pay.broj, vraboten}, kTitleGreskaCitanje);
      !r)
    return r;
  while (q.next())
    out.contributions.push_back(
        {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDouble(), Money::fromDb(q.value(3))});
  return ResultOf<SlipLines>::okWith(std::move(out));
}

SlipTotals slipTotals(const SlipRow& p) {
  auto r1 = [](Money m) { return m.roundHalfEven(1); };
  SlipTotals t;
  t.hrana = r1(p.hrana);
  t.prevoz = r1(p.prevoz);
  t.nadomestoci = t.hrana + t.prevoz;
  t.zadrski = r1(p.zadrski);
  t.zaIsplata = r1((t.nadomestoci + p.neto + p.boleduvanje - p.zadrski).roundHalfAwayFromZero(2));
  t.casovi = p.casNeto + p.casBoled;
  t.vkNeto = r1(p.neto) + r1(p.boleduvanje);
  t.neto = r1(p.neto + p.hrana + p.prevoz) + r1(p.boleduvanje);
  t.osloboduvanje = p.osloboduvanje;
  t.pers15 = p.pers15;
  t.vkPridonesi = p.pridBruto1 + p.pridDoplata;
  t.bruto = p.neto + p.boleduvanje + p.pers15 + p.pers18 + p.pers24 + p.pridBruto1 + p.pridDoplata + p.hrana +
            p.prevoz;
  return t;
}

ResultOf<SlipSets> readSlipSets(const QSqlDatabase& db) {
  SlipSets s;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, "SELECT kadKluc, kadMaticBroj FROM dKadrova WHERE kadRabOdnos < 3", {}, kTitleGreskaCitanje); !r)
    return r;
  while (q.next()) s.employees.insert(q.value(0).toLongLong(), q.value(1).toString());
  if (Result r = run(q, "SELECT ediKluc FROM dDelEdinica", {}, kTitleGreskaCitanje); !r) return r;
  while (q.next()) s.units.insert(q.value(0).toLongLong());
  return ResultOf<SlipSets>::okWith(std::move(s));
}

ResultOf<int> payMonthHours(const QSqlDatabase& db, const PayKey& pay) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT mesCasovi FROM dMesec WHERE mesGodina = ? AND mesMesec = ? AND mesBroj = ?",
                     {pay.godina, pay.mesec, pay.broj}, kTitleGreskaCitanje);
      !r)
    return r;
  return ResultOf<int>::okWith(q.next() ? q.value(0).toInt() : kDefaultMonthHours);
}

report::Launch slipLaunch(const SlipPrint& p, const SlipSets& sets) {
  report::Launch l = report::Launch::forSession(p.dataMailer ? kSlipTemplateDM : kSlipTemplate);
  for (int i = 0; i < 6; ++i) l.dataFiles[i] = report::companyData();
  l.dataFiles[6] = report::parameterData();
  const qint64 broj4 = p.one ? p.shown : p.range.vrabotenOd;
  const QString name = p.shownName.trimmed().isEmpty() ? QStringLiteral(" ") : p.shownName;
  l.naslov = report::Params{{"Broj1", p.range.key.mesec}, {"Broj2", p.range.key.godina},
                            {"Broj3", p.range.key.broj},  {"Broj4", broj4},
                            {"Broj5", p.range.vrabotenDo},     {"Broj6", p.range.delEdinicaOd},
                            {"Broj7", p.range.delEdinicaDo},      {"Iznos7", Money::fromDenars(p.hours)},
                            {"Tekst1", name},             {"Tekst2", sets.employees.value(broj4, QStringLiteral(" "))}};
  l.formula = p.one ? "{dPlata.plaMesec} = {Naslov.Broj1} and {dPlata.plaGodina} =  {Naslov.Broj2} and "
                      "{dPlata.plaPlataBroj} = {Naslov.Broj3} and {dPlata.plaVraboten} = {Naslov.Broj4} "
                    : "{dPlata.plaMesec} = {Naslov.Broj1} and {dPlata.plaGodina} =  {Naslov.Broj2} and "
                      "{dPlata.plaPlataBroj} = {Naslov.Broj3} and {dPlata.plaVraboten} >= {Naslov.Broj4} and "
                      "{dPlata.plaVraboten} <= {Naslov.Broj5} and {dPlata.plaDelEdinica} >= {Naslov.Broj6} and "
                      "{dPlata.plaDelEdinica} <= {Naslov.Broj7}";
  l.sortFields[0] = "+{dPlata.plaVraboten}";
  return l;
}

}  // namespace dx::payroll
