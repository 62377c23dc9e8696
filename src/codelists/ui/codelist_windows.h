#pragma once
// The windows of the accounting code lists in the window registry.

namespace dx::codelists {

// Registers frmKplan, frmKplan1, frmVidNalog, frmVidNalog1, frmDeviza,
// frmDeviza1, frmVidTros, frmVidTros1, frmVidBilans and frmVidBilansi1, with
// their descriptions and answer tables.
void registerCodeListWindows();

}  // namespace dx::codelists
