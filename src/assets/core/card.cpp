#include "assets/core/card.h"

#include <QSqlQuery>

#include "assets/core/assets.h"
#include "assets/core/codelists.h"
#include "common/core/db/db.h"
#include "common/core/value.h"

namespace dx::assets {

ResultOf<std::optional<CardAsset>> readCardAsset(const QSqlDatabase& db, qint64 code) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT o.osnKluc, o.osnNaziv, o.osnInventBroj, o.osnStatus, o.osnDelEdinica, e.ediOpis, "
                     "o.osnDatumStatus, o.osnDatumNabavka, o.osnDatumAktiviranje, o.osnKonto, o.osnKontoOtpis, "
                     "o.osnNomen, n.nomProcent, o.osnNadPropis, p.dobIme1, s.dobIme1, i.dobIme1 "
                     "FROM dOsnSr o LEFT JOIN dDelEdinica e ON e.ediKluc = o.osnDelEdinica "
                     "LEFT JOIN dNomen n ON n.nomKluc = o.osnNomen "
                     "LEFT JOIN dDobkup p ON p.dobKluc = o.osnProizvoditel "
                     "LEFT JOIN dDobkup s ON s.dobKluc = o.osnDobavuvac "
                     "LEFT JOIN dDobkup i ON i.dobKluc = o.osnOsiguritel WHERE o.osnKluc = ?",
                     {code}, kTitleGreskaCitanje);
      !r)
    return r;
  if (!q.next()) return ResultOf<std::optional<CardAsset>>::okWith(std::nullopt);
  CardAsset a;
  a.code = q.value(0).toLongLong();
  a.name = q.value(1).toString();
  a.inventBroj = q.value(2).toString();
  a.status = q.value(3).toString();
  a.statusName = statusText(a.status);
  a.delEdinica = q.value(4).toLongLong();
  a.delEdinicaName = q.value(5).toString();
  a.datumStatus = q.value(6).toDate();
  a.nabaveno = q.value(7).toDate();
  a.aktivirano = q.value(8).toDate();
  a.konto = q.value(9).toString();
  a.kontoOtpis = q.value(10).toString();
  a.nomen = q.value(11).toString();
  a.procent = q.value(12).toDouble();
  a.nadPropis = q.value(13).toDouble();
  a.producer = q.value(14).toString();
  a.supplier = q.value(15).toString();
  a.insurer = q.value(16).toString();
  return ResultOf<std::optional<CardAsset>>::okWith(a);
}

ResultOf<Card> readCard(const QSqlDatabase& db, qint64 code) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     QString("SELECT amoId, amoVidPromena, amoOpis, amoMesec, amoIznos, amoKonto FROM dAmort "
                             "WHERE amoSifra = ? AND amoVidPromena < %1 "
                             "ORDER BY amoMesec DESC, amoVidPromena, amoId")
                         .arg(kFirstNeutralKind),
                     {code}, kTitleGreskaCitanje);
      !r)
    return r;
  Card c;
  while (q.next()) {
    CardRow row;
    row.id = q.value(0).toLongLong();
    row.kind = q.value(1).toInt();
    row.opis = q.value(2).toString();
    row.mesec = q.value(3).toDate();
    row.amount = Money::fromDb(q.value(4));
    row.konto = q.value(5).toString();
    c.totals.add(row.kind, row.amount, ValueMode::Card);
    c.rows.push_back(row);
  }
  return ResultOf<Card>::okWith(c);
}

ResultOf<qint64> saveMovement(const QSqlDatabase& db, const RightsRow& rights, qint64 asset,
                              const MovementBoxes& b, const QDate& workDate, std::optional<qint64> rowId) {
  const bool adding = !rowId.has_value();
  const std::optional<qint64> kind = value::readWhole(b.kind.trimmed().isEmpty() ? QStringLiteral("0") : b.kind);
  if (!kind || *kind <= 0) return Result::refused(QStringList{}).because(CardRefusal::NoKind);
  if (*kind > 99) return Result::refused("Vidot na promena mora da bide cel broj od 1 do 99 !!!", "txtVidPromena")
                      .because(CardRefusal::NoKind);
  const QDate month = value::readDate(b.datum.trimmed());
  if (!month.isValid())
    return Result::refused(kMsgBadCardDate + b.datum, "txtDatum").shownAs(MsgIcon::Question).because(CardRefusal::BadDate);
  const bool writtenOff = *kind >= kFirstWrittenOffKind;
  const QString& typed = writtenOff ? b.otpis : b.osnovica;
  const std::optional<Money> amount = typed.trimmed().isEmpty() ? Money() : Money::parse(QString(typed).replace(',', '.'));
  if (!amount || amount->isOverflow())
    return Result::refused(QString("Pogresen iznos vo poleto \"%1\" !!!").arg(writtenOff ? "otpis" : "osnovica"),
                           writtenOff ? "txtOtpis" : "txtOsnovica")
        .because(CardRefusal::BadAmount);
  if (rights.level(kRightsField) < (adding ? kLevelAdd : kLevelChange))
    return Result::refused(adding ? kMsgNoRightAdd : kMsgNoRightChange).because(CardRefusal::Rights);
  qint64 written = rowId.value_or(0);
  const Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(db);
    // The asset's present account, group, unit and rates.
    if (Result a = run(q,
                       "SELECT o.osnKonto, o.osnNomen, o.osnDelEdinica, n.nomProcent, o.osnNadPropis FROM dOsnSr o "
                       "LEFT JOIN dNomen n ON n.nomKluc = o.osnNomen WHERE o.osnKluc = ?",
                       {asset});
        !a)
      return a;
    if (!q.next()) return Result::refused("Nema takvo osnovno sredstvo !!!", "txtOsnSr").because(CardRefusal::NoAsset);
    const QVariantList copies{storedAccount(q.value(0).toString()), q.value(1), q.value(2), q.value(3).toDouble(),
                              q.value(4).toDouble()};
    QVariantList values{asset, month, *kind, workDate};
    values << copies << b.opis << amount->toDb();
    QSqlQuery w(db);
    if (adding) {
      if (Result x = run(w,
                         Dialect::insertReturning(
                             "INSERT INTO dAmort (amoSifra, amoMesec, amoVidPromena, amoDatumPresmetka, amoKonto, "
                             "amoNomen, amoDelEdinica, amoProcentAmort, amoProcentNadPropis, amoOpis, amoIznos) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             "amoId"),
                         values);
          !x)
        return x;
      if (w.next()) written = w.value(0).toLongLong();
      return Result::ok();
    }
    values << *rowId;
    if (Result x = run(w,
                       "UPDATE dAmort SET amoSifra = ?, amoMesec = ?, amoVidPromena = ?, amoDatumPresmetka = ?, "
                       "amoKonto = ?, amoNomen = ?, amoDelEdinica = ?, amoProcentAmort = ?, amoProcentNadPropis = ?, "
                       "amoOpis = ?, amoIznos = ? WHERE amoId = ?",
                       values);
        !x)
      return x;
    if (w.numRowsAffected() == 0)
      return Result::refused("Stavkata veke ne postoi (izbrisana e od drug korisnik) !!!").because(CardRefusal::Gone);
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<qint64>::okWith(written);
}

Result deleteMovement(const QSqlDatabase& db, const RightsRow& rights, qint64 rowId) {
  if (rights.level(kRightsField) < kLevelDelete)
    return Result::refused(kMsgNoRightDelete).because(CardRefusal::Rights);
  QSqlQuery q(db);
  return run(q, "DELETE FROM dAmort WHERE amoId = ?", {rowId}, kTitleGreskaBrisenje);
}

report::Launch cardLaunch(const CardAsset& a) {
  report::Launch l = report::Launch::forSession(kCardTemplate);
  const QString company = report::companyData();
  l.dataFiles = {company, company, report::parameterData(), company, company};
  l.naslov = report::Params{{"Broj1", a.code}, {"Tekst1", a.producer}, {"Tekst2", a.supplier}, {"Tekst3", a.insurer}};
  l.sortFields[0] = "+{dAmort.amoMesec}";
  l.sortFields[1] = "+{dAmort.amoVidPromena}";
  l.formula = "{dOsnSr.osnKluc} = {Naslov.Broj1}";
  return l;
}

}  // namespace dx::assets
