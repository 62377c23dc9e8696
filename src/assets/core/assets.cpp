#include "assets/core/assets.h"

#include <QSqlQuery>

#include "assets/core/codelists.h"
#include "assets/core/value_rule.h"
#include "common/core/db/db.h"
#include "common/core/money.h"
#include "common/core/value.h"

namespace dx::assets {

namespace {

const char* const kAssetColumns =
    "osnKluc, osnNaziv, osnStatus, osnDatumStatus, osnKonto, osnKontoOtpis, osnNomen, osnDelEdinica, "
    "osnProfCentar, osnInventBroj, osnNadPropis, osnDatumNabavka, osnDatumAktiviranje, osnProizvoditel, "
    "osnMarkaTip, osnFabrickiBroj, osnGodinaProizv, osnRokUpotreba, osnGarancija, osnTehnPodatoci, "
    "osnDobavuvac, osnOsigureno, osnOsiguritel, osnPolisa, osnDatumOsigur, osnIznosOsigur";

QVariant noDate() { return QVariant(QMetaType(QMetaType::QDate)); }

// The boxes read into the values of the columns after osnKluc, in their
// order; a refusal names the first box that holds no value of its column.
struct AssetValues {
  QVariantList columns;  // osnNaziv .. osnIznosOsigur
  qint64 code = 0;
  qint64 count = 1;
  Money unitAmount;
  QDate statusDate;
  double groupRate = 0, extraRate = 0;
  qint64 unit = 0;
};

Result badValue(const QString& message, const QString& box) {
  return Result::refused(message, box).because(AssetRefusal::BadValue);
}

Result badNumber(const char* caption, const char* box) {
  return badValue(QString("Pogresen broj vo poleto \"%1\" !!!").arg(QString::fromLatin1(caption)), box);
}

Result badDate(const char* caption, const char* box) {
  return badValue(QString("Pogresen datum vo poleto \"%1\" !!!").arg(QString::fromLatin1(caption)), box);
}

// A whole number; an empty box counts 0.
std::optional<qint64> wholeOrZero(const QString& t) {
  if (t.trimmed().isEmpty()) return 0;
  return value::readWhole(t);
}
std::optional<double> numberOrZero(const QString& t) {
  if (t.trimmed().isEmpty()) return 0.0;
  return value::readNumber(QString(t).replace(',', '.'));
}

ResultOf<AssetValues> readBoxes(const AssetBoxes& b) {
  AssetValues v;
  const std::optional<qint64> code = value::readWhole(b.kluc);
  if (!code || *code < 1 || *code > kLastAssetCode)
    return badValue("Sifrata na osnovnoto sredstvo mora da bide cel broj od 1 do 999999 !!!", "txtKluc");
  v.code = *code;
  const std::optional<qint64> count = wholeOrZero(b.komada);
  if (!count || *count < 0) return badNumber("koli~ina", "txtKomada");
  v.count = *count;
  std::optional<Money> amount = b.fakturna.trimmed().isEmpty() ? Money() : Money::parse(b.fakturna);
  if (!amount || amount->isOverflow()) return badNumber("edine~en fakturen iznos", "txtFakturna");
  v.unitAmount = *amount;
  // The dates a save needs, and the insured-until date where one is typed.
  auto date = [](const QString& t) { return value::readDate(t.trimmed()); };
  v.statusDate = date(b.datumStatus);
  if (!v.statusDate.isValid()) return badDate("od datum", "txtDatumStatus");
  const QDate bought = date(b.datumNabavka);
  if (!bought.isValid()) return badDate("datum na nabavka", "txtDatumNabavka");
  const QDate active = date(b.datumAktiviranje);
  if (!active.isValid()) return badDate("datum aktivirano", "txtDatumAktiviranje");
  QVariant insuredUntil = noDate();
  if (!b.osigurenoDo.trimmed().isEmpty()) {
    const QDate d = date(b.osigurenoDo);
    if (!d.isValid()) return badDate("osigureno do", "txtOsigurenoDo");
    insuredUntil = d;
  }
  const std::optional<double> rate = numberOrZero(b.procent);
  v.groupRate = rate.value_or(0);
  const std::optional<double> extra = numberOrZero(b.nad);
  if (!extra) return badNumber("amortizacija nad propi{ana stapka", "txtNad");
  v.extraRate = *extra;
  struct Whole {
    const QString& text;
    const char* caption;
    const char* box;
  };
  std::vector<qint64> wholes;
  for (const Whole& w : {Whole{b.delEdinica, "smesteno vo", "txtDelEdinica"},
                         Whole{b.sifProizv, "proizvoditel", "txtSifProizv"},
                         Whole{b.sifDob, "dobavuva~", "txtSifDob"},
                         Whole{b.vidOsiguruvanje, "vid na osiguruvawe", "txtVidOsiguruvanje"},
                         Whole{b.sifOsigur, "osigureno vo", "txtSifOsigur"}}) {
    const std::optional<qint64> n = wholeOrZero(w.text);
    if (!n) return badNumber(w.caption, w.box);
    wholes.push_back(*n);
  }
  v.unit = wholes[0];
  std::optional<Money> insured = b.iznos.trimmed().isEmpty() ? Money() : Money::parse(b.iznos);
  if (!insured || insured->isOverflow()) return badNumber("osigureno na iznos", "txtIznos");

  v.columns = {b.ime,
               b.status,
               v.statusDate,
               storedAccount(b.konto),
               storedAccount(b.kontoOtpis),
               b.nomen,
               wholes[0],
               b.profCentar,
               b.inventBroj,
               v.extraRate,
               bought,
               active,
               wholes[1],
               b.markaTip,
               b.fabrickiBroj,
               b.godinaProizv,
               b.rokUpotreba,
               b.garancija,
               b.tehnOpis,
               wholes[2],
               wholes[3],
               wholes[4],
               storedAccount(b.polisa.trimmed().left(6)),
               insuredUntil,
               insured->toDb()};
  return ResultOf<AssetValues>::okWith(v);
}

bool hasRight(const RightsRow& rights, int level) { return rights.level(kRightsField) >= level; }

}  // namespace

QString dateText(const QDate& d) { return d.isValid() ? d.toString("dd-MM-yyyy") : QString(); }

QString storedAccount(const QString& typed) { return value::withoutTrailingBlanks(typed); }

QString proposedInventoryNumber(const QString& group, const QString& code) { return group.left(20) + "-" + code; }

AssetBoxes newAssetBoxes(const QDate& workDate, qint64 nextCode) {
  AssetBoxes b;
  const QString today = dateText(workDate);
  b.kluc = QString::number(nextCode);
  b.komada = "1";
  b.fakturna = "0";
  b.status = kStatusActive;
  b.datumStatus = b.datumNabavka = b.datumAktiviranje = b.osigurenoDo = today;
  b.konto = "02";
  b.kontoOtpis = "029";
  b.polisa = "432";
  b.nomen = b.profCentar = b.inventBroj = b.markaTip = b.garancija = b.tehnOpis = " ";
  b.nad = "0";
  b.delEdinica = b.sifDob = b.sifProizv = b.sifOsigur = "1";
  b.godinaProizv = "2000";
  b.rokUpotreba = "60";
  b.vidOsiguruvanje = "0";
  b.iznos = "0";
  return b;
}

ResultOf<qint64> nextAssetCode(const QSqlDatabase& db) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT (SELECT MAX(osnKluc) FROM dOsnSr), (SELECT MAX(amoSifra) FROM dAmort)", {},
                     kTitleGreskaCitanje);
      !r)
    return r;
  qint64 top = 0;
  if (q.next()) top = std::max(q.value(0).toLongLong(), q.value(1).toLongLong());
  return ResultOf<qint64>::okWith(top + 1);
}

std::vector<AssetCheck> checkAsset(const AssetBoxes& b) {
  std::vector<AssetCheck> out;
  auto fail = [&out](int n, const char* message, const char* title, const char* focus) {
    out.push_back({n, QString::fromLatin1(message), QString::fromLatin1(title), QString::fromLatin1(focus)});
  };
  auto value = [](const QString& t) { return value::leadingWhole(t.trimmed()); };
  if (b.kluc.isEmpty()) fail(1, "Molam vnesete SIFRA na osnovnoto sredstvo", "NEPRAVILNA SIFRA !!!", "txtKluc");
  if (b.ime.isEmpty()) fail(2, "Molam vnesete NAZIV ", "NEPRAVILEN  NAZIV !!!", "txtIme");
  if (b.status.isEmpty()) fail(3, "Molam vnesete STATUS", "NEPRAVILEN STATUS !!!", "txtStatus");
  if (b.datumStatus.isEmpty())
    fail(4, "Molam vnesete DATUM od koga va`i STATUSOT", "NEPRAVILEN  DATUM  NA  STATUS !!!", "txtDatumStatus");
  if (b.konto.isEmpty()) fail(5, "Molam vnesete KONTO", "NEPRAVILNO  KONTO !!!", "txtKonto");
  if (b.kontoOtpis.isEmpty()) fail(5, "Molam vnesete KONTO  ZA  OTPIS", "NEPRAVILNO  KONTO !!!", "txtKonto");
  if (b.nomen.isEmpty()) fail(6, "Molam vnesete NOMENLKATURA", "NEPRAVILNA  NOMENKLATURA!!!", "txtNomen");
  if (b.datumNabavka.isEmpty())
    fail(7, "Molam vnesete DATUM  NA  NABAVKA", "NEPRAVILEN  DATUM NA NABAVKA !!!", "txtDatumNabavka");
  else if (!value::readDate(b.datumNabavka.trimmed()).isValid())
    out.push_back({7, "Pogresen datum na nabavka: " + b.datumNabavka, QString(), "txtDatumNabavka"});
  if (b.datumAktiviranje.isEmpty())
    fail(8, "Molam vnesete DATUM  NA  AKTIVIRANJE", "NEPRAVILEN  DATUM  NA  AKTIVIRANJE !!!", "txtDatumAktiviranje");
  else if (!value::readDate(b.datumAktiviranje.trimmed()).isValid())
    out.push_back({8, "Pogresen datum aktiviranje: " + b.datumAktiviranje, QString(), "txtDatumAktiviranje"});
  if (value(b.delEdinica) == 0)
    fail(9, "Molam vnesete DELOVNA EDINICA", "NEPRAVILNA DELOVNA EDINICA !!!", "txtDelEdinica");
  if (b.profCentar.isEmpty())
    fail(10, "Molam vnesete PROFITEN  CENTAR", "NEPRAVILEN  PROFITEN  CENTAR !!!", "txtProfCentar");
  if (value(b.sifDob) == 0) fail(11, "Molam vnesete DOBAVUVAC", "NEPRAVILEN DOBAVUVAC !!!", "txtSifDob");
  if (value(b.sifProizv) == 0) fail(12, "Molam vnesete PROIZVODITEL", "NEPRAVILEN  PROIZVODITEL !!!", "txtSifProizv");
  if (b.vidOsiguruvanje.isEmpty())
    fail(13, "Molam vnesete VID  OSIGURUVANjE", "NEPRAVILEN  VID  OSIGURUVANjE !!!", "txtVidOsiguruvanje");
  if (value(b.sifOsigur) == 0 && insuranceNeedsInsurer(static_cast<int>(value(b.vidOsiguruvanje))))
    fail(14, "Molam vnesete OSIGURITEL", "NEPRAVILEN  OSIGURITEL !!!", "txtSifOsigur");
  return out;
}

void fillFirstEmpty(AssetBoxes& b, const QDate& workDate) {
  const std::pair<QString*, QString> fillers[] = {
      {&b.inventBroj, " "},   {&b.markaTip, "  "},    {&b.tehnOpis, " "},    {&b.garancija, "   "},
      {&b.fabrickiBroj, " "}, {&b.rokUpotreba, "   "}, {&b.godinaProizv, "   "}, {&b.polisa, " "},
      {&b.osigurenoDo, dateText(workDate)}, {&b.iznos, "0"}};
  for (const auto& [box, filler] : fillers) {
    if (!box->isEmpty()) continue;
    *box = filler;
    return;
  }
}

ResultOf<qint64> saveAssets(const QSqlDatabase& db, const RightsRow& rights, const AssetBoxes& b,
                            std::optional<qint64> shown) {
  const bool adding = !shown.has_value();
  if (!hasRight(rights, adding ? kLevelAdd : kLevelChange))
    return Result::refused(adding ? kMsgNoRightAdd : kMsgNoRightChange).because(AssetRefusal::Rights);
  ResultOf<AssetValues> read = readBoxes(b);
  if (!read) return Result(read);
  const AssetValues& v = read.value;
  qint64 last = 0;
  // The prepared statements outlive the transaction: a server frees them
  // only once a failed transaction has rolled back.
  QSqlQuery asset(db), purchase(db);
  const Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(db);
    if (!adding) {
      QStringList sets = QString(kAssetColumns).split(", ");
      sets.removeFirst();
      for (QString& s : sets) s += " = ?";
      QVariantList values = v.columns;
      values << *shown;
      if (Result w = run(q, QString("UPDATE dOsnSr SET %1 WHERE osnKluc = ?").arg(sets.join(", ")), values); !w)
        return w;
      if (q.numRowsAffected() == 0)
        return Result::refused("Osnovnoto sredstvo veke ne postoi (izbrisano e od drug korisnik) !!!")
            .because(AssetRefusal::Gone);
      last = *shown;
      return Result::ok();
    }
    // No asset is written for a count of 0 (or an empty box).
    if (v.count < 1) return badNumber("koli~ina", "txtKomada");
    const qint64 lastCode = v.code + v.count - 1;
    if (lastCode > kLastAssetCode)
      return Result::refused(QString("Sifrite na %1 osnovni sredstva od %2 ja minuvaat najgolemata sifra %3 !!!")
                                 .arg(v.count)
                                 .arg(v.code)
                                 .arg(kLastAssetCode),
                             "txtKomada")
          .because(AssetRefusal::CodesRunOut);
    // A code of an asset, or one the movements of a deleted asset carry.
    if (Result t = run(q,
                       "SELECT 1 FROM dOsnSr WHERE osnKluc BETWEEN ? AND ? "
                       "UNION ALL SELECT 1 FROM dAmort WHERE amoSifra BETWEEN ? AND ?",
                       {v.code, lastCode, v.code, lastCode});
        !t)
      return t;
    if (q.next()) return Result::refused(kMsgCodeTaken, "txtKluc").because(AssetRefusal::CodeTaken);
    const QString marks = QString("?, ").repeated(26).chopped(2);
    asset.prepare(QString("INSERT INTO dOsnSr (%1) VALUES (%2)").arg(kAssetColumns, marks));
    purchase.prepare(
        "INSERT INTO dAmort (amoSifra, amoMesec, amoVidPromena, amoDatumPresmetka, amoKonto, amoNomen, "
        "amoDelEdinica, amoProcentAmort, amoProcentNadPropis, amoOpis, amoIznos) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QVariantList columns = v.columns;
    for (qint64 code = v.code; code <= lastCode; ++code) {
      // Each further asset gets the inventory number of its group and code.
      if (code > v.code) columns[8] = proposedInventoryNumber(b.nomen, QString::number(code));
      asset.addBindValue(code);
      for (const QVariant& c : columns) asset.addBindValue(c);
      if (!asset.exec()) return Result::dbError(asset.lastError());
      if (v.unitAmount > Money()) {
        for (const QVariant& x : QVariantList{code, v.statusDate, kKindPurchase, v.statusDate, columns[3], b.nomen,
                                              v.unit, v.groupRate, v.extraRate, QString(kPurchaseDescription),
                                              v.unitAmount.toDb()})
          purchase.addBindValue(x);
        if (!purchase.exec()) return Result::dbError(purchase.lastError());
      }
    }
    last = lastCode;
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<qint64>::okWith(last);
}

ResultOf<qint64> movementCount(const QSqlDatabase& db, qint64 code) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT COUNT(*) FROM dAmort WHERE amoSifra = ?", {code}, kTitleGreskaCitanje); !r) return r;
  return ResultOf<qint64>::okWith(q.next() ? q.value(0).toLongLong() : 0);
}

Result deleteAsset(const QSqlDatabase& db, const RightsRow& rights, qint64 code, bool withMovements) {
  if (!hasRight(rights, kLevelDelete)) return Result::refused(kMsgNoRightDelete).because(AssetRefusal::Rights);
  return inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        QSqlQuery q(db);
        if (!withMovements) {
          if (Result r = run(q, "SELECT 1 FROM dAmort WHERE amoSifra = ? LIMIT 1", {code}, kTitleGreskaBrisenje); !r)
            return r;
          if (q.next()) return Result::refused(kMsgHasMovements).because(AssetRefusal::HasMovements);
        } else if (Result r = run(q, "DELETE FROM dAmort WHERE amoSifra = ?", {code}, kTitleGreskaBrisenje); !r) {
          return r;
        }
        return run(q, "DELETE FROM dOsnSr WHERE osnKluc = ?", {code}, kTitleGreskaBrisenje);
      },
      kTitleGreskaBrisenje);
}

ResultOf<std::optional<AssetBoxes>> readAsset(const QSqlDatabase& db, qint64 code) {
  QSqlQuery q(db);
  if (Result r = run(q, QString("SELECT %1 FROM dOsnSr WHERE osnKluc = ?").arg(kAssetColumns), {code},
                     kTitleGreskaCitanje);
      !r)
    return r;
  if (!q.next()) return ResultOf<std::optional<AssetBoxes>>::okWith(std::nullopt);
  auto s = [&q](int i) { return q.value(i).toString(); };
  auto d = [&q](int i) { return dateText(q.value(i).toDate()); };
  auto n = [&q](int i) { return q.value(i).isNull() ? QString() : QString::number(q.value(i).toLongLong()); };
  AssetBoxes b;
  b.kluc = n(0);
  b.ime = s(1);
  b.status = s(2);
  b.datumStatus = d(3);
  b.konto = s(4);
  b.kontoOtpis = s(5);
  b.nomen = s(6);
  b.delEdinica = n(7);
  b.profCentar = s(8);
  b.inventBroj = s(9);
  b.nad = q.value(10).isNull() ? QString() : QString::number(q.value(10).toDouble());
  b.datumNabavka = d(11);
  b.datumAktiviranje = d(12);
  b.sifProizv = n(13);
  b.markaTip = s(14);
  b.fabrickiBroj = s(15);
  b.godinaProizv = s(16);
  b.rokUpotreba = s(17);
  b.garancija = s(18);
  b.tehnOpis = s(19);
  b.sifDob = n(20);
  b.vidOsiguruvanje = n(21);
  b.sifOsigur = n(22);
  b.polisa = s(23);
  b.osigurenoDo = d(24);
  b.iznos = value::amount(Money::fromDb(q.value(25)));
  return ResultOf<std::optional<AssetBoxes>>::okWith(b);
}

ResultOf<std::optional<qint64>> stepFrom(const QSqlDatabase& db, std::optional<qint64> code, Step step) {
  QString sql;
  QVariantList values;
  switch (step) {
    case Step::First: sql = "SELECT MIN(osnKluc) FROM dOsnSr"; break;
    case Step::Last: sql = "SELECT MAX(osnKluc) FROM dOsnSr"; break;
    case Step::Next:
      sql = "SELECT MIN(osnKluc) FROM dOsnSr WHERE osnKluc > ?";
      values << code.value_or(0);
      break;
    case Step::Previous:
      sql = "SELECT MAX(osnKluc) FROM dOsnSr WHERE osnKluc < ?";
      values << code.value_or(kLastAssetCode + 1);
      break;
  }
  QSqlQuery q(db);
  if (Result r = run(q, sql, values, kTitleGreskaCitanje); !r) return r;
  std::optional<qint64> out;
  if (q.next() && !q.value(0).isNull()) out = q.value(0).toLongLong();
  return ResultOf<std::optional<qint64>>::okWith(out);
}

}  // namespace dx::assets
