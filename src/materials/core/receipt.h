#pragma once
// Stock documents of a material warehouse as the receipt window writes them:
// the line record of dMater, the next document number, the line arithmetic,
// and the writes of a line (add, change, delete) and of a whole document
// (delete), each in one transaction under the user's rights, the period
// locks and the posted guard (journal_number.h).
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

#include "common/core/money.h"
#include "common/core/numbering.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "materials/core/doc_rights.h"
#include "materials/core/journal_number.h"

namespace dx::materials {

// A document: store, kind and number.
struct DocKey {
  int magacin = 0;
  int vid = 0;
  QString broj;
};

// One row of dMater, every column.
struct MaterLine {
  int matMagacin = 0;
  int matVidDok = 0;
  QString matBrojDok;
  int matStavka = 0;
  QDate matDatum, matDospeva;
  qint64 matPartner = 0;
  qint64 matPatnik = 0;
  QString matVidNalog;
  qint64 matBrojNalog = 0;
  QDate matOrgDatum;
  QString matOrgDokum;
  QString matZabeleska = " ";
  QString matArtikal;
  QString matEdm;
  double matKolicina = 0;
  qint64 matPaketi = 0;
  qint64 matGrupa = 0;
  Money matFaktCena, matZavTros, matProdazna, matDanok;
  qint64 matTarifa = 0;
  double matProcent = 0;
  Money matRabatIzn;
  double matRabatProc = 0;
  Money matRabatIzn1;
  double matRabatProc1 = 0;
  Money matRabatIzn2;
  double matRabatProc2 = 0;
  QString matDeviza = "MKD";
  Money matDevCena;
  double matDevKurs = 0;
  QString matProfCentar = "  ";

  DocKey key() const { return {matMagacin, matVidDok, matBrojDok}; }
};

// The 34 columns of a dMater row in their order, the values of a line in
// that order (stored forms), and a line from such values.
QStringList materColumns();
QVariantList materValues(const MaterLine& l);
MaterLine materLineFromValues(const QVariantList& values);

// ---- numbering -------------------------------------------------------------------

// The next number of a kind over every store: five digits, "/" and today's
// year digits; under ProfilPelmora a last number longer than 10 characters
// is followed by that number plus 1 in plain digits.
ResultOf<QString> proposeNumber(const QSqlDatabase& db, int kind, const QDate& today, const QString& profil);

// A number typed for a new document (none of its store's lines carry it)
// that another store's document of the kind carries: a kind's numbers run
// over every store, so the window tells it (kMsgNumberOfAnotherStore) and
// puts the next number of the kind, `next`, in its place.  nullopt when the
// number is free.  The storekeeper's documents ask of their own book.
ResultOf<std::optional<QString>> numberOfAnotherStore(const QSqlDatabase& db, const DocKey& key,
                                                      const std::function<ResultOf<QString>()>& next,
                                                      numbering::Book book = numbering::Book::Stock);
// %1 the number typed, %2 the next one proposed.
inline constexpr const char* kMsgNumberOfAnotherStore =
    "Brojot na dokumentot %1 go nosi dokument od istiot vid vo drug magacin.\nPredlozen e sledniot broj: %2";

// ---- line arithmetic -------------------------------------------------------------

struct LineInput {
  double kolicina = 0;
  Money typedPrice;        // the price from the supplier's invoice (in the currency for an import)
  double rabatProc = 0;    // discount in per cent
  double procent = 0;      // VAT rate of the article's tariff
  bool priceWithVat = false;  // chkNabCena: the typed price includes VAT
  bool vatPayer = false;      // chkDDVObvrznik: the supplier charges VAT
  bool import = false;        // kind 2
  double kurs = 0;            // the customs office's rate of an import
};

struct LineAmounts {
  Money netPrice;   // P: the typed price less the discount
  Money faktCena;   // stored price per unit in denars, net of discount, without VAT
  Money ddv;        // VAT per unit
  Money devCena;    // import: the price per unit in the currency; else 0
  Money iznos;      // quantity x faktCena
  // Some amount lies beyond the range of money (Money::overflow()): the
  // line is told so at once (doc::amountOverflowText()) and never shown.
  bool beyondRange() const {
    return netPrice.isOverflow() || faktCena.isOverflow() || ddv.isOverflow() || devCena.isOverflow() ||
           iznos.isOverflow();
  }
};

// The price, VAT and amount of a line, in this order: the discount, the VAT
// (taken out of a price that includes it), no VAT for a supplier who is no
// VAT payer, then for an import the conversion at the rate (the VAT was
// worked out before it).
LineAmounts computeLine(const LineInput& in);

// ---- reading -----------------------------------------------------------------------

// The document's lines, highest line number first.
ResultOf<std::vector<MaterLine>> readDocument(const QSqlDatabase& db, const DocKey& key);

// Each line amount as the receipt note prints it (Money::asPrinted), added
// up: the paper adds up.
struct DocTotals {
  Money bezDdv;   // sum of quantity x price
  Money ddv;      // sum of quantity x VAT per unit
  Money soDdv;    // the two together
  Money trosoci;  // sum of quantity x dependent costs per unit
  Money carina;   // sum of quantity x customs per unit
};
DocTotals totalsOf(const std::vector<MaterLine>& lines);

// ---- writing -------------------------------------------------------------------------

inline constexpr const char* kRightsField = kReceiptRights.field;
inline constexpr const char* kMsgNoRightAdd = kReceiptRights.msgAdd;
inline constexpr const char* kMsgNoRightChange = kReceiptRights.msgChange;
inline constexpr const char* kMsgNoRightDelete = kReceiptRights.msgDelete;
// %1 the number taken in the meantime, %2 the next one proposed.
inline constexpr const char* kMsgNumberTaken =
    "Brojot na dokumentot %1 vo megjuvreme e zafaten od drug korisnik.\nPredlozen e sledniot broj: %2";

inline constexpr const char* kMsgLineNotFound = "Stavkata ne postoi vo dokumentot.";
inline constexpr const char* kMsgNoQuantity = "Molam vnesete kolicina";
inline constexpr const char* kTitleBadQuantity = "Pogresna kolicina !!!";
// %1 the stock.
inline constexpr const char* kMsgNoStock = "Na zaliha imate samo: %1";
inline constexpr const char* kTitleNoStockLeft = "Ne e dozvoleno da odite vo minus so kolicinata !!!";

enum class WriteRefusal { NoRight = 1, Locked, Posted, NumberTaken, NotFound, BadNumber, NoStock, BadValue };

// Adds a line.  `newDocument`: the window opened the number as a new
// document (it had no lines); when another station has written lines under
// it since, nothing is written and the refusal (NumberTaken) hands the next
// free number back in `value`.
ResultOf<QString> addLine(const QSqlDatabase& db, const RightsRow& rights, const MaterLine& line, bool newDocument,
                          const QDate& today, const QString& profil);

// Rewrites the stored line of the same key and line number with every column
// of `line`; the dependent costs are then spread again from the receipt's
// stored cost rows over its stored lines, and an import line keeps its
// customs and its customs VAT.
Result changeLine(const QSqlDatabase& db, const RightsRow& rights, const MaterLine& line, const QString& profil);

// Deletes one line.
Result deleteLine(const QSqlDatabase& db, const RightsRow& rights, const DocKey& key, int stavka,
                  const QString& vidNalog, const QString& profil);

// Deletes a whole document: its lines and its dependent-cost rows together.
// Refused without the area's delete level, for a posted document, for
// lines in a locked month, and when it takes back goods that have gone out
// since (stock_left.h, NoStock).
Result deleteDocument(const QSqlDatabase& db, const RightsRow& rights, const DocKey& key, const QString& vidNalog,
                      const QString& profil, const DocRights& area = kReceiptRights);

// The checks of a write that rewrites the stored lines of a document outside
// its model (the spread of its dependent costs, its customs, a change of its
// head, its delete), to run inside the writer's transaction: `level` of the
// area's rights, the posted guard, and the period lock of every date its
// lines hold.
Result checkStoredDocumentWrite(const QSqlDatabase& db, const RightsRow& rights, const DocRights& area, int level,
                                const DocKey& key, const QString& vidNalog, const QString& profil);
// The period lock of every date (the locked months read once): refused
// (WriteRefusal::Locked) when one lies in a locked month.
Result checkLocks(const QSqlDatabase& db, const std::vector<QDate>& dates);
// The distinct dates of the document's lines.
ResultOf<std::vector<QDate>> documentDates(const QSqlDatabase& db, const DocKey& key);

// Writes `line` as it stands, every column, with no check: for a caller that
// made its checks inside its own transaction.
Result insertLine(const QSqlDatabase& db, const MaterLine& line);
// The same for the many rows of one save (a sale line with its consumption,
// a product with its components, a block with its pieces), in their order,
// through the bulk writer (common/core/db/bulk_insert.h): on a server in one
// request.  No statement of the connection may still be reading rows.
Result insertLines(const QSqlDatabase& db, const std::vector<MaterLine>& lines);
Result insertLines(const QSqlDatabase& db, const MaterLine& first, const std::vector<MaterLine>& rest);

// The journal kind of a document kind (dDokum.dokVidNalog) as kinds are
// stored (without trailing blanks); empty when the kind is not in the
// table.
ResultOf<QString> journalKindOf(const QSqlDatabase& db, int kind);

}  // namespace dx::materials
