#include "transfer/core/cashbook_distribution.h"

#include <algorithm>

#include "common/core/db/bulk_insert.h"
#include "common/core/db/transaction.h"
#include "finance/core/journal_table.h"
#include "finance/core/journal_writer.h"

namespace dx::transfer {

using namespace workbook;

namespace {

const DistributionDef kDistOutput{DistributionSide::Output,
                                  "frmPrevzQelvanRaspored",
                                  "Rasporedi Izlezni  Fakturi po Presmetki",
                                  "prih*.xls*",
                                  "*.xls*",
                                  "PRIH",
                                  "Molam odberete go Excelot 'Prihodi po Presmetka'"};
const DistributionDef kDistInput{DistributionSide::Input,
                                 "frmPrevzQelvanRasporedVlezni",
                                 "Rasporedi Vlezni Fakturi po Presmetki",
                                 "rash*.xls*",
                                 "rash*.xls*",
                                 "RASH",
                                 "Molam odberete go Excelot 'Rashodi po Presmetka'"};

}  // namespace

const DistributionDef& distributionDef(DistributionSide side) {
  return side == DistributionSide::Output ? kDistOutput : kDistInput;
}

QString distributionDoneText(const UnitDistributionReport& r) {
  QStringList after;
  if (r.notPosted > 0) after << QString::fromLatin1(kNoteNotPosted).arg(r.notPosted);
  if (r.rows == 0 && r.failures.empty() && after.isEmpty()) after << QString::fromLatin1(kMsgNoRowsToDistribute);
  return importClosing(kUnitDistributionClosing, r.rows, r.failures, after);
}

DistributedDocument distributedDocument(const Cells& sheet, int row, DistributionSide side, int year) {
  DistributedDocument d;
  const QString c = sheet.text(row, col('C')).toUpper();
  const QString d3 = c.left(3);
  if (d3 == QLatin1String("KAS")) {
    const QString f = sheet.text(row, col('F')).toUpper().left(3);
    if (f == QLatin1String("KAR")) d.kind = QStringLiteral("BK");
    else if (f == QLatin1String("GOT")) d.kind = QStringLiteral("BP");
    else if (f == QLatin1String("TRO")) d.kind = QStringLiteral("BT");
    else {
      d.why = QString("nepoznata blagajna vo kolona F: %1").arg(sheet.text(row, col('F')));
      return d;
    }
    const bool payment = side == DistributionSide::Output
                             ? (c.startsWith(QLatin1String("KASA ISPLATI")) || c.startsWith(QLatin1String("KASAISPLATI")))
                             : c.startsWith(QLatin1String("KASI ISPLATI"));
    d.dokument = format00000(sheet.text(row, col('D'))) + (payment ? "/KI" : "/KP");
    d.prefix = true;
    return d;
  }
  if (d3 == QLatin1String("FAK")) {
    if (side == DistributionSide::Output) {
      d.kind = QStringLiteral("IF");
      d.dokument = invoiceNumber(sheet.text(row, col('D')), sheet.raw(row, col('D')), year);
    } else {
      d.kind = QStringLiteral("TF");
      d.dokument = (sheet.text(row, col('D')) + "/" + sheet.text(row, col('H'))).left(20);
    }
  }
  return d;
}

ResultOf<UnitDistributionReport> distributeUnits(const ImportContext& cx, const Cells& sheet, DistributionSide side,
                                            int year) {
  if (Result r = checkImportLevel(cx.rights, kLevelRewrite,
                                  QStringLiteral("Nemate dozvola za promena na nalozite vo Materijalnoto !!!"));
      !r)
    return r;
  const finance::Access access{cx.rights, QString::fromLatin1(kImportRights)};
  UnitDistributionReport rep;
  const Result r = inTransaction(cx.db, TxMode::Immediate, [&]() -> Result {
    // The journals just posted from the imported books are found by their
    // kind and document: a server picks the index for each document's
    // probe by statistics that know the kinds' new lines, those of the two
    // columns alone (the whole journal's would cost far more to gather).
    QSqlError e;
    if (!statisticsBeforeRead(cx.db, QStringLiteral("dNalog"), &e, {nalog::kVid, nalog::kDokument}))
      return Result::dbError(e, kTitleGreskaZapisuvanje);
    // The rows read first, their documents given their units together.
    std::vector<finance::LinesUnitWriter::Change> changes;
    std::vector<int> changeRows;
    for (int row = 1; row <= kLastSheetRow; ++row) {
      rep.lastRow = row;
      const QString a = sheet.text(row, col('A'));
      if (cx.shown)
        cx.shown(QString("%1 - %2 / %3").arg(row).arg(plainNumber(leadingNumber(sheet.text(row, col('B'))).value), a));
      const QString c3 = sheet.text(row, col('C')).toUpper().left(3);
      const bool known = c3 == QLatin1String("KAS") || c3 == QLatin1String("FAK");
      const bool data = side == DistributionSide::Output ? known : sheet.text(row, col('G')).size() > 2;
      if (!data) {
        if (row <= 7) continue;
        break;
      }
      if (!known) continue;
      if (const QString p = sheet.problem(row, col('A')) + sheet.problem(row, col('D')); !p.isEmpty()) {
        rep.failures.push_back({row, p});
        continue;
      }
      const DistributedDocument doc = distributedDocument(sheet, row, side, year);
      if (!doc.why.isEmpty()) {
        rep.failures.push_back({row, doc.why});
        continue;
      }
      if (a.isEmpty()) continue;
      // A cash key of more than eight characters (a number of six digits
      // or more) names no imported cash document.
      if (doc.prefix && doc.dokument.size() != 8) continue;
      const LeadingNumber unit = leadingNumber(a);
      if (unit.found && !unit.whole()) {
        rep.failures.push_back({row, QString("sifrata na presmetkata ne e cel broj: %1").arg(a)});
        continue;
      }
      changes.push_back({doc.kind, doc.dokument,
                         doc.prefix ? finance::DocumentMatch::BeginsWith : finance::DocumentMatch::Equal,
                         unit.asWhole() + kUnitOffset});
      changeRows.push_back(row);
    }
    finance::LinesUnitWriter units(cx.db, access);
    const ResultOf<std::vector<ResultOf<int>>> set = units.setAll(changes);
    if (!set) return set;
    for (size_t i = 0; i < changes.size(); ++i) {
      const ResultOf<int>& n = set.value[i];
      if (!n) {
        rep.failures.push_back({changeRows[i], n.messages().join(" ")});
        continue;
      }
      if (n.value > 0) {
        ++rep.rows;
        rep.lines += n.value;
      } else {
        ++rep.notPosted;
      }
    }
    std::stable_sort(rep.failures.begin(), rep.failures.end(),
                     [](const RowFailure& x, const RowFailure& y) { return x.row < y.row; });
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<UnitDistributionReport>::okWith(std::move(rep));
}

}  // namespace dx::transfer
