#include "othertax/core/review.h"

#include <QSqlQuery>

#include "access/core/locks.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/row_reader.h"
#include "common/core/value.h"
#include "finance/core/journal_writer.h"
#include "othertax/core/posting.h"
#include "othertax/core/taxpayers.h"

namespace dx::othertax {

namespace {

// A code box: empty reads 0; nullopt for anything but digits.
std::optional<qint64> codeBox(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return 0;
  for (const QChar c : t)
    if (c < '0' || c > '9') return std::nullopt;
  bool ok = false;
  const qint64 v = t.toLongLong(&ok);
  return ok ? std::optional<qint64>(v) : std::nullopt;
}

const char* orderBy(ReviewOrder o) {
  switch (o) {
    case ReviewOrder::Vid: return "i.pdVid, i.pdObvrznik, i.pdDatum, i.pdZaSto";
    case ReviewOrder::Obvrznik: return "i.pdObvrznik, i.pdVid, i.pdDatum, i.pdZaSto";
    case ReviewOrder::Datum: return "i.pdDatum, i.pdVid, i.pdObvrznik, i.pdZaSto";
    case ReviewOrder::Opis: break;
  }
  return "i.pdZaSto, i.pdDatum, i.pdObvrznik";
}

}  // namespace

QString reviewConditions(const ReviewFilter& f, QVariantList* params, const Dialect& d) {
  QStringList c;
  if (f.obvrznik > 0) {
    c << "i.pdObvrznik = ?";
    *params << QString::number(f.obvrznik);
  }
  if (f.vid > 0) {
    c << "i.pdVid = ?";
    *params << f.vid;
  }
  // A long period reads the payments along the index of the order (or
  // whole) rather than along the dates.
  const QString datum = f.od.daysTo(f.doo) > kDateIndexDays ? d.testedOnly("i.pdDatum") : QString("i.pdDatum");
  c << datum + " >= ? AND " + datum + " <= ?";
  *params << value::dateToDb(f.od) << value::dateToDb(f.doo);
  if (!f.opis.isEmpty()) {
    c << "i.pdZaSto = ?";
    *params << f.opis;
  }
  return c.join(" AND ");
}

namespace {

QString orMissing(const QVariant& v, bool missing) { return missing ? QString::fromLatin1(kMissingCode) : v.toString(); }

}  // namespace

QString completedBox(const QString& typed, int mode, int aktivnaGodina, const QDate& rabotenDatum, const QDate& today) {
  // An empty box is a box with nothing typed in its mask.
  const QString text = typed.trimmed().isEmpty() ? QStringLiteral("__-__-____") : typed;
  return dopolniDatum(text, mode, rabotenDatum, aktivnaGodina, today, QDate());
}

ResultOf<ReviewFilter> reviewFilter(const ReviewBoxes& b, int aktivnaGodina, const QDate& rabotenDatum,
                                    const QDate& today) {
  ReviewFilter f;
  f.opis = b.opis.trimmed().toUpper();
  f.order = b.order;
  const std::optional<qint64> vid = codeBox(b.vid);
  if (!vid)
    return Result::refused("Vidot na isplata mora da bide broj: " + b.vid, "txtVid").shownAs(MsgIcon::Information);
  const std::optional<qint64> obv = codeBox(b.obvrznik);
  if (!obv)
    return Result::refused("Sifrata na obvrznikot mora da bide broj: " + b.obvrznik, "txtObvrznik")
        .shownAs(MsgIcon::Information);
  f.vid = *vid;
  f.obvrznik = *obv;
  const QString od = completedBox(b.datPoc, 3, aktivnaGodina, rabotenDatum, today);
  const QString doo = completedBox(b.datZav, 1, aktivnaGodina, rabotenDatum, today);
  f.od = QDate::fromString(od, "dd-MM-yyyy");
  f.doo = QDate::fromString(doo, "dd-MM-yyyy");
  if (!f.od.isValid() || !value::dateInRange(f.od))
    return Result::refused(kMsgBadStart + od, "txtDatPoc").shownAs(MsgIcon::Question);
  if (!f.doo.isValid() || !value::dateInRange(f.doo))
    return Result::refused(kMsgBadEnd + doo, "txtDatZav").shownAs(MsgIcon::Question);
  if (f.doo < f.od) return Result::refused(kMsgEndBeforeStart, "txtDatZav").shownAs(MsgIcon::Information);
  return ResultOf<ReviewFilter>::okWith(f);
}

namespace {

// The server adds the amounts up itself; the salaries' third amount told
// apart by the exact description code, as files do.
ResultOf<ReviewTotals> summedTotals(const QSqlDatabase& db, const ReviewFilter& f) {
  const Dialect& d = Dialect::of(db);
  const QString salary = QString::fromLatin1(kSalaryDescription);
  QVariantList params{salary};
  const QString plata = d.sumMoney("CASE WHEN " + d.exactEquals("i.pdZaSto", salary) + " THEN i.pdPers24 ELSE 0 END");
  const QString where = reviewConditions(f, &params, d);
  const QString sql = "SELECT " + plata + ", COUNT(*), " + d.sumMoney("i.pdNeto") + ", " + d.sumMoney("i.pdPers24") +
                      ", " + d.sumMoney("i.pdOslobod") + ", " + d.sumMoney("i.pdPers15") + ", " +
                      d.sumMoney("i.pdPers18") + " FROM pdIsplata i WHERE " + where;
  QSqlQuery q(db);
  if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;
  ReviewTotals t;
  if (q.next()) {
    t.rows = q.value(1).toLongLong();
    t.neto = Money::fromDb(q.value(2));
    t.odbitoci = Money::fromDb(q.value(3));
    t.oslobod = Money::fromDb(q.value(4));
    t.persDanok = Money::fromDb(q.value(5)) + Money::fromDb(q.value(6));
    t.bruto = t.neto + t.persDanok + Money::fromDb(q.value(0));
  }
  return ResultOf<ReviewTotals>::okWith(t);
}

// The totals from the sums the database keeps per description, kind and
// day (kept_sums.h); nullopt when a day of the period keeps no sums.
ResultOf<std::optional<ReviewTotals>> totalsOfDays(const QSqlDatabase& db, const ReviewFilter& f) {
  const Dialect& d = Dialect::of(db);
  QString sql = "SELECT " + QString("CAST(COALESCE(SUM(z.pzBroj), 0) AS BIGINT)") + ", MAX(z.pzIzvan), " +
                d.sumMoney("z.pzNeto") + ", " + d.sumMoney("z.pzPers24") + ", " + d.sumMoney("z.pzOslobod") + ", " +
                d.sumMoney("z.pzPers15") + ", " + d.sumMoney("z.pzPers18") + ", " + d.sumMoney("z.pzPlata24") +
                " FROM pdIsplataZbir z WHERE z.pzDatum >= ? AND z.pzDatum <= ?";
  QVariantList params{value::dateToDb(f.od), value::dateToDb(f.doo)};
  if (f.vid > 0) {
    sql += " AND z.pzVid = ?";
    params << f.vid;
  }
  if (!f.opis.isEmpty()) {
    sql += " AND z.pzZaSto = ?";
    params << f.opis;
  }
  QSqlQuery q(db);
  if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;
  using Out = std::optional<ReviewTotals>;
  if (!q.next()) return ResultOf<Out>::okWith(ReviewTotals{});
  if (q.value(1).toLongLong() != 0) return ResultOf<Out>::okWith(std::nullopt);
  ReviewTotals t;
  t.rows = q.value(0).toLongLong();
  t.neto = Money::fromDb(q.value(2));
  t.odbitoci = Money::fromDb(q.value(3));
  t.oslobod = Money::fromDb(q.value(4));
  t.persDanok = Money::fromDb(q.value(5)) + Money::fromDb(q.value(6));
  t.bruto = t.neto + t.persDanok + Money::fromDb(q.value(7));
  return ResultOf<Out>::okWith(t);
}

ResultOf<ReviewTotals> summedPayments(const QSqlDatabase& db, const ReviewFilter& f) {
  if (Dialect::of(db).isServer()) return summedTotals(db, f);
  // Files add the rows' amounts up as they are read, in no order: the
  // salaries' third amount told apart by the exact description code.
  QVariantList params;
  const QString where = reviewConditions(f, &params, Dialect::of(db));
  RowReader rows(db,
                 "SELECT i.pdZaSto, i.pdNeto, i.pdPers24, i.pdOslobod, i.pdPers15, i.pdPers18 FROM pdIsplata i WHERE " +
                     where,
                 params);
  ReviewTotals t;
  QVariant v[6];
  while (rows.next()) {
    rows.values(0, 6, v);
    const Money neto = Money::fromDb(v[1]), p24 = Money::fromDb(v[2]);
    const Money tax = Money::fromDb(v[4]) + Money::fromDb(v[5]);
    ++t.rows;
    t.neto += neto;
    t.odbitoci += p24;
    t.oslobod += Money::fromDb(v[3]);
    t.persDanok += tax;
    t.bruto += neto + tax;
    if (v[0].toString() == QLatin1String(kSalaryDescription)) t.bruto += p24;
  }
  if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  return ResultOf<ReviewTotals>::okWith(t);
}

}  // namespace

ResultOf<ReviewTotals> reviewTotals(const QSqlDatabase& db, const ReviewFilter& f) {
  if (f.obvrznik == 0) {
    ResultOf<std::optional<ReviewTotals>> days = totalsOfDays(db, f);
    if (!days) return days;
    if (days.value) return ResultOf<ReviewTotals>::okWith(*days.value);
  }
  return summedPayments(db, f);
}

ResultOf<LastSearch> runSearch(const QSqlDatabase& db, const ReviewFilter& f) {
  ResultOf<ReviewTotals> t = reviewTotals(db, f);
  if (!t) return t;
  return ResultOf<LastSearch>::okWith(LastSearch{f, t.value});
}

namespace {

ResultOf<std::vector<ReviewRow>> readRows(const QSqlDatabase& db, const ReviewFilter& f, qint64 limit,
                                          qint64 offset) {
  QVariantList params;
  QString sql =
      "SELECT i.pdVid, i.pdObvrznik, i.pdDatum, i.pdOpis, i.pdNeto, i.pdOslobod, i.pdPers15, i.pdPers18, "
      "i.pdPers24, v.PDvidOpis, o.PDobvIme, o.PDobvPrezime, o.pdObvDelEdinica, o.pdObvOpstina, m.opsNaziv, "
      "i.pdZaSto, s.PDStoOpis, i.pdDokument, "
      "CASE WHEN v.PDvidKluc IS NULL THEN 1 ELSE 0 END, CASE WHEN o.pdObvKluc IS NULL THEN 1 ELSE 0 END, "
      "CASE WHEN m.opsKluc IS NULL THEN 1 ELSE 0 END, CASE WHEN s.pdStoSifra IS NULL THEN 1 ELSE 0 END "
      "FROM pdIsplata i "
      "LEFT JOIN PDvidIsplata v ON v.PDvidKluc = i.pdVid "
      "LEFT JOIN PDobvrznik o ON o.pdObvKluc = i.pdObvrznik "
      "LEFT JOIN dOpstina m ON m.opsKluc = o.pdObvOpstina "
      "LEFT JOIN PDZaSto s ON s.pdStoSifra = i.pdZaSto WHERE " +
      reviewConditions(f, &params, Dialect::of(db)) + " ORDER BY " + orderBy(f.order);
  if (limit > 0) {
    sql += " LIMIT ? OFFSET ?";
    params << limit << offset;
  }
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;
  std::vector<ReviewRow> out;
  while (q.next()) {
    ReviewRow r;
    const bool noKind = q.value(18).toInt() != 0, noTaxpayer = q.value(19).toInt() != 0;
    const bool noPlace = q.value(20).toInt() != 0, noDescription = q.value(21).toInt() != 0;
    r.vid = q.value(0).toLongLong();
    r.obvrznik = q.value(1).toString();
    r.datum = value::dateFromDb(q.value(2));
    r.opis = q.value(3).toString();
    r.neto = Money::fromDb(q.value(4));
    r.oslobod = Money::fromDb(q.value(5));
    r.pers15 = Money::fromDb(q.value(6));
    r.pers18 = Money::fromDb(q.value(7));
    r.pers24 = Money::fromDb(q.value(8));
    r.vidOpis = orMissing(q.value(9), noKind);
    r.ime = orMissing(q.value(10), noTaxpayer);
    r.prezime = orMissing(q.value(11), noTaxpayer);
    r.delEdinica = q.value(12).toLongLong();
    r.opsKluc = noTaxpayer || q.value(13).isNull() ? QString::fromLatin1(kMissingCode) : q.value(13).toString();
    r.opsNaziv = orMissing(q.value(14), noPlace);
    r.zaSto = q.value(15).toString();
    r.zaStoOpis = orMissing(q.value(16), noDescription);
    r.dokument = q.value(17).toString();
    out.push_back(std::move(r));
  }
  return ResultOf<std::vector<ReviewRow>>::okWith(std::move(out));
}

}  // namespace

bool ReviewRows::fetchMore(Result* error) {
  if (atEnd()) return false;
  return takePage(readRows(db_, filter_, kPage, static_cast<qint64>(rows_.size())), error);
}

ResultOf<std::vector<ReviewRow>> reviewRows(const QSqlDatabase& db, const ReviewFilter& f) {
  return readRows(db, f, 0, 0);
}

ResultOf<PickedPayment> pickPayment(const QSqlDatabase& db, const ReviewRow& row) {
  PickedPayment p;
  p.zaSto = row.zaSto;
  p.zaStoOpis = row.zaStoOpis;
  p.obvrznik = row.obvrznik;
  p.datum = row.datum;
  p.opis = row.opis;
  p.imePrezime = row.ime + " " + row.prezime;
  p.neto = row.neto;
  p.personalec = row.personalec();
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT PDobvTekovna, pdobvBanka, pdObvOpstina FROM PDobvrznik WHERE pdObvKluc = ?",
                     {row.obvrznik}, kTitleGreskaCitanje);
      !r)
    return r;
  if (q.next()) {
    p.taxpayerFound = true;
    p.smetka = q.value(0).toString();
    p.banka = q.value(1).toString();
    p.opstina = q.value(2).toString();
  }
  if (Result r = run(q, "SELECT PDvidSifra30, pdVidUplata, pdVidPrihodna FROM PDvidIsplata WHERE PDvidKluc = ?",
                     {row.vid}, kTitleGreskaCitanje);
      !r)
    return r;
  if (q.next()) {
    p.sifra30 = q.value(0).toString();
    p.uplatna = q.value(1).toString();
    p.prihodna = q.value(2).toString();
  }
  return ResultOf<PickedPayment>::okWith(std::move(p));
}

QString deleteQuestion(const PickedPayment& p) {
  return "Dali sakate da ja izbrisete isplatata vid: " + p.zaSto + "  na obvrznikot: " + p.izbranObvrznik() +
         "  od datum: " + value::date(p.datum) + " ?";
}

Result deletePayment(const QSqlDatabase& db, const RightsRow& rights, const PickedPayment& p) {
  if (rights.level(kRightsField) < finance::kLevelDelete)
    return Result::refused(kMsgNoRightDelete).shownAs(MsgIcon::Information);
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
    ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db);
    if (!locks) return locks;
    if (locks.value.isLocked(p.datum)) return Result::refused(kMsgDeleteLocked).shownAs(MsgIcon::Information);
    // The journal of its own description, and the one of a posting over
    // every description, of the payment's month.
    for (const QString& kind : {journalKind(p.zaSto), journalKind(QString())}) {
      ResultOf<bool> posted = finance::isPosted(db, kind, p.datum.month());
      if (!posted) return posted;
      if (posted.value)
        return Result::refused(kMsgDeletePosted + shownKind(kind) + " za mesec :" + QString::number(p.datum.month()) + "/" +
                               QString::number(p.datum.year()))
            .shownAs(MsgIcon::Information);
    }
    QSqlQuery q(db);
    if (Result r = run(q, "DELETE FROM pdIsplata WHERE pdZaSto = ? AND pdObvrznik = ? AND pdDatum = ?",
                       {p.zaSto, p.obvrznik, value::dateToDb(p.datum)}, kTitleGreskaBrisenje);
        !r)
      return r;
    if (q.numRowsAffected() == 0) return Result::refused(kMsgPaymentGone).shownAs(MsgIcon::Information);
    return Result::ok();
  });
}

}  // namespace dx::othertax
