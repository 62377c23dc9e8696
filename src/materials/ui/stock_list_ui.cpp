#include "materials/ui/stock_list_ui.h"

#include <QLineEdit>

#include "common/core/clock.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "finance/ledger/core/valuation.h"

namespace dx::materials {

bool mayViewStock() {
  if (firma().DozvoliKorisnik.level("dozSostojbaMat") >= 1) return true;
  msgBox(QString::fromLatin1(kMsgNoStockAccess), MsgIcon::Critical);
  return false;
}

bool mayView(const char* field, const char* refusal) {
  if (firma().DozvoliKorisnik.level(field) >= 1) return true;
  msgBox(QString::fromLatin1(refusal), MsgIcon::Information);
  return false;
}

std::optional<qint64> wholeNumber(const QLineEdit* box, const char* notNumber) {
  const std::optional<qint64> n = ledger::codeNumber(box->text());
  if (!n) msgBox(QString::fromLatin1(notNumber) + box->text(), MsgIcon::Information);
  return n;
}

std::optional<QDate> periodDate(const QLineEdit* box, const char* prefix) {
  const QDate d = value::readDate(box->text());
  if (d.isValid()) return d;
  msgBox(QString::fromLatin1(prefix) + box->text(), MsgIcon::Question);
  return std::nullopt;
}

QString defaultStart() {
  const int year = firma().AktivnaGodina > 0 ? firma().AktivnaGodina : today().year();
  return value::date(QDate(year, 1, 1));
}

QString defaultEnd() {
  if (firma().RabotenDatum.isValid()) return value::date(firma().RabotenDatum);
  const int year = firma().AktivnaGodina > 0 ? firma().AktivnaGodina : today().year();
  return value::date(rabotenDatumZa(year, today()));
}

}  // namespace dx::materials
