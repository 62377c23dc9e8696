#include "codelists/core/prices.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include "codelists/core/artikal_list.h"
#include "common/core/cyrillic.h"
#include "common/core/db/db.h"
#include "common/core/db/db_error.h"
#include "common/core/messages.h"
#include "common/core/session.h"
#include "common/core/value.h"

namespace dx::codelists {

namespace prices_detail {

constexpr const char* kRefusalTitle = "Kontaktirajte so Orlena";

bool hasRight(int level, const QString& refusal, const QString& title = {}) {
  if (firma().DozvoliKorisnik.level(kCenovnikRight) >= level) return true;
  msgBox(refusal, MsgIcon::Information, title);
  return false;
}

void badNumber(const QString& box) {
  msgBox(QString("Vnesete broj vo poleto \"%1\" !!!").arg(box), MsgIcon::Information, "NEPRAVILEN BROJ !!!");
}

QString amountText(const QVariant& v, bool money) {
  if (v.isNull()) return QString();
  return money ? value::amount(Money::fromDb(v)) : value::amount(v.toDouble());
}

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// A typed number of a column; a blank text counts 0.  nullopt: no number.
std::optional<QVariant> typedOrZero(schema::ColType type, const QString& text) {
  const value::Codec& c = value::codec(type);
  if (isBlank(text)) return c.store(QVariant(0));
  return c.parse(text);
}

// A stored price or rate as its box shows it: "##,##0.00", and every place
// the value holds beyond.  NULL shows empty.
QString boxText(schema::ColType type, const QVariant& stored) {
  if (stored.isNull()) return QString();
  return type == schema::ColType::Money ? value::exact(Money::fromDb(stored), 2) : value::exact(stored.toDouble(), 2);
}

}  // namespace prices_detail

using namespace prices_detail;

std::optional<ArticlePrices> findArticle(const QString& key, QSqlError* error) {
  QSqlQuery q = exec(bazaFirma(),
                     "SELECT artKluc, artOpis, artProdCena1, artProdCena2, artProdCena3 FROM dArtikal WHERE artKluc = ?",
                     {key});
  if (error) *error = q.lastError();
  if (!q.next()) return std::nullopt;
  return ArticlePrices{q.value(0).toString(),
                       q.value(1).toString(),
                       {Money::fromDb(q.value(2)), Money::fromDb(q.value(3)), Money::fromDb(q.value(4))}};
}

std::optional<qint64> buyerKey(const QString& typed) {
  static const QRegularExpression re(R"(^\s*\d{1,9}\s*$)");
  if (!re.match(typed).hasMatch()) return std::nullopt;
  return typed.trimmed().toLongLong();
}

// ----------------------------------------------------------- sale prices

Result writeSalePrices(const QSqlDatabase& db, const RightsRow& rights, const QString& key,
                       const std::array<QString, 3>& typed) {
  if (rights.level(kCenovnikRight) < 3)
    return Result::refused("Nemate dozvola za promena na artikli !!!").shownAs(MsgIcon::Information, kRefusalTitle);
  static const char* const kBoxes[] = {"ambulantna cena", "za magacini", "za lanci marketi"};
  QVariantList values;
  for (int i = 0; i < 3; ++i) {
    const std::optional<QVariant> m = typedOrZero(schema::ColType::Money, typed[i]);
    if (!m)
      return Result::refused(QString("Vnesete broj vo poleto \"%1\" !!!").arg(kBoxes[i]), kSalePriceBoxes[i])
          .shownAs(MsgIcon::Information, "NEPRAVILEN BROJ !!!")
          .because(SaveOutcome::BadInput);
    values << *m;
  }
  values << key;
  QSqlQuery q(db);
  if (Result r = run(q, "UPDATE dArtikal SET artProdCena1 = ?, artProdCena2 = ?, artProdCena3 = ? WHERE artKluc = ?",
                     values);
      !r)
    return r;
  if (q.numRowsAffected() < 1)
    return Result::refused("Ne e najden artiklot")
        .shownAs(MsgIcon::Information, "'" + key + "'")
        .because(SaveOutcome::NotFound);
  return Result::ok();
}

SaveOutcome saveSalePrices(const QString& key, const std::array<QString, 3>& typed, int* badBox) {
  QString stored = key;
  if (firma().DozvoliKorisnik.level(kCenovnikRight) >= 3) {
    QSqlError read;
    const std::optional<ArticlePrices> article = findArticle(key, &read);
    // An article that could not be read is no article missing.
    if (read.isValid()) {
      PrikaziGreskiBaza(kTitleGreskaZapisuvanje, kLabelGreskaBroj, read);
      return SaveOutcome::Failed;
    }
    if (!article) {
      msgBox("Ne e najden artiklot", MsgIcon::Information, "'" + key + "'");
      return SaveOutcome::NotFound;
    }
    stored = article->key;
  }
  const Result r = writeSalePrices(bazaFirma(), firma().DozvoliKorisnik, stored, typed);
  if (reportResult(r)) return SaveOutcome::Written;
  if (r.refusedBecause(SaveOutcome::BadInput)) {
    for (int i = 0; i < 3; ++i)
      if (badBox && r.focus() == kSalePriceBoxes[i]) *badBox = i;
    return SaveOutcome::BadInput;
  }
  if (r.refusedBecause(SaveOutcome::NotFound)) return SaveOutcome::NotFound;
  return r.isDbError() ? SaveOutcome::Failed : SaveOutcome::Refused;
}

std::vector<codelist::ListColumn> salePriceColumns() {
  return {{"artikal ", "artKluc", 1000},
          {"opis", "artOpis", 4600},
          {.caption = "ambulantna cena", .column = "artProdCena1", .widthTw = 1500, .format = "##,##0.00"},
          {.caption = "za magacini", .column = "artProdCena2", .widthTw = 1500, .format = "##,##0.00"},
          {.caption = "za lanci", .column = "artProdCena3", .widthTw = 1500, .format = "##,##0.00"}};
}

codelist::ListQuery salePriceQuery() { return codelist::ListQuery{"dArtikal", {}, {}, "artKluc"}; }

// ----------------------------------------------------------- buyer prices

std::optional<QString> partnerName(qint64 buyer, QSqlError* error) {
  QSqlQuery q = exec(bazaFirma(), "SELECT dobIme1 FROM dDobkup WHERE dobKluc = ?", {buyer});
  if (error) *error = q.lastError();
  if (!q.next()) return std::nullopt;
  return q.value(0).toString();
}

std::optional<BuyerPriceTexts> buyerPrice(qint64 buyer, const QString& article, QSqlError* error) {
  QSqlQuery q = exec(bazaFirma(),
                     "SELECT cenFaktura, cenRabatFra, cenSmetka, cenRabatSka FROM dCenovnik "
                     "WHERE cenKupuvac = ? AND cenArtikal = ?",
                     {buyer, article});
  if (error) *error = q.lastError();
  if (!q.next()) return std::nullopt;
  using schema::ColType;
  return BuyerPriceTexts{boxText(ColType::Money, q.value(0)), boxText(ColType::Double, q.value(1)),
                         boxText(ColType::Money, q.value(2)), boxText(ColType::Double, q.value(3))};
}

ResultOf<BuyerPriceWrite> checkBuyerPrice(const QString& buyerText, const QString& articleText,
                                          const BuyerPriceTexts& typed, int* badBox) {
  const std::optional<qint64> buyer = buyerKey(buyerText);
  // A check that could not read is no refusal of what was typed.
  QSqlError read;
  const std::optional<QString> name = buyer ? partnerName(*buyer, &read) : std::nullopt;
  if (read.isValid()) return Result::dbError(read);
  if (!buyer || !name)
    return Result::refused("Kupuvacot ne e vnesen vo delovnite partneri !!!").because(SaveOutcome::BadInput);
  if (isBlank(articleText)) return Result::refused("Molam vnesete artikal !!!").because(SaveOutcome::BadInput);
  const std::optional<ArticlePrices> article = findArticle(articleText, &read);
  if (read.isValid()) return Result::dbError(read);
  if (!article)
    return Result::refused("Artiklot ne e vnesen vo sifrarnikot na artikli !!!").because(SaveOutcome::BadInput);
  BuyerPriceWrite w{*buyer, article->key, {}};
  // Invoice price, invoice discount, bill price, bill discount.
  const QString* texts[] = {&typed.faktura, &typed.rabatFaktura, &typed.smetka, &typed.rabatSmetka};
  static const char* const kBoxes[] = {"cena na faktura", "rabat na faktura", "cena na smetka", "rabat na smetka"};
  for (int i = 0; i < 4; ++i) {
    const bool money = i % 2 == 0;
    const std::optional<QVariant> v = typedOrZero(money ? schema::ColType::Money : schema::ColType::Double, *texts[i]);
    if (!v) {
      if (badBox) *badBox = i;
      return Result::refused(QString("Vnesete broj vo poleto \"%1\" !!!").arg(kBoxes[i]))
          .shownAs(MsgIcon::Information, "NEPRAVILEN BROJ !!!")
          .because(SaveOutcome::BadInput);
    }
    w.stored[i] = *v;
  }
  const bool exists = buyerPrice(*buyer, article->key, &read).has_value();
  if (read.isValid()) return Result::dbError(read);
  const int level = firma().DozvoliKorisnik.level(kCenovnikRight);
  if (exists && level < 3) return Result::refused("Nemate dozvola za promena vo Cenovnikot !!!");
  if (!exists && level < 2) return Result::refused("Nemate dozvola za vnes vo Cenovnikot !!!");
  return ResultOf<BuyerPriceWrite>::okWith(std::move(w));
}

Result writeBuyerPrice(const QSqlDatabase& db, const BuyerPriceWrite& w) {
  return inTransaction(db, TxMode::Deferred, [&]() -> Result {
    QSqlQuery q(db);
    if (Result r = run(q,
                       "UPDATE dCenovnik SET cenFaktura = ?, cenSmetka = ?, cenRabatFra = ?, cenRabatSka = ? "
                       "WHERE cenKupuvac = ? AND cenArtikal = ?",
                       {w.stored[0], w.stored[2], w.stored[1], w.stored[3], w.buyer, w.article});
        !r)
      return r;
    if (q.numRowsAffected() > 0) return Result::ok();
    return run(q,
               "INSERT INTO dCenovnik (cenKupuvac, cenArtikal, cenFaktura, cenSmetka, cenRabatFra, cenRabatSka) "
               "VALUES (?, ?, ?, ?, ?, ?)",
               {w.buyer, w.article, w.stored[0], w.stored[2], w.stored[1], w.stored[3]});
  });
}

SaveOutcome saveBuyerPrice(const QString& buyerText, const QString& articleText, const BuyerPriceTexts& typed,
                           int* badBox) {
  const ResultOf<BuyerPriceWrite> checked = checkBuyerPrice(buyerText, articleText, typed, badBox);
  if (!reportResult(checked))
    return checked.isDbError()                                  ? SaveOutcome::Failed
           : checked.refusedBecause(SaveOutcome::BadInput) ? SaveOutcome::BadInput
                                                                : SaveOutcome::Refused;
  if (!reportResult(writeBuyerPrice(bazaFirma(), checked.value))) return SaveOutcome::Failed;
  return SaveOutcome::Written;
}

bool mayDeleteBuyerPrice() { return hasRight(4, "Nemate dozvola za brisenje vo Cenovnikot !!!"); }

Result deleteBuyerPrice(const QSqlDatabase& db, const QString& buyerText, const QString& article) {
  const std::optional<qint64> buyer = buyerKey(buyerText);
  if (!buyer) return Result::ok();  // no such buyer: nothing to delete
  QSqlQuery q(db);
  return run(q, "DELETE FROM dCenovnik WHERE cenKupuvac = ? AND cenArtikal = ?", {*buyer, article},
             kTitleGreskaBrisenje);
}

BuyerPriceModel::BuyerPriceModel(bool review, QObject* parent) : QSqlQueryModel(parent), review_(review) {
  showBuyer(QStringLiteral("0"));
}

void BuyerPriceModel::showBuyer(const QString& buyer) {
  const qint64 key = buyerKey(buyer).value_or(-1);
  QSqlQuery q(bazaFirma());
  if (QSqlError e; !execInto(q,
                             QString("SELECT c.cenArtikal, a.artOpis, c.cenFaktura, c.cenRabatFra, c.cenSmetka, "
                                     "c.cenRabatSka FROM dCenovnik c %1 JOIN dArtikal a ON a.artKluc = c.cenArtikal "
                                     "WHERE c.cenKupuvac = ? ORDER BY c.cenArtikal")
                                 .arg(review_ ? "" : "LEFT"),
                             {key}, &e, Rows::Scrollable)) {
    // A failed read is told, never shown as a buyer without prices: the
    // buyer's rows as last read stay, another buyer's go.
    if (!shownBuyer_ || *shownBuyer_ != key) setQuery(QSqlQuery());
    PrikaziGreskiBaza(kTitleGreskaCitanje, kLabelGreskaBroj, e);
    return;
  }
  shownBuyer_ = key;
  setQuery(std::move(q));
  while (canFetchMore()) fetchMore();  // one buyer's list
}

QVariant BuyerPriceModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(Qt::Alignment(index.column() == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return QSqlQueryModel::data(index, role);
  const QVariant v = QSqlQueryModel::data(index, Qt::DisplayRole);
  if (index.column() >= 2) {
    const QString shown = amountText(v, index.column() % 2 == 0);
    return review_ ? " " + shown : shown;
  }
  return v.isNull() ? QVariant(QString()) : v;
}

QVariant BuyerPriceModel::headerData(int section, Qt::Orientation orientation, int role) const {
  static const char* const kEntry[] = {"artikal ", "opis", "za fakturi", "% rabat", "za smetki", "% rabat"};
  static const char* const kReview[] = {" {ifra", " opis", " Faktura", "% F-ra", "  Smetka", "% S-ka"};
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 6)
    return cyr::toDisplay(QString::fromLatin1(review_ ? kReview[section] : kEntry[section]));
  return QSqlQueryModel::headerData(section, orientation, role);
}

report::Launch buyerPriceLaunch(const QString& buyer) {
  report::Launch l = report::Launch::forSession("J:\\Sifrarnici\\crCenKupuvac.rpt");
  l.dataFiles[0] = report::companyData();
  const QString b = buyer.isEmpty() || buyer == " " ? QStringLiteral("0") : buyer;
  l.naslov = report::Params{{"Tekst1", " "}, {"Broj1", value::leadingWhole(b)}};
  l.formula = "{dCenovnik.cenKupuvac} = {Naslov.Broj1}";
  return l;
}

}  // namespace dx::codelists
