#pragma once
// The windows of the organisation code lists in the window registry.

namespace dx::codelists {

// Registers frmPatnik, frmPatnik1, frmProfCentar, frmProfCentar1, frmDelobj,
// frmDelobj1, frmViddok, frmViddok1, frmProdavaci and frmProdavaci1, with
// their descriptions and answer tables.
void registerOrgListWindows();

}  // namespace dx::codelists
