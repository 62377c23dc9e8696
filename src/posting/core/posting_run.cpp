#include "posting/core/posting_run.h"

#include "common/core/db/flight.h"
#include "common/core/db/transaction.h"

#include "access/core/locks.h"
#include "common/core/closing_text.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "finance/core/journal_writer.h"
#include "materials/core/transfer_journal.h"
#include "posting/core/posting_kinds.h"
#include "posting/core/posting_texts.h"

namespace dx::posting {

namespace {

// Whether the selection of a kind spans every store in the profile.
bool everyStore(const PostingContext& ctx) {
  if (ctx.is(kProfilZumRak)) return true;
  return ctx.is(kProfilPelmora) && (ctx.vidDok == 41 || ctx.vidDok == 47);
}

DocRow rowFrom(const QVariantList& q) {
  DocRow r;
  r.magacin = q[0].toInt();
  r.vidDok = q[1].toInt();
  r.brojDok = q[2].toString();
  r.stavka = q[3].toInt();
  r.datum = value::dateFromDb(q[4]);
  r.dospeva = value::dateFromDb(q[5]);
  r.partner = q[6].toLongLong();
  r.patnik = q[7].toLongLong();
  r.orgDokum = q[8].toString();
  r.artikal = q[9].toString();
  r.kolicina = q[10].toDouble();
  r.grupa = q[11].toLongLong();
  r.faktCena = Money::fromDb(q[12]);
  r.prodazna = Money::fromDb(q[13]);
  r.danok = Money::fromDb(q[14]);
  r.devCena = Money::fromDb(q[15]);
  r.tarifa = q[16].toLongLong();
  r.procent = q[17].toDouble();
  static constexpr std::pair<int, const char*> kRead[] = {{4, "matDatum"},    {6, "matPartner"}, {10, "matKolicina"},
                                                          {11, "matGrupa"},   {12, "matFaktCena"}, {16, "matTarifa"}};
  for (const auto& [i, name] : kRead)
    if (q[i].isNull()) {
      r.emptyColumn = QString::fromLatin1(name);
      break;
    }
  return r;
}

// What became of one document.
struct DocOutcome {
  bool posted = false;
  bool zeroPrice = false;
  QString note;
};

}  // namespace

// The rows of a document's lines (readDocument()): "FROM dMater WHERE ...",
// its values appended to *values.
static QString documentRows(const PostingContext& ctx, const QString& brojDok, bool storeAlways, QVariantList* values) {
  QString sql = QStringLiteral("FROM dMater WHERE matVidDok = ? AND matBrojDok = ?");
  *values << ctx.vidDok << brojDok;
  if (storeAlways || !everyStore(ctx)) {
    sql += " AND matMagacin = ?";
    *values << ctx.magacin;
  }
  if (ctx.DatumOd.isValid() && ctx.DatumDo.isValid()) {
    sql += " AND matDatum >= ? AND matDatum <= ?";
    *values << value::dateToDb(ctx.DatumOd) << value::dateToDb(ctx.DatumDo);
  }
  return sql;
}

// The read of a document's lines, its values in *values.
static QString documentSql(const PostingContext& ctx, const QString& brojDok, bool storeAlways, QVariantList* values) {
  return "SELECT matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, matPartner, matPatnik, "
         "matOrgDokum, matArtikal, matKolicina, matGrupa, matFaktCena, matProdazna, matDanok, matDevCena, matTarifa, "
         "matProcent " +
         documentRows(ctx, brojDok, storeAlways, values) + " ORDER BY matMagacin, matStavka";
}

// The partner of a document's first line (its head's): key, name and
// posting code; no row when it has none.
static QString partnerSql(const PostingContext& ctx, const QString& brojDok, QVariantList* values) {
  return "SELECT dobKluc, dobIme1, dobRabat2 FROM dDobkup WHERE dobKluc = (SELECT matPartner " +
         documentRows(ctx, brojDok, false, values) + " ORDER BY matMagacin, matStavka LIMIT 1)";
}

ResultOf<std::vector<DocRow>> readDocument(const QSqlDatabase& db, const PostingContext& ctx, const QString& brojDok,
                                           bool storeAlways) {
  QVariantList values;
  const QString sql = documentSql(ctx, brojDok, storeAlways, &values);
  Flight f(db);
  const int at = f.add(sql, values);
  QSqlError e;
  if (!f.run(&e)) return Result::dbError(e, kTitleGreskaCitanje);
  std::vector<DocRow> rows;
  for (const QVariantList& row : f.answer(at).rows) rows.push_back(rowFrom(row));
  return ResultOf<std::vector<DocRow>>::okWith(std::move(rows));
}

namespace {

// The note of a document whose journal `vid` / `broj` exists: another
// document's (named), or its own.
ResultOf<QString> journalNote(const QSqlDatabase& db, const QString& vid, qint64 broj, const QString& brojDok,
                              int magacin, int vidDok) {
  const ResultOf<std::optional<materials::StockDocRef>> holder = materials::journalHolder(db, vid, broj);
  if (!holder) return holder;
  if (holder.value && !(*holder.value == materials::StockDocRef{magacin, vidDok, brojDok})) {
    const materials::StockDocRef& h = *holder.value;
    return ResultOf<QString>::okWith(QString(kNoteJournalHeld)
                                         .arg(brojDok, vid.trimmed())
                                         .arg(broj)
                                         .arg(value::withoutTrailingBlanks(h.broj))
                                         .arg(h.kind)
                                         .arg(h.store));
  }
  return ResultOf<QString>::okWith(QString(kNoteHasJournal).arg(brojDok, vid).arg(broj));
}

// Posts one listed document in a transaction of its own: what became of
// it, or the database failure that stops the run.
Result postDocument(const QSqlDatabase& db, const finance::Access& access, const access::LockedMonths& locks,
                    PostingContext& ctx, const ProcedureDef& def, const ListedDoc& d, DocOutcome& o) {
  ctx.Storno = stornoFor(ctx.vidDok);
  const QString vid = journalKindOf(def, ctx);
  const qint64 broj = journalNumberFor(d.brojDok, def.number, ctx.profil);
  // The document's lines, whether its journal has lines and its partner,
  // read in its transaction: on a server in one request with the BEGIN.
  Flight reads(db);
  QVariantList values, partnerValues;
  const int linesAt = reads.add(documentSql(ctx, d.brojDok, false, &values), values);
  const int postedAt = reads.add(finance::postedSql(), {vid, broj});
  const int partnerAt = reads.add(partnerSql(ctx, d.brojDok, &partnerValues), partnerValues);
  Transaction tx(db, TxMode::Immediate, &reads);
  if (!tx.ok()) return Result::dbError(tx.error(), kTitleGreskaZapisuvanje);
  for (const int at : {linesAt, postedAt, partnerAt})
    if (const Flight::Answer& a = reads.answer(at); a.error.isValid()) return Result::dbError(a.error, kTitleGreskaCitanje);
  auto body = [&]() -> Result {
    std::vector<DocRow> rows;
    rows.reserve(reads.answer(linesAt).rows.size());
    for (const QVariantList& row : reads.answer(linesAt).rows) rows.push_back(rowFrom(row));
    if (rows.empty()) return Result::ok();  // changed or removed since the list
    const DocRow& first = rows.front();
    if (Result e = checkEmptyColumns(rows); !e) {
      o.note = e.message();
      return Result::ok();
    }
    if (reads.answer(postedAt).hasRow()) {
      // Refused, and named: the journal is this document's, or the other
      // document's that holds it.
      const ResultOf<QString> note = journalNote(db, vid, broj, d.brojDok, first.magacin, first.vidDok);
      if (!note) return note;
      o.note = note.value;
      return Result::ok();
    }
    if (locks.isLocked(first.datum)) {
      o.note = QString(kNoteLocked).arg(d.brojDok, value::date(first.datum));
      return Result::ok();
    }
    ctx.readHead(first);
    ctx.BrojNalog = broj;
    ctx.CeniVoRed = true;
    if (def.vid == VidRule::Own) ctx.VidNalog = vid;
    if (failsZeroCheck(rows, def.check, ctx.profil)) {
      ctx.CeniVoRed = false;
      o.zeroPrice = true;
      o.note = QString(kNoteZeroPrice).arg(d.brojDok);
      return Result::ok();
    }
    if (Result t = checkTariffRange(rows, def.maxTariff); !t) {
      o.note = t.message();
      return Result::ok();
    }
    Frame f(db, ctx, rows, def.honoursStorno);
    if (const Flight::Answer& p = reads.answer(partnerAt); !p.hasRow())
      f.knowPartner(first.partner, std::nullopt);
    else if (p.value(0).toLongLong() == first.partner)
      f.knowPartner(first.partner, PartnerRow{p.value(1).toString(), p.value(2).toLongLong()});
    Result p = def.fn(f);
    if (p.isDbError()) return p;
    if (p.isRefused()) {
      o.note = p.message();
      return Result::ok();
    }
    return writeRunJournal(db, access, f.journal(), f.balancing(), d.brojDok, &o.note, &o.posted);
  };
  if (Result r = body(); !r.isOk()) return r;  // rolls back as tx goes out of scope
  return commit(tx);
}

}  // namespace

Result writeRunJournal(const QSqlDatabase& db, const finance::Access& access, const finance::Journal& j,
                       const std::optional<finance::Balancing>& balancing, const QString& brojDok, QString* note,
                       bool* posted) {
  if (j.lines.empty()) {
    *note = QString(kNoteNothing).arg(brojDok);
    return Result::ok();
  }
  ResultOf<finance::Posted> w =
      finance::postJournal(db, access, j, finance::PostingRules{finance::Rounding::None, balancing});
  if (w.isDbError()) return w;
  if (w.isRefused()) {
    *note = QString(kNoteRefused).arg(brojDok, w.message());
    return Result::ok();
  }
  *posted = true;
  return Result::ok();
}

ResultOf<RunOutcome> postListed(const QSqlDatabase& db, const RightsRow& rights, PostingContext& ctx,
                                const std::vector<ListedDoc>& listed, Progress& progress) {
  if (rights.level(QString::fromLatin1(kRightsField)) < finance::kLevelAdd)
    return Result::refused(QString::fromLatin1(kMsgNoRightPost));
  ctx.setRunFlags();
  RunOutcome out;
  ResultOf<access::LockedMonths> locks = access::LockedMonths::read(db);
  if (!locks) return Result(locks);
  const finance::Access access{rights, QString::fromLatin1(kRightsField)};

  // One document at a time, each committed before the next begins.
  progress.begin(QString::fromLatin1(kStepPosting), qint64(listed.size()));
  for (std::size_t i = 0; i < listed.size(); ++i) {
    // Between two documents: those posted stay posted.
    if (!progress.at(qint64(i))) {
      out.stoppedAfter = int(i);
      out.total = int(listed.size());
      break;
    }
    const ListedDoc& d = listed[i];
    const ProcedureDef* def = procedureFor(ctx.vidDok, ctx.profil);
    if (!def || def->empty) {  // a kind that posts nothing
      out.kindNotPosted = ctx.vidDok;
      continue;
    }
    if (d.iznosNalog >= Money::fromDenars(1)) {
      // The list found its journal: not posted again, and said so.
      ctx.Storno = stornoFor(ctx.vidDok);
      const QString vid = journalKindOf(*def, ctx);
      const qint64 broj = journalNumberFor(d.brojDok, def->number, ctx.profil);
      const ResultOf<QString> note = journalNote(db, vid, broj, d.brojDok, ctx.magacin, ctx.vidDok);
      if (!note) return Result(note);
      out.notes << note.value;
      continue;
    }
    DocOutcome o;
    if (Result r = postDocument(db, access, locks.value, ctx, *def, d, o); !r) return r;
    if (o.posted) ++out.posted;
    if (o.zeroPrice) out.zeroPrice = true;
    if (!o.note.isEmpty()) out.notes << o.note;
  }
  if (out.stoppedAfter < 0) progress.at(qint64(listed.size()));
  return ResultOf<RunOutcome>::okWith(out);
}

ClosingMessage closingMessage(const RunOutcome& outcome) {
  ClosingMessage m;
  if (outcome.zeroPrice) m.title = QString::fromLatin1(kTitleRunZeroPrice);
  const QString zero = outcome.zeroPrice ? QString::fromLatin1(kMsgRunZeroPrice) : QString();
  if (outcome.stoppedAfter >= 0) {
    m.text = stoppedAfterText(outcome.stoppedAfter, outcome.total) + "\n" +
             QString::fromLatin1(kMsgRunStoppedPosted).arg(outcome.posted);
    if (!zero.isEmpty()) m.text += "\n" + zero;
    if (!outcome.notes.isEmpty())
      m.text += "\n\n" + QString::fromLatin1(kMsgLeftOut) + "\n" + outcome.notes.join("\n");
    return m;
  }
  const QString nothing = outcome.kindNotPosted ? QString::fromLatin1(kMsgRunKindNotPosted).arg(outcome.kindNotPosted)
                                                : QString::fromLatin1(kMsgRunNothingToPost);
  const ClosingTexts texts{BulkRun::Posting, kMsgRunPosted, kMsgRunSomePosted, kMsgRunNonePosted, nothing, kMsgLeftOut};
  m.text = closingText(texts, outcome.posted, outcome.notes, zero);
  return m;
}

void showClosingMessage(const RunOutcome& outcome) {
  const ClosingMessage m = closingMessage(outcome);
  msgBox(m.text, MsgIcon::Information, m.title);
}

}  // namespace dx::posting
