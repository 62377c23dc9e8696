#include "transfer/core/shop_bills.h"

#include <QHash>
#include <QSqlQuery>
#include <cmath>

#include "access/core/locks.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/kept.h"
#include "common/core/value.h"

namespace dx::transfer {

using namespace workbook;

namespace {

inline constexpr const char* kSbTitle = "Vcituvanje od Excel";

struct SbArticleInfo {
  QString edm;
  qint64 grupa = 0;
  qint64 tarifa = 0;
};

}  // namespace

QString billsLoadedTitle(int store, int kind, const QString& number) {
  return QString("Vo Prodavnica: %1  Vid Dokument: %2  Smetka Broj: %3").arg(store).arg(kind).arg(number);
}

QString proposedSheetNumber(const QString& store, const QDate& date) {
  return store + QString("%1").arg(date.month(), 2, 10, QChar('0')) + "/" +
         QString("%1").arg(date.year() % 100, 2, 10, QChar('0'));
}

std::optional<QString> proposedSheetNumber(const QString& store, const QString& dateText) {
  const QDate d = value::readDate(dateText);
  if (!d.isValid()) return std::nullopt;
  return store + QString("%1").arg(d.month(), 2, 10, QChar('0')) + "/" + dateText.right(2);
}

bool isBillStopRow(const QString& a) {
  return a.trimmed().left(7).compare(QLatin1String("ARTICLE"), Qt::CaseInsensitive) == 0;
}

ResultOf<SheetDocument> sheetHead(const SheetHead& head) {
  SheetDocument d;
  const std::optional<qint64> store = value::readWhole(head.store.trimmed());
  if (!store || *store < 1 || *store > 99999)
    return Result::refused("Pogresna sifra na prodavnica: " + head.store, "txtSifMag").because(SheetRefusal::BadHead);
  const std::optional<qint64> kind = value::readWhole(head.kind.trimmed());
  if (!kind || *kind < 1 || *kind > 999)
    return Result::refused("Pogresen vid na dokument: " + head.kind, "txtVidDok").because(SheetRefusal::BadHead);
  d.date = value::readDate(head.date.trimmed());
  if (!d.date.isValid())
    return Result::refused("Pogresen datum: " + head.date, "txtDatum").because(SheetRefusal::BadHead);
  d.number = head.number.trimmed();
  if (d.number.isEmpty())
    return Result::refused(QStringLiteral("Vnesete go brojot na dokumentot !"), "txtBrojDokum")
        .because(SheetRefusal::BadHead);
  if (d.number.size() > 15)
    return Result::refused("Brojot na dokumentot ima poveke od 15 znaci: " + d.number, "txtBrojDokum")
        .because(SheetRefusal::BadHead);
  d.store = static_cast<int>(*store);
  d.kind = static_cast<int>(*kind);
  d.note = value::orBlank(head.path);
  return ResultOf<SheetDocument>::okWith(std::move(d));
}

ResultOf<SheetDocument> shopBillDocument(const Cells& sheet, const SheetHead& head) {
  ResultOf<SheetDocument> r = sheetHead(head);
  if (!r) return r;
  SheetDocument& d = r.value;
  d.vidNalog = QStringLiteral("I");
  d.brojNalog = 1;
  d.loadedTitle = billsLoadedTitle(d.store, d.kind, d.number);
  // The first bills: the article's code (a barcode) in B, its name in D,
  // the quantity in H and the amount in L.
  static const SheetLayout kLayout{QString::fromLatin1(kBillsLayoutName),
                                   {{'B', Holds::Text, 15}, {'D', Holds::Text}, {'D', Holds::NoDate}, {'H', Holds::Number}, {'L', Holds::Number}}};
  if (Result x = recogniseSheet(sheet, kLayout, 1, [&](int row) {
        if (isBillStopRow(sheet.text(row, col('A')))) return RowIs::End;
        return sheet.text(row, col('B')).isEmpty() ? RowIs::Skip : RowIs::Data;
      });
      !x)
    return x;
  QHash<QString, bool> seen;
  for (int row = 1; row <= kLastBillRow; ++row) {
    if (isBillStopRow(sheet.text(row, col('A')))) break;
    d.lastRow = row;
    const QString b = sheet.text(row, col('B'));
    if (b.isEmpty()) {
      if (const QString p = sheet.problem(row, col('B')); !p.isEmpty()) d.failures.push_back({row, p});
      continue;
    }
    QString why;
    for (char c : {'A', 'C', 'D', 'H', 'L'})
      if (why.isEmpty()) why = sheet.problem(row, col(c));
    const ResultOf<SheetQuantity> q = sheetQuantity(sheet, row, 'H');
    const std::optional<Money> amount = cellAmount(sheet.text(row, col('L')));
    if (why.isEmpty() && !q) why = q.message();
    if (why.isEmpty() && !amount)
      why = QString("kolona L: iznosot '%1' ne e broj").arg(sheet.text(row, col('L')));
    std::optional<Money> price;
    if (why.isEmpty()) {
      price = q.value.per(*amount, 2);
      if (!price) why = QString("kolona L: iznosot %1 e premnogu golem").arg(sheet.text(row, col('L')));
    }
    if (!why.isEmpty()) {
      d.failures.push_back({row, why});
      continue;
    }
    if (!cellCode(sheet, row, col('B'), 15)) {
      d.failures.push_back({row, QString("kolona B: brojot '%1' ne e sifra na artikal").arg(b)});
      continue;
    }
    const QString key = b.left(15);
    if (!seen.contains(value::codeKey(key))) {
      seen.insert(value::codeKey(key), true);
      d.articles.push_back(SheetArticle{.row = row,
                                        .kluc = key,
                                        .opis = sheet.text(row, col('D')).left(50),
                                        .gravilent = sheet.text(row, col('A')).left(10),
                                        .katBroj = sheet.text(row, col('C')).left(20),
                                        .barKod = b.left(13),
                                        .prodCena1 = *price});
    }
    d.lines.push_back(SheetLine{
        .row = row, .artikal = key, .kolicina = q.value.value, .prodazna = *price, .vatWithin = true});
  }
  return r;
}

ResultOf<SheetQuantity> sheetQuantity(const Cells& sheet, int row, char column) {
  const QString t = sheet.text(row, col(column));
  const std::optional<double> q = value::readNumber(t);
  if (!q || !std::isfinite(*q) || std::fabs(*q) > 1e12)
    return Result::refused(QString("kolona %1: kolicinata '%2' ne e broj").arg(QChar(column)).arg(t));
  SheetQuantity out;
  out.value = roundTenThousandth(*q);
  out.raw = std::llround(out.value * 10000);
  if (out.raw == 0) return Result::refused(QString("kolona %1: kolicinata e 0").arg(QChar(column)));
  return ResultOf<SheetQuantity>::okWith(out);
}

std::optional<Money> SheetQuantity::per(Money amount, int decimals) const {
  return amount.timesRatio(1.0, 10000, raw, decimals);
}

ResultOf<SheetReport> writeSheetDocument(const QSqlDatabase& db, const RightsRow& rights, const SheetDocument& doc) {
  if (Result ok = checkImportLevel(rights, kLevelImport); !ok) return ok;
  if (!doc.failures.empty())
    return Result::refused(importClosing(kSheetClosing, 0, doc.failures, {})).because(SheetRefusal::Rows);
  if (doc.lines.empty()) return Result::refused(closingText(kSheetClosing, 0, {})).because(SheetRefusal::Empty);
  SheetReport report;
  const Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    // Loaded before: the same store, kind and number hold lines.
    const auto [numberSql, numberValues] = Dialect::of(db).textKeyEquals("matBrojDok", doc.number);
    QVariantList values{doc.store, doc.kind};
    values += numberValues;
    QSqlQuery q(db);
    if (Result rr = run(q, "SELECT COUNT(*) FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND " + numberSql,
                        values, QString::fromLatin1(kSbTitle));
        !rr)
      return rr;
    if (q.next() && q.value(0).toLongLong() > 0)
      return Result::refused(doc.loadedText).shownAs(MsgIcon::Information, doc.loadedTitle).because(SheetRefusal::Duplicate);
    q.finish();

    ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db, QString::fromLatin1(kSbTitle));
    if (!locks) return std::move(locks);
    if (locks.value.isLocked(doc.date))
      return Result::refused(QString::fromLatin1(access::kMsgPeriodLocked) +
                             QString("\nDokumentot %1 / %2 / %3 od %4 ne e zapisan.")
                                 .arg(doc.store)
                                 .arg(doc.kind)
                                 .arg(doc.number, value::date(doc.date)))
          .because(SheetRefusal::Locked);

    // The catalogue as it stands now.
    QHash<QString, SbArticleInfo> catalogue;
    if (Result rr = run(q, "SELECT artKluc, artEdm, artGrupa, artTarifa FROM dArtikal", {}, QString::fromLatin1(kSbTitle));
        !rr)
      return rr;
    while (q.next())
      catalogue.insert(value::codeKey(q.value(0).toString()),
                       {q.value(1).toString(), q.value(2).toLongLong(), q.value(3).toLongLong()});
    q.finish();

    for (const SheetArticle& a : doc.articles) {
      if (catalogue.contains(value::codeKey(a.kluc))) continue;
      if (Result rr = runWrite(
              db,
              "INSERT INTO dArtikal (artKluc, artOpis, artOpis1, artTarifa, artGrupa, artEdm, artNabavna, artProdCena1, "
              "artProdCena2, artProdCena3, artGramaza, artParcinja, artGravilent, artKatBroj, artCarTarifa, artBarKod, "
              "artMinZaliha, artOptZaliha, artMaxZaliha) VALUES (?, ?, ?, 1, 1, 'kom', 0, ?, 0, 0, 1, 1, ?, ?, ' ', ?, "
              "0, 0, 0)",
              {a.kluc, value::orBlank(a.opis), value::orBlank(a.opis), a.prodCena1.toDb(), value::orBlank(a.gravilent),
               value::orBlank(a.katBroj), value::orBlank(a.barKod)}, kSbTitle);
          !rr)
        return rr;
      catalogue.insert(value::codeKey(a.kluc), {QStringLiteral("kom"), 1, 1});
      ++report.articlesAdded;
    }

    const QVariant date = value::dateToDb(doc.date);
    for (const SheetLine& l : doc.lines) {
      const SbArticleInfo art = catalogue.value(value::codeKey(l.artikal));
      const int procent = art.tarifa == 2 ? 5 : 18;
      const Money danok = l.vatWithin ? l.prodazna.percentWithin(Percent::whole(procent)) : Money();
      if (Result rr = runWrite(
              db,
              "INSERT INTO dMater (matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, matPartner, "
              "matVidNalog, matBrojNalog, matOrgDatum, matOrgDokum, matZabeleska, matArtikal, matKolicina, matPaketi, "
              "matProcent, matEdm, matGrupa, matTarifa, matFaktCena, matZavTros, matProdazna, matDanok, matRabatIzn, "
              "matRabatProc, matRabatIzn1, matRabatProc1, matRabatIzn2, matRabatProc2, matDeviza, matDevCena, "
              "matDevKurs, matPatnik, matProfCentar) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, 'Ska', ?, ?, ?, 0, ?, ?, ?, "
              "?, ?, 0, ?, ?, 0, 0, 0, 0, 0, 0, ?, ?, ?, 0, ' ')",
              {doc.store, doc.kind, doc.number, l.row, date, date, doc.vidNalog, doc.brojNalog, date, doc.note,
               l.artikal, l.kolicina, procent, value::orBlank(art.edm), art.grupa, art.tarifa, l.faktCena.toDb(),
               l.prodazna.toDb(), danok.toDb(), doc.deviza, l.devCena.toDb(), doc.devKurs}, kSbTitle);
          !rr)
        return rr;
      ++report.linesWritten;
    }
    return Result::ok();
  }, QString::fromLatin1(kSbTitle));
  if (!r) return r;
  return ResultOf<SheetReport>::okWith(report);
}

QString sheetDoneText(const SheetDocument& doc, const SheetReport& report) {
  return closingText(
      kSheetClosing, report.linesWritten, {},
      QString("\nDokument %1 / %2 / %3: %4 stavki, %5 novi artikli.\nStavkite nosat vid nalog \"%6\" i broj %7.")
             .arg(doc.store)
             .arg(doc.kind)
             .arg(doc.number)
             .arg(report.linesWritten)
             .arg(report.articlesAdded)
             .arg(doc.vidNalog)
             .arg(doc.brojNalog));
}

}  // namespace dx::transfer
