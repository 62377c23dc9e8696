#include "common/core/session.h"

#include <algorithm>

#include "common/core/clock.h"

namespace dx {

namespace {
const char* const kCallerNames[] = {
    "PovikuvacVirman", "PovikuvacSpecKartica", "PovikuvacLager", "PovikuvacOpsto", "PovikuvacOsnSr",
    "PovikuvacPromeni", "PovikuvacProizvodstvo", "PovikuvacIzvestaj", "PovikuvacSifrarnik",
    "PovikuvacNalog", "PovikuvacKartica", "PovikuvacSinKartica", "PovikuvacIOS",
    "PovikuvacNivelacija", "PovikuvacNalPregled", "PovikuvacFakturaMag", "PovikuvacFaktura",
    "PovikuvacFaktPreglMat", "PovikuvacPriemMag", "PovikuvacPriemProd", "PovikuvacPriemPreglMat",
    "PovikuvacPriemProdPregl", "PovikuvacFaktPregled", "PovikuvacPriem", "PovikuvacTrosoci"};
static_assert(sizeof(kCallerNames) / sizeof(kCallerNames[0]) == static_cast<int>(Caller::Count));

Firma& theSession() {
  static Firma f;
  return f;
}

SessionChangeGuard& theGuard() {
  static SessionChangeGuard g;
  return g;
}
}  // namespace

const char* callerName(Caller c) { return kCallerNames[static_cast<int>(c)]; }

int rightsFieldIndex(const QString& field) {
  for (int i = 0; i < static_cast<int>(kRightsFields.size()); ++i)
    if (field.compare(QLatin1StringView(kRightsFields[i]), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int RightsRow::level(const QString& field) const {
  if (!open || !hasRow) return 0;
  const int i = rightsFieldIndex(field);
  return i < 0 ? 0 : levels[i];
}

Firma& firma() { return theSession(); }
void resetSession() { theSession() = Firma{}; }

void setSessionChangeGuard(SessionChangeGuard guard) { theGuard() = std::move(guard); }
bool hasSessionChangeGuard() { return static_cast<bool>(theGuard()); }
bool prepareSessionChange() {
  // A copy: the guard may close windows that install or remove guards.
  const SessionChangeGuard g = theGuard();
  return !g || g();
}

QSqlDatabase bazaFirma() { return QSqlDatabase::database(kBazaFirma, false); }
QSqlDatabase bazaPristap() { return QSqlDatabase::database(kBazaPristap, false); }
QSqlDatabase bazaNaslov() { return QSqlDatabase::database(kBazaNaslov, false); }

QDate rabotenDatumZa(int aktivnaGodina, const QDate& t) {
  return t.year() == aktivnaGodina ? t : QDate(aktivnaGodina, 12, 31);
}

static QDate defaultDate(int mode, const QDate& raboten, int godina, const QDate& t, const QDate& podrazbiran) {
  switch (mode) {
    case 1: {
      if (t.year() != godina) return QDate(godina, 12, 31);
      const int month = raboten.isValid() ? raboten.month() : t.month();
      QDate d(godina, month, 1);
      // A day that the work month does not have falls on its last day.
      return QDate(godina, month, std::min(t.day(), d.daysInMonth()));
    }
    case 2: return QDate(2000, 1, 1);
    case 3: return QDate(godina, 1, 1);
    case 4: return QDate(godina, 12, 31);
    case 5: return podrazbiran;
    case 6: return QDate(1900, 1, 1);
    default: return raboten;
  }
}

static QString two(int v) { return QString::number(v).rightJustified(2, '0'); }

static QString completePart(const QString& part, int value) {
  // part has exactly two characters
  if (part == "__") return two(value);
  const QChar c1 = part.at(0), c2 = part.at(1);
  const bool c2digit = c2 >= '0' && c2 <= '9';
  if (!c2digit && c1 != '_') return QString("0") + c1;
  return part;
}

QString dopolniDatum(const QString& typed, int mode, const QDate& raboten, int godina, const QDate& t,
                     const QDate& podrazbiran) {
  // A date typed as its eight digits alone ("10032013") is the date with
  // its dashes, as the date check reads it.
  const QString trimmed = typed.trimmed();
  const bool digitsAlone =
      trimmed.size() == 8 && std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isDigit(); });
  const QString dashed = digitsAlone ? trimmed.left(2) + "-" + trimmed.mid(2, 2) + "-" + trimmed.mid(4) : typed;
  QString text = dashed.left(10).leftJustified(10, ' ');
  const QDate def = defaultDate(mode, raboten, godina, t, podrazbiran);
  QString day = completePart(text.mid(0, 2), def.isValid() ? def.day() : 0);
  QString month = completePart(text.mid(3, 2), def.isValid() ? def.month() : 0);
  QString year = text.mid(6, 4);
  if (year == "____") year = QString::number(def.isValid() ? def.year() : 0).rightJustified(4, '0');
  int leading = 0;
  for (QChar c : year) {
    if (!c.isDigit()) break;
    leading = leading * 10 + c.digitValue();
  }
  if (leading < 1900 || leading > 2050) year = "0000";
  return day + "-" + month + "-" + year;
}

void DopolniDatum() {
  Firma& f = firma();
  f.TekstDatum = dopolniDatum(f.TekstDatum, f.RezimDatum, f.RabotenDatum, f.AktivnaGodina, today(),
                              f.DatumPodrazbiran);
}

void PresmetajCasovi() {
  Firma& f = firma();
  f.PeriodOd = QDate(f.CasoviGodina, f.CasoviMesec, 1);
  f.DenoviMesec = f.PeriodOd.isValid() ? f.PeriodOd.daysInMonth() : 0;
  f.PeriodDo = QDate(f.CasoviGodina, f.CasoviMesec, f.DenoviMesec > 0 ? f.DenoviMesec : 1);
  PresmetajCasoviPeriod();
}

void PresmetajCasoviPeriod() {
  Firma& f = firma();
  int hours = 0;
  if (f.PeriodOd.isValid() && f.PeriodDo.isValid()) {
    while (f.PeriodOd <= f.PeriodDo) {
      if (f.PeriodOd.dayOfWeek() <= 5) hours += 8;
      f.PeriodOd = f.PeriodOd.addDays(1);
    }
  }
  f.RabotniCasovi = static_cast<std::int16_t>(hours);
}

}  // namespace dx
