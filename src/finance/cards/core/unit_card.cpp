#include "finance/cards/core/unit_card.h"

#include <QSqlQuery>

#include "common/core/db/dialect.h"
#include "common/core/value.h"
#include "finance/cards/core/key_range.h"
#include "finance/core/journal_table.h"

namespace dx::cards {

std::pair<QString, QString> kindBounds(const QString& kindBox) {
  // The kind as kinds are stored: "BP  " typed is the kind "BP".
  if (kindBox.trimmed().isEmpty()) return {QStringLiteral(" "), QString::fromLatin1(kKindAll)};
  const QString kind = nalog::storedKind(kindBox);
  return {kind, kind};
}

std::optional<qint64> readUnitBox(const QString& text, qint64 blank) {
  if (text.trimmed().isEmpty()) return blank;
  const std::optional<qint64> v = value::readWhole(text.trimmed());
  if (!v || *v < 0) return std::nullopt;
  return v;
}

QString badUnitMessage(const QString& text) {
  return QStringLiteral("Pogresna delovna edinica (se ocekuva cel broj): ") + text;
}

QString unitCardSql(const QSqlDatabase& db, const UnitCardFilter& f, QVariantList* params) {
  const Dialect& d = Dialect::of(db);
  const KeyRange range = prefixRange(f.konto);
  QString where = "n.nalKonto >= ?";
  *params << range.lo;
  if (!range.unbounded()) {
    where += " AND n.nalKonto < ?";
    *params << range.hi;
  }
  // The kind and the period are tested on the lines of the account's range
  // (each wrapped in an expression): an index led by the kind or the date
  // would read every account's lines of a wide kind range or period.
  auto line = [](const char* column) { return QString("(CASE WHEN 1 = 1 THEN n.%1 END)").arg(column); };
  const QString vid = line("nalVid");
  const QString datum = line(f.poDokument ? "nalDatIzd" : "nalDatum");
  where += " AND " + d.textCompare(vid, ">=", "?") + " AND " + d.textCompare(vid, "<=", "?");
  where += " AND n.nalPatnik >= ? AND n.nalPatnik <= ?";
  where += QString(" AND %1 >= ? AND %1 <= ?").arg(datum);
  *params << f.vidOd << f.vidDo << f.patnikOd << f.patnikDo << value::dateToDb(f.od) << value::dateToDb(f.doo);
  return "SELECT n.nalKonto, n.nalVid, n.nalBroj, n.nalStavka, n.nalDatum, n.nalDokument, n.nalOpis, n.nalPatnik, "
         "n.nalDolzi, n.nalPobaruva, n.nalDatIzd, n.nalDatDos, n.nalPartner, p.patIme, d.dobIme1 "
         "FROM dNalog n JOIN dPatnik p ON p.patKluc = n.nalPatnik JOIN dDobkup d ON d.dobKluc = n.nalPartner "
         "WHERE " +
         where + " ORDER BY n.nalPatnik, n.nalDatum, n.nalVid, n.nalBroj, n.nalStavka";
}

ResultOf<UnitCard> readUnitCard(const QSqlDatabase& db, const UnitCardFilter& f) {
  QVariantList params;
  const QString sql = unitCardSql(db, f, &params);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;
  UnitCard card;
  while (q.next()) {
    UnitCardLine l;
    l.konto = q.value(0).toString();
    l.vid = q.value(1).toString();
    l.broj = q.value(2).toLongLong();
    l.stavka = q.value(3).toLongLong();
    l.datum = value::dateFromDb(q.value(4));
    l.dokument = q.value(5).toString();
    l.opis = q.value(6).toString();
    l.patnik = q.value(7).toLongLong();
    l.dolzi = Money::fromDb(q.value(8));
    l.pobaruva = Money::fromDb(q.value(9));
    l.datIzd = value::dateFromDb(q.value(10));
    l.datDos = value::dateFromDb(q.value(11));
    l.partner = q.value(12).toLongLong();
    l.patIme = q.value(13).toString();
    l.dobIme = q.value(14).toString();
    card.dolzi += l.dolzi;
    card.pobaruva += l.pobaruva;
    l.saldo = card.dolzi - card.pobaruva;
    card.lines.push_back(std::move(l));
  }
  return ResultOf<UnitCard>::okWith(std::move(card));
}

// ---- the prints -------------------------------------------------------------

const char* unitCardTemplate(UnitCardPrint p) {
  switch (p) {
    case UnitCardPrint::BezPartner: return kTplAnKartPatnik;
    case UnitCardPrint::SoPartner: return kTplAnKartPatnSoPartner;
    case UnitCardPrint::Qelvan: return kTplQelvan47;
    case UnitCardPrint::QelvanZbirno: return kTplQelvan47Zbirno;
  }
  return kTplAnKartPatnik;
}

report::Params unitCardNaslov(const UnitCardFilter& f, const UnitCardHeading& h) {
  return {{"Datum1", f.od},
          {"Datum2", f.doo},
          {"Tekst1", f.konto},
          {"Tekst2", f.vidOd},
          {"Tekst3", f.vidDo},
          {"Tekst4", " "},
          {"Tekst5", h.imePatnik},
          {"Tekst6", h.imeKonto},
          {"Tekst7", "site dokumenti"},
          {"Broj1", f.patnikOd},
          {"Broj2", f.patnikDo},
          {"Broj3", 3},
          {"Broj4", 0},
          {"Broj5", f.doo.isValid() ? f.doo.month() : 0},
          {"Broj6", 0},
          {"Broj7", static_cast<qint64>(f.konto.size())},
          {"Tekst10", f.poDokument ? "po datum na Dokument" : "po datum na Nalog"}};
}

QString unitCardFormula(UnitCardPrint p, const UnitCardFilter& f) {
  if (p == UnitCardPrint::Qelvan || p == UnitCardPrint::QelvanZbirno)
    return "(Left({Dnalog.nalKonto}, 1) = '4' or Left({Dnalog.nalKonto}, 1) = '7')and {Dnalog.nalPatnik} >= "
           "{Naslov.Broj1} and {Dnalog.nalPatnik} <= {Naslov.Broj2} and {dNalog.nalVid} >= {Naslov.Tekst2} and "
           "{dNalog.nalVid} <= {Naslov.Tekst3} and {dNalog.nalVid} <> 'DDV' and {dPatnik.patRabatSki} = "
           "{Naslov.Broj5}";
  // The period bounds the date the heading names.
  const QString datum = f.poDokument ? "{Dnalog.nalDatIzd}" : "{Dnalog.nalDatum}";
  return QString("Left({Dnalog.nalKonto}, {Naslov.Broj7}) = {Naslov.Tekst1} and %1 >= {Naslov.Datum1} and %1 <= "
                 "{Naslov.Datum2} and {Dnalog.nalPatnik} >= {Naslov.Broj1} and {Dnalog.nalPatnik} <= {Naslov.Broj2} "
                 "and {dNalog.nalVid} >= {Naslov.Tekst2} and {dNalog.nalVid} <= {Naslov.Tekst3}")
      .arg(datum);
}

std::vector<QString> unitCardSorts(UnitCardPrint p) {
  if (p == UnitCardPrint::Qelvan || p == UnitCardPrint::QelvanZbirno)
    return {"+{Dnalog.nalPatnik}", "+{Dnalog.nalKonto}", "+{Dnalog.nalDatum}", "+{Dnalog.nalDokument}"};
  return {"+{Dnalog.nalPatnik}", "+{Dnalog.nalDatum}", "+{Dnalog.nalDokument}", QString()};
}

bool unitCardNamesPartners(UnitCardPrint p) { return p != UnitCardPrint::BezPartner; }
bool unitCardNamesChart(UnitCardPrint p) { return p == UnitCardPrint::Qelvan || p == UnitCardPrint::QelvanZbirno; }

}  // namespace dx::cards
