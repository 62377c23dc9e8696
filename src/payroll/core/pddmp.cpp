#include "payroll/core/pddmp.h"

#include <QDate>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

#include "common/core/closing_text.h"
#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/db/dialect.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"
#include "finance/core/journal_writer.h"

namespace dx::payroll {

namespace {

Money wholeDenars(Money m) { return m.roundHalfEven(0); }

std::optional<int> pddmpWhole(const QString& text) {
  const std::optional<qint64> v = value::readWhole(text.trimmed().isEmpty() ? QStringLiteral("0") : text.trimmed());
  if (!v || *v < INT_MIN || *v > INT_MAX) return std::nullopt;
  return int(*v);
}

Result pddmpInfo(const char* text, const char* box) {
  return Result::refused(QString::fromLatin1(text), QString::fromLatin1(box)).shownAs(MsgIcon::Information);
}

QVariantList pddmpValues(const PddmpSelection& s) {
  return {s.key.godina, s.key.mesec, s.key.broj, s.unitFrom, s.unitTo};
}

// The contribution and tax rows of the pay and range by stored unit and code.
ResultOf<std::vector<PddmpContribution>> readContributions(const QSqlDatabase& db, const PddmpSelection& s) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  const QString sql = "SELECT priDelEdinica, priPridones, " + Dialect::of(db).sumMoney("priIznos") +
                      ", COUNT(*), MAX(priProcent) FROM dPridones WHERE priGodina = ? AND priMesec = ? AND priPlataBroj = ? "
                      "AND priDelEdinica >= ? AND priDelEdinica <= ? GROUP BY priDelEdinica, priPridones "
                      "ORDER BY priDelEdinica, priPridones";
  if (Result r = run(q, sql, pddmpValues(s), kTitleGreskaCitanje); !r) return r;
  std::vector<PddmpContribution> out;
  while (q.next())
    out.push_back({q.value(0).toInt(), q.value(1).toInt(), Money::fromDb(q.value(2)), q.value(3).toInt(),
                   q.value(4).toDouble()});
  return ResultOf<std::vector<PddmpContribution>>::okWith(std::move(out));
}

// Net pay (with the employer's sick pay) of the pay and range by unit.
ResultOf<std::map<int, Money>> readNetByUnit(const QSqlDatabase& db, const PddmpSelection& s) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  const Dialect& d = Dialect::of(db);
  const QString sql = "SELECT plaDelEdinica, " + d.sumMoney("plaNetoPlata") + ", " + d.sumMoney("plaBoleduvanje") +
                      " FROM dPlata WHERE plaGodina = ? AND plaMesec = ? AND plaPlataBroj = ? "
                      "AND plaDelEdinica >= ? AND plaDelEdinica <= ? GROUP BY plaDelEdinica";
  if (Result r = run(q, sql, pddmpValues(s), kTitleGreskaCitanje); !r) return r;
  std::map<int, Money> out;
  while (q.next()) out[q.value(0).toInt()] += Money::fromDb(q.value(1)) + Money::fromDb(q.value(2));
  return ResultOf<std::map<int, Money>>::okWith(std::move(out));
}

std::map<int, Money> shownNetByUnit(const PddmpDisplay& d) {
  std::map<int, Money> out;
  for (const PddmpPayRow& r : d.payRows) out[r.delEdinica] += r.neto;
  return out;
}

QString pddmpAmount(Money m) { return value::amount(m); }

}  // namespace

// ---- selection --------------------------------------------------------------------

std::optional<Result> boxRefusal(const QString& box, const QString& text) {
  const std::optional<int> v = pddmpWhole(text);
  if (box == "txtMesec" && (!v || *v < 1 || *v > 12)) return pddmpInfo(kMsgPddmpMonth, "txtMesec");
  if (box == "txtGodina" && (!v || *v < kPddmpFirstYear || *v > kPddmpLastYear))
    return pddmpInfo(kMsgPddmpYear, "txtGodina");
  if (box == "txtBroj" && (!v || *v < 1 || *v > 4)) return pddmpInfo(kMsgPddmpPayNumber, "txtBroj");
  return std::nullopt;
}

ResultOf<PddmpSelection> readSelection(const QString& mesec, const QString& godina, const QString& broj,
                                       const QString& unitFrom, const QString& unitTo) {
  for (const auto& [box, text] : {std::pair{"txtMesec", mesec}, {"txtGodina", godina}, {"txtBroj", broj}})
    if (std::optional<Result> r = boxRefusal(box, text)) return *r;
  const std::optional<int> u1 = pddmpWhole(unitFrom), u2 = pddmpWhole(unitTo);
  if (!u1) return pddmpInfo(kMsgPddmpUnit, "txtDelEdinica1");
  if (!u2) return pddmpInfo(kMsgPddmpUnit, "txtDelEdinica2");
  PddmpSelection s;
  s.key = {*pddmpWhole(godina), *pddmpWhole(mesec), *pddmpWhole(broj)};
  s.unitFrom = *u1;
  s.unitTo = *u2;
  return ResultOf<PddmpSelection>::okWith(s);
}

std::optional<Result> staleRefusal(const PddmpDisplay& d, const std::optional<PddmpSelection>& boxes) {
  if (!d.shown || !boxes || !(*boxes == d.sel))
    return Result::refused(QString::fromLatin1(kMsgPddmpStale)).shownAs(MsgIcon::Information);
  return std::nullopt;
}

// ---- the display ---------------------------------------------------------------------

const PddmpPerson* PddmpDisplay::person(qint64 kluc) const {
  auto it = std::lower_bound(persons.begin(), persons.end(), kluc,
                             [](const PddmpPerson& p, qint64 k) { return p.kluc < k; });
  return it != persons.end() && it->kluc == kluc ? &*it : nullptr;
}

ResultOf<PddmpDisplay> pddmpDisplay(const QSqlDatabase& db, const PddmpSelection& sel) {
  PddmpDisplay d;
  d.sel = sel;
  const PayKey& k = sel.key;
  QSqlQuery q(db);
  q.setForwardOnly(true);

  // The pay's parameter row.
  if (Result r = run(q, "SELECT mesCasovi, mesOsloboduvanje FROM dMesec WHERE mesGodina = ? AND mesMesec = ? AND "
                        "mesBroj = ?",
                     {k.godina, k.mesec, k.broj}, kTitleGreskaCitanje);
      !r)
    return r;
  if (q.next()) {
    d.monthFound = true;
    d.mesCasovi = q.value(0).toInt();
    d.mesOsloboduvanje = Money::fromDb(q.value(1));
  }
  q.finish();

  // The Fund's compensation rows (kinds 41 and 42) of the month and range.
  if (Result r = run(q, "SELECT vidVraboten, vidRabota, vidCasovi FROM dVidRabota WHERE vidGodina = ? AND "
                        "vidMesec = ? AND vidRabota > 40 AND vidRabota < 43 AND vidDelEdinica >= ? AND "
                        "vidDelEdinica <= ? ORDER BY vidVraboten",
                     {k.godina, k.mesec, sel.unitFrom, sel.unitTo}, kTitleGreskaCitanje);
      !r)
    return r;
  while (q.next()) {
    d.fundRows.push_back({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt()});
    if (d.monthFound && d.fundRows.back().casovi == d.mesCasovi) ++d.BrojNadomest;
  }
  q.finish();

  // The personnel rows of the range.
  if (Result r = run(q, "SELECT kadKluc, kadDelEdinica, kadPtt, kadRabOdnos, kadKoefSloz, kadIme, kadPrezime "
                        "FROM dKadrova WHERE kadDelEdinica >= ? AND kadDelEdinica <= ? ORDER BY kadKluc",
                     {sel.unitFrom, sel.unitTo}, kTitleGreskaCitanje);
      !r)
    return r;
  while (q.next()) {
    PddmpPerson p;
    p.kluc = q.value(0).toLongLong();
    p.delEdinica = q.value(1).toInt();
    p.opstina = int(value::readWhole(q.value(2).toString().trimmed()).value_or(0));
    p.rabOdnos = q.value(3).toInt();
    p.koefSloz = q.value(4).toInt();
    p.ime = q.value(5).toString();
    p.prezime = q.value(6).toString();
    d.persons.push_back(std::move(p));
  }
  q.finish();

  // The pay rows.
  if (Result r = run(q, "SELECT plaVraboten, plaDelEdinica, plaNetoPlata, plaBoleduvanje, plaOsloboduvanje "
                        "FROM dPlata WHERE plaGodina = ? AND plaMesec = ? AND plaPlataBroj = ? AND "
                        "plaDelEdinica >= ? AND plaDelEdinica <= ? ORDER BY plaVraboten",
                     pddmpValues(sel), kTitleGreskaCitanje);
      !r)
    return r;
  double koefSum = 0;
  while (q.next()) {
    PddmpPayRow p;
    p.vraboten = q.value(0).toLongLong();
    p.delEdinica = q.value(1).toInt();
    p.neto = Money::fromDb(q.value(2)) + Money::fromDb(q.value(3));
    p.osloboduvanje = Money::fromDb(q.value(4));
    if (p.neto > Money()) {
      d.PosledenVraboten = p.vraboten;
      ++d.VkRabotnici;
      if (const PddmpPerson* per = d.person(p.vraboten)) koefSum += per->koefSloz;
    }
    d.VkNeto += p.neto;
    d.VkOslobod += p.osloboduvanje;
    if (d.monthFound && p.osloboduvanje < d.mesOsloboduvanje) ++d.BrojNeCelLicno;
    if (p.neto < p.osloboduvanje) ++d.BrojRabPonLicno;
    d.payRows.push_back(p);
  }
  q.finish();
  if (d.VkRabotnici > 0) d.KoefUNR = roundHalfEven(koefSum / d.VkRabotnici, 2);

  // The contribution rows and the exempt-tax rows: kept whatever the net.
  ResultOf<std::vector<PddmpContribution>> c = readContributions(db, sel);
  if (!c) return c;
  d.contributions = std::move(c.value);
  if (Result r = run(q, "SELECT p.priVraboten, p.priIznos FROM dPridones p JOIN dKadrova k ON k.kadKluc = "
                        "p.priVraboten WHERE p.priGodina = ? AND p.priMesec = ? AND p.priPlataBroj = ? AND "
                        "p.priDelEdinica >= ? AND p.priDelEdinica <= ? AND p.priPridones = 91 AND "
                        "k.kadRabOdnos = 2 ORDER BY p.priVraboten",
                     pddmpValues(sel), kTitleGreskaCitanje);
      !r)
    return r;
  while (q.next()) d.exemptRows.push_back({q.value(0).toLongLong(), Money::fromDb(q.value(1))});
  q.finish();

  d.shown = true;
  if (!(d.VkNeto > Money())) {
    // No positive net: every line 0, the buttons off.
    PddmpDisplay zero;
    zero.sel = d.sel;
    zero.shown = true;
    zero.monthFound = d.monthFound;
    zero.mesCasovi = d.mesCasovi;
    zero.mesOsloboduvanje = d.mesOsloboduvanje;
    zero.PosledenVraboten = d.PosledenVraboten;
    zero.fundRows = std::move(d.fundRows);
    zero.persons = std::move(d.persons);
    zero.payRows = std::move(d.payRows);
    zero.contributions = std::move(d.contributions);
    zero.exemptRows = std::move(d.exemptRows);
    return ResultOf<PddmpDisplay>::okWith(std::move(zero));
  }
  d.VkNeto = wholeDenars(d.VkNeto);
  d.VkOslobod = wholeDenars(d.VkOslobod);

  for (const PddmpContribution& r : d.contributions) {
    Money* t = nullptr;
    switch (r.pridones) {
      case 1: t = &d.PridPio; break;
      case 2: t = &d.PridZdravstvo; break;
      case 3: t = &d.PridVrab; break;
      case 31: t = &d.DoplataPio; break;
      case 32: t = &d.DoplataZdrav; break;
      case 33: t = &d.DoplataVrab; break;
      case 51: t = &d.KomoraRM; break;
      case 52: t = &d.KomoraSk; break;
      // The additional health contribution: its code of the calculation
      // (4) and its top-up (34), as the posting and the orders take them.
      case 4:
      case 34:
      case 53:
      case 73: t = &d.DopolZdrav; break;
      case 54: t = &d.Voda; break;
      case 91: t = &d.PersDanok91; break;
      case 92: t = &d.PersDanok92; break;
      case 93: t = &d.PersDanok93; break;
      default: break;
    }
    if (t) *t += r.iznos;
  }
  for (const PddmpExemptRow& e : d.exemptRows) {
    d.OslobPers += e.iznos;
    ++d.BrojOslobPers;
  }

  for (Money* m : {&d.PersDanok91, &d.PersDanok92, &d.PersDanok93, &d.PridPio, &d.PridZdravstvo, &d.PridVrab})
    *m = wholeDenars(*m);
  d.VkBruto = d.VkNeto + d.PersDanok91 + d.PersDanok92 + d.PersDanok93 + d.PridPio + d.PridZdravstvo + d.PridVrab;
  if (k.godina == 2007 && k.mesec <= 11)
    d.DanOsnova = d.PersDanok91.timesRatio(1, 100, 12, 0).value_or(Money::overflow());
  else if (k.godina >= 2007)
    d.DanOsnova = d.PersDanok91.timesRatio(1, 100, 10, 0).value_or(Money::overflow());
  d.VkPersDanok = d.PersDanok91 + d.PersDanok92 + d.PersDanok93;
  d.OslobPers = wholeDenars(d.OslobPers);
  d.PersUplata = d.VkPersDanok - d.OslobPers;
  for (Money* m : {&d.DoplataPio, &d.DoplataVrab, &d.DoplataZdrav}) *m = wholeDenars(*m);
  d.DoplataPioBen = Money();
  d.VkDoplata = d.DoplataPio + d.DoplataZdrav + d.DoplataVrab + d.DoplataPioBen;
  for (Money* m : {&d.KomoraRM, &d.KomoraSk, &d.Voda, &d.DopolZdrav}) *m = wholeDenars(*m);
  d.VkDrugiPrid = d.KomoraRM + d.KomoraSk + d.Voda + d.DopolZdrav;
  return ResultOf<PddmpDisplay>::okWith(std::move(d));
}

std::optional<double> PddmpDisplay::rateOf(int pridones) const {
  std::optional<double> rate;
  for (const PddmpContribution& c : contributions)
    if (c.pridones == pridones && c.procent > 0) rate = std::max(rate.value_or(0), c.procent);
  return rate;
}

namespace {

// "... po stapka od 21,2%" with the rate of the first code that has one.
QString rateCaption(const PddmpDisplay& d, const QString& stem, const char* formRate, std::initializer_list<int> codes) {
  for (int code : codes)
    if (std::optional<double> r = d.rateOf(code)) {
      QString t = QString::number(*r, 'f', 4);
      while (t.endsWith('0')) t.chop(1);
      if (t.endsWith('.')) t.chop(1);
      return stem + t.replace('.', ',') + "%";
    }
  return stem + formRate;
}

}  // namespace

std::vector<PddmpLine> PddmpDisplay::lines() const {
  const bool on = buttonsEnabled();
  const PddmpDisplay& d = *this;
  auto a = [on](Money m) { return on ? pddmpAmount(m) : QStringLiteral("0"); };
  auto n = [on](int v) { return on ? value::whole(v) : QStringLiteral("0"); };
  auto plainCount = [on](int v) { return on ? QString::number(v) : QStringLiteral("0"); };
  return {
      {"2.1", "Presmetani bruto plati (2.5 + 2.11 + 2.14)", "lblBruto", a(VkBruto)},
      {"2.2", rateCaption(d, "Pridones za penzisko i invalidsko osigur. po stapka od ", "21,2%", {1}), "lblPio",
       a(PridPio)},
      {"2.3", rateCaption(d, "Pridones za zdravstveno osiguruvawe po stapka od ", "9,2%", {2}), "lblZdravstvo",
       a(PridZdravstvo)},
      {"2.4", rateCaption(d, "Pridones za vrabotuvawe po stapka od ", "1,6%", {3}), "lblVrab", a(PridVrab)},
      {"2.5", "Vkupno presmetani pridonesi", "lblVkPrid", a(PridPio + PridZdravstvo + PridVrab)},
      {"2.6", "Dano~na osnova", "lblDanOsnova15", a(DanOsnova)},
      {"2.7", "Presmetan personalen danok ", "lblPers15", a(PersDanok91)},
      {"2.8", "Osloboduvawe od personalen danok za novovraboteni lica", "lblOslobPers", a(OslobPers)},
      {"2.9", "Personalen danok za uplata (2.11 - 2.12)", "lblPersUplata", a(PersUplata)},
      {"2.10", "Neto plati za isplata ((2.1 - (2.5 + 2.11))", "lblNeto", a(VkNeto)},
      {"2.11", "Li~no osloboduvawe - vkupno", "lblOslobod", a(VkOslobod)},
      {"2.12", "Broj na rabotnici koi ne koristele celosno li~no osloboduv.", "lblNeCelLicno", n(BrojNeCelLicno)},
      {"2.13", "Broj na rabotnici ~ija plata e poniska od dano~noto olesnuv.", "lblRabPonLicno",
       n(BrojRabPonLicno)},
      {"2.14", "Doplata na pridonesi - vkupno (2.19 + 2.20 + 2.21 + 2.22)", "lblDoplata", a(VkDoplata)},
      {"2.15", "Doplata na pridones za PIO do najniska osnova", "lblDoplataPIO", a(DoplataPio)},
      {"2.16", "Pridones za PIO za sta` na osiguruvawe {to  se smeta zgol.", "lblDoplataPioBen", a(DoplataPioBen)},
      {"2.17", "Doplata na pridones za zdravstvo do najniska osnova", "lblDoplataZdrav", a(DoplataZdrav)},
      {"2.18", "Doplata na pridones za vrabotuvawe do najniska osnova", "lblDoplataVrab", a(DoplataVrab)},
      {"2.19", "Drugi pridonesi na plata - vkupno (2.24 + 2.25)", "lblDrugiPrid", a(VkDrugiPrid)},
      {"2.20", rateCaption(d, "Dopolnitelen pridones za zdravstvo po stapka od ", "0,5%", {4, 53, 73}),
       "lblDopolZdrav", a(DopolZdrav)},
      {"2.21", rateCaption(d, "Pridones za vodostopanstvo po stapka od ", "0,2%", {54}), "lblVoda", a(Voda)},
      {"2.22", rateCaption(d, "Pridones za komora na RM po stapka od ", "0,12%", {51}), "lblKomoraRM", a(KomoraRM)},
      {"2.23", "Pridones za komora na ____________________", "lblKomoraSk", a(KomoraSk)},
      {"2.24", "Vkupen broj na rabotnici za koi se presmetuva plata", "lblVkRabotnici", plainCount(VkRabotnici)},
      {"2.25", "Broj na rabotnici koi primile nadomest na tovar na Fondot", "lblSocijalno", plainCount(BrojNadomest)},
      {"2.26", "Koeficient na slo`enost na trudot na rabotodavecot", "lblKoeficient",
       on ? value::number(KoefUNR, 2) : QStringLiteral("0,000")},
  };
}

// ---- the posting -----------------------------------------------------------------------

ResultOf<int> companyKind(const QSqlDatabase& db) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT dobCena FROM dDobkup WHERE dobKluc = 1", {}, kTitleGreskaCitanje); !r) return r;
  return ResultOf<int>::okWith(q.next() && q.value(0).toInt() == 2 ? 2 : 1);
}

namespace {

struct ChartLine {
  const char* konto[2];  // chart 1, chart 2
  bool debit;
  const char* opis;
};
// Lines 1 to 11 of a unit.
constexpr ChartLine kUnitLines[] = {
    {{"24010", "28110"}, false, "Neto plata"},
    {{"23400", "28300"}, false, "Personalen danok od plata"},
    {{"23401", "28400"}, false, "Pridones za PIO"},
    {{"23402", "28410"}, false, "Pridones za zdravstvo"},
    {{"23403", "28420"}, false, "Pridones za vrabotuvawe"},
    {{"23404", "28491"}, false, "Dopolnitelno zdravstvo"},
    {{"24000", "28010"}, true, "Bruto plata"},
    {{"24000", "28010"}, false, "Bruto plata"},
    {{"42100", "46011"}, true, "Bruto plata - Neto plata"},
    {{"42101", "46025"}, true, "Bruto plata - Pridonesi"},
    {{"42102", "46030"}, true, "Bruto plata - Personalen danok"},
};
// The top-ups: lines 12 to 14; their debits go to the contributions'
// expense account (line 10's).
constexpr ChartLine kTopUps[] = {
    {{"23401", "28400"}, false, "Doplata na pridones za PIO"},
    {{"23402", "28410"}, false, "Doplata na pridones Zdravstvo"},
    {{"23403", "28420"}, false, "Doplata na pridones za vrabotuvawe"},
};
constexpr const char* kTopUpDebitText = "Doplata na dopolnitelno zdravstvo";

struct UnitSums {
  Money N, T, C[5], D[5];  // C[1..4] codes 1-4, D[1..4] codes 31-34
  int marker = 0;
};

}  // namespace

finance::Journal payJournal(const PddmpDisplay& d, int chart) {
  const int c = chart == 2 ? 1 : 0;
  std::map<int, UnitSums> units;
  for (const PddmpPayRow& r : d.payRows) units[r.delEdinica == 0 ? 1 : r.delEdinica].N += r.neto;
  for (const PddmpContribution& r : d.contributions) {
    const int u = r.delEdinica == 0 ? 1 : r.delEdinica;
    auto it = units.find(u);
    if (it == units.end()) continue;  // no net pay there: no lines
    if (r.delEdinica != 0) it->second.marker = r.delEdinica;
    if (r.pridones > 90) it->second.T += r.iznos;
    else if (r.pridones >= 1 && r.pridones <= 4) it->second.C[r.pridones] += r.iznos;
    else if (r.pridones >= 31 && r.pridones <= 34) it->second.D[r.pridones - 30] += r.iznos;
  }
  finance::Journal j;
  j.vid = QString::fromLatin1(kPayJournalKind);
  j.broj = d.sel.key.mesec;
  j.datum = QDate(d.sel.key.godina, d.sel.key.mesec, 25);
  const QString dokument = QString("Plata %1/%2").arg(d.sel.key.mesec).arg(d.sel.key.godina);
  const Money quarter = Money::fromRaw(2500);
  for (const auto& [u, s] : units) {
    if (!(s.N > Money())) continue;
    const Money K = s.C[1] + s.C[2] + s.C[3] + s.C[4];
    const Money G = s.N + s.T + K;
    const Money amounts[] = {s.N, s.T, s.C[1], s.C[2], s.C[3], s.C[4] + s.D[4], G, G, s.N, K, s.T};
    auto add = [&](const char* konto, bool debit, const QString& opis, Money m) {
      finance::JournalLine l;
      l.konto = QString::fromLatin1(konto);
      l.partner = 1;
      l.patnik = s.marker;
      l.dokument = dokument;
      l.opis = opis;
      (debit ? l.dolzi : l.pobaruva) = wholeDenars(m);
      j.lines.push_back(std::move(l));
    };
    for (int i = 0; i < 11; ++i) add(kUnitLines[i].konto[c], kUnitLines[i].debit, kUnitLines[i].opis, amounts[i]);
    for (int i = 0; i < 3; ++i) {
      const Money t = s.D[i + 1];
      if (!(t > quarter)) continue;
      add(kTopUps[i].konto[c], false, kTopUps[i].opis, t);
      add(kUnitLines[9].konto[c], true, kTopUps[i].opis, t);
    }
    // The additional-health top-up is credited within line 6.
    if (s.D[4] > quarter) add(kUnitLines[9].konto[c], true, kTopUpDebitText, s.D[4]);
  }
  return j;
}

ResultOf<PayPosting> postPay(const QSqlDatabase& db, const finance::Access& access, const PddmpDisplay& d) {
  PayPosting out;
  if (!d.shown) return Result::refused(QString::fromLatin1(kMsgPayNothingPosted)).shownAs(MsgIcon::Information);
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    ResultOf<bool> posted = isPayPosted(db, d.sel.key);
    if (!posted) return posted;
    if (posted.value)
      return Result::refused(QString::fromLatin1(kMsgPayAlreadyPosted), "txtMesec").shownAs(MsgIcon::Information);
    // The pay as stored now must give what was displayed.
    ResultOf<std::map<int, Money>> net = readNetByUnit(db, d.sel);
    if (!net) return net;
    ResultOf<std::vector<PddmpContribution>> contributions = readContributions(db, d.sel);
    if (!contributions) return contributions;
    std::map<int, Money> shownNet = shownNetByUnit(d);
    std::erase_if(net.value, [](const auto& p) { return p.second.isZero(); });
    std::erase_if(shownNet, [](const auto& p) { return p.second.isZero(); });
    if (net.value != shownNet || contributions.value != d.contributions)
      return Result::refused(QString::fromLatin1(kMsgPayChangedSince)).shownAs(MsgIcon::Information);
    ResultOf<int> chart = companyKind(db);
    if (!chart) return chart;
    const finance::Journal j = payJournal(d, chart.value);
    if (j.lines.empty()) return Result::ok();
    CodeCheck units;
    for (const finance::JournalLine& l : j.lines) units.needUnlessZero(kPayUnitsOfJournal, l.patnik);
    if (Result u = units.run(db); !u) return u;
    finance::Balancing b;
    b.creditDocument = b.debitDocument = j.lines.front().dokument;
    ResultOf<finance::Posted> w =
        finance::postJournal(db, access, j, {.rounding = finance::Rounding::None, .balancing = b});
    if (w.refusedBecause(finance::JournalRefusal::Posted))
      return Result::refused(QString::fromLatin1(kMsgPayAlreadyPosted), "txtMesec").shownAs(MsgIcon::Information);
    if (!w) return w;
    out.lines = w.value.lines;
    out.dolzi = w.value.dolzi;
    out.pobaruva = w.value.pobaruva;
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<PayPosting>::okWith(out);
}

QString payPostingText(const PayPosting& p) {
  static const ClosingTexts kTexts{BulkRun::PayPosting,
                                   kMsgPayPostedOk,
                                   "Iskontirani nalozi na platata: %1 od %2",
                                   "Platata ne e iskontirana.",
                                   kMsgPayNothingPosted,
                                   "Ne e iskontirana platata:"};
  return closingText(kTexts, p.lines > 0 ? 1 : 0, {});
}

}  // namespace dx::payroll
