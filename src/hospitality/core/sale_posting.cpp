#include "hospitality/core/sale_posting.h"

#include <QSqlQuery>
#include <array>

#include "access/core/locks.h"
#include "common/core/db/db.h"
#include "common/core/db/transaction.h"
#include "common/core/messages.h"
#include "hospitality/core/purchase.h"
#include "hospitality/core/purchase_posting.h"
#include "posting/core/window_postings.h"

namespace dx::hospitality {

namespace {

constexpr int kSaleMaxTariff = posting::kWindowMaxTariff;

constexpr const char* kSaleRevenueStem = "7400";
constexpr const char* kSaleVatStem = "2300";
constexpr const char* kSaleCostAccount = "71000";
constexpr const char* kSaleStockStem = "3100";
constexpr const char* kSaleTextRevenue = "Prihodi od proda`ba";
constexpr const char* kSaleTextVat = "DDV obvrska";
constexpr const char* kSaleTextCost = "Nabavna vredn. na prodadeni stoki";
constexpr const char* kSaleTextStock = "Nabavna vredn. na stoki vo sklad";

// The category the customer lines carry in nalDevDolzi.
constexpr std::int64_t kCategoryFood = 2;
constexpr std::int64_t kCategoryDrinks = 1;

QString saleTitleOf(const SaleHead& head) {
  return posting::journalTitle(outletJournalNumber(head.magacin, head.brojDok), head.vidNalog);
}

// The journal's number is taken: by which document, read as it stands.
Result refusedSalePosted(const QSqlDatabase& db, const SaleHead& head) {
  return posting::journalTakenRefusal(db, head.vidNalog, outletJournalNumber(head.magacin, head.brojDok),
                                      kMsgSaleJournalExists, saleTitleOf(head), SaleRefusal::Posted);
}

Result saleHeadGuards(const QSqlDatabase& db, const RightsRow& rights, const SaleHead& head) {
  const ResultOf<bool> posted = isSalePosted(db, head);
  if (!posted) return posted;
  if (posted.value) return refusedSalePosted(db, head);
  if (!postsSaleKind(head.vidDok))
    return Result::refused(kMsgSaleKindNotPosted).shownAs(MsgIcon::Information).because(SaleRefusal::KindNotPosted);
  if (rights.level(kSaleRightsField) < finance::kLevelAdd)
    return Result::refused(kMsgNoSaleRightPost).because(SaleRefusal::NoRight);
  if (outletJournalNumber(head.magacin, head.brojDok) <= 0)
    return Result::refused(kMsgNoJournalNumber).because(SaleRefusal::BadValue);
  if (access::ProveriZabrana(db, head.datum))
    return Result::refused(access::kMsgPeriodLocked).shownAs(MsgIcon::Information).because(SaleRefusal::Locked);
  return Result::ok();
}

}  // namespace

bool postsSaleKind(int vidDok) {
  return vidDok == 41 || vidDok == 42 || vidDok == 47 || vidDok == 55 || vidDok == kKindBuyerReturn;
}

QString customerAccount(int vidDok) {
  switch (vidDok) {
    case 41: return QStringLiteral("12000");
    case 55: return QStringLiteral("44210");
    case 42: return QStringLiteral("44222");
    default: return QStringLiteral("10096");
  }
}

ResultOf<finance::Journal> saleJournal(const SaleHead& head, const std::vector<SaleRow>& rows) {
  if (!postsSaleKind(head.vidDok))
    return Result::refused(kMsgSaleKindNotPosted).shownAs(MsgIcon::Information).because(SaleRefusal::KindNotPosted);
  if (rows.empty())
    return Result::refused(kMsgSaleNoLines).shownAs(MsgIcon::Information, saleTitleOf(head)).because(SaleRefusal::NothingPosted);
  Money food, drinks, cost;
  std::array<Money, kSaleMaxTariff + 1> revenue{}, vat{};
  int n = 0;
  for (const SaleRow& r : rows) {
    ++n;
    if (r.tarifa < 0 || r.tarifa > kSaleMaxTariff)
      return Result::refused(QString::fromLatin1(posting::kMsgLineTariff).arg(n).arg(r.tarifa))
          .because(SaleRefusal::BadValue);
    const Money amount = r.prodazna.times(r.kolicina);
    (isDrink(r.artikal) ? drinks : food) += amount;
    revenue[static_cast<std::size_t>(r.tarifa)] += (r.prodazna - r.danok).times(r.kolicina);
    vat[static_cast<std::size_t>(r.tarifa)] += r.danok.times(r.kolicina);
    cost += r.faktCena.times(r.kolicina);
  }
  const bool negated = head.vidDok == kKindBuyerReturn;
  finance::Journal j;
  j.vid = head.vidNalog;
  j.broj = outletJournalNumber(head.magacin, head.brojDok);
  j.datum = head.datum;
  auto add = [&](const QString& konto, qint64 partner, qint64 patnik, const QString& opis, Money amount, bool debit,
                 std::int64_t category = 0) {
    if (amount.isZero()) return;
    const Money rounded = amount.zaokruzi();
    finance::JournalLine l;
    l.datum = head.datum;
    l.konto = konto;
    l.partner = partner;
    l.patnik = patnik;
    l.dokument = head.brojDok;
    l.opis = opis;
    l.datIzd = head.datum;
    l.datDos = head.dospeva.isValid() ? head.dospeva : head.datum;
    (debit ? l.dolzi : l.pobaruva) = negated ? -rounded : rounded;
    if (category) l.devDolzi = Money::fromDenars(category);
    j.lines.push_back(l);
  };
  const QString customer = customerAccount(head.vidDok);
  add(customer, head.partner, head.magacin, head.imePartner, food, true, kCategoryFood);
  add(customer, head.partner, head.magacin, head.imePartner, drinks, true, kCategoryDrinks);
  for (int t = 1; t <= kSaleMaxTariff; ++t)
    add(QString::fromLatin1(kSaleRevenueStem) + QString::number(t), 1, head.magacin, QString::fromLatin1(kSaleTextRevenue),
        revenue[static_cast<std::size_t>(t)], false);
  for (int t = 1; t <= kSaleMaxTariff; ++t)
    add(QString::fromLatin1(kSaleVatStem) + QString::number(t), 1, head.magacin, QString::fromLatin1(kSaleTextVat),
        vat[static_cast<std::size_t>(t)], false);
  add(QString::fromLatin1(kSaleCostAccount), 1, 0, QString::fromLatin1(kSaleTextCost), cost, true);
  add(QString::fromLatin1(kSaleStockStem) + QString::number(head.magacin).right(1), 1, head.magacin,
      QString::fromLatin1(kSaleTextStock), cost, false);
  if (j.lines.empty())
    return Result::refused(posting::kMsgNothingToPost).shownAs(MsgIcon::Information, saleTitleOf(head))
        .because(SaleRefusal::NothingPosted);
  return ResultOf<finance::Journal>::okWith(std::move(j));
}

ResultOf<std::vector<SaleRow>> readSaleRows(const QSqlDatabase& db, const SaleHead& head) {
  QSqlQuery q(db);
  if (Result r = run(q,
                     "SELECT matArtikal, matKolicina, matProdazna, matDanok, matFaktCena, matTarifa FROM dMater "
                     "WHERE matMagacin = ? AND matVidDok = ? AND matBrojDok = ? ORDER BY matStavka DESC",
                     {head.magacin, head.vidDok, head.brojDok}, kTitleGreskaCitanje);
      !r)
    return r;
  std::vector<SaleRow> rows;
  while (q.next())
    rows.push_back({q.value(0).toString(), q.value(1).toDouble(), Money::fromDb(q.value(2)), Money::fromDb(q.value(3)),
                    Money::fromDb(q.value(4)), q.value(5).toLongLong()});
  return ResultOf<std::vector<SaleRow>>::okWith(std::move(rows));
}

ResultOf<finance::Posted> postSale(const QSqlDatabase& db, const RightsRow& rights, const SaleHead& head) {
  finance::Posted posted;
  Result r = inTransaction(db, TxMode::Immediate, [&]() -> Result {
    if (Result g = saleHeadGuards(db, rights, head); !g) return g;
    const ResultOf<std::vector<SaleRow>> rows = readSaleRows(db, head);
    if (!rows) return rows;
    const ResultOf<finance::Journal> j = saleJournal(head, rows.value);
    if (!j) return j;
    const finance::Access access{rights, kSaleRightsField};
    ResultOf<finance::Posted> w = finance::postJournal(
        db, access, j.value,
        {.rounding = finance::Rounding::None, .balancing = posting::balancingOn(head.brojDok, head.datum)});
    if (w.refusedBecause(finance::JournalRefusal::Posted)) return refusedSalePosted(db, head);
    if (w) posted = w.value;
    return w;
  });
  if (!r) return r;
  return ResultOf<finance::Posted>::okWith(posted);
}

bool kontirajUgoProdazba(const QSqlDatabase& db, const RightsRow& rights, const SaleHead& head) {
  const ResultOf<finance::Posted> r = postSale(db, rights, head);
  if (!reportResult(r)) return false;
  msgBox(head.vidDok == kKindBuyerReturn ? kMsgReturnPosted : kMsgSalePosted, MsgIcon::Information, saleTitleOf(head));
  return true;
}

}  // namespace dx::hospitality
