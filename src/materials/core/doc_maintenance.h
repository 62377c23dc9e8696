#pragma once
// Upkeep of stock documents out of their reviews and books: the invoice
// review's lists and totals, the display of one document in its two modes,
// the change of a document's partner and dates on every line, and the copy
// of a document under a new head.  Each write is one transaction under the
// opener's area rights, refused for a posted document and for a locked month.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <vector>

#include "common/core/doc/as_read.h"
#include "common/core/messages.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "materials/core/doc_rights.h"
#include "materials/core/receipt.h"
#include "materials/core/review.h"

namespace dx::materials {

// ---- invoice review --------------------------------------------------------------

struct InvoiceReviewFilter {
  int magacin = 1;
  int vid = 41;
  qint64 partner = kAllPartners;  // 99999 and above: every partner
  qint64 grupaOd = 1, grupaDo = 999;
  QDate od, doDatum;
};

// One row per document, joined to its partner and its business unit (a
// document without either is not listed), over the lines whose group lies in
// the range.  Columns: matBrojDok, matDatum, VkNabavna, VkRazlika, VkBezDDV,
// VkDDV, VkProdazna, matPartner, Dobavuvac, matPatnik, patIme, matDospeva,
// matDeviza, VkDevizna, matOrgDokum, matOrgDatum (sums in ten-thousandths).
SqlQuery invoiceReviewHeadQuery(const InvoiceReviewFilter& f);
inline constexpr int kInvoiceReviewShown = 14;  // the grid shows the first 14

// The lines of one document joined to their article: matStavka, matArtikal,
// ImeArtikal, matEdm, matKolicina, CenaBezRabat, matRabatProc, matRabatIzn,
// matProdazna, matProcent, matDanok, Prodazna, matPaketi, matFaktCena,
// Razlika, matDeviza, matDevCena.
SqlQuery invoiceReviewLinesQuery(const DocKey& key);

struct InvoiceReviewTotals {
  int count = 0;
  Money nabavna, razlika, bezDdv, ddv, prodazna, devizna;
};
// The count and the six totals of the head list: each row's sums added in
// list order, in money.
ResultOf<InvoiceReviewTotals> invoiceReviewTotals(const QSqlDatabase& db, const InvoiceReviewFilter& f);
// The same over a head query that has run, read to its end (a window that
// shows the rows afterwards runs the query once).
InvoiceReviewTotals invoiceReviewTotals(QSqlQuery& executedHeadQuery);

// ---- display of one document ------------------------------------------------------

enum class DisplayMode { WarehouseShop = 10, Shop = 11 };

// The lines of the document in the mode's columns (see the display window),
// joined to their article, in line order: matStavka, matArtikal, ImeArtikal,
// matEdm, matKolicina, NabCena, Danok, Prodazna, ObvrskaDDV, RazlCena,
// matDeviza, matDevCena, matProcent, matRabatProc, Fakturna, Trosoci,
// matDatum, matDospeva, matPartner.  RazlCena and Trosoci are NULL in
// warehouse-shop mode.
SqlQuery displayLinesQuery(const DocKey& key, DisplayMode mode);

struct DisplayTotals {
  bool hasLines = false;
  qint64 partner = 0;
  QDate datum, dospeva;
  Money nabavna, ddv, vkDdv, prodazna;
};
ResultOf<DisplayTotals> displayTotals(const QSqlDatabase& db, const DocKey& key, DisplayMode mode);

// ---- change of partner and dates ----------------------------------------------------

struct HeadChange {
  qint64 partner = 0;
  QDate datum, dospeva, orgDatum;
  QString orgDokum;
};

// Writes the five values into every line of the document, under the write
// lock (a line another station adds meanwhile waits, and then finds the
// new head).  Refused without the change level of `area`, for dates
// outside the years of the books, a partner that has no row, a document
// that is no longer there (kMsgDocumentGone), a posted document, and when
// the old date of any line or the new date lies in a locked month, and
// when a receipt moved later would leave its goods' issues without stock
// (stock_left.h, NoStock).  The number of lines changed comes back.
// A side of a transfer (transfer.h) names the other store as its partner:
// the other side's rows take the new dates and source document in the same
// transaction (its locks and stock tested alike), and the other store
// stays as it is (kMsgTransferStoreKept, BadValue, when the partner given
// is another).  The posted test is the area's (DocRights::posted).
// `read` is the document as the window read it (headPlace): a line added,
// removed or given another head since refuses the change with
// doc::documentChanged(), nothing written; a run that no window shows the
// document for passes none.
// %1 the document (docLabel).
inline constexpr const char* kMsgDocumentGone = "Dokumentot %1 ne postoi: izbrisan e od drug korisnik.";
// %1 the other store of the transfer.
inline constexpr const char* kMsgTransferStoreKept =
    "Prenosnicata e so magacinot %1: drugiot magacin na prenosnicata ne moze da se promeni !!!";
ResultOf<int> changeDocument(const QSqlDatabase& db, const RightsRow& rights, const DocRights& area,
                             const DocKey& key, const HeadChange& change, const QString& profil,
                             const doc::AsRead& read = {});
// Where the lines of a document are, and the head changeDocument writes
// over them, counted: the change window keeps it as read.
doc::LinesPlace headPlace(const DocKey& key);

// ---- copy under a new head ---------------------------------------------------------------

struct CopyHead {
  DocKey key;
  qint64 partner = 0;
  QDate datum, dospeva;
};

// A refusal of the copy, as the window shows it.
struct CopyMessage {
  QString text;
  QString title;
  MsgIcon icon = MsgIcon::Information;
};

struct CopyOutcome {
  Result result;                      // ok: written; refused: see messages; a database error
  std::vector<CopyMessage> messages;  // the refusals in order, shown before the failure message
  int written = 0;                    // lines written
};

inline constexpr const char* kMsgCopyFailed = "Kopiranjeto na dokumentot  NE  E  USPESNO !!!";
// The copy's number carried by another store's document of the kind: %1 the
// kind, %2 the number.
inline constexpr const char* kMsgCopyNumberOfAnotherStore =
    "Dokument od vid %1 so broj %2 veke postoi vo drug magacin: brojot na dokumentot e zafaten !!!";
inline constexpr const char* kTitleNumberTaken = "ZAFATEN  BROJ  NA  DOKUMENT !!!";
inline constexpr const char* kTitleNoStock = "Nemate dovolna kolicina vo magacin !!!";
inline constexpr const char* kTitleBadPrice = "Pogresna nabavna cena !!!";

// "store/kind-'number'" as the copy, change and delete questions write a document.
QString docLabel(int magacin, int vid, const QString& broj);

// Copies every line of `source` under the new head, in one transaction.
// Refused without the add level of `area`, when the new document exists,
// when its date lies in a locked month, and, for a new kind of 40 to 79, per
// article when the stock of the new store on the new date is below the
// article's quantity over the whole document or its average purchase price
// is 0.  Each line keeps every other column; its journal kind and number are
// those of the new kind and number; for a new kind of 40 to 79 its purchase
// price is the store's moving average on the new date, counting the lines
// already copied.  A new number whose journal exists (the area's posted
// test, `profil` the company's profile) is refused as posted.  The lines'
// journal number is the area's (DocRights::journalNumber).
CopyOutcome copyDocument(const QSqlDatabase& db, const RightsRow& rights, const DocRights& area, const DocKey& source,
                         const CopyHead& head, const QString& profil = QString());

}  // namespace dx::materials
