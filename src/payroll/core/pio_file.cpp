#include "payroll/core/pio_file.h"

#include <QSqlQuery>

#include "common/core/db/db.h"
#include "common/core/file_out.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/value.h"
#include "payroll/core/company_data.h"
#include "payroll/core/employee.h"

namespace dx::payroll {

namespace {

// A number of the form the fund asks: `width` characters, no blank first.
bool pioNumberFormOk(const QString& v, int width) { return v.size() == width && !v.startsWith(' '); }

QByteArray pioBytes(const QString& v) { return v.toLatin1(); }

// A text cut to its place and filled with blanks on the right.
QByteArray pioTextField(const QString& v, int width) { return pioBytes(v.left(width)).leftJustified(width, ' '); }

}  // namespace

bool pioMonthOk(int mesec) { return mesec >= 1 && mesec <= 12; }
bool pioYearOk(int godina) { return godina >= kPioYearFrom && godina <= kPioYearTo; }
bool pioPayNumberOk(int broj) { return broj >= 1 && broj <= 4; }

ResultOf<PioInput> readPioInput(const QSqlDatabase& db, const PayKey& key) {
  PioInput in;
  in.key = key;
  ResultOf<CompanyContact> c = readCompanyContact(db);
  if (!c) return Result(c);
  if (c.value.hasFirma) in.company = {c.value.edb, c.value.statistika, c.value.regBroj};
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT p.plaVraboten, p.plaIme, p.plaPrezime, k.kadKluc, k.kadMaticBroj, k.kadVraboten "
                     "FROM dPlata p LEFT JOIN dKadrova k ON k.kadKluc = p.plaVraboten "
                     "WHERE p.plaGodina = ? AND p.plaMesec = ? AND p.plaPlataBroj = ? ORDER BY p.plaVraboten",
                     {key.godina, key.mesec, key.broj}, kTitleGreskaCitanje);
      !r)
    return r;
  while (q.next())
    in.pay.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), !q.value(3).isNull(),
                      q.value(4).toString(), value::dateFromDb(q.value(5))});
  return ResultOf<PioInput>::okWith(std::move(in));
}

PioList pioList(const PioInput& in) {
  PioList out;
  out.key = in.key;
  const PioCompany& c = in.company;
  // The company's numbers, each told once per listing.
  for (auto [v, width] : {std::pair{c.edb, 13}, {c.regBroj, 10}, {c.statistika, 7}})
    if (!pioNumberFormOk(v, width)) out.warnings.push_back({kMsgPioCompanyNumber, kTitlePioCompany});
  int rbr = 0;
  for (const PioPayRow& p : in.pay) {
    PioRow r;
    r.rbr = ++rbr;
    r.edb = c.edb;
    r.statistika = c.statistika;
    r.unit = QStringLiteral("000");
    r.regBroj = c.regBroj;
    r.prezime = p.prezime;
    r.ime = p.ime;
    r.dosie = p.dosie;
    r.inFile = p.inFile;
    if (p.inFile) {
      r.embg = p.embg;
      r.vraboten = p.vraboten;
      if (!pioNumberFormOk(p.embg, 13))
        out.warnings.push_back({QString::fromLatin1(kMsgPioEmbg) + QString::number(p.dosie), kTitlePioEmployee});
    }
    out.rows.push_back(std::move(r));
  }
  return out;
}

QString pioDateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

ResultOf<QByteArray> pioFileBytes(const PioList& list) {
  if (list.rows.empty()) return Result::refused(kMsgPioEmpty).shownAs(MsgIcon::Information);
  QString refusal;
  auto refuse = [&](const PioRow& r, const QString& why) {
    if (refusal.isEmpty())
      refusal = QStringLiteral("%1 - %2 %3: %4").arg(r.dosie).arg(r.ime.trimmed(), r.prezime.trimmed(), why);
  };
  // A company number: at most its width, filled with blanks to it.
  auto number = [&](const PioRow& r, const QString& v, int width, const char* field) {
    if (v.size() > width)
      refuse(r, QStringLiteral("%1 \"%2\" e podolg od %3 znaci").arg(QString::fromLatin1(field), v).arg(width));
    return pioBytes(v.left(width)).leftJustified(width, ' ');
  };
  QByteArray bytes;
  for (const PioRow& r : list.rows) {
    QByteArray line;
    line += number(r, r.edb, 13, "danocniot broj na firmata");
    line += number(r, r.statistika, 7, "maticniot broj na firmata");
    line += number(r, r.unit, 3, "delovnata edinica");
    line += number(r, r.regBroj, 10, "registarskiot broj na firmata");
    bool digits = r.embg.size() == 13;
    for (const QChar ch : r.embg) digits = digits && ch >= '0' && ch <= '9';
    if (!r.inFile)
      refuse(r, QStringLiteral("nema podatoci vo Kadrova (EMBG, datum na vrabotuvanje)"));
    else if (!digits)
      refuse(r, QStringLiteral("EMBG \"%1\" ne e od 13 cifri").arg(r.embg));
    line += pioBytes(r.embg.left(13)).leftJustified(13, ' ');
    line += "0000000000";
    line += pioTextField(r.prezime, 25);
    line += pioTextField(r.ime, 16);
    if (r.inFile && !r.vraboten.isValid()) refuse(r, QStringLiteral("nema datum na vrabotuvanje"));
    line += r.vraboten.isValid() ? r.vraboten.toString(QStringLiteral("yyyyMMdd")).toLatin1() : QByteArray(8, ' ');
    bytes += line + "\r\n";
  }
  if (!refusal.isEmpty())
    return Result::refused(refusal + "\nDatotekata za PIO ne e zapisana.").shownAs(MsgIcon::Information);
  return ResultOf<QByteArray>::okWith(std::move(bytes));
}

QString pioFileName(const QString& companyPath) {
  return fileout::safeFileName(companyCodeOf(companyPath)) + QStringLiteral(".txt");
}

ResultOf<QString> writePioFile(const RightsRow& rights, const QString& companyPath, const QByteArray& bytes) {
  if (rights.level(kRightsField) < 2) return Result::refused(kMsgPioNoRight).shownAs(MsgIcon::Information);
  return fileout::writeWhole(kPioFolder, pioFileName(companyPath), bytes, fileout::Access::OwnerOnly);
}

}  // namespace dx::payroll
