#include "payroll/core/evt2.h"

#include <QSqlQuery>
#include <map>

#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/report/naslov.h"

namespace dx::payroll {

namespace {

constexpr const char* kEvt2MonthTitles[kEvt2Columns] = {
    "  ",        "Januari", "Fevruari", "Mart   ", "April   ", "Maj     ", "Juni    ",
    "Juli     ", "Avgust",  "Septemvri", "Oktomvri", "Noemvri", "Dekemvri", "Vkupno"};

constexpr const char* kEvt2KindTitles[10] = {"redovna rabota",    "no{en trud",    "rabota vo nedela", "dr`aven praznik",
                                         "prodol`.rab.vreme", "godi{en odmor", "plateno otsustvo", "prinuden odmor",
                                         "boled.do 60 dena",  "boled.socijalno"};

// The group of a kind: 0-9 in the order of the titles above; -1 none.
// Ranges are open at both ends: 30, 40, 70 and 80 fall in none.
int evt2GroupOf(int k) {
  switch (k) {
    case 1: case 2: case 4: case 6: return 0;
    case 3: return 1;
    case 5: return 2;
    case 7: return 3;
    case 61: return 4;
    case 21: return 5;
    case 22: return 6;
    case 23: return 7;
    default: break;
  }
  if (k > 30 && k < 40) return 8;
  if (k > 40 && k < 50) return 9;
  if (k > 70 && k < 80) return 10;
  if (k > 80 && k < 90) return 11;
  return -1;
}

// Plain decimal text of a value: no grouping, no trailing zeros.
QString evt2Plain(Money m) {
  const std::int64_t raw = m.raw();
  const bool negative = raw < 0;
  const std::uint64_t a = negative ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
  QString t = QString::number(a / Money::kScale);
  QString frac = QString::number(a % Money::kScale).rightJustified(4, '0');
  while (frac.endsWith('0')) frac.chop(1);
  if (!frac.isEmpty()) t += '.' + frac;
  return negative ? '-' + t : t;
}

Money evt2PointsOf(double rz, double mt) {
  return Money::fromDouble(rz) + Money::fromDouble(mt);
}

}  // namespace

QString evt2ColumnTitle(int column) {
  return column >= 0 && column < kEvt2Columns ? QString::fromLatin1(kEvt2MonthTitles[column]) : QString();
}

QString evt2RowTitle(int row) {
  switch (row) {
    case 0: return QStringLiteral("  ");
    case kEvt2Points: return QStringLiteral("vkupno bodovi");
    case kEvt2PointValue: return QStringLiteral("vrednost bod");
    case kEvt2HoursTitle: return QString(18, ' ') + QStringLiteral("~asovi ");
    case kEvt2HoursTotal: return QStringLiteral("vkupno ~asovi");
    case kEvt2AmountsTitle: return QString(19, ' ') + QStringLiteral("iznos");
    case 26: return QStringLiteral("nagrada/nadomest");
    case 27: return QStringLiteral("kazna/odbitok");
    case kEvt2AmountsTotal: return QStringLiteral("vkupen iznos");
    default: break;
  }
  if (row >= 4 && row <= 13) return QString::fromLatin1(kEvt2KindTitles[row - 4]);
  if (row >= 16 && row <= 25) return QString::fromLatin1(kEvt2KindTitles[row - 16]);
  return QString();
}

bool evt2YearOk(int godina) { return godina >= kEvt2FirstYear && godina <= kEvt2LastYear; }

int evt2HoursRow(int vidRabota) {
  const int g = evt2GroupOf(vidRabota);
  return g >= 0 && g <= 9 ? 4 + g : 0;
}

int evt2AmountRow(int vidRabota) {
  const int g = evt2GroupOf(vidRabota);
  if (g >= 0 && g <= 8) return 16 + g;  // sick leave paid by the fund has no amount row
  if (g == 10) return 26;
  if (g == 11) return 27;
  return 0;
}

Evt2Card evt2Card(const std::vector<Evt2Pay>& finalPays, const std::vector<Evt2Work>& work) {
  Evt2Card c;
  auto& m = c.cells;
  for (const Evt2Pay& p : finalPays) {
    if (p.mesec < 1 || p.mesec > 12) continue;
    m[kEvt2Points][size_t(p.mesec)] = evt2PointsOf(p.bodoviRZ, p.bodoviMT);
    m[kEvt2PointValue][size_t(p.mesec)] = p.vrednostBod;
  }
  for (const Evt2Work& w : work) {
    if (w.mesec < 1 || w.mesec > 12 || !w.rabota) continue;
    const size_t mo = size_t(w.mesec);
    if (const int h = evt2HoursRow(*w.rabota)) {
      const Money hours = Money::fromDenars(w.casovi);
      for (size_t r : {size_t(h), size_t(kEvt2HoursTotal)}) {
        m[r][mo] += hours;
        m[r][13] += hours;
      }
    }
    if (const int a = evt2AmountRow(*w.rabota)) {
      for (size_t r : {size_t(a), size_t(kEvt2AmountsTotal)}) {
        m[r][mo] += w.iznos;
        m[r][13] += w.iznos;
      }
    }
  }
  return c;
}

QString evt2CellText(const Evt2Card& card, int row, int column) {
  if (row < 1 || row >= kEvt2Rows || column < 1 || column >= kEvt2Columns) return QStringLiteral(" ");
  Money v = card.at(row, column);
  if (row >= kEvt2AmountsTitle) v = v.roundHalfEven(2);
  return v.isZero() ? QStringLiteral(" ") : evt2Plain(v);
}

namespace {

// The final pays and the work entries of the year of the dossiers from
// `od` to `do_`, by dossier.
struct Evt2Rows {
  std::map<qint64, std::vector<Evt2Pay>> pays;
  std::map<qint64, std::vector<Evt2Work>> work;
};

ResultOf<Evt2Rows> readEvt2Rows(const QSqlDatabase& db, int godina, qint64 od, qint64 do_) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  Evt2Rows out;
  if (Result r = run(q,
                     "SELECT plaVraboten, plaMesec, plaBodoviRZ, plaBodoviMT, plaVrednostBod FROM dPlata "
                     "WHERE plaGodina = ? AND plaVraboten >= ? AND plaVraboten <= ? AND plaKonecna <> 0 "
                     "ORDER BY plaVraboten, plaMesec",
                     {godina, od, do_}, kTitleGreskaCitanje);
      !r)
    return r;
  while (q.next())
    out.pays[q.value(0).toLongLong()].push_back(
        {q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toDouble(), Money::fromDb(q.value(4))});
  if (Result r = run(q,
                     "SELECT vidVraboten, vidMesec, vidRabota, vidCasovi, vidIznos FROM dVidRabota "
                     "WHERE vidGodina = ? AND vidVraboten >= ? AND vidVraboten <= ? "
                     "ORDER BY vidVraboten, vidMesec, vidRabota",
                     {godina, od, do_}, kTitleGreskaCitanje);
      !r)
    return r;
  while (q.next()) {
    Evt2Work w;
    w.mesec = q.value(1).toInt();
    if (!q.value(2).isNull()) w.rabota = q.value(2).toInt();
    w.casovi = q.value(3).toLongLong();
    w.iznos = Money::fromDb(q.value(4));
    out.work[q.value(0).toLongLong()].push_back(w);
  }
  return ResultOf<Evt2Rows>::okWith(std::move(out));
}

Evt2Card evt2CardOf(const Evt2Rows& rows, qint64 vraboten) {
  static const std::vector<Evt2Pay> noPays;
  static const std::vector<Evt2Work> noWork;
  const auto p = rows.pays.find(vraboten);
  const auto w = rows.work.find(vraboten);
  return evt2Card(p == rows.pays.end() ? noPays : p->second, w == rows.work.end() ? noWork : w->second);
}

}  // namespace

ResultOf<Evt2Card> readEvt2Card(const QSqlDatabase& db, int godina, qint64 vraboten) {
  ResultOf<Evt2Rows> rows = readEvt2Rows(db, godina, vraboten, vraboten);
  if (!rows) return Result(rows);
  return ResultOf<Evt2Card>::okWith(evt2CardOf(rows.value, vraboten));
}

ResultOf<std::vector<Evt2Employee>> evt2Employees(const QSqlDatabase& db, const Evt2Range& range) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT DISTINCT plaVraboten, plaIme, plaPrezime, plaDelEdinica FROM dPlata "
                     "WHERE plaGodina = ? AND plaVraboten >= ? AND plaVraboten <= ? "
                     "AND plaDelEdinica >= ? AND plaDelEdinica <= ? "
                     "ORDER BY plaVraboten, plaDelEdinica, plaIme, plaPrezime",
                     {range.godina, range.vrabotenOd, range.vrabotenDo, range.delEdinicaOd, range.delEdinicaDo},
                     kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<Evt2Employee> out;
  while (q.next())
    out.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toLongLong()});
  return ResultOf<std::vector<Evt2Employee>>::okWith(std::move(out));
}

ResultOf<std::vector<Evt2Printed>> evt2Prints(const QSqlDatabase& db, const Evt2Range& range,
                                               std::optional<qint64> one, const QString& imePrezime) {
  QSqlQuery q(db);
  QString sql = QStringLiteral(
      "SELECT p.plaVraboten, p.plaIme, p.plaPrezime, k.kadMaticBroj FROM dPlata p "
      "LEFT JOIN dKadrova k ON k.kadKluc = p.plaVraboten WHERE p.plaGodina = ? AND p.plaKonecna <> 0 ");
  QVariantList values{range.godina};
  if (one) {
    sql += QStringLiteral("AND p.plaVraboten = ? ");
    values << *one;
  } else {
    sql += QStringLiteral("AND p.plaVraboten >= ? AND p.plaVraboten <= ? AND p.plaDelEdinica >= ? "
                          "AND p.plaDelEdinica <= ? ");
    values << range.vrabotenOd << range.vrabotenDo << range.delEdinicaOd << range.delEdinicaDo;
  }
  sql += QStringLiteral("ORDER BY p.plaVraboten, p.plaMesec DESC");
  if (Result r = run(q, sql, values, kTitleGreskaCitanje); !r) return r;
  // One card per employee, named as in his latest final pay.
  std::map<qint64, Evt2Printed> cards;
  while (q.next()) {
    const qint64 v = q.value(0).toLongLong();
    if (cards.count(v)) continue;
    Evt2Printed p;
    p.vraboten = v;
    p.imePrezime = one && !imePrezime.trimmed().isEmpty() ? imePrezime
                                                          : q.value(1).toString() + " " + q.value(2).toString();
    p.maticen = q.value(3).toString();
    cards.emplace(v, std::move(p));
  }
  std::vector<Evt2Printed> out;
  if (cards.empty()) return ResultOf<std::vector<Evt2Printed>>::okWith(std::move(out));
  // Every card from one read of the dossiers printed.
  ResultOf<Evt2Rows> rows = readEvt2Rows(db, range.godina, cards.begin()->first, cards.rbegin()->first);
  if (!rows) return Result(rows);
  out.reserve(cards.size());
  for (auto& [v, p] : cards) {
    p.card = evt2CardOf(rows.value, v);
    out.push_back(std::move(p));
  }
  return ResultOf<std::vector<Evt2Printed>>::okWith(std::move(out));
}

std::optional<report::Launch> evt2PrintLaunch(const std::vector<Evt2Printed>& cards, const Evt2Range& range,
                                              std::optional<qint64> one, const QString& imePrezime) {
  report::Params n{{"Broj1", 0},
                   {"Broj2", range.godina},
                   {"Broj3", 0},
                   {"Broj4", one ? *one : range.vrabotenOd},
                   {"Broj5", range.vrabotenDo},
                   {"Broj6", range.delEdinicaOd},
                   {"Broj7", range.delEdinicaDo},
                   {"Tekst1", imePrezime.trimmed().isEmpty() ? QString(" ") : imePrezime}};
  if (!report::polniNaslov(n)) return std::nullopt;
  std::vector<QStringList> rows;
  for (const Evt2Printed& p : cards)
    for (int r = 1; r < kEvt2Rows; ++r) {
      QStringList line{QString::number(p.vraboten), QString::number(r), evt2RowTitle(r), p.imePrezime, p.maticen};
      for (int c = 1; c < kEvt2Columns; ++c) {
        const QString t = evt2CellText(p.card, r, c);
        line << (t == " " ? QString() : t);
      }
      rows.push_back(line);
    }
  report::GridColumns cols{{0, "Broj1"}, {1, "Broj2"}, {2, "Tekst1"}, {3, "Tekst2"}, {4, "Tekst3"}};
  for (int c = 1; c < kEvt2Columns; ++c) cols.push_back({4 + c, QString("Iznos%1").arg(c)});
  if (!report::polniIzlez(rows, cols)) return std::nullopt;
  report::Launch l = report::Launch::forSession(kEvt2Template);
  l.dataFiles[0] = report::parameterData();
  l.dataFiles[1] = report::parameterData();
  l.sortFields[0] = "+{Izlez.Broj1}";
  l.sortFields[1] = "+{Izlez.Stavka}";
  return l;
}

}  // namespace dx::payroll
