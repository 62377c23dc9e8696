// The work-order window's requisition ("trebuvaj"), its posted check
// ("kontiraj") and the two prints ("rab.nalog", "pe~ati").
#include <QLineEdit>
#include <QPushButton>

#include "common/core/messages.h"
#include "common/core/report/naslov.h"
#include "common/core/session.h"
#include "common/core/value.h"
#include "common/ui/date_check.h"
#include "common/ui/report/report_output.h"
#include "materials/core/journal_number.h"
#include "production/core/requisition.h"
#include "production/core/requisition_prints.h"
#include "production/core/work_order_requisition.h"
#include "production/ui/frmrabnalozi.h"

namespace dx::production {

void FrmRabNalozi::trebuvajPressed() {
  if (!askYesNo(kMsgTrebuvajAsk)) return;
  const QDate datum = value::readDate(txt("txtDatum"));
  const ResultOf<TrebuvajOutcome> r =
      trebuvaj(bazaFirma(), firma().DozvoliKorisnik, txt("txtBrojDok"), datum, needRowsOf(needs_->rows(), &lastNeeds_));
  // The stock check's costs go into the grid's last column.
  for (size_t i = 0; i < r.value.costs.size(); ++i) needs_->setCost(int(i), r.value.costs[i]);
  if (r.refusedBecause(TrebuvajRefusal::Shortage)) {
    for (const Shortage& s : r.value.shortages) msgBox(s.text, MsgIcon::Information, s.title);
    return;
  }
  if (!reportResult(r)) return;
  msgBox(kMsgTrebuvajDone, MsgIcon::Information);
}

void FrmRabNalozi::kontirajPressed() {
  const ResultOf<bool> p = isOrderRequisitionPosted(bazaFirma(), txt("txtBrojDok"));
  if (!reportResult(p) || !p.value) return;
  posted_ = true;
  kontirajOff_ = true;
  applyState();
  msgBox(materials::postedMessage(), MsgIcon::Information);
}

void FrmRabNalozi::printOrder() {
  // The needs as the grid shows them go to the report first.
  std::vector<QStringList> rows;
  for (const NeedsRow& n : needs_->rows()) rows.push_back({n.text(1), n.text(2), n.text(3), n.text(4)});
  if (!report::polniIzlez(rows, workOrderIzlezColumns())) return;
  WorkOrderPrint p;
  p.broj = txt("txtBrojDok");
  p.datum = value::readDate(txt("txtDatum"));
  p.izdavac = value::readWhole(txt("txtIzdavac")).value_or(0);
  p.imeIzdavac = txt("txtImeIzdavac");
  p.izvrsitel = value::readWhole(txt("txtIzvrsitel")).value_or(0);
  p.imeIzvrsitel = txt("txtImeIzvrsitel");
  report::showReport(workOrderLaunch(p), this);
}

void FrmRabNalozi::printRequisition() { report::showReport(orderRequisitionLaunch(txt("txtBrojDok")), this); }

}  // namespace dx::production
