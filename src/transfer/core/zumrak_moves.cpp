#include "transfer/core/zumrak_moves.h"

#include <cmath>
#include <functional>

#include "transfer/core/zumrak_rows.h"

namespace dx::transfer {

namespace {

inline constexpr int kMoveOrgWidth = 20;

// The columns every line of these sections sets alike.
materials::MaterLine moveLine(int store, int kind, const QString& broj, const QDate& datum, const QString& b) {
  materials::MaterLine l;
  l.matMagacin = store;
  l.matVidDok = kind;
  l.matBrojDok = broj;
  l.matDatum = l.matDospeva = l.matOrgDatum = datum;
  l.matPartner = 1;
  l.matPatnik = store;
  l.matVidNalog = QStringLiteral(" ");
  l.matBrojNalog = 0;
  l.matOrgDokum = b.left(kMoveOrgWidth);
  l.matZabeleska = QStringLiteral(" ");
  l.matEdm = QStringLiteral("kom");
  l.matDeviza = QStringLiteral("MKD");
  l.matProfCentar = QStringLiteral(" ");
  return l;
}

QString moveArticleStop(const QString& code, const QString& name, int store, int kind, const QString& broj) {
  return QString("Fali Artikal: %1 - %2\r\n   vo dokument: %3").arg(code, name, zrDocName(store, kind, broj));
}

using MoveReader = std::function<ResultOf<MoveRow>(const Cells&, int, const QString&)>;

ResultOf<ZrReport> moveSection(const ZrContext& cx, const Cells& sheet, const QList<int>& kinds,
                               const MoveReader& read) {
  if (Result r = zrCheckImport(cx.rights); !r) return r;
  ResultOf<ZrCodes> codes = zrReadCodes(cx.db, false);
  if (!codes) return codes;
  ResultOf<QSet<QString>> existing = zrExistingNumbers(cx.db, kinds);
  if (!existing) return existing;

  std::vector<std::pair<int, QString>> numbers;
  for (int row = 2; row <= kLastSheetRow; ++row) {
    const QString b = sheet.text(row, col('B'));
    if (b.isEmpty()) break;
    numbers.emplace_back(row, zrDocumentNumber(b, cx.suffix));
  }
  const ZrRuns runs = zrRunsOf(numbers);

  ZrReport rep;
  ZrLineWriter writer(cx.db);
  QSet<QString> scatteredNamed;
  for (const ZrRun& run : runs.runs) {
    if (existing.value.contains(zrKey(run.broj))) {
      ++rep.skipped;
      continue;
    }
    if (runs.scattered.contains(run.broj)) {
      if (!scatteredNamed.contains(run.broj)) rep.failures.push_back(zrScatteredFailure(run));
      scatteredNamed.insert(run.broj);
      continue;
    }
    std::vector<materials::MaterLine> lines;
    bool bad = false;
    int stavka = 0;
    for (int row : run.rows) {
      cx.show(QString("%1 - %2").arg(row).arg(sheet.text(row, col('B'))));
      ResultOf<MoveRow> r = read(sheet, row, cx.suffix);
      if (!r) {
        rep.failures.push_back({row, QString("dokumentot %1 ne e prevzemen: %2").arg(run.broj, r.messages().join(" "))});
        bad = true;
        break;
      }
      const ZrArticle* a = codes.value.article(r.value.lines.front().matArtikal);
      if (!a) {
        rep.stop = ZrStop{row, r.value.articleStop};
        return ResultOf<ZrReport>::okWith(std::move(rep));
      }
      ++stavka;
      for (materials::MaterLine& l : r.value.lines) {
        l.matStavka = stavka;
        l.matArtikal = a->kluc;
        l.matEdm = a->edm;
        l.matGrupa = a->grupa;
        lines.push_back(l);
      }
    }
    if (bad) continue;
    const Result w = writer.write(lines);
    if (w.isRefused()) {
      rep.failures.push_back({run.rows.front(), w.messages().join(" ")});
      continue;
    }
    if (!w) return w;
    ++rep.documents;
    rep.lines += static_cast<int>(lines.size());
  }
  return ResultOf<ZrReport>::okWith(std::move(rep));
}

}  // namespace

ResultOf<MoveRow> readRequisitionRow(const Cells& sheet, int row, const QString& suffix) {
  const QString b = sheet.text(row, col('B'));
  const QString broj = zrDocumentNumber(b, suffix);
  const CellRead<QDate> datum = zrDate(sheet, row, col('A'));
  if (!datum) return Result::refused(datum.fault);
  const CellRead<int> store = zrStore(sheet, row, col('C'));
  if (!store) return Result::refused(store.fault);
  const CellRead<QString> article = zrArticle(sheet, row, col('D'));
  if (!article) return Result::refused(article.fault);
  const CellRead<double> kolicina = zrQuantity(sheet, row, col('F'));
  if (!kolicina) return Result::refused(kolicina.fault);
  const CellRead<Money> fakt = zrAmount(sheet, row, col('G'));
  if (!fakt) return Result::refused(fakt.fault);
  const CellRead<double> rate = zrPercent(sheet, row, col('H'));
  if (!rate) return Result::refused(rate.fault);

  materials::MaterLine l = moveLine(store.value, kRequisitionKind, broj, datum.value, b);
  l.matArtikal = article.value;
  l.matKolicina = kolicina.value;
  l.matFaktCena = fakt.value;
  const bool full = roundHalfEven(rate.value, 0) == 18;
  l.matTarifa = full ? 1 : 2;
  l.matProcent = full ? 18 : 5;
  l.matDanok = zrVatOn(l.matFaktCena, l.matProcent);
  MoveRow out;
  out.articleStop =
      moveArticleStop(article.value, sheet.text(row, col('E')), store.value, kRequisitionKind, broj);
  out.lines.push_back(l);
  return ResultOf<MoveRow>::okWith(std::move(out));
}

TransferKinds transferKinds(int giving, int receiving) {
  const auto shop = [](int s) { return s == 2 || s == 5; };
  TransferKinds k;
  if (shop(receiving)) k = {55, 15};
  if (shop(giving)) k = {56, 16};
  return k;
}

ResultOf<MoveRow> readTransferRow(const Cells& sheet, int row, const QString& suffix) {
  const QString b = sheet.text(row, col('B'));
  const QString broj = zrDocumentNumber(b, suffix);
  const CellRead<QDate> datum = zrDate(sheet, row, col('A'));
  if (!datum) return Result::refused(datum.fault);
  const CellRead<int> giving = zrStore(sheet, row, col('C'));
  if (!giving) return Result::refused(giving.fault);
  const CellRead<int> receiving = zrStore(sheet, row, col('D'));
  if (!receiving) return Result::refused(receiving.fault);
  const CellRead<QString> article = zrArticle(sheet, row, col('E'));
  if (!article) return Result::refused(article.fault);
  const CellRead<double> kolicina = zrQuantity(sheet, row, col('G'));
  if (!kolicina) return Result::refused(kolicina.fault);
  const CellRead<Money> prodazna = zrAmount(sheet, row, col('H'));
  if (!prodazna) return Result::refused(prodazna.fault);
  const CellRead<Money> fakt = zrAmount(sheet, row, col('I'));
  if (!fakt) return Result::refused(fakt.fault);
  const CellRead<double> rate = zrPercent(sheet, row, col('J'));
  if (!rate) return Result::refused(rate.fault);

  const TransferKinds kinds = transferKinds(giving.value, receiving.value);
  materials::MaterLine l = moveLine(giving.value, kinds.issue, broj, datum.value, b);
  l.matArtikal = article.value;
  l.matKolicina = std::fabs(kolicina.value);
  l.matFaktCena = fakt.value;
  l.matProcent = rate.value;
  l.matTarifa = rate.value == 18 ? 1 : rate.value == 5 ? 2 : 3;
  l.matDanok = zrVatWithin(prodazna.value, rate.value);
  l.matProdazna = prodazna.value - l.matDanok;
  MoveRow out;
  out.articleStop = moveArticleStop(article.value, sheet.text(row, col('F')), giving.value, kinds.issue, broj);
  out.lines.push_back(l);
  l.matMagacin = l.matPatnik = receiving.value;
  l.matVidDok = kinds.receipt;
  out.lines.push_back(l);
  return ResultOf<MoveRow>::okWith(std::move(out));
}

ResultOf<ZrReport> importRequisitions(const ZrContext& cx, const Cells& sheet) {
  return moveSection(cx, sheet, {kRequisitionKind}, readRequisitionRow);
}

ResultOf<ZrReport> importTransfers(const ZrContext& cx, const Cells& sheet) {
  return moveSection(cx, sheet, {45, 55, 56}, readTransferRow);
}

}  // namespace dx::transfer
