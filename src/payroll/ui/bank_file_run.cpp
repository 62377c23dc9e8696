#include "payroll/ui/bank_file_run.h"

#include "common/core/clock.h"
#include "common/core/file_out.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/ui/report/report_output.h"
#include "payroll/core/employee.h"

namespace dx::payroll {

using namespace bank;

QString runBankFile(QWidget* parent, int bankKey, const PayKey& key, const std::vector<PayRow>& rows) {
  if (!hasLayout(bankKey)) return {};
  if (firma().DozvoliKorisnik.level(kRightsField) < kPayLevelPrepare) {
    msgBox(QString::fromLatin1(kMsgNoRightBankFile));
    return {};
  }
  // Nothing paid through a bank: no file, the one written before kept.
  if (!hasBankPayment(rows)) {
    msgBox(QString::fromLatin1(kMsgNoBankPayment), MsgIcon::Information, kTitleBankFile);
    return {};
  }
  BankInput asked;
  asked.settings = readBankSettings();
  asked.answers.workDate = firma().RabotenDatum.isValid() ? firma().RabotenDatum : today();
  if (asksKind(bankKey)) {
    const std::optional<QString> kind = inputBox(QString::fromLatin1(kPromptKind), QString::fromLatin1(kTitleKind),
                                                 QStringLiteral("1"));
    bool ok = false;
    const int k = kind ? kind->trimmed().toInt(&ok) : 0;
    if (!ok || k < 1 || k > 3) {
      msgBox(QString::fromLatin1(kMsgWrongKind));
      return {};
    }
    asked.answers.kind = k;
  }
  if (bankKey == kBankStopanska) {
    const QString proposed = proposedBookingDate(today(), asked.settings);
    for (;;) {
      const std::optional<QString> typed = inputBox(QString::fromLatin1(kPromptBookingDate), {}, proposed);
      if (!typed) return {};
      asked.answers.bookingDate = readBookingDate(*typed);
      if (asked.answers.bookingDate.isValid()) break;
    }
  }
  if (bankKey == kBankKomercijalna) {
    const std::optional<QString> code = inputBox(QString::fromLatin1(kPromptCompanyKB),
                                                 QString::fromLatin1(kTitleCompanyKB), asked.settings.sifraFirmaKB);
    if (!code) return {};
    asked.answers.companyCodeKB = *code;
  }
  ResultOf<BankInput> in = readBankInput(bazaFirma(), key, rows);
  if (!reportResult(in)) return {};
  in.value.answers = asked.answers;
  in.value.settings = asked.settings;
  const ResultOf<BankFile> file = writeBankFile(bankKey, in.value);
  if (!reportResult(file)) return {};
  const ResultOf<QString> written = saveBankFile(firma().DozvoliKorisnik, file.value);
  if (!reportResult(written)) return {};
  // Where the file went; the question of IK-Banka's form names it in its
  // title, the other layouts tell it first.
  const QString where = QString::fromLatin1(kMsgBankFileWritten).arg(fileout::shownPath(written.value));
  const bool titleNamesIt = file.value.form32Title == QLatin1String(kTitleForm32IK);
  if (file.value.form32Template.isEmpty() || !titleNamesIt) msgBox(where, MsgIcon::Information, kTitleBankFile);
  if (!file.value.form32Template.isEmpty() &&
      askYesNo(file.value.form32Question, titleNamesIt ? where : file.value.form32Title))
    report::showReport(form32Launch(file.value), parent);
  return written.value;
}

}  // namespace dx::payroll
