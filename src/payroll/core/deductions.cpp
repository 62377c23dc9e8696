#include "payroll/core/deductions.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/flight.h"
#include "common/core/db/row_reader.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"
#include "payroll/core/employee.h"

namespace dx::payroll {

namespace {

constexpr int kDedLevelAdd = 2, kDedLevelChange = 3, kDedLevelDelete = 4;
// Lines written by one statement of a copy (six values each).  On a file
// few: its driver looks up each value's place among all of the statement's
// values, so that binding grows with the square of their count.  A server's
// statements go out together in one request.
constexpr size_t kCopyBatchFile = 25, kCopyBatchServer = 200;

QString dedIdColumn() { return "z." + Dialect::rowId(); }

// The lines with names: a line whose employee or creditor is not in its
// code list is not listed.
QString dedLinesSelect() {
  return "SELECT " + dedIdColumn() +
         ", z.zadGodina, z.zadMesec, z.zadVraboten, z.zadKreditor, z.zadDokument, z.zadIznos, "
         "k.kadIme, k.kadPrezime, r.kreNaziv FROM dZadrska z "
         "INNER JOIN dKadrova k ON k.kadKluc = z.zadVraboten "
         "INNER JOIN dKreditor r ON r.kreKluc = z.zadKreditor ";
}

ResultOf<std::vector<DeductionLine>> readDedLines(const QSqlDatabase& db, const QString& sql, const QVariantList& v) {
  std::vector<DeductionLine> out;
  RowReader rows(db, sql, v);
  while (rows.next()) {
    DeductionLine l;
    l.id = rows.value(0).toLongLong();
    l.godina = rows.value(1).toInt();
    l.mesec = rows.value(2).toInt();
    l.vraboten = rows.value(3).toLongLong();
    l.kreditor = rows.value(4).toLongLong();
    l.dokument = rows.value(5).toString();
    l.iznos = Money::fromDb(rows.value(6));
    l.ime = rows.value(7).toString();
    l.prezime = rows.value(8).toString();
    l.kreNaziv = rows.value(9).toString();
    out.push_back(std::move(l));
  }
  if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  return ResultOf<std::vector<DeductionLine>>::okWith(std::move(out));
}

ResultOf<bool> dedRowExists(QSqlQuery& q, const QString& sql, const QVariantList& v) {
  if (Result e = run(q, sql, v, kTitleGreskaZapisuvanje); !e) return e;
  const bool found = q.next();
  q.finish();
  return ResultOf<bool>::okWith(found);
}

}  // namespace

std::optional<int> deductionMonthOf(const QString& text) {
  const QString t = text.trimmed();
  const std::optional<qint64> m = t.isEmpty() ? std::optional<qint64>(0) : value::readWhole(t);
  if (!m || *m < 1 || *m > 12) return std::nullopt;
  return int(*m);
}

std::optional<int> deductionYearOf(const QString& text) {
  const QString t = text.trimmed();
  const std::optional<qint64> y = t.isEmpty() ? std::optional<qint64>(0) : value::readWhole(t);
  if (!y || *y < kDedFirstYear || *y > kDedLastYear) return std::nullopt;
  return int(*y);
}

std::optional<Money> deductionAmountOf(const QString& text) {
  QString t = text.trimmed();
  // A comma stands for the point, as the amount box types it.
  if (!t.contains('.') && t.count(',') == 1) t.replace(',', '.');
  std::optional<Money> m = Money::parse(t);
  if (!m || m->isOverflow()) return std::nullopt;
  return m;
}

std::vector<BoxRefusal> deductionRefusals(const DeductionBoxes& b) {
  std::vector<BoxRefusal> out;
  if (!deductionYearOf(b.godina)) out.push_back({kDedMsgYear, kDedTitleYear, "txtGodina"});
  if (!deductionMonthOf(b.mesec)) out.push_back({kDedMsgMonth, kDedTitleMonth, "txtMesec"});
  if (b.dokument.trimmed().isEmpty()) out.push_back({kDedMsgDocument, QString(), "txtDokument"});
  const std::optional<Money> a = deductionAmountOf(b.iznos);
  if (!a || a->isZero()) out.push_back({kDedMsgAmount, QString(), "txtIznos"});
  return out;
}

ResultOf<qint64> saveDeduction(const QSqlDatabase& db, const RightsRow& rights, const DeductionBoxes& b,
                               std::optional<qint64> id) {
  const int need = id ? kDedLevelChange : kDedLevelAdd;
  if (rights.level(kRightsField) < need)
    return Result::refused(id ? kMsgDeductionNoRightChange : kMsgDeductionNoRightAdd).shownAs(MsgIcon::Information);
  if (const std::vector<BoxRefusal> r = deductionRefusals(b); !r.empty()) {
    const BoxRefusal& f = r.front();
    return Result::refused(f.text, f.box).shownAs(f.title.isEmpty() ? MsgIcon::Information : MsgIcon::Question,
                                                   f.title);
  }
  const std::optional<qint64> vraboten = value::readWhole(b.vraboten.trimmed());
  const std::optional<qint64> kreditor = value::readWhole(b.kreditor.trimmed());
  if (!vraboten || *vraboten <= 0) return Result::refused(kDedMsgNoEmployee, "txtVraboten").shownAs(MsgIcon::Information);
  if (!kreditor) return Result::refused(kDedMsgNoCreditor, "txtKreditor").shownAs(MsgIcon::Information);
  const QVariantList values{*deductionYearOf(b.godina), *deductionMonthOf(b.mesec), *vraboten, *kreditor, b.dokument,
                            deductionAmountOf(b.iznos)->toDb()};
  qint64 written = id.value_or(0);
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(db);
    ResultOf<bool> e = dedRowExists(q, "SELECT kadKluc FROM dKadrova WHERE kadKluc = ? AND kadRabOdnos < 3", {*vraboten});
    if (!e) return e;
    if (!e.value) return Result::refused(kDedMsgNoEmployee, "txtVraboten").shownAs(MsgIcon::Information);
    ResultOf<bool> c = dedRowExists(q, "SELECT kreKluc FROM dKreditor WHERE kreKluc = ?", {*kreditor});
    if (!c) return c;
    if (!c.value) return Result::refused(kDedMsgNoCreditor, "txtKreditor").shownAs(MsgIcon::Information);
    if (id) {
      QVariantList v = values;
      v << *id;
      if (Result u = run(q,
                         "UPDATE dZadrska SET zadGodina = ?, zadMesec = ?, zadVraboten = ?, zadKreditor = ?, "
                         "zadDokument = ?, zadIznos = ? WHERE " +
                             Dialect::rowId() + " = ?",
                         v, kTitleGreskaZapisuvanje);
          !u)
        return u;
      if (q.numRowsAffected() != 1) return Result::refused(kMsgDeductionGone).shownAs(MsgIcon::Information);
      return Result::ok();
    }
    if (Result i = run(q,
                       Dialect::insertReturning("INSERT INTO dZadrska (zadGodina, zadMesec, zadVraboten, zadKreditor, "
                                                "zadDokument, zadIznos) VALUES (?, ?, ?, ?, ?, ?)",
                                                Dialect::rowId()),
                       values, kTitleGreskaZapisuvanje);
        !i)
      return i;
    if (q.next()) written = q.value(0).toLongLong();
    q.finish();
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<qint64>::okWith(written);
}

Result deleteDeduction(const QSqlDatabase& db, const RightsRow& rights, qint64 id) {
  if (rights.level(kRightsField) < kDedLevelDelete)
    return Result::refused(kMsgDeductionNoRightDelete).shownAs(MsgIcon::Information);
  return inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        QSqlQuery q(db);
        if (Result e = run(q, "DELETE FROM dZadrska WHERE " + Dialect::rowId() + " = ?", {id}, kTitleGreskaBrisenje);
            !e)
          return e;
        if (q.numRowsAffected() != 1) return Result::refused(kMsgDeductionGone).shownAs(MsgIcon::Information);
        return Result::ok();
      },
      kTitleGreskaBrisenje);
}

ResultOf<std::optional<QString>> deductionEmployeeName(const QSqlDatabase& db, qint64 key) {
  QSqlQuery q(db);
  if (Result e = run(q, "SELECT kadIme, kadPrezime FROM dKadrova WHERE kadKluc = ? AND kadRabOdnos < 3", {key},
                     kTitleGreskaCitanje);
      !e)
    return e;
  if (!q.next()) return ResultOf<std::optional<QString>>::okWith(std::nullopt);
  return ResultOf<std::optional<QString>>::okWith(q.value(0).toString() + " " + q.value(1).toString());
}

ResultOf<std::optional<DeductionCreditor>> deductionCreditor(const QSqlDatabase& db, qint64 key) {
  QSqlQuery q(db);
  if (Result e = run(q, "SELECT kreNaziv, kreOpis FROM dKreditor WHERE kreKluc = ?", {key}, kTitleGreskaCitanje); !e)
    return e;
  if (!q.next()) return ResultOf<std::optional<DeductionCreditor>>::okWith(std::nullopt);
  return ResultOf<std::optional<DeductionCreditor>>::okWith(DeductionCreditor{q.value(0).toString(), q.value(1).toString()});
}

bool MonthLineRows::fetchMore(Result* error) {
  if (atEnd_) return false;
  QString sql = dedLinesSelect() + "WHERE z.zadGodina = ? AND z.zadMesec = ? ";
  QVariantList v{filter_.year, filter_.month};
  if (!rows_.empty()) {
    // The page after the last line read, along the grid's order.
    const DeductionLine& last = rows_.back();
    // The employee's bound apart lets the month's index start there.
    sql += "AND z.zadVraboten >= ? AND (z.zadVraboten, z.zadKreditor, " + dedIdColumn() + ") > (?, ?, ?) ";
    v << last.vraboten << last.vraboten << last.kreditor << last.id;
  }
  sql += "ORDER BY z.zadVraboten, z.zadKreditor, " + dedIdColumn() + " LIMIT " + QString::number(kPage);
  return takePage(readDedLines(db_, sql, v), error);
}

ResultOf<std::vector<DeductionLine>> deductionMonthLines(const QSqlDatabase& db, int year, int month) {
  MonthLineRows rows;
  if (Result r = rows.open(db, {year, month}); !r) return r;
  Result r;
  while (rows.fetchMore(&r)) {
  }
  if (!r) return r;
  return ResultOf<std::vector<DeductionLine>>::okWith(rows.rows());
}

ResultOf<Money> deductionMonthTotal(const QSqlDatabase& db, int year, int month) {
  QSqlQuery q(db);
  if (Result e = run(q,
                     "SELECT " + Dialect::of(db).sumMoney("zadIznos") +
                         " FROM dZadrska WHERE zadGodina = ? AND zadMesec = ?",
                     {year, month}, kTitleGreskaCitanje);
      !e)
    return e;
  const Money total = q.next() ? Money::fromDb(q.value(0)) : Money();
  return ResultOf<Money>::okWith(total);
}

ResultOf<std::vector<DeductionLine>> deductionReviewLines(const QSqlDatabase& db, const DeductionRange& r) {
  QString where;
  QVariantList v;
  if (r.vraboten != 0) {
    where += "z.zadVraboten = ? AND ";
    v << r.vraboten;
  }
  if (r.kreditor > 0) {
    where += "z.zadKreditor = ? AND ";
    v << r.kreditor;
  }
  where += "z.zadGodina >= ? AND z.zadMesec >= ? AND z.zadGodina <= ? AND z.zadMesec <= ?";
  v << r.god1 << r.mes1 << r.god2 << r.mes2;
  return readDedLines(db,
                   dedLinesSelect() + "WHERE " + where + " ORDER BY z.zadVraboten, z.zadKreditor, z.zadGodina, z.zadMesec, " +
                       dedIdColumn(),
                   v);
}

Money deductionTotal(const std::vector<DeductionLine>& lines) {
  Money t;
  for (const DeductionLine& l : lines) t = t + l.iznos;
  return t;
}

ResultOf<DeductionCopy> copyDeductions(const QSqlDatabase& db, const RightsRow& rights,
                                     const std::vector<DeductionLine>& lines, int year, int month) {
  if (rights.level(kRightsField) < kDedLevelAdd)
    return Result::refused(kMsgDeductionNoRightAdd).shownAs(MsgIcon::Information);
  DeductionCopy out;
  std::vector<const DeductionLine*> copied;
  copied.reserve(lines.size());
  for (const DeductionLine& l : lines) {
    if (l.kreditor == kUnionCreditor) ++out.unionSkipped;
    else copied.push_back(&l);
  }
  Result r = inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        const size_t batch = Dialect::of(db).isServer() ? kCopyBatchServer : kCopyBatchFile;
        const QString head =
            "INSERT INTO dZadrska (zadGodina, zadMesec, zadVraboten, zadKreditor, zadDokument, zadIznos) VALUES ";
        const auto statement = [&](size_t rows) {
          return head + QStringList(int(rows), "(?, ?, ?, ?, ?, ?)").join(", ");
        };
        const QString full = statement(batch);
        Flight flight(db);
        for (size_t from = 0; from < copied.size(); from += batch) {
          const size_t to = std::min(copied.size(), from + batch);
          QVariantList v;
          v.reserve(int(to - from) * 6);
          for (size_t i = from; i < to; ++i) {
            const DeductionLine& l = *copied[i];
            v << year << month << l.vraboten << l.kreditor << l.dokument << l.iznos.toDb();
          }
          flight.add(to - from == batch ? full : statement(to - from), v);
        }
        QSqlError e;
        if (!flight.run(&e)) return Result::dbError(e, kDedTitleCopy);
        return Result::ok();
      },
      kDedTitleCopy);
  if (!r) return r;
  out.copied = int(copied.size());
  return ResultOf<DeductionCopy>::okWith(out);
}

report::Launch deductionPrintLaunch(DeductionPrint print, const DeductionRange& r) {
  report::Launch l = report::Launch::forSession(print == DeductionPrint::ByEmployee ? "J:\\Plata\\crZadPregl.rpt"
                                                                                    : "J:\\Plata\\crZadKreditor.rpt");
  const QString company = report::companyData();
  l.dataFiles = {company, company, company, report::parameterData(), company};
  l.naslov = report::Params{{"Broj1", r.god1}, {"Broj2", r.god2}, {"Broj3", r.mes1},
                            {"Broj4", r.mes2}, {"Broj5", r.vraboten}, {"Broj6", r.kreditor}};
  l.sortFields[0] = "+{dZadrska.zadVraboten}";
  QString f =
      "{dZadrska.zadGodina} >= {Naslov.Broj1} and {dZadrska.zadGodina} <= {Naslov.Broj2} and "
      "{dZadrska.zadMesec} >= {Naslov.Broj3} and {dZadrska.zadMesec} <= {Naslov.Broj4}";
  if (r.vraboten != 0 && r.kreditor != 0)
    f += "  and {dZadrska.zadVraboten} = {Naslov.Broj5} and {dZadrska.zadKreditor} = {Naslov.Broj6}";
  else if (r.vraboten != 0)
    f += " and {dZadrska.zadVraboten} = {Naslov.Broj5}";
  else if (r.kreditor != 0)
    f += " and {dZadrska.zadKreditor} = {Naslov.Broj6}";
  l.formula = f;
  return l;
}

}  // namespace dx::payroll
