#include "finance/openitems/core/ageing.h"

#include <QSqlQuery>
#include <limits>

#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/value.h"

namespace dx::openitems {

ResultOf<KontoLookup> lookUpKonto(const QSqlDatabase& db, const QString& konto) {
  KontoLookup k;
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT COUNT(*) FROM dKplan", {}, kTitleGreskaCitanje); !r) return r;
  k.chartEmpty = !q.next() || q.value(0).toLongLong() == 0;
  if (k.chartEmpty) return ResultOf<KontoLookup>::okWith(k);
  // The typed text is the key as a value: compared exactly, never as syntax.
  const QString sql = "SELECT kplNaziv, kplPartner FROM dKplan WHERE " + Dialect::of(db).exactEquals("kplKonto", konto);
  if (Result r = run(q, sql, {konto}, kTitleGreskaCitanje); !r) return r;
  if (q.next()) {
    k.found = true;
    k.naziv = q.value(0).toString();
    k.partner = q.value(1).toInt() != 0;
  }
  return ResultOf<KontoLookup>::okWith(k);
}

QString proposedAgeingAccount(const QSqlDatabase& db) {
  QSqlQuery q(db);
  const QString sql = "SELECT MIN(kplKonto) FROM dKplan WHERE kplKonto LIKE ? AND kplKnizi <> 0 AND kplPartner <> 0";
  if (run(q, sql, {QString("120%")}) && q.next() && !q.value(0).toString().isEmpty()) return q.value(0).toString();
  return "12000";
}

Selection ageingSelection(const AgeingBoxes& b) {
  Selection s;
  s.konto = b.konto;
  s.od = b.od;
  s.doo = b.doo;
  s.period = b.dospeani ? PeriodTest::Due : PeriodTest::Issued;
  s.patnici = b.patnik == 0 ? std::pair<qint64, qint64>{0, kSitePatnici} : std::pair<qint64, qint64>{b.patnik, b.patnik};
  return s;
}

QString lastUnit(const AgeingBoxes& b) {
  return QString::number(b.patnik == 0 ? kSitePatnici : b.patnik);
}

QStringList bucketTitles(const std::array<QString, 3>& koloni) {
  return {"do " + koloni[0], "do " + koloni[1], "do " + koloni[2], "nad " + koloni[2]};
}

std::optional<qint64> dayLimit(const QString& text) {
  std::optional<qint64> n = value::readWhole(text.trimmed());
  // Days past due are 32-bit: a limit beyond them could never be reached.
  if (!n || *n < std::numeric_limits<qint32>::min() || *n > std::numeric_limits<qint32>::max()) return std::nullopt;
  return n;
}

report::Launch dospevaLaunch(const AgeingBoxes& b) {
  std::array<QString, 3> koloni = b.koloni;
  for (QString& k : koloni)
    if (k.isEmpty()) k = "0";
  const QStringList titles = bucketTitles(koloni);
  report::Launch l = report::Launch::forSession("J:\\Dizivevaz\\crDospeva.rpt");
  l.dataFiles[0] = report::parameterData();
  report::Params p{{"Datum1", b.od},
                   {"Datum2", b.doo},
                   {"Tekst1", b.konto},
                   {"Tekst2", titles[0]},
                   {"Tekst3", titles[1]},
                   {"Tekst4", titles[2]},
                   {"Tekst5", titles[3]},
                   {"Tekst6", b.dospeani ? "samo dospeanite" : "site otvoreni stavki"},
                   {"Tekst7", "site dokumenti"}};
  for (int i = 0; i < 3; ++i) p.emplace_back(QString("Broj%1").arg(i + 1), dayLimit(koloni[i]).value_or(0));
  for (int i = 4; i <= 7; ++i) p.emplace_back(QString("Broj%1").arg(i), 0);
  l.naslov = p;
  l.sortFields[0] = "+{DatIOS.Partner}";
  l.sortFields[1] = "+{DatIOS.BrojDok}";
  l.formula = "{Datios.Dolzi} <> 0 or {Datios.Pobaruva} <> 0 ";
  return l;
}

}  // namespace dx::openitems
