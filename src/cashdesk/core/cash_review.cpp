#include "cashdesk/core/cash_review.h"

#include <QSqlQuery>

#include "access/core/locks.h"
#include "cashdesk/core/cash_journal.h"
#include "cashdesk/core/journal_posting.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"

namespace dx::cashdesk {

QString reviewCondition(const ReviewFilter& f, QVariantList* params) {
  QString c = QStringLiteral("b.blaVidBlagajna = ? AND b.blaDatum >= ? AND b.blaDatum <= ?");
  *params << f.desk << value::dateToDb(f.od) << value::dateToDb(f.doo);
  if (f.kind < kAllKinds) {
    c += QStringLiteral(" AND b.blaVidDokument = ?");
    *params << f.kind;
  } else if (f.direction == Direction::Primi) {
    c += QStringLiteral(" AND b.blaVidDokument < 50");
  } else if (f.direction == Direction::Isplati) {
    c += QStringLiteral(" AND b.blaVidDokument > 49");
  }
  if (f.partner < kAllPartners) {
    c += QStringLiteral(" AND b.blaPartner = ?");
    *params << f.partner;
  }
  return c;
}

bool ReviewRows::fetchMore(Result* error) {
  if (atEnd_) return false;
  const Dialect& d = Dialect::of(db_);
  const QString key = d.leadingDigits(QStringLiteral("b.blaBrojDokument"));
  QVariantList params;
  QString where = reviewCondition(filter_, &params);
  if (!rows_.empty()) {
    // The order's key: the number's leading digits, then the number itself.
    const ReviewRow& last = rows_.back();
    where += QStringLiteral(" AND (%1 > ? OR (%1 = ? AND b.blaBrojDokument > ?))").arg(key);
    params << last.numberKey << last.numberKey << last.broj;
  }
  return readPage(QStringLiteral("SELECT b.blaVidDokument, b.blaBrojDokument, b.blaDenari, b.blaCekovi, b.blaPatnik, "
                                "p.patIme, k.bldOpis, b.blaDnevnik, b.blaKonto, b.blaOpis, b.blaOsnov, b.blaDatum, "
                                "b.blaPartner, o.dobIme1, %1 FROM dBlagajna b "
                                "LEFT JOIN dDobkup o ON o.dobKluc = b.blaPartner "
                                "LEFT JOIN dPatnik p ON p.patKluc = b.blaPatnik "
                                "LEFT JOIN dVidDokBlagajna k ON k.bldKluc = b.blaVidDokument "
                                "WHERE %2 ORDER BY %1, b.blaBrojDokument LIMIT %3")
                     .arg(key, where)
                     .arg(kPage),
                  params, error, [](const QSqlQuery& q) {
                    ReviewRow row;
                    row.vidDokument = q.value(0).toInt();
                    row.broj = q.value(1).toString();
                    row.denari = Money::fromDb(q.value(2));
                    row.cekovi = Money::fromDb(q.value(3));
                    row.patnik = q.value(4).toLongLong();
                    row.imePatnik = q.value(5).toString();
                    row.imeVid = q.value(6).toString();
                    row.dnevnik = q.value(7).toLongLong();
                    row.konto = q.value(8).toString();
                    row.opis = q.value(9).toString();
                    row.osnov = q.value(10).toString();
                    row.datum = value::dateFromDb(q.value(11));
                    row.partner = q.value(12).toLongLong();
                    row.dobavuvac = q.value(13).toString();
                    row.numberKey = q.value(14).toLongLong();
                    return row;
                  });
}

ResultOf<ReviewTotals> reviewTotals(const QSqlDatabase& db, const ReviewFilter& filter) {
  const Dialect& d = Dialect::of(db);
  QVariantList params;
  const QString where = reviewCondition(filter, &params);
  QSqlQuery q(db);
  Result r = run(q,
                 QStringLiteral("SELECT COUNT(*), %1, %2 FROM dBlagajna b WHERE %3")
                     .arg(d.sumMoney(QStringLiteral("b.blaDenari")), d.sumMoney(QStringLiteral("b.blaCekovi")), where),
                 params, kTitleGreskaCitanje);
  if (!r) return r;
  ReviewTotals t;
  if (q.next()) {
    t.count = q.value(0).toLongLong();
    t.denari = Money::fromDb(q.value(1));
    t.cekovi = Money::fromDb(q.value(2));
  }
  return ResultOf<ReviewTotals>::okWith(t);
}

QString reviewCaption(qint64 count) {
  return QStringLiteral("za da prika`ete nekoj dokument kliknete 2 pati na nego ") +
         QStringLiteral("        vkupno selektirani dokumenti: ") + QString::number(count);
}

report::Params reviewNaslov(ReviewPrint print, ReviewPrintState& s) {
  if (s.izbranDokument.isEmpty()) s.izbranDokument = QStringLiteral(" ");
  QVariant broj2 = s.izbranVid;
  if (print == ReviewPrint::List) broj2 = s.kind;
  QString tekst7;
  bool allKinds = value::readNumber(s.kind).value_or(0) == kAllKinds;
  if (allKinds) {
    switch (s.direction) {
      case Direction::Site: tekst7 = QStringLiteral("site dokumenti"); break;
      case Direction::Primi:
        tekst7 = QStringLiteral("site kasa primi");
        if (print != ReviewPrint::Slip) broj2 = 50;
        break;
      case Direction::Isplati:
        tekst7 = QStringLiteral("site kasa isplati");
        if (print != ReviewPrint::Slip) broj2 = 49;
        break;
    }
  }
  report::Params p{{"Datum1", s.datPoc},        {"Datum2", s.datZav},      {"Broj1", s.desk},
                   {"Broj2", broj2},            {"Broj3", s.partner},      {"Tekst1", s.izbranDokument},
                   {"Tekst2", s.deskName},      {"Tekst3", s.kindName},    {"Tekst4", s.partnerName},
                   {"Tekst5", s.deskName},      {"Tekst6", s.kindName}};
  if (allKinds) p.emplace_back("Tekst7", tekst7);
  return p;
}

QString slipTemplate(int kind) {
  return QString::fromLatin1(kind < kFirstPaymentKind ? kSlipReceiptTemplate : kSlipPaymentTemplate);
}

QString allSlipsTemplate(Direction d) {
  switch (d) {
    case Direction::Primi: return QString::fromLatin1(kAllReceiptsTemplate);
    case Direction::Isplati: return QString::fromLatin1(kAllPaymentsTemplate);
    case Direction::Site: break;
  }
  return {};
}

QString allSlipsFormula(Direction d) {
  const QString head = QStringLiteral("{dBlagajna.blaVidBlagajna} = {Naslov.Broj1} and {dBlagajna.blaVidDokument} ");
  const QString tail =
      QStringLiteral(" and {dBlagajna.blaDatum} >= {Naslov.Datum1} and {dBlagajna.blaDatum} <= {Naslov.Datum2}");
  return head + (d == Direction::Isplati ? QStringLiteral("> 49") : QStringLiteral("< 50")) + tail;
}

QString listFormula(qint64 p, int k, Direction d) {
  const QString desk = QStringLiteral("{dBlagajna.blaVidBlagajna} = {Naslov.Broj1} and ");
  const QString dates =
      QStringLiteral("{dBlagajna.blaDatum} >= {Naslov.Datum1} and {dBlagajna.blaDatum} <= {Naslov.Datum2}");
  const QString partner = QStringLiteral(" and {dBlagajna.blaPartner} = {Naslov.Broj3}");
  QString kind;
  if (k < kAllKinds) kind = QStringLiteral("{dBlagajna.blaVidDokument} =  {Naslov.Broj2} and ");
  else if (d == Direction::Primi) kind = QStringLiteral("{dBlagajna.blaVidDokument} <  {Naslov.Broj2} and ");
  else if (d == Direction::Isplati) kind = QStringLiteral("{dBlagajna.blaVidDokument} >  {Naslov.Broj2} and ");
  return desk + kind + dates + (p < kAllPartners ? partner : QString());
}

namespace {

ResultOf<std::optional<QString>> nameOf(const QSqlDatabase& db, const char* table, const char* key, const char* name,
                                        qint64 code) {
  QSqlQuery q(db);
  Result r = run(q, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(name, table, key), {code}, kTitleGreskaCitanje);
  if (!r) return r;
  std::optional<QString> out;
  if (q.next()) out = q.value(0).toString();
  return ResultOf<std::optional<QString>>::okWith(out);
}

}  // namespace

ResultOf<std::optional<QString>> deskName(const QSqlDatabase& db, qint64 desk) {
  return nameOf(db, "dVidBlagajna", "blvKluc", "blvOpis", desk);
}
ResultOf<std::optional<QString>> kindName(const QSqlDatabase& db, qint64 kind) {
  return nameOf(db, "dVidDokBlagajna", "bldKluc", "bldOpis", kind);
}
ResultOf<std::optional<QString>> partnerName(const QSqlDatabase& db, qint64 partner) {
  return nameOf(db, "dDobkup", "dobKluc", "dobIme1", partner);
}

int companyKind(const QSqlDatabase& db) {
  QSqlQuery q(db);
  if (!run(q, QStringLiteral("SELECT dobCena FROM dDobkup WHERE dobKluc = 1"))) return 1;
  if (!q.next() || q.value(0).isNull()) return 1;
  return q.value(0).toInt();
}

QString deleteSlipQuestion(const QString& desk, int vid, const QString& broj) {
  return QStringLiteral("Dali sakate da go izbrisete prikazaniot dokument  ") + desk + QStringLiteral("/") +
         QString::number(vid) + QStringLiteral("-'") + broj + QStringLiteral("' ?");
}

ResultOf<int> deleteSlip(const QSqlDatabase& db, const finance::Access& access, int desk, const QString& broj) {
  if (access.level() < finance::kLevelDelete)
    return Result::refused(QString::fromLatin1(kMsgNoRightDeleteSlip)).because(SlipRefusal::NoRight);
  int deleted = 0;
  Result r = inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        QSqlQuery q(db);
        Result rd = run(q,
                        QStringLiteral("SELECT blaDnevnik, blaDatum FROM dBlagajna WHERE blaVidBlagajna = ? AND %1")
                            .arg(Dialect::of(db).textEquals(QStringLiteral("blaBrojDokument"))),
                        {desk, broj}, QString::fromLatin1(kTitleGreskaBrisenje));
        if (!rd) return rd;
        if (!q.next()) return Result::ok();
        const qint64 dnevnik = q.value(0).toLongLong();
        const QDate datum = value::dateFromDb(q.value(1));
        q.finish();
        ResultOf<bool> posted = isJournalPosted(db, desk, dnevnik);
        if (!posted) return posted;
        if (posted.value) return Result::refused(QString::fromLatin1(kMsgSlipPosted)).because(SlipRefusal::Posted);
        ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db);
        if (!locks) return locks;
        if (locks.value.isLocked(datum))
          return Result::refused(QString::fromLatin1(access::kMsgPeriodLockedChange)).because(SlipRefusal::Locked);
        QSqlQuery del(db);
        Result d = run(del,
                       QStringLiteral("DELETE FROM dBlagajna WHERE blaVidBlagajna = ? AND %1")
                           .arg(Dialect::of(db).textEquals(QStringLiteral("blaBrojDokument"))),
                       {desk, broj}, QString::fromLatin1(kTitleGreskaBrisenje));
        if (!d) return d;
        deleted = del.numRowsAffected();
        return Result::ok();
      },
      QString::fromLatin1(kTitleGreskaBrisenje));
  if (!r) return r;
  return ResultOf<int>::okWith(deleted);
}

}  // namespace dx::cashdesk
