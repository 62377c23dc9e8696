#include "transfer/core/import_documents.h"

#include <QHash>
#include <cmath>

#include "common/core/value.h"

namespace dx::transfer {

using namespace workbook;

namespace {

// The rate's places the currency price is worked out with.
inline constexpr qint64 kIdRateScale = 1000000;

}  // namespace

QString importLoadedTitle(int store, int kind, const QString& number) {
  return QString("Vo Prodavnica: %1  Vid Dokument: %2   Uvoz Broj: %3").arg(store).arg(kind).arg(number);
}

bool isImportStopRow(const QString& a) { return leadingNumber(a.trimmed()).value == 0; }

ResultOf<SheetDocument> importHead(const ImportHead& head) {
  ResultOf<SheetDocument> r = sheetHead(head.sheet);
  if (!r) return r;
  SheetDocument& d = r.value;
  d.deviza = head.deviza.trimmed();
  if (d.deviza.isEmpty() || d.deviza.size() > 3)
    return Result::refused("Pogresna deviza: " + head.deviza, "txtDeviza").because(SheetRefusal::BadHead);
  const std::optional<double> kurs = value::readNumber(head.kurs.trimmed());
  if (!kurs || !std::isfinite(*kurs) || *kurs <= 0 || *kurs > 1e6 || std::llround(*kurs * kIdRateScale) == 0)
    return Result::refused("Pogresen kurs: " + head.kurs + "\nKursot mora da bide broj pogolem od 0.", "txtKurs")
        .because(SheetRefusal::BadHead);
  d.devKurs = *kurs;
  d.vidNalog = QStringLiteral("UVOZ");
  d.brojNalog = value::leadingWhole(d.number);
  d.loadedText = QString::fromLatin1(kMsgImportLoaded);
  d.loadedTitle = importLoadedTitle(d.store, d.kind, d.number);
  return r;
}

ResultOf<SheetDocument> importDocument(const Cells& sheet, const ImportHead& head) {
  ResultOf<SheetDocument> r = importHead(head);
  if (!r) return r;
  SheetDocument& d = r.value;
  const qint64 rateRaw = std::llround(d.devKurs * kIdRateScale);
  // The first lines: the article's code in A, the quantity in C and the
  // sale value in J.
  static const SheetLayout kLayout{
      QString::fromLatin1(kImportLayoutName),
      {{'A', Holds::Text, 15}, {'C', Holds::Number}, {'J', Holds::Number}}};
  if (Result x = recogniseSheet(sheet, kLayout, 2, [&](int row) {
        return isImportStopRow(sheet.text(row, col('A'))) ? RowIs::End : RowIs::Data;
      });
      !x)
    return x;
  QHash<QString, bool> seen;
  for (int row = 2; row <= kLastBillRow; ++row) {
    const QString a = sheet.text(row, col('A'));
    if (isImportStopRow(a)) {
      if (const QString p = sheet.problem(row, col('A')); !p.isEmpty()) d.failures.push_back({row, p});
      break;
    }
    d.lastRow = row;
    if (!cellCode(sheet, row, col('A'), 15)) {
      d.failures.push_back({row, QString("kolona A: brojot '%1' ne e sifra na artikal").arg(a)});
      continue;
    }
    const QString key = a.left(15);
    const QString b = sheet.text(row, col('B'));
    const bool line = !b.isEmpty();
    const bool first = !seen.contains(value::codeKey(key));
    if (!line && !first) continue;
    QString why;
    for (char c : {'B', 'C', 'I', 'J'})
      if (why.isEmpty()) why = sheet.problem(row, col(c));
    const ResultOf<SheetQuantity> q = sheetQuantity(sheet, row, 'C');
    if (why.isEmpty() && !q) why = q.message();
    const std::optional<Money> sale = cellAmount(sheet.text(row, col('J')));
    if (why.isEmpty() && !sale)
      why = QString("kolona J: prodaznata vrednost '%1' ne e broj").arg(sheet.text(row, col('J')));
    const std::optional<Money> purchase = cellAmount(sheet.text(row, col('I')));
    if (why.isEmpty() && line && !purchase)
      why = QString("kolona I: nabavnata vrednost '%1' ne e broj").arg(sheet.text(row, col('I')));
    std::optional<Money> prodazna, fakt, dev;
    if (why.isEmpty()) {
      prodazna = q.value.per(*sale, 2);
      if (line) {
        fakt = q.value.per(*purchase, 4);
        if (fakt) dev = fakt->timesRatio(1.0, kIdRateScale, rateRaw, 2);
      }
      if (!prodazna || (line && (!fakt || !dev))) why = QStringLiteral("iznosite se premnogu golemi");
    }
    if (!why.isEmpty()) {
      d.failures.push_back({row, why});
      continue;
    }
    if (first) {
      seen.insert(value::codeKey(key), true);
      d.articles.push_back(SheetArticle{.row = row,
                                        .kluc = key,
                                        .opis = b.left(50),
                                        .gravilent = a.left(10),
                                        .katBroj = a.left(20),
                                        .barKod = a.left(13),
                                        .prodCena1 = *prodazna});
    }
    if (line)
      d.lines.push_back(SheetLine{.row = row,
                                  .artikal = key,
                                  .kolicina = q.value.value,
                                  .faktCena = *fakt,
                                  .prodazna = *prodazna,
                                  .devCena = *dev,
                                  .vatWithin = false});
  }
  return r;
}

}  // namespace dx::transfer
