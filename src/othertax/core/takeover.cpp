#include "othertax/core/takeover.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>
#include <map>

#include "common/core/company_profile.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/db_place.h"
#include "common/core/db/kept.h"
#include "common/core/db/schema.h"
#include "common/core/value.h"
#include "othertax/core/taxpayers.h"
#include "payroll/core/pay_store.h"

namespace dx::othertax {

namespace {

const QString kTakeOverNotLastYear = QStringLiteral("Izbranata datoteka ne e baza na firma od %1 godina: vo nea nema plati.\n"
                                            "Platite NE se prevzemeni");
const QString kTakeOverBadYear = QStringLiteral("Pogresna godina: %1");
const QString kTakeOverNoRight = QStringLiteral("Nemate dozvola za prevzemanje na platite !!!");
const QString kTakeOverNoReplace = QStringLiteral("Nemate dozvola za zamena na prevzemenite plati !!!");

// The sums of one employee's pay rows of a half.
struct TakenSums {
  Money net, tax, exemption, contributions;
};
using TakenSumsByEmployee = std::map<qint64, TakenSums>;

const QStringList kTakenPayColumns = {"plaVraboten",    "plaNetoPlata",     "plaBoleduvanje", "plaPersDanok15",
                                 "plaPersDanok18", "plaOsloboduvanje", "plaPridBruto1",  "plaPridDoplata"};

// The pay rows of the year's months, summed per employee (employee 22
// counted as 26 where the company folds them).
Result readPaySums(const QSqlDatabase& db, int year, const QList<int>& months, bool fold, TakenSumsByEmployee* out) {
  out->clear();
  QList<int> ms = months;
  std::sort(ms.begin(), ms.end());
  ms.erase(std::unique(ms.begin(), ms.end()), ms.end());
  if (ms.isEmpty()) return Result::ok();
  QStringList marks;
  QVariantList params{year};
  for (int m : ms) {
    marks << "?";
    params << m;
  }
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     QString("SELECT %1 FROM dPlata WHERE plaGodina = ? AND plaMesec IN (%2)")
                         .arg(kTakenPayColumns.join(", "), marks.join(", ")),
                     params, kTitleGreskaCitanje);
      !r)
    return r;
  while (q.next()) {
    qint64 employee = q.value(0).toLongLong();
    if (fold && employee == 22) employee = 26;
    TakenSums& s = (*out)[employee];
    s.net += Money::fromDb(q.value(1)) + Money::fromDb(q.value(2));
    s.tax += Money::fromDb(q.value(3)) + Money::fromDb(q.value(4));
    s.exemption += Money::fromDb(q.value(5));
    s.contributions += Money::fromDb(q.value(6)) + Money::fromDb(q.value(7));
  }
  return Result::ok();
}

// Last year's pay rows, read from its company file on a connection of its
// own that writes nothing.
Result readLastYear(const TakeOverInput& in, TakenSumsByEmployee* out) {
  const QString refusal = kTakeOverNotLastYear.arg(in.lastYear);
  auto notLastYear = [&] {
    return Result::refused(refusal).shownAs(MsgIcon::Information).because(TakeOverRefusal::NotLastYear);
  };
  // A company file lies in the folder of its year.
  if (QFileInfo(in.lastYearFile).dir().dirName() != QString::number(in.lastYear)) return notLastYear();
  const QString name = "dx_takeover_" + QUuid::createUuid().toString(QUuid::WithoutBraces);
  const QString path = placeOf(in.lastYearFile).onServer() ? in.lastYearFile
                                                           : QFileInfo(in.lastYearFile).absoluteFilePath();
  Result r = Result::ok();
  {
    const DbOpenResult open = openDatabaseForReading(name, path);
    if (!open.ok) {
      r = notLastYear();
    } else {
      QSqlDatabase src = QSqlDatabase::database(name, false);
      bool company = true;
      for (const QString& c : kTakenPayColumns + QStringList{"plaGodina", "plaMesec"})
        company = company && Dialect::hasColumn(src, "dPlata", c);
      r = company ? readPaySums(src, in.lastYear, in.lastMonths, in.foldEmployee22, out) : notLastYear();
    }
  }
  closeDatabase(name);
  return r;
}

// A personnel text for a taxpayer: no value stays none, an empty text
// takes the default.
QVariant takenPersonText(const QVariant& v, const QString& ifEmpty, int width = 0) {
  if (v.isNull()) return QVariant(QMetaType(QMetaType::QString));
  QString t = v.toString();
  if (t.isEmpty()) return ifEmpty;
  return width > 0 ? t.left(width) : t;
}

struct PersonnelRecord {
  qint64 key = 0;
  QString embg;
  QVariantList taxpayerRow;  // the taxpayer made of the record, less its key
};

const QStringList kTaxpayerColumns = {"pdObvKluc",    "PDobvIme",       "PDobvPrezime", "PDobvEMBG",
                                      "pdobvAdresa",  "pdobvMesto",     "pdobvPtt",     "pdObvTelefon",
                                      "pdobvZabeleska", "pdobvBanka",   "PDobvTekovna", "pdObvOpstina",
                                      "pdObvOpis",    "pdObvIznos",     "pdObvDelEdinica"};

Result readPersonnel(const QSqlDatabase& db, std::vector<PersonnelRecord>* out) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     "SELECT kadKluc, kadIme, kadPrezime, kadMaticBroj, kadUlica, kadMesto, kadTelefon, kadBanka, "
                     "kadTekStedna, kadPtt, kadDelEdinica FROM dKadrova ORDER BY kadKluc",
                     {}, kTitleGreskaCitanje);
      !r)
    return r;
  while (q.next()) {
    PersonnelRecord p;
    p.key = q.value(0).toLongLong();
    p.embg = q.value(3).toString().trimmed();
    auto upper = [&](int i) {
      return q.value(i).isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(q.value(i).toString().trimmed().toUpper().left(30));
    };
    const QString ptt = q.value(9).toString().trimmed();
    const std::optional<qint64> municipality = value::readWhole(ptt);
    p.taxpayerRow = {upper(1),
                     upper(2),
                     q.value(3).isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(p.embg),
                     takenPersonText(q.value(4), " ", 30),
                     takenPersonText(q.value(5), kDefaultPlace, 30),
                     kDefaultPostCode,
                     takenPersonText(q.value(6), " ", 30),
                     " ",
                     q.value(7),
                     takenPersonText(q.value(8), " ", 30),
                     ptt.isEmpty() || !municipality ? QVariant(qlonglong(kDefaultMunicipality))
                                                    : QVariant(qlonglong(*municipality)),
                     kDefaultDescription,
                     Money().toDb(),
                     q.value(10)};
    out->push_back(std::move(p));
  }
  return Result::ok();
}

struct TakenPayment {
  QString taxpayer;
  QDate date;
  TakenSums sums;
  QString purpose;
};

}  // namespace

Money maxExemptionOf(int year) {
  switch (year) {
    case 2009: return Money::fromDenars(84000);
    case 2010: return Money::fromDenars(84420);
    case 2011: return Money::fromDenars(87792);
    case 2012: return Money::fromDenars(89640);
    default: return Money::fromDenars(87228);
  }
}

TakeOverInput takeOverDefaults(int year, const QString& profile) {
  TakeOverInput in;
  in.year = year;
  in.lastYear = year - 1;
  for (int m = 1; m <= 12; ++m) in.months << m;
  in.maxExemption = maxExemptionOf(year);
  in.foldEmployee22 = isProfile(profile, kProfilQelvan);
  return in;
}

QString takeOverClosing(const TakeOverOutcome& o) {
  QStringList notes;
  for (qint64 n : o.missing) notes << kMissingEmployee + QString::number(n);
  notes += o.noTaxpayer;
  QStringList after;
  if (o.replaced > 0) after << QString::fromLatin1(kNoteReplaced).arg(o.replaced);
  if (o.stored > 0) after << QString::fromLatin1(kMsgRowsStored).arg(o.stored);
  if (o.payments == 0 && o.stored == 0 && notes.isEmpty()) after << QString::fromLatin1(kNoteNoPays);
  return closingText(kTakeOverClosing, o.payments, notes, after.join("\n"));
}

QString earlierTakeOverQuestion(int count) {
  return QString("Platite se veke prevzemeni: %1 isplati so istiot opis, obvrznik i datum postojat.\n"
                 "Dali sakate da gi zamenite ?")
      .arg(count);
}

ResultOf<TakeOverOutcome> takeOver(const QSqlDatabase& db, const RightsRow& rights, const TakeOverInput& in,
                                   Progress& progress, int* earlierCount) {
  if (earlierCount) *earlierCount = 0;
  if (rights.level(kRightsField) < 2)
    return Result::refused(kTakeOverNoRight).shownAs(MsgIcon::Information).because(TakeOverRefusal::Rights);
  for (int y : {in.year, in.lastYear})
    if (y < 1900 || y > 2050)
      return Result::refused(kTakeOverBadYear.arg(y)).shownAs(MsgIcon::Information).because(TakeOverRefusal::BadYear);

  progress.begin("Prevzemanje na platite", 0);
  // Last year's half, before the transaction: its file is another database.
  TakenSumsByEmployee lastSums;
  const bool lastHalf = !in.lastYearFile.trimmed().isEmpty();
  if (lastHalf && in.writePayments)
    if (Result r = readLastYear(in, &lastSums); !r) return r;
  if (lastHalf && !in.writePayments) {
    // The file is still checked: a take-over names only company files of last year.
    TakenSumsByEmployee none;
    TakeOverInput check = in;
    check.lastMonths.clear();
    if (Result r = readLastYear(check, &none); !r) return r;
  }

  TakeOverOutcome out;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    // The taxpayers by EMBG: the one of the smallest number where several
    // share it.
    QHash<QString, QString> byEmbg;
    QHash<QString, qint64> numberOf;
    qint64 largest = 0;
    {
      QSqlQuery q(db);
      q.setForwardOnly(true);
      if (Result e = run(q, "SELECT pdObvKluc, PDobvEMBG FROM PDobvrznik", {}, kTitleGreskaCitanje); !e) return e;
      while (q.next()) {
        const QString key = q.value(0).toString();
        const qint64 n = value::leadingWhole(key);
        largest = std::max(largest, n);
        const QString embg = q.value(1).toString().trimmed();
        auto it = byEmbg.find(embg);
        if (it == byEmbg.end() || n < numberOf.value(embg)) {
          byEmbg.insert(embg, key);
          numberOf.insert(embg, n);
        }
      }
    }
    std::vector<PersonnelRecord> people;
    if (Result e = readPersonnel(db, &people); !e) return e;
    if (!progress.at(1)) return stoppedNothingWritten();

    // The taxpayers missing, made of the personnel records.
    if (in.createTaxpayers) {
      std::vector<QVariantList> rows;
      for (const PersonnelRecord& p : people) {
        if (byEmbg.contains(p.embg)) continue;
        const QString key = QString::number(++largest);
        byEmbg.insert(p.embg, key);
        QVariantList row{key};
        row << p.taxpayerRow;
        rows.push_back(std::move(row));
      }
      if (Result e = payroll::store::insertRows(db, "PDobvrznik", kTaxpayerColumns, rows); !e) return e;
      out.taxpayersAdded = static_cast<int>(rows.size());
    }
    if (!in.writePayments) return Result::ok();

    // This year's half.
    TakenSumsByEmployee sums;
    if (Result e = readPaySums(db, in.year, in.months, in.foldEmployee22, &sums); !e) return e;
    if (!progress.at(2)) return stoppedNothingWritten();
    QHash<qint64, QString> embgOf;
    for (const PersonnelRecord& p : people) embgOf.insert(p.key, p.embg);

    std::vector<TakenPayment> planned;
    auto plan = [&](const TakenSumsByEmployee& half, const QDate& date, int payYear, bool capped) {
      for (const auto& [employee, s] : half) {
        if (!embgOf.contains(employee)) {
          if (!out.missing.contains(employee)) out.missing << employee;
          continue;
        }
        const auto taxpayer = byEmbg.constFind(embgOf.value(employee));
        if (taxpayer == byEmbg.constEnd()) {
          // No taxpayer of that EMBG: left out, and named.
          out.noTaxpayer << QString::fromLatin1(kNoteNoTaxpayer).arg(employee).arg(embgOf.value(employee));
          continue;
        }
        TakenPayment p{*taxpayer, date, s, QString("Isplateni Plati za: %1 godina").arg(payYear)};
        if (capped) {
          const auto last = lastSums.find(employee);
          const Money left = in.maxExemption - (last == lastSums.end() ? Money() : last->second.exemption);
          p.sums.exemption = std::min(s.exemption, left);
        }
        planned.push_back(std::move(p));
      }
    };
    plan(lastSums, QDate(in.year, 12, 30), in.lastYear, false);
    plan(sums, QDate(in.year, 12, 31), in.year, true);
    std::sort(out.missing.begin(), out.missing.end());

    // What a payment writes beside its description, taxpayer and date.
    static const QStringList kPaid{"pdVid",    "pdDokument", "pdOpis",   "pdNeto",
                                   "pdPers15", "pdPers18",   "pdPers24", "pdOslobod"};
    auto paidValues = [](const TakenPayment& p) {
      return QVariantList{kTakeOverKind,     kTakeOverDocument, p.purpose,
                          p.sums.net.toDb(), p.sums.tax.toDb(), Money().toDb(),
                          p.sums.contributions.toDb(), p.sums.exemption.toDb()};
    };
    auto samePaid = [](const QVariantList& held, const QVariantList& paid) {
      for (int i = 0; i < kPaid.size(); ++i)
        if (!value::sameStored(schema::columnType("pdIsplata", kPaid[i]), held[i], paid[i])) return false;
      return true;
    };
    // Payments of an earlier take-over: the same description, taxpayer and
    // date.  Those that hold what this one plans, one stored row for each
    // planned, are no change: left as they are, neither asked about nor
    // written again.
    using PaymentKey = QPair<QString, QDate>;
    QSet<PaymentKey> unchanged;
    QHash<PaymentKey, QString> earlier;  // the taxpayer as the payments name it
    {
      QSqlQuery q(db);
      q.setForwardOnly(true);
      if (Result e = run(q, "SELECT pdObvrznik, pdDatum, " + kPaid.join(", ") +
                                " FROM pdIsplata WHERE pdZaSto = ? AND pdDatum IN (?, ?)",
                         {in.description, value::dateToDb(QDate(in.year, 12, 30)),
                          value::dateToDb(QDate(in.year, 12, 31))},
                         kTitleGreskaCitanje);
          !e)
        return e;
      QHash<PaymentKey, std::vector<QVariantList>> stored;
      while (q.next()) {
        QVariantList held;
        for (int i = 0; i < kPaid.size(); ++i) held << q.value(2 + i);
        stored[{q.value(0).toString().trimmed(), value::dateFromDb(q.value(1))}].push_back(std::move(held));
      }
      QHash<PaymentKey, std::vector<QVariantList>> plannedOf;
      QHash<PaymentKey, QString> taxpayerOf;
      for (const TakenPayment& p : planned)
        if (stored.contains({p.taxpayer.trimmed(), p.date})) {
          plannedOf[{p.taxpayer.trimmed(), p.date}].push_back(paidValues(p));
          taxpayerOf.insert({p.taxpayer.trimmed(), p.date}, p.taxpayer);
        }
      for (auto it = plannedOf.cbegin(); it != plannedOf.cend(); ++it) {
        std::vector<QVariantList> held = stored.value(it.key());
        bool same = held.size() == it.value().size();
        for (const QVariantList& paid : it.value()) {
          if (!same) break;
          const auto match =
              std::find_if(held.begin(), held.end(), [&](const QVariantList& h) { return samePaid(h, paid); });
          if (match == held.end())
            same = false;
          else
            held.erase(match);
        }
        if (same) unchanged.insert(it.key());
        else earlier.insert(it.key(), taxpayerOf.value(it.key()));
      }
    }
    if (!earlier.isEmpty()) {
      if (earlierCount) *earlierCount = static_cast<int>(earlier.size());
      if (!in.replace)
        return Result::refused(earlierTakeOverQuestion(static_cast<int>(earlier.size())))
            .shownAs(MsgIcon::Question)
            .because(TakeOverRefusal::Earlier);
      if (rights.level(kRightsField) < 3)
        return Result::refused(kTakeOverNoReplace).shownAs(MsgIcon::Information).because(TakeOverRefusal::Rights);
      for (auto it = earlier.cbegin(); it != earlier.cend(); ++it) {
        QSqlError err;
        KeptQuery d = runKept(db, "DELETE FROM pdIsplata WHERE pdZaSto = ? AND pdObvrznik = ? AND pdDatum = ?",
                              {in.description, it.value(), value::dateToDb(it.key().second)}, &err);
        if (err.isValid()) return Result::dbError(err, kTitleGreskaBrisenje);
      }
      out.replaced = static_cast<int>(earlier.size());
    }

    std::vector<QVariantList> rows;
    rows.reserve(planned.size());
    for (const TakenPayment& p : planned) {
      if (unchanged.contains({p.taxpayer.trimmed(), p.date})) {
        ++out.stored;
        continue;
      }
      QVariantList row{in.description, p.taxpayer, value::dateToDb(p.date)};
      row << paidValues(p);
      rows.push_back(std::move(row));
    }
    if (Result e = payroll::store::insertRows(db, "pdIsplata",
                                              {"pdZaSto", "pdObvrznik", "pdDatum", "pdVid", "pdDokument", "pdOpis",
                                               "pdNeto", "pdPers15", "pdPers18", "pdPers24", "pdOslobod"},
                                              rows);
        !e)
      return e;
    out.payments = static_cast<int>(rows.size());
    return progress.at(3) ? Result::ok() : stoppedNothingWritten();
  });
  if (!r) return r;
  return ResultOf<TakeOverOutcome>::okWith(std::move(out));
}

}  // namespace dx::othertax
