#pragma once
// The prints of the requisitions and work orders: the requisition of either
// side from the requisition window, the requisition and the work order from
// the work-order window, and the review's requisition and list.  Each is a
// report::Launch with its template, data files, parameter row, sort field
// and selection formula; codes reach the formulas through the parameter row.
//
//   report::Launch l = requisitionLaunch(ReqSide::Issue, stores, "10001/26");
//   report::showReport(l, this);
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "common/core/report/launch.h"
#include "common/core/report/naslov.h"
#include "materials/core/transfer_prints.h"

namespace dx::production {

inline constexpr const char* kTemplateTrebuvanje = "J:\\Materijalno\\crTrebuvanje.rpt";
inline constexpr const char* kTemplateRabNalog = "J:\\Materijalno\\crRabNalog.rpt";
inline constexpr const char* kTemplateTrebPregl = "J:\\Materijalno\\crTrebPregl.rpt";

// The two stores of a requisition; the print reads their names from the
// catalogue of stores.
struct ReqStores {
  int giving = 1;
  int receiving = 2;
};

enum class ReqSide { Issue, Receipt };

// "trebovawe izlez" (Issue) and "trebovawe priem" (Receipt) of the
// requisition window: Broj5 and Broj6 name the side printed; each reads its
// lines from the other side's rows, which hold the same lines.
report::Launch requisitionLaunch(ReqSide side, const ReqStores& s, const QString& broj);

// "pe~ati" of the work-order window: the issue rows of store 1 made from the
// order under its number.
report::Launch orderRequisitionLaunch(const QString& broj);

// "rab.nalog": the work order with its raw materials; the needs list as
// shown goes into Izlez first (workOrderIzlez).
struct WorkOrderPrint {
  QString broj;
  QDate datum;
  qint64 izdavac = 0;
  QString imeIzdavac;
  qint64 izvrsitel = 0;
  QString imeIzvrsitel;
};
report::Launch workOrderLaunch(const WorkOrderPrint& p);
// The Izlez rows of the needs list: each row's code, description, unit and
// need as shown (a blank row " " in each); Stavka 1, 2, ...
inline const report::GridColumns& workOrderIzlezColumns() {
  static const report::GridColumns c{{0, "Tekst2"}, {1, "Tekst3"}, {2, "Tekst4"}, {3, "Iznos1"}};
  return c;
}

// What the review's prints read of the review (materials' ReviewPrint).
struct ReqReviewPrint : materials::ReviewPrint {};
// "trebuvawe": the chosen requisition; a reviewed receipt side (kind 4)
// prints the issue side of the pair.
report::Launch reviewRequisitionLaunch(const ReqReviewPrint& p);
// "pregled": every line of the store and kind in the period, by number.
report::Launch reviewListLaunch(const ReqReviewPrint& p);

}  // namespace dx::production
