#include "othertax/core/orders.h"

namespace dx::othertax {

namespace {

bool blank(const QString& s) { return s.isEmpty() || s == " "; }

// A code of digits as the number column of the row holds it.
double code(const QString& s) { return s.trimmed().toDouble(); }

}  // namespace

QString pp50Reference(const QDate& date, Money net) {
  return QString("%1%2-1-%3-00")
      .arg(date.month(), 2, 10, QChar('0'))
      .arg(date.year() % 100, 2, 10, QChar('0'))
      .arg(net.zaokruzi().wholeDenars());
}

void fillBlankCodes30(OrderBoxes& b) {
  if (blank(b.code30)) b.code30 = "0";
}

void fillBlankCodes50(OrderBoxes& b) {
  if (blank(b.account50)) b.account50 = "0000000000";
  if (blank(b.revenue)) b.revenue = "0000000";
}

report::Params pp30Params(const OrderBoxes& b, const QString& bankName) {
  return {{"Broj1", 1},
          {"Broj2", code(b.code30)},
          {"Iznos1", b.net.zaokruzi()},
          {"Tekst1", b.account},
          {"Tekst2", b.purpose.trimmed()},
          {"Tekst3", QString("za: %1 / %2").arg(b.date.month()).arg(b.date.year())},
          {"Tekst4", b.taxpayer},
          {"Tekst5", " "},
          {"Tekst6", bankName.isEmpty() ? QString(" ") : bankName},
          {"Tekst7", b.account}};
}

report::Params pp50Params(const OrderBoxes& b) {
  return {{"Broj1", 1},
          {"Broj2", code(b.account50.left(3))},
          {"Broj3", code(b.municipality)},
          {"Broj4", code(b.account50.right(5))},
          {"Broj5", code(b.revenue)},
          {"Broj6", 0},
          {"Iznos6", Money()},
          {"Broj7", 0},
          {"Iznos1", b.tax.zaokruzi()},
          {"Iznos2", Money()},
          {"Iznos3", Money()},
          {"Tekst1", pp50Reference(b.date, b.net)},
          {"Tekst2", b.purpose},
          {"Tekst3", ("Pers.danok za: " + b.taxpayer).left(70)},
          {"Tekst4", "Trezorska Smetka"},
          {"Tekst5", " NBRM"},
          {"Tekst6", "  NBRM"},
          {"Tekst7", kTreasuryAccount}};
}

}  // namespace dx::othertax
