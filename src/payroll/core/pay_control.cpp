#include "payroll/core/pay_control.h"

#include <QSqlQuery>
#include <algorithm>
#include <functional>

#include "common/core/value.h"
#include "payroll/core/employee.h"
#include "payroll/core/pay_codes.h"

namespace dx::payroll {

namespace {

// The month's creditor that no procedure writes: what a user entered for
// it goes with the union's fees.
constexpr int kHandCreditor = 99;
// The work lines the calculation writes for the net of the minimum-base
// top-up.
constexpr int kTopUpKind = 79;

QString plain(Money m) { return plainAmount(m); }

// The condition of a selection on dPlata, its values appended.
QString selection(const ControlFilter& f, QVariantList* params) {
  QString where = QStringLiteral("plaGodina = ? AND plaMesec = ? AND plaPlataBroj = ?");
  *params << f.key.godina << f.key.mesec << f.key.broj;
  if (f.ranged) {
    where += QStringLiteral(" AND plaVraboten >= ? AND plaVraboten <= ? AND plaDelEdinica >= ? AND plaDelEdinica <= ?");
    *params << f.sifra1 << f.sifra2 << f.del1 << f.del2;
  }
  return where;
}

QString orderColumn(ControlOrder o) {
  switch (o) {
    case ControlOrder::Prezime: return QStringLiteral("COALESCE(plaPrezime, '')");
    case ControlOrder::DelEdinica: return QStringLiteral("COALESCE(plaDelEdinica, 0)");
    case ControlOrder::Vraboten: break;
  }
  return {};
}

Result noRight(int level) {
  return Result::refused(level >= kPayLevelDelete ? kMsgNoRightPayDelete : kMsgNoRightPayChange)
      .shownAs(MsgIcon::Information);
}

// The rights, the key and the closed pay: the refusal, or nullopt.
std::optional<Result> writeRefusal(const QSqlDatabase& db, const RightsRow& rights, const PayKey& key, int level) {
  if (rights.level(kRightsField) < level) return noRight(level);
  if (std::optional<Result> r = payKeyRefusal(key)) return r;
  return payClosedRefusal(db, key);
}

constexpr const char* kDetailColumns =
    "plaVraboten, plaIme, plaPrezime, plaOpstina, plaProfCentar, plaTekStedna, plaDelEdinica, plaBanka, plaCasNeto, "
    "plaCasBoled, plaMleko, plaNetoPlata, plaBoleduvanje, plaZadrski, plaOsloboduvanje, plaPersDanok15, "
    "plaPersDanok18, plaPersDanok24, plaPridBruto1, plaPridDoplata, plaPridNadBruto, plaHrana, plaPrevoz, "
    "plaVrednostBod, plaKakoHrana, plaKakoPrevoz, plaKakoMleko, plaNacinIsplata, plaBodoviRZ, plaBodoviMT";

ControlDetail detailOf(const QSqlQuery& q) {
  ControlDetail d;
  d.vraboten = q.value(0).toLongLong();
  d.ime = q.value(1).toString();
  d.prezime = q.value(2).toString();
  d.opstina = q.value(3).toString();
  d.profCentar = q.value(4).toString();
  d.tekStedna = q.value(5).toString();
  d.delEdinica = q.value(6).toLongLong();
  d.banka = q.value(7).toLongLong();
  d.casNeto = q.value(8).toInt();
  d.casBoled = q.value(9).toInt();
  d.mleko = q.value(10).toInt();
  Money* amounts[] = {&d.netoPlata, &d.boleduvanje, &d.zadrski,      &d.osloboduvanje, &d.pers15,
                      &d.pers18,    &d.pers24,      &d.pridBruto1,   &d.pridDoplata,   &d.pridNadBruto,
                      &d.hrana,     &d.prevoz,      &d.vrednostBod};
  for (int i = 0; i < int(std::size(amounts)); ++i) *amounts[i] = Money::fromDb(q.value(11 + i));
  d.kakoHrana = q.value(24).toInt();
  d.kakoPrevoz = q.value(25).toInt();
  d.kakoMleko = q.value(26).toInt();
  d.nacinIsplata = q.value(27).toInt();
  d.bodoviRZ = q.value(28).toDouble();
  d.bodoviMT = q.value(29).toDouble();
  return d;
}

// The row inside the caller's transaction (or alone), without its names.
ResultOf<std::optional<ControlDetail>> readRow(const QSqlDatabase& db, const ControlFilter& shown, qint64 vraboten) {
  QVariantList params;
  const QString where = selection(shown, &params);
  params << vraboten;
  QSqlQuery q(db);
  if (Result r = run(q, QStringLiteral("SELECT %1 FROM dPlata WHERE %2 AND plaVraboten = ?").arg(kDetailColumns, where),
                     params, kTitleGreskaCitanje);
      !r)
    return r;
  if (!q.next()) return ResultOf<std::optional<ControlDetail>>::okWith(std::nullopt);
  return ResultOf<std::optional<ControlDetail>>::okWith(detailOf(q));
}

ResultOf<QString> nameOf(const QSqlDatabase& db, const QString& sql, const QVariant& key) {
  QSqlQuery q(db);
  if (Result r = run(q, sql, {key}, kTitleGreskaCitanje); !r) return r;
  return ResultOf<QString>::okWith(q.next() ? q.value(0).toString() : QString());
}

// Runs a write and adds the rows it touched to `count`.
Result write(QSqlQuery& q, const QString& sql, const QVariantList& params, int* count, const QString& title) {
  if (Result r = run(q, sql, params, title); !r) return r;
  *count += std::max(0, q.numRowsAffected());
  q.finish();
  return Result::ok();
}

QString othersText(const QVector<int>& others) {
  QStringList n;
  for (int b : others) n << QString::number(b);
  return n.join(", ");
}

// The month's rows a removal takes along for every pay number.
Result removeMonthRows(QSqlQuery& q, const PayKey& k, int workKind, Removed* done, const QString& title) {
  for (int kreditor : {kUnionCreditor, kHandCreditor})
    if (Result r = write(q, "DELETE FROM dZadrska WHERE zadGodina = ? AND zadMesec = ? AND zadKreditor = ?",
                         {k.godina, k.mesec, kreditor}, &done->deductions, title);
        !r)
      return r;
  if (workKind == 0) return Result::ok();
  return write(q, "DELETE FROM dVidRabota WHERE vidGodina = ? AND vidMesec = ? AND vidRabota = ?",
               {k.godina, k.mesec, workKind}, &done->workLines, title);
}

}  // namespace

QString plainAmount(Money m) {
  QString t = value::number(m, 4);
  t.remove(',');
  if (t.contains('.')) {
    while (t.endsWith('0')) t.chop(1);
    if (t.endsWith('.')) t.chop(1);
  }
  return t;
}

QString plainNumber(double d) {
  QString t = QString::number(d, 'f', 6);
  if (t.contains('.')) {
    while (t.endsWith('0')) t.chop(1);
    if (t.endsWith('.')) t.chop(1);
  }
  return t == "-0" ? QStringLiteral("0") : t;
}

ResultOf<bool> offersList(const QSqlDatabase& db, bool employees, qint64 code) {
  QSqlQuery q(db);
  const QString sql = employees
                          ? QStringLiteral("SELECT (SELECT COUNT(*) FROM dKadrova WHERE kadRabOdnos < 3), "
                                           "(SELECT COUNT(*) FROM dKadrova WHERE kadRabOdnos < 3 AND kadKluc = ?)")
                          : QStringLiteral("SELECT (SELECT COUNT(*) FROM dDelEdinica), "
                                           "(SELECT COUNT(*) FROM dDelEdinica WHERE ediKluc = ?)");
  if (Result r = run(q, sql, {code}, kTitleGreskaCitanje); !r) return r;
  const bool offer = q.next() && q.value(0).toLongLong() > 0 && q.value(1).toLongLong() == 0;
  return ResultOf<bool>::okWith(offer);
}

std::optional<Result> payKeyRefusal(const PayKey& key) {
  if (key.mesec < 1 || key.mesec > 12) return Result::refused(kMsgMonth, "txtMesec").shownAs(MsgIcon::Information);
  if (key.godina < kControlFirstYear || key.godina > kControlLastYear)
    return Result::refused(kMsgYear, "txtGodina").shownAs(MsgIcon::Information);
  if (key.broj < 1 || key.broj > 4) return Result::refused(kMsgPayNumber, "txtBroj").shownAs(MsgIcon::Information);
  return std::nullopt;
}

bool ControlRows::fetchMore(Result* error) {
  if (atEnd_) return false;
  QVariantList params;
  QString where = selection(filter_, &params);
  const QString col = orderColumn(filter_.order);
  if (!rows_.empty()) {
    const ControlRow& last = rows_.back();
    if (col.isEmpty()) {
      where += QStringLiteral(" AND plaVraboten > ?");
      params << last.vraboten;
    } else {
      where += QStringLiteral(" AND (%1 > ? OR (%1 = ? AND plaVraboten > ?))").arg(col);
      const QVariant v = filter_.order == ControlOrder::Prezime ? QVariant(last.prezime) : QVariant(last.delEdinica);
      params << v << v << last.vraboten;
    }
  }
  const QString order = col.isEmpty() ? QStringLiteral("plaVraboten") : col + QStringLiteral(", plaVraboten");
  QSqlQuery q(db_);
  if (Result r = run(q,
                     QStringLiteral("SELECT plaVraboten, plaIme, plaPrezime, COALESCE(plaDelEdinica, 0), plaOpstina "
                                    "FROM dPlata WHERE %1 ORDER BY %2 LIMIT %3")
                         .arg(where, order)
                         .arg(kPage),
                     params, kTitleGreskaCitanje);
      !r) {
    atEnd_ = true;
    if (error) *error = r;
    return false;
  }
  int n = 0;
  while (q.next()) {
    ControlRow row;
    row.vraboten = q.value(0).toLongLong();
    row.ime = q.value(1).toString();
    // The order's key as it was compared.
    row.prezime = q.value(2).toString();
    row.delEdinica = q.value(3).toLongLong();
    row.opstina = q.value(4).toString();
    rows_.push_back(std::move(row));
    ++n;
  }
  atEnd_ = n < kPage;
  return n > 0;
}

ResultOf<std::optional<ControlDetail>> readControlRow(const QSqlDatabase& db, const ControlFilter& shown,
                                                      qint64 vraboten) {
  ResultOf<std::optional<ControlDetail>> row = readRow(db, shown, vraboten);
  if (!row || !row.value) return row;
  ControlDetail& d = *row.value;
  ResultOf<QString> banka = nameOf(db, "SELECT banIme FROM dBanka WHERE banKluc = ?", d.banka);
  if (!banka) return banka;
  ResultOf<QString> unit = nameOf(db, "SELECT ediOpis FROM dDelEdinica WHERE ediKluc = ?", d.delEdinica);
  if (!unit) return unit;
  ResultOf<QString> centre = nameOf(db, "SELECT prfNaziv FROM dProfCentar WHERE prfKluc = ?", d.profCentar.trimmed());
  if (!centre) return centre;
  d.imeBanka = banka.value;
  d.imeDelEdinica = unit.value;
  d.imeProfCentar = centre.value;
  return row;
}

ControlSums controlSums(const ControlDetail& d) {
  ControlSums s;
  s.netoPlata = d.earned();
  s.isplata = s.netoPlata + d.hrana + d.prevoz - d.zadrski;
  s.osnovica = s.netoPlata - d.osloboduvanje;
  s.bruto1 = s.netoPlata + d.pers15 + d.pers18 + d.pers24;
  s.bruto2 = s.bruto1 + d.pridBruto1;
  return s;
}

std::optional<QString> codeText(CodeBox box, qint64 code) {
  static const char* const kTexts[4][4] = {
      {"nema hranarina", "vo pari", "vo bonovi", "organ.ishrana"},
      {"nema prevoz", "vo pari", "slobodna karta", "organ.prevoz"},
      {"nema ml.odatok", "vo pari", "vo bonovi", "organ.ml.dodatok"},
      {nullptr, "na tekovna", "na {tedna", "vo gotovo"},
  };
  const int b = static_cast<int>(box);
  if (code < 0 || code > 3 || !kTexts[b][code]) return std::nullopt;
  return QString::fromLatin1(kTexts[b][code]);
}

QStringList codeItems(CodeBox box) {
  switch (box) {
    case CodeBox::Hrana:
      return {"0 - nema hranarina", "1 - vo pari", "2 - vo bonovi", "3 - organizirana ishrana"};
    case CodeBox::Prevoz:
      return {"0 - nema prevoznina", "1 - vo pari", "2 - slobodna karta", "3 - organiziran prevoz"};
    case CodeBox::Mleko:
      return {"0 - nema ml.dodatok", "1 - vo pari", "2 - vo bonovi", "3 - organiz.ml.dodatok"};
    case CodeBox::Nacin: return {"1 - na tekovna smetka", "2 - na {tedna kni{ka", "3 - vo gotovo"};
  }
  return {};
}

int codeOfItem(CodeBox box, int item) { return box == CodeBox::Nacin ? item + 1 : item; }

namespace {

// A correction of one pay row of the shown pay, in one transaction: the
// write's refusals, the row as stored now, which `check` may leave as it
// is (nullopt: nothing to write) or refuse, then `sets` with `values`
// written to it; whether a row was written.
ResultOf<bool> correctRow(const QSqlDatabase& db, const RightsRow& rights, const ControlFilter& shown, qint64 vraboten,
                          const std::function<std::optional<Result>(const ControlDetail&)>& check, const char* sets,
                          QVariantList values) {
  bool written = false;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (std::optional<Result> no = writeRefusal(db, rights, shown.key, kPayLevelChange)) return *no;
    ResultOf<std::optional<ControlDetail>> row = readRow(db, shown, vraboten);
    if (!row) return row;
    if (!row.value) return Result::ok();
    const std::optional<Result> checked = check(*row.value);
    if (!checked) return Result::ok();
    if (!*checked) return *checked;
    values << shown.key.godina << shown.key.mesec << shown.key.broj << vraboten;
    QSqlQuery q(db);
    int n = 0;
    if (Result e = write(q,
                         QString("UPDATE dPlata SET %1 "
                                 "WHERE plaGodina = ? AND plaMesec = ? AND plaPlataBroj = ? AND plaVraboten = ?")
                             .arg(sets),
                         values, &n, kTitleGreskaZapisuvanje);
        !e)
      return e;
    written = n > 0;
    return Result::ok();
  });
  if (!r) return r;
  return ResultOf<bool>::okWith(written);
}

}  // namespace

ResultOf<bool> correctBefore(const QSqlDatabase& db, const RightsRow& rights, const ControlFilter& shown,
                             qint64 vraboten, const BeforeCorrection& c) {
  // Only a row that earned nothing yet takes the values before the calculation.
  auto check = [&c](const ControlDetail& row) -> std::optional<Result> {
    if (!row.earned().isZero()) return std::nullopt;
    if (c.vrednostBod.isOverflow())
      return Result::refused(kMsgPointValue, "txtVrednostBod").shownAs(MsgIcon::Information);
    return Result::ok();
  };
  return correctRow(db, rights, shown, vraboten, check,
                    "plaBodoviRZ = ?, plaBodoviMT = ?, plaVrednostBod = ?, plaKakoHrana = ?, plaKakoPrevoz = ?, "
                    "plaKakoMleko = ?, plaNacinIsplata = ?, plaBanka = ?, plaTekStedna = ?, plaProfCentar = ?, "
                    "plaDelEdinica = ?",
                    {c.bodoviRZ, c.bodoviMT, c.vrednostBod.toDb(), c.kakoHrana, c.kakoPrevoz, c.kakoMleko,
                     c.nacinIsplata, c.banka, c.tekStedna, c.profCentar, c.delEdinica});
}

QString netCorrectionQuestion(const ControlDetail& row, Money newNet) {
  return QStringLiteral("Dali sakate neto platata za isplata na vraboteniot %1 - %2 %3 da ja promenite od %4 na %5 ?")
      .arg(row.vraboten)
      .arg(row.ime.trimmed(), row.prezime.trimmed(), plain(row.netoPlata), plain(newNet));
}

ResultOf<bool> correctAfter(const QSqlDatabase& db, const RightsRow& rights, const ControlFilter& shown,
                            qint64 vraboten, Money shownNet, const AfterCorrection& c) {
  // Only a calculated row, and only as the window showed it.
  auto check = [&c, shownNet](const ControlDetail& row) -> std::optional<Result> {
    if (!(row.earned() > Money())) return std::nullopt;
    if (row.netoPlata != shownNet) return Result::refused(kMsgRowChanged).shownAs(MsgIcon::Information);
    for (Money m : {c.hrana, c.prevoz, c.pridNadBruto, c.netoPlata})
      if (m.isOverflow()) return Result::refused(value::kOverflowText).shownAs(MsgIcon::Information);
    return Result::ok();
  };
  return correctRow(db, rights, shown, vraboten, check,
                    "plaHrana = ?, plaIme = ?, plaPrezime = ?, plaPrevoz = ?, plaMleko = ?, plaNacinIsplata = ?, "
                    "plaBanka = ?, plaTekStedna = ?, plaPridNadBruto = ?, plaNetoPlata = ?",
                    {c.hrana.toDb(), c.ime, c.prezime, c.prevoz.toDb(), c.mleko, c.nacinIsplata, c.banka, c.tekStedna,
                     c.pridNadBruto.toDb(), c.netoPlata.toDb()});
}

ResultOf<QVector<int>> otherPaysOfMonth(const QSqlDatabase& db, const PayKey& key) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT plaPlataBroj FROM dPlata WHERE plaGodina = ? AND plaMesec = ? AND plaPlataBroj <> ? "
                     "UNION SELECT mesBroj FROM dMesec WHERE mesGodina = ? AND mesMesec = ? AND mesBroj <> ? "
                     "ORDER BY 1",
                     {key.godina, key.mesec, key.broj, key.godina, key.mesec, key.broj}, kTitleGreskaCitanje);
      !r)
    return r;
  QVector<int> out;
  while (q.next()) out << q.value(0).toInt();
  return ResultOf<QVector<int>>::okWith(out);
}

QString emptyQuestion(const QString& mesec, const QString& godina, const QString& broj, const QVector<int>& others) {
  QString t = "Dali sakate da ja ispraznite presmetkata na plata za:  " + mesec + " . " + godina + " / " + broj + " ?";
  if (!others.isEmpty())
    t += "\n\nSo nea se brisat i zadrskite za kreditorite 10 i 99 i vidot rabota 79 na celiot mesec, "
         "i onie na platata broj " +
         othersText(others) + ".";
  return t;
}

QString deleteQuestion(const QString& mesec, const QString& godina, const QString& broj, const QVector<int>& others) {
  QString t = "Dali sakate da ja izbrisete platata za:  " + mesec + " . " + godina + " / " + broj + " ?";
  if (!others.isEmpty()) {
    const int kind = deletedWorkKind(int(value::leadingWhole(broj)));
    t += "\n\nSo nea se brisat i zadrskite za kreditorite 10 i 99" +
         (kind ? QStringLiteral(" i vidot rabota %1").arg(kind) : QString()) +
         " na celiot mesec, i onie na platata broj " + othersText(others) + ".";
  }
  return t;
}

int deletedWorkKind(int broj) {
  switch (broj) {
    case 1: return kTopUpKind;
    case 2: return 91;
    case 3: return 92;
    case 4: return 93;
    default: return 0;
  }
}

namespace {

// The refusals of a removal from a pay before its transaction: the delete
// right, the pay's key; nullopt when neither refuses.
std::optional<Result> removalRefusal(const RightsRow& rights, const PayKey& key) {
  if (rights.level(kRightsField) < kPayLevelDelete) return noRight(kPayLevelDelete);
  return payKeyRefusal(key);
}

// A removal from the pay `key` in one transaction under `title`: the write's
// refusals inside it, then `body`, which counts in its Removed what it
// removed.
ResultOf<Removed> removeFromPay(const QSqlDatabase& db, const RightsRow& rights, const PayKey& key,
                                const QString& title, const std::function<Result(QSqlQuery&, Removed&)>& body) {
  Removed done;
  Result r = inTransaction(
      db, TxMode::Immediate,
      [&]() -> Result {
        if (std::optional<Result> no = writeRefusal(db, rights, key, kPayLevelDelete)) return *no;
        QSqlQuery q(db);
        return body(q, done);
      },
      title);
  if (!r) return r;
  return ResultOf<Removed>::okWith(done);
}

}  // namespace

ResultOf<Removed> emptyPay(const QSqlDatabase& db, const RightsRow& rights, const PayKey& key,
                           const ControlFilter& shown) {
  if (std::optional<Result> no = removalRefusal(rights, key)) return *no;
  if (!(shown.key == key)) return Result::refused(kMsgShownOtherPay).shownAs(MsgIcon::Information);
  return removeFromPay(db, rights, key, kTitleGreskaZapisuvanje, [&](QSqlQuery& q, Removed& done) -> Result {
    QVariantList params;
    const QString where = selection(shown, &params);
    if (Result e = write(q,
                         "UPDATE dPlata SET plaCasNeto = 0, plaNetoPlata = 0, plaCasBoled = 0, plaBoleduvanje = 0, "
                         "plaZadrski = 0, plaOsloboduvanje = 0, plaPersDanok15 = 0, plaPersDanok18 = 0, "
                         "plaPersDanok24 = 0, plaPridBruto1 = 0, plaPridDoplata = 0, plaPridNadBruto = 0, "
                         "plaHrana = 0, plaPrevoz = 0, plaMleko = 0 WHERE " +
                             where,
                         params, &done.payRows, kTitleGreskaZapisuvanje);
        !e)
      return e;
    if (Result e = write(q,
                         "UPDATE dPridones SET priIznos = 0 WHERE priGodina = ? AND priMesec = ? AND "
                         "priPlataBroj = ?",
                         {key.godina, key.mesec, key.broj}, &done.contributionRows, kTitleGreskaZapisuvanje);
        !e)
      return e;
    return removeMonthRows(q, key, kTopUpKind, &done, kTitleGreskaBrisenje);
  });
}

ResultOf<Removed> deletePay(const QSqlDatabase& db, const RightsRow& rights, const PayKey& key) {
  if (std::optional<Result> no = removalRefusal(rights, key)) return *no;
  return removeFromPay(db, rights, key, kTitleGreskaBrisenje, [&](QSqlQuery& q, Removed& done) -> Result {
    const QVariantList k{key.godina, key.mesec, key.broj};
    if (Result e = write(q, "DELETE FROM dPlata WHERE plaGodina = ? AND plaMesec = ? AND plaPlataBroj = ?", k,
                         &done.payRows, kTitleGreskaBrisenje);
        !e)
      return e;
    if (Result e = write(q, "DELETE FROM dPridones WHERE priGodina = ? AND priMesec = ? AND priPlataBroj = ?", k,
                         &done.contributionRows, kTitleGreskaBrisenje);
        !e)
      return e;
    if (Result e = write(q, "DELETE FROM dMesec WHERE mesGodina = ? AND mesMesec = ? AND mesBroj = ?", k,
                         &done.months, kTitleGreskaBrisenje);
        !e)
      return e;
    return removeMonthRows(q, key, deletedWorkKind(key.broj), &done, kTitleGreskaBrisenje);
  });
}

}  // namespace dx::payroll
