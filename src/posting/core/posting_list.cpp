#include "posting/core/posting_list.h"

#include <QHash>
#include <QSqlQuery>

#include "common/core/company_profile.h"
#include "common/core/db/db.h"
#include "common/core/db/dialect.h"
#include "common/core/value.h"
#include "finance/core/journal_table.h"
#include "materials/core/journal_number.h"
#include "posting/core/posting_kinds.h"

namespace dx::posting {

namespace {

bool listKindIn(int kind, std::initializer_list<int> kinds) {
  for (int k : kinds)
    if (k == kind) return true;
  return false;
}

}  // namespace

static ResultOf<CodeName> listLookup(const QSqlDatabase& db, const QString& sql, const QString& countSql, int key) {
  CodeName c;
  QSqlQuery q(db);
  if (Result r = run(q, sql, {key}, kTitleGreskaCitanje); !r) return r;
  if (q.next()) {
    c.found = true;
    c.name = q.value(0).toString();
    c.extra = q.value(1).toString();
    return ResultOf<CodeName>::okWith(c);
  }
  QSqlQuery n(db);
  if (Result r = run(n, countSql, {}, kTitleGreskaCitanje); !r) return r;
  c.listEmpty = !n.next();
  return ResultOf<CodeName>::okWith(c);
}

ResultOf<CodeName> lookupStore(const QSqlDatabase& db, int store) {
  return listLookup(db, "SELECT delIme, '' FROM dDelObj WHERE delKluc = ?", "SELECT 1 FROM dDelObj LIMIT 1", store);
}

ResultOf<CodeName> lookupKind(const QSqlDatabase& db, int kind) {
  return listLookup(db, "SELECT dokOpis, dokVidNalog FROM dDokum WHERE dokKluc = ?", "SELECT 1 FROM dDokum LIMIT 1",
                    kind);
}

ResultOf<StoreAndKind> lookupStoreAndKind(const QSqlDatabase& db, int store, int kind, const char* badStore,
                                          const char* badKind) {
  ResultOf<CodeName> s = lookupStore(db, store);
  if (!s) return Result(s);
  ResultOf<CodeName> k = lookupKind(db, kind);
  if (!k) return Result(k);
  if (!s.value.found && !s.value.listEmpty)
    return Result::refused(QString::fromLatin1(badStore)).shownAs(MsgIcon::Information, kTitleBadStore);
  if (!k.value.found && !k.value.listEmpty)
    return Result::refused(QString::fromLatin1(badKind)).shownAs(MsgIcon::Information, kTitleBadKind);
  return ResultOf<StoreAndKind>::okWith({std::move(s.value), std::move(k.value)});
}

bool isListedKind(int kind) {
  return listKindIn(kind, {1, 3, 17, 21, 31, 41, 42, 43, 44, 45, 46, 47, 48, 50, 51, 52, 53, 55, 56, 60, 72});
}

void kindBoxDefaults(int store, int kind, const QString& profil, QString& konto, bool& nabavna) {
  if (store > 2 && kind == 41) {
    nabavna = false;
    konto = "12000";
  }
  if (kind == 47) konto = "10201";
  if (kind < 40) {
    nabavna = true;
    konto = "31000";
    if (isProfile(profil, kProfilZumRak)) konto = store == 3 ? "31000" : "66000";
  }
  if (kind == 31 || kind == 51) {
    konto = "66300";
    nabavna = false;
  }
}

void listingDefaults(int store, int kind, const QString& profil, QString& konto, bool& nabavna) {
  auto is = [&](const char* p) { return isProfile(profil, p); };
  konto = "12000";
  if (nabavna) konto = "66000";
  if (kind == 1) {
    konto = "22000";
    if (nabavna) konto = is(kProfilZumRak) ? (store == 3 ? "31000" : "66000") : "31000";
  }
  if (kind == 21) konto = "22000";
  if (kind == 72) konto = "31000";
  if (kind == 43) konto = nabavna ? "66000" : "12100";
  if (kind == 41 || kind == 44) {
    konto = "31000";
    if (is(kProfilVyxTarn) && (store == 3 || store == 4)) {
      konto = store == 3 ? "63000" : "66000";
      nabavna = true;
    }
    if (is(kProfilPelmora)) {
      konto = "12000";
      nabavna = false;
    }
    if (is(kProfilPraxo)) {
      konto = "70100";
      nabavna = true;
    }
  }
  if (kind == 45) konto = is(kProfilZumRak) && store != 3 ? "66000" : "31000";
  if (kind == 46) konto = "31000";
  if (kind == 47) {
    konto = "10201";
    nabavna = false;
  }
  if (kind == 48) konto = "60000";
  if (kind == 50) konto = store == 2 ? "31001" : store == 3 ? "31002" : "31000";
  if (kind == 48 && is(kProfilVyxTarn)) {
    konto = "10201";
    if (nabavna && store == 4) konto = "66000";
    if (nabavna && store == 3) konto = "63000";
  }
  if (kind == 31 || kind == 51) konto = "66300";
  if (kind == 53 || kind == 55 || kind == 56) konto = "66000";
  if (kind == 42) {
    konto = "31000";
    if (is(kProfilPraxo)) {
      konto = "12000";
      nabavna = false;
    }
  }
}

std::vector<ListedDoc> Listing::listed() const {
  std::vector<ListedDoc> out;
  out.reserve(rows.size());
  for (const ListRow& r : rows) out.push_back({r.brojDok, r.iznosNalog});
  return out;
}

ResultOf<Listing> buildList(const QSqlDatabase& db, const QString& profil, const ListSelection& s) {
  auto is = [&](const char* p) { return isProfile(profil, p); };
  Listing l;
  ResultOf<StoreAndKind> head = lookupStoreAndKind(db, s.magacin, s.vidDok, kMsgBadStore, kMsgBadKind);
  if (!head) return Result(head);
  if (!isListedKind(s.vidDok)) return Result::refused(QString::fromLatin1(kMsgKindNotPosted));
  l.magacinIme = head.value.store.name;
  l.vidDokOpis = head.value.kind.name;
  l.vidNalog = listedJournalKind(s.vidDok, profil, head.value.kind.extra);

  // The documents, grouped.
  const int k = s.vidDok;
  const bool xelupantBills = !s.nabavna && is(kProfilXelupant) && (k == 31 || k == 51);
  const bool everyStore = is(kProfilZumRak) || (is(kProfilPelmora) && (k == 41 || k == 47)) || xelupantBills;
  QString amount;
  if (!s.nabavna)
    amount = xelupantBills ? "COALESCE(m.matProdazna, 0)" : "COALESCE(m.matProdazna, 0) + COALESCE(m.matDanok, 0)";
  else if (k == 21 && !everyStore)
    amount = "COALESCE(m.matFaktCena, 0) + COALESCE(m.matDanok, 0)";
  else
    amount = "COALESCE(m.matFaktCena, 0)";
  const Dialect& d = Dialect::of(db);
  QString sql = "SELECT g.b, " + d.moneyResult("g.s") + " FROM (SELECT m.matBrojDok AS b, " +
                d.sumTimes(amount, "m.matKolicina") +
                " AS s FROM dMater m WHERE m.matVidDok = ? AND m.matDatum >= ? AND m.matDatum <= ?";
  QVariantList values{k, value::dateToDb(s.od), value::dateToDb(s.doDatum)};
  if (!everyStore) {
    sql += " AND m.matMagacin = ?";
    values << s.magacin;
  }
  if (xelupantBills) sql += " AND (m.matGrupa < 100 OR m.matGrupa > 1000)";
  sql += " GROUP BY m.matBrojDok) g ORDER BY g.b";
  // The journals on the control account, grouped.
  const QString konto = s.konto.trimmed();
  QString jsql = "SELECT nalDokument, nalBroj, " + d.sumMoney("nalDolzi") + ", " + d.sumMoney("nalPobaruva") +
                 " FROM dNalog WHERE nalVid = ? AND nalDatum >= ? AND nalDatum <= ? AND ";
  QVariantList jvalues{nalog::storedKind(l.vidNalog), value::dateToDb(s.od), value::dateToDb(s.doDatum)};
  if (is(kProfilPelmora) && konto == "10201") {
    jsql += "nalKonto LIKE ?";
    jvalues << QStringLiteral("102%");
  } else {
    jsql += "nalKonto = ?";
    jvalues << konto;
  }
  jsql += " GROUP BY nalDokument, nalBroj ORDER BY nalDokument, nalBroj";
  QSqlQuery jq(db);
  jq.setForwardOnly(true);
  if (Result r = run(jq, jsql, jvalues, kTitleGreskaCitanje); !r) return r;
  struct JournalSum {
    qint64 broj;
    Money dolzi, pobaruva;
  };
  std::vector<JournalSum> sums;
  QHash<QString, int> byDokument;
  QHash<qint64, int> byBroj;
  while (jq.next()) {
    const int i = static_cast<int>(sums.size());
    sums.push_back({jq.value(1).toLongLong(), Money::fromDb(jq.value(2)), Money::fromDb(jq.value(3))});
    const QString dokument = jq.value(0).toString().toUpper();
    if (!byDokument.contains(dokument)) byDokument.insert(dokument, i);  // the first of each key counts
    if (!byBroj.contains(sums.back().broj)) byBroj.insert(sums.back().broj, i);
  }

  // The documents are read after the journals: one read at a time on a
  // connection.
  QSqlQuery docs(db);
  docs.setForwardOnly(true);
  if (Result r = run(docs, sql, values, kTitleGreskaCitanje); !r) return r;

  // Matching and the amount rule.
  const bool textValue = !s.nabavna || listKindIn(k, {41, 42, 43});
  const bool byDocumentColumn = !s.nabavna || listKindIn(k, {31, 41, 42, 43, 51}) || (is(kProfilPraxo) && s.nabavna);
  bool credit = k >= 40;
  if (listKindIn(k, {21, 31, 51})) credit = true;
  if (k == 42) credit = false;
  if (k == 41 || k == 43) credit = s.nabavna;
  if ((k == 41 || k == 43) && is(kProfilPraxo)) credit = !s.nabavna;
  // Kinds the run posts negated have their journal amounts negated back:
  // returns from a shop too (but under ProfilZumRak, which posts them as
  // transfers to the shop).
  const bool negated = listKindIn(k, {3, 17, 31}) || (k == 56 && !is(kProfilZumRak));

  while (docs.next()) {
    ListRow row;
    row.brojDok = docs.value(0).toString();
    row.iznosMater = Money::fromDb(docs.value(1));
    l.vkupnoMater += row.iznosMater;
    QString key;
    qint64 number = 0;
    if (textValue)
      key = row.brojDok;
    else
      number = materials::journalNumber(row.brojDok, profil);
    int found = -1;
    if (byDocumentColumn) {
      if (!textValue) key = QString::number(number);
      found = byDokument.value(key.toUpper(), -1);
    } else {
      found = byBroj.value(number, -1);
    }
    if (found >= 0) {
      const JournalSum& j = sums[found];
      row.brojNalog = QString::number(j.broj);
      row.iznosNalog = credit ? j.pobaruva : j.dolzi;
      if (negated) row.iznosNalog = -row.iznosNalog;
      l.vkupnoNalog += row.iznosNalog;
      const Money diff = row.iznosNalog > row.iznosMater ? row.iznosNalog - row.iznosMater
                                                          : row.iznosMater - row.iznosNalog;
      if (!(diff > s.prag)) continue;
    }
    l.rows.push_back(std::move(row));
  }
  return ResultOf<Listing>::okWith(std::move(l));
}

}  // namespace dx::posting
