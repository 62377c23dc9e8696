#include "payroll/core/employee.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/doc/as_read.h"
#include "common/core/value.h"
#include "payroll/core/pay_codes.h"
#include "payroll/core/references.h"

namespace dx::payroll {

namespace {

constexpr int kLevelAdd = 2, kLevelChange = 3, kLevelDelete = 4;

double numberOf(const QString& text) { return value::readNumber(text.trimmed()).value_or(0); }

// The columns after the key, in the order of the boxes.
const char* const kColumns[] = {"kadPrezime",    "kadTatIme",     "kadIme",         "kadDelEdinica", "kadRbrSpisok",
                                "kadProfCentar", "kadLicnaKarta", "kadMaticBroj",   "kadRabKniska",  "kadStepenKval",
                                "kadZanimanje",  "kadRabMesto",   "kadKolonaSloz",  "kadKoefSloz",   "kadRabOdnos",
                                "kadVraboten",   "kadPrestanok",  "kadBodRZ",       "kadBodMT",      "kadHrana",
                                "kadPrevoz",     "kadMleko",      "kadBanka",       "kadNacinIsplata", "kadTekStedna",
                                "kadUlica",      "kadMesto",      "kadPtt",         "kadTelefon",    "kadMobilen",
                                "kadSindikat"};
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

enum class Kind { Text, Whole, Number, Date, YesNo };
struct Field {
  QString EmployeeBoxes::* box;
  Kind kind;
};
const Field kFields[] = {
    {&EmployeeBoxes::prezime, Kind::Text},      {&EmployeeBoxes::tatIme, Kind::Text},
    {&EmployeeBoxes::ime, Kind::Text},          {&EmployeeBoxes::delEdinica, Kind::Whole},
    {&EmployeeBoxes::rbrSpisok, Kind::Whole},   {&EmployeeBoxes::profCentar, Kind::Text},
    {&EmployeeBoxes::licnaKarta, Kind::Text},   {&EmployeeBoxes::maticBroj, Kind::Text},
    {&EmployeeBoxes::rabKniska, Kind::Text},    {&EmployeeBoxes::stepenKval, Kind::Text},
    {&EmployeeBoxes::zanimanje, Kind::Text},    {&EmployeeBoxes::rabMesto, Kind::Text},
    {&EmployeeBoxes::kolonaSloz, Kind::Whole},  {&EmployeeBoxes::koefSloz, Kind::Whole},
    {&EmployeeBoxes::rabOdnos, Kind::Whole},    {&EmployeeBoxes::vraboten, Kind::Date},
    {&EmployeeBoxes::prestanok, Kind::Date},    {&EmployeeBoxes::bodRZ, Kind::Number},
    {&EmployeeBoxes::bodMT, Kind::Number},      {&EmployeeBoxes::hrana, Kind::Whole},
    {&EmployeeBoxes::prevoz, Kind::Whole},      {&EmployeeBoxes::mleko, Kind::Whole},
    {&EmployeeBoxes::banka, Kind::Whole},       {&EmployeeBoxes::nacinIsplata, Kind::Whole},
    {&EmployeeBoxes::tekStedna, Kind::Text},    {&EmployeeBoxes::ulica, Kind::Text},
    {&EmployeeBoxes::mesto, Kind::Text},        {&EmployeeBoxes::ptt, Kind::Text},
    {&EmployeeBoxes::telefon, Kind::Text},      {&EmployeeBoxes::mobilen, Kind::Text},
};
static_assert(std::size(kFields) + 1 == std::size(kColumns));

// The stored value of a box; nullopt when a number box holds no number.
std::optional<QVariant> stored(const QString& text, Kind kind) {
  const QString t = text.trimmed();
  switch (kind) {
    case Kind::Text: return QVariant(text);
    case Kind::Whole: {
      if (t.isEmpty()) return QVariant(qint64(0));
      const std::optional<qint64> w = value::readWhole(t);
      if (!w) return std::nullopt;
      return QVariant(*w);
    }
    case Kind::Number: {
      if (t.isEmpty()) return QVariant(0.0);
      const std::optional<double> n = value::readNumber(t);
      if (!n) return std::nullopt;
      return QVariant(*n);
    }
    case Kind::Date: return value::dateToDb(value::readDate(t));
    case Kind::YesNo: return value::yesNoToDb(false);
  }
  return std::nullopt;
}

QString shown(const QVariant& v, Kind kind) {
  switch (kind) {
    case Kind::Text: return v.toString();
    case Kind::Whole: return v.isNull() ? QStringLiteral("0") : QString::number(v.toLongLong());
    case Kind::Number: return v.isNull() ? QStringLiteral("0") : QString::number(v.toDouble(), 'g', 15);
    case Kind::Date: return value::date(value::dateFromDb(v));
    case Kind::YesNo: return {};
  }
  return {};
}

}  // namespace

EmployeeBoxes newEmployeeBoxes(const QString& profCentar, const QDate& rabotenDatum) {
  EmployeeBoxes b;
  b.delEdinica = "1";
  b.rbrSpisok = "0";
  b.profCentar = profCentar;
  b.stepenKval = "5";
  b.kolonaSloz = "0";
  b.koefSloz = "0";
  b.rabOdnos = "1";
  b.vraboten = value::date(rabotenDatum);
  b.prestanok = value::date(kNoLeaving);
  b.bodRZ = "1";
  b.bodMT = "0";
  b.hrana = "0";
  b.prevoz = "0";
  b.mleko = "0";
  b.banka = "1";
  b.nacinIsplata = "3";
  return b;
}

ResultOf<qint64> proposeEmployeeKey(const QSqlDatabase& db) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT MAX(kadKluc) FROM dKadrova", {}, kTitleGreskaCitanje); !r) return r;
  const qint64 last = q.next() ? q.value(0).toLongLong() : 0;
  return ResultOf<qint64>::okWith(last + 1);
}

std::vector<BoxRefusal> employeeRefusals(const EmployeeBoxes& b) {
  std::vector<BoxRefusal> out;
  auto check = [&](bool fails, const char* text, const char* title, const char* box) {
    if (fails) out.push_back({text, title, box});
  };
  check(b.kluc.isEmpty(), "Molam vnesete SIFRA na vraboteniot", "NEPRAVILNA SIFRA !!!", "txtKluc");
  check(numberOf(b.banka) == 0, "Molam vnesete BANKA ", "NEPRAVILNA  BANKA !!!", "txtBanka");
  check(b.ime.isEmpty(), "Molam vnesete IME ", "NEPRAVILNO  IME !!!", "txtIme");
  check(b.prezime.isEmpty(), "Molam vnesete PREZIME", "NEPRAVILNO PREZIME !!!", "txtPrezime");
  check(numberOf(b.bodRZ) == 0, "Molam vnesete BODOVI ZA RABOTNI ZADACI", "NEPRAVILNI BODOVI !!!", "txtBodRZ");
  check(numberOf(b.nacinIsplata) == 0, "Molam vnesete nacin na ISPLATA na platata", "NEPRAVILNA  ISPLATA !!!",
        "txtIsplata");
  check(numberOf(b.rabOdnos) == 0, "Molam vnesete VID NA RABOTEN ODNOS", "NEPRAVILEN  RABOTEN  ODNOS !!!",
        "txtRabOdnos");
  check(numberOf(b.delEdinica) == 0, "Molam vnesete DELOVNA EDINICA", "NEPRAVILNA DELOVNA EDINICA !!!",
        "txtDelEdinica");
  if (!value::readDate(b.vraboten.trimmed()).isValid())
    out.push_back({"Pogresen datum na vrabotuvanje: " + b.vraboten, {}, "txtDatumVrab"});
  if (!value::readDate(b.prestanok.trimmed()).isValid())
    out.push_back({"Pogresen datum na prestanok: " + b.prestanok, {}, "txtDatumPrest"});
  return out;
}

void fillFirstEmpty(EmployeeBoxes& b) {
  struct Filler {
    QString EmployeeBoxes::* box;
    const char* text;
  };
  static const Filler order[] = {{&EmployeeBoxes::ulica, "   "},  {&EmployeeBoxes::tatIme, "  "},
                                 {&EmployeeBoxes::ptt, "   "},    {&EmployeeBoxes::licnaKarta, "   "},
                                 {&EmployeeBoxes::mesto, "   "},  {&EmployeeBoxes::bodMT, "0"},
                                 {&EmployeeBoxes::hrana, "0"},    {&EmployeeBoxes::prevoz, "0"},
                                 {&EmployeeBoxes::mleko, "0"}};
  for (const Filler& f : order)
    if ((b.*f.box).isEmpty()) {
      b.*f.box = QString::fromLatin1(f.text);
      return;
    }
}

ResultOf<qint64> saveEmployee(const QSqlDatabase& db, const RightsRow& rights, const EmployeeBoxes& b,
                              std::optional<qint64> storedKey, const EmployeeBoxes* asRead) {
  const int need = storedKey ? kLevelChange : kLevelAdd;
  if (rights.level(kRightsField) < need)
    return Result::refused(storedKey ? kMsgNoRightChange : kMsgNoRightAdd).shownAs(MsgIcon::Information);
  if (const std::vector<BoxRefusal> r = employeeRefusals(b); !r.empty())
    return Result::refused(r.back().text).shownAs(MsgIcon::Question, r.back().title);
  QVariantList values;
  for (const Field& f : kFields) {
    const std::optional<QVariant> v = stored(b.*f.box, f.kind);
    if (!v) return Result::refused(QString::fromLatin1(kMsgNoNumber).arg(b.*f.box)).shownAs(MsgIcon::Question);
    values << *v;
  }
  values << value::yesNoToDb(b.sindikat);
  const std::optional<qint64> key = storedKey ? storedKey : value::readWhole(b.kluc.trimmed());
  if (!key || *key <= 0)
    return Result::refused(QString::fromLatin1(kMsgNoNumber).arg(b.kluc)).shownAs(MsgIcon::Question, "NEPRAVILNA SIFRA !!!");
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(db);
    if (Result e = run(q, "SELECT COUNT(*) FROM dKadrova WHERE kadKluc = ?", {*key}, kTitleGreskaCitanje); !e) return e;
    const bool exists = q.next() && q.value(0).toLongLong() > 0;
    q.finish();
    if (!storedKey && exists) return Result::refused(kMsgKeyTaken).shownAs(MsgIcon::Information);
    if (storedKey && !exists)
      return Result::refused(QString::fromLatin1(kMsgEmployeeGone).arg(*key)).shownAs(MsgIcon::Information);
    // Not over another station's change since the window read him.
    if (storedKey && asRead) {
      const ResultOf<std::optional<EmployeeBoxes>> now = readEmployee(db, *key);
      if (!now) return now;
      if (!now.value || !(*now.value == *asRead)) return doc::documentChanged();
    }
    // The municipality he lives in is one of the list (a blank box names none).
    if (!b.ptt.trimmed().isEmpty()) {
      const std::optional<qint64> opstina = value::readWhole(b.ptt.trimmed());
      if (!opstina)
        return Result::refused(QString::fromLatin1(kMunicipalities.missing).arg(b.ptt.trimmed()), "txtPtt")
            .shownAs(MsgIcon::Information);
      CodeCheck codes;
      codes.need(kMunicipalities, *opstina, "txtPtt");
      if (Result c = codes.run(db); !c) return std::move(c).shownAs(MsgIcon::Information);
    }
    QStringList cols;
    for (int i = 0; i < kColumnCount; ++i) cols << kColumns[i];
    if (storedKey) {
      QStringList sets;
      for (const QString& c : cols) sets << c + " = ?";
      QVariantList v = values;
      v << *key;
      return run(q, "UPDATE dKadrova SET " + sets.join(", ") + " WHERE kadKluc = ?", v, kTitleGreskaZapisuvanje);
    }
    QVariantList v{*key};
    v += values;
    return run(q,
               "INSERT INTO dKadrova (kadKluc, " + cols.join(", ") + ") VALUES (" +
                   QStringList(kColumnCount + 1, "?").join(", ") + ")",
               v, kTitleGreskaZapisuvanje);
  });
  if (!r) return r;
  return ResultOf<qint64>::okWith(*key);
}

ResultOf<std::optional<EmployeeBoxes>> readEmployee(const QSqlDatabase& db, qint64 key) {
  QStringList cols;
  for (int i = 0; i < kColumnCount; ++i) cols << kColumns[i];
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT kadKluc, " + cols.join(", ") + " FROM dKadrova WHERE kadKluc = ?", {key},
                     kTitleGreskaCitanje);
      !r)
    return r;
  if (!q.next()) return ResultOf<std::optional<EmployeeBoxes>>::okWith(std::nullopt);
  EmployeeBoxes b;
  b.kluc = QString::number(q.value(0).toLongLong());
  int i = 1;
  for (const Field& f : kFields) b.*f.box = shown(q.value(i++), f.kind);
  b.sindikat = value::yesNoFromDb(q.value(i));
  return ResultOf<std::optional<EmployeeBoxes>>::okWith(b);
}

Result deleteEmployee(const QSqlDatabase& db, const RightsRow& rights, qint64 key) {
  if (rights.level(kRightsField) < kLevelDelete) return Result::refused(kMsgNoRightDelete).shownAs(MsgIcon::Information);
  return inTransaction(db, TxMode::Immediate, [&]() -> Result {
    // An employee the pay rows name stays, and the user is told what names him.
    const ResultOf<QStringList> used = namedBy(db, employeeReferences(), key);
    if (!used) return used;
    if (!used.value.isEmpty())
      return Result::refused(QString::fromLatin1(kMsgEmployeeInUse).arg(key).arg(used.value.join(", ")))
          .shownAs(MsgIcon::Information);
    QSqlQuery q(db);
    return run(q, "DELETE FROM dKadrova WHERE kadKluc = ?", {key}, kTitleGreskaBrisenje);
  });
}

Result mayResetExemptions(const RightsRow& rights) {
  if (rights.level(kRightsField) < kLevelChange) return Result::refused(kMsgNoRightChange).shownAs(MsgIcon::Information);
  return Result::ok();
}

ResultOf<int> resetExemptions(const QSqlDatabase& db, const RightsRow& rights) {
  if (Result may = mayResetExemptions(rights); !may) return may;
  int count = 0;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(db);
    if (Result e = run(q, "UPDATE dKadrova SET kadKoefSloz = 0, kadKolonaSloz = 0, kadMleko = 0", {},
                       kTitleGreskaZapisuvanje);
        !e)
      return e;
    count = q.numRowsAffected();
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<int>::okWith(count);
}

}  // namespace dx::payroll
