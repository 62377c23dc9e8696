#pragma once
// The help window and the maintenance windows around the company database:
//   frmPomos      "Pomos": user manuals, clear-all buttons, compaction
//   frmZaKlienti  "Export na Podatoci za Klienti": journal export for a client
//   frmPolkRabat  "Pomosen program": business-unit repair of partner lines
//   frmRebuild    "Popravka na baza na podatoci": check and compaction
//   frmZastita    "Zastita na podatoci": backup of all databases
//   frmAvtor      "Za avtorot"
// Each is registered with the window registry under its name.

namespace dx::app {

void registerMaintenanceWindows();

}  // namespace dx::app
