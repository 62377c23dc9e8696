#include "app/ui/application.h"

#include <QApplication>

#include "access/ui/access_windows.h"
#include "app/ui/frmfirma.h"
#include "codelists/ui/codelist_windows.h"
#include "finance/ui/finance_windows.h"
#include "materials/ui/materials_windows.h"
#include "posting/ui/frmknizi1.h"
#include "app/core/login.h"
#include "app/ui/mainwindow.h"
#include "finance/cards/ui/card_windows.h"
#include "finance/openitems/ui/openitem_windows.h"
#include "finance/ledger/ui/ledger_windows.h"
#include "finance/yearend/ui/yearend_windows.h"
#include "vat/ui/vat_windows.h"
#include "warehouse/ui/warehouse_windows.h"
#include "cashdesk/ui/cashdesk_windows.h"
#include "production/ui/production_windows.h"
#include "retail/ui/retail_windows.h"
#include "hospitality/ui/hospitality_windows.h"
#include "payroll/ui/payroll_windows.h"
#include "othertax/ui/othertax_windows.h"
#include "payments/ui/payments_windows.h"
#include "finance/reconcile/ui/reconcile_windows.h"
#include "assets/ui/assets_windows.h"
#include "transfer/ui/transfer_windows.h"
#include "sales/ui/sales_windows.h"
#include "app/ui/maintenance_windows.h"
#include "app/core/menu.h"
#include "common/core/messages.h"
#include "common/core/paths.h"
#include "common/core/report/templates.h"
#include "common/core/db/schema.h"
#include "common/core/session.h"
#include "common/ui/app_style.h"
#include "common/ui/blank_typing.h"
#include "common/ui/qt_messages.h"
#include "common/ui/qt_translation.h"
#include "common/ui/windows.h"

namespace dx::app {

namespace {

// The programs the old system started beside itself are done in-house.
void startProgram(const QString& program) {
  const QString name = program.section('\\', -1).toLower();
  if (name == "dodadipatnismetki.exe" || name == "dodadipddgi.exe") {
    // Both only added tables to the company database.
    if (const Result r = schema::bringUpToDate(bazaFirma(), schema::DbKind::Company); r)
      msgBox("Tabelite se dodadeni.", MsgIcon::Information);
    else
      msgBox(r.isRefused() ? r.message() : r.errorText(), MsgIcon::Critical);
    return;
  }
  msgBox(QString("Programata ne postoi: %1").arg(program), MsgIcon::Information);
}

}  // namespace

void installShell(MainWindow* main) {
  // Every window of the program belongs to the main window.
  setMainWindow(main);
  registerMaintenanceWindows();
  access::registerAccessWindows();
  codelists::registerCodeListWindows();
  finance::registerFinanceWindows();
  materials::registerMaterialsWindows();
  posting::registerPostingWindows();
  cards::registerCardWindows();
  openitems::registerOpenItemWindows();
  ledger::registerLedgerWindows();
  vat::registerVatWindows();
  warehouse::registerWarehouseWindows();
  cashdesk::registerCashDeskWindows();
  production::registerProductionWindows();
  retail::registerRetailWindows();
  hospitality::registerHospitalityWindows();
  payroll::registerPayrollWindows();
  othertax::registerOtherTaxWindows();
  payments::registerPaymentsWindows();
  reconcile::registerReconcileWindows();
  yearend::registerYearEndWindows();
  assets::registerAssetsWindows();
  transfer::registerTransferWindows();
  sales::registerSalesWindows();
  registerWindow("frmFirma", [main] {
    auto* w = new FrmFirma(main);
    QObject::connect(w, &FrmFirma::loggedIn, main, [main] {
      main->setWindowTitle(sessionCaption());
      main->refreshAvailability();
    });
    return w;
  }, WindowScope::Independent);
  DispatchHost h;
  h.showWindow = [](const QString& w) { return dx::showWindow(w) != nullptr; };
  h.windowAvailable = [](const QString& w) { return hasWindowFactory(w); };
  h.startProgram = startProgram;
  h.refreshMenu = [main] { main->refreshAvailability(); };
  h.exitProgram = [] {
    if (!endSession()) return;  // a window with an unsaved entry was kept
    QApplication::exit(0);
  };
  setDispatchHost(h);
  main->refreshAvailability();
}

int run(QApplication& app) {
  app.setApplicationName("Dumarix");
  // The desktop's entry of the program (share/applications/<this>.desktop).
  app.setDesktopFileName("org.dumarix.dumarix");
  installAppStyle();
  installAppStyle();
  installQtTranslation();
  installBlankTyping();
  keepQtDialogMemoryUnderDataRoot();
  installQtMessages();
  QString error;
  if (!schema::ensureLocalDatabases(&error)) {
    msgBox(error, MsgIcon::Critical);
    return 1;
  }
  report::installTemplates();
  MainWindow w;
  installShell(&w);
  w.showMaximized();
  const int rc = app.exec();
  closeAllWindows();
  closeSession();
  return rc;
}

}  // namespace dx::app
