#pragma once
// Goods invoices out of a material warehouse, as the invoice window writes
// them: the numbering of a new document, the article an invoice line reads,
// its default sale price and quantity from packages, the sale arithmetic of
// a line (a typed price with VAT into the net price, discount and VAT per
// unit), the dMater row of a line, the totals of a document, the document
// model the window keeps its lines in (every save one transaction under the
// rights, the period locks and the posted guard), the consignment sign-off
// and the report parameters of the invoice prints.
//
// The stock and the average purchase price of a line are nabavnaCena() with
// AverageRule::invoice() (stock_price.h); the stock test is exceedsStock().
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <vector>

#include "common/core/doc/document.h"
#include "common/core/money.h"
#include "common/core/numbering.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "materials/core/receipt.h"
#include "materials/core/doc_rights.h"
#include "materials/core/receipt_document.h"

namespace dx::materials {

inline constexpr int kKindInvoice = 41;
inline constexpr int kKindShopBills = 47;
inline constexpr int kKindReturn = 3;
inline constexpr int kKindSignOff = 30;  // the consignment sign-off: stock back in

// ---- refusals -------------------------------------------------------------------
// The writes need dozFakturiMat (kInvoiceRights, doc_rights.h); their
// refusals are those of WriteRefusal, the sign-off's own below.

enum class InvoiceRefusal { SignedOff = 1, NotConsignment, NoLines };

// ---- numbering -----------------------------------------------------------------

// Five digits, "/" and the current year's two digits; under ProfilPelmora,
// after any stored number, that number plus 1 in plain digits.  The next
// number of the kind over every store (numbering::kindScope).
numbering::DocNumbering invoiceNumbering(const QString& profil);
ResultOf<QString> proposeInvoiceNumber(const QSqlDatabase& db, int kind, const QDate& today,
                                       const QString& profil);

// ---- the article of a line ---------------------------------------------------------

struct InvoiceArticle {
  QString kluc;
  QString opis;   // artOpis, shown in the display font
  QString opis1;  // artOpis1, the Latin name
  QString edm;
  qint64 grupa = 0;
  qint64 tarifa = 0;
  double procent = 0;  // the VAT rate of the tariff (dDanok.danProcent)
  Money prodCena1, prodCena2;
  double parcinja = 0;  // pieces per package
};

enum class ArticleRefusal { NotFound = 1, NoTariff, EmptyNumbers };
// %1 the tariff, %2 the article.
inline constexpr const char* kMsgArticleNoTariff =
    "Tarifata %1 na artiklot %2 ne postoi vo sifrarnikot na danoci !!!";
inline constexpr const char* kMsgArticleEmptyNumbers =
    "Artiklot %1 nema vneseno grupa, tarifa, ceni ili parcinja vo pakuvanje !!!";
inline constexpr const char* kTitleArticleIncomplete = "POGRESEN ARTIKAL !!!";

// The article by its exact code and the rate of its tariff.  Refused
// (ArticleRefusal) when the code is not in dArtikal (without a message: the
// window opens the article list), when its tariff has no dDanok row, or when
// its group, tariff, prices, pieces or the tariff's rate are empty.
ResultOf<InvoiceArticle> readInvoiceArticle(const QSqlDatabase& db, const QString& code);

// The list price a line starts from (a price with VAT): artProdCena2;
// artProdCena1 for kind 47 and for stores above 9.
Money defaultSalePrice(const InvoiceArticle& a, int kind, int store);
// Packages times pieces per package.
double quantityFromPackages(double paketi, double parcinja);

// ---- the sale arithmetic ------------------------------------------------------------

struct SaleInput {
  double kolicina = 0;  // Q
  Money cenaSoDdv;      // P, the price typed, VAT included
  double rabatProc = 0;  // d, discount in per cent
  double procent = 0;    // r, the VAT rate
};

struct SaleAmounts {
  Money neto;      // N = P - P x r / (r + 100): the price without VAT
  Money rabatIzn;  // D = d x N / 100
  Money prodazna;  // S = N - D: the net price after discount (matProdazna)
  Money danok;     // V = r x S / 100: VAT per unit (matDanok)
  Money iznos;     // Q x S
  // Some amount lies beyond the range of money (Money::overflow()): the
  // line is told so at once (doc::amountOverflowText()) and never shown.
  bool beyondRange() const {
    return neto.isOverflow() || rabatIzn.isOverflow() || prodazna.isOverflow() || danok.isOverflow() ||
           iznos.isOverflow();
  }
};

// Always from the typed price with VAT: converting the result again is no
// operation of this function.  The VAT taken out of P and the products are
// exact, to the ten-thousandth, a half to the even one (Money::percentWithin,
// timesPercent, times); beyond the range of money each is the overflow.
SaleAmounts computeSale(const SaleInput& in);

// ---- the row of a line ---------------------------------------------------------------

struct InvoiceHead {
  int magacin = 0;
  int vid = kKindInvoice;
  QString broj;
  QDate datum, dospeva, orgDatum;
  qint64 partner = 0;
  qint64 patnik = 0;
  QString vidNalog;
  QString orgDokum;
  QString zabeleska;  // an empty note is stored as " "

  DocKey key() const { return {magacin, vid, broj}; }
};

struct InvoiceLineInput {
  QString artikal;  // upper-cased when written
  QString edm;
  qint64 grupa = 0;
  qint64 tarifa = 0;
  double procent = 0;
  double kolicina = 0;
  qint64 paketi = 0;
  double rabatProc = 0;
  Money faktCena;  // the average purchase price
  SaleAmounts sale;
};

// The 34 columns of a line: the head, the journal number of the document
// number's leading digits, the line, and the fixed values (no costs, no
// second and third discount, "MKD", profit centre " ").
MaterLine invoiceLine(const InvoiceHead& head, int stavka, const InvoiceLineInput& in);

// ---- totals ----------------------------------------------------------------------------

// Each line's amounts as the invoice prints them (Money::asPrinted), added
// up: the paper adds up.
struct InvoiceTotals {
  Money bezDdv;     // sum of quantity x matProdazna, each as printed
  Money ddv;        // sum of quantity x matDanok, each as printed
  Money zaNaplata;  // the two together
};
InvoiceTotals invoiceTotals(const std::vector<MaterLine>& lines);

// ---- the document model ------------------------------------------------------------------

// The invoice as a document of the kit: the stock document model of
// receipt_document.h (dMater keyed by store, kind and number, line number
// matStavka, newest line first) with the invoice's switches: the rights of
// dozFakturiMat, the invoice numbering for a number taken meanwhile, no
// dependent costs; and the totals "bezDdv" and "ddv".  Each save checks, in
// its transaction and before anything is written, the level (2 to add, 3 to
// change, 4 to delete lines), the posted guard, the period lock of every
// date written or removed (old and new), and for a document opened as new
// whether another station has stored lines under its number meanwhile.
// The window keeps the rules current (rights, journal kind) before a save.
std::shared_ptr<ReceiptRules> invoiceRules(const RightsRow& rights, const QString& profil, const QDate& today);
doc::DocumentDef invoiceDocumentDef(std::shared_ptr<ReceiptRules> rules);
// Line `i` of the model, the document's key from its head.
MaterLine fromDocLine(const doc::Document& d, int i);

// ---- consignment sign-off ------------------------------------------------------------------

inline constexpr const char* kMsgOdjavaQuestion = "Dali da se zapise ODJAVNICA ?";
inline constexpr const char* kTitleOdjavaQuestion =
    "Odjavata od Konsignacija se vrsi otkako ke se vnesat i proverat site stavki od Fakturata!!!";
inline constexpr const char* kTitleGreskaOdjava = "Greska pri odjava !!!";
// %1 the document number.
inline constexpr const char* kMsgOdjavaPostoi =
    "Odjavnicata za fakturata %1 e veke zapisana (vid dokument 30) !!!";

// Copies every stored line of the kind-41 invoice `key` as kind 30 (same
// store, number and line numbers, every other column unchanged), in one
// transaction: level 2; refused while a kind-30 document of that store and
// number exists, and when a line is dated in a locked month.
Result odjavi(const QSqlDatabase& db, const RightsRow& rights, const DocKey& key);

// ---- printing ---------------------------------------------------------------------------------

inline constexpr const char* kTemplateFaktura = "J:\\Materijalno\\crFaktura.rpt";
inline constexpr const char* kTemplateIspratnica = "J:\\Materijalno\\crIspratnica.rpt";
inline constexpr const char* kInvoiceSortField = "+{Dmater.matStavka}";
inline constexpr const char* kInvoiceFormula =
    "{Dmater.matMagacin} = {Naslov.Broj1} and {Dmater.matVidDok} = {Naslov.Broj2} and "
    "{Dmater.matBrojDok} = {Naslov.Tekst7}";

// The parameter row of an invoice print: store, kind, buyer, 1, the number;
// for kinds 41 and 47 also the company's own data from partner 1 (name,
// address, tax number, telephone, fax, bank account, bank).
ResultOf<report::Params> invoiceNaslov(const QSqlDatabase& db, const DocKey& key, qint64 partner);

}  // namespace dx::materials
