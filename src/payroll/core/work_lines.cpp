#include "payroll/core/work_lines.h"

#include <QSqlQuery>
#include <algorithm>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/row_reader.h"
#include "common/core/value.h"
#include "payroll/core/employee.h"

namespace dx::payroll {

namespace {

constexpr int kWorkLevelAdd = 2, kWorkLevelChange = 3, kWorkLevelDelete = 4;

// A whole number typed in a box: empty as 0, nullopt for no whole number.
std::optional<qint64> workWhole(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return qint64(0);
  return value::readWhole(t);
}

Result workRangeRefusal(const QString& text, qint64 lo, qint64 hi, const QString& msg, const QString& title,
                    const QString& focus) {
  const std::optional<qint64> v = workWhole(text);
  if (v && *v >= lo && *v <= hi) return Result::ok();
  return Result::refused(msg, focus).shownAs(MsgIcon::Question, title);
}

QString workRowId(const QString& alias) { return alias + "." + Dialect::rowId(); }

// The columns a grid row reads, in the order readWorkRow takes them.
QString workRowColumns() {
  return workRowId("v") +
         ", v.vidGodina, v.vidMesec, v.vidVraboten, v.vidRabota, v.vidCasovi, v.vidIznos, k.kadIme, k.kadPrezime, "
         "n.nacOpis, n.nacTretman";
}

WorkRow readWorkRow(RowReader& r) {
  WorkRow w;
  w.rowId = r.value(0).toLongLong();
  w.godina = r.value(1).toInt();
  w.mesec = r.value(2).toInt();
  w.vraboten = r.value(3).toLongLong();
  w.rabota = r.value(4).toLongLong();
  w.casovi = r.value(5).toLongLong();
  w.iznos = Money::fromDb(r.value(6));
  w.ime = r.value(7).toString();
  w.prezime = r.value(8).toString();
  w.opis = r.value(9).toString();
  w.tretman = value::yesNoFromDb(r.value(10));
  return w;
}

ResultOf<std::vector<WorkRow>> readWorkRows(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
  std::vector<WorkRow> out;
  RowReader r(db, sql, values);
  while (r.next()) out.push_back(readWorkRow(r));
  if (r.error().isValid()) return Result::dbError(r.error(), kTitleGreskaCitanje);
  return ResultOf<std::vector<WorkRow>>::okWith(std::move(out));
}

}  // namespace

Result checkWorkYear(const QString& text) {
  return workRangeRefusal(text, kWorkFirstYear, kWorkLastYear, kMsgEnterYear, kTitleBadYear, "txtGodina")
      .because(WorkRefusal::Year);
}

Result checkWorkMonth(const QString& text, const QString& title) {
  return workRangeRefusal(text, 1, 12, kMsgEnterMonth, title, "txtMesec").because(WorkRefusal::Month);
}

int workingHoursOf(int year, int month) {
  Firma& f = firma();
  f.CasoviMesec = month;
  f.CasoviGodina = year;
  PresmetajCasovi();
  return f.RabotniCasovi;
}

ResultOf<std::optional<WorkEmployee>> findWorkEmployee(const QSqlDatabase& db, qint64 key) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT kadKluc, kadIme, kadPrezime, kadDelEdinica, kadRbrSpisok, kadSindikat, kadBodMT, "
                     "kadBodRZ FROM dKadrova WHERE kadKluc = ? AND kadRabOdnos < 3",
                     {key}, kTitleGreskaCitanje);
      !r)
    return r;
  if (!q.next()) return ResultOf<std::optional<WorkEmployee>>::okWith(std::nullopt);
  WorkEmployee e;
  e.kluc = q.value(0).toLongLong();
  e.ime = q.value(1).toString();
  e.prezime = q.value(2).toString();
  e.delEdinica = q.value(3).toLongLong();
  e.rbrSpisok = q.value(4).toLongLong();
  e.bruto = value::yesNoFromDb(q.value(5));
  e.points = q.value(6).toDouble() + q.value(7).toDouble();
  return ResultOf<std::optional<WorkEmployee>>::okWith(e);
}

ResultOf<std::optional<WorkKind>> findWorkKind(const QSqlDatabase& db, qint64 key) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT nacKluc, nacOpis, nacNacin, nacTretman, nacKoeficient FROM dNacin WHERE nacKluc = ?",
                     {key}, kTitleGreskaCitanje);
      !r)
    return r;
  if (!q.next()) return ResultOf<std::optional<WorkKind>>::okWith(std::nullopt);
  WorkKind k;
  k.kluc = q.value(0).toLongLong();
  k.opis = q.value(1).toString();
  k.inHours = value::yesNoFromDb(q.value(2));
  k.tretman = value::yesNoFromDb(q.value(3));
  k.koeficient = q.value(4).toDouble();
  return ResultOf<std::optional<WorkKind>>::okWith(k);
}

bool isSickPayKind(qint64 kind) { return kind > 30 && kind < 40; }

std::optional<Money> sickPayAmount(const WorkKind& kind, int hours, double points, bool bruto,
                                   const std::optional<QString>& netPoints,
                                   const std::optional<QString>& pointValue, int monthHours) {
  if (bruto) {
    if (!netPoints) return std::nullopt;
    const std::optional<double> p = value::readNumber(netPoints->trimmed());
    if (!p) return std::nullopt;
    points = *p;
  }
  if (!pointValue || monthHours <= 0) return std::nullopt;
  const std::optional<double> v = value::readNumber(pointValue->trimmed());
  if (!v) return std::nullopt;
  const std::optional<Money> base = Money::tryFromDouble(points);
  if (!base) return std::nullopt;
  // The points' worth to four decimals, then the kind's share of it for the
  // hours over the month's working hours.
  const Money worth = base->times(*v);
  const Money share = worth.times(kind.koeficient).times(double(hours));
  const std::optional<Money> amount = share.dividedBy(double(monthHours));
  if (!amount || amount->isOverflow()) return std::nullopt;
  return amount->roundHalfEven(0);
}

ResultOf<qint64> saveWorkLine(const QSqlDatabase& db, const RightsRow& rights, const WorkLineBoxes& b,
                              std::optional<qint64> rowId) {
  const int need = rowId ? kWorkLevelChange : kWorkLevelAdd;
  if (rights.level(kRightsField) < need)
    return Result::refused(rowId ? kMsgNoRightWorkChange : kMsgNoRightWorkAdd)
        .shownAs(MsgIcon::Information)
        .because(WorkRefusal::Rights);
  if (Result r = checkWorkYear(b.godina); !r) return r;
  if (Result r = checkWorkMonth(b.mesec); !r) return r;
  const std::optional<qint64> vraboten = workWhole(b.vraboten);
  if (!vraboten || *vraboten <= 0)
    return Result::refused(kMsgNoEmployee, "txtVraboten").because(WorkRefusal::Employee);
  const std::optional<qint64> rabota = workWhole(b.rabota);
  if (!rabota || *rabota < 0) return Result::refused(kMsgNoKind, "txtVidRabota").because(WorkRefusal::Kind);
  const std::optional<qint64> casovi = workWhole(b.casovi);
  if (!casovi || *casovi < 0 || *casovi > kWorkMaxHours)
    return Result::refused(kMsgBadHours, "txtCasovi").because(WorkRefusal::Hours);
  std::optional<Money> iznos = b.iznos.trimmed().isEmpty() ? Money() : Money::parse(b.iznos.trimmed());
  if (!iznos || iznos->isOverflow())
    return Result::refused(QString::fromLatin1(kMsgBadAmount).arg(b.iznos), "txtIznos")
        .shownAs(MsgIcon::Question)
        .because(WorkRefusal::Amount);
  if (*rabota > kLastEarningKind && *iznos > Money()) iznos = -*iznos;

  WorkLine line;
  line.godina = int(*workWhole(b.godina));
  line.mesec = int(*workWhole(b.mesec));
  line.vraboten = *vraboten;
  line.rabota = *rabota;
  line.casovi = *casovi;
  line.iznos = *iznos;
  qint64 written = rowId.value_or(0);
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    const ResultOf<std::optional<WorkEmployee>> e = findWorkEmployee(db, line.vraboten);
    if (!e) return e;
    if (!e.value) return Result::refused(kMsgNoEmployee, "txtVraboten").because(WorkRefusal::Employee);
    const ResultOf<std::optional<WorkKind>> k = findWorkKind(db, line.rabota);
    if (!k) return k;
    if (!k.value) return Result::refused(kMsgNoKind, "txtVidRabota").because(WorkRefusal::Kind);
    if (!k.value->inHours && line.iznos.isZero())
      return Result::refused(kMsgEnterAmount, "txtIznos").shownAs(MsgIcon::Question).because(WorkRefusal::Amount);
    line.delEdinica = e.value->delEdinica;
    line.rbrSpisok = e.value->rbrSpisok;
    const QVariantList values{line.godina,   line.mesec,       line.vraboten,    line.rabota,
                              line.casovi,   line.iznos.toDb(), line.delEdinica, line.rbrSpisok};
    QSqlQuery q(db);
    if (rowId) {
      QVariantList v = values;
      v << *rowId;
      if (Result w = run(q,
                         "UPDATE dVidRabota SET vidGodina = ?, vidMesec = ?, vidVraboten = ?, vidRabota = ?, "
                         "vidCasovi = ?, vidIznos = ?, vidDelEdinica = ?, vidRbrSpisok = ? WHERE " +
                             Dialect::rowId() + " = ?",
                         v);
          !w)
        return w;
      if (q.numRowsAffected() != 1)
        return Result::refused(kMsgLineGone).because(WorkRefusal::Gone);
      return Result::ok();
    }
    if (Result w = run(q,
                       Dialect::insertReturning("INSERT INTO dVidRabota (vidGodina, vidMesec, vidVraboten, vidRabota, "
                                                "vidCasovi, vidIznos, vidDelEdinica, vidRbrSpisok) VALUES "
                                                "(?, ?, ?, ?, ?, ?, ?, ?)",
                                                Dialect::rowId()),
                       values);
        !w)
      return w;
    if (q.next()) written = q.value(0).toLongLong();
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<qint64>::okWith(written);
}

Result deleteWorkLine(const QSqlDatabase& db, const RightsRow& rights, qint64 rowId) {
  const ResultOf<int> n = deleteWorkLines(db, rights, {rowId});
  if (!n) return n;
  if (n.value == 0) return Result::refused(kMsgLineGone).because(WorkRefusal::Gone);
  return Result::ok();
}

ResultOf<std::vector<WorkRow>> monthLines(const QSqlDatabase& db, int year, int month) {
  return readWorkRows(db,
                  "SELECT " + workRowColumns() +
                      " FROM dVidRabota v JOIN dKadrova k ON k.kadKluc = v.vidVraboten JOIN dNacin n ON n.nacKluc = "
                      "v.vidRabota WHERE v.vidGodina = ? AND v.vidMesec = ? ORDER BY v.vidVraboten, v.vidRabota, " +
                      workRowId("v"),
                  {year, month});
}

ResultOf<WorkTotals> monthTotals(const QSqlDatabase& db, int year, int month) {
  const Dialect& d = Dialect::of(db);
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT SUM(vidCasovi), " + d.sumMoney("vidIznos") +
                         " FROM dVidRabota WHERE vidGodina = ? AND vidMesec = ?",
                     {year, month}, kTitleGreskaCitanje);
      !r)
    return r;
  WorkTotals t;
  if (q.next()) {
    t.casovi = q.value(0).toLongLong();
    t.iznos = Money::fromDb(q.value(1));
  }
  return ResultOf<WorkTotals>::okWith(t);
}

ResultOf<MonthView> monthView(const QSqlDatabase& db, int year, int month) {
  // Every row of the month with its names where it has them: the totals
  // count them all, the grid those with both names.
  MonthView view;
  RowReader r(db,
              "SELECT " + workRowColumns() +
                  ", k.kadKluc, n.nacKluc FROM dVidRabota v LEFT JOIN dKadrova k ON k.kadKluc = v.vidVraboten LEFT "
                  "JOIN dNacin n ON n.nacKluc = v.vidRabota WHERE v.vidGodina = ? AND v.vidMesec = ? ORDER BY "
                  "v.vidVraboten, v.vidRabota, " +
                  workRowId("v"),
              {year, month});
  while (r.next()) {
    WorkRow w = readWorkRow(r);
    view.totals.casovi += w.casovi;
    view.totals.iznos += w.iznos;
    if (!view.first || w.rowId < view.first->rowId) view.first = w;
    if (!r.value(11).isNull() && !r.value(12).isNull()) view.rows.push_back(std::move(w));
  }
  if (r.error().isValid()) return Result::dbError(r.error(), kTitleGreskaCitanje);
  return ResultOf<MonthView>::okWith(std::move(view));
}

ResultOf<std::optional<WorkRow>> firstMonthLine(const QSqlDatabase& db, int year, int month) {
  ResultOf<std::vector<WorkRow>> rows = readWorkRows(
      db,
      "SELECT " + workRowColumns() +
          " FROM dVidRabota v LEFT JOIN dKadrova k ON k.kadKluc = v.vidVraboten LEFT JOIN dNacin n ON n.nacKluc = "
          "v.vidRabota WHERE v.vidGodina = ? AND v.vidMesec = ? ORDER BY " +
          workRowId("v") + " + 0 LIMIT 1",  // read by the month, not along the identities
      {year, month});
  if (!rows) return Result(rows);
  if (rows.value.empty()) return ResultOf<std::optional<WorkRow>>::okWith(std::nullopt);
  return ResultOf<std::optional<WorkRow>>::okWith(rows.value.front());
}

ResultOf<WorkRange> readWorkRange(const QString& mes1, const QString& god1, const QString& mes2,
                                  const QString& god2, const QString& vrab, const QString& vid, bool redRabota) {
  if (Result r = workRangeRefusal(mes1, 1, 12, kMsgReviewMonth, kTitleReviewMonth, "txtMes1"); !r) return r;
  if (Result r = workRangeRefusal(god1, kWorkFirstYear, kWorkLastYear, kMsgReviewYear, kTitleReviewYear, "txtGod1"); !r)
    return r;
  if (Result r = workRangeRefusal(mes2, 1, 12, kMsgReviewMonth, kTitleReviewMonth, "txtMes2"); !r) return r;
  if (Result r = workRangeRefusal(god2, kWorkFirstYear, kWorkLastYear, kMsgReviewYear, kTitleReviewYear, "txtGod2"); !r)
    return r;
  const std::optional<qint64> e = workWhole(vrab);
  if (!e || *e < 0) return Result::refused(kMsgNoEmployee, "txtVrab1");
  const std::optional<qint64> k = workWhole(vid);
  if (!k || *k < 0) return Result::refused(kMsgBadKindFilter, "txtVid1");
  WorkRange r;
  r.mes1 = int(*workWhole(mes1));
  r.god1 = int(*workWhole(god1));
  r.mes2 = int(*workWhole(mes2));
  r.god2 = int(*workWhole(god2));
  r.vraboten = *e;
  r.vid = *k;
  r.redRabota = redRabota;
  return ResultOf<WorkRange>::okWith(r);
}

ResultOf<std::vector<WorkRow>> reviewLines(const QSqlDatabase& db, const WorkRange& r) {
  QString where =
      "v.vidGodina >= ? AND v.vidMesec >= ? AND v.vidGodina <= ? AND v.vidMesec <= ?";
  QVariantList values{r.god1, r.mes1, r.god2, r.mes2};
  if (r.redRabota) {
    where += " AND v.vidRabota < ?";
    values << kFirstNonHoursKind;
  }
  if (r.vraboten != 0) {
    where += " AND v.vidVraboten = ?";
    values << r.vraboten;
  }
  if (r.vid > 0) {
    where += " AND v.vidRabota = ?";
    values << r.vid;
  }
  return readWorkRows(db,
                  "SELECT " + workRowColumns() +
                      " FROM dVidRabota v JOIN dKadrova k ON k.kadKluc = v.vidVraboten JOIN dNacin n ON n.nacKluc = "
                      "v.vidRabota WHERE " +
                      where + " ORDER BY v.vidVraboten, v.vidRabota, v.vidGodina, v.vidMesec, " + workRowId("v"),
                  values);
}

WorkTotals reviewTotals(const std::vector<WorkRow>& rows, bool redRabota) {
  WorkTotals t;
  for (const WorkRow& w : rows) {
    t.iznos += w.iznos;
    if (!redRabota || w.tretman) t.casovi += w.casovi;
  }
  return t;
}

ResultOf<int> deleteWorkLines(const QSqlDatabase& db, const RightsRow& rights, const std::vector<qint64>& rowIds) {
  if (rights.level(kRightsField) < kWorkLevelDelete)
    return Result::refused(kMsgNoRightWorkDelete).shownAs(MsgIcon::Information).because(WorkRefusal::Rights);
  int deleted = 0;
  Result r = inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        constexpr std::size_t kChunk = 500;
        QSqlQuery q(db);
        for (std::size_t at = 0; at < rowIds.size(); at += kChunk) {
          const std::size_t n = std::min(kChunk, rowIds.size() - at);
          QVariantList values;
          for (std::size_t i = 0; i < n; ++i) values << rowIds[at + i];
          if (Result e = run(q,
                             "DELETE FROM dVidRabota WHERE " + Dialect::rowId() + " IN (" +
                                 QStringList(int(n), "?").join(", ") + ")",
                             values, kTitleGreskaBrisenje);
              !e)
            return e;
          deleted += q.numRowsAffected();
        }
        return Result::ok();
      },
      kTitleGreskaBrisenje);
  if (!r) return r;
  return ResultOf<int>::okWith(deleted);
}

report::Launch workReviewLaunch(const WorkRange& r) {
  report::Launch l = report::Launch::forSession(kWorkTemplate);
  const QString company = report::companyData();
  l.dataFiles = {company, company, company, report::parameterData()};
  l.naslov = report::Params{{"Broj1", r.god1},    {"Broj2", r.god2}, {"Broj3", r.mes1},
                            {"Broj4", r.mes2},    {"Broj5", r.vraboten}, {"Broj6", r.vid},
                            {"Broj7", r.redRabota ? -1 : 0}};
  l.sortFields[0] = "+{dVidRabota.vidVraboten}";
  QString f =
      "{dVidRabota.vidGodina} >= {Naslov.Broj1} and {dVidRabota.VidGodina} <= {Naslov.Broj2} and "
      "{dVidRabota.vidMesec} >= {Naslov.Broj3} and {dVidRabota.VidMesec} <= {Naslov.Broj4}";
  if (r.vraboten != 0 && r.vid != 0)
    f += "  and {dVidRabota.VidVraboten} = {Naslov.Broj5} and {dVidRabota.VidRabota} = {Naslov.Broj6}";
  else if (r.vraboten != 0)
    f += " and {dVidRabota.VidVraboten} = {Naslov.Broj5}";
  else if (r.vid != 0)
    f += " and {dVidRabota.VidRabota} = {Naslov.Broj6}";
  l.formula = f;
  return l;
}

}  // namespace dx::payroll
