#include "payroll/core/mpin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <cmath>

#include "common/core/admin.h"
#include "common/core/file_out.h"
#include "common/core/paths.h"
#include "common/core/value.h"

namespace dx::payroll::mpin {

namespace {

constexpr const char* kClientKey = "plata/mpinKlient";
constexpr const char* kDecimalKey = "plata/mpinDecimalenZnak";
constexpr const char* kFolder = "C:\\MPPP-prijavi\\";


Money round0(Money m) { return m.roundHalfEven(0); }

// "##0.00" with the given decimal sign; "##.00" (no leading zero) when
// `leadingZero` is false.
QString fmt(Money m, QChar sign, bool leadingZero = true) {
  if (m.isOverflow()) return value::kOverflowText;
  const std::int64_t raw = m.roundHalfAwayFromZero(2).raw();
  const std::int64_t cents = (raw < 0 ? -raw : raw) / 100;
  const std::int64_t whole = cents / 100, frac = cents % 100;
  QString t = raw < 0 && cents != 0 ? "-" : "";
  if (whole != 0 || leadingZero) t += QString::number(whole);
  return t + sign + QString("%1").arg(frac, 2, 10, QChar('0'));
}

// An amount cell read back as the window's currency value.
Money cellAmount(const QString& cell) {
  QString t = cell.trimmed();
  if (t.isEmpty()) return Money();
  t.replace(',', '.');
  return Money::parse(t).value_or(Money());
}

QString dayText(int d) { return d > 0 ? QString::number(d) : QString(); }

// The contribution codes of columns 17 to 25.
constexpr int kCodeColumns[9][2] = {{1, 17}, {31, 18}, {2, 19}, {32, 20}, {4, 21}, {34, 22}, {3, 23}, {33, 24}, {91, 25}};

struct BenRate {
  int godina;
  double r[6];
};
// The rates of the additional pension contribution for beneficiary service.
constexpr BenRate kBenRates[] = {{2008, {1.77, 3.53, 5.3, 7.07, 8.83, 10.6}},
                                 {2009, {0, 3.17, 4.75, 6.33, 7.92, 9.5}},
                                 {2010, {0, 2.75, 4.13, 5.5, 6.88, 8.25}},
                                 {2011, {10, 2.5, 3.75, 5, 6.25, 7.5}}};

constexpr std::pair<int, int> kRegionalUnits[] = {{188, 4034}, {174, 4081}};
constexpr int kRegionalUnitDefault = 4061;

// Municipality marks: from (exclusive) to (exclusive), less.
constexpr int kMarkRanges[][3] = {{200, 300, 100}, {300, 400, 200}, {400, 500, 300}};

struct AreaCode {
  const char* place;
  bool anyCase;  // compared after upper-casing the place
  const char* code;
};
constexpr AreaCode kAreaCodes[] = {{"SKOPJE", true, "02"},   {"TETOVO", true, "044"},  {"KI^EVO", false, "045"},
                                   {"Ki~evo", false, "045"}, {"DEL^EVO", false, "033"}, {"Del~evo", false, "033"}};

constexpr const char* kServiceCodes[] = {"170", "137", "6103", "0", "0", "0"};

}  // namespace

// ---- fixed data ---------------------------------------------------------------

const std::array<GridColumn, kColumns>& gridColumns() {
  using A = Align;
  static const std::array<GridColumn, kColumns> c = {{
      {" # ", "3.0", 1100, A::Left},         {"EMBG", "3.1", 1700, A::Left},
      {"prezime", "3.2", 1900, A::Left},     {"ime", "3.3", 1200, A::Left},
      {"d.e.", "3.4", 1100, A::Centre},      {"P.E", "3.4b", 1100, A::Right},
      {"Op{.", "3.4c", 1100, A::Right},      {"den", "3.5", 1100, A::Right},
      {"~as.", "3.6", 1100, A::Right},       {"prekuvr.", "3.6b", 1100, A::Right},
      {"neplat.", "3.6c", 1100, A::Right},   {"efektivno", "3.7", 1100, A::Right},
      {"~as.bol.", "3.8", 1100, A::Right},   {"vid", "3.9", 1100, A::Right},
      {"iznos bol.", "3.10", 1100, A::Right}, {"godina", "3.12", 1100, A::Right},
      {"plata", "3.14", 1100, A::Right},     {"PIO", "3.15", 1100, A::Right},
      {"dopl.PIO", "3.16", 1100, A::Right},  {"Zdravstvo", "3.40", 1100, A::Right},
      {"dopl.Zdr.", "3.41", 1100, A::Right}, {"Prof.Zab.", "3.42", 1100, A::Right},
      {"dopl.PZ", "3.43", 1100, A::Right},   {"Vrabot.", "3.44", 1100, A::Right},
      {"dopl.Vrab", "3.45", 1100, A::Right}, {"Pers.Danok", "3.46", 1100, A::Right},
      {"{ifra sta`", "3.17", 1100, A::Right}, {"{ifra osl.", "3.17b", 1100, A::Right},
      {"ben.sta`", "3.18", 1100, A::Right},  {"od den", "3.19", 1100, A::Right},
      {"do den", "3.19b", 1100, A::Right},   {"vk.den.", "3.20", 1100, A::Right},
      {"osnov.", "3.21", 1100, A::Right},    {"PIO ben.", "3.22", 1100, A::Right},
      {"dopl.PIO", "3.22b", 1100, A::Right}, {"organ", "3.23", 1100, A::Right},
      {"~as NO", "3.24", 1100, A::Right},    {"Osnov.", "3.25", 1100, A::Right},
      {"dan.broj", "3.26", 1100, A::Right},  {"data vrab", "3.27", 1100, A::Right},
      {"data otk.", "3.28", 1100, A::Right}, {"{ifra", "3.29", 1100, A::Right},
      {"broj prij.", "3.30", 1100, A::Right}, {"neto plata", "3.13", 1100, A::Right},
      {"efekt.plata", "3.31", 1100, A::Right}, {"trans.ska", "3.32", 1100, A::Right},
  }};
  return c;
}

const std::vector<Kind>& obligationKinds() {
  static const std::vector<Kind> k = {
      {"101", "101 - plata i pridones (prva i kone~na)"},
      {"100", "100 - akontacija na plata (ne kone~na)"},
      {"333", "333 - kone~na presmetka"},
      {"102", "102 - razlika po godi{na presmetka"},
      {"103", "103 - razlika ili ispravka od prethodni meseci"},
      {"108", "108 - po izvr{ena kontrola od Fondot"},
      {"109", "109 - po sudska presuda ili spogodba"},
      {"222", "222 - za lica von redoven odnos ..."},
  };
  return k;
}

const std::vector<Kind>& payerKinds() {
  static const std::vector<Kind> k = {
      {"110", "110 - pravno lice "},
      {"111", "111 - fizi~ko lice {to vr{i dejnost"},
      {"112", "112 - fizi~ko lice so pau{alna osnovica"},
      {"122", "122 - obvrznik vo ste~aj"},
      {"123", "123 - obvrznik vo likvidacija"},
      {"124", "124 - obvrznik vo reorganizacija"},
  };
  return k;
}

QString kindName(const QString& entry) { return entry.mid(5, 30); }

int regionalUnitCode(int opstina) {
  for (const auto& [o, code] : kRegionalUnits)
    if (o == opstina) return code;
  return kRegionalUnitDefault;
}

int municipalityMark(int v) {
  for (const auto& r : kMarkRanges)
    if (v > r[0] && v < r[1]) return v - r[2];
  return v;
}

QString areaCode(const QString& place) {
  for (const AreaCode& a : kAreaCodes)
    if (a.anyCase ? place.toUpper() == a.place : place == a.place) return a.code;
  return {};
}

std::optional<double> beneficiaryRate(int godina, int code) {
  if (code < 1 || code > 6) return std::nullopt;
  for (const BenRate& b : kBenRates)
    if (b.godina == godina) return b.r[code - 1];
  return std::nullopt;
}

int lastRateYear() { return std::end(kBenRates)[-1].godina; }

QString beneficiaryServiceCode(int code) { return code >= 1 && code <= 6 ? kServiceCodes[code - 1] : QString(); }

int daysInMonth(int godina, int mesec) { return QDate(godina, mesec, 1).daysInMonth(); }

int weekdayHours(int godina, int mesec, int od, int doDen) {
  int h = 0;
  for (int d = od; d <= doDen; ++d) {
    const QDate day(godina, mesec, d);
    if (day.isValid() && day.dayOfWeek() <= 5) h += 8;
  }
  return h;
}

// ---- rates ---------------------------------------------------------------------

Rates ratesFrom(const std::vector<std::pair<int, double>>& rows) {
  Rates r;
  double below30 = 0;
  for (const auto& [c, p] : rows) {
    if (c == 1) r.pio = p;
    if (c == 2) r.zdravstvo = p;
    if (c == 3) r.vrabotuvanje = p;
    if (c == 4) r.profZabol = p;
    if (c < 30) below30 += p;
    if (c > 90) r.danok += p;
  }
  r.neto = roundTenThousandth(100 - below30);
  r.danok = roundTenThousandth(r.danok);
  return r;
}

QString rateText(double r) { return QString::number(roundTenThousandth(r), 'g', 15); }

ResultOf<Opening> readOpening(const QSqlDatabase& db) {
  Opening o;
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT ediOpstina FROM dDelEdinica ORDER BY ediKluc", {}, kTitleGreskaCitanje); !r) return r;
  if (q.next()) o.opstinaPrvaEdinica = q.value(0).toInt();
  o.sifraPE = regionalUnitCode(o.opstinaPrvaEdinica);
  QSqlQuery p(db);
  // The table's order: the rows as they were written.
  if (Result r = run(p, "SELECT oprPridones, oprProcent FROM dOpstinPrid WHERE oprOpstina = ? ORDER BY oprPridones",
                     {o.opstinaPrvaEdinica}, kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<std::pair<int, double>> rows;
  while (p.next()) rows.emplace_back(p.value(0).toInt(), p.value(1).toDouble());
  o.rates = ratesFrom(rows);
  return ResultOf<Opening>::okWith(o);
}

// ---- reading ---------------------------------------------------------------------

ResultOf<Input> readInput(const QSqlDatabase& db, const PayKey& key, const Opening& opening) {
  Input in;
  in.key = key;
  in.sifraPE = opening.sifraPE;
  in.procentNeto = opening.rates.neto;
  Company& c = in.company;
  {
    ResultOf<CompanyContact> contact = readCompanyContact(db);
    if (!contact) return Result(contact);
    c.contact = std::move(contact.value);
  }
  {
    QSqlQuery q(db);
    if (Result r = run(q, "SELECT ediOpstina FROM dDelEdinica ORDER BY ediKluc", {}, kTitleGreskaCitanje); !r)
      return r;
    if (q.next()) {
      c.hasUnit = true;
      c.opstina = q.value(0).toInt();
    }
  }
  ResultOf<std::optional<MonthParams>> m = readMonth(db, key);
  if (!m) return Result(m);
  if (!m.value) return ResultOf<Input>::okWith(std::move(in));
  // A pay prepared but not calculated has nothing to file.
  ResultOf<PayState> state = payState(db, key);
  if (!state) return Result(state);
  if (state.value != PayState::Calculated) return ResultOf<Input>::okWith(std::move(in));
  in.payFound = true;
  in.mesCasovi = m.value->casovi;
  in.osloboduvanje = m.value->osloboduvanje;
  in.minPIO = m.value->minPIO;

  const QVariantList pay{key.godina, key.mesec, key.broj};
  {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (Result r = run(q,
                       "SELECT plaVraboten, plaPrezime, plaIme, plaDelEdinica, plaOpstina, plaNetoPlata, plaHrana, "
                       "plaPrevoz, plaBoleduvanje, plaZadrski, plaBodoviRZ, plaBodoviMT, plaVrednostBod FROM dPlata "
                       "WHERE plaGodina = ? AND plaMesec = ? AND plaPlataBroj = ? ORDER BY plaVraboten",
                       pay, kTitleGreskaCitanje);
        !r)
      return r;
    while (q.next()) {
      PayRow p;
      p.vraboten = q.value(0).toLongLong();
      p.prezime = q.value(1).toString();
      p.ime = q.value(2).toString();
      p.delEdinica = q.value(3).toInt();
      p.opstina = q.value(4).toString();
      p.neto = Money::fromDb(q.value(5));
      p.hrana = Money::fromDb(q.value(6));
      p.prevoz = Money::fromDb(q.value(7));
      p.boleduvanje = Money::fromDb(q.value(8));
      p.zadrski = Money::fromDb(q.value(9));
      p.bodoviRZ = q.value(10).toDouble();
      p.bodoviMT = q.value(11).toDouble();
      p.vrednostBod = Money::fromDb(q.value(12));
      in.pay.push_back(std::move(p));
    }
  }
  {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (Result r = run(q,
                       "SELECT kadKluc, kadMaticBroj, kadTekStedna, kadRabOdnos, kadKoefSloz, kadKolonaSloz, "
                       "kadVraboten, kadPrestanok FROM dKadrova WHERE kadKluc IN (SELECT plaVraboten FROM dPlata "
                       "WHERE plaGodina = ? AND plaMesec = ? AND plaPlataBroj = ?)",
                       pay, kTitleGreskaCitanje);
        !r)
      return r;
    while (q.next()) {
      Employee e;
      e.maticBroj = q.value(1).toString();
      e.tekStedna = q.value(2).toString();
      e.rabOdnos = q.value(3).toInt();
      e.koefSloz = q.value(4).toInt();
      e.kolonaSloz = q.value(5).toInt();
      e.vraboten = value::dateFromDb(q.value(6));
      e.prestanok = value::dateFromDb(q.value(7));
      in.employees.emplace(q.value(0).toLongLong(), std::move(e));
    }
  }
  {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (Result r = run(q,
                       "SELECT priVraboten, priPridones, priIznos FROM dPridones WHERE priGodina = ? AND "
                       "priMesec = ? AND priPlataBroj = ? ORDER BY priVraboten, priPridones",
                       pay, kTitleGreskaCitanje);
        !r)
      return r;
    while (q.next())
      in.contributions[q.value(0).toLongLong()].push_back({q.value(1).toInt(), Money::fromDb(q.value(2))});
  }
  {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (Result r = run(q,
                       "SELECT vidVraboten, vidRabota, vidCasovi, vidIznos FROM dVidRabota WHERE vidGodina = ? AND "
                       "vidMesec = ? AND vidRabota < 70 ORDER BY vidVraboten, vidRabota",
                       {key.godina, key.mesec}, kTitleGreskaCitanje);
        !r)
      return r;
    while (q.next())
      in.work[q.value(0).toLongLong()].push_back({q.value(1).toInt(), q.value(2).toInt(), Money::fromDb(q.value(3))});
  }
  return ResultOf<Input>::okWith(std::move(in));
}

QString averagePayText(Money minPIO) { return QString::number(minPIO.roundHalfEven(0).wholeDenars()); }

QStringList companyLabels(const Company& c) {
  const CompanyContact& k = c.contact;
  QStringList l(15);
  l[0] = k.edb;
  l[1] = k.statistika;
  l[2] = k.naziv;
  l[4] = k.telefon;
  l[5] = k.faks;
  l[6] = k.ulica;
  l[7] = k.broj;
  l[8] = k.mesto;
  l[9] = k.grad;
  l[11] = k.ptt;
  l[12] = k.lice;
  l[13] = k.liceTelefon;
  l[14] = k.email;
  if (c.hasUnit) l[10] = QString::number(municipalityMark(c.opstina));
  l[3] = areaCode(l[8]);
  return l;
}

// ---- the display --------------------------------------------------------------------

QString totalText(Money m) { return value::whole(round0(m).toDouble()); }

Display computeDisplay(const Input& in, const QString& payerChoice, QChar sign, const RateQuestion& ask,
                       double procentBenStaz) {
  Display d;
  d.payerKind = payerChoice;
  d.procentBenStaz = procentBenStaz;
  if (!in.payFound) return d;
  const int godina = in.key.godina, mesec = in.key.mesec;
  const int D = daysInMonth(godina, mesec);
  const auto f = [sign](Money m) { return fmt(m, sign); };
  std::map<int, double> asked;  // rates answered in this display, by service code

  // The rate of a service code (the previous one for a code outside the
  // table); false when the user stops the display.
  auto lookup = [&](int code) {
    if (std::optional<double> r = beneficiaryRate(godina, code)) {
      d.procentBenStaz = *r;
      return true;
    }
    if (code < 1 || code > 6) return true;
    if (auto it = asked.find(code); it != asked.end()) {
      d.procentBenStaz = it->second;
      return true;
    }
    const double offered = *beneficiaryRate(lastRateYear(), code);
    std::optional<double> r = ask ? ask(godina, code, offered) : std::optional<double>(offered);
    if (!r) return false;
    asked[code] = *r;
    d.procentBenStaz = *r;
    return true;
  };
  auto inMonth = [&](const QDate& dt) { return dt.isValid() && dt.year() == godina && dt.month() == mesec; };

  int ordinal = 0;
  for (const PayRow& p : in.pay) {
    Totals& t = d.totals;
    t.cash += round0(p.neto) + round0(p.hrana) + round0(p.prevoz);
    t.sickPay += round0(p.boleduvanje);
    Row r;
    ++ordinal;
    const Money cash = p.neto + p.hrana + p.prevoz;
    r[0] = QString::number(ordinal);
    r[2] = p.prezime.trimmed();
    r[3] = p.ime.trimmed();
    r[4] = QString::number(p.delEdinica);
    r[5] = QString::number(in.sifraPE);
    r[6] = p.opstina;
    Money col11 = round0(cash);
    r[15] = " ";
    r[42] = "1";
    Money col44 = round0(round0(p.neto) + p.boleduvanje + p.hrana + p.prevoz - p.zadrski);
    Money col43 = round0(round0(p.neto) + p.boleduvanje + p.hrana + p.prevoz);

    // The employee.
    int s = 0, l = 0, exemption = 0, service = 0;
    bool rab2 = false;
    if (auto e = in.employees.find(p.vraboten); e != in.employees.end()) {
      r[1] = e->second.maticBroj.left(13).trimmed();
      r[45] = e->second.tekStedna.left(15).trimmed();
      if (inMonth(e->second.vraboten)) s = e->second.vraboten.day();
      if (inMonth(e->second.prestanok)) l = e->second.prestanok.day();
      exemption = e->second.koefSloz > 0 ? e->second.koefSloz : 0;
      service = e->second.kolonaSloz;
      rab2 = e->second.rabOdnos == 2;
    }
    r[39] = dayText(s);
    r[40] = dayText(l);
    r[41] = l > 0 ? "2" : s > 0 ? "1" : "";
    if (exemption == 1) d.payerKind = "111";
    if (exemption == 50) d.payerKind = "112";

    // Contributions.
    std::map<int, Money> amt;
    Money pioSum, taxSum;
    if (auto c = in.contributions.find(p.vraboten); c != in.contributions.end() && !c->second.empty()) {
      for (const Contribution& x : c->second) {
        for (const auto& [code, col] : kCodeColumns)
          if (code == x.code) r[col] = f(round0(x.iznos));
        amt[x.code] = x.iznos;
        if (x.code == 1) pioSum += x.iznos;
        if (x.code == 31) t.topUpPio += x.iznos;
        if (x.code < 50 || x.code > 90) taxSum += x.iznos;
      }
    } else {
      d.notices.push_back({kMsgNoContributions + QString::number(p.vraboten), kTitleNoContributions});
    }
    if (exemption >= 1 && exemption <= 49) {
      col11 = round0(cash + amt[91] + amt[3]);
      col43 = col11;
      r[23] = "0.00";
      r[25] = "0.00";
    }
    r[11] = f(col11);
    r[26] = "0050";
    r[27] = exemption > 0 ? QString("%1").arg(exemption, 3, 10, QChar('0')) : " ";

    // Work lines.
    int regular = 0, fund = 0;
    int sickH[4] = {0, 0, 0, 0};
    Money sickA[4];
    if (auto w = in.work.find(p.vraboten); w != in.work.end() && !w->second.empty()) {
      for (const WorkLine& x : w->second) {
        const int k = x.kind;
        if (k == 5) r[26] = "0041";
        if (k == 6 || k == 51) r[26] = "0047";
        if (k < 30 && k != 6) {
          regular += x.casovi;
        } else if (k == 6) {
        } else if (k >= 40 && k <= 49) {
          fund += x.casovi;
          r[35] = "128";
        } else if (k >= 31 && k <= 34) {
          sickH[k - 31] += x.casovi;
          sickA[k - 31] += x.iznos;
        }
      }
    } else {
      d.notices.push_back({kMsgNoWork + QString::number(p.vraboten), kTitleNoWork});
    }
    if (rab2) r[35] = "245";

    // Days, hours and bases.
    if (s == 0 && l == 0) r[7] = QString::number(D);
    else if (s > 0 && l == 0) r[7] = QString::number(D - s + 1);
    else if (l > 0 && s == 0) r[7] = QString::number(l);
    r[8] = QString::number(regular);
    r[9] = "0";
    r[10] = "0";
    r[12] = QString::number(sickH[0] + sickH[1] + sickH[2] + sickH[3]);
    r[36] = QString::number(fund);
    if (in.mesCasovi > 0 && fund > 0) {
      const Money base = p.vrednostBod.timesRatio(p.bodoviRZ + p.bodoviMT, fund, in.mesCasovi, 0).value_or(Money());
      if (!base.isZero()) r[37] = f(base);
    }
    Money sickAmount;
    for (int i = 0; i < 4; ++i) {
      if (sickH[i] > 0) {
        r[13] = QString::number(125 + i);
        sickAmount = i < 3 ? round0(sickA[i]) : sickA[i];
        break;
      }
    }
    r[14] = f(sickAmount);
    col43 = col43 - p.boleduvanje + sickAmount;
    r[43] = f(col43);
    r[44] = f(col44);
    Money gross = taxSum + cash + sickAmount;
    r[16] = f(round0(gross));
    if (service > 0) {
      if (!lookup(service)) {
        d.stopped = true;
        d.rows.clear();
        d.writable = false;
        return d;
      }
      const Money sum = cellAmount(r[11]) + cellAmount(r[14]) + cellAmount(r[25]);
      gross = round0(sum.times(100).dividedBy(in.procentNeto).value_or(Money()));
      r[16] = f(round0(gross));
    }
    t.gross += gross;
    t.pio += pioSum;
    t.sickAmount += sickAmount;

    d.rows.push_back(r);
    if (s > 0 && l > 0) {
      Row& w = d.rows.back();
      w[7] = QString::number(l);
      w[39].clear();
      w[40] = QString::number(l);
      w[41] = "2";
      if (s > l) {
        // Left and taken on again: the second row takes the share of the
        // Monday-to-Friday hours from the new start to the month's end.
        const int H = weekdayHours(godina, mesec, s, D);
        auto share = [&](Money x) {
          return regular > 0 ? round0(x.timesRatio(1, H, regular).value_or(Money())) : Money();
        };
        const Money s44 = share(col44), sCash = share(cash), sGross = share(gross);
        Money shares[9], amounts[9];
        for (int i = 0; i < 9; ++i) {
          const int code = kCodeColumns[i][0];
          amounts[i] = code == 1 ? pioSum : amt[code];
          shares[i] = share(amounts[i]);
        }
        w[8] = QString::number(regular - H);
        w[11] = f(round0(col11 - sCash));
        w[16] = f(round0(gross - sGross));
        // An exempt employee's tax and employment contribution are in the
        // pay (column 11): both rows show them as nil.
        const bool exempt = exemption >= 1 && exemption <= 49;
        for (int i = 0; i < 9; ++i) {
          const int col = kCodeColumns[i][1];
          w[col] = exempt && (col == 23 || col == 25) ? QString("0.00") : f(amounts[i] - shares[i]);
        }
        w[43] = f(col43 - sCash);
        w[44] = f(col44 - s44);
        Row r2;
        for (int c : {0, 1, 2, 3, 4, 5, 6, 15, 45}) r2[c] = w[c];
        for (int c = 26; c <= 38; ++c) r2[c] = w[c];
        r2[7] = QString::number(D - s + 1);
        r2[8] = QString::number(H);
        r2[11] = f(round0(sCash));
        r2[16] = f(sGross);
        for (int i = 0; i < 9; ++i) {
          const int col = kCodeColumns[i][1];
          r2[col] = exempt && (col == 23 || col == 25) ? QString("0.00") : f(shares[i]);
        }
        r2[39] = QString::number(s);
        r2[41] = "1";
        r2[42] = "2";
        r2[43] = f(sCash);
        r2[44] = f(s44);
        d.rows.push_back(r2);
      }
    }
    if (service > 0) {
      if (!lookup(service)) {
        d.stopped = true;
        d.rows.clear();
        return d;
      }
      const Row& above = d.rows.back();
      Row b;
      for (int c : {0, 1, 2, 3, 4, 5, 6, 35, 36, 37, 38, 42, 45}) b[c] = above[c];
      b[7] = b[8] = "0";
      b[11] = "0.00";
      for (int c = 16; c <= 25; ++c) b[c] = "0.00";
      b[26] = beneficiaryServiceCode(service);
      b[27] = " ";
      b[28] = QString::number(service);
      b[29] = !above[39].isEmpty() && above[39] != "0" ? above[39] : "01";
      b[30] = above[7];
      b[31] = above[7];
      b[32] = fmt(round0(gross), sign, false);
      b[33] = fmt(round0(gross.times(d.procentBenStaz / 100)), sign, false);
      b[34] = "0.00";
      b[43] = b[44] = "0.00";
      d.rows.push_back(b);
    }
  }
  const Money test = d.totals.gross + d.totals.cash + d.totals.sickAmount;
  d.writable = test > Money() || (!d.rows.empty() && !d.rows.back()[25].isEmpty());
  return d;
}

// ---- the file -------------------------------------------------------------------------

QStringList parameterLine(const QString& prosecnaPlata, const QString& osloboduvanje, const QString& pio,
                          const QString& casovi, const QString& zdravstvo, const QString& vrabotuvanje,
                          const QString& profZabol, const QStringList& granici4, const QStringList& danoci5) {
  QStringList l{prosecnaPlata, osloboduvanje, pio, casovi, zdravstvo, vrabotuvanje, profZabol, "1"};
  for (int i = 0; i < 4; ++i) l << granici4.value(i);
  for (int i = 0; i < 5; ++i) l << danoci5.value(i);
  return l;
}

namespace {

// The 18 amount columns and those of them whose single blank is empty.
constexpr int kAmountColumns[] = {11, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 32, 33, 34, 37, 43, 44};

bool isAmountColumn(int c) {
  for (int a : kAmountColumns)
    if (a == c) return true;
  return false;
}

QString amountField(int col, const QString& cell) {
  if (cell.isEmpty()) return {};
  if ((col == 37 || col == 43 || col == 44) && cell == " ") return {};
  if (cell.size() < 3) return cell;
  return cell.left(cell.size() - 3) + "." + cell.right(2);
}

// A field as it goes out: a ";" or a line end inside it would split it.
QByteArray field(const QString& text) {
  QString t = text;
  for (QChar& ch : t)
    if (ch == ';' || ch == '\r' || ch == '\n') ch = ' ';
  return t.toLatin1() + ';';
}

}  // namespace

QByteArray fileBytes(const FileContent& f) {
  QByteArray out;
  auto line = [&](const QStringList& fields) {
    for (const QString& x : fields) out += field(x);
  };
  line(f.parameters);
  out += "\r\n";
  const QString m = f.mesec > 9 ? QString::number(f.mesec) : "0" + QString::number(f.mesec);
  line({m, QString::number(f.godina), f.obligation, f.payer});
  // Months 1 to 9 carry two further empty fields.
  if (f.mesec <= 9) out += ";;";
  out += "\r\n";
  line(f.company);
  out += "\r\n";
  for (const Row& r : f.rows) {
    for (int c = 0; c < kColumns; ++c) out += field(isAmountColumn(c) ? amountField(c, r[c]) : r[c]);
    out += "\r\n";
  }
  return out;
}

QString folder() { return mapLegacyPath(kFolder); }

QString fileName(const QString& companyCode, int mesec, int godina) {
  return QString("%1-%2-%3.txt").arg(companyCode).arg(mesec).arg(godina);
}

QString companyCodeFor(const QString& companyPath) {
  QString code;
  for (QChar ch : companyCodeOf(companyPath))
    if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '_')
      code += ch;
  return code.isEmpty() ? QString("firma") : code;
}

ResultOf<QString> writeFile(const FileContent& f, const QString& companyCode) {
  // Personal numbers: the folder and the file are the user's alone.
  return fileout::writeWhole(kFolder, fileName(companyCode, f.mesec, f.godina), fileBytes(f),
                             fileout::Access::OwnerOnly);
}

// ---- client and settings ------------------------------------------------------------------

QString clientProgram() {
  const QString command = installationSetting(kClientKey).trimmed();
  return mapLegacyPath(command.isEmpty() ? QString(kDefaultClient) : command);
}

void setClientProgram(const QString& command) { setInstallationSetting(kClientKey, command.trimmed()); }

QChar decimalSign() { return installationSetting(kDecimalKey) == "," ? QChar(',') : QChar('.'); }

void setDecimalSign(QChar sign) { setInstallationSetting(kDecimalKey, sign == ',' ? "," : "."); }

Result startClient(const QString& program) {
  const QFileInfo fi(program);
  if (program.isEmpty() || !fi.isFile() || !fi.isExecutable())
    return Result::refused(QString(kMsgClientMissing).arg(program)).shownAs(MsgIcon::Information);
  QProcess p;
  p.setProgram(fi.absoluteFilePath());
  if (!p.startDetached()) return Result::refused(QString(kMsgClientFailed).arg(program)).shownAs(MsgIcon::Information);
  return Result::ok();
}

}  // namespace dx::payroll::mpin
