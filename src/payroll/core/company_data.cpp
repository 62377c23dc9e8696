#include "payroll/core/company_data.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/transaction.h"
#include "common/core/value.h"
#include "payroll/core/employee.h"

namespace dx::payroll {

namespace {

constexpr const char* kCompanyColumns =
    "firKluc, firAdresa, firTelefon, firPotpisnik, firSvojstvo, firEDB, firRegBroj, firStatistika, firGranka, "
    "firBanka1, firZiroSmetka1, firBanka2, firZiroSmetka2, firBanka3, firZiroSmetka3, firBroj, firMesto, firGrad, "
    "firPtt, firEmail, firLice, firLiceTelefon, firPotpisnikIme, firPotpisnikSvojstvo";
constexpr int kCompanyColumnCount = 24;

// The boxes after the bank slots, in the columns' order.
std::array<QString CompanyBoxes::*, 9> contactBoxes() {
  return {&CompanyBoxes::broj,  &CompanyBoxes::mesto,       &CompanyBoxes::grad,
          &CompanyBoxes::ptt,   &CompanyBoxes::email,       &CompanyBoxes::lice,
          &CompanyBoxes::liceTelefon, &CompanyBoxes::potpisnikIme, &CompanyBoxes::potpisnikSvojstvo};
}

void companyBlankToOne(QString& s) {
  if (s.isEmpty()) s = QStringLiteral(" ");
}

}  // namespace

CompanyBoxes newCompanyBoxes() {
  CompanyBoxes b;
  b.svojstvo = QStringLiteral("Upravitel");
  for (CompanyBank& k : b.banke) k = {QStringLiteral("1"), QStringLiteral("1")};
  return b;
}

void applyCompanyBlanks(CompanyBoxes& b) {
  for (QString* s : {&b.adresa, &b.telefon, &b.edb, &b.potpisnik, &b.svojstvo, &b.regBroj, &b.statistika, &b.granka})
    companyBlankToOne(*s);
  for (CompanyBank& k : b.banke)
    if (k.kod.isEmpty() || k.kod == " ") {
      k.kod = QStringLiteral("0");
      k.smetka = QStringLiteral(" ");
    }
}

ResultOf<std::vector<CompanyBoxes>> readCompanyData(const QSqlDatabase& db) {
  QSqlQuery q(db);
  const Dialect& d = Dialect::of(db);
  if (Result r = run(q, QString("SELECT %1 FROM dFirma ORDER BY %2").arg(kCompanyColumns, d.orderKey("firKluc")), {},
                     kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<CompanyBoxes> rows;
  while (q.next()) {
    CompanyBoxes b = newCompanyBoxes();
    auto take = [&](int i, QString& box) {
      if (!q.value(i).isNull()) box = q.value(i).toString();
    };
    take(0, b.kluc);
    take(1, b.adresa);
    take(2, b.telefon);
    take(3, b.potpisnik);
    take(4, b.svojstvo);
    take(5, b.edb);
    take(6, b.regBroj);
    take(7, b.statistika);
    take(8, b.granka);
    for (int s = 0; s < 3; ++s) {
      if (!q.value(9 + 2 * s).isNull()) b.banke[s].kod = QString::number(q.value(9 + 2 * s).toLongLong());
      take(10 + 2 * s, b.banke[s].smetka);
    }
    int i = 15;
    for (QString CompanyBoxes::*box : contactBoxes()) take(i++, b.*box);
    rows.push_back(b);
  }
  return ResultOf<std::vector<CompanyBoxes>>::okWith(std::move(rows));
}

ResultOf<bool> saveCompanyData(const QSqlDatabase& db, const RightsRow& rights, CompanyBoxes b,
                               const std::optional<QString>& shown) {
  if (rights.level(kRightsField) < 2) return Result::refused(kMsgNoRightCompanyAdd).shownAs(MsgIcon::Information);
  applyCompanyBlanks(b);
  if (b.kluc.isEmpty()) return ResultOf<bool>::okWith(false);
  QVariantList values{b.kluc, b.adresa, b.telefon, b.potpisnik, b.svojstvo, b.edb, b.regBroj, b.statistika, b.granka};
  for (const CompanyBank& k : b.banke) {
    const std::optional<qint64> kod = value::readWhole(k.kod.trimmed());
    if (!kod) return Result::refused(QString::fromLatin1(kMsgNoNumber).arg(k.kod)).shownAs(MsgIcon::Question);
    values << *kod << k.smetka;
  }
  for (QString CompanyBoxes::*box : contactBoxes()) values << b.*box;
  bool written = false;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(db);
    // The row shown, else the first in name order; none: a new one.
    std::optional<QString> target = shown;
    if (target) {
      if (Result e = run(q, "SELECT COUNT(*) FROM dFirma WHERE firKluc = ?", {*target}, kTitleGreskaCitanje); !e)
        return e;
      if (!q.next() || q.value(0).toLongLong() == 0) target.reset();
      q.finish();
    }
    if (!target) {
      const Dialect& d = Dialect::of(db);
      if (Result e = run(q, "SELECT firKluc FROM dFirma ORDER BY " + d.orderKey("firKluc"), {}, kTitleGreskaCitanje);
          !e)
        return e;
      if (q.next()) target = q.value(0).toString();
      q.finish();
    }
    if (!target) {
      written = true;
      if (rights.level(kRightsField) < 2)
        return Result::refused(kMsgNoRightCompanyAdd).shownAs(MsgIcon::Information);
      return run(q, QString("INSERT INTO dFirma (%1) VALUES (%2)").arg(kCompanyColumns, QStringList(kCompanyColumnCount, "?").join(", ")),
                 values, kTitleGreskaZapisuvanje);
    }
    // A stored row: the change level.
    if (rights.level(kRightsField) < 3) return Result::refused(kMsgNoRightCompany).shownAs(MsgIcon::Information);
    QStringList sets;
    for (const QString& c : QString(kCompanyColumns).split(", ")) sets << c + " = ?";
    QVariantList v = values;
    v << *target;
    written = true;
    return run(q, "UPDATE dFirma SET " + sets.join(", ") + " WHERE firKluc = ?", v, kTitleGreskaZapisuvanje);
  });
  if (!r) {
    written = false;
    return r;
  }
  return ResultOf<bool>::okWith(written);
}

QString CompanyContact::streetAndNumber() const {
  const QString street = ulica.trimmed(), number = broj.trimmed();
  if (number.isEmpty()) return street;
  if (street.isEmpty()) return number;
  return street + QLatin1Char(' ') + number;
}

QString CompanyContact::postAndPlace() const {
  const QString place = mesto.trimmed().isEmpty() ? grad.trimmed() : mesto.trimmed();
  return (ptt.trimmed() + QLatin1Char(' ') + place).trimmed();
}

ResultOf<CompanyContact> readCompanyContact(const QSqlDatabase& db) {
  CompanyContact c;
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT f.firKluc, f.firEDB, f.firStatistika, f.firTelefon, f.firPotpisnik, f.firAdresa, "
                     "f.firBroj, f.firMesto, f.firGrad, f.firPtt, f.firEmail, f.firLice, f.firLiceTelefon, "
                     "f.firPotpisnikIme, f.firPotpisnikSvojstvo, f.firRegBroj, f.firBanka1, f.firZiroSmetka1, "
                     "f.firBanka2, f.firZiroSmetka2, f.firBanka3, f.firZiroSmetka3, b.banIme, b.banKluc "
                     "FROM dFirma f LEFT JOIN dBanka b ON b.banKluc = f.firBanka1 ORDER BY " +
                         Dialect::of(db).orderKey("firKluc"),
                     {}, kTitleGreskaCitanje);
      !r)
    return r;
  if (q.next()) {
    c.hasFirma = true;
    QString* into[] = {&c.naziv, &c.edb,   &c.statistika, &c.telefon, &c.faks,        &c.ulica,     &c.broj,
                       &c.mesto, &c.grad,  &c.ptt,        &c.email,   &c.lice,        &c.liceTelefon,
                       &c.potpisnik, &c.svojstvo, &c.regBroj};
    for (int i = 0; i < 16; ++i) *into[i] = q.value(i).toString();
    for (int s = 0; s < 3; ++s) {
      c.banke[s] = q.value(16 + 2 * s).toLongLong();
      c.smetki[s] = q.value(17 + 2 * s).toString();
    }
    if (!q.value(23).isNull()) c.prvaBanka = q.value(22).toString();
  }
  return ResultOf<CompanyContact>::okWith(std::move(c));
}

ResultOf<report::CompanyFields> payrollCompanyFields(const QSqlDatabase& db) {
  ResultOf<CompanyContact> c = readCompanyContact(db);
  if (!c) return Result(c);
  const CompanyContact& k = c.value;
  report::CompanyFields f{k.naziv,    k.streetAndNumber(), k.postAndPlace(), k.edb,
                          k.smetki[0], k.prvaBanka.value_or(QString()), k.telefon, k.faks};
  return ResultOf<report::CompanyFields>::okWith(std::move(f));
}

ResultOf<bool> deleteCompanyData(const QSqlDatabase& db, const RightsRow& rights, const QString& name) {
  if (rights.level(kRightsField) < 4) return Result::refused(kMsgNoRightCompany).shownAs(MsgIcon::Information);
  int n = 0;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(db);
    if (Result e = run(q, "DELETE FROM dFirma WHERE firKluc = ?", {name}, kTitleGreskaBrisenje); !e) return e;
    n = q.numRowsAffected();
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<bool>::okWith(n > 0);
}

ResultOf<std::vector<std::pair<qint64, QString>>> readBankNames(const QSqlDatabase& db) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT banKluc, banIme FROM dBanka ORDER BY banKluc", {}, kTitleGreskaCitanje); !r) return r;
  std::vector<std::pair<qint64, QString>> banks;
  while (q.next()) banks.emplace_back(q.value(0).toLongLong(), q.value(1).toString());
  return ResultOf<std::vector<std::pair<qint64, QString>>>::okWith(std::move(banks));
}

std::optional<QString> bankNameOf(const std::vector<std::pair<qint64, QString>>& banks, const QString& code) {
  const std::optional<qint64> k = value::readWhole(code.trimmed());
  if (!k) return std::nullopt;
  for (const auto& [key, name] : banks)
    if (key == *k) return name;
  return std::nullopt;
}

AnswerTable companySlotAnswer(int slot) {
  AnswerTable t;
  t.entries = {PickAnswer{
      .caller = Caller::Opsto, .value = kCallerMonthlyReturn, .window = kMonthlyReturnWindow,
      .writes = {intoComputed("txtBanka", [slot](const PickRow&) { return QVariant(QString::number(slot)); }),
                 into("txtBankaSifra", "banKluc")},
      .codeAfter = std::nullopt,
      .focus = slot == 2 ? "cmdIzlezi" : "cmdVirman",
      .askerOnly = true}};
  return t;
}

report::Launch companyPrint(const std::array<QString, 3>& bankNames) {
  report::Launch l = report::Launch::forSession(kCompanyTemplate);
  l.dataFiles[0] = report::companyData();
  l.dataFiles[1] = report::companyData();
  l.dataFiles[2] = report::parameterData();
  report::Params p;
  for (int i = 0; i < 3; ++i)
    p.emplace_back(QString("Tekst%1").arg(i + 1), bankNames[i].isEmpty() ? QStringLiteral(" ") : bankNames[i]);
  l.naslov = p;
  return l;
}

}  // namespace dx::payroll
