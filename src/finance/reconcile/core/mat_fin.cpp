#include "finance/reconcile/core/mat_fin.h"

#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <set>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/db/transaction.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "finance/core/journal_number.h"
#include "finance/core/journal_table.h"

namespace dx::reconcile {

namespace {

// This window's sums of a document's lines, in the order of the query's
// columns.
const StockSumDef kMatFinSums[] = {
    kSumVk120,
    // The sale value before its discount.
    {"Vk751", [](const Dialect& d) { return d.sumTimes("(matProdazna + matRabatIzn)", "matKolicina"); },
     &MatFinSums::vk751},
    {"Vk260", &paidVatSum, &MatFinSums::vk260},
    kSumVk660,
    kSumTrosoci,
    kSumCarina,
    kSumVk160,
};

struct MatFinValueDef {
  MatValue v;
  const char* option;
  const char* caption;
};
const MatFinValueDef kMatFinValues[] = {
    {MatValue::V660, "opt660", "660/310/630"}, {MatValue::V160, "opt160", "160"},
    {MatValue::V220, "opt220", "220/221"},     {MatValue::V751, "opt751", "751"},
    {MatValue::V260, "opt260", "260"},         {MatValue::V120, "opt120", "120/121"},
};

// The account's condition: a prefix of one to three characters, else the
// account itself.
QString kontoCondition(const Dialect& d, const QString& konto, QVariantList* params) {
  return accountCondition(d, "nalKonto", konto, !konto.isEmpty() && konto.size() <= 3, params);
}

}  // namespace

const char* matFinOption(MatValue v) { return kMatFinValues[static_cast<int>(v) - 1].option; }
const char* matFinCaption(MatValue v) { return kMatFinValues[static_cast<int>(v) - 1].caption; }

Money matFinValue(MatValue v, Side side, int vidDok, const MatFinSums& s) {
  if (vidDok >= 80) return Money();
  const bool input = vidDok < 40;
  switch (v) {
    case MatValue::V120: return s.vk120;
    case MatValue::V660:
      if (!input) return s.vk660;
      if (vidDok == 2) return s.vk660 + s.trosoci + s.carina;
      if (vidDok == 6 || vidDok == 8) return s.vk660;
      return s.vk660 + s.trosoci;
    case MatValue::V751:
      if (side == Side::Pobaruva) return s.vk751;
      if (side == Side::Saldo) return s.vk751 - s.carina;
      return s.carina;
    case MatValue::V260: return s.vk260;
    case MatValue::V160: return s.vk160;
    case MatValue::V220: return input ? s.vk660 + s.trosoci + s.carina + s.vk160 : s.vk660 + s.vk160;
  }
  return Money();
}

ResultOf<MatFinFilter> matFinFilter(const MatFinBoxes& b, MatValue v, Side side, const QString& profil) {
  MatFinFilter f;
  const std::optional<qint64> mag = value::readWhole(b.magacin);
  if (!mag) return Result::refused("Molam odberete magacin !!!", "txtMagacin").shownAs(MsgIcon::Information, "Pogresen magacin");
  const std::optional<qint64> vid = value::readWhole(b.vidDok);
  if (!vid) return Result::refused(kMsgNemaVidDok, "txtVidDok").shownAs(MsgIcon::Information, kTitleNemaVidDok);
  if (Result r = readPeriodAndDifference(b.datPoc, b.datZav, b.razlika, &f.od, &f.doo, &f.razlika); !r.isOk())
    return r;
  f.magacin = *mag;
  f.vidDok = static_cast<int>(*vid);
  f.konto = b.konto;
  f.value = v;
  f.side = side;
  f.profil = profil;
  return ResultOf<MatFinFilter>::okWith(f);
}

MatFinQuery matFinDocumentsQuery(const Dialect& d, const MatFinFilter& f) {
  MatFinQuery q;
  const SumLists sums = sumLists(d, kMatFinSums, nullptr);
  // The store, kind and date index serves the read; the rows of one number
  // come together in the order of its value.
  q.sql = QString("SELECT s.matBrojDok, s.matVidDok, s.matBrojNalog, s.matPartner, %1 FROM (SELECT matBrojDok, "
                  "matVidDok, matBrojNalog, matPartner, %2 FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND "
                  "matDatum >= ? AND matDatum <= ? GROUP BY matBrojDok, matVidDok, matBrojNalog, matPartner) s "
                  "ORDER BY %3, %4, matBrojNalog, matPartner")
              .arg(sums.outer, sums.inner, d.leadingDigits("matBrojDok"), d.exactOrderKey("matBrojDok"));
  q.params << f.magacin << f.vidDok << value::dateToDb(f.od) << value::dateToDb(f.doo);
  return q;
}

MatFinQuery matFinJournalsQuery(const Dialect& d, const MatFinFilter& f, const QString& vidNalog) {
  MatFinQuery q;
  QString where = d.textEquals("nalVid");
  q.params << vidNalog;
  where += " AND nalDatum >= ? AND nalDatum <= ? AND ";
  q.params << value::dateToDb(f.od) << value::dateToDb(f.doo);
  where += kontoCondition(d, f.konto, &q.params);
  q.sql = journalSumsSql(d, "nalBroj, nalVid", where, {});
  return q;
}

ResultOf<MatFinResult> readMatFin(const QSqlDatabase& db, const MatFinFilter& f) {
  const Dialect& d = Dialect::of(db);
  MatFinResult out;
  out.magacin = f.magacin;
  {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (Result r = run(q, "SELECT dokVidNalog FROM dDokum WHERE dokKluc = ?", {f.vidDok}, kTitleGreskaCitanje); !r)
      return r;
    if (!q.next())
      return Result::refused(kMsgNemaVidDok, "txtVidDok").shownAs(MsgIcon::Information, kTitleNemaVidDok);
    out.vidNalog = nalog::storedKind(q.value(0).toString());
  }
  struct Found {
    QString vid;
    Money dolzi, pobaruva;
  };
  std::map<qint64, Found> journals;
  {
    const MatFinQuery jq = matFinJournalsQuery(d, f, out.vidNalog);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (Result r = run(q, jq.sql, jq.params, kTitleGreskaCitanje); !r) return r;
    while (q.next()) {
      Found& j = journals[q.value(0).toLongLong()];
      j.vid = q.value(1).toString();
      j.dolzi += Money::fromDb(q.value(2));
      j.pobaruva += Money::fromDb(q.value(3));
    }
  }
  const MatFinQuery mq = matFinDocumentsQuery(d, f);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, mq.sql, mq.params, kTitleGreskaCitanje); !r) return r;
  // A document spread over several summary rows (lines of other journal
  // numbers or partners) is one document: the sum of its rows.
  while (q.next()) {
    const QString broj = q.value(0).toString();
    const MatFinSums s = readSums(q, 4, kMatFinSums, nullptr);
    const int vid = q.value(1).toInt();
    if (out.all.empty() || out.all.back().brojDok != broj) {
      MatFinRow row;
      row.vidDok = vid;
      row.brojDok = broj;
      row.partner = q.value(3).toLongLong();
      out.all.push_back(std::move(row));
    }
    out.all.back().material += matFinValue(f.value, f.side, vid, s);
  }
  std::set<qint64> counted;
  for (MatFinRow& row : out.all) {
    out.material += row.material;
    const qint64 n = finance::journalNumber(row.brojDok, f.profil);
    const auto it = journals.find(n);
    if (it != journals.end()) {
      row.found = true;
      row.journal = {it->second.vid, n};
      Money dolzi = it->second.dolzi, pobaruva = it->second.pobaruva;
      // Returns (kind 3) are posted with their signs turned.
      if (f.vidDok == 3) {
        dolzi = -dolzi;
        pobaruva = -pobaruva;
      }
      row.finance = onSide(f.side, dolzi, pobaruva);
      // Each journal once in the finance total, however many documents
      // found it.
      if (counted.insert(n).second) out.finance += row.finance;
    }
    const Money diff = row.razlika();
    if (!row.found || (diff > f.razlika || -diff > f.razlika)) out.rows.push_back(row);
  }
  return ResultOf<MatFinResult>::okWith(std::move(out));
}

// ---- deleting ----------------------------------------------------------------------

ResultOf<MatFinDeletion> planMatFinDeletion(const QSqlDatabase& db, const MatFinResult& r) {
  MatFinDeletion plan;
  std::set<QString> listed;
  for (const MatFinRow& row : r.rows) listed.insert(row.brojDok);
  std::vector<JournalKey> candidates;
  for (const MatFinRow& row : r.rows)
    if (row.found && !row.razlika().isZero() &&
        std::find(candidates.begin(), candidates.end(), row.journal) == candidates.end())
      candidates.push_back(row.journal);
  for (const JournalKey& j : candidates) {
    QString other;
    // A document of the selection that is not listed shares it.
    for (const MatFinRow& row : r.all)
      if (row.found && row.journal == j && !listed.count(row.brojDok)) {
        other = row.brojDok;
        break;
      }
    // A document of another store, kind or period posted under it.
    if (other.isEmpty()) {
      const Dialect& d = Dialect::of(db);
      QSqlQuery q(db);
      q.setForwardOnly(true);
      const QString sql = QString("SELECT m.matMagacin, m.matVidDok, m.matBrojDok FROM dMater m JOIN dDokum k ON "
                                  "k.dokKluc = m.matVidDok WHERE m.matBrojNalog = ? AND %1")
                              .arg(d.textCompare("k.dokVidNalog", "=", "?"));
      if (Result e = run(q, sql, {j.broj, j.vid}, kTitleGreskaCitanje); !e) return e;
      while (q.next() && other.isEmpty()) {
        const QString broj = q.value(2).toString();
        const bool inSelection =
            q.value(0).toLongLong() == r.magacin &&
            std::any_of(r.all.begin(), r.all.end(), [&](const MatFinRow& row) {
              return row.brojDok == broj && row.vidDok == q.value(1).toInt();
            });
        if (!inSelection) other = QString("%1/%2 %3").arg(q.value(0).toLongLong()).arg(q.value(1).toInt()).arg(broj);
      }
    }
    if (other.isEmpty())
      plan.deleted.push_back(j);
    else
      plan.kept.push_back({j, other});
  }
  return ResultOf<MatFinDeletion>::okWith(std::move(plan));
}

ResultOf<MatFinDeletion> deleteMatFinJournals(const QSqlDatabase& db, const finance::Access& access,
                                              const MatFinResult& r) {
  if (Result l = finance::refuseLevel(access, finance::kLevelDelete, finance::kMsgNoRightDelete); !l) return l;
  MatFinDeletion done;
  Result tx = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    // Planned inside the transaction, on the rows as they now stand.
    ResultOf<MatFinDeletion> plan = planMatFinDeletion(db, r);
    if (!plan) return plan;
    done = std::move(plan.value);
    for (const JournalKey& j : done.deleted) {
      ResultOf<int> n = finance::unpostJournal(db, access, j.vid, j.broj);
      if (!n) return n;
      done.lines += n.value;
    }
    return Result::ok();
  });
  if (!tx) return tx;
  return ResultOf<MatFinDeletion>::okWith(std::move(done));
}

QString matFinDeleteQuestion(const MatFinDeletion& plan) {
  QStringList names;
  for (const JournalKey& j : plan.deleted) names << QString("%1 %2").arg(j.vid).arg(j.broj);
  QString text = "Ke se izbrisat nalozite: " + names.join(", ");
  for (const KeptJournal& k : plan.kept)
    text += QString("\nNalogot %1 %2 ne se brise, pripa|a i na dokumentot %3")
                .arg(k.journal.vid)
                .arg(k.journal.broj)
                .arg(k.dokument);
  return text + "\nDali ste sigurni ?";
}

// ---- the print -----------------------------------------------------------------

report::Params matFinNaslov(const MatFinPrint& p) {
  return comparisonNaslov({p.boxes.datPoc, p.boxes.datZav, p.boxes.razlika, p.vlez, p.saldo, p.izlez, p.imeMagacin,
                           p.boxes.konto, p.boxes.magacin, p.side, p.value, true, p.imeDok, p.boxes.vidDok});
}

std::vector<report::Params> matFinRows(const MatFinResult& r) {
  std::vector<report::Params> out;
  int stavka = 0;
  for (const MatFinRow& row : r.rows) {
    const bool j = row.showsJournal();
    out.push_back({{"Stavka", ++stavka},
                   {"Broj1", row.vidDok},
                   {"Broj2", row.partner},
                   {"Tekst1", row.brojDok},
                   {"Tekst2", j ? row.journal.vid : QString(" ")},
                   {"Tekst3", j ? QString::number(row.journal.broj) : QString(" ")},
                   {"Iznos1", row.material},
                   {"Iznos2", row.razlika()},
                   {"Iznos3", row.finance}});
  }
  return out;
}

}  // namespace dx::reconcile
