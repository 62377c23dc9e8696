#include "payroll/core/rates.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/transaction.h"
#include "common/core/report/naslov.h"
#include "common/core/value.h"
#include "payroll/core/employee.h"

namespace dx::payroll {

const std::array<const char*, 13> kRateBoxNames = {
    "txtOpstina",  "txtPridones",  "txtProcent",      "txtNazivPrimac", "txtBanka",       "txtZiroSka",  "txtUplatnaSka",
    "txtPrihSifra", "txtBudzet",   "txtZiroSkaMG",    "txtUplatnaSkaMG", "txtPrihSifraMG", "txtBudzetMG"};

const std::array<RateTwin, 4> kRateTwins = {{{"txtZiroSkaMG", "txtZiroSka"},
                                             {"txtUplatnaSkaMG", "txtUplatnaSka"},
                                             {"txtPrihSifraMG", "txtPrihSifra"},
                                             {"txtBudzetMG", "txtBudzet"}}};

namespace {

constexpr const char* kRateColumns =
    "oprOpstina, oprPridones, oprProcent, oprPrimac, oprBanka, oprZiroSka, oprUplatnaSka, oprPrihSifra, oprBudzet, "
    "oprZiroSkaMG, oprUplatnaSkaMG, oprPrihSifraMG, oprBudzetMG";

std::array<QString*, 13> rateFieldsOf(RateBoxes& b) {
  return {&b.opstina,   &b.pridones,   &b.procent, &b.primac,       &b.banka,       &b.ziroSka,  &b.uplatnaSka,
          &b.prihSifra, &b.budzet,     &b.ziroSkaMG, &b.uplatnaSkaMG, &b.prihSifraMG, &b.budzetMG};
}

bool rateTextEmpty(const QString& s) { return s.isEmpty() || s == QLatin1String(" "); }

qint64 rateCodeValue(const QString& box) { return rateCode(box).value_or(0); }

QString rateRowId() { return Dialect::rowId(); }

// The row's columns as the boxes show them: numbers in their plain form,
// a column without a value as an empty box.
RateBoxes rateBoxesOf(const QSqlQuery& q, int first) {
  RateBoxes b;
  std::array<QString*, 13> f = rateFieldsOf(b);
  for (int i = 0; i < 13; ++i) {
    const QVariant v = q.value(first + i);
    if (v.isNull()) continue;
    if (i == 0 || i == 1 || i == 4)
      *f[i] = QString::number(v.toLongLong());
    else if (i == 2)
      *f[i] = QString::number(v.toDouble(), 'g', 15);
    else
      *f[i] = v.toString();
  }
  return b;
}

Result rateTakenRefusal(qint64 opstina, qint64 pridones) {
  return Result::refused(QString::fromLatin1(kMsgRateTaken).arg(opstina).arg(pridones), "txtOpstina")
      .shownAs(MsgIcon::Question, kTitleRateTaken);
}

}  // namespace

QString* rateBox(RateBoxes& b, const QString& box) {
  std::array<QString*, 13> f = rateFieldsOf(b);
  for (int i = 0; i < 13; ++i)
    if (box == QLatin1String(kRateBoxNames[i])) return f[i];
  return nullptr;
}

const QString* rateBox(const RateBoxes& b, const QString& box) { return rateBox(const_cast<RateBoxes&>(b), box); }

const char* currentYearTwin(const QString& earlierBox) {
  for (const RateTwin& t : kRateTwins)
    if (earlierBox == QLatin1String(t.earlier)) return t.current;
  return nullptr;
}

RateBoxes newRateBoxes() {
  RateBoxes b;
  b.opstina = b.pridones = b.procent = QStringLiteral("0");
  b.primac = QString::fromLatin1(kRateDefaultPayee);
  b.banka = QString::number(kRateDefaultBank);
  b.ziroSka = QString::fromLatin1(kRateDefaultAccount);
  b.uplatnaSka = QString::fromLatin1(kRateDefaultPayment);
  b.prihSifra = QString::fromLatin1(kRateDefaultRevenue);
  return b;
}

void applyRateBlanks(RateBoxes& b) {
  if (b.budzet.isEmpty()) b.budzet = QStringLiteral(" ");
  if (b.budzetMG.isEmpty()) b.budzetMG = QStringLiteral(" ");
}

std::optional<qint64> rateCode(const QString& box) {
  const QString t = box.trimmed();
  if (t.isEmpty()) return 0;
  bool ok = false;
  const qint64 v = t.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return v;
}

std::vector<BoxRefusal> rateRefusals(const RateBoxes& b) {
  std::vector<BoxRefusal> out;
  auto text = [&](const QString& s, const char* msg, const char* title, const char* box) {
    if (rateTextEmpty(s)) out.push_back({msg, title, box});
  };
  text(b.prihSifraMG, "Molam vnesete PRIHODNA SIFRA minati godini!!!", "POGRESNA  PRIHODNA SIFRA minati godini",
       "txtPrihSifraMG");
  text(b.prihSifra, "Molam vnesete PRIHODNA SIFRA !!!", "POGRESNA  PRIHODNA SIFRA", "txtPrihSifra");
  text(b.uplatnaSkaMG, "Molam vnesete UPLATNA SMETKA minati godini!!!", "POGRESNA  UPLATNA SMETKA minati godini",
       "txtUplatnaSkaMG");
  text(b.uplatnaSka, "Molam vnesete UPLATNA SMETKA !!!", "POGRESNA  UPLATNA SMETKA", "txtUplatnaSka");
  text(b.ziroSkaMG, "Molam vnesete ZIRO SMETKA minati godini!!!", "POGRESNA  ZIRO SMETKA minatigodini",
       "txtZiroSkaMG");
  text(b.ziroSka, "Molam vnesete ZIRO SMETKA !!!", "POGRESNA  ZIRO SMETKA", "txtZiroSka");
  if (rateCodeValue(b.banka) == 0) out.push_back({"Molam vnesete BANKA !!!", "POGRESNA BANKA", "txtBanka"});
  text(b.primac, "Molam vnesete PRIMAC !!!", "POGRESEN  PRIMAC", "txtNazivPrimac");
  if (rateCodeValue(b.pridones) < 1) out.push_back({"Molam vnesete PRIDONES !!!", "POGRESEN  PRIDONES", "txtPridones"});
  if (rateCodeValue(b.opstina) == 0) out.push_back({"Molam vnesete OPSTINA !!!", "POGRESNA  OPSTINA", "txtOpstina"});
  return out;
}

ResultOf<std::vector<RateRow>> readRates(const QSqlDatabase& db) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     QString("SELECT %1, %2 FROM dOpstinPrid ORDER BY oprOpstina, oprPridones, %1")
                         .arg(rateRowId(), kRateColumns),
                     {}, kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<RateRow> rows;
  while (q.next()) rows.push_back({q.value(0).toLongLong(), rateBoxesOf(q, 1)});
  return ResultOf<std::vector<RateRow>>::okWith(std::move(rows));
}

ResultOf<std::optional<RateRow>> readRate(const QSqlDatabase& db, qint64 id) {
  QSqlQuery q(db);
  if (Result r = run(q, QString("SELECT %1, %2 FROM dOpstinPrid WHERE %1 = ?").arg(rateRowId(), kRateColumns), {id},
                     kTitleGreskaCitanje);
      !r)
    return r;
  if (!q.next()) return ResultOf<std::optional<RateRow>>::okWith(std::nullopt);
  return ResultOf<std::optional<RateRow>>::okWith(RateRow{q.value(0).toLongLong(), rateBoxesOf(q, 1)});
}

ResultOf<qint64> saveRate(const QSqlDatabase& db, const RightsRow& rights, RateBoxes b, std::optional<qint64> stored) {
  if (rights.level(kRightsField) < (stored ? 3 : 2))
    return Result::refused(stored ? kMsgNoRightChangeRate : kMsgNoRightAddRate).shownAs(MsgIcon::Information);
  applyRateBlanks(b);
  if (const std::vector<BoxRefusal> refusals = rateRefusals(b); !refusals.empty())
    return Result::refused(refusals.back().text, refusals.back().box).shownAs(MsgIcon::Information,
                                                                              refusals.back().title);
  QVariantList values;
  std::array<QString*, 13> f = rateFieldsOf(b);
  qint64 opstina = 0, pridones = 0;
  for (int i = 0; i < 13; ++i) {
    if (i == 0 || i == 1 || i == 4) {
      const std::optional<qint64> v = rateCode(*f[i]);
      if (!v) return Result::refused(QString::fromLatin1(kMsgRateBadNumber).arg(*f[i]), kRateBoxNames[i]);
      if (i == 0) opstina = *v;
      if (i == 1) pridones = *v;
      values << *v;
    } else if (i == 2) {
      const QString t = f[i]->trimmed();
      const std::optional<double> v = t.isEmpty() ? std::optional<double>(0.0) : value::readNumber(t);
      if (!v) return Result::refused(QString::fromLatin1(kMsgRateBadNumber).arg(*f[i]), kRateBoxNames[i]);
      values << *v;
    } else {
      values << *f[i];
    }
  }
  qint64 written = 0;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(db);
    if (stored) {
      if (Result e = run(q, QString("SELECT COUNT(*) FROM dOpstinPrid WHERE %1 = ?").arg(rateRowId()), {*stored},
                         kTitleGreskaCitanje);
          !e)
        return e;
      if (!q.next() || q.value(0).toLongLong() == 0) return Result::refused(kMsgRateGone);
      q.finish();
    }
    // One row per municipality and contribution: the other rows are asked
    // first, so that the user reads which pair is taken.
    QString taken = "SELECT COUNT(*) FROM dOpstinPrid WHERE oprOpstina = ? AND oprPridones = ?";
    QVariantList keys{opstina, pridones};
    if (stored) {
      taken += QString(" AND %1 <> ?").arg(rateRowId());
      keys << *stored;
    }
    if (Result e = run(q, taken, keys, kTitleGreskaCitanje); !e) return e;
    if (q.next() && q.value(0).toLongLong() > 0) return rateTakenRefusal(opstina, pridones);
    q.finish();
    Result w;
    if (stored) {
      QStringList sets;
      for (const QString& c : QString(kRateColumns).split(", ")) sets << c + " = ?";
      QVariantList v = values;
      v << *stored;
      w = run(q, QString("UPDATE dOpstinPrid SET %1 WHERE %2 = ?").arg(sets.join(", "), rateRowId()), v,
              kTitleGreskaZapisuvanje);
      written = *stored;
    } else {
      w = run(q,
              Dialect::insertReturning(QString("INSERT INTO dOpstinPrid (%1) VALUES (%2)")
                                           .arg(kRateColumns, QStringList(13, "?").join(", ")),
                                       rateRowId()),
              values, kTitleGreskaZapisuvanje);
      if (w && q.next()) written = q.value(0).toLongLong();
    }
    // Another station saved the same pair in between: the unique index
    // refused it, and the user is told as above.
    if (w.isDbError() && !w.errors().empty() && w.errors().front().kind == DbErrorKind::Duplicate)
      return rateTakenRefusal(opstina, pridones);
    return w;
  });
  if (!r) return r;
  return ResultOf<qint64>::okWith(written);
}

ResultOf<bool> deleteRate(const QSqlDatabase& db, const RightsRow& rights, qint64 id) {
  if (rights.level(kRightsField) < 4) return Result::refused(kMsgNoRightDeleteRate).shownAs(MsgIcon::Information);
  int n = 0;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(db);
    if (Result e = run(q, QString("DELETE FROM dOpstinPrid WHERE %1 = ?").arg(rateRowId()), {id},
                       kTitleGreskaBrisenje);
        !e)
      return e;
    n = q.numRowsAffected();
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<bool>::okWith(n > 0);
}

RateCodeNames readRateCodeNames(const QSqlDatabase& db) {
  RateCodeNames out;
  auto read = [&](const char* sql, QMap<qint64, QString>& into) {
    QSqlQuery q(db);
    if (!run(q, sql, {}, kTitleGreskaCitanje)) return;
    while (q.next()) into.insert(q.value(0).toLongLong(), q.value(1).toString());
  };
  read("SELECT opsKluc, opsNaziv FROM dOpstina ORDER BY opsKluc", out.opstini);
  read("SELECT mprKluc, mprOpis FROM dMatPridones ORDER BY mprKluc", out.pridonesi);
  read("SELECT banKluc, banIme FROM dBanka ORDER BY banKluc", out.banki);
  return out;
}

std::optional<QString> codeName(const QMap<qint64, QString>& names, const QString& box) {
  const std::optional<qint64> code = rateCode(box);
  if (!code) return std::nullopt;
  const auto it = names.constFind(*code);
  if (it == names.constEnd()) return std::nullopt;
  return *it;
}

namespace {

// An answer as a code: nullopt when empty or no whole number.
std::optional<qint64> rateAnswerCode(const QString& answer) {
  if (answer.trimmed().isEmpty()) return std::nullopt;
  return rateCode(answer);
}

}  // namespace

RateQuery rateListQuery(const RateSelection& s) {
  RateQuery out;
  QStringList where;
  const std::optional<qint64> opstina = s.oneOpstina ? rateAnswerCode(s.opstina) : std::nullopt;
  std::optional<qint64> pridones = s.onePridones ? rateAnswerCode(s.pridones) : std::nullopt;
  // One municipality and one contribution without a municipality answer:
  // every row.
  if (s.oneOpstina && s.onePridones && !opstina) pridones.reset();
  if (opstina) {
    where << "oprOpstina = ?";
    out.values << *opstina;
  }
  if (pridones) {
    where << "oprPridones = ?";
    out.values << *pridones;
  }
  out.where = where.join(" AND ");
  return out;
}

report::Launch rateListLaunch(const RateSelection& s) {
  report::Launch l = report::Launch::forSession(kRateListTemplate);
  const QString company = report::companyData();
  l.dataFiles = {company, company, company, report::parameterData(), company};
  const std::optional<qint64> opstina = rateAnswerCode(s.opstina);
  const std::optional<qint64> pridones = rateAnswerCode(s.pridones);
  l.naslov = report::Params{{"Broj1", opstina.value_or(0)}, {"Broj2", pridones.value_or(0)}};
  l.sortFields[0] = "+{dOpstinPrid.oprPridones}";
  // The printout selects the rows the list shows: an answer left empty
  // selects nothing on its code.
  QStringList tests;
  if (s.oneOpstina && opstina) tests << "{dOpstinPrid.oprOpstina} = {Naslov.Broj1}";
  if (s.onePridones && pridones && !(s.oneOpstina && !opstina)) tests << "{dOpstinPrid.oprPridones} = {Naslov.Broj2}";
  l.formula = tests.join(" and ");
  return l;
}

}  // namespace dx::payroll
