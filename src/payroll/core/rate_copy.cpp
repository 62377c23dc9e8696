#include "payroll/core/rate_copy.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QUuid>

#include "common/core/closing_text.h"
#include "common/core/db/db.h"
#include "common/core/db/db_place.h"
#include "common/core/db/dialect.h"
#include "common/core/db/transaction.h"
#include "payroll/core/employee.h"

namespace dx::payroll {

namespace {

// The rate row's columns; the two accounts rebuilt are at 6 and 10.
const QStringList& rateColumns() {
  static const QStringList c{"oprOpstina",  "oprPridones",     "oprProcent",    "oprPrimac",     "oprBanka",
                             "oprZiroSka",  "oprUplatnaSka",   "oprPrihSifra",  "oprBudzet",     "oprZiroSkaMG",
                             "oprUplatnaSkaMG", "oprPrihSifraMG", "oprBudzetMG"};
  return c;
}
constexpr int kUplatna = 6;
constexpr int kUplatnaMG = 10;

}  // namespace

QString rebuildPaymentAccount(const QVariant& source, qint64 to) {
  const QString code = QString::number(to);
  if (source.isNull()) return code;
  const QString s = source.toString();
  return s.left(4) + code + s.right(6);
}

ResultOf<std::optional<QString>> municipalityName(const QSqlDatabase& db, qint64 code) {
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT opsNaziv FROM dOpstina WHERE opsKluc = ?", {code}, kTitleGreskaCitanje); !r) return r;
  std::optional<QString> name;
  if (q.next()) name = q.value(0).toString();
  return ResultOf<std::optional<QString>>::okWith(std::move(name));
}

ResultOf<RateCopyOutcome> copyRates(const QSqlDatabase& db, const RightsRow& rights, const RateCopy& copy) {
  if (rights.level(kRightsField) < 2)
    return Result::refused(kMsgRateCopyNoRight).shownAs(MsgIcon::Information).because(RateCopyRefusal::NoRight);
  for (qint64 code : {copy.from, copy.to}) {
    ResultOf<std::optional<QString>> m = municipalityName(db, code);
    if (!m) return m;
    if (!m.value)
      return Result::refused(kMsgRatesNotCopied).shownAs(MsgIcon::None).because(RateCopyRefusal::NoMunicipality);
  }
  if (copy.sourcePath.trimmed().isEmpty())
    return Result::refused(kMsgRateCopyNoSource).shownAs(MsgIcon::Information).because(RateCopyRefusal::NoSource);

  // The source rows, read on a connection of their own that writes nothing,
  // closed before anything is written.
  std::vector<QVariantList> rows;
  {
    const QString name = "dx_rates_" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString path = placeOf(copy.sourcePath).onServer() ? copy.sourcePath
                                                              : QFileInfo(copy.sourcePath).absoluteFilePath();
    const DbOpenResult open = openDatabaseForReading(name, path);
    if (!open.ok) {
      closeDatabase(name);
      return Result::refused(open.error.isEmpty() ? QString::fromLatin1(kMsgRateSourceNotCompany)
                                                  : open.error + "\n" + kMsgRatesNotCopied)
          .shownAs(MsgIcon::Information)
          .because(RateCopyRefusal::NotCompany);
    }
    Result read = Result::ok();
    {
      QSqlDatabase src = QSqlDatabase::database(name, false);
      bool company = true;
      for (const QString& c : rateColumns()) company = company && Dialect::hasColumn(src, "dOpstinPrid", c);
      if (!company) {
        read = Result::refused(kMsgRateSourceNotCompany).shownAs(MsgIcon::Information).because(RateCopyRefusal::NotCompany);
      } else {
        QSqlQuery q(src);
        read = run(q, QString("SELECT %1 FROM dOpstinPrid WHERE oprOpstina = ? ORDER BY oprPridones")
                          .arg(rateColumns().join(", ")),
                   {copy.from}, kTitleGreskaCitanje);
        if (read)
          while (q.next()) {
            QVariantList v;
            for (int i = 0; i < rateColumns().size(); ++i) v << q.value(i);
            rows.push_back(v);
          }
      }
    }
    closeDatabase(name);
    if (!read) return read;
  }

  RateCopyOutcome out;
  out.found = static_cast<int>(rows.size());
  if (rows.empty()) return ResultOf<RateCopyOutcome>::okWith(std::move(out));
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    QSqlQuery q(db);
    // The contributions the target municipality has.
    QSet<qint64> has;
    if (Result e = run(q, "SELECT oprPridones FROM dOpstinPrid WHERE oprOpstina = ?", {copy.to}, kTitleGreskaCitanje);
        !e)
      return e;
    while (q.next()) has.insert(q.value(0).toLongLong());
    q.finish();
    QStringList marks;
    for (int i = 0; i < rateColumns().size(); ++i) marks << "?";
    const QString insert =
        QString("INSERT INTO dOpstinPrid (%1) VALUES (%2)").arg(rateColumns().join(", "), marks.join(", "));
    for (QVariantList v : rows) {
      const qint64 pridones = v[1].toLongLong();
      if (has.contains(pridones)) {
        out.skipped.push_back(pridones);
        continue;
      }
      v[0] = copy.to;
      v[kUplatna] = rebuildPaymentAccount(v[kUplatna], copy.to);
      v[kUplatnaMG] = rebuildPaymentAccount(v[kUplatnaMG], copy.to);
      if (Result e = run(q, insert, v, kTitleGreskaZapisuvanje); !e) return e;
      has.insert(pridones);
      ++out.copied;
    }
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<RateCopyOutcome>::okWith(std::move(out));
}

QString rateCopyReport(const RateCopyOutcome& outcome, const RateCopy& copy) {
  static const ClosingTexts kTexts{BulkRun::RateCopy,
                                   kMsgRatesCopied,
                                   "Kopirani pridonesi: %1 od %2",
                                   kMsgRatesNotCopied,
                                   "Nema pridonesi za kopiranje: nitu eden pridones ne e kopiran.",
                                   "Ne se kopirani pridonesite:"};
  QStringList notes;
  for (qint64 c : outcome.skipped) notes << QString::fromLatin1(kMsgRateSkipped).arg(c).arg(copy.to);
  const QString why = outcome.found == 0 ? QString::fromLatin1(kMsgRateSourceEmpty).arg(copy.from) : QString();
  return closingText(kTexts, outcome.copied, notes, why);
}

}  // namespace dx::payroll
