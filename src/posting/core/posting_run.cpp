#include "posting/core/posting_run.h"

#include <QSqlQuery>

#include "access/core/locks.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "finance/core/journal_writer.h"
#include "posting/core/posting_kinds.h"
#include "posting/core/posting_texts.h"

namespace dx::posting {

namespace {

// Whether the selection of a kind spans every store in the profile.
bool everyStore(const PostingContext& ctx) {
  if (ctx.is(kProfilZumRak)) return true;
  return ctx.is(kProfilPelmora) && (ctx.vidDok == 41 || ctx.vidDok == 47);
}

DocRow rowFrom(const QSqlQuery& q) {
  DocRow r;
  r.magacin = q.value(0).toInt();
  r.vidDok = q.value(1).toInt();
  r.brojDok = q.value(2).toString();
  r.stavka = q.value(3).toInt();
  r.datum = value::dateFromDb(q.value(4));
  r.dospeva = value::dateFromDb(q.value(5));
  r.partner = q.value(6).toLongLong();
  r.patnik = q.value(7).toLongLong();
  r.orgDokum = q.value(8).toString();
  r.artikal = q.value(9).toString();
  r.kolicina = q.value(10).toDouble();
  r.grupa = q.value(11).toLongLong();
  r.faktCena = Money::fromDb(q.value(12));
  r.prodazna = Money::fromDb(q.value(13));
  r.danok = Money::fromDb(q.value(14));
  r.devCena = Money::fromDb(q.value(15));
  r.tarifa = q.value(16).toLongLong();
  r.procent = q.value(17).toDouble();
  static constexpr std::pair<int, const char*> kRead[] = {{4, "matDatum"},    {6, "matPartner"}, {10, "matKolicina"},
                                                          {11, "matGrupa"},   {12, "matFaktCena"}, {16, "matTarifa"}};
  for (const auto& [i, name] : kRead)
    if (q.isNull(i)) {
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

ResultOf<std::vector<DocRow>> readDocument(const QSqlDatabase& db, const PostingContext& ctx, const QString& brojDok,
                                           bool storeAlways) {
  QString sql =
      "SELECT matMagacin, matVidDok, matBrojDok, matStavka, matDatum, matDospeva, matPartner, matPatnik, "
      "matOrgDokum, matArtikal, matKolicina, matGrupa, matFaktCena, matProdazna, matDanok, matDevCena, matTarifa, "
      "matProcent FROM dMater WHERE matVidDok = ? AND matBrojDok = ?";
  QVariantList values{ctx.vidDok, brojDok};
  if (storeAlways || !everyStore(ctx)) {
    sql += " AND matMagacin = ?";
    values << ctx.magacin;
  }
  if (ctx.DatumOd.isValid() && ctx.DatumDo.isValid()) {
    sql += " AND matDatum >= ? AND matDatum <= ?";
    values << value::dateToDb(ctx.DatumOd) << value::dateToDb(ctx.DatumDo);
  }
  sql += " ORDER BY matMagacin, matStavka";
  QSqlQuery q(db);
  if (Result r = run(q, sql, values, kTitleGreskaCitanje); !r) return r;
  std::vector<DocRow> rows;
  while (q.next()) rows.push_back(rowFrom(q));
  return ResultOf<std::vector<DocRow>>::okWith(std::move(rows));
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

  progress.begin(QString::fromLatin1(kStepPosting), qint64(listed.size()));
  for (std::size_t i = 0; i < listed.size(); ++i) {
    // Between two documents: those posted stay posted.
    if (!progress.at(qint64(i))) {
      out.stoppedAfter = int(i);
      out.total = int(listed.size());
      break;
    }
    const ListedDoc& d = listed[i];
    if (d.iznosNalog >= Money::fromDenars(1)) continue;  // posted
    const ProcedureDef* def = procedureFor(ctx.vidDok, ctx.profil);
    if (!def || def->empty) continue;  // a kind that posts nothing
    ctx.Storno = stornoFor(ctx.vidDok);
    DocOutcome o;
    Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
      ResultOf<std::vector<DocRow>> rows = readDocument(db, ctx, d.brojDok);
      if (!rows) return rows;
      if (rows.value.empty()) return Result::ok();  // changed or removed since the list
      const DocRow& first = rows.value.front();
      if (Result e = checkEmptyColumns(rows.value); !e) {
        o.note = e.message();
        return Result::ok();
      }
      const QString vid = journalKindOf(*def, ctx);
      const qint64 broj = journalNumberFor(d.brojDok, def->number, ctx.profil);
      ResultOf<bool> exists = finance::isPosted(db, vid, broj);
      if (!exists) return exists;
      if (exists.value) {
        o.note = QString(kNoteHasJournal).arg(d.brojDok, vid).arg(broj);
        return Result::ok();
      }
      if (locks.value.isLocked(first.datum)) {
        o.note = QString(kNoteLocked).arg(d.brojDok, value::date(first.datum));
        return Result::ok();
      }
      ctx.readHead(first);
      ctx.BrojNalog = broj;
      ctx.CeniVoRed = true;
      if (def->vid == VidRule::Own) ctx.VidNalog = vid;
      if (failsZeroCheck(rows.value, def->check, ctx.profil)) {
        ctx.CeniVoRed = false;
        o.zeroPrice = true;
        o.note = QString(kNoteZeroPrice).arg(d.brojDok);
        return Result::ok();
      }
      if (Result t = checkTariffRange(rows.value, def->maxTariff); !t) {
        o.note = t.message();
        return Result::ok();
      }
      Frame f(db, ctx, rows.value, def->honoursStorno);
      Result p = def->fn(f);
      if (p.isDbError()) return p;
      if (p.isRefused()) {
        o.note = p.message();
        return Result::ok();
      }
      const finance::Journal j = f.journal();
      if (j.lines.empty()) {
        o.note = QString(kNoteNothing).arg(d.brojDok);
        return Result::ok();
      }
      ResultOf<finance::Posted> w =
          finance::postJournal(db, access, j, finance::PostingRules{finance::Rounding::None, f.balancing()});
      if (w.isDbError()) return w;
      if (w.isRefused()) {
        o.note = QString(kNoteRefused).arg(d.brojDok, w.message());
        return Result::ok();
      }
      o.posted = true;
      return Result::ok();
    });
    if (!r) return r;
    if (o.posted) ++out.posted;
    if (o.zeroPrice) out.zeroPrice = true;
    if (!o.note.isEmpty()) out.notes << o.note;
  }
  if (out.stoppedAfter < 0) progress.at(qint64(listed.size()));
  return ResultOf<RunOutcome>::okWith(out);
}

ClosingMessage closingMessage(const RunOutcome& outcome) {
  ClosingMessage m;
  m.text = outcome.stoppedAfter >= 0 ? stoppedAfterText(outcome.stoppedAfter, outcome.total) + "\n" +
                                           QString::fromLatin1(kMsgRunStoppedPosted).arg(outcome.posted)
                                     : QString::fromLatin1(outcome.zeroPrice ? kMsgRunZeroPrice : kMsgRunPosted);
  if (outcome.zeroPrice) m.title = QString::fromLatin1(kTitleRunZeroPrice);
  if (!outcome.notes.isEmpty()) m.text += "\n\n" + QString::fromLatin1(kMsgLeftOut) + "\n" + outcome.notes.join("\n");
  return m;
}

void showClosingMessage(const RunOutcome& outcome) {
  const ClosingMessage m = closingMessage(outcome);
  msgBox(m.text, MsgIcon::Information, m.title);
}

}  // namespace dx::posting
