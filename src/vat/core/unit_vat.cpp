#include "vat/core/unit_vat.h"

#include <QSqlQuery>

#include "access/core/locks.h"
#include "common/core/company_profile.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"
#include "finance/cards/core/key_range.h"
#include "finance/core/journal_table.h"

namespace dx::vat::unitvat {

using finance::JournalLine;

QString journalTitle(int month) { return QStringLiteral("Nalog broj:%1 / %2").arg(month).arg(kVidDdv); }

BaseVat baseAndVat(Money difference) {
  BaseVat b;
  // The difference as the list shows it, to the cent.
  const Money shown = difference.asPrinted();
  if (shown.roundHalfEven(0).isZero()) return b;
  b.osnovica = shown.timesRatio(1, 100, 118, 0).value_or(Money());
  b.ddv = b.osnovica.timesRatio(1, 18, 100, 0).value_or(Money());
  return b;
}

QDate lastDayOf(int month, int year) {
  const QDate first(year, month, 1);
  return first.isValid() ? QDate(year, month, first.daysInMonth()) : QDate();
}

ResultOf<List> unitVat(const QSqlDatabase& db, const Query& query) {
  // The lines summed per unit and account first.  The accounts of class 4
  // and those of class 7 are each read as a range of the index of the sums
  // per account and kind, which holds every column read, and summed in its
  // order (account, kind, date, unit) as they come; those sums are then
  // summed per unit and account.  The names are joined to the sums.
  QString lines;
  QVariantList values;
  for (const char* prefix : {"4", "7"}) {
    const cards::KeyRange accounts = cards::prefixRange(QString::fromLatin1(prefix));
    if (!lines.isEmpty()) lines += QStringLiteral(" UNION ALL ");
    lines += QStringLiteral(
                 "SELECT nalPatnik AS pat, nalKonto AS konto, SUM(nalDolzi) AS dolzi, SUM(nalPobaruva) AS pobaruva "
                 "FROM dNalog WHERE nalKonto >= ? AND nalKonto < ? AND ") +
             QString::fromLatin1(nalog::kJournalKindSums) +
             QStringLiteral(" AND nalPatnik >= ? AND nalPatnik <= ? AND nalKonto <> ?");
    values << accounts.lo << accounts.hi << query.fromUnit << query.toUnit << QString::fromLatin1(kMarginAccount);
    if (!query.withDdvJournal) {
      lines += QStringLiteral(" AND nalVid <> ?");
      values << QString::fromLatin1(kVidDdv);
    }
    lines += QStringLiteral(" GROUP BY nalKonto, nalVid, nalDatum, nalPatnik");
  }
  const QString sums = QStringLiteral("SELECT pat, konto, SUM(dolzi) AS dolzi, SUM(pobaruva) AS pobaruva FROM (") +
                       lines + QStringLiteral(") l GROUP BY pat, konto");
  const QString sql = QStringLiteral(
                          "SELECT s.pat, p.patIme, s.konto, k.kplOpis, s.dolzi, s.pobaruva FROM (") +
                      sums +
                      QStringLiteral(
                          ") s JOIN dPatnik p ON s.pat = p.patKluc JOIN dKplan k ON s.konto = k.kplKonto "
                          "WHERE p.patRabatSki = ? ORDER BY s.pat, s.konto DESC");
  values << query.month;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, values, kTitleGreskaCitanje); !r) return r;
  List list;
  qint64 unit = 0;
  QString name;
  Money prihodi, trosoci;
  auto subtotal = [&]() {
    Row s;
    s.kind = Row::Kind::Subtotal;
    s.unit = unit;
    s.unitName = name;
    s.kontoOpis = kVkupno;
    s.prihodi = prihodi;
    s.trosoci = trosoci;
    s.razlika = prihodi - trosoci;
    const BaseVat b = baseAndVat(s.razlika);
    s.osnovica = b.osnovica;
    s.ddv = b.ddv;
    list.rows.push_back(s);
  };
  while (q.next()) {
    const qint64 u = q.value(0).toLongLong();
    if (list.hasData && u != unit) {
      subtotal();
      list.rows.push_back(Row{Row::Kind::Empty});
      prihodi = trosoci = Money();
    }
    list.hasData = true;
    unit = u;
    name = q.value(1).toString();
    Row row;
    row.unit = u;
    row.unitName = name;
    row.konto = q.value(2).toString();
    row.kontoOpis = q.value(3).toString();
    const Money dolzi = Money::fromDb(q.value(4));
    const Money pobaruva = Money::fromDb(q.value(5));
    if (row.konto.left(2) > QLatin1String("72")) {
      row.prihodi = pobaruva - dolzi;
      prihodi += row.prihodi;
      list.prihodi += row.prihodi;
    } else {
      row.trosoci = dolzi - pobaruva;
      trosoci += row.trosoci;
      list.trosoci += row.trosoci;
    }
    list.rows.push_back(row);
  }
  if (list.hasData) subtotal();
  list.saldo = list.prihodi - list.trosoci;
  const BaseVat b = baseAndVat(list.saldo);
  list.osnovica = b.osnovica;
  list.ddv = b.ddv;
  return ResultOf<List>::okWith(list);
}

ResultOf<int> postSettlement(const QSqlDatabase& db, const finance::Access& access, const QString& profile, int month,
                             int year, const List& list) {
  if (!isProfile(profile, kProfilQelvan)) return Result::refused(kMsgSamoQelvan).shownAs(MsgIcon::Information);
  if (month < 1 || month > 12) return Result::refused(kMsgLosMesec, "txtMesec").shownAs(MsgIcon::Information);
  if (Result r = finance::refuseLevel(access, finance::kLevelAdd, kMsgNemaDozvola); !r) return r;
  const QDate last = lastDayOf(month, year);
  const QDate first(year, month, 1);
  const QString dokument = QStringLiteral("DDV za %1/%2").arg(month).arg(year);
  int written = 0;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(db);
    if (Result e = run(q, "SELECT 1 FROM dNalog WHERE nalBroj = ? AND nalVid = ? LIMIT 1",
                       {month, QString::fromLatin1(kVidDdv)}, kTitleGreskaCitanje);
        !e)
      return e;
    if (q.next())
      return Result::refused(kMsgVekeProkniznen).shownAs(MsgIcon::Critical, journalTitle(month));
    ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db);
    if (!locks) return locks;
    if (locks.value.isLocked(last))
      return Result::refused(QString::fromUtf8("Toj Period ( Mesec/Godina ) e zabranet za promeni / brisenje !!!"))
          .shownAs(MsgIcon::Information);

    Money dolzi, pobaruva;
    auto add = [&](const QString& konto, qint64 patnik, const QString& opis, Money d, Money p) -> Result {
      JournalLine l;
      l.stavka = written + 1;
      l.datum = l.datIzd = l.datDos = last;
      l.konto = konto;
      l.partner = 1;
      l.patnik = patnik;
      l.dokument = dokument;
      l.opis = opis.trimmed();
      l.dolzi = d.zaokruzi();
      l.pobaruva = p.zaokruzi();
      ResultOf<JournalLine> a = finance::addLine(db, access, kVidDdv, month, l, finance::kNoWindow);
      if (!a) return a;
      ++written;
      dolzi += l.dolzi;
      pobaruva += l.pobaruva;
      return Result::ok();
    };
    // A: every unit's balances onto the margin account, its VAT onto 23001.
    Money margin;
    for (const Row& row : list.rows) {
      if (row.kind == Row::Kind::Account) {
        const QString konto = row.konto.trimmed();
        if (konto.startsWith('7') && !row.prihodi.isZero()) {
          const Money before = dolzi;
          if (Result e = add(konto, row.unit, row.unitName, row.prihodi, Money()); !e) return e;
          margin += dolzi - before;
        } else if (konto.startsWith('4') && !row.trosoci.isZero()) {
          const Money before = pobaruva;
          if (Result e = add(konto, row.unit, row.unitName, Money(), row.trosoci); !e) return e;
          margin -= pobaruva - before;
        }
      } else if (row.kind == Row::Kind::Subtotal) {
        const Money v = row.ddv.zaokruzi();
        if (!margin.isZero())
          if (Result e = add(kMarginAccount, row.unit, row.unitName, Money(), margin); !e) return e;
        if (Result e = add(kMarginAccount, row.unit, row.unitName, Money(), -v); !e) return e;
        if (Result e = add("23001", row.unit, row.unitName, Money(), v); !e) return e;
        margin = Money();
      }
    }
    // B: the month's VAT accounts, phase A included.
    QSqlQuery b(db);
    if (Result e = run(b,
                       "SELECT nalKonto, SUM(nalDolzi), SUM(nalPobaruva) FROM dNalog "
                       "WHERE nalKonto IN ('13001', '13002', '23001', '23002') AND nalDatum >= ? AND nalDatum <= ? "
                       "GROUP BY nalKonto ORDER BY nalKonto",
                       {value::dateToDb(first), value::dateToDb(last)}, kTitleGreskaCitanje);
        !e)
      return e;
    Money v13001, v13002, v23001, v23002;
    while (b.next()) {
      const QString k = b.value(0).toString().trimmed();
      const Money d = Money::fromDb(b.value(1));
      const Money p = Money::fromDb(b.value(2));
      if (k == "13001") v13001 += d - p;
      else if (k == "13002") v13002 += d - p;
      else if (k == "23001") v23001 += p - d;
      else if (k == "23002") v23002 += p - d;
    }
    const Money input = v13001 + v13002;
    const Money output = v23001 + v23002;
    if (!v13001.isZero())
      if (Result e = add("13001", 0, "Vlezen DDV 18%", Money(), v13001); !e) return e;
    if (!v13002.isZero())
      if (Result e = add("13002", 0, "Vlezen DDV 5%", Money(), v13002); !e) return e;
    if (!v23001.isZero())
      if (Result e = add("23001", 0, "DDV Obvrska 18%", v23001, Money()); !e) return e;
    if (!v23002.isZero())
      if (Result e = add("23002", 0, "DDV Obvrska 5%", v23002, Money()); !e) return e;
    if (output > input) {
      if (Result e = add("23000", 0, "DDV Obvrska", Money(), output - input); !e) return e;
    } else if (input > output) {
      if (Result e = add("13000", 0, "DDV Obvrska", input - output, Money()); !e) return e;
    }
    // C: what the roundings leave over.
    const Money diff = dolzi - pobaruva;
    if (diff > Money()) {
      if (Result e = add("76904", 0, "Usloglasuvawe nalog", Money(), diff); !e) return e;
    } else if (diff < Money()) {
      if (Result e = add("46903", 0, "Usoglasuvawe nalog", -diff, Money()); !e) return e;
    }
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<int>::okWith(written);
}

}  // namespace dx::vat::unitvat
