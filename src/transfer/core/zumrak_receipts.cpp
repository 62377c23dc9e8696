#include "transfer/core/zumrak_receipts.h"

#include <cmath>

#include "transfer/core/zumrak_costs.h"
#include "transfer/core/zumrak_rows.h"

namespace dx::transfer {

namespace {

inline constexpr int kReceiptOrgWidth = 19;

// The stop texts of a partner and an article the code lists lack.
QString receiptPartnerStop(const ReceiptRow& r) {
  return QString("Fali DELOVEN PARTNER: %1 %2\r\n   vo dokument: %3")
      .arg(r.partnerText, r.partnerName, zrDocName(r.line.matMagacin, r.line.matVidDok, r.line.matBrojDok));
}
QString receiptArticleStop(const ReceiptRow& r) {
  return QString("Fali ARTIKAL: %1   vo dokument: %2")
      .arg(r.articleName.left(15), zrDocName(r.line.matMagacin, r.line.matVidDok, r.line.matBrojDok));
}

}  // namespace

QString receiptProgress(const Cells& sheet, int row) {
  return QString("%1 - %2").arg(row).arg(sheet.text(row, col('B')));
}

ResultOf<ReceiptRow> readReceiptRow(const Cells& sheet, int row, const QString& suffix) {
  ReceiptRow out;
  materials::MaterLine& l = out.line;
  const QString b = sheet.text(row, col('B'));
  const CellRead<QDate> datum = zrDate(sheet, row, col('A'));
  if (!datum) return Result::refused(datum.fault);
  const CellRead<int> store = zrStore(sheet, row, col('C'));
  if (!store) return Result::refused(store.fault);
  const CellRead<qint64> partner = zrWhole(sheet, row, col('D'));
  if (!partner) return Result::refused(partner.fault);
  const CellRead<QDate> dospeva = zrDate(sheet, row, col('F'));
  if (!dospeva) return Result::refused(dospeva.fault);
  const CellRead<QString> article = zrArticle(sheet, row, col('G'));
  if (!article) return Result::refused(article.fault);
  const CellRead<double> kolicina = zrQuantity(sheet, row, col('I'));
  if (!kolicina) return Result::refused(kolicina.fault);
  const QString deviza = sheet.text(row, col('K'));
  if (deviza.size() > 3) return Result::refused(zrCellFault(sheet, row, col('K'), "valutata ima poveke od 3 znaci"));
  const bool domestic = deviza == QLatin1String("MKD");
  const CellRead<Money> fakt = zrAmount(sheet, row, col('L'));
  if (!fakt) return Result::refused(fakt.fault);
  const CellRead<double> rate = zrPercent(sheet, row, col('M'));
  if (!rate) return Result::refused(rate.fault);
  if (!domestic) {
    const CellRead<Money> devCena = zrAmount(sheet, row, col('J'));
    if (!devCena) return Result::refused(devCena.fault);
    const CellRead<double> kurs = zrRate(sheet, row, col('P'));
    if (!kurs) return Result::refused(kurs.fault);
    l.matDevCena = devCena.value;
    l.matDevKurs = kurs.value;
  }

  l.matMagacin = store.value;
  l.matVidDok = domestic ? 1 : 2;
  l.matBrojDok = zrDocumentNumber(b, suffix);
  l.matDatum = l.matOrgDatum = datum.value;
  l.matDospeva = dospeva.value;
  out.partner = partner.value;
  out.partnerText = sheet.text(row, col('D'));
  out.partnerName = sheet.text(row, col('E'));
  out.articleName = sheet.text(row, col('H'));
  l.matPartner = partner.value == 0 ? 1 : partner.value;
  l.matPatnik = store.value;
  l.matVidNalog = QStringLiteral(" ");
  l.matBrojNalog = 0;
  l.matOrgDokum = b.left(kReceiptOrgWidth);
  l.matZabeleska = QStringLiteral(" ");
  const bool full = roundHalfEven(rate.value, 0) == 18;
  l.matTarifa = full ? 1 : 2;
  l.matProcent = full ? 18 : 5;
  l.matArtikal = article.value;
  l.matKolicina = kolicina.value;
  l.matFaktCena = fakt.value;
  if (domestic && sheet.text(row, col('O')) == QLatin1String("D") && l.matPartner >= 2)
    l.matDanok = zrVatOn(l.matFaktCena, l.matProcent);
  l.matDeviza = deviza.isEmpty() ? QStringLiteral(" ") : deviza;
  l.matProfCentar = QStringLiteral(" ");
  return ResultOf<ReceiptRow>::okWith(std::move(out));
}

ResultOf<ZrReport> importReceipts(const ZrContext& cx, const Cells& sheet) {
  if (Result r = zrCheckImport(cx.rights); !r) return r;
  ResultOf<ZrCodes> codes = zrReadCodes(cx.db, true);
  if (!codes) return codes;
  ResultOf<QSet<QString>> existing = zrExistingNumbers(cx.db, {1, 2});
  if (!existing) return existing;

  std::vector<std::pair<int, QString>> numbers;
  for (int row = kReceiptFirstRow; row <= kReceiptLastRow; ++row) {
    const QString b = sheet.text(row, col('B'));
    if (b.isEmpty()) break;
    numbers.emplace_back(row, zrDocumentNumber(b, cx.suffix));
  }
  const ZrRuns runs = zrRunsOf(numbers);

  ZrReport rep;
  QSet<QString> leftOut;
  ZrLineWriter writer(cx.db);
  QSet<QString> scatteredNamed;
  for (const ZrRun& run : runs.runs) {
    const QString key = zrKey(run.broj);
    if (existing.value.contains(key)) {
      ++rep.skipped;
      continue;
    }
    if (runs.scattered.contains(run.broj)) {
      if (!scatteredNamed.contains(run.broj)) rep.failures.push_back(zrScatteredFailure(run));
      scatteredNamed.insert(run.broj);
      leftOut.insert(key);
      continue;
    }
    std::vector<materials::MaterLine> lines;
    bool bad = false;
    for (int row : run.rows) {
      cx.show(receiptProgress(sheet, row));
      ResultOf<ReceiptRow> r = readReceiptRow(sheet, row, cx.suffix);
      if (!r) {
        rep.failures.push_back({row, QString("dokumentot %1 ne e prevzemen: %2").arg(run.broj, r.messages().join(" "))});
        bad = true;
        break;
      }
      if (r.value.partner != 0 && !codes.value.partners.contains(r.value.partner)) {
        rep.stop = ZrStop{row, receiptPartnerStop(r.value)};
        return ResultOf<ZrReport>::okWith(std::move(rep));
      }
      const ZrArticle* a = codes.value.article(r.value.line.matArtikal);
      if (!a) {
        rep.stop = ZrStop{row, receiptArticleStop(r.value)};
        return ResultOf<ZrReport>::okWith(std::move(rep));
      }
      materials::MaterLine& l = r.value.line;
      l.matStavka = static_cast<int>(lines.size()) + 1;
      l.matArtikal = a->kluc;
      l.matEdm = a->edm;
      l.matGrupa = a->grupa;
      lines.push_back(l);
    }
    if (bad) {
      leftOut.insert(key);
      continue;
    }
    const Result w = writer.write(lines);
    if (w.isRefused()) {
      rep.failures.push_back({run.rows.front(), w.messages().join(" ")});
      leftOut.insert(key);
      continue;
    }
    if (!w) return w;
    ++rep.documents;
    rep.lines += static_cast<int>(lines.size());
  }
  if (Result c = importReceiptCosts(cx, sheet, leftOut, rep); !c) return c;
  return ResultOf<ZrReport>::okWith(std::move(rep));
}

}  // namespace dx::transfer
