#include "payments/core/order_answers.h"

namespace dx::payments {

namespace {

// The window keeps its caller code as its own state.
PickAnswer virmanAnswer(std::uint8_t value, std::vector<PickWrite> writes, const char* focus) {
  return PickAnswer{.caller = Caller::Virman, .value = value, .window = kVirmanWindow, .writes = std::move(writes),
                    .codeAfter = std::nullopt, .focus = focus};
}

QString keyText(const PickRow& row, const char* column) { return row.value(column).toString(); }

}  // namespace

std::array<QString, 3> splitPaymentAccount(const QString& a) {
  return {a.mid(0, 3), a.mid(4, 3), a.right(5)};
}

std::array<QString, 3> splitBudgetAccount(const QString& a) {
  return {a.mid(0, 10), a.mid(10, 3), a.right(2)};
}

std::vector<PickAnswer> sifraAnswers() {
  auto sifra = [](std::uint8_t v, const char* box, const char* label, const char* focus) {
    return virmanAnswer(v, {intoComputed(box, [](const PickRow& r) { return QVariant(keyText(r, "virSifra")); }),
                            into(label, "virSifraOpis")},
                        focus);
  };
  return {sifra(10, "txtPP10Sifra", "lblPP10ImeSifra", "cmdPecati"),
          sifra(30, "txtPP30Sifra", "lblPP30ImeSifra", "txtPP30Datum"),
          sifra(40, "txtPP40Sifra", "lblPP40ImeSifra", "cmdPecati")};
}

std::vector<PickAnswer> smetkaAnswers() {
  std::vector<PickWrite> writes;
  for (int i = 0; i < 3; ++i)
    writes.push_back(intoComputed(QString("txtPP50Uplat%1").arg(i + 1), [i](const PickRow& r) {
      return QVariant(splitPaymentAccount(keyText(r, "virSmetka"))[i]);
    }));
  return {virmanAnswer(50, std::move(writes), "txtPP50Budzet1")};
}

std::vector<PickAnswer> prihodAnswers() {
  return {virmanAnswer(50, {into("txtPP50Prihod1", "virPrihod")}, "txtPP50Datum")};
}

std::vector<PickAnswer> budzetAnswers() {
  std::vector<PickWrite> writes;
  for (int i = 0; i < 3; ++i)
    writes.push_back(intoComputed(QString("txtPP50Budzet%1").arg(i + 1), [i](const PickRow& r) {
      return QVariant(splitBudgetAccount(keyText(r, "virBudzet"))[i]);
    }));
  return {virmanAnswer(50, std::move(writes), "txtPP50Prihod1")};
}

}  // namespace dx::payments
