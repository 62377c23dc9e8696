#pragma once
// Service documents (dUslugi): invoices, pro-forma invoices, credit and
// debit notes and export invoices for services, kept line by line with the
// document's head on every line.
//
//   - the kinds and their codes in the prints, the journal kind a posted
//     document of the kind stands under;
//   - the number of a new document, one counter per kind;
//   - the VAT contained in a unit price with VAT;
//   - the document as a model of the document kit: every save of a line
//     (added, changed or deleted) one transaction that checks, before
//     anything is written, the rights of dozFakturiMag (2 add, 3 change,
//     4 delete), the period lock of every date written or removed (old and
//     new), the posted guard of invoices and export invoices, the buyer,
//     tariff and values of the lines, and for a document opened as new that
//     no other station has taken its number meanwhile;
//   - the review: one row per document in a period with its sums, the totals
//     of the list, the lines of one document, the delete of a whole document;
//   - the report parameters and selections of the prints.
//
//   auto rules = std::make_shared<ServiceRules>();
//   rules->rights = firma().DozvoliKorisnik; rules->today = QDate::currentDate();
//   doc::Document doc(serviceDocumentDef(rules));
//   doc.startNew(serviceKey("F", "00013/26"));   // or doc.load(db, serviceKey(...))
//   doc.addLine(serviceDocLine(head, line));
//   if (!reportResult(doc.save(db))) doc.revert();
#include "materials/core/doc_texts.h"
#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

#include "common/core/doc/document.h"
#include "common/core/money.h"
#include "common/core/numbering.h"
#include "common/core/report/naslov.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "materials/core/doc_rights.h"
#include "materials/core/review.h"
#include "materials/core/doc_texts.h"
#include "common/core/db/paged_read.h"

namespace dx {
class Dialect;
}

namespace dx::materials {

// ---- kinds ---------------------------------------------------------------------------

// F invoice, P pro-forma invoice, O credit note, Z debit note, D export invoice.
inline constexpr const char* kServiceKinds = "FPOZD";
bool isServiceKind(const QString& kind);
// The kind's code in the report parameters: F 1, P 2, Z 3, O 4, D 5; 0 for another text.
int serviceKindCode(const QString& kind);
// The journal kind a document of the kind is posted under: "F" for F,
// "D-Usl" for D; empty for the kinds that are not posted.
QString serviceJournalKind(const QString& kind);
// The journal mark every line carries (uslVidNalog).
inline constexpr const char* kServiceJournalMark = "F-Usl";

inline constexpr DocRights kServiceRights{"dozFakturiMag", "Nemate dozvola za vnesuvanje vo Fakturite za uslugi",
                                          "Nemate dozvola za promena vo Fakturite za uslugi",
                                          "Nemate dozvola za brisenje vo Fakturite za uslugi"};

// ---- numbering -----------------------------------------------------------------------

// The counter of a kind: every number of the kind counts, whatever its year.
numbering::Scope serviceScope(const QString& kind);
// "00001/" and the year's two digits without a document of the kind; else the
// highest number's leading digits plus 1, five digits, "/" and the year.
ResultOf<QString> proposeServiceNumber(const QSqlDatabase& db, const QString& kind, const QDate& today);

// ---- amounts -----------------------------------------------------------------------------

// The VAT contained in a unit price with VAT at `procent`:
// price x rate / (100 + rate), to the ten-thousandth.
Money serviceVat(Money cena, double procent);
// The amount payable of a line: quantity x price.
Money serviceAmount(Money cena, double kolicina);

// ---- the document --------------------------------------------------------------------------

struct ServiceHead {
  QString vid = "F";
  QString broj;
  QDate datum, dospeva;
  qint64 partner = 0;
  QString zabeleska;  // " " when empty
  QString deviza = "MKD";
};

struct ServiceLine {
  qint64 stavka = 0;  // 0: the document's next number
  QString sifra, opis, edm;  // " " when empty
  double kolicina = 1;
  Money cena;  // with VAT
  qint64 tarifa = 1;
  double procent = 18;
};

enum class ServiceRefusal {
  NoRight = 1,
  Locked,
  Posted,
  NumberTaken,
  BadNumber,
  BadKind,
  BadDate,
  NoPartner,
  BadTariff,
  BadPrice,
  BadQuantity,
  NotFound,
};

inline constexpr const char* kMsgBadTariff = "Molam odberete edna od veke vnesenite tarifi za ddv !!!";
inline constexpr const char* kTitleBadTariff = "POGRESKA TARIFA ZA DDV !!!";
inline constexpr const char* kMsgBadDueDate = "Pogresen datum na dospevanje: ";
inline constexpr const char* kMsgBadServiceKind = "Nepoznat vid na dokument: ";
inline constexpr const char* kMsgBadServicePrice = "Pogresna cena: ";
inline constexpr const char* kMsgBadServiceQuantity = "Pogresna kolicina: ";
// %1 the number taken meanwhile, %2 the next one proposed.
inline constexpr const char* kMsgServiceNumberTaken =
    "Brojot na dokumentot %1 vo megjuvreme e zafaten od drug korisnik.\nPredlozen e sledniot broj: %2";
inline constexpr const char* kMsgServiceLineGone = "Stavkata ne postoi vo dokumentot.";
// The highest price a line takes.
inline constexpr qint64 kMaxServicePrice = 999'999'999;

// What a save checks with; the window keeps it current.  A NumberTaken
// refusal leaves the next free number in nextNumber.
struct ServiceRules {
  RightsRow rights;
  QDate today;
  QString nextNumber;
};

doc::DocumentDef serviceDocumentDef(std::shared_ptr<ServiceRules> rules);
QVariantMap serviceKey(const QString& vid, const QString& broj);
// A line of the model: the head, the journal mark and number, the line, its
// VAT per unit; the foreign price 0.
doc::Line serviceDocLine(const ServiceHead& head, const ServiceLine& line);
ServiceHead serviceHeadOf(const doc::Line& l);
ServiceLine serviceLineOf(const doc::Line& l);

// Whether the document's journal exists: kind F under "F", kind D under
// "D-Usl", the number's leading digits as the journal number.  Other kinds
// are never posted.
ResultOf<bool> isServicePosted(const QSqlDatabase& db, const QString& vid, const QString& broj);

// Deletes every line of the document in one transaction: level 4, refused
// when posted or when a line is dated in a locked month.
Result deleteServiceDocument(const QSqlDatabase& db, const RightsRow& rights, const QString& vid, const QString& broj);

// ---- the review ----------------------------------------------------------------------------

enum class ServiceOrder { Dokument, Datum, Kupec };

struct ServiceFilter {
  QDate od, doDatum;
  QString vid;  // blank: every kind
  qint64 partner = kAllPartners;
  ServiceOrder order = ServiceOrder::Dokument;
};

// The statement that writes into dUslugiZbir the sums of the documents whose
// lines (alias u) meet `where`: per kind and number its head (the highest
// of each column over its lines, which carry it alike) and the sums of its
// lines without VAT, of the VAT, with VAT and in the foreign currency.
QString serviceSumsSql(const Dialect& d, const QString& where);
// On a server, the statements that bring into step with their lines the
// sums of the documents of `rows`, a table of dUslugi rows a writing
// statement added or (`removed`) took away: one pass for all its rows.
QString serviceSumsOfRowsSql(const Dialect& d, const QString& rows, bool removed);

// One row per document of a buyer in dDobkup: uslVidDok, uslBrojDok,
// uslDatum, uslPartner, Dobavuvac, VkBezDDV, VkDDV, VkProdazna, uslDospeva,
// uslDeviza, VkDevizna (sums in ten-thousandths of a denar).
SqlQuery serviceReviewQuery(const ServiceFilter& f);
// The lines of one document: uslStavka, uslSifra, uslOpis, uslEdm,
// uslKolicina, NabCenaBez, uslProcent, uslDanok, uslCena, uslDeviza, uslDevCena.
SqlQuery serviceLinesQuery(const QString& vid, const QString& broj);

// The review's list a page at a time, in the filter's order: each page is
// read on from the last row held by the order's key (kind and number last).
// `count`, the documents of the filter (serviceReviewTotals), chooses how
// the list is read: a long one along the order's index, so that its first
// page comes without sorting the whole period.  Each row holds the columns
// of serviceReviewQuery.
class ServiceReviewRows : public PagedRead<QSqlRecord, ServiceFilter> {
 public:
  // `count`: the rows the filter lists (a long list is read along the
  // order's index).
  Result open(const QSqlDatabase& db, const ServiceFilter& f, int count);
  bool fetchMore(Result* error = nullptr) override;

 private:
  bool byOrder_ = false;
};

struct ServiceTotals {
  int count = 0;
  Money bezDdv, ddv, prodazna;
};
// The count and totals of the list, in one read.
ResultOf<ServiceTotals> serviceReviewTotals(const QSqlDatabase& db, const ServiceFilter& f);

// ---- printing ----------------------------------------------------------------------------

inline constexpr const char* kTemplateFakturaUslugi = "J:\\Materijalno\\crFakturaUslugi.rpt";
inline constexpr const char* kTemplateFakturaUslugiS = "J:\\Materijalno\\crFakturaUslugiS.rpt";
inline constexpr const char* kTemplateUslugiPregl = "j:\\Materijalno\\crUslugiPregl.rpt";
inline constexpr const char* kServiceDocSort = "+{Duslugi.uslStavka}";
// The template of one document in the company's profile.
QString serviceTemplate(const QString& profil);
// The selection of one document of kind `vid` (its number from Naslov.Tekst7).
QString serviceDocFormula(const QString& vid);
// The selection and sort of the review list.
QString serviceListFormula(const ServiceFilter& f);
QString serviceListSort(ServiceOrder order);

// Broj1 1, Broj4 1, Broj5 the kind's code, Tekst7 the number, and the
// company's own data from partner 1 (Tekst1 to Tekst6, Broj7).
ResultOf<report::Params> serviceNaslov(const QSqlDatabase& db, const QString& vid, const QString& broj);
// The review's row: the period (Datum1, Datum2), the buyer (Broj3), the
// kind's code unless all kinds (Broj5), the number shown (" " before one).
ResultOf<report::Params> serviceReviewNaslov(const QSqlDatabase& db, const ServiceFilter& f, const QString& vid,
                                             const QString& broj);

}  // namespace dx::materials
