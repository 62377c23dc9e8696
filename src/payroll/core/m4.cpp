#include "payroll/core/m4.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/file_out.h"
#include "common/core/paths.h"
#include "common/core/value.h"
#include "payroll/core/company_data.h"
#include "payroll/core/employee.h"

namespace dx::payroll {

const char* const kM4Titles[8] = {" od ",   " do ",       "meseci",        "denovi",
                                  "~asovi", "neto iznos", "boled. ~asovi", "boled. iznos"};

namespace {

const QString kBlank5 = QStringLiteral("     ");

QString dayMonth(int day, int mesec) {
  return QStringLiteral("%1.%2").arg(day, 2, 10, QChar('0')).arg(mesec, 2, 10, QChar('0'));
}

bool blankStart(const QString& s) { return s.startsWith(QStringLiteral("  ")); }

// Whole hours with the thousands separator, an amount to whole denars with
// two decimals.
QString hoursText(qint64 h) { return value::number(Money::fromDenars(h), 0); }
QString amountText(Money m) { return value::number(m.zaokruzi(), 2); }

void add(M4Sums& s, const M4Entry& e) {
  const int k = e.vid;
  if ((k >= 1 && k <= 7) || k == 21 || k == 22 || k == 23 || k == 61) {
    s.casovi += e.casovi;
    s.neto += e.iznos;
  } else if (k > 70 && k < 80) {
    s.neto += e.iznos;
  } else if (k > 80 && k < 90) {
    // Deductions are stored negative: added as stored they lower the net.
    s.neto += e.iznos;
  } else if (k > 30 && k < 50) {
    s.bolCasovi += e.casovi;
    s.bolIznos += e.iznos;
  }
}

}  // namespace

bool m4YearOk(int godina) { return godina >= kM4FirstYear && godina <= kM4LastYear; }

int m4DaysInMonth(int godina, int mesec) { return QDate(godina, mesec, 1).daysInMonth(); }

bool M4Sums::shown() const { return casovi > 0 || bolCasovi > 0 || neto > Money() || bolIznos > Money(); }

M4Year m4Year(int godina, const M4Person& person, const M4Employment& employment, const std::vector<M4Entry>& entries) {
  M4Year y;
  y.godina = godina;
  y.person = person;
  QString fromMark[13], toMark[13];
  if (!entries.empty()) {
    y.read = true;
    y.maticen = employment.maticen;
    // Only one who has left is insured from and to his dates of the year.
    if (employment.rabOdnos == 3) {
      if (employment.vraboten.isValid() && employment.vraboten.year() == godina)
        fromMark[employment.vraboten.month()] = dayMonth(employment.vraboten.day(), employment.vraboten.month());
      if (employment.prestanok.isValid() && employment.prestanok.year() == godina)
        toMark[employment.prestanok.month()] = dayMonth(employment.prestanok.day(), employment.prestanok.month());
    }
  }
  for (const M4Entry& e : entries) {
    if (e.mesec < 1 || e.mesec > 12) continue;
    add(y.months[size_t(e.mesec - 1)].sums, e);
    add(y.year, e);
  }
  int meseci = 0, denovi = 0;
  for (int m = 1; m <= 12; ++m) {
    M4Month& mo = y.months[size_t(m - 1)];
    const bool shown = mo.sums.shown();
    const int length = m4DaysInMonth(godina, m);
    mo.od = !fromMark[m].isEmpty() ? fromMark[m] : shown ? dayMonth(1, m) : kBlank5;
    mo.doDen = !toMark[m].isEmpty() ? toMark[m] : shown ? dayMonth(length, m) : kBlank5;
    if (!blankStart(mo.od) && !blankStart(mo.doDen)) {
      const int days = mo.doDen.left(2).toInt() - mo.od.left(2).toInt() + 1;
      if (days == length) {
        mo.whole = true;
        ++meseci;
      } else {
        mo.days = days;
        denovi += days;
      }
    }
    if (mo.od != kBlank5 && y.od.isEmpty()) y.od = mo.od;
    if (mo.doDen != kBlank5) y.doDen = mo.doDen;
  }
  // More than 30 days make one month more, once.
  if (denovi > 30) {
    ++meseci;
    denovi -= 30;
  }
  y.meseci = meseci;
  y.denovi = denovi;
  return y;
}

M4Grid m4Grid(const M4Year& y) {
  M4Grid g;
  for (int c = 0; c < 8; ++c) g[0][size_t(c)] = QString::fromLatin1(kM4Titles[c]);
  auto sums = [](std::array<QString, 8>& row, const M4Sums& s) {
    if (!s.shown()) return;
    row[4] = hoursText(s.casovi);
    row[5] = amountText(s.neto);
    row[6] = hoursText(s.bolCasovi);
    row[7] = amountText(s.bolIznos);
  };
  for (int m = 1; m <= 12; ++m) {
    const M4Month& mo = y.months[size_t(m - 1)];
    std::array<QString, 8>& row = g[size_t(m)];
    row[0] = mo.od;
    row[1] = mo.doDen;
    if (mo.whole) row[2] = "1";
    else if (!blankStart(mo.od) && !blankStart(mo.doDen)) row[3] = QString::number(mo.days);
    sums(row, mo.sums);
  }
  for (int c = 0; c < 8; ++c) g[13][size_t(c)] = QString(c < 4 ? 16 : 34, '-');
  std::array<QString, 8>& total = g[14];
  total[0] = y.od;
  total[1] = y.doDen;
  total[2] = QStringLiteral("%1").arg(y.meseci, 2, 10, QChar('0'));
  total[3] = QStringLiteral("%1").arg(y.denovi, 2, 10, QChar('0'));
  sums(total, y.year);
  return g;
}

ResultOf<std::vector<M4Person>> m4List(const QSqlDatabase& db, const M4Range& r) {
  QSqlQuery q(db);
  const char* sql =
      "SELECT p.plaVraboten, k.kadIme, k.kadPrezime, k.kadDelEdinica FROM "
      "(SELECT DISTINCT plaVraboten FROM dPlata WHERE plaGodina = ? AND plaVraboten >= ? AND plaVraboten <= ? "
      "AND plaDelEdinica >= ? AND plaDelEdinica <= ?) p "
      "LEFT JOIN dKadrova k ON k.kadKluc = p.plaVraboten ORDER BY p.plaVraboten";
  if (Result res = run(q, sql, {r.godina, r.vrabotenOd, r.vrabotenDo, r.delEdinicaOd, r.delEdinicaDo},
                       kTitleGreskaCitanje);
      !res)
    return res;
  std::vector<M4Person> out;
  while (q.next())
    out.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()});
  return ResultOf<std::vector<M4Person>>::okWith(std::move(out));
}

namespace {

// The work lines of the year with the employee's columns, of one employee
// or of all, by employee, month and kind.
ResultOf<std::map<qint64, std::pair<M4Employment, std::vector<M4Entry>>>> readLines(const QSqlDatabase& db,
                                                                                   int godina, const qint64* one) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  QString sql = QStringLiteral(
      "SELECT v.vidVraboten, v.vidMesec, v.vidRabota, v.vidCasovi, v.vidIznos, k.kadVraboten, k.kadPrestanok, "
      "k.kadRabOdnos, k.kadMaticBroj FROM dVidRabota v JOIN dKadrova k ON k.kadKluc = v.vidVraboten "
      "WHERE v.vidGodina = ?");
  QVariantList values{godina};
  if (one) {
    sql += " AND v.vidVraboten = ?";
    values << *one;
  }
  sql += " ORDER BY v.vidVraboten, v.vidMesec, v.vidRabota";
  if (Result r = run(q, sql, values, kTitleGreskaCitanje); !r) return r;
  std::map<qint64, std::pair<M4Employment, std::vector<M4Entry>>> out;
  qint64 last = 0;
  std::pair<M4Employment, std::vector<M4Entry>>* cur = nullptr;
  while (q.next()) {
    const qint64 dosie = q.value(0).toLongLong();
    if (!cur || dosie != last) {
      cur = &out[dosie];
      last = dosie;
      cur->first = {value::dateFromDb(q.value(5)), value::dateFromDb(q.value(6)), q.value(7).toInt(),
                    q.value(8).toString()};
    }
    cur->second.push_back({q.value(1).toInt(), q.value(2).toInt(), q.value(3).toLongLong(), Money::fromDb(q.value(4))});
  }
  return ResultOf<std::map<qint64, std::pair<M4Employment, std::vector<M4Entry>>>>::okWith(std::move(out));
}

}  // namespace

ResultOf<M4Year> readM4Year(const QSqlDatabase& db, int godina, const M4Person& person) {
  auto lines = readLines(db, godina, &person.dosie);
  if (!lines) return Result(lines);
  auto it = lines.value.find(person.dosie);
  if (it == lines.value.end()) return ResultOf<M4Year>::okWith(m4Year(godina, person, {}, {}));
  return ResultOf<M4Year>::okWith(m4Year(godina, person, it->second.first, it->second.second));
}

ResultOf<std::vector<M4Year>> readM4Years(const QSqlDatabase& db, int godina, const std::vector<M4Person>& persons) {
  auto lines = readLines(db, godina, nullptr);
  if (!lines) return Result(lines);
  std::vector<M4Year> out;
  out.reserve(persons.size());
  for (const M4Person& p : persons) {
    auto it = lines.value.find(p.dosie);
    out.push_back(it == lines.value.end() ? m4Year(godina, p, {}, {})
                                          : m4Year(godina, p, it->second.first, it->second.second));
  }
  return ResultOf<std::vector<M4Year>>::okWith(std::move(out));
}

ResultOf<M4Company> m4CompanyOf(const QSqlDatabase& db) {
  ResultOf<CompanyContact> c = readCompanyContact(db);
  if (!c) return Result(c);
  return ResultOf<M4Company>::okWith(M4Company{c.value.regBroj, c.value.naziv});
}

ResultOf<QByteArray> m4File(const M4Company& company, int godina, const std::vector<M4Year>& years) {
  auto text = [](const QString& v, int width) {
    QByteArray b = v.toLatin1().left(width);
    return b + QByteArray(width - b.size(), ' ');
  };
  QString refusal;
  auto refuse = [&](const QString& why) {
    if (refusal.isEmpty()) refusal = why;
  };
  auto number = [&](qint64 v, int width, const QString& who, const char* field) {
    const QByteArray digits = QByteArray::number(v);
    if (v < 0 || digits.size() > width)
      refuse(QStringLiteral("%1: %2 %3 ne moze da se zapise vo pole od %4 cifri")
                 .arg(who, QString::fromLatin1(field), QString::number(v), QString::number(width)));
    return digits.rightJustified(width, '0');
  };
  const QString reg = company.regBroj.trimmed();
  if (reg.size() > 10)
    refuse(QStringLiteral("Registarskiot broj na firmata \"%1\" e podolg od 10 znaci").arg(reg));
  const QByteArray head = QByteArray::number(godina).right(2) + QByteArray(10, ' ');
  const QByteArray firm = text(reg, 10);
  const QByteArray firmName = text(company.ime, 35);
  QByteArray out;
  for (const M4Year& y : years) {
    if (y.meseci == 0) continue;
    const QString who =
        QStringLiteral("%1 - %2 %3").arg(y.person.dosie).arg(y.person.ime, y.person.prezime).trimmed();
    const QString m = y.maticen.trimmed();
    bool digits = m.size() == 13;
    for (const QChar c : m) digits = digits && c.unicode() >= '0' && c.unicode() <= '9';
    if (!digits) refuse(QStringLiteral("%1: maticniot broj \"%2\" ne e od 13 cifri").arg(who, m));
    const Money neto = y.year.neto.zaokruzi();
    QByteArray line = head + m.toLatin1() + firm + text(y.person.ime + " " + y.person.prezime, 35) + firmName;
    line += y.od.left(2).toLatin1() + y.od.right(2).toLatin1() + y.doDen.left(2).toLatin1() +
            y.doDen.right(2).toLatin1();
    line += number(y.meseci, 2, who, "meseci") + number(y.denovi, 2, who, "denovi") +
            number(y.year.casovi, 4, who, "casovi") + number(neto.wholeDenars(), 7, who, "neto iznos") + "00" +
            number(y.year.bolCasovi, 4, who, "boled. casovi") + "0000     0000\r\n";
    if (refusal.isEmpty() && line.size() != kM4LineWidth + 2)
      refuse(QStringLiteral("%1: denovite na osiguruvanje (%2 - %3) ne se polni").arg(who, y.od, y.doDen));
    out += line;
  }
  if (!refusal.isEmpty())
    return Result::refused(refusal + "\nDatotekata za M4 ne e zapisana.").shownAs(MsgIcon::Information);
  return ResultOf<QByteArray>::okWith(std::move(out));
}

QString m4FileName(const QString& companyPath, int godina) {
  return fileout::safeFileName(companyCodeOf(companyPath)) + "-M4-" + QString::number(godina) + ".txt";
}

ResultOf<QString> writeM4File(const RightsRow& rights, const QString& companyPath, int godina,
                              const QByteArray& bytes) {
  if (rights.level(kRightsField) < 2) return Result::refused(kMsgM4NoRight).shownAs(MsgIcon::Information);
  return fileout::writeWhole(kM4Folder, m4FileName(companyPath, godina), bytes, fileout::Access::OwnerOnly);
}

}  // namespace dx::payroll
