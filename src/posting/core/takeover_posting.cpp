// The posting run of the take-over window: the receipts through the goods
// receipt posting with the window's rules, the returns and invoices through
// their cost side; each document in a transaction of its own through the
// journal writer.
#include <optional>

#include "access/core/locks.h"
#include "common/core/value.h"
#include "finance/core/journal_writer.h"
#include "materials/core/journal_number.h"
#include "posting/core/posting_texts.h"
#include "posting/core/stock_postings.h"
#include "posting/core/takeover.h"

namespace dx::posting {

namespace {

// The stock account of a store: the ordinary one, and the one while stock
// goes by group (ProfilJovtRek, ProfilVyxTarn).
struct TakeoverStock {
  int store;
  const char* ordinary;
  const char* byGroup;
};

// The receipts' stock.
constexpr TakeoverStock kReceiptStock[] = {
    {1, "31000", "31000"}, {2, "60000", "60000"}, {3, "66000", "66000"}, {4, "35100", "35100"}, {5, "66000", "31004"},
};
// The credit of the cost side of returns and invoices.
constexpr TakeoverStock kCostStock[] = {
    {1, "31000", "63000"}, {2, "60000", "31000"}, {3, "66000", "63000"}, {4, "35100", "66000"}, {5, "31004", "31004"},
};
constexpr TakeoverStock kReceiptOther = {0, "66000", "66000"};
constexpr TakeoverStock kCostOther = {0, "66000", "63000"};

template <std::size_t N>
QString stockOf(const TakeoverStock (&table)[N], const TakeoverStock& other, const PostingContext& ctx) {
  const TakeoverStock* row = &other;
  for (const TakeoverStock& r : table)
    if (r.store == ctx.magacin) row = &r;
  return QString::fromLatin1(ctx.StokaPoGrupa ? row->byGroup : row->ordinary);
}

std::optional<QString> receiptStock(const Frame& f, int) {
  return stockOf(kReceiptStock, kReceiptOther, f.ctx());
}

}  // namespace

Result KniziFakturaTrosok(Frame& f) {
  Money cost;
  for (const DocRow& r : f.rows()) cost += r.faktCena.times(r.kolicina);
  if (cost.isZero()) return Result::ok();
  const QString stock = stockOf(kCostStock, kCostOther, f.ctx());
  const Money rounded = f.add(Side::Debit, "70100", "Stoki vo sklad", cost);
  f.add(Side::Credit, stock, "Stoki vo sklad", rounded);
  return Result::ok();
}

ResultOf<RunOutcome> postTakenOver(const QSqlDatabase& db, const RightsRow& rights, PostingContext& ctx,
                                   const QStringList& numbers, Progress& progress) {
  if (rights.level(QString::fromLatin1(kRightsField)) < finance::kLevelAdd)
    return Result::refused(QString::fromLatin1(kMsgNoRightPost));
  if (!isTakeoverKind(ctx.vidDok)) return Result::refused(QString::fromLatin1(kMsgTakeoverKinds));
  ctx.StokaPoGrupa = ctx.is(kProfilJovtRek) || ctx.is(kProfilVyxTarn);
  ctx.SamoTrosok = false;
  const bool receipt = ctx.vidDok == 1;
  ctx.Storno = ctx.vidDok == 3;
  ctx.VidNalog = receipt ? QStringLiteral("PRIEM") : QStringLiteral("FM");
  RunOutcome out;
  ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db);
  if (!locks) return Result(locks);
  const finance::Access access{rights, QString::fromLatin1(kRightsField)};
  PriemRules priem;
  priem.groupSlots = false;
  priem.stockAccount = &receiptStock;

  progress.begin(QString::fromLatin1(kStepPosting), numbers.size());
  for (qsizetype i = 0; i < numbers.size(); ++i) {
    // Between two documents: those posted stay posted.
    if (!progress.at(i)) {
      out.stoppedAfter = int(i);
      out.total = int(numbers.size());
      break;
    }
    const QString& broj = numbers[i];
    QString note;
    bool posted = false;
    Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
      ResultOf<std::vector<DocRow>> rows = readDocument(db, ctx, broj, true);
      if (!rows) return rows;
      if (rows.value.empty()) {
        note = QString(kNoteNotFound).arg(broj);
        return Result::ok();
      }
      const qint64 nalog = materials::journalNumberValue(broj);
      ResultOf<bool> exists = finance::isPosted(db, ctx.VidNalog, nalog);
      if (!exists) return exists;
      if (exists.value) {
        note = QString(kNoteHasJournal).arg(broj, ctx.VidNalog).arg(nalog);
        return Result::ok();
      }
      const DocRow& first = rows.value.front();
      if (locks.value.isLocked(first.datum)) {
        note = QString(kNoteLocked).arg(broj, value::date(first.datum));
        return Result::ok();
      }
      for (Result check : {checkEmptyColumns(rows.value), checkTariffRange(rows.value, 10)})
        if (!check) {
          note = check.message();
          return Result::ok();
        }
      ctx.readHead(first);
      if (!receipt) ctx.OrgDokument.clear();  // the cost side names the document itself
      ctx.BrojNalog = nalog;
      Frame f(db, ctx, rows.value, !receipt);
      Result p = receipt ? kniziPriemBy(f, priem) : KniziFakturaTrosok(f);
      if (p.isDbError()) return p;
      if (p.isRefused()) {
        note = p.message();
        return Result::ok();
      }
      return writeRunJournal(db, access, f.journal(), f.balancing(), broj, &note, &posted);
    });
    if (!r) return r;
    if (posted) ++out.posted;
    if (!note.isEmpty()) out.notes << note;
  }
  if (out.stoppedAfter < 0) progress.at(numbers.size());
  return ResultOf<RunOutcome>::okWith(out);
}

}  // namespace dx::posting
