#include "cashdesk/core/cash_journal.h"

#include <QSqlQuery>

#include "access/core/locks.h"
#include "cashdesk/core/journal_posting.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"

namespace dx::cashdesk {

namespace {

// The signed amount of a row: receipts count up, payments down.
QString signedSql(const QString& amount) {
  return QStringLiteral("CASE WHEN blaVidDokument < 50 THEN %1 ELSE -(%1) END").arg(amount);
}
QString receiptSql(const QString& amount) {
  return QStringLiteral("CASE WHEN blaVidDokument < 50 THEN %1 ELSE 0 END").arg(amount);
}
QString paymentSql(const QString& amount) {
  return QStringLiteral("CASE WHEN blaVidDokument < 50 THEN 0 ELSE %1 END").arg(amount);
}

QString literalDate(const QDate& d) { return QStringLiteral("#") + d.toString(QStringLiteral("MM-dd-yyyy")) + "#"; }

}  // namespace

QString amountSql(CashAmount a) {
  switch (a) {
    case CashAmount::Denari: return QStringLiteral("blaDenari");
    case CashAmount::Cekovi: return QStringLiteral("blaCekovi");
    case CashAmount::Vkupno: break;
  }
  return QStringLiteral("(blaDenari + blaCekovi)");
}

ResultOf<Money> openingBalance(const QSqlDatabase& db, int desk, const QDate& od, CashAmount amount) {
  const Dialect& d = Dialect::of(db);
  QSqlQuery q(db);
  Result r = run(q,
                 QStringLiteral("SELECT %1 FROM dBlagajna WHERE blaVidBlagajna = ? AND blaDatum < ?")
                     .arg(d.sumMoney(signedSql(amountSql(amount)))),
                 {desk, value::dateToDb(od)}, kTitleGreskaCitanje);
  if (!r) return r;
  return ResultOf<Money>::okWith(q.next() ? Money::fromDb(q.value(0)) : Money());
}

ResultOf<JournalList> listJournals(const QSqlDatabase& db, const JournalFilter& f) {
  ResultOf<Money> opening = openingBalance(db, f.desk, f.od, f.amount);
  if (!opening) return opening;
  return listJournals(db, f, opening.value);
}

ResultOf<JournalList> listJournals(const QSqlDatabase& db, const JournalFilter& f, Money opening) {
  const Dialect& d = Dialect::of(db);
  const QString a = amountSql(f.amount);
  QSqlQuery q(db);
  Result r = run(q,
                 QStringLiteral("SELECT blaDnevnik, MIN(blaDatum), MAX(blaDatum), %1, %2 FROM dBlagajna "
                                "WHERE blaVidBlagajna = ? AND blaDatum >= ? AND blaDatum <= ? "
                                "GROUP BY blaDnevnik ORDER BY blaDnevnik")
                     .arg(d.sumMoney(receiptSql(a)), d.sumMoney(paymentSql(a))),
                 {f.desk, value::dateToDb(f.od), value::dateToDb(f.doo)}, kTitleGreskaCitanje);
  if (!r) return r;
  JournalList list;
  list.opening = opening;
  Money balance = opening;
  while (q.next()) {
    JournalRow row;
    row.dnevnik = q.value(0).toLongLong();
    row.first = value::dateFromDb(q.value(1));
    row.last = value::dateFromDb(q.value(2));
    row.opening = balance;
    row.receipts = Money::fromDb(q.value(3));
    row.payments = Money::fromDb(q.value(4));
    balance = row.closing();
    list.receipts += row.receipts;
    list.payments += row.payments;
    list.rows.push_back(row);
  }
  return ResultOf<JournalList>::okWith(std::move(list));
}

Result JournalDocs::open(const QSqlDatabase& db, const JournalFilter& filter, qint64 dnevnik) {
  dnevnik_ = dnevnik;
  return PagedRead::open(db, filter);
}

bool JournalDocs::fetchMore(Result* error) {
  if (atEnd_) return false;
  QVariantList params{filter_.desk, dnevnik_, value::dateToDb(filter_.od), value::dateToDb(filter_.doo)};
  QString after;
  if (!rows_.empty()) {
    // The key of the order: kind, then number (unique within the desk).
    const JournalDoc& last = rows_.back();
    after = QStringLiteral(" AND (blaVidDokument > ? OR (blaVidDokument = ? AND blaBrojDokument > ?))");
    params << last.vidDokument << last.vidDokument << last.broj;
  }
  return readPage(QStringLiteral("SELECT blaVidDokument, blaBrojDokument, blaDatum, blaPartner, blaOpis, blaOsnov, "
                                 "blaDenari, blaCekovi, blaKonto, blaZatvVid FROM dBlagajna "
                                 "WHERE blaVidBlagajna = ? AND blaDnevnik = ? AND blaDatum >= ? AND blaDatum <= ?%1 "
                                 "ORDER BY blaVidDokument, blaBrojDokument LIMIT %2")
                      .arg(after)
                      .arg(kPage),
                  params, error, [](const QSqlQuery& q) {
                    JournalDoc doc;
                    doc.vidDokument = q.value(0).toInt();
                    doc.broj = q.value(1).toString();
                    doc.datum = value::dateFromDb(q.value(2));
                    doc.partner = q.value(3).toLongLong();
                    doc.opis = q.value(4).toString();
                    doc.osnov = q.value(5).toString();
                    doc.denari = Money::fromDb(q.value(6));
                    doc.cekovi = Money::fromDb(q.value(7));
                    doc.konto = q.value(8).toString();
                    doc.zatvVid = q.value(9).toInt();
                    return doc;
                  });
}

doc::DocumentDef journalDocumentDef() {
  doc::DocumentDef def;
  def.table = QStringLiteral("dBlagajna");
  def.keyColumns = {QStringLiteral("blaVidBlagajna"), QStringLiteral("blaDnevnik")};
  def.lineColumn = QStringLiteral("blaBrojDokument");
  def.lineColumns = {QStringLiteral("blaVidDokument"), QStringLiteral("blaDatum"),  QStringLiteral("blaPartner"),
                     QStringLiteral("blaPatnik"),      QStringLiteral("blaOpis"),   QStringLiteral("blaOsnov"),
                     QStringLiteral("blaDenari"),      QStringLiteral("blaCekovi"), QStringLiteral("blaKonto"),
                     QStringLiteral("blaZatvVid")};
  return def;
}

doc::AsRead journalAsRead(const doc::Document& shown) {
  doc::AsRead read = doc::asReadOf(shown);
  for (doc::AsRead::Part& p : read.parts) {
    p.place.counted = true;
    p.lines = shown.lineCount();
  }
  return read;
}

QString deleteJournalQuestion(const QString& desk, const QString& dnevnik) {
  return QStringLiteral("Dali sakate da go izbrisete prikazaniot dnevnik  ") + desk + QStringLiteral(" / ") + dnevnik +
         QStringLiteral(" ?");
}

ResultOf<int> deleteJournal(const QSqlDatabase& db, const finance::Access& access, int desk, qint64 dnevnik,
                            const doc::AsRead& read) {
  if (access.level() < finance::kLevelDelete)
    return Result::refused(QString::fromLatin1(kMsgNoRightDeleteJournal)).because(DeleteRefusal::NoRight);
  int deleted = 0;
  Result r = inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        ResultOf<bool> posted = isJournalPosted(db, desk, dnevnik);
        if (!posted) return posted;
        if (posted.value)
          return Result::refused(QString::fromLatin1(kMsgJournalPosted)).because(DeleteRefusal::Posted);
        if (Result c = doc::stillAsRead(db, read); !c) return c;
        ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db);
        if (!locks) return locks;
        if (!locks.value.empty()) {
          QVariantList params{desk, dnevnik};
          const QString cond = locks.value.lockedSql(QStringLiteral("blaDatum"), &params);
          QSqlQuery q(db);
          Result c = run(q,
                         QStringLiteral("SELECT COUNT(*) FROM dBlagajna WHERE blaVidBlagajna = ? AND blaDnevnik = ? "
                                        "AND %1")
                             .arg(cond),
                         params);
          if (!c) return c;
          if (q.next() && q.value(0).toLongLong() > 0)
            return Result::refused(QString::fromLatin1(access::kMsgPeriodLockedChange)).because(DeleteRefusal::Locked);
        }
        QSqlQuery del(db);
        Result d = run(del, QStringLiteral("DELETE FROM dBlagajna WHERE blaVidBlagajna = ? AND blaDnevnik = ?"),
                       {desk, dnevnik}, QString::fromLatin1(dx::kTitleGreskaBrisenje));
        if (!d) return d;
        deleted = del.numRowsAffected();
        return Result::ok();
      },
      QString::fromLatin1(dx::kTitleGreskaBrisenje));
  if (!r) return r;
  return ResultOf<int>::okWith(deleted);
}

QString journalFormula(const QDate& od, const QDate& doo) {
  return QStringLiteral("{dBlagajna.blaVidBlagajna} = {Naslov.Broj1} and {dBlagajna.blaDnevnik} = {Naslov.Broj3} and "
                        "{dBlagajna.blaDatum} >= ") +
         literalDate(od) + QStringLiteral(" and {dBlagajna.blaDatum} <= ") + literalDate(doo);
}

report::Params journalNaslov(const JournalPrintState& s) {
  report::Params p{{"Datum1", s.datPoc},   {"Datum2", s.datZav},   {"Broj1", s.desk},
                   {"Broj3", s.dnevnik},   {"Iznos1", s.opening},  {"Iznos2", s.journalOpening},
                   {"Tekst1", s.deskName}};
  switch (s.amount) {
    case CashAmount::Vkupno:
      p.emplace_back("Tekst2", "vkupen promet");
      p.emplace_back("Broj2", 1);
      break;
    case CashAmount::Denari:
      p.emplace_back("Tekst2", "samo denari");
      p.emplace_back("Broj2", 2);
      break;
    case CashAmount::Cekovi:
      p.emplace_back("Tekst2", "samo ~ekovi");
      p.emplace_back("Broj2", 3);
      break;
  }
  return p;
}

report::Params postedNaslov(const QString& kind, qint64 dnevnik, const QDate& datum) {
  return {{"Datum1", datum}, {"Tekst1", kind}, {"Broj1", dnevnik}};
}

}  // namespace dx::cashdesk
