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
#include "finance/cards/core/key_range.h"
#include "materials/core/journal_number.h"

namespace dx::reconcile {

namespace {

// This window's sums of a document's lines, in the order of the query's
// columns.
struct MatFinSumDef {
  const char* alias;
  QString (*expr)(const Dialect& d);
  Money MatFinSums::*field;
};
const MatFinSumDef kMatFinSums[] = {
    // The sale value with its VAT.
    {"Vk120", [](const Dialect& d) { return d.sumTimes("(matProdazna + matDanok)", "matKolicina"); },
     &MatFinSums::vk120},
    // The sale value before its discount.
    {"Vk751", [](const Dialect& d) { return d.sumTimes("(matProdazna + matRabatIzn)", "matKolicina"); },
     &MatFinSums::vk751},
    {"Vk260", [](const Dialect& d) { return d.sumTimes("matDanok", "matKolicina"); }, &MatFinSums::vk260},
    {"Vk660", [](const Dialect& d) { return d.sumTimes("matFaktCena", "matKolicina"); }, &MatFinSums::vk660},
    {"Trosoci", [](const Dialect& d) { return d.sumTimes("matZavTros", "matKolicina"); }, &MatFinSums::trosoci},
    {"Carina", [](const Dialect& d) { return d.sumTimes("matRabatIzn", "matKolicina"); }, &MatFinSums::carina},
    {"Vk160", [](const Dialect& d) { return d.sumTimes("matDanok", "matKolicina"); }, &MatFinSums::vk160},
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
  if (!konto.isEmpty() && konto.size() <= 3) {
    const cards::KeyRange r = cards::prefixRange(konto);
    *params << r.lo;
    if (r.unbounded()) return "nalKonto >= ?";
    *params << r.hi;
    return "nalKonto >= ? AND nalKonto < ?";
  }
  const auto [cond, values] = d.textKeyEquals("nalKonto", konto);
  *params << values;
  return cond;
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

Result readPeriodAndDifference(const QString& datPoc, const QString& datZav, const QString& razlikaBox, QDate* od,
                               QDate* doo, Money* razlika) {
  *od = value::readDate(datPoc);
  if (!od->isValid())
    return Result::refused("Pogresen poceten datum: " + datPoc, "txtDatPoc").shownAs(MsgIcon::Question);
  *doo = value::readDate(datZav);
  if (!doo->isValid())
    return Result::refused("Pogresen kraen datum: " + datZav, "txtDatZav").shownAs(MsgIcon::Question);
  if (!razlikaBox.trimmed().isEmpty()) {
    const std::optional<double> r = value::readNumber(razlikaBox);
    if (!r || *r < 0 || Money::fromDouble(*r).isOverflow())
      return Result::refused(kMsgRazlika, "txtRazlika").shownAs(MsgIcon::Information, kTitleRazlika);
    *razlika = Money::fromDouble(*r);
  }
  return Result::ok();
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
  QStringList inner, outer;
  for (const MatFinSumDef& s : kMatFinSums) {
    inner << QString("%1 AS %2").arg(s.expr(d), s.alias);
    outer << d.moneyResult(QString("s.%1").arg(s.alias));
  }
  // The store, kind and date index serves the read; the rows of one number
  // come together in the order of its value.
  q.sql = QString("SELECT s.matBrojDok, s.matVidDok, s.matBrojNalog, s.matPartner, %1 FROM (SELECT matBrojDok, "
                  "matVidDok, matBrojNalog, matPartner, %2 FROM dMater WHERE matMagacin = ? AND matVidDok = ? AND "
                  "matDatum >= ? AND matDatum <= ? GROUP BY matBrojDok, matVidDok, matBrojNalog, matPartner) s "
                  "ORDER BY %3, %4, matBrojNalog, matPartner")
              .arg(outer.join(", "), inner.join(", "), d.leadingDigits("matBrojDok"), d.exactOrderKey("matBrojDok"));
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
  q.sql = QString("SELECT s.nalBroj, s.nalVid, %1, %2 FROM (SELECT nalBroj, nalVid, %3 AS dolzi, %4 AS pobaruva "
                  "FROM dNalog WHERE %5 GROUP BY nalBroj, nalVid) s")
              .arg(d.moneyResult("s.dolzi"), d.moneyResult("s.pobaruva"), d.rawSum("nalDolzi"),
                   d.rawSum("nalPobaruva"), where);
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
    out.vidNalog = q.value(0).toString();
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
    MatFinSums s;
    int col = 4;
    for (const MatFinSumDef& def : kMatFinSums) s.*(def.field) = Money::fromDb(q.value(col++));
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
    const qint64 n = materials::journalNumber(row.brojDok, f.profil);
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
      row.finance = f.side == Side::Dolzi ? dolzi : f.side == Side::Pobaruva ? pobaruva : dolzi - pobaruva;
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
  const QString razlika = p.boxes.razlika.trimmed().isEmpty() ? "0" : p.boxes.razlika;
  report::Params r{{"Datum1", value::readDate(p.boxes.datPoc)},
                   {"Datum2", value::readDate(p.boxes.datZav)},
                   {"Iznos1", razlika},
                   {"Iznos2", p.vlez},
                   {"Iznos3", p.saldo},
                   {"Iznos4", p.izlez},
                   {"Tekst1", p.imeMagacin},
                   {"Tekst2", p.boxes.konto},
                   {"Tekst3", p.imeDok},
                   {"Broj1", value::leadingWhole(p.boxes.magacin)},
                   {"Broj2", value::leadingWhole(p.boxes.vidDok)},
                   {"Broj3", static_cast<int>(p.side)},
                   {"Broj4", static_cast<int>(p.value)}};
  for (int i = 4; i <= 7; ++i) r.push_back({QString("Tekst%1").arg(i), " "});
  for (int i = 5; i <= 7; ++i) r.push_back({QString("Broj%1").arg(i), 0});
  return r;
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
