#include "transfer/core/stock_import.h"

#include <utility>

#include <QDateTime>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

#include "access/core/locks.h"
#include "codelists/core/code_lists.h"
#include "common/core/code_check.h"
#include "common/core/db/bulk_insert.h"
#include "common/core/db/db.h"
#include "common/core/db/kept.h"
#include "common/core/db/row_reader.h"
#include "common/core/value.h"
#include "common/core/workbook/workbook.h"
#include "transfer/core/cashbook_import.h"

namespace dx::transfer {

using namespace workbook;

namespace {

constexpr const char* kStiTitle = kTitleStockImport;

// Characters `from` to `to` of the name equal `word` (a shorter name never).
bool stiAt(const QString& name, int from, const char* word) {
  const QString w = QString::fromLatin1(word);
  return name.mid(from - 1, w.size()) == w;
}

struct StiTest {
  int from;
  const char* word;
  KindBox box;
};

constexpr StiTest kStiPelmora[] = {
    {1, "PARTN", KindBox::DelPar},       {1, "MAGACINI", KindBox::DelObj},     {1, "DOKUMENTI", KindBox::VidDok},
    {1, "ARTIKLI", KindBox::Artikal},    {5, "VLEZ", KindBox::MaterVlezDoma},  {5, "UVOZ", KindBox::MaterVlezUvoz},
    {1, "RAB", KindBox::RabNalozi},      {11, "GOLEMO", KindBox::Fakturi},     {11, "MALO", KindBox::Smetki},
};

constexpr StiTest kStiZumRak[] = {
    {7, "KOMIN", KindBox::DelPar},      {7, "MAGAC", KindBox::DelObj},        {1, "DOKUMENTI", KindBox::VidDok},
    {7, "ARTIK", KindBox::Artikal},     {7, "VLEZ", KindBox::MaterVlezDoma},  {7, "SMETK", KindBox::Smetki},
    {7, "POVRA", KindBox::Povratnici},  {7, "TREBU", KindBox::Trebuvanja},    {7, "PRENOS", KindBox::Prenosnici},
    {7, "FAKTURI", KindBox::Fakturi},
};

}  // namespace

bool KindBoxes::none() const {
  for (bool b : ticked)
    if (b) return false;
  return true;
}

QString kindBoxName(KindBox b) {
  static const char* const kNames[kKindBoxCount] = {
      "chkDelPar",  "chkDelObj", "chkDE",     "chkVidDok",     "chkArtikal",    "chkMaterVlezDoma", "chkMaterVlezUvoz",
      "chkRabNalozi", "chkFakturi", "chkIzvoz", "chkSmetki", "chkPovratnici", "chkTrebuvanja", "chkPrenosnici"};
  return QString::fromLatin1(kNames[static_cast<int>(b)]);
}

KindBoxes recogniseWorkbook(Layout layout, const QString& fileName) {
  KindBoxes boxes;
  if (layout == Layout::None) return boxes;
  const QString name = QFileInfo(fileName.trimmed()).fileName().trimmed().toUpper();
  auto run = [&](const auto& table) {
    for (const StiTest& t : table)
      if (stiAt(name, t.from, t.word)) {
        boxes.set(t.box, true);
        return;
      }
  };
  if (layout == Layout::Pelmora) {
    run(kStiPelmora);
    return boxes;
  }
  run(kStiZumRak);
  if (stiAt(name, 15, "DEVIZ")) {
    boxes.set(KindBox::Izvoz, true);
    boxes.set(KindBox::Fakturi, false);
  }
  return boxes;
}

// ---- numbers ---------------------------------------------------------------------------

QString sufiksGodina(int year) { return QStringLiteral("/") + QString::number(year).right(2); }

QString importedNumber(const QString& cell, int year) {
  const LeadingNumber n = leadingNumber(cell.trimmed());
  return (QStringLiteral("00000") + plainNumber(n.value)).right(5) + sufiksGodina(year);
}

std::optional<int> storeOfCode(const QString& code) {
  const LeadingNumber n = leadingNumber(characters(code.trimmed(), 2, 4));
  if (!n.found || n.value < 0) return std::nullopt;
  return static_cast<int>(n.asWhole());
}

Tariff tariffOfRate(double rate) {
  const double whole = roundHalfEven(rate, 0);
  if (whole == 18) return {1, 18};
  if (whole == 5) return {2, 5};
  return {3, 0};
}

Tariff fullOrReducedTariff(double rate) { return roundHalfEven(rate, 0) == 18 ? Tariff{1, 18} : Tariff{2, 5}; }

// ---- reading a row ---------------------------------------------------------------------

QString columnName(int column) { return workbook::columnLetters(column - 1); }

QString SheetRow::text(int column) const { return sheet_.text(row_, column); }

bool SheetRow::articleCodeFits(int column) const { return cellCode(sheet_, row_, column, 15).has_value(); }

void SheetRow::fail(int column, const QString& why) {
  faults_.push_back({row_, columnName(column), text(column), why, {}});
}

bool SheetRow::unreadable(int column) {
  const QString p = sheet_.problem(row_, column);
  if (p.isEmpty()) return false;
  fail(column, p);
  return true;
}

std::optional<double> SheetRow::number(int column) {
  if (unreadable(column)) return std::nullopt;
  const std::optional<Money> m = cellAmount(text(column));
  if (!m) {
    fail(column, text(column).isEmpty() ? QStringLiteral("praznata kelija ne e broj") : QStringLiteral("ne e broj"));
    return std::nullopt;
  }
  return m->toDouble();
}

std::optional<Money> SheetRow::amount(int column) {
  const std::optional<double> v = number(column);
  if (!v) return std::nullopt;
  return Money::fromDouble(*v);
}

std::optional<double> SheetRow::positive(int column) {
  const std::optional<double> v = number(column);
  if (!v) return std::nullopt;
  if (*v <= 0) {
    fail(column, QStringLiteral("kursot mora da bide pogolem od 0"));
    return std::nullopt;
  }
  return v;
}

std::optional<QDate> SheetRow::date(int column) {
  if (unreadable(column)) return std::nullopt;
  const QDate d = dateByPositions(sheet_.dateText(row_, column));
  if (!d.isValid()) {
    faults_.push_back({row_, columnName(column), sheet_.dateText(row_, column), QStringLiteral("ne e datum"), {}});
    return std::nullopt;
  }
  return d;
}

std::optional<int> SheetRow::store(int column) {
  if (unreadable(column)) return std::nullopt;
  const std::optional<int> s = storeOfCode(text(column));
  if (!s) {
    fail(column, QStringLiteral("znacite 2 do 4 ne se broj na magacin"));
    return std::nullopt;
  }
  return s;
}

std::optional<qint64> SheetRow::code(int column, qint64 max) {
  if (unreadable(column)) return std::nullopt;
  const std::optional<double> v = wholeTextNumber(text(column));
  if (!v || *v != std::floor(*v) || *v < 0) {
    fail(column, QStringLiteral("sifrata ne e cel broj"));
    return std::nullopt;
  }
  if (*v > static_cast<double>(max)) {
    fail(column, QString("sifrata e pogolema od %1").arg(max));
    return std::nullopt;
  }
  return static_cast<qint64>(*v);
}

// ---- the run ---------------------------------------------------------------------------

QString LeftOutRow::line() const {
  QString s = QString("kolona %1").arg(column);
  if (!value.isEmpty()) s += QString(" (%1)").arg(value);
  s += QStringLiteral(": ") + why;
  if (!document.isEmpty()) s += QStringLiteral(" - ") + document;
  return s;
}

Result checkStockImportLevel(const RightsRow& rights, int needed) { return checkImportLevel(rights, needed); }

Result runZumRak(StockImport& cx, KindBoxes& boxes, const std::vector<ImportStep>& steps) {
  if (Result r = checkStockImportLevel(cx.rights, kLevelImport); !r) return r;
  if (!cx.sheet) return Result::refused(QString::fromLatin1(kMsgChooseWorkbook)).shownAs(MsgIcon::Information);
  for (const ImportStep& step : steps) {
    if (!boxes[step.box]) continue;
    const Result r = step.run(cx);
    if (step.clearsBox) boxes.set(step.box, false);
    if (!r) return r;
    if (cx.stop) break;
  }
  return Result::ok();
}

QString closingText(const StockImport& cx) {
  std::vector<RowFailure> failures;
  failures.reserve(cx.leftOut.size());
  // What was left out counts by its document (a row of no document by
  // itself), as what was taken does.
  QSet<QString> documents;
  int rowsAlone = 0;
  for (const LeftOutRow& l : cx.leftOut) {
    failures.push_back({l.row, l.line()});
    if (l.document.isEmpty()) ++rowsAlone;
    else documents.insert(l.document);
  }
  QStringList after;
  if (cx.stop) after << QString::fromLatin1(kMsgRunStopped) + *cx.stop;
  after += cx.notes;
  if (cx.stored > 0) after << QString::fromLatin1(kMsgRowsStored).arg(cx.stored);
  // A stop leaves out the document it met, and the rest of the sheet.
  return importClosing(kStockClosing, cx.written, failures, after,
                       int(documents.size()) + rowsAlone + (cx.stop ? 1 : 0));
}

// ---- document sections -----------------------------------------------------------------

QString documentName(int kind, const QString& number) { return QString("dokument %1 / %2").arg(kind).arg(number); }

QString missingText(const QString& what, const materials::MaterLine& l) {
  return what + QString::fromLatin1(kMsgInDocument) +
         QString("%1 - %2 - %3").arg(l.matMagacin).arg(l.matVidDok).arg(l.matBrojDok);
}

namespace {

// A batch is committed after this many documents or this long (well within
// the busy timeout other stations wait).
constexpr int kStiBatchDocuments = 1000;
constexpr qint64 kStiBatchMs = 2000;

qint64 stiNowMs() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

QString documentKey(const QString& number) { return value::codeKey(number); }

ResultOf<QSet<QString>> storedDocuments(const QSqlDatabase& db, const std::vector<int>& kinds, int store) {
  QStringList marks;
  QVariantList values;
  for (int k : kinds) {
    marks << QStringLiteral("?");
    values << k;
  }
  QString sql = "SELECT DISTINCT matBrojDok FROM dMater WHERE matVidDok IN (" + marks.join(", ") + ")";
  if (store > 0) {
    sql += QStringLiteral(" AND matMagacin = ?");
    values << store;
  }
  QSet<QString> out;
  RowReader q(db, sql, values);
  StoredValue v;
  while (q.next()) {
    q.values(0, 1, &v);
    out.insert(value::codeKey(v.string()));
  }
  if (q.error().isValid()) return Result::dbError(q.error(), QString::fromLatin1(kTitleGreskaCitanje));
  return ResultOf<QSet<QString>>::okWith(std::move(out));
}

DocumentSection::DocumentSection(StockImport& cx, std::vector<int> kinds, int store)
    : cx_(cx), kinds_(std::move(kinds)), store_(store) {}

DocumentSection::~DocumentSection() { (void)commitBatch(); }

Result DocumentSection::commitBatch() {
  if (!batch_) return Result::ok();
  std::unique_ptr<Transaction> tx = std::move(batch_);
  std::unique_ptr<BulkInsert> lines = std::move(batchLines_);
  inBatch_ = 0;
  const int written = std::exchange(batchWritten_, 0);
  // The lines held are sent first; when they fail, the batch is undone
  // whole (each of its documents with it).
  if (lines && !lines->flush()) return Result::dbError(lines->error(), QString::fromLatin1(kStiTitle));
  if (Result c = commit(*tx, QString::fromLatin1(kStiTitle)); !c) return c;
  // Only what the commit kept counts as taken.
  cx_.written += written;
  return Result::ok();
}

Result DocumentSection::sendHeldLines() {
  if (!batchLines_ || batchLines_->flush()) return Result::ok();
  const QSqlError e = batchLines_->error();
  batchLines_.reset();
  batch_.reset();
  batchWritten_ = 0;
  return Result::dbError(e, QString::fromLatin1(kStiTitle));
}

Result DocumentSection::openBatch() {
  batch_ = std::make_unique<Transaction>(cx_.db, TxMode::Immediate);
  if (!batch_->ok()) {
    const QSqlError e = batch_->error();
    batch_.reset();
    return Result::dbError(e, QString::fromLatin1(kStiTitle));
  }
  batchStart_ = stiNowMs();
  // The codes and the locked months as stored now, under the write lock the
  // batch holds: every document of the batch is checked against them.
  Result r = [&]() -> Result {
    batchPartners_.clear();
    batchArticles_.clear();
    // Tens of thousands of codes a batch: read straight from the engine.
    {
      RowReader q(cx_.db, "SELECT dobKluc FROM dDobkup", {});
      StoredValue v;
      while (q.next()) {
        q.values(0, 1, &v);
        batchPartners_.insert(v.longValue());
      }
      if (q.error().isValid()) return Result::dbError(q.error(), QString::fromLatin1(kStiTitle));
    }
    {
      RowReader q(cx_.db, "SELECT artKluc FROM dArtikal", {});
      StoredValue v;
      while (q.next()) {
        q.values(0, 1, &v);
        batchArticles_.insert(value::codeKey(v.string()));
      }
      if (q.error().isValid()) return Result::dbError(q.error(), QString::fromLatin1(kStiTitle));
    }
    ResultOf<access::LockedMonths> locks = access::LockedMonths::read(cx_.db);
    if (!locks) return locks;
    batchLocks_ = std::move(locks.value);
    return Result::ok();
  }();
  if (!r) {
    batch_.reset();
    return r;
  }
  batchLines_ = std::make_unique<BulkInsert>(cx_.db, QStringLiteral("dMater"), materials::materColumns());
  return r;
}

Result DocumentSection::start() {
  if (Result r = checkStockImportLevel(cx_.rights, kLevelImport); !r) return r;
  const QString title = QString::fromLatin1(kTitleGreskaCitanje);
  {
    RowReader q(cx_.db, "SELECT dobKluc FROM dDobkup", {});
    StoredValue v;
    while (q.next()) {
      q.values(0, 1, &v);
      partners_.insert(v.longValue());
    }
    if (q.error().isValid()) return Result::dbError(q.error(), title);
  }
  {
    RowReader q(cx_.db, "SELECT artKluc, artEdm, artGrupa, artTarifa FROM dArtikal", {});
    StoredValue v[4];
    while (q.next()) {
      q.values(0, 4, v);
      articles_.insert(value::codeKey(v[0].string()), ArticleRef{v[1].string(), v[2].longValue(), v[3].longValue()});
    }
    if (q.error().isValid()) return Result::dbError(q.error(), title);
  }
  ResultOf<QSet<QString>> stored = storedDocuments(cx_.db, kinds_, store_);
  if (!stored) return stored;
  snapshot_ = std::move(stored.value);
  tekovenBroj_.clear();
  tekovnaStavka_ = 0;
  return Result::ok();
}

bool DocumentSection::existed(const QString& number) {
  const QString k = value::codeKey(number);
  if (!snapshot_.contains(k)) return false;
  skipped_.insert(k);
  return true;
}

const ArticleRef* DocumentSection::article(const QString& code) const {
  auto it = articles_.constFind(value::codeKey(code));
  return it == articles_.constEnd() ? nullptr : &it.value();
}

int DocumentSection::nextLine(const QString& number) {
  tekovnaStavka_ = tekovenBroj_.trimmed().left(8) == number.left(8) ? tekovnaStavka_ + 1 : 1;
  tekovenBroj_ = number.left(20);
  return tekovnaStavka_;
}

void readArticle(SheetRow& in, int column, DocumentLine& dl) {
  dl.articleText = in.text(column);
  dl.line.matArtikal = dl.articleText.left(15);
  if (dl.line.matArtikal.isEmpty()) in.fail(column, QStringLiteral("nema sifra na artikal"));
  if (!in.articleCodeFits(column)) in.fail(column, QStringLiteral("brojot ne e sifra na artikal"));
}

bool PendingDocument::faulted(const SheetRow& in) {
  if (in.ok()) return false;
  faults.insert(faults.end(), in.faults().begin(), in.faults().end());
  return true;
}

ResultOf<PendingDocument*> DocumentSection::rowDocument(int row, const QString& number) {
  if (existed(number)) return ResultOf<PendingDocument*>::okWith(nullptr);
  return documentFor(row, number);
}

Result readDocumentRows(DocumentSection& section, int last, const std::function<RowIs(int row)>& rowIs,
                        const RowLines& linesOf) {
  StockImport& cx = section.context();
  const Cells& s = *cx.sheet;
  for (int row = 2; row <= last && !section.stopped(); ++row) {
    const QString b = s.text(row, col('B'));
    cx.show(QString("%1 - %2").arg(row).arg(b));
    const RowIs kind = rowIs(row);
    if (kind == RowIs::End) break;
    if (kind == RowIs::Skip) continue;
    const QString number = importedNumber(b, cx.year);
    ResultOf<PendingDocument*> doc = section.rowDocument(row, number);
    if (!doc) return doc;
    if (!doc.value) continue;
    SheetRow in(s, row);
    std::vector<DocumentLine> lines = linesOf(in, number, section.nextLine(number));
    if (doc.value->faulted(in)) continue;
    for (DocumentLine& dl : lines) doc.value->lines.push_back(std::move(dl));
  }
  return section.finish();
}

RowIs numberInB(const Cells& sheet, int row) { return sheet.text(row, col('B')).isEmpty() ? RowIs::End : RowIs::Data; }

ResultOf<PendingDocument*> DocumentSection::documentFor(int row, const QString& number) {
  if (stopped()) return ResultOf<PendingDocument*>::okWith(nullptr);
  const QString key = value::codeKey(number);
  if (current_ && value::codeKey(current_->number) == key) return ResultOf<PendingDocument*>::okWith(&*current_);
  if (current_) {
    if (Result r = write(*current_); !r) return r;
    current_.reset();
    if (stopped()) return ResultOf<PendingDocument*>::okWith(nullptr);
  }
  if (done_.contains(key)) {
    cx_.leftOut.push_back({row, QStringLiteral("B"), number,
                           QStringLiteral("redovite na dokumentot ne se eden po drug; dokumentot e veke prevzemen "
                                          "od prethodnite redovi"),
                           {}});
    return ResultOf<PendingDocument*>::okWith(nullptr);
  }
  current_.emplace();
  current_->number = number;
  return ResultOf<PendingDocument*>::okWith(&*current_);
}

Result DocumentSection::finish() {
  if (current_ && !stopped()) {
    if (Result r = write(*current_); !r) return r;
  }
  current_.reset();
  if (Result r = commitBatch(); !r) return r;
  if (!skipped_.isEmpty())
    cx_.notes << QString("Dokumenti koi vekje postojat i ne se prevzemeni povtorno: %1").arg(skipped_.size());
  return Result::ok();
}

Result DocumentSection::write(PendingDocument& doc) {
  done_.insert(value::codeKey(doc.number));
  for (DocumentLine& dl : doc.closing) doc.lines.push_back(std::move(dl));
  doc.closing.clear();
  if (doc.lines.empty() && doc.faults.empty()) return Result::ok();
  // Every reference of the document before any of its lines.
  for (DocumentLine& dl : doc.lines) {
    materials::MaterLine& l = dl.line;
    if (dl.checkPartner && !partners_.contains(l.matPartner)) {
      cx_.stop = missingText(
          dl.partnerMissing.isEmpty() ? QString::fromLatin1(kMsgMissingPartner) + dl.partnerText : dl.partnerMissing, l);
      return Result::ok();
    }
    const ArticleRef* a = article(l.matArtikal);
    if (!a) {
      cx_.stop = missingText(dl.articleMissing.isEmpty()
                                 ? QString::fromLatin1(kMsgMissingArticle) + dl.articleText.left(15)
                                 : dl.articleMissing,
                             l);
      return Result::ok();
    }
    if (dl.unitFromArticle) {
      l.matEdm = a->edm;
      l.matGrupa = a->grupa;
    }
  }
  const int kind = doc.lines.empty() ? (kinds_.empty() ? 0 : kinds_.front()) : doc.lines.front().line.matVidDok;
  const QString name = documentName(kind, doc.number);
  if (!doc.faults.empty()) {
    for (LeftOutRow f : doc.faults) {
      f.document = name + QStringLiteral(" ne e prevzemen");
      cx_.leftOut.push_back(std::move(f));
    }
    return Result::ok();
  }
  if (!batch_)
    if (Result b = openBatch(); !b) return b;
  // The codes as stored now: another station may have deleted one since the
  // section began.  The batch's reading of them stands for that: the batch
  // holds the write lock.  A code it lacks is looked up again, for the
  // refusal's own words.  Then the locked months.
  std::optional<LeftOutRow> locked;
  const auto check = [&]() -> Result {
    bool allKnown = true;
    for (const DocumentLine& dl : doc.lines)
      if ((dl.checkPartner && !batchPartners_.contains(dl.line.matPartner)) ||
          !batchArticles_.contains(value::codeKey(dl.line.matArtikal))) {
        allKnown = false;
        break;
      }
    if (!allKnown) {
      CodeCheck codes;
      for (const DocumentLine& dl : doc.lines) {
        if (dl.checkPartner) codes.need(codelists::kPartners, dl.line.matPartner);
        codes.need(codelists::kArticles, dl.line.matArtikal);
      }
      if (Result c = codes.run(cx_.db, QString::fromLatin1(kStiTitle)); !c) return c;
    }
    for (const DocumentLine& dl : doc.lines)
      if (batchLocks_.isLocked(dl.line.matDatum)) {
        locked = LeftOutRow{dl.row, QStringLiteral("A"), value::date(dl.line.matDatum),
                            QString::fromLatin1(access::kMsgPeriodLocked), name + QStringLiteral(" ne e prevzemen")};
        return Result::ok();
      }
    return Result::ok();
  };
  Result r;
  if (!beforeLine) {
    // Nothing of the document reads or writes beside its lines, and nothing
    // can fail once it is checked: its lines join those the batch holds,
    // sent together with them (one COPY on a server for many documents).
    r = check();
    if (r && !locked)
      for (const DocumentLine& dl : doc.lines)
        if (!batchLines_->add(materials::materValues(dl.line))) {
          r = sendHeldLines();
          break;
        }
    if (!batch_) return r;  // the batch failed and is undone
  } else {
    // The hooks read the lines written before: the ones held go first.
    if (Result h = sendHeldLines(); !h) return h;
    r = inTransaction(cx_.db, TxMode::Immediate, [&]() -> Result {
      if (Result c = check(); !c || locked) return c;
      static const QStringList cols = materials::materColumns();
      if (!beforeLine || beforeLineReads) {
        // The lines together, those held written before anything reads them.
        BulkInsert ins(cx_.db, QStringLiteral("dMater"), cols);
        for (DocumentLine& dl : doc.lines) {
          if (beforeLine) {
            if (beforeLineReads(dl.line) && !ins.flush())
              return Result::dbError(ins.error(), QString::fromLatin1(kStiTitle));
            if (Result b = beforeLine(dl.line); !b) return b;
          }
          if (!ins.add(materials::materValues(dl.line))) break;
        }
        if (!ins.flush()) return Result::dbError(ins.error(), QString::fromLatin1(kStiTitle));
      } else {
        // Each line reads the ones before it: one statement a line.
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
        const QString sql = "INSERT INTO dMater (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")";
        for (DocumentLine& dl : doc.lines) {
          if (Result b = beforeLine(dl.line); !b) return b;
          QSqlError e;
          const KeptQuery q = runKept(cx_.db, sql, materials::materValues(dl.line), &e);
          if (e.isValid()) return Result::dbError(e, QString::fromLatin1(kStiTitle));
        }
      }
      return Result::ok();
    });
  }
  if (!r) {
    // The documents before this one are whole: they stay.
    (void)commitBatch();
    return r;
  }
  if (locked) {
    cx_.leftOut.push_back(*locked);
  } else {
    ++written_;
    ++batchWritten_;
  }
  if (++inBatch_ >= kStiBatchDocuments || stiNowMs() - batchStart_ >= kStiBatchMs) return commitBatch();
  return Result::ok();
}

}  // namespace dx::transfer
