#include "othertax/core/ebank.h"

#include <QSqlQuery>
#include <array>

#include "common/core/db/db.h"
#include "common/core/file_out.h"
#include "common/core/value.h"
#include "othertax/core/taxpayers.h"
#include "payroll/core/company_data.h"

namespace dx::othertax {

namespace {

// Right-aligned in `w`: a longer value keeps its last characters.
QString ebankRight(const QString& s, int w) { return s.size() > w ? s.right(w) : s.rightJustified(w, ' '); }
// Left-aligned in `w`: a longer value keeps its first characters.
QString ebankLeft(const QString& s, int w) { return s.leftJustified(w, ' ', true); }

// Whole denars and the two digits of the hundredths, no separator.
QString ebankAmount(Money a) {
  std::int64_t whole = a.raw() / Money::kScale;
  std::int64_t rest = a.raw() - whole * Money::kScale;
  if (rest < 0) {
    --whole;
    rest += Money::kScale;
  }
  return QString::number(whole) + QString::number(rest / 100).rightJustified(2, '0');
}

QString ebankWhole(Money m) { return QString::number(m.roundHalfEven(0).wholeDenars()); }

QString ebankWho(const EbankPayment& p) {
  return QString("Isplatata \"%1\" na obvrznikot %2 od %3").arg(p.zaSto.trimmed(), p.obvrznik, value::date(p.datum));
}

}  // namespace

QString ebankFileName(const QString& opisCode, const QDate& periodEnd) {
  QString code;
  for (const QChar c : opisCode.trimmed())
    code += (c.unicode() < 0x80 && (c.isLetterOrNumber() || c == '_')) ? c : QChar('_');
  return code + QString("-NLB-%1-%2.txt").arg(periodEnd.month()).arg(periodEnd.year());
}

QDate ebankOrderDate(const QString& typed) {
  const QString t = typed.trimmed();
  QDate d = QDate::fromString(t, "dd-MM-yyyy");
  if (!d.isValid()) d = QDate::fromString(t, "dd.MM.yyyy");
  return d.isValid() && value::dateInRange(d) ? d : QDate();
}

ResultOf<QByteArray> ebankFile(const EbankInput& in) {
  const auto refuse = [](const QString& text) {
    return Result::refused(text + "\nDatotekata so virmani ne e zapisana.").shownAs(MsgIcon::Information);
  };
  if (!in.orderDate.isValid()) return refuse(QString::fromLatin1(kMsgEbankDate));
  std::array<Money, 201> tax{}, net{};
  std::array<qint64, 201> count{};
  qint64 orders = 0;
  Money taxTotal;
  for (const EbankPayment& p : in.rows) {
    if (!p.taxpayerFound) return refuse(ebankWho(p) + ": obvrznikot ne postoi vo sifrarnikot na obvrznici.");
    if (p.opstinaMissing || p.opstina < 1 || p.opstina > 194)
      return refuse(ebankWho(p) + QString(": opstinata %1 na obvrznikot ne e od 1 do 194.")
                                 .arg(p.opstinaMissing ? QString("(prazna)") : QString::number(p.opstina)));
    const auto m = static_cast<size_t>(p.opstina);
    tax[m] += p.pers15;
    taxTotal += p.pers15;
    if (tax[m] > Money()) {
      ++count[m];
      ++orders;
    }
    net[m] += p.neto;
  }
  if (orders > kMostOrders)
    return refuse(QString("Virmanite se %1, a datotekata moze da primi najmnogu %2.").arg(orders).arg(kMostOrders));
  const QDate& e = in.periodEnd;
  const QString my = QString("%1/%2").arg(e.month()).arg(e.year());
  const QString mmyy = QString("%1%2").arg(e.month(), 2, 10, QChar('0')).arg(e.year() % 100, 2, 10, QChar('0'));
  const QString payer = ebankRight(in.payerAccount.trimmed(), 18);
  const QString date = in.orderDate.toString("yyyy.MM.dd");
  QByteArray out;
  auto put = [&](QString line) -> bool {
    if (line.size() != kEbankLine) return false;
    out += line.toLatin1() + "\r\n";
    return true;
  };
  if (in.net) {
    const QString r1 = mmyy + "-" + QString::number(orders) + "-" + ebankWhole(taxTotal) + "-00";
    for (const EbankPayment& p : in.rows) {
      const Money a = p.neto.roundHalfEven(2).roundKeepingHalf();
      if (!(a > Money())) continue;
      const QString payee = ebankRight(p.tekovna.trimmed(), 18);
      const QString line = "11" + payer + ebankRight(r1, 24) +
                           ebankRight("Isplata na " + in.opisName.trimmed() + " za: " + my, 70) + "   197" +
                           ebankRight(ebankAmount(a), 19) + payee +
                           ebankRight((p.ime.trimmed() + " " + p.prezime.trimmed()).left(70), 70) + ebankRight(my, 24) +
                           "30" + ebankRight(p.embg.trimmed(), 13) + date + (payee.left(3) == "210" ? "0" : "2");
      if (!put(line)) return refuse(ebankWho(p) + ": redot ne e od 277 znaci.");
    }
  }
  if (in.tax) {
    const QString r2account = ebankLeft(in.uplatna.left(3), 3);
    const QString r2last = ("00000" + in.uplatna).right(5);
    for (int m = 1; m <= 194; ++m) {
      if (!(tax[m] > Money())) continue;
      const QString r1 = mmyy + "-" + QString::number(count[m]) + "-" + ebankWhole(net[m]) + "-00";
      const QString r2 = r2account + ebankLeft(QString::number(m), 3) + r2last + ebankLeft(in.prihodna, 6) + "00";
      const QString line = "11" + payer + ebankRight(r1, 24) +
                           ebankRight("Pers.Danok od " + in.opisName.trimmed() + " za: " + my, 70) + "000000" +
                           ebankRight(ebankAmount(tax[m].roundKeepingHalf()), 19) + kTreasuryAccountField +
                           ebankRight(kTreasuryName, 70) + ebankRight(r2, 24) + "50" + QString(13, ' ') + date + "2";
      if (!put(line)) return refuse(QString("Opstina %1: redot ne e od 277 znaci.").arg(m));
    }
  }
  return ResultOf<QByteArray>::okWith(std::move(out));
}

ResultOf<std::vector<EbankPayment>> ebankPayments(const QSqlDatabase& db, const LastSearch& last,
                                                 const QString& opisBox) {
  QString sql =
      "SELECT i.pdObvrznik, i.pdDatum, i.pdZaSto, i.pdNeto, i.pdPers15, "
      "CASE WHEN o.pdObvKluc IS NULL THEN 0 ELSE 1 END, o.PDobvIme, o.PDobvPrezime, o.PDobvEMBG, o.PDobvTekovna, "
      "o.pdObvOpstina FROM pdIsplata i LEFT JOIN PDobvrznik o ON o.pdObvKluc = i.pdObvrznik "
      "WHERE i.pdDatum >= ? AND i.pdDatum <= ?";
  QVariantList params{value::dateToDb(last.filter.od), value::dateToDb(last.filter.doo)};
  const QString code = opisBox.trimmed();
  if (code.size() >= 2) {
    sql += " AND i.pdZaSto = ?";
    params << code;
  }
  sql += " ORDER BY i.pdZaSto, i.pdObvrznik, i.pdDatum";
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q, sql, params, kTitleGreskaCitanje); !r) return r;
  std::vector<EbankPayment> out;
  while (q.next()) {
    EbankPayment p;
    p.obvrznik = q.value(0).toString();
    p.datum = value::dateFromDb(q.value(1));
    p.zaSto = q.value(2).toString();
    p.neto = Money::fromDb(q.value(3));
    p.pers15 = Money::fromDb(q.value(4));
    p.taxpayerFound = q.value(5).toInt() != 0;
    p.ime = q.value(6).toString();
    p.prezime = q.value(7).toString();
    p.embg = q.value(8).toString();
    p.tekovna = q.value(9).toString();
    p.opstinaMissing = q.value(10).isNull();
    p.opstina = q.value(10).toLongLong();
    out.push_back(std::move(p));
  }
  return ResultOf<std::vector<EbankPayment>>::okWith(std::move(out));
}

ResultOf<EbankCodes> ebankCodes(const QSqlDatabase& db, qint64 vid) {
  EbankCodes c;
  ResultOf<payroll::CompanyContact> company = payroll::readCompanyContact(db);
  if (!company) return Result(company);
  c.payerAccount = company.value.smetki[0];
  QSqlQuery q(db);
  if (Result r = run(q, "SELECT pdVidUplata, pdVidPrihodna FROM PDvidIsplata WHERE PDvidKluc = ?", {vid},
                     kTitleGreskaCitanje);
      !r)
    return r;
  if (q.next()) {
    c.uplatna = q.value(0).toString();
    c.prihodna = q.value(1).toString();
  }
  return ResultOf<EbankCodes>::okWith(c);
}

ResultOf<QString> writeEbankFile(const RightsRow& rights, const QString& opisCode, const EbankInput& in) {
  if (rights.level(kRightsField) < 2)
    return Result::refused("Nemate dozvola za zapis na virmani !!!").shownAs(MsgIcon::Information);
  ResultOf<QByteArray> bytes = ebankFile(in);
  if (!bytes) return bytes;
  const QString name = ebankFileName(opisCode, in.periodEnd);
  return fileout::writeWhole(kEbankFolder, name, bytes.value);
}

}  // namespace dx::othertax
