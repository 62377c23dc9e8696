#include "vat/core/invoice_book_fill.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <map>
#include <optional>

#include "common/core/db/db.h"
#include "common/core/db/row_reader.h"
#include "common/core/value.h"
#include "materials/core/journal_number.h"

namespace dx::vat {

namespace {

// The selection of a source: the lines of its kind in order of number, and
// within a number in the order they were written, so the first line of a
// document is always the same one.  Columns: number, date, due date,
// partner, unit, note, quantity, the unit's base parts (summed), the unit's
// VAT, tariff, the document's own number of its supplier (a receipt's).
QString selection(const FillSetting& s, FillFor book) {
  // The client book takes a service invoice's business unit, the invoice
  // book none.
  if (s.services)
    return QStringLiteral("SELECT uslBrojDok, uslDatum, uslDospeva, uslPartner, ") +
           (book == FillFor::ClientBook ? QStringLiteral("uslPatnik") : QStringLiteral("0")) +
           QStringLiteral(", uslZabeleska, uslKolicina, uslCena, 0, 0, uslDanok, "
                          "uslTarifa, 1, '' FROM dUslugi WHERE uslVidDok = ? ORDER BY uslBrojDok, uslStavka");
  const QString base = s.side == Side::Vlezni ? QStringLiteral("matFaktCena, matZavTros, matRabatIzn")
                                              : QStringLiteral("matProdazna, 0, 0");
  QString sql = "SELECT matBrojDok, matDatum, matDospeva, matPartner, matPatnik, matZabeleska, matKolicina, " + base +
                ", matDanok, matTarifa, 0, matOrgDokum FROM dMater WHERE matVidDok = ?";
  if (s.source == FillSource::Priem) sql += " AND matBrojDok <> ?";
  return sql + " ORDER BY matBrojDok, matMagacin, matStavka";
}

struct Header {
  QString broj;
  QDate datum, dospeva;
  qint64 partner = 0, patnik = 0;
  QString zabeleska;
  QString orgDokum;  // the supplier's invoice a receipt was made of
  QString fraBroj;   // the number the book names: the document's own, or its supplier's
};

// The dependent costs of a receipt one supplier charged on one invoice,
// each as the receipt posts it: its VAT a line of its own at 18 %, in
// whole denars; a cost without VAT a base at 0 %.
struct CostSums {
  qint64 partner = 0;
  QString dokument;
  QDate datum, dospeva;
  Money base18, ddv18, base0;
  void add(Money iznos, Money danok) {
    if (danok.isZero()) {
      base0 += iznos.zaokruzi();
    } else {
      base18 += iznos.zaokruzi();
      ddv18 += danok.zaokruzi();
    }
  }
};

// One document of the selection: its key (the number's first characters,
// filled with blanks), its first line and its sums.
struct Document {
  QString key;
  std::optional<Header> header;
  Money total, base0, base18, base5, ddv18, ddv5;
  bool allTariff1 = true;
};

// A receipt's costs: those of its supplier go into the receipt's own entry,
// each other supplier's invoice is an entry of its own.
bool receiptCosts(const FillSetting& s) { return s.source == FillSource::Priem || s.source == FillSource::Uvoz; }

// Numbers compare as the company file's texts do: without regard to case,
// trailing blanks aside.
QString numberKey(const QString& n) {
  QString k = n;
  while (!k.isEmpty() && k.back() == QLatin1Char(' ')) k.chop(1);
  return k.toCaseFolded();
}

// The key an entry stands under in its side: an incoming invoice is its
// supplier's number, so two suppliers may give the same one.
QString bookKey(qint64 partner, const QString& n) { return QString::number(partner) + QChar('/') + numberKey(n); }

QString groupKey(const QString& n) { return n.left(kNumberLength).leftJustified(kNumberLength, QLatin1Char(' ')); }

const char* const kBookColumns[] = {
    "kniVid",     "kniStavka", "kniArhBroj", "kniArhDatum", "kniFraBroj", "kniDatum",   "kniDospeva",
    "kniPartner", "kniPatnik", "kniKontoVk", "kniIznosVk",  "kniKonto1",  "kniIznos1",  "kniKonto2",
    "kniIznos2",  "kniKonto3", "kniIznos3",  "kniKonto4",   "kniIznos4",  "kniKonto5",  "kniIznos5",
    "kniOsnov18", "kniOsnov5", "kniOsnov0",  "kniDDV18",    "kniDDV5",    "kniZabeleska"};
constexpr int kColumnCount = static_cast<int>(std::size(kBookColumns));
// A file binds each value of a statement at a cost that grows with the
// statement's values; a server takes each statement in a round trip.
constexpr int kRowsPerStatement = 100;

QString counterAccount(const FillSetting& s, FillFor book, Money base18, Money base5) {
  const Money zero;
  switch (s.counter) {
    case CounterRule::Memo:
      if (base5 > zero) return kMemo5Dolzi;
      if (base18 > zero) return kMemo18Dolzi;
      return QString("");
    case CounterRule::Revenue:
      if (book == FillFor::ClientBook) {
        // The client book: services on the four-digit accounts, and no
        // account without a base at 18 % or 5 %.
        if (base5 > zero) return s.services ? QStringLiteral("7402") : QStringLiteral("74002");
        if (base18 > zero) return s.services ? QStringLiteral("7401") : QStringLiteral("74001");
        return QString("");
      }
      if (base5 > zero) return QStringLiteral("74002");
      if (base18 > zero) return QStringLiteral("74001");
      return QStringLiteral("74000");
    case CounterRule::Export:
      return QStringLiteral("74200");
  }
  return QString("");
}

// The entries written many to a statement, each value bound by its place.
class EntryWriter {
 public:
  explicit EntryWriter(const QSqlDatabase& db) : db_(db), full_(db) {}
  Result add(QVariantList& row) {
    values_ << row;
    row.clear();
    if (values_.size() < kRowsPerStatement * kColumnCount) return Result::ok();
    return flush();
  }
  Result flush() {
    if (values_.isEmpty()) return Result::ok();
    const int rows = static_cast<int>(values_.size()) / kColumnCount;
    QSqlQuery partial(db_);
    QSqlQuery& q = rows == kRowsPerStatement ? full_ : partial;
    if ((&q == &partial || !prepared_) && !q.prepare(statement(rows))) return Result::dbError(q.lastError());
    if (&q == &full_) prepared_ = true;
    for (int i = 0; i < values_.size(); ++i) q.bindValue(i, values_[i]);
    values_.clear();
    if (!q.exec()) return Result::dbError(q.lastError());
    return Result::ok();
  }

 private:
  static QString statement(int rows) {
    QStringList cols;
    for (const char* c : kBookColumns) cols << c;
    const QString oneRow = "(" + QStringList(kColumnCount, "?").join(", ") + ")";
    return "INSERT INTO dKniga (" + cols.join(", ") + ") VALUES " + QStringList(rows, oneRow).join(", ");
  }
  QSqlDatabase db_;
  QSqlQuery full_;
  bool prepared_ = false;
  QVariantList values_;
};

}  // namespace

const std::vector<FillSetting>& fillSettings() {
  static const std::vector<FillSetting> settings{
      {FillSource::Priem, "optMater1", "1 - Priem stoka", Side::Vlezni, false, 1, "22000", CounterRule::Memo, true},
      {FillSource::Uvoz, "optMater2", "2 - Uvozi", Side::Vlezni, false, 2, "22100", CounterRule::Memo, true},
      {FillSource::Fakturi, "optMater41", "41 - Fakturi", Side::Izlezni, false, 41, "12000", CounterRule::Revenue,
       true},
      {FillSource::Izvoz, "optMater43", "43 - Izvozi", Side::Izlezni, false, 43, "12100", CounterRule::Export, true},
      {FillSource::Uslugi, "optUslugi41", "F - Fakturi", Side::Izlezni, true, QStringLiteral("F"), "12000",
       CounterRule::Revenue, false},
      {FillSource::DevizniUslugi, "optUslugi43", "D - Devizni F-ri", Side::Izlezni, true, QStringLiteral("D"),
       "12100", CounterRule::Revenue, false},
  };
  return settings;
}

const FillSetting& fillSetting(FillSource source) {
  for (const FillSetting& s : fillSettings())
    if (s.source == source) return s;
  return fillSettings().front();
}

Money roundDocumentSum(Money sum) { return sum.roundHalfEven(0); }

QString fillMessage(const Filled& f) {
  return QString("%1\nZapisani dokumenti: %2\nPreskoknati dokumenti: %3 (veke vo knigata: %4, so broj podolg od %5 "
                 "znaci: %6)")
      .arg(kMsgUspesnoPrevzemanje)
      .arg(f.written)
      .arg(f.inBook + f.longNumber)
      .arg(f.inBook)
      .arg(kNumberLength)
      .arg(f.longNumber);
}

ResultOf<Filled> fillBook(const QSqlDatabase& db, const finance::Access& access, FillSource source,
                          Progress& progress, FillFor book) {
  if (Result r = finance::refuseLevel(access, finance::kLevelAdd, finance::kMsgNoRightWrite); !r) return r;
  const FillSetting& s = fillSetting(source);
  const int side = static_cast<int>(s.side);
  Filled filled;
  filled.side = s.side;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    // The side's highest entry number and the invoice numbers it holds.
    QSqlQuery top(db);
    if (Result t = run(top, "SELECT MAX(kniStavka) FROM dKniga WHERE kniVid = ?", {side}, kTitleGreskaCitanje); !t)
      return t;
    filled.highest = top.next() ? top.value(0).toLongLong() : 0;
    top.finish();
    QSet<QString> inBook;
    auto keyOf = [&](qint64 partner, const QString& n) {
      return s.side == Side::Vlezni ? bookKey(partner, n) : numberKey(n);
    };
    // An incoming entry typed without its partner stands for any partner's.
    auto standsInBook = [&](qint64 partner, const QString& n) {
      return inBook.contains(keyOf(partner, n)) || inBook.contains(keyOf(0, n));
    };
    {
      RowReader rows(db, "SELECT kniPartner, kniFraBroj FROM dKniga WHERE kniVid = ?", {side});
      while (rows.next()) inBook.insert(keyOf(rows.value(0).toLongLong(), rows.value(1).toString()));
      if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
    }

    // The documents: runs of lines whose numbers agree in their first
    // characters; the first line of a run whose number is the document's
    // gives the entry its head.
    std::vector<Document> docs;
    {
      QVariantList params{s.kind};
      if (s.source == FillSource::Priem) params << QString(kOpeningStock);
      RowReader rows(db, selection(s, book), params);
      QString runKey;
      while (rows.next()) {
        const QString broj = rows.value(0).toString();
        const QString key = groupKey(broj);
        if (docs.empty() || key.compare(runKey, Qt::CaseInsensitive) != 0) {
          docs.push_back(Document{key, std::nullopt, {}, {}, {}, {}, {}, {}, true});
          runKey = key;
        }
        Document& d = docs.back();
        if (!d.header && numberKey(broj) == numberKey(d.key))
          d.header = Header{broj,
                            value::dateFromDb(rows.value(1)),
                            value::dateFromDb(rows.value(2)),
                            rows.value(3).toLongLong(),
                            rows.value(4).toLongLong(),
                            rows.value(5).toString(),
                            rows.value(13).toString(),
                            broj};
        // Each line's amounts as its paper prints them (Money::asPrinted):
        // the entry starts from the paper's totals.
        const double qty = rows.value(6).toDouble();
        auto printed = [&](int col) { return Money::fromDb(rows.value(col)).times(qty).asPrinted(); };
        const Money vat = printed(10);
        // A service line's price holds its VAT; a goods line's base is its
        // parts (the receipt's price and customs) each as printed.  The
        // receipt's dependent costs spread over its lines are not its
        // supplier's: the book takes them from the invoices they came on.
        const Money base = s.services            ? printed(7) - vat
                           : receiptCosts(s) ? printed(7) + printed(9)
                                                 : printed(7) + printed(8) + printed(9);
        d.total += base + vat;
        switch (rows.value(11).toInt()) {
          case 1:
            d.base18 += base;
            d.ddv18 += vat;
            break;
          case 2:
            d.base5 += base;
            d.ddv5 += vat;
            d.allTariff1 = false;
            break;
          case 3:
            d.base0 += base;
            d.allTariff1 = false;
            break;
          default:
            d.allTariff1 = false;
        }
      }
      if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
    }

    // The receipts' dependent costs by the receipt they belong to (its
    // number's first characters, as the documents group): the supplier's
    // own by receipt, each other supplier's invoice once over all the
    // receipts it was charged on.
    std::map<QString, CostSums> ownCosts;  // by receipt
    std::map<QString, std::vector<size_t>> otherCostsOf;  // receipt -> its invoices of others, in order
    std::vector<CostSums> otherCosts;
    if (receiptCosts(s)) {
      std::map<QString, qint64> supplierOf;
      for (const Document& d : docs)
        if (d.header) supplierOf[numberKey(d.key)] = d.header->partner;
      std::map<std::pair<qint64, QString>, size_t> invoiceAt;
      RowReader rows(db,
                     "SELECT trsBrojPriem, trsPartner, trsDokument, trsDatum, trsDospeva, trsIznos, trsDanok FROM "
                     "dTrosoci WHERE trsVidPriem = ? ORDER BY trsBrojPriem, trsMagacin, trsVidTrosok",
                     {s.kind});
      while (rows.next()) {
        const QString receipt = numberKey(groupKey(rows.value(0).toString()));
        const auto supplier = supplierOf.find(receipt);
        if (supplier == supplierOf.end()) continue;  // no receipt of the book (the opening stock, a long number)
        const qint64 partner = rows.value(1).toLongLong();
        const Money iznos = Money::fromDb(rows.value(5)), danok = Money::fromDb(rows.value(6));
        if (partner == supplier->second) {
          ownCosts[receipt].add(iznos, danok);
          continue;
        }
        const QString dokument = rows.value(2).toString().trimmed().left(kNumberLength);
        const auto key = std::make_pair(partner, numberKey(dokument));
        auto at = invoiceAt.find(key);
        if (at == invoiceAt.end()) {
          at = invoiceAt.emplace(key, otherCosts.size()).first;
          otherCosts.push_back(CostSums{partner, dokument, value::dateFromDb(rows.value(3)),
                                        value::dateFromDb(rows.value(4)), {}, {}, {}});
          otherCostsOf[receipt].push_back(at->second);
        }
        otherCosts[at->second].add(iznos, danok);
      }
      if (rows.error().isValid()) return Result::dbError(rows.error(), kTitleGreskaCitanje);
    }

    // The entries, numbered on from the side's highest.
    const Money zero;
    qint64 stavka = filled.highest;
    EntryWriter writer(db);
    QVariantList values;
    // One entry: the document's sums under the head's number and partner.
    auto writeEntry = [&](const Document& d, const Header& h) -> Result {
      const Money iznosVk = zaokruzi(d.total);
      const Money osnov0 = d.base0 > zero ? zaokruzi(d.base0) : zero;
      const bool has18 = d.base18 > zero, has5 = d.base5 > zero;
      const Money osnov18 = has18 ? zaokruzi(d.base18) : zero, ddv18 = has18 ? zaokruzi(d.ddv18) : zero;
      const Money osnov5 = has5 ? zaokruzi(d.base5) : zero, ddv5 = has5 ? zaokruzi(d.ddv5) : zero;
      // The invoice book: a document wholly at 18 % puts its base on the
      // counter account, any other its whole net base (the total less the
      // VAT the entry carries), so that the entry balances.  The client
      // book: the base at 18 % whatever the account, for the user to
      // complete.
      const Money iznos1 = book == FillFor::ClientBook || d.allTariff1 ? zaokruzi(d.base18) : iznosVk - ddv18 - ddv5;
      for (Money m : {iznosVk, osnov0, osnov18, ddv18, osnov5, ddv5, iznos1})
        if (m.isOverflow()) return Result::refused(QString(kMsgFillOverflow).arg(h.fraBroj.trimmed()));
      const QString blank(" ");
      const QString note = h.zabeleska.trimmed().isEmpty() ? blank : h.zabeleska;
      values << side << ++stavka << materials::journalNumberValue(h.broj) << value::dateToDb(h.datum) << h.fraBroj
             << value::dateToDb(h.datum) << value::dateToDb(h.dospeva) << h.partner << h.patnik << QString(s.kontoVk)
             << iznosVk.toDb() << counterAccount(s, book, d.base18, d.base5) << iznos1.toDb();
      for (int i = 2; i <= 5; ++i) values << blank << zero.toDb();
      values << osnov18.toDb() << osnov5.toDb() << osnov0.toDb() << ddv18.toDb() << ddv5.toDb() << note;
      ++filled.written;
      return writer.add(values);
    };
    progress.begin(QString::fromLatin1(kStepFill), qint64(docs.size()));
    qint64 done = 0;
    for (Document& d : docs) {
      // Stopped: the one transaction rolls back, the book stays as it was.
      if (!progress.at(done++)) return stoppedNothingWritten();
      if (s.roundGroups)
        for (Money* m : {&d.total, &d.base0, &d.base18, &d.base5, &d.ddv18, &d.ddv5}) *m = roundDocumentSum(*m);
      if (!d.header) {
        ++filled.longNumber;
        continue;
      }
      const QString receipt = numberKey(d.key);
      if (const auto own = ownCosts.find(receipt); own != ownCosts.end()) {
        const CostSums& c = own->second;
        d.base18 += c.base18;
        d.ddv18 += c.ddv18;
        d.base0 += c.base0;
        d.total += c.base18 + c.ddv18 + c.base0;
        if (!c.base0.isZero()) d.allTariff1 = false;
      }
      // A receipt names the invoice it was made of, where it holds one.
      if (receiptCosts(s) && !d.header->orgDokum.trimmed().isEmpty())
        d.header->fraBroj = d.header->orgDokum.trimmed().left(kNumberLength);
      const QString key = keyOf(d.header->partner, d.header->fraBroj);
      // A receipt filled before under its own number stands in the book too.
      if (standsInBook(d.header->partner, d.header->fraBroj) || standsInBook(d.header->partner, d.header->broj)) {
        ++filled.inBook;
      } else {
        inBook.insert(key);
        if (Result w = writeEntry(d, *d.header); !w) return w;
      }
      // The other suppliers' invoices of the receipt's costs, each once.
      for (size_t i : otherCostsOf[receipt]) {
        CostSums& c = otherCosts[i];
        if (c.partner < 0) continue;  // written after an earlier receipt
        const QString costKey = keyOf(c.partner, c.dokument);
        const qint64 partner = c.partner;
        c.partner = -1;
        if (standsInBook(partner, c.dokument)) {
          ++filled.inBook;
          continue;
        }
        inBook.insert(costKey);
        Document cd{d.key, std::nullopt, c.base18 + c.ddv18 + c.base0, c.base0, c.base18, {}, c.ddv18, {},
                    c.base0.isZero()};
        Header h = *d.header;
        h.partner = partner;
        h.fraBroj = c.dokument;
        h.datum = c.datum;
        h.dospeva = c.dospeva;
        if (Result w = writeEntry(cd, h); !w) return w;
      }
    }
    if (Result w = writer.flush(); !w) return w;
    filled.last = stavka;
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<Filled>::okWith(filled);
}

}  // namespace dx::vat
