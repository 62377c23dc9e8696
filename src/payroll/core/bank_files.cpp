#include "payroll/core/bank_files.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

#include "common/core/admin.h"
#include "common/core/file_out.h"
#include "common/core/messages.h"
#include "common/core/value.h"
#include "payroll/core/company_data.h"
#include "payroll/core/employee.h"
#include "payroll/core/pay_list.h"

namespace dx::payroll::bank {

namespace {

const char* const kCodes[] = {"101", "151", "161"};

// Left-aligned, space-filled on the right, cut on the right.
QString fit(const QString& s, int width) { return s.left(width).leftJustified(width, QLatin1Char(' ')); }

// Right-aligned, zero-filled; nullopt when the number needs more digits.
std::optional<QString> zeros(qint64 n, int width) {
  const QString s = QString::number(n);
  if (n < 0 || s.size() > width) return std::nullopt;
  return s.rightJustified(width, QLatin1Char('0'));
}

// The line's texts as stored: 7-bit characters pass, any other becomes "?".
void appendLine(QByteArray& out, const QString& line) {
  for (const QChar c : line) out.append(c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '?');
  out.append("\r\n", 2);
}

QString fullName(const BankLine& l) {
  if (!l.employee) return QStringLiteral("????");
  return l.employee->ime.trimmed() + QLatin1Char(' ') + l.employee->prezime.trimmed();
}

QString who(const BankLine& l) {
  QString s = QString::number(l.pay.vraboten);
  if (l.employee) s += QLatin1Char(' ') + fullName(l);
  return s;
}

Result refusal(const QString& text) { return Result::refused(text).shownAs(MsgIcon::Warning, kTitleBankFile); }

Result wrongKind() { return Result::refused(QString::fromLatin1(kMsgWrongKind)).shownAs(MsgIcon::Information); }

Result tooMany(qint64 records, int limit) {
  return refusal(QStringLiteral("Fajlot bi imal %1 zapisi, a najmnogu se dozvoleni %2. Fajlot ne e zapisan.")
                     .arg(records)
                     .arg(limit));
}

Result doesNotFit(const BankLine& l, Money amount) {
  return refusal(QStringLiteral("Iznosot %1 na vrabotenot %2 ne sobira vo poleto na fajlot. Fajlot ne e zapisan.")
                     .arg(QString::number(amount.wholeDenars()), who(l)));
}

// The payments of the file: per line the amount of each kind (0 when the
// layout does not write it).
struct Payment {
  const BankLine* line;
  int kind;  // 1..3
  Money amount;
};

// Every payment above 0 of the kinds asked, in the order lines, then kinds;
// the form-32 figures counted.
std::vector<Payment> payments(const BankInput& in, bool allKinds, Form32& f) {
  std::vector<Payment> out;
  out.reserve(in.lines.size() * (allKinds ? 3 : 1));
  for (const BankLine& l : in.lines) {
    for (int kind = 1; kind <= 3; ++kind) {
      if (!allKinds && kind != in.answers.kind) continue;
      const Money a = paymentAmount(l.pay, kind);
      if (a <= Money()) continue;
      out.push_back({&l, kind, a});
      f.total += a;
      ++f.countAll;
      (kind == 1 ? f.count101 : kind == 2 ? f.count151 : f.count161) += 1;
    }
  }
  return out;
}

Form32 startForm32(const BankInput& in) {
  Form32 f;
  f.company = in.company.ime.trimmed();
  f.account = fit(in.company.smetka.trimmed(), 15);
  return f;
}

QString namePart(const QString& s) { return fileout::safeFileName(s.trimmed()); }

QString monthYear(const BankInput& in, const QString& sep) {
  return QString::number(in.mesec) + sep + QString::number(in.godina);
}

}  // namespace

Money paymentAmount(const PayRow& r, int kind) {
  switch (kind) {
    case 2: return r.hrana.roundHalfEven(0);
    case 3: return r.prevoz.roundHalfEven(0);
    default: return (r.neto + r.boleduvanje - r.zadrski).roundHalfEven(0);
  }
}

bool paidThroughBank(const PayRow& r) { return r.nacin != kMethodGotovo; }

bool hasBankPayment(const std::vector<PayRow>& rows) { return std::any_of(rows.begin(), rows.end(), paidThroughBank); }

bool hasLayout(int bankKey) {
  return bankKey == kBankAlfa || bankKey == kBankTutunska || bankKey == kBankStopanska ||
         bankKey == kBankKomercijalna || bankKey == kBankIk;
}

bool asksKind(int bankKey) { return bankKey == kBankTutunska || bankKey == kBankKomercijalna || bankKey == kBankIk; }

QString proposedBookingDate(const QDate& today, const BankSettings& s) {
  const QString sep(s.dateSeparator);
  return today.toString(QStringLiteral("dd")) + sep + today.toString(QStringLiteral("MM")) + sep +
         today.toString(QStringLiteral("yyyy"));
}

QDate readBookingDate(const QString& typed) { return value::readDate(typed.trimmed()); }

QString companyCodeField(const QString& typed) { return fit(typed, 5); }

ResultOf<BankFile> writeNlb(const BankInput& in) {
  const int kind = in.answers.kind;
  if (kind < 1 || kind > 3) return wrongKind();
  BankFile f;
  f.bankKey = kBankTutunska;
  f.form32 = startForm32(in);
  const QString name = namePart(in.company.ime), account = namePart(in.company.smetka);
  static const char* const kEnds[] = {"-plata.txt", "-hrana.txt", "-prevoz.txt"};
  f.fileName = QStringLiteral("NLB") + (kind == 1 ? QStringLiteral("-") : QString()) + name + QLatin1Char('-') +
               account + QLatin1String(kEnds[kind - 1]);
  const std::vector<Payment> ps = payments(in, false, f.form32);
  f.bytes.reserve(static_cast<qsizetype>(ps.size()) * 44);
  for (const Payment& p : ps) {
    const std::optional<QString> amount = zeros(p.amount.wholeDenars(), 8);
    if (!amount) return doesNotFit(*p.line, p.amount);
    const QString acc = p.line->pay.tekStedna.trimmed().right(15);
    const QString matic = p.line->employee ? p.line->employee->maticBroj : QStringLiteral("?????");
    appendLine(f.bytes, fit(acc, 15) + QLatin1Char(' ') + *amount + QLatin1String("00 ") + fit(matic, 15));
  }
  return ResultOf<BankFile>::okWith(std::move(f));
}

ResultOf<BankFile> writeSb(const BankInput& in) {
  BankFile f;
  f.bankKey = kBankStopanska;
  f.form32 = startForm32(in);
  f.form32.date = in.answers.bookingDate;
  f.form32Template = QStringLiteral("J:\\Plata\\crSB32.rpt");
  f.form32Question = QString::fromLatin1(kAskForm32SB);
  f.fileName = QStringLiteral("SB-") + namePart(in.company.ime) + QStringLiteral(".txt");
  const std::vector<Payment> ps = payments(in, true, f.form32);
  if (f.form32.countAll > kMaxRecords) return tooMany(f.form32.countAll, kMaxRecords);
  const QString date = in.answers.bookingDate.toString(QStringLiteral("yyyyMMdd"));
  const std::optional<QString> total = zeros(f.form32.total.wholeDenars(), 16);
  if (!total || f.form32.total.isOverflow())
    return refusal(QStringLiteral("Vkupniot iznos na fajlot ne sobira vo poleto. Fajlot ne e zapisan."));
  f.bytes.reserve(static_cast<qsizetype>(ps.size()) * 236 + 59);
  appendLine(f.bytes, QLatin1Char('1') + f.form32.account + QLatin1Char('+') + *total + QLatin1String("00") +
                          *zeros(f.form32.countAll, 6) + date + date);
  static const char* const kPurpose[] = {"Isplata na Plata za: ", "Isplata na Hranarina za: ", "Isplata na Prevoz za: "};
  static const char* const kShort[] = {"Plata za: ", "Hranarina za: ", "Prevoz za: "};
  const QString my = monthYear(in, QStringLiteral("/"));
  const QString yearText = QString::number(in.godina);
  const QString reference =
      fit(yearText.right(2) + QLatin1Char('/') + QString::number(in.mesec).rightJustified(2, QLatin1Char('0')), 24);
  int record = 0;
  const BankLine* lineOf = nullptr;
  QString acc, kindSign, name;
  for (const Payment& p : ps) {
    if (p.line != lineOf) {
      lineOf = p.line;
      acc = fit(p.line->pay.tekStedna.left(15), 15);
      kindSign = acc.startsWith(QLatin1String("200")) ? QStringLiteral("3") : QStringLiteral("1");
      name = fit(fullName(*p.line), 72);
    }
    ++record;
    appendLine(f.bytes, QLatin1Char('2') + *zeros(record, 5) + QLatin1Char('+') + *zeros(p.amount.wholeDenars(), 16) +
                            QLatin1String("00") + acc + name + QLatin1String(kCodes[p.kind - 1]) +
                            fit(QLatin1String(kPurpose[p.kind - 1]) + my, 70) + reference +
                            fit(QLatin1String(kShort[p.kind - 1]) + my, 24) + kindSign);
  }
  return ResultOf<BankFile>::okWith(std::move(f));
}

ResultOf<BankFile> writeAb(const BankInput& in) {
  BankFile f;
  f.bankKey = kBankAlfa;
  f.form32 = startForm32(in);
  f.form32.date = in.answers.workDate;
  f.form32Template = QStringLiteral("J:\\Plata\\crAB32.rpt");
  f.form32Question = QString::fromLatin1(kAskForm32SB);
  f.fileName = QStringLiteral("AB-") + namePart(in.company.ime) + QStringLiteral(".txt");
  const std::vector<Payment> ps = payments(in, true, f.form32);
  if (f.form32.countAll > kMaxRecordsAb) return tooMany(f.form32.countAll, kMaxRecordsAb);
  const QString company = fit(f.form32.company, 36);
  const QString skopje16 = fit(QStringLiteral("Skopje"), 16), skopje15 = fit(QStringLiteral("Skopje"), 15);
  const QString blanks24(24, QLatin1Char(' '));
  const QString purpose = fit(QStringLiteral("Plata za: ") + monthYear(in, QStringLiteral(".")), 36);
  const QString cents = QString(in.settings.decimalSign) + QLatin1String("00");
  const QString head = f.form32.account + company + skopje16 + blanks24 + purpose;
  f.bytes.reserve(static_cast<qsizetype>(ps.size()) * 248);
  int record = 0;
  const BankLine* lineOf = nullptr;
  QString acc, name;
  for (const Payment& p : ps) {
    if (p.line != lineOf) {
      lineOf = p.line;
      acc = fit(p.line->pay.tekStedna.left(15), 15);
      name = fit(fullName(*p.line), 36);
    }
    ++record;
    appendLine(f.bytes, *zeros(record, 4) + head + QLatin1String(kCodes[p.kind - 1]) +
                            *zeros(p.amount.wholeDenars(), 16) + cents + acc + name + skopje15 + blanks24 +
                            QLatin1String("300"));
  }
  return ResultOf<BankFile>::okWith(std::move(f));
}

ResultOf<BankFile> writeKb(const BankInput& in) {
  const int kind = in.answers.kind;
  if (kind < 1 || kind > 3) return wrongKind();
  BankFile f;
  f.bankKey = kBankKomercijalna;
  f.form32 = startForm32(in);
  f.form32.date = in.answers.workDate;
  f.fileName = QStringLiteral("KB") + QLatin1String(kCodes[kind - 1]) + monthYear(in, QStringLiteral("-")) +
               QStringLiteral(".txt");
  payments(in, false, f.form32);
  const QString date = in.answers.workDate.toString(QStringLiteral("yyMMdd"));
  const QString code = companyCodeField(in.answers.companyCodeKB);
  const QString prefix = fit(in.settings.prefiksStavkaKB, 7);
  f.bytes.reserve(static_cast<qsizetype>(in.lines.size()) * 48 + 48);
  appendLine(f.bytes, fit(in.settings.smetkaZaglavjeKB, 21) + date + QLatin1String("00000000000000") + code);
  for (const BankLine& l : in.lines) {
    const Money a = paymentAmount(l.pay, kind);
    if (a < Money())
      return refusal(QStringLiteral("Negativen iznos %1 za isplata na vrabotenot %2. Fajlot ne e zapisan.")
                         .arg(QString::number(a.wholeDenars()), who(l)));
    const std::optional<QString> amount = zeros(a.wholeDenars(), 11);
    if (!amount) return doesNotFit(l, a);
    appendLine(f.bytes, prefix + fit(l.pay.tekStedna.trimmed().left(8), 8) + date + date + QLatin1Char('+') + *amount +
                            QLatin1String("00") + code);
  }
  return ResultOf<BankFile>::okWith(std::move(f));
}

ResultOf<BankFile> writeIk(const BankInput& in) {
  const int kind = in.answers.kind;
  if (kind < 1 || kind > 3) return wrongKind();
  BankFile f;
  f.bankKey = kBankIk;
  f.form32 = startForm32(in);
  f.form32.date = in.answers.workDate;
  f.form32Template = QStringLiteral("J:\\Plata\\crIK32.rpt");
  f.form32Question = QString::fromLatin1(kAskForm32IK);
  f.form32Title = QString::fromLatin1(kTitleForm32IK);
  const QString code = QLatin1String(kCodes[kind - 1]);
  f.fileName = QStringLiteral("IK-") + code + QLatin1Char('-') + namePart(in.company.ime) + QLatin1Char('-') +
               monthYear(in, QStringLiteral("-")) + QStringLiteral(".txt");
  const std::vector<Payment> ps = payments(in, false, f.form32);
  if (f.form32.countAll > kMaxRecords) return tooMany(f.form32.countAll, kMaxRecords);
  if (f.form32.total.isOverflow())
    return refusal(QStringLiteral("Vkupniot iznos na fajlot ne sobira vo poleto. Fajlot ne e zapisan."));
  const QString cents = QString(in.settings.decimalSign) + QLatin1String("00");
  const QChar sep(';');
  f.bytes.reserve(static_cast<qsizetype>(ps.size()) * 120 + 80);
  appendLine(f.bytes, f.form32.account + sep + fit(in.company.statistika.trimmed(), 7) + sep +
                          QString::number(f.form32.total.wholeDenars()) + cents + sep +
                          QString::number(f.form32.countAll) + sep + f.form32.company);
  static const char* const kPurpose[] = {"Isplata na Plata za: ", "Isplata na Hranarina za: ", "Isplata na Prevoz za: "};
  const QString purpose = (QLatin1String(kPurpose[kind - 1]) + monthYear(in, QStringLiteral("/"))).left(70);
  for (const Payment& p : ps) {
    const BankLine& l = *p.line;
    const QString matic = l.employee ? l.employee->maticBroj.trimmed().left(15) : QStringLiteral("???");
    appendLine(f.bytes, l.pay.tekStedna.left(15).trimmed() + sep + matic + sep +
                            QString::number(p.amount.wholeDenars()) + cents + sep + code + sep +
                            fullName(l).left(72) + sep + purpose + QLatin1String(";;;"));
  }
  return ResultOf<BankFile>::okWith(std::move(f));
}

ResultOf<BankFile> writeBankFile(int bankKey, const BankInput& in) {
  switch (bankKey) {
    case kBankTutunska: return writeNlb(in);
    case kBankStopanska: return writeSb(in);
    case kBankAlfa: return writeAb(in);
    case kBankKomercijalna: return writeKb(in);
    case kBankIk: return writeIk(in);
    default: return refusal(QStringLiteral("Za bankata %1 nema format na fajl.").arg(bankKey));
  }
}

ResultOf<BankInput> readBankInput(const QSqlDatabase& db, const PayKey& key, const std::vector<PayRow>& rows) {
  BankInput in;
  in.mesec = key.mesec;
  in.godina = key.godina;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (Result r = run(q,
                     "SELECT kadKluc, kadIme, kadPrezime, kadMaticBroj FROM dKadrova WHERE kadKluc IN "
                     "(SELECT plaVraboten FROM dPlata WHERE plaGodina = ? AND plaMesec = ? AND plaPlataBroj = ?)",
                     {key.godina, key.mesec, key.broj});
      !r)
    return r;
  QHash<qint64, EmployeeFields> employees;
  employees.reserve(static_cast<qsizetype>(rows.size()));
  while (q.next())
    employees.insert(q.value(0).toLongLong(),
                     {q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
  in.lines.reserve(rows.size());
  // A bank is sent only what it pays: a row paid in cash is no line of any
  // file, whatever method the selection took (its totals and counts too).
  for (const PayRow& r : rows) {
    if (!paidThroughBank(r)) continue;
    BankLine l{r, std::nullopt};
    if (const auto it = employees.constFind(r.vraboten); it != employees.constEnd()) l.employee = *it;
    in.lines.push_back(std::move(l));
  }
  ResultOf<CompanyContact> c = readCompanyContact(db);
  if (!c) return Result(c);
  if (c.value.hasFirma) in.company = {c.value.naziv, c.value.smetki[2], c.value.statistika};
  return ResultOf<BankInput>::okWith(std::move(in));
}

BankSettings readBankSettings() {
  BankSettings s;
  s.smetkaZaglavjeKB = installationSetting(kSettingSmetkaZaglavjeKB);
  s.prefiksStavkaKB = installationSetting(kSettingPrefiksStavkaKB);
  s.sifraFirmaKB = installationSetting(kSettingSifraFirmaKB);
  if (const QString d = installationSetting(kSettingDecimalSign); d.size() == 1) s.decimalSign = d.front();
  if (const QString d = installationSetting(kSettingDateSeparator); d.size() == 1) s.dateSeparator = d.front();
  return s;
}

void saveBankSettings(const BankSettings& s) {
  setInstallationSetting(kSettingSmetkaZaglavjeKB, s.smetkaZaglavjeKB);
  setInstallationSetting(kSettingPrefiksStavkaKB, s.prefiksStavkaKB);
  setInstallationSetting(kSettingSifraFirmaKB, s.sifraFirmaKB);
  setInstallationSetting(kSettingDecimalSign, QString(s.decimalSign));
  setInstallationSetting(kSettingDateSeparator, QString(s.dateSeparator));
}

report::Params form32Naslov(const Form32& f) {
  return {{"Tekst1", f.company}, {"Tekst2", f.account}, {"Iznos1", f.total},   {"Broj1", f.count101},
          {"Broj2", f.count151}, {"Broj3", f.count161}, {"Broj4", f.countAll}, {"Datum1", f.date}};
}

report::Launch form32Launch(const BankFile& f) {
  report::Launch l = report::Launch::forSession(f.form32Template);
  l.dataFiles = {report::parameterData()};
  l.naslov = form32Naslov(f.form32);
  return l;
}

ResultOf<QString> saveBankFile(const RightsRow& rights, const BankFile& f) {
  if (rights.level(kRightsField) < kPayLevelPrepare)
    return Result::refused(QString::fromLatin1(kMsgNoRightBankFile)).shownAs(MsgIcon::Information);
  return fileout::writeWhole(QString::fromLatin1(kBankFolder), f.fileName, f.bytes);
}

}  // namespace dx::payroll::bank
