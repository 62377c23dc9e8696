#include "payroll/core/pay_slips.h"

#include <QSqlQuery>
#include <limits>

#include "common/core/db/db.h"
#include "common/core/report/naslov.h"
#include "common/core/session.h"
#include "common/core/value.h"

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

ResultOf<std::map<qint64, SlipLines>> readSlipLines(const QSqlDatabase& db, const PayKey& pay, qint64 od,
                                                    qint64 doo) {
  std::map<qint64, SlipLines> out;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     "SELECT vidVraboten, vidRabota, nacOpis, vidCasovi, vidIznos FROM dVidRabota JOIN dNacin ON "
                     "nacKluc = vidRabota WHERE vidGodina = ? AND vidMesec = ? AND vidVraboten >= ? AND "
                     "vidVraboten <= ? ORDER BY vidVraboten, vidRabota",
                     {pay.godina, pay.mesec, od, doo}, kTitleGreskaCitanje);
      !r)
    return r;
  while (q.next())
    out[q.value(0).toLongLong()].work.push_back(
        {q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toLongLong(), Money::fromDb(q.value(4))});
  if (Result r = run(q,
                     "SELECT zadVraboten, zadKreditor, kreNaziv, zadDokument, zadIznos FROM dZadrska JOIN dKreditor ON "
                     "kreKluc = zadKreditor WHERE zadGodina = ? AND zadMesec = ? AND zadVraboten >= ? AND "
                     "zadVraboten <= ? ORDER BY zadVraboten, zadKreditor",
                     {pay.godina, pay.mesec, od, doo}, kTitleGreskaCitanje);
      !r)
    return r;
  while (q.next())
    out[q.value(0).toLongLong()].withholdings.push_back(
        {q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toString(), Money::fromDb(q.value(4))});
  if (Result r = run(q,
                     "SELECT priVraboten, priPridones, mprOpis, priProcent, priIznos FROM dPridones JOIN dMatPridones ON "
                     "mprKluc = priPridones WHERE priGodina = ? AND priMesec = ? AND priPlataBroj = ? AND "
                     "priVraboten >= ? AND priVraboten <= ? AND priIznos > 0 ORDER BY priVraboten, priPridones",
                     {pay.godina, pay.mesec, pay.broj, od, doo}, kTitleGreskaCitanje);
      !r)
    return r;
  while (q.next())
    out[q.value(0).toLongLong()].contributions.push_back(
        {q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toDouble(), Money::fromDb(q.value(4))});
  return ResultOf<std::map<qint64, SlipLines>>::okWith(std::move(out));
}

ResultOf<SlipLines> readSlipLines(const QSqlDatabase& db, const PayKey& pay, qint64 vraboten) {
  ResultOf<std::map<qint64, SlipLines>> all = readSlipLines(db, pay, vraboten, vraboten);
  if (!all) return Result(all);
  auto it = all.value.find(vraboten);
  return ResultOf<SlipLines>::okWith(it == all.value.end() ? SlipLines{} : std::move(it->second));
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

QString slipSectionCaption(int section) {
  switch (section) {
    case 1: return QStringLiteral("primawa i odbitoci");
    case 2: return QStringLiteral("zadr{ki i krediti");
    case 3: return QStringLiteral("pridonesi i danoci");
    default: return QStringLiteral("vkupno");
  }
}

SlipGrids slipGridCells(const SlipLines& lines) {
  SlipGrids g;
  for (const SlipWorkLine& w : lines.work)
    g.work.push_back({QString::number(w.vid), w.opis, value::amount(double(w.casovi)), value::amount(w.iznos)});
  for (const SlipWithholding& w : lines.withholdings)
    g.withholdings.push_back({QString::number(w.kreditor), w.naziv, w.dokument, value::amount(w.iznos)});
  for (const SlipContribution& c : lines.contributions)
    g.contributions.push_back({QString::number(c.pridones), c.opis, value::amount(c.procent), value::amount(c.iznos)});
  return g;
}

std::vector<SlipPrintLine> slipPrintLines(const SlipRow& row, const SlipLines& lines) {
  std::vector<SlipPrintLine> out;
  const SlipGrids g = slipGridCells(lines);
  auto add = [&out](int section, const QStringList& cells, Money iznos) {
    out.push_back({section, cells[0], cells[1], cells[2], iznos});
  };
  for (size_t i = 0; i < lines.work.size(); ++i) add(1, g.work[i], lines.work[i].iznos);
  const SlipTotals t = slipTotals(row);
  // Under the work lines, as the window shows them under its grid.
  out.push_back({1, {}, "vkupno ~asovi i neto", QString::number(t.casovi), t.vkNeto});
  for (size_t i = 0; i < lines.withholdings.size(); ++i) add(2, g.withholdings[i], lines.withholdings[i].iznos);
  for (size_t i = 0; i < lines.contributions.size(); ++i) add(3, g.contributions[i], lines.contributions[i].iznos);
  // The totals in the window's order, with its captions.
  const std::pair<const char*, Money> totals[] = {
      {"neto plata+hrana+prevoz:", t.neto},   {"dano~no osloboduvawe:", t.osloboduvanje},
      {"personalen danok", t.pers15},         {"vkupno pridonesi vo bruto", t.vkPridonesi},
      {"bruto plata", t.bruto},               {"hrana", t.hrana},
      {"prevoz", t.prevoz},                   {"vkupno", t.nadomestoci},
      {"vk zadr{ki", t.zadrski},              {"za isplata", t.zaIsplata},
  };
  for (const auto& [caption, amount] : totals) out.push_back({4, {}, caption, {}, amount});
  return out;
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

ResultOf<report::Launch> slipLaunch(const QSqlDatabase& db, const SlipPrint& p, const SlipSets& sets) {
  // The pay rows the selection prints, and their lines.
  PayRowRange range = p.range;
  if (p.one) {
    range.vrabotenOd = range.vrabotenDo = p.shown;
    range.delEdinicaOd = std::numeric_limits<qint64>::min();
    range.delEdinicaDo = std::numeric_limits<qint64>::max();
  }
  ResultOf<std::vector<SlipRow>> rows = readSlipRows(db, range);
  if (!rows) return Result(rows);
  std::map<qint64, SlipLines> lines;
  if (!rows.value.empty()) {
    ResultOf<std::map<qint64, SlipLines>> read =
        readSlipLines(db, range.key, rows.value.front().vraboten, rows.value.back().vraboten);
    if (!read) return Result(read);
    lines = std::move(read.value);
  }
  std::vector<report::Params> izlez;
  qint64 stavka = 0;
  for (const SlipRow& r : rows.value) {
    for (const SlipPrintLine& l : slipPrintLines(r, lines[r.vraboten])) {
      report::Params row{{"Stavka", ++stavka},
                         {"Broj1", r.vraboten},
                         {"Broj2", l.section},
                         {"Tekst1", slipSectionCaption(l.section)},
                         {"Tekst2", l.code},
                         {"Tekst3", l.opis},
                         {"Tekst4", l.extra}};
      if (l.iznos) row.emplace_back("Iznos1", *l.iznos);
      izlez.push_back(std::move(row));
    }
  }
  // A failed write of the rows was told already.
  if (!report::polniIzlezRows(izlez, bazaNaslov())) return Result::refused(QStringList{});

  report::Launch l = report::Launch::forSession(p.dataMailer ? kSlipTemplateDM : kSlipTemplate);
  for (int i = 0; i < 6; ++i) l.dataFiles[i] = report::companyData();
  l.dataFiles[1] = report::parameterData();  // the slips' lines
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
  return ResultOf<report::Launch>::okWith(l);
}

}  // namespace dx::payroll
