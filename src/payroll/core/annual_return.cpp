#include "payroll/core/annual_return.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QUuid>
#include <map>

#include "common/core/db/db.h"
#include "common/core/db/db_place.h"
#include "common/core/db/dialect.h"
#include "common/core/file_out.h"
#include "payroll/core/company_data.h"
#include "payroll/core/employee.h"

namespace dx::payroll {

namespace {

// One employee's four sums over the rows read.
struct AnnualSums {
  qint64 dosie = 0;
  QString ime, prezime, maticen;
  Money neto, pridonesi, personalec, osloboduvanje;
};

// The grouped read of one database: the pays numbered 1 of `godina`, from
// month `mesec` on (`fromMonth`) or up to it.
ResultOf<std::vector<AnnualSums>> readSums(const QSqlDatabase& db, int godina, int mesec, bool fromMonth) {
  QSqlQuery q(db);
  const QString sql = QStringLiteral(
                          "SELECT p.plaVraboten, k.kadIme, k.kadPrezime, k.kadMaticBroj, "
                          "SUM(COALESCE(p.plaNetoPlata, 0) + COALESCE(p.plaBoleduvanje, 0)), "
                          "SUM(COALESCE(p.plaPridBruto1, 0) + COALESCE(p.plaPridDoplata, 0)), "
                          "SUM(COALESCE(p.plaPersDanok15, 0) + COALESCE(p.plaPersDanok18, 0)), "
                          "SUM(COALESCE(p.plaOsloboduvanje, 0)) "
                          "FROM dKadrova k JOIN dPlata p ON k.kadKluc = p.plaVraboten "
                          "WHERE p.plaGodina = ? AND p.plaMesec %1 ? AND p.plaPlataBroj = 1 "
                          "GROUP BY p.plaVraboten, k.kadIme, k.kadPrezime, k.kadMaticBroj "
                          "ORDER BY p.plaVraboten")
                          .arg(fromMonth ? ">=" : "<=");
  if (Result r = run(q, sql, {godina, mesec}, kTitleGreskaCitanje); !r) return r;
  std::vector<AnnualSums> out;
  while (q.next())
    out.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                   Money::fromDb(q.value(4)), Money::fromDb(q.value(5)), Money::fromDb(q.value(6)),
                   Money::fromDb(q.value(7))});
  return ResultOf<std::vector<AnnualSums>>::okWith(std::move(out));
}

// The second database's part, on a connection of its own that writes
// nothing, closed before the open company is read.
ResultOf<std::vector<AnnualSums>> readSecond(const AnnualPeriod& p) {
  const QString name = "dx_annual_" + QUuid::createUuid().toString(QUuid::WithoutBraces);
  const QString path = placeOf(p.secondPath).onServer() ? p.secondPath : QFileInfo(p.secondPath).absoluteFilePath();
  const QString shown = QString::fromLatin1(kMsgNotCompanyFile).arg(p.secondPath);
  ResultOf<std::vector<AnnualSums>> out = Result::ok();
  const DbOpenResult open = openDatabaseForReading(name, path);
  if (!open.ok) {
    out = Result::refused(open.error.isEmpty() ? shown : open.error).shownAs(MsgIcon::Information);
  } else {
    QSqlDatabase src = QSqlDatabase::database(name, false);
    bool company = true;
    for (const char* c : {"plaGodina", "plaMesec", "plaPlataBroj", "plaVraboten", "plaNetoPlata", "plaBoleduvanje",
                          "plaPridBruto1", "plaPridDoplata", "plaPersDanok15", "plaPersDanok18", "plaOsloboduvanje"})
      company = company && Dialect::hasColumn(src, "dPlata", c);
    for (const char* c : {"kadKluc", "kadIme", "kadPrezime", "kadMaticBroj"})
      company = company && Dialect::hasColumn(src, "dKadrova", c);
    out = company ? readSums(src, p.godina1, p.mesec1, true)
                  : ResultOf<std::vector<AnnualSums>>(Result::refused(shown).shownAs(MsgIcon::Information));
  }
  closeDatabase(name);
  return out;
}

QByteArray textField(const QString& v, int width) {
  QByteArray b = v.toLatin1().left(width);
  return b + QByteArray(width - b.size(), ' ');
}

}  // namespace

bool annualMonthOk(int mesec) { return mesec >= 1 && mesec <= 12; }
bool annualYearOk(int godina) { return godina >= kAnnualYearFrom && godina <= kAnnualYearTo; }

ResultOf<AnnualReturn> annualReturn(const QSqlDatabase& db, const AnnualPeriod& period) {
  std::map<qint64, AnnualRow> rows;
  Money bruto, pridonesi, osloboduvanje, personalec, neto;
  auto total = [&](const AnnualSums& s) {
    bruto += s.neto + s.personalec + s.pridonesi;
    neto += s.neto;
    osloboduvanje += s.osloboduvanje;
    personalec += s.personalec;
    pridonesi += s.pridonesi;
  };
  if (!period.secondPath.trimmed().isEmpty()) {
    ResultOf<std::vector<AnnualSums>> second = readSecond(period);
    if (!second) return Result(second);
    for (const AnnualSums& s : second.value) {
      // Each sum of the earlier part to whole denars, a half to the even one.
      const Money n = s.neto.roundHalfEven(0), pr = s.pridonesi.roundHalfEven(0), pe = s.personalec.roundHalfEven(0),
                  o = s.osloboduvanje.roundHalfEven(0);
      rows[s.dosie] = {s.dosie, s.ime, s.prezime, s.maticen, {n + pe + pr, pr, o, pe, n}, true};
      total(s);
    }
  }
  ResultOf<std::vector<AnnualSums>> own = readSums(db, period.godina2, period.mesec2, false);
  if (!own) return Result(own);
  for (const AnnualSums& s : own.value) {
    AnnualRow& r = rows[s.dosie];
    r.dosie = s.dosie;
    r.ime = s.ime;
    r.prezime = s.prezime;
    r.maticen = s.maticen;
    r.onlySecond = false;
    GiAmounts& a = r.iznosi;
    a.bruto = (a.bruto + s.neto + s.personalec + s.pridonesi).zaokruzi();
    a.pridonesi = (a.pridonesi + s.pridonesi).zaokruzi();
    a.osloboduvanje = (a.osloboduvanje + s.osloboduvanje).zaokruzi();
    a.personalec = (a.personalec + s.personalec).zaokruzi();
    a.neto = (a.neto + s.neto).zaokruzi();
    total(s);
  }
  AnnualReturn out;
  for (auto& [dosie, r] : rows) {
    out.rows.push_back(std::move(r));
  }
  out.broj = static_cast<int>(out.rows.size());
  out.vkupno = {bruto.zaokruzi(), pridonesi.zaokruzi(), osloboduvanje.zaokruzi(), personalec.zaokruzi(),
                neto.zaokruzi()};
  return ResultOf<AnnualReturn>::okWith(std::move(out));
}

// ---- the return files ------------------------------------------------------------

ResultOf<GiHeader> giHeaderOf(const QSqlDatabase& db, int year) {
  ResultOf<CompanyContact> c = readCompanyContact(db);
  if (!c) return Result(c);
  GiHeader h;
  h.year = QString::number(year);
  h.edb = c.value.edb;
  h.name = c.value.naziv;
  h.street = c.value.streetAndNumber();
  h.place = c.value.mesto;
  h.capacity = c.value.svojstvo;
  h.telephone = c.value.telefon;
  h.signatory = c.value.potpisnik;
  h.email = c.value.email;
  return ResultOf<GiHeader>::okWith(std::move(h));
}

ResultOf<GiFiles> giFiles(const GiHeader& header, const std::vector<GiTotal>& totals,
                          const std::vector<GiPerson>& persons, GiPersonalNumber personalNumber) {
  // A number field: whole denars (a half away from zero), zeros on the
  // left; a value below 0 or wider than its field is refused.
  QString refusal;
  auto number = [&](Money m, int width, const QString& who, const char* field) -> QByteArray {
    const qint64 v = m.roundHalfAwayFromZero(0).wholeDenars();
    const QByteArray digits = QByteArray::number(v);
    if (refusal.isEmpty() && (v < 0 || digits.size() > width))
      refusal = QStringLiteral("%1: iznosot %2 (%3) ne moze da se zapise vo pole od %4 cifri")
                    .arg(who, QString::fromLatin1(field), QString::number(v), QString::number(width));
    return QByteArray(std::max<qsizetype>(0, width - digits.size()), '0') + digits;
  };
  auto amounts = [&](const GiAmounts& a, const int (&w)[5], const QString& who) {
    return number(a.bruto, w[0], who, "bruto") + number(a.pridonesi, w[1], who, "pridonesi") +
           number(a.osloboduvanje, w[2], who, "osloboduvanje") + number(a.personalec, w[3], who, "personalen danok") +
           number(a.neto, w[4], who, "neto");
  };
  auto kindOf = [&](int kind, const QString& who) {
    if (refusal.isEmpty() && (kind < 0 || kind > 99))
      refusal = QStringLiteral("%1: pogresen vid na prihod %2").arg(who).arg(kind);
    return QByteArray::number(kind).rightJustified(2, '0');
  };

  GiFiles f;
  const char* eol = "\r\n";
  for (const QByteArray& line :
       {textField(header.edb, 13), textField(header.name, 60), textField(header.year, 4), textField(header.street, 25),
        QByteArray(10, ' '), textField(header.place, 30), textField(header.capacity, 30),
        textField(header.telephone, 15), textField(header.signatory, 15), textField(header.email, 60)})
    f.summary += line + eol;
  static const int kTotalWidths[5] = {12, 12, 10, 12, 12};
  static const int kPersonWidths[5] = {10, 10, 7, 10, 10};
  for (const GiTotal& t : totals) {
    const QString who = QStringLiteral("Vkupno za vid %1").arg(t.kind);
    f.summary += kindOf(t.kind, who) + number(Money::fromDenars(t.persons), 5, who, "broj na lica") +
                 amounts(t.amounts, kTotalWidths, who) + eol;
  }
  for (const GiPerson& p : persons) {
    const QString m = p.maticen.trimmed();
    if (personalNumber == GiPersonalNumber::PaddedOrCut) {
      f.detail += kindOf(p.kind, p.who) + textField(m, 13) + textField(p.name, 40) +
                  amounts(p.amounts, kPersonWidths, p.who) + eol;
      continue;
    }
    bool digits = m.size() == 13;
    for (const QChar c : m) digits = digits && c.isDigit() && c.unicode() < 0x80;
    if (refusal.isEmpty() && !digits)
      refusal = QStringLiteral("%1: maticniot broj \"%2\" ne e od 13 cifri").arg(p.who, m);
    f.detail += kindOf(p.kind, p.who) + m.toLatin1() + textField(p.name, 40) + amounts(p.amounts, kPersonWidths, p.who) +
                eol;
  }
  if (!refusal.isEmpty())
    return Result::refused(refusal + "\nDatotekite za UJP ne se zapisani.").shownAs(MsgIcon::Information);
  return ResultOf<GiFiles>::okWith(std::move(f));
}

std::vector<GiPerson> giPersons(const AnnualReturn& r) {
  std::vector<GiPerson> out;
  for (const AnnualRow& row : r.rows) {
    if (row.ime.isEmpty()) continue;
    out.push_back({1, row.maticen, row.ime + " " + row.prezime, row.iznosi,
                   QStringLiteral("%1 - %2 %3").arg(row.dosie).arg(row.ime, row.prezime)});
  }
  return out;
}

GiTotal giTotal(const AnnualReturn& r) {
  GiTotal t;
  t.kind = 1;
  t.persons = r.broj;
  for (const AnnualRow& row : r.rows) {
    if (row.ime.isEmpty()) continue;
    t.amounts.bruto += row.iznosi.bruto;
    t.amounts.pridonesi += row.iznosi.pridonesi;
    t.amounts.osloboduvanje += row.iznosi.osloboduvanje;
    t.amounts.personalec += row.iznosi.personalec;
    t.amounts.neto += row.iznosi.neto;
  }
  return t;
}

ResultOf<GiWritten> writeGiFiles(const RightsRow& rights, const GiFiles& files) {
  if (rights.level(kRightsField) < 2) return Result::refused(kMsgGiNoRight).shownAs(MsgIcon::Information);
  ResultOf<QString> s = fileout::writeWhole(kGiFolder, kGiSummaryFile, files.summary);
  if (!s) return Result(s);
  ResultOf<QString> d = fileout::writeWhole(kGiFolder, kGiDetailFile, files.detail);
  if (!d) return Result(d);
  return ResultOf<GiWritten>::okWith(GiWritten{s.value, d.value});
}

QString giWrittenText(const char* format, const GiWritten& written) {
  return QString::fromLatin1(format).arg(fileout::shownFolder(written.summary), QFileInfo(written.summary).fileName(),
                                         QFileInfo(written.detail).fileName());
}

}  // namespace dx::payroll
