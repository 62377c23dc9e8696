#include "vat/core/book_row.h"

#include "common/core/db/db.h"
#include "common/core/value.h"

namespace dx::vat {

QString bookSelect(const char* extra) {
  return QStringLiteral(
             "SELECT kniVid, kniStavka, kniArhBroj, kniArhDatum, kniFraBroj, kniDatum, kniDospeva, kniPartner, "
             "kniPatnik, kniKontoVk, kniIznosVk, kniKonto1, kniIznos1, kniKonto2, kniIznos2, kniKonto3, kniIznos3, "
             "kniKonto4, kniIznos4, kniKonto5, kniIznos5, kniOsnov18, kniOsnov5, kniOsnov0, kniDDV18, kniDDV5, "
             "kniZabeleska") +
         QString::fromLatin1(extra) + QStringLiteral(" FROM dKniga ");
}

BookEntry bookEntryFromRow(const QSqlQuery& q) {
  BookEntry e;
  e.side = q.value(0).toInt() == 1 ? Side::Izlezni : Side::Vlezni;
  e.stavka = q.value(1).toLongLong();
  e.nalog = q.value(2).toLongLong();
  e.arhDatum = value::dateFromDb(q.value(3));
  e.fraBroj = q.value(4).toString();
  e.fraDatum = value::dateFromDb(q.value(5));
  e.fraDospeva = value::dateFromDb(q.value(6));
  e.partner = q.value(7).toLongLong();
  e.patnik = q.value(8).toLongLong();
  e.kontoVk = q.value(9).toString();
  e.iznosVk = Money::fromDb(q.value(10));
  for (int i = 0; i < 5; ++i) {
    e.konto[i] = q.value(11 + 2 * i).toString();
    e.iznos[i] = Money::fromDb(q.value(12 + 2 * i));
  }
  e.osnov18 = Money::fromDb(q.value(21));
  e.osnov5 = Money::fromDb(q.value(22));
  e.osnov0 = Money::fromDb(q.value(23));
  e.ddv18 = Money::fromDb(q.value(24));
  e.ddv5 = Money::fromDb(q.value(25));
  e.zabeleska = q.value(26).toString();
  const SideDefaults d = sideDefaults(e.side);
  e.vidNalog = d.vidNalog;
  e.kontoDdv18 = d.kontoDdv18;
  e.kontoDdv5 = d.kontoDdv5;
  return e;
}

Result writeBookRow(const QSqlDatabase& db, const BookEntry& e, qint64 arhBroj, bool insert, bool amounts,
                    const QStringList& extraCols, const QVariantList& extraVals) {
  static const char* const kAmountCols[5] = {"kniIznos1", "kniIznos2", "kniIznos3", "kniIznos4", "kniIznos5"};
  static const char* const kAccountCols[5] = {"kniKonto1", "kniKonto2", "kniKonto3", "kniKonto4", "kniKonto5"};
  QStringList cols{"kniArhBroj", "kniArhDatum", "kniFraBroj", "kniDatum", "kniDospeva", "kniPartner", "kniPatnik"};
  QVariantList vals{arhBroj,   value::dateToDb(e.arhDatum),   e.fraBroj, value::dateToDb(e.fraDatum),
                    value::dateToDb(e.fraDospeva), e.partner, e.patnik};
  if (amounts) {
    cols << "kniKontoVk" << "kniIznosVk";
    vals << e.kontoVk << e.iznosVk.toDb();
    for (int i = 0; i < 5; ++i) {
      cols << kAccountCols[i] << kAmountCols[i];
      vals << e.konto[i] << e.iznos[i].toDb();
    }
    cols << "kniOsnov18" << "kniOsnov5" << "kniOsnov0" << "kniDDV18" << "kniDDV5" << "kniZabeleska";
    vals << e.osnov18.toDb() << e.osnov5.toDb() << e.osnov0.toDb() << e.ddv18.toDb() << e.ddv5.toDb()
         << (e.zabeleska.trimmed().isEmpty() ? QStringLiteral(" ") : e.zabeleska);
    cols << extraCols;
    vals << extraVals;
  }
  QSqlQuery q(db);
  if (insert) {
    cols << "kniVid" << "kniStavka";
    vals << static_cast<int>(e.side) << e.stavka;
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << "?";
    return run(q, "INSERT INTO dKniga (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")", vals);
  }
  QStringList sets;
  for (const QString& c : cols) sets << c + " = ?";
  vals << static_cast<int>(e.side) << e.stavka;
  return run(q, "UPDATE dKniga SET " + sets.join(", ") + " WHERE kniVid = ? AND kniStavka = ?", vals);
}

}  // namespace dx::vat
