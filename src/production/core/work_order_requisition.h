#pragma once
// The requisition made from a work order ("trebuvaj"): every raw material
// the order's needs list shows leaves warehouse 1 for warehouse 2 under the
// order's own number, a pair of dMater rows per raw material (kind 44 in
// store 1, kind 4 in store 2, line numbers 1, 2, 3 ...), at the average
// purchase cost of store 1 on the order's date by the rule of the work
// orders (AverageRule::workOrderRequisition).
//
// All of it is one transaction: the work order as the window read it (its
// model, doc::asReadOf) still there with its head as read (else refused
// with doc::kMsgDocumentChanged, doc::DocRefusal::DocumentChanged, and the
// window reads the order again), the right dozRabNalozi (2), the period lock
// of the date, the order's number not yet requisitioned (kind-44 rows of
// store 1 or kind-4 rows of store 2 under it), no raw material listed after
// a blank row (a raw material missing from the catalogue), the stock of every
// raw material (a single shortage writes nothing; each is reported), then
// the rows.
//
//   std::vector<NeedRow> rows = ...;                 // the needs list as shown
//   ResultOf<TrebuvajOutcome> r = trebuvaj(db, rights, "10001/26", datum, rows, doc::asReadOf(order));
//   if (r.refusedBecause(TrebuvajRefusal::Shortage))
//     for (const Shortage& s : r.value.shortages) msgBox(s.text, MsgIcon::Information, s.title);
//   else if (reportResult(r)) msgBox(kMsgTrebuvajDone, MsgIcon::Information);
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

#include "common/core/doc/as_read.h"
#include "common/core/money.h"
#include "common/core/result.h"
#include "common/core/session.h"
#include "materials/core/doc_rights.h"
#include "production/core/needs.h"

namespace dx::production {

// A row of the needs list as the work-order window shows it.  A blank row
// (`blank`) stands for a raw material whose code the catalogue lacks (its
// `sifra` kept when known) or ends the list.
struct NeedRow {
  QString sifra;
  QString opis;
  QString edm;
  double need = 0;     // the need to four decimals
  QString needShown;   // the need as shown ("##,##0.0000")
  bool blank = false;
};

struct Shortage {
  QString text;   // "Na zaliha nemate dovolno od surovinata: " code, blank, description
  QString title;  // "Imate: " stock " , a potrebni se: " need as shown
};

struct TrebuvajOutcome {
  // The average purchase cost of each raw-material row (list order, up to
  // the first blank row); 0 for a raw material short of stock.
  std::vector<Money> costs;
  std::vector<Shortage> shortages;
  int rowsWritten = 0;
};

enum class TrebuvajRefusal { Incomplete = 1, NoRight, Locked, Posted, AlreadyMade, AfterBlank, Shortage, BadNumber };

inline constexpr const char* kMsgTrebuvajAsk =
    "Dali sakate da gi TREBUVATE prikazanite surovini od magacin 1 vo magacin 2 ?";
inline constexpr const char* kMsgTrebuvajIncomplete = "Molam prvo KOMPLETNO popolnete go RABOTNIOT NALOG !!!";
inline constexpr const char* kMsgTrebuvajDone = "Uspesno trebuvani surovini";
inline constexpr const char* kMsgShortage = "Na zaliha nemate dovolno od surovinata: ";
// %1 the order's number.
inline constexpr const char* kMsgAlreadyRequisitioned =
    "Za rabotniot nalog %1 veke e napraveno trebuvanje. Vtoro trebuvanje ne e dozvoleno !!!";
// %1 the missing raw material's code (or its row number), %2 the first raw material after it.
inline constexpr const char* kMsgAfterBlank =
    "Surovinata %1 ja nema vo artiklite, pa surovinata %2 i ponatamosnite ne mozat da se trebuvaat. "
    "Vnesete ja surovinata vo artiklite ili popravete go normativot !!!";
inline constexpr const char* kTitleTrebuvaj = "Trebuvanje surovini";

inline constexpr materials::DocRights kWorkOrderTrebuvajRights{
    "dozRabNalozi", "Nemate dozvola za vnesuvanje vo Rabotnite nalozi",
    "Nemate dozvola za promena vo Rabotnite nalozi", "Nemate dozvola za brisenje vo Rabotnite nalozi"};

// The needs grid's rows as the requisition reads them; with the needs they
// were shown from, a blank row of a raw material missing from the catalogue
// keeps its code (for the refusal that names it).
std::vector<NeedRow> needRowsOf(const std::vector<NeedsRow>& rows, const Needs* needs = nullptr);

// A cost as the needs list shows it: no thousands separators, at most four
// decimals.
QString plainCost(Money m);

// The stock check alone (no write): the costs and the shortages of the rows
// up to the first blank row, on the stock as stored.
ResultOf<TrebuvajOutcome> checkNeedsStock(const QSqlDatabase& db, const QDate& datum, const std::vector<NeedRow>& rows);

ResultOf<TrebuvajOutcome> trebuvaj(const QSqlDatabase& db, const RightsRow& rights, const QString& broj,
                                   const QDate& datum, const std::vector<NeedRow>& rows,
                                   const doc::AsRead& order = {});

}  // namespace dx::production
