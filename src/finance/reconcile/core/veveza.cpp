#include "finance/reconcile/core/veveza.h"

#include <QSqlQuery>
#include <map>

#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "finance/core/journal_table.h"

namespace dx::reconcile {

namespace {

// This window's sums of a document group, in the order of the query's columns.
const StockSumDef kVevEzaSums[] = {
    kSumVk120,
    {"Vk751", [](const Dialect& d) { return d.sumTimes("matProdazna", "matKolicina"); }, &MatFinSums::vk751},
    // The VAT at the line's rate on the price without VAT.
    {"Vk260", [](const Dialect& d) { return d.sumTimes("matProdazna", "(matProcent * matKolicina / 100.0)"); },
     &MatFinSums::vk260},
    kSumVk660,
    kSumTrosoci,
    kSumCarina,
    kSumVk160,
};

struct VevEzaChoiceDef {
  const char* prefix;
  Side side;
  MatValue value;
};
const VevEzaChoiceDef kVevEzaChoices[] = {
    {"660", Side::Dolzi, MatValue::V660},    {"220", Side::Pobaruva, MatValue::V260},
    {"120", Side::Dolzi, MatValue::V120},    {"701", Side::Dolzi, MatValue::V660},
    {"130", Side::Dolzi, MatValue::V160},    {"740", Side::Pobaruva, MatValue::V751},
    {"230", Side::Pobaruva, MatValue::V260},
};

// The sums a value takes; a read sums only those.
const char* vevEzaTakes(MatValue v) {
  switch (v) {
    case MatValue::V660: return "Vk660 Trosoci Carina";
    case MatValue::V160: return "Vk160";
    case MatValue::V220: return "Vk660 Trosoci Carina Vk160";
    case MatValue::V751: return "Vk751";
    case MatValue::V260: return "Vk260";
    case MatValue::V120: return "Vk120";
  }
  return "";
}

}  // namespace

Money vevEzaValue(MatValue v, int vidDok, const MatFinSums& s) {
  const bool input = vidDok < 40;
  switch (v) {
    case MatValue::V660: return input ? s.vk660 + s.trosoci + s.carina : s.vk660;
    case MatValue::V160: return s.vk160;
    case MatValue::V220: return input ? s.vk660 + s.trosoci + s.carina + s.vk160 : s.vk660 + s.vk160;
    case MatValue::V751: return s.vk751;
    case MatValue::V260: return s.vk260;
    case MatValue::V120: return s.vk120;
  }
  return Money();
}

std::optional<std::pair<Side, MatValue>> vevEzaChoice(const QString& konto) {
  for (const VevEzaChoiceDef& c : kVevEzaChoices)
    if (konto.left(3) == QLatin1String(c.prefix)) return std::pair{c.side, c.value};
  return std::nullopt;
}

ResultOf<VevEzaFilter> vevEzaFilter(const VevEzaBoxes& b, MatValue v, Side side) {
  VevEzaFilter f;
  const std::optional<qint64> mag = value::readWhole(b.magacin);
  if (!mag) return Result::refused("Molam odberete magacin !!!", "txtMagacin").shownAs(MsgIcon::Information, "Pogresen magacin");
  if (Result r = readPeriodAndDifference(b.datPoc, b.datZav, b.razlika, &f.od, &f.doo, &f.razlika); !r.isOk())
    return r;
  f.konto = b.konto.left(kVevEzaKontoLength);
  f.vidNalog = nalog::storedKind(b.vidNalog);  // as kinds are stored: "F  " typed is "F"
  f.magacin = *mag;
  f.value = v;
  f.side = side;
  return ResultOf<VevEzaFilter>::okWith(f);
}

ResultOf<VevEzaResult> readVevEza(const QSqlDatabase& db, const VevEzaFilter& f) {
  const Dialect& d = Dialect::of(db);
  VevEzaResult out;
  {
    // Every kind below 80 that posts under the journal kind, its text exactly.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString sql = "SELECT dokKluc FROM dDokum WHERE dokKluc < 80 AND " +
                        d.exactEquals("dokVidNalog", f.vidNalog) + " ORDER BY dokKluc";
    if (Result r = run(q, sql, {f.vidNalog}, kTitleGreskaCitanje); !r) return r;
    while (q.next()) out.kinds.push_back(q.value(0).toInt());
  }
  // The documents by their journal number: the value of all their groups,
  // the first group named.
  struct Docs {
    Money value;
    int vidDok = 0;
    QString brojDok;
    qint64 partner = 0;
  };
  std::map<qint64, Docs> docs;
  if (!out.kinds.empty()) {
    QStringList marks;
    QVariantList params{f.magacin};
    for (int k : out.kinds) {
      marks << "?";
      params << k;
    }
    params << value::dateToDb(f.od) << value::dateToDb(f.doo);
    const SumLists sums = sumLists(d, kVevEzaSums, vevEzaTakes(f.value));
    const QString sql =
        QString("SELECT s.matBrojNalog, s.matVidDok, s.matBrojDok, s.matPartner, %1 FROM (SELECT matBrojNalog, "
                "matVidNalog, matBrojDok, matVidDok, matPartner, %2 FROM dMater WHERE matMagacin = ? AND matVidDok "
                "IN (%3) AND matDatum >= ? AND matDatum <= ? GROUP BY matBrojNalog, matVidNalog, matBrojDok, "
                "matVidDok, matPartner) s ORDER BY matBrojNalog, matVidDok, %4, matPartner")
            .arg(sums.outer, sums.inner, marks.join(", "), d.exactOrderKey("matBrojDok"));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;
    while (q.next()) {
      const MatFinSums s = readSums(q, 4, kVevEzaSums, vevEzaTakes(f.value));
      const int vid = q.value(1).toInt();
      auto [it, first] = docs.try_emplace(q.value(0).toLongLong());
      if (first) {
        it->second.vidDok = vid;
        it->second.brojDok = q.value(2).toString();
        it->second.partner = q.value(3).toLongLong();
      }
      it->second.value += vevEzaValue(f.value, vid, s);
    }
  }
  QVariantList params{f.vidNalog, value::dateToDb(f.od), value::dateToDb(f.doo)};
  const QString where = d.textEquals("nalVid") + " AND nalDatum >= ? AND nalDatum <= ? AND " +
                        accountCondition(d, "nalKonto", f.konto, true, &params);
  const QString sql = journalSumsSql(d, "nalBroj", where, "s.nalBroj");
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;
  while (q.next()) {
    VevEzaRow row;
    row.nalBroj = q.value(0).toLongLong();
    const Money dolzi = Money::fromDb(q.value(1)), pobaruva = Money::fromDb(q.value(2));
    row.journal = onSide(f.side, dolzi, pobaruva);
    out.journals += row.journal;
    const auto it = docs.find(row.nalBroj);
    if (it == docs.end()) {
      out.rows.push_back(row);
      continue;
    }
    row.found = true;
    row.document = it->second.value;
    row.vidDok = it->second.vidDok;
    row.brojDok = it->second.brojDok;
    row.partner = it->second.partner;
    out.documents += row.document;
    const Money diff = row.razlika();
    if (diff > f.razlika || -diff > f.razlika) out.rows.push_back(row);
  }
  return ResultOf<VevEzaResult>::okWith(std::move(out));
}

report::Params vevEzaNaslov(const VevEzaPrint& p) {
  return comparisonNaslov({p.boxes.datPoc, p.boxes.datZav, p.boxes.razlika, p.vlez, p.saldo, p.izlez, p.imeMagacin,
                           p.boxes.konto, p.boxes.magacin, p.side, p.value});
}

std::vector<report::Params> vevEzaRows(const VevEzaResult& r, const QString& vidNalog) {
  std::vector<report::Params> out;
  int stavka = 0;
  for (const VevEzaRow& row : r.rows) {
    const bool doc = row.showsDocument();
    // A journal without a document leaves its kind and partner empty.
    out.push_back({{"Stavka", ++stavka},
                   {"Tekst1", vidNalog},
                   {"Tekst2", QString::number(row.nalBroj)},
                   {"Iznos1", row.journal},
                   {"Iznos2", row.razlika()},
                   {"Iznos3", row.document},
                   {"Broj1", doc ? QVariant(row.vidDok) : QVariant()},
                   {"Tekst3", doc ? row.brojDok : QString(" ")},
                   {"Broj2", doc ? QVariant(row.partner) : QVariant()}});
  }
  return out;
}

}  // namespace dx::reconcile
