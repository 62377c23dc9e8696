#include "finance/cards/core/account_card.h"

#include <QSqlQuery>

#include "common/core/db/db_error.h"
#include "common/core/db/dialect.h"
#include "common/core/db/row_reader.h"
#include "common/core/db/stored_value.h"
#include "common/core/value.h"
#include "finance/cards/core/key_range.h"
#include "finance/core/journal_table.h"

namespace dx::cards {

QString cardSql(const QSqlDatabase& db, const CardFilter& f, QVariantList* params) {
  const Dialect& d = Dialect::of(db);
  const QString datum = f.poDokument ? "nalDatIzd" : "nalDatum";
  QStringList where;
  // The account first: an index led by the account drives the read.
  if (f.prefix) {
    const KeyRange r = prefixRange(f.konto);
    where << "nalKonto >= ?";
    *params << r.lo;
    if (!r.unbounded()) {
      where << "nalKonto < ?";
      *params << r.hi;
    }
  } else {
    // The account as codes compare: also the lines an earlier build stored
    // under it with trailing blanks ("40000 ").
    const auto [konto, kontoValues] = d.textKeyRange("nalKonto", f.konto);
    where << konto;
    *params << kontoValues;
  }
  if (f.partner > 0) {
    where << "nalPartner = ?";
    *params << f.partner;
  }
  where << datum + " >= ?" << datum + " <= ?";
  *params << value::dateToDb(f.od) << value::dateToDb(f.doo);
  // The kinds and units: a file tests them on each line read, never through
  // an index led by the kind (the journal's own key), which would read the
  // whole year; a server tests the columns as they are, so that it weighs
  // the ranges by the columns' statistics (most often every kind and unit)
  // and not as a guess that leaves a partner's thousand lines one row.
  const QString vid = d.testedOnly("nalVid");
  where << d.textCompare(vid, ">=", "?") << d.textCompare(vid, "<=", "?");
  // The bounds as kinds are stored, without trailing blanks ("BP  " typed is
  // the kind "BP"); a box of blanks alone is the blank below every kind.
  *params << value::orBlank(nalog::storedKind(f.vidOd)) << value::orBlank(nalog::storedKind(f.vidDo));
  const QString patnik = d.testedOnly("nalPatnik");
  where << patnik + " >= ?" << patnik + " <= ?";
  *params << f.patnikOd << f.patnikDo;
  if (!f.deviza.isEmpty()) {
    where << "nalDeviza = ?";
    *params << f.deviza;
  }
  const QString dolzi = f.devizi ? "nalDevDolzi" : "nalDolzi";
  const QString pobaruva = f.devizi ? "nalDevPobaruva" : "nalPobaruva";
  // The journal drives the read (CROSS JOIN keeps the order on files); a
  // line whose partner or unit has no row is not on the card.
  return QString(
             "SELECT nalKonto, nalVid, nalBroj, nalStavka, nalDatIzd, nalDokument, nalOpis, nalPartner, nalPatnik, "
             "%1, %2, nalDatDos, nalDeviza, dobIme1, patIme, nalDatum "
             "FROM dNalog CROSS JOIN dDobkup CROSS JOIN dPatnik "
             "WHERE nalPartner = dobKluc AND nalPatnik = patKluc AND %3 "
             "ORDER BY %4, nalVid, nalBroj, nalStavka LIMIT %5")
      .arg(dolzi, pobaruva, where.join(" AND "), datum)
      .arg(kCardLineLimit + 1);
}

ResultOf<Card> readCard(const QSqlDatabase& db, const CardFilter& f) {
  QVariantList params;
  const QString sql = cardSql(db, f, &params);
  // The rows straight from the engine, each value in its own form (in one
  // request on a server).
  RowReader rows(db, sql, params);
  Card c;
  c.lines.reserve(256);
  StoredValue v[16];
  while (rows.next()) {
    if (static_cast<int>(c.lines.size()) == kCardLineLimit) {
      c.lines.clear();
      c.lines.shrink_to_fit();
      c.dolzi = c.pobaruva = Money();
      c.tooMany = true;
      return ResultOf<Card>::okWith(std::move(c));
    }
    rows.values(0, 16, v);
    CardLine& l = c.lines.emplace_back();
    l.konto = v[0].string();
    l.vid = v[1].string();
    l.broj = v[2].longValue();
    l.stavka = v[3].longValue();
    l.datIzd = v[4].dateValue();
    l.dokument = v[5].string();
    l.opis = v[6].string();
    l.partner = v[7].longValue();
    l.patnik = v[8].longValue();
    l.dolzi = v[9].money();
    l.pobaruva = v[10].money();
    l.datDos = v[11].dateValue();
    l.deviza = f.devizi ? v[12].string() : QStringLiteral(" ");
    l.imePartner = v[13].string();
    l.imePatnik = v[14].string();
    l.datum = v[15].dateValue();
    c.dolzi = c.dolzi + l.dolzi;
    c.pobaruva = c.pobaruva + l.pobaruva;
    l.saldo = c.dolzi - c.pobaruva;
  }
  if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
  return ResultOf<Card>::okWith(std::move(c));
}

QString kindsTo(const QString& vidOd) {
  return vidOd.isEmpty() || vidOd == " " ? QString::fromLatin1(kAllKindsTo) : vidOd;
}

qint64 unitsTo(qint64 patnikOd) { return patnikOd == 0 ? kAllUnitsTo : patnikOd; }

std::optional<qint64> wholeBox(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return 0;
  for (QChar ch : t)
    if (ch < '0' || ch > '9') return std::nullopt;
  if (t.size() > 15) return std::nullopt;
  return t.toLongLong();
}

CounterEntry counterEntry(const QString& konto, const QString& dokument, qint64 patnik, const QString& imePatnik,
                          Money receivable, Money payable) {
  CounterEntry e;
  e.dokument = dokument;
  e.patnik = patnik;
  e.imePatnik = imePatnik;
  const QString klasa = konto.trimmed().left(3);
  if (klasa == "120" || klasa == "121") e.pobaruva = receivable;
  if (klasa == "220" || klasa == "221") e.dolzi = payable;
  return e;
}

CounterEntry counterEntry(const QString& konto, const CardLine& line) {
  return counterEntry(konto, line.dokument, line.patnik, line.imePatnik, line.dolzi, line.pobaruva);
}

std::optional<RoadCopy> roadCopy(const CardRequest& r) {
  RoadCopy c;
  c.konto = r.konto;
  c.partner = r.partner;
  switch (r.road) {
    case Road::Nalog:
      return c;
    case Road::Faktura:
      c.konto = "12000";
      return c;
    case Road::SpecDenari:
    case Road::SinKartica:
      c.datPoc = r.datPoc;
      c.datZav = r.datZav;
      return c;
    case Road::SpecDevizi:
      c.datPoc = r.datPoc;
      c.datZav = r.datZav;
      c.deviza = r.deviza;
      c.devizi = true;
      return c;
    case Road::Pobaruvanja:
    case Road::Obvrski:
      c.konto = r.road == Road::Pobaruvanja ? "12000" : "22000";
      c.datPoc = r.datPoc;
      c.datZav = r.datZav;
      return c;
    case Road::Ios:
      c.datPoc = r.datPoc;
      c.datZav = r.datZav;
      c.deviza = r.deviza;
      // A currency that compares above a blank switches to currency amounts.
      c.devizi = r.deviza > QStringLiteral(" ");
      return c;
    case Road::GlKniga:
    case Road::Dospeanost:
    case Road::SpecPatnik:
      return std::nullopt;
  }
  return std::nullopt;
}

QString cardTemplate(CardPrint p) {
  switch (p) {
    case CardPrint::BezPatnik: return QStringLiteral("J:\\Dizivevaz\\crAnKartica.rpt");
    case CardPrint::SoPatnik: return QStringLiteral("J:\\Dizivevaz\\crAnKartSoPatnik.rpt");
    case CardPrint::Zbirna: return QStringLiteral("J:\\Dizivevaz\\crAnKarticaZbirna.rpt");
  }
  return {};
}

report::Params cardNaslov(const CardHeader& h) {
  return report::Params{
      {"Datum1", value::readDate(h.datPoc)},
      {"Datum2", value::readDate(h.datZav)},
      {"Tekst1", h.konto},
      {"Tekst2", " "},
      {"Tekst3", " "},
      {"Tekst4", " "},
      {"Tekst5", h.imeDob},
      {"Tekst6", h.imeKonto},
      {"Tekst7", h.deviza.isEmpty() ? QStringLiteral("Site") : h.deviza},
      {"Broj1", wholeBox(h.sifDob).value_or(0)},
      {"Broj2", static_cast<qint64>(h.konto.size())},
      {"Broj3", 0},
      {"Broj4", 0},
      {"Broj5", 0},
      {"Broj6", 0},
      {"Broj7", h.devizi ? 1 : 0},
  };
}

const report::GridColumns& cardIzlezColumns() {
  static const report::GridColumns cols{
      {0, "Datum1"}, {1, "Datum2"}, {2, "Datum3"}, {3, "Broj1"},  {4, "Broj2"},  {5, "Broj3"},
      {6, "Broj4"},  {7, "Tekst1"}, {8, "Tekst2"}, {9, "Tekst3"}, {10, "Tekst4"}, {11, "Tekst5"},
      {12, "Tekst6"}, {13, "Tekst7"}, {14, "Iznos1"}, {15, "Iznos2"}, {16, "Iznos3"}};
  return cols;
}

std::vector<QStringList> cardIzlezRows(const std::vector<CardLine>& lines) {
  std::vector<QStringList> rows;
  rows.reserve(lines.size());
  for (const CardLine& l : lines)
    rows.push_back({value::date(l.datum), value::date(l.datIzd), value::date(l.datDos), QString::number(l.broj),
                    QString::number(l.stavka), QString::number(l.partner), QString::number(l.patnik), l.vid,
                    l.dokument, l.deviza, l.konto, l.opis, l.imePartner, l.imePatnik, value::exact(l.dolzi, 2),
                    value::exact(l.pobaruva, 2), value::exact(l.saldo, 2)});
  return rows;
}

}  // namespace dx::cards
